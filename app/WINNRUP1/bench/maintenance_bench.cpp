// maintenance-bench: the maintenance tools on disk, headless (run by hand).
//
// The update installer: a three-disk update of 30 MB (ten program files of 1 MB on each disk, the
// archives stored, as the test archives are) in drive folder A, installed from はい to the start of
// the main program: the three extractions into the staging folder and the switch.  The company
// master editor HRB920 and the management file editor HRB910: each opened to the end of its
// OPENED and saved with F2 and Yes, 200 times.  Peak memory of the measuring process.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/WINNRUP1/update_screen.h"
#include "install/update.h"
#include "runtime/files/path_map.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"
#include "runtime/platform/process.h"
#include "runtime/text/text.h"
#include "support/tests/lzh_writer.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;

constexpr int kDisks = 3;
constexpr int kFilesPerDisk = 10;
constexpr std::size_t kFileBytes = 1 << 20;
constexpr int kEditorRounds = 200;

void put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Disk n of the update in drive folder A/disk<n>, moved into the drive when it is asked for.
fs::path disk_folder(int n) { return fs::current_path() / "disks" / std::to_string(n); }

void prepare() {
  fixture::make_company();
  for (int n = 1; n <= kDisks; ++n) {
    testing::LzhWriter w;
    for (int f = 0; f < kFilesPerDisk; ++f)
      w.file("MOD" + std::to_string(n) + std::to_string(f) + ".so", std::string(kFileBytes, static_cast<char>('a' + f)));
    put(disk_folder(n) / "WINNRUPD.LZH", w.bytes());
    put(disk_folder(n) / (std::to_string(n) + ".DAT"), "");
    if (n == kDisks) put(disk_folder(n) / "END.DAT", "");
  }
}

void insert(int n) {
  const fs::path drive = files::path_map().installation() / "drives" / "A";
  fs::remove_all(drive);
  fs::create_directories(drive);
  for (const auto& e : fs::directory_iterator(disk_folder(n))) fs::copy_file(e.path(), drive / e.path().filename());
}

void measure() {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  platform::set_program_starter([](const std::string&, const std::vector<std::string>&, platform::Window) { return 0; });
  host.on_unexpected_box = [](const form::MessageBoxRequest& r) -> int {
    throw std::runtime_error("a message box: " + to_utf8(r.text));
  };

  // The installer.
  rt.registry().add_program_screen(app::kWinnrup1.screen, app::update_screen(app::kWinnrup1));
  insert(1);
  for (int n = 2; n <= kDisks; ++n) host.queue_answer(form::box::IdOK, [n] { insert(n); });
  host.queue_answer(form::box::IdOK);   // 完了
  bench::need(rt.open_program_screen(nullptr, sj(app::kWinnrup1.screen)) >= 0, "WINNRUP1 does not open");
  const double install = bench::timed([&] { rt.click(rt.find_screen(sj(app::kWinnrup1.screen))->control("P-YES")); });
  bench::need(host.pending_answers() == 0, "the installer asked otherwise");
  bench::need(fs::file_size(files::path_map().installation() / "MOD29.so") == kFileBytes, "the update is not in place");
  std::printf("WINNRUP1: a %d-disk update of %d MB staged and switched in %.0f ms   (target < 2 s)\n", kDisks,
              static_cast<int>(kDisks * kFilesPerDisk * kFileBytes >> 20), install);

  // The editors.
  for (const char* screen : {"HRB920", "HRB910"}) {
    bench::Runs open, save;
    for (int i = 0; i < kEditorRounds; ++i) {
      open.add(bench::timed([&] {
        bench::need(rt.open_screen(nullptr, std::string(screen) + ".DLL", screen) >= 0, std::string(screen) + " does not open");
      }));
      form::Screen& s = *rt.find_screen(screen);
      if (std::string(screen) == "HRB910") {     // the installation's flags are 0: the check wants 1 or 2
        s.control("GKKKBN").set_value(Decimal(1));
        s.control("GMKKBN").set_value(Decimal(1));
      }
      s.control("GNAME").set_text(sj("事業所") + std::to_string(i));   // a save that changes the record
      host.queue_answer(form::box::IdYes);
      save.add(bench::timed([&] { rt.press_key(form::Key::F2); }));
      bench::need(rt.find_screen(screen) == nullptr, std::string(screen) + " stays open");
    }
    std::printf("%s: open %s; F2 save %s   (targets 5 ms, 20 ms)\n", screen, open.summary(2, " rounds").c_str(),
                save.summary(2, " rounds").c_str());
  }
  std::printf("peak memory: %ld MB   (target < 100 MB)\n", bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, "maintenance-bench", prepare, measure); }
