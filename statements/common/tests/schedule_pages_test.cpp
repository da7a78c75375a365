// The schedule pages (the grid pages) of the three hubs as a user types them, through their
// modules: the rent page's total ticked into both statements, a statement whose parameters give
// no line of the account told in the page's own words while the other takes the total, no
// parameter file told once with nothing transferred, and an amount its field cannot hold refused
// at Enter and at the save on the fees page, and counted in no total of a grid page when it is
// left without Enter; a depreciation row of a 100 % share kept whole on the screen, through both
// page keys and on the printed page.  What a hub's own pages do besides stays in its tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/form/control.h"
#include "runtime/form/runtime.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "statements/HRB150/print_hrb150c.h"
#include "statements/HRB160/print_hrb160c.h"
#include "statements/HRB170/print_hrb170c.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

using form::box::IdOK;
using form::box::IdYes;

constexpr const char* kStatement = "DATA/D0001KA.DAT";
constexpr const char* kParameters = "DATA/S0000KP.DAT";

// What a case reads back of the stored record "1".
struct Stored {
  std::int64_t blue, income;   // the lines the rent goes into
  std::int64_t row;            // the rent page's amount in row 1
  std::string lines;           // every line of both profit and losses
};

template <class L>
Stored stored(int blue, int income, const files::Packed& rent) {
  const typename L::Rec r = testing::read_record<L>(kStatement);
  Stored s{r.get_int(L::KA_AOIRO_GAK.at(blue)), r.get_int(L::KA_SIWAKE_GAK.at(income)), r.get_int(rent.at(1)), {}};
  for (int n = 1; n <= L::KA_AOIRO_GAK.occurs; ++n) s.lines += std::to_string(r.get_int(L::KA_AOIRO_GAK.at(n))) + " ";
  s.lines += "| ";
  for (int n = 1; n <= L::KA_SIWAKE_GAK.occurs; ++n) s.lines += std::to_string(r.get_int(L::KA_SIWAKE_GAK.at(n))) + " ";
  return s;
}

struct HubPages {
  const char* library;
  int business_type;
  // The rent page: its grid, the column of the amount transferred, the lines the shipped
  // parameters give its account, the income statement's kind and its text when no line lists it.
  const char* rent;
  const char* rent_grid;
  int rent_col;
  int blue_line, income_line;
  int income_kind;
  const char* income_wrong;
  Stored (*read)();
  // The fees page: the column of the 7-digit amount taken into expenses, and that stored amount.
  const char* fees;
  std::int64_t (*fee)();
};

const HubPages kHubs[] = {
    {"HRB150.DLL", 1, "HRB150J", "TABLE1", 7, 23, 15, SKP::kIncomeGeneral,
     "地代家賃(申告内訳書)のパラメタが誤っているので転記できません！",
     [] { return stored<DKA>(23, 15, DKA::KA_C_KEIHI); }, "HRB150K",
     [] { return testing::read_record<DKA>(kStatement).get_int(DKA::KA_Z_KEIHI.at(1)); }},
    {"HRB160.DLL", 3, "HRB160F", "TABLE1", 6, 10, 12, SKP::kIncomeRealEstate,
     "地代家賃(収支内訳書)のパラメタが誤っているので転記できません！",
     [] { return stored<DKA160>(10, 12, DKA160::KA_C_KEIHI); }, "HRB160G",
     [] { return testing::read_record<DKA160>(kStatement).get_int(DKA160::KA_Z_KEIHI.at(1)); }},
    {"HRB170.DLL", 4, "HRB170G", "TABLE2", 5, 24, 9, SKP::kIncomeFarm,
     "地代・賃借料のパラメタが誤っているので転記できません！",
     [] { return stored<DKA170>(24, 9, DKA170::KA_C_SIHARAI); }, "HRB170I",
     [] { return testing::read_record<DKA170>(kStatement).get_int(DKA170::KA_Z_KEIHI.at(1)); }},
};

struct Page {
  const HubPages& c;
  hrb::testing::Harness h;
  explicit Page(const HubPages& hub) : c(hub) { fixture::make_company({.business_type = hub.business_type}); }
  void open(const char* page) { ASSERT_GE(h.open(c.library, page), 0) << page; }
  void type_cell(const char* grid, int row, int col, const std::string& text) {
    ASSERT_TRUE(h.click(grid, row, col));
    h.type(text);
  }
  // The rent page: `amount` typed in row 1, ticked, F9 with `boxes` answered.
  void transfer_rent(std::int64_t amount, int boxes) {
    open(c.rent);
    type_cell(c.rent_grid, 1, c.rent_col, std::to_string(amount));
    h.click("CHECK1");
    h.clear_trace();
    for (int n = 0; n < boxes; ++n) h.answer(IdOK);
    h.key("F9");
  }
};

