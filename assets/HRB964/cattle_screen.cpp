// The dairy-cattle record maintenance screen.  The user picks a processing kind (1 register, 2
// change, 3 delete, 0 end), types the birth number and sub-number (the key), sees the stored
// record for a change or a delete, types every figure and completes the entry with F2 or Return
// in the second memo line; a question comes first.  Nothing is computed: every field is stored
// as typed, each date's era kept as a letter beside it from the era name chosen or typed.  The
// adult-cow and asset numbers are refused when any other animal has them.
//
// A new record starts from a fresh area (blanks, zeros), never from the last record read; a
// write, rewrite or delete that the file refuses is told and the fields are kept.
#include "assets/HRB964/cattle_screen.h"

#include <string>

#include "assets/common/masters.h"
#include "common/changed_since_loaded.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/cmk.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/screen_fit.h"
#include "common/whole_change.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using files::OpenMode;

// The record's amounts are signed numbers of eleven digits; the monthly raising cost has seven.
constexpr const char* kAmount = "---,---,---,--9";
constexpr const char* kMonthly = "--,---,--9";

constexpr Row kForm[] = {
    screen("HRB964", "減価償却（乳用牛）マスタ保守", {80, 60, 640, 460}).fit(FitClass::Class0).font("ＭＳ ゴシック", 10),
    field("GD-JMCD", {10, 6, 56, 18}, "999999").display_only(),
    edit("GD-JMNAM", {70, 6, 300, 18}).display_only(),
    label("LABEL1", {10, 30, 70, 18}, "処理区分"),
    field("GI-SYORIKB", {84, 28, 20, 20}, "9"),
    label("LABEL2", {110, 30, 330, 18}, "（１：登録、２：修正、３：削除、０：終了）"),
    label("LABEL3", {10, 58, 150, 18}, "生まれ番号"),
    field("GI-BCD", {160, 56, 40, 20}, "9999"),
    label("LABEL4", {202, 58, 8, 18}, "-"),
    field("GI-BCDH", {212, 56, 24, 20}, "99"),
    label("LABEL5", {10, 82, 150, 18}, "成牛番号"),
    field("GI-ACD", {160, 80, 40, 20}, "9999"),
    label("LABEL6", {10, 106, 150, 18}, "資産番号"),
    field("GI-SSCD", {160, 104, 32, 20}, "999"),
    label("LABEL7", {194, 106, 8, 18}, "-"),
    field("GI-SSCDH", {204, 104, 40, 20}, "9999"),
    label("LABEL8", {10, 130, 150, 18}, "名号・名称"),
    edit("GI-NAME", {160, 128, 160, 20}).max_bytes(30).ime(Ime::On),
    label("LABEL9", {10, 154, 150, 18}, "生年月日"),
    edit("G-BIRNENGOUNM", {160, 152, 40, 20}).max_bytes(4).ime(Ime::On),
    button("G-BIRNENGOUSLC", {200, 152, 16, 20}, "▽"),
    field("GI-BIRDATE", {220, 152, 70, 20}, "99999999").date(Date::ymd().era()),
    label("LABEL10", {10, 178, 150, 18}, "母牛名号または購入先"),
    edit("GI-MTNAME", {160, 176, 100, 20}).max_bytes(12).ime(Ime::On),
    label("LABEL11", {10, 202, 150, 18}, "本年度中生まれ落ち価額"),
    field("GI-BIRGAK", {160, 200, 110, 20}, kAmount),
    label("LABEL12", {10, 226, 150, 18}, "前年度からの繰越額"),
    field("GI-ZZANGAK", {160, 224, 110, 20}, kAmount),
    label("LABEL13", {10, 250, 150, 18}, "本年度中月額飼育料"),
    field("GI-FDMGAK", {160, 248, 90, 20}, kMonthly),
    label("LABEL14", {10, 274, 150, 18}, "月数"),
    field("GI-FDTUKI", {160, 272, 24, 20}, "Z9"),
    label("LABEL15", {10, 298, 150, 18}, "償却資産振替日"),
    edit("G-SKKNENGOUNM", {160, 296, 40, 20}).max_bytes(4).ime(Ime::On),
    button("G-SKKNENGOUSLC", {200, 296, 16, 20}, "▽"),
    field("GI-SKKDATE", {220, 296, 70, 20}, "99999999").date(Date::ymd().era()),
    label("LABEL16", {10, 322, 150, 18}, "償却資産振替額"),
    field("GI-SKKGAK", {160, 320, 110, 20}, kAmount),
    label("LABEL17", {10, 346, 150, 18}, "次年度繰越額"),
    field("GI-KZANGAK", {160, 344, 110, 20}, kAmount),
    label("LABEL18", {10, 370, 150, 18}, "生まれ落ち価額（参照用）"),
    field("GI-BIRGAKR", {160, 368, 110, 20}, kAmount),
    label("LABEL19", {330, 58, 140, 18}, "取得・成熟年月"),
    field("GI-SKKDATE2", {475, 56, 56, 20}, "999999").date(Date::ym({4, 2}).western()),   // a year and a month
    label("LABEL20", {330, 82, 140, 18}, "売却年月日"),
    edit("G-SALNENGONM", {475, 80, 40, 20}).max_bytes(4).ime(Ime::On),
    button("G-SALNENGOSLC", {515, 80, 16, 20}, "▽"),
    field("GI-SALEDATE", {535, 80, 70, 20}, "99999999").date(Date::ymd().era()),
    label("LABEL21", {330, 106, 140, 18}, "売却先"),
    edit("GI-SALENAME", {475, 104, 100, 20}).max_bytes(12).ime(Ime::On),
    label("LABEL22", {330, 130, 140, 18}, "未償却残高"),
    field("GI-SKKZAN", {475, 128, 110, 20}, kAmount),
    label("LABEL23", {330, 154, 140, 18}, "共済補償金"),
    field("GI-KYOSAI", {475, 152, 110, 20}, kAmount),
    label("LABEL24", {330, 178, 140, 18}, "売却金額"),
    field("GI-SALEGAK", {475, 176, 110, 20}, kAmount),
    label("LABEL25", {330, 202, 140, 18}, "諸費用"),
    field("GI-ATHGAK", {475, 200, 110, 20}, kAmount),
    label("LABEL26", {330, 226, 140, 18}, "成牛売却損益"),
    field("GI-BSONEKI", {475, 224, 110, 20}, kAmount),
    label("LABEL27", {330, 250, 140, 18}, "当期償却月数"),
    field("GI-STUKI", {475, 248, 24, 20}, "Z9"),
    label("LABEL28", {330, 274, 140, 18}, "初年度フラグ"),
    field("GI-FYFLG", {475, 272, 20, 20}, "9"),
    group_box("FRAME1", {325, 300, 305, 90}, "メモ"),
    edit("GI-MEMO1", {333, 320, 290, 20}).max_bytes(40).ime(Ime::On),
    edit("GI-MEMO2", {333, 350, 290, 20}).max_bytes(40).ime(Ime::On),
    list("GBIRNENGOULIST", {160, 174, 80, 70}).hidden(),
    list("GSKKNENGOULIST", {160, 318, 80, 70}).hidden(),
    list("GSALNENGOULIST", {475, 102, 80, 70}).hidden(),
};

