#include "hrb322.h"

#include "account_list.h"
#include "common/records/dkm.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "runtime/form/module.h"
#include "runtime/print/print_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

std::string caption_of(std::string_view name) {
  for (const auto& c : hrb322::texts::kControls)
    if (c.name == name) return sj(c.text);
  throw std::logic_error("HRB322 has no control " + std::string(name));
}

}  // namespace

form::FormDef HRB322::layout() {
  using namespace form;
  FormDef f("HRB322", sj(hrb322::texts::kCaption), {200, 150, 400, 250});
  f.fit(FitClass::Class0).frame(FrameStyle::Fixed).font(sj("ＭＳ ゴシック"), 12);
  f.label("LABEL1", {40, 78, 100, 20}, caption_of("LABEL1"));
  f.field("GKAMOKU", {150, 76, 30, 24}, caption_of("GKAMOKU")).ime(Ime::Off);
  f.fkey("PF12", Key::F12, {290, 196, 90, 30}, caption_of("PF12"));
  f.button("PUSH1", {40, 118, 320, 28}, caption_of("PUSH1"));
  f.button("PUSH2", {40, 152, 320, 28}, caption_of("PUSH2"));
  f.label("LABEL8", {40, 24, 320, 28}, caption_of("LABEL8")).font_size(18).bold().align(Align::Center);
  return f;
}

HRB322::HRB322(form::Runtime& rt) : Program(rt, layout()), jm_(DJM::decl()) {
  on("HRB322-START", std::function<void()>([] {}));
  on("HRB322-OPENED", &HRB322::hrb322_opened);
  on("HRB322-CLOSE", &HRB322::hrb322_close);
  on("GKAMOKU-RETURN", &HRB322::gkamoku_return);
  on("PF12-CLICK", std::function<void()>([this] { close_myself(); }));
  on("PUSH1-CLICK", std::function<void()>([this] { push_click(kMainAccountsOnly); }));
  on("PUSH2-CLICK", std::function<void()>([this] { push_click(kWithSubAccounts); }));
}

void HRB322::hrb322_opened() {
  common::change_reso(*this, form::FitClass::Class0, common::Placement::Scaled);
  if (jm_.open(ids_.fget_prc("DJM "), files::OpenMode::Input) != "00") return close_myself();
  jm_rec_.set(DJM::JM_KEY, 1);
  if (jm_.read(jm_rec_) != "00") {
    message_box(sj(hrb322::texts::kNoCompany));
    return close_myself();
  }
  field("GKAMOKU").set_value(1);
  field("GKAMOKU").set_focus();
}

void HRB322::hrb322_close() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  jm_.close();
}

void HRB322::gkamoku_return() {
  Decimal option = field("GKAMOKU").value();
  if (option == Decimal(kMainAccountsOnly) || option == Decimal(kWithSubAccounts)) return print1();
  field("GKAMOKU").set_focus();
}

void HRB322::push_click(int option) {
  field("GKAMOKU").set_value(option);
  print1();
  field("GKAMOKU").set_focus();
}

void HRB322::print1() {
  Decimal value = field("GKAMOKU").value();
  if (value < Decimal(1) || value >= Decimal(3)) {
    field("GKAMOKU").set_focus();
    return;
  }
  const int option = static_cast<int>(value.to_int());
  if (message_box(sj(hrb322::texts::kSetPaper), sj(hrb322::texts::kPrintTitle), form::box::YesNo | form::box::IconQuestion) !=
      form::box::IdYes) {
    field("GKAMOKU").set_focus();
    return;
  }
  files::KeyedFile km(DKM::decl());
  if (km.open(ids_.fget_prc("DKM "), files::OpenMode::Input) != "00") return close_myself();

  // The print file is opened with the first page, so a run that finds nothing to print sends no
  // empty job to the printer.
  print::PrintFile pr("PRTFILE");
  const int business_type = static_cast<int>(jm_rec_.get(DJM::JM_BUSINESS_TYPE).to_int());
  AccountListPages pages(business_type, option, jm_rec_.get(DJM::JM_NAME), [&](const HRB322A::Rec& page) {
    if (!pr.is_open()) pr.open();
    pr.write("HRB322A", "ALLF", page.view());
  });

  DKM::Rec rec;
  rec.set(DKM::KM_KMCD, 0);
  if (km.start(rec, files::Rel::GE) == "00") {
    // A read that fails ends the list as the end of the file does.
    while (km.read_next(rec) == "00") pages.add(rec);
  }
  if (!pages.finish()) message_box(sj(hrb322::texts::kNothingToPrint));
  km.close();
  if (pr.is_open()) pr.close();
  message_box(sj(hrb322::texts::kPrinted));
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB322>("HRB322"); }
