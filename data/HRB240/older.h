// The registration of a data set of the older product generation: its files (the identification
// record NR.ID and the record files DFJM ... DFS1 at the save location), the volumes they span,
// the account-code conversion table HRB240.INI, and the conversion of the company master, the
// account master, the journal with its descriptions, the two description masters and the
// depreciation data (fixed assets, their table, dairy cattle) into the work files of a company
// being registered or replaced (store/companies/new_company.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/status.h"
#include "store/companies/new_company.h"

namespace hrb::hrb240 {

// A call of company file `fid` under its work name (of `nc`) that failed in a step of a set's
// registration, current or older: `made` the call that gave the failure (the open that makes or
// reads the file, a read, a write), `step` the kind of the step's own calls of the file and `own`
// (UTF-8, told as it is before the code; empty: none) its words of one of them failing.  Told by
// the file's name and path, the kind of the call and its code (common::step_failure_text), then
// the conversion's closing line "変換登録を中止します。".  CP932.
std::string work_failure_text(const company::NewCompany& nc, std::string_view fid, files::FileStatus s,
                              files::FailedCall::Kind made, files::FailedCall::Kind step, std::string_view own);

}  // namespace hrb::hrb240

namespace hrb::hrb240::older {

enum File { kNrId, kDfjm, kDfkm, kDfmt, kDfst, kDftm, kDftk, kDfms, kDftb, kDfs1, kFileCount };

struct FileInfo {
  std::string_view name;     // at the save location
  std::uint32_t len;
  std::string_view code;     // the continuation code of NR.ID
};
extern const FileInfo kFiles[kFileCount];

// The identification record NR.ID.
struct Ident {
  int volno = 1;
  char last = 'L';
  std::string next = "  ";
  char kaikei = '0';
  std::string mark = "     ";
};
// False when NR.ID is there but cannot be read whole (a damaged set: refused).
bool read_ident(const std::filesystem::path& folder, Ident& out);

// The first record of an older file at `folder` (empty when it cannot be read).
std::string first_record(const std::filesystem::path& folder, File f);

// The account-code conversion table HRB240.INI.
class CodeTable {
 public:
  bool load(const std::filesystem::path& file);   // false: the file cannot be read
  // CVT-KCD: main and sub code converted; the line's name flag (0 when no line matched).
  int convert(int& main, int& sub) const;
  std::size_t size() const { return lines_.size(); }

 private:
  struct Line { int old_main, old_sub, new_main, new_sub, flag; };
  std::vector<Line> lines_;   // at most 200
};

// READ-DFKM: whether the older capital account (400-000) holds a balance.
bool capital_balance(const std::filesystem::path& folder);

// The one date rule of older dates: the calendar kind of a company master built from an older
// one (the older mark when it is 1 or 2, else 1 below year 90 and 2 from it), and the eight-digit
// form of a YYMMDD date (century 00 for era years; 19 for 51-99 and 20 for 00-50 in western years).
int calendar_kind(const char* dfjm);
std::int64_t eight_digits(std::int64_t yymmdd, int kind);

// The company master of the converted company (its period ends on 28 February moved to the 29th).
DJM::Rec convert_master(const char* dfjm, bool corporation, std::int64_t today);

// What the conversion asks of the screen.
struct Ui {
  std::function<void(const std::string&)> step;       // the label of the step (CP932)
  std::function<void(std::int64_t)> count;            // every tenth record
  std::function<void(const std::string&)> line;       // a line of the message list (CP932)
  std::function<bool(int volume)> next_volume;        // asked for and identified; false: given up
};

// The older files read over their volumes.
class Reader {
 public:
  Reader(std::function<std::filesystem::path()> folder, Ui& ui) : folder_(std::move(folder)), ui_(ui) {}
  std::filesystem::path folder() const;
  // Every file of the medium now in the drive is a whole number of its records.  The file that is
  // not ("" when all are).
  std::string check_medium() const;
  // The records of file f in order, over volumes.  False: a read failed or the user gave up
  // (`cancelled`).
  bool read(File f, const std::function<bool(const char*)>& take, bool* cancelled);
  Ident ident;   // of the medium read last
  int volume = 1;

 private:
  std::function<std::filesystem::path()> folder_;
  Ui& ui_;
};

// A failure of the conversion: its message (CP932) for the screen's OK box.
struct Failure {
  bool failed = false;
  std::string message;
  bool cancelled = false;
};

// MAKE-MASTER-DOS, REST-JM-DOS, REST-KM-DOS and the journal and description steps in the order of
// the set's mark ("*SV3*": descriptions first), into the work files of `nc`.  `journal`: the
// postings written.
Failure convert(Reader& reader, company::NewCompany& nc, common::FileIds& ids, const CodeTable& table, bool corporation,
                std::int64_t today, Ui& ui, DJM::Rec& master, std::int64_t& journal);

// REST-MS-DOS, REST-TB-DOS and REST-S1-DOS: the older fixed assets, fixed-asset table and dairy
// cattle into the work files of `nc`, with the dates of the cattle by the calendar kind of
// `master`, which gets the dairy-cattle mark when a cattle record was written.  `master_written`:
// the master is among the work files already (a converted company); otherwise it is written there
// when it is marked.
Failure convert_depreciation(Reader& reader, company::NewCompany& nc, Ui& ui, DJM::Rec& master, bool master_written);

}  // namespace hrb::hrb240::older
