// E2E280SEED: a screen of the accounting-link scenarios only, never part of an installation.  The
// scenarios open it on the company they have just created through the setup menu: it turns the
// company's accounting link on (JM-KLINKKB 1), writes the link text LINK.TXT into the program
// folder (the lines carry the company's own code, one line another company's) and names it in
// RB280PATH.INI as the location dialog would have; then it closes itself.  E2E280GOOD does the
// same with the good lines alone, which one balance update posts every one of; E2E280PATH names
// LINK.TXT in RB280PATH.INI again, as the location dialog does when the user chooses the text
// once more, and closes.  Three more screens of
// the library: E2E280NEXT, hidden, writes LINK.TXT again a second after it opens, with three
// other lines, as the exporting program writing its next export under the same name would;
// E2E280MORE likewise appends the three lines to LINK.TXT, as an exporting program adding its
// next lines to the text would; E2E280TEXT shows the lines of LINK.TXT and of LINK_未更新.TXT
// each in a box, for the transcript.
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;

constexpr Row kForm[] = {screen("E2E280SEED", "seed", {10, 10, 200, 100})};
constexpr Row kGoodForm[] = {screen("E2E280GOOD", "good", {10, 10, 200, 100})};
constexpr Row kPathForm[] = {screen("E2E280PATH", "path", {10, 10, 200, 100})};
constexpr Row kNextForm[] = {screen("E2E280NEXT", "next", {10, 10, 200, 100}), timer("TIMER1", 1000)};
constexpr Row kMoreForm[] = {screen("E2E280MORE", "more", {10, 10, 200, 100}), timer("TIMER1", 1000)};
constexpr Row kTextForm[] = {screen("E2E280TEXT", "text", {10, 10, 200, 100})};

// The lines after a heading: good lines tax included and excluded, a date outside the year, an
// unknown account (777), another company's line, a sale.
const char* const kLines[] = {
    "{c},20240415,11000,734,,100,,電車代,,0,0,0,1,,,,",
    "{c},20230415,5000,734,,100,,前年,,0,0,0,1,,,,",
    "{c},20240416,10000,734,,100,,,,0,0,0,2,,,,",
    "{c},20240417,5000,777,,100,,不明科目,,0,0,0,1,,,,",
    "000999,20240418,5000,734,,100,,,,0,0,0,1,,,,",
    "{c},20240420,22000,100,,501,,売上,,0,0,0,1,,,,",
};

// The good lines alone: travel tax included and excluded, a sale.
const char* const kGoodLines[] = {
    "{c},20240415,11000,734,,100,,電車代,,0,0,0,1,,,,",
    "{c},20240416,10000,734,,100,,,,0,0,0,2,,,,",
    "{c},20240420,22000,100,,501,,売上,,0,0,0,1,,,,",
};

// The lines of the next export.
const char* const kNextLines[] = {
    "{c},20240501,3300,734,,100,,次の一,,0,0,0,1,,,,",
    "{c},20240502,4400,734,,100,,次の二,,0,0,0,1,,,,",
    "{c},20240503,5500,734,,100,,次の三,,0,0,0,1,,,,",
};

// The company's code, six digits.
std::string company_code() {
  common::FileIds ids;
  files::KeyedFile jm(DJM::decl());
  DJM::Rec r;
  r.initialize();
  r.set(DJM::JM_KEY, std::int64_t{1});
  if (jm.open(ids.fget_prc("DJM "), files::OpenMode::Input).ok()) files::ignore(jm.read(r), "a code 0 shows in the transcript");
  files::ignore(jm.close(), "opened for input");
  char code[8];
  std::snprintf(code, sizeof code, "%06lld", static_cast<long long>(r.get_int(DJM::JM_JCOD)));
  return code;
}

