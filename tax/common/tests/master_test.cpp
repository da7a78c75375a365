// A period's consumption-tax master: the three records built from the work area as the files
// keep them, loaded back, stored beside the other method's records, completed when a companion
// is missing, deleted record by record, a write failure named, and the company marked unsaved.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/records/scms.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "tax/common/master.h"
#include "tax/common/period.h"
#include "tax/simplified/work_area.h"
#include "testing/company/company.h"

namespace hrb::tax {
namespace {

using W = simplified::WorkArea;
using simplified::group;
using simplified::load_period;
using simplified::open_company;
using simplified::store_period;

std::string hex(std::string_view b) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : b) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// The record of a 2-byte key in the file of a company id.
template <class Rec>
std::optional<Rec> read_key(const files::FileDecl& decl, std::string_view id, std::string_view key) {
  Rec r;
  std::copy(key.begin(), key.end(), r.data());
  return testing::read_by_key(decl, fixture::path_of(id), r);
}

struct TaxMaster : ::testing::Test {
  testing::Harness h;
  DJM::Rec jm = fixture::make_company({.bookkeeping = 2, .save_mark = 1});
  common::FileIds ids;
  TaxFiles files;
  W::Rec w;

  void SetUp() override {
    w.initialize();
    open_company(w, jm, Eras{});
    ASSERT_EQ(files.open(ids), files::status::kOk);
    // Figures in every group and class: sales 1000 g + c, returns 10 c.
    for (int g = 0; g < kGroups; ++g) {
      for (int c = 1; c <= kClasses; ++c) {
        w.set(group(g).sales.at(c), 1000 * (g + 1) + c);
        w.set(group(g).returns.at(c), 10 * c);
      }
      w.set(group(g).exempt, 7 + g);
      w.set(group(g).nontaxable, 70 + g);
      w.set(group(g).bad_debts, 500 + g);
      w.set(group(g).collections, 50 + g);
    }
    w.set(W::WK_SNK.at(1), 123);
    w.set(W::WK_SNK.at(26), -45);
    w.set(W::RSTX_SNK.at(1), 999);     // the stored lines: not what a store writes
    w.set(W::RSTX_KBN.at(6), 1);
    w.set(W::RSTX_SCD.at(1), 1);       // purchases the aggregation found: never stored here
    w.set(W::RSTX_SHIKZ.at(1), 8000);
  }
  void TearDown() override { files.close(); }
};

TEST_F(TaxMaster, StoreWritesTheThreeRecordsWholeAndMarksTheCompanyUnsaved) {
  ASSERT_EQ(store_period(files, w, 1, 60101, 61231), std::nullopt);
  files.close();
  const auto tx = read_key<DTX::Rec>(DTX::decl(), "DTX ", "11");
  const auto tx2 = read_key<DTX2::Rec>(DTX2::decl(), "DTX2", "11");
  const auto tx3 = read_key<DTX3::Rec>(DTX3::decl(), "DTX3", "11");
  ASSERT_TRUE(tx && tx2 && tx3);
  EXPECT_EQ(tx->get_int(DTX::TX_ST_KIKAN), 60101);
  EXPECT_EQ(tx->get_int(DTX::TX_ST_KIKAN2), 60101);
  EXPECT_EQ(tx->get_int(DTX::TX_EN_KIKAN2), 61231);
  EXPECT_EQ(tx->get_int(DTX::TX_SNK.at(1)), 123);
  EXPECT_EQ(tx->get_int(DTX::TX_SNK.at(26)), -45);
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(tx->get_int(DTX::TX_UKBN3P.at(c)), c);
    EXPECT_EQ(tx->get(DTX::TX_MINASI4P.at(c)), Decimal(100 - 10 * c));
    EXPECT_EQ(tx->get_int(DTX::TX_URIKZ4P.at(c)), 2000 + c);
    EXPECT_EQ(tx->get_int(DTX::TX_UHEN3P.at(c)), 10 * c);
  }
  // The amount without tax is the class's taxable sales, converted once (5 %: factor 105).
  EXPECT_EQ(tx->get_int(DTX::TX_UZEI3P.at(1)), 1001 * 100 / 105 - 10 * 100 / 105);
  EXPECT_EQ(tx->get_int(DTX::TX_MZEIURI4P), 8);
  EXPECT_EQ(tx->get_int(DTX::TX_HKZURI3P), 70);
  EXPECT_EQ(tx->get_int(DTX::TX_KBN.at(6)), 1);
  EXPECT_EQ(tx->get_int(DTX::TX_KASIDAORE4P), 501);
  EXPECT_EQ(tx->get_int(DTX::TX_KAISYU3P), 50);
  for (int k = 1; k <= DTX::kPurchases; ++k) {
    EXPECT_EQ(std::string(tx->view().substr(DTX::TX_SCD.at(k).off, 2)), "00");
    EXPECT_EQ(tx->get_int(DTX::TX_SHIKZ.at(k)), 0);
  }
  // Class 6 of the older groups in DTX2: code 6, ratio 40.0 (packed 00 40 0C).
  EXPECT_EQ(tx2->get_int(DTX2::TX2_UKBN3P), 6);
  EXPECT_EQ(tx2->get_int(DTX2::TX2_URIKZ4P), 2006);
  EXPECT_EQ(hex(tx2->view().substr(DTX2::TX2_MINASI3P.off, 3)), "00 40 0C");
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(tx3->get_int(DTX3::TX3_UKBN5P.at(c)), c);
    EXPECT_EQ(tx3->get_int(DTX3::TX3_URIKZ6P.at(c)), 4000 + c);
    EXPECT_EQ(tx3->get(DTX3::TX3_MINASI6P.at(c)), Decimal(100 - 10 * c));
  }
  EXPECT_EQ(hex(tx3->view().substr(DTX3::TX3_MINASI5P.at(1).off, 3)), "00 90 0C");
  EXPECT_EQ(tx3->get_int(DTX3::TX3_MZEIURI5P), 9);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_KAISYU6P), 53);
  EXPECT_EQ(tx3->get(DTX3::TX3_YOBI), std::string(768, ' '));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 0);
}

