// The fields a screen's keys read (a range of dates, periods or slip numbers, a choice), taken at
// each of those keys by the run time.  A function key settles what is being typed but raises no
// RETURN, and a field left by Tab or a click raises none either, so the range a screen's list,
// figures and print are of (the one its last Enter, click or opening took) can differ from the
// one its fields show.  A KeyRange keeps what the fields showed when the range was last taken,
// and before the user's CLICK of one of its keys (a function key, a button, a check or option
// button, a grid; the RETURN of a field) the run time takes it again where a field shows another
// value: through the range's own Enter (`take`: its checks, what it shows and what it sets), so
// that the key works on the range the fields show.  When the take refuses it (it told why and put
// the focus where its Enter puts it), the key does nothing; a key the take leaves disabled does
// nothing either.
//
//   form::KeyRange dates_{*this, {"GSYMD", "GEYMD"}, [this] { return take_dates(); }, {"PF2", "PF5"}};
//   ...  dates_.taken();                    // after the opening and each range taken
//   void pf2_click() { ... }                 // runs on the range the fields show
//
// The take may ask which fields were changed (changed()), where each field's Enter takes its own
// part.  A key's procedure may ask whether the range was taken for it (taken_now(): a take that
// computes what the key would compute again); at_key() takes it where the run time has not, once
// in a unit of the user's input (a procedure reached by other ways than its keys).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/decimal.h"

namespace hrb::form {

class Program;

class KeyRange {
 public:
  enum Outcome {
    Unchanged,   // the fields show the range taken last: nothing ran
    Taken,       // the take ran and took the range the fields show
    Refused,     // the take refused it: the key runs nothing on it
  };

  KeyRange(Program& screen, const std::vector<std::string_view>& fields, std::function<bool()> take,
           const std::vector<std::string_view>& keys);
  KeyRange(const KeyRange&) = delete;
  KeyRange& operator=(const KeyRange&) = delete;

  const std::vector<std::string>& fields() const { return fields_; }
  const std::vector<std::string>& keys() const { return keys_; }
  bool read_by(std::string_view control) const;

  // The fields show the range in use (the opening's, one an Enter or a click took).
  void taken();
  // One field shows its part of it (a range whose fields each take their own part at Enter).
  void taken(std::string_view field);
  // Takes the range the fields show when a field shows another value than the one last taken;
  // once in a unit of the user's input (the run time's, before one of its keys, counts).
  Outcome at_key();
  // Whether the range was taken in the running unit of the user's input (at its key).
  bool taken_now();
  // Runs the take whatever the fields show (a field's own Enter): true when it took the range.
  bool take();
  // While the take runs: whether the field shows another value than when the range was taken.
  bool changed(std::string_view field) const;
  // Whether a field shows another value than the range taken last.
  bool differs() const;

 private:
  Decimal shown(std::size_t i) const;
  std::size_t index(std::string_view field) const;   // fields_.size() when not one of them

  Program& p_;
  std::vector<std::string> fields_, keys_;
  std::function<bool()> take_;
  std::vector<Decimal> taken_;
  std::vector<bool> changed_;
  std::uint64_t unit_ = 0;      // the unit of input at_key ran in
  Outcome outcome_ = Unchanged;
};

}  // namespace hrb::form
