#include "tax/common/return_form.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ranges>
#include <span>
#include <string>

#include "common/file_ids.h"
#include "common/in_use.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/binding.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"
#include "tax/common/return_lines.h"
#include "tax/common/tax_amounts.h"

namespace hrb::tax {
namespace {

using namespace form;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kFixed = "ＭＳ ゴシック";

std::int64_t get(const ReturnArea& a, const files::Packed& f) { return f.get_int(a.bytes()); }
std::int64_t get(const ReturnArea& a, const files::Zoned& f) { return f.get_int(a.bytes()); }
void put(const ReturnArea& a, const files::Packed& f, std::int64_t v) { f.set(a.bytes(), v); }

// A question or refusal into the message block, then the styled box from copies of it.
int ask(Program& p, const ReturnArea& a, std::string_view title, std::string_view text, int style) {
  char* w = a.bytes();
  a.msg_title.set(w, sj(title));
  a.msg_text.set(w, sj(text));
  a.msg_style.set(w, static_cast<std::int16_t>(style));
  return p.message_box(text::rtrim(a.msg_text.get(w)), text::rtrim(a.msg_title.get(w)), a.msg_style.get(w));
}

std::string event(std::string_view screen, std::string_view what) { return std::string(screen) + "-" + std::string(what); }

std::int64_t typed(const Program& p, std::string_view name) { return p.field(name).value().to_int(); }
void show_amount(Program& p, std::string_view name, std::int64_t v) { p.field(name).set_value(Decimal(static_cast<long long>(v))); }
// Enter in a tax amount: the amount cut toward zero to whole hundreds, shown again.
void cut_shown(Program& p, std::string_view name) { show_amount(p, name, cut_to(typed(p, name), 100)); }

// An entered line: the stored line (what the computation keeps) and the line of the return.
void put_entered(const ReturnArea& a, int n, std::int64_t v) {
  put(a, a.kept.at(n), v);
  put(a, a.lines.at(n), v);
}

// An amount a child screen takes into a line of the return: its entry field, the line, and what
// the store does beyond copying (a tax amount down to whole hundreds, as Enter shows it).
struct EnteredLine {
  std::string_view control;
  int line;
  Cut cut = {};
};
// The entry field bound to the stored line; the store puts its value into the return's line too.
Binding kept_line(const ReturnArea& a, const EnteredLine& e) { return {e.control, a.kept.at(e.line), 0, e.cut}; }
// The entry fields' stored lines; the return's lines follow from them (put_entered, then
// settle_shown_lines), and the store gives the work record it takes them into.
void declare_lines(Program& p, const ReturnArea& a, std::span<const EnteredLine> lines, std::function<void()> store) {
  for (const EnteredLine& e : lines) {
    const Binding b[] = {kept_line(a, e)};
    p.stores_into(b);
  }
  p.works_out_unshown(a.lines);
  if (a.takes) a.takes(p, std::move(store));
}
void take_lines(const Program& p, const ReturnArea& a, std::span<const EnteredLine> lines) {
  for (const EnteredLine& e : lines) put_entered(a, e.line, taken_number(p, kept_line(a, e)).to_int());
}

// ---- the return form
constexpr const char* kAmount = "\\--,---,---,--9";

// The line-number boxes: line 1 at (175, 45), lines 2-16 below it, 17-25 in the right column,
// 26 under them.
constexpr Offset kLineNumbers[] = {
    {0, 0},     {0, 20},    {0, 40},    {0, 60},    {0, 80},    {0, 100},   {0, 120},   {0, 140},   {0, 160},
    {0, 180},   {0, 200},   {0, 220},   {0, 240},   {0, 260},   {0, 280},   {0, 300},   {255, 0},   {255, 20},
    {255, 40},  {255, 60},  {255, 80},  {255, 100}, {255, 120}, {255, 140}, {255, 160}, {255, 195}};

constexpr int top_of(int n) { return n <= 16 ? 45 + 20 * (n - 1) : n <= 25 ? 45 + 20 * (n - 17) : 240; }
constexpr int left_of(int n) { return n <= 16 ? 30 : 285; }
constexpr int amount_left(int n) { return n <= 16 ? 195 : 450; }

// The captions by line (line 26's is LABEL27) and the amount fields.
constexpr std::array<std::string_view, 26> kCaptionNames = {
    "LABEL1",  "LABEL2",  "LABEL3",  "LABEL4",  "LABEL5",  "LABEL6",  "LABEL7",  "LABEL8",  "LABEL9",
    "LABEL10", "LABEL11", "LABEL12", "LABEL13", "LABEL14", "LABEL15", "LABEL16", "LABEL17", "LABEL18",
    "LABEL19", "LABEL20", "LABEL21", "LABEL22", "LABEL23", "LABEL24", "LABEL25", "LABEL27"};
constexpr std::array<std::string_view, 26> kLineFields = {
    "GI-SNK01", "GI-SNK02", "GI-SNK03", "GI-SNK04", "GI-SNK05", "GI-SNK06", "GI-SNK07", "GI-SNK08", "GI-SNK09",
    "GI-SNK10", "GI-SNK11", "GI-SNK12", "GI-SNK13", "GI-SNK14", "GI-SNK15", "GI-SNK16", "GI-SNK17", "GI-SNK18",
    "GI-SNK19", "GI-SNK20", "GI-SNK21", "GI-SNK22", "GI-SNK23", "GI-SNK24", "GI-SNK25", "GI-SNK26"};

FormDef return_form_def(const ReturnFormSettings& s) {
  FormDef def(screen(s.name, s.caption, {244, 192, 560, 400}).fit(FitClass::Class0).font(kFont, 12));
  def.add(label("GD-SNKKB-NM", {186, 0, 180, 19}));
  def.add(label("LABEL33", {30, 20, 245, 25}, "この申告書による消費税の税額の計算"));
  def.add(label("LABEL34", {285, 20, 245, 25}, "この申告書による地方消費税の税額の計算"));
  for (int n = 1; n <= 26; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // Lines 1 and 13 have captions wider than the column's 145 pixels (14 full-width characters,
    // the leading space drawn too): they start further left, ending at the line number.
    const bool wide = n == 1 || n == 13;
    def.add(label(kCaptionNames[i], {left_of(n) - (wide ? 23 : 0), top_of(n), wide ? 168 : 145, 20},
                  s.line_captions[i]));
  }
  // The line numbers 1-26: numbers, drawn at the captions' size (the print shows them 01-26).
  def.add(field("GD-LNO", {175, 45, 20, 20}, "Z9").array(kLineNumbers).display_only());
  for (int n = 1; n <= 26; ++n)
    def.add(field(kLineFields[static_cast<std::size_t>(n - 1)], {amount_left(n), top_of(n), n == 17 ? 79 : 80, 20}, kAmount)
                .display_only());
  def.add(label("LABEL36", {285, 225, 245, 15}));
  def.add(fkey("PF2", Key::F2, {285, 280, 80, 35}, "印刷開始[F2]"));
  def.add(fkey("PF8", Key::F8, {373, 280, 80, 35}, "付記事項[F8]"));
  def.add(fkey("PF12", Key::F12, {460, 280, 80, 35}, "前画面[F12]"));
  def.add(fkey("PF9", Key::F9, {285, 321, 80, 35}, "中間申告[F9]"));
  def.add(fkey("PF10", Key::F10, {373, 321, 82, 35}, "修正申告[F10]"));
  return def;
}

class ReturnForm : public Program {
 public:
  ReturnForm(Runtime& rt, const ReturnFormSettings& s) : Program(rt, return_form_def(s)), s_(s), a_(*s.area) {
    on(event(s.name, "START"), [] {});
    on(event(s.name, "OPENED"), [this] { opened(); });
    on(event(s.name, "CLOSECHILD"), [this] { child_closed(); });
    on("PF2-CLICK", [this] { print(); });
    on("PF8-CLICK", [this] { open_child(s_.notes); });
    on("PF9-CLICK", [this] { open_child(s_.interim); });
    on("PF10-CLICK", [this] { open_child(s_.amended); });
    on_close("PF12");
  }

