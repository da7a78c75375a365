#include "journal/common/entry_files.h"

#include <string_view>
#include <utility>

#include "common/in_use.h"
#include "common/unreadable.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {

template <class File>
NamedOpen named(File& f, common::FileIds& ids, const char* id, files::OpenMode mode) {
  // A file without a name in messages is named by its id.
  const std::string_view name = common::label_of(id);
  return {[&f, &ids, id, mode](std::string_view& failed) {
            const std::string path = ids.fget_prc(id);
            if (const files::FileStatus unread = ids.control_file_status(); !unread.ok()) {
              failed = common::label_of("SCMK");
              return unread;
            }
            return f.open(path, mode);
          },
          name.empty() ? id : name};
}

}  // namespace

std::string account_read_failure(files::FileStatus st) { return read_failure_text("科目マスタ", st); }

bool read_master_at_opening(files::KeyedFile& jm_file, common::FileIds& ids, DJM::Rec& jm, const OpenTell& tell) {
  DJM::Rec r;
  r.set(DJM::JM_KEY, 1);
  const files::FileStatus st = jm_file.read(r);
  if (st.ok()) {
    jm = r;
    return true;
  }
  jm.initialize();
  if (st == files::status::kNotFound) return true;
  if (tell) tell(common::unreadable_text("事業所マスタ", ids.fget_prc("DJM "), st));
  return false;
}

bool read_master_at_opening(form::Program& screen, files::KeyedFile& jm_file, common::FileIds& ids, DJM::Rec& jm) {
  return read_master_at_opening(jm_file, ids, jm, open_boxes(screen).tell);
}

std::string read_failure_at_opening(std::string_view what, files::FileStatus st) {
  return read_failure_text(what, st) + "\r\r" + sj("画面を閉じます。");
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
    std::string_view failed;
    files::FileStatus st;
    for (const NamedOpen& f : files) {
      failed = f.name;
      st = f.open(failed);
      if (st != files::status::kOk) break;
    }
    if (st == files::status::kOk) return true;
    if (st != files::status::kLocked && tell) tell(common::open_failure_text(failed, st));
    if (st != files::status::kLocked || !retry) return false;
    close_all();
    if (!retry(common::in_use_text(failed, st) + "\r\r" + sj("もう一度開きますか？")))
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
