// A company's origin (JM-ORIGIN): what tells a data set of the company from a set of another,
// for the branch consolidation, which must never merge a company with a set of its own.
//
// Neither the company code nor the name nor the save stamps tell it: a branch may have been made
// from the head office's saved set, registered under a number of its own, and carry the head
// office's code, name, periods and even its save date.  The origin is written once, by the
// company's first save (origin_for), into the company master and every set it saves after; a
// company keeps it while it goes on as itself (a set restored over it or carried into another
// installation, a consolidation into a new company, its next year), and one registered from a set
// apart from the registered company the set matches (the registration's 別に登録する) starts
// without one (apart), which its own first save then gives it.
//
//   stamped.set(DJM::JM_ORIGIN, company::origin_for(jm, ids.company_file_no()));   // the save
//   if (company::same_origin(set_master, target)) ...                              // refused
#pragma once

#include <string>

#include "common/records/djm.h"

namespace hrb::company {

// The master's origin, or a new one for a company without one: the clock's date (YYYYMMDD), the
// company's file number `file_no` (4 digits) and 8 digits of its particulars (its code, names,
// representative, address and start of the fiscal year).  Two companies share one only when both
// were first saved on the same day under the same number with the same particulars, in two
// installations (in one, their numbers differ); a save made again after one that failed, the same
// day, gives the same origin.
std::string origin_for(const DJM::Rec& jm, int file_no);

// Whether the two masters are of one company: both carry an origin, the same.  A master without
// one (a company never saved since its origin was written, a set an earlier program saved) is of
// no company the origin can tell.
bool same_origin(const DJM::Rec& a, const DJM::Rec& b);

// The master of a company registered from a set apart from the company the set matches: its
// origin cleared, the company now one of its own.
void apart(DJM::Rec& jm);

}  // namespace hrb::company
