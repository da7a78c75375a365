// The slip engine: the counts and marks of a slip's lines, the postings of each shape under both
// one-to-many methods, the lines a stored slip folds back into, and the round trip of a slip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "journal/slip/slip.h"
#include "runtime/text/text.h"

namespace hrb::journal::slip {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A company whose fiscal year ends 2024-12-31 (entry 13), its closing-adjustment date 20241299.
DJM::Rec company() {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, 2);
  for (int i = 1; i <= 20; ++i) jm.set(DJM::JM_SYMD.at(i), Decimal(i < 14 ? 20241231 : i == 14 ? 20241299 : 20250630));
  return jm;
}

// A side: account main (sub 0 unless given), amount, tax class, tax amount, input kind.
Side side(int main, std::int64_t amount, int zkbn = 0, std::int64_t tax = 0, int input = 0, int sub = 0) {
  Side s;
  s.main = main;
  s.entry_code = main;
  s.sub = sub;
  s.amount = amount;
  s.tax_class = zkbn;
  s.tax = tax;
  s.tax_input = static_cast<TaxEntry>(input);
  return s;
}
Line line(Side d, Side c, std::string desc = {}) { return {false, d, c, desc, {}}; }

// "side-pair-posting account/counter amount [tax T] line L [sundry]"
std::string show(const DMT::Rec& p) {
  char b[160];
  std::snprintf(b, sizeof b, "%lld-%02lld-%lld %06lld/%06lld %lld", (long long)p.get_int(DMT::MT_KIND),
                (long long)p.get_int(DMT::MT_LNNO), (long long)p.get_int(DMT::MT_LNSUB),
                (long long)p.get_int(DMT::MT_KMCD), (long long)p.get_int(DMT::MT_TKMC),
                (long long)p.get_int(DMT::MT_AMOUNT));
  std::string s = b;
  if (p.get_int(DMT::MT_TAX_AMOUNT) != 0) s += " tax " + std::to_string(p.get_int(DMT::MT_TAX_AMOUNT));
  s += " line " + std::to_string(p.get_int(DMT::MT_FDLN));
  if (p.get_int(DMT::MT_SKPKB) == 1) s += " sundry";
  return s;
}

struct Posted {
  Counts counts;
  std::vector<DMT::Rec> records;
  std::vector<std::string> shown;
};

Posted post_lines(std::vector<Line> lines, Method m, TaxEntry zei_mode = kTaxIncluded, int slip_lines = 40) {
  lines.resize(static_cast<std::size_t>(slip_lines));
  Slip s(slip_lines);
  s.lines = lines;
  s.number = 120;
  s.date = 20240415;
  Posted out;
  out.counts = count(s.lines, zei_mode);
  out.records = postings(s, out.counts, Accounts{{311, 0}, {127, 0}, {999, 1}}, m, company());
  for (const DMT::Rec& r : out.records) out.shown.push_back(show(r));
  return out;
}

