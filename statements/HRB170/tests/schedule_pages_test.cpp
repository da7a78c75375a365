// The farm schedule pages on a farm company of the fixture with the shipped parameters: what
// each page shows and stores, its Enter walk, the refusals of what a field cannot hold, and the
// posting of its total into the farm profit and losses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/form/control.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
constexpr const char* kFile = "DATA/D0001KA.DAT";
constexpr const char* kParameters = "DATA/S0000KP.DAT";

R::Rec farm() {
  R::Rec r = R::initialize();
  r.set(R::KA_KEY, std::int64_t{1});
  r.set(R::KA_GYOUSYU_KBN, std::int64_t{R::kFarm});
  return r;
}

struct FarmPages : ::testing::Test {
  testing::Harness h;
  void SetUp() override { fixture::make_company({.business_type = 4, .name = "みどり農園"}); }
  R::Rec stored() { return statements::testing::read_record<R>(kFile); }
  void put(const R::Rec& r) { statements::testing::write_record<R>(kFile, r); }
  void open(const char* page) { ASSERT_GE(h.open("HRB170.DLL", page), 0) << page; }
  form::Control& table() { return h.control("TABLE1"); }
  std::pair<int, int> selected() { return {table().current_row(), table().current_col()}; }
  void type_cell(int row, int col, std::string_view text) {
    ASSERT_TRUE(h.click("TABLE1", row, col));
    h.type(text);
  }
  std::string file_bytes() {
    std::ifstream in(h.path(kFile), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Thirteen lines of 42 bytes, the same under both screen numbers; Enter walks down and stays on
// line 13; a save changes only the lines.
TEST_F(FarmPages, SpecialCircumstancesKeepThirteenLinesOfFortyTwoBytes) {
  R::Rec r = farm();
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{123});
  put(r);
  open("HRB170N");
  std::string line;
  for (int i = 0; i < 21; ++i) line += "特";
  h.type("GMSG(1)", line);
  h.key("Enter");
  EXPECT_TRUE(h.control("GMSG(2)").has_focus());
  h.type("GMSG(13)", line + "X");   // one byte too many: the box keeps 42
  h.key("Enter");
  EXPECT_TRUE(h.control("GMSG(13)").has_focus());
  h.key("F9");
  R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_T_TOKUSYU.at(1)), sj(line));
  EXPECT_EQ(s.get(R::KA_T_TOKUSYU.at(13)), sj(line));
  R::Rec want = r;
  want.set(R::KA_T_TOKUSYU.at(1), sj(line));
  want.set(R::KA_T_TOKUSYU.at(13), sj(line));
  EXPECT_EQ(s.str(), want.str());   // only the lines' bytes changed

  // Screen 25 opens the same page: the same lines.
  open("HRB170N");
  EXPECT_EQ(h.shows("GMSG(13)"), line);
}

// The fees: six full-width characters fill the 12-byte name; an 8-digit amount in a 7-digit
// column is refused at Enter and at the save; the largest 9-digit fee is kept whole.
TEST_F(FarmPages, FeesStoreWhatTheirFieldsHoldAndRefuseTheRest) {
  put(farm());
  open("HRB170I");
  h.key("Enter");   // before any edit: from (1, 1), no caption changed
  EXPECT_EQ(selected(), (std::pair{1, 2}));
  EXPECT_EQ(h.cell("TABLE1", 0, 1), "支払先氏名");
  type_cell(1, 1, "税理士太郎様");
  type_cell(1, 3, "999999999");
  type_cell(1, 4, "12345678");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "金額が桁数を超えています");
  EXPECT_EQ(selected(), (std::pair{1, 4}));
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(stored().str(), farm().str());   // refused: nothing stored, the key still leaves
  open("HRB170I");
  type_cell(1, 1, "税理士太郎様");
  type_cell(1, 3, "999999999");
  type_cell(1, 4, "1234567");
  h.key("F9");
  const R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_Z_NAME.at(1)), sj("税理士太郎様"));
  EXPECT_EQ(s.get_int(R::KA_Z_HOSYU.at(1)), 999'999'999);
  EXPECT_EQ(s.get_int(R::KA_Z_KEIHI.at(1)), 1'234'567);
}

}  // namespace
}  // namespace hrb::hrb170
