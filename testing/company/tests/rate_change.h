// For screen tests of the entries across the change of rate of 2019-10-01 (a test that includes it
// links hrb_tax_standard): in a company of fiscal year 2019 (`.year = 2019`), the models' accounts
// change from their 8 % regime (from 2014-04-01) to their 10 % one (from 2019-10-01); the
// standard return's taxable sales and purchases of the year by rate, as the return counts the
// journal.
//
//   fixture::make_company({.taxation = 2, .entry = 2, .year = 2019});
//   // ... entries posted through a screen
//   EXPECT_EQ(fixture::return_figures().purchases, (fixture::ByRate{0, 0, 800000, 0}));
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "tax/standard/figures.h"
#include "testing/company/company.h"

namespace hrb::fixture {

// A figure of the return by rate group: 5 %, 8 %, reduced 8 %, 10 %.
using ByRate = std::array<std::int64_t, 4>;

// The standard return's taxable sales and purchases of the fiscal year (the final return's
// period), by rate group, as booked.
struct ReturnFigures {
  ByRate sales{}, purchases{};
  friend bool operator==(const ReturnFigures&, const ReturnFigures&) = default;
  friend std::ostream& operator<<(std::ostream& o, const ReturnFigures& f) {
    o << "sales";
    for (std::int64_t v : f.sales) o << " " << v;
    o << " purchases";
    for (std::int64_t v : f.purchases) o << " " << v;
    return o;
  }
};

inline ReturnFigures return_figures() {
  files::KeyedFile mt(DMT::decl());
  if (!mt.open(path_of("DMT "), files::OpenMode::Input).ok()) fail("the journal cannot be opened");
  const DJM::Rec jm = company_master();
  const tax::standard::Counted c = tax::standard::count_period(mt, jm, 1, jm.get_int(DJM::JM_KYMD), jm.get_int(DJM::JM_SYMD.at(13)));
  if (!c.status.ok()) fail("the journal cannot be counted");
  ReturnFigures f;
  for (std::size_t g = 0; g < f.sales.size(); ++g) {
    f.sales[g] = c.summed.groups[g].sales;
    f.purchases[g] = c.summed.groups[g].purchases;
  }
  return f;
}

}  // namespace hrb::fixture