// Where the Enter walk stops for the tax amount: a class with tax, and the account's tax input
// class or the company's tax entry class letting the amount be typed.
TEST(SlipTaxStop, ClassAccountAndCompany) {
  struct Case {
    int zkbn, account, company;
    bool stops;
  };
  const Case cases[] = {
      {4320, 0, 1, false}, {4320, 1, 1, true},  {4320, 0, 2, true},  {4320, 1, 2, true},
      {0, 1, 2, false},    {990, 1, 2, false},  {190, 1, 2, false},  // 0000 and 0?90: no tax
      {980, 0, 2, true},   {991, 0, 2, true},   {170, 1, 1, true},   {1320, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stops_at_tax(c.zkbn, c.account, c.company), c.stops) << c.zkbn << " " << c.account << " " << c.company;
}

TEST(SlipCount, ShapesCountsAndMarks) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    int zei_mode, shape, postings_r, postings_s;   // zei_mode: TaxEntry's stored value
    std::vector<bool> equal;
  };
  const Case cases[] = {
      {"one line", {line(side(501, 500), side(101, 500))}, 1, kOneToOne, 1, 1, {true}},
      {"two balancing lines",
       {line(side(501, 500), side(101, 500)), line(side(502, 500), side(101, 500))}, 1, kManyToMany, 2, 2,
       {true, true}},
      {"one debit, three credits",
       {line(side(501, 1000), side(101, 500)), line({}, side(102, 400)), line({}, side(103, 100))}, 1,
       kOneToMany, 1, 3, {false, false, false}},
      {"two debits, one credit", {line(side(501, 300), side(101, 500)), line(side(502, 200), {})}, 1, kManyToOne, 2,
       1, {false, false}},
      // A taxed class on both sides: the line does not balance by itself.
      {"both sides taxed", {line(side(501, 1100, 1320, 100, 1), side(401, 1100, 1120, 100, 1))}, 1, kOneToOne, 2, 2,
       {false}},
      // Tax-excluded input, one line a side, tax on the debit only: both sides count the tax.
      {"tax excluded one to one", {line(side(501, 10000, 4320, 1000, 2), side(101, 11000))}, 2, kOneToOne, 2, 2,
       {false}},
      {"tax included, gross equal", {line(side(501, 10000, 4320, 909, 1), side(101, 10000))}, 1, kOneToOne, 2, 1,
       {true}},
      {"tax excluded, gross differs", {line(side(501, 10000, 4320, 1000, 2), side(101, 10000))}, 1, kOneToOne, 2, 1,
       {false}},
  };
  for (const Case& c : cases) {
    std::vector<Line> lines = c.lines;
    lines.resize(40);
    const Counts k = count(lines, static_cast<TaxEntry>(c.zei_mode));
    EXPECT_EQ(k.shape, c.shape) << c.what;
    EXPECT_EQ(k.postings_r, c.postings_r) << c.what;
    EXPECT_EQ(k.postings_s, c.postings_s) << c.what;
    for (std::size_t i = 0; i < c.equal.size(); ++i) EXPECT_EQ(lines[i].equal, c.equal[i]) << c.what << " line " << i + 1;
  }
}

TEST(SlipCount, EveryMarkIsMadeAnewAndEmptySidesGo) {
  std::vector<Line> lines{line(side(501, 100), side(101, 100)), line(side(502, 100), side(102, 100)),
                          line(side(503, 100), side(103, 100))};
  lines.resize(40);
  count(lines, kTaxIncluded);
  ASSERT_TRUE(lines[2].equal);
  // Changed to one debit against three credits: no line keeps its old mark.
  lines[0].debit.amount = 300;
  lines[1].debit.amount = 0;
  lines[2].debit.amount = 0;
  lines[1].debit.tax = 5;   // a tax amount left on a side without an amount goes with it
  const Counts k = count(lines, kTaxIncluded);
  EXPECT_EQ(k.shape, kOneToMany);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(lines[static_cast<std::size_t>(i)].equal) << i;
  EXPECT_EQ(lines[1].debit, Side{});
  EXPECT_EQ(k.total_r, 300);
  EXPECT_EQ(k.total_s, 300);
}

