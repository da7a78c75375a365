#include "choosers/company_list/company_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/calendar.h"
#include "common/era.h"
#include "common/failure_text.h"
#include "common/records/djm.h"
#include "common/unreadable.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file_system.h"
#include "runtime/files/file.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"

namespace hrb::company {

namespace {

constexpr form::Color kWhite = form::Color::rgb(255, 255, 255);
constexpr form::Color kRed = form::Color::rgb(255, 0, 0);

// The low `digits` digits of a field's whole value, without its sign.
std::int64_t low(const form::Control& c, int digits) { return low_digits(c.value(), digits); }

bool is_word(const form::Control& c, const char* utf8) { return text::rtrim(c.text()) == sj(utf8); }

// The fiscal-year text: the third and fourth digits of the start date, a leading zero shown as a
// blank, then 年度.
std::string year_text(const SLS::Rec& e) {
  std::string_view d(e.data() + SLS::LS_KSYMD.off, SLS::LS_KSYMD.len());
  std::string t(d.substr(2, 2));
  if (t[0] == '0') t[0] = ' ';
  return t + sj("年度");
}

// The closing line of a deletion another program's work stops.
constexpr std::string_view kStopped = "事業所の削除を中止します。";
// The words of a rewrite of control record 1 that failed.
constexpr std::string_view kControlNotUpdated = "コントロールファイル(ｸﾗｲｱﾝﾄ)を更新出来ませんでした";

// What a list whose contents are at fault is told to be mended by, on the screen that mends it.
constexpr std::string_view kRebuildHere = "この画面の「再作成」で、登録リストを作り直してください。";

// The entry of a row no longer in the list under its number.
constexpr std::string_view kGone = "登録リストファイルに、この事業所の記録がありません。";
// A company whose deletion is in, with a step of it left to the next start: its row's state, and
// the refusal of its choice.
constexpr std::string_view kDeletedMark = "削除済";
constexpr std::string_view kDeletionPending =
    "この事業所は削除済みです。残りの削除は次回の起動時に行います。プログラムを終了し、起動し直してください。";

// The closing line of a rebuild stopped by a company master that could not be read.
constexpr std::string_view kRebuildStopped = "登録リストファイルの再作成を中止します。";

// A company's master as messages name it, with its file's name: "事業所マスタ（D0002JM.DAT）" (UTF-8).
std::string master_named(std::string_view path) {
  std::string_view name = text::rtrim(path);
  if (const std::size_t at = name.find_last_of("\\/"); at != std::string_view::npos) name.remove_prefix(at + 1);
  return std::string(common::label_of("DJM ")) + "（" + std::string(name) + "）";
}

const char* kRangeFields[] = {"GJNOS", "GJNOE", "GKANAS", "GKANAE", "GNENS", "GNENE", "GHZONS", "GHZONE", "GSLCS", "GSLCE"};

}  // namespace

CompanyList::CompanyList(form::Program& screen, common::FileIds& ids, files::RelativeFile& cmk, files::KeyedFile& ls,
                         Options options)
    : s_(&screen), ids_(&ids), cmk_(&cmk), ls_(&ls), options_(options) {}

void CompanyList::fill_row(form::Control& t, int row, const SLS::Rec& e) {
  t.set_cell(row, 0, std::to_string(row));              // the row number the user types into GNO
  t.set_cell_value(row, 1, e.get(SLS::LS_JCOD));
  t.set_cell(row, 2, text::fit(e.get(SLS::LS_RNAM), 56));
  t.set_cell(row, 3, text::fit(year_text(e), 56));
  const char era = calendar_of(e);
  for (const auto& [col, date] : {std::pair{4, SLS::LS_KSYMD}, std::pair{5, SLS::LS_KMYMD}}) {
    const std::int64_t d = e.get_int(date);
    if (era == common::kWesternLetter) t.set_cell_value(row, col, e.get(date));
    else
      t.set_cell(row, col,
                 common::calendar_year_text(static_cast<int>(d / 10000), era) + "/" + edited("99", d / 100) + "/" +
                     edited("99", d));
  }
  t.set_cell(row, 6, text::fit(e.get(SLS::LS_HZKB) == 0 ? sj("未保存") : sj("保存"), 56));
  t.set_cell_value(row, 7, e.get(SLS::LS_SWNO));
  // A company never saved (or never chosen) has no date there: the cell stays blank, not "0/00/00".
  for (const auto& [col, date] : {std::pair{8, SLS::LS_HZDT}, std::pair{9, SLS::LS_SAISYUBI}}) {
    if (e.get_int(date) == 0) t.set_cell(row, col, std::string(56, ' '));
    else t.set_cell_value(row, col, e.get(date));
  }
  t.set_cell(row, 10, text::fit(e.get(SLS::LS_GSKB) == 1 ? sj("合算") : "", 56));
}

// The list entry repeats the period's dates but not their calendar: a four-digit year part is a
// western year; a shorter one is an era year whose era only the company's master says (JM-RKBN,
// JM-NENDIF), read once a company while the screen is open.  A master that cannot be read, or an
// offset of no known era, gives '@' and the dates are shown as stored.
char CompanyList::calendar_of(const SLS::Rec& e) {
  if (e.get_int(SLS::LS_KSYMD) / 10000 >= 1000) return common::kWesternLetter;
  const int n = e.get_int(SLS::LS_FLNO);
  auto [it, fresh] = calendars_.try_emplace(n, common::kWesternLetter);
  if (!fresh) return it->second;
  files::KeyedFile jm(DJM::decl());
  if (jm.open(ids_->path_for("DJM ", n), files::OpenMode::Input) != files::status::kOk) return it->second;
  if (const files::Got<DJM::Rec> m = jm.next<DJM::Rec>()) it->second = common::era_letter_by_offset(calendar::era_offset(*m));
  files::ignore(jm.close(), "opened for input: nothing to commit");
  return it->second;
}

void CompanyList::clear_row(form::Control& t, int row) {
  for (int c = 1; c <= 10; ++c) t.set_cell(row, c, std::string(56, ' '));
}

void CompanyList::show_old(int n) {
  form::Control& old = s_->grid("OLDTBL");
  const files::Got<SLS::Rec> e = ls_->get(blank_entry(n));
  if (e) fill_row(old, 1, *e);
  else clear_row(old, 1);
  if (e.failed()) list_unreadable(e.status());
}

void CompanyList::list_unreadable(files::FileStatus st) {
  if (common::contents_at_fault(st)) {
    s_->message_box(common::unreadable_text(common::label_of("SLS "), ids_->fget_prc("SLS "), st, kRebuildHere));
    offer_rebuild();
    return;
  }
  failed = true;
  s_->message_box(common::unreadable_text(common::label_of("SLS "), ids_->fget_prc("SLS "), st));
}

void CompanyList::offer_rebuild() {
  if (!rebuild_only) choose_caption_ = std::string(text::rtrim(s_->label("GMSG").caption()));
  rebuild_only = true;
  nodata = true;
  form::Control& t = s_->grid("DSPTBL");
  t.set_rows(0);
  dsp_rows = 0;
  clear_row(s_->grid("NEWTBL"), 1);
  for (const char* c : {"GNO", "DSPTBL", "PF2", "PF4"}) s_->control(c).set_enabled(false);
  s_->label("GMSG").set_caption(sj("登録リストが読めないため、事業所を選択できません。「再作成」で作り直してください。"));
  s_->button("PF9").set_focus();
}

CompanyList::Opening CompanyList::opening() {
  failed = false;
  const auto refused = [this](const char* fid, files::FileStatus st) {
    s_->message_box(st == files::status::kLocked ? common::in_use_retry_text(common::label_of(fid), "画面を閉じます。", st)
                                                 : common::open_failure_text(common::label_of(fid), st));
    return Opening::Failed;
  };
  if (const files::FileStatus st = cmk_->open(ids_->fget_prc("SCMK"), files::OpenMode::IO); !st.ok())
    return refused("SCMK", st);
  current = read_control() ? cmk_rec.get_int(CMK::CMK_FILE_NO) : 0;
  if (failed) return Opening::Failed;
  nodata = false;
  rebuild_only = false;
  if (const files::FileStatus st = ls_->open(ids_->fget_prc("SLS "), files::OpenMode::IO); !st.ok()) {
    if (st == files::status::kMissing) return Opening::Rebuild;
    if (!common::contents_at_fault(st)) return refused("SLS ", st);
    list_unreadable(st);
    return Opening::Unreadable;
  }
  s_->field("GFLNO").set_value(current);
  at_opening = current;
  show_old(current);
  if (!failed && !rebuild_only) lsstart1();
  if (failed) return Opening::Failed;
  if (rebuild_only) return Opening::Unreadable;
  if (nodata) {
    files::ignore(ls_->close(), "nothing was written");
    return Opening::Rebuild;
  }
  return Opening::Shown;
}

void CompanyList::set_range_defaults() {
  s_->field("GJNOS").set_value(0);
  s_->field("GJNOE").set_value(999999);
  s_->field("GKANAS").set_text(sj("先頭"));
  s_->field("GKANAE").set_text(sj("最終"));
  s_->field("GNENS").set_value(0);
  s_->field("GNENE").set_value(9999);
  s_->field("GHZONS").set_value(0);
  s_->field("GHZONE").set_value(99999999);
  s_->field("GSLCS").set_value(0);
  s_->field("GSLCE").set_value(99999999);
}

bool CompanyList::read_control() {
  // raw read: a relative file, by its record number
  return control_read(cmk_->read(1, cmk_rec.data()));
}

bool CompanyList::control_read(files::FileStatus st) {
  // A record the file could not give is told by the kind of the failure, never as one not there.
  if (st.ok()) return true;
  if (files::unusable(st)) {
    failed = true;
    s_->message_box(common::unreadable_text(common::label_of("SCMK"), ids_->fget_prc("SCMK"), st));
  } else {
    s_->message_box(sj("コントロールファイル(ｸﾗｲｱﾝﾄ)のデータが有りません"));
  }
  return false;
}

// ---------------------------------------------------------------- LSSTART1

void CompanyList::lsstart1() {
  nodata = false;
  const form::Control &jnos = s_->field("GJNOS"), &jnoe = s_->field("GJNOE"), &kanas = s_->field("GKANAS"),
                      &kanae = s_->field("GKANAE"), &nens = s_->field("GNENS"), &nene = s_->field("GNENE"),
                      &hzons = s_->field("GHZONS"), &hzone = s_->field("GHZONE"), &slcs = s_->field("GSLCS"),
                      &slce = s_->field("GSLCE");
  const bool kana_from_first = is_word(kanas, "先頭"), kana_to_last = is_word(kanae, "最終");
  SLS::Rec k = blank_entry(0);
  int key = 1;
  switch (dsp_order) {
    case 0: k.set(SLS::LS_JCOD, low(jnos, 6)); key = 1; break;
    case 1:
      if (kana_from_first) std::fill_n(k.data() + SLS::LS_KNAM.off, SLS::LS_KNAM.len, '\0');
      else std::memcpy(k.data() + SLS::LS_KNAM.off, kanas.text(20).data(), 20);
      key = 2;
      break;
    case 2: k.set(SLS::LS_KSYMD, low(nens, 4) * 10000); key = 3; break;
    case 3: k.set(SLS::LS_HZKB, 0); k.set(SLS::LS_HZDT, low(hzons, 8)); key = 6; break;
    default: k.set(SLS::LS_SAISYUBI, low(slcs, 8)); key = 4; break;
  }
  if (const files::FileStatus st = ls_->start(k, files::Rel::GE, key); !st.ok()) {
    if (files::unusable(st)) list_unreadable(st);
    nodata = true;
    return;
  }
  auto passes = [&](const SLS::Rec& e) {
    if (e.get(SLS::LS_DELKB) == 1) return false;
    const std::int64_t code = e.get_int(SLS::LS_JCOD);
    if (code < jnos.value().to_int() || code > jnoe.value().to_int()) return false;
    const std::string_view kana = e.get(SLS::LS_KNAM);
    if (!kana_from_first && kana < std::string_view(kanas.text(20))) return false;
    if (!kana_to_last && kana > std::string_view(kanae.text(20))) return false;
    const std::int64_t year = e.get_int(SLS::LS_KSYMD) / 10000;
    if (year < nens.value().to_int() || year > nene.value().to_int()) return false;
    const std::int64_t saved = e.get_int(SLS::LS_HZDT);
    if (saved < hzons.value().to_int() || saved > hzone.value().to_int()) return false;
    const std::int64_t chosen = e.get_int(SLS::LS_SAISYUBI);
    return chosen >= slcs.value().to_int() && chosen <= slce.value().to_int();
  };
  form::Control& t = s_->grid("DSPTBL");
  const form::Color mark = s_->label("SAMPLCOLOR").back_color();
  int n = 0;
  while (n < options_.max_rows) {
    const files::Got<SLS::Rec> got = ls_->next<SLS::Rec>();
    // A list that fails part way is told, never shown as if it ended there.
    if (got.failed()) {
      list_unreadable(got.status());
      nodata = true;
      return;
    }
    if (!got) break;
    const SLS::Rec& e = *got;
    if (!passes(e)) continue;
    if (n == 0) {
      t.set_rows(options_.max_rows);
      std::fill(row_table.begin(), row_table.end(), 0);
    }
    ++n;
    const int flno = e.get_int(SLS::LS_FLNO);
    row_table[n] = flno;
    fill_row(t, n, e);
    // A company whose deletion is in, with a step of it left to the next start, keeps its row
    // until then, marked as deleted; choosing it is refused (dspnewls).
    if (deletion_pending(*ids_, flno % 10000)) t.set_cell(n, 6, text::fit(sj(kDeletedMark), 56));
    for (int c = 1; c <= 10; ++c) t.set_cell_back_color(n, c, flno == current ? mark : kWhite);
  }
  if (n == 0) {
    nodata = true;
    return;
  }
  t.set_rows(n);
  dsp_rows = n;
  tell_entries_at_fault();
}

// The whole list judged by the list's rule (company::damaged_entries: the numbers the list keeps
// its entries under, read with them): an entry whose bytes name another number than its key, and
// an entry of a company another entry names too.  An entry stored under another number than its
// own is not met by the walk in the table's order where that order's key still names its own
// number, and its company would simply be missing.  Such entries are told once (the entries
// named, the remedy); the choice judges the list again (dspnewls).
void CompanyList::tell_entries_at_fault() {
  const files::Got<std::vector<EntryAtFault>> damaged = damaged_entries(*ls_);
  if (damaged.failed()) return list_unreadable(damaged.status());
  if (damaged->empty()) return;
  const std::string text = damaged_entries_text(*damaged, kRebuildHere);
  if (text == told_damaged_) return;
  told_damaged_ = text;
  s_->message_box(text);
}

// ---------------------------------------------------------------- the chosen company

void CompanyList::dspnewls() {
  nodata = false;
  refused = false;
  const int n = static_cast<int>(low(s_->field("GNO"), 4));
  const int number = n >= 1 && n <= 9999 ? row_table[n] % 10000 : 0;
  // The list judged as it stands now, before anything is done by the number the table has of the
  // row (its entry's bytes'): an entry of the list that leaves the number in doubt (another entry
  // naming it, or one kept under it naming another) would have another company made current, or
  // its files deleted.  Told with the remedy, the row neither chosen nor deleted.
  const files::Got<std::vector<EntryAtFault>> damaged = damaged_entries(*ls_);
  if (damaged.failed() || in_doubt(*damaged, number)) {
    if (damaged.failed()) list_unreadable(damaged.status());
    else s_->message_box(damaged_entries_text(*damaged, kRebuildHere));
    nodata = refused = true;
    return;
  }
  const files::Got<SLS::Rec> got = ls_->get(blank_entry(number));
  if (!got) {
    // An entry gone since the table was filled (another program's deletion, a rebuild) is
    // neither chosen nor deleted: its number may name another company by now.
    if (got.failed()) list_unreadable(got.status());
    else s_->message_box(sj(kGone) + "\r" + sj(kRebuildHere));
    nodata = refused = true;
    return;
  }
  // A company deleted since the table was filled (by another program), or whose deletion is in
  // and left to the next start, is neither chosen nor deleted again: made current, the control
  // file would name a company that is gone once the next start finishes the deletion.
  if (deleted(*ids_, *got)) {
    s_->message_box(got->get_int(SLS::LS_DELKB) == 1 ? sj(kGone) + "\r" + sj(kRebuildHere) : sj(kDeletionPending));
    nodata = refused = true;
    return;
  }
  ls_rec = *got;
  fill_row(s_->grid("NEWTBL"), 1, ls_rec);
  const int chosen = ls_rec.get_int(SLS::LS_FLNO);
  form::Control& t = s_->grid("DSPTBL");
  for (int i = 1; i <= dsp_rows; ++i) {
    form::Color c = kWhite;
    if (row_table[i] == chosen) {
      s_->field("GFLNO").set_value(chosen);
      c = mode == 0 ? s_->label("SAMPLCOLOR2").back_color() : kRed;
    } else if (row_table[i] == current) {
      c = s_->label("SAMPLCOLOR").back_color();
    }
    for (int col = 1; col <= 10; ++col) t.set_cell_back_color(i, col, c);
  }
}

bool CompanyList::updnewls() {
  const int n = static_cast<int>(low(s_->field("GNO"), 4));
  const int chosen = (n >= 1 && n <= 9999 ? row_table[n] : 0) % 10000;
  // Read and rewritten in the control file's turn, so that another program's change of the record
  // is kept; nothing is written over a control record that could not be read (told).
  const common::ControlRecordChange c = common::rewrite_control_record(*cmk_, cmk_rec, [chosen](CMK::Rec& r) {
    r.set(CMK::CMK_FILE_NO, chosen);
    return true;
  });
  if (!c.rewritten) {
    told_control_failure(c);
    return false;
  }
  // Chosen in this program: its screens and runs go on with it (common/file_ids.h).
  common::made_current(chosen);
  // The date of the choice, into the chosen company's own master by its number and its list
  // entry; only into records read (a failed read changes nothing).
  const std::int64_t today = platform::now().yyyymmdd();
  files::KeyedFile jm(DJM::decl());
  files::ignore(jm.open(ids_->path_for("DJM ", chosen), files::OpenMode::IO), "a failed open fails the read below");
  DJM::Rec key;
  key.set(DJM::JM_KEY, 1);
  if (files::Got<DJM::Rec> m = jm.get(key)) {
    m->set(DJM::JM_STDT, today);
    files::ignore(jm.rewrite(*m), "the last-use date is not reported");
  }
  files::ignore(jm.close(), "the last-use date is not reported");
  if (files::Got<SLS::Rec> e = ls_->get(company::blank_entry(chosen))) {
    e->set(SLS::LS_SAISYUBI, today);
    files::ignore(ls_->rewrite(*e), "the last-use date is not reported");
    ls_rec = *e;
  }
  return true;
}

void CompanyList::told_control_failure(const common::ControlRecordChange& c) {
  if (c.status.ok()) return;
  if (c.step == files::FailedCall::Kind::Read) {
    (void)control_read(c.status);
    return;
  }
  // A rewrite that fails is told with its code and the line of its kind; a turn another program
  // kept as the control file in use.
  s_->message_box(common::control_record_failure_text(*ids_, c.status, c.step, {}, kControlNotUpdated));
}

// ---------------------------------------------------------------- JMDELETE

bool CompanyList::jmdelete() {
  const int row = static_cast<int>(low(s_->field("GNO"), 4));
  const int n = row >= 1 && row <= 9999 ? row_table[row] % 10000 : 0;
  using R = NewCompany::Result;
  const Deletion d = delete_company(*ids_, *ls_, n, ls_rec);
  if (d.result != R::Ok && d.result != R::DoneRestAtStart) {
    // Nothing deleted: told once, the chosen rows white again; a list whose contents are at fault
    // offers its rebuild.
    if (d.check == Deletion::Check::EntryUnread && common::contents_at_fault(d.failure.status)) {
      list_unreadable(d.failure.status);
      return false;
    }
    s_->message_box(deletion_refusal(d));
    unmark_choice();
    return false;
  }
  if (d.result == R::DoneRestAtStart)
    s_->message_box(common::rest_at_next_start_text("事業所を削除しました。", common::file_label(d.failure.path), d.failure.path,
                                                    d.failure.status, d.failure.step));

  // The control file never names the deleted company.
  const common::ControlRecordChange c = common::rewrite_control_record(*cmk_, cmk_rec, [n](CMK::Rec& r) {
    if (r.get_int(CMK::CMK_FILE_NO) != n) return false;
    r.set(CMK::CMK_FILE_NO, 0);
    return true;
  });
  if (c.rewritten) common::made_current(0);
  else told_control_failure(c);
  clear_row(s_->grid("NEWTBL"), 1);
  const int now = cmk_rec.get_int(CMK::CMK_FILE_NO);
  s_->field("GFLNO").set_value(now);
  at_opening = now;
  current = now;
  show_old(now);
  lsstart1();
  return true;
}

std::string CompanyList::deletion_refusal(const Deletion& d) const {
  using R = NewCompany::Result;
  using C = Deletion::Check;
  const ListFailure& f = d.failure;
  const std::string file = common::file_label(f.path);
  if (d.result == R::Declined) {
    switch (d.check) {
      case C::EntryUnread:
      case C::MasterUnread:
        return common::call_failure_text({.what = file, .file = f.path, .status = f.status, .step = f.step, .stopped = kStopped});
      case C::OtherCompany: {
        const auto named = [](std::int64_t code, std::string_view name) {
          return sj("ｺｰﾄﾞ ") + std::to_string(code) + " " + std::string(text::rtrim(name));
        };
        return sj("登録リストファイルの記録（") + named(ls_rec.get_int(SLS::LS_JCOD), ls_rec.get(SLS::LS_RNAM)) +
               sj("）が事業所マスタ（") + named(d.master.get_int(DJM::JM_JCOD), d.master.get(DJM::JM_RNAM)) +
               sj("）と一致しないため、この事業所は削除できません。") + "\r" + sj(kRebuildHere);
      }
      case C::EntryAtFault: return damaged_entries_text(d.at_fault, kRebuildHere);
      case C::EntryChanged:
      case C::Whole: return sj(kGone) + "\r" + sj(kRebuildHere);
    }
  }
  switch (d.result) {
    case R::JournalKept: return common::kept_journals_refusal("事業所の削除", d.kept);
    case R::LockFailed: return common::disk_failure_text(file, f.path, f.status, false, kStopped);
    case R::InUse:
    case R::ListInUse: return common::in_use_retry_text(file, kStopped);
    default: break;
  }
  // The list, the commit's marker or a work file the deletion met before it began: nothing gone.
  return common::call_failure_text({.what = file, .file = f.path, .status = f.status, .step = f.step,
                                    .own = "事業所の削除に失敗しました", .stopped = kStopped});
}

// ---------------------------------------------------------------- SAISAKUSEI

void CompanyList::rebuild_controls(bool running) {
  s_->label("LABEL20").set_visible(running);
  s_->label("LABEL20").set_enabled(running);
  s_->control("RECT2").set_visible(running);
  s_->control("RECT2").set_enabled(running);
  for (const char* c : {"PF1", "PF2", "PF9", "PF12", "GNO"}) s_->control(c).set_enabled(!running);
}

bool CompanyList::saisakusei() {
  rebuild_controls(true);
  calendars_.clear();        // the masters are read again as the list is made anew
  const ListRebuild made = rebuild_list(*ids_, *ls_);
  rebuild_controls(false);
  s_->message_box(rebuild_text(made));
  return made.result == ListRebuild::Result::Done;
}

std::string rebuild_refusal_text(const ListFailure& f) {
  // The call that stopped it: the data folder's or a master's read (the list as it was), or the
  // list's write.
  if (f.fid.empty() || f.fid == "DJM ") return list_failure_text(f, kRebuildStopped);
  return common::call_failure_text({.what = common::label_of(f.fid), .file = f.path, .status = f.status, .step = f.step,
                                    .own = "登録リストファイルの再作成に失敗しました"});
}

std::string list_failure_text(const ListFailure& f, std::string_view stopped) {
  const std::string what = f.fid.empty() ? std::string("データフォルダ")
                           : f.fid == "DJM " ? master_named(f.path)
                                             : std::string(common::label_of(f.fid));
  return common::call_failure_text({.what = what, .file = f.path, .status = f.status, .step = f.step, .stopped = stopped});
}

std::string rebuild_text(const ListRebuild& made) {
  switch (made.result) {
    case ListRebuild::Result::Done: return sj("登録リストファイルの作成を完了しました");
    case ListRebuild::Result::NoCompanies: return sj("登録されている事業所がありませんでした");
    case ListRebuild::Result::Refused: break;
  }
  return rebuild_refusal_text(made.failure);
}

std::string rebuilt_at_start_text(const ListRebuild& made, int current) {
  const std::string lost = std::string(common::label_of("SLS ")) + "（" + common::data_file_name("SLS ", 0) + "）がなかったため、";
  if (made.result == ListRebuild::Result::Refused)
    return sj(lost + "事業所のファイルから作り直そうとしましたが、できませんでした。") + "\r\r" + rebuild_refusal_text(made.failure) +
           "\r\r" + sj(common::kListRemedy);
  std::string text = sj(lost + "事業所のファイルから作り直しました。") + "\r" + sj("登録した事業所：") + std::to_string(made.companies()) +
                     sj(" 件") + "\r" + sj("処理中の事業所：");
  if (current == 0) return text + sj("なし");
  text += sj("ﾌｧｲﾙNo ") + common::file_number_digits(current);
  for (const SLS::Rec& e : made.listed)
    if (e.get_int(SLS::LS_FLNO) == current)
      return text + sj("　ｺｰﾄﾞ ") + std::to_string(e.get_int(SLS::LS_JCOD)) + " " + std::string(text::rtrim(e.get(SLS::LS_NAME)));
  // No entry of the current number: its master is not there.  Its other files standing are told
  // as what they are, never as a company without files.
  for (const Masterless& m : made.masterless)
    if (m.number == current)
      return text + sj("（事業所マスタ（") + common::data_file_name("DJM ", current) + sj("）がありません。この事業所のほかのファイル ") +
             std::to_string(m.files) + sj(" 個は残っています）");
  return text + sj("（事業所のファイルがありません）");
}

// ---------------------------------------------------------------- the range panel

void CompanyList::chkitem_on() {
  chkitem = true;
  s_->grid("DSPTBL").set_enabled(false);
  // The panel is drawn where the table is: frames lie under the controls, so the table gives way.
  s_->grid("DSPTBL").set_visible(false);
  std::vector<std::string> names = {"RECT1", "GROUP1", "RADIO1", "RADIO2", "RADIO3", "RADIO4", "RADIO5", "GROUP2"};
  for (int i = 5; i <= 14; ++i) names.push_back("LABEL" + std::to_string(i));
  for (const char* f : kRangeFields) names.push_back(f);
  for (const std::string& c : names) {
    s_->control(c).set_visible(true);
    if (c != "RECT1") s_->control(c).set_enabled(true);
  }
}

bool CompanyList::chkitem_off() {
  auto reversed = [this](const char* from, const char* to) {
    return s_->field(from).value() > s_->field(to).value();
  };
  const char* end = nullptr;
  if (reversed("GJNOS", "GJNOE")) end = "GJNOE";
  else if (!is_word(s_->field("GKANAS"), "先頭") && !is_word(s_->field("GKANAE"), "最終") &&
           s_->field("GKANAS").text(20) > s_->field("GKANAE").text(20))
    end = "GKANAE";
  else if (reversed("GNENS", "GNENE")) end = "GNENE";
  else if (reversed("GHZONS", "GHZONE")) end = "GHZONE";
  else if (reversed("GSLCS", "GSLCE")) end = "GSLCE";
  if (end) {
    s_->field(end).set_focus();
    return false;
  }
  chkitem = false;
  std::vector<std::string> names = {"RECT1", "GROUP1", "RADIO1", "RADIO2", "RADIO3", "RADIO4", "RADIO5", "GROUP2"};
  for (int i = 5; i <= 14; ++i) names.push_back("LABEL" + std::to_string(i));
  for (const char* f : kRangeFields) names.push_back(f);
  for (const std::string& c : names) {
    s_->control(c).set_visible(false);
    s_->control(c).set_enabled(false);
  }
  s_->grid("DSPTBL").set_enabled(true);
  s_->grid("DSPTBL").set_visible(true);
  return true;
}

// ---------------------------------------------------------------- the screens' common steps

void CompanyList::pf2_click() {
  if (!chkitem) {
    chkitem_on();
    s_->field("GJNOS").set_focus();
    return;
  }
  if (!chkitem_off()) return;
  lsstart1();
  s_->field("GNO").set_focus();
}

void CompanyList::range_return(const char* from, const char* to, const char* next) {
  bool reversed;
  if (std::string_view(from) == "GKANAS") {
    const bool open = is_word(s_->field(from), "先頭") || is_word(s_->field(to), "最終");
    reversed = !open && s_->field(from).text(20) > s_->field(to).text(20);
  } else {
    reversed = s_->field(from).value() > s_->field(to).value();
  }
  if (reversed) return (void)s_->field(to).set_focus();
  if (next) return (void)s_->field(next).set_focus();
  if (!chkitem_off()) return;
  lsstart1();
  s_->field("GNO").set_focus();
}

void CompanyList::unmark_choice() {
  const int chosen = ls_rec.get_int(SLS::LS_FLNO);
  form::Control& t = s_->grid("DSPTBL");
  for (int i = 1; i <= dsp_rows; ++i)
    if (row_table[static_cast<std::size_t>(i)] == chosen)
      for (int c = 1; c <= 10; ++c) t.set_cell_back_color(i, c, kWhite);
  s_->field("GNO").set_focus();
}

void CompanyList::back_to_choice(const std::string& choose_text) {
  mode = 0;
  s_->label("GMSG").set_caption(choose_text);
  s_->button("PF4").set_caption(sj("削除"));
  s_->label("GMSG").set_back_color(s_->screen().self().back_color());
  s_->field("GNO").set_focus();
}

void CompanyList::pf4_click(const std::string& choose_text) {
  if (mode != 0) return back_to_choice(choose_text);
  mode = 1;
  s_->label("GMSG").set_caption(sj("削除したい事業所を上の表より選択しその番号を指定して下さい。"));
  s_->label("GMSG").set_back_color(kRed);
  s_->button("PF4").set_caption(sj("選択"));
  s_->field("GNO").set_focus();
}

bool CompanyList::rebuild(RebuildFrom from) {
  if (from == RebuildFrom::Opening) s_->message_box(sj("事業所登録リストファイルがありませんので作成します。"));
  files::ignore(ls_->close(), "its writes were committed as each event returned");
  nodata = false;
  told_damaged_.clear();
  if (!saisakusei()) {
    nodata = true;
    return false;
  }
  if (rebuild_only) {
    // The list made anew: the screen as it was before the rebuild was all it offered.
    rebuild_only = false;
    for (const char* c : {"GNO", "DSPTBL", "PF2", "PF4"}) s_->control(c).set_enabled(true);
    s_->label("GMSG").set_caption(choose_caption_);
  }
  if (read_control()) current = cmk_rec.get_int(CMK::CMK_FILE_NO);
  s_->field("GFLNO").set_value(current);
  show_old(current);
  lsstart1();
  if (nodata) return false;
  s_->field("GNO").set_focus();
  return true;
}

}  // namespace hrb::company
