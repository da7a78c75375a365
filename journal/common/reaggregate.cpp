#include "journal/common/reaggregate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <new>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "common/calendar.h"
#include "common/records/dfs.h"
#include "journal/common/posting.h"

namespace hrb::journal {

namespace {

using Key = std::array<char, 9>;

constexpr std::size_t kKeyAt = 14;       // MT-KEY in the posting record
constexpr int kSide = 0, kSub = 8;       // bytes of the key

bool key_less(const PostingFacts& p, const Key& k) { return std::memcmp(p.key.data(), k.data(), 9) < 0; }

// The index of the posting with key `k`, or -1.
std::ptrdiff_t find(const std::vector<PostingFacts>& ps, const Key& k) {
  auto it = std::lower_bound(ps.begin(), ps.end(), k, key_less);
  if (it == ps.end() || it->key != k) return -1;
  return it - ps.begin();
}

Key partner_key(const Key& k) {
  Key p = k;
  p[kSide] = k[kSide] == '0' ? '1' : '0';
  return p;
}

std::array<char, 5> slip_of(const Key& k) {
  std::array<char, 5> s{};
  std::memcpy(s.data(), k.data() + 1, 5);
  return s;
}

// The index of account `code` in `accounts` (key order), or -1.
std::ptrdiff_t account_at(const std::vector<std::int64_t>& codes, std::int64_t code) {
  auto it = std::lower_bound(codes.begin(), codes.end(), code);
  if (it == codes.end() || *it != code) return -1;
  return it - codes.begin();
}

// Account codes (six digits) to their index, for the pass over the journal.
class AccountIndex {
 public:
  explicit AccountIndex(const std::vector<std::int64_t>& codes) : at_(1000000, -1) {
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i] >= 0 && codes[i] < 1000000) at_[static_cast<std::size_t>(codes[i])] = static_cast<std::int32_t>(i);
  }
  std::ptrdiff_t operator()(std::int64_t code) const {
    return code >= 0 && code < 1000000 ? at_[static_cast<std::size_t>(code)] : -1;
  }

 private:
  std::vector<std::int32_t> at_;
};

// The period and the next-year mark of a date (period_of, next_year_mark), kept for the dates
// met last: the postings of a year share a few hundred dates.
class DateRules {
 public:
  explicit DateRules(const ClosingDates& dates) : dates_(dates) {}
  struct Rules {
    std::int32_t date = 0;
    int period = 0, mark = 0;
    bool known = false;
  };
  const Rules& operator()(std::int32_t date) {
    Rules& r = slots_[static_cast<std::uint32_t>(date) % slots_.size()];
    if (!r.known || r.date != date) r = {date, period_of(date, dates_), next_year_mark(date, dates_), true};
    return r;
  }

 private:
  const ClosingDates& dates_;
  std::array<Rules, 1024> slots_{};
};

