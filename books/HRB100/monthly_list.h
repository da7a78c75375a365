// The monthly balances screen and its print apart from their screens: the texts of the period
// rows and the fiscal-year dates, and the printed list of a range of accounts by the second key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "books/HRB100/hrb100a.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::hrb100 {

// A period row's date, 10 bytes: YYYY-MM-DD, the year's leading zeros blanked.
std::string grid_date(std::int64_t yyyymmdd);
// A fiscal-year date, 14 bytes: 2021年 4月 1日 (a zero part blank).
std::string year_date(std::int64_t yyyymmdd);
// The printed period texts of periods 1-20, 21 bytes each: "YYYY/MM/DD-YYYY/MM/DD", period 14
// "決算整理", an unused period 13 seventeen "=".
std::string print_period(const DJM::Rec& jm, int n);

// An account by its second key: main account code (KM-GBCD) and sub-account code.
struct Code {
  int main = 0, sub = 0;
  friend auto operator<=>(const Code&, const Code&) = default;
};

// One page per account from `from` to `to` (second-key order) with an opening balance or any
// period total, written through `write`.  The number of pages; failed when a read of the master
// failed before the last account (the pages written so far are not the whole list).
files::Got<int> print_list(files::KeyedFile& km, const DJM::Rec& jm, Code from, Code to, std::int64_t today,
               const std::function<void(const HRB100A::Rec&)>& write);

}  // namespace hrb::hrb100