constexpr std::string_view kKeys[] = {"PF1", "入力完了", "PF3", "PF4", "PF5", "PF6",
                                      "PF7", "PF8",      "PF9", "PF10", "PF11", "終　了"};

// The entry fields in the order of the Return key, each with its record field; the era-name
// fields stand before their dates.
enum class Kind { Digits, Amount, Text, Era };
struct Entry {
  const char* control;
  Kind kind;
  files::FieldInfo field;   // the record field (an era letter for Era)
};
const Entry kEntries[] = {
    {"GI-BCD", Kind::Digits, DGKS::GKS_BCD},           {"GI-BCDH", Kind::Digits, DGKS::GKS_BCDH},
    {"GI-ACD", Kind::Digits, DGKS::GKS_ACD},           {"GI-SSCD", Kind::Digits, DGKS::GKS_SSCD},
    {"GI-SSCDH", Kind::Digits, DGKS::GKS_SSCDH},       {"GI-NAME", Kind::Text, DGKS::GKS_NAME},
    {"G-BIRNENGOUNM", Kind::Era, DGKS::GKS_BIRNENGOU}, {"GI-BIRDATE", Kind::Digits, DGKS::GKS_BIRDATE},
    {"GI-MTNAME", Kind::Text, DGKS::GKS_MTNAME},       {"GI-BIRGAK", Kind::Amount, DGKS::GKS_BIRGAK},
    {"GI-ZZANGAK", Kind::Amount, DGKS::GKS_ZZANGAK},   {"GI-FDMGAK", Kind::Amount, DGKS::GKS_FDMGAK},
    {"GI-FDTUKI", Kind::Digits, DGKS::GKS_FDTUKI},     {"G-SKKNENGOUNM", Kind::Era, DGKS::GKS_SKKNENGOU},
    {"GI-SKKDATE", Kind::Digits, DGKS::GKS_SKKDATE},   {"GI-SKKGAK", Kind::Amount, DGKS::GKS_SKKGAK},
    {"GI-KZANGAK", Kind::Amount, DGKS::GKS_KZANGAK},   {"GI-BIRGAKR", Kind::Amount, DGKS::GKS_BIRGAKR},
    {"GI-SKKDATE2", Kind::Digits, DGKS::GKS_SKKDATE2}, {"G-SALNENGONM", Kind::Era, DGKS::GKS_SALNENGOU},
    {"GI-SALEDATE", Kind::Digits, DGKS::GKS_SALEDATE}, {"GI-SALENAME", Kind::Text, DGKS::GKS_SALENAME},
    {"GI-SKKZAN", Kind::Amount, DGKS::GKS_SKKZAN},
    // The mutual-aid compensation and the costs of the sale, where the dairy-cattle file keeps them.
    {"GI-KYOSAI", Kind::Amount, DGKS::GKS_ATHGAK},     {"GI-SALEGAK", Kind::Amount, DGKS::GKS_SALEGAK},
    {"GI-ATHGAK", Kind::Amount, DGKS::GKS_HIYOGAK},    {"GI-BSONEKI", Kind::Amount, DGKS::GKS_BSONEKI},
    {"GI-STUKI", Kind::Digits, DGKS::GKS_STUKI},       {"GI-FYFLG", Kind::Digits, DGKS::GKS_FYFLG},
    {"GI-MEMO1", Kind::Text, DGKS::GKS_MEMO1},         {"GI-MEMO2", Kind::Text, DGKS::GKS_MEMO2},
};

