#include "journal/autojournal/screen.h"

#include <string_view>

#include "common/calendar.h"
#include "common/failure_text.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dtm.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/zeikbn_common_area.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "journal/autojournal/checklist.h"
#include "journal/autojournal/location.h"
#include "journal/autojournal/screen_controls.h"
#include "journal/common/entry_files.h"
#include "journal/common/tax.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/form/binding.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::autojournal {
namespace {

using form::Color;
using form::Control;

constexpr Color kGrey{192, 192, 192, 0};
constexpr Color kRed{255, 0, 0, 0};
constexpr Color kBlue{0, 0, 255, 0};
constexpr Color kWhite{255, 255, 255, 0};

constexpr std::string_view kLocationChild = "READTEXT";
constexpr std::string_view kPicker = "TAXPICK";
constexpr int kQuestion = form::box::YesNo | form::box::IconQuestion;

// The main fields of a row, opened and locked together.
constexpr std::string_view kMainFields[] = {"I-DATE", "I-KINGK", "I-KAR1", "I-KAR2", "I-KAS1",
                                            "I-KAS2", "I-TKNO", "I-TEK1", "I-TEK2"};
// The indicator labels above the main fields.
constexpr std::string_view kIndicators[] = {"GD-DATE", "GD-KINGK", "GD-KAR1", "GD-KAR2",
                                            "GD-KAS1", "GD-KAS2", "GD-TKNO"};
// What a cleared row blanks: fields, and the name labels.
constexpr std::string_view kRowFields[] = {
    "I-DATE",   "I-KINGK",  "I-KAR1",   "I-KAR2",    "I-KAS1",    "I-KAS2",    "I-TKNO",    "I-TEK1",
    "I-TEK2",   "I-KAR1ZR", "I-KAR2ZR", "I-KAS1ZR",  "I-KAS2ZR",  "I-KAR1ZS",  "I-KAR2ZS",  "I-KAS1ZS",
    "I-KAS2ZS", "I-KINGKZR", "I-KINGKZS", "I-ZEIKBZR", "I-ZEIKBZS", "I-ZEIRR", "I-ZEIRS", "GD-ZKBN",
    "GD-ZEKB",  "GD-NO"};
constexpr std::string_view kRowNames[] = {"GD-KARNAM1", "GD-KASNAM1", "GD-KARZRR", "GD-KARZSR", "GD-KARZRS",
                                          "GD-KARZSS"};

// What a row's fields store into its work line (take_row), each as the line's field keeps it (a
// code its low digits, an amount its sign and low 11 digits, a description its first 20 bytes);
// the tax amounts only where the books keep tax apart from the amounts.
constexpr form::Binding kRowLine[] = {
    {"I-DATE", DPB::DPB_SWDT},       {"I-KINGK", DPB::DPB_KINGK},     {"I-KAR1", DPB::DPB_KAR1},
    {"I-KAR2", DPB::DPB_KAR2},       {"I-KAS1", DPB::DPB_KAS1},       {"I-KAS2", DPB::DPB_KAS2},
    {"I-TKNO", DPB::DPB_TKNO},       {"I-TEK1", DPB::DPB_TEK1},       {"I-TEK2", DPB::DPB_TEK2},
    {"GD-ZKBN", DPB::DPB_ZKBN},      {"GD-ZEKB", DPB::DPB_ZEKB},      {"I-ZEIKBZR", DPB::DPB_ZEIKBZR},
    {"I-ZEIKBZS", DPB::DPB_ZEIKBZS}, {"I-KAR1ZR", DPB::DPB_KAR1ZR},   {"I-KAR2ZR", DPB::DPB_KAR2ZR},
    {"I-KAS1ZR", DPB::DPB_KAS1ZR},   {"I-KAS2ZR", DPB::DPB_KAS2ZR},   {"I-KAR1ZS", DPB::DPB_KAR1ZS},
    {"I-KAR2ZS", DPB::DPB_KAR2ZS},   {"I-KAS1ZS", DPB::DPB_KAS1ZS},   {"I-KAS2ZS", DPB::DPB_KAS2ZS}};
constexpr form::Binding kRowTaxes[] = {{"I-KINGKZR", DPB::DPB_KINGKZR}, {"I-KINGKZS", DPB::DPB_KINGKZS}};

// One side's fields of a row: its account and, for its tax posting, the tax account, the
// counter account and the amount.
struct Side {
  std::string_view main, sub, name;            // the row's account
  std::string_view zkbn, rate, amount;         // class, rate text, tax amount
  std::string_view tax_main, tax_sub, tax_name;
  std::string_view counter_main, counter_sub, counter_name;
};
constexpr Side kDebit{"I-KAR1", "I-KAR2", "GD-KARNAM1", "I-ZEIKBZR", "I-ZEIRR", "I-KINGKZR",
                      "I-KAR1ZR", "I-KAR2ZR", "GD-KARZRR", "I-KAS1ZR", "I-KAS2ZR", "GD-KARZRS"};
constexpr Side kCredit{"I-KAS1", "I-KAS2", "GD-KASNAM1", "I-ZEIKBZS", "I-ZEIRS", "I-KINGKZS",
                       "I-KAS1ZS", "I-KAS2ZS", "GD-KARZSS", "I-KAR1ZS", "I-KAR2ZS", "GD-KARZSR"};
const Side& side_of(bool debit) { return debit ? kDebit : kCredit; }

int get(const DPB::Rec& l, const files::Zoned& f) { return static_cast<int>(l.get_int(f)); }
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.kind == b.kind; }

}  // namespace

HRB280::HRB280(form::Runtime& rt, Edition edition)
    : Program(rt, layout()), edition_(edition), work_(edition), tm_(DTM::decl("DTM")) {
  option("R-SLC", 2).set_caption(sj("エラーのみ"));
  // The older edition shows no rate text beside the classes, and its start timer waits a second.
  if (older()) {
    for (int r = 1; r <= 5; ++r)
      for (std::string_view f : {"I-ZEIRR", "I-ZEIRS"}) field(f, r).set_visible(false);
    timer("TIMER1").set_interval(1000);
  }
  // A line's date counts in the company's years.
  date_years("I-DATE", [this] { return calendar::date_years(work_.company_master()); });
  on("HRB280-OPENED", &HRB280::opened);
  on("HRB280-CLOSE", &HRB280::closing);
  on("HRB280-CLOSECHILD", &HRB280::closechild);
  on_end_taking_typed("PF12", &HRB280::pf12_click);   // the lines shown go back into their work lines first
  on("PF2-CLICK", &HRB280::pf2_click);
  on("I-DATE-RETURN", &HRB280::i_date_return);
  on("I-DATE-EDIT", &HRB280::i_date_edit);
  on("I-KAR1-RETURN", &HRB280::i_kar1_return);
  on("I-KAR2-RETURN", &HRB280::i_kar2_return);
  on("I-KAS1-RETURN", &HRB280::i_kas1_return);
  on("I-KAS2-RETURN", &HRB280::i_kas2_return);
  on("I-TKNO-RETURN", &HRB280::i_tkno_return);
  on("I-TEK1-RETURN", &HRB280::i_tek1_return);
  on("PF3-CLICK", &HRB280::pf3_click);
  on("I-KINGK-RETURN", &HRB280::i_kingk_return);
  on("PF8-CLICK", &HRB280::pf8_click);
  on("PF9-CLICK", &HRB280::pf9_click);
  on("I-TEK2-RETURN", &HRB280::i_tek2_return);
  on("PF4-CLICK", &HRB280::pf4_click);
  on("PF7-CLICK", &HRB280::pf7_click);
  on("PF5-CLICK", &HRB280::pf5_click);
  on("I-KINGKZR-RETURN", &HRB280::i_kingkzr_return);
  on("I-KINGKZS-RETURN", &HRB280::i_kingkzs_return);
  on("TIMER1-TIMER", &HRB280::timer1_timer);
  on("R-SLC-CLICK", &HRB280::r_slc_click);
  // Entering a field sets the function keys' mode for it.
  for (std::string_view f : {"I-KAR1", "I-KAR2", "I-KINGK", "I-KAS1", "I-KAS2", "I-TKNO", "I-TEK1", "I-TEK2"})
    on(std::string(f) + "-EDIT", std::function<void(int)>([this](int r) { field_edit(r, Normal); }));
  on("I-KINGKZR-EDIT", std::function<void(int)>([this](int r) { field_edit(r, DebitTax); }));
  on("I-KINGKZS-EDIT", std::function<void(int)>([this](int r) { field_edit(r, CreditTax); }));
  // What each of the five rows stores into its work line (take_row).
  stores_into(kRowLine, form::Rows{1, kPageRows});
  stores_into(kRowTaxes, form::Rows{1, kPageRows});
}

