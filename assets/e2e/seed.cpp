// E2EASSETS: screens of the scenario tests only, never part of an installation.  For the
// rate-table scenario they put into the installation what no screen of the system writes: an
// old-rate text with a life given twice (E2EASSETS "BADTEXT") and a set of the new-rate table
// that lacks the life 4 ("GAPSET"), then close themselves.  For the asset card: fixed assets of
// company 101 with gaps in their numbers and a code full up to 9999 ("ASSETS"), the number 6 of
// code 205 taken while the card has proposed it ("TAKE6"), and the company's calendar turned to
// era years, its dates converted ("ERACO"); for the closing journal, a year's depreciation on
// four asset codes ("CLOSING"), a journal whose last slip is 99999 ("SLIP99999") and a company
// whose sundry account 999 is gone ("DROP999"); for the dairy lists, cattle with dates in both
// calendars ("DAIRYLISTS").  "HRB964" is the screen of the
// program HRB964, which the scenario runner reaches only as a library's screen.
#include <fstream>

#include "assets/HRB964/cattle_screen.h"

#include "common/file_ids.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/skrs.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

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

// An asset record with the figures its card computes in 2024.
DKS::Rec asset(int code, int number) {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, number);
  r.set(DKS::KS_KOUZOU, sj("複合機"));
  r.set(DKS::KS_NENGOKB, "@");
  r.set(DKS::KS_JIGYOWARI, 100);
  return r;
}

