// One system call failing as the statements hubs and their cover open and as the cover stores,
// and a read failing in the file layer as a hub aggregates and as a page opens alone: every
// failure is told by the file and its kind, and the statement data holds the cover whole or as it
// was.  Through the hubs' modules, on a company of each hub's business type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/dks.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "common/records/skp.h"
#include "statements/common/testing.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::statements {
namespace {

namespace ht = hrb::testing;
using ::testing::HasSubstr;
using ::testing::Not;

struct HubCase {
  const char* library;
  const char* hub;
  const char* cover;
  int business_type;
};
const HubCase kHubs[] = {{"HRB150.DLL", "HRB150", "HRB150A", 1},
                         {"HRB160.DLL", "HRB160", "HRB160A", 3},
                         {"HRB170.DLL", "HRB170", "HRB170A", 4}};

void close_all(ht::Harness& h) {
  while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
  h.wait(10);
}

// The hub opened alone, one open, read or lock of the control file or the company master failing
// at each position: it opens, or closes having told the file by name, never as no company chosen.
// (Before, both were told as "事業所が選択されていません！".)
TEST(HubOpening, AControlFileOrMasterThatFailsIsToldByName) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(c.hub);
    ht::Harness h;
    fixture::make_company({.business_type = c.business_type});
    const fixture::KeptData company;
    fixture::expect_opening_tells(h, company, [&] { h.open(c.library, c.hub); }, c.hub,
                                  {{"S0000CMK.DAT", "コントロールファイル"}, {"D0001JM.DAT", "事業所マスタ"}});
  }
}

// What the statement data holds: its bytes, "(none)" when it is not there or holds no record.
std::string statement(ht::Harness& h) {
  if (!h.exists("DATA/D0001KA.DAT")) return "(none)";
  return h.bytes("DATA/D0001KA.DAT");
}

// The cover opened alone on a company without statement data, a name typed and F12: one call of
// the statement data or the company master failing at each position.  Told, the statement data is
// as before the opening (none: a page's opening writes nothing, and a record that did not go in
// leaves no file behind) and the box names the code; not told, the cover is stored as with nothing
// failing.  A cover that could not read the company master proposes nothing and closes.
// (Before, the opening's record stayed after a save that failed, a failed creation left the page
// open and walking on, and a master the cover could not read proposed blanks without a word.)
TEST(CoverSave, OneFailingCallStoresTheCoverWholeOrNothing) {
  struct Kind {
    const char* what;
    unsigned kinds;
    const char* file;
    int err;
  };
  const Kind kinds[] = {
      {"the statement data opened, read or locked", ht::kOpen | ht::kRead | ht::kLock, "D0001KA.DAT", EIO},
      {"the statement data written or synced", ht::kWrite | ht::kSync | ht::kRename | ht::kUnlink, "D0001KA.DAT", EIO},
      {"the statement data written on a full disk", ht::kWrite, "D0001KA.DAT", ENOSPC},
      {"the company master opened, read or locked", ht::kOpen | ht::kRead | ht::kLock, "D0001JM.DAT", EIO},
      {"the control file opened or read", ht::kOpen | ht::kRead, "S0000CMK.DAT", EIO},
  };
  for (const HubCase& c : kHubs) {
    ht::Harness h;
    fixture::make_company({.business_type = c.business_type});
    const fixture::KeptData company;
    fixture::ToldBoxes told(h);
    const auto act = [&] {
      told.texts.clear();
      if (h.open(c.library, c.cover) < 0 || !h.is_open(c.cover)) return;
      h.type("GNAME", "山田一郎");
      h.key("F12");
    };
    company.put_back();
    act();
    const std::string good = statement(h);
    ASSERT_NE(good, "(none)");
    ASSERT_TRUE(told.texts.empty());
    close_all(h);
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(c.cover) + ": " + k.what);
      fixture::sweep_failing_calls(company, k.kinds, k.file, k.err, act, [&](int) {
        if (told.texts.empty()) {
          EXPECT_EQ(statement(h), good) << "nothing told, and not stored as with nothing failing";
          return;
        }
        EXPECT_EQ(statement(h), "(none)") << "told, and something stored";
        for (const std::string& t : told.texts) {
          EXPECT_THAT(t, Not(HasSubstr("事業所が選択されていません")));
          EXPECT_THAT(t, HasSubstr("ｺｰﾄﾞ="));
          if (k.err == ENOSPC) {
            EXPECT_THAT(t, HasSubstr("ディスク容量不足"));
          }
        }
      }, [&] { close_all(h); });
    }
  }
}

