// The recovery screen 科目再集計 and its runs: the current company's keyed files rebuilt, an older
// fixed-asset master converted, the account totals rebuilt from the journal
// (journal/common/reaggregate.h) and the company's registration-list entry refreshed.
//
// One program for the three forms the module is delivered in, told apart by an edition:
//   Current   HRB290: the aggregate-only run on PF3, the automatic run converts an older
//             fixed-asset master, the error file .\DATA\ERROR-FL.DAT;
//   Variant   HRB292: PF3 recovers only, PF4 and PF6 enabled only after a run, no conversion;
//   Older     the older HRB290: no PF3, no conversion, its error file C:\ERROR-FL.DAT (through
//             the drive map), its messages without the file status and the result.
// In Variant and Older a failed file operation of a recovery step marks the run failed, and
// their recover-and-aggregate run recovers the fixed-asset master before its table.
//
// No run of any edition touches a file whose rollback journal holds a commit that cannot be
// rolled back now (files::kept_journal): the run stops before its first step, naming what holds
// each back as the start does, and the running mark stays set.
//
// Nothing whole is deleted for another record's damage.  What a rebuild set aside stays known in
// the file (files::set_aside_of, read through the run's own handles: a read of it that fails
// stops the run as a failed record read does) and every later run judges by it (whole.h): a
// record set aside is named and guarded by what its bytes say and the key it was stored under,
// an account or a table code by the one of the two the postings or the assets name; accounts
// set aside refuse the aggregation until they are back; postings set aside, or whose fields do
// not decode, are made again from the other posting of their pair, under either key; records whole
// under a damaged stored key go back under their own where what refers to them agrees; a line of
// a slip of which nothing is left, and records lost with pages whose keys nobody knows, are told
// at every run, and asked about, until the user says they are typed again (the account master's
// and the table's asked about once every account the postings name and every table code the
// assets name is there: until then the run refuses, or keeps the assets, for what is missing);
// opening balances apart and sub-accounts without their main account refuse the
// aggregation; damage the plan finds
// (journal::Reaggregation's refusals) stops the run before anything is written; the company
// master's record is never given up; fixed assets stay while their table lacks records.  Every
// deletion is named in the closing box, also after a failure, and a run that is not whole (a
// file not rebuilt or kept as it was among them) is never told a success.  A call the disk failed
// is told as that call and stops the run, never as abnormal data.  A run that changes what the
// account totals are worked from (a rebuild of the chart or the journal that set records aside,
// records put back, postings made again, its aggregation's own writes) marks them behind the
// journal first (whole/whole.h, totals_behind), and only a committed aggregation ends the mark: a
// run stopped between tells it with its failure, and every later judgement of what is not whole
// names it.  A run the start asked for that has told what only the user can mend is owed no more.
// A file gone as a whole where the company's own records say it held records (whole/whole.h,
// files_gone) is past every rebuild: the company master, the chart or the journal gone stops the
// run before its first step, nothing written (a journal emptied would leave every total 0); any
// other is left out of the run's steps and told at its end with what mends it, never a success.
#pragma once

#include "runtime/form/definition.h"
#include "runtime/form/program.h"

namespace hrb::recovery {

enum class Edition { Current, Variant, Older };

// The screen of an edition, under the screen name it is opened by.
form::FormDef form_of(Edition e);

// Opens a screen of the recovery program for `edition` (HRB_MODULE registrations use it).
std::unique_ptr<form::Program> make_screen(form::Runtime& rt, Edition edition);

}  // namespace hrb::recovery
