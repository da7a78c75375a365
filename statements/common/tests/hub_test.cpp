// The hub program as each of the three hubs (general, real estate, farm) runs it on a company of
// its business type with the shipped parameters (the general hub also for a builder, on the
// builder's kinds): the opening without a company master, a file of another hub's layout told and
// replaced only after Yes, an aggregation notice that stores nothing, every account of the books
// reaching the statements, and an account no line takes told by code, name and amount.  What a
// hub does with its own pages and figures stays in its own tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "statements/common/unplaced.h"
#include "testing/company/company.h"
#include "testing/company/tests/held_company.h"

namespace hrb::statements {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using testing::f2;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

// What the statements of record "1" say of the books: the income of both statements before the
// special deduction and the balance sheet's totals.
struct Figures {
  std::int64_t blue_income = 0, income_statement_income = 0;
  std::int64_t assets_start = 0, assets_end = 0, claims_start = 0, claims_end = 0;
};

struct HubCase {
  const char* library;
  const char* screen;
  int business_type;
  int blue_kind, income_kind;     // the statements' parameter kinds
  int kind;                       // the statement kind of the hub's record "1"
  int (*stored_kind)();           // that kind as stored
  void (*write_other[2])();       // a record of each other hub's layout
  Figures (*figures)();           // of the stored record
  const char* parameter_key;      // the caption of the hub's key that opens the parameters
};

template <class L, class F>
int kind_of(const F& f) {
  return static_cast<int>(testing::read_record<L>(kStatement).get_int(f));
}

template <class L>
Figures figures_of(int blue_line, int income_line) {
  const typename L::Rec r = testing::read_record<L>(kStatement);
  return {r.get_int(L::KA_AOIRO_GAK.at(blue_line)), r.get_int(L::KA_SIWAKE_GAK.at(income_line)),
          r.get_int(L::KA_TS_KISYU.at(23)),          r.get_int(L::KA_TS_KIMATU.at(23)),
          r.get_int(L::KA_TF_KISYU.at(23)),          r.get_int(L::KA_TF_KIMATU.at(23))};
}

const HubCase kHubs[] = {
    {"HRB150.DLL", "HRB150", 1, SKP::kBlueGeneral, SKP::kIncomeGeneral, 1,
     [] { return kind_of<DKA>(DKA::KA_GYOSYU_KBN); },
     {[] { testing::write_record<DKA160>(kStatement, DKA160::initialize()); },
      [] { testing::write_record<DKA170>(kStatement, DKA170::initialize()); }},
     [] { return figures_of<DKA>(46, 37); }, "ﾊﾟﾗﾒｰﾀ保守 [F10]"},
    {"HRB150.DLL", "HRB150", 2, SKP::kBlueBuilder, SKP::kIncomeBuilder, 1,
     [] { return kind_of<DKA>(DKA::KA_GYOSYU_KBN); },
     {[] { testing::write_record<DKA160>(kStatement, DKA160::initialize()); },
      [] { testing::write_record<DKA170>(kStatement, DKA170::initialize()); }},
     [] { return figures_of<DKA>(46, 37); }, "ﾊﾟﾗﾒｰﾀ保守 [F10]"},
    {"HRB160.DLL", "HRB160", 3, SKP::kBlueRealEstate, SKP::kIncomeRealEstate, 2,
     [] { return kind_of<DKA160>(DKA160::KA_GYOSYU); },
     {[] { testing::write_record<DKA>(kStatement, DKA::initialize()); },
      [] { testing::write_record<DKA170>(kStatement, DKA170::initialize()); }},
     [] { return figures_of<DKA160>(21, 20); }, "パラメタ保守 [F10]"},
    {"HRB170.DLL", "HRB170", 4, SKP::kBlueFarm, SKP::kIncomeFarm, 3,
     [] { return kind_of<DKA170>(DKA170::KA_GYOUSYU_KBN); },
     {[] { testing::write_record<DKA>(kStatement, DKA::initialize()); },
      [] { testing::write_record<DKA160>(kStatement, DKA160::initialize()); }},
     [] { return figures_of<DKA170>(46, 37); }, "ﾊﾟﾗﾒｰﾀ保守 [F10]"},
};

// What an income-and-expense statement leaves off its lines (unplaced.h): the income of another
// kind (受取配当金, the gain and the loss on selling a fixed asset), which the blue return carries
// on its balance sheet instead, and the family employees' wages, for the deduction typed.  The
// bad-debt allowance (884, 894) it carries with the other income and 雑費, as the blue return
// carries it on its own lines.
std::set<int> off_the_income_statement(bool owner_lines_only) {
  std::set<int> codes;
  for (const LeftOff& l : kOffTheIncomeStatement)
    if (l.on_owner_lines || !owner_lines_only) codes.insert(l.code);
  return codes;
}
const std::set<int> kOtherIncome = off_the_income_statement(true);

struct Hub {
  const HubCase& c;
  hrb::testing::Harness h;
  explicit Hub(const HubCase& hub) : c(hub) { fixture::make_company({.business_type = hub.business_type}); }
  void open() { ASSERT_GE(h.open(c.library, c.screen), 0); }
};

// Every time the kind question was asked, No was its default button (Yes and No, the question
// icon, the second button the default: style 292), so that Enter on it empties nothing.
void expect_kind_questions_default_to_no(hrb::testing::Harness& h) {
  int asked = 0;
  for (const std::string& line : h.trace_lines(false)) {
    if (line.find("初期化しますか") == std::string::npos) continue;
    ++asked;
    EXPECT_NE(line.find("style=292 "), std::string::npos) << line;
  }
  EXPECT_GT(asked, 0);
}

// No company chosen, or one without its master record.
TEST(Hubs, WithoutACompanyMasterEachSaysSoAndCloses) {
  for (const HubCase& c : kHubs) {
    for (bool company : {false, true}) {
      SCOPED_TRACE(std::string(c.screen) + (company ? " without its master" : " without a company"));
      hrb::testing::Harness h;
      if (company) fixture::make_company({.business_type = c.business_type, .master = false});
      h.answer(IdOK);
      ASSERT_GE(h.open(c.library, c.screen), 0);
      EXPECT_EQ(h.boxes().size(), 1u);
      EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
      EXPECT_FALSE(h.is_open(c.screen));
    }
  }
}

// A record of another hub's layout: told at the opening; F2 asks before it replaces anything,
// and No leaves every byte (and closes the hub: the file is another's); Yes makes it the hub's.
TEST(Hubs, AnotherHubsFileIsToldAndReplacedOnlyAfterYes) {
  for (const HubCase& c : kHubs) {
    for (auto write_other : c.write_other) {
      SCOPED_TRACE(c.screen);
      Hub x(c);
      write_other();
      const std::string before = x.h.bytes(kStatement);
      x.h.answer(IdOK);
      x.open();
      EXPECT_EQ(x.h.last_box_text(), "業種が違います！");
      EXPECT_EQ(f2(x.h, {IdYes, IdNo}), (std::vector<std::string>{"科目集計を開始しますか？", "業種が違います　初期化しますか"}));
      expect_kind_questions_default_to_no(x.h);
      EXPECT_FALSE(x.h.is_open(c.screen));
      EXPECT_EQ(x.h.bytes(kStatement), before);

      x.h.answer(IdOK);
      x.open();
      EXPECT_EQ(f2(x.h, {IdYes, IdYes, IdOK}).back(), "科目集計を完了しました！");
      EXPECT_EQ(c.stored_kind(), c.kind);
    }
  }
}

// Enter on the kind question (the box answered by its default button) empties nothing: a general
// business's record with its sales of 800,000 and its trade name, met by a farm page and by each
// other hub's aggregation, stays byte for byte.
TEST(Hubs, EnterOnTheKindQuestionEmptiesNothing) {
  struct Meeting { const char* library; const char* screen; bool f2; };
  const Meeting meetings[] = {
      {"HRB170.DLL", "HRB170B", false},
      {"HRB170.DLL", "HRB170", true},
      {"HRB160.DLL", "HRB160", true},
  };
  for (const Meeting& m : meetings) {
    SCOPED_TRACE(m.screen);
    hrb::testing::Harness h;
    fixture::make_company({.business_type = 4});
    DKA::Rec general = DKA::initialize();
    general.set(DKA::KA_AOIRO_GAK.at(1), std::int64_t{800'000});
    general.set(DKA::KA_YAGO, sj("山田商店"));
    testing::write_record<DKA>(kStatement, general);
    const std::string before = h.bytes(kStatement);
    h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };   // Enter
    if (m.f2) {
      h.answer(IdOK);   // the hub's "業種が違います！"
      ASSERT_GE(h.open(m.library, m.screen), 0);
      h.answer(IdYes);  // 科目集計を開始しますか？
      h.key("F2");
    } else {
      ASSERT_GE(h.open(m.library, m.screen), 0);
    }
    EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
    EXPECT_TRUE(h.host().last_box_defaulted());
    EXPECT_FALSE(h.is_open(m.screen));
    EXPECT_EQ(h.bytes(kStatement), before);
    const DKA::Rec kept = testing::read_record<DKA>(kStatement);
    EXPECT_EQ(kept.get_int(DKA::KA_AOIRO_GAK.at(1)), 800'000);
    EXPECT_EQ(to_utf8(text::rtrim(kept.get(DKA::KA_YAGO))), "山田商店");
  }
}

// A page of a walk closed by its window frame: the hub shows itself again, the walk does not go on
// to the next page, whatever the page before left (it was left by F9).
TEST(Hubs, APageClosedByItsWindowFrameEndsTheWalk) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(std::string(c.screen) + " type " + std::to_string(c.business_type));
    Hub x(c);
    x.open();
    x.h.type("GSLC", "80");
    x.h.key("Enter");
    const std::string first = x.h.active().name();
    ASSERT_NE(first, c.screen);
    x.h.key("F9");
    const std::string second = x.h.active().name();
    ASSERT_NE(second, first);
    ASSERT_NE(second, c.screen);
    x.h.frame_close(second);
    EXPECT_EQ(x.h.active().name(), c.screen);
    EXPECT_TRUE(x.h.screen(c.screen).visible());
    EXPECT_FALSE(x.h.is_open(second));
  }
}

// A line naming an account the company lacks: the notice, no 完了, every byte of the record as
// it was.
TEST(Hubs, AWrongParameterStoresNothing) {
  for (const HubCase& c : kHubs) {
    for (int kind : {c.blue_kind, c.income_kind}) {
      SCOPED_TRACE(std::string(c.screen) + " kind " + std::to_string(kind));
      Hub x(c);
      x.open();
      ASSERT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
      x.h.key("F12");
      const std::string before = x.h.bytes(kStatement);
      // A line whose name is its first account's, which the company lacks.
      testing::set_parameter_line("DATA/S0000KP.DAT", kind, SKP::kProfitAndLoss, 9, {799}, 1);
      x.open();
      const std::vector<std::string> said = f2(x.h, {IdYes, IdOK});
      ASSERT_EQ(said.size(), 2u);
      EXPECT_EQ(said.back(), "パラメータファイルの損益計算書の集計科目が間違っています");
      EXPECT_EQ(x.h.bytes(kStatement), before);
    }
  }
}

// F2 of each hub while another program holds the company as a save holds it, past the wait: told
// once, after the question, as the statement data in use with the line that F2 can be pressed
// again, and every byte of the record as it was; once the other program is done F2 stores.
// (Before, "青色申告決算データを更新出来ませんでした！".)
TEST(Hubs, AnAggregationHeldBackByAnotherProgramIsToldAsTheStatementDataInUse) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(std::string(c.screen) + " business type " + std::to_string(c.business_type));
    Hub x(c);
    x.open();
    ASSERT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");   // record "1" there
    // The books change, so that the next F2 has figures to store.
    fixture::post({{.slip = 1, .date = 20240501, .debit = 100'000, .credit = 501'000, .amount = 10'000}});
    const std::string before = x.h.bytes(kStatement);
    x.h.answer(IdYes);
    x.h.answer(IdOK);
    EXPECT_EQ(fixture::told_while_held(x.h, [&] { x.h.key("F2"); }),
              (std::vector<std::string>{"科目集計を開始しますか？",
                                        "青色申告決算データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r"
                                        "他のプログラムの処理が終わってから、もう一度行ってください。"}));
    EXPECT_EQ(x.h.bytes(kStatement), before);
    EXPECT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
  }
}

// A parameter file that is there but cannot be read: its header overwritten (the opening refuses
// it) or its second half (a line cannot be read).  F2 names the file with the status instead of
// taking it for missing or passing lines over, and every byte of the record stays as it was.
TEST(Hubs, AParameterFileThatCannotBeReadIsToldByNameAndNothingIsStored) {
  struct Damage { const char* what; bool header; const char* status; };
  const Damage damages[] = {{"the header", true, "39"}, {"the second half", false, "92"}};
  for (const HubCase& c : kHubs) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(c.screen) + ": " + d.what);
      Hub x(c);
      x.open();
      ASSERT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
      x.h.key("F12");
      const std::string before = x.h.bytes(kStatement);
      std::string kp = x.h.bytes("DATA/S0000KP.DAT");
      ASSERT_GT(kp.size(), 8192u);
      if (d.header) std::fill(kp.begin(), kp.begin() + 100, '\xff');
      else std::fill(kp.begin() + static_cast<std::ptrdiff_t>(kp.size() / 2), kp.end(), '\xff');
      x.h.put_bytes("DATA/S0000KP.DAT", kp);
      x.open();
      EXPECT_EQ(f2(x.h, {IdYes, IdOK}),
                (std::vector<std::string>{"科目集計を開始しますか？",
                                          std::string("集計パラメータ（S0000KP.DAT）が読めません（ｺｰﾄﾞ=") + d.status +
                                              "）。\r控えから戻すか、ファイルを削除してから scripts/run で起動し直"
                                              "してください（scripts/run の mkinstall --update が初期値の行で作り"
                                              "ます）。"}));
      EXPECT_EQ(x.h.bytes(kStatement), before);
    }
  }
}

