// The import work on the company fixture (fiscal year 2024, company code 101, tax-exclusive
// entry, the models' accounts: 100 cash, 501 sales, 734 travel, 127/311 the tax accounts): the
// load of a link text into the work files, the tax of a line, the posting pass and the
// write-back of what was not posted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "journal/autojournal/checklist_print.h"
#include "journal/autojournal/session.h"
#include "journal/autojournal/work_file.h"
#include "runtime/print/paginate.h"
#include "runtime/print/service.h"
#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::autojournal {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kLink = "LINK.TXT";

void write_text(const std::string& utf8, const char* name = kLink) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << sj(utf8);
}
std::string read_text(const char* name = kLink) {
  std::ifstream in(name, std::ios::binary);
  return to_utf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

bool exists(const std::string& windows_name) { return std::filesystem::exists(files::map_name(windows_name).path); }
std::string bytes_of(const std::string& windows_name) {
  std::ifstream in(files::map_name(windows_name).path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> journal() {
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings()) out.push_back(fixture::describe(p));
  return out;
}

// Good lines: travel 11,000 tax included (debit tax 1,000), travel 10,000 tax excluded (debit
// tax 1,000 against cash), sales 22,000 tax included (credit tax 2,000).
const std::string kTravelIncluded = "000101,20240415,11000,734,,100,,電車,,0,0,0,1,,,,";
const std::string kTravelExcluded = "000101,20240416,10000,734,,100,,,,0,0,0,2,,,,";
const std::string kSalesIncluded = "000101,20240420,22000,100,,501,,売上,,0,0,0,1,,,,";
const std::string kOutsideYear = "000101,20230415,5000,734,,100,,,,0,0,0,1,,,,";
const std::string kUnknownAccount = "000101,20240415,5000,777,,100,,,,0,0,0,1,,,,";
const std::string kOtherCompany = "000202,20240415,5000,734,,100,,,,0,0,0,1,,,,";

struct Fixture {
  testing::Harness h;
  common::FileIds ids;
  Work work;
  explicit Fixture(Edition e = Edition::Current) : work(e) {
    fixture::make_company();
    EXPECT_TRUE(work.open(ids));
  }
};

// The masters on the company's own files: accounts by external code and sub-account, the
// descriptions, and a read that fails, which a row's write-back tells and never stores as the
// line's error marks (before, the check marked it like a missing code and the line was stored
// as an error line, passed over by the balance update).
TEST(LinkWork, MastersOnTheCompanyFiles) {
  Fixture f;
  fixture::put_account(fixture::account_record(760, 0, 455, "外部コード"));
  fixture::put_sub_accounts(760, {{2, "補助"}});
  DKM::Rec a;
  EXPECT_EQ(f.work.account(455, 0, a), Lookup::Found);
  EXPECT_EQ(a.get_int(DKM::KM_SYCD), 760);
  EXPECT_EQ(f.work.account(760, 0, a), Lookup::Missing);   // the internal code is no external one
  EXPECT_EQ(f.work.account(455, 2, a), Lookup::Found);
  EXPECT_EQ(f.work.account(455, 3, a), Lookup::Missing);
  EXPECT_EQ(f.work.masters().description(1), Lookup::Found);
  EXPECT_EQ(f.work.masters().description(998), Lookup::Missing);

  files::inject_fault(f.ids.path("DKM "), files::Op::Read, 1, files::status::kIoError);
  EXPECT_EQ(f.work.account(455, 0, a), Lookup::Failed);
  files::clear_faults();
  write_text("000101,20240415,5000,455,002,100,,,,0,0,0,1,,,,\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  DPB::Rec l = *f.work.line(1);
  EXPECT_FALSE(is_error_line(l));
  files::inject_fault(f.ids.path("DKM "), files::Op::Read, 1, files::status::kIoError);
  ASSERT_EQ(f.work.rewrite(l), files::status::kIoError);
  files::clear_faults();
  EXPECT_EQ(f.work.read_failure(), sj("科目マスタ読込エラー。 ｺｰﾄﾞ=95"));
  EXPECT_EQ(f.work.line(1)->get_int(DPB::DPB_ER_KAR1), 0);
  EXPECT_FALSE(is_error_line(*f.work.line(1)));
  DPB::Rec again = *f.work.line(1);
  ASSERT_EQ(f.work.rewrite(again), files::status::kOk);
  EXPECT_TRUE(f.work.read_failure().empty());
}

TEST(LinkWork, ImportPostsGoodLinesWithTaxAndWritesBackTheRest) {
  Fixture f;
  write_text("会社,日付,金額\r\n" + kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kTravelExcluded + "\r\n" +
             kUnknownAccount + "   \r\n" + kOtherCompany + "\r\n" + kSalesIncluded + "\r\n");
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.lines, 6u);
  EXPECT_EQ(im.message, "別の会社の行が1行あります（最初は6行目）。これらの行は表示も更新もされません。");
  // Another company's line is never shown; errors only shows the two faulty lines.
  std::vector<std::int64_t> keys;
  for (const DPB::Rec& l : f.work.first_page(Filter::All).record()) keys.push_back(l.get_int(DPB::DPB_GYNO));
  EXPECT_THAT(keys, ElementsAre(1, 2, 3, 4, 6));
  keys.clear();
  for (const DPB::Rec& l : f.work.first_page(Filter::ErrorsOnly).record()) keys.push_back(l.get_int(DPB::DPB_GYNO));
  EXPECT_THAT(keys, ElementsAre(2, 4));

  // Never paged to or written back, every good line is posted with its tax lines.
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 3u);
  EXPECT_EQ(p.refused, 3u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten);
  EXPECT_THAT(p.refused_lines, ElementsAre(3, 5, 6));   // their lines in the text the pass read
  EXPECT_EQ(counts_message(p), "更新件数=3件／エラー件数=3件（エラー行:3,5,6）");
  EXPECT_THAT(journal(), ElementsAre(
      "0-00001-00-0 734000/100000 11000 tax 1000 z 4320 sn 1/0 y0 f0",
      "0-00001-00-1 127000/734000 1000 tax 0 z 4320 sn 1/1 y0 f0",
      "0-00002-00-0 734000/100000 10000 tax 1000 z 4320 sn 2/0 y0 f0",
      "0-00002-00-1 127000/100000 1000 tax 0 z 4320 sn 2/2 y0 f0",
      "0-00003-00-0 100000/501000 22000 tax 0 z 0990 sn 0/1 y0 f0",
      "0-00003-00-2 501000/311000 2000 tax 0 z 4120 sn 1/1 y0 f0",
      "1-00001-00-0 100000/734000 11000 tax 0 z 0990 sn 0/1 y0 f0",
      "1-00001-00-1 734000/127000 1000 tax 0 z 4320 sn 1/1 y0 f0",
      "1-00002-00-0 100000/734000 10000 tax 0 z 0990 sn 0/2 y0 f0",
      "1-00002-00-1 100000/127000 1000 tax 0 z 4320 sn 2/2 y0 f0",
      "1-00003-00-0 501000/100000 22000 tax 2000 z 4120 sn 1/0 y0 f0",
      "1-00003-00-2 311000/501000 2000 tax 0 z 4120 sn 1/1 y0 f0"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  // The refused lines stay in the text in their order, trailing blanks cut; the header goes.
  EXPECT_EQ(read_text(), kOutsideYear + "\r\n" + kUnknownAccount + "\r\n" + kOtherCompany + "\r\n");
  // The work is built again from it: a second pass posts nothing more.
  const Posting again = f.work.post();
  EXPECT_EQ(again.posted, 0u);
  EXPECT_EQ(again.refused, 3u);
  EXPECT_EQ(fixture::postings().size(), 12u);
}

std::vector<std::int64_t> keys_of(const Page& lines) {
  std::vector<std::int64_t> out;
  EXPECT_TRUE(lines.read()) << lines.status().str();
  if (lines)
    for (const DPB::Rec& l : *lines) out.push_back(l.get_int(DPB::DPB_GYNO));
  return out;
}

TEST(LinkWork, ACorrectedLineIsPostedAndNothingIsLeft) {
  Fixture f;
  write_text(kTravelIncluded + "\r\n" + kUnknownAccount + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  EXPECT_EQ(f.work.post().posted, 1u);
  // The unknown account is line 1 of the rewritten text; corrected on its row, it posts.
  files::Got<DPB::Rec> l = f.work.line(1);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->get_int(DPB::DPB_ER_KAR1), 1);
  l->set(DPB::DPB_KAR1, std::int64_t{734});
  ASSERT_EQ(f.work.rewrite(*l), files::status::kOk);
  EXPECT_EQ(f.work.line(1)->get_int(DPB::DPB_ER_KAR1), 0);
  const Posting p = f.work.post();
  EXPECT_EQ(p.posted, 1u);
  EXPECT_EQ(p.refused, 0u);
  EXPECT_TRUE(p.all_posted());
  EXPECT_EQ(counts_message(p), "更新件数=1件／エラー件数=0件");
  for (const std::string& name : {std::string(kLink), f.ids.path("DPA "), f.ids.path("DPB ")})
    EXPECT_FALSE(exists(name)) << name;
  EXPECT_EQ(fixture::postings().size(), 8u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  // With nothing left the next pass says so.
  EXPECT_EQ(f.work.post().outcome, Posting::NoLines);
}

// A pass that posts marks the company unsaved in its master and its list entry, in the units
// that post (its lines are in no saved set); a pass that posts nothing leaves it saved.  The
// import keeps no last slip number in the master.
TEST(LinkWork, APassThatPostsMarksTheCompanyUnsaved) {
  const struct {
    const char* what;
    std::string text;
    std::size_t posted;
    int mark;
  } cases[] = {
      {"a good line", kTravelIncluded + "\r\n", 1, 0},
      {"a refused line only", kUnknownAccount + "\r\n", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    write_text(c.text);
    ASSERT_TRUE(f.work.import_text(kLink).ok());
    EXPECT_EQ(f.work.post().posted, c.posted);
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), c.mark);
    EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), c.mark);
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 0);
  }
}

