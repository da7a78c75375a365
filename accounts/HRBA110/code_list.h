// The pages of the external-code lists (form HRBA110A): the main accounts of an account model or
// of the company's account master with their external codes, on the two-column placement of
// every account list (accounts/common/column_list.h).
//
//   CodeListPages pages(frame, business_type, [&](const HRBA110A::Rec& page) { return pr.write(...); });
//   pages.add(record);          // each main account, in key order (bytes 0-64 of either record)
//   bool printed = pages.finish();
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "accounts/common/column_list.h"
#include "common/records/hrba110a.h"

namespace hrb::accounts {

// The frame of every page of one list: caption, company code and title (CP932).
struct CodeListFrame {
  std::string caption, jcd, title;
};
// The frame of the model list of business type 1-4, and of the company list.
CodeListFrame model_frame(int business_type);
CodeListFrame company_frame(int company_code, std::string_view company_name);

// An account as a list cell: external code, a blank, the account code in brackets, two blanks,
// the name cut to what fits without splitting a character (CP932, 30 bytes).
std::string code_cell(std::string_view record);

class CodeListPages {
 public:
  using Output = std::function<void(const HRBA110A::Rec& page)>;
  // `business_type`: the model's type 1-4, or the company's own type for the company list (it
  // decides the cost headings and the section of the accounts 900-999).
  CodeListPages(const CodeListFrame& frame, int business_type, Output out);

  void add(std::string_view record);
  bool finish() { return list_.finish(); }
  int pages() const { return list_.pages(); }

 private:
  HRBA110A::Rec rec_;
  Output out_;
  ColumnList list_;
};

}  // namespace hrb::accounts
