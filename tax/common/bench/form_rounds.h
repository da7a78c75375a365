// The return form of a consumption-tax return driven headless by the benches (hrb580-bench,
// hrb590-bench): `rounds` times opened (fitting, the computation, the 26 lines), its interim
// screen opened with F9 and closed with F2 (stored, lines settled, shown again), F2 answered Yes
// (the two sheets built and handed to the print layer's capture), closed; the three medians and
// worst times printed.  The work area is the caller's, filled before.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/service.h"
#include "testing/bench/bench.h"

namespace hrb::taxbench {

inline void form_rounds(const char* library, const char* form_name, const char* interim, int rounds) {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  // The records are built and handed to the print layer, which keeps them (no page is drawn).
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=capture\n", "."));
  bench::Runs open, close, print;
  for (int round = 0; round < rounds; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    bench::need(rt.open_screen(nullptr, library, form_name) >= 0, std::string(form_name) + " does not open");
    open.add(bench::ms_since(t0));
    rt.press_key(form::Key::F9);
    bench::need(rt.find_screen(interim) != nullptr, std::string(interim) + " does not open");
    t0 = std::chrono::steady_clock::now();
    rt.press_key(form::Key::F2);
    host.advance(rt, 0);
    close.add(bench::ms_since(t0));
    host.queue_answer(form::box::IdYes);
    t0 = std::chrono::steady_clock::now();
    rt.press_key(form::Key::F2);
    print.add(bench::ms_since(t0));
    bench::need(print::captured().size() == 1 && print::captured()[0].records.size() == 2, "no two pages");
    print::clear_captured();
    rt.close_screen(*rt.find_screen(form_name));
    host.advance(rt, 0);
  }
  std::printf("%s opened (fit, computation, 26 lines): %s\n", form_name, open.summary(3, "").c_str());
  std::printf("%s closed (stored, lines settled, shown again): %s\n", interim, close.summary(3, "").c_str());
  std::printf("F2, the two pages built and written: %s\n", print.summary(3, "").c_str());
}

}  // namespace hrb::taxbench
