// The shipped sources: they load, the files written from them read back through the file layer
// with their layouts, and what they hold is what a bookkeeper and the law expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/records/swk.h"
#include "install/source_table.h"
#include "install/system_files.h"
#include "install/tests/support.h"
#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"

namespace hrb::install {
namespace {

namespace fs = std::filesystem;
using testing::read_all;
using testing::TempDir;

// Loads the shipped source tables, writes the system files from them into a temporary DATA folder,
// and checks the bytes read back against the loaded data, fixed expected values and rules of
// bookkeeping and tax. The tests that just read share one such folder and one loaded SystemData
// through written(), so neither may be changed by a test. Records are handled as raw byte strings,
// from which name_of and num take fields by their declarations. The tests that need a fault, in a
// write or in a source table, work in temporary folders of their own.
struct Written {
  TempDir tmp;
  SystemData data = load_system_data(testing::kSources);
  // Members are initialized in the order they are declared, so tmp has to stand before dir, which
  // takes its path, and both dir and data have to be ready before the constructor body writes.
  // DATA is not created here; that is left to write_system_files.
  fs::path dir = tmp.path() / "DATA";
  Written() { write_system_files(dir, data, WriteMode::All); }
};

// Written once for the tests that only read.
const Written& written() {
  // Built at the first call and destroyed at the end of the program, when TempDir removes the
  // folder. If loading or writing throws, the object does not count as built and the next test
  // that calls this tries again, so one bad source can fail many tests.
  static const Written w;
  return w;
}

// Gives the records the order in which a keyed file returns them, so that a whole file can be
// compared with one vector comparison. The key has to be the first key_len bytes of the record;
// the bytes after it play no part in the order.
template <class Rec>
std::vector<std::string> sorted_bytes(const std::vector<Rec>& recs, std::size_t key_len) {
  std::vector<std::string> out;
  for (const Rec& r : recs) out.push_back(r.str());
  // Records with equal keys keep their loaded order here. A duplicate key therefore stays in the
  // expected list and shows up as a difference in the comparison with the file.
  std::stable_sort(out.begin(), out.end(),
                   [&](const std::string& a, const std::string& b) { return a.compare(0, key_len, b, 0, key_len) < 0; });
  return out;
}

// Trailing blanks go first, then the bytes become UTF-8, so that a field can be compared with the
// literals of this source. Blanks inside a name stay and count.
std::string name_of(const std::string& rec, const files::X& f) { return to_utf8(text::rtrim(f.get(rec.data()))); }
// Two overloads, for zoned and packed fields, let a test read a number without caring how the
// layout stores it.
std::int64_t num(const std::string& rec, const files::Zoned& f) { return f.get_int(rec.data()); }
std::int64_t num(const std::string& rec, const files::Packed& f) { return f.get_int(rec.data()); }

// The type runs from 1 to 4 and picks both the file and its declaration: 2 reads S0000NR2.DAT with
// the layout named SNR2.
std::vector<std::string> model(int type) {
  return read_all(written().dir / ("S0000NR" + std::to_string(type) + ".DAT"), SNR::decl("SNR" + std::to_string(type)));
}

TEST(SystemFiles, EveryFileReadsBackWithItsLayoutAsLoaded) {
  const Written& w = written();
  const SystemData& d = w.data;
  struct Case {
    std::string file;
    // Held by reference, so the declaration functions have to return objects that outlive this
    // table.
    const files::FileDecl& decl;
    std::vector<std::string> want;
  };
  // The number passed to sorted_bytes is the length of the key at the front of that record. The
  // tax classes appear twice because two files, S0000ZR and S0000WZ, carry the same records under
  // different declarations.
  std::vector<Case> cases = {
      {"S0000ZR.DAT", SZR::decl("SZR"), sorted_bytes(d.tax_classes, 4)},
      {"S0000NR.DAT", DKM::decl(), sorted_bytes(d.account_model, 6)},
      {"S0000T1.DAT", DTM::decl("ST1"), sorted_bytes(d.descriptions, 3)},
      {"S0000KTM.DAT", SKTM::decl(), sorted_bytes(d.asset_table, 3)},
      {"S0000KR.DAT", SKR::decl(), sorted_bytes(d.old_rates, 3)},
      {"S0000KRS.DAT", SKRS::decl(), sorted_bytes(d.new_rates, 9)},
      {"S0000CMS.DAT", SCMS::decl(), {d.management.str()}},
      {"S0000KP.DAT", SKP::decl(), sorted_bytes(d.aggregation_lines, 4)},
      {"S0000WZ.DAT", SZR::decl("SWZ"), sorted_bytes(d.tax_classes, 4)},
  };
  // File names count the models from 1, the loaded arrays from 0, hence t - 1.
  for (int t = 1; t <= 4; ++t) {
    cases.push_back({"S0000NR" + std::to_string(t) + ".DAT", SNR::decl("SNR" + std::to_string(t)),
                     sorted_bytes(d.models[t - 1], 6)});
    cases.push_back({"S0000T2" + std::to_string(t) + ".DAT", DTK::decl("ST2" + std::to_string(t)),
                     sorted_bytes(d.account_descriptions[t - 1], 6)});
    // The version-up copy of the model: its records without the third regime.
    std::vector<std::string> copy = sorted_bytes(d.models[t - 1], 6);
    // Cutting the tail after sorting is enough, since the six key bytes at the front are untouched
    // and the order still holds. It also requires SWK to be a strict prefix of the model's layout.
    for (std::string& r : copy) r.resize(SWK::kSize);
    cases.push_back({"S0000WK" + std::to_string(t) + ".DAT", SWK::decl("SWK" + std::to_string(t)), copy});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Checks the layout identity stored in the file itself, apart from the records that the next
    // line reads.
    EXPECT_EQ(files::stored_decl(w.dir / c.file).id, c.decl.id);
    EXPECT_EQ(read_all(w.dir / c.file, c.decl), c.want);
  }
  // Nine files above and three for each of four models make 21; the control file is the one added.
  // A new system file without a case here breaks the count.
  EXPECT_EQ(cases.size() + 1, system_file_names().size());   // and the control file:

  // The control file is not a keyed file, so read_all cannot open it. It is a relative file whose
  // record 1 is read by number.
  files::RelativeFile cmk(CMK::kSize);
  ASSERT_TRUE(cmk.open(files::HostPath{w.dir / "S0000CMK.DAT"}, files::OpenMode::Input) == files::status::kOk);
  CMK::Rec r;
  ASSERT_TRUE(cmk.read(1, r.data()) == files::status::kOk);
  // Positions count from zero and are written out rather than taken from CMK's fields, so a layout
  // change that moves the number or the mark fails here even when writer and reader agree with
  // each other.
  EXPECT_EQ(r.view().substr(3, 4), "0000");     // no company current
  EXPECT_EQ(r.view().substr(131, 1), "0");      // not running
  EXPECT_TRUE(text::is_blank(r.get(CMK::CMK_DEV)));
  // Exactly one record long: nothing stands before or after it in the file.
  EXPECT_EQ(fs::file_size(w.dir / "S0000CMK.DAT"), CMK::kSize);
}

// The control file is written through a buffer that its close flushes: a close that fails is a
// control file that may not hold its record, and the installation must not go on as if it did.
TEST(SystemFiles, AControlFileThatCannotBeClosedIsAnError) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "DATA";
  // The fault is tied to the path and has to be set before the write starts, as the close happens
  // inside write_system_files.
  files::inject_fault(files::HostPath{dir / "S0000CMK.DAT"}, files::Op::Close, 1, files::status::kNoSpace);
  EXPECT_THROW(write_system_files(dir, written().data, WriteMode::All), std::runtime_error);
  // The injected fault lives outside this test's objects, so it must be taken back before another
  // test writes. EXPECT_THROW does not leave the test when it fails, so this line is reached in
  // that case too; an ASSERT there could skip it.
  files::clear_faults();
}

TEST(SystemFiles, ModelRecordsAreNewRecords) {
  for (int t = 1; t <= 4; ++t)
    for (const std::string& r : model(t)) {
      // The first six bytes, shown on failure, are the key and so name the account.
      EXPECT_EQ(r[77], '0') << r.substr(0, 6);
      EXPECT_EQ(r.substr(94, 4), "    ") << r.substr(0, 6);
    }
  // Every description code the screens page through exists, most of them blank.
  const auto t1 = read_all(written().dir / "S0000T1.DAT", DTM::decl("ST1"));
  // The count and the two ends together prove there are no gaps: 400 different keys in ascending
  // order from 1 to 400 must be each number once. It is an ASSERT because front and back need a
  // record.
  ASSERT_EQ(t1.size(), 400u);
  EXPECT_EQ(num(t1.front(), DTM::TM_TKNO), 1);
  EXPECT_EQ(num(t1.back(), DTM::TM_TKNO), 400);
  EXPECT_EQ(name_of(t1.front(), DTM::TM_TEKI), "現金売上");
}

// The debit/credit side a main account takes by its code class.
int class_side(std::int64_t main) {
  // The tests run in ascending order and each relies on the ones before it having failed. Cash
  // (100) and purchases (602) give 0, capital (407) and sales (501) give 1; 884 falls in 880 to
  // 889 and gives 1, while 894 falls through to 0.
  if (main <= 299) return 0;
  if (main <= 599) return 1;
  if (main <= 799) return 0;
  if (main <= 849) return 1;
  if (main <= 879) return 0;
  if (main <= 889) return 1;
  return 0;
}

TEST(AccountModels, CodesClassesAndTaxRegimes) {
  // The tax classes that exist, gathered first so that the codes in the models can be looked up
  // against them.
  std::set<std::int64_t> classes;
  for (const std::string& r : read_all(written().dir / "S0000ZR.DAT", SZR::decl("SZR")))
    classes.insert(num(r, SZR::ZR_ZKBN));
  const files::Zoned dates[] = {SNR::NR_YMD1, SNR::NR_YMD2, SNR::NR_YMD3};
  const files::Zoned debits[] = {SNR::NR_RZK1, SNR::NR_RZK2, SNR::NR_RZK3};
  const files::Zoned credits[] = {SNR::NR_SZK1, SNR::NR_SZK2, SNR::NR_SZK3};
  const std::int64_t want_dates[] = {19970401, 20140401, 20191001};
  // The thousands digits allowed in each regime. 0 is in each set because 990, outside the tax,
  // divides to 0. The third regime takes two generations, since the reduced rate (3) and the
  // standard rate (4) start on the same day.
  const std::set<std::int64_t> generations[] = {{0, 1}, {0, 2}, {0, 3, 4}};
  for (int t = 1; t <= 4; ++t) {
    SCOPED_TRACE("model " + std::to_string(t));
    const auto recs = model(t);
    // A floor that keeps the loop below from passing on an empty or nearly empty model.
    EXPECT_GT(recs.size(), 60u);
    std::set<std::int64_t> externals;
    for (const std::string& r : recs) {
      const std::int64_t main = num(r, SNR::NR_KMCD1);
      SCOPED_TRACE(name_of(r, SNR::NR_NAM));
      EXPECT_GE(main, 100);
      EXPECT_LE(main, 999);
      EXPECT_EQ(num(r, SNR::NR_KMCD2), 0);
      // insert reports false in second when the code is already there. The set is new for each
      // model, so two models may use the same external code.
      EXPECT_TRUE(externals.insert(num(r, SNR::NR_GBCD)).second) << "external code twice";
      EXPECT_EQ(num(r, SNR::NR_TSSW), class_side(main));
      EXPECT_FALSE(name_of(r, SNR::NR_NAM).empty());
      EXPECT_FALSE(name_of(r, SNR::NR_RNAM).empty());
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(num(r, dates[i]), want_dates[i]);
        const std::int64_t deb = num(r, debits[i]), cred = num(r, credits[i]);
        EXPECT_TRUE(classes.count(deb)) << deb;
        EXPECT_TRUE(classes.count(cred)) << cred;
        EXPECT_TRUE(generations[i].count(deb / 1000)) << deb;
        EXPECT_TRUE(generations[i].count(cred / 1000)) << cred;
        // The three regimes of an account are the same kind of tax class (their rate generation
        // and, for farm produce at the reduced rate, the business kind may differ).
        EXPECT_EQ(deb / 10 % 100, num(r, debits[2]) / 10 % 100);
        // Dividing by ten drops the business kind and the remainder drops the generation, which
        // leaves the two middle digits: 4320 and 2320 both give 32. The last round compares the
        // third regime with itself and holds trivially.
        EXPECT_EQ(cred / 10 % 100, num(r, credits[2]) / 10 % 100);
      }
      const std::int64_t deb = num(r, SNR::NR_RZK3), cred = num(r, SNR::NR_SZK3);
      // The same ranges from 500 up for which class_side gives 1; if one of the two is changed,
      // the other has to follow. What remains from 600 up is treated as expense, including the 9xx
      // codes.
      const bool revenue = (main >= 500 && main <= 599) || (main >= 800 && main <= 849) || (main >= 880 && main <= 889);
      const bool expense = !revenue && main >= 600;
      // 990 has no sale or purchase digit to check, so accounts outside the tax are passed over.
      // For a sale at 4120 the hundreds digit is 1 and the debit side has to be 4220, the return
      // of that sale.
      if (revenue && cred != 990) {
        EXPECT_EQ(cred / 100 % 10, 1) << "revenue is taxed as a sale";
        EXPECT_EQ(deb, cred + 100) << "its debit side is a return of that sale";
      }
      if (expense && deb != 990) {
        EXPECT_TRUE(deb / 100 % 10 == 3 || deb / 100 % 10 == 4) << "an expense is a purchase or a bad debt";
        EXPECT_EQ(deb, cred);
      }
      if (main >= 700 && main <= 729) {
        EXPECT_EQ(deb, 990) << "wages are outside the tax";
      }
      // Main codes 200 to 299 are left out on purpose of this rule: the balance sheet ranges it
      // covers are 100 to 199 and 300 to 499, and just their debit side is looked at.
      if (main <= 199 || (main >= 300 && main <= 499)) {
        EXPECT_EQ(deb, 990);
      }
    }
  }
}