TEST_F(TaxMaster, LoadGivesBackWhatWasStored) {
  ASSERT_EQ(store_period(files, w, 4, 60401, 60630), std::nullopt);
  W::Rec back;
  back.initialize();
  const Loaded l = load_period(files, back, 4);
  ASSERT_TRUE(l.found);
  EXPECT_FALSE(l.missing2 || l.missing3 || l.failure);
  EXPECT_EQ(back.get(W::RSTX_TXKEY), "41");
  EXPECT_EQ(back.get_int(W::RSTX_EN_KIKAN), 60630);
  for (int g = 0; g < kGroups; ++g)
    for (int c = 1; c <= kClasses; ++c) {
      EXPECT_EQ(back.get_int(group(g).sales.at(c)), w.get_int(group(g).sales.at(c)));
      EXPECT_EQ(back.get_int(group(g).ukbn.at(c)), c);
      // Computed on the load (factors as the work area holds them: 100 in a fresh area).
      EXPECT_EQ(back.get_int(group(g).taxable.at(c)), 1000 * (g + 1) + c - 10 * c);
    }
  EXPECT_EQ(back.get_int(W::RSTX_KASIDAORE6P), 503);
  EXPECT_EQ(back.get_int(W::RSTX_SNK.at(1)), 123);
  EXPECT_EQ(back.get_int(W::WK_SNK.at(1)), 123);   // the stored lines are those prepared again
  EXPECT_EQ(back.get_int(W::RSTX_SHIKZ.at(1)), 0);
  EXPECT_FALSE(load_period(files, back, 2).found);
}

// A period's record whose bytes say another period than the key it is stored under, or stored
// under another key than its bytes say: damage, told as a read that failed, never a period with
// no data (which the page would store a fresh record for beside it).
TEST_F(TaxMaster, ARecordUnderAnotherKeyIsDamageNeverNoData) {
  ASSERT_EQ(store_period(files, w, 4, 60401, 60630), std::nullopt);
  fixture::garble_record("DTX ", "41", 0, "7");
  W::Rec back;
  back.initialize();
  Loaded l = load_period(files, back, 4);
  EXPECT_FALSE(l.found);
  ASSERT_TRUE(l.failure);
  EXPECT_EQ(l.failure->file_id, "DTX ");
  EXPECT_EQ(l.failure->status, files::status::kDamaged);
  // And the period its bytes say: stored under 41, it is no period 7 either.
  W::Rec seven;
  seven.initialize();
  l = load_period(files, seven, 7);
  ASSERT_TRUE(l.failure);
  EXPECT_EQ(l.failure->status, files::status::kDamaged);
  EXPECT_FALSE(load_period(files, seven, 2).failure);
}

TEST_F(TaxMaster, TheStandardRecordBesideItIsNeverTouched) {
  DTX::Rec standard;
  standard.initialize();
  standard.set(DTX::TX_KEY, "12");
  standard.set(DTX::TX_URIKZ3P.at(1), 777);
  ASSERT_EQ(files.tx.write(standard), files::status::kOk);
  ASSERT_EQ(store_period(files, w, 1, 60101, 61231), std::nullopt);
  ASSERT_EQ(delete_period(files, 1, simplified::kSimplified), std::nullopt);
  files.close();
  EXPECT_FALSE(read_key<DTX::Rec>(DTX::decl(), "DTX ", "11"));
  EXPECT_FALSE(read_key<DTX3::Rec>(DTX3::decl(), "DTX3", "11"));
  const auto kept = read_key<DTX::Rec>(DTX::decl(), "DTX ", "12");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->get_int(DTX::TX_URIKZ3P.at(1)), 777);
}

