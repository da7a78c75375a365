// A change of records the screen loaded: locked with what it loaded, refused whole when another
// program changed them since, and told in the one box that offers to load them again.
#include "common/whole_change.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/changed_since_loaded.h"
#include "runtime/files/file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/screen.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

files::FileDecl decl() { return {"TST", 8, {files::KeyDecl{{{0, 4}}}}}; }

// Another program's rewrite of record `id` of K.DAT, committed in a process of its own.
bool other_program_rewrites(const std::string& rec) {
  const pid_t pid = fork();
  if (pid == 0) {
    files::KeyedFile o(decl());
    _exit(o.open("K.DAT", files::OpenMode::IO).ok() && o.rewrite(rec).ok() && o.close().ok() ? 0 : 1);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  return WIFEXITED(ws) && WEXITSTATUS(ws) == 0;
}

TEST(WholeChange, AChangeOverAnotherProgramsChangeStoresNothingAndOffersToLoadAgain) {
  testing::Harness h({.mkinstall = false});
  form::Program* screen = nullptr;
  h.add_screen("", "CARD", [] { return form::FormDef(form::screen("CARD", "台帳", {0, 0, 300, 200})); },
               [&](testing::ScratchScreen& s) { screen = &s; });
  ASSERT_GE(h.open_program_screen("CARD"), 0);
  files::KeyedFile f(decl());
  ASSERT_EQ(f.open("K.DAT", files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(std::string("0001aaaa")), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", files::OpenMode::IO), "00");

  files::Loaded loaded;
  ASSERT_TRUE(loaded.get(f, std::string("0001    ")));
  ASSERT_EQ(files::commit_all(), "00");
  {
    WholeChange change({&f});
    EXPECT_TRUE(change.lock(loaded));   // nothing changed it: the change goes on
    files::abandon_unit({&f});
  }
  ASSERT_TRUE(other_program_rewrites("0001bbbb"));
  WholeChange change({&f});
  EXPECT_FALSE(change.lock(loaded));
  EXPECT_TRUE(change.changed());
  EXPECT_EQ(change.file(), f.host_path());
  EXPECT_FALSE(change.commit());
  EXPECT_EQ(change.text(sj("更新出来ませんでした！")), changed_since_loaded_text());
  EXPECT_EQ(to_utf8(changed_since_loaded_text()).rfind("他のプログラムが、このデータを変更しました。\r（この画面に読み込んだ後の変更です。）", 0), 0u);

  h.answer(form::box::IdYes);
  EXPECT_TRUE(ask_to_load_again(*screen));
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.boxes()[0]->text, load_again_text());
  EXPECT_EQ(to_utf8(load_again_text()).rfind(to_utf8(changed_since_loaded_text()), 0), 0u);
  EXPECT_NE(to_utf8(load_again_text()).find("読み込み直しますか？"), std::string::npos);
  EXPECT_EQ(h.boxes()[0]->title, sj("台帳"));
  EXPECT_EQ(h.boxes()[0]->style & form::box::DefaultButton2, form::box::DefaultButton2);   // Enter keeps what was typed
  h.answer(form::box::IdNo);
  EXPECT_FALSE(ask_to_load_again(*screen));

  ASSERT_EQ(files::commit_all(), "00");
  const files::Got<std::string> now = f.get(std::string("0001    "));
  ASSERT_TRUE(now);
  EXPECT_EQ(*now, "0001bbbb");   // the other program's change stands
}

}  // namespace
}  // namespace hrb::common
