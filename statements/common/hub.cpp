#include "statements/common/hub.h"

#include <stdexcept>

#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/dkm.h"
#include "common/records/skp.h"
#include "common/screen_fit.h"
#include "runtime/text/text.h"
#include "statements/common/closing_year.h"

namespace hrb::statements {
namespace {

using namespace form;

constexpr Color kWalked = Color::rgb(128, 128, 128);   // a page ticked when the last walk ended

}  // namespace

Hub::Hub(Runtime& rt, const HubSettings& s)
    : Program(rt, FormDef(s.form)), s_(s), kp_(SKP::decl()), km_(DKM::decl()), jm_(DJM::decl()) {
  if (s_.pages.count() > kMaxHubPages || static_cast<int>(s_.captions.size()) != s_.pages.count())
    throw std::logic_error("statements hub " + std::string(s_.name) + ": pages and captions disagree");
  for (int n = 1; n <= s_.pages.count(); ++n) {
    Control& c = check("CHECK1", n);
    c.set_text(sj(s_.captions[static_cast<std::size_t>(n - 1)]));
    if (n >= s_.right_column_from) {
      Rect r = s_.right_column;
      r.top += (n - s_.right_column_from) * 22;
      c.set_rect(r);
    }
  }
  const std::string name(s_.name);
  on(name + "-OPENED", &Hub::hub_opened);
  on(name + "-CLOSE", &Hub::hub_close);
  on(name + "-CLOSECHILD", &Hub::hub_closechild);
  on("GSLC-RETURN", &Hub::gslc_return);
  on("PF3-CLICK", &Hub::pf3_click);
  if (s_.page_box_click_blackens) on("CHECK1-CLICK", &Hub::check1_click);
  on("PF2-CLICK", [this] { run(s_.aggregate); });
  on("PF5-CLICK", [this] { run(s_.prints.blue); });
  on("PF6-CLICK", [this] { run(s_.prints.income); });
  on("PF10-CLICK", &Hub::pf10_click);
  on("PF1-CLICK", [this] { common::help_key(*this); });
  on_close("PF12");
  if (s_.prints.bind) s_.prints.bind(*this);
}

// The aggregation and the prints: every file of the one company, whatever another program makes
// current meanwhile.
void Hub::run(const std::function<void(Hub&)>& what) {
  if (what) {
    const common::CompanyPin pin;
    if (!common::told_if_changed(*this, pin)) what(*this);
  }
  field("GSLC").set_focus();
}

void Hub::open_parameters() {
  if (kp_.is_open()) files::ignore(kp_.close(), "opened for input");
  kp_opened_ = kp_.open(skp_path_, files::OpenMode::Input);   // one not open refuses the aggregation
}

void Hub::choose_kinds() {
  if (s_.choose_kinds) kinds_ = s_.choose_kinds(*this);
}

void Hub::hub_opened() {
  common::change_reso(*this);
  // The company master first: no company, or its master without record "1", is said in the
  // hub's words; a control file or a master that fails is told by its name and kind.  Either way
  // nothing here can be worked on, and the opening goes no further.
  if (!common::open_company_master_or_close(*this, jm_, ids_, files::OpenMode::Input, djm_, "事業所が選択されていません！"))
    return;
  company_read_ = true;
  // The other files' names, each from the control file again: one it could not give is told,
  // as a blank name would send the aggregation and the prints to no file.
  for (auto [id, into] : {std::pair{"DKS", &dks_path_}, {"SKP", &skp_path_}, {"DKM", &dkm_path_}, {"DKA", &dka_path_}}) {
    *into = ids_.path(id);
    if (const files::FileStatus st = ids_.control_file_status(); !st.ok()) {
      message_box(common::open_failure_text(common::label_of("SCMK"), st));
      close_myself();
      return;
    }
  }
  // Each file on its own: a missing parameter file leaves the masters open and shown.
  open_parameters();
  km_opened_ = km_.open(dkm_path_, files::OpenMode::Input);   // one not open refuses the aggregation
  field("GJCD").set_value(djm_.get(DJM::JM_JCOD));
  field("GJNM").set_text(text::fit(djm_.get(DJM::JM_NAME), 40));
  choose_kinds();
  if (s_.check_statement) s_.check_statement(*this);
  field("GSLC").set_focus();
}

void tell_if_carried(Hub& hub, std::span<const char> rec) {
  const StatementYear fiscal = fiscal_year(hub.company_record());
  if (!carried(rec, fiscal)) return;
  hub.after_display([&hub, text = carried_text(cover_year(rec), fiscal)] { hub.message_box(text); });
}

void Hub::hub_close() {
  for (files::KeyedFile* f : {&jm_, &km_, &kp_})
    if (f->is_open()) files::ignore(f->close(), "opened for input");
}

Ticks Hub::ticks() const {
  Ticks t{};
  for (int n = 1; n <= s_.pages.count(); ++n) t[static_cast<std::size_t>(n - 1)] = check("CHECK1", n).checked();
  return t;
}

void Hub::screendisp() {
  // A page opens with the exit code "back to the hub": a page closed without a page key (its
  // window frame, No to the kind question) ends the walk instead of walking on by the code the
  // last page left.
  s_.area.set_exit_code(0);
  const int n = s_.area.screen();
  if (n < 1 || n > s_.pages.count() || open_screen(s_.library, s_.pages.screen_of(n)) < 0) {
    set_screen_visible(true);
    set_screen_enabled(true);
    message_box(sj("次のシートが開けません！"));
    return;
  }
  set_screen_enabled(false);
  set_screen_visible(false);
  last_sheet_ = std::string(s_.pages.screen_of(n));
}

void Hub::gslc_return() {
  last_sheet_.clear();
  const PageChoice c = choose_pages(s_.pages, field("GSLC").value().to_int());
  if (c.open == 0) {
    field("GSLC").set_text("");
    field("GSLC").set_focus();
    return;
  }
  for (int n = c.tick_from; n <= c.tick_to; ++n) check("CHECK1", n).set_checked(true);
  s_.area.set_screen(c.open);
  screendisp();
}

void Hub::pf3_click() {
  last_sheet_.clear();
  for (int n = 1; n <= s_.pages.count(); ++n)
    if (check("CHECK1", n).checked()) {
      s_.area.set_screen(n);
      screendisp();
      return;
    }
}

void Hub::check1_click(int page) { check("CHECK1", page).set_fore_color(colors::black); }

void Hub::hub_closechild() {
  if (parameters_screen_) {
    // The parameter screen may have changed the lines: the next aggregation reads them anew.
    parameters_screen_ = false;
    open_parameters();
    choose_kinds();
  }
  const Ticks t = ticks();
  const int next = walk_next(s_.pages, std::span<const bool>(t.data(), static_cast<std::size_t>(s_.pages.count())),
                             s_.area.screen(), s_.area.exit_code(), last_sheet_);
  if (next != 0) {
    s_.area.set_screen(next);
    screendisp();
    return;
  }
  end_walk();
}

void Hub::end_walk() {
  for (int n = 1; n <= s_.pages.count(); ++n) {
    Control& c = check("CHECK1", n);
    if (!c.checked()) continue;
    c.set_fore_color(kWalked);
    c.set_checked(false);
  }
  set_screen_enabled(true);
  set_screen_visible(true);
  field("GSLC").set_focus();
}

void Hub::pf10_click() {
  s_.area.set_exit_code(0);
  set_screen_enabled(false);
  if (open_screen("AGGRSET.DLL", "AGGRSET") < 0) {
    message_box(sj("パラメータファイル保守のシートがオープン出来ませんでした！"));
    set_screen_enabled(true);
    return;
  }
  parameters_screen_ = true;
}

const Hub* hub_of(const form::Program& page) {
  const Screen* opener = page.screen().opener();
  return opener == nullptr ? nullptr : dynamic_cast<const Hub*>(opener->program());
}

}  // namespace hrb::statements
