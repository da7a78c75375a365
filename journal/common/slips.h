// The numbering of slips and their sticky notes, the same for every screen that writes journal
// entries (the single-line entry, the slip entries, the cash book, the closing journals).
//
//   const files::Got<std::int64_t> n = journal::set_swno(mt);   // the number a new slip gets
//   if (n.failed()) tell(n.status()); ...                       // the journal could not be read
//   if (*n > journal::kLastSlip) message_box(journal::slip_numbers_used_up()); ...
//   journal::write_fusen(fs, n, memo);                     // the slip's sticky note
//   stamps.open(ids, jm, journal::slip_for_stamps(mt), company::SlipStamp::AtClose);   // the stamps carry the last number
//
// A slip is numbered 1-99999; number 0 means "no slip" to the screens that show slip numbers, so
// after 99999 no new slip can be made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dfs.h"
#include "common/records/dmt.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "store/companies/change_stamps.h"

namespace hrb::journal {

inline constexpr std::int64_t kLastSlip = 99999;

// The highest slip number of the journal `mt` (open for input or update): of the postings of
// every side, or of side `side` only (0 the debit postings); read as 0 when there is none; failed
// with the read's status when the journal cannot be read.  The journal's current position moves.
files::Got<std::int64_t> last_slip(files::KeyedFile& mt, int side = -1);

// The stored postings of slip `number`: its debit side, then its credit side, by key; read by two
// positionings of the prime key and reads of the next posting while the number holds (read, and
// empty for a number no posting bears).  Failed with the read's status when a read failed
// otherwise than at the slip's end: the slip is not known whole, and none of it is given.
files::Got<std::vector<DMT::Rec>> slip_postings(files::KeyedFile& mt, std::int64_t number);
// The same postings loaded for a change into `loaded` (files::Loaded: what the change stores over,
// compared with what the journal holds when the entry is written: EntryPostings::write_entry),
// read in one range of the prime key a side, moving no position of the journal; `line` given,
// only that line's postings (its own and its tax lines', of either side: a single-line entry's
// line 00, a book line).  Failed with the read's status when a read failed: nothing of the slip
// is kept then, and the screen shows nothing it could change.
files::Got<std::vector<DMT::Rec>> load_slip(files::Loaded& loaded, files::KeyedFile& mt, std::int64_t number,
                                            std::optional<int> line = std::nullopt);

// SET-SWNO: the number of the next new slip, the highest slip number plus 1 (1 for an empty
// journal).  Above kLastSlip the numbers are used up.  A journal that cannot be read gives no
// number but the read's status, which the writer tells.
files::Got<std::int64_t> set_swno(files::KeyedFile& mt);

// The refusal of a new slip once the numbers are used up (CP932):
// "仕訳番号が99999に達したため、新しい仕訳は入力出来ません。"
std::string slip_numbers_used_up();

// The last slip number the company's change stamps carry (store/companies/change_stamps.h), with
// the mark of an entry's unit and at an entry screen's close (UPDATE-ENO): the highest slip
// number of the journal's debit postings, read when the stamps want it; a journal that cannot be
// read gives its status, so that no number that no slip bears is stamped (and the unit whose
// stamps want it fails rather than go in without its number).  The one reading of the company's
// last slip number as it stands now, for a reader that copies it on (a save): the stamps of an
// entry screen lag behind the journal until its close.
company::LastSlip slip_for_stamps(files::KeyedFile& mt);

// A company's last slip number as a reader that copies it on takes it (a save, a check of what
// another program reads): slip_for_stamps on its journal `journal` (the name FGET-PRC gives
// "DMT ", or FileIds::path_for another company's), opened for input here.  The stamps in the
// master and the list entry are a copy of it that an entry screen brings up at its close, behind
// it meanwhile; the company list shows the copy, as it shows it without reading the journal.
// "00" with `last` set (0 for a journal that is not there: no slip), or why the journal could not
// be opened or read.
files::FileStatus company_last_slip(std::string_view journal, std::int64_t& last);

// ---- sticky notes (DFS, one record a slip)

// The note text of slip `slip` as stored (40 bytes); none ("23") when it has none; failed when
// the read failed, which a screen that may store the slip again tells rather than take the slip
// for one without its note.
files::Got<std::string> read_fusen(files::KeyedFile& fs, std::int64_t slip);
// The same, loaded for a change of the slip into `loaded` (its record, or that there is none),
// with the slip's postings (load_slip).
files::Got<std::string> load_fusen(files::Loaded& loaded, files::KeyedFile& fs, std::int64_t slip);

// The note of slip `slip` stored with `memo` (its full-width blanks made half-width); a blank memo
// stores nothing.  A note already stored under the number (left by an entry that was removed
// without it) is replaced, so that the slip never shows another entry's note.  The status of the
// write (or of the replacing rewrite) comes back; "00" for a blank memo.
[[nodiscard]] files::FileStatus write_fusen(files::KeyedFile& fs, std::int64_t slip, std::string_view memo);

// The note of slip `slip` deleted; the note as it was stored comes back (to be written back when
// the change that deleted it fails).
std::optional<DFS::Rec> delete_fusen(files::KeyedFile& fs, std::int64_t slip);

}  // namespace hrb::journal
