/*
 * Looks up asset kind names, looks for a second holder of a cattle number, words refusals, opens
 * masters and builds the function key row. The lookups return a file status beside their value, so
 * a caller can tell a failed read from a plain negative. with_function_keys creates the controls
 * PF1 to PF12 that set_function_keys later finds by those names, so the form must come from the
 * first before the second runs.
 */
#include "assets/common/masters.h"

#include "common/failure_text.h"
#include "common/records/dkt.h"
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
    // The reads run on past the records of this number: with 11, 11, 12 filed, the third read ends
    // the search.
    if (!r || !same_number(*r)) break;
    if (r->get(DGKS::GKS_KEY) != own && r->get(DGKS::GKS_KEY) != DGKS::kSettingsKey) return {files::status::kOk, true};
  }
  // A start that finds nothing or the end of the file also leaves a status that is not ok; Outcome
  // decides whether it counts as a failure.
  if (files::Outcome(st).failed()) return {st, false};
  return {files::status::kOk, false};
}

std::string refusal_text(const Refusal& r) {
  if (r.reason == Reason::RatesUnread) return read_failure_text(r.unread.fid, r.unread.status);
  return message(r.reason);
}

files::FileStatus open_update(files::KeyedFile& f, const std::string& path) { return f.open_or_make(path, files::OpenMode::IO); }

MasterOpen open_update(files::KeyedFile& f, common::FileIds& ids, const char* fid) {
  const std::string path = ids.fget_prc(fid);
  // Checked before the path is used, so that no file is opened or made at a path built without the
  // control file.
  if (const files::FileStatus control = ids.control_file_status(); !control.ok()) return {control, "SCMK"};
  return {open_update(f, path), fid};
}

form::FormDef with_function_keys(std::span<const form::Row> rows, int top, int width) {
  static constexpr std::string_view kNames[] = {"PF1", "PF2", "PF3", "PF4", "PF5", "PF6",
                                                "PF7", "PF8", "PF9", "PF10", "PF11", "PF12"};
  form::FormDef f(rows);
  // With width 60, PF4 starts at 6 + 186 = 192 and PF5 at 6 + 248 + 4 = 258. The cast needs F1 to
  // F12 to be consecutive in form::Key.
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
    // An empty caption does not begin with "PF", so its key is enabled.
    key.set_enabled(!caption.starts_with("PF"));
  }
}

}  // namespace hrb::assets
