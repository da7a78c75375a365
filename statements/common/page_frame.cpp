#include "statements/common/page_frame.h"

#include <algorithm>
#include <vector>

#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/screen_fit.h"
#include "common/stores_over.h"
#include "common/whole_change.h"
#include "runtime/text/text.h"
#include "statements/common/cover.h"
#include "statements/common/hub.h"

namespace hrb::statements {

std::string no_record_message() { return sj("青色申告決算データのデータがありません！"); }
std::string update_failed_message(files::FileStatus st, std::string_view path) {
  return store_failure_message({Opened::Read, OpenFailure::None, files::status::kOk}, st, path);
}

PageFrame::PageFrame(form::Runtime& rt, form::FormDef def, const PageHub& hub, std::span<char> rec,
                     std::span<const files::FieldInfo> layout, std::span<const files::FieldInfo> lines, PageSetup setup)
    : Program(rt, std::move(def)), hub_(hub), rec_(rec), layout_(layout), lines_(lines), setup_(setup),
      file_(hub.decl()) {
  const std::string& name = screen().name();
  on(name + "-OPENED", [this] { page_opened(); });
  on(name + "-CLOSE", [this] { page_close(); });
  // A key left empty is one the page binds itself.
  const auto key = [this](std::string_view k, PageExit code) {
    if (!k.empty()) on(std::string(k) + "-CLICK", [this, code] { leave(code); });
  };
  key(setup_.next_key, PageExit::Next);
  key(setup_.previous_key, PageExit::Previous);
  // Back to the hub saves the page's part first.
  if (!setup_.end_key.empty()) on_end_taking_typed(setup_.end_key, [this] { leave(PageExit::Hub); });
}

bool PageFrame::ask_reinitialise() { return ask_kind_question(*this, ""); }

void PageFrame::page_opened() {
  // Only a page key sends the hub on: closed any other way (its window frame, No to the kind
  // question), the page returns to the hub.
  hub_.set_exit_code(PageExit::Hub);
  left_ = false;
  common::change_reso(*this);
  path_ = ids_.path(hub_.file_id);
  if (const files::FileStatus st = ids_.control_file_status(); !st.ok()) {
    // The control file the statement data's name is read from: told, and the page closes.
    outcome_ = {Opened::Failed, OpenFailure::Open, st};
    message_box(common::open_failure_text(common::label_of("SCMK"), st));
    give_up();
    return;
  }
  const StatementKind kind{hub_.kind, hub_.fresh, [this] { return ask_reinitialise(); }, hub_.replace_other_layout};
  outcome_ = open_statement(file_, path_, rec_, kind);
  loaded_.assign(rec_.begin(), rec_.end());
  closing_ = {};
  as_closing_ = false;
  confirmed_ = false;
  switch (outcome_.outcome) {
    case Opened::Read:
      if (!judge_year()) return;
      // Figures of the closing year show only once the page has said so.
      if (!as_closing_) scrdisplay();
      break;
    case Opened::Created:
    case Opened::Reinitialised: break;
    case Opened::Declined:
      // No to the kind question: the page goes back to the hub, and nothing of it runs.
      if (file_.is_open()) files::ignore(file_.close(), "opened for update and only read: nothing written");
      close_myself();
      return;
    case Opened::Failed: {
      // A file of another layout is said, and the page stays with nothing shown; one that
      // could not be opened or read is told by its kind, and the page closes: nothing on it
      // would be the record's.
      files::ignore(file_.close(), "the failure has been told; nothing was written");
      message_box(failure_message(outcome_, path_));
      if (outcome_.failure != OpenFailure::Layout) give_up();
      return;
    }
  }
  if (file_.is_open()) files::ignore(file_.close(), "opened for update and only read: nothing written");
  if (has_record() && !ready()) {
    give_up();
    return;
  }
  if (as_closing_) {
    after_display([this] {
      // Yes: the figures are this year's too, as a figure typed again would make them.
      const PageTransfers transfers = screen().find(kTransferBox) != nullptr ? PageTransfers::IntoProfitAndLoss
                                                                            : PageTransfers::None;
      if (message_box(page_closing_question(closing_, transfers), screen().caption(),
                      form::box::YesNo | form::box::IconQuestion | form::box::DefaultButton2) == form::box::IdYes) {
        confirmed_ = true;
        as_closing_ = false;
      }
      scrdisplay();
      finish_opening();
    });
    return;
  }
  finish_opening();
}

void PageFrame::finish_opening() {
  opened(outcome_.outcome);
  box_at_opening_ = transfer_box_ticked();
  typings_at_opening_ = screen().typings_taken();
  // Each number of the statement lines the page's controls store, with what its control (a grid:
  // its cell, a table's entry n being row n) had taken: a visit makes this year's those typed.
  line_controls_.clear();
  for (const StoredField& f : own_stored()) {
    if (f.worked_out || files::is_text(f.field) || !within(f.field, lines_)) continue;
    const form::Control& c = control(f.control, f.element);
    for (int i = 1; i <= f.field.elements(); ++i) {
      const files::FieldInfo e = f.field.element(i);
      const int row = f.col != 0 && f.field.occurs > 1 ? i : 0;
      line_controls_.push_back({e, &c, row, row != 0 ? f.col : 0, row != 0 ? c.typings_taken(row, f.col) : c.typings_taken()});
    }
  }
  if (!setup_.first_field.name.empty()) control(setup_.first_field.name, setup_.first_field.element).set_focus();
}

bool PageFrame::judge_year() {
  if (!cover_year(rec_).named()) return true;   // a cover that names no year tells nothing
  // The company the hub read; a page opened on its own reads it.
  DJM::Rec company;
  if (const Hub* hub = hub_of(*this); hub != nullptr && hub->company_read()) {
    company = hub->company_record();
  } else {
    const common::MasterOpening m = read_company_master(*this, company);
    if (m == common::MasterOpening::Failed) {
      files::ignore(file_.close(), "opened for update and only read: nothing written");
      give_up();
      return false;
    }
    if (m == common::MasterOpening::NoCompany) return true;
  }
  closing_ = closing_year(file_, rec_, fiscal_year(company));
  if (!closing_.status.ok()) {
    files::ignore(file_.close(), "opened for update and only read: nothing written");
    message_box(failure_message({Opened::Failed, OpenFailure::Read, closing_.status}, path_));
    give_up();
    return false;
  }
  if (closing_.statement.empty()) return true;
  as_closing_ = figures_as_closing(rec_, closing_.statement, own_fields());
  return true;
}

std::vector<form::Program::StoredField> PageFrame::own_stored() const {
  std::vector<StoredField> own;
  for (const StoredField& f : stored_fields())
    if (std::ranges::any_of(layout_, [&f](const files::FieldInfo& l) { return l.name == f.field.name; }))
      own.push_back(f);
  return own;
}

std::vector<files::FieldInfo> PageFrame::own_fields() const {
  std::vector<files::FieldInfo> fields;
  for (const StoredField& f : own_stored()) fields.push_back(f.field);
  return fields;
}

bool PageFrame::LineControl::typed() const {
  return (row != 0 ? control->typings_taken(row, col) : control->typings_taken()) != at_opening;
}

std::vector<files::FieldInfo> PageFrame::made_this_years() const {
  std::vector<files::FieldInfo> made;
  for (const files::FieldInfo& f : own_fields())
    if (!within(f, lines_)) made.push_back(f);
  // A line the visit did not type stays as its own writer left it: the aggregation, the page
  // that transfers into it, or the closing year.
  for (const LineControl& l : line_controls_)
    if (confirmed_ || l.typed()) made.push_back(l.field);
  return made;
}

bool PageFrame::save() {
  StatementOpen got{Opened::Read, OpenFailure::None, files::status::kOk};
  if (outcome_.making != Making::None) {
    // The record the opening made is made again now, over what the file holds now, and stored
    // with the page's part in one write: the answer given at the opening stands.
    const bool replace = outcome_.outcome == Opened::Reinitialised;
    const StatementKind kind{hub_.kind, hub_.fresh, [replace] { return replace; }, replace};
    got = open_statement(file_, path_, rec_, kind);
    if (got.outcome == Opened::Failed || got.outcome == Opened::Declined) {
      files::ignore(file_.close(), "nothing was written");
      message_box(got.outcome == Opened::Declined ? failure_message(OpenFailure::Layout)
                                                  : store_failure_message(outcome_, got.status, path_));
      return false;
    }
  } else {
    if (const files::FileStatus opened = file_.open(path_, files::OpenMode::IO); opened != files::status::kOk) {
      message_box(update_failed_message(opened, path_));
      return false;
    }
    // Record "1" as the file holds it now; a read that fails leaves the page's record as it was.
    if (const files::Outcome read = get_record_one(file_, rec_); !read) {
      files::ignore(file_.close(), "nothing was written");
      message_box(read.none() ? no_record_message() : update_failed_message(read.status(), path_));
      return false;
    }
  }
  refused_ = false;
  const std::vector<char> before(rec_.begin(), rec_.end());
  // The record as read is kept as the closing year's copy when it is still the carried one; that
  // copy as the save finds it is compared again under the store's lock (the transfer's boxes come
  // between: another page saved meanwhile may have made its figures this year's in it).
  files::Loaded copy_found;
  ClosingCopy copy;
  if (got.making == Making::None) {
    copy.status = keep_as_found(copy_found, file_, rec_.size(), {kCopyKey});
    if (copy.status.ok()) copy = copy_to_keep(file_, before, closing_.fiscal);
  }
  if (!copy.status.ok()) {
    files::ignore(file_.close(), "nothing was written");
    message_box(update_failed_message(copy.status, path_));
    return false;
  }
  store();
  // A carried record's cover goes on naming the closing year: only the aggregation makes it this
  // year's, filling its lines as it does (a cover naming this year over them would pass for it).
  const bool dates_kept = carried(before, closing_.fiscal) && restore_cover_dates(rec_, before);
  if (!refused_ && visit_changed(before)) {
    const TransferResult done = transfer();
    for (const std::string& m : done.messages) message_box(m);
    // A transfer that could not read what its figures hang on leaves the page's part beside lines
    // never worked out from it: nothing is stored.
    if (done.failed_read) refused_ = true;
    // What the visit typed or confirmed, and the lines it transferred into, are this year's from
    // now on, whatever figures they hold.
    make_this_years(copy, made_this_years());
    make_this_years(copy, done.lines);
  } else if (!refused_ && as_closing_ && transfer_box_ticked() && !box_at_opening_) {
    message_box(not_transferred_text(closing_));
  }
  if (refused_) {
    files::ignore(file_.close(), "the page refused its part; nothing was written");
    return false;
  }
  // The copy is compared only where the store writes it: one it leaves as it is loses nothing.
  if (got.making == Making::None && !stores_over_loaded(copy.write ? copy_found : files::Loaded{})) return false;
  if (const files::FileStatus st = store_statement(file_, path_, rec_, got, &copy); !st.ok()) {
    message_box(got.making != Making::None ? store_failure_message(got, st, path_) : update_failed_message(st, path_));
    return false;
  }
  if (dates_kept) message_box(cover_dates_kept_text(cover_year(before), closing_.fiscal));
  // Stored: the next save reads the record as any page does.
  outcome_.making = Making::None;
  loaded_.assign(rec_.begin(), rec_.end());
  stored();
  return true;
}

// Under the file's write lock, record "1" as it stands compared with the record as the page
// loaded it (none, when the opening made it): the page's part (and what its transfer moved) goes
// over it only where that loses nothing another program changed since, as common::stores_over
// judges; true then, the lock held for the store.  Another program's change of what the page
// stores since stores nothing: told, with the offer to load the record again (the page shows it
// then), the file closed; so is a lock or a read that failed.
bool PageFrame::stores_over_loaded(const files::Loaded& copy_found) {
  common::WholeChange change({&file_});
  std::vector<char> now(rec_.size());
  files::Outcome read = files::Outcome(files::status::kOk);
  // The copy changed since is a change too: record "1" is read then all the same, for the page to
  // show as it stands when the user asks to load it again.
  const bool locked = change.lock(copy_found);
  if (locked || change.changed()) {
    read = get_record_one(file_, now);
    if (locked) (void)change.stops(read.status(), file_);
  }
  const char* loaded = outcome_.making == Making::None ? loaded_.data() : nullptr;
  if (!change.stopped() && common::stores_over(change, file_, loaded, read.read() ? now.data() : nullptr, rec_.data()))
    return true;
  files::ignore(file_.close(), "the change was given up: nothing was written");
  if (!change.changed()) {
    message_box(update_failed_message(change.status(), path_));
  } else if (common::ask_to_load_again(*this)) {
    std::copy(now.begin(), now.end(), rec_.begin());
    loaded_ = now;
    outcome_.making = Making::None;
    scrdisplay();
  }
  return false;
}

bool PageFrame::transfer_box_ticked() const {
  const form::Control* box = screen().find(kTransferBox);
  return box && box->kind() == form::ControlKind::CheckBox && box->checked();
}

bool PageFrame::visit_changed(std::span<const char> before) const {
  // Something typed on this visit (the same figure again too); the page's part as the page holds
  // it now against record "1" as the file holds it (a figure changed by a click, a total worked
  // out again); a tick the user gave the transfer box, which asks for the transfer.
  // A page that opened with the closing year's figures takes no tick alone for a change: they
  // would go into this year's lines as they are.
  // Figures confirmed as this year's at the opening count as typed.
  return confirmed_ || screen().typings_taken() != typings_at_opening_ || !std::ranges::equal(rec_, before) ||
         (transfer_box_ticked() && !box_at_opening_ && !as_closing_);
}

void PageFrame::give_up() {
  outcome_.outcome = Opened::Failed;
  outcome_.making = Making::None;
  hub_.set_exit_code(PageExit::Hub);
  close_myself();
}

bool PageFrame::has_record() const {
  return outcome_.outcome == Opened::Read || outcome_.outcome == Opened::Created ||
         outcome_.outcome == Opened::Reinitialised;
}

void PageFrame::leave(PageExit code) {
  // A save the file refused, or a part the page refused to store, has been told; the page stays
  // open with what the user typed, and the walk does not go on.  A page that has no record of its
  // own kind stores nothing over what the file holds, and goes back to the hub: the walk does not
  // go on past a page that could not be worked on.
  if (has_record() && !save()) return;
  left_ = true;
  hub_.set_exit_code(has_record() ? code : PageExit::Hub);
  close_myself();
}

void PageFrame::page_close() {
  // A window-frame close of a page that saves on close: the same save as a page key, the exit
  // code left as the opening wrote it (back to the hub).
  if (setup_.save_on_close && !left_ && has_record()) save();   // a failure has been told
  closing();
  if (file_.is_open()) files::ignore(file_.close(), "the page closes; what it stored is committed");
}

}  // namespace hrb::statements