// An era picker: its name field, button and list, its date, and the three fields its list covers.
struct Picker {
  const char* name;
  const char* button;
  const char* list;
  const char* date;
  const char* under[3];
};
constexpr Picker kPickers[] = {
    {"G-BIRNENGOUNM", "G-BIRNENGOUSLC", "GBIRNENGOULIST", "GI-BIRDATE", {"GI-MTNAME", "GI-BIRGAK", "GI-ZZANGAK"}},
    {"G-SKKNENGOUNM", "G-SKKNENGOUSLC", "GSKKNENGOULIST", "GI-SKKDATE", {"GI-SKKGAK", "GI-KZANGAK", "GI-BIRGAKR"}},
    {"G-SALNENGONM", "G-SALNENGOSLC", "GSALNENGOULIST", "GI-SALEDATE", {"GI-SALENAME", "GI-SKKZAN", "GI-KYOSAI"}},
};

std::int64_t power10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

class HRB964 : public Program {
 public:
  explicit HRB964(Runtime& rt) : Program(rt, assets::with_function_keys(kForm, 405, 50)) {
    on("HRB964-START", [] {});
    on("HRB964-OPENED", [this] { opened(); });
    on("HRB964-CLOSE", [this] { closing(); });
    on("GI-SYORIKB-RETURN", [this] { syorikb_return(); });
    on("GI-SYORIKB-EDIT", [this] {
      if (!returning_) blank_entries();
    });
    on("GI-BCD-RETURN", [this] { field("GI-BCDH").set_focus(); });
    on("GI-BCDH-RETURN", [this] { key_return(); });
    on("GI-ACD-RETURN", [this] { number_return(1, {"GI-ACD"}, "GI-SSCD"); });
    on("GI-SSCD-RETURN", [this] { field("GI-SSCDH").set_focus(); });
    on("GI-SSCDH-RETURN", [this] { number_return(2, {"GI-SSCD", "GI-SSCDH"}, "GI-NAME"); });
    constexpr int n = static_cast<int>(std::size(kEntries));
    for (int i = 5; i + 1 < n; ++i) {   // from the name to the first memo line: Return moves on
      const char* next = kEntries[i + 1].control;
      on(std::string(kEntries[i].control) + "-RETURN", [this, next] { field(next).set_focus(); });
    }
    on("GI-MEMO2-RETURN", [this] { complete(); });
    on("PF2-CLICK", [this] { complete(); });
    on("PF1-CLICK", [] {});
    on_close("PF12");
    for (const Picker& p : kPickers) {
      on(std::string(p.button) + "-CLICK", [this, &p] { open_picker(p); });
      on(std::string(p.list) + "-SELCHANGE", [this, &p] { take_era(p); });
      common::date_years_beside(*this, p.date, p.name);   // each date in the era beside it
    }
    // Each entry stores into its record field; an era name only gives its date's era letter.
    for (const Entry& e : kEntries)
      if (e.kind != Kind::Era) stores_into(e.control, 0, e.field);
    // How the store takes them: fill, over a fresh area as for a new animal.
    takes_record([this] {
      DGKS::Rec r;
      r.initialize();
      fill(r);
      return r;
    });
  }

