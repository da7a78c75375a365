// Test fixture of the single-line entry: a current company with its company master, its account
// master and descriptions from the installation's models, an empty journal and sticky-note file,
// its entry in the registration list, and the system files the screen opens (control file,
// management file, tax-rate master).  Files an installation already holds are used as they are;
// what is missing is written from the installation's text sources.  Then readers of what the
// screen wrote, and the check that the account totals are the sums of the postings.
//
//   testing::Harness h;
//   jtest::Company c = jtest::make_company({.taxation = 2, .entry = 2});
//   h.open("HRB010.DLL", "HRB010");
//
// Texts are UTF-8 here.  A failure of the file layer throws std::runtime_error.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/sls.h"

namespace hrb::jtest {

struct CompanyOptions {
  int business_type = 1;     // JM-BUSINESS-TYPE
  int taxation = 2;          // JM-KZKB: 0 none, 1 exempt, 2 standard, 3 simplified
  int entry = 2;             // JM-SNKB: 0 none, 1 tax included, 2 tax excluded
  int rounding = 1;          // JM-HASU: 1 down, 2 up, 3 half up
  int bookkeeping = 1;       // JM-KEIRIKB: 1 tax-exclusive, 2 tax-inclusive
  int simple_entry = 2;      // JM-KAINYUKB: 1 normal entry, 2 with intervention
  int calendar = 2;          // JM-RKBN: 1 era years, 2 western years
  int save_mark = 1;         // JM-HZKB
  int number = 1;            // company file number
};

// Fiscal year 2024: periods 1-12 the months, 13 the year end, 14 20241299, 15-20 January to June
// 2025.  An era-year company (calendar 1) keeps the same dates with the era year (R6 = 0006).
DJM::Rec make_company(const CompanyOptions& o = {});

// The current company's files.
std::vector<DMT::Rec> postings();
std::vector<DKM::Rec> accounts();
std::optional<DKM::Rec> account(int main, int sub);
DJM::Rec company_master();
std::optional<SLS::Rec> list_entry(int number = 1);
std::optional<std::string> sticky_note(int slip);     // UTF-8, trimmed

// Replaces or adds account records (a sub-account, changed tax regimes ...).
void put_account(const DKM::Rec& r);
// Gives the main account sub-accounts (code and name, UTF-8).
void put_sub_accounts(int main, const std::vector<std::pair<int, const char*>>& subs);
// Writes postings straight into the journal (other entry screens' slips).
void put_postings(const std::vector<DMT::Rec>& recs);

// The differences between the stored period totals and the sums of the postings: for every
// account and period 1-20, debit and credit (a sub-account's postings count for its main account
// too).  Empty when they agree.
std::vector<std::string> totals_mismatches();

// A posting for put_postings (amount, accounts by their codes).
DMT::Rec posting(int kind, int slip, int line, int sub, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amount,
                 std::int64_t date);

// The fields of a posting as a short text: "0-00001-00-0 501000/101000 10000 tax 0 z 0000 sn 0/0 y0 f0".
std::string describe(const DMT::Rec& p);

}  // namespace hrb::jtest
