#include "common/opening.h"

#include <utility>

#include "common/failure_text.h"
#include "common/unreadable.h"
#include "runtime/text/text.h"

namespace hrb::common {

namespace {

// The path of id `id`, or the status of the control file's read that kept it from being had.
files::Got<std::string> path_of(FileIds& ids, const char* id) {
  std::string path = ids.fget_prc(id);
  const files::FileStatus unread = ids.control_file_status();
  return {unread, std::move(path)};
}

}  // namespace

NamedOpen named_open(FileIds& ids, const char* id, std::function<files::FileStatus(const std::string& path)> open,
                     std::string_view name) {
  // A file without a name in messages is named by its id.
  if (name.empty()) name = label_of(id);
  return {[&ids, id, open = std::move(open)](std::string_view& failed) {
            const files::Got<std::string> path = path_of(ids, id);
            if (!path) {
              failed = label_of("SCMK");
              return path.status();
            }
            return open(*path);
          },
          name.empty() ? id : name};
}

std::optional<std::string> path_or_tell(FileIds& ids, const char* id, const OpenTell& tell) {
  files::Got<std::string> path = path_of(ids, id);
  if (path) return std::move(path).record();
  if (tell) tell(open_failure_text(label_of("SCMK"), path.status()));
  return std::nullopt;
}

NamedOpen named_open(files::KeyedFile& f, FileIds& ids, const char* id, files::OpenMode mode) {
  return named_open(ids, id, [&f, mode](const std::string& path) { return f.open(path, mode); });
}

NamedOpen named_open(files::RelativeFile& f, FileIds& ids, const char* id, files::OpenMode mode) {
  return named_open(ids, id, [&f, mode](const std::string& path) { return f.open(path, mode); });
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
    if (st != files::status::kLocked && tell) tell(open_failure_text(failed, st));
    if (st != files::status::kLocked || !retry) return false;
    close_all();
    if (!retry(in_use_text(failed, st) + "\r\r" + sj("もう一度開きますか？"))) return false;
  }
}

namespace {

// A read of the company master's record that failed: another program's lock as the file in use,
// damage with the recovery, a read the disk failed as that read (the one text of a failed call).
// Damage a rebuild has already found it cannot restore (the file kept as it was, marked: read
// through the caller's own handle) with a saved set, never the recovery again.
std::string master_failure_text(files::KeyedFile& jm_file, FileIds& ids, files::FileStatus st) {
  if (st == files::status::kDamaged) {
    // Whether a rebuild has found it unrestorable is a read of the file too: one that fails is
    // told as that read, the advice unknown.
    const files::Got<Rebuild> rebuild = rebuild_of(jm_file);
    if (rebuild.failed()) st = rebuild.status();
    else if (*rebuild == Rebuild::KeptItAsItWas) return unreadable_text(label_of("DJM "), ids.fget_prc("DJM "), st, {}, Rebuild::KeptItAsItWas);
  }
  return call_failure_text(
      {.what = label_of("DJM "), .file = ids.fget_prc("DJM "), .status = st, .step = files::FailedCall::Kind::Read});
}

}  // namespace

files::Got<DJM::Rec> get_master(files::KeyedFile& jm_file, FileIds& ids, const OpenTell& tell) {
  DJM::Rec key;
  key.set(DJM::JM_KEY, 1);
  // Checked: the record stored under another key than "1" (that key damaged, its bytes whole) is
  // damage, never a company without its record, beside which a writer would put a fresh one.
  files::Got<DJM::Rec> got = files::get_checked(jm_file, key);
  if (got.failed() && tell) tell(master_failure_text(jm_file, ids, got.status()));
  return got;
}

bool read_master_at_opening(files::KeyedFile& jm_file, FileIds& ids, DJM::Rec& jm, const OpenTell& tell) {
  files::Got<DJM::Rec> got = get_master(jm_file, ids, tell);
  if (got) {
    jm = *got;
    return true;
  }
  jm.initialize();
  return got.none();
}

bool read_master_at_opening(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, DJM::Rec& jm) {
  return read_master_at_opening(jm_file, ids, jm, open_boxes(screen).tell);
}

namespace {

MasterOpening open_master(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, files::OpenMode mode,
                          DJM::Rec& jm, const std::string_view* stopped) {
  jm.initialize();
  const std::string path = ids.path("DJM ");
  const OpenBoxes boxes = open_boxes(screen);
  if (path.empty()) {
    // No path: no company named, or the control file that names it could not be read.
    const files::FileStatus control = ids.control_file_status();
    if (control.ok() || control == files::status::kMissing || control == files::status::kNotFound)
      return MasterOpening::NoCompany;
    boxes.tell(open_failure_text(label_of("SCMK"), control));
    return MasterOpening::Failed;
  }
  // A run that stops tells another program's hold with its closing line instead of asking.
  const auto held = [&](files::FileStatus st) { boxes.tell(in_use_retry_text(label_of("DJM "), *stopped, st)); };
  bool missing = false;
  const NamedOpen master[] = {{[&](std::string_view&) {
                                 const files::FileStatus st = jm_file.open(path, mode);
                                 missing = st == files::status::kMissing;
                                 return missing ? files::FileStatus(files::status::kOk) : st;
                               },
                               label_of("DJM ")}};
  const auto close = [&jm_file] {
    if (jm_file.is_open()) files::ignore(jm_file.close(), "nothing was written");
  };
  const OpenRetry retry = stopped ? OpenRetry([&](const std::string&) { return held(files::status::kLocked), false; }) : boxes.retry;
  if (!open_in_order(master, close, retry, boxes.tell)) return MasterOpening::Failed;
  if (missing) return MasterOpening::NoCompany;
  files::Got<DJM::Rec> got = get_master(jm_file, ids);
  if (got.failed()) {
    if (stopped && got.status() == files::status::kLocked) held(got.status());
    else boxes.tell(master_failure_text(jm_file, ids, got.status()));
    close();
    return MasterOpening::Failed;
  }
  if (got.none()) return MasterOpening::NoCompany;
  jm = *got;
  return MasterOpening::Read;
}

}  // namespace

MasterOpening open_company_master(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, files::OpenMode mode,
                                  DJM::Rec& jm) {
  return open_master(screen, jm_file, ids, mode, jm, nullptr);
}

MasterOpening open_company_master(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids, files::OpenMode mode,
                                  DJM::Rec& jm, std::string_view stopped) {
  return open_master(screen, jm_file, ids, mode, jm, &stopped);
}

bool open_company_master_or_close(form::Program& screen, files::KeyedFile& jm_file, FileIds& ids,
                                  files::OpenMode mode, DJM::Rec& jm, std::string_view no_company) {
  switch (open_company_master(screen, jm_file, ids, mode, jm)) {
    case MasterOpening::Read: return true;
    case MasterOpening::NoCompany: screen.message_box(sj(no_company)); break;
    case MasterOpening::Failed: break;
  }
  screen.close_myself();
  return false;
}

}  // namespace hrb::common