// One read or lock of the account master or of the rate master failing (an I/O error) at each
// position of the work's opening, the import and the balance update of a line with its tax: the
// line posts whole with its tax, or nothing posts (the update saying which master failed) and
// the next update posts it.
// Before, the account's read as the line's class was worked out, or the rate's, failing posted
// the line without its tax and without a word.
TEST(LinkWork, OneFailedReadOfAMasterNeverPostsALineWithoutItsTax) {
  testing::Harness h;
  fixture::make_company();
  const fixture::KeptData company;
  // The work opened, the line imported and the update run on the company as it stands (the shim
  // armed by the sweep: a work that does not open or import posts nothing); when nothing was
  // posted, all once more with nothing failing.  What the first update said is kept.
  std::optional<Posting> first;
  const auto post = [&] {
    write_text(kTravelIncluded + "\r\n");
    common::FileIds ids;
    Work work;
    return work.open(ids) && work.import_text(kLink).ok() ? std::optional<Posting>(work.post()) : std::nullopt;
  };
  const auto act = [&] {
    first = post();
    ::hrb::testing::FailCalls::off();
    if (fixture::postings().empty()) {
      const std::optional<Posting> again = post();
      EXPECT_TRUE(again && again->posted == 1u);
    }
  };
  company.put_back();
  act();
  ASSERT_TRUE(first && first->posted == 1u);
  const std::vector<std::string> right = journal();
  ASSERT_EQ(right.size(), 4u);   // the line and its tax line
  for (const auto& [file, name] : {std::pair{"D0001KM.DAT", "科目マスタ"}, {"S0000ZR.DAT", "税率マスタ"}})
    fixture::sweep_failing_calls(company, ::hrb::testing::kRead | ::hrb::testing::kLock, file, EIO, act, [&, name = name](int) {
      if (first && first->posted == 0) {
        EXPECT_THAT(first->message, ::testing::AnyOf(::testing::HasSubstr(name), ::testing::HasSubstr("元帳データ書込エラー")));
      }
      EXPECT_EQ(journal(), right);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    });
}

// A balance update that posts every line removes the link text, then the work files.  One removal
// failing (an I/O error) at each position, of the text or of a work file: the lines are posted
// once, a removal that failed is told naming its file with its code, and an import of the text
// left standing posts none of them again (it takes them out, and the text goes).  (Before, no
// removal was looked at: the text stayed whole, the work files went with the marks of what was
// posted, and the next import posted every line again.)
TEST(LinkWork, ARemovalThatFailsIsToldAndNoLineIsPostedTwice) {
  testing::Harness h;
  fixture::make_company();
  const fixture::KeptData company;
  common::FileIds ids;
  std::optional<Posting> first;
  const auto act = [&] {
    write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
    Work work;
    first = work.open(ids) && work.import_text(kLink).ok() ? std::optional<Posting>(work.post()) : std::nullopt;
  };
  company.put_back();
  act();
  ASSERT_TRUE(first && first->all_posted());
  EXPECT_EQ(first->write_back.message, "");
  const std::vector<std::string> right = journal();
  ASSERT_EQ(right.size(), 8u);
  for (const std::string& name : {std::string(kLink), ids.path("DPA "), ids.path("DPB ")}) EXPECT_FALSE(exists(name)) << name;
  for (const std::string& file : {std::string(kLink), files::map_name(ids.path("DPA ")).path.filename().string(),
                                  files::map_name(ids.path("DPB ")).path.filename().string()})
    fixture::sweep_failing_calls(company, ::hrb::testing::kUnlink, file.c_str(), EIO, act, [&](int) {
      if (first && !first->write_back.message.empty()) {
        EXPECT_THAT(first->write_back.message, ::testing::HasSubstr("ｺｰﾄﾞ=95"));
        EXPECT_THAT(first->write_back.message, ::testing::HasSubstr("削除できませんでした"));
      }
      if (first) {
        EXPECT_EQ(first->write_back.outcome == WriteBack::Kept, exists(kLink)) << first->write_back.message;
      }
      // The user opens the import again on the text left standing: what was posted is not posted
      // again, what was not posts now.
      if (exists(kLink)) {
        Work work;
        ASSERT_TRUE(work.open(ids));
        const Import im = work.import_text(kLink);
        EXPECT_TRUE(im.ok()) << im.message;
        if (work.loaded()) (void)work.post();
      }
      EXPECT_FALSE(exists(kLink));
      EXPECT_EQ(journal(), right);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    });
}

