#include "books/statement_layout/statement.h"

#include <algorithm>
#include <stdexcept>

#include "books/common/period_sums.h"
#include "books/common/ratio.h"
#include "runtime/text/text.h"

namespace hrb::books::statement {
namespace {

using Layout = std::array<int, kMaxRows + 1>;

// Fills rows from..from+n-1 with the codes first, first+1, ...
void run(Layout& l, int from, int to, int first) {
  for (int r = from; r <= to; ++r) l[static_cast<std::size_t>(r)] = first++;
}
void put(Layout& l, int row, std::initializer_list<int> codes) {
  for (int c : codes) l[static_cast<std::size_t>(row++)] = c;
}

// Rows 1-83 and the profit-and-loss half are the same in both editions.
Layout common_layout() {
  Layout l{};
  run(l, 1, 10, 100);
  run(l, 12, 23, 120);
  run(l, 25, 35, 200);
  run(l, 37, 47, 220);
  run(l, 50, 53, 250);
  run(l, 56, 71, 300);
  run(l, 73, 78, 350);
  put(l, 80, {380, 381});
  put(l, 120, {501, 502, 503, 504, 508});
  put(l, 126, {601, 602, 603, 604, 608, 609});
  run(l, 135, 141, 701);
  run(l, 143, 172, 731);
  run(l, 175, 178, 801);
  run(l, 180, 183, 851);
  put(l, 186, {881, 891, 0, 899, 0, 414});
  put(l, 193, {901, 902, 903, 904, 908, 909});
  run(l, 200, 205, 911);
  run(l, 207, 224, 921);
  put(l, 226, {941, 942});
  l[229] = 999;
  return l;
}

const Layout kNetAssetsLayout = [] {
  Layout l = common_layout();
  put(l, 84, {400, 401, 403, 0, 402, 404, 414, 0, 406, 0, 407, 410, 411, 0, 412, 0, 0, 110, 111, 112, 113, 114});
  return l;
}();

const Layout kCapitalLayout = [] {
  Layout l = common_layout();
  run(l, 84, 91, 400);
  run(l, 92, 96, 410);
  run(l, 102, 106, 110);
  return l;
}();

// The report: the balance sheet of the net-assets edition, its profit and loss with every special
// account on a line of its own and the cost report below; 999 has no line.
const Layout kReportLayout = [] {
  Layout l{};
  const Layout& n = kNetAssetsLayout;
  std::copy(n.begin() + 1, n.begin() + kBsLast + 1, l.begin() + 1);
  for (int r = kPlFirst; r <= kRows; ++r) l[static_cast<std::size_t>(r)] = 0;
  put(l, 120, {501, 502, 503, 504, 508});
  put(l, 126, {601, 602, 603, 604, 608, 609});
  run(l, 135, 141, 701);
  run(l, 143, 172, 731);
  run(l, 175, 178, 801);
  run(l, 180, 183, 851);
  run(l, 186, 191, 881);
  run(l, 193, 198, 891);
  l[201] = 899;
  put(l, 220, {901, 902, 903, 904, 908, 909});
  run(l, 227, 232, 911);
  l[234] = 921;
  run(l, 236, 252, 922);
  put(l, 254, {941, 942});
  return l;
}();

// The older report: the capital accounts 400-407 and 410-413 one a line with 414 on 96, the
// inventories on 100-104, the profit and loss as the report's and the cost report on 203-238.
const Layout kOlderReportLayout = [] {
  Layout l{};
  const Layout& r = kReportLayout;
  std::copy(r.begin() + 1, r.begin() + 84, l.begin() + 1);
  std::copy(r.begin() + kPlFirst, r.begin() + 202, l.begin() + kPlFirst);
  run(l, 84, 91, 400);
  run(l, 92, 95, 410);
  l[96] = 414;
  run(l, 100, 104, 110);
  // The cost report without the material total's line: 220-225 -> 203-208, 227-256 -> 209-238.
  std::copy(r.begin() + 220, r.begin() + 226, l.begin() + 203);
  std::copy(r.begin() + 227, r.begin() + 257, l.begin() + 209);
  return l;
}();

// A summing block: the account lines of rows from..to, up to two inner subtotal rows (each
// taking the accounts since the block's start or the previous one), and a target row with the
// block's sums (0: no target).
struct Inner { int row; const char* name; };
struct Block {
  int from, to;
  int target = 0, target_kind = 3;
  const char* name = "";
  std::array<Inner, 2> inner{};
};

const Block kAssetsBlocks[] = {
    {1, 23, 24, 3, "流 動 資 産 計"},
    {25, 48, 49, 3, "固 定 資 産 計", {{{36, "有形固定資産計"}, {48, "無形固定資産計"}}}},
    {50, 53, 54, 3, "繰 延 資 産 計"},
    {56, 71, 72, 3, "流 動 負 債 計"},
    {73, 78, 79, 3, "固 定 負 債 計"},
    {80, 81, 82, 3, "特法準備金合計"},
};
// The net-assets section; the inventories' breakdown after it is captioned per edition.
const Block kNetAssetsBlocks[] = {
    {84, 84},
    {85, 86, 87, 3, "資本剰余金計"},
    {88, 90, 91, 3, "利益剰余金計"},
    {92, 92},
    {94, 96, 97, 3, "評価換算差額計"},
    {98, 98},
};
const Block kTrialInventories[] = {{101, 105, 106, 3, "棚卸資産合計"}};
const Block kReportInventories[] = {{101, 105, 106, 3, "棚 卸 資 産 計"}};
const Block kOlderCapitalBlocks[] = {{84, 96, 98, 3, "資　本　合　計"}};
const Block kOlderInventories[] = {{100, 104, 105, 3, "棚 卸 資 産 計"}};
const Block kCapitalBlocks[] = {
    {84, 91, 100, 3, "資　本　合　計"},
    {92, 96, 99, 3, "余 剰 金 合 計"},
    {102, 106, 107, 3, "棚卸資産合計"},
};
// The profit and loss's groups up to the non-operating expenses, the same in every edition.
const Block kProfitBlocks[] = {
    {120, 124, 125, 3, "純　売　上　高"},
    {126, 131, 133, 3, "売 上 原 価 計"},
    {135, 141, 142, 3, "人 件 費 計"},
    {143, 172, 173, 3, "販売管理費計"},
    {175, 178, 179, 3, "営業外収入計"},
    {180, 183, 184, 3, "営業外費用計"},
};
const Block kProfitBlocksBeforeSpecial[] = {{185, 192}};
const Block kProfitBlocksAfterSpecial[] = {
    {193, 198, 199, 3, "材　料　費　計"},
    {200, 205, 206, 3, "労　務　費　計"},
    {207, 224, 225, 3, "経　　費　　計"},
    {226, 227},
    {229, 229},
};
const Block kReportProfitBlocks[] = {
    {186, 191, 192, 3, "特別利益計"},
    {193, 198, 199, 3, "特別損失計"},
    {201, 201},
    {220, 225, 226, 0, ""},   // the material total: the cost report prints its own caption
    {227, 232, 233, 3, "労　務　費　計"},
    {234, 234, 235, 3, "外 注 工 賃 計"},
    {236, 252, 253, 3, "経　　費　　計"},
    {254, 255},
};
const Block kOlderProfitBlocks[] = {
    {186, 191, 192, 3, "特別利益計"},
    {193, 198, 199, 3, "特別損失計"},
    {201, 201},
    {203, 208},
    {209, 214, 215, 3, "労　務　費　計"},
    {216, 216, 217, 3, "外 注 工 賃 計"},
    {218, 234, 235, 3, "経　　費　　計"},
    {236, 237},
};

// The trial balance's special lines: the accounts first..first+4 added into one row.
struct Special { int row, first; const char* name; };
const Special kSpecials[] = {{186, 882, "特　別　利　益"}, {187, 892, "特　別　損　失"}};

// A profit stage: its previous balance and balance are the rows' balances times `sign`; its debit
// (the movement that raises profit) the rows' debits times `dr` plus their credits times `cr`.
struct Term { int row, sign, dr, cr; };
struct Stage { int row, kind; const char* name; std::array<Term, 3> terms; };
// Up to 経常損益 every edition's stages are the same; after it they follow the special lines.
const Stage kStages[] = {
    {134, 3, "売 上 総 利 益", {{{125, 1, -1, 1}, {133, -1, -1, 1}}}},
    {174, 3, "営　業　損　益", {{{134, 1, 1, -1}, {142, -1, -1, 1}, {173, -1, -1, 1}}}},
    {185, 4, "経　常　損　益", {{{174, 1, 1, 0}, {179, 1, -1, 1}, {184, -1, -1, 1}}}},
};
const Stage kTrialStages[] = {
    {188, 4, "税引前当期損益", {{{185, 1, 1, 0}, {186, 1, -1, 1}, {187, -1, -1, 1}}}},
    {190, 4, "当期損益", {{{188, 1, 1, 0}, {189, -1, -1, 1}}}},
    {192, 4, "当期未処分損益", {{{190, 1, 1, 0}, {191, 1, -1, 1}}}},
};
const Stage kReportStages[] = {
    {200, 4, "税引前当期損益", {{{185, 1, 1, 0}, {192, 1, -1, 1}, {199, -1, -1, 1}}}},
    {202, 1, "当期純損益", {{{200, 1, 1, 0}, {201, -1, -1, 1}}}},
};

// What an edition is: its rows and their codes, the summing blocks of its capital section and of
// its profit and loss (the trial balance's special lines between the two lists), the rows its
// production cost sums and the two rows that show it, its profit stages, and the codes other
// lines than the layout's take.
struct EditionData {
  int rows;
  const Layout* layout;
  std::span<const Block> capital, inventories;
  // Where the profit goes: into 繰越利益剰余金 (the net assets), onto the capital edition's lines
  // 98 and 97, or onto the older report's （内当期損益） 97 and 当期未処分損益 96.
  enum class Section { NetAssets, Capital, OlderCapital } section;
  bool inventories_always;        // row 11 shown also at zero
  std::span<const Block> profit_before, profit_after;
  std::span<const Special> specials;
  int suspense_row;               // 999's row, hidden without a balance brought forward or a movement; 0 none
  std::array<int, 11> made_from;  // rows the production cost sums (0: none)
  int made_last;                  // the cost report's last row, showing it again
  std::span<const Stage> stages;   // after the common ones
  std::span<const int> taken_elsewhere;
};

constexpr int kSpecialCodes[] = {882, 883, 884, 885, 886, 892, 893, 894, 895, 896};
constexpr int kReportApart[] = {999, 413};

using Section = EditionData::Section;
const EditionData kNetAssetsData{kRows, &kNetAssetsLayout, kNetAssetsBlocks, kTrialInventories, Section::NetAssets, false,
                                 kProfitBlocksBeforeSpecial, kProfitBlocksAfterSpecial, kSpecials, 229,
                                 {199, 225, 206, 226, 227, 0}, 228, kTrialStages, kSpecialCodes};
const EditionData kCapitalData{kRows, &kCapitalLayout, kCapitalBlocks, {}, Section::Capital, false,
                               kProfitBlocksBeforeSpecial, kProfitBlocksAfterSpecial, kSpecials, 229,
                               {199, 225, 206, 226, 227, 0}, 228, kTrialStages, kSpecialCodes};
const EditionData kReportData{kMaxRows, &kReportLayout, kNetAssetsBlocks, kReportInventories, Section::NetAssets, true,
                              kReportProfitBlocks, {}, {}, 0,
                              {226, 233, 235, 253, 254, 255}, 256, kReportStages, kReportApart};
constexpr int kOlderApart[] = {999};
const EditionData kOlderReportData{238, &kOlderReportLayout, kOlderCapitalBlocks, kOlderInventories, Section::OlderCapital,
                                   true, kOlderProfitBlocks, {}, {}, 0,
                                   {203, 204, 205, 206, 207, 208, 215, 235, 217, 236, 237}, 238, kReportStages,
                                   kOlderApart};

const EditionData& data(Edition ed) {
  switch (ed) {
    case Edition::NetAssets: return kNetAssetsData;
    case Edition::Capital: return kCapitalData;
    case Edition::Report: return kReportData;
    case Edition::OlderReport: break;
  }
  return kOlderReportData;
}

// The four amounts of a row, for sums.
struct Sums {
  std::int64_t forward = 0, dr = 0, cr = 0, balance = 0;
  Sums& add(const Row& r, int sign = 1) {
    forward += sign * r.forward; dr += sign * r.dr; cr += sign * r.cr; balance += sign * r.balance;
    return *this;
  }
  bool zero() const { return forward == 0 && dr == 0 && cr == 0 && balance == 0; }
};

class Builder {
 public:
  Builder(Edition ed, int s, int e, const ReadMain& read)
      : d_(data(ed)), layout_(*d_.layout), read_(read) {
    t_.edition = ed;
    t_.s = s;
    t_.e = e;
    t_.size = d_.rows;
    for (Row& r : t_.rows) r.name = std::string(20, ' ');
  }

