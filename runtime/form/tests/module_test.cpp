// The module loader: a real module library loaded by name, once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

TEST(ModuleLoader, LibraryNamesAsScreensGiveThem) {
  struct Case { const char* name; const char* key; };
  const Case cases[] = {
      {"HRB310.DLL", "HRB310"}, {"hrb310.dll", "HRB310"}, {"HRB310", "HRB310"},   // not run: names the keys are made from
      {"HRB310.so", "HRB310"},  {"C:\\WINNR\\HRB310.DLL", "HRB310"},
      {"..\\..\\etc\\passwd", "PASSWD"},   // only the file name counts
      {"A B.DLL", ""}, {"HRB*.DLL", ""}, {"", ""}, {"   ", ""}, {"X.EXE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(library_key(c.name), c.key) << c.name;
  EXPECT_EQ(library_key(std::string("HRB310.DLL") + std::string(250, ' ')), "HRB310");   // not run: a name only
}

TEST(ModuleLoader, OpensScreensOfAModuleFileLoadedOnce) {
  testing::Harness h{bare_folder()};
  h.registry().set_module_folder(HRB_TEST_MODULE_DIR);
  ASSERT_GT(h.open("FORMTEST.DLL", "MODA"), 0);
  EXPECT_EQ(h.shows("COUNT"), "1");
  EXPECT_GT(h.open(std::string("C:\\PROG\\formtest.dll") + std::string(200, ' '), "MODA          "), 0);
  EXPECT_EQ(h.shows("COUNT"), "1");     // the entry ran once
  EXPECT_GT(h.open("FormTest", "MOD-B"), 0);
  EXPECT_EQ(h.open("FORMTEST.DLL", "MODC"), -2);
  EXPECT_EQ(h.open("NOSUCHLIB.DLL", "MODA"), -1);
  EXPECT_THAT(h.registry().screens_of("FORMTEST"), ::testing::ElementsAre("MOD-B", "MODA"));
  EXPECT_THAT(h.trace_lines(false), ::testing::ElementsAre("open MODA (FORMTEST)", "open MODA (FORMTEST)", "open MOD-B (FORMTEST)",
                                                           "open-failed MODC (FORMTEST) -> -2",
                                                           "open-failed MODA (NOSUCHLIB) -> -1"));
  h.frame_close("MOD-B");
  h.key("F12");   // the newer MODA closes itself
  EXPECT_EQ(h.rt().screens().size(), 1u);
}

}  // namespace
}  // namespace hrb::form::test
