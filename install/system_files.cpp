#include "install/system_files.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>

#include "common/file_ids.h"
#include "common/records/account_model.h"
#include "common/records/swk.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/whole_file.h"
#include "runtime/text/text.h"

namespace hrb::install {
namespace fs = std::filesystem;

namespace {

// ---- tax rates

std::vector<TaxGeneration> load_generations(const fs::path& folder) {
  const Table t = Table::read(folder / "tax_rates.tsv", {"税制区分", "名称", "税率", "国税", "地方", "適用開始"});
  std::vector<TaxGeneration> out;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    TaxGeneration g;
    g.digit = static_cast<int>(c.digits(0, 1));
    if (g.digit < 1) t.fail(r, "a rate generation is numbered 1 to 9");
    g.name = c.text(1, 10);
    g.rate = static_cast<int>(c.scaled(2, 2));
    g.national = static_cast<int>(c.scaled(3, 2));
    g.local = static_cast<int>(c.scaled(4, 2));
    g.from = c.date(5);
    if (g.national + g.local != g.rate) t.fail(r, "the national and local parts do not add up to the rate");
    if (g.rate <= 0) t.fail(r, "a rate generation has a rate above 0");
    for (const TaxGeneration& o : out)
      if (o.digit == g.digit) t.fail(r, "rate generation " + std::to_string(g.digit) + " is given twice");
    out.push_back(g);
  }
  if (out.empty()) throw SourceError(t.name() + ": no rate generation");
  return out;
}

const TaxGeneration* generation(const std::vector<TaxGeneration>& gens, int digit) {
  for (const TaxGeneration& g : gens)
    if (g.digit == digit) return &g;
  return nullptr;
}

// Whether rate generation `g` is in force on `date`: it has begun and no generation that began
// later (and not later than the date) has replaced it.  Generations that begin on the same day
// (the standard and the reduced rate) are in force together.
bool in_force(const std::vector<TaxGeneration>& gens, const TaxGeneration& g, std::int64_t date) {
  if (g.from > date) return false;
  for (const TaxGeneration& o : gens)
    if (o.from > g.from && o.from <= date) return false;
  return true;
}

std::vector<SZR::Rec> load_tax_classes(const fs::path& folder, const std::vector<TaxGeneration>& gens) {
  const Table t = Table::read(folder / "szr.tsv", {"税区分", "名称", "税率", "記号", "税率表示"});
  std::vector<SZR::Rec> out;
  std::set<std::int64_t> seen;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t code = c.digits(0, 4);
    const int gen = static_cast<int>(code / 1000), kind = code / 100 % 10, content = code / 10 % 10,
              business = code % 10;
    if (!seen.insert(code).second) t.fail(r, "tax class " + r[0] + " is given twice");
    if (kind != 1 && kind != 2 && kind != 3 && kind != 4 && kind != 9)
      t.fail(r, "the second digit (1 sales, 2 returns, 3 purchases, 4 bad debts, 9 out of scope) is wrong");
    if (content != 1 && content != 2 && content != 7 && content != 8 && content != 9)
      t.fail(r, "the third digit (1 car, 2 taxable, 7 exempt, 8 non-taxable, 9 out of scope) is wrong");
    if (business > 6) t.fail(r, "the fourth digit (business kind) is 0 to 6");
    const std::int64_t rate = c.scaled(2, 2);
    const bool taxable = content == 1 || content == 2;
    if (taxable) {
      const TaxGeneration* g = generation(gens, gen);
      if (!g) t.fail(r, "a taxable class needs a rate generation of tax_rates.tsv as its first digit");
      if (rate != g->rate) t.fail(r, "the rate differs from the rate of its generation");
    } else {
      if (gen != 0 && !generation(gens, gen)) t.fail(r, "the first digit names no rate generation");
      if (rate != 0) t.fail(r, "a class that is not taxable has the rate 0");
    }
    SZR::Rec rec;
    rec.initialize();
    rec.set(SZR::ZR_ZKBN, code);
    rec.set(SZR::ZR_NAME, c.text(1, 20));
    rec.set(SZR::ZR_ZEIRITU, rate);
    rec.set(SZR::ZR_MARK, c.text(3, 2));
    rec.set(SZR::ZR_ZKBNNM2, c.text(4, 10, true));
    out.push_back(rec);
  }
  if (out.empty()) throw SourceError(t.name() + ": no tax class");
  return out;
}

// ---- account models

