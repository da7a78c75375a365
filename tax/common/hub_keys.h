// The function keys of the consumption-tax hubs and the comparison: each key gets its caption,
// and a key whose caption is still its own name ("PF…") is disabled.
#pragma once

#include <array>
#include <string>

#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::tax {

// Captions of PF1-PF12 (index 1-12), UTF-8: "説　明" on PF1 and "終　了" on PF12, the others
// their own names until a mode gives them a task.
using KeyCaptions = std::array<std::string, 13>;

inline KeyCaptions idle_keys() {
  KeyCaptions cap;
  cap[1] = "説　明";
  for (int n = 2; n <= 11; ++n) cap[static_cast<std::size_t>(n)] = "PF" + std::to_string(n);
  cap[12] = "終　了";
  return cap;
}

inline void show_keys(form::Program& p, const KeyCaptions& cap) {
  for (int n = 1; n <= 12; ++n) {
    const std::string& c = cap[static_cast<std::size_t>(n)];
    form::Control& key = p.button("PF" + std::to_string(n));
    key.set_text(sj(c));
    key.set_enabled(c.rfind("PF", 0) != 0);
  }
}

}  // namespace hrb::tax
