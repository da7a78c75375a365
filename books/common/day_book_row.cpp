/*
 * Builds one day book row from a posting, looking up account names, tax classes and the matching
 * posting of the other side. day_book_row calls account_text for both account codes and tax_text
 * for each posting's tax class. A record that is not found leaves blank or default text and the
 * row goes on; a failed read ends the row and is reported with the file it came from.
 */
#include "books/common/day_book_row.h"


#include "common/records/dkm.h"
#include "common/records/szr.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::books {

files::Got<AccountText> account_text(files::KeyedFile& km, std::int64_t kmcd) {
  AccountText a;
  DKM::Rec k;
  k.set(DKM::KM_KMCD, kmcd);
  const files::Got<DKM::Rec> r = km.get(k);
  if (r.failed()) return {r.status(), a};
  // Used when the master lacks the account: the digits above the last three stand in for the
  // record's own KM_GBCD.
  std::int64_t code = kmcd / 1000;
  if (r) {
    a.found = true;
    a.short_name = std::string(r->get(DKM::KM_RNAM));
    code = r->get_int(DKM::KM_GBCD);
  } else {
    a.short_name = std::string(12, ' ');
  }
  const std::int64_t sub = kmcd % 1000;
  // 123045 without a master record gives "(123- 45)"; a sub-code of 0 becomes four blanks, which
  // keeps the width the same.
  a.code = "(" + edited("999", code) + (sub == 0 ? "    " : "-" + edited("ZZ9", sub)) + ")";
  return {files::status::kOk, std::move(a)};
}

std::string tax_kind_text(std::int64_t zkbn) {
  // The tens digit decides: 21 gives 2, the taxable class.
  switch (zkbn / 10 % 10) {
    case 1: return text::fit(sj("乗用車"), 6);
    case 2: return text::fit(sj("課税"), 6);
    case 7: return text::fit(sj("免税"), 6);
    case 8: return text::fit(sj("非課税"), 6);
    default: return std::string(6, ' ');
  }
}

files::Got<TaxText> tax_text(files::KeyedFile& zr, const DMT::Rec& p) {
  TaxText t;
  // A nonzero sub-line returns the default text without reading the tax file.
  if (p.get_int(DMT::MT_LNSUB) != 0) return {files::status::kOk, t};
  const std::int64_t zkbn = p.get_int(DMT::MT_ZKBN);
  SZR::Rec k;
  k.set(SZR::ZR_ZKBN, zkbn);
  const files::Got<SZR::Rec> r = zr.get(k);
  if (r.failed()) return {r.status(), t};
  // Not found is still kOk, so the caller sees no error, and the kind stays unset too.
  if (!r) return {files::status::kOk, t};
  t.kind = tax_kind_text(zkbn);
  t.label = std::string(r->get(SZR::ZR_ZKBNNM2));
  return {files::status::kOk, std::move(t)};
}

MadeRow day_book_row(files::KeyedFile& km, files::KeyedFile& zr, files::KeyedFile& mt, const DMT::Rec& p) {
  DayBookRow row;
  // The row built so far is dropped; the pointer refers to the caller's own file object.
  const auto failed = [&](files::FileStatus st, const files::KeyedFile& f) {
    return MadeRow{files::Got<DayBookRow>(st, {}), &f};
  };
  row.slip = p.get_int(DMT::MT_SWNO);
  row.date = p.get_int(DMT::MT_SWDT);
  row.line = p.get_int(DMT::MT_LNNO) * 10 + p.get_int(DMT::MT_LNSUB);
  row.amount = p.get_int(DMT::MT_AMOUNT);
  const files::Got<AccountText> debit = account_text(km, p.get_int(DMT::MT_KMCD));
  if (!debit) return failed(debit.status(), km);
  const files::Got<AccountText> credit = account_text(km, p.get_int(DMT::MT_TKMC));
  if (!credit) return failed(credit.status(), km);
  const files::Got<TaxText> tax = tax_text(zr, p);
  if (!tax) return failed(tax.status(), zr);
  row.debit = *debit;
  row.credit = *credit;
  row.debit_tax = *tax;
  row.desc1 = std::string(p.get(DMT::MT_DESC1));
  row.desc2 = std::string(p.get(DMT::MT_DESC2));
  // The companion: the other side's posting of the same slip and line.  Only a companion that is
  // there gives the credit side's classes; a missing one leaves them blank.
  DMT::Rec c;
  // The key takes slip, line and sub-line from the posting, but kind is fixed at 1.
  c.set(DMT::MT_KIND, 1);
  c.set(DMT::MT_SWNO, row.slip);
  c.set(DMT::MT_LNNO, p.get_int(DMT::MT_LNNO));
  c.set(DMT::MT_LNSUB, p.get_int(DMT::MT_LNSUB));
  const files::Got<DMT::Rec> companion = mt.get(c);
  if (companion.failed()) return failed(companion.status(), mt);
  if (companion) {
    const files::Got<TaxText> other = tax_text(zr, *companion);
    if (!other) return failed(other.status(), zr);
    row.companion = true;
    row.credit_tax = *other;
  }
  return {files::Got<DayBookRow>(files::status::kOk, std::move(row))};
}

}  // namespace hrb::books
