// The edit-pattern engine.  A pattern is read once into one step per display position; showing a
// value is then a single pass over the steps with the value's digits.
//
// Symbols: 9 a digit; Z a digit shown as a blank while it is a leading zero; "-" or "+" a sign,
// fixed when it occurs once (first or last position), floating when it occurs two or more times;
// "\" the currency sign, fixed when once, floating when repeated; "," "/" "B" (a blank) and "0"
// inserted as they are, or blank while the leading zeros are being suppressed; "." the decimal
// point; V an implied decimal point (no position); X a byte of text.  "s(n)" repeats a symbol.
//
// A floating string of n symbols holds n-1 digits: its first symbol is only a place for the sign
// or currency, which floats to the position just left of the first digit shown (insertion
// characters left of it become blanks).  A value of zero shows as blanks when no position is a 9.

#include "runtime/decimal/edit.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <unordered_map>

#include "runtime/text/text.h"

namespace hrb {
namespace {

enum class Step : std::uint8_t {
  Digit9,      // digit, always shown
  DigitZ,      // digit, blank while a leading zero
  FloatSign,   // first symbol of a floating string: sign or currency place only
  FloatDigit,  // the other symbols of a floating string: digits
  FixedSign,   // "-" or "+" in a fixed place
  Currency,    // a single "\"
  Insert,      // "," "/" "B" "0"
  Point,       // "."
};

struct Pos {
  Step step;
  char ch;            // Insert: the character shown; FixedSign: '-' or '+'
  bool in_float;      // inside the floating string
};

constexpr int kMaxDigits = 30;
constexpr int kMaxRepeat = 4096;

std::invalid_argument bad(std::string_view pattern, const char* why) {
  return std::invalid_argument("edit pattern \"" + std::string(pattern) + "\": " + why);
}

// The pattern with every "s(n)" written out.
std::string expand(std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '(') {
      if (out.empty()) throw bad(pattern, "a count without a symbol");
      std::size_t j = i + 1;
      int n = 0;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
        n = n * 10 + (pattern[j] - '0');
        if (n > kMaxRepeat) throw bad(pattern, "count too large");
        ++j;
      }
      if (j == i + 1 || j >= pattern.size() || pattern[j] != ')' || n < 1) throw bad(pattern, "malformed count");
      out.append(static_cast<std::size_t>(n - 1), out.back());
      i = j;
    } else {
      out += c;
    }
  }
  return out;
}

constexpr bool is_insert(char c) { return c == ',' || c == '/' || c == 'B' || c == '0'; }

constexpr std::uint64_t kPow10[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL};

}  // namespace

struct EditPattern::Program {
  std::string source;
  bool text = false;
  int text_bytes = 0;
  int int_digits = 0;
  int decimals = 0;
  bool is_signed = false;
  bool has_nine = false;
  bool slashes = false;      // a "/" between the digits
  bool date = false;         // the figure is a date: it writes slashes, or was read as a date
  DateParts parts;           // a date's parts, left to right
  char float_sym = 0;        // '-', '+', '\\' or 0
  std::vector<Pos> pos;
};

EditPattern::EditPattern() : p_(std::make_unique<Program>()) {}
EditPattern::~EditPattern() = default;
EditPattern::EditPattern(const EditPattern& o) : p_(std::make_unique<Program>(o.p_ ? *o.p_ : Program{})) {}
EditPattern& EditPattern::operator=(const EditPattern& o) {
  if (this != &o) p_ = std::make_unique<Program>(o.p_ ? *o.p_ : Program{});
  return *this;
}
EditPattern::EditPattern(EditPattern&&) noexcept = default;
EditPattern& EditPattern::operator=(EditPattern&&) noexcept = default;

// A moved-from pattern behaves as an empty one.
const EditPattern::Program& EditPattern::prog() const {
  static const Program empty;
  return p_ ? *p_ : empty;
}

namespace {
// A date's parts: the digits between the slashes its picture writes, else the parts given, else
// those its count of digits says.
DateParts parts_of(std::string_view pattern, const std::vector<Pos>& pos, int digits, DateParts given) {
  DateParts written;
  int run = 0;
  bool slashes = false;
  auto close = [&] {
    if (run > 0) {
      if (written.count() == DateParts::kMost) throw bad(pattern, "a date of more than three parts");
      written.add(run);
    }
    run = 0;
  };
  for (const Pos& x : pos) {
    if (x.step == Step::Digit9 || x.step == Step::DigitZ || x.step == Step::FloatDigit) {
      ++run;
    } else if (x.step == Step::Insert && x.ch == '/') {
      slashes = true;
      close();
    }
  }
  close();
  if (slashes) {
    if (!given.empty() && given != written) throw bad(pattern, "date parts other than its slashes'");
    return written;
  }
  if (!given.empty()) {
    if (given.total() != digits) throw bad(pattern, "date parts of other digits than its own");
    return given;
  }
  if (digits == 8) return {4, 2, 2};
  if (digits <= 4) return {digits};
  throw bad(pattern, "a date whose parts its digits do not say");
}
}  // namespace

