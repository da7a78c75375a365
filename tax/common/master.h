// The consumption-tax master of a return period: its three records DTX, DTX2 and DTX3 under one
// key (period class, taxation method), built whole from the work area, loaded into it, written
// and deleted together.
//
//   tax::TaxFiles files;
//   if (auto st = files.open(ids); !st.ok()) ...;                  // missing files made empty
//   tax::Loaded l = tax::load_period(files, w, 1);                  // key "11"
//   if (auto f = tax::store_period(files, ids, w, 1, start, end)) show(f->file_id);
//   if (auto f = tax::delete_period(files, ids, 1)) ...;
//
// Storing and deleting first mark the company unsaved (its data set then differs from its last
// save), whatever follows.  Each of the three records is written, or rewritten when its key
// exists, on its own; a failure names the file and the records already written stay.  Deleting
// removes each of the three by key on its own: a missing one is no failure.  A period whose DTX2
// or DTX3 is missing loads that record's cleared image (class codes and ratios, zero amounts).
#pragma once

#include <optional>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/files/keyed_file.h"
#include "tax/common/blocks.h"

namespace hrb::tax {

// The taxation method of a record (key byte 1).
inline constexpr char kSimplified = '1';

// The three files, open for update while a hub is open.
struct TaxFiles {
  files::KeyedFile tx{DTX::decl()}, tx2{DTX2::decl()}, tx3{DTX3::decl()};
  // Opens the three for update, making a missing one empty first.  "00", or the first failure
  // (the files opened before it stay open; close() closes them).
  files::FileStatus open(common::FileIds& ids);
  // Closes every one that is open.
  void close();
};

struct Records {
  DTX::Rec tx;
  DTX2::Rec tx2;
  DTX3::Rec tx3;
};

// The key of a period's records: the class digit and the method.
std::string key_of(int cls, char method = kSimplified);

// The three records of period `cls` built from the work area: the two date pairs from the shown
// period, the return lines from the lines being prepared (WK-SNK), every class's entry with its
// code, sales, returns, amount without tax (the class's taxable sales) and deemed purchase
// ratio, the exempt and non-taxable sales, note flags and bad debts; the purchase table zero
// with code "00"; DTX3's reserve spaces.
Records build_records(const WorkArea::Rec& w, int cls, std::int64_t shown_start, std::int64_t shown_end);
// The records of a period with no figures: class codes and ratios, zero amounts.
Records cleared_records(int cls);

// Loads the work area from the records (the record fields into their mirrors, the stored return
// lines also into the lines being prepared) and computes every class's taxable sales.
void load_records(WorkArea::Rec& w, const Records& r);

struct Failure {
  std::string_view file_id;   // "DTX ", "DTX2", "DTX3"
  files::FileStatus status;
};

// Writes the three records, each written or rewritten on its own.
std::optional<Failure> write_records(TaxFiles& f, const Records& r);

// Marks the company unsaved and writes the records (the store of records built before).
std::optional<Failure> store_records(TaxFiles& f, common::FileIds& ids, const Records& r);

// TX-CREATE: marks the company unsaved, builds the records from the work area and writes them.
std::optional<Failure> store_period(TaxFiles& f, common::FileIds& ids, const WorkArea::Rec& w, int cls,
                                    std::int64_t shown_start, std::int64_t shown_end);

// TX-DELETE: marks the company unsaved and removes the three records of period `cls` kept
// under taxation method `method`.
std::optional<Failure> delete_period(TaxFiles& f, common::FileIds& ids, int cls, char method = kSimplified);

struct Loaded {
  bool found = false;                 // the period has its DTX record
  bool missing2 = false, missing3 = false;
  std::optional<Failure> failure;     // a read that failed otherwise; nothing loaded
};
// Reads the three records under the key that `r` holds; a missing DTX2 or DTX3 keeps the image
// `r` held on entry (the caller's cleared record).
Loaded read_records(TaxFiles& f, Records& r);

// Reads the period's records and, when its DTX record exists, loads the work area from them.
Loaded load_period(TaxFiles& f, WorkArea::Rec& w, int cls);

}  // namespace hrb::tax
