// The two files of the installation's data that the program's start and mkinstall make again when
// they are lost or cannot be used, by one rule for both:
//  - the control file S0000CMK.DAT (the current company, the running mark, the save location):
//    one that is not there, or whose record 1 cannot be used, is made again from what of it reads
//    and from the companies the data folder shows (rebuild_control);
//  - the management file S0000CMS.DAT (the era table, the accounting styles offered, the
//    association's name and a master password, as the installation ships them and only the
//    maintenance tool HRB910 changes them): one that is not there, holds no record "1" or whose
//    contents are at fault is made again whole from the record the installation ships
//    (rebuild_management, shipped_management: cms.tsv, built into the program).
//
//   const auto shown = [&] { return install::companies_in(data_folder); };
//   if (const auto r = install::rebuild_control(bytes, shown)) put(r->record);   // nullopt: whole
//   const install::ManagementRebuild m = install::rebuild_management(cms_path, install::shipped_management());
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/records/cmk.h"
#include "common/records/scms.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/status.h"

namespace hrb::install {

// What the data folder shows of its companies, which a control file made again keeps current.
struct CompaniesShown {
  std::set<int> masters;                  // the numbers whose company master (D????JM.DAT) stands
  std::optional<std::set<int>> listed;    // the registration list's companies (entries not free); nullopt: unread
  // A call the system failed looking at them (the folder's listing, a lock, an open or a read of
  // the list): its status and file, and what is known for all that.
  files::FileStatus failed;
  std::filesystem::path failed_file;
  enum class Known { All, Masters, Nothing };   // Masters: the list's read failed; Nothing: the folder's listing
  Known known = Known::All;
  bool stands(int file_no) const { return masters.count(file_no) != 0; }
  // The one company the list and the masters show, when both show exactly that one.
  std::optional<int> only() const;
};
// The data folder `folder` (a host path: DATA, or the one NRPATH.SET names) looked at: the
// company masters it holds and the companies of its registration list S0000LS.DAT.  A list that
// is not there or whose contents are at fault (damage, another layout) is unread; one that a call
// the system failed kept from being read is a failure (`failed`), as is a folder that cannot be
// listed.
CompaniesShown companies_in(const std::filesystem::path& folder);
// Looked at only when the rebuild needs it (a control file whose record reads whole is not).
using ShowCompanies = std::function<CompaniesShown()>;

// A control file made again.  Each field is kept where it was read whole and means what it says:
//  - the company number when it is four digits and that company's master stands; one that was not
//    read (the file not there, the number cut away or not digits) gives the one company the data
//    folder shows (CompaniesShown::only), else no company current;
//  - the running mark as it was; when it was not read, "1" while a company is current (whether the
//    program before ended normally is not known, so the next judgement tests and recovers its
//    files), else "0" (no company, nothing to recover);
//  - the save location when its 40 characters were read whole (followed by blanks, as the save
//    writes it), or when its first one was read blank (none kept); else none;
//  - the bytes no function uses as they were where they were read, blanks beyond.
struct ControlRebuild {
  CMK::Rec record;
  enum class Company {
    None,   // no company current: the file named none, or nothing of it read and no company stands
    Kept,   // the number read, its company's master stands
    Only,   // the number not read: the one company the list and the masters show made current
    Lost,   // the number read names no company that stands (lost_number), or none read among several
  };
  Company company = Company::None;
  // Lost: the number the file held when it was four digits naming no company whose master stands
  // ("0003"); empty when the number was not read.
  std::string lost_number;
  bool location_lost = false;   // the location was not read whole: none is kept
  bool mark_lost = false;       // the running mark was not read
  // The companies were needed and a call the system failed kept them from being looked at
  // (CompaniesShown::failed): nothing is decided on what is not known, so the record is not to be
  // written; the file is left as it is, and the failure told.
  files::FileStatus companies_failed;
  std::filesystem::path companies_file;
  // The record's company number ("0012"; "0000" for none).
  std::string number() const;
};
// The record to write for a control file whose bytes are `bytes` (as they lie on the disk, at most
// the first record's read; nullopt: the file is not there), or nullopt when its record 1 can be
// used and needs no rebuild.  A control file cannot be used when it is not there, shorter than one
// record (cut short), when record 1 holds nothing (only X'00' bytes, as a relative file's empty
// slot), or when its company number is neither four digits nor blank (it names no file).
std::optional<ControlRebuild> rebuild_control(std::optional<std::string_view> bytes, const ShowCompanies& shown);

// The management file's record "1" as the installation ships it (cms.tsv as the build read it).
const SCMS::Rec& shipped_management();

// How a look at the management file came out.
struct ManagementRebuild {
  enum class Result {
    Whole,       // its record "1" read: left as it is
    MadeAgain,   // not there, without its record or at fault (`found`): made again whole
    Failed,      // made again, and the write failed (`failed`, at the call `step`): the next look makes it again
    Unread,      // a call the system failed opening or reading it (`failed`): left as it is
  };
  Result result = Result::Whole;
  files::FileStatus found;     // what the file was found as: "35" not there, "23" no record "1", "92", "39"
  files::FileStatus failed;
  // The step whose call failed (the read, or the making's open or write), for the failure's text
  // to choose the call from it and what the file layer noted (common::call_failure_text).
  files::FailedCall::Kind step = files::FailedCall::Kind::Read;
};
// The management file at `file` (a host path) made again whole from `shipped` when it is not there,
// holds no record "1", or its contents are at fault (damage, another layout): what of it no screen
// can read is lost already, and what HRB910 had changed in it is to be changed again there.
// Written through an open for output, which puts the new file in
// place whole; a write or a commit that fails after it leaves a file that was not there not there,
// and one that was in its place without its record, which the next look makes again (as it does
// after a kill in between).  A lock or a call the system failed is left to the screens that read it.
ManagementRebuild rebuild_management(const std::filesystem::path& file, const SCMS::Rec& shipped);

}  // namespace hrb::install
