#include "statements/HRB170/print_pages.h"

#include <cstring>

#include "statements/HRB170/print_fill.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;

}  // namespace

HRB170A::Rec farm_blue_page_1(const DKA170::Rec& ka) {
  HRB170A::Rec p;
  p.initialize();
  using P = HRB170A;
  put(p, P::NENDO, ka.get_int(R::KA_NENDO));
  p.set(P::ADDR1, ka.get(R::KA_ADDR1));
  p.set(P::GYOUSYU, ka.get(R::KA_GYOUSYU));
  p.set(P::ZEI_ADDR, ka.get(R::KA_ZEI_ADDR));
  p.set(P::ADDR2, ka.get(R::KA_ADDR2));
  p.set(P::YAGOU, ka.get(R::KA_YAGOU));
  p.set(P::ZEI_NAME, ka.get(R::KA_ZEI_NAME));
  p.set(P::KANA, ka.get(R::KA_KANA));
  const std::int64_t made = ka.get_int(R::KA_SAKUSEIBI);   // era year, month, day
  put(p, P::SAK_YY, made / 10000 % 100);
  put(p, P::SAK_MM, made / 100 % 100);
  put(p, P::SAK_DD, made % 100);
  p.set(P::NAME, ka.get(R::KA_NAME));
  p.set(P::TEL, ka.get(R::KA_TEL));
  p.set(P::ZEI_TEL, ka.get(R::KA_ZEI_TEL));
  put(p, P::KAISI_MM, ka.get_int(R::KA_KAISI_MM));
  put(p, P::KAISI_DD, ka.get_int(R::KA_KAISI_DD));
  put(p, P::OWARI_MM, ka.get_int(R::KA_OWARI_MM));
  put(p, P::OWARI_DD, ka.get_int(R::KA_OWARI_DD));
  for (int n = 1; n <= R::kBlueLines; ++n) put(p, P::GAK[n - 1], ka.get_int(R::KA_AOIRO_GAK.at(n)));
  // A name cut to 12 bytes is cut on a character.
  for (std::size_t i = 0; i < std::size(P::kNamedLines); ++i)
    p.set(P::KMK[i], ka.get(R::KA_AOIRO_KMK.at(P::kNamedLines[i])));
  p.set(P::NENGOU, ka.get(R::KA_NENGOU));
  p.set(P::SAKUSEI_NENGOU, ka.get(R::KA_SAKUSEI_NENGOU));
  return p;
}

}  // namespace hrb::hrb170
