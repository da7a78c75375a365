// The ledger's settings file HRB070.INI: the defaults without it, the options as written, and a
// hand-edited line whose digits an option cannot have.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "books/HRB070/settings.h"
#include "runtime/testing/harness.h"

namespace hrb::hrb070 {
namespace {

using A = HRB070_WORK_COMMON_AREA;

// The twelve options in the file's order, then the paper the print selection starts with.
std::string options(const A::Rec& a) {
  std::string s;
  for (const files::Zoned f : {A::WK_KMNM_KB, A::WK_PGNO_KB, A::WK_JMNM_KB, A::WK_JMCD_KB, A::WK_TEKI_KB,
                               A::WK_SWNO_KB, A::WK_KYUSI_KB, A::WK_INJIITI, A::WK_YOKOITI, A::WK_PGGYO,
                               A::WK_YOSIDEF_KB, A::WK_ZEIK_KB})
    s += std::string(a.get_int(f) < 10 && f.digits == 2 ? "0" : "") + std::to_string(a.get_int(f));
  return s + "/" + std::to_string(a.get_int(A::WK_YOUSI_KB));
}

void write_line(const std::string& line) {
  std::ofstream out(kSettingsFile, std::ios::binary);
  out << line << "\r\n";
}

TEST(Settings, ReadAsWrittenOrClampedToEachOptionsValues) {
  testing::Harness h({.mkinstall = false});
  A::Rec a;
  a.initialize();
  get_propt(a);
  EXPECT_EQ(options(a), "1111111112911/1") << "no file: the defaults";
  const struct { const char* line; const char* want; } cases[] = {
      {"2322121322821", "2322121322821/2"},   // every option at a value it can have
      {"", "1111111112931/3"},                // an empty line: the defaults, the dedicated form
      {"             ", "1111111112931/3"},   // blanks read as 0
      {"2305295272853", "2311211212831/3"},   // 0, 5, 9, 7, 5 and 3 are no option's values
      {"2305295270553", "2311211212931/3"},   // 05 lines a page
      {"2B22121322B21", "2122121322921/2"},   // a character that is no digit has no value ("B", lines "2B")
      {"23", "2311111112931/3"},              // a short line: the rest as 0
  };
  for (const auto& c : cases) {
    write_line(c.line);
    a.initialize();
    get_propt(a);
    EXPECT_EQ(options(a), c.want) << '"' << c.line << '"';
  }
}

TEST(Settings, WrittenAsOneLineOfTheOptions) {
  testing::Harness h({.mkinstall = false});
  write_line("2322121322821");
  A::Rec a;
  a.initialize();
  get_propt(a);
  a.set(A::WK_PGGYO, 27);
  wrt_propt(a);
  std::ifstream in(kSettingsFile, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(all.size(), 13u);
  EXPECT_EQ(all.substr(0, 13), "2322121322721");
  EXPECT_EQ(all.find('\n'), all.size() - 1) << "one line";
  a.initialize();
  get_propt(a);
  EXPECT_EQ(options(a), "2322121322721/2");
}

}  // namespace
}  // namespace hrb::hrb070
