/*
 * Builds the new year's asset register from the old one, then brings the cattle master into line
 * with it. carry_assets reads the whole old register into memory, rolls each kept asset on,
 * computes its new year through the depreciation engine and writes it to a new file. On the way it
 * fills a map from old asset key to new, which carry_cattle needs to correct the asset code on
 * each animal, so the assets must be carried first. Both stop at the first failure they judge and
 * hand back its text; failures passed to files::ignore do not stop them.
 */
#include "asset_carry.h"

#include <vector>

#include "assets/common/cattle_asset.h"
#include "books/common/period_sums.h"
#include "assets/engine/depreciation.h"
#include "assets/engine/rate_tables.h"
#include "common/era.h"
#include "common/failure_text.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "runtime/text/text.h"

namespace hrb::company {

namespace st = files::status;

namespace {

// The largest amount of eleven digits; an accumulated depreciation above it stops the carry.
constexpr std::int64_t kElevenDigits = 99999999999;

std::string key_text(const DKS::Rec& r) { return std::string(r.get(DKS::KS_KEY)); }

// Message text followed by the asset key, split after the three digits of the kind: "0010002" is
// shown as 001-0002.
std::string named(const char* utf8, const DKS::Rec& r) {
  const std::string k = key_text(r);
  return sj(utf8) + k.substr(0, 3) + "-" + k.substr(3);
}

// This year's figures become last year's; the year's own figures start from nothing.
void roll_on(DKS::Rec& r) {
  // The order matters: the accumulated total and the opening book value are taken from this year's
  // fields before the loops below set those to zero. With 300,000 accumulated and 100,000 for the
  // year, the total becomes 400,000.
  r.set(DKS::KS_SRUIKEIGK, r.get_int(DKS::KS_SRUIKEIGK) + r.get_int(DKS::KS_TOUKIGK));
  r.set(DKS::KS_ZTYOBOGK, r.get_int(DKS::KS_TTYOBOGK));
  r.set(DKS::KS_KURIKOSI, r.get_int(DKS::KS_JKURIGK));
  r.set(DKS::KS_KANBENKB, 0);
  r.set(DKS::KS_SYOKIKAN, 12);
  for (const files::Packed& f : {DKS::KS_FUTUUGK, DKS::KS_TOKUBEGK, DKS::KS_WARIMAGK, DKS::KS_TOUKIGK, DKS::KS_TTYOBOGK,
                                 DKS::KS_JOKYOGK, DKS::KS_JOKYOSONEKI, DKS::KS_TKEIHIGK})
    r.set(f, 0);
  for (const files::Zoned& f : {DKS::KS_TOKUBEJOU, DKS::KS_TOKUBEKOU, DKS::KS_WARIMAJOU, DKS::KS_WARIMAKOU, DKS::KS_JOKYOBI})
    r.set(f, 0);
}

// A file of the carry that failed with `st` (`path` as the screens name files): a failure of the
// file in the words of its kind, with its code and the update's closing line; else (the answer
// about a record) the screen's own text.
std::string file_text(std::string_view fid, const std::string& path, files::FileStatus st, bool reading, std::string own) {
  return files::unusable(st) ? common::disk_failure_text(common::label_of(fid), path, st, reading, "年度更新を中止します。")
                             : std::move(own);
}

}  // namespace

AssetCarry carry_assets(common::FileIds& ids, const std::string& from, const std::string& to, const DJM::Rec& rolled,
                        bool renumber) {
  AssetCarry out;
  // Returns a copy of the result with the keys gathered so far still in it, so a caller must look
  // at ok before using the map.
  auto fail = [&](std::string m) {
    out.ok = false;
    out.message = std::move(m);
    return out;
  };
  std::vector<DKS::Rec> kept;
  {
    files::KeyedFile ks(DKS::decl());
    const files::FileStatus o = ks.open(from, files::OpenMode::Input);
    // No register counts as success: the map stays empty and `to` is not created.
    if (o == st::kMissing) return out;
    if (!o.ok()) return fail(file_text("DKS ", from, o, true, sj("固定資産マスタオープンエラー")));
    files::FileStatus s;
    // Every key is carried, whatever its kind code.
    for (;;) {
      const files::Got<DKS::Rec> r = ks.next<DKS::Rec>();
      if (!(s = r.status()).ok()) break;
      // A disposal date marks the asset as dropped. Its key still goes into the map, with an empty
      // value, so that carry_cattle can tell a dropped asset from a code it has never met.
      if (r->get_int(DKS::KS_JOKYOBI) > 0) out.keys[key_text(*r)] = "";
      else kept.push_back(*r);
    }
    files::ignore(ks.close(), "opened for reading");
    // The loop ends on any status but success, and only the end of the file is a normal end. Since
    // `to` is not opened until after this test, a failed read leaves it untouched.
    if (s != st::kAtEnd)
      return fail(common::failure_text(s, common::label_of("DKS "), sj("固定資産マスタＲＥＡＤエラー"), "年度更新を中止します。",
                                       files::FailedCall::Kind::Read));
  }
  files::KeyedFile kt(DKT::decl()), kr(SKR::decl()), krs(SKRS::decl()), nks(DKS::decl());
  files::ignore(kt.open(ids.fget_prc("DKT "), files::OpenMode::Input), "a missing table fails the read of the kind");
  files::ignore(kr.open(ids.fget_prc("SKR "), files::OpenMode::Input), "a missing table refuses the rates");
  files::ignore(krs.open(ids.fget_prc("SKRS"), files::OpenMode::Input), "a missing table refuses the rates");
  const assets::FileRateTables rates(kr, krs);
  const assets::FiscalYear fy = assets::fiscal_year(rolled);
  // Year and month of the new year's last day: 20251231 gives 202512. An asset acquired on
  // 20260105 gives 202601, which is later, so its figures are left alone.
  const std::int64_t end_ym = fy.ends[12] / 100;
  if (const files::FileStatus o = nks.open(to, files::OpenMode::Output); !o.ok())
    return fail(file_text("DKS ", to, o, false, sj("固定資産マスターＷＲＩＴＥエラー")));
  int counter = 0;
  std::int64_t previous_kind = -1;
  for (DKS::Rec& r : kept) {
    const std::string old_key = key_text(r);
    const std::int64_t kind = r.get_int(DKS::KS_CODE);
    // The number restarts at 1 whenever the kind differs from the record before, which relies on
    // the assets of one kind standing together in the order read.
    counter = kind == previous_kind ? counter + 1 : 1;
    previous_kind = kind;
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, kind);
    // Read for every kept asset, even one that will not be computed, so a kind absent from the
    // table stops the carry.
    if (const files::Outcome read = kt.get(t); !read)
      return fail(file_text("DKT ", ids.fget_prc("DKT "), read.status(), true, named("固定資産テーブルＲＥＡＤエラー　資産コード：", r)));
    const char letter = r.get(DKS::KS_NENGOKB)[0];
    const std::int32_t acquired = common::western_date(static_cast<std::int32_t>(r.get_int(DKS::KS_SYUTOKUBI)), letter);
    // An asset acquired after the new year keeps its figures.
    if (acquired / 100 <= end_ym) {
      // Must be read before roll_on, which overwrites this field with the closing book value.
      const assets::Yen ended_book = r.get_int(DKS::KS_ZTYOBOGK);  // the opening book value of the year that ended
      roll_on(r);
      const int method = static_cast<int>(r.get_int(DKS::KS_SYOKYAKUKB));
      // A free-method asset is only rolled on: nothing is computed, its business-use ratio
      // included, which the expense of a computed year takes as 100 when it is below 1.
      if (method != assets::kFree) {
        if (r.get_int(DKS::KS_JIGYOWARI) < 1) r.set(DKS::KS_JIGYOWARI, 100);
        const assets::Result<assets::Rates> found = assets::lookup_rates(
            rates, {letter, static_cast<std::int32_t>(r.get_int(DKS::KS_SYUTOKUBI)),
                    static_cast<int>(r.get_int(DKS::KS_TAIYONEN)), method});
        // Uses the old key, the one the user knows from the closing year's register.
        if (!found) return fail(found.message() + sj("　資産コード：") + old_key.substr(0, 3) + "-" + old_key.substr(3));
        const files::Got<assets::cattle::KindLimits> limits = assets::cattle::kind_limits(kt, static_cast<int>(kind));
        if (!limits)
          return fail(file_text("DKT ", ids.fget_prc("DKT "), limits.status(), true, named("固定資産テーブルＲＥＡＤエラー　資産コード：", r)));
        assets::Asset a;
        a.rules = found->rules;
        a.method = method;
        a.cost = r.get_int(DKS::KS_SYUTOKUGK);
        a.prev_book = r.get_int(DKS::KS_ZTYOBOGK);
        a.limit_rate = limits->limit_rate;
        a.rate = found->rate;
        a.revised_rate = found->revised;
        a.guarantee_rate = found->guarantee;
        // The revised amount carried is the ended year's only when that year was below the
        // guarantee amount too; any other is searched again from the new opening book value.
        assets::Asset ended = a;
        // This copy differs from the new year's asset only in its opening book value and the
        // revised amount on record, so the test is made on the year that ended.
        ended.prev_book = ended_book;
        ended.revised_amount = r.get_int(DKS::KS_KAITEIKAGAK);
        a.revised_amount = assets::stored_revised_amount(ended);
        a.months = 12;
        a.carried_in = r.get_int(DKS::KS_KURIKOSI);
        a.business_ratio = static_cast<int>(r.get_int(DKS::KS_JIGYOWARI));
        a.acquired = acquired;
        a.year_start = fy.first_day;
        // Worked out from the fields filled above, and needed before compute_year runs.
        a.residual = assets::cost_amounts(a, limits->residual_ratio, limits->max_residual).residual;
        const assets::Year y = assets::compute_year(a);
        // The results replace the zeros roll_on left. The other amounts it cleared, such as
        // KS_TOKUBEGK and KS_WARIMAGK, stay at zero for the new year.
        r.set(DKS::KS_FUTUUGK, y.ordinary.amount);
        r.set(DKS::KS_TOUKIGK, y.end.depreciation);
        r.set(DKS::KS_TTYOBOGK, y.end.book);
        r.set(DKS::KS_TKEIHIGK, y.end.expense);
        r.set(DKS::KS_JKURIGK, y.end.carry_over);
        // The new year's own: kept or found below the guarantee amount, 0 above it and at 1 yen.
        if (method == assets::kDeclining) r.set(DKS::KS_KAITEIKAGAK, y.ordinary.revised_amount);
        // Only ever set here: a mark from an earlier year stays, since roll_on does not touch it.
        if (assets::reached_limit(a)) r.set(DKS::KS_KYU95KB, 1);
      }
      if (r.get_int(DKS::KS_SRUIKEIGK) > kElevenDigits)
        return fail(named("固定資産の償却累計額が１１桁を超えます。資産コード：", r));
    }
    if (renumber) {
      // The number has four digits in the key, so the 10,000th asset of a kind is refused before
      // it is stored.
      if (counter > 9999) return fail(named("固定資産の番号が9999を超えます。資産コード：", r));
      r.set(DKS::KS_CODENO, counter);
    }
    // Taken after the new number is set. If a kind holds numbers 1, 3 and 5, "0010003" maps to
    // "0010002"; without renumbering a key maps to itself.
    out.keys[old_key] = key_text(r);
    if (const files::FileStatus w = nks.write(r); !w.ok())
      return fail(file_text("DKS ", to, w, false, named("固定資産マスターＷＲＩＴＥエラー　資産コード：", r)));
  }
  // Closing the written file can still fail and is judged as a failed write, unlike the closes of
  // the tables that were only read.
  if (const files::FileStatus c = nks.close(); !c.ok()) return fail(file_text("DKS ", to, c, false, sj("固定資産マスターＷＲＩＴＥエラー")));
  files::ignore(kt.close(), "opened for reading");
  files::ignore(kr.close(), "opened for reading");
  files::ignore(krs.close(), "opened for reading");
  return out;
}

