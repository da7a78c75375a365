// The closing journal on files that fail a call as it opens and posts (an I/O error at each open,
// read or lock the card, the journal's opening and its F2 make of the company master, the
// account master or the register, in turn): either the slip goes in as it does with nothing
// failing, dated the period-14 date and named by its marker, or nothing of it goes in and the
// failure is told.  Never a slip built from what a read left unknown (a blank date, a blank
// account, a register summed in part) and never "処理は正常に終了しました" over a slip that is not
// there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dmt.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using hrb::testing::FailCalls;

constexpr const char* kDone = "処理は正常に終了しました";

struct Posted {
  std::vector<std::string> postings;   // the journal, posting by posting
  std::optional<std::int64_t> marker_date;
  std::vector<std::string> told;       // every box, in its order
  bool operator==(const Posted&) const = default;
};

std::optional<std::int64_t> marker_date() {
  DKSJ::Rec key;
  key.initialize();
  key.set(DKSJ::KJ_KEY, 1);
  const std::optional<DKSJ::Rec> m = testing::read_by_key(DKSJ::decl(), fixture::path_of("DKSJ"), key);
  if (!m) return std::nullopt;
  return m->get_int(DKSJ::KJ_SWDT);
}

// The company with forty assets of 201 in its register, in one installation whose data folder is
// put back as it was made before each run.
class Company {
 public:
  Company() {
    fixture::make_company();
    // Enough assets for the register to take several pages: a read that fails on one of them would
    // leave the sums short.
    std::vector<DKS::Rec> assets;
    for (int n = 1; n <= 40; ++n) assets.push_back(fixture::asset(201, n, 100'000 * n));
    fixture::write_file(DKS::decl(), "DKS", assets);
    data_ = h.folder_bytes("DATA");
    h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  }
  // Every screen closed, the newest first, and the data folder as it was made.
  void put_back() {
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
    h.put_folder_bytes("DATA", data_);
  }

  // The closing journal opened (from the card's F7, or by itself as a program started for it
  // opens it) and its F2 answered Yes; every box answered by its default button.
  Posted post(bool from_card) {
    const std::size_t boxes = h.boxes().size();
    if (from_card) {
      if (h.open("HRB410.DLL", "HRB410") >= 0 && h.is_open("HRB410")) h.key("F7");
    } else {
      h.open("HRB410.DLL", "HRB410K1");
    }
    h.wait(0);
    if (h.is_open("HRB410K1")) h.key("F2");
    Posted p;
    for (const DMT::Rec& r : fixture::postings())
      p.postings.push_back(fixture::describe(r) + " " + std::to_string(r.get_int(DMT::MT_SWDT)));
    p.marker_date = marker_date();
    for (std::size_t i = boxes; i < h.boxes().size(); ++i) p.told.push_back(to_utf8(h.boxes()[i]->text));
    return p;
  }

  testing::Harness h;

 private:
  std::map<std::string, std::string> data_;
};

// The slip as it goes in with nothing failing: the question, the word that it is done, and every
// posting and the marker dated the period-14 date of the company master.
void expect_posted(const Posted& p, std::int64_t date) {
  ASSERT_EQ(p.told, std::vector<std::string>({"減価償却決算仕訳を作成します", kDone}));
  ASSERT_FALSE(p.postings.empty());
  for (const std::string& posting : p.postings) EXPECT_THAT(posting, ::testing::EndsWith(" " + std::to_string(date)));
  EXPECT_EQ(p.marker_date, date);
}

TEST(ClosingJournalReads, AFailedCallNeverPostsWhatItLeftUnknown) {
  struct Case {
    const char* file;
    const char* told;   // how the file is named where the box names it (a read or an open told)
  };
  // A failure not named by its file: the slip's own text, or its commit's, each with its code.
  const char* const kFailure = "ｺｰﾄﾞ=9[0-9]";
  const Case cases[] = {{"D0001JM.DAT", "事業所マスタ"}, {"D0001KM.DAT", "科目マスタ"}, {"D0001KS.DAT", "固定資産マスタ"}};
  Company company;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    company.put_back();
    FailCalls::count(testing::kOpen | testing::kRead | testing::kLock, c.file);
    const Posted good = company.post(true);
    const int positions = FailCalls::counted();
    FailCalls::off();
    expect_posted(good, fixture::company_master().get_int(DJM::JM_SYMD.at(14)));
    ASSERT_GT(positions, 0);
    int told = 0;
    for (int n = 1; n <= positions; ++n) {
      SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(positions));
      company.put_back();
      Posted p;
      {
        const testing::FailingCalls failing(testing::kOpen | testing::kRead | testing::kLock, c.file, n, EIO);
        p = company.post(true);
      }
      EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
      if (p == good) continue;
      ++told;
      EXPECT_THAT(p.postings, ::testing::IsEmpty());
      EXPECT_EQ(p.marker_date, std::nullopt);
      EXPECT_THAT(p.told, ::testing::Not(::testing::Contains(kDone)));
      ASSERT_FALSE(p.told.empty());
      EXPECT_THAT(p.told.back(), ::testing::ContainsRegex(std::string("^") + c.told + "|" + kFailure));
    }
    EXPECT_GT(told, 0);
  }
}

// Opened by itself, as a program started for it opens it, with no card to hand it the year: the
// slip is dated the company master's period-14 date all the same (before, 0).
TEST(ClosingJournalReads, OpenedByItselfItPostsOnTheCompanysYear) {
  Company company;
  expect_posted(company.post(false), fixture::company_master().get_int(DJM::JM_SYMD.at(14)));
}

}  // namespace
}  // namespace hrb
