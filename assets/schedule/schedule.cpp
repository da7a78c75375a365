#include "assets/schedule/schedule.h"

#include <unistd.h>

#include <cstring>
#include <system_error>

#include <vector>

#include "common/calendar.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/era.h"
#include "common/records/dkt.h"
#include "common/records/layout_support.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"
#include "assets/common/masters.h"
#include "assets/common/register.h"

namespace hrb::assets {

std::string WorkLine::key_of(int code, LineKind kind, int serial) {
  return edited("999", code) + static_cast<char>('0' + static_cast<int>(kind)) + edited("9999", serial);
}

WorkLine WorkLine::of(const DKS::Rec& r, LineKind kind) {
  WorkLine l;
  const int code = kind == LineKind::Total ? 999 : static_cast<int>(r.get_int(DKS::KS_CODE));
  const int serial = kind == LineKind::Asset ? static_cast<int>(r.get_int(DKS::KS_CODENO)) : 9999;
  std::memcpy(l.raw.data(), key_of(code, kind, serial).data(), kWorkKey);
  std::memcpy(l.raw.data() + kWorkKey, r.data(), DKS::kSize);
  return l;
}

const files::FileDecl& work_decl() {
  static const files::FileDecl d{"WKS", kWorkSize, {records::key({{0, kWorkKey}})}};
  return d;
}

namespace {

// The folder of this process's work files, removed with what it holds when the program ends.
struct WorkFolder {
  std::filesystem::path dir;
  WorkFolder() {
    std::error_code ec;
    dir = std::filesystem::temp_directory_path(ec) / ("winnr-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
  }
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

void Sums::add(const DKS::Rec& r, bool opening_counts) {
  cost += r.get_int(DKS::KS_SYUTOKUGK);
  if (opening_counts) opening += r.get_int(DKS::KS_ZTYOBOGK);
  carried_in += r.get_int(DKS::KS_KURIKOSI);
  ordinary += r.get_int(DKS::KS_FUTUUGK);
  special += r.get_int(DKS::KS_TOKUBEGK);
  extra += r.get_int(DKS::KS_WARIMAGK);
  year += r.get_int(DKS::KS_TOUKIGK);
  book += r.get_int(DKS::KS_TTYOBOGK);
  carry_over += r.get_int(DKS::KS_JKURIGK);
  expense += r.get_int(DKS::KS_TKEIHIGK);
  if (r.get_int(DKS::KS_JOKYOBI) != 0) {
    gain_loss += r.get_int(DKS::KS_JOKYOSONEKI);
    disposal += r.get_int(DKS::KS_JOKYOGK);
  }
}

WorkLine Sums::line(int code, LineKind kind) const {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, kind == LineKind::Total ? 999 : code);
  r.set(DKS::KS_CODENO, 9999);
  r.set(DKS::KS_SYUTOKUGK, cost);
  r.set(DKS::KS_ZTYOBOGK, opening);
  r.set(DKS::KS_KURIKOSI, carried_in);
  r.set(DKS::KS_FUTUUGK, ordinary);
  r.set(DKS::KS_TOKUBEGK, special);
  r.set(DKS::KS_WARIMAGK, extra);
  r.set(DKS::KS_TOUKIGK, year);
  r.set(DKS::KS_TTYOBOGK, book);
  r.set(DKS::KS_JKURIGK, carry_over);
  r.set(DKS::KS_JOKYOSONEKI, gain_loss);
  r.set(DKS::KS_TKEIHIGK, expense);
  r.set(DKS::KS_JOKYOGK, disposal);
  return WorkLine::of(r, kind);
}

std::filesystem::path work_path(std::string_view name) {
  static WorkFolder folder;
  return folder.dir / std::string(name);
}

FiscalYear fiscal_year_of(std::int32_t first_day, std::int32_t last_day) {
  FiscalYear fy;
  fy.first_day = first_day;
  for (std::int32_t& e : fy.ends) e = last_day;
  return fy;
}

ScheduleYear schedule_year(const DJM::Rec& jm) {
  const std::int64_t shift = jm.get_int(DJM::JM_RKBN) == 1 ? jm.get_int(DJM::JM_NENDIF) * 10000 : 0;
  ScheduleYear y{jm.get_int(DJM::JM_KYMD) + shift, jm.get_int(DJM::JM_SYMD.at(13)) + shift};
  y.last_day = calendar::february_end(y.last_day, 0);   // western already
  return y;
}

std::string message(Built b, files::FileStatus st) {
  switch (b) {
    case Built::Ok: return {};
    case Built::NoAssets: return sj("固定資産データが有りません！");
    case Built::NoData: return sj("減価償却データが有りません！");
    case Built::WriteFailed: return sj("ワークファイルの書出しに失敗しました！");
    case Built::ReadFailed: return common::own_failure_text("固定資産マスタの読込に失敗しました", "DKS ", st, files::FailedCall::Kind::Read);
  }
  return {};
}

Built build_schedule(files::KeyedFile& ks, files::KeyedFile& wk, const BuildOptions& o, files::FileStatus* read_status) {
  if (!ks.is_open()) return Built::NoAssets;  // a register that cannot be opened holds nothing to list
  Sums account, grand;
  int current = -1;
  bool any = false, failed = false;
  auto write = [&](const WorkLine& l) {
    if (!wk.write(l).ok()) failed = true;
    return !failed;
  };
  auto close_account = [&] {
    if (o.subtotals && current >= 0) write(account.line(current, LineKind::Subtotal));
    account = Sums{};
  };
  const files::FileStatus st = read_register_from(ks, o.only_code.value_or(0), [&](const DKS::Rec& r) {
    const int code = static_cast<int>(r.get_int(DKS::KS_CODE));
    if (o.only_code && code != *o.only_code) return false;
    if (code != current) {
      close_account();
      if (failed) return false;
      current = code;
    }
    any = true;
    if (!write(WorkLine::of(r, LineKind::Asset))) return false;
    const bool opening = shows_opening(o.fy, r);
    account.add(r, opening);
    grand.add(r, opening);
    return true;
  });
  if (failed) return Built::WriteFailed;
  if (st == files::status::kNotFound) return Built::NoAssets;
  if (!st.ok()) {
    if (read_status) *read_status = st;
    return Built::ReadFailed;
  }
  if (!any) return Built::NoData;
  close_account();
  if (failed || !write(grand.line(999, LineKind::Total))) return Built::WriteFailed;
  return Built::Ok;
}

// ---- Texts ---------------------------------------------------------------------------------

std::string z9(std::int64_t n) { return edited("Z9", n); }
std::string zz9(std::int64_t n) { return edited("ZZ9", n); }

std::string method_word(std::int64_t method) {
  switch (method) {
    case kDeclining: return sj("定率");
    case kStraight: return sj("定額");
    case kFree: return sj("任意");
    default: return "    ";
  }
}

char acquisition_letter(const DKS::Rec& r) {
  const std::string_view l = r.get(DKS::KS_NENGOKB);
  return l.empty() ? ' ' : l[0];
}

std::string acquisition_month(const DKS::Rec& r) {
  return common::calendar_month_text(r.get_int(DKS::KS_SYUTOKUBI) / 100, acquisition_letter(r));
}

std::string acquisition_text(const DKS::Rec& r) {
  return acquisition_month(r) + method_word(r.get_int(DKS::KS_SYOKYAKUKB)) + zz9(r.get_int(DKS::KS_TAIYONEN)) + sj("年");
}

std::string rate_text(const DKS::Rec& r) {
  const std::int64_t t = DKS::syorit(r).scaled(3);
  return EditPattern::cached("9.999").format(Decimal::from_scaled(t, 3)) + " " + z9(r.get_int(DKS::KS_SYOKIKAN)) + sj("ヶ月") + " " +
         zz9(r.get_int(DKS::KS_JIGYOWARI)) + "%";
}

std::string ymd_text(std::int64_t d) {
  return z9(d / 10000 % 100) + sj("年") + z9(d / 100 % 100) + sj("月") + z9(d % 100) + sj("日");
}


std::string total_caption(LineKind kind, std::string_view account_name) {
  if (kind == LineKind::Total) return sj("＊＊総合計＊＊");
  const std::string_view name = text::rtrim(account_name);
  return std::string(name.empty() ? sj("　") : std::string(name)) + "\n" + sj("＊　科目計　＊");
}

Remark remark_of(const DKS::Rec& r) {
  if (r.get_int(DKS::KS_JOKYOBI) != 0) return Remark::Disposal;
  if (r.get_int(DKS::KS_JKURIGK) != 0) return Remark::CarryOver;
  return Remark::None;
}

bool shows_opening(const FiscalYear& fy, const DKS::Rec& r) {
  return !acquired_in_year(fy, static_cast<std::int32_t>(r.get_int(DKS::KS_SYUTOKUBI)), acquisition_letter(r));
}

// ---- The window ----------------------------------------------------------------------------

Window::Window(Tell tell, files::KeyedFile& wk, Draw draw, bool ends_at_blank_bottom, Lines::Edge edge)
    : Window(std::move(tell), wk,
             Lines{kWorkKey, kWorkSize,
                   [](std::string_view key) { return key.size() > 3 && key[3] - '0' == static_cast<int>(LineKind::Total); }, 0,
                   0, ends_at_blank_bottom, edge},
             [draw = std::move(draw)](int pos, const char* rec) {
               if (!rec) return draw(pos, nullptr);
               WorkLine l;
               std::memcpy(l.raw.data(), rec, kWorkSize);
               return draw(pos, &l);
             }) {}

std::string Window::with_key(const std::string& key) const {
  std::string l(lines_.rec_len, ' ');
  std::memcpy(l.data() + lines_.key_off, key.data(), std::min(key.size(), lines_.key_len));
  return l;
}

std::string work_read_failure_text(const files::KeyedFile& wk, files::FileStatus st) {
  const std::string path = wk.host_path().string();
  return common::call_failure_text({.what = "ワークファイル", .file = path, .status = st, .step = files::FailedCall::Kind::Read});
}

void Window::tell(files::FileStatus st) {
  failed_ = true;
  tell_(work_read_failure_text(wk_, st));
}

std::optional<int> Window::read_keys(const std::string& key, files::Rel rel, bool reversed, std::array<std::string, 4>& keys) {
  failed_ = false;
  files::FileStatus st = wk_.start(with_key(key), rel, lines_.key_no, reversed);
  int n = 0;
  while (st.ok() && n < 4) {
    const files::Got<std::string> l = wk_.next<std::string>();
    st = l.status();
    if (l) keys[n++] = key_of(*l);
  }
  if (files::Outcome(st).failed()) {
    tell(st);
    return std::nullopt;
  }
  return n;
}

bool Window::fill(const std::string& from_key) {
  std::array<std::string, 4> keys;
  const std::optional<int> n = read_keys(from_key, files::Rel::GE, false, keys);
  if (!n) return false;
  end_ = top_ = false;
  if (*n == 0) {
    end_ = true;
    return false;
  }
  end_ = *n < 4;
  keys_ = keys;
  redraw();
  return true;
}

void Window::down() {
  failed_ = false;
  if (end_) return;
  if (keys_[3].empty()) {
    if (lines_.ends_at_blank_bottom) end_ = true;
    else top_ = false;
    return;
  }
  top_ = false;
  std::array<std::string, 4> found;
  const std::optional<int> n = read_keys(keys_[3], files::Rel::GT, false, found);
  if (!n) return;
  if (*n == 0) {
    end_ = true;
    return;
  }
  keys_ = {keys_[1], keys_[2], keys_[3], found[0]};
  redraw();
}

void Window::up() {
  failed_ = false;
  if (lines_.edge.up_clears_end) end_ = false;
  std::array<std::string, 4> found;
  std::optional<int> n = 0;
  if (!keys_[0].empty() && !(n = read_keys(keys_[0], files::Rel::LT, true, found))) return;
  if (*n == 0) {
    top_ = true;
    return;
  }
  end_ = false;
  keys_ = {found[0], keys_[0], keys_[1], keys_[2]};
  redraw();
}

void Window::page_down() {
  failed_ = false;
  if (end_) return;
  if (keys_[3].empty()) {
    if (lines_.ends_at_blank_bottom) end_ = true;
    else top_ = false;
    return;
  }
  if (!lines_.ends_at_blank_bottom) top_ = false;
  std::array<std::string, 4> found;
  const std::optional<int> n = read_keys(keys_[3], files::Rel::GT, false, found);
  if (!n) return;
  if (*n == 0) {
    end_ = true;
    return;
  }
  top_ = false;
  // Fewer than four lines follow: the page ends with the last line of the file.
  std::array<std::string, 4> keys;
  for (int i = 0; i < 4 - *n; ++i) keys[i] = keys_[*n + i];
  for (int i = 0; i < *n; ++i) keys[4 - *n + i] = found[i];
  end_ = *n < 4;
  keys_ = keys;
  redraw();
}

void Window::page_up() {
  failed_ = false;
  if (top_) return;
  std::array<std::string, 4> found;
  std::optional<int> n = 0;
  if (!keys_[0].empty() && !(n = read_keys(keys_[0], files::Rel::LT, true, found))) return;
  if (*n == 0) {
    top_ = true;
    return;
  }
  end_ = false;
  if (*n < 4) {
    first();
    return;
  }
  keys_ = {found[3], found[2], found[1], found[0]};
  redraw();
}

void Window::last() {
  failed_ = false;
  if (end_) return;
  const Lines::Edge& e = lines_.edge;
  const auto total = [this](const std::string& k) { return !k.empty() && lines_.is_total && lines_.is_total(k); };
  if (lines_.ends_at_blank_bottom) {
    if (keys_[3].empty() || total(keys_[3])) {
      end_ = true;
      return;
    }
  } else {
    top_ = false;
    if (e.last_stops_at_total && total(keys_[3])) return;
    if (!e.last_from_first_line && keys_[3].empty()) return;
    if (e.last_stops_at_blank_first && (keys_[0].empty() || total(keys_[0]))) return;
  }
  // The file's last four lines, read from its end; from the first line shown on, those before
  // it are left out.
  std::array<std::string, 4> found;
  const std::optional<int> n = read_keys(std::string(lines_.key_len, '9'), files::Rel::LE, true, found);
  if (!n) return;
  int m = *n;
  if (e.last_from_first_line && !keys_[0].empty())
    while (m > 0 && found[m - 1] < keys_[0]) --m;
  top_ = false;
  std::array<std::string, 4> keys;
  for (int i = 0; i < m; ++i) keys[4 - m + i] = found[m - 1 - i];
  end_ = true;
  keys_ = keys;
  redraw();
}

void Window::order_by(Lines lines) {
  lines_ = std::move(lines);
  keys_ = {};
  end_ = top_ = false;
}

void Window::redraw() {
  // Every line read first: a read that fails is told and leaves the lines drawn as they were.
  std::array<std::optional<std::string>, 4> recs;
  for (int pos = 1; pos <= 4; ++pos) {
    const std::string& k = keys_[pos - 1];
    if (k.empty()) continue;
    const files::Got<std::string> l = wk_.get(with_key(k), lines_.key_no);
    if (l.failed()) return tell(l.status());
    if (l) recs[pos - 1] = *l;
  }
  for (int pos = 1; pos <= 4; ++pos)
    if (!draw_(pos, recs[pos - 1] ? recs[pos - 1]->data() : nullptr)) failed_ = true;
}

// ---- Pages ---------------------------------------------------------------------------------

int fill_pages(std::string& page, int lines, const std::function<const WorkLine*()>& next,
               const std::function<void(std::string& page, int n, const WorkLine& l)>& line,
               const std::function<void(std::string& page, int n)>& total,
               const std::function<void(std::string& page, int page_no)>& write) {
  return fill_pages_of<WorkLine>(page, lines, next, line, total, write);
}

void put_amount(char* dst, int digits, std::int64_t v) {
  print::put_whole(dst, files::Zoned("", 0, static_cast<std::uint8_t>(digits), 0, true), v);
}

std::string slash_date(std::int64_t d) { return z9(d / 10000 % 100) + "/" + z9(d / 100 % 100) + "/" + z9(d % 100); }

void put_text(std::string& page, const files::X& f, int n, std::string_view text) {
  const files::X at = n ? f.at(n) : f;
  std::string t(text.substr(0, at.len));
  t.resize(at.len, ' ');
  page.replace(at.off, at.len, t);
}

void put_number(std::string& page, const files::Zoned& f, int n, std::int64_t v) {
  const files::Zoned at = n ? f.at(n) : f;
  if (at.sign) print::put_whole(page.data(), at, v);
  else codec::zoned_put(page.data() + at.off, at.digits, 0, false, Decimal(static_cast<long long>(v < 0 ? -v : v)));
}

bool open_inputs(form::Program& screen, common::FileIds& ids, std::initializer_list<InputFile> files) {
  std::vector<common::NamedOpen> opens;
  for (const InputFile& f : files)
    opens.push_back(common::named_open(ids, f.fid, [f](const std::string& path) {
      const files::FileStatus st = f.file.open(path, files::OpenMode::Input);
      if (f.missing) *f.missing = st == files::status::kMissing;
      return st == files::status::kMissing ? files::FileStatus(files::status::kOk) : st;
    }));
  const auto close_all = [&files] {
    for (const InputFile& f : files)
      if (f.file.is_open()) files::ignore(f.file.close(), "opened for input");
  };
  const common::OpenBoxes boxes = common::open_boxes(screen);
  return common::open_in_order(opens, close_all, boxes.retry, boxes.tell);
}

}  // namespace hrb::assets
