// The small rules of the opening balances: amounts as the account master keeps them, accounts
// with postings, the date texts of the period fields.
#include "hrb330.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace txt = hrb330::texts;

Decimal s9_11(Decimal v) { return v.fit(11, 0); }

bool has_postings(const DKM::Rec& r) {
  for (int p = 1; p <= 20; ++p)
    if (!r.get(DKM::KM_TTKR.at(p)).is_zero() || !r.get(DKM::KM_TTKS.at(p)).is_zero()) return true;
  return false;
}

std::string period_text(Decimal yyyymmdd) {
  std::string d = std::to_string(yyyymmdd.fit(8, 0, false).to_int());
  d = std::string(8 - d.size(), '0') + d;
  auto part = [](std::string two) {
    if (two == "00") return std::string("  ");
    if (two[0] == '0') two[0] = ' ';
    return two;
  };
  return part(d.substr(2, 2)) + sj(txt::kYear) + part(d.substr(4, 2)) + sj(txt::kMonth) + part(d.substr(6, 2)) +
         sj(txt::kDay);
}

}  // namespace hrb::accounts
