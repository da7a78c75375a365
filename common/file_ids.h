// File ids to paths: every screen names a data file by a 4-character id ("DJM ", "SLS ", "SCMS",
// "DTX2") and opens it under the 64-byte path this gives.
//
//   common::FileIds ids;                         // one per screen program (a member)
//   std::string path = ids.fget_prc("DJM ");     // "DATA\D0012JM.DAT" padded to 64; blanks: none
//   if (km.open(path, files::OpenMode::IO) != files::status::kOk) { ... }   // a blank path fails the open
//   std::string other = ids.fget_prc_for("DJM ", 7);   // company 0007's master, whoever is current
//
// The rule:
//  - "SCMK" is always "DATA\S0000CMK.DAT" (the control file lies below the current folder,
//    whatever the path file says);
//  - an id beginning with "S" is a system file of number 0000 in the data folder;
//  - any other id needs a current company: the company this program names (below) while it names
//    one, else the control file's, read at every resolution; when the control file cannot be
//    opened, has no record 1 or holds company number 0000 (or blanks), or the program names no
//    company current, the result is 64 blanks.  An id beginning with "T" takes the number 9999,
//    any other the company number exactly as the control file holds it;
//  - path = data folder up to its first blank, a "\" unless it already ends with one, the id's
//    first letter, the 4-digit number, the id's other letters up to the first blank, ".DAT";
//    a path longer than 64 bytes gives blanks like a missing company (cut short, it would name
//    another file: the same one for several ids or companies).  So every file has its path only
//    below a data folder of at most kLongestDataFolder bytes (51; a closing "\" not counted):
//    the programs refuse to start on a longer one (data_folder_fits).
// The data folder is the first line of NRPATH.SET in the current folder (its first 80 bytes),
// read once by each FileIds at its first resolution that needs it and kept for its life;
// "DATA" when the file is missing, empty or its first line blank.
//
// The company a program names.  The control file is the installation's, shared by every program
// of it: read at every resolution, it would let a screen or a run of this program take some files
// from one company and the next from another that a second program made current meanwhile (a save
// copying the head office's account master and a new company's journal).  So once the program
// names a company, its ids resolve to that one whatever the control file says, until it names
// another: its menus name the company the control file names as they read it (app/company.h), a
// program started for one screen the one current at its start, and a company this program makes
// current itself (its company list, a new company, a consolidation, a registration) is named in
// place of the one named as it writes the control file; a run names the control file's company
// for its own life when nothing names one (CompanyPin; a test).  The company named is held
// (name_and_hold) as the menus hold theirs: every start names and holds its company, and the name
// and the hold move together.  Another program's change of the control file is seen by the menus
// at their next reading, which tell it (before they open a screen, as a screen closes back to
// them, as they are switched to), and by a run at its start (CompanyPin::as_named), which tells it
// once for that change and does not run: the runs after go on with the company the screen shows.
// A change this program makes is seen at once.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "common/records/snr.h"
#include "runtime/files/status.h"

