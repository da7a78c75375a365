#include "store/companies/program_start.h"

#include <memory>
#include <utility>

#include "common/failure_text.h"
#include "common/unreadable.h"
#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/kill_point.h"
#include "runtime/form/runtime.h"
#include "runtime/text/text.h"
#include "store/companies/new_company.h"

namespace hrb::company {

std::vector<std::filesystem::path> running_lock_files(common::FileIds& ids) {
  std::vector<std::filesystem::path> files{files::running_lock_file(ids.fget_prc("SCMK"))};
  if (const std::filesystem::path data = files::running_lock_file(ids.fget_prc("SLS ")); !data.empty() && data != files.front())
    files.push_back(data);
  return files;
}

std::filesystem::path data_lock_file(common::FileIds& ids) { return running_lock_files(ids).back(); }

std::string data_folder_refusal(common::FileIds& ids) {
  if (ids.data_folder_fits()) return {};
  return sj("NRPATH.SETのデータフォルダ（") + ids.data_folder() + sj("）が長すぎます。\rデータフォルダは半角") +
         std::to_string(common::kLongestDataFolder) + sj("文字（全角の文字は2文字分）以内にしてください。プログラムを終了します。");
}

std::string untrusted_lock_text(files::Running running, files::FileStatus why) {
  if (running == files::Running::Replaced)
    return sj("データフォルダのロックファイル（WINNR.LCK）が、実行中の他のプログラムのものと異なります"
              "（実行中に削除または置き換えられています）。\r"
              "他のプログラムをすべて終了してから、起動し直してください。プログラムを終了します。");
  // A lock the system refused on the file it opened, told as the lock that failed.
  if (files::failed_call_of(why).kind == files::FailedCall::Kind::Lock)
    return common::call_failure_text({.what = "WINNR.LCK", .status = why,
                                      .step = files::FailedCall::Kind::Lock, .stopped = "プログラムを終了します。"});
  // A full disk, which the code alone does not say, on a line of its own.
  return sj("データフォルダのロックファイル（WINNR.LCK）を作成できないか、開けません（ｺｰﾄﾞ=") + std::string(why.str()) + sj("）。") +
         (why == files::status::kNoSpace ? common::kind_line(why) : std::string()) +
         sj("\rデータフォルダとロックファイルに書込みができるか確認してください。プログラムを終了します。");
}

bool ask_about_a_wait(const char* text, form::Screen* owner) {
  form::Runtime* rt = form::Runtime::current();
  if (!rt) return false;
  if (form::Screen* active = rt->active_screen()) owner = active;
  else if (const std::vector<form::Screen*> open = rt->screens(); !open.empty()) owner = open.front();
  if (!owner) return false;
  return rt->message_box(*owner, sj(text), sj("ハルニレ"), form::box::OKCancel | form::box::IconExclamation) == form::box::IdOK;
}

bool ask_for_the_turn(bool ending, form::Screen* owner) {
  return ask_about_a_wait(ending ? "他のプログラムが起動または終了の処理中です。\r"
                                   "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、実行中の印を残したまま終了します。"
                                 : "他のプログラムが起動または終了の処理中です。\r"
                                   "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、プログラムを終了します。",
                          owner);
}

bool ask_for_the_control_turn(form::Screen* owner) {
  return ask_about_a_wait("他のプログラムが起動、終了またはコントロールファイルの更新の処理中です。\r"
                          "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、コントロールファイルを更新せずに戻ります。",
                          owner);
}

namespace {

// The questions of the waits for another program, in a box of `owner` while no screen of the
// program is open yet (a program of its own being made), else of the screen the user works in.
void ask_about_waits(form::Screen* owner) {
  files::set_group_wait_question([owner](bool commit) {
    // A program holds the company while it has its files open, and while its menus name it.
    return ask_about_a_wait(commit ? "この事業所のファイルを他のプログラムが使用中です。\r"
                                     "他のプログラムでこの事業所の画面を閉じ、別の事業所を選ぶかプログラムを終了してから、"
                                     "ＯＫを押してください。"
                                   : "他のプログラムが事業所のデータを更新中です。\r"
                                     "ＯＫを押すと、更新が終わるまで待ちます。",
                            owner);
  });
  files::set_mark_turn_question([owner](files::TurnFor what) {
    return what == files::TurnFor::ControlRecord ? ask_for_the_control_turn(owner) : ask_for_the_turn(false, owner);
  });
}

}  // namespace

void watch_other_programs() {
  watch_commits();
  ask_about_waits(nullptr);
  // While the file layer waits for another program, the windows are drawn again (nothing else
  // runs): a box already answered does not stay on the screen.
  files::set_wait_hook([] {
    if (form::Runtime* rt = form::Runtime::current()) rt->host().repaint();
  });
}

files::FileStatus name_and_hold_current(std::string* told) {
  files::FileStatus why;
  std::optional<std::string> now = common::control_file_company(&why);
  // A control file that is not there names no company (a data folder without one is a start
  // without a company); one that is there but cannot be read names none either, and is told.
  if (!now && why == files::status::kMissing) now = std::string();
  if (!now) {
    if (told) *told = unreadable_control_text(why);
    return why;
  }
  const files::FileStatus held = common::name_and_hold(*now);
  if (told && !held.ok() && held != files::status::kLocked) {
    common::FileIds ids;
    const std::filesystem::path lock = data_lock_file(ids);
    // The hold is a lock of that file: told as a lock that failed, by the file's name.
    *told = common::call_failure_text({.what = common::file_label(lock.string()),
                                       .file = lock.filename().string(),
                                       .status = held,
                                       .step = files::FailedCall::Kind::Lock,
                                       .stopped = "プログラムを終了します。"});
  }
  return held;
}

std::string unreadable_control_text(files::FileStatus st) {
  // A record 1 cut short or missing is made again from what of it reads by the program's own
  // start (app/winnr.h): that is the step to take.
  const bool made_again_at_start = st == files::status::kDamaged || st == files::status::kNotFound;
  return common::unreadable_text("コントロールファイル", common::kControlFile, st,
                                 made_again_at_start
                                     ? "プログラムを終了して、ハルニレを起動し直してください。読める部分から作り直します。"
                                     : "プログラムを終了してください。起動し直しても同じときは、データフォルダとファイルを確かめてください。");
}

OwnStart start_of_its_own(form::Screen* owner) {
  common::FileIds ids;
  if (std::string why = data_folder_refusal(ids); !why.empty()) return {false, std::move(why)};
  files::FileStatus why;
  const files::Running running = files::hold_running_lock(running_lock_files(ids), &why);
  if (running == files::Running::Unavailable || running == files::Running::Replaced)
    return {false, untrusted_lock_text(running, why)};
  // A start at work on the data folder (sweeping what killed programs left) finishes its first
  // steps before this program reads or makes anything there; every start after them sees this
  // program's lock.  Then the program names the company current now and holds it, as the menus
  // hold theirs, before it reads anything of it: its files are that company's whatever another
  // program makes current meanwhile, and no other program deletes it or replaces it under this
  // one.  The questions belong to `owner` while no screen is open; a tool's run, which has no
  // screens, asks nothing and waits as long as the busy wait.
  const bool asks = form::Runtime::current() != nullptr;
  if (asks) ask_about_waits(owner);
  std::string told;
  files::FileStatus held = files::status::kLocked;
  {
    // Waited for, not kept: the start's first steps of another program are over once it is taken.
    const files::DataFolderTurn turn(data_lock_file(ids));
    if (!turn.taken() && !turn.failure().ok()) {
      // The lock call failed: told as that lock, never as another program at work.
      held = turn.failure();
      told = untrusted_lock_text(files::Running::Unavailable, held);
    }
    if (turn.taken()) held = files::status::kOk;
  }
  if (held.ok()) held = name_and_hold_current(&told);
  if (asks) ask_about_waits(nullptr);
  if (!held.ok()) {
    // The program ends having worked on nothing.
    common::forget_named_company();
    files::release_running_lock();
    return {false, std::move(told)};
  }
  files::kill_point(files::Kill::StartHeld);
  return {true, {}};
}

form::ScreenFactory of_its_own(form::ScreenFactory screen) {
  return [screen = std::move(screen)](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    std::unique_ptr<form::Program> p = screen(rt);
    if (!p) return p;
    watch_other_programs();
    const OwnStart start = start_of_its_own(&p->screen());
    if (!start.told.empty()) rt.message_box(p->screen(), start.told);
    if (!start.ok) return nullptr;
    return p;
  };
}

}  // namespace hrb::company
