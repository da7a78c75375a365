// The shared account rules: accepted values, code classes, tax regimes, amounts, postings and
// period texts, new records.
#include <gtest/gtest.h>

#include "accounts/common/accounts.h"
#include "runtime/text/text.h"

namespace hrb::accounts {
namespace {

// Checks the shared account rules by direct calls, without files or screens. Table cases pair an
// input with its expected result, chosen mostly around range limits, and print the failing input.
// The record tests start from a new account or model record, go through the typed setters and
// getters, and then read raw bytes at fixed offsets, so a shifted layout shows even when setter
// and getter agree with each other. dec dereferences the parse result unchecked, so its literals
// must be valid numbers.
Decimal dec(const char* s) { return *Decimal::parse(s); }

TEST(AccountsCodedFields, AcceptOnlyTheListedWholeNumbers) {
  struct Case {
    Coded c;
    const char* value;
    bool ok;
  };
  const Case cases[] = {
      {Coded::Side, "0", true},           {Coded::Side, "1", true},          {Coded::Side, "2", false},
      {Coded::Department, "3", false},    {Coded::Order, "1", true},         {Coded::TaxInput, "-1", false},
      {Coded::TaxRate, "4", true},        {Coded::TaxRate, "5", false},      {Coded::TaxRate, "9", false},
      {Coded::TaxKind, "9", true},        {Coded::TaxKind, "5", false},      {Coded::TaxKind, "4", true},
      {Coded::TaxContent, "7", true},     {Coded::TaxContent, "3", false},   {Coded::TaxContent, "1", true},
      {Coded::BusinessClass, "6", true},  {Coded::BusinessClass, "7", false}, {Coded::Side, "1.5", false},
      {Coded::Side, "0.0001", false},     {Coded::Side, "-0", true},         {Coded::TaxRate, "1004", false},
  };
  // Fractions must be refused, not truncated: 1.5 does not pass as 1, nor 0.0001 as 0, while -0
  // counts as 0.
  for (const Case& c : cases) EXPECT_EQ(accepts(c.c, dec(c.value)), c.ok) << c.value << " in " << int(c.c);
  for (Coded c : {Coded::Side, Coded::TaxRate, Coded::TaxKind, Coded::TaxContent, Coded::BusinessClass})
    EXPECT_EQ(allowed_values(c).front(), 0);
  EXPECT_EQ(tax_row(1), Coded::TaxRate);
  EXPECT_EQ(tax_row(4), Coded::BusinessClass);
  EXPECT_THROW(tax_row(5), std::out_of_range);
}

TEST(AccountsFieldValues, AccountCodeOfMainAndSub) {
  EXPECT_EQ(account_code(105, 3), "105003");
  // Only the last three digits of the main account enter the code, so 1105 gives 105.
  EXPECT_EQ(account_code(1105, 0), "105000");
}

TEST(AccountsCodeClasses, SideByMainAccountRange) {
  struct Case {
    const char* main;
    std::optional<int> side;
  };
  // 299 and 300 pin the step from debit to credit. Numbers outside the three-digit codes, and
  // fractions such as 299.5, have no side at all.
  const Case cases[] = {{"250", 0}, {"450", 1}, {"550", 1}, {"700", 0}, {"820", 1}, {"860", 0},
                        {"885", 1}, {"895", 0}, {"950", 0}, {"100", 0}, {"299", 0}, {"300", 1},
                        {"999", 0}, {"50", std::nullopt}, {"1000", std::nullopt}, {"299.5", std::nullopt},
                        {"-250", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(default_side(dec(c.main)), c.side) << c.main;
  // A positive argument gives 2; zero and negative ones fall back to 0.
  EXPECT_EQ(default_account_switch(1), 2);
  EXPECT_EQ(default_account_switch(0), 0);
  EXPECT_EQ(default_account_switch(-3), 0);
  EXPECT_FALSE(department_allowed(499));
  EXPECT_TRUE(department_allowed(500));
  EXPECT_TRUE(department_allowed(998));
  EXPECT_FALSE(department_allowed(999));
}

TEST(AccountsCodeClasses, StatementClassByRange) {
  // Neighbours such as 199 and 200 fix where a class begins; codes below 0 or above 999 give class
  // 0.
  const std::pair<int, int> cases[] = {{0, 1},     {199, 1},   {200, 2},   {250, 3},   {300, 4},   {350, 5},
                                       {380, 6},   {400, 7},   {409, 7},   {410, 8},   {500, 9},   {600, 10},
                                       {700, 11},  {730, 12},  {800, 13},  {850, 14},  {880, 15},  {899, 15},
                                       {900, 16},  {999, 16},  {1000, 0},  {-1, 0}};
  for (auto [main, cls] : cases) EXPECT_EQ(statement_class(main), cls) << main;
}

TEST(AccountsTaxRegimes, ReadAndWriteEachRegimeInBothLayouts) {
  DKM::Rec km = new_account(101, 0);
  SNR::Rec nr = new_model_account(101, 0);
  for (int n = 1; n <= kRegimes; ++n) {
    // The number n opens the debit digits and closes the credit digits, so a regime written to
    // another's place cannot compare equal.
    TaxRegime t{20190000 + n, {n, 1, 2, 3}, {4, 9, 8, n}};
    set_tax_regime(km, n, t);
    set_tax_regime(nr, n, t);
    EXPECT_EQ(tax_regime(km, n), t);
    EXPECT_EQ(tax_regime(nr, n), t);
  }
  EXPECT_EQ(km.get(DKM::KM_YMD3), Decimal(20190003));
  // Regime 3 is stored as debit 3,1,2,3 followed by credit 4,9,8,3, hence 31234983.
  EXPECT_EQ(std::string(km.view().substr(699, 8)), "31234983");
  EXPECT_EQ(std::string(nr.view().substr(86, 8)), "31234983");
  // Regime 1 must still hold its own digits after the two later writes.
  EXPECT_EQ(std::string(km.view().substr(21, 8)), "11234981");
  EXPECT_EQ(regime_debit_field(2, 3).off, 39u);
  // The digits start at 699; four debit digits and three credit digits precede this one: 699 + 4 +
  // 3 = 706.
  EXPECT_EQ(regime_credit_field(3, 4).off, 706u);
  EXPECT_THROW(tax_regime(km, 4), std::out_of_range);
  // A blank digit (a record that never had a third regime) reads 0.
  std::memset(km.data() + 691, ' ', 16);
  // The 16 blanks cover bytes 691 to 706, up to the last credit digit.
  EXPECT_EQ(tax_regime(km, 3), TaxRegime{});
}

TEST(AccountsTaxRegimes, ThirdRegimeProposal) {
  TaxRegime second{20140401, {2, 1, 0, 3}, {2, 1, 2, 0}};
  TaxRegime t = propose_third_regime(TaxRegime{}, second);
  // The leading 2 of each side becomes 4 and the other digits are copied from the second regime.
  EXPECT_EQ(t, (TaxRegime{20191001, {4, 1, 0, 3}, {4, 1, 2, 0}}));
  // Stored codes and dates stay; all zeros in both give the date and zeros.
  TaxRegime stored{20200101, {3, 0, 0, 0}, {0, 0, 9, 0}};
  // Merging goes digit by digit: the stored 3 and 9 stay, and only zeros are filled from the
  // second regime.
  EXPECT_EQ(propose_third_regime(stored, second), (TaxRegime{20200101, {3, 1, 0, 3}, {4, 1, 9, 0}}));
  EXPECT_EQ(propose_third_regime(TaxRegime{}, TaxRegime{}), (TaxRegime{20191001, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST(AccountsRecords, AmountsAndPostings) {
  EXPECT_EQ(s9_11(*Decimal::parse("123.45")), Decimal(123));
  // The fraction is cut and the high digits beyond eleven are lost, while the sign stays.
  EXPECT_EQ(s9_11(*Decimal::parse("-123456789012")), Decimal(-23456789012LL));
  DKM::Rec r = new_account(101, 0);
  EXPECT_FALSE(has_postings(r));
  // One amount in a single period is enough, here on the credit side.
  r.set(DKM::KM_TTKS.at(20), 1);
  EXPECT_TRUE(has_postings(r));
}

TEST(AccountsNewRecords, StartZeroWithDepositMarkAndBlankReserve) {
  DKM::Rec r = new_account(103, 2);
  EXPECT_EQ(r.get(DKM::KM_KMCD), Decimal(103002));
  // Main account 103 gets the mark, 101 below does not.
  EXPECT_EQ(r.get(DKM::KM_YOKINKB), Decimal(1));
  EXPECT_EQ(r.get(DKM::KM_ZNIKBN), Decimal(0));
  EXPECT_EQ(r.get(DKM::KM_TTKR.at(20)), Decimal(0));
  EXPECT_EQ(static_cast<unsigned char>(r.data()[82]), 0x0Cu);   // packed zero, positive
  // These blanks begin right after the third regime's last digit at 706.
  EXPECT_EQ(std::string(r.view().substr(707, 9)), std::string(9, ' '));
  EXPECT_EQ(std::string(r.view().substr(45, 20)), std::string(20, ' '));
  EXPECT_EQ(new_account(101, 0).get(DKM::KM_YOKINKB), Decimal(0));

  SNR::Rec m = new_model_account(5, 1);
  // The key is zero-padded to three digits each for main and sub.
  EXPECT_EQ(std::string(m.view().substr(0, 6)), "005001");
  EXPECT_EQ(m.data()[77], '0');
  EXPECT_EQ(std::string(m.view().substr(94, 4)), "    ");
  EXPECT_EQ(to_utf8(table_full_message()), "科目数が 2000を越えます！");
}

}  // namespace
}  // namespace hrb::accounts
