// The monthly trend table: the profit-and-loss accounts (or the expense accounts) of the account
// master, period by period over a range of periods, with the statement's group lines in their
// places, the current and the previous year's totals and monthly averages; every figure in
// thousand yen and in yen.  The trend screen's grid and both of its prints read the rows built
// here; neither rebuilds them.
//
//   books::TrendTable t = books::build_trend(km, jm, {.start = 1, .end = 14,
//                                                     .view = books::TrendView::ProfitAndLoss});
//   for (const books::TrendRow* r : t.shown()) ... r->name, r->tuki[p-1], r->tuki_en[p-1] ...
//
// A build starts from nothing each time: no state of an earlier build (view, range) is carried.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::books {

// Which accounts a report of the account master takes: with main accounts only, sub-account
// code 000; otherwise every record but a main account that has sub-accounts (its sub-accounts
// stand in its place).
bool taken(const DKM::Rec& a, bool main_only);

enum class TrendView { ProfitAndLoss, Expenses };   // 損益推移表, 経費推移表

struct TrendRequest {
  int start = 1, end = 14;        // periods 1-14, checked by the caller (check_period_range)
  TrendView view = TrendView::ProfitAndLoss;
  bool main_only = false;         // 主科目; off: sub-accounts in place of their main account
};

// Group numbers of the statement: 1 純売上高, 2 売上原価, 3 売上総利益, 4 人件費販売管理費,
// 5 営業損益, 6 営業外収益, 7 営業外費用, 8 経常損益, 9 製造原価 (within the cost of sales),
// 10 特別利益, 11 特別損失, 12 当期損益, 13 材料費, 14 労務費, 15 経費, 16 製造原価 (the
// manufacturing-cost statement's total).
inline constexpr int kGroups = 16;
// A group line's caption, 18 bytes CP932.
const std::string& group_caption(int group);

struct TrendRow {
  int kbn = 0;                 // 0 an account row, 1-16 a group line
  int kmcd = 0;                // the main account code; 777, 888 on group lines; 999 the last line
  std::string name;            // 18 bytes CP932
  // Thousand yen, each rounded from its own yen value.
  std::int64_t t_total = 0, z_total = 0, t_avg = 0, z_avg = 0;
  std::array<std::int64_t, 14> tuki{};
  // Yen.
  std::int64_t t_total_en = 0, z_total_en = 0, t_avg_en = 0, z_avg_en = 0;
  std::array<std::int64_t, 14> tuki_en{};
};

struct TrendTable {
  TrendRequest request;
  int months = 0;              // what the averages divide by: at most 12
  bool manufacturing = false;  // the chart has manufacturing-cost accounts (900001-990999)
  std::vector<TrendRow> rows;  // in account order with the group lines, the last with code 999
  // The rows the view shows: the profit-and-loss view leaves out the account rows 701-899 (they
  // are in their group lines); both end with the first line carrying 999, the expense view
  // without that closing row.
  std::vector<const TrendRow*> shown() const;
};

// Failed when the account master could not be read whole: no table is built from part of it.
files::Got<TrendTable> build_trend(files::KeyedFile& km, const DJM::Rec& jm, const TrendRequest& req);

}  // namespace hrb::books
