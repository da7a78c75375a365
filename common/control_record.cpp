#include "common/control_record.h"

#include "runtime/files/file.h"
#include "runtime/text/text.h"

namespace hrb::common {

using Kind = files::FailedCall::Kind;

files::FileStatus control_turn_status(const files::LockFileTurn& turn) {
  switch (turn.outcome()) {
    case files::TurnOutcome::Taken:
    case files::TurnOutcome::NoRunningLock: return files::status::kOk;
    case files::TurnOutcome::GivenUp: return files::status::kLocked;
    case files::TurnOutcome::Failed: break;
  }
  return turn.failure();
}

ControlRecordChange rewrite_control_record(files::RelativeFile& cmk, CMK::Rec& rec,
                                           const std::function<bool(CMK::Rec&)>& change) {
  const files::ControlRecordTurn turn;
  if (const files::FileStatus t = control_turn_status(turn); !t.ok()) return {t, Kind::Lock, std::nullopt};
  // raw read: a relative file, by its record number
  if (const files::FileStatus r = cmk.read(1, rec.data()); !r.ok()) return {r, Kind::Read, std::nullopt};
  if (!change(rec)) return {files::status::kOk, Kind::None, std::nullopt};
  if (const files::FileStatus w = cmk.rewrite(1, rec.data()); !w.ok()) return {w, Kind::Write, std::nullopt};
  return {files::status::kOk, Kind::None, rec};
}

ControlRecordChange rewrite_control_record(FileIds& ids, const std::function<void(CMK::Rec&)>& change) {
  files::RelativeFile cmk(CMK::kSize);
  if (const files::FileStatus o = cmk.open(text::rtrim(ids.fget_prc("SCMK")), files::OpenMode::IO); !o.ok())
    return {o, Kind::Open, std::nullopt};
  CMK::Rec rec;
  ControlRecordChange c = rewrite_control_record(cmk, rec, [&](CMK::Rec& r) {
    change(r);
    return true;
  });
  if (!c.rewritten) {
    files::ignore(cmk.close(), "nothing was written");
    return c;
  }
  if (const files::FileStatus cl = cmk.close(); !cl.ok()) {
    c.status = cl;
    c.step = Kind::Write;
  }
  return c;
}

}  // namespace hrb::common
