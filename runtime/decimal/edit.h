// Edit patterns ("ZZ99/99/99", "---,---,---,--9B", "\--,---,---,--9", "X(20)", "Z(5)9" ...):
// parsed once into a small program, then used to show a value in a formatted field, to lay out
// numbers on printed forms and to read a figure typed into a field or a grid cell.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/decimal.h"

namespace hrb {

// The parts a date is typed in, left to right, each as its number of digits: a year, a month and
// a day of an eight-digit date are {4, 2, 2}, an era year, a month and a day of six {2, 2, 2}, a
// year and a month of six {4, 2}.  Empty: the parts the picture says (EditPattern::parse).
class DateParts {
 public:
  static constexpr int kMost = 3;   // a year, a month, a day

  constexpr DateParts() = default;
  constexpr DateParts(std::initializer_list<int> digits) {
    for (int d : digits) add(d);
  }
  // One more part, of `digits` digits, right of the others.
  constexpr void add(int digits) {
    if (count_ == kMost || digits < 1 || digits > 9) throw std::invalid_argument("date parts: 1 to 3 of 1 to 9 digits");
    digits_[count_++] = static_cast<std::uint8_t>(digits);
  }
  constexpr int count() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }
  // Digits of the part k (0: the leftmost).
  constexpr int digits(int k) const { return digits_[static_cast<std::size_t>(k)]; }
  constexpr int total() const {
    int n = 0;
    for (int k = 0; k < count_; ++k) n += digits_[static_cast<std::size_t>(k)];
    return n;
  }
  friend constexpr bool operator==(const DateParts&, const DateParts&) = default;

 private:
  std::array<std::uint8_t, kMost> digits_{};
  std::uint8_t count_ = 0;
};

class EditPattern {
 public:
  // What a numeric pattern's figure is: a number, or a date whatever the pattern writes between
  // its digits (a date that writes no "/": "99999999", "999999").  A pattern that writes a "/"
  // holds a date either way.
  enum class Holds : std::uint8_t { Figure, Date };

  // Parses a pattern (ASCII or CP932 bytes; "\" is the currency sign).  Repetition counts such as
  // Z(5) are expanded.  Symbols: 9 Z, "-" "+" "\" fixed (once) or floating (repeated), insertions
  // "," "/" "B" "0", "." and V (implied point), X for text.  Throws std::invalid_argument for a
  // pattern it cannot read (unknown symbols such as "*" or "CR", X mixed with digits, a sign
  // inside the digits, Z with a floating string, no digit position), and for a date (read as
  // one, or writing slashes) on a text pattern or on one with a sign or decimals.
  //
  // A date has parts, each typed into its own place (read_typed): the digits between the slashes
  // its picture writes ("ZZ99/99/99": 4, 2, 2; "Z9/99": 2, 2), else the parts given, else those
  // its digits say: eight are a year, a month and a day of 4, 2 and 2, up to four one part (a
  // year, a month or a day of a date typed in parts).  Parts given must be the picture's own, or
  // hold its digits; a date of another count of digits needs them given (six digits are a year
  // and a month as often as an era date): each throws std::invalid_argument otherwise.
  static EditPattern parse(std::string_view pattern, Holds holds = Holds::Figure, DateParts parts = {});
  // Parsed patterns are kept, so this is cheap to call with the same text again.
  static const EditPattern& cached(std::string_view pattern, Holds holds = Holds::Figure, DateParts parts = {});

  EditPattern();
  ~EditPattern();
  EditPattern(const EditPattern&);
  EditPattern& operator=(const EditPattern&);
  EditPattern(EditPattern&&) noexcept;
  EditPattern& operator=(EditPattern&&) noexcept;

  const std::string& source() const;
  // A text pattern X(n) (or XXXX): the field holds n bytes of text.
  bool is_text() const;
  // Bytes a text field holds (0 for numeric patterns).
  int text_bytes() const;
  // Digits before and after the decimal point that the pattern can show.
  int int_digits() const;
  int decimals() const;
  // The pattern has a sign position ("-" floating or fixed).
  bool is_signed() const;
  // Display width in half-width columns (= bytes of format()).
  int width() const;
  // No "9" in the pattern: zero shows as blanks.
  bool blank_when_zero() const;

