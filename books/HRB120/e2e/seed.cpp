// Screens of the two-year comparison's and the departmental profit and loss's scenarios only,
// never part of an installation; each closes itself.
//   E2E120PREV  both earlier years of the current company from its current year (80 % and 60 %),
//               and a balance on the suspense account 999 in period 5
//   E2E120KEEP  387 with two sub-accounts and 388 added to the chart, all three with balances
//   E2E130DEPT  a company made anew from the general model (departments 本店 01 and 支店 03):
//               支店's sub-accounts 003 of 501, 701 and 902 and entries on them and on main
//               accounts, manufacturing amounts included
//   E2E130LAND  a company made anew from the landlord's model with an entry in each section
//   E2E120BIG   600 sub-accounts each of 501 and 502 and a sub-account of 支店 under every
//               main account 503-799, all with balances
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/records/dkm.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

constexpr form::Row kPrev[] = {form::screen("E2E120PREV", "seed", {0, 0, 200, 100})};
constexpr form::Row kKeep[] = {form::screen("E2E120KEEP", "seed", {0, 0, 200, 100})};
constexpr form::Row kDept[] = {form::screen("E2E130DEPT", "seed", {0, 0, 200, 100})};
constexpr form::Row kLand[] = {form::screen("E2E130LAND", "seed", {0, 0, 200, 100})};
constexpr form::Row kBig[] = {form::screen("E2E120BIG", "seed", {0, 0, 200, 100})};

// A record of the chart as the sub-account function makes it: a copy of `like` (for a
// sub-account, its main account) with its own code, side and name.
DKM::Rec account_like(const DKM::Rec& like, int main, int sub, int side, const std::string& name) {
  DKM::Rec r = like;
  r.set(DKM::KM_KMCD, main * 1000 + sub);
  if (sub == 0) r.set(DKM::KM_GBCD, main);   // a sub-account keeps its main account's second code
  r.set(DKM::KM_TSSW, side);
  r.set(DKM::KM_HJKB, sub == 0 ? 0 : 2);
  r.set(DKM::KM_NAM, sj(name));
  r.set(DKM::KM_RNAM, sj(name));
  r.set(DKM::KM_KSZR, 0);
  r.set(DKM::KM_KSZS, 0);
  for (int p = 1; p <= 20; ++p) {
    r.set(DKM::KM_TTKR.at(p), 0);
    r.set(DKM::KM_TTKS.at(p), 0);
  }
  for (int j = 1; j <= 2; ++j) {
    r.set(DKM::KM_ZSKR.at(j), 0);
    r.set(DKM::KM_ZSKS.at(j), 0);
    for (int p = 1; p <= 14; ++p) {
      r.set(DKM::KM_ZZKR(j, p), 0);
      r.set(DKM::KM_ZZKS(j, p), 0);
    }
  }
  return r;
}

// Sub-accounts of department 支店 (code 03) under these main accounts.
void department_subs(const std::vector<int>& mains) {
  for (int m : mains) {
    fixture::put_sub_accounts(m, {{3, "支店分"}});
    DKM::Rec s = *fixture::account(m, 3);
    s.set(DKM::KM_BUSW, 1);
    s.set(DKM::KM_RNAM, fixture::account(m, 0)->get(DKM::KM_RNAM));
    fixture::put_account(s);
  }
}

}  // namespace

class E2E120PREV : public form::Program {
 public:
  explicit E2E120PREV(form::Runtime& rt) : Program(rt, form::FormDef(kPrev)) {
    on("E2E120PREV-OPENED", [this] {
      fixture::seed_previous_years(80, 60);
      DKM::Rec s = *fixture::account(999, 0);
      s.set(DKM::KM_TTKR.at(5), 1234);
      fixture::put_account(s);
      close_myself();
    });
  }
};

class E2E120KEEP : public form::Program {
 public:
  explicit E2E120KEEP(form::Runtime& rt) : Program(rt, form::FormDef(kKeep)) {
    on("E2E120KEEP-OPENED", [this] {
      const DKM::Rec like = *fixture::account(301, 0);
      DKM::Rec m = account_like(like, 387, 0, 1, "特別準備金");
      m.set(DKM::KM_HJKB, 1);
      fixture::put_account(m);
      struct { int main, sub; const char* name; long long cr, prev, prev2; } kept[] = {
          {387, 1, "準備金本店", 50000, 40000, 30000}, {387, 2, "準備金支店", 7000, 7000, 0}, {388, 0, "特定引当金", 12000, 0, 9000}};
      for (const auto& k : kept) {
        DKM::Rec r = account_like(k.main == 387 && k.sub ? m : like, k.main, k.sub, 1, k.name);
        r.set(DKM::KM_KSZS, k.cr);
        r.set(DKM::KM_ZSKS.at(1), k.prev);
        r.set(DKM::KM_ZSKS.at(2), k.prev2);
        fixture::put_account(r);
      }
      close_myself();
    });
  }
};

