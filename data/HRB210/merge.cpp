#include "data/HRB210/merge.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "common/records/dfs.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dmt.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "common/in_use.h"
#include "journal/common/books_check.h"
#include "journal/common/posting.h"
#include "journal/common/reaggregate.h"
#include "journal/common/slips.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "store/companies/change_stamps.h"
#include "store/companies/origin.h"

namespace hrb::consolidation {

namespace fs = std::filesystem;
namespace st = files::status;
namespace cs = companyset;

const std::array<int, kPartCount> kSetIndex = {cs::kKM, cs::kMT, cs::kTX, cs::kTX2, cs::kTX3, cs::kKS};

namespace {

constexpr std::int64_t kMax11 = 99'999'999'999LL;

// ---------------------------------------------------------------- amounts by position

// The offsets of the amounts a record's merge adds (6-byte packed, 11 digits).
std::vector<std::uint32_t> amounts_of(Part p) {
  std::vector<std::uint32_t> v;
  auto table = [&](std::uint32_t start, int entries) {
    for (int n = 0; n < entries; ++n)
      for (std::uint32_t e : {1u, 7u, 13u}) v.push_back(start + 22u * static_cast<std::uint32_t>(n) + e);
  };
  switch (p) {
    case kKM:
      for (std::uint32_t i = 0; i < 102; ++i) v.push_back(77 + 6 * i);
      break;
    case kTX:
      for (std::uint32_t i = 0; i < 27; ++i) v.push_back(34 + 6 * i);
      table(196, 5);
      v.push_back(306), v.push_back(312);
      table(318, 5);
      v.push_back(428), v.push_back(434);
      for (std::uint32_t n = 0; n < 9; ++n)
        for (std::uint32_t e : {5u, 11u, 17u}) v.push_back(446 + 32 * n + e);
      for (std::uint32_t o : {734u, 740u, 746u, 752u}) v.push_back(o);
      break;
    case kTX2: table(2, 2); break;
    case kTX3:
      table(2, 6);
      v.push_back(134), v.push_back(140);
      table(146, 6);
      for (std::uint32_t i = 0; i < 6; ++i) v.push_back(278 + 6 * i);
      break;
    default: break;
  }
  return v;
}

// target += branch at every offset; false (target unchanged) when a sum passes 11 digits.
bool add_amounts(char* target, const char* branch, const std::vector<std::uint32_t>& offsets) {
  std::int64_t sums[128];
  std::size_t i = 0;
  for (std::uint32_t o : offsets) {
    const std::int64_t s = codec::packed_get_int(target + o, 11) + codec::packed_get_int(branch + o, 11);
    if (s > kMax11 || s < -kMax11) return false;
    sums[i++] = s;
  }
  i = 0;
  for (std::uint32_t o : offsets) codec::packed_put(target + o, 11, 0, true, Decimal(static_cast<long long>(sums[i++])));
  return true;
}

std::int64_t digits(const char* p, int n) {
  std::int64_t v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (p[i] >= '0' && p[i] <= '9' ? p[i] - '0' : 0);
  return v;
}
void put_digits(char* p, int n, std::int64_t v) {
  for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
}

// ---------------------------------------------------------------- the branch alone

// MT-KEY's slip and line (8 bytes from offset 15) of a posting.
std::string_view slip_line(const char* mt) { return {mt + 15, 8}; }

}  // namespace

ReadOutcome read_branch(std::string_view location, cs::ReaderOptions options, Branch& out) {
  options.check = true;
  cs::Reader r(location, std::move(options));
  if (cs::ReadOutcome o = r.open(); !o) {
    switch (o.error) {
      case cs::ReadError::Busy: return {ReadError::Busy, o.file, {}};
      case cs::ReadError::WrongMedium: return {ReadError::NotFirst, o.file, {}};
      case cs::ReadError::Unsettled: return {ReadError::Unsettled, o.file, o.status};
      // A read the medium failed is told as that read (its status), never as a master not there.
      case cs::ReadError::Unreadable: return {ReadError::Unreadable, o.file, o.status};
      default: return {cs::refused_by_check(o) ? ReadError::Refused : ReadError::Unreadable, o.file, {}, o.error};
    }
  }
  std::memcpy(out.master.data(), r.master().data(), cs::kMasterLen);
  for (SetRecords& s : out.parts) s = SetRecords{};
  for (int i = cs::kKM; i < cs::kFileCount; ++i) {
    // A file is looked for on the medium it begins on, the one the reader is on now.
    const cs::Location loc = cs::map_location(location);
    std::error_code ec;
    if (!fs::exists(loc.folder / cs::kFiles[static_cast<std::size_t>(i)].name, ec)) continue;
    SetRecords* into = nullptr;
    for (int p = 0; p < kPartCount; ++p)
      if (kSetIndex[static_cast<std::size_t>(p)] == i) into = &out.parts[static_cast<std::size_t>(p)];
    const std::uint32_t len = r.record_len(i);
    if (into) {
      into->present = true;
      into->len = len;
    }
    // raw read: a set file, record by record through the medium reader (flat bytes, no keys)
    cs::ReadOutcome o = r.read(i, [&](const char* rec) {
      if (into) into->bytes.append(rec, len);
      return true;
    });
    if (!o) {
      if (cs::refused_by_check(o)) return {ReadError::Refused, o.file, {}, o.error};
      return {o.error == cs::ReadError::Cancelled   ? ReadError::Cancelled
              : o.error == cs::ReadError::Busy      ? ReadError::Busy
              : o.error == cs::ReadError::Unsettled ? ReadError::Unsettled
                                                    : ReadError::Unreadable,
              o.file, o.status};
    }
  }
  return {};
}

Outcome check_branch(const Branch& b) {
  Outcome out;
  const SetRecords& mt = b.parts[kMT];
  // Pairs: every posting finds the other side's posting of its slip and line, which mirrors it.
  std::unordered_map<std::string_view, const char*> debit;
  debit.reserve(mt.count());
  for (std::size_t i = 0; i < mt.count(); ++i)
    if (mt.at(i)[14] == '0') debit.emplace(slip_line(mt.at(i)), mt.at(i));
  std::size_t credits = 0;
  for (std::size_t i = 0; i < mt.count(); ++i) {
    const char* p = mt.at(i);
    if (p[14] != '1') continue;
    ++credits;
    auto it = debit.find(slip_line(p));
    const char* d = it == debit.end() ? nullptr : it->second;
    if (!d || std::memcmp(d + 26, p, 6) != 0 || std::memcmp(d, p + 26, 6) != 0 || std::memcmp(d + 6, p + 6, 8) != 0) {
      out.refusal = Refusal::Unpaired;
      out.slip = digits(p + 15, 5);
      return out;
    }
  }
  if (credits != debit.size()) {   // a debit posting without its credit posting
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < mt.count(); ++i)
      if (mt.at(i)[14] == '1') seen.insert(slip_line(mt.at(i)));
    for (std::size_t i = 0; i < mt.count(); ++i)
      if (mt.at(i)[14] == '0' && !seen.count(slip_line(mt.at(i)))) {
        out.refusal = Refusal::Unpaired;
        out.slip = digits(mt.at(i) + 15, 5);
        return out;
      }
  }
  // Totals: what the branch's accounts hold for periods 1-20 is what its journal implies.
  journal::BooksCheck books(b.master);
  DMT::Rec rec;
  for (std::size_t i = 0; i < mt.count(); ++i) {
    std::memcpy(rec.data(), mt.at(i), DMT::kSize);
    books.posting(rec);
  }
  const SetRecords& km = b.parts[kKM];
  DKM::Rec account;
  for (std::size_t i = 0; i < km.count(); ++i) {
    std::memcpy(account.data(), km.at(i), DKM::kSize);
    books.account(account);
  }
  if (const journal::BooksFinding f = books.totals_finding(); !f) {
    out.refusal = Refusal::TotalsDiffer;
    out.code = f.code;
  }
  return out;
}