TEST(LinkWork, ARefusedTextChangesNoFile) {
  Fixture f;
  write_text(kTravelIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const std::string dpa = bytes_of(f.ids.path("DPA ")), dpb = bytes_of(f.ids.path("DPB "));
  const struct {
    std::string text;    // CP932
    std::string message;
  } cases[] = {
      {sj(kTravelIncluded) + "\r\n" + sj(kTravelExcluded).substr(0, 20) + "\x82\r\n", "2行目に使えない文字があります。"},
      {sj(kTravelIncluded) + "\r\n" + sj(kTravelExcluded) + std::string(250, ' ') + "\r\n", "2行目が256バイトを超えています。"},
      {sj(kTravelIncluded) + ",x\r\n", "1行目の項目が17を超えています。"},
      {sj(kTravelIncluded) + "\r\n" + sj(kTravelExcluded).substr(0, 30), "2行目（最終行）が途中で切れています。"},
      {sj(kTravelIncluded) + "\r" + sj(kTravelExcluded) + "\r", "1行目の改行コードがCR LFではありません。"},
  };
  for (const auto& c : cases) {
    std::ofstream(kLink, std::ios::binary | std::ios::trunc) << c.text;
    const Import im = f.work.import_text(kLink);
    EXPECT_EQ(im.outcome, Import::Refused) << c.message;
    EXPECT_EQ(im.message, "会計リンクデータを取り込めません。" + c.message);
    EXPECT_EQ(bytes_of(f.ids.path("DPA ")), dpa) << c.message;
    EXPECT_EQ(bytes_of(f.ids.path("DPB ")), dpb) << c.message;
  }
  std::filesystem::remove(kLink);
  const Import missing = f.work.import_text(kLink);
  EXPECT_EQ(missing.outcome, Import::NoText);
  EXPECT_EQ(missing.message, "会計リンクファイルがありません");
}

// A work file that cannot be made is named, with why: a full disk, a folder standing where the
// work file is made, a data folder that may not be written.  The link work file is put in place
// whole: the failure leaves the file of the last import as it was, not emptied, and no work name
// beside it.
TEST(LinkWork, AWorkFileThatCannotBeMadeIsNamedWithWhy) {
  Fixture f;
  write_text(kTravelIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const std::string dpa = bytes_of(f.ids.path("DPA "));
  ASSERT_EQ(dpa.size(), DPA::kSize);
  write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  const std::string pa = std::filesystem::path(files::map_name(f.ids.path("DPA ")).path).filename().string();
  const std::string pb = std::filesystem::path(files::map_name(f.ids.path("DPB ")).path).filename().string();
  const std::filesystem::path blocker = files::map_name(f.ids.path("DPB ")).path.string() + ".output-tmp";

  files::inject_fault(f.ids.path("DPA "), files::Op::Write, 1, files::status::kNoSpace);
  Import im = f.work.import_text(kLink);
  files::clear_faults();
  EXPECT_EQ(im.outcome, Import::Failed);
  EXPECT_EQ(im.message, "会計リンクワーク（" + pa + "）を作成できません（ｺｰﾄﾞ=94）。\nディスク容量不足で続行出来ません");
  EXPECT_EQ(bytes_of(f.ids.path("DPA ")), dpa);
  EXPECT_FALSE(exists(f.ids.path("DPA ") + ".output-tmp"));

  std::filesystem::create_directory(blocker);
  std::ofstream(blocker / "kept.txt") << "someone's";
  im = f.work.import_text(kLink);
  EXPECT_EQ(im.message, "会計リンクワーク（" + pb + "）を作成できません（ｺｰﾄﾞ=90）。\n" + pb +
                            ".output-tmpという名前のフォルダがあります。移動するか削除してください。");
  std::filesystem::remove_all(blocker);

  const std::optional<std::string> told = files::testing::in_read_only(
      files::map_name(f.ids.path("DPB ")).path.parent_path(), [&] { return f.work.import_text(kLink).message; });
  if (!told) GTEST_SKIP() << "no read-only folder can be made here";
  EXPECT_EQ(*told, "会計リンクワーク（" + pb + "）を作成できません（ｺｰﾄﾞ=37）。\nデータフォルダとファイルに読み書きができるか確認してください。");
}

// An import that cannot build its work leaves none ready: the work file an earlier import left
// (another text's lines, never shown for this one) is neither posted nor written back into either
// text, until an import builds the work again.
TEST(LinkWork, AnImportThatCannotBuildItsWorkPostsAndWritesBackNothing) {
  Fixture f;
  EXPECT_FALSE(f.work.loaded());
  const std::string link = kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n";
  write_text(link);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  EXPECT_TRUE(f.work.loaded());
  write_text(kTravelExcluded + "\r\n", "OTHER.TXT");
  const std::filesystem::path blocker = files::map_name(f.ids.path("DPB ")).path.string() + ".output-tmp";
  std::filesystem::create_directory(blocker);
  std::ofstream(blocker / "kept.txt") << "someone's";
  EXPECT_EQ(f.work.import_text("OTHER.TXT").outcome, Import::Failed);
  EXPECT_FALSE(f.work.loaded());
  EXPECT_EQ(f.work.post().outcome, Posting::NoLines);
  const WriteBack b = f.work.write_back();
  EXPECT_EQ(b.outcome, WriteBack::Kept);
  EXPECT_EQ(b.message, "");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  EXPECT_EQ(read_text(), link);
  EXPECT_EQ(read_text("OTHER.TXT"), kTravelExcluded + "\r\n");
  EXPECT_FALSE(exists(sj("OTHER_未更新.TXT")));
  std::filesystem::remove_all(blocker);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  EXPECT_EQ(f.work.post().posted, 2u);
}

// Every call of the work that looks for the lines posted, builds the work, posts or writes it back
// is made in the company's turn of the link import: while another program keeps it past the wait,
// each is refused with the data in use and nothing posted, written back or built; the balance
// update then says why no work stands.  Once the other program is done, the same work goes through.
TEST(LinkWork, EveryCallOfTheWorkWaitsForTheCompanysTurn) {
  Fixture f;
  const std::string link = kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n";
  write_text(link);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const std::filesystem::path dpb = files::map_name(f.ids.path("DPB ")).path;
  const std::string work_lines = bytes_of(f.ids.path("DPB "));
  files::set_busy_wait(50);
  const struct Restore {
    ~Restore() { files::set_busy_wait(0); }
  } restore;
  {
    files::testing::ChildHolding other([&] {
      static files::GroupTurn turn(dpb.parent_path(), common::file_number(dpb.filename().string()));
      return turn.take().ok();
    });
    ASSERT_TRUE(other.holds());
    const std::string in_use = "会計リンクデータは他のプログラムが使用中です。 ｺｰﾄﾞ=93";
    const Posting p = f.work.post();
    EXPECT_EQ(p.outcome, Posting::InUse);
    EXPECT_THAT(p.message, HasSubstr(in_use));
    const WriteBack b = f.work.write_back();
    EXPECT_EQ(b.outcome, WriteBack::Failed);
    EXPECT_THAT(b.message, HasSubstr(in_use));
    EXPECT_TRUE(f.work.loaded()) << "the lines stay shown";
    const std::pair<const char*, std::function<Import()>> builds[] = {
        {"read_again", [&] { return f.work.read_again(); }},
        {"import_text", [&] { return f.work.import_text(kLink); }},
        {"load_work", [&] { return f.work.load_work(); }},
        {"resume", [&] { return f.work.resume(); }},
    };
    for (const auto& [name, call] : builds) {
      SCOPED_TRACE(name);
      const Import im = call();
      EXPECT_EQ(im.outcome, Import::Failed);
      EXPECT_THAT(im.message, HasSubstr(in_use));
      EXPECT_FALSE(f.work.loaded());
    }
    const Posting none = f.work.post();
    EXPECT_EQ(none.outcome, Posting::NoLines);
    EXPECT_EQ(none.message, f.work.no_work_message());
    EXPECT_THAT(none.message, HasSubstr("他のプログラムが使用中だったため、読み込んでいません。"));
    EXPECT_THAT(fixture::postings(), IsEmpty());
    EXPECT_EQ(read_text(), link);
    EXPECT_EQ(bytes_of(f.ids.path("DPB ")), work_lines);
  }
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  EXPECT_EQ(f.work.no_work_message(), "データがありません");
  EXPECT_TRUE(f.work.post().all_posted());
  EXPECT_EQ(fixture::postings().size(), 8u);
}

// What a write-back killed before its rename left beside the link text ("LINK.TXT.$$$", a file
// or an empty folder) goes at the next import of that text, and at the older edition's opening
// on its work; a folder that holds anything stays.
TEST(LinkWork, TheNextImportClearsWhatAKilledWriteBackOfItsTextLeft) {
  const std::string work = std::string(kLink) + ".$$$";
  for (const Edition e : {Edition::Current, Edition::Older}) {
    SCOPED_TRACE(e == Edition::Older ? "older" : "current");
    Fixture f(e);
    write_text(kTravelIncluded + "\r\n");
    std::ofstream(work, std::ios::binary) << sj(kTravelIncluded) << "\r\n";
    ASSERT_TRUE(f.work.import_text(kLink).ok());
    EXPECT_FALSE(std::filesystem::exists(work));
    std::filesystem::create_directory(work);
    if (e == Edition::Older) {
      Work again(e);
      ASSERT_TRUE(again.open(f.ids));
      ASSERT_TRUE(again.resume().ok());
    } else {
      ASSERT_TRUE(f.work.import_text(kLink).ok());
    }
    EXPECT_FALSE(std::filesystem::exists(work));
    std::filesystem::create_directory(work);
    std::ofstream(work + "/kept.txt") << "someone's";
    ASSERT_TRUE(f.work.import_text(kLink).ok());
    EXPECT_TRUE(std::filesystem::exists(work + "/kept.txt"));
    std::filesystem::remove_all(work);
  }
}

// A link text that cannot be read at the write-back is told as such, by its name and code, and
// keeps the posted marks; the next write-back that reads it drops the posted line.
TEST(LinkWork, ALinkTextUnreadableAtTheWriteBackIsToldSo) {
  Fixture f;
  write_text(kTravelIncluded + "\r\n" + kOutsideYear + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const std::string unreadable = "会計リンクファイル（LINK.TXT）が読めません（ｺｰﾄﾞ=37）。ファイルに読み書きができるか確認してください。\n"
                                 "ファイルはそのままです。次に開いたときに更新済みの行を取り除きます。";
  files::inject_fault(kLink, files::Op::Read, 1, files::status::kNoPermission);
  const Posting p = f.work.post();
  EXPECT_EQ(p.posted, 1u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Kept);
  EXPECT_EQ(p.write_back.message, unreadable);
  files::inject_fault(kLink, files::Op::Read, 1, files::status::kNoPermission);
  EXPECT_EQ(f.work.write_back().message, unreadable);
  EXPECT_EQ(read_text(), kTravelIncluded + "\r\n" + kOutsideYear + "\r\n");
  EXPECT_TRUE(f.work.write_back().done());
  EXPECT_EQ(read_text(), kOutsideYear + "\r\n");
}

// A write-back that cannot replace the text (a folder stands where its new copy goes) keeps the
// text and the posted marks; the next import of that text drops the posted lines and never posts
// them again, while another text is not touched by those marks.
TEST(LinkWork, PostedLinesNotWrittenBackAreDroppedAtTheNextImport) {
  Fixture f;
  const std::string text = kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kSalesIncluded + "\r\n";
  write_text(text);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  std::filesystem::create_directory(std::string(kLink) + ".$$$");
  const Posting p = f.work.post();
  EXPECT_EQ(p.outcome, Posting::Done);
  EXPECT_EQ(p.posted, 2u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Kept);
  EXPECT_EQ(read_text(), text);
  std::filesystem::remove(std::string(kLink) + ".$$$");

  // Another text chosen meanwhile is loaded whole: the marks are not its own.  Before its work
  // replaces the old one, the first text's posted lines leave it, so they are never offered again.
  write_text(text + kTravelExcluded + "\r\n", "OTHER.TXT");
  Work other;
  ASSERT_TRUE(other.open(f.ids));
  Import im = other.import_text("OTHER.TXT");
  EXPECT_FALSE(im.wrote_back);
  EXPECT_EQ(im.lines, 4u);
  EXPECT_EQ(read_text(), kOutsideYear + "\r\n");
  other.close();

  // That import replaced the work; put the first text and its marks back as a killed update
  // leaves them: import the first text and mark its posted lines.
  write_text(text);
  f.work.close();
  Work again;
  ASSERT_TRUE(again.open(f.ids));
  ASSERT_TRUE(again.import_text(kLink).ok());
  for (std::int64_t n : {1, 3}) {
    DPB::Rec l = *again.line(n);
    l.set(DPB::DPB_KSFLG, std::int64_t{1});
    ASSERT_EQ(again.rewrite(l), files::status::kOk);
  }
  again.close();
  Work reopened;
  ASSERT_TRUE(reopened.open(f.ids));
  im = reopened.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_TRUE(im.wrote_back);
  EXPECT_EQ(im.lines, 1u);
  EXPECT_EQ(read_text(), kOutsideYear + "\r\n");
  const std::size_t posted = fixture::postings().size();
  EXPECT_EQ(reopened.post().posted, 0u);
  EXPECT_EQ(fixture::postings().size(), posted);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Leaving the screen (the write-back alone) after the link text was changed: it stays as it is,
// and the lines not posted go beside it, a name taken passed over.  When they cannot be written
// there the work keeps them and its posted marks, and the next write-back writes them.  When
// every line of the work was posted nothing is written, and the changed text, which is not the
// work's, stays.
TEST(LinkWork, TheWriteBackLeavesAChangedTextAndKeepsTheLinesNotPosted) {
  {
    Fixture f;
    write_text(kTravelIncluded + "\r\n" + kOutsideYear + "\r\n");
    ASSERT_TRUE(f.work.import_text(kLink).ok());
    write_text(kSalesIncluded + "\r\n");
    write_text("taken\r\n", "LINK_未更新.TXT");
    const WriteBack b = f.work.write_back();
    EXPECT_EQ(b.outcome, WriteBack::Rewritten);
    EXPECT_EQ(b.message, "会計リンクファイル（LINK.TXT）は取り込んだ後に変更されていたため、そのままにしました。\n"
                         "更新されなかった行はLINK_未更新2.TXTに書き出しました。");
    EXPECT_EQ(read_text(), kSalesIncluded + "\r\n");
    EXPECT_EQ(read_text("LINK_未更新.TXT"), "taken\r\n");
    EXPECT_EQ(read_text("LINK_未更新2.TXT"), kTravelIncluded + "\r\n" + kOutsideYear + "\r\n");
    EXPECT_THAT(fixture::postings(), IsEmpty());
  }
  {
    Fixture f;
    write_text(kTravelIncluded + "\r\n" + kOutsideYear + "\r\n");
    ASSERT_TRUE(f.work.import_text(kLink).ok());
    write_text(kSalesIncluded + "\r\n");
    std::filesystem::create_directory("LINK_未更新.TXT.$$$");   // where its new text goes first
    const Posting p = f.work.post();
    EXPECT_EQ(p.posted, 1u);
    EXPECT_EQ(p.write_back.outcome, WriteBack::Kept);
    EXPECT_EQ(p.write_back.message, "会計リンクファイル（LINK.TXT）は取り込んだ後に変更されていたため、そのままにしました。\n"
                                    "更新されなかった行をLINK_未更新.TXTに書き出せませんでした（ｺｰﾄﾞ=90）。\n"
                                    "LINK_未更新.TXT.$$$という名前のフォルダがあります。移動するか削除してください。");
    EXPECT_EQ(read_text(), kSalesIncluded + "\r\n");
    std::filesystem::remove("LINK_未更新.TXT.$$$");
    EXPECT_EQ(f.work.write_back().outcome, WriteBack::Rewritten);
    EXPECT_EQ(read_text("LINK_未更新.TXT"), kOutsideYear + "\r\n");
    EXPECT_EQ(read_text(), kSalesIncluded + "\r\n");
  }
  Fixture all;
  write_text(kTravelIncluded + "\r\n");
  ASSERT_TRUE(all.work.import_text(kLink).ok());
  write_text(kSalesIncluded + "\r\n");
  const Posting p = all.work.post();
  EXPECT_EQ(p.posted, 1u);
  EXPECT_TRUE(p.all_posted());
  EXPECT_EQ(p.write_back.message, "会計リンクファイル（LINK.TXT）は取り込んだ後に変更されていたため、そのままにしました。");
  EXPECT_EQ(read_text(), kSalesIncluded + "\r\n");
  EXPECT_FALSE(exists(all.ids.path("DPB ")));
  EXPECT_FALSE(exists(sj("LINK_未更新.TXT")));
}

TEST(LinkWork, AFailedWriteTakesTheUnitBackAndStops) {
  const struct {
    const char* file;
    files::Op op;
    int nth;
    const char* message;
  } cases[] = {
      // The sixth write is the second line's tax posting.  A full disk is told as full after
      // the code.
      {"DMT ", files::Op::Write, 6, "元帳データ書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      // The totals are rewritten once an account as the unit ends: the second of the three
      // accounts fails after the first was rewritten.
      {"DKM ", files::Op::Rewrite, 2, "科目マスタ書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      // The second line's posted mark, in the work file: the marks go in the unit of the lines
      // they mark, so the first line goes back with it and neither is posted twice later.
      {"DPB ", files::Op::Rewrite, 2,
       "TMP280B-F 入出力エラー:00094（会計リンクワークデータ）\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
  };
  // The two editions post by one update, in the same units.
  for (const Edition e : {Edition::Current, Edition::Older}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(e == Edition::Older ? "older " : "current ") + c.file);
      Fixture f(e);
      write_text(kTravelExcluded + "\r\n" + kTravelIncluded + "\r\n");
      ASSERT_TRUE(f.work.import_text(kLink).ok());
      files::inject_fault(f.ids.path(c.file), c.op, c.nth, files::status::kNoSpace);
      const Posting p = f.work.post();
      files::clear_faults();
      EXPECT_EQ(p.outcome, Posting::Stopped) << c.file;
      EXPECT_EQ(p.message, c.message);
      EXPECT_EQ(p.posted, 0u);
      EXPECT_THAT(journal(), IsEmpty()) << c.file;
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
      for (std::int64_t n : {1, 2}) EXPECT_EQ(f.work.line(n)->get_int(DPB::DPB_KSFLG), 0);
      // Nothing was posted, so the text stays; a pass without the fault posts both lines.
      EXPECT_EQ(f.work.post().posted, 2u);
      EXPECT_EQ(fixture::postings().size(), 8u);
    }
  }
}

TEST(LinkWork, TooFewSlipNumbersRefuseThePass) {
  Fixture f;
  fixture::post({{.slip = 99998, .date = 20240401, .debit = 100000, .credit = 501000, .amount = 100}});
  write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const Posting p = f.work.post();
  EXPECT_EQ(p.outcome, Posting::SlipsUsedUp);
  EXPECT_EQ(p.message, "仕訳番号が99999に達したため、新しい仕訳は入力出来ません。");
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(read_text(), kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
}

// The update on a journal holding slips 1-3, a read of the journal failing (an I/O error): the
// line goes in as slip 4, or nothing goes in and the update says the journal could not be read,
// with the code.  Each read call of the journal on the disk fails in turn (the shim), and each
// positioning and read the numbering makes in the file layer (the disk's pages of a journal that
// small are read once, before the numbering).  (Before, a journal it could not read numbered the
// lines from 1, over the slips already there.)
TEST(LinkWork, TheLinesAreNumberedOnlyFromAJournalRead) {
  testing::Harness h;
  fixture::make_company();
  for (int slip : {1, 2, 3})
    fixture::post({{.slip = slip, .date = 20240401, .debit = 100000, .credit = 501000, .amount = 100}});
  const fixture::KeptData company;
  const std::vector<std::string> before = journal();
  const auto post = [&](const std::function<void()>& arm) {
    company.put_back();
    write_text(kTravelExcluded + "\r\n");
    common::FileIds ids;
    Work work;
    EXPECT_TRUE(work.open(ids));
    EXPECT_TRUE(work.import_text(kLink).ok());
    arm();
    Posting p = work.post();
    ::hrb::testing::FailCalls::off();
    files::clear_faults();
    return p;
  };
  const auto judge = [&](const Posting& p) {
    const std::vector<std::string> now = journal();
    if (p.posted == 1u) {
      ASSERT_EQ(now.size(), before.size() + 4);
      EXPECT_THAT(now, ::testing::Contains(::testing::StartsWith("0-00004-00-0")));
      EXPECT_THAT(now, ::testing::Not(::testing::Contains(::testing::StartsWith("0-00001-00-1")))) << "posted as slip 1";
    } else {
      EXPECT_EQ(now, before);
      EXPECT_THAT(p.message, ::testing::AllOf(::testing::HasSubstr("元帳データ"), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    }
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  };
  int told = 0;
  for (files::Op op : {files::Op::Start, files::Op::ReadNext})
    for (int nth = 1; nth <= 4; ++nth) {
      SCOPED_TRACE("file-layer op " + std::to_string(static_cast<int>(op)) + " #" + std::to_string(nth));
      const Posting p = post([&] { files::inject_fault(common::FileIds().path("DMT "), op, nth, files::status::kIoError); });
      judge(p);
      if (p.posted == 0u) ++told;
    }
  EXPECT_GT(told, 0) << "no failed read of the numbering was met";
  Posting p;
  ::hrb::fixture::each_failing_call(
      [&](int nth) {
        p = post([&] {
          if (nth == 0) ::hrb::testing::FailCalls::count(::hrb::testing::kRead, "D0001MT.DAT");
          else ::hrb::testing::FailCalls::fail(::hrb::testing::kRead, "D0001MT.DAT", nth, EIO);
        });
      },
      [&](int) { judge(p); }, "D0001MT.DAT");
}

// The work lines read with one read of the work file failing (an I/O error) at each position, in
// both editions: after an update whose write-back could not replace the text (its posted marks
// kept), the next import and its update either go through or stop, told naming the work file
// with the code; and once they are made again with nothing failing, every line is posted
// exactly once.  Before, a read that failed was taken for the end of the lines or for lines
// without posted marks: the import built the work again over the posted lines, and the next
// update posted them a second time.
TEST(LinkWork, AFailedReadOfTheWorkLinesNeverPostsALineTwice) {
  for (const Edition e : {Edition::Current, Edition::Older}) {
    SCOPED_TRACE(e == Edition::Older ? "older edition" : "current edition");
    testing::Harness h;
    fixture::make_company();
    const std::string text = kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kSalesIncluded + "\r\n";
    {
      write_text(text);
      common::FileIds ids;
      Work work(e);
      ASSERT_TRUE(work.open(ids));
      ASSERT_TRUE(work.import_text(kLink).ok());
      std::filesystem::create_directory(std::string(kLink) + ".$$$");
      const Posting p = work.post();
      std::filesystem::remove(std::string(kLink) + ".$$$");
      ASSERT_EQ(p.posted, 2u);
      ASSERT_EQ(p.write_back.outcome, WriteBack::Kept);
    }
    const fixture::KeptData company;
    std::optional<std::string> told;   // what the import or the update said when it stopped
    const auto import_and_post = [&] {
      common::FileIds ids;
      Work work(e);
      if (!work.open(ids)) return;
      const Import im = work.import_text(kLink);
      if (!im.ok()) {
        told = im.message;
        return;
      }
      const Posting p = work.post();
      if (p.outcome != Posting::Done) told = p.message;
      else if (!p.write_back.done()) told = p.write_back.message;
    };
    const auto act = [&] {
      write_text(text);
      told.reset();
      import_and_post();
    };
    company.put_back();
    act();
    ASSERT_FALSE(told) << *told;
    const std::vector<std::string> right = journal();
    ASSERT_EQ(read_text(), kOutsideYear + "\r\n");
    int stopped = 0;
    fixture::sweep_failing_calls(company, ::hrb::testing::kRead, "D0001PB.DAT", EIO, act, [&](int) {
      if (told) {
        ++stopped;
        EXPECT_THAT(*told, ::testing::AllOf(::testing::AnyOf(::testing::HasSubstr("会計リンクワーク"),
                                                             ::testing::HasSubstr("TMP280B-F")),
                                            ::testing::HasSubstr("ｺｰﾄﾞ=95")));
        import_and_post();   // made again, nothing failing
      }
      EXPECT_EQ(journal(), right);
      EXPECT_EQ(read_text(), kOutsideYear + "\r\n");
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    });
    EXPECT_GT(stopped, 0) << "no failed read of the work lines stopped the run";
  }
}

// A page, a line and the checklist's lines read with one read of the work file failing at each
// position: each gives what it gives with nothing failing, or the failure, never a page or a list
// cut short at the read that failed, nor a line taken for one not there.
// Enough lines for the work file's pages to be read one after another, so that a read can fail
// part way through the lines.
std::string many_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i % 2 ? kTravelIncluded : kSalesIncluded) + "\r\n";
  return text;
}

// The balance update with one read of the work file failing at each position: it posts every line
// or none, and when none, tells the work file with the code; never the lines before the read that
// failed as though they were all of them.
TEST(LinkWork, AFailedReadOfTheWorkLinesPartWayPostsNothing) {
  testing::Harness h;
  fixture::make_company();
  const std::string text = many_lines(150);
  write_text(text);
  {
    common::FileIds ids;
    Work work;
    ASSERT_TRUE(work.open(ids));
    ASSERT_TRUE(work.import_text(kLink).ok());
  }
  const fixture::KeptData company;
  const std::vector<std::string> before = journal();
  Posting p;
  std::size_t all = 0;
  ::hrb::fixture::each_failing_call(
      [&](int nth) {
        company.put_back();
        write_text(text);
        common::FileIds ids;
        Work work;
        ASSERT_TRUE(work.open(ids));
        ASSERT_TRUE(work.resume().ok());   // the work as the import left it, read again from the disk
        if (nth == 0) ::hrb::testing::FailCalls::count(::hrb::testing::kRead, "D0001PB.DAT");
        else ::hrb::testing::FailCalls::fail(::hrb::testing::kRead, "D0001PB.DAT", nth, EIO);
        p = work.post();
      },
      [&](int nth) {
        if (nth == 0) {
          ASSERT_EQ(p.posted, 150u) << p.message;
          all = journal().size();
          return;
        }
        if (p.posted == 0) {
          EXPECT_EQ(journal(), before);
          EXPECT_THAT(p.message, ::testing::AllOf(::testing::AnyOf(::testing::HasSubstr("会計リンクワーク"),
                                                                   ::testing::HasSubstr("TMP280B-F")),
                                                  ::testing::AnyOf(::testing::HasSubstr("ｺｰﾄﾞ=95"),
                                                                   ::testing::HasSubstr(":00095"))));
        } else {
          EXPECT_EQ(p.posted, 150u);
          EXPECT_EQ(journal().size(), all);
        }
        EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
      },
      "D0001PB.DAT");
}

TEST(LinkWork, TheLinesReadWholeOrTheirReadToldFailed) {
  Fixture f;
  const std::string text = many_lines(150);
  write_text(text);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const fixture::KeptData company;
  struct Read {
    std::vector<std::int64_t> first, after, before, next, listed;
    std::optional<std::int64_t> line;
    int failed = 0;
  };
  const auto keys = [](const Page& p, Read& r) -> std::vector<std::int64_t> {
    if (!p) {
      ++r.failed;
      return {};
    }
    std::vector<std::int64_t> out;
    for (const DPB::Rec& l : *p) out.push_back(l.get_int(DPB::DPB_GYNO));
    return out;
  };
  const auto read_all = [&] {
    Read r;
    Work w;
    if (!w.open(f.ids)) return r;
    r.first = keys(w.first_page(Filter::All), r);
    r.after = keys(w.page_after(5, Filter::All), r);
    r.before = keys(w.page_before(7, Filter::All), r);
    if (const files::Got<DPB::Rec> n = w.next_shown(2, Filter::All)) r.next = {n->get_int(DPB::DPB_GYNO)};
    else if (n.failed()) ++r.failed;
    if (const files::Got<DPB::Rec> l = w.line(4)) r.line = l->get_int(DPB::DPB_GYNO);
    else if (l.failed()) ++r.failed;
    const files::Got<std::size_t> n = w.for_each_shown(Filter::All, [&](const DPB::Rec& l) {
      r.listed.push_back(l.get_int(DPB::DPB_GYNO));
      return true;
    });
    if (n.failed()) {
      ++r.failed;
      r.listed.clear();
    }
    return r;
  };
  const Read right = read_all();
  ASSERT_EQ(right.failed, 0);
  ASSERT_THAT(right.first, ElementsAre(1, 2, 3, 4, 5));
  ASSERT_EQ(right.listed.size(), 150u);
  Read got;
  int failed = 0;
  fixture::sweep_failing_calls(company, ::hrb::testing::kRead, "D0001PB.DAT", EIO, [&] { got = read_all(); }, [&](int) {
    failed += got.failed;
    // What was read is what is there; what failed to be read is nothing.
    for (const auto& [one, whole] : {std::pair{&got.first, &right.first}, {&got.after, &right.after},
                                      {&got.before, &right.before}, {&got.next, &right.next},
                                      {&got.listed, &right.listed}})
      if (!one->empty()) {
        EXPECT_EQ(*one, *whole);
      }
    if (got.line) {
      EXPECT_EQ(got.line, right.line);
    }
    EXPECT_EQ(static_cast<int>(got.first.empty()) + static_cast<int>(got.after.empty()) +
                  static_cast<int>(got.before.empty()) + static_cast<int>(got.next.empty()) +
                  static_cast<int>(!got.line) + static_cast<int>(got.listed.empty()),
              got.failed)
        << "a read gave nothing without telling it failed";
  });
  EXPECT_GT(failed, 0);
}

TEST(LinkWork, TheLoadRefusesADamagedWorkFileAndReportsDuplicates) {
  Fixture f;
  write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const std::string dpa = bytes_of(f.ids.path("DPA "));
  ASSERT_EQ(dpa.size(), 2 * DPA::kSize);
  // Two records under line number 1: the second is left out, with the message.
  std::string twice = dpa;
  std::memcpy(twice.data() + DPA::kSize, "00001", 5);
  std::ofstream(files::map_name(f.ids.path("DPA ")).path, std::ios::binary | std::ios::trunc) << twice;
  Import im = f.work.load_work();
  EXPECT_TRUE(im.ok());
  EXPECT_EQ(im.lines, 1u);
  EXPECT_EQ(im.message, "会計リンクワーク作成エラー（同じ行番号の行1行を除きました）");
  EXPECT_EQ(f.work.line(1)->get_int(DPB::DPB_KINGK), 11000);
  // A length that is no multiple of the record.
  std::ofstream(files::map_name(f.ids.path("DPA ")).path, std::ios::binary | std::ios::trunc) << dpa << "0001";
  im = f.work.load_work();
  EXPECT_EQ(im.outcome, Import::Damaged);
  EXPECT_EQ(im.message, "会計リンクワークデータが異常です。");
}

TEST(LinkWork, PagesOfFiveShownLinesBothWaysAndDeletion) {
  Fixture f;
  std::string text;
  for (int i = 1; i <= 9; ++i) text += (i == 3 ? kOtherCompany : i == 7 ? kUnknownAccount : kTravelIncluded) + "\r\n";
  write_text(text);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  EXPECT_THAT(keys_of(f.work.first_page(Filter::All)), ElementsAre(1, 2, 4, 5, 6));
  EXPECT_THAT(keys_of(f.work.page_after(6, Filter::All)), ElementsAre(7, 8, 9));
  EXPECT_THAT(keys_of(f.work.page_after(9, Filter::All)), IsEmpty());
  EXPECT_THAT(keys_of(f.work.page_before(7, Filter::All)), ElementsAre(1, 2, 4, 5, 6));
  EXPECT_THAT(keys_of(f.work.page_before(4, Filter::All)), ElementsAre(1, 2));
  EXPECT_THAT(keys_of(f.work.page_before(1, Filter::All)), IsEmpty());
  EXPECT_THAT(keys_of(f.work.first_page(Filter::ErrorsOnly)), ElementsAre(7));
  EXPECT_EQ(f.work.next_shown(2, Filter::All)->get_int(DPB::DPB_GYNO), 4);

  EXPECT_EQ(f.work.remove(4), Removed::Ok);
  EXPECT_EQ(f.work.remove(4), Removed::NotFound);
  EXPECT_EQ(f.work.remove(0), Removed::NotFound);   // an empty row
  EXPECT_THAT(keys_of(f.work.first_page(Filter::All)), ElementsAre(1, 2, 5, 6, 7));
  std::size_t listed = f.work.for_each_shown(Filter::All, [](const DPB::Rec&) { return true; }).record();
  EXPECT_EQ(listed, 7u);
  // The deleted line is neither posted nor written back.
  const Posting p = f.work.post();
  EXPECT_EQ(p.posted, 6u);
  EXPECT_EQ(read_text(), kOtherCompany + "\r\n" + kUnknownAccount + "\r\n");
}

DPB::Rec row(std::int64_t amount, int mode, std::int64_t date, int debit = 734, int credit = 100) {
  DPB::Rec l;
  l.initialize();
  l.set(DPB::DPB_GYNO, std::int64_t{1});
  l.set(DPB::DPB_SWDT, date);
  l.set(DPB::DPB_KINGK, amount);
  l.set(DPB::DPB_KAR1, std::int64_t{debit});
  l.set(DPB::DPB_KAS1, std::int64_t{credit});
  l.set(DPB::DPB_ZEKB, std::int64_t{mode});
  return l;
}

// The worked values of the tax of a line: 2019-09-30 is under the 8 % regime of the travel
// account (class 2320), 2024 under 10 % (4320); rounding 1 down, 2 up, 3 half up.
TEST(LineTax, AmountsByModeRateAndRounding) {
  const struct {
    int rounding;
    std::int64_t amount;
    int mode;
    std::int64_t date;
    std::int64_t tax;
    int counter;
  } cases[] = {
      {1, 1080, 1, 20190930, 80, 734}, {1, 1000, 1, 20240415, 90, 734}, {2, 1000, 1, 20240415, 91, 734},
      {3, 1000, 1, 20240415, 91, 734}, {1, 1234, 2, 20190930, 98, 100}, {2, 1234, 2, 20190930, 99, 100},
      {3, 1234, 2, 20190930, 99, 100}, {1, 1, 2, 20240415, 0, 100},     {2, 1, 2, 20240415, 1, 100},
      {2, -1234, 1, 20190930, -90, 734},
  };
  for (int rounding : {1, 2, 3}) {
    testing::Harness h;
    fixture::make_company({.rounding = rounding});
    common::FileIds ids;
    Work work;
    ASSERT_TRUE(work.open(ids));
    for (const auto& c : cases) {
      if (c.rounding != rounding) continue;
      const SideTax t = work.taxes(row(c.amount, c.mode, c.date)).debit;
      const std::string what = std::to_string(c.amount) + " mode " + std::to_string(c.mode) + " rounding " +
                               std::to_string(rounding);
      EXPECT_FALSE(t.no_tax) << what;
      EXPECT_EQ(t.zkbn, c.date < 20191001 ? 2320 : 4320) << what;
      EXPECT_EQ(t.amount, c.tax) << what;
      EXPECT_EQ(t.tax_main, 127) << what;
      EXPECT_EQ(t.counter_main, c.counter) << what;
    }
  }
}

TEST(LineTax, ClassesKeptOrDerivedAndTheLinesWithoutTax) {
  {
    testing::Harness h;
    fixture::make_company();
    fixture::put_sub_accounts(127, {{1, "仮払10%"}});
    common::FileIds ids;
    Work work;
    ASSERT_TRUE(work.open(ids));
    // The credit side of sales posts its tax to 311; cash has no tax.
    LineTaxes t = work.taxes(row(22000, 1, 20240420, 100, 501));
    EXPECT_TRUE(t.debit.no_tax);
    EXPECT_EQ(t.credit.zkbn, 4120);
    EXPECT_EQ(t.credit.tax_main, 311);
    EXPECT_EQ(t.credit.amount, 2000);
    // An exempt class set for the same account is kept: accounts, no amount.
    DPB::Rec l = row(11000, 1, 20240415);
    l.set(DPB::DPB_ZEIKBZR, std::int64_t{4370});
    l.set(DPB::DPB_ZKAR1, std::int64_t{734});
    SideTax d = work.taxes(l).debit;
    EXPECT_EQ(d.zkbn, 4370);
    EXPECT_FALSE(d.derived);
    EXPECT_FALSE(d.no_tax);
    EXPECT_TRUE(d.amount_blank);
    EXPECT_EQ(d.amount, 0);
    EXPECT_EQ(d.tax_main, 127);
    EXPECT_EQ(d.tax_sub, 1);   // the tax account's first sub-account
    // Set for another account, or a class without tax, it is derived again.
    l.set(DPB::DPB_ZKAR1, std::int64_t{100});
    EXPECT_EQ(work.taxes(l).debit.zkbn, 4320);
    l.set(DPB::DPB_ZKAR1, std::int64_t{734});
    l.set(DPB::DPB_ZEIKBZR, std::int64_t{4390});
    d = work.taxes(l).debit;
    EXPECT_TRUE(d.derived);
    EXPECT_EQ(d.amount, 1000);
    // Written back as a row stores it, the class remembers its account.
    Work::store_taxes(l, work.taxes(l));
    EXPECT_EQ(l.get_int(DPB::DPB_ZEIKBZR), 4320);
    EXPECT_EQ(l.get_int(DPB::DPB_KAR1ZR), 127);
    EXPECT_EQ(l.get_int(DPB::DPB_KAR2ZR), 1);
    EXPECT_EQ(l.get_int(DPB::DPB_KAS1ZR), 734);
    EXPECT_EQ(l.get_int(DPB::DPB_KINGKZR), 1000);
    EXPECT_EQ(l.get_int(DPB::DPB_ZKAR1), 734);
    // A line without a mode has no tax.
    EXPECT_TRUE(work.taxes(row(11000, 0, 20240415)).debit.no_tax);
  }
  // Tax-inclusive books keep no tax postings; an exempt company has no tax at all.
  for (const fixture::CompanyOptions& o : {fixture::CompanyOptions{.bookkeeping = 2}, fixture::CompanyOptions{.entry = 0}}) {
    testing::Harness h;
    fixture::make_company(o);
    common::FileIds ids;
    Work work;
    ASSERT_TRUE(work.open(ids));
    const SideTax d = work.taxes(row(11000, 1, 20240415)).debit;
    EXPECT_TRUE(d.no_tax);
    EXPECT_EQ(d.amount, 0);
  }
}

TEST(Checklist, HeadingCellsAndRows) {
  EXPECT_EQ(checklist_amount(1234567), "     1,234,567");
  EXPECT_EQ(checklist_amount(-5), "            -5");
  EXPECT_EQ(checklist_amount(0), "             0");
  EXPECT_EQ(checklist_amount(-99999999999), "-9,999,999,999");   // ten low digits
  EXPECT_EQ(checklist_date(20240305), "2024/03/05");
  EXPECT_EQ(checklist_date(61231), "   6/12/31");

  Fixture f;
  EXPECT_EQ(to_utf8(checklist_heading(f.work.company_master())),
            "【　仕訳チェックリスト　】          山田商店" + std::string(12 + 20, ' ') + "会計期間 2024/01/01～2024/12/31");
  write_text(kTravelIncluded + "\r\n" + "000101,2024/4/1,5000,7x7,002,100,,,,0,0,0,1,,,,\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  auto texts = [&](std::int64_t key) {
    std::vector<std::string> out;
    for (const ChecklistRow& r : f.work.checklist_rows(*f.work.line(key))) {
      std::string row;
      for (const auto& c : r.cells) row += (c ? "[" + to_utf8(*c) + "]" : "-");
      out.push_back(row);
    }
    return out;
  };
  // A line never shown lists the tax posting it will post.
  const std::string travel = "[旅費交通費  ]", cash = "[現金        ]", blank20(20, ' ');
  EXPECT_THAT(texts(1), ElementsAre(
      "[1][2024/04/15][734-000]" + travel + "[        11,000][100-000]" + cash + "-[電車" + std::string(16, ' ') + "][" + blank20 + "]",
      "-[(税)借方][127    ][仮払消費税  ][         1,000][734    ]" + travel + "---",
      "-[(税)貸方][       ][]-[       ][]---"));
  // Marked values print as asterisks.
  EXPECT_EQ(texts(2)[0], "[2][*][ * -002][][         5,000][100-000]" + cash + "-[" + blank20 + "][" + blank20 + "]");
}

// The checklist printed: the head on every page, three lines a listed line, fourteen lines a page.
TEST(Checklist, PrintedThreeLinesALineFourteenLinesAPage) {
  Fixture f;
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  print::clear_captured();
  std::string text;
  for (int i = 0; i < 30; ++i) text += (i == 20 ? kUnknownAccount : kTravelIncluded) + "\r\n";
  write_text(text);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  print::PrintFile pr("PRTFILE");
  const ChecklistPrint r = print_checklist(f.work, Filter::All, pr);
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(r.lines, 30u);
  EXPECT_EQ(r.pages, 3u);
  ASSERT_EQ(print::captured().size(), 1u);
  const print::Job& job = print::captured().front();
  ASSERT_EQ(job.records.size(), 3u + 90u);
  EXPECT_EQ(job.records[0].group, "PH");
  EXPECT_EQ(to_utf8(job.records[0].bytes.substr(107)), "全件表示  ");
  EXPECT_EQ(to_utf8(job.records[1].bytes.substr(0, 48)), "1    2024/04/15734-000旅費交通費          11,000");
  EXPECT_EQ(to_utf8(job.records[2].bytes.substr(15, 33)), "127    仮払消費税           1,000");
  EXPECT_EQ(job.records[43].group, "PH");
  const print::Document doc = print::paginate(job, print::layouts());
  EXPECT_EQ(doc.pages.size(), 3u);
  EXPECT_THAT(doc.warnings, IsEmpty());
  // Errors only: the one faulty line on a page of its own.
  print::clear_captured();
  const ChecklistPrint e = print_checklist(f.work, Filter::ErrorsOnly, pr);
  EXPECT_EQ(e.lines, 1u);
  ASSERT_EQ(print::captured().front().records.size(), 4u);
  EXPECT_EQ(to_utf8(print::captured().front().records[1].bytes.substr(15, 7)), " * -000");
}

// ---- the older edition

std::vector<std::int64_t> all_keys(Work& w) {
  std::vector<std::int64_t> out;
  EXPECT_TRUE(w.for_each_shown(Filter::All, [&](const DPB::Rec& l) {
                 out.push_back(l.get_int(DPB::DPB_GYNO));
                 return true;
               }).read());
  return out;
}

TEST(OlderWorkLine, TheCurrentLineWithoutItsCompanyMark) {
  DPB::Rec c;
  c.initialize();
  c.set(DPB::DPB_GYNO, std::int64_t{42});
  c.set(DPB::DPB_KAS2ZS, std::int64_t{987});
  c.set(DPB::DPB_ER_JMCD, std::int64_t{1});
  c.set(DPB::DPB_ER_SWDT, std::int64_t{2});
  c.set(DPB::DPB_ZKAS2, std::int64_t{654});
  c.set(DPB::DPB_KSFLG, std::int64_t{1});
  const DPB163::Rec o = to_older(c);
  EXPECT_EQ(o.get_int(DPB163::LW_LINE_NO), 42);
  EXPECT_EQ(o.get_int(DPB163::LW_KAS2ZS), 987);
  EXPECT_EQ(o.get_int(DPB163::LW_ERR_DATE), 2);
  EXPECT_EQ(o.get_int(DPB163::LW_ZS_KAS2), 654);
  EXPECT_EQ(o.get_int(DPB163::LW_POSTED), 1);
  const DPB::Rec back = from_older(o);
  EXPECT_EQ(back.get_int(DPB::DPB_ER_JMCD), 0);   // an older line is always the company's own
  DPB::Rec expected = c;
  expected.set(DPB::DPB_ER_JMCD, std::int64_t{0});
  EXPECT_EQ(back.view(), expected.view());
  // Line 00000 is the stamp: it reads back marked, so nothing shows or posts it.
  c.set(DPB::DPB_GYNO, std::int64_t{0});
  EXPECT_EQ(from_older(to_older(c)).get_int(DPB::DPB_ER_JMCD), 1);
}

// Each edition's work file is refused by the other, untouched and with a message, whether the
// screen opens on it or imports a text over it.
class BothEditions : public ::testing::TestWithParam<Edition> {};
TEST_P(BothEditions, AWorkFileOfTheOtherLayoutIsRefusedUntouched) {
  const Edition mine = GetParam();
  const Edition other = mine == Edition::Older ? Edition::Current : Edition::Older;
  Fixture f(other);
  write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  f.work.close();
  const std::string dpb = bytes_of(f.ids.path("DPB ")), text = read_text();
  Work w(mine);
  ASSERT_TRUE(w.open(f.ids));
  EXPECT_TRUE(other_layout(f.ids.path("DPB "), mine));
  for (const Import& im : {w.resume(), w.import_text(kLink)}) {
    EXPECT_EQ(im.outcome, Import::Refused);
    EXPECT_EQ(im.message, other_layout_message());
  }
  EXPECT_EQ(w.post().outcome, Posting::NoLines);
  EXPECT_EQ(bytes_of(f.ids.path("DPB ")), dpb);
  EXPECT_EQ(read_text(), text);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  w.close();
  // Its own edition still reads it.
  Work own(other);
  ASSERT_TRUE(own.open(f.ids));
  EXPECT_FALSE(other_layout(f.ids.path("DPB "), other));
  EXPECT_TRUE(own.import_text(kLink).ok());
}
// A line whose tax posting's account the account master no longer holds (127 仮払消費税 gone) is
// refused at the balance update, counted and written back with the text; the line whose tax
// goes to 311 posts.  Before, the tax posting went onto account 000 and its total nowhere.
TEST_P(BothEditions, ALineWhoseTaxAccountIsMissingIsRefusedAndKept) {
  Fixture f(GetParam());
  std::vector<DKM::Rec> accounts = fixture::accounts();
  std::erase_if(accounts, [](const DKM::Rec& a) { return a.get_int(DKM::KM_KMCD) == 127000; });
  fixture::write_accounts(accounts);
  write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 1u);
  EXPECT_EQ(p.refused, 1u);
  EXPECT_THAT(p.refused_lines, ElementsAre(1));
  for (const DMT::Rec& r : fixture::postings()) {
    EXPECT_EQ(r.get_int(DMT::MT_SWNO), 1);
    EXPECT_NE(r.get_int(DMT::MT_KMCD) / 1000, 0) << fixture::describe(r);
  }
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(read_text(), kTravelIncluded + "\r\n");
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Fields that are no number or date are named after the import, line by line; such lines are
// error lines and only the whole good lines around them post.
TEST_P(BothEditions, MalformedNumbersAreNamedAfterTheImport) {
  Fixture f(GetParam());
  std::string text = kTravelIncluded + "\r\n" + "000101,20240415,1.5,734,,100,,,,0,0,0,1,,,," + "\r\n" +
                     "000101,2024/04/15,5000,7a4,,100,,,,0,0,0,1,,,," + "\r\n";
  for (int i = 0; i < 5; ++i) text += "000101,20240415,-5-0,734,,100,,,,0,0,0,1,,,,\r\n";
  text += kSalesIncluded + "\r\n";
  write_text(text);
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.message,
            "数値として読めない項目のある行が7行あります：2行目（金額）、3行目（日付、借方科目）、4行目（金額）、"
            "5行目（金額）、6行目（金額）ほか。これらの行はエラーとして表示され、更新されません。");
  EXPECT_THAT(keys_of(f.work.first_page(Filter::ErrorsOnly)), ElementsAre(2, 3, 4, 5, 6));
  const Posting p = f.work.post();
  EXPECT_EQ(p.posted, 2u);
  EXPECT_EQ(p.refused, 7u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A date that is a number but no day of the calendar is named after the import with its line, as
// the fields that are no number are; a date outside the fiscal year is an error line only.
TEST_P(BothEditions, ADateThatIsNoDayOfTheCalendarIsNamedAfterTheImport) {
  Fixture f(GetParam());
  write_text(kTravelIncluded + "\r\n" + "000101,20240230,5000,734,,100,,,,0,0,0,1,,,,\r\n" + kOutsideYear + "\r\n" +
             "000101,20240431,1.5,734,,100,,,,0,0,0,1,,,,\r\n");
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.message,
            "数値として読めない項目のある行が1行あります：4行目（金額）。これらの行はエラーとして表示され、更新されません。\n"
            "暦にない日付の行が2行あります：2行目、4行目。これらの行はエラーとして表示され、更新されません。");
  const Posting p = f.work.post();
  EXPECT_EQ(p.posted, 1u);
  EXPECT_EQ(p.refused, 3u);
}

// Every message names a line by its line in the text as an editor shows it, a heading counted,
// as the refusal of a whole text does: the load's notices, and the refused lines after the
// balance update, in the text the update read, whether the text is then rewritten without its
// heading and posted line or kept as it was (its new copy cannot be put in place).  A number with
// more digits than its field takes is told as such.
TEST_P(BothEditions, EveryMessageCountsTheLinesOfTheText) {
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "text kept" : "text rewritten");
    Fixture f(GetParam());
    const bool older = GetParam() == Edition::Older;
    write_text("会社,日付,金額\r\n" + std::string("000101,20240230,5000,734,,100,,,,0,0,0,1,,,,\r\n") +
               "000101,20240415,1234567890123456,734,,100,,,,0,0,0,1,,,,\r\n" + "000101,20240415,1.5,734,,100,,,,0,0,0,1,,,,\r\n" +
               kOtherCompany + "\r\n" + kSalesIncluded + "\r\n");
    const Import im = f.work.import_text(kLink);
    ASSERT_TRUE(im.ok()) << im.message;
    const std::string other = older ? "" : "別の会社の行が1行あります（最初は5行目）。これらの行は表示も更新もされません。\n";
    EXPECT_EQ(im.message, other +
                              "数値として読めない項目のある行が1行あります：4行目（金額）。これらの行はエラーとして表示され、更新されません。\n"
                              "桁数が多すぎる項目のある行が1行あります：3行目（金額）。これらの行はエラーとして表示され、更新されません。\n"
                              "暦にない日付の行が1行あります：2行目。これらの行はエラーとして表示され、更新されません。");
    if (kept) std::filesystem::create_directory(std::string(kLink) + ".$$$");
    const Posting p = f.work.post();
    EXPECT_EQ(p.posted, 1u);
    EXPECT_EQ(p.write_back.outcome, kept ? WriteBack::Kept : WriteBack::Rewritten);
    EXPECT_EQ(counts_message(p, Edition::Current), older ? "更新件数=1件／エラー件数=3件（エラー行:2,3,4）"
                                                         : "更新件数=1件／エラー件数=4件（エラー行:2,3,4,5）");
    std::filesystem::remove(std::string(kLink) + ".$$$");
  }
}

// A line whose company code is no number of six digits at most is no line of the company's: it
// is told after the import, never shown or posted, and stays in the text, so that the balance
// update never calls the text done while it holds such a line.
TEST_P(BothEditions, ALineWithoutACompanyCodeIsToldAndKept) {
  Fixture f(GetParam());
  const bool older = GetParam() == Edition::Older;
  const std::string bad[] = {"1234567,20240415,5000,734,,100,,,,0,0,0,1,,,,",
                             "12345678,20240415,5000,734,,100,,,,0,0,0,1,,,,",
                             "12A,20240415,5000,734,,100,,,,0,0,0,1,,,,"};
  write_text("会社,日付,金額\r\n" + kTravelIncluded + "\r\n" + bad[0] + "\r\n" + bad[1] + "\r\n" + bad[2] + "\r\n");
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.message, "会社コードが6桁以内の数字でない行が3行あります：3行目、4行目、5行目。これらの行は表示も更新もされません。");
  EXPECT_THAT(all_keys(f.work), ElementsAre(older ? 2 : 1));
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 1u);
  EXPECT_FALSE(p.all_posted());
  EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten);
  // The current edition counts them among the errors, as it counts another company's lines.
  if (!older) {
    EXPECT_EQ(counts_message(p), "更新件数=1件／エラー件数=3件（エラー行:3,4,5）");
  }
  EXPECT_EQ(read_text(), std::string(older ? "会社,日付,金額\r\n" : "") + bad[0] + "\r\n" + bad[1] + "\r\n" + bad[2] + "\r\n");
}

// A line that has some of its company code, date and accounts but not all is a journal line: it
// is told after the import with what it misses (an amount left blank or 0 too), shown as an
// error line and kept in the text, so the balance update never drops it; a line with none of
// them is a heading and goes.
TEST_P(BothEditions, ALineWithoutItsDateAmountOrAnAccountIsToldAndKept) {
  Fixture f(GetParam());
  const bool older = GetParam() == Edition::Older;
  const std::string missing[] = {"000101,,5000,734,,100,,,,0,0,0,1,,,,", "000101,20240415,5000,,,100,,,,0,0,0,1,,,,",
                                 "000101,20240415,5000,734,,000,,,,0,0,0,1,,,,", "000101,,,,,,,,,0,0,0,1,,,,",
                                 "000101,20240415,,734,,100,,,,0,0,0,1,,,,"};
  std::string text = "会社,日付,金額\r\n" + kTravelIncluded + "\r\n";
  for (const std::string& m : missing) text += m + "\r\n";
  write_text(text);
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.message,
            "日付、金額か科目のない行が5行あります：3行目（日付）、4行目（借方科目）、5行目（貸方科目）、"
            "6行目（日付、金額、借方科目、貸方科目）、7行目（金額）。これらの行はエラーとして表示され、更新されません。");
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 1u);
  EXPECT_FALSE(p.all_posted());
  if (!older) {
    EXPECT_EQ(counts_message(p), "更新件数=1件／エラー件数=5件（エラー行:3,4,5,6,7）");
  }
  std::string kept = older ? "会社,日付,金額\r\n" : "";
  for (const std::string& m : missing) kept += m + "\r\n";
  EXPECT_EQ(read_text(), kept);
}

