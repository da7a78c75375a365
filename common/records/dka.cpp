#include "common/records/dka.h"

namespace hrb {

DKA::Rec DKA::initialize() {
  Rec r;
  r.initialize();
  r.set(KA_KEY, std::int64_t{1});
  r.set(KA_GYOSYU_KBN, std::int64_t{kGeneral});
  return r;
}

const files::FileDecl& DKA::decl() {
  static const files::FileDecl d{"DKA", kSize, {records::key({{0, 1}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKA);

}  // namespace hrb
