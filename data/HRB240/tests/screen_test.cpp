// The registration screen on sets written by the company data set's writer from a company of the
// fixture: a new company, an overwrite (also killed in its commit), several matching companies and
// the company list, the sets refused before anything is written, a registration list that cannot
// be opened, and the overwrite question and location dialog on their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dka.h"
#include "common/records/dksj.h"
#include "common/records/dks.h"
#include "common/records/dmt.h"
#include "common/records/dkm.h"
#include "common/records/global_double_external_work.h"
#include "common/records/sls.h"
#include "store/companies/company_list.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "data/common/media_screen.h"
#include "store/companyset/companyset.h"
#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/decimal/decimal.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/installation.h"
#include "whole/whole.h"
#include "runtime/files/rebuild.h"
#include "testing/company/tests/killed_entry.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
namespace cs = companyset;
using form::box::IdCancel;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The twelve company files a registration writes.
constexpr std::string_view kRestored[] = {"DJM ", "DKM ", "DMT ", "DFS ", "DTM ", "DTK ", "DTX ", "DTX2", "DTX3", "DKT ", "DKS ", "DGKS"};

using Dump = std::map<std::string, std::vector<std::string>>;

// Every record of company n's restored files, in prime-key order (a missing file as an empty one).
Dump dump(int n) {
  common::FileIds ids;
  Dump d;
  for (std::string_view fid : kRestored) {
    const std::string path = ids.path_for(fid, n);
    auto& out = d[std::string(fid)];
    if (files::file_exists(path) != files::FsResult::Ok) continue;   // as an empty file
    const files::FileDecl decl = files::stored_decl(files::map_name(path).path);
    files::KeyedFile f(decl);
    EXPECT_TRUE(f.open(path, files::OpenMode::Input).ok()) << path;
    files::ignore(f.read_parts({}, [&](std::size_t, const char* r) {
                    out.emplace_back(r, decl.record_len);
                    return true;
                  }),
                  "a short read shows as a difference");
    files::ignore(f.close(), "read only");
  }
  return d;
}

// The files whose records differ ("" when none does): a difference is named, not printed.
std::string differs(const Dump& a, const Dump& b) {
  std::string out;
  for (const auto& [fid, recs] : a) {
    auto it = b.find(fid);
    if (it == b.end() || it->second != recs) out += fid + "(" + std::to_string(recs.size()) + "/" +
                                                   std::to_string(it == b.end() ? 0 : it->second.size()) + ") ";
  }
  return out;
}

std::vector<std::string> leftovers(const fs::path& data) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string n = e.path().filename().string();
    if (n.ends_with(".NEW") || n.ends_with(".CMT")) out.push_back(n);
  }
  return out;
}

class Hrb240 : public ::testing::Test {
 protected:
  testing::Harness h;
  fs::path media = h.path("media");
  fs::path data = h.path("DATA");

  void SetUp() override {
    fs::create_directories(media);
    files::path_map().set_drive('E', media);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    fixture::set_save_location("E:");
    // The list entry as company creation writes it: the master's fields.
    files::KeyedFile ls(SLS::decl());
    ASSERT_TRUE(ls.open(fixture::path_of("SLS "), files::OpenMode::IO).ok());
    SLS::Rec e = company::blank_entry(1);
    ASSERT_TRUE(ls.read(e).ok());
    company::copy_master_fields(e, fixture::company_master());
    ASSERT_TRUE(ls.rewrite(e).ok());
    ASSERT_TRUE(ls.close().ok());
  }


  // The current company saved into the media folder by the set's writer (`older`: as a save wrote
  // it before the set held the statement data and the other files added since; `beside_later`:
  // into a folder where a later save had left its set, whose added files such a save does not
  // know to clear).
  void save(bool old_assets = false, bool older = false, bool beside_later = false) {
    std::map<std::string, std::string> later;
    if (beside_later) {
      save(old_assets);
      for (int i = cs::kFirstAdded; i < cs::kFileCount; ++i) {
        const std::string name(cs::kFiles[static_cast<std::size_t>(i)].name);
        std::ifstream in(media / name, std::ios::binary);
        later[name] = std::string(std::istreambuf_iterator<char>(in), {});
      }
    }
    save_set(old_assets, older);
    for (const auto& [name, bytes] : later) std::ofstream(media / name, std::ios::binary) << bytes;
  }
  void save_set(bool old_assets, bool older) {
    common::FileIds ids;
    cs::WriterOptions o;
    o.old_asset_layout = old_assets;
    cs::Writer w("E:", o);
    ASSERT_TRUE(w.begin());
    const DJM::Rec jm = fixture::company_master();
    ASSERT_TRUE(w.put_master(jm.data()));
    for (int i = cs::kKM; i < (older ? cs::kFirstAdded : cs::kFileCount); ++i)
      ASSERT_TRUE(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid)));
    ASSERT_TRUE(w.finish());
  }

  // The list entry of company n renamed, so that the set no longer matches it.
  void rename_entry(int n, std::string_view name) {
    files::KeyedFile ls(SLS::decl());
    ASSERT_TRUE(ls.open(fixture::path_of("SLS "), files::OpenMode::IO).ok());
    SLS::Rec e = company::blank_entry(n);
    ASSERT_TRUE(ls.read(e).ok());
    e.set(SLS::LS_NAME, sj(name));
    ASSERT_TRUE(ls.rewrite(e).ok());
    ASSERT_TRUE(ls.close().ok());
  }

  // The set saved and registered twice more as a company of its own (answer 2, on 1 and 2
  // August): companies 1, 2 and 3 all match it, company 1 current.
  void three_matching() {
    save();
    open_ready();
    for (int i = 0; i < 2; ++i) {
      h.set_date(2024, 8, 1 + i);
      h.click("B-RUN");
      h.answer(IdOK);
      h.type("I-DOUBLE", "2");
      h.key("Enter");
      h.wait(100);
    }
    ASSERT_THAT(listed(), ElementsAre(1, 2, 3));
    fixture::set_current(1);
  }

  void open_ready() {
    ASSERT_GE(h.open("HRB240.DLL", "HRB240"), 0);
    h.wait(100);
    ASSERT_TRUE(h.control("HRB240", "B-RUN").enabled());
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const std::string& l : h.control("HRB240", "L-MESS").items()) out.push_back(std::string(text::rtrim(to_utf8(l))));
    return out;
  }
  std::vector<int> listed() {
    std::vector<int> out;
    for (int n = 1; n <= 5; ++n)
      if (auto e = fixture::list_entry(n); e && e->get_int(SLS::LS_DELKB) == 0) out.push_back(n);
    return out;
  }
  // The progress line's controls that are shown ("" when none is).
  std::string progress_shown() {
    std::string out;
    for (const char* k : {"D-SYORI", "D-KENSU-L", "D-KENSU"})
      if (h.control("HRB240", k).visible()) out += std::string(out.empty() ? "" : " ") + k;
    return out;
  }
  // F9 with the start question answered OK (a new company: no further question).
  void register_new() {
    h.answer(IdOK);
    h.click("B-RUN");
  }
};

// The counts the save and the registration end with, whole at any size: the journal's entries
// grouped by threes within their column, the per-file counts with every digit.  (Before, the
// journal's count kept six or seven digits and a large journal was told a wrong number.)
TEST(Counts, AreToldWhole) {
  const struct {
    std::int64_t n;
    const char* grouped;
    const char* padded;
  } cases[] = {{2, "      2", "000002"}, {1234567, "1,234,567", "1234567"}, {1234567890123, "1,234,567,890,123", "1234567890123"}};
  for (const auto& c : cases) {
    EXPECT_EQ(data::grouped(c.n, 7), c.grouped) << c.n;
    EXPECT_EQ(data::zero_padded(c.n), c.padded) << c.n;
  }
}

// The message list of the ready screen.
const char* const kReady[] = {"保存装置(USB)等からパソコンへ事業所データを登録します。",
                              "事業所保存装置(USB)等をセットしたら、[F9]を押してください。"};

TEST_F(Hrb240, ASetOfAnUnregisteredCompanyBecomesANewCompanyEqualToTheSavedOne) {
  save();
  const Dump saved = dump(1);
  rename_entry(1, "別の事業所");
  h.set_date(2024, 8, 1);
  open_ready();
  EXPECT_EQ(h.shows("F-GRP"), "場所(E:)");
  EXPECT_THAT(lines(), ElementsAre(kReady[0], kReady[1]));
  register_new();
  EXPECT_EQ(h.last_box_text(), "登録を開始します。\rよろしいですか？");
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳データは       2件です。", "保存装置(USB)等を取り出して下さい。"));
  // Company 2: every file record for record the saved company's; the master marked saved.
  Dump got = dump(2);
  EXPECT_EQ(differs(got, saved), "");
  EXPECT_EQ(fixture::current_company(), 2);
  const SLS::Rec e = *fixture::list_entry(2);
  EXPECT_EQ(e.get_int(SLS::LS_DELKB), 0);
  EXPECT_EQ(e.get_int(SLS::LS_JCOD), 101);
  EXPECT_EQ(e.get_int(SLS::LS_SAISYUBI), 20240801);
  EXPECT_EQ(e.get_int(SLS::LS_HZKB), 1);
  EXPECT_EQ(h.shows("D-CJCD"), "(000101)");
  EXPECT_TRUE(leftovers(data).empty());
  EXPECT_TRUE(h.control("HRB240", "B-STOP").enabled());
}

// A set restored over its company keeps the origin the set carries (the company goes on as the
// company of the set); registered apart from the registered company it matches (２．すでにある事業所
// データとは別に登録する), the company is one of its own and starts without it (its own first save gives
// it one), so that a consolidation never takes its sets for that company's own.
TEST_F(Hrb240, ACompanyRegisteredApartStartsWithoutTheSetsOriginOneRestoredOverKeepsIt) {
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_ORIGIN, "20240401090000000001");
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  save();
  jm.set(DJM::JM_ORIGIN, "");
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  open_ready();
  for (const char* answer : {"1", "2"}) {
    SCOPED_TRACE(answer);
    h.click("B-RUN");
    h.answer(IdOK);
    h.type("I-DOUBLE", answer);
    h.key("Enter");
    h.wait(100);
    EXPECT_EQ(lines()[2], "登録した仕訳データは       2件です。");
  }
  EXPECT_THAT(listed(), ElementsAre(1, 2));
  EXPECT_EQ(fixture::current_company(), 2);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_ORIGIN), std::string(20, ' '));
  fixture::set_current(1);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_ORIGIN), "20240401090000000001");
}

// A set whose registered company has its deletion in, with a step of it left to the next start
// (a file of it held as it was deleted), matches no company: it is registered as a new company,
// made current, and stays so once the next start has finished the deletion.  (Before, the deleted
// company was proposed and the set registered over it, or it was made current while the list was
// open.)
TEST_F(Hrb240, ACompanyWhoseDeletionIsInIsNoMatchForTheSet) {
  save();
  {
    files::KeyedFile held(DKM::decl());
    ASSERT_TRUE(held.open(fixture::path_of("DKM "), files::OpenMode::Input).ok());
    common::FileIds ids;
    files::KeyedFile ls(SLS::decl());
    ASSERT_TRUE(ls.open(fixture::path_of("SLS "), files::OpenMode::IO).ok());
    ASSERT_EQ(company::delete_company(ids, ls, 1, *fixture::list_entry(1)).result,
              company::NewCompany::Result::DoneRestAtStart);
    EXPECT_TRUE(ls.close().ok());
    EXPECT_TRUE(held.close().ok());
  }
  fixture::set_current(0);
  open_ready();
  register_new();
  EXPECT_EQ(h.last_box_text(), "登録を開始します。\rよろしいですか？");
  EXPECT_THAT(listed(), ElementsAre(1, 2));                 // 1 still listed until the next start
  EXPECT_EQ(fixture::current_company(), 2);
  h.frame_close("HRB240");
  h.wait(10);
  common::FileIds ids;
  company::settle_new_companies(ids);
  EXPECT_THAT(listed(), ElementsAre(2));
  EXPECT_EQ(fixture::current_company(), 2);
}

