// The opening of the dairy-cattle lists (HRB450, HRB452): the two masters opened, the company
// read into the list's shared area (company, name, the year's first day with a western year and
// both days as stored), the work file of this process built from the dairy-cattle master and
// opened for the paging, the company and the year shown (GMJCD, GMJNAM, GKISHUBI, GKIMATUBI; the
// year's days in the company's calendar, named).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "assets/cattle/cattle_reader.h"
#include "assets/common/masters.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/screen_fit.h"
#include "runtime/files/got.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::assets {

// The fields of a list's shared area.
struct AreaFields {
  files::Zoned jcd;
  files::X jname;
  files::Zoned kishubi_w, kishubi, kimatubi;
};

// What a list's shared area holds: the company, its name (CP932), the year's first day with a
// western year, and its first and last day as stored.
struct ListArea {
  std::int64_t jcd = 0;
  std::string jname;
  std::int64_t kishubi_w = 0, kishubi = 0, kimatubi = 0;
};
template <class AreaRec>
ListArea list_area(const AreaRec& a, const AreaFields& f) {
  return {a.get_int(f.jcd), std::string(a.get(f.jname)), a.get_int(f.kishubi_w), a.get_int(f.kishubi),
          a.get_int(f.kimatubi)};
}

// False when the list cannot open: its message shown and the screen closed.  `build` writes the
// work file (open for output) from the master from the cut-off day: "00" built, "23" or "10"
// when the master holds nothing to list at all, else the master's read that failed (told by the
// file and its code, never as nothing to list).
template <class AreaRec>
bool open_cattle_list(form::Program& p, common::FileIds& ids, files::KeyedFile& jm_f, files::KeyedFile& gks,
                      files::KeyedFile& wk, std::string_view work_name, AreaRec& a, const AreaFields& f,
                      const std::function<files::FileStatus(std::int64_t cut_off)>& build) {
  const auto refuse = [&p](const char* text) {
    p.message_box(sj(text));
    p.close_myself();
    return false;
  };
  common::change_reso(p);
  // The cattle master first: without it nothing has been set up, whatever the company.
  bool no_cattle = false;
  if (!open_inputs(p, ids, {{gks, "DGKS", &no_cattle}})) {
    p.close_myself();
    return false;
  }
  if (no_cattle) return refuse("基本設定がされていません");
  DJM::Rec jm;
  switch (common::open_company_master(p, jm_f, ids, files::OpenMode::Input, jm)) {
    case common::MasterOpening::Read: break;
    case common::MasterOpening::NoCompany: return refuse("事業所が選択されていません！");
    case common::MasterOpening::Failed: p.close_myself(); return false;
  }
  a.set(f.jcd, jm.get_int(DJM::JM_JCOD));
  a.set(f.jname, jm.get(DJM::JM_NAME));
  a.set(f.kishubi, jm.get_int(DJM::JM_KYMD));
  a.set(f.kimatubi, jm.get_int(DJM::JM_SYMD.at(12)));
  a.set(f.kishubi_w, cut_off_day(jm));
  const std::filesystem::path path = work_path(work_name);
  files::ignore(wk.open(files::HostPath{path}, files::OpenMode::Output), "a failed open fails the writes");
  if (const files::Outcome built(build(a.get_int(f.kishubi_w))); !built) {
    if (!built.failed()) return refuse("データが１件も有りません");
    p.message_box(read_failure_text("DGKS", built.status()));
    p.close_myself();
    return false;
  }
  files::ignore(wk.close(), "reopened at once");
  files::ignore(wk.open(files::HostPath{path}, files::OpenMode::Input), "an unreadable file shows nothing");
  p.field("GMJCD").set_value(jm.get(DJM::JM_JCOD));
  p.label("GMJNAM").set_caption(jm.get(DJM::JM_NAME));
  const YearDates year = year_dates(a.get_int(f.kishubi_w), a.get_int(f.kishubi), a.get_int(f.kimatubi));
  p.label("GKISHUBI").set_caption(common::calendar_date_text(year.first, year.letter));
  p.label("GKIMATUBI").set_caption(common::calendar_date_text(year.last, year.letter));
  return true;
}

}  // namespace hrb::assets
