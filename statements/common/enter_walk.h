// The Enter walk of a statement page: the order in which Enter moves the focus through the
// page's entry fields, row by row, passing over the fields that take no typing and wrapping from
// the last field to the first.
//
//   EnterWalk walk;
//   walk.rows({"GNAME#", "GADDR#", "GGAK#"}, 8)      // GNAME1 GADDR1 GGAK1 GNAME2 ... GGAK8
//       .field("GKENSUU").field("GGAK9");
//   walk.rows({"GNAME", "GKYUYO"}, 6);               // arrays: GNAME(1) GKYUYO(1) GNAME(2) ...
//   walk.bind(*this, {"GGAK#", "GGAK9"}, [this] { keisan(); });   // in the page's constructor
//
// bind() gives every field of the walk its RETURN procedure: Enter first runs `refresh` when the
// field is one of the columns named (a '#' column counts for all its rows), then moves the focus
// to the next field that takes typing: shown, enabled and not display-only, and not passed over
// by the page's own rule (skip_if).  A field a page handles itself (own()) is left unbound; its
// procedure calls advance() when it is done.  The walk is a member of its page: the procedures
// bind() makes refer to it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/binding.h"
#include "runtime/form/program.h"

namespace hrb::statements {

// One field of the walk: a single control (element 0) or element `element` of a control array.
struct WalkField {
  std::string name;
  int element = 0;
  bool operator==(const WalkField&) const = default;
};

// The name of row `row` of a column written with '#' (form::row_name: "GGAK#", 3 -> "GGAK3").
using form::row_name;

class EnterWalk {
 public:
  // Rows 1..count of the columns, row by row.  A column written with '#' names one control per
  // row (row_name: "GGAK#" -> GGAK1 ..., "GKBN##" -> GKBN01 ...); any other names a control
  // array whose element is the row.
  EnterWalk& rows(std::initializer_list<std::string_view> columns, int count, int first_row = 1);
  // One field, after those given so far.
  EnterWalk& field(std::string_view name, int element = 0);
  // The page's own rule for fields to pass over besides those that take no typing.
  EnterWalk& skip_if(std::function<bool(const WalkField&)> rule);
  // Fields (by column or name as given to rows()/field()) whose RETURN the page binds itself.
  EnterWalk& own(std::string_view column);
  // Enter in the last field keeps the focus there instead of wrapping to the first.
  EnterWalk& stay_at_end();

  const std::vector<WalkField>& fields() const { return fields_; }
  // Where `f` stands in the walk, or -1.
  int index_of(const WalkField& f) const;
  // The field Enter in `from` leads to: the next that `takes(p, ...)` allows, wrapping; `from`
  // itself when no other field takes typing.
  WalkField next(const form::Program& p, const WalkField& from) const;
  // Moves the focus from `from` to next().
  void advance(form::Program& p, const WalkField& from) const;

  // Binds the RETURN procedures (see above); `refreshing` lists the columns whose Enter runs
  // `refresh` first.
  void bind(form::Program& p, std::initializer_list<std::string_view> refreshing, std::function<void()> refresh);

 private:
  bool takes(const form::Program& p, const WalkField& f) const;

  std::vector<WalkField> fields_;
  std::vector<std::string> columns_;   // parallel to fields_: the column as given ("GGAK#", "GNAME")
  std::vector<std::string> own_;
  std::function<bool(const WalkField&)> skip_;
  bool stay_at_end_ = false;
};

}  // namespace hrb::statements
