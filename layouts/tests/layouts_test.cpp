// Every layout of the installation: it loads (valid JSON, known members, its groups named, its
// edit patterns readable, its base there), it names its own form, its file name is a form name,
// and it passes the layout checks (fields inside their records, no undeclared overlaps, patterns
// that hold their fields' digits and signs, everything on the paper).
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/print/check.h"
#include "runtime/print/layout.h"

namespace hrb::print {
namespace {

TEST(Layouts, EveryLayoutLoadsAndPassesItsChecks) {
  const std::filesystem::path dir = HRB_LAYOUTS_DIR;
  Registry reg({dir});
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    ++files;
    std::string stem = e.path().stem().string();
    bool name_ok = !stem.empty() && stem.size() <= 8;
    for (char c : stem) name_ok = name_ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    EXPECT_TRUE(name_ok) << e.path().filename() << ": a layout file is named after its form (up to 8 capitals and digits)";
    if (!name_ok) continue;
    const FormLayout* lay = reg.find(stem);
    if (!lay) {
      ADD_FAILURE() << reg.error(stem);
      continue;
    }
    for (const std::string& p : check_layout(*lay)) ADD_FAILURE() << p;
  }
  EXPECT_EQ(static_cast<std::size_t>(files), reg.forms().size());
  RecordProperty("layouts", files);
}

}  // namespace
}  // namespace hrb::print
