// The journal record editor HRB940 (仕訳マスタ保守): a journal line looked up by slip and line
// number and shown in one orientation (debit account, counter account) whichever of its two
// postings was read, with every field of that posting in the raw-field panel below; the line
// stored into both postings (the accounts swapped on the credit-side one), created, deleted, and
// the postings walked by their prime key.  It is the repair tool: it checks no account or field,
// and it writes the journal only, never the account totals, so a change is followed by a note
// that the totals are to be re-aggregated.
#include "journal/HRB940/record_editor.h"

#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/files/status.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {

using namespace form;
using files::OpenMode;
using files::Rel;
namespace st = files::status;

constexpr const char* kNotCreated = "元帳データが作成出来ませんでした！";
constexpr const char* kNotUpdated = "元帳データが更新出来ませんでした！";
constexpr const char* kNotDeleted = "元帳データが削除出来ませんでした！";
constexpr const char* kNotRead = "元帳データが読めませんでした！";
constexpr const char* kLast = "最終レコードです！";
constexpr const char* kNoCompany = "事業所が選択されていません！";
constexpr const char* kTotalsNote =
    "仕訳データを変更しました。科目の残高は仕訳と合っていません。データ復旧の科目再集計を実行してください。";

constexpr std::string_view kAmount = "---,---,---,--9";

