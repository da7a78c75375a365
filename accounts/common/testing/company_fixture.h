// Test fixture of the account screens: a current company with its company master and account
// master, made through the file layer in the current folder (the harness's installation), and
// readers of what the screens wrote.
//
//   testing::Harness h;
//   accounts::fixture::make_company("山田商店", 1);
//   accounts::fixture::write_accounts({accounts::fixture::account(100, 0, 100, "現金")});
//   h.open("HRB320.DLL", "HRB320");
//
// Texts are UTF-8 here.  Failures of the file layer fail the test (ADD_FAILURE).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/snr.h"

namespace hrb::accounts::fixture {

// Makes company `number` current (control file record 1) and writes its company master record
// "1": name, business type, fiscal year 2024-04-01 with period p starting on the first day of
// the p-th month (period 14, the closing period, carries day 99).  Without `with_master` the
// company is current but has no company master record.
DJM::Rec make_company(std::string_view name = "山田商店", int business_type = 1, int number = 1,
                      bool with_master = true);
// The control file says no company is current.
void no_company();

// An account record: code, external code, names, side; tax regimes and amounts zero.
DKM::Rec account(int main, int sub, int external, std::string_view name, std::string_view short_name = {},
                 int side = 0);
// Replaces the current company's account master by these records.
void write_accounts(const std::vector<DKM::Rec>& recs);
// The account master of the current company, in key order; one record by code.
std::vector<DKM::Rec> read_accounts();
std::optional<DKM::Rec> read_account(int main, int sub);
// The installation's account model of a business type turned into an account master as company
// creation does for a corporation (records::account_from_model: the model's names kept); empty
// when the installation has no model file.
std::vector<DKM::Rec> model_accounts(int business_type);

// Per-account descriptions (DTK) of the current company.
void write_descriptions(int main, int sub, const std::vector<std::string>& texts);
std::optional<std::vector<std::string>> read_descriptions(int main, int sub);   // 40 texts, trimmed

// Account model files (SNR1-SNR4) of the installation.
SNR::Rec model_account(int main, int sub, int external, std::string_view name, std::string_view short_name = {});
void write_model(int business_type, const std::vector<SNR::Rec>& recs);
std::vector<SNR::Rec> read_model(int business_type);

// A text field of a record as UTF-8 without trailing blanks.
std::string utf8(std::string_view cp932);

}  // namespace hrb::accounts::fixture

namespace hrb::testing {
class Harness;
}

namespace hrb::accounts::fixture {

// A screen "CALLER" (library "CALLER") that opens the account pickers as the entry screens do:
// open() writes `area` (six digits) into KAMOKUHYOUJI-COMMON-AREA, opens the picker without
// waiting and disables itself when the open succeeded; its CLOSECHILD enables it again and keeps
// the area's six digits in `answers`.
class PickerCaller {
 public:
  explicit PickerCaller(testing::Harness& h);
  // The open's result.
  int open(std::string_view library, std::string_view screen, std::string_view area);
  std::vector<std::string> answers;

 private:
  testing::Harness& h_;
};

}  // namespace hrb::accounts::fixture
