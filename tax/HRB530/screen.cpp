// The comparison screen HRB530 (制度別比較シミュレーション): a return period class typed, the
// company's journal of that period counted once, the simplified and the standard return
// computed on the figures, their lines 01-09 shown side by side with the tax base and tax of the
// four rate groups, and the comparison printed on one A4 page (F8).  Nothing is written to any
// data file.
#include <array>
#include <memory>
#include <string>

#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/scms.h"
#include "common/records/szr.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/print/print_file.h"
#include "runtime/text/text.h"
#include "tax/HRB530/compare.h"
#include "tax/HRB530/form.h"
#include "tax/HRB530/print_record.h"
#include "tax/common/aggregate.h"
#include "tax/common/hub_keys.h"
#include "tax/common/period.h"
#include "tax/common/return_print.h"

namespace hrb::hrb530 {
namespace {

constexpr std::string_view kTitle = "課税制度別比較シミュレーション";
constexpr std::int32_t kHelpTopic = 1530000;

Decimal amount(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

// The 26 result fields in the order of Comparison::all().
constexpr std::array<std::string_view, 26> kResultFields = {
    "GI-SNK01-K", "GI-SNK02-K", "GI-SNK03-K", "GI-SNK04-K", "GI-SNK05-K", "GI-SNK06-K", "GI-SNK07-K",
    "GI-SNK08-K", "GI-SNK09-K", "GI-SNK01-H", "GI-SNK02-H", "GI-SNK03-H", "GI-SNK04-H", "GI-SNK05-H",
    "GI-SNK06-H", "GI-SNK07-H", "GI-SNK08-H", "GI-SNK09-H", "GI-KZURI-3", "GI-KZURI-5", "GI-KZURI-K",
    "GI-KZURI-10", "GI-ZEIGK-3", "GI-ZEIGK-5", "GI-ZEIGK-K", "GI-ZEIGK-10"};

}  // namespace

class Screen : public form::Program {
 public:
  explicit Screen(form::Runtime& rt) : Program(rt, form::FormDef(screen_form())) {
    on("HRB530-OPENED", &Screen::opened);
    on("HRB530-CLOSE", &Screen::closed);
    on("GI-KIKAN-KB-RETURN", &Screen::period_return);
    on("GI-KIKAN-KB-EDIT", [this] { label("GD-MSG").set_text(sj("１：決算時確定申告、２～６：中間申告")); });
    on("PF1-CLICK", [this] {
      label("GD-MSG").set_text("");
      common::help_key(kHelpTopic);
    });
    on("PF8-CLICK", &Screen::pf8);
    on_close("PF12", [this] {
      label("GD-MSG").set_text("");
      close_myself();
    });
  }

 private:
  // ---- opening and closing
  void opened() {
    common::change_reso(*this);
    for (int n = 1; n <= 9; ++n) field("PIC" + std::to_string(n + 8)).set_value(Decimal(n));
    // The company first, as every screen opens it: none chosen is said, a master that could not
    // be opened or read told by its file and kind, and the screen closes either way.
    if (!common::open_company_master_or_close(*this, jm_file_, ids_, files::OpenMode::Input, jm_,
                                              "事業所が選択されていません！"))
      return;
    // A file that does not open is named before the screen closes; one whose path the control
    // file could not give names the control file.
    if (const files::FileStatus st = cmk_.open(common::kControlFile, files::OpenMode::Input); !st.ok()) {
      message_box(common::own_failure_text("コントロールファイルを開けません（" + std::string(st.str()) + "）", "SCMK", st));
      return close_myself();
    }
    const common::NamedOpen opens[] = {
        common::named_open(cms_, ids_, "SCMS", files::OpenMode::Input),
        common::named_open(mt_, ids_, "DMT ", files::OpenMode::Input),
        common::named_open(zr_, ids_, "SZR ", files::OpenMode::Input),
    };
    struct Named {
      std::string_view words;   // as the screen's message names the file
      const char* fid;
    };
    const Named names[] = {{"管理ファイル", "SCMS"}, {"仕訳データ", "DMT "}, {"税率マスタ", "SZR "}};
    for (std::size_t i = 0; i < std::size(opens); ++i) {
      std::string_view failed = names[i].words;
      if (const files::FileStatus st = opens[i].open(failed); !st.ok()) {
        // The open names the control file as failed when it could not give the path.
        const char* fid = failed == names[i].words ? names[i].fid : "SCMK";
        message_box(common::own_failure_text(std::string(failed) + "を開けません", fid, st));
        return close_myself();
      }
    }
    // The eras the dates are shown in: the default ones without the management file's record; one
    // that could not be read is told and closes the screen.
    if (const files::Got<tax::Eras> eras = tax::read_eras(cms_)) {
      eras_ = *eras;
    } else if (eras.failed()) {
      const files::FileStatus st = eras.status();
      message_box(common::read_failure_text("SCMS", st, ids_.fget_prc("SCMS")));
      return close_myself();
    }
    field("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GD-JMNAM").set_text(jm_.get(DJM::JM_NAME));
    // The fiscal year as the company's calendar gives it, the calendar named.
    field("GD-KIST").set_text(tax::calendar_day_text(jm_, jm_.get_int(DJM::JM_KYMD)));
    field("GD-KIEN").set_text(tax::calendar_day_text(jm_, jm_.get_int(DJM::JM_SYMD.at(12))));
    label("GD-INP-KBNM").set_text(sj(jm_.get_int(DJM::JM_KEIRIKB) == 1 ? "税抜記帳" : "税込記帳"));
    state_ = 0;
    disp_func();
    field("GI-KIKAN-KB").set_focus();
  }