EditPattern EditPattern::parse(std::string_view pattern, Holds holds, DateParts parts) {
  EditPattern ep;
  Program& p = *ep.p_;
  p.source = std::string(pattern);
  if (pattern.empty()) throw bad(pattern, "empty");
  const std::string s = expand(pattern);

  if (s.find('X') != std::string::npos) {
    if (s.find_first_not_of('X') != std::string::npos) throw bad(pattern, "X mixed with other symbols");
    if (holds == Holds::Date) throw bad(pattern, "a date of text");
    p.text = true;
    p.text_bytes = static_cast<int>(s.size());
    return ep;
  }

  int currencies = 0, minus = 0, plus = 0;
  for (char c : s) {
    if (c == '\\') ++currencies;
    else if (c == '-') ++minus;
    else if (c == '+') ++plus;
    else if (c != '9' && c != 'Z' && c != '.' && c != 'V' && !is_insert(c)) throw bad(pattern, "unknown symbol");
  }
  if (minus && plus) throw bad(pattern, "both + and -");
  const int signs = minus + plus;
  const char sign_sym = minus ? '-' : '+';
  if (currencies >= 2 && signs >= 2) throw bad(pattern, "two floating strings");
  if (currencies >= 2) p.float_sym = '\\';
  else if (signs >= 2) p.float_sym = sign_sym;
  p.is_signed = signs > 0;

  // The floating string: from the first floating symbol to the last, only insertion
  // characters between them.
  std::size_t f0 = std::string::npos, f1 = std::string::npos;
  if (p.float_sym) {
    f0 = s.find(p.float_sym);
    f1 = s.rfind(p.float_sym);
    for (std::size_t i = f0; i <= f1; ++i)
      if (s[i] != p.float_sym && !is_insert(s[i])) throw bad(pattern, "floating string interrupted");
    if (s.find('Z') != std::string::npos) throw bad(pattern, "Z with a floating string");
  }

  const std::size_t first_digit = s.find_first_of("9Z");
  const std::size_t first_num = std::min(first_digit, f0);
  const std::size_t last_digit = [&] {
    std::size_t l = s.find_last_of("9Z");
    if (p.float_sym && (l == std::string::npos || f1 > l)) l = f1;
    return l;
  }();

  bool point = false;
  int digits = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool in_float = p.float_sym && i >= f0 && i <= f1;
    if (in_float && c == p.float_sym) {
      if (point) throw bad(pattern, "floating symbols after the decimal point");
      if (i == f0) {
        p.pos.push_back({Step::FloatSign, c, true});
      } else {
        p.pos.push_back({Step::FloatDigit, c, true});
        ++p.int_digits;
        ++digits;
      }
    } else if (c == '9' || c == 'Z') {
      p.pos.push_back({c == '9' ? Step::Digit9 : Step::DigitZ, c, false});
      p.has_nine |= c == '9';
      ++(point ? p.decimals : p.int_digits);
      ++digits;
    } else if (c == '\\') {
      if (first_num != std::string::npos && i > first_num) throw bad(pattern, "currency sign after the digits");
      p.pos.push_back({Step::Currency, c, false});
    } else if (c == '-' || c == '+') {
      const bool leading = first_num == std::string::npos || i < first_num;
      const bool trailing = last_digit != std::string::npos && i > last_digit && i == s.size() - 1;
      if (!leading && !trailing) throw bad(pattern, "sign inside the digits");
      p.pos.push_back({Step::FixedSign, c, false});
    } else if (c == '.' || c == 'V') {
      if (point) throw bad(pattern, "two decimal points");
      point = true;
      if (c == '.') p.pos.push_back({Step::Point, c, false});
    } else {
      p.pos.push_back({Step::Insert, c == 'B' ? ' ' : c, in_float});
      p.slashes |= c == '/';
    }
  }
  if (digits == 0) throw bad(pattern, "no digit positions");
  if (digits > kMaxDigits) throw bad(pattern, "too many digit positions");
  if ((holds == Holds::Date || p.slashes) && (p.decimals > 0 || p.is_signed))
    throw bad(pattern, "a date with a sign or decimals");
  p.date = p.slashes || holds == Holds::Date;
  if (p.date) p.parts = parts_of(pattern, p.pos, digits, parts);
  else if (!parts.empty()) throw bad(pattern, "date parts of a figure that is no date");
  return ep;
}