// ---------------------------------------------------------------- the target

Target Target::of(const std::function<std::string(std::string_view)>& name) {
  Target t;
  t.jm = name("DJM ");
  t.km = name("DKM ");
  t.mt = name("DMT ");
  t.tx = name("DTX ");
  t.tx2 = name("DTX2");
  t.tx3 = name("DTX3");
  t.ks = name("DKS ");
  t.fs = name("DFS ");
  return t;
}

Target Target::of_company(common::FileIds& ids, int file_no) {
  Target t = of([&](std::string_view fid) { return ids.path(fid); });
  t.ls = ids.path("SLS ");
  t.file_no = file_no;
  return t;
}


namespace {

// The target's files open for update, in one unit.
struct Files {
  files::KeyedFile jm{DJM::decl()}, km{DKM::decl()}, mt{DMT::decl()}, ks{DKS::decl()}, fs{DFS::decl()}, ls{SLS::decl()};
  std::array<files::KeyedFile, 3> tx{files::KeyedFile(DTX::decl()), files::KeyedFile(DTX2::decl()), files::KeyedFile(DTX3::decl())};
  std::vector<files::KeyedFile*> open_ones;
  std::vector<std::string> made;   // files this run made (removed again when it gives up)
  std::optional<journal::PostingUnit> unit;   // every file open, from their locks to the commit

