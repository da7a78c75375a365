#include "accounts/common/description_screen.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/changed_since_loaded.h"
#include "common/descriptions.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/snr.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "common/whole_change.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::descriptions {

namespace {

using files::Rel;

constexpr int kPageRows = 17;          // GTABLE1
constexpr int kPageEntries = 51;
constexpr int kTextRows = 14;          // GTABLE2
constexpr int kTexts = 40;
constexpr std::size_t kCell = form::kCellWidth;
constexpr int kTextBytes = 20;         // a stored description: a cell takes no more typing

// Messages.
const char* const kLastData = "最後のデータです！";
const char* const kFirstData = "最初のデータです！";
const char* const kNoCompany = "事業所が選択されていません！";
const char* const kTmRead = "摘要マスタが読めませんでした！";
const char* const kTkRead = "科目別摘要マスタが読めませんでした！";
const char* const kTmRewrite = "摘要マスタが更新出来ませんでした！";
const char* const kTkWrite = "科目別摘要マスタが作成出来ませんでした！";
const char* const kTkRewrite = "科目別摘要マスタが更新出来ませんでした！";
const char* const kNotOpen = "ファイルがＯＰＥＮされていません";

// General page entry k (1-51): row, code column (the text is one column to the right).
int page_row(int k) { return (k - 1) % kPageRows + 1; }
int page_code_col(int k) { return 2 * ((k - 1) / kPageRows) + 1; }
// Per-account text n (1-40): row, text column.
int text_row(int n) { return (n - 1) % kTextRows + 1; }
int text_col(int n) { return 2 + 2 * ((n - 1) / kTextRows); }

// The per-account record key: the account's own 6 key bytes, as its record holds them.
void put_key(DTK::Rec& r, const std::string& key) { std::memcpy(r.data(), key.data(), 6); }

std::string cell_text(std::string_view t20) { return text::fit(t20, 20) + std::string(kCell - 20, ' '); }

// ---- account sources

// The read after a start: the start's own status when it found no place (none there, or its
// failure), else the read's; the record only from a read that succeeded.
template <class Rec>
files::Got<Rec> next_after(files::KeyedFile& f, files::FileStatus started) {
  return started.ok() ? f.next<Rec>() : files::Got<Rec>(started, Rec());
}

class MasterAccounts : public AccountSource {
 public:
  MasterAccounts() : f_(DKM::decl()) {}
  files::FileStatus open(const std::string& path) override { return f_.open(path, files::OpenMode::Input); }
  void close() override {
    if (f_.is_open()) files::ignore(f_.close(), "opened for input: nothing to commit");
  }
  bool is_open() const override { return f_.is_open(); }
  std::optional<Account> find(int main, int sub) override { return taken(f_.get(key(main, sub), 1)); }
  std::optional<Account> first_at_or_after(int main, int sub) override {
    return taken(next_after<DKM::Rec>(f_, f_.start(key(main, sub), Rel::GE, 1)));
  }
  std::optional<Account> last_before(int main, int sub) override {
    return taken(next_after<DKM::Rec>(f_, f_.start(key(main, sub), Rel::LT, 1, true)));
  }

 private:
  std::optional<Account> taken(const files::Got<DKM::Rec>& got) {
    if (!read_ok(got.status())) return std::nullopt;
    return make(*got);
  }
  static DKM::Rec key(int main, int sub) {
    DKM::Rec r;
    r.set(DKM::KM_GBCD, main);
    r.set(DKM::KM_HJCD, sub);
    return r;
  }
  static Account make(const DKM::Rec& r) {
    return {std::string(r.view().substr(0, 6)), static_cast<int>(r.get_int(DKM::KM_GBCD)),
            static_cast<int>(r.get_int(DKM::KM_HJCD)), std::string(r.get(DKM::KM_NAM)),
            !r.get(DKM::KM_HJKB).is_zero()};
  }
  files::KeyedFile f_;
};

class ModelAccounts : public AccountSource {
 public:
  explicit ModelAccounts(std::string_view id) : f_(SNR::decl(id)) {}
  files::FileStatus open(const std::string& path) override { return f_.open(path, files::OpenMode::Input); }
  void close() override {
    if (f_.is_open()) files::ignore(f_.close(), "opened for input: nothing to commit");
  }
  bool is_open() const override { return f_.is_open(); }
  std::optional<Account> find(int main, int sub) override { return taken(f_.get(key(main, sub))); }
  std::optional<Account> first_at_or_after(int main, int sub) override {
    return taken(next_after<SNR::Rec>(f_, f_.start(key(main, sub), Rel::GE)));
  }
  std::optional<Account> last_before(int main, int sub) override {
    return taken(next_after<SNR::Rec>(f_, f_.start(key(main, sub), Rel::LT, 0, true)));
  }

 private:
  std::optional<Account> taken(const files::Got<SNR::Rec>& got) {
    if (!read_ok(got.status())) return std::nullopt;
    return make(*got);
  }
  static SNR::Rec key(int main, int sub) {
    SNR::Rec r;
    r.set(SNR::NR_KMCD1, main);
    r.set(SNR::NR_KMCD2, sub);
    return r;
  }
  static Account make(const SNR::Rec& r) {
    return {std::string(r.view().substr(0, 6)), static_cast<int>(r.get_int(SNR::NR_KMCD1)),
            static_cast<int>(r.get_int(SNR::NR_KMCD2)), std::string(r.get(SNR::NR_NAM)),
            !r.get(SNR::NR_KMSW).is_zero()};
  }
  files::KeyedFile f_;
};

}  // namespace

std::unique_ptr<AccountSource> master_accounts() { return std::make_unique<MasterAccounts>(); }
std::unique_ptr<AccountSource> model_accounts(std::string_view id) { return std::make_unique<ModelAccounts>(id); }

// ---------------------------------------------------------------- the form