TEST(AccountModels, TheGeneralModelHoldsEveryMainCodeOfTheOthers) {
  // Compares codes and not names, because one code can mean different accounts: 501 is sales in
  // the general model and rent in the landlord's.
  std::set<std::int64_t> general;
  for (const std::string& r : model(1)) general.insert(num(r, SNR::NR_KMCD1));
  for (int t = 2; t <= 4; ++t)
    for (const std::string& r : model(t))
      EXPECT_TRUE(general.count(num(r, SNR::NR_KMCD1))) << t << ": " << r.substr(0, 3);
}

// The account model "SNR " of the description model editor: every account of the general model
// as an individual's new account master holds it, the owner's accounts under an individual's names.
TEST(AccountModels, TheDescriptionEditorsModelIsTheGeneralModelAsAnAccountMaster) {
  const auto general = model(1);
  const auto master = read_all(written().dir / "S0000NR.DAT", DKM::decl());
  // The loop below pairs records by position, which works because both files come back in key
  // order. A different count would shift the pairs or run past the end, so the test stops here.
  ASSERT_EQ(master.size(), general.size());
  for (std::size_t i = 0; i < master.size(); ++i) {
    const std::string &k = master[i], &m = general[i];
    const std::int64_t main = num(m, SNR::NR_KMCD1);
    SCOPED_TRACE(main);
    EXPECT_EQ(k.substr(0, 11), m.substr(0, 11));             // codes, external code, switch, side
    EXPECT_EQ(num(k, DKM::KM_YMD3), num(m, SNR::NR_YMD3));
    EXPECT_EQ(num(k, DKM::KM_SZK3), num(m, SNR::NR_SZK3));
    // The mark has to be 1 for main accounts 102 to 107 and 0 for the others, both ways round: an
    // account marked by mistake fails as well.
    EXPECT_EQ(num(k, DKM::KM_YOKINKB), main >= 102 && main <= 107 ? 1 : 0);
    EXPECT_EQ(num(k, DKM::KM_TTKR.at(1)), 0);
    EXPECT_EQ(k.substr(707, 9), std::string(9, ' '));
    // The owner's three accounts bear other names in the master and are checked by name further
    // down.
    if (main != 407 && main != 412 && main != 413) {
      EXPECT_EQ(name_of(k, DKM::KM_NAM), name_of(m, SNR::NR_NAM));
    }
  }
  // Takes the first record with that main code. The text returned when there is none cannot equal
  // an expected name, so an absent account fails with a readable message.
  auto name = [&](int main) {
    for (const std::string& k : master)
      if (num(k, DKM::KM_SYCD) == main) return name_of(k, DKM::KM_NAM);
    return std::string("(none)");
  };
  EXPECT_EQ(name(100), "現金");
  EXPECT_EQ(name(407), "元　　入　　金");
  EXPECT_EQ(name(412), "店　　主　　貸");
  EXPECT_EQ(name(413), "店　　主　　借");
}

