// The real-estate statement pages on a landlord's company: what each shows of record "1", what
// its page keys store of it after reading it again, and where Enter leads.

#include <gtest/gtest.h>

#include "common/records/dka160.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb160 {
namespace {

using R = DKA160;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }

std::string shown(testing::Harness& h, const char* control) { return to_utf8(text::rtrim(h.control(control).text())); }

struct Landlord {
  testing::Harness h;
  Landlord() { fixture::make_company({.business_type = 3, .name = "山田アパート"}); }
  void open(const char* page) { ASSERT_GE(h.open("HRB160.DLL", page), 0); }
};

TEST(BlueCover, ANewRecordGetsTheProposalsOnlyThroughTheSave) {
  Landlord x;
  x.open("HRB160A");
  R::Rec r = stored();   // made by the opening, empty but for key and kind
  EXPECT_EQ(r.get_int(R::KA_GYOSYU), 2);
  EXPECT_EQ(r.view().substr(268, 8), "00000000");
  EXPECT_EQ(x.h.control("GJMM").value().to_int(), 1);
  EXPECT_EQ(x.h.control("GIDD").value().to_int(), 31);
  EXPECT_TRUE(x.h.control("GNENGO").has_focus());
  x.h.type("GSYOKU", "不動産貸付業");
  x.h.key("F9");
  EXPECT_FALSE(x.h.is_open("HRB160A"));
  r = stored();
  EXPECT_EQ(r.view().substr(268, 8), "01011231");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_SYOKU))), "不動産貸付業");
  EXPECT_EQ(r.get(R::KA_NENGO), r.get(R::KA_SNENGO));
}

TEST(BlueCover, ShowsTheStoredCoverAndStoresOnlyWhatChanged) {
  Landlord x;
  R::Rec r = R::initialize();
  const struct { files::X f; const char* v; } texts[] = {
      {R::KA_NENGO, "令和"}, {R::KA_SNENGO, "令和"}, {R::KA_NAME, "山田太郎"}, {R::KA_KANA, "ﾔﾏﾀﾞ ﾀﾛｳ"},
      {R::KA_ADR1, "東京都千代田区"}, {R::KA_ADR2, "一丁目１番"}, {R::KA_SYOKU, "貸家業"},
      {R::KA_TEL, "03-1234-5678"}, {R::KA_ZEIADR, "新宿区"}, {R::KA_ZEINAME, "佐藤税理士"}, {R::KA_ZEITEL, "03-9999"},
      {R::KA_BNENGO, "昭和"}};
  for (const auto& t : texts) r.set(t.f, sj(t.v));
  r.set(R::KA_NENDO, std::int64_t{3});
  r.set(R::KA_SAKUSEIBI, std::int64_t{30615});
  r.set(R::KA_BIRTHYMD, std::int64_t{450101});
  r.set(R::KA_JMM, std::int64_t{1});
  r.set(R::KA_JDD, std::int64_t{1});
  r.set(R::KA_IMM, std::int64_t{12});
  r.set(R::KA_IDD, std::int64_t{31});
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{1'200'000});
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();

  x.open("HRB160A");
  const struct { const char* control; const char* text; } shown_texts[] = {
      {"GNENGO", "令和"}, {"GNAME", "山田太郎"}, {"GADR2", "一丁目１番"}, {"GSYOKU", "貸家業"}, {"GZEITEL", "03-9999"}};
  for (const auto& c : shown_texts) EXPECT_EQ(shown(x.h, c.control), c.text) << c.control;
  EXPECT_EQ(x.h.control("GSAKUSEIBI").value().to_int(), 30615);
  EXPECT_EQ(x.h.control("GNENDO").value().to_int(), 3);

  // Eighteen full-width characters fill the name exactly; nothing else of the record moves.
  const std::string name = "山田山田山田山田山田山田山田山田山田";
  x.h.type("GNAME", name);
  x.h.key("F9");
  const R::Rec after = stored();
  EXPECT_EQ(to_utf8(after.get(R::KA_NAME)), name);
  std::string a(after.view()), b(before.view());
  a.replace(158, 36, 36, ' ');
  b.replace(158, 36, 36, ' ');
  EXPECT_EQ(a, b);
}

// The income-and-expense cover: the same particulars and the birth date, which the blue cover's
// save leaves as it was; a new record gets the period and the year but no preparation date.
TEST(IncomeCover, TheBirthDateIsItsOwnAndTheBlueCoverKeepsIt) {
  Landlord x;
  x.open("HRB160L");
  EXPECT_EQ(x.h.control("GIMM").value().to_int(), 12);
  EXPECT_EQ(x.h.control("GSAKUSEIBI").value().to_int(), 0);
  x.h.type("GBNENGO", "昭和");
  x.h.type("GBIRTHYMD", "450101");
  x.h.type("GNAME", "大家一郎");
  x.h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_BNENGO))), "昭和");
  EXPECT_EQ(r.get_int(R::KA_BIRTHYMD), 450101);
  EXPECT_EQ(r.view().substr(268, 8), "01011231");

  x.open("HRB160A");
  EXPECT_EQ(shown(x.h, "GNAME"), "大家一郎");
  x.h.type("GTEL", "03-1111");
  x.h.key("F9");
  x.open("HRB160L");
  EXPECT_EQ(shown(x.h, "GTEL"), "03-1111");
  EXPECT_EQ(x.h.control("GBIRTHYMD").value().to_int(), 450101);
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_BIRTHYMD), 450101);
}

// Where Enter leads: round the period into the name, on to the adviser, nowhere from the last.
TEST(EnterOrder, TheCoversTurnWhereTheyShould) {
  struct Case { const char* page; const char* from; const char* to; };
  const Case cases[] = {
      {"HRB160A", "GIDD", "GNAME"}, {"HRB160A", "GADR2", "GSYOKU"}, {"HRB160A", "GZEINAME", "GZEITEL"},
      {"HRB160A", "GZEITEL", "GZEITEL"},
      {"HRB160L", "GTEL", "GBNENGO"}, {"HRB160L", "GBIRTHYMD", "GZEIADR"}, {"HRB160L", "GZEITEL", "GNENGO"},
  };
  Landlord x;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.from);
    x.open(c.page);
    x.h.type(c.from, "");
    x.h.key("Enter");
    EXPECT_TRUE(x.h.control(c.to).has_focus());
    x.h.frame_close(c.page);
  }
}

}  // namespace
}  // namespace hrb::hrb160
