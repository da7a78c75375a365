// The raising-cost list HRB450 (育成費用計算一覧表, the dairy sub-menu's item 2): the animals the
// company was still raising when its fiscal year began (neither sold nor transferred into the
// fixed-asset register before its first day), four side by side: birth number, name, birth date,
// dam or seller, (1), (2), the year's feed estimate, the subtotal, the transfer and the amount
// carried, remarks of a sale or the adult number, and the grand total.  At every opening the
// dairy-cattle master is read once into a work file of this process (work_path) with the total
// under a key of its own kind; the keys page through it as the depreciation schedules do.
// F2 opens the print selection HRB450H1 with this screen disabled until it closes (enabled
// again at once when it cannot be opened).
#include <cstdlib>

#include "assets/cattle/cattle_list.h"
#include "assets/schedule/list_screen.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/hrb450_work.h"
#include "common/records/rb450_area.h"
#include "common/screen_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using W = HRB450_WORK;
using A = RB450_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr std::string_view kMoney = "---,---,---,--9";
constexpr int kPitch = 120;

constexpr Row kForm[] = {
    screen("HRB450", "育成費用計算一覧表", {250, 104, 640, 450}).fit(FitClass::Class0).font(kFont, 12),
    field("GSTCD1", {177, 27, 40, 18}, "9999"),
    field("GSTCD2", {283, 27, 31, 18}, "99"),
    label("LABEL1", {71, 27, 98, 20}, "開始生まれ番号"),
    label("GMJNAM", {63, 4, 210, 16}),
    fkey("F10", Key::F10, {465, 393, 45, 17}, "→"),
    fkey("F9", Key::F9, {420, 393, 45, 17}, "←"),
    fkey("F1", Key::F1, {20, 393, 45, 17}, "説明"),
    fkey("F2", Key::F2, {65, 393, 45, 17}, "印刷"),
    fkey("F3", Key::F3, {110, 393, 45, 17}, "F3").disabled(),
    fkey("F4", Key::F4, {155, 393, 45, 17}, "F4").disabled(),
    fkey("F5", Key::F5, {220, 393, 45, 17}, "F5").disabled(),
    fkey("F6", Key::F6, {265, 393, 45, 17}, "F6").disabled(),
    fkey("F7", Key::F7, {310, 393, 45, 17}, "F7").disabled(),
    fkey("F8", Key::F8, {355, 393, 45, 17}, "F8").disabled(),
    fkey("F11", Key::F11, {510, 393, 45, 17}, "F11").disabled(),
    fkey("F12", Key::F12, {555, 393, 45, 17}, "終了"),
    field("GMJCD", {6, 4, 55, 16}, "ZZZZZ9").display_only(),
    label("LABEL26", {8, 53, 133, 22}, "生　ま　れ　番　号"),
    label("LABEL27", {8, 74, 133, 28}, "名　号　・　名　称"),
    label("LABEL58", {8, 100, 133, 22}, "生年月日"),
    label("LABEL28", {8, 121, 133, 28}, "母牛名号又は購入先"),
    label("LABEL30", {8, 149, 133, 22}, "本年度生まれ落ち価格"),
    label("LABEL32", {8, 170, 133, 22}, "前年度からの繰越額"),
    label("LABEL46", {8, 191, 133, 40}, "本年度中飼料等見積"),
    label("LABEL34", {8, 231, 133, 22}, "小　　　　　　　　　計"),
    label("LABEL35", {8, 252, 133, 22}, "年度中の償却資産振替日"),
    label("LABEL36", {8, 273, 133, 22}, "年度中の償却資産振替額 "),
    label("LABEL37", {8, 294, 133, 22}, "次年度繰越額"),
    label("LABEL39", {8, 315, 133, 52}, "　　備　　　　　　　考　"),
    field("GBCD", {141, 53, 58, 22}, "9999").display_only().array(4, kPitch),
    field("GBCDH", {199, 53, 62, 22}, "99").display_only().array(4, kPitch),
    label("GNAME", {141, 74, 120, 28}).array(4, kPitch),
    field("GBIRGAK", {141, 149, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GZZANGAK", {141, 170, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GSKKDATE", {141, 252, 120, 22}, "X(16)").display_only().array(4, kPitch),
    field("GSKKGAK", {141, 273, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GKZANGAK", {141, 294, 120, 22}, kMoney).display_only().array(4, kPitch),
    rectangle("RECT3", {141, 315, 120, 52}).array(4, kPitch),
    label("LABEL41", {234, 27, 40, 20}, "枝番"),
    fkey("SHIFT9", shift(Key::F9), {420, 376, 45, 17}, "前頁"),
    fkey("SHIFT10", shift(Key::F10), {465, 376, 45, 17}, "次頁"),
    fkey("SHIFT11", shift(Key::F11), {510, 376, 45, 17}, "先頭頁"),
    fkey("SHIFT12", shift(Key::F12), {555, 376, 45, 17}, "最終頁"),
    label("GKISHUBI", {330, 25, 110, 24}),
    label("LABEL43", {441, 21, 20, 32}, "～"),
    label("GKIMATUBI", {462, 25, 110, 24}),
    label("GMTNAME", {141, 122, 120, 27}).array(4, kPitch),
    rectangle("RECT4", {141, 191, 120, 41}).array(4, kPitch),
    label("GKAKERU", {216, 192, 16, 16}).font(kFont, 10).array(4, kPitch),
    field("GFDTUKI", {235, 192, 23, 16}, "Z9").display_only().font(kFont, 10).array(4, kPitch),
    field("GSYOKEI", {141, 231, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GFDMGAK", {143, 192, 69, 16}, "--,---,--9").display_only().font(kFont, 10).array(4, kPitch),
    field("GMITUMORI", {154, 210, 107, 20}, kMoney).display_only().array(4, kPitch),
    label("GBIKO1", {143, 316, 117, 31}).array(4, kPitch),
    label("GBIKO2", {143, 347, 115, 19}).align(Align::Right).array(4, kPitch),
    field("GBIRDATE", {141, 102, 120, 20}, "X(16)").display_only().array(4, kPitch),
};

// The cells of a line, blanked together.
constexpr const char* kFields[] = {"GBCD", "GBCDH", "GBIRDATE", "GBIRGAK", "GZZANGAK", "GFDMGAK", "GMITUMORI",
                                   "GFDTUKI", "GSYOKEI", "GSKKDATE", "GSKKGAK", "GKZANGAK"};
constexpr const char* kLabels[] = {"GNAME", "GMTNAME", "GKAKERU", "GBIKO1", "GBIKO2"};

}  // namespace

// Writes the list into `wk` (open for output): the animals of the year in birth-number order,
// then the total.  "23" or "10" when the master holds no animal, a read's failure as it failed.
files::FileStatus build_raising_list(files::KeyedFile& gks, files::KeyedFile& wk, std::int64_t cut_off) {
  W::Rec total;
  total.initialize();
  total.set(W::WKS_KIND, 1);
  total.set(W::WKS_BCD, 9999);
  total.set(W::WKS_BCDH, 99);
  std::int64_t birth = 0, carried_in = 0, feed = 0, transfer = 0, carried = 0, sales = 0;
  const files::FileStatus read = each_animal(gks, "000001", [&](const DGKS::Rec& r) {
    const auto western = [&](files::Zoned date, files::X letter) -> std::int64_t {
      return common::western_date(static_cast<std::int32_t>(r.get_int(date)), r.get(letter)[0]);
    };
    const std::int64_t sold = western(DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU);
    const std::int64_t moved = western(DGKS::GKS_SKKDATE, DGKS::GKS_SKKNENGOU);
    if ((sold != 0 && sold < cut_off) || (moved != 0 && moved < cut_off)) return;
    const bool unsold = r.get_int(DGKS::GKS_SALEDATE) == 0;
    birth += r.get_int(DGKS::GKS_BIRGAK);
    carried_in += r.get_int(DGKS::GKS_ZZANGAK);
    feed += r.get_int(DGKS::GKS_FDMGAK) * r.get_int(DGKS::GKS_FDTUKI);
    transfer += r.get_int(DGKS::GKS_SKKGAK);
    if (unsold) carried += r.get_int(DGKS::GKS_KZANGAK);
    sales += r.get_int(DGKS::GKS_SALEGAK);
    W::Rec w;
    w.initialize();
    w.set(W::WKS_KIND, 0);
    w.set(W::WKS_BCD, r.get_int(DGKS::GKS_BCD));
    w.set(W::WKS_BCDH, r.get_int(DGKS::GKS_BCDH));
    w.set(W::WKS_NAME, r.get(DGKS::GKS_NAME));
    w.set(W::WKS_ACD, r.get_int(DGKS::GKS_ACD));
    w.set(W::WKS_MTNAME, r.get(DGKS::GKS_MTNAME));
    w.set(W::WKS_BIRDATE, r.get_int(DGKS::GKS_BIRDATE));
    w.set(W::WKS_BIRGAK, r.get_int(DGKS::GKS_BIRGAK));
    w.set(W::WKS_ZZANGAK, r.get_int(DGKS::GKS_ZZANGAK));
    w.set(W::WKS_FDMGAK, r.get_int(DGKS::GKS_FDMGAK));
    w.set(W::WKS_FDTUKI, r.get_int(DGKS::GKS_FDTUKI));
    w.set(W::WKS_SKKDATE, r.get_int(DGKS::GKS_SKKDATE));
    w.set(W::WKS_SKKGAK, r.get_int(DGKS::GKS_SKKGAK));
    w.set(W::WKS_KZANGAK, unsold ? r.get_int(DGKS::GKS_KZANGAK) : 0);
    w.set(W::WKS_SALEDATE, r.get_int(DGKS::GKS_SALEDATE));
    w.set(W::WKS_SALENAME, r.get(DGKS::GKS_SALENAME));
    w.set(W::WKS_SALEGAK, r.get_int(DGKS::GKS_SALEGAK));
    w.set(W::WKS_BIRNENGOU, r.get(DGKS::GKS_BIRNENGOU));
    w.set(W::WKS_SKKNENGOU, r.get(DGKS::GKS_SKKNENGOU));
    w.set(W::WKS_SALNENGOU, r.get(DGKS::GKS_SALNENGOU));
    files::ignore(wk.write(w), "a line the work file refuses is missing from the list");
  });
  if (!read.ok()) return read;
  total.set(W::WKS_BIRGAK, amount_digits(birth));
  total.set(W::WKS_ZZANGAK, amount_digits(carried_in));
  total.set(W::WKS_FDMGAK, amount_digits(feed));
  total.set(W::WKS_SKKGAK, amount_digits(transfer));
  total.set(W::WKS_KZANGAK, amount_digits(carried));
  total.set(W::WKS_SALEGAK, amount_digits(sales));
  files::ignore(wk.write(total), "a total the work file refuses is missing from the list");
  return files::status::kOk;
}

namespace {

class HRB450 : public Program {
 public:
  explicit HRB450(Runtime& rt)
      : Program(rt, FormDef(kForm)),
        window_([this](const std::string& t) { message_box(t); }, wk_,
                // A blank bottom line is no end; one line back forgets the end first.
                Lines{7, W::kSize, [](std::string_view key) { return !key.empty() && key[0] == '1'; }, 0, 0, false,
                      {.up_clears_end = true}},
                [this](int pos, const char* rec) {
                  show(pos, rec);
                  return true;
                }) {
    on("HRB450-START", [] {});
    on("HRB450-OPENED", [this] { opened(); });
    on("HRB450-CLOSE", [this] {
      for (files::KeyedFile* f : {&gks_, &jm_, &wk_})
        if (f->is_open()) files::ignore(f->close(), "the list is closing");
    });
    on("HRB450-CLOSECHILD", [this] {
      set_screen_enabled(true);
      start_field();
    });
    on("GSTCD1-RETURN", [this] { field("GSTCD2").set_focus(); });
    on("GSTCD2-RETURN", [this] {
      window_.fill(start_key());
      start_field();
    });
    on("F1-CLICK", [this] { common::help_key(*this); });
    on("F2-CLICK", [this] {
      set_screen_enabled(false);
      if (open_screen("HRB450.DLL", "HRB450H1") < 0) set_screen_enabled(true);
    });
    list::bind_moves(*this, window_, [this] { start_field(); });
    on_close("F12");
  }

 private:
  void opened() {
    const AreaFields f{A::RB450_JCD, A::RB450_JNAME, A::RB450_KISHUBI_W, A::RB450_KISHUBI, A::RB450_KIMATUBI};
    if (!open_cattle_list(*this, ids_, jm_, gks_, wk_, "HRB450.TMP", shared::record<A>(), f,
                          [this](std::int64_t cut_off) { return build_raising_list(gks_, wk_, cut_off); }))
      return;
    window_.fill(start_key());
    if (window_.failed()) return close_myself();   // told: no page it could not read whole
    start_field();
  }

  std::string start_key() const {
    return "0" + edited("9999", field("GSTCD1").value().to_int()) + edited("99", field("GSTCD2").value().to_int());
  }
  void start_field() { field("GSTCD1").set_focus(); }

  void blank(int pos) {
    for (const char* n : kFields) field(n, pos).clear();
    for (const char* n : kLabels) label(n, pos).set_caption("");
  }

  void money(const char* name, int pos, std::int64_t v) { field(name, pos).set_value(Decimal(static_cast<long long>(v))); }

  // One line: an animal or the grand total.
  void show(int pos, const char* rec) {
    blank(pos);
    if (!rec) return;
    const W::Rec w(std::string_view(rec, W::kSize));
    field("GBCD", pos).set_value(w.get(W::WKS_BCD));
    field("GBCDH", pos).set_value(w.get(W::WKS_BCDH));
    money("GBIRGAK", pos, w.get_int(W::WKS_BIRGAK));
    money("GZZANGAK", pos, w.get_int(W::WKS_ZZANGAK));
    money("GKZANGAK", pos, w.get_int(W::WKS_KZANGAK));
    if (w.get_int(W::WKS_KIND) == 1) {
      label("GNAME", pos).set_caption(sj("＊＊総合計＊＊"));
      money("GMITUMORI", pos, w.get_int(W::WKS_FDMGAK));
      money("GSKKGAK", pos, w.get_int(W::WKS_SKKGAK));
      money("GSYOKEI", pos, amount_digits(w.get_int(W::WKS_BIRGAK) + w.get_int(W::WKS_ZZANGAK) + w.get_int(W::WKS_FDMGAK)));
      return;
    }
    std::int64_t estimate = 0;
    if (w.get_int(W::WKS_FDMGAK) != 0 || w.get_int(W::WKS_FDTUKI) != 0) {
      estimate = amount_digits(w.get_int(W::WKS_FDMGAK) * w.get_int(W::WKS_FDTUKI));
      money("GFDMGAK", pos, w.get_int(W::WKS_FDMGAK));
      money("GFDTUKI", pos, w.get_int(W::WKS_FDTUKI));
      money("GMITUMORI", pos, estimate);
      label("GKAKERU", pos).set_caption(sj("×"));
    }
    money("GSYOKEI", pos, amount_digits(w.get_int(W::WKS_BIRGAK) + w.get_int(W::WKS_ZZANGAK) + estimate));
    label("GNAME", pos).set_caption(w.get(W::WKS_NAME));
    label("GMTNAME", pos).set_caption(w.get(W::WKS_MTNAME));
    if (w.get_int(W::WKS_SKKDATE) != 0)
      field("GSKKDATE", pos).set_text(common::calendar_date_text(w.get_int(W::WKS_SKKDATE), w.get(W::WKS_SKKNENGOU)[0]));
    if (w.get_int(W::WKS_SKKDATE) != 0 || w.get_int(W::WKS_SKKGAK) != 0) money("GSKKGAK", pos, w.get_int(W::WKS_SKKGAK));
    if (w.get_int(W::WKS_BIRDATE) != 0)
      field("GBIRDATE", pos).set_text(common::calendar_date_text(w.get_int(W::WKS_BIRDATE), w.get(W::WKS_BIRNENGOU)[0]));
    if (w.get_int(W::WKS_SALEDATE) != 0) {
      // The sale's date over the buyer, and the price at the right below them.
      label("GBIKO1", pos).set_caption(common::calendar_date_text(w.get_int(W::WKS_SALEDATE), w.get(W::WKS_SALNENGOU)[0]) + "\r\n" +
                                       std::string(text::rtrim(w.get(W::WKS_SALENAME))));
      label("GBIKO2", pos).set_caption(edited(kMoney, w.get_int(W::WKS_SALEGAK)));
    } else if (w.get_int(W::WKS_ACD) != 0) {
      label("GBIKO1", pos).set_caption(sj("  成牛NO  ") + edited("ZZZ9", w.get_int(W::WKS_ACD)));
    }
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()}, gks_{DGKS::decl()}, wk_{W::decl()};
  Window window_;
};

}  // namespace
}  // namespace hrb::assets

namespace hrb::assets {
void register_hrb450h1(ModuleRegistrar& r);
}

HRB_MODULE(r) {
  r.add<hrb::assets::HRB450>("HRB450");
  hrb::assets::register_hrb450h1(r);
}