form::FormDef HRB280::layout() {
  const std::span<const form::Row> rows = control_rows();
  form::FormDef f(rows.front());
  for (const form::Row& r : rows.subspan(1)) f.add(r);
  return f;
}

std::int64_t HRB280::num(std::string_view name, int row) const { return field(name, row).value().to_int(); }
int HRB280::company_digit(const files::Zoned& f) const {
  return static_cast<int>(work_.company_master().get_int(f));
}

// ---- opening and closing

void HRB280::opened() {
  common::change_reso(*this);
  // A file that does not open, or a record the opening cannot read, is told before the screen
  // closes, as the entry screens tell them (a file another program holds asked about).
  const common::OpenBoxes boxes = common::open_boxes(*this);
  const common::NamedOpen own[] = {common::named_open(tm_, ids_, "DTM ", files::OpenMode::Input)};
  if (!work_.open(ids_, &boxes) ||
      !common::open_in_order(own, [this] { files::ignore(tm_.close(), "read only"); }, boxes.retry, boxes.tell)) {
    close_myself();
    return;
  }
  const DJM::Rec& jm = work_.company_master();
  field("GD-JMCD").set_value(jm.get(DJM::JM_JCOD));
  label("GD-JMNAM").set_text(text::rtrim(jm.get(DJM::JM_NAME)));
  field("GD-KIST").set_value(calendar::six_digit_date(jm.get_int(DJM::JM_KYMD)));
  field("GD-KIED").set_value(calendar::six_digit_date(jm.get_int(DJM::JM_SYMD.at(13))));
  option("R-SLC", 1).set_checked(true);
  for (int r = 1; r <= 5; ++r)
    for (std::string_view g : kIndicators) label(g, r).set_back_color(kGrey);
  mode_ = Normal;
  set_func();
  if (older()) {
    resume();
    return;
  }
  const std::string path = last_path();
  if (path.empty() || !load(path)) timer("TIMER1").set_active(true);
}

// The older edition's opening: the work lines the last import left, or the location dialog
// when there are none.  A work file of the other edition's layout is named and left alone.
void HRB280::resume() {
  lines_shown_ = false;
  const Import im = work_.resume();
  if (im.outcome == Import::Refused) {
    message_box(sj(im.message));
    close_myself();
    return;
  }
  if (!im.message.empty()) message_box(sj(im.message));
  if (im.ok()) {
    link_path_ = work_.link_path();
    lines_shown_ = true;
    first_dsip();
    if (data_flag_) lines_shown_ = false;
  }
  if (!lines_shown_) timer("TIMER1").set_active(true);
}

void HRB280::closing() {
  work_.close();
  if (tm_.is_open()) files::ignore(tm_.close(), "read only");
}

// The place of the link text forgotten once nothing of the text is left; a removal that fails is
// told (the place then names a text that is gone, which the next opening says).
void HRB280::forget_last_path() {
  if (const files::FileStatus st = remove_file(kLastPath); !st.ok())
    message_box(sj(not_removed("会計リンクファイルの場所", kLastPath, st)));
}

// A file that is there but cannot be opened or read is told (its name and code), never taken for
// none in silence: the location is then chosen again.
std::string HRB280::last_path() {
  files::LineFile f(kNameWidth);
  std::string line(kNameWidth, ' ');
  files::FileStatus st = f.open(kLastPath, files::OpenMode::Input);
  if (st.ok()) {
    // raw read: a line file (the last path), no keyed record.
    st = f.read(line.data());
    files::ignore(f.close(), "read only");
  }
  if (st.ok()) return std::string(text::rtrim(line));
  if (st != files::status::kMissing && st != files::status::kAtEnd)
    message_box(common::read_failure_text("会計リンクデータ選択ファイル（RB280PATH.INI）", st));
  return {};
}

// The link text into the work files and the first page shown.  False when nothing is shown.
bool HRB280::load(std::string_view link_path) { return show_import(work_.import_text(link_path), link_path); }

// What an import of the text `link_path` came to, told, and its first page shown.  False when
// nothing is shown.
bool HRB280::show_import(const Import& im, std::string_view link_path) {
  lines_shown_ = false;
  if (!im.message.empty()) message_box(sj(im.message));
  if (!im.ok()) {
    // No work lines: the rows of a text shown before go too, and nothing is written back.
    clear_page();
    link_path_.clear();
    return false;
  }
  link_path_ = std::string(link_path);
  lines_shown_ = true;
  first_dsip();
  if (data_flag_) lines_shown_ = false;
  return lines_shown_;
}

// The work another program took over since this screen read it (it imported the text again, or
// posted the lines): told why (`why`), nothing of the rows stored, and the lines shown again as
// they stand now.
void HRB280::taken_over(const std::string& why) {
  message_box(sj(why));
  const std::string link = link_path_;
  if (show_import(work_.read_again(), link)) common_end();
}

void HRB280::closechild() {
  if (child_ == kPicker) {
    set_screen_enabled(true);
    const int v = static_cast<int>(shared::record<ZEIKBN_COMMON_AREA>().get_int(ZEIKBN_COMMON_AREA::VALUE));
    if (v >= 1 && v <= 4 && mode_ != Normal) {
      const bool debit = mode_ == DebitTax;
      const int z = zkbn_[debit ? 0 : 1];
      if (z != 0) {
        display_zeikb(row_, debit, v * 1000 + z % 1000);
        field(side_of(debit).amount, row_).set_focus();
      }
      return;
    }
  } else if (child_ == kLocationChild) {
    const bool executed =
        shared::record<ENTRYWORK_COMMON_AREA>().get_int(ENTRYWORK_COMMON_AREA::ENTRY_MODE) == 1;
    // The older dialog hands over the text it chose on 実行 only; a cancel keeps the lines shown.
    const std::string path = older() ? (executed ? chosen_link_path() : std::string()) : last_path();
    if (path.empty() && !(older() && lines_shown_)) {
      close_myself();
      return;
    }
    set_screen_enabled(true);
    if (!lines_shown_ && !executed) {
      close_myself();
      return;
    }
    if (executed && !load(path)) return;   // the screen stays, empty
  } else {
    message_box(sj("未定義画面です。"));
  }
  common_end();
}

