// The consumption-tax master of a return period: its three records DTX, DTX2 and DTX3 under one
// key (period class, taxation method), written, read and deleted together.  What each method
// keeps in them, and how its figures are built from them and loaded back, is the method's own
// (tax/simplified/work_area.h, tax/standard/figures.h).
//
//   tax::TaxFiles files;
//   if (auto st = files.open(ids); !st.ok()) ...;                  // missing files made empty
//   tax::Records r = tax::keyed_records(1, method);                 // key "1<method>"
//   tax::Loaded l = tax::read_records(files, r);
//   if (auto f = tax::store_records(files, r)) show(f->file_id);
//   if (auto f = tax::delete_period(files, 1, method)) ...;
//
// Storing and deleting are one change each (common::WholeChange), whose unit carries the company's
// change stamps: the change marks the company unsaved (its data set then differs from its last
// save) in the commit of the records themselves, and is committed here.  Each of the three
// records is written, or rewritten when its key exists; deleting removes each of the three by key,
// a missing one no failure.  A failure on the way or at the commit gives the whole change up,
// nothing of it stored, and names its file and status.  A period whose DTX2
// or DTX3 is missing keeps the image the caller cleared for that record.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "store/companies/change_stamps.h"
#include "tax/common/period.h"

namespace hrb::tax {

// The three files, open for update while a hub is open, with the company master and the
// company's change stamps on it.
struct TaxFiles {
  files::KeyedFile tx{DTX::decl()}, tx2{DTX2::decl()}, tx3{DTX3::decl()};
  files::KeyedFile jm{DJM::decl()};
  company::ChangeStamps stamps;
  // The three records of the period on view as the hub loaded them (read_records), or last
  // stored them: the store and the deletion go over them only as loaded.
  files::Loaded loaded;
  // Opens the three for update, making a missing one empty first, then the company master for
  // update and the stamps on it.  "00", or the first failure, its file's id in `failed_id`
  // ("SCMK" when the control file could not give the path, "DJM " the company master): the three
  // are closed again and a file this opening made is removed, so that a failed opening leaves the
  // data folder as it was.
  files::FileStatus open(common::FileIds& ids);
  const char* failed_id = nullptr;
  // Closes every one that is open.
  void close();
};

// What a screen tells of a master file `id` ("DTX ", "DTX2", "DTX3"; "SCMK" the control file
// that could not give its path, "DJM " the company master) that its opening could not open or
// make (CP932): "消費税マスタオープンエラー", the file where the words do not name it, and the code
// with its kind's line; another program's lock as the file in use; the control file and the
// company master as every opening tells them.
std::string master_open_failure_text(std::string_view id, files::FileStatus st);

struct Records {
  DTX::Rec tx;
  DTX2::Rec tx2;
  DTX3::Rec tx3;
};

// The key of a period's records: the class digit and the taxation method's byte (1 simplified,
// 2 standard: tax::simplified::kSimplified, tax::standard::kStandard).
std::string key_of(int cls, char method);

// The three records of period `cls` under `method` with nothing in them but the key (records
// initialized: digits zero, texts blank): what each method's cleared image starts from.
Records keyed_records(int cls, char method);

struct Failure {
  std::string_view file_id;   // "DTX ", "DTX2", "DTX3" (the first for a failure of another file)
  files::FileStatus status;
  std::filesystem::path file = {};   // the file the failure names (host path), when known
};

// Writes the three records, each written or rewritten (the store of records built before), and
// commits them, over the period as read_records loaded it only: another program's change of its
// records since (or a master it created since) stores nothing, failure status "9C"
// (common::changed_since_loaded).  Stored, they are what `f.loaded` then holds.
std::optional<Failure> store_records(TaxFiles& f, const Records& r);

// TX-DELETE: removes the three records of period `cls` kept under taxation method `method`, and
// commits it; over the period as read_records loaded it only, as store_records.
std::optional<Failure> delete_period(TaxFiles& f, int cls, char method);

struct Loaded {
  bool found = false;                 // the period has its DTX record
  bool missing2 = false, missing3 = false;
  std::optional<Failure> failure;     // a read that failed otherwise; nothing loaded
  // The period the DTX record was stored for, as the hub showed it (TX-ST-KIKAN, TX-EN-KIKAN):
  // era year, month, day; 0 where the record names none.
  std::int64_t start = 0, end = 0;
};
// Reads the three records under the key that `r` holds; a missing DTX2 or DTX3 keeps the image
// `r` held on entry (the caller's cleared record).  A read that fails leaves `r` as it was.
Loaded read_records(TaxFiles& f, Records& r);

// Whether the master found for period `p` was stored for another period than `p`'s dates: the
// records a new fiscal year carries keep the closing year's figures under the same key, so the
// final return of the new year finds the one of the year before.  A record that names no period
// tells nothing and is taken as the period's own.
bool of_another_period(const Loaded& l, const PeriodChoice& p);

}  // namespace hrb::tax