// Works through the master in two steps: the settings record first, for the monthly feed amount of
// the new year, then every record after it, each one removed or rewritten in place.
std::string carry_cattle(const std::string& path, const std::map<std::string, std::string>& keys) {
  files::KeyedFile gk(DGKS::decl());
  const files::FileStatus o = gk.open(path, files::OpenMode::IO);
  if (o == st::kMissing) return {};
  if (!o.ok()) return file_text("DGKS", path, o, true, sj("乳用牛マスタ更新エラー！"));
  DGKS::Rec key;
  key.set(DGKS::GKS_KEY, DGKS::kSettingsKey);
  const files::Got<DGKS::Rec> settings = gk.get(key);
  if (!settings) {
    // A master without the settings record ends as a success with no animal touched.
    files::ignore(gk.close(), "nothing was changed");
    // No settings: no cattle to carry.  Settings that could not be read stop the update.
    return settings.none() ? std::string() : file_text("DGKS", path, settings.status(), true, sj("乳用牛マスタ更新エラー！"));
  }
  DGKS::Rec r = *settings;
  const std::int64_t feed = r.get_int(DGKS::GKSZ_FDMGAKN);
  // The amount set for the next year becomes the current one, and the same value is used for the
  // animals below.
  r.set(DGKS::GKSZ_FDMGAK, feed);
  if (const files::FileStatus w = gk.rewrite(r); !w.ok()) return file_text("DGKS", path, w, false, sj("乳用牛マスタ(基本設定)更新エラー！"));
  // Only keys above the settings key are walked. When there are none, start answers kNotFound,
  // which the last check accepts.
  files::FileStatus s = gk.start(r, files::Rel::GT);
  std::string failed;
  while (failed.empty() && s == st::kOk) {
    const files::Got<DGKS::Rec> animal = gk.next<DGKS::Rec>();
    if (!(s = animal.status()).ok()) break;
    r = *animal;
    // A sold animal is removed before any of its figures or its asset code is worked on.
    if (r.get_int(DGKS::GKS_SALEDATE) != 0) {
      files::ignore(gk.remove(r), "a sold animal left in the master is passed over next year too");
      continue;
    }
    const std::string code(r.get(DGKS::GKS_ASSET_CODE));
    // An animal still being raised gets new cost figures and keeps its asset code; only the others
    // are looked up in the map. A code the map lacks is left as it is.
    if (r.get_int(DGKS::GKS_SSCD) == 0) {
      const std::int64_t carried = r.get_int(DGKS::GKS_KZANGAK);
      r.set(DGKS::GKS_ZZANGAK, carried);
      r.set(DGKS::GKS_BIRGAK, 0);
      r.set(DGKS::GKS_FDMGAK, feed);
      r.set(DGKS::GKS_FDTUKI, 12);
      // The cost carried in plus twelve months of feed: 100,000 with 5,000 a month gives 160,000,
      // kept within the digits of an amount.
      r.set(DGKS::GKS_KZANGAK, amount_digits(carried + feed * 12));
    } else if (auto k = keys.find(code); k != keys.end()) {
      // Renumbered: the animal follows its asset; an asset dropped takes the animal's code along.
      r.set(DGKS::GKS_ASSET_CODE, k->second.empty() ? std::string("0000000") : k->second);
    }
    if (r.get_int(DGKS::GKS_FYFLG) == 1) r.set(DGKS::GKS_FYFLG, 0);
    if (const files::FileStatus w = gk.rewrite(r); !w.ok()) failed = file_text("DGKS", path, w, false, sj("乳用牛マスタ更新エラー！"));
  }
  // Reported only when nothing failed earlier, so the first failure is the one told.
  if (const files::FileStatus c = gk.close(); !c.ok() && failed.empty()) failed = file_text("DGKS", path, c, false, sj("乳用牛マスタ更新エラー！"));
  // Reaching the end or finding no animal is normal; any other status means the walk broke off on
  // a failed read.
  if (failed.empty() && s != st::kAtEnd && s != st::kNotFound) failed = file_text("DGKS", path, s, true, sj("乳用牛マスタ更新エラー！"));
  return failed;
}

}  // namespace hrb::company