TEST(AccountModels, AccountsTheSystemAndTheStatementsNeed) {
  struct Want {
    int type;
    int code;
    const char* name;
  };
  const std::vector<Want> wants = {
      // Fixed codes the system books on by itself, in every model.
      {1, 100, "現金"}, {2, 100, "現金"}, {3, 100, "現金"}, {4, 100, "現金"},
      {1, 127, "仮払消費税"}, {3, 127, "仮払消費税"}, {1, 311, "仮受消費税"}, {4, 311, "仮受消費税"},
      {1, 407, "元入金"}, {2, 407, "元入金"}, {3, 407, "元入金"}, {4, 407, "元入金"},
      {1, 412, "事業主貸"}, {2, 412, "事業主貸"}, {3, 412, "事業主貸"}, {4, 412, "事業主貸"},
      {1, 413, "事業主借"}, {2, 413, "事業主借"}, {3, 413, "事業主借"}, {4, 413, "事業主借"},
      {1, 999, "諸口"}, {2, 999, "諸口"}, {3, 999, "諸口"}, {4, 999, "諸口"},
      {1, 207, "一括償却資産"}, {4, 207, "一括償却資産"}, {1, 380, "貸倒引当金"},
      // The lines of the general statement.
      {1, 501, "売上（収入）金額"}, {1, 502, "家事消費"}, {1, 503, "雑収入"}, {1, 602, "仕入金額"},
      {1, 601, "期首商品棚卸高"}, {1, 609, "期末商品棚卸高"}, {1, 731, "租税公課"}, {1, 732, "荷造運賃"},
      {1, 733, "水道光熱費"}, {1, 734, "旅費交通費"}, {1, 735, "通信費"}, {1, 736, "広告宣伝費"},
      {1, 738, "接待交際費"}, {1, 739, "損害保険料"}, {1, 740, "修繕費"}, {1, 741, "消耗品費"},
      {1, 737, "減価償却費"}, {1, 742, "福利厚生費"}, {1, 701, "給料賃金"}, {1, 743, "外注工賃"},
      {1, 851, "利子割引料"}, {1, 746, "地代家賃"}, {1, 760, "貸倒金"}, {1, 759, "雑費"},
      {1, 707, "専従者給与"}, {1, 894, "貸倒引当金繰入"}, {1, 884, "貸倒引当金戻入"},
      // Builders.
      {2, 501, "完成工事高"}, {2, 902, "材料費"}, {2, 911, "労務費"}, {2, 921, "外注費"},
      {2, 941, "期首未成工事支出金"}, {2, 942, "期末未成工事支出金"},
      // Landlords.
      {3, 501, "賃貸料"}, {3, 502, "礼金・権利金・更新料"}, {3, 731, "租税公課"}, {3, 732, "損害保険料"},
      {3, 733, "修繕費"}, {3, 734, "減価償却費"}, {3, 735, "借入金利子"}, {3, 736, "地代家賃"},
      {3, 701, "給料賃金"}, {3, 707, "専従者給与"},
      // Farms.
      {4, 501, "販売金額"}, {4, 502, "家事消費・事業消費"}, {4, 503, "雑収入"}, {4, 731, "租税公課"},
      {4, 732, "種苗費"}, {4, 733, "素畜費"}, {4, 734, "肥料費"}, {4, 735, "飼料費"}, {4, 736, "農具費"},
      {4, 737, "農薬・衛生費"}, {4, 738, "諸材料費"}, {4, 739, "修繕費"}, {4, 740, "動力光熱費"},
      {4, 741, "作業用衣料費"}, {4, 742, "農業共済掛金"}, {4, 743, "減価償却費"}, {4, 744, "荷造運賃手数料"},
      {4, 745, "雇人費"}, {4, 746, "利子割引料"}, {4, 747, "地代・賃借料"}, {4, 748, "土地改良費"},
      {4, 749, "貸倒金"}, {4, 753, "雑費"},
  };
  // Looking up an absent code with [] adds an empty name, which then differs from the wanted one;
  // the message gives model and code, and the loop goes on to the other accounts.
  std::map<int, std::map<std::int64_t, std::string>> names;
  for (int t = 1; t <= 4; ++t)
    for (const std::string& r : model(t)) names[t][num(r, SNR::NR_KMCD1)] = name_of(r, SNR::NR_NAM);
  for (const Want& w : wants) EXPECT_EQ(names[w.type][w.code], w.name) << "model " << w.type << " code " << w.code;
}