  const EditionData& edition() const { return d_; }

  Table take() && {
    for (int r = 1; r <= d_.rows; ++r) {
      const Row& w = row(r);
      for (std::int64_t v : {w.forward, w.dr, w.cr, w.balance})
        if (v > kAmountLimit || v < -kAmountLimit) { t_.overflow.push_back(r); break; }
    }
    return std::move(t_);
  }

  Row& row(int r) { return t_.rows[static_cast<std::size_t>(r)]; }

  void blocks(std::span<const Block> bs) { for (const Block& b : bs) block(b); }

  // SYUKEI-SET.
  void block(const Block& b) {
    Sums inner, all;
    for (int r = b.from; r <= b.to; ++r) {
      const auto in = std::find_if(b.inner.begin(), b.inner.end(), [&](const Inner& i) { return i.row == r; });
      if (in != b.inner.end() && in->row != 0) {
        formed(r, 2, name(in->name), inner).side = 9;
        inner = {};
        continue;
      }
      if (layout_[static_cast<std::size_t>(r)] == 0) continue;
      account_line(r);
      inner.add(row(r));
      all.add(row(r));
    }
    if (b.target != 0) formed(b.target, b.target_kind, name(b.name), all);
  }

  // KINGAKU-SET: the account's four amounts, signed by its side; none for another side digit.
  Sums amounts(const DKM::Rec& km) const {
    const auto side = side_of(km.get_int(DKM::KM_TSSW));
    if (!side) return {};
    const Balances b = by_side(period_sums(km, t_.s, t_.e), *side);
    return {b.forward, b.dr, b.cr, b.balance};
  }