namespace {

using namespace form;

// The two tables show three columns of descriptions side by side: the code or number (never
// typed) and the text.  The company screen is the 640 x 480 design drawn a quarter larger (fitting
// class 1 leaves it as designed at 800 pixels), so that the three screens look alike on an
// 800-pixel display.
constexpr Column kCompanyPages[] = {
    locked(column("CD", 37, "999")), text_column("摘　要", 210, kTextBytes),
    locked(column("CD", 37, "999")), text_column("摘　要", 210, kTextBytes),
    locked(column("CD", 37, "999")), text_column("摘　要", 210, kTextBytes),
};
constexpr Column kModelPages[] = {
    locked(column("CD", 30, "999")), text_column("摘　要", 168, kTextBytes),
    locked(column("CD", 30, "999")), text_column("摘　要", 168, kTextBytes),
    locked(column("CD", 30, "999")), text_column("摘　要", 168, kTextBytes),
};
constexpr Column kCompanyTexts[] = {
    locked(column("", 30, "Z9")), text_column("摘　要", 217, kTextBytes),
    locked(column("", 30, "Z9")), text_column("摘　要", 217, kTextBytes),
    locked(column("", 30, "Z9")), text_column("摘　要", 217, kTextBytes),
};
constexpr Column kModelTexts[] = {
    locked(column("", 24, "Z9")), text_column("摘　要", 174, kTextBytes),
    locked(column("", 24, "Z9")), text_column("摘　要", 174, kTextBytes),
    locked(column("", 24, "Z9")), text_column("摘　要", 174, kTextBytes),
};

// HRB340: the company's descriptions.
constexpr Row kCompanyForm[] = {
    screen("HRB340", "摘要作成", {100, 75, 800, 600}).fit(FitClass::Class1).font("ＭＳ ゴシック", 15),
    label("LABEL4", {12, 90, 80, 27}, "対象科目").hidden(),
    field("GJCD", {12, 12, 75, 25}, "Z(5)9").display_only(),
    label("GJNAM", {100, 12, 412, 25}),
    field("GSYORI", {100, 50, 25, 27}, "9"),
    button("PUSH1", {140, 47, 137, 32}, "１：一般摘要"),
    button("PUSH2", {285, 47, 150, 32}, "２：科目別摘要"),
    grid("GTABLE1", {12, 90, 775, 410}, kPageRows, kCompanyPages).hidden().col0_width(25).row_height(22).caption_height(22),
    field("GSYCD", {100, 90, 45, 27}, "ZZZ").hidden(),
    field("GHJCD", {150, 90, 45, 27}, "ZZZ").hidden(),
    label("GKMNM", {205, 90, 225, 27}).hidden(),
    grid("GTABLE2", {12, 127, 775, 342}, kTextRows, kCompanyTexts).col0_width(25).row_height(22).caption_height(22).hidden().disabled(),
    fkey("PF1", Key::F1, {12, 545, 61, 32}, "説明").font_size(13),
    fkey("PF2", Key::F2, {76, 545, 61, 32}, "科目一覧").font_size(13).disabled(),
    fkey("PF3", Key::F3, {140, 545, 61, 32}, "対象科目").font_size(13).disabled(),
    fkey("PF4", Key::F4, {203, 545, 61, 32}, "コピー").font_size(13).disabled(),
    fkey("PF5", Key::F5, {272, 545, 61, 32}, "切り取り").font_size(13).disabled(),
    fkey("PF6", Key::F6, {336, 545, 61, 32}, "貼り付け").font_size(13).disabled(),
    fkey("PF7", Key::F7, {400, 545, 61, 32}, "Ｆ７").font_size(13).disabled(),
    fkey("PF8", Key::F8, {463, 545, 61, 32}, "《《戻る").font_size(13).disabled(),
    fkey("PF9", Key::F9, {532, 545, 61, 32}, "進む》》").font_size(13).disabled(),
    fkey("F10", Key::F10, {596, 545, 61, 32}, "F10").font_size(13).disabled(),
    fkey("PF12", Key::F12, {723, 545, 61, 32}, "終了").font_size(13),
    fkey("PF13", Key::F11, {660, 545, 61, 32}, "F11").font_size(13).disabled(),
    label("LABEL1", {12, 52, 85, 25}, "処理区分"),
    label("LABEL3", {450, 52, 80, 25}, "摘要取込"),
    label("GTEKIYOU", {532, 50, 255, 27}).back(colors::white),
};

// The keys and the last rows both model editors share; they keep F6, F7, F10 and F11 enabled,
// doing nothing.
constexpr Row kModelKeys[] = {
    fkey("PF1", Key::F1, {10, 436, 49, 26}, "説明").font_size(11),
    fkey("PF2", Key::F2, {61, 436, 49, 26}, "科目一覧").font_size(11).disabled(),
    fkey("PF3", Key::F3, {112, 436, 49, 26}, "対象科目").font_size(11).disabled(),
    fkey("PF4", Key::F4, {163, 436, 49, 26}, "摘要取込").font_size(11).disabled(),
    fkey("PF5", Key::F5, {218, 436, 49, 26}, "摘要複写").font_size(11).disabled(),
    fkey("PF6", Key::F6, {269, 436, 49, 26}, "Ｆ６").font_size(11),
    fkey("PF7", Key::F7, {320, 436, 49, 26}, "Ｆ７").font_size(11),
    fkey("PF8", Key::F8, {371, 436, 49, 26}, "《《戻る").font_size(11).disabled(),
    fkey("PF9", Key::F9, {426, 436, 49, 26}, "進む》》").font_size(11).disabled(),
    fkey("F10", Key::F10, {477, 436, 49, 26}, "F10").font_size(11),
    fkey("PF12", Key::F12, {579, 436, 49, 26}, "終了").font_size(11),
    fkey("PF13", Key::F11, {528, 436, 49, 26}, "F11").font_size(11),
    label("LABEL1", {10, 42, 68, 20}, "処理区分"),
    label("LABEL3", {360, 42, 64, 20}, "摘要取込"),
    label("GTEKIYOU", {426, 40, 204, 22}).back(colors::white),
};

// HRB990: the description model, with the business type.
constexpr Row kModelForm[] = {
    screen("HRB990", "摘要モデル作成", {80, 60, 640, 480}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL4", {10, 72, 64, 22}, "対象科目").hidden(),
    field("GJCD", {10, 10, 60, 20}, "Z(5)9").display_only(),
    label("GJNAM", {80, 10, 330, 20}),
    field("GSYORI", {80, 40, 20, 22}, "9"),
    button("PUSH1", {112, 38, 110, 26}, "１：一般摘要"),
    button("PUSH2", {228, 38, 120, 26}, "２：科目別摘要"),
    grid("GTABLE1", {10, 72, 620, 328}, kPageRows, kModelPages).hidden().col0_width(20).row_height(18).caption_height(18),
    field("GSYCD", {80, 72, 36, 22}, "ZZZ").hidden(),
    field("GHJCD", {120, 72, 36, 22}, "ZZZ").hidden(),
    label("GKMNM", {164, 72, 180, 22}).hidden(),
    grid("GTABLE2", {10, 102, 620, 274}, kTextRows, kModelTexts).col0_width(20).row_height(18).caption_height(18).hidden().disabled(),
};
constexpr Row kModelExtras[] = {
    field("PIC125", {490, 10, 20, 20}, "9"),
    label("LABEL26", {450, 12, 36, 18}, "業種"),
    label("LABEL27", {530, 12, 40, 18}, "科目"),
};

// HRB991: the per-account description model.
constexpr Row kToolForm[] = {
    screen("HRB991", "科目別摘要作成", {80, 60, 640, 480}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL4", {10, 72, 64, 22}, "対象科目").hidden(),
    field("GSYORI", {80, 40, 20, 22}, "9"),
    button("PUSH2", {112, 38, 120, 26}, "２：科目別摘要"),
    field("GSYCD", {80, 72, 36, 22}, "ZZZ").hidden(),
    field("GHJCD", {120, 72, 36, 22}, "ZZZ").hidden(),
    label("GKMNM", {164, 72, 180, 22}).hidden(),
    grid("GTABLE2", {10, 102, 620, 274}, kTextRows, kModelTexts).col0_width(20).row_height(18).caption_height(18),
};


// A variant's form: its rows, then the rows it shares (the screen row first).
std::vector<std::span<const Row>> parts_of(Variant v) {
  switch (v) {
    case Variant::Company: return {kCompanyForm};
    case Variant::Model: return {kModelForm, kModelKeys, kModelExtras};
    case Variant::ModelTool: return {kToolForm, kModelKeys};
  }
  throw std::logic_error("no such description screen");
}

}  // namespace

std::string_view DescriptionScreen::screen_name(Variant v) { return parts_of(v).front().front().name; }

form::FormDef DescriptionScreen::layout(Variant v) {
  const std::vector<std::span<const Row>> parts = parts_of(v);
  form::FormDef f(parts.front());
  for (std::size_t i = 1; i < parts.size(); ++i) f.add(parts[i]);
  return f;
}

DescriptionScreen::DescriptionScreen(form::Runtime& rt, Variant v)
    : Program(rt, layout(v)), v_(v), jm_(DJM::decl()), tm_(DTM::decl(v == Variant::Model ? "ST1" : "DTM")),
      tk_(DTK::decl(v == Variant::Model ? "ST21" : "DTK")) {
  const std::string n(screen_name(v));
  on(n + "-START", [] {});
  on(n + "-OPENED", &DescriptionScreen::opened);
  on(n + "-CLOSE", &DescriptionScreen::closing);
  on(n + "-CLOSECHILD", &DescriptionScreen::closechild);
  on("GSYORI-EDIT", &DescriptionScreen::gsyori_edit);
  on("GSYORI-RETURN", &DescriptionScreen::gsyori_return);
  if (v != Variant::ModelTool) on("PUSH1-CLICK", &DescriptionScreen::push1_click);
  on("PUSH2-CLICK", &DescriptionScreen::push2_click);
  on("GSYCD-EDIT", [this] { code_edit("GSYCD", "SYCD"); });
  on("GHJCD-EDIT", [this] { code_edit("GHJCD", "HJCD"); });
  on("GSYCD-RETURN", &DescriptionScreen::gsycd_return);
  on("GHJCD-RETURN", &DescriptionScreen::ghjcd_return);
  for (int kind = v == Variant::ModelTool ? 2 : 1; kind <= 2; ++kind) {
    const std::string g = kind == 1 ? "GTABLE1" : "GTABLE2";
    on(g + "-CLICK", [this, kind] { grid_click(kind); });
    on(g + "-EDIT", [this, kind] { grid_edit(kind); });
    on(g + "-RETURN", [this, kind] { grid_return(kind); });
    // The texts beside the codes: a general description's, an account's descriptions.
    for (int col = 2; col <= 6; col += 2) cell_stores_into(g, col, kind == 1 ? files::FieldInfo(DTM::TM_TEKI) : DTK::TK_NAME);
  }
  on("PF1-CLICK", &DescriptionScreen::pf1_click);
  on("PF2-CLICK", &DescriptionScreen::pf2_click);
  on("PF3-CLICK", &DescriptionScreen::pf3_click);
  on("PF4-CLICK", &DescriptionScreen::pf4_click);
  on("PF5-CLICK", &DescriptionScreen::pf5_click);
  if (v == Variant::Company) on("PF6-CLICK", &DescriptionScreen::pf6_click);
  on("PF8-CLICK", &DescriptionScreen::pf8_click);
  on("PF9-CLICK", &DescriptionScreen::pf9_click);
  on_end_taking_typed("PF12", &DescriptionScreen::pf12_click);   // the grid shown is stored first
}

// ---------------------------------------------------------------- opening and closing

// The company master, the accounts (the company's or the model's), the descriptions and the
// per-account descriptions, in that order: a file that does not open is told before the screen
// closes, as the entry screens tell it (a file another program holds asked about).
bool DescriptionScreen::open_files() {
  const bool company = v_ == Variant::Company;
  km_ = master_accounts();
  using files::OpenMode;
  const auto opened = [](files::KeyedFile& f, OpenMode mode) {
    return [&f, mode](const std::string& path) { return f.open(path, mode); };
  };
  // The model's files are named as the models of every business type are, the account model
  // with its file's name too, which tells it from those of the business types.
  km_name_ = common::label_of(company ? "DKM " : "SNR1");
  if (!company) {
    std::string file(text::rtrim(ids_.fget_prc("SNR ")));
    if (const std::size_t slash = file.find_last_of("\\/"); slash != std::string::npos) file.erase(0, slash + 1);
    km_name_ += "（" + file + "）";
  }
  const common::NamedOpen files[] = {
      common::named_open(jm_, ids_, "DJM ", OpenMode::Input),
      common::named_open(ids_, company ? "DKM " : "SNR ",
                         [this](const std::string& path) {
                           km_path_ = path;
                           return km_->open(path);
                         },
                         km_name_),
      common::named_open(ids_, company ? "DTM " : "ST1 ", opened(tm_, OpenMode::IO), common::label_of(company ? "DTM " : "ST1 ")),
      common::named_open(ids_, company ? "DTK " : "ST21", opened(tk_, OpenMode::IO), common::label_of(company ? "DTK " : "ST21")),
  };
  const common::OpenBoxes boxes = common::open_boxes(*this);
  const auto close_all = [this] {
    for (files::KeyedFile* f : {&jm_, &tm_, &tk_})
      if (f->is_open()) files::ignore(f->close(), "nothing was written yet");
    if (km_) km_->close();
  };
  return common::open_in_order(files, close_all, boxes.retry, boxes.tell);
}

void DescriptionScreen::opened() {
  common::change_reso(*this);
  if (v_ != Variant::ModelTool) {
    if (!open_files()) {
      close_myself();
      return;
    }
    // A master that cannot be read is told as such (common::read_master_at_opening), one
    // without its record as no company chosen.
    DJM::Rec jm;
    if (!common::read_master_at_opening(*this, jm_, ids_, jm)) {
      close_myself();
      return;
    }
    if (jm.get_int(DJM::JM_KEY) != 1) {
      message_box(sj(kNoCompany));
      close_myself();
      return;
    }
    field("GJCD").set_value(jm.get(DJM::JM_JCOD));
    label("GJNAM").set_text(jm.get(DJM::JM_NAME));
  }
  form::Control& g = grid("GTABLE2");
  for (int n = 1; n <= kTexts; ++n) g.set_cell_value(text_row(n), text_col(n) - 1, Decimal(n));
  if (v_ == Variant::ModelTool) shown_ = 2;
  account_key_ = "000000";
  loaded_ = 0;
  field("GSYORI").set_focus();
}

void DescriptionScreen::closing() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  button("PF12").set_focus();
  kosin();
  if (v_ == Variant::ModelTool) {
    close_model_pair();
    return;
  }
  for (files::KeyedFile* f : {&jm_, &tm_, &tk_})
    if (f->is_open()) files::ignore(f->close(), "its writes were committed as each event returned");
  if (km_) km_->close();
}

void DescriptionScreen::closechild() {
  set_screen_enabled(true);
  auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
  const char* back = last_ == "HJCD" ? "GHJCD" : "GSYCD";
  if (area.str() == "000000") {
    field(back).set_focus();
    return;
  }
  const int main = area.get_int(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM);
  const int sub = area.get_int(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO);
  field("GSYCD").set_value(main);
  field("GHJCD").set_value(sub);
  std::optional<Account> a = km_ ? km_->find(main, sub) : std::nullopt;
  if (!a) {
    clear_grid(2);
    field(back).set_focus();
    label("GKMNM").set_text("");
    account_key_ = "000000";
    account_read_failed(back);
    return;
  }
  label("GKMNM").set_text(a->name);
  if (last_ == "HJCD" || !a->has_subs) {
    if (last_ != "HJCD") field("GHJCD").set_value(0);
    tk_read(*a);
  } else {
    field("GHJCD").set_focus();
  }
}

// ---------------------------------------------------------------- the kind, the account

void DescriptionScreen::gsyori_edit() {
  keys({{"PF2", false}, {"PF3", false}, {"PF4", false}, {"PF5", false}, {"PF8", false}, {"PF9", false}});
  if (v_ == Variant::Company) keys({{"PF6", false}});
  field("GSYORI").set_focus();
  last_ = "SYORI";
  kosin();
}

void DescriptionScreen::gsyori_return() {
  const Decimal value = field("GSYORI").value();
  if (v_ == Variant::ModelTool) {
    close_model_pair();
    const int type = static_cast<int>(value.to_int());
    if (value != Decimal(type) || !common::model_file_id(type)) {
      field("GSYORI").set_focus();
      return;
    }
    if (!open_model_pair(type)) {
      close_myself();
      return;
    }
    item_tk();
    business_type_ = type;
    return;
  }
  kind_ = static_cast<int>(value.to_int());
  if (kind_ == 1) {
    item_tm();
    tm_read(0);
  } else if (kind_ == 2) {
    item_tk();
  } else {
    field("GSYORI").set_focus();
  }
}

void DescriptionScreen::push1_click() {
  if (!kosin()) return;
  field("GSYORI").set_value(1);
  kind_ = 1;
  item_tm();
  tm_read(0);
}

void DescriptionScreen::push2_click() {
  if (v_ == Variant::ModelTool) {
    field("GSYCD").set_focus();
    if (!kosin()) return;
    field("GSYORI").set_value(2);
    business_type_ = 2;
    item_tk();
    return;
  }
  if (!kosin()) return;
  field("GSYORI").set_value(2);
  kind_ = 2;
  item_tk();
}

void DescriptionScreen::code_edit(const char* name, const char* last) {
  field(name).set_focus();
  kosin();
  keys({{"PF2", true}, {"PF3", false}, {"PF4", false}, {"PF5", false}, {"PF8", true}, {"PF9", true}});
  if (v_ == Variant::Company) keys({{"PF6", false}});
  last_ = last;
}

void DescriptionScreen::no_account(const char* name) {
  label("GKMNM").set_text("");
  clear_grid(2);
  grid("GTABLE2").set_enabled(false);
  field(name).set_focus();
}

void DescriptionScreen::gsycd_return() {
  if (pair_refused()) return;
  std::optional<Account> a = km_->find(num("GSYCD"), 0);
  if (!a) {
    field("GHJCD").set_value(0);
    no_account("GSYCD");
    account_read_failed("GSYCD");
    return;
  }
  label("GKMNM").set_text(a->name);
  if (!a->has_subs) {
    field("GHJCD").set_value(0);
    tk_read(*a);
  } else {
    field("GHJCD").set_focus();
  }
}

void DescriptionScreen::ghjcd_return() {
  if (pair_refused()) return;
  std::optional<Account> a = km_->find(num("GSYCD"), num("GHJCD"));
  if (!a) {
    no_account("GHJCD");
    account_read_failed("GHJCD");
    return;
  }
  label("GKMNM").set_text(a->name);
  tk_read(*a);
}

// ---------------------------------------------------------------- grids

bool DescriptionScreen::accepted(int kind, int row, int col) {
  form::Control& g = grid_of(kind);
  if (row < 1 || row > g.rows() || (col != 2 && col != 4 && col != 6)) return false;
  return !g.cell_value(row, col - 1).is_zero();
}

void DescriptionScreen::set_current(int kind, int row, int col) {
  cur_row_ = prev_row_ = row;
  cur_col_ = prev_col_ = col;
  grid_of(kind).select_cell(row, col);
}

void DescriptionScreen::select_first(int kind) { set_current(kind, 1, 2); }

void DescriptionScreen::grid_click(int kind) {
  form::Control& g = grid_of(kind);
  last_ = kind == 1 ? "TABL1" : "TABL2";
  const int row = g.click_row(), col = g.click_col();
  if (row < 1 || (col != 2 && col != 4 && col != 6)) {   // a number column changes nothing
    g.select_cell(cur_row_, cur_col_);
    return;
  }
  prev_row_ = cur_row_;
  prev_col_ = cur_col_;
  if (!accepted(kind, row, col)) {
    set_current(kind, prev_row_, prev_col_);
    return;
  }
  set_current(kind, row, col);
}

bool DescriptionScreen::cell_holds_text(int kind) {
  return !text::rtrim_all(text::fit(grid_of(kind).cell(cur_row_, cur_col_), 20)).empty();
}

void DescriptionScreen::grid_edit(int kind) {
  form::Control& g = grid_of(kind);
  if (v_ != Variant::Company)
    keys({{"PF2", false}, {"PF3", kind == 2}, {"PF4", true}, {"PF5", true}, {"PF8", true}, {"PF9", true}});
  const int row = g.current_row(), col = g.current_col();
  if (accepted(kind, row, col))
    set_current(kind, row, col);
  else
    set_current(kind, prev_row_, prev_col_);
  if (v_ == Variant::Company) {
    const bool text = cell_holds_text(kind);
    const bool clip = !text::is_blank(label("GTEKIYOU").text());
    keys({{"PF2", false}, {"PF3", kind == 2}, {"PF4", text}, {"PF5", text}, {"PF6", clip}, {"PF8", true}, {"PF9", true}});
  }
  last_ = kind == 1 ? "TABL1" : "TABL2";
  if (loaded_ == 0 && intact_ == kind && (kind == 1 || (num("GSYCD") == intact_main_ && num("GHJCD") == intact_sub_)))
    loaded_ = kind;
}

void DescriptionScreen::grid_return(int kind) {
  form::Control& g = grid_of(kind);
  prev_row_ = cur_row_;
  prev_col_ = cur_col_;
  int row = cur_row_ + 1, col = cur_col_;
  if (row > g.rows()) {
    row = 1;
    col += 2;
  }
  if (accepted(kind, row, col)) {
    cur_row_ = row;
    cur_col_ = col;
    g.select_cell(row, col);
    return;
  }
  if (kind == 1) {
    g.set_focus();
    if (!kosin()) return;
    tm_read(static_cast<int>(g.cell_value(kPageRows, 5).to_int()));
    return;
  }
  const int was = loaded_;
  field("GSYCD").set_focus();
  if (!kosin()) return grid_of(kind).set_focus(), void();
  km_next(was != 0);
}

// ---------------------------------------------------------------- keys

void DescriptionScreen::pf1_click() {
  if (v_ != Variant::Company) return;
  common::help_key(*this);
  focus_last();
}

void DescriptionScreen::pf2_click() {
  button("PF2").set_focus();
  if (!kosin()) return;
  auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
  int opened = -1;
  if (last_ == "SYCD") {
    area.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, num("GSYCD"));
    opened = open_screen("MAINPICK.DLL", "MAINPICK");
  } else if (last_ == "HJCD") {
    area.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, num("GSYCD"));
    area.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, num("GHJCD"));
    opened = open_screen("SUBPICK.DLL", "SUBPICK");
  }
  if (opened >= 0) set_screen_enabled(false);
}