// Eight bytes of a key from byte `at` as one number that compares as the bytes do.
std::uint64_t bytes_of(const Key& k, std::size_t at) {
  std::uint64_t v;
  std::memcpy(&v, k.data() + at, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// The partner of every posting (its index, or -1), found by walking the debit postings and the
// credit postings side by side: both lie in key order, so each half is sorted by slip, line and
// sub-line.  A side other than 0 and 1 looks its partner up in the debit half.
std::vector<std::ptrdiff_t> partners(const std::vector<PostingFacts>& ps) {
  std::vector<std::ptrdiff_t> out(ps.size(), -1);
  const auto side_begin = [&](char side) {
    return static_cast<std::size_t>(std::lower_bound(ps.begin(), ps.end(), Key{side, 0, 0, 0, 0, 0, 0, 0, 0}, key_less) - ps.begin());
  };
  const std::size_t d0 = side_begin('0'), d1 = side_begin('1'), c0 = d1, c1 = side_begin('2');
  for (std::size_t i = d0, j = c0; i < d1 && j < c1;) {
    const std::uint64_t a = bytes_of(ps[i].key, 1), b = bytes_of(ps[j].key, 1);
    if (a == b) {
      out[i] = static_cast<std::ptrdiff_t>(j);
      out[j] = static_cast<std::ptrdiff_t>(i);
      ++i, ++j;
    } else if (a < b) {
      ++i;
    } else {
      ++j;
    }
  }
  // The postings of other sides lie before the debit half and after the credit half.
  for (std::size_t i = 0; i < d0; ++i) out[i] = find(ps, partner_key(ps[i].key));
  for (std::size_t i = c1; i < ps.size(); ++i) out[i] = find(ps, partner_key(ps[i].key));
  return out;
}

// What a posting says of its pair, read from the pair's debit side: slip, sub-posting, the debit
// account, the credit account and the amount.
auto pair_facts(const PostingFacts& p) {
  const bool debit = p.key[kSide] == '0';
  return std::tuple(std::string_view(p.key.data() + 1, 5), p.key[kSub], debit ? p.account : p.counter,
                    debit ? p.counter : p.account, p.amount);
}

// The postings left without a partner under their key, paired within their slip by what they say:
// a debit posting and a credit posting of one slip and sub-posting and of one amount, each naming
// the other's account as its counter, the first such in key order.  A slip stored while the
// closing journal put a side's posting and its counter posting on two lines keeps every posting
// so.  How many postings were paired; their keys go into `keys`.
std::int64_t pair_within_slips(const std::vector<PostingFacts>& ps, std::vector<std::ptrdiff_t>& partner, std::vector<Key>& keys) {
  std::vector<std::size_t> debit, credit;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (partner[i] >= 0) continue;
    if (ps[i].key[kSide] == '0') debit.push_back(i);
    else if (ps[i].key[kSide] == '1') credit.push_back(i);
  }
  if (debit.empty() || credit.empty()) return 0;
  const auto by_facts = [&](std::size_t a, std::size_t b) {
    const auto fa = pair_facts(ps[a]), fb = pair_facts(ps[b]);
    return fa != fb ? fa < fb : a < b;
  };
  std::sort(credit.begin(), credit.end(), by_facts);
  std::vector<char> taken(credit.size());
  std::int64_t paired = 0;
  for (std::size_t i : debit) {
    const auto want = pair_facts(ps[i]);
    auto it = std::lower_bound(credit.begin(), credit.end(), want,
                               [&](std::size_t c, const auto& w) { return pair_facts(ps[c]) < w; });
    for (; it != credit.end() && pair_facts(ps[*it]) == want; ++it) {
      std::vector<char>::reference t = taken[static_cast<std::size_t>(it - credit.begin())];
      if (t) continue;
      t = 1;
      partner[i] = static_cast<std::ptrdiff_t>(*it);
      partner[*it] = static_cast<std::ptrdiff_t>(i);
      keys.push_back(ps[i].key);
      keys.push_back(ps[*it].key);
      paired += 2;
      break;
    }
  }
  return paired;
}

// Every posting's partner (`partner`: its index, or -1), the postings paired within their slip
// (`within`, in key order, and how many), and the keys of the postings of pairs whose two
// postings disagree, in key order.  The two postings of a pair say the same of it: a pair under
// one key whose postings disagree is taken apart, as the closing journal's older slips stored a
// side's posting and its counter posting on two lines; a posting that no other of its slip then
// pairs with is damaged (a digit of an amount, a code or a date changed for another), and which
// of the two is right cannot be told.
std::vector<Key> judge_pairs(const std::vector<PostingFacts>& ps, std::vector<std::ptrdiff_t>& partner, std::vector<Key>& within,
                             std::int64_t& paired_within) {
  partner = partners(ps);
  std::vector<std::size_t> split;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const std::ptrdiff_t j = partner[i];
    if (j < 0 || ps[i].key[kSide] != '0') continue;
    const PostingFacts& o = ps[static_cast<std::size_t>(j)];
    if (pair_agrees(ps[i], o)) continue;
    partner[i] = partner[static_cast<std::size_t>(j)] = -1;
    split.push_back(i);
    split.push_back(static_cast<std::size_t>(j));
  }
  paired_within = pair_within_slips(ps, partner, within);
  std::sort(within.begin(), within.end());
  std::vector<Key> disagree;
  for (std::size_t i : split)
    if (partner[i] < 0) disagree.push_back(ps[i].key);
  std::sort(disagree.begin(), disagree.end());
  return disagree;
}

