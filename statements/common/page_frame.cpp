#include "statements/common/page_frame.h"

#include <algorithm>

#include "common/in_use.h"
#include "common/screen_fit.h"
#include "runtime/text/text.h"

namespace hrb::statements {

std::string no_record_message() { return sj("青色申告決算データのデータがありません！"); }
std::string update_failed_message(files::FileStatus st) {
  return common::failure_text(st, common::label_of("DKA "), sj("青色申告決算データを更新出来ませんでした！"));
}
std::string open_failed_message() { return sj("青色申告決算データが読めませんでした！"); }

PageFrame::PageFrame(form::Runtime& rt, form::FormDef def, const PageHub& hub, std::span<char> rec, PageSetup setup)
    : Program(rt, std::move(def)), hub_(hub), rec_(rec), setup_(setup), file_(hub.decl()) {
  const std::string& name = screen().name();
  on(name + "-OPENED", [this] { page_opened(); });
  on(name + "-CLOSE", [this] { page_close(); });
  // A key left empty is one the page binds itself.
  const auto key = [this](std::string_view k, PageExit code) {
    if (!k.empty()) on(std::string(k) + "-CLICK", [this, code] { leave(code); });
  };
  key(setup_.next_key, PageExit::Next);
  key(setup_.previous_key, PageExit::Previous);
  key(setup_.end_key, PageExit::Hub);
}

bool PageFrame::ask_reinitialise() {
  // No is the default: Enter on the question must not empty the whole record.
  return message_box(kind_question(), "", form::box::YesNo | form::box::IconQuestion | form::box::DefaultButton2) ==
         form::box::IdYes;
}

void PageFrame::page_opened() {
  // Only a page key sends the hub on: closed any other way, the page returns to the hub.
  hub_.set_exit_code(PageExit::Hub);
  left_ = false;
  common::change_reso(*this);
  path_ = ids_.path(hub_.file_id);
  const StatementKind kind{hub_.kind, hub_.fresh, [this] { return ask_reinitialise(); }, hub_.replace_other_layout};
  outcome_ = open_statement(file_, path_, rec_, kind);
  switch (outcome_.outcome) {
    case Opened::Read: scrdisplay(); break;
    case Opened::Created:
    case Opened::Reinitialised: break;
    case Opened::Declined: close_myself(); break;
    case Opened::Failed: {
      // A record that could not be made, replaced, opened or read, or a file of another
      // layout: said, and the opening ends here with nothing shown.
      std::string m = failure_message(outcome_);
      if (m.empty()) m = open_failed_message();
      files::ignore(file_.close(), "the failure has been told; nothing was written");
      message_box(m);
      return;
    }
  }
  if (file_.is_open()) files::ignore(file_.close(), "opened for update: the opening's writes are committed");
  opened(outcome_.outcome);
  if (!setup_.first_field.name.empty()) control(setup_.first_field.name, setup_.first_field.element).set_focus();
}

bool PageFrame::save() {
  if (const files::FileStatus opened = file_.open(path_, files::OpenMode::IO); opened != files::status::kOk) {
    message_box(update_failed_message(opened));
    return false;
  }
  std::fill(rec_.begin(), rec_.end(), ' ');
  rec_[0] = '1';
  const files::FileStatus read = file_.read(rec_.data());
  if (read != files::status::kOk) {
    files::ignore(file_.close(), "nothing was written");
    message_box(read == files::status::kNotFound ? no_record_message() : update_failed_message(read));
    return false;
  }
  refused_ = false;
  store();
  if (!refused_) transfer();
  if (refused_) {
    files::ignore(file_.close(), "the page refused its part; nothing was written");
    return false;
  }
  const files::FileStatus wrote = file_.rewrite(rec_.data());
  const files::FileStatus closed = file_.close();
  if (wrote != files::status::kOk || closed != files::status::kOk) {
    message_box(update_failed_message(wrote != files::status::kOk ? wrote : closed));
    return false;
  }
  return true;
}

bool PageFrame::has_record() const {
  return outcome_.outcome == Opened::Read || outcome_.outcome == Opened::Created ||
         outcome_.outcome == Opened::Reinitialised;
}

void PageFrame::leave(PageExit code) {
  // A save the file refused, or a part the page refused to store, has been told; the page stays
  // open with what the user typed, and the walk does not go on.  A page that has no record of its
  // own kind stores nothing over what the file holds.
  if (has_record() && !save()) return;
  left_ = true;
  hub_.set_exit_code(code);
  close_myself();
}

void PageFrame::page_close() {
  // A window-frame close of a page that saves on close: the same save as a page key, the exit
  // code left as it is (back to the hub).
  if (setup_.save_on_close && !left_ && has_record()) save();   // a failure has been told
  closing();
  if (file_.is_open()) files::ignore(file_.close(), "the page closes; what it stored is committed");
}

}  // namespace hrb::statements