// LINK.TXT written with `lines` ("{c}" the company's code), after a heading when one is given;
// with `mode` Extend the lines are appended.
template <std::size_t N>
void write_link(const char* heading, const char* const (&lines)[N], files::OpenMode mode = files::OpenMode::Output) {
  const std::string code = company_code();
  files::LineFile text(256);
  files::ignore(text.open("LINK.TXT", mode), "the scenario shows the import");
  if (heading) files::ignore(text.write(text::fit(sj(heading), 256).data()), "as the open");
  for (const char* l : lines) {
    std::string s = l;
    if (s.rfind("{c}", 0) == 0) s.replace(0, 3, code);
    files::ignore(text.write(text::fit(sj(s), 256).data()), "as the open");
  }
  files::ignore(text.close(), "as the open");
}

// RB280PATH.INI naming LINK.TXT, as the location dialog leaves it.
void name_link() {
  files::LineFile last(64);
  files::ignore(last.open("RB280PATH.INI", files::OpenMode::Output), "the scenario shows the import");
  files::ignore(last.write(text::fit("LINK.TXT", 64).data()), "as the open");
  files::ignore(last.close(), "as the open");
}

template <bool Good>
class Seed : public Program {
 public:
  explicit Seed(Runtime& rt) : Program(rt, FormDef(Good ? kGoodForm : kForm)) {
    on(Good ? "E2E280GOOD-OPENED" : "E2E280SEED-OPENED", [this] { opened(); });
  }

 private:
  void opened() {
    common::FileIds ids;
    files::KeyedFile jm(DJM::decl());
    DJM::Rec r;
    r.initialize();
    r.set(DJM::JM_KEY, std::int64_t{1});
    if (jm.open(ids.fget_prc("DJM "), files::OpenMode::IO).ok() && jm.read(r).ok()) {
      r.set(DJM::JM_KLINKKB, std::int64_t{1});
      files::ignore(jm.rewrite(r), "the scenario's transcript shows what follows");
    }
    files::ignore(jm.close(), "as the rewrite");
    if constexpr (Good) write_link("会社,日付,金額,借方,借補,貸方", kGoodLines);
    else write_link("会社,日付,金額,借方,借補,貸方", kLines);
    name_link();
    close_myself();
  }
};

class Path : public Program {
 public:
  explicit Path(Runtime& rt) : Program(rt, FormDef(kPathForm)) {
    on("E2E280PATH-OPENED", [this] {
      name_link();
      close_myself();
    });
  }
};

// Hidden at once, so that the import screen opens beside it as from the menu; a second later it
// writes the text (E2E280NEXT) or appends to it (E2E280MORE) and closes.
template <bool Append>
class Next : public Program {
 public:
  explicit Next(Runtime& rt) : Program(rt, FormDef(Append ? kMoreForm : kNextForm)) {
    on(Append ? "E2E280MORE-OPENED" : "E2E280NEXT-OPENED", [this] {
      show(ShowMode::Hide);
      timer("TIMER1").set_active(true);
    });
    on("TIMER1-TIMER", [this] {
      timer("TIMER1").set_active(false);
      write_link(nullptr, kNextLines, Append ? files::OpenMode::Extend : files::OpenMode::Output);
      close_myself();
    });
  }
};

class Text : public Program {
 public:
  explicit Text(Runtime& rt) : Program(rt, FormDef(kTextForm)) {
    on("E2E280TEXT-OPENED", [this] {
      for (const std::string& name : {std::string("LINK.TXT"), sj("LINK_未更新.TXT")}) {
        std::string shown = name + ":";
        files::LineFile text(256);
        if (text.open(name, files::OpenMode::Input).ok()) {
          std::string line(256, ' ');
          while (text.read(line.data()).ok()) shown += "\r\n" + std::string(text::rtrim(line));
          files::ignore(text.close(), "opened for input");
        } else {
          shown += sj("（なし）");
        }
        message_box(shown);
      }
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::Seed<false>>("E2E280SEED");
  r.add<hrb::Seed<true>>("E2E280GOOD");
  r.add<hrb::Path>("E2E280PATH");
  r.add<hrb::Next<false>>("E2E280NEXT");
  r.add<hrb::Next<true>>("E2E280MORE");
  r.add<hrb::Text>("E2E280TEXT");
}
