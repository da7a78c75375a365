// 科目モデル一覧表印刷選択 (HRBA110H): prints, with their external codes, the main accounts of one
// account model (business types 1-4) or of the current company (5) on A4 plain paper (form
// HRBA110A).  Opened by HRBA110's F2; nothing is passed in or back.
#pragma once

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class HRBA110H : public form::Program {
 public:
  explicit HRBA110H(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void opened();
  void closed();
  void radio_click(int type);
  void gi_gyosyu_return();
  void gi_kaisi_click();
  void print1();
  bool choice_valid(const Decimal& v) const;

  common::FileIds ids_;
  files::KeyedFile km_f_, jm_f_;
  DJM::Rec jm_rec_;
  bool file_err_ = false;     // the company's files could not be read: type 5 is not offered
};

}  // namespace hrb::accounts