TEST(AccountModels, TaxTreatmentOfTypicalAccounts) {
  struct Want {
    int type, code;
    std::int64_t debit, credit;   // regime 3
  };
  // A class code reads digit by digit as generation, kind of transaction, content and business
  // kind. 3122 is generation 3 (the reduced rate), 1 a sale, 2 taxable, 2 the second kind of
  // business; 4280 is generation 4, 2 a return of a sale, 8 non-taxable.
  const std::vector<Want> wants = {
      {1, 501, 4220, 4120},   // sales at 10 %
      {1, 602, 4320, 4320},   // purchases at 10 %
      {1, 739, 4380, 4380},   // insurance premiums: non-taxable
      {1, 731, 990, 990},     // taxes and dues: outside the tax
      {1, 760, 4420, 4420},   // bad debts
      {1, 801, 4280, 4180},   // interest received: non-taxable
      {3, 501, 4280, 4180},   // residential rent: non-taxable
      {3, 504, 4220, 4120},   // shop and office rent: taxable
      {4, 501, 3222, 3122},   // produce: the reduced rate, second kind of business
  };
  // An account that is not in the model gives the pair 0 and 0, which no row above expects.
  std::map<int, std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>>> got;
  for (int t = 1; t <= 4; ++t)
    for (const std::string& r : model(t)) got[t][num(r, SNR::NR_KMCD1)] = {num(r, SNR::NR_RZK3), num(r, SNR::NR_SZK3)};
  for (const Want& w : wants) {
    EXPECT_EQ(got[w.type][w.code].first, w.debit) << w.type << "/" << w.code;
    EXPECT_EQ(got[w.type][w.code].second, w.credit) << w.type << "/" << w.code;
  }
}