// A link text changed after the import (the exporting program wrote its next lines under the
// same name) is no text of the work's: the balance update leaves it byte for byte and says so,
// and the lines of the work's own text that were not posted are written beside it under a name
// of their own, which the work follows from then on, so that none of them is lost and none is
// offered twice.  The posted line is posted once.
TEST_P(BothEditions, ALinkTextChangedAfterTheImportIsLeftAndTheLinesNotPostedWrittenBeside) {
  Fixture f(GetParam());
  const bool older = GetParam() == Edition::Older;
  write_text("会社,日付,金額\r\n" + kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kUnknownAccount + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  write_text("000101,20240501,3000,734,,100,,,,0,0,0,1,,,,\r\n000101,20240502,4000,734,,100,,,,0,0,0,1,,,,\r\n"
             "000101,20240503,5000,734,,100,,,,0,0,0,1,,,,\r\n");
  const std::string next = bytes_of(kLink);
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 1u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten);
  EXPECT_EQ(p.write_back.message, "会計リンクファイル（LINK.TXT）は取り込んだ後に変更されていたため、そのままにしました。\n"
                                  "更新されなかった行はLINK_未更新.TXTに書き出しました。");
  EXPECT_EQ(bytes_of(kLink), next);
  const std::string beside = sj("LINK_未更新.TXT");
  EXPECT_EQ(to_utf8(bytes_of(beside)),
            std::string(older ? "会社,日付,金額\r\n" : "") + kOutsideYear + "\r\n" + kUnknownAccount + "\r\n");
  EXPECT_EQ(f.work.link_path(), beside);
  EXPECT_EQ(fixture::postings().size(), 4u);   // the travel line and its tax line, each side
  // The lines left are the beside text's, and the write-back rewrites that text, not the link text.
  EXPECT_THAT(keys_of(f.work.first_page(Filter::All)), ElementsAre(older ? 2 : 1, older ? 3 : 2));
  const WriteBack b = f.work.write_back();
  EXPECT_EQ(b.outcome, WriteBack::Rewritten);
  EXPECT_EQ(b.message, "");
  EXPECT_EQ(bytes_of(kLink), next);
  EXPECT_EQ(f.work.post().posted, 0u);
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  // The changed text imports whole, the beside text stays for its own import.
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.lines, 3u);
  EXPECT_TRUE(exists(beside));
}

