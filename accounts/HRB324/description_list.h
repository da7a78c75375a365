// The pages of the description lists.
//
// The general list: every description that has a text, in code order, 116 a page (the left
// column first), each page with the company's code and name.
//
// The per-account list: for every account whose description record has a text, its texts two to
// a line under the account's code label (the first line) and name label (the second), then a
// line of two empty bracketed slots; accounts on one page are separated by a rule line.  A page
// is a header and 58 lines; an account that would end just at the foot of a page, or that finds
// fewer than two lines left, begins on a new page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "hrb324_records.h"

namespace hrb::accounts {

class GeneralListPages {
 public:
  using Output = std::function<void(const HRB324A::Rec& page)>;
  // `company_code`, `company_name`: the company master's 6 and 40 bytes.
  GeneralListPages(std::string_view company_code, std::string_view company_name, Output out);
  // A description record in code order; one whose text is blank takes no position.
  void add(std::string_view code, std::string_view text);
  // Hands on the last page.  False when no description had a text (nothing handed on).
  bool finish();

 private:
  void output_page();

  std::string code_, name_;
  Output out_;
  HRB324A::Rec rec_;
  int position_ = 1;
  bool found_ = false;
};

// The 14-byte labels of an account: "(" code, "-" and sub code for a sub-account (four blanks for
// a main account), ")", five blanks; and the first 14 bytes of its name.  Without an account
// record the description record's own main number stands in the code label and the name label
// is "＊＊＊＊＊＊＊".
std::string code_label(const DTK::Rec& texts, const std::optional<DKM::Rec>& account);
std::string name_label(const std::optional<DKM::Rec>& account);

class PerAccountList {
 public:
  // One line: its item group ("PH", "DE", "DE1") and the record.
  using Output = std::function<void(std::string_view group, const HRB324B::Rec& line)>;
  PerAccountList(std::string_view company_code, std::string_view company_name, Output out);
  // A description record in key order, with the account master's record of its key if there is one.
  void add(const DTK::Rec& texts, const std::optional<DKM::Rec>& account);
  // The rule that ends the last page when it has room.
  void finish();

 private:
  enum class LineLabel { Code, Name, None };
  LineLabel label_for(int account_line, bool closing) const;
  void set_label(LineLabel l, const std::string& code, const std::string& name);
  void print_line();
  void rule();

  std::string company_code_, company_name_;
  Output out_;
  HRB324B::Rec rec_;
  int counter_ = 999;      // lines used on the current page; above 58: no page begun
};

}  // namespace hrb::accounts