TEST(SlipPostings, ShapesUnderBothMethods) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    Method method;
    std::vector<std::string> records;
    TaxEntry zei_mode = kTaxIncluded;
  };
  const std::vector<Line> one_to_many{line(side(501, 30000), side(101, 10000)), line({}, side(102, 15000)),
                                      line({}, side(103, 5000))};
  const Case cases[] = {
      {"one line", {line(side(501, 50000), side(101, 50000))}, Method::ForceSplit,
       {"0-01-0 501000/101000 50000 line 1", "1-01-0 101000/501000 50000 line 1"}},
      {"one line, sundry method", {line(side(501, 50000), side(101, 50000))}, Method::Sundry,
       {"0-01-0 501000/101000 50000 line 1", "1-01-0 101000/501000 50000 line 1"}},
      {"debit and credit on two lines", {line(side(501, 50000), {}), line({}, side(101, 50000))}, Method::Sundry,
       {"0-01-0 501000/101000 50000 line 1", "1-01-0 101000/501000 50000 line 2"}},
      {"one to many, force-split", one_to_many, Method::ForceSplit,
       {"1-01-0 101000/501000 10000 line 1", "0-01-0 501000/101000 10000 line 1",
        "1-02-0 102000/501000 15000 line 2", "0-02-0 501000/102000 15000 line 1",
        "1-03-0 103000/501000 5000 line 3", "0-03-0 501000/103000 5000 line 1"}},
      {"one to many, sundry", one_to_many, Method::Sundry,
       {"0-01-0 501000/999001 30000 line 1", "1-01-0 999001/501000 30000 line 1 sundry",
        "1-02-0 101000/999001 10000 line 1", "0-02-0 999001/101000 10000 line 1 sundry",
        "1-03-0 102000/999001 15000 line 2", "0-03-0 999001/102000 15000 line 2 sundry",
        "1-04-0 103000/999001 5000 line 3", "0-04-0 999001/103000 5000 line 3 sundry"}},
      {"many to one, force-split", {line(side(501, 300), side(101, 500)), line(side(502, 200), {})},
       Method::ForceSplit,
       {"0-01-0 501000/101000 300 line 1", "1-01-0 101000/501000 300 line 1", "0-02-0 502000/101000 200 line 2",
        "1-02-0 101000/502000 200 line 1"}},
      // Tax included on a line that balances by itself: the tax comes out of the line's account.
      {"tax included", {line(side(501, 11000, 4320, 1000, 1), side(101, 11000))}, Method::ForceSplit,
       {"0-01-0 501000/101000 11000 tax 1000 line 1", "1-01-0 101000/501000 11000 line 1",
        "0-01-1 127000/501000 1000 line 1", "1-01-1 501000/127000 1000 line 1"}},
      // Tax excluded, one line a side: the amounts differ, everything goes through 諸口.
      {"tax excluded", {line(side(501, 10000, 4120, 1000, 2), side(101, 11000))}, Method::ForceSplit,
       {"0-01-0 501000/999001 10000 tax 1000 line 1", "1-01-0 999001/501000 10000 line 1 sundry",
        "0-01-1 311000/999001 1000 line 1", "1-01-1 999001/311000 1000 line 1 sundry",
        "1-02-0 101000/999001 11000 line 1", "0-02-0 999001/101000 11000 line 1 sundry"},
       kTaxExcluded},
      // A one-to-one slip on two lines with the tax on the debit side only (tax included): the
      // credit side is the counter of the debit pair and is not posted again against 諸口.
      {"one to one on two lines, tax on one side",
       {line(side(501, 11000, 4320, 1000, 1), {}), line({}, side(101, 11000))}, Method::ForceSplit,
       {"0-01-0 501000/101000 11000 tax 1000 line 1", "1-01-0 101000/501000 11000 line 2",
        "0-01-1 127000/501000 1000 line 1", "1-01-1 501000/127000 1000 line 1"}},
      {"the same under 諸口",
       {line(side(501, 11000, 4320, 1000, 1), {}), line({}, side(101, 11000))}, Method::Sundry,
       {"0-01-0 501000/999001 11000 tax 1000 line 1", "1-01-0 999001/501000 11000 line 1 sundry",
        "0-01-1 127000/501000 1000 line 1", "1-01-1 501000/127000 1000 line 1",
        "1-02-0 101000/999001 11000 line 2", "0-02-0 999001/101000 11000 line 2 sundry"}},
  };
  for (const Case& c : cases) EXPECT_THAT(post_lines(c.lines, c.method, c.zei_mode).shown, ElementsAreArray(c.records)) << c.what;
}

