// What the tests of every statements hub share: record "1" of a statement file read and
// written whole, its profit-and-loss lines, a line of the aggregation parameters set to exactly
// some accounts, and F2 on a hub with the answers to its boxes.
//
//   const DKA::Rec before = statements::testing::read_record<DKA>("DATA/D0001KA.DAT");
//   const std::vector<std::int64_t> lines = statements::testing::profit_and_loss_lines<DKA>("DATA/D0001KA.DAT");
//   statements::testing::write_record<DKA>("DATA/D0001KA.DAT", rec);
//   statements::testing::set_parameter_line("DATA/S0000KP.DAT", 3, SKP::kProfitAndLoss, 1, {501});
//   EXPECT_EQ(statements::testing::f2(h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
//
// A file's bytes whole are the harness's (Harness::bytes).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dkm.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/line_sums.h"

namespace hrb::statements::testing {

// Record "1" as the file holds it (a failure is a test failure, the record then its key alone).
template <class L>
typename L::Rec read_record(std::string_view path) {
  files::KeyedFile f(L::decl());
  typename L::Rec key;
  key.set(L::KA_KEY, std::int64_t{1});
  EXPECT_EQ(f.open(path, files::OpenMode::Input), "00") << path;
  const files::Got<typename L::Rec> r = f.get(key);
  EXPECT_EQ(r.status(), "00") << path;
  EXPECT_EQ(f.close(), "00") << path;
  return r ? *r : key;
}

// The lines of both profit and losses of record "1" at `path` as stored: the blue return's, then
// the income-and-expense statement's.
template <class L>
std::vector<std::int64_t> profit_and_loss_lines(std::string_view path) {
  const typename L::Rec r = read_record<L>(path);
  std::vector<std::int64_t> out;
  for (int n = 1; n <= L::KA_AOIRO_GAK.occurs; ++n) out.push_back(r.get_int(L::KA_AOIRO_GAK.at(n)));
  for (int n = 1; n <= L::KA_SIWAKE_GAK.occurs; ++n) out.push_back(r.get_int(L::KA_SIWAKE_GAK.at(n)));
  return out;
}

// Replaces the file by the one record `r`.
template <class L>
void write_record(std::string_view path, const typename L::Rec& r) {
  files::KeyedFile f(L::decl());
  ASSERT_EQ(f.open(path, files::OpenMode::Output), "00") << path;
  ASSERT_EQ(f.write(r), "00") << path;
  ASSERT_EQ(f.close(), "00") << path;
}

// Gives the parameter line of `kind`, `table`, `line` exactly `codes` in its slots 1, 2 ...
// and the name source `name_source` (creating the line, or the file, when missing); every other
// line stays as it was.
inline void set_parameter_line(std::string_view path, int kind, int table, int line, std::initializer_list<int> codes,
                               int name_source = 0) {
  files::KeyedFile f(SKP::decl());
  files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st == files::status::kMissing) st = f.open(path, files::OpenMode::Output);
  ASSERT_EQ(st, "00") << path;
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(kind, table, line));
  const files::Got<SKP::Rec> was = f.get(p);
  ASSERT_FALSE(was.failed()) << path << " " << was.status().str();
  const bool found = was.read();
  p.initialize();
  p.set(SKP::KP_KEY, SKP::key(kind, table, line));
  p.set(SKP::KP_NMTORI, std::int64_t{name_source});
  int slot = 0;
  for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
  ASSERT_EQ(found ? f.rewrite(p) : f.write(p), "00") << path;
  ASSERT_EQ(f.close(), "00") << path;
}

// The side an account's entries take by what it is, whatever a chart keeps as its balance side:
// true for an account that is credited through the year (the shipped charts' codes).
inline bool credited(int code) {
  switch (code) {
    case 412: return false;                       // 事業主貸: drawings, debited
    case 603:                                     // 仕入値引戻し高
    case 608:                                     // 他勘定振替高 (general), 期末棚卸高（その他） (farm)
    case 609:                                     // 期末商品・農産物棚卸高
    case 909:                                     // 期末原材料・材料棚卸高
    case 942: return true;                        // 期末仕掛品・未成工事支出金
    case 881:                                     // 固定資産売却益
    case 884: return true;                        // 貸倒引当金戻入
  }
  if (code < 300) return false;                   // assets
  if (code < 600) return true;                    // liabilities, capital, sales and income
  if (code >= 801 && code <= 849) return true;    // interest and dividends received
  return false;                                   // costs and expenses
}

// Presses F2 with `answers` queued for the boxes it shows; the texts of the boxes (UTF-8).
inline std::vector<std::string> f2(::hrb::testing::Harness& h, std::initializer_list<int> answers) {
  h.clear_trace();
  for (int a : answers) h.answer(a);
  h.key("F2");
  std::vector<std::string> texts;
  for (const form::TraceEntry* b : h.boxes()) texts.push_back(to_utf8(b->text));
  return texts;
}

// A parameter file being written and an account master in memory, for the aggregation's rules:
//
//   ParameterBooks b;                                   // DATA\S0000KP.DAT in the current folder
//   b.line(3, SKP::kProfitAndLoss, 1, 2, sj("販売金額"), {501});
//   b.account(501, 1, sj("販売金額")).set(DKM::KM_TTKS.at(3), 2'000'000);
//   files::KeyedFile& kp = b.parameters();              // closed and opened again for input
struct ParameterBooks {
  files::KeyedFile skp{SKP::decl()};
  std::map<int, DKM::Rec> accounts;

  ParameterBooks() { EXPECT_EQ(skp.open("DATA\\S0000KP.DAT", files::OpenMode::Output), "00"); }
  // Parameter line (kind, table, n) with its name source, print name (CP932) and accounts.
  void line(int kind, int table, int n, int source, std::string_view name, std::initializer_list<int> codes) {
    SKP::Rec p;
    p.initialize();
    p.set(SKP::KP_KEY, SKP::key(kind, table, n));
    p.set(SKP::KP_NMTORI, std::int64_t{source});
    p.set(SKP::KP_KMNM, name);
    int slot = 0;
    for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
    EXPECT_EQ(skp.write(p), "00");
  }
  // Main account `code` on balance side `side` (0 debit) with its short name (CP932).
  DKM::Rec& account(int code, int side, std::string_view short_name) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, std::int64_t{code} * 1000);
    r.set(DKM::KM_TSSW, std::int64_t{side});
    r.set(DKM::KM_RNAM, short_name);
    return accounts[code] = r;
  }
  AccountLookup lookup() const {
    return [this](int code) -> const DKM::Rec* {
      auto it = accounts.find(code);
      return it == accounts.end() ? nullptr : &it->second;
    };
  }
  files::KeyedFile& parameters() {
    EXPECT_EQ(skp.close(), "00");
    EXPECT_EQ(skp.open("DATA\\S0000KP.DAT", files::OpenMode::Input), "00");
    return skp;
  }
};

}  // namespace hrb::statements::testing
