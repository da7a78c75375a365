// The print run of the dairy-cattle lists' print selections (HRB450H1, HRB452H1), which share
// their fields GI-SYMD, GI-NEN, GI-STBCD to GI-EDACD and PRMSG: the master positioned at the
// start birth number (0000-00 starts at 0000-01, so the basic-settings record is never read),
// the two no-data messages, the paper prompt, and the pages with the total after the last.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "assets/cattle/cattle_list.h"
#include "assets/cattle/cattle_reader.h"
#include "assets/schedule/schedule.h"
#include "common/report_print.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::assets {

struct CattlePrint {
  std::string_view form;   // the page record's form
  std::string title;       // of the paper prompt (CP932; owned: the callers pass a converted text)
  std::size_t page_size = 0;
  int lines = 0;
  std::function<void(std::string& page, int n, const DGKS::Rec& r)> line;
  std::function<void(std::string& page, int n)> total;
  std::function<void(std::string& page, int page_no)> head;  // the page fields, before the page is written
};

// An entry field's integer digits, the last ones kept (`modulo`).
std::int64_t value_of(const form::Program& p, const char* name, std::int64_t modulo);

// The range of the selection screen's fields; `wanted` the list's own rule.
CattleRange range_of(const form::Program& p, std::function<bool(const DGKS::Rec&)> wanted);

// The page head of a print form with the fields NEN, SYMD, PAGE, JCD, JNAME, KISHU and KIMATU:
// the typed year and date, the page number's last three digits, the company and the year's
// days (yymmdd) as the list left them in its area; and as the page prints them with their
// calendar (NEN_C, SYMD_C, KISHU_C, KIMATU_C): the year and the year's days in the company's,
// the processing date (western, yymmdd, of the century of `today`) in four-digit years.
template <class Form, class AreaRec>
void put_cattle_head(std::string& pg, int page_no, std::int64_t nen, std::int64_t ymd, const AreaRec& a,
                     const AreaFields& f, std::int64_t today) {
  put_number(pg, Form::NEN, 0, nen);
  put_number(pg, Form::SYMD, 0, ymd);
  put_number(pg, Form::PAGE, 0, page_no % 1000);
  put_number(pg, Form::JCD, 0, a.get_int(f.jcd));
  put_text(pg, Form::JNAME, 0, a.get(f.jname));
  put_number(pg, Form::KISHU, 0, a.get_int(f.kishubi) % 1000000);
  put_number(pg, Form::KIMATU, 0, a.get_int(f.kimatubi) % 1000000);
  const YearDates year = year_dates(a.get_int(f.kishubi_w), a.get_int(f.kishubi), a.get_int(f.kimatubi));
  const bool western = year.letter == common::kWesternLetter;
  const std::int64_t year_of_nen = western ? year.first / 1000000 * 100 + nen : nen;
  put_text(pg, Form::NEN_C, 0, common::calendar_year_text(static_cast<int>(year_of_nen), year.letter));
  put_text(pg, Form::SYMD_C, 0, calendar_slash_date(today / 1000000 * 1000000 + ymd, common::kWesternLetter));
  put_text(pg, Form::KISHU_C, 0, calendar_slash_date(year.first, year.letter));
  put_text(pg, Form::KIMATU_C, 0, calendar_slash_date(year.last, year.letter));
}

// Prints; true when the screen is to close (printed, or the paper prompt declined), false when
// nothing qualified (said, the focus on the start field).
bool run_cattle_print(form::Program& p, files::KeyedFile& gks, CattleRange range, const CattlePrint& how);

}  // namespace hrb::assets
