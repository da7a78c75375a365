// The start controller WINNR, the program's start screen.  It shows itself minimised, prepares
// the process (help file, shared records, registration list, the management file made again when
// the screens cannot use it), marks the control file as running (one that is not there or whose
// record 1 cannot be used made again first from what of it reads, told), sends the user
// to the recovery screen after a run that did not end normally, when the current company's
// fixed-asset file is damaged or still has its older layout, shows the splash screen otherwise, and
// then keeps one main menu open until the user leaves: whenever a menu closes it opens the menu
// MENU-REQUEST-NO names, or ends the program.  Its close writes the running mark "0" again.
// Started with a library and a screen name (`WINNR HRB930.DLL HRB930`, screen_start.h) it opens
// that screen after the same start instead of the splash and the menus, and ends with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "runtime/form/program.h"

namespace hrb::app {

class WINNR : public form::Program {
 public:
  explicit WINNR(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void winnr_opened();
  void winnr_close();
  void winnr_closechild();
  void start_timer_timer();
  // The registration list made anew when it is not there; what the user is to be told of it
  // (CP932), empty for nothing.
  std::string check_ls();
  // The management file made again when the screens cannot use it; what the user is to be told of
  // it (CP932), empty for nothing.
  std::string check_cms();
  // The fixed-asset test; false when it opened the recovery screen or reported an error.
  bool fixed_asset_test();
  // Runs `read` of the current company's `file` (as the screens name it) once no other program
  // commits the company, waiting and asking as every open does; false, and the program ended,
  // when the user answered Cancel to that question.
  bool read_waiting(std::string_view file, const std::function<void()>& read);
  // A file of the current company (`what` UTF-8, `file` as the screens name it) that another
  // program keeps past the busy wait ("93": its commit held at its last step, say): told, and
  // whether to read it again; false, and the program ended having read nothing of the company,
  // when the user answered Cancel.
  bool read_again(std::string_view what, std::string_view file);
  // The recovery opened to test and rebuild the current company's files (after an abnormal end,
  // or over a file of them the start found damaged), its run owed until it has ended.
  void recover_at_start();
  void open_recovery(int reason);
  void openmenu();
  // The program was started for one screen (screen_start.h) rather than the menus.
  bool screen_asked() const;
  void open_asked_screen();

  common::FileIds ids_;
  bool first_close_ = false;     // FIRST-CLOSE-FLAG
  bool marked_ = false;          // the start judged the running mark and holds it (running_lock.h)
  bool recovered_ = false;       // the start opened the recovery, which tells what of the list is not whole,
                                 // at its end or wherever its full run stops
};

}  // namespace hrb::app
