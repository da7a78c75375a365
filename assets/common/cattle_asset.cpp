/*
 * Builds, stores and disposes of the fixed-asset record that goes with a dairy animal. For a
 * transfer, next_serial and kind_limits supply what asset_record needs, and the record it returns
 * goes to store, the one function here that writes to the files. For a sale, sale_asset prepares
 * the engine's input, the caller adds the months, sale_figures works out the amounts and
 * set_disposal puts them into a record in memory. Nothing is kept between calls, and each refusal
 * or failed read is returned to the caller.
 */
#include "assets/common/cattle_asset.h"

#include <algorithm>

#include "common/era.h"
#include "common/records/dkt.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {

files::Got<int> next_serial(files::KeyedFile& ks, int asset_class) {
  DKS::Rec k;
  k.initialize();
  k.set(DKS::KS_CODE, asset_class);
  // Starting from the greatest key the class can have makes the first record read its highest
  // serial: if that is 41, the result is 42.
  k.set(DKS::KS_CODENO, 9999);
  files::FileStatus st = ks.start(k, files::Rel::LE, 0, true);
  if (st == files::status::kNotFound) return files::Got<int>(files::status::kOk, 1);
  if (!st.ok()) return files::Got<int>(st, 0);
  const files::Got<DKS::Rec> r = ks.next<DKS::Rec>();
  // A read that finds no record means an empty class and gives 1, while a failed read must not,
  // since serial 1 might already be taken.
  if (r.none()) return files::Got<int>(files::status::kOk, 1);
  if (!r) return files::Got<int>(r.status(), 0);
  // The highest key at or below the class's last serial may be of a class below it.
  if (r->get_int(DKS::KS_CODE) != asset_class) return files::Got<int>(files::status::kOk, 1);
  return files::Got<int>(files::status::kOk,
                         r->get_int(DKS::KS_CODENO) >= 9999 ? 0 : static_cast<int>(r->get_int(DKS::KS_CODENO)) + 1);
}

files::Got<KindLimits> kind_limits(files::KeyedFile& kt, int asset_class) {
  KindLimits k;
  if (!kt.is_open()) return files::Got<KindLimits>(files::status::kOk, k);
  DKT::Rec key;
  key.initialize();
  key.set(DKT::KT_KMCD, asset_class);
  const files::Got<DKT::Rec> t = kt.get(key);
  if (t.failed()) return files::Got<KindLimits>(t.status(), k);
  if (t) {
    k.limit_rate = static_cast<int>(t->get_int(DKT::KT_SYOGEN));
    k.residual_ratio = static_cast<int>(t->get_int(DKT::KT_ZANWARI));
    k.max_residual = t->get_int(DKT::KT_SZANGAK);
  }
  return files::Got<KindLimits>(files::status::kOk, k);
}

namespace {

// The year's figures of the record in hand, straight line, from its cost, opening book value,
// rate, months and business-use ratio.
void compute(DKS::Rec& r, const KindLimits& kind) {
  Asset a;
  const char letter = r.get(DKS::KS_NENGOKB)[0];
  // The stored date counts in the years of its era letter, so it is made western before the
  // depreciation rules are chosen by it.
  a.rules = rules_of(common::western_date(static_cast<std::int32_t>(r.get_int(DKS::KS_SYUTOKUBI)), letter));
  a.method = kStraight;
  a.cost = r.get_int(DKS::KS_SYUTOKUGK);
  a.prev_book = r.get_int(DKS::KS_ZTYOBOGK);
  a.limit_rate = kind.limit_rate;
  // The engine takes the rate as whole thousandths, so 0.143 is passed as 143.
  a.rate = static_cast<int>(DKS::syorit(r).scaled(3));
  a.months = static_cast<int>(r.get_int(DKS::KS_SYOKIKAN));
  a.business_ratio = static_cast<int>(r.get_int(DKS::KS_JIGYOWARI));
  // The residual is worked from the fields filled above, so it comes after them and before
  // compute_year, which needs it.
  a.residual = cost_amounts(a, kind.residual_ratio, kind.max_residual).residual;
  const Year y = compute_year(a);
  r.set(DKS::KS_FUTUUGK, y.ordinary.amount);
  r.set(DKS::KS_TOUKIGK, y.end.depreciation);
  r.set(DKS::KS_TTYOBOGK, y.end.book);
  r.set(DKS::KS_TKEIHIGK, y.end.expense);
  r.set(DKS::KS_JKURIGK, y.end.carry_over);
}

}  // namespace

