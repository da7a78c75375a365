// Journal posting record (file id "DMT", D<n>MT.DAT): 100 bytes.  A journal line is stored as the
// postings it makes to accounts: one for the debit side, one for the credit side, and a pair for
// each of its consumption-tax lines.
//
// Digits are unsigned zoned digits; amounts are signed packed decimals of 11 digits in 6 bytes
// (C positive and zero, D negative); texts are CP932 padded with blanks.
//
// Six keys, none with duplicates (the offsets below are 0-based):
//   0 (prime)  MT-KEY                                                         side, slip, line, posting
//   1          MT-KMCD, MT-YKFLG, MT-SWDT, MT-KEY                             per account, by date
//   2          MT-KMCD, MT-YKFLG, MT-SWDT, MT-SEQN, MT-SWNO, line and posting, MT-KIND
//   3          main account (MT-KMCD's first 3 digits), MT-YKFLG, MT-SWDT, MT-KEY
//   4          main account, MT-YKFLG, MT-SWDT, MT-SEQN, MT-SWNO, line and posting, MT-KIND
//   5          MT-SWDT, MT-KEY                                                day book order
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DMT : files::Layout<DMT, 100> {
  static constexpr std::string_view kId = "DMT";

  // Account of the posting: main account (3 digits) + sub-account (3 digits), the account
  // master's own codes (KM-KMCD), not the external codes typed on screen.
  static constexpr files::Zoned MT_KMCD{"MT-KMCD", 0, 6};
  // Posting date YYYYMMDD; day 99 marks the closing-adjustment period.
  static constexpr files::Zoned MT_SWDT{"MT-SWDT", 6, 8};
  // The prime key MT-KEY is made of these four.
  static constexpr files::Zoned MT_KIND{"MT-KIND", 14, 1};    // side: 0 debit, 1 credit
  static constexpr files::Zoned MT_SWNO{"MT-SWNO", 15, 5};    // slip number
  // Line within the slip: 00 a single-line entry, 01 upward the lines of a transfer slip or a
  // multi-line slip (a slip whose highest debit line is 08 or more is a multi-line slip).
  static constexpr files::Zoned MT_LNNO{"MT-LNNO", 20, 2};
  // Posting of the line: 0 the line's own, 1 of its debit-side tax line, 2 of its credit-side
  // tax line.
  static constexpr files::Zoned MT_LNSUB{"MT-LNSUB", 22, 1};
  // Sequence within the date, ordering keys 2 and 4; the single-line entry writes 000.
  static constexpr files::Zoned MT_SEQN{"MT-SEQN", 23, 3};
  // Counter account (main 3 + sub 3): the opposite side of the same line or tax line.
  static constexpr files::Zoned MT_TKMC{"MT-TKMC", 26, 6};
  static constexpr files::Packed MT_AMOUNT{"MT-AMOUNT", 32, 11};
  // On a line's own posting the amount of the same side's tax line; 0 on tax-line postings.
  static constexpr files::Packed MT_TAX_AMOUNT{"MT-TAX-AMOUNT", 38, 11};
  // Tax entry kind of the posting's own side and of the counter side: 0 none, 1 entered
  // tax-inclusive (税込入力), 2 entered tax-exclusive (税抜入力).
  static constexpr files::Zoned MT_SNKB{"MT-SNKB", 44, 1};
  static constexpr files::Zoned MT_TSNK{"MT-TSNK", 45, 1};
  // Tax class of the posting's side, the key of the tax-rate master (SZR): second digit the kind
  // (1 売上, 2 返還, 3 仕入, 4 貸倒, 9 対象外), third digit the category (1 乗用車, 2 課税, 7 免税,
  // 8 非課税, 9 対象外).
  static constexpr files::Zoned MT_ZKBN{"MT-ZKBN", 46, 4};
  // Description, split at byte 20 without cutting a double-byte character.
  static constexpr files::X MT_DESC1{"MT-DESC1", 50, 20};
  static constexpr files::X MT_DESC2{"MT-DESC2", 70, 20};
  // Set per slip line by the transfer-slip and multi-line-slip entries; 0 elsewhere.
  static constexpr files::Zoned MT_DTYPE{"MT-DTYPE", 90, 1};
  // 1 on the postings the slip entries make to the sundry account 999 (諸口); 0 otherwise.
  static constexpr files::Zoned MT_SKPKB{"MT-SKPKB", 91, 1};
  // 1 when a sticky note is attached to the slip; the same on every posting of the slip.
  static constexpr files::Zoned MT_FSFLG{"MT-FSFLG", 92, 1};
  // Next-year mark: 1 when the date lies after the fiscal year (later than JM-SYMD entry 13 and
  // not a day-99 date).  It sorts between account and date in keys 1-4.
  static constexpr files::Zoned MT_YKFLG{"MT-YKFLG", 93, 1};
  // Set per slip line by the slip entries; 00 elsewhere.
  static constexpr files::Zoned MT_FDLN{"MT-FDLN", 94, 2};

  // The prime key: side, slip number, line, posting of the line.
  static constexpr files::X MT_KEY{"MT-KEY", 14, 9};
  // The description whole, both halves, as an entry screen takes it in one box.
  static constexpr files::X MT_DESC{"MT-DESC", 50, 40};

  static constexpr files::FieldInfo kFields[] = {
      MT_KMCD,  MT_SWDT,  MT_KIND,  MT_SWNO,  MT_LNNO,  MT_LNSUB,  MT_SEQN,  MT_TKMC,
      MT_AMOUNT, MT_TAX_AMOUNT, MT_SNKB, MT_TSNK, MT_ZKBN, MT_DESC1, MT_DESC2, MT_DTYPE,
      MT_SKPKB, MT_FSFLG, MT_YKFLG, MT_FDLN};
  static constexpr files::FieldInfo kGroups[] = {MT_KEY, MT_DESC};
  static constexpr files::FieldInfo kFiller[] = {records::filler(96, 4)};  // four blanks

  static const files::FileDecl& decl();
};
static_assert(records::fits<DMT>());

}  // namespace hrb
