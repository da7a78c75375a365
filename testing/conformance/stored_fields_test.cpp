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
// And every screen whose store says how it takes its controls (Program::takes_record) stores each
// control only into the fields declared for it: the store runs on the controls filled with one
// value each, then again with one control changed, and the bytes that changed must lie in that
// control's fields (or in a field the store works out from the entries, Program::works_out, or a
// display-only control declares), and each of its fields must change.  So a control
// moved to another field, a stored control left undeclared and a declared one left unstored all
// show.  A screen that declares what it stores and has no takes_record is named in kUntaken with
// the reason, or it fails.
// Screens are built, not opened, as in screens_test.cpp: every screen of every module library of
// the build, and the screens of the programs of their own (the journal's record editor, the
// dairy-cattle records).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "runtime/form/binding.h"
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
//  - The general blue return's profit and loss stores the names of its fixed lines too: each is
//    the page's own caption, as wide as its control and no wider than the field.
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
    {"HRB150R", "KA-SK-NAME"},      {"HRB150B", "KA-AOIRO-KMK"},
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

// ---- what a store writes

// A control the store may read: an entry field or box, a check box, a combo box, or one cell of a
// grid (row and col from 1).
struct Input {
  Control* c;
  int row = 0, col = 0;
};

std::string repeated(int n, char c) { return std::string(static_cast<std::size_t>(std::clamp(n, 0, 3)), c); }

// A value of `digits` digits, all of them `d` (at most three: sums stay small).
Decimal digits_of(const EditPattern& e, int d) {
  if (e.int_digits() == 0) return Decimal::from_scaled(d, 1);
  long long v = 0;
  for (int i = 0; i < std::min(e.int_digits(), 3); ++i) v = v * 10 + d;
  return Decimal(v);
}

// Fills an input with value 1 or 2, each within what the control shows and neither empty nor zero.
void fill(const Input& in, int v) {
  Control& c = *in.c;
  const char d = static_cast<char>('0' + v);
  if (in.col > 0) {
    const form::ColumnDef& col = c.def().grid.cols[static_cast<std::size_t>(in.col - 1)];
    if (col.pattern.empty())
      c.set_cell(in.row, in.col, repeated(col.max_bytes > 0 ? col.max_bytes : 3, d));
    else
      c.set_cell_value(in.row, in.col, digits_of(EditPattern::cached(col.pattern), v));
    return;
  }
  switch (c.kind()) {
    case ControlKind::CheckBox: c.set_checked(v == 2); return;
    case ControlKind::Field:
      if (c.pattern() && !c.pattern()->is_text()) return c.set_value(digits_of(*c.pattern(), v));
      return c.set_text(repeated(c.pattern() ? c.pattern()->text_bytes() : c.def().max_bytes, d));
    default: c.set_text(repeated(c.def().max_bytes, d));
  }
}

std::vector<Input> inputs(const form::Program& p) {
  std::vector<Input> out;
  for (Control* c : p.screen().controls()) {
    switch (c->kind()) {
      case ControlKind::Field:
      case ControlKind::Edit:
      case ControlKind::MultiEdit:
      case ControlKind::Combo:
      case ControlKind::CheckBox: out.push_back({c}); break;
      case ControlKind::Grid:
        for (int row = 1; row <= std::min(c->rows(), 20); ++row)
          for (int col = 1; col <= static_cast<int>(c->def().grid.cols.size()); ++col) out.push_back({c, row, col});
        break;
      default: break;
    }
  }
  return out;
}

std::string input_name(const Input& in) {
  std::string n = in.c->label();
  if (in.col > 0) n += "[" + std::to_string(in.row) + "," + std::to_string(in.col) + "]";
  return n;
}

struct Range {
  std::uint32_t from, to;   // [from, to)
  bool holds(std::uint32_t at) const { return at >= from && at < to; }
};
Range range_of(const files::FieldInfo& f) { return {f.off, f.off + f.span_bytes()}; }

