// The postings of an entry line under the rule of each program that posts one: the single-line
// entry, the link import and the cash book, every posting compared field by field.
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "journal/common/entry_line.h"
#include "runtime/text/text.h"

namespace hrb::journal {
namespace {

DJM::Rec company() {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_SYMD.at(13), Decimal(20241231));
  return jm;
}

// What a posting record holds, by field (the slip and date are the line's on every posting).
struct Fields {
  int kind, sub;                       // MT-KIND, MT-LNSUB
  std::int64_t account, counter;       // MT-KMCD, MT-TKMC
  std::int64_t amount, tax;            // MT-AMOUNT, MT-TAX-AMOUNT
  int zkbn, snkb, tsnk, seqn;          // MT-ZKBN, MT-SNKB, MT-TSNK, MT-SEQN
  bool described;                      // MT-DESC1/2 the line's description (else blank)
  auto operator<=>(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* os) {
  *os << "{kind " << f.kind << " sub " << f.sub << " " << f.account << " / " << f.counter << " amount " << f.amount
      << " tax " << f.tax << " zkbn " << f.zkbn << " snkb " << f.snkb << " tsnk " << f.tsnk << " seqn " << f.seqn
      << (f.described ? " described}" : " blank}");
}

const Description kText{text::fit("ABC", 20), text::fit("DEF", 20)};

Fields fields(const DMT::Rec& r) {
  EXPECT_EQ(r.get_int(DMT::MT_SWNO), 4711);
  EXPECT_EQ(r.get_int(DMT::MT_SWDT), 20240416);
  EXPECT_EQ(r.get_int(DMT::MT_FSFLG), 1);   // the line's note on every posting
  const std::string desc = std::string(r.get(DMT::MT_DESC1)) + std::string(r.get(DMT::MT_DESC2));
  if (desc != kText.first + kText.second) {
    EXPECT_EQ(desc, std::string(40, ' '));
  }
  auto i = [&](const auto& f) { return static_cast<int>(r.get_int(f)); };
  return {i(DMT::MT_KIND), i(DMT::MT_LNSUB), r.get_int(DMT::MT_KMCD), r.get_int(DMT::MT_TKMC),
          r.get_int(DMT::MT_AMOUNT), r.get_int(DMT::MT_TAX_AMOUNT), i(DMT::MT_ZKBN), i(DMT::MT_SNKB),
          i(DMT::MT_TSNK), i(DMT::MT_SEQN), desc == kText.first + kText.second};
}

EntryLine line(int mode, EntrySide debit, EntrySide credit, LineRule rule) {
  return {.slip = 4711, .date = 20240416, .amount = 3300, .description = kText, .note = 1, .tax_entry = mode,
          .debit = debit, .credit = credit, .rule = rule};
}

TEST(EntryLine, PostingsUnderEachProgramsRule) {
  // A line of 734 against 500-002, both sides taxed; the credit side's class gives it no entry
  // kind, so that the kinds are seen crosswise.
  const EntrySide taxed_debit{.account = {734, 0}, .tax_amount = 300, .tax_class = 4120, .entry_kind = 1,
                              .tax_debit = {191, 0}, .tax_credit = {734, 0}};
  const EntrySide taxed_credit{.account = {500, 2}, .tax_amount = 200, .tax_class = 4310, .entry_kind = 0,
                               .tax_debit = {500, 2}, .tax_credit = {311, 0}};
  const std::vector<Fields> both_taxed = {
      {0, 0, 734000, 500002, 3300, 300, 4120, 1, 0, 0, true},
      {1, 0, 500002, 734000, 3300, 200, 4310, 0, 1, 0, true},
      {0, 1, 191000, 734000, 300, 0, 4120, 1, 1, 0, false},   // the debit side's tax line
      {1, 1, 734000, 191000, 300, 0, 4120, 1, 1, 0, false},
      {0, 2, 500002, 311000, 200, 0, 4310, 1, 1, 0, false},   // the credit side's
      {1, 2, 311000, 500002, 200, 0, 4310, 1, 1, 0, false},
  };

  // The cash book: the book 100 (entry-order number 7) against 734 or 500 (3); the tax is the
  // counter account's side's, moved out of it when included, booked against the book when added.
  auto book = [](bool taxed) { return EntrySide{.account = {100, 0}, .tax_class = taxed ? 9 : 0, .sequence = 7}; };
  auto payment = [&](int mode) {
    const Account partner = mode == 1 ? Account{734, 0} : Account{100, 0};
    return line(mode,
                {.account = {734, 0}, .tax_amount = 300, .tax_class = 4120, .entry_kind = mode,
                 .tax_debit = {127, 0}, .tax_credit = partner, .sequence = 3},
                book(true), kCashBookRule);
  };
  auto receipt = [&](int mode) {
    const Account partner = mode == 1 ? Account{500, 0} : Account{100, 0};
    return line(mode, book(true),
                {.account = {500, 0}, .tax_amount = 200, .tax_class = 4110, .entry_kind = mode,
                 .tax_debit = partner, .tax_credit = {311, 0}, .sequence = 3},
                kCashBookRule);
  };

  const struct Case {
    const char* what;
    EntryLine line;
    std::vector<Fields> want;
  } cases[] = {
      {"single-line entry", line(1, taxed_debit, taxed_credit, kSingleLineRule), both_taxed},
      {"link import", line(1, taxed_debit, taxed_credit, kLinkImportRule), both_taxed},
      {"plain rule, no tax",
       line(2, {.account = {734, 0}, .tax_class = 4120}, {.account = {100, 0}}, kSingleLineRule),
       {{0, 0, 734000, 100000, 3300, 0, 4120, 0, 0, 0, true}, {1, 0, 100000, 734000, 3300, 0, 0, 0, 0, 0, true}}},
      // The tax postings carry the description; the one on the book's account its number, the
      // one on the counter account none.
      {"cash book, payment, tax included", payment(1),
       {{0, 0, 734000, 100000, 3300, 300, 4120, 1, 0, 3, true},
        {1, 0, 100000, 734000, 3300, 0, 9, 0, 1, 7, true},
        {0, 1, 127000, 734000, 300, 0, 4120, 1, 1, 0, true},
        {1, 1, 734000, 127000, 300, 0, 4120, 1, 0, 0, true}}},
      {"cash book, payment, tax added", payment(2),
       {{0, 0, 734000, 100000, 3300, 300, 4120, 2, 0, 3, true},
        {1, 0, 100000, 734000, 3300, 0, 9, 0, 2, 7, true},
        {0, 1, 127000, 100000, 300, 0, 4120, 2, 0, 0, true},
        {1, 1, 100000, 127000, 300, 0, 4120, 0, 0, 7, true}}},
      {"cash book, receipt, tax included", receipt(1),
       {{0, 0, 100000, 500000, 3300, 0, 9, 0, 1, 7, true},
        {1, 0, 500000, 100000, 3300, 200, 4110, 1, 0, 3, true},
        {0, 2, 500000, 311000, 200, 0, 4110, 1, 1, 0, true},
        {1, 2, 311000, 500000, 200, 0, 4110, 0, 1, 0, true}}},
      {"cash book, receipt, tax added", receipt(2),
       {{0, 0, 100000, 500000, 3300, 0, 9, 0, 2, 7, true},
        {1, 0, 500000, 100000, 3300, 200, 4110, 2, 0, 3, true},
        {0, 2, 100000, 311000, 200, 0, 4110, 0, 0, 7, true},
        {1, 2, 311000, 100000, 200, 0, 4110, 0, 0, 0, true}}},
      {"cash book, no tax", line(0, {.account = {734, 0}, .tax_class = 4120, .sequence = 3}, book(false), kCashBookRule),
       {{0, 0, 734000, 100000, 3300, 0, 4120, 0, 0, 3, true}, {1, 0, 100000, 734000, 3300, 0, 0, 0, 0, 7, true}}},
  };
  const DJM::Rec jm = company();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<DMT::Rec> recs = line_postings(c.line, jm);
    ASSERT_EQ(recs.size(), c.want.size());
    for (std::size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(fields(recs[i]), c.want[i]) << "posting " << i;
  }
}

}  // namespace
}  // namespace hrb::journal