 private:
  void opened() {
    common::change_reso(*this);
    for (int n = 1; n <= 26; ++n) field("GD-LNO", n).set_value(Decimal(n));
    // A result beyond 11 digits leaves the results cleared, not wrong: the user is told which
    // line, and the return cannot be printed from this opening.
    const char* refused = s_.compute();
    show_lines();
    if (s_.net_tax) label(kCaptionNames[8]).set_text(sj(net_tax_caption(*s_.net_tax)));
    const bool amended = get(a_, a_.return_kind) == 2;
    label("GD-SNKKB-NM").set_text(!amended ? std::string()
                                  : sj(get(a_, a_.period_class) == 1 ? "【 確定修正申告 】" : "【 中間修正申告 】"));
    button("PF10").set_enabled(amended);
    button("PF9").set_enabled(true);
    button("PF2").set_enabled(refused == nullptr);
    if (refused != nullptr) {
      const std::string line = *refused ? sj("（") + refused + sj("）") : std::string();
      message_box(sj("計算結果が桁数を超えるため申告書を作成できません") + line);
      button("PF12").set_focus();
      return;
    }
    button("PF2").set_focus();
  }

  std::string_view net_tax_caption(const NetTaxRows& r) const {
    if (get(a_, r.edition) != 1) return s_.line_captions[8];
    return r.newer_rates_alone() ? r.newer_rates : r.all_rates;
  }