// The exporting program appended its next lines to the link text after the import: the balance
// update rewrites the text as its own, without the posted line, and keeps the appended lines
// after the others byte for byte, so that nothing posted stays and nothing is lost; the appended
// lines are the work's from then on.  The next update posts them, and the first line only once.
TEST_P(BothEditions, LinesAppendedAfterTheImportStayAndThePostedLineGoes) {
  Fixture f(GetParam());
  const bool older = GetParam() == Edition::Older;
  const std::string read = kTravelIncluded + "\r\n" + kOutsideYear + "\r\n";
  write_text(read);
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  const std::string appended = sj(kTravelExcluded + "\r\n" + "会社,日付\r\n" + kSalesIncluded + "   \r\n");
  std::ofstream(kLink, std::ios::binary | std::ios::app) << appended;
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 1u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten);
  EXPECT_EQ(p.write_back.message, "会計リンクファイル（LINK.TXT）には取り込んだ後に行が追加されていました。"
                                  "更新した行を取り除き、追加された行はそのまま残しました。");
  EXPECT_EQ(bytes_of(kLink), sj(kOutsideYear + "\r\n") + appended);
  EXPECT_FALSE(exists(sj("LINK_未更新.TXT")));
  EXPECT_EQ(f.work.link_path(), kLink);
  // The appended lines are work lines now (the older edition numbers the heading too).
  EXPECT_THAT(keys_of(f.work.first_page(Filter::All)), older ? ElementsAre(1, 2, 4) : ElementsAre(1, 2, 3));
  const Posting next = f.work.post();
  EXPECT_EQ(next.posted, 2u);
  EXPECT_EQ(fixture::postings().size(), 12u);   // three lines, each with one tax line
  EXPECT_EQ(to_utf8(bytes_of(kLink)), kOutsideYear + "\r\n" + (older ? "会社,日付\r\n" : ""));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Where the append is told from any other change: the work's lines must stand first, each whole