namespace hrb::common {

inline constexpr std::size_t kPathWidth = 64;       // SYS-FLNAM
inline constexpr std::size_t kDataPathWidth = 80;   // DATAPATH
inline constexpr std::string_view kControlFile = "DATA\\S0000CMK.DAT";
inline constexpr std::string_view kPathFile = "NRPATH.SET";
// The longest name the rule gives a data file: a letter, four digits, three letters, ".DAT"
// ("S0000CMK.DAT"), and the longest data folder below which every such name fits in its path.
inline constexpr std::size_t kLongestFileName = 12;
inline constexpr std::size_t kLongestDataFolder = kPathWidth - 1 - kLongestFileName;

// A data file's name without its folder, by the rule above: the id's first letter, the 4-digit
// number and the id's other letters, up to the first blank, then ".DAT" ("DJM ", "0012" ->
// "D0012JM.DAT").  Header only: a tool that reads files alone (datdump) names them by the same
// rule.
inline std::string data_file_name(std::string_view sys_fid, std::string_view number) {
  std::string name(sys_fid.substr(0, 1));
  name.append(number);
  name.append(sys_fid.substr(name.empty() ? 0 : 1));
  name.resize(std::min(name.size(), name.find(' ')));
  return name + ".DAT";
}
// Whether the file name `name` ends in `ext` (".DAT"), in either case.
inline bool has_extension(std::string_view name, std::string_view ext) {
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  return name.size() >= ext.size() && std::equal(ext.begin(), ext.end(), name.end() - ext.size(),
                                                 [&](char a, char b) { return upper(a) == upper(b); });
}

// The four digits after a data file name's first letter (D0012MT.DAT: 12); -1 when they are not
// four digits.
inline int file_number(std::string_view name) {
  if (name.size() < 5) return -1;
  const std::string digits(name.substr(1, 4));
  return digits.find_first_not_of("0123456789") == std::string::npos ? std::stoi(digits) : -1;
}

// Whether `name` (a file name without its folder) is one a data file is named by under the rule
// above with extension `ext`: a letter, four digits, one to three letters or digits of the id,
// then `ext` (".DAT"), in either case: "D0012MT.DAT", "S0000CMK.DAT", "T9999WK.DAT".
inline bool is_data_file_name(std::string_view name, std::string_view ext = ".DAT") {
  auto alnum = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); };
  if (name.size() < 6 + ext.size() || name.size() > 8 + ext.size() || !has_extension(name, ext)) return false;
  const std::string_view stem = name.substr(0, name.size() - ext.size());
  if (!alnum(stem[0]) || (stem[0] >= '0' && stem[0] <= '9') || file_number(stem) < 0) return false;
  return std::all_of(stem.begin() + 5, stem.end(), alnum);
}

// A file number (0-9999) as a file name holds it: four digits (12 -> "0012").
inline std::string file_number_digits(int file_no) {
  std::string number = std::to_string(file_no % 10000);
  number.insert(0, 4 - number.size(), '0');
  return number;
}
// The same for file number `file_no` in four digits ("SLS ", 0 -> "S0000LS.DAT").
inline std::string data_file_name(std::string_view sys_fid, int file_no) {
  return data_file_name(sys_fid, file_number_digits(file_no));
}

// The file id of the account model of business type `business_type` (JM-BUSINESS-TYPE: 1 a
// general business, 2 a builder, 3 real estate, 4 a farm): "SNR1" to "SNR4", the model company
// creation makes a chart from; none for any other type, which has no model.
inline std::optional<std::string_view> model_file_id(std::int64_t business_type) {
  if (business_type < 1 || business_type > static_cast<std::int64_t>(std::size(SNR::kFileIds))) return std::nullopt;
  return SNR::kFileIds[business_type - 1];
}

class FileIds {
 public:
  FileIds() = default;

  // FGET-PRC: the path of a file id (4 bytes; a shorter id counts as padded with blanks) as a
  // 64-byte field padded with blanks, or 64 blanks when no path can be given.
  std::string fget_prc(std::string_view sys_fid);

  // The same without the padding: empty when no path can be given.
  std::string path(std::string_view sys_fid);

  // The rule for the files of company `file_no` instead of the current one (the company list,
  // the deletion and the rebuild of the registration list name other companies' files): the
  // number takes the place of the control file's, which is not read.  "SCMK", "S" and "T" ids
  // resolve as above; a company id of a number outside 1-9999 gives blanks (empty).
  std::string fget_prc_for(std::string_view sys_fid, int file_no);
  std::string path_for(std::string_view sys_fid, int file_no);

  // The number company ids resolve to now, exactly as the control file held it ("0012"): the
  // company the program names, else the control file's; empty when there is none.  The company
  // a writer stamps (the registration list's entry) is this one.
  std::string company_number();
  // The same as a number, 0 when there is none.
  int company_file_no();

  // Why the last path or company number asked for could not be given for want of the control
  // file (a program that names no company reads it at each resolution): the status of its open
  // or of its record's read, "00" when it was read or not needed.  An opening tells that failure,
  // naming the control file, rather than the blank name the path gives.
  files::FileStatus control_file_status() const { return control_status_; }

