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

ClosingYear closing_year(files::KeyedFile& f, std::span<const char> rec, const StatementYear& fiscal) {
  ClosingYear y;
  y.fiscal = fiscal;
  const StatementYear own = cover_year(rec);
  const bool is_carried = before(own, fiscal);
  if (!is_carried && !same_year(own, fiscal)) return y;   // a year that tells nothing
  const files::Got<std::string> copy = read_copy(f, rec.size());
  if (copy.failed()) {
    y.status = copy.status();
    return y;
  }
  // A copy of another kind is what a record replaced by another business's left: none.
  const bool of_kind = copy && (*copy)[1] == rec[1];
  if (is_carried) {
    y.year = own;
    y.record_carried = true;
    if (of_kind && same_year(cover_year(*copy), own))
      y.statement.assign(copy->begin(), copy->end());
    else
      y.statement.assign(rec.begin(), rec.end());
  } else if (of_kind && before(cover_year(*copy), own)) {
    y.year = cover_year(*copy);
    y.statement.assign(copy->begin(), copy->end());
  }
  if (!y.statement.empty()) y.statement[0] = rec[0];   // the copy's bytes as record "1"'s
  return y;
}

ClosingCopy copy_to_keep(files::KeyedFile& f, std::span<const char> as_read, const StatementYear& fiscal) {
  ClosingCopy c;
  if (!carried(as_read, fiscal)) return c;
  const files::Got<std::string> copy = read_copy(f, as_read.size());
  if (copy.failed()) {
    c.status = copy.status();
    return c;
  }
  if (copy && (*copy)[1] == as_read[1] && same_year(cover_year(*copy), cover_year(as_read))) return c;   // kept already
  c.replaces = copy.read();
  c.bytes.assign(as_read.begin(), as_read.end());
  c.bytes[0] = kCopyKey;
  return c;
}

files::FileStatus keep_copy(files::KeyedFile& f, const ClosingCopy& copy) {
  if (copy.bytes.empty()) return files::status::kOk;
  return copy.replaces ? f.rewrite(copy.bytes.data()) : f.write(copy.bytes.data());
}

bool figures_as_closing(std::span<const char> rec, std::span<const char> closing, std::span<const files::FieldInfo> fields) {
  bool some = false;
  for (const files::FieldInfo& f : fields) {
    if (files::is_text(f)) continue;
    for (int i = 1; i <= std::max<int>(1, f.occurs); ++i) {
      const files::FieldInfo e = f.occurs > 1 ? f.at(i) : f;
      if (e.off + e.len > rec.size() || e.off + e.len > closing.size()) continue;
      if (std::memcmp(rec.data() + e.off, closing.data() + e.off, e.len) != 0) return false;
      if (!some && files::number_of(rec.data(), e) != Decimal(0)) some = true;
    }
  }
  return some;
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

std::string page_closing_text(const ClosingYear& y, bool transfers) {
  std::string text =
      y.record_carried
          ? sj("この画面の数字は") + year_text(y.year) + sj("のままです。") + "\r" + sj("科目集計［Ｆ２］で") +
                year_text(y.fiscal) + sj("を集計し、") + "\r" + sj("集計で入らない数字は") + year_text(y.fiscal) +
                sj("を入力してください。")
          : sj("この画面の数字は") + year_text(y.year) + sj("と同じです。") + "\r" + year_text(y.fiscal) +
                sj("の数字を入力してください。");
  if (transfers) text += "\r" + sj("入力するまで、損益計算書には転記しません。");
  return text;
}

std::string not_transferred_text(const ClosingYear& y) {
  return sj("この画面の数字は") + year_text(y.year) + sj(y.record_carried ? "のままなので" : "と同じなので") +
         sj("、損益計算書に転記しませんでした。") + "\r" + year_text(y.fiscal) + sj("の数字を入力してから転記してください。");
}

std::string cover_dates_kept_text(const StatementYear& record, const StatementYear& fiscal) {
  return data_name() + sj("は") + year_text(record) + sj("のままのため、表紙の年分と作成日は保存しませんでした。") + "\r" +
         sj("科目集計［Ｆ２］で") + year_text(fiscal) + sj("を集計すると、") + year_text(fiscal) + sj("になります。");
}

std::string aggregated_text(const StatementYear& fiscal) {
  return sj("科目集計を完了しました！") + "\r" + sj("表紙の年分と作成日を") + year_text(fiscal) + sj("にしました。");
}

}  // namespace hrb::statements
