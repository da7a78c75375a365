// HRB025S, 仕訳データ作成方法: how the forty-line slip stores a one-to-many transfer, kept in the
// company master (JM-BUNRIKB "0" the n side split, "1" the counter account 諸口).  The slip screen
// reads it again when this screen closes.  OK stores the choice only over the master as the
// screen showed it (push1_click).
#include "hrb025s.h"

#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/hrb020_kubun_external_work.h"
#include "common/screen_fit.h"
#include "common/stores_over.h"
#include "common/whole_change.h"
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
  const common::MasterOpening opened = common::open_company_master(*this, jm_file_, ids_, files::OpenMode::IO, jm_);
  if (opened == common::MasterOpening::Failed) {
    close_myself();
    return;
  }
  shown_ = opened == common::MasterOpening::Read ? std::optional<DJM::Rec>(jm_) : std::nullopt;
  show_method();
}

void HRB025S::show_method() {
  const std::string_view method = jm_.get(DJM::JM_BUNRIKB);
  const bool sundry = method == "1" || (method != "0" && shared::record<HRB020_KUBUN_EXTERNAL_WORK>().get_int(
                                                              HRB020_KUBUN_EXTERNAL_WORK::VALUE) == 1);
  option(sundry ? "RADIO2" : "RADIO1").set_checked(true);
  option(sundry ? "RADIO1" : "RADIO2").set_checked(false);
}

// The method into the master as it stands now, under the master's write lock: another program's
// entries may have stamped it since the screen opened (their save mark and slip number stay), but
// another program's change of what this screen showed (the method, the company's record made or
// gone) stores nothing (common::stores_over), told with the offer to show the master again.  A
// lock, a read or a write that fails is told with its code, and the screen stays for OK to store
// again.  A company without its record now stores nothing, as before.
void HRB025S::push1_click() {
  if (!jm_file_.is_open()) return close_myself();
  constexpr const char* kNotStored = "仕訳データ作成方法を更新出来ませんでした！";
  common::WholeChange change({&jm_file_});
  if (!change.lock()) return (void)message_box(change.text(sj(kNotStored)));
  DJM::Rec key;
  key.initialize();
  key.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> now = jm_file_.get(key);
  if (!now.none() && change.refuses(now.status(), jm_file_)) return (void)message_box(change.text(sj(kNotStored)));
  DJM::Rec stored;
  if (now) {
    stored = *now;
    stored.set(DJM::JM_BUNRIKB, option("RADIO2").checked() ? "1" : "0");
  }
  if (!common::stores_over(change, jm_file_, shown_ ? &*shown_ : nullptr, now ? &*now : nullptr, now ? &stored : nullptr)) {
    if (common::ask_to_load_again(*this)) load_again();
    return;
  }
  if (now && (change.refuses(jm_file_.rewrite(stored), jm_file_) || !change.commit()))
    return (void)message_box(change.text(sj(kNotStored)));
  close_myself();
}

// The master read again and its method shown as it now stands, the choice dropped.  One that
// cannot be read is told, the screen as it was.
void HRB025S::load_again() {
  DJM::Rec key;
  key.initialize();
  key.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> read = jm_file_.get(key);
  if (read.failed()) {
    message_box(common::read_failure_text(common::label_of("DJM "), read.status(), jm_file_.host_path().string()));
    return;
  }
  if (read) jm_ = *read;
  else jm_.initialize();
  shown_ = read ? std::optional<DJM::Rec>(*read) : std::nullopt;
  show_method();
}

}  // namespace hrb
