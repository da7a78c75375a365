// What of a company is not whole after damage, by the recovery's own rules, for the recovery and
// for every run that carries or copies a company (the new year, the save): the one home of what
// "set aside and not back" means.
//
//   const auto left = recovery::not_back(km);   // km open: the accounts a rebuild set aside
//   if (left.failed()) tell(left.status());     // a read that failed says nothing of what is back
#pragma once

#include <string>
#include <vector>

#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/rebuild.h"

namespace hrb::recovery {

// The records rebuilds of `file` (open) set aside (files::set_aside_of) that the file does not
// hold again under either of their keys (the key the record's bytes say, the key it was stored
// under): each back once a record is written under one of them.  A read of the file that fails,
// that of what was set aside among them, is the answer's status: it cannot say what is back.
files::Got<std::vector<files::SetAside::Record>> not_back(files::KeyedFile& file);

// Of the journal's postings set aside and not back (`left`), those nothing of whose line is left
// in the journal (`mt`, open): no posting of their slip's line on either side under either of
// their keys, so no partner to make them again from and nothing left half.  Their slip is to be
// typed again, under a number of its own: once told, they are ended (files::forget_set_aside), or
// they would stay not back for ever.  A read that fails is the answer's status.
files::Got<std::vector<files::SetAside::Record>> lines_gone(files::KeyedFile& mt, const std::vector<files::SetAside::Record>& left);

}  // namespace hrb::recovery
