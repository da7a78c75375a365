#include "journal/common/account_reads.h"

#include "runtime/text/text.h"

namespace hrb::journal {

bool AccountReads::by_code(DKM::Rec& r, std::int64_t main, std::int64_t sub) {
  r.initialize();
  r.set(DKM::KM_SYCD, main);
  r.set(DKM::KM_HJCD, sub);
  return read(r, 0);
}

bool AccountReads::by_external(DKM::Rec& r, int external, int sub) {
  r.initialize();
  r.set(DKM::KM_GBCD, external);
  r.set(DKM::KM_HJCD, sub);
  return read(r, 1);
}

bool AccountReads::read(DKM::Rec& r, int key) {
  const files::FileStatus st = km_.read(r, key);
  if (st == files::status::kOk) return true;
  r.initialize();
  if (st != files::status::kNotFound)
    tell_(sj("科目マスタ読込エラー。") + " " + sj("ｺｰﾄﾞ=") + std::string(st.str()));
  return false;
}

}  // namespace hrb::journal
