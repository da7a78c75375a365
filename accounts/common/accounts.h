// Rules of the chart of accounts that several screens share (target hrb_accounts): the values
// each coded field of an account accepts, the classes of main-account codes, the three tax
// regimes of an account record with the proposal of the third one, amounts as the account master
// keeps them, whether an account has postings, the date text of a period, and what a new account
// record starts with.
//
//   if (!accounts::accepts(accounts::Coded::TaxKind, field("GRZK12").value())) ...
//   accounts::TaxRegime t2 = accounts::tax_regime(rec, 2);
//   accounts::TaxRegime t3 = accounts::propose_third_regime(accounts::tax_regime(rec, 3), t2);
//   if (auto side = accounts::default_side(field("GKMCD1").value())) field("GTSSW").set_value(*side);
//   DKM::Rec r = accounts::new_account(101, 0);
//
// Main-account codes here are the internal main number (KM-SYCD, account-master bytes 0-2), the
// part of the account code that orders the chart; the external code KM-GBCD that users type is
// another field and classifies nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/records/dkm.h"
#include "common/records/snr.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/rebuild.h"

namespace hrb::accounts {

// ---- values taken from entry fields

// The code a field of `digits` digits keeps of an entry field's value is low_digits
// (runtime/decimal/decimal.h).

// The 6-digit account code "MMMSSS" (main 3 digits, sub-account 3 digits), each part cut to its
// low-order 3 digits.
std::string account_code(int main, int sub);

// ---- coded fields and the values they accept

enum class Coded : std::uint8_t {
  Side,            // 貸借区分: 0 debit (借方), 1 credit (貸方)
  Department,      // 部門管理: 0 no, 1 yes
  Order,           // 表示順序: 0 receipts first (入金優先), 1 order of entry (入力順)
  TaxInput,        // 税入力区分: 0 the account's preset tax values (規定値), 1 changeable (変更可)
  TaxRate,         // tax row 1, 税制区分: 1 5.0 %, 2 8.0 %, 3 reduced 8.0 %, 4 10.0 %
  TaxKind,         // tax row 2, 区分: 1 sales, 2 returns, 3 purchases, 4 bad debts, 9 outside the tax
  TaxContent,      // tax row 3, 内容: 1 passenger car, 2 taxable, 7 exempt, 8 non-taxable, 9 outside
  BusinessClass,   // tax row 4, 事業種区分: business classes 1-6 of simplified taxation
};

// The allowed values, ascending; 0 is allowed in every coded field.
std::span<const int> allowed_values(Coded c);

// Whether an entry field's value is one of the allowed values exactly: a whole number (no
// decimals) that is not negative and is in the list.
bool accepts(Coded c, Decimal v);

// The coded field of row 1-4 of one side of a tax regime (std::out_of_range outside 1-4).
Coded tax_row(int row);

// ---- tax regimes of an account record

inline constexpr int kRegimes = 3;      // 税制変更１-３
inline constexpr int kTaxRows = 4;      // 税制区分, 区分, 内容, 事業種区分

struct TaxRegime {
  std::int64_t date = 0;                // 課税日付 YYYYMMDD from which it applies; 0 none
  std::array<int, kTaxRows> debit{};    // 借方: rows 1-4
  std::array<int, kTaxRows> credit{};   // 貸方: rows 1-4
  friend bool operator==(const TaxRegime&, const TaxRegime&) = default;
};

// Regime n (1-3) of an account record (regimes 1 and 2 at bytes 13-44, regime 3 at 691-706;
// a blank digit reads 0), and the same written back.  std::out_of_range outside 1-3.
TaxRegime tax_regime(const DKM::Rec& r, int n);
void set_tax_regime(DKM::Rec& r, int n, const TaxRegime& t);
// The same on an account model record (regimes 1 and 2 at 13-44, regime 3 at 78-93).
TaxRegime tax_regime(const SNR::Rec& r, int n);
void set_tax_regime(SNR::Rec& r, int n, const TaxRegime& t);

// The record fields of regime n (1-3): date, debit row `row`, credit row `row` (1-4).
files::Zoned regime_date_field(int n);
files::Zoned regime_debit_field(int n, int row);
files::Zoned regime_credit_field(int n, int row);

// The third regime an account shows when it has none yet: the date of the 10 % rate change when
// the stored date is 0; each code that is 0 takes the second regime's code of the same side and
// row, except in row 1 (税制区分), where any second-regime rate gives 4 (10.0 %); 0 stays 0.
inline constexpr std::int64_t kThirdRegimeDate = 20191001;
int propose_third_code(int row, int stored, int second);
TaxRegime propose_third_regime(const TaxRegime& stored_third, const TaxRegime& second);

// ---- amounts, postings and dates of an account record

// An amount as the account master keeps it (S9(11)): sign and the 11 lowest digits of its
// integer part; zero is positive zero.
Decimal s9_11(Decimal v);

// Whether an amount typed into a cell (its text as typed: digits, a sign, commas, a point) has at
// most the eleven integer digits the account master's amount fields hold, leading zeros aside.  A
// screen refuses one that has more with kAmountTooWide and puts the cell back as it stood, so
// that no figure is ever stored cut to its low digits.  A text that is no figure, or a figure of
// more than fourteen digits, never gets here: the cell refuses it as it is left (Control: a number
// cell takes figures only).
bool typed_amount_fits(std::string_view typed);
inline constexpr std::string_view kAmountTooWide = "金額が11桁を超えるため入力できません！";

// Whether an account record's period totals show journal postings: any of the 20 debit or credit
// totals of the current year is not zero.
bool has_postings(const DKM::Rec& r);

// ---- an account a rebuild of the account master set aside

// The account code (KM-KMCD) the bytes a rebuild kept of an account set aside (`r`) say where it
// is not the code the account is named by: they may then be another account's
// (kept_bytes_are_its_own); none when they say its own, or are cut before it.
std::optional<std::int64_t> other_code_kept(const files::SetAside::Record& r);
// Whether those bytes are the account's own record, to read what is known of it from: they say
// its code (files::bytes_are_its_own), or they say another code (other_code_kept) whose account
// the chart holds under other names than theirs (`held`: that account, null where the chart holds
// none): the row's own record, its code alone damaged.  Bytes whose names are the names of the
// account the chart holds under the code they say are that account's record found under this
// row, and nothing of them is this one's; so are bytes cut before their names, which tell nothing
// against it.
bool kept_bytes_are_its_own(const files::SetAside::Record& r, const DKM::Rec* held);

// ---- classes of main-account codes (the internal main number)

// The start of the four classes the main-account picker jumps to (資産, 負債, 収入, 支出).
inline constexpr int kAssetsStart = 0;
inline constexpr int kLiabilitiesStart = 300;
inline constexpr int kIncomeStart = 500;
inline constexpr int kExpensesStart = 600;

// The balance side a main account takes by its code: 0 debit (100-299, 600-799, 850-879,
// 890-899, 900-999), 1 credit (300-599, 800-849, 880-889); nothing for a code in no range (below
// 100, above 999, or a value with decimals between two ranges).
std::optional<int> default_side(Decimal main);

// The account switch (科目SW / KM-HJKB) a code proposes: 2 for a sub-account (sub-account code
// above 0), else 0.
int default_account_switch(Decimal sub);

// Whether department management (部門管理) may be set: main accounts 500-998, the profit-and-loss
// accounts.
bool department_allowed(int main);

// The statement class of a main account, 1-16, by its code range (0-199 流動資産 1, 200-249
// 固定資産 2, 250-299 繰延資産 3, 300-349 流動負債 4, 350-379 固定負債 5, 380-399 特法準備金 6,
// 400-409 資本金 7, 410-499 余剰・欠損 8, 500-599 営業収入 9, 600-699 売上原価 10, 700-729
// 人件費 11, 730-799 販売及び管理費 12, 800-849 営業外収入 13, 850-879 営業外費用 14, 880-899
// 特別損益 15, 900-999 製造原価 16); 0 outside 0-999.
int statement_class(int main);

// ---- new records

// A new account-master record: every amount packed zero, every digit 0, names and the reserved
// bytes blank, KM-YOKINKB by common::deposit_account(), KM-ZNIKBN 0, no third regime; the code set.
DKM::Rec new_account(int main, int sub);
// A new account-model record: digits 0, names blank, the reserved digit (byte 77) "0" and the
// reserved bytes 94-97 blank; the code set.
SNR::Rec new_model_account(int main, int sub);

// ---- account tables

// Screens that hold a table of the company's accounts beside a grid hold at most this many; an
// account that does not fit is refused with table_full_message(), never written past the table.
inline constexpr int kAccountTableSize = 2000;
// "科目数が 2000を越えます！" (CP932).
std::string_view table_full_message();

}  // namespace hrb::accounts
