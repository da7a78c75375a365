#include "fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/menu_defs.h"
#include "common/file_ids.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dks170.h"
#include "common/records/sls.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/records/winnr_common_external_work.h"
#include "runtime/decimal/day.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/platform/environment.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "store/companies/registration.h"

namespace hrb::app_test {

namespace {
std::string pattern_byte(std::size_t i) { return std::string(1, static_cast<char>('A' + i % 26)); }
}  // namespace

void write_control(std::string_view file_no, char mark) {
  CMK::Rec r;
  for (std::size_t i = 0; i < CMK::kSize; ++i) r.data()[i] = pattern_byte(i)[0];
  std::memcpy(r.data() + CMK::CMK_FILE_NO.off, file_no.data(), 4);
  r.data()[CMK::CMK_RUN_FLAG.off] = mark;
  std::filesystem::create_directories("DATA");
  files::RelativeFile f(CMK::kSize);
  ASSERT_EQ(f.open("DATA\\S0000CMK.DAT", files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(1, r.data()), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

CMK::Rec read_control() {
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  EXPECT_EQ(f.open("DATA\\S0000CMK.DAT", files::OpenMode::Input), "00");
  EXPECT_EQ(f.read(1, r.data()), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
  return r;
}

bool control_bytes_kept(const CMK::Rec& r) {
  for (std::size_t i = 0; i < CMK::kSize; ++i) {
    if (i >= CMK::CMK_FILE_NO.off && i < CMK::CMK_FILE_NO.off + 4) continue;
    if (i == CMK::CMK_RUN_FLAG.off) continue;
    if (r.data()[i] != pattern_byte(i)[0]) return false;
  }
  return true;
}

void write_company(const Company& c) {
  DJM::Rec r;
  r.initialize();
  r.set(DJM::JM_KEY, 1);
  r.set(DJM::JM_JCOD, c.code);
  r.set(DJM::JM_NAME, sj(c.name));
  r.set(DJM::JM_NENGOUNM, sj(c.era));
  r.set(DJM::JM_KYMD, c.start);
  // The period table of the calendar year the start opens, as company creation makes it: the
  // month ends, the closing periods 13 and 14, and the next year's first six months.
  {
    const int year = c.start / 10000;
    for (int m = 1; m <= 12; ++m) r.set(DJM::JM_SYMD.at(m), Decimal(year * 10000 + m * 100 + days::month_days(year, m)));
    r.set(DJM::JM_SYMD.at(13), Decimal(year * 10000 + 1231));
    r.set(DJM::JM_SYMD.at(14), Decimal(year * 10000 + 1299));
    for (int m = 1; m <= 6; ++m) r.set(DJM::JM_SYMD.at(14 + m), Decimal((year + 1) * 10000 + m * 100 + days::month_days(year + 1, m)));
  }
  r.set(DJM::JM_HOUJINKBN, c.houjin);
  r.set(DJM::JM_KZKB, c.kzkb);
  r.set(DJM::JM_BUSINESS_TYPE, c.business);
  r.set(DJM::JM_BUMONCD.at(1), c.bumon1);
  r.set(DJM::JM_USIKBN, c.dairy);
  r.set(DJM::JM_GASSANKB, c.gassan);
  r.set(DJM::JM_KLINKKB, c.link);
  r.set(DJM::JM_ZEIRITU, c.rate);
  files::KeyedFile f(DJM::decl());
  ASSERT_EQ(f.open("DATA\\D" + c.file_no + "JM.DAT", files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(r), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
  // Listed, as a company made by the program is.
  list_company(std::stoi(c.file_no));
}

void list_company(int n) {
  const files::Got<SLS::Rec> e = company::entry_from_master(n, "DATA\\D" + common::file_number_digits(n) + "JM.DAT");
  ASSERT_TRUE(e.read());
  files::KeyedFile ls(SLS::decl());
  if (ls.open("DATA\\S0000LS.DAT", files::OpenMode::IO) == files::status::kMissing) {
    ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::Output), "00");
  }
  ASSERT_TRUE(ls.is_open());
  const files::Got<SLS::Rec> there = ls.get(company::blank_entry(n));
  ASSERT_EQ((there ? ls.rewrite(*e) : ls.write(*e)), "00");
  EXPECT_EQ(ls.close(), files::status::kOk);
}

void write_empty_company(std::string_view file_no) {
  files::KeyedFile f(DJM::decl());
  ASSERT_EQ(f.open("DATA\\D" + std::string(file_no) + "JM.DAT", files::OpenMode::Output), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

namespace {
// D<file_no><suffix>.DAT made anew with one blank record of the layout `L`.
template <class L>
void one_blank_record(std::string_view file_no, std::string_view suffix) {
  files::KeyedFile f(L::decl());
  ASSERT_EQ(f.open("DATA\\D" + std::string(file_no) + std::string(suffix) + ".DAT", files::OpenMode::Output), "00");
  typename L::Rec r;
  r.initialize();
  ASSERT_EQ(f.write(r), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}
}  // namespace

void write_old_fixed_assets(std::string_view file_no) { one_blank_record<DKS170>(file_no, "KS"); }

void write_fixed_assets(std::string_view file_no) {
  one_blank_record<DKS>(file_no, "KS");
  // The table the asset's code is of, as every company keeps one beside its assets.
  one_blank_record<DKT>(file_no, "KT");
}

void backup_script(bool executable) {
  std::ofstream("BackUp.sh") << "#!/bin/sh\n";
  namespace fs = std::filesystem;
  const fs::perms x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions("BackUp.sh", x, executable ? fs::perm_options::add : fs::perm_options::remove);
}

std::string stand_in_folder() { return HRB_STAND_IN_DIR; }

void add_module(testing::Harness& h, std::string_view library, std::string_view screen, std::string next_library,
                std::string next_screen) {
  const std::string name(screen);
  h.add_screen(
      library, name,
      [name] {
        form::FormDef f(name, sj("代役"), {100, 100, 400, 200});
        f.field("I-DUMMY", {10, 10, 60, 20}, "Z9");
        f.fkey("PF8", form::Key::F8, {10, 150, 80, 25}, "F8");
        f.fkey("PF12", form::Key::F12, {300, 150, 80, 25}, "F12");
        return f;
      },
      [next_library, next_screen](testing::ScratchScreen& s) {
        s.on("PF12-CLICK", std::function<void()>([&s] { s.close_myself(); }));
        s.on("PF8-CLICK", std::function<void()>([&s, next_library, next_screen] {
               auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
               sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME, next_library);
               sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME, next_screen);
               s.close_myself();
             }));
      });
}

void add_all_modules(testing::Harness& h) {
  using namespace app::tables;
  for (std::span<const app::Entry> t : {std::span<const app::Entry>(kSetupEntries), std::span<const app::Entry>(kDailyEntries),
                                        std::span<const app::Entry>(kYearEndEntries), std::span<const app::Entry>(kDataEntries),
                                        std::span<const app::Entry>(kExternalCodeEntries), std::span<const app::Entry>(kDairyEntries)})
    for (const app::Entry& e : t)
      if (!e.library.empty()) add_module(h, e.library, e.screen);
  add_module(h, "HRB160.DLL", "HRB160");
  add_module(h, "HRB170.DLL", "HRB170");
}

int menu_request() { return shared::record<WINNR_COMMON_EXTERNAL_WORK>().get(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO); }
int menu_last() { return shared::record<WINNR_COMMON_EXTERNAL_WORK>().get(WINNR_COMMON_EXTERNAL_WORK::MENU_LAST_NO); }
std::string open_request() {
  return std::string(text::rtrim(shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME)));
}

bool have_support_library() { return std::filesystem::exists(std::filesystem::path(HRB_PROGRAM_DIR) / "TQSUP.so"); }

}  // namespace hrb::app_test
