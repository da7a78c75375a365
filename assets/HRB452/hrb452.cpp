// The sale statement HRB452 (乳用牛売却計算明細書, the dairy sub-menu's item 4): the animals sold on
// or after the first day of the company's fiscal year, four side by side: birth number, adult
// number, birth date, acquisition or maturity, sale date, buyer, the figures of the sale as the
// sale entry stored them, the subtotal (unamortised balance less the mutual-aid compensation)
// and the memo, then the grand total.  At every opening the dairy-cattle master is read once
// into a work file of this process (work_path), ordered by adult number (alternate key) or by
// birth number (prime key); the total lies under a key of its own kind, last in both orders.
// The keys page through it as the raising-cost list does.  F2 opens the print selection
// HRB452H1 with this screen disabled until it closes (enabled again at once when it cannot be
// opened).
#include "assets/cattle/cattle_list.h"
#include "assets/schedule/list_screen.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/hrb452_work.h"
#include "common/records/rb452_area.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using W = HRB452_WORK;
using A = RB452_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr std::string_view kMoney = "---,---,---,--9";
constexpr int kPitch = 120;

constexpr Row kForm[] = {
    screen("HRB452", "乳用牛売却計算明細書", {250, 104, 640, 450}).fit(FitClass::Class0).font(kFont, 12),
    field("GSTCD1", {177, 27, 40, 18}, "9999"),
    label("LABEL1", {71, 27, 98, 20}, "開始生牛番号"),
    label("GMJNAM", {63, 4, 210, 16}),
    field("GMJCD", {6, 4, 55, 16}, "Z(5)9").display_only(),
    label("GKISHUBI", {330, 25, 110, 24}),
    label("LABEL43", {441, 21, 20, 32}, "～"),
    label("GKIMATUBI", {462, 25, 110, 24}),
    option("GORDACD", {300, 2, 100, 18}, "成牛番号順", "ORDER"),
    option("GORDBCD", {410, 2, 100, 18}, "生まれ番号順", "ORDER"),
    label("LABEL26", {8, 53, 133, 22}, "生　ま　れ　番　号"),
    label("LABEL59", {8, 75, 133, 22}, "検　定　番　号"),
    label("LABEL58", {8, 97, 133, 22}, "生年月日"),
    label("LABEL60", {8, 119, 133, 22}, "取得・成熟年月"),
    label("LABEL28", {8, 141, 133, 22}, "売却年月日"),
    label("LABEL61", {8, 163, 133, 22}, "売却先"),
    label("LABEL62", {8, 185, 133, 22}, "売却金額"),
    label("LABEL30", {8, 207, 133, 22}, "未償却残高"),
    label("LABEL32", {8, 229, 133, 22}, "共済補償金"),
    label("LABEL34", {8, 251, 133, 22}, "小　　　　　　　　　計"),
    label("LABEL36", {8, 273, 133, 22}, "諸費用"),
    label("LABEL37", {8, 295, 133, 22}, "成牛売却損益"),
    label("LABEL39", {8, 317, 133, 52}, "　　メ　　　　　　　モ　"),
    field("GBCD", {141, 53, 58, 22}, "9999").display_only().array(4, kPitch),
    field("GBCDH", {199, 53, 62, 22}, "99").display_only().array(4, kPitch),
    field("GACD", {141, 75, 120, 22}, "X(20)").display_only().array(4, kPitch),
    field("GBIRDATE", {141, 97, 120, 22}, "X(16)").display_only().array(4, kPitch),
    label("GSKKDATE2", {141, 119, 120, 22}).array(4, kPitch),
    label("GSALEDATE", {141, 141, 120, 22}).array(4, kPitch),
    label("GSALENAME", {141, 163, 120, 22}).array(4, kPitch),
    field("GSALEGAK", {141, 185, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GSKKZAN", {141, 207, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GKKKHGAK", {141, 229, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GSYOKEI", {141, 251, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GATHGAK", {141, 273, 120, 22}, kMoney).display_only().array(4, kPitch),
    field("GBSONEKI", {141, 295, 120, 22}, kMoney).display_only().array(4, kPitch),
    rectangle("RECT3", {141, 317, 120, 52}).array(4, kPitch),
    label("GBIKO1", {143, 318, 117, 24}).font(kFont, 10).array(4, kPitch),
    label("GBIKO2", {143, 342, 117, 24}).font(kFont, 10).array(4, kPitch),
    fkey("F1", Key::F1, {20, 393, 45, 17}, "説明"),
    fkey("F2", Key::F2, {65, 393, 45, 17}, "印刷"),
    fkey("F3", Key::F3, {110, 393, 45, 17}, "F3").disabled(),
    fkey("F4", Key::F4, {155, 393, 45, 17}, "F4").disabled(),
    fkey("F5", Key::F5, {220, 393, 45, 17}, "F5").disabled(),
    fkey("F6", Key::F6, {265, 393, 45, 17}, "F6").disabled(),
    fkey("F7", Key::F7, {310, 393, 45, 17}, "F7").disabled(),
    fkey("F8", Key::F8, {355, 393, 45, 17}, "F8").disabled(),
    fkey("F9", Key::F9, {420, 393, 45, 17}, "←"),
    fkey("F10", Key::F10, {465, 393, 45, 17}, "→"),
    fkey("F11", Key::F11, {510, 393, 45, 17}, "F11").disabled(),
    fkey("F12", Key::F12, {555, 393, 45, 17}, "終了"),
    fkey("SHIFT9", shift(Key::F9), {420, 376, 45, 17}, "前頁"),
    fkey("SHIFT10", shift(Key::F10), {465, 376, 45, 17}, "次頁"),
    fkey("SHIFT11", shift(Key::F11), {510, 376, 45, 17}, "先頭頁"),
    fkey("SHIFT12", shift(Key::F12), {555, 376, 45, 17}, "最終頁"),
};

constexpr const char* kFields[] = {"GBCD", "GBCDH", "GACD", "GBIRDATE", "GSALEGAK", "GSKKZAN",
                                   "GKKKHGAK", "GSYOKEI", "GATHGAK", "GBSONEKI"};
constexpr const char* kLabels[] = {"GSKKDATE2", "GSALEDATE", "GSALENAME", "GBIKO1", "GBIKO2"};

// A memo line of 40 bytes in its cell: two lines of at most 20 bytes, cut between characters.
std::string two_lines(std::string_view memo) {
  const std::string_view m = text::rtrim(memo);
  const std::size_t cut = text::boundary_at_or_before(m, 20);
  if (cut >= m.size()) return std::string(m);
  return std::string(m.substr(0, cut)) + "\r\n" + std::string(m.substr(cut));
}

bool is_total(std::string_view key) { return !key.empty() && key[0] == '1'; }
// The two orders: by birth number (the prime key) and by adult number (alternate key 1).  In
// both a blank bottom line is no end, one line back forgets the end first, and the last page is
// the last four lines from the first one shown (none with the total at the bottom; by birth
// number none either from a blank first line or the total there).
Lines by_birth() {
  return Lines{7, W::kSize, is_total, 0, 0, false,
               {.up_clears_end = true, .last_from_first_line = true, .last_stops_at_blank_first = true}};
}
Lines by_adult() { return Lines{11, W::kSize, is_total, 1, 7, false, {.up_clears_end = true, .last_from_first_line = true}}; }

}  // namespace

// Writes the statement into `wk` (open for output): the animals sold on or after `cut_off` (a
// western date), then the total.  The compensation and the costs of a sale are where the sale
// entry stores them.  "23" or "10" when the master holds no record at all, a read's failure as it
// failed.
files::FileStatus build_sale_list(files::KeyedFile& gks, files::KeyedFile& wk, std::int64_t cut_off) {
  std::int64_t unamortised = 0, compensation = 0, price = 0, costs = 0, gain = 0;
  const files::FileStatus read = each_animal(gks, "000000", [&](const DGKS::Rec& r) {
    if (r.get_int(DGKS::GKS_SALEDATE) == 0 || western_of(r, DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU) < cut_off) return;
    unamortised += r.get_int(DGKS::GKS_SKKZAN);
    compensation += r.get_int(DGKS::GKS_ATHGAK);
    price += r.get_int(DGKS::GKS_SALEGAK);
    costs += r.get_int(DGKS::GKS_HIYOGAK);
    gain += r.get_int(DGKS::GKS_BSONEKI);
    W::Rec w;
    w.initialize();
    w.set(W::WKS_KIND, 0);
    w.set(W::WKS_KIND2, 0);
    w.set(W::WKS_BCD, r.get_int(DGKS::GKS_BCD));
    w.set(W::WKS_BCDH, r.get_int(DGKS::GKS_BCDH));
    w.set(W::WKS_BCD2, r.get_int(DGKS::GKS_BCD));
    w.set(W::WKS_BCDH2, r.get_int(DGKS::GKS_BCDH));
    w.set(W::WKS_ACD, r.get_int(DGKS::GKS_ACD));
    w.set(W::WKS_NAME, r.get(DGKS::GKS_NAME));
    w.set(W::WKS_BIRDATE, r.get_int(DGKS::GKS_BIRDATE));
    w.set(W::WKS_SKKZAN, r.get_int(DGKS::GKS_SKKZAN));
    w.set(W::WKS_SKKGAK, r.get_int(DGKS::GKS_SKKGAK));
    w.set(W::WKS_SALEDATE, r.get_int(DGKS::GKS_SALEDATE));
    w.set(W::WKS_SALENAME, r.get(DGKS::GKS_SALENAME));
    w.set(W::WKS_KYOSAIGAK, r.get_int(DGKS::GKS_ATHGAK));
    w.set(W::WKS_SALEGAK, r.get_int(DGKS::GKS_SALEGAK));
    w.set(W::WKS_ATHGAK, r.get_int(DGKS::GKS_HIYOGAK));
    w.set(W::WKS_BSONEKI, r.get_int(DGKS::GKS_BSONEKI));
    w.set(W::WKS_SKKDATE2, r.get_int(DGKS::GKS_SKKDATE2));
    w.set(W::WKS_BIKO1, r.get(DGKS::GKS_MEMO1));
    w.set(W::WKS_BIKO2, r.get(DGKS::GKS_MEMO2));
    w.set(W::WKS_BIRNENGOU, r.get(DGKS::GKS_BIRNENGOU));
    w.set(W::WKS_SKKNENGOU, r.get(DGKS::GKS_SKKNENGOU));
    w.set(W::WKS_SALNENGOU, r.get(DGKS::GKS_SALNENGOU));
    files::ignore(wk.write(w), "a line the work file refuses is missing from the list");
  });
  if (!read.ok()) return read;
  W::Rec total;
  total.initialize();
  total.set(W::WKS_KIND, 1);
  total.set(W::WKS_KIND2, 1);
  total.set(W::WKS_BCD, 9999);
  total.set(W::WKS_BCDH, 99);
  total.set(W::WKS_BCD2, 9999);
  total.set(W::WKS_BCDH2, 99);
  total.set(W::WKS_ACD, 9999);
  total.set(W::WKS_SKKZAN, amount_digits(unamortised));
  total.set(W::WKS_KYOSAIGAK, amount_digits(compensation));
  total.set(W::WKS_SALEGAK, amount_digits(price));
  total.set(W::WKS_ATHGAK, amount_digits(costs));
  total.set(W::WKS_BSONEKI, amount_digits(gain));
  files::ignore(wk.write(total), "a total the work file refuses is missing from the list");
  return files::status::kOk;
}

namespace {

class HRB452 : public Program {
 public:
  explicit HRB452(Runtime& rt)
      : Program(rt, FormDef(kForm)), window_([this](const std::string& t) { message_box(t); }, wk_,
              by_adult(), [this](int pos, const char* rec) {
                  show(pos, rec);
                  return true;
                }) {
    on("HRB452-START", [] {});
    on("HRB452-OPENED", [this] { opened(); });
    on("HRB452-CLOSE", [this] {
      for (files::KeyedFile* f : {&gks_, &jm_, &wk_})
        if (f->is_open()) files::ignore(f->close(), "the list is closing");
    });
    on("HRB452-CLOSECHILD", [this] {
      set_screen_enabled(true);
      start_field();
    });
    on("GSTCD1-RETURN", [this] {
      from_adult_number();
      start_field();
    });
    on("GORDACD-CLICK", [this] { reorder(by_adult()); });
    on("GORDBCD-CLICK", [this] { reorder(by_birth()); });
    on("F1-CLICK", [] { common::help_key(1450000); });
    on("F2-CLICK", [this] {
      set_screen_enabled(false);
      if (open_screen("HRB452.DLL", "HRB452H1") < 0) set_screen_enabled(true);
    });
    list::bind_moves(*this, window_, [this] { start_field(); });
    on_close("F12");
  }

 private:
  void opened() {
    const AreaFields f{A::RB452_JCD, A::RB452_JNAME, A::RB452_KISHUBI_W, A::RB452_KISHUBI, A::RB452_KIMATUBI};
    if (!open_cattle_list(*this, ids_, jm_, gks_, wk_, "HRB452.TMP", shared::record<A>(), f,
                          [this](std::int64_t cut_off) { return build_sale_list(gks_, wk_, cut_off); }))
      return;
    from_adult_number();
    if (window_.failed()) return close_myself();   // told: no page it could not read whole
    start_field();
  }

  // The list in adult-number order from the typed number.
  void from_adult_number() {
    if (!option("GORDACD").checked()) option("GORDACD").set_checked(true);
    window_.order_by(by_adult());
    if (!window_.fill("0" + edited("9999", field("GSTCD1").value().to_int())) && !window_.failed())
      message_box(sj("該当データがありません！"));
  }
  void reorder(Lines lines) {
    window_.order_by(std::move(lines));
    window_.first();
    start_field();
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
    const std::string acd = edited("9999", w.get_int(W::WKS_ACD));
    field("GBCD", pos).set_value(w.get(W::WKS_BCD));
    field("GBCDH", pos).set_value(w.get(W::WKS_BCDH));
    money("GSALEGAK", pos, w.get_int(W::WKS_SALEGAK));
    money("GSKKZAN", pos, w.get_int(W::WKS_SKKZAN));
    money("GKKKHGAK", pos, w.get_int(W::WKS_KYOSAIGAK));
    money("GSYOKEI", pos, w.get_int(W::WKS_SKKZAN) - w.get_int(W::WKS_KYOSAIGAK));
    money("GATHGAK", pos, w.get_int(W::WKS_ATHGAK));
    money("GBSONEKI", pos, w.get_int(W::WKS_BSONEKI));
    if (w.get_int(W::WKS_KIND) == 1) {
      field("GACD", pos).set_text(sj("＊総合計＊") + std::string(6, ' ') + acd);
      return;
    }
    field("GACD", pos).set_text(std::string(16, ' ') + acd);
    if (const std::int64_t ym = w.get_int(W::WKS_SKKDATE2); ym != 0)
      label("GSKKDATE2", pos).set_caption(common::calendar_month_text(ym, w.get(W::WKS_SKKNENGOU)[0]));
    if (w.get_int(W::WKS_BIRDATE) != 0)
      field("GBIRDATE", pos).set_text(common::calendar_date_text(w.get_int(W::WKS_BIRDATE), w.get(W::WKS_BIRNENGOU)[0]));
    label("GSALEDATE", pos).set_caption(common::calendar_date_text(w.get_int(W::WKS_SALEDATE), w.get(W::WKS_SALNENGOU)[0]));
    label("GSALENAME", pos).set_caption(w.get(W::WKS_SALENAME));
    label("GBIKO1", pos).set_caption(two_lines(w.get(W::WKS_BIKO1)));
    label("GBIKO2", pos).set_caption(two_lines(w.get(W::WKS_BIKO2)));
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()}, gks_{DGKS::decl()}, wk_{W::decl()};
  Window window_;
};

}  // namespace
}  // namespace hrb::assets

namespace hrb::assets {
void register_hrb452h1(ModuleRegistrar& r);
}

HRB_MODULE(r) {
  r.add<hrb::assets::HRB452>("HRB452");
  hrb::assets::register_hrb452h1(r);
}
