#include "books/statement_layout/print.h"

#include <stdexcept>

#include "books/common/period_sums.h"
#include "books/statement_layout/february.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::books::statement {
namespace {

// A box holds digit d when it is d followed by nothing but spaces.
bool holds(std::string_view box, char d) {
  return !box.empty() && box[0] == d && text::rtrim(box.substr(1)).empty();
}

template <class P>
void fill(const Table& t, const std::vector<RowSpan>& spans, bool last_only_when_shown, const PrintHead& head,
          std::int64_t from, std::int64_t to, typename P::Rec& rec) {
  for (const RowSpan& s : spans) {
    for (int r = s.first, line = s.line; r <= s.last; ++r, ++line) {
      const Row& row = t.row(r);
      // Row 229 (account 999) prints only when it is shown, its name too.
      if (last_only_when_shown && r == kRows && row.kind == 0) continue;
      rec.set(P::NAME.at(line), row.name);   // its first 14 bytes, never half a character
      if (row.kind == 0) continue;
      // Each figure whole, or the mark of its sign where its field (the debits' and credits' ten
      // digits, the balances' eleven, the ratio's 999.9) cannot hold it.
      print::put_whole(rec, P::ZEN.at(line), row.forward);
      print::put_whole(rec, P::KAR.at(line), row.dr);
      print::put_whole(rec, P::KAS.at(line), row.cr);
      print::put_whole(rec, P::ZAN.at(line), row.balance);
      print::put_decimal(rec, P::KOSEI.at(line), Decimal::from_scaled(row.ratio, 1));
    }
  }
  rec.set(P::COMPANY, static_cast<long long>(head.company % 1000000));
  rec.set(P::COMPANY_NAME, head.name);
  const std::int64_t cut = P::kDateDigits == 8 ? 100000000 : 1000000;
  rec.set(P::FROM, static_cast<long long>(from % cut));
  rec.set(P::TO, static_cast<long long>(to % cut));
}

template <class P>
void emit(const Table& t, Edition ed, char letter, const PrintHead& head, std::int64_t from, std::int64_t to,
          const std::function<void(std::string_view, std::string_view)>& write) {
  typename P::Rec rec;
  fill<P>(t, page_rows(ed, letter), letter >= 'F', head, from, to, rec);
  write(form_name(ed, letter), rec.view());
}

}  // namespace

std::string form_name(Edition ed, char letter) {
  return std::string(ed == Edition::NetAssets ? "HRB095" : "HRB090") + letter;
}

std::vector<char> print_order(std::string_view naiyo, std::string_view jyun, std::int64_t business_type) {
  const std::vector<char> bs{'C', 'D'};
  const std::vector<char> pl{'E', business_type == 1 ? 'F' : business_type == 2 ? 'G' : 'H'};
  auto join = [](std::vector<char> a, const std::vector<char>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  if (holds(naiyo, '1')) return holds(jyun, '1') ? join(bs, pl) : join(pl, bs);
  if (holds(naiyo, '2')) return bs;
  if (holds(naiyo, '3')) return pl;
  return {};
}

std::vector<RowSpan> page_rows(Edition ed, char letter) {
  switch (letter) {
    case 'C': return {{1, 55, 1}};
    case 'D':
      // The capital edition passes over row 96, its line of account 414.
      if (ed == Edition::Capital) return {{56, 95, 1}, {97, 101, 41}, {102, 107, 50}};
      return {{56, 100, 1}, {101, 106, 50}};
    case 'E': return {{120, 174, 1}};
    case 'F':
    case 'G': return {{175, 192, 1}, {193, 228, 20}, {229, 229, 56}};
    case 'H': return {{175, 192, 1}, {229, 229, 19}};
    default: throw std::invalid_argument("statement print: no page " + std::string(1, letter));
  }
}

void print_page(const Table& t, char letter, const PrintHead& head, PeriodDateTable& periods,
                const std::function<void(std::string_view, std::string_view)>& write) {
  auto date = [&](int p, bool first) -> std::int64_t& {
    // The closing adjustments' own date is a day 99: either end prints the year's last day.
    if (p == 14) return periods[13].last;
    return first ? periods[static_cast<std::size_t>(p)].first : periods[static_cast<std::size_t>(p)].last;
  };
  std::int64_t& from = date(t.s, true);
  from = february_end(from, head.date_style, head.year_offset);
  std::int64_t& to = date(t.e, false);
  to = february_end(to, head.date_style, head.year_offset);
  switch (letter) {
    case 'C':
    case 'D':
    case 'E': emit<PageCDE>(t, t.edition, letter, head, from, to, write); break;
    case 'F': emit<PageF>(t, t.edition, letter, head, from, to, write); break;
    case 'G': emit<PageG>(t, t.edition, letter, head, from, to, write); break;
    case 'H': emit<PageH>(t, t.edition, letter, head, from, to, write); break;
    default: throw std::invalid_argument("statement print: no page " + std::string(1, letter));
  }
}

}  // namespace hrb::books::statement
