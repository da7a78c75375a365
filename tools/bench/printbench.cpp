// printbench: a long ledger printed to PDF through the print layer, as a report prints it
// (PrintFile, the assignment map saying pdf, the Qt renderer), timed and measured.
//
//   printbench [--pages 2500,5000,10000] [--dir DIR] [--whole] [--keep]
//
// The form is tools/bench/layouts/BENCHLDG.json: an A4 ledger page of 60 lines of nine columns
// (about 500 texts and 75 rules and boxes a page).  Each page is a head, 60 detail lines and a foot with
// the page's totals.  For each page count a process of its own prints the job (so that its peak
// memory is that job's alone) and tells the pages a second and its maximum resident set size
// (getrusage).  --whole lays the job out whole first and then draws it (how a job held whole
// goes: the capture, the preview), to compare.  The PDFs are left in DIR with --keep.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/print/check.h"
#include "runtime/print/paginate.h"
#include "runtime/print/print_file.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/text/text.h"

using namespace hrb;
namespace fs = std::filesystem;

namespace {

constexpr int kLines = 60;
constexpr std::size_t kLen = 200;

struct Rec {
  std::string b = std::string(kLen, ' ');
  Rec& x(std::size_t off, std::size_t len, std::string_view utf8) {
    text::put_fixed(b.data() + off, len, sj(utf8));
    return *this;
  }
  Rec& z(std::size_t off, int digits, Decimal v, bool is_signed = false) {
    codec::zoned_put(b.data() + off, digits, 0, is_signed, v);
    return *this;
  }
};

// Writes `pages` ledger pages, as the report would: head, 60 detail lines, foot.
template <class Write>
void ledger(int pages, Write write) {
  static const char* kCounters[] = {"売上高", "仕入高", "普通預金", "消耗品費", "旅費交通費", "通信費", "地代家賃", "水道光熱費"};
  static const char* kTexts[] = {"商品売上　山田商店", "仕入　株式会社　試験商事", "振込手数料", "事務用品　文具店",
                                 "電車代　出張", "電話料金　４月分", "事務所家賃", "電気料金"};
  Decimal balance = 1500000;
  int slip = 0;
  for (int p = 1; p <= pages; ++p) {
    Rec h;
    h.z(0, 6, 111).x(6, 30, "現金").x(36, 40, "株式会社　印刷ベンチ商店").x(76, 24, "2024-04-01 ～ 2025-03-31");
    h.z(100, 5, p);
    write("PH", h.b, print::Advance{});
    Decimal debit = 0, credit = 0;
    for (int l = 0; l < kLines; ++l) {
      int n = p * kLines + l;
      bool is_debit = n % 3 != 0;
      Decimal amount = Decimal(1000 + (n * 7919) % 900000);
      if (is_debit) {
        balance += amount;
        debit += amount;
      } else {
        balance -= amount;
        credit += amount;
      }
      Rec d;
      d.z(0, 2, 1 + (p / 30) % 12).z(2, 2, 1 + (l / 2) % 28).z(4, 6, 400 + n % 500);
      d.x(10, 20, kCounters[n % 8]).x(30, 40, std::string(kTexts[(n / 8) % 8]) + "　No." + std::to_string(n));
      d.z(70, 5, ++slip % 100000);
      d.z(75, 11, is_debit ? amount : Decimal(0), true).z(86, 11, is_debit ? Decimal(0) : amount, true);
      d.z(97, 11, balance, true);
      write("DE", d.b, print::Advance::by(1));
    }
    Rec f;
    f.z(108, 13, debit, true).z(121, 13, credit, true).x(134, 14, p == pages ? "" : "次ページへ");
    write("PF", f.b, print::Advance::none());
  }
}

long max_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One run in this process: prints the ledger, says "pages seconds rss_kb pdf_bytes".
int run_one(int pages, const fs::path& dir, bool whole) {
  print::set_installation(dir);
  print::layouts().set_dirs({HRB_BENCH_LAYOUTS});
  for (const std::string& p : print::check_layout(print::layouts().get("BENCHLDG")))
    std::cerr << "printbench: layout: " << p << "\n";
  print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", dir));
  print::qt::install(false);
  std::string failed;
  print::set_failure_handler([&](const std::string&, const std::string& why) { failed = why; });

  auto t0 = std::chrono::steady_clock::now();
  fs::path pdf;
  if (whole) {
    print::Job job;
    job.assignment = "PRTFILE";
    ledger(pages, [&](const char* group, const std::string& b, print::Advance a) {
      job.records.push_back(print::PrintRecord{"BENCHLDG", group, b, a});
    });
    print::Document doc = print::paginate(job, print::layouts());
    pdf = print::pdf_file_for(job, dir / "PRINT");
    fs::create_directories(pdf.parent_path());
    failed = print::qt::write_pdf(doc, pdf);
  } else {
    print::PrintFile pr("PRTFILE");
    if (pr.open() != files::status::kOk) {
      std::cerr << "printbench: the print file did not open: " << failed << "\n";
      return 1;
    }
    ledger(pages, [&](const char* group, const std::string& b, print::Advance a) { files::ignore(pr.write("BENCHLDG", group, b, a), "the close tells a failing destination"); });
    if (pr.close() != files::status::kOk) {
      std::cerr << "printbench: " << failed << "\n";
      return 1;
    }
    for (const auto& e : fs::directory_iterator(dir / "PRINT")) pdf = e.path();
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!failed.empty()) {
    std::cerr << "printbench: " << failed << "\n";
    return 1;
  }
  std::printf("%d %.3f %ld %lld %s\n", pages, secs, max_rss_kb(), static_cast<long long>(fs::file_size(pdf)),
              pdf.string().c_str());
  return 0;
}

std::vector<int> parse_counts(const std::string& s) {
  std::vector<int> out;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, ',');) out.push_back(std::stoi(part));
  return out;
}