TEST(SlipPostings, EveryAccountGetsEachAmountOnce) {
  // The stale-mark change: three balancing lines, then one debit against the three credits.
  std::vector<Line> lines{line(side(501, 300), side(101, 100)), line({}, side(102, 100)), line({}, side(103, 100))};
  lines[2].equal = true;   // as an earlier check left it
  for (Method m : {Method::ForceSplit, Method::Sundry}) {
    const Posted p = post_lines(lines, m);
    EXPECT_EQ(net_of(p.records, 501000), 300);
    for (std::int64_t a : {101000, 102000, 103000}) EXPECT_EQ(net_of(p.records, a), -100) << a;
    EXPECT_EQ(net_of(p.records, 999001), 0);
  }
  // The one-to-one tax slip on two lines: each account once, the tax account once.
  const Posted p = post_lines({line(side(501, 11000, 4320, 1000, 1), {}), line({}, side(101, 11000))}, Method::ForceSplit);
  EXPECT_EQ(net_of(p.records, 501000), 10000);
  EXPECT_EQ(net_of(p.records, 101000), -11000);
  EXPECT_EQ(net_of(p.records, 127000), 1000);
}

TEST(SlipPostings, RecordFields) {
  std::vector<Line> lines{line(side(501, 500), side(101, 500), sj("交通費　東京都千代田区丸の内"))};
  lines.resize(7);
  Slip s(7);
  s.lines = lines;
  s.number = 120;
  s.date = 20241299;
  s.note = true;
  const Counts c = count(s.lines, kTaxIncluded);
  const std::vector<DMT::Rec> r = postings(s, c, Accounts{}, Method::ForceSplit, company());
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].get(DMT::MT_KEY), "000120010");
  EXPECT_EQ(r[1].get(DMT::MT_KEY), "100120010");
  // The full-width blank is two blanks before the cut; no character is cut.
  EXPECT_EQ(r[0].get(DMT::MT_DESC1), sj("交通費  東京都千代田"));
  EXPECT_EQ(r[0].get_int(DMT::MT_FSFLG), 1);
  EXPECT_EQ(r[0].get_int(DMT::MT_YKFLG), 0);   // day 99: no next-year mark
  EXPECT_EQ(r[0].get_int(DMT::MT_DTYPE), kOneToOne);
  s.date = 20250101;
  EXPECT_EQ(postings(s, c, Accounts{}, Method::ForceSplit, company())[1].get_int(DMT::MT_YKFLG), 1);
}

// Slip 120 of three lines with tax on both sides, posted through 諸口: its postings and the
// names of their writing steps.
std::vector<DMT::Rec> sundry_postings(std::vector<std::string>& names) {
  Slip s(40);
  s.number = 120;
  s.date = 20240415;
  s.lines[0] = line(side(501, 300, 4320, 30, 2), {});
  s.lines[1] = line({}, side(101, 110, 4120, 10, 1));
  s.lines[2] = line({}, side(102, 220));
  return postings(s, count(s.lines, kTaxIncluded), Accounts{}, Method::Sundry, company(), &names);
}

// Each posting is named by its writing step, the name a refused posting is reported by.
TEST(SlipPostings, StepNamesAndTheRefusal) {
  std::vector<std::string> names;
  const std::vector<DMT::Rec> r = sundry_postings(names);
  EXPECT_THAT(names, ElementsAre("MT1-R", "MT2-R", "MT1-RZ", "MT2-RZ", "MT2-S", "MT1-S", "MT2-SZ", "MT1-SZ", "MT2-S",
                                 "MT1-S"));
  EntryPostings::Failure refused;
  refused.what = EntryPostings::Failure::Journal;
  refused.status = files::FileStatus("22");
  refused.posting = r[5];
  EXPECT_EQ(entry_failure_text(refused, refused_words(names[5], r[5])),
            "MT1-S     " + sj("元帳データ書込エラー: KEY=000120020, ｺｰﾄﾞ=") + "22");
}