std::vector<SNR::Rec> load_model(const fs::path& folder, int type, const std::vector<TaxGeneration>& gens,
                                 const std::set<std::int64_t>& classes) {
  const Table t = Table::read(folder / ("snr" + std::to_string(type) + ".tsv"),
                              {"科目", "補助", "外部", "科目名", "略称", "科目SW", "貸借", "部門", "表示順", "適用日1",
                               "借方1", "貸方1", "適用日2", "借方2", "貸方2", "適用日3", "借方3", "貸方3", "備考"});
  std::vector<SNR::Rec> out;
  std::map<std::int64_t, int> switch_of;     // main code -> its account switch
  std::set<std::int64_t> externals;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t main = c.digits(0, 3), sub = c.digits(1, 3), external = c.digits(2, 3);
    if (main < 100) t.fail(r, "a main account code lies between 100 and 999");
    const int account_switch = static_cast<int>(c.integer(5, 0, 2));
    const int side = static_cast<int>(c.integer(6, 0, 1));
    const int department = static_cast<int>(c.integer(7, 0, 1));
    const int order = static_cast<int>(c.integer(8, 0, 1));
    if (sub == 0) {
      if (account_switch == 2) t.fail(r, "a main account has the account switch 0 or 1");
      if (switch_of.count(main)) t.fail(r, "account " + r[0] + " is given twice");
      if (!externals.insert(external).second) t.fail(r, "external code " + r[2] + " is given twice");
      switch_of[main] = account_switch;
    } else {
      auto it = switch_of.find(main);
      if (it == switch_of.end() || it->second != 1)
        t.fail(r, "a sub-account follows its main account, which has the account switch 1");
      if (account_switch != 2) t.fail(r, "a sub-account has the account switch 2");
      for (const SNR::Rec& o : out)
        if (o.get_int(SNR::NR_KMCD) == main * 1000 + sub) t.fail(r, "account " + r[0] + r[1] + " is given twice");
    }
    if (department == 1 && main <= 500) t.fail(r, "department management is for accounts above 500 only");

    SNR::Rec rec;
    rec.initialize();
    rec.data()[77] = '0';
    rec.set(SNR::NR_KMCD, main * 1000 + sub);
    rec.set(SNR::NR_GBCD, external);
    rec.set(SNR::NR_KMSW, account_switch);
    rec.set(SNR::NR_TSSW, side);
    rec.set(SNR::NR_BUSW, department);
    rec.set(SNR::NR_NJKB, order);
    rec.set(SNR::NR_NAM, c.text(3, 20));
    rec.set(SNR::NR_RNAM, c.text(4, 12));

    const files::Zoned dates[] = {SNR::NR_YMD1, SNR::NR_YMD2, SNR::NR_YMD3};
    const files::Zoned debits[] = {SNR::NR_RZK1, SNR::NR_RZK2, SNR::NR_RZK3};
    const files::Zoned credits[] = {SNR::NR_SZK1, SNR::NR_SZK2, SNR::NR_SZK3};
    std::int64_t previous = 0;
    for (int i = 0; i < 3; ++i) {
      const std::size_t col = 9 + 3 * static_cast<std::size_t>(i);
      const std::int64_t date = c.date(col);
      if (date <= previous) t.fail(r, "the tax regimes begin on ascending dates");
      previous = date;
      rec.set(dates[i], date);
      for (std::size_t k = 1; k <= 2; ++k) {
        const std::int64_t cls = c.digits(col + k, 4);
        if (!classes.count(cls)) t.fail(r, "tax class " + r[col + k] + " is not in the tax-rate master");
        const TaxGeneration* g = generation(gens, static_cast<int>(cls / 1000));
        if (g && !in_force(gens, *g, date))
          t.fail(r, "tax class " + r[col + k] + " belongs to a rate that is not in force from " + r[col]);
        rec.set(k == 1 ? debits[i] : credits[i], cls);
      }
    }
    out.push_back(rec);
  }
  if (out.empty()) throw SourceError(t.name() + ": no account");
  return out;
}

// ---- descriptions

std::vector<DTM::Rec> load_descriptions(const fs::path& folder) {
  const Table t = Table::read(folder / "st1.tsv", {"コード", "摘要"});
  std::vector<DTM::Rec> out(kDescriptionCodes);
  for (int i = 0; i < kDescriptionCodes; ++i) {
    out[i].initialize();
    out[i].set(DTM::TM_TKNO, i + 1);
  }
  std::set<std::int64_t> seen;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t code = c.digits(0, 3);
    if (code < 1 || code > kDescriptionCodes)
      t.fail(r, "description codes run from 001 to " + std::to_string(kDescriptionCodes));
    if (!seen.insert(code).second) t.fail(r, "description " + r[0] + " is given twice");
    out[code - 1].set(DTM::TM_TEKI, c.text(1, 20, true));
  }
  return out;
}

std::vector<DTK::Rec> load_account_descriptions(const fs::path& folder, int type, const std::vector<SNR::Rec>& model) {
  const Table t = Table::read(folder / ("st2" + std::to_string(type) + ".tsv"), {"科目", "補助", "科目名", "摘要"}, true);
  std::vector<DTK::Rec> out;
  std::set<std::int64_t> seen;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t key = c.digits(0, 3) * 1000 + c.digits(1, 3);
    const SNR::Rec* account = nullptr;
    for (const SNR::Rec& a : model)
      if (a.get_int(SNR::NR_KMCD) == key) account = &a;
    if (!account) t.fail(r, "account " + r[0] + r[1] + " is not in the account model");
    if (text::rtrim(account->get(SNR::NR_NAM)) != cp932_exact(r[2]))
      t.fail(r, "the account " + r[0] + r[1] + " is named \"" + to_utf8(text::rtrim(account->get(SNR::NR_NAM))) +
                    "\" in the account model");
    if (!seen.insert(key).second) t.fail(r, "account " + r[0] + r[1] + " is given twice");
    const std::size_t texts = r.cells.size() - 3;
    if (texts == 0) t.fail(r, "no description");
    if (texts > 40) t.fail(r, "at most 40 descriptions an account");
    DTK::Rec rec;
    rec.initialize();
    rec.set(DTK::TK_KMCD, key);
    for (std::size_t i = 0; i < texts; ++i) rec.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), c.text(3 + i, 20));
    out.push_back(rec);
  }
  return out;
}

// ---- fixed assets and depreciation rates

