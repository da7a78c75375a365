// The transfer of page totals into the profit and losses, the same rules over the three hubs'
// statements (general, real estate, farm): the line by the parameters or a fixed one, the chain
// after it, each refusal with its text, and nothing at all transferred when a line does not fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/skp.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/transfer.h"
#include "statements/HRB160/transfer.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/transfer.h"

namespace hrb::statements {
namespace {

constexpr const char* kSkp = "DATA\\S0000KP.DAT";

struct General {
  using Rec = DKA::Rec;
  static Rec fresh() { return DKA::initialize(); }
  static const TransferBook<Rec>& book() { return hrb150::transfer_book(); }
};
struct RealEstate {
  using Rec = DKA160::Rec;
  static Rec fresh() { return DKA160::initialize(); }
  static const TransferBook<Rec>& book() { return hrb160::transfer_book(); }
};
struct Farm {
  using Rec = DKA170::Rec;
  static Rec fresh() { return DKA170::initialize(); }
  static const TransferBook<Rec>& book() { return hrb170::transfer_book(); }
};

// A parameter line: statement, line, the accounts it lists.
using ParameterLines = std::vector<std::tuple<Statement, int, std::vector<int>>>;

template <class Hub>
class TransferTest : public ::testing::Test {
 protected:
  using Rec = typename Hub::Rec;
  const TransferBook<Rec>& book = Hub::book();

  void parameters(const ParameterLines& lines) {
    files::KeyedFile skp{SKP::decl()};
    ASSERT_EQ(skp.open(kSkp, files::OpenMode::Output), "00");
    for (const auto& [s, line, codes] : lines) {
      SKP::Rec p;
      p.initialize();
      p.set(SKP::KP_KEY, SKP::key(book.side(s).kind, SKP::kProfitAndLoss, line));
      int slot = 0;
      for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
      ASSERT_EQ(skp.write(p), "00");
    }
    ASSERT_EQ(skp.close(), "00");
  }
  // A record with some amounts on lines no chain computes.
  Rec statement() const {
    Rec ka = Hub::fresh();
    ka.set(book.blue.amounts.at(1), std::int64_t{5'000'000});
    ka.set(book.blue.amounts.at(9), std::int64_t{77});
    ka.set(book.income.amounts.at(1), std::int64_t{4'000'000});
    ka.set(book.income.amounts.at(13), std::int64_t{88});
    return ka;
  }
  std::int64_t line(const Rec& ka, Statement s, int n) const { return ka.get_int(book.side(s).amounts.at(n)); }
  // `ka` with `amount` on line `n` of `s` and that statement's chain worked out.
  Rec chained(Rec ka, Statement s, int n, std::int64_t amount) const {
    ka.set(book.side(s).amounts.at(n), amount);
    EXPECT_EQ(book.chain(ka, s), "");
    return ka;
  }
  TransferResult transfer(Rec& ka, std::initializer_list<Transfer> amounts) const {
    return transfer_totals(ka, book, std::span<const Transfer>(amounts.begin(), amounts.size()), kSkp);
  }

