#include "description_list.h"

#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

// ---------------------------------------------------------------- the general list

GeneralListPages::GeneralListPages(std::string_view company_code, std::string_view company_name, Output out)
    : code_(company_code), name_(company_name), out_(std::move(out)) {}

void GeneralListPages::output_page() {
  text::put_fixed(rec_.data() + HRB324A::COMPANY_CODE.off, HRB324A::COMPANY_CODE.len(), code_);
  rec_.set(HRB324A::COMPANY_NAME, name_);
  out_(rec_);
  rec_ = HRB324A::Rec();
  position_ = 1;
}

void GeneralListPages::add(std::string_view code, std::string_view text) {
  if (text::is_blank(text)) return;
  found_ = true;
  if (position_ > HRB324A::kPositions) output_page();
  auto put_code = [&](const files::Zoned& f) { text::put_fixed(rec_.data() + f.off, f.len(), code); };
  if (position_ <= HRB324A::kRows) {
    put_code(HRB324A::LEFT_CODE.at(position_));
    rec_.set(HRB324A::LEFT_TEXT.at(position_), text);
  } else {
    put_code(HRB324A::RIGHT_CODE.at(position_ - HRB324A::kRows));
    rec_.set(HRB324A::RIGHT_TEXT.at(position_ - HRB324A::kRows), text);
  }
  ++position_;
}

bool GeneralListPages::finish() {
  if (position_ > 1) output_page();
  return found_;
}

// ---------------------------------------------------------------- the per-account list

std::string code_label(const DTK::Rec& texts, const std::optional<DKM::Rec>& account) {
  std::string_view key = texts.view().substr(0, 6);
  std::string main = account ? std::string(account->view().substr(6, 3)) : std::string(key.substr(0, 3));
  std::string sub(key.substr(3, 3));
  std::string label = "(" + main + (sub == "000" ? std::string(4, ' ') : "-" + sub) + ")";
  return text::fit(label, 14);
}

std::string name_label(const std::optional<DKM::Rec>& account) {
  if (!account) return text::fit(sj(hrb324::texts::kNoAccountName), 14);
  return text::fit(account->get(DKM::KM_NAM), 14);
}

PerAccountList::PerAccountList(std::string_view company_code, std::string_view company_name, Output out)
    : company_code_(company_code), company_name_(company_name), out_(std::move(out)) {
  text::put_fixed(rec_.data() + HRB324B::COMPANY_CODE.off, HRB324B::COMPANY_CODE.len(), company_code_);
  rec_.set(HRB324B::COMPANY_NAME, company_name_);
  rec_.set(HRB324B::RULE, std::string(130, '-'));
}

// The label of the line about to be printed: the code label on an account's first line and on
// the first line of a page, the name label on its second line and on the second line of a page.
PerAccountList::LineLabel PerAccountList::label_for(int account_line, bool closing) const {
  const bool page_first = counter_ > HRB324B::kLines;
  const bool page_second = counter_ == 2;
  if (!closing && (account_line == 1 || page_first)) return LineLabel::Code;
  if (account_line == 2 || page_second) return LineLabel::Name;
  return LineLabel::None;
}

void PerAccountList::set_label(LineLabel l, const std::string& code, const std::string& name) {
  rec_.set(HRB324B::DETAIL, "");
  if (l == LineLabel::Code) rec_.set(HRB324B::LABEL, code);
  if (l == LineLabel::Name) rec_.set(HRB324B::LABEL, name);
}

void PerAccountList::print_line() {
  if (counter_ > HRB324B::kLines) {
    out_("PH", rec_);
    counter_ = 1;
  }
  out_("DE", rec_);
  ++counter_;
}

void PerAccountList::rule() {
  out_("DE1", rec_);
  ++counter_;
}

void PerAccountList::add(const DTK::Rec& texts, const std::optional<DKM::Rec>& account) {
  int n = 0;
  for (int i = 1; i <= 40; ++i) n += !text::is_blank(texts.get(DTK::TK_NAME.at(i)));
  if (n == 0) return;

  const int lines = (n + 1) / 2;
  const int room = HRB324B::kLines - counter_;
  if (room < 2 || room == lines || room == lines + 1) {
    counter_ = 999;          // begins on a new page
  } else {
    rule();
  }

  const std::string code = code_label(texts, account), name = name_label(account);
  const std::string open = sj(hrb324::texts::kOpenBracket), close = sj(hrb324::texts::kCloseBracket);
  int line = 0, k = 0;
  for (int i = 1; i <= 40; ++i) {
    std::string_view t = texts.get(DTK::TK_NAME.at(i));
    if (text::is_blank(t)) continue;
    ++k;
    if (k % 2 == 1) {
      ++line;
      set_label(label_for(line, false), code, name);
      rec_.set(HRB324B::LEFT_TEXT, t);
    } else {
      rec_.set(HRB324B::RIGHT_TEXT, t);
      print_line();
    }
  }
  if (n % 2 == 1) {
    rec_.set(HRB324B::RIGHT_OPEN, open);
    rec_.set(HRB324B::RIGHT_CLOSE, close);
    print_line();
  }
  // The closing line: two empty slots.
  ++line;
  set_label(label_for(line, true), code, name);
  rec_.set(HRB324B::LEFT_OPEN, open);
  rec_.set(HRB324B::RIGHT_OPEN, open);
  rec_.set(HRB324B::LEFT_CLOSE, close);
  rec_.set(HRB324B::RIGHT_CLOSE, close);
  print_line();
}

void PerAccountList::finish() {
  if (counter_ < HRB324B::kLines + 1) rule();
}

}  // namespace hrb::accounts
