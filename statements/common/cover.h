// The cover particulars a statements hub proposes from the company master, when its aggregation
// or its cover page made or re-initialised the statement record: the trade name, the name, the
// address, the statement year with its era and today as an era date with its era (every hub and
// both covers of a hub by this one proposal).  Each record keeps what its fields hold (cut on a
// character: the farm record's farm name is 16 bytes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/opening.h"
#include "common/records/djm.h"
#include "runtime/decimal/day.h"
#include "runtime/files/record.h"
#include "runtime/form/program.h"

namespace hrb::statements {

// The cover particulars proposed after the statement data was created or re-initialised.
struct CoverProposal {
  std::string trade_name, name, address1, address2;   // CP932, as the company master holds them
  std::string era;                                     // the era of the statement year, 4 bytes
  int statement_year = 0;                              // era year of the statement, 0-99
  std::string prepared_era;                            // the era of today, 4 bytes
  int prepared = 0;                                    // today as era year, month, day: YYMMDD
  int from_month = 1, from_day = 1, to_month = 12, to_day = 31;
};

// From the company master record (the empty record when it cannot be read) and today's date
// (yyyymmdd).  The statement year: digits 3 and 4 of the fiscal-year start under a calendar
// kind of 1 (dates kept in era years), beside the company's era; else the start's year in the
// company's era where that era holds a day of the year, and in the era the table of eras gives
// the start where it does not (common::era_of_date: 2018 beside 令和 is 平成 30).  Today the same
// way, by the day.  A company without an era the table knows counts from its offset (none: the
// western year's last two digits).
[[nodiscard]] CoverProposal cover_proposal(const DJM::Rec& company, std::int32_t today);

// The current company's master record "1" read into `jm`, read only, for page `p`: Read;
// NoCompany, `jm` blank and nothing told, when no company is current or its master has no
// record "1"; Failed when the control file or the master could not be opened or read, told through
// the page's boxes by the file's name and its code (common::open_company_master), never a blank
// company taken for the company's own.
[[nodiscard]] common::MasterOpening read_company_master(form::Program& p, DJM::Rec& jm);

// A cover page's particulars: each entry field with the record field it shows and stores.
struct CoverText {
  std::string_view control;
  files::X field;
};
struct CoverNumber {
  std::string_view control;
  files::Zoned field;
};

// The controls a cover page puts the proposals in (empty: the page has no such field).
struct CoverControls {
  std::string_view trade_name, name, address1, address2, from_month, from_day, to_month, to_day;
  std::string_view era, prepared_era, statement_year, prepared;
};

// Says which field each particular's control stores into (Program::stores_into), in the page's
// constructor.
inline void declare_cover(form::Program& p, std::span<const CoverText> texts, std::span<const CoverNumber> numbers) {
  for (const CoverText& t : texts) p.stores_into(t.control, 0, t.field);
  for (const CoverNumber& n : numbers) p.stores_into(n.control, 0, n.field);
}

// Shows the particulars of record `r`, a number of 0 as an empty field (an empty date blank,
// not "0年 0月 0日" or "00/00/00", whatever its picture); stores them as typed, texts cut to
// their fields and numbers to their digits (nothing is checked).
template <class Rec>
void show_cover(const form::Program& p, const Rec& r, std::span<const CoverText> texts,
                std::span<const CoverNumber> numbers) {
  for (const CoverText& t : texts) p.field(t.control).set_text(r.get(t.field));
  for (const CoverNumber& n : numbers) {
    if (const std::int64_t v = r.get_int(n.field); v != 0)
      p.field(n.control).set_value(v);
    else
      p.field(n.control).clear();
  }
}
template <class Rec>
void store_cover(const form::Program& p, Rec& r, std::span<const CoverText> texts, std::span<const CoverNumber> numbers) {
  for (const CoverText& t : texts) r.set(t.field, p.field(t.control).text(t.field.len));
  for (const CoverNumber& n : numbers) r.set(n.field, p.field(n.control).value().to_int());
}

// Puts the proposals of the company master and today on the page (not into the record); blanks
// where no company is current or its master has no record "1".  A company master that fails to
// open or read is told by its name and kind (common::open_company_master) and nothing is
// proposed: false, for the page to close without storing (PageFrame::give_up), as a cover stored
// with blanks for particulars it could not read would pass for the company's own.
[[nodiscard]] bool propose_cover(form::Program& p, const CoverControls& c);

// The years the dates of a statement's pages count in where they show no era of their own: those
// of the era its cover names (the record's era name, 4 bytes CP932), else of the era today is in
// (a statement whose cover names none yet).
days::Years statement_years(std::string_view era_name);
// The cover's year of the statement (年分, declared a year of an era) counts in the years of the
// era the cover's era field shows as its typing ends, as statement_years takes that name.
void statement_year_field(form::Program& p, std::string_view year, std::string_view era);

}  // namespace hrb::statements
