// The new fiscal year of the fixed-asset register and the dairy-cattle master, as the year update
// builds them in the staged file set: the disposed assets dropped, every other one rolled on (this
// year's figures become last year's) and its new year computed by the depreciation engine, the
// assets of each kind numbered 0001, 0002 ... when renumbering is asked for; the sold animals
// dropped, the raising costs of those not yet transferred carried, the asset codes following
// the renumbering (an animal whose asset was dropped loses its code).
#pragma once

#include <map>
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"

namespace hrb::company {

struct AssetCarry {
  bool ok = true;
  std::string message;                      // CP932, when not ok
  std::map<std::string, std::string> keys;  // old asset key -> new key; "" for a dropped asset
};

// Reads the closing year's register `from` (missing: nothing to carry) and writes the new year's
// into `to` (made anew).  `rolled` is the new year's company master.
AssetCarry carry_assets(common::FileIds& ids, const std::string& from, const std::string& to, const DJM::Rec& rolled,
                        bool renumber);

// Updates the staged dairy-cattle master at `path` in place (missing: nothing to do).  CP932
// message, empty when it succeeded.
std::string carry_cattle(const std::string& path, const std::map<std::string, std::string>& keys);

}  // namespace hrb::company