void tick(const ReaggregateProgress& progress, ReaggregateStep step, std::int64_t n) {
  if (progress && n % kProgressEvery == 0) progress(step, n);
}

}  // namespace

namespace {
// Whether the stored bytes of a field are a number of its kind.
bool decodes(const char* rec, const files::Zoned& f) { return codec::zoned_valid(rec + f.off, f.digits); }
bool decodes(const char* rec, const files::Packed& f) { return codec::packed_valid(rec + f.off, f.digits); }
}  // namespace

PostingFacts facts_of(const DMT::Rec& p) { return facts_of(p.data()); }

PostingFacts facts_of(const char* d) {
  PostingFacts f;
  using F = PostingFacts;
  f.flaw = !codec::zoned_valid(d + kKeyAt, 9)      ? F::BadKey
           : !decodes(d, DMT::MT_KMCD)             ? F::BadAccount
           : !decodes(d, DMT::MT_SWDT)             ? F::BadDate
           : !decodes(d, DMT::MT_TKMC)             ? F::BadCounter
           : !decodes(d, DMT::MT_AMOUNT)           ? F::BadAmount
           : !decodes(d, DMT::MT_YKFLG)            ? F::BadFlag
                                                   : F::Whole;
  std::memcpy(f.key.data(), d + kKeyAt, 9);
  f.account = static_cast<std::int32_t>(DMT::MT_KMCD.get_int(d));
  f.counter = static_cast<std::int32_t>(DMT::MT_TKMC.get_int(d));
  f.date = static_cast<std::int32_t>(DMT::MT_SWDT.get_int(d));
  // A whole amount of fewer than 15 digits is its integer part: read without a Decimal's scaling.
  static_assert(DMT::MT_AMOUNT.scale == 0 && DMT::MT_AMOUNT.digits < 15);
  f.amount = Decimal(static_cast<long long>(DMT::MT_AMOUNT.get_int(d)));
  f.next_year = static_cast<std::int8_t>(DMT::MT_YKFLG.get_int(d));
  return f;
}

bool pair_agrees(const PostingFacts& debit, const PostingFacts& credit) {
  return debit.account == credit.counter && debit.counter == credit.account && debit.date == credit.date &&
         debit.amount == credit.amount;
}

int unreadable_period(const DJM::Rec& jm) {
  const char* d = jm.data();
  if (!decodes(d, DJM::JM_KYMD) ||
      !calendar::is_calendar_date(jm.get_int(DJM::JM_KYMD), calendar::era_offset(jm), calendar::Leap::EveryFourth))
    return 0;
  for (int n = 1; n <= 20; ++n)
    if (!decodes(d, DJM::JM_SYMD.at(n))) return n;
  const int misplaced = calendar::misplaced_closing(jm);
  return misplaced == 0 ? -1 : misplaced;
}

DMT::Rec other_half(const DMT::Rec& partner, const DMT::Rec* tax_line, int own_class) {
  DMT::Rec h = partner;
  char* d = h.data();
  const char* from = partner.data();
  d[DMT::MT_KIND.off] = from[DMT::MT_KIND.off] == '0' ? '1' : '0';
  std::memcpy(d + DMT::MT_KMCD.off, from + DMT::MT_TKMC.off, 6);
  std::memcpy(d + DMT::MT_TKMC.off, from + DMT::MT_KMCD.off, 6);
  d[DMT::MT_SNKB.off] = from[DMT::MT_TSNK.off];
  d[DMT::MT_TSNK.off] = from[DMT::MT_SNKB.off];
  if (from[DMT::MT_LNSUB.off] == '0') {
    h.set(DMT::MT_ZKBN, tax_line ? tax_line->get_int(DMT::MT_ZKBN) : own_class);
    h.set(DMT::MT_TAX_AMOUNT, tax_line ? tax_line->get(DMT::MT_AMOUNT) : Decimal());
  }
  return h;
}

