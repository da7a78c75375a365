// The appended-table print screen of both returns (appended_tables.h).
#include "tax/common/appended_tables.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/file_ids.h"
#include "common/in_use.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "tax/common/master.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"

namespace hrb::tax {
namespace {

using namespace form;

// Lays out one fixed form and runs it as a program whose differences between the two returns all
// come in through the setup. Opening the screen settles which table set applies, and that set
// stays in force until the screen is opened anew. A number entered then passes the range, offer,
// company and refusal checks in that order, and only a Yes to the paper question reaches the
// chosen table's print function.
constexpr const char* kFont = "ＭＳ Ｐゴシック";

// The controls after the screen, in the order of the screen's control list.
constexpr Row kControls[] = {
    label("GI-MSG", {0, 250, 260, 20}),
    label("FUHYO1", {90, 60, 160, 20}),
    label("FUHYO2", {90, 85, 160, 20}),
    label("FUHYO3", {90, 110, 160, 20}),
    label("LABEL13", {40, 20, 320, 20}, "印字したい帳票を選択して下さい"),
    label("NO1", {60, 60, 25, 20}, "１"),
    label("NO2", {60, 85, 25, 20}, "２"),
    label("NO3", {60, 110, 25, 20}, "３"),
    label("LABEL17", {90, 215, 80, 22}, " 選択Ｎｏ"),
    field("GI-SELNO", {175, 215, 50, 22}, "--9.99"),
    label("LABEL18", {40, 50, 320, 145}),
    fkey("PF12", Key::F12, {290, 245, 90, 35}, "前画面[F12]"),
    label("NO4", {60, 135, 25, 20}, "４"),
    label("FUHYO4", {90, 135, 160, 20}),
    label("FUHYO5", {90, 160, 160, 20}),
    label("NO5", {60, 160, 25, 20}, "５"),
    label("NO6", {60, 185, 25, 20}, "６"),
    label("FUHYO6", {90, 185, 160, 20}),
};

// The screen takes its name from the setup, and the constructor builds its event names from the
// same string, so the two agree.
FormDef layout(const char* name) {
  FormDef def(screen(name, "消費税申告書（帳票印字）", {250, 150, 400, 300}).fit(FitClass::Class0).font(kFont, 12));
  def.add(kControls);
  return def;
}

class AppendedTables : public Program {
 public:
  AppendedTables(Runtime& rt, const AppendedTablesSetup& setup) : Program(rt, layout(setup.screen)), s_(setup) {
    const std::string name = s_.screen;
    on(name + "-START", [] {});
    on(name + "-OPENED", [this] { opened(); });
    on(name + "-CLOSE", [this] { closed(); });
    on("GI-SELNO-RETURN", [this] { chosen(); });
    on_close("PF12");
  }

 private:
  void opened() {
    common::change_reso(*this);
    // The screen only reads the master; a missing file is made empty, as the hubs do.
    for (files::KeyedFile* f : {&tx_, &tx2_}) {
      const std::string path = ids_.fget_prc(f == &tx_ ? "DTX " : "DTX2");
      if (const files::FileStatus st = f->open_or_make(path, files::OpenMode::Input); st != files::status::kOk) {
        message_box(master_open_failure_text(f == &tx_ ? "DTX " : "DTX2", st));
        return close_myself();
      }
    }
    set_ = s_.open_set();
    const auto& set = s_.sets[static_cast<std::size_t>(set_)];
    // Choices count from 1 and the array from 0: caption 6 comes from entry 5. An empty caption
    // blanks its line.
    for (int n = 1; n <= 6; ++n) label("FUHYO" + std::to_string(n)).set_text(sj(set[static_cast<std::size_t>(n - 1)].label));
    label("NO5").set_text(set_ == TableSet::Six ? sj("５") : std::string());
    label("NO6").set_text(set_ == TableSet::Six ? sj("６") : std::string());
    field("GI-SELNO").set_text("");
    field("GI-SELNO").set_focus();
  }

  void closed() {
    for (files::KeyedFile* f : {&tx_, &tx2_})
      if (f->is_open()) files::ignore(f->close(), "opened for input");
  }

  void chosen() {
    const Decimal v = field("GI-SELNO").value();
    const std::int64_t n = v.to_int();
    // The field's picture admits signs and decimals. An entry of 2.50 differs from any whole
    // number and is dropped, and -1 falls below the range; both without a message.
    if (v != Decimal(static_cast<long long>(n)) || n < 1 || n > 6) return;
    const TableChoice& c = s_.sets[static_cast<std::size_t>(set_)][static_cast<std::size_t>(n - 1)];
    // A number within 1 to 6 can still be missing from the current set; its null title ends the
    // choice here, before the title and print pointers are used.
    if (!c.title) return;
    // A print's start, as every print's: another program's change of the current company is told
    // first (once for that change), and nothing is printed then; every file it reads is the one
    // company's.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    if (const char* refused = s_.refusal(set_, static_cast<int>(n))) {
      box(refused, "消費税申告書（付表３）", 0);
      return;
    }
    if (box(common::paper_words(common::Paper::A4Plain), c.title, box::YesNo | box::IconQuestion) != box::IdYes) return;
    // An empty answer needs no box.
    const std::string said = c.print();
    if (!said.empty()) message_box(said);
  }

  // Writes the message into the return's record first and shows what it reads back, trailing
  // blanks trimmed, so the box and the record agree. Returns the button pressed.
  int box(const char* text, const char* title, int style) {
    const MessageBlock m = s_.message();
    m.text.set(m.record, sj(text));
    m.title.set(m.record, sj(title));
    m.style.set(m.record, static_cast<std::int16_t>(style));
    return message_box(text::rtrim(m.text.get(m.record)), text::rtrim(m.title.get(m.record)), style);
  }

  // Held by reference, not copied: the setup must outlive the program.
  const AppendedTablesSetup& s_;
  common::FileIds ids_;
  files::KeyedFile tx_{DTX::decl()}, tx2_{DTX2::decl()};
  TableSet set_ = TableSet::Older;
};

}  // namespace

std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt, const AppendedTablesSetup& setup) {
  return std::make_unique<AppendedTables>(rt, setup);
}

}  // namespace hrb::tax
