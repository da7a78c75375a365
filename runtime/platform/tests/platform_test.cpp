#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/platform/clock.h"
#include "runtime/platform/environment.h"
#include "runtime/platform/help.h"
#include "runtime/platform/process.h"
#include "runtime/text/text.h"

namespace hrb::platform {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  fs::path old;
  TempDir() {
    char tmpl[] = "/tmp/hrb-platform-XXXXXX";
    path = ::mkdtemp(tmpl);
    old = fs::current_path();
    fs::current_path(path);
  }
  ~TempDir() {
    fs::current_path(old);
    fs::remove_all(path);
  }
};

TEST(VirtualClock, AdvancesAcrossDayMonthAndYearEnds) {
  struct Case { DateTime start; std::int64_t ms; DateTime want; };
  const Case cases[] = {
      {{2024, 4, 1, 9, 0, 0, 0}, 1500, {2024, 4, 1, 9, 0, 1, 50}},
      {{2024, 2, 28, 23, 59, 59, 0}, 1000, {2024, 2, 29, 0, 0, 0, 0}},     // leap day
      {{2023, 2, 28, 23, 59, 59, 0}, 1000, {2023, 3, 1, 0, 0, 0, 0}},
      {{2019, 12, 31, 23, 0, 0, 0}, 3600 * 1000, {2020, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    VirtualClock clock(c.start);
    clock.advance_ms(c.ms);
    EXPECT_EQ(clock.now(), c.want) << c.start.yyyymmdd();
    EXPECT_EQ(clock.elapsed_ms(), c.ms);
  }
}

TEST(VirtualClock, SetKeepsElapsedTimeAndFeedsNow) {
  VirtualClock clock;
  clock.advance_ms(500);
  clock.set({2019, 5, 1, 10, 30, 0, 0});
  EXPECT_EQ(clock.elapsed_ms(), 500);
  clock.advance_ms(60000);
  set_clock_source(&clock);
  DateTime d = now();
  set_clock_source(nullptr);
  EXPECT_EQ(d.yyyymmdd(), 20190501);
  EXPECT_EQ(d.hhmmsscc(), 10310000);
  EXPECT_GE(now().year, 2024);   // the system clock again
}

// Waits a little for a detached program's output file.
std::string wait_for(const fs::path& p) {
  for (int i = 0; i < 200; ++i) {
    if (fs::exists(p)) {
      std::ifstream in(p);
      std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!s.empty() && s.back() == '\n') return s;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(StartProgram, PassesEachArgumentAsIsWithoutAShell) {
  TempDir dir;
  {
    std::ofstream s("show.sh");
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > out.tmp\necho >> out.tmp\nmv out.tmp out.txt\n";
  }
  fs::permissions("show.sh", fs::perms::owner_all);
  // A bare name is found in the current folder; quotes, blanks, ";" and "$(...)" reach the
  // program as plain bytes of their argument.  CP932 arguments arrive as UTF-8.
  int r = start_program("show.sh", {"\"D0007\"", "a b", "x; rm -rf /", "$(id)", sj("山田")}, Window::Hidden);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(wait_for("out.txt"), "[\"D0007\"][a b][x; rm -rf /][$(id)][山田]\n");
}

TEST(StartProgram, MissingOrNotExecutableIsNegative) {
  TempDir dir;
  std::ofstream("plain.txt") << "x";
  EXPECT_LT(start_program("no-such-program-here", {}, Window::Normal), 0);
  EXPECT_LT(start_program("plain.txt", {}, Window::Normal), 0);
  EXPECT_LT(start_program("./nothing/there", {}, Window::Normal), 0);
}

TEST(StartProgram, StarterSeamReplacesTheStart) {
  std::string seen;
  set_program_starter([&](const std::string& p, const std::vector<std::string>& a, Window w) {
    seen = p + "|" + a.at(0) + (w == Window::Hidden ? "|hidden" : "|normal");
    return -5;
  });
  EXPECT_EQ(start_program("BackUp.bat", {"D0001"}, Window::Hidden), -5);
  set_program_starter({});
  EXPECT_EQ(seen, "BackUp.bat|D0001|hidden");
}

TEST(RunAndWait, ReturnsExitStatus) {
  EXPECT_EQ(run_and_wait("/bin/sh", {"-c", "exit 3"}), 3);
  EXPECT_LT(run_and_wait("/no/such/file", {}), 0);
}

struct Recorder : HelpViewer {
  std::vector<HelpRequest> seen;
  void show_help(const HelpRequest& r) override { seen.push_back(r); }
};

TEST(Help, TopicTitleComesFromTheRegisteredFile) {
  TempDir dir;
  {
    std::ofstream f("WINNR.HLP");
    f << "# topics\r\n1010005\t" << sj("伝票番号の入力") << "\r\n1010006 " << sj("補助科目") << "\r\n";
  }
  EXPECT_EQ(show_help_topic(1), -1);   // no viewer
  Recorder rec;
  set_help_viewer(&rec);
  set_help_file(sj("WINNR.HLP") + std::string(55, ' '));
  EXPECT_EQ(show_help_topic(1010005), 0);
  show_help_topic(1010006);
  show_help_topic(1999999);
  show_help_contents();
  search_help(std::string(64, ' '));
  set_help_viewer(nullptr);
  ASSERT_EQ(rec.seen.size(), 5u);
  EXPECT_EQ(rec.seen[0].file, "WINNR.HLP");
  EXPECT_EQ(rec.seen[0].title, sj("伝票番号の入力"));
  EXPECT_EQ(rec.seen[1].title, sj("補助科目"));
  EXPECT_EQ(rec.seen[2].title, "");
  EXPECT_EQ(rec.seen[3].kind, HelpRequest::Kind::Contents);
  EXPECT_EQ(rec.seen[4].kind, HelpRequest::Kind::Keyword);
  EXPECT_EQ(rec.seen[4].keyword, "");
}

TEST(Help, TopicsListTheNumberedLinesInFileOrderFromTheProgramFolderToo) {
  TempDir dir;
  fs::create_directory("prog");
  {
    std::ofstream f("prog/WINNR.HLP");
    f << "# topics\r\n30 " << sj("残高") << "  \r\n\r\n" << sj("見出し") << "\r\n10\t\t" << sj("仕訳")
      << "\r\n1234567890123456789 too long\r\n20\r\n";
  }
  set_help_file(sj("WINNR.HLP"));
  EXPECT_TRUE(help_topics().empty());   // neither in the current folder nor beside the test
  set_program_folder(dir.path / "prog");
  const std::vector<HelpTopic> t = help_topics();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].topic, 30);
  EXPECT_EQ(t[0].title, sj("残高"));
  EXPECT_EQ(t[1].topic, 10);
  EXPECT_EQ(t[1].title, sj("仕訳"));
  EXPECT_EQ(t[2].topic, 20);
  EXPECT_EQ(t[2].title, "");
  EXPECT_EQ(help_title(10), sj("仕訳"));
  set_help_file("");
  EXPECT_TRUE(help_topics().empty());
  set_program_folder({});
}

TEST(ProgramFolder, IsTheExecutablesFolderUnlessSet) {
  EXPECT_TRUE(fs::exists(program_folder() / "hrb_platform_tests"));
  set_program_folder("/tmp");
  EXPECT_EQ(program_folder(), fs::path("/tmp"));
  set_program_folder({});
}

}  // namespace
}  // namespace hrb::platform
