#include "common/records/dks.h"

#include <cstdint>

namespace hrb {

Decimal DKS::syorit(const char* rec) {
  const char* p = rec + KS_SYORIT.off;
  // The five digit nibbles taken as a packed number, whatever they hold.
  std::int64_t packed = 0;
  for (int i = 0; i < 5; ++i) {
    const auto byte = static_cast<unsigned char>(p[i / 2]);
    packed = packed * 10 + ((i % 2 == 0) ? byte >> 4 : byte & 0x0F);
  }
  const Decimal thousandths = packed > 10000 ? codec::zoned_get(p, 3, 0) : codec::packed_get(p, 5, 0);
  return thousandths / Decimal(1000);
}

void DKS::set_syorit(char* rec, Decimal rate) {
  char* p = rec + KS_SYORIT.off;
  const std::int64_t thousandths = rate.scaled(3);
  if (thousandths >= 0 && thousandths < 1000)
    codec::zoned_put(p, 3, 0, false, Decimal(thousandths));
  else
    codec::packed_put(p, 5, 0, true, Decimal(thousandths));
}

const files::FileDecl& DKS::decl() {
  static const files::FileDecl d{"DKS", kSize, {records::key({{0, 7}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKS);

}  // namespace hrb
