// Account model record (file ids "SNR1" to "SNR4", S0000NR1.DAT to S0000NR4.DAT, one per business
// type 1 一般, 2 建設業, 3 不動産・賃貸業, 4 農業): 98 bytes, key the account code (bytes 0-5).
// The floppy model file of the external-code functions has this layout too.
//
// Bytes 0-76 have the layout of bytes 0-76 of the account master (DKM); tax regime 3 (bytes
// 78-93) corresponds to the account master's bytes 691-706.  Company creation copies a model
// record into a new account master along these lines.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SNR : files::Layout<SNR, 98> {
  static constexpr std::string_view kId = "SNR";
  // The models of business types 1 to 4, in order (common::model_file_id chooses one).
  static constexpr std::string_view kFileIds[] = {"SNR1", "SNR2", "SNR3", "SNR4"};

  static constexpr files::Zoned NR_KMCD{"NR-KMCD", 0, 6};   // account code, the key
  static constexpr files::Zoned NR_GBCD{"NR-GBCD", 6, 3};   // external account code (外部科目コード)
  // Account switch (科目SW): as KM-HJKB of the account master; not 0 means the main account has
  // sub-accounts ("補助科目有り").
  static constexpr files::Zoned NR_KMSW{"NR-KMSW", 9, 1};
  static constexpr files::Zoned NR_TSSW{"NR-TSSW", 10, 1};  // debit/credit switch (貸借SW)
  static constexpr files::Zoned NR_BUSW{"NR-BUSW", 11, 1};  // department switch (部門SW)
  static constexpr files::Zoned NR_NJKB{"NR-NJKB", 12, 1};  // display-order class (表示順区分)
  // Tax regimes 1 and 2: date from which each applies, debit and credit tax class.
  static constexpr files::Zoned NR_YMD1{"NR-YMD1", 13, 8};
  static constexpr files::Zoned NR_RZK1{"NR-RZK1", 21, 4};
  static constexpr files::Zoned NR_SZK1{"NR-SZK1", 25, 4};
  static constexpr files::Zoned NR_YMD2{"NR-YMD2", 29, 8};
  static constexpr files::Zoned NR_RZK2{"NR-RZK2", 37, 4};
  static constexpr files::Zoned NR_SZK2{"NR-SZK2", 41, 4};
  static constexpr files::X NR_NAM{"NR-NAM", 45, 20};       // account name (科目名)
  static constexpr files::X NR_RNAM{"NR-RNAM", 65, 12};     // short name (略称)
  // Tax regime 3.
  static constexpr files::Zoned NR_YMD3{"NR-YMD3", 78, 8};
  static constexpr files::Zoned NR_RZK3{"NR-RZK3", 86, 4};
  static constexpr files::Zoned NR_SZK3{"NR-SZK3", 90, 4};

  // The halves of the account code: main account, and sub-account (000 the main account itself).
  static constexpr files::Zoned NR_KMCD1{"NR-KMCD1", 0, 3};
  static constexpr files::Zoned NR_KMCD2{"NR-KMCD2", 3, 3};

  static constexpr files::FieldInfo kFields[] = {NR_KMCD, NR_GBCD, NR_KMSW, NR_TSSW, NR_BUSW, NR_NJKB,
                                                 NR_YMD1, NR_RZK1, NR_SZK1, NR_YMD2, NR_RZK2, NR_SZK2,
                                                 NR_NAM,  NR_RNAM, NR_YMD3, NR_RZK3, NR_SZK3};
  static constexpr files::FieldInfo kGroups[] = {NR_KMCD1, NR_KMCD2};
  // Byte 77: a reserved digit, "0" in a new record; bytes 94-97: reserved, blanks in a new
  // record.  Writers of a new record set both; every later writer keeps them as they are.
  static constexpr files::FieldInfo kFiller[] = {records::filler(77, 1), records::filler(94, 4)};

  // The model of business type 1 to 4: decl("SNR1") ... decl("SNR4").
  static const files::FileDecl& decl(std::string_view file_id);
};
static_assert(records::fits<SNR>());

}  // namespace hrb