// The list entry of a registered company takes the combined-company mark of its saved master, as
// the other fields it repeats: a consolidated company's set gives an entry the company list marks
// "合算" in its 備考, a plain one an entry without it, over a registered company as for a new one.
// (Before, every registered entry got 0: a consolidated company registered from its set was listed
// as a plain one.)
TEST_F(Hrb240, TheEntryTakesTheSavedMastersCombinedMark) {
  struct Case {
    const char* what;
    int gassan;
    bool overwrite;
    int number;   // the company the entry is of
  };
  const Case cases[] = {{"a consolidated company over its plain entry", 1, true, 1},
                        {"a consolidated company as a new one", 1, false, 2},
                        {"a plain company as a new one", 0, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::set_current(1);
    fixture::change_master([&](DJM::Rec& m) { m.set(DJM::JM_GASSANKB, c.gassan); });
    fixture::mark_saved();
    save();
    if (!c.overwrite) rename_entry(1, "別の事業所");
    open_ready();
    h.answer(IdOK);   // the start question
    h.click("B-RUN");
    if (c.overwrite) {
      ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
      h.key("Enter");   // 1: overwrite
      h.wait(100);
    }
    EXPECT_EQ(fixture::current_company(), c.number);
    EXPECT_EQ(fixture::list_entry(c.number)->get_int(SLS::LS_GSKB), c.gassan);
    h.key("F12");
    // The company list: the row of the company, told by its file number, marked in its 備考.
    ASSERT_GT(h.open("HRB230.DLL", "HRB230"), 0);
    std::string mark = "(not listed)";
    for (int row = 1; row <= h.control("DSPTBL").rows(); ++row) {
      h.answer(IdNo);   // 処理対象事業所を変更しますか
      h.type("GNO", std::to_string(row));
      h.key("Enter");
      if (h.shows("GFLNO") == std::to_string(c.number)) mark = h.cell("DSPTBL", row, 10);
    }
    EXPECT_EQ(mark, c.gassan ? "合算" : "");
    h.key("F12");
    // Neither company matches the next set: each case registers anew or over company 1.
    if (!c.overwrite) {
      rename_entry(c.number, "登録済" + std::to_string(c.number));
      rename_entry(1, fixture::utf8(fixture::company_master().get(DJM::JM_NAME)));
    }
  }
}

TEST_F(Hrb240, AnOverwriteReplacesEveryFileAfterTheQuestionAndLeavesNoWorkFile) {
  save();
  const Dump saved = dump(1);
  // Changed after the save: the registration brings back the saved state.
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  ASSERT_NE(differs(dump(1), saved), "");
  open_ready();
  h.click("B-RUN");
  ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
  EXPECT_FALSE(h.screen("HRB240").enabled());
  h.answer(IdOK);   // the start question
  h.key("Enter");   // 1: overwrite
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB240-DOUBLE"));
  EXPECT_EQ(differs(dump(1), saved), "");
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_EQ(fixture::current_company(), 1);
  EXPECT_TRUE(leftovers(data).empty());
  EXPECT_EQ(lines()[2], "登録した仕訳データは       2件です。");
  EXPECT_TRUE(h.screen("HRB240").enabled());

  // Answer 3 registers nothing.
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const Dump changed = dump(1);
  h.click("B-RUN");
  h.type("I-DOUBLE", "3");
  h.key("Enter");
  h.wait(100);
  EXPECT_EQ(differs(dump(1), changed), "");
  EXPECT_TRUE(h.control("HRB240", "B-STOP").enabled());
}

// The statement data and the closing journal's marker go with the set: an overwrite brings them
// back as saved, and takes away those the company did not have when it was saved.  A set saved
// before the set held them leaves the company's own as they are.
TEST_F(Hrb240, TheStatementDataAndTheMarkerComeBackAsSavedOrStayWithAnOlderSet) {
  auto write = [](const files::FileDecl& d, std::string_view fid, std::string rec) {
    files::KeyedFile f(d);
    ASSERT_TRUE(f.open(fixture::path_of(fid), files::OpenMode::Output).ok());
    ASSERT_TRUE(f.write(rec.data()).ok());
    ASSERT_TRUE(f.close().ok());
  };
  auto statement = [](std::string_view name) {
    DKA::Rec r = DKA::initialize();
    r.set(DKA::KA_NAME, sj(name));
    return r.str();
  };
  auto marker = [] {
    DKSJ::Rec m;
    m.set(DKSJ::KJ_KEY, 1);
    m.set(DKSJ::KJ_SWNO, 2);
    m.set(DKSJ::KJ_SWDT, 20241299);
    return m.str();
  };
  // The file's first record; "-" when there is no file.
  auto first = [](const files::FileDecl& d, std::string_view fid) {
    if (files::file_exists(fixture::path_of(fid)) != files::FsResult::Ok) return std::string("-");
    files::KeyedFile f(d);
    std::string r(d.record_len, ' ');
    if (!f.open(fixture::path_of(fid), files::OpenMode::Input).ok() || !f.read_next(r.data()).ok()) r.clear();
    files::ignore(f.close(), "read only");
    return r;
  };
  struct Case {
    const char* what;
    bool had_pages;      // the company's statement data and marker when it was saved
    bool older;          // a set saved before the set held them
    bool beside;         // ... into a folder where a later save had left its set
    bool pages_after;    // the statement data typed since, and the marker gone
    const char* pages;   // the statement data's name after the overwrite ("" none)
    bool marker_after;
  } cases[] = {
      {"saved with both, changed since", true, false, false, true, "保存時", true},
      {"saved without them, typed since", false, false, false, true, "", false},
      {"an older set, changed since", true, true, false, true, "保存後", false},
      {"an older set beside a later save's, changed since", true, true, true, true, "保存後", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::string_view fid : {"DKA ", "DKSJ"}) (void)files::delete_file(fixture::path_of(fid));
    if (c.had_pages) {
      write(DKA::decl(), "DKA ", statement("保存時"));
      write(DKSJ::decl(), "DKSJ", marker());
    }
    save(false, c.older, c.beside);
    if (c.pages_after) {
      write(DKA::decl(), "DKA ", statement("保存後"));
      (void)files::delete_file(fixture::path_of("DKSJ"));
    }
    open_ready();
    h.click("B-RUN");
    h.answer(IdOK);   // the start question
    h.key("Enter");   // 1: overwrite
    h.wait(100);
    EXPECT_EQ(first(DKA::decl(), "DKA "), *c.pages ? statement(c.pages) : std::string("-"));
    EXPECT_EQ(first(DKSJ::decl(), "DKSJ"), c.marker_after ? marker() : std::string("-"));
    EXPECT_TRUE(leftovers(data).empty());
    ASSERT_TRUE(h.is_open("HRB240"));
    EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
    h.key("F12");
  }
}

// A write that fails during an overwrite: the run stops with the work file's path and the step's
// message, the code and, where the code alone would not say it, the kind of the failure; the
// screen closes, and the company keeps every file as it was; no work file stays.  The fixed-asset
// master's hint of an older layout is for records refused, not for a fault of the disk.  (Before,
// a full disk was told by its code alone, and any write of the fixed-asset master failing gave
// that hint.)
TEST_F(Hrb240, AFailedOverwriteLeavesTheCompanyAsItWas) {
  DKS::Rec asset;
  asset.initialize();
  asset.set(DKS::KS_CODE, 1);
  asset.set(DKS::KS_CODENO, 1);
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset});
  save();
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const Dump old = dump(1);
  struct Case {
    const char* fid;
    int write;
    const char* status;
    const char* told;
  };
  const Case cases[] = {
      {"DMT ", 2, "34", "DATA\\D0001MT.NEW\r\n\r\n元帳データ書込エラー  ｺｰﾄﾞ=34\r\r変換登録を中止します。"},
      {"DMT ", 2, "94", "DATA\\D0001MT.NEW\r\n\r\n元帳データ書込エラー  ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {"DKS ", 1, "95", "DATA\\D0001KS.NEW\r\n\r\n固定資産マスタ書込エラー  ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {"DKS ", 1, "44",
       "固定資産マスタの書込エラーです。\r\r保存データは旧固定資産マスタの可能性があります。\r\r"
       "「減価償却の旧制度版の事業所データの復元」にチェックを付けて再度実行してみてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fid) + c.status);
    std::string work = fixture::path_of(c.fid);
    work.replace(work.size() - 4, 4, ".NEW");
    files::inject_fault(work, files::Op::Write, c.write, files::FileStatus(c.status));
    open_ready();
    h.click("B-RUN");
    h.answer(IdOK);   // the start question
    h.answer(IdOK);   // the failure
    h.key("Enter");
    h.wait(100);
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_FALSE(h.is_open("HRB240"));
    files::clear_faults();
    EXPECT_EQ(differs(dump(1), old), "");
    EXPECT_TRUE(leftovers(data).empty());
    EXPECT_THAT(listed(), ElementsAre(1));
    EXPECT_EQ(fixture::current_company(), 1);
  }
}

// A call of a work file that the disk fails as the set is restored, over the company and as a new
// company, is told as the call it was, by the file's path and name: an open the system refused as
// the open, the removal of a rollback journal as a removal, a write in the step's own words (the
// company master's "事務所マスタ書込エラー"), each with its code and the line of its kind; nothing is
// registered and no work file stays.  (Before, a failed open of the company master's work file, or
// of its journal's removal, was told "事務所マスタ書込エラー  ｺｰﾄﾞ=95", a write naming no file.)
TEST_F(Hrb240, ACallOfAWorkFileTheDiskFailsIsToldAsThatCallOfThatFile) {
  using hrb::testing::FailCalls;
  namespace tc = hrb::testing;
  save();
  const Dump one = dump(1);
  struct Case {
    bool over;
    unsigned kind;
    const char* file;
    int err;
    const char* told;
    const char* left = nullptr;   // a work file a killed run left, removed as the number is taken
  };
  const Case cases[] = {
      {true, tc::kOpen, "D0001JM.NEW.output-tmp", EIO, "DATA\\D0001JM.NEW\r\n\r\n事業所マスタを開けません。 ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {true, tc::kOpen, "D0001JM.NEW.output-tmp", ENOSPC,
       "DATA\\D0001JM.NEW\r\n\r\n事業所マスタを開けません。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {true, tc::kUnlink, "D0001JM.NEW-journal", EIO,
       "DATA\\D0001JM.NEW\r\n\r\n事業所マスタの削除中にエラー発生！ ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {true, tc::kWrite, "D0001JM.NEW", EIO, "DATA\\D0001JM.NEW\r\n\r\n事務所マスタ書込エラー  ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {true, tc::kOpen, "D0001MT.NEW.output-tmp", EIO, "DATA\\D0001MT.NEW\r\n\r\n元帳データを開けません。 ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {true, tc::kUnlink, "D0001MT.NEW", EIO, "DATA\\D0001MT.NEW\r\n\r\n元帳データの削除中にエラー発生！ ｺｰﾄﾞ=95\r\r登録を中止します。",
       "D0001MT.NEW"},
      {false, tc::kOpen, "D0002JM.NEW.output-tmp", EIO, "DATA\\D0002JM.NEW\r\n\r\n事業所マスタを開けません。 ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {false, tc::kUnlink, "D0002JM.NEW-journal", EIO,
       "DATA\\D0002JM.NEW\r\n\r\n事業所マスタの削除中にエラー発生！ ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {false, tc::kWrite, "D0002JM.NEW", ENOSPC,
       "DATA\\D0002JM.NEW\r\n\r\n事務所マスタ書込エラー  ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {false, tc::kOpen, "D0002KM.NEW.output-tmp", ENOSPC,
       "DATA\\D0002KM.NEW\r\n\r\n科目マスタを開けません。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {false, tc::kUnlink, "D0002TM.NEW-journal", EIO,
       "DATA\\D0002TM.NEW\r\n\r\n摘要マスタの削除中にエラー発生！ ｺｰﾄﾞ=95\r\r登録を中止します。", "D0002TM.NEW-journal"},
  };
  bool renamed = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.over ? "over, " : "new, ") + c.file + " " + std::to_string(c.err));
    if (!c.over && !renamed) {
      rename_entry(1, "別の事業所");
      renamed = true;
    }
    if (c.left) std::ofstream(data / c.left) << "what a killed run left";
    open_ready();
    h.answer(IdOK);   // the start question
    h.answer(IdOK);   // the failure
    if (c.over) {
      h.click("B-RUN");
      ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
      FailCalls::fail(c.kind, c.file, 1, c.err);
      h.key("Enter");   // 1: overwrite
    } else {
      FailCalls::fail(c.kind, c.file, 1, c.err);
      h.click("B-RUN");
    }
    h.wait(100);
    EXPECT_EQ(FailCalls::failed(), 1);
    FailCalls::off();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_FALSE(h.is_open("HRB240"));
    EXPECT_EQ(differs(dump(1), one), "");
    EXPECT_THAT(listed(), ElementsAre(1));
    if (c.left) fs::remove(data / c.left);   // the run could not remove it; the next one does
    EXPECT_TRUE(leftovers(data).empty());
    EXPECT_EQ(fixture::current_company(), 1);
  }
}

