#include "common/records/skp.h"

#include "runtime/files/keyed_file.h"

namespace hrb {

std::string SKP::key(int kind, int table, int line) {
  Rec r;
  r.set(KP_TYOHYO, std::int64_t{kind});
  r.set(KP_HYO, std::int64_t{table});
  r.set(KP_GYO, std::int64_t{line});
  return std::string(r.get(KP_KEY));
}

files::Outcome SKP::holds_kind(files::KeyedFile& skp, int kind) {
  Rec probe;
  probe.set(KP_KEY, key(kind, 0, 0));
  if (const files::FileStatus st = skp.start(probe, files::Rel::GE); st != files::status::kOk) return files::Outcome(st);
  const files::Got<Rec> first = skp.next<Rec>();
  if (!first) return first;
  return files::Outcome(first->get_int(KP_TYOHYO) == kind ? files::status::kOk : files::status::kNotFound);
}

const files::FileDecl& SKP::decl() {
  static const files::FileDecl d{"SKP", kSize, {records::key({{0, 4}})}};
  return d;
}

HRB_REGISTER_LAYOUT(SKP);

}  // namespace hrb
