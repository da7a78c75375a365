// hrb060-bench
//
// The transfer-slip print HRB060 on a large journal, headless, as a user works it: a company made
// from the installation's models in a fresh folder under the system's temporary folder, a journal
// of 100,000 journal lines over the 366 days of 2024 (273 or 274 a day, slips of seven lines,
// every 25th line with a tax line: 208,000 postings) written through the file layer.  Then, in a
// process of its own (so that its peak memory is the screen's and the print's, not that of making
// the journal), with the Qt renderer on the offscreen platform and PRTFILE sent to a PDF:
//   - the extraction of the whole year: Enter in the last slip number, to the first page shown;
//   - the print of every slip of it (PF2, Yes) to one PDF, streamed page by page;
//   - the peak memory (VmHWM).
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dmt.h"
#include "journal/HRB060/records.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 100000;

// The journal: both postings of each line, a tax line's two postings under the same line.
void make_journal() {
  files::KeyedFile mt(DMT::decl());
  need(mt.open(fixture::path_of("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
  static const std::int64_t kPairs[][2] = {{100000, 501000}, {734000, 100000}, {102000, 501000}, {701000, 102000}};
  static const char* kTexts[] = {"商品売上　山田商店", "事務用品　文具店", "売掛金回収", "給料　四月分"};
  DMT::Rec p;
  p.initialize();
  auto put = [&](int side, int slip, int line, int sub, std::int64_t dr, std::int64_t cr, long long amount,
                 std::int64_t date, const char* text) {
    p.set(DMT::MT_KIND, side);
    p.set(DMT::MT_SWNO, slip);
    p.set(DMT::MT_LNNO, line);
    p.set(DMT::MT_LNSUB, sub);
    p.set(DMT::MT_SWDT, date);
    p.set(DMT::MT_KMCD, side ? cr : dr);
    p.set(DMT::MT_TKMC, side ? dr : cr);
    p.set(DMT::MT_AMOUNT, Decimal(amount));
    p.set(DMT::MT_DESC1, sj(text));
    need(mt.write(p) == files::status::kOk, "posting");
  };
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int n = 0, slip = 0, day_no = 0;
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= kDays[m - 1]; ++d, ++day_no) {
      const std::int64_t date = 20240000LL + m * 100 + d;
      const int today = kLines * (day_no + 1) / 366 - kLines * day_no / 366;
      for (int i = 0; i < today; ++i, ++n) {
        if (i % 7 == 0) ++slip;
        const int line = i % 7 + 1;
        const auto& pair = kPairs[n % 4];
        const long long amount = 1000 + (n * 7919LL) % 900000;
        for (int side : {0, 1}) put(side, slip, line, 0, pair[0], pair[1], amount, date, kTexts[n % 4]);
        if (n % 25 == 0)
          for (int side : {0, 1}) put(side, slip, line, 1, 127000, pair[1], amount / 10, date, "");
      }
    }
  }
  need(mt.close() == files::status::kOk, "close");
}

void measure() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "hrb060-bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const fs::path dir = fs::current_path();
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=pdf\n", dir));
  print::qt::install(false);
  std::string failed;
  print::set_failure_handler([&](const std::string&, const std::string& why) { failed = why; });

  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  need(rt.open_screen(nullptr, "HRB060.DLL", "HRB060") >= 0, "HRB060 does not open");
  host.advance(rt, 0);
  form::Screen& s = *rt.find_screen("HRB060");
  auto enter = [&](const char* f, const char* text) {
    rt.click(s.control(f));
    if (*text) rt.type_text(text);
    rt.press_key(form::Key::Enter);
  };
  enter("GSSWDT", "240101");
  enter("GESWDT", "241231");
  enter("GSSWNO", "");
  rt.click(s.control("GESWNO"));
  auto t0 = Clock::now();
  rt.press_key(form::Key::Enter);
  const double extract_s = ms_since(t0) / 1000;
  need(!s.control("GSWDD").blank(), "no first page");

  host.queue_answer(form::box::IdYes);
  t0 = Clock::now();
  rt.press_key(form::Key::F2);
  const double print_s = ms_since(t0) / 1000;
  need(failed.empty(), "the print failed: " + failed);
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(dir / "PRINT")) pdf = e.path();
  need(!pdf.empty(), "no PDF");

  // The work file's lines and the slips they make (a date's lines, seven a slip).
  long rows = 0, slips = 0;
  {
    std::int64_t date = 0;
    int on_slip = 0;
    files::KeyedFile work(slips::HRB060W::decl());
    need(work.open("HRB060.DAT", files::OpenMode::Input) == files::status::kOk, "the work file");
    slips::HRB060W::Rec r;
    while (work.read_next(r) == files::status::kOk) {
      ++rows;
      const std::int64_t d = r.get_int(slips::HRB060W::TMP_DATE);
      if (d != date || on_slip == 7) ++slips, on_slip = 0;
      date = d;
      ++on_slip;
    }
    files::ignore(work.close(), "opened for input");
  }
  std::printf("extraction of %d journal lines (%ld slip lines): %.2f s   (target < 2 s)\n", kLines, rows, extract_s);
  std::printf("print of %ld slips to PDF: %.1f s, %.0f slips a second   (target < 30 s)\n", slips, print_s,
              slips / print_s);
  std::printf("PDF: %.1f MB\n", static_cast<double>(fs::file_size(pdf)) / 1e6);
  std::printf("peak memory: %ld MB   (target < 300 MB)\n", peak_mb());
  rt.quit();
}

}  // namespace

int main(int argc, char** argv) {
  return bench::run(
      argc, argv, "hrb060-bench",
      [] {
        fixture::make_company({.taxation = 1, .entry = 0});
        const auto t0 = Clock::now();
        make_journal();
        std::printf("journal of %d lines written: %.1f s\n", kLines, ms_since(t0) / 1000);
      },
      measure);
}
