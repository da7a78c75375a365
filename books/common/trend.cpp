#include "books/common/trend.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "books/common/monthly.h"
#include "books/common/period_sums.h"
#include "journal/common/departments.h"
#include "journal/common/each_record.h"
#include "journal/common/ledger.h"
#include "runtime/text/text.h"

namespace hrb::books {

bool taken(const DKM::Rec& a, bool main_only) {
  if (main_only) return a.get_int(DKM::KM_HJCD) == 0;
  return a.get_int(DKM::KM_HJKB) != 1;
}

const std::string& group_caption(int group) {
  static const std::array<std::string, kGroups> captions = [] {
    const char* utf8[kGroups] = {
        "純　売　上　高   *", "売　上　原　価   *", "売 上 総 利 益  **", "人件費販売管理費 *",
        "営　業　損　益  **", "営 業 外 収 益   *", "営 業 外 費 用   *", "経　常　損　益  **",
        "製　造　原　価   *", "特　別　利　益　 *", "特　別　損　失　 *", "当　期　損　益  **",
        "材　　料　　費   *", "労　　務　　費   *", "経　　　　　費   *", "製　造　原　価  **"};
    std::array<std::string, kGroups> out;
    for (int i = 0; i < kGroups; ++i) out[static_cast<std::size_t>(i)] = text::fit(sj(utf8[i]), 18);
    return out;
  }();
  return captions.at(static_cast<std::size_t>(group - 1));
}

std::vector<const TrendRow*> TrendTable::shown() const {
  std::vector<const TrendRow*> out;
  const bool pl = request.view == TrendView::ProfitAndLoss;
  for (const TrendRow& r : rows) {
    if (pl && r.kbn == 0 && r.kmcd > 700 && r.kmcd < 900) continue;
    if (r.kmcd == 999) {
      if (pl) out.push_back(&r);
      break;
    }
    out.push_back(&r);
  }
  return out;
}

namespace {

// The group an account's amounts go into by its main account code; 0 for a code in no range.
int group_of(int c) {
  static constexpr struct { int from, to, group; } kRanges[] = {
      {501, 599, 1},  {601, 699, 2},  {701, 799, 4},  {801, 809, 6},  {851, 859, 7},  {881, 889, 10},
      {891, 899, 11}, {901, 909, 13}, {911, 919, 14}, {921, 939, 15}, {941, 990, 16}};
  for (const auto& r : kRanges)
    if (c >= r.from && c <= r.to) return r.group;
  return 0;
}

// Where a group's totals are carried when its line is written, and with which sign.
struct Carry {
  int into = 0, sign = 1;
};
Carry carry_of(int g) {
  switch (g) {
    case 1: return {3, 1};
    case 2: return {3, -1};
    case 3: return {5, 1};
    case 4: return {5, -1};
    case 5: return {8, 1};
    case 6: return {8, 1};
    case 7: return {8, -1};
    case 8: return {12, 1};
    case 10: return {12, 1};
    case 11: return {12, -1};
    case 13: case 14: case 15: return {16, 1};
    default: return {};
  }
}

// The section boundaries of the profit-and-loss view, each with the group lines written when the
// code order passes it: group and marker.
struct Line {
  int group, marker;
};
struct Boundary {
  int code;
  std::vector<Line> lines;
  bool manufacturing_only = false;
};
const std::vector<Boundary>& boundaries(bool manufacturing) {
  static const std::vector<Boundary> without = {
      {600, {{1, 0}}},
      {700, {{9, 777}, {2, 888}, {3, 888}}},
      {800, {{4, 888}, {5, 888}}},
      {850, {{6, 888}}},
      {880, {{7, 888}, {8, 888}}},
      {890, {{10, 888}}},
      {900, {{11, 888}, {12, 999}}},
  };
  static const std::vector<Boundary> with = [] {
    std::vector<Boundary> b = without;
    b.back().lines.back().marker = 888;
    b.push_back({910, {{13, 888}}});
    b.push_back({920, {{14, 888}}});
    b.push_back({940, {{15, 888}}});
    b.push_back({990, {{16, 999}}});
    return b;
  }();
  return manufacturing ? with : without;
}

struct Group {
  std::int64_t t = 0, z = 0;
  std::array<std::int64_t, 14> tuki{};
};

class Builder {
 public:
  Builder(const DJM::Rec& jm, const TrendRequest& req, TrendTable& out) : jm_(jm), req_(req), out_(out) {
    const int s2 = std::min(req.start, 12), e2 = std::min(req.end, 12);
    out_.months = std::abs(e2 + 1 - s2) % 100;
  }

  // The manufacturing-cost group from the accounts after 900000 up to main account 990, each
  // main account with sub-accounts by its sub-accounts; carried into the cost of sales.
  files::FileStatus manufacturing(files::KeyedFile& km) {
    DKM::Rec k;
    k.set(DKM::KM_KMCD, 900000);
    Group& g9 = groups_[8];
    const files::FileStatus st = journal::each_record<DKM::Rec>(km, km.start(k, files::Rel::GT), [&](const DKM::Rec& r) {
      if (r.get_int(DKM::KM_SYCD) > 990) return false;
      if (r.get_int(DKM::KM_HJKB) == 1) return true;
      out_.manufacturing = true;
      add(g9, r);
      return true;
    });
    add_group(groups_[1], g9);
    return st;
  }

