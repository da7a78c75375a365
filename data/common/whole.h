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

}  // namespace hrb::recovery
