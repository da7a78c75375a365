// The print selection of the dairy-cattle lists: one program for the raising-cost list's HRB450H1
// and the sale statement's HRB452H1, each a registration with its settings.
//
// The screen holds the processing date GI-SYMD (western, yymmdd, in the century of today; one
// that names no day is refused at its Enter and at 印刷開始), the year of the page head GI-NEN
// (two digits, in the company's calendar: its heading names it), the ranges of birth numbers
// GI-STBCD-GI-STBCDH to GI-EDBCD-GI-EDBCDH and of adult numbers GI-STACD to GI-EDACD, then the
// list's own fields; Enter goes from field to field and from the last to 印刷開始 (GI-KAISI).
// 印刷開始 reads the dairy-cattle master itself in birth-number order from the start number
// (0000-00 starts at 0000-01, so the settings record is never read), takes the animals of the
// ranges that the list's rule takes, and prints the list's form, one "ALLF" record a page with the
// total after the last line (alone on a further page when the last is full), then closes; a range
// with nothing to print says so and keeps the screen.  終了 (PF12) closes it.
//
//   const PrintSettings kSettings{.screen = screen("HRB452H1", ...), .form = HRB452A::kId, ...};
//   void register_hrb452h1(form::ModuleRegistrar& r) { register_print_selection(r, kSettings); }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "assets/cattle/cattle_list.h"
#include "assets/cattle/cattle_reader.h"
#include "runtime/form/definition.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::assets {

// The page head of a list's form: the typed year and date, the page number, the company and the
// year's days (yymmdd) as the list left them in its area; then the same dates as the page prints
// them with their calendar.
struct HeadFields {
  files::Zoned nen, symd, page, jcd;
  files::X jname;
  files::Zoned kishu, kimatu;
  files::X nen_c, symd_c, kishu_c, kimatu_c;
  template <class Form>
  static constexpr HeadFields of() {
    return {Form::NEN,   Form::SYMD,  Form::PAGE,    Form::JCD,     Form::JNAME,   Form::KISHU,
            Form::KIMATU, Form::NEN_C, Form::SYMD_C, Form::KISHU_C, Form::KIMATU_C};
  }
};

// A list's lines on its pages: an animal's line, and the total after the last line.  Made afresh
// for each print, so that its totals start from nothing.
struct PageLines {
  std::function<void(std::string& page, int n, const DGKS::Rec& r)> line;
  std::function<void(std::string& page, int n)> total;
};
// The lines of a list whose `line` adds each animal into a `Totals` that `total` prints.
template <class Totals>
PageLines page_lines(void (*line)(std::string&, int, const DGKS::Rec&, Totals&),
                     void (*total)(std::string&, int, const Totals&)) {
  auto t = std::make_shared<Totals>();
  return {[t, line](std::string& pg, int n, const DGKS::Rec& r) { line(pg, n, r, *t); },
          [t, total](std::string& pg, int n) { total(pg, n, *t); }};
}

using CattleRule = std::function<bool(const DGKS::Rec&)>;

struct PrintSettings {
  form::Row screen;                        // the screen row: name, caption, place, fit and font
  std::span<const form::Row> own;          // the list's own controls, after the shared ones
  std::span<const char* const> own_order;  // the list's own entry fields, after GI-EDACD
  std::span<const std::pair<const char*, int>> own_values;  // their values at the opening
  std::string_view form;                   // the page record's form
  const char* title;                       // the paper prompt's title (UTF-8)
  std::size_t page_size;
  int lines;                               // lines a page
  HeadFields head;
  ListArea (*area)();                      // the company and its year from the list's shared area
  // The list's rule over the animals of the ranges, from the screen's fields and the first day of
  // the year (western).
  CattleRule (*rule)(const form::Program& p, std::int64_t cut_off);
  PageLines (*page_lines)();
};

// An entry field's integer digits, the last ones kept (`modulo`).
std::int64_t value_of(const form::Program& p, const char* name, std::int64_t modulo);

class CattlePrintSelection : public form::Program {
 public:
  CattlePrintSelection(form::Runtime& rt, const PrintSettings& s);

 private:
  void opened();
  void print();
  // The processing date GI-SYMD in the century of today names a day, or is none (00/00/00); one
  // that names no day is refused in its field (the box, its text and the focus kept): false.
  bool date_names_a_day();
  void head(std::string& page, int page_no, const ListArea& area, std::int64_t nen, std::int64_t ymd,
            std::int64_t today) const;

  const PrintSettings& s_;
  std::vector<const char*> order_;
  common::FileIds ids_;
  files::KeyedFile gks_{DGKS::decl()};
};

// Registers the print selection of `s` under its screen's name.  `s` outlives the module.
void register_print_selection(form::ModuleRegistrar& r, const PrintSettings& s);

}  // namespace hrb::assets