// with its line end (a last line read without one may get it) and byte for byte as read (bytes
// written on after a line's last field are dropped by its record, not by the text), and a text
// changed otherwise is left, the lines not posted going beside it, with a word when it still
// holds a posted line.
// A balance update that did not write back (its marks left) is finished the same way by the
// next import.
TEST(LinkWork, OnlyAnAppendAfterTheWorksLinesRewritesAChangedText) {
  const std::string posted = kTravelIncluded, kept = kOutsideYear, added = kSalesIncluded;
  const std::string twice = "\nLINK.TXTには更新済みの行が残っています。このまま取り込むと、それらの行が二重に更新されます。";
  const std::string beside = "会計リンクファイル（LINK.TXT）は取り込んだ後に変更されていたため、そのままにしました。\n"
                             "更新されなかった行はLINK_未更新.TXTに書き出しました。";
  // A line whose last field is full (the credit's taxation digit, 9: none): what is written on
  // after it is no part of its record.
  const std::string full = kTravelIncluded + "9";
  const struct {
    const char* what;
    std::string read, now;
    std::string text;      // LINK.TXT after the update
    std::string message;   // empty: the append's; the lines not posted are then beside the text
  } cases[] = {
      {"the last line read without its line end", posted + "\r\n" + kept, posted + "\r\n" + kept + "\r\n" + added + "\r\n",
       kept + "\r\n" + added + "\r\n", ""},
      {"blanks after the last line end", posted + "\r\n" + kept + "\r\n  ", posted + "\r\n" + kept + "\r\n  " + added + "\r\n",
       kept + "\r\n  " + added + "\r\n", ""},
      {"the last line written on", posted + "\r\n" + kept, posted + "\r\n" + kept + "9\r\n", posted + "\r\n" + kept + "9\r\n",
       beside + twice},
      {"a line put between", posted + "\r\n" + kept + "\r\n", posted + "\r\n" + added + "\r\n" + kept + "\r\n",
       posted + "\r\n" + added + "\r\n" + kept + "\r\n", beside + twice},
      {"written anew", posted + "\r\n" + kept + "\r\n", added + "\r\n", added + "\r\n", beside},
      {"the posted line written on after its last field", full + "\r\n" + kept + "\r\n", full + "ﾒﾓ\r\n" + kept + "\r\n",
       full + "ﾒﾓ\r\n" + kept + "\r\n", beside + twice},
      {"the posted line written on and lines appended", full + "\r\n" + kept + "\r\n",
       full + "ﾒﾓ\r\n" + kept + "\r\n" + added + "\r\n", full + "ﾒﾓ\r\n" + kept + "\r\n" + added + "\r\n", beside + twice},
  };
  for (const auto& c : cases) {
    Fixture f;
    write_text(c.read);
    ASSERT_TRUE(f.work.import_text(kLink).ok()) << c.what;
    write_text(c.now);
    const Posting p = f.work.post();
    EXPECT_EQ(p.posted, 1u) << c.what;
    EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten) << c.what;
    if (!c.message.empty()) EXPECT_EQ(p.write_back.message, c.message) << c.what;
    else EXPECT_THAT(p.write_back.message, ::testing::StartsWith("会計リンクファイル（LINK.TXT）には取り込んだ後に")) << c.what;
    EXPECT_EQ(read_text(), c.text) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(read_text("LINK_未更新.TXT"), kept + "\r\n") << c.what;
    }
  }

  // The marks of an update killed before its write-back, the text appended to meanwhile.
  Fixture f;
  write_text(posted + "\r\n" + kept + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  DPB::Rec l = *f.work.line(1);
  l.set(DPB::DPB_KSFLG, std::int64_t{1});
  ASSERT_EQ(f.work.rewrite(l), files::status::kOk);
  f.work.close();
  write_text(posted + "\r\n" + kept + "\r\n" + added + "\r\n");
  Work again;
  ASSERT_TRUE(again.open(f.ids));
  const Import im = again.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_TRUE(im.wrote_back);
  EXPECT_EQ(read_text(), kept + "\r\n" + added + "\r\n");
  EXPECT_THAT(keys_of(again.first_page(Filter::All)), ElementsAre(1, 2));
}

