/*
 * Builds the profit and loss table in three walks over the account master and picks from it the
 * rows to show. The first walk sums the base that each ratio is taken against, the second totals
 * manufacturing cost and settles whether its section exists, and the third writes account rows and
 * adds their amounts to numbered groups. Subtotal and profit rows come from those groups when the
 * codes pass a boundary, so the third walk needs both earlier results and accounts in ascending
 * main-code order.
 */
#include "books/common/departmental.h"

#include <array>

#include "books/common/period_sums.h"
#include "books/common/ratio.h"
#include "journal/common/each_record.h"
#include "runtime/text/text.h"

namespace hrb::books {

// The pointers refer into rows, so they hold only while this table lives and its rows are not
// changed.
std::vector<const DeptRow*> DeptTable::shown() const {
  std::vector<const DeptRow*> out;
  for (const DeptRow& r : rows) {
    if (request.view == DeptView::Statement && r.kbn == 0 && r.kmsy >= 700 && r.kmsy <= 799) continue;
    if (department_scope() && r.kbn != 9 &&
        ((r.kbn == 0 && r.kmsy >= 881 && r.kmsy <= 899) || r.kbn == 10 || r.kbn == 11 || r.kbn == 12))
      continue;
    out.push_back(&r);
    if (r.kmsy == 999) break;
  }
  return out;
}

namespace {

struct Amounts {
  std::int64_t zen = 0, kar = 0, kas = 0, zan = 0;
  bool zero() const { return zen == 0 && kar == 0 && kas == 0 && zan == 0; }
  void add(const Amounts& a) {
    zen += a.zen, kar += a.kar, kas += a.kas, zan += a.zan;
  }
};

// The range's four amounts of one account; none for a side digit other than 0 or 1.
Amounts amounts(const DKM::Rec& r, int s, int e) {
  const auto side = side_of(r.get_int(DKM::KM_TSSW));
  if (!side) return {};
  // The debit and credit totals are shown as they are, whatever the side.
  const Balances b = by_side(period_sums(r, s, e), *side);
  return {b.forward, b.dr, b.cr, b.balance};
}

// The group a main code's amounts go into; -1 for 941-990 (listed, in no group), 0 for a code
// between the ranges (the group of the account before it).
int group_of(int c) {
  static constexpr struct { int from, to, group; } kRanges[] = {
      {501, 599, 1}, {601, 699, 2}, {701, 729, 4}, {731, 799, 5}, {801, 809, 7}, {851, 859, 8},
      {881, 889, 10}, {891, 899, 11}, {901, 909, 13}, {911, 919, 14}, {921, 939, 15}, {941, 990, -1}};
  for (const auto& r : kRanges)
    if (c >= r.from && c <= r.to) return r.group;
  return 0;
}

struct Line {
  const char* caption;   // UTF-8, 18 bytes in CP932
  int kmsy, group;
  bool computed = false, only_with_amounts = false;
};
struct Block {
  int boundary;
  bool manufacturing;
  std::vector<Line> lines;
};

// Boundaries must ascend, because subtotals() moves the section to each boundary it writes and
// skips lower ones after that. A computed line must also come after the groups it reads: 3 before
// 6, 6 before 9, 9 before 12.
const std::vector<Block>& blocks() {
  static const std::vector<Block> b = {
      {600, false, {{"純　売　上　高   *", 0, 1}}},
      {700, false,
       {{"製　造　原　価   *", 777, 16, false, true}, {"売　上　原　価   *", 888, 2}, {"売 上 総 利 益  **", 888, 3, true}}},
      {730, false, {{"人　件　費　計   *", 888, 4}}},
      {800, false, {{"販売管理費  計   *", 888, 5}, {"営　業　損　益  **", 888, 6, true}}},
      {850, false, {{"営 業 外 収 入   *", 888, 7}}},
      {880, false, {{"営 業 外 費 用   *", 888, 8}, {"経　常　損　益  **", 888, 9, true}}},
      {890, false, {{"特　別　利　益　 *", 888, 10}}},
      {900, false, {{"特　別　損　失　 *", 888, 11}, {"当　期　損　益  **", 999, 12, true}}},
      {910, true, {{"材　　料　　費   *", 888, 13}}},
      {920, true, {{"労　　務　　費   *", 888, 14}}},
      {940, true, {{"経　　　　　費   *", 888, 15}}},
      {990, true, {{"製　造　原　価  **", 999, 16}}},
  };
  return b;
}

class Builder {
 public:
  Builder(const DJM::Rec& jm, const DeptRequest& req, DeptTable& out) : req_(req), out_(out) {
    if (req.department >= 1 && req.department <= 9) code_ = jm.get_int(DJM::JM_BUMONCD.at(req.department));
  }

