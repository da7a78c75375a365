#include "accounts/common/list_screen.h"

#include "common/failure_text.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

form::FormDef ListScreen::layout(const Texts& t) {
  using namespace form;
  const Row rows[] = {
      form::screen(t.name, t.caption, {200, 150, 400, 250}).fit(FitClass::Class0).frame(FrameStyle::Fixed).font("ＭＳ ゴシック", 12),
      form::label("LABEL1", {40, 78, 100, 20}, t.label1),
      form::field("GKAMOKU", {150, 76, 30, 24}, "9").ime(Ime::Off),
      form::fkey("PF12", Key::F12, {290, 196, 90, 30}, t.pf12),
      form::button("PUSH1", {40, 118, 320, 28}, t.push1),
      form::button("PUSH2", {40, 152, 320, 28}, t.push2),
      form::label("LABEL8", {40, 24, 320, 28}, t.label8).font_size(18).bold().align(Align::Center),
  };
  return FormDef(rows);
}

ListScreen::ListScreen(form::Runtime& rt, const Texts& t) : Program(rt, layout(t)), texts_(t), jm_(DJM::decl()) {
  const std::string name(t.name);
  on(name + "-START", std::function<void()>([] {}));
  on(name + "-OPENED", std::function<void()>([this] { opened(); }));
  on(name + "-CLOSE", std::function<void()>([this] { closed(); }));
  on("GKAMOKU-RETURN", std::function<void()>([this] {
       Decimal option = field("GKAMOKU").value();
       if (option == Decimal(1) || option == Decimal(2)) return run(static_cast<int>(option.to_int()));
       field("GKAMOKU").set_focus();
     }));
  on_close("PF12");
  for (int option : {1, 2})
    on("PUSH" + std::to_string(option) + "-CLICK", std::function<void()>([this, option] {
         field("GKAMOKU").set_value(option);
         run(option);
         field("GKAMOKU").set_focus();
       }));
}

void ListScreen::opened() {
  common::change_reso(*this, form::FitClass::Class0, common::Placement::Scaled);
  // A master that cannot be opened or read is told by its file and code; one without the company
  // record is no company chosen; no company current (no master named, or none there) closes the
  // screen without a word, as the menus open it only while a company is current.
  switch (common::open_company_master(*this, jm_, ids_, files::OpenMode::Input, jm_rec_)) {
    case common::MasterOpening::Read: break;
    case common::MasterOpening::NoCompany:
      if (jm_.is_open()) message_box(sj(texts_.no_company));
      return close_myself();
    case common::MasterOpening::Failed: return close_myself();
  }
  field("GKAMOKU").set_value(1);
  field("GKAMOKU").set_focus();
}

void ListScreen::closed() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(jm_.close(), "opened for input: nothing to commit");
}

std::string ListScreen::company_code() const { return std::string(jm_rec_.view().substr(DJM::JM_JCOD.off, 6)); }

bool ListScreen::open_for_run(files::KeyedFile& f, const char* fid) {
  const common::NamedOpen file[] = {common::named_open(f, ids_, fid, files::OpenMode::Input)};
  const common::OpenBoxes boxes = common::open_boxes(*this);
  const auto close = [&f] {
    if (f.is_open()) files::ignore(f.close(), "opened for input: nothing to commit");
  };
  if (common::open_in_order(file, close, boxes.retry, boxes.tell)) return true;
  close_myself();
  return false;
}

void ListScreen::read_failed(const files::KeyedFile& f, files::FileStatus st) {
  const std::string path = f.host_path().filename().string();
  message_box(common::read_failure_text(common::file_label(path), st, path));
}

bool ListScreen::ask_paper(std::string_view title_utf8) {
  if (common::ask_paper(*this, common::Paper::A4PlainFormal, sj(title_utf8))) return true;
  field("GKAMOKU").set_focus();
  return false;
}

}  // namespace hrb::accounts
