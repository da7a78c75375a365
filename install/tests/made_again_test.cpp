// The control file and the management file made again, by the rule the start and mkinstall share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "common/records/cmk.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "install/made_again.h"
#include "install/system_files.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"
#include "support.h"

namespace hrb::install {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A control file made again from what of it reads, and the companies the data folder shows: each
// field kept where it was read whole and means what it says, and the record as a start judges it.
// The whole record of the installation (company 0012 current, save location "E:\保存") cut,
// emptied, garbled or not there at all, beside a data folder of one company (0012, in the list and
// in its master), of two, of none, or whose list and masters disagree.
TEST(ControlRebuild, KeepsEachFieldThatReadsWholeAndSaysWhatItLost) {
  CMK::Rec whole;
  for (std::size_t i = 0; i < CMK::kSize; ++i) whole.data()[i] = static_cast<char>('A' + i % 26);
  whole.set(CMK::CMK_FILE_NO, 12);
  whole.set(CMK::CMK_RUN_FLAG, 0);
  whole.set(CMK::CMK_DEV, "E:\\\x95\xdb\x91\xb6");   // E:\保存, CP932
  const std::string bytes = whole.str();
  const auto with = [&](std::size_t at, std::string_view put) {
    std::string b = bytes;
    b.replace(at, put.size(), put);
    return b;
  };
  const auto companies = [](std::set<int> masters, std::optional<std::set<int>> listed) {
    CompaniesShown s;
    s.masters = std::move(masters);
    s.listed = std::move(listed);
    return s;
  };
  const CompaniesShown one = companies({12}, std::set<int>{12});
  const CompaniesShown two = companies({5, 12}, std::set<int>{5, 12});
  const CompaniesShown none = companies({}, std::set<int>{});
  const CompaniesShown unlisted = companies({5, 12}, std::set<int>{12});   // a master the list does not hold
  const CompaniesShown unread = companies({12}, std::nullopt);             // the list's contents at fault
  using C = ControlRebuild::Company;
  struct Case {
    const char* what;
    std::optional<std::string> bytes;   // nullopt: the file is not there
    const CompaniesShown& shown;
    C company;
    std::string number;        // the record's after the rebuild
    std::string lost_number;
    char mark;
    bool mark_lost;
    bool location_lost;
  };
  const Case cases[] = {
      {"cut to 179 bytes: all kept", bytes.substr(0, 179), one, C::Kept, "0012", "", '0', false, false},
      {"cut inside the location", bytes.substr(0, 150), one, C::Kept, "0012", "", '0', false, true},
      {"cut before the mark", bytes.substr(0, 100), one, C::Kept, "0012", "", '1', true, true},
      {"cut inside the number, one company", bytes.substr(0, 5), one, C::Only, "0012", "", '1', true, true},
      {"cut inside the number, two", bytes.substr(0, 5), two, C::Lost, "0000", "", '0', true, true},
      {"no bytes, one company", "", one, C::Only, "0012", "", '1', true, true},
      {"no bytes, no company", "", none, C::None, "0000", "", '0', true, true},
      {"a slot of X'00'", std::string(CMK::kSize, '\0'), two, C::Lost, "0000", "", '0', true, true},
      {"a number not digits, one company", with(CMK::CMK_FILE_NO.off, "0X12"), one, C::Only, "0012", "", '0', false, false},
      {"a number not digits, two", with(CMK::CMK_FILE_NO.off, "0X12"), two, C::Lost, "0000", "", '0', false, false},
      // A number read that names no company is not taken for the only one: the file said another.
      {"a number without files, cut", with(CMK::CMK_FILE_NO.off, "0003").substr(0, 200), one, C::Lost, "0000", "0003", '0',
       false, false},
      {"no company, cut", with(CMK::CMK_FILE_NO.off, "    ").substr(0, 179), one, C::None, "0000", "", '0', false, false},
      {"no location, cut inside it", with(CMK::CMK_DEV.off, std::string(40, ' ')).substr(0, 140), one, C::Kept, "0012", "",
       '0', false, false},
      {"not there, one company", std::nullopt, one, C::Only, "0012", "", '1', true, true},
      {"not there, two", std::nullopt, two, C::Lost, "0000", "", '0', true, true},
      {"not there, no company", std::nullopt, none, C::None, "0000", "", '0', true, true},
      {"not there, a master the list has not", std::nullopt, unlisted, C::Lost, "0000", "", '0', true, true},
      {"not there, the list unread", std::nullopt, unread, C::Lost, "0000", "", '0', true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ControlRebuild> r =
        rebuild_control(c.bytes ? std::optional<std::string_view>(*c.bytes) : std::nullopt, [&] { return c.shown; });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->company, c.company);
    EXPECT_EQ(r->number(), c.number);
    EXPECT_EQ(r->lost_number, c.lost_number);
    EXPECT_EQ(r->record.view()[CMK::CMK_RUN_FLAG.off], c.mark);
    EXPECT_EQ(r->mark_lost, c.mark_lost);
    EXPECT_EQ(r->location_lost, c.location_lost);
    const std::string_view location = r->record.get(CMK::CMK_DEV);
    if (c.location_lost) {
      EXPECT_EQ(location, std::string(CMK::CMK_DEV.len, ' '));
    }
    // The bytes no function uses, as they were where they were read, blanks beyond.
    const std::string read = c.bytes.value_or("");
    const std::size_t kept = read.find_first_not_of('\0') == std::string::npos ? 0 : read.size();
    for (std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{7}, std::size_t{130}})
      EXPECT_EQ(r->record.view()[i], i < kept ? read[i] : ' ') << "byte " << i;
    if (!c.location_lost && read.size() >= CMK::CMK_DEV.off + CMK::kLocationWidth) {
      EXPECT_EQ(location, std::string(std::string_view(read).substr(CMK::CMK_DEV.off, CMK::kLocationWidth)) + std::string(84, ' '));
    }
  }
  // Companies a failed call kept from being looked at decide nothing: the record is not to be
  // written.  A number read needs the masters only.
  CompaniesShown list_failed = companies({12}, std::nullopt);
  list_failed.failed = files::status::kIoError;
  list_failed.failed_file = "DATA/S0000LS.DAT";
  list_failed.known = CompaniesShown::Known::Masters;
  CompaniesShown folder_failed = list_failed;
  folder_failed.masters.clear();
  folder_failed.known = CompaniesShown::Known::Nothing;
  const auto undecided = [&](std::optional<std::string_view> b, const CompaniesShown& s) {
    const std::optional<ControlRebuild> r = rebuild_control(b, [&] { return s; });
    return r && r->companies_failed == files::status::kIoError;
  };
  EXPECT_TRUE(undecided(std::nullopt, list_failed));
  EXPECT_TRUE(undecided(std::string_view(bytes).substr(0, 5), list_failed));
  EXPECT_FALSE(undecided(std::string_view(bytes).substr(0, 179), list_failed));   // 0012 read: its master stands
  EXPECT_TRUE(undecided(std::string_view(bytes).substr(0, 179), folder_failed));

