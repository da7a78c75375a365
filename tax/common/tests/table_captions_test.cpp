// The row captions of every appended table's layout, both returns and both editions: a row is a
// caption that starts with its circled number, a sub-row one that starts with the number of the
// row it breaks down and its own ("①-1").  In each table the numbers run down the page one after
// the other, none left out but the rows a table prints without a caption, each row's sub-rows
// after it from 1; every number a formula or a note cites is a row of the table (or of the table
// it names); the formulas the forms share cite rows that hold what the formula adds up; and the
// current edition's tables of the rates are numbered as the forms: rows ① to ⑨ are the return's
// first-sheet lines 1 to 9, the rows after them those the forms give.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/print/layout.h"

namespace hrb {
namespace {

// The appended tables, and the table a table's cross reference ("付表４⑩") names.
constexpr std::string_view kTables[] = {
    "HRB58041", "HR58041O", "HRB58042", "HRB58043", "HRB58051", "HR58051O", "HRB58053", "HRB58052", "HRB58054",
    "HRB58055", "HRB58056", "HRB580F3", "HRB580F4", "HRB580F5", "HRB580FA", "HRB580F6", "HRB59011", "HR59011O",
    "HRB59012", "HRB59013", "HRB59021", "HR59021O", "HRB59022", "HR59022O", "HRB59023", "HRB590F1", "HRB590F2",
    "HRB590F6", "HRB590F3"};
const std::map<std::string_view, std::string_view> kCrossTable = {{"HRB580F3", "HRB580F4"}, {"HRB590F3", "HRB590F1"}};

// The rows a table's layout numbers without a caption of its own, first to last: on the older
// rates' tables 1-2 and 4-2 ⑩, the total net tax, which is 1-1's and 4-1's row; on the older
// table 5 the class table's ⑥-⑲, the sales and the tax of each class side by side in one row.
const std::map<std::string_view, std::pair<int, int>> kLeftOut = {
    {"HRB59012", {10, 10}}, {"HRB58042", {10, 10}}, {"HRB580F6", {6, 19}}};

// The number of a circled digit ①-㊿, 0 for any other character.
int circled(char32_t c) {
  if (c >= U'①' && c <= U'⑳') return static_cast<int>(c - U'①') + 1;
  if (c >= U'㉑' && c <= U'㉟') return static_cast<int>(c - U'㉑') + 21;
  if (c >= U'㊱' && c <= U'㊿') return static_cast<int>(c - U'㊱') + 36;
  return 0;
}

std::u32string utf32(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct Row {
  std::vector<int> numbers;   // its own: one, or two for a row that stands for two lines ("⑪⑫")
  int sub = 0;                // a sub-row's own number ("①-1": 1), 0 for a row
  std::string name;           // the caption up to its formula, leading spaces dropped
  std::vector<int> cited;     // the numbers its formula (the parentheses after the name) cites
  bool cross = false;         // the formula cites another table ("付表４⑩")
  double y = 0;
};

struct Table {
  std::string form;
  std::vector<Row> rows;                               // down the page
  std::vector<std::pair<std::string, std::vector<int>>> notes;   // a text that cites rows, not a row
  const Row* row(int n, int sub = 0) const {
    for (const Row& r : rows)
      if (r.sub == sub && std::find(r.numbers.begin(), r.numbers.end(), n) != r.numbers.end()) return &r;
    return nullptr;
  }
};

Table read_table(const print::FormLayout& l) {
  Table t{l.form, {}, {}};
  for (const print::Shape& s : l.shapes) {
    if (s.type != print::Shape::Type::Text) continue;
    const std::u32string text = utf32(s.text);
    std::size_t i = 0;
    Row r;
    r.y = s.box.y;
    while (i < text.size() && circled(text[i])) r.numbers.push_back(circled(text[i++]));
    if (r.numbers.size() == 1 && i + 1 < text.size() && text[i] == U'-' && text[i + 1] >= U'1' && text[i + 1] <= U'9') {
      for (++i; i < text.size() && text[i] >= U'0' && text[i] <= U'9'; ++i) r.sub = r.sub * 10 + static_cast<int>(text[i] - U'0');
    }
    std::vector<int> cites;
    for (std::size_t k = i; k < text.size(); ++k)
      if (circled(text[k])) cites.push_back(circled(text[k]));
    if (r.numbers.empty() || i >= text.size() || text[i] != U' ') {
      if (!cites.empty()) t.notes.emplace_back(s.text, cites);
      continue;
    }
    std::u32string rest = text.substr(i + 1);
    while (!rest.empty() && (rest.front() == U'　' || rest.front() == U' ')) rest.erase(0, 1);
    // The formula is the first parenthesis that cites a row; the name is what comes before it.
    std::size_t formula = std::u32string::npos;
    for (std::size_t open = rest.find(U'（'); open != std::u32string::npos; open = rest.find(U'（', open + 1)) {
      const std::size_t close = rest.find(U'）', open);
      if (std::any_of(rest.begin() + static_cast<long>(open), rest.begin() + static_cast<long>(close), circled)) {
        formula = open;
        break;
      }
    }
    r.name = utf8(rest.substr(0, formula));
    if (formula != std::u32string::npos) {
      const std::u32string f = rest.substr(formula);
      r.cross = f.find(U"付表") != std::u32string::npos;
      for (char32_t c : f)
        if (circled(c)) r.cited.push_back(circled(c));
    } else {
      // "⑥の内訳　…" cites the row it breaks down.
      for (char32_t c : rest)
        if (circled(c)) r.cited.push_back(circled(c));
    }
    t.rows.push_back(std::move(r));
  }
  std::stable_sort(t.rows.begin(), t.rows.end(), [](const Row& a, const Row& b) { return a.y < b.y; });
  return t;
}

const print::FormLayout& layout(std::string_view form) {
  static print::Registry registry({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  return registry.get(form);
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

TEST(AppendedTableCaptions, NumbersRunDownThePageOnceEachAndEveryCitedRowExists) {
  for (std::string_view form : kTables) {
    const Table t = read_table(layout(form));
    SCOPED_TRACE(std::string(form));
    ASSERT_FALSE(t.rows.empty());
    const auto gap = kLeftOut.find(form);
    int last = 0, last_sub = 0;
    for (const Row& r : t.rows) {
      if (r.sub != 0) {
        EXPECT_EQ(r.numbers.front(), last) << r.name << ": a sub-row away from its row";
        EXPECT_EQ(r.sub, last_sub + 1) << r.name << ": its sub-number repeats, runs back or skips one";
        last_sub = r.sub;
      } else {
        last_sub = 0;
        for (int n : r.numbers) {
          // A page may start past ① (a table's second page), but never skips a row on the way.
          int next = last + 1;
          if (gap != kLeftOut.end() && next == gap->second.first) next = gap->second.second + 1;
          if (last == 0)
            EXPECT_GT(n, last) << r.name;
          else
            EXPECT_EQ(n, next) << r.name << ": its number repeats, runs back or skips a row";
          last = n;
        }
      }
      const Table other = r.cross ? read_table(layout(kCrossTable.at(form))) : Table{};
      for (int n : r.cited) EXPECT_TRUE((r.cross ? other : t).row(n)) << r.name << " cites " << n << ", no row";
    }
    for (const auto& [text, cited] : t.notes)
      for (int n : cited) EXPECT_TRUE(t.row(n)) << text << " cites " << n << ", no row";
  }
}

// What the shared formulas add up, by the names of the rows they cite ("a|b": either name, as
// the simplified tables have the tax on recovered bad debts where the standard ones have the
// over-deduction adjustment).  A name matches a row whose name ends with it.
struct Formula {
  std::string_view name;
  bool cross;
  std::vector<std::string_view> operands;
};
const std::vector<Formula> kFormulas = {
    {"控除税額小計", false, {"控除対象仕入税額", "返還等対価に係る税額", "貸倒れに係る税額"}},
    {"控除不足還付税額", false, {"控除税額小計", "消費税額", "控除過大調整税額|貸倒回収に係る消費税額"}},
    {"控除不足還付税額", false, {"控除不足還付税額"}},
    {"差引税額", false, {"消費税額", "控除過大調整税額|貸倒回収に係る消費税額", "控除税額小計"}},
    {"差引税額", false, {"差引税額"}},
    // The marginal deduction works on the period's net tax less the refund shortfall.
    {"差引税額", true, {"合計差引税額"}},
    {"合計差引税額", false, {"差引税額", "控除不足還付税額"}},
    {"合計差引地方消費税の課税標準となる消費税額", false, {"差引税額", "控除不足還付税額"}},
    {"合計差引譲渡割額", false, {"納税額", "還付額"}},
    {"控除対象仕入税額の計算の基礎となる消費税額", false,
     {"課税標準額に対する消費税額", "貸倒回収に係る消費税額", "売上対価の返還等に係る消費税額"}},
    {"課税資産の譲渡等の対価の額", false,
     {"課税売上額（税抜き）", "免税売上額", "非課税資産の輸出等の金額、海外支店等へ移送した資産の価額"}},
    {"課税資産の譲渡等の対価の額", false, {"課税資産の譲渡等の対価の額"}},
    {"資産の譲渡等の対価の額", false, {"課税資産の譲渡等の対価の額", "非課税売上額"}},
    {"課税売上割合", false, {"課税資産の譲渡等の対価の額", "資産の譲渡等の対価の額"}},
    {"課税仕入れ等の税額の合計額", false,
     {"課税仕入れに係る消費税額", "特定課税仕入れに係る消費税額|特定課税仕入れ", "課税貨物に係る消費税額",
      "納税義務の免除を受けない（受ける）こととなった場合の調整額"}},
    {"課税売上割合が95％以上かつ５億円以下の場合", false, {"課税仕入れ等の税額の合計額"}},
};

bool names(std::string_view row, std::string_view alternatives) {
  for (std::size_t at = 0;;) {
    const std::size_t bar = alternatives.find('|', at);
    if (ends_with(row, alternatives.substr(at, bar - at))) return true;
    if (bar == std::string_view::npos) return false;
    at = bar + 1;
  }
}

TEST(AppendedTableCaptions, EachFormulaCitesTheRowsItAddsUp) {
  int checked = 0;
  for (std::string_view form : kTables) {
    const Table t = read_table(layout(form));
    for (const Row& r : t.rows) {
      if (r.cited.empty() || r.name.find("内訳") != std::string::npos) continue;
      const Table other = r.cross ? read_table(layout(kCrossTable.at(form))) : Table{};
      const Table& cited = r.cross ? other : t;
      for (const Formula& f : kFormulas) {
        if (f.cross != r.cross || f.operands.size() != r.cited.size() || !ends_with(r.name, f.name)) continue;
        ++checked;
        for (std::size_t k = 0; k < f.operands.size(); ++k) {
          const Row* c = cited.row(r.cited[k]);
          EXPECT_TRUE(c && names(c->name, f.operands[k]))
              << form << " " << r.name << ": operand " << k + 1 << " is " << (c ? c->name : "missing") << ", not "
              << f.operands[k];
        }
      }
    }
  }
  EXPECT_GT(checked, 60);   // the rules above did meet the tables
}

// Notes that cut rows to whole hundreds name the net tax and the tax payable.
TEST(AppendedTableCaptions, TheHundredsNoteNamesTheNetAndPayableRows) {
  for (std::string_view form : kTables) {
    const Table t = read_table(layout(form));
    for (const auto& [text, cited] : t.notes) {
      if (text.find("100円未満") == std::string::npos) continue;
      for (int n : cited) {
        const Row* r = t.row(n);
        EXPECT_TRUE(r && (ends_with(r->name, "差引税額") || ends_with(r->name, "納税額"))) << form << ": " << n;
      }
    }
  }
}

// The first sheet's lines by number: the caption beside each line number ("０１" ... "２６").
std::map<int, std::string> first_sheet_lines(const print::FormLayout& l) {
  std::vector<const print::Shape*> texts;
  for (const print::Shape& s : l.shapes)
    if (s.type == print::Shape::Type::Text) texts.push_back(&s);
  std::map<int, std::string> lines;
  for (const print::Shape* number : texts) {
    const std::u32string digits = utf32(number->text);
    if (digits.size() != 2 || digits[0] < U'０' || digits[0] > U'９' || digits[1] < U'０' || digits[1] > U'９') continue;
    const print::Shape* caption = nullptr;
    for (const print::Shape* t : texts)
      if (t->box.y == number->box.y && t->box.x < number->box.x && (!caption || t->box.x > caption->box.x)) caption = t;
    if (caption) lines[static_cast<int>(digits[0] - U'０') * 10 + static_cast<int>(digits[1] - U'０')] = caption->text;
  }
  return lines;
}

// What the current forms number after ⑨, and their sub-rows, by the ends of the rows' names.
struct Named {
  int number, sub;
  std::string_view name;
};
const std::vector<Named> kWithOlderRates = {
    {10, 0, "合計差引税額"}, {11, 0, "控除不足還付税額"}, {12, 0, "差引税額"},
    {13, 0, "合計差引地方消費税の課税標準となる消費税額"}, {14, 0, "還付額"}, {15, 0, "納税額"},
    {16, 0, "合計差引譲渡割額"}};
const std::vector<Named> kNewerRatesAlone = {
    {10, 0, "控除不足還付税額"}, {11, 0, "差引税額"}, {12, 0, "還付額"}, {13, 0, "納税額"}};
const std::vector<Named> kSubRows = {{1, 1, "課税資産の譲渡等の対価の額"}};
const std::vector<Named> kStandardSubRows = {{1, 1, "課税資産の譲渡等の対価の額"},
                                             {1, 2, "特定課税仕入れに係る支払対価の額"},
                                             {5, 1, "売上げの返還等対価に係る税額"},
                                             {5, 2, "特定課税仕入れの返還等対価に係る税額"}};

struct Scheme {
  std::string_view form, first_sheet;
  const std::vector<Named>* after;   // the rows after ⑨
  const std::vector<Named>* subs;    // the sub-rows a table may draw (①-1 it always does)
  std::vector<int> left_out;         // rows after ⑨ the table leaves to another
};
const std::vector<Scheme> kSchemes = {
    {"HRB59011", "HRB590S1", &kWithOlderRates, &kStandardSubRows, {}},
    {"HR59011O", "HRB590S1", &kWithOlderRates, &kStandardSubRows, {}},
    {"HRB59012", "HRB590S1", &kWithOlderRates, &kStandardSubRows, {10, 16}},
    {"HRB59013", "HRB590S1", &kNewerRatesAlone, &kStandardSubRows, {}},
    {"HRB58041", "HRB580S1", &kWithOlderRates, &kSubRows, {}},
    {"HR58041O", "HRB580S1", &kWithOlderRates, &kSubRows, {}},
    {"HRB58042", "HRB580S1", &kWithOlderRates, &kSubRows, {10, 16}},
    {"HRB58043", "HRB580S1", &kNewerRatesAlone, &kSubRows, {}},
};

TEST(AppendedTableCaptions, TheCurrentRateTablesAreNumberedAsTheForms) {
  for (const Scheme& scheme : kSchemes) {
    SCOPED_TRACE(std::string(scheme.form));
    const Table t = read_table(layout(scheme.form));
    const std::map<int, std::string> sheet = first_sheet_lines(layout(scheme.first_sheet));
    ASSERT_EQ(sheet.size(), 26u);
    // ① to ⑨: the first sheet's lines 1-9, caption for caption.
    for (int n = 1; n <= 9; ++n) {
      const Row* r = t.row(n);
      EXPECT_TRUE(r && r->name == sheet.at(n)) << n << " is " << (r ? r->name : "missing") << ", the first sheet's "
                                               << sheet.at(n);
    }
    // The rows after ⑨, each of them there but those left to another table, and no other.
    for (const Named& after : *scheme.after) {
      const Row* r = t.row(after.number);
      if (std::find(scheme.left_out.begin(), scheme.left_out.end(), after.number) != scheme.left_out.end()) {
        EXPECT_FALSE(r) << after.number << " is drawn";
        continue;
      }
      EXPECT_TRUE(r && ends_with(r->name, after.name)) << after.number << " is " << (r ? r->name : "missing")
                                                       << ", not " << after.name;
    }
    for (const Row& r : t.rows)
      for (int n : r.numbers) EXPECT_LE(n, scheme.after->back().number) << r.name << ": a row past the form's last";
    // Sub-rows: ①-1 always, the others only as the form has them.
    EXPECT_TRUE(t.row(1, 1)) << "no ①-1";
    for (const Row& r : t.rows) {
      if (r.sub == 0) continue;
      const auto known = std::find_if(scheme.subs->begin(), scheme.subs->end(), [&](const Named& s) {
        return s.number == r.numbers.front() && s.sub == r.sub && ends_with(r.name, s.name);
      });
      EXPECT_NE(known, scheme.subs->end()) << r.name << ": no sub-row of the form";
    }
  }
}

}  // namespace
}  // namespace hrb
