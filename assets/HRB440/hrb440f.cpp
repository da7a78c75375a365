// The era update of the cattle dates HRB440F (乳用牛日付項目年号一括更新), page 6 of the dairy-cattle
// hub: for every animal within a range of birth numbers and of adult numbers, the era letter of
// each non-zero birth, transfer and sale date becomes that of the era named for its kind (a blank
// era keeps the letters).  An era name the lists do not offer is refused before the question:
// passed over, a mistyped name would leave every letter as it was while the pass is told as
// done.  Only letters change, never digits, and not the letter of an animal's fixed-asset
// record.  The pass is one unit, committed once: after a crash or a kill the file is as before
// or as after; the number of animals changed is told.
#include <vector>

#include "assets/HRB440/pages.h"
#include "assets/common/masters.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/whole_change.h"
#include "common/records/dgks.h"
#include "common/records/dkt.h"
#include "common/records/scms.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {

// The range and the three eras of a pass; an era name blank (no letter) keeps those letters.
struct EraPass {
  int first_key = 1, last_key = 999999;   // birth number and sub-number, 6 digits
  int first_adult = 0, last_adult = 9999;
  std::optional<char> birth, transfer, sale;
};
struct EraPassResult {
  std::string failed;  // empty when the pass was stored
  int changed = 0;     // the animals whose letters changed (the others are not rewritten)
};

EraPassResult update_eras(files::KeyedFile& gks, const EraPass& p) {
  EraPassResult out;
  // The pass is one change: every animal rewritten or none, a file another program holds, a
  // read or a rewrite refused or a commit that fails told once with its code.  Its records are
  // read under the file's write lock, so that no other program's change of an animal between
  // the read and the rewrite is written over; no commit may split it.
  common::WholeChange change({&gks});
  if (!change.lock()) {
    out.failed = change.text(sj("乳用牛マスタを更新できませんでした！"));
    return out;
  }
  const files::NoAutoCommit whole;
  std::vector<DGKS::Rec> before, after;
  DGKS::Rec from = DGKS::new_animal();
  from.set(DGKS::GKS_KEY, std::to_string(1000000 + std::max(p.first_key, 1)).substr(1));
  files::FileStatus st = gks.start(from, files::Rel::GE);
  while (st.ok()) {
    const files::Got<DGKS::Rec> got = gks.next<DGKS::Rec>();
    st = got.status();
    if (!got) break;
    const DGKS::Rec& r = *got;
    const std::int64_t key = r.get_int(DGKS::GKS_BCD) * 100 + r.get_int(DGKS::GKS_BCDH);
    if (key > p.last_key) break;
    const std::int64_t adult = r.get_int(DGKS::GKS_ACD);
    if (adult < p.first_adult || adult > p.last_adult) continue;
    DGKS::Rec n = r;
    const std::optional<char> letters[] = {p.birth, p.transfer, p.sale};
    for (int i = 0; i < 3; ++i)
      if (letters[i] && n.get_int(DGKS::kDates[i].date) != 0) n.set(DGKS::kDates[i].letter, std::string(1, *letters[i]));
    before.push_back(r);
    after.push_back(n);
  }
  if (!st.ok() && st != files::status::kAtEnd && st != files::status::kNotFound) {
    files::abandon_unit({&gks});
    out.failed = common::failure_text(st, common::label_of("DGKS"), sj("乳用牛マスタを読み込めませんでした！"), {}, files::FailedCall::Kind::Read);
    return out;
  }
  if (after.empty()) {
    files::abandon_unit({&gks});
    out.failed = sj("該当の乳用牛データが有りません。");
    return out;
  }
  int changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].view() == before[i].view()) continue;
    if (change.refuses(gks.rewrite(after[i]), gks)) break;
    ++changed;
  }
  const bool refused = change.stopped();
  if (!change.commit())
    out.failed = change.text(sj(refused ? "乳用牛マスタを更新できませんでした！" : "更新内容を書き込めませんでした！"));
  else out.changed = changed;
  return out;
}