  void account_line(int r) {
    Row& w = row(r);
    const int code = layout_[static_cast<std::size_t>(r)];
    w.code = code;
    if (!read_(code, km_)) {
      w.ext = 0;
      w.kind = 0;
      set(w, {});
      return;
    }
    const Sums a = amounts(km_);
    set(w, a);
    w.kind = a.zero() ? 0 : 1;
    w.name = std::string(km_.get(DKM::KM_NAM));
    w.ext = static_cast<int>(km_.get_int(DKM::KM_GBCD));
    w.side = static_cast<int>(km_.get_int(DKM::KM_TSSW));
  }

  // The special lines: the accounts of `first`..`first`+4 added into `r` (shown once any exists).
  void special(int r, int first, const char* heading) {
    Row& w = row(r);
    for (int code = first; code < first + 5; ++code) {
      if (!read_(code, km_)) continue;
      Sums a = amounts(km_);
      a.add(w);
      set(w, a);
      w.kind = 1;
    }
    w.name = name(heading);
  }

  Sums sum(std::initializer_list<int> rs) {
    Sums s;
    for (int r : rs) s.add(row(r));
    return s;
  }

  // A formed line: kind, name, codes 0 and the amounts.
  Row& formed(int r, int kind, std::string n, const Sums& a) {
    Row& w = row(r);
    w.kind = kind;
    w.name = std::move(n);
    w.code = 0;
    w.ext = 0;
    set(w, a);
    return w;
  }

