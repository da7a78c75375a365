// The departmental profit and loss: the profit-and-loss accounts of the whole company or of one
// department over a range of periods (brought forward, debits, credits, closing balance and the
// share of a base), with the statement's subtotal and profit lines where the account codes cross
// a section boundary.  The table is kept with the request it was built from, so that the grid
// and the print show the same computation.
//
//   books::DeptTable t = books::build_departmental(km, jm, {.start = 4, .end = 6, .department = 2});
//   if (!t.any) ... nothing in the scope ...
//   for (const books::DeptRow* r : t.shown()) ... r->name, r->zan, r->ratio ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::books {

enum class DeptView { All, Statement, Expenses };   // 損益経費一覧, 損益計算書, 経費一覧表

struct DeptRequest {
  int start = 1, end = 14;          // periods 1-20, start <= end (the caller checks)
  DeptView view = DeptView::All;
  int department = 0;               // 0 the company total, else the position 1-9 in the company master
  std::int64_t first_day = 0, last_day = 0;   // the range's dates, YYYYMMDD, as the screen took them
};

// Line kinds: 0 an account line; 1 純売上高, 2 売上原価, 3 売上総利益, 4 人件費計, 5 販売管理費計,
// 6 営業損益, 7 営業外収入, 8 営業外費用, 9 経常損益, 10 特別利益, 11 特別損失, 12 当期損益,
// 13 材料費, 14 労務費, 15 経費, 16 製造原価 (the manufacturing-cost line inside the cost of sales
// and the manufacturing statement's total).
struct DeptRow {
  std::int64_t zen = 0, kar = 0, kas = 0, zan = 0;   // yen
  std::int64_t ratio = 0;           // share of the base in tenths of a percent
  int kbn = 0;
  int kmsy = 0;                     // the main code; 777 製造原価 in the cost of sales, 888 a subtotal,
                                    // 999 the statement's last line; 0 on 純売上高
  std::string name;                 // 20 bytes
};

struct DeptTable {
  DeptRequest request;
  std::vector<DeptRow> rows;
  bool any = false;                 // some account came into the scope
  bool manufacturing = false;       // the scope has manufacturing-cost amounts in the range
  std::int64_t base = 0;
  bool department_scope() const { return request.department != 0; }
  // The rows the screen shows: the statement view without the expense accounts 700-799, a
  // department without the extraordinary items and 当期損益; up to the first line with 999.
  std::vector<const DeptRow*> shown() const;
};

// Failed when the account master could not be read whole: no table is built from part of it.
files::Got<DeptTable> build_departmental(files::KeyedFile& km, const DJM::Rec& jm, const DeptRequest& req);

}  // namespace hrb::books