const EditPattern& EditPattern::cached(std::string_view pattern, Holds holds, DateParts parts) {
  static std::shared_mutex mutex;
  // One table for each kind of figure: the same text read as a number and as a date.  A date
  // given its parts is kept under its text and its parts (a NUL, then one digit a part).
  static std::unordered_map<std::string, std::unique_ptr<EditPattern>, text::StringHash, std::equal_to<>> tables[2];
  auto& patterns = tables[holds == Holds::Date ? 1 : 0];
  std::string with_parts;
  if (!parts.empty()) {
    with_parts.assign(pattern).push_back('\0');
    for (int k = 0; k < parts.count(); ++k) with_parts.push_back(static_cast<char>('0' + parts.digits(k)));
  }
  const std::string_view key = parts.empty() ? pattern : std::string_view(with_parts);
  {
    std::shared_lock lock(mutex);
    if (auto it = patterns.find(key); it != patterns.end()) return *it->second;
  }
  auto parsed = std::make_unique<EditPattern>(parse(pattern, holds, parts));   // throws before anything is kept
  std::unique_lock lock(mutex);
  auto [it, added] = patterns.emplace(std::string(key), std::move(parsed));
  return *it->second;
}

const std::string& EditPattern::source() const { return prog().source; }
bool EditPattern::is_text() const { return prog().text; }
int EditPattern::text_bytes() const { return prog().text_bytes; }
int EditPattern::int_digits() const { return prog().int_digits; }
int EditPattern::decimals() const { return prog().decimals; }
bool EditPattern::is_signed() const { return prog().is_signed; }
int EditPattern::width() const {
  const Program& p = prog();
  return p.text ? p.text_bytes : static_cast<int>(p.pos.size());
}
bool EditPattern::blank_when_zero() const {
  const Program& p = prog();
  return !p.text && !p.has_nine;
}

Decimal EditPattern::clamp(Decimal v) const {
  const Program& p = prog();
  if (p.text) return v;
  return v.fit(std::min(p.int_digits, 18 - Decimal::kScaleDigits), std::min(p.decimals, Decimal::kScaleDigits),
               p.is_signed);
}

Decimal EditPattern::whole(Decimal v) const {
  const Program& p = prog();
  if (p.text) return v;
  return v.truncate(std::min(p.decimals, Decimal::kScaleDigits));
}

bool EditPattern::holds(Decimal v) const { return clamp(v) == whole(v); }

void EditPattern::format_to(Decimal v, char* dst) const {
  const Program& p = prog();
  if (p.text) {
    text::put_fixed(dst, static_cast<std::size_t>(p.text_bytes), v.str());
    return;
  }
  const std::size_t n = p.pos.size();
  const Decimal c = clamp(v);
  if (c.is_zero() && !p.has_nine) {
    std::memset(dst, ' ', n);
    return;
  }
  const bool neg = c.is_negative();
  const std::uint64_t mag = neg ? 0 - static_cast<std::uint64_t>(c.raw()) : static_cast<std::uint64_t>(c.raw());
  // The value's digits, one per digit position, most significant first (the raw value is in
  // units of 10^-4; clamp() has already cut it to the positions there are).
  char digits[kMaxDigits];
  const int ndigits = p.int_digits + p.decimals;
  {
    std::uint64_t m = mag;
    int i = ndigits - 1;
    for (int extra = p.decimals - Decimal::kScaleDigits; extra > 0 && i >= 0; --extra) digits[i--] = '0';
    if (p.decimals < Decimal::kScaleDigits) m /= kPow10[Decimal::kScaleDigits - p.decimals];
    for (; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + m % 10);
      m /= 10;
    }
  }
  int next = 0;
  auto digit = [&digits, &next] { return digits[next++]; };
  const char float_shown = p.float_sym == '\\' ? '\\'
                           : p.float_sym == '+' ? (neg ? '-' : '+')
                                                : (neg ? '-' : ' ');
  int k = p.int_digits - 1;   // weight of the next digit: 10^k
  bool significant = false;   // a digit (or the point) has been shown
  bool zone = false;          // leading zeros are being suppressed
  std::size_t slot = n;       // the last blank position of the floating string
  auto start = [&] {
    significant = true;
    if (slot < n) dst[slot] = float_shown;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Pos& ps = p.pos[i];
    switch (ps.step) {
      case Step::Digit9:
        if (!significant) start();
        dst[i] = digit();
        --k;
        break;
      case Step::DigitZ:
      case Step::FloatDigit: {
        const char d = digit();
        if (!significant && d == '0' && k >= 0) {
          dst[i] = ' ';
          zone = true;
          if (ps.in_float) slot = i;
        } else {
          if (!significant) start();
          dst[i] = d;
        }
        --k;
        break;
      }
      case Step::FloatSign:
        dst[i] = ' ';
        zone = true;
        slot = i;
        break;
      case Step::FixedSign:
        dst[i] = neg ? '-' : ps.ch == '+' ? '+' : ' ';
        break;
      case Step::Currency:
        dst[i] = '\\';
        break;
      case Step::Insert:
        if (!significant && zone) {
          dst[i] = ' ';
          if (ps.in_float) slot = i;
        } else {
          dst[i] = ps.ch;
        }
        break;
      case Step::Point:
        if (!significant) start();
        dst[i] = '.';
        break;
    }
  }
}

