// Seeds of the scenario tests: the screens E2ESEED, E2EPRSEED and PKSEED, which the scenarios
// open on the company they have just created through the setup menu, fill its files (and the
// system files the model editors work on) with a small known content through the file layer.
// No test framework here: the seeds are module libraries the scenario runner loads.  Only the
// scenarios link this (target hrb_accounts_seed); no installation takes it.
//
//   namespace seed = accounts::seed;
//   std::vector<DKM::Rec> km = {seed::account(100, 0, 100, 0, 0, "現金"), ...};
//   seed::write_file(DKM::decl(), "DKM ", km);
//
// Texts are UTF-8 here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/snr.h"
#include "runtime/files/keyed_file.h"

namespace hrb::accounts::seed {

// File `id` (FGET-PRC: of the current company, or a system file for an S id) made anew with
// these records.  False when it cannot be opened or a record cannot be written.
template <class Rec>
bool write_file(const files::FileDecl& decl, std::string_view id, const std::vector<Rec>& recs) {
  common::FileIds ids;
  files::KeyedFile f(decl);
  if (f.open(ids.fget_prc(id), files::OpenMode::Output) != files::status::kOk) return false;
  bool ok = true;
  for (const Rec& r : recs) ok = f.write(r) == files::status::kOk && ok;
  return f.close() == files::status::kOk && ok;
}

// A new account record: code, external code, account switch (KM-HJKB), side, names (the short
// name the name when empty).
DKM::Rec account(int main, int sub, int external, int kind, int side, std::string_view name,
                 std::string_view short_name = {});
// The account model record of an account (the bytes the two layouts share).
SNR::Rec model_account(const DKM::Rec& account);
std::vector<SNR::Rec> model_of(const std::vector<DKM::Rec>& accounts);

// A general description and an account's description texts (1, 2 ...).
DTM::Rec description(int code, std::string_view text);
DTK::Rec account_descriptions(int main, int sub, const std::vector<std::string_view>& texts);

// One posting of a journal line: side 0 debit (account `account`, counter account `counter`) or
// 1 credit, with its slip, line, date, amount and description.
DMT::Rec posting(int side, int slip, int line, std::int64_t date, std::int64_t account, std::int64_t counter,
                 std::int64_t amount, std::string_view text);

}  // namespace hrb::accounts::seed