// The step of a posting as stored: a tax posting's line side is its posting of the pair; an
// amount posting's is known only to the slip that wrote it, and the name goes without it.
TEST(SlipPostings, StepNamesOfStoredPostings) {
  std::vector<std::string> names;
  const std::vector<DMT::Rec> r = sundry_postings(names);
  ASSERT_EQ(r.size(), names.size());
  std::vector<std::string> stored, sided;
  for (std::size_t i = 0; i < r.size(); ++i) {
    stored.push_back(step_name(r[i]));
    sided.push_back(step_name(r[i], names[i][4] == 'R'));
  }
  EXPECT_THAT(stored, ElementsAre("MT1-", "MT2-", "MT1-RZ", "MT2-RZ", "MT2-", "MT1-", "MT2-SZ", "MT1-SZ", "MT2-", "MT1-"));
  EXPECT_EQ(sided, names);
  // A tax posting's own sub-posting wins over a line side given against it.
  EXPECT_EQ(step_name(r[2], false), "MT1-RZ");
  EXPECT_EQ(step_name(r[6], true), "MT2-SZ");
}

// A slip posted, loaded back, checked and posted again gives the same records.
TEST(SlipLoad, RoundTripOfEveryShape) {
  std::vector<Line> forty;
  for (int i = 1; i <= 40; ++i) {
    // Taxed debits on lines that balance by themselves: inclusive and exclusive, 311 and 127.
    const int input = i % 2 ? 1 : 2;
    const int zkbn = i % 3 ? 4320 : 4120;
    const std::int64_t amount = 1000 + 37 * i, tax = amount / 11;
    const std::int64_t credit = input == 2 ? amount + tax : amount;
    forty.push_back(line(side(500 + i, amount, zkbn, tax, input), side(101, credit), sj("摘要") + std::to_string(i)));
  }
  struct Case {
    const char* what;
    std::vector<Line> lines;
    int zei_mode;   // TaxEntry's stored value
  };
  const Case cases[] = {
      {"one to many", {line(side(501, 30000), side(101, 10000), "A"), line({}, side(102, 15000), "B"),
                       line({}, side(103, 5000), "C")}, 1},
      {"many to one", {line(side(501, 300), side(101, 500), "A"), line(side(502, 200), {}, "B")}, 1},
      {"many to many", {line(side(501, 300), side(101, 100)), line(side(502, 200), side(102, 400))}, 1},
      {"tax excluded one to one", {line(side(501, 10000, 4120, 1000, 2), side(101, 11000))}, 2},
      {"tax on a credit", {line(side(101, 11000), side(401, 11000, 4120, 1000, 1))}, 1},
      {"forty lines with tax", forty, 1},
  };
  for (const Case& c : cases) {
    for (Method m : {Method::ForceSplit, Method::Sundry}) {
      const Posted first = post_lines(c.lines, m, static_cast<TaxEntry>(c.zei_mode));
      const Loaded l = load(first.records, 40, false);
      ASSERT_TRUE(l.found && l.fits) << c.what;
      EXPECT_EQ(l.date, 20240415);
      EXPECT_EQ(l.shape, first.counts.shape) << c.what;
      const Posted again = post_lines(l.lines, m, static_cast<TaxEntry>(c.zei_mode));
      EXPECT_THAT(again.shown, ElementsAreArray(first.shown)) << c.what;
      EXPECT_TRUE(again.records == first.records) << c.what;
    }
  }
}

TEST(SlipLoad, SundryPostingsAndTaxPairs) {
  // One debit against two credits through 諸口: each line shows its own accounts.
  Posted p = post_lines({line(side(501, 300), side(101, 100), "A"), line({}, side(102, 200), "B")}, Method::Sundry);
  Loaded l = load(p.records, 40, false);
  EXPECT_EQ(l.lines[0].debit.account().code(), 501000);
  EXPECT_EQ(l.lines[0].debit.amount, 300);
  EXPECT_EQ(l.lines[1].credit.account().code(), 102000);
  EXPECT_EQ(l.lines[1].desc1, "B");
  EXPECT_EQ(l.lines[2], Line{});
  // Tax excluded: the credit part of a debit tax pair is added to the credit amount.
  p = post_lines({line(side(501, 300, 4320, 30, 2), {}), line(side(502, 200, 4320, 20, 2), {}), line({}, side(101, 550))},
                 Method::ForceSplit);
  l = load(p.records, 40, true);
  EXPECT_EQ(l.lines[0].debit.tax, 30);
  EXPECT_EQ(l.lines[1].debit.tax, 20);
  EXPECT_EQ(l.lines[2].credit.amount, 550);
  // An unrecorded input kind: the books' kind on a side whose class has a rate, else none.
  std::vector<DMT::Rec> recs = p.records;
  for (DMT::Rec& r : recs) r.set(DMT::MT_SNKB, 0);
  EXPECT_EQ(load(recs, 40, true).lines[0].debit.tax_input, kTaxIncluded);
  EXPECT_EQ(load(recs, 40, false).lines[0].debit.tax_input, kTaxExcluded);
  EXPECT_EQ(load(recs, 40, false).lines[2].credit.tax_input, TaxEntry::None);
}

