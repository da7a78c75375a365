// mkinstall: a complete folder from the build, refusals, and what --update and --force keep.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "common/records/scms.h"
#include "common/records/skp.h"
#include "common/records/sls.h"
#include "install/installer.h"
#include "install/system_files.h"
#include "runtime/testing/command.h"
#include "install/tests/support.h"
#include "runtime/files/file.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::install {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::spit;
using testing::TempDir;

const fs::path kProgramDir = HRB_PROGRAM_DIR;

// Runs the built mkinstall; returns its exit status.
int mkinstall(const std::string& args, std::string* output = nullptr) {
  int status = -1;
  std::string out = hrb::testing::command_output((kProgramDir / "mkinstall").string() + " " + args + " 2>&1", &status);
  if (output) *output = out;
  return status;
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

void make_executable(const fs::path& p, const std::string& body = "#!/bin/sh\n") {
  spit(p, body);
  fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

TEST(Mkinstall, MakesACompleteFolder) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  std::string out;
  ASSERT_EQ(mkinstall(q(dir), &out), 0) << out;

  // Every program file of the build, the very same file.
  const auto programs = program_files(kProgramDir, kProgramDir / "install-data" / "program.lst");
  EXPECT_NE(std::find(programs.begin(), programs.end(), "mkinstall"), programs.end());
  for (const std::string& name : programs) {
    ASSERT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(slurp(dir / name), slurp(kProgramDir / name)) << name;
  }
  for (const char* name : {"libhrb_files.so", "libhrb_records.so", "libhrb_text.so"})
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  if (fs::exists(kProgramDir / "WINNR")) {
    EXPECT_EQ(::access((dir / "WINNR").c_str(), X_OK), 0);
  }
  EXPECT_FALSE(fs::exists(dir / "install-data"));

  for (const auto& e : fs::directory_iterator(fs::path(HRB_SOURCE_DIR) / "layouts")) {
    if (e.path().extension() == ".json") {
      EXPECT_TRUE(fs::exists(dir / "layouts" / e.path().filename())) << e.path();
    }
  }

  for (const std::string& name : system_file_names()) EXPECT_TRUE(fs::exists(dir / "DATA" / name)) << name;
  for (const char* name : {"NRPATH.SET", "DRIVES.SET", "PRINT.SET", "WINNR.INI", "WINNR.HLP", "ICO-HARUNIR.ico"})
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::exists(dir / "旧減価償却率表.CSV"));
  for (const char* folder : {"PRINT", "drives/A", "drives/C", "drives/E"}) EXPECT_TRUE(fs::is_directory(dir / folder)) << folder;

  EXPECT_EQ(slurp(dir / "NRPATH.SET").substr(0, 4), "DATA");
  EXPECT_EQ(slurp(dir / "WINNR.INI"), "10.0.22\n");
  EXPECT_NE(slurp(dir / "PRINT.SET").find("\n*=preview"), std::string::npos);
  EXPECT_NE(slurp(dir / "DRIVES.SET").find("\nA=drives/A"), std::string::npos);
  // The help file: CP932 lines "<topic> <title>".
  const std::string help = slurp(dir / "WINNR.HLP");
  EXPECT_NE(help.find("\r\n1010000 " + sj("単行仕訳") + "\r\n"), std::string::npos);
  // The icon: a Windows icon with its three sizes.
  const std::string icon = slurp(dir / "ICO-HARUNIR.ico");
  ASSERT_GT(icon.size(), 6u);
  EXPECT_EQ(icon.substr(0, 6), std::string("\0\0\1\0\3\0", 6));
}

// A data-only folder, as the tests and scenarios use: the data, settings and layouts, no binaries.
TEST(Mkinstall, DataOnlyLeavesTheBinariesInTheProgramFolder) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "data-only";
  std::string out;
  ASSERT_EQ(mkinstall("--data-only " + q(dir), &out), 0) << out;
  for (const std::string& name : system_file_names()) EXPECT_TRUE(fs::exists(dir / "DATA" / name)) << name;
  for (const char* name : {"NRPATH.SET", "PRINT.SET", "WINNR.HLP", "WINNR.INI"}) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / "layouts"));
  for (const char* name : {"WINNR", "mkinstall", "libhrb_files.so", "TQSUP.so"}) EXPECT_FALSE(fs::exists(dir / name)) << name;
  // It is an installation: a second plain run refuses it, --update takes it.
  EXPECT_NE(mkinstall("--data-only " + q(dir), &out), 0);
  EXPECT_EQ(mkinstall("--update --data-only " + q(dir), &out), 0) << out;
}

