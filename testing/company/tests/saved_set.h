// For screen tests of what only a saved set mends: the current company saved through the data
// menu's ③ 事業所保存 into E: (a folder of the harness), as a user saves it before anything goes
// wrong, and that set registered back over the company through ② 事業所登録, as the boxes send
// the user there.  The menus come from hrb_app (remedy.h's with_the_program); the save HRB250 and
// the registration HRB240 are loaded by name, which the test's CTest entry DEPENDS on.
//
//   ASSERT_TRUE(fixture::saved_through_the_menu(h, {{.slip = 1, ...}}));
//   ... the damage ...
//   EXPECT_THAT(fixture::registered_over_the_company(h), Contains("登録を開始します。\rよろしいですか？"));
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/dkt.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb::fixture {

// The fixture company with `entries` posted and a fixed-asset table of codes 203 and 205, saved
// through the data menu's ③ 事業所保存 to E: (the harness's folder "media"), the data menu left
// open: whether the save ran.
inline bool saved_through_the_menu(testing::Harness& h, const std::vector<Entry>& entries) {
  std::filesystem::create_directories(h.path("media"));
  files::path_map().set_drive('E', h.path("media"));
  make_company();
  post(entries);
  write_file(DKT::decl(), "DKT ", asset_table({203, 205}));
  set_save_location("E:");
  with_the_program(h);
  if (h.open_program_screen("NRMENU4") < 0) return false;
  h.wait(100);
  h.click("IMBTN3");
  if (!h.is_open("HRB250")) return false;
  h.wait(100);
  h.answer(form::box::IdOK);
  h.click("B-RUN");
  h.key("F12");
  return !h.is_open("HRB250");
}

// ② 事業所登録 from the data menu (open) over the company, the saved set registered over it (1:
// overwrite), each question answered Yes (whether to go on over a company that reads unsaved)
// and each other box OK, then the screen left: the boxes it told.
inline std::vector<std::string> registered_over_the_company(testing::Harness& h) {
  h.click("IMBTN2");
  if (!h.is_open("HRB240")) return {"(the registration did not open)"};
  h.wait(100);
  h.click("B-RUN");
  if (!h.is_open("HRB240-DOUBLE")) return {"(no choice of overwriting)"};
  const auto before_answers = h.host().on_unexpected_box;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) {
    const std::vector<int> buttons = r.answers();
    return std::find(buttons.begin(), buttons.end(), form::box::IdYes) != buttons.end() ? form::box::IdYes : form::box::IdOK;
  };
  const std::size_t before = h.boxes().size();
  h.key("Enter");   // 1: overwrite
  h.wait(100);
  const std::vector<std::string> told = boxes_since(h, before);
  h.host().on_unexpected_box = before_answers;
  if (h.is_open("HRB240")) h.key("F12");
  return told;
}

}  // namespace hrb::fixture
