// The printed depreciation schedules: the records of the forms HRB430A (A4 portrait, 19 lines a
// page), HRB430B (A4 landscape, 12 lines) and HRB460A (the dairy cattle, 18 rows), one "ALLF"
// record a page, and what fills their lines.  After the page head each record carries the dates
// as the page prints them, each with its calendar (an era year with the era's name, a western
// year in four digits): the year and month of acquisition of each line; on HRB460A also the
// remark (a sale's date, or the carry-over's caption), the year, the processing date and the
// year's first and last days.
//
//   LineReader r(wk, accept);                    // the lines of the range, in key order
//   if (!r.start(from)) ...                      // nothing at or after the start (or r.failed())
//   Print430 p(landscape, fy, rates, names, head);
//   const std::string unread = print_pages(job, p, first, r);   // "" printed, else told, nothing printed
//
// Amounts are signed zoned numbers of the field's width; an amount wider than its field prints
// as asterisks.  Rates are printed with their decimals (9V999, 9V99999).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/engine/depreciation.h"
#include "assets/engine/rate_tables.h"
#include "assets/schedule/schedule.h"
#include "common/records/layout_support.h"
#include "common/report_print.h"

namespace hrb::assets {

struct HRB430A : files::Layout<HRB430A, 3662> {
  static constexpr std::string_view kId = "HRB430A";
  static constexpr int kLines = 19;
  static constexpr int kLine = 177;
  static constexpr files::X YY{"取得年", 0, 4, kLines, kLine};
  static constexpr files::X MM{"取得月", 4, 4, kLines, kLine};
  static constexpr files::Zoned RATE{"償却率", 8, 4, 3, false, kLines, kLine};
  static constexpr files::Zoned CODE{"資産コード", 12, 3, 0, false, kLines, kLine};
  static constexpr files::X DASH{"区切り", 15, 1, kLines, kLine};
  static constexpr files::Zoned CODENO{"連番", 16, 4, 0, false, kLines, kLine};
  static constexpr files::X SAIMOKU{"細目", 20, 18, kLines, kLine};
  static constexpr files::Zoned SYUTOKU{"取得価額", 38, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned FUTUU{"普通償却額", 48, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned TKEIHI{"経費算入額", 57, 9, 0, true, kLines, kLine};
  static constexpr files::X BIKO{"備考", 66, 12, kLines, kLine};
  static constexpr files::Zoned WARI{"事業割合", 78, 3, 0, false, kLines, kLine};
  static constexpr files::X METHOD{"償却方法", 81, 4, kLines, kLine};
  static constexpr files::X LIFE{"耐用年数", 85, 5, kLines, kLine};
  static constexpr files::Zoned KAITEI{"改定償却率", 90, 4, 3, false, kLines, kLine};
  static constexpr files::X PERCENT{"百分率", 94, 3, kLines, kLine};
  static constexpr files::X NAME{"名称", 97, 30, kLines, kLine};
  static constexpr files::Zoned ZTYOBO{"期首帳簿価額", 127, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned TOUKI{"当期償却額", 137, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned TTYOBO{"期末帳簿価額", 146, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned BIKOGK{"備考金額", 156, 9, 0, true, kLines, kLine};
  static constexpr files::X KIKAN{"償却期間", 165, 6, kLines, kLine};
  static constexpr files::Zoned HOSYO{"保証率", 171, 6, 0, false, kLines, kLine};  // 9V99999
  static constexpr files::Zoned YMD{"処理日付", 3363, 8};
  static constexpr files::Zoned MJCD{"事業所コード", 3371, 6};
  static constexpr files::X MJNAM{"事業所名", 3377, 38};
  static constexpr files::Zoned PAGE{"頁", 3415, 3};
  static constexpr files::Zoned KISHU{"期首日", 3418, 8};
  static constexpr files::Zoned KIMATU{"期末日", 3426, 8};
  static constexpr files::X YM_C{"取得年月（暦）", 3434, 12, kLines, 12};
  static constexpr files::FieldInfo kFields[] = {YY,     MM,     RATE,  CODE,   DASH,    CODENO, SAIMOKU, SYUTOKU,
                                                 FUTUU,  TKEIHI, BIKO,  WARI,   METHOD,  LIFE,   KAITEI,  PERCENT,
                                                 NAME,   ZTYOBO, TOUKI, TTYOBO, BIKOGK,  KIKAN,  HOSYO,   YMD,
                                                 MJCD,   MJNAM,  PAGE,  KISHU,  KIMATU, YM_C};
};
static_assert(records::fits<HRB430A>());

struct HRB430B : files::Layout<HRB430B, 3061> {
  static constexpr std::string_view kId = "HRB430B";
  static constexpr int kLines = 12;
  static constexpr int kLine = 237;
  static constexpr files::Zoned SYUTOKU{"取得価額", 0, 11, 0, true, kLines, kLine};
  static constexpr files::X YY{"取得年", 11, 4, kLines, kLine};
  static constexpr files::X MM{"取得月", 15, 4, kLines, kLine};
  static constexpr files::Zoned RATE{"償却率", 19, 4, 3, false, kLines, kLine};
  static constexpr files::Zoned FUTUU{"普通償却額", 23, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned CODE{"資産コード", 32, 3, 0, false, kLines, kLine};
  static constexpr files::X DASH{"区切り", 35, 2, kLines, kLine};
  static constexpr files::Zoned CODENO{"連番", 37, 4, 0, false, kLines, kLine};
  static constexpr files::X SAIMOKU{"細目", 41, 18, kLines, kLine};
  static constexpr files::Zoned TOKUBE{"特別償却額", 59, 9, 0, true, kLines, kLine};
  static constexpr files::X TOKUBE_REF{"特別償却条項", 68, 5, kLines, kLine};
  static constexpr files::Zoned WARI{"事業割合", 73, 3, 0, false, kLines, kLine};
  static constexpr files::Zoned TOUKI{"当期償却額", 76, 9, 0, true, kLines, kLine};
  static constexpr files::X BIKO{"備考", 85, 12, kLines, kLine};
  static constexpr files::Zoned ZTYOBO{"期首帳簿価額", 97, 11, 0, true, kLines, kLine};
  static constexpr files::X METHOD{"償却方法", 108, 4, kLines, kLine};
  static constexpr files::X LIFE{"耐用年数", 112, 5, kLines, kLine};
  static constexpr files::Zoned KAITEI{"改定償却率", 117, 4, 3, false, kLines, kLine};
  static constexpr files::Zoned HOSYOGK{"償却保証額", 121, 9, 0, true, kLines, kLine};
  static constexpr files::X NAME{"名称", 130, 30, kLines, kLine};
  static constexpr files::Zoned WARIMA{"割増償却額", 160, 9, 0, true, kLines, kLine};
  static constexpr files::X WARIMA_REF{"割増償却条項", 169, 5, kLines, kLine};
  static constexpr files::X PERCENT{"百分率", 174, 2, kLines, kLine};
  static constexpr files::Zoned TKEIHI{"経費算入額", 176, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned TTYOBO{"期末帳簿価額", 185, 11, 0, true, kLines, kLine};
  static constexpr files::Zoned BIKOGK{"備考金額", 196, 11, 0, true, kLines, kLine};
  static constexpr files::Zoned KURIKOSI{"前期繰越額", 207, 9, 0, true, kLines, kLine};
  static constexpr files::X KIKAN{"償却期間", 216, 6, kLines, kLine};
  static constexpr files::Zoned HOSYO{"保証率", 222, 6, 0, false, kLines, kLine};  // 9V99999
  static constexpr files::Zoned KAITEIGK{"改定取得価額", 228, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned YMD{"処理日付", 2844, 8};
  static constexpr files::Zoned MJCD{"事業所コード", 2852, 6};
  static constexpr files::X MJNAM{"事業所名", 2858, 40};
  static constexpr files::Zoned PAGE{"頁", 2898, 3};
  static constexpr files::Zoned KISHU{"期首日", 2901, 8};
  static constexpr files::Zoned KIMATU{"期末日", 2909, 8};
  static constexpr files::X YM_C{"取得年月（暦）", 2917, 12, kLines, 12};
  static constexpr files::FieldInfo kFields[] = {
      SYUTOKU, YY,   MM,   RATE,   FUTUU,   CODE,   DASH,    CODENO,     SAIMOKU, TOKUBE, TOKUBE_REF, WARI,
      TOUKI,   BIKO, ZTYOBO, METHOD, LIFE,  KAITEI, HOSYOGK, NAME,       WARIMA,  WARIMA_REF, PERCENT, TKEIHI,
      TTYOBO,  BIKOGK, KURIKOSI, KIKAN, HOSYO, KAITEIGK, YMD, MJCD,      MJNAM,   PAGE,   KISHU,      KIMATU,
      YM_C};
};
static_assert(records::fits<HRB430B>());

struct HRB460A : files::Layout<HRB460A, 4339> {
  static constexpr std::string_view kId = "HRB460A";
  static constexpr int kLines = 18;
  static constexpr int kLine = 209;
  static constexpr files::Zoned CODE{"資産コード", 0, 3, 0, false, kLines, kLine};
  static constexpr files::X DASH{"区切り", 3, 2, kLines, kLine};
  static constexpr files::Zoned CODENO{"連番", 5, 4, 0, false, kLines, kLine};
  static constexpr files::X SAIMOKU{"細目", 9, 18, kLines, kLine};
  static constexpr files::Zoned SYUTOKU{"取得価格", 27, 11, 0, true, kLines, kLine};
  static constexpr files::X YM{"取得年月", 38, 8, kLines, kLine};
  static constexpr files::X KIKAN{"償却期間", 46, 6, kLines, kLine};
  static constexpr files::Zoned KURIKOSI{"前期繰越額", 52, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned TOKUBE{"特別償却額", 61, 9, 0, true, kLines, kLine};
  static constexpr files::X TOKUBE_REF{"特別償却条項", 70, 5, kLines, kLine};
  static constexpr files::Zoned WARI{"事業割合", 75, 3, 0, false, kLines, kLine};
  static constexpr files::Zoned TOUKI{"当期償却額", 78, 9, 0, true, kLines, kLine};
  static constexpr files::X BIKO{"備考", 87, 12, kLines, kLine};
  static constexpr files::X NAME{"名称", 99, 30, kLines, kLine};
  static constexpr files::Zoned ZTYOBO{"期首帳簿価格", 129, 11, 0, true, kLines, kLine};
  static constexpr files::X METHOD{"償却方法", 140, 4, kLines, kLine};
  static constexpr files::X LIFE{"耐用年数", 144, 5, kLines, kLine};
  static constexpr files::Zoned RATE{"償却率", 149, 4, 3, false, kLines, kLine};
  static constexpr files::Zoned FUTUU{"普通償却額", 153, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned WARIMA{"割増償却額", 162, 9, 0, true, kLines, kLine};
  static constexpr files::X WARIMA_REF{"割増償却条項", 171, 5, kLines, kLine};
  static constexpr files::X PERCENT{"百分率", 176, 2, kLines, kLine};
  static constexpr files::Zoned TKEIHI{"経費算入額", 178, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned TTYOBO{"期末帳簿価格", 187, 11, 0, true, kLines, kLine};
  static constexpr files::Zoned BAIKYAKU{"売却価格", 198, 11, 0, true, kLines, kLine};
  static constexpr files::Zoned NENDO{"年度", 3762, 2};
  static constexpr files::Zoned YMD{"処理日付", 3764, 6};
  static constexpr files::Zoned PAGE{"頁", 3770, 3};
  static constexpr files::Zoned MJCD{"事業所コード", 3773, 6};
  static constexpr files::X MJNAM{"事業所名", 3779, 40};
  static constexpr files::Zoned KISHU{"期首日", 3819, 6};
  static constexpr files::Zoned KIMATU{"期末日", 3825, 6};
  static constexpr int kDates = 26;  // the dates of a row with their calendar
  static constexpr files::X YM_C{"取得年月（暦）", 3831, 12, kLines, kDates};
  static constexpr files::X BIKO_C{"備考（暦）", 3843, 14, kLines, kDates};  // a sale's date with its calendar, or 備考
  static constexpr files::X NENDO_C{"年度（暦）", 4299, 6};
  static constexpr files::X YMD_C{"処理日付（暦）", 4305, 10};
  static constexpr files::X KISHU_C{"期首日（暦）", 4315, 12};
  static constexpr files::X KIMATU_C{"期末日（暦）", 4327, 12};
  static constexpr files::FieldInfo kFields[] = {
      CODE,  DASH,  CODENO, SAIMOKU, SYUTOKU, YM,     KIKAN,      KURIKOSI, TOKUBE, TOKUBE_REF, WARI,
      TOUKI, BIKO,  NAME,   ZTYOBO,  METHOD,  LIFE,   RATE,       FUTUU,    WARIMA, WARIMA_REF, PERCENT,
      TKEIHI, TTYOBO, BAIKYAKU, NENDO, YMD,   PAGE,   MJCD,       MJNAM,    KISHU,  KIMATU, YM_C, BIKO_C,
      NENDO_C, YMD_C, KISHU_C, KIMATU_C};
};
static_assert(records::fits<HRB460A>());

// The lines of a print run in key order from a start key, as `accept` takes them: 1 print the
// line, 0 pass over it, -1 the end of the range.  A read of the work file that fails ends the
// lines too, and failed() says so: the run then prints nothing (print_pages) and tells it.
class LineReader {
 public:
  using Accept = std::function<int(const WorkLine&)>;
  LineReader(files::KeyedFile& wk, Accept accept) : wk_(wk), accept_(std::move(accept)) {}
  // False when no line lies at or after the key, or when the start failed (failed()).
  bool start(const std::string& key);
  // The next line of the range; nullptr at its end, or at a read that failed (failed()).
  const WorkLine* next();
  bool failed() const { return failed_.has_value(); }
  // The failure as the screen tells it, "ワークファイル読込エラー。 ｺｰﾄﾞ=NN" (CP932); "" when none.
  std::string failure_text() const;

 private:
  files::KeyedFile& wk_;
  Accept accept_;
  WorkLine line_;
  bool ended_ = false;
  std::optional<files::FileStatus> failed_;
};

struct PageHead {
  std::int64_t ymd = 0;             // processing date, western YYYYMMDD (HRB460 prints YYMMDD of it too)
  std::int64_t company = 0;
  std::string company_name;         // CP932, 40 bytes
  std::int64_t first_day = 0, last_day = 0;   // HRB430 western; HRB460 as the company master keeps them
  std::int64_t year = 0;            // HRB460: the year printed on every page (two digits typed)
  char calendar = '@';              // HRB460: the company's calendar, an era letter or '@' western
};

// The general schedule on HRB430A (portrait) or HRB430B (landscape).  The name of a subtotal's
// account (`account_name`, kind_name of the fixed-asset table) and the rates of a line are read
// as the lines are filled: the first read that fails is kept as its text (unread()), and the
// run prints nothing of it (print_pages).
class Print430 {
 public:
  Print430(bool landscape, const FiscalYear& fy, const RateTables& rates,
           std::function<files::Got<std::string>(int)> account_name, PageHead head)
      : landscape_(landscape), fy_(fy), rates_(rates), name_(std::move(account_name)), head_(std::move(head)) {}
  int lines() const { return landscape_ ? HRB430B::kLines : HRB430A::kLines; }
  std::size_t size() const { return landscape_ ? HRB430B::kSize : HRB430A::kSize; }
  std::string_view form() const { return landscape_ ? HRB430B::kId : HRB430A::kId; }
  void line(std::string& page, int n, const WorkLine& l);
  void total(std::string& page, int n) const;
  void head(std::string& page, int page_no) const;
  // The first read of the lines filled that failed, as the screen tells it (CP932); "" when none.
  const std::string& unread() const { return unread_; }

 private:
  bool landscape_;
  FiscalYear fy_;
  const RateTables& rates_;
  std::function<files::Got<std::string>(int)> name_;
  PageHead head_;
  Sums sums_;
  std::string unread_;
};

// The dairy-cattle schedule on HRB460A.
class Print460 {
 public:
  Print460(const FiscalYear& fy, PageHead head) : fy_(fy), head_(std::move(head)) {}
  int lines() const { return HRB460A::kLines; }
  std::size_t size() const { return HRB460A::kSize; }
  std::string_view form() const { return HRB460A::kId; }
  void line(std::string& page, int n, const WorkLine& l);
  void total(std::string& page, int n) const;
  void head(std::string& page, int page_no) const;

 private:
  FiscalYear fy_;
  PageHead head_;
  Sums sums_;
};

// Prints the lines of `lines`, the first of them already read, on the pages of `p` (Print430,
// Print460), one "ALLF" record a page.  The pages are made whole first and written only when
// every read they needed succeeded: "" then; else the text of the read that failed (CP932), for
// the screen to tell, and nothing written, so that no schedule is printed with a line missing,
// its totals short or a name left blank.
template <class Printer>
std::string print_pages(common::ReportJob& job, Printer& p, const WorkLine* first, LineReader& lines) {
  std::string page(p.size(), ' ');
  std::vector<std::string> pages;
  bool taken = false;
  fill_pages(
      page, p.lines(), [&]() -> const WorkLine* { return std::exchange(taken, true) ? lines.next() : first; },
      [&](std::string& pg, int n, const WorkLine& l) { p.line(pg, n, l); },
      [&](std::string& pg, int n) { p.total(pg, n); },
      [&](std::string& pg, int no) {
        p.head(pg, no);
        pages.push_back(pg);
      });
  if (lines.failed()) return lines.failure_text();
  if constexpr (requires { p.unread(); })   // a printer whose lines read more than the work file
    if (!p.unread().empty()) return p.unread();
  for (const std::string& pg : pages) job.write(p.form(), "ALLF", pg);
  return {};
}

}  // namespace hrb::assets
