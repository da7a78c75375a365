// 新年度作成: the new fiscal year of the current company.  Three answers (what becomes of the
// closing year: kept as a company of its own, erased, or saved first; era or western dates for the
// new year; renumbering of the fixed assets), the closing year's profit twice and the six lines of
// its appropriation, and on F6 the year update, which builds the new year beside the company's
// files and puts it in place in one step (year_update.h).  HRB220A is the page of instructions
// shown when the fixed-asset master cannot be opened for update.
#pragma once

#include <cstdint>
#include <string>

#include "profit.h"
#include "year_update.h"

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB220 : public form::Program {
 public:
  explicit HRB220(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void opened();
  void judge_opening();
  void close_files();
  void closechild();

  // The appropriation lines.
  void item_on(bool on);
  bool soneki();   // false: a read of the account master failed (told)
  void riekisyobun();
  bool profits_differ();
  bool refigure();
  void ready_for_f6();
  files::Got<DKM::Rec> by_code(std::int64_t kmcd);
  files::Got<DKM::Rec> by_external(std::int64_t external, std::int64_t sub);
  bool told_failure(const files::Outcome& read);
  void close_owner_account(int line, const DKM::Rec& owner, std::int64_t balance);
  void off_codes(int line, bool debit);
  void fresh_lines();
  bool take_account(DKM::Rec& r, const std::string& code, int line, bool debit, std::int64_t external, std::int64_t sub);
  void main_code_return(int line, bool debit);
  void sub_code_return(int line, bool debit);
  void amount_return(int line);
  void after_credit(int line);

  // The answers, F6.
  void gslc_return();
  void rkkbn_return();
  void grkbn_return();
  void pf6_click();
  files::Got<bool> nendchk();
  // How F6's update ended: the company rolled on; rolled on with the rest of its commit left to
  // the next start (rest_ says what); refused by a check of the answers or lines; stopped with the
  // company as it was, the screen as F6 found it, so that F6 runs it again as it stands.
  enum class Kousin { Done, Left, Refused, Stopped };
  Kousin kousin();
  bool check_lines();
  files::Got<std::int64_t> syobun_gokei();
  bool stop(const std::string& focus, const char* utf8);
  files::Got<bool> same_year_listed();

  common::FileIds ids_;
  files::KeyedFile km_;
  DJM::Rec jm_;
  bool failed_open_ = false;    // HRB220A shown: its closing ends this screen too
  bool soneki_done_ = false;    // W-SONEKI-FLG: the profits computed and compared once
  form::Color code_back_;       // a line's code field as the screen first shows it
  std::int64_t bs_profit_ = 0, pl_profit_ = 0;
  LineFigures figures_;         // what the profits and the owner's lines were made from
  bool line2_owner_ = false, line3_owner_ = false;
  int calendar_ = 0;            // W-RKKBN
  std::string rest_;            // Kousin::Left: what is left to the next start (CP932)
  // What is not whole by the recovery's rules (recovery::not_whole), as told after the screen's
  // first display or by the update at F6 (CP932): the profits of such a company may differ, and
  // their difference is not told again; empty when the company was judged whole.
  std::string not_whole_;
};

class HRB220A : public form::Program {
 public:
  explicit HRB220A(form::Runtime& rt);
  static form::FormDef layout();
};

}  // namespace hrb::company
