#include "journal/HRB060/slips.h"

#include <algorithm>

#include "common/records/dkm.h"
#include "journal/common/each_record.h"
#include "runtime/files/status.h"
#include "runtime/text/text.h"

namespace hrb::slips {

using files::Rel;

const files::FileDecl& HRB060W::decl() {
  static const files::FileDecl d{"HRB060W", kSize, {records::key({{0, 16}})}};
  return d;
}
HRB_REGISTER_LAYOUT(HRB060W);

// ---- the fiscal year and the ranges

FiscalYear fiscal_year(const DJM::Rec& jm) {
  return {jm.get_int(DJM::JM_KYMD), jm.get_int(DJM::JM_SYMD.at(13))};
}

namespace {
constexpr const char* kOutside = "日付が会計期間外です！";
constexpr const char* kDateOrder = "日付の範囲が誤っています。";
constexpr const char* kSlipOrder = "仕訳番号の範囲が誤っています。";
bool outside(std::int64_t d, const FiscalYear& fy) { return d < fy.start || d > fy.end; }
}  // namespace

std::optional<Refusal> check_from_date(std::int64_t from, const FiscalYear& fy) {
  if (from < fy.start) return Refusal{kOutside, Focus::FromDate};
  return std::nullopt;
}

std::optional<Refusal> check_to_date(std::int64_t from, std::int64_t to, const FiscalYear& fy) {
  if (outside(to, fy)) return Refusal{kOutside, Focus::ToDate};
  if (from > to) return Refusal{kDateOrder, Focus::ToDate};
  return std::nullopt;
}

std::optional<Refusal> check_ranges(std::int64_t slip_from, std::int64_t slip_to, std::int64_t from, std::int64_t to,
                                    const FiscalYear& fy) {
  if (slip_from > slip_to) return Refusal{kSlipOrder, Focus::ToSlip};
  if (outside(to, fy)) return Refusal{kOutside, Focus::ToDate};
  if (from < fy.start) return Refusal{kOutside, Focus::FromDate};
  if (from > to) return Refusal{kDateOrder, Focus::ToDate};
  return std::nullopt;
}

// ---- the extraction

const std::string& ShortNames::operator()(std::int64_t account) {
  auto it = names_.find(account);
  if (it != names_.end()) return it->second;
  DKM::Rec k;
  k.set(DKM::KM_KMCD, account);
  std::string name(12, ' ');
  const files::Got<DKM::Rec> km = km_.get(k);
  if (km) name = std::string(km->get(DKM::KM_RNAM));
  else if (km.failed() && failure_.ok()) failure_ = km.status();
  return names_.emplace(account, std::move(name)).first->second;
}

namespace {
std::string name20(const std::string& short_name) {
  std::string s = short_name;
  s.resize(20, ' ');
  return s;
}
bool same_slip(const HRB060W::Rec& waiting, const DMT::Rec& p) {
  return waiting.get_int(HRB060W::TMP_DATE) == p.get_int(DMT::MT_SWDT) &&
         waiting.get_int(HRB060W::TMP_SLIP_NO) == p.get_int(DMT::MT_SWNO);
}
}  // namespace

bool Extraction::flush() {
  const bool ok = write_(rec_);
  if (ok) ++written_;
  rec_.initialize();
  pending_ = 0;
  return ok;
}

bool Extraction::add(const DMT::Rec& p) {
  const std::int64_t kmcd = p.get_int(DMT::MT_KMCD), tkmc = p.get_int(DMT::MT_TKMC);
  const bool debit_sundry = kmcd / 1000 == kSundry, credit_sundry = tkmc / 1000 == kSundry;
  // A waiting debit side is completed only by a sundry-to-account line of its own date and slip;
  // anything else writes it alone.
  if (pending_ == 1 && (!debit_sundry || !same_slip(rec_, p))) pending_ = 2;
  if (pending_ == 2 && !flush()) return false;

  rec_.set(HRB060W::TMP_DATE, p.get(DMT::MT_SWDT));
  rec_.set(HRB060W::TMP_SLIP_NO, p.get(DMT::MT_SWNO));
  rec_.set(HRB060W::TMP_LINE_NO, p.get_int(DMT::MT_LNNO) * 10 + p.get_int(DMT::MT_LNSUB));
  rec_.set(HRB060W::TMP_DESC1, p.get(DMT::MT_DESC1));
  rec_.set(HRB060W::TMP_DESC2, p.get(DMT::MT_DESC2));
  const Decimal amount = p.get(DMT::MT_AMOUNT);
  if (!debit_sundry) {
    rec_.set(HRB060W::TMP_DEBIT_NAME, name20(names_(kmcd)));
    rec_.set(HRB060W::TMP_DEBIT_AMOUNT, amount);
    if (!credit_sundry) {
      rec_.set(HRB060W::TMP_CREDIT_NAME, name20(names_(tkmc)));
      rec_.set(HRB060W::TMP_CREDIT_AMOUNT, amount);
      pending_ = 2;
    } else {
      pending_ = 1;
    }
  } else {
    rec_.set(HRB060W::TMP_CREDIT_NAME, name20(names_(tkmc)));
    rec_.set(HRB060W::TMP_CREDIT_AMOUNT, amount);
    pending_ = 2;
  }
  return true;
}

bool Extraction::finish() {
  if (pending_ == 0) return true;
  return flush();
}

// ---- the preview

namespace {
std::string key_of(const HRB060W::Rec& r) { return std::string(r.get(HRB060W::TMP_KEY)); }

void add_line(Page& page, const HRB060W::Rec& r) {
  page.debit_total += r.get_int(HRB060W::TMP_DEBIT_AMOUNT);
  page.credit_total += r.get_int(HRB060W::TMP_CREDIT_AMOUNT);
}
}  // namespace

files::Got<Page> page_from(files::KeyedFile& work, std::string_view key, Rel rel, std::int64_t prev_date) {
  Page page;
  HRB060W::Rec k;
  k.set(HRB060W::TMP_KEY, key);
  const files::FileStatus st = journal::each_record<HRB060W::Rec>(work, work.start(k, rel), [&](const HRB060W::Rec& r) {
    if (static_cast<int>(page.lines.size()) >= Page::kRows) return false;
    const std::int64_t date = r.get_int(HRB060W::TMP_DATE);
    if (page.lines.empty()) page.date = date;
    else if (date != page.date) return false;
    page.lines.push_back(r);
    add_line(page, r);
    return true;
  });
  if (!st.ok()) return {st, {}};
  if (page.lines.empty()) return {st, page};
  page.first_key = key_of(page.lines.front());
  page.last_key = key_of(page.lines.back());
  page.show_slip_no = page.lines.size() == 1 && page.date != prev_date;
  return {st, page};
}

files::Got<Page> page_before(files::KeyedFile& work, std::string_view first_key) {
  Page page;
  HRB060W::Rec k;
  k.set(HRB060W::TMP_KEY, first_key);
  std::vector<HRB060W::Rec> read;
  const files::FileStatus st = journal::each_record<HRB060W::Rec>(work, work.start(k, Rel::LT, 0, true), [&](const HRB060W::Rec& r) {
    if (static_cast<int>(read.size()) >= Page::kRows) return false;
    const std::int64_t date = r.get_int(HRB060W::TMP_DATE);
    if (read.empty()) page.date = date;
    else if (date != page.date) return false;
    read.push_back(r);
    return true;
  });
  if (!st.ok()) return {st, {}};
  page.lines.assign(read.rbegin(), read.rend());
  for (const HRB060W::Rec& l : page.lines) add_line(page, l);
  if (page.lines.empty()) return {st, page};
  page.first_key = key_of(page.lines.front());
  page.last_key = key_of(page.lines.back());
  page.show_slip_no = page.lines.size() == 1;
  return {st, page};
}

// ---- the print run

namespace {
std::string with_two_blanks(std::string_view desc) { return std::string(desc) + "  "; }
bool blank(std::string_view s) { return text::rtrim(s).empty(); }
}  // namespace

bool SlipPrint::put() {
  if (failed_) return false;
  if (!write_(rec_)) {
    failed_ = true;
    return false;
  }
  ++slips_;
  // The slip number, the lines and the totals blank again; the date stays.
  std::fill(rec_.data() + HRB060A::PR_SLIP_NO.off, rec_.data() + HRB060A::kSize, ' ');
  rows_ = 0;
  return true;
}

bool SlipPrint::add(const HRB060W::Rec& line) {
  if (failed_) return false;
  const std::int64_t date = line.get_int(HRB060W::TMP_DATE);
  if (date == date_) {
    if (rows_ >= HRB060A::kLines && !put()) return false;
    rec_.set(HRB060A::PR_SLIP_NO, 0);
  } else {
    if (date_ != 0) {
      rec_.set(HRB060A::PR_DEBIT_TOTAL, debit_);
      rec_.set(HRB060A::PR_CREDIT_TOTAL, credit_);
      if (!put()) return false;
      debit_ = credit_ = 0;
    }
    date_ = date;
    rec_.set(HRB060A::PR_SLIP_NO, line.get(HRB060W::TMP_SLIP_NO));
    rec_.set(HRB060A::PR_YY, date / 10000 % 100);
    rec_.set(HRB060A::PR_MM, date / 100 % 100);
    rec_.set(HRB060A::PR_DD, date % 100);
  }
  ++rows_;
  const int n = rows_;
  rec_.set(HRB060A::DEBIT_NAME.at(n), line.get(HRB060W::TMP_DEBIT_NAME).substr(0, 13));
  rec_.set(HRB060A::CREDIT_NAME.at(n), line.get(HRB060W::TMP_CREDIT_NAME).substr(0, 13));
  const std::int64_t dr = line.get_int(HRB060W::TMP_DEBIT_AMOUNT), cr = line.get_int(HRB060W::TMP_CREDIT_AMOUNT);
  if (dr != 0) {
    rec_.set(HRB060A::DEBIT_AMOUNT.at(n), dr);
    debit_ += dr;
  }
  if (cr != 0) {
    rec_.set(HRB060A::CREDIT_AMOUNT.at(n), cr);
    credit_ += cr;
  }
  // A description of two parts prints the first above the second; one of a single part prints in
  // the place of the second.
  const std::string_view d1 = line.get(HRB060W::TMP_DESC1), d2 = line.get(HRB060W::TMP_DESC2);
  if (!blank(d2)) {
    rec_.set(HRB060A::DESC1.at(n), with_two_blanks(d1));
    rec_.set(HRB060A::DESC2.at(n), with_two_blanks(d2));
  } else {
    rec_.set(HRB060A::DESC2.at(n), with_two_blanks(d1));
  }
  return true;
}

bool SlipPrint::finish() {
  if (failed_) return false;
  if (rows_ == 0) return true;
  rec_.set(HRB060A::PR_DEBIT_TOTAL, debit_);
  rec_.set(HRB060A::PR_CREDIT_TOTAL, credit_);
  return put();
}

}  // namespace hrb::slips
