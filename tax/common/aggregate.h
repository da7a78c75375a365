// The consumption-tax aggregation of the journal: each posting classified by its tax class, and
// one pass over the postings of a return period adding them into per-group, per-class sales and
// returns, exempt and non-taxable sales and purchases.  Free of screens, so that the simplified
// and the standard return and the comparison of the two count the same postings the same way.
//
//   tax::Basis basis = tax::basis_of(jm, inclusive_books, class_before, class_after);
//   tax::Pass pass{.start = 20240101, .end = 20241231, .adjustment_date = 20241299,
//                  .closing_adjustments = true};
//   tax::Figures f;
//   files::FileStatus st = tax::aggregate(mt, basis, pass, f);   // mt: the journal, open for input
//   if (f.too_large) ...;                                        // a sum no longer fits 11 digits
//
// What counts (tax class = rate digit, transaction digit, kind digit, business digit; see
// journal/common/tax.h): only a line's own posting (last key byte "0"), not the tax postings
// beside it, nor a posting of the next year (MT-YKFLG 1), nor classes 0000 and 0990.  Rate digit
// 1-4 picks the group, 0 counts as 10 %, 5-9 count for nothing (return_rate_group).  Sales (1)
// and returns (2) of the taxable kinds (1, 2) go to the class of the business digit, or for
// digit 0 to the company's default class for the posting's date; of kind 7 to the exempt, of
// kind 8 to the non-taxable sales.  A credit posting adds a sale, a debit posting subtracts it; returns the
// other way round, except that exempt and non-taxable returns lower the figure as a debit and
// raise it as a credit, as for sales.  Taxable purchases (3, kind 1 or 2) add to the purchases on
// the debit side and to the purchase returns on the credit side.  Bad debts (4, kind 1 or 2) add
// to the bad debts written off on the debit side and to the recoveries on the credit side, in
// the books' basis; the hubs take them typed, the comparison of the two returns counted.
//
// A sale without a usable business class (digit 7-9, or a default class outside 1-6) is counted
// under the class with the lowest deemed purchase ratio among the classes that have sales in
// the period in any group (class 6 when none has), and `unclassed` counts such postings.
//
// A sale the return cannot place at all, one stored without a class (0000: an entry dated before
// its account's first tax regime), is counted nowhere; with the accounts' sale sides given
// (SaleSides, from the account master) such postings are told in `unplaced`: how many, and the
// first by date and slip, so that the hub can say so instead of dropping them in silence.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"

namespace hrb::tax {

// The four rate groups the postings are counted by (0 the 5 %, 1 the 8 %, 2 the reduced 8 %, 3 the
// 10 % group) and the six business classes of their sales (1 卸売業 to 6 不動産業).
inline constexpr int kGroups = 4;
inline constexpr int kClasses = 6;

// The account sides whose postings are sales or their returns by the account's first tax regime
// (a class of transaction 1 or 2 and a kind the returns count): where a posting stored without a
// class is a sale all the same.
class SaleSides {
 public:
  SaleSides() = default;
  void add(std::int64_t account, bool debit);
  // Asked of every posting without a class, so kept cheap: a search of the few sides in order.
  bool sale(std::int64_t account, bool debit) const {
    return !sides_.empty() && std::binary_search(sides_.begin(), sides_.end(), account * 2 + (debit ? 0 : 1));
  }
  bool empty() const { return sides_.empty(); }

 private:
  std::vector<std::int64_t> sides_;   // account x 2 + (0 debit, 1 credit), ascending, each once
};

// The sale sides of every account of the account master `km` (open for input), read to its end:
// the sides, or the status of the positioning or read that failed (nothing of the accounts read
// before it: a cut list would leave sales of the accounts after it untold).
files::Got<SaleSides> read_sale_sides(files::KeyedFile& km);

// The company's rules of the count.
struct Basis {
  bool inclusive_books = false;   // 税込記帳: amounts entered without tax get their tax added
  bool era_years = false;         // the postings' dates count the company's era years
  int era_offset = 0;             // western year = era year + offset
  std::int64_t rule_change = 0;   // western date from which class_after applies (0: always)
  int class_before = 0;           // default business class before the rule change
  int class_after = 0;            // and from it on
  const SaleSides* sale_sides = nullptr;   // where sales stored without a class are told
};
// The rules of the company master: calendar kind, era offset, the rule-change date; the
// accounting method and the default classes as the caller holds them.
Basis basis_of(const DJM::Rec& jm, bool inclusive_books, int class_before, int class_after);

// The dates of one pass, in the form the postings hold them.  Postings from `start` in date
// order are counted up to the first one after `end`; with closing_adjustments those dated
// `adjustment_date` (the year end's closing adjustments) are taken whatever their date.
struct Pass {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int64_t adjustment_date = 0;
  bool closing_adjustments = false;
};

// What one posting adds.
struct Contribution {
  enum class Target {
    None, Sales, Returns, Exempt, NonTaxable, Purchases, PurchaseReturns, PurchaseCode, BadDebts, Recoveries
  };
  Target target = Target::None;
  int group = 0;        // 0-3
  int cls = 0;          // Sales, Returns: 1-6, or 0 for a sale without a usable class
  std::int64_t amount = 0;   // signed: what is added
};
// The returns' rate rule: the group (0-3) of a posting's class, its rate digit 1-4, a class
// without a rate digit (0) at 10 % whatever its date; -1 for digits 5-9, counted nowhere.  The
// consumption-tax books take a class without a rate from its date and account instead
// (journal::book_rate_index).
int return_rate_group(int zkbn);

// The contribution of a posting (a DMT record) under the company's rules.
Contribution classify(const char* posting, const Basis& basis);

// Sales stored without a class that the return cannot place: none, or how many and the first.
struct Unplaced {
  long count = 0;
  std::int64_t first_date = 0;   // the first by date (as the posting holds it), then slip
  long first_slip = 0;
};

struct Figures {
  std::array<std::array<std::int64_t, kClasses>, kGroups> sales{}, returns{};
  std::array<std::int64_t, kGroups> exempt{}, nontaxable{}, purchases{}, purchase_returns{};
  std::array<std::int64_t, kGroups> bad_debts{}, recoveries{};
  std::array<bool, kGroups> purchase_code{};   // a purchase of a taxable kind was seen in the group
  long unclassed = 0;     // sales and returns counted without a usable class, placed as above
  Unplaced unplaced;
  // The first sum that no longer fits 11 digits, named ("10 % sales of class 2"); its figures
  // must not be stored.
  std::optional<std::string> too_large;
  long postings = 0;     // postings counted
};

// Adds postings one by one; finish() places the unclassed sales and checks the sums.
class Tally {
 public:
  explicit Tally(const Basis& basis) : basis_(basis) {}
  void add(const char* posting);
  // A posting stored without a class: a sale of its account's side is told, nothing is added.
  void add_unclassified(const char* posting);
  // Adds what another tally of the same rules has counted.
  void merge(const Tally& other);
  Figures finish();

 private:
  Basis basis_;
  Figures f_;
  std::array<std::int64_t, kGroups> loose_sales_{}, loose_returns_{};
  long loose_postings_ = 0;
};

// One pass over the journal `mt` (open for input): the postings the pass in date order would
// count, read in two parts at once.  "00", or the status of the reading that failed (the figures
// are then incomplete).
files::FileStatus aggregate(files::KeyedFile& mt, const Basis& basis, const Pass& pass, Figures& out);

}  // namespace hrb::tax
