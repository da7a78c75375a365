// Fixed-asset master record of the older generation: 170 bytes, the same file id and key as
// DKS, whose bytes 0-169 it holds exactly (KS-CODE to KS-TKEIHIGK).  It is declared under its own
// id "DKS170", so that opening an old file with the DKS declaration reports "39" and the
// recovery can convert it: every record is written again with bytes 0-169 unchanged, KS-KAITEIKAGAK
// a packed zero and the other bytes from 170 on blanks.
#pragma once

#include "common/records/dks.h"

namespace hrb {

struct DKS170 : files::Layout<DKS170, 170> {
  static constexpr std::string_view kId = "DKS170";

  static constexpr files::Zoned KS_CODE = DKS::KS_CODE;
  static constexpr files::Zoned KS_CODENO = DKS::KS_CODENO;
  static constexpr files::Zoned KS_SYOKYAKUKB = DKS::KS_SYOKYAKUKB;
  static constexpr files::X KS_KOUZOU = DKS::KS_KOUZOU;
  static constexpr files::X KS_SAIMOKU = DKS::KS_SAIMOKU;
  static constexpr files::Zoned KS_TAIYONEN = DKS::KS_TAIYONEN;
  static constexpr files::Zoned KS_SYORIT = DKS::KS_SYORIT;   // read with DKS::syorit(r.data())
  static constexpr files::Zoned KS_SYUTOKUBI = DKS::KS_SYUTOKUBI;
  static constexpr files::Packed KS_SYUTOKUGK = DKS::KS_SYUTOKUGK;
  static constexpr files::Packed KS_SRUIKEIGK = DKS::KS_SRUIKEIGK;
  static constexpr files::Packed KS_ZTYOBOGK = DKS::KS_ZTYOBOGK;
  static constexpr files::Packed KS_KURIKOSI = DKS::KS_KURIKOSI;
  static constexpr files::Zoned KS_KANBENKB = DKS::KS_KANBENKB;
  static constexpr files::Zoned KS_SYOKIKAN = DKS::KS_SYOKIKAN;
  static constexpr files::Packed KS_FUTUUGK = DKS::KS_FUTUUGK;
  static constexpr files::Packed KS_TOKUBEGK = DKS::KS_TOKUBEGK;
  static constexpr files::Zoned KS_TOKUBEJOU = DKS::KS_TOKUBEJOU;
  static constexpr files::Zoned KS_TOKUBEKOU = DKS::KS_TOKUBEKOU;
  static constexpr files::Packed KS_WARIMAGK = DKS::KS_WARIMAGK;
  static constexpr files::Zoned KS_WARIMAJOU = DKS::KS_WARIMAJOU;
  static constexpr files::Zoned KS_WARIMAKOU = DKS::KS_WARIMAKOU;
  static constexpr files::Packed KS_TOUKIGK = DKS::KS_TOUKIGK;
  static constexpr files::Packed KS_TTYOBOGK = DKS::KS_TTYOBOGK;
  static constexpr files::Packed KS_JKURIGK = DKS::KS_JKURIGK;
  static constexpr files::Zoned KS_JOKYOBI = DKS::KS_JOKYOBI;
  static constexpr files::Packed KS_JOKYOGK = DKS::KS_JOKYOGK;
  static constexpr files::Packed KS_JOKYOSONEKI = DKS::KS_JOKYOSONEKI;
  static constexpr files::Zoned KS_JIGYOWARI = DKS::KS_JIGYOWARI;
  static constexpr files::Packed KS_TKEIHIGK = DKS::KS_TKEIHIGK;
  static constexpr files::X KS_KEY = DKS::KS_KEY;

  static constexpr files::FieldInfo kFields[] = {
      KS_CODE,     KS_CODENO,   KS_SYOKYAKUKB, KS_KOUZOU,    KS_SAIMOKU,   KS_TAIYONEN,  KS_SYORIT,
      KS_SYUTOKUBI, KS_SYUTOKUGK, KS_SRUIKEIGK, KS_ZTYOBOGK, KS_KURIKOSI,  KS_KANBENKB,  KS_SYOKIKAN,
      KS_FUTUUGK,  KS_TOKUBEGK, KS_TOKUBEJOU, KS_TOKUBEKOU, KS_WARIMAGK,  KS_WARIMAJOU, KS_WARIMAKOU,
      KS_TOUKIGK,  KS_TTYOBOGK, KS_JKURIGK,   KS_JOKYOBI,   KS_JOKYOGK,   KS_JOKYOSONEKI, KS_JIGYOWARI,
      KS_TKEIHIGK};
  static constexpr files::FieldInfo kGroups[] = {KS_KEY};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DKS170>());

}  // namespace hrb
