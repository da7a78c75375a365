// E2EASSETS: screens of the scenario tests only, never part of an installation.  For the
// rate-table scenario they put into the installation what no screen of the system writes: an
// old-rate text with a life given twice (E2EASSETS "BADTEXT") and a set of the new-rate table
// that lacks the life 4 ("GAPSET"), then close themselves.  "HRB964" is the screen of the
// program HRB964, which the scenario runner reaches only as a library's screen.
#include <fstream>

#include "assets/HRB964/cattle_screen.h"

#include "common/file_ids.h"
#include "common/records/skrs.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

void bad_text() {
  std::ofstream out("旧減価償却率表.CSV", std::ios::binary);
  for (const char* l : {"耐用年数,旧定額法,旧定率法", "2,0.500,0.684", "3,0.333,0.536", "3,0.334,0.536"})
    out << sj(l) << "\r\n";
}

void gap_set() {
  files::KeyedFile f(SKRS::decl());
  if (!f.open(common::FileIds().path("SKRS"), files::OpenMode::IO).ok()) return;
  for (int life : {2, 3, 5}) {
    SKRS::Rec r;
    r.set(SKRS::KRS_TEKIYOUYM, 203004);
    r.set(SKRS::KRS_TAIYONEN, life);
    r.set(SKRS::KRS_TEIGAKU, 1000 / life);
    r.set(SKRS::KRS_TEIRITU, 2000 / life);
    r.set(SKRS::KRS_KAITEIRITU, 0);
    r.set(SKRS::KRS_HOSYORITU, 0);
    files::ignore(f.write(r), "a seed for a scenario");
  }
  files::ignore(f.close(), "a seed for a scenario");
}

class Seed : public form::Program {
 public:
  Seed(form::Runtime& rt, const char* name, void (*fill)())
      : Program(rt, form::FormDef(name, sj("テスト用"), {0, 0, 200, 100})) {
    on(std::string(name) + "-OPENED", [this, fill] {
      fill();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add("BADTEXT", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "BADTEXT", &hrb::bad_text);
  });
  r.add("HRB964", &hrb::assets::make_cattle_screen);
  r.add("GAPSET", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "GAPSET", &hrb::gap_set);
  });
}