INSTANTIATE_TEST_SUITE_P(LinkWork, BothEditions, ::testing::Values(Edition::Current, Edition::Older),
                         [](const ::testing::TestParamInfo<Edition>& i) {
                           return i.param == Edition::Older ? "Older" : "Current";
                         });

// The older edition numbers every line of the text, keeps only the company's own lines in the
// work, and after the balance update keeps its work lines, corrections and all, under the
// numbers their lines have in the rewritten text; the lines without a work line (the heading,
// another company's, a deleted one) are written back where they stood.
TEST(OlderLinkWork, EveryLineNumberedAndTheWorkKeptAfterTheUpdate) {
  Fixture f(Edition::Older);
  write_text("会社,日付,金額\r\n" + kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kTravelExcluded + "\r\n" +
             kUnknownAccount + "   \r\n" + kOtherCompany + "\r\n" + kSalesIncluded + "\r\n\r\n" + kTravelIncluded +
             "\r\n");
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.message, "");   // another company's lines are left out silently
  EXPECT_THAT(all_keys(f.work), ElementsAre(2, 3, 4, 5, 7, 9));
  EXPECT_FALSE(f.work.line(1));
  EXPECT_FALSE(f.work.line(6));
  EXPECT_EQ(f.work.link_path(), kLink);
  // A correction on an error line, and a line deleted on the screen.
  DPB::Rec l = *f.work.line(3);
  l.set(DPB::DPB_TEK2, sj("直した"));
  ASSERT_EQ(f.work.rewrite(l), files::status::kOk);
  ASSERT_EQ(f.work.remove(9), Removed::Ok);

  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 3u);
  EXPECT_EQ(p.refused, 2u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten);
  EXPECT_EQ(p.write_back.lines, 6u);
  EXPECT_THAT(p.refused_lines, ElementsAre(3, 5));   // their lines in the text the pass read
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::postings().size(), 12u);
  EXPECT_EQ(read_text(), "会社,日付,金額\r\n" + kOutsideYear + "\r\n" + kUnknownAccount + "\r\n" + kOtherCompany +
                             "\r\n\r\n" + kTravelIncluded + "\r\n");
  // The error lines moved to their new numbers with their correction; nothing else is in the work.
  EXPECT_THAT(all_keys(f.work), ElementsAre(2, 3));
  EXPECT_EQ(text::rtrim(f.work.line(2)->get(DPB::DPB_TEK2)), sj("直した"));
  EXPECT_EQ(f.work.line(3)->get_int(DPB::DPB_ER_KAR1), 1);
  f.work.close();

  // The next opening takes the work lines as they are, with the name of their text.
  Work again(Edition::Older);
  ASSERT_TRUE(again.open(f.ids));
  const Import r = again.resume();
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(again.link_path(), kLink);
  EXPECT_THAT(all_keys(again), ElementsAre(2, 3));
  EXPECT_EQ(text::rtrim(again.line(2)->get(DPB::DPB_TEK2)), sj("直した"));
  // A second pass posts nothing more and leaves the text as it is.
  const std::string text = read_text();
  EXPECT_EQ(again.post().posted, 0u);
  EXPECT_EQ(read_text(), text);
  EXPECT_EQ(fixture::postings().size(), 12u);
}