// An overwrite asks before it replaces a company with changes since its save, whichever of its
// list entry and its company master reads unsaved (a mark that reached one of them alone); one
// that both read saved goes on to the start question.  No, or Cancel, leaves the company as it
// was.  Before, the list entry alone was asked, and a company whose master alone read unsaved was
// replaced without the question.
TEST_F(Hrb240, AnOverwriteAsksAboutAnUnsavedCompanyWhicheverFileSaysSo) {
  save();
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const std::string unsaved = "未保存の事業所です。事業所保存装置(USB)等登録を続行しますか？";
  const struct {
    int list, master;
    std::string asked;
    int answer;
  } cases[] = {{1, 1, "登録を開始します。\rよろしいですか？", IdCancel}, {0, 1, unsaved, IdNo}, {1, 0, unsaved, IdNo}};
  for (const auto& c : cases) {
    SCOPED_TRACE("list " + std::to_string(c.list) + ", master " + std::to_string(c.master));
    files::KeyedFile ls(SLS::decl());
    ASSERT_TRUE(ls.open(fixture::path_of("SLS "), files::OpenMode::IO).ok());
    SLS::Rec e = company::blank_entry(1);
    ASSERT_TRUE(ls.read(e).ok());
    e.set(SLS::LS_HZKB, c.list);
    ASSERT_TRUE(ls.rewrite(e).ok());
    ASSERT_TRUE(ls.close().ok());
    fixture::change_master([&](DJM::Rec& m) { m.set(DJM::JM_HZKB, c.master); });
    const Dump before = dump(1);
    open_ready();
    h.click("B-RUN");
    h.answer(c.answer);
    h.key("Enter");   // 1: overwrite
    h.wait(100);
    EXPECT_EQ(h.last_box_text(), c.asked);
    EXPECT_EQ(differs(dump(1), before), "");
    h.key("F12");
  }
}

// An overwrite waits for another program that has the company open (its single-line entry
// screen); that program posts an entry meanwhile and ends.  The saved mark is read again once the
// registration holds the company: the overwrite asks as for a company unsaved from the start, No
// keeps the company with the entry, Yes replaces it with the set.  (Before, the mark was read
// before the wait: the company was replaced unasked, and the entry the other program was told
// was posted was gone.)
TEST_F(Hrb240, AnEntryPostedWhileTheOverwriteWaitsIsAskedAbout) {
  save();
  const Dump saved = dump(1);
  for (const int answer : {IdNo, IdYes}) {
    SCOPED_TRACE(answer == IdYes ? "Yes" : "No");
    fixture::mark_saved();   // as the set was saved: what an earlier round posted counts for nothing here
    company::watch_commits();
    // The other program: the entry screen open on the company until it ends; each ask() posts.
    files::testing::ChildHolding other(
        [&] {
          if (h.open("HRB010.DLL", "HRB010") <= 0) return false;
          h.click("SWITCH-KAKUNIN");
          return true;
        },
        [&] {
          // Typed as a user types it; the tax fields that follow the description taken as proposed.
          const std::size_t before = fixture::postings().size();
          for (const auto& [field, text] : {std::pair{"I-DATE", "20240620"}, {"I-KAR1", "734"}, {"I-KINGK", "3333"},
                                            {"I-KAS1", "100"}, {"I-TKNO", ""}, {"I-TEKI", ""}}) {
            if (!h.active().focus() || h.active().focus()->name() != field) return false;
            if (*text) h.type(text);
            h.key("Enter");
          }
          for (int more = 0; more < 5 && fixture::postings().size() == before; ++more) h.key("Enter");
          return fixture::postings().size() > before;
        });
    ASSERT_TRUE(other.holds());
    int asked = 0;
    bool posted = false;
    files::set_group_wait_question([&](bool commit) {
      EXPECT_TRUE(commit);
      ++asked;
      posted = other.ask();
      other.end();
      return true;
    });
    open_ready();
    h.click("B-RUN");
    ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
    h.answer(IdOK);     // 登録を開始します。
    h.answer(answer);   // the company unsaved
    h.key("Enter");     // 1: overwrite
    h.wait(100);
    files::set_group_wait_question({});
    files::clear_group_rule();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(posted);
    EXPECT_EQ(h.last_box_text(), "未保存の事業所です。事業所保存装置(USB)等登録を続行しますか？");
    if (answer == IdNo) {
      EXPECT_NE(differs(dump(1), saved), "");
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
      EXPECT_TRUE(leftovers(data).empty());
    } else {
      EXPECT_EQ(differs(dump(1), saved), "");
    }
    EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
    h.key("F12");
  }
}

// An overwrite of a company whose list entry reads saved but whose master cannot be opened or read
// (the disk failing the call): the mark is in doubt, and the overwrite asks as for an unsaved
// company, the failure told before the question; No leaves the company as it was.  (Before, a
// master that could not be read counted as saved, and the question was skipped exactly when a
// mark was in doubt.)
TEST_F(Hrb240, AnOverwriteAsksWhenTheMastersMarkCannotBeRead) {
  save();
  for (const files::Op op : {files::Op::Open, files::Op::Read}) {
    SCOPED_TRACE(op == files::Op::Open ? "open" : "read");
    const Dump before = dump(1);
    open_ready();
    h.click("B-RUN");
    ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
    h.answer(IdNo);
    files::inject_fault(fixture::path_of("DJM "), op, 1, files::status::kIoError);
    h.key("Enter");   // 1: overwrite
    h.wait(100);
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), "事業所マスタ読込エラー。 ｺｰﾄﾞ=95\r\r未保存の事業所です。事業所保存装置(USB)等登録を続行しますか？");
    EXPECT_EQ(differs(dump(1), before), "");
    h.key("F12");
  }
}

// The registration list's entry that cannot be written (an input-output error as the commit
// writes it): over a registered company the registration is in (its files are in place from the
// commit's marker on), so the entry is written again at once and the registration ends as ever;
// when that fails too, it is told done with the list's failure, its code and kind, and the rest
// left to the next start, which writes the entry from the marker.  A new company is taken back,
// told with the code.  (Before, a registration over a company was told "書き込み中にエラー発生！
// 登録を中止します。… 次回の起動時に登録を完了します。" whenever a file of its commit did not move,
// with no code, as if stopped.)
TEST_F(Hrb240, AListThatCannotBeWrittenIsToldSoAndAnOverwriteIsCompleteAllTheSame) {
  using hrb::testing::FailCalls;
  save();
  const Dump saved = dump(1);
  for (const int times : {1, 1 << 20}) {
    SCOPED_TRACE(times);
    // A day of its own, so that the entry the commit writes differs from the one there.
    const int day = times == 1 ? 2 : 3;
    h.set_date(2024, 8, day);
    fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
    open_ready();
    h.click("B-RUN");
    ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
    h.answer(IdOK);                  // the start question
    if (times > 1) h.answer(IdOK);   // what is told
    const std::size_t boxes = h.boxes().size();
    FailCalls::fail(hrb::testing::kWrite, "S0000LS.DAT", 1, EIO, times);
    h.key("Enter");   // 1: overwrite
    h.wait(100);
    EXPECT_GE(FailCalls::failed(), 1);
    FailCalls::off();

    if (times == 1) {
      EXPECT_EQ(h.boxes().size(), boxes + 1) << h.last_box_text();   // the start question alone
    } else {
      EXPECT_EQ(h.last_box_text(), "事業所データの登録は完了しました。\r\rDATA\\S0000LS.DAT\r\n\r\n"
                                   "登録リストファイルの書き込み中にエラー発生！ ｺｰﾄﾞ=95\r\r"
                                   "残りの書き込みは次回の起動時に行います。プログラムを終了し、起動し直してください。");
    }
    EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
    EXPECT_EQ(differs(dump(1), saved), "");
    common::FileIds ids;
    company::settle_new_companies(ids);
    EXPECT_TRUE(leftovers(data).empty());
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_SAISYUBI), 20240800 + day);
    h.key("F12");
    h.wait(0);
  }

  // A new company: nothing of it stays.
  rename_entry(1, "別の事業所");
  open_ready();
  h.answer(IdOK);   // what is told
  FailCalls::fail(hrb::testing::kWrite, "S0000LS.DAT", 1, EIO);
  register_new();
  FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "登録リストファイル書込エラー  ｺｰﾄﾞ=95\r\r登録を中止します。");
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_FALSE(fs::exists(files::map_name(fixture::path_of("DJM ")).path.parent_path() / "D0002JM.DAT"));
  EXPECT_TRUE(leftovers(data).empty());
}

// The registration list read for the company the set may already be (a lock or a read the disk
// fails) stops the registration, told as the list's read error: nothing is registered.  Before,
// the read that failed passed for the end of the list, and the company was registered a second
// time, as a new one, without the question.
TEST_F(Hrb240, AListThatCannotBeReadInTheCheckStopsTheRegistration) {
  using hrb::testing::FailCalls;
  save();
  open_ready();
  h.answer(IdOK);   // what is told
  // The list's fifth lock: the one of its first read by key (the first four open it).
  FailCalls::fail(hrb::testing::kLock, "S0000LS.DAT", 5, EIO);
  h.click("B-RUN");
  EXPECT_EQ(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "登録リストファイル読込エラー ｺｰﾄﾞ=95\r\r登録を中止します。");
  EXPECT_FALSE(h.is_open("HRB240-DOUBLE"));
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_EQ(fixture::current_company(), 1);
}

// The companies the list lost looked for in the check, a company master's read failing (the list
// without its entry): the registration stops, told as that master's read by its file, never as the
// list's; nothing is registered.
TEST_F(Hrb240, AMasterThatCannotBeReadInTheCheckIsToldByItsFile) {
  using hrb::testing::FailCalls;
  save();
  fixture::write_records(SLS::decl(), "DATA\\S0000LS.DAT", std::vector<SLS::Rec>{});
  open_ready();
  h.answer(IdOK);   // what is told
  FailCalls::fail(hrb::testing::kRead, "D0001JM.DAT", 1, EIO, 1000);
  h.click("B-RUN");
  EXPECT_GE(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "事業所マスタ（D0001JM.DAT）読込エラー。 ｺｰﾄﾞ=95\r\r登録を中止します。");
  EXPECT_FALSE(h.is_open("HRB240-DOUBLE"));
  EXPECT_THAT(listed(), ElementsAre());
  EXPECT_FALSE(h.exists("DATA/D0002JM.DAT"));
}

// The overwrite of a saved company, each read and lock of the registration list failing once in
// turn: where the list's entry could not be read the saved mark is in doubt and the question is
// asked, and then the read's failure is told in it with its code, never the question alone.
TEST_F(Hrb240, AListReadThatFailsBeforeTheQuestionIsToldInIt) {
  using hrb::testing::FailCalls;
  save();
  int questions = 0;
  for (const unsigned kind : {hrb::testing::kRead, hrb::testing::kLock})
    for (int n = 1; n <= 30; ++n) {
      SCOPED_TRACE((kind == hrb::testing::kRead ? "read " : "lock ") + std::to_string(n));
      fixture::mark_saved();
      open_ready();
      h.click("B-RUN");
      if (!h.is_open("HRB240-DOUBLE")) break;
      std::vector<std::string> told;
      h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
        told.push_back(to_utf8(r.text));
        // The unsaved question answered No: the registration stops, the company as it was.
        return to_utf8(r.text).find("未保存の事業所です") != std::string::npos ? IdNo : r.default_answer();
      };
      FailCalls::fail(kind, "S0000LS.DAT", n, EIO);
      h.key("Enter");   // 1: overwrite
      h.wait(100);
      FailCalls::off();
      h.host().on_unexpected_box = nullptr;
      for (const std::string& t : told)
        if (t.find("未保存の事業所です") != std::string::npos) {
          ++questions;
          EXPECT_NE(t.find("登録リストファイル読込エラー。 ｺｰﾄﾞ=95"), std::string::npos) << t;
        }
      for (const char* s : {"HRB240-DOUBLE", "HRB240"})
        if (h.is_open(s)) h.frame_close(s);
    }
  EXPECT_GT(questions, 0) << "no failed read of the list reached the question";
}

