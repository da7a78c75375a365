/*
 * Fills the page records of the depreciation schedules from the lines of the work file. LineReader
 * yields the accepted lines in key order; Print430 or Print460 writes each into one line of a page
 * buffer and adds the asset lines to its sums. The grand total prints those sums, so it may be
 * asked for only after the last line has been filled. The page head is stamped into the same
 * buffer separately. A read that fails does not stop the filling: it is kept in the reader or in
 * Print430, for print_pages to find before anything is written.
 */
#include "assets/schedule/forms.h"

#include "common/calendar.h"
#include "common/era.h"
#include "common/failure_text.h"
#include "runtime/decimal/decimal.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::assets {

namespace {

// The field's last two numbers are its occurrences and the distance between them, so at(n) moves
// 177 bytes per line for HRB430A's line fields but 12 for YM_C. The bytes go straight into the
// buffer, so the page must already have the full record size.
void put(std::string& page, const files::X& f, int n, std::string_view v) { f.at(n).set(page.data(), v); }
void put(std::string& page, const files::Zoned& f, int n, std::int64_t v) {
  const files::Zoned e = f.at(n);
  // Signed fields hold amounts, and put_whole marks one that is too wide instead of cutting it.
  // Unsigned fields hold codes and percentages: 12345 in the four digits of CODENO would leave
  // 2345.
  if (e.sign)
    print::put_whole(page.data(), e, v);
  else
    e.set(page.data(), v < 0 ? -v : v);  // the low digits of an unsigned number, plain zones
}
// The value comes already multiplied by its decimals and is stored as a whole number, whatever
// decimals the field declares. A rate of 0.250 arrives as 250 and fills RATE as 0250; a guarantee
// rate of 0.06249 arrives as 6249 and fills HOSYO as 006249.
void put_scaled(std::string& page, const files::Zoned& f, int n, std::int64_t scaled) {
  const files::Zoned e = f.at(n);
  codec::zoned_put(page.data() + e.off, e.digits, 0, false, Decimal(static_cast<long long>(scaled)));
}

// "Z9/Z9" of an article and a paragraph; nothing when both are zero.
std::string reference(std::int64_t article, std::int64_t paragraph) {
  // One number that is not zero is enough to print both, so article 12 without a paragraph gives
  // "12/ 0", the full five bytes of the reference fields.
  if (article == 0 && paragraph == 0) return {};
  return z9(article) + "/" + z9(paragraph);
}

// The carry-over caption is six double-byte characters, exactly the 12 bytes of BIKO; a longer
// caption would not fit. Remark::None gives an empty text.
std::string remark_label(Remark r) {
  if (r == Remark::Disposal) return sj("除去損益");
  if (r == Remark::CarryOver) return sj("翌期へ繰越分");
  return {};
}

// The rate in thousandths as the four digits 9V999 hold it.
std::int64_t rate_digits(const DKS::Rec& r) { return DKS::syorit(r).scaled(3) % 10000; }

}  // namespace

// Must come before the first next(). It clears the end mark and the kept failure, so the same
// reader can be started again with another key.
bool LineReader::start(const std::string& key) {
  ended_ = false;
  failed_.reset();
  WorkLine l;
  l.raw.fill(' ');
  // A short key is filled up with blanks, which makes it a prefix to start from; a key longer than
  // kWorkKey is cut so that it cannot run into the data behind the key.
  std::copy(key.begin(), key.begin() + std::min(key.size(), kWorkKey), l.raw.begin());
  const files::FileStatus st = wk_.start(l, files::Rel::GE);
  // Finding no line at or after the key also returns false but is no failure, so failed_ stays
  // empty and the caller can tell the two apart.
  if (files::Outcome(st).failed()) failed_ = st;
  return st.ok();
}

// The pointer returned is to the reader's own line_, which the next call overwrites; use or copy
// the line before reading on. Once the range has ended, further calls return nullptr without
// touching the file.
const WorkLine* LineReader::next() {
  while (!ended_) {
    const files::Got<WorkLine> got = wk_.next<WorkLine>();
    // Both the end of the file and a failed read leave the loop below; only the failed read leaves
    // a status, which is how the caller knows that the lines are incomplete.
    if (got.failed()) failed_ = got.status();
    if (!got) break;
    line_ = *got;
    const int a = accept_(line_);
    if (a > 0) return &line_;
    // The keys are in order, so a line past the range ends the run without reading the rest of the
    // file.
    if (a < 0) break;
  }
  ended_ = true;
  return nullptr;
}