std::vector<SKTM::Rec> load_asset_table(const fs::path& folder) {
  const Table t = Table::read(folder / "sktm.tsv", {"コード", "名称", "償却限度率", "残存割合", "最大残存価額", "耐用年数の目安"});
  std::vector<SKTM::Rec> out;
  std::set<std::int64_t> seen;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t code = c.digits(0, 3);
    if (code < 200 || code > 299) t.fail(r, "asset kinds are fixed or deferred assets, codes 200 to 299");
    if (!seen.insert(code).second) t.fail(r, "asset kind " + r[0] + " is given twice");
    const std::int64_t limit = c.integer(2, 1, 100), residual = c.integer(3, 0, 100);
    SKTM::Rec rec;
    rec.initialize();
    rec.set(SKTM::KTM_KMCD, code);
    rec.set(SKTM::KTM_SYURUI, c.text(1, 12));
    rec.set(SKTM::KTM_SYOGEN, limit);
    rec.set(SKTM::KTM_ZANWARI, residual);
    rec.set(SKTM::KTM_SZANGAK, c.integer(4, 0, 99999999999));
    out.push_back(rec);
  }
  if (out.empty()) throw SourceError(t.name() + ": no asset kind");
  return out;
}

constexpr int kFirstLife = 2, kLastLife = 100;

// A rate of at most `decimals` decimals, not above 1, scaled.
std::int64_t rate_cell(const Table& t, const Row& r, std::size_t col, int decimals) {
  const Cell c{t, r};
  const std::int64_t v = c.scaled(col, decimals);
  std::int64_t one = 1;
  for (int i = 0; i < decimals; ++i) one *= 10;
  if (v > one) t.fail(r, "a rate is at most 1");
  if (r[col].find('.') == std::string::npos || r[col].size() - r[col].find('.') - 1 != static_cast<std::size_t>(decimals))
    t.fail(r, "the rate " + r[col] + " is written with exactly " + std::to_string(decimals) + " decimals");
  return v;
}

std::vector<SKR::Rec> load_old_rates(const fs::path& folder, std::string& heading) {
  // Comma-separated, as the rate-table screen imports it.
  const Table t = Table::read(folder / "old_rates.csv", {"耐用年数", "旧定額法", "旧定率法"}, false, ',');
  heading = cp932_exact("耐用年数,旧定額法,旧定率法");
  std::vector<SKR::Rec> out;
  int expect = kFirstLife;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t life = c.integer(0, kFirstLife, kLastLife);
    if (life != expect) t.fail(r, "useful lives run from 2 to 100 in order, each once; expected " + std::to_string(expect));
    ++expect;
    const std::int64_t straight = rate_cell(t, r, 1, 3), declining = rate_cell(t, r, 2, 3);
    if (straight == 0 || declining == 0 || straight == 1000 || declining == 1000)
      t.fail(r, "an old rate lies between 0.001 and 0.999");
    SKR::Rec rec;
    rec.set(SKR::KR_TAIYONEN, life);
    rec.set(SKR::KR_TEIGAKU, straight);
    rec.set(SKR::KR_TEIRITU, declining);
    out.push_back(rec);
  }
  if (expect != kLastLife + 1) throw SourceError("old_rates.csv: the useful lives end before 100");
  return out;
}

std::vector<SKRS::Rec> load_new_rates(const fs::path& folder) {
  const Table t = Table::read(folder / "new_rates.tsv", {"適用年月", "耐用年数", "定額法", "定率法", "改定償却率", "保証率"});
  std::vector<SKRS::Rec> out;
  std::map<std::int64_t, int> next_life;   // set -> the life its next row must have
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t ym = c.digits(0, 6);
    if (ym / 100 < 1989 || ym % 100 < 1 || ym % 100 > 12) t.fail(r, "the application month is YYYYMM");
    auto [it, fresh] = next_life.emplace(ym, kFirstLife);
    if (fresh && next_life.size() > 1 && std::prev(next_life.end())->first != ym)
      t.fail(r, "the sets follow each other in ascending months");
    const std::int64_t life = c.integer(1, kFirstLife, kLastLife);
    if (life != it->second) t.fail(r, "useful lives of a set run from 2 to 100 in order, each once");
    ++it->second;
    const std::int64_t straight = rate_cell(t, r, 2, 3), declining = rate_cell(t, r, 3, 3);
    const std::int64_t revised = rate_cell(t, r, 4, 3), guarantee = rate_cell(t, r, 5, 5);
    if (straight == 0 || declining == 0) t.fail(r, "straight-line and declining-balance rates are above 0");
    if (life > kFirstLife && (revised < declining || guarantee == 0))
      t.fail(r, "the revised rate is at least the declining-balance rate and the guarantee rate above 0");
    SKRS::Rec rec;
    rec.set(SKRS::KRS_TEKIYOUYM, ym);
    rec.set(SKRS::KRS_TAIYONEN, life);
    rec.set(SKRS::KRS_TEIGAKU, straight);
    rec.set(SKRS::KRS_TEIRITU, declining);
    rec.set(SKRS::KRS_KAITEIRITU, revised);
    rec.set(SKRS::KRS_HOSYORITU, guarantee);
    out.push_back(rec);
  }
  if (next_life.empty()) throw SourceError(t.name() + ": no rate set");
  for (const auto& [ym, life] : next_life)
    if (life != kLastLife + 1) throw SourceError(t.name() + ": set " + std::to_string(ym) + " ends before life 100");
  return out;
}

// ---- management and control records

const std::vector<std::string_view> kManagementColumns = {"項目", "値", "年号名称", "偏差"};

