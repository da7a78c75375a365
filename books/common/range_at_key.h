// A range a screen takes from fields confirmed with Enter (dates, periods, slip numbers), at the
// keys that run on it.  A function key settles what is being typed but raises no RETURN, and a
// field left by Tab or a click raises none either, so the range the screen's list, its figures and
// its print are of (the one its last Enter, click or opening took) can differ from the one the
// fields show.  RangeAtKey keeps what the fields showed when the range was last taken; a procedure
// a key runs on the range calls at_key() first, and where a field shows another value the range is
// taken from the fields through the range's own Enter (its checks, what it shows and what it
// sets), so that the key works on the range the fields show, or on none when Enter would refuse it.
//
//   books::RangeAtKey dates_{*this, {"GSYMD", "GEYMD"}, [this] { return take_dates(); }};
//   ...  dates_.taken();                                  // after the opening and each range taken
//   void pf2_click() {
//     if (dates_.at_key() == books::RangeAtKey::Refused) return;   // told, the focus placed
//     ...
//   }
//
// The take may ask which fields were changed (changed()), where each field's Enter takes its own
// part.  A refusing take tells what Enter would tell and puts the focus where Enter would.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/form/program.h"

namespace hrb::books {

class RangeAtKey {
 public:
  enum Outcome {
    Unchanged,   // the fields show the range taken last: nothing ran
    Taken,       // the take ran and took the range the fields show
    Refused,     // the take refused it: the key runs nothing on it
  };

  RangeAtKey(form::Program& screen, std::initializer_list<std::string_view> fields, std::function<bool()> take);

  // The fields show the range in use (the opening's, one an Enter or a click took).
  void taken();
  // One field shows its part of it (a range whose fields each take their own part at Enter).
  void taken(std::string_view field);
  // Takes the range the fields show when a field shows another value than the one last taken.
  Outcome at_key();
  // Runs the take whatever the fields show (a field's own Enter): true when it took the range.
  bool take();
  // While the take runs: whether the field shows another value than when the range was taken.
  bool changed(std::string_view field) const;

 private:
  Decimal shown(std::size_t i) const;
  std::size_t index(std::string_view field) const;   // fields_.size() when not one of them

  form::Program& p_;
  std::vector<std::string> fields_;
  std::function<bool()> take_;
  std::vector<Decimal> taken_;
  std::vector<bool> changed_;
};

}  // namespace hrb::books
