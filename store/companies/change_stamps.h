// What a change of a company's data leaves in its company master and in its registration-list
// entry, so that the company list and the registration of a saved company know without reading
// the data: the save mark 0 (JM-HZKB, LS-HZKB: changed since the last save) and, from a writer
// that numbers slips, the last slip number (JM-SWNO, LS-SWNO).
//
// The mark goes into the commit of the change itself: a program killed after that commit leaves
// the company reading unsaved, one killed before it leaves neither the change nor the mark.  One
// way does it: the writer opens the stamps on its own company master before its first unit and
// gives every unit of its changes the stamps; the unit's commit stamps, whenever it comes (the
// event's end, a message box, a file closed), when the unit wrote (files::AtCommit):
//
//   company::ChangeStamps stamps_;
//   stamps_.open(ids_, jm_, journal::slip_for_stamps(mt_),    // the writer's master, open for update;
//                company::SlipStamp::AtClose);                 // the last slip number where it numbers slips
//   files::begin_unit({&mt_, &km_}, stamps_);                 // the unit carries the stamps
//   ... the change ...                                        // committed with the mark
//   stamps_.number();                                         // at the close: the number alone (UPDATE-ENO)
//
// The last slip number is a copy of the journal's highest, for the readers that do not read the
// journal (the company list); no slip is ever numbered from it (journal::set_swno numbers from
// the journal under the entry's lock).  An entry screen, whose entries come one after another,
// stamps it with the mark (the first change after a save, whose commit writes both records
// anyway) and at its close, so that an entry commits two files and not four; between the two,
// and after a program killed with the screen open until the next close, the number lags behind
// the journal, which loses nothing: a reader that copies the number on (a save) takes the
// journal's own (journal::slip_for_stamps).  A writer that posts a slip now and then (the closing
// journal) stamps it with every change.
//
// A writer that builds the records itself (the consolidation, the new fiscal year) stamps them as
// it builds them, with ChangeStamps::stamp().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/files/keyed_file.h"

namespace hrb::company {

// The last slip number of the company's journal as the stamps carry it (journal::slip_for_stamps):
// "00" with `last` set, or why the journal could not be read, `file` naming it (host path).
using LastSlip = std::function<files::FileStatus(std::int64_t& last, std::filesystem::path& file)>;

// When the last slip number of a writer that numbers slips goes in: with the commit of each of
// its changes, or with the mark (the first change after a save) and at its close.
enum class SlipStamp { WithEachChange, AtClose };

class ChangeStamps final : public files::AtCommit {
 public:
  ChangeStamps() = default;
  ~ChangeStamps();
  ChangeStamps(const ChangeStamps&) = delete;
  ChangeStamps& operator=(const ChangeStamps&) = delete;

  // The stamps on the writer's own company master `master` (open for update while the stamps are
  // used; a master that is not open leaves nothing to stamp there), and on the registration list,
  // opened here for update with the company's entry taken by the number the company ids resolve
  // to now (`ids.company_number()`: the company the program names, else the control file's; when
  // that cannot be read, the number in the master's own name; no list: the master alone).  `last_slip`, from a writer that
  // numbers slips, gives the number that goes with the mark and into number(), and with every
  // change when `when` says so.  Before the
  // writer's first unit: a file opened while another change is under way would commit apart from
  // it.  Nothing is reported here: a list that is there but does not open (a disk that fails its
  // open) is tried again as each unit begins, and while it does not open it fails the commit of
  // every change that would mark the company unsaved, so that the master never reads unsaved
  // while the list reads saved; the writer tells that failed commit.
  void open(common::FileIds& ids, files::KeyedFile& master, LastSlip last_slip = {},
            SlipStamp when = SlipStamp::WithEachChange);
  // The list closed (the stamps of a unit not yet committed written first, as any close commits);
  // the master is the writer's to close, after this: the stamps of a unit still under way are
  // written into the master here, so it must still be open.
  void close();

  // The last slip number alone into the master and the entry, each rewritten only where it
  // differs; the mark stays as the changes left it (a company another program saved meanwhile
  // stays saved).  For a close (UPDATE-ENO): the number of the writer's entries since the mark,
  // and of those a writer that stamps none left behind (the link import).  A journal that cannot
  // be read leaves the numbers as they are.  Nothing is reported: at a close nothing else can be
  // done, the next one stamps it again, and a number behind the journal loses nothing (above).
  void number();

  // The stamps of a change on a company master record / list entry the writer builds itself: the
  // save mark 0 and, when given, the last slip number.  True when the record changed.
  static bool stamp(DJM::Rec& jm, std::optional<std::int64_t> last_slip = std::nullopt);
  static bool stamp(SLS::Rec& entry, std::optional<std::int64_t> last_slip = std::nullopt);

 private:
  // For the unit (files::AtCommit): the two files, and at the commit of a unit that wrote, the
  // mark 0 where the master or the entry still reads saved, and with it the last slip number;
  // the number alone where it differs, from a writer that stamps it with each change.  A record
  // that already reads as the unit leaves it is not rewritten: a change on a company that reads
  // unsaved costs the two reads and no write (an entry screen's: its number waits for the close).  The
  // stamps go with the change or not at all: a record that is missing is passed over (a company
  // without a list entry), but a read or a rewrite that fails, the last slip number that cannot
  // be read, or a list that did not open, fails the unit's commit whole (files::AtCommit),
  // nothing stamped after the failure; told by that commit.  Before, the change went in with the
  // mark in one file alone, or without its slip number.
  std::vector<files::KeyedFile*> files() override;
  files::FileStatus at_commit(std::filesystem::path& failed) override;

  enum class What { Change, Number };
  // "00", or the first failure, `failed` naming its file; nothing is rewritten after it.
  files::FileStatus stamp(What what, std::filesystem::path& failed);

  files::KeyedFile* jm_ = nullptr;
  files::KeyedFile ls_{SLS::decl()};
  LastSlip last_slip_;
  SlipStamp when_ = SlipStamp::WithEachChange;
  std::string company_;   // the entry's key bytes as the control file held them; empty: no entry
  // The list opened for update; why it did not open when it is there (else "00").
  void open_list();
  files::FileStatus list_failed_;
  std::string list_name_;           // as the company ids name it
  std::filesystem::path list_path_;
};

}  // namespace hrb::company
