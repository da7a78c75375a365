// The journal record editor HRB940 (仕訳マスタ保守), the one screen of the program HRB940
// (main.cpp): the current company's journal postings line by line, below the entry screens.
#pragma once

#include <memory>

#include "runtime/form/program.h"

namespace hrb::journal {

// Controls of the screen with a form index above this one (the raw-field panel) keep their
// design geometry when the screen is fitted.
inline constexpr int kLastFittedControl = 33;

std::unique_ptr<form::Program> make_record_editor(form::Runtime& rt);

}  // namespace hrb::journal
