// The transfer of a page's totals into the profit and losses of a statement record (転記: the
// "損益計算書に転記" box of the schedule, payroll, allowance and deduction pages): each amount
// replaces one line of a statement, then that statement's chain (its computed lines and what
// follows them, as the balance sheet follows the blue return's line 46) is worked out again.
// Every hub transfers through this one program; a hub gives its two statements as data.
//
//   const Transfer rent[] = {{Statement::Blue, 746, 0, total, sj("地代家賃(青色申告書)のパラメタが…")},
//                            {Statement::Income, 746, 0, total, sj("地代家賃(収支内訳書)のパラメタが…")}};
//   TransferResult transfer() override {   // a page (page_frame.h): the save tells and decides
//     TransferResult r = transfer_totals(record(), kBook, rent, skp_path);
//     if (r.too_wide) refuse();   // where a page keeps its save back for a line too wide
//     return r;
//   }
//
// The rules, the same for every hub:
// - An amount goes into the line the aggregation parameters give its main account (the first
//   line from 01 of the statement's kind, table 1, that lists it), or into a fixed line.
// - Without a parameter file, or with one that cannot be read, where an amount needs one, there
//   is one message (the missing file's, or the name and status of the one that cannot be read) and
//   nothing is transferred; fixed lines alone need no parameters.  Without the file the page's
//   save stores the page's own part all the same; a file that is there but could not be read
//   gives failed_read, on which the page's save stores nothing (page_frame.h), and its message
//   says that the page was not stored: the page's part would go in beside lines its figures were
//   never transferred into.
// - An account no usable line lists, a line past the statement's last or a computed line (which
//   the chain would overwrite at once) gives that amount's own text; the others go on.
// - A line too wide for its field, or a computed line or balance-sheet line it feeds, is told
//   for every amount it concerns, and then nothing at all is transferred: every byte of the
//   record stays as it was.  The work is done on a copy, which the record takes only whole.
// - Amounts that share a line: the later replaces the earlier.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/record.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"
#include "statements/common/parameters.h"

namespace hrb::statements {

// The box "損益計算書に転記" of a page that transfers its totals into the profit and losses.
inline constexpr std::string_view kTransferBox = "CHECK1";

// The two profit and losses of a statement record: the blue return's and the income-and-expense
// statement's.
enum class Statement { Blue, Income };

// One amount to transfer.
struct Transfer {
  Statement statement;
  int account = 0;               // into the line the parameters give this main account, or
  int line = 0;                  // into this fixed line (account 0)
  std::int64_t amount = 0;
  std::string wrong_parameter;   // CP932: the page's text when no usable line is found
};

// A statement and main account a page transfers its one total into, with the page's text.
struct TransferTarget {
  Statement statement;
  int account;
  std::string_view wrong_parameter;   // UTF-8: no usable line lists the account
};

// `total` into each of `targets`, in their order.
inline std::vector<Transfer> to_targets(std::span<const TransferTarget> targets, std::int64_t total) {
  std::vector<Transfer> amounts;
  amounts.reserve(targets.size());
  for (const TransferTarget& t : targets) amounts.push_back({t.statement, t.account, 0, total, sj(t.wrong_parameter)});
  return amounts;
}

// A hub's statements in its record, as the transfer takes them.
template <class Rec>
struct TransferBook {
  struct Side {
    int kind;                        // the aggregation parameter kind (table 1)
    files::Packed amounts;           // element n: line n
    int last_line;
    std::span<const int> computed;   // the lines its chain works out
  };
  Side blue, income;
  // Works out statement `s`'s chain on `rec` and stores it; the notice (CP932) of the first line
  // that does not fit (then `rec` may be half worked: the transfer drops it), or empty.
  std::string (*chain)(Rec& rec, Statement s);
  // The notice (CP932) of line `line` of `s` too wide for its field.
  std::string (*too_wide)(Statement s, int line);

  const Side& side(Statement s) const { return s == Statement::Blue ? blue : income; }
};

struct TransferResult {
  std::vector<std::string> messages;   // CP932, in order: every amount refused, and why
  bool too_wide = false;               // a line did not fit: nothing was transferred
  bool no_parameters = false;          // no parameter file, or none that reads: nothing was transferred
  bool failed_read = false;            // a read it hangs on failed (the file is there and could not
                                       // be read): the page's save stores nothing
  std::vector<files::FieldInfo> lines; // the lines it wrote an amount into (none when nothing was
                                       // transferred): this year's from then on (closing_year.h)

  // True when every amount was transferred.
  explicit operator bool() const { return messages.empty(); }
};

// The message of a missing parameter file (CP932).
inline std::string no_parameters_message() { return sj("パラメタが設定されていないので転記できません！"); }

// The message of a parameter file at `path` that is there but could not be read (`st`), in a
// page's save, which then stores nothing (CP932).
inline std::string unread_parameters_transfer_message(std::string_view path, files::FileStatus st) {
  return unreadable_parameters_message(path, st) + sj("\r\r転記できなかったため、この画面の内容は保存していません。");
}

// The line of `account` in `side` as the transfer takes it: Found with the line; NoParameters;
// Unreadable; NotListed also for a computed line, PastLastLine for one past the statement's last.
template <class Rec>
ParameterLine transfer_line(const typename TransferBook<Rec>::Side& side, int account, std::string_view skp_path) {
  ParameterLine found = find_parameter_line(skp_path, side.kind, account, side.last_line);
  if (found.outcome == LineLookup::Found && std::ranges::find(side.computed, found.line) != side.computed.end())
    found.outcome = LineLookup::NotListed;
  return found;
}

// Transfers every amount (see above).
template <class Rec>
TransferResult transfer_totals(Rec& ka, const TransferBook<Rec>& book, std::span<const Transfer> amounts,
                               std::string_view skp_path) {
  TransferResult r;
  Rec work = ka;
  bool touched[2] = {false, false};
  std::vector<files::FieldInfo> written;
  for (const Transfer& t : amounts) {
    const auto& side = book.side(t.statement);
    int line = t.line;
    if (t.account != 0) {
      const ParameterLine found = transfer_line<Rec>(side, t.account, skp_path);
      if (found.outcome == LineLookup::NoParameters || found.outcome == LineLookup::Unreadable) {
        // The same for every amount: told once.
        r.failed_read = found.outcome == LineLookup::Unreadable;
        r.messages.assign(1, r.failed_read ? unread_parameters_transfer_message(skp_path, found.status)
                                           : no_parameters_message());
        r.no_parameters = true;
        r.too_wide = false;
        return r;
      }
      line = found.outcome == LineLookup::Found ? found.line : 0;
    } else if (line < 1 || line > side.last_line || std::ranges::find(side.computed, line) != side.computed.end()) {
      line = 0;
    }
    if (line == 0) {
      r.messages.push_back(t.wrong_parameter);
      continue;
    }
    if (!store_amount(work, side.amounts.at(line), t.amount)) {
      r.messages.push_back(book.too_wide(t.statement, line));
      r.too_wide = true;
      continue;
    }
    touched[t.statement == Statement::Blue ? 0 : 1] = true;
    written.push_back(side.amounts.at(line));
  }
  if (r.too_wide) return r;
  for (Statement s : {Statement::Blue, Statement::Income}) {
    if (!touched[s == Statement::Blue ? 0 : 1]) continue;
    if (std::string wide = book.chain(work, s); !wide.empty()) {
      r.messages.push_back(std::move(wide));
      r.too_wide = true;
    }
  }
  if (!r.too_wide) {
    ka = work;
    r.lines = std::move(written);
  }
  return r;
}

}  // namespace hrb::statements