SCMS::Rec management_of(const Table& t) {
  SCMS::Rec rec;
  rec.initialize();
  rec.set(SCMS::CMS_KEY, 1);
  std::set<std::string> items;
  int eras = 0;
  std::set<std::string> codes;
  std::int64_t last_offset = 0;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::string& item = r[0];
    if (item != "年号" && !items.insert(item).second) t.fail(r, item + " is given twice");
    if (item == "団体名コメント") {
      rec.set(SCMS::CMS_NAME, c.text(1, 40, true));
    } else if (item == "一般会計区分") {
      rec.set(SCMS::CMS_IPPANKB, c.integer(1, 0, 1));
    } else if (item == "団体会計区分") {
      rec.set(SCMS::CMS_DANTAIKB, c.integer(1, 0, 1));
    } else if (item == "年号") {
      if (++eras > 6) t.fail(r, "the era table holds 6 eras");
      const std::string code = c.text(1, 1);
      if (code[0] < 'A' || code[0] > 'Z') t.fail(r, "an era code is one capital letter");
      if (!codes.insert(code).second) t.fail(r, "era code " + code + " is given twice");
      const std::string name = c.text(2, 4);
      if (name.size() != 4 || !text::is_lead(static_cast<unsigned char>(name[0])) ||
          !text::is_lead(static_cast<unsigned char>(name[2])))
        t.fail(r, "an era name is two full-width characters");
      const std::int64_t offset = c.integer(3, 1, 9999);
      if (eras > 1 && offset >= last_offset) t.fail(r, "the eras run from the newest to the oldest");
      last_offset = offset;
      rec.set(SCMS::CMS_NENGOUKBN.at(eras), code);
      rec.set(SCMS::CMS_NENGOUNM.at(eras), name);
      rec.set(SCMS::CMS_NENDIF.at(eras), offset);
    } else {
      t.fail(r, "unknown item \"" + item + "\"");
    }
  }
  if (eras == 0) throw SourceError(t.name() + ": no era");
  for (int i = eras + 1; i <= 6; ++i) {
    rec.set(SCMS::CMS_NENGOUKBN.at(i), "");
    rec.set(SCMS::CMS_NENGOUNM.at(i), "");
    rec.set(SCMS::CMS_NENDIF.at(i), 0);
  }
  return rec;
}

SCMS::Rec load_management(const fs::path& folder) { return management_of(Table::read(folder / "cms.tsv", kManagementColumns)); }

// ---- aggregation parameters

// The statement tables the general, farm and real-estate statements hubs read, with their last line and the
// account model (business type) whose main accounts their lines name; the builder's kinds are the
// general forms over the builder's chart.
struct AggregationTable { int kind, table, last, business_type; };
constexpr AggregationTable kAggregationTables[] = {
    {SKP::kBlueGeneral, SKP::kProfitAndLoss, 48, 1},
    {SKP::kBlueGeneral, SKP::kBalanceSheet, 46, 1},
    {SKP::kBlueGeneral, SKP::kManufacturingCost, 24, 1},
    {SKP::kIncomeGeneral, SKP::kProfitAndLoss, 38, 1},
    {SKP::kBlueFarm, SKP::kProfitAndLoss, 48, 4},
    {SKP::kBlueFarm, SKP::kBalanceSheet, 46, 4},
    {SKP::kIncomeFarm, SKP::kProfitAndLoss, 38, 4},
    {SKP::kBlueRealEstate, SKP::kProfitAndLoss, 23, 3},
    {SKP::kBlueRealEstate, SKP::kBalanceSheet, 46, 3},
    {SKP::kIncomeRealEstate, SKP::kProfitAndLoss, 23, 3},
    {SKP::kBlueBuilder, SKP::kProfitAndLoss, 48, 2},
    {SKP::kBlueBuilder, SKP::kBalanceSheet, 46, 2},
    {SKP::kBlueBuilder, SKP::kManufacturingCost, 24, 2},
    {SKP::kIncomeBuilder, SKP::kProfitAndLoss, 38, 2},
};

// One line of an aggregation source from column `at` on (帳票 表 行 科目名 名前取込 科目コード): the
// record, and its codes in slot order.
struct AggregationLine {
  SKP::Rec rec;
  const AggregationTable* table = nullptr;
  std::vector<std::int64_t> codes;
};
AggregationLine aggregation_line(const Table& t, const Row& r, std::size_t at) {
  const Cell c{t, r};
  AggregationLine out;
  const int kind = static_cast<int>(c.digits(at, 1)), table = static_cast<int>(c.digits(at + 1, 1));
  const int line = static_cast<int>(c.digits(at + 2, 2));
  for (const AggregationTable& a : kAggregationTables)
    if (a.kind == kind && a.table == table) out.table = &a;
  if (!out.table) t.fail(r, "no statement reads kind " + r[at] + " table " + r[at + 1]);
  if (line < 1 || line > out.table->last)
    t.fail(r, "line " + r[at + 2] + " is outside 01 to " + std::to_string(out.table->last) + " of its table");
  const int source = static_cast<int>(c.integer(at + 4, 0, 2));
  SKP::Rec& rec = out.rec;
  rec.initialize();
  rec.set(SKP::KP_TYOHYO, std::int64_t{kind});
  rec.set(SKP::KP_HYO, std::int64_t{table});
  rec.set(SKP::KP_GYO, std::int64_t{line});
  rec.set(SKP::KP_KMNM, c.text(at + 3, SKP::KP_KMNM.len, source != 2));
  rec.set(SKP::KP_NMTORI, std::int64_t{source});
  const std::string& list = r[at + 5];
  for (std::size_t from = 0; from < list.size();) {
    const std::size_t end = std::min(list.find(' ', from), list.size());
    const std::string code = list.substr(from, end - from);
    from = end + 1;
    if (code.empty()) continue;
    if (code.size() != 3 || code.find_first_not_of("0123456789") != std::string::npos || code == "000")
      t.fail(r, "account code " + code + " is not three digits of a main account");
    out.codes.push_back(std::stoll(code));
  }
  if (out.codes.size() > static_cast<std::size_t>(SKP::kSlots)) t.fail(r, "a line holds at most 30 accounts");
  if (source == 1 && out.codes.empty()) t.fail(r, "a line named after its first account needs an account");
  for (std::size_t i = 0; i < out.codes.size(); ++i) rec.set(SKP::KP_KMCD.at(static_cast<int>(i) + 1), out.codes[i]);
  return out;
}

