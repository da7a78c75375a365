#include "journal/common/entry_files.h"

#include "runtime/text/text.h"

namespace hrb::journal {

bool EntryFiles::open(common::FileIds& ids, const std::function<bool(const std::string& message)>& retry) {
  using files::OpenMode;
  struct One {
    std::function<files::FileStatus()> open;
    const char* name;   // as the message names the file
  };
  const One all[] = {
      {[&] { return cmk.open(ids.fget_prc("SCMK"), OpenMode::IO); }, "コントロールファイル"},
      {[&] { return cms.open(ids.fget_prc("SCMS"), OpenMode::IO); }, "管理ファイル"},
      {[&] { return jm.open(ids.fget_prc("DJM "), OpenMode::IO); }, "事業所マスタ"},
      {[&] { return km.open(ids.fget_prc("DKM "), OpenMode::IO); }, "科目マスタ"},
      {[&] { return mt.open(ids.fget_prc("DMT "), OpenMode::IO); }, "元帳データ"},
      {[&] { return fs.open(ids.fget_prc("DFS "), OpenMode::IO); }, "付箋データ"},
      {[&] { return tm.open(ids.fget_prc("DTM "), OpenMode::IO); }, "摘要マスタ"},
      {[&] { return tk.open(ids.fget_prc("DTK "), OpenMode::IO); }, "科目別摘要マスタ"},
      {[&] { return zr.open(ids.fget_prc("SZR "), OpenMode::IO); }, "税率マスタ"},
  };
  for (;;) {
    const One* failed = nullptr;
    files::FileStatus st;
    for (const One& f : all) {
      st = f.open();
      if (st != files::status::kOk) {
        failed = &f;
        break;
      }
    }
    if (!failed) return true;
    if (st != files::status::kLocked || !retry) return false;
    close();
    if (!retry(sj(failed->name) + sj("は他のプログラムが使用中です。") + " " + sj("ｺｰﾄﾞ=") + std::string(st.str()) + "\r\r" +
               sj("もう一度開きますか？")))
      return false;
  }
}

void EntryFiles::close() {
  for (files::FileStatus st : {cmk.close(), cms.close(), jm.close(), km.close(), mt.close(), fs.close(), tm.close(),
                               tk.close(), zr.close()})
    files::ignore(st, "its writes were committed as each event returned");
}

}  // namespace hrb::journal