int usage() {
  std::cerr << "usage: printbench [--pages 2500,5000,10000] [--dir DIR] [--whole] [--keep]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {2500, 5000, 10000};
  fs::path dir = fs::temp_directory_path() / ("printbench-" + std::to_string(::getpid()));
  bool whole = false, keep = false, child = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--pages" && i + 1 < argc) counts = parse_counts(argv[++i]);
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--whole") whole = true;
    else if (a == "--keep") keep = true;
    else if (a == "--child") child = true;
    else return usage();
  }
  if (counts.empty()) return usage();

  if (child) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    return run_one(counts.front(), dir, whole);
  }

  // Each page count in a fresh process, so that each peak is its own.
  std::printf("%s path, form BENCHLDG (A4, 60 lines of 9 columns)\n", whole ? "whole-document" : "streamed");
  std::printf("%8s %9s %10s %12s %10s\n", "pages", "seconds", "pages/s", "max RSS MB", "PDF MB");
  int status = 0;
  for (int n : counts) {
    fs::path sub = dir / std::to_string(n);
    fs::remove_all(sub);
    fs::create_directories(sub);
    std::string cmd = "'" + fs::read_symlink("/proc/self/exe").string() + "' --child --pages " + std::to_string(n) + " --dir '" +
          sub.string() + "'" + (whole ? " --whole" : "");
    FILE* p = ::popen(cmd.c_str(), "r");
    char line[4096] = {};
    bool got = p && std::fgets(line, sizeof line, p);
    int rc = p ? ::pclose(p) : -1;
    int pages = 0;
    double secs = 0;
    long rss = 0;
    long long bytes = 0;
    if (!got || rc != 0 || std::sscanf(line, "%d %lf %ld %lld", &pages, &secs, &rss, &bytes) != 4) {
      std::fprintf(stderr, "printbench: the run of %d pages failed\n", n);
      status = 1;
      continue;
    }
    std::printf("%8d %9.2f %10.0f %12.1f %10.1f\n", pages, secs, pages / secs, rss / 1024.0, bytes / 1048576.0);
    std::fflush(stdout);
  }
  if (keep) std::printf("PDFs in %s\n", dir.string().c_str());
  else fs::remove_all(dir);
  return status;
}
