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
// worked out from changes (TaxBasis, WorkedOutTax):
//
//   if (side.worked.again({.amount = a, .account = code, .tax_class = z, .entry = mode}))
//     show(tax_of(a, z, mode));                   // else the tax shown stands as it is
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

// The basis of the tax amount a side shows.  The entry screens work a side's tax out again only
// when its basis changes, so that a tax the user typed over (or a stored entry's tax, loaded) is
// kept through any other change of the entry.
class WorkedOutTax {
 public:
  // Whether the tax is to be worked out for `now`: no tax shown yet, or shown for another basis.
  // Either way `now` is the basis of the tax shown from here on.
  bool again(const TaxBasis& now) {
    const bool changed = !basis_ || *basis_ != now;
    basis_ = now;
    return changed;
  }
  // The tax shown is a stored entry's, posted from `b`.
  void stored(const TaxBasis& b) { basis_ = b; }
  // No tax shown: the next one is worked out.
  void forget() { basis_.reset(); }

 private:
  std::optional<TaxBasis> basis_;
};

}  // namespace hrb::journal