  files::FileStatus open(files::KeyedFile& f, const std::string& path, bool make) {
    files::Found found = files::Found::There;
    const files::FileStatus s = make ? f.open_or_make(path, files::OpenMode::IO, &found) : f.open(path, files::OpenMode::IO);
    if (found == files::Found::Made) made.push_back(path);
    if (s.ok()) open_ones.push_back(&f);
    return s;
  }
  files::FileStatus close_all() {
    files::FileStatus first;
    for (files::KeyedFile* f : open_ones) {
      const files::FileStatus s = f->close();
      if (first.ok() && !s.ok()) first = s;
    }
    open_ones.clear();
    return first;
  }
  // Everything written since the last commit undone, the files closed, the files made removed
  // (but one another program has written into since).
  void give_up() {
    if (unit) unit->abandon();
    else files::abandon_unit(open_ones);
    files::ignore(close_all(), "the unit was given up: nothing of it is kept");
    for (const std::string& p : made) (void)files::take_back_made(p);
    made.clear();
  }
};

struct Account {
  DKM::Rec r;
  bool is_new = false;
  bool dirty = false;
};

struct Planned {
  std::string rec;
  bool rewrite = false;
};

// What the merge will write, decided whole before anything is written.
struct Plan {
  std::int64_t base = 0;                           // the slip base: the target's highest slip
  std::map<std::int64_t, Account> accounts;        // the target's accounts as they will be, by KM-KEY
  std::set<std::int64_t> remap_own, remap_branch;  // main accounts (3 digits) moved onto their 001
  std::string journal;                             // the branch's postings, raised and remapped
  std::array<std::vector<Planned>, 3> tax;         // per consumption-tax file
  std::vector<std::string> assets;                 // the branch's assets under their new numbers
};

using Kind = files::FailedCall::Kind;

// A step that stops the merge says why in `out` and returns false; merge() then gives the unit up.
// `step` is the kind of call the step makes of the part's file (an open, a read, a write).
bool unusable(Outcome& out, Part p, files::FileStatus s, Kind step = Kind::Write) {
  out.refusal = Refusal::TargetUnusable;
  out.part = p;
  out.status = s;
  out.step = step;
  return false;
}
// The same for a file that is no part's (the company master "DJM ", the list "SLS ", the sticky
// notes "DFS "), named by its id.
bool unusable_file(Outcome& out, const char* fid, files::FileStatus s, Kind step = Kind::Write) {
  out.what = std::string(common::label_of(fid));
  return unusable(out, kKM, s, step);
}
// The same for a step of the whole unit (its locks, its commit), naming the file the unit named
// for it (`file`, its host path), else the account master as the unit's first.
bool unusable_in_unit(Outcome& out, const fs::path& file, files::FileStatus s, Kind step) {
  if (!file.empty()) out.what = common::file_label(file.string());
  return unusable(out, kKM, s, step);
}
// A walk's or a look-up's end: no record there (any other status is a failure of the file, never
// taken for the end: what rests on the walk would be decided on what the read left unknown).
bool none(files::FileStatus s) { return s == st::kAtEnd || s == st::kNotFound; }
bool refuse(Outcome& out, Refusal r) {
  out.refusal = r;
  return false;
}

bool has_records(const Branch& b, Part p) { return b.parts[p].present && b.parts[p].count() > 0; }

// ---- the checks: the target's files open in one unit, its master read

bool open_target(const Branch& b, const Target& t, Files& f, DJM::Rec& jm, Outcome& out) {
  if (files::FileStatus s = f.open(f.jm, t.jm, false); !s.ok()) return unusable_file(out, "DJM ", s, Kind::Open);
  files::FileStatus s = f.open(f.km, t.km, false);
  if (!s.ok()) return unusable(out, kKM, s, Kind::Open);
  if (s = f.open(f.mt, t.mt, true); !s.ok()) return unusable(out, kMT, s, Kind::Open);
  for (int i = 0; i < 3; ++i)
    if (has_records(b, static_cast<Part>(kTX + i)))
      if (s = f.open(f.tx[i], i == 0 ? t.tx : i == 1 ? t.tx2 : t.tx3, true); !s.ok())
        return unusable(out, static_cast<Part>(kTX + i), s, Kind::Open);
  if (has_records(b, kKS))
    if (s = f.open(f.ks, t.ks, true); !s.ok()) return unusable(out, kKS, s, Kind::Open);
  if (s = f.open(f.fs, t.fs, true); !s.ok()) return unusable_file(out, "DFS ", s, Kind::Open);
  if (!t.ls.empty()) files::ignore(f.open(f.ls, t.ls, false), "a company not listed has no entry to stamp");
  f.unit.emplace(f.open_ones);
  files::KeyedFile* refused = nullptr;
  if (s = f.unit->begin(&refused); !s.ok())
    return unusable_in_unit(out, refused ? refused->host_path() : fs::path(), s, Kind::Lock);
  jm.set(DJM::JM_KEY, 1);
  auto got = f.jm.get(jm);
  if (!got) return unusable_file(out, "DJM ", got.status(), Kind::Read);
  jm = *got;
  return true;
}

// ---- the plan: nothing is written until every check has passed

// The slip base: the highest slip number of the target's debit postings.
bool plan_slip_base(Files& f, Plan& plan, Outcome& out) {
  DMT::Rec k;
  k.set(DMT::MT_KEY, "099999099");
  plan.base = 0;
  files::FileStatus s = f.mt.start(k, files::Rel::LT, 0, true);
  if (s.ok()) {
    const auto last = f.mt.next<DMT::Rec>();
    s = last.status();
    if (last && last->data()[14] == '0') plan.base = digits(last->data() + 15, 5);
  }
  return s.ok() || none(s) || unusable(out, kMT, s, Kind::Read);
}

// Accounts.
bool plan_accounts(const Branch& b, Files& f, Plan& plan, Outcome& out) {
  const std::vector<std::uint32_t> km_amounts = amounts_of(kKM);
  std::map<std::int64_t, Account>& accounts = plan.accounts;
  {
    std::vector<DKM::Rec> all;
    if (const files::FileStatus s = journal::read_accounts(f.km, all); !s.ok()) return unusable(out, kKM, s, Kind::Read);
    for (const DKM::Rec& r : all) accounts[digits(r.data(), 6)] = Account{r, false, false};
  }
  const SetRecords& km = b.parts[kKM];
  for (std::size_t i = 0; i < km.count(); ++i) {
    const char* br = km.at(i);
    const std::int64_t code = digits(br, 6), main = code / 1000 * 1000;
    auto it = accounts.find(code);
    if (it == accounts.end()) {
      Account a;
      std::memcpy(a.r.data(), br, DKM::kSize);
      a.is_new = a.dirty = true;
      accounts.emplace(code, a);
      continue;
    }
    Account& tr = it->second;
    if (tr.r.data()[9] == '0' && br[9] == '1') {
      // The target's main account becomes its own sub-account 001.
      if (accounts.count(main + 1)) {
        out.code = main + 1;
        return refuse(out, Refusal::AccountKeyTaken);
      }
      tr.r.data()[9] = '1';
      Account sub = tr;
      put_digits(sub.r.data() + 3, 3, 1);
      sub.r.data()[9] = '2';
      sub.is_new = sub.dirty = true;
      accounts.emplace(main + 1, sub);
      plan.remap_own.insert(main / 1000);
      if (plan.remap_own.size() > 300) return refuse(out, Refusal::RemapsFull);
    }
    if (!add_amounts(tr.r.data(), br, km_amounts)) {
      out.code = code;
      return refuse(out, Refusal::AccountOverflow);
    }
    tr.dirty = true;
    if (tr.r.data()[9] == '1' && br[9] == '0') {
      // The branch's main account goes onto the target's sub-account 001.
      auto sub = accounts.find(main + 1);
      if (sub == accounts.end()) {
        Account a;
        std::memcpy(a.r.data(), br, DKM::kSize);
        put_digits(a.r.data() + 3, 3, 1);
        a.r.data()[9] = '2';
        a.is_new = a.dirty = true;
        accounts.emplace(main + 1, a);
      } else {
        if (!add_amounts(sub->second.r.data(), br, km_amounts)) {
          out.code = main + 1;
          return refuse(out, Refusal::AccountOverflow);
        }
        sub->second.dirty = true;
      }
      plan.remap_branch.insert(main / 1000);
      if (plan.remap_branch.size() > 300) return refuse(out, Refusal::RemapsFull);
    }
  }
  return true;
}

// The journal: raised slips within five digits, on keys the target does not hold.
bool plan_journal(const Branch& b, Files& f, Plan& plan, Outcome& out) {
  const SetRecords& mt = b.parts[kMT];
  const std::int64_t base = plan.base;
  plan.journal = mt.bytes;
  std::int64_t highest = 0;
  for (std::size_t i = 0; i < mt.count(); ++i) highest = std::max(highest, digits(mt.at(i) + 15, 5));
  if (mt.count() > 0 && base + highest > journal::kLastSlip) return refuse(out, Refusal::SlipsUsedUp);
  std::set<std::string> taken;   // the target's keys above the base
  for (char side : {'0', '1'}) {
    DMT::Rec k;
    std::string key(9, '0');
    key[0] = side;
    put_digits(key.data() + 1, 5, base + 1);
    k.set(DMT::MT_KEY, key);
    if (base + 1 > journal::kLastSlip) continue;
    files::FileStatus s = f.mt.start(k, files::Rel::GE);
    while (s.ok()) {
      const auto p = f.mt.next<DMT::Rec>();
      s = p.status();
      if (!p || p->data()[14] != side) break;
      taken.emplace(p->data() + 14, 9);
    }
    if (!s.ok() && !none(s)) return unusable(out, kMT, s, Kind::Read);
  }
  auto remap = [&](char* code) {
    if (plan.remap_branch.count(digits(code, 3))) put_digits(code + 3, 3, 1);
  };
  for (std::size_t i = 0; i < mt.count(); ++i) {
    char* p = plan.journal.data() + i * DMT::kSize;
    put_digits(p + 15, 5, digits(p + 15, 5) + base);
    if (!plan.remap_branch.empty()) remap(p), remap(p + 26);
    if (!taken.empty() && taken.count(std::string(p + 14, 9))) {
      out.slip = digits(mt.at(i) + 15, 5);
      return refuse(out, Refusal::JournalKeyTaken);
    }
  }
  return true;
}

// Consumption-tax records: stored whole, or summed by position.
bool plan_tax(const Branch& b, Files& f, Plan& plan, Outcome& out) {
  for (int i = 0; i < 3; ++i) {
    const Part p = static_cast<Part>(kTX + i);
    if (!has_records(b, p)) continue;
    const SetRecords& set = b.parts[p];
    if (set.len != f.tx[i].decl().record_len) return unusable(out, p, st::kWrongLength);
    const std::vector<std::uint32_t> offsets = amounts_of(p);
    for (std::size_t n = 0; n < set.count(); ++n) {
      Planned pl{std::string(set.at(n), set.len), false};
      if (auto target = f.tx[i].get(pl.rec)) {
        if (!add_amounts(target->data(), set.at(n), offsets)) {
          out.part = p;
          out.key = std::string(set.at(n), 2);
          return refuse(out, Refusal::TaxOverflow);
        }
        pl = Planned{std::move(*target), true};
      } else if (target.status() != st::kNotFound) {
        return unusable(out, p, target.status(), Kind::Read);
      }
      plan.tax[static_cast<std::size_t>(i)].push_back(std::move(pl));
    }
  }
  return true;
}

// Fixed assets: the numbers after the target's highest of each kind.
bool plan_assets(const Branch& b, Files& f, Plan& plan, Outcome& out) {
  if (!has_records(b, kKS)) return true;
  const SetRecords& set = b.parts[kKS];
  if (set.len != DKS::kSize) return unusable(out, kKS, st::kWrongLength);
  std::map<std::int64_t, std::int64_t> next;
  for (std::size_t n = 0; n < set.count(); ++n) {
    std::string rec(set.at(n), set.len);
    const std::int64_t kind = digits(rec.data(), 3);
    auto it = next.find(kind);
    if (it == next.end()) {
      DKS::Rec k;
      std::memcpy(k.data(), rec.data(), 3);
      put_digits(k.data() + 3, 4, 9999);
      std::int64_t number = 1;
      if (const files::FileStatus s = f.ks.start(k, files::Rel::LT, 0, true); s.ok()) {
        const auto last = f.ks.next<DKS::Rec>();
        if (last.failed()) return unusable(out, kKS, last.status(), Kind::Read);
        if (last && digits(last->data(), 3) == kind) number = digits(last->data() + 3, 4) + 1;
      } else if (!none(s)) {
        return unusable(out, kKS, s, Kind::Read);
      }
      it = next.emplace(kind, number).first;
    }
    bool free = it->second <= 9999;
    if (free && it->second == 9999) {
      DKS::Rec k;
      std::memcpy(k.data(), rec.data(), 3);
      put_digits(k.data() + 3, 4, 9999);
      const files::Outcome taken = f.ks.get(k);
      if (taken.failed()) return unusable(out, kKS, taken.status(), Kind::Read);
      free = taken.status() == st::kNotFound;
    }
    if (!free) {
      out.code = kind;
      return refuse(out, Refusal::AssetNumbers);
    }
    put_digits(rec.data() + 3, 4, it->second++);
    plan.assets.push_back(std::move(rec));
  }
  return true;
}

// Everything decided: the slip base, the accounts, the journal, the tax records, the assets.
bool plan_merge(const Branch& b, Files& f, Plan& plan, Outcome& out) {
  if (!plan_slip_base(f, plan, out)) return false;
  out.slip_base = plan.base;
  return plan_accounts(b, f, plan, out) && plan_journal(b, f, plan, out) && plan_tax(b, f, plan, out) &&
         plan_assets(b, f, plan, out);
}

// ---- the writes

// The hooks told of each part's start, of every tenth record and of its end.
struct Progress {
  const Hooks& h;
  Outcome& out;
  void count(Part p, std::int64_t n) const {
    if (h.progress && n % 10 == 0) h.progress(p, n);
  }
  void step(Part p) const {
    if (h.step) h.step(p);
  }
  void done(Part p, std::int64_t n) const {
    out.counts[p] = n;
    if (h.done) h.done(p, n);
  }
};

bool write_accounts(const Branch& b, Files& f, const Plan& plan, const Progress& pr, Outcome& out) {
  pr.step(kKM);
  for (const auto& [code, a] : plan.accounts) {
    if (!a.dirty) continue;
    if (const files::FileStatus s = a.is_new ? f.km.write(a.r) : f.km.rewrite(a.r); !s.ok()) return unusable(out, kKM, s);
  }
  pr.done(kKM, static_cast<std::int64_t>(b.parts[kKM].count()));
  return true;
}

bool write_journal(const Branch& b, Files& f, const Plan& plan, const Progress& pr, Outcome& out) {
  pr.step(kMT);
  files::FileStatus s;
  if (!plan.remap_own.empty()) {
    // The target's own postings of the remapped main accounts onto their sub-account 001.
    std::vector<DMT::Rec> moved;
    DMT::Rec k;
    k.set(DMT::MT_KEY, "000000000");
    s = f.mt.start(k, files::Rel::GE);
    while (s.ok()) {
      auto p = f.mt.next<DMT::Rec>();
      if (s = p.status(); !p) break;
      bool changed = false;
      for (char* c : {p->data(), p->data() + 26})
        if (plan.remap_own.count(digits(c, 3))) {
          put_digits(c + 3, 3, 1);
          changed = true;
        }
      if (changed) moved.push_back(*p);
    }
    if (!none(s)) return unusable(out, kMT, s, Kind::Read);
    for (const DMT::Rec& r : moved)
      if (s = f.mt.rewrite(r); !s.ok()) return unusable(out, kMT, s);
  }
  const SetRecords& mt = b.parts[kMT];
  for (std::size_t i = 0; i < mt.count(); ++i) {
    if (i == mt.count() / 2) files::kill_point(files::Kill::MergeJournal);
    if (s = f.mt.write(plan.journal.data() + i * DMT::kSize); !s.ok()) return unusable(out, kMT, s);
    pr.count(kMT, static_cast<std::int64_t>(i + 1));
  }
  pr.done(kMT, static_cast<std::int64_t>(mt.count()));
  return true;
}

bool write_tax(const Branch& b, Files& f, const Plan& plan, const Progress& pr, Outcome& out) {
  for (int i = 0; i < 3; ++i) {
    const Part p = static_cast<Part>(kTX + i);
    if (!b.parts[p].present) continue;
    pr.step(p);
    std::int64_t n = 0;
    for (const Planned& pl : plan.tax[static_cast<std::size_t>(i)]) {
      const files::FileStatus s = pl.rewrite ? f.tx[i].rewrite(pl.rec.data()) : f.tx[i].write(pl.rec.data());
      if (!s.ok()) return unusable(out, p, s);
      pr.count(p, ++n);
    }
    pr.done(p, n);
  }
  return true;
}

bool write_assets(const Branch& b, Files& f, const Plan& plan, const Progress& pr, Outcome& out) {
  if (!b.parts[kKS].present) return true;
  pr.step(kKS);
  std::int64_t n = 0;
  for (const std::string& rec : plan.assets) {
    if (const files::FileStatus s = f.ks.write(rec.data()); !s.ok()) return unusable(out, kKS, s);
    pr.count(kKS, ++n);
  }
  pr.done(kKS, n);
  return true;
}

// The company master, the list entry, the sticky notes.
bool write_company(const Target& t, const Hooks& h, Files& f, const Plan& plan, DJM::Rec& jm, Outcome& out) {
  files::FileStatus s;
  jm.set(DJM::JM_GASSANKB, h.mode == 0 ? 1 : 0);
  company::ChangeStamps::stamp(jm, plan.base);
  jm.set(DJM::JM_HZDT, 0);
  jm.set(DJM::JM_STDT, h.today);
  if (s = f.jm.rewrite(jm); !s.ok()) return unusable_file(out, "DJM ", s);
  out.master = jm;
  if (f.ls.is_open()) {
    SLS::Rec e;
    e.initialize();
    e.set(SLS::LS_FLNO, t.file_no);
    // A company with no entry has none to stamp; an entry that cannot be read stops the merge,
    // never left unstamped as though there were none.
    auto got = f.ls.get(e);
    if (got.failed()) return unusable_file(out, "SLS ", got.status(), Kind::Read);
    if (got) {
      e = *got;
      // The merged company reads unsaved in the list as in its master: its saved set lacks the branch.
      company::ChangeStamps::stamp(e, plan.base);
      e.set(SLS::LS_SAISYUBI, h.today);
      e.set(SLS::LS_GSKB, h.mode == 0 ? 1 : 0);
      if (s = f.ls.rewrite(e); !s.ok()) return unusable_file(out, "SLS ", s);
    }
  }
  std::vector<DFS::Rec> notes;
  DFS::Rec k;
  std::memset(k.data(), 0, DFS::kSize);
  s = f.fs.start(k, files::Rel::GE);
  while (s.ok()) {
    auto n = f.fs.next<DFS::Rec>();
    if (s = n.status(); !n) break;
    notes.push_back(*n);
  }
  if (!none(s)) return unusable_file(out, "DFS ", s, Kind::Read);
  for (const DFS::Rec& r : notes)
    if (s = f.fs.remove(r); !s.ok()) return unusable_file(out, "DFS ", s);
  return true;
}

// The plan written part by part, then the unit committed and the files closed.
bool write_plan(const Branch& b, const Target& t, const Hooks& h, Files& f, const Plan& plan, DJM::Rec& jm,
                Outcome& out) {
  const Progress progress{h, out};
  if (!write_accounts(b, f, plan, progress, out) || !write_journal(b, f, plan, progress, out) ||
      !write_tax(b, f, plan, progress, out) || !write_assets(b, f, plan, progress, out) ||
      !write_company(t, h, f, plan, jm, out))
    return false;
  files::kill_point(files::Kill::MergeCommit);
  if (const journal::PostingUnit::Committed c = f.unit->commit(); !c.ok())
    return unusable_in_unit(out, c.file, c.status, Kind::Write);
  f.made.clear();
  if (const files::FileStatus s = f.close_all(); !s.ok()) return unusable(out, kKM, s);
  return true;
}

// A slip number's state in the comparison: the set holds it; one of its postings is not the
// company's under the same number (or the company's slip of the number has a posting the set's
// lacks); the company holds it.
enum : std::uint8_t { kHeld = 1, kApart = 2, kCompanys = 4 };

// What a debit posting is apart from its slip number, appended to `into`: the account and the
// date, the line and the posting of the line, the counter account, the amount and the tax amount
// (as the comparison under one number takes it).  The merge puts a branch's postings of a main
// account onto sub-account 001 where the company keeps sub-accounts under it and the branch does
// not: sub-account 001 reads as its main account here, so that such a slip merged reads as the
// branch's still.
void append_content(const char* p, std::string& into) {
  const std::size_t at = into.size();
  into.append(p, 14).append(p + 20, 3).append(p + 26, 18);
  for (const std::size_t code : {at, at + 17})
    if (into.compare(code + 3, 3, "001") == 0) into.replace(code + 3, 3, "000");
}

// A slip's content (its debit postings' append_content in key order) by number, the postings
// handed one after another in key order; finish() after the last.
class SlipContents {
 public:
  explicit SlipContents(std::vector<std::uint64_t>& by_number) : by_number_(by_number) {}
  void add(const char* posting) {
    const std::size_t n = static_cast<std::size_t>(digits(posting + 15, 5));
    if (n != number_) finish();
    number_ = n;
    append_content(posting, bytes_);
  }
  void finish() {
    if (!bytes_.empty()) by_number_[number_] = std::hash<std::string>{}(bytes_);
    bytes_.clear();
  }