TEST(SlipLoad, LinesBeyondTheScreenAreRefused) {
  // Two pairs, the second on line 9: a seven-line screen cannot show it.
  const Posted p = post_lines({line(side(501, 100), side(101, 100)), {}, {}, {}, {}, {}, {}, {},
                               line(side(502, 100), side(102, 100))},
                              Method::ForceSplit);
  const Loaded l = load(p.records, 7, false);
  EXPECT_TRUE(l.found);
  EXPECT_FALSE(l.fits);
  EXPECT_THAT(l.lines, ElementsAreArray(std::vector<Line>(7)));
  EXPECT_TRUE(load(p.records, 40, false).fits);
  EXPECT_FALSE(load({}, 7, false).found);
}

// ---- a stored slip shown and stored again

// The slip that postings `stored` load into, as the screen holds it (lines, date, number, note).
Slip loaded_of(const std::vector<DMT::Rec>& stored, bool inclusive_books = false) {
  const Loaded l = load(stored, 40, inclusive_books);
  Slip s(40);
  s.number = 120;
  s.date = l.date;
  s.lines = l.lines;
  s.note = l.note;
  return s;
}

const Accounts kAccounts{{311, 0}, {127, 0}, {999, 1}};

DMT::Rec& posting_of(std::vector<DMT::Rec>& ps, const char* key) {
  for (DMT::Rec& p : ps)
    if (p.get(DMT::MT_KEY) == key) return p;
  throw std::runtime_error(std::string("no posting ") + key);
}

