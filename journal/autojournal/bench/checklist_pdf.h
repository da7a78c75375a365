// The benches of the link import: the checklist of every line printed to PDF, streamed, with the
// Qt renderer on the offscreen platform, and timed.
#pragma once

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "journal/autojournal/checklist_print.h"
#include "journal/autojournal/session.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "testing/bench/bench.h"

namespace hrb::bench {

struct ChecklistPdf {
  autojournal::ChecklistPrint print;
  double ms = 0;
};

// Prints the checklist of all of `work`'s lines into the installation's PRINT folder (the current
// folder is the installation); a failed print stops the bench.
inline ChecklistPdf checklist_to_pdf(autojournal::Work& work, const char* program) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qargc = 1;
  char qname[64];
  std::snprintf(qname, sizeof qname, "%s", program);
  char* qargv[] = {qname, nullptr};
  QGuiApplication app(qargc, qargv);
  const std::filesystem::path dir = std::filesystem::current_path();
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=pdf\n", dir));
  print::qt::install(false);
  print::PrintFile pr("PRTFILE");
  const auto t0 = std::chrono::steady_clock::now();
  ChecklistPdf out{autojournal::print_checklist(work, autojournal::Filter::All, pr), 0};
  out.ms = ms_since(t0);
  need(out.print.status.ok(), "the checklist did not print");
  return out;
}

}  // namespace hrb::bench
