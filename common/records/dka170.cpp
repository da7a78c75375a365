#include "common/records/dka170.h"

namespace hrb {

// Builds the farm's empty statement record and declares its file.
DKA170::Rec DKA170::initialize() {
  Rec r;
  r.initialize();
  r.set(KA_KEY, std::int64_t{1});
  r.set(KA_GYOUSYU_KBN, std::int64_t{kFarm});
  return r;
}

const files::FileDecl& DKA170::decl() {
  // Built once, on the first call; later calls return the same object.
  static const files::FileDecl d{"DKA170", kSize, DKA::decl().keys};
  return d;
}

HRB_REGISTER_LAYOUT(DKA170);

}  // namespace hrb
