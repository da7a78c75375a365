// Page 1 of the farm blue return: the cover (farm_cover, as income page 1 takes it) and the 48
// lines of the profit and loss, the names of the lines the parameters name.
#include "statements/HRB170/print_pages.h"

#include "statements/HRB170/print_fill.h"

namespace hrb::hrb170 {

HRB170A::Rec farm_blue_page_1(const DKA170::Rec& ka) {
  using R = DKA170;
  using P = HRB170A;
  P::Rec p;
  p.initialize();
  farm_cover<P>(p, ka);
  for (int n = 1; n <= R::kBlueLines; ++n) put(p, P::GAK[n - 1], ka.get_int(R::KA_AOIRO_GAK.at(n)));
  // A name cut to 12 bytes is cut on a character.
  for (std::size_t i = 0; i < std::size(P::kNamedLines); ++i)
    p.set(P::KMK[i], ka.get(R::KA_AOIRO_KMK.at(P::kNamedLines[i])));
  return p;
}

}  // namespace hrb::hrb170