// F2 of each hub with one read of the account master, of the parameters or of the fixed-asset
// register failing at each position of the aggregation: told by the code, the statement data then
// as before or as the aggregation stores it whole, never summed over the accounts that were read.
// (Before, a read of the account master that failed ended its loading as at the end, and the
// aggregation stored the sums of the accounts read so far; the parameters' listing of the accounts
// no line takes ended as at the end, and listed accounts that are on a line; a register that could
// not be opened was passed over, and the schedule stored without its assets.)
TEST(Aggregation, AFailedReadIsToldAndNoSumOfPartIsStored) {
  for (const HubCase& c : kHubs) {
    for (const char* file : {"D0001KM.DAT", "S0000KP.DAT", "D0001KS.DAT"}) {
      SCOPED_TRACE(std::string(c.hub) + ": " + file);
      ht::Harness h;
      fixture::make_company({.business_type = c.business_type});
      fixture::post({{.slip = 1, .date = 20240105, .debit = 100000, .credit = 501000, .amount = 120000}});
      fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
      const std::map<std::string, std::string> data = h.folder_bytes("DATA");
      const fixture::ToldBoxes told(h);
      fixture::CallSweep sweep(h, data, ht::kRead | ht::kLock, file);
      sweep.run(
          [&] {
            if (h.open(c.library, c.hub) < 0 || !h.is_open(c.hub)) return;
            sweep.arm();
            h.answer(::hrb::form::box::IdYes);
            h.key("F2");
          },
          [&] { return statement(h); }, "(none)");
    }
  }
}

// The hub opened with the account master's first read failing: F2 tells the master by name and
// code, never as no company chosen, and stores nothing.  (Before, "事業所が選択されていません！".)
TEST(Aggregation, AnAccountMasterTheHubCouldNotOpenIsToldByName) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(c.hub);
    ht::Harness h;
    fixture::make_company({.business_type = c.business_type});
    const std::string before = statement(h);
    ht::FailCalls::fail(ht::kRead, "D0001KM.DAT", 1, EIO);
    ASSERT_GE(h.open(c.library, c.hub), 0);
    ht::FailCalls::off();
    ASSERT_TRUE(h.is_open(c.hub));
    h.answer(::hrb::form::box::IdYes);
    h.answer(::hrb::form::box::IdOK);
    h.key("F2");
    EXPECT_THAT(h.last_box_text(), HasSubstr("科目マスタ"));
    EXPECT_THAT(h.last_box_text(), HasSubstr("ｺｰﾄﾞ=95"));
    EXPECT_EQ(statement(h), before);
  }
}

// F2 of each hub with one read of a parameter line failing in the file layer as the lines are
// filled (after the file was read through whole): told by the parameter file and the code, and
// nothing stored.  (Before, a line that could not be read was passed over as a line that is not
// there, and the statement was stored with that line's figures missing.)
TEST(Aggregation, AParameterLineThatCannotBeReadStoresNothing) {
  for (const HubCase& c : kHubs) {
    ht::Harness h;
    fixture::make_company({.business_type = c.business_type});
    fixture::post({{.slip = 1, .date = 20240105, .debit = 100000, .credit = 501000, .amount = 120000}});
    const fixture::KeptData company;
    for (int nth : {1, 30, 80}) {
      SCOPED_TRACE(std::string(c.hub) + ", read " + std::to_string(nth));
      company.put_back();
      ASSERT_GE(h.open(c.library, c.hub), 0);
      h.wait(0);
      files::inject_fault(fixture::path_of("SKP "), files::Op::Read, nth, files::status::kIoError);
      const std::vector<std::string> told = testing::f2(h, {::hrb::form::box::IdYes, ::hrb::form::box::IdOK});
      files::clear_faults();
      EXPECT_THAT(told, ::testing::Contains(::testing::AllOf(HasSubstr("集計パラメータ"), HasSubstr("ｺｰﾄﾞ=95"))));
      EXPECT_THAT(told, Not(::testing::Contains(HasSubstr("完了"))));
      EXPECT_EQ(statement(h), "(none)");
      close_all(h);
    }
    // With nothing failing the same run stores the statement.
    company.put_back();
    ASSERT_GE(h.open(c.library, c.hub), 0);
    h.wait(0);
    fixture::ToldBoxes answered(h);
    h.answer(::hrb::form::box::IdYes);
    h.key("F2");
    EXPECT_NE(statement(h), "(none)");
    close_all(h);
  }
}

