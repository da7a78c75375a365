/*
 * Fills the panels of the medium screens, builds their CP932 texts and carries the save location
 * between control record 1 and the screens. saved_location reads the location out of the record,
 * location_usable and location_refusal judge one, and store_location writes it back through
 * change_control_record. The text builders turn a scan's or a check's result into words and show
 * nothing themselves; those that may find nothing to tell return an empty string. Message boxes
 * are put up here only by change_control_record and opening_master.
 */
#include "data/common/media_screen.h"

#include <algorithm>
#include <cstdio>

#include <filesystem>

#include "common/control_record.h"
#include "common/failure_text.h"
#include "common/media_location.h"
#include "common/opening.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"
#include "store/companyset/companyset.h"

namespace hrb::data {

void MediaScreen::show_current_company(const DJM::Rec& jm) {
  common::show_company(field("D-CJCD"), field("D-CJNAM"), field("D-CKIKAN"), field("D-CHOZON"), jm);
}
void MediaScreen::show_medium_company(const DJM::Rec& jm) {
  common::show_company(field("D-FJCD"), field("D-FJNAM"), field("D-FKIKAN"), field("D-FHOZON"), jm);
}

void MediaScreen::clear_mess() { common::MessageList(control("L-MESS")).clear(); }
void MediaScreen::add_mess_cp932(const std::string& line) { common::MessageList(control("L-MESS")).add(line); }
// Takes UTF-8 only: text already in CP932 goes to add_mess_cp932, or it would be converted twice.
void MediaScreen::add_mess(std::string_view utf8) { add_mess_cp932(sj(utf8)); }

void MediaScreen::keys(bool on) {
  for (const char* k : {"PF-HELP", "PF2"}) {
    control(k).set_visible(on);
    control(k).set_enabled(on);
  }
  for (const char* k : {"B-RUN", "PF-RUN", "B-STOP", "PF-STOP"}) control(k).set_enabled(on);
}

void MediaScreen::progress(bool on) {
  for (const char* k : {"D-SYORI", "D-KENSU-L", "D-KENSU"}) control(k).set_visible(on);
}

std::string grouped(std::int64_t n, std::size_t width) {
  std::string d = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < d.size(); ++i) {
    // Digits still to come decide the comma, so no leading one appears: 1234567 gets it at i=1 (6
    // left) and i=4 (3 left), giving "1,234,567".
    if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  if (out.size() < width) out.insert(0, width - out.size(), ' ');
  return out;
}

std::string zero_padded(std::int64_t n) {
  std::string d = std::to_string(n);
  if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
  return d;
}

std::string saved_location(const CMK::Rec& cmk) {
  const std::string_view dev = cmk.get(CMK::CMK_DEV);
  // A longer one (a folder the external models chose) would be read cut, a folder it does not name.
  if (!text::is_blank(dev.substr(common::kLocationWidth))) return std::string(common::kLocationWidth, ' ');
  // Keeps its trailing blanks, so the result has the fixed width of the blank one above.
  return std::string(dev.substr(0, common::kLocationWidth));
}

// The length is tested before the second character is read, so a one-character text is refused
// without indexing past its end: "E:" passes, "E" does not.
bool location_usable(std::string_view location) { return !text::is_blank(location) && location.size() > 1 && location[1] == ':'; }

bool change_control_record(form::Program& screen, common::FileIds& ids, CMK::Rec& cmk,
                           const std::function<void(CMK::Rec&)>& change, std::string_view missing) {
  const common::ControlRecordChange c = common::rewrite_control_record(ids, change);
  if (!c.status.ok()) {
    screen.message_box(common::control_record_failure_text(ids, c.status, c.step, missing));
    return false;
  }
  // The rewritten record is taken only after the status was found good; on a failure the caller's
  // copy has not been touched.
  cmk = *c.rewritten;
  return true;
}

void store_location(form::Program& screen, common::FileIds& ids, std::string_view location, CMK::Rec& cmk) {
  (void)change_control_record(screen, ids, cmk, [&](CMK::Rec& r) {
    // The blanks after the fitted location overwrite the rest of the field. Were the tail of an
    // earlier, longer folder left there, saved_location would take the new location for a longer
    // one and give blanks.
    r.set(CMK::CMK_DEV, text::fit(location, common::kLocationWidth) + std::string(common::kLocationField - common::kLocationWidth, ' '));
  });
}

std::string unsettled_text(std::string_view file, files::FileStatus status) {
  return sj("保存場所の保存データの入れ替え（前回の保存）を完了できません。") + companyset::error_file_line(file, status);
}

// The first cause that applies is told: a busy medium hides an unsettled set, which hides a bad
// file. Of bad files only the identification record and the master count here; another one, or one
// of the wrong length, gives the empty string. bad_file_text brings its own request for the right
// medium, so `again` is not added to it.
std::string medium_unavailable_text(const companyset::Medium& m) {
  const std::string again = "\r" + sj("正しい保存装置(USB)等をセットしてください。");
  if (m.busy) return sj("この保存場所は他のプログラムが使用中です。") + again;
  if (!m.unsettled.empty()) return unsettled_text(m.unsettled, m.unsettled_status) + again;
  if (bad_file_unread(m) && (m.bad_file == companyset::kFiles[companyset::kIdent].name ||
                             m.bad_file == companyset::kFiles[companyset::kMaster].name))
    return bad_file_text(m);
  return {};
}

bool bad_file_unread(const companyset::Medium& m) {
  return !m.bad_file.empty() && !m.bad_status.ok() && m.bad_status != files::status::kWrongLength;
}

std::string set_read_failure_text(std::string_view what, std::string_view file, std::string_view own, files::FileStatus st) {
  if (st.ok() || st == files::status::kWrongLength) return sj(own);
  return common::call_failure_text({.what = what, .file = file, .status = st, .step = files::FailedCall::Kind::Read, .own = own});
}

std::string set_refused_text(const companyset::ReadOutcome& o, std::string_view stopped) {
  using E = companyset::ReadError;
  // Must come first: the last arm of the choice below takes every error not named before it, so an
  // outcome that is no finding of the check would be told as an incomplete save.
  if (!companyset::refused_by_check(o)) return {};
  const char* found = o.error == E::Missing    ? "保存データに必要なファイルがありません。"
                      : o.error == E::BadSize  ? "保存データのファイルの大きさが正しくありません（途中で切れています）。"
                      : o.error == E::KeyOrder ? "保存データのファイルのキーの順序が正しくありません。"
                      : o.error == E::Checksum ? "保存データのファイルが保存した時の内容と異なります（壊れています）。"
                                               : "保存データが完全ではありません（保存が途中で終わっています）。";
  return sj(found) + sj(stopped) + "\r" + sj("ｴﾗｰﾌｧｲﾙ：") + o.file;
}

std::string bad_file_text(const companyset::Medium& m) {
  // The joined strings are temporaries passed as views; they live until the whole expression ends,
  // which covers the call.
  return set_read_failure_text("保存場所の " + m.bad_file, m.bad_file, "保存場所の " + m.bad_file + " が読めません。",
                               m.bad_status) +
         "\r" + sj("正しい保存装置(USB)等をセットしてください。");
}

std::string location_refusal(std::string_view location) {
  common::FileIds ids;
  (void)ids.path("SCMS");   // reads the path file, so that the data folder is known
  // Read only after the path call above; a blank data path falls back to "DATA" in the next line.
  const std::string data = std::string(text::rtrim(ids.datapath()));
  const files::MappedName d = files::map_name(data.empty() ? "DATA" : data);
  const std::filesystem::path program =
      files::path_map().installation().empty() ? std::filesystem::current_path() : files::path_map().installation();
  switch (companyset::check_location(location, d.path, program)) {
    case companyset::LocationFault::BlankOrComma: return sj("保存場所に空白やカンマは使えません。別の場所を指定してください。");
    case companyset::LocationFault::InsideInstallation:
      return sj("データフォルダやプログラムのフォルダには保存できません。別の場所を指定してください。");
    // Any other result, a location without fault included, is not refused here.
    default: return {};
  }
}

bool opening_master(form::Program& screen, common::FileIds& ids, DJM::Rec& jm, std::string_view stopped) {
  files::KeyedFile f(DJM::decl());
  const common::MasterOpening m = common::open_company_master(screen, f, ids, files::OpenMode::Input, jm, stopped);
  // Closed before the result is looked at, so the master is not held open while the box below
  // waits for the user.
  if (f.is_open()) files::ignore(f.close(), "opened for input");
  switch (m) {
    case common::MasterOpening::Read: return true;
    case common::MasterOpening::NoCompany:
      screen.message_box(sj("事業所が選択されていません。事業所選択を行ってください。"));
      return false;
    // No box here: open_company_master was given the screen and the closing line and has told the
    // failure itself.
    case common::MasterOpening::Failed: return false;
  }
  return false;
}

}  // namespace hrb::data
