// The asset card's values: what its entry fields hold, read from the screen in one place and
// written back in one place, and the card's figures computed on them through the depreciation
// engine.  The field procedures of the card read the values, call a step below and write the
// values back; the tests drive the steps with no screen at all.
//
//   CardValues c = read_card(*this);            // each field's "last n integer digits"
//   const CardValues shown = c;
//   ordinary_step(c, context_);                 // figures through assets/engine
//   write_card(*this, shown, c);                // only what changed, blanks kept blank
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "assets/engine/depreciation.h"
#include "common/records/dks.h"
#include "runtime/form/program.h"

namespace hrb::assets {

// The card's numeric values.  Rates (GD-SYORIT, GD-KAITESYORIT) are held in whole thousandths.
enum class V {
  Code, Codeno, Syokyakukb, Taiyonen, Syorit, Kaitesyorit, Syutokubi, Syutokugk, Sruikeigk,
  Ztyobogk, Kurikosi, Kanbenkb, Syokikan, Jigyowari, Futuugk, Tokubegk, Tokubejou, Tokubekou,
  Warimagk, Warimajou, Warimakou, Hosyogk, Kaiteikagak, Toukigk, Tkeihigk, Ttyobogk, Jkurigk,
  Zanzongk, Zanzonr, Gendogk, Gendor, Jokyobi, Jokyogk, Jokyosoneki,
  Count
};
inline constexpr std::size_t kValues = static_cast<std::size_t>(V::Count);

// Its texts: the entry texts and the labels the steps set (GD-MSG: the guide line, which the
// steps fill with the revised acquisition amount of the year, see revised_note()).
enum class T { Kouzou, Saimoku, Nengou, Syokyakunm, Kanbennm, Hosyoritu, Msg, Count };
inline constexpr std::size_t kTexts = static_cast<std::size_t>(T::Count);

struct CardValues {
  std::array<Yen, kValues> v{};
  std::bitset<kValues> blank;     // shows nothing (reads 0)
  std::array<std::string, kTexts> t;  // CP932, as the control holds it

