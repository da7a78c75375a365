// E2E290SEED: screens of the recovery scenarios only, never part of an installation.  The
// scenarios open them on the company they have just created through the setup menu; each puts
// the company's files into the state a scenario starts from, through the file layer, and closes
// itself:
//   E2E290-SUBS      sub-accounts 001 and 002 of 102, with opening balances (the capital's
//                    balancing them, their main account's 0 for the roll-up); the company
//                    master's last slip number 128 (the journal holding it), saved 30 March 2024
//   E2E290-INVALID   postings that cannot stay (no partner, a tax pair without its main pair,
//                    a main account with sub-accounts, a missing account, outside the year)
//                    beside whole lines, sticky notes, and totals out of step
//   E2E290-DAMAGE    one posting and one account whose stored bytes no longer agree with their keys
//   E2E290-OLDKS     a fixed-asset master of the older 170-byte layout with 3 records
//   E2E290-OLDKS1500 the same with 1,500 records
//   E2E290-NOKM      the account master moved away; E2E290-KMBACK puts it back
//   E2E290-NOCOMPANY no company current
//   E2E290-WRITERS   for the company of the writers' scenario: its accounting link on and a link
//                    text of two lines of 2025 (LINK.TXT, named in RB280PATH.INI); fixed assets
//                    on 203, 204 and 205, the one on 205 used for the business at 90 %
//   E2E290-OLDSLIP   a closing slip of three debit sides against two credit sides as the closing
//                    journal stored it before both postings of a pair went on one line, posted
//                    with its totals under the next slip number
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dks170.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