void DescriptionScreen::pf3_click() {
  field("GSYCD").set_focus();
  kosin();
}

void DescriptionScreen::pf4_click() {
  if (shown_ == 0) return;
  form::Control& g = grid_of(shown_);
  label("GTEKIYOU").set_text(text::rtrim(g.cell(cur_row_, cur_col_)));
  g.set_focus();
}

void DescriptionScreen::pf5_click() {
  if (shown_ == 0) return;
  form::Control& g = grid_of(shown_);
  form::Control& clip = label("GTEKIYOU");
  if (v_ == Variant::Company) {   // cut
    clip.set_text(text::rtrim(g.cell(cur_row_, cur_col_)));
    g.set_cell(cur_row_, cur_col_, "");
    keys({{"PF4", false}, {"PF5", false}});
  } else {                        // exchange with the clipboard
    const std::string kept = text::fit(g.cell(cur_row_, cur_col_), 20);
    g.set_cell(cur_row_, cur_col_, clip.text(kCell));
    clip.set_text(text::rtrim(kept));
  }
  g.set_focus();
}

void DescriptionScreen::pf6_click() {
  if (shown_ == 0) return;
  form::Control& g = grid_of(shown_);
  const std::string clip = label("GTEKIYOU").text(kCell);
  if (text::rtrim_all(text::fit(clip, 20)).empty()) return;
  g.set_cell(cur_row_, cur_col_, clip);
  keys({{"PF4", true}, {"PF5", true}});
  g.set_focus();
}

