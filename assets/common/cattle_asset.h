// The fixed-asset record of a dairy animal transferred into the register, for every page that
// transfers, changes or sells an animal: the next serial of the cattle's asset class, the record
// built (a new straight-line asset with its first year's depreciation, or the stored one brought
// up to date) through the depreciation engine, and the animal and its asset written as one unit.
//
//   const files::Got<int> s = next_serial(ks, 280);       // *s 0: the class is full
//   const files::Got<KindLimits> kind = kind_limits(kt, 280);   // failed(): told, nothing built
//   auto rec = asset_record(transfer, stored_or_null, rates, fy, *kind);
//   if (!rec) message_box(rec.message());
//   const Stored s = store(gks, ks, change, loaded);     // s.failed "": stored, else told
//
// The record is the one the asset card keeps (method 1, the rate through DKS::set_syorit, the
// era letter of the acquisition date), so the card opens a transferred animal like any asset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "assets/engine/depreciation.h"
#include "assets/engine/rate_tables.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"

namespace hrb::assets::cattle {

// The serial the next asset of a class takes (a transferred animal, an asset typed on the card):
// one above the highest serial of that class in the register, 1 when the class holds none, 0
// when the highest is 9999; failed() when the register could not be read.
files::Got<int> next_serial(files::KeyedFile& ks, int asset_class);

// The asset class's entry of the fixed-asset table: limit rate, residual-value rate and greatest
// residual value; all 0 when the table has no entry for it or is not there (then no floor above
// 1 yen); failed when the read failed, which the caller tells: the figures are never made with
// the limits of a kind the table was not read for.
struct KindLimits {
  int limit_rate = 0;
  int residual_ratio = 0;
  Yen max_residual = 0;
};
files::Got<KindLimits> kind_limits(files::KeyedFile& kt, int asset_class);

// What the record takes from the animal and the settings.
struct Transfer {
  int asset_class = 0;
  int serial = 0;
  std::string name;            // GKS-NAME, 30 bytes CP932
  std::int32_t date = 0;       // the transfer date as stored (years of the era of `letter`)
  char letter = '@';
  Yen amount = 0;              // (5), the acquisition cost
  int life = 0;                // the settings' useful life, for a new record
};

// The fixed-asset record of a transfer.  `stored` is the record under the animal's code when the
// register has one:
//  - none: a new record, straight line, the rate of the life at the transfer date, business use
//    100 %, the months from the transfer's period to the year end, the first year's depreciation;
//    refused when the rate tables hold no rate (BadLife, NoRateSet) or the transfer date lies
//    outside the fiscal year (BadAcquisitionDate);
//  - acquired before the fiscal year: only the name changes, the accumulated depreciation stays;
//  - acquired within the year: name, date, letter, cost and opening book value replaced; the
//    stored method, life, rate and business-use ratio kept, the months the new date's when the
//    date moved (the stored ones otherwise), the year's figures computed again.
Result<DKS::Rec> asset_record(const Transfer& t, const DKS::Rec* stored, const RateTables& rates,
                              const FiscalYear& fy, const KindLimits& kind);

// One user action on an animal and its fixed-asset record.
struct AnimalChange {
  enum class Animal { Write, Rewrite } animal_op = Animal::Write;
  DGKS::Rec animal;
  DGKS::Rec animal_before;     // the stored record, for a rewrite
  enum class Asset { None, Write, Rewrite, Remove } asset_op = Asset::None;
  DKS::Rec asset;              // the record to write or rewrite; for a removal its key
  DKS::Rec asset_before;       // the stored record, for a rewrite or a removal
};
// Writes both as one unit and commits it: the animal first, then its asset; when either step is
// refused or the commit fails, neither file changes (common::WholeChange).  `loaded` holds the
// records the page loaded for the change (the animal as it showed it, the asset record its
// figures were worked from): under both files' write locks they are compared with what the
// files hold, and another program's change of one since stores nothing.  Status "00" with no
// text when both are stored; else the status that stopped it and the message that tells it, with
// its code (CP932), "9C" (common::changed_since_loaded) for another program's change, which the
// page tells by common::ask_to_load_again.
struct Stored {
  files::FileStatus status;
  std::string failed;
};
Stored store(files::KeyedFile& gks, files::KeyedFile& ks, const AnimalChange& c, const files::Loaded& loaded);

// ---- The sale of an animal -----------------------------------------------------------------

// The engine's view of an animal's asset at its sale: from its fixed-asset record when it has
// one, otherwise from the animal (the transfer amount, or the amount carried when it was never
// transferred, as cost and opening book value) with the straight-line rate of the settings'
// life; refused as the rate look-up refuses.  `months` is left for the caller.
Result<Asset> sale_asset(const DGKS::Rec& animal, const DKS::Rec* asset, const RateTables& rates, int life,
                         const FiscalYear& fy, const KindLimits& kind);

// The western acquisition of the animal's asset: its transfer date, or the first day of the year
// for an animal never transferred.
std::int32_t western_transfer(const DGKS::Rec& animal, const FiscalYear& fy);

// The figures of a sale for the months of `a`: the depreciation to the sale (the year's amount in
// whole yen for the months, never below 0, cut where it would pass the floor), the unamortised balance (1) = opening book value less it (not
// below 0), the subtotal (3) = (1) - compensation (2) and the gain or loss = price (4) - (3) -
// costs (5).
struct SaleFigures {
  Yen depreciation = 0;
  Yen expense = 0;
  Yen unamortised = 0;
  Yen subtotal = 0;
  Yen gain_loss = 0;
};
SaleFigures sale_figures(const Asset& a, Yen compensation, Yen price, Yen costs);

// The disposal in the animal's fixed-asset record: name, details (the birth date), the months, the
// depreciation to the sale as ordinary, current and expensed amount, no special or extra
// depreciation, book value 0, the disposal date (the sale date in the era of the record's
// acquisition date), amount (price - costs + compensation) and gain or loss of the animal.
void set_disposal(DKS::Rec& r, const DGKS::Rec& animal, const SaleFigures& f);

}  // namespace hrb::assets::cattle
