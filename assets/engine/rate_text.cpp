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

// A rate in thousandths: "0.5", "0.500", ".25" or "500"; blank is 0.
std::optional<int> rate(std::string_view s) {
  s = trim(s);
  if (s.empty()) return 0;
  const auto dot = s.find('.');
  if (dot == std::string_view::npos) {
    auto v = digits(s);
    return v && *v <= 999 ? v : std::nullopt;
  }
  std::string_view whole = s.substr(0, dot), frac = s.substr(dot + 1);
  if (frac.size() > 3 || (whole.empty() && frac.empty())) return std::nullopt;
  auto w = whole.empty() ? std::optional<int>(0) : digits(whole);
  auto f = frac.empty() ? std::optional<int>(0) : digits(frac);
  if (!w || !f || *w != 0) return std::nullopt;
  int thousandths = *f;
  for (std::size_t i = frac.size(); i < 3; ++i) thousandths *= 10;
  return thousandths;
}

}  // namespace

OldRateText parse_old_rate_text(const std::vector<std::string>& lines) {
  OldRateText out;
  std::set<int> lives;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = trim(lines[i]);
    if (line.empty()) continue;
    std::string_view fields[3];
    std::string_view rest = line;
    for (int f = 0; f < 3; ++f) {
      const auto comma = rest.find(',');
      fields[f] = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    const auto life = digits(trim(fields[0]));
    const auto straight = rate(fields[1]), declining = rate(fields[2]);
    if (!life || *life < 1 || *life > 999 || !straight || !declining || !lives.insert(*life).second) {
      out.rows_.clear();
      out.bad_line_ = static_cast<int>(i) + 1;
      return out;
    }
    out.rows_.push_back({*life, *straight, *declining});
  }
  return out;
}

std::string old_rate_text_error(int line) {
  return sj("減価償却率マスタ書き込みエラー（") + std::to_string(line) + sj("行目）");
}

}  // namespace hrb::assets