void DescriptionScreen::pf8_click() {
  button("PF8").set_focus();
  const int was = loaded_;
  if (!kosin()) return grid_of(shown_).set_focus(), void();
  if (shown_ == 1) {
    tm_back();
    grid("GTABLE1").set_focus();
    select_first(1);
    return;
  }
  if (pair_refused()) return;
  if (num("GSYCD") == 0) {
    field("GSYCD").set_focus();
    return;
  }
  km_prev(was != 0);
  grid("GTABLE2").set_focus();
}

void DescriptionScreen::pf9_click() {
  button("PF9").set_focus();
  const int was = loaded_;
  if (!kosin()) return grid_of(shown_).set_focus(), void();
  if (shown_ == 1) {
    tm_read(static_cast<int>(grid("GTABLE1").cell_value(kPageRows, 5).to_int()));
    return;
  }
  km_next(was != 0);
  grid("GTABLE2").set_focus();
}

// Yes stores the grid shown, then closes the screen (its CLOSE finds nothing left to store).  A
// store that fails has been told: the screen stays with what was typed, to be stored again.
void DescriptionScreen::pf12_click() {
  const int answer = message_box(sj("摘要作成の処理を終了しますか？"), sj("摘要作成の終了"),
                                 form::box::YesNo | form::box::IconQuestion);
  if (answer != form::box::IdYes || !kosin()) return focus_last();
  close_myself();
}

