// A record a screen stores over the record as it stands, where other programs keep writing the
// record beside what the screen shows and stores: an account's period totals, which every entry
// posts; the save mark and the last slip number the company master takes with every change.  A
// comparison of the whole record with what the screen loaded (files::Loaded) would refuse the
// change of an account's name whenever a slip was posted to it meanwhile.  The screen keeps the
// record as it loaded it, reads it again under the change's locks, takes what it shows into the
// record read, and stores that only where it loses nothing another program changed since the
// load: every byte where the record now differs from the one loaded is one the record stored
// keeps as it now stands.  A change of the totals alone goes through; another program's change of
// what the screen stores (the name, the opening balance, a record written or removed since)
// stops the change before anything is written, status "9C" as files::Loaded gives it, told by
// common::ask_to_load_again.
//
//   common::WholeChange change({&km_});
//   if (!change.lock()) ...                                     // the locks first
//   const files::Got<DKM::Rec> now = km_.get(key);              // the account as it stands
//   DKM::Rec stored = *now;
//   take_fields(*this, kAccount, stored);                       // what the screen shows, over it
//   if (!common::stores_over(change, km_, &loaded_, &*now, &stored)) {
//     if (common::ask_to_load_again(*this)) show_again();       // change.changed()
//     return;
//   }
//   km_.rewrite(stored) ...
#pragma once

#include <string_view>

#include "common/whole_change.h"
#include "runtime/files/keyed_file.h"

namespace hrb::common {

// Whether `stored` keeps every byte another program changed since the record was loaded as
// `loaded`: wherever `now` differs from `loaded`, `stored` is as `now` (records of one length).
bool keeps_others_changes(std::string_view loaded, std::string_view now, std::string_view stored);

// The same as a step of `change`, for a record of `f` (records of its length; null: none):
// `loaded` the record as the screen loaded it (none: it found none under the key), `now` as it
// stands under the change's locks, `stored` what the change writes there (none: it removes the
// record, which loses any change of it).  A record written or removed by another program since
// the load is its change too.  True when the change goes on; false with it stopped, given up
// with status "9C" and `f` named (change.changed()).
bool stores_over(WholeChange& change, const files::KeyedFile& f, const char* loaded, const char* now, const char* stored);
template <files::RecordArea R>
bool stores_over(WholeChange& change, const files::KeyedFile& f, const R* loaded, const R* now, const R* stored) {
  return stores_over(change, f, loaded ? loaded->data() : nullptr, now ? now->data() : nullptr,
                     stored ? stored->data() : nullptr);
}

}  // namespace hrb::common
