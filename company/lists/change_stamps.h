// What a change of a company's data leaves in its company master and in its registration-list
// entry, so that the company list and the registration of a saved company know without reading
// the data: the save mark 0 (JM-HZKB, LS-HZKB: changed since the last save) and, from a writer
// that numbers slips, the last slip number (JM-SWNO, LS-SWNO).
//
// The mark goes into the commit of the change itself: a program killed after that commit leaves
// the company reading unsaved, one killed before it leaves neither the change nor the mark.  A
// writer therefore holds the stamps' files with its own from its opening on and names them in
// its unit:
//
//   company::ChangeStamps stamps_;
//   stamps_.open(ids_);                                       // with the writer's files, before any unit
//   files::begin_unit({&mt_, &km_, stamps_.master(), stamps_.list()});
//   ... the change ...
//   stamps_.changed(last);                                    // in the same unit, before its commit
//   stamps_.number(last);                                     // the last slip number alone (an entry screen's close)
//
// A writer that builds the records itself (the consolidation, the new fiscal year) stamps them
// with stamp_change().
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/files/keyed_file.h"

namespace hrb::company {

// The stamps of a change on the company master record / the list entry: the save mark 0 and,
// when given, the last slip number.  True when the record changed.
bool stamp_change(DJM::Rec& jm, std::optional<std::int64_t> last_slip = std::nullopt);
bool stamp_change(SLS::Rec& entry, std::optional<std::int64_t> last_slip = std::nullopt);

class ChangeStamps {
 public:
  ChangeStamps() = default;
  ~ChangeStamps();
  ChangeStamps(const ChangeStamps&) = delete;
  ChangeStamps& operator=(const ChangeStamps&) = delete;

  // The current company's master and the registration list opened for update, the company's
  // entry taken by the number the control file holds now.  Before the writer's first unit: a file
  // opened while another change is under way would commit apart from it.  A master that does not
  // open leaves nothing to stamp; a list that does not open (or no current company), the master
  // alone.  Nothing is reported: the writer's own opening tells what the user has to know.
  void open(common::FileIds& ids);
  // Both closed (what they hold pending is committed, as any close does).
  void close();

  // The two files for the writer's unit (a file that is not open is passed over by the unit).
  files::KeyedFile* master() { return &jm_; }
  files::KeyedFile* list() { return &ls_; }

  // The company's data changed: where the master or the entry still reads saved, both get the
  // mark 0 and, when given, `last_slip`.  Once both read unsaved nothing is rewritten: every
  // change after the first one since a save costs the two reads and no write.  A record that is
  // missing is passed over; the status is that of the first read (other than "not found") or
  // rewrite that failed, "00" otherwise.
  files::FileStatus changed(std::optional<std::int64_t> last_slip = std::nullopt);
  // The last slip number alone into the master and the entry, each rewritten only where it
  // differs; the mark stays as the changes left it.
  files::FileStatus number(std::int64_t last_slip);

 private:
  enum class What { Change, Number };
  files::FileStatus stamp(What what, std::optional<std::int64_t> last_slip);

  files::KeyedFile jm_{DJM::decl()}, ls_{SLS::decl()};
  std::string company_;   // the entry's key bytes as the control file holds them; empty: no entry
};

}  // namespace hrb::company