void DescriptionScreen::focus_last() {
  if (last_ == "SYCD") field("GSYCD").set_focus();
  else if (last_ == "HJCD") field("GHJCD").set_focus();
  else if (last_ == "TABL1") grid("GTABLE1").set_focus();
  else if (last_ == "TABL2") grid("GTABLE2").set_focus();
  else field("GSYORI").set_focus();
}

// ---------------------------------------------------------------- the procedures on the files

void DescriptionScreen::item_tm() {
  grid("GTABLE1").set_visible(true);
  for (const char* n : {"LABEL4", "GSYCD", "GHJCD", "GKMNM", "GTABLE2"}) control(n).set_visible(false);
  shown_ = 1;
  prev_row_ = 1;
  prev_col_ = 2;
}

void DescriptionScreen::item_tk() {
  if (v_ != Variant::ModelTool) grid("GTABLE1").set_visible(false);
  for (const char* n : {"LABEL4", "GSYCD", "GHJCD", "GKMNM", "GTABLE2"}) control(n).set_visible(true);
  shown_ = 2;
  field("GSYCD").set_focus();
}

void DescriptionScreen::clear_grid(int kind) {
  if (intact_ == kind) intact_ = 0;
  form::Control& g = grid_of(kind);
  if (kind == 1) {
    offered_.clear();
    for (int r = 1; r <= kPageRows; ++r)
      for (int c = 1; c <= 6; ++c) g.set_cell(r, c, "");
    return;
  }
  for (int r = 1; r <= kTextRows; ++r)
    for (int c : {2, 4, 6}) g.set_cell(r, c, "");
}

