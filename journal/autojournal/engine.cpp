#include "journal/autojournal/engine.h"

#include <algorithm>
#include <array>
#include <string>

#include "runtime/text/text.h"

namespace hrb::autojournal {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Fields 1-7, 11 and 12 are numbers; 3, 11 and 12 are amounts, which may be negative.
constexpr bool is_number_field(int f) { return f <= 7 || f == 11 || f == 12; }
constexpr bool is_amount_field(int f) { return f == 3 || f == 11 || f == 12; }
constexpr int kMaxAmountDigits = 11;

// Where each of the 17 fields lies in the link work record.
const files::X& field_of(int f) {
  static const std::array<const files::X*, kFieldCount> fields = {
      &DPA::DPA_JMCD, &DPA::DPA_SWDT, &DPA::DPA_KINGK, &DPA::DPA_KAR1, &DPA::DPA_KAR2,
      &DPA::DPA_KAS1, &DPA::DPA_KAS2, &DPA::DPA_TEK1, &DPA::DPA_TEK2, &DPA::DPA_ZKBN,
      &DPA::DPA_KINGKZR, &DPA::DPA_KINGKZS, &DPA::DPA_ZEKB, &DPA::DPA_ZEIKBZR1,
      &DPA::DPA_ZEIKBZR3, &DPA::DPA_ZEIKBZS1, &DPA::DPA_ZEIKBZS3};
  return *fields[static_cast<std::size_t>(f - 1)];
}

// A number field as stored: the digits as typed (and a leading "-") right-aligned, leading zeros
// given up only where they do not fit.  Empty when the field cannot hold the number.
std::string stored_number(std::string_view raw, const Number& n, std::size_t width) {
  std::size_t b = raw.find_first_not_of(' ');
  std::size_t e = raw.find_last_not_of(' ');
  std::string_view t = raw.substr(b, e - b + 1);
  if (n.negative) t.remove_prefix(1);
  std::size_t room = width - (n.negative ? 1 : 0);
  while (t.size() > room && t.size() > 1 && t.front() == '0') t.remove_prefix(1);
  if (t.size() > room) return {};
  std::string s(width - t.size() - (n.negative ? 1 : 0), ' ');
  if (n.negative) s += '-';
  s += t;
  return s;
}

// A malformed number field keeps its bytes as typed, cut to the field, so that the load marks it
// and the row shows what came; bytes that are no printable single-byte character become "?", and
// a cut that happens to leave a number is spoilt on its last byte.
std::string malformed_number(std::string_view raw, std::size_t width, bool allow_minus) {
  std::string s(raw.substr(0, width));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  s.resize(width, ' ');
  if (parse_number(s, allow_minus).ok) s[s.find_last_not_of(' ') == std::string::npos ? 0 : s.find_last_not_of(' ')] = '?';
  return s;
}

std::string line_message(std::size_t line, std::string_view what) {
  return "会計リンクデータを取り込めません。" + std::to_string(line) + "行目" + std::string(what);
}

// A number field with the blanks and one pair of double quotes around it set aside (other
// programs write their numbers quoted); anything else is left as it came.
std::string_view unquoted(std::string_view raw) {
  const std::size_t b = raw.find_first_not_of(' ');
  if (b == std::string_view::npos) return raw;
  const std::string_view t = raw.substr(b, raw.find_last_not_of(' ') - b + 1);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
  return raw;
}

}  // namespace

Number parse_number(std::string_view field, bool allow_minus) {
  Number n;
  std::size_t b = field.find_first_not_of(' ');
  if (b == std::string_view::npos) {
    n.ok = n.blank = true;
    return n;
  }
  std::size_t e = field.find_last_not_of(' ');
  std::string_view t = field.substr(b, e - b + 1);
  if (allow_minus && t.front() == '-') {
    n.negative = true;
    t.remove_prefix(1);
  }
  if (t.empty() || !std::all_of(t.begin(), t.end(), is_digit)) return n;
  std::size_t z = t.find_first_not_of('0');
  std::string_view sig = z == std::string_view::npos ? std::string_view{} : t.substr(z);
  n.digits = static_cast<int>(sig.size());
  if (n.digits > 18) return n;
  for (char c : sig) n.value = n.value * 10 + (c - '0');
  if (n.negative) n.value = -n.value;
  n.ok = true;
  return n;
}