  static void set(Row& w, const Sums& a) {
    w.forward = a.forward; w.dr = a.dr; w.cr = a.cr; w.balance = a.balance;
  }

  // RITU-SET over rows from..to on the base's balance (its sign dropped), whole.
  void ratios(int from, int to, std::int64_t base) {
    for (int r = from; r <= to; ++r) row(r).ratio = ratio_tenths(row(r).balance, base);
  }

  // The inventories line among the current assets, from the inventories subtotal.
  void inventories(int subtotal) {
    const Sums inv = sum({subtotal});
    Row& w = formed(11, inv.zero() && !d_.inventories_always ? 0 : 1, name("棚　卸　資　産"), inv);
    w.side = 1;
    set(row(24), sum({24, 11}));
    formed(55, 4, name("資産の部合計"), sum({24, 49, 54}));
    formed(83, 4, name("負債の部合計"), sum({72, 79, 82}));
  }

  void net_assets_totals() {
    // 株式資本合計 from the capital, 資本剰余金計, 利益剰余金計 and account 406.
    formed(93, 4, name("株式資本合計"), sum({84, 87, 91, 92}));
    inventories(106);
    formed(99, 4, name("純資産の部合計"), sum({93, 97, 98}));
    formed(100, 4, name("資本負債合計"), sum({83, 99}));
    // The difference of the two sides goes into 繰越利益剰余金: a profit as a credit, a loss as a
    // debit.
    const std::int64_t diff = row(55).balance - row(83).balance - row(99).balance;
    t_.profit = diff;
    const std::int64_t drs = row(55).dr + row(83).dr + row(99).dr;
    const std::int64_t crs = row(55).cr + row(83).cr + row(99).cr;
    const std::int64_t add_dr = crs > drs ? crs - drs : 0;
    const std::int64_t add_cr = crs > drs ? 0 : drs - crs;
    Row& w = row(90);
    w.forward += row(55).forward - row(83).forward - row(99).forward;
    w.cr += add_cr;
    w.dr += add_dr;
    w.balance += diff;
    w.kind = 4;
    w.code = 0;
    w.name = name("繰越利益剰余金");
    set(row(91), sum({88, 89, 90}));
    set(row(93), sum({84, 87, 91, 92}));
    set(row(99), sum({93, 97, 98}));
    set(row(100), sum({83, 99}));
    ratios(1, 55, row(55).balance);
    ratios(101, 106, row(55).balance);
    ratios(56, 100, row(100).balance);
  }

