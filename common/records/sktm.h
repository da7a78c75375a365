// Fixed-asset table model record (file id "SKTM", S0000KTM.DAT): the record of the company's
// fixed-asset table (DKT) under the model's own field names; company creation copies every
// model record unchanged into the new company's table.
#pragma once

#include "common/records/dkt.h"

namespace hrb {

struct SKTM : files::Layout<SKTM, DKT::kSize> {
  static constexpr std::string_view kId = "SKTM";

  static constexpr files::Zoned KTM_KMCD = records::renamed(DKT::KT_KMCD, "KTM-KMCD");
  static constexpr files::X KTM_SYURUI = records::renamed(DKT::KT_SYURUI, "KTM-SYURUI");
  static constexpr files::Zoned KTM_SYOGEN = records::renamed(DKT::KT_SYOGEN, "KTM-SYOGEN");
  static constexpr files::Zoned KTM_ZANWARI = records::renamed(DKT::KT_ZANWARI, "KTM-ZANWARI");
  static constexpr files::Packed KTM_SZANGAK = records::renamed(DKT::KT_SZANGAK, "KTM-SZANGAK");

  static constexpr files::FieldInfo kFields[] = {KTM_KMCD, KTM_SYURUI, KTM_SYOGEN, KTM_ZANWARI, KTM_SZANGAK};

  static const files::FileDecl& decl();
};
static_assert(records::fits<SKTM>());

}  // namespace hrb
