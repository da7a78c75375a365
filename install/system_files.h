// The system files of an installation, built from the text sources: every record checked before
// anything is written, then written into the data folder through the file layer with the record
// layouts of common/records.
//
// Source files (in the data folder of the build, install-data/data):
//   szr.tsv, tax_rates.tsv        tax-rate master S0000ZR.DAT and the rate generations it follows
//   snr1.tsv ... snr4.tsv         account models S0000NR1.DAT ... S0000NR4.DAT; the general one,
//                                 snr1.tsv, also makes the account model "SNR " S0000NR.DAT of the
//                                 description model editor (an individual's account master)
//   st1.tsv                       description model S0000T1.DAT (codes 001-400, unlisted ones blank)
//   st21.tsv ... st24.tsv         per-account description models S0000T21.DAT ... S0000T24.DAT
//   sktm.tsv                      fixed-asset table model S0000KTM.DAT
//   old_rates.csv                 old rates S0000KR.DAT; also shipped as 旧減価償却率表.CSV
//   new_rates.tsv                 new rates S0000KRS.DAT (sets 200704 and 201204)
//   cms.tsv                       management file S0000CMS.DAT (era table); also built into the
//                                 library, from which the start makes a lost one again (made_again.h)
//   skp.tsv                       aggregation parameters S0000KP.DAT, written whole only when
//                                 missing (update_aggregation_kinds on a file already there)
//   skp_earlier.tsv               the lines earlier installations wrote, kind by kind: a kind of a
//                                 file still holding exactly them is brought up to date
// and the control file S0000CMK.DAT with its record 1 (no company current, running mark "0"), or,
// made again over a data folder with companies, as made_again.h makes it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/cmk.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/scms.h"
#include "common/records/skp.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/records/sktm.h"
#include "common/records/snr.h"
#include "common/records/szr.h"
#include "install/made_again.h"
#include "install/source_table.h"