// The field of the record's layout a byte lies in ("JM-KNAM", "KA-KS-GAK(2)"), or its offset.
std::string field_at(std::span<const files::FieldInfo> layout, std::uint32_t at) {
  for (const files::FieldInfo& f : layout) {
    if (!range_of(f).holds(at)) continue;
    if (f.occurs <= 1) return std::string(f.name);
    return std::string(f.name) + "(" + std::to_string((at - f.off) / f.stride + 1) + ")";
  }
  return "byte " + std::to_string(at);
}

// Whether a declared field is one of the record's, or of a view of its bytes such as the dairy
// settings' record in the animals' file (a screen may declare the fields of other records too).
bool of_record(const form::Program::RecordTake& take, const files::FieldInfo& d) {
  const auto named = [&](const files::FieldInfo& f) { return f.name == d.name && range_of(f).holds(d.off); };
  return std::ranges::any_of(take.fields, named) || std::ranges::any_of(take.groups, named);
}

// Set when a screen tells the user something while the test runs its store: the store refused
// the values the controls hold.
bool told = false;

// What each input of a screen whose store says how it takes its controls reaches in the record
// beyond the fields declared for it ("GRNAM reaches JM-KNAM"), and the declared fields of an
// entry control it leaves alone ("GRNAM leaves JM-RNAM"; a grid's rows are entries of their
// columns' fields as each page arranges them, so a cell is only held to what it reaches).  A
// change the store refuses (it tells the user why) is passed over.
std::vector<std::string> store_faults(const form::Program& p) {
  const form::Program::RecordTake& take = p.record_take();
  if (!take.run) return {};
  std::vector<std::string> out;
  const std::vector<Input> all = inputs(p);
  for (const Input& in : all) fill(in, 1);
  std::vector<Range> computed;   // what the store works out, and what display-only controls declare
  for (const files::FieldInfo& f : p.worked_out_unshown()) computed.push_back(range_of(f));
  for (const form::Program::StoredField& s : p.stored_fields())
    if (s.col == 0 && of_record(take, s.field) && (s.worked_out || p.control(s.control, s.element).display_only()))
      computed.push_back(range_of(s.field));
    else if (s.col > 0 && s.worked_out && of_record(take, s.field))
      computed.push_back(range_of(s.field));
  for (const Input& in : all) {
    std::vector<const form::Program::StoredField*> own;
    for (const form::Program::StoredField& s : p.stored_fields()) {
      const bool mine = in.col > 0 ? s.control == in.c->name() && s.col == in.col
                                   : s.col == 0 && &p.control(s.control, s.element) == in.c;
      if (mine && of_record(take, s.field)) own.push_back(&s);
    }
    told = false;
    const std::string before = take.run();
    fill(in, 2);
    const std::string after = take.run();
    fill(in, 1);
    if (told) continue;
    std::vector<std::string> reached;
    std::vector<bool> changed(own.size(), false);
    for (std::uint32_t at = 0; at < before.size() && at < after.size(); ++at) {
      if (before[at] == after[at]) continue;
      bool declared = false;
      for (std::size_t k = 0; k < own.size(); ++k)
        if (range_of(own[k]->field).holds(at)) declared = changed[k] = true;
      if (declared || std::ranges::any_of(computed, [at](const Range& r) { return r.holds(at); })) continue;
      if (std::string f = field_at(take.fields, at); std::ranges::find(reached, f) == reached.end()) reached.push_back(f);
    }
    for (const std::string& f : reached) out.push_back(p.screen().name() + " " + input_name(in) + " reaches " + f);
    for (std::size_t k = 0; k < own.size(); ++k)
      if (!changed[k] && in.col == 0 && !in.c->display_only() && !own[k]->worked_out)
        out.push_back(p.screen().name() + " " + input_name(in) + " leaves " + field_at(take.fields, own[k]->field.off));
  }
  return out;
}

