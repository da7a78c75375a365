// Every control that a screen says it stores into a record field (Program::stores_into, declared
// in its program's constructor, from the table that binds its controls to the record where it has
// one) shows that field whole: the control's picture holds the field, so a value the file can hold
// is never cut on its way through the screen.
//  - a number field: the picture has as many integer digits and decimals as the field, and a
//    sign only when the field has one (an unsigned field would drop a minus typed into it); a
//    signed field may have an unsigned picture where its figures are never negative (a share, a
//    count, an age);
//  - a text field: the control holds as many bytes as the field (an X(n) picture, an edit box's
//    byte limit); a grid's text cell keeps whatever is put into it (its column's limit is only
//    on typing).
// Screens are built, not opened, as in screens_test.cpp: every screen of every module library of
// the build, and the screens of the programs of their own (the journal's record editor, the
// dairy-cattle records).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/HRB964/cattle_screen.h"
#include "journal/HRB940/record_editor.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/record.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/form/screen.h"
#include "runtime/testing/harness.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using form::Control;
using form::ControlKind;

// What a control shows of a field: a numeric picture, or the bytes of text it holds.
struct Shows {
  const EditPattern* numeric = nullptr;
  bool text = false;
  int bytes = 0;
};

Shows shows(const form::Program& p, const form::Program::StoredField& s) {
  const Control& c = p.control(s.control, s.element);
  if (s.col > 0) {
    const form::ColumnDef& col = c.def().grid.cols[static_cast<std::size_t>(s.col - 1)];
    if (col.pattern.empty()) return {nullptr, true, col.max_bytes};
    return {&EditPattern::cached(col.pattern)};
  }
  if (c.kind() == ControlKind::Field && c.pattern()) {
    if (c.pattern()->is_text()) return {nullptr, true, c.pattern()->text_bytes()};
    return {c.pattern()};
  }
  return {nullptr, true, c.def().max_bytes};
}

bool is_text(files::Kind k) { return k == files::Kind::X || k == files::Kind::N; }

// What is wrong with a control for its field; empty when it shows the field whole.
std::string fault(const form::Program& p, const form::Program::StoredField& s) {
  const Shows w = shows(p, s);
  const files::FieldInfo& f = s.field;
  if (is_text(f.kind)) {
    if (!w.text) return "a number picture for a text of " + std::to_string(f.len) + " bytes";
    if (s.col == 0 && w.bytes < static_cast<int>(f.len))
      return "holds " + std::to_string(w.bytes) + " bytes of a text of " + std::to_string(f.len);
    return {};
  }
  if (!w.numeric) return "no number picture for a number of " + std::to_string(f.digits) + " digits";
  const EditPattern& e = *w.numeric;
  const int digits = f.digits - f.scale;
  if (e.int_digits() < digits || e.decimals() < f.scale)
    return "\"" + e.source() + "\" shows " + std::to_string(e.int_digits()) + "." + std::to_string(e.decimals()) +
           " digits of a field of " + std::to_string(digits) + "." + std::to_string(f.scale);
  if (e.is_signed() && !f.sign) return "\"" + e.source() + "\" takes a sign its unsigned field drops";
  return {};
}

std::string where(const form::Program& p, const form::Program::StoredField& s) {
  std::string n = p.screen().name() + " " + s.control;
  if (s.element > 0) n += "(" + std::to_string(s.element) + ")";
  if (s.col > 0) n += " column " + std::to_string(s.col);
  return n + " (" + std::string(s.field.name) + ")";
}

// Fields a screen shows narrower by design: {screen, field}.
//  - The farm pages' quantities are whole numbers kept in fields of one decimal; only these
//    pages write them, always with the decimal 0, so nothing is lost when the pages show them
//    whole.
//  - The general income statement's wage table keeps a name in 20 bytes, but only its page
//    writes it, 18 bytes and two blanks, and the print takes those 18.
//  - The hubs' bad debts and their recoveries are typed only: the count of the journal leaves
//    them alone, and only these fields write them.
//  - The returns' interim payments, base-period taxable sales and amended amounts (lines of
//    RSTX-SNK the computations keep as entered) are written only through the interim and amended
//    screens, whose pictures (nine digits for the simplified method, ten for the standard) bound
//    what can be typed; no count or computation writes those lines.
struct Narrower {
  const char* screen;
  const char* field;
};
constexpr Narrower kNarrower[] = {
    {"HRB170B", "KA-NS-SYUKAKU"}, {"HRB170B", "KA-NS-KSSURYO"}, {"HRB170B", "KA-NS-KMSURYO"},
    {"HRB170D", "KA-TN-KSSURYO"}, {"HRB170D", "KA-TN-KMSURYO"},
    {"HRB170R", "KA-NT-KSSURYO"}, {"HRB170R", "KA-NT-KMSURYO"},
    {"HRB150R", "KA-SK-NAME"},
    {"HRB580", "RSTX-KASIDAORE5P"}, {"HRB580", "RSTX-KASIDAORE6P"}, {"HRB580", "RSTX-KAISYU5P"},
    {"HRB580", "RSTX-KAISYU6P"},    {"HRB590", "TX3-KASIDAORE5P"},  {"HRB590", "TX3-KASIDAORE6P"},
    {"HRB590", "TX3-KAISYU5P"},     {"HRB590", "TX3-KAISYU6P"},
    {"HRB580T1", "RSTX-SNK"},     {"HRB580T2", "RSTX-SNK"},     {"HRB590T1", "RSTX-SNK"},
    {"HRB590T2", "RSTX-SNK"},
};
bool narrower(const form::Program& p, const form::Program::StoredField& s) {
  return std::ranges::any_of(kNarrower, [&](const Narrower& n) { return p.screen().name() == n.screen && s.field.name == n.field; });
}