bool too_long_field(TooLong too_long, const files::X& field) {
  for (int k = 1; k <= kFieldCount; ++k)
    if (field_of(k).off == field.off) return (too_long >> (k - 1) & 1) != 0;
  return false;
}

bool split_link_line(std::string_view line, DPA::Rec& rec, int* fields, TooLong* too_long) {
  rec = DPA::Rec();
  DPA::DPA_GYNO.set(rec.data(), std::int64_t{0});
  std::array<std::string_view, kFieldCount> raw{};
  int f = 1;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ',') {
      if (f <= kFieldCount) raw[static_cast<std::size_t>(f - 1)] = line.substr(start, i - start);
      if (i == line.size()) break;
      ++f;
      start = i + 1;
    }
  }
  if (line.empty()) f = 1;
  if (fields) *fields = f;
  if (too_long) *too_long = 0;

  // A heading or an empty line has nothing number-like in its company code, date and accounts; a
  // line with some of them is a journal line, one with the others missing too, so that it is
  // told and kept rather than dropped from the text.
  bool journal_line = false;
  for (int k = 1; k <= kFieldCount; ++k) {
    const files::X& x = field_of(k);
    std::string_view r = raw[static_cast<std::size_t>(k - 1)];
    if (is_number_field(k)) {
      const bool amount = is_amount_field(k);
      if ((k == 1 || k == 2 || k == 4 || k == 6) && r.find_first_of("0123456789-") != std::string_view::npos)
        journal_line = true;
      const std::string_view v = unquoted(r);
      Number n = parse_number(v, amount);
      std::string s;
      if (n.ok && n.blank) s.assign(x.len, ' ');
      else if (n.ok && !(amount && n.digits > kMaxAmountDigits)) s = stored_number(v, n, x.len);
      if (s.empty()) {
        s = malformed_number(r, x.len, amount);
        // A number, but one with more digits than the field takes (or than a number holds).
        if ((n.ok || n.digits > 0) && too_long) *too_long |= TooLong{1} << (k - 1);
      }
      x.set(rec.data(), s);
    } else {
      // Texts and codes are cut to their width, never inside a double-byte character.
      x.set(rec.data(), r.substr(0, text::boundary_at_or_before(r, x.len)));
    }
  }
  return journal_line;
}

LinkText read_link_text(std::string_view text, Edition edition) {
  LinkText out;
  auto refuse = [&](TextFault fault, std::size_t line, std::string_view what) {
    out.lines.clear();
    out.fault = LineFault{fault, line, line_message(line, what)};
    return out;
  };
  std::size_t pos = 0;
  std::size_t number = 0;
  while (pos < text.size()) {
    ++number;
    std::size_t nl = text.find('\n', pos);
    const bool ended = nl != std::string_view::npos;
    std::string_view line = text.substr(pos, (ended ? nl : text.size()) - pos);
    pos = ended ? nl + 1 : text.size();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!ended && line == "\x1a") break;   // an end-of-file mark some programs still write
    // Blanks left after the last line end (an editor's stray spaces) are no line.
    if (!ended && line.find_first_not_of(' ') == std::string_view::npos) break;
    // Checked before the length: a text of CR line ends reads as one long line.
    if (line.find('\r') != std::string_view::npos)
      return refuse(TextFault::BadLineEnd, number, "の改行コードがCR LFではありません。");
    if (line.size() > kMaxLineBytes) return refuse(TextFault::LineTooLong, number, "が256バイトを超えています。");
    if (!text::whole_chars(line)) return refuse(TextFault::BadCharacter, number, "に使えない文字があります。");
    KeptLine k;
    int fields = 0;
    const bool journal_line = split_link_line(line, k.rec, &fields, &k.too_long);
    if (fields > kFieldCount) return refuse(TextFault::TooManyFields, number, "の項目が17を超えています。");
    if (!ended && !line.empty() && fields < kFieldCount)
      return refuse(TextFault::CutLastLine, number, "（最終行）が途中で切れています。");
    if (!journal_line && edition == Edition::Current) continue;
    if (out.lines.size() == static_cast<std::size_t>(kMaxLines))
      return refuse(TextFault::TooManyLines, number, "で取り込める行数（99999行）を超えました。");
    DPA::DPA_GYNO.set(k.rec.data(), static_cast<std::int64_t>(out.lines.size() + 1));
    k.text = line;
    k.text_line = number;
    k.journal_line = journal_line;
    out.lines.push_back(std::move(k));
  }
  return out;
}

}  // namespace hrb::autojournal
