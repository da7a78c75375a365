// How long a screen's window takes to open in the Qt front end: the window built for the screen,
// the screen fitted to the display as its opening fits it (the window following the model's
// changes), every numeric field and every cell of a numeric grid column filled with its
// picture's widest value, the window shown and drawn.  The screens are built as their programs
// build them, not opened (no company is needed); the module libraries are those beside this
// program.  Run it with QT_QPA_PLATFORM=offscreen.
//
//   windowbench [--rounds N] [--display WxH] [--largest N] [--against OTHER [--cycles K]] [--out FILE]
//               [SCREEN ...]
//
// Each screen is opened N times (50 by default) after one opening that is counted apart (the
// first in the process: the module loaded, the fonts and the caches cold); the median and the
// worst of the rest are reported.  --largest N lists the N screens with the most numeric boxes
// (what the front end fits) instead of measuring.  --against OTHER runs this program and OTHER
// (the same bench built from another commit) one after the other, screen by screen, K times
// each (5 by default), each run a fresh process with the same options, and reports both side by
// side.  --out FILE writes the figures to FILE, one line a screen, for such a run.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/screen_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/form-qt/look.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form-qt/widgets.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"
#include "runtime/platform/process.h"

namespace {

namespace fs = std::filesystem;
using namespace hrb;
using form::Control;
using form::ControlKind;

// The headless host with the window of the screen being measured kept in step with the model,
// as the program's host keeps its windows.
class BenchHost : public form::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void changed(Control& c, form::Change what, int row, int col) override {
    if (window && &c.screen() == window->screen()) window->sync(c, what, row, col);
  }
  form_qt::ScreenWindow* window = nullptr;
};

struct Options {
  int rounds = 50;
  form::Size display{1366, 768};
  int largest = 0;
  std::string against;
  int cycles = 5;
  std::string out;
  std::vector<std::string> screens;
};

fs::path program_folder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

// Each screen of the module libraries beside this program: its library, from the screens lists.
std::map<std::string, std::string> screen_modules(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".screens") continue;
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.emplace(line, e.path().stem().string());
  }
  return out;
}

void fill(form::Screen& s) {
  for (Control* c : s.controls()) {
    if (c->kind() == ControlKind::Field && c->pattern() && !c->pattern()->is_text()) {
      c->set_value(form_qt::widest_value(*c->pattern()));
    } else if (c->kind() == ControlKind::Grid) {
      const auto& cols = c->def().grid.cols;
      for (int col = 1; col <= c->cols() && col <= static_cast<int>(cols.size()); ++col) {
        if (cols[col - 1].pattern.empty()) continue;
        const EditPattern& p = EditPattern::cached(cols[col - 1].pattern);
        if (p.is_text()) continue;
        for (int row = 1; row <= c->rows(); ++row) c->set_cell_value(row, col, form_qt::widest_value(p));
      }
    }
  }
}

struct Figures {
  int controls = 0;
  double first = 0, median = 0, worst = 0;
};

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One opening: the window built, the screen fitted and filled, the window shown and drawn.
double open_once(form::Runtime& rt, BenchHost& host, const form::ScreenFactory& f, int* controls) {
  std::unique_ptr<form::Program> p = f(rt);
  form::Screen& s = p->screen();
  *controls = s.control_count();
  const auto t0 = std::chrono::steady_clock::now();
  auto* w = new form_qt::ScreenWindow(s, nullptr);
  host.window = w;
  common::change_reso(*p);
  fill(s);
  w->show();
  QCoreApplication::processEvents();
  const double ms = ms_since(t0);
  host.window = nullptr;
  w->detach();
  delete w;
  return ms;
}

std::map<std::string, Figures> measure(const Options& o) {
  const fs::path folder = program_folder();
  const std::map<std::string, std::string> modules = screen_modules(folder);
  platform::VirtualClock clock;
  BenchHost host(clock);
  host.set_display_size(o.display);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  rt.registry().set_module_folder(folder);
  std::map<std::string, Figures> out;
  for (const std::string& screen : o.screens) {
    auto m = modules.find(screen);
    form::ScreenFactory f;
    if (m == modules.end() || rt.registry().find(m->second + ".DLL", screen, &f) != form::Registry::Found::Ok) {
      std::fprintf(stderr, "windowbench: no screen %s beside %s\n", screen.c_str(), folder.c_str());
      std::exit(2);
    }
    Figures fig;
    fig.first = open_once(rt, host, f, &fig.controls);
    std::vector<double> times;
    for (int i = 0; i < o.rounds; ++i) times.push_back(open_once(rt, host, f, &fig.controls));
    std::sort(times.begin(), times.end());
    fig.median = times[times.size() / 2];
    fig.worst = times.back();
    out[screen] = fig;
  }
  return out;
}

int numeric_boxes(const form::Screen& s) {
  int n = 0;
  for (const Control* c : s.controls()) n += c->kind() == ControlKind::Field && c->pattern() && !c->pattern()->is_text();
  return n;
}

