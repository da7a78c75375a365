// Posting a page's total into a profit-and-loss line of the statement record, then the totals
// of that statement again.  Used by every page that carries a total into the profit and loss
// (its "損益計算書に転記" box) and by the manufacturing cost page.  It works on record "1" in
// memory; the page's save rewrites it.
//
//   PostResult r = post_to_account(rec, Statement::Blue, 746, rent_total, skp_path);
//   if (!r) show(r.message(sj("地代家賃(青色申告書)のパラメタが誤っているので転記できません！")));
//   r = post_to_line(rec, Statement::Blue, 40, family_pay);        // a line of its own
//
// A refused posting leaves every byte of the record as it was: the line is found first, then the
// line and the statement's computed lines are worked out, and only when all of them fit their
// 9-digit fields are they stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/dka.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/totals.h"

namespace hrb::hrb150 {

// The two profit-and-loss statements of the record: the blue return's (lines 1-48, parameter
// kind 1) and the income-and-expense statement's (lines 1-39, parameter kind 4).
enum class Statement { Blue, Income };

enum class PostMode {
  Set,      // the line becomes the amount
  Adjust,   // the amount is added to what the line holds
};

enum class PostOutcome {
  Posted,
  NoParameters,     // the parameter file cannot be opened
  WrongParameter,   // no line of the statement lists the account, the first that does lies past
                    // the statement's last line, or it is a computed line (which the totals
                    // would overwrite)
  TooWide,          // the line, or a computed line it feeds, does not fit its 9-digit field
};

struct PostResult {
  PostOutcome outcome = PostOutcome::Posted;
  // Posted: the statement and line posted into; TooWide: the table and line that do not fit
  // (the cost table's line 24 when the manufacturing cost is too wide); else None and 0.
  StatementTable table = StatementTable::None;
  int line = 0;

  explicit operator bool() const { return outcome == PostOutcome::Posted; }
  // What the page shows (CP932): empty when posted; "パラメタが設定されていないので転記できません！"
  // without parameters; the page's own `wrong_parameter` text (CP932) for a wrong parameter; the
  // statement and line for an amount too wide.
  std::string message(std::string_view wrong_parameter) const;
};

// The line amounts of a statement as the totals functions take them, and back into the record
// (every line of the array; the caller has checked that they fit).
BlueLines blue_lines(const DKA::Rec& ka);
IncomeLines income_lines(const DKA::Rec& ka);

// True for the lines the statement's totals compute (blue 4, 6, 7, 33, 34, 39, 45, 46, 48;
// income 4, 7, 9, 10, 35, 36, 37, 39).
bool is_computed_line(Statement s, int line);

// Posts `amount` into line `line` of statement `s` by `mode`, then runs the statement's totals
// (with its manufacturing cost).  A line outside the statement or a computed line is
// WrongParameter.
[[nodiscard]] PostResult post_to_line(DKA::Rec& ka, Statement s, int line, std::int64_t amount,
                                      PostMode mode = PostMode::Set);

// Posts into the line the aggregation parameters at `skp_path` give the main account `account`:
// the first line from 01 upwards of the statement's kind, table 1, that lists it.  The
// parameter file is opened for input and closed again within the call.
[[nodiscard]] PostResult post_to_account(DKA::Rec& ka, Statement s, int account, std::int64_t amount,
                                         std::string_view skp_path, PostMode mode = PostMode::Set);

// The manufacturing cost page's posting: the manufacturing cost of both statements becomes the
// last line of the cost table (line 24), then the totals of both (and the balance sheet's line
// 22 after the blue line 46).  TooWide, with nothing stored, when it or a total does not fit.
[[nodiscard]] PostResult post_manufacturing_cost(DKA::Rec& ka);

}  // namespace hrb::hrb150