  bool expenses() const { return req_.view == DeptView::Expenses; }
  bool department() const { return req_.department != 0; }

  // The base and the manufacturing pass take the main accounts without sub-accounts and the
  // sub-accounts (company), or the department's sub-accounts.
  bool counted(const DKM::Rec& r) const {
    // Digit 1 is left out here and digit 2 in listed(): a main account summed together with its
    // own sub-accounts would count twice.
    if (!department()) return r.get_int(DKM::KM_HJKB) != 1;
    return r.get_int(DKM::KM_BUSW) != 0 && r.get_int(DKM::KM_HJCD) == code_;
  }
  // The lines take the main accounts (company) or the department's sub-accounts.
  bool listed(const DKM::Rec& r) const {
    if (!department()) return r.get_int(DKM::KM_HJKB) != 2;
    return r.get_int(DKM::KM_HJCD) != 0 && counted(r);
  }

  files::FileStatus base(files::KeyedFile& km) {
    DKM::Rec k;
    k.set(DKM::KM_KMCD, expenses() ? 700000 : 500000);
    const int limit = expenses() ? 800 : 600;
    return journal::each_record<DKM::Rec>(km, km.start(k, files::Rel::GT), [&](const DKM::Rec& r) {
      if (r.get_int(DKM::KM_SYCD) > limit) return false;
      if (counted(r)) out_.base += amounts(r, req_.start, req_.end).zan;
      return true;
    });
  }

  // The manufacturing-cost accounts (900-990) of the scope: their total is the cost of sales'
  // 製造原価 and decides whether the statement has a manufacturing section.
  files::FileStatus manufacturing(files::KeyedFile& km) {
    DKM::Rec k;
    k.set(DKM::KM_KMCD, 900000);
    const files::FileStatus st = journal::each_record<DKM::Rec>(km, km.start(k, files::Rel::GE), [&](const DKM::Rec& r) {
      if (r.get_int(DKM::KM_SYCD) > 990) return false;
      if (!counted(r)) return true;
      const Amounts a = amounts(r, req_.start, req_.end);
      if (!a.zero()) out_.manufacturing = true;
      groups_[16].add(a);
      return true;
    });
    // Manufacturing cost enters the cost of sales here, before any row is written. No account row
    // adds to group 16, so this walk is its only source.
    groups_[2].add(groups_[16]);
    return st;
  }

  files::FileStatus lines(files::KeyedFile& km) {
    DKM::Rec k;
    k.set(DKM::KM_KMCD, expenses() ? 700000 : 500000);
    const int end = expenses() ? 799 : out_.manufacturing ? 990 : department() ? 880 : 899;
    const files::FileStatus st = journal::each_record<DKM::Rec>(km, km.start(k, files::Rel::GT), [&](const DKM::Rec& r) {
      const int m = static_cast<int>(r.get_int(DKM::KM_SYCD));
      if (m > end) return false;
      if (!listed(r)) return true;
      // Starting the section at the first listed code leaves the blocks below it unwritten: when
      // that code is 620, boundary 600 does not count as crossed.
      if (!out_.any) section_ = m;
      out_.any = true;
      account(r, m);
      return true;
    });
    // 999 lies above every boundary, so the sections still open after the last account get their
    // totals.
    subtotals(999);
    return st;
  }

