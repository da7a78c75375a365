// The depreciation rows every hub's prints carry (the blue return's page 3, the income-and-expense
// statement's page 2): the schedule's entries in use, one a row, or, with more than the page
// lists, "計算書参照" in row 1's name and the count ("件数  12件") in row 2's, each cut to its
// field (the farm's eight bytes print "計算書参" and "件数  12"); and the totals of all the
// entries.  A print record names a row's fields after the schedule's columns (GENKANM, HUTU, …),
// each a field of rows a fixed stride apart; how it holds the acquisition date and the months of
// the year is the hub's setting.
//
//   constexpr statements::DepreciationPrint kRows{.listed = 8, .dates = statements::DateColumns::Digits};
//   statements::depreciation_rows<kRows, HRB150C>(page, ka);
//   const statements::DepreciationTotals t = statements::depreciation_totals(ka);
#pragma once

#include <cstdint>
#include <string>

#include "runtime/files/record.h"
#include "runtime/text/text.h"
#include "statements/common/print_fill.h"
#include "statements/common/schedule.h"

namespace hrb::statements {

// How a print record holds a row's acquisition date and the months depreciated this year.
enum class DateColumns {
  Digits,       // 取得年 SYUTOKUYY and 取得月 SYUTOKUMM, the months SYOKIKAN, as numbers
  ShortTexts,   // 取得年月 SYUTOKUYM as "YY.MM" and the months SYOKIKAN as "MM/12" (year_month, months_of_year)
};

struct DepreciationPrint {
  int listed = 8;   // the entries a page lists one a row; with more it refers to the schedule
  DateColumns dates = DateColumns::Digits;
};

// Schedule entry `entry` of the statement record into depreciation row `row` of the page.
template <DepreciationPrint kPrint, class P, class L>
void depreciation_row(typename P::Rec& p, int row, const files::Record<L>& ka, int entry) {
  if constexpr (kPrint.dates == DateColumns::ShortTexts) {
    p.set(P::SYUTOKUYM.at(row), year_month(ka.get_int(L::KA_G_SYUTOKUYY.at(entry)),
                                           ka.get_int(L::KA_G_SYUTOKUMM.at(entry))));
    p.set(P::SYOKIKAN.at(row), months_of_year(ka.get_int(L::KA_G_SYOKIKAN.at(entry))));
  } else {
    put_decimal(p, P::SYUTOKUYY.at(row), ka.get(L::KA_G_SYUTOKUYY.at(entry)));
    put_decimal(p, P::SYUTOKUMM.at(row), ka.get(L::KA_G_SYUTOKUMM.at(entry)));
    put_decimal(p, P::SYOKIKAN.at(row), ka.get(L::KA_G_SYOKIKAN.at(entry)));
  }
  p.set(P::GENKANM.at(row), ka.get(L::KA_G_GENKANM.at(entry)));
  put_decimal(p, P::MENSEKI.at(row), ka.get(L::KA_G_MENSEKI.at(entry)));
  put(p, P::SYUTOKUGAK.at(row), ka.get_int(L::KA_G_SYUTOKUGAK.at(entry)));
  put(p, P::KISOGAK.at(row), ka.get_int(L::KA_G_KISOGAK.at(entry)));
  p.set(P::HOHO.at(row), ka.get(L::KA_G_HOHO.at(entry)));
  put_decimal(p, P::TAIYO.at(row), ka.get(L::KA_G_TAIYO.at(entry)));
  put_decimal(p, P::SYORIT.at(row), ka.get(L::KA_G_SYORIT.at(entry)));
  put(p, P::HUTU.at(row), ka.get_int(L::KA_G_HUTU.at(entry)));
  put(p, P::WARI.at(row), ka.get_int(L::KA_G_WARI.at(entry)));
  put(p, P::GOKEI.at(row), ka.get_int(L::KA_G_GOKEI.at(entry)));
  put(p, P::WARIA.at(row), ka.get_int(L::KA_G_WARIA.at(entry)));
  put(p, P::KEIHI.at(row), ka.get_int(L::KA_G_KEIHI.at(entry)));
  put(p, P::ZANDAKA.at(row), ka.get_int(L::KA_G_ZANDAKA.at(entry)));
}

// The entries in use one a row, wherever they stand in the schedule, or the reference with the
// count when there are more than the page lists.
template <DepreciationPrint kPrint, class P, class L>
void depreciation_rows(typename P::Rec& p, const files::Record<L>& ka) {
  const ScheduleEntries entries = schedule_entries(ka, kPrint.listed);
  if (entries.count > kPrint.listed) {
    p.set(P::GENKANM.at(1), sj("計算書参照"));
    p.set(P::GENKANM.at(2), sj("件数  ") + (entries.count < 10 ? "0" : "") + std::to_string(entries.count) + sj("件"));
    return;
  }
  for (std::size_t i = 0; i < entries.listed.size(); ++i)
    depreciation_row<kPrint, P>(p, static_cast<int>(i) + 1, ka, entries.listed[i]);
}

// The totals of the five amount columns over every entry the schedule can hold.
struct DepreciationTotals {
  std::int64_t hutu = 0, wari = 0, gokei = 0, keihi = 0, zandaka = 0;
};
template <class L>
DepreciationTotals depreciation_totals(const files::Record<L>& ka) {
  DepreciationTotals t;
  for (int e = 1; e <= kScheduleAssets; ++e) {
    t.hutu += ka.get_int(L::KA_G_HUTU.at(e));
    t.wari += ka.get_int(L::KA_G_WARI.at(e));
    t.gokei += ka.get_int(L::KA_G_GOKEI.at(e));
    t.keihi += ka.get_int(L::KA_G_KEIHI.at(e));
    t.zandaka += ka.get_int(L::KA_G_ZANDAKA.at(e));
  }
  return t;
}

// The totals into row `row` of the page's rows (the general and real-estate pages' row 9).
template <class P>
void put_depreciation_totals(typename P::Rec& p, int row, const DepreciationTotals& t) {
  put(p, P::HUTU.at(row), t.hutu);
  put(p, P::WARI.at(row), t.wari);
  put(p, P::GOKEI.at(row), t.gokei);
  put(p, P::KEIHI.at(row), t.keihi);
  put(p, P::ZANDAKA.at(row), t.zandaka);
}

}  // namespace hrb::statements
