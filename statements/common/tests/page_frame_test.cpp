// The statement page frame on a page made up here: how its opening ends on every state of the
// statement data, what the three keys store and leave for the hub, and what closing by the
// window frame does not do.  And the Enter walk: rows, skips, wrap, the refresh before the move.

#include <gtest/gtest.h>


#include "common/records/dka.h"
#include "common/records/layout_support.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "statements/common/enter_walk.h"
#include "statements/common/page_frame.h"
#include "testing/company/company.h"
#include "testing/company/tests/held_company.h"

namespace hrb::statements {
namespace {

constexpr const char* kFile = "DATA/D0001KA.DAT";

PageExit g_exit = PageExit::Hub;

void fresh(std::span<char> rec) {
  const DKA::Rec r = DKA::initialize();
  std::copy(r.view().begin(), r.view().end(), rec.begin());
}
void set_exit(PageExit code) { g_exit = code; }
const PageHub kHub{"DKA", &DKA::decl, DKA::kGeneral, &fresh, &set_exit};

using namespace form;

FormDef name_page_form() {
  FormDef f(screen("PAGEX", "見本", {0, 0, 400, 200}));
  f.add(edit("GNAME", {10, 10, 200, 22}).max_bytes(36));
  f.add(check("CHECK1", {10, 40, 200, 20}, "損益計算書に転記"));
  f.add(fkey("PF8", Key::F8, {10, 160, 90, 25}, "前画面 [F8]"));
  f.add(fkey("PF9", Key::F9, {110, 160, 90, 25}, "次画面 [F9]"));
  f.add(fkey("PF12", Key::F12, {210, 160, 90, 25}, "終了 [F12]"));
  return f;
}

// A page that keeps the taxpayer's name (GNAME) and, when CHECK1 is on, posts 999 into line 1;
// the names "UNREAD" and "WIDE" stand for a transfer that could not read its parameters and one
// whose line is too wide, each told by its message.
class NamePage : public StatementPage<DKA> {
 public:
  explicit NamePage(Runtime& rt) : StatementPage(rt, name_page_form(), kHub, {.first_field = {"GNAME"}}) {}
  static inline Opened seen = Opened::Failed;