namespace {

// The page of general descriptions read from the file in one direction from `from` (not
// included): up to 51 entries, each a code and its text, or no text for a code the file lacks
// that the page offers to type again (those from 001 up to `upto`; 0 offers none).  `st` is the
// status of the read that ended it; a read that fails ends the page, and no code after it is
// offered, since nothing says whether the file holds it.
struct PageRead {
  std::vector<std::pair<int, std::optional<std::string>>> entries;
  files::FileStatus st;
};

PageRead read_page(files::KeyedFile& tm, int from, bool back, int upto) {
  PageRead out;
  DTM::Rec key;
  key.set(DTM::TM_TKNO, from);
  files::Got<DTM::Rec> r = next_after<DTM::Rec>(tm, back ? tm.start(key, Rel::LT, 0, true) : tm.start(key, Rel::GT));
  out.st = r.status();
  const int step = back ? -1 : 1;
  int want = from + step;   // the code an entry would take next
  while (out.entries.size() < static_cast<std::size_t>(kPageEntries)) {
    if (!r && files::unusable(out.st)) break;
    const int code = r ? static_cast<int>(r->get_int(DTM::TM_TKNO)) : 0;
    if (want >= 1 && want <= upto && (!r || code * step > want * step)) {
      out.entries.emplace_back(want, std::nullopt);
      want += step;
      continue;
    }
    if (!r) break;
    out.entries.emplace_back(code, std::string(r->get(DTM::TM_TEKI)));
    want = code + step;
    if (out.entries.size() == static_cast<std::size_t>(kPageEntries)) break;
    r = tm.next<DTM::Rec>();
    out.st = r.status();
  }
  return out;
}

}  // namespace

// A page read (TM-READ forwards, PF8 backwards) put into GTABLE1: entry 1 first forwards, entry
// 51 first backwards.  A read that failed is told as such, never as the end of the descriptions:
// the rows shown were read, and only they are written back.  With nothing read, the grid keeps
// what it showed and `none` is told.
void DescriptionScreen::show_page(int from, bool back, const char* none) {
  form::Control& g = grid("GTABLE1");
  // While rebuilds of the file keep records of it set aside or lost, the pages show every code from
  // 001 up to the codes a description set aside is typed again under, a code the file lacks as
  // an empty cell; a whole file's pages show the codes it holds, as they always did.
  const files::Got<int> upto = common::descriptions_offered_upto(tm_);
  if (upto.failed()) return tm_read_failed(upto.status());
  const PageRead page = read_page(tm_, from, back, *upto);
  if (!page.entries.empty()) {
    clear_grid(1);
    for (std::size_t i = 0; i < page.entries.size(); ++i) {
      const auto& [code, text] = page.entries[i];
      const int k = back ? kPageEntries - static_cast<int>(i) : static_cast<int>(i) + 1;
      g.set_cell_value(page_row(k), page_code_col(k), Decimal(code));
      g.set_cell(page_row(k), page_code_col(k) + 1, text ? cell_text(*text) : "");
      if (!text) offered_.push_back(code);
    }
    intact_ = 1;
    // Each text shown as the page's records are loaded for its store.
    const files::FileStatus loaded = load_page([&](int row, int col, const files::Got<DTM::Rec>& r) {
      const int code = static_cast<int>(g.cell_value(row, col).to_int());
      std::erase(offered_, code);
      if (!r) offered_.push_back(code);
      g.set_cell(row, col + 1, r ? cell_text(std::string(r->get(DTM::TM_TEKI))) : "");
    });
    if (files::unusable(loaded)) return tm_read_failed(loaded);
  }
  if (files::unusable(page.st)) tm_read_failed(page.st);
  else if (page.entries.empty()) message_box(sj(none));
}