TEST(TaxRates, GenerationsAndClasses) {
  const SystemData& d = written().data;
  struct Want {
    int digit, rate, national, local;
    std::int64_t from;
  };
  // Rates are in hundredths of a percent, so 800 is 8 %, made up of 630 national and 170 local.
  // The rows stand in the order of their digit, because the class check below picks a row by
  // generation minus one.
  const Want wants[] = {{1, 500, 400, 100, 19970401}, {2, 800, 630, 170, 20140401},
                        {3, 800, 624, 176, 20191001}, {4, 1000, 780, 220, 20191001}};
  ASSERT_EQ(d.generations.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.generations[i].digit, wants[i].digit);
    EXPECT_EQ(d.generations[i].rate, wants[i].rate);
    EXPECT_EQ(d.generations[i].national, wants[i].national);
    EXPECT_EQ(d.generations[i].local, wants[i].local);
    EXPECT_EQ(d.generations[i].from, wants[i].from);
  }
  std::map<std::int64_t, std::string> recs;
  for (const std::string& r : read_all(written().dir / "S0000ZR.DAT", SZR::decl("SZR"))) recs[num(r, SZR::ZR_ZKBN)] = r;
  for (const auto& [code, r] : recs) {
    // The tens digit decides whether a rate applies: 4120 gives 2 and must carry 1000, while 990
    // gives 9 and must carry 0.
    const int content = static_cast<int>(code / 10 % 10);
    const Decimal rate = SZR::ZR_ZEIRITU.get(r.data());
    if (content == 1 || content == 2) {
      // A class with content 1 or 2 needs a generation digit from 1 to 4, as it selects the row of
      // wants.
      const int gen = static_cast<int>(code / 1000);
      EXPECT_EQ(rate, Decimal(wants[gen - 1].rate)) << code;
    } else {
      EXPECT_EQ(rate, Decimal(0)) << code;
    }
  }
  // Taxable sales and purchases for every generation and business kind exist.
  for (int gen = 1; gen <= 4; ++gen)
    for (int kind : {1, 2, 3, 4})
      for (int business = 0; business <= 6; ++business) {
        // Purchases (kind 3) are not divided by business, so just business 0 is asked for. That
        // makes 7 classes for each of the kinds 1, 2 and 4 and one for kind 3, or 22 for a
        // generation and 88 together.
        if (kind == 3 && business != 0) continue;
        EXPECT_TRUE(recs.count(gen * 1000 + kind * 100 + 20 + business)) << gen << kind << business;
      }
  EXPECT_EQ(name_of(recs.at(4120), SZR::ZR_NAME), "課税売上10%");
  EXPECT_EQ(name_of(recs.at(990), SZR::ZR_NAME), "対象外");
}

// ---- depreciation rates

// The straight-line rate of the tables: 1/n rounded up to three decimals, in thousandths.
std::int64_t straight_line(int n) { return (1000 + n - 1) / n; }

TEST(DepreciationRates, NewRateSetsHoldTheTables) {
  // Rate sets by the month they apply from, then by useful life; the inner map keeps the lives in
  // ascending order, which the comparisons with the previous life below depend on.
  std::map<std::int64_t, std::map<int, std::string>> sets;
  for (const std::string& r : read_all(written().dir / "S0000KRS.DAT", SKRS::decl()))
    sets[num(r, SKRS::KRS_TEKIYOUYM)][static_cast<int>(num(r, SKRS::KRS_TAIYONEN))] = r;
  ASSERT_EQ(sets.size(), 2u);
  // Checked before [] is used, which would quietly add an empty set.
  ASSERT_TRUE(sets.count(200704));
  ASSERT_TRUE(sets.count(201204));

  struct Known {
    std::int64_t set;
    int life;
    std::int64_t rate, revised, guarantee;
  };
  // Rate and revised rate are in thousandths, the guarantee rate in hundred-thousandths: life 5
  // from 201204 reads 0.400, 0.500 and 0.10800. A life of 2 has rate 1000, the whole value in one
  // year, so its other two rates are 0.
  const Known known[] = {
      {201204, 5, 400, 500, 10800},  {201204, 10, 200, 250, 6552},  {201204, 2, 1000, 0, 0},
      {201204, 3, 667, 1000, 11089}, {201204, 4, 500, 1000, 12499}, {201204, 8, 250, 334, 7909},
      {201204, 20, 100, 112, 3486},  {201204, 50, 40, 42, 1440},
      {200704, 5, 500, 1000, 6249},  {200704, 10, 250, 334, 4448},  {200704, 2, 1000, 0, 0},
      {200704, 3, 833, 1000, 2789},  {200704, 4, 625, 1000, 5274},  {200704, 8, 313, 334, 5111},
      {200704, 20, 125, 143, 2517},  {200704, 50, 50, 53, 1072},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(std::to_string(k.set) + " life " + std::to_string(k.life));
    const std::string& r = sets[k.set][k.life];
    // A life not in the set comes back as an empty string, and reading fields from it would run
    // past its end.
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(num(r, SKRS::KRS_TEIRITU), k.rate);
    EXPECT_EQ(num(r, SKRS::KRS_KAITEIRITU), k.revised);
    EXPECT_EQ(num(r, SKRS::KRS_HOSYORITU), k.guarantee);
  }
  for (const auto& [set, lives] : sets) {
    SCOPED_TRACE(set);
    // 99 different lives with 2 the lowest and 100 the highest leave no room for a gap.
    ASSERT_EQ(lives.size(), 99u);
    EXPECT_EQ(lives.begin()->first, 2);
    EXPECT_EQ(lives.rbegin()->first, 100);
    const double multiple = set == 200704 ? 2.5 : 2.0;
    // Both start high enough for the first comparison to pass, whatever the first life holds.
    std::int64_t last_rate = 1001, last_guarantee = 100000;
    for (const auto& [n, r] : lives) {
      SCOPED_TRACE(n);
      EXPECT_EQ(num(r, SKRS::KRS_TEIGAKU), straight_line(n));
      // With the multiple 2.5, life 3 gives 833.3 and so 833, life 8 gives 312.5 and so 313, and
      // life 2 gives 1250, which is capped at 1000. The tiny amount added in the check keeps a
      // half from being rounded down when the division lands just under it.
      const std::int64_t rate = num(r, SKRS::KRS_TEIRITU);
      // The declining-balance rate: the multiple of the straight-line rate 1/n, to three decimals.
      EXPECT_EQ(rate, std::min<std::int64_t>(1000, std::llround(std::floor(multiple * 1000.0 / n + 0.5 + 1e-9))));
      EXPECT_LE(rate, last_rate);
      last_rate = rate;
      // The zeros of life 2 would fail the checks on the revised and guarantee rates, which have
      // no meaning there.
      if (n == 2) continue;
      const std::int64_t revised = num(r, SKRS::KRS_KAITEIRITU), guarantee = num(r, SKRS::KRS_HOSYORITU);
      // The revised rate is the straight-line rate over the years left when the method changes.
      EXPECT_GE(revised, rate);
      EXPECT_LE(revised, 1000);
      // Looks for a whole number of years k whose straight-line rate is the revised rate. For life
      // 10 from 201204 the revised 250 is found at k = 4; from 200704 the 334 is found at k = 3.
      bool some_k = false;
      for (int k = 1; k <= n; ++k) some_k = some_k || straight_line(k) == revised;
      EXPECT_TRUE(some_k);
      EXPECT_GT(guarantee, 0);
      // Compares the two rates in whole numbers by bringing them to one scale. Life 10 from 201204
      // gives 6552 * 1000 = 6552000 against 200 * 100000 = 20000000.
      EXPECT_LT(guarantee * 1000, rate * 100000);
      // From six years on, a longer life never has a higher guarantee rate.
      if (n >= 6) {
        EXPECT_LE(guarantee, last_guarantee);
      }
      // Kept up to date below six years too, so that life 6 is measured against life 5. Shorter
      // lives are exempt because their guarantee rate can rise: from 201204 it goes from 11089 at
      // life 3 to 12499 at life 4.
      last_guarantee = guarantee;
    }
  }
}

