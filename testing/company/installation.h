// A small installation for the tests of company creation, the company list and the era table:
// the control file, the management file with its era table, the registration list, and tiny
// models (accounts, descriptions, per-account descriptions, fixed-asset table) for the four
// business types, written into the current folder in place of what mkinstall made, so that a
// test knows every record a new company is made from.  Failures throw, as in company.h.
//
//   testing::Harness h;
//   fixture::small_installation();           // no company current, the free entry 0001
//   h.open("HRB310.DLL", "HRB310");
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/records/djm.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "common/records/snr.h"
#include "testing/company/company.h"

namespace hrb::fixture {

// "DATA\D0001JM.DAT" for ("DJM", 1): the path of a company file of company `number`.
std::string data_path(std::string_view id, int number);

// The management file's era table: entries 1, 2 ... (令和 2018 and 平成 1988 unless given).
void write_management(std::vector<std::pair<std::string, int>> eras = {{"令和", 2018}, {"平成", 1988}});
SCMS::Rec management();

// A registration-list entry (its code n * 100 unless given; `free`: a free entry) and the list.
SLS::Rec registration(int n, std::string_view short_name_utf8, int code = 0, bool free = false);
void write_list(const std::vector<SLS::Rec>& entries);
std::vector<SLS::Rec> list_entries();

// One account of the tiny models: code, kind (byte 9), name, short name.
SNR::Rec small_model_account(int code, int kind, std::string_view name, std::string_view short_name);
// The tiny models of the four business types (the model of type t names its sales account
// after t), the general descriptions 1-3, and the fixed-asset table of 201 and 202.
void write_small_models();

// A company master as a test writes it for an existing company, and company `number`'s.
DJM::Rec master_record(int code, std::string_view name_utf8);
void write_master(int number, const DJM::Rec& m);
DJM::Rec master(int number);                          // blank when there is none

// The small installation: the control file naming `company`, the management file, the tiny
// models, and a registration list with the free entry 0001 (as the program makes it at its
// first start).
void small_installation(int company = 0);

}  // namespace hrb::fixture