  void account(const DKM::Rec& r) {
    const int c = static_cast<int>(r.get_int(DKM::KM_SYCD));
    if (!first_) {
      first_ = true;
      last_ = c;
    }
    if (req_.view == TrendView::ProfitAndLoss) group_lines(c);
    last_ = c;
    Group own;
    if (!add(own, r)) return;   // nothing in the range: no row, nothing in a group
    TrendRow row;
    row.kmcd = c;
    row.name = caption(r);
    fill(row, own);
    out_.rows.push_back(std::move(row));
    if (const int g = group_of(c)) group_ = g;
    if (group_ != 0) add_group(groups_[static_cast<std::size_t>(group_ - 1)], own);
  }

  void end() {
    if (req_.view == TrendView::ProfitAndLoss) group_lines(999);
    else write_line(4, 0);
    TrendRow last;
    last.kmcd = 999;
    out_.rows.push_back(std::move(last));
  }

 private:
  // The account's amounts of the range by its side into g, each total read once; false when
  // all four totals of every period of the range are zero.
  bool add(Group& g, const DKM::Rec& r) const {
    const bool credit = journal::credit_natured(r);
    bool any = false;
    for (int p = req_.start; p <= req_.end; ++p) {
      const std::int64_t dr = r.get_int(DKM::KM_TTKR.at(p)), cr = r.get_int(DKM::KM_TTKS.at(p));
      const std::int64_t zdr = r.get_int(DKM::KM_ZZKR(1, p)), zcr = r.get_int(DKM::KM_ZZKS(1, p));
      any = any || dr != 0 || cr != 0 || zdr != 0 || zcr != 0;
      const std::int64_t cur = credit ? cr - dr : dr - cr, prev = credit ? zcr - zdr : zdr - zcr;
      g.tuki[static_cast<std::size_t>(p - 1)] += cur;
      g.t += cur;
      g.z += prev;
    }
    return any;
  }

  static void add_group(Group& into, const Group& g) {
    into.t += g.t;
    into.z += g.z;
    for (std::size_t i = 0; i < 14; ++i) into.tuki[i] += g.tuki[i];
  }

  // A department sub-account is named by its short name and its department's name.
  std::string caption(const DKM::Rec& r) const {
    if (r.get_int(DKM::KM_BUSW) == 1 && r.get_int(DKM::KM_HJKB) == 2)
      if (auto dept = journal::department_name(jm_, r.get_int(DKM::KM_HJCD)))
        return text::fit(std::string(r.get(DKM::KM_RNAM)) + *dept, 18);
    return text::fit(r.get(DKM::KM_NAM), 18);
  }

  // The row's figures from yen amounts: every thousand-yen figure rounded from its own yen value,
  // the averages from the yen totals.
  void fill(TrendRow& row, const Group& g) const {
    for (int p = req_.start; p <= req_.end; ++p) {
      const auto i = static_cast<std::size_t>(p - 1);
      row.tuki_en[i] = g.tuki[i];
      row.tuki[i] = thousand_yen(g.tuki[i]);
    }
    row.t_total_en = g.t;
    row.z_total_en = g.z;
    row.t_total = thousand_yen(g.t);
    row.z_total = thousand_yen(g.z);
    if (out_.months > 0) {
      row.t_avg_en = g.t / out_.months;
      row.z_avg_en = g.z / out_.months;
      row.t_avg = thousand_yen(row.t_avg_en);
      row.z_avg = thousand_yen(row.z_avg_en);
    }
  }

  // Every boundary the code order passes from the last account to c writes its lines, in order.
  void group_lines(int c) {
    for (const Boundary& b : boundaries(out_.manufacturing))
      if (c >= b.code && last_ < b.code)
        for (const Line& l : b.lines) write_line(l.group, l.marker);
  }

  void write_line(int group, int marker) {
    Group& g = groups_[static_cast<std::size_t>(group - 1)];
    if (const Carry to = carry_of(group); to.into != 0) {
      Group& into = groups_[static_cast<std::size_t>(to.into - 1)];
      into.t += to.sign * g.t;
      into.z += to.sign * g.z;
      for (std::size_t i = 0; i < 14; ++i) into.tuki[i] += to.sign * g.tuki[i];
    }
    TrendRow row;
    row.kbn = group;
    row.kmcd = marker;
    row.name = group_caption(group);
    fill(row, g);
    out_.rows.push_back(std::move(row));
  }

  const DJM::Rec& jm_;
  const TrendRequest& req_;
  TrendTable& out_;
  std::array<Group, kGroups> groups_{};
  bool first_ = false;
  int last_ = 0;     // main account code of the account before
  int group_ = 0;    // the group of the last account in a group range; 0 before any
};

}  // namespace

files::Got<TrendTable> build_trend(files::KeyedFile& km, const DJM::Rec& jm, const TrendRequest& req) {
  if (check_period_range(req.start, req.end, 14) == RangeError::OutsideTable)
    throw std::out_of_range("trend range outside periods 1-14");
  TrendTable out;
  out.request = req;
  Builder b(jm, req, out);
  const bool pl = req.view == TrendView::ProfitAndLoss;
  if (pl) {
    if (const files::FileStatus st = b.manufacturing(km); !st.ok()) return {st, {}};
  }
  DKM::Rec k;
  k.set(DKM::KM_KMCD, pl ? 500000 : 700000);
  const files::FileStatus st = journal::each_record<DKM::Rec>(km, km.start(k, files::Rel::GT), [&](const DKM::Rec& r) {
    const std::int64_t c = r.get_int(DKM::KM_SYCD);
    if (c == 999 || (!pl && c > 800)) return false;   // main account 999 ends the accounts
    if (taken(r, req.main_only)) b.account(r);
    return true;
  });
  if (!st.ok()) return {st, {}};
  b.end();
  return {st, std::move(out)};
}

}  // namespace hrb::books