  // A whole record of a company, or of none, needs no rebuild; nor does one whose number names a
  // company without files (the start takes it for none found, as before).  The companies are not
  // looked at for it.
  const ShowCompanies never = [] {
    ADD_FAILURE() << "the data folder looked at for a whole record";
    return CompaniesShown{};
  };
  EXPECT_FALSE(rebuild_control(bytes, never).has_value());
  EXPECT_FALSE(rebuild_control(with(CMK::CMK_FILE_NO.off, "    "), never).has_value());
  EXPECT_FALSE(rebuild_control(with(CMK::CMK_FILE_NO.off, "0003"), never).has_value());
  EXPECT_FALSE(rebuild_control(bytes + "more", never).has_value());
}

void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

void write_list(const fs::path& file, const std::vector<std::pair<int, int>>& entries) {   // number, deleted mark
  files::KeyedFile ls(SLS::decl());
  ASSERT_TRUE(ls.open(files::HostPath{file}, files::OpenMode::Output).ok());
  for (const auto& [n, deleted] : entries) {
    SLS::Rec e;
    e.initialize();
    e.set(SLS::LS_FLNO, n);
    e.set(SLS::LS_DELKB, deleted);
    ASSERT_TRUE(ls.write(e).ok());
  }
  ASSERT_TRUE(ls.close().ok());
}

