// The consumption-tax trial balance HRB550 (消費税試算表): the period table, the range of periods,
// the rates and the kind of amounts of one print, and the print run under F2 (trial.h).
#include <cstdint>

#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/szr.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "tax/HRB550/trial.h"
#include "tax/common/book_files.h"
#include "tax/common/period_choice.h"

namespace hrb {

namespace {

using namespace form;

constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kCheckFont = "MS UI Gothic";

constexpr Column kPeriods[] = {column("開始", 70), column("終了", 70)};

constexpr Row kForm[] = {
    screen("HRB550", "消費税試算表(HRB550)", {300, 200, 500, 420}).fit(FitClass::Class0).font(kFont, 12).background(kGrey),
    grid("GD-I-TBL", {10, 10, 185, 345}, 20, kPeriods).col0_width(28).font(kFont, 9),
    label("LABEL12", {205, 14, 60, 18}, "印刷指定").back(kGrey),
    group_box("GROUP3", {275, 6, 215, 86}, "消費税改訂").back(kGrey),
    check("GI-SITEI1-1", {285, 26, 90, 20}, "５％分").font(kCheckFont, 12).back(kGrey),
    check("GI-SITEI1-2", {385, 26, 90, 20}, "８％分").font(kCheckFont, 12).back(kGrey),
    check("GI-SITEI1-3", {285, 56, 90, 20}, "軽８％分").font(kCheckFont, 12).back(kGrey),
    check("GI-SITEI1-4", {385, 56, 90, 20}, "１０％分").font(kCheckFont, 12).back(kGrey),
    label("LABEL16", {205, 110, 60, 18}, "印刷指定").back(kGrey),
    field("GI-SITEI2", {215, 132, 25, 20}, "9"),
    group_box("GROUP6", {275, 100, 215, 110}, "課税・非課税").back(kGrey),
    option("GI-SITEI2-1", {285, 122, 195, 22}, "非課税・課税対象外 = 1", "SITEI2").back(kGrey),
    option("GI-SITEI2-2", {285, 148, 195, 22}, "課税分 = 2", "SITEI2").back(kGrey),
    option("GI-SITEI2-3", {285, 174, 195, 22}, "両方 = 3", "SITEI2").back(kGrey),
    label("LABEL1", {205, 232, 70, 20}, "印刷範囲").back(kGrey),
    field("GI-HANI-L", {280, 232, 30, 20}, "Z9"),
    label("LABEL4", {313, 232, 35, 20}, "から").back(kGrey),
    field("GI-HANI-H", {350, 232, 30, 20}, "Z9"),
    label("LABEL5", {383, 232, 35, 20}, "まで").back(kGrey),
    fkey("PF6", Key::F1, {10, 365, 110, 24}, "説明 [F1]"),
    fkey("GI-KAISIX", Key::F2, {130, 365, 110, 24}, "印刷開始 [F2]"),
    fkey("PF11", Key::F11, {250, 365, 110, 24}, "中断 [F11]"),
    fkey("PF12", Key::F12, {370, 365, 110, 24}, "終了 [F12]"),
};

}  // namespace

class HRB550 : public form::Program {
 public:
  explicit HRB550(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)), szr_(SZR::decl("SZR")) {
    on("HRB550-START", [] {});
    on("HRB550-OPENED", &HRB550::opened);
    on("HRB550-CLOSE", &HRB550::close_files);
    on("GI-HANI-L-EDIT", [this] { target_.low(); });
    on("GI-HANI-H-EDIT", [this] { target_.high(); });
    on("GI-HANI-L-RETURN", [this] {
      target_.none();
      target_.focus(*this, "GI-HANI-H");
    });
    on("GD-I-TBL-CLICK", &HRB550::table_click);
    tax::bind_kinds(*this, target_);
    on("PF11-CLICK", [this] { interrupt_ = true; });   // the run is one event: nothing can stop it midway
    on_close("PF12");
    on("PF6-CLICK", [] { common::help_key(1550000); });
    on("GI-KAISIX-CLICK", &HRB550::print_click);
  }

 private:
  void opened() {
    common::change_reso(*this);
    // The screen opens whatever is missing: without a company record the table shows zero dates
    // and a run prints nothing but its heading; a company master it could not read closes it, told.
    if (!files_.open(*this, ids_)) return close_myself();
    szr_open_ = szr_.open(ids_.fget_prc("SZR "), files::OpenMode::Input);   // told by the run that reads it
    tax::fill_period_table(*this, files_.jm);
    field("GI-HANI-L").set_value(1);
    field("GI-HANI-H").set_value(14);
    // The form's own initial states: reduced 8 % and 10 % ticked, 両方 chosen.
    tax::show_rates(*this, tax::kDefaultRates);
    tax::kinds().show(*this, 3);
    target_.none();   // a click in the table fills nothing until a range field is edited
    target_.focus(*this, "GI-HANI-L");
  }

  void close_files() {
    // Every file is closed, whichever failed to open.
    files_.close();
    files::ignore(szr_.close(), "read only; not open when its open failed");
  }

  void table_click() {
    if (!target_.any()) return;
    field(target_.field()).set_value(grid("GD-I-TBL").click_row());
  }

  static bool period(std::int64_t n) { return n >= 1 && n <= 20; }

  void print_click() {
    const tax::Rates rates = tax::ticked_rates(*this);
    if (!tax::any_rate(rates)) {
      message_box(sj("消費税を１つ以上選択してください"));
      return;
    }
    // The period numbers index the closing dates: one outside the table prints nothing.  A first
    // period after the last is an empty range, printed as its heading.
    const std::int64_t low = field("GI-HANI-L").value().to_int(), high = field("GI-HANI-H").value().to_int();
    if (!period(low) || !period(high)) {
      message_box(sj("印刷範囲が間違っています"));
      return;
    }
    const hrb550::Choices c{.low = static_cast<int>(low), .high = static_cast<int>(high),
                            .kinds = static_cast<int>(field("GI-SITEI2").value().to_int()), .rates = rates};
    // The job is opened once the paper is confirmed: a run declined sends nothing.  A failing
    // destination is reported by the print layer, and the writes after it fail.
    common::ReportJob job;
    hrb550::Output out{
        .confirm =
            [&] {
              if (!common::ask_paper(*this, common::Paper::A4Plain, sj("消費税試算表を印刷します"))) return false;
              job.open();
              return true;
            },
        .write = [&](const hrb550::HRB550A::Rec& r) { return job.write("HRB550A", "ALLF", r.view()); }};
    const hrb550::Run run = hrb550::print_trial({files_.km, files_.mt, szr_}, files_.jm, c, out);
    job.close();
    switch (run.outcome) {
      case hrb550::Outcome::Declined: button("GI-KAISIX").set_focus(); break;
      case hrb550::Outcome::Failed:
        message_box(run.unread.fid == "SZR " ? tax::unread_text(ids_, run.unread, szr_open_)
                                             : files_.unread_text(ids_, run.unread));
        break;
      case hrb550::Outcome::Printed:
      case hrb550::Outcome::PrintFailed: break;
    }
  }

  common::FileIds ids_;
  tax::BookFiles files_;
  files::KeyedFile szr_;
  files::FileStatus szr_open_ = files::status::kOk;
  tax::RangeTarget target_;
  bool interrupt_ = false;
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB550>("HRB550"); }