// Two programs of the older edition share the work lines they open on.  Once one has posted and
// moved the lines to the numbers of the new text, the other's work is taken over (what it shows
// stands on the old numbers): its update and its end store nothing of it, and read again it takes
// up the lines as they stand and posts none a second time.  Before, the other's rows went back
// into whatever line had their number now, and its update posted them.
TEST(OlderLinkWork, AWorkAnotherProgramMovedToANewTextIsTakenOver) {
  Fixture f(Edition::Older);
  write_text(kTravelIncluded + "\r\n" + kUnknownAccount + "\r\n" + kSalesIncluded + "\r\n" + kOutsideYear + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  Work other(Edition::Older);
  ASSERT_TRUE(other.open(f.ids));
  ASSERT_TRUE(other.resume().ok());
  EXPECT_FALSE(other.superseded());
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  ASSERT_EQ(p.posted, 2u);
  EXPECT_EQ(fixture::postings().size(), 8u);
  EXPECT_FALSE(f.work.superseded());
  ASSERT_TRUE(other.superseded());
  const Posting taken = other.post();
  EXPECT_EQ(taken.outcome, Posting::Superseded);
  EXPECT_EQ(taken.message, Work::superseded_message(Work::At::Update));
  const std::string text = read_text();
  const WriteBack ended = other.write_back();
  EXPECT_EQ(ended.outcome, WriteBack::Superseded);
  EXPECT_EQ(ended.message, Work::superseded_message(Work::At::End));
  EXPECT_FALSE(other.loaded());
  EXPECT_EQ(read_text(), text);
  const Import again = other.read_again();
  ASSERT_TRUE(again.ok()) << again.message;
  EXPECT_FALSE(other.superseded());
  EXPECT_THAT(all_keys(other), ElementsAre(1, 2));
  EXPECT_EQ(other.post().posted, 0u);
  EXPECT_EQ(fixture::postings().size(), 8u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Work lines that no longer belong to their text (it was rewritten after them) are built again
// from it when the screen opens; with no work file there is nothing to open.
TEST(OlderLinkWork, AnOpeningOnAStaleWorkBuildsItAgain) {
  Fixture f(Edition::Older);
  EXPECT_EQ(f.work.resume().outcome, Import::NoText);
  write_text(kTravelIncluded + "\r\n" + kUnknownAccount + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  DPB::Rec l = *f.work.line(2);
  l.set(DPB::DPB_TEK2, sj("直した"));
  ASSERT_EQ(f.work.rewrite(l), files::status::kOk);
  f.work.close();
  write_text(kUnknownAccount + "\r\n" + kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  Work w(Edition::Older);
  ASSERT_TRUE(w.open(f.ids));
  ASSERT_TRUE(w.resume().ok());
  EXPECT_THAT(all_keys(w), ElementsAre(1, 2, 3));
  EXPECT_EQ(text::rtrim(w.line(1)->get(DPB::DPB_TEK2)), "");
  EXPECT_EQ(w.post().posted, 2u);
  EXPECT_EQ(read_text(), kUnknownAccount + "\r\n");
  // Work lines without their stamp (an import stopped before it wrote it last) are not opened on.
  w.close();
  {
    WorkFile lines(Edition::Older);
    ASSERT_EQ(lines.open(f.ids.path("DPB "), files::OpenMode::IO), files::status::kOk);
    DPB::Rec stamp;
    stamp.initialize();
    stamp.set(DPB::DPB_GYNO, std::int64_t{0});
    ASSERT_EQ(lines.remove(stamp), files::status::kOk);
    ASSERT_EQ(lines.close(), files::status::kOk);
  }
  Work again(Edition::Older);
  ASSERT_TRUE(again.open(f.ids));
  EXPECT_EQ(again.resume().outcome, Import::NoText);
}

// A line that fails its check at the balance update (its account's code changed since it was
// shown) is passed over with the mark stored, so the kept work line shows why.
TEST(OlderLinkWork, ALinePassedOverAtTheUpdateKeepsItsMark) {
  Fixture f(Edition::Older);
  write_text(kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n");
  ASSERT_TRUE(f.work.import_text(kLink).ok());
  ASSERT_EQ(f.work.line(1)->get_int(DPB::DPB_ER_KAR1), 0);
  std::optional<DKM::Rec> travel = fixture::account(734, 0);
  ASSERT_TRUE(travel);
  travel->set(DKM::KM_GBCD, std::int64_t{799});
  fixture::put_account(*travel);
  const Posting p = f.work.post();
  EXPECT_EQ(p.posted, 1u);
  EXPECT_THAT(p.refused_lines, ElementsAre(1));
  EXPECT_EQ(f.work.line(1)->get_int(DPB::DPB_ER_KAR1), 1);
  EXPECT_THAT(all_keys(f.work), ElementsAre(1));
}

// When the new text cannot be put in place (a folder stands where its copy goes) or the work
// lines cannot be moved to their new numbers, the text and the work lines stay as they were
// (the posted marks too), and the next import of that text drops the posted lines without
// posting them again.
TEST(OlderLinkWork, AFailedRewriteKeepsTextAndWork) {
  const std::string text = kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kSalesIncluded + "\r\n";
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "the new text" : "the work lines");
    Fixture f(Edition::Older);
    write_text(text);
    ASSERT_TRUE(f.work.import_text(kLink).ok());
    if (folder) std::filesystem::create_directory(std::string(kLink) + ".$$$");
    else files::inject_fault(f.ids.path("DPB "), files::Op::Write, 1, files::status::kIoError);
    const Posting p = f.work.post();
    files::clear_faults();
    EXPECT_EQ(p.posted, 2u);
    EXPECT_EQ(p.write_back.outcome, WriteBack::Kept);
    EXPECT_EQ(read_text(), text);
    EXPECT_FALSE(exists(std::string(kLink) + ".$$$") && !folder);
    EXPECT_EQ(f.work.line(1)->get_int(DPB::DPB_KSFLG), 1);
    EXPECT_EQ(f.work.line(2)->get_int(DPB::DPB_KSFLG), 0);
    EXPECT_EQ(f.work.line(3)->get_int(DPB::DPB_KSFLG), 1);
    std::filesystem::remove(std::string(kLink) + ".$$$");
    const Import im = f.work.import_text(kLink);
    ASSERT_TRUE(im.ok()) << im.message;
    EXPECT_TRUE(im.wrote_back);
    EXPECT_EQ(read_text(), kOutsideYear + "\r\n");
    EXPECT_THAT(all_keys(f.work), ElementsAre(1));
    EXPECT_EQ(f.work.post().posted, 0u);
    EXPECT_EQ(fixture::postings().size(), 8u);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb::autojournal
