// The rules of the transfer-slip print HRB060, apart from its screen: the fiscal year and the
// ranges, the extraction of journal lines into slip lines, the pages of the preview and the slips
// of the print run.
//
//   slips::Extraction x(names, [&](const HRB060W::Rec& r) { return work.write(r.data()) == files::status::kOk; });
//   for (each debit-side posting of the ranges, in date and key order) if (!x.add(p)) ...;
//   x.finish();
//   slips::Page p = slips::page_from(work, std::string(16, '0'), files::Rel::GE, prev_date);
//   slips::SlipPrint run([&](const HRB060A::Rec& r) { return pr.write("HRB060A", "ALLF", r.view()) == files::status::kOk; });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "journal/HRB060/records.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::slips {

inline constexpr int kSundry = 999;   // main account of the sundry account 諸口

// ---- the fiscal year and the ranges

// First and last day of the fiscal year: JM-KYMD (the start the company was created with) and
// JM-SYMD(13).
struct FiscalYear {
  std::int64_t start = 0, end = 0;
};
FiscalYear fiscal_year(const DJM::Rec& jm);

// Where a refused range sends the focus.
enum class Focus { FromDate, ToDate, ToSlip };
struct Refusal {
  const char* message;   // UTF-8
  Focus focus;
};

// Enter in the from-date: not before the fiscal start.
std::optional<Refusal> check_from_date(std::int64_t from, const FiscalYear& fy);
// Enter in the to-date: inside the fiscal year, not before the from-date.
std::optional<Refusal> check_to_date(std::int64_t from, std::int64_t to, const FiscalYear& fy);
// Enter in the last slip number: both ranges, in this order: the slip numbers, the to-date, the
// from-date, the order of the dates.
std::optional<Refusal> check_ranges(std::int64_t slip_from, std::int64_t slip_to, std::int64_t from, std::int64_t to,
                                    const FiscalYear& fy);

// ---- the extraction

// The short name of each account read once from the account master (12 bytes, blanks when the
// account does not exist).  A read that failed gives blanks too, and is kept in failure(): the
// slips printed with it would name no account where the master holds one.
class ShortNames {
 public:
  explicit ShortNames(files::KeyedFile& km) : km_(km) {}
  const std::string& operator()(std::int64_t account);
  // The first read that failed (not an account not there); "00" while none has.
  files::FileStatus failure() const { return failure_; }

 private:
  files::KeyedFile& km_;
  std::unordered_map<std::int64_t, std::string> names_;
  files::FileStatus failure_ = files::status::kOk;
};

// Journal lines to slip lines.  Given the debit-side postings of the ranges in date and key order,
// it writes one slip line for each journal line with two real accounts; a line that books its
// debit account against the sundry account (A/諸口) waits for the next line of the same date and
// slip, and when that books the sundry account against a credit account (諸口/B) both become one
// slip line (the key, date and descriptions those of the second).  A waiting line that the next
// posting cannot complete is written alone, with a blank credit side.
class Extraction {
 public:
  using Names = std::function<std::string(std::int64_t account)>;   // 12-byte short name
  using Write = std::function<bool(const HRB060W::Rec&)>;           // false: the write failed
  Extraction(Names names, Write write) : names_(std::move(names)), write_(std::move(write)) { rec_.initialize(); }

  // One debit-side posting; false when a slip line could not be written.
  bool add(const DMT::Rec& posting);
  // The line still waiting, if any; false when it could not be written.
  bool finish();
  int written() const { return written_; }

 private:
  bool flush();
  Names names_;
  Write write_;
  HRB060W::Rec rec_;
  int pending_ = 0;   // 0 nothing, 1 a debit side waiting for its credit side, 2 a complete line
  int written_ = 0;
};

// ---- the preview

// One page of the preview: the lines of one date, at most seven.
struct Page {
  static constexpr int kRows = 7;
  std::vector<HRB060W::Rec> lines;
  std::int64_t date = 0;
  bool show_slip_no = false;        // only a page of one line shows its slip number
  std::string first_key, last_key;  // the whole keys of its first and last line
  std::int64_t debit_total = 0, credit_total = 0;
  bool continued() const { return debit_total != credit_total; }   // 次頁に続く
  bool empty() const { return lines.empty(); }
};

// The page that starts at the first line whose key is `rel` (GE or GT) `key`, forward; its slip
// number shows when it has one line and its date is not that of the page shown before
// (`prev_date`).  Failed when the work file could not be read: no page cut short is shown.
files::Got<Page> page_from(files::KeyedFile& work, std::string_view key, files::Rel rel, std::int64_t prev_date);
// The page that ends with the last line before `first_key`: up to seven lines of that line's
// date, read backwards.  A page of fewer than seven lines is to be shown again forward from its
// first line (page_from), as the forward pages are.  Failed likewise.
files::Got<Page> page_before(files::KeyedFile& work, std::string_view first_key);

// ---- the print run

// Slip lines to printed slips: one slip per date with up to seven lines, further slips for the
// date's further lines; only the date's last slip carries the totals (of all its lines), and only
// a slip of a date's first line its slip number.
class SlipPrint {
 public:
  using Write = std::function<bool(const HRB060A::Rec&)>;   // false: the print file failed
  explicit SlipPrint(Write write) : write_(std::move(write)) {}

  // One slip line; false once a write has failed (nothing more is written).
  bool add(const HRB060W::Rec& line);
  bool finish();
  int slips() const { return slips_; }

 private:
  bool put();
  Write write_;
  HRB060A::Rec rec_;          // blanks
  std::int64_t date_ = 0;
  int rows_ = 0;
  std::int64_t debit_ = 0, credit_ = 0;
  bool failed_ = false;
  int slips_ = 0;
};

}  // namespace hrb::slips