// The records of the codes the page shows, loaded for its store (a code the file lacks, as none),
// each handed to `loaded` (row and code column) when given.  A read that fails is its status,
// the page then loaded in part.
files::FileStatus DescriptionScreen::load_page(const std::function<void(int, int, const files::Got<DTM::Rec>&)>& loaded) {
  as_loaded_.clear();
  files::FileStatus st = files::status::kOk;
  each_page_code([&](int row, int col, const DTM::Rec& key) {
    const files::Got<DTM::Rec> r = as_loaded_.get(tm_, key);
    st = r.status();
    if (r.failed()) return false;
    if (loaded) loaded(row, col, r);
    return true;
  });
  return files::unusable(st) ? st : files::status::kOk;
}

// Each code the general page shows, column by column: its row, its code's column and the key of
// its record, until `each` answers false.  False then.
bool DescriptionScreen::each_page_code(const std::function<bool(int, int, const DTM::Rec&)>& each) const {
  const form::Control& g = grid("GTABLE1");
  for (int col = 1; col <= 5; col += 2)
    for (int row = 1; row <= kPageRows; ++row) {
      const Decimal code = g.cell_value(row, col);
      if (code <= Decimal(0)) continue;
      DTM::Rec key;
      key.set(DTM::TM_TKNO, code);
      if (!each(row, col, key)) return false;
    }
  return true;
}

// TM-READ: the page of up to 51 codes after `start_code`.
void DescriptionScreen::tm_read(int start_code) {
  show_page(start_code, false, kLastData);
  loaded_ = 1;
  select_first(1);
  grid("GTABLE1").set_focus();
}

// PF8 on a general page: the 51 codes before the first code shown, the last of them in row 17
// of the third pair.
void DescriptionScreen::tm_back() {
  show_page(static_cast<int>(grid("GTABLE1").cell_value(1, 1).to_int()), true, kFirstData);
  loaded_ = 1;
}

// TK-READ: the 40 texts of an account (40 blanks when it has no record yet).
void DescriptionScreen::tk_read(const Account& a) {
  form::Control& g = grid("GTABLE2");
  DTK::Rec key;
  put_key(key, a.key);
  as_loaded_.clear();
  const files::Got<DTK::Rec> r = as_loaded_.get(tk_, key);
  const files::FileStatus st = r.status();
  if (r) {
    for (int n = 1; n <= kTexts; ++n) g.set_cell(text_row(n), text_col(n), cell_text(r->get(DTK::TK_NAME.at(n))));
  } else {
    clear_grid(2);
  }
  account_key_ = a.key;
  // A record that could not be read (anything but "not there") is not loaded: told, its grid
  // takes no typing, and nothing of it is written back over what the file holds.
  loaded_ = st == files::status::kOk || st == files::status::kNotFound ? 2 : 0;
  intact_ = loaded_;
  intact_main_ = num("GSYCD");
  intact_sub_ = num("GHJCD");
  g.set_enabled(loaded_ != 0);
  if (loaded_ == 0) {
    message_box(common::commit_failure_text(st, tk_.host_path(), sj(kTkRead) + " " + sj(common::code_text(st))));
    field("GSYCD").set_focus();
    return;
  }
  select_first(2);
  g.set_focus();
}

bool DescriptionScreen::account_read_failed(const char* field_name) {
  const files::FileStatus st = km_ ? km_->failure() : files::status::kOk;
  if (st.ok()) return false;
  const std::string_view what = common::label_of(v_ == Variant::Company ? "DKM " : "SNR1");
  message_box(common::read_failure_text(what, st, km_path_, sj(what) + sj("読込エラー。") + " " + sj(common::code_text(st))));
  field(field_name).set_focus();
  return true;
}

void DescriptionScreen::tm_read_failed(files::FileStatus st) {
  message_box(common::read_failure_text(common::label_of(v_ == Variant::Model ? "ST1 " : "DTM "), st, tm_.host_path().string(),
                                        sj(kTmRead) + " " + sj(common::code_text(st))));
}

void DescriptionScreen::show_account(const Account& a) {
  field("GSYCD").set_value(a.shown_main);
  field("GHJCD").set_value(a.sub);
  label("GKMNM").set_text(a.name);
  tk_read(a);
}

// KM-NEXT: the account after the one named by GSYCD and GHJCD (sub code 999: the next main code;
// main code 999 wraps to 000).
void DescriptionScreen::km_next(bool was_loaded) {
  if (pair_refused()) return;
  int main = num("GSYCD"), sub = num("GHJCD");
  if (sub < 999) {
    ++sub;
  } else {
    main = (main + 1) % 1000;
    sub = 0;
  }
  std::optional<Account> a = km_ ? km_->first_at_or_after(main, sub) : std::nullopt;
  if (!a) {
    if (!account_read_failed("GSYCD")) message_box(sj(kLastData));
    if (was_loaded) loaded_ = 2;
    return;
  }
  show_account(*a);
}

void DescriptionScreen::km_prev(bool was_loaded) {
  std::optional<Account> a = km_ ? km_->last_before(num("GSYCD"), num("GHJCD")) : std::nullopt;
  if (!a) {
    if (!account_read_failed("GSYCD")) message_box(sj(kFirstData));
    if (was_loaded) loaded_ = 2;
    return;
  }
  show_account(*a);
}