// The registration list read as a set becomes a new company, each of its reads failing in turn
// (an input-output error): whatever the registration tells names the list with the code of the
// call, a read never told as a write ("書込エラー"), and nothing of the company stays; a read
// that the run gets past (read again) leaves the company registered once, as a run with nothing
// failing does.  (Before, a read of the list that failed as the new company's entry was put was
// told "登録リストファイル書込エラー  ｺｰﾄﾞ=95", and one that failed as the list was opened for the
// check offered to rebuild the list, as if it were not there.)
TEST_F(Hrb240, AListReadFailingAsANewCompanyIsRegisteredIsToldAsTheRead) {
  using hrb::testing::FailCalls;
  save();
  rename_entry(1, "別の事業所");
  open_ready();
  auto companies = [] {
    std::vector<int> out;
    for (int n = 1; n <= 60; ++n)
      if (auto e = fixture::list_entry(n); e && e->get_int(SLS::LS_DELKB) == 0) out.push_back(n);
    return out;
  };
  int told = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 200);
    const std::vector<int> before = companies();
    h.answer(IdOK);   // the start question, or what is told before it
    h.answer(IdOK);   // what is told after it
    FailCalls::fail(hrb::testing::kRead, "S0000LS.DAT", n, EIO);
    h.click("B-RUN");
    const int failed = FailCalls::failed();
    FailCalls::off();
    h.drop_answers();
    if (h.last_box_text() == "登録を開始します。\rよろしいですか？") {
      // Registered: once, as a company of its own; renamed, so that the set is none of the
      // registered companies for the next run.
      const std::vector<int> now = companies();
      ASSERT_EQ(now.size(), before.size() + 1);
      EXPECT_EQ(fixture::current_company(), now.back());
      if (failed == 0) break;
      rename_entry(now.back(), "別の事業所" + std::to_string(n));
      continue;
    }
    ++told;
    const std::string text = h.last_box_text();
    EXPECT_THAT(text, HasSubstr("登録リストファイル"));
    EXPECT_THAT(text, HasSubstr("ｺｰﾄﾞ=95"));
    EXPECT_THAT(text, Not(HasSubstr("書込")));
    EXPECT_EQ(companies(), before);
    EXPECT_TRUE(leftovers(data).empty());
    if (!h.is_open("HRB240")) open_ready();
  }
  EXPECT_GE(told, 1);
}

// A set becoming a new company, each read of the control file and each lock of the data folder's
// lock file failing in turn (an input-output error): the read that fails as the new company is
// made current, and the new company's lock, stop the registration, each told as the call it was
// by its file and code (the read in the words every change of control record 1 tells it in); no
// text tells them as an update or a write, and nothing of the company stays.  (Before, the read
// was told "コントロールファイル(ｸﾗｲｱﾝﾄ)を更新出来ませんでした  ｺｰﾄﾞ=95" and the lock
// "WINNR.LCK書込エラー  ｺｰﾄﾞ=95".)
TEST_F(Hrb240, ACallOfTheNewCompanysCommitTheSystemFailsIsToldAsThatCall) {
  using hrb::testing::FailCalls;
  save();
  rename_entry(1, "別の事業所");
  auto companies = [] {
    std::vector<int> out;
    for (int n = 1; n <= 60; ++n)
      if (auto e = fixture::list_entry(n); e && e->get_int(SLS::LS_DELKB) == 0) out.push_back(n);
    return out;
  };
  const struct {
    unsigned kind;
    const char* file;
    const char* told;
    const char* never;
  } cases[] = {
      // The data folder's lock is taken once, by the program's first commit (here the first run's).
      {hrb::testing::kLock, "WINNR.LCK", "DATA\\WINNR.LCK\r\n\r\nWINNR.LCKのロックエラー。 ｺｰﾄﾞ=95\r\r登録を中止します。", "書込"},
      {hrb::testing::kRead, "S0000CMK.DAT", "コントロールファイル読込エラー。 ｺｰﾄﾞ=95\r\r登録を中止します。", "更新出来"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    open_ready();
    int told = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(n);
      ASSERT_LT(n, 100);
      const std::vector<int> before = companies();
      const int current = fixture::current_company();
      h.answer(IdOK);   // the start question
      h.answer(IdOK);   // what is told
      FailCalls::fail(c.kind, c.file, n, EIO);
      h.click("B-RUN");
      const int failed = FailCalls::failed();
      FailCalls::off();
      h.drop_answers();
      const std::string text = h.last_box_text();
      EXPECT_THAT(text, Not(HasSubstr(c.never)));
      if (text == c.told) {
        ++told;
        EXPECT_EQ(companies(), before);
        EXPECT_EQ(fixture::current_company(), current);
        EXPECT_TRUE(leftovers(data).empty());
      } else if (const std::vector<int> now = companies(); now.size() > before.size()) {
        // Made past the failure (the call made again), or nothing failing: registered once,
        // renamed, so that the set is none of the registered companies for the next run.
        ASSERT_EQ(now.size(), before.size() + 1);
        rename_entry(now.back(), "別の事業所" + std::to_string(n));
      }
      if (failed == 0) break;   // past the last call
      if (!h.is_open("HRB240")) open_ready();
    }
    EXPECT_GE(told, 1);
    if (h.is_open("HRB240")) h.frame_close("HRB240");
    h.wait(10);
  }
}

// A medium whose identification record or company master the medium fails to read (an
// input-output error) is told as that read, with its file and code, and OK looks again; nothing
// is registered.  Before, the record that could not be read passed for one that is not there:
// the wrong medium ("事業所保存装置(USB)等ではありません。").
TEST_F(Hrb240, AnIdentificationOrMasterTheMediumCannotReadIsToldAsTheRead) {
  using hrb::testing::FailCalls;
  save();
  for (const char* file : {"WINNRID.FDD", "JM.FDD"}) {
    SCOPED_TRACE(file);
    open_ready();
    h.answer(IdOK);       // the start question
    h.answer(IdCancel);   // what is told
    FailCalls::fail(hrb::testing::kRead, std::string("media/") + file, 1, EIO, 1000);
    h.click("B-RUN");
    EXPECT_GE(FailCalls::failed(), 1);
    FailCalls::off();
    EXPECT_EQ(h.last_box_text(), std::string("保存場所の ") + file + " が読めません。 ｺｰﾄﾞ=95\r正しい保存装置(USB)等をセットしてください。");
    EXPECT_THAT(listed(), ElementsAre(1));
    h.frame_close("HRB240");
    h.wait(100);
  }
}

// A set that a failed save left marked ready, half put in place (the earlier set's first files
// aside): the registration puts it in place before it reads, and registers the set saved last.
// A move it cannot finish (a rename the medium fails) is told with the file and the code, and OK
// looks again.  Before, such a location held no set that read ("事業所保存装置(USB)等ではありません。").
TEST_F(Hrb240, ASetAFailedSaveLeftHalfInPlaceIsPutInPlaceBeforeItIsRead) {
  using hrb::testing::FailCalls;
  save();
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const Dump newer = dump(1);
  {
    FailCalls::fail(hrb::testing::kRename, "WINNRSV.OLD/KM.FDD", 1, EIO, 2);   // the move tried again, failing again
    common::FileIds ids;
    cs::Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(fixture::company_master().data()));
    for (int i = cs::kKM; i < cs::kFileCount; ++i)
      ASSERT_TRUE(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid)));
    const cs::Outcome o = w.finish();
    FailCalls::off();
    ASSERT_EQ(o.error, cs::Error::PlaceFailed);
    EXPECT_EQ(o.file, "KM.FDD");
  }
  ASSERT_FALSE(fs::exists(media / "WINNRID.FDD"));   // aside: the top is no set now
  fixture::post({{.slip = 4, .date = 20240602, .debit = 100000, .credit = 501000, .amount = 8}});
  fixture::mark_saved();   // no question of a company changed since its save
  open_ready();
  // Failed twice: as the registration looks at the location first, and as it checks the medium.
  FailCalls::fail(hrb::testing::kRename, "WINNRSV.OLD/KM.FDD", 1, EIO, 2);
  h.answer(IdOK);   // told; OK looks again
  h.click("B-RUN");
  EXPECT_EQ(FailCalls::failed(), 2);
  FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "保存場所の保存データの入れ替え（前回の保存）を完了できません。\rｴﾗｰﾌｧｲﾙ：KM.FDD  ｺｰﾄﾞ=95\r"
                               "正しい保存装置(USB)等をセットしてください。");
  ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
  h.answer(IdOK);   // the start question
  h.key("Enter");   // 1: overwrite
  h.wait(100);
  EXPECT_EQ(differs(dump(1), newer), "");
  EXPECT_FALSE(fs::exists(media / "WINNRSV.TMP") || fs::exists(media / "WINNRSV.OLD"));
}