  // DATAPATH as kept so far: 80 bytes, blank before the first resolution that needed it.
  const std::string& datapath() const { return datapath_; }

  // The data folder as the paths take it (the path file read when it has not been): up to its
  // first blank ("DATA", "D:\BOOKS\").
  std::string data_folder();
  // Whether every data file has its path below the data folder: the folder, a closing "\" not
  // counted, is at most kLongestDataFolder bytes.  Below a longer one some ids, then every id,
  // give blanks, so that a screen would fail to open its files without a word.
  bool data_folder_fits();

 private:
  void load_datapath();
  // The path of a 4-byte id; `company` is the 4-digit number of company ids (empty: none).
  std::string resolve(const std::string& fid, std::string_view company);
  std::string build(char letter, std::string_view number, std::string_view rest);

  std::string datapath_ = std::string(kDataPathWidth, ' ');
  std::string kept_line_;       // first line of the path file as read (blank: nothing read)
  bool line_read_ = false;
  files::FileStatus control_status_;
};

// The current company's 4-digit file number from record 1 of the control file, exactly as the
// record holds it; empty when the file cannot be opened or read, or the number counts as zero
// ("0000", blanks).
std::string current_company_number();
// The same, nullopt when the control file cannot be opened or its record 1 read (a failure, not
// the absence of a current company, which is ""); `why` then gets the status of that open or read.
std::optional<std::string> control_file_company(files::FileStatus* why = nullptr);

// The company the program names (above), as the control file held it ("0012"; empty: no company
// current); nullopt while it names none.  The program's one thread of screens names it.
std::optional<std::string> named_company();
// The program names company `number` (as current_company_number gives it) and holds it shared
// (files::GroupHold on its master, as a program holds a company while it has one of its files
// open) from now until it names another or none, so that no other program deletes it, registers
// a saved company over it or rolls it into its next year meanwhile: each waits for this one and,
// given up, is refused; this program's own commits of it go on (the hold turns into their lock).
// Every start names and holds its company so: the menus at each reading of the control file
// (app/company.h), a program started for one screen and a program of its own
// (store/companies/program_start.h) as they start, a tool's run.  "00" (also for no company), or
// "93" when the user chose not to wait for another program's commit of it: named all the same,
// held not (the next name_and_hold takes it).
files::FileStatus name_and_hold(std::string_view number);
// The program names company `number` without holding it (a run's pin, a test): a hold of another
// company is let go.  forget_named_company: none again, nothing held (the program ends).
void name_company(std::string_view number);
void forget_named_company();
// This program has made company `file_no` current itself (0: none current): when it names a
// company, it names that one from now on, and holds it when it held the one named.
void made_current(int file_no);

// A run's start that found the control file naming `now` while the program names another
// (CompanyPin::as_named false): true the first time for that change of the company named, false
// after, so that the user is told once (common::told_if_changed) and the runs after go on with
// the company the program names.  Naming another company starts afresh.
bool first_told_of(std::string_view now);

// A run that works on one company from its start to its end (a save, a print, an aggregation):
//
//   const common::CompanyPin pin;
//   if (common::told_if_changed(*this, pin)) return;   // common/in_use.h
//
// Made, it reads the control file: when the program names a company, whether the control file
// still names it (as_named; the run tells otherwise, once, and does not run); when it names none
// (a tool, a test, the start before the menus read), the control file's company is named until
// the pin ends, so that every file of the run is that company's whatever another program makes
// current meanwhile.  Pins nest: an inner one finds the outer's named.
class CompanyPin {
 public:
  CompanyPin();
  ~CompanyPin();
  CompanyPin(const CompanyPin&) = delete;
  CompanyPin& operator=(const CompanyPin&) = delete;

  // The control file named, as the pin was made, the company the program names.
  bool as_named() const { return as_named_; }
  // The company the control file named then ("0012"; empty: none).
  const std::string& now() const { return now_; }

 private:
  std::string now_;
  bool named_here_ = false;
  bool as_named_ = true;
};

}  // namespace hrb::common