void HRB280::common_end() {
  row_ = 1;
  next_entry_line_on(1);
  field("I-DATE", 1).set_focus();
}

// The location dialog, opened without waiting; `place` names the opener in the message.
void HRB280::open_location(char place) {
  if (open_screen("HRB280.DLL", "HRB280A") >= 0) {
    child_ = kLocationChild;
    set_screen_enabled(false);
  } else {
    set_screen_enabled(true);
    message_box(sj("次のシートが開けません！") + (older() ? std::string() : std::string(1, place)));
  }
}

void HRB280::timer1_timer() {
  timer("TIMER1").set_active(false);
  open_location('3');
}

void HRB280::r_slc_click(int) {
  if (!lines_shown_) return;
  first_dsip();
  if (data_flag_) lines_shown_ = false;
  else if (field("I-DATE", 1).enabled()) field("I-DATE", 1).set_focus();
}

// ---- function-key modes

int HRB280::zkbn_of(int r, bool debit) const { return static_cast<int>(num(side_of(debit).zkbn, r) % 10000); }

void HRB280::set_func() {
  const int r = row_ >= 1 && row_ <= 5 ? row_ : 1;
  zkbn_[0] = zkbn_of(r, true);
  zkbn_[1] = zkbn_of(r, false);
  Control& pf2 = button("PF2");
  Control& pf3 = button("PF3");
  Control& pf4 = button("PF4");
  if (mode_ == Normal) {
    pf2.set_caption(sj("テキスト読込 [F2]"));
    pf3.set_caption(sj("[F3]"));
    pf4.set_caption(sj("残高更新 [F4]"));
    pf2.set_enabled(true);
    pf3.set_enabled(false);
    pf4.set_enabled(true);
    return;
  }
  const int zkbn = zkbn_[mode_ == DebitTax ? 0 : 1];
  pf3.set_enabled(true);
  if (!older()) {
    pf2.set_caption(sj("税率 [F2]"));
  } else if (const std::string caption = older_rate_caption(zkbn); !caption.empty()) {
    pf2.set_caption(sj(caption));
  } else {
    pf2.set_enabled(false);
  }
  switch (journal::kind_digit(zkbn)) {
    case 1:
    case 2:
      pf3.set_caption(sj("課税 [F3]"));
      pf2.set_enabled(true);
      pf4.set_enabled(true);
      break;
    case 7:
      pf3.set_caption(sj("免税 [F3]"));
      pf2.set_enabled(false);
      pf4.set_enabled(false);
      break;
    case 8:
      pf3.set_caption(sj("非課税 [F3]"));
      pf2.set_enabled(false);
      pf4.set_enabled(false);
      break;
    default:
      pf3.set_enabled(false);
      break;
  }
  const auto zekb = num("GD-ZEKB", r);
  if (zekb == 1) pf4.set_caption(sj("税込 [F4]"));
  else if (zekb == 2) pf4.set_caption(sj("税抜 [F4]"));
  else pf4.set_enabled(false);
}

// ---- the entry row

void HRB280::entry_line_on(int row) {
  for (int r = 1; r <= 5; ++r) {
    for (std::string_view f : kMainFields) field(f, r).set_enabled(r == row);
    if (r != row) {
      field("I-KINGKZR", r).set_enabled(false);
      field("I-KINGKZS", r).set_enabled(false);
    }
    label("GD-LINE", r).set_back_color(r == row ? kBlue : kGrey);
  }
}

void HRB280::next_entry_line_on(int row) {
  entry_line_on(row);
  if (row > 1) field("I-DATE", row - 1).set_enabled(true);
}

void HRB280::entry_line_off(int row) {
  if (row < 1 || row > 5) return;
  for (std::string_view f : kMainFields)
    if (f != "I-DATE") field(f, row).set_enabled(false);
}

// The values of a row in a work line, as DATA-UPDT stores them (the marks are the check's).
void HRB280::take_row(int r, DPB::Rec& l) const {
  auto set = [&l](const files::Zoned& f, std::int64_t v) { l.set(f, v); };
  form::take_fields(*this, kRowLine, l, r);
  if (company_digit(DJM::JM_KEIRIKB) != 2) {
    form::take_fields(*this, kRowTaxes, l, r);
  } else {
    for (const form::Binding& b : kRowTaxes) files::initialize_field(l.data(), b.field);
  }
  for (const files::Zoned* m : {&DPB::DPB_ER_SWDT, &DPB::DPB_ER_KINGK, &DPB::DPB_ER_KAR1, &DPB::DPB_ER_KAR2,
                                &DPB::DPB_ER_KAS1, &DPB::DPB_ER_KAS2, &DPB::DPB_ER_TKNO, &DPB::DPB_ER_KINGKZR,
                                &DPB::DPB_ER_KINGKZS})
    set(*m, 0);
  set(DPB::DPB_ZKAR1, kar1_tbl_[static_cast<std::size_t>(r)]);
  set(DPB::DPB_ZKAR2, kar2_tbl_[static_cast<std::size_t>(r)]);
  set(DPB::DPB_ZKAS1, kas1_tbl_[static_cast<std::size_t>(r)]);
  set(DPB::DPB_ZKAS2, kas2_tbl_[static_cast<std::size_t>(r)]);
}

DPB::Rec HRB280::row_line(int r) const {
  DPB::Rec l;
  l.initialize();
  take_row(r, l);
  return l;
}

bool HRB280::data_updt() {
  bool all = true;
  for (int r = 1; r <= 5; ++r) {
    const std::int64_t n = num("GD-NO", r);
    if (n <= 0) continue;
    // A row as it was shown changes nothing its line would not get again from the work's own
    // rules (the check, the tax of the line): it costs no write, and a page step no synced commit.
    if (!shown_[static_cast<std::size_t>(r)].empty() && row_line(r).view() == shown_[static_cast<std::size_t>(r)])
      continue;
    files::Got<DPB::Rec> l = work_.line(n);
    // A line no longer there is passed over; one that cannot be read is told, and its row stays
    // as shown, to be written back at the next step.
    if (l.failed()) {
      message_box(work_.lines_unread(l.status()));
      all = false;
    }
    if (!l) continue;
    take_row(r, *l);
    const files::FileStatus st = work_.rewrite(*l);
    // A row not written back (a master its check could not read, the work file failing as it is
    // written or committed) is told and stays as shown, to be written back at the next step: the
    // balance update would take the line as it was.
    const files::FileStatus stored = st.ok() ? commit() : st;
    all = all && stored.ok();
    if (st.str()[0] == '2') message_box(sj("会計リンクワーク更新エラー"));
    else if (const std::string unread = work_.read_failure(); !st.ok() && !unread.empty()) message_box(unread);
    else if (!stored.ok())
      message_box(common::call_failure_text({.what = common::label_of("DPB "), .status = stored, .own = "会計リンクワーク更新エラー"}));
    else shown_[static_cast<std::size_t>(r)] = std::string(row_line(r).view());
  }
  return all;
}

// ---- paging

Filter HRB280::filter() const { return option("R-SLC", 2).checked() ? Filter::ErrorsOnly : Filter::All; }

void HRB280::clear_page() {
  for (int r = 1; r <= 5; ++r) {
    field("I-DATE", r).set_enabled(false);
    line_clear(r);
  }
}

