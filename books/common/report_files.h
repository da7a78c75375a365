// The two files of the books' report screens.
//
//   books::ReportFiles f;
//   if (!f.open_for(screen, ids)) return;          // told, and the screen closes
//   const files::Got<std::vector<DKM::Rec>> accounts = books::read_accounts(f.km);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::books {

// An account's code as the books' lists print it: "ggg-sss", or "ggg" and four blanks for a main
// account (sub-account 0); each code's low three digits.
std::string account_code(std::int64_t main, std::int64_t sub);

// The company master and the account master a report screen reads, opened for input when it
// opens (the company master's record "1" read), and the look-up of an account by the second key.
struct ReportFiles {
  files::KeyedFile jm_file{DJM::decl()}, km{DKM::decl()};
  DJM::Rec jm;
  // Both opened as a screen opens: the company master (open_company_for), then the account master
  // (open_or_tell); the screen closes after either fails.  True when both are there.
  bool open_for(form::Program& screen, common::FileIds& ids);
  void close();
  // The account of external code `main` and sub-account `sub`: read, none ("23"), or failed.
  files::Got<DKM::Rec> look_up(int main, int sub);
};

// The company master of a report screen opened for input and its record "1" read into `jm`,
// through common::open_company_master: true when read.  Otherwise the screen closes: without a
// word when the master is not there, after "事業所が選択されていません！" when it has no record
// "1", after the box naming it and the kind of the failure when it cannot be opened or read.
bool open_company_for(form::Program& screen, common::FileIds& ids, files::KeyedFile& jm_file, DJM::Rec& jm);

// A read of the account master that failed, told as the report screens tell it (unreadable_text:
// the master's name, its file and the code); with `close` the screen closes after it.
void tell_accounts_unread(form::Program& screen, common::FileIds& ids, files::FileStatus st, bool close = false);

// A read of the open file `f` that failed with `st`, as the books tell it: unreadable_text with
// the file named as the screens name it (its label: "税率マスタ", and its name).  CP932.
std::string unread_text(const files::KeyedFile& f, files::FileStatus st);

// The open of a report screen's file `fid` for input: "00", or, when the file is missing, false
// without a word; any other status is told with the file's name (`what`, UTF-8) and gives false.
bool open_or_tell(form::Program& screen, common::FileIds& ids, files::KeyedFile& f, const char* fid, const char* what);
// The tax-rate master and the account master a book names its lines from, opened for input as
// its screen opens (open_or_tell each, in that order): true when both are there; otherwise the
// screen closes, as every line's names would fail after.
bool open_name_masters(form::Program& screen, common::FileIds& ids, files::KeyedFile& zr, files::KeyedFile& km);

// Every account of the master after key "000000", in key order; failed when a read failed
// before the end (the accounts are then not known whole, and none is given).
files::Got<std::vector<DKM::Rec>> read_accounts(files::KeyedFile& km);
// The same into `out`, replacing what it held: a screen that reads the master at each
// computation keeps one vector for it, so that the records go straight into memory it has
// already (thousands of records of 716 bytes), never copied while the vector grows.  Failed as
// above, `out` then emptied.
[[nodiscard]] files::Outcome read_accounts(files::KeyedFile& km, std::vector<DKM::Rec>& out);

}  // namespace hrb::books
