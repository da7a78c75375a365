#include "whole/whole.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>
#include <type_traits>

#include "accounts/common/accounts.h"
#include "common/company_files.h"
#include "common/descriptions.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/records/dfs.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/snr.h"
#include "common/records/sls.h"
#include "journal/common/books_check.h"
#include "journal/common/reaggregate.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"
#include "store/companies/registration.h"

namespace hrb::recovery {

namespace {

// A record area with the prime key `key` in its place (the bytes of the key's segments, in
// their order); false when the key is not of the prime key's length.
bool with_key(const files::FileDecl& decl, const std::string& key, std::string& rec) {
  if (key.size() != decl.keys[0].length()) return false;
  rec.assign(decl.record_len, ' ');
  std::size_t at = 0;
  for (const files::Segment& s : decl.keys[0].segments) {
    std::memcpy(rec.data() + s.off, key.data() + at, s.len);
    at += s.len;
  }
  return true;
}

// The company master's record: none when it is not there or cannot be read as a record, which
// the loop over the recovered files tells (a master cut short or kept unrestorable is set aside or
// marked); a call the system failed, or another program's lock, is the answer's status: what the
// master says of its periods is then not known, never taken for nothing to judge.
files::Got<DJM::Rec> master_record(common::FileIds& ids) {
  files::KeyedFile jm(DJM::decl());
  const files::FileStatus opened = jm.open(ids.fget_prc("DJM "), files::OpenMode::Input);
  if (!opened.ok()) return {common::call_failed(opened) ? opened : files::FileStatus(files::status::kNotFound), {}};
  files::Got<DJM::Rec> got = common::get_master(jm, ids);
  files::ignore(jm.close(), "read only");
  if (got.failed() && !common::call_failed(got.status())) return {files::status::kNotFound, {}};
  return got;
}

// The keys of the accounts `chart`, sorted.
std::vector<std::string> chart_keys(const std::vector<DKM::Rec>& chart) {
  std::vector<std::string> keys;
  for (const DKM::Rec& a : chart) keys.emplace_back(a.data(), 6);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Of the keys `keys` (sorted), those the open file `file` holds no record under, sorted.
files::Got<std::vector<std::string>> free_codes(files::KeyedFile& file, const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  std::string rec;
  for (const std::string& k : keys) {
    if (!with_key(file.decl(), k, rec)) continue;
    const files::Outcome there = file.get(rec);
    if (there.failed()) return {there.status(), {}};
    if (!there.read()) out.push_back(k);
  }
  return {files::status::kOk, std::move(out)};
}

// The value of field `f` in a record's kept bytes (`bytes`, cut short perhaps) when the bytes
// hold it whole and it is a number of its kind.
template <class F>
std::optional<Decimal> kept_value(const std::string& bytes, const F& f) {
  if (bytes.size() < f.off + f.len()) return std::nullopt;
  const bool valid = std::is_same_v<F, files::Packed> ? codec::packed_valid(bytes.data() + f.off, f.digits)
                                                      : codec::zoned_valid(bytes.data() + f.off, f.digits);
  if (!valid) return std::nullopt;
  return f.get(bytes.data());
}

// An amount as the boxes show it ("50,000").
std::string amount_text(const Decimal& v) { return journal::amount_text(v.to_int()); }

// An eight-digit date as the boxes show it ("2024/04/15").
std::string date_text(std::int64_t ymd) { return edited("9999/99/99", ymd); }

// The journal, or the chart, read whole through `read` from the file `fid`, as not_whole judges
// them: a file that is not there holds none; one that holds a record cut short, or one under
// another key than its bytes say, is read as far as it goes and makes a line (`lines`, CP932)
// that says which.  A call that failed is the answer (its file and status), "00" otherwise.
template <class Read>
files::FileStatus read_whole(common::FileIds& ids, std::string_view fid, const files::FileDecl& decl, Read read,
                             std::vector<Line>& lines) {
  files::KeyedFile f(decl);
  const files::FileStatus opened = f.open(ids.fget_prc(fid), files::OpenMode::Input);
  // A file not there, or no store of its layout, holds nothing to read: files_gone judges it.
  if (opened == files::status::kMissing || opened == files::status::kMismatch) return files::status::kOk;
  if (!opened.ok()) return opened;
  files::FileStatus st = read(f);
  if (st == files::status::kDamaged) {
    // A walk that stops at a record, or records under other keys: a record cut short, or keys
    // damaged, which the boxes name apart.
    const files::Got<std::vector<std::string>> astray = files::not_under_their_keys(f);
    if (astray.failed() && astray.status() != files::status::kDamaged) st = astray.status();
    else {
      lines.push_back({sj(common::label_of(fid)) + (astray.failed() ? sj("に、途中で切れたレコードがあります。")
                                                                   : sj("に、保存されたキーと中身の合わないレコードがあります。"))});
      st = files::status::kOk;
    }
  }
  files::ignore(f.close(), "read only");
  return st;
}

// What follows a step that types lost records again (CP932): the recovery again, and its question
// whether the step was done (`done`, its verb's stem: "入力し直し", "登録し直し") answered Yes,
// which ends the loss.
std::string say_it_at_the_recovery(std::string_view done = "入力し直し") {
  return sj("から、もう一度「⑧ 残高再集計」を行い、") + sj(done) + sj("たことを「はい」で答えてください。");
}

// The postings set aside of one line of a slip (`slip`, `line`: as the key their bytes say gives
// them, either side, every sub-line), kept bytes and all.
struct LineOf {
  std::array<char, 5> slip{};
  std::string line;      // MT-LNNO, two digits
  std::vector<const files::SetAside::Record*> records;
};

// What the line of a recovered file's records set aside (and of its slips gone) gives to do: the
// remedy of its row, a saved set where that is it.
Line::Remedy remedy_of(const common::RecoveredFile& f) {
  return f.remedy_kind == common::Remedy::SavedSet ? Line::Remedy::SavedSet : Line::Remedy::Own;
}

// The sums of the opening balances (debit, credit) of the sub-accounts of main account `code` in
// `chart`; none when it has no sub-account.
std::optional<std::array<Decimal, 2>> sub_openings(const std::vector<DKM::Rec>& chart, std::int64_t code) {
  std::optional<std::array<Decimal, 2>> sums;
  for (const DKM::Rec& a : chart)
    if (const std::int64_t c = a.get_int(DKM::KM_KMCD); c / 1000 == code / 1000 && c != code) {
      if (!sums) sums.emplace();
      (*sums)[0] += a.get(DKM::KM_KSZR);
      (*sums)[1] += a.get(DKM::KM_KSZS);
    }
  return sums;
}

// The account of `chart` (none given: none) under the code the kept bytes of `r` say where that
// is not the code it is named by.
const DKM::Rec* held_under_kept_code(const std::vector<DKM::Rec>* chart, const files::SetAside::Record& r) {
  const std::optional<std::int64_t> other = accounts::other_code_kept(r);
  if (!chart || !other) return nullptr;
  const auto it = std::ranges::find_if(*chart, [&](const DKM::Rec& a) { return a.get_int(DKM::KM_KMCD) == *other; });
  return it == chart->end() ? nullptr : &*it;
}

}  // namespace

files::Got<std::vector<files::SetAside::Record>> not_back(files::KeyedFile& file) {
  using Out = std::vector<files::SetAside::Record>;
  const files::Got<files::SetAside> aside = files::set_aside_of(file);
  if (!aside) return {aside.status(), {}};
  Out out;
  std::string rec;
  for (const files::SetAside::Record& r : aside->records) {
    bool back = false;
    for (const std::string* k : {&r.key, &r.stored}) {
      if (back || !with_key(file.decl(), *k, rec)) continue;
      const files::Outcome there = file.get(rec);
      if (there.failed()) return {there.status(), {}};
      back = there.read();
    }
    if (!back) out.push_back(r);
  }
  return {files::status::kOk, std::move(out)};
}

files::Got<std::vector<files::SetAside::Record>> lines_gone(files::KeyedFile& mt, const std::vector<files::SetAside::Record>& left) {
  using Out = std::vector<files::SetAside::Record>;
  Out out;
  DMT::Rec probe;
  for (const files::SetAside::Record& r : left) {
    bool any = false;
    for (const std::string* k : {&r.key, &r.stored}) {
      if (k->size() != 9) continue;
      for (const char side : {'0', '1'}) {
        if (any) break;
        // The line's first posting of this side: its key's side, slip and line, sub-line lowest.
        probe.initialize();
        std::memcpy(probe.data() + DMT::MT_KEY.off, k->data(), 8);
        probe.data()[DMT::MT_KEY.off] = side;
        probe.data()[DMT::MT_KEY.off + 8] = '\0';
        const files::FileStatus at = mt.start(probe, files::Rel::GE);
        if (at == files::status::kNotFound) continue;
        if (!at.ok()) return {at, {}};
        const files::Got<DMT::Rec> next = mt.next<DMT::Rec>();
        if (next.failed()) return {next.status(), {}};
        any = next && std::memcmp(next->data() + DMT::MT_KEY.off, probe.data() + DMT::MT_KEY.off, 8) == 0;
      }
    }
    if (!any) out.push_back(r);
  }
  return {files::status::kOk, std::move(out)};
}

namespace {
// A slip's number without its leading zeros, as a slip is typed.
std::string slip_number(const std::array<char, 5>& slip) {
  const std::string n(slip.data(), slip.size());
  const std::size_t first = n.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : n.substr(first);
}
// What a list of `count` things named at most kNamed of leaves unnamed (" ほか 3 件", `unit` UTF-8),
// CP932; empty when every one is named.
std::string not_named(std::size_t count, std::string_view unit) {
  return count > kNamed ? sj(" ほか ") + std::to_string(count - kNamed) + sj(" " + std::string(unit)) : std::string();
}
// An asset by its key ("201-0001").
std::string asset_text(std::string_view key) { return std::string(key.substr(0, 3)) + "-" + std::string(key.substr(3)); }
}  // namespace

std::string slips_text(std::vector<std::array<char, 5>> slips) {
  std::sort(slips.begin(), slips.end());
  slips.erase(std::unique(slips.begin(), slips.end()), slips.end());
  std::string text = sj("伝票番号");
  for (std::size_t i = 0; i < slips.size() && i < kNamed; ++i) text += " " + slip_number(slips[i]);
  text += not_named(slips.size(), "伝票");
  return text;
}

std::array<char, 5> slip_of(const std::array<char, 9>& key) {
  std::array<char, 5> s{};
  std::memcpy(s.data(), key.data() + 1, 5);
  return s;
}

std::string account_text(std::int64_t code) { return edited("999", code / 1000) + "-" + edited("999", code % 1000); }

std::vector<std::string> names_of(const files::SetAside::Record& r, const std::vector<std::string>& named) {
  std::vector<std::string> out;
  for (const std::string* k : {&r.key, &r.stored})
    if ((k == &r.key || r.stored != r.key) && std::binary_search(named.begin(), named.end(), *k)) out.push_back(*k);
  if (out.empty()) out.push_back(r.key);
  return out;
}

namespace {
// The first `len` bytes of the keys of every record of the file `decl` at `path`, sorted, each
// once; none when the file is not there.  An open or a read that failed is the answer's status:
// what was read before it names nothing for certain.
template <class Rec>
files::Got<std::vector<std::string>> key_heads(const files::FileDecl& decl, std::string_view path, std::size_t len) {
  std::vector<std::string> heads;
  files::KeyedFile f(decl);
  const files::FileStatus opened = f.open(path, files::OpenMode::Input);
  if (opened == files::status::kMissing) return {files::status::kOk, {}};
  if (!opened.ok()) return {opened, {}};
  files::FileStatus walked;
  for (;;) {
    const files::Got<Rec> r = f.next<Rec>();
    if (!r) {
      walked = r.status();
      break;
    }
    heads.push_back(own_key(decl, std::string(r->view())).value_or("").substr(0, len));
  }
  files::ignore(f.close(), "read only");
  if (walked != files::status::kAtEnd) return {walked, {}};
  std::sort(heads.begin(), heads.end());
  heads.erase(std::unique(heads.begin(), heads.end()), heads.end());
  return {files::status::kOk, std::move(heads)};
}
}  // namespace

files::Got<std::vector<std::string>> table_codes(std::string_view path) { return key_heads<DKS::Rec>(DKS::decl(), path, 3); }

std::optional<std::string> own_by_main_account(const files::SetAside::Record& r, const std::vector<std::string>& chart) {
  const auto in = [&](const std::string& k) { return std::binary_search(chart.begin(), chart.end(), k); };
  const auto main_held = [&](const std::string& k) { return k.size() == 6 && k.compare(3, 3, "000") != 0 && in(k.substr(0, 3) + "000"); };
  for (const auto& [own, other] : {std::pair{&r.key, &r.stored}, std::pair{&r.stored, &r.key}})
    if (main_held(*own) && !main_held(*other) && !in(*own)) return *own;
  return std::nullopt;
}

files::Got<std::vector<std::string>> accounts_named(common::FileIds& ids, const std::vector<files::SetAside::Record>& left,
                                                    const std::vector<journal::PostingFacts>& posted, const std::vector<DKM::Rec>& accounts,
                                                    int business_type) {
  const auto in = [](const std::vector<std::string>& v, const std::string& k) { return std::binary_search(v.begin(), v.end(), k); };
  std::vector<std::int64_t> codes;
  for (const journal::PostingFacts& p : posted) codes.insert(codes.end(), {p.account, p.counter});
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  std::vector<std::string> postings;
  for (const std::int64_t c : codes) postings.push_back(edited("999999", c));
  const std::vector<std::string> chart = chart_keys(accounts);
  std::vector<std::string> out;
  for (const std::string& k : postings)
    if (!in(chart, k)) out.push_back(k);
  // The model read once, when a record is not named by the postings.
  std::optional<files::Got<std::vector<std::string>>> model;
  for (const files::SetAside::Record& r : left) {
    if (in(postings, r.key) || in(postings, r.stored)) continue;
    if (!model) {
      const std::optional<std::string_view> id = common::model_file_id(business_type);
      model = id ? key_heads<SNR::Rec>(SNR::decl(*id), ids.fget_prc(*id), 6) : files::Got<std::vector<std::string>>(files::status::kOk, {});
      if (model->failed()) return {model->status(), {}};
    }
    bool named = false;
    for (const std::string* k : {&r.key, &r.stored})
      if (in(**model, *k) && !in(chart, *k)) {
        out.push_back(*k);
        named = true;
      }
    if (!named)
      if (const std::optional<std::string> own = own_by_main_account(r, chart)) {
        out.push_back(*own);
        named = true;
      }
    // Its bytes saying an account the chart holds (its own record whole beside it): the key it
    // was stored under is the one ④ can register again.
    if (!named && in(chart, r.key) && !in(chart, r.stored)) out.push_back(r.stored);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return {files::status::kOk, std::move(out)};
}

Referents::Referents(common::FileIds& ids, const std::vector<journal::PostingFacts>* postings, const std::vector<DKM::Rec>* chart)
    : ids_(ids), postings_(postings), chart_(chart) {}

namespace {
// What `given` points to, or else the file `fid` read whole into `storage` by `read` (what does not
// read whole read as far as it goes, as not_whole reads it), `given` then pointing to it.
template <class Rec, class Read>
files::Got<const std::vector<Rec>*> read_once(common::FileIds& ids, const std::vector<Rec>*& given, std::vector<Rec>& storage,
                                              std::string_view fid, const files::FileDecl& decl, Read read) {
  if (!given) {
    std::vector<Line> lines;
    const files::FileStatus st = read_whole(ids, fid, decl, [&](files::KeyedFile& f) { return read(f, storage); }, lines);
    if (!st.ok()) return {st, nullptr};
    given = &storage;
  }
  return {files::status::kOk, given};
}
}  // namespace

files::Got<const std::vector<journal::PostingFacts>*> Referents::postings() {
  return read_once(ids_, postings_, read_postings_, "DMT ", DMT::decl(),
                   [](files::KeyedFile& f, std::vector<journal::PostingFacts>& out) { return journal::read_postings(f, out); });
}

files::Got<const std::vector<DKM::Rec>*> Referents::chart() {
  return read_once(ids_, chart_, read_chart_, "DKM ", DKM::decl(), journal::read_accounts);
}

files::Got<std::vector<std::string>> Referents::failed(std::string_view fid, files::FileStatus st) {
  failed_fid_ = fid;
  return {st, {}};
}

files::Got<std::vector<std::string>> Referents::keys(common::Referent r, files::KeyedFile& file) {
  using R = common::Referent;
  failed_fid_ = {};
  std::vector<std::string> out;
  switch (r) {
    case R::None:
    case R::Pairs: break;
    case R::Postings:
    case R::Slips: {
      const auto ps = postings();
      if (ps.failed()) return failed("DMT ", ps.status());
      for (const journal::PostingFacts& p : **ps) {
        if (r == R::Slips) {
          out.emplace_back(p.key.data() + 1, 5);
        } else {
          out.push_back(edited("999999", p.account));
          out.push_back(edited("999999", p.counter));
        }
      }
      break;
    }
    case R::Chart: {
      const auto c = chart();
      if (c.failed()) return failed("DKM ", c.status());
      out = chart_keys(**c);
      break;
    }
    case R::Pages: {
      const files::Got<int> upto = common::descriptions_offered_upto(file);
      if (upto.failed()) return {upto.status(), {}};
      for (int c = 1; c <= *upto; ++c) out.push_back(edited("999", c));
      break;
    }
    case R::Assets: {
      if (!tables_) tables_ = table_codes(ids_.fget_prc("DKS "));
      if (tables_->failed()) return failed("DKS ", tables_->status());
      return *tables_;
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return {files::status::kOk, std::move(out)};
}

files::Got<std::vector<std::string>> Referents::missing(common::Referent r, files::KeyedFile& file) {
  const files::Got<std::vector<std::string>> named = keys(r, file);
  if (named.failed()) return named;
  return free_codes(file, *named);
}

files::Got<std::vector<std::string>> Referents::named(const common::RecoveredFile& f, files::KeyedFile& file,
                                                      const std::vector<files::SetAside::Record>& left) {
  using R = common::Referent;
  failed_fid_ = {};
  switch (f.referent) {
    case R::Postings: {
      const auto ps = postings();
      if (ps.failed()) return failed("DMT ", ps.status());
      const auto c = chart();
      if (c.failed()) return failed("DKM ", c.status());
      const files::Got<DJM::Rec> jm = master_record(ids_);
      if (jm.failed()) return failed("DJM ", jm.status());
      const int type = jm ? static_cast<int>(jm->get_int(DJM::JM_BUSINESS_TYPE)) : 0;
      files::Got<std::vector<std::string>> named = accounts_named(ids_, left, **ps, **c, type);
      if (named.failed()) return failed(common::model_file_id(type).value_or(f.fid), named.status());
      return named;
    }
    case R::Chart:
    case R::Pages: {
      // A description is typed again under an account of the chart, or a code a page offers:
      // those without a record of their own, which typing it again would overwrite.
      const auto codes = keys(f.referent, file);
      if (codes.failed()) return codes;
      return free_codes(file, *codes);
    }
    default: return keys(f.referent, file);
  }
}

namespace {
// A remedy (UTF-8) of "this slip" ("この伝票") said of the `count` slips a box names: "these
// slips" ("これらの伝票") of more than one.
std::string of_slips(std::string remedy, std::size_t count) {
  constexpr std::string_view kThis = "この伝票";
  if (const std::size_t at = remedy.find(kThis); at != std::string::npos && count > 1) remedy.replace(at, kThis.size(), "これらの伝票");
  return remedy;
}
}  // namespace

std::string set_aside_line(std::string_view fid, const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named,
                           const std::vector<DKM::Rec>* chart) {
  const common::RecoveredFile* f = common::recovered(fid);
  const std::string text = set_aside_head(fid, left, named) + sj("が、退避したままです。");
  return f ? text + set_aside_remedy(*f, left, named, {}, chart) : text;
}

std::string set_aside_remedy(const common::RecoveredFile& f, const std::vector<files::SetAside::Record>& left,
                             const std::vector<std::string>& named, std::string_view between, const std::vector<DKM::Rec>* chart) {
  const std::string openings = f.kept_openings ? kept_openings_text(left, named, chart) : std::string();
  const std::string remedy = f.naming == common::Naming::Slips ? of_slips(f.remedy, slips_named(left, named).size()) : std::string(f.remedy);
  return (openings.empty() ? std::string() : std::string(between) + openings) + std::string(between) + sj(remedy);
}

std::string kept_openings_text(const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named,
                               const std::vector<DKM::Rec>* chart) {
  const auto sides_text = [](const Decimal& debit, const Decimal& credit) {
    std::string sides;
    if (!debit.is_zero()) sides += sj("借方 ") + amount_text(debit);
    if (!credit.is_zero()) sides += (sides.empty() ? "" : sj("、")) + sj("貸方 ") + amount_text(credit);
    return sides;
  };
  std::string text;
  for (const files::SetAside::Record& r : left) {
    const std::int64_t code = std::atoll(names_of(r, named).front().c_str());
    if (!accounts::kept_bytes_are_its_own(r, held_under_kept_code(chart, r))) {
      // Another account's bytes: of a main account only what its sub-accounts give is known.
      if (!chart || code % 1000 != 0) continue;
      if (const auto subs = sub_openings(*chart, code); subs && !((*subs)[0].is_zero() && (*subs)[1].is_zero()))
        text += sj("科目 ") + account_text(code) + sj(" の期首残高は、補助科目の期首残高の合計 ") + sides_text((*subs)[0], (*subs)[1]) + sj(" です。");
      continue;
    }
    const std::optional<Decimal> debit = kept_value(r.bytes, DKM::KM_KSZR), credit = kept_value(r.bytes, DKM::KM_KSZS);
    if (!debit || !credit || (debit->is_zero() && credit->is_zero())) continue;
    text += sj("科目 ") + account_text(code) + sj(" の期首残高は ") + sides_text(*debit, *credit) + sj(" でした。");
  }
  return text;
}

std::string set_aside_head(std::string_view fid, const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named) {
  return sj(common::label_of(fid)) + sj("の読めなかったレコード（") + records_text(fid, left, named) + sj("）");
}

std::string records_text(std::string_view fid, const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named) {
  using N = common::Naming;
  const common::RecoveredFile* f = common::recovered(fid);
  const N naming = f ? f->naming : N::Key;
  std::string names;
  if (naming == N::Slips) {
    const std::vector<SlipOrOther> items = slips_named(left, named);
    if (std::all_of(items.begin(), items.end(), [](const SlipOrOther& i) { return i.size() == 1; })) {
      std::vector<std::array<char, 5>> slips;
      for (const SlipOrOther& i : items) slips.push_back(i.front());
      return slips_text(slips);
    }
    // A record that names two slips is one of them, not both: "伝票番号 1 または 201、5".
    names = sj("伝票番号 ");
    for (std::size_t i = 0; i < items.size() && i < kNamed; ++i) {
      if (i) names += sj("、");
      for (std::size_t j = 0; j < items[i].size(); ++j) names += (j ? sj(" または ") : std::string()) + slip_number(items[i][j]);
    }
    names += not_named(items.size(), "件");
  } else {
    std::vector<std::string> keys;
    for (const files::SetAside::Record& r : left) {
      if (naming == N::Account || naming == N::Code) {
        for (std::string& k : names_of(r, named)) keys.push_back(std::move(k));
      } else {
        keys.push_back(r.key);
      }
    }
    for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) {
      const std::string& k = keys[i];
      names += (names.empty() ? "" : " ") + (naming == N::Account ? account_text(std::atoll(k.c_str()))
                                             : naming == N::Asset ? asset_text(k)
                                                                  : k);
    }
    names += not_named(keys.size(), "件");
  }
  return names;
}

std::vector<SlipOrOther> slips_named(const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named) {
  std::vector<SlipOrOther> items;
  for (const files::SetAside::Record& r : left) {
    // A posting by its slip as its bytes say it and as its stored key says it, when they differ:
    // which of the two was damaged nothing tells (its key holds its side first).  A record keyed
    // by its slip alone (a sticky note) by those of its two the postings name, else its bytes'.
    std::vector<std::string> keys{r.key, r.stored};
    if (r.key.size() != 9) keys = names_of(r, named);
    SlipOrOther item;
    for (const std::string& k : keys) {
      const std::size_t at = k.size() == 9 ? 1 : 0;
      if (k.size() >= at + 5) item.push_back({k[at], k[at + 1], k[at + 2], k[at + 3], k[at + 4]});
    }
    std::sort(item.begin(), item.end());
    item.erase(std::unique(item.begin(), item.end()), item.end());
    if (!item.empty()) items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

std::optional<std::string> own_key(const files::FileDecl& decl, const std::string& bytes) {
  if (bytes.size() != decl.record_len) return std::nullopt;
  std::string key;
  for (const files::Segment& s : decl.keys[0].segments) key.append(bytes, s.off, s.len);
  return key;
}

files::Got<JournalLeft> journal_left(files::KeyedFile& mt, const std::vector<files::SetAside::Record>& left) {
  JournalLeft out;
  const auto gone = lines_gone(mt, left);
  if (gone.failed()) return {gone.status(), {}};
  std::vector<files::SetAside::Record> half;
  for (const files::SetAside::Record& r : left)
    if (std::find(gone->begin(), gone->end(), r) == gone->end()) half.push_back(r);
  if (!half.empty()) out.half_line = set_aside_line("DMT ", half);
  if (gone->empty()) return {files::status::kOk, std::move(out)};
  // The lines gone by the slip and the line their bytes' key says, in key order.
  std::vector<LineOf> lines;
  for (const files::SetAside::Record& r : *gone) {
    const std::string& k = r.key.size() == 9 ? r.key : r.stored;
    if (k.size() != 9) continue;
    const std::array<char, 5> slip{k[1], k[2], k[3], k[4], k[5]};
    const std::string line = k.substr(6, 2);
    auto at = std::find_if(lines.begin(), lines.end(), [&](const LineOf& l) { return l.slip == slip && l.line == line; });
    if (at == lines.end()) at = lines.insert(lines.end(), LineOf{slip, line, {}});
    at->records.push_back(&r);
  }
  std::sort(lines.begin(), lines.end(), [](const LineOf& a, const LineOf& b) { return std::tie(a.slip, a.line) < std::tie(b.slip, b.line); });
  DMT::Rec probe;
  for (std::size_t i = 0; i < lines.size();) {
    const std::array<char, 5> slip = lines[i].slip;
    // Whether anything of the slip is left in the journal: a posting of it on either side.
    bool slip_left = false;
    for (const char side : {'0', '1'}) {
      probe.initialize();
      char* key = probe.data() + DMT::MT_KEY.off;
      key[0] = side;
      std::memcpy(key + 1, slip.data(), 5);
      std::memset(key + 6, '\0', 3);
      const files::FileStatus at = mt.start(probe, files::Rel::GE);
      if (at == files::status::kNotFound) continue;
      if (!at.ok()) return {at, {}};
      const files::Got<DMT::Rec> next = mt.next<DMT::Rec>();
      if (next.failed()) return {next.status(), {}};
      slip_left = slip_left || (next && std::memcmp(next->data() + DMT::MT_KEY.off, key, 6) == 0);
    }
    GoneSlip& g = out.gone.emplace_back(GoneSlip{slip, {}, {}});
    std::string which, date;
    std::vector<std::string> said;   // each line's accounts and amount, as far as its bytes give them
    for (; i < lines.size() && lines[i].slip == slip; ++i) {
      for (const files::SetAside::Record* r : lines[i].records) g.records.push_back(*r);
      which += (which.empty() ? "" : sj("・")) + std::to_string(std::stoi(lines[i].line));
      // The line's date, accounts and amount, from the first of its postings whose bytes give
      // them: what the user types it again with.  A posting of the debit side names the debit
      // account as its own and the credit account as its counter, one of the credit side the
      // other way round.
      std::optional<Decimal> amount, debit, credit;
      for (const files::SetAside::Record* r : lines[i].records) {
        if (r->key.size() == 9 && r->key[8] != '0') continue;   // a tax line's: the line's amount is its main posting's
        if (date.empty())
          if (const std::optional<Decimal> d = kept_value(r->bytes, DMT::MT_SWDT)) date = date_text(d->to_int());
        if (!amount) amount = kept_value(r->bytes, DMT::MT_AMOUNT);
        const std::optional<Decimal> own = kept_value(r->bytes, DMT::MT_KMCD), counter = kept_value(r->bytes, DMT::MT_TKMC);
        if (!debit && !credit && own && counter) {
          const bool debit_side = !r->key.empty() && r->key[0] == '0';
          debit = debit_side ? own : counter;
          credit = debit_side ? counter : own;
        }
      }
      std::string line;
      if (debit && credit) line = sj("借方 ") + account_text(debit->to_int()) + sj(" 貸方 ") + account_text(credit->to_int());
      if (amount) line += (line.empty() ? "" : " ") + sj("金額 ") + amount_text(*amount);
      if (!line.empty()) said.push_back(line);
    }
    std::string what = slips_text({slip});
    what += slip_left ? sj(" は、") + which + sj(" 行目の仕訳が残っていません") : sj(" は、伝票のどの仕訳も残っていません");
    if (!date.empty()) said.insert(said.begin(), sj("日付 ") + date);
    std::string known;
    for (const std::string& s : said) known += (known.empty() ? "" : sj("、")) + s;
    if (!known.empty()) what += sj("（") + known + sj("）");
    g.text = what + sj("。");
  }
  out.gone_line = gone_line(out.gone);
  return {files::status::kOk, std::move(out)};
}

namespace {
// The slips `gone` as the question and the line name them.
std::string gone_text(const std::vector<GoneSlip>& gone) {
  std::vector<files::SetAside::Record> records;
  std::string said;
  for (const GoneSlip& g : gone) {
    records.insert(records.end(), g.records.begin(), g.records.end());
    said += g.text;
  }
  return set_aside_head("DMT ", records) + sj("のうち、") + said;
}
}  // namespace

std::string gone_question(const std::vector<GoneSlip>& gone) {
  return gone_text(gone) + "\r\r" + sj("この伝票（行）を単行仕訳または振替伝票で入力し直しましたか？") + "\r" +
         sj("「はい」と答えると、この仕訳は復旧できていないものとして数えなくなります。");
}

std::string gone_line(const std::vector<GoneSlip>& gone) {
  if (gone.empty()) return {};
  return gone_text(gone) + sj("単行仕訳または振替伝票で入力し直して") + say_it_at_the_recovery();
}

namespace {
std::string lost_head(const common::RecoveredFile& f) { return sj(f.label()) + sj("の読めなかったページのレコードが、失われたままです。"); }
}  // namespace

std::string lost_line(const common::RecoveredFile& f) {
  std::string text = lost_head(f);
  if (!f.lost_remedy) return text;
  // The question is whether the step was done, in its own verb.
  return text + sj("どのレコードかはわからないため、") + sj(f.lost_remedy) + sj("て") + say_it_at_the_recovery(f.lost_done);
}

std::string lost_question(const common::RecoveredFile& f) {
  return lost_head(f) + "\r\r" + sj(f.lost_remedy) + sj("ましたか？") + "\r" +
         sj("「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。");
}

std::string openings_apart_text(const std::vector<DKM::Rec>& chart, Words words) {
  const std::array<Decimal, 2> sums = journal::opening_sums(chart);
  if (sums[0] == sums[1]) return {};
  std::string text = sj("科目開始残高の借方の合計 ") + amount_text(sums[0]) + sj(" と貸方の合計 ") + amount_text(sums[1]) + sj(" が合いません（差額 ") +
                     amount_text(sums[0] > sums[1] ? sums[0] - sums[1] : sums[1] - sums[0]) + sj("）。");
  // Main accounts whose own opening balances are not their sub-accounts' sums any more.
  const auto sides = [](const Decimal& debit, const Decimal& credit) {
    return sj("借方 ") + amount_text(debit) + sj(" 貸方 ") + amount_text(credit);
  };
  for (const DKM::Rec& main : chart) {
    const std::int64_t code = main.get_int(DKM::KM_KMCD);
    if (code % 1000 != 0) continue;
    const auto subs = sub_openings(chart, code);
    if (subs && ((*subs)[0] != main.get(DKM::KM_KSZR) || (*subs)[1] != main.get(DKM::KM_KSZS)))
      text += sj("主科目 ") + account_text(code) + sj(" の期首残高（") + sides(main.get(DKM::KM_KSZR), main.get(DKM::KM_KSZS)) +
              sj("）が、補助科目の期首残高の合計（") + sides((*subs)[0], (*subs)[1]) + sj("）と合いません。");
  }
  const char* remedy = "設定メニューの「⑤ 科目開始残高」で期首残高を確かめ、入力し直してください。";
  if (words == Words::Line) return text + sj(remedy);
  return sj("科目開始残高の借方と貸方が合わないため、集計を行いません。仕訳は削除していません。") + "\r" + text + "\r" +
         sj("設定メニューの「⑤ 科目開始残高」で期首残高を確かめ、入力し直してから、もう一度「⑧ 残高再集計」を行ってください。");
}

std::string orphans_text(const std::vector<DKM::Rec>& chart, Words words) {
  std::vector<std::int64_t> codes;
  for (const DKM::Rec& a : chart) codes.push_back(a.get_int(DKM::KM_KMCD));
  std::sort(codes.begin(), codes.end());
  std::vector<std::int64_t> orphans, mains;
  for (const std::int64_t c : codes)
    if (c % 1000 != 0 && !std::binary_search(codes.begin(), codes.end(), c / 1000 * 1000)) {
      orphans.push_back(c);
      if (mains.empty() || mains.back() != c / 1000 * 1000) mains.push_back(c / 1000 * 1000);
    }
  if (orphans.empty()) return {};
  std::string subs, main_codes;
  for (std::size_t i = 0; i < orphans.size() && i < kNamed; ++i) subs += " " + account_text(orphans[i]);
  subs += not_named(orphans.size(), "科目");
  for (std::size_t i = 0; i < mains.size() && i < kNamed; ++i) main_codes += " " + account_text(mains[i]);
  const std::string remedy = sj("設定メニューの「④ 科目台帳」で主科目") + main_codes + sj(" を登録し直して");
  if (words == Words::Line)
    return sj("科目マスタに、主科目のない補助科目（") + subs.substr(1) + sj("）があります。") + remedy + sj("ください。");
  return sj("主科目のない補助科目があるため、集計を行いません。仕訳は削除していません。") + "\r" + sj("科目") + subs + "\r" + remedy +
         sj("から、もう一度「⑧ 残高再集計」を行ってください。");
}

files::Got<std::string> list_line(files::KeyedFile& ls, std::string_view path) {
  const files::Got<std::vector<company::EntryAtFault>> bad = company::damaged_entries(ls);
  if (bad.failed()) {
    if (common::call_failed(bad.status())) return {bad.status(), {}};
    return {files::status::kOk, common::unreadable_text(common::label_of("SLS "), path, bad.status())};
  }
  if (bad->empty()) return {files::status::kOk, {}};
  return {files::status::kOk,
          company::damaged_entries_text(*bad, common::kListRemedy)};
}

files::Got<bool> totals_behind(common::FileIds& ids) {
  files::KeyedFile km(DKM::decl());
  const files::FileStatus opened = km.open(ids.fget_prc("DKM "), files::OpenMode::Input);
  if (opened == files::status::kMissing || opened == files::status::kMismatch) return {files::status::kOk, false};
  if (!opened.ok()) return {opened, false};
  const files::Got<bool> marked = files::marked(km, kTotalsBehind);
  files::ignore(km.close(), "read only");
  return marked;
}

std::string totals_behind_line() {
  return sj("「⑧ 残高再集計」の集計が終わっていないため、科目の残高が仕訳から集計し直されていません。") +
         sj("データメニューの「⑧ 残高再集計」で「復旧/集計 [F6]」を行ってください。");
}

namespace {

// `w` with the read of file `fid` that failed (`st`): what is whole is not known.
NotWhole& failed_at(NotWhole& w, common::FileIds& ids, std::string_view fid, files::FileStatus st) {
  w.failed = st;
  w.failed_fid = fid;
  w.failed_path = ids.fget_prc(fid);
  return w;
}

}  // namespace

namespace {

// How the file `fid` (of the company files' table, its layouts) at `path` stands as a whole.  What
// is no store at all is unusable; a store of another declaration, or damaged past opening, is the
// recovery's to rebuild and judge (it holds, as far as this says).  A file that holds no row but
// what a rebuild set aside or lost is the records set aside, judged with them.  A call that
// failed is the answer's status.
files::Got<Standing> standing_of(std::string_view fid, const std::string& path) {
  const common::CompanyFile* cf = common::company_file(fid);
  files::KeyedFile f(cf->layouts[0].decl());
  files::FileStatus opened = f.open(path, files::OpenMode::Input);
  for (int l = 1; l < cf->layout_count() && opened == files::status::kMismatch; ++l) {
    f = files::KeyedFile(cf->layouts[l].decl());
    opened = f.open(path, files::OpenMode::Input);
  }
  if (opened == files::status::kMissing) return {files::status::kOk, Standing::Missing};
  if (opened == files::status::kMismatch) {
    const files::MappedName host = files::map_name(path);
    const bool store = host.status.ok() && files::stored_decl(host.path).record_len != 0;
    return {files::status::kOk, store ? Standing::Holds : Standing::Unusable};
  }
  if (!opened.ok()) return {common::call_failed(opened) ? opened : files::FileStatus(files::status::kOk), Standing::Holds};
  const files::Got<std::string> first = f.next<std::string>();
  files::Got<Standing> out{files::status::kOk, Standing::Holds};
  if (first.status() == files::status::kAtEnd) {
    const files::Got<files::SetAside> aside = files::set_aside_of(f);
    if (aside.failed()) out = {aside.status(), Standing::Holds};
    else if (aside->records.empty() && aside->unrestorable.empty() && !aside->lost) out = {files::status::kOk, Standing::NoRecords};
  } else if (first.failed() && common::call_failed(first.status())) {
    out = {first.status(), Standing::Holds};
  }
  files::ignore(f.close(), "read only");
  return out;
}

// The company's last slip number as its master says it (none when the master does not read),
// else as its entry of the registration list says it: what a journal that holds no slip
// contradicts, with the words that name where it is kept.
files::Got<std::string> last_slip_said(common::FileIds& ids) {
  const files::Got<DJM::Rec> jm = master_record(ids);
  if (jm.failed()) return {jm.status(), {}};
  if (jm && jm->get_int(DJM::JM_SWNO) > 0)
    return {files::status::kOk, sj("事業所マスタの最後の伝票番号は ") + std::to_string(jm->get_int(DJM::JM_SWNO)) + sj(" です")};
  files::KeyedFile ls(SLS::decl());
  const files::FileStatus opened = ls.open(ids.fget_prc("SLS "), files::OpenMode::Input);
  if (!opened.ok()) return {common::call_failed(opened) ? opened : files::FileStatus(files::status::kOk), {}};
  SLS::Rec key;
  key.initialize();
  key.set(SLS::LS_FLNO, ids.company_file_no());
  const files::Got<SLS::Rec> entry = ls.get(key);
  files::ignore(ls.close(), "read only");
  if (entry.failed() && common::call_failed(entry.status())) return {entry.status(), {}};
  if (entry && entry->get_int(SLS::LS_SWNO) > 0)
    return {files::status::kOk, sj("登録リストの最後の伝票番号は ") + std::to_string(entry->get_int(SLS::LS_SWNO)) + sj(" です")};
  return {files::status::kOk, {}};
}

// The accounts of `chart` whose totals of this year hold what a journal fed them, as the boxes
// name them ("科目 100-000 501-000"); empty when every total is zero.
std::string totals_fed(const std::vector<DKM::Rec>& chart) {
  std::vector<std::int64_t> fed;
  for (const DKM::Rec& a : chart) {
    bool any = false;
    for (int p = 1; p <= 20 && !any; ++p) any = !a.get(DKM::KM_TTKR.at(p)).is_zero() || !a.get(DKM::KM_TTKS.at(p)).is_zero();
    if (any) fed.push_back(a.get_int(DKM::KM_KMCD));
  }
  if (fed.empty()) return {};
  std::string text = sj("科目");
  for (std::size_t i = 0; i < fed.size() && i < kNamed; ++i) text += " " + account_text(fed[i]);
  text += not_named(fed.size(), "科目");
  return text;
}

// The slips of the journal at `path` whose postings carry the note mark (MT-FSFLG 1), read as far
// as the journal reads; a call that failed is the answer's status.
files::Got<std::vector<std::array<char, 5>>> noted_slips(const std::string& path) {
  std::vector<std::array<char, 5>> slips;
  files::KeyedFile mt(DMT::decl());
  const files::FileStatus opened = mt.open(path, files::OpenMode::Input);
  if (!opened.ok()) return {common::call_failed(opened) ? opened : files::FileStatus(files::status::kOk), {}};
  files::FileStatus walked = files::status::kOk;
  for (;;) {
    const files::Got<DMT::Rec> p = mt.next<DMT::Rec>();
    if (!p) {
      walked = p.status();
      break;
    }
    if (p->get_int(DMT::MT_FSFLG) == 1) slips.push_back({p->data()[15], p->data()[16], p->data()[17], p->data()[18], p->data()[19]});
  }
  files::ignore(mt.close(), "read only");
  if (walked != files::status::kAtEnd && common::call_failed(walked)) return {walked, {}};
  return {files::status::kOk, std::move(slips)};
}

// Whether the journal `postings` holds the slip this year's closing depreciation journal posted
// from the fixed assets (the marker DKSJ names it by its number and date), and that slip.
files::Got<std::optional<std::array<char, 5>>> closing_slip_held(common::FileIds& ids, const std::vector<journal::PostingFacts>& postings) {
  files::KeyedFile kj(DKSJ::decl());
  const files::FileStatus opened = kj.open(ids.fget_prc("DKSJ"), files::OpenMode::Input);
  if (!opened.ok()) return {common::call_failed(opened) ? opened : files::FileStatus(files::status::kOk), std::nullopt};
  DKSJ::Rec key;
  key.initialize();
  key.set(DKSJ::KJ_KEY, 1);
  const files::Got<DKSJ::Rec> marker = kj.get(key);
  files::ignore(kj.close(), "read only");
  if (marker.failed() && common::call_failed(marker.status())) return {marker.status(), std::nullopt};
  if (!marker) return {files::status::kOk, std::nullopt};
  const std::int64_t slip = marker->get_int(DKSJ::KJ_SWNO), date = marker->get_int(DKSJ::KJ_SWDT);
  for (const journal::PostingFacts& p : postings)
    if (std::atoll(std::string(p.key.data() + 1, 5).c_str()) == slip && p.date == date && slip > 0)
      return {files::status::kOk, slip_of(p.key)};
  return {files::status::kOk, std::nullopt};
}

// The row of the recovered file `fid` in the table (common::kRecovered).
std::size_t row_of(std::string_view fid) { return static_cast<std::size_t>(common::recovered(fid) - common::kRecovered.data()); }

// What of the company says the recovered file `fid` held records (CP932: the first thing found),
// empty when nothing does.  `standing` the recovered files' standings, in the table's order:
// a file that does not stand says nothing.  A read that failed is the answer's status, its file
// in `failed`.
files::Got<std::string> evidence_of(common::FileIds& ids, Referents& refs, std::string_view fid,
                                    const std::array<Standing, common::kRecovered.size()>& standing, std::string_view& failed,
                                    std::size_t& slips) {
  using Out = files::Got<std::string>;
  const auto stands = [&](std::string_view id) { return standing[row_of(id)] == Standing::Holds; };
  // What does not read for what it holds (another layout, damage) says nothing; a call that
  // failed is the answer.
  const auto fails = [&](std::string_view id, files::FileStatus st) {
    if (!common::call_failed(st)) return Out{files::status::kOk, {}};
    failed = id;
    return Out{st, {}};
  };
  const auto postings = [&]() -> files::Got<const std::vector<journal::PostingFacts>*> {
    static const std::vector<journal::PostingFacts> none;
    return stands("DMT ") ? refs.postings() : files::Got<const std::vector<journal::PostingFacts>*>(files::status::kOk, &none);
  };
  const auto chart = [&]() -> files::Got<const std::vector<DKM::Rec>*> {
    static const std::vector<DKM::Rec> none;
    return stands("DKM ") ? refs.chart() : files::Got<const std::vector<DKM::Rec>*>(files::status::kOk, &none);
  };
  if (fid == "DJM ") {
    std::string held;
    for (std::string_view id : {"DKM ", "DMT "})
      if (stands(id)) held += (held.empty() ? "" : sj("と")) + sj(common::label_of(id));
    return {files::status::kOk, held.empty() ? std::string() : sj("この事業所の") + held + sj("は残っています")};
  }
  if (fid == "DKM " || fid == "DMT ") {
    if (fid == "DKM ") {
      const auto ps = postings();
      if (ps.failed()) return fails("DMT ", ps.status());
      if (!(*ps)->empty()) {
        std::vector<std::array<char, 5>> slips;
        for (const journal::PostingFacts& p : **ps) slips.push_back(slip_of(p.key));
        return {files::status::kOk, sj("元帳データに仕訳があります（") + slips_text(slips) + sj("）")};
      }
    }
    const Out slip = last_slip_said(ids);
    if (slip.failed()) return fails("DJM ", slip.status());
    if (!slip->empty()) return slip;
    if (fid == "DKM ") {
      if (stands("DTK ")) return {files::status::kOk, sj("科目別摘要マスタには科目の摘要があります")};
      return {files::status::kOk, {}};
    }
    const auto c = chart();
    if (c.failed()) return fails("DKM ", c.status());
    if (const std::string fed = totals_fed(**c); !fed.empty())
      return {files::status::kOk, sj("科目の残高には仕訳の集計があります（") + fed + sj("）")};
    return {files::status::kOk, {}};
  }
  if (fid == "DFS ") {
    if (!stands("DMT ")) return {files::status::kOk, {}};
    const auto noted = noted_slips(ids.fget_prc("DMT "));
    if (noted.failed()) return fails("DMT ", noted.status());
    if (noted->empty()) return {files::status::kOk, {}};
    std::vector<std::array<char, 5>> each = *noted;
    std::sort(each.begin(), each.end());
    slips = static_cast<std::size_t>(std::unique(each.begin(), each.end()) - each.begin());
    return {files::status::kOk, sj("付箋の付いた伝票があります（") + slips_text(*noted) + sj("）")};
  }
  if (fid == "DTM " || fid == "DTK ") {
    // The models a company with a chart was made from, its descriptions with its accounts, which
    // no screen takes a description out of: the descriptions', and the account descriptions' of
    // its business type.
    if (!stands("DKM ")) return {files::status::kOk, {}};
    static constexpr std::string_view kAccountModels[] = {"ST21", "ST22", "ST23", "ST24"};
    std::string_view model = "ST1 ";
    if (fid == "DTK ") {
      const files::Got<DJM::Rec> jm = master_record(ids);
      if (jm.failed()) return fails("DJM ", jm.status());
      const std::int64_t type = jm ? jm->get_int(DJM::JM_BUSINESS_TYPE) : 0;
      if (type < 1 || type > 4) return {files::status::kOk, {}};
      model = kAccountModels[type - 1];
    }
    files::KeyedFile m(fid == "DTM " ? DTM::decl("ST1") : DTK::decl(model));
    const files::FileStatus opened = m.open(ids.fget_prc(model), files::OpenMode::Input);
    if (!opened.ok()) return common::call_failed(opened) ? fails(model, opened) : Out{files::status::kOk, {}};
    const files::Got<std::string> first = m.next<std::string>();
    files::ignore(m.close(), "read only");
    if (first.failed() && common::call_failed(first.status())) return fails(model, first.status());
    if (!first) return {files::status::kOk, {}};
    return {files::status::kOk, sj(fid == "DTM " ? "事業所を作成したときの摘要モデルには摘要があります" : "事業所を作成したときの科目別摘要モデルには摘要があります")};
  }
  if (fid == "DKT ") {
    if (!stands("DKS ")) return {files::status::kOk, {}};
    const files::Got<std::vector<std::string>> assets = key_heads<DKS::Rec>(DKS::decl(), ids.fget_prc("DKS "), 7);
    if (assets.failed()) return fails("DKS ", assets.status());
    if (assets->empty()) return {files::status::kOk, {}};
    std::string named;
    for (std::size_t i = 0; i < assets->size() && i < kNamed; ++i)
      if ((*assets)[i].size() == 7) named += " " + asset_text((*assets)[i]);
    named += not_named(assets->size(), "件");
    return {files::status::kOk, sj("固定資産マスタには固定資産があります（固定資産") + named + sj("）")};
  }
  if (fid == "DKS ") {
    const auto ps = postings();
    if (ps.failed()) return fails("DMT ", ps.status());
    const auto closing = closing_slip_held(ids, **ps);
    if (closing.failed()) return fails("DKSJ", closing.status());
    if (!*closing) return {files::status::kOk, {}};
    return {files::status::kOk, sj("元帳データには固定資産の減価償却の決算仕訳があります（") + slips_text({**closing}) + sj("）")};
  }
  return {files::status::kOk, {}};
}

}  // namespace

files::Got<std::vector<GoneFile>> files_gone(common::FileIds& ids, Referents& refs, std::string_view* failed_fid) {
  std::string_view failed;
  const auto fails = [&](std::string_view fid, files::FileStatus st) {
    if (failed_fid) *failed_fid = failed.empty() ? fid : failed;
    return files::Got<std::vector<GoneFile>>{st, {}};
  };
  std::array<Standing, common::kRecovered.size()> standing{};
  for (std::size_t i = 0; i < common::kRecovered.size(); ++i) {
    const files::Got<Standing> s = standing_of(common::kRecovered[i].fid, ids.fget_prc(common::kRecovered[i].fid));
    if (s.failed()) return fails(common::kRecovered[i].fid, s.status());
    standing[i] = *s;
  }
  std::vector<GoneFile> gone;
  for (std::size_t i = 0; i < common::kRecovered.size(); ++i) {
    const std::string_view fid = common::kRecovered[i].fid;
    if (standing[i] == Standing::Holds) continue;
    if (standing[i] == Standing::Unusable) {
      gone.push_back({fid, standing[i], {}});
      continue;
    }
    // A company whose master does not stand says nothing of its other files, nor one whose chart
    // does not of the files beside the chart (its own line tells what is gone).
    if (fid != "DJM " && standing[row_of("DJM ")] != Standing::Holds) continue;
    if (fid != "DJM " && fid != "DKM " && standing[row_of("DKM ")] != Standing::Holds) continue;
    std::size_t slips = 0;
    const files::Got<std::string> said = evidence_of(ids, refs, fid, standing, failed, slips);
    if (said.failed()) return fails(fid, said.status());
    if (!said->empty()) gone.push_back({fid, standing[i], *said, slips});
  }
  return {files::status::kOk, std::move(gone)};
}

files::Got<std::vector<GoneFile>> files_gone(common::FileIds& ids, std::string_view* failed_fid) {
  Referents refs(ids);
  return files_gone(ids, refs, failed_fid);
}

Line gone_line(common::FileIds& ids, const GoneFile& g) {
  const common::RecoveredFile& rf = *common::recovered(g.fid);
  const std::string path = ids.fget_prc(g.fid);
  if (g.standing == Standing::Unusable)
    return {common::unreadable_text(rf.label(), path, files::status::kMismatch, common::kSavedSetRemedy), Line::Remedy::SavedSet};
  std::string_view name = text::rtrim(path);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::string head = sj(rf.label()) + sj("（") + std::string(name) + sj("）") +
                           sj(g.standing == Standing::Missing ? "がありません" : "にレコードがありません");
  // The notes' memos and the table's codes the user types again on their screens; every other
  // file's records only a saved set gives back.
  const bool typed_again = g.standing == Standing::NoRecords && (g.fid == "DFS " || g.fid == "DKT ");
  return {head + sj("が、") + g.said + sj("。") + sj(typed_again ? of_slips(rf.remedy, g.slips) : std::string(common::kSavedSetRemedy)),
          typed_again ? Line::Remedy::Own : Line::Remedy::SavedSet};
}

bool is_gone(const std::vector<GoneFile>& gone, std::string_view fid) {
  return std::any_of(gone.begin(), gone.end(), [&](const GoneFile& g) { return g.fid == fid; });
}

std::vector<std::string> NotWhole::texts() const {
  std::vector<std::string> out;
  for (const Line& l : lines) out.push_back(l.text);
  return out;
}

NotWhole others_not_whole(common::FileIds& ids) {
  NotWhole w;
  // The company's other keyed files (the statement data, the consumption-tax masters, the dairy
  // cattle ...), which the recovery does not rebuild: a record one keeps under another key than its
  // bytes say is one its screens take for no data, and a record cut short one they cannot read.
  // Only a saved set mends them.
  for (const common::CompanyFile& cf : common::kCompanyFiles) {
    if (cf.organisation != common::FileOrganisation::Keyed || common::recovered_file(cf.fid)) continue;
    const std::string path = ids.fget_prc(cf.fid);
    // Opened with the layout it was made with, of those the file may have.
    files::KeyedFile f(cf.layouts[0].decl());
    files::FileStatus opened = f.open(path, files::OpenMode::Input);
    for (int l = 1; l < cf.layout_count() && opened == files::status::kMismatch; ++l) {
      f = files::KeyedFile(cf.layouts[l].decl());
      opened = f.open(path, files::OpenMode::Input);
    }
    if (opened == files::status::kMissing) continue;
    files::FileStatus read = opened;
    std::size_t astray = 0;
    if (opened.ok()) {
      const files::Got<std::vector<std::string>> bad = files::not_under_their_keys(f);
      files::ignore(f.close(), "read only");
      read = bad.status();
      if (bad) astray = bad->size();
    }
    if (common::call_failed(read)) return failed_at(w, ids, cf.fid, read);
    if (!read.ok()) {
      // Its advice for a file the recovery does not rebuild: a saved set.
      w.lines.push_back({common::unreadable_text(cf.label, path, read), Line::Remedy::SavedSet});
      w.saved_set = true;
    } else if (astray > 0) {
      w.lines.push_back({sj(cf.label) + sj("に、保存されたキーと中身の合わないレコードがあります。")});
      w.saved_set = true;
    }
  }
  return w;
}

NotWhole not_whole(common::FileIds& ids) {
  // Every file judged the one company's, whatever another program makes current meanwhile: the
  // control file read once, not again for each path.
  const common::CompanyPin pin;
  NotWhole w;
  std::vector<GoneFile> gone;
  // The journal and the account master read whole (what names an account set aside, and the
  // plan's judgement below): a posting whose fields the plan decides by do not decode, or stored
  // under another key, or cut short, is not whole.
  std::vector<journal::PostingFacts> postings;
  std::vector<DKM::Rec> chart;
  if (const files::FileStatus st = read_whole(ids, "DMT ", DMT::decl(), [&](files::KeyedFile& f) {
        return journal::read_postings(f, postings);
      }, w.lines); !st.ok())
    return failed_at(w, ids, "DMT ", st);
  {
    std::vector<std::array<char, 5>> flawed;
    for (const journal::PostingFacts& p : postings)
      if (p.flaw != journal::PostingFacts::Whole) flawed.push_back(slip_of(p.key));
    if (!flawed.empty()) w.lines.push_back({sj("元帳データに読めない仕訳があります。") + slips_text(flawed)});
    // The journal's pairs, as the aggregation judges them once every posting decodes
    // (journal::disagreeing_pairs): a pair whose two postings disagree stops it, and a run that
    // carried or saved the company would carry it.
    if (flawed.empty()) {
      std::vector<std::array<char, 5>> slips;
      for (const auto& k : journal::disagreeing_pairs(postings)) slips.push_back(slip_of(k));
      if (!slips.empty()) w.lines.push_back({sj("元帳データに、借方と貸方の合わない仕訳があります。") + slips_text(slips)});
    }
  }
  // The account master read whole: an opening balance that does not decode stops the recovery's
  // aggregation (journal::openings_unread), and would be carried as 0; opening balances whose
  // debits and credits are apart, or sub-accounts without their main account, would be carried
  // into the next year as they are.
  if (const files::FileStatus st = read_whole(ids, "DKM ", DKM::decl(), [&](files::KeyedFile& f) {
        return journal::read_accounts(f, chart);
      }, w.lines); !st.ok())
    return failed_at(w, ids, "DKM ", st);
  {
    const std::vector<std::int64_t> unread = journal::openings_unread(chart);
    if (!unread.empty()) {
      std::string codes;
      for (std::size_t i = 0; i < unread.size() && i < kNamed; ++i) codes += (i ? " " : "") + account_text(unread[i]);
      codes += not_named(unread.size(), "科目");
      w.lines.push_back({sj("科目マスタに、期首残高が読めない科目（") + codes + sj("）があります。") +
                             sj("設定メニューの「⑤ 科目開始残高」で期首残高を入力し直してください。"),
                         Line::Remedy::Own});
    } else if (std::string apart = openings_apart_text(chart); !apart.empty()) {
      w.lines.push_back({std::move(apart), Line::Remedy::Own});   // with the remedy of ⑤
    }
    if (std::string orphans = orphans_text(chart); !orphans.empty()) w.lines.push_back({std::move(orphans), Line::Remedy::Own});
  }
  // The totals a ⑧ that stopped left behind the journal, until a ⑧ ends its aggregation.
  {
    const files::Got<bool> behind = totals_behind(ids);
    if (behind.failed()) return failed_at(w, ids, "DKM ", behind.status());
    if (*behind) w.lines.push_back({totals_behind_line(), Line::Remedy::Own});
  }
  // The company master's period table, as the aggregation judges it (journal::unreadable_period):
  // a date out of its place stops it, and a run that carried or saved the company would carry
  // it.  Only what one file holds is judged here, never the books against the journal, which
  // another program's entry between the commits of its files may leave apart for a moment.
  const files::Got<DJM::Rec> jm = master_record(ids);
  if (jm.failed()) return failed_at(w, ids, "DJM ", jm.status());
  if (jm) {
    if (const int e = journal::unreadable_period(*jm); e >= 0) {
      w.lines.push_back({sj("事業所マスタの会計期間の日付（") + (e == 0 ? sj("期首日") : sj("第") + std::to_string(e) + sj("期間の末日")) +
                        sj("）が正しくありません。設定メニューの「③ 事業所情報」で会計期間を確かめてください。"),
                         Line::Remedy::Own});
    }
  }
  // What each recovered file keeps of what its rebuilds could not restore.
  Referents refs(ids, &postings, &chart);
  {
    // The files gone as a whole come first: nothing else of them is judged.
    std::string_view failed;
    const files::Got<std::vector<GoneFile>> found = files_gone(ids, refs, &failed);
    if (found.failed()) return failed_at(w, ids, failed, found.status());
    gone = *found;
  }
  std::vector<Line> gone_lines;
  for (const GoneFile& g : gone) gone_lines.push_back(gone_line(ids, g));
  w.lines.insert(w.lines.begin(), gone_lines.begin(), gone_lines.end());
  w.saved_set = std::any_of(gone_lines.begin(), gone_lines.end(), [](const Line& l) { return l.remedy == Line::Remedy::SavedSet; });
  for (const common::RecoveredFile& rf : common::kRecovered) {
    if (is_gone(gone, rf.fid)) continue;
    files::KeyedFile f(rf.decl());
    const files::FileStatus opened = f.open(ids.fget_prc(rf.fid), files::OpenMode::Input);
    if (opened == files::status::kMissing) continue;
    // A file that does not open is the recovery's to judge: not whole.
    if (!opened.ok()) {
      if (common::call_failed(opened)) return failed_at(w, ids, rf.fid, opened);
      w.lines.push_back({sj(rf.label()) + sj("が開けません（ｺｰﾄﾞ=") + std::string(opened.str()) + sj("）。")});
      continue;
    }
    const files::Got<files::SetAside> aside = files::set_aside_of(f);
    const auto left = aside ? not_back(f) : files::Got<std::vector<files::SetAside::Record>>(aside.status(), {});
    // What a record left set aside is named by as the user types it again (Referents::named);
    // the journal's by their slips, told apart by what is left of their lines.
    files::Got<std::vector<Line>> lines{files::status::kOk, {}};
    std::string_view failed_in = rf.fid;   // the file whose read failed, when one did
    if (left && !left->empty()) {
      if (rf.referent == common::Referent::Pairs) {
        const files::Got<JournalLeft> journal = journal_left(f, *left);
        lines = {journal.status(), {}};
        if (journal)
          for (const std::string* l : {&journal->half_line, &journal->gone_line})
            if (!l->empty()) lines->push_back({*l, remedy_of(rf)});
      } else if (const files::Got<std::vector<std::string>> named = refs.named(rf, f, *left); named) {
        lines = {files::status::kOk, {{set_aside_line(rf.fid, *left, *named, &chart), remedy_of(rf)}}};
      } else {
        lines = {named.status(), {}};
        if (!refs.failed_fid().empty()) failed_in = refs.failed_fid();
      }
    }
    files::ignore(f.close(), "read only");
    if (left.failed()) return failed_at(w, ids, rf.fid, left.status());
    if (lines.failed()) return failed_at(w, ids, failed_in, lines.status());
    if (!aside->unrestorable.empty()) {
      w.saved_set = w.saved_set || rf.required_key;
      w.lines.push_back({sj(rf.label()) + sj("のレコードが壊れていて、「⑧ 残高再集計」では復旧できません。")});
    }
    w.lines.insert(w.lines.end(), lines->begin(), lines->end());
    // A loss the user ends is told with what to do; the others end by the recovery's checks.
    if (aside->lost && rf.lost_ends != common::LostEnds::NotJudged)
      w.lines.push_back({lost_line(rf), rf.lost_remedy ? Line::Remedy::Own : Line::Remedy::None});   // as lost_line words it
  }
  const NotWhole others = others_not_whole(ids);
  if (!others.failed.ok()) return failed_at(w, ids, others.failed_fid, others.failed);
  w.lines.insert(w.lines.end(), others.lines.begin(), others.lines.end());
  w.saved_set = w.saved_set || others.saved_set;
  // The registration list: an entry it does not keep under its number is a company that cannot
  // be chosen, and what a run that writes the list would write beside it.
  {
    const std::string path = ids.fget_prc("SLS ");
    files::KeyedFile ls(SLS::decl());
    const files::FileStatus opened = ls.open(path, files::OpenMode::Input);
    if (opened.ok()) {
      const files::Got<std::string> line = list_line(ls, path);
      files::ignore(ls.close(), "read only");
      if (line.failed()) return failed_at(w, ids, "SLS ", line.status());
      w.list = *line;
    } else if (opened != files::status::kMissing) {
      if (common::call_failed(opened)) return failed_at(w, ids, "SLS ", opened);
      w.list = common::unreadable_text(common::label_of("SLS "), path, opened);
    }
  }
  return w;
}

std::string not_whole_text(const NotWhole& w, std::string_view run) {
  if (!w.failed.ok())
    return common::disk_failure_text(common::label_of(w.failed_fid), w.failed_path, w.failed, true, std::string(run) + "を中止します。");
  std::string text = sj("事業所のデータに復旧できていないところがあるため、") + sj(run) + sj("を行いません。");
  for (const Line& line : w.lines) text += "\r" + line.text;
  // The list has its own remedy, which its line gives.
  if (!w.list.empty()) text += "\r" + w.list;
  // A line that gives its own remedy is followed as it says: the remedy of the whole goes only
  // with lines that give none, so that the box never gives one remedy in two orders.
  if (std::all_of(w.lines.begin(), w.lines.end(), [](const Line& l) { return l.remedy_given(); })) return text;
  // A saved set the last line has just given is not given again.
  if (w.saved_set && w.list.empty() && w.lines.back().remedy == Line::Remedy::SavedSet) return text;
  return text + "\r\r" +
         sj(w.saved_set ? common::kSavedSetRemedy : "データメニューの「⑧ 残高再集計」を行い、その案内に従って直してから、もう一度行ってください。");
}

std::string not_whole_question(const NotWhole& w, bool earlier_set) {
  std::string text = sj("事業所のデータに復旧できていないところがあります。");
  for (const Line& line : w.lines) text += "\r" + line.text;
  text += "\r\r";
  if (earlier_set) text += sj("このまま保存すると、保存場所の前回の保存データは、復旧できていないこの事業所のデータに置き換わります。") + "\r";
  return text + sj("保存しますか？");
}

}  // namespace hrb::recovery
