#include "assets/engine/rate_text.h"

#include <optional>
#include <set>

#include "runtime/text/text.h"

namespace hrb::assets {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<int> digits(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The life: a whole number of one to three digits, from 1.  A comma that opened the line may
// stand before it.
std::optional<int> life(std::string_view s) {
  if (!s.empty() && s.front() == ',') s.remove_prefix(1);
  s = trim(s);
  if (s.empty() || s.size() > 3) return std::nullopt;
  const std::optional<int> v = digits(s);
  return v && *v >= 1 ? v : std::nullopt;
}

// A rate in thousandths from its first five characters: "0.5", "0.500", ".25", "0.0833" (the
// decimals past the third dropped) or "500"; blank is 0.  A decimal is read as the number it
// writes, whatever its count of decimals: "0.5" is 500 thousandths.  Reading its digits as
// thousandths whatever the point (5 for "0.5") would keep a rate a hundred times too small, and
// every asset of that life would be depreciated by a hundredth of its due.
std::optional<int> rate(std::string_view s) {
  s = trim(s.substr(0, 5));
  if (s.empty()) return 0;
  const auto dot = s.find('.');
  if (dot == std::string_view::npos) {
    auto v = digits(s);
    return v && *v <= 999 ? v : std::nullopt;
  }
  std::string_view whole = s.substr(0, dot), frac = s.substr(dot + 1);
  if (whole.empty() && frac.empty()) return std::nullopt;
  auto w = whole.empty() ? std::optional<int>(0) : digits(whole);
  auto f = frac.empty() ? std::optional<int>(0) : digits(frac);
  if (!w || !f || *w != 0) return std::nullopt;
  if (frac.size() > 3) {
    for (std::size_t i = 3; i < frac.size(); ++i) *f /= 10;
  } else {
    for (std::size_t i = frac.size(); i < 3; ++i) *f *= 10;
  }
  return *f;
}

}  // namespace

OldRateText parse_old_rate_text(const std::vector<std::string>& lines) {
  OldRateText out;
  std::set<int> lives;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // A blank line (one at the end of the text, or between rows) holds no row: passed over.
    if (trim(line).empty()) continue;
    // The fields end at the commas after the first character: a comma there is the life's.
    std::string_view fields[3];
    std::size_t at = 0;
    for (int f = 0; f < 3 && at <= line.size(); ++f) {
      std::size_t comma = line.find(',', f == 0 ? std::min<std::size_t>(1, line.size()) : at);
      if (comma == std::string_view::npos) comma = line.size();
      fields[f] = line.substr(at, comma - at);
      at = comma + 1;
    }
    const auto l = life(fields[0]);
    const auto straight = rate(fields[1]), declining = rate(fields[2]);
    if (!l || !straight || !declining || !lives.insert(*l).second) {
      out.rows_.clear();
      out.bad_line_ = static_cast<int>(i) + 1;
      return out;
    }
    out.rows_.push_back({*l, *straight, *declining});
  }
  return out;
}

std::string old_rate_text_error(int line) {
  return sj("減価償却率マスタ書き込みエラー（") + std::to_string(line) + sj("行目）");
}

}  // namespace hrb::assets