 private:
  std::vector<std::uint64_t>& by_number_;
  std::size_t number_ = 0;
  std::string bytes_;
};

// A content the company holds more often than this (one sale posted slip by slip on a day) tells
// no place by itself: such slips are counted where the others found a merge's shift.
constexpr std::size_t kCommonContent = 16;

// The set's slips the company holds under another number where a merge would have put them.  A
// merge posts a set's slips in their own order under their numbers raised by one base (the
// company's highest then): a set merged before, or an earlier save of it, is found as its slips'
// contents under numbers shifted by one amount, the company's slips in that run following one
// another.  A shift is a merge's when two of the set's slips are found under it on slips of the
// company at most one slip of the company apart (the one between: a slip the branch changed
// since); a slip the company holds by chance (the same monthly fee on the same day) is found alone
// under its shift, or far from the next one.  Counted: the set's slips not the company's under
// their own number found under any merge's shift.
std::int64_t found_where_merged(const std::vector<std::uint8_t>& state, const std::vector<std::uint64_t>& set,
                                const std::vector<std::uint64_t>& company) {
  const std::size_t end = state.size();
  const auto found = [&](std::size_t s, std::size_t t) {
    return (state[s] & kHeld) && (state[t] & kCompanys) && set[s] == company[t];
  };
  std::vector<std::pair<std::uint64_t, std::uint32_t>> by_content;   // the company's slips
  std::vector<std::uint32_t> next(end, 0), previous(end, 0);        // the company's slip after and before
  for (std::size_t t = 0, last = 0; t < end; ++t) {
    previous[t] = static_cast<std::uint32_t>(last);
    if (state[t] & kCompanys) by_content.emplace_back(company[t], static_cast<std::uint32_t>(last = t));
  }
  for (std::size_t t = end, after = 0; t-- > 0;) {
    next[t] = static_cast<std::uint32_t>(after);
    if (state[t] & kCompanys) after = t;
  }
  std::sort(by_content.begin(), by_content.end());
  std::set<std::size_t> shifts;   // the merges' shifts
  for (std::size_t s = 1; s < end; ++s) {
    if (!(state[s] & kHeld)) continue;
    const auto first = std::lower_bound(by_content.begin(), by_content.end(), std::pair{set[s], std::uint32_t{0}});
    auto last = first;
    while (last != by_content.end() && last->first == set[s]) ++last;
    if (static_cast<std::size_t>(last - first) > kCommonContent) continue;
    for (auto it = first; it != last; ++it) {
      const std::size_t t = it->second;
      if (t <= s || shifts.count(t - s)) continue;
      const std::size_t d = t - s;
      const auto near = [&](const std::vector<std::uint32_t>& step) {
        for (std::size_t u = step[t], n = 0; n < 2 && u > d; u = step[u], ++n)
          if (found(u - d, u)) return true;
        return false;
      };
      if (near(next) || near(previous)) shifts.insert(d);
    }
  }
  std::int64_t merged = 0;
  for (std::size_t s = 1; s < end; ++s) {
    if ((state[s] & (kHeld | kApart)) != (kHeld | kApart)) continue;
    for (const std::size_t d : shifts)
      if (s + d < end && found(s, s + d)) {
        ++merged;
        break;
      }
  }
  return merged;
}

}  // namespace