// Every screen of every module of the build (its screens list written beside the library, those
// of the other editions' folders too), and the screens of the two programs of their own, built
// as their programs build them.
void each_screen(const std::function<void(const std::string& module, form::Program&)>& check) {
  std::vector<fs::path> folders{HRB_PROGRAM_DIR};
  for (const auto& e : fs::directory_iterator(HRB_PROGRAM_DIR))
    if (e.is_directory() && e.path().filename() != "install-data") folders.push_back(e.path());
  for (const fs::path& folder : folders)
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".screens") continue;
      const std::string module = e.path().stem().string();
      testing::Harness h({.mkinstall = false});
      h.host().on_unexpected_box = [](const form::MessageBoxRequest&) { return told = true, form::box::IdOK; };
      h.registry().set_module_folder(folder);
      std::ifstream in(e.path());
      for (std::string screen; std::getline(in, screen);) {
        form::ScreenFactory make;
        if (screen.empty() || h.registry().find(module + ".DLL", screen, &make) != form::Registry::Found::Ok) continue;
        const std::unique_ptr<form::Program> p = make(h.rt());
        check(module, *p);
      }
    }
  testing::Harness h({.mkinstall = false});
  h.host().on_unexpected_box = [](const form::MessageBoxRequest&) { return told = true, form::box::IdOK; };
  for (auto make : {journal::make_record_editor, assets::make_cattle_screen}) {
    const std::unique_ptr<form::Program> p = make(h.rt());
    check("program", *p);
  }
}

std::string listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "  " + l + "\n";
  return all;
}

TEST(StoredFields, EveryControlShowsTheFieldItStoresIntoWhole) {
  std::vector<std::string> problems;
  each_screen([&](const std::string& module, form::Program& p) {
    for (const std::string& f : faults(p)) problems.push_back(module + ": " + f);
  });
  EXPECT_TRUE(problems.empty()) << problems.size() << " controls cut their fields:\n" << listed(problems);
}

TEST(StoredFields, EveryStoreWritesEachControlIntoItsDeclaredFields) {
  std::vector<std::string> problems;
  each_screen([&](const std::string& module, form::Program& p) {
    for (const std::string& f : store_faults(p)) problems.push_back(module + ": " + f);
  });
  EXPECT_TRUE(problems.empty()) << problems.size() << " stores write other than they declare:\n" << listed(problems);
}

// Screens that declare what they store but do not say how their store takes its controls
// (Program::takes_record), so that the store rule above checks nothing of them: {screen, why its
// store is no one function giving one record}.  Most write several records; the few that write
// one keep a field only under a condition the rule's fills (1, then 2 in every digit) never meet.
// An entry that no longer matches fails the test, so the list only shrinks.
struct Untaken {
  const char* screen;
  const char* why;
};
constexpr Untaken kUntaken[] = {
    // The journal: a line goes into several postings and more records.
    {"HRB010", "a line goes into its postings (debit, credit, tax) and an account's descriptions into theirs"},
    {"HRB020", "a slip's rows go into the postings of its lines"},
    {"HRB025", "a slip's rows go into the postings of its lines"},
    {"HRB040", "a row of the cash book goes into the postings of its entry"},
    {"HRB280", "each of five rows goes into a work line of its own (row_line), one record a row"},
    {"HRB940", "a line goes into its debit and credit postings, keyed by codes and a line number it does not declare"},
    // Stores that read, change and write their records in one procedure.
    {"HRB220", "adds each line's amount into the totals of the two accounts it names, read from the file"},
    {"HRB320", "stores the account and its descriptions, two records, writing the descriptions there"},
    {"HRB330", "a row of the grid is an account of its own, read and rewritten a row at a time"},
    {"HRB340", "a row of codes is a description each (or one account's descriptions), read and rewritten"},
    {"HRB990", "a row of codes is a description each (or one account's descriptions), read and rewritten"},
    {"HRBA110", "a row of the grid is an account (or a model's account) of its own"},
    {"MEMOPICK", "stores the descriptions of two accounts, the debit side's and the credit side's"},
    {"HRB961", "a row of the grid is a rate record of its own (take_cells over the table it declares)"},
    {"HRB440D", "the monthly cost goes into the settings and into every animal still raised"},
    {"HRB440A", "stores the animal and, once its transfer is dated, its fixed asset"},
    {"HRB440B", "stores the animal and, once its transfer is dated, its fixed asset"},
    {"HRB440C", "stores the sale into the animal and its fixed asset together"},
    // One record, a field kept only under a condition the fills do not meet.
    {"HRB410", "takes the rate it shows (looked up from the tables) and the revised amount for declining balance only"},
    {"HRB310A", "stores the method's details only under the simplified or standard method"},
    {"HRB580M3", "keeps a note only when it is 0 or 1: any other digit leaves the note as it was"},
    {"HRB590M3", "keeps a note only when it is 0 or 1: any other digit leaves the note as it was"},
    // The standard method's hub: two records.
    {"HRB590", "a rate column's sales go into the period's DTX3 record and its purchases into its DTX record"},
};

