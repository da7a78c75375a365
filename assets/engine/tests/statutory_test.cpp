// Assets followed year by year, from acquisition to 1 yen or to their disposal: every year's
// depreciation from the engine (rates read from the installation's rate files) equals the
// statutory figure computed here on its own from the installation's text tables.
//
// The statutory computation below shares nothing with the engine: its own table reader, era
// offsets, month counts and formulas.  Its conventions: amounts are cut to the yen; a part year
// is the year's formula times months / 12, cut once at the end (the revised amount, a whole
// yearly amount once found, times months / 12); the five-year rule's yearly amount is
// (5 % of the cost - 1 yen) / 5 rounded up to the yen, the fifth year taking the rest to 1 yen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "assets/engine/depreciation.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "runtime/testing/harness.h"

namespace hrb::assets {
namespace {

namespace fs = std::filesystem;
using Yen = std::int64_t;

// ---- The statutory computation ------------------------------------------------------------

struct Statute {
  struct Old {
    int straight, declining;  // thousandths
  };
  struct New {
    int straight, declining, revised, guarantee;  // thousandths, guarantee hundred-thousandths
  };
  std::map<int, Old> old_table;
  std::map<std::pair<int, int>, New> new_table;

  static int scaled(const std::string& text, int decimals) {
    const auto dot = text.find('.');
    std::string digits = text.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
    frac.resize(decimals, '0');
    return std::stoi(digits + frac);
  }

