/*
 * Turns each class's sales and returns into taxable sales without tax, inside the work area
 * itself. A table of field descriptors, reached through a range-checked lookup, lets one loop
 * serve all four rate groups. The group's factor is read once and applied to its six classes.
 */
#include "tax/simplified/blocks.h"

#include <array>
#include <stdexcept>

namespace hrb::tax::simplified {

namespace {
using W = WorkArea;
// Entries follow Group's member order; two swapped Packed fields would still compile. Group g
// takes element g + 1 of the two shared rate arrays.
const std::array<Group, kGroups> kGroupFields = {{
    {W::RSTX_UKBN3P, W::RSTX_URIKZ3P, W::RSTX_UHEN3P, W::RSTX_UZEI3P, W::RSTX_URITU3P, W::RSTX_KZURI3P,
     W::RSTX_MZEIURI3P, W::RSTX_HKZURI3P, W::RSTX_KASIDAORE3P, W::RSTX_KAISYU3P, W::RSTX_KANSANRITU.at(1),
     W::RSTX_KOKUZEIRITU.at(1)},
    {W::RSTX_UKBN4P, W::RSTX_URIKZ4P, W::RSTX_UHEN4P, W::RSTX_UZEI4P, W::RSTX_URITU4P, W::RSTX_KZURI4P,
     W::RSTX_MZEIURI4P, W::RSTX_HKZURI4P, W::RSTX_KASIDAORE4P, W::RSTX_KAISYU4P, W::RSTX_KANSANRITU.at(2),
     W::RSTX_KOKUZEIRITU.at(2)},
    {W::RSTX_UKBN5P, W::RSTX_URIKZ5P, W::RSTX_UHEN5P, W::RSTX_UZEI5P, W::RSTX_URITU5P, W::RSTX_KZURI5P,
     W::RSTX_MZEIURI5P, W::RSTX_HKZURI5P, W::RSTX_KASIDAORE5P, W::RSTX_KAISYU5P, W::RSTX_KANSANRITU.at(3),
     W::RSTX_KOKUZEIRITU.at(3)},
    {W::RSTX_UKBN6P, W::RSTX_URIKZ6P, W::RSTX_UHEN6P, W::RSTX_UZEI6P, W::RSTX_URITU6P, W::RSTX_KZURI6P,
     W::RSTX_MZEIURI6P, W::RSTX_HKZURI6P, W::RSTX_KASIDAORE6P, W::RSTX_KAISYU6P, W::RSTX_KANSANRITU.at(4),
     W::RSTX_KOKUZEIRITU.at(4)},
}};
}  // namespace

const Group& group(int g) {
  if (g < 0 || g >= kGroups) throw std::out_of_range("rate group out of range");
  return kGroupFields[static_cast<std::size_t>(g)];
}

// An empty factor field of 0 gives 100, which leaves amounts unchanged.
int factor_of(const WorkArea::Rec& w, int g) {
  const std::int64_t f = w.get_int(group(g).factor);
  return f < 100 ? 100 : static_cast<int>(f);
}

// Cutting before subtracting matters: at 108, sales 1000 and returns 500 give 925 - 462 = 463,
// while converting the difference gives 462.
std::int64_t taxable_sales(std::int64_t sales, std::int64_t returns, int factor) {
  const std::int64_t s = amount_digits(sales * 100 / factor);
  const std::int64_t r = amount_digits(returns * 100 / factor);
  return amount_digits(s - r);
}

void store_taxable_sales(WorkArea::Rec& w) {
  for (int g = 0; g < kGroups; ++g) {
    const Group& f = group(g);
    const int factor = factor_of(w, g);
    for (int c = 1; c <= kClasses; ++c)
      w.set(f.taxable.at(c), taxable_sales(w.get_int(f.sales.at(c)), w.get_int(f.returns.at(c)), factor));
  }
}

}  // namespace hrb::tax::simplified
