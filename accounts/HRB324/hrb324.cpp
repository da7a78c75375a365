#include "hrb324.h"

#include <cstring>

#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "description_list.h"
#include "runtime/form/module.h"
#include "runtime/print/print_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

constexpr int kGeneral = 1;
constexpr int kPerAccount = 2;

std::string caption_of(std::string_view name) {
  for (const auto& c : hrb324::texts::kControls)
    if (c.name == name) return sj(c.text);
  throw std::logic_error("HRB324 has no control " + std::string(name));
}

}  // namespace

form::FormDef HRB324::layout() {
  using namespace form;
  FormDef f("HRB324", sj(hrb324::texts::kCaption), {200, 150, 400, 250});
  f.fit(FitClass::Class0).frame(FrameStyle::Fixed).font(sj("ＭＳ ゴシック"), 12);
  f.label("LABEL1", {40, 78, 100, 20}, caption_of("LABEL1"));
  f.field("GKAMOKU", {150, 76, 30, 24}, caption_of("GKAMOKU")).ime(Ime::Off);
  f.fkey("PF12", Key::F12, {290, 196, 90, 30}, caption_of("PF12"));
  f.button("PUSH1", {40, 118, 320, 28}, caption_of("PUSH1"));
  f.button("PUSH2", {40, 152, 320, 28}, caption_of("PUSH2"));
  f.label("LABEL8", {40, 24, 320, 28}, caption_of("LABEL8")).font_size(18).bold().align(Align::Center);
  return f;
}

HRB324::HRB324(form::Runtime& rt) : Program(rt, layout()), jm_(DJM::decl()) {
  on("HRB324-START", std::function<void()>([] {}));
  on("HRB324-OPENED", &HRB324::hrb324_opened);
  on("HRB324-CLOSE", &HRB324::hrb324_close);
  on("GKAMOKU-RETURN", &HRB324::gkamoku_return);
  on("PF12-CLICK", std::function<void()>([this] { close_myself(); }));
  on("PUSH1-CLICK", std::function<void()>([this] { push_click(kGeneral); }));
  on("PUSH2-CLICK", std::function<void()>([this] { push_click(kPerAccount); }));
}

void HRB324::hrb324_opened() {
  common::change_reso(*this, form::FitClass::Class0, common::Placement::Scaled);
  if (jm_.open(ids_.fget_prc("DJM "), files::OpenMode::Input) != "00") return close_myself();
  jm_rec_.set(DJM::JM_KEY, 1);
  if (jm_.read(jm_rec_) != "00") {
    message_box(sj(hrb324::texts::kNoCompany));
    return close_myself();
  }
  field("GKAMOKU").set_value(kGeneral);
  field("GKAMOKU").set_focus();
}

void HRB324::hrb324_close() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  jm_.close();
}

void HRB324::gkamoku_return() {
  Decimal kind = field("GKAMOKU").value();
  if (kind == Decimal(kGeneral)) return print1();
  if (kind == Decimal(kPerAccount)) return print2();
  field("GKAMOKU").set_focus();
}

void HRB324::push_click(int kind) {
  field("GKAMOKU").set_value(kind);
  kind == kGeneral ? print1() : print2();
  field("GKAMOKU").set_focus();
}

bool HRB324::ask(std::string_view title_utf8) {
  if (message_box(sj(hrb324::texts::kSetPaper), sj(title_utf8), form::box::YesNo | form::box::IconQuestion) ==
      form::box::IdYes)
    return true;
  field("GKAMOKU").set_focus();
  return false;
}

void HRB324::print1() {
  if (!ask(hrb324::texts::kPrint1Title)) return;
  files::KeyedFile tm(DTM::decl("DTM"));
  if (tm.open(ids_.fget_prc("DTM "), files::OpenMode::Input) != "00") return close_myself();

  // The print file is opened with the first page: a run with nothing to print sends no job.
  print::PrintFile pr("PRTFILE");
  GeneralListPages pages(jm_rec_.view().substr(DJM::JM_JCOD.off, 6), jm_rec_.get(DJM::JM_NAME),
                         [&](const HRB324A::Rec& page) {
                           if (!pr.is_open()) pr.open();
                           pr.write("HRB324A", "ALLF", page.view());
                         });
  DTM::Rec rec;
  rec.set(DTM::TM_TKNO, 0);
  if (tm.start(rec, files::Rel::GE) == "00") {
    // A read that fails ends the list as the end of the file does.
    while (tm.read_next(rec) == "00") pages.add(rec.view().substr(0, 3), rec.get(DTM::TM_TEKI));
  }
  bool printed = pages.finish();
  if (!printed) {
    message_box(sj(hrb324::texts::kNothingToPrint));
    close_myself();
  }
  tm.close();
  if (pr.is_open()) pr.close();
  message_box(sj(hrb324::texts::kPrinted));
}

void HRB324::print2() {
  if (!ask(hrb324::texts::kPrint2Title)) return;
  files::KeyedFile tk(DTK::decl("DTK"));
  files::KeyedFile km(DKM::decl());
  if (tk.open(ids_.fget_prc("DTK "), files::OpenMode::Input) != "00" ||
      km.open(ids_.fget_prc("DKM "), files::OpenMode::Input) != "00")
    return close_myself();

  print::PrintFile pr("HRB324T");
  PerAccountList list(jm_rec_.view().substr(DJM::JM_JCOD.off, 6), jm_rec_.get(DJM::JM_NAME),
                      [&](std::string_view group, const HRB324B::Rec& line) {
                        if (!pr.is_open()) pr.open();
                        pr.write("HRB324B", group, line.view(), group == "PH" ? print::Advance::none() : print::Advance::by(1));
                      });
  DTK::Rec rec;
  rec.set(DTK::TK_KMCD, 0);
  bool any = tk.start(rec, files::Rel::GE) == "00" && tk.read_next(rec) == "00";
  if (!any) {
    message_box(sj(hrb324::texts::kNothingToPrint));
    close_myself();
  } else {
    do {
      DKM::Rec account;
      std::memcpy(account.data(), rec.data(), 6);          // the account's key
      std::optional<DKM::Rec> found;
      if (km.read(account) == "00") found = account;
      list.add(rec, found);
    } while (tk.read_next(rec) == "00");
    list.finish();
  }
  tk.close();
  km.close();
  if (pr.is_open()) pr.close();
  message_box(sj(hrb324::texts::kPrinted));
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB324>("HRB324"); }
