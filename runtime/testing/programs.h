// Other programs of this system started for real beside a test, from the build's program folder:
// a program of its own or winnr-drive stopped at a kill point (ProgramStopped), and winnr-drive
// driven line by line (LiveProgram), stopped at a kill point too when asked.  Each ends with the
// test whatever happens: killed when it goes, if it has not ended by itself.
//
//   testing::LiveProgram other(dir, "output.made");   // stops itself there (HRB_STOP_AT)
//   other.say("open HRB280 HRB280\n");
//   ASSERT_TRUE(other.stopped());                     // holds what it holds there
//   ... this program's own steps ...
//   other.go_on();
//   other.say("click PF4\n");
//   EXPECT_THAT(other.transcript_until("更新件数"), ...);
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hrb::testing {

// Another program of this system, started for real: `program` (a file of the build) with `args`,
// in the installation folder `dir` (a program of its own is copied there, as an installation
// holds it, and finds its libraries in the build), stopped at HRB_STOP_AT=`stop_at`.  Killed when
// it goes.
class ProgramStopped {
 public:
  ProgramStopped(const std::string& program, const std::filesystem::path& dir, const std::vector<std::string>& args,
                 const char* stop_at);
  ~ProgramStopped() { kill(); }
  ProgramStopped(const ProgramStopped&) = delete;
  ProgramStopped& operator=(const ProgramStopped&) = delete;

  bool stopped() const { return stopped_; }
  // Goes on from where it stopped; its exit status once it has ended by itself, or -1 (a failure
  // of the test when it does not end within a minute, or stops again).
  int go_on_to_its_end();
  void kill();

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// Another program of this system driven line by line while this one runs (winnr-drive reading its
// script from a pipe, on the installation `dir`): `say` hands it lines, `transcript_until` waits
// for a text in what it has written.  With `stop_at` it stops itself at that kill point
// (HRB_STOP_AT, with its detail and count), holding what it holds there until go_on().  No wait
// outlasts a minute: a text that does not come, or a program stopped at its stop point while it
// is waited for, fails the test with what it wrote, and the program is killed (every later wait
// then returns at once).
class LiveProgram {
 public:
  explicit LiveProgram(const std::filesystem::path& dir, const char* stop_at = nullptr);
  ~LiveProgram();
  LiveProgram(const LiveProgram&) = delete;
  LiveProgram& operator=(const LiveProgram&) = delete;

  void say(const std::string& lines);
  // What it has written so far, once `text` is in it, or once it ended; a failure of the test
  // when it is stopped at its stop point, or nothing came for a minute.
  const std::string& transcript_until(const std::string& text);
  // Whether it has stopped at its kill point (waited for up to a minute; false when it ended
  // first).
  bool stopped();
  // Goes on from its kill point.
  void go_on();
  // Told no more: it runs what it was given to its end; its exit status, or -1 (a failure of the
  // test when it does not end within a minute).
  int to_its_end();
  // Quits and ends.
  int quit();
  // What it has written.
  const std::string& transcript() const { return told_; }

 private:
  enum class Heard { Text, Ended, Stopped, Nothing };
  // Reads what it writes until `text` is in it, it ends, it is stopped, or a minute went by.
  Heard read_until(const std::string& text);
  // The test failed for what was not heard (`why`), and the program killed.
  void give_up(Heard why, const std::string& text);
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string told_;
};

}  // namespace hrb::testing