std::vector<std::array<char, 9>> disagreeing_pairs(const std::vector<PostingFacts>& postings) {
  std::vector<std::ptrdiff_t> partner;
  std::vector<Key> within;
  std::int64_t paired = 0;
  return judge_pairs(postings, partner, within, paired);
}

std::vector<std::int64_t> openings_unread(const std::vector<DKM::Rec>& chart) {
  std::vector<std::int64_t> out;
  for (const DKM::Rec& a : chart)
    if (!opening_decodes(a, 0) || !opening_decodes(a, 1)) out.push_back(a.get_int(DKM::KM_KMCD));
  return out;
}

Reaggregation plan_reaggregation(std::vector<DKM::Rec> accounts, const std::vector<PostingFacts>& ps,
                                 const DJM::Rec& jm, const ReaggregateProgress& progress) {
  Reaggregation r;
  if (accounts.empty()) {
    r.failure = Reaggregation::NoAccounts;
    return r;
  }
  // The fields the plan decides by, before anything is decided: a closing date, a posting's
  // codes, date, key and amount that do not decode are damage, not postings outside the year or
  // of accounts that are not there.
  if (const int entry = unreadable_period(jm); entry >= 0) {
    r.failure = Reaggregation::PeriodTable;
    r.period_entry = entry;
    return r;
  }
  for (const PostingFacts& p : ps)
    if (p.flaw != PostingFacts::Whole) r.damaged.push_back(p.key);
  if (!r.damaged.empty()) {
    r.failure = Reaggregation::Unreadable;
    return r;
  }
  std::vector<std::int64_t> codes;
  codes.reserve(accounts.size());
  for (const DKM::Rec& a : accounts) codes.push_back(a.get_int(DKM::KM_KMCD));
  // Sub-accounts whose main account has no record, posted to or not, would drop out of every
  // roll-up (their opening balances with them): the company is refused before anything is
  // decided, the accounts named, nothing changed.
  for (std::int64_t c : codes)
    if (c % 1000 != 0 && account_at(codes, c / 1000 * 1000) < 0) r.orphans.push_back(c);
  if (!r.orphans.empty()) {
    r.failure = Reaggregation::SubWithoutMain;
    return r;
  }
  // The opening balances: a sub-account's summed into its main account's, a main account's kept
  // (or replaced by its sub-accounts' sums).  One that does not decode is damage, never read as 0.
  r.orphans = openings_unread(accounts);
  if (!r.orphans.empty()) {
    r.failure = Reaggregation::OpeningUnreadable;
    return r;
  }

  std::vector<std::ptrdiff_t> partner;
  r.damaged = judge_pairs(ps, partner, r.within_slip, r.paired_within_slip);
  if (!r.damaged.empty()) {
    r.failure = Reaggregation::PairsDisagree;
    return r;
  }
  std::vector<char> alive(ps.size(), 1);
  auto remove = [&](std::size_t i, Deletion::Why why) {
    alive[i] = 0;
    r.deletions.push_back({ps[i].key, why});
    r.notes.push_back(slip_of(ps[i].key));
  };

  // 1. Postings without their partner.
  if (progress) progress(ReaggregateStep::Unpaired, 0);
  for (std::size_t i = 0; i < ps.size(); ++i) {
    tick(progress, ReaggregateStep::Unpaired, ++r.seen_unpaired);
    const std::ptrdiff_t j = partner[i];
    if (j >= 0 && alive[j]) continue;
    remove(i, Deletion::Unpaired);
    ++r.deleted_unpaired;
  }

  // 2. Tax postings without their own side's main posting: that side of the line goes whole,
  // from where its main posting (sub-line "0") is or would be.  The postings of one side, slip
  // and line lie together in key order: each group is walked once.
  if (progress) progress(ReaggregateStep::OrphanedTax, 0);
  for (std::size_t g = 0; g < ps.size();) {
    const std::uint64_t line = bytes_of(ps[g].key, 0);
    std::size_t end = g + 1;
    while (end < ps.size() && bytes_of(ps[end].key, 0) == line) ++end;
    std::size_t from = g;
    while (from < end && static_cast<unsigned char>(ps[from].key[kSub]) < '0') ++from;
    const bool has_main = from < end && ps[from].key[kSub] == '0';
    for (std::size_t i = g; i < end; ++i) {
      if (!alive[i] || ps[i].key[kSub] == '0') continue;
      tick(progress, ReaggregateStep::OrphanedTax, ++r.seen_tax);
      if (has_main && alive[from]) continue;
      for (std::size_t j = from; j < end; ++j) {
        if (!alive[j]) continue;
        remove(j, Deletion::OrphanTax);
        ++r.deleted_tax;
      }
    }
    g = end;
  }

  // 3. The accounts cleared, their kinds set, the opening balances rolled up.
  if (progress) progress(ReaggregateStep::Clearing, 0);
  for (DKM::Rec& a : accounts) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD);
    a.set(DKM::KM_HJKB, code % 1000 != 0 ? 2 : 0);
    if (code / 1000 < 501) a.set(DKM::KM_BUSW, 0);
    for (int p = 1; p <= 20; ++p) {
      a.set(DKM::KM_TTKR.at(p), Decimal());
      a.set(DKM::KM_TTKS.at(p), Decimal());
    }
    tick(progress, ReaggregateStep::Clearing, ++r.cleared);
  }
  if (progress) progress(ReaggregateStep::RollUp, 0);
  for (std::size_t i = 0; i < accounts.size();) {
    if (codes[i] % 1000 == 0) {
      ++i;
      continue;
    }
    const std::int64_t main_code = codes[i] / 1000 * 1000;
    Decimal debit, credit;
    for (; i < accounts.size() && codes[i] / 1000 * 1000 == main_code && codes[i] % 1000 != 0; ++i) {
      debit += accounts[i].get(DKM::KM_KSZR);
      credit += accounts[i].get(DKM::KM_KSZS);
    }
    // Sub-accounts without their main account: their sums go nowhere.
    const std::ptrdiff_t at = account_at(codes, main_code);
    if (at < 0) continue;
    DKM::Rec& main = accounts[static_cast<std::size_t>(at)];
    main.set(DKM::KM_KSZR, debit);
    main.set(DKM::KM_KSZS, credit);
    main.set(DKM::KM_HJKB, 1);
    tick(progress, ReaggregateStep::RollUp, ++r.rolled_up);
  }

  // 4. Each pair judged whole, the valid postings booked.
  const std::int64_t first = jm.get_int(DJM::JM_KYMD), last = jm.get_int(DJM::JM_SYMD.at(20));
  const ClosingDates dates(jm);
  DateRules rules(dates);
  const AccountIndex index(codes);
  std::vector<char> with_subs(accounts.size());
  for (std::size_t a = 0; a < accounts.size(); ++a) with_subs[a] = accounts[a].get_int(DKM::KM_HJKB) == 1;
  auto bookable_account = [&](std::int64_t code) {
    const std::ptrdiff_t a = index(code);
    return a >= 0 && !with_subs[static_cast<std::size_t>(a)];
  };
  // Each posting judged once on its own, in one pass: bookable (its date and both accounts), its
  // period, its next-year mark and whether MT-YKFLG holds another.  The pairs are judged from that.
  struct Judged {
    bool bookable;
    std::uint8_t period, mark;
    bool remark;
  };
  std::vector<Judged> judged(ps.size());
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const PostingFacts& p = ps[i];
    const DateRules::Rules& d = rules(p.date);
    judged[i] = {p.date >= first && p.date <= last && bookable_account(p.account) && bookable_account(p.counter),
                 static_cast<std::uint8_t>(d.period), static_cast<std::uint8_t>(d.mark), d.mark != p.next_year};
  }
  // Where a booked posting's amount goes besides its own account: its main account's index, or -1.
  std::vector<std::ptrdiff_t> main_of(accounts.size(), -1);
  for (std::size_t a = 0; a < accounts.size(); ++a)
    if (codes[a] % 1000 != 0) main_of[a] = index(codes[a] / 1000 * 1000);
  std::vector<PeriodTotals> totals(accounts.size());
  if (progress) progress(ReaggregateStep::Booking, 0);
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (!alive[i]) continue;
    tick(progress, ReaggregateStep::Booking, ++r.seen_booking);
    const PostingFacts& p = ps[i];
    const std::ptrdiff_t j = partner[i];
    const bool paired = j >= 0 && alive[j];
    if (!judged[i].bookable || (paired && !judged[static_cast<std::size_t>(j)].bookable)) {
      remove(i, Deletion::Invalid);
      if (paired) remove(j, Deletion::Invalid);
      ++r.deleted_invalid;
      continue;
    }
    const int period = judged[i].period;
    const int side = p.key[kSide] == '0' ? 0 : 1;
    const auto a = static_cast<std::size_t>(index(p.account));
    // A posting to a sub-account whose main account has no record cannot be booked whole: the
    // company is refused, before anything is written.
    if (main_of[a] < 0 && codes[a] % 1000 != 0) {
      if (std::find(r.orphans.begin(), r.orphans.end(), codes[a]) == r.orphans.end()) r.orphans.push_back(codes[a]);
      continue;
    }
    totals[a][period][side] += p.amount;
    if (main_of[a] >= 0) totals[static_cast<std::size_t>(main_of[a])][period][side] += p.amount;
    ++r.valid;
  }
  if (!r.orphans.empty()) {
    std::sort(r.orphans.begin(), r.orphans.end());
    r.failure = Reaggregation::SubWithoutMain;
    return r;
  }
  // A total past the digits its field holds would be written with its low digits only, the books
  // then apart from the journal: the run stops, nothing written, the total named.
  for (std::size_t a = 0; a < accounts.size(); ++a)
    for (int p = 1; p <= 20; ++p)
      for (int side = 0; side < 2; ++side)
        if (const Decimal& t = totals[a][p][side]; !fits_digits(t.to_int(), kAmountDigits)) {
          r.failure = Reaggregation::TotalTooWide;
          r.too_wide = {.main = codes[a] / 1000, .sub = codes[a] % 1000, .external = accounts[a].get_int(DKM::KM_GBCD),
                        .name = std::string(accounts[a].get(DKM::KM_RNAM)), .debit = side == 0, .period = p, .total = t};
          return r;
        }
  for (std::size_t a = 0; a < accounts.size(); ++a)
    for (int p = 1; p <= 20; ++p) {
      accounts[a].set(DKM::KM_TTKR.at(p), totals[a][p][0]);
      accounts[a].set(DKM::KM_TTKS.at(p), totals[a][p][1]);
    }
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (alive[i] && judged[i].remark) r.flags.emplace_back(ps[i].key, judged[i].mark);
  }
  std::sort(r.notes.begin(), r.notes.end());
  r.notes.erase(std::unique(r.notes.begin(), r.notes.end()), r.notes.end());
  r.accounts = std::move(accounts);
  return r;
}