// Every main account of the chart from 500 on (諸口 but) moved once against cash, each by an amount
// of its own on the side its meaning puts it; the year's profit of the books, and that profit
// less what the accounts `left` add to it.
struct Books {
  std::int64_t profit = 0;
  std::int64_t profit_without(const std::set<int>& left) const {
    std::int64_t p = profit;
    for (const auto& [code, effect] : effects)
      if (left.contains(code)) p -= effect;
    return p;
  }
  std::map<int, std::int64_t> effects;   // by account: what it adds to the profit
};
Books post_every_profit_and_loss_account() {
  Books b;
  std::vector<fixture::Entry> entries;
  int slip = 0;
  for (const DKM::Rec& r : fixture::accounts()) {
    const std::int64_t key = r.get_int(DKM::KM_KMCD);
    const int code = static_cast<int>(key / 1000);
    if (key % 1000 != 0 || code < 500 || code == 999) continue;
    const std::int64_t amount = std::int64_t{code} * 100;
    const bool credit = testing::credited(code);
    entries.push_back({.slip = ++slip, .date = 20240610, .debit = credit ? 100'000 : key, .credit = credit ? key : 100'000,
                       .amount = amount});
    b.effects[code] = credit ? amount : -amount;
    b.profit += b.effects[code];
  }
  fixture::post(entries);
  return b;
}