std::vector<SKP::Rec> load_aggregation_lines(const fs::path& folder, const std::array<std::vector<SNR::Rec>, 4>& models) {
  const Table t = Table::read(folder / "skp.tsv", {"帳票", "表", "行", "科目名", "名前取込", "科目コード"});
  std::array<std::set<std::int64_t>, 4> main_accounts;   // by business type - 1
  for (std::size_t type = 0; type < models.size(); ++type)
    for (const SNR::Rec& m : models[type]) {
      const std::int64_t code = m.get_int(SNR::NR_KMCD);
      if (!records::model_heading(m) && code % 1000 == 0) main_accounts[type].insert(code / 1000);
    }
  std::map<std::string, SKP::Rec> lines;
  std::map<std::pair<std::string, std::int64_t>, int> line_of_account;   // (kind and table, code)
  for (const Row& r : t.rows()) {
    const AggregationLine a = aggregation_line(t, r, 0);
    const std::string key(a.rec.get(SKP::KP_KEY));
    const int line = static_cast<int>(a.rec.get_int(SKP::KP_GYO));
    for (const std::int64_t code : a.codes) {
      if (!main_accounts[static_cast<std::size_t>(a.table->business_type - 1)].contains(code))
        t.fail(r, "account " + std::to_string(code) + " is not in snr" + std::to_string(a.table->business_type) + ".tsv");
      // One line per account and table: a page that posts into an account's line takes the first.
      auto [it, fresh] = line_of_account.emplace(std::pair{key.substr(0, 2), code}, line);
      if (!fresh) t.fail(r, "account " + std::to_string(code) + " is on line " + std::to_string(it->second) + " already");
    }
    if (!lines.emplace(key, a.rec).second) t.fail(r, "line " + key + " is given twice");
  }
  std::vector<SKP::Rec> out;
  for (auto& [key, rec] : lines) out.push_back(rec);
  return out;
}

std::vector<EarlierKind> load_earlier_aggregation(const fs::path& folder) {
  const Table t = Table::read(folder / "skp_earlier.tsv", {"版", "帳票", "表", "行", "科目名", "名前取込", "科目コード"});
  std::map<std::pair<int, int>, std::map<std::string, SKP::Rec>> kinds;   // (kind, version): lines by key
  for (const Row& r : t.rows()) {
    const int version = static_cast<int>(Cell{t, r}.integer(0, 1, 99));
    const AggregationLine a = aggregation_line(t, r, 1);
    auto& lines = kinds[{a.table->kind, version}];
    if (!lines.emplace(std::string(a.rec.get(SKP::KP_KEY)), a.rec).second)
      t.fail(r, "line " + std::string(a.rec.get(SKP::KP_KEY)) + " is given twice in version " + r[0]);
  }
  std::vector<EarlierKind> out;
  for (auto& [at, lines] : kinds) {
    EarlierKind k{at.first, at.second, {}};
    for (auto& [key, rec] : lines) k.lines.push_back(rec);
    out.push_back(std::move(k));
  }
  return out;
}

// What a line says: its key, name, codes and name source (the bytes after them are not read).
std::string_view line_content(const SKP::Rec& r) { return r.view().substr(0, SKP::KP_NMTORI.off + 1); }

bool same_lines(const std::vector<SKP::Rec>& a, const std::vector<SKP::Rec>& b) {
  return std::ranges::equal(a, b, [](const SKP::Rec& x, const SKP::Rec& y) { return line_content(x) == line_content(y); });
}

// The keys of the lines `a` and `b` hold alike (the same key, the same content), and the number
// of keys of either that they do not.
struct Likeness {
  int alike = 0, differing = 0;
};
Likeness likeness(const std::vector<SKP::Rec>& a, const std::vector<SKP::Rec>& b) {
  std::map<std::string, std::string_view> of_b;
  for (const SKP::Rec& r : b) of_b.emplace(std::string(r.get(SKP::KP_KEY)), line_content(r));
  Likeness l;
  for (const SKP::Rec& r : a) {
    const auto it = of_b.find(std::string(r.get(SKP::KP_KEY)));
    if (it != of_b.end() && it->second == line_content(r)) ++l.alike;
    else ++l.differing;
    if (it != of_b.end()) of_b.erase(it);
  }
  l.differing += static_cast<int>(of_b.size());
  return l;
}

}  // namespace

SCMS::Rec management_from_text(std::string_view text) {
  return management_of(Table::parse("cms.tsv", text, kManagementColumns));
}

