// The lines 1-27 of a consumption-tax return and the settlement both computations and the
// return form's dialogs share: the net tax against the interim payment (lines 11 and 12), the
// local tax against its interim payment (lines 22 and 23), and line 26, the total to pay
// (negative: to be refunded), or for an amended return the sum of the two amended differences.
//
//   tax::ReturnLines l;  l[9] = 1'234'500;  l[10] = 500'000;
//   tax::settle_return_lines(l, /*amended=*/false);   // l[11] == 734'500, l[26] == 734'500
//   tax::amended(l)                                   // false: lines 13, 14, 24 and 25 are zero
#pragma once

#include <array>
#include <cstdint>

namespace hrb::tax {

struct ReturnLines {
  std::array<std::int64_t, 27> v{};
  std::int64_t& operator[](int line) { return v.at(static_cast<std::size_t>(line - 1)); }
  std::int64_t operator[](int line) const { return v.at(static_cast<std::size_t>(line - 1)); }
  friend bool operator==(const ReturnLines&, const ReturnLines&) = default;
};

// The lines of an amended return's entries: the tax and the local tax already fixed (13, 24)
// and their net amounts (14, 25).
inline constexpr std::array<int, 4> kAmendedLines{13, 14, 24, 25};

// Whether the lines are an amended return's: one of its four lines is not zero.
bool amended(const ReturnLines& l);

// Lines 11/12 from lines 9 and 10, lines 22/23 from lines 20 and 21, then line 26: for an
// amended return line 25 + line 14 (lines 13, 14, 24, 25 as entered); otherwise lines 13, 14,
// 24 and 25 become zero and line 26 = (22 + 11) - (12 + 8 + 19 + 23).
void settle_return_lines(ReturnLines& l, bool amended);

// The lines that follow from the total net tax (negative: a refund) and the local tax (due less
// refunded): line 8 or 9 and line 17 or 18 from the net tax, line 19 or 20 from the local tax,
// lines 9, 18 and 20 cut to 100 (8, 17, 19 never), then settle_return_lines.
void net_tax_lines(ReturnLines& l, std::int64_t net_tax, std::int64_t local_tax, bool amended);

}  // namespace hrb::tax
