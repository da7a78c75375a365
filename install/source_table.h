// The text sources of the installation: UTF-8 files of tab-separated columns, one record a line,
// lines starting with "#" are comments, blank lines are skipped, and the first other line names
// the columns.  A bookkeeper reads and edits them in a text editor or a spreadsheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::install {

// A fault in a source file, with the file and line it was found on.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Row {
  int line = 0;                      // line number in the file, from 1
  std::vector<std::string> cells;    // trailing empty cells dropped
  // The cell of a column; an empty string for a column the line leaves out.
  const std::string& operator[](std::size_t i) const;
};

class Table {
 public:
  // Reads `file`; its header line must be exactly `header`.  With `more_cells` a line may carry
  // cells beyond the last named column (lists such as the texts of an account); without it a
  // line with more cells than the header is an error.  `separator` splits the cells (a comma for
  // the CSV sources).
  static Table read(const std::filesystem::path& file, const std::vector<std::string_view>& header,
                    bool more_cells = false, char separator = '\t');
  // The same of a source's text `text` (a file's whole, built into a program), named `name` in
  // its messages ("cms.tsv").
  static Table parse(std::string name, std::string_view text, const std::vector<std::string_view>& header,
                     bool more_cells = false, char separator = '\t');

  const std::vector<Row>& rows() const { return rows_; }
  const std::string& name() const { return name_; }
  // "snr1.tsv:12: " for messages about a row.
  std::string at(const Row& row) const;
  [[noreturn]] void fail(const Row& row, const std::string& what) const;

 private:
  std::string name_;
  std::vector<Row> rows_;
};

// Checks and conversions of one cell; each throws SourceError naming the table and row.
struct Cell {
  const Table& table;
  const Row& row;

  // Exactly `n` decimal digits ("007"); returns their value.
  std::int64_t digits(std::size_t col, int n) const;
  // A whole number, optionally signed, in [lo, hi].
  std::int64_t integer(std::size_t col, std::int64_t lo, std::int64_t hi) const;
  // A decimal number with at most `decimals` decimals ("0.334", "10.00"), returned scaled by
  // 10^decimals; no sign allowed.
  std::int64_t scaled(std::size_t col, int decimals) const;
  // The text as CP932, at most `width` bytes; every character must exist in CP932.
  std::string text(std::size_t col, std::size_t width, bool allow_empty = false) const;
  // A date YYYYMMDD that exists in the calendar.
  std::int64_t date(std::size_t col) const;
};

// CP932 for a UTF-8 text; throws std::invalid_argument naming the text when it holds a character
// CP932 has not.
std::string cp932_exact(std::string_view utf8);

}  // namespace hrb::install