 private:
  void opened() {
    common::change_reso(*this);
    files::ignore(cmk_.open(ids_.fget_prc("SCMK"), OpenMode::Input), "opened for the company's paths only");
    const files::Got<common::EraTable> read = common::read_era_table(ids_);
    if (!read) {
      message_box(common::own_failure_text("管理ファイル（ＣＭＳ）読込エラー！", "SCMS", read.status(), files::FailedCall::Kind::Read));
      close_myself();
      return;
    }
    const common::EraTable& eras = *read;
    for (int i = 1; i <= 5; ++i)
      if (!eras.entry(i).empty()) era_names_.push_back(eras.entry(i).name);
    era_names_.push_back(sj("西暦"));
    for (const Picker& p : kPickers)
      for (const std::string& name : era_names_) list(p.list).add_item(name);
    // The company shown above the animal: none chosen shows none; a master that could not be
    // opened or read is told by its file and kind and the screen closes.
    DJM::Rec jm;
    if (common::open_company_master(*this, jm_, ids_, OpenMode::Input, jm) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    if (const MasterOpen o = open_update(gks_, ids_, "DGKS"); !o.status.ok()) {
      if (o.status != files::status::kMissing) {
        message_box(common::own_failure_text("減価償却（乳用牛）マスタオープンエラー", o.fid, o.status));
        message_box(o.status.str());
      }
      close_myself();
      return;
    }
    field("GD-JMCD").set_value(jm.get(DJM::JM_JCOD));
    field("GD-JMNAM").set_text(jm.get(DJM::JM_NAME));
    set_function_keys(*this, kKeys);
    field("GI-SYORIKB").set_focus();
  }

  void closing() {
    if (cmk_.is_open()) files::ignore(cmk_.close(), "the screen is closing");
    for (files::KeyedFile* f : {&jm_, &gks_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  void blank_entries() {
    for (const Entry& e : kEntries) field(e.control).set_text("");
  }
  std::int64_t whole(const char* control) const { return field(control).value().to_int(); }

  void syorikb_return() {
    const std::int64_t v = whole("GI-SYORIKB");
    if (v < 0 || v > 3 || field("GI-SYORIKB").value() != Decimal(v)) {
      message_box(sj("処理区分の選択が間違っています"));
      return;
    }
    if (v == 0) {
      close_myself();
      return;
    }
    kind_ = static_cast<int>(v);
    field("GI-BCD").set_focus();
  }

  bool key_set() const { return whole("GI-BCD") != 0 || whole("GI-BCDH") != 0; }
  DGKS::Rec key_record() const {
    DGKS::Rec r = DGKS::new_animal();
    r.set(DGKS::GKS_BCD, std::abs(whole("GI-BCD")) % 10000);
    r.set(DGKS::GKS_BCDH, std::abs(whole("GI-BCDH")) % 100);
    return r;
  }

  void key_return() {
    if (!key_set()) {
      message_box(sj("キーをセットして下さい"));
      field("GI-BCD").set_focus();
      return;
    }
    // An animal taken up for a change or a deletion is loaded for it: its store goes over the
    // record only as the screen showed it.
    loaded_.clear();
    const files::Got<DGKS::Rec> read = kind_ == 2 || kind_ == 3 ? loaded_.get(gks_, key_record()) : gks_.get(key_record());
    // A read that failed is neither the animal found nor a number free: told, the key kept.
    if (read.failed()) {
      tell_read_failure(read.status());
      field("GI-BCDH").set_focus();
      return;
    }
    const bool found = read.read();
    if (found && kind_ == 1) {
      message_box(sj("該当番号は既に使用されています"));
      field("GI-BCDH").set_focus();
      return;
    }
    if (!found && (kind_ == 2 || kind_ == 3)) {
      message_box(sj("該当レコードは有りません"));
      field("GI-BCDH").set_focus();
      return;
    }
    // A change or a deletion shows the animal found; a new one, or no kind chosen yet, goes on
    // with what is typed.
    if (found && (kind_ == 2 || kind_ == 3)) show(*read);
    if (kind_ == 3) {
      complete();
      return;
    }
    field("GI-ACD").set_focus();
  }

  // A read of the cattle master that failed otherwise than by finding no such animal: told as
  // every asset screen tells a master it could not read.
  void tell_read_failure(files::FileStatus st) { message_box(assets::read_failure_text("DGKS", st)); }

  void show(const DGKS::Rec& r) {
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
      const Entry& e = kEntries[i];
      Control& c = field(e.control);
      switch (e.kind) {
        case Kind::Digits:
          c.set_value(files::Zoned{e.field.name, e.field.off, e.field.digits}.get(r.data()));
          break;
        case Kind::Amount:
          c.set_value(files::Packed{e.field.name, e.field.off, e.field.digits}.get(r.data()));
          break;
        case Kind::Text:
          c.set_text(r.view().substr(e.field.off, e.field.len));
          break;
        case Kind::Era: {
          // The date after it decides: a zero date shows no era.
          const Entry& date = kEntries[i + 1];
          const bool dated = !files::Zoned{date.field.name, date.field.off, date.field.digits}.get(r.data()).is_zero();
          c.set_text(dated ? common::era_name(r.view()[e.field.off]) : std::string{});
          break;
        }
      }
    }
  }

  // The adult-cow number (alternate key 1) or the asset number (key 2): refused when another
  // animal has it, any animal filed under it (number_held_by_another), not only the first the key
  // finds.  A part that is 0 is not checked.
  void number_return(int key, std::initializer_list<const char*> parts, const char* next) {
    DGKS::Rec r = key_record();
    bool zero = false;
    if (key == 1) {
      zero = whole("GI-ACD") == 0;
      r.set(DGKS::GKS_ACD, std::abs(whole("GI-ACD")) % 10000);
    } else {
      zero = whole("GI-SSCD") == 0 || whole("GI-SSCDH") == 0;
      r.set(DGKS::GKS_SSCD, std::abs(whole("GI-SSCD")) % 1000);
      r.set(DGKS::GKS_SSCDH, std::abs(whole("GI-SSCDH")) % 10000);
    }
    const files::Got<bool> held = zero ? files::Got<bool>(files::status::kOk, false) : number_held_by_another(gks_, r, key);
    if (held.failed()) {
      tell_read_failure(held.status());
      field(*(parts.end() - 1)).set_focus();
      return;
    }
    if (*held) {
      message_box(sj("この番号は既に使用されています"));
      field(*(parts.end() - 1)).set_focus();
      return;
    }
    field(next).set_focus();
  }

  // The record from the screen, over `r` (a fresh area for a new animal, the stored record for a
  // change): every field as typed, each non-zero date's era letter from its era name.
  void fill(DGKS::Rec& r) const {
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
      const Entry& e = kEntries[i];
      const Control& c = field(e.control);
      switch (e.kind) {
        case Kind::Digits:
          files::Zoned{e.field.name, e.field.off, e.field.digits}.set(
              r.data(), std::abs(c.value().to_int()) % power10(e.field.digits));
          break;
        case Kind::Amount:
          files::Packed{e.field.name, e.field.off, e.field.digits}.set(
              r.data(), c.value().to_int() % power10(e.field.digits));
          break;
        case Kind::Text:
          files::X{e.field.name, e.field.off, e.field.len}.set(r.data(), c.text(e.field.len));
          break;
        case Kind::Era:
          break;
      }
    }
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
      const Entry& e = kEntries[i];
      if (e.kind != Kind::Era || field(kEntries[i + 1].control).value().is_zero()) continue;
      r.data()[e.field.off] = common::era_letter(field(e.control).text(4));
    }
  }

  // F2, Return in the last memo line, or the look-up of a deletion: the update step, then the
  // focus to the processing kind whatever the step did (stored, told, answered No), ready for the
  // next animal or another kind.  The kind's EDIT, which empties the entry fields as the user
  // enters it, is not run by that return: a step that wrote nothing (no key set, No, a refusal)
  // leaves what was typed, and a store has emptied the fields itself.
  void complete() {
    update_step();
    returning_ = true;
    field("GI-SYORIKB").set_focus();
    returning_ = false;
  }

  // The question, then the write, rewrite or delete.  On success the fields are blanked for the
  // next animal; a refusal is told and the fields stay.
  void update_step() {
    if (!key_set()) {
      message_box(sj("キーをセットして下さい"));
      return;
    }
    if (kind_ < 1 || kind_ > 3) {
      message_box(sj("処理区分の選択が間違っています"));
      return;
    }
    static constexpr const char* kQuestions[] = {"減価償却（乳用牛）マスタを作成しますか？", "減価償却（乳用牛）マスタを変更しますか？",
                                                 "減価償却（乳用牛）マスタを削除しますか？"};
    if (message_box(sj(kQuestions[kind_ - 1]), sj("減価償却（乳用牛）マスタ保守"), box::YesNo | box::IconQuestion) !=
        box::IdYes)
      return;
    DGKS::Rec r = key_record();
    // A change or a deletion goes over the animal the screen loaded: a key typed over since,
    // without its Enter, is taken as its Enter takes it (that animal shown, nothing stored).
    const std::vector<DGKS::Rec> shown = loaded_.records<DGKS::Rec>(gks_);
    if (kind_ != 1 && (shown.size() != 1 || shown.front().get(DGKS::GKS_KEY) != r.get(DGKS::GKS_KEY))) {
      key_return();
      return;
    }
    // Under the file's write lock, the animal as loaded compared with what the file holds:
    // another program's change or deletion of it since stores nothing, told, with the offer to
    // load it again (いいえ keeps what was typed).
    common::WholeChange change({&gks_});
    if (!change.lock(loaded_)) {
      if (!change.changed()) message_box(change.text(sj("エラー")));
      else if (common::ask_to_load_again(*this)) key_return();
      return;
    }
    files::FileStatus st;
    if (kind_ == 1) {
      r = DGKS::new_animal();
      fill(r);
      st = gks_.write(r);
    } else if (kind_ == 2) {
      r = shown.front();
      fill(r);
      st = gks_.rewrite(r);
    } else {
      st = gks_.remove(r);
    }
    if (st.ok() && !change.commit()) {
      message_box(change.text(sj("エラー")));
      return;
    }
    if (!st.ok()) {
      files::abandon_unit({&gks_});
      // A number in use and a record not there in the screen's words; a call that failed as that
      // call (a read as a read), with its code and the line of its kind.
      if (st == files::status::kDuplicateKey) message_box(sj("該当番号は既に使用されています"));
      else if (st == files::status::kNotFound) message_box(sj("該当レコードは有りません"));
      else message_box(common::call_failure_text({.what = common::label_of("DGKS"), .status = st, .own = "エラー"}));
      return;
    }
    loaded_.clear();
    blank_entries();
  }

  void open_picker(const Picker& p) {
    field(p.name).set_visible(false);
    button(p.button).set_visible(false);
    list(p.list).set_visible(true);
    for (const char* u : p.under) field(u).set_enabled(false);
  }

  void take_era(const Picker& p) {
    Control& l = list(p.list);
    const std::string chosen = l.selected() > 0 ? l.item(l.selected(), 4) : std::string(4, ' ');
    for (const std::string& name : era_names_)
      if (text::fit(name, 4) == chosen) {
        field(p.name).set_text(name);
        break;
      }
    l.set_visible(false);
    field(p.name).set_visible(true);
    button(p.button).set_visible(true);
    for (const char* u : p.under) field(u).set_enabled(true);
    field(p.date).set_focus();
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile jm_{DJM::decl()}, gks_{DGKS::decl()};
  std::vector<std::string> era_names_;
  int kind_ = 0;
  bool returning_ = false;   // the update step gives the focus back to the kind
  // The animal taken up for a change or a deletion, as the screen loaded it.
  files::Loaded loaded_;
};

}  // namespace

std::unique_ptr<form::Program> make_cattle_screen(form::Runtime& rt) { return std::make_unique<HRB964>(rt); }

}  // namespace hrb::assets
