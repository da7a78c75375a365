// What the program's screens read of the current company and the control file, and the
// arguments of the user's backup batch file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/unreadable.h"
#include "runtime/files/status.h"
#include "runtime/form/program.h"

namespace hrb::app {

// The company master step shared by the menus: the record area is cleared (digits 0, texts
// blank), the current company's master ("DJM ") opened for input and, when that gives "00",
// the record "1" read into it and the file closed.  A missing record leaves the cleared area.
struct CompanyRead {
  files::FileStatus open;        // status of the open ("00" when the file was opened)
  files::FileStatus read;        // status of the read; "42" when the file did not open
  bool kept = false;             // read_current_company: the record is the one read before
  // A record that did not read: whether a rebuild has found it unrestorable and left the master
  // as it was (common::rebuild_of, read through the same handle), for the advice that tells it.
  common::Rebuild rebuild = common::Rebuild::Restores;
  // read_current_company: the control file's open or read that failed while the program named no
  // company yet (its start), so that it names none ("00": read, or a company named)
  files::FileStatus control = files::status::kOk;
  bool found() const { return read == files::status::kOk; }
  // Another program keeps the master from being read past the busy wait ("93": its commit held
  // at its last step).
  bool in_use() const { return open == files::status::kLocked || read == files::status::kLocked; }
};
CompanyRead read_company(common::FileIds& ids, DJM::Rec& jm);

// The company the program's menus name: the one the control file named when they last read it,
// named and held from that reading until they read another (common::name_and_hold: held shared, as
// every program holds a company while it has one of its files open), so that no other program
// deletes it or puts other files in its place meanwhile: its deletion, a registration over it or
// its new year in another program waits for this one and, held on, is refused as the company
// master in use.  This program's own commits of it go on (the hold turns into their lock).  The
// hold moves with the control file's company at the next reading; "93" when the user chose not to
// wait for another program's commit of the new one (nothing held then).
files::FileStatus hold_current_company(common::FileIds& ids);
// The same, and the master read (read_company) with the company held.  A master another program
// keeps from being read (in_use()) gives, when this program read the same company's master
// before, that record, `kept` set: the menus keep the company while they tell the file in use.
CompanyRead read_current_company(common::FileIds& ids, DJM::Rec& jm);
// Whether the control file still names the company the program names (the one the menus read, or
// one this program made current itself since).  The control file is the installation's: another
// program of it that chose, made or deleted a company has changed it under this one, whose menus
// must tell it and read it again before a screen opens on it, so that nothing is entered into a
// company other than the one they name.  True before the menus read any.
bool current_company_unchanged(common::FileIds& ids);
// The master of the company the control file names now, as the screens name files (64 bytes;
// blanks for none): the menus look for it before they read it.
std::string current_master_name(common::FileIds& ids);
// The menus' hold let go (the program ends).
void let_current_company_go();

// What a menu tells of its reading of the company (read_current_company): a master another
// program's commit keeps from being read as the file in use, at every reading (the company kept);
// a master that is there but cannot be opened or read (a lock or a read the disk failed, damage)
// as the start tells it (common::unreadable_text: the file, its code, the recovery), once until a
// reading succeeds again.  No company named, a master that is not there, and (but `at_start`) a
// master without its company record, which the menus show as no company, are told nothing.  (A
// control file that named no company at the start is the start's to tell: CompanyRead::control.)
void tell_company_read(form::Program& menu, common::FileIds& ids, const CompanyRead& r, bool at_start = false);

// `what` (UTF-8) with the name of its file `file` (as the screens name files) after it, as the
// program's boxes name a file of the current company: "現在の事業所の事業所マスタ（D0012JM.DAT）".
std::string named_file(std::string_view what, std::string_view file);
// "現在の事業所の事業所マスタ（D0012JM.DAT）は他のプログラムが使用中です。 ｺｰﾄﾞ=93", CP932.
std::string current_master_in_use_text(common::FileIds& ids);
// A menu's step before it opens a screen: current_company_unchanged, or else the open request
// dropped and the user told that another program changed the current company (false: the menu is
// to read the company again, and opens nothing).
bool company_unchanged_or_told(form::Program& menu, common::FileIds& ids);
// The menus' next step: the company's master readable, or else the open request dropped and the
// master told in use, the company kept (false: nothing opens).  Every screen reads the master as it
// opens, and one that met another program's commit keeping it from being read would take the
// company for none chosen ("事業所が選択されていません").
bool master_readable_or_told(form::Program& menu, common::FileIds& ids);

// A digit field judged by its digit value (blanks count as 0).
inline bool is_zero(Decimal v) { return v.is_zero(); }

// Record 1 of the control file, read with the file opened for update; nullopt when it cannot be read.
std::optional<CMK::Rec> read_control_record();

// A text padded with blanks to `width` (cut at a character boundary when longer).
std::string padded(std::string_view cp932, std::size_t width);

// The four arguments of the backup batch file: "D" and the company number as the control file
// holds it, the 40-byte company name, the 4-byte era name and the 8-digit first day of the
// accounting period, each at its full width.
std::vector<std::string> backup_arguments(const CMK::Rec& cmk, const DJM::Rec& jm);

// The backup batch file to start: "BackUp.bat" where a batch file can run; elsewhere "BackUp.sh"
// of the current (program) folder or beside the program, when there is one (empty program:
// nothing to start), run by the shell when it is not executable itself.  `args` are the
// arguments that come before the four of the company.
struct BackupStart {
  std::string program;
  std::vector<std::string> args;
};
BackupStart backup_program();

// Starts the backup batch file for the company the control file names (hidden, without
// waiting; the result is not used).  Does nothing when the record names no company.
void start_backup(form::Program& caller, const CMK::Rec& cmk, const DJM::Rec& jm);

// The open request of SYSTEM-WORK-COMMON-EXT-AREA: an entry leaves it (library file and screen,
// each blank-padded to 64), the open step takes it, blanks it and opens that screen as the
// caller's child (library as 260 bytes, screen as the first 14), without waiting.
void leave_request(std::string_view library, std::string_view screen);
bool request_pending();                       // SYS-OPEN-DLL-NAME is not blank
int open_request(form::Program& caller);      // the open's result (negative: not opened)

}  // namespace hrb::app
