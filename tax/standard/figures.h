// The figures of a standard-taxation return period by rate group: the journal's count summed
// over the business classes, the period's master records built from them and read back, the
// taxable-sales ratio the hub shows and the taxable sales of the 500,000,000-yen test.
//
//   tax::Figures f; tax::aggregate(mt, basis, pass, f);       // the one journal pass
//   tax::standard::Summed s = tax::standard::by_rate(f);                     // every class into element 1
//   tax::standard::Master m{.groups = s.groups, .start = ..., .end = ...};
//   tax::Records r = tax::standard::build_records(m, divisors, cls);  // key "<cls>2"
//   std::int64_t q = tax::standard::sales_ratio(m.groups, divisors);  // 9090 = 90.90 %
//
// Groups 0-3 are the 5 %, 8 %, reduced 8 % and 10 % rates; a divisor is the whole-percent part
// of a group's tax-inclusion factor (100 for books kept without tax, 105, 108, 108, 110 with).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tax/common/aggregate.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "tax/common/master.h"

namespace hrb::tax::standard {

// The taxation method of the standard return's records (key byte 1).
inline constexpr char kStandard = '2';

struct RateFigures {
  std::int64_t sales = 0, returns = 0;            // taxable sales and their returns, as booked
  std::int64_t exempt = 0, nontaxable = 0;
  std::int64_t purchases = 0, purchase_returns = 0;
  std::int64_t bad_debts = 0, collections = 0;    // typed by the user
  bool operator==(const RateFigures&) const = default;
};
using ByRate = std::array<RateFigures, tax::kGroups>;
using Divisors = std::array<int, tax::kGroups>;

// The divisors of a company's books: 100 each without tax, 105, 108, 108, 110 with tax included.
Divisors divisors_of(bool inclusive_books);

struct Summed {
  ByRate groups{};
  // The first group sum that no longer fits 11 digits, named; nothing of it may be stored.
  std::optional<std::string> too_large;
};
// The journal's count by group: the sales and returns of all business classes of a group added
// together, with the exempt, non-taxable and purchase figures as counted.
Summed by_rate(const tax::Figures& f);

// What the standard master of a period holds.
struct Master {
  ByRate groups{};
  std::array<std::int64_t, 27> lines{};   // the return lines 1-26 and the base amount
  std::array<int, 6> notes{};             // the note flags
  std::int64_t start = 0, end = 0;        // the period as shown (era year, month, day)
  bool operator==(const Master&) const = default;
};

// The three records of period `cls`: key "<cls>2", the dates twice, the return lines, element 1
// of each group's sales table with its amount without tax (taxable sales × 100 ÷ divisor,
// returns not deducted), the purchase classes 01-04 with their divisor, the bad debts and note
// flags; every other figure zero, DTX2 all zero.
tax::Records build_records(const Master& m, const Divisors& d, int cls);

// Where build_records keeps each figure of group `g` (0-3), the hub's entry fields stored so.
struct FigureFields {
  files::FieldInfo sales, returns, exempt, nontaxable, purchases, purchase_returns, bad_debts, collections;
};
FigureFields figure_fields(int g);

// The records of period `cls` with nothing in them (the key set): what a read starts from.
tax::Records cleared_records(int cls);

// The master held by the records (the inverse of build_records on what it stores).
Master master_of(const tax::Records& r);

// The taxable-sales ratio over all four groups in hundredths of a per cent, cut, never rounded:
// (net taxable sales without tax + exempt) × 10,000 ÷ (that + non-taxable); 0 without sales.
std::int64_t sales_ratio(const ByRate& g, const Divisors& d);

// The taxable sales of the 500,000,000-yen test for a period of `months` months
// (tax::annual_test_sales over every group's tax::net_without_tax and the exempt sales).
std::int64_t test_sales(const ByRate& g, const Divisors& d, int months);

// The journal of period `cls` counted by rate group: the pass over the postings of the period
// as the company master holds its dates (`stored_start` to `stored_end`), with the year end's
// closing adjustments for the final return and the fourth quarter, on the company's
// bookkeeping basis (tax included for method 2).
struct Counted {
  files::FileStatus status;   // of the journal's reading; the figures are incomplete unless "00"
  Summed summed;
  tax::Unplaced unplaced;     // sales stored without a class, counted nowhere (with `sales`)
};
Counted count_period(files::KeyedFile& mt, const DJM::Rec& jm, int cls, std::int64_t stored_start,
                     std::int64_t stored_end, const tax::SaleSides* sales = nullptr);

}  // namespace hrb::tax::standard
