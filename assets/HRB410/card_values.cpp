#include "assets/HRB410/card_values.h"

#include "common/era.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::assets {

namespace {

struct NumberControl {
  std::string_view name;
  int digits;   // the last n integer digits the card uses; 0: the whole value
  int scale;    // decimals shown (rates)
  bool label = false;
};
// In the order of V.
constexpr NumberControl kNumbers[] = {
    {"GI-CODE", 3, 0},       {"GI-CODENO", 4, 0},      {"GI-SYOKYAKUKB", 0, 0},  {"GI-TAIYONEN", 3, 0},
    {"GD-SYORIT", 3, 3},     {"GD-KAITESYORIT", 3, 3}, {"GI-SYUTOKUBI", 8, 0},   {"GI-SYUTOKUGK", 11, 0},
    {"GI-SRUIKEIGK", 11, 0}, {"GI-ZTYOBOGK", 11, 0},   {"GI-KURIKOSI", 11, 0},   {"GI-KANBENKB", 0, 0},
    {"GI-SYOKIKAN", 3, 0},   {"GI-JIGYOWARI", 0, 0},   {"GI-FUTUUGK", 11, 0},    {"GI-TOKUBEGK", 11, 0},
    {"GI-TOKUBEJOU", 2, 0},  {"GI-TOKUBEKOU", 2, 0},   {"GI-WARIMAGK", 11, 0},   {"GI-WARIMAJOU", 2, 0},
    {"GI-WARIMAKOU", 2, 0},  {"GI-HOSYOGK", 11, 0},    {"GI-KAITEIKAGAK", 11, 0}, {"GI-TOUKIGK", 11, 0},
    {"GI-TKEIHIGK", 11, 0},  {"GI-TTYOBOGK", 11, 0},   {"GI-JKURIGK", 11, 0},    {"GI-ZANZONGK", 11, 0},
    {"GI-ZANZONR", 3, 0},    {"GI-GENDOGK", 11, 0},    {"GI-GENDOR", 3, 0},      {"GI-JOKYOBI", 8, 0},
    {"GI-JOKYOGK", 11, 0},   {"GI-JOKYOSONEKI", 11, 0},
};
static_assert(std::size(kNumbers) == kValues);

struct TextControl {
  std::string_view name;
  std::size_t width;
  bool label;
};
constexpr TextControl kTextControls[] = {
    {"GI-KOUZOU", 30, false},     {"GI-SAIMOKU", 18, false}, {"NENGOUNM", 4, false},
    {"GD-SYOKYAKUNM", 8, true},   {"GD-KANBENNM", 8, true},  {"GD-HOSYORITU", 7, true},
    {"GD-MSG", 64, true},
};
static_assert(std::size(kTextControls) == kTexts);

Yen last_digits(Decimal d, int digits) {
  Yen v = d.to_int();
  if (digits == 0) return v;
  Yen mod = 1;
  for (int i = 0; i < digits; ++i) mod *= 10;
  return v % mod;
}

std::size_t at(V f) { return static_cast<std::size_t>(f); }

}  // namespace

std::string_view control_of(V f) { return kNumbers[at(f)].name; }
std::string_view control_of(T f) { return kTextControls[static_cast<std::size_t>(f)].name; }

CardValues read_card(const form::Program& p) {
  CardValues c;
  for (std::size_t i = 0; i < kValues; ++i) {
    const NumberControl& n = kNumbers[i];
    const form::Control& ctl = p.field(n.name);
    if (ctl.blank()) {
      c.blank.set(i);
      continue;
    }
    const Decimal d = ctl.value();
    c.v[i] = n.scale ? d.fit(n.digits, 4).scaled(n.scale) : last_digits(d, n.digits);
  }
  for (std::size_t i = 0; i < kTexts; ++i) {
    const TextControl& t = kTextControls[i];
    c.t[i] = t.label ? p.label(t.name).caption(t.width) : p.field(t.name).text(t.width);
  }
  return c;
}