// KOSIN: the grid that was loaded goes back to its file, every text of it, then the mark clears.
bool DescriptionScreen::kosin() {
  if (loaded_ == 0) return true;
  if (v_ == Variant::ModelTool ? (business_type_ < 1 || business_type_ > 4 || !pair_open_) : (kind_ != 1 && kind_ != 2))
    return true;
  // The grid's file locked before its first text is written, and the grid stored whole or not at
  // all: held by another program, a read or a write that fails, or a commit that fails is told
  // once, with its code, nothing of the grid written and the grid kept to be stored again.  What
  // a text meets (its record gone) is told after the commit: a box would commit the texts above
  // it apart.
  // Under the lock the grid's records as loaded are compared with what the file holds: another
  // program's change of them since stores nothing, told, with the offer to load them again.
  files::KeyedFile& file = loaded_ == 1 ? tm_ : tk_;
  common::WholeChange change({&file});
  auto stopped = [&] {
    if (!change.changed()) message_box(change.text(sj(loaded_ == 1 ? kTmRewrite : kTkRewrite)));
    else if (common::ask_to_load_again(*this)) load_again();
    return false;
  };
  if (!change.lock(as_loaded_)) return stopped();
  std::vector<const char*> told;
  if (loaded_ == 1) {
    const form::Control& g = grid("GTABLE1");
    const bool walked = each_page_code([&](int row, int col, const DTM::Rec& key) {
      files::Got<DTM::Rec> read = tm_.get(key);
      if (change.stops(read.status(), tm_)) return false;
      if (!read && std::ranges::find(offered_, key.get_int(DTM::TM_TKNO)) != offered_.end()) {
        // A code the file lacked as the page was read: its record is written again once a text
        // is typed into it, never blank on the user's behalf.
        if (text::rtrim_all(text::fit(g.cell(row, col + 1), 20)).empty()) return true;
        DTM::Rec r = key;
        r.set(DTM::TM_TEKI, g.cell(row, col + 1));
        const files::FileStatus written = tm_.write(r);
        if (change.stops(written, tm_)) return false;
        if (!written.ok()) told.push_back(kTmRewrite);
        return true;
      }
      if (!read) {
        told.push_back(kTmRead);
        return true;
      }
      DTM::Rec& r = *read;
      r.set(DTM::TM_TEKI, g.cell(row, col + 1));
      const files::FileStatus rewritten = tm_.rewrite(r);
      if (change.stops(rewritten, tm_)) return false;
      if (!rewritten.ok()) told.push_back(kTmRewrite);
      return true;
    });
    if (!walked) return stopped();
  } else if (num("GSYCD") > 0) {
    form::Control& g = grid("GTABLE2");
    DTK::Rec key;
    put_key(key, account_key_);
    const files::Got<DTK::Rec> got = tk_.get(key);
    const files::FileStatus st = got.status();
    if (change.stops(st, tk_)) return stopped();
    // The record as it is, or a new one of the account.
    DTK::Rec r;
    if (got) {
      r = *got;
    } else {
      r.initialize();
      put_key(r, account_key_);
    }
    if (got || st == files::status::kNotFound) {
      for (int n = 1; n <= kTexts; ++n) r.set(DTK::TK_NAME.at(n), g.cell(text_row(n), text_col(n)));
      const files::FileStatus written = st == files::status::kNotFound ? tk_.write(r) : tk_.rewrite(r);
      if (change.stops(written, tk_)) return stopped();
      if (!written.ok()) told.push_back(st == files::status::kNotFound ? kTkWrite : kTkRewrite);
    } else {
      told.push_back(kTkRewrite);   // the record could not be read: it is not overwritten
    }
  }
  // What it stores is what the grid goes on showing: loaded again under the lock, as stored (as
  // it was loaded, should the commit fail).
  const files::Loaded before = as_loaded_;
  if (loaded_ == 1) {
    if (change.stops(load_page(), tm_)) return stopped();
  } else {
    DTK::Rec key;
    put_key(key, account_key_);
    if (change.stops(as_loaded_.get(tk_, key).status(), tk_)) return stopped();
  }
  if (!change.commit()) {
    as_loaded_ = before;
    return stopped();
  }
  loaded_ = 0;
  for (const char* t : told) message_box(sj(t));
  return true;
}

// The grid loaded, loaded again from its file as it now stands: the general page from its first
// code, the account's descriptions of the account they were loaded for.
void DescriptionScreen::load_again() {
  if (loaded_ == 1) {
    show_page(static_cast<int>(grid("GTABLE1").cell_value(1, 1).to_int()) - 1, false, kLastData);
    loaded_ = 1;
    select_first(1);
    grid("GTABLE1").set_focus();
  } else if (const std::optional<Account> a = km_ ? km_->find(intact_main_, intact_sub_) : std::nullopt) {
    show_account(*a);
  }
}

// ---------------------------------------------------------------- the model tool's pair of files

bool DescriptionScreen::open_model_pair(int type) {
  const std::string digit = std::to_string(type);
  const std::string tk_id = "ST2" + digit, km_id(common::model_file_id(type).value_or(""));
  tk_ = files::KeyedFile(DTK::decl(tk_id));
  const std::string tk_path = ids_.fget_prc(tk_id);
  if (tk_.open_or_make(tk_path, files::OpenMode::IO) != files::status::kOk) return false;
  km_ = model_accounts(km_id);
  if (km_->open(ids_.fget_prc(km_id)) != files::status::kOk) {
    files::ignore(tk_.close(), "nothing was written");
    return false;
  }
  pair_open_ = true;
  return true;
}

void DescriptionScreen::close_model_pair() {
  if (intact_ == 2) intact_ = 0;   // the texts on screen belong to the pair closed
  if (tk_.is_open()) files::ignore(tk_.close(), "its writes were committed as each event returned");
  if (km_) km_->close();
  pair_open_ = false;
}

bool DescriptionScreen::pair_refused() {
  if (v_ != Variant::ModelTool || pair_open_) return false;
  message_box(sj(kNotOpen));
  return true;
}

// ---------------------------------------------------------------- helpers

void DescriptionScreen::keys(std::initializer_list<std::pair<const char*, bool>> states) {
  for (const auto& [name, on] : states) button(name).set_enabled(on);
}

int DescriptionScreen::num(const char* name) const { return static_cast<int>(field(name).value().to_int()); }

}  // namespace hrb::descriptions