// The data tool shows every system file of a fresh installation field by field.
TEST(Mkinstall, DatdumpShowsEverySystemFile) {
  ASSERT_TRUE(fs::exists(kProgramDir / "datdump")) << "datdump is not in this build";
  TempDir tmp;
  ASSERT_EQ(mkinstall(q(tmp.path())), 0);
  struct Case {
    const char* file;
    const char* layout;
    const char* field;
    int records;
  };
  const Case cases[] = {
      {"S0000ZR.DAT", "SZR", "ZR-ZEIRITU", 241},   {"S0000NR1.DAT", "SNR", "NR-SZK3", 136},
      {"S0000NR2.DAT", "SNR", "NR-SZK3", 122},     {"S0000NR3.DAT", "SNR", "NR-SZK3", 76},
      {"S0000NR4.DAT", "SNR", "NR-SZK3", 82},      {"S0000NR.DAT", "DKM", "KM-SZK3", 136},
      {"S0000T1.DAT", "DTM", "TM-TEKI", 400},
      {"S0000T21.DAT", "DTK", "TK-NAME(40)", 71},  {"S0000T22.DAT", "DTK", "TK-NAME(40)", 72},
      {"S0000T23.DAT", "DTK", "TK-NAME(40)", 46},  {"S0000T24.DAT", "DTK", "TK-NAME(40)", 50},
      {"S0000KTM.DAT", "SKTM", "KTM-SZANGAK", 11}, {"S0000KR.DAT", "SKR", "KR-TEIRITU", 99},
      {"S0000KRS.DAT", "SKRS", "KRS-HOSYORITU", 198}, {"S0000CMS.DAT", "SCMS", "CMS-NENDIF(6)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int status = -1;
    const std::string out = hrb::testing::command_output(
        (kProgramDir / "datdump").string() + " --layout " + c.layout + " " + q(tmp.path() / "DATA" / c.file) + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << out.substr(0, 300);
    EXPECT_NE(out.find(std::string("  ") + c.field + " @"), std::string::npos);
    EXPECT_NE(out.find("\n" + std::to_string(c.records) + " records"), std::string::npos);
  }
}

TEST(Mkinstall, RefusesWhatItMustNotOverwrite) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  ASSERT_EQ(mkinstall(q(dir)), 0);
  std::string out;
  EXPECT_EQ(mkinstall(q(dir), &out), 1);
  EXPECT_NE(out.find("holds an installation already"), std::string::npos) << out;

  // A folder of other things is no installation to refresh either.
  const fs::path other = tmp.path() / "papers";
  fs::create_directories(other);
  spit(other / "letter.txt", "x");
  for (const char* mode : {"", "--update ", "--force "}) {
    EXPECT_EQ(mkinstall(mode + q(other), &out), 1) << mode;
    EXPECT_NE(out.find("holds no installation"), std::string::npos) << out;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);

  EXPECT_EQ(mkinstall(q(kProgramDir) + " --update", &out), 1);
  EXPECT_NE(out.find("cannot be the program folder"), std::string::npos) << out;
  EXPECT_EQ(mkinstall("--update --force " + q(dir)), 2);
  EXPECT_EQ(mkinstall(""), 2);
  EXPECT_EQ(mkinstall("--frobnicate " + q(dir)), 2);
  // An existing empty folder is a fresh installation (the scenario runner makes one).
  fs::create_directories(tmp.path() / "empty");
  EXPECT_EQ(mkinstall(q(tmp.path() / "empty")), 0);
  EXPECT_TRUE(fs::exists(tmp.path() / "empty" / "DATA" / "S0000NR1.DAT"));
}

// Adds a record to an account model, as the model editor would.
void add_model_account(const fs::path& file) {
  files::KeyedFile f(SNR::decl("SNR1"));
  ASSERT_TRUE(f.open(files::HostPath{file}, files::OpenMode::IO) == files::status::kOk);
  SNR::Rec r;
  r.initialize();
  r.set(SNR::NR_KMCD, 777000);
  r.set(SNR::NR_NAM, sj("追加科目"));
  ASSERT_TRUE(f.write(r) == files::status::kOk);
  EXPECT_EQ(f.close(), files::status::kOk);
}

void set_current_company(const fs::path& file, int number) {
  files::RelativeFile f(CMK::kSize);
  ASSERT_TRUE(f.open(files::HostPath{file}, files::OpenMode::IO) == files::status::kOk);
  CMK::Rec r;
  ASSERT_TRUE(f.read(1, r.data()) == files::status::kOk);
  r.set(CMK::CMK_FILE_NO, number);
  ASSERT_TRUE(f.rewrite(1, r.data()) == files::status::kOk);
  EXPECT_EQ(f.close(), files::status::kOk);
}

int current_company(const fs::path& file) {
  files::RelativeFile f(CMK::kSize);
  if (!(f.open(files::HostPath{file}, files::OpenMode::Input) == files::status::kOk)) return -1;
  CMK::Rec r;
  const bool ok = f.read(1, r.data()) == files::status::kOk;
  files::ignore(f.close(), "opened for input: nothing to commit");
  return ok ? r.get_int(CMK::CMK_FILE_NO) : -1;
}

TEST(Mkinstall, UpdateAndForceKeepCompaniesAndSettings) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  ASSERT_EQ(mkinstall(q(dir)), 0);
  const fs::path data = dir / "DATA";

  // A company, the registration list and the journal dictionary, edited settings, an edited
  // account model, a current company; one system file lost.
  const std::map<std::string, std::string> company = {
      {"D0001JM.DAT", "journal"}, {"D0001KM.DAT", "accounts"}, {"S0000LS.DAT", "list"}, {"S0000SJ.DAT", "dictionary"},
      {"S0000KP.DAT", "the user's aggregation lines"}};
  for (const auto& [name, body] : company) spit(data / name, body);
  spit(dir / "PRINT.SET", "*=pdf\n");
  spit(dir / "DRIVES.SET", "A=/media/floppy\n");
  add_model_account(data / "S0000NR1.DAT");
  set_current_company(data / "S0000CMK.DAT", 1);
  fs::remove(data / "S0000KR.DAT");
  fs::remove(dir / "WINNR.HLP");
  const std::string rates_before = slurp(dir / "旧減価償却率表.CSV");

  std::string out;
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  for (const auto& [name, body] : company) EXPECT_EQ(slurp(data / name), body) << name;
  EXPECT_EQ(slurp(dir / "PRINT.SET"), "*=pdf\n");
  EXPECT_EQ(slurp(dir / "DRIVES.SET"), "A=/media/floppy\n");
  EXPECT_EQ(testing::read_all(data / "S0000NR1.DAT", SNR::decl("SNR1")).size(), 137u);   // the edit stays
  EXPECT_EQ(testing::read_all(data / "S0000KR.DAT", SKR::decl()).size(), 99u);          // the lost file is back
  EXPECT_TRUE(fs::exists(dir / "WINNR.HLP"));
  EXPECT_EQ(current_company(data / "S0000CMK.DAT"), 1);
  EXPECT_EQ(slurp(dir / "旧減価償却率表.CSV"), rates_before);

  ASSERT_EQ(mkinstall("--force " + q(dir), &out), 0) << out;
  for (const auto& [name, body] : company) EXPECT_EQ(slurp(data / name), body) << name;
  EXPECT_EQ(slurp(dir / "PRINT.SET"), "*=pdf\n");
  EXPECT_EQ(testing::read_all(data / "S0000NR1.DAT", SNR::decl("SNR1")).size(), 136u);   // rebuilt
  EXPECT_EQ(current_company(data / "S0000CMK.DAT"), 1);                                 // still current

  // Aggregation parameters the user has deleted are shipped again.
  fs::remove(data / "S0000KP.DAT");
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_EQ(testing::read_all(data / "S0000KP.DAT", SKP::decl()).size(), load_system_data(testing::kSources).aggregation_lines.size());

  // A control file without its record 1 is made anew.
  spit(data / "S0000CMK.DAT", "");
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_EQ(current_company(data / "S0000CMK.DAT"), 0);
}

