#include "journal/common/entry_files.h"

#include <string_view>
#include <utility>

#include "common/in_use.h"
#include "journal/common/slips.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {

template <class File>
NamedOpen named(File& f, common::FileIds& ids, const char* id, files::OpenMode mode) {
  // A file without a name in messages is named by its id.
  const std::string_view name = common::label_of(id);
  return {[&f, &ids, id, mode] { return f.open(ids.fget_prc(id), mode); }, name.empty() ? id : name};
}

}  // namespace

std::string account_read_failure(files::FileStatus st) {
  if (st.ok() || st == files::status::kNotFound) return {};
  return sj("科目マスタ読込エラー。") + " " + sj("ｺｰﾄﾞ=") + std::string(st.str());
}

NamedOpen named_open(files::KeyedFile& f, common::FileIds& ids, const char* id, files::OpenMode mode) {
  return named(f, ids, id, mode);
}

NamedOpen named_open(files::RelativeFile& f, common::FileIds& ids, const char* id, files::OpenMode mode) {
  return named(f, ids, id, mode);
}

OpenBoxes open_boxes(form::Program& p) {
  return {[&p](const std::string& m) {
            return p.message_box(m, p.screen().caption(), form::box::OKCancel | form::box::IconExclamation) ==
                   form::box::IdOK;
          },
          [&p](const std::string& m) { p.message_box(m, p.screen().caption(), form::box::OK | form::box::IconExclamation); }};
}

bool open_in_order(std::span<const NamedOpen> files, const std::function<void()>& close_all, const OpenRetry& retry,
                   const OpenTell& tell) {
  for (;;) {
    const NamedOpen* failed = nullptr;
    files::FileStatus st;
    for (const NamedOpen& f : files) {
      st = f.open();
      if (st != files::status::kOk) {
        failed = &f;
        break;
      }
    }
    if (!failed) return true;
    if (st != files::status::kLocked && tell) {
      const std::string closing = "\r\r" + sj("画面を閉じます。");
      tell(st == files::status::kNoPermission
               ? common::read_only_text(failed->name, st) + closing
               : sj(failed->name) + sj("を開けません。") + " " + sj("ｺｰﾄﾞ=") + std::string(st.str()) + closing);
    }
    if (st != files::status::kLocked || !retry) return false;
    close_all();
    if (!retry(common::in_use_text(failed->name, st) + "\r\r" + sj("もう一度開きますか？")))
      return false;
  }
}

bool EntryFiles::open(common::FileIds& ids, const OpenRetry& retry, const OpenTell& tell) {
  using files::OpenMode;
  const NamedOpen all[] = {
      named_open(cmk, ids, "SCMK", OpenMode::IO), named_open(cms, ids, "SCMS", OpenMode::IO),
      named_open(jm, ids, "DJM ", OpenMode::IO),  named_open(km, ids, "DKM ", OpenMode::IO),
      named_open(mt, ids, "DMT ", OpenMode::IO),  named_open(fs, ids, "DFS ", OpenMode::IO),
      named_open(tm, ids, "DTM ", OpenMode::IO),  named_open(tk, ids, "DTK ", OpenMode::IO),
      named_open(zr, ids, "SZR ", OpenMode::IO),
  };
  if (!open_in_order(all, [this] { close(); }, retry, tell)) return false;
  stamps.open(ids, jm, slip_for_stamps(mt));
  return true;
}

void EntryFiles::close() {
  stamps.close();   // before the master it stamps
  for (files::FileStatus st : {cmk.close(), cms.close(), jm.close(), km.close(), mt.close(), fs.close(), tm.close(),
                               tk.close(), zr.close()})
    files::ignore(st, "its writes were committed as each event returned");
}

}  // namespace hrb::journal
