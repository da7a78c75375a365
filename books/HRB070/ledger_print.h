// The ledger print run (印刷開始 of HRB070H1): the accounts of the ranges, selected by ledger kind,
// each with its balance at the start of the printed range and its postings in the chosen order,
// through one account run over the ledger walker and one emitter per paper (continuous form, A4,
// the dedicated ledger stock) that composes and writes its records.  One print file per run.
//
//   hrb070::PrintRequest rq = ...;                  // the screen's fields and the work area
//   hrb070::PrintSource src{km, mt, zr, jm, periods};
//   hrb070::RunResult r = hrb070::print_ledgers(rq, src, host);
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "books/HRB070/print_rules.h"
#include "common/records/djm.h"
#include "common/report_print.h"
#include "runtime/files/keyed_file.h"

namespace hrb::hrb070 {

// One account range: the lower and upper bound as external code and sub-account code (6 digits);
// an upper bound of 0 is an empty entry.
struct AccountRange {
  std::int64_t low = 0, high = 0;
};

struct PrintRequest {
  int ledger = 1;              // GI-TYOHYO-KB: 1 補助元帳, 2 総勘定元帳
  int order = 1;               // GI-JUNJO-KB: 1 入金優先, 2 入力順
  int paper = 1;               // GI-YOUSI-KB
  std::int64_t low_period = 1, high_period = 14;
  std::int64_t first_date = 0, last_date = 0;   // GSYMD, GEYMD
  int start_page = 1;          // GI-PAGENO's last four digits
  bool month_pages = false;    // GI-KMKAIPE-KB 2: a new page for each month
  bool sub_only = false;       // GI-HJOUT-KB 2
  std::array<AccountRange, 15> ranges{};
  // The detail options (HRB070-WORK-COMMON-AREA).
  int teki = 1, zeik = 1, swno = 1, kyusi = 1, kmnm = 1, jmcd = 1, jmnm = 1, pgno = 1;
  int injiiti = 1, yokoiti = 1, pggyo = 29;
};

struct PrintSource {
  files::KeyedFile& km;
  files::KeyedFile& mt;
  files::KeyedFile& zr;
  const DJM::Rec& jm;
  const PrintPeriods& periods;
  std::string journal_name = {};   // the journal's name as FGET-PRC gives it, for its message
};

// What the run asks of its screen.
class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // The paper question (title "元帳を印刷します"); true for Yes.
  virtual bool ask_paper(common::Paper paper) = 0;
  virtual void notice(const std::string& text) = 0;
  // The label 印刷中 shown while the run prints.
  virtual void printing(bool on) = 0;
};

enum class RunResult {
  Refused,     // the periods or dates: a notice, no print file
  Printed,     // at least one page (or a paper question)
  Nothing,     // "該当の元帳が有りません！"
  Unreadable,  // the journal, the account master or the tax-rate master could not be read: told, the run stopped
};

RunResult print_ledgers(const PrintRequest& rq, const PrintSource& src, PrintHost& host);

}  // namespace hrb::hrb070
