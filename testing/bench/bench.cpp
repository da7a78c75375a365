/*
 * Runs a benchmark as a parent and a measuring child, both of them this same program. The parent
 * makes an installation in a temporary folder and moves into it, then for one stage after another
 * prepares data and starts itself again with `--measure`. The child enters that folder, calls the
 * measuring function and hands back its exit status, which decides whether the parent goes on. The
 * small helpers here time, check and summarise for the benchmark bodies.
 */
#include "testing/bench/bench.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "runtime/testing/harness.h"

#include "testing/company/company.h"

namespace hrb::bench {

namespace fs = std::filesystem;

// The kernel gives the figure in kB after padding, which stol skips: "VmHWM:  204800 kB" gives
// 204800 / 1024 = 200.
long peak_mb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return -1;
}

void need(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double timed(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return ms_since(t0);
}

// Needs at least one time. With an even number of times the upper of the two middle ones counts:
// of four, the third smallest. `count` goes in by its length, since a string_view need not end in
// a null.
std::string Runs::summary(int decimals, std::string_view count) {
  std::sort(ms.begin(), ms.end());
  char b[128];
  std::snprintf(b, sizeof b, "median %.*f ms, worst %.*f ms (%zu%.*s)", decimals, ms[ms.size() / 2], decimals,
                ms.back(), ms.size(), static_cast<int>(count.size()), count.data());
  return b;
}

double Runs::median() {
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() / 2];
}

// `args` is taken by value because argv points into its strings, which must stay alive and
// writable through the call.
int spawn(std::vector<std::string> args) {
  // The child writes to the same stdout, so text still buffered here would otherwise come out
  // after the child's.
  std::fflush(stdout);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  need(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0, "the measuring run does not start");
  int ws = 0;
  waitpid(pid, &ws, 0);
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : 1;
}

// Codes run from 1 to 998 and those in use are passed over, so the master can end with fewer than
// `count` accounts once they run out.
void fill_accounts(std::size_t count) {
  std::vector<DKM::Rec> accounts = fixture::accounts();
  std::set<int> used;
  for (const DKM::Rec& a : accounts) used.insert(static_cast<int>(a.get_int(DKM::KM_SYCD)));
  for (int code = 1; code < 999 && accounts.size() < count; ++code)
    if (!used.count(code)) accounts.push_back(fixture::account_record(code, 0, code, "bench " + std::to_string(code)));
  fixture::write_accounts(accounts);
}

int run(int argc, char** argv, std::string_view name, const std::function<void()>& prepare,
        const std::function<void()>& measure) {
  // The empty label is left off the child's command line, which then has three arguments instead
  // of four.
  return run_stages(argc, argv, name, {{"", prepare}}, [&](const std::string&) { measure(); });
}

int run_stages(int argc, char** argv, std::string_view name, const std::vector<Stage>& stages,
               const std::function<void(const std::string& label)>& measure) {
  const std::string who(name);
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--measure") {
    try {
      fs::current_path(argv[2]);
      measure(argc == 4 ? argv[3] : "");
      return 0;
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "%s: %s\n", who.c_str(), ex.what());
      return 1;
    }
  }
  const fs::path dir = fs::temp_directory_path() / (who + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "%s: mkinstall %s failed\n", who.c_str(), dir.c_str());
    return 2;
  }
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  int status = 0;
  try {
    for (const Stage& stage : stages) {
      stage.prepare();
      // The link gives the program's full path; argv[0] may be relative and would no longer fit
      // after the change of folder.
      std::vector<std::string> args = {fs::read_symlink("/proc/self/exe").string(), "--measure", dir.string()};
      if (!stage.label.empty()) args.push_back(stage.label);
      status = spawn(args);
      if (status != 0) break;
    }
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s: %s\n", who.c_str(), ex.what());
    status = 1;
  }
  // Leaves the folder before removing it. A removal that fails is passed over, so the status stays
  // that of the measuring runs.
  fs::current_path(old);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}

}  // namespace hrb::bench
