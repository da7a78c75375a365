// What the opening balances tests share: accounts with balances, kinds and period totals, journal
// postings, and the screen opened on them with readers of its grids.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/file_ids.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::accounts::test330 {

// An account: internal main number, sub code, external code, name, side, opening balances, kind
// (0 ordinary, 1 main account with sub-accounts, 2 sub-account; -1: by the sub code).
inline DKM::Rec acc(int main, int sub, int external, const char* name, int side = 0, long long debit = 0,
                    long long credit = 0, int kind = -1) {
  DKM::Rec r = fixture::account_record(main, sub, external, name, "", side);
  r.set(DKM::KM_KSZR, debit);
  r.set(DKM::KM_KSZS, credit);
  if (kind >= 0) r.set(DKM::KM_HJKB, kind);
  return r;
}
// The same with a debit total in period 1: an account with journal postings.
inline DKM::Rec posted(DKM::Rec r, long long total = 1000) {
  r.set(DKM::KM_TTKR.at(1), total);
  return r;
}

inline DMT::Rec posting(int kind, int slip, int account, int counter, long long amount = 1000) {
  DMT::Rec p;
  p.initialize();
  p.set(DMT::MT_KMCD, account);
  p.set(DMT::MT_SWDT, 20240410);
  p.set(DMT::MT_KIND, kind);
  p.set(DMT::MT_SWNO, slip);
  p.set(DMT::MT_TKMC, counter);
  p.set(DMT::MT_AMOUNT, amount);
  return p;
}

inline void write_postings(const std::vector<DMT::Rec>& ps) {
  files::KeyedFile f(DMT::decl());
  ASSERT_EQ(f.open(common::FileIds().path("DMT "), files::OpenMode::Output), "00");
  for (const DMT::Rec& p : ps) EXPECT_EQ(f.write(p), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

// Account and counter account of every posting, in key order.
inline std::vector<std::pair<int, int>> postings() {
  std::vector<std::pair<int, int>> out;
  files::KeyedFile f(DMT::decl());
  if (f.open(common::FileIds().path("DMT "), files::OpenMode::Input) != files::status::kOk) return out;
  DMT::Rec p;
  while (f.read_next(p) == files::status::kOk)
    out.emplace_back(p.get_int(DMT::MT_KMCD), p.get_int(DMT::MT_TKMC));
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

class Screen330 : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    jm = fixture::make_company({.from_models = false});
  }

  void open(const std::vector<DKM::Rec>& accounts) {
    fixture::write_accounts(accounts);
    ASSERT_GE(h.open("HRB330.DLL", "HRB330"), 0);
    h.wait(0);
  }

  form::Control& grid() { return h.control("HRB330", "GTABLE1"); }
  std::string at(int row, int col) { return h.cell("GTABLE1", row, col); }
  std::string total(int row, int col) { return h.cell("GTABLE2", row, col); }
  std::pair<int, int> cursor() { return {grid().current_row(), grid().current_col()}; }
  void click(int row, int col) { h.click("GTABLE1", row, col); }
  // Clicks a cell, types into it and presses Enter.
  void enter(int row, int col, std::string_view text) {
    click(row, col);
    h.type(text);
    h.key("Enter");
  }
  std::string last_box() { return h.last_box_text(); }
  bool pf12_enabled() { return h.control("HRB330", "PF12").enabled(); }
  std::string pf2() { return h.shows("PF2"); }
  // F12 answered Yes: the screen registers and closes.
  void register_and_close() {
    h.answer(form::box::IdYes);
    h.key("F12");
    ASSERT_FALSE(h.is_open("HRB330"));
  }

  testing::Harness h;
  DJM::Rec jm;
};

}  // namespace hrb::accounts::test330