class E2E130DEPT : public form::Program {
 public:
  explicit E2E130DEPT(form::Runtime& rt) : Program(rt, form::FormDef(kDept)) {
    on("E2E130DEPT-OPENED", [this] {
      fixture::make_company({.business_type = 1, .taxation = 1, .entry = 0, .code = 123});
      department_subs({501, 701, 902});
      fixture::post({{.slip = 1, .date = 20240410, .debit = 101000, .credit = 501003, .amount = 300000},
                     {.slip = 2, .date = 20240415, .debit = 101000, .credit = 502000, .amount = 20000},
                     {.slip = 3, .date = 20240420, .debit = 602000, .credit = 101000, .amount = 90000},
                     {.slip = 4, .date = 20240425, .debit = 701003, .credit = 101000, .amount = 60000},
                     {.slip = 5, .date = 20240501, .debit = 735000, .credit = 101000, .amount = 12345},
                     {.slip = 6, .date = 20240510, .debit = 101000, .credit = 801000, .amount = 500},
                     {.slip = 7, .date = 20240515, .debit = 851000, .credit = 101000, .amount = 800},
                     {.slip = 8, .date = 20240520, .debit = 101000, .credit = 881000, .amount = 7000},
                     {.slip = 9, .date = 20240525, .debit = 891000, .credit = 101000, .amount = 2000},
                     {.slip = 10, .date = 20240601, .debit = 902003, .credit = 101000, .amount = 40000},
                     {.slip = 11, .date = 20240605, .debit = 921000, .credit = 101000, .amount = 15000}});
      close_myself();
    });
  }
};

class E2E130LAND : public form::Program {
 public:
  explicit E2E130LAND(form::Runtime& rt) : Program(rt, form::FormDef(kLand)) {
    on("E2E130LAND-OPENED", [this] {
      fixture::make_company({.business_type = 3, .taxation = 1, .entry = 0, .code = 123});
      fixture::post({{.slip = 1, .date = 20240110, .debit = 101000, .credit = 501000, .amount = 1234567},
                     {.slip = 2, .date = 20240115, .debit = 701000, .credit = 101000, .amount = 150000},
                     {.slip = 3, .date = 20240120, .debit = 101000, .credit = 801000, .amount = 2000},
                     {.slip = 4, .date = 20240125, .debit = 101000, .credit = 881000, .amount = 30000},
                     {.slip = 5, .date = 20240130, .debit = 891000, .credit = 101000, .amount = 4000}});
      fixture::seed_previous_years(90, 70);
      close_myself();
    });
  }
};

class E2E120BIG : public form::Program {
 public:
  explicit E2E120BIG(form::Runtime& rt) : Program(rt, form::FormDef(kBig)) {
    on("E2E120BIG-OPENED", [this] {
      std::map<std::int64_t, DKM::Rec> chart;
      for (const DKM::Rec& r : fixture::accounts()) chart[r.get_int(DKM::KM_KMCD)] = r;
      const DKM::Rec sales = chart.at(501000), expense = chart.at(701000);
      auto put = [&](const DKM::Rec& r) { chart[r.get_int(DKM::KM_KMCD)] = r; };
      // A new main account takes a second code no account has.
      std::set<std::int64_t> used;
      for (const auto& [code, r] : chart) used.insert(r.get_int(DKM::KM_GBCD));
      int free_code = 100;
      auto second_code = [&] {
        while (used.count(free_code)) ++free_code;
        used.insert(free_code);
        return free_code;
      };
      for (int main : {501, 502}) {
        DKM::Rec m = chart.at(main * 1000LL);
        m.set(DKM::KM_HJKB, 1);
        put(m);
        for (int sub = 1; sub <= 600; ++sub) {
          DKM::Rec r = account_like(m, main, sub, 1, "売上" + std::to_string(main) + "-" + std::to_string(sub));
          r.set(DKM::KM_TTKS.at(1), 1000 + sub);
          if (sub == 3) r.set(DKM::KM_BUSW, 1);
          put(r);
        }
      }
      // 支店's sub-account 003 under every main account 501-799.
      for (int m = 501; m <= 799; ++m) {
        if (m == 600 || m == 700) continue;
        const bool credit = m < 600;
        const std::int64_t key = m * 1000LL;
        DKM::Rec main = chart.count(key) ? chart[key] : account_like(credit ? sales : expense, m, 0, credit ? 1 : 0, "科目" + std::to_string(m));
        if (!chart.count(key)) main.set(DKM::KM_GBCD, second_code());
        main.set(DKM::KM_HJKB, 1);
        put(main);
        if (m <= 502) continue;
        DKM::Rec d = account_like(main, m, 3, credit ? 1 : 0, "支店" + std::to_string(m));
        d.set(DKM::KM_BUSW, 1);
        d.set(credit ? DKM::KM_TTKS.at(1) : DKM::KM_TTKR.at(1), m);
        put(d);
      }
      std::vector<DKM::Rec> recs;
      for (const auto& [code, r] : chart) recs.push_back(r);
      fixture::write_accounts(recs);
      close_myself();
    });
  }
};

}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::E2E120PREV>("E2E120PREV");
  r.add<hrb::E2E120KEEP>("E2E120KEEP");
  r.add<hrb::E2E130DEPT>("E2E130DEPT");
  r.add<hrb::E2E130LAND>("E2E130LAND");
  r.add<hrb::E2E120BIG>("E2E120BIG");
}