  void capital_totals() {
    inventories(107);
    set(row(100), sum({99, 100}));
    // （内当期損益）: what total assets leave over total liabilities and every capital line; its
    // movement in the credit column, negative for a loss.
    Sums p = sum({55});
    p.add(row(83), -1);
    for (int r = 84; r <= 96; ++r) p.add(row(r), -1);
    const std::int64_t drs = row(55).dr + row(83).dr + row(100).dr;
    const std::int64_t crs = row(55).cr + row(83).cr + row(100).cr;
    formed(98, 4, name("（内当期損益）"), {p.forward, 0, drs - crs, p.balance}).side = 9;
    t_.profit = p.balance;
    // 当期未処分損益: the profit with account 414; 414's debit taken off the credit so the line's
    // movement stays in one column.
    const Row& a414 = row(96);
    formed(97, 4, name("当期未処分損益"),
           {row(98).forward + a414.forward, 0, row(98).cr + a414.cr - a414.dr, row(98).balance + a414.balance})
        .side = 9;
    set(row(99), sum({98, 99}));
    set(row(100), sum({98, 100}));
    formed(101, 4, name("資本負債合計"), sum({83, 100}));
    ratios(1, 55, row(55).balance);
    ratios(102, 107, row(55).balance);
    ratios(56, 101, row(101).balance);
  }

  // The older report: （内当期損益） what the assets leave over the liabilities and the capital
  // accounts as read (414 among them), into 資本合計 and onto 414's line as 当期未処分損益.
  void older_capital_totals() {
    inventories(105);
    Sums p = sum({55});
    p.add(row(83), -1);
    p.add(row(98), -1);
    formed(97, 1, name("（内当期損益）"), p).side = 9;
    t_.profit = p.balance;
    set(row(98), sum({98, 97}));
    formed(99, 4, name("資本負債合計"), sum({83, 98}));
    Row& w = row(96);
    set(w, sum({96, 97}));
    w.kind = 1;
    w.code = 414;
    w.name = name("当期未処分損益");
  }

