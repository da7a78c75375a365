#include "assets/common/masters.h"

#include <filesystem>
#include <system_error>

#include "common/failure_text.h"
#include "common/records/dkt.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"

namespace hrb::assets {

files::Got<std::string> kind_name(files::KeyedFile& kt, int code) {
  if (!kt.is_open()) return files::Got<std::string>(files::status::kNotFound, {});
  DKT::Rec key;
  key.initialize();
  key.set(DKT::KT_KMCD, code);
  const files::Got<DKT::Rec> t = kt.get(key);
  return files::Got<std::string>(t.status(), t ? std::string(t->get(DKT::KT_SYURUI)) : std::string{});
}

files::Got<bool> number_held_by_another(files::KeyedFile& gks, const DGKS::Rec& probe, int key_no) {
  const auto same_number = [&](const DGKS::Rec& r) {
    return key_no == 1 ? r.get_int(DGKS::GKS_ACD) == probe.get_int(DGKS::GKS_ACD)
                       : r.get(DGKS::GKS_ASSET_CODE) == probe.get(DGKS::GKS_ASSET_CODE);
  };
  const std::string own(probe.get(DGKS::GKS_KEY));
  files::FileStatus st = gks.start(probe, files::Rel::EQ, key_no);
  while (st.ok()) {
    const files::Got<DGKS::Rec> r = gks.next<DGKS::Rec>();
    st = r.status();
    if (!r || !same_number(*r)) break;
    if (r->get(DGKS::GKS_KEY) != own && r->get(DGKS::GKS_KEY) != DGKS::kSettingsKey) return {files::status::kOk, true};
  }
  if (files::Outcome(st).failed()) return {st, false};
  return {files::status::kOk, false};
}

std::string refusal_text(const Refusal& r) {
  if (r.reason == Reason::RatesUnread) return read_failure_text(r.unread.fid, r.unread.status);
  return message(r.reason);
}

files::FileStatus open_update(files::KeyedFile& f, const std::string& path) {
  namespace fs = files::status;
  files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st != fs::kMissing) return st;
  st = f.open(path, files::OpenMode::Output);
  if (st.ok()) {
    files::ignore(f.close(), "made empty, opened again at once");
    return f.open(path, files::OpenMode::IO);
  }
  // Two programs opening at once, each making the missing file under the one work name: the one
  // whose making the other's crossed ("35" its work file gone, "90") opens the file the other has
  // put in place; while the other is still making it, the file is another program's, told and
  // asked about as a file in use ("93"), never as a file that cannot be opened.  A call the system
  // failed, and a folder that is not there, are told as they are.
  if (st != fs::kMissing && st != fs::kFailed) return st;
  const files::MappedName m = files::map_name(path);
  std::error_code ec;
  if (!m.status.ok() || !std::filesystem::is_directory(m.path.parent_path(), ec)) return st;
  const files::FileStatus again = f.open(path, files::OpenMode::IO);
  return again == fs::kMissing ? fs::kLocked : again;
}

MasterOpen open_update(files::KeyedFile& f, common::FileIds& ids, const char* fid) {
  const std::string path = ids.fget_prc(fid);
  if (const files::FileStatus control = ids.control_file_status(); !control.ok()) return {control, "SCMK"};
  return {open_update(f, path), fid};
}

form::FormDef with_function_keys(std::span<const form::Row> rows, int top, int width) {
  static constexpr std::string_view kNames[] = {"PF1", "PF2", "PF3", "PF4", "PF5", "PF6",
                                                "PF7", "PF8", "PF9", "PF10", "PF11", "PF12"};
  form::FormDef f(rows);
  for (int k = 0; k < 12; ++k)
    f.add(form::fkey(kNames[k], form::KeyPress{static_cast<form::Key>(static_cast<int>(form::Key::F1) + k)},
                     {6 + k * (width + 2) + (k / 4) * 4, top, width, 40}));
  return f;
}

void set_function_keys(form::Program& p, std::span<const std::string_view, 12> captions) {
  for (int k = 1; k <= 12; ++k) {
    form::Control& key = p.button("PF" + std::to_string(k));
    const std::string caption = sj(captions[k - 1]);
    key.set_caption(caption);
    key.set_enabled(!caption.starts_with("PF"));
  }
}

}  // namespace hrb::assets
