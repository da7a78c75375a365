// Function keys by action.  A screen gives, for each of its modes, a table of the keys that mode
// offers: {key, caption, action}.  draw() shows the tables of the mode in force on the keys
// PF1-PF12, and press() runs the action of the row drawn on a key: both read the same rows, so a
// caption can be renamed without losing what its key does, and a key shows a caption exactly
// when it acts.
//
//   // in a member function of the screen (the lambdas may call its private members):
//   static constexpr form::KeyRow<MyScreen> kCommon[] = {{1, "説明", [](MyScreen& s) { s.help(); }},
//                                                       {12, "終了", [](MyScreen& s) { s.quit(); }, form::KeyDoes::Close}};
//   static constexpr form::KeyRow<MyScreen> kDate[] = {{2, "辞書呼出", [](MyScreen& s) { s.dictionary(); }}};
//   keys_.draw(*this, {kCommon, kDate});            // a later table's row for a key wins
//   ...
//   on("PF2-CLICK", [this] { keys_.press(*this, 2); });
//
// The keys are the screen's function-key buttons named "PF1" ... "PF12".  A key that no row names
// shows "PFn" and is disabled.  The rows are kept by address: tables are static.  A row whose
// action closes the screen and stores nothing (終了, which may ask first) says so
// (KeyDoes::Close): while it is drawn its key is one of the screen's close keys (Program::on_close),
// so that nothing being typed holds it back.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/text/text.h"

namespace hrb::form {

enum class KeyDoes { Act, Close };

template <class P>
struct KeyRow {
  int key;                    // 1-12: PF1-PF12
  std::string_view caption;   // UTF-8, shown in CP932
  void (*action)(P&);
  KeyDoes does = KeyDoes::Act;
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
    for (int n = 1; n <= 12; ++n) {
      screen.button(name(n)).set_enabled(shown(n) != nullptr);
      screen.key_closes(name(n), shown(n) && shown(n)->does == KeyDoes::Close);
    }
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