std::vector<std::size_t> unpaired_postings(const std::vector<DMT::Rec>& postings) {
  std::vector<std::size_t> order(postings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<PostingFacts> facts;
  facts.reserve(postings.size());
  for (const DMT::Rec& p : postings) facts.push_back(facts_of(p));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return key_less(facts[a], facts[b].key);
  });
  std::vector<PostingFacts> sorted;
  sorted.reserve(facts.size());
  for (std::size_t i : order) sorted.push_back(facts[i]);
  const std::vector<std::ptrdiff_t> partner = partners(sorted);
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k < sorted.size(); ++k)
    if (partner[k] < 0) out.push_back(order[k]);
  std::sort(out.begin(), out.end());
  return out;
}

files::FileStatus read_accounts(files::KeyedFile& km, std::vector<DKM::Rec>& out) {
  out.clear();
  // The records stored from code 0 on, as a reading from there; every record, those below too,
  // compared with the key it is stored under as it is read.
  constexpr std::string_view kFirst = "000000";
  bool under_their_keys = true;
  const files::FileStatus st = km.read_parts({}, [&](std::size_t, const char* rec, std::string_view stored) {
    if (under_their_keys && !files::stored_under_its_key(km.decl(), rec, stored)) under_their_keys = false;
    if (stored >= kFirst) {
      out.emplace_back();
      std::memcpy(out.back().data(), rec, DKM::kSize);
    }
    return true;
  });
  if (!st.ok()) return st;
  return under_their_keys ? files::status::kOk : files::status::kDamaged;
}