void HRB280::line_clear(int r) {
  shown_[static_cast<std::size_t>(r)].clear();
  for (std::string_view f : kRowFields) field(f, r).clear();
  for (std::string_view f : kRowNames) label(f, r).set_text({});
  for (std::string_view g : kIndicators)
    if (same(label(g, r).back_color(), kRed)) label(g, r).set_back_color(kGrey);
}

// Lines shown in the rows from `first` down, each with its date field open.
void HRB280::show_lines(const std::vector<DPB::Rec>& rows, int first) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = first + static_cast<int>(i);
    field("I-DATE", r).set_enabled(true);
    data_disp(r, rows[i]);
  }
}

// A page the work lines could not be read for is told, and nothing of it shown.
bool HRB280::read_page(const Page& page) {
  if (page.failed()) message_box(work_.lines_unread(page.status()));
  return page.read();
}

void HRB280::first_dsip() {
  clear_page();
  data_flag_ = true;
  button("PF8").set_enabled(false);
  const Page page = work_.first_page(filter());
  if (!read_page(page)) return;
  const std::vector<DPB::Rec>& rows = *page;
  if (!rows.empty()) button("PF8").set_enabled(true);
  show_lines(rows, 1);
  if (!rows.empty()) {
    data_flag_ = false;
  } else if (older()) {
    // The older edition keeps its work lines in view while the work holds any line, even when
    // none of them is shown (all posted, or none with an error in the errors-only view), so that
    // the view can be switched back to them.
    const files::Got<bool> any = work_.holds_lines();
    if (any.failed()) {
      message_box(work_.lines_unread(any.status()));
      return;
    }
    data_flag_ = !*any;
  }
}

void HRB280::next_page_dsip() {
  const std::int64_t last = num("GD-NO", 5);
  const Page page = last > 0 ? work_.page_after(last, filter()) : Page(files::status::kOk, {});
  if (!read_page(page)) return;   // the page stays
  const std::vector<DPB::Rec>& rows = *page;
  if (rows.empty()) {
    button("PF9").set_enabled(false);
    return;
  }
  clear_page();
  button("PF8").set_enabled(true);
  show_lines(rows, 1);
}

void HRB280::back_page_dsip() {
  const std::int64_t first = num("GD-NO", 1);
  const Page page = first > 0 ? work_.page_before(first, filter()) : Page(files::status::kOk, {});
  if (!read_page(page)) return;   // the page stays
  const std::vector<DPB::Rec>& rows = *page;
  if (rows.empty()) {
    button("PF8").set_enabled(false);
    return;
  }
  clear_page();
  button("PF9").set_enabled(true);
  // Filled from the bottom: fewer lines than five stand in the lower rows.
  show_lines(rows, 6 - static_cast<int>(rows.size()));
}

// The page again from the line of row 1 (after a deletion emptied a row), every line the work
// shows: in the errors-only view also the lines without an error.
void HRB280::redisplay() {
  const std::int64_t from = num("GD-NO", 1);
  std::vector<DPB::Rec> rows;
  for (std::int64_t key = from > 0 ? from - 1 : 0; rows.size() < kPageRows;) {
    files::Got<DPB::Rec> l = work_.next_shown(key, Filter::All);
    if (l.failed()) {
      message_box(work_.lines_unread(l.status()));
      return;   // the page stays
    }
    if (!l) break;
    key = l->get_int(DPB::DPB_GYNO);
    rows.push_back(*l);
  }
  if (rows.empty()) {
    button("PF9").set_enabled(false);
    return;
  }
  clear_page();
  show_lines(rows, 1);
}

void HRB280::data_disp(int r, const DPB::Rec& l) {
  if (foreign_line(l)) return;
  field("GD-NO", r).set_value(l.get(DPB::DPB_GYNO));
  auto mark = [&](std::string_view indicator, const files::Zoned& m) {
    label(indicator, r).set_back_color(get(l, m) == 0 ? kGrey : kRed);
  };
  if (get(l, DPB::DPB_ER_SWDT) < 2) field("I-DATE", r).set_value(l.get(DPB::DPB_SWDT));
  mark("GD-DATE", DPB::DPB_ER_SWDT);
  if (get(l, DPB::DPB_ER_KINGK) == 0) field("I-KINGK", r).set_value(l.get(DPB::DPB_KINGK));
  mark("GD-KINGK", DPB::DPB_ER_KINGK);
  auto account = [&](std::string_view f, std::string_view indicator, const files::Zoned& v, const files::Zoned& m) {
    if (get(l, m) < 2) field(f, r).set_value(l.get(v));
    mark(indicator, m);
  };
  account("I-KAR1", "GD-KAR1", DPB::DPB_KAR1, DPB::DPB_ER_KAR1);
  account("I-KAR2", "GD-KAR2", DPB::DPB_KAR2, DPB::DPB_ER_KAR2);
  label("GD-KARNAM1", r).set_text(account_name(static_cast<int>(num("I-KAR1", r)), static_cast<int>(num("I-KAR2", r))));
  account("I-KAS1", "GD-KAS1", DPB::DPB_KAS1, DPB::DPB_ER_KAS1);
  account("I-KAS2", "GD-KAS2", DPB::DPB_KAS2, DPB::DPB_ER_KAS2);
  label("GD-KASNAM1", r).set_text(account_name(static_cast<int>(num("I-KAS1", r)), static_cast<int>(num("I-KAS2", r))));
  const int tkno = get(l, DPB::DPB_TKNO);
  if (get(l, DPB::DPB_ER_TKNO) < 2 && tkno > 0) field("I-TKNO", r).set_value(l.get(DPB::DPB_TKNO));
  mark("GD-TKNO", DPB::DPB_ER_TKNO);
  std::string tek1(l.get(DPB::DPB_TEK1));
  if (get(l, DPB::DPB_ER_TKNO) == 0 && tkno > 0) {
    if (const files::Got<DTM::Rec> t = description(tkno)) tek1 = std::string(t->get(DTM::TM_TEKI));
  }
  field("I-TEK1", r).set_text(text::rtrim(tek1));
  field("I-TEK2", r).set_text(text::rtrim(l.get(DPB::DPB_TEK2)));
  field("GD-ZKBN", r).set_value(l.get(DPB::DPB_ZKBN));
  field("GD-ZEKB", r).set_value(l.get(DPB::DPB_ZEKB));
  field("I-ZEIKBZR", r).set_value(l.get(DPB::DPB_ZEIKBZR));
  field("I-ZEIKBZS", r).set_value(l.get(DPB::DPB_ZEIKBZS));
  zkbn_[0] = get(l, DPB::DPB_ZEIKBZR);
  zkbn_[1] = get(l, DPB::DPB_ZEIKBZS);
  const auto row = static_cast<std::size_t>(r);
  kar1_tbl_[row] = get(l, DPB::DPB_ZKAR1);
  kar2_tbl_[row] = get(l, DPB::DPB_ZKAR2);
  kas1_tbl_[row] = get(l, DPB::DPB_ZKAS1);
  kas2_tbl_[row] = get(l, DPB::DPB_ZKAS2);
  show_rate_text(r, true, zkbn_[0]);
  show_rate_text(r, false, zkbn_[1]);
  const int saved = row_;
  row_ = r;
  for (bool debit : {true, false}) {
    const bool clean = debit ? get(l, DPB::DPB_ER_KAR1) == 0 && get(l, DPB::DPB_ER_KAR2) == 0
                             : get(l, DPB::DPB_ER_KAS1) == 0 && get(l, DPB::DPB_ER_KAS2) == 0;
    if (!clean) continue;
    main_check(r, debit);
    sub_check(r, debit);
    if (field(side_of(debit).amount, r).enabled()) calc_zeikin(r, debit);
  }
  row_ = saved;
  // A tax amount the line holds (and whose mark allows it) is shown over the computed one; a tax
  // a row wrote back as 0 too, where a tax is shown, as it is posted and listed.
  for (bool debit : {true, false}) {
    form::Control& amount = field(side_of(debit).amount, r);
    if (const std::optional<std::int64_t> kept = Work::kept_tax(l, debit); kept && (*kept != 0 || !amount.blank()))
      amount.set_value(*kept);
  }
  shown_[row] = std::string(row_line(r).view());
}