  void profit_and_loss() {
    blocks(kProfitBlocks);
    blocks(d_.profit_before);
    for (const Special& sp : d_.specials) special(sp.row, sp.first, sp.name);
    blocks(d_.profit_after);
    if (d_.suspense_row != 0) {
      Row& a999 = row(d_.suspense_row);
      if (a999.forward == 0 && a999.dr - a999.cr == 0) a999.kind = 0;
    }

    Sums made;
    for (int r : d_.made_from)
      if (r != 0) made.add(row(r));
    formed(132, 1, name("当期製造原価"), made).side = 9;
    formed(d_.made_last, 4, name("当期製造原価"), made).side = 9;
    set(row(133), sum({133}).add(row(132)));

    for (std::span<const Stage> stages : {std::span<const Stage>(kStages), d_.stages})
      for (const Stage& st : stages) {
        Sums a;
        for (const Term& term : st.terms) {
          if (term.row == 0) continue;
          const Row& w = row(term.row);
          a.forward += term.sign * w.forward;
          a.balance += term.sign * w.balance;
          a.dr += term.dr * w.dr + term.cr * w.cr;
        }
        formed(st.row, st.kind, name(st.name), a).side = 9;
      }
    ratios(kPlFirst, d_.rows, row(125).balance);
  }

 private:
  // A heading as stored: CP932, 20 bytes.
  static std::string name(const char* utf8) { return text::fit(sj(utf8), 20); }

  Table t_;
  const EditionData& d_;
  const Layout& layout_;
  const ReadMain& read_;
  DKM::Rec km_;
};

}  // namespace

int rows(Edition ed) { return data(ed).rows; }

std::span<const int, kMaxRows + 1> layout(Edition ed) { return *data(ed).layout; }

Table build(Edition ed, int s, int e, const ReadMain& read) {
  if (check_period_range(s, e) != RangeError::None) throw std::invalid_argument("statement: period range");
  Builder b(ed, s, e, read);
  b.blocks(kAssetsBlocks);
  b.blocks(b.edition().capital);
  b.blocks(b.edition().inventories);
  switch (b.edition().section) {
    case Section::NetAssets: b.net_assets_totals(); break;
    case Section::Capital: b.capital_totals(); break;
    case Section::OlderCapital: b.older_capital_totals(); break;
  }
  b.profit_and_loss();
  return std::move(b).take();
}

std::vector<Unplaced> unplaced(Edition ed, std::span<const DKM::Rec> mains, int s, int e) {
  const EditionData& d = data(ed);
  const auto l = layout(ed);
  std::vector<Unplaced> out;
  for (const DKM::Rec& km : mains) {
    if (km.get_int(DKM::KM_HJCD) != 0) continue;
    const int code = static_cast<int>(km.get_int(DKM::KM_SYCD));
    if (std::find(d.taken_elsewhere.begin(), d.taken_elsewhere.end(), code) != d.taken_elsewhere.end()) continue;
    if (std::find(l.begin() + 1, l.begin() + d.rows + 1, code) != l.begin() + d.rows + 1) continue;
    const PeriodSums p = period_sums(km, s, e);
    if (p.forward_dr == p.forward_cr && p.dr == 0 && p.cr == 0) continue;
    out.push_back({code, std::string(text::rtrim(km.get(DKM::KM_NAM)))});
  }
  return out;
}

ReadMain master_reader(files::KeyedFile& km, files::FileStatus& failure, std::int64_t& reads) {
  return [&km, &failure, &reads](int code, DKM::Rec& out) {
    ++reads;
    DKM::Rec key;
    key.set(DKM::KM_KMCD, code * 1000);
    const files::Got<DKM::Rec> got = km.get(key);
    if (got.failed() && failure.ok()) failure = got.status();
    if (!got) return false;
    out = *got;
    return true;
  };
}

}  // namespace hrb::books::statement
