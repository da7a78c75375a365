/*
 * Prints one of five account lists, chosen by radio button or by typed number. Opening tries the
 * company's files and presets the choice to 1; after that a button click fills the field and Enter
 * in the field checks the button, but the print goes by the field alone. print1 reads the chosen
 * file in key order and hands its main accounts to CodeListPages, which gives finished pages back
 * through a callback that writes them to the print file. The company's files stay open until the
 * screen closes, while a model is opened and closed within one print.
 */
#include "accounts/HRBA110/hrba110h.h"

#include <cstring>

#include "accounts/HRBA110/code_list.h"
#include "accounts/HRBA110/company_files.h"
#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/snr.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/print/print_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

using namespace form;

constexpr std::string_view kWrongChoice = "業種の選択が間違っています";
constexpr int kCompany = 5;

constexpr Row kForm[] = {
    screen("HRBA110H", "科目モデル一覧表印刷選択", {180, 140, 420, 250}).fit(FitClass::Class1).frame(FrameStyle::Fixed).font("ＭＳ ゴシック", 12),
    fkey("PF12", Key::F12, {300, 180, 100, 30}, "終了　[F12]"),
    label("LABEL20", {25, 24, 40, 20}, "業種"),
    group_box("GROUP16", {110, 10, 290, 150}),
    option("RADIO4", {125, 100, 200, 20}, "４：農業", "GYOSYU"),
    option("RADIO2", {125, 50, 200, 20}, "２：建設業", "GYOSYU"),
    option("RADIO1", {125, 25, 200, 20}, "１：一般　", "GYOSYU").checked(),
    option("RADIO3", {125, 75, 200, 20}, "３：不動産・賃貸業", "GYOSYU"),
    option("RADIO5", {125, 125, 200, 20}, "5：対象事業所", "GYOSYU"),
    field("GI-GYOSYU", {70, 22, 30, 24}, "9").ime(Ime::Off),
    fkey("GI-KAISI", Key::F2, {190, 180, 100, 30}, "印刷開始 [F2]"),
};

}  // namespace

form::FormDef HRBA110H::layout() { return form::FormDef(kForm); }

HRBA110H::HRBA110H(form::Runtime& rt) : Program(rt, layout()), km_f_(DKM::decl()), jm_f_(DJM::decl()) {
  on("HRBA110H-START", [] {});
  on("HRBA110H-OPENED", &HRBA110H::opened);
  on("HRBA110H-CLOSE", &HRBA110H::closed);
  on_close("PF12");
  // The button's number is the type itself, so it is captured by value for each handler.
  for (int type = 1; type <= 5; ++type)
    on("RADIO" + std::to_string(type) + "-CLICK", [this, type] { radio_click(type); });
  on("GI-GYOSYU-RETURN", &HRBA110H::gi_gyosyu_return);
  on("GI-KAISI-CLICK", &HRBA110H::gi_kaisi_click);
}

void HRBA110H::opened() {
  common::change_reso(*this);
  option("RADIO5").set_enabled(true);
  // Without the company's files its list cannot be chosen, without a word; a file that is there
  // but fails is told by its name and code, and the screen closes.
  const CompanyFiles company = open_company_files(*this, jm_f_, km_f_, ids_, jm_rec_);
  if (company == CompanyFiles::Failed) return close_myself();
  file_err_ = company == CompanyFiles::None;
  if (file_err_) option("RADIO5").set_enabled(false);
  field("GI-GYOSYU").set_value(1);
  field("GI-GYOSYU").set_focus();
}

void HRBA110H::closed() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(km_f_.close(), "opened for input: nothing to commit");
  files::ignore(jm_f_.close(), "opened for input: nothing to commit");
}

void HRBA110H::radio_click(int type) {
  field("GI-GYOSYU").set_value(type);
  button("GI-KAISI").set_focus();
}

// Accepts whole numbers from 1 to 5; 2.5 fails because truncating it gives 2. Type 5 is refused
// here as well when the company's files are not available, since disabling RADIO5 does not stop a
// typed 5.
bool HRBA110H::choice_valid(const Decimal& v) const {
  if (v < Decimal(1) || v > Decimal(5) || v.truncate(0) != v) return false;
  return !(v == Decimal(kCompany) && file_err_);
}