std::vector<std::string> faults(const form::Program& p) {
  std::vector<std::string> out;
  for (const form::Program::StoredField& s : p.stored_fields())
    if (const std::string f = fault(p, s); !f.empty() && !narrower(p, s)) out.push_back(where(p, s) + ": " + f);
  return out;
}

// Every screen of every module of the build (its screens list written beside the library, those
// of the other editions' folders too), and the screens of the two programs of their own, built
// as their programs build them.
TEST(StoredFields, EveryControlShowsTheFieldItStoresIntoWhole) {
  std::vector<fs::path> folders{HRB_PROGRAM_DIR};
  for (const auto& e : fs::directory_iterator(HRB_PROGRAM_DIR))
    if (e.is_directory() && e.path().filename() != "install-data") folders.push_back(e.path());
  std::vector<std::string> problems;
  int declared = 0;
  for (const fs::path& folder : folders)
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".screens") continue;
      const std::string module = e.path().stem().string();
      testing::Harness h({.mkinstall = false});
      h.registry().set_module_folder(folder);
      std::ifstream in(e.path());
      for (std::string screen; std::getline(in, screen);) {
        form::ScreenFactory make;
        if (screen.empty() || h.registry().find(module + ".DLL", screen, &make) != form::Registry::Found::Ok) continue;
        const std::unique_ptr<form::Program> p = make(h.rt());
        declared += static_cast<int>(p->stored_fields().size());
        for (const std::string& f : faults(*p)) problems.push_back(module + ": " + f);
      }
    }
  testing::Harness h({.mkinstall = false});
  for (auto make : {journal::make_record_editor, assets::make_cattle_screen}) {
    const std::unique_ptr<form::Program> p = make(h.rt());
    declared += static_cast<int>(p->stored_fields().size());
    for (const std::string& f : faults(*p)) problems.push_back("program: " + f);
  }
  EXPECT_GE(declared, 2000) << "the screens declare what their controls store into";
  std::string all;
  for (const std::string& p : problems) all += "  " + p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " controls cut their fields:\n" << all;
}

// The rule itself, on a screen made up to break it once each way.
TEST(StoredFields, TheRuleFindsWhatItIsAbout) {
  testing::Harness h({.mkinstall = false, .load_program = false});
  static constexpr files::Packed kShare{"SHARE", 0, 3, 0, true};
  static constexpr files::Packed kAmount{"AMOUNT", 2, 9, 0, true};
  static constexpr files::Zoned kCount{"COUNT", 7, 4, 0, false};
  static constexpr files::Zoned kRate{"RATE", 11, 4, 3, false};
  static constexpr files::X kName{"NAME", 15, 10};
  static constexpr form::Column kColumns[] = {form::text_column("名称", 80, 8),     // keeps what is set
                                              form::column("割合", 40, "--9"),
                                              form::column("割合", 40, "ZZ9"), form::text_column("名称", 80, 0)};
  const form::Row rows[] = {
      form::screen("BAD", "bad", {0, 0, 406, 325}),
      form::field("WHOLE", {10, 10, 80, 22}, "----,---,--9"),
      form::field("SHORT", {10, 40, 80, 22}, "---,---,--9"),    // eight digits of nine
      form::field("SIGNED", {10, 70, 80, 22}, "---9"),          // a minus an unsigned field drops
      form::field("RATE", {10, 100, 80, 22}, "9.99"),           // two decimals of three
      form::field("NAME", {10, 130, 80, 22}, "X(10)"),
      form::edit("NARROW", {10, 160, 80, 22}).max_bytes(8),      // eight bytes of ten
      form::grid("TABLE1", {100, 10, 300, 100}, 2, kColumns),
  };
  struct Program : form::Program {
    explicit Program(form::Runtime& rt, form::FormDef def) : form::Program(rt, std::move(def)) {
      stores_into("WHOLE", 0, kAmount);
      stores_into("SHORT", 0, kAmount);
      stores_into("SIGNED", 0, kCount);
      stores_into("RATE", 0, kRate);
      stores_into("NAME", 0, kName);
      stores_into("NARROW", 0, kName);
      for (int col : {1, 2, 3, 4}) cell_stores_into("TABLE1", col, col == 1 || col == 4 ? files::FieldInfo(kName) : kShare);
    }
  } p(h.rt(), form::FormDef(rows));
  std::vector<std::string> found;
  for (const form::Program::StoredField& s : p.stored_fields())
    if (!fault(p, s).empty()) found.push_back(s.control + (s.col ? "[" + std::to_string(s.col) + "]" : ""));
  EXPECT_EQ(found, (std::vector<std::string>{"SHORT", "SIGNED", "RATE", "NARROW", "TABLE1[2]"}));
  EXPECT_THROW(p.stores_into("MISSING", 0, kName), std::exception);
  EXPECT_THROW(p.cell_stores_into("TABLE1", 5, kName), std::exception);
}

}  // namespace
}  // namespace hrb
