// What the screens of the depreciation masters (HRB960, HRB961, HRB962, HRB964) and the asset
// card share.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "assets/engine/depreciation.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/records/dgks.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::assets {

// Opens a file of the masters for update; a missing one is made empty first, never over a file
// another program made meanwhile (files::KeyedFile::open_or_make).
files::FileStatus open_update(files::KeyedFile& f, const std::string& path);

// The same for the file of id `fid` at the current company's path: what failed, the file's own
// id or the control file ("SCMK") that could not be read for the path, and the status.
struct MasterOpen {
  files::FileStatus status;
  const char* fid;
};
MasterOpen open_update(files::KeyedFile& f, common::FileIds& ids, const char* fid);

// A read of a master's record or table that failed otherwise than with no such record, as the
// masters' screens tell it before they go on without it: the one text of every screen's
// (common/failure_text.h), the file named by its id ("DKT ").
using common::read_failure_text;

// The name of an asset kind (KT-SYURUI, 12 bytes CP932) in the fixed-asset table `kt` (open for
// input): none when the table has no entry for the code or is not there (not open); failed when
// the read failed, which the caller tells (read_failure_text) rather than show a blank name.
files::Got<std::string> kind_name(files::KeyedFile& kt, int code);

// Whether an animal other than `probe`'s (its birth number) holds the number `probe` carries under
// the cattle master's alternate key `key_no` (1 the adult number, 2 the asset code).  Every
// animal filed under the number is looked at, not only the first: the keys allow two animals
// under one number, and the first alone would let the second keep, or take, a number the first
// already holds.  Failed (the status) when a read of `gks` failed: the number is then not known
// to be free.
files::Got<bool> number_held_by_another(files::KeyedFile& gks, const DGKS::Rec& probe, int key_no);

// What a screen tells of a computation the engine refused (CP932): a rate table it could not read
// as that read's failure (read_failure_text), any other reason by its message.
std::string refusal_text(const Refusal& r);

// A masters' screen from its rows and the row of function keys PF1 to PF12 along its foot: keys
// `width` wide and 40 high at `top`, two pixels apart, four more between the groups of four.
form::FormDef with_function_keys(std::span<const form::Row> rows, int top, int width);

// The function keys PF1 to PF12 take these captions (UTF-8); a key whose caption begins with
// "PF" is disabled, every other one enabled.
void set_function_keys(form::Program& p, std::span<const std::string_view, 12> captions);

}  // namespace hrb::assets