void write_card(form::Program& p, const CardValues& shown, const CardValues& next) {
  for (std::size_t i = 0; i < kValues; ++i) {
    if (shown.blank.test(i) == next.blank.test(i) && shown.v[i] == next.v[i]) continue;
    const NumberControl& n = kNumbers[i];
    form::Control& ctl = p.field(n.name);
    if (next.blank.test(i)) ctl.clear();
    else ctl.set_value(n.scale ? Decimal::from_scaled(next.v[i], n.scale) : Decimal(static_cast<long long>(next.v[i])));
  }
  for (std::size_t i = 0; i < kTexts; ++i) {
    if (shown.t[i] == next.t[i]) continue;
    const TextControl& t = kTextControls[i];
    if (t.label) p.label(t.name).set_caption(next.t[i]);
    else p.field(t.name).set_text(next.t[i]);
  }
}

std::string method_name(Yen method) {
  switch (method) {
    case kDeclining: return sj("定率法");
    case kStraight: return sj("定額法");
    case kFree: return sj("任意償却");
  }
  return sj("　　　　");
}

// ---- The engine's view ----------------------------------------------------------------------

Asset asset_of(const CardValues& c, const CardContext& x) {
  Asset a;
  a.rules = x.rules;
  a.method = c.method();
  a.cost = c[V::Syutokugk];
  a.prev_book = c[V::Ztyobogk];
  a.residual = c[V::Zanzongk];
  a.limit_rate = x.kt_limit;
  a.rate = static_cast<int>(c[V::Syorit]);
  a.revised_rate = static_cast<int>(c[V::Kaitesyorit]);
  a.guarantee_rate = x.guarantee_rate;
  a.revised_amount = c[V::Kaiteikagak];
  a.months = static_cast<int>(c[V::Syokikan]);
  a.carried_in = c[V::Kurikosi];
  a.special = c[V::Tokubegk];
  a.extra = c[V::Warimagk];
  a.business_ratio = static_cast<int>(c[V::Jigyowari]);
  a.acquired = x.western_acquisition;
  a.year_start = x.fy.first_day;
  return a;
}

// ---- Steps ----------------------------------------------------------------------------------

void cost_step(CardValues& c, const CardContext& x) {
  const Yen cost = c[V::Syutokugk];
  if (c.method() == kFree) {
    c.set(V::Gendogk, 0);
    c.set(V::Gendor, 0);
    if (x.within_year()) {
      c.set(V::Sruikeigk, 0);
      c.set(V::Kurikosi, 0);
      c.set(V::Ztyobogk, cost);
    }
    return;
  }
  CardValues in_hand = c;
  if (x.within_year()) in_hand.set(V::Ztyobogk, cost);
  const Asset a = asset_of(in_hand, x);
  const CostAmounts amounts = cost_amounts(a, x.kt_residual_ratio, x.kt_max_residual);
  if (x.rules == Rules::Old) {
    c.set(V::Gendor, limit_rate_of(a));
    c.set(V::Gendogk, amounts.limit_amount);
  } else {
    if (c.method() == kDeclining) {
      c.set(V::Hosyogk, amounts.guarantee_amount);
      // Below the guarantee amount a revised amount is proposed once, from the book value on the
      // card (0 while none is entered); one on the card stays.  Otherwise it is left as it is:
      // the ordinary depreciation decides it.
      if (below_guarantee(a)) c.set(V::Kaiteikagak, revised_amount(a));
    } else {
      c.set_text(T::Hosyoritu, "");
      c.clear(V::Hosyogk);
      c.clear(V::Kaitesyorit);
      c.clear(V::Kaiteikagak);
    }
    c.clear(V::Gendor);
    c.set(V::Gendogk, amounts.limit_amount);
  }
  if (x.within_year()) {
    c.set(V::Sruikeigk, 0);
    c.set(V::Kurikosi, 0);
    c.set(V::Ztyobogk, cost);
  } else {
    c.clear(V::Kanbenkb);
    c.set_text(T::Kanbennm, "");
    c.set(V::Syokikan, 12);
  }
  residual_step(c, x);
  revised_note(c, x);
}