std::string LineReader::failure_text() const {
  return failed_ ? work_read_failure_text(wk_, *failed_) : std::string{};
}

// ---- HRB430A / HRB430B -------------------------------------------------------------------

void Print430::line(std::string& page, int n, const WorkLine& l) {
  const DKS::Rec r = l.rec();
  const bool land = landscape_;
  auto amount = [&](const files::Zoned& portrait, const files::Zoned& landscape, std::int64_t v) {
    put(page, land ? landscape : portrait, n, v);
  };
  amount(HRB430A::SYUTOKU, HRB430B::SYUTOKU, r.get_int(DKS::KS_SYUTOKUGK));
  // Any line that is not an asset is a subtotal of an account. It prints its stored sums and never
  // reaches sums_, otherwise the grand total would count its assets twice.
  if (l.kind() != LineKind::Asset) {
    const files::Got<std::string> account = name_(static_cast<int>(r.get_int(DKS::KS_CODE)));
    // Only the first failure is kept, and it makes print_pages drop the whole run. An account that
    // is simply not found leaves the name blank and the printing goes on.
    if (account.failed() && unread_.empty()) unread_ = read_failure_text("DKT ", account.status());
    const std::string name = sj("＊　") + text::fit(account ? *account : std::string{}, 12) + sj("　計　＊");
    put(page, land ? HRB430B::NAME : HRB430A::NAME, n, name);
    if (const std::int64_t g = r.get_int(DKS::KS_JOKYOSONEKI); g != 0) {
      put(page, land ? HRB430B::BIKO : HRB430A::BIKO, n, remark_label(Remark::Disposal));
      amount(HRB430A::BIKOGK, HRB430B::BIKOGK, g);
    }
    amount(HRB430A::ZTYOBO, HRB430B::ZTYOBO, r.get_int(DKS::KS_ZTYOBOGK));
  } else {
    const std::int64_t date = r.get_int(DKS::KS_SYUTOKUBI);
    put(page, land ? HRB430B::CODE : HRB430A::CODE, n, r.get_int(DKS::KS_CODE));
    // The forms differ in width here: DASH is one byte in portrait and two in landscape, PERCENT
    // three and two. Each text is given at the full width of its field.
    put(page, land ? HRB430B::DASH : HRB430A::DASH, n, land ? "- " : "-");
    put(page, land ? HRB430B::CODENO : HRB430A::CODENO, n, r.get_int(DKS::KS_CODENO));
    put(page, land ? HRB430B::NAME : HRB430A::NAME, n, r.get(DKS::KS_KOUZOU));
    put(page, land ? HRB430B::SAIMOKU : HRB430A::SAIMOKU, n, r.get(DKS::KS_SAIMOKU));
    // Takes the two-digit year and the month out of the date's digits: one ending in 190415 gives
    // 19 and 4. The century or era is not visible here; YM_C carries the month with its calendar.
    put(page, land ? HRB430B::YY : HRB430A::YY, n, z9(date / 10000 % 100) + sj("年"));
    put(page, land ? HRB430B::MM : HRB430A::MM, n, z9(date / 100 % 100) + sj("月"));
    put(page, land ? HRB430B::YM_C : HRB430A::YM_C, n, acquisition_month(r));
    const std::int64_t method = r.get_int(DKS::KS_SYOKYAKUKB);
    put(page, land ? HRB430B::METHOD : HRB430A::METHOD, n, method_word(method));
    put(page, land ? HRB430B::LIFE : HRB430A::LIFE, n, zz9(r.get_int(DKS::KS_TAIYONEN)) + sj("年"));
    put(page, land ? HRB430B::KIKAN : HRB430A::KIKAN, n, z9(r.get_int(DKS::KS_SYOKIKAN)) + sj("ヶ月"));
    put(page, land ? HRB430B::WARI : HRB430A::WARI, n, r.get_int(DKS::KS_JIGYOWARI));
    put(page, land ? HRB430B::PERCENT : HRB430A::PERCENT, n, land ? "% " : "  %");
    put_scaled(page, land ? HRB430B::RATE : HRB430A::RATE, n, rate_digits(r));
    if (land) {
      put(page, HRB430B::TOKUBE_REF, n, reference(r.get_int(DKS::KS_TOKUBEJOU), r.get_int(DKS::KS_TOKUBEKOU)));
      put(page, HRB430B::WARIMA_REF, n, reference(r.get_int(DKS::KS_WARIMAJOU), r.get_int(DKS::KS_WARIMAKOU)));
    }
    const Remark rm = remark_of(r);
    // The two remarks share one amount column: the gain or loss for a disposal, the amount carried
    // forward otherwise.
    if (rm != Remark::None) {
      put(page, land ? HRB430B::BIKO : HRB430A::BIKO, n, remark_label(rm));
      amount(HRB430A::BIKOGK, HRB430B::BIKOGK,
             r.get_int(rm == Remark::Disposal ? DKS::KS_JOKYOSONEKI : DKS::KS_JKURIGK));
    }
    // The rates of a declining-balance asset under the rules from April 2007; empty columns
    // when the lookup finds no rate.
    const auto rates = lookup_rates(rates_, {acquisition_letter(r), static_cast<std::int32_t>(date),
                                             static_cast<int>(r.get_int(DKS::KS_TAIYONEN)), static_cast<int>(method)});
    // A rate table that is not there finds no rate; one that could not be read stops the print.
    if (const RatesUnread* u = rates.unread(); u && u->status != files::status::kNotOpen && unread_.empty())
      unread_ = read_failure_text(u->fid, u->status);
    if (rates && rates->rules == Rules::New && method == kDeclining) {
      put_scaled(page, land ? HRB430B::KAITEI : HRB430A::KAITEI, n, rates->revised);
      put_scaled(page, land ? HRB430B::HOSYO : HRB430A::HOSYO, n, rates->guarantee);
      if (land) {
        // A scratch asset for the engine's calculation, holding only what the line and the rate
        // table supply; its other members keep their defaults. It must be complete before the
        // guarantee amount and the below-guarantee test use it.
        Asset a;
        a.rules = rates->rules;
        a.method = kDeclining;
        a.cost = r.get_int(DKS::KS_SYUTOKUGK);
        a.prev_book = r.get_int(DKS::KS_ZTYOBOGK);
        a.rate = rates->rate;
        a.guarantee_rate = rates->guarantee;
        put(page, HRB430B::HOSYOGK, n, cost_amounts(a, 0, 0).guarantee_amount);
        // The stored revised amount in the year it counts, below the guarantee amount.
        if (below_guarantee(a)) put(page, HRB430B::KAITEIGK, n, r.get_int(DKS::KS_KAITEIKAGAK));
      }
    }
    // One answer decides both whether the opening book value is printed and how the line is added
    // to the sums, so that the total agrees with the column above it.
    const bool opening = shows_opening(fy_, r);
    if (opening) amount(HRB430A::ZTYOBO, HRB430B::ZTYOBO, r.get_int(DKS::KS_ZTYOBOGK));
    sums_.add(r, opening);
  }
  // From here on the columns are common to assets and subtotals.
  amount(HRB430A::FUTUU, HRB430B::FUTUU, r.get_int(DKS::KS_FUTUUGK));
  amount(HRB430A::TOUKI, HRB430B::TOUKI, r.get_int(DKS::KS_TOUKIGK));
  amount(HRB430A::TTYOBO, HRB430B::TTYOBO, r.get_int(DKS::KS_TTYOBOGK));
  amount(HRB430A::TKEIHI, HRB430B::TKEIHI, r.get_int(DKS::KS_TKEIHIGK));
  if (land) {
    put(page, HRB430B::KURIKOSI, n, r.get_int(DKS::KS_KURIKOSI));
    put(page, HRB430B::TOKUBE, n, r.get_int(DKS::KS_TOKUBEGK));
    put(page, HRB430B::WARIMA, n, r.get_int(DKS::KS_WARIMAGK));
  }
}

