#include "journal/common/entry_files.h"

#include <string_view>

#include "common/failure_text.h"
#include "journal/common/slips.h"
#include "runtime/text/text.h"

namespace hrb::journal {

std::string account_read_failure(files::FileStatus st) { return read_failed(st) ? read_failure_text("科目マスタ", st) : std::string(); }

std::string stored_but_not_shown(std::string_view failure, StoredEntry what) {
  const char* stored = what == StoredEntry::New       ? "仕訳は登録されました。"
                       : what == StoredEntry::Changed ? "仕訳の修正は登録されました。"
                                                      : "仕訳の削除は登録されました。";
  return std::string(failure) + "\r\r" + sj(stored) + sj("帳簿を表示し直せないため、画面を閉じます。");
}

std::string stored_but_not_numbered(std::string_view failure) {
  return std::string(failure) + "\r\r" + sj("仕訳は登録されました。");
}

std::string read_failure_at_opening(std::string_view what, files::FileStatus st) {
  return common::read_failure_at_opening(what, st);
}

files::Got<int> external_code(files::KeyedFile& km, int internal, int sub) {
  DKM::Rec k;
  k.initialize();
  k.set(DKM::KM_SYCD, internal);
  k.set(DKM::KM_HJCD, sub);
  const files::Got<DKM::Rec> a = km.get(k);
  return {a.status(), a ? static_cast<int>(a->get_int(DKM::KM_GBCD)) : 0};
}

SZR::Rec blank_rate(int zkbn) {
  SZR::Rec r;
  r.initialize();
  r.set(SZR::ZR_ZKBN, zkbn);
  return r;
}

files::Got<SZR::Rec> read_rate(files::KeyedFile& zr, int zkbn) { return zr.get(blank_rate(zkbn)); }


std::string rate_read_failure(files::FileStatus st) { return read_failed(st) ? read_failure_text("税率マスタ", st) : std::string(); }

bool EntryFiles::open(common::FileIds& ids, const common::OpenRetry& retry, const common::OpenTell& tell) {
  using common::named_open;
  using files::OpenMode;
  const common::NamedOpen all[] = {
      named_open(cmk, ids, "SCMK", OpenMode::IO), named_open(cms, ids, "SCMS", OpenMode::IO),
      named_open(jm, ids, "DJM ", OpenMode::IO),  named_open(km, ids, "DKM ", OpenMode::IO),
      named_open(mt, ids, "DMT ", OpenMode::IO),  named_open(fs, ids, "DFS ", OpenMode::IO),
      named_open(tm, ids, "DTM ", OpenMode::IO),  named_open(tk, ids, "DTK ", OpenMode::IO),
      named_open(zr, ids, "SZR ", OpenMode::IO),
  };
  if (!common::open_in_order(all, [this] { close(); }, retry, tell)) return false;
  // The last slip number at the close and with the mark: an entry commits the journal and the
  // account master alone (store/companies/change_stamps.h).
  stamps.open(ids, jm, slip_for_stamps(mt), company::SlipStamp::AtClose);
  return true;
}

void EntryFiles::close() {
  stamps.close();   // before the master it stamps
  for (files::FileStatus st : {cmk.close(), cms.close(), jm.close(), km.close(), mt.close(), fs.close(), tm.close(),
                               tk.close(), zr.close()})
    files::ignore(st, "its writes were committed as each event returned");
}

}  // namespace hrb::journal