TEST(DepreciationRates, OldRatesAndTheirTextFile) {
  const auto recs = read_all(written().dir / "S0000KR.DAT", SKR::decl());
  ASSERT_EQ(recs.size(), 99u);
  std::map<int, std::pair<std::int64_t, std::int64_t>> rates;
  for (const std::string& r : recs)
    rates[static_cast<int>(num(r, SKR::KR_TAIYONEN))] = {num(r, SKR::KR_TEIGAKU), num(r, SKR::KR_TEIRITU)};
  struct Known {
    int life;
    std::int64_t straight, declining;
  };
  // These rows pin down which way the old table rounds, which differs from life to life: 1/6 is
  // 166 and 1/15 is 66, cut off, but 1/30 is 34, rounded up. The loop below accepts either way.
  for (const Known& k : {Known{2, 500, 684}, Known{3, 333, 536}, Known{4, 250, 438}, Known{5, 200, 369},
                         Known{6, 166, 319}, Known{10, 100, 206}, Known{15, 66, 142}, Known{20, 50, 109},
                         Known{30, 34, 74}, Known{50, 20, 45}, Known{100, 10, 23}}) {
    EXPECT_EQ(rates[k.life].first, k.straight) << k.life;
    EXPECT_EQ(rates[k.life].second, k.declining) << k.life;
  }
  std::int64_t last_s = 1000, last_d = 1000;
  for (int n = 2; n <= 100; ++n) {
    // Reading rates[n] for an absent life would add a pair of zeros, so presence is settled first.
    ASSERT_TRUE(rates.count(n)) << n;
    // 1/n to three decimals, up or down as the table prints it.
    EXPECT_TRUE(rates[n].first == 1000 / n || rates[n].first == straight_line(n)) << n;
    // The old declining-balance rate leaves 10 % after n years: (1 - r)^n near 0.1.
    const double left = std::pow(1.0 - rates[n].second / 1000.0, n);
    // For life 10 the rate 206 leaves 0.794 to the tenth power, about 0.0996. The tolerance covers
    // the rounding of the rate to three decimals.
    EXPECT_NEAR(left, 0.1, 0.01) << n;
    EXPECT_LE(rates[n].first, last_s);
    EXPECT_LE(rates[n].second, last_d);
    last_s = rates[n].first;
    last_d = rates[n].second;
  }

  // The text file reads back, line by line as the rate-table screen imports it, to the same table.
  TempDir tmp;
  const fs::path csv = tmp.path() / "rates.csv";
  write_old_rates_text(csv, written().data);
  files::LineFile f(kOldRatesLine);
  ASSERT_TRUE(f.open(files::HostPath{csv}, files::OpenMode::Input) == files::status::kOk);
  // The buffer must be as long as the line length the file was opened with, since read gets just a
  // pointer to it.
  std::string line(kOldRatesLine, ' ');
  ASSERT_TRUE(f.read(line.data()) == files::status::kOk);
  EXPECT_EQ(to_utf8(text::rtrim(line)), "耐用年数,旧定額法,旧定率法");
  // Reads a number from the right out of the first keep characters, skipping what is not a digit
  // and stopping at a minus sign. "0.500" gives the digits 0500 and so 500, that is, thousandths;
  // the remainder by mod drops any higher digits.
  auto digits_of = [](const std::string& field, std::size_t keep, std::int64_t mod) {
    std::int64_t v = 0, scale = 1;
    const std::string kept = field.substr(0, std::min(keep, field.size()));
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      if (*it == '-') break;
      if (*it >= '0' && *it <= '9') {
        v += (*it - '0') * scale;
        scale *= 10;
      }
    }
    return v % mod;
  };
  int n = 0;
  while (f.read(line.data()) == files::status::kOk) {
    const std::string t(text::rtrim(line));
    // The search for the first comma starts at position 1, so the life field is at least one
    // character long. The second comma has to exist before the substrings are cut.
    const auto c1 = t.find(',', 1), c2 = t.find(',', c1 + 1);
    ASSERT_NE(c2, std::string::npos) << t;
    const int life = static_cast<int>(digits_of(t.substr(0, c1), 3, 1000));
    // Ties the line to its place in the file: the first line after the header is life 2, and the
    // lives follow without a gap.
    EXPECT_EQ(life, n + 2);
    EXPECT_EQ(digits_of(t.substr(c1 + 1, c2 - c1 - 1), 5, 1000), rates[life].first) << t;
    EXPECT_EQ(digits_of(t.substr(c2 + 1), 5, 1000), rates[life].second) << t;
    ++n;
  }
  // The loop ends at any status other than OK, so the count is what shows that the whole table was
  // read and not just its beginning.
  EXPECT_EQ(n, 99);
  // The file starts straight with the CP932 bytes of the header, with no byte order mark before
  // them.
  EXPECT_EQ(testing::slurp(csv).substr(0, 2), sj("耐").substr(0, 2));
  // Fixes the exact form of a line: CR LF endings, no padding, a leading zero and three decimals.
  EXPECT_NE(testing::slurp(csv).find("\r\n2,0.500,0.684\r\n"), std::string::npos);
}