files::FileStatus read_postings(files::KeyedFile& mt, std::vector<PostingFacts>& out, const ReaggregateProgress& progress) {
  out.clear();
  // Room for as many postings as the file could hold (each takes at least a record's length of
  // it), so the vector never grows by copying itself: the room no posting fills is never touched
  // and costs no memory.  Room the system will not give is left to the vector's growth.
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(mt.host_path(), ec);
  if (!ec && mt.decl().record_len > 0) {
    try {
      out.reserve(static_cast<std::size_t>(bytes / mt.decl().record_len) + 1);
    } catch (const std::length_error&) {
    } catch (const std::bad_alloc&) {
    }
  }
  // Read in one pass in key order (the file layer reads it ahead on threads of its own), each
  // record compared with the key it is stored under as it is read, those left out too.  Postings
  // whose own key sorts below "000000000" are not taken, as a reading from there would not.
  static const Key kFirst{'0', '0', '0', '0', '0', '0', '0', '0', '0'};
  bool under_their_keys = true;
  std::int64_t seen = 0;
  const files::FileStatus st = mt.read_parts({}, [&](std::size_t, const char* rec, std::string_view stored) {
    if (under_their_keys && !files::stored_under_its_key(mt.decl(), rec, stored)) under_their_keys = false;
    if (std::memcmp(rec + kKeyAt, kFirst.data(), 9) < 0) return true;
    out.push_back(facts_of(rec));
    tick(progress, ReaggregateStep::Unpaired, ++seen);
    return true;
  });
  if (!st.ok()) return st;
  return under_their_keys ? files::status::kOk : files::status::kDamaged;
}