// Whether a stored slip's lines give back what it stores: what the screens and the other entry
// screens store, and what the screen cannot show as it is stored (a line changed apart from its
// slip, a class, a half of a pair gone).
TEST(SlipAgain, ShownAsStoredOrApart) {
  const std::vector<Line> one_to_many{line(side(103, 220000), side(204, 180000), "A"), line({}, side(881, 20000), "B"),
                                      line({}, side(311, 20000), "C")};
  const Posted slip = post_lines(one_to_many, Method::ForceSplit);
  struct Case {
    const char* what;
    std::vector<DMT::Rec> stored;
    std::vector<std::string> apart;   // "stored posting @date → shown posting @date (fields)"
  };
  auto changed = [](std::vector<DMT::Rec> ps, const std::function<void(std::vector<DMT::Rec>&)>& f) {
    f(ps);
    return ps;
  };
  const Case cases[] = {
      {"a slip as posted", slip.records, {}},
      {"an entry-order number a book gave", changed(slip.records, [](std::vector<DMT::Rec>& ps) {
         posting_of(ps, "000120010").set(DMT::MT_SEQN, 3);
       }), {}},
      {"a single-line entry's pair 00", changed(post_lines({line(side(734, 5000), side(100, 5000))}, Method::ForceSplit).records,
         [](std::vector<DMT::Rec>& ps) { for (DMT::Rec& p : ps) p.set(DMT::MT_LNNO, 0); }), {}},
      {"a slip through 諸口", post_lines(one_to_many, Method::Sundry).records, {}},
      // As another writer stores it (the closing depreciation journal): 諸口 given a class, the
      // pairs numbered in another order.
      {"a slip through 諸口 as another writer numbers it", changed(post_lines(one_to_many, Method::Sundry).records,
         [](std::vector<DMT::Rec>& ps) {
           for (DMT::Rec& p : ps) {
             if (p.get_int(DMT::MT_SKPKB) == 1) p.set(DMT::MT_ZKBN, 990);
             const std::int64_t line = p.get_int(DMT::MT_LNNO);
             if (line == 2 || line == 3) p.set(DMT::MT_LNNO, 5 - line);
           }
         }), {}},
      {"a pair's postings on two lines, as an older closing journal stored them",
       changed(post_lines(one_to_many, Method::Sundry).records, [](std::vector<DMT::Rec>& ps) {
         for (DMT::Rec& p : ps)
           if (p.get_int(DMT::MT_KIND) == 1) p.set(DMT::MT_LNNO, p.get_int(DMT::MT_LNNO) + 4);
       }), {}},
      {"tax excluded on a one to one slip",
       post_lines({line(side(501, 10000, 4120, 1000, 2), side(101, 11000))}, Method::ForceSplit, kTaxExcluded).records, {}},
      {"entry kinds unrecorded, and a tax posting's marked otherwise",
       changed(post_lines({line(side(501, 11000, 4320, 1000, 1), side(101, 11000))}, Method::ForceSplit).records,
               [](std::vector<DMT::Rec>& ps) {
                 posting_of(ps, "000120011").set(DMT::MT_SNKB, 0);
                 posting_of(ps, "100120011").set(DMT::MT_TSNK, 0);
               }), {}},
      {"a description with a full-width blank", changed(slip.records, [](std::vector<DMT::Rec>& ps) {
         for (DMT::Rec& p : ps) p.set(DMT::MT_DESC1, sj("A　"));
       }), {}},
      // The slip's first pair changed in a book as a payment of cash out of 103 on another date:
      // the slip's one debit line cannot hold 100 beside 103, nor its lines two dates.
      {"a pair changed apart from its slip", changed(slip.records, [](std::vector<DMT::Rec>& ps) {
         DMT::Rec& d = posting_of(ps, "000120010");
         DMT::Rec& c = posting_of(ps, "100120010");
         d.set(DMT::MT_KMCD, 100000);
         d.set(DMT::MT_TKMC, 103000);
         c.set(DMT::MT_KMCD, 103000);
         c.set(DMT::MT_TKMC, 100000);
         for (DMT::Rec* p : {&d, &c}) {
           p->set(DMT::MT_AMOUNT, 1000000);
           p->set(DMT::MT_SWDT, 20240110);
         }
       }),
       {"0-01-0 100000/103000 1000000 @20240110 → 0-01-0 103000/103000 1000000 @20240110",
        "1-01-0 103000/100000 1000000 @20240110 → 1-01-0 103000/103000 1000000 @20240110 (相手科目)",
        "0-02-0 103000/881000 20000 @20240415 → 0-02-0 103000/881000 20000 @20240110",
        "1-02-0 881000/103000 20000 @20240415 → 1-02-0 881000/103000 20000 @20240110",
        "0-03-0 103000/311000 20000 @20240415 → 0-03-0 103000/311000 20000 @20240110",
        "1-03-0 311000/103000 20000 @20240415 → 1-03-0 311000/103000 20000 @20240110"}},
      // The one debit line carries one class: its postings' classes cannot differ.
      {"a class apart", changed(slip.records, [](std::vector<DMT::Rec>& ps) { posting_of(ps, "000120020").set(DMT::MT_ZKBN, 990); }),
       {"0-02-0 103000/881000 20000 @20240415 → 0-02-0 103000/881000 20000 @20240415 (税区分)"}},
      {"a pair's half gone", changed(slip.records, [](std::vector<DMT::Rec>& ps) {
         ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(&posting_of(ps, "000120030") - ps.data()));
       }), {"none → 0-03-0 103000/311000 20000 @20240415"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const Apart& a : apart(c.stored, loaded_of(c.stored), kAccounts, company())) {
      const auto shown = [](const std::optional<DMT::Rec>& p) {
        if (!p) return std::string("none");
        const std::string s = show(*p);
        return s.substr(0, s.find(" line")) + " @" + std::to_string(p->get_int(DMT::MT_SWDT));
      };
      std::string s = shown(a.stored) + " → " + shown(a.shown);
      if (!a.fields.empty()) {
        s += " (";
        for (std::size_t i = 0; i < a.fields.size(); ++i) s += (i ? "," : "") + a.fields[i];
        s += ")";
      }
      found.push_back(s);
    }
    EXPECT_THAT(found, ElementsAreArray(c.apart)) << c.what;
  }
}

