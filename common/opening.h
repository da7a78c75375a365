// How a screen opens its files when it opens, in their order, and tells one it could not open or
// a company master it could not read: the same opening with the same messages for every screen
// that opens a company's files (the entry screens, the link import, the opening balances, the
// descriptions).
//
//   const common::NamedOpen files[] = {common::named_open(cmk_, ids_, "SCMK", OpenMode::Input), ...};
//   const common::OpenBoxes boxes = common::open_boxes(*this);
//   if (!common::open_in_order(files, [this] { close_files(); }, boxes.retry, boxes.tell)) close_myself();
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::common {

// Says whether to try the opening again, given the message (CP932, naming the file).
using OpenRetry = std::function<bool(const std::string& message)>;
// Tells why the opening failed, given the message (CP932, naming the file and its status).
using OpenTell = std::function<void(const std::string& message)>;

// The opening's boxes of a screen, under its caption: a file another program holds is asked
// about (OK tries again, Cancel gives up), any other failure told with OK.
struct OpenBoxes {
  OpenRetry retry;
  OpenTell tell;
};
OpenBoxes open_boxes(form::Program& p);

// One file of a screen's opening: how it opens, and the name its message gives it.  `open` may
// name another file as the one that failed (the control file, which the path of a company file is
// read from).
struct NamedOpen {
  std::function<files::FileStatus(std::string_view& failed)> open;
  std::string_view name;   // as the message names the file (UTF-8)
};

// The file of id `id` ("SCMK", "DKM " ...) opened in `mode`, named as the screens name it
// ("コントロールファイル", "科目マスタ" ...: label_of; the id itself for a file they do not name).
// A company file whose path could not be had because the control file could not be read
// (FileIds::control_file_status) fails with that read's status, naming the control file, not as
// a blank name ("91").
NamedOpen named_open(files::KeyedFile& f, FileIds& ids, const char* id, files::OpenMode mode);
NamedOpen named_open(files::RelativeFile& f, FileIds& ids, const char* id, files::OpenMode mode);
// The same for a file opened by `open` from the path of id `id` (a file behind an interface of
// the screen's own), named `name` (label_of(id) when empty).
NamedOpen named_open(FileIds& ids, const char* id, std::function<files::FileStatus(const std::string& path)> open,
                     std::string_view name = {});

// The path of the file of id `id` for an open a screen makes and tells in words of its own (a
// book's journal, a run's masters): the path, or nullopt when it could not be had for want of the
// control file, that failure told through `tell` as every opening tells it (open_failure_text
// naming the control file, the screen closing), never as the file's own, whose blank name would
// fail with "91".  An empty path, nothing told, is no company current, as before.
std::optional<std::string> path_or_tell(FileIds& ids, const char* id, const OpenTell& tell);

// The files opened in their order; false at the first that does not open, the screen then
// closing itself.  A file that another program holds past the layer's wait ("93") is asked
// about: `retry` hears "<name>は他のプログラムが使用中です。 ｺｰﾄﾞ=93" and whether to open again,
// and says whether to try again, every file closed first by `close_all`; without it, or when it
// says no, the opening fails as above (the files the screen closes in its close).  Any other
// failure is told to `tell`, when given, before the opening fails (open_failure_text of
// failure_text.h: "<name>に書き込めません…" for a file or folder that may not be written, else
// "<name>を開けません。 ｺｰﾄﾞ=NN"); without it the screen closes without a word.
bool open_in_order(std::span<const NamedOpen> files, const std::function<void()>& close_all, const OpenRetry& retry = {},
                   const OpenTell& tell = {});

// The company master's record "1" of the open master `jm_file`: read, none (no such record,
// "23": no company record), or failed (a lock or a read the disk failed, damage: the record
// stored under "1" saying another key, or the record saying "1" stored under another key, read
// as files::get_checked reads), then told
// through `tell`, when given, as every failed call is (call_failure_text of failure_text.h: another
// program's lock as the file in use, damage with the recovery, a read the disk failed as that
// read with its code).
files::Got<DJM::Rec> get_master(files::KeyedFile& jm_file, FileIds& ids, const OpenTell& tell = {});

// The company master's record "1" read into `jm` as a screen opens: true when read, and when the
// master has no such record ("23": a blank record, as before).  A read that failed otherwise is
// told as every failed call is (call_failure_text of failure_text.h: another program's lock as the file
// in use with the try-again line, damage with the recovery, a read or a lock the disk failed as
// that call with its code) and gives false: the screen closes, where it would take the company for
// one without a year and refuse every date typed.
bool read_master_at_opening(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, DJM::Rec& jm);
// The same for an opening whose boxes are told through `tell` (none: nothing is told), for a run
// apart from its screen (the link import's work).
bool read_master_at_opening(files::KeyedFile& jm_file, FileIds& ids, DJM::Rec& jm, const OpenTell& tell);

// How the company master came out of a screen's opening (open_company_master).
enum class MasterOpening {
  Read,        // record "1" read
  NoCompany,   // no company is current, or its master has no record "1": nothing told
  Failed,      // told by its file and kind; the screen closes
};

// The company master of the current company opened in `mode` and its record "1" read into `jm`,
// as a screen opens that works on that company (a statements hub, the dairy-cattle hub, a cover
// proposing the company's particulars).  NoCompany, `jm` blank and nothing told, when no company
// is current (the control file not there, or naming none), the master is not there, or it has no
// record "1": the screen says so in its own words.  Failed when the control file could not be
// read, the master could not be opened (another program holding it past the wait asked about, as
// open_in_order asks) or its record could not be read: told through the screen's boxes by the
// file's name and the kind of the failure (open_failure_text, read_master_at_opening), never as no
// company chosen.  `jm_file` stays open after Read and after a master without record "1".
MasterOpening open_company_master(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, files::OpenMode mode,
                                  DJM::Rec& jm);
// The same for a run's screen that stops rather than asks (the save, the consolidation): a master
// another program holds ("93", its commit keeping the record from being read) is told as the file
// in use with `stopped` (UTF-8, the run's closing line) and the try-again line
// (in_use_retry_text), not asked about; the company stays chosen.
MasterOpening open_company_master(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, files::OpenMode mode,
                                  DJM::Rec& jm, std::string_view stopped);
// The same for a screen that nothing can be done on without the company (a hub): NoCompany said
// with `no_company` (UTF-8: "事業所が選択されていません！"), and after either the screen closes
// itself; true when the record was read.
bool open_company_master_or_close(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids,
                                  files::OpenMode mode, DJM::Rec& jm, std::string_view no_company);

}  // namespace hrb::common
