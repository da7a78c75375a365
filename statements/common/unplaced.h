// What an aggregation checks once the statement lines are filled: the accounts with a balance
// that a form of the hub leaves off its lines, and a balance sheet whose two sides differ.  Either
// leaves the statements apart from the books, so each is told by a box of its own (the run shows
// them before its completion notice), never kept quiet; the record is stored all the same.
//
// Each form the hub fills is judged on its own, as a business files one of them and that one must
// give the books' figures: an account one form carries is still told when another form of the hub
// leaves it off, naming that form.
//
//   const Unplaced left = unplaced_accounts(skp, forms, accounts.all());
//   for (const std::string& m : unplaced_messages(left, forms, key)) hub.message_box(m);
//   if (std::string m = unbalanced_message(balance_sheet(rec)); !m.empty()) hub.message_box(m);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"
#include "statements/common/balance_sheet.h"

namespace hrb::statements {

// One parameter table a hub aggregates: lines 1..last of (kind, table), of which the `computed`
// ones are worked out afresh after the accounts are summed.
struct ParameterTable {
  int kind = 0, table = 0, last = 0;
  std::span<const int> computed = {};
};

// The two forms of a hub.  A blue return holds a balance sheet: every account with a balance is
// on one of its lines.  An income-and-expense statement holds the profit and loss alone: the
// accounts from 500 on are on its lines, but those it leaves off on purpose (kOffTheIncomeStatement).
enum class FormKind { BlueReturn, IncomeStatement };

// A form a hub fills: which it is, its parameter kind as the parameter screen lists it, and the
// tables whose lines make it (a general business's income-and-expense statement takes the blue
// return's manufacturing cost as well).
struct StatementForm {
  FormKind form = FormKind::BlueReturn;
  int kind = 0;
  std::vector<ParameterTable> tables;
};

// What an income-and-expense statement leaves off its lines on purpose, each for its reason
// (UTF-8): the income of another kind, which the blue return carries on its balance sheet as
// 事業主借 or 事業主貸 instead of in the business income, and the family employees' wages, as the
// form takes the deduction typed on it.
struct LeftOff {
  int code;
  bool on_owner_lines;   // carried on the blue return's balance sheet as 事業主借 or 事業主貸
  std::string_view reason;
};
inline constexpr LeftOff kOffTheIncomeStatement[] = {
    {707, false, "専従者給与: the income-and-expense statement takes the family-employee deduction typed on it"},
    {802, true, "受取配当金: dividends are income of another kind (配当所得), carried as 事業主借"},
    {881, true, "固定資産売却益: a gain on a sale is income of another kind (譲渡所得), carried as 事業主借"},
    {891, true, "固定資産売却損: a loss on a sale is income of another kind (譲渡所得), carried as 事業主貸"},
};

// A main account the statements leave out, with its balance by its balance side.
struct UnplacedAccount {
  int code = 0;
  std::string name;   // CP932, the account's name without its trailing blanks
  std::int64_t opening = 0, closing = 0;
};

struct Unplaced {
  std::vector<UnplacedAccount> nowhere;                // on no line of any table of the hub
  std::vector<std::vector<UnplacedAccount>> off_form;  // by form, as `forms`: on another form's lines, on none of its own
  // The parameter file's read that failed ("00" when none did): no account is then judged, since
  // the lines not read would list accounts that are on a line.
  files::FileStatus unread;
};

// The main accounts of `accounts` (the company's, in code order) with a balance at the start or
// the end of the year that the hub's `forms` leave off their lines.  A line takes the codes of its
// thirty slots when it is within its table's lines, is no computed line (its sum would be
// replaced) and its slot 1 names an account (slot 1 of 000 makes the line zero).
[[nodiscard]] Unplaced unplaced_accounts(files::KeyedFile& skp, std::span<const StatementForm> forms,
                                         std::span<const DKM::Rec> accounts);

// The boxes (CP932) that name every account of `left` with its code, name and balance, at most
// kUnplacedPerBox a box: first those on no line at all, then form by form those a form leaves off,
// naming the form and its kind.  Each sends the user to `key`, the caption (CP932) of the hub's key
// that opens the parameters (the hubs word it each in its own way); none when `left` is empty.
// A parameter file whose read failed is the one box of its failure (unreadable_parameters_message,
// the file at `parameters_path`).
inline constexpr std::size_t kUnplacedPerBox = 10;
[[nodiscard]] std::vector<std::string> unplaced_messages(const Unplaced& left, std::span<const StatementForm> forms,
                                                         std::string_view key, std::string_view parameters_path = {});

// The box (CP932) of a balance sheet whose total rows differ, at the start or the end of the
// year, with both totals and the difference; empty when both columns agree.
[[nodiscard]] std::string unbalanced_message(const BalanceSheet& b);

}  // namespace hrb::statements
