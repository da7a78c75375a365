// HRB025S, 仕訳データ作成方法: how the forty-line slip stores a one-to-many transfer, kept in the
// company master (JM-BUNRIKB "0" the n side split, "1" the counter account 諸口).  The slip screen
// reads it again when this screen closes.
#include "hrb025s.h"

#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/hrb020_kubun_external_work.h"
#include "common/screen_fit.h"
#include "runtime/shared/shared.h"

namespace hrb {

namespace {

using namespace form;

constexpr Row kForm[] = {
    screen("HRB025S", "仕訳データ作成方法", {300, 200, 330, 170}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    option("RADIO1", {30, 50, 260, 22}, "ｎ側を強制分離します。", "METHOD"),
    label("LABEL1", {20, 15, 290, 22}, "１：ｎ　の振替の場合のデータ作成方法"),
    option("RADIO2", {30, 78, 260, 22}, "相手科目を諸口にします。", "METHOD"),
    button("PUSH1", {120, 112, 80, 28}, "OK"),
};

}  // namespace

HRB025S::HRB025S(form::Runtime& rt) : Program(rt, form::FormDef(kForm)), jm_file_(DJM::decl()) {
  on("HRB025S-START", [] {});
  on("HRB025S-OPENED", &HRB025S::opened);
  on("HRB025S-CLOSE", [this] { files::ignore(jm_file_.close(), "a master that never opened closes silently"); });
  on("PUSH1-CLICK", &HRB025S::push1_click);
}

void HRB025S::opened() {
  common::change_reso(*this);
  // A master that cannot be opened or read is told and the screen closes: the method it shows
  // would not be the company's.  A company without its record shows the default method.
  if (common::open_company_master(*this, jm_file_, ids_, files::OpenMode::IO, jm_) == common::MasterOpening::Failed) {
    close_myself();
    return;
  }
  const std::string_view method = jm_.get(DJM::JM_BUNRIKB);
  const bool sundry = method == "1" || (method != "0" && shared::record<HRB020_KUBUN_EXTERNAL_WORK>().get_int(
                                                              HRB020_KUBUN_EXTERNAL_WORK::VALUE) == 1);
  option(sundry ? "RADIO2" : "RADIO1").set_checked(true);
}

// The method into the master as it stands now: another program's entries may have stamped it
// since the screen opened, and the copy read then would put their mark and slip number back.
// A master that cannot be read now is told, and the method stays as it was.
void HRB025S::push1_click() {
  DJM::Rec now;
  if (jm_file_.is_open() && common::read_master_at_opening(*this, jm_file_, ids_, now) &&
      now.get_int(DJM::JM_KEY) == 1) {
    now.set(DJM::JM_BUNRIKB, option("RADIO2").checked() ? "1" : "0");
    files::ignore(jm_file_.rewrite(now), "a failed rewrite leaves the method as it was");
  }
  close_myself();
}

}  // namespace hrb
