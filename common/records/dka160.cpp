/*
 * Builds the landlord's empty statement record and declares its file with DKA's keys.
 */
#include "common/records/dka160.h"

#include "common/records/dka.h"

namespace hrb {

DKA160::Rec DKA160::initialize() {
  Rec r;
  r.initialize();
  // Must follow initialize(), which zeroes the digits.
  r.set(KA_KEY, std::int64_t{1});
  r.set(KA_GYOSYU, std::int64_t{kRealEstate});
  return r;
}

const files::FileDecl& DKA160::decl() {
  static const files::FileDecl d{"DKA160", kSize, DKA::decl().keys};
  return d;
}

HRB_REGISTER_LAYOUT(DKA160);

}  // namespace hrb
