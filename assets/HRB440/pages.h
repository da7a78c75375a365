// What the pages of the dairy-cattle hub share: the company head from HRB440-COMMON-AREA, the
// era names a page offers beside its dates, the date check and the fiscal year of the transfers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "assets/engine/depreciation.h"
#include "common/era.h"
#include "common/records/dgks.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::assets::cattle {

// A page's form: its own rows (the screen first), then the head (company code GJCD, name GJNM,
// 会計期間 and the period GSYMD ～ GEYMD along the top) and the twelve function keys along the
// foot, 50 wide from `left`, F11's named `pf11`; a key whose caption begins with "PF" is disabled.
form::FormDef page_form(std::span<const form::Row> rows, std::span<const std::string_view, 12> keys, int left = 15,
                        std::string_view pf11 = "PF27");

// The dairy-cattle master cannot be opened: told, and the screen closes at TIMER1's first tick
// (its OPENED returns first).  `bind_timer_close` binds that tick in the constructor.
void refuse_without_master(form::Program& p);
void bind_timer_close(form::Program& p);

// A page's files opened in their order as every screen opens its files (common::open_in_order,
// the page's boxes): one that does not open is told by its name and kind, every file is closed
// again by `close_all` and the page closes (false).
bool open_page_files(form::Program& p, std::span<const common::NamedOpen> files, const std::function<void()>& close_all);
// The file of id `fid` opened for input, one that is not there left unopened without a word (the
// page tells what it misses in its own words).
common::NamedOpen input_or_missing(files::KeyedFile& f, common::FileIds& ids, const char* fid);

// The dairy-cattle master opened for update as a page opens: true when open.  Not there (the
// settings page makes it) is said as refuse_without_master says it; any other failure is told by
// its name and kind (open_in_order) and the page closes.
bool open_cattle_master(form::Program& p, files::KeyedFile& gks, common::FileIds& ids);

// The head every page shows: GJCD, GJNM (a label), GSYMD and GEYMD from the hub's shared record.
void show_head(form::Program& p);


// The era names offered beside a date: the filled names among the first five entries of the
// management file's era table, in table order, then "西暦" (4 bytes CP932 each).
std::vector<std::string> offered_eras(const common::EraTable& t);
// Whether `name` (the field's text, CP932) is one of `offered`, trailing blanks ignored.
bool is_offered(const std::vector<std::string>& offered, std::string_view name);

// A stored date whose year counts in the era of `letter` (western years for any other letter): a
// day of the calendar as every date field takes one (days::names_a_day: 29 February in leap years
// of the western year, an era year from 1, no western date before the first era).
bool valid_date(std::int64_t date8, char letter);

// The era name the hub's company shows beside an empty date: "西暦" unless the company keeps the
// era calendar under one of the five era names; empty when it keeps another name.
std::string default_era_name();

// The fiscal year of the current company in western dates, from its master opened as every
// screen opens it (common::open_company_master): `fy` empty when no company is there (a page
// then refuses what needs the year).  False when the control file or the master could not be
// opened or read: told by its file and kind, and the page closes.
bool company_year(form::Program& p, common::FileIds& ids, std::optional<FiscalYear>& fy);

// The era names offered beside the page's dates, from the management file's record 1 (`cms`, open
// for input): none when the record could not be read, told ("管理ファイル（ＣＭＳ）読込エラー！",
// with the code and kind of a read that failed), and the page closes.
std::optional<std::vector<std::string>> offered_eras_at_opening(form::Program& p, files::KeyedFile& cms);

// The animal after (`next`) or before the animal of `key` in the dairy-cattle master `gks`, the
// settings record never one: none at either end ("最後のデータです！" / "最初のデータです！" told)
// and none when a read failed (told by its file and code, never as the end).
std::optional<DGKS::Rec> stepped_animal(form::Program& p, files::KeyedFile& gks, common::FileIds& ids, const DGKS::Rec& key,
                                        bool next);

// A read of the file of id `fid` that failed (neither read nor none), told as every failed read
// is (assets::read_failure_text), naming the file by its label and its name (`ids` gives its
// path): true then, and the caller goes no further with it.
bool told_failed(form::Program& p, const files::Outcome& read, const char* fid, common::FileIds& ids);

// Last n digits of a field's integer part, the sign dropped.
std::int64_t digits(const form::Control& c, int n);

// An era name beside a date, with the button "▽" that opens the list of the offered eras over it;
// `locked` are the controls under the open list, disabled while it is shown.
struct EraPicker {
  const char* name;
  const char* button;
  const char* list;
  const char* date;
  const char* locked[3];
};
// Fills the picker's list with the offered names.
void fill_eras(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered);
// The button: the list shown in place of the name, the controls under it disabled.
void open_eras(form::Program& p, const EraPicker& e);
// A choice in the list: the name taken when it is offered, the list hidden, focus on the date.
void take_era(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered);
// The era name is one the list offers; otherwise told, focus on it.
bool era_ok(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered);
// The letter of the era name shown ("@" for 西暦).
char letter_of(const form::Program& p, const EraPicker& e);
// A non-zero date with an offered era and a day of the calendar; otherwise told ("日付が正しく
// ありません。"), focus on the field at fault.  A zero date passes.
bool date_checked(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered);

}  // namespace hrb::assets::cattle