  // GAMEN-DSP: the lines as the work record holds them.
  void show_lines() {
    for (int n = 1; n <= 26; ++n)
      field(kLineFields[static_cast<std::size_t>(n - 1)]).set_value(Decimal(static_cast<long long>(get(a_, a_.lines.at(n)))));
  }

  void print() {
    // A print's start, as every print's: another program's change of the current company is told
    // first (once for that change), and nothing is printed then; every file it reads is the one
    // company's.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    if (ask(*this, a_, "消費税申告書を印刷します", common::paper_words(common::Paper::A4), box::YesNo | box::IconQuestion) !=
        box::IdYes)
      return;
    // A destination that fails is told by the print layer; nothing more is printed.
    s_.print();
  }

  void open_child(std::string_view name) {
    set_screen_enabled(false);
    child_ = std::string(name);
    if (open_screen(s_.library, name) < 0) set_screen_enabled(true);
  }

  void child_closed() {
    if (child_ != s_.notes && child_ != s_.interim && child_ != s_.amended) return;
    set_screen_enabled(true);
    if (child_ != s_.notes) show_lines();
  }

  const ReturnFormSettings& s_;
  const ReturnArea& a_;
  std::string child_;
};

// ---- the notes
constexpr std::array<std::string_view, 6> kNoteLabels = {"LABEL1", "LABEL2", "LABEL3", "LABEL4", "LABEL5", "LABEL6"};
constexpr std::array<std::string_view, 6> kNoteFields = {"GI-KBN01", "GI-KBN02", "GI-KBN03",
                                                         "GI-KBN04", "GI-KBN05", "GI-KBN06"};
constexpr std::array<std::string_view, 6> kNoteNames = {"GD-KBNNM01", "GD-KBNNM02", "GD-KBNNM03",
                                                        "GD-KBNNM04", "GD-KBNNM05", "GD-KBNNM06"};

// The rows 20 apart from 40; F2 and the message line below the last.
FormDef notes_def(const NotesSettings& s) {
  const int count = static_cast<int>(s.captions.size());
  FormDef def(screen(s.name, s.caption, s.rect).fit(FitClass::Class0).font(kFont, 12));
  for (int k = 1; k <= count; ++k)
    def.add(label(kNoteLabels[static_cast<std::size_t>(k - 1)], {30, 20 + 20 * k, 170, 20}, s.captions[static_cast<std::size_t>(k - 1)]));
  def.add(label("LABEL7", {30, 20, 260, 20}, "付　　記　　事　　項"));
  for (int k = 1; k <= count; ++k) def.add(field(kNoteFields[static_cast<std::size_t>(k - 1)], {200, 20 + 20 * k, 20, 20}, "9"));
  const int foot = 54 + 20 * count;
  def.add(fkey("PF2", Key::F2, {230, foot, 70, 35}, "完了[F2]"));
  for (int k = 1; k <= count; ++k)
    def.add(edit(kNoteNames[static_cast<std::size_t>(k - 1)], {220, 20 + 20 * k, 70, 20}).display_only());
  def.add(label("GI-MSG", {0, foot + 8, 220, 20}).back(Color::rgb(192, 192, 192)));
  return def;
}

class Notes : public Program {
 public:
  Notes(Runtime& rt, const NotesSettings& s)
      : Program(rt, notes_def(s)), a_(*s.area), count_(static_cast<int>(s.captions.size())) {
    on(event(s.name, "START"), [] {});
    on(event(s.name, "OPENED"), [this] { opened(); });
    on(event(s.name, "CLOSE"), [this] { closed(); });
    on("PF2-CLICK", [this] { close_myself(); });
    for (int k = 1; k <= count_; ++k) on(std::string(note_field(k)) + "-RETURN", [this, k] { entered(k); });
    for (int k = 1; k <= count_; ++k) stores_into(note_field(k), 0, a_.notes.at(k));
  }

 private:
  static std::string_view note_field(int k) { return kNoteFields[static_cast<std::size_t>(k - 1)]; }
  static std::string_view note_name(int k) { return kNoteNames[static_cast<std::size_t>(k - 1)]; }
  std::int64_t flag(int k) const { return get(a_, a_.notes.at(k)); }