// Uses what line() has gathered over all pages so far, not just the current one.
void Print430::total(std::string& page, int n) const {
  const bool land = landscape_;
  put(page, land ? HRB430B::NAME : HRB430A::NAME, n, sj("＊　総　合　計　＊"));
  const Sums& s = sums_;
  put(page, land ? HRB430B::SYUTOKU : HRB430A::SYUTOKU, n, s.cost);
  put(page, land ? HRB430B::FUTUU : HRB430A::FUTUU, n, s.ordinary);
  put(page, land ? HRB430B::TOUKI : HRB430A::TOUKI, n, s.year);
  put(page, land ? HRB430B::TTYOBO : HRB430A::TTYOBO, n, s.book);
  put(page, land ? HRB430B::TKEIHI : HRB430A::TKEIHI, n, s.expense);
  put(page, land ? HRB430B::ZTYOBO : HRB430A::ZTYOBO, n, s.opening);
  if (land) {
    put(page, HRB430B::KURIKOSI, n, s.carried_in);
    put(page, HRB430B::TOKUBE, n, s.special);
    put(page, HRB430B::WARIMA, n, s.extra);
  }
  // A sum of zero leaves both caption and amount blank, as on the lines.
  if (s.gain_loss != 0) {
    put(page, land ? HRB430B::BIKO : HRB430A::BIKO, n, remark_label(Remark::Disposal));
    put(page, land ? HRB430B::BIKOGK : HRB430A::BIKOGK, n, s.gain_loss);
  }
}

