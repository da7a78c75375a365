#include "statements/common/line_fill.h"

#include "common/file_ids.h"
#include "statements/common/amounts.h"
#include "statements/common/parameters.h"

namespace hrb::statements {

files::Got<SKP::Rec> read_parameter_line(files::KeyedFile& skp, int kind, int table, int line) {
  SKP::Rec key;
  key.set(SKP::KP_KEY, SKP::key(kind, table, line));
  return skp.get(key);
}

std::string unreadable_line_message(files::FileStatus st) {
  return unreadable_parameters_message(common::FileIds().path("SKP "), st);
}

void set_line_name(char* rec, const files::X& field, const SKP::Rec& p, const AccountLookup& account) {
  const std::int64_t source = p.get_int(SKP::KP_NMTORI);
  if (source == 1) {
    if (const DKM::Rec* km = account(static_cast<int>(p.get_int(SKP::KP_KMCD.at(1)))))
      field.set(rec, km->get(DKM::KM_RNAM));
  } else if (source == 2) {
    field.set(rec, p.get(SKP::KP_KMNM));
  }
}

LineNotice fill_lines(char* rec, files::KeyedFile& skp, const AccountLookup& account, std::span<const int> reversed,
                      const LineTable& t) {
  for (int line = 1; line <= t.last; ++line) {
    const files::Got<SKP::Rec> got = read_parameter_line(skp, t.kind, t.table, line);
    if (got.failed()) return {LineNotice::Kind::Unreadable, line, got.status()};
    if (!got) continue;
    const SKP::Rec& p = *got;
    const LineSums s = line_sums(p, account, reversed);
    if (s.first_account_missing) return {LineNotice::Kind::WrongAccount, line};
    const bool first = t.split == 0 || line <= t.split;
    const LineColumns& c = first ? t.lines : *t.second;
    const int element = first ? line : line - t.split;
    if (!fits_field(s.closing, c.closing.digits) || (c.opening && !fits_field(s.opening, c.opening->digits)))
      return {LineNotice::Kind::TooWide, line};
    set_line_name(rec, c.name.at(element), p, account);
    if (c.opening) c.opening->at(element).set(rec, s.opening);
    c.closing.at(element).set(rec, s.closing);
  }
  return {};
}

}  // namespace hrb::statements
