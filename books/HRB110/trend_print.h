// The monthly trend's print: the trend table listed twice on A4 pages, part 1 with the monthly
// averages and periods 1-6, part 2 with the totals and periods 7-12 (13 and 14 added into 12),
// in thousand yen on form HRB110A or in yen on HRB110B.  It reads the table as the screen built
// it and computes nothing but that last column's sum.
#pragma once

#include <functional>
#include <string_view>

#include "books/common/trend.h"
#include "common/records/djm.h"
#include "common/records/layout_support.h"
#include "runtime/platform/clock.h"

namespace hrb::hrb110 {

// A page of the thousand-yen form: 58 lines of 98 bytes (a name of 18, eight columns of 10).
struct HRB110A : files::Layout<HRB110A, 5774> {
  static constexpr std::string_view kId = "HRB110A";
  static constexpr int kLines = 58, kLine = 98, kColumn = 10;
  static constexpr files::X LINE{"明細行", 0, kLine, kLines, kLine};
  static constexpr files::X TITLE{"表題", 5684, 18};
  static constexpr files::Zoned COMPANY{"事業所コード", 5702, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 5708, 40};
  static constexpr files::Zoned FROM{"開始日", 5748, 8};
  static constexpr files::Zoned TO{"終了日", 5756, 8};
  static constexpr files::Zoned PRINT_DATE{"作成日", 5764, 6};
  static constexpr files::Zoned PRINT_TIME{"作成時刻", 5770, 4};
  static constexpr files::FieldInfo kFields[] = {LINE, TITLE, COMPANY, COMPANY_NAME, FROM, TO, PRINT_DATE, PRINT_TIME};
};
static_assert(records::fits<HRB110A>());

// A page of the yen form: 37 lines of 130 bytes (a name of 18, eight columns of 14).
struct HRB110B : files::Layout<HRB110B, 4900> {
  static constexpr std::string_view kId = "HRB110B";
  static constexpr int kLines = 37, kLine = 130, kColumn = 14;
  static constexpr files::X LINE{"明細行", 0, kLine, kLines, kLine};
  static constexpr files::X TITLE{"表題", 4810, 18};
  static constexpr files::Zoned COMPANY{"事業所コード", 4828, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 4834, 40};
  static constexpr files::Zoned FROM{"開始日", 4874, 8};
  static constexpr files::Zoned TO{"終了日", 4882, 8};
  static constexpr files::Zoned PRINT_DATE{"作成日", 4890, 6};
  static constexpr files::Zoned PRINT_TIME{"作成時刻", 4896, 4};
  static constexpr files::FieldInfo kFields[] = {LINE, TITLE, COMPANY, COMPANY_NAME, FROM, TO, PRINT_DATE, PRINT_TIME};
};
static_assert(records::fits<HRB110B>());

// Writes every page through `write` (form name, record); the number of pages.
int print_trend(const books::TrendTable& table, const DJM::Rec& jm, bool thousands, const platform::DateTime& now,
                const std::function<void(std::string_view form, std::string_view record)>& write);

}  // namespace hrb::hrb110