// Every byte of the company's files and of the registration list.
std::map<std::string, std::string> data_bytes(const fs::path& data) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("D0001", 0) != 0 && n != "S0000LS.DAT") continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[n] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// A saved set with a byte changed after the save, in an amount of the journal or in a total of
// the account master: the registration over the company refuses it naming the file, found by
// the checksums the save wrote beside the set, or without them (an earlier save's set) by the
// books' own checks: a slip that does not balance, totals apart from the journal.  Checksums
// damaged as well (removed, emptied, a byte of a line changed) are refused naming them.  The
// company's files and the list stay byte for byte as they were; no work file stays.
TEST_F(Hrb240, ADamagedSetNeverRegisters) {
  enum class Sums { Kept, EarlierSave, Removed, Emptied, LineChanged };
  const char* changed = "保存データのファイルが保存した時の内容と異なります（壊れています）。登録を中止します。";
  struct Case {
    const char* file;
    Sums sums;
    const char* message;
    const char* named;   // the file named; the one changed when null
  } cases[] = {
      {"MT.FDD", Sums::Kept, changed, nullptr},
      {"KM.FDD", Sums::Kept, changed, nullptr},
      {"MT.FDD", Sums::EarlierSave, "保存データの元帳データに貸借の一致しない伝票があります（伝票番号 00001）。登録を中止します。", nullptr},
      {"KM.FDD", Sums::EarlierSave, "保存データの科目マスタの集計額が元帳データと一致しません（科目コード 100000）。登録を中止します。", nullptr},
      {"MT.FDD", Sums::Removed, "保存データに必要なファイルがありません。登録を中止します。", "WINNRSUM.FDD"},
      {"MT.FDD", Sums::Emptied, changed, "WINNRSUM.FDD"},
      {"TK.FDD", Sums::LineChanged, changed, "WINNRSUM.FDD"},
  };
  int slip = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.sums)));
    save();
    fixture::post({{.slip = slip++, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
    // The first posting's amount (slip 1's debit, 10000), or account 100's April debit total.
    const fs::path file = media / c.file;
    const fs::path sums = media / std::string(cs::kSums);
    std::string b = h.bytes("media/" + std::string(c.file));
    if (c.sums != Sums::LineChanged) {
      const std::size_t at = std::string_view(c.file) == "MT.FDD" ? DMT::MT_AMOUNT.off + 3
                                                                  : b.find("100000") + DKM::KM_TTKR.at(4).off + 3;
      b[at] = static_cast<char>(b[at] ^ 0x10);
      h.put_bytes("media/" + std::string(c.file), b);
    }
    std::string sum_text = h.bytes("media/WINNRSUM.FDD");
    switch (c.sums) {
      case Sums::Kept: break;
      case Sums::EarlierSave: {
        // What a save before the checksums wrote: none, and no mark that it did.
        fs::remove(sums);
        cs::Ident id = cs::Ident::decode(h.bytes("media/WINNRID.FDD"));
        id.sums = ' ';
        h.put_bytes("media/WINNRID.FDD", id.encode());
        break;
      }
      case Sums::Removed: fs::remove(sums); break;
      case Sums::Emptied: h.put_bytes("media/WINNRSUM.FDD", ""); break;
      case Sums::LineChanged: {
        const std::size_t at = sum_text.find("\r\n", sum_text.find("TK.FDD ")) - 1;
        sum_text[at] = sum_text[at] == '0' ? '1' : '0';
        h.put_bytes("media/WINNRSUM.FDD", sum_text);
        break;
      }
    }
    const auto before = data_bytes(data);
    open_ready();
    h.click("B-RUN");
    h.answer(IdOK);   // the start question
    h.answer(IdOK);   // the refusal
    h.key("Enter");   // 1: overwrite
    h.wait(100);
    EXPECT_EQ(h.last_box_text(), std::string(c.message) + "\rｴﾗｰﾌｧｲﾙ：" + (c.named ? c.named : c.file));
    // Ready again, with nothing claimed registered and no progress line over the keys.
    EXPECT_EQ(progress_shown(), "");
    EXPECT_THAT(lines(), ElementsAre(kReady[0], kReady[1]));
    EXPECT_EQ(data_bytes(data), before);
    EXPECT_TRUE(leftovers(data).empty());
    EXPECT_THAT(listed(), ElementsAre(1));
    if (h.is_open("HRB240")) h.frame_close("HRB240");
  }
}

// A company saved while a ⑧ that stopped part way left its totals behind its journal (the
// account master's mark; its April cash total off by 5), the save's question answered Yes: the set
// says so, and the registration over the company takes it, with the company marked the same and
// told what to do; ⑧ then mends the totals from the journal and ends the mark.  A set that says so
// but is not whole otherwise (a slip that does not balance) is refused as before.  (Before, every
// registration refused such a set: "保存データの科目マスタの集計額が元帳データと一致しません".)
TEST_F(Hrb240, ASetSavedWithItsTotalsBehindRegistersMarkedForTheRecovery) {
  common::FileIds ids;
  const auto mark_behind = [] {
    DKM::Rec cash = *fixture::account(100, 0);
    cash.set(DKM::KM_TTKR.at(4), cash.get_int(DKM::KM_TTKR.at(4)) + 5);
    fixture::put_account(cash);
    files::KeyedFile km(DKM::decl());
    ASSERT_TRUE(km.open(fixture::path_of("DKM "), files::OpenMode::IO).ok());
    ASSERT_TRUE(files::set_mark(km, recovery::kTotalsBehind, true).ok());
    ASSERT_TRUE(km.close().ok());
  };
  mark_behind();
  ASSERT_THAT(fixture::totals_mismatches(), Not(::testing::IsEmpty()));
  ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
  h.wait(100);
  h.answer(IdOK);    // the start
  h.answer(IdYes);   // saved although not whole
  h.click("B-RUN");
  ASSERT_EQ(to_utf8(std::string(text::rtrim(h.control("HRB250", "L-MESS").items().back()))), "保存装置(USB)等を取り出して下さい。");
  h.frame_close("HRB250");
  h.wait(100);
  EXPECT_EQ(cs::Ident::decode(h.bytes("media/WINNRID.FDD")).totals, 'B');

  open_ready();
  h.click("B-RUN");
  h.answer(IdOK);   // the start question
  h.answer(IdOK);   // told
  h.key("Enter");   // 1: overwrite
  h.wait(100);
  EXPECT_EQ(h.last_box_text(),
            "事業所データの登録は完了しました。\rこの保存データは、「⑧ 残高再集計」の集計が終わる前に保存されたものです。\r\r"
            "「⑧ 残高再集計」の集計が終わっていないため、科目の残高が仕訳から集計し直されていません。"
            "データメニューの「⑧ 残高再集計」で「復旧/集計 [F6]」を行ってください。");
  EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
  EXPECT_TRUE(*recovery::totals_behind(ids));
  EXPECT_THAT(fixture::totals_mismatches(), Not(::testing::IsEmpty()));
  h.frame_close("HRB240");
  h.wait(100);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(IdOK);
  h.click("PF6");
  EXPECT_EQ(h.last_box_text(), "復旧・集計処理を正常終了しました");
  EXPECT_FALSE(*recovery::totals_behind(ids));
  EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  if (h.is_open("HRB290")) h.frame_close("HRB290");
  h.wait(100);

  // The same mark over a journal with a slip that does not balance: refused, nothing changed.
  mark_behind();
  fixture::put_postings({fixture::posting(0, 7, 0, 0, 100000, 501000, 40, 20240610)});
  {
    cs::Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(fixture::company_master().data()));
    w.put_totals(cs::Totals::Behind);
    for (int i = cs::kKM; i < cs::kFileCount; ++i) ASSERT_TRUE(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid)));
    ASSERT_TRUE(w.finish());
  }
  const auto before = data_bytes(data);
  open_ready();
  h.click("B-RUN");
  h.answer(IdOK);
  h.answer(IdOK);
  h.key("Enter");
  h.wait(100);
  EXPECT_EQ(h.last_box_text(), "保存データの元帳データに貸借の一致しない伝票があります（伝票番号 00007）。登録を中止します。\rｴﾗｰﾌｧｲﾙ：MT.FDD");
  EXPECT_EQ(data_bytes(data), before);
}

// The company an overwrite replaces keeps an entry killed as its commit happened in the journal
// and the account master, whose journals the user may not write: the start kept them.  The
// registration restores the set and then refuses to put it in place, naming both journals as the
// start does; the company's files, the journals and the list stay as they were, no work file
// stays, and the screen is ready again without a progress line over its keys or a line that
// claims a file registered.
TEST_F(Hrb240, AnOverwriteOfACompanyWhoseJournalsTheStartKeptIsRefusedNamingEach) {
  save();
  const std::vector<fs::path> kept = fixture::killed_entry({.slip = 9, .date = 20240416, .debit = 100000, .credit = 501000, .amount = 700});
  const auto before = data_bytes(data);
  open_ready();   // the module loaded before the run changes its user
  const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] {
    h.click("B-RUN");
    h.answer(IdOK);   // the start question
    h.answer(IdOK);   // the refusal
    h.key("Enter");   // 1: overwrite
    h.wait(100);
    std::string out = h.last_box_text() + "\n" + progress_shown() + "\n";
    for (const std::string& l : lines()) out += l + "\n";
    return out + (h.control("HRB240", "B-RUN").enabled() ? "ready" : "not ready");
  });
  fixture::writable(kept);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(*told, std::string("前回、更新の途中で終了したファイルを更新前に戻せないため、登録を行いません。\r") +
                       "D0001KM.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\rD0001MT.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\r"
                       "更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。\n"
                       "\n" + kReady[0] + "\n" + kReady[1] + "\nready");
  EXPECT_TRUE(data_bytes(data) == before) << "a file of the company, a journal or the list changed";
  EXPECT_TRUE(leftovers(data).empty());
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_EQ(fixture::current_company(), 1);
}

// A registration killed while its files are put in place: the next start finishes it, so the
// company is wholly new; killed before, it stays wholly old.  No work file is left either way.
TEST_F(Hrb240, AKilledOverwriteLeavesTheCompanyWhollyOldOrWhollyNew) {
  save();
  const Dump saved = dump(1);
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const Dump old = dump(1);
  for (const char* kill : {"register.file:MT.FDD", "company.commit#4"}) {
    SCOPED_TRACE(kill);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("HRB_KILL_AT", kill, 1);
      open_ready();
      h.click("B-RUN");
      h.answer(IdOK);
      h.key("Enter");
      h.wait(100);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
    EXPECT_FALSE(leftovers(data).empty());
    common::FileIds ids;
    company::settle_new_companies(ids);
    EXPECT_TRUE(leftovers(data).empty());
    EXPECT_EQ(differs(dump(1), std::string_view(kill) == "register.file:MT.FDD" ? old : saved), "");
    EXPECT_THAT(listed(), ElementsAre(1));
  }
}

TEST_F(Hrb240, SeveralMatchesOpenTheCompanyListWhoseChoiceIsOverwritten) {
  three_matching();
  // The list opens with the latest used of the three current; closing it changes nothing.
  const Dump one = dump(1);
  h.click("B-RUN");
  h.key("Enter");
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB240-JMDSP"));
  EXPECT_EQ(fixture::current_company(), 3);
  EXPECT_EQ(h.shows("GFLNO"), "0003");
  h.key("F12");
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB240-JMDSP"));
  EXPECT_EQ(fixture::current_company(), 1);
  EXPECT_EQ(differs(dump(1), one), "");
  // A company of another name cannot be chosen; company 2 can.
  rename_entry(3, "別の事業所");
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  fixture::set_current(2);
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const Dump changed = dump(1);
  h.click("B-RUN");
  h.key("Enter");
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB240-JMDSP"));
  h.type("GNO", "3");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "この事業所は上書き登録出来ません。");
  h.answer(IdYes);   // この事業所に上書き登録しますか？
  h.answer(IdOK);    // the start question
  h.type("GNO", "2");
  h.key("Enter");
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB240-JMDSP"));
  EXPECT_EQ(fixture::current_company(), 2);
  EXPECT_EQ(differs(dump(1), changed), "");
  EXPECT_EQ(dump(2)["DMT "].size(), 4u);   // the saved journal: 2 entries, 4 postings
}

// The company current before the registration's list opened is put back when the list closes,
// unless the user deleted it in that list: the control file then names no company, never the one
// deleted (whose number is free for the next company made).
TEST_F(Hrb240, ACompanyDeletedInTheListIsNotPutBackAsCurrent) {
  three_matching();
  h.click("B-RUN");
  h.key("Enter");
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB240-JMDSP"));
  ASSERT_EQ(fixture::current_company(), 3);
  // Row 1, the company never chosen since it was registered (the others were, on 1 and 2 August).
  EXPECT_EQ(h.cell("DSPTBL", 1, 9), "");
  h.key("F4");
  h.answer(IdYes);   // この事業所を削除しますか
  h.click("DSPTBL", 1, 1);
  ASSERT_EQ(fixture::list_entry(1)->get_int(SLS::LS_DELKB), 1);
  h.key("F12");
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB240-JMDSP"));
  EXPECT_EQ(fixture::current_company(), 0);
}

// Each set refused before anything is written: the reason is told, no company file, list entry or
// work file changes.
TEST_F(Hrb240, DamagedOrIncompleteSetsAreRefusedBeforeAnythingIsWritten) {
  rename_entry(1, "別の事業所");
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool old_assets_box;
    const char* message;
  } cases[] = {
      {"journal cut short", [&] { fs::resize_file(media / "MT.FDD", fs::file_size(media / "MT.FDD") - 50); }, false,
       "保存データのファイルの大きさが正しくありません（途中で切れています）。登録を中止します。\rｴﾗｰﾌｧｲﾙ：MT.FDD"},
      {"no journal", [&] { fs::remove(media / "MT.FDD"); }, false, "保存データに必要なファイルがありません。登録を中止します。\rｴﾗｰﾌｧｲﾙ：MT.FDD"},
      {"being written",
       [&] {
         cs::Ident id = cs::Ident::decode(h.bytes("media/WINNRID.FDD"));
         id.last = ' ';
         id.file = "  ";
         h.put_bytes("media/WINNRID.FDD", id.encode());
       },
       false, "保存データが完全ではありません（保存が途中で終わっています）。登録を中止します。\rｴﾗｰﾌｧｲﾙ：WINNRID.FDD"},
      {"190-byte assets, box checked", [] {}, true,
       "保存データの固定資産マスタは旧制度版の形式ではありません。\r\r"
       "「減価償却の旧制度版の事業所データの復元」のチェックを外して再度実行してください。"},
      {"keys out of order",
       [&] {
         std::string mt = h.bytes("media/MT.FDD");
         std::string first = mt.substr(0, 100);
         mt.replace(0, 100, mt.substr(100, 100));
         mt.replace(100, 100, first);
         h.put_bytes("media/MT.FDD", mt);
       },
       false, "保存データのファイルのキーの順序が正しくありません。登録を中止します。\rｴﾗｰﾌｧｲﾙ：MT.FDD"},
  };
  open_ready();
  const Dump one = dump(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(media);
    fs::create_directories(media);
    save();
    c.spoil();
    h.control("HRB240", "CHGKKBN").set_checked(c.old_assets_box);
    h.answer(IdOK);
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), c.message);
    EXPECT_THAT(listed(), ElementsAre(1));
    EXPECT_FALSE(fixture::list_entry(2).has_value());
    EXPECT_EQ(differs(dump(1), one), "");
    EXPECT_NE(files::file_exists(common::FileIds().path_for("DJM ", 2)), files::FsResult::Ok);
    EXPECT_TRUE(leftovers(data).empty());
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_TRUE(h.is_open("HRB240"));
  }
}