TEST(StoredFields, EveryScreenThatDeclaresItsStoresSaysHowItTakesThem) {
  std::vector<std::string> problems;
  std::vector<bool> seen(std::size(kUntaken), false);
  each_screen([&](const std::string& module, form::Program& p) {
    if (p.stored_fields().empty() || p.record_take().run) return;
    const std::string& name = p.screen().name();
    bool listed = false;
    for (std::size_t k = 0; k < std::size(kUntaken); ++k)
      if (name == kUntaken[k].screen) listed = seen[k] = true;
    if (!listed) problems.push_back(module + ": " + name + " declares what it stores and no takes_record");
  });
  for (std::size_t k = 0; k < std::size(kUntaken); ++k)
    if (!seen[k]) problems.push_back(std::string(kUntaken[k].screen) + ": takes its record now, or declares nothing; take it out of kUntaken");
  EXPECT_TRUE(problems.empty()) << problems.size() << " screens:\n" << listed(problems);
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
  // A control stores one value: a table's element, never the whole table.
  static constexpr files::Zoned kRows{"ROWS", 20, 3, 0, false, 4};
  EXPECT_THROW(p.stores_into("WHOLE", 0, kRows), std::exception);
  EXPECT_NO_THROW(p.stores_into("WHOLE", 0, kRows.at(2)));
  EXPECT_THROW(p.cell_stores_into("TABLE1", 5, kName), std::exception);
}

// A record for the made-up screen below.
struct Made : files::Layout<Made, 30> {
  static constexpr files::X NAME{"NAME", 0, 6};
  static constexpr files::Zoned AMOUNT{"AMOUNT", 6, 5};
  static constexpr files::Zoned COUNT{"COUNT", 11, 3};
  static constexpr files::Zoned CODE{"CODE", 14, 2};
  static constexpr files::Zoned TOTAL{"TOTAL", 16, 6};
  static constexpr files::X MEMO{"MEMO", 22, 8};
  static constexpr files::FieldInfo kFields[] = {NAME, AMOUNT, COUNT, CODE, TOTAL, MEMO};
};