AggregationUpdate update_aggregation_kinds(const fs::path& file, const std::vector<SKP::Rec>& shipped,
                                           const std::vector<EarlierKind>& earlier) {
  files::KeyedFile f(SKP::decl());
  AggregationUpdate done;
  auto left = [&](const char* what, files::FileStatus st) {
    done = {};
    done.left = std::string(what) + " (status " + std::string(st.str()) + ")";
    return done;
  };
  // A file that is no parameter file of ours, or cannot be opened, is the user's: left as it is.
  if (auto st = f.open(files::HostPath{file}, files::OpenMode::IO); st != files::status::kOk)
    return left("cannot be opened", st);
  // The whole update is one commit: a step that fails gives every write up, and the file stays
  // byte for byte as it was.
  const files::NoAutoCommit whole;
  auto give_up = [&](const char* what, files::FileStatus st) {
    files::abandon_unit({&f});
    files::ignore(f.close(), "the writes were given up: nothing to commit");
    return left(what, st);
  };
  std::set<int> kinds;
  for (const SKP::Rec& r : shipped) kinds.insert(static_cast<int>(r.get_int(SKP::KP_TYOHYO)));
  for (const int kind : kinds) {
    std::vector<SKP::Rec> want;
    for (const SKP::Rec& r : shipped)
      if (r.get_int(SKP::KP_TYOHYO) == kind) want.push_back(r);
    std::vector<SKP::Rec> held;
    SKP::Rec r;
    r.set(SKP::KP_KEY, SKP::key(kind, 0, 0));
    files::FileStatus st = f.start(r, files::Rel::GE);
    while (st == files::status::kOk) {
      files::Got<SKP::Rec> line = f.next<SKP::Rec>();
      st = line.status();
      if (!line || line->get_int(SKP::KP_TYOHYO) != kind) break;
      held.push_back(*line);
    }
    if (st != files::status::kOk && st != files::status::kNotFound && st != files::status::kAtEnd)
      return give_up("a line cannot be read", st);
    if (!held.empty()) {
      if (same_lines(held, want)) continue;
      // Lines an earlier installation wrote and nobody changed are brought up to date; a kind the
      // user changed is the user's.
      const bool untouched = std::ranges::any_of(earlier, [&](const EarlierKind& e) {
        return e.kind == kind && same_lines(held, e.lines);
      });
      if (!untouched) {
        // The user's lines stay; they are told when they come from lines shipped before: as like
        // an earlier installation's lines as the shipped ones, or more.
        const Likeness now = likeness(held, want);
        const bool from_before = std::ranges::any_of(earlier, [&](const EarlierKind& e) {
          return e.kind == kind && likeness(held, e.lines).alike >= now.alike;
        });
        if (from_before) done.kept.push_back({kind, now.differing});
        continue;
      }
      for (const SKP::Rec& old : held)
        if (auto removed = f.remove(old); removed != files::status::kOk)
          return give_up("an earlier line cannot be removed", removed);
      done.replaced.push_back(kind);
    } else {
      done.added.push_back(kind);
    }
    for (const SKP::Rec& line : want)
      if (auto wrote = f.write(line); wrote != files::status::kOk) return give_up("a line cannot be written", wrote);
  }
  if (auto st = files::commit_all(); st != files::status::kOk) return give_up("the lines cannot be committed", st);
  files::ignore(f.close(), "committed above: the close has nothing left to commit");
  return done;
}

namespace {

// ---- writing

struct KeyedTarget {
  std::string name;
  const files::FileDecl* decl;
  std::function<std::vector<std::string_view>()> records;
};

template <class Rec>
std::vector<std::string_view> views(const std::vector<Rec>& recs) {
  std::vector<std::string_view> out;
  out.reserve(recs.size());
  for (const Rec& r : recs) out.push_back(r.view());
  return out;
}

bool present(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  return fs::exists(dir / files::match_entry(dir, name), ec);
}

void write_keyed(const fs::path& file, const files::FileDecl& decl, const std::vector<std::string_view>& records) {
  files::KeyedFile f(decl);
  if (auto st = f.open(files::HostPath{file}, files::OpenMode::Output); st != files::status::kOk)
    throw std::runtime_error(file.string() + ": cannot be created (status " + std::string(st.str()) + ")");
  for (std::string_view r : records)
    if (auto st = f.write(r.data()); st != files::status::kOk) {
      files::ignore(f.close(), "the failure is thrown next");
      throw std::runtime_error(file.string() + ": a record cannot be written (status " + std::string(st.str()) + ")");
    }
  if (auto st = f.close(); st != files::status::kOk)
    throw std::runtime_error(file.string() + ": cannot be closed (status " + std::string(st.str()) + ")");
}

constexpr const char* kControlFile = "S0000CMK.DAT";

// What a control file made again kept and lost, in mkinstall's words (`missing`: it was not there).
std::string rebuilt_control_note(const ControlRebuild& r, bool missing) {
  using C = ControlRebuild::Company;
  std::string note = missing ? "was not there; made anew" : "record 1 could not be used; made again from what of it reads";
  if (r.company == C::Kept) note += "; company " + r.number() + " is still current";
  if (r.company == C::Only) note += "; company " + r.number() + ", the only company of the data folder, is current";
  if (r.company == C::Lost)
    note += !r.lost_number.empty() ? "; its current company " + r.lost_number + " has no files"
            : missing              ? std::string("; which company was current is not known")
                                   : std::string("; its current company could not be read");
  if (r.company == C::Lost) note += ", so none is current: choose one in the data menu's company list";
  if (r.mark_lost && (r.company == C::Kept || r.company == C::Only))
    note += "; its running mark could not be read, so the next start tests and recovers the files";
  if (r.location_lost) note += "; its save location could not be read: give it again at the save";
  return note;
}

void write_control(const fs::path& file, const CMK::Rec& rec) {
  files::RelativeFile f(CMK::kSize);
  if (auto st = f.open(files::HostPath{file}, files::OpenMode::Output); st != files::status::kOk)
    throw std::runtime_error(file.string() + ": cannot be created (status " + std::string(st.str()) + ")");
  const auto st = f.write(1, rec.data());
  const auto closed = f.close();
  if (st != files::status::kOk) throw std::runtime_error(file.string() + ": record 1 cannot be written (status " + std::string(st.str()) + ")");
  if (closed != files::status::kOk)
    throw std::runtime_error(file.string() + ": cannot be closed (status " + std::string(closed.str()) + ")");
}

}  // namespace

