// 科目一覧表: the account list print.  The user chooses main accounts only (1) or main accounts
// with their sub-accounts (2); each run prints the current company's whole chart of accounts on
// A4 plain paper (form HRB322A) and the screen stays open for another run.
#pragma once

#include "accounts/common/list_screen.h"

namespace hrb::accounts {

class HRB322 : public ListScreen {
 public:
  explicit HRB322(form::Runtime& rt);
  static const Texts& texts();

 private:
  void run(int) override { print1(); }
  void print1();
};

}  // namespace hrb::accounts
