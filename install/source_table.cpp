#include "install/source_table.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/text/text.h"

namespace hrb::install {
namespace {

std::vector<std::string> split_cells(std::string_view line, char separator) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find(separator, start);
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

const std::string& Row::operator[](std::size_t i) const {
  static const std::string empty;
  return i < cells.size() ? cells[i] : empty;
}

Table Table::read(const std::filesystem::path& file, const std::vector<std::string_view>& header, bool more_cells,
                  char separator) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file.filename().string() + ": the source file cannot be read (" + file.string() + ")");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(file.filename().string(), text.str(), header, more_cells, separator);
}

Table Table::parse(std::string name, std::string_view text, const std::vector<std::string_view>& header, bool more_cells,
                   char separator) {
  Table t;
  t.name_ = std::move(name);
  int n = 0;
  bool have_header = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line(text.substr(at, end - at));
    at = end + 1;
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);   // a byte-order mark
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = split_cells(line, separator);
    if (cells.empty()) continue;
    if (!have_header) {
      std::vector<std::string> want(header.begin(), header.end());
      if (cells != want) {
        std::string expected;
        for (auto h : header) expected += (expected.empty() ? "" : std::string(1, separator)) + std::string(h);
        throw SourceError(t.name_ + ":" + std::to_string(n) + ": the header line must be \"" + expected + "\"");
      }
      have_header = true;
      continue;
    }
    if (!more_cells && cells.size() > header.size())
      throw SourceError(t.name_ + ":" + std::to_string(n) + ": more cells than the header names");
    t.rows_.push_back(Row{n, std::move(cells)});
  }
  if (!have_header) throw SourceError(t.name_ + ": no header line");
  return t;
}

std::string Table::at(const Row& row) const { return name_ + ":" + std::to_string(row.line) + ": "; }

void Table::fail(const Row& row, const std::string& what) const { throw SourceError(at(row) + what); }

std::string cp932_exact(std::string_view utf8) {
  std::string cp = sj(utf8);
  if (to_utf8(cp) != utf8) throw std::invalid_argument("\"" + std::string(utf8) + "\" holds characters that CP932 has not");
  return cp;
}

std::int64_t Cell::digits(std::size_t col, int n) const {
  const std::string& s = row[col];
  if (s.size() != static_cast<std::size_t>(n) || !all_digits(s))
    table.fail(row, "column " + std::to_string(col + 1) + " must be " + std::to_string(n) + " digits, not \"" + s + "\"");
  return std::stoll(s);
}

std::int64_t Cell::integer(std::size_t col, std::int64_t lo, std::int64_t hi) const {
  const std::string& s = row[col];
  std::string_view body = s;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) body.remove_prefix(1);
  if (!all_digits(body) || body.size() > 12)
    table.fail(row, "column " + std::to_string(col + 1) + " must be a whole number, not \"" + s + "\"");
  const std::int64_t v = std::stoll(s);
  if (v < lo || v > hi)
    table.fail(row, "column " + std::to_string(col + 1) + " must lie between " + std::to_string(lo) + " and " +
                        std::to_string(hi) + ", not " + s);
  return v;
}

std::int64_t Cell::scaled(std::size_t col, int decimals) const {
  const std::string& s = row[col];
  const std::size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  const std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  if (!all_digits(whole) || whole.size() > 9 || (dot != std::string::npos && !all_digits(frac)) ||
      frac.size() > static_cast<std::size_t>(decimals))
    table.fail(row, "column " + std::to_string(col + 1) + " must be a number with at most " + std::to_string(decimals) +
                        " decimals, not \"" + s + "\"");
  std::int64_t v = std::stoll(whole);
  for (int i = 0; i < decimals; ++i) v = v * 10 + (static_cast<std::size_t>(i) < frac.size() ? frac[i] - '0' : 0);
  return v;
}

std::string Cell::text(std::size_t col, std::size_t width, bool allow_empty) const {
  const std::string& s = row[col];
  if (s.empty() && !allow_empty) table.fail(row, "column " + std::to_string(col + 1) + " must not be empty");
  std::string cp;
  try {
    cp = cp932_exact(s);
  } catch (const std::invalid_argument& e) {
    table.fail(row, e.what());
  }
  if (cp.size() > width)
    table.fail(row, "\"" + s + "\" takes " + std::to_string(cp.size()) + " bytes; the field holds " + std::to_string(width));
  return cp;
}

std::int64_t Cell::date(std::size_t col) const {
  const std::int64_t v = digits(col, 8);
  const std::int64_t y = v / 10000, m = v / 100 % 100, d = v % 100;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool ok = y >= 1868 && m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1] + (m == 2 && leap(y) ? 1 : 0);
  if (!ok) table.fail(row, "column " + std::to_string(col + 1) + " is no date: " + row[col]);
  return v;
}

}  // namespace hrb::install
