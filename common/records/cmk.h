// Control file record (file id "SCMK", the relative file DATA\S0000CMK.DAT beside the program):
// 256 bytes, only record 1 is used.  It holds the current company and the running mark.
//
// A writer reads record 1, changes only its own field and rewrites the whole record, so the
// fields of other writers and the unused bytes survive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/records/layout_support.h"

namespace hrb {

struct CMK : files::Layout<CMK, 256> {
  static constexpr std::string_view kId = "CMK";

  // File number of the current company (the number in its file names, D0012JM.DAT for 0012);
  // 0000 or blanks: no company is current.
  static constexpr files::Zoned CMK_FILE_NO{"CMK-FILE-NO", 3, 4};
  // Running mark: "1" from the start of the program until it ends normally, "0" after.
  static constexpr files::Zoned CMK_RUN_FLAG{"CMK-RUN-FLAG", 131, 1};
  // Save location of company data sets.  The location itself is the first 40 characters (a
  // drive letter and ":", perhaps a folder); the data save and registration store those 40
  // characters followed by 84 blanks, and treat all 124 blank as "no location".
  static constexpr files::X CMK_DEV{"CMK-DEV", 132, 124};
  static constexpr std::size_t kLocationWidth = 40;   // the location's own characters, CMK-DEV's first

  static constexpr files::FieldInfo kFields[] = {CMK_FILE_NO, CMK_RUN_FLAG, CMK_DEV};
  // Not used by any function; kept unchanged by every rewrite.
  static constexpr files::FieldInfo kFiller[] = {records::filler(0, 3), records::filler(7, 124)};

  // A relative file: no keys.
  static const files::FileDecl& decl();
};
static_assert(records::fits<CMK>());

// A control file whose record 1 cannot be used, made again from what of it can be read: the
// start and mkinstall rebuild it so.  It cannot be used when the file is shorter than one record
// (cut short), when record 1 holds nothing (only X'00' bytes, as a relative file's empty slot), or
// when its company number is neither four digits nor blank (it names no file).  Of the bytes the
// file holds, each field is kept where it was read whole and means what it says:
//  - the company number when it is four digits and that company's files stand (`company_stands`,
//    asked of the number: its company master is there); else no company is current;
//  - the running mark as it was; when it was not read, "1" while a company is kept (whether the
//    program before ended normally is not known, so the next judgement tests and recovers its
//    files), else "0" (no company, nothing to recover);
//  - the save location when its 40 characters were read whole (followed by blanks, as the save
//    writes it), or when its first one was read blank (none kept); else none;
//  - the bytes no function uses as they were where they were read, blanks beyond.
struct ControlRebuild {
  CMK::Rec record;
  enum class Company { None, Kept, Lost };
  Company company = Company::None;
  // Lost: the number the file held when it was four digits naming no company whose files stand
  // ("0003"); empty when the number was cut away, was not digits, or nothing of the record was
  // there.
  std::string lost_number;
  bool location_lost = false;   // the location was not read whole: none is kept
  bool mark_lost = false;       // the running mark was not read
};
// The record to write for a control file whose bytes are `bytes` (as they lie on the disk, at most
// the first record's read); nullopt when its record 1 can be used and needs no rebuild.
std::optional<ControlRebuild> rebuild_control(std::string_view bytes, const std::function<bool(int file_no)>& company_stands);

}  // namespace hrb