// A company of each kind whose every account has moved: F2 says nothing but its question and
// 完了, both statements give the books' income (less the income of another kind, and less what
// the income-and-expense statement leaves to the user: the allowance posted, 884 and 894 are in
// both), and the balance sheet balances.
TEST(Hubs, EveryAccountOfTheBooksReachesTheStatements) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(std::string(c.screen) + " business type " + std::to_string(c.business_type));
    Hub x(c);
    const Books books = post_every_profit_and_loss_account();
    ASSERT_GT(books.effects.size(), 30u);
    x.open();
    EXPECT_EQ(f2(x.h, {IdYes, IdOK}), (std::vector<std::string>{"科目集計を開始しますか？", "科目集計を完了しました！"}));
    const Figures f = c.figures();
    EXPECT_EQ(f.blue_income, books.profit_without(kOtherIncome));
    EXPECT_EQ(f.income_statement_income, books.profit_without(off_the_income_statement(false)));
    EXPECT_EQ(f.assets_start, f.claims_start);
    EXPECT_EQ(f.assets_end, f.claims_end);
    EXPECT_NE(f.assets_end, 0);
  }
}

// Accounts the user added that no parameter line takes: each named with its code, name and
// balance (ten a box, none lost), then the balance sheet's difference, then 完了; the statements
// are stored all the same.
TEST(Hubs, AnAccountNoLineTakesIsToldByCodeNameAndAmount) {
  struct Added { int code; const char* name; std::int64_t opening, moved; };
  struct Case {
    const char* name;
    std::vector<Added> added;
    std::size_t account_boxes;
    const char* difference;   // the balance sheet's line
  };
  const Case cases[] = {
      {"one expense", {{897, "災害損失", 0, 10'000}}, 1, "　期末　資産の部 "},
      {"an asset", {{130, "未収還付金", 0, 3'000}}, 1, "差額 -3,000円"},
      {"twelve expenses",
       {{854, "損失一", 0, 1'000}, {855, "損失二", 0, 1'000}, {856, "損失三", 0, 1'000}, {857, "損失四", 0, 1'000},
        {858, "損失五", 0, 1'000}, {859, "損失六", 0, 1'000}, {895, "損失七", 0, 1'000}, {896, "損失八", 0, 1'000},
        {897, "損失九", 0, 1'000}, {898, "損失十", 0, 1'000}, {899, "損失十一", 0, 1'000}, {990, "損失十二", 0, 2'500}},
       2, "差額 -13,500円"},
  };
  for (const HubCase& c : kHubs) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(c.screen) + " business type " + std::to_string(c.business_type) + ": " + k.name);
      Hub x(c);
      fixture::post({{.slip = 1, .date = 20240415, .debit = 100'000, .credit = 501'000, .amount = 1'200'000}});
      int slip = 1;
      for (const Added& a : k.added) {
        DKM::Rec r = fixture::account_record(a.code, 0, a.code, a.name);
        if (a.opening) r.set(DKM::KM_KSZR, a.opening);
        fixture::put_account(r);
        fixture::post({{.slip = ++slip, .date = 20240501, .debit = std::int64_t{a.code} * 1000, .credit = 100'000,
                        .amount = a.moved}});
      }
      x.open();
      x.h.clear_trace();
      x.h.answer(IdYes);
      for (std::size_t n = 0; n < k.account_boxes + 2; ++n) x.h.answer(IdOK);
      x.h.key("F2");
      std::vector<std::string> said;
      for (const form::TraceEntry* b : x.h.boxes()) said.push_back(to_utf8(b->text));
      ASSERT_EQ(said.size(), k.account_boxes + 3) << ::testing::PrintToString(said);
      for (const Added& a : k.added) {
        const std::string line = "　" + std::to_string(a.code) + " " + a.name + "　";
        int named = 0;
        for (std::size_t i = 1; i <= k.account_boxes; ++i) named += said[i].find(line) != std::string::npos;
        EXPECT_EQ(named, 1) << line;
      }
      EXPECT_EQ(said[1].rfind("次の科目は集計パラメータのどの行にも無いため、決算書に集計されていません！", 0), 0u);
      // The remedy names the key as this hub's screen shows it.
      EXPECT_NE(said[1].find(std::string("\n") + c.parameter_key + " で集計する行に科目コードを加え"), std::string::npos)
          << said[1];
      EXPECT_EQ(said[k.account_boxes + 1].rfind("貸借対照表の資産の部と負債・資本の部の合計が一致しません！", 0), 0u);
      EXPECT_NE(said[k.account_boxes + 1].find(k.difference), std::string::npos) << said[k.account_boxes + 1];
      EXPECT_EQ(said.back(), "科目集計を完了しました！");
      EXPECT_EQ(c.figures().blue_income, 1'200'000);
    }
  }
  // The amounts as the box gives them: the balance, and the opening one beside it (the opening
  // balances balanced by the capital, so that the start of the year differs as well).
  hrb::testing::Harness h;
  fixture::make_company({.business_type = 1});
  DKM::Rec r = fixture::account_record(130, 0, 130, "未収還付金");
  r.set(DKM::KM_KSZR, std::int64_t{5'000});
  fixture::put_account(r);
  DKM::Rec capital = *fixture::account(407, 0);
  capital.set(DKM::KM_KSZS, std::int64_t{5'000});
  fixture::put_account(capital);
  fixture::post({{.slip = 1, .date = 20240501, .debit = 130'000, .credit = 100'000, .amount = 1'234'567}});
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  const std::vector<std::string> said = f2(h, {IdYes, IdOK, IdOK, IdOK});
  ASSERT_EQ(said.size(), 4u);
  EXPECT_NE(said[1].find("　130 未収還付金　1,239,567円（期首 5,000円）"), std::string::npos) << said[1];
  EXPECT_NE(said[2].find("　期首　資産の部 0円　負債・資本の部 5,000円　差額 -5,000円\r\n"
                         "　期末　資産の部 -1,234,567円　負債・資本の部 5,000円　差額 -1,239,567円"),
            std::string::npos)
      << said[2];
}

// Takes the main account `code` off every line of parameter kind `kind` (the slots after it move
// up), as a user's own lines of an earlier version may have it nowhere.
void take_off_kind(int kind, int code) {
  files::KeyedFile f(SKP::decl());
  ASSERT_EQ(f.open("DATA/S0000KP.DAT", files::OpenMode::IO), "00");
  std::vector<SKP::Rec> changed;
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(kind, 0, 0));
  ASSERT_EQ(f.start(p, files::Rel::GE), "00");
  while (f.read_next(p) == files::status::kOk && p.get_int(SKP::KP_TYOHYO) == kind) {
    std::vector<std::int64_t> kept;
    bool listed = false;
    for (int slot = 1; slot <= SKP::kSlots; ++slot) {
      const std::int64_t c = p.get_int(SKP::KP_KMCD.at(slot));
      listed = listed || c == code;
      if (c != 0 && c != code) kept.push_back(c);
    }
    if (!listed) continue;
    for (int slot = 1; slot <= SKP::kSlots; ++slot)
      p.set(SKP::KP_KMCD.at(slot), slot <= std::ssize(kept) ? kept[static_cast<std::size_t>(slot - 1)] : 0);
    changed.push_back(p);
  }
  ASSERT_FALSE(changed.empty()) << "account " << code << " is on no line of kind " << kind;
  for (const SKP::Rec& r : changed) ASSERT_EQ(f.rewrite(r), "00");
  ASSERT_EQ(f.close(), "00");
}

// Each form is judged on its own: the allowance posted while one form's own lines leave it off
// (an income-and-expense statement kept as the user changed it before the allowance had lines
// there, or a blue return so changed) is told naming that form and its kind, though the hub's
// other form carries it; nothing is said of the other form.
TEST(Hubs, AnAccountOneFormLeavesOffIsToldNamingThatForm) {
  for (const HubCase& c : kHubs) {
    for (const bool blue : {false, true}) {
      const int kind = blue ? c.blue_kind : c.income_kind;
      SCOPED_TRACE(std::string(c.screen) + " business type " + std::to_string(c.business_type) + ", kind " +
                   std::to_string(kind));
      Hub x(c);
      fixture::post({{.slip = 1, .date = 20240415, .debit = 100'000, .credit = 501'000, .amount = 1'200'000},
                     {.slip = 2, .date = 20241231, .debit = 100'000, .credit = 884'000, .amount = 15'000},
                     {.slip = 3, .date = 20241231, .debit = 894'000, .credit = 100'000, .amount = 50'000}});
      take_off_kind(kind, 884);
      take_off_kind(kind, 894);
      x.open();
      const std::vector<std::string> said = blue ? f2(x.h, {IdYes, IdOK, IdOK, IdOK}) : f2(x.h, {IdYes, IdOK, IdOK});
      const std::string form = blue ? "青色申告決算書" : "収支内訳書";
      const std::string named = "帳票 " + std::to_string(kind);
      ASSERT_GE(said.size(), 3u) << ::testing::PrintToString(said);
      EXPECT_EQ(said[1], "次の科目は" + form + "（" + named + "）の集計パラメータのどの行にも無いため、" + form +
                             "に集計されていません！\r\n"
                             "　884 貸倒引当金戻入　15,000円\r\n"
                             "　894 貸倒引当金繰入　50,000円\r\n" +
                             c.parameter_key + " で" + named + " の集計する行に科目コードを加え、もう一度集計してください。");
      // The blue return's balance sheet takes the year's income of its own profit and loss: it
      // no longer balances, and says so.  The income-and-expense statement has no balance sheet.
      ASSERT_EQ(said.size(), blue ? 4u : 3u) << ::testing::PrintToString(said);
      if (blue) {
        EXPECT_EQ(said[2].rfind("貸借対照表の資産の部と負債・資本の部の合計が一致しません！", 0), 0u);
      }
      EXPECT_EQ(said.back(), "科目集計を完了しました！");
    }
  }
}

}  // namespace
}  // namespace hrb::statements