// ---- account checks

std::string HRB280::account_name(int main, int sub) {
  DKM::Rec a;
  if (work_.account(main % 1000, sub % 1000, a) != Lookup::Found) return {};
  return std::string(text::rtrim(a.get(DKM::KM_RNAM)));
}

std::string HRB280::department_name(int code) const {
  const DJM::Rec& jm = work_.company_master();
  for (int i = 1; i <= 9; ++i)
    if (jm.get_int(DJM::JM_BUMONCD.at(i)) == code) return std::string(text::rtrim(jm.get(DJM::JM_BUMONNM.at(i))));
  return sj("？？？");
}

// The first master read that failed in the work's last check, told naming the master.
void HRB280::tell_read_failure() {
  if (const std::string unread = work_.read_failure(); !unread.empty()) message_box(unread);
}

// I-KAR1-CHECK / I-KAS1-CHECK: the main account, its sub-account field and name; the tax class.
bool HRB280::main_check(int r, bool debit) {
  const Side& s = side_of(debit);
  DKM::Rec a;
  const Lookup got = work_.account(static_cast<int>(num(s.main, r) % 1000), 0, a);
  if (got != Lookup::Found || a.get_int(DKM::KM_SYCD) == 0) {   // an internal code 000 counts as missing
    // An account the master failed to read is told as that read, never as a code typed wrong.
    if (got == Lookup::Failed) tell_read_failure();
    beep();
    return false;
  }
  const bool has_subs = a.get_int(DKM::KM_HJKB) != 0;
  field(s.sub, r).set_enabled(has_subs);
  if (!has_subs) {
    field(s.sub, r).clear();
    if (debit) set_zeikbn(r, true);
  }
  label(s.name, r).set_text(text::rtrim(a.get(DKM::KM_RNAM)));
  if (!debit) set_zeikbn(r, false);
  return true;
}

// I-KAR2-CHECK / I-KAS2-CHECK: the sub-account (required where the account says so) and its name.
bool HRB280::sub_check(int r, bool debit) {
  const Side& s = side_of(debit);
  const int main = static_cast<int>(num(s.main, r) % 1000);
  const int sub = static_cast<int>(num(s.sub, r) % 1000);
  DKM::Rec a;
  const Lookup got = work_.account(main, 0, a);
  if (got != Lookup::Found || (a.get_int(DKM::KM_HJKB) == 1 && sub == 0)) {
    if (got == Lookup::Failed) tell_read_failure();
    beep();
    return false;
  }
  DKM::Rec b;
  if (const Lookup got_sub = work_.account(main, sub, b); got_sub != Lookup::Found) {
    if (got_sub == Lookup::Failed) tell_read_failure();
    beep();
    return false;
  }
  if (sub != 0)
    label(s.name, r).set_text(b.get_int(DKM::KM_BUSW) == 0 ? std::string(text::rtrim(b.get(DKM::KM_RNAM)))
                                                           : department_name(sub));
  if (debit) set_zeikbn(r, true);
  return true;
}

// ---- the tax of a row

void HRB280::show_rate_text(int r, bool debit, int zkbn) {
  if (older()) return;
  field(side_of(debit).rate, r).set_text(journal::rate_text(zkbn));
}