// The screens with the most numeric boxes.
std::vector<std::string> largest(int n) {
  const fs::path folder = program_folder();
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  rt.registry().set_module_folder(folder);
  std::vector<std::pair<int, std::string>> sized;
  for (const auto& [screen, module] : screen_modules(folder)) {
    form::ScreenFactory f;
    if (rt.registry().find(module + ".DLL", screen, &f) != form::Registry::Found::Ok) continue;
    try {
      sized.emplace_back(numeric_boxes(f(rt)->screen()), screen);
    } catch (const std::exception&) {
    }
  }
  std::sort(sized.begin(), sized.end(), [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::vector<std::string> out;
  for (int i = 0; i < n && i < static_cast<int>(sized.size()); ++i) out.push_back(sized[static_cast<std::size_t>(i)].second);
  return out;
}

void write(const std::map<std::string, Figures>& figs, const std::string& path) {
  std::ofstream f(path);
  for (const auto& [screen, fig] : figs)
    f << screen << ' ' << fig.controls << ' ' << fig.first << ' ' << fig.median << ' ' << fig.worst << '\n';
}

std::map<std::string, Figures> read(const std::string& path) {
  std::map<std::string, Figures> out;
  std::ifstream f(path);
  std::string screen;
  Figures fig;
  while (f >> screen >> fig.controls >> fig.first >> fig.median >> fig.worst) out[screen] = fig;
  return out;
}

// The options of a child run of one screen: the same as this run's, without the alternation.
std::vector<std::string> child_args(const Options& o, const std::string& screen, const std::string& out) {
  return {"--rounds", std::to_string(o.rounds), "--display",
          std::to_string(o.display.width) + "x" + std::to_string(o.display.height), "--out", out, screen};
}

struct Range {
  double low = 1e300, high = 0;
  std::vector<double> all;
  void add(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
    all.push_back(v);
  }
  double median() {
    std::sort(all.begin(), all.end());
    return all.empty() ? 0 : all[all.size() / 2];
  }
};

// This program and the other one after the other, screen by screen, each run a fresh process of
// one screen; each program first in every other run, so that neither always finds the machine as
// the other left it.
int alternate(const Options& o) {
  const std::string self = (program_folder() / "windowbench").string();
  char tmpl[] = "/tmp/windowbench-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const std::string out = (dir / "figures").string();
  std::map<std::string, Range> ours, theirs, ours_first, theirs_first;
  for (int cycle = 0; cycle < o.cycles; ++cycle)
    for (std::size_t i = 0; i < o.screens.size(); ++i)
      for (const bool second : {false, true}) {
        const bool other = second != ((cycle + i) % 2 == 1);
        const std::string& program = other ? o.against : self;
        if (platform::run_and_wait(program, child_args(o, o.screens[i], out)) != 0) {
          std::fprintf(stderr, "windowbench: the run of %s failed\n", program.c_str());
          return 1;
        }
        for (const auto& [screen, fig] : read(out)) {
          (other ? theirs : ours)[screen].add(fig.median);
          (other ? theirs_first : ours_first)[screen].add(fig.first);
        }
      }
  fs::remove_all(dir);
  std::printf("%d runs of each program a screen, %d openings in each: the median and the range of the runs' medians;\n"
              "the ratio of the medians and of the lowest; the first opening in a run apart (median)\n",
              o.cycles, o.rounds);
  std::printf("%-10s %-24s %-24s %6s %6s   %s\n", "screen", "this", "other", "ratio", "lowest", "first: this / other");
  std::vector<double> ratios, lows;
  for (const std::string& screen : o.screens) {
    Range& a = ours[screen];
    Range& b = theirs[screen];
    const double ma = a.median(), mb = b.median();
    ratios.push_back(mb > 0 ? ma / mb : 0);
    lows.push_back(b.low > 0 ? a.low / b.low : 0);
    std::printf("%-10s %5.2f ms (%5.2f-%5.2f)   %5.2f ms (%5.2f-%5.2f)   %6.2f %6.2f   %.1f / %.1f ms\n", screen.c_str(), ma, a.low,
                a.high, mb, b.low, b.high, ratios.back(), lows.back(), ours_first[screen].median(), theirs_first[screen].median());
  }
  std::sort(ratios.begin(), ratios.end());
  std::sort(lows.begin(), lows.end());
  if (!ratios.empty())
    std::printf("ratio of the medians: median %.2f, highest %.2f; of the lowest: median %.2f, highest %.2f\n",
                ratios[ratios.size() / 2], ratios.back(), lows[lows.size() / 2], lows.back());
  return 0;
}

bool parse_size(const std::string& s, form::Size* out) {
  const std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  out->width = std::atoi(s.substr(0, x).c_str());
  out->height = std::atoi(s.substr(x + 1).c_str());
  return out->width > 0 && out->height > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--rounds" && more) o.rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--display" && more && parse_size(argv[i + 1], &o.display)) ++i;
    else if (a == "--largest" && more) o.largest = std::atoi(argv[++i]);
    else if (a == "--against" && more) o.against = argv[++i];
    else if (a == "--cycles" && more) o.cycles = std::max(1, std::atoi(argv[++i]));
    else if (a == "--out" && more) o.out = argv[++i];
    else if (!a.empty() && a[0] != '-') o.screens.push_back(a);
    else {
      std::fprintf(stderr,
                   "usage: windowbench [--rounds N] [--display WxH] [--largest N] [--against OTHER [--cycles K]] "
                   "[--out FILE] [SCREEN ...]\n");
      return 2;
    }
  }
  QApplication app(argc, argv);
  form_qt::apply_look(app);
  if (o.largest > 0) {
    for (const std::string& s : largest(o.largest)) std::printf("%s\n", s.c_str());
    return 0;
  }
  if (o.screens.empty()) {
    std::fprintf(stderr, "windowbench: name the screens (--largest N lists the largest)\n");
    return 2;
  }
  if (!o.against.empty()) return alternate(o);
  const std::map<std::string, Figures> figs = measure(o);
  if (!o.out.empty()) {
    write(figs, o.out);
    return 0;
  }
  for (const std::string& screen : o.screens) {
    const Figures& f = figs.at(screen);
    std::printf("%-10s %4d controls: first %.2f ms, median %.2f ms, worst %.2f ms (%d openings)\n", screen.c_str(), f.controls,
                f.first, f.median, f.worst, o.rounds);
  }
  return 0;
}
