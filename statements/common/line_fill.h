// The statement lines a hub's aggregation fills from its parameter lines: for each line of one
// parameter table that exists, its name by the line's name source and its amounts (the closing
// balance, and for a balance sheet the opening one) from the sum of its accounts.
//
//   const LineTable blue{.kind = 3, .table = SKP::kProfitAndLoss, .last = 48,
//                        .lines = {DKA170::KA_AOIRO_KMK, std::nullopt, DKA170::KA_AOIRO_GAK}};
//   if (LineNotice n = fill_lines(rec.data(), kp, accounts, kReversed, blue)) (tell n.line; store nothing)
//
// A line absent from the parameters keeps what it holds.  One rule in every table of every hub: a
// line whose slot 1 names an account (not 000) the company lacks stops the fill (WrongAccount),
// whatever its name source, so that nothing is named or summed from an account that was not
// read; so does a sum its field cannot hold (TooWide) and a line that could not be read
// (Unreadable, never taken for a line that is not there): nothing of such a line is stored, and
// the caller stores nothing of the run.
#pragma once

#include <optional>
#include <span>

#include "common/records/skp.h"
#include <string>

#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record.h"
#include "statements/common/line_sums.h"

namespace hrb::statements {

// The fields of one side of a table, element n for line n (or n - split).
struct LineColumns {
  files::X name;
  std::optional<files::Packed> opening;   // the balance at the start of the year, where kept
  files::Packed closing;
};

struct LineTable {
  int kind = 0, table = 0, last = 0;      // parameter lines 1..last of (kind, table)
  LineColumns lines;                      // lines 1..split (all of them when split is 0)
  std::optional<LineColumns> second;      // lines split+1..last, element line - split
  int split = 0;
};

struct LineNotice {
  enum class Kind { None, WrongAccount, TooWide, Unreadable } kind = Kind::None;
  int line = 0;   // the parameter line
  files::FileStatus status = files::status::kOk;   // Unreadable: the read's
  explicit operator bool() const { return kind != Kind::None; }
};

// Parameter line (kind, table, line): read, none ("23": the line is not there), or failed.
[[nodiscard]] files::Got<SKP::Rec> read_parameter_line(files::KeyedFile& skp, int kind, int table, int line);

// The box (CP932) of a parameter line the aggregation could not read (`st`), naming the
// installation's parameter file: an aggregation that meets one stores nothing.
[[nodiscard]] std::string unreadable_line_message(files::FileStatus st);

// The line's name by its name source: 1 the slot-1 account's short name, 2 the parameter's own
// print name; any other source leaves the name as it is.
void set_line_name(char* rec, const files::X& field, const SKP::Rec& p, const AccountLookup& account);

[[nodiscard]] LineNotice fill_lines(char* rec, files::KeyedFile& skp, const AccountLookup& account,
                                    std::span<const int> reversed, const LineTable& t);

}  // namespace hrb::statements
