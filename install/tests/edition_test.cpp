// The edition of an installation: which of a library's builds it holds, kept by a refresh, and
// changed only while no company has link work files.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/installer.h"
#include "install/tests/support.h"
#include "runtime/testing/command.h"

namespace hrb::install {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::spit;
using testing::TempDir;

const fs::path kProgramDir = HRB_PROGRAM_DIR;

// A program folder with both builds of HRB280 (the older in older/) and the build's data.
struct TwoEditions {
  TempDir tmp;
  fs::path bin = tmp.path() / "bin", dir = tmp.path() / "winnr";
  TempDir data;
  InstallOptions o;

  TwoEditions() {
    fs::create_directories(bin / "older");
    spit(bin / "WINNR", "#!/bin/sh\n");
    fs::permissions(bin / "WINNR", fs::perms::owner_all);
    spit(bin / "HRB010.so", "journal");
    spit(bin / "HRB280.so", "current import");
    spit(bin / "older" / "HRB280.so", "older import");
    fs::copy(kProgramDir / "install-data", data.path(), fs::copy_options::recursive);
    spit(data.path() / "program.lst", "WINNR\nHRB010.so\nHRB280.so\nolder/HRB280.so\n");
    o.dir = dir;
    o.program_dir = bin;
    o.data_dir = data.path();
  }
  InstallReport run(Mode mode, const std::string& edition = "") {
    o.mode = mode;
    o.edition = edition;
    return install(o);
  }
  std::string edition_set() const { return slurp(dir / kEditionFile); }
};

TEST(Edition, OneBuildOfTheLibraryInstalledAndKeptByARefresh) {
  TwoEditions t;
  EXPECT_EQ(t.run(Mode::Fresh).edition, "current");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "current import");
  EXPECT_EQ(t.edition_set(), "current\n");
  EXPECT_FALSE(fs::exists(t.dir / "older"));

  // A change puts the other build in its place under the same name, listed once.
  EXPECT_EQ(t.run(Mode::Update, "older").edition, "older");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "older import");
  EXPECT_EQ(slurp(t.dir / "HRB010.so"), "journal");
  EXPECT_EQ(t.edition_set(), "older\nHRB280.so\n");
  const std::vector<std::string> listed = installed_program_files(t.dir);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "HRB280.so"), 1);
  EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const std::string& n) { return n.rfind("older/", 0) == 0; }), 0);

  // --update and --force without an edition refresh the edition installed.
  spit(t.bin / "older" / "HRB280.so", "older import, rebuilt");
  EXPECT_EQ(t.run(Mode::Update).edition, "older");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "older import, rebuilt");
  EXPECT_EQ(t.run(Mode::Force).edition, "older");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "older import, rebuilt");

  // Back again.
  t.run(Mode::Update, "current");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "current import");
  EXPECT_EQ(t.edition_set(), "current\n");
}

TEST(Edition, AChangeWaitsUntilNoCompanyHasLinkWorkFiles) {
  TwoEditions t;
  t.run(Mode::Fresh, "older");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "older import");
  // Work files of two companies, in the data folder and in another one NRPATH.SET names; files of
  // other names are no link work files.
  spit(t.dir / "DATA" / "D0001PB.DAT", "work lines");
  fs::create_directories(t.dir / "DATA2");
  spit(t.dir / "DATA2" / "d0002pa.dat", "link lines");
  spit(t.dir / "DATA" / "D0001PL.DAT", "x");
  spit(t.dir / "DATA" / "D001PB.DAT", "x");
  spit(t.dir / "NRPATH.SET", "DATA2\\  data folder\n");
  EXPECT_EQ(link_work_files(t.dir), (std::vector<std::string>{"DATA/D0001PB.DAT", "DATA2/d0002pa.dat"}));

  try {
    t.run(Mode::Update, "current");
    ADD_FAILURE() << "the edition changed with work files there";
  } catch (const InstallError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("the edition stays older"), std::string::npos) << m;
    EXPECT_NE(m.find("DATA/D0001PB.DAT, DATA2/d0002pa.dat"), std::string::npos) << m;
  }
  EXPECT_THROW(t.run(Mode::Force, "current"), InstallError);
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "older import");
  EXPECT_EQ(t.edition_set(), "older\nHRB280.so\n");
  // A refresh that keeps the edition is no change.
  EXPECT_EQ(t.run(Mode::Update).edition, "older");
  EXPECT_EQ(t.run(Mode::Update, "older").edition, "older");

  fs::remove(t.dir / "DATA" / "D0001PB.DAT");
  EXPECT_THROW(t.run(Mode::Update, "current"), InstallError);
  fs::remove(t.dir / "DATA2" / "d0002pa.dat");
  EXPECT_EQ(t.run(Mode::Update, "current").edition, "current");
  EXPECT_EQ(slurp(t.dir / "HRB280.so"), "current import");
}

TEST(Edition, AnEditionTheBuildLacksOrABadNameIsRefused) {
  TwoEditions t;
  for (const char* edition : {"newer", "../bin", "Older", "older/HRB280.so"}) {
    EXPECT_THROW(t.run(Mode::Fresh, edition), InstallError) << edition;
    EXPECT_FALSE(fs::exists(t.dir / "HRB280.so")) << edition;
  }
  // An installation made before editions existed has the current one.
  t.run(Mode::Fresh);
  fs::remove(t.dir / kEditionFile);
  EXPECT_EQ(installed_edition(t.dir), "current");
  spit(t.dir / kEditionFile, "../../x\n");
  EXPECT_EQ(installed_edition(t.dir), "current");
}

// The real build: both editions are built, mkinstall --edition installs the older one.
TEST(Edition, MkinstallInstallsTheBuildsOlderImport) {
  ASSERT_TRUE(fs::exists(kProgramDir / "older" / "HRB280.so")) << "the older edition is not built";
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  int status = -1;
  std::string out = hrb::testing::command_output(
      (kProgramDir / "mkinstall").string() + " --edition older '" + dir.string() + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find(", edition older"), std::string::npos) << out;
  EXPECT_EQ(slurp(dir / "HRB280.so"), slurp(kProgramDir / "older" / "HRB280.so"));
  EXPECT_NE(slurp(dir / "HRB280.so"), slurp(kProgramDir / "HRB280.so"));

  spit(dir / "DATA" / "D0001PA.DAT", "link lines");
  out = hrb::testing::command_output((kProgramDir / "mkinstall").string() + " --update --edition current '" +
                                         dir.string() + "' 2>&1",
                                     &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("DATA/D0001PA.DAT"), std::string::npos) << out;
  out = hrb::testing::command_output((kProgramDir / "mkinstall").string() + " --edition 2>&1", &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("usage"), std::string::npos) << out;
}

}  // namespace
}  // namespace hrb::install
