// The trace of a run: every event raised (with its code), every screen opened and closed,
// every box, dialog, program start, help request and screen print.  The scenario runner prints
// the non-event lines as its transcript.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/form/types.h"

namespace hrb::form {

struct TraceEntry {
  enum class Kind : std::uint8_t { Event, Open, OpenFailed, Close, Box, Dialog, StartProgram, Help, PrintScreen, Beep };
  Kind kind = Kind::Event;
  std::string screen;            // the screen concerned
  std::string library;           // Open, OpenFailed: the library (or the program's name)
  std::string control;           // Event: the control ("I-DATE", "I-DATE(3)"; the screen's name for screen events)
  Event event = Event::Click;
  int code = 0;                  // Event: the event code
  bool handled = false;          // Event: a procedure was bound
  std::string title, text;       // Box, Dialog (CP932)
  int style = 0;                 // Box
  int answer = 0;                // Box: 1, 2, 6, 7; Dialog: 1, 2; OpenFailed: the result
  bool defaulted = false;        // Box, Dialog: nothing was scripted (default button / cancel)
  std::string path;              // Dialog: the chosen path; StartProgram: the program (CP932)
  std::vector<std::string> args; // StartProgram (CP932)
  std::int64_t topic = 0;        // Help: the topic (0 for contents and keyword search)
  std::string help_kind;         // Help: "topic", "contents", "keyword"
  int rows = 0;                  // PrintScreen: data rows printed

  // One UTF-8 line:
  //   event SCREEN CONTROL EVENT(code)            (" -" appended when nothing was bound)
  //   open SCREEN (LIB)        open-failed SCREEN (LIB) -> N        close SCREEN
  //   box "TITLE" "TEXT" style=N -> OK|CANCEL|YES|NO [(default)]
  //   dialog "TITLE" -> PATH|CANCEL [(unanswered)]
  //   start-program NAME ARGS...                  help TOPIC | help contents | help keyword "KW"
  //   print-screen SCREEN "HEADING" n rows        beep SCREEN
  // Line breaks inside a box text are written as "\n".
  std::string str() const;
};

std::string answer_name(int answer);     // "OK", "CANCEL", "YES", "NO", or the number

}  // namespace hrb::form