// 入力完了 on a loaded slip: changed, it stores what the screen shows; unchanged, exactly what is
// stored (its entry-order numbers, its 諸口 under a screen that force-splits), or nothing when the
// screen cannot show that.
TEST(SlipAgain, AnUnchangedConfirmStoresWhatIsStoredOrNothing) {
  const std::vector<Line> one_to_many{line(side(103, 220000), side(204, 180000)), line({}, side(881, 20000)),
                                      line({}, side(311, 20000))};
  std::vector<DMT::Rec> stored = post_lines(one_to_many, Method::Sundry).records;
  posting_of(stored, "000120020").set(DMT::MT_SEQN, 3);
  const Slip loaded = loaded_of(stored);
  const auto typed = [&](const Slip& s, std::vector<std::string>* names = nullptr) {
    Slip t = s;
    const Counts c = count(t.lines, kNoTaxInput);
    return postings(t, c, kAccounts, Method::ForceSplit, company(), names);
  };
  std::vector<std::string> names;
  Confirmed k = confirmed(stored, loaded, typed(loaded, &names), names, kNoTaxInput, kAccounts, Method::ForceSplit, company());
  EXPECT_EQ(k.what, Confirmed::Unchanged);
  EXPECT_TRUE(k.write == stored);
  EXPECT_TRUE(k.apart.empty());
  ASSERT_EQ(k.names.size(), stored.size());
  EXPECT_EQ(k.names.front(), "MT1-");

  Slip changed = loaded;
  changed.lines[1].credit.amount = 10000;
  changed.lines[2].credit.amount = 30000;
  k = confirmed(stored, loaded, typed(changed, &names), names, kNoTaxInput, kAccounts, Method::ForceSplit, company());
  EXPECT_EQ(k.what, Confirmed::Changed);
  EXPECT_TRUE(k.write == typed(changed));
  EXPECT_EQ(k.names, names);

  // An amount the lines cannot give back: unchanged, nothing is stored; changed, the lines are.
  posting_of(stored, "100120010").set(DMT::MT_AMOUNT, 210000);   // 諸口's half of the first pair
  const Slip apart_loaded = loaded_of(stored);
  k = confirmed(stored, apart_loaded, typed(apart_loaded), {}, kNoTaxInput, kAccounts, Method::ForceSplit, company());
  EXPECT_EQ(k.what, Confirmed::Refused);
  EXPECT_TRUE(k.write.empty());
  // What it refuses for comes with it, as apart() finds it: the box is worded from it.
  const std::vector<Apart> found = apart(stored, apart_loaded, kAccounts, company());
  ASSERT_FALSE(found.empty());
  ASSERT_EQ(k.apart.size(), found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(k.apart[i].stored.has_value(), found[i].stored.has_value());
    if (found[i].stored && k.apart[i].stored) {
      EXPECT_TRUE(*k.apart[i].stored == *found[i].stored);
    }
    EXPECT_EQ(k.apart[i].shown.has_value(), found[i].shown.has_value());
    if (found[i].shown && k.apart[i].shown) {
      EXPECT_TRUE(*k.apart[i].shown == *found[i].shown);
    }
    EXPECT_EQ(k.apart[i].fields, found[i].fields);
  }
  k = confirmed(stored, apart_loaded, typed(changed), {}, kNoTaxInput, kAccounts, Method::ForceSplit, company());
  EXPECT_EQ(k.what, Confirmed::Changed);
  EXPECT_TRUE(k.apart.empty());
}

}  // namespace
}  // namespace hrb::journal::slip
