#include "statements/common/closing_year.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "common/era.h"
#include "common/in_use.h"
#include "runtime/decimal/edit.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"

namespace hrb::statements {

void put_cover_dates(std::span<char> rec, const CoverProposal& p) {
  kCoverDates.era.set(rec.data(), p.era);
  kCoverDates.year.set(rec.data(), std::int64_t{p.statement_year});
  kCoverDates.prepared_era.set(rec.data(), p.prepared_era);
  kCoverDates.prepared.set(rec.data(), std::int64_t{p.prepared});
}

bool restore_cover_dates(std::span<char> rec, std::span<const char> from) {
  bool changed = false;
  // Each field's offset and bytes (a zoned number a byte a digit).
  const std::pair<std::size_t, std::size_t> fields[] = {{kCoverDates.era.off, kCoverDates.era.len},
                                                        {kCoverDates.year.off, kCoverDates.year.digits},
                                                        {kCoverDates.prepared_era.off, kCoverDates.prepared_era.len},
                                                        {kCoverDates.prepared.off, kCoverDates.prepared.digits}};
  for (const auto& [off, len] : fields) {
    if (std::memcmp(rec.data() + off, from.data() + off, len) == 0) continue;
    std::memcpy(rec.data() + off, from.data() + off, len);
    changed = true;
  }
  return changed;
}

bool within(const files::FieldInfo& f, std::span<const files::FieldInfo> lines) {
  return std::ranges::any_of(lines, [&f](const files::FieldInfo& l) {
    return f.off >= l.off && f.off + f.span_bytes() <= l.off + l.span_bytes();
  });
}

bool StatementYear::named() const { return year != 0 && !text::rtrim(era).empty(); }

std::string year_text(const StatementYear& y) {
  return std::string(text::rtrim(y.era)) + edited("Z9", y.year) + sj("年分");
}

StatementYear cover_year(std::span<const char> rec) {
  return {std::string(kCoverDates.era.get(rec.data())), static_cast<int>(kCoverDates.year.get_int(rec.data()))};
}

StatementYear fiscal_year(const DJM::Rec& company) {
  return fiscal_year(cover_proposal(company, static_cast<std::int32_t>(platform::now().yyyymmdd())));
}

StatementYear fiscal_year(const CoverProposal& p) { return {p.era, p.statement_year}; }

namespace {

// The western year a statement year names; none for an era the table of eras does not know.
std::optional<int> western_year(const StatementYear& y) {
  const std::optional<int> offset = common::era_offset(y.era);
  if (!offset || y.year == 0) return std::nullopt;
  return *offset + y.year;
}

// `a` names a year before `b`'s.
bool before(const StatementYear& a, const StatementYear& b) {
  const std::optional<int> x = western_year(a), y = western_year(b);
  return x && y && *x < *y;
}

bool same_year(const StatementYear& a, const StatementYear& b) {
  const std::optional<int> x = western_year(a), y = western_year(b);
  return x && y && *x == *y;
}

}  // namespace

bool carried(std::span<const char> rec, const StatementYear& fiscal) { return before(cover_year(rec), fiscal); }

namespace {

// Record "2" of `f`, the copy: read (its bytes), none, or a failure.
files::Got<std::string> read_copy(files::KeyedFile& f, std::size_t length) {
  std::string key(length, ' ');
  key[0] = kCopyKey;
  return files::get_checked(f, std::move(key));
}

}  // namespace

ClosingCopy copy_to_keep(files::KeyedFile& f, std::span<const char> as_read, const StatementYear& fiscal) {
  ClosingCopy c;
  const StatementYear own = cover_year(as_read);
  const bool is_carried = before(own, fiscal);
  if (!is_carried && !same_year(own, fiscal)) return c;   // a year that tells nothing
  const files::Got<std::string> copy = read_copy(f, as_read.size());
  if (copy.failed()) {
    c.status = copy.status();
    return c;
  }
  c.replaces = copy.read();
  // A copy of another kind is what a record replaced by another business's left: none.
  const bool of_kind = copy && (*copy)[1] == as_read[1];
  if (is_carried) {
    if (of_kind && same_year(cover_year(*copy), own)) {
      c.bytes.assign(copy->begin(), copy->end());   // kept already
    } else {
      c.bytes.assign(as_read.begin(), as_read.end());
      c.bytes[0] = kCopyKey;
      c.write = true;
    }
  } else if (of_kind && before(cover_year(*copy), own)) {
    c.bytes.assign(copy->begin(), copy->end());
  }
  return c;
}

ClosingYear closing_year(files::KeyedFile& f, std::span<const char> rec, const StatementYear& fiscal) {
  ClosingYear y;
  y.fiscal = fiscal;
  const ClosingCopy copy = copy_to_keep(f, rec, fiscal);
  y.status = copy.status;
  if (copy.bytes.empty()) return y;
  y.record_carried = carried(rec, fiscal);
  y.year = cover_year(copy.bytes);
  y.statement = copy.bytes;
  y.statement[0] = rec[0];   // the copy's bytes as record "1"'s
  return y;
}

namespace {

// Each number element of `fields` that lies within `rec`.
template <class F>
void each_number(std::span<const char> rec, std::span<const files::FieldInfo> fields, F&& f) {
  for (const files::FieldInfo& field : fields) {
    if (files::is_text(field)) continue;
    for (int i = 1; i <= field.elements(); ++i) {
      const files::FieldInfo e = field.element(i);
      if (e.off + e.len > rec.size()) continue;
      f(e);
    }
  }
}

}  // namespace

void make_this_years(ClosingCopy& copy, std::span<const files::FieldInfo> fields) {
  if (copy.bytes.empty()) return;
  each_number(copy.bytes, fields, [&copy](const files::FieldInfo& e) {
    if (files::number_of(copy.bytes.data(), e) == Decimal(0)) return;
    files::set_number(copy.bytes.data(), e, Decimal(0));
    copy.write = true;
  });
}

files::FileStatus keep_copy(files::KeyedFile& f, const ClosingCopy& copy) {
  if (!copy.write || copy.bytes.empty()) return files::status::kOk;
  return copy.replaces ? f.rewrite(copy.bytes.data()) : f.write(copy.bytes.data());
}

bool figures_as_closing(std::span<const char> rec, std::span<const char> closing, std::span<const files::FieldInfo> fields) {
  bool same = true, some = false;
  each_number(rec.size() < closing.size() ? rec : closing, fields, [&](const files::FieldInfo& e) {
    if (std::memcmp(rec.data() + e.off, closing.data() + e.off, e.len) != 0) same = false;
    if (files::number_of(rec.data(), e) != Decimal(0)) some = true;
  });
  return same && some;
}

void blank_closing_figures(std::span<char> rec, std::span<const char> closing, std::span<const files::FieldInfo> fields) {
  each_number(rec.size() < closing.size() ? std::span<const char>(rec) : closing, fields, [&](const files::FieldInfo& e) {
    if (std::memcmp(rec.data() + e.off, closing.data() + e.off, e.len) != 0) return;
    if (files::number_of(rec.data(), e) != Decimal(0)) files::set_number(rec.data(), e, Decimal(0));
  });
}

namespace {

std::string data_name() { return sj(common::label_of("DKA ")); }

}  // namespace

std::string carried_text(const StatementYear& record, const StatementYear& fiscal) {
  return data_name() + sj("は") + year_text(record) + sj("のままです。") + "\r" + sj("科目集計［Ｆ２］で") +
         year_text(fiscal) + sj("を集計してください。") + "\r" + sj("各画面で入力した数字は") + year_text(record) +
         sj("のまま残ります。");
}

std::string carried_print_text(const StatementYear& record, const StatementYear& fiscal) {
  return data_name() + sj("は") + year_text(record) + sj("のままです。") + "\r" + sj("科目集計［Ｆ２］で") +
         year_text(fiscal) + sj("を集計してから印刷してください。");
}

std::string page_closing_text(const ClosingYear& y, PageTransfers transfers) {
  std::string text =
      y.record_carried
          ? sj("この画面の数字は") + year_text(y.year) + sj("のままです。") + "\r" + sj("科目集計［Ｆ２］で") +
                year_text(y.fiscal) + sj("を集計し、") + "\r" + sj("集計で入らない数字は") + year_text(y.fiscal) +
                sj("を入力してください。")
          : sj("この画面の数字は") + year_text(y.year) + sj("と同じです。") + "\r" + year_text(y.fiscal) +
                sj("の数字を入力してください。");
  if (transfers == PageTransfers::IntoProfitAndLoss) text += "\r" + sj("入力するまで、損益計算書には転記しません。");
  return text;
}

std::string page_closing_question(const ClosingYear& y, PageTransfers transfers) {
  return page_closing_text(y, transfers) + "\r\r" + year_text(y.fiscal) + sj("も同じ数字ですか？") + "\r" +
         sj("「はい」と答えると、この画面の数字を") + year_text(y.fiscal) + sj("の数字にします。");
}

std::string not_transferred_text(const ClosingYear& y) {
  return sj("この画面の数字は") + year_text(y.year) + sj(y.record_carried ? "のままなので" : "と同じなので") +
         sj("、損益計算書に転記しませんでした。") + "\r" + year_text(y.fiscal) + sj("の数字を入力してから転記してください。");
}

std::string closing_pages_print_text(const ClosingYear& y, std::span<const std::string> pages) {
  std::string text = sj("次の画面の数字は") + year_text(y.year) + sj("と同じなので、空欄で印刷します。");
  for (const std::string& p : pages) text += "\r" + p;
  return text + "\r" + year_text(y.fiscal) + sj("の数字は、その画面で入力してください。");
}

std::string cover_dates_kept_text(const StatementYear& record, const StatementYear& fiscal) {
  return data_name() + sj("は") + year_text(record) + sj("のままのため、表紙の年分と作成日は保存しませんでした。") + "\r" +
         sj("科目集計［Ｆ２］で") + year_text(fiscal) + sj("を集計すると、") + year_text(fiscal) + sj("になります。");
}

std::string aggregated_text(const StatementYear& fiscal) {
  return sj("科目集計を完了しました！") + "\r" + sj("表紙の年分と作成日を") + year_text(fiscal) + sj("にしました。");
}

}  // namespace hrb::statements
