// The two files of the books' report screens.
//
//   books::ReportFiles f;
//   switch (f.open(ids)) { NoFile: close silently; NoCompany: "事業所が選択されていません！" ... }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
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
  enum class Opened { Ok, NoFile, Unreadable, NoCompany };
  Opened open(common::FileIds& ids);
  files::FileStatus failed;         // the open that gave Unreadable
  const char* failed_fid = nullptr;
  // open() for a screen's opening: without a file the screen closes without a word, with a file
  // that is there but does not open after the message naming it (unreadable_text), without the
  // company record after "事業所が選択されていません！".  True when both are there.
  bool open_for(form::Program& screen, common::FileIds& ids);
  void close();
  // Not found leaves an initialized record (blank name, no sub-accounts).
  enum class Found { Yes, No, Failed };
  Found look_up(int main, int sub, DKM::Rec& r);
};

// The open of a report screen's file `fid` for input: "00", or, when the file is missing, false
// without a word; any other status is told with the file's name (`what`, UTF-8) and gives false.
bool open_or_tell(form::Program& screen, common::FileIds& ids, files::KeyedFile& f, const char* fid, const char* what);

// Every account of the master after key "000000", in key order.
std::vector<DKM::Rec> read_accounts(files::KeyedFile& km);
// The same into `out`, replacing what it held: a screen that reads the master at each
// computation keeps one vector for it, so that the records go straight into memory it has
// already (thousands of records of 716 bytes), never copied while the vector grows.
void read_accounts(files::KeyedFile& km, std::vector<DKM::Rec>& out);

}  // namespace hrb::books
