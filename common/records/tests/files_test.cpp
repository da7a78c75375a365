// The record declarations as the keyed-file layer takes them: every declaration opens a keyed
// file, and the older fixed-asset layout is told apart from the current one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/records/dks.h"
#include "common/records/dks170.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"

namespace hrb {
namespace {

class RecordFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hrb-records-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    files::ignore(files::commit_all(), "a test may leave a commit fault set");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  files::HostPath at(const std::string& name) const { return {dir_ / name}; }
  std::filesystem::path dir_;
};

TEST_F(RecordFiles, EveryKeyedDeclarationMakesAFile) {
  int n = 0;
  for (const files::LayoutInfo* info : files::all_layouts()) {
    const files::FileDecl* d = info->decl ? info->decl() : nullptr;
    if (d == nullptr || d->keys.empty()) continue;   // shared records, the relative control file
    SCOPED_TRACE(d->id);
    files::KeyedFile f(*d);
    const std::string name = d->id + "-" + std::to_string(++n) + ".DAT";
    EXPECT_EQ(f.open(at(name), files::OpenMode::Output), "00");
    EXPECT_EQ(f.close(), "00");
    EXPECT_EQ(f.open(at(name), files::OpenMode::IO), "00");
    EXPECT_EQ(f.close(), "00");
  }
  EXPECT_GT(n, 20);
}

TEST_F(RecordFiles, AnOldFixedAssetFileOpensOnlyWithTheOldLayout) {
  const files::HostPath ks = at("D0001KS.DAT");
  {
    files::KeyedFile old(DKS170::decl());
    ASSERT_EQ(old.open(ks, files::OpenMode::Output), "00");
    DKS170::Rec r;
    r.initialize();
    r.set(DKS170::KS_CODE, 101);
    r.set(DKS170::KS_CODENO, 1);
    r.set(DKS170::KS_SYUTOKUGK, 1500000);
    ASSERT_EQ(old.write(r), "00");
    ASSERT_EQ(old.close(), "00");
  }
  files::KeyedFile now(DKS::decl());
  EXPECT_EQ(now.open(ks, files::OpenMode::IO), "39");

  files::KeyedFile old(DKS170::decl());
  ASSERT_EQ(old.open(ks, files::OpenMode::Input), "00");
  DKS170::Rec r;
  ASSERT_EQ(old.read_next(r), "00");
  EXPECT_EQ(r.get(DKS170::KS_KEY), "1010001");
  EXPECT_EQ(r.get(DKS170::KS_SYUTOKUGK), Decimal(1500000));

  // Converted as the recovery does it: bytes 0-169 kept, the new bytes blank.
  DKS::Rec converted(r.view());
  EXPECT_EQ(converted.get(DKS::KS_SYUTOKUGK), Decimal(1500000));
  EXPECT_EQ(converted.get(DKS::KS_KYU95KB), Decimal(0));
  EXPECT_EQ(converted.get(DKS::KS_NENGOKB), " ");
}

TEST_F(RecordFiles, PostingsComeBackInTheOrderOfTheirKeys) {
  files::KeyedFile mt(DMT::decl());
  ASSERT_EQ(mt.open(at("D0001MT.DAT"), files::OpenMode::Output), "00");
  // One entry of slip 2 dated after slip 1's; both post to 601000, slip 2 also to 100000.
  struct P { int kind; int swno; long kmcd; long date; };
  for (const P& p : {P{0, 2, 601000, 20240501}, P{1, 2, 100000, 20240501}, P{0, 1, 601000, 20240401},
                     P{1, 1, 311000, 20240401}}) {
    DMT::Rec r;
    r.initialize();
    r.set(DMT::MT_KIND, p.kind);
    r.set(DMT::MT_SWNO, p.swno);
    r.set(DMT::MT_KMCD, p.kmcd);
    r.set(DMT::MT_SWDT, p.date);
    ASSERT_EQ(mt.write(r), "00");
  }
  ASSERT_EQ(mt.close(), "00");
  ASSERT_EQ(mt.open(at("D0001MT.DAT"), files::OpenMode::Input), "00");
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KMCD, 601000);
  ASSERT_EQ(mt.start(r, files::Rel::GE, 1), "00");   // per account, by date
  ASSERT_EQ(mt.read_next(r), "00");
  EXPECT_EQ(r.get(DMT::MT_SWNO), Decimal(1));
  ASSERT_EQ(mt.read_next(r), "00");
  EXPECT_EQ(r.get(DMT::MT_SWNO), Decimal(2));
  ASSERT_EQ(mt.read_next(r), "10");
  EXPECT_EQ(mt.close(), "00");
}

}  // namespace
}  // namespace hrb
