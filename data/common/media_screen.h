// What the medium screens (the save, the registration, the branch consolidation) share beside the
// company block of common/media_location.h: their panels, the texts of their counts, the caption
// of the medium's frame, the storing of a new location in the control file, and what the save's
// and the registration's location dialog (common/location_dialog.h) says and refuses.
//
//   class HRB250 : public data::MediaScreen { ... };
//   show_current_company(jm_);
//   add_mess_cp932(sj("件数＝") + data::zero_padded(n) + ...);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "runtime/files/failed_call.h"
#include "runtime/form/program.h"
#include "store/companyset/companyset.h"
#include "store/companyset/location_texts.h"

namespace hrb::data {

// A medium screen's panels: the current company's block (D-CJCD, D-CJNAM, D-CKIKAN, D-CHOZON)
// and the medium's (D-FJCD ...), the message list L-MESS, the function keys and the progress line.
class MediaScreen : public form::Program {
 public:
  using form::Program::Program;

 protected:
  void show_current_company(const DJM::Rec& jm);
  void show_medium_company(const DJM::Rec& jm);

  void clear_mess();
  void add_mess_cp932(const std::string& line);
  void add_mess(std::string_view utf8);

  // PF-HELP and PF2 shown and enabled, or hidden; the run and stop keys enabled or not.
  void keys(bool on);
  // The progress line: D-SYORI, D-KENSU-L, D-KENSU shown or hidden.
  void progress(bool on);
};

// The current company's master read into `jm` (record 1, the area cleared first) as a medium
// screen's opening reads it (common::open_company_master, the master closed again): true when it
// was read, else told and false, the screen then closing: the control file or the master failing
// as that file's failure by its code; another program's commit keeping the master from being
// read as the file in use with `stopped` (UTF-8, the screen's closing line), the company staying
// chosen; no company chosen (none named, or none there, or no company record) as
// "事業所が選択されていません。事業所選択を行ってください。".
bool opening_master(form::Program& screen, common::FileIds& ids, DJM::Rec& jm, std::string_view stopped);

// A count with a comma before every three digits, right-aligned in `width` (never cut).
std::string grouped(std::int64_t n, std::size_t width);
// A count of at least six digits with leading zeros ("件数＝000716").
std::string zero_padded(std::int64_t n);

// The location as the save and the registration read it from control record 1: the first
// common::kLocationWidth characters of the field, blank when the field holds a longer one (their
// dialog then asks for one they can hold).
std::string saved_location(const CMK::Rec& cmk);
// Whether they can work on it: not blank, its second character ":" (else their dialog asks).
bool location_usable(std::string_view location);

// Control record 1 opened for update, read, changed by `change` and rewritten in the control
// file's turn, the file closed (common::rewrite_control_record); `cmk` takes the record as
// rewritten.  A call that fails (the turn's lock, the open, the read, the rewrite, the close) is
// told on `screen` by its file, kind and code (common::call_failure_text; the turn another
// program kept and the user chose not to wait on as the control file in use), a record 1
// that is not there as `missing` (UTF-8; empty: "ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMK)が開けません。"), and gives
// false: nothing is written on a record the read did not give, and `cmk` stays as it was.
bool change_control_record(form::Program& screen, common::FileIds& ids, CMK::Rec& cmk,
                           const std::function<void(CMK::Rec&)>& change, std::string_view missing = {});

// The location the dialog gave (common::kLocationWidth characters) into control record 1, the
// rest of the record after it blanked (change_control_record): a control file that cannot be
// opened, read or written is told, and the screen keeps the old location.
void store_location(form::Program& screen, common::FileIds& ids, std::string_view location, CMK::Rec& cmk);

// The hints of the save's and the registration's location dialogs, what a location may be (the
// dialog adds the length it may have).  Every letter is a drive: the folder DRIVES.SET gives it,
// else the installation's drives\X.  The registration's dialog has no 参照 (a location is typed
// there): a folder the save chose with 参照 is typed by the name the save showed for it.
inline constexpr std::array<std::string_view, 4> kSaveLocationHint = {
    "ﾄﾞﾗｲﾌﾞの場合=ﾄﾞﾗｲﾌﾞ名(A～Z)を入力します  例 E:",
    "  E:=DRIVES.SETで指定したﾌｫﾙﾀﾞ、無ければﾌﾟﾛｸﾞﾗﾑのdrives\\E",
    "ﾌｫﾙﾀﾞの場合=事前に作成が必要  例 E:\\保存\\2024",
    "[参照]でﾌｫﾙﾀﾞを選ぶと、その名前(例 Z:\\home\\user)が入ります",
};
inline constexpr std::array<std::string_view, 4> kRegistrationLocationHint = {
    "ﾄﾞﾗｲﾌﾞの場合=ﾄﾞﾗｲﾌﾞ名(A～Z)を入力します  例 E:",
    "  E:=DRIVES.SETで指定したﾌｫﾙﾀﾞ、無ければﾌﾟﾛｸﾞﾗﾑのdrives\\E",
    "ﾌｫﾙﾀﾞの場合=ﾌｫﾙﾀﾞ名まで入力します  例 E:\\保存\\2024",
    "保存で[参照]したﾌｫﾙﾀﾞ=保存時の名前  例 Z:\\home\\user",
};

// A set an earlier save left marked ready that cannot be put in place now (companyset::settle),
// the file and the code named (CP932, without the screen's closing line).
std::string unsettled_text(std::string_view file, files::FileStatus status);

// A location whose set cannot be looked at now (companyset::inspect read nothing of it), as the
// save, the registration and the consolidation tell it when they check the medium, each asking
// for the right medium: another writer at work there, a set an earlier save left marked ready
// that cannot be put in place (unsettled_text), or an identification record or a master the
// medium failed to read (bad_file_text: the read, its file and its code, never a medium of
// another number or of no company).  CP932; empty when the set was looked at.
std::string medium_unavailable_text(const companyset::Medium& m);

// A set file the medium scan found bad (m.bad_file), as the save and the registration ask for
// the right medium (CP932): "保存場所の <file> が読めません。", for a call that failed with its code
// and kind (common::call_failure_text: a read the medium failed, a file that may not be read),
// then "正しい保存装置(USB)等をセットしてください。".  Whether the scan's status is a failed call, not
// a file cut short: bad_file_unread.
std::string bad_file_text(const companyset::Medium& m);
bool bad_file_unread(const companyset::Medium& m);

// A set file the medium failed to read (`what`, UTF-8: "保存場所の KM.FDD"; `file` its name), in
// the screen's own words of it without a code (`own`, UTF-8): for a call that failed (`st`, the
// status a companyset read gives) with its code and kind as common::call_failure_text tells a
// read; `own` alone when no call tells it ("00", "44" a file cut short).  CP932.
std::string set_read_failure_text(std::string_view what, std::string_view file, std::string_view own, files::FileStatus st);

// A set the check of its medium refuses (companyset::Reader::check_medium), as the registration
// and the consolidation refuse it (CP932): what was found, the screen's closing line `stopped`
// (UTF-8: "登録を中止します。"), then "ｴﾗｰﾌｧｲﾙ：" and the set file.  Empty for an outcome that is no
// finding of the check (a read the medium failed, a medium given up, another writer there).
std::string set_refused_text(const companyset::ReadOutcome& o, std::string_view stopped);

// What the save and the registration refuse of a location that names a drive or a folder (the
// dialog's own test): a name a blank or a comma would cut short, a location inside the data
// folder or the program's own folder; its message (CP932), empty when the location is taken.
std::string location_refusal(std::string_view location);

}  // namespace hrb::data
