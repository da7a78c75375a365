/*
 * Converts between the control file's padded location field and the location the medium screens
 * work with, and builds file paths, captions and company details for those screens.
 * stored_location gives a drive as "X:", the form at_location and location_caption expect, and
 * location_field turns an answer back into the field. The lines of MessageList live in the list
 * control itself. read_control_records opens, reads and closes its two files within one call, so
 * the caller is left with the record and no open handle.
 */
#include "common/media_location.h"

#include <cstdio>

#include "common/failure_text.h"
#include "common/records/scms.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"

namespace hrb::common {

namespace {

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A drive given alone: "A", "A:" or "A:\".
bool drive_alone(std::string_view v) {
  if (v.empty() || !letter(v[0])) return false;
  // The braces build a string from the listed characters; with parentheses, the letter's code
  // would be taken as a repeat count for ':'.
  return v.size() == 1 || v == std::string{v[0], ':'} || v == std::string{v[0], ':', '\\'};
}

}  // namespace

std::string stored_location(std::string_view field) {
  const std::string v(text::rtrim(field));
  if (v.empty()) return {};
  // "a", "A:" and "a:\" all come out as "A:", so later code meets one spelling of a drive.
  if (drive_alone(v)) return std::string{upper(v[0]), ':'};
  return v;
}

std::string location_field(std::string_view location) {
  const std::string v(text::rtrim(location));
  if (v.empty()) return {};
  if (drive_alone(v)) return text::fit(std::string(1, upper(v[0])), kLocationField);
  // A folder: a drive and a path below it, as the dialog's choice names it.
  if (v.size() < 3 || !letter(v[0]) || v[1] != ':' || v[2] != '\\' || v.size() > kLocationField) return {};
  // A longer folder was turned away above, so fit only pads here and never shortens a path into
  // another folder's name.
  return text::fit(v, kLocationField);
}

char location_drive(std::string_view location) {
  // A bare "A" gives 0, so a raw field has to pass through stored_location first.
  return location.size() >= 2 && letter(location[0]) && location[1] == ':' ? upper(location[0]) : 0;
}

std::string at_location(std::string_view location, std::string_view name) {
  std::string p(text::rtrim(location));
  // "A:" needs the backslash to become "A:\NAME"; an empty location gets none and yields the bare
  // name.
  if (!p.empty() && p.back() != '\\') p += '\\';
  return p + std::string(name);
}

std::string place_caption(std::string_view location) { return sj("場所(") + std::string(text::rtrim(location)) + ")"; }

std::string location_caption(std::string_view location) {
  const std::string v(text::rtrim(location));
  // The length test matters because location_drive also answers 'E' for "E:\SAVE", which must be
  // captioned as a folder.
  if (v.size() == 2 && location_drive(v)) return sj("ﾄﾞﾗｲﾌﾞ(") + v.substr(0, 1) + ")";
  return place_caption(v);
}

void MessageList::clear() { list_->clear_items(); }

void MessageList::add(std::string_view cp932) {
  // fit brings the line to 64 bytes and rtrim then drops the padding; beyond four lines, the
  // oldest, item 1, goes first.
  list_->add_item(text::rtrim(text::fit(cp932, 64)));
  while (list_->item_count() > 4) list_->remove_item(1);
}

std::string short_date(std::int64_t yyyymmdd) {
  char b[16];
  // 20240305 gives 2024 % 100 = 24, 202403 % 100 = 3 and 5, shown as "24/03/05".
  std::snprintf(b, sizeof b, "%02d/%02d/%02d", static_cast<int>(yyyymmdd / 10000 % 100), static_cast<int>(yyyymmdd / 100 % 100),
                static_cast<int>(yyyymmdd % 100));
  return b;
}

void show_company(form::Control& code, form::Control& name, form::Control& period, form::Control& saved, const DJM::Rec& jm) {
  const std::int64_t jcd = jm.get_int(DJM::JM_JCOD);
  char c[16];
  // The remainder keeps the code to six digits, so the text fits the buffer.
  std::snprintf(c, sizeof c, "(%06lld)", static_cast<long long>(jcd % 1000000));
  code.set_text(jcd != 0 ? std::string(c) : std::string());
  name.set_text(sj("事業所名：") + std::string(jm.get(DJM::JM_RNAM)));
  std::string p = sj("決算期間：");
  if (jcd != 0) p += short_date(jm.get_int(DJM::JM_KYMD)) + sj("～") + short_date(jm.get_int(DJM::JM_SYMD.at(13)));
  period.set_text(p);
  std::string s = sj("前回保存日：");
  // A zero date would otherwise show as "00/00/00".
  if (jm.get_int(DJM::JM_HZDT) != 0) s += short_date(jm.get_int(DJM::JM_HZDT));
  saved.set_text(s);
}

bool read_control_records(form::Program& p, FileIds& ids, CMK::Rec& cmk, files::OpenMode mode) {
  namespace st = files::status;
  // Returns false so that each failing step can tell its message and leave in one statement.
  auto refused = [&p](std::string_view fid, files::FileStatus why) {
    const std::string_view what = label_of(fid);
    p.message_box(why == st::kLocked ? in_use_retry_text(what, {}, why) : open_failure_text(what, why));
    return false;
  };
  files::RelativeFile cmk_file(CMK::kSize);
  if (const files::FileStatus o = cmk_file.open(ids.fget_prc("SCMK"), mode); !o.ok()) return refused("SCMK", o);
  files::KeyedFile cms(SCMS::decl());
  if (const files::FileStatus o = cms.open(ids.fget_prc("SCMS"), files::OpenMode::Input); !o.ok()) {
    // The control file is already open at this point and is released before the message box
    // appears.
    files::ignore(cmk_file.close(), "nothing was written");
    return refused("SCMS", o);
  }
  const files::FileStatus r1 = cmk_file.read(1, cmk.data());   // raw read: a relative file, by its record number
  SCMS::Rec key;
  key.set(SCMS::CMS_KEY, 1);
  // Both statuses are kept and judged only after both files are closed; `cmk` may therefore be
  // filled even when the result is false.
  const files::FileStatus r2 = cms.get(key).status();   // only whether the record is there
  files::ignore(cmk_file.close(), "nothing was written");
  files::ignore(cms.close(), "opened for input");
  if (r1 == st::kNotFound || r1 == st::kAtEnd) {
    p.message_box(sj("ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMK)が開けません。"));
    return false;
  }
  if (!r1.ok()) return refused("SCMK", r1);
  if (r2 == st::kNotFound) {
    p.message_box(sj("ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMS)が開けません。"));
    return false;
  }
  if (!r2.ok()) return refused("SCMS", r2);
  return true;
}

}  // namespace hrb::common
