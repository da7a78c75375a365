/*
 * Fills the fixed-layout print records of the financial statements from a numbered statement
 * table, the company record, the dates and, for two forms, account or shared-record figures. The
 * table's edition picks the row maps: spans say which run of table lines goes to which printed
 * rows, and one helper writes a line's caption and amount. The statement of changes in equity
 * works differently: it reads accounts itself, prints them at fixed line numbers and keeps running
 * totals, so its items must be handled before the totals that contain them. The older edition's
 * appropriation statement takes its figures and audit lines from the shared record, which must
 * have been filled beforehand. No function here opens a printer; the records are returned to the
 * caller.
 */
#include "statements/fin_report/print.h"

#include <array>

#include "books/common/period_sums.h"
#include "common/records/fin_report_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/overflow_mark.h"

namespace hrb::fin_report {
namespace {

using books::statement::Row;
using books::statement::Table;

// A line into a caption and an amount field: the caption always (cut on a character), the amount
// when the line's kind prints one.
template <class L>
void line(files::Record<L>& rec, const files::X& name, const files::Zoned& amt, const Row& r) {
  rec.set(name, r.name);
  // The test is on the line's kind, not on its balance, so a line that prints amounts is still
  // handed over when its balance is zero.
  if (r.kind != 0) print::put_whole(rec, amt, r.balance);
}

// Table lines `from`..`to` go to the rows from `row` on.
struct Span { int row, from, to; };

template <class L>
void sheet(files::Record<L>& rec, const Table& t, int left_first, std::initializer_list<Span> right) {
  for (int r = 1; r <= L::kRows; ++r) line(rec, L::LNAME.at(r), L::LAMT.at(r), t.row(left_first + r - 1));
  for (const Span& s : right)
    for (int n = s.from, r = s.row; n <= s.to; ++n, ++r) line(rec, L::RNAME.at(r), L::RAMT.at(r), t.row(n));
}

// Relies on the full-width digits being two bytes in CP932 with consecutive second bytes, so
// adding d to the zero's second byte gives the digit. d must be 0 to 9.
std::string fw_digit(std::int64_t d) { const std::string zero = sj("０");
  return std::string{zero[0], static_cast<char>(zero[1] + d)}; }

}  // namespace

bool construction(std::int64_t business_type) { return business_type == 2; }
// Two double-byte characters and a single-byte blank make 5 bytes, the exact width of the cost
// record's title field.
std::string cost_title(std::int64_t business_type) { return sj(construction(business_type) ? "工 事" : "製 造"); }
std::string cost_of_sales_caption(std::int64_t business_type) {
  return text::fit(sj(construction(business_type) ? "工 事 原 価 計" : "売 上 原 価 計"), 20);
}

std::string term_text(std::int64_t term) {
  // Only the last two digits count: term 105 prints as 5, and term 100 takes the blank form for 0.
  // Each form keeps the 8 bytes of the cover's field, the one-digit form through a single-byte
  // blank at either end.
  term %= 100;
  if (term == 0) return sj("第　　期");
  if (term < 10) return " " + sj("第") + fw_digit(term) + sj("期") + " ";
  return sj("第") + fw_digit(term / 10) + fw_digit(term % 10) + sj("期");
}

CoverRec::Rec cover(const DJM::Rec& jm, const Dates& d) {
  CoverRec::Rec rec;
  rec.set(CoverRec::ADR1, jm.get(DJM::JM_ADR1));
  rec.set(CoverRec::ADR2, jm.get(DJM::JM_ADR2));
  rec.set(CoverRec::NAME, jm.get(DJM::JM_NAME));
  rec.set(CoverRec::DNAM, jm.get(DJM::JM_DNAM));
  rec.set(CoverRec::FROM, d.from);
  rec.set(CoverRec::TO, d.to);
  rec.set(CoverRec::TERM, term_text(jm.get_int(DJM::JM_KESSANKI)));
  return rec;
}

bool older(const Table& t) { return t.edition == books::statement::Edition::OlderReport; }

BalanceRec::Rec balance_sheet(const Table& t, const DJM::Rec& jm, const Dates& d) {
  BalanceRec::Rec rec;
  if (older(t)) sheet(rec, t, 1, {{1, 56, 83}, {31, 84, 95}, {43, 96, 99}, {49, 100, 105}});
  else sheet(rec, t, 1, {{1, 56, 83}, {31, 84, 100}, {49, 101, 106}});
  rec.set(BalanceRec::COMPANY, jm.get(DJM::JM_NAME));
  rec.set(BalanceRec::TO, d.to);
  return rec;
}

ProfitRec::Rec profit_and_loss(const Table& t, const DJM::Rec& jm, const Dates& d, const Beside& b) {
  ProfitRec::Rec rec;
  sheet(rec, t, 120, {{1, 175, 185}, {17, 186, 202}});
  // This field lies on the same bytes as the right amount of row 42, and the next one on those of
  // row 46. Writing either row's amount through the row array would replace the footnote.
  if (b.waribiki != 0) print::put_whole(rec, ProfitRec::WARIBIKI, b.waribiki);
  if (b.uragaki != 0) print::put_whole(rec, ProfitRec::URAGAKI, b.uragaki);
  if (older(t)) {
    rec.set(ProfitRec::RNAME.at(34), sj("前期未処分損益"));
    print::put_whole(rec, ProfitRec::RAMT.at(34), b.brought_forward);
    rec.set(ProfitRec::RNAME.at(35), sj("当期未処分損益"));
    print::put_whole(rec, ProfitRec::RAMT.at(35), t.row(96).balance);
  }
  if (b.suspense != 0) {
    rec.set(ProfitRec::RNAME.at(54), b.suspense_name);
    print::put_whole(rec, ProfitRec::RAMT.at(54), b.suspense);
  }
  rec.set(ProfitRec::COMPANY, jm.get(DJM::JM_NAME));
  rec.set(ProfitRec::FROM, d.from);
  rec.set(ProfitRec::TO, d.to);
  return rec;
}

std::optional<CostRec::Rec> cost_report(const Table& t, const DJM::Rec& jm, const Dates& d) {
  // The older edition's cost report has no line for the material total: its lines stand 17 and,
  // after the materials, 18 lines higher than the report's, so that the same books give the same
  // record.
  const int first = older(t) ? 203 : 220, after = older(t) ? 18 : 0;
  bool any = false;
  // Each line is tested, not their sum, so amounts that cancel out (500 and -500) still produce a
  // report.
  for (int n = first; n <= t.size; ++n) any = any || t.row(n).balance != 0;
  if (!any) return std::nullopt;
  CostRec::Rec rec;
  for (int n = 0; n < 6; ++n) line(rec, CostRec::NAME.at(1 + n), CostRec::AMT.at(1 + n), t.row(first + n));
  for (const Span& s : {Span{10, 227, 233}, Span{19, 234, 235}, Span{23, 236, 253}, Span{43, 254, 255},
                        Span{47, 256, 256}})
    for (int n = s.from, r = s.row; n <= s.to; ++n, ++r)
      line(rec, CostRec::NAME.at(r), CostRec::AMT.at(r), t.row(n - after));
  std::int64_t material = 0;
  for (int n = 0; n < 6; ++n) material += t.row(first + n).balance;
  rec.set(CostRec::NAME.at(7), sj("材  料  費  計"));
  print::put_whole(rec, CostRec::AMT.at(7), material);
  rec.set(CostRec::COMPANY, jm.get(DJM::JM_NAME));
  rec.set(CostRec::FROM, d.from);
  rec.set(CostRec::TO, d.to);
  rec.set(CostRec::TITLE, cost_title(jm.get_int(DJM::JM_BUSINESS_TYPE)));
  return rec;
}

// ---- the statement of changes in equity

namespace {

struct Text { const char* caption; const char* label; const char* sublabel; };
// Lines 1-54: the captions, labels and sub-labels every print fills.
constexpr Text kLines[] = {
    {"Ⅰ　株主資本", "", ""},
    {"　　１　資本金", "前期末残高", ""},
    {"", "当期変動額", "新株の発行"},
    {"", "当期末残高", ""},
    {"　　２　資本剰余金", "", ""},
    {"　　　　(1) 資本準備金", "前期末残高", ""},
    {"", "当期変動額", "新株の発行"},
    {"", "当期末残高", ""},
    {"　　　　(2) 他資本剰余金", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"　　　　※　資本剰余金合計", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"　　３　利益剰余金", "", ""},
    {"　　　　(1) 利益準備金", "前期末残高", ""},
    {"", "当期変動額", "剰余金の配当に伴う積立"},
    {"", "当期末残高", ""},
    {"　　　　(2) 他利益剰余金", "", ""},
    {"　　　　　　積立金", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"　　　　　　繰越利益剰余金", "前期末残高", ""},
    {"", "当期変動額", "剰余金の配当"},
    {"", "", "当期純利益"},
    {"", "当期末残高", ""},
    {"　　　　※　利益剰余金合計", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"　　４　自己株式", "前期末残高", ""},
    {"", "当期変動額", "自己株式の処分"},
    {"", "当期末残高", ""},
    {"　　※　株主資本合計", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"Ⅱ　評価・換算差額等", "", ""},
    {"　　１　他有価証券評価差額", "前期末残高", ""},
    {"", "当期変動額（純額）", ""},
    {"", "当期末残高", ""},
    {"　　２　繰延ヘッジ損益", "前期末残高", ""},
    {"", "当期変動額（純額）", ""},
    {"", "当期末残高", ""},
    {"　　３　土地再評価差額金", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"　　※　評価換算差額等合計", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"Ⅲ　新株予約権", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
    {"※　純資産合計", "前期末残高", ""},
    {"", "当期変動額", ""},
    {"", "当期末残高", ""},
};
// The amounts are placed by fixed line numbers, so inserting a caption line also means renumbering
// the item lines, the total lines and the rows of the retained earnings.
static_assert(std::size(kLines) == 54);

// Opening, change and closing of an item or a total.
struct Three {
  std::int64_t open = 0, change = 0, close = 0;
  // All three must be zero: an item opening at 100 and changing by -100 closes at 0 but still has
  // to print.
  bool zero() const { return open == 0 && change == 0 && close == 0; }
  void add(const Three& o) { open += o.open; change += o.change; close += o.close; }
};

// The running totals an item adds into.
enum Total { kCapitalSurplus, kRetained, kShareholders, kValuation, kNetAssets, kTotals };
constexpr unsigned bit(Total t) { return 1u << t; }

// `line` is the opening's line, with change and closing on the next two; `into` is a mask of the
// totals the item adds to.
struct Item { int code, line; unsigned into; };
constexpr unsigned kEquity = bit(kShareholders) | bit(kNetAssets);
// 繰越利益剰余金 (414, with 413's dividend) is computed apart, between 404 and 406.
constexpr Item kBefore[] = {{400, 2, kEquity},
                            {401, 6, kEquity | bit(kCapitalSurplus)},
                            {403, 9, kEquity | bit(kCapitalSurplus)},
                            {402, 16, kEquity | bit(kRetained)},
                            {404, 20, kEquity | bit(kRetained)}};
// The order matters: equity() handles the first entry alone, then prints the shareholders' total
// before going on to the others.
constexpr Item kAfter[] = {{406, 30, kEquity},
                           {407, 37, bit(kValuation) | bit(kNetAssets)},
                           {410, 40, bit(kValuation) | bit(kNetAssets)},
                           {411, 43, bit(kValuation) | bit(kNetAssets)},
                           {412, 49, bit(kNetAssets)}};
// Where each total prints (its opening line).
constexpr int kTotalLine[kTotals] = {12, 27, 33, 46, 52};

// Collects the totals while the items are printed. A total prints whatever has been added so far,
// so the caller must run through the items in statement order.
class Equity {
 public:
  Equity(const books::statement::ReadMain& read, int e) : read_(read), e_(e) {}

  // An account's opening (the year's) and change (periods 1..e) on its own side; an account that
  // is missing, or whose side digit names no side (neither 0 nor 1), counts as zero, as its line
  // of the balance sheet does.
  Three account(int code) {
    Three t;
    DKM::Rec km;
    if (!read_(code, km)) return t;
    const auto side = books::side_of(km.get_int(DKM::KM_TSSW));
    if (!side) return t;
    const books::Balances b = books::by_side(books::period_sums(km, 1, e_), *side);
    t.open = b.forward;
    t.change = b.dr - b.cr;
    // The change is worked out as debits less credits and turned round for a credit account:
    // debits 30 and credits 100 give -70, then 70, so an opening of 500 closes at 570.
    if (*side == books::Side::Credit) t.change = -t.change;
    t.close = t.open + t.change;
    return t;
  }

  void item(EquityRec::Rec& rec, const Item& it) {
    const Three t = account(it.code);
    put(rec, it.line, t);
    add(it.into, t);
  }

  void put(EquityRec::Rec& rec, int first, const Three& t) {
    // Either all three lines are written or none, so an item with an opening but no movement still
    // gets its change line.
    if (t.zero()) return;
    print::put_whole(rec, EquityRec::AMOUNT.at(first), t.open);
    print::put_whole(rec, EquityRec::AMOUNT.at(first + 1), t.change);
    print::put_whole(rec, EquityRec::AMOUNT.at(first + 2), t.close);
  }

  void add(unsigned into, const Three& t) {
    for (int k = 0; k < kTotals; ++k)
      if (into & (1u << k)) totals_[static_cast<std::size_t>(k)].add(t);
  }

  void total(EquityRec::Rec& rec, Total k) { put(rec, kTotalLine[k], totals_[k]); }

  // 繰越利益剰余金: 414's opening, 413's change as the dividend, the rest of the change the
  // profit (the balance sheet's profit with 414's own change), the closing 414's with the profit.
  void retained(EquityRec::Rec& rec, std::int64_t bs_profit) {
    // With an opening of 1000, a change in 414 of -200, a change in 413 of -150 and bs_profit 500,
    // the profit is 500 - 200 + 150 = 450 and the closing 1000 + 450 - 150 = 1300. The dividend
    // cancels out of the closing; it only splits the change into two lines.
    const Three a414 = account(414);
    DKM::Rec probe;
    // Read again because account() gives zeros for a missing account and for an empty one alike.
    // Without 414 the dividend is taken as zero, whatever 413 holds.
    const bool has414 = read_(414, probe);
    const std::int64_t dividend = has414 ? account(413).change : 0;
    const std::int64_t profit = bs_profit + a414.change - dividend;
    const std::int64_t close = a414.open + profit + dividend;
    // The dividend needs no test of its own: when the opening, profit and closing are zero, it is
    // zero too.
    if (!(a414.open == 0 && profit == 0 && close == 0)) {
      print::put_whole(rec, EquityRec::AMOUNT.at(23), a414.open);
      print::put_whole(rec, EquityRec::AMOUNT.at(24), dividend);
      print::put_whole(rec, EquityRec::AMOUNT.at(25), profit);
      print::put_whole(rec, EquityRec::AMOUNT.at(26), close);
    }
    // Profit and dividend go in as one change, so that opening plus change equals closing in the
    // totals as well.
    add(bit(kRetained) | kEquity, Three{a414.open, profit + dividend, close});
  }

 private:
  // Held by reference, so the reader must outlive this object.
  const books::statement::ReadMain& read_;
  int e_;
  std::array<Three, kTotals> totals_{};
};

}  // namespace

EquityRec::Rec equity(const books::statement::ReadMain& read, int e, std::int64_t bs_profit, const DJM::Rec& jm,
                      const Dates& d) {
  EquityRec::Rec rec;
  // The record has 57 lines, and this fills the first 54; its rows count from 1, the array from 0.
  for (int n = 0; n < 54; ++n) {
    rec.set(EquityRec::CAPTION.at(n + 1), sj(kLines[n].caption));
    rec.set(EquityRec::LABEL.at(n + 1), sj(kLines[n].label));
    rec.set(EquityRec::SUBLABEL.at(n + 1), sj(kLines[n].sublabel));
  }
  Equity q(read, e);
  for (std::size_t i = 0; i < std::size(kBefore); ++i) {
    q.item(rec, kBefore[i]);
    // 403 is the last account of the capital surplus, so its total is complete here and prints
    // before 402 is read.
    if (kBefore[i].code == 403) q.total(rec, kCapitalSurplus);
  }
  q.retained(rec, bs_profit);
  // Complete only now: 402 and 404 were added in the loop, the carried-forward earnings by the
  // call above.
  q.total(rec, kRetained);
  q.item(rec, kAfter[0]);
  q.total(rec, kShareholders);
  for (std::size_t i = 1; i < std::size(kAfter); ++i) {
    q.item(rec, kAfter[i]);
    // 411 closes the valuation group; 412 after it adds to the net assets alone.
    if (kAfter[i].code == 411) q.total(rec, kValuation);
  }
  q.total(rec, kNetAssets);
  rec.set(EquityRec::COMPANY, jm.get(DJM::JM_NAME));
  rec.set(EquityRec::TO, d.to);
  return rec;
}

// ---- the older edition's appropriation and audit report

namespace {
using A = FIN_REPORT_COMMON_AREA;

// A two-digit number as running text shows it: a leading zero blank, 0 two blanks, full-width.
std::string two(std::int64_t v) {
  // The result is 4 bytes whatever the value, which keeps the wording after it in place: 5 gives a
  // full-width blank and a full-width 5.
  v %= 100;
  if (v == 0) return text::to_fullwidth("  ");
  return text::to_fullwidth(edited("Z9", v));
}

// A year slot of 8 bytes: an era year below 100 after its era name, a western year in four digits.
std::string year(const AuditDate& d) {
  const std::int64_t y = d.y % 10000;
  if (y < 100) return text::fit(d.era, 4) + two(y);
  return text::to_fullwidth(edited("ZZZ9", y));
}

// Comes to 20 bytes and stops after the day's number; the caller's wording supplies the day
// character that follows.
std::string date_text(const AuditDate& d) { return year(d) + sj("年") + two(d.m) + sj("月") + two(d.d); }
}  // namespace

std::array<std::string, 7> audit_text(const AuditDate& from, const AuditDate& to, const AuditDate& kakutei,
                                      std::int64_t term, std::string_view auditor) {
  std::array<std::string, 7> l;
  // The pieces come to 68 of the 72 bytes.
  l[0] = text::fit(sj("　監査役は、") + "  " + date_text(from) + sj("日から") + date_text(to) + sj("日までの"), 72);
  // This wording fills the 72 bytes exactly, so a longer text would lose its end.
  l[1] = text::fit(sj("第") + two(term) + sj("期事業年度の貸借対照表、損益計算書、営業報告書、損益処分に関する　"), 72);
  l[2] = text::fit(sj("議案及び付属明細書を監査しました結果、適法かつ正確であることを認めます。"), 72);
  // Only a date with all three parts zero blanks the line; a partly entered one prints with blanks
  // for its missing month or day.
  const bool none = kakutei.y == 0 && kakutei.m == 0 && kakutei.d == 0;
  l[3] = none ? std::string(72, ' ') : text::fit(sj("　　　　") + date_text(kakutei) + sj("日現在"), 72);
  std::string pad;
  for (int i = 0; i < 23; ++i) pad += sj("　");
  // 46 bytes of blanks, 6 and 4 of wording and 16 for the name make exactly 72, setting the
  // auditor at the right edge.
  l[4] = text::fit(pad + sj("監査役") + sj("　　") + text::fit(auditor, 16), 72);
  l[5] = l[6] = std::string(72, ' ');
  return l;
}

AppropriationRec::Rec appropriation(const DJM::Rec& jm, const AppropriationHead& h) {
  using R = AppropriationRec;
  const auto& a = shared::record<A>();
  R::Rec rec;
  const std::int64_t soneki = a.get_int(A::W_SONEKI);
  auto kin = [&](int n) { return a.get_int(A::W_SYOBUN_KIN.at(n)); };
  // Puts entry n of the shared record on a printed line. The name is set even when the amount is
  // zero, in which case the amount is not written.
  auto named = [&](int line, int n) {
    rec.set(R::NAME.at(line), a.get(A::W_SYOBUN_NAM.at(n)));
    if (kin(n) != 0) print::put_whole(rec, R::AMT.at(line), kin(n));
  };
  rec.set(R::NAME.at(1), sj("当期未処分損益"));
  print::put_whole(rec, R::AMT.at(1), soneki);
  named(2, 1);
  named(3, 2);
  // The first two entries are added to the unappropriated profit, whereas entries 3 to 8 are taken
  // from it below: 1000 + 200 + 0 gives 1200, and appropriations of 700 leave 500 to carry
  // forward.
  const std::int64_t disposable = soneki + kin(1) + kin(2);
  rec.set(R::NAME.at(4), sj("可処分額計"));
  print::put_whole(rec, R::AMT.at(4), disposable);
  std::int64_t total = 0;
  for (int n = 3; n <= 8; ++n) {
    named(n + 6, n);
    total += kin(n);
  }
  rec.set(R::NAME.at(15), sj("合　　計"));
  print::put_whole(rec, R::AMT.at(15), total);
  rec.set(R::NAME.at(18), sj("次期繰越損益"));
  print::put_whole(rec, R::AMT.at(18), disposable - total);
  if (h.kakutei != 0) {
    rec.set(R::KAKUTEI, h.kakutei);
    rec.set(R::YMD, sj("年月日"));
  }
  // The audit lines are copied as they stand in the shared record, so they must have been composed
  // from the current dates before this call.
  if (h.with_audit)
    for (int i = 1; i <= 7; ++i) rec.set(R::AUDIT.at(i), a.get(A::W_KANSA_MSG.at(i)));
  rec.set(R::COMPANY, jm.get(DJM::JM_NAME));
  rec.set(R::DNAM, jm.get(DJM::JM_DNAM));
  rec.set(R::END_ERA, h.end_era);
  rec.set(R::TO, h.to);
  rec.set(R::KAKUTEI_ERA, h.kakutei_era);
  return rec;
}

}  // namespace hrb::fin_report
