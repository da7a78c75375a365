// A company's origin (JM-ORIGIN): a stamp a company's first save writes, by which a data set says
// it was saved by that company or a copy of it.
//
// A stamp cannot tell on its own whether a set is the company's own: a set an earlier program
// saved carries none, a first save whose stamps failed leaves a set with an origin its master
// lacks, and a branch made from the head office's set in an installation of its own carries the
// head office's.  So the branch consolidation judges a set by its slips beside the company's
// (data/HRB210/merge.h, kinship) and reads the origin only where they tell nothing (a set without
// slips) and in the words of its boxes; it never refuses a set by the origin alone.
//
// The origin is written once, by the company's first save (origin_for), into the company master
// and every set it saves after; a company keeps it while it goes on as itself (a set restored over
// it or carried into another installation, a consolidation into a new company, its next year), and
// one registered from a set apart from the registered company the set matches (the registration's
// 別に登録する) starts without one (apart), which its own first save then gives it.
//
//   stamped.set(DJM::JM_ORIGIN, company::origin_for(jm, ids.company_file_no()));   // the save
//   if (company::same_origin(set_master, target)) ...                              // the words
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

// Whether the two masters carry one origin, both written: the first save of one company, of which
// either may be a copy (a branch made from its set carries it too).  A master without one (a
// company never saved since its origin was written, a set an earlier program saved) shares none.
bool same_origin(const DJM::Rec& a, const DJM::Rec& b);

// The master of a company registered from a set apart from the company the set matches: its
// origin cleared, the company now one of its own.
void apart(DJM::Rec& jm);

}  // namespace hrb::company