std::string EditPattern::format(Decimal v) const {
  std::string out(static_cast<std::size_t>(width()), ' ');
  format_to(v, out.data());
  return out;
}

std::string EditPattern::overflow_mark(bool negative) const {
  const int places = std::min(int_digits() + decimals(), width());
  std::string out(static_cast<std::size_t>(width()), ' ');
  std::fill(out.end() - places, out.end(), '*');
  if (negative) out[static_cast<std::size_t>(std::max(0, width() - places - 1))] = '-';
  return out;
}

std::string EditPattern::shown(Decimal v) const { return holds(v) ? format(v) : overflow_mark(v.is_negative()); }

std::string overflow_mark_of(int places, bool negative) {
  std::string out(static_cast<std::size_t>(std::max(0, places)), '*');
  if (negative && !out.empty()) out[0] = '-';
  return out;
}

std::string EditPattern::format_text(std::string_view cp932) const {
  return text::fit(cp932, static_cast<std::size_t>(width()));
}

std::string_view half_width_figure(std::string_view ch) {
  static constexpr char kDigits[] = "0123456789";
  if (ch.size() != 2) return ch;
  const auto lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return std::string_view(kDigits + (trail - 0x4F), 1);
  if (lead != 0x81) return ch;
  switch (trail) {
    case 0x40: return " ";
    case 0x7C: return "-";
    case 0x7B: return "+";
    case 0x44: return ".";
    case 0x43: return ",";
    case 0x5E: return "/";
    default: return ch;
  }
}

namespace {
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_figure_char(char c) {
  return is_digit(c) || c == '-' || c == '+' || c == '.' || c == ',' || c == '/';
}
}  // namespace

bool EditPattern::is_date() const { return prog().date; }
const DateParts& EditPattern::date_parts() const { return prog().parts; }

bool EditPattern::takes_key(std::string_view so_far, char c) const {
  const Program& p = prog();
  if (p.text) return true;
  if (!is_figure_char(c)) return false;
  if (!is_digit(c)) return true;
  // A date has no decimals: a point in it is no decimal point, and its digits are counted whole
  // (the point makes it no date when the typing ends).
  const std::size_t point = is_date() ? std::string_view::npos : so_far.find('.');
  const std::string_view part = point == std::string_view::npos ? so_far : so_far.substr(point + 1);
  const auto digits = std::count_if(part.begin(), part.end(), is_digit);
  return digits < (point == std::string_view::npos ? p.int_digits : std::min(p.decimals, Decimal::kScaleDigits));
}

EditPattern::Typed EditPattern::read_typed(std::string_view typed) const {
  using Kind = Typed::Kind;
  const bool date = is_date();
  // The text in half-width characters; a character no figure has makes it none.
  std::string h;
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t n = text::char_len(typed, i);
    const std::string_view c = half_width_figure(typed.substr(i, n));
    if (c.size() != 1) return {date ? Kind::NoDate : Kind::NoFigure, {}};
    h += c[0];
    i += n;
  }
  const std::size_t first = h.find_first_not_of(' ');
  if (first == std::string::npos) return {Kind::Blank, {}};
  const std::string_view text = std::string_view(h).substr(first, h.find_last_not_of(' ') + 1 - first);
  return date ? read_date(text) : read_figure(text);
}