// Record "1" of the statement data of layout L, "(none)" when the file or the record is not there.
template <class L>
std::string record_one(ht::Harness& h) {
  if (!h.exists("DATA/D0001KA.DAT")) return "(none)";
  files::KeyedFile f(L::decl());
  typename L::Rec key;
  key.set(L::KA_KEY, std::int64_t{1});
  EXPECT_EQ(f.open("DATA/D0001KA.DAT", files::OpenMode::Input), "00");
  const files::Got<typename L::Rec> r = f.get(key);
  files::ignore(f.close(), "opened for input");
  return r ? std::string(r->view()) : "(none)";
}

// A page whose save transfers, as a user reaches it and fills it in.
struct TransferringPage {
  const char* library;
  const char* page;
  int business_type;
  void (*open_and_type)(ht::Harness& h);
  std::string (*stored)(ht::Harness& h);
};

void type_rent(ht::Harness& h, const char* grid, int col) {
  h.click(grid, 1, col);
  h.type("240000");
  h.click("CHECK1");
}

const TransferringPage kTransferringPages[] = {
    // The blue return's monthly sales from its hub (page 3), ticked to transfer as it opens.
    {"HRB150.DLL", "HRB150C", 1,
     [](ht::Harness& h) {
       if (h.open("HRB150.DLL", "HRB150") < 0) return;
       h.wait(0);
       h.type("GSLC", "3");
       h.key("Enter");
       h.wait(0);
       h.type("GUGAK(1)", "400000");
       h.key("Enter");
       h.type("GSGAK(1)", "100000");
       h.key("Enter");
     },
     &record_one<DKA>},
    // Each hub's rent page opened alone, its grid's transfer ticked.
    {"HRB150.DLL", "HRB150J", 1, [](ht::Harness& h) { if (h.open("HRB150.DLL", "HRB150J") >= 0) type_rent(h, "TABLE1", 7); },
     &record_one<DKA>},
    {"HRB160.DLL", "HRB160F", 3, [](ht::Harness& h) { if (h.open("HRB160.DLL", "HRB160F") >= 0) type_rent(h, "TABLE1", 6); },
     &record_one<DKA160>},
    {"HRB170.DLL", "HRB170G", 4, [](ht::Harness& h) { if (h.open("HRB170.DLL", "HRB170G") >= 0) type_rent(h, "TABLE2", 5); },
     &record_one<DKA170>},
};

// A page's F9 with one read or lock of the aggregation parameters failing at each position of its
// transfer: told with the code, and that the page was not stored; nothing of it is stored, the
// page stays open with what was typed, and F9 again, nothing failing, stores the page and its
// transfer as a run with nothing failing does.  Not told: stored as with nothing failing.
// (Before, the page's figures were stored with the profit-and-loss lines left untransferred, and
// the box said nothing of what went in.)
TEST(PageSave, AParameterReadThatFailsInTheTransferStoresNothingAndTheKeyAgainStoresAll) {
  for (const TransferringPage& c : kTransferringPages) {
    SCOPED_TRACE(c.page);
    ht::Harness h;
    fixture::make_company({.business_type = c.business_type});
    const fixture::KeptData company;
    fixture::ToldBoxes told(h);
    std::string good;
    fixture::each_failing_call(
        [&](int nth) {
          close_all(h);
          company.put_back();
          c.open_and_type(h);
          ASSERT_TRUE(h.is_open(c.page));
          told.texts.clear();
          if (nth == 0) ht::FailCalls::count(ht::kRead | ht::kLock, "S0000KP.DAT");
          else ht::FailCalls::fail(ht::kRead | ht::kLock, "S0000KP.DAT", nth, EIO);
          h.key("F9");
          h.wait(0);
        },
        [&](int nth) {
          if (nth == 0) {
            good = c.stored(h);
            ASSERT_NE(good, "(none)");
            EXPECT_TRUE(told.texts.empty());
            EXPECT_FALSE(h.is_open(c.page));
            return;
          }
          if (told.texts.empty()) {
            EXPECT_TRUE(c.stored(h) == good) << "nothing told, and not stored as with nothing failing";
            return;
          }
          EXPECT_TRUE(c.stored(h) == "(none)") << "told, and something stored";
          EXPECT_THAT(told.texts, ::testing::Contains(::testing::AllOf(
                                      HasSubstr("集計パラメータ"), HasSubstr("ｺｰﾄﾞ=95"),
                                      HasSubstr("転記できなかったため、この画面の内容は保存していません。"))));
          ASSERT_TRUE(h.is_open(c.page)) << "told, and the page closed with what was typed";
          told.texts.clear();
          h.key("F9");
          h.wait(0);
          EXPECT_TRUE(told.texts.empty());
          EXPECT_FALSE(h.is_open(c.page));
          EXPECT_TRUE(c.stored(h) == good) << "the key again did not store as with nothing failing";
        },
        "S0000KP.DAT");
    close_all(h);
  }
}

