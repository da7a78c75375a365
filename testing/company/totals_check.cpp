// totals-check DIR...
//
// For the current company of each installation folder DIR: every account's stored debit and
// credit totals of periods 1 to 20 must equal the sums of its postings (a sub-account's postings
// counting for its main account too), the invariant that the recovery of the account totals
// relies on.  Prints each difference; exits 1 when there is one or the company master has no record,
// 2 when a folder has no company.
#include <cstdio>
#include <filesystem>

#include "testing/company/company.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int status = 0;
  const fs::path home = fs::current_path();
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    fs::current_path(home);
    fs::current_path(argv[i], ec);
    if (ec) {
      std::fprintf(stderr, "totals-check: no folder %s\n", argv[i]);
      status = 2;
      continue;
    }
    const auto postings = hrb::fixture::postings();
    const auto accounts = hrb::fixture::accounts();
    if (accounts.empty()) {
      std::fprintf(stderr, "totals-check: %s: no current company\n", argv[i]);
      status = 2;
      continue;
    }
    // Without the company master every posting would fall into period 20 and the check would
    // print a difference for every total: the missing record is the finding.
    if (hrb::fixture::read_all<hrb::DJM::Rec>(hrb::DJM::decl(), hrb::fixture::path_of("DJM ")).empty()) {
      std::printf("%s: the company master has no record\n", argv[i]);
      if (status == 0) status = 1;
      continue;
    }
    const auto differences = hrb::fixture::totals_mismatches();
    std::printf("%s: %zu postings, %zu accounts, %zu differences\n", argv[i], postings.size(), accounts.size(),
                differences.size());
    for (const auto& d : differences) std::printf("  %s\n", d.c_str());
    if (!differences.empty() && status == 0) status = 1;
  }
  return status;
}