  void closed() {
    files::ignore(cmk_.close(), "opened for input; a file never opened answers 42");
    for (files::KeyedFile* f : {&cms_, &jm_file_, &mt_, &zr_})
      if (f->is_open()) files::ignore(f->close(), "opened for input");
  }

  // PF8 prints only after a completed computation.
  void disp_func() {
    tax::KeyCaptions cap = tax::idle_keys();
    if (state_ == 1) cap[8] = "印　刷";
    tax::show_keys(*this, cap);
  }

  // ---- the computation road
  void period_return() {
    label("GD-MSG").set_text("");
    state_ = 2;
    disp_func();
    const Decimal v = field("GI-KIKAN-KB").value();
    const int cls = static_cast<int>(v.to_int());
    if (v != Decimal(cls) || cls < 1 || cls > 6) {
      label("GD-KIKAN-KBNM").set_text(sj("　"));
      return;
    }
    label("GD-KIKAN-KBNM").set_text(tax::period_name(cls));
    const tax::PeriodChoice p = tax::choose_period(cls, jm_, eras_);
    if (p.outcome != tax::PeriodChoice::Outcome::Chosen) {
      message_box(sj("該当の申告期間は設定されていません"));
      return;
    }
    field("GD-ST-KIKAN").set_text(tax::period_day_text(jm_, p.shown_start, p.start_era));
    field("GD-EN-KIKAN").set_text(tax::period_day_text(jm_, p.shown_end, p.end_era));
    const std::int64_t keeping = jm_.get_int(DJM::JM_KEIRIKB);
    if (keeping != 1 && keeping != 2) {
      message_box(sj("記帳方法（税抜・税込）が設定されていません"));
      return;
    }
    label("GD-MSG").set_text(sj("ただいま仕訳データを集計しています。"));
    const tax::Basis basis = tax::basis_of(jm_, keeping == 2, static_cast<int>(jm_.get_int(DJM::JM_SYGS)),
                                           static_cast<int>(jm_.get_int(DJM::JM_SYGS2)));
    tax::Pass pass;
    pass.start = p.stored_start;
    pass.end = p.stored_end;
    pass.adjustment_date = jm_.get_int(DJM::JM_SYMD.at(14));
    pass.closing_adjustments = cls == 1 || cls == 6;
    tax::Figures f;
    const files::FileStatus st = tax::aggregate(mt_, basis, pass, f);
    label("GD-MSG").set_text(sj("　"));
    if (!st.ok()) {
      message_box(common::read_failure_text(common::label_of("DMT "), st, ids_.fget_prc("DMT ")));
      return;
    }
    if (f.too_large) {
      message_box(sj("集計額が１１桁を超えるため計算できません"));
      return;
    }
    const auto western = [&basis](std::int64_t d) { return basis.era_years ? d + basis.era_offset * 10000LL : d; };
    const Comparison c = compare(f, {.tax_inclusive = keeping == 2, .period_class = cls,
                                     .from = western(p.stored_start), .to = western(p.stored_end)});
    if (c.too_large) {
      message_box(sj("計算結果が１１桁を超えるため表示できません"));
      return;
    }
    const auto all = c.all();
    for (std::size_t i = 0; i < all.size(); ++i) field(std::string(kResultFields[i])).set_value(amount(all[i]));
    result_ = c;
    choice_ = p;
    if (f.unclassed)
      label("GD-MSG").set_text(sj("業種区分のない売上が") + std::to_string(f.unclassed) +
                               sj("件あります（最も低いみなし仕入率で計算しました）"));
    state_ = 1;
    disp_func();
  }

  // ---- the print
  void pf8() {
    label("GD-MSG").set_text("");
    if (!common::ask_paper(*this, common::Paper::A4Plain, sj(kTitle))) return;
    PageHead head;
    head.company = field("GD-JMCD").value().to_int();
    head.name = label("GD-JMNAM").text();
    head.start_era = choice_.start_era;
    head.end_era = choice_.end_era;
    head.start = choice_.shown_start;
    head.end = choice_.shown_end;
    const HRB530P::Rec rec = print_record(head, result_);
    print::PrintFile pr("PRTFILE");
    if (!tax::print_page(pr, HRB530P::kForm, HRB530P::kGroup, rec.view()))
      label("GD-MSG").set_text(sj("印刷できませんでした"));
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile cms_{SCMS::decl()}, jm_file_{DJM::decl()}, mt_{DMT::decl()}, zr_{SZR::decl("SZR")};
  tax::Eras eras_;
  DJM::Rec jm_;
  int state_ = 0;   // 0 nothing computed, 2 a class being chosen or refused, 1 computed
  tax::PeriodChoice choice_;
  Comparison result_;
};

std::unique_ptr<form::Program> make_screen(form::Runtime& rt) { return std::make_unique<Screen>(rt); }

}  // namespace hrb::hrb530

HRB_MODULE(r) { r.add("HRB530", &hrb::hrb530::make_screen); }