 private:
  void scrdisplay() override { field("GNAME").set_text(text::fit(record().get(DKA::KA_NAME), 36)); }
  void opened(Opened o) override { seen = o; }
  // The name "REFUSE" stands for a part the page cannot store (a total too wide, say).
  void store() override {
    record().set(DKA::KA_NAME, field("GNAME").text(36));
    if (text::rtrim(field("GNAME").text()) == "REFUSE") refuse();
  }
  TransferResult transfer() override {
    if (!check("CHECK1").checked()) return {};
    record().set(DKA::KA_AOIRO_GAK.at(1), std::int64_t{999});
    TransferResult r;
    const std::string typed = field("GNAME").text();
    const std::string_view name = text::rtrim(typed);
    if (name == "UNREAD") {
      r.messages.push_back("UNREAD");
      r.no_parameters = r.failed_read = true;
    } else if (name == "WIDE") {
      r.messages.push_back("WIDE");
      r.too_wide = true;
    }
    return r;
  }
};

struct Fixture {
  testing::Harness h{{.mkinstall = false}};
  Fixture() {
    fixture::set_current(1);
    h.registry().add_library_screen("TESTPAGE", "PAGEX",
                                    [](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<NamePage>(rt); });
    g_exit = PageExit::Hub;
    NamePage::seen = Opened::Failed;
  }
  void store(int kind, std::string_view name, std::int64_t line40 = 0) {
    files::KeyedFile f(DKA::decl());
    ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
    DKA::Rec r = DKA::initialize();
    r.set(DKA::KA_GYOSYU_KBN, std::int64_t{kind});
    r.set(DKA::KA_NAME, name);
    r.set(DKA::KA_AOIRO_GAK.at(40), line40);
    ASSERT_EQ(f.write(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  DKA::Rec stored() {
    files::KeyedFile f(DKA::decl());
    DKA::Rec r;
    r.set(DKA::KA_KEY, std::int64_t{1});
    EXPECT_EQ(f.open(kFile, files::OpenMode::Input), "00");
    EXPECT_EQ(f.read(r), "00");
    EXPECT_EQ(f.close(), "00");
    return r;
  }
};

TEST(PageFrame, OpeningOnEveryStateOfTheStatementData) {
  struct Case { const char* name; int kind; int answer; Opened want; const char* shown; bool asked; bool open_after; };
  const Case cases[] = {
      {"missing file: created, nothing shown", 0, 0, Opened::Created, "", false, true},
      {"own kind: shown", 1, 0, Opened::Read, "KEPT", false, true},
      {"other kind, Yes: re-initialised, nothing shown", 3, box::IdYes, Opened::Reinitialised, "", true, true},
      {"other kind, No: the page closes and nothing of it runs", 3, box::IdNo, Opened::Declined, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (c.kind) f.store(c.kind, "KEPT");
    const std::string before = f.h.bytes(kFile);
    if (c.answer) f.h.answer(c.answer);
    ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
    // Declined, the page's own opening never runs: `seen` keeps the fixture's Failed.
    EXPECT_EQ(NamePage::seen, c.want == Opened::Declined ? Opened::Failed : c.want);
    EXPECT_EQ(f.h.is_open("PAGEX"), c.open_after);
    EXPECT_EQ(f.h.boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(f.h.last_box_text(), "業種が違います　初期化しますか");
    }
    if (c.want == Opened::Declined) {
      EXPECT_EQ(f.h.bytes(kFile), before);        // not a byte changed
      EXPECT_EQ(g_exit, PageExit::Hub);    // and the hub's walk ends
      bool no_default = false;   // YesNo, question icon, the second button (No) the default
      for (const std::string& line : f.h.trace_lines(false)) no_default |= line.find("style=292") != std::string::npos;
      EXPECT_TRUE(no_default);
      continue;
    }
    EXPECT_EQ(f.h.shows("GNAME"), c.shown);
    EXPECT_TRUE(f.h.control("GNAME").has_focus());
    // The opening wrote nothing; the page key stores the record it read or made.
    EXPECT_EQ(f.h.bytes(kFile), before);
    f.h.key("F12");
    EXPECT_FALSE(f.h.is_open("PAGEX"));
    const DKA::Rec r = f.stored();
    EXPECT_EQ(r.get_int(DKA::KA_GYOSYU_KBN), DKA::kGeneral);
    EXPECT_EQ(text::rtrim(r.get(DKA::KA_NAME)), c.shown);
  }
}

TEST(PageFrame, AFileOfAnotherLayoutIsToldAndKeptByteForByte) {
  Fixture f;
  {
    // The farm statements' layout under the same file id: 8070-byte records.
    const files::FileDecl farm{"DKA", 8070, {records::key({{0, 1}})}};
    files::KeyedFile k(farm);
    ASSERT_EQ(k.open(kFile, files::OpenMode::Output), "00");
    std::string rec(8070, ' ');
    rec[0] = '1';
    rec[1] = '3';
    ASSERT_EQ(k.write(rec.data()), "00");
    ASSERT_EQ(k.close(), "00");
  }
  const std::string before = f.h.bytes(kFile);
  f.h.answer(box::IdOK);
  ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
  EXPECT_EQ(f.h.last_box_text(), "業種が違います！");
  EXPECT_EQ(NamePage::seen, Opened::Failed);
  f.h.type("GNAME", "NEW");
  f.h.key("F12");                              // leaves, stores nothing over the other layout
  EXPECT_FALSE(f.h.is_open("PAGEX"));
  EXPECT_EQ(g_exit, PageExit::Hub);
  EXPECT_EQ(f.h.bytes(kFile), before);
}

TEST(PageFrame, EachKeyStoresThePagesPartAndLeavesItsExitCode) {
  struct Case { const char* key; PageExit code; bool post; };
  const Case cases[] = {{"F9", PageExit::Next, false}, {"F8", PageExit::Previous, true}, {"F12", PageExit::Hub, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Fixture f;
    f.store(1, "OLD");
    ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
    // Another screen writes its own part while the page is open: the save reads the record
    // again, so that part survives.
    f.store(1, "OLD", 4040);
    f.h.type("GNAME", "山田太郎");
    if (c.post) f.h.click("CHECK1");
    f.h.key(c.key);
    EXPECT_FALSE(f.h.is_open("PAGEX"));
    EXPECT_EQ(g_exit, c.code);
    const DKA::Rec r = f.stored();
    EXPECT_EQ(text::rtrim(r.get(DKA::KA_NAME)), sj("山田太郎"));
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(40)), 4040);
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(1)), c.post ? 999 : 0);
    EXPECT_TRUE(f.h.boxes().empty());
  }
}

TEST(PageFrame, AFailedSaveIsToldAndThePageStaysOpen) {
  Fixture f;
  f.store(1, "OLD");
  ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
  {
    // Record "1" gone while the page is open.
    files::KeyedFile k(DKA::decl());
    ASSERT_EQ(k.open(kFile, files::OpenMode::Output), "00");
    ASSERT_EQ(k.close(), "00");
  }
  f.h.type("GNAME", "NEW");
  f.h.answer(box::IdOK);
  f.h.key("F9");
  EXPECT_EQ(f.h.last_box_text(), "青色申告決算データのデータがありません！");
  EXPECT_EQ(g_exit, PageExit::Hub);   // the opening's: no key's code written
  EXPECT_TRUE(f.h.is_open("PAGEX"));
  EXPECT_EQ(f.h.shows("GNAME"), "NEW");
}

// Another program holding the company as a save holds it, past the wait, when the page saves
// (a page key), whether the record was read or made by the opening (which writes nothing): told
// once as the file in use, with the line that it can be made again, and not a byte written; the
// page keeps what was typed, and once the other program is done the same key saves.  (Before, a
// save said only that the statement data could not be updated, and an opening that it could not
// be made.)
TEST(PageFrame, AFileHeldByAnotherProgramIsToldOnceAsInUseAndTheSaveGoesThroughAfter) {
  const std::string in_use =
      "青色申告決算データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。";
  for (const bool made : {false, true}) {
    SCOPED_TRACE(made ? "a record the opening made" : "a record read");
    Fixture f;
    if (made) {
      files::KeyedFile k(DKA::decl());   // the file without record "1"
      ASSERT_EQ(k.open(kFile, files::OpenMode::Output), "00");
      ASSERT_EQ(k.close(), "00");
    } else {
      f.store(1, "OLD");
    }
    ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
    EXPECT_EQ(NamePage::seen, made ? Opened::Created : Opened::Read);
    EXPECT_TRUE(f.h.boxes().empty());
    f.h.type("GNAME", "NEW");
    const std::string before = f.h.bytes(kFile);
    {
      fixture::HeldCompany save;
      ASSERT_TRUE(save.holds());
      files::set_busy_wait(100);
      f.h.answer(box::IdOK);
      f.h.key("F9");
      files::set_busy_wait(0);
      ASSERT_EQ(f.h.boxes().size(), 1u);
      EXPECT_EQ(f.h.last_box_text(), in_use);
      EXPECT_EQ(f.h.bytes(kFile), before);
    }
    EXPECT_TRUE(f.h.is_open("PAGEX"));
    EXPECT_EQ(f.h.shows("GNAME"), "NEW");
    f.h.key("F9");
    EXPECT_FALSE(f.h.is_open("PAGEX"));
    EXPECT_EQ(g_exit, PageExit::Next);
    EXPECT_EQ(text::rtrim(f.stored().get(DKA::KA_NAME)), "NEW");
    EXPECT_EQ(f.h.boxes().size(), 1u);
  }
}

// A part the page refuses (told by the page), or a transfer that could not read what it hangs on
// (told by the save with the transfer's messages), writes nothing; the page stays open with what
// was typed, whichever key was pressed, and the hub is not sent on.  Mended, the same key saves
// and leaves.  (Before, the key left anyway and what was typed was lost.)
TEST(PageFrame, APartThePageRefusesWritesNoByteAndKeepsThePageOpen) {
  for (const char* key : {"F9", "F8", "F12"})
  for (const char* typed : {"REFUSE", "UNREAD"}) {
    SCOPED_TRACE(std::string(key) + " " + typed);
    Fixture f;
    f.store(1, "OLD");
    const std::string before = f.h.bytes(kFile);
    ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
    f.h.type("GNAME", typed);
    f.h.click("CHECK1");
    if (std::string_view(typed) == "UNREAD") f.h.answer(box::IdOK);
    f.h.key(key);
    if (std::string_view(typed) == "UNREAD") {
      EXPECT_EQ(f.h.last_box_text(), "UNREAD");
    }
    EXPECT_EQ(f.h.bytes(kFile), before);   // neither the part nor the posting
    EXPECT_EQ(g_exit, PageExit::Hub);      // the opening's: the walk does not go on
    ASSERT_TRUE(f.h.is_open("PAGEX"));
    EXPECT_EQ(f.h.shows("GNAME"), typed);
    EXPECT_TRUE(f.h.control("CHECK1").checked());
    // The next save starts afresh.
    f.h.type("GNAME", "NEW");
    f.h.key("F9");
    EXPECT_FALSE(f.h.is_open("PAGEX"));
    EXPECT_EQ(g_exit, PageExit::Next);
    const DKA::Rec r = f.stored();
    EXPECT_EQ(text::rtrim(r.get(DKA::KA_NAME)), "NEW");
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(1)), 999);
  }
}

// A transfer's other refusals (a line too wide) are told by the save, which stores the page: a
// page whose save they keep back refuses it itself.
TEST(PageFrame, ATransferRefusedButReadIsToldAndStored) {
  Fixture f;
  f.store(1, "OLD");
  ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
  f.h.type("GNAME", "WIDE");
  f.h.click("CHECK1");
  f.h.answer(box::IdOK);
  f.h.key("F9");
  EXPECT_EQ(f.h.last_box_text(), "WIDE");
  EXPECT_FALSE(f.h.is_open("PAGEX"));
  EXPECT_EQ(text::rtrim(f.stored().get(DKA::KA_NAME)), "WIDE");
}

TEST(PageFrame, ClosingByTheWindowFrameStoresNothing) {
  Fixture f;
  f.store(1, "OLD");
  g_exit = PageExit::Next;   // as the page before it left
  ASSERT_GE(f.h.open("TESTPAGE", "PAGEX"), 0);
  f.h.type("GNAME", "NEW");
  f.h.frame_close("PAGEX");
  EXPECT_FALSE(f.h.is_open("PAGEX"));
  EXPECT_EQ(g_exit, PageExit::Hub);   // the opening said "back to the hub"
  EXPECT_EQ(text::rtrim(f.stored().get(DKA::KA_NAME)), "OLD");
}

// ---- The Enter walk ------------------------------------------------------------------------

TEST(EnterWalk, RowsSkipsWrapAndTheRefreshBeforeTheMove) {
  testing::Harness h{{.mkinstall = false}};
  int refreshed = 0;
  form::Program* page = nullptr;
  EnterWalk walk;
  walk.rows({"GN", "GK#"}, 3).field("GX").field("GT");
  // GK2 takes no typing; GX is passed over by the page's own rule; GT's Enter is the page's own.
  walk.skip_if([](const WalkField& w) { return w.name == "GX"; }).own("GT");
  h.add_screen(
      "TESTWALK", "WALK",
      [] {
        FormDef f(screen("WALK", "walk", {0, 0, 400, 300}));
        f.add(edit("GN", {10, 10, 100, 22}).array(3, 0, 30));
        for (int n = 1; n <= 3; ++n) {
          static const char* names[] = {"GK1", "GK2", "GK3"};
          const RowBuilder r = field(names[n - 1], {120, 10 + (n - 1) * 30, 100, 22}, "ZZZ9");
          f.add(n == 2 ? r.display_only() : r);
        }
        f.add(edit("GX", {10, 200, 100, 22}));
        f.add(edit("GT", {10, 230, 100, 22}));
        return f;
      },
      [&](testing::ScratchScreen& s) {
        page = &s;
        walk.bind(s, {"GK#"}, [&] { ++refreshed; });
        EXPECT_FALSE(s.has_binding("GT", Event::Return));
      });
  ASSERT_GE(h.open("TESTWALK", "WALK"), 0);
  ASSERT_NE(page, nullptr);
  form::Program& p = *page;
  struct Step { WalkField from; WalkField to; int refreshes; };
  const Step steps[] = {
      {{"GN", 1}, {"GK1", 0}, 0},
      {{"GK1", 0}, {"GN", 2}, 1},   // an amount column: refreshed first
      {{"GN", 2}, {"GN", 3}, 0},    // GK2 takes no typing
      {{"GK3", 0}, {"GT", 0}, 1},   // GX passed over by the page's rule
      {{"GT", 0}, {"GN", 1}, 0},    // wraps
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.from.name + "(" + std::to_string(s.from.element) + ")");
    EXPECT_EQ(walk.next(p, s.from), s.to);
  }
  for (const Step& s : steps) {
    if (s.from.name == "GT") continue;   // not bound: the page's own
    refreshed = 0;
    h.focus(s.from.element ? s.from.name + "(" + std::to_string(s.from.element) + ")" : s.from.name);
    h.key("Enter");
    EXPECT_EQ(refreshed, s.refreshes);
    EXPECT_TRUE(p.control(s.to.name, s.to.element).has_focus()) << s.from.name;
  }
}

}  // namespace
}  // namespace hrb::statements
