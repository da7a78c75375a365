#include "common/descriptions.h"

#include <algorithm>
#include <string>

#include "common/records/dtm.h"
#include "runtime/files/rebuild.h"

namespace hrb::common {

files::Got<int> descriptions_offered_upto(files::KeyedFile& tm) {
  const files::Got<files::SetAside> aside = files::set_aside_of(tm);
  if (!aside) return {aside.status(), 0};
  if (aside->records.empty() && !aside->lost) return {files::status::kOk, 0};
  DTM::Rec last;
  last.set(DTM::TM_TKNO, 999);
  const files::FileStatus started = tm.start(last, files::Rel::LE, 0, true);
  const files::Got<DTM::Rec> r = started.ok() ? tm.next<DTM::Rec>() : files::Got<DTM::Rec>(started, DTM::Rec());
  if (r.failed()) return {r.status(), 0};
  int upto = r ? static_cast<int>(r->get_int(DTM::TM_TKNO)) : 0;
  for (const files::SetAside::Record& a : aside->records)
    if (a.key == a.stored && a.key.size() == 3 && std::ranges::all_of(a.key, [](char c) { return c >= '0' && c <= '9'; }))
      upto = std::max(upto, std::stoi(a.key));
  return {files::status::kOk, upto};
}

}  // namespace hrb::common
