// The help key: a screen's help topic and the calls that show help.
//
//   void HRB150::pf1_click() { common::help_key(*this); }           // topic of the screen's name
//   void HRB410K1::pf1_click() { common::help_key(*this, 6); }      // screen number given
//   common::help_key(1010005);                                      // a topic chosen by the screen
//
// Topic = 1,000,000 + module number x 1,000 + the screen's number within its module:
//  - "HRB150" is module 150, screen 0: 1,150,000; a single letter after the digits is the screen
//    number A = 1, B = 2 ... ("HRB440B" 1,440,002); other suffixes ("HRB070H1", "HRB240-JMDSP")
//    count as screen 0 unless the caller gives the number;
//  - variant modules take the number of the module they vary: HRB025 -> 020, HRB095 -> 090,
//    HRB145 -> 140, HRB452 -> 450, HRB292 -> 290, and the company list of HRB240 (HRB240-JMDSP)
//    -> 230;
//  - the external-code modules HRBAnnn give 3,000,000 + nnn x 1,000 (HRBA110 3,110,000), the
//    journal dictionary JRDICT 2,003,000;
//  - a name of no module gives 1,000,000 + the screen number.
// The help file itself is registered once at start (help_set("WINNR.HLP")).
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/form/program.h"

namespace hrb::common {

// The topic of a screen by its name; screen_number < 0 takes it from the name.
std::int32_t help_topic(std::string_view screen_name, int screen_number = -1);

// Shows a topic through the support library (TQ_HELPCONTEXT).
void help_key(std::int32_t topic);
// Shows the topic of the program's screen.
void help_key(const form::Program& p, int screen_number = -1);

// The start controller's registration and the menus' help menu (TQ_HELPSET, TQ_HELPCONTENTS,
// TQ_HELPPARKEY with a blank keyword).
void help_set(std::string_view help_file);
void help_contents();
void help_search(std::string_view keyword = {});

}  // namespace hrb::common