// A set file the medium fails to read as the set is checked is told as that read with its code
// (never a set cut short or another set), and nothing is written.  Before, its code was not told.
TEST_F(Hrb240, ASetFileTheMediumFailsToReadIsToldWithItsCode) {
  using hrb::testing::FailCalls;
  rename_entry(1, "別の事業所");
  open_ready();
  const Dump one = dump(1);
  save();
  h.answer(IdOK);
  h.answer(IdOK);
  FailCalls::fail(hrb::testing::kRead, "media/MT.FDD", 1, EIO, 1000);
  h.click("B-RUN");
  EXPECT_GE(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "保存データの読込に保存装置(USB)等エラーが発生しました。 ｺｰﾄﾞ=95\rｴﾗｰﾌｧｲﾙ：MT.FDD");
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_EQ(differs(dump(1), one), "");
  EXPECT_TRUE(leftovers(data).empty());
}

TEST_F(Hrb240, TheOlderAssetLayoutIsWidenedWhenTheBoxIsChecked) {
  DKS::Rec a;
  a.initialize();
  a.set(DKS::KS_CODE, 1);
  a.set(DKS::KS_CODENO, 1);
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{a});
  save(true);
  rename_entry(1, "別の事業所");
  open_ready();
  h.control("HRB240", "CHGKKBN").set_checked(true);
  register_new();
  const Dump got = dump(2);
  ASSERT_EQ(got.at("DKS ").size(), 1u);
  EXPECT_EQ(got.at("DKS ")[0], a.str().substr(0, 170) + std::string(20, ' '));
}

// The registration list removed: the company list rebuilds it, and the set then finds the company.
TEST_F(Hrb240, AMissingRegistrationListIsRebuiltByTheCompanyListBeforeTheCheck) {
  save();
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  ASSERT_EQ(files::delete_file(fixture::path_of("SLS ")), files::FsResult::Ok);
  open_ready();
  h.answer(IdYes);   // rebuild?
  h.click("B-RUN");
  EXPECT_THAT(h.last_box_text(), HasSubstr("事業所登録リストファイルが開けません。"));
  ASSERT_TRUE(h.is_open("HRB240-JMDSP"));
  h.answer(IdOK);
  h.answer(IdOK);
  h.wait(100);       // the list's own rebuild
  EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
  h.key("F12");
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
  h.answer(IdOK);
  h.key("Enter");
  h.wait(100);
  EXPECT_EQ(dump(1)["DMT "].size(), 4u);
  EXPECT_THAT(listed(), ElementsAre(1));
}

// A list that lost the set's company (its entry gone, or freed as a start once made it: entry
// 0001 free) while the company's files stand: the registration finds the company by its master and
// asks before it makes a second copy of it, offering the list made anew from the companies' files,
// and says that No registers nothing.  No: nothing is registered.  Yes: the list made anew (the company listed again from its master),
// then the overwrite question as over a listed company, and the set over it.  (Before, it asked
// nothing and made company 2 with the same code, current.)
TEST_F(Hrb240, ASetWhoseCompanyTheListLostIsAskedAboutNeverMadeASecondCopy) {
  const std::string kAsked =
      "登録リストファイル（S0000LS.DAT）に、登録しようとしている事業所と同じ次の事業所の記録がありません。\r"
      "ｺｰﾄﾞ 101 山田商店（D0001JM.DAT）\rこのまま登録すると、登録済みの事業所と重複するおそれがあります。\r"
      "登録リストファイルを事業所のファイルから作り直しますか？\r「いいえ」と答えると、登録を中止します。";
  save();
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  const std::string folder_before = h.bytes("DATA/D0001MT.DAT");
  for (const bool freed : {false, true}) {
    for (const int answer : {IdNo, IdYes}) {
      SCOPED_TRACE(std::string(freed ? "entry 0001 free" : "no entry") + (answer == IdYes ? ", rebuilt" : ", not"));
      fixture::write_records(SLS::decl(), "DATA\\S0000LS.DAT",
                             freed ? std::vector<SLS::Rec>{company::free_entry(1)} : std::vector<SLS::Rec>{});
      open_ready();
      const std::size_t boxes = h.boxes().size();
      h.answer(answer);
      if (answer == IdYes) h.answer(IdOK);                     // the rebuild told done
      h.click("B-RUN");
      ASSERT_GT(h.boxes().size(), boxes);
      EXPECT_EQ(to_utf8(h.boxes()[boxes]->text), kAsked);
      if (answer == IdNo) {
        EXPECT_EQ(h.boxes().size(), boxes + 1);               // nothing more asked, nothing registered
        EXPECT_FALSE(h.is_open("HRB240-DOUBLE"));
        EXPECT_THAT(listed(), ElementsAre());
        EXPECT_FALSE(h.exists("DATA/D0002JM.DAT"));
        EXPECT_EQ(h.bytes("DATA/D0001MT.DAT"), folder_before);
        h.frame_close("HRB240");
        h.wait(10);
        continue;
      }
      EXPECT_EQ(to_utf8(h.boxes()[boxes + 1]->text), "登録リストファイルの作成を完了しました");
      EXPECT_THAT(listed(), ElementsAre(1));
      ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
      h.answer(IdOK);
      h.key("Enter");                                          // 1: over the registered company
      h.wait(100);
      EXPECT_THAT(listed(), ElementsAre(1));
      EXPECT_FALSE(h.exists("DATA/D0002JM.DAT"));
      EXPECT_EQ(dump(1)["DMT "].size(), 4u);                   // the set's journal
      EXPECT_EQ(fixture::current_company(), 1);
      h.frame_close("HRB240");
      h.wait(10);
      fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
    }
  }
}

// The save's and the registration's location dialog closed by its window, over a text that OK
// would refuse or one it would take: the stored location stays as it was, and the screen goes on
// with it.
TEST_F(Hrb240, ALocationDialogClosedWithoutOKLeavesTheLocationAsItWas) {
  fixture::set_save_location("E:\\SAVE");
  fs::create_directories(media / "SAVE");
  const std::string kept = "E:\\SAVE" + std::string(117, ' ');
  const char* screens[] = {"HRB250", "HRB240"};
  const char* typed[] = {"E:\\保存\\2024年度の事業所データ\\山田商店本店X", "E:\\a b", "SAVE", "E:"};
  for (const char* screen : screens) {
    ASSERT_GE(h.open(std::string(screen) + ".DLL", screen), 0);
    h.wait(100);
    const std::string dialog = std::string(screen) + "-FDDINP";
    for (const char* t : typed) {
      SCOPED_TRACE(std::string(screen) + " " + t);
      h.key("F2");
      ASSERT_TRUE(h.is_open(dialog));
      h.type("I-FDD", t);
      h.frame_close(dialog);
      h.wait(100);
      EXPECT_FALSE(h.is_open(dialog));
      EXPECT_EQ(fixture::save_location(), kept);
      EXPECT_EQ(h.shows("F-GRP"), "場所(E:\\SAVE)");
    }
    h.key("F12");
    h.wait(0);
  }
}

// A stored location longer than the save and the registration hold (a folder the external models
// chose) is never read cut: their dialog asks for a location first.
TEST_F(Hrb240, ALocationLongerThanTheSaveHoldsIsAskedForNotCut) {
  const std::string longer = "E:\\" + std::string(37, 'x') + "\\MODELS";
  fs::create_directories(media / std::string(37, 'x') / "MODELS");
  for (const char* screen : {"HRB250", "HRB240"}) {
    SCOPED_TRACE(screen);
    fixture::set_save_location(longer);
    ASSERT_GE(h.open(std::string(screen) + ".DLL", screen), 0);
    h.wait(100);
    ASSERT_TRUE(h.is_open(std::string(screen) + "-FDDINP"));
    EXPECT_EQ(h.shows("I-FDD"), "");
    h.type("I-FDD", "E:");
    h.key("Enter");
    h.wait(100);
    EXPECT_EQ(h.shows("F-GRP"), "場所(E:)");
    h.key("F12");
    h.wait(0);
  }
}

// A folder that is not there, or a file typed where a folder is asked, is told by the save and the
// registration in the same words; what to do about it as each screen can: the save makes the
// folder, the registration needs the medium that holds its set.
TEST_F(Hrb240, AMissingFolderIsToldInTheSameWordsByTheSaveAndTheRegistration) {
  { std::ofstream(media / "NOTES.TXT") << "a file"; }
  const char* screens[] = {"HRB250", "HRB240"};
  // A drive whose folder is the installation's own (F: stands for drives\F) names that folder:
  // a medium cannot be set into it.  (Before, it was told as a medium that is not set.)
  const char* locations[] = {"E:\\NOSUCH", "E:\\NOTES.TXT", "F:"};
  for (const char* screen : screens)
    for (const char* loc : locations) {
      SCOPED_TRACE(std::string(screen) + " " + loc);
      const bool save = std::string(screen) == "HRB250";
      fixture::set_save_location(loc);
      ASSERT_GE(h.open(std::string(screen) + ".DLL", screen), 0);
      h.wait(100);
      h.answer(IdCancel);
      h.click("B-RUN");
      if (std::string(loc) == "F:")
        EXPECT_EQ(h.last_box_text(), std::string("保存場所のフォルダ（ﾌﾟﾛｸﾞﾗﾑのdrives\\F）がありません。") +
                                         (save ? "フォルダを作成してからＯＫを押してください。" : "保存場所を確かめてからＯＫを押してください。"));
      else
        EXPECT_EQ(h.last_box_text(), save ? "保存場所のフォルダがありません。フォルダを作成してからＯＫを押してください。"
                                          : "保存場所のフォルダがありません。保存装置(USB)等をセットしてからＯＫを押してください。");
      h.key("F12");
      h.wait(0);
    }
}

// A new installation (mkinstall) has the drive the save's and the registration's examples name:
// a company saved at E: lands in the installation's drives\E and the registration reads it from
// there.  (Before, mkinstall made drives\A and drives\C only, and E: was told after every OK
// that no medium was set.)
TEST(Hrb240NewInstallation, TheDriveTheExamplesNameIsThereForTheSaveAndTheRegistration) {
  testing::Harness h;
  files::path_map().set_drive('E', {});   // as the installation has it (no test's folder)
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  fixture::set_save_location("E:");
  ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
  h.wait(100);
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(to_utf8(h.control("HRB250", "L-MESS").items().back()), "保存装置(USB)等を取り出して下さい。");
  EXPECT_TRUE(fs::exists(h.path("drives/E/WINNRID.FDD")));
  h.key("F12");
  h.wait(0);
  ASSERT_GE(h.open("HRB240.DLL", "HRB240"), 0);
  h.wait(100);
  h.click("B-RUN");   // the set is found: the company it holds is already registered
  EXPECT_TRUE(h.is_open("HRB240-DOUBLE"));
  EXPECT_EQ(to_utf8(h.control("HRB240", "D-FJCD").display_text()), "(000101)");
}


// ---- sets of the older product generation, written by a generator of their record layouts

std::string packed(std::int64_t v, int digits) {
  std::string b(static_cast<std::size_t>(digits / 2 + 1), '\0');
  codec::packed_put(b.data(), digits, 0, true, Decimal(static_cast<long long>(v)));
  return b;
}
std::string fixed(std::string_view cp932, std::size_t n) { return text::fit(cp932, n); }