void write_assets(std::initializer_list<DKS::Rec> records) {
  files::KeyedFile f(DKS::decl());
  if (!f.open(common::FileIds().fget_prc("DKS "), files::OpenMode::IO).ok() &&
      !f.open(common::FileIds().fget_prc("DKS "), files::OpenMode::Output).ok())
    return;
  for (const DKS::Rec& r : records) files::ignore(f.write(r), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

void seed_assets() {
  // 205-0005: new rules, declining balance over 8 years (0.250, revised 0.334, guarantee
  // 0.07909), bought 2019-01-15 for 1,000,000; five whole years bring it to 237,306, whose
  // 59,326 is below the guarantee 79,090: 2024 is its first revised year, 237,306 x 0.334 =
  // 79,260, with a special depreciation of 10,000.
  DKS::Rec revised = asset(205, 5);
  revised.set(DKS::KS_SYOKYAKUKB, 0);
  revised.set(DKS::KS_TAIYONEN, 8);
  DKS::set_syorit(revised, Decimal::from_scaled(250, 3));
  revised.set(DKS::KS_SYUTOKUBI, 20190115);
  revised.set(DKS::KS_SYUTOKUGK, 1000000);
  revised.set(DKS::KS_SRUIKEIGK, 762694);
  revised.set(DKS::KS_ZTYOBOGK, 237306);
  revised.set(DKS::KS_SYOKIKAN, 12);
  revised.set(DKS::KS_FUTUUGK, 59326);
  revised.set(DKS::KS_TOKUBEGK, 10000);
  revised.set(DKS::KS_TOUKIGK, 89260);
  revised.set(DKS::KS_TKEIHIGK, 89260);
  revised.set(DKS::KS_TTYOBOGK, 148046);
  revised.set(DKS::KS_KAITEIKAGAK, 79260);
  write_assets({asset(205, 1), asset(205, 2), revised, asset(204, 9999)});
}

// The year's depreciation of four assets: 203-1 partly private (100,000, of which 80,000
// charged to expenses), 205-1 30,000, 211-1 20,000 (果樹, beyond the first asset accounts) and
// 299-1 5,000, a code no account has.
void closing_assets() {
  auto year = [](int code, std::int64_t depreciation, std::int64_t expense) {
    DKS::Rec r = asset(code, 1);
    r.set(DKS::KS_TOUKIGK, depreciation);
    r.set(DKS::KS_TKEIHIGK, expense);
    return r;
  };
  write_assets({year(203, 100000, 80000), year(205, 30000, 30000), year(211, 20000, 20000), year(299, 5000, 5000)});
}

// One entry of slip 99999 (旅費交通費 to 現金, totals raised with it): no slip number is left.
void slip99999() { fixture::post({{.slip = 99999, .date = 20240415, .debit = 734000, .credit = 100000, .amount = 1000}}); }

// The sundry account 999 and its sub-accounts deleted from the account master.
void drop999() {
  files::KeyedFile f(DKM::decl());
  if (!f.open(common::FileIds().fget_prc("DKM "), files::OpenMode::IO).ok()) return;
  DKM::Rec r;
  r.initialize();
  r.set(DKM::KM_KMCD, 999000);
  std::vector<DKM::Rec> found;
  if (f.start(r, files::Rel::GE).ok())
    while (f.read_next(r).ok() && r.get_int(DKM::KM_KMCD) / 1000 == 999) found.push_back(r);
  for (const DKM::Rec& k : found) files::ignore(f.remove(k), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

void take6() { write_assets({asset(205, 6)}); }

// Era years (令和, year difference 2018) for the company's dates, as a company kept in the
// era calendar stores them.
void era_company() {
  files::KeyedFile f(DJM::decl());
  if (!f.open(common::FileIds().fget_prc("DJM "), files::OpenMode::IO).ok()) return;
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  if (f.read(jm).ok()) {
    jm.set(DJM::JM_RKBN, 1);
    jm.set(DJM::JM_NENDIF, 2018);
    jm.set(DJM::JM_KYMD, jm.get_int(DJM::JM_KYMD) - 20180000);
    for (int i = 1; i <= 20; ++i)
      if (const auto d = jm.get_int(DJM::JM_SYMD.at(i)); d > 20180000) jm.set(DJM::JM_SYMD.at(i), d - 20180000);
    files::ignore(f.rewrite(jm), "a seed for a scenario");
  }
  files::ignore(f.close(), "a seed for a scenario");
  // 203-0001: new rules, straight line over 10 years (0.100), bought 令和6年3月10日 for
  // 1,200,000, registered with its ten months of 2024.
  DKS::Rec r = asset(203, 1);
  r.set(DKS::KS_SYOKYAKUKB, 1);
  r.set(DKS::KS_TAIYONEN, 10);
  DKS::set_syorit(r, Decimal::from_scaled(100, 3));
  r.set(DKS::KS_SYUTOKUBI, 60310);
  r.set(DKS::KS_NENGOKB, "R");
  r.set(DKS::KS_SYUTOKUGK, 1200000);
  r.set(DKS::KS_ZTYOBOGK, 1200000);
  r.set(DKS::KS_SYOKIKAN, 10);
  r.set(DKS::KS_FUTUUGK, 100000);
  r.set(DKS::KS_TOUKIGK, 100000);
  r.set(DKS::KS_TKEIHIGK, 100000);
  r.set(DKS::KS_TTYOBOGK, 1100000);
  write_assets({r});
}

// The schedules' register: 201 twelve buildings (the landscape page's twelve lines), 203 seven
// machines one numbered 9999 (with 201: the portrait page's nineteen), 205 an era-dated asset
// bought in the year, a declining-balance one under the new rules and, after it, one whose life
// has no rate row; a disposed one and one carrying depreciation over; two of account 999.
DKS::Rec scheduled(int code, int number, std::int64_t cost) {
  DKS::Rec r = fixture::asset(code, number, cost);
  r.set(DKS::KS_KOUZOU, sj("資産") + std::to_string(code) + "-" + std::to_string(number));
  r.set(DKS::KS_SAIMOKU, sj("細目"));
  return r;
}

void schedule_assets() {
  std::vector<DKS::Rec> all;
  for (int i = 1; i <= 12; ++i) all.push_back(scheduled(201, i, 1000000 * i));
  for (int i : {1, 2, 3, 4, 5, 6, 9999}) all.push_back(scheduled(203, i, 100000 + i));
  DKS::Rec era = scheduled(205, 1, 600000);
  era.set(DKS::KS_SYUTOKUBI, 60301);
  era.set(DKS::KS_NENGOKB, "R");
  era.set(DKS::KS_ZTYOBOGK, 600000);
  era.set(DKS::KS_SYOKIKAN, 10);
  DKS::Rec declining = scheduled(205, 2, 3000000);
  declining.set(DKS::KS_SYOKYAKUKB, 0);
  declining.set(DKS::KS_TAIYONEN, 6);
  DKS::set_syorit(declining, Decimal::from_scaled(333, 3));
  declining.set(DKS::KS_SYUTOKUBI, 20190401);
  declining.set(DKS::KS_ZTYOBOGK, 300000);
  declining.set(DKS::KS_KAITEIKAGAK, 111111);
  DKS::Rec no_row = declining;
  no_row.set(DKS::KS_CODENO, 3);
  no_row.set(DKS::KS_TAIYONEN, 123);
  DKS::Rec sold = scheduled(205, 4, 500000);
  sold.set(DKS::KS_JOKYOBI, 20240930);
  sold.set(DKS::KS_JOKYOGK, 100000);
  sold.set(DKS::KS_JOKYOSONEKI, -80000);
  DKS::Rec carried = scheduled(205, 5, 200000);
  carried.set(DKS::KS_JKURIGK, 15000);
  all.insert(all.end(), {era, declining, no_row, sold, carried, scheduled(999, 1, 10), scheduled(999, 9999, 20)});
  files::KeyedFile f(DKS::decl());
  if (!f.open(common::FileIds().fget_prc("DKS "), files::OpenMode::Output).ok()) return;
  for (const DKS::Rec& r : all) files::ignore(f.write(r), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

// The cattle of the dairy schedule: the settings' asset code 250, eighteen animals (one bought
// in the year with an era date, one sold, one numbered 9999), and assets of 249 and 251 beside.
void cattle_assets() {
  files::KeyedFile g(DGKS::decl());
  if (g.open(common::FileIds().fget_prc("DGKS"), files::OpenMode::Output).ok()) {
    DGKS::Rec s;
    s.initialize();
    s.set(DGKS::GKS_KEY, DGKS::kSettingsKey);
    s.set(DGKS::GKSZ_SSCD, 250);
    s.set(DGKS::GKSZ_TNENSU, 4);
    files::ignore(g.write(s), "a seed for a scenario");
    files::ignore(g.close(), "a seed for a scenario");
  }
  std::vector<DKS::Rec> all = {scheduled(249, 1, 1), scheduled(251, 1, 1)};
  for (int i = 1; i <= 18; ++i) {
    DKS::Rec r = scheduled(250, i == 18 ? 9999 : i, 300000 + 1000 * i);
    r.set(DKS::KS_KOUZOU, sj("ホルスタイン") + std::to_string(i));
    r.set(DKS::KS_SAIMOKU, sj("乳用牛"));
    r.set(DKS::KS_TAIYONEN, 4);
    DKS::set_syorit(r, Decimal::from_scaled(250, 3));
    if (i == 1) {
      r.set(DKS::KS_SYUTOKUBI, 60501);
      r.set(DKS::KS_NENGOKB, "R");
      r.set(DKS::KS_SYOKIKAN, 8);
    }
    if (i == 2) {
      r.set(DKS::KS_JOKYOBI, 20241015);
      r.set(DKS::KS_JOKYOGK, 120000);
    }
    all.push_back(r);
  }
  files::KeyedFile f(DKS::decl());
  if (!f.open(common::FileIds().fget_prc("DKS "), files::OpenMode::Output).ok()) return;
  for (const DKS::Rec& r : all) files::ignore(f.write(r), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

// A transferred cow ready for its sale: the settings (asset code 280, life 6), cow 5-1 with
// adult number 11 transferred on 2024-04-01 for 410,000 as asset 280-1 (straight line, 0.167,
// nine months in its first year), and cow 6-1 still raised.
void cow_for_sale() {
  DGKS::Rec s = DGKS::new_settings();
  s.set(DGKS::GKSZ_SSCD, 280);
  s.set(DGKS::GKSZ_TNENSU, 6);
  DGKS::Rec cow = DGKS::new_animal();
  cow.set(DGKS::GKS_BCD, 5);
  cow.set(DGKS::GKS_BCDH, 1);
  cow.set(DGKS::GKS_ACD, 11);
  cow.set(DGKS::GKS_NAME, sj("はなこ"));
  cow.set(DGKS::GKS_BIRDATE, 20220305);
  cow.set(DGKS::GKS_BIRNENGOU, "@");
  cow.set(DGKS::GKS_SSCD, 280);
  cow.set(DGKS::GKS_SSCDH, 1);
  cow.set(DGKS::GKS_SKKDATE, 20240401);
  cow.set(DGKS::GKS_SKKNENGOU, "@");
  cow.set(DGKS::GKS_SKKGAK, 410000);
  DGKS::Rec calf = DGKS::new_animal();
  calf.set(DGKS::GKS_BCD, 6);
  calf.set(DGKS::GKS_BCDH, 1);
  calf.set(DGKS::GKS_NAME, sj("さくら"));
  calf.set(DGKS::GKS_BIRDATE, 20240105);
  calf.set(DGKS::GKS_BIRNENGOU, "@");
  calf.set(DGKS::GKS_KZANGAK, 50000);
  files::KeyedFile g(DGKS::decl());
  if (!g.open(common::FileIds().fget_prc("DGKS"), files::OpenMode::Output).ok()) return;
  for (const DGKS::Rec& r : {s, cow, calf}) files::ignore(g.write(r), "a seed for a scenario");
  files::ignore(g.close(), "a seed for a scenario");
  DKS::Rec a = asset(280, 1);
  a.set(DKS::KS_KOUZOU, sj("乳用牛"));
  a.set(DKS::KS_SYOKYAKUKB, 1);
  a.set(DKS::KS_TAIYONEN, 6);
  a.set(DKS::KS_SYUTOKUBI, 20240401);
  a.set(DKS::KS_SYUTOKUGK, 410000);
  a.set(DKS::KS_ZTYOBOGK, 410000);
  DKS::set_syorit(a, Decimal::from_scaled(167, 3));
  a.set(DKS::KS_SYOKIKAN, 9);
  a.set(DKS::KS_JIGYOWARI, 100);
  files::KeyedFile f(DKS::decl());
  if (!f.open(common::FileIds().fget_prc("DKS "), files::OpenMode::Output).ok()) return;
  files::ignore(f.write(a), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

// The dairy lists' cattle in a year of 2024, their dates in both calendars: 21-1 はなこ born
// 令和5年4月1日, fed 8,500 x 12 and transferred on 令和6年10月1日 as adult 7; 22-1 さくら born
// 2024-01-05 (a western date), fed 8,500 x 12 and carried; 23-1 こはる born 令和6年2月10日 and sold
// as a calf on 令和6年9月30日 to やまだ牧場; adult 11 (5-1 ももこ, born 平成30年3月5日, transferred
// 令和5年4月1日) sold on 令和6年11月20日 to やまだ牧場 with its sale figures and two memo lines.
void dairy_lists() {
  const auto animal = [](int bcd, int acd, const char* name, std::int64_t born, const char* letter) {
    DGKS::Rec r = DGKS::new_animal();
    r.set(DGKS::GKS_BCD, bcd);
    r.set(DGKS::GKS_BCDH, 1);
    r.set(DGKS::GKS_ACD, acd);
    r.set(DGKS::GKS_NAME, sj(name));
    r.set(DGKS::GKS_BIRDATE, born);
    r.set(DGKS::GKS_BIRNENGOU, letter);
    r.set(DGKS::GKS_MTNAME, sj("みどり"));
    return r;
  };
  DGKS::Rec hanako = animal(21, 7, "はなこ", 50401, "R");
  hanako.set(DGKS::GKS_BIRGAK, 150000);
  hanako.set(DGKS::GKS_ZZANGAK, 80000);
  hanako.set(DGKS::GKS_FDMGAK, 8500);
  hanako.set(DGKS::GKS_FDTUKI, 12);
  hanako.set(DGKS::GKS_SKKDATE, 61001);
  hanako.set(DGKS::GKS_SKKDATE2, 610);
  hanako.set(DGKS::GKS_SKKNENGOU, "R");
  hanako.set(DGKS::GKS_SKKGAK, 332000);
  DGKS::Rec sakura = animal(22, 0, "さくら", 20240105, "@");
  sakura.set(DGKS::GKS_BIRGAK, 120000);
  sakura.set(DGKS::GKS_FDMGAK, 8500);
  sakura.set(DGKS::GKS_FDTUKI, 12);
  sakura.set(DGKS::GKS_KZANGAK, 222000);
  DGKS::Rec koharu = animal(23, 0, "こはる", 60210, "R");
  koharu.set(DGKS::GKS_BIRGAK, 100000);
  koharu.set(DGKS::GKS_SALEDATE, 60930);
  koharu.set(DGKS::GKS_SALNENGOU, "R");
  koharu.set(DGKS::GKS_SALENAME, sj("やまだ牧場"));
  koharu.set(DGKS::GKS_SALEGAK, 120000);
  koharu.set(DGKS::GKS_SKKZAN, 100000);
  koharu.set(DGKS::GKS_BSONEKI, 20000);
  DGKS::Rec momoko = animal(5, 11, "ももこ", 300305, "H");
  momoko.set(DGKS::GKS_SKKDATE, 50401);
  momoko.set(DGKS::GKS_SKKDATE2, 504);
  momoko.set(DGKS::GKS_SKKNENGOU, "R");
  momoko.set(DGKS::GKS_SKKGAK, 410000);
  momoko.set(DGKS::GKS_SALEDATE, 61120);
  momoko.set(DGKS::GKS_SALNENGOU, "R");
  momoko.set(DGKS::GKS_SALENAME, sj("やまだ牧場"));
  momoko.set(DGKS::GKS_SALEGAK, 400000);
  momoko.set(DGKS::GKS_SKKZAN, 300000);
  momoko.set(DGKS::GKS_ATHGAK, 10000);
  momoko.set(DGKS::GKS_HIYOGAK, 5000);
  momoko.set(DGKS::GKS_BSONEKI, 105000);
  momoko.set(DGKS::GKS_MEMO1, sj("ホルスタイン　経産牛"));
  momoko.set(DGKS::GKS_MEMO2, sj("乳房炎のため売却、子牛は自家育成とする"));
  DGKS::Rec s = DGKS::new_settings();
  s.set(DGKS::GKSZ_SSCD, 280);
  s.set(DGKS::GKSZ_TNENSU, 6);
  files::KeyedFile g(DGKS::decl());
  if (!g.open(common::FileIds().fget_prc("DGKS"), files::OpenMode::Output).ok()) return;
  for (const DGKS::Rec& r : {s, momoko, hanako, sakura, koharu}) files::ignore(g.write(r), "a seed for a scenario");
  files::ignore(g.close(), "a seed for a scenario");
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
  r.add("ASSETS", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "ASSETS", &hrb::seed_assets);
  });
  r.add("SCHEDULE", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "SCHEDULE", &hrb::schedule_assets);
  });
  r.add("CATTLE18", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "CATTLE18", &hrb::cattle_assets);
  });
  r.add("SOLDCOW", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "SOLDCOW", &hrb::cow_for_sale);
  });
  r.add("DAIRYLISTS", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "DAIRYLISTS", &hrb::dairy_lists);
  });
  r.add("CLOSING", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "CLOSING", &hrb::closing_assets);
  });
  r.add("SLIP99999", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "SLIP99999", &hrb::slip99999);
  });
  r.add("DROP999", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "DROP999", &hrb::drop999);
  });
  r.add("TAKE6", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "TAKE6", &hrb::take6);
  });
  r.add("ERACO", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "ERACO", &hrb::era_company);
  });
  r.add("GAPSET", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "GAPSET", &hrb::gap_set);
  });
}
