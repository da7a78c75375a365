// The trial balance in statement layout: the balance sheet (rows 1-119) and the profit and loss
// with the manufacturing-cost report (rows 120-229) of one range of periods, in one table of 229
// rows built from the account master's main-account records.
//
//   books::statement::Table t = books::statement::build(Edition::NetAssets, 1, 14, read_main);
//   t.row(90).balance;                      // 繰越利益剰余金, the balancing line
//   t.overflow;                             // rows with an amount past 11 digits (for a notice)
//
// Two editions share every step but the capital section of the balance sheet: NetAssets carries
// the period's profit into 繰越利益剰余金 (row 90), Capital shows it on （内当期損益） (row 98) and
// carries it into 当期未処分損益, 余剰金合計 and 資本合計.  The layout lists, the summing blocks and
// the profit stages are data per edition; the steps below are written once.
//
// The build reads nothing but what `read` returns and never looks at a screen: the caller checks
// the range first (books::check_period_range) and keeps the range it built with.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"

namespace hrb::books::statement {

// HRB095 新試算表, HRB090 旧試算表; Report: the financial statements report's table of 256 lines
// (the special profits and losses one account a line, the cost report on 220-256, account 999
// read apart as the suspense line).
// OlderReport: the older edition of the report, 238 lines, the capital section with its profit on
// （内当期損益） and 当期未処分損益, the cost report on 203-238.
enum class Edition { NetAssets, Capital, Report, OlderReport };

constexpr int kRows = 229;      // the trial balance's rows
constexpr int kMaxRows = 256;   // the longest edition's
// The rows of an edition's table.
int rows(Edition ed);
constexpr int kBsLast = 119, kPlFirst = 120;
constexpr std::int64_t kAmountLimit = 99'999'999'999;   // 11 digits

// One line.  kind: 0 not shown, 1 account line, 2 inner subtotal, 3 subtotal, 4 total.
// Balances are positive on the line's own side; debit and credit are plain sums.
struct Row {
  int kind = 0;
  int code = 0;       // the layout's account code; 0 on subtotal, total and profit lines
  int ext = 0;        // the account's external code (KM-GBCD)
  std::int64_t forward = 0, dr = 0, cr = 0, balance = 0;
  // Composition ratio in tenths of a percent, whole: one past ±999.9 % shows and prints the
  // overflow mark, never its low digits.
  std::int64_t ratio = 0;
  std::string name;   // 20 bytes, CP932, padded with spaces
  int side = 0;       // the account's side digit; 9 on formed lines
};

struct Table {
  Edition edition = Edition::NetAssets;
  int s = 1, e = 14;                       // the range the table was built with
  int size = kRows;                        // rows 1..size are the edition's
  std::int64_t profit = 0;                 // what the balance sheet's sides leave: the profit carried in
  std::array<Row, kMaxRows + 1> rows{};    // rows[0] unused
  std::vector<int> overflow;               // rows with an amount that needs more than 11 digits
  const Row& row(int r) const { return rows.at(static_cast<std::size_t>(r)); }
};

// The main-account record of a 3-digit account code: true and `out` filled, false when the
// account is not in the master.
using ReadMain = std::function<bool(int code, DKM::Rec& out)>;
// The reader of main accounts from the account master `km` (open for input): an account not there
// is none; a read that failed is kept in `failure` (the first of them, for the screen to tell) and
// the account taken for none; each read counted in `reads`.
ReadMain master_reader(files::KeyedFile& km, files::FileStatus& failure, std::int64_t& reads);

// The layout code of each row 1..rows(ed) (index 0 unused; rows past the edition's are 0): 0 for a
// formed or spare row.
std::span<const int, kMaxRows + 1> layout(Edition ed);

// Builds the edition's rows for periods s to e (1-20, s <= e; std::invalid_argument otherwise).
Table build(Edition ed, int s, int e, const ReadMain& read);

// The accounts whose amounts no line of the edition takes: main accounts with a balance brought
// forward or a movement in s..e whose code has no row (nor the trial balance's special lines'
// 882-886, 892-896; nor, in the report, 999 and 413, which the suspense line and the equity
// statement take).
struct Unplaced { int code; std::string name; };
std::vector<Unplaced> unplaced(Edition ed, std::span<const DKM::Rec> mains, int s, int e);

}  // namespace hrb::books::statement