  // The value as the field shows it, exactly width() bytes of CP932 (the currency sign as "\",
  // 0x5C, which Japanese fonts draw as the yen sign).  The value is first cut to what the pattern
  // can hold (low-order digits, like a MOVE).
  std::string format(Decimal v) const;
  // The overflow mark of a figure too wide for the pattern (a computed total): '*' in every digit
  // place, right-aligned in width() bytes, so that such a figure is never shown cut.  A negative
  // figure keeps its minus just before the stars ("---,---,--9" of -1234567890: "  -********"); a
  // picture that has no place before its digits (no sign, "ZZ9" of -5) shows it in the first
  // one ("-**"), so that a refund never reads as a payment.
  std::string overflow_mark(bool negative) const;
  // Whether the pattern shows the value whole: every integer digit, and the sign of a negative
  // value (decimals beyond the pattern's are dropped, as format() drops them).
  bool holds(Decimal v) const;
  // A figure as a field or a grid cell shows it: format(v) when the pattern holds it, else the
  // overflow mark of its sign, never its low digits.
  std::string shown(Decimal v) const;
  // The same written into dst[0, width()) without allocating (print layouts, grids).
  void format_to(Decimal v, char* dst) const;
  // A text pattern's display: the text cut to text_bytes() at a character boundary, padded.
  std::string format_text(std::string_view cp932) const;
  // What the field keeps of a value typed: cut to the pattern's digits and sign.
  Decimal clamp(Decimal v) const;
  // What a field keeps of a figure set by a program: its decimals cut to the pattern's, its
  // integer digits and sign whole (shown as the overflow mark where the pattern does not hold
  // them), so that the field reads back the figure it was given.
  Decimal whole(Decimal v) const;
  // The pattern holds a date: it inserts a "/" between its digits ("ZZ99/99/99", "Z9/99"), or it
  // was read as one (Holds::Date: "99999999" of a date typed without slashes).
  bool is_date() const;
  // A date's parts, left to right (parse); none for a figure that is no date.
  const DateParts& date_parts() const;
  // Whether a field or a grid cell of this pattern takes the key `c` typed after `so_far` (what
  // it holds of the edit): in a numeric pattern a figure's character, a digit, a sign ("-",
  // "+"), a point or a separator ("," "/"), a digit only while the figure has fewer than the
  // pattern's digits before its point (after it, than its decimals; in a date, which has no
  // decimals, than its digits whatever stands between them); any character in a text pattern.
  // A sign, a point or a separator is taken wherever it is typed, so that what is typed is never
  // read as another figure ("1,20" is not 120, "-5" not 5, a date "4.5" not 4): where it stands
  // is judged when the typing ends (read_typed).
  bool takes_key(std::string_view so_far, char c) const;
  // What a text typed into a field or a grid cell of this numeric pattern reads as when the
  // typing ends: the one grammar of a typed figure, for fields and cells alike.  Each character
  // is read as half-width (half_width_figure).  A figure is: blanks around it, a sign first ("+",
  // or "-" where the pattern has a sign: a negative figure is none an unsigned pattern holds),
  // digits with at most one point, and between the digits before the point the insertions the
  // pattern shows: "," where it separates thousands (groups of three: "1,234", never "1,2,3" or
  // "1,20").  Nothing but blanks is blank.  A figure with more digits than the pattern holds,
  // before its point (leading zeros are none) or after it (nor trailing zeros), has too many: the
  // control would keep another figure than it shows.
  // A date is its digits, or its parts with a slash between each two: the parts typed are matched
  // to the date's parts from the right and each is taken into its own place, right-aligned, as
  // its zero-padded digits ("12/1" of "ZZ99/99/99" reads 1201, as "1201" does; "2019/10/1"
  // 20191001; "5/4" of "Z9/99" 504).  More parts than the date has, a part wider than its place
  // or an empty one ("12//1", "/5", "5/"), a sign, a point, a comma, more digits than the date
  // holds or whatever else is no date.
  struct Typed {
    enum class Kind : std::uint8_t { Figure, Blank, NoFigure, TooManyDigits, NoDate };
    Kind kind = Kind::Blank;
    Decimal value;   // the figure; 0 when blank or refused
    bool in_parts = false;   // a date typed as its parts, with slashes ("0/0" is no none, as "0" is)
    // The parts of a date the typing reached, counted from its last: those typed between
    // slashes, or those its digits reach, leading zeros counted ("0000/10/01" and "00001001"
    // three of a year, a month and a day, "10/1" and "1001" two, "5" one), so that a screen
    // that completes a date typed short knows a year typed as 0 from one left out; 0 for what is
    // no date, a blank and 0 typed as its digits (none).
    int parts = 0;
    // A figure or a blank: the control takes it (a blank clears it).
    bool taken() const { return kind == Kind::Figure || kind == Kind::Blank; }
  };
  Typed read_typed(std::string_view typed) const;

 private:
  // What read_typed reads, the text in half-width characters without the blanks around it.
  Typed read_figure(std::string_view text) const;
  Typed read_date(std::string_view text) const;
  struct Program;
  const Program& prog() const;
  std::unique_ptr<Program> p_;
};

// A CP932 character as a typed figure reads it: a full-width digit, sign, point, comma, slash or
// blank (as a Japanese input method types them) as its half-width character; any other as it is.
std::string_view half_width_figure(std::string_view ch);

// The overflow mark of a figure in `places` places of its own (a print record's zoned field, a
// share's text): '*' in each, the first a minus when the figure is negative.
std::string overflow_mark_of(int places, bool negative);

// A whole number through a pattern (kept parsed, as cached() keeps it), as a code, a date's part
// or a count is shown in a text: "999" of 7 is "007", "Z9" of 7 is " 7", "ZZZ9" of 0 is "   0".
// Like format(), the low-order digits and, where the pattern has no sign, the magnitude.
std::string edited(std::string_view pattern, std::int64_t n);

}  // namespace hrb