std::filesystem::path host(std::string_view fid) {
  std::string name(text::rtrim(fixture::path_of(fid)));
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// The stored bytes of `rec` changed at `at`: the rebuild can no longer restore that record.
// Every stored image of it is changed (a journal's keys keep copies of its records).
void damage(std::string_view fid, const char* rec, std::size_t len, std::size_t at, char to) {
  std::string b;
  {
    std::ifstream in(host(fid), std::ios::binary);
    b.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string image(rec, len);
  for (std::size_t pos = b.find(image); pos != std::string::npos; pos = b.find(image, pos + 1)) b[pos + at] = to;
  std::ofstream out(host(fid), std::ios::binary | std::ios::trunc);
  out << b;
}

// The sub-accounts' opening balances, their main account's left at 0 for the recovery's roll-up
// to sum; the capital's credit balancing them (opening balances apart are not whole: the
// recovery refuses them).
void subs() {
  fixture::put_sub_accounts(102, {{1, "第一銀行"}, {2, "第二銀行"}});
  for (auto [main, sub, debit, credit] : {std::tuple{102, 1, 1000, 0}, {102, 2, 500, 200}, {407, 0, 0, 1300}}) {
    DKM::Rec a = *fixture::account(main, sub);
    a.set(DKM::KM_KSZR, debit);
    a.set(DKM::KM_KSZS, credit);
    fixture::put_account(a);
  }
}

// The company master's last slip number and saved mark, which the list repeats; the journal
// holds that slip (a master whose last slip the journal does not hold says the journal lost it).
void company_fields() {
  fixture::post({{.slip = 128, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  files::KeyedFile jm_file(DJM::decl());
  if (!jm_file.open(fixture::path_of("DJM "), files::OpenMode::IO).ok()) return;
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  if (jm_file.read(jm).ok()) {
    jm.set(DJM::JM_SWNO, 128);
    jm.set(DJM::JM_HZKB, 1);
    jm.set(DJM::JM_HZDT, 20240330);
    files::ignore(jm_file.rewrite(jm), "a scenario's seed");
  }
  files::ignore(jm_file.close(), "a scenario's seed");
}

void invalid() {
  subs();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 102001, .credit = 100000, .amount = 3000}});
  using fixture::posting;
  fixture::put_postings({
      posting(0, 3, 0, 0, 100000, 501000, 700, 20240601),                                  // no partner
      posting(0, 4, 0, 1, 127000, 100000, 90, 20240601), posting(1, 4, 0, 1, 100000, 127000, 90, 20240601),   // tax pair alone
      posting(0, 5, 0, 0, 102000, 100000, 60, 20240601), posting(1, 5, 0, 0, 100000, 102000, 60, 20240601),   // main of subs
      posting(0, 6, 0, 0, 100000, 998000, 50, 20240601), posting(1, 6, 0, 0, 998000, 100000, 50, 20240601),   // no account
      posting(0, 7, 0, 0, 100000, 501000, 40, 20231231), posting(1, 7, 0, 0, 501000, 100000, 40, 20231231),   // before the year
  });
  files::KeyedFile fs(DFS::decl());
  if (fs.open(fixture::path_of("DFS "), files::OpenMode::IO).ok()) {
    for (int slip : {1, 3, 6}) files::ignore(journal::write_fusen(fs, slip, sj("確認")), "a scenario's seed");
    files::ignore(fs.close(), "a scenario's seed");
  }
  DKM::Rec a = *fixture::account(501, 0);
  a.set(DKM::KM_TTKS.at(4), 1);
  fixture::put_account(a);
}

void damaged() {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
  const DMT::Rec p = fixture::postings().back();
  damage("DMT ", p.data(), p.size(), 1, '7');
  const DKM::Rec a = *fixture::account(734, 0);
  damage("DKM ", a.data(), a.size(), 7, '9');
}

void old_fixed_assets(int n) {
  files::KeyedFile old(DKS170::decl());
  if (!old.open(fixture::path_of("DKS "), files::OpenMode::Output).ok()) return;
  for (int i = 1; i <= n; ++i) {
    DKS170::Rec r;
    std::memset(r.data(), '0', r.size());
    for (const files::FieldInfo& f : DKS170::kFields)
      if (f.kind == files::Kind::Packed) files::initialize_field(r.data(), f);
    char key[8];
    std::snprintf(key, sizeof key, "%03d%04d", 100 + i % 3, i);
    std::memcpy(r.data(), key, 7);
    files::ignore(old.write(r), "a scenario's seed");
  }
  files::ignore(old.close(), "a scenario's seed");
}

// The company's accounting link on, with a link text of two lines dated in its year 2025.
void link_text() {
  files::KeyedFile jm_file(DJM::decl());
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  if (!jm_file.open(fixture::path_of("DJM "), files::OpenMode::IO).ok() || !jm_file.read(jm).ok()) return;
  jm.set(DJM::JM_KLINKKB, 1);
  files::ignore(jm_file.rewrite(jm), "a scenario's seed");
  files::ignore(jm_file.close(), "a scenario's seed");
  char code[8];
  std::snprintf(code, sizeof code, "%06lld", static_cast<long long>(jm.get_int(DJM::JM_JCOD)));
  files::LineFile text(256);
  if (!text.open("LINK.TXT", files::OpenMode::Output).ok()) return;
  files::ignore(text.write(text::fit(sj("会社,日付,金額,借方,借補,貸方"), 256).data()), "a scenario's seed");
  for (const char* l : {",20250305,11000,734,,100,,電車代,,0,0,0,1,,,,", ",20250310,33000,100,,501,,売上,,0,0,0,1,,,,"})
    files::ignore(text.write(text::fit(code + sj(l), 256).data()), "a scenario's seed");
  files::ignore(text.close(), "a scenario's seed");
  files::LineFile last(64);
  if (!last.open("RB280PATH.INI", files::OpenMode::Output).ok()) return;
  files::ignore(last.write(text::fit("LINK.TXT", 64).data()), "a scenario's seed");
  files::ignore(last.close(), "a scenario's seed");
}

// A year's depreciation on three asset accounts: 203 100,000, 204 30,000 and 205 60,000, of
// which 54,000 is charged to expenses (business use 90 %).
void fixed_assets() {
  DKS::Rec private_share = fixture::asset(205, 1, 600000);
  private_share.set(DKS::KS_JIGYOWARI, 90);
  private_share.set(DKS::KS_TKEIHIGK, 54000);
  const std::vector<DKS::Rec> assets = {fixture::asset(203, 1, 1000000), fixture::asset(204, 1, 300000), private_share};
  fixture::write_file(DKS::decl(), "DKS ", assets);
}

// A closing slip of three debit sides (減価償却費 70,000, 店主貸 5,000, 修繕費 25,000) against two
// credit sides (機械装置 60,000, 車両運搬具 40,000) as it was stored: the k-th side's own posting on
// line 2k-1 and 999's posting of the same pair on line 2k, on the other side; the third debit
// side's 999 posting on line 6 has no posting of its key on the debit side.
void older_closing_slip() {
  files::KeyedFile jm_file(DJM::decl()), km(DKM::decl()), mt(DMT::decl());
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  if (!jm_file.open(fixture::path_of("DJM "), files::OpenMode::Input).ok() || !jm_file.read(jm).ok()) return;
  files::ignore(jm_file.close(), "read only");
  if (!km.open(fixture::path_of("DKM "), files::OpenMode::IO).ok() ||
      !mt.open(fixture::path_of("DMT "), files::OpenMode::IO).ok())
    return;
  const files::Got<std::int64_t> next = journal::set_swno(mt);
  if (!next) return;
  const std::int64_t slip = *next, day = jm.get_int(DJM::JM_SYMD.at(14));
  std::vector<DMT::Rec> postings;
  auto put = [&](int kind, int line, std::int64_t account, std::int64_t counter, std::int64_t amount, int from) {
    journal::PostingDesc d;
    d.kind = kind;
    d.slip = slip;
    d.line = line;
    d.date = day;
    d.account = {account / 1000, account % 1000};
    d.counter = {counter / 1000, counter % 1000};
    d.amount = amount;
    d.tax_class = 990;
    d.with_description = true;
    d.slip_line_kind = 9;
    d.sundry = account / 1000 == 999 ? 1 : 0;
    d.slip_line = from;
    postings.push_back(journal::make_posting(d, jm));
  };
  const std::int64_t sundry = 999000;
  const std::tuple<std::int64_t, std::int64_t> debits[] = {{737000, 70000}, {412000, 5000}, {740000, 25000}};
  const std::tuple<std::int64_t, std::int64_t> credits[] = {{203000, 60000}, {204000, 40000}};
  int k = 0;
  for (auto [account, amount] : debits) {
    ++k;
    put(0, 2 * k - 1, account, sundry, amount, k);
    put(1, 2 * k, sundry, account, amount, k);
  }
  k = 0;
  for (auto [account, amount] : credits) {
    ++k;
    put(0, 2 * k, sundry, account, amount, k);
    put(1, 2 * k - 1, account, sundry, amount, k);
  }
  journal::AccountTotals totals(km, jm);
  journal::EntryPostings entry(mt, totals);
  files::ignore(entry.write_entry({}, postings).status, "the scenario shows the slip");
  files::ignore(mt.close(), "committed by the entry");
  files::ignore(km.close(), "committed by the entry");
}

class Seed : public form::Program {
 public:
  Seed(form::Runtime& rt, std::string name, std::function<void()> what)
      : Program(rt, form::FormDef(name, sj("テスト用データ"), {0, 0, 200, 100})) {
    on(name + "-OPENED", [this, what] {
      what();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  using hrb::Seed;
  auto add = [&r](const char* name, std::function<void()> what) {
    r.add(name, [name, what](hrb::form::Runtime& rt) { return std::make_unique<Seed>(rt, name, what); });
  };
  add("E2E290-SUBS", [] {
    hrb::subs();
    hrb::company_fields();
  });
  add("E2E290-INVALID", hrb::invalid);
  add("E2E290-DAMAGE", hrb::damaged);
  add("E2E290-OLDKS", [] { hrb::old_fixed_assets(3); });
  add("E2E290-OLDKS1500", [] { hrb::old_fixed_assets(1500); });
  add("E2E290-NOKM", [] { std::filesystem::rename(hrb::host("DKM "), hrb::host("DKM ").string() + ".away"); });
  add("E2E290-KMBACK", [] { std::filesystem::rename(hrb::host("DKM ").string() + ".away", hrb::host("DKM ")); });
  // As this program's own company list would leave it: made current by this program, no change
  // of another's for its menus to tell.
  add("E2E290-NOCOMPANY", [] {
    hrb::fixture::no_company();
    hrb::common::made_current(0);
  });
  add("E2E290-WRITERS", [] {
    hrb::link_text();
    hrb::fixed_assets();
  });
  add("E2E290-OLDSLIP", hrb::older_closing_slip);
}
