// Statement aggregation parameter record (file id "SKP", S0000KP.DAT, shared by every company):
// 128 bytes, key KP-KEY (bytes 0-3: statement kind, table, line).  For every printed line of the
// year-end statements, the main accounts whose totals make the line and where its printed name
// comes from.  Digits are unsigned zoned.
#pragma once

#include <string>

#include "common/records/layout_support.h"
#include "runtime/files/got.h"

namespace hrb {

namespace files {
class KeyedFile;
}

struct SKP : files::Layout<SKP, 128> {
  static constexpr std::string_view kId = "SKP";

  // Statement kind (帳票): 1 general blue return, 2 real-estate blue return, 3 farm blue return,
  // 4 general income-and-expense statement, 5 real-estate, 6 farm; 7 and 8 the builder's blue
  // return and income-and-expense statement, on the general forms over the builder's chart.
  static constexpr files::Zoned KP_TYOHYO{"KP-TYOHYO", 0, 1};
  // Table (表): 1 profit and loss, 2 balance sheet, 3 manufacturing cost.
  static constexpr files::Zoned KP_HYO{"KP-HYO", 1, 1};
  static constexpr files::Zoned KP_GYO{"KP-GYO", 2, 2};          // line within the table, 01-99
  static constexpr files::X KP_KMNM{"KP-KMNM", 4, 12};           // printed name when KP-NMTORI is 2
  // Main-account codes whose totals make the line, 30 slots; 000 an empty slot.  Slot 1's
  // account names the line when KP-NMTORI is 1.
  static constexpr int kSlots = 30;
  static constexpr files::Zoned KP_KMCD{"KP-KMCD", 16, 3, 0, false, kSlots, 3};
  // Source of the printed name: 0 none, 1 the account master (slot 1), 2 KP-KMNM.
  static constexpr files::Zoned KP_NMTORI{"KP-NMTORI", 106, 1};

  static constexpr files::X KP_KEY{"KP-KEY", 0, 4};

  static constexpr files::FieldInfo kFields[] = {KP_TYOHYO, KP_HYO, KP_GYO, KP_KMNM, KP_KMCD, KP_NMTORI};
  static constexpr files::FieldInfo kGroups[] = {KP_KEY};
  static constexpr files::FieldInfo kFiller[] = {records::filler(107, 21)};   // unused, blank

  // Statement kinds and tables the hubs read.
  static constexpr int kBlueGeneral = 1;
  static constexpr int kBlueRealEstate = 2;
  static constexpr int kBlueFarm = 3;
  static constexpr int kIncomeGeneral = 4;
  static constexpr int kIncomeRealEstate = 5;
  static constexpr int kIncomeFarm = 6;
  static constexpr int kBlueBuilder = 7;
  static constexpr int kIncomeBuilder = 8;
  static constexpr int kProfitAndLoss = 1;
  static constexpr int kBalanceSheet = 2;
  static constexpr int kManufacturingCost = 3;

  // The 4-character key of a line ("1103" for kind 1, table 1, line 3); each part is taken
  // modulo its width, as storing it into the key fields would.
  static std::string key(int kind, int table, int line);

  // Whether the parameter file `skp` (open for input or update) holds a line of statement kind
  // `kind`; it is positioned and read on.  Read: it does; none: it does not; failed when the file
  // could not be read (never taken for a kind it lacks).
  static files::Outcome holds_kind(files::KeyedFile& skp, int kind);

  static const files::FileDecl& decl();
};
static_assert(records::fits<SKP>());

}  // namespace hrb