void residual_step(CardValues& c, const CardContext& x) {
  // The 95 %-reached flag decides, not the book value (which may not be entered yet).
  Asset a = asset_of(c, x);
  a.prev_book = a.cost;
  if (x.rules == Rules::Old && c.method() < kFree && !x.reached95) {
    c.set(V::Zanzongk, cost_amounts(a, x.kt_residual_ratio, x.kt_max_residual).residual);
    if (x.kt_residual_ratio != 0) c.set(V::Zanzonr, x.kt_residual_ratio);
    else c.clear(V::Zanzonr);
  } else {
    c.clear(V::Zanzongk);
    c.clear(V::Zanzonr);
  }
}

namespace {

// The book value from the accumulated depreciation on the card: the cost less it.
std::optional<Reason> book_from_accumulated(CardValues& c) {
  if (c[V::Sruikeigk] > c[V::Syutokugk]) return Reason::AccumulatedAboveCost;
  c.set(V::Ztyobogk, c[V::Syutokugk] - c[V::Sruikeigk]);
  return std::nullopt;
}

}  // namespace

std::optional<Reason> accumulated_step(CardValues& c, const CardContext& x) {
  if (c[V::Sruikeigk] == 0) return std::nullopt;
  if (x.within_year()) {
    c.set(V::Sruikeigk, 0);
    return Reason::AccumulatedInYear;
  }
  return book_from_accumulated(c);
}

std::optional<Reason> prior_year_step(CardValues& c, CardContext& x) {
  const bool empty = c.method() == kFree ? c.is_blank(V::Ztyobogk) : c[V::Ztyobogk] == 0;
  if (empty && c[V::Sruikeigk] != 0) {
    // The book value left empty under an accumulated depreciation: the book value follows it.
    if (const auto refused = book_from_accumulated(c)) return refused;
  } else if (c[V::Ztyobogk] == 0 && c.method() != kFree) {
    c.set(V::Ztyobogk, c[V::Syutokugk]);
  }
  c.set(V::Sruikeigk, c[V::Syutokugk] - c[V::Ztyobogk]);
  Asset a = asset_of(c, x);
  a.rules = rules_of(x.western_acquisition);
  x.reached95 = reached_limit(a);
  return std::nullopt;
}

OrdinaryShown ordinary_step(CardValues& c, const CardContext& x) {
  OrdinaryShown shown;
  if (c.method() == kFree) {
    c.set(V::Futuugk, 0);
    return shown;
  }
  const Asset a = asset_of(c, x);
  const Year y = compute_year(a);
  shown.limit_note = y.ordinary.limit_note;
  if (y.ordinary.last_year) {
    shown.last_year = true;
    c.set(V::Futuugk, y.ordinary.amount);
    c.set(V::Toukigk, y.end.depreciation);
    c.set(V::Tkeihigk, y.end.expense);
    for (V f : {V::Tokubegk, V::Warimagk, V::Jkurigk, V::Syokikan}) c.set(f, 0);
    c.set(V::Ttyobogk, y.end.book);
    return shown;
  }
  if (x.rules == Rules::New && c.method() == kDeclining) {
    // The year's revised amount: the one on the card or found from the book value below the
    // guarantee amount, 0 above it (whatever the card showed).
    c.set(V::Kaiteikagak, y.ordinary.revised_amount);
  } else if (x.rules == Rules::New) {
    c.set_text(T::Hosyoritu, "");
    c.clear(V::Hosyogk);
    c.clear(V::Kaitesyorit);
    c.clear(V::Kaiteikagak);
  }
  c.set(V::Futuugk, y.ordinary.amount);
  revised_note(c, x);
  return shown;
}

void loaded_revised_step(CardValues& c, const CardContext& x) {
  if (!below_guarantee(asset_of(c, x))) c.clear(V::Kaiteikagak);
  revised_note(c, x);
}

void revised_note(CardValues& c, const CardContext& x) {
  Asset a = asset_of(c, x);
  a.revised_amount = 0;
  const std::optional<RevisedAcquisition> rv = revised_acquisition_of(a);
  const Yen on_card = c[V::Kaiteikagak];
  if (!rv || on_card == 0 || rv->amount * a.revised_rate / 1000 != on_card) {
    c.set_text(T::Msg, "");
    return;
  }
  std::string amount = EditPattern::cached("ZZ,ZZZ,ZZZ,ZZ9").format(Decimal(static_cast<long long>(rv->amount)));
  amount.erase(0, amount.find_first_not_of(' '));
  c.set_text(T::Msg, sj("改定取得価額 ") + amount +
                         sj(rv->from == RevisedFrom::Schedule ? "円（取得価額からの償却による）" : "円（前期末帳簿価額による）"));
}