// A builder's page 3 from its hub, after the hub's choice of the parameter kinds could not read
// the parameters: F9 chooses them again and transfers into the builder's lines, stored as with
// nothing failing; one read or lock of the parameters failing at each position of that F9 is told
// with the code, stores nothing and keeps the page open, and F9 again stores the same.  (Before,
// the hub's failed read gave the general kinds without a word, and the builder's totals went into
// the general statement's lines.)
TEST(PageSave, ABuildersKindsTheHubCouldNotReadAreChosenAtTheTransfer) {
  ht::Harness h;
  fixture::make_company({.business_type = 2});
  // The general statement's sales line is another than the builder's, so that the kinds show.
  testing::set_parameter_line("DATA/S0000KP.DAT", 1, SKP::kProfitAndLoss, 1, {502}, 2);
  testing::set_parameter_line("DATA/S0000KP.DAT", 1, SKP::kProfitAndLoss, 8, {501}, 1);
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const auto open_and_type = [&](bool hub_fails) {
    close_all(h);
    company.put_back();
    if (hub_fails) files::inject_fault(fixture::path_of("SKP "), files::Op::Start, 1, files::status::kIoError);
    ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
    h.wait(0);
    files::clear_faults();
    h.type("GSLC", "3");
    h.key("Enter");
    h.wait(0);
    ASSERT_TRUE(h.is_open("HRB150C"));
    h.type("GUGAK(1)", "400000");
    h.key("Enter");
    told.texts.clear();
  };
  open_and_type(false);
  h.key("F9");
  const std::string good = record_one<DKA>(h);
  ASSERT_EQ(testing::read_record<DKA>("DATA/D0001KA.DAT").get_int(DKA::KA_AOIRO_GAK.at(1)), 400'000);
  ASSERT_TRUE(told.texts.empty());

  std::string stored;
  fixture::each_failing_call(
      [&](int nth) {
        open_and_type(true);
        if (nth == 0) ht::FailCalls::count(ht::kRead | ht::kLock, "S0000KP.DAT");
        else ht::FailCalls::fail(ht::kRead | ht::kLock, "S0000KP.DAT", nth, EIO);
        h.key("F9");
        h.wait(0);
      },
      [&](int nth) {
        if (told.texts.empty()) {
          EXPECT_TRUE(record_one<DKA>(h) == good) << "nothing told, and not stored as with nothing failing";
          return;
        }
        EXPECT_GT(nth, 0);
        EXPECT_TRUE(record_one<DKA>(h) == "(none)") << "told, and something stored";
        EXPECT_THAT(told.texts, ::testing::Contains(::testing::AllOf(HasSubstr("ｺｰﾄﾞ=95"), HasSubstr("保存していません"))));
        ASSERT_TRUE(h.is_open("HRB150C"));
        told.texts.clear();
        h.key("F9");
        h.wait(0);
        EXPECT_TRUE(told.texts.empty());
        EXPECT_TRUE(record_one<DKA>(h) == good) << "the key again did not store as with nothing failing";
      },
      "S0000KP.DAT");
  close_all(h);
}

// A page opened without its hub reads the company master for the parameter kinds its transfers
// take: a master it cannot read is told by its name and code and the page closes.  (Before, it
// was taken for a blank company, and a builder's page transferred into the general lines.)
TEST(PageOpening, APageAloneToldAMasterItCannotRead) {
  ht::Harness h;
  fixture::make_company({.business_type = 2});
  const fixture::KeptData company;
  fixture::expect_master_read_tells(h, company, [&] { h.open("HRB150.DLL", "HRB150B"); }, "HRB150B");
}

}  // namespace
}  // namespace hrb::statements