  Statute() {
    const fs::path data = fs::path(HRB_SOURCE_DIR) / "install" / "data";
    std::ifstream old(data / "old_rates.csv");
    std::string line;
    std::getline(old, line);
    while (std::getline(old, line)) {
      if (line.empty()) continue;
      std::stringstream s(line);
      std::string life, st, dec;
      std::getline(s, life, ',');
      std::getline(s, st, ',');
      std::getline(s, dec, ',');
      old_table[std::stoi(life)] = {scaled(st, 3), scaled(dec, 3)};
    }
    std::ifstream neu(data / "new_rates.tsv");
    bool heading = false;
    while (std::getline(neu, line)) {
      if (line.empty() || line[0] == '#') continue;
      if (!heading) {
        heading = true;
        continue;
      }
      std::stringstream s(line);
      std::string ym, life, st, dec, rev, gua;
      s >> ym >> life >> st >> dec >> rev >> gua;
      new_table[{std::stoi(ym), std::stoi(life)}] = {scaled(st, 3), scaled(dec, 3), scaled(rev, 3), scaled(gua, 5)};
    }
  }
};

const Statute& statute() {
  static const Statute s;
  return s;
}

struct Plan {
  const char* name;
  char era;                 // 'H', 'R', 'S' or '@' (western)
  std::int32_t date;        // as typed: the year in that era
  int life;
  int method;               // 0 declining, 1 straight
  Yen cost;
  int first_month;          // first month of the fiscal year
  std::int32_t disposal = 0;  // western; 0 none
};

std::int32_t western(const Plan& p) {
  const int offset = p.era == 'H' ? 1988 : p.era == 'R' ? 2018 : p.era == 'S' ? 1925 : 0;
  return p.date + offset * 10000;
}

// The fiscal year holding a western date: its first year and month.
std::pair<int, int> fiscal_start(std::int32_t date, int first_month) {
  const int y = date / 10000, m = date / 100 % 100;
  return {m >= first_month ? y : y - 1, first_month};
}
int months_between(int y1, int m1, int y2, int m2) { return (y2 - y1) * 12 + (m2 - m1); }

// Year by year, the statute's depreciation of a plan.
std::vector<Yen> statutory_years(const Plan& p) {
  const Statute& st = statute();
  const std::int32_t acquired = western(p);
  const int ym = acquired / 100;
  const bool old_rules = ym < 200704;
  const int set = ym >= 201204 ? 201204 : 200704;
  const Yen five = p.cost * 5 / 100;  // the limit: 95 % may be depreciated
  std::vector<Yen> years;
  Yen book = p.cost;
  bool five_year = false, switched = false;
  Yen five_amount = 0, revised_base = 0;
  auto [fy, fm] = fiscal_start(acquired, p.first_month);
  for (int n = 0; book > 1 && n < 80; ++n, ++fy) {
    // Months of this fiscal year the asset is held: from the acquisition month in the first,
    // to the disposal month in the last.
    int months = 12;
    if (n == 0) months = 12 - months_between(fy, fm, acquired / 10000, acquired / 100 % 100);
    bool last = false;
    if (p.disposal) {
      auto [dy, dm] = fiscal_start(p.disposal, p.first_month);
      if (dy == fy) {
        const int held_from = n == 0 ? months_between(fy, fm, acquired / 10000, acquired / 100 % 100) : 0;
        months = months_between(fy, fm, p.disposal / 10000, p.disposal / 100 % 100) + 1 - held_from;
        last = true;
      }
    }
    Yen dep = 0;
    if (old_rules) {
      const Statute::Old r = st.old_table.at(p.life);
      if (five_year) {
        dep = std::min(five_amount * months / 12, book - 1);
        if (months == 12) dep = std::min(five_amount, book - 1);
      } else {
        const Yen base_x_rate = p.method == 0 ? book * r.declining : (p.cost - p.cost / 10) * r.straight;
        dep = base_x_rate * months / 12000;
        if (book - dep < five) dep = book - five;
      }
    } else {
      const Statute::New r = st.new_table.at({set, p.life});
      if (p.method == 0) {
        const Yen guarantee = p.cost * r.guarantee / 100000;
        if (!switched && book * r.declining / 1000 < guarantee) {
          switched = true;
          revised_base = book;
        }
        dep = switched ? revised_base * r.revised / 1000 * months / 12 : book * r.declining * months / 12000;
      } else {
        dep = p.cost * r.straight * months / 12000;
      }
      dep = std::min(dep, book - 1);
    }
    years.push_back(dep);
    book -= dep;
    if (last) break;
    // The year after the limit is reached, the rest but 1 yen goes in five equal years.
    if (old_rules && !five_year && book <= five) {
      five_year = true;
      five_amount = (five - 1 + 4) / 5;
    }
  }
  return years;
}

// ---- The engine, as the screens will drive it ---------------------------------------------

FiscalYear engine_year(int y, int first_month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  FiscalYear f;
  f.first_day = y * 10000 + first_month * 100 + 1;
  int m = first_month;
  for (int i = 0; i < 12; ++i) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    f.ends[i] = y * 10000 + m * 100 + days[m - 1] + (m == 2 && leap);
    if (++m == 13) m = 1, ++y;
  }
  f.ends[12] = f.ends[11];
  f.ends[13] = f.ends[11] / 100 * 100 + 99;
  return f;
}

struct EngineRun {
  std::vector<Yen> years;
  Yen gain_loss = 0;
};

EngineRun engine_years(const RateTables& tables, const Plan& p, Yen disposal_amount = 0) {
  auto rates = lookup_rates(tables, {p.era, p.date, p.life, p.method});
  EXPECT_TRUE(rates) << p.name;
  EngineRun run;
  if (!rates) return run;
  Asset a;
  a.rules = rates->rules;
  a.method = p.method;
  a.cost = a.prev_book = p.cost;
  a.limit_rate = 95;
  a.rate = rates->rate;
  a.revised_rate = rates->revised;
  a.guarantee_rate = rates->guarantee;
  a.residual = cost_amounts(a, 10, 0).residual;
  const std::int32_t acquired = rates->western_date;
  int y = acquired / 10000 - (acquired / 100 % 100 < p.first_month ? 1 : 0);
  for (int n = 0; n < 80; ++n, ++y) {
    const FiscalYear fy = engine_year(y, p.first_month);
    a.months = 12;
    if (fy.holds(acquired)) {
      auto m = acquisition_months(fy, acquired);
      EXPECT_TRUE(m) << p.name;
      a.months = m ? *m : 0;
    }
    if (p.disposal && fy.holds(p.disposal)) {
      auto m = disposal_months(fy, acquired, p.disposal);
      EXPECT_TRUE(m) << p.name;
      a.months = m ? *m : 0;
      auto d = depreciation_to_disposal(a);
      EXPECT_TRUE(d) << p.name;
      const Disposal r = disposal_result(a, d ? d->ordinary : 0, disposal_amount);
      run.years.push_back(r.depreciation);
      run.gain_loss = r.gain_loss;
      return run;
    }
    const Year year = compute_year(a);
    run.years.push_back(year.end.depreciation);
    if (year.ordinary.below_guarantee) a.revised_amount = year.ordinary.revised_amount;
    a.prev_book = year.end.book;
    if (a.prev_book <= 1) break;
  }
  return run;
}

class Statutory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    harness_ = new testing::Harness();
    kr_ = new files::KeyedFile(SKR::decl());
    krs_ = new files::KeyedFile(SKRS::decl());
    ASSERT_TRUE(kr_->open(files::HostPath{harness_->path("DATA/S0000KR.DAT")}, files::OpenMode::Input).ok());
    ASSERT_TRUE(krs_->open(files::HostPath{harness_->path("DATA/S0000KRS.DAT")}, files::OpenMode::Input).ok());
    tables_ = new FileRateTables(*kr_, *krs_);
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete kr_;
    delete krs_;
    delete harness_;
  }
  static testing::Harness* harness_;
  static files::KeyedFile* kr_;
  static files::KeyedFile* krs_;
  static FileRateTables* tables_;
};
testing::Harness* Statutory::harness_ = nullptr;
files::KeyedFile* Statutory::kr_ = nullptr;
files::KeyedFile* Statutory::krs_ = nullptr;
FileRateTables* Statutory::tables_ = nullptr;

