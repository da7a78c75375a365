// The asset masters' writers beside another program that holds the company as a save holds it,
// past the wait: the asset card's registration and the fixed-asset table's F2.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/held_company.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;

std::string path(std::string_view id) { return common::FileIds().path(id); }

void enter(testing::Harness& h, const char* control, const char* text) {
  ASSERT_TRUE(h.type(control, text)) << control;
  h.key("Enter");
}

struct Writer {
  const char* what;
  const char* fid;                                   // the file it writes
  const char* label;                                 // as the message names it
  std::function<void(testing::Harness&)> type;       // the screen opened, what is stored typed
  bool asks;                                         // the store asks first (answered Yes)
  std::function<void(testing::Harness&)> store;      // the key that stores it
  std::function<bool()> stored;                      // what was typed is in the file
};

// Each writer stores while the company is held: told once as the file in use, with the line
// that the store can be made again, and not a byte of the file written; the screen keeps what
// was typed, and once the other program is done the same key stores it.  (Before, the card told
// that the master could not be updated, and the table screen that its table would not open,
// closing.)
TEST(AssetMasters, AFileHeldByAnotherProgramIsToldOnceAsInUseAndTheStoreGoesThroughAfter) {
  const Writer writers[] = {
      {"the asset card registers an asset", "DKS ", "固定資産マスタ",
       [](testing::Harness& h) {
         ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
         enter(h, "GI-CODE", "203");
         h.key("Enter");   // the method
         h.key("Enter");   // the structure
         h.key("Enter");   // the detail
         enter(h, "GI-SYUTOKUBI", "20230401");
         enter(h, "GI-TAIYONEN", "6");
         enter(h, "GI-SYUTOKUGK", "1000000");
         enter(h, "GI-ZTYOBOGK", "500000");
         for (int i = 0; i < 6; ++i) h.key("Enter");   // to the confirmation
         ASSERT_TRUE(h.control("GI-KAKUNIN-Y").has_focus());
       },
       false, [](testing::Harness& h) { h.click("GI-KAKUNIN-Y"); },
       [] { return testing::read_all<DKS::Rec>(DKS::decl(), path("DKS ")).size() == 1; }},
      {"the fixed-asset table creates a kind", "DKT ", "固定資産テーブル",
       [](testing::Harness& h) {
         ASSERT_GE(h.open("HRB960.DLL", "HRB960"), 0);
         enter(h, "GI-SYORIKB", "1");
         enter(h, "GI-SENTAKU", "1");
         enter(h, "GI-CODE", "210");
         enter(h, "GI-SYURUI", "器具備品");
         enter(h, "GI-SYOGEN", "95");
       },
       true, [](testing::Harness& h) { h.key("F2"); },
       [] {
         for (const DKT::Rec& r : testing::read_all<DKT::Rec>(DKT::decl(), path("DKT ")))
           if (r.get_int(DKT::KT_KMCD) == 210) return true;
         return false;
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    testing::Harness h;
    fixture::make_company();
    DKT::Rec kind;
    kind.initialize();
    kind.set(DKT::KT_KMCD, 203);
    kind.set(DKT::KT_SYURUI, sj("機械装置"));
    kind.set(DKT::KT_SYOGEN, 95);
    fixture::write_file(DKT::decl(), "DKT", std::vector<DKT::Rec>{kind});
    {
      // The register there, empty, so that the save holds it too.
      files::KeyedFile ks(DKS::decl());
      ASSERT_EQ(ks.open(path("DKS "), files::OpenMode::Output), "00");
      ASSERT_EQ(ks.close(), "00");
    }
    w.type(h);
    const std::string file = files::map_name(path(w.fid)).path.string();
    const std::string before = h.bytes(file);
    {
      fixture::HeldCompany save;
      ASSERT_TRUE(save.holds());
      files::set_busy_wait(100);
      const std::size_t boxes = h.boxes().size();
      if (w.asks) h.answer(IdYes);
      h.answer(IdOK);
      w.store(h);
      files::set_busy_wait(0);
      std::size_t told = 0;
      for (std::size_t i = boxes; i < h.boxes().size(); ++i) told += h.boxes()[i]->text.find(sj("使用中")) != std::string::npos;
      EXPECT_EQ(told, 1u);
      EXPECT_EQ(h.last_box_text(),
                std::string(w.label) + "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。");
      EXPECT_EQ(h.bytes(file), before);
      EXPECT_FALSE(w.stored());
    }
    if (w.asks) h.answer(IdYes);
    w.store(h);
    EXPECT_TRUE(w.stored());
  }
}

}  // namespace
}  // namespace hrb