  Yen operator[](V f) const { return v[static_cast<std::size_t>(f)]; }
  void set(V f, Yen x) {
    v[static_cast<std::size_t>(f)] = x;
    blank.reset(static_cast<std::size_t>(f));
  }
  void clear(V f) {
    v[static_cast<std::size_t>(f)] = 0;
    blank.set(static_cast<std::size_t>(f));
  }
  bool is_blank(V f) const { return blank.test(static_cast<std::size_t>(f)); }
  const std::string& text(T f) const { return t[static_cast<std::size_t>(f)]; }
  void set_text(T f, std::string cp932) { t[static_cast<std::size_t>(f)] = std::move(cp932); }
  int method() const { return static_cast<int>(v[static_cast<std::size_t>(V::Syokyakukb)]); }
};

// The control of a value or text ("GI-CODE").
std::string_view control_of(V f);
std::string_view control_of(T f);

// Reads every value from the card: the last n integer digits of each field (3 for codes, years
// and ratios, 4 for the number, 8 for dates, 11 for amounts), the rates with three decimals.
CardValues read_card(const form::Program& p);
// Writes back what differs between `shown` (as read) and `next`.
void write_card(form::Program& p, const CardValues& shown, const CardValues& next);

// What the card knows besides its fields: the last rate lookup, the asset kind's table record
// (all 0 when the kind has none), the 95 %-reached flag of the asset in hand, the fiscal year
// and the western acquisition date.
struct CardContext {
  Rules rules = Rules::Old;
  int guarantee_rate = 0;        // hundred-thousandths, from the last lookup
  int kt_limit = 0;              // KT-SYOGEN
  int kt_residual_ratio = 0;     // KT-ZANZON
  Yen kt_max_residual = 0;       // KT-MAXZANZON
  bool reached95 = false;        // KS-KYU95KB
  FiscalYear fy;
  std::int32_t western_acquisition = 0;
  bool within_year() const { return fy.holds(western_acquisition); }  // western_acquisition: converted
};

// The engine's view of the asset on the card, its revised amount the one the card shows (0:
// none yet, the engine finds it when the year needs one), its history the western acquisition
// date and the fiscal year in hand.
Asset asset_of(const CardValues& c, const CardContext& x);

// ---- The steps of the card's procedures ----------------------------------------------------

// Enter in the acquisition value (non-zero): limit, residual, guarantee and revised amounts;
// within the year the previous book value is the cost, before it the months are 12.
void cost_step(CardValues& c, const CardContext& x);
// The residual value (old rules, methods 0 and 1, the 95 %-reached flag not set), one rule on
// entry and on load.
void residual_step(CardValues& c, const CardContext& x);
// The accumulated depreciation to the previous year end and the book value then are one fact
// (cost = accumulated + book value): whichever of the two the user typed last decides, the other
// follows it, and neither is ever thrown away.
//
// Enter in the accumulated depreciation: the book value becomes the cost less it.  Refused, the
// card unchanged, when it is above the cost; for an asset acquired within the year (which has no
// history) it is refused and set back to 0.  Nothing is done while it is empty or 0.
std::optional<Reason> accumulated_step(CardValues& c, const CardContext& x);
// Enter in the previous year-end book value: an empty one (0, or blank for free depreciation) is
// the cost less the accumulated depreciation on the card, or with none the cost (free
// depreciation: 0); then the accumulated depreciation follows the book value, and the
// 95 %-reached flag.  Refused, the card unchanged, when the accumulated depreciation it would
// take is above the cost.
std::optional<Reason> prior_year_step(CardValues& c, CardContext& x);

struct OrdinaryShown {
  bool last_year = false;  // the year settles the asset to its floor: confirmation next
  bool limit_note = false; // LABEL57 shown
};
// Enter in the business-use ratio (0-100, checked by the caller): the ordinary depreciation.
OrdinaryShown ordinary_step(CardValues& c, const CardContext& x);
// An asset loaded, its rates looked up: its stored revised amount stays shown only for a year
// below the guarantee amount (the only year it counts); otherwise the field is blank.
void loaded_revised_step(CardValues& c, const CardContext& x);
// The guide line GD-MSG under the card shows the revised acquisition amount (改定取得価額) the
// revised amount on the card was found from, and where from, for the user to check it: the
// schedule from the cost or the book value in hand (revised_acquisition_of()).  Blank when the
// card holds no revised amount or one not found from it (kept from an earlier year, typed over).
// Run by the steps that fill the revised amount: the cost, the ordinary depreciation, the
// current-year total and the loaded asset.
void revised_note(CardValues& c, const CardContext& x);
// GI-TOUKIGK taken up (not in disposal): the current-year total.
void current_total_step(CardValues& c, const CardContext& x);
// Enter in GI-TOUKIGK or an empty disposal date: expense share, year-end book value with its
// 1-yen floor, carry-over.
void year_end_step(CardValues& c, const CardContext& x);
// Expense share only (disposal mode, before the gain or loss).
void expense_step(CardValues& c);
// Enter in GI-TOUKIGK of a change of a disposed asset, or of a deletion, before the card goes on
// to the disposal date: the carry-over from the year-end book value the card shows, then the
// expense share.
void on_to_disposal_step(CardValues& c, const CardContext& x);

// Disposal: the months from the acquisition (or the year's start) to the disposal date.
Result<int> disposal_months_step(CardValues& c, const CardContext& x);
// Depreciation up to the disposal for the months on the card (refused above 12).
Result<int> disposal_year_step(CardValues& c, const CardContext& x);
// Enter in the disposal amount: the gain or loss before the floor; true when the asset is
// still above its floor, so that its months and depreciation may be corrected.
bool disposal_amount_step(CardValues& c, const CardContext& x);
// Enter in GI-TOUKIGK in disposal mode: the depreciation cut at the floor, its expense share,
// the gain or loss.
void disposal_result_step(CardValues& c, const CardContext& x);

// ---- The record ------------------------------------------------------------------------

// The record's figures on the card, as stored (the rates looked up again by the caller).
void show_record(CardValues& c, const DKS::Rec& r);
// Builds the record in hand from the card: the key, every stored figure, the era letter, the
// revised amount for declining balance only, the 95 %-reached flag of the context.  The bytes
// the card does not store stay as the record in hand holds them.
void build_record(DKS::Rec& r, const CardValues& c, const CardContext& x);
// Says which record field each control build_record takes stores into (Program::stores_into),
// in the card's constructor; the rate, looked up from the tables, and the era letter aside.
void declare_card(form::Program& p);

// The method's name: "定率法", "定額法", "任意償却", four full-width spaces for another digit.
std::string method_name(Yen method);

}  // namespace hrb::assets
