// A record stored over the record as it stands: another program's change of bytes the screen does
// not store goes through, a change of what it stores (or a record written or removed since) stops
// the change, told as another program's change of what the screen loaded.
#include "common/stores_over.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/changed_since_loaded.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"

namespace hrb::common {
namespace {

// Records of 8 bytes: the key "0001", two bytes the screen shows and stores ("NM"), two bytes
// other programs keep writing beside them ("TT").
files::FileDecl decl() { return {"TST", 8, {files::KeyDecl{{{0, 4}}}}}; }

TEST(StoresOver, GoesOnUnlessItLosesAnotherProgramsChange) {
  struct Case {
    const char* what;
    std::optional<std::string> loaded, now, stored;   // none: no record
    bool goes_on;
  };
  const Case cases[] = {
      {"nothing changed since", "0001NMTT", "0001NMTT", "0001nmTT", true},
      {"the totals changed since, kept", "0001NMTT", "0001NM99", "0001nm99", true},
      {"the name changed since, stored over", "0001NMTT", "0001XYTT", "0001nmTT", false},
      {"the name changed since as the screen stores it", "0001NMTT", "0001nmTT", "0001nmTT", true},
      {"the totals changed since, stored over as loaded", "0001NMTT", "0001NM99", "0001nmTT", false},
      {"written since where the screen found none", std::nullopt, "0001XYTT", "0001nmTT", false},
      {"removed since", "0001NMTT", std::nullopt, "0001nmTT", false},
      {"new, and none there still", std::nullopt, std::nullopt, "0001nmTT", true},
      {"removed, nothing changed since", "0001NMTT", "0001NMTT", std::nullopt, true},
      {"removed over the totals changed since", "0001NMTT", "0001NM99", std::nullopt, false},
  };
  testing::Harness h({.mkinstall = false});
  files::KeyedFile f(decl());
  ASSERT_EQ(f.open("K.DAT", files::OpenMode::Output), "00");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WholeChange change({&f});
    ASSERT_TRUE(change.lock());
    auto data = [](const std::optional<std::string>& r) { return r ? r->data() : nullptr; };
    EXPECT_EQ(stores_over(change, f, data(c.loaded), data(c.now), data(c.stored)), c.goes_on);
    EXPECT_EQ(change.changed(), !c.goes_on);
    if (c.goes_on) {
      files::abandon_unit({&f});
      continue;
    }
    EXPECT_EQ(change.file(), f.host_path());
    EXPECT_EQ(change.text("own"), changed_since_loaded_text());
    EXPECT_FALSE(change.commit());
  }
  ASSERT_EQ(f.close(), "00");
}

}  // namespace
}  // namespace hrb::common