void Print430::head(std::string& page, int page_no) const {
  char* p = page.data();
  if (landscape_) {
    HRB430B::YMD.set(p, head_.ymd);
    HRB430B::MJCD.set(p, head_.company);
    HRB430B::MJNAM.set(p, head_.company_name);
    // The field has three digits, so page 1000 prints as 000.
    HRB430B::PAGE.set(p, static_cast<std::int64_t>(page_no % 1000));
    HRB430B::KISHU.set(p, head_.first_day);
    HRB430B::KIMATU.set(p, head_.last_day);
  } else {
    HRB430A::YMD.set(p, head_.ymd);
    HRB430A::MJCD.set(p, head_.company);
    HRB430A::MJNAM.set(p, head_.company_name);  // cut at a character boundary
    HRB430A::PAGE.set(p, static_cast<std::int64_t>(page_no % 1000));
    HRB430A::KISHU.set(p, head_.first_day);
    HRB430A::KIMATU.set(p, head_.last_day);
  }
}

// ---- HRB460A ---------------------------------------------------------------------------------

void Print460::line(std::string& page, int n, const WorkLine& l) {
  // The line's kind is not looked at here: whatever the reader's accept lets through is printed as
  // an asset and added to the totals, so accept must hold back subtotal lines.
  const DKS::Rec r = l.rec();
  const std::int64_t date = r.get_int(DKS::KS_SYUTOKUBI);
  put(page, HRB460A::CODE, n, r.get_int(DKS::KS_CODE));
  put(page, HRB460A::DASH, n, "- ");
  put(page, HRB460A::CODENO, n, r.get_int(DKS::KS_CODENO));
  put(page, HRB460A::SAIMOKU, n, r.get(DKS::KS_SAIMOKU));
  put(page, HRB460A::SYUTOKU, n, r.get_int(DKS::KS_SYUTOKUGK));
  put(page, HRB460A::YM, n, z9(date / 10000 % 100) + sj("年") + z9(date / 100 % 100) + sj("月"));
  put(page, HRB460A::YM_C, n, acquisition_month(r));
  put(page, HRB460A::KIKAN, n, z9(r.get_int(DKS::KS_SYOKIKAN)) + sj("ヶ月"));
  put(page, HRB460A::KURIKOSI, n, r.get_int(DKS::KS_KURIKOSI));
  put(page, HRB460A::TOKUBE, n, r.get_int(DKS::KS_TOKUBEGK));
  put(page, HRB460A::TOKUBE_REF, n, reference(r.get_int(DKS::KS_TOKUBEJOU), r.get_int(DKS::KS_TOKUBEKOU)));
  put(page, HRB460A::WARI, n, r.get_int(DKS::KS_JIGYOWARI));
  put(page, HRB460A::TOUKI, n, r.get_int(DKS::KS_TOUKIGK));
  const Remark rm = remark_of(r);
  // A disposal shows its date twice, plain and with its western calendar, and the disposal amount
  // rather than the gain or loss that Print430 prints. A carry-over puts its caption in both
  // remark fields and its amount in the same BAIKYAKU column.
  if (rm == Remark::Disposal) {
    put(page, HRB460A::BIKO, n, ymd_text(r.get_int(DKS::KS_JOKYOBI)));
    put(page, HRB460A::BIKO_C, n, common::calendar_date_text(r.get_int(DKS::KS_JOKYOBI), common::kWesternLetter));
    put(page, HRB460A::BAIKYAKU, n, r.get_int(DKS::KS_JOKYOGK));
  } else if (rm == Remark::CarryOver) {
    put(page, HRB460A::BIKO, n, remark_label(rm));
    put(page, HRB460A::BIKO_C, n, remark_label(rm));
    put(page, HRB460A::BAIKYAKU, n, r.get_int(DKS::KS_JKURIGK));
  }
  put(page, HRB460A::NAME, n, r.get(DKS::KS_KOUZOU));
  const bool opening = shows_opening(fy_, r);
  if (opening) put(page, HRB460A::ZTYOBO, n, r.get_int(DKS::KS_ZTYOBOGK));
  put(page, HRB460A::METHOD, n, method_word(r.get_int(DKS::KS_SYOKYAKUKB)));
  put(page, HRB460A::LIFE, n, zz9(r.get_int(DKS::KS_TAIYONEN)) + sj("年"));
  put_scaled(page, HRB460A::RATE, n, rate_digits(r));
  put(page, HRB460A::FUTUU, n, r.get_int(DKS::KS_FUTUUGK));
  put(page, HRB460A::WARIMA, n, r.get_int(DKS::KS_WARIMAGK));
  put(page, HRB460A::WARIMA_REF, n, reference(r.get_int(DKS::KS_WARIMAJOU), r.get_int(DKS::KS_WARIMAKOU)));
  put(page, HRB460A::PERCENT, n, "% ");
  put(page, HRB460A::TKEIHI, n, r.get_int(DKS::KS_TKEIHIGK));
  put(page, HRB460A::TTYOBO, n, r.get_int(DKS::KS_TTYOBOGK));
  // Must run exactly once per printed line, since total() has no other source.
  sums_.add(r, opening);
}