// The companies a data folder shows: the masters by their names (any case, files only), the
// list's entries that are not free; the only company where both show one and the same.
TEST(ControlRebuild, TheCompaniesAreTheMastersAndTheListsEntries) {
  TempDir dir;
  const fs::path data = dir.path();
  spit(data / "D0001JM.DAT", "master 1");
  spit(data / "d0003jm.dat", "master 3");
  spit(data / "D0002KM.DAT", "accounts of 2, no master");
  fs::create_directories(data / "D0004JM.DAT");   // a folder, not a master
  write_list(data / "S0000LS.DAT", {{1, 0}, {2, 1}, {3, 0}});
  CompaniesShown shown = companies_in(data);
  EXPECT_EQ(shown.masters, (std::set<int>{1, 3}));
  ASSERT_TRUE(shown.listed.has_value());
  EXPECT_EQ(*shown.listed, (std::set<int>{1, 3}));
  EXPECT_FALSE(shown.only().has_value());

  fs::remove(data / "d0003jm.dat");
  write_list(data / "S0000LS.DAT", {{1, 0}, {2, 1}, {3, 1}});
  shown = companies_in(data);
  EXPECT_EQ(shown.only(), 1);

  // A list that cannot be read shows nothing: the masters alone do not choose.  Its contents at
  // fault are no failed call.
  spit(data / "S0000LS.DAT", "not a list");
  shown = companies_in(data);
  EXPECT_FALSE(shown.listed.has_value());
  EXPECT_FALSE(shown.only().has_value());
  EXPECT_TRUE(shown.stands(1));
  EXPECT_EQ(shown.known, CompaniesShown::Known::All);
}

// The management file the installation ships, built into the library, is the one mkinstall
// writes; a file the screens cannot use for what it holds (not there, without its record "1",
// damaged, of another layout) is made again as shipped, and a whole one is left byte for byte.
TEST(ManagementRebuild, AFileTheScreensCannotUseIsMadeAgainAsShipped) {
  const SCMS::Rec& shipped = shipped_management();
  EXPECT_EQ(shipped, load_system_data(testing::kSources).management);
  EXPECT_EQ(shipped.get(SCMS::CMS_NENGOUNM.at(1)), sj("令和"));

  TempDir dir;
  const fs::path file = dir.path() / "S0000CMS.DAT";
  using R = ManagementRebuild::Result;
  struct Case {
    const char* what;
    std::function<void()> make;
    files::FileStatus found;
  };
  const Case cases[] = {
      {"not there", [&] { fs::remove(file); }, files::status::kMissing},
      {"without its record",
       [&] {
         files::KeyedFile f(SCMS::decl());
         ASSERT_TRUE(f.open(files::HostPath{file}, files::OpenMode::Output).ok());
         ASSERT_TRUE(f.close().ok());
       },
       files::status::kNotFound},
      {"bytes of no file of the layer", [&] { spit(file, std::string(4096, 'x')); }, files::status::kMismatch},
      {"damaged",
       [&] {
         files::KeyedFile f(SCMS::decl());
         ASSERT_TRUE(f.open(files::HostPath{file}, files::OpenMode::Output).ok());
         ASSERT_TRUE(f.write(shipped).ok());
         ASSERT_TRUE(f.close().ok());
         fs::resize_file(file, fs::file_size(file) / 2);
       },
       files::status::kDamaged},
      {"of another layout",
       [&] {
         files::KeyedFile f(SLS::decl());
         ASSERT_TRUE(f.open(files::HostPath{file}, files::OpenMode::Output).ok());
         ASSERT_TRUE(f.close().ok());
       },
       files::status::kMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const ManagementRebuild m = rebuild_management(file, shipped);
    EXPECT_EQ(m.result, R::MadeAgain);
    EXPECT_EQ(m.found, c.found);
    const std::vector<std::string> records = testing::read_all(file, SCMS::decl());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], shipped.str());
  }
  // Whole, it is left as it is, whatever it holds.
  {
    SCMS::Rec mine = shipped;
    mine.set(SCMS::CMS_NAME, "OURS");
    files::KeyedFile f(SCMS::decl());
    ASSERT_TRUE(f.open(files::HostPath{file}, files::OpenMode::Output).ok());
    ASSERT_TRUE(f.write(mine).ok());
    ASSERT_TRUE(f.close().ok());
  }
  const std::string before = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_EQ(rebuild_management(file, shipped).result, R::Whole);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
}  // namespace hrb::install