// The editing area (form indexes 1-33), then the raw-field panel (34-59), in form-index order.
constexpr Row kForm[] = {
    screen("HRB940", "仕訳マスタ保守", {20, 20, 865, 578}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL6", {350, 22, 76, 20}, "仕訳日付"),
    field("GSWDT", {428, 18, 96, 26}, "9(8)").date(Date::ymd().company().closing()),
    label("GCYMD", {532, 22, 80, 20}, "99999999").fore(Color::rgb(128, 128, 128)),
    label("LABEL16", {30, 22, 76, 20}, "仕訳番号"),
    field("GSWNO", {108, 18, 64, 26}, "9(5)"),
    label("LABEL17", {196, 22, 60, 20}, "行番号"),
    field("GLNNO", {258, 18, 48, 26}, "9(3)"),
    label("LABEL18", {190, 62, 40, 20}, "補助"),
    field("GHJCD", {232, 58, 44, 26}, "9(3)"),
    label("LABEL20", {30, 62, 104, 20}, "借方　主科目"),
    field("GSYCD", {136, 58, 44, 26}, "9(3)"),
    label("LABEL21", {30, 98, 104, 20}, "相手　主科目"),
    field("GTSYC", {136, 94, 44, 26}, "9(3)"),
    label("LABEL22", {190, 98, 40, 20}, "補助"),
    field("GTHJC", {232, 94, 44, 26}, "9(3)"),
    label("GSYNAME", {284, 62, 130, 20}),
    label("GRSYNAME", {284, 98, 130, 20}),
    label("LABEL27", {440, 62, 60, 20}, "金　額"),
    field("GKGAK", {502, 58, 150, 26}, kAmount),
    label("LABEL28", {30, 138, 120, 20}, "摘　用　（１）"),
    edit("GTKN1", {152, 134, 260, 26}).max_bytes(40).ime(Ime::On),
    label("LABEL29", {30, 172, 120, 20}, "摘　用　（2）"),
    edit("GTKN2", {152, 168, 260, 26}).max_bytes(40).ime(Ime::On),
    button("B-BACK", {60, 524, 120, 34}, "《BACK]"),
    button("B-NEXT", {200, 524, 120, 34}, "[NEXT》"),
    button("B-END", {700, 524, 120, 34}, "[END]"),
    button("B-UPD", {390, 524, 120, 34}, "更新"),
    button("PUSH8", {530, 524, 120, 34}, "削除"),
    label("LABEL30", {440, 98, 70, 20}, "入力区分"),
    label("LABEL31", {560, 98, 56, 20}, "税区分"),
    field("I-SNKB", {512, 94, 30, 26}, "9"),
    field("I-ZKBN", {618, 94, 56, 26}, "9(4)"),
    field("I-ZGAK", {660, 58, 150, 26}, kAmount),
    // The raw-field panel: three columns, GDP1-GDP5, GDP6-GDP10, GDP11-GDP13.  It keeps its
    // design place when the editing area above it grows, so it starts below where that ends at 1.5.
    field("GDP1", {140, 300, 100, 24}, "9(6)").display_only(),
    label("LABEL32", {40, 303, 96, 20}, "MT-KMCD"),
    label("LABEL33", {40, 341, 96, 20}, "MT-SWDT"),
    label("LABEL34", {40, 417, 96, 20}, "MT-SEQN"),
    label("LABEL35", {40, 379, 96, 20}, "MT-KEY"),
    label("LABEL36", {320, 303, 96, 20}, "MT-SNKB"),
    label("LABEL37", {40, 455, 96, 20}, "MT-TKMC"),
    field("GDP2", {140, 338, 100, 24}, "9(8)").display_only(),
    field("GDP4", {140, 414, 100, 24}, "9(3)").display_only(),
    field("GDP5", {140, 452, 100, 24}, "9(6)").display_only(),
    field("GDP6", {420, 300, 60, 24}, "9").display_only(),
    label("LABEL38", {600, 303, 96, 20}, "MT-FSFLG"),
    label("LABEL39", {320, 455, 96, 20}, "MT-SKPKB"),
    label("LABEL40", {320, 417, 96, 20}, "MT-DTYPE"),
    label("LABEL41", {320, 379, 96, 20}, "MT-ZKBN"),
    label("LABEL42", {320, 341, 96, 20}, "MT-TSNK"),
    field("GDP7", {420, 338, 60, 24}, "9").display_only(),
    field("GDP8", {420, 376, 60, 24}, "9(4)").display_only(),
    field("GDP9", {420, 414, 60, 24}, "9").display_only(),
    field("GDP10", {420, 452, 60, 24}, "9").display_only(),
    label("LABEL43", {600, 379, 96, 20}, "MT-FDLN"),
    label("LABEL44", {600, 341, 96, 20}, "MT-YKFLG"),
    field("GDP13", {700, 376, 60, 24}, "9(2)").display_only(),
    field("GDP12", {700, 338, 60, 24}, "9").display_only(),
    field("GDP11", {700, 300, 60, 24}, "9").display_only(),
    label("GDP3", {140, 379, 100, 20}).back(Color::rgb(255, 255, 255)),
};

// The low `digits` digits of a field's integer part, as the record's digit fields take them.
std::int64_t low(const Decimal& v, int digits) {
  std::int64_t m = 1;
  for (int i = 0; i < digits; ++i) m *= 10;
  const std::int64_t n = v.to_int() % m;
  return n < 0 ? -n : n;
}

// What a posting of the line takes from the screen as its fields keep the values (a code its
// low digits, an amount its sign and low 11 digits, a text its first bytes): the slip number
// (its key too), the date, the amount and the description always, and its tax amount, input
// kind and tax class only as the store decides.
constexpr Binding kSlipNo[] = {{"GSWNO", DMT::MT_SWNO}};
constexpr Binding kLine[] = {
    {"GSWDT", DMT::MT_SWDT}, {"GKGAK", DMT::MT_AMOUNT}, {"GTKN1", DMT::MT_DESC1}, {"GTKN2", DMT::MT_DESC2}};
constexpr Binding kTaxes[] = {{"I-ZGAK", DMT::MT_TAX_AMOUNT}, {"I-SNKB", DMT::MT_SNKB}, {"I-ZKBN", DMT::MT_ZKBN}};

// What the display showed of the posting it was read from: its key and its three tax fields
// (kTaxes) as the fields then read, so that a store writes a tax field only into that posting
// and only when the user changed it.
struct Shown {
  int side = 0;
  std::int64_t slip = 0, line = 0;
  Decimal taxes[std::size(kTaxes)];
};

class HRB940 : public form::Program {
 public:
  explicit HRB940(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)), mt_(DMT::decl()), km_(DKM::decl()) {
    on("HRB940-OPENED", &HRB940::hrb940_opened);
    on("HRB940-START", [] {});
    on("HRB940-CLOSE", &HRB940::hrb940_close);
    on("GSWNO-RETURN", &HRB940::gswno_return);
    on("GSWNO-EDIT", [] {});
    on("GLNNO-RETURN", &HRB940::glnno_return);
    on("GSWDT-RETURN", [this] { field("GSYCD").set_focus(); });
    on("GSWDT-EDIT", [] {});
    // A posting's date counts in the company's years.
    date_years("GSWDT", [this] { return calendar::date_years(jm_); });
    on("GSYCD-RETURN", [this] { field("GHJCD").set_focus(); });
    on("GHJCD-RETURN", [this] {
      show_name("GSYCD", "GHJCD", "GSYNAME");
      field("GTSYC").set_focus();
    });
    on("GTSYC-RETURN", [this] { field("GTHJC").set_focus(); });
    on("GTHJC-RETURN", [this] {
      show_name("GTSYC", "GTHJC", "GRSYNAME");
      field("GKGAK").set_focus();
    });
    on("GKGAK-RETURN", [this] { field("GTKN1").set_focus(); });
    on("GKGAK-EDIT", [] {});
    on("GTKN1-RETURN", [this] { field("GTKN2").set_focus(); });
    on("GTKN2-RETURN", &HRB940::store_key);
    on("B-UPD-CLICK", &HRB940::store_key);
    on("B-NEXT-CLICK", [this] {
      if (!slip_empty() && (journal_held() || mtupdate_sec() == Stored::Failed)) return;
      nextread_sec();
    });
    on("B-BACK-CLICK", [this] {
      if (!slip_empty() && (journal_held() || mtupdate_sec() == Stored::Failed)) return;
      backread_sec();
    });
    on("PUSH8-CLICK", [this] {
      if (journal_held() || !mtdelete_sec()) return;
      clear_sec();
      nextread_sec();
    });
    on("B-END-CLICK", &HRB940::b_end_click);
    stores_into(kSlipNo);
    stores_into(kLine);
    stores_into(kTaxes);
  }

 private:
  // ---- opening and the end

  void hrb940_opened() {
    // Its own left and top scaled, not centred; the raw-field panel as designed.
    common::change_reso(*this, FitClass::Class0, common::Placement::Scaled,
                        [](const Control& c) { return c.index() <= kLastFittedControl; });
    field("GSWNO").set_focus();
    const std::string dmt = ids_.fget_prc("DMT ");
    const files::FileStatus control = ids_.control_file_status();   // of the read that gave that path
    const std::string dkm = ids_.fget_prc("DKM ");
    // Without a current company the paths are blank: no journal is made in the program folder.  A
    // control file that could not be read names no company either: it is told as that file.
    if (text::rtrim(dmt).empty()) {
      const bool unread = !control.ok() && control != st::kMissing && control != st::kNotFound;
      message_box(unread ? common::open_failure_text(common::label_of("SCMK"), control) : sj(kNoCompany));
      close_myself();
      return;
    }
    files::ignore(km_.open(dkm, OpenMode::Input), "without the account master no name is shown");
    files::ignore(mt_.open_or_make(dmt, OpenMode::IO), "a journal that cannot be opened makes every action do nothing");
    // The company master gives the fiscal year's end, which the next-year mark of a date needs;
    // one that cannot be read is told and the screen closes (a line stored with a mark worked
    // out from a blank year would be booked in the wrong year).  A company without its master
    // works with a blank one, as before.
    files::KeyedFile jm_file(DJM::decl());
    const common::MasterOpening master = common::open_company_master(*this, jm_file, ids_, OpenMode::Input, jm_);
    if (jm_file.is_open()) files::ignore(jm_file.close(), "opened for input");
    if (master == common::MasterOpening::Failed) {
      close_files();
      close_myself();
      return;
    }
    side_ = 0;
  }

  void b_end_click() {
    if (!slip_empty() && (journal_held() || mtupdate_sec() == Stored::Failed)) return;
    close_files();
    note_totals();
    close_myself();
  }

  // Closing by the frame stores nothing; the note on the totals is shown all the same.
  void hrb940_close() {
    note_totals();
    close_files();
  }

  void close_files() {
    if (mt_.is_open()) files::ignore(mt_.close(), "its writes were committed after each event");
    if (km_.is_open()) files::ignore(km_.close(), "opened for input");
  }

  void note_totals() {
    if (!changed_ || noted_) return;
    noted_ = true;
    message_box(sj(kTotalsNote));
  }

  // ---- the fields

  bool slip_empty() { return field("GSWNO").blank() && field("GSWNO").value().is_zero(); }
  std::int64_t slip() { return low(field(kSlipNo[0].control).value(), 5); }
  std::int64_t line() { return low(field("GLNNO").value(), 3); }

  static void set_key(DMT::Rec& r, int side, std::int64_t slip, std::int64_t line) {
    r.set(DMT::MT_KIND, side);
    r.set(DMT::MT_SWNO, slip);
    r.set(DMT::MT_LNNO, line / 10);
    r.set(DMT::MT_LNSUB, line % 10);
  }

  void gswno_return() {
    if (slip_empty() || field("GSWNO").value().is_zero()) return;
    field("GLNNO").set_focus();
  }

  // The line by its debit-side posting, else by its credit-side one.
  void glnno_return() {
    for (int side : {0, 1}) {
      DMT::Rec k;
      set_key(k, side, slip(), line());
      const files::Got<DMT::Rec> r = mt_.get(k);
      if (r) {
        mtdisp_sec(*r);
        break;
      }
      if (unread(r.status())) break;
    }
    field("GSWDT").set_focus();
  }

  // A read of the journal (or of the account master, `accounts`) that failed otherwise than with
  // no record: told by the file's name and code, true.
  bool unread(files::FileStatus s, bool accounts = false) {
    if (s.ok() || s == st::kNotFound || s == st::kAtEnd) return false;
    message_box(accounts ? common::unreadable_text("科目マスタ", ids_.fget_prc("DKM "), s)
                         : common::unreadable_text("元帳データ", ids_.fget_prc("DMT "), s));
    return true;
  }

  void show_name(const char* main, const char* sub, const char* name) {
    DKM::Rec k;
    k.set(DKM::KM_KMCD, low(field(main).value(), 3) * 1000 + low(field(sub).value(), 3));
    const files::Got<DKM::Rec> km = km_.get(k);
    if (km) label(name).set_text(km->get(DKM::KM_RNAM));
    else if (km.none()) label(name).set_text("");
    else (void)unread(km.status(), true);   // the name shown stays as it was
  }

  // ---- showing a posting (MTDISP-SEC)

  void mtdisp_sec(const DMT::Rec& r) {
    const int side = static_cast<int>(r.get_int(DMT::MT_KIND));
    const std::int64_t kmcd = r.get_int(DMT::MT_KMCD), tkmc = r.get_int(DMT::MT_TKMC);
    const std::int64_t debit = side == 0 ? kmcd : tkmc, counter = side == 0 ? tkmc : kmcd;
    auto num = [this](const char* f, std::int64_t v) { field(f).set_value(Decimal(static_cast<long long>(v))); };
    num("GSYCD", debit / 1000);
    num("GHJCD", debit % 1000);
    num("GTSYC", counter / 1000);
    num("GTHJC", counter % 1000);
    field("GSWDT").set_value(r.get(DMT::MT_SWDT));
    field("GKGAK").set_value(r.get(DMT::MT_AMOUNT));
    field("GTKN1").set_text(r.get(DMT::MT_DESC1));
    field("GTKN2").set_text(r.get(DMT::MT_DESC2));
    field("GSWNO").set_value(r.get(DMT::MT_SWNO));
    num("GLNNO", r.get_int(DMT::MT_LNNO) * 10 + r.get_int(DMT::MT_LNSUB));
    show_name("GSYCD", "GHJCD", "GSYNAME");
    show_name("GTSYC", "GTHJC", "GRSYNAME");
    field("I-ZGAK").set_value(r.get(DMT::MT_TAX_AMOUNT));
    field("I-SNKB").set_value(r.get(DMT::MT_SNKB));
    field("I-ZKBN").set_value(r.get(DMT::MT_ZKBN));
    // The panel: the posting as stored.
    field("GDP1").set_value(r.get(DMT::MT_KMCD));
    field("GDP2").set_value(r.get(DMT::MT_SWDT));
    label("GDP3").set_text(r.get(DMT::MT_KEY));
    field("GDP4").set_value(r.get(DMT::MT_SEQN));
    field("GDP5").set_value(r.get(DMT::MT_TKMC));
    field("GDP6").set_value(r.get(DMT::MT_SNKB));
    field("GDP7").set_value(r.get(DMT::MT_TSNK));
    field("GDP8").set_value(r.get(DMT::MT_ZKBN));
    field("GDP9").set_value(r.get(DMT::MT_DTYPE));
    field("GDP10").set_value(r.get(DMT::MT_SKPKB));
    field("GDP11").set_value(r.get(DMT::MT_FSFLG));
    field("GDP12").set_value(r.get(DMT::MT_YKFLG));
    field("GDP13").set_value(r.get(DMT::MT_FDLN));
    shown_ = Shown{side, r.get_int(DMT::MT_SWNO), r.get_int(DMT::MT_LNNO) * 10 + r.get_int(DMT::MT_LNSUB), {}};
    for (std::size_t k = 0; k < std::size(kTaxes); ++k) shown_->taxes[k] = field(kTaxes[k].control).value();
    // Both postings of the line kept as they stand now (or that there is none), moving no
    // position of the walk: a store of the line goes over them only while they stand so.  One
    // that cannot be read is told, and the line is stored as a line typed.
    loaded_.clear();
    for (int s : {0, 1}) {
      DMT::Rec k;
      set_key(k, s, shown_->slip, shown_->line);
      if (const files::Got<DMT::Rec> got = loaded_.get(mt_, k); got.failed()) {
        loaded_.clear();
        shown_.reset();
        (void)unread(got.status());
        return;
      }
    }
  }

  // The change's write lock, and, for the line shown, what the journal holds compared with what
  // was shown: another program's change of the line since stops the change before anything is
  // written (told, and the line shown again when the user asks for it).  False, told, when the
  // change stopped.
  bool locked(common::WholeChange& change, const char* own) {
    const bool of_shown = shown_ && shown_->slip == slip() && shown_->line == line();
    if (of_shown ? change.lock(loaded_) : change.lock()) return true;
    if (!change.changed()) {
      not_stored(change, own);
    } else if (common::ask_to_load_again(*this)) {
      glnno_return();
    } else {
      field("GSWNO").set_focus();
    }
    return false;
  }

  // ---- storing a line (MTUPDATE-SEC, SETMT-SEC)

  // A line refused for its slip number keeps its fields, so that the number can be put right.
  void store_key() {
    if (!slip_empty() && (journal_held() || mtupdate_sec() != Stored::Yes)) return;
    clear_sec();
    field("GSWNO").set_focus();
  }

  // The screen's fields into a posting of the line.  A posting being created starts from a
  // cleared record; one that exists keeps the fields the screen does not carry, and its tax
  // amount, input kind and tax class unless it is the posting shown and the user changed them.
  void setmt_sec(DMT::Rec& r, int side, bool exists) {
    const std::int64_t debit = low(field("GSYCD").value(), 3) * 1000 + low(field("GHJCD").value(), 3);
    const std::int64_t counter = low(field("GTSYC").value(), 3) * 1000 + low(field("GTHJC").value(), 3);
    r.set(DMT::MT_KMCD, side == 0 ? debit : counter);
    r.set(DMT::MT_TKMC, side == 0 ? counter : debit);
    set_key(r, side, slip(), line());
    form::take_fields(*this, kLine, r);
    r.set(DMT::MT_YKFLG, next_year_mark(r.get_int(DMT::MT_SWDT), jm_));
    const bool shown = shown_ && shown_->side == side && shown_->slip == slip() && shown_->line == line();
    for (std::size_t k = 0; k < std::size(kTaxes); ++k)
      if (!exists || (shown && field(kTaxes[k].control).value() != shown_->taxes[k]))
        form::take_fields(*this, std::span(&kTaxes[k], 1), r);
  }

  // The line stored: both sides written together or neither, a read or a write that fails, or
  // the commit, told once with its code and the line kept on the screen to be stored again; a
  // side refused for its key is told after the commit (a box in between would commit the other
  // side apart).  Refused: slip number 0 is no posting for the books, so such a line is not stored
  // (NEXT, BACK and END then go on as with an empty slip number).
  enum class Stored { Yes, Refused, Failed };
  Stored mtupdate_sec() {
    if (slip() == 0) {
      field("GSWNO").set_focus();
      return Stored::Refused;
    }
    common::WholeChange change({&mt_});
    if (!locked(change, kNotUpdated)) return Stored::Failed;
    std::vector<const char*> told;
    bool changed = false;
    for (int side : {0, 1}) {
      DMT::Rec k;
      set_key(k, side, slip(), line());
      const files::Got<DMT::Rec> stored = mt_.get(k);
      const files::FileStatus s = stored.status();
      if (change.stops(s, mt_)) return not_stored(change, kNotUpdated), Stored::Failed;
      if (stored) {
        DMT::Rec r = *stored;
        const DMT::Rec before = r;
        setmt_sec(r, side, true);
        const files::FileStatus w = mt_.rewrite(r);
        if (change.stops(w, mt_)) return not_stored(change, kNotUpdated), Stored::Failed;
        if (w.first() == '2') told.push_back(kNotUpdated);
        else if (w.ok() && !(r == before)) changed = true;
      } else if (s == st::kNotFound) {
        DMT::Rec r;
        r.initialize();
        setmt_sec(r, side, false);
        const files::FileStatus w = mt_.write(r);
        if (change.stops(w, mt_)) return not_stored(change, kNotCreated), Stored::Failed;
        if (w.first() == '2') told.push_back(kNotCreated);
        else if (w.ok()) changed = true;
      }
    }
    if (!change.commit()) return not_stored(change, kNotUpdated), Stored::Failed;
    changed_ = changed_ || changed;
    for (const char* t : told) failed(t);
    return Stored::Yes;
  }

  // A line's change stopped (the journal failed a read or a write, or the commit): told with its
  // code, nothing of it written, the line on the screen.
  void not_stored(const common::WholeChange& change, const char* own) {
    message_box(change.text(sj(own)));
    field("GSWNO").set_focus();
  }

  // The journal locked before a line is stored or deleted: held by another program past the
  // wait, it is told once and the line stays on the screen, nothing of it written, to be stored
  // again.
  bool journal_held() {
    std::string held;
    if (common::lock_for_writing({&mt_}, held) != files::status::kLocked) return false;
    message_box(held);
    field("GSWNO").set_focus();
    return true;
  }

  void failed(const char* message) {
    message_box(sj(message));
    field("GSWNO").set_focus();
  }

  // ---- deleting a line (MTDELETE-SEC)

  // False when the line's deletion stopped (told): both sides go together or neither.
  bool mtdelete_sec() {
    common::WholeChange change({&mt_});
    if (!locked(change, kNotDeleted)) return false;
    std::vector<const char*> told;
    bool changed = false;
    for (int side : {0, 1}) {
      DMT::Rec k;
      set_key(k, side, slip(), line());
      const files::Got<DMT::Rec> r = mt_.get(k);
      const files::FileStatus s = r.status();
      if (change.stops(s, mt_)) return not_stored(change, kNotDeleted), false;
      if (r) {
        const files::FileStatus d = mt_.remove(*r);
        if (change.stops(d, mt_)) return not_stored(change, kNotDeleted), false;
        if (d.first() == '2') told.push_back(kNotDeleted);
        else if (d.ok()) changed = true;
      } else if (s == st::kNotFound) {
        told.push_back(kNotRead);
      }
    }
    if (!change.commit()) return not_stored(change, kNotDeleted), false;
    changed_ = changed_ || changed;
    for (const char* t : told) failed(t);
    return true;
  }

  // ---- walking the postings (NEXTREAD-SEC, BACKREAD-SEC)

  // The next posting by the prime key, from the remembered side digit: the debit-side postings
  // of every line, then the credit-side ones.
  void nextread_sec() {
    DMT::Rec k;
    set_key(k, side_, slip(), line());
    const files::FileStatus s = mt_.start(k, Rel::GT);
    if (s == st::kNotFound) {
      message_box(sj(kLast));
      clear_sec();
    } else if (s == st::kOk) {
      const files::Got<DMT::Rec> r = mt_.next<DMT::Rec>();
      if (r.none()) message_box(sj(kLast));
      else if (r) {
        side_ = static_cast<int>(r->get_int(DMT::MT_KIND));
        mtdisp_sec(*r);
      } else {
        (void)unread(r.status());
      }
    } else {
      (void)unread(s);
    }
    field("GSWNO").set_focus();
  }

  // The debit-side posting before the line on the screen.
  void backread_sec() {
    DMT::Rec k;
    set_key(k, 0, slip(), line());
    const files::FileStatus s = mt_.start(k, Rel::LT, 0, true);
    if (s == st::kNotFound) {
      message_box(sj(kLast));
      clear_sec();
    } else if (s == st::kOk) {
      const files::Got<DMT::Rec> r = mt_.next<DMT::Rec>();
      if (r.none()) message_box(sj(kLast));
      else if (r) mtdisp_sec(*r);
      else (void)unread(r.status());
    } else {
      (void)unread(s);
    }
    field("GSWNO").set_focus();
  }

  // ---- clearing (CLEAR-SEC): the entry fields; the names and the panel stay

  void clear_sec() {
    for (const char* f : {"GSYCD", "GHJCD", "GTSYC", "GTHJC", "GSWDT", "GKGAK", "GSWNO", "GLNNO", "I-ZGAK", "I-SNKB",
                          "I-ZKBN"})
      field(f).clear();
    field("GTKN1").set_text("");
    field("GTKN2").set_text("");
    shown_.reset();
    loaded_.clear();
  }

  common::FileIds ids_;
  files::KeyedFile mt_, km_;
  DJM::Rec jm_;
  int side_ = 0;
  std::optional<Shown> shown_;
  files::Loaded loaded_;   // the shown line's two postings as they were read
  bool changed_ = false;
  bool noted_ = false;
};

}  // namespace

std::unique_ptr<form::Program> make_record_editor(form::Runtime& rt) { return std::make_unique<HRB940>(rt); }

}  // namespace hrb::journal
