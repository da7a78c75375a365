// 摘要一覧表: the description list print.  Output kind 1 prints the general descriptions (form
// HRB324A), kind 2 the descriptions per account (form HRB324B); the screen stays open after a
// run, except after a run that found nothing to print.
#pragma once

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class HRB324 : public form::Program {
 public:
  explicit HRB324(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void hrb324_opened();
  void hrb324_close();
  void gkamoku_return();
  void push_click(int kind);
  bool ask(std::string_view title_utf8);
  void print1();
  void print2();

  common::FileIds ids_;
  files::KeyedFile jm_;
  DJM::Rec jm_rec_;
};

}  // namespace hrb::accounts