 private:
  void account(const DKM::Rec& r, int m) {
    // Must run before the account is added: going from 599 to 601 first writes the sales total,
    // then 601 goes into the cost of sales. An account without amounts still triggers it.
    subtotals(m);
    const Amounts a = amounts(r, req_.start, req_.end);
    const bool hidden = req_.view == DeptView::Statement && m >= 700 && m <= 799;
    if (!hidden) {
      if (a.zero()) return;
      section_ = m;
      DeptRow row;
      row.zen = a.zen, row.kar = a.kar, row.kas = a.kas, row.zan = a.zan;
      row.ratio = quotient_tenths(a.zan, out_.base);
      row.kmsy = m;
      row.name = text::fit(r.get(DKM::KM_NAM), 20);
      out_.rows.push_back(std::move(row));
    }
    // A code between the ranges keeps the previous group, so 820 after 805 goes into group 7. A
    // shown account with all amounts zero has already returned and leaves that group as it was.
    const int g = group_of(m);
    if (g < 0) return;
    if (g > 0) group_ = g;
    if (group_ > 0) groups_[static_cast<std::size_t>(group_)].add(a);
  }

  // Every block whose boundary the code order crosses from the section to c writes its lines,
  // in order; the expense list ends with 販売管理費計.
  void subtotals(int c) {
    if (done_) return;
    for (const Block& b : blocks()) {
      if (c < b.boundary || section_ >= b.boundary) continue;
      if (b.manufacturing && !out_.manufacturing) continue;
      section_ = b.boundary;
      for (const Line& l : b.lines) {
        if (l.only_with_amounts && groups_[16].zero()) continue;
        if (l.computed) compute(l.group);
        put(l);
        if (expenses() && l.group == 5) {
          done_ = true;
          return;
        }
      }
    }
  }

  void compute(int g) {
    auto& G = groups_;
    Amounts& t = G[static_cast<std::size_t>(g)];
    switch (g) {
      case 3:
        t = {G[1].zen - G[2].zen, (G[1].kas + G[2].kas) - (G[1].kar + G[2].kar), 0, G[1].zan - G[2].zan};
        break;
      case 6:
        t = {G[3].zen - G[4].zen - G[5].zen, (G[3].kar - G[4].kar - G[5].kar) - (G[3].kas - G[4].kas - G[5].kas), 0,
             G[3].zan - G[4].zan - G[5].zan};
        break;
      case 9:
        t = {G[6].zen + G[7].zen - G[8].zen, G[6].kar - G[7].kar - G[8].kar + G[7].kas + G[8].kas, 0,
             G[6].zan + G[7].zan - G[8].zan};
        break;
      case 12:
        t = {G[9].zen + G[10].zen - G[11].zen, G[9].kar - G[10].kar - G[11].kar + G[10].kas + G[11].kas, 0,
             G[9].zan + G[10].zan - G[11].zan};
        break;
      default: break;
    }
  }

  void put(const Line& l) {
    const Amounts& a = groups_[static_cast<std::size_t>(l.group)];
    DeptRow row;
    row.zen = a.zen, row.kar = a.kar, row.kas = a.kas, row.zan = a.zan;
    row.ratio = quotient_tenths(a.zan, out_.base);
    row.kbn = l.group;
    row.kmsy = l.group == 12 && out_.manufacturing ? 888 : l.kmsy;
    row.name = text::fit(sj(l.caption), 20);
    out_.rows.push_back(std::move(row));
  }

  const DeptRequest& req_;
  DeptTable& out_;
  std::int64_t code_ = -1;           // the department's code; -1 for a position without one
  std::array<Amounts, 17> groups_{};  // 1-16
  int section_ = 0, group_ = 0;
  bool done_ = false;
};

}  // namespace

files::Got<DeptTable> build_departmental(files::KeyedFile& km, const DJM::Rec& jm, const DeptRequest& req) {
  DeptTable out;
  out.request = req;
  Builder b(jm, req, out);
  files::FileStatus st = b.base(km);
  if (st.ok()) st = b.manufacturing(km);
  if (st.ok()) st = b.lines(km);
  if (!st.ok()) return {st, {}};
  return {st, std::move(out)};
}

}  // namespace hrb::books
