// What the program's tests set up: an installation's control file, a company master, the
// fixed-asset file of either layout, stand-in module screens; and what they read back.
#pragma once

#include <string>
#include <string_view>

#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "runtime/testing/harness.h"

namespace hrb::app_test {

// Record 1 of the control file: company number `file_no` ("0007", "    "), running mark `mark`;
// every other byte a recognisable pattern, so that a test can see it kept.
void write_control(std::string_view file_no, char mark);
CMK::Rec read_control();
bool control_bytes_kept(const CMK::Rec& r);   // the bytes no writer owns are as written

// The company master D<file_no>JM.DAT with record "1" (code, name ...); `edit` sets more fields.
struct Company {
  std::string file_no = "0012";
  int code = 123456;
  std::string name = "山田商店";          // UTF-8
  std::string era = "平成";
  int start = 20190101;
  int houjin = 2, kzkb = 2, business = 1, bumon1 = 0, dairy = 0, gassan = 0, link = 0, rate = 10;
};
// The company master of `c`, and its entry in the registration list as made from it.
void write_company(const Company& c);
// Company n listed in the registration list (added, or rewritten), its entry built from its master.
void list_company(int n);
// A company master file without the record "1".
void write_empty_company(std::string_view file_no);
// D<file_no>KS.DAT in the older 170-byte layout, or the current one, with one record (the current
// one with the fixed-asset table of its code beside it).
void write_old_fixed_assets(std::string_view file_no);
void write_fixed_assets(std::string_view file_no);

// Where the stand-in module libraries (HRB010, HRB020, HRB290) were built.
std::string stand_in_folder();
// A made-up module screen under `library`: F12 closes it; F8 leaves the open request
// `next_library` / `next_screen` (when given) and closes.
void add_module(testing::Harness& h, std::string_view library, std::string_view screen,
                std::string next_library = {}, std::string next_screen = {});
// Every module screen the menus name, as made-up screens.
void add_all_modules(testing::Harness& h);

// The user's backup script BackUp.sh in the current folder, executable or not.
void backup_script(bool executable = true);

// Shared records.
int menu_request();
int menu_last();
std::string open_request();                   // SYS-OPEN-DLL-NAME, trimmed

// Whether the support library (TQSUP) was built beside the program: the menus ask it whether
// files exist.
bool have_support_library();

}  // namespace hrb::app_test