ApplyResult apply_reaggregation(const Reaggregation& plan, files::KeyedFile& km, files::KeyedFile& mt,
                                files::KeyedFile* fs, const ReaggregateProgress& progress) {
  if (progress) progress(ReaggregateStep::Writing, 0);
  std::int64_t n = 0;
  ApplyResult r;
  const auto failed = [&](ApplyResult::Step step, files::FileStatus st, bool reading) {
    r.step = step;
    r.status = st;
    r.reading = reading;
    return r;
  };
  // Before anything is written, every record the plan writes or deletes is read by its own key,
  // and every posting it pairs within its slip rather than under its key: a record that says
  // another key than the one it is stored under would have another record written or deleted in
  // its place, or be taken for the partner of another line's posting.
  for (const DKM::Rec& a : plan.accounts) {
    const files::Got<DKM::Rec> there = km.get(a);
    if (!there) {
      r.failed_account = a.get_int(DKM::KM_KMCD);
      return failed(ApplyResult::Verify, there.none() ? files::status::kDamaged : there.status(), true);
    }
  }
  DMT::Rec p;
  p.initialize();
  auto stored = [&](const Key& k) {
    std::memcpy(p.data() + kKeyAt, k.data(), 9);
    const files::Got<DMT::Rec> there = mt.get(p);
    if (!there) {
      r.failed_posting = k;
      failed(ApplyResult::Verify, there.none() ? files::status::kDamaged : there.status(), true);
    }
    return there.read();
  };
  for (const Deletion& d : plan.deletions)
    if (!stored(d.key)) return r;
  for (const auto& f : plan.flags)
    if (!stored(f.first)) return r;
  for (const Key& k : plan.within_slip)
    if (!stored(k)) return r;
  for (const DKM::Rec& a : plan.accounts) {
    if (const files::FileStatus st = km.rewrite(a); !st.ok()) {
      r.failed_account = a.get_int(DKM::KM_KMCD);
      return failed(ApplyResult::Accounts, st, false);
    }
    tick(progress, ReaggregateStep::Writing, ++n);
  }
  for (const Deletion& d : plan.deletions) {
    std::memcpy(p.data() + kKeyAt, d.key.data(), 9);
    if (const files::FileStatus st = mt.remove(p); !st.ok()) return failed(ApplyResult::Deletions, st, false);
    ++r.deleted;
    tick(progress, ReaggregateStep::Writing, ++n);
  }
  if (fs && fs->is_open()) {
    DFS::Rec note;
    note.initialize();
    for (const auto& slip : plan.notes) {
      std::memcpy(note.data(), slip.data(), 5);
      if (const files::FileStatus st = fs->remove(note); !st.ok() && st != files::status::kNotFound)
        return failed(ApplyResult::Notes, st, false);
    }
  }
  // A flag the run could not bring up to date is a run not done: told, never "00"; one whose
  // posting cannot be read at the rewrite is a read that failed.
  for (const auto& [k, mark] : plan.flags) {
    std::memcpy(p.data() + kKeyAt, k.data(), 9);
    files::Got<DMT::Rec> there = mt.get(p);
    if (!there) {
      r.failed_posting = k;
      return failed(ApplyResult::Flags, there.none() ? files::status::kDamaged : there.status(), true);
    }
    p = *there;
    p.set(DMT::MT_YKFLG, mark);
    if (const files::FileStatus st = mt.rewrite(p); !st.ok()) {
      r.failed_posting = k;
      return failed(ApplyResult::Flags, st, false);
    }
    tick(progress, ReaggregateStep::Writing, ++n);
  }
  return r;
}

