// The page screens not written yet: each a shell on the page frame, with its caption, its
// heading and the three page keys, opening the statement record as every page does, so that the
// hub's walk runs through every page.  A page written in its own file takes its line out of
// kShells (one line a page).
#include <array>
#include <string>
#include <vector>

#include "runtime/text/text.h"
#include "statements/HRB150/page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr std::string_view kBoth = "青色申告決算書・収支内訳書（一般）";
constexpr std::string_view kBlue = "青色申告決算書（一般）";
constexpr std::string_view kIncome = "収支内訳書（一般）";

struct Shell {
  std::string_view name;
  std::string_view caption;
  std::string_view heading;
  FitClass fit;
};

// Every page is written now: no shell is left.  A page taken out again for rework comes back
// here as one line.
constexpr std::array<Shell, 0> kShells{};

FormDef shell_form(const Shell& s) {
  FormDef f(screen(s.name, s.caption, {100, 100, 420, 150}).fit(s.fit).font("ＭＳ ゴシック", 12));
  f.add(label("LABEL1", {20, 20, 380, 20}, s.heading));
  f.add(fkey("PF8", Key::F8, {20, 95, 110, 25}, "前画面 [F8]"));
  f.add(fkey("PF9", Key::F9, {150, 95, 110, 25}, "次画面 [F9]"));
  f.add(fkey("PF12", Key::F12, {290, 95, 110, 25}, "終了 [F12]"));
  return f;
}

// A shell stores nothing of its own: its save reads record "1" and writes it back as it was.
class ShellPage : public Page {
 public:
  ShellPage(Runtime& rt, const Shell& s) : Page(rt, shell_form(s), {}) {}
};

}  // namespace

std::vector<std::string_view> shell_names() {
  std::vector<std::string_view> names;
  for (const Shell& s : kShells) names.push_back(s.name);
  return names;
}

void register_shells(ModuleRegistrar& r) {
  for (const Shell& s : kShells)
    r.add(s.name, [&s](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<ShellPage>(rt, s); });
}

}  // namespace hrb::hrb150
