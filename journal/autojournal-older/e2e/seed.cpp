// E2E280OSEED: screens of the older import's scenarios only, never part of an installation.  Each
// writes a link text LINK.TXT into the installation folder for the company the scenarios create
// (code 000123; they turn its accounting link on through 事業所情報) and closes itself; the
// scenarios then choose the text on the location dialog, as a user does the first time.  It also
// writes the exporting program's link settings file, heading only.
//   E2E280OSEED        a heading, lines of the company (taxable at 3 % and 5 %, a date outside the
//                      year, an unknown account, a sale) and one line of another company
//   E2E280OSEED-CLEAN  two good lines of the company, nothing else
//   E2E280OSEED-PAGES  E2E280OSEED's lines and four more of the company on a second page
//   E2E280OSEED-FIX    a good line and one with an unknown account, nothing else
//   E2E280OSEED-BAD    good lines around malformed amounts, accounts, dates and tax amounts
//   E2E280OSEED-MANY   3,000 good lines of the company, expenses with tax and sales (the kill
//                      check kill_f4.sh, run by hand)
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/files/flat_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;

constexpr Row kForm[] = {screen("E2E280OSEED", "seed", {10, 10, 200, 100})};

const char* const kMixed[] = {
    "会社,日付,金額,借方,借補,貸方",
    "000123,20240415,10300,734,,100,,電車代,,0,0,0,1,1,1,,",
    "000123,20230415,5000,734,,100,,前年,,0,0,0,1,,,,",
    "000123,20240416,10500,734,,100,,タクシー,,0,0,0,1,2,1,,",
    "000123,20240417,5000,777,,100,,不明科目,,0,0,0,1,,,,",
    "000999,20240418,5000,734,,100,,他社,,0,0,0,1,,,,",
    "000123,20240420,21000,100,,501,,売上,,0,0,0,1,,,2,1",
};
const char* const kPages[] = {
    "会社,日付,金額,借方,借補,貸方",
    "000123,20240415,10300,734,,100,,電車代,,0,0,0,1,1,1,,",
    "000123,20230415,5000,734,,100,,前年,,0,0,0,1,,,,",
    "000123,20240416,10500,734,,100,,タクシー,,0,0,0,1,2,1,,",
    "000123,20240417,5000,777,,100,,不明科目,,0,0,0,1,,,,",
    "000999,20240418,5000,734,,100,,他社,,0,0,0,1,,,,",
    "000123,20240420,21000,100,,501,,売上,,0,0,0,1,,,2,1",
    "000123,20240421,3090,734,,100,,バス代,,0,0,0,1,1,1,,",
    "000123,20240422,2000,734,,100,,税抜,,0,0,0,2,2,1,,",
    "000999,20240423,7000,734,,100,,他社２,,0,0,0,1,,,,",
    "000123,20240424,4000,100,,501,,雑収入,,0,0,0,1,,,,",
};
const char* const kFix[] = {
    "000123,20240415,10300,734,,100,,電車代,,0,0,0,1,1,1,,",
    "000123,20240417,5000,777,,100,,不明科目,,0,0,0,1,,,,",
};
const char* const kBad[] = {
    "000123,20240415,10300,734,,100,,電車代,,0,0,0,1,1,1,,",
    "000123,20240416,12.50,734,,100,,小数点,,0,0,0,1,,,,",
    "000123,20240417,3-200,734,,100,,内側の符号,,0,0,0,1,,,,",
    "000123,2024/04/18,5000,734,,100,,斜線の日付,,0,0,0,1,,,,",
    "000123,20240419,5000,7a4,,100,,英字の科目,,0,0,0,1,,,,",
    "000123,20240420,1234567890123,734,,100,,桁あふれ,,0,0,0,1,,,,",
    "000123,20240422,21000,100,,501,,売上,,0,0,0,1,,,2,1",
};
const char* const kClean[] = {
    "000123,20240415,10300,734,,100,,電車代,,0,0,0,1,1,1,,",
    "000123,20240420,21000,100,,501,,売上,,0,0,0,1,,,2,1",
};

std::vector<std::string> many_lines() {
  std::vector<std::string> out;
  char line[128];
  for (int n = 1; n <= 3000; ++n) {
    const int day = 1 + n % 28, month = 1 + n % 12;
    if (n % 2)
      std::snprintf(line, sizeof line, "000123,2024%02d%02d,%d,734,,100,,line %d,,0,0,0,1,%d,1,,", month, day, 1000 + n, n,
                    1 + n % 4 / 2);
    else
      std::snprintf(line, sizeof line, "000123,2024%02d%02d,%d,100,,501,,line %d,,0,0,0,1,,,2,1", month, day, 2000 + n, n);
    out.emplace_back(line);
  }
  return out;
}

class Seed : public Program {
 public:
  Seed(Runtime& rt, std::span<const char* const> lines) : Seed(rt, std::vector<std::string>(lines.begin(), lines.end())) {}
  Seed(Runtime& rt, std::vector<std::string> lines) : Program(rt, FormDef(kForm)), lines_(std::move(lines)) {
    on("E2E280OSEED-OPENED", [this] {
      files::LineFile text(256);
      bool ok = text.open("LINK.TXT", files::OpenMode::Output).ok();
      for (const std::string& l : lines_) ok = ok && text.write(text::fit(sj(l), 256).data()).ok();
      ok = text.close().ok() && ok;
      if (!ok) message_box(sj("LINK.TXT を書けません"));
      // The exporting program's link settings (no WINDIR here: drive C's root), its heading
      // only: the older location dialog needs them to open, and lists no location then.
      files::LineFile settings(256);
      bool set = settings.open("\\HARULNK.INI", files::OpenMode::Output).ok() &&
                 settings.write(text::fit("[LINK]", 256).data()).ok();
      set = settings.close().ok() && set;
      if (!set) message_box(sj("HARULNK.INI を書けません"));
      close_myself();
    });
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  using namespace hrb;
  r.add("E2E280OSEED", [](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<Seed>(rt, kMixed); });
  r.add("E2E280OSEED-CLEAN", [](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<Seed>(rt, kClean); });
  r.add("E2E280OSEED-PAGES", [](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<Seed>(rt, kPages); });
  r.add("E2E280OSEED-FIX", [](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<Seed>(rt, kFix); });
  r.add("E2E280OSEED-BAD", [](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<Seed>(rt, kBad); });
  r.add("E2E280OSEED-MANY", [](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<Seed>(rt, many_lines()); });
}