TEST_F(TaxMaster, AMissingCompanionLoadsClearedAndTheNextStoreCompletesTheSet) {
  ASSERT_EQ(store_period(files, w, 1, 60101, 61231), std::nullopt);
  DTX2::Rec key;
  key.set(DTX2::TX2_KEY, "11");
  ASSERT_EQ(files.tx2.remove(key), files::status::kOk);
  // Another period's figures in the area before: none of them may stay.
  W::Rec back = w;
  back.set(group(0).sales.at(6), 999999);
  const Loaded l = load_period(files, back, 1);
  ASSERT_TRUE(l.found);
  EXPECT_TRUE(l.missing2);
  EXPECT_FALSE(l.missing3);
  EXPECT_EQ(back.get_int(group(0).sales.at(6)), 0);
  EXPECT_EQ(back.get_int(group(1).returns.at(6)), 0);
  EXPECT_EQ(back.get_int(group(1).ukbn.at(6)), 6);
  EXPECT_EQ(back.get_int(group(3).sales.at(6)), 4006);   // DTX3's figures are there
  ASSERT_EQ(store_period(files, back, 1, 60101, 61231), std::nullopt);
  files.close();
  const auto tx2 = read_key<DTX2::Rec>(DTX2::decl(), "DTX2", "11");
  ASSERT_TRUE(tx2);
  EXPECT_EQ(tx2->get_int(DTX2::TX2_UKBN4P), 6);
  EXPECT_EQ(tx2->get_int(DTX2::TX2_URIKZ3P), 0);
}

TEST_F(TaxMaster, DeleteRemovesEachRecordOnItsOwn) {
  ASSERT_EQ(store_period(files, w, 3, 60101, 60331), std::nullopt);
  DTX2::Rec key;
  key.set(DTX2::TX2_KEY, "31");
  ASSERT_EQ(files.tx2.remove(key), files::status::kOk);
  fixture::make_company({.bookkeeping = 2, .save_mark = 1});   // saved again
  // The period loaded as the hub loads it before it deletes, its second record missing.
  EXPECT_TRUE(load_period(files, w, 3).missing2);
  EXPECT_EQ(delete_period(files, 3, simplified::kSimplified), std::nullopt);
  EXPECT_EQ(delete_period(files, 3, simplified::kSimplified), std::nullopt);   // nothing left: no failure either
  files.close();
  EXPECT_FALSE(read_key<DTX::Rec>(DTX::decl(), "DTX ", "31"));
  EXPECT_FALSE(read_key<DTX3::Rec>(DTX3::decl(), "DTX3", "31"));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
}

// The three records of a period are one change: the third refused, the two written before it are
// given up with it, so that the hub's box, which commits, stores none of them, and the company
// stays saved.  (Before, the first two went in with the company marked unsaved.)
TEST_F(TaxMaster, AWriteThatFailsIsNamedAndNothingOfTheChangeIsStored) {
  files::ignore(files.tx3.close(), "the failure under test");
  const std::optional<Failure> f = store_period(files, w, 1, 60101, 61231);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->file_id, "DTX3");
  EXPECT_FALSE(f->status.ok());
  ASSERT_EQ(files::commit_all(), files::status::kOk);   // as the hub's event ends
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
  files.close();
  EXPECT_FALSE(read_key<DTX::Rec>(DTX::decl(), "DTX ", "11"));
  EXPECT_FALSE(read_key<DTX2::Rec>(DTX2::decl(), "DTX2", "11"));
}

// A store over a period another program changed since the hub loaded it (or last stored it)
// stores nothing, its status "9C"; loaded again, the store goes in over the other program's
// change.  A deletion likewise.
TEST_F(TaxMaster, AStoreOrADeletionOverAnotherProgramsChangeOfThePeriodStoresNothing) {
  ASSERT_EQ(load_period(files, w, 1).found, false);
  ASSERT_EQ(store_period(files, w, 1, 60101, 61231), std::nullopt);
  // Another program's change of the period's second record.
  DTX2::Rec theirs = *read_key<DTX2::Rec>(DTX2::decl(), "DTX2", "11");
  theirs.data()[DTX2::kSize - 1] ^= 0x01;
  {
    files::KeyedFile other(DTX2::decl());
    ASSERT_EQ(other.open(fixture::path_of("DTX2"), files::OpenMode::IO), "00");
    ASSERT_EQ(other.rewrite(theirs), "00");
    ASSERT_EQ(other.close(), "00");
  }
  for (const bool deleting : {false, true}) {
    SCOPED_TRACE(deleting ? "a deletion" : "a store");
    const std::optional<Failure> f = deleting ? delete_period(files, 1, simplified::kSimplified)
                                              : store_period(files, w, 1, 60101, 61231);
    ASSERT_TRUE(f);
    EXPECT_TRUE(common::changed_since_loaded(f->status));
    EXPECT_EQ(f->file_id, "DTX2");
    EXPECT_EQ(read_key<DTX2::Rec>(DTX2::decl(), "DTX2", "11")->str(), theirs.str());
  }
  ASSERT_EQ(load_period(files, w, 1).found, true);
  EXPECT_EQ(store_period(files, w, 1, 60101, 61231), std::nullopt);
  EXPECT_EQ(delete_period(files, 1, simplified::kSimplified), std::nullopt);
  EXPECT_FALSE(read_key<DTX::Rec>(DTX::decl(), "DTX ", "11"));
}

}  // namespace
}  // namespace hrb::tax
