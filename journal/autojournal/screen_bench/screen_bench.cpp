// hrb280-screen-bench: the import screen HRB280 over a link text of a heading and 99,999 lines
// (about 1 % of them faulty: an unknown account, a date outside the year), headless on disk (run
// by hand).  Timed: the opening to its first page (the text read, checked and loaded into the work
// files), the steps forward (F9) and back (F8) through the pages, the errors-only view and the
// checklist of every line (F5), printed to a PDF by the Qt renderer on the offscreen platform
// (HRB280_BENCH_PDF=FILE keeps it); HRB280_BENCH_PREVIEW=1 sends it to the print preview instead.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;

constexpr int kLines = 99999;
constexpr int kSteps = 200;

void prepare() {
  fixture::make_company();
  std::ofstream out("LINK.TXT", std::ios::binary);
  out << sj("会社,日付,金額,借方,借補,貸方\r\n");
  for (int i = 1; i <= kLines; ++i) {
    const int month = 1 + i % 12, day = 1 + i % 28;
    const bool unknown = i % 199 == 0, outside = i % 211 == 0;
    char line[160];
    std::snprintf(line, sizeof line, "000101,%04d%02d%02d,%d,%s,,100,,", outside ? 2023 : 2024, month, day,
                  1000 + i % 50000, unknown ? "777" : "734");
    out << line << sj("旅費") << ",," << (i % 3 == 0 ? "0,0,0,2,,,," : "0,0,0,1,,,,") << "\r\n";
  }
  std::ofstream("RB280PATH.INI", std::ios::binary) << "LINK.TXT\r\n";
}

void measure() {
  // The sheet print goes to a PDF, drawn as the program draws it.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qargc = 1;
  char qname[] = "hrb280-screen-bench";
  char* qargv[] = {qname, nullptr};
  // HRB280_BENCH_PREVIEW=1: F5 goes to the print preview (as the shipped PRINT.SET sends it), shown
  // offscreen and closed once it has shown its first page.
  const bool preview = std::getenv("HRB280_BENCH_PREVIEW") != nullptr;
  QApplication app(qargc, qargv);
  const std::filesystem::path dir = std::filesystem::current_path();
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse(preview ? "GRID=preview\n" : "GRID=pdf\n", dir));
  print::qt::install(false);
  const long with_renderer = bench::peak_mb();
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  form::Screen* screen = nullptr;
  const double opened = bench::timed([&] {
    bench::need(rt.open_screen(nullptr, "HRB280.DLL", "HRB280") >= 0, "HRB280");
    screen = rt.screens().back();
  });
  bench::need(screen->control("GD-NO", 1).value().to_int() == 1, "the first page");
  auto press = [&](std::string_view key) { bench::need(rt.click(screen->control(key, 0)), std::string(key)); };
  bench::Runs forward, back;
  for (int i = 0; i < kSteps; ++i) forward.add(bench::timed([&] { press("PF9"); }));
  for (int i = 0; i < kSteps; ++i) back.add(bench::timed([&] { press("PF8"); }));
  const double errors = bench::timed([&] { bench::need(rt.click(screen->control("R-SLC", 2)), "R-SLC"); });
  bench::Runs error_steps;
  for (int i = 0; i < 20; ++i) error_steps.add(bench::timed([&] { press("PF9"); }));
  bench::need(rt.click(screen->control("R-SLC", 1)), "R-SLC");
  host.queue_answer(form::box::IdYes);
  const long before_f5 = bench::peak_mb();
  if (preview)
    QTimer::singleShot(0, [] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      // HRB280_BENCH_PREVIEW=NAME (other than 1): the first and the last page shown, kept as
      // NAME-first.png and NAME-last.png.
      const std::string name = std::getenv("HRB280_BENCH_PREVIEW");
      if (name != "1") {
        w->grab().save(QString::fromStdString(name + "-first.png"));
        if (auto* number = w->findChild<QSpinBox*>()) number->setValue(number->maximum());
        w->grab().save(QString::fromStdString(name + "-last.png"));
      }
      w->close();
    });
  const double printed = bench::timed([&] { press("PF5"); });
  rt.quit();
  std::uintmax_t pdf_bytes = 0;
  int pdfs = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "PRINT")) {
    ++pdfs;
    pdf_bytes += e.file_size();
    if (const char* keep = std::getenv("HRB280_BENCH_PDF"))
      std::filesystem::copy_file(e.path(), keep, std::filesystem::copy_options::overwrite_existing);
  }
  bench::need(pdfs == (preview ? 0 : 1), "F5 printed no checklist");

  std::printf("HRB280 opened to its first page (%d lines read, checked and loaded) in %.0f ms   (target 2 s)\n", kLines,
              opened);
  std::printf("F9, a page forward (the rows written back, five lines shown): %s   (target 5 ms)\n",
              forward.summary(2, "steps").c_str());
  std::printf("F8, a page back: %s   (target 5 ms)\n", back.summary(2, "steps").c_str());
  std::printf("エラーのみ chosen (the first page of error lines) in %.2f ms; F9 there: %s\n", errors,
              error_steps.summary(2, "steps").c_str());
  if (preview)
    std::printf("F5, the checklist of every line (%d grid rows) filled and shown in the print preview in %.0f ms\n",
                3 * kLines, printed);
  else
    std::printf("F5, the checklist of every line (%d grid rows) filled and printed to PDF (%.1f MB) in %.0f ms\n",
                3 * kLines, static_cast<double>(pdf_bytes) / 1e6, printed);
  std::printf("peak memory: %ld MB with the renderer set up, %ld MB before F5, %ld MB after it   (target 200 MB)\n",
              with_renderer, before_f5, bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) { return hrb::bench::run(argc, argv, "hrb280-screen-bench", prepare, measure); }
