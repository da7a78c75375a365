/*
 * Fills one page record over and over to list accounts with their external codes. Each added
 * record becomes a 30-byte cell; the column list calls back with the cell's position and, for a
 * page, with its number, upon which the page record goes to the caller's output.
 */
#include "accounts/HRBA110/code_list.h"


#include "common/records/snr.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

constexpr std::string_view kCaptions[4] = {"一　　　般　", "建　設　業", "不動産・賃貸業", "農　　　業"};

}  // namespace

CodeListFrame model_frame(int business_type) {
  CodeListFrame f;
  if (business_type >= 1 && business_type <= 4) f.caption = sj(kCaptions[business_type - 1]);
  f.title = sj("外部モデル一覧表");
  return f;
}

CodeListFrame company_frame(int company_code, std::string_view company_name) {
  // Code 101 gives "(   101)"; the name is taken as CP932 already, while the title is converted
  // here.
  return {std::string(company_name), "(" + edited("ZZZZZ9", company_code) + ")", sj("科 目 一 覧 表  ")};
}

std::string code_cell(std::string_view record) {
  std::string cell(30, ' ');
  cell.replace(0, 3, record.substr(6, 3));
  cell[4] = '(';
  cell.replace(5, 3, record.substr(0, 3));
  cell[8] = ')';
  cell.replace(11, 19, text::fit(record.substr(45, 20), 19));
  return cell;
}

// Both callbacks hold this, so the object must stay where it was built.
CodeListPages::CodeListPages(const CodeListFrame& frame, int business_type, Output out)
    : out_(std::move(out)),
      list_(
          business_type, ColumnList::kNoHeading,
          [this](int position, std::string_view cell) {
            if (position <= HRBA110A::kLines) rec_.set(HRBA110A::LEFT.at(position), cell);
            else rec_.set(HRBA110A::RIGHT.at(position - HRBA110A::kLines), cell);
          },
          [this](int page) {
            rec_.set(HRBA110A::PAGE, page);
            out_(rec_);
            // Blanked after output, so that a part-filled page shows no cells of the one before;
            // the frame texts stay.
            for (int n = 1; n <= HRBA110A::kLines; ++n) {
              rec_.set(HRBA110A::LEFT.at(n), "");
              rec_.set(HRBA110A::RIGHT.at(n), "");
            }
          }) {
  rec_.set(HRBA110A::CAPTION, frame.caption);
  rec_.set(HRBA110A::JCD, frame.jcd);
  rec_.set(HRBA110A::TITLE, frame.title);
}

void CodeListPages::add(std::string_view record) {
  // Both layouts hold the main account at bytes 0-2 and the external code at 6-8.
  const int main = static_cast<int>(SNR::NR_KMCD1.get(record.data()).to_int());
  const int code = static_cast<int>(SNR::NR_GBCD.get(record.data()).to_int());
  list_.add(main, code == 999, code_cell(record));
}

}  // namespace hrb::accounts
