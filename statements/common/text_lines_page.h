// A page whose part of the record is a table of free-text lines (the special circumstances of
// every hub): one edit box a line, element n of a control array showing entry n of the record's
// text field.  A box takes at most its field's bytes, never half a character; Enter moves down a
// line and the last line keeps the focus.
//
//   class HRB150L : public statements::TextLinesPage<Page> {
//    public:
//     explicit HRB150L(form::Runtime& rt) : TextLinesPage(rt, form::FormDef(kForm), "GMSG", DKA::KA_T_TOKUSYU) {}
//   };
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/record.h"
#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::statements {

template <class Base>
class TextLinesPage : public Base {
 public:
  // `control`: the control array of the lines (its elements 1..lines.occurs); `lines`: the
  // record's table of texts.
  TextLinesPage(form::Runtime& rt, form::FormDef def, std::string_view control, files::X lines)
      : Base(rt, std::move(def), {.first_field = {control, 1}}), control_(control), lines_(lines) {
    this->stores_into(line_, form::Rows{1, lines_.occurs});
    this->on(control_ + "-RETURN", [this](int k) {
      if (k < lines_.occurs) this->field(control_, k + 1).set_focus();
    });
  }

 protected:
  void scrdisplay() override {
    form::show_fields(*this, line_, this->record(), form::Rows{1, lines_.occurs});
  }
  void store() override {
    form::take_fields(*this, line_, this->record(), form::Rows{1, lines_.occurs});
  }

 private:
  std::string control_;
  files::X lines_;
  const form::Binding line_[1] = {{control_, lines_}};   // element k of the array, entry k of the table
};

}  // namespace hrb::statements
