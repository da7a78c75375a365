// The company's files as the external-code screens open them (HRBA110 and its list print
// HRBA110H): they decide whether the company's own list (choice 5) can be chosen.
#pragma once

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

enum class CompanyFiles {
  Usable,   // the company's record read into `jm`, its account master open for input
  None,     // no company current, no company record, or no account master: nothing told
  Failed,   // a file that is there could not be opened or read: told by its name and code
};

// The company master opened and its record "1" read (common::open_company_master), then the
// account master `km_f` opened for input.  After Failed the screen closes: a choice of the
// company's list taken away without a word would hide what failed.
CompanyFiles open_company_files(form::Program& screen, files::KeyedFile& jm_f, files::KeyedFile& km_f,
                                common::FileIds& ids, DJM::Rec& jm);

}  // namespace hrb::accounts