void current_total_step(CardValues& c, const CardContext& x) {
  const Asset a = asset_of(c, x);
  Ordinary o = ordinary_depreciation(a);
  o.amount = c[V::Futuugk];  // as shown: the user may have typed over it
  c.set(V::Jkurigk, 0);
  c.set(V::Toukigk, current_year_total(a, o));
  revised_note(c, x);
}

void year_end_step(CardValues& c, const CardContext& x) {
  const Asset a = asset_of(c, x);
  const YearEnd e = year_end(a, c[V::Futuugk], c[V::Toukigk]);
  c.set(V::Toukigk, e.depreciation);
  c.set(V::Tkeihigk, e.expense);
  c.set(V::Ttyobogk, e.book);
  c.set(V::Jkurigk, e.carry_over);
}

void expense_step(CardValues& c) {
  c.set(V::Tkeihigk, expense_share(c[V::Toukigk], static_cast<int>(c[V::Jigyowari])));
}

void on_to_disposal_step(CardValues& c, const CardContext& x) {
  c.set(V::Jkurigk, carry_over(asset_of(c, x), c[V::Futuugk], c[V::Toukigk], c[V::Ttyobogk]));
  expense_step(c);
}

Result<int> disposal_months_step(CardValues& c, const CardContext& x) {
  const Result<int> m = disposal_months(x.fy, x.western_acquisition, static_cast<std::int32_t>(c[V::Jokyobi]));
  if (m) c.set(V::Syokikan, *m);
  return m;
}

Result<int> disposal_year_step(CardValues& c, const CardContext& x) {
  for (V f : {V::Tokubegk, V::Warimagk, V::Toukigk, V::Jkurigk, V::Ttyobogk, V::Tkeihigk, V::Tokubejou,
              V::Tokubekou, V::Warimajou, V::Warimakou})
    c.set(f, 0);
  if (c.method() == kFree) {
    c.set(V::Futuugk, 0);
    return static_cast<int>(c[V::Syokikan]);
  }
  const Asset a = asset_of(c, x);
  const Result<ToDisposal> d = depreciation_to_disposal(a);
  if (!d) return d.reason();
  c.set(V::Futuugk, d->ordinary);
  c.set(V::Toukigk, d->ordinary);
  c.set(V::Tkeihigk, d->expense);
  if (d->months == 0) c.set(V::Syokikan, 0);
  return d->months;
}

bool disposal_amount_step(CardValues& c, const CardContext& x) {
  c.set(V::Jokyosoneki, gain_loss(c[V::Ztyobogk], c[V::Toukigk], c[V::Jokyogk]));
  const Asset a = asset_of(c, x);
  return a.prev_book > floor_amount(a);
}

void disposal_result_step(CardValues& c, const CardContext& x) {
  const Disposal d = disposal_result(asset_of(c, x), c[V::Toukigk], c[V::Jokyogk]);
  c.set(V::Toukigk, d.depreciation);
  c.set(V::Tkeihigk, d.expense);
  c.set(V::Jokyosoneki, d.gain_loss);
}

// ---- The record -------------------------------------------------------------------------