Result<DKS::Rec> asset_record(const Transfer& t, const DKS::Rec* stored, const RateTables& rates,
                              const FiscalYear& fy, const KindLimits& kind) {
  const std::int32_t western = common::western_date(t.date, t.letter);
  // A letter without an era offset is stored as the western letter; the same normalised letter is
  // compared with the stored one below.
  const std::string letter(1, common::era_offset(t.letter) ? t.letter : common::kWesternLetter);
  if (stored) {
    DKS::Rec r = *stored;
    r.set(DKS::KS_KOUZOU, t.name);
    const std::string old_letter(r.get(DKS::KS_NENGOKB));
    // The stored acquisition date decides this, not the transfer's: an asset from an earlier year
    // keeps its cost and book value even when the transfer now carries a date within this year.
    if (!acquired_in_year(fy, static_cast<std::int32_t>(r.get_int(DKS::KS_SYUTOKUBI)), old_letter[0]))
      return r;
    // The letter counts as well as the digits: 60401 is 2024 with an offset of 2018 but 1994 with
    // 1988.
    const bool moved = r.get_int(DKS::KS_SYUTOKUBI) != t.date || old_letter != letter;
    if (moved) {
      // The new date is checked against the fiscal year here. A refusal loses nothing, because r
      // is a copy of the stored record.
      const Result<int> months = acquisition_months(fy, western);
      if (!months) return months.reason();
      r.set(DKS::KS_SYOKIKAN, *months);
    }
    r.set(DKS::KS_NENGOKB, letter);
    r.set(DKS::KS_SYUTOKUBI, t.date);
    r.set(DKS::KS_SYUTOKUGK, t.amount);
    // An asset acquired this year has no earlier depreciation, so its opening book value equals
    // its cost.
    r.set(DKS::KS_ZTYOBOGK, t.amount);
    // compute reads the date, letter, cost, opening value and months back from r, so it must
    // follow the sets above.
    compute(r, kind);
    return r;
  }
  const Result<Rates> found = lookup_rates(rates, {t.letter, t.date, t.life, kStraight});
  if (!found) return found.refusal();
  const Result<int> months = acquisition_months(fy, western);
  if (!months) return months.reason();
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, t.asset_class);
  r.set(DKS::KS_CODENO, t.serial);
  r.set(DKS::KS_SYOKYAKUKB, kStraight);
  r.set(DKS::KS_KOUZOU, t.name);
  r.set(DKS::KS_TAIYONEN, t.life);
  DKS::set_syorit(r, Decimal::from_scaled(found->rate, 3));
  r.set(DKS::KS_SYUTOKUBI, t.date);
  r.set(DKS::KS_SYUTOKUGK, t.amount);
  r.set(DKS::KS_ZTYOBOGK, t.amount);
  r.set(DKS::KS_SYOKIKAN, *months);
  r.set(DKS::KS_JIGYOWARI, 100);
  r.set(DKS::KS_NENGOKB, letter);
  // The rate, months and business-use ratio are read back from r too, so all of them have to be in
  // place by now.
  compute(r, kind);
  return r;
}

