// E2E290SEED: screens of the recovery scenarios only, never part of an installation.  The
// scenarios open them on the company they have just created through the setup menu; each puts
// the company's files into the state a scenario starts from, through the file layer, and closes
// itself:
//   E2E290-SUBS      sub-accounts 001 and 002 of 102, with opening balances; the company
//                    master's last slip number 128, saved 30 March 2024
//   E2E290-INVALID   postings that cannot stay (no partner, a tax pair without its main pair,
//                    a main account with sub-accounts, a missing account, outside the year)
//                    beside whole lines, sticky notes, and totals out of step
//   E2E290-DAMAGE    one posting and one account whose stored bytes no longer agree with their keys
//   E2E290-OLDKS     a fixed-asset master of the older 170-byte layout with 3 records
//   E2E290-OLDKS1500 the same with 1,500 records
//   E2E290-NOKM      the account master moved away; E2E290-KMBACK puts it back
//   E2E290-NOCOMPANY no company current
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks170.h"
#include "common/records/dmt.h"
#include "journal/common/slips.h"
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

void subs() {
  fixture::put_sub_accounts(102, {{1, "第一銀行"}, {2, "第二銀行"}});
  for (auto [sub, debit, credit] : {std::tuple{1, 1000, 0}, {2, 500, 200}}) {
    DKM::Rec a = *fixture::account(102, sub);
    a.set(DKM::KM_KSZR, debit);
    a.set(DKM::KM_KSZS, credit);
    fixture::put_account(a);
  }
}

// The company master's last slip number and saved mark, which the list repeats.
void company_fields() {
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
  add("E2E290-NOCOMPANY", [] { hrb::fixture::no_company(); });
}
