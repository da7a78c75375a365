// HRB025S, the journal-creation-method screen of the forty-line slip.
#pragma once

#include <optional>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb {

class HRB025S : public form::Program {
 public:
  explicit HRB025S(form::Runtime& rt);

 private:
  void opened();
  void show_method();
  void push1_click();
  void load_again();

  common::FileIds ids_;
  files::KeyedFile jm_file_;
  DJM::Rec jm_;                      // the master as shown (blank: no company record)
  std::optional<DJM::Rec> shown_;    // the record the method was shown from (none: none on file)
};

}  // namespace hrb