struct OlderSet {
  std::string mark = "*SV3*";
  std::string dfjm() const {
    std::string r(512, ' ');
    auto put = [&](int pos, std::string_view v) { r.replace(static_cast<std::size_t>(pos - 1), v.size(), v); };
    put(1, "1");
    put(2, "000202");
    put(8, fixed(sj("旧形式　商店"), 40));
    put(48, fixed(sj("旧形式"), 20));
    put(68, fixed(sj("旧田太郎"), 36));
    put(184, "950401");
    const char* ends[14] = {"950430", "950531", "950630", "950731", "950831", "950930", "951031",
                            "951130", "951231", "960131", "960228", "960331", "960331", "960331"};
    for (int i = 0; i < 14; ++i) put(190 + 6 * i, ends[i]);
    put(274, "00012");
    put(279, fixed(sj("ｷｭｳｹｲｼｷ"), 20));
    put(299, "000000960415");
    put(311, "00");
    put(505, "9505");
    put(509, "0");
    return r;
  }
  static std::string dfkm(int main, int sub, std::string_view name, char side, std::int64_t open_debit, std::int64_t open_credit,
                          std::int64_t period1_debit) {
    std::string r(416, ' ');
    char code[8];
    std::snprintf(code, sizeof code, "%03d%03d", main, sub);
    r.replace(8, 6, code);
    r.replace(22, 20, fixed(sj(name), 20));
    r[42] = side;
    r.replace(50, 6, packed(open_debit, 11));
    r.replace(56, 6, packed(open_credit, 11));
    for (int i = 0; i < 14; ++i) {
      r.replace(62 + 12 * i, 6, packed(i == 0 ? period1_debit : 0, 11));
      r.replace(68 + 12 * i, 6, packed(0, 11));
    }
    for (int off = 230; off < 410; off += 6) r.replace(static_cast<std::size_t>(off), 6, packed(0, 11));
    return r;
  }
  static std::string dfmt(const char* kmcd, const char* ymd, char kind, const char* slip, std::int64_t counter, std::int64_t amount) {
    std::string r(32, ' ');
    r.replace(2, 6, kmcd);
    r.replace(8, 6, ymd);
    r[14] = kind;
    r.replace(15, 5, slip);
    r.replace(20, 5, packed(counter, 9));
    r.replace(25, 6, packed(amount, 11));
    return r;
  }
  void write(const fs::path& media) const {
    auto file = [&](const char* name, const std::string& bytes) { std::ofstream(media / name, std::ios::binary) << bytes; };
    file("NR.ID", "0001L  0" + mark + std::string(19, ' '));
    file("DFJM", dfjm());
    file("DFKM", dfkm(101, 0, "現金", '0', 5000, 0, 1000) + dfkm(101, 1, "小口　現金", '0', 300, 0, 0) +
                     dfkm(400, 0, "資本金", '1', 0, 100000, 0));
    file("DFMT", dfmt("101000", "950415", '0', "00001", 501000, 2500) + dfmt("501000", "950415", '1', "00001", 101000, 2500) +
                     dfmt("101000", "950416", '0', "00000", 0, 9));
    file("DFST", "00001" + fixed(sj("売上　いちばん初めの取引分"), 24) + " ");
    file("DFTM", "001" + fixed(sj("旧摘要"), 24));
    std::string tk = "101000";
    for (int i = 0; i < 20; ++i) tk += fixed(i == 0 ? sj("旧科目摘要") : "", 24);
    file("DFTK", tk + std::string(26, ' '));
  }
};

class Hrb240Older : public Hrb240 {
 protected:
  void SetUp() override {
    Hrb240::SetUp();
    std::ofstream("HRB240.INI") << "* older codes to the current chart\nD 101 000    100 000 0\nD 400 000    407 000 1\nE\nD 101 001    102 000 0\n";
  }
  // F9 with the conversion, corporation and start questions answered.
  void convert(int corporation_answer = IdYes) {
    h.answer(IdOK);
    h.answer(corporation_answer);
    h.answer(IdOK);
    h.click("B-RUN");
  }
  // The older set at the location converted and refused with `message`: the company's files and
  // the list stay byte for byte as they were, no work file stays, the company stays current.
  void refused_whole(const char* message) {
    const auto before = data_bytes(data);
    open_ready();
    for (int a : {IdOK, IdYes, IdOK, IdOK}) h.answer(a);   // conversion, corporation, start, the refusal
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), message);
    EXPECT_EQ(data_bytes(data), before);
    EXPECT_THAT(leftovers(data), ::testing::IsEmpty());
    EXPECT_THAT(listed(), ElementsAre(1));
    EXPECT_EQ(fixture::current_company(), 1);
    if (h.is_open("HRB240")) h.frame_close("HRB240");
  }
};

TEST_F(Hrb240Older, AnOlderSetBecomesAConvertedCompanyByTheOneDateRule) {
  OlderSet{}.write(media);
  open_ready();
  convert();
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳データは       1件です。", "保存装置(USB)等を取り出して下さい。"));
  ASSERT_EQ(fixture::current_company(), 2);
  const DJM::Rec jm = fixture::company_master();
  EXPECT_EQ(jm.get_int(DJM::JM_JCOD), 202);
  EXPECT_EQ(jm.get(DJM::JM_NAME), fixed(sj("旧形式  商店"), 40));   // the full-width space made two
  EXPECT_EQ(jm.get_int(DJM::JM_KYMD), 19950401);                      // western years from year 90
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(11)), 19960229);               // 28 February moved to the 29th
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(15)), 19960430);
  EXPECT_EQ(jm.data()[585], '1');                                     // a corporation (capital account)
  // The entry of the list repeats the converted dates, so the next check finds the company.
  const SLS::Rec e = *fixture::list_entry(2);
  EXPECT_EQ(e.get_int(SLS::LS_KSYMD), 19950401);
  EXPECT_EQ(e.get_int(SLS::LS_KMYMD), 19960331);
  // Accounts: 101 became 現金 100 with the older amounts, its sub-account 100-001 new.
  const auto cash = fixture::account(100, 0);
  ASSERT_TRUE(cash.has_value());
  EXPECT_EQ(cash->get_int(DKM::KM_KSZR), 5000);
  EXPECT_EQ(cash->get_int(DKM::KM_TTKR.at(1)), 1000);
  EXPECT_EQ(cash->get_int(DKM::KM_HJKB), 1);
  const auto petty = fixture::account(100, 1);
  ASSERT_TRUE(petty.has_value());
  EXPECT_EQ(petty->get_int(DKM::KM_HJKB), 2);
  EXPECT_EQ(petty->get_int(DKM::KM_KSZR), 300);
  EXPECT_EQ(std::string(text::rtrim(petty->get(DKM::KM_RNAM))), sj("小口現金"));
  // The journal: both sides of slip 1, dated by the rule, converted, with the slip's description.
  const auto postings = fixture::postings();
  ASSERT_EQ(postings.size(), 2u);
  EXPECT_EQ(postings[0].get_int(DMT::MT_SWDT), 19950415);
  EXPECT_EQ(postings[0].get_int(DMT::MT_KMCD), 100000);
  EXPECT_EQ(postings[1].get_int(DMT::MT_TKMC), 100000);
  EXPECT_EQ(postings[0].get_int(DMT::MT_AMOUNT), 2500);
  EXPECT_EQ(postings[1].get(DMT::MT_DESC1), fixed(sj("売上　いちばん初めの"), 20));
  EXPECT_EQ(postings[1].get(DMT::MT_DESC2), fixed(sj("取引"), 20));
  EXPECT_EQ(fixture::descriptions(100, 0).value_or(std::vector<std::string>{""})[0], "旧科目摘要");
  EXPECT_TRUE(leftovers(data).empty());
  EXPECT_FALSE(fs::exists(data / "DFST2.NEW"));
}

// The older journal's records of slip 00000 are not used: neither converted nor counted, so the
// entries told at the end are those of the postings written.  (Before, two unused records made
// the one entry of slip 1 into two.)
TEST_F(Hrb240Older, UnusedOlderJournalRecordsAreNotCountedAsEntries) {
  OlderSet{}.write(media);
  std::ofstream(media / "DFMT", std::ios::binary | std::ios::trunc)
      << OlderSet::dfmt("101000", "950415", '0', "00001", 501000, 2500) + OlderSet::dfmt("501000", "950415", '1', "00001", 101000, 2500) +
             OlderSet::dfmt("101000", "950416", '0', "00000", 0, 9) + OlderSet::dfmt("101000", "950417", '1', "00000", 0, 9);
  open_ready();
  convert();
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳データは       1件です。", "保存装置(USB)等を取り出して下さい。"));
  EXPECT_EQ(fixture::postings().size(), 2u);
}

TEST_F(Hrb240Older, AnOlderFileOfAWrongLengthOrAMissingTableIsRefusedBeforeAnythingIsWritten) {
  OlderSet{}.write(media);
  fs::resize_file(media / "DFMT", 31);
  open_ready();
  for (int a : {IdOK, IdYes, IdOK, IdOK}) h.answer(a);   // conversion, corporation, start, the refusal
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "保存データのファイルの大きさが正しくありません（途中で切れています）。登録を中止します。\rｴﾗｰﾌｧｲﾙ：DFMT");
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_TRUE(leftovers(data).empty());
  fs::remove("HRB240.INI");
  h.answer(IdOK);
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "旧データ変換テーブル(HRB240.INI)が見つかりません。\r登録作業を中止します。");
  EXPECT_EQ(fixture::current_company(), 1);
}

// A damaged older set: a record of the journal with its amount changed (the slip no longer
// balances), or on an account the set does not have.  The converted company is checked before
// anything is put in place: the registration refuses it naming the older file, and the company's
// files and the list stay byte for byte as they were; no work file stays.
TEST_F(Hrb240Older, ADamagedOlderSetNeverRegisters) {
  struct Case {
    std::string journal;
    const char* message;
  } cases[] = {
      {OlderSet::dfmt("101000", "950415", '0', "00001", 501000, 2500) + OlderSet::dfmt("501000", "950415", '1', "00001", 101000, 2510),
       "保存データの元帳データに貸借の一致しない伝票があります（伝票番号 00001）。登録を中止します。\rｴﾗｰﾌｧｲﾙ：DFMT"},
      {OlderSet::dfmt("876000", "950415", '0', "00001", 501000, 2500) + OlderSet::dfmt("501000", "950415", '1', "00001", 876000, 2500),
       "保存データの元帳データの科目が科目マスタにありません（科目コード 876000）。登録を中止します。\rｴﾗｰﾌｧｲﾙ：DFKM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    OlderSet{}.write(media);
    std::ofstream(media / "DFMT", std::ios::binary | std::ios::trunc) << c.journal;
    refused_whole(c.message);
  }
}

// A write or an open of the conversion that the disk fails (full, an input-output error), in each
// file it makes: told with the work file's path, a write in the step's words, an open as the open
// it was, the code and the line of its kind (a full disk as full), nothing registered and no work
// file left.  (Before, these boxes built the code by hand and left the kind out; an open that the
// system refused was told as a write.)
TEST_F(Hrb240Older, AWriteOrAnOpenTheDiskFailsIsToldByItsFileKindAndCode) {
  using hrb::testing::FailCalls;
  namespace tc = hrb::testing;
  struct Case {
    unsigned kinds;
    const char* file;
    int err;
    const char* told;
  };
  const Case cases[] = {
      {tc::kWrite | tc::kSync, "D0002KM.NEW", ENOSPC,
       "DATA\\D0002KM.NEW\r\n\r\nデータファイルの作成エラー。（科目マスタ） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {tc::kWrite | tc::kSync, "D0002MT.NEW", EIO,
       "DATA\\D0002MT.NEW\r\n\r\nデータファイルの作成エラー。（元帳データ） ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {tc::kWrite | tc::kSync, "D0002TK.NEW", ENOSPC,
       "DATA\\D0002TK.NEW\r\n\r\nデータファイルの作成エラー。（科目別摘要マスタ） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r"
       "変換登録を中止します。"},
      {tc::kOpen, "D0002JM.NEW.output-tmp", EIO, "DATA\\D0002JM.NEW\r\n\r\n事業所マスタを開けません。 ｺｰﾄﾞ=95\r\r変換登録を中止します。"},
      {tc::kOpen, "D0002MT.NEW.output-tmp", ENOSPC,
       "DATA\\D0002MT.NEW\r\n\r\n元帳データを開けません。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OlderSet{}.write(media);
    const auto before = data_bytes(data);
    open_ready();
    for (int a : {IdOK, IdYes, IdOK, IdOK}) h.answer(a);   // conversion, corporation, start, the failure
    FailCalls::fail(c.kinds, c.file, 1, c.err);
    h.click("B-RUN");
    FailCalls::off();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(data_bytes(data), before);
    EXPECT_THAT(leftovers(data), ::testing::IsEmpty());
    EXPECT_THAT(listed(), ElementsAre(1));
    if (h.is_open("HRB240")) h.frame_close("HRB240");
  }
}

// An older set that lacks its journal, its journal descriptions or one of its description files:
// the conversion stops at that file with its own words, nothing is registered and no work file
// stays.  (Before, a missing file read as an empty one: the company was registered without its
// journal and told done.)  Both orders of the steps, the descriptions first ("*SV3*") or the
// journal first.
TEST_F(Hrb240Older, AnOlderSetMissingAFileOfTheBooksNeverRegisters) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"DFMT", "DFMT 元帳データ読み込みエラー"},
      {"DFST", "DFST 仕訳摘要データ読み込みエラー"},
      {"DFTM", "DFTM 摘要マスタ読み込みエラー"},
      {"DFTK", "DFTK 科目別摘要マスタ読み込みエラー"},
      {"DFKM", "DFKM 科目マスタ読み込みエラー"},
  };
  for (const char* mark : {"*SV3*", "     "})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + " missing, mark " + mark);
      for (const auto& e : fs::directory_iterator(media)) fs::remove_all(e.path());
      OlderSet set;
      set.mark = mark;
      set.write(media);
      fs::remove(media / c.file);
      refused_whole(c.message);
    }
}