Stored store(files::KeyedFile& gks, files::KeyedFile& ks, const AnimalChange& c, const files::Loaded& loaded) {
  using Asset = AnimalChange::Asset;
  const bool rewrite = c.animal_op == AnimalChange::Animal::Rewrite;
  const char* const animal_failed = rewrite ? "乳用牛マスタを更新できませんでした！" : "乳用牛マスタを作成できませんでした！";
  const char* asset_failed = nullptr;
  // Both files locked first, and both records stored together or neither: a file another program
  // holds, a step refused (a key taken or gone, a write the disk failed) or a commit that fails
  // stops the change with neither file changed, told once with its code.
  common::WholeChange change({&gks, &ks});
  // The status and text are read when this is called, so it reports the step that has just been
  // refused.
  const auto failed = [&](const char* own) { return Stored{change.status(), change.text(sj(own))}; };
  if (!change.lock(loaded)) return failed(animal_failed);
  if (change.refuses(rewrite ? gks.rewrite(c.animal) : gks.write(c.animal), gks)) return failed(animal_failed);
  // With Asset::None this stays "00" and asset_failed stays null, so the check after the switch
  // has nothing to refuse.
  files::FileStatus st = files::status::kOk;
  switch (c.asset_op) {
    case Asset::None: break;
    case Asset::Write:
      st = ks.write(c.asset);
      asset_failed = "固定資産マスタを作成できませんでした！";
      break;
    case Asset::Rewrite:
      st = ks.rewrite(c.asset);
      asset_failed = "固定資産マスタを更新できませんでした！";
      break;
    case Asset::Remove:
      st = ks.remove(c.asset);
      asset_failed = "固定資産マスタを削除できませんでした！";
      break;
  }
  if (change.refuses(st, ks)) return failed(asset_failed);
  // A failed commit is told by the file it names: the asset's message if that is the register and
  // an asset step ran, otherwise the animal's. The null test covers Asset::None, which sets no
  // message.
  if (!change.commit()) return failed(change.file() == ks.host_path() && asset_failed ? asset_failed : animal_failed);
  return {};
}

std::int32_t western_transfer(const DGKS::Rec& animal, const FiscalYear& fy) {
  const auto date = static_cast<std::int32_t>(animal.get_int(DGKS::GKS_SKKDATE));
  if (date == 0) return fy.first_day;
  return common::western_date(date, animal.get(DGKS::GKS_SKKNENGOU)[0]);
}

Result<Asset> sale_asset(const DGKS::Rec& animal, const DKS::Rec* asset, const RateTables& rates, int life,
                         const FiscalYear& fy, const KindLimits& kind) {
  Asset a;
  a.method = kStraight;
  a.limit_rate = kind.limit_rate;
  if (asset) {
    const auto stored = static_cast<std::int32_t>(asset->get_int(DKS::KS_SYUTOKUBI));
    a.rules = rules_of(common::western_date(stored, asset->get(DKS::KS_NENGOKB)[0]));
    a.cost = asset->get_int(DKS::KS_SYUTOKUGK);
    a.prev_book = asset->get_int(DKS::KS_ZTYOBOGK);
    a.rate = static_cast<int>(DKS::syorit(*asset).scaled(3));
    a.business_ratio = static_cast<int>(asset->get_int(DKS::KS_JIGYOWARI));
  } else {
    const bool transferred = animal.get_int(DGKS::GKS_SKKDATE) != 0;
    const std::int32_t western = western_transfer(animal, fy);
    // The date is already western, so it goes with the western letter; the animal's era letter
    // would have the offset counted twice.
    const Result<Rates> found = lookup_rates(rates, {common::kWesternLetter, western, life, kStraight});
    if (!found) return found.refusal();
    a.rules = found->rules;
    a.cost = transferred ? animal.get_int(DGKS::GKS_SKKGAK) : animal.get_int(DGKS::GKS_KZANGAK);
    a.prev_book = a.cost;
    a.rate = found->rate;
  }
  // Both branches have set the rules and cost by now, and the residual depends on them.
  a.residual = cost_amounts(a, kind.residual_ratio, kind.max_residual).residual;
  return a;
}

