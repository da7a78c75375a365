// The day book's row: the accounts' names and code texts, the tax-class texts of both sides, the
// companion posting that gives the credit side, and what a missing account, class or companion
// leaves.
#include <gtest/gtest.h>

#include "books/common/day_book_row.h"
#include "common/records/dkm.h"
#include "common/records/szr.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::books {
namespace {

struct Files {
  testing::Harness h;
  files::KeyedFile km{DKM::decl()}, mt{DMT::decl()}, zr{SZR::decl("SZR")};

  Files() {
    for (auto [f, name] : {std::pair{&km, "DATA\\KM.DAT"}, {&mt, "DATA\\MT.DAT"}, {&zr, "DATA\\ZR.DAT"}}) {
      EXPECT_EQ(f->open(name, files::OpenMode::Output), "00");
      EXPECT_EQ(f->close(), "00");
      EXPECT_EQ(f->open(name, files::OpenMode::IO), "00");
    }
    account(101000, 101, "現金");
    account(734000, 734, "旅費交通費");
    account(135002, 135, "普通預金");
    tax(4320, "課税仕入10");
    tax(190, "対象外");
  }
  void account(long long code, long long external, const char* name) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, code);
    r.set(DKM::KM_GBCD, external);
    r.set(DKM::KM_RNAM, sj(name));
    EXPECT_EQ(km.write(r), "00");
  }
  void tax(long long zkbn, const char* label) {
    SZR::Rec r;
    r.initialize();
    r.set(SZR::ZR_ZKBN, zkbn);
    r.set(SZR::ZR_ZKBNNM2, sj(label));
    EXPECT_EQ(zr.write(r), "00");
  }
  DMT::Rec posting(int kind, int slip, int line, int sub, long long kmcd, long long tkmc, long long zkbn) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, slip);
    p.set(DMT::MT_LNNO, line);
    p.set(DMT::MT_LNSUB, sub);
    p.set(DMT::MT_SWDT, 20240105);
    p.set(DMT::MT_KMCD, kmcd);
    p.set(DMT::MT_TKMC, tkmc);
    p.set(DMT::MT_ZKBN, zkbn);
    p.set(DMT::MT_AMOUNT, -1200);
    p.set(DMT::MT_DESC1, sj("切手代"));
    return p;
  }
};

std::string u(const std::string& cp932) { return to_utf8(cp932); }

TEST(DayBookRow, AccountsByShortNameAndCodeText) {
  Files f;
  const struct { long long kmcd; bool found; const char* name; const char* code; } cases[] = {
      {101000, true, "現金        ", "(101    )"},
      {135002, true, "普通預金    ", "(135-  2)"},
      // A missing account: no name, the posting's own main-account digits.
      {999123, false, "            ", "(999-123)"},
      {602000, false, "            ", "(602    )"},
  };
  for (const auto& c : cases) {
    const AccountText a = *account_text(f.km, c.kmcd);
    EXPECT_EQ(a.found, c.found) << c.kmcd;
    EXPECT_EQ(u(a.short_name), c.name) << c.kmcd;
    EXPECT_EQ(a.code, c.code) << c.kmcd;
  }
}

TEST(DayBookRow, TaxClassTextsByTheKindDigitAndTheMaster) {
  Files f;
  f.tax(4390, "不課税");
  const struct { long long zkbn; int sub; const char* kind; const char* label; } cases[] = {
      {4320, 0, "課税  ", "課税仕入10"},
      {4390, 0, "      ", "不課税    "},    // kind digit 9: no class text, the label shown
      {4380, 0, "      ", "          "},    // not in the master: both blank
      {4320, 1, "      ", "          "},    // a tax line's posting: both blank
  };
  for (const auto& c : cases) {
    const TaxText t = *tax_text(f.zr, f.posting(0, 1, 1, c.sub, 734000, 101000, c.zkbn));
    EXPECT_EQ(u(t.kind), c.kind) << c.zkbn;
    EXPECT_EQ(u(t.label), c.label) << c.zkbn;
  }
  for (auto [z, text] : {std::pair{10LL, "乗用車"}, {70LL, "免税  "}, {80LL, "非課税"}, {0LL, "      "}})
    EXPECT_EQ(u(tax_kind_text(z)), text);
}

TEST(DayBookRow, TheCompanionGivesTheCreditSideOrLeavesItBlank) {
  Files f;
  const DMT::Rec listed = f.posting(0, 7, 2, 0, 734000, 101000, 4320);
  EXPECT_EQ(f.mt.write(listed), "00");
  EXPECT_EQ(f.mt.write(f.posting(1, 7, 2, 0, 101000, 734000, 190)), "00");
  // A later slip's companion must not stand in for a missing one.
  const DMT::Rec alone = f.posting(0, 8, 1, 0, 734000, 101000, 4320);
  EXPECT_EQ(f.mt.write(alone), "00");
  EXPECT_EQ(f.mt.write(f.posting(1, 9, 1, 0, 101000, 734000, 190)), "00");

  const DayBookRow r = *day_book_row(f.km, f.zr, f.mt, listed).row;
  EXPECT_EQ(r.slip, 7);
  EXPECT_EQ(r.date, 20240105);
  EXPECT_EQ(r.line, 20);
  EXPECT_EQ(r.amount, -1200);
  EXPECT_EQ(u(r.debit.short_name), "旅費交通費  ");
  EXPECT_EQ(u(r.credit.short_name), "現金        ");
  EXPECT_EQ(u(r.debit_tax.label), "課税仕入10");
  EXPECT_TRUE(r.companion);
  EXPECT_EQ(u(r.credit_tax.label), "対象外    ");
  EXPECT_EQ(u(r.desc1), "切手代              ");

  const DayBookRow missing = *day_book_row(f.km, f.zr, f.mt, alone).row;
  EXPECT_FALSE(missing.companion);
  EXPECT_EQ(missing.credit_tax, TaxText{});
  EXPECT_EQ(u(missing.debit_tax.label), "課税仕入10");
}

// A read that fails as a row is made (either account's name, either side's class, the companion)
// gives no row but the failure and its file: never a row whose blanks pass for an account, a
// class or a companion that is not there.
TEST(DayBookRow, AReadThatFailsGivesNoRowButItsFile) {
  Files f;
  const DMT::Rec listed = f.posting(0, 7, 2, 0, 734000, 101000, 4320);
  EXPECT_EQ(f.mt.write(listed), "00");
  EXPECT_EQ(f.mt.write(f.posting(1, 7, 2, 0, 101000, 734000, 190)), "00");
  const struct { const char* name; files::KeyedFile* file; int nth; } cases[] = {
      {"DATA\\KM.DAT", &f.km, 1}, {"DATA\\KM.DAT", &f.km, 2},   // the debit account, the credit account
      {"DATA\\ZR.DAT", &f.zr, 1}, {"DATA\\ZR.DAT", &f.zr, 2},   // the posting's class, the companion's
      {"DATA\\MT.DAT", &f.mt, 1},                             // the companion
  };
  for (const auto& c : cases) {
    files::inject_fault(c.name, files::Op::Read, c.nth, "95");
    const MadeRow made = day_book_row(f.km, f.zr, f.mt, listed);
    files::clear_faults();
    EXPECT_EQ(made.row.status(), "95") << c.name << " " << c.nth;
    EXPECT_EQ(made.file, c.file) << c.name << " " << c.nth;
  }
  EXPECT_TRUE(day_book_row(f.km, f.zr, f.mt, listed).row.read());
}

}  // namespace
}  // namespace hrb::books
