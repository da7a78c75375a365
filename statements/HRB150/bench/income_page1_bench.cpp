// hrb150-ie-bench: the income-and-expense statement's pages from the hub, headless.  Record "1"
// holds every line of both profits and losses, both detail blocks and every schedule of page 2
// full; the aggregation parameters have about 1,800 lines, 501, 602, 701, 760 and 851 listed
// first on the last line of the income-and-expense profit and loss (38), 851 on the blue return's
// last line that takes a posting (47), so that each posting reads the whole table.  Timed: each
// page opened from the hub (the hub's Enter in GSLC to the end of the page's OPENED) and saved
// with F9 (the pages that post with their posting ticked), and each step of page 90's walk with
// F9 on every page.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "statements/HRB150/totals.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 40;
constexpr int kPostedLine = 38;
constexpr int kBluePostedLine = 47;

// Every line, name and detail row filled; the totals as the statement's rule gives them.
void write_statement() {
  DKA::Rec r = DKA::initialize();
  hrb150::IncomeLines l{};
  for (int n = 1; n <= DKA::kIncomeLines; ++n) l[n] = 1000 * n;
  (void)hrb150::ie_pl_totals(l, 5000);
  for (int n = 1; n <= DKA::kIncomeLines; ++n) r.set(DKA::KA_SIWAKE_GAK.at(n), l[n]);
  for (int n = 11; n <= 34; ++n) r.set(DKA::KA_SIWAKE_KMK.at(n), sj("経費") + std::to_string(n));
  r.set(DKA::KA_SIWAKE_SEIZO, std::int64_t{5000});
  for (int i = 1; i <= 8; ++i) {
    r.set(DKA::KA_U_NAME.at(i), sj("売上先") + std::to_string(i));
    r.set(DKA::KA_U_ADDR.at(i), sj("東京都千代田区") + std::to_string(i));
    r.set(DKA::KA_U_URIAGEGAK.at(i), std::int64_t{100000 * i});
    r.set(DKA::KA_S_NAME.at(i), sj("仕入先") + std::to_string(i));
    r.set(DKA::KA_S_ADDR.at(i), sj("大阪市北区") + std::to_string(i));
    r.set(DKA::KA_S_SIIREGAK.at(i), std::int64_t{50000 * i});
  }
  r.set(DKA::KA_U_KENSU, std::int64_t{12});
  r.set(DKA::KA_U_SONOTA, std::int64_t{300000});
  r.set(DKA::KA_S_KENSU, std::int64_t{7});
  r.set(DKA::KA_S_SONOTA, std::int64_t{200000});
  hrb150::BlueLines b{};
  for (int n = 1; n <= DKA::kBlueLines; ++n) b[n] = 1000 * n;
  (void)hrb150::blue_pl_totals(b, 0);
  for (int n = 1; n <= DKA::kBlueLines; ++n) r.set(DKA::KA_AOIRO_GAK.at(n), b[n]);
  // Page 2: wages, outsourcing, bad debts, interest, the special circumstances.
  for (int i = 1; i <= 7; ++i) {
    r.set(DKA::KA_SK_NAME.at(i), sj("従業員") + std::to_string(i));
    r.set(DKA::KA_SK_ZOKUGARA.at(i), sj("妻"));
    r.set(DKA::KA_SK_SEIBETU.at(i), sj("男"));
    r.set(DKA::KA_SK_AGE.at(i), std::int64_t{30 + i});
    r.set(DKA::KA_SK_SYOKUMU1.at(i), sj("製造"));
    r.set(DKA::KA_SK_SYOKUMU2.at(i), sj("検査"));
    r.set(DKA::KA_SK_KIKANA.at(i), std::int64_t{1});
    r.set(DKA::KA_SK_KIKANB.at(i), std::int64_t{12});
    r.set(DKA::KA_SK_KYUYO.at(i), std::int64_t{3'000'000 + i});
    r.set(DKA::KA_SK_SYOYO.at(i), std::int64_t{500'000 + i});
    r.set(DKA::KA_SK_GENSEN.at(i), std::int64_t{100'000 + i});
  }
  r.set(DKA::KA_SK_NINZU, std::int64_t{12});
  r.set(DKA::KA_SK_SONOTA_KYUYO, std::int64_t{9'000'000});
  r.set(DKA::KA_SK_SONOTA_SYOYO, std::int64_t{1'000'000});
  r.set(DKA::KA_SK_SONOTA_GENSEN, std::int64_t{300'000});
  for (int i = 1; i <= 6; ++i) {
    r.set(DKA::KA_G_NAME.at(i), sj("外注先") + std::to_string(i));
    r.set(DKA::KA_G_ADR.at(i), sj("東京都千代田区丸の内") + std::to_string(i));
    r.set(DKA::KA_G_GAKU.at(i), std::int64_t{200'000 * i});
  }
  for (int i = 1; i <= 3; ++i) {
    r.set(DKA::KA_KS_NAME.at(i), sj("相手先") + std::to_string(i));
    r.set(DKA::KA_KS_ADDR.at(i), sj("大阪市北区") + std::to_string(i));
    r.set(DKA::KA_KS_YMD.at(i), std::int64_t{61231});
    r.set(DKA::KA_KS_JIYU.at(i), sj("破産手続開始決定"));
    r.set(DKA::KA_KS_GAK.at(i), std::int64_t{-10'000 * i});
  }
  for (int i = 1; i <= 4; ++i) {
    r.set(DKA::KA_R_NAME.at(i), sj("銀行") + std::to_string(i));
    r.set(DKA::KA_R_ADDR.at(i), sj("名古屋市中区") + std::to_string(i));
    r.set(DKA::KA_R_KARIIRE.at(i), std::int64_t{10'000'000 * i});
    r.set(DKA::KA_R_RISI.at(i), std::int64_t{50'000 * i});
    r.set(DKA::KA_R_KEIHI.at(i), std::int64_t{40'000 * i});
    r.set(DKA::KA_KR_TANPO.at(i), sj("土地建物"));
    r.set(DKA::KA_KR_RITU.at(i), std::int64_t{100});
  }
  r.set(DKA::KA_ST_TOKUSYU.at(1), sj("令和六年に工場を移転し、設備を更新した。"));
  r.set(DKA::KA_ST_TOKUSYU.at(2), sj("売上の三割を占めた取引先が廃業した。"));
  common::FileIds ids;
  files::KeyedFile ka(DKA::decl());
  need(ka.open(ids.path("DKA "), files::OpenMode::Output) == files::status::kOk, "statement data");
  need(ka.write(r) == files::status::kOk && ka.close() == files::status::kOk, "record 1");
}

// Kinds 1-6, tables 1-3, lines 00-99 (the income-and-expense profit and loss only up to 38):
// 1,739 lines, 501, 602, 701, 760 and 851 only on kind 4, table 1, line 38, 851 on kind 1,
// table 1, line 47.
void write_parameters() {
  common::FileIds ids;
  files::KeyedFile kp(SKP::decl());
  need(kp.open(ids.path("SKP "), files::OpenMode::Output) == files::status::kOk, "parameters");
  for (int kind = 1; kind <= 6; ++kind)
    for (int table = 1; table <= 3; ++table)
      for (int line = 0; line <= 99; ++line) {
        const bool income_pl = kind == SKP::kIncomeGeneral && table == SKP::kProfitAndLoss;
        if (income_pl && line > kPostedLine) break;
        SKP::Rec p;
        p.set(SKP::KP_TYOHYO, std::int64_t{kind});
        p.set(SKP::KP_HYO, std::int64_t{table});
        p.set(SKP::KP_GYO, std::int64_t{line});
        p.set(SKP::KP_KMNM, sj("行") + std::to_string(line));
        for (int slot = 1; slot <= SKP::kSlots; ++slot) p.set(SKP::KP_KMCD.at(slot), std::int64_t{700 + slot});
        if (income_pl && line == kPostedLine) {
          p.set(SKP::KP_KMCD.at(26), std::int64_t{701});
          p.set(SKP::KP_KMCD.at(27), std::int64_t{760});
          p.set(SKP::KP_KMCD.at(28), std::int64_t{851});
          p.set(SKP::KP_KMCD.at(29), std::int64_t{501});
          p.set(SKP::KP_KMCD.at(30), std::int64_t{602});
        }
        if (kind == SKP::kBlueGeneral && table == SKP::kProfitAndLoss && line == kBluePostedLine)
          p.set(SKP::KP_KMCD.at(30), std::int64_t{851});
        p.set(SKP::KP_NMTORI, std::int64_t{2});
        need(kp.write(p) == files::status::kOk, "parameter line");
      }
  need(kp.close() == files::status::kOk, "parameters close");
}

void prepare() {
  fixture::make_company();
  write_statement();
  write_parameters();
}

struct Hub {
  platform::VirtualClock clock;
  form::HeadlessHost host{clock};
  form::Runtime rt{host};
  Hub() {
    rt.set_trace_enabled(false);
    need(rt.open_screen(nullptr, "HRB150.DLL", "HRB150") >= 0, "the hub does not open");
  }
  form::Screen& active(const char* name) {
    form::Screen* s = rt.find_screen(name);
    need(s != nullptr, std::string(name) + " is not open");
    return *s;
  }
  // The hub's Enter in GSLC on page `page`: the page opened to the end of its OPENED.
  double open(int page, const char* name) {
    form::Screen& hub = active("HRB150");
    rt.click(hub.control("GSLC"));
    rt.type_text(std::to_string(page));
    const auto t0 = Clock::now();
    rt.press_key(form::Key::Enter);
    const double ms = ms_since(t0);
    active(name);
    return ms;
  }
  double key(form::Key k) {
    const auto t0 = Clock::now();
    rt.press_key(k);
    return ms_since(t0);
  }
};

void measure() {
  Hub h;
  struct Page { int number; const char* name; bool posts; };
  for (const Page p : {Page{16, "HRB150O", false}, Page{17, "HRB150P", true}, Page{18, "HRB150Q", true}}) {
    Runs opens, saves;
    for (int i = 0; i < kRounds; ++i) {
      opens.add(h.open(p.number, p.name));
      if (p.posts) h.rt.click(h.active(p.name).control("CHECK1"));
      saves.add(h.key(form::Key::F9));
      need(h.rt.find_screen(p.name) == nullptr, std::string(p.name) + " did not close");
    }
    std::printf("%s open  %s\n", p.name, opens.summary(2, " rounds").c_str());
    std::printf("%s save  %s%s\n", p.name, saves.summary(2, " rounds").c_str(), p.posts ? " (posted)" : "");
  }
  {
    // Both details transferred into line 38, the purchases last: 8 rows of 50,000 x i and 200,000.
    common::FileIds ids;
    files::KeyedFile ka(DKA::decl());
    DKA::Rec r;
    r.set(DKA::KA_KEY, std::int64_t{1});
    need(ka.open(ids.path("DKA "), files::OpenMode::Input) == files::status::kOk && ka.read(r) == files::status::kOk,
         "record 1 after the saves");
    need(r.get_int(DKA::KA_SIWAKE_GAK.at(kPostedLine)) == 2'000'000, "the purchases total is not on line 38");
    (void)ka.close();
  }
  // Page 2: the four schedules, each posted (the interest into both statements), and the
  // special circumstances.
  for (const Page p : {Page{19, "HRB150R", true}, Page{20, "HRB150S", true}, Page{21, "HRB150T", true},
                       Page{22, "HRB150U", true}, Page{25, "HRB150V", false}}) {
    Runs opens, saves;
    for (int i = 0; i < kRounds; ++i) {
      opens.add(h.open(p.number, p.name));
      if (p.posts) h.rt.click(h.active(p.name).control("CHECK1"));
      saves.add(h.key(form::Key::F9));
      need(h.rt.find_screen(p.name) == nullptr, std::string(p.name) + " did not close");
    }
    std::printf("%s open  %s\n", p.name, opens.summary(2, " rounds").c_str());
    std::printf("%s save  %s%s\n", p.name, saves.summary(2, " rounds").c_str(), p.posts ? " (posted)" : "");
  }
  {
    // The interest (4 x 40,000 x i) was posted last into both statements.
    common::FileIds ids;
    files::KeyedFile ka(DKA::decl());
    DKA::Rec r;
    r.set(DKA::KA_KEY, std::int64_t{1});
    need(ka.open(ids.path("DKA "), files::OpenMode::Input) == files::status::kOk && ka.read(r) == files::status::kOk,
         "record 1 after the page-2 saves");
    need(r.get_int(DKA::KA_SIWAKE_GAK.at(kPostedLine)) == 400'000, "the interest is not on line 38");
    need(r.get_int(DKA::KA_AOIRO_GAK.at(kBluePostedLine)) == 400'000, "the interest is not on blue line 47");
    (void)ka.close();
  }
  // Page 90: the eleven pages of the income-and-expense statement, F9 on each.
  for (int round = 0; round < 3; ++round) {
    form::Screen& hub = h.active("HRB150");
    h.rt.click(hub.control("GSLC"));
    h.rt.type_text("90");
    double total = h.key(form::Key::Enter);
    std::string steps = "open " + std::to_string(total).substr(0, 5);
    int pages = 1;
    while (h.rt.find_screen("HRB150")->visible() == false) {
      const double ms = h.key(form::Key::F9);
      total += ms;
      steps += ", " + std::to_string(ms).substr(0, 5);
      if (pages++ > 30) need(false, "the walk does not end");
    }
    std::printf("walk 90: %d pages, %.1f ms in all (ms a step: %s)\n", pages - 1, total, steps.c_str());
  }
  std::printf("peak memory %ld MB\n", peak_mb());
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv, "hrb150-ie-bench", prepare, measure); }
