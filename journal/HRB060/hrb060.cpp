// The transfer-slip print HRB060 (振替伝票印刷): a date range and a slip-number range of the
// current company's journal, extracted into the work file HRB060.DAT as slip lines, shown slip
// page by slip page (a page: the lines of one date, at most seven) and printed as transfer slips
// on the form HRB060A.  It reads the company master, the account master and the journal and
// changes none of them.  No menu opens it.
#include <cstdint>
#include <optional>
#include <string>

#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "journal/HRB060/slips.h"
#include "journal/common/date_completion.h"
#include "journal/common/entry_dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/status.h"
#include "runtime/form/key_range.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;
using files::OpenMode;
using files::Rel;
using slips::HRB060A;
using slips::HRB060W;

constexpr std::string_view kWorkFile = "HRB060.DAT";
constexpr const char* kNoCompany = "事業所が選択されていません！";
constexpr const char* kWorkFailed = "ワークファイルの書出しに失敗しました！";
constexpr const char* kNothing = "該当データがありません。";
constexpr const char* kLastPage = "最後のデータです！";
constexpr const char* kFirstPage = "最初のデータです！";
constexpr const char* kAskPrint = "振替伝票を印刷しますか？";
constexpr const char* kNoPrinter = "プリンターの設定がされていません！";
constexpr const char* kContinued = "次頁に続く";

constexpr Column kLines[] = {column("金　　額", 104, "---,---,---,--9"), column("借方科目", 112),
                             column("摘　　要", 258), column("貸方科目", 112),
                             column("金　　額", 104, "---,---,---,--9")};

constexpr Color kStamp = Color::rgb(255, 255, 255);

constexpr Row kForm[] = {
    screen("HRB060", "振替伝票印刷", {40, 30, 724, 470}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL1", {10, 13, 62, 20}, "日付範囲"),
    field("GSSWDT", {74, 10, 72, 24}, "99/99/99").date(Date::completed()),   // the century of the fiscal dates
    label("LABEL3", {148, 13, 16, 20}, "～"),
    field("GESWDT", {166, 10, 72, 24}, "99/99/99").date(Date::completed()),
    label("LABEL4", {254, 13, 62, 20}, "仕訳番号"),
    field("GSSWNO", {318, 10, 56, 24}, "ZZZZ9"),
    field("GESWNO", {394, 10, 56, 24}, "ZZZZ9"),
    label("LABEL5", {376, 13, 16, 20}, "～"),
    grid("GTABLE", {10, 150, 704, 184}, 7, kLines).col0_width(0).row_height(22).caption_height(22).display_only(),
    field("GKAR", {10, 338, 104, 24}, "---,---,---,---").display_only(),
    field("GKAS", {606, 338, 104, 24}, "---,---,---,---").display_only(),
    label("LABEL6", {118, 341, 484, 20}, "合　　　　　　　　　　　　　　　　　　計").align(Align::Center),
    label("LABEL7", {318, 119, 16, 20}, "年"),
    label("LABEL9", {370, 119, 16, 20}, "月"),
    label("LABEL10", {422, 119, 16, 20}, "日"),
    label("LABEL11", {250, 70, 180, 32}, "振替伝票").font("ＭＳ 明朝", 24, 700).align(Align::Center),
    field("GSWNO", {46, 116, 64, 24}, "Z(5)").display_only(),
    label("LABEL13", {14, 119, 30, 20}, "No."),
    // The four stamp boxes side by side, each with its caption above it.
    label("LABEL14", {494, 40, 50, 14}, "承認印").font_size(10).align(Align::Center),
    label("LABEL16", {548, 40, 50, 14}).font_size(10),
    label("LABEL18", {602, 40, 50, 14}).font_size(10),
    label("LABEL20", {656, 40, 50, 14}, "　係印").font_size(10).align(Align::Center),
    label("LABEL15", {494, 54, 50, 56}).back(kStamp),
    label("LABEL17", {548, 54, 50, 56}).back(kStamp),
    label("LABEL19", {602, 54, 50, 56}).back(kStamp),
    label("LABEL21", {656, 54, 50, 56}).back(kStamp),
    field("GJCD", {10, 40, 64, 24}, "Z(5)9").display_only(),
    label("GJNAM", {80, 43, 340, 20}),
    field("GSWYY", {286, 116, 30, 24}, "ZZ").display_only(),
    field("GSWMM", {338, 116, 30, 24}, "ZZ").display_only(),
    field("GSWDD", {390, 116, 30, 24}, "ZZ").display_only(),
    fkey("PF1", Key::F1, {10, 424, 56, 30}, "説明"),
    fkey("PF2", Key::F2, {68, 424, 56, 30}, "印刷"),
    fkey("PF3", Key::F3, {126, 424, 56, 30}, "Ｆ３"),
    fkey("PF4", Key::F4, {188, 424, 56, 30}, "Ｆ４"),
    fkey("PF5", Key::F5, {246, 424, 56, 30}, "Ｆ５"),
    fkey("PF6", Key::F6, {304, 424, 56, 30}, "Ｆ６"),
    fkey("PF7", Key::F7, {362, 424, 56, 30}, "Ｆ７"),
    fkey("PF8", Key::F8, {424, 424, 56, 30}, "Ｆ８"),
    fkey("PF9", Key::F9, {482, 424, 56, 30}, "《《戻る"),
    fkey("PF10", Key::F10, {540, 424, 56, 30}, "進む》》"),
    fkey("PF12", Key::F12, {660, 424, 56, 30}, "終了"),
    fkey("PF13", Key::F11, {602, 424, 56, 30}, "F11"),
    field("GSYMD", {536, 10, 72, 24}, "99/99/99").display_only(),
    field("GEYMD", {628, 10, 72, 24}, "99/99/99").display_only(),
    label("LABEL12", {610, 13, 16, 20}, "～"),
    label("LABEL22", {470, 13, 62, 20}, "会計期間"),
    label("GNEXT", {606, 366, 104, 20}).align(Align::Right),
};

enum class Nav { First, Next, Back };

}  // namespace

