// The depreciation schedule of the statement data, the rows every statement hub fills from the
// fixed-asset register (DKS) when it aggregates (at most 30), and the rows its prints list one by
// one.  The schedule is the layout's own KA-G-* table: the general record (DKA, 30 rows, a
// 10-byte name), the farm record (DKA170, 31 rows, an 8-byte name, a packed life) and the
// real-estate record (DKA160, 30 rows, its share column the 貸付割合).
//
//   files::KeyedFile ks(DKS::decl());                      // (opened inside, for input)
//   ScheduleNotice n = copy_register_to_schedule(rec, ids.path("DKS "), [&] { return ask_yes(...); });
//   if (n.kind != ScheduleNotice::Kind::None) show(n.message());   // nothing to store
//
//   ScheduleEntries e = schedule_entries(rec);            // the print: e.count, e.listed
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/dks.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/status.h"

namespace hrb::statements {

// The question of a register with more assets than the schedule has rows (CP932).
std::string schedule_full_title();      // 固定資産の集計
std::string schedule_full_question();   // 固定資産が表に入り切りません、途中までの集計結果を消去しますか？

struct ScheduleNotice {
  enum class Kind {
    None,         // copied (or there is no register: the schedule is kept as it was)
    TooWide,      // an asset's figure does not fit its column: `row` and `asset` name it
    ReadFailed,   // the register is there but could not be opened or read to its end: `status`
  } kind = Kind::None;
  int row = 0;             // the schedule row of the asset, 1-30
  std::string asset;       // its code and number, "001-0001"
  files::FileStatus status = files::status::kOk;              // ReadFailed: the open's or the read's
  files::FailedCall::Kind step = files::FailedCall::Kind::Read;
  std::string path;                                           // ReadFailed: the register's
  std::string message() const;   // CP932
};

// One schedule row from one asset: the first 10 bytes of its name (cut on a character), the
// acquisition year as an era year and the month, cost, basis (定率: the book value at the start
// of the year; 定額 and any other method: 9/10 of the cost, or the whole cost when acquired from
// 2007-04-01 on by the era letter's test), life, rate, months, the depreciation columns, the
// business share, the part taken into expenses and the undepreciated balance.  False, with the
// row unchanged, when a figure does not fit its column.
template <class L>
[[nodiscard]] bool fill_schedule_row(files::Record<L>& ka, int row, const DKS::Rec& asset);

// The most assets the aggregation copies (the farm schedule's row 31 stays empty).
inline constexpr int kScheduleAssets = 30;

// Replaces the schedule by the register at `dks_path`, in key order: every row cleared, then one
// asset a row.  Without a register the schedule stays as it was; one that is there but cannot be
// opened or read is a notice (the schedule kept is last year's or the page's, never the
// register's).  A 31st asset
// asks `empty_on_overflow` (the question above): true (Yes) leaves the schedule empty, false (No)
// keeps the first 30; the rest is not copied.  On a notice the record is left as it was.
template <class L>
[[nodiscard]] ScheduleNotice copy_register_to_schedule(files::Record<L>& ka, std::string_view dks_path,
                                                       const std::function<bool()>& empty_on_overflow);

// An entry of the schedule that holds something: any column not at its empty value.
template <class L>
bool schedule_entry_used(const files::Record<L>& ka, int row);

// What the prints list: the number of used entries and the first `printed` of them (their rows,
// in order; the general prints 8, the farm prints 9), wherever they stand in the schedule.  With
// more the prints list none and refer to the schedule with the count instead.
struct ScheduleEntries {
  int count = 0;
  std::vector<int> listed;   // at most `printed` rows, empty when count is above it
};
template <class L>
ScheduleEntries schedule_entries(const files::Record<L>& ka, int printed = 8);

}  // namespace hrb::statements