// A control file whose record 1 cannot be used is made again by --update and --force from what
// of it reads, as the program's start makes it, and told: the current company kept where its
// master stands in a data folder (DATA, or the one NRPATH.SET names), the save location where it
// was read whole, a running mark cut away set so that the next start tests and recovers.  A whole
// record is left byte for byte as it is.
TEST(Mkinstall, AControlFileItCannotUseIsMadeAgainKeepingWhatReads) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  ASSERT_EQ(mkinstall(q(dir)), 0);
  const fs::path control = dir / "DATA" / "S0000CMK.DAT";
  fs::create_directories(dir / "BOOKS");
  spit(dir / "NRPATH.SET", "BOOKS\r\n");
  spit(dir / "BOOKS" / "D0003JM.DAT", "company 3");
  {
    files::RelativeFile f(CMK::kSize);
    ASSERT_EQ(f.open(files::HostPath{control}, files::OpenMode::IO), files::status::kOk);
    CMK::Rec r;
    ASSERT_EQ(f.read(1, r.data()), files::status::kOk);
    r.set(CMK::CMK_FILE_NO, 3);
    r.set(CMK::CMK_DEV, "E:\\SAVE");
    ASSERT_EQ(f.rewrite(1, r.data()), files::status::kOk);
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  const std::string whole = slurp(control);
  struct Case {
    const char* mode;
    std::size_t cut;
    std::string note;   // what mkinstall tells, after "mkinstall: DATA/S0000CMK.DAT: "
    char mark;
    std::string location;
  };
  const Case cases[] = {
      {"--update", 179, "record 1 could not be used; made again from what of it reads; company 0003 is still current", '0', "E:\\SAVE"},
      {"--force", 179, "record 1 could not be used; made again from what of it reads; company 0003 is still current", '0', "E:\\SAVE"},
      {"--update", 100,
       "record 1 could not be used; made again from what of it reads; company 0003 is still current; its running mark could "
       "not be read, so the next start tests and recovers the files; its save location could not be read: give it again at "
       "the save",
       '1', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.cut));
    spit(control, whole.substr(0, c.cut));
    std::string out;
    ASSERT_EQ(mkinstall(std::string(c.mode) + " " + q(dir), &out), 0) << out;
    EXPECT_THAT(out, ::testing::HasSubstr("mkinstall: DATA/S0000CMK.DAT: " + c.note + "\n"));
    const std::string now = slurp(control);
    ASSERT_EQ(now.size(), CMK::kSize);
    const CMK::Rec r(now);
    EXPECT_EQ(current_company(control), 3);
    EXPECT_EQ(now[CMK::CMK_RUN_FLAG.off], c.mark);
    EXPECT_EQ(text::rtrim(r.get(CMK::CMK_DEV)), c.location);
    // Made again, it is whole: the next run leaves it as it is and tells nothing of it.
    ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
    EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("S0000CMK.DAT")));
    EXPECT_EQ(slurp(control), now);
  }
  // Not there at all: made anew as the start makes it, the one company the list and the masters
  // of the data folder show made current, its mark taken as set.
  {
    files::KeyedFile ls(SLS::decl());
    ASSERT_EQ(ls.open(files::HostPath{dir / "BOOKS" / "S0000LS.DAT"}, files::OpenMode::Output), files::status::kOk);
    SLS::Rec e;
    e.initialize();
    e.set(SLS::LS_FLNO, 3);
    ASSERT_EQ(ls.write(e), files::status::kOk);
    EXPECT_EQ(ls.close(), files::status::kOk);
  }
  fs::remove(control);
  {
    std::string out;
    ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
    EXPECT_THAT(out, ::testing::HasSubstr("mkinstall: DATA/S0000CMK.DAT: was not there; made anew; company 0003, the only "
                                          "company of the data folder, is current; its running mark could not be read, so "
                                          "the next start tests and recovers the files; its save location could not be "
                                          "read: give it again at the save\n"));
    EXPECT_EQ(current_company(control), 3);
    EXPECT_EQ(slurp(control)[CMK::CMK_RUN_FLAG.off], '1');
  }
  // A company whose master stands only in the folder the programs do not read (DATA, while
  // NRPATH.SET names BOOKS), or in none, is not kept current: the start would find no files of it.
  fs::remove(dir / "BOOKS" / "D0003JM.DAT");
  spit(dir / "DATA" / "D0003JM.DAT", "company 3, left over");
  spit(control, whole.substr(0, 179));
  std::string out;
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("its current company 0003 has no files, so none is current"));
  EXPECT_EQ(current_company(control), 0);
}

