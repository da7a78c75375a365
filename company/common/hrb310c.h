// 部門設定 (department step of a new company): whether the company keeps departments, its nine
// departments and the accounts kept per department; then the creation of the company
// (DATASAKUSEI): its number in the registration list, the control file, the company master, the
// era, the account master, descriptions and fixed-asset table from the models of its business
// type, and its empty journal, fixed-asset and sticky-note files.
//
// A creation that fails after the company was registered takes back what it made: the files it
// created, the management file's era entry, the control file's company number and the list entry,
// so no half-made company stays registered.  Also built as the stand-alone program HRB310C.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB310C : public form::Program {
 public:
  explicit HRB310C(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void hrb310c_opened();
  void hrb310c_close();
  void bumonkbn_return();
  void radio1_click();
  void radio2_click();
  void pf3_click();
  void pf5_click();
  void pf7_click();
  void pf9_click();
  void pf12_click();
  void bumontbl_return();
  void kamokutbl_return();
  void ask_and_create();
  void stop_opening(const char* text, int code);
  void stop_opening_text(const std::string& cp932, int code);
  // A model the opening could not open or read (id `id`, status `st`): told by the kind of the
  // failure (common::read_failure_text), what it holds as `text`.
  void stop_opening(std::string_view id, files::FileStatus st, const char* text);
  void close_models();

  // The department grid's columns and the company master's table of departments they fill.
  static constexpr form::CellBinding kDepartmentCells[] = {{"BUMONTBL", 1, DJM::JM_BUMONNM},
                                                           {"BUMONTBL", 2, DJM::JM_BUMONCD}};
  // The account grid's column of marks: a mark of 1 keeps the account by department, which the
  // creation stores into its record (create_account_master).
  static constexpr form::CellBinding kMarkCells[] = {{"KAMOKUTBL", 3, DKM::KM_BUSW}};

  // Creation (creation.cpp).
  struct Undo;
  void datasakusei();
  bool department_check();
  void take_departments();
  bool lsfile_set(Undo& undo);
  bool create_files(Undo& undo);
  bool create_account_master(Undo& undo);
  bool copy_model(files::KeyedFile& model, std::string_view id, const files::FileDecl& decl, Undo& undo,
                  const char* cannot_create, const char* model_bad, const char* write_failed);
  bool create_empty(std::string_view id, const files::FileDecl& decl, Undo& undo, const char* failed);
  void take_back(Undo& undo);
  void failed(const char* text, Undo& undo);
  void failed_text(const std::string& cp932, Undo& undo);

  common::FileIds ids_;
  files::KeyedFile ktm_;
  files::KeyedFile t1_;
  std::unique_ptr<files::KeyedFile> nr_;   // the account model of the business type, open from the opening
  std::string_view nr_id_;                  // its id: a type without a model is refused at the opening
  std::unique_ptr<files::KeyedFile> t2_;
  DJM::Rec jm_;
  int listed_ = 0;
};

}  // namespace hrb::company
