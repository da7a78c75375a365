// The monthly feed-cost update HRB440D (月額飼料費一括更新), page 4 of the dairy-cattle hub: one
// amount becomes this year's monthly feed cost of the settings record and of every animal still
// being raised (no transfer date, no sale date), each one's amount carried to the next year
// computed again as (1) + (2) + months x the amount.  Transferred and sold animals stay as they
// are.  The pass is one unit: every record is read and its new figures checked first, then all
// are rewritten and committed together, so a failure leaves the file as it was; the number of
// animals changed is told at the end.
#include <cstdlib>
#include <vector>

#include "assets/HRB440/pages.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/whole_change.h"
#include "common/records/dgks.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {
namespace {

using namespace form;

constexpr const char* kFont = "ＭＳ Ｐゴシック";

constexpr Row kForm[] = {
    screen("HRB440D", "月額飼料費一括更新", {0, 0, 640, 460}).fit(FitClass::Class0).font(kFont, 12),
    group_box("GROUP1", {120, 53, 369, 250}),
    field("GFDMGAK", {310, 225, 95, 20}, "--,---,---"),
    label("LABEL38", {190, 225, 120, 20}, "当年度の月額飼料費"),
    label("LABEL45", {130, 75, 350, 20}, "　当年度の月額飼料費を、育成期間中の全ての乳用牛データに"),
    label("LABEL46", {130, 100, 350, 20}, "対して、 以下の金額に変更します。それに関わる項目も自動的"),
    label("LABEL47", {130, 125, 350, 20}, "に計算します。"),
    label("LABEL49", {130, 160, 350, 20}, "　すでに償却資産として計上されたデータは変更しません。"),
    timer("TIMER1", 100),
};

constexpr std::string_view kKeys[] = {"説明", "PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "PF10", "PF11", "終了"};

constexpr std::int64_t kAmountLimit = all_nines(kAmountDigits) + 1;

// The monthly cost: shown from the settings (the first), stored into the settings and into every
// animal still raised (update_feed_cost).
constexpr Binding kFeedCost[] = {{"GFDMGAK", DGKS::GKSZ_FDMGAK}, {"GFDMGAK", DGKS::GKS_FDMGAK}};

}  // namespace

// The pass over the file: "" and the number of animals changed, or the message of what failed
// (the file then as it was).
struct FeedPass {
  std::string failed;
  int changed = 0;
};

FeedPass update_feed_cost(files::KeyedFile& gks, std::int64_t amount) {
  FeedPass p;
  // The pass is one change: every animal rewritten or none, a file another program holds, a
  // read or a rewrite refused or a commit that fails told once with its code.  Its records are
  // read under the file's write lock, so that no other program's change of an animal between
  // the read and the rewrite is written over; no commit may split it (the batch's own commit
  // every few thousand operations waits).
  common::WholeChange change({&gks});
  if (!change.lock()) {
    p.failed = change.text(sj("乳用牛マスタを更新出来ませんでした！"));
    return p;
  }
  const files::NoAutoCommit whole;
  std::vector<DGKS::Rec> after;
  files::FileStatus st = gks.start(DGKS::new_settings(), files::Rel::GE);
  if (st == files::status::kNotFound) {
    files::abandon_unit({&gks});
    return p;
  }
  while (st.ok()) {
    const files::Got<DGKS::Rec> got = gks.next<DGKS::Rec>();
    st = got.status();
    if (!got) break;
    const DGKS::Rec& r = *got;
    const bool settings = r.get(DGKS::GKS_KEY) == DGKS::kSettingsKey;
    if (!settings && (r.get_int(DGKS::GKS_SKKDATE) != 0 || r.get_int(DGKS::GKS_SALEDATE) != 0)) continue;
    DGKS::Rec n = r;
    if (settings) {
      n.set(DGKS::GKSZ_FDMGAK, amount);
    } else {
      const std::int64_t carried =
          r.get_int(DGKS::GKS_BIRGAK) + r.get_int(DGKS::GKS_FDTUKI) * amount + r.get_int(DGKS::GKS_ZZANGAK);
      if (std::llabs(carried) >= kAmountLimit) {
        files::abandon_unit({&gks});
        p.failed = sj("次年度繰越額が桁数を超える乳用牛データがあるため更新できません！ 生まれ番号=") +
                   std::string(r.get(DGKS::GKS_KEY));
        return p;
      }
      n.set(DGKS::GKS_FDMGAK, amount);
      n.set(DGKS::GKS_KZANGAK, carried);
    }
    after.push_back(n);
  }
  if (st != files::status::kAtEnd) {
    files::abandon_unit({&gks});
    p.failed = common::failure_text(st, common::label_of("DGKS"), sj("乳用牛マスタを読み込めませんでした！"), {}, files::FailedCall::Kind::Read);
    return p;
  }
  for (const DGKS::Rec& a : after)
    if (change.refuses(gks.rewrite(a), gks)) break;
  const bool refused = change.stopped();
  if (!change.commit()) {
    p.failed = change.text(sj(refused ? "乳用牛マスタを更新出来ませんでした！" : "更新内容を書き込めませんでした！"));
    return p;
  }
  for (const DGKS::Rec& a : after) p.changed += a.get(DGKS::GKS_KEY) != DGKS::kSettingsKey;
  return p;
}

namespace {

class HRB440D : public Program {
 public:
  explicit HRB440D(Runtime& rt) : Program(rt, page_form(kForm, kKeys, 20)) {
    on("HRB440D-START", [] {});
    on("HRB440D-OPENED", [this] { opened(); });
    on("HRB440D-CLOSE", [this] {
      if (gks_.is_open()) files::ignore(gks_.close(), "the screen is closing");
    });
    on("GFDMGAK-RETURN", [this] { file_update(); });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on_close("PF12");
    bind_timer_close(*this);
    stores_into(kFeedCost);
  }

 private:
  void opened() {
    common::change_reso(*this);
    if (!open_cattle_master(*this, gks_, ids_)) return;
    show_head(*this);
    // The settings' monthly cost; settings that cannot be read close the page.
    const files::Got<DGKS::Rec> s = files::get_checked(gks_, DGKS::new_settings());
    if (told_failed(*this, s, "DGKS", ids_)) return close_myself();
    if (s) show_fields(*this, std::span(kFeedCost, 1), *s);
    else field("GFDMGAK").clear();
    field("GFDMGAK").set_focus();
  }

  void file_update() {
    if (message_box(sj("乳用牛データの当年度月額飼料費を一括変更しますか？"), sj("月額飼料費一括変更"),
                    box::YesNo | box::IconQuestion) != box::IdYes) {
      field("GFDMGAK").set_focus();
      return;
    }
    const FeedPass p = update_feed_cost(gks_, taken_number(*this, kFeedCost[0]).to_int());
    if (!p.failed.empty()) message_box(p.failed);
    else message_box(sj("乳用牛データ ") + std::to_string(p.changed) + sj(" 件の月額飼料費を変更しました。"));
    close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile gks_{DGKS::decl()};
};

}  // namespace

void register_hrb440d(ModuleRegistrar& r) { r.add<HRB440D>("HRB440D"); }

}  // namespace hrb::assets::cattle