// The older edition's F2 caption: the rate the tax-rate master holds for the class, in
// full-width figures ("５％ [F2]"), so that it never contradicts the tax the row shows; without
// a rate the generation's own figure for first digits 1 and 2, else none (F2 disabled).
std::string HRB280::older_rate_caption(int zkbn) {
  static constexpr std::string_view kFull[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  const files::Got<std::int64_t> rate = work_.rate(zkbn);
  if (!rate || *rate <= 0) {
    if (journal::rate_digit(zkbn) == 1) return "３％ [F2]";
    if (journal::rate_digit(zkbn) == 2) return "５％ [F2]";
    return {};
  }
  std::string ascii = std::to_string(*rate / 100);
  if (const std::int64_t cents = *rate % 100; cents != 0) {
    ascii += "." + (cents % 10 == 0 ? edited("9", cents / 10) : edited("99", cents));
  }
  std::string out;
  for (char c : ascii) out += c == '.' ? std::string_view("．") : kFull[c - '0'];
  return out + "％ [F2]";
}

// SET-ZEIKBN: the side's class kept while its account is the one it was set for, else derived
// from the account (the work's one rule, as the posting derives it); then shown.
void HRB280::set_zeikbn(int r, bool debit) {
  if (company_digit(DJM::JM_SNKB) == 0) return;
  const Side& s = side_of(debit);
  const std::size_t i = debit ? 0 : 1;
  const auto row = static_cast<std::size_t>(r);
  int zkbn = zkbn_of(r, debit);
  zkbn_[i] = zkbn;
  const int main = static_cast<int>(num(s.main, r) % 1000);
  const int sub = static_cast<int>(num(s.sub, r) % 1000);
  int& tbl_main = debit ? kar1_tbl_[row] : kas1_tbl_[row];
  int& tbl_sub = debit ? kar2_tbl_[row] : kas2_tbl_[row];
  const bool keep = zkbn != 0 && journal::kind_digit(zkbn) != 9 && main == tbl_main && sub == tbl_sub;
  if (!keep) {
    DKM::Rec a;
    if (const Lookup got = work_.account(main, sub, a); got != Lookup::Found) {
      if (got == Lookup::Failed) tell_read_failure();
      return;
    }
    const LineTaxes t = work_.taxes(row_line(r));
    // A class not derived (a master unread) is not kept for the account: the next check derives it.
    if (!tax_read(debit ? t.debit : t.credit)) return;
    zkbn = (debit ? t.debit : t.credit).zkbn;
    zkbn_[i] = zkbn;
    tbl_main = main;
    tbl_sub = sub;
    znyu_[i] = static_cast<int>(a.get_int(DKM::KM_ZNIKBN));
  }
  if (journal::no_tax_class(zkbn)) {
    field(s.zkbn, r).clear();
    field(s.amount, r).clear();
    field(s.amount, r).set_enabled(false);
    show_rate_text(r, debit, 0);
    return;
  }
  show_rate_text(r, debit, zkbn);
  field(s.zkbn, r).set_value(std::int64_t{zkbn});
  field(s.amount, r).set_enabled(true);
}

// DISPLAY-ZEIKB: a class a key built, taken only when the tax-rate master holds it.
void HRB280::display_zeikb(int r, bool debit, int candidate) {
  if (company_digit(DJM::JM_SNKB) == 0) return;
  const files::Got<std::int64_t> rate = work_.rate(candidate);
  if (rate.failed()) message_box(journal::read_failure_text(common::label_of("SZR "), rate.status()));
  if (!rate) return;
  zkbn_[debit ? 0 : 1] = candidate;
  field(side_of(debit).zkbn, r).set_value(std::int64_t{candidate});
  show_rate_text(r, debit, candidate);
  calc_zeikin(r, debit);
}

// Whether the side's tax was worked out on every master it needed; one that could not be read
// is told, once in the user's action (each row of a page works out its tax).
bool HRB280::tax_read(const SideTax& x) {
  if (!x.unread) return true;
  tell_once(x.unread_text());
  return false;
}

// CALC-ZEIKIN: the side's tax posting as the work computes it for the row.  A master it could not
// read leaves the side's tax fields blank, told: the 0 the read left would be written back with
// the row and posted as a tax typed 0.  False then.
bool HRB280::calc_zeikin(int r, bool debit) {
  const Side& s = side_of(debit);
  const LineTaxes t = work_.taxes(row_line(r));
  const SideTax& x = debit ? t.debit : t.credit;
  const bool read = tax_read(x);
  if (x.no_tax || !read) {
    for (std::string_view f : {s.tax_main, s.tax_sub, s.counter_main, s.counter_sub, s.amount}) field(f, r).clear();
    label(s.tax_name, r).set_text({});
    label(s.counter_name, r).set_text({});
    return read;
  }
  auto code = [&](std::string_view f, int v) {
    if (v == 0) field(f, r).clear();
    else field(f, r).set_value(std::int64_t{v});
  };
  field(s.tax_main, r).set_value(std::int64_t{x.tax_main});
  code(s.tax_sub, x.tax_sub);
  label(s.tax_name, r).set_text(account_name(x.tax_main, x.tax_sub));
  field(s.counter_main, r).set_value(std::int64_t{x.counter_main});
  code(s.counter_sub, x.counter_sub);
  label(s.counter_name, r).set_text(account_name(x.counter_main, x.counter_sub));
  if (x.amount_blank) field(s.amount, r).clear();
  else field(s.amount, r).set_value(x.amount);
  return true;
}

// ---- row fields

void HRB280::field_edit(int r, Mode mode) {
  row_ = r;
  mode_ = mode;
  set_func();
}

void HRB280::i_date_edit(int r) {
  field_edit(r, Normal);
  next_entry_line_on(r);
}

void HRB280::i_date_return(int r) {
  field("I-KAR1", r).set_focus();
  row_ = r;
}

void HRB280::i_kar1_return(int r) {
  row_ = r;
  if (!main_check(r, true)) return;
  field(field("I-KAR2", r).enabled() ? "I-KAR2" : "I-KINGK", r).set_focus();
}

void HRB280::i_kar2_return(int r) {
  row_ = r;
  // A main account that is not found leaves the sub-account as typed.
  if (main_check(r, true) && !field("I-KAR2", r).enabled()) field("I-KAR2", r).clear();
  if (!sub_check(r, true)) return;
  field("I-KINGK", r).set_focus();
}

void HRB280::i_kingk_return(int r) {
  field("I-KAS1", r).set_focus();
  row_ = r;
}

void HRB280::i_kas1_return(int r) {
  row_ = r;
  if (!main_check(r, false)) return;
  field(field("I-KAS2", r).enabled() ? "I-KAS2" : "I-TKNO", r).set_focus();
}

void HRB280::i_kas2_return(int r) {
  row_ = r;
  if (main_check(r, false) && !field("I-KAS2", r).enabled()) field("I-KAS2", r).clear();
  if (!sub_check(r, false)) return;
  field("I-TKNO", r).set_focus();
}

void HRB280::i_tkno_return(int r) {
  row_ = r;
  field("I-TEK1", r).set_focus();
  const std::int64_t n = num("I-TKNO", r);
  if (n == 0) return;
  if (const files::Got<DTM::Rec> t = description(n % 1000)) field("I-TEK1", r).set_text(text::rtrim(t->get(DTM::TM_TEKI)));
}

// The description master's record `number`; a read that fails is told (the row keeps the text it
// shows), never taken for a number without a description.
files::Got<DTM::Rec> HRB280::description(std::int64_t number) {
  DTM::Rec key;
  key.initialize();
  key.set(DTM::TM_TKNO, number);
  files::Got<DTM::Rec> t = tm_.get(std::move(key));
  if (t.failed()) message_box(journal::read_failure_text(common::label_of("DTM "), t.status()));
  return t;
}

void HRB280::i_tek1_return(int r) {
  field("I-TEK2", r).set_focus();
  row_ = r;
}

// The end of a row: its accounts checked, its taxes computed, then its tax amounts offered where
// the company enters them, else the next row or page.
void HRB280::i_tek2_return(int r) {
  entry_line_off(row_);
  row_ = r;
  bool taxed = true;
  for (bool debit : {true, false}) {
    main_check(r, debit);
    sub_check(r, debit);
    if (field(side_of(debit).amount, r).enabled()) taxed = calc_zeikin(r, debit) && taxed;
  }
  // A tax that could not be worked out keeps the user on the row: its Enter works it out again.
  if (!taxed) {
    entry_line_on(r);
    return;
  }
  const int zkani = company_digit(DJM::JM_KAINYUKB);
  const bool coded = num("GD-ZKBN", r) == 1;
  for (bool debit : {true, false}) {
    Control& amount = field(side_of(debit).amount, r);
    if (amount.enabled() && coded && (zkani == 2 || (zkani == 1 && znyu_[debit ? 0 : 1] == 1))) {
      amount.set_focus();
      entry_line_on(r);
      return;
    }
  }
  if (r < 5) {
    row_ = r + 1;
    if (num("GD-NO", r + 1) > 0) {
      next_entry_line_on(r + 1);
      field("I-DATE", r + 1).set_focus();
    } else {
      data_updt();
      message_box(sj("最終データーです。"));
      row_ = r;
      entry_line_on(r);
    }
    return;
  }
  turn_page(true);
}

void HRB280::i_kingkzr_return(int r) {
  row_ = r;
  const int zkani = company_digit(DJM::JM_KAINYUKB);
  if (field("I-KINGKZS", r).enabled() && num("GD-ZKBN", r) == 1 && (zkani == 2 || (zkani == 1 && znyu_[1] == 1))) {
    field("I-KINGKZS", r).set_focus();
    return;
  }
  if (company_digit(DJM::JM_KEIRIKB) == 2) field("I-KINGKZR", r).clear();
  tax_amount_done(r);
}

void HRB280::i_kingkzs_return(int r) {
  row_ = r;
  if (company_digit(DJM::JM_KEIRIKB) == 2) field("I-KINGKZS", r).clear();
  tax_amount_done(r);
}

void HRB280::tax_amount_done(int r) {
  if (r < 5) {
    if (num("GD-NO", r + 1) > 0) {
      row_ = r + 1;
      next_entry_line_on(r + 1);
      field("I-DATE", r + 1).set_focus();
    }
    return;
  }
  turn_page(true);
}

// ---- keys

void HRB280::pf2_click() {
  button("PF2").set_focus();
  if (mode_ == Normal) {
    open_location('1');
    return;
  }
  zkbn_[0] = zkbn_of(row_, true);
  zkbn_[1] = zkbn_of(row_, false);
  if (older()) {
    // The rate generation switches: first digit 1 becomes 2, any other 1.
    const bool debit = mode_ == DebitTax;
    const int r = row_ >= 1 && row_ <= 5 ? row_ : 1;
    const int z = zkbn_[debit ? 0 : 1];
    display_zeikb(r, debit, (journal::rate_digit(z) == 1 ? 2000 : 1000) + z % 1000);
    field(side_of(debit).amount, r).set_focus();
    set_func();
    return;
  }
  set_screen_enabled(false);
  if (open_screen("TAXPICK.DLL", "TAXPICK") >= 0) child_ = kPicker;
  else set_screen_enabled(true);
}

// F3: the side's taxation kind moves on, 課税 → 免税 → 非課税 → 課税, on the class derived
// afresh from the account.
void HRB280::pf3_click() {
  button("PF3").set_focus();
  if (mode_ == Normal || row_ < 1 || row_ > 5) return;
  const int r = row_;
  const bool debit = mode_ == DebitTax;
  const int d3 = journal::kind_digit(zkbn_of(r, debit));
  const int next = d3 == 1 || d3 == 2 ? 7 : d3 == 7 ? 8 : d3 == 8 ? 2 : 0;
  if (next != 0) {
    const auto row = static_cast<std::size_t>(r);
    (debit ? kar1_tbl_ : kas1_tbl_)[row] = 0;
    (debit ? kar2_tbl_ : kas2_tbl_)[row] = 0;
    set_zeikbn(r, debit);
    const int derived = zkbn_[debit ? 0 : 1];
    int candidate = derived - journal::kind_digit(derived) * 10 + next * 10;
    // The older edition clears the fourth digit at every step; the current one keeps the
    // account's on the way back to 課税.
    if (next != 2 || older()) candidate -= journal::business_digit(derived);
    display_zeikb(r, debit, candidate);
  }
  field(side_of(debit).amount, r).set_focus();
  set_func();
}

void HRB280::pf4_click() {
  button("PF4").set_focus();
  if (mode_ == Normal) {
    balance_update();
    return;
  }
  const int r = row_ >= 1 && row_ <= 5 ? row_ : 1;
  // The row's tax-inclusive mode: from 税抜 to 税込 always, back only under tax-exclusive books.
  if (num("GD-ZEKB", r) == 2) {
    field("GD-ZEKB", r).set_value(std::int64_t{1});
    calc_zeikin(r, true);
    calc_zeikin(r, false);
  } else if (company_digit(DJM::JM_KEIRIKB) == 1) {
    field("GD-ZEKB", r).set_value(std::int64_t{2});
    calc_zeikin(r, true);
    calc_zeikin(r, false);
  }
  set_func();
  field(mode_ == DebitTax ? "I-KINGKZR" : "I-KINGKZS", r).set_focus();
}

// 残高更新: the rows written back, every good line posted, the counts shown whole.
void HRB280::balance_update() {
  // Without work lines (the import could not build them, or another program kept the link import
  // when it was to read the text) there is nothing to ask about: told why.
  if (!work_.loaded()) {
    message_box(sj(work_.no_work_message()));
    return;
  }
  // Rows of work another program has taken over are not written back into it, nor posted: told
  // before anything is asked.
  if (work_.superseded()) {
    taken_over(Work::superseded_message(Work::At::Update));
    return;
  }
  if (message_box(sj("残高更新を実行しますか？"), sj("科目残高更新"), kQuestion) != form::box::IdYes) return;
  // A row that did not go back into its line (told) posts nothing: the update would post its
  // line as it stood before the user corrected it.
  if (lines_shown_ && !data_updt()) return;
  const Posting p = work_.post();
  if (p.outcome == Posting::NoLines) {
    message_box(sj(p.message));
    return;
  }
  if (p.outcome == Posting::Superseded) {
    taken_over(p.message);
    return;
  }
  if (!p.message.empty()) message_box(sj(p.message));
  if (p.outcome == Posting::Stopped) {
    close_myself();
    return;
  }
  if (p.outcome == Posting::SlipsUsedUp || p.outcome == Posting::TooWide || p.outcome == Posting::Unread ||
      p.outcome == Posting::InUse)
    return;
  if (!p.write_back.message.empty()) message_box(sj(p.write_back.message));
  lines_shown_ = true;
  first_dsip();
  if (data_flag_) lines_shown_ = false;
  message_box(sj(counts_message(p, edition_)), sj("更新結果"), form::box::OK);
  if (!p.all_posted()) {
    common_end();
    return;
  }
  if (!older()) forget_last_path();
  if (message_box(sj("すべて更新出来ましたので、処理を終了しますか？"), sj("会計リンクの終了確認"), kQuestion) ==
      form::box::IdYes) {
    close_myself();
    return;
  }
  open_location('2');
}

// 印刷: the checklist of the lines the view shows, three grid rows a line, printed from TABLE1
// under its heading.  The grid holds as many rows as there are lines listed.
void HRB280::pf5_click() {
  button("PF5").set_focus();
  const int saved = row_ >= 1 && row_ <= 5 ? row_ : 1;
  auto back = [&] { field("I-DATE", saved).set_focus(); };
  if (message_box(sj("チェックリストの印刷を開始しますか？"), sj("チェックリスト印刷"), kQuestion) != form::box::IdYes) {
    back();
    return;
  }
  if (lines_shown_) data_updt();
  Control& print = printer("PRINT1");
  print.set_heading(checklist_heading(work_.company_master()));
  Control& table = grid("TABLE1");
  // No work line at all: nothing to print.  Lines none of which the view lists: the heading alone.
  const Page any = link_path_.empty() ? Page(files::status::kOk, {}) : work_.first_page(Filter::All);
  if (!read_page(any)) {
    back();
    return;
  }
  if (any->empty()) {
    message_box(sj("該当するデータがありません"));
    back();
    return;
  }
  int rows = 0;
  const files::Got<std::size_t> listed = work_.for_each_shown(filter(), [&](const DPB::Rec& l) {
    for (const ChecklistRow& c : work_.checklist_rows(l)) {
      table.set_rows(++rows);
      for (int col = 1; col <= kChecklistColumns; ++col)
        if (const auto& cell = c.cells[static_cast<std::size_t>(col - 1)]) table.set_cell(rows, col, *cell);
    }
    return true;
  });
  // A checklist the work lines or a master (an account's name, a description) could not be read
  // for is told and not printed: it would list part of the lines, or blanks for what is there.
  const std::string unread = listed.failed() ? work_.lines_unread(listed.status()) : work_.read_failure();
  if (!unread.empty()) {
    message_box(unread);
    table.set_rows(0);
    back();
    return;
  }
  if (print.print_start() < 0) {
    message_box(sj("プリンターが使用できません"));
    return;
  }
  if (print.print_sheet() < 0) message_box(sj("印刷が使用できません"));
  print.print_stop();
  table.set_rows(0);
  back();
}

// ---- deletion

void HRB280::paint_row(int r, bool red) {
  for (std::string_view f : kMainFields) field(f, r).set_back_color(red ? kRed : kWhite);
  const Color names = red ? kRed : label("COLOR-Y").back_color();
  label("GD-KARNAM1", r).set_back_color(names);
  label("GD-KASNAM1", r).set_back_color(names);
}

void HRB280::move_row_up(int to, int from) {
  auto positive = [&](std::string_view f) {
    const std::int64_t v = num(f, from);
    if (v > 0) field(f, to).set_value(v);
    else field(f, to).clear();
  };
  auto non_zero = [&](std::string_view f) {
    const std::int64_t v = num(f, from);
    if (v != 0) field(f, to).set_value(v);
    else field(f, to).clear();
  };
  auto colour = [&](std::string_view g) { label(g, to).set_back_color(label(g, from).back_color()); };
  auto caption = [&](std::string_view g) { label(g, to).set_text(label(g, from).text()); };
  const auto up = static_cast<std::size_t>(to), down = static_cast<std::size_t>(from);
  positive("GD-NO");
  positive("I-DATE");
  colour("GD-DATE");
  non_zero("I-KINGK");
  colour("GD-KINGK");
  positive("I-KAR1");
  kar1_tbl_[up] = kar1_tbl_[down];
  colour("GD-KAR1");
  positive("I-KAR2");
  kar2_tbl_[up] = kar2_tbl_[down];
  colour("GD-KAR2");
  caption("GD-KARNAM1");
  positive("I-KAS1");
  kas1_tbl_[up] = kas1_tbl_[down];
  colour("GD-KAS1");
  positive("I-KAS2");
  kas2_tbl_[up] = kas2_tbl_[down];
  colour("GD-KAS2");
  caption("GD-KASNAM1");
  positive("I-TKNO");
  colour("GD-TKNO");
  field("I-TEK1", to).set_text(field("I-TEK1", from).text());
  field("I-TEK2", to).set_text(field("I-TEK2", from).text());
  for (std::string_view f : {"I-KAR1ZR", "I-KAR2ZR", "I-KAS1ZR", "I-KAS2ZR", "I-KAR1ZS", "I-KAR2ZS", "I-KAS1ZS",
                             "I-KAS2ZS"})
    positive(f);
  for (std::string_view g : {"GD-KARZRR", "GD-KARZRS", "GD-KARZSR", "GD-KARZSS"}) caption(g);
  non_zero("I-KINGKZR");
  non_zero("I-KINGKZS");
  const bool rate_r = num("I-ZEIKBZR", from) > 0, rate_s = num("I-ZEIKBZS", from) > 0;
  positive("I-ZEIKBZR");
  positive("I-ZEIKBZS");
  field("I-ZEIRR", to).set_text(rate_r ? field("I-ZEIRR", from).text() : std::string());
  field("I-ZEIRS", to).set_text(rate_s ? field("I-ZEIRS", from).text() : std::string());
  field("GD-ZKBN", to).set_value(num("GD-ZKBN", from));
  field("GD-ZEKB", to).set_value(num("GD-ZEKB", from));
  shown_[up] = shown_[down];
}

void HRB280::line_delete(int r) {
  const std::int64_t key = num("GD-NO", r) % 100000;
  // A read or a removal the system failed is told with its code and, where the code alone does
  // not say it (a full disk), its kind; a line that is not there by the words alone.
  files::FileStatus why;
  // A line not there is the screen's words alone; a call that failed names the work file, its
  // call and its code (a read as a read, a removal as a write).
  auto coded = [&why](std::string_view own, files::FailedCall::Kind step) {
    return why == files::status::kNotFound || why.ok()
               ? sj(own)
               : common::call_failure_text({.what = common::label_of("DPB "), .status = why, .step = step,
                                            .own = step == files::FailedCall::Kind::Write ? own : std::string_view()});
  };
  Removed removed = work_.remove(key, &why);
  // The removal committed now, before the row goes from the page: a deletion the disk did not
  // take is told and its row stays shown, as the work still holds its line (the balance update
  // would take it).
  if (removed == Removed::Ok) {
    if (why = commit(); !why.ok()) removed = Removed::Failed;
  }
  switch (removed) {
    case Removed::NotFound:
      message_box(coded("ＲＥＡＤエラー", files::FailedCall::Kind::Read));
      return;
    case Removed::Failed:
      message_box(coded("削除できませんでした", files::FailedCall::Kind::Write));
      return;
    case Removed::Ok:
      deleted_line_ = key;
      break;
  }
  for (int to = r; to <= 4; ++to) move_row_up(to, to + 1);
  line_clear(5);
  const std::int64_t last = num("GD-NO", 4);
  if (last == 0) return;
  const files::Got<DPB::Rec> next = work_.next_shown(last, filter());
  if (next.failed()) {
    message_box(work_.lines_unread(next.status()));   // row 5 stays empty; the next page is still there
    return;
  }
  if (!next) {
    // No line after row 4's at all: nothing to page to.  Lines that are only not shown (posted,
    // or not in the view) leave the key as it is.
    const files::Got<bool> later = work_.holds_lines(last);
    if (later.failed()) message_box(work_.lines_unread(later.status()));
    else if (!*later) button("PF9").set_enabled(false);
    return;
  }
  const int saved = row_;
  data_disp(5, *next);
  row_ = saved;
}

void HRB280::pf7_click() {
  button("PF7").set_focus();
  if (row_ < 1 || row_ > 5) return;   // no row was entered since the last page
  const int r = row_;
  paint_row(r, true);
  if (message_box(sj("削除しますか？"), sj("行の削除"), kQuestion) == form::box::IdYes) line_delete(r);
  paint_row(r, false);
  if (num("GD-NO", r) > 0) {
    field("I-DATE", r).set_focus();
    return;
  }
  if (r == 1) {
    // The page before the deleted line (the last line an earlier deletion moved may lie
    // anywhere).
    field("GD-NO", 1).set_value(deleted_line_);
    back_page_dsip();
  } else {
    redisplay();
  }
  common_end();
}

// F8 / F9: the rows written back, the page turned, row 1 the entry row.  A row that did not go
// back (told) keeps the page as it is, the row as typed, for the next key to write it again.
void HRB280::turn_page(bool forward) {
  if (!data_updt()) return;
  if (forward) next_page_dsip();
  else back_page_dsip();
  common_end();
}
void HRB280::pf8_click() {
  button("PF8").set_focus();
  turn_page(false);
}
void HRB280::pf9_click() {
  button("PF9").set_focus();
  turn_page(true);
}

// 終了: the rows written back, the lines not posted written into the link text, the screen closed.
// A row that did not go back into its line, or a write-back that did not finish (each told),
// keeps the screen open with its rows as typed, for F12 to store them again or for another key.
void HRB280::pf12_click() {
  button("PF12").set_focus();
  if (message_box(sj("終了しますか？"), sj("会計リンクの終了確認"), kQuestion) != form::box::IdYes) return;
  // The rows of work another program has taken over are not this screen's to store: told, and
  // the screen closed.
  if (work_.superseded()) {
    message_box(sj(Work::superseded_message(Work::At::End)));
    close_myself();
    return;
  }
  if (lines_shown_ && !data_updt()) return;
  // The older edition's link text waits for the balance update; without work lines there is
  // nothing to write back.
  if (!older() && !link_path_.empty() && work_.loaded()) {
    const WriteBack wb = work_.write_back();
    if (wb.outcome == WriteBack::Finished) forget_last_path();
    if (!wb.message.empty()) message_box(sj(wb.message));
    // A write-back that left the text as it was keeps the work and the screen; one that wrote the
    // text and could not build the work again from it has stored what it had to.
    if (!wb.done() && work_.loaded()) return;
  }
  close_myself();
}

}  // namespace hrb::autojournal