struct PostingSums::Impl {
  ClosingDates dates;
  DateRules rules{dates};
  std::unordered_map<std::int64_t, PeriodTotals> by_code;
  std::int64_t last_code = -1;      // postings come in runs of one account: the last one's slot kept
  PeriodTotals* last = nullptr;
  explicit Impl(const DJM::Rec& jm) : dates(jm) {}
  PeriodTotals& slot(std::int64_t code) {
    if (code != last_code) {
      last = &by_code[code];
      last_code = code;
    }
    return *last;
  }
};

PostingSums::PostingSums(const DJM::Rec& jm) : p_(std::make_unique<Impl>(jm)) {}
PostingSums::~PostingSums() = default;
PostingSums::PostingSums(PostingSums&&) noexcept = default;
PostingSums& PostingSums::operator=(PostingSums&&) noexcept = default;

void PostingSums::add(const PostingFacts& p) {
  const int period = p_->rules(p.date).period;
  const int side = p.key[kSide] == '0' ? 0 : 1;
  p_->slot(p.account)[static_cast<std::size_t>(period)][static_cast<std::size_t>(side)] += p.amount;
  if (p.account % 1000 != 0)   // the main account's slot looked up apart: the last slot stays the posting's own
    p_->by_code[p.account / 1000 * 1000][static_cast<std::size_t>(period)][static_cast<std::size_t>(side)] += p.amount;
}

std::vector<std::pair<std::int64_t, PeriodTotals>> PostingSums::sums() const {
  std::vector<std::pair<std::int64_t, PeriodTotals>> out(p_->by_code.begin(), p_->by_code.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

std::vector<std::pair<std::int64_t, PeriodTotals>> posting_sums(const std::vector<PostingFacts>& postings,
                                                                 const DJM::Rec& jm) {
  PostingSums sums(jm);
  for (const PostingFacts& p : postings) sums.add(p);
  return sums.sums();
}

}  // namespace hrb::journal