TEST(Management, EraTableAndStyles) {
  const auto recs = read_all(written().dir / "S0000CMS.DAT", SCMS::decl());
  ASSERT_EQ(recs.size(), 1u);
  const std::string& r = recs[0];
  EXPECT_EQ(num(r, SCMS::CMS_KEY), 1);
  EXPECT_EQ(num(r, SCMS::CMS_IPPANKB), 1);
  EXPECT_EQ(num(r, SCMS::CMS_DANTAIKB), 0);
  EXPECT_TRUE(text::is_blank(SCMS::CMS_PSWD.get(r.data())));
  const char* names[] = {"令和", "平成", "昭和", "大正", "明治"};
  const char* codes[] = {"R", "H", "S", "T", "M"};
  // What is taken from the western year to get the year of the era: 2019 - 2018 is Reiwa 1, and
  // 1989 - 1988 is Heisei 1. The three arrays go together by position, newest era first.
  const int offsets[] = {2018, 1988, 1925, 1911, 1867};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(name_of(r, SCMS::CMS_NENGOUNM.at(i)), names[i - 1]);
    EXPECT_EQ(name_of(r, SCMS::CMS_NENGOUKBN.at(i)), codes[i - 1]);
    EXPECT_EQ(num(r, SCMS::CMS_NENDIF.at(i)), offsets[i - 1]);
  }
  // Compared as raw bytes, not through name_of, so the unused sixth slot must be blanks over its
  // full width.
  EXPECT_EQ(SCMS::CMS_NENGOUNM.at(6).get(r.data()), "    ");
}

TEST(AssetTable, KindsOfTheModel) {
  std::map<std::int64_t, std::string> kinds;
  for (const std::string& r : read_all(written().dir / "S0000KTM.DAT", SKTM::decl())) {
    kinds[num(r, SKTM::KTM_KMCD)] = name_of(r, SKTM::KTM_SYURUI);
    EXPECT_LE(num(r, SKTM::KTM_SYOGEN), 100);
    EXPECT_LE(num(r, SKTM::KTM_ZANWARI), 20);
  }
  // The asset accounts of the models are kinds of the table, under the general model's names.
  std::map<std::int64_t, std::string> general;
  for (const std::string& r : model(1)) general[num(r, SNR::NR_KMCD1)] = name_of(r, SNR::NR_NAM);
  // These codes must be in both the asset table and the general model, under the same name. 206
  // and 211 are checked against fixed names below instead.
  for (std::int64_t code : {200, 201, 202, 203, 204, 205, 207, 221, 250}) {
    ASSERT_TRUE(kinds.count(code)) << code;
    EXPECT_EQ(kinds[code], general[code]) << code;
  }
  EXPECT_EQ(kinds[206], "牛馬等");
  EXPECT_EQ(kinds[211], "果樹");
}

// The shipped aggregation lines: each account a page posts into lies on one line of its
// statement, the lines users type themselves are left out, the computed ones carry names; the
// income of another kind is carried on the balance sheet, and the builder's chart has lines of its
// own (its 504 a sale, its 9xx the costs of construction).
TEST(AggregationLines, StatementsAndThePagesAccounts) {
  const std::vector<SKP::Rec>& lines = written().data.aggregation_lines;
  std::map<std::string, const SKP::Rec*> by_key;
  for (const SKP::Rec& r : lines) by_key[std::string(r.get(SKP::KP_KEY))] = &r;
  // Returns the accounts in slot order with the empty slots, which hold 0, left out. A line that
  // does not exist makes at() throw and so fails the test, which keeps it apart from a line
  // without accounts.
  auto codes_of = [&](const std::string& key) {
    std::vector<std::int64_t> out;
    const SKP::Rec* r = by_key.at(key);
    for (int i = 1; i <= SKP::kSlots; ++i)
      if (std::int64_t c = r->get_int(SKP::KP_KMCD.at(i)); c != 0) out.push_back(c);
    return out;
  };
  auto line_of = [&](const std::string& kind_table, std::int64_t code) {
    // 0 means the account is on no line, which works because line numbers start at 01. A second
    // hit turns the result to -1 and further hits leave it there, so an account posted twice
    // cannot match an expected line.
    int found = 0;
    for (const auto& [key, r] : by_key)
      if (key.starts_with(kind_table))
        for (int i = 1; i <= SKP::kSlots; ++i)
          if (r->get_int(SKP::KP_KMCD.at(i)) == code) found = found ? -1 : std::stoi(key.substr(2));
    return found;
  };
  struct Want { const char* table; std::int64_t code; int line; };
  const Want wants[] = {
      {"11", 501, 1}, {"11", 602, 3}, {"11", 609, 5}, {"11", 737, 18}, {"11", 701, 20}, {"11", 743, 21},
      {"11", 851, 22}, {"11", 746, 23}, {"11", 760, 24}, {"11", 759, 32}, {"11", 884, 35}, {"11", 707, 40},
      {"11", 894, 41},
      {"12", 100, 1}, {"12", 412, 22}, {"12", 380, 31}, {"12", 413, 43}, {"12", 407, 44},
      {"13", 901, 1}, {"13", 909, 4}, {"13", 925, 11}, {"13", 942, 23},
      {"41", 501, 1}, {"41", 602, 6}, {"41", 701, 11}, {"41", 743, 12}, {"41", 737, 13}, {"41", 760, 14},
      {"41", 746, 15}, {"41", 851, 16}, {"41", 759, 34},
      {"11", 892, 32}, {"41", 892, 34}, {"12", 891, 22}, {"12", 881, 43}, {"12", 802, 43},
      {"11", 802, 0},  {"11", 881, 0},  {"11", 891, 0},  {"41", 802, 0},  {"41", 881, 0},  {"41", 891, 0},
      {"31", 892, 30}, {"32", 891, 22}, {"32", 881, 43}, {"32", 802, 43}, {"61", 892, 30}, {"61", 802, 0},
      {"21", 892, 17}, {"21", 891, 0},  {"22", 891, 22}, {"22", 881, 43}, {"51", 891, 0},
      {"71", 501, 1},  {"71", 504, 1},  {"71", 802, 0},  {"71", 892, 32}, {"72", 802, 43}, {"72", 111, 8},
      {"73", 912, 6},  {"73", 921, 7},  {"73", 930, 16}, {"73", 937, 18}, {"73", 942, 23},
      {"81", 504, 1},  {"81", 503, 3},  {"81", 892, 34},
      // The bad-debt allowance on every income-and-expense statement: 戻入 with the other income,
      // 繰入 with 雑費 (the real estate's その他の経費).
      {"41", 884, 3},  {"41", 894, 34}, {"61", 884, 3},  {"61", 894, 30}, {"81", 884, 3},  {"81", 894, 34},
      {"51", 884, 4},  {"51", 894, 17},
      // The landlord's parking and other income on 賃貸料 on both real-estate forms.
      {"21", 508, 1},  {"51", 508, 1},
  };
  for (const Want& w : wants) EXPECT_EQ(line_of(w.table, w.code), w.line) << w.table << " " << w.code;
  for (const char* typed : {"1147", "1136", "1142", "4138"}) EXPECT_FALSE(by_key.contains(typed)) << typed;
  // This line exists but lists no accounts, unlike the ones above that must not exist at all.
  EXPECT_TRUE(codes_of("1146").empty());
  EXPECT_EQ(text::rtrim(by_key.at("1324")->get(SKP::KP_KMNM)), sj("製品製造原価"));
  EXPECT_EQ(by_key.at("1118")->get_int(SKP::KP_NMTORI), 1);
  // Compares the whole list, so an account added to the sales line or taken from it has to be
  // entered here too.
  EXPECT_EQ(codes_of("1101"), (std::vector<std::int64_t>{501, 502, 503, 504, 505, 508, 801}));
  EXPECT_EQ(text::rtrim(by_key.at("7324")->get(SKP::KP_KMNM)), sj("完成工事原価"));
}

