// The import work on the company fixture (fiscal year 2024, company code 101, tax-exclusive
// entry, the models' accounts: 100 cash, 501 sales, 734 travel, 127/311 the tax accounts): the
// load of a link text into the work files, the tax of a line, the posting pass and the
// write-back of what was not posted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "journal/HRB280/session.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::autojournal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kLink = "LINK.TXT";

void write_text(const std::string& utf8, const char* name = kLink) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << sj(utf8);
}
std::string read_text(const char* name = kLink) {
  std::ifstream in(name, std::ios::binary);
  return to_utf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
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
  Fixture() {
    fixture::make_company();
    EXPECT_TRUE(work.open(ids));
  }
};

TEST(LinkWork, ImportPostsGoodLinesWithTaxAndWritesBackTheRest) {
  Fixture f;
  write_text("会社,日付,金額\r\n" + kTravelIncluded + "\r\n" + kOutsideYear + "\r\n" + kTravelExcluded + "\r\n" +
             kUnknownAccount + "   \r\n" + kOtherCompany + "\r\n" + kSalesIncluded + "\r\n");
  const Import im = f.work.import_text(kLink);
  ASSERT_TRUE(im.ok()) << im.message;
  EXPECT_EQ(im.lines, 6u);
  EXPECT_EQ(im.message, "別の会社の行が1行あります（最初は5行目）。これらの行は表示も更新もされません。");
  // Another company's line is never shown; errors only shows the two faulty lines.
  std::vector<std::int64_t> keys;
  for (const DPB::Rec& l : f.work.first_page(Filter::All)) keys.push_back(l.get_int(DPB::DPB_GYNO));
  EXPECT_THAT(keys, ElementsAre(1, 2, 3, 4, 6));
  keys.clear();
  for (const DPB::Rec& l : f.work.first_page(Filter::ErrorsOnly)) keys.push_back(l.get_int(DPB::DPB_GYNO));
  EXPECT_THAT(keys, ElementsAre(2, 4));

  // Never paged to or written back, every good line is posted with its tax lines.
  const Posting p = f.work.post();
  ASSERT_EQ(p.outcome, Posting::Done) << p.message;
  EXPECT_EQ(p.posted, 3u);
  EXPECT_EQ(p.refused, 3u);
  EXPECT_EQ(p.write_back.outcome, WriteBack::Rewritten);
  EXPECT_THAT(p.refused_lines, ElementsAre(1, 2, 3));   // their numbers in the rewritten text
  EXPECT_EQ(counts_message(p), "更新件数=3件／エラー件数=3件（エラー行:1,2,3）");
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

}  // namespace
}  // namespace hrb::autojournal
