// Whether a company's journal and account master agree, as the books of a saved set must before
// a company is made of them:
//  - every slip balances: its postings of side 0 add up to its postings of side 1;
//  - every posting's account has a record, and a sub-account's main account too;
//  - the twenty period totals of each side of every account are the sums of its postings (a
//    sub-account's counting for its main account as well), as the re-aggregation books them.
//
//   journal::BooksCheck check(jm);
//   for (...) check.account(km_record);       // in any order
//   for (...) check.posting(mt_record);       // in any order
//   if (const journal::BooksFinding f = check.finding(); !f) ...   // f.kind, f.slip, f.code
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/reaggregate.h"

namespace hrb::journal {

struct BooksFinding {
  enum Kind {
    None,
    Unbalanced,     // a slip whose debits and credits differ (`slip`)
    NoAccount,      // a posting whose account, or whose main account, has no record (`code`)
    TotalsDiffer,   // an account whose stored totals are not its postings' sums (`code`)
    OpeningApart,   // the opening balances' debits and credits differ (opening_finding)
  } kind = None;
  std::int64_t slip = 0;
  std::int64_t code = 0;
  explicit operator bool() const { return kind == None; }
};

// The sums of the opening balances of the accounts of `chart` that book them (each sub-account,
// and each main account without sub-accounts: a main account's own are its sub-accounts' sums),
// the chart in any order: debits, credits.  The rule of BooksCheck::opening_sums.
std::array<Decimal, 2> opening_sums(const std::vector<DKM::Rec>& chart);

// Nothing of the postings is kept: their slips' sums, their accounts' sums and the codes they
// name, so that a check over a million postings holds little more than the accounts.
class BooksCheck {
 public:
  explicit BooksCheck(const DJM::Rec& jm);
  void account(const DKM::Rec& a);
  void posting(const DMT::Rec& p) { posting(facts_of(p)); }
  void posting(const PostingFacts& p);
  // The first finding: the slips first (the lowest slip number), then the accounts (in the
  // postings' order), then the totals (the lowest account code).
  BooksFinding finding() const;
  // The totals alone: TotalsDiffer for an account whose stored totals are not its postings'
  // sums, or for postings with amounts whose account has no record.
  BooksFinding totals_finding() const;
  // The opening balances: OpeningApart when the debits and the credits of the accounts that book
  // them differ (each sub-account, and each main account without sub-accounts: a main account's
  // own are its sub-accounts' sums).  Apart from finding(), which a saved set's books must pass:
  // opening balances may be typed unbalanced for a while, and still make a company.
  BooksFinding opening_finding() const;
  // The sums opening_finding() compares: debits, credits.
  std::array<Decimal, 2> opening_sums() const;

 private:
  std::map<std::int64_t, PeriodTotals> accounts_;
  std::map<std::int64_t, std::array<Decimal, 2>> openings_;   // by code: KM-KSZR, KM-KSZS
  PostingSums sums_;
  std::vector<std::array<std::int64_t, 2>> slips_;   // by slip number: debits, credits
  std::vector<std::int64_t> named_;                  // the codes postings name, as first named
  std::unordered_set<std::int64_t> seen_;
  std::int64_t last_named_ = -1;
};

}  // namespace hrb::journal
