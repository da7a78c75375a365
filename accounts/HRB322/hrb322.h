// 科目一覧表: the account list print.  The user chooses main accounts only (1) or main accounts
// with their sub-accounts (2); each run prints the current company's whole chart of accounts on
// A4 plain paper (form HRB322A) and the screen stays open for another run.
#pragma once

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class HRB322 : public form::Program {
 public:
  explicit HRB322(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void hrb322_opened();
  void hrb322_close();
  void gkamoku_return();
  void push_click(int option);
  void print1();

  common::FileIds ids_;
  files::KeyedFile jm_;
  DJM::Rec jm_rec_;
};

}  // namespace hrb::accounts