SystemData load_system_data(const fs::path& folder) {
  SystemData d;
  d.generations = load_generations(folder);
  d.tax_classes = load_tax_classes(folder, d.generations);
  std::set<std::int64_t> classes;
  for (const SZR::Rec& r : d.tax_classes) classes.insert(r.get_int(SZR::ZR_ZKBN));
  for (int type = 1; type <= 4; ++type) {
    d.models[type - 1] = load_model(folder, type, d.generations, classes);
    d.account_descriptions[type - 1] = load_account_descriptions(folder, type, d.models[type - 1]);
  }
  d.account_model = account_model_of(d.models[0]);
  d.descriptions = load_descriptions(folder);
  d.asset_table = load_asset_table(folder);
  d.old_rates = load_old_rates(folder, d.old_rates_heading);
  d.new_rates = load_new_rates(folder);
  d.management = load_management(folder);
  d.aggregation_lines = load_aggregation_lines(folder, d.models);
  d.earlier_aggregation = load_earlier_aggregation(folder);
  return d;
}

std::vector<DKM::Rec> account_model_of(const std::vector<SNR::Rec>& general_model) {
  std::vector<DKM::Rec> out;
  for (const SNR::Rec& m : general_model)
    if (!records::model_heading(m)) out.push_back(records::account_from_model(m, kAccountModelLegalForm));
  return out;
}

std::vector<std::string> system_file_names() {
  return {"S0000ZR.DAT",  "S0000NR1.DAT", "S0000NR2.DAT", "S0000NR3.DAT", "S0000NR4.DAT", "S0000NR.DAT",
          "S0000WZ.DAT",  "S0000WK1.DAT", "S0000WK2.DAT", "S0000WK3.DAT", "S0000WK4.DAT",
          "S0000T1.DAT",  "S0000T21.DAT", "S0000T22.DAT", "S0000T23.DAT", "S0000T24.DAT", "S0000KTM.DAT",
          "S0000KR.DAT",  "S0000KRS.DAT", "S0000CMS.DAT", std::string(kAggregationFile), kControlFile};
}