void Print460::total(std::string& page, int n) const {
  put(page, HRB460A::NAME, n, sj("＊　総　合　計　＊"));
  const Sums& s = sums_;
  put(page, HRB460A::SYUTOKU, n, s.cost);
  put(page, HRB460A::KURIKOSI, n, s.carried_in);
  put(page, HRB460A::TOKUBE, n, s.special);
  put(page, HRB460A::TOUKI, n, s.year);
  put(page, HRB460A::ZTYOBO, n, s.opening);
  put(page, HRB460A::FUTUU, n, s.ordinary);
  put(page, HRB460A::WARIMA, n, s.extra);
  put(page, HRB460A::TKEIHI, n, s.expense);
  put(page, HRB460A::TTYOBO, n, s.book);
  if (s.disposal != 0) put(page, HRB460A::BAIKYAKU, n, s.disposal);
}

void Print460::head(std::string& page, int page_no) const {
  char* p = page.data();
  HRB460A::NENDO.set(p, head_.year % 100);
  // The date fields of this form have six digits where HRB430 has eight, so the dates are
  // shortened first.
  HRB460A::YMD.set(p, calendar::six_digit_date(head_.ymd));
  HRB460A::PAGE.set(p, static_cast<std::int64_t>(page_no % 1000));
  HRB460A::MJCD.set(p, head_.company);
  HRB460A::MJNAM.set(p, head_.company_name);
  HRB460A::KISHU.set(p, calendar::six_digit_date(head_.first_day));
  HRB460A::KIMATU.set(p, calendar::six_digit_date(head_.last_day));
  // With their calendar: the year and the year's days in the company's (a western year of the
  // typed two digits in the century of the first day), the processing date in western years.
  const char letter = head_.calendar;
  // A letter without an era offset, such as '@', means western years.
  const bool western = !common::era_offset(letter);
  // With a first day of 20240101 and a typed year of 24, 20240101 / 1000000 is 20, and 20 * 100 +
  // 24 gives 2024. In an era calendar the typed year stands as it is, so 6 stays 6.
  const std::int64_t year = western ? head_.first_day / 1000000 * 100 + head_.year % 100 : head_.year % 100;
  HRB460A::NENDO_C.set(p, common::calendar_year_text(static_cast<int>(year), letter));
  HRB460A::YMD_C.set(p, common::calendar_slash_date(head_.ymd, common::kWesternLetter));
  HRB460A::KISHU_C.set(p, common::calendar_slash_date(head_.first_day, letter));
  HRB460A::KIMATU_C.set(p, common::calendar_slash_date(head_.last_day, letter));
}

}  // namespace hrb::assets