class HRB060 : public form::Program {
 public:
  explicit HRB060(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)), jm_file_(DJM::decl()), km_(DKM::decl()), mt_(DMT::decl()),
        work_(HRB060W::decl()) {
    on("HRB060-OPENED", &HRB060::hrb060_opened);
    on("HRB060-START", [] {});
    on("HRB060-CLOSE", &HRB060::hrb060_close);
    on("GSSWDT-RETURN", &HRB060::gsswdt_return);
    on("GESWDT-RETURN", &HRB060::geswdt_return);
    // The dates typed short are completed into the company's fiscal years as their typing ends.
    for (const char* d : {"GSSWDT", "GESWDT"})
      completes_date(d, [this](const form::DateTyped& t) {
        return journal::made_century_date(t, journal::fiscal_dates(jm_), journal::date_rule(jm_));
      });
    on("GSSWNO-RETURN", [this] { field("GESWNO").set_focus(); });
    on("GSSWNO-EDIT", [] {});
    on("GESWNO-RETURN", [this] { range_.take(); });
    on("PF1-CLICK", [] {});
    on("PF2-CLICK", &HRB060::pf2_click);
    on("PF3-CLICK", [] {});
    on("PF9-CLICK", &HRB060::pf9_click);
    on("PF10-CLICK", &HRB060::pf10_click);
    on_close("PF12");
  }

 private:
  // ---- opening and closing

  void hrb060_opened() {
    common::change_reso(*this);
    // The company master first: no company is said so, a master that cannot be read is told by
    // its file and kind (never as no company chosen); either closes the screen.
    if (!common::open_company_master_or_close(*this, jm_file_, ids_, OpenMode::Input, jm_, kNoCompany)) return;
    // The account master and the journal, each that cannot be opened told by its name and code
    // (the control file named when it could not give their paths) before the screen closes.
    const common::NamedOpen files[] = {common::named_open(km_, ids_, "DKM ", OpenMode::Input),
                                       common::named_open(mt_, ids_, "DMT ", OpenMode::Input)};
    const common::OpenBoxes boxes = common::open_boxes(*this);
    const auto close_files = [this] {
      for (files::KeyedFile* f : {&km_, &mt_})
        if (f->is_open()) files::ignore(f->close(), "opened for input: nothing to commit");
    };
    if (!common::open_in_order(files, close_files, boxes.retry, boxes.tell)) return close_myself();
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJNAM").set_text(jm_.get(DJM::JM_NAME));
    fy_ = slips::fiscal_year(jm_);
    field("GSYMD").set_value(calendar::six_digit_date(fy_.start));
    field("GEYMD").set_value(calendar::six_digit_date(fy_.end));
    field("GSSWNO").set_value(Decimal(1));
    field("GESWNO").set_value(Decimal(99999));
    const std::int64_t today = platform::now().yyyymmdd();
    const std::int64_t shown = today >= fy_.start && today <= fy_.end ? today : fy_.start;
    field("GSSWDT").set_value(Decimal(static_cast<long long>(shown)));
    field("GESWDT").set_value(Decimal(static_cast<long long>(shown)));
    range_.taken();
    pf_on(false);
    prev_page_date_ = 0;
    field("GSSWDT").set_focus();
  }

  void hrb060_close() {
    shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
    for (files::KeyedFile* f : {&jm_file_, &km_, &mt_})
      if (f->is_open()) files::ignore(f->close(), "opened for input: nothing to commit");
    if (work_open_ && work_.is_open()) files::ignore(work_.close(), "the work file is made again by the next extraction");
  }

  // ---- the ranges

  // A date field's date: the date its typing made, completed into the company's fiscal years as
  // the typing ended, or the date the screen put there.  A day of a year none of the company's
  // dates has keeps no century (00, as the six digits typed), so that it lies before the fiscal
  // start and the range check tells it as outside the period, a from-date after the fiscal end
  // too.
  std::int64_t date_of(const char* name) const {
    const std::int64_t d = calendar::date_digits(field(name).value().to_int());
    return journal::in_company_years(d, journal::fiscal_dates(jm_)) ? d : calendar::six_digit_date(d);
  }

  bool refused(const std::optional<slips::Refusal>& r) {
    if (!r) return false;
    message_box(sj(r->message));
    field(r->focus == slips::Focus::FromDate ? "GSSWDT" : r->focus == slips::Focus::ToDate ? "GESWDT" : "GESWNO")
        .set_focus();
    return true;
  }

  void gsswdt_return() {
    from_ = date_of("GSSWDT");
    if (!refused(slips::check_from_date(from_, fy_))) field("GESWDT").set_focus();
  }

  void geswdt_return() {
    to_ = date_of("GESWDT");
    if (!refused(slips::check_to_date(from_, to_, fy_))) field("GSSWNO").set_focus();
  }

  // GESWNO's Enter: the two ranges checked and extracted, the first page shown.  The print and
  // the page keys run on the ranges the fields show: one typed without this Enter is taken so
  // before them, and a refused one runs nothing.
  bool take_ranges() {
    const std::int64_t slip_from = field("GSSWNO").value().to_int(), slip_to = field("GESWNO").value().to_int();
    from_ = date_of("GSSWDT");
    to_ = date_of("GESWDT");
    if (refused(slips::check_ranges(slip_from, slip_to, from_, to_, fy_))) return false;
    if (!extract(slip_from, slip_to)) return false;
    disp(Nav::First, std::string(HRB060W::kKeyLength, '0'), Rel::GE);
    return true;
  }

  // ---- the extraction: the debit-side postings of the ranges, in date and key order

  bool extract(std::int64_t slip_from, std::int64_t slip_to) {
    if (work_open_ && work_.is_open()) files::ignore(work_.close(), "the work file is made again now");
    work_open_ = true;
    if (work_.open(kWorkFile, OpenMode::Output) != files::status::kOk) return work_failed();
    // Each account's short name is read once an extraction.
    slips::ShortNames names(km_);
    slips::Extraction x([&names](std::int64_t code) { return names(code); },
                        [this](const HRB060W::Rec& r) { return work_.write(r) == files::status::kOk; });
    DMT::Rec p;
    p.set(DMT::MT_SWDT, from_);
    p.set(DMT::MT_KIND, 0);
    p.set(DMT::MT_SWNO, slip_from);
    p.set(DMT::MT_LNNO, 0);
    p.set(DMT::MT_LNSUB, 0);
    // A journal or an account master that cannot be read is told, and nothing is shown or
    // printed: slips cut short by it, or naming no account, would look whole.
    const files::FileStatus at = mt_.start(p, Rel::GE, 5);
    if (!at.ok() && at != files::status::kNotFound) return unreadable("元帳データ", ids_.fget_prc("DMT "), at);
    while (at.ok()) {
      const files::Got<DMT::Rec> read = mt_.next<DMT::Rec>();
      if (read.none()) break;
      if (!read) return unreadable("元帳データ", ids_.fget_prc("DMT "), read.status());
      const DMT::Rec& posting = *read;
      if (posting.get_int(DMT::MT_SWDT) > to_) break;
      if (posting.get_int(DMT::MT_KIND) == 1) continue;
      const std::int64_t slip = posting.get_int(DMT::MT_SWNO);
      if (slip < slip_from || slip > slip_to) continue;
      if (!x.add(posting)) return work_failed();
      if (!names.failure().ok()) return unreadable("科目マスタ", ids_.fget_prc("DKM "), names.failure());
    }
    if (!x.finish()) return work_failed();
    if (!names.failure().ok()) return unreadable("科目マスタ", ids_.fget_prc("DKM "), names.failure());
    if (work_.close() != files::status::kOk || work_.open(kWorkFile, OpenMode::Input) != files::status::kOk)
      return work_failed();
    return true;
  }

  bool work_failed() {
    message_box(sj(kWorkFailed));
    close_myself();
    return false;
  }
  // A file that could not be read (its name UTF-8, its path): told by its name and code, the
  // screen closing.
  bool unreadable(const char* what, std::string_view path, files::FileStatus st) {
    message_box(common::unreadable_text(what, path, st));
    close_myself();
    return false;
  }

  // ---- the preview

  void disp(Nav nav, const std::string& key, Rel rel) {
    const files::Got<slips::Page> got = slips::page_from(work_, key, rel, prev_page_date_);
    if (!got) return (void)unreadable("ワークファイル", kWorkFile, got.status());
    const slips::Page& p = *got;
    if (p.empty()) {
      if (nav == Nav::First) {
        clear();
        pf_on(false);
        message_box(sj(kNothing));
      } else if (nav == Nav::Next) {
        message_box(sj(kLastPage));
      }
    } else {
      show(p);
      prev_page_date_ = p.date;
      pf_on(true);
    }
    if (nav == Nav::First) field("GSSWDT").set_focus();
  }

  // A page key over ranges taken at it shows their first page.
  void pf10_click() {
    if (!work_open_ || range_.taken_now()) return;
    disp(Nav::Next, page_.last_key, Rel::GT);
  }

  void pf9_click() {
    if (!work_open_ || range_.taken_now()) return;
    const files::Got<slips::Page> got = slips::page_before(work_, page_.first_key);
    if (!got) return (void)unreadable("ワークファイル", kWorkFile, got.status());
    const slips::Page& p = *got;
    if (p.empty()) {
      message_box(sj(kFirstPage));
      return;
    }
    // A page of fewer lines than the slip holds is shown again from its first line, forward.
    if (static_cast<int>(p.lines.size()) < slips::Page::kRows) return disp(Nav::Back, p.first_key, Rel::GE);
    show(p);
  }

  void clear() {
    for (const char* f : {"GSWYY", "GSWMM", "GSWDD", "GSWNO"}) field(f).clear();
    Control& g = grid("GTABLE");
    for (int r = 1; r <= slips::Page::kRows; ++r)
      for (int c = 1; c <= 5; ++c) g.set_cell(r, c, "");
    field("GKAR").set_value(Decimal(0));
    field("GKAS").set_value(Decimal(0));
  }

  void show(const slips::Page& p) {
    clear();
    page_ = p;
    Control& g = grid("GTABLE");
    int row = 0;
    for (const HRB060W::Rec& l : p.lines) {
      ++row;
      const Decimal dr = l.get(HRB060W::TMP_DEBIT_AMOUNT), cr = l.get(HRB060W::TMP_CREDIT_AMOUNT);
      if (!dr.is_zero()) g.set_cell_value(row, 1, dr);
      g.set_cell(row, 2, l.get(HRB060W::TMP_DEBIT_NAME));
      g.set_cell(row, 3, std::string(l.get(HRB060W::TMP_DESC1)) + std::string(l.get(HRB060W::TMP_DESC2)));
      g.set_cell(row, 4, l.get(HRB060W::TMP_CREDIT_NAME));
      if (!cr.is_zero()) g.set_cell_value(row, 5, cr);
    }
    field("GSWYY").set_value(Decimal(static_cast<long long>(p.date / 10000 % 100)));
    field("GSWMM").set_value(Decimal(static_cast<long long>(p.date / 100 % 100)));
    field("GSWDD").set_value(Decimal(static_cast<long long>(p.date % 100)));
    if (p.show_slip_no) field("GSWNO").set_value(p.lines.front().get(HRB060W::TMP_SLIP_NO));
    field("GKAR").set_value(Decimal(static_cast<long long>(p.debit_total)));
    field("GKAS").set_value(Decimal(static_cast<long long>(p.credit_total)));
    label("GNEXT").set_text(p.continued() ? sj(kContinued) : std::string());
  }

  void pf_on(bool on) {
    for (const char* k : {"PF2", "PF9", "PF10"}) button(k).set_enabled(on);
  }

  // ---- the print run: every line of the work file, one slip a record

  void pf2_click() {
    if (!work_open_) return;
    if (message_box(sj(kAskPrint), "", box::YesNo | box::IconQuestion) == box::IdYes && !print_slips()) {
      message_box(sj(kNoPrinter));
      return close_myself();
    }
    field("GSSWDT").set_focus();
  }

  // False when the print job failed; the run stops there.
  bool print_slips() {
    common::ReportJob job;
    if (!job.open()) return false;
    slips::SlipPrint run([&job](const HRB060A::Rec& r) { return job.write("HRB060A", "ALLF", r.view()); });
    HRB060W::Rec r;
    r.set(HRB060W::TMP_KEY, std::string(HRB060W::kKeyLength, '0'));
    bool ok = true;
    // The work file read to its end: a read that fails stops the run as a failed one.
    const files::FileStatus at = work_.start(r, Rel::GE);
    if (!at.ok() && at != files::status::kNotFound) ok = false;
    while (ok && at.ok()) {
      const files::Got<HRB060W::Rec> line = work_.next<HRB060W::Rec>();
      if (line.none()) break;
      ok = line && run.add(*line);
    }
    ok = ok && run.finish();
    const bool closed = job.close();
    return ok && closed;
  }

  common::FileIds ids_;
  files::KeyedFile jm_file_, km_, mt_, work_;
  DJM::Rec jm_;
  slips::FiscalYear fy_;
  std::int64_t from_ = 0, to_ = 0;
  bool work_open_ = false;
  std::int64_t prev_page_date_ = 0;
  slips::Page page_;
  form::KeyRange range_{*this, {"GSSWDT", "GESWDT", "GSSWNO", "GESWNO"}, [this] { return take_ranges(); },
                        {"PF2", "PF9", "PF10"}};
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB060>("HRB060"); }