namespace {

using namespace form;
using files::OpenMode;

constexpr const char* kFont = "ＭＳ Ｐゴシック";

constexpr Row kForm[] = {
    screen("HRB440F", "乳用牛日付項目年号一括更新", {0, 0, 640, 460}).fit(FitClass::Class0).font(kFont, 12),
    label("LABEL1", {60, 50, 520, 20}, "一括更新の対象となる生まれ番号範囲または成牛番号範囲を入力して下さい。"),
    label("LABEL2", {80, 80, 130, 20}, "生まれ番号範囲"),
    field("GI-STBCD", {215, 80, 40, 20}, "9999"),
    label("LABEL3", {257, 80, 14, 20}, "－"),
    field("GI-STBCDH", {273, 80, 24, 20}, "99"),
    label("LABEL4", {305, 80, 20, 20}, "～"),
    field("GI-EDBCD", {330, 80, 40, 20}, "9999"),
    label("LABEL5", {372, 80, 14, 20}, "－"),
    field("GI-EDBCDH", {388, 80, 24, 20}, "99"),
    label("LABEL6", {80, 110, 130, 20}, "成牛番号範囲"),
    field("GI-STACD", {215, 110, 40, 20}, "9999"),
    label("LABEL7", {305, 110, 20, 20}, "～"),
    field("GI-EDACD", {330, 110, 40, 20}, "9999"),
    label("LABEL8", {60, 160, 520, 20}, "一括更新する各日付項目の年号を入力して下さい。"),
    label("LABEL9", {80, 190, 130, 20}, "生年月日年号"),
    edit("GBIRNENGOUNM", {215, 190, 40, 20}).max_bytes(4),
    button("GBIRNENGOUSLC", {255, 190, 20, 20}, "▽"),
    list("GBIRNENGOULIST", {215, 190, 60, 75}).hidden(),
    label("LABEL10", {80, 220, 130, 20}, "償却資産振替日年号"),
    edit("GSKKNENGOUNM", {215, 220, 40, 20}).max_bytes(4),
    button("GSKKNENGOUSLC", {255, 220, 20, 20}, "▽"),
    list("GSKKNENGOULIST", {215, 220, 60, 75}).hidden(),
    label("LABEL11", {80, 250, 130, 20}, "売却年月日年号"),
    edit("GSALENENGOUNM", {215, 250, 40, 20}).max_bytes(4),
    button("GSALENENGOUSLC", {255, 250, 20, 20}, "▽"),
    list("GSALNENGOULIST", {215, 250, 60, 75}).hidden(),
};

constexpr std::string_view kKeys[] = {"PF1", "PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "PF10", "更新", "終了"};

// The three era fields; the list of one lies over the fields below it, which are disabled while it
// is open.
constexpr EraPicker kEras[] = {
    {"GBIRNENGOUNM", "GBIRNENGOUSLC", "GBIRNENGOULIST", "GSKKNENGOUNM", {"GSKKNENGOUNM", "GSALENENGOUNM", nullptr}},
    {"GSKKNENGOUNM", "GSKKNENGOUSLC", "GSKKNENGOULIST", "GSALENENGOUNM", {"GBIRNENGOUNM", "GSALENENGOUNM", nullptr}},
    {"GSALENENGOUNM", "GSALENENGOUSLC", "GSALNENGOULIST", "GSALENENGOUNM", {"GBIRNENGOUNM", "GSKKNENGOUNM", nullptr}},
};

class HRB440F : public Program {
 public:
  explicit HRB440F(Runtime& rt) : Program(rt, page_form(kForm, kKeys, 15, "PF11")) {
    on("HRB440F-START", [] {});
    on("HRB440F-OPENED", [this] { opened(); });
    on("HRB440F-CLOSE", [this] { close_files(); });
    const char* order[] = {"GI-STBCD", "GI-STBCDH", "GI-EDBCD", "GI-EDBCDH", "GI-STACD", "GI-EDACD", "GBIRNENGOUNM", "GSKKNENGOUNM", "GSALENENGOUNM"};
    for (int i = 0; i + 1 < 9; ++i) {
      const char* next = order[i + 1];
      on(std::string(order[i]) + "-RETURN", [this, next] { field(next).set_focus(); });
    }
    on("GSALENENGOUNM-RETURN", [this] { file_update(); });
    for (const EraPicker& e : kEras) {
      on(std::string(e.button) + "-CLICK", [this, &e] {
        open_eras(*this, e);
        for (const EraPicker& o : kEras)
          if (&o != &e) button(o.button).set_enabled(false);
      });
      on(std::string(e.list) + "-SELCHANGE", [this, &e] {
        take_era(*this, e, eras_);
        for (const EraPicker& o : kEras) button(o.button).set_enabled(true);
      });
    }
    on("PF11-CLICK", [this] { file_update(); });
    on_close("PF12");
  }

 private:
  void close_files() {
    for (files::KeyedFile* f : {&cms_, &kt_, &gks_})
      if (f->is_open()) files::ignore(f->close(), "the page is closing");
  }

  void opened() {
    common::change_reso(*this);
    // A file that does not open is told by its name and kind, and the page closes.
    const common::NamedOpen files[] = {
        input_or_missing(cms_, ids_, "SCMS"), common::named_open(kt_, ids_, "DKT ", OpenMode::Input),
        common::named_open(ids_, "DGKS", [this](const std::string& path) { return open_update(gks_, path); })};
    if (!open_page_files(*this, files, [this] { close_files(); })) return;
    show_head(*this);
    std::optional<std::vector<std::string>> eras = offered_eras_at_opening(*this, cms_);
    if (!eras) return;
    eras_ = std::move(*eras);
    for (const EraPicker& e : kEras) fill_eras(*this, e, eras_);
    field("GI-STBCD").set_value(0);
    field("GI-STBCDH").set_value(0);
    field("GI-EDBCD").set_value(9999);
    field("GI-EDBCDH").set_value(99);
    field("GI-STACD").set_value(0);
    field("GI-EDACD").set_value(9999);
    field("GI-STBCD").set_focus();
  }

  bool blank(const EraPicker& e) const { return field(e.name).text(4) == "    "; }

  void file_update() {
    for (const EraPicker& e : kEras)
      if (!blank(e) && !era_ok(*this, e, eras_)) return;
    if (message_box(sj("入力された年号で一括更新しますか？"), sj("乳用牛日付項目年号一括更新"),
                    box::YesNo | box::IconQuestion) != box::IdYes)
      return field("GBIRNENGOUNM").set_focus(), void();
    if (blank(kEras[0]) && blank(kEras[1]) && blank(kEras[2])) {
      message_box(sj("全ての年号が未入力です。どれか一つは入力して下さい。"));
      field("GBIRNENGOUNM").set_focus();
      return;
    }
    EraPass p;
    std::optional<char>* letters[] = {&p.birth, &p.transfer, &p.sale};
    for (int i = 0; i < 3; ++i) {
      if (!blank(kEras[i])) *letters[i] = letter_of(*this, kEras[i]);
    }
    p.first_key = static_cast<int>(digits(field("GI-STBCD"), 4) * 100 + digits(field("GI-STBCDH"), 2));
    p.last_key = static_cast<int>(digits(field("GI-EDBCD"), 4) * 100 + digits(field("GI-EDBCDH"), 2));
    p.first_adult = static_cast<int>(digits(field("GI-STACD"), 4));
    p.last_adult = static_cast<int>(digits(field("GI-EDACD"), 4));
    const EraPassResult r = update_eras(gks_, p);
    if (!r.failed.empty()) message_box(r.failed);
    else message_box(sj("乳用牛データの更新が完了しました。（") + std::to_string(r.changed) + sj("件）"));
    close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile cms_{SCMS::decl()}, kt_{DKT::decl()}, gks_{DGKS::decl()};
  std::vector<std::string> eras_;
};

}  // namespace

void register_hrb440f(ModuleRegistrar& r) { r.add<HRB440F>("HRB440F"); }

}  // namespace hrb::assets::cattle
