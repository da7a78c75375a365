// What the medium screens (the save, the registration, the branch consolidation) share beside
// their location dialog (and the company block of common/media_location.h): their panels, the
// texts of their counts, and the storing of a new location in the control file.
//
//   class HRB250 : public data::MediaScreen { ... };
//   show_current_company(jm_);
//   add_mess_cp932(sj("件数＝") + data::zero_padded(n) + ...);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::data {

// A medium screen's panels: the current company's block (D-CJCD, D-CJNAM, D-CKIKAN, D-CHOZON)
// and the medium's (D-FJCD ...), the message list L-MESS, the function keys and the progress line.
class MediaScreen : public form::Program {
 public:
  using form::Program::Program;

 protected:
  void show_current_company(const DJM::Rec& jm);
  void show_medium_company(const DJM::Rec& jm);

  void clear_mess();
  void add_mess_cp932(const std::string& line);
  void add_mess(std::string_view utf8);

  // PF-HELP and PF2 shown and enabled, or hidden; the run and stop keys enabled or not.
  void keys(bool on);
  // The progress line: D-SYORI, D-KENSU-L, D-KENSU shown or hidden.
  void progress(bool on);
};

// A count with a comma before every three digits, right-aligned in `width` (never cut).
std::string grouped(std::int64_t n, std::size_t width);
// A count of at least six digits with leading zeros ("件数＝000716").
std::string zero_padded(std::int64_t n);

// The location the dialog gave (40 characters) into control record 1, the rest of the record
// after it blanked; `cmk` takes the record as rewritten.  A control file that cannot be opened or
// read keeps the old location (nothing is told: the screen asks again when it is not usable).
void store_location(common::FileIds& ids, std::string_view location, CMK::Rec& cmk);

}  // namespace hrb::data