// Ticked, the rent total replaces the line of its account in both statements; a second save of
// another amount replaces it again.
TEST(SchedulePages, TheTotalTickedGoesIntoBothStatementsAndReplacesTheLine) {
  for (const HubPages& c : kHubs) {
    SCOPED_TRACE(c.rent);
    Page x(c);
    for (std::int64_t amount : {240'000, 180'000}) {
      x.transfer_rent(amount, 0);
      EXPECT_TRUE(x.h.boxes().empty());
      const Stored s = c.read();
      EXPECT_EQ(s.row, amount);
      EXPECT_EQ(s.blue, amount);
      EXPECT_EQ(s.income, amount);
    }
  }
}

// The income statement's parameters list the account on no line: the page's own text, the blue
// return takes the total, the income line stays; no parameter file at all: one notice for both
// statements, no line changed.  The rows are stored either way.
TEST(SchedulePages, ARefusedTransferIsToldAndTheRowsAreStoredAllTheSame) {
  for (const HubPages& c : kHubs) {
    SCOPED_TRACE(c.rent);
    {
      Page x(c);
      testing::set_parameter_line(kParameters, c.income_kind, SKP::kProfitAndLoss, c.income_line, {999});
      x.transfer_rent(240'000, 1);
      ASSERT_EQ(x.h.boxes().size(), 1u);
      EXPECT_EQ(x.h.last_box_text(), c.income_wrong);
      const Stored s = c.read();
      EXPECT_EQ(s.row, 240'000);
      EXPECT_EQ(s.blue, 240'000);
      EXPECT_EQ(s.income, 0);
    }
    {
      Page x(c);
      x.open(c.rent);
      x.h.key("F9");
      const Stored before = c.read();
      std::filesystem::rename(x.h.path(kParameters), x.h.path("DATA/S0000KP.OLD"));
      x.transfer_rent(240'000, 1);
      ASSERT_EQ(x.h.boxes().size(), 1u);
      EXPECT_EQ(x.h.last_box_text(), "パラメタが設定されていないので転記できません！");
      const Stored s = c.read();
      EXPECT_EQ(s.row, 240'000);
      EXPECT_EQ(s.lines, before.lines);
    }
  }
}

// An 8-digit amount in a 7-digit column: its eighth digit is refused as it is typed, so that the
// cell keeps, and the save stores, the seven digits it shows, never a figure cut to its low digits.
TEST(SchedulePages, AnAmountItsFieldCannotHoldIsRefusedAsItIsTyped) {
  for (const HubPages& c : kHubs) {
    SCOPED_TRACE(c.fees);
    Page x(c);
    x.open(c.fees);
    x.h.clear_trace();
    x.type_cell("TABLE1", 1, 4, "12345678");
    EXPECT_EQ(x.h.control("TABLE1").cell_display(1, 4), "1234567");
    x.h.key("Enter");
    EXPECT_TRUE(x.h.boxes().empty());
    x.type_cell("TABLE1", 1, 4, "98765432");
    x.h.key("F9");
    EXPECT_TRUE(x.h.boxes().empty());
    EXPECT_EQ(c.fee(), 9'876'543);

    x.open(c.fees);
    x.type_cell("TABLE1", 1, 4, "9999999");
    x.h.key("F9");
    EXPECT_EQ(c.fee(), 9'999'999);
  }
}

// A grid page's total row as a user sees it: an amount one digit wider than its field typed into
// row 1 and left without Enter (the next cell clicked, which takes the edit as typed), then an
// amount typed into row 2 of the same column with Enter.  The last digit of row 1 was refused as
// it was typed: the total is the two amounts as they show, and the save stores them so.
struct TotalledGrid {
  const char* page;       // of the hub its first six letters name
  const char* grid;
  int col;
  const char* wide;       // one digit more than the column's field holds
  const char* totals;     // the grid of the total, and its row
  int total_row;
  files::Packed stored;   // the column's field in the hub's record
};

const TotalledGrid kTotalledGrids[] = {
    {"HRB150H", "TABLE1", 10, "12345678", "TABLE1", 31, DKA::KA_G_HUTU},
    {"HRB160D", "TABLE1", 14, "12345678", "TABLE1", 31, DKA160::KA_G_KEIHI},
    {"HRB170E", "TABLE1", 11, "12345678", "TABLE1", 31, DKA170::KA_G_WARI},
    {"HRB160E", "TABLE1", 4, "1234567890", "TABLE1", 5, DKA160::KA_K_RISI},
    {"HRB160P", "TABLE1", 6, "1234567890", "TABLE1", 5, DKA160::KA_SK_KEIHI},
    {"HRB160C", "GTABLE1", 11, "12345678", "GTABLE1", 21, DKA160::KA_U_MEIGISHO},
    {"HRB160N", "GTABLE1", 11, "12345678", "GTABLE1", 21, DKA160::KA_SU_MEIGISHO},
    {"HRB150M", "TABLE1", 3, "123456789012", "TABLE2", 1, DKA::KA_TS_KIMATU},
    {"HRB160J", "TABLE1", 6, "123456789012", "TABLE2", 1, DKA160::KA_TF_KIMATU},
    {"HRB170P", "TABLE1", 2, "1234567890", "TABLE2", 1, DKA170::KA_TS_KISYU},
};

// Row 2's amount of a column as stored in the record of hub L.
template <class L>
std::int64_t stored_in(const files::Packed& f) {
  return testing::read_record<L>(kStatement).get_int(f.at(2));
}

TEST(SchedulePages, AnAmountLeftWithoutEnterCountsAsItShows) {
  for (const TotalledGrid& c : kTotalledGrids) {
    SCOPED_TRACE(c.page);
    const std::string hub = std::string(c.page).substr(0, 6);
    const int business_type = hub == "HRB150" ? 1 : hub == "HRB160" ? 3 : 4;
    hrb::testing::Harness h;
    fixture::make_company({.business_type = business_type});
    ASSERT_GE(h.open(hub + ".DLL", c.page), 0);
    ASSERT_TRUE(h.click(c.grid, 1, c.col));
    h.type(c.wide);
    ASSERT_TRUE(h.click(c.grid, 2, c.col));
    const std::string_view wide(c.wide);
    const std::int64_t kept = std::stoll(std::string(wide.substr(0, wide.size() - 1)));
    EXPECT_EQ(h.control(c.grid).cell_value(1, c.col).to_int(), kept);   // kept as it shows
    h.type("100");
    h.key("Enter");
    EXPECT_EQ(h.control(c.totals).cell_value(c.total_row, c.col).to_int(), kept + 100);
    h.clear_trace();
    h.key("F9");
    EXPECT_TRUE(h.boxes().empty());
    const std::int64_t stored = business_type == 1   ? stored_in<DKA>(c.stored)
                                : business_type == 3 ? stored_in<DKA160>(c.stored)
                                                     : stored_in<DKA170>(c.stored);
    EXPECT_EQ(stored, 100);
  }
}

// A depreciation row of an asset used whole for the business (or let whole): its share of 100
// shows as 100, is stored as 100 when the page is left with F12 and with F9, and the blue
// return's printed page 3 carries 100 beside the full expense.
struct DepreciationHub {
  const char* library;
  int business_type;
  const char* hub;
  const char* page;
  void (*write)(std::int64_t share, std::int64_t expense);
  std::pair<std::int64_t, std::int64_t> (*read)();   // row 1's share and expense as stored
  std::int64_t (*printed)(const std::string& page3);  // row 1's share on the printed page 3
  const char* page3;                                 // its form
};

template <class L>
void write_share(std::int64_t share, std::int64_t expense) {
  typename L::Rec ka = L::initialize();
  ka.set(L::KA_G_GENKANM.at(1), sj("貸家"));
  ka.set(L::KA_G_GOKEI.at(1), expense);
  ka.set(L::KA_G_WARIA.at(1), share);
  ka.set(L::KA_G_KEIHI.at(1), expense);
  testing::write_record<L>(kStatement, ka);
}
template <class L>
std::pair<std::int64_t, std::int64_t> read_share() {
  const typename L::Rec r = testing::read_record<L>(kStatement);
  return {r.get_int(L::KA_G_WARIA.at(1)), r.get_int(L::KA_G_KEIHI.at(1))};
}
template <class P>
std::int64_t printed_share(const std::string& page3) {
  return P::WARIA.at(1).get(page3.data()).to_int();
}

const DepreciationHub kDepreciationHubs[] = {
    {"HRB150.DLL", 1, "HRB150", "HRB150H", &write_share<DKA>, &read_share<DKA>, &printed_share<hrb150::HRB150C>,
     "HRB150C"},
    {"HRB160.DLL", 3, "HRB160", "HRB160D", &write_share<DKA160>, &read_share<DKA160>,
     &printed_share<hrb160::HRB160C>, "HRB160C"},
    {"HRB170.DLL", 4, "HRB170", "HRB170E", &write_share<DKA170>, &read_share<DKA170>,
     &printed_share<hrb170::HRB170C>, "HRB170C"},
};

TEST(SchedulePages, AShareOfAHundredIsKeptThroughThePageAndPrinted) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  for (const DepreciationHub& c : kDepreciationHubs) {
    SCOPED_TRACE(c.page);
    hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    c.write(100, 300'000);
    for (const char* key : {"F12", "F9"}) {
      SCOPED_TRACE(key);
      ASSERT_GE(h.open(c.library, c.page), 0);
      EXPECT_EQ(to_utf8(h.control("TABLE1").cell_display(1, 13)), "100");
      h.key(key);
      EXPECT_EQ(c.read(), (std::pair<std::int64_t, std::int64_t>{100, 300'000}));
    }
    ASSERT_GE(h.open(c.library, c.hub), 0);
    h.click("CHECK33");
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F5");
    std::string page3;
    for (const print::Job& j : h.print_jobs())
      for (const print::PrintRecord& r : j.records)
        if (r.form == c.page3) page3 = r.bytes;
    ASSERT_FALSE(page3.empty());
    EXPECT_EQ(c.printed(page3), 100);
  }
}

}  // namespace
}  // namespace hrb::statements
