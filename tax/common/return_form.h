// The consumption-tax return form and its three input screens, one program each for both methods
// of computing the tax: each return (simplified, standard) is a set of settings of them.
//
//   ReturnForm (e.g. HRB580M2, HRB590M2): the 26 return lines computed again when it opens and
//     shown, line 9 captioned with the table row it comes from; the title of an amended return;
//     F2 prints the return, F8 the notes, F9 the interim entries, F10 the amended entries
//     (amended returns only), F12 back.  After the interim or amended screen the lines are shown
//     again as it left them, without a new computation.
//   Notes (HRB580M3, HRB590M3): the supplementary notes, 0 無し or 1 有り each.
//   Interim (HRB580T1, HRB590T1): the interim payments and the base period's taxable sales.
//   Amended (HRB580T2, HRB590T2): an amended return's amounts already fixed and its net amounts.
//
// Each input screen stores on every close (there is no cancel).  The tax amounts the return
// states in hundreds are cut to whole hundreds on Enter and on the close alike, so an amount not
// confirmed with Enter is stored as it would have been; the dependent lines are settled by the
// computations' own rule (tax::settle_return_lines: on an amended return line 26 = line 14 +
// line 25).  A note stores only 0 or 1: any other digit leaves the note as it was.
//
//   const tax::ReturnArea kArea{...};                       // where the method's work record keeps them
//   r.add("HRB590M2", [](form::Runtime& rt) { return tax::make_return_form(rt, kFormSettings); });
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "runtime/files/record.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"

namespace hrb::tax {

// The work record's fields the four screens use: one set per method.
struct ReturnArea {
  char* (*bytes)();           // the shared work record
  files::Packed lines;        // the return's lines as computed and shown, line n at element n
  files::Packed kept;         // the lines as stored with the period (what the computation keeps)
  int base_line;              // the element of both that holds the base period's taxable sales
  files::Zoned return_kind;   // 1 通常, 2 修正
  files::Zoned period_class;  // 1 the final return, 2-6 interim
  files::Zoned notes;         // the note flags, note k at element k
  files::X msg_text;          // the module's message block
  files::Bin16 msg_style;
  files::X msg_title;
  // Says how an input screen's store takes its controls (Program::takes_record): `take` runs the
  // store, and the record after it is the method's work record, whose type only the method knows
  // (takes_work_record<W>).
  void (*takes)(form::Program& p, std::function<void()> take) = nullptr;
};

// The `takes` of a method's area: the store, then the work record W as it leaves it.
template <class W>
void takes_work_record(form::Program& p, std::function<void()> take) {
  p.takes_record([take = std::move(take)] {
    take();
    return shared::record<W>();
  });
}

// Line 9 names the appended table and row its net tax is carried from on the current edition
// (`edition` 1): the newer rates' table for a period of the newer rates alone, else the table of
// all the rates; an older edition keeps the caption of the line captions.
struct NetTaxRows {
  files::Zoned edition;
  bool (*newer_rates_alone)();                // the period on view
  std::string_view newer_rates, all_rates;    // UTF-8
};

struct ReturnFormSettings {
  std::string_view name;                      // "HRB590M2"
  std::string_view caption;                   // the window's caption (UTF-8)
  std::string_view library;                   // the children's library, "HRB590.DLL"
  std::string_view notes, interim, amended;   // the children's screen names
  std::span<const std::string_view, 26> line_captions;
  const ReturnArea* area;
  // The computation over the work record: null when it ran, else the name (CP932) of the line
  // whose result does not fit, or an empty text when the computation names none.
  const char* (*compute)();
  // The return printed by its edition; false when a destination failed (the print layer told
  // the user).
  bool (*print)();
  // Line 9's captions by the period on view; null keeps the caption of line_captions.
  const NetTaxRows* net_tax = nullptr;
};

struct NotesSettings {
  std::string_view name;                      // "HRB590M3"
  std::string_view caption;
  form::Rect rect;
  std::span<const std::string_view> captions; // one per note
  const ReturnArea* area;
};

struct AmountsSettings {
  std::string_view name;                      // "HRB590T1" / "HRB590T2"
  std::string_view caption;
  const ReturnArea* area;
  std::string_view entry = "\\----,---,--9";   // the amounts' picture: nine digits, or the method's own
};

std::unique_ptr<form::Program> make_return_form(form::Runtime& rt, const ReturnFormSettings& s);
std::unique_ptr<form::Program> make_notes(form::Runtime& rt, const NotesSettings& s);
std::unique_ptr<form::Program> make_interim(form::Runtime& rt, const AmountsSettings& s);
std::unique_ptr<form::Program> make_amended(form::Runtime& rt, const AmountsSettings& s);

// Lines 11, 12, 22, 23 and 26 settled from the lines in the work record (the others untouched).
void settle_shown_lines(const ReturnArea& a);

}  // namespace hrb::tax
