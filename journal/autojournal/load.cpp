#include "journal/autojournal/load.h"

#include <algorithm>
#include <cstring>

#include "common/records/dtm.h"

#include "journal/autojournal/engine.h"

namespace hrb::autojournal {

namespace {

// A field's bytes as they stand, into a work-line field of the same width (a malformed number is
// kept for the row to show).
void copy_bytes(DPB::Rec& line, const files::Zoned& to, std::string_view from) {
  std::memcpy(line.data() + to.off, from.data(), std::min<std::size_t>(from.size(), to.digits));
}

void set_mark(DPB::Rec& line, const files::Zoned& mark, int v) { line.set(mark, std::int64_t{v}); }
int mark(const DPB::Rec& line, const files::Zoned& m) { return static_cast<int>(line.get_int(m)); }

// A 3-digit code field: its value, or mark 2 with its bytes kept.
void load_code(DPB::Rec& line, const files::Zoned& to, const files::Zoned& m, std::string_view from) {
  Number n = parse_number(from, false);
  if (n.ok && n.digits <= 3) {
    line.set(to, n.value);
  } else {
    copy_bytes(line, to, from);
    set_mark(line, m, 2);
  }
}

std::int64_t class_of(std::string_view d1, std::string_view d3) {
  const char a = d1[0] == ' ' ? '0' : d1[0];
  const char c = d3[0] == ' ' ? '0' : d3[0];
  const int x1 = a >= '0' && a <= '9' ? a - '0' : 0;
  const int x3 = c >= '0' && c <= '9' ? c - '0' : 9;
  return x1 * 1000 + x3 * 10;
}

// One side's account check: the main account, then its sub-account.
void check_side(DPB::Rec& line, Masters& masters, const files::Zoned& main, const files::Zoned& sub,
                const files::Zoned& main_mark, const files::Zoned& sub_mark, int* internal) {
  if (mark(line, main_mark) >= 2) return;
  const int code = static_cast<int>(line.get_int(main));
  DKM::Rec km;
  const Lookup l = masters.account(code, 0, km);
  if (l != Lookup::Found) {
    set_mark(line, main_mark, 1);
    return;
  }
  if (internal) *internal = static_cast<int>(km.get_int(DKM::KM_SYCD));
  if (mark(line, main_mark) != 0 || mark(line, sub_mark) >= 2) return;
  const int s = static_cast<int>(line.get_int(sub));
  if (km.get_int(DKM::KM_HJKB) == 1 && s == 0) set_mark(line, sub_mark, 1);
  DKM::Rec km_sub;
  if (masters.account(code, s, km_sub) != Lookup::Found) set_mark(line, sub_mark, 1);
}

// What the messages say of the lines they name that are neither shown nor posted.
constexpr char kNotShown[] = "これらの行は表示も更新もされません。";

}  // namespace

Company company_of(const DJM::Rec& jm, int input_method) {
  Company co;
  co.code = jm.get_int(DJM::JM_JCOD);
  co.input_method = input_method;
  co.date_rule = journal::date_rule(jm);
  co.range = {jm.get_int(DJM::JM_KYMD), jm.get_int(DJM::JM_SYMD.at(20))};
  return co;
}

Lookup FileMasters::looked_up(files::FileStatus st, const char* id) {
  if (st.ok()) return Lookup::Found;
  if (st == files::status::kNotFound) return Lookup::Missing;
  if (failure_.ok()) {
    failure_ = st;
    failure_id_ = id;
  }
  return Lookup::Failed;
}

Lookup FileMasters::account(int external, int sub, DKM::Rec& out) {
  DKM::Rec key;
  key.set(DKM::KM_GBCD, std::int64_t{external});
  key.set(DKM::KM_HJCD, std::int64_t{sub});
  const files::Got<DKM::Rec> a = km_.get(std::move(key), 1);
  if (a) out = *a;   // only an account read: nothing of a failed read reaches the caller
  return looked_up(a.status(), "DKM ");
}

Lookup FileMasters::description(int number) {
  DTM::Rec key;
  key.set(DTM::TM_TKNO, std::int64_t{number});
  return looked_up(tm_.get(std::move(key)).status(), "DTM ");
}

void data_check(DPB::Rec& line, const Company& co, Masters& masters, Internal* found) {
  if (mark(line, DPB::DPB_ER_SWDT) < 2) {
    // The entry screens' rule: a calendar date (29 February in the years it has one, the
    // closing-adjustment day 99) from the fiscal year's start to its last entry date.
    const journal::DateCheck c =
        journal::check_entry_date(line.get_int(DPB::DPB_SWDT), co.date_rule, co.range, nullptr);
    set_mark(line, DPB::DPB_ER_SWDT, c == journal::DateCheck::Ok ? 0 : 1);
  }
  check_side(line, masters, DPB::DPB_KAR1, DPB::DPB_KAR2, DPB::DPB_ER_KAR1, DPB::DPB_ER_KAR2,
             found ? &found->debit : nullptr);
  check_side(line, masters, DPB::DPB_KAS1, DPB::DPB_KAS2, DPB::DPB_ER_KAS1, DPB::DPB_ER_KAS2,
             found ? &found->credit : nullptr);
  if (mark(line, DPB::DPB_ER_TKNO) < 2) {
    const std::int64_t t = line.get_int(DPB::DPB_TKNO);
    if (t > 0 && masters.description(static_cast<int>(t)) != Lookup::Found) set_mark(line, DPB::DPB_ER_TKNO, 1);
  }
}

bool is_error_line(const DPB::Rec& line) {
  return mark(line, DPB::DPB_ER_SWDT) > 0 || line.get_int(DPB::DPB_KINGK) == 0 ||
         mark(line, DPB::DPB_ER_KAR1) > 0 || mark(line, DPB::DPB_ER_KAR2) > 0 ||
         mark(line, DPB::DPB_ER_KAS1) > 0 || mark(line, DPB::DPB_ER_KAS2) > 0 ||
         mark(line, DPB::DPB_ER_TKNO) > 0 ||
         // a tax amount of the link that was no number
         mark(line, DPB::DPB_ER_KINGKZR) == 2 || mark(line, DPB::DPB_ER_KINGKZS) == 2;
}

bool foreign_line(const DPB::Rec& line) { return mark(line, DPB::DPB_ER_JMCD) != 0; }

DPB::Rec load_line(const DPA::Rec& link, const Company& co, Masters& masters) {
  // An initialized line copied, not initialized field by field (once per line loaded).
  static const DPB::Rec blank = [] {
    DPB::Rec b;
    b.initialize();
    return b;
  }();
  DPB::Rec line = blank;
  line.set(DPB::DPB_GYNO, link.get_int(DPA::DPA_GYNO));
  // A company code that is no number still makes a work line, so that the line is counted,
  // told and kept in the text like another company's.
  const std::string_view company_text = link.get(DPA::DPA_JMCD);
  const Number company = parse_number(company_text, false);
  if (!company.ok || company.digits > 6) {
    copy_bytes(line, DPB::DPB_JMCD, company_text);
    set_mark(line, DPB::DPB_ER_JMCD, 2);
  } else {
    line.set(DPB::DPB_JMCD, company.value);
    if (company.value != co.code) set_mark(line, DPB::DPB_ER_JMCD, 1);
  }

  // Date: eight digits (leading blanks as zeros), the year brought into the company's calendar.
  const std::string_view date_text = link.get(DPA::DPA_SWDT);
  const Number date = parse_number(date_text, false);
  if (date.ok && !date.blank && date.digits <= 8) {
    std::int64_t d = date.value;
    const std::int64_t year = d / 10000, offset = co.date_rule.era_offset;
    if (co.date_rule.calendar_type == 1 && year >= offset) d -= offset * 10000;
    else if (co.date_rule.calendar_type != 1 && year < offset) d += offset * 10000;
    line.set(DPB::DPB_SWDT, d);
  } else {
    copy_bytes(line, DPB::DPB_SWDT, date_text);
    set_mark(line, DPB::DPB_ER_SWDT, 2);
  }

  // Amount: zero is mark 1, no number (or more than 11 digits) mark 2; both leave it 0.
  const Number amount = parse_number(link.get(DPA::DPA_KINGK), true);
  if (!amount.ok || amount.digits > 11) set_mark(line, DPB::DPB_ER_KINGK, 2);
  else if (amount.value == 0) set_mark(line, DPB::DPB_ER_KINGK, 1);
  else line.set(DPB::DPB_KINGK, amount.value);

  load_code(line, DPB::DPB_KAR1, DPB::DPB_ER_KAR1, link.get(DPA::DPA_KAR1));
  load_code(line, DPB::DPB_KAR2, DPB::DPB_ER_KAR2, link.get(DPA::DPA_KAR2));
  load_code(line, DPB::DPB_KAS1, DPB::DPB_ER_KAS1, link.get(DPA::DPA_KAS1));
  load_code(line, DPB::DPB_KAS2, DPB::DPB_ER_KAS2, link.get(DPA::DPA_KAS2));
  load_code(line, DPB::DPB_TKNO, DPB::DPB_ER_TKNO, link.get(DPA::DPA_TKNO));
  line.set(DPB::DPB_TEK1, link.get(DPA::DPA_TEK1));
  line.set(DPB::DPB_TEK2, link.get(DPA::DPA_TEK2));

  const char zkbn = link.get(DPA::DPA_ZKBN)[0];
  line.set(DPB::DPB_ZKBN, std::int64_t{zkbn == '1' ? 1 : 0});
  const char zekb = link.get(DPA::DPA_ZEKB)[0];
  line.set(DPB::DPB_ZEKB, std::int64_t{zekb == '1' ? 1 : zekb == '2' ? 2 : co.input_method});
  line.set(DPB::DPB_ZEIKBZR, class_of(link.get(DPA::DPA_ZEIKBZR1), link.get(DPA::DPA_ZEIKBZR3)));
  line.set(DPB::DPB_ZEIKBZS, class_of(link.get(DPA::DPA_ZEIKBZS1), link.get(DPA::DPA_ZEIKBZS3)));

  // The link's own tax amounts are not used (the tax is computed from the line): a non-zero one
  // is marked 1, one that is no number 2.
  auto tax_mark = [&](const files::X& from, const files::Zoned& m) {
    const Number t = parse_number(link.get(from), true);
    if (!t.ok || t.digits > 11) set_mark(line, m, 2);
    else if (t.value != 0) set_mark(line, m, 1);
  };
  tax_mark(DPA::DPA_KINGKZR, DPB::DPB_ER_KINGKZR);
  tax_mark(DPA::DPA_KINGKZS, DPB::DPB_ER_KINGKZS);

  data_check(line, co, masters);
  return line;
}

void OtherCompanyLines::count(const DPB::Rec& line, std::int64_t text_line) {
  ++lines;
  if (line.get_int(DPB::DPB_ER_JMCD) != 1) return;
  if (other++ == 0) {
    first_line = text_line;
    first_code = line.get_int(DPB::DPB_JMCD);
  }
}

std::string other_company_message(const OtherCompanyLines& o) {
  if (o.other == 0) return {};
  if (o.other == o.lines) {
    std::string code = std::to_string(o.first_code);
    code.insert(0, code.size() < 6 ? 6 - code.size() : 0, '0');
    return "この会計リンクデータは別の会社（会社コード" + code + "）のものです。";
  }
  return "別の会社の行が" + std::to_string(o.other) + "行あります（最初は" + std::to_string(o.first_line) +
         "行目）。" + kNotShown;
}

void MalformedLines::count(const DPB::Rec& line, const Company& co, std::int64_t text_line, TooLong too_long_fields) {
  auto add = [&](Lines& l) {
    if (l.lines++ < kNamed) l.first.push_back(text_line);
  };
  // A line with no company code of its own is no line of the company's: its fields are not told.
  if (mark(line, DPB::DPB_ER_JMCD) == 2) {
    add(bad_companies);
    return;
  }
  if (mark(line, DPB::DPB_ER_SWDT) == 1 &&
      journal::check_entry_date(line.get_int(DPB::DPB_SWDT), co.date_rule, co.range, nullptr) == journal::DateCheck::Bad)
    add(bad_dates);
  // A journal line that misses its date, its amount or a main account (the text gave none:
  // blanks, or the amount or the account 0).
  const std::string_view date_bytes(line.data() + DPB::DPB_SWDT.off, DPB::DPB_SWDT.len());
  const bool no_date = date_bytes.find_first_not_of(' ') == std::string_view::npos;
  std::string missing_names = no_date ? "日付" : "";
  auto add_missing = [&](std::string_view name) { missing_names += (missing_names.empty() ? "" : "、") + std::string(name); };
  if (mark(line, DPB::DPB_ER_KINGK) == 1) add_missing("金額");
  struct Main {
    const files::Zoned* code;
    const files::Zoned* mark;
    std::string_view name;
  };
  for (const Main& m : {Main{&DPB::DPB_KAR1, &DPB::DPB_ER_KAR1, "借方科目"}, Main{&DPB::DPB_KAS1, &DPB::DPB_ER_KAS1, "貸方科目"}})
    if (mark(line, *m.mark) == 1 && line.get_int(*m.code) == 0) add_missing(m.name);
  // Each mark with its name and the field of the link work record it comes from (none: the
  // description number is no field of the link).
  struct Field {
    const files::Zoned* mark;
    std::string_view name;
    const files::X* link;
  };
  static constexpr Field kFields[] = {
      {&DPB::DPB_ER_SWDT, "日付", &DPA::DPA_SWDT},          {&DPB::DPB_ER_KINGK, "金額", &DPA::DPA_KINGK},
      {&DPB::DPB_ER_KAR1, "借方科目", &DPA::DPA_KAR1},      {&DPB::DPB_ER_KAR2, "借方補助", &DPA::DPA_KAR2},
      {&DPB::DPB_ER_KAS1, "貸方科目", &DPA::DPA_KAS1},      {&DPB::DPB_ER_KAS2, "貸方補助", &DPA::DPA_KAS2},
      {&DPB::DPB_ER_TKNO, "摘要No", nullptr},               {&DPB::DPB_ER_KINGKZR, "借方消費税", &DPA::DPA_KINGKZR},
      {&DPB::DPB_ER_KINGKZS, "貸方消費税", &DPA::DPA_KINGKZS}};
  std::string unreadable_names, long_names;
  for (const Field& f : kFields) {
    if (mark(line, *f.mark) != 2 || (f.mark == &DPB::DPB_ER_SWDT && no_date)) continue;
    const bool long_number = f.link && too_long_field(too_long_fields, *f.link);
    std::string& names = long_number ? long_names : unreadable_names;
    names += (names.empty() ? "" : "、") + std::string(f.name);
  }
  for (auto [named, names] :
       {std::pair{&missing, &missing_names}, std::pair{&unreadable, &unreadable_names}, std::pair{&too_long, &long_names}})
    if (!names->empty() && named->lines++ < kNamed) named->first.emplace_back(text_line, std::move(*names));
}

std::string malformed_message(const MalformedLines& m) {
  const std::string_view shown_red = "これらの行はエラーとして表示され、更新されません。";
  std::string s;
  auto notice = [&](std::string_view head, std::size_t lines, const std::vector<std::string>& first,
                    std::string_view meaning) {
    if (lines == 0) return;
    if (!s.empty()) s += "\n";
    s += std::string(head) + std::to_string(lines) + "行あります：";
    for (std::size_t i = 0; i < first.size(); ++i) s += (i ? "、" : "") + first[i];
    if (lines > first.size()) s += "ほか";
    s += "。" + std::string(meaning);
  };
  auto named = [](const MalformedLines::Named& n) {
    std::vector<std::string> out;
    for (const auto& [line, names] : n.first) out.push_back(std::to_string(line) + "行目（" + names + "）");
    return out;
  };
  auto listed = [](const MalformedLines::Lines& l) {
    std::vector<std::string> out;
    for (const std::int64_t line : l.first) out.push_back(std::to_string(line) + "行目");
    return out;
  };
  notice("会社コードが6桁以内の数字でない行が", m.bad_companies.lines, listed(m.bad_companies), kNotShown);
  notice("日付、金額か科目のない行が", m.missing.lines, named(m.missing), shown_red);
  notice("数値として読めない項目のある行が", m.unreadable.lines, named(m.unreadable), shown_red);
  notice("桁数が多すぎる項目のある行が", m.too_long.lines, named(m.too_long), shown_red);
  notice("暦にない日付の行が", m.bad_dates.lines, listed(m.bad_dates), shown_red);
  return s;
}

}  // namespace hrb::autojournal
