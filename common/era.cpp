#include "common/era.h"

#include <stdexcept>

#include "common/file_ids.h"
#include "runtime/decimal/day.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

// The first 4 bytes of a name field, padded with blanks.
std::string name4(std::string_view s) { return text::fit(s.substr(0, std::min<std::size_t>(s.size(), 4)), 4); }

bool blank_from(std::string_view s, std::size_t at) { return at >= s.size() || text::is_blank(s.substr(at)); }

}  // namespace

const std::array<Era, 5>& eras() {
  static const std::array<Era, 5> k{{
      {'M', "明治", 1867, days::kFirstEraDay},
      {'T', "大正", 1911, 19120730},
      {'S', "昭和", 1925, 19261225},
      {'H', "平成", 1988, 19890108},
      {'R', "令和", 2018, 20190501},
  }};
  return k;
}

const Era* era_of_date(std::int32_t western8) {
  const Era* found = nullptr;
  for (const Era& e : eras())
    if (e.start <= western8) found = &e;
  return found;
}

std::optional<int> era_offset(char letter) {
  for (const Era& e : eras())
    if (e.letter == letter) return e.offset;
  return std::nullopt;
}

std::optional<int> era_offset(std::string_view cp932_name) {
  const char letter = era_letter(cp932_name);
  return letter == kWesternLetter ? std::nullopt : era_offset(letter);
}

char era_letter(std::string_view field) {
  if (!blank_from(field, 4)) return kWesternLetter;
  const std::string n = name4(field);
  for (const Era& e : eras())
    if (n == sj(e.utf8)) return e.letter;
  return kWesternLetter;
}

std::string era_name(char letter) {
  for (const Era& e : eras())
    if (e.letter == letter) return sj(e.utf8);
  return sj("西暦");
}

char era_letter_by_offset(int offset) {
  for (const Era& e : eras())
    if (e.offset == offset) return e.letter;
  return kWesternLetter;
}

std::string calendar_year_text(int year_part, char letter) {
  if (era_offset(letter)) return era_name(letter) + edited("Z9", year_part);
  return edited("9999", year_part);
}

std::string calendar_date_text(std::int64_t stored, char letter) {
  return calendar_year_text(static_cast<int>(stored / 10000), letter) + sj("年") + edited("Z9", stored / 100) + sj("月") +
         edited("Z9", stored) + sj("日");
}
std::string calendar_month_text(std::int64_t yyyymm, char letter) {
  return calendar_year_text(static_cast<int>(yyyymm / 100), letter) + sj("年") + edited("Z9", yyyymm) + sj("月");
}
std::string calendar_slash_date(std::int64_t stored, char letter) {
  return calendar_year_text(static_cast<int>(stored / 10000), letter) + "/" + edited("Z9", stored / 100) + "/" +
         edited("Z9", stored);
}
std::string calendar_slash_month(std::int64_t yyyymm, char letter) {
  return calendar_year_text(static_cast<int>(yyyymm / 100), letter) + "/" + edited("Z9", yyyymm);
}

days::Years date_years(char letter, days::FourDigits four) {
  const auto& all = eras();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].letter != letter) continue;
    const days::Years years = days::Years::era(all[i].offset, four);
    if (four == days::FourDigits::Western) return years;   // shown in the era that holds it
    // Its own days, as era_of_date places a day: from its first day to the next era's.
    return years.within(all[i].start, i + 1 < all.size() ? all[i + 1].start : 0);
  }
  return days::Years::western();
}

void date_years_beside(form::Program& p, std::string_view date, std::string_view era_name, days::FourDigits four) {
  p.date_years(date, [&p, name = std::string(era_name), four] { return date_years(era_letter(p.field(name).text(4)), four); });
}

bool processing_day_named(std::int64_t yymmdd) {
  const std::int64_t six = yymmdd % 1'000'000;
  return six == 0 ||
         days::names_a_day(days::in_century_of(six, platform::now().yyyymmdd()), days::Names::YearMonthDay, days::Years::western());
}

std::optional<std::int64_t> processing_day(std::int64_t figure, int parts, std::int64_t today) {
  std::int64_t six = figure % 1'000'000;
  // A month and a day typed short are of today's year; a day alone names no month.
  if (parts == 1) return std::nullopt;
  if (parts == 2) six = today % 1'000'000 / 10'000 * 10'000 + figure % 10'000;
  if (!processing_day_named(six)) return std::nullopt;
  return six;
}

void processing_date(form::Program& p, std::string_view date) {
  p.completes_date(date, [](const form::DateTyped& t) {
    const std::optional<std::int64_t> six = processing_day(t.figure, t.parts, platform::now().yyyymmdd());
    return six ? form::DateMade::as(*six) : form::DateMade::refused(sj("日付が正しくありません。"));
  });
}