// ---- faults in the sources

TEST(Sources, FaultsAreReportedWithTheirLine) {
  struct Case {
    const char* file;
    std::string from, to;   // the first line holding `from` gets it replaced by `to`
    const char* message;
  };
  // Each row breaks one rule and expects part of the message for it. With 1.75 in place of 1.76
  // the shares make 7.99 and not the rate of 8.00; a name of fifteen double-byte characters takes
  // 30 bytes where the field holds 20. The tabs in the search text pin the change to the right
  // column.
  const Case cases[] = {
      {"snr1.tsv", "732\t000\t732\t荷造運賃\t荷造運賃", "732\t000\t731\t荷造運賃\t荷造運賃", "external code 731 is given twice"},
      {"snr1.tsv", "20191001\t4320\t4320", "20191001\t4329\t4320", "not in the tax-rate master"},
      {"snr1.tsv", "20140401\t2320\t2320", "20140401\t1320\t1320", "not in force from 20140401"},
      {"snr2.tsv", "\t完成工事高\t", "\t完成工事高完成工事高完成工事高\t", "the field holds 20"},
      {"snr3.tsv", "\t賃貸料\t", "\t賃貸料😀\t", "CP932 has not"},
      {"snr4.tsv", "19970401", "20200230", "is no date"},
      {"st21.tsv", "100\t000\t現金\t", "100\t000\t現金預金\t", "named \"現金\" in the account model"},
      {"szr.tsv", "4120\t課税売上10%\t10.00", "4120\t課税売上10%\t8.00", "differs from the rate of its generation"},
      {"tax_rates.tsv", "6.24\t1.76", "6.24\t1.75", "do not add up"},
      {"old_rates.csv", "7,0.142,0.280\n", "", "expected 7"},
      {"new_rates.tsv", "201204\t100\t", "201204\t99\t", "each once"},
      {"cms.tsv", "昭和\t1925", "昭和\t1995", "from the newest to the oldest"},
      {"sktm.tsv", "コード\t名称", "コード\t種類", "the header line must be"},
      {"skp.tsv", "1\t1\t08\t\t1\t731", "1\t1\t08\t\t1\t731 736", "account 736 is on line 8 already"},
      {"skp.tsv", "1\t1\t08\t\t1\t731", "1\t1\t08\t\t1\t731 799", "account 799 is not in snr1.tsv"},
      {"skp.tsv", "1\t1\t08\t\t1\t731", "1\t1\t08\t\t1\t73", "not three digits"},
      {"skp.tsv", "1\t3\t24\t", "1\t3\t25\t", "outside 01 to 24"},
      {"skp.tsv", "4\t1\t01\t", "9\t1\t01\t", "no statement reads kind 9"},
      {"skp.tsv", "7\t1\t20\t\t1\t701 702", "7\t1\t20\t\t1\t701 702 703", "account 703 is not in snr2.tsv"},
      {"skp_earlier.tsv", "1\t1\t1\t01\t", "1\t1\t1\t49\t", "outside 01 to 48"},
      {"skp.tsv", "2\t1\t07\t\t1\t733", "2\t1\t07\t\t1\t733 852", "account 852 is not in snr3.tsv"},
      {"skp.tsv", "1\t1\t08\t\t1\t731", "1\t1\t08\t\t1", "needs an account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.message);
    TempDir tmp;
    // The loader reads a folder, so each case gets a full copy with one change in it and the
    // shipped sources stay untouched. copy_file takes plain files, so a subfolder among the
    // sources would make it throw.
    for (const auto& e : fs::directory_iterator(testing::kSources)) fs::copy_file(e.path(), tmp.path() / e.path().filename());
    std::string text = testing::slurp(tmp.path() / c.file);
    const auto at = text.find(c.from);
    // Fails when a source has been edited so that the text to be changed is gone; otherwise the
    // case would load unchanged sources. The search text must then be brought up to date here.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    testing::spit(tmp.path() / c.file, text);
    try {
      load_system_data(tmp.path());
      // Reached when loading succeeds. It records the failure without leaving the loop, so the
      // remaining cases still run; an exception of another type is not caught here and ends the
      // test.
      ADD_FAILURE() << "no fault reported";
    } catch (const SourceError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // Searching backwards from position 0 can match just at the start, so this asks that the
      // message begins with the name of the faulty file.
      EXPECT_EQ(what.rfind(c.file, 0), 0u) << what;
    }
  }
}

}  // namespace
}  // namespace hrb::install
