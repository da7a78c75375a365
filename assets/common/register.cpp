/*
 * Walks the fixed-asset register in key order from a given asset code, hands each record to a
 * callback and adds up the year's depreciation for the closing journal.
 */
#include "assets/common/register.h"

namespace hrb::assets {

files::FileStatus read_register_from(files::KeyedFile& ks, int from_code,
                                     const std::function<bool(const DKS::Rec&)>& each) {
  if (!ks.is_open()) return files::status::kNotOpen;
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, from_code);
  r.set(DKS::KS_CODENO, 0);
  // Number 0 makes GE land on the code's first record, or on the next code present.
  files::FileStatus st = ks.start(r, files::Rel::GE);
  if (!st.ok()) return st;
  for (;;) {
    const files::Got<DKS::Rec> next = ks.next<DKS::Rec>();
    if (!next) return next.status() == files::status::kAtEnd ? files::status::kOk : next.status();
    if (!each(*next)) return files::status::kOk;
  }
}

files::FileStatus read_register(files::KeyedFile& ks, const std::function<void(const DKS::Rec&)>& each) {
  const files::FileStatus st = read_register_from(ks, 0, [&](const DKS::Rec& r) {
    each(r);
    return true;
  });
  // Starting in an empty register finds no record, which is no error here.
  return st == files::status::kNotFound ? files::status::kOk : st;
}

void add_to_sums(ClosingSums& s, const DKS::Rec& r) {
  const std::int64_t year = r.get_int(DKS::KS_TOUKIGK), expense = r.get_int(DKS::KS_TKEIHIGK);
  s.expense += expense;
  // Signed: 30000 for the year with 31000 charged adds -1000.
  s.not_expensed += year - expense;
  if (year != 0) s.by_code[static_cast<int>(r.get_int(DKS::KS_CODE))] += year;
}

}  // namespace hrb::assets