SaleFigures sale_figures(const Asset& a, Yen compensation, Yen price, Yen costs) {
  SaleFigures f;
  // The year's depreciation in whole yen, then its months; months typed above a year (refused by
  // the sale page at their Enter and at the store) show the year's depreciation meanwhile, never
  // more.
  Asset year = a;
  year.months = std::clamp(a.months, 0, 12);
  const Result<ToDisposal> to = depreciation_to_disposal(year, Proration::YearFirst);
  // If the engine refuses, the depreciation counts as 0 and the remaining figures are still worked
  // out.
  const Yen ordinary = to ? std::max<Yen>(0, to->ordinary) : 0;
  const Disposal d = disposal_result(year, ordinary, price - costs + compensation);
  f.depreciation = d.depreciation;
  f.expense = d.expense;
  // For example, an opening value of 300,000 less 50,000 leaves 250,000; compensation of 30,000
  // makes the subtotal 220,000, and a price of 200,000 with costs of 5,000 gives a loss of 25,000.
  // The depreciation is the one disposal_result returns, which can differ from the ordinary amount
  // passed in.
  f.unamortised = std::max<Yen>(0, a.prev_book - f.depreciation);
  // This may go below 0: compensation of 30,000 against a balance of 10,000 gives -20,000, which
  // adds to the gain.
  f.subtotal = f.unamortised - compensation;
  f.gain_loss = price - f.subtotal - costs;
  return f;
}

// The months, sale date, amounts and gain or loss are read from the animal, so they must be set
// there beforehand; f supplies just the depreciation and the expense. The acquisition date, cost
// and opening book value in r are left as they are.
void set_disposal(DKS::Rec& r, const DGKS::Rec& animal, const SaleFigures& f) {
  r.set(DKS::KS_KOUZOU, animal.get(DGKS::GKS_NAME));
  const std::int64_t birth = animal.get_int(DGKS::GKS_BIRDATE);
  std::string details(18, ' ');
  if (birth != 0) {
    // Each picture keeps the low digits of its number, so 20210405 prints as 2021/ 4/ 5. The mark
    // takes two bytes in CP932, and with the five trailing spaces the text fills the same 18 bytes
    // as the blank one.
    details = sj("生") + " " + edited("ZZZ9", birth / 10000) + "/" + edited("Z9", birth / 100) + "/" + edited("Z9", birth) + "     ";
  }
  r.set(DKS::KS_SAIMOKU, details);
  r.set(DKS::KS_SYOKIKAN, animal.get_int(DGKS::GKS_STUKI));
  r.set(DKS::KS_FUTUUGK, f.depreciation);
  for (const files::Packed& p : {DKS::KS_TOKUBEGK, DKS::KS_WARIMAGK}) r.set(p, 0);
  for (const files::Zoned& z : {DKS::KS_TOKUBEJOU, DKS::KS_TOKUBEKOU, DKS::KS_WARIMAJOU, DKS::KS_WARIMAKOU}) r.set(z, 0);
  r.set(DKS::KS_TOUKIGK, f.depreciation);
  r.set(DKS::KS_TTYOBOGK, 0);
  r.set(DKS::KS_JKURIGK, 0);
  // The record keeps one era letter, its acquisition date's: the disposal date is written in it.
  const std::int32_t western_sale = common::western_date(static_cast<std::int32_t>(animal.get_int(DGKS::GKS_SALEDATE)),
                                                         animal.get(DGKS::GKS_SALNENGOU)[0]);
  const std::optional<int> offset = common::era_offset(r.get(DKS::KS_NENGOKB)[0]);
  // A sale on 20250610 is stored as 70610 with an offset of 2018, and as 370610 in a record whose
  // letter has 1988, even though that era has ended. Without an offset the western date is stored.
  r.set(DKS::KS_JOKYOBI, offset ? common::era_date(western_sale, *offset) : western_sale);
  // This is the same net sum that sale_figures passes to disposal_result: 200,000 - 5,000 + 30,000
  // = 225,000.
  r.set(DKS::KS_JOKYOGK,
        animal.get_int(DGKS::GKS_SALEGAK) - animal.get_int(DGKS::GKS_HIYOGAK) + animal.get_int(DGKS::GKS_ATHGAK));
  r.set(DKS::KS_JOKYOSONEKI, animal.get_int(DGKS::GKS_BSONEKI));
  r.set(DKS::KS_TKEIHIGK, f.expense);
}

}  // namespace hrb::assets::cattle
