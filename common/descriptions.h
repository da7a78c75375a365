// The general descriptions (the description master) a user can type again on the description
// screen's pages after a rebuild set some aside: the codes its pages show, from 001 up to the
// answer, those the file lacks as empty cells.  The screen offers them and the recovery's advice
// names a set-aside record by them, so both hold one rule.
#pragma once

#include "runtime/files/keyed_file.h"

namespace hrb::common {

// For the open description master `tm`: 0 while no rebuild keeps records of it set aside or lost
// (files::set_aside_of); else the file's last code, or past it a code set aside whose bytes and
// stored key agree (the last codes cut short), since a key the two disagree on may be the damaged
// one.  A read that fails is the answer's status.
files::Got<int> descriptions_offered_upto(files::KeyedFile& tm);

}  // namespace hrb::common
