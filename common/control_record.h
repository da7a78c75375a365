// Control record 1 of the control file rewritten by a program at work (the current company
// chosen or cleared, a company made current, the save location stored): its read, its change and
// its rewrite in the control file's turn (files::ControlRecordTurn, the mark's turn the start's
// judgment and the end's clearing take), so that another program's rewrite between the read and
// the rewrite is never written over with what was read before it.  Every rewrite of the record
// outside the start and the end goes through here.
//
//   const common::ControlRecordChange c = common::rewrite_control_record(ids, [&](CMK::Rec& r) { r.set(CMK::CMK_DEV, dev); });
//   if (!c.status.ok()) message_box(common::control_record_failure_text(ids, c.status, c.step));
#pragma once

#include <functional>
#include <optional>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/status.h"

namespace hrb::common {

// What the control file's turn gives a rewrite of control record 1: "00" taken, or none to take
// (a program without the running lock, a tool run alone or a screen's unit test, reads and
// rewrites as one alone); "93" another program kept it past the wait and the user chose not to
// wait on (the control file in use, as control_record_failure_text tells it); the lock call's
// failure when the system failed it (noted as that lock of its lock file: failed_call_of).
// Anything but "00": nothing is to be read for the rewrite, nor written.
files::FileStatus control_turn_status(const files::LockFileTurn& turn);

struct ControlRecordChange {
  files::FileStatus status;   // "00", or the status of the call that failed
  // Its kind, as control_record_failure_text takes it: the turn's lock, the control file's open,
  // the read of record 1, the rewrite or the close (a write).
  files::FailedCall::Kind step = files::FailedCall::Kind::None;
  // Record 1 as rewritten, once the rewrite went through (a close that failed after it too);
  // none when nothing was written.
  std::optional<CMK::Rec> rewritten;
};

// Record 1 of `cmk` (the control file, open for update) read into `rec`, changed there by
// `change` and rewritten, the read and the rewrite in the control file's turn; `change` giving
// false writes nothing ("00").  `rec` holds what was read (and changed) whatever follows.
ControlRecordChange rewrite_control_record(files::RelativeFile& cmk, CMK::Rec& rec,
                                           const std::function<bool(CMK::Rec&)>& change);
// The same, the control file `ids` names opened for it and closed after it.
ControlRecordChange rewrite_control_record(FileIds& ids, const std::function<void(CMK::Rec&)>& change);

}  // namespace hrb::common