void HRBA110H::gi_gyosyu_return() {
  const Decimal v = field("GI-GYOSYU").value();
  if (!choice_valid(v)) {
    message_box(sj(kWrongChoice));
    return;
  }
  option("RADIO" + std::to_string(v.to_int())).set_checked(true);
  button("GI-KAISI").set_focus();
}

void HRBA110H::gi_kaisi_click() {
  print1();
  field("GI-GYOSYU").set_focus();
}

// One list: the question, then the chosen file's main accounts in key order, a page a record.
// A print that fails anywhere says so and never says it was done.
void HRBA110H::print1() {
  if (!common::ask_paper(*this, common::Paper::A4PlainFormal, sj("科目モデル一覧表を印刷しますか？"))) return;
  // The field is read and checked again because F2 can start the print without Enter having been
  // pressed after typing.
  const Decimal v = field("GI-GYOSYU").value();
  if (!choice_valid(v)) {
    message_box(sj(kWrongChoice));
    return;
  }
  const int type = static_cast<int>(v.to_int());

  // For the company this object is never opened and SNR1 only gives it a valid declaration. For
  // types 1 to 4, choice_valid has already ensured that the type is in range.
  files::KeyedFile model(SNR::decl(type == kCompany ? "SNR1" : *common::model_file_id(type)));
  files::KeyedFile* file = &km_f_;
  CodeListFrame frame;
  int rules_type = type;
  if (type == kCompany) {
    frame = company_frame(static_cast<int>(jm_rec_.get_int(DJM::JM_JCOD)), jm_rec_.get(DJM::JM_NAME));
    // The company's list follows the rules of its own business type.
    rules_type = jm_rec_.get_int(DJM::JM_BUSINESS_TYPE);
  } else {
    const std::string path = ids_.fget_prc(*common::model_file_id(type));
    if (files::FileStatus st = model.open(path, files::OpenMode::Input); !st.ok()) {
      // The model that cannot be opened is told by its name and code; then the screen closes,
      // nothing having been opened for the print.
      message_box(sj("科目モデルが開けませんでした！") + sj("\r\n") + std::string(text::rtrim(path)) + sj("　ｺｰﾄﾞ=") +
                  std::string(st.str()));
      return close_myself();
    }
    frame = model_frame(type);
    file = &model;
  }

  print::PrintFile pr("PRTFILE");
  files::FileStatus print_st = pr.open();
  // print_st is captured by reference: after the first failed write later pages are dropped, the
  // reading loop stops, and that first error is the one reported.
  CodeListPages pages(frame, rules_type, [&](const HRBA110A::Rec& page) {
    if (print_st.ok()) print_st = pr.write("HRBA110A", "ALLF", page.view());
  });
  std::string rec(file->decl().record_len, ' ');
  // Starting above key 000000 positions the file afresh for each print, which matters for km_f_
  // because it stays open between prints.
  std::memcpy(rec.data(), "000000", 6);
  files::FileStatus st = file->start(rec.data(), files::Rel::GT);
  while (st.ok() && print_st.ok()) {
    files::Got<std::string> got = file->next<std::string>();
    st = got.status();
    // Bytes 3 to 5 of the key are the sub code: 101000 is a main account and is listed, 101001 is
    // a sub-account and is passed over.
    if (got && got->compare(3, 3, "000") == 0) pages.add(*got);
  }
  // End of file, or no key above the start, is the normal end of a list; only other statuses count
  // as a failed read.
  const bool read_failed = !st.ok() && st != files::status::kAtEnd && st != files::status::kNotFound;
  // finish runs only when reading and printing have both gone well, and before the print file is
  // closed, as it may still write through the callback.
  const bool printed = !read_failed && print_st.ok() && pages.finish();
  // The print file is closed on every path that reaches here, but the close status is kept only if
  // nothing failed earlier.
  if (const files::FileStatus cs = pr.close(); print_st.ok()) print_st = cs;
  if (type != kCompany) files::ignore(model.close(), "opened for input: nothing to commit");

  if (read_failed) {
    message_box(sj(type == kCompany ? "科目マスタ" : "科目モデル") + sj("が読み込めませんでした！　ｺｰﾄﾞ=") + std::string(st.str()));
    return;
  }
  if (!print_st.ok()) {
    message_box(sj("印刷できませんでした！　ｺｰﾄﾞ=") + std::string(print_st.str()));
    return;
  }
  if (!printed) message_box(sj("印刷するデータがありません！"));
  message_box(sj("印刷を完了しました。"));
}

}  // namespace hrb::accounts