// The store rule, on a screen made up to break it once each way: a control stored into another
// field than its table says, one stored and declared nowhere, one declared and never stored.  A
// total the store works out (its control only shows it) and the control stored through the table
// are right.
TEST(StoredFields, TheStoreRuleFindsWhatItIsAbout) {
  testing::Harness h({.mkinstall = false, .load_program = false});
  const form::Row rows[] = {
      form::screen("MADE", "made", {0, 0, 300, 220}),
      form::edit("NAME", {10, 10, 80, 22}).max_bytes(6),
      form::field("AMOUNT", {10, 40, 80, 22}, "ZZ,ZZ9"),
      form::field("COUNT", {10, 70, 80, 22}, "ZZ9"),
      form::field("CODE", {10, 100, 80, 22}, "Z9"),
      form::field("TOTAL", {10, 130, 80, 22}, "ZZZ,ZZ9"),
      form::edit("MEMO", {10, 160, 80, 22}).max_bytes(8),
  };
  static constexpr form::Binding kTable[] = {{"NAME", Made::NAME}, {"AMOUNT", Made::AMOUNT}, {"CODE", Made::CODE}};
  static constexpr form::Binding kTotal[] = {{"TOTAL", Made::TOTAL}};
  struct Program : form::Program {
    explicit Program(form::Runtime& rt, form::FormDef def) : form::Program(rt, std::move(def)) {
      stores_into(kTable);
      works_out(kTotal);
      takes_record([this] {
        form::take_fields(*this, std::span(kTable).first(1), r_);
        r_.set(Made::COUNT, field("AMOUNT").value());                     // the table says AMOUNT
        r_.set(Made::TOTAL, field("AMOUNT").value() + Decimal(1));        // worked out
        r_.set(Made::MEMO, field("MEMO").text(Made::MEMO.len));          // declared nowhere
        return r_;                                                         // CODE never stored
      });
    }
    Made::Rec r_;
  } p(h.rt(), form::FormDef(rows));
  EXPECT_EQ(store_faults(p), (std::vector<std::string>{"MADE AMOUNT reaches COUNT", "MADE AMOUNT leaves AMOUNT",
                                                       "MADE CODE leaves CODE", "MADE MEMO reaches MEMO"}));
}

// A record of three rows for the made-up screen below.
struct Lines : files::Layout<Lines, 15> {
  static constexpr files::X NAME{"NAME", 0, 4, 3};
  static constexpr files::Zoned AMOUNT{"AMOUNT", 12, 1, 0, false, 3};
  static constexpr files::FieldInfo kFields[] = {NAME, AMOUNT};
};

// A store that puts one row's name into another row: each row declares its own element, so the
// names of rows 1 and 2 swapped show though each lies in the same table.
TEST(StoredFields, TheStoreRuleFindsARowStoredIntoAnotherRow) {
  testing::Harness h({.mkinstall = false, .load_program = false});
  const form::Row rows[] = {
      form::screen("LINES", "lines", {0, 0, 300, 220}),
      form::edit("NAME1", {10, 10, 80, 22}).max_bytes(4),
      form::edit("NAME2", {10, 40, 80, 22}).max_bytes(4),
      form::edit("NAME3", {10, 70, 80, 22}).max_bytes(4),
      form::field("AMOUNT", {100, 10, 80, 22}, "9").array(3, 0, 30),
  };
  static constexpr form::Binding kRow[] = {{"NAME#", Lines::NAME}, {"AMOUNT", Lines::AMOUNT}};
  struct Program : form::Program {
    explicit Program(form::Runtime& rt, form::FormDef def) : form::Program(rt, std::move(def)) {
      for (int n = 1; n <= 3; ++n) stores_into(kRow, n);
      takes_record([this] {
        for (int n = 1; n <= 3; ++n) {
          const int into = n == 1 ? 2 : n == 2 ? 1 : n;   // rows 1 and 2 swapped
          r_.set(Lines::NAME.at(into), field(form::row_name("NAME#", n)).text(Lines::NAME.len));
          r_.set(Lines::AMOUNT.at(n), field("AMOUNT", n).value());
        }
        return r_;
      });
    }
    Lines::Rec r_;
  } p(h.rt(), form::FormDef(rows));
  EXPECT_EQ(store_faults(p), (std::vector<std::string>{"LINES NAME1 reaches NAME(2)", "LINES NAME1 leaves NAME(1)",
                                                       "LINES NAME2 reaches NAME(1)", "LINES NAME2 leaves NAME(2)"}));
}

}  // namespace
}  // namespace hrb
