// The tax of a line being entered: how its amount was entered against the tax (the value the
// postings store in MT-SNKB and MT-TSNK), and, on the book screens, where the working out of the
// line's tax stands.  The cash and deposit books keep a LineTax for the line being entered; the
// slip engine keeps a TaxEntry per side.
//
//   journal::LineTax tax;                        // Pending until the amount is typed
//   tax.state = journal::LineTax::State::FromRateMaster;
//   tax.entry = journal::TaxEntry::Included;
//   tax.kind = journal::LineTax::next(tax.kind); // F3: 課税 → 免税
//   tax.settle();                                 // a class without tax posts without tax fields
//   desc.entry_kind = tax.entry_kind();           // 0 for a line at a step without tax
//
// A side's tax amount shown on an entry screen, worked out or typed over, stands until what it is
// worked out from changes (TaxBasis, WorkedOutTax); its class, the account's for the regime the
// line's date falls in or one chosen with F3 or the picker, stands until the account, its side or
// the regime of the date changes (ClassBasis, WorkedOutClass; class_again in tax.h), and one chosen
// whose kind carries no rate (exempt, non-taxable, out of scope) through a new regime too:
//
//   if (std::optional<int> z = class_again(side.cls, side.zkbn, code, account, debit, western_date(line_date, rule)))
//     side.zkbn = *z;                              // else the class shown stands as it is
//   if (side.worked.again({.amount = a, .account = code, .tax_class = side.zkbn, .entry = mode}))
//     show(tax_of(a, side.zkbn, mode));           // else the tax shown stands as it is
#pragma once

#include <cstdint>
#include <optional>

namespace hrb::journal {

// How an amount was entered: with its tax included (1) or with the tax added to it (2); 0 none.
enum class TaxEntry { None = 0, Included = 1, Excluded = 2 };

constexpr int stored(TaxEntry e) { return static_cast<int>(e); }

struct LineTax {
  enum class State {
    Pending,          // the line's tax has not been worked out (TAX-LINE-FLAG 0)
    NoTaxFields,      // worked out, and the postings carry no tax fields: no class in the rate
                      // master, out of scope, or a class without tax chosen with F3 (1)
    FromRateMaster,   // worked out from the rate master: the postings carry the tax fields and a
                      // tax amount is written as a tax line (2)
  };
  // The class the F3 key has stepped to (LINE-TAX-KIND), in the order F3 steps through them.
  enum class Kind { Taxable = 0, Exempt = 1, NonTaxable = 2, OutOfScope = 3 };   // 課税 免税 非課税 不課税

  State state = State::Pending;
  Kind kind = Kind::Taxable;
  TaxEntry entry = TaxEntry::None;   // the entry mode the tax was worked out with (TAX-INCLUSIVE-USED)

  static constexpr Kind next(Kind k) { return static_cast<Kind>((static_cast<int>(k) + 1) % 4); }

  bool worked_out() const { return state != State::Pending; }
  bool carries_tax_fields() const { return state == State::FromRateMaster; }
  // A line posted at a step other than Taxable is posted without tax fields.
  void settle() {
    if (kind != Kind::Taxable) state = State::NoTaxFields;
  }
  // MT-SNKB of the line's postings: the entry mode, 0 at a step without tax.
  int entry_kind() const { return kind == Kind::Taxable ? stored(entry) : 0; }
  // A new line: nothing worked out, the step back at Taxable (the entry mode is set anew when
  // the tax is next worked out).
  void restart() {
    state = State::Pending;
    kind = Kind::Taxable;
  }
};

// What the tax amount of a side is worked out from: the amount, the account that carries the tax
// (main and sub-account, by whatever code the screen reads it as) and the side it stands on, the
// class the account has for the line's date (which gives the rate), and how the amount is entered
// against the tax.  A description, a note, the other side's account, or Enter through fields left
// as they were change none of it.
struct TaxBasis {
  std::int64_t amount = 0;
  std::int64_t account = 0;
  bool credit = false;
  int tax_class = 0;
  TaxEntry entry = TaxEntry::None;
  friend bool operator==(const TaxBasis&, const TaxBasis&) = default;
};

// What the class of a side is worked out from: the account as the screen reads it (main x 1000 +
// sub-account, by whatever code the screen reads it as), the side it stands on, and the regime of
// the account that the line's date falls in (regime_of in tax.h: 0 before the first, 1-3), which
// gives the class.  A new date inside the same regime changes none of it: a class chosen by hand
// (a reduced rate for food, say) or loaded with its entry stands through it, and gives way to the
// account's own only for another account or side, or a date in another of the account's regimes;
// one chosen whose kind carries no rate (non-taxable postage stamps) stands through a date in
// another regime too (class_again in tax.h).
struct ClassBasis {
  std::int64_t account = 0;
  bool credit = false;
  int regime = 0;
  friend bool operator==(const ClassBasis&, const ClassBasis&) = default;
};

// What a value a side shows (its tax amount, its class) was worked out from.  The entry screens
// work it out again only when that basis changes, so that a tax the user typed over (or a stored
// entry's tax or class, loaded) is kept through any other change of the entry, and a new account
// or a date in another regime always gets the class and the tax of its own.
template <class Basis>
class WorkedOut {
 public:
  // Whether the value is to be worked out for `now`: nothing shown yet, or shown for another
  // basis.  Either way `now` is the basis of the value shown from here on.
  bool again(const Basis& now) {
    const bool changed = !from(now);
    basis_ = now;
    return changed;
  }
  // Whether the value shown was worked out from `b` (nothing is changed).
  bool from(const Basis& b) const { return basis_ && *basis_ == b; }
  // Whether a value is shown at all (worked out, typed over or loaded).
  bool shows() const { return basis_.has_value(); }
  // What the value shown was worked out from; none when nothing is shown.
  const std::optional<Basis>& basis() const { return basis_; }
  // The value shown is a stored entry's, posted from `b`.
  void stored(const Basis& b) { basis_ = b; }
  // Nothing shown: the next one is worked out.
  void forget() { basis_.reset(); }

 private:
  std::optional<Basis> basis_;
};

// The basis of the tax amount a side shows, and of its class.
using WorkedOutTax = WorkedOut<TaxBasis>;
using WorkedOutClass = WorkedOut<ClassBasis>;

}  // namespace hrb::journal