std::vector<std::string> write_system_files(const fs::path& data_dir, const SystemData& data, WriteMode mode,
                                            const std::function<void(const std::string&)>& log,
                                            const ShowCompanies& shown) {
  std::vector<std::string> notes;
  std::error_code ec;
  fs::create_directories(data_dir, ec);
  if (!fs::is_directory(data_dir)) throw std::runtime_error(data_dir.string() + ": the data folder cannot be made");

  static const char* const description_ids[] = {"ST21", "ST22", "ST23", "ST24"};
  std::vector<KeyedTarget> targets;
  targets.push_back({"S0000ZR.DAT", &SZR::decl("SZR"), [&] { return views(data.tax_classes); }});
  for (int i = 0; i < 4; ++i) {
    targets.push_back({"S0000NR" + std::to_string(i + 1) + ".DAT", &SNR::decl(*common::model_file_id(i + 1)),
                       [&data, i] { return views(data.models[i]); }});
  }
  // The version-up copies the 8 % rate-change conversion installs the rate master and the four
  // models from: the same tax classes, and the models without their third regime (78 bytes).
  targets.push_back({"S0000WZ.DAT", &SZR::decl("SWZ"), [&] { return views(data.tax_classes); }});
  static const char* const copy_ids[] = {"SWK1", "SWK2", "SWK3", "SWK4"};
  std::array<std::vector<std::string>, 4> copies;
  for (int i = 0; i < 4; ++i) {
    for (const SNR::Rec& m : data.models[i]) copies[i].emplace_back(m.view().substr(0, SWK::kSize));
    targets.push_back({"S0000WK" + std::to_string(i + 1) + ".DAT", &SWK::decl(copy_ids[i]), [&copies, i] {
                         return std::vector<std::string_view>(copies[i].begin(), copies[i].end());
                       }});
  }
  targets.push_back({"S0000NR.DAT", &DKM::decl(), [&] { return views(data.account_model); }});
  targets.push_back({"S0000T1.DAT", &DTM::decl("ST1"), [&] { return views(data.descriptions); }});
  for (int i = 0; i < 4; ++i) {
    targets.push_back({"S0000T2" + std::to_string(i + 1) + ".DAT", &DTK::decl(description_ids[i]),
                       [&data, i] { return views(data.account_descriptions[i]); }});
  }
  targets.push_back({"S0000KTM.DAT", &SKTM::decl(), [&] { return views(data.asset_table); }});
  targets.push_back({"S0000KR.DAT", &SKR::decl(), [&] { return views(data.old_rates); }});
  targets.push_back({"S0000KRS.DAT", &SKRS::decl(), [&] { return views(data.new_rates); }});
  if (mode == WriteMode::All)
    targets.push_back({"S0000CMS.DAT", &SCMS::decl(), [&] { return std::vector<std::string_view>{data.management.view()}; }});

  for (const KeyedTarget& t : targets) {
    if (mode == WriteMode::MissingOnly && present(data_dir, t.name)) continue;
    const fs::path file = data_dir / files::match_entry(data_dir, t.name);
    const auto records = t.records();
    write_keyed(file, *t.decl, records);
    if (log) log(t.name + ": " + std::to_string(records.size()) + " records");
  }

  // The user's own lines survive every mode, --force included: a file already there gets the
  // shipped lines only of the kinds it has none of, or whose lines are all as an earlier
  // installation wrote them (update_aggregation_kinds).
  if (!present(data_dir, std::string(kAggregationFile))) {
    const fs::path file = data_dir / files::match_entry(data_dir, std::string(kAggregationFile));
    write_keyed(file, SKP::decl(), views(data.aggregation_lines));
    if (log) log(std::string(kAggregationFile) + ": " + std::to_string(data.aggregation_lines.size()) + " records");
  } else {
    const fs::path file = data_dir / files::match_entry(data_dir, std::string(kAggregationFile));
    const AggregationUpdate u = update_aggregation_kinds(file, data.aggregation_lines, data.earlier_aggregation);
    auto kinds = [](const std::vector<int>& k) {
      std::string out;
      for (int kind : k) out += (out.empty() ? "" : " ") + std::to_string(kind);
      return out;
    };
    if (log && !u.added.empty()) log(std::string(kAggregationFile) + ": the lines of kind " + kinds(u.added) + " added");
    if (log && !u.replaced.empty())
      log(std::string(kAggregationFile) + ": the unchanged lines of kind " + kinds(u.replaced) + " brought up to date");
    for (const KeptKind& k : u.kept)
      notes.push_back(std::string(kAggregationFile) + ": kind " + std::to_string(k.kind) +
                      " is kept as the user changed it, though its shipped lines have changed (" +
                      std::to_string(k.differing) + (k.differing == 1 ? " line differs" : " lines differ") +
                      " from skp.tsv); the update does not bring them: change them on the parameter screen");
    if (!u.left.empty())
      notes.push_back(std::string(kAggregationFile) + ": " + u.left + "; the aggregation parameters are left as they were");
  }

  // The management file holds nothing of the user's: one the screens cannot use for what it holds
  // (not there, without its record, damaged) is made again whole, as the program's start makes it.
  if (mode != WriteMode::All) {
    const fs::path file = data_dir / files::match_entry(data_dir, "S0000CMS.DAT");
    const ManagementRebuild m = rebuild_management(file, data.management);
    using R = ManagementRebuild::Result;
    if (m.result == R::Failed)
      throw std::runtime_error(file.string() + ": cannot be written (status " + std::string(m.failed.str()) + ")");
    if (m.result == R::MadeAgain && log) log("S0000CMS.DAT: 1 records");
    if (m.result == R::MadeAgain && m.found != files::status::kMissing)
      notes.push_back("S0000CMS.DAT: could not be used (status " + std::string(m.found.str()) + "); made again from cms.tsv");
    if (m.result == R::Unread)
      notes.push_back("S0000CMS.DAT: cannot be read (status " + std::string(m.failed.str()) + "); left as it is");
  }

  // The control file carries the current company, the running mark and the user's save location:
  // its record 1 is kept whenever it can be used, whatever the mode.  One that is not there, or
  // whose record cannot be used (cut short, none, a company number that names no file), is made
  // again as the program's start makes it, and what it lost told (but of a new installation's, which
  // had nothing to lose).  A file the system fails to read is left as it is, told: the start tells
  // it too.
  const fs::path control = data_dir / files::match_entry(data_dir, kControlFile);
  std::string bytes;
  const files::FileStatus read = files::read_whole(files::HostPath{control}, bytes);
  const bool missing = read == files::status::kMissing;
  const ShowCompanies companies = shown ? shown : ShowCompanies([&] { return companies_in(data_dir); });
  if (!read.ok() && !missing) {
    notes.push_back(std::string(kControlFile) + ": cannot be read (status " + std::string(read.str()) + "); left as it is");
  } else if (const std::optional<ControlRebuild> rebuilt =
                 rebuild_control(missing ? std::nullopt : std::optional<std::string_view>(bytes), companies);
             rebuilt && !rebuilt->companies_failed.ok()) {
    notes.push_back(std::string(kControlFile) + (missing ? ": was not there" : ": record 1 could not be used") +
                    "; not made again, as the data folder's companies cannot be looked at (" +
                    rebuilt->companies_file.filename().string() + ", status " + std::string(rebuilt->companies_failed.str()) +
                    "); left as it is");
  } else if (rebuilt) {
    write_control(control, rebuilt->record);
    const bool new_installation = missing && mode == WriteMode::All && rebuilt->company == ControlRebuild::Company::None;
    if (log) log(std::string(kControlFile) + (missing ? ": record 1" : ": record 1 made again"));
    if (!new_installation) notes.push_back(std::string(kControlFile) + ": " + rebuilt_control_note(*rebuilt, missing));
  }
  return notes;
}

void write_old_rates_text(const fs::path& file, const SystemData& data) {
  files::LineFile f(kOldRatesLine);
  if (auto st = f.open(files::HostPath{file}, files::OpenMode::Output); st != files::status::kOk)
    throw std::runtime_error(file.string() + ": cannot be created (status " + std::string(st.str()) + ")");
  auto put = [&](const std::string& line) {
    std::string rec(kOldRatesLine, ' ');
    rec.replace(0, std::min<std::size_t>(line.size(), kOldRatesLine), line.substr(0, kOldRatesLine));
    if (auto st = f.write(rec.data()); st != files::status::kOk)
      throw std::runtime_error(file.string() + ": a line cannot be written (status " + std::string(st.str()) + ")");
  };
  put(data.old_rates_heading);
  auto three = [](std::int64_t v) {
    std::string s = std::to_string(v);
    while (s.size() < 3) s.insert(s.begin(), '0');
    return "0." + s;
  };
  for (const SKR::Rec& r : data.old_rates)
    put(std::to_string(r.get_int(SKR::KR_TAIYONEN)) + "," + three(r.get_int(SKR::KR_TEIGAKU)) + "," +
        three(r.get_int(SKR::KR_TEIRITU)));
  if (auto st = f.close(); st != files::status::kOk)
    throw std::runtime_error(file.string() + ": cannot be closed (status " + std::string(st.str()) + ")");
}

}  // namespace hrb::install