days::Years two_digit_years(char letter, std::int64_t first_w) {
  if (era_offset(letter)) return date_years(letter);
  return days::Years::era(static_cast<int>(first_w / 1'000'000 * 100));
}

std::int32_t western_date_by_offset(std::int32_t date8, int offset) {
  if (date8 == 0) return 0;
  return date8 + offset * 10'000;
}

std::int32_t western_date(std::int32_t date8, char letter) {
  const std::optional<int> off = era_offset(letter);
  return off ? western_date_by_offset(date8, *off) : date8;
}

std::int32_t era_date(std::int32_t western8, int offset) {
  if (western8 == 0) return 0;
  return western8 - offset * 10'000;
}

std::optional<EraDay> day_in_its_era(std::int32_t date8, char letter) {
  if (date8 == 0) return std::nullopt;
  const std::optional<int> offset = era_offset(letter);
  const days::Years years = date_years(letter, days::FourDigits::Western);
  if (!days::names_a_day(date8, days::Names::YearMonthDay, years)) return std::nullopt;
  const auto western = static_cast<std::int32_t>(days::western_of(date8, years));
  if (!offset) return EraDay{western, kWesternLetter};
  const Era* holder = era_of_date(western);
  if (!holder) return std::nullopt;
  return EraDay{era_date(western, holder->offset), holder->letter};
}

// ---- the management file's table

EraTable::EraTable() {
  for (EraEntry& e : e_) {
    e.code = " ";
    e.name = "    ";
    e.offset = 0;
  }
}

EraTable::EraTable(const SCMS::Rec& r) {
  for (int i = 1; i <= kEntries; ++i) {
    EraEntry& e = e_[static_cast<std::size_t>(i - 1)];
    e.code = std::string(r.get(SCMS::CMS_NENGOUKBN.at(i)));
    e.name = std::string(r.get(SCMS::CMS_NENGOUNM.at(i)));
    e.offset = r.get_int(SCMS::CMS_NENDIF.at(i));
  }
}

void EraTable::store(SCMS::Rec& r) const {
  for (int i = 1; i <= kEntries; ++i) {
    const EraEntry& e = e_[static_cast<std::size_t>(i - 1)];
    r.set(SCMS::CMS_NENGOUKBN.at(i), e.code);
    r.set(SCMS::CMS_NENGOUNM.at(i), e.name);
    r.set(SCMS::CMS_NENDIF.at(i), e.offset);
  }
}

const EraEntry& EraTable::entry(int i) const {
  if (i < 1 || i > kEntries) throw std::out_of_range("era table entry out of range");
  return e_[static_cast<std::size_t>(i - 1)];
}
EraEntry& EraTable::entry(int i) {
  if (i < 1 || i > kEntries) throw std::out_of_range("era table entry out of range");
  return e_[static_cast<std::size_t>(i - 1)];
}

std::vector<std::string> EraTable::names() const {
  std::vector<std::string> out;
  for (const EraEntry& e : e_)
    if (!e.empty()) out.push_back(e.name);
  return out;
}

int EraTable::find(std::string_view cp932_name, int last) const {
  const std::string n = name4(cp932_name);
  if (text::is_blank(n)) return 0;
  for (int i = 1; i <= std::min(last, kEntries); ++i)
    if (e_[static_cast<std::size_t>(i - 1)].name == n) return i;
  return 0;
}

std::optional<int> EraTable::offset(std::string_view cp932_name) const {
  const int i = find(cp932_name);
  if (i == 0) return std::nullopt;
  return e_[static_cast<std::size_t>(i - 1)].offset;
}

int EraTable::add(std::string_view cp932_name, int offset, int last) {
  const std::string n = name4(cp932_name);
  if (text::is_blank(n) || find(n, last) != 0) return 0;
  for (int i = 1; i <= std::min(last, kEntries); ++i) {
    EraEntry& e = e_[static_cast<std::size_t>(i - 1)];
    if (!e.empty()) continue;
    e.name = n;
    e.offset = offset;
    return i;
  }
  return 0;
}

files::Got<EraTable> read_era_table(FileIds& ids) {
  files::KeyedFile cms(SCMS::decl());
  const files::FileStatus st = cms.open(ids.fget_prc("SCMS"), files::OpenMode::Input);
  if (!st.ok()) return {st, EraTable()};
  SCMS::Rec key;
  key.set(SCMS::CMS_KEY, 1);
  const files::Got<SCMS::Rec> got = cms.get(key);
  files::ignore(cms.close(), "opened for input: nothing to commit");
  return {got.status(), got ? EraTable(*got) : EraTable()};
}

}  // namespace hrb::common
