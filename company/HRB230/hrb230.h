// 事業所変更: the company list of the data menu.  Lists the registered companies from the
// registration list in one of five orders within five ranges, makes a chosen company the current
// company, deletes a company with its files, and rebuilds the registration list from the company
// files (on F9, and by itself when the list is missing or shows no company).
#pragma once

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/sls.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "choosers/company_list/company_list.h"

namespace hrb::company {

class HRB230 : public form::Program {
 public:
  explicit HRB230(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void hrb230_opened();
  void hrb230_close();
  void pf1_click();
  void pf2_click();
  void range_return(const char* from, const char* to, const char* next, bool text);
  void gno_return();
  void dsptbl_click();
  void choose(bool typed);
  void unmark_choice();
  void switch_company();
  void delete_questions(bool typed);
  void back_to_selection();
  void pf4_click();
  void pf9_click();
  void timer1_timer();

  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile ls_;
  CompanyList list_;
};

}  // namespace hrb::company