TEST_F(Statutory, AssetsFollowedToOneYen) {
  const Plan plans[] = {
      {"old declining, January year", '@', 20030110, 10, 0, 1000000, 1},
      {"old straight, era date, mid-year, April year", 'H', 150715, 8, 1, 2400000, 4},
      {"old declining, last day of the old rules", 'H', 190331, 6, 0, 500000, 1},
      {"old straight, Showa era, long life", 'S', 630301, 15, 1, 3000000, 1},
      {"new 250 % declining through the switch", '@', 20080101, 10, 0, 1000000, 1},
      {"new 250 % declining, first day of the new rules", 'H', 190401, 6, 0, 500000, 1},
      {"new 250 % declining, mid-year, April year", '@', 20110815, 8, 0, 730000, 4},
      {"new 200 % declining, era date, April year", 'R', 21005, 5, 0, 3000000, 4},
      {"new 200 % declining, long life", '@', 20130601, 20, 0, 12345678, 1},
      {"new straight line, mid-year", 'H', 240401, 6, 1, 1200000, 1},
      {"new, life 2 (rate 1.000)", '@', 20160301, 2, 0, 400000, 1},
  };
  for (const Plan& p : plans) {
    const std::vector<Yen> want = statutory_years(p);
    const EngineRun got = engine_years(*tables_, p);
    EXPECT_EQ(got.years, want) << p.name;
    EXPECT_EQ(std::accumulate(got.years.begin(), got.years.end(), Yen{0}), p.cost - 1) << p.name;
  }
}

TEST_F(Statutory, TheTwoHundredPercentScheduleAsPublished) {
  // Life 10 from April 2012: rate 0.200, revised 0.250, guarantee 0.06552.
  const Plan p{"200 % life 10", '@', 20130101, 10, 0, 1000000, 1};
  const std::vector<Yen> published = {200000, 160000, 128000, 102400, 81920, 65536, 65536, 65536, 65536, 65535};
  EXPECT_EQ(statutory_years(p), published);
  EXPECT_EQ(engine_years(*tables_, p).years, published);
}

TEST_F(Statutory, DisposalYearsUpToTheDisposalMonth) {
  struct Case {
    Plan plan;
    Yen amount;
  };
  const Case cases[] = {
      {{"new 200 % declining disposed in its fifth year", '@', 20150610, 8, 0, 800000, 1, 20190930}, 100000},
      {{"new 250 % past the switch, disposed", '@', 20080401, 6, 0, 600000, 4, 20131110}, 0},
      {{"old declining in the five-year phase, disposed", '@', 19950501, 6, 0, 1000000, 1, 20070331}, 5000},
      {{"old straight disposed, April year", 'H', 100401, 10, 1, 2000000, 4, 20030115}, 900000},
      {{"acquired and disposed in one year", '@', 20200310, 5, 0, 500000, 4, 20200820}, 450000},
  };
  for (const Case& c : cases) {
    const std::vector<Yen> want = statutory_years(c.plan);
    const EngineRun got = engine_years(*tables_, c.plan, c.amount);
    EXPECT_EQ(got.years, want) << c.plan.name;
    const Yen book = c.plan.cost - std::accumulate(want.begin(), want.end(), Yen{0});
    EXPECT_EQ(got.gain_loss, c.amount - book) << c.plan.name;
  }
}

}  // namespace
}  // namespace hrb::assets