EditPattern::Typed EditPattern::read_date(std::string_view text) const {
  const Program& p = prog();
  const Typed no_date{Typed::Kind::NoDate, {}};
  // A date has digits and slashes, nothing else: no sign, no point, no thousands.
  if (text.find_first_not_of("0123456789/") != std::string_view::npos) return no_date;
  std::string digits;
  int parts = 0;
  if (text.find('/') == std::string_view::npos) {
    // Its digits as they stand: more than the date holds (leading zeros are none) make it none.
    const std::size_t first = text.find_first_not_of('0');
    digits = first == std::string_view::npos ? "0" : std::string(text.substr(first));
    if (static_cast<int>(digits.size()) > p.int_digits) return no_date;
    // The parts its digits reach from the last, its leading zeros too; 0 typed is none.
    if (first != std::string_view::npos)
      for (int k = p.parts.count() - 1, places = 0; k >= 0 && places < static_cast<int>(text.size()); --k) {
        places += p.parts.digits(k);
        ++parts;
      }
  } else {
    // Its parts: the last typed is the date's last part, the one before it the part before, and
    // so on; each is put right-aligned into its own place, the places of the parts not typed
    // (the first ones) left zero.
    std::vector<std::string_view> typed;
    for (std::size_t from = 0;;) {
      const std::size_t slash = text.find('/', from);
      typed.push_back(text.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
      if (slash == std::string_view::npos) break;
      from = slash + 1;
    }
    const int count = p.parts.count();
    if (static_cast<int>(typed.size()) > count) return no_date;
    digits.assign(static_cast<std::size_t>(p.int_digits), '0');
    std::size_t end = digits.size();
    for (int k = count - 1, t = static_cast<int>(typed.size()) - 1; t >= 0; --k, --t) {
      const std::string_view part = typed[static_cast<std::size_t>(t)];
      const auto place = static_cast<std::size_t>(p.parts.digits(k));
      if (part.empty() || part.size() > place) return no_date;
      digits.replace(end - part.size(), part.size(), part);
      end -= place;
    }
    parts = static_cast<int>(typed.size());
  }
  const std::optional<Decimal> v = Decimal::parse(digits);
  if (!v) return no_date;
  return {Typed::Kind::Figure, *v, text.find('/') != std::string_view::npos, parts};
}

EditPattern::Typed EditPattern::read_figure(std::string_view text) const {
  using Kind = Typed::Kind;
  const Program& p = prog();
  const bool commas = std::any_of(p.pos.begin(), p.pos.end(), [](const Pos& x) {
    return x.step == Step::Insert && x.ch == ',';
  });
  std::size_t i = 0;
  const std::size_t n = text.size();
  // What Decimal reads: the sign, the digits and the point, without the separators.
  std::string figure;
  if (text[i] == '-' || text[i] == '+') {
    if (text[i] == '-' && !p.is_signed) return {Kind::NoFigure, {}};   // no figure the pattern holds
    figure += text[i++];
  }
  // Digits of the integer part since its last separator (the first group: since its start);
  // separated thousands are groups of three after a first group of one to three.
  int run = 0;
  bool separated = false, digit = false, point = false;
  // The figure's own digits: the integer part's from its first digit other than 0, the
  // decimals' up to their last digit other than 0.
  int whole_digits = 0, decimals = 0, zeros = 0;
  auto group_ends = [&] { return !separated || run == 3; };
  for (; i < n; ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      digit = true;
      if (!point) {
        ++run;
        if (whole_digits > 0 || c != '0') ++whole_digits;
      } else if (c == '0') {
        ++zeros;
      } else {
        decimals += zeros + 1;
        zeros = 0;
      }
    } else if (c == '.' && !point) {
      if (!group_ends()) return {Kind::NoFigure, {}};
      point = true;
    } else if (c == ',' && commas && !point && run > 0 && (separated ? run == 3 : run <= 3)) {
      separated = true;
      run = 0;
      continue;
    } else {
      return {Kind::NoFigure, {}};
    }
    figure += c;
  }
  // No separator ends a figure ("1,").
  if (!digit || (!point && !(run > 0 && group_ends()))) return {Kind::NoFigure, {}};
  // More digits than the picture holds, before its point or after it: what the control would
  // keep is not what it shows.
  if (whole_digits > p.int_digits || decimals > std::min(p.decimals, Decimal::kScaleDigits))
    return {Kind::TooManyDigits, {}};
  const std::optional<Decimal> v = Decimal::parse(figure);
  if (!v) return {Kind::TooManyDigits, {}};
  return {Kind::Figure, *v};
}

std::string edited(std::string_view pattern, std::int64_t n) {
  return EditPattern::cached(pattern).format(Decimal(static_cast<long long>(n)));
}

}  // namespace hrb