  testing::Harness h{{.mkinstall = false}};
  const std::string blue_wrong = sj("利子割引料(青色申告書)のパラメタが誤っているので転記できません！");
  const std::string income_wrong = sj("利子割引料(収支内訳書)のパラメタが誤っているので転記できません！");
};

using Hubs = ::testing::Types<General, RealEstate, Farm>;
TYPED_TEST_SUITE(TransferTest, Hubs);

TYPED_TEST(TransferTest, TheFirstListingLineTakesTheAmountAndItsChainFollows) {
  this->parameters({{Statement::Blue, 0, {851}},   // line 00 never counts
                    {Statement::Blue, 8, {701, 851}},
                    {Statement::Blue, 10, {851}},  // a later line listing it again
                    {Statement::Income, 12, {851}}});
  auto ka = this->statement();
  auto want = this->chained(this->chained(ka, Statement::Blue, 8, 35'000), Statement::Income, 12, 35'000);
  const TransferResult r = this->transfer(ka, {{Statement::Blue, 851, 0, 35'000, this->blue_wrong},
                                               {Statement::Income, 851, 0, 35'000, this->income_wrong}});
  EXPECT_TRUE(r);
  EXPECT_EQ(this->line(ka, Statement::Blue, 8), 35'000);
  EXPECT_EQ(this->line(ka, Statement::Blue, 10), 0);
  EXPECT_EQ(this->line(ka, Statement::Income, 12), 35'000);
  EXPECT_TRUE(ka == want);
  // Again: the line is replaced, not added to.
  EXPECT_TRUE(this->transfer(ka, {{Statement::Blue, 851, 0, 35'000, this->blue_wrong}}));
  EXPECT_TRUE(ka == want);
}

TYPED_TEST(TransferTest, EachRefusalHasItsOwnTextAndTheOthersGoOn) {
  const int computed_blue = this->book.blue.computed.front();
  const int past_blue = this->book.blue.last_line + 1;
  const int past_income = this->book.income.last_line + 1;
  struct Case {
    const char* what;
    ParameterLines lines;
    std::vector<std::string> messages;
    bool income_transferred;
  };
  const std::vector<Case> cases = {
      {"listed nowhere on the blue return", {{Statement::Income, 12, {851}}}, {this->blue_wrong}, true},
      {"a computed line", {{Statement::Blue, computed_blue, {851}}, {Statement::Income, 12, {851}}}, {this->blue_wrong}, true},
      {"past the last line", {{Statement::Blue, past_blue, {851}}, {Statement::Income, past_income, {851}}},
       {this->blue_wrong, this->income_wrong}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h{{.mkinstall = false}};
    this->parameters(c.lines);
    const auto before = this->statement();
    auto ka = before;
    const TransferResult r = this->transfer(ka, {{Statement::Blue, 851, 0, 35'000, this->blue_wrong},
                                                 {Statement::Income, 851, 0, 35'000, this->income_wrong}});
    EXPECT_EQ(r.messages, c.messages);
    EXPECT_FALSE(r.too_wide);
    EXPECT_TRUE(ka == (c.income_transferred ? this->chained(before, Statement::Income, 12, 35'000) : before));
  }
}

TYPED_TEST(TransferTest, WithoutParametersOneMessageAndNothingTransferred) {
  const auto before = this->statement();
  auto ka = before;
  const TransferResult r = this->transfer(ka, {{Statement::Blue, 0, 8, 10, {}},
                                               {Statement::Blue, 851, 0, 35'000, this->blue_wrong},
                                               {Statement::Income, 851, 0, 35'000, this->income_wrong}});
  EXPECT_EQ(r.messages, std::vector<std::string>{no_parameters_message()});
  EXPECT_TRUE(r.no_parameters);
  EXPECT_FALSE(r.failed_read);
  EXPECT_TRUE(ka == before);
}

// A parameter file that is there but cannot be read (its header overwritten: the opening refuses
// it; every page after the first: a line cannot be read) is named with its status, once, and
// nothing is transferred, the fixed line neither; the text says the page was not stored (the save
// under way refuses it).
TYPED_TEST(TransferTest, AParameterFileThatCannotBeReadIsToldByNameAndNothingTransferred) {
  struct Damage { const char* what; std::size_t from, to; const char* status; };
  const Damage damages[] = {{"the header", 0, 100, "39"}, {"the pages after the first", 4096, std::string::npos, "92"}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    testing::Harness h{{.mkinstall = false}};
    ParameterLines lines;
    for (int n = 1; n <= this->book.blue.last_line; ++n) lines.push_back({Statement::Blue, n, {700 + n}});
    lines.push_back({Statement::Income, 12, {851}});
    this->parameters(lines);
    std::string bytes = h.bytes("DATA/S0000KP.DAT");
    ASSERT_GT(bytes.size(), 4096u);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(d.from),
              d.to == std::string::npos ? bytes.end() : bytes.begin() + static_cast<std::ptrdiff_t>(d.to), '\xff');
    h.put_bytes("DATA/S0000KP.DAT", bytes);
    const auto before = this->statement();
    auto ka = before;
    const TransferResult r = this->transfer(ka, {{Statement::Blue, 0, 8, 10, {}},
                                                 {Statement::Income, 851, 0, 35'000, this->income_wrong},
                                                 {Statement::Blue, 851, 0, 35'000, this->blue_wrong}});
    EXPECT_EQ(r.messages, std::vector<std::string>{unreadable_parameters_message(kSkp, files::FileStatus(d.status)) +
                                                   sj("\r\r転記できなかったため、この画面の内容は保存していません。")});
    EXPECT_TRUE(r.no_parameters);
    EXPECT_TRUE(r.failed_read);
    EXPECT_TRUE(ka == before);
  }
}

TYPED_TEST(TransferTest, FixedLinesNeedNoParameters) {
  const auto before = this->statement();
  auto ka = before;
  EXPECT_TRUE(this->transfer(ka, {{Statement::Income, 0, 12, 200, {}}}));
  EXPECT_TRUE(ka == this->chained(before, Statement::Income, 12, 200));
  // A fixed line outside the statement or computed is the amount's own text.
  const std::string own = sj("専従者給与のパラメタが誤っているので転記できません！");
  for (int n : {0, this->book.blue.last_line + 1, this->book.blue.computed.back()}) {
    auto again = before;
    EXPECT_EQ(this->transfer(again, {{Statement::Blue, 0, n, 1, own}}).messages, std::vector<std::string>{own}) << n;
    EXPECT_TRUE(again == before);
  }
}

TYPED_TEST(TransferTest, AmountsSharingALineTheLaterReplaces) {
  this->parameters({{Statement::Blue, 8, {501, 502}}});
  const auto before = this->statement();
  auto ka = before;
  EXPECT_TRUE(this->transfer(ka, {{Statement::Blue, 501, 0, 300, {}}, {Statement::Blue, 502, 0, 400, {}}}));
  EXPECT_TRUE(ka == this->chained(before, Statement::Blue, 8, 400));
}

// A line too wide is told for every amount it concerns and nothing at all is transferred, the
// amounts that did fit included; a computed line too wide the same.
TYPED_TEST(TransferTest, TooWideToldForEveryAmountAndNothingTransferred) {
  this->parameters({{Statement::Blue, 8, {851}}, {Statement::Income, 12, {851}}, {Statement::Blue, 10, {746}}});
  const auto before = this->statement();
  auto ka = before;
  TransferResult r = this->transfer(ka, {{Statement::Blue, 851, 0, 1'000'000'000, this->blue_wrong},
                                         {Statement::Blue, 746, 0, 5, {}},
                                         {Statement::Income, 851, 0, -1'000'000'000, this->income_wrong}});
  EXPECT_TRUE(r.too_wide);
  EXPECT_EQ(r.messages, (std::vector<std::string>{this->book.too_wide(Statement::Blue, 8),
                                                  this->book.too_wide(Statement::Income, 12)}));
  EXPECT_TRUE(ka == before);

  // Two expenses that fit alone but not together: the chain's notice, nothing transferred.
  ka.set(this->book.blue.amounts.at(9), std::int64_t{999'999'999});
  const auto wide = ka;
  r = this->transfer(ka, {{Statement::Blue, 851, 0, 999'999'999, this->blue_wrong}});
  EXPECT_TRUE(r.too_wide);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_NE(r.messages[0], this->book.too_wide(Statement::Blue, 8));
  EXPECT_TRUE(ka == wide);
}

}  // namespace
}  // namespace hrb::statements
