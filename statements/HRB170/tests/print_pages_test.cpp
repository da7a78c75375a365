// The farm blue return's first printed page: the record against its layout, a filled statement
// record against a golden text, the signs in the zone of the last digit and the names cut on a
// character.
#include <gtest/gtest.h>

#include <string>

#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/layout.h"
#include "runtime/text/text.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;

print::Registry& layouts() {
  static print::Registry reg{{HRB_SOURCE_DIR "/layouts"}};
  return reg;
}

DKA170::Rec filled() {
  DKA170::Rec ka = DKA170::initialize();
  ka.set(R::KA_NENGOU, sj("令和"));
  ka.set(R::KA_NENDO, std::int64_t{6});
  ka.set(R::KA_SAKUSEI_NENGOU, sj("令和"));
  ka.set(R::KA_SAKUSEIBI, std::int64_t{70215});
  ka.set(R::KA_ADDR1, sj("長野県上田市中央１－２－３"));
  ka.set(R::KA_KANA, sj("ﾀﾅｶ ｲﾁﾛｳ"));
  ka.set(R::KA_NAME, sj("田中　一郎"));
  ka.set(R::KA_GYOUSYU, sj("稲作・野菜"));
  ka.set(R::KA_YAGOU, sj("みどり農園"));
  ka.set(R::KA_TEL, "0268-11-2222");
  ka.set(R::KA_ZEI_NAME, sj("鈴木税理士"));
  ka.set(R::KA_KAISI_MM, std::int64_t{1});
  ka.set(R::KA_KAISI_DD, std::int64_t{1});
  ka.set(R::KA_OWARI_MM, std::int64_t{12});
  ka.set(R::KA_OWARI_DD, std::int64_t{31});
  for (int n = 1; n <= R::kBlueLines; ++n) ka.set(R::KA_AOIRO_GAK.at(n), std::int64_t{n * 1000});
  ka.set(R::KA_AOIRO_GAK.at(36), std::int64_t{-1234});
  ka.set(R::KA_AOIRO_KMK.at(8), sj("租税公課"));
  ka.set(R::KA_AOIRO_KMK.at(18), sj("作業用衣料費等"));   // 14 bytes, printed whole
  ka.set(R::KA_AOIRO_KMK.at(38), sj("作業用衣料費等"));   // printed in 12
  return ka;
}

TEST(FarmPrint, ThePageRecordIsItsLayoutsRecordAndEveryFieldPrints) {
  EXPECT_EQ(print::check_record(layouts().get("HRB170A"), HRB170A::kGroup, HRB170A::kSize, HRB170A::kFields, true),
            std::vector<std::string>{});
}

TEST(FarmPrint, AFilledRecordPrintsAsTheGoldenTextSays) {
  print::Job job{"PRTA4L", {{"HRB170A", "SCREEN", std::string(farm_blue_page_1(filled()).view()), {}}}, {}};
  const auto r = print::check_golden(print::golden_text(job, layouts()), HRB_TEST_DATA_DIR "/farm_pages.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(FarmPrint, SignsInTheLastZoneAndNamesCutOnACharacter) {
  DKA170::Rec ka = filled();
  const HRB170A::Rec p = farm_blue_page_1(ka);
  const std::string_view v = p.view();
  EXPECT_EQ(v.size(), 1058u);
  // Line 36 (offset 280): -1,234 as eight digits and the 4 in the negative zone.
  EXPECT_EQ(v.substr(280, 8), "00000123");
  EXPECT_EQ(static_cast<unsigned char>(v[288]), 0x54);
  EXPECT_EQ(v.substr(257, 14), sj("作業用衣料費等"));
  EXPECT_EQ(v.substr(394, 12), sj("作業用衣料費"));
  EXPECT_EQ(v.substr(166, 6), "070215");
  EXPECT_EQ(v.substr(1050, 8), sj("令和令和"));
  // A half-width letter first: the twelfth byte would split a character, a blank instead.
  ka.set(R::KA_AOIRO_KMK.at(43), sj("A作業用衣料費"));
  EXPECT_EQ(farm_blue_page_1(ka).view().substr(628, 12), sj("A作業用衣料 "));
}

}  // namespace
}  // namespace hrb::hrb170