// The older depreciation data: an asset 012-345, a table line (and one not converted), the cattle
// settings and one animal.
void write_depreciation(const fs::path& media) {
  std::string ms(256, ' ');
  ms.replace(7, 3, "012");
  ms.replace(10, 3, "345");
  ms[13] = '1';
  ms.replace(14, 30, fixed(sj("旧形式の車両"), 30));
  ms.replace(53, 20, fixed(sj("旧形式"), 20));
  ms.replace(68, 6, "970615");
  for (int off : {74, 80, 86, 92, 101, 107, 117, 127, 133, 139, 151, 157, 166}) ms.replace(static_cast<std::size_t>(off), 6, packed(off, 11));
  ms.replace(145, 6, "980101");
  std::ofstream(media / "DFMS", std::ios::binary) << ms + std::string(256, ' ');   // the second: code 000, not used
  std::string tb(32, ' ');
  tb[1] = '0';
  tb.replace(3, 3, "101");
  tb.replace(9, 12, fixed(sj("建物"), 12));
  tb.replace(21, 6, "050010");
  tb.replace(27, 5, packed(123456789, 9));
  std::string tb_skipped = tb;
  tb_skipped[1] = '1';
  tb_skipped.replace(3, 3, "102");
  std::ofstream(media / "DFTB", std::ios::binary) << tb + tb_skipped;
  std::string settings(256, '0'), cow(256, '0');
  settings.replace(1, 6, "000000");
  cow.replace(1, 6, "000777");
  cow.replace(17, 30, fixed(sj("はなこ"), 30));
  cow.replace(47, 6, "970615");
  cow.replace(83, 6, "050301");
  cow.replace(107, 4, "9706");
  cow.replace(111, 6, "000000");
  std::ofstream(media / "DFS1", std::ios::binary) << settings + cow;
}

TEST_F(Hrb240Older, TheOlderDepreciationDataGoWithTheConvertedCompany) {
  OlderSet{}.write(media);
  write_depreciation(media);
  open_ready();
  for (int a : {IdOK, IdYes, IdYes, IdOK}) h.answer(a);   // conversion, corporation, with the depreciation data, start
  h.click("B-RUN");
  ASSERT_EQ(fixture::current_company(), 2);
  common::FileIds ids;
  const Dump got = dump(2);
  ASSERT_EQ(got.at("DKS ").size(), 1u);
  const std::string& ks = got.at("DKS ")[0];
  EXPECT_EQ(ks.substr(0, 7), "0120345");
  EXPECT_EQ(ks.substr(62, 8), "00970615");   // the asset's dates keep the century 00
  EXPECT_EQ(ks.substr(141, 8), "00980101");
  EXPECT_EQ(ks.substr(170, 20), std::string(20, ' '));
  ASSERT_EQ(got.at("DKT ").size(), 1u);      // the table replaced: one line converted, one not
  EXPECT_EQ(got.at("DKT ")[0].substr(0, 3), "101");
  EXPECT_EQ(hrb::codec::packed_get_int(got.at("DKT ")[0].data() + 21, 11, 0), 123456789);
  ASSERT_EQ(got.at("DGKS").size(), 2u);
  const std::string& animal = got.at("DGKS")[1];
  EXPECT_EQ(animal.substr(1, 6), "000777");
  EXPECT_EQ(animal.substr(48, 8), "19970615");   // western years: the cattle dates by the rule
  EXPECT_EQ(animal.substr(86, 8), "20050301");
  EXPECT_EQ(animal.substr(112, 6), "009706");
  EXPECT_EQ(animal.substr(118, 8), "00000000");   // a zero date stays zero
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_USIKBN), 1);
}

TEST_F(Hrb240Older, OlderDepreciationDataAloneReplaceThoseOfTheCurrentCompanyWhole) {
  write_depreciation(media);
  const Dump before = dump(1);
  open_ready();
  for (int a : {IdOK, IdOK, IdOK}) h.answer(a);   // into the current company, its data lost, start
  h.click("B-RUN");
  EXPECT_THAT(lines(), ElementsAre("", "", "登録は完了しました。", "保存装置(USB)等を取り出して下さい。"));
  const Dump got = dump(1);
  EXPECT_EQ(got.at("DKS ").size(), 1u);
  EXPECT_EQ(got.at("DGKS").size(), 2u);
  EXPECT_EQ(got.at("DMT "), before.at("DMT "));   // nothing else of the company changes
  EXPECT_EQ(got.at("DKM "), before.at("DKM "));
  EXPECT_THAT(listed(), ElementsAre(1));
  EXPECT_TRUE(leftovers(data).empty());
  // No company current: refused with its message.
  fixture::no_company();
  h.answer(IdOK);
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません。\r登録を中止します。");
}

TEST(Hrb240Dialogs, TheOverwriteQuestionAnswersTheDigitItShowsWhenItCloses) {
  testing::Harness h;
  auto answer = [] { return shared::record<GLOBAL_DOUBLE_EXTERNAL_WORK>().get_int(GLOBAL_DOUBLE_EXTERNAL_WORK::ANSWER); };
  ASSERT_GE(h.open("HRB240.DLL", "HRB240-DOUBLE"), 0);
  h.key("Enter");
  EXPECT_FALSE(h.is_open("HRB240-DOUBLE"));
  EXPECT_EQ(answer(), 1);
  ASSERT_GE(h.open("HRB240.DLL", "HRB240-DOUBLE"), 0);
  h.type("I-DOUBLE", "7");
  h.key("Enter");
  EXPECT_TRUE(h.is_open("HRB240-DOUBLE"));
  h.frame_close("HRB240-DOUBLE");
  EXPECT_EQ(answer(), 7);
  ASSERT_GE(h.open("HRB240.DLL", "HRB240-DOUBLE"), 0);
  h.click("RADIO2");
  EXPECT_EQ(answer(), 2);
}

// The registration's location dialog is the save's without 参照: a location is typed, one that
// names no drive or folder, or holds a blank, is refused in the dialog, and a folder the save
// chose outside the drives is taken by the name the save gave it (on the host's drive Z:, here
// a folder of the test, so that the name's length does not hang on where the test runs).
TEST(Hrb240Dialogs, TheLocationDialogIsTypedAndRefusesAsTheSavesDoes) {
  testing::Harness h;
  fs::create_directories(h.path("host"));
  files::path_map().set_drive('Z', h.path("host"));
  ASSERT_GE(h.open("HRB240.DLL", "HRB240-FDDINP"), 0);
  EXPECT_FALSE(h.control("B-SAN").visible());
  EXPECT_FALSE(h.control("B-SAN").enabled());
  EXPECT_THAT(to_utf8(h.control("MEMO").text()), HasSubstr("保存で[参照]したﾌｫﾙﾀﾞ=保存時の名前"));
  for (const char* typed : {"/home/user/save", "E:\\My Data"}) {
    h.type("I-FDD", typed);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_TRUE(h.is_open("HRB240-FDDINP")) << typed;
  }
  EXPECT_EQ(h.last_box_text(), "保存場所に空白やカンマは使えません。別の場所を指定してください。");
  fs::create_directories(h.path("host/media"));
  h.type("I-FDD", "Z:\\media");
  h.click("B-OK");
  EXPECT_FALSE(h.is_open("HRB240-FDDINP"));
  files::path_map().set_drive('Z', "/");
}

// The save's and the registration's hint tell that every letter is a drive, and where a letter
// DRIVES.SET does not name stands; their examples are whole names.
TEST(Hrb240Dialogs, TheLocationHintsTellWhereEveryDriveIsAndGiveWholeExamples) {
  testing::Harness h;
  for (const char* library : {"HRB250", "HRB240"}) {
    SCOPED_TRACE(library);
    ASSERT_GE(h.open(std::string(library) + ".DLL", std::string(library) + "-FDDINP"), 0);
    const std::string memo = to_utf8(h.control("MEMO").text());
    EXPECT_THAT(memo, HasSubstr("ﾄﾞﾗｲﾌﾞの場合=ﾄﾞﾗｲﾌﾞ名(A～Z)を入力します  例 E:\r\n"
                                "  E:=DRIVES.SETで指定したﾌｫﾙﾀﾞ、無ければﾌﾟﾛｸﾞﾗﾑのdrives\\E\r\n"));
    EXPECT_THAT(memo, HasSubstr("Z:\\home\\user"));
    EXPECT_THAT(memo, Not(HasSubstr("…")));
    h.frame_close(std::string(library) + "-FDDINP");
  }
}

// A company saved through 参照 into a folder outside the installation and registered from there,
// by the name the save showed, into a second, fresh installation: the registered company is the
// saved one, file for file (the origin its save gave it too: it is the company carried over).
// The host's drive Z: is the temporary folder here, so that the name fits a location wherever that
// folder is.
TEST(Hrb240Dialogs, AFolderChosenOutsideCarriesTheCompanyIntoAnotherInstallation) {
  const std::string leaf = "hrb240-outside-" + std::to_string(::getpid());
  const fs::path outside = fs::temp_directory_path() / leaf;
  fs::create_directories(outside);
  files::path_map().set_drive('Z', fs::temp_directory_path());
  const std::string name = "Z:\\" + leaf;
  auto choose_outside = [&](testing::Harness& h, const char* dialog, bool browse) {
    ASSERT_TRUE(h.is_open(dialog));
    if (browse) {
      h.choose(outside.string());
      h.click("B-SAN");
    } else {
      h.type("I-FDD", name);
    }
    EXPECT_EQ(h.shows("I-FDD"), name);
    h.click("B-OK");
    h.wait(100);
    EXPECT_EQ(h.shows("F-GRP"), "場所(" + name + ")");
  };
  Dump saved;
  {
    testing::Harness h;
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
    h.wait(100);
    choose_outside(h, "HRB250-FDDINP", true);
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(to_utf8(std::string(text::rtrim(h.control("HRB250", "L-MESS").item(4)))), "保存装置(USB)等を取り出して下さい。");
    saved = dump(1);
    EXPECT_FALSE(text::is_blank(DJM::Rec(saved.at("DJM ").at(0)).get(DJM::JM_ORIGIN)));
  }
  {
    testing::Harness h;
    fixture::write_list({fixture::registration(1, "", 0, true)});   // as the first start leaves it
    ASSERT_GE(h.open("HRB240.DLL", "HRB240"), 0);
    h.wait(100);
    choose_outside(h, "HRB240-FDDINP", false);
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_EQ(differs(dump(1), saved), "");
    EXPECT_EQ(saved.at("DMT ").size(), 4u);
    EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  }
  fs::remove_all(outside);
  files::path_map().set_drive('Z', "/");
}

}  // namespace
}  // namespace hrb
