#include "common/help_key.h"

#include <gtest/gtest.h>

#include "runtime/platform/help.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

TEST(HelpTopic, ModuleAndScreenNumbers) {
  struct Case {
    const char* screen;
    int number;
    std::int32_t topic;
  };
  const Case cases[] = {
      {"HRB150", -1, 1'150'000},      {"HRB310", -1, 1'310'000},      {"hrb310  ", -1, 1'310'000},
      {"HRB440A", -1, 1'440'001},     {"HRB440B", -1, 1'440'002},     {"HRB440C", -1, 1'440'003},
      {"HRB410K1", 6, 1'410'006},     {"HRB410K1", -1, 1'410'000},    {"HRB410", -1, 1'410'000},
      {"HRB010", 5, 1'010'005},       {"HRB960", -1, 1'960'000},      {"HRB070H1", -1, 1'070'000},
      // Variant modules share the help of the module they vary.
      {"HRB025", -1, 1'020'000},      {"HRB095", -1, 1'090'000},      {"HRB145", -1, 1'140'000},
      {"HRB452", -1, 1'450'000},      {"HRB292", -1, 1'290'000},      {"HRB240-JMDSP", -1, 1'230'000},
      {"HRB240", -1, 1'240'000},      {"HRB240-FDDINP", -1, 1'240'000},
      // External codes and the journal dictionary.
      {"HRBA110", -1, 3'110'000},     {"HRBA120", -1, 3'120'000},     {"HRBA130", -1, 3'130'000},
      {"JRDICT", -1, 2'003'000},      {"MAINPICK", -1, 1'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(help_topic(c.screen, c.number), c.topic) << c.screen << " " << c.number;
}

// The help key of a screen reaches the program's help viewer through the support library.
TEST(HelpKey, ScreenHelpKeyShowsItsTopic) {
  testing::HarnessOptions o;
  o.mkinstall = false;
  testing::Harness h(o);
  h.add_screen("HRB440.DLL", "HRB440B", [] {
    form::FormDef f("HRB440B", sj("育成費"), {0, 0, 640, 420});
    f.fkey("PF1", form::Key::F1, {0, 380, 60, 25}, sj("説明"));
    return f;
  }, [](testing::ScratchScreen& s) { s.on("PF1-CLICK", [&s] { help_key(s); }); });
  help_set(text::fit("WINNR.HLP", 64));
  ASSERT_GE(h.open("HRB440.DLL", "HRB440B"), 0);
  h.key("F1");
  help_contents();
  help_search();
  const auto& shown = h.host().help_shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, platform::HelpRequest::Kind::Topic);
  EXPECT_EQ(shown[0].topic, 1'440'002);
  EXPECT_EQ(shown[0].file, "WINNR.HLP");
  EXPECT_EQ(shown[1].kind, platform::HelpRequest::Kind::Contents);
  EXPECT_EQ(shown[2].kind, platform::HelpRequest::Kind::Keyword);
  EXPECT_EQ(shown[2].keyword, "");
}

}  // namespace
}  // namespace hrb::common
