// The end of a remedy a box gives, followed as a user follows it: the recovery ⑧ as the data menu
// opens it (復旧・集計 [F6]), then a start of the program after an abnormal end, whose own recovery
// runs before a menu opens.  Each gives the texts of the boxes it showed (UTF-8), every box
// answered OK (the boxes of both are OK boxes): a whole company shows the run's success and
// nothing else, and its opening balances balance.  Then, for a remedy followed to its end, the new
// year (new_year.h).  The program's screens (the menus, the start) come from hrb_app, which the
// test links; the recovery module HRB290 and the new year HRB220 are loaded by name.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/screens.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "journal/common/books_check.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/running_lock.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/new_year.h"

namespace hrb::fixture {

// The program's own screens registered (the menus, the start controller), once.
inline void with_the_program(testing::Harness& h) {
  if (h.registry().program_screens().empty()) app::register_screens(h.registry());
}

// `run` with its boxes answered `answers` in order; the answers it did not ask for dropped.
template <class Run>
std::vector<std::string> answered(testing::Harness& h, Run run, const std::vector<int>& answers) {
  const std::size_t before = h.boxes().size();
  for (const int a : answers) h.answer(a);
  run();
  h.drop_answers();
  return boxes_since(h, before);
}
// `run` with up to `boxes` boxes answered OK.
template <class Run>
std::vector<std::string> answered(testing::Harness& h, Run run, int boxes = 8) {
  return answered(h, run, std::vector<int>(static_cast<std::size_t>(boxes), form::box::IdOK));
}

// ⑧ 残高再集計 run from the data menu with 復旧/集計 [F6], its screen closed after; its boxes
// answered OK, or `answers` in order where it asks (whether a slip of which nothing is left was
// typed again: Yes or No).
inline std::vector<std::string> recovery_run(testing::Harness& h, const std::vector<int>& answers = std::vector<int>(8, form::box::IdOK)) {
  if (h.open("HRB290.DLL", "HRB290") < 0) return {"(the recovery screen did not open)"};
  std::vector<std::string> texts = answered(h, [&] { h.click("PF6"); }, answers);
  if (h.is_open("HRB290")) h.click("PF12");
  return texts;
}

// ⑧ as recovery_run runs it, every box answered by its default button, as Enter answers it: the
// question whether what was lost was typed again is No by default, so that Enter never ends a loss.
inline std::vector<std::string> recovery_run_by_enter(testing::Harness& h) {
  std::vector<std::string> told;
  const auto before = h.host().on_unexpected_box;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  if (h.open("HRB290.DLL", "HRB290") < 0) told.push_back("(the recovery screen did not open)");
  else h.click("PF6");
  if (h.is_open("HRB290")) h.click("PF12");
  h.host().on_unexpected_box = before;
  return told;
}

// The program started after it did not end normally (the control file's running mark left set),
// as a new process starts: its own recovery runs, then the splash and the menu; or, `abnormal`
// false, after a normal end (the mark clear).  "(no menu)" ends the texts when the menu did not
// open.
inline std::vector<std::string> start_after_an_abnormal_end(testing::Harness& h, bool abnormal = true) {
  while (!h.rt().screens().empty()) {
    h.frame_close(h.rt().screens().back()->name());
    h.wait(10);
  }
  {
    files::RelativeFile f(CMK::kSize);
    CMK::Rec r;
    // raw read: a relative file, by its record number
    if (!f.open(common::kControlFile, files::OpenMode::IO).ok() || !f.read(1, r.data()).ok()) return {"(no control file)"};
    r.set(CMK::CMK_RUN_FLAG, abnormal ? 1 : 0);
    if (!f.rewrite(1, r.data()).ok() || !f.close().ok()) return {"(the running mark not set)"};
  }
  shared::reset_for_tests();
  files::release_running_lock();
  with_the_program(h);
  const auto a_menu = [&] {
    for (const char* menu : {"NRMENU1", "NRMENU2", "NRMENU3", "NRMENU4"})
      if (h.is_open(menu)) return true;
    return false;
  };
  int started = 0;
  std::vector<std::string> texts = answered(h, [&] {
    started = h.start();
    for (int s = 0; s < 60 && started >= 0 && !a_menu(); ++s) h.wait(1000);
  });
  if (started < 0) texts.push_back("(the program did not start)");
  else if (!a_menu()) texts.push_back("(no menu)");
  return texts;
}

// The opening balances of the current company balance: the debits of the accounts that book
// them equal their credits (journal::opening_sums).
inline void expect_openings_balance() {
  const std::array<Decimal, 2> sums = journal::opening_sums(fixture::accounts());
  EXPECT_EQ(sums[0], sums[1]) << "the opening balances' debits " << sums[0].str() << ", credits " << sums[1].str();
}

// ⑧ again, then a start after an abnormal end: both whole, each telling its success alone, and
// the opening balances balancing.
inline void expect_whole_after(testing::Harness& h) {
  constexpr const char* kWhole = "復旧・集計処理を正常終了しました";
  EXPECT_THAT(recovery_run(h), ::testing::ElementsAre(kWhole));
  EXPECT_THAT(start_after_an_abnormal_end(h),
              ::testing::ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。", kWhole));
  expect_openings_balance();
}

}  // namespace hrb::fixture