// A management file the screens cannot use (damaged, without its record) is made again by
// --update from cms.tsv, as the program's start makes it, and told; a lost one is written again
// as a missing system file is; a whole one is left as it is.
TEST(Mkinstall, AnUpdateMakesAManagementFileItCannotUseAgain) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  ASSERT_EQ(mkinstall(q(dir)), 0);
  const fs::path cms = dir / "DATA" / "S0000CMS.DAT";
  const std::string shipped = load_system_data(testing::kSources).management.str();
  ASSERT_EQ(testing::read_all(cms, SCMS::decl()), std::vector<std::string>{shipped});
  fs::resize_file(cms, fs::file_size(cms) / 2);
  std::string out;
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("mkinstall: DATA/S0000CMS.DAT: could not be used (status 92); made again from cms.tsv\n"));
  EXPECT_EQ(testing::read_all(cms, SCMS::decl()), std::vector<std::string>{shipped});
  fs::remove(cms);
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("S0000CMS.DAT")));
  EXPECT_EQ(testing::read_all(cms, SCMS::decl()), std::vector<std::string>{shipped});
  const std::string before = slurp(cms);
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_EQ(slurp(cms), before);
}

// A parameter file of an older installation, without the farm and real-estate statements' lines,
// gets them on an update; the lines of the other kinds stay as the user left them.
TEST(Mkinstall, UpdateAddsTheFarmAndRealEstateLinesToAnOlderParameterFile) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  ASSERT_EQ(mkinstall(q(dir)), 0);
  const fs::path kp = dir / "DATA" / "S0000KP.DAT";
  const auto kinds = [&] {
    std::map<std::int64_t, int> n;
    for (const std::string& r : testing::read_all(kp, SKP::decl())) ++n[SKP::Rec(r).get_int(SKP::KP_TYOHYO)];
    return n;
  };
  const std::map<std::int64_t, int> shipped = kinds();
  for (const std::int64_t k : {2, 3, 5, 6}) ASSERT_GT(shipped.at(k), 0) << k;
  {
    files::KeyedFile f(SKP::decl());
    ASSERT_EQ(f.open(files::HostPath{kp}, files::OpenMode::IO), "00");
    SKP::Rec r;
    r.set(SKP::KP_KEY, SKP::key(2, 0, 0));
    ASSERT_EQ(f.start(r, files::Rel::GE), "00");
    while (f.read_next(r) == files::status::kOk) {
      if (const std::int64_t k = r.get_int(SKP::KP_TYOHYO); k == 2 || k == 3 || k == 5 || k == 6) {
        ASSERT_EQ(f.remove(r), "00");
      }
    }
    r.set(SKP::KP_KEY, SKP::key(1, 1, 1));
    ASSERT_EQ(f.read(r), "00");
    r.set(SKP::KP_KMNM, "MINE");
    ASSERT_EQ(f.rewrite(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  EXPECT_EQ(kinds().count(2) + kinds().count(3) + kinds().count(5) + kinds().count(6), 0u);
  ASSERT_EQ(mkinstall("--update " + q(dir)), 0);
  EXPECT_EQ(kinds(), shipped);
  bool mine = false;
  for (const std::string& r : testing::read_all(kp, SKP::decl()))
    mine = mine || SKP::Rec(r).get(SKP::KP_KMNM).starts_with("MINE");
  EXPECT_TRUE(mine);
}

// A new installation, its parameter file and the records of the sources it was made from.
struct FreshInstallation {
  TempDir tmp;
  fs::path dir = tmp.path() / "winnr";
  fs::path kp = dir / "DATA" / "S0000KP.DAT";
  SystemData d = load_system_data(testing::kSources);
  FreshInstallation() { EXPECT_EQ(mkinstall(q(dir)), 0); }
};

// Kind by kind, an update brings the parameter lines of an earlier installation up to date where
// nobody changed them: a kind holding exactly an earlier version's lines gets the shipped ones, a
// kind of such lines with one line changed by the user stays as it is, a kind with no line gets
// the shipped ones, and a kind as shipped is left alone.
TEST(Mkinstall, UpdateBringsTheUnchangedKindsOfAnEarlierParameterFileUpToDate) {
  const FreshInstallation in;
  const fs::path &dir = in.dir, &kp = in.kp;
  const SystemData& d = in.d;
  const auto earlier = [&](int kind) {
    std::vector<SKP::Rec> last;
    for (const EarlierKind& e : d.earlier_aggregation)
      if (e.kind == kind) last = e.lines;   // the latest version
    return last;
  };
  const auto lines_of = [&](int kind) {
    std::vector<std::string> out;
    for (const std::string& r : testing::read_all(kp, SKP::decl()))
      if (SKP::Rec(r).get_int(SKP::KP_TYOHYO) == kind) out.push_back(r.substr(0, 107));
    return out;
  };
  const auto texts = [](const std::vector<SKP::Rec>& recs) {
    std::vector<std::string> out;
    for (const SKP::Rec& r : recs) out.push_back(std::string(r.view().substr(0, 107)));
    return out;
  };
  std::vector<SKP::Rec> shipped_of[9];
  for (const SKP::Rec& r : d.aggregation_lines) shipped_of[r.get_int(SKP::KP_TYOHYO)].push_back(r);

  // The file as an earlier installation left it: kinds 1 and 3 as it wrote them, kind 4 so with
  // the user's name on one line, the builder's kinds not there yet.
  std::vector<SKP::Rec> mine = earlier(4);
  ASSERT_FALSE(mine.empty());
  mine[0].set(SKP::KP_KMNM, "MINE");
  {
    files::KeyedFile f(SKP::decl());
    ASSERT_EQ(f.open(files::HostPath{kp}, files::OpenMode::IO), "00");
    for (const int kind : {1, 3, 4, 7, 8})
      for (const SKP::Rec& r : shipped_of[kind]) ASSERT_EQ(f.remove(r), "00");
    for (const std::vector<SKP::Rec>& kind : {earlier(1), earlier(3), mine})
      for (const SKP::Rec& r : kind) ASSERT_EQ(f.write(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  ASSERT_NE(lines_of(1), texts(shipped_of[1]));
  const std::vector<std::string> kind6 = lines_of(6);

  std::string out;
  ASSERT_EQ(mkinstall("--update --verbose " + q(dir), &out), 0) << out;
  for (const int kind : {1, 3, 7, 8}) EXPECT_EQ(lines_of(kind), texts(shipped_of[kind])) << "kind " << kind;
  EXPECT_EQ(lines_of(4), texts(mine));
  EXPECT_EQ(lines_of(6), kind6);
  EXPECT_NE(out.find("S0000KP.DAT: the lines of kind 7 8 added"), std::string::npos) << out;
  EXPECT_NE(out.find("S0000KP.DAT: the unchanged lines of kind 1 3 brought up to date"), std::string::npos) << out;
}

// Bytes written over the second half of the parameter file: the update tells so in one line,
// leaves every byte of it and finishes the installation.
void damage_second_half(const fs::path& file) {
  std::string bytes = slurp(file);
  ASSERT_GT(bytes.size(), 4096u);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end(), '\xff');
  spit(file, bytes);
}

std::vector<std::string> lines_naming(const std::string& out, const std::string& name) {
  std::vector<std::string> found;
  for (std::size_t from = 0; from < out.size();) {
    const std::size_t end = std::min(out.find('\n', from), out.size());
    if (const std::string line = out.substr(from, end - from); line.find(name) != std::string::npos) found.push_back(line);
    from = end + 1;
  }
  return found;
}

TEST(Mkinstall, AnUpdateLeavesAParameterFileItCannotReadAsItWasAndTellsSo) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "winnr";
  ASSERT_EQ(mkinstall(q(dir)), 0);
  const fs::path kp = dir / "DATA" / "S0000KP.DAT";
  damage_second_half(kp);
  const std::string damaged = slurp(kp);
  fs::remove(dir / "DATA" / "S0000KR.DAT");

  std::string out;
  EXPECT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_TRUE(slurp(kp) == damaged) << "the parameter file changed";
  const std::vector<std::string> told = lines_naming(out, "S0000KP.DAT");
  ASSERT_EQ(told.size(), 1u) << out;
  EXPECT_NE(told[0].find("cannot be read (status 92)"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("left as they were"), std::string::npos) << told[0];
  EXPECT_TRUE(fs::exists(dir / "DATA" / "S0000KR.DAT"));   // the rest of the update went on
}

// The lines of `kind` as the latest earlier installation wrote them.
std::vector<SKP::Rec> latest_earlier(const SystemData& d, int kind) {
  std::vector<SKP::Rec> last;
  for (const EarlierKind& e : d.earlier_aggregation)
    if (e.kind == kind) last = e.lines;
  return last;
}

// The parameter file of a fresh installation with `kinds` as the latest earlier installation
// wrote them.
void as_shipped_before(const fs::path& kp, const SystemData& d, std::initializer_list<int> kinds) {
  files::KeyedFile f(SKP::decl());
  ASSERT_EQ(f.open(files::HostPath{kp}, files::OpenMode::IO), "00");
  for (const int kind : kinds) {
    ASSERT_FALSE(latest_earlier(d, kind).empty()) << kind;
    for (const SKP::Rec& r : d.aggregation_lines) {
      if (r.get_int(SKP::KP_TYOHYO) == kind) {
        ASSERT_EQ(f.remove(r), "00");
      }
    }
    for (const SKP::Rec& r : latest_earlier(d, kind)) ASSERT_EQ(f.write(r), "00");
  }
  ASSERT_EQ(f.close(), "00");
}

// A step of the update that fails part way (a line not removed, not written, the commit refused)
// gives up everything the update wrote: the file stays byte for byte as it was, and the update
// says why instead of throwing.
TEST(Mkinstall, AnUpdateThatFailsPartWayLeavesTheParameterFileAsItWas) {
  const FreshInstallation in;
  const fs::path& kp = in.kp;
  const SystemData& d = in.d;
  // Kind 1 as an earlier installation wrote it: the update replaces its 100 lines.
  as_shipped_before(kp, d, {1});
  const std::string before = slurp(kp);
  struct Fault { files::Op op; int nth; const char* left; };
  const Fault faults[] = {
      {files::Op::Delete, 3, "an earlier line cannot be removed (status 94)"},
      {files::Op::Write, 5, "a line cannot be written (status 94)"},
      {files::Op::ReadNext, 2, "a line cannot be read (status 94)"},
      {files::Op::Commit, 1, "the lines cannot be committed (status 94)"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.left);
    files::inject_fault(files::HostPath{kp}, fault.op, fault.nth, files::FileStatus{"94"});
    AggregationUpdate u;
    EXPECT_NO_THROW(u = update_aggregation_kinds(kp, d.aggregation_lines, d.earlier_aggregation));
    files::clear_faults();
    EXPECT_EQ(u.left, fault.left);
    EXPECT_TRUE(u.replaced.empty());
    EXPECT_TRUE(slurp(kp) == before) << "the parameter file changed";
  }
  // Without a fault the same file is brought up to date.
  const AggregationUpdate u = update_aggregation_kinds(kp, d.aggregation_lines, d.earlier_aggregation);
  EXPECT_EQ(u.left, "");
  EXPECT_EQ(u.replaced, std::vector<int>{1});
}

// An installation whose income-and-expense statements are as the version before shipped them
// (the allowance on no line of the general, farm and builder's ones, the landlord's 508 on その他の収入)
// is brought to the shipped lines by an update, kind by kind.
TEST(Mkinstall, AnUpdateBringsTheWhiteStatementsAsShippedBeforeToTheirAllowanceLines) {
  const FreshInstallation in;
  const fs::path &dir = in.dir, &kp = in.kp;
  const SystemData& d = in.d;
  as_shipped_before(kp, d, {4, 5, 6, 8});
  std::map<std::string, std::vector<std::int64_t>> codes;   // by key
  auto read_codes = [&] {
    codes.clear();
    for (const std::string& r : testing::read_all(kp, SKP::decl())) {
      const SKP::Rec p(r);
      auto& c = codes[std::string(p.get(SKP::KP_KEY))];
      for (int slot = 1; slot <= SKP::kSlots; ++slot)
        if (const std::int64_t code = p.get_int(SKP::KP_KMCD.at(slot))) c.push_back(code);
    }
  };
  auto on = [&](const std::string& key, std::int64_t code) { return std::ranges::find(codes[key], code) != codes[key].end(); };
  struct Line { const char* key; std::int64_t code; };
  const Line moved[] = {{"4103", 884}, {"4134", 894}, {"6103", 884}, {"6130", 894},
                        {"8103", 884}, {"8134", 894}, {"5101", 508}};
  read_codes();
  for (const Line& l : moved) EXPECT_FALSE(on(l.key, l.code)) << l.key << " " << l.code << " before the update";

  std::string out;
  ASSERT_EQ(mkinstall("--update --verbose " + q(dir), &out), 0) << out;
  EXPECT_NE(out.find("S0000KP.DAT: the unchanged lines of kind 4 5 6 8 brought up to date"), std::string::npos) << out;
  read_codes();
  for (const Line& l : moved) EXPECT_TRUE(on(l.key, l.code)) << l.key << " " << l.code;
  EXPECT_FALSE(on("5104", 508));
  EXPECT_EQ(testing::read_all(kp, SKP::decl()).size(), d.aggregation_lines.size());
}

// A kind the user changed stays as it is; the update names it when its shipped lines have
// changed since the lines the user changed (a farm's white kind 6 from the version before the
// allowance had lines there, a name changed on line 01): one line saying how many lines differ.
// A kind changed from the lines shipped now (the farm's blue kind 3) is not named.
TEST(Mkinstall, AnUpdateNamesAKindItKeepsAsTheUsersWhoseShippedLinesChanged) {
  const FreshInstallation in;
  const fs::path &dir = in.dir, &kp = in.kp;
  const SystemData& d = in.d;
  std::vector<SKP::Rec> blue, white = latest_earlier(d, 6);
  for (const SKP::Rec& r : d.aggregation_lines)
    if (r.get_int(SKP::KP_TYOHYO) == 3) blue.push_back(r);
  ASSERT_FALSE(white.empty());
  for (std::vector<SKP::Rec>* kind : {&blue, &white}) (*kind)[0].set(SKP::KP_KMNM, "MINE");
  {
    files::KeyedFile f(SKP::decl());
    ASSERT_EQ(f.open(files::HostPath{kp}, files::OpenMode::IO), "00");
    for (const SKP::Rec& r : d.aggregation_lines) {
      if (r.get_int(SKP::KP_TYOHYO) == 3 || r.get_int(SKP::KP_TYOHYO) == 6) {
        ASSERT_EQ(f.remove(r), "00");
      }
    }
    for (const std::vector<SKP::Rec>* kind : {&blue, &white})
      for (const SKP::Rec& r : *kind) ASSERT_EQ(f.write(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  const std::string before = slurp(kp);

  std::string out;
  ASSERT_EQ(mkinstall("--update " + q(dir), &out), 0) << out;
  EXPECT_EQ(lines_naming(out, "S0000KP.DAT"),
            std::vector<std::string>{"mkinstall: DATA/S0000KP.DAT: kind 6 is kept as the user changed it, though its "
                                     "shipped lines have changed (3 lines differ from skp.tsv); the update does not "
                                     "bring them: change them on the parameter screen"});
  EXPECT_TRUE(slurp(kp) == before) << "the parameter file changed";
}

// scripts/run on an installation whose parameter file cannot be read: the update says so and the
// program starts.  The run is made on a program folder of the build's mkinstall and a stand-in
// program (a script that says it started), with a build step that does nothing.
TEST(Run, StartsTheProgramPastAParameterFileTheUpdateCannotRead) {
  TempDir tmp;
  const fs::path root = tmp.path() / "src", bin = tmp.path() / "build" / "bin", home = tmp.path() / "winnr";
  fs::create_directories(root / "scripts");
  fs::copy_file(fs::path(HRB_SOURCE_DIR) / "scripts" / "run", root / "scripts" / "run");
  make_executable(root / "scripts" / "build", "#!/bin/sh\nexit 0\n");
  fs::create_directories(bin / "install-data");
  fs::copy_file(kProgramDir / "mkinstall", bin / "mkinstall");   // a copy: its program folder is `bin`
  for (const auto& e : fs::directory_iterator(kProgramDir))
    if (e.path().filename().string().starts_with("lib") && e.path().extension() == ".so")
      fs::create_symlink(e.path(), bin / e.path().filename());
  fs::create_directory_symlink(kProgramDir / "install-data" / "data", bin / "install-data" / "data");
  spit(bin / "install-data" / "program.lst", "WINNR\n");
  make_executable(bin / "WINNR", "#!/bin/sh\necho \"WINNR started in $(basename \"$PWD\")\"\n");

  const std::string run = "HRB_BUILD_DIR=" + q(tmp.path() / "build") + " WINNR_HOME=" + q(home) + " " +
                          q(root / "scripts" / "run") + " 2>&1";
  int status = -1;
  std::string out = hrb::testing::command_output(run, &status);
  ASSERT_EQ(status, 0) << out;
  ASSERT_NE(out.find("WINNR started in winnr"), std::string::npos) << out;

  const fs::path kp = home / "DATA" / "S0000KP.DAT";
  damage_second_half(kp);
  const std::string damaged = slurp(kp);
  out = hrb::testing::command_output(run, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(lines_naming(out, "S0000KP.DAT").size(), 1u) << out;
  EXPECT_NE(out.find("WINNR started in winnr"), std::string::npos) << out;
  EXPECT_TRUE(slurp(kp) == damaged) << "the parameter file changed";
}

TEST(Installer, ProgramFilesOfAProgramFolder) {
  TempDir tmp;
  const fs::path bin = tmp.path() / "bin";
  fs::create_directories(bin / "install-data");
  make_executable(bin / "WINNR");
  make_executable(bin / "datdump");
  make_executable(bin / "hrb_files_tests");
  make_executable(bin / "keyed_file_test");
  spit(bin / "HRB010.so", "module");
  spit(bin / "libhrb_files.so", "lib");
  spit(bin / "libhrb_testing.so", "test support");
  spit(bin / "LOGO.BMP", "BM");
  spit(bin / "notes.txt", "x");
  spit(bin / ".ninja_log", "x");
  make_executable(bin / "BackUp.sh", "#!/bin/sh\n");
  // Without the build's list: every executable and shared library.
  EXPECT_EQ(program_files(bin, bin / "install-data" / "program.lst"),
            (std::vector<std::string>{"BackUp.sh", "HRB010.so", "LOGO.BMP", "WINNR", "datdump", "libhrb_files.so"}));

  // With it: what it names and the libraries they need; a library only tests link, and a screen
  // module only tests load, stay out.
  TempDir real;
  const fs::path b2 = real.path();
  for (const char* name : {"datdump", "libhrb_records.so", "libhrb_files.so", "libhrb_decimal.so", "libhrb_text.so",
                           "libhrb_platform.so", "libhrb_shared.so"})
    fs::copy_file(kProgramDir / name, b2 / name);
  fs::copy_file(kProgramDir / "libhrb_shared.so", b2 / "TESTSEED.so");
  make_executable(b2 / "BackUp.sh", "#!/bin/sh\n");
  spit(b2 / "LOGO.BMP", "BM");
  spit(b2 / "program.lst", "datdump\nHRB999.so\n");
  EXPECT_EQ(program_files(b2, b2 / "program.lst"),
            (std::vector<std::string>{"BackUp.sh", "LOGO.BMP", "datdump", "libhrb_decimal.so", "libhrb_files.so",
                                      "libhrb_records.so", "libhrb_text.so"}));
}

TEST(Installer, ARefreshDropsTheProgramFilesTheBuildNoLongerHas) {
  TempDir tmp;
  const fs::path bin = tmp.path() / "bin", dir = tmp.path() / "winnr";
  fs::create_directories(bin);
  make_executable(bin / "WINNR", "#!/bin/sh\necho 1\n");
  spit(bin / "HRB010.so", "module");
  spit(bin / "HRB999.so", "old module");
  TempDir data;
  fs::copy(kProgramDir / "install-data", data.path(), fs::copy_options::recursive);
  spit(data.path() / "program.lst", "WINNR\nHRB010.so\nHRB999.so\nHRB011.so\n");
  InstallOptions o{dir, Mode::Fresh, bin, data.path(), {}, false, {}};
  install(o);
  EXPECT_TRUE(fs::exists(dir / "HRB999.so"));
  EXPECT_EQ(slurp(dir / "WINNR"), "#!/bin/sh\necho 1\n");

  // The module is gone from the build, the program changed; the user keeps a file of their own.
  fs::remove(bin / "HRB999.so");
  fs::remove(bin / "WINNR");
  make_executable(bin / "WINNR", "#!/bin/sh\necho 2\n");
  spit(dir / "my-notes.txt", "mine");
  o.mode = Mode::Update;
  install(o);
  EXPECT_FALSE(fs::exists(dir / "HRB999.so"));
  EXPECT_TRUE(fs::exists(dir / "HRB010.so"));
  EXPECT_EQ(slurp(dir / "WINNR"), "#!/bin/sh\necho 2\n");
  EXPECT_EQ(::access((dir / "WINNR").c_str(), X_OK), 0);
  EXPECT_EQ(slurp(dir / "my-notes.txt"), "mine");

  // A list that names a path outside the folder is not followed.
  spit(tmp.path() / "victim", "keep");
  spit(dir / "MKINSTALL.LST", "../victim\nlayouts/../../victim\n/etc/passwd\n");
  install(o);
  EXPECT_EQ(slurp(tmp.path() / "victim"), "keep");

  // A fault in a source leaves the folder as it was.
  spit(data.path() / "data" / "tax_rates.tsv", "nonsense\n");
  spit(bin / "HRB011.so", "new module");
  EXPECT_THROW(install(o), SourceError);
  EXPECT_FALSE(fs::exists(dir / "HRB011.so"));
}

}  // namespace
}  // namespace hrb::install
