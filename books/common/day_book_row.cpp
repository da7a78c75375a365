#include "books/common/day_book_row.h"


#include "common/records/dkm.h"
#include "common/records/szr.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::books {

AccountText account_text(files::KeyedFile& km, std::int64_t kmcd) {
  AccountText a;
  DKM::Rec r;
  r.set(DKM::KM_KMCD, kmcd);
  std::int64_t code = kmcd / 1000;
  if (km.read(r) == files::status::kOk) {
    a.found = true;
    a.short_name = std::string(r.get(DKM::KM_RNAM));
    code = r.get_int(DKM::KM_GBCD);
  } else {
    a.short_name = std::string(12, ' ');
  }
  const std::int64_t sub = kmcd % 1000;
  a.code = "(" + edited("999", code) + (sub == 0 ? "    " : "-" + edited("ZZ9", sub)) + ")";
  return a;
}

std::string tax_kind_text(std::int64_t zkbn) {
  switch (zkbn / 10 % 10) {
    case 1: return text::fit(sj("乗用車"), 6);
    case 2: return text::fit(sj("課税"), 6);
    case 7: return text::fit(sj("免税"), 6);
    case 8: return text::fit(sj("非課税"), 6);
    default: return std::string(6, ' ');
  }
}

TaxText tax_text(files::KeyedFile& zr, const DMT::Rec& p) {
  TaxText t;
  if (p.get_int(DMT::MT_LNSUB) != 0) return t;
  const std::int64_t zkbn = p.get_int(DMT::MT_ZKBN);
  SZR::Rec r;
  r.set(SZR::ZR_ZKBN, zkbn);
  if (zr.read(r) != files::status::kOk) return t;
  t.kind = tax_kind_text(zkbn);
  t.label = std::string(r.get(SZR::ZR_ZKBNNM2));
  return t;
}

DayBookRow day_book_row(files::KeyedFile& km, files::KeyedFile& zr, files::KeyedFile& mt, const DMT::Rec& p) {
  DayBookRow row;
  row.slip = p.get_int(DMT::MT_SWNO);
  row.date = p.get_int(DMT::MT_SWDT);
  row.line = p.get_int(DMT::MT_LNNO) * 10 + p.get_int(DMT::MT_LNSUB);
  row.amount = p.get_int(DMT::MT_AMOUNT);
  row.debit = account_text(km, p.get_int(DMT::MT_KMCD));
  row.credit = account_text(km, p.get_int(DMT::MT_TKMC));
  row.debit_tax = tax_text(zr, p);
  row.desc1 = std::string(p.get(DMT::MT_DESC1));
  row.desc2 = std::string(p.get(DMT::MT_DESC2));
  // The companion: the other side's posting of the same slip and line.  Only a companion that is
  // there gives the credit side's classes; a missing one leaves them blank.
  DMT::Rec c;
  c.set(DMT::MT_KIND, 1);
  c.set(DMT::MT_SWNO, row.slip);
  c.set(DMT::MT_LNNO, p.get_int(DMT::MT_LNNO));
  c.set(DMT::MT_LNSUB, p.get_int(DMT::MT_LNSUB));
  if (mt.read(c) == files::status::kOk) {
    row.companion = true;
    row.credit_tax = tax_text(zr, c);
  }
  return row;
}

}  // namespace hrb::books