namespace {

// The stored figures and the values they come from (the key, texts, rate, era letter and
// revised amount aside).
struct Digit {
  V value;
  const files::Zoned* field;
};
constexpr Digit kDigits[] = {
    {V::Syokyakukb, &DKS::KS_SYOKYAKUKB}, {V::Taiyonen, &DKS::KS_TAIYONEN},   {V::Syutokubi, &DKS::KS_SYUTOKUBI},
    {V::Kanbenkb, &DKS::KS_KANBENKB},     {V::Syokikan, &DKS::KS_SYOKIKAN},   {V::Tokubejou, &DKS::KS_TOKUBEJOU},
    {V::Tokubekou, &DKS::KS_TOKUBEKOU},   {V::Warimajou, &DKS::KS_WARIMAJOU}, {V::Warimakou, &DKS::KS_WARIMAKOU},
    {V::Jokyobi, &DKS::KS_JOKYOBI},       {V::Jigyowari, &DKS::KS_JIGYOWARI}};
struct Amount {
  V value;
  const files::Packed* field;
};
constexpr Amount kAmounts[] = {
    {V::Syutokugk, &DKS::KS_SYUTOKUGK}, {V::Sruikeigk, &DKS::KS_SRUIKEIGK}, {V::Ztyobogk, &DKS::KS_ZTYOBOGK},
    {V::Kurikosi, &DKS::KS_KURIKOSI},   {V::Futuugk, &DKS::KS_FUTUUGK},     {V::Tokubegk, &DKS::KS_TOKUBEGK},
    {V::Warimagk, &DKS::KS_WARIMAGK},   {V::Toukigk, &DKS::KS_TOUKIGK},     {V::Ttyobogk, &DKS::KS_TTYOBOGK},
    {V::Jkurigk, &DKS::KS_JKURIGK},     {V::Jokyogk, &DKS::KS_JOKYOGK},     {V::Jokyosoneki, &DKS::KS_JOKYOSONEKI},
    {V::Tkeihigk, &DKS::KS_TKEIHIGK}};

}  // namespace

void show_record(CardValues& c, const DKS::Rec& r) {
  for (const Digit& d : kDigits) c.set(d.value, r.get_int(*d.field));
  for (const Amount& a : kAmounts) c.set(a.value, r.get_int(*a.field));
  c.set(V::Syorit, DKS::syorit(r).scaled(3));
  c.set_text(T::Kouzou, std::string(r.get(DKS::KS_KOUZOU)));
  c.set_text(T::Saimoku, std::string(r.get(DKS::KS_SAIMOKU)));
  c.set_text(T::Syokyakunm, method_name(c.method()));
  const std::string_view letter = r.get(DKS::KS_NENGOKB);
  c.set_text(T::Nengou, common::era_name(letter.empty() ? DKS::kWesternDate : letter[0]));
  // The stored revised amount of a declining-balance asset, as saved (none for the others).
  if (c.method() == kDeclining) c.set(V::Kaiteikagak, r.get_int(DKS::KS_KAITEIKAGAK));
}

void declare_card(form::Program& p) {
  p.stores_into(control_of(V::Code), 0, DKS::KS_CODE);
  p.stores_into(control_of(V::Codeno), 0, DKS::KS_CODENO);
  for (const Digit& d : kDigits) p.stores_into(control_of(d.value), 0, *d.field);
  for (const Amount& a : kAmounts) p.stores_into(control_of(a.value), 0, *a.field);
  p.stores_into(control_of(V::Kaiteikagak), 0, DKS::KS_KAITEIKAGAK);
  p.stores_into(control_of(T::Kouzou), 0, DKS::KS_KOUZOU);
  p.stores_into(control_of(T::Saimoku), 0, DKS::KS_SAIMOKU);
}

void build_record(DKS::Rec& r, const CardValues& c, const CardContext& x) {
  r.set(DKS::KS_CODE, c[V::Code]);
  r.set(DKS::KS_CODENO, c[V::Codeno]);
  // Unsigned digit fields keep the last digits of the value, the sign dropped.
  for (const Digit& d : kDigits) r.set(*d.field, c[d.value] < 0 ? -c[d.value] : c[d.value]);
  for (const Amount& a : kAmounts) r.set(*a.field, c[a.value]);
  r.set(DKS::KS_KOUZOU, c.text(T::Kouzou));
  r.set(DKS::KS_SAIMOKU, c.text(T::Saimoku));
  DKS::set_syorit(r, Decimal::from_scaled(c[V::Syorit], 3));
  r.set(DKS::KS_NENGOKB, std::string(1, common::era_letter(c.text(T::Nengou))));
  r.set(DKS::KS_KAITEIKAGAK, c.method() == kDeclining ? c[V::Kaiteikagak] : 0);
  r.set(DKS::KS_KYU95KB, x.reached95 ? 1 : 0);
}

}  // namespace hrb::assets
