// 摘要一覧表: the description list print.  Output kind 1 prints the general descriptions (form
// HRB324A), kind 2 the descriptions per account (form HRB324B); the screen stays open after a
// run, except after a run that found nothing to print.
#pragma once

#include "accounts/common/list_screen.h"

namespace hrb::accounts {

class HRB324 : public ListScreen {
 public:
  explicit HRB324(form::Runtime& rt);
  static const Texts& texts();

 private:
  void run(int kind) override { kind == 1 ? print1() : print2(); }
  void print1();
  void print2();
};

}  // namespace hrb::accounts
