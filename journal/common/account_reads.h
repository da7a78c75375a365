// The account master as an entry screen reads it, one account at a time: by the account code
// (main and sub-account code) or by the external code the user types (with the sub-account code).
// An account that is not there is an unknown code.  One that is there but cannot be read (a record
// of the wrong length, a damaged page) is never taken for an unknown code without a word: its
// status is told ("科目マスタ読込エラー。 ｺｰﾄﾞ=92") through `tell`, which the screens give as
// Program::tell_once: the opening of the single-line entry reads an account for each line of the
// last slips it shows, and one damaged account is told once for all of them, not once a line;
// the user's next action that meets it (the code typed) is told again.  Every read that fails
// still fails as before (the account refused as an unknown code).
//
//   journal::AccountReads accounts(km_file_, [this](const std::string& text) { tell_once(text); });
//   if (!accounts.by_code(r, 100, 0)) ...          // `r` left empty: codes 0, texts blank, totals 0
//   if (!accounts.by_external(r, code, 0)) ...
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"

namespace hrb::journal {

class AccountReads {
 public:
  // `tell` shows a message (CP932) to the user.
  AccountReads(files::KeyedFile& km, std::function<void(const std::string&)> tell)
      : km_(km), tell_(std::move(tell)) {}

  bool by_code(DKM::Rec& r, std::int64_t main, std::int64_t sub);
  bool by_external(DKM::Rec& r, int external, int sub);

 private:
  bool read(DKM::Rec& r, int key);
  files::KeyedFile& km_;
  std::function<void(const std::string&)> tell_;
};

}  // namespace hrb::journal
