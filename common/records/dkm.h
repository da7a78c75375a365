// Account master record (file id "DKM", D<n>KM.DAT): 716 bytes, one record per main account and
// per sub-account.  Codes, switches, three tax regimes, names, the opening balance and the debit
// and credit totals of the 20 periods of the current year, and the opening balance and 14 period
// totals of each of the two previous years.
//
// Keys: the account code KM-KMCD (bytes 0-5, unique); alternate key 1 the external code KM-GBCD
// followed by the sub-account code (bytes 6-8 then 3-5, unique).
//
// Digits are unsigned zoned digits; amounts are signed packed decimals of 11 digits in 6 bytes
// (zero is 00 00 00 00 00 0C); dates are western YYYYMMDD, 0 = not set.
#pragma once

#include <stdexcept>

#include "common/records/layout_support.h"

namespace hrb {

struct DKM : files::Layout<DKM, 716> {
  static constexpr std::string_view kId = "DKM";

  // Account code: main account (3 digits) + sub-account (3 digits; 000 the main account itself).
  static constexpr files::Zoned KM_KMCD{"KM-KMCD", 0, 6};
  // External account code (外部科目): the code users see and type for a main account; a
  // sub-account's record carries its main account's code.
  static constexpr files::Zoned KM_GBCD{"KM-GBCD", 6, 3};
  // Sub-account kind (科目SW): 0 main account without sub-accounts, 1 main account with
  // sub-accounts, 2 sub-account.
  static constexpr files::Zoned KM_HJKB{"KM-HJKB", 9, 1};
  static constexpr files::Zoned KM_TSSW{"KM-TSSW", 10, 1};   // side: 0 debit, 1 credit
  // Department management: 1 yes.  On a sub-account it marks a departmental sub-account, whose
  // sub-account code is "0" followed by the department code.
  static constexpr files::Zoned KM_BUSW{"KM-BUSW", 11, 1};
  // Display order: 0 receipts first (入金優先), 1 order of entry (入力順).
  static constexpr files::Zoned KM_NJKB{"KM-NJKB", 12, 1};
  // Tax regimes: each a date from which it applies and the four tax digits of the debit side and
  // of the credit side (税制区分, 区分, 内容, 事業種区分).  Read as one 4-character code, a side's
  // digits are the key of the tax-rate master (SZR).
  static constexpr files::Zoned KM_YMD1{"KM-YMD1", 13, 8};
  static constexpr files::Zoned KM_RZK1{"KM-RZK1", 21, 4};
  static constexpr files::Zoned KM_SZK1{"KM-SZK1", 25, 4};
  static constexpr files::Zoned KM_YMD2{"KM-YMD2", 29, 8};
  static constexpr files::Zoned KM_RZK2{"KM-RZK2", 37, 4};
  static constexpr files::Zoned KM_SZK2{"KM-SZK2", 41, 4};
  static constexpr files::X KM_NAM{"KM-NAM", 45, 20};        // account name
  static constexpr files::X KM_RNAM{"KM-RNAM", 65, 12};      // short name
  // Opening balance of the current year, debit and credit.
  static constexpr files::Packed KM_KSZR{"KM-KSZR", 77, 11};
  static constexpr files::Packed KM_KSZS{"KM-KSZS", 83, 11};
  // Debit and credit totals of period n (1-20) of the current year, pair n at 89 + 12(n - 1).
  static constexpr files::Packed KM_TTKR{"KM-TTKR", 89, 11, 0, true, 20, 12};
  static constexpr files::Packed KM_TTKS{"KM-TTKS", 95, 11, 0, true, 20, 12};
  // Opening balance of previous year j (1 前期, 2 前々期), entry j at 329 + 180(j - 1).
  static constexpr files::Packed KM_ZSKR{"KM-ZSKR", 329, 11, 0, true, 2, 180};
  static constexpr files::Packed KM_ZSKS{"KM-ZSKS", 335, 11, 0, true, 2, 180};
  // Period totals of previous year j, period i (1-14): KM_ZZKR(j, i), KM_ZZKS(j, i).
  // (Two-dimensional: entry j at 341 + 180(j - 1) + 12(i - 1) and 347 + ...; j or i out of range
  // throws std::out_of_range.)
  static constexpr files::Packed KM_ZZKR(int j, int i) { return prev_year(kZZKR1, kZZKR2, j).at(i); }
  static constexpr files::Packed KM_ZZKS(int j, int i) { return prev_year(kZZKS1, kZZKS2, j).at(i); }
  static constexpr files::Zoned KM_YOKINKB{"KM-YOKINKB", 689, 1};  // 1: a bank deposit account
  // Tax entry class (税入力区分): 0 default (規定値), 1 changeable (変更可).
  static constexpr files::Zoned KM_ZNIKBN{"KM-ZNIKBN", 690, 1};
  // Tax regime 3; KM-YMD3 0 = no third regime.
  static constexpr files::Zoned KM_YMD3{"KM-YMD3", 691, 8};
  static constexpr files::Zoned KM_RZK3{"KM-RZK3", 699, 4};
  static constexpr files::Zoned KM_SZK3{"KM-SZK3", 703, 4};

  // The halves of the account code: the main-account part (the internal main code journal
  // postings store) and the sub-account code.
  static constexpr files::Zoned KM_SYCD{"KM-SYCD", 0, 3};
  static constexpr files::Zoned KM_HJCD{"KM-HJCD", 3, 3};

  // The period tables of previous years 1 and 2, 14 pairs each.
  static constexpr files::Packed kZZKR1{"KM-ZZKR", 341, 11, 0, true, 14, 12};
  static constexpr files::Packed kZZKS1{"KM-ZZKS", 347, 11, 0, true, 14, 12};
  static constexpr files::Packed kZZKR2{"KM-ZZKR", 521, 11, 0, true, 14, 12};
  static constexpr files::Packed kZZKS2{"KM-ZZKS", 527, 11, 0, true, 14, 12};

  static constexpr files::FieldInfo kFields[] = {
      KM_KMCD, KM_GBCD, KM_HJKB, KM_TSSW, KM_BUSW, KM_NJKB, KM_YMD1, KM_RZK1, KM_SZK1,
      KM_YMD2, KM_RZK2, KM_SZK2, KM_NAM,  KM_RNAM, KM_KSZR, KM_KSZS, KM_TTKR, KM_TTKS,
      KM_ZSKR, KM_ZSKS, kZZKR1, kZZKS1, kZZKR2, kZZKS2,
      KM_YOKINKB, KM_ZNIKBN, KM_YMD3, KM_RZK3, KM_SZK3};
  static constexpr files::FieldInfo kGroups[] = {KM_SYCD, KM_HJCD};
  static constexpr files::FieldInfo kFiller[] = {records::filler(707, 9)};  // reserved; blanks

  static const files::FileDecl& decl();

 private:
  static constexpr files::Packed prev_year(files::Packed year1, files::Packed year2, int j) {
    if (j < 1 || j > 2) throw std::out_of_range("previous year out of range");
    return j == 1 ? year1 : year2;
  }
};
static_assert(records::fits<DKM>());

// Whether an account's opening balance of one side (0 the debit KM-KSZR, 1 the credit KM-KSZS)
// is a number as the master's writers make it.  One that is not is damage, never a balance of 0:
// a screen shows it as none, tells it, and keeps its bytes until a figure is typed for it; the
// recovery's aggregation and every run that carries the company stop on it.
bool opening_decodes(const DKM::Rec& r, int side);

}  // namespace hrb