  void opened() {
    common::change_reso(*this);
    for (int k = 1; k <= count_; ++k) show_amount(*this, note_field(k), flag(k));
    for (int k = 1; k <= count_; ++k) field(note_name(k)).set_text(sj(flag(k) == 1 ? "有り" : "無し"));
    field(note_field(1)).set_focus();
  }

  void entered(int k) {
    const std::int64_t v = typed(*this, note_field(k));
    if (v != 0 && v != 1) {
      ask(*this, a_, "消費税申告書", "選択が間違っています", 0);
      return;
    }
    field(note_name(k)).set_text(sj(v == 1 ? "有り" : "無し"));
    if (k < count_) field(note_field(k + 1)).set_focus();
  }

  // Only a 0 or a 1 is a note; any other digit leaves the note as it was, so that what is printed
  // is what the screen showed.
  void closed() {
    for (int k = 1; k <= count_; ++k) {
      const std::int64_t v = typed(*this, note_field(k));
      if (v == 0 || v == 1) a_.notes.at(k).set(a_.bytes(), v);
    }
  }

  const ReturnArea& a_;
  int count_;
};

// The input screens' amount boxes: 90 pixels for the nine-digit picture's 13 characters, 6 more
// (a character of the 12-pixel fixed font) for each character a wider picture has, so that its
// text keeps the same space before the yen sign.
int amount_box(const AmountsSettings& s) { return 90 + 6 * (EditPattern::cached(s.entry).width() - 13); }

// ---- the interim payments and the base period's taxable sales
FormDef interim_def(const AmountsSettings& s) {
  FormDef def(screen(s.name, s.caption, {232, 68, 322, 215}).fit(FitClass::Class0).font(kFont, 12));
  def.add(label("LABEL1", {30, 51, 170, 20}, "　中　間　納　付　税　額"));
  def.add(label("LABEL3", {30, 80, 170, 20}, "　中 間 納 付 譲 渡 税 額"));
  def.add(label("LABEL5", {30, 110, 170, 20}, "　基準期間の課税売上高"));
  def.add(label("LABEL7", {30, 20, 260, 20}, "中 間 納 付 等 の 入 力").font(kFont, 14));
  def.add(field("GI-TYUKAN", {200, 51, amount_box(s), 20}, s.entry).font(kFixed, 12));
  def.add(field("GI-TYUKANJOUTO", {199, 80, amount_box(s), 20}, s.entry).font(kFixed, 12));
  def.add(field("GI-KIJUN", {200, 110, amount_box(s), 20}, s.entry).font(kFixed, 12));
  def.add(fkey("PF2", Key::F2, {230, 141, 70, 35}, "完了[F2]"));
  def.add(label("GI-MSG", {0, 149, 220, 20}));
  return def;
}

class Interim : public Program {
 public:
  Interim(Runtime& rt, const AmountsSettings& s)
      : Program(rt, interim_def(s)),
        a_(*s.area),
        lines_{{{"GI-TYUKAN", 10, kHundreds}, {"GI-KIJUN", a_.base_line}, {"GI-TYUKANJOUTO", 21, kHundreds}}} {
    on(event(s.name, "START"), [] {});
    on(event(s.name, "OPENED"), [this] { opened(); });
    on(event(s.name, "CLOSE"), [this] { closed(); });
    on("PF2-CLICK", [this] { close_myself(); });
    on("GI-TYUKAN-RETURN", [this] {
      cut_shown(*this, "GI-TYUKAN");
      field("GI-TYUKANJOUTO").set_focus();
    });
    on("GI-TYUKANJOUTO-RETURN", [this] {
      cut_shown(*this, "GI-TYUKANJOUTO");
      field("GI-KIJUN").set_focus();
    });
    on("GI-KIJUN-RETURN", [this] { field("GI-TYUKAN").set_focus(); });
    declare_lines(*this, a_, lines_, [this] { closed(); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    for (const EnteredLine& e : lines_) show_amount(*this, e.control, get(a_, a_.kept.at(e.line)));
    field("GI-TYUKAN").set_focus();
  }

  // The three amounts stored, then lines 11, 12, 22, 23 and 26 by the computation's own rule.
  void closed() {
    take_lines(*this, a_, lines_);
    settle_shown_lines(a_);
  }

  const ReturnArea& a_;
  // The interim tax and its transfer part, and the base period's taxable sales (as typed).
  const std::array<EnteredLine, 3> lines_;
};

// ---- the amended return's amounts
FormDef amended_def(const AmountsSettings& s) {
  FormDef def(screen(s.name, s.caption, {232, 68, 322, 222}).fit(FitClass::Class0).font(kFont, 12));
  def.add(label("LABEL1", {30, 50, 145, 21}, "　既  確  定  税  額"));
  def.add(label("LABEL3", {30, 100, 145, 20}, "　既 確 定 譲 渡 割 額"));
  def.add(label("LABEL7", {30, 20, 260, 20}, "修 正 申 告 に 関 す る 入 力").font(kFont, 14));
  def.add(field("GI-KIKAKUTE-13", {199, 50, amount_box(s), 21}, s.entry).font(kFixed, 12));
  def.add(field("GI-KIKAKUTE-24", {199, 100, amount_box(s), 20}, s.entry).font(kFixed, 12));
  def.add(fkey("PF2", Key::F2, {230, 152, 70, 35}, "完了[F2]"));
  def.add(label("GI-MSG", {0, 166, 220, 20}));
  def.add(label("LABEL68", {175, 50, 24, 21}, "13"));
  def.add(label("LABEL69", {175, 100, 24, 20}, "24"));
  def.add(label("LABEL70", {30, 72, 145, 20}, "　差 引 納 付 税 額"));
  def.add(field("GI-KIKAKUTE-14", {199, 72, amount_box(s), 20}, s.entry).font(kFixed, 12));
  def.add(label("LABEL71", {175, 72, 24, 20}, "14"));
  def.add(label("LABEL72", {30, 121, 145, 20}, "　差 引 納 付 譲 渡 割 額"));
  def.add(field("GI-KIKAKUTE-25", {199, 121, amount_box(s), 20}, s.entry).font(kFixed, 12));
  def.add(label("LABEL73", {175, 121, 24, 20}, "25"));
  return def;
}

class Amended : public Program {
 public:
  Amended(Runtime& rt, const AmountsSettings& s) : Program(rt, amended_def(s)), a_(*s.area) {
    on(event(s.name, "START"), [] {});
    on(event(s.name, "OPENED"), [this] { opened(); });
    on(event(s.name, "CLOSE"), [this] { closed(); });
    on("PF2-CLICK", [this] { close_myself(); });
    on("GI-KIKAKUTE-13-RETURN", [this] { field("GI-KIKAKUTE-14").set_focus(); });
    on("GI-KIKAKUTE-14-RETURN", [this] {
      cut_shown(*this, "GI-KIKAKUTE-14");
      field("GI-KIKAKUTE-24").set_focus();
    });
    on("GI-KIKAKUTE-24-RETURN", [this] { field("GI-KIKAKUTE-25").set_focus(); });
    on("GI-KIKAKUTE-25-RETURN", [this] { cut_shown(*this, "GI-KIKAKUTE-25"); });
    declare_lines(*this, a_, kAmended, [this] { closed(); });
  }

 private:
  // Lines 13 and 24 as typed, 14 and 25 cut to whole hundreds.
  static constexpr EnteredLine kAmended[] = {{"GI-KIKAKUTE-13", 13},
                                             {"GI-KIKAKUTE-14", 14, kHundreds},
                                             {"GI-KIKAKUTE-24", 24},
                                             {"GI-KIKAKUTE-25", 25, kHundreds}};
  static_assert(std::ranges::equal(kAmended | std::views::transform(&EnteredLine::line), kAmendedLines));

  void opened() {
    common::change_reso(*this);
    for (const EnteredLine& e : kAmended) show_amount(*this, e.control, get(a_, a_.lines.at(e.line)));
    field(kAmended[0].control).set_focus();
  }

  // The lines into the return's lines and the stored ones (the next computation starts from
  // those); line 26 their sum.
  void closed() {
    take_lines(*this, a_, kAmended);
    settle_shown_lines(a_);
  }

  const ReturnArea& a_;
};

}  // namespace

void settle_shown_lines(const ReturnArea& a) {
  ReturnLines l;
  for (int n = 1; n <= 26; ++n) l[n] = get(a, a.lines.at(n));
  settle_return_lines(l, get(a, a.return_kind) == 2);
  for (int n : {11, 12, 22, 23, 26}) put(a, a.lines.at(n), l[n]);
}

std::unique_ptr<Program> make_return_form(Runtime& rt, const ReturnFormSettings& s) {
  return std::make_unique<ReturnForm>(rt, s);
}
std::unique_ptr<Program> make_notes(Runtime& rt, const NotesSettings& s) { return std::make_unique<Notes>(rt, s); }
std::unique_ptr<Program> make_interim(Runtime& rt, const AmountsSettings& s) { return std::make_unique<Interim>(rt, s); }
std::unique_ptr<Program> make_amended(Runtime& rt, const AmountsSettings& s) { return std::make_unique<Amended>(rt, s); }

}  // namespace hrb::tax
