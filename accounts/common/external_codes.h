// The external account codes (外部コード) of a chart of accounts: a second number of each main
// account, 1 to 999, that the main account's sub-accounts share.  They are kept in the four
// account models (SNR1-SNR4) and in a company's account master (DKM), at bytes 6-8 of both
// records; in the account master they are part of a unique alternate key (code + sub-account),
// so the main accounts of a company must have distinct codes.
//
//   std::vector<CodeRow> rows = ...;                    // from the list on the screen
//   if (Refusal r = check_codes(rows)) { ...r.message at row r.row... }
//   std::string failed = store_codes(km, rows);        // "" when stored
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"

namespace hrb::accounts {

// One main account of the list and the code typed for it (the cell's value as typed); the code
// the screen loaded for it, when it loaded one (a medium's codes are stored over what stands).
struct CodeRow {
  int main = 0;
  Decimal code;
  std::optional<Decimal> loaded;
};

// Why the list cannot be stored, at which row (counted from 1); row 0: it can.
struct Refusal {
  int row = 0;
  std::string message;   // CP932
  explicit operator bool() const { return row != 0; }
};

// The check before storing, from the last row up: the last row without a code, with a code that
// is not a whole number 1-999, or repeating the code of a row above it, is the row refused.
Refusal check_codes(const std::vector<CodeRow>& rows);

// Gives each row's main account and every sub-account of it the row's code, in the open file
// (an account model or an account master, open for update); no other byte of any record and no
// other record changes.  Everything is one unit: stored whole or not at all.  Codes may change
// places between accounts (the unique key of the account master is never broken on the way).
// A row whose main account another program has given another code since the screen loaded it
// (its `loaded`), which the row would store over, stops the whole change: status "9C", told as
// common::changed_since_loaded_text says it.
// "" when stored; otherwise what failed (CP932), the file as it was.  A failure of the file on
// the way or at the commit is told as common::WholeChange tells it (`status` then set to it when
// given): a file another program holds past the wait ("93") as the file in use, with `stopped`
// (UTF-8, the run's own closing line) when given and the line that it can be stored again; a
// damaged file with the recovery; any other as a read or a write error with its code.
std::string store_codes(files::KeyedFile& file, const std::vector<CodeRow>& rows, std::string_view stopped = {},
                        files::FileStatus* status = nullptr);

}  // namespace hrb::accounts
