#include "tax/common/rate_change_screen.h"

#include <memory>
#include <string>

#include "common/file_ids.h"
#include "common/in_use.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/snr.h"
#include "common/screen_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "tax/common/rate_change.h"
#include "tax/common/version_up.h"

namespace hrb::tax {
namespace {

using namespace form;
using files::OpenMode;

constexpr Column kColumns[] = {
    column("主ｺｰﾄﾞ", 60), column("補ｺｰﾄﾞ", 60), column("変更前科目名", 130),
    column("変更前略称", 90), column("変更後科目名", 130), column("変更後略称", 90),
};

FormDef rate_change_form(const RateChangeSettings& s) {
  const std::string note = "上記事業所を、消費税" + std::string(s.rate) + "対応にします";
  const Row rows[] = {
      screen(s.screen, s.caption, {0, 0, 640, 440}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
      label("BKCOLOR", {10, 10, 620, 80}).back(Color::rgb(224, 236, 248)),
      field("GJCD", {30, 22, 64, 22}, "Z(5)9").display_only(),
      label("GJNAM", {104, 22, 330, 22}),
      label("JGYOKB", {450, 22, 170, 22}),
      field("GSYMD", {104, 54, 120, 22}, "X(12)").display_only(),
      label("LABEL26", {230, 54, 20, 22}, "～"),
      field("GEYMD", {254, 54, 120, 22}, "X(12)").display_only(),
      grid("GTABLE1", {10, 100, 620, 230}, 0, kColumns).col0_width(0),
      label("LABEL29", {20, 345, 400, 22}, note),
      label("GKEN", {470, 345, 100, 22}),
      fkey("PF2", Key::F2, {20, 390, 90, 30}, "更　新"),
      fkey("PF12", Key::F12, {530, 390, 90, 30}, "終了"),
  };
  return FormDef(rows);
}

// A stored day as the two-digit parts it is kept in, the year unconverted (an era-year company's
// era year): "24年 1月 1日", a leading zero as a blank and a part of 0 as two blanks.
std::string stored_day_text(std::int64_t day) {
  return edited("ZZ", day / 10000 % 100) + sj("年") + edited("ZZ", day / 100 % 100) + sj("月") + edited("ZZ", day % 100) + sj("日");
}

std::string_view business_type(std::int64_t t) {
  switch (t) {
    case 1: return "一　般";
    case 2: return "建設業";
    case 3: return "不動産賃貸業";
    case 4: return "農　業";
    default: return {};
  }
}

class RateChangeScreen : public Program {
 public:
  RateChangeScreen(Runtime& rt, const RateChangeSettings& s)
      : Program(rt, rate_change_form(s)), s_(s), jm_(DJM::decl()), km_(DKM::decl()), mt_(DMT::decl()), model_(SNR::decl("SNR1")) {
    on(std::string(s.screen) + "-START", [] {});
    on(std::string(s.screen) + "-OPENED", &RateChangeScreen::opened);
    on(std::string(s.screen) + "-CLOSE", &RateChangeScreen::closing);
    on("PF2-CLICK", &RateChangeScreen::pf2_click);
    on_close("PF12");
  }

 private:
  void say_and_close(const std::string& cp932) {
    message_box(cp932);
    close_myself();
  }
  bool open(files::KeyedFile& f, std::string_view id, std::string_view name, OpenMode mode) {
    // A path the control file kept from being had is told as that file's failure.
    const std::optional<std::string> path = common::path_or_tell(ids_, std::string(id).c_str(), [this](const std::string& m) { message_box(m); });
    if (!path) {
      close_myself();
      return false;
    }
    const files::FileStatus st = text::is_blank(*path) ? files::status::kBadName : f.open(*path, mode);
    if (st.ok()) return true;
    say_and_close(sj(name) + sj("が開けません！ ｺｰﾄﾞ=") + std::string(st.str()));
    return false;
  }

  void opened() {
    if (common::change_reso(*this) != 0) {
      Control& g = grid("GTABLE1");
      Rect r = g.rect();
      r.left -= 9;
      g.set_rect(r);
    }
    if (s_.eight_percent) {
      // The rate master and the four models from the version-up copies, each replaced whole or
      // left as it was.
      if (std::string why = install_version_up(ids_); !why.empty()) {
        say_and_close(why);
        return;
      }
    }
    // The company master opened and its record read as every screen opens it: no company is
    // said, a master that could not be opened or read told by its file and kind; either closes.
    DJM::Rec r;
    if (!common::open_company_master_or_close(*this, jm_, ids_, OpenMode::IO, r, "事業所が選択されていません！")) return;
    if (!open(km_, "DKM ", "科目マスタ", OpenMode::IO) || !open(mt_, "DMT ", "元帳データ", OpenMode::IO)) return;
    field("GJCD").set_value(r.get(DJM::JM_JCOD));
    label("GJNAM").set_text(r.get(DJM::JM_NAME));
    field("GSYMD").set_text(stored_day_text(r.get_int(DJM::JM_KYMD)));
    field("GEYMD").set_text(stored_day_text(r.get_int(DJM::JM_SYMD.at(13))));
    const std::int64_t type = r.get_int(DJM::JM_BUSINESS_TYPE);
    if (business_type(type).empty()) {
      say_and_close(sj("業種が選択されていません！"));
      return;
    }
    label("JGYOKB").set_text(sj(business_type(type)));
    if (s_.eight_percent) {
      const std::string_view model = *common::model_file_id(type);   // a type business_type() names has its model
      model_ = files::KeyedFile(SNR::decl(model));
      if (!open(model_, model, "科目モデル", OpenMode::Input)) return;
    }
  }

  void closing() {
    for (files::KeyedFile* f : {&jm_, &km_, &mt_, &model_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  // F2 reads the company whole first: one that cannot be converted is told why, one with nothing
  // left to convert is told so, and either closes with nothing written.  Otherwise it asks, naming
  // the company and advising a save first; No changes nothing.  Yes converts in one unit and tells
  // the accounts and postings changed, then closes.
  void pf2_click() {
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    const std::string rate = sj(s_.rate);
    const PlanResult p = s_.eight_percent ? plan_eight_percent(jm_, km_, mt_, model_) : plan_ten_percent(jm_, km_, mt_);
    if (!p.refusal.empty()) {
      say_and_close(p.refusal);
      return;
    }
    if (p.plan.empty()) {
      say_and_close(sj("この事業所は既に消費税") + rate + sj("対応済みです"));
      return;
    }
    const std::string question = sj("「") + p.company_name + sj("」を消費税") + rate +
                                 sj("対応にします。\n実行の前に事業所保存をお勧めします。よろしいですか？");
    if (message_box(question, sj(s_.caption), box::YesNo | box::IconQuestion) != box::IdYes) return;
    // From here to the end of the unit no message box may come: a box commits what is pending.
    const auto count = [this](int n) { label("GKEN").set_text(text::fit(std::to_string(1000000 + n).substr(1), 6)); };
    const Applied a = apply(p.plan, jm_, km_, mt_, count, s_.eight_percent ? count : std::function<void(int)>{});
    if (!a.status.ok()) {
      say_and_close(a.failed);
      return;
    }
    say_and_close(sj("消費税") + rate + sj("対応が終了しました（科目 ") + std::to_string(a.accounts) + sj(" 件、仕訳 ") +
                  std::to_string(a.postings) + sj(" 件）"));
  }

  RateChangeSettings s_;
  common::FileIds ids_;
  files::KeyedFile jm_, km_, mt_, model_;
};

}  // namespace

form::ScreenFactory rate_change_screen(const RateChangeSettings& settings) {
  return [settings](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<RateChangeScreen>(rt, settings); };
}

}  // namespace hrb::tax