namespace hrb::install {

// One generation of consumption-tax rates (first digit of a tax class).
struct TaxGeneration {
  int digit = 0;             // 1 5 %, 2 8 %, 3 reduced 8 %, 4 10 %
  std::string name;          // CP932
  int rate = 0;              // hundredths of a per cent (1000 = 10 %)
  int national = 0;          // its national part, hundredths of a per cent
  int local = 0;             // its local part
  std::int64_t from = 0;     // first day, YYYYMMDD
};

// The lines of one statement kind as an earlier installation wrote them (in key order).
struct EarlierKind {
  int kind = 0, version = 0;
  std::vector<SKP::Rec> lines;
};

// Every record the installation writes, checked.
struct SystemData {
  std::vector<TaxGeneration> generations;
  std::vector<SZR::Rec> tax_classes;
  std::array<std::vector<SNR::Rec>, 4> models;                 // business types 1-4
  std::vector<DKM::Rec> account_model;                         // "SNR ": model 1 as a new account master
  std::vector<DTM::Rec> descriptions;                          // 400 records, codes 001-400
  std::array<std::vector<DTK::Rec>, 4> account_descriptions;   // business types 1-4
  std::vector<SKTM::Rec> asset_table;
  std::vector<SKR::Rec> old_rates;
  std::string old_rates_heading;                               // CP932, line 1 of the text file
  std::vector<SKRS::Rec> new_rates;
  SCMS::Rec management;
  std::vector<SKP::Rec> aggregation_lines;                     // in key order
  std::vector<EarlierKind> earlier_aggregation;                // by kind and version
};

// Reads and checks every source of `folder`; throws SourceError on the first fault.
SystemData load_system_data(const std::filesystem::path& folder);
// The management record of the text of cms.tsv (`text`), checked as load_system_data checks it.
SCMS::Rec management_from_text(std::string_view text);

// The account model "SNR " (S0000NR.DAT, the account-master layout) that the description model
// editor pages through: every account of the general model SNR1 as company creation writes it
// into the account master of an individual's company (legal form 2, no departments).
inline constexpr int kAccountModelLegalForm = 2;
std::vector<DKM::Rec> account_model_of(const std::vector<SNR::Rec>& general_model);

// Description codes of the general description model: 001 to this, every one a record.
inline constexpr int kDescriptionCodes = 400;

// The old-rate text file the rate-table screen imports, in the program folder.
inline constexpr std::string_view kOldRatesFile = "旧減価償却率表.CSV";   // UTF-8
inline constexpr std::uint32_t kOldRatesLine = 64;

// Writes the old-rate text file (CP932 lines of 64 characters at most: the heading, then
// "life,straight-line,declining-balance" with three-decimal rates).  Throws std::runtime_error.
void write_old_rates_text(const std::filesystem::path& file, const SystemData& data);

// How the system files meet files already in the data folder.
enum class WriteMode {
  All,           // write every system file anew
  MissingOnly,   // write only the files that are not there yet
};

// Writes the system files into `data_dir` (created when missing).  The control file is kept
// whenever its record 1 can be used, whatever the mode: it carries the current company, the
// running mark and the user's save location.  One that is not there, or whose record cannot be
// used (cut short, none, a company number that names no file), is made again as the program's
// start makes it (rebuild_control of made_again.h), from what of it reads and the companies
// `shown` (not given: those of `data_dir`); one that cannot be read is left as it is.  The
// management file is written in mode All, and otherwise made again where it cannot be used
// (rebuild_management, as the start makes it).  `log` gets one line per file written.  Returns
// what the user should know of a file left as it was or made again (a parameter file that cannot
// be read or updated: "S0000KP.DAT: ..."; a control file made again and what it lost, unless it
// was a new installation's: "S0000CMK.DAT: ..."; a management file made again in its place or
// left unread: "S0000CMS.DAT: ...").  Throws std::runtime_error when a file cannot be written.
std::vector<std::string> write_system_files(const std::filesystem::path& data_dir, const SystemData& data,
                                            WriteMode mode,
                                            const std::function<void(const std::string&)>& log = {},
                                            const ShowCompanies& shown = {});

// The aggregation parameters, shared by every company.  The user maintains them on their own
// screen, so the shipped lines are written whole only when the file is missing, in every mode.
inline constexpr std::string_view kAggregationFile = "S0000KP.DAT";

// A parameter file already there, kind by kind of the shipped lines: a kind it holds no line of
// gets the shipped ones (added); a kind whose lines are all exactly one earlier installation's
// (`earlier`) has them replaced by the shipped ones (replaced); a kind the user changed, or that
// is as shipped, is left as it is.  A kind the user changed whose shipped lines have changed since
// the lines it was changed from (it is more like an earlier installation's lines than like the
// shipped ones, or as much) is named in `kept`, with how many lines differ from the shipped ones:
// the user is to know that the update did not bring them.  The update is one commit: a file that
// cannot be opened, a line that cannot be read, written or removed, or a commit that fails leaves
// the file byte for byte as it was, and `left` says why (nothing added, replaced or kept then).
struct KeptKind {
  int kind = 0;
  int differing = 0;   // lines, by key, that the shipped lines have otherwise or not at all, or lack
  bool operator==(const KeptKind&) const = default;
};
struct AggregationUpdate {
  std::vector<int> added, replaced;   // kinds
  std::vector<KeptKind> kept;         // kinds kept as the user changed them, though the shipped lines changed
  std::string left;                   // why the file was left as it was ("a line cannot be read (status 92)")
};
AggregationUpdate update_aggregation_kinds(const std::filesystem::path& file, const std::vector<SKP::Rec>& shipped,
                                           const std::vector<EarlierKind>& earlier);

// The file names of the system files, as they lie in the data folder (the aggregation
// parameters among them).
std::vector<std::string> system_file_names();

}  // namespace hrb::install
