// Function keys by action.  A screen gives, for each of its modes, a table of the keys that mode
// offers: {key, caption, action}.  draw() shows the tables of the mode in force on the keys
// PF1-PF12, and press() runs the action of the row drawn on a key: both read the same rows, so a
// caption can be renamed without losing what its key does, and a key shows a caption exactly
// when it acts.
//
//   // in a member function of the screen (the lambdas may call its private members):
//   static constexpr form::KeyRow<MyScreen> kCommon[] = {{1, "説明", [](MyScreen& s) { s.help(); }},
//                                                       {12, "終了", [](MyScreen& s) { s.quit(); }}};
//   static constexpr form::KeyRow<MyScreen> kDate[] = {{2, "辞書呼出", [](MyScreen& s) { s.dictionary(); }}};
//   keys_.draw(*this, {kCommon, kDate});            // a later table's row for a key wins
//   ...
//   on("PF2-CLICK", [this] { keys_.press(*this, 2); });
//
// The keys are the screen's function-key buttons named "PF1" ... "PF12".  A key that no row names
// shows "PFn" and is disabled.  The rows are kept by address: tables are static.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/text/text.h"

namespace hrb::form {

template <class P>
struct KeyRow {
  int key;                    // 1-12: PF1-PF12
  std::string_view caption;   // UTF-8, shown in CP932
  void (*action)(P&);
};

template <class P>
class KeyTable {
 public:
  using Rows = std::span<const KeyRow<P>>;

  void draw(P& screen, std::initializer_list<Rows> tables) {
    shown_.fill(nullptr);
    for (Rows t : tables)
      for (const KeyRow<P>& r : t)
        if (r.key >= 1 && r.key <= 12) shown_[static_cast<std::size_t>(r.key)] = &r;
    for (int n = 1; n <= 12; ++n) screen.button(name(n)).set_enabled(shown(n) != nullptr);
    for (int n = 1; n <= 12; ++n) {
      const KeyRow<P>* r = shown(n);
      const std::string want = text::fit(r ? sj(r->caption) : name(n), kTextWidth);
      Control& key = screen.button(name(n));
      if (key.text(kTextWidth) != want) key.set_text(want);
    }
  }

  // Runs the action drawn on key `n`; false when it shows none.
  bool press(P& screen, int n) const {
    const KeyRow<P>* r = shown(n);
    if (!r) return false;
    r->action(screen);
    return true;
  }

  // The row drawn on key `n` (1-12), or none.
  const KeyRow<P>* shown(int n) const { return n >= 1 && n <= 12 ? shown_[static_cast<std::size_t>(n)] : nullptr; }

  static std::string name(int n) { return "PF" + std::to_string(n); }

 private:
  std::array<const KeyRow<P>*, 13> shown_{};
};

}  // namespace hrb::form
