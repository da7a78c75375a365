// The postings of one entry line, for every program that posts a line of two sides (the
// single-line entry, the link import, the cash book): the line's debit posting and its credit
// posting, each side's entry kind on its own posting and on the other's as the counter side's,
// then the tax line of each side that carries a tax amount, as its pair of mirrored postings.
//
//   journal::EntryLine line{.slip = 12, .date = 20240416, .amount = 3300,
//                           .description = journal::split_description(text), .tax_entry = 1,
//                           .debit = {.account = {734, 0}, .tax_amount = 300, .tax_class = 4120,
//                                     .entry_kind = 1, .tax_debit = {191, 0}, .tax_credit = {734, 0}},
//                           .credit = {.account = {100, 0}},
//                           .rule = journal::kSingleLineRule};
//   std::vector<DMT::Rec> recs = journal::line_postings(line, jm);   // debit, credit, then tax lines
//
// Where a program's rule differs from the others', the difference is a field of its LineRule:
// the cash book's tax postings carry the line's description, its own inclusive marks and the
// book's entry-order number.
#pragma once

#include <cstdint>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"

namespace hrb::journal {

// MT-SNKB and MT-TSNK of a tax line's two postings.
enum class TaxLineMarks {
  EntryMode,   // both marks of both postings: the line's entry mode
  // The cash book's (MT-SNKB, MT-TSNK), m the entry mode and i the same when the tax was
  // entered included, else 0:
  //                          debit posting   credit posting
  //   the debit side's line      m, i            i, 0
  //   the credit side's line     i, i            0, i
  // so that a tax added marks only the purchase tax's posting on its tax account.
  CashBook,
};

// How one program's lines are posted, apart from the line itself.
struct LineRule {
  bool described_tax_postings = false;   // the tax postings carry the line's description (MT-DESC1/2)
  TaxLineMarks tax_marks = TaxLineMarks::EntryMode;
  // A tax posting to the account of the side without the tax line (the book's own account)
  // takes that side's entry-order number (MT-SEQN); otherwise tax postings are unnumbered.
  bool numbered_book = false;
};

inline constexpr LineRule kSingleLineRule{};   // HRB010
inline constexpr LineRule kLinkImportRule{};   // the accounting-link import's balance update
inline constexpr LineRule kCashBookRule{.described_tax_postings = true,
                                        .tax_marks = TaxLineMarks::CashBook,
                                        .numbered_book = true};   // the cash and deposit books

// One side of a line.
struct EntrySide {
  Account account{};               // MT-KMCD of the side's posting, MT-TKMC of the other side's
  std::int64_t tax_amount = 0;     // MT-TAX-AMOUNT of its posting and the amount of its tax line (none at 0)
  int tax_class = 0;               // MT-ZKBN of its posting and of its tax line
  int entry_kind = 0;              // MT-SNKB of its posting, MT-TSNK of the other side's
  Account tax_debit{}, tax_credit{};   // the accounts of its tax line (debit, credit)
  int sequence = 0;                // MT-SEQN of its posting
};

struct EntryLine {
  std::int64_t slip = 0, date = 0, amount = 0;   // MT-SWNO, MT-SWDT, MT-AMOUNT of the line's postings
  // MT-LNNO of every posting of the line: 00 for an entry of one line; a slip's line number where
  // the line is one line of a slip (a book line changed keeps the line it was read from).
  int line = 0;
  Description description{};                     // MT-DESC1/2 of the line's own postings
  int note = 0;                                  // MT-FSFLG of every posting of the line
  int tax_entry = 0;                             // the line's entry mode (TaxEntry as stored), its tax lines' marks
  EntrySide debit{}, credit{};
  LineRule rule{};
};

// The line's debit posting, its credit posting, then the tax line of the debit side (sub-posting
// 1) and of the credit side (2), each its debit posting first, for a side with a tax amount.
std::vector<DMT::Rec> line_postings(const EntryLine& line, const DJM::Rec& jm);

}  // namespace hrb::journal
