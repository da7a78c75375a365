// The conversions of a company for the consumption-tax rate changes (the 10 % conversion HRB820,
// the 8 % conversion HRB810): first a plan, worked out by reading only, that checks everything and
// says what would change; then its application in one unit of the company master, the account
// master and the journal, so that a conversion happens whole or not at all, also when the program
// dies on the way.
//
//   const tax::PlanResult p = tax::plan_ten_percent(jm, km, mt);
//   if (!p.refusal.empty()) { message_box(p.refusal); return; }       // nothing written
//   if (p.plan.empty()) { ... already converted ... }
//   tax::Applied a = tax::apply(p.plan, jm, km, mt, [&](int n) { show_count(n); });
//
// A tax class's first digit names its rate generation (1 5 %, 2 8 %, 3 reduced 8 %, 4 10 %); the
// conversions move a class of 2000 or more between generations by adding or subtracting 1000 or
// 2000, and never touch a class below 2000.  Amounts, dates and totals are never changed: only the
// accounts' tax regimes, the postings' tax class and the company master's rate fields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/keyed_file.h"

namespace hrb::tax {

// ---- the class steps of a rate generation
// Up by `generations` (a class of 2000 or more); nullopt when the result no longer fits 4 digits.
std::optional<int> generation_up(int cls, int generations);
// Down by one generation (a class of 2000 or more).
int generation_down(int cls);
// The 8 % generation's classes (first digit 2) back to the 5 % generation (first digit 1).
int eight_to_five(int cls);
// Whether a 4-byte class field holds a number (digits; a blank counts as 0, as in every zoned field).
bool class_field_ok(std::string_view four_bytes);

// The dates of the rate changes (western).
inline constexpr std::int32_t kFivePercentStart = 19970401;
inline constexpr std::int32_t kEightPercentStart = 20140401;
inline constexpr std::int32_t kTenPercentStart = 20191001;

// ---- the plan
// An account's regimes before and after: its bytes 13-44 (regimes 1 and 2) and 691-706 (regime 3).
struct AccountChange {
  std::string code;                  // the 6-byte key
  std::string before, after;         // 48 bytes each
};
struct PostingChange {
  std::array<char, 9> key;           // MT-KEY, the prime key
  std::int16_t before, after;        // MT-ZKBN
};
struct Plan {
  std::vector<AccountChange> accounts;
  std::vector<PostingChange> postings;
  std::optional<std::string> company_before, company_after;   // bytes 594-604 of the company master
  bool empty() const { return accounts.empty() && postings.empty() && !company_after; }
};
struct PlanResult {
  Plan plan;
  std::string refusal;               // CP932; not empty: the company is not converted, nothing changes
  std::string company_name;          // CP932, trimmed
};

// The 10 % conversion: the 2014 catch-up of accounts whose regime 2 still starts 19970401 (and
// then the postings before 2014-04-01 one generation down, decided from the accounts as read),
// regime 3 from 2019-10-01 for the accounts whose regime 3 is not in use, the rate 10 with the
// second business class and its date when the rate is not 10 yet.  The files are open for update.
PlanResult plan_ten_percent(files::KeyedFile& jm, files::KeyedFile& km, files::KeyedFile& mt);

// The 8 % conversion: regimes 1 and 2 from the business type's model (`model`, open for input) for
// the accounts whose regime 2 still starts 19970401 and whose main account the model has, the
// postings before 2014-04-01 of the 8 % generation back to the 5 % generation, the rate 08.  A
// company at the rate 10 is refused.
PlanResult plan_eight_percent(files::KeyedFile& jm, files::KeyedFile& km, files::KeyedFile& mt,
                              files::KeyedFile& model);

// ---- the application
struct Applied {
  files::FileStatus status = files::status::kOk;
  std::string failed;                // CP932: the message of what failed ("科目マスタが更新出来ませんでした！")
  int accounts = 0, postings = 0;    // what was changed
};
// Writes the plan as one unit: every change or, after a failure, none (the unit is given up,
// what it wrote undone, also when the commit itself fails; a kill before the commit leaves
// nothing written).  `progress` is told the number of accounts changed so far, then
// `posting_progress` (when given) the number of postings changed so far, from 1 (no commit
// happens meanwhile).
Applied apply(const Plan& plan, files::KeyedFile& jm, files::KeyedFile& km, files::KeyedFile& mt,
              const std::function<void(int)>& progress = {}, const std::function<void(int)>& posting_progress = {});

}  // namespace hrb::tax
