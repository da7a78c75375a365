// A change refused because another program changed the records the screen loaded it from after
// the screen loaded them (files::Loaded::stands: "9C"), as every screen tells it: one box that
// says so, that nothing was stored, and asks whether to load them again.
//
//   if (common::changed_since_loaded(st)) {
//     if (common::ask_to_load_again(*this)) display_data();   // shows what the other program stored
//     return;                                                  // else what was typed stays shown
//   }
#pragma once

#include <string>

#include "runtime/files/status.h"
#include "runtime/form/program.h"

namespace hrb::common {

constexpr bool changed_since_loaded(files::FileStatus st) { return st == files::status::kChangedSinceLoaded; }

// The words (CP932): another program changed the data after this screen loaded it, and what was
// typed is not stored.  What the shared failure texts give for "9C", for a writer that has no
// offer to make.
std::string changed_since_loaded_text();
// The same with the question whether to load the data again; いいえ keeps what was typed on the
// screen, which cannot be stored over the other program's change.
std::string load_again_text();

// The question's box (load_again_text) under the screen's caption, はい / いいえ with いいえ the
// default (はい drops what was typed): true when the user asks to load the records again.
bool ask_to_load_again(form::Program& screen);

}  // namespace hrb::common