SharedSlips shared_slips(const Branch& b, std::string_view target_journal) {
  SharedSlips out;
  const SetRecords& mt = b.parts[kMT];
  // The set holds its postings in key order, the debit side first.
  std::size_t debits = 0;
  while (debits < mt.count() && mt.at(debits)[14] == '0') ++debits;
  const std::size_t numbers = static_cast<std::size_t>(journal::kLastSlip) + 1;
  std::vector<std::uint8_t> slip(numbers, 0);
  std::vector<std::uint64_t> set_content(numbers, 0), company_content(numbers, 0);
  const auto number = [](const char* p) { return static_cast<std::size_t>(digits(p + 15, 5)); };
  const auto key = [](const char* p) { return std::string_view(p + 14, 9); };
  {
    SlipContents contents(set_content);
    for (std::size_t i = 0; i < debits; ++i) {
      slip[number(mt.at(i))] |= kHeld;
      contents.add(mt.at(i));
    }
    contents.finish();
  }
  files::KeyedFile f(DMT::decl());
  files::FileStatus s = f.open(target_journal, files::OpenMode::Input);
  std::size_t i = 0;
  if (s.ok()) {
    SlipContents contents(company_content);
    // The target's debit postings (the keys below "1"), merged with the branch's in key order.
    s = f.read_parts({std::string("1")}, [&](std::size_t part, const char* t) {
      if (part != 0) return false;
      slip[number(t)] |= kCompanys;
      contents.add(t);
      while (i < debits && key(mt.at(i)) < key(t)) slip[number(mt.at(i++))] |= kApart;
      const bool both = i < debits && key(mt.at(i)) == key(t);
      // What a posting is apart from its key: the account and the date before it, the counter
      // account, the amount and the tax amount after the sequence within the date.
      if (!both || std::memcmp(mt.at(i), t, 14) != 0 || std::memcmp(mt.at(i) + 26, t + 26, 18) != 0) slip[number(t)] |= kApart;
      if (both) ++i;
      return true;
    });
    contents.finish();
    files::ignore(f.close(), "read only");
  } else if (s == st::kMissing) {
    s = st::kOk;   // a target without a journal shares no slip
  }
  if (!s.ok()) {
    out.status = s;
    return out;
  }
  for (; i < debits; ++i) slip[number(mt.at(i))] |= kApart;
  for (const std::uint8_t n : slip)
    if (n & kHeld) {
      ++out.slips;
      if (!(n & kApart)) ++out.same;
    }
  out.merged = found_where_merged(slip, set_content, company_content);
  return out;
}

Kinship kinship(const SharedSlips& s, const DJM::Rec& set_master, const DJM::Rec& target) {
  if (s.slips == 0) return company::same_origin(set_master, target) ? Kinship::OwnByOrigin : Kinship::Apart;
  if (s.same == s.slips) return Kinship::Own;
  if (s.same > 0) return Kinship::Shares;
  return s.merged > 0 ? Kinship::MergedBefore : Kinship::Apart;
}

Outcome merge(const Branch& b, const Target& t, const Hooks& h) {
  Outcome out = check_branch(b);
  if (!out) return out;
  files::NoAutoCommit hold;
  Files f;
  DJM::Rec jm;
  Plan plan;
  const auto fits = [&] {
    if (!h.fits || h.fits(jm)) return true;
    out.master = jm;
    return refuse(out, Refusal::Misfit);
  };
  if (!open_target(b, t, f, jm, out) || !fits() || !plan_merge(b, f, plan, out) || !write_plan(b, t, h, f, plan, jm, out))
    f.give_up();
  return out;
}

}  // namespace hrb::consolidation
