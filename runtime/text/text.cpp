// CP932 <-> UTF-8 through tables taken once from ICU's "windows-31j" converter, so that the
// conversions themselves are plain table look-ups with a fixed rule for bytes that are not CP932.

#include "runtime/text/text.h"

#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hrb {
namespace {

constexpr char32_t kBad = 0xFFFFFFFF;
constexpr char32_t kByteImageBase = 0xF700;   // U+F780..U+F7FF: a byte that is not CP932

// Lead bytes 0x81-0x9F and 0xE0-0xFC as a dense index 0..59; trail bytes 0x40-0xFC as 0..188.
constexpr int kLeads = 60;
constexpr int kTrails = 0xFD - 0x40;
constexpr int lead_index(unsigned char c) { return c <= 0x9F ? c - 0x81 : c - 0xE0 + 31; }
constexpr unsigned char lead_byte(int i) { return static_cast<unsigned char>(i < 31 ? 0x81 + i : 0xE0 + i - 31); }

struct Tables {
  std::array<char32_t, 256> single{};                 // one-byte characters, kBad when not one
  std::array<std::array<char16_t, kTrails>, kLeads> pair{};  // 0 when the code is unassigned
  std::array<std::uint16_t, 0x10000> enc{};           // BMP -> CP932 (byte, or lead << 8 | trail); 0 = none

  void set_enc(char32_t u, std::uint16_t code) {
    if (u < 0x10000 && enc[u] == 0) enc[u] = code;
  }
};

struct Converter {
  UConverter* c = nullptr;
  Converter() {
    UErrorCode err = U_ZERO_ERROR;
    c = ucnv_open("windows-31j", &err);
    if (U_FAILURE(err) || !c) throw std::runtime_error("ICU converter windows-31j is not available");
    err = U_ZERO_ERROR;
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  }
  ~Converter() { ucnv_close(c); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The one BMP character `bytes` stand for, or kBad.
  char32_t decode(const char* bytes, int n) {
    UChar out[4];
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(c);
    int32_t len = ucnv_toUChars(c, out, 4, bytes, n, &err);
    if (U_FAILURE(err) || len != 1) return kBad;
    return out[0];
  }
  // The characters of `bytes` (units) and the offset in `bytes` each comes from (at), bytes ICU
  // cannot convert giving U+FFFD or U+001A at their offset.
  std::vector<char16_t> decode_all(const std::string& bytes, std::vector<char16_t>& units, std::vector<int32_t>& at) {
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(c);
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &err);
    UChar* target = reinterpret_cast<UChar*>(units.data());
    const char* source = bytes.data();
    err = U_ZERO_ERROR;
    ucnv_toUnicode(c, &target, target + units.size(), &source, bytes.data() + bytes.size(), at.data(), true, &err);
    const std::size_t n = U_FAILURE(err) ? 0 : static_cast<std::size_t>(target - reinterpret_cast<UChar*>(units.data()));
    err = U_ZERO_ERROR;
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    return std::vector<char16_t>(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // The CP932 code ICU prefers for each of `chars`, or 0 (a character ICU cannot convert gives
  // no bytes: it is skipped).
  std::vector<std::uint16_t> encode_all(const std::vector<char16_t>& chars) {
    std::vector<std::uint16_t> out(chars.size(), 0);
    std::vector<char> bytes(chars.size() * 4 + 8);
    std::vector<int32_t> at(bytes.size());
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(c);
    ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &err);
    char* target = bytes.data();
    const UChar* source = reinterpret_cast<const UChar*>(chars.data());
    err = U_ZERO_ERROR;
    ucnv_fromUnicode(c, &target, bytes.data() + bytes.size(), &source, source + chars.size(), at.data(), true, &err);
    const std::size_t n = U_FAILURE(err) ? 0 : static_cast<std::size_t>(target - bytes.data());
    err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    // Each character's bytes: one or two, or it has none.
    std::vector<int> len(chars.size(), 0);
    for (std::size_t k = 0; k < n; ++k) {
      const auto o = static_cast<std::size_t>(at[k]);
      if (o >= chars.size()) continue;
      const auto b = static_cast<unsigned char>(bytes[k]);
      if (++len[o] <= 2) out[o] = static_cast<std::uint16_t>(out[o] << 8 | b);
    }
    for (std::size_t i = 0; i < chars.size(); ++i)
      if (len[i] < 1 || len[i] > 2) out[i] = 0;
    return out;
  }
};

std::unique_ptr<Tables> build_tables() {
  auto t = std::make_unique<Tables>();
  Converter cv;
  for (int b = 0; b < 256; ++b) {
    t->single[b] = kBad;
    const auto c = static_cast<unsigned char>(b);
    if (c < 0x80) {
      t->single[b] = c;
    } else if (text::is_hankaku_kana(c)) {
      char byte = static_cast<char>(c);
      t->single[b] = cv.decode(&byte, 1);
    }
  }
  // Every two-byte code at once (a call each would cost a few milliseconds at the first text
  // of a program): the codes three bytes apart, a line feed after each, so that a code ICU
  // refuses cannot take the next one's lead byte as its trail; a code stands for the one
  // character ICU gives at its offset, when nothing comes from its second byte.
  std::vector<std::pair<int, int>> codes;   // (lead index, trail index) of each code sent
  std::string bytes;
  for (int li = 0; li < kLeads; ++li)
    for (int ti = 0; ti < kTrails; ++ti) {
      const auto trail = static_cast<unsigned char>(0x40 + ti);
      if (!text::is_trail(trail)) continue;
      codes.emplace_back(li, ti);
      bytes += static_cast<char>(lead_byte(li));
      bytes += static_cast<char>(trail);
      bytes += '\n';
    }
  {
    std::vector<char16_t> units(bytes.size());
    std::vector<int32_t> at(bytes.size());
    const std::vector<char16_t> got = cv.decode_all(bytes, units, at);
    std::vector<int> count(bytes.size(), 0);
    std::vector<char16_t> first(bytes.size(), 0);
    for (std::size_t k = 0; k < got.size(); ++k) {
      const auto o = static_cast<std::size_t>(at[k]);
      if (o >= bytes.size()) continue;
      if (count[o]++ == 0) first[o] = got[k];
    }
    for (std::size_t n = 0; n < codes.size(); ++n) {
      const std::size_t o = 3 * n;
      const char16_t u = first[o];
      if (count[o] != 1 || count[o + 1] != 0 || u == 0 || u == 0xFFFD || u == 0x1A || (u >= 0xD800 && u <= 0xDFFF)) continue;
      t->pair[static_cast<std::size_t>(codes[n].first)][static_cast<std::size_t>(codes[n].second)] = u;
    }
  }
  // Unicode -> CP932: where several codes stand for one character (the NEC and IBM duplicates),
  // ICU's choice wins; every other mapped character takes its only code.  The characters go to
  // ICU at once too, each first occurrence once.
  std::vector<char16_t> chars;
  std::vector<std::uint16_t> own;   // the code a character was first found at
  {
    std::vector<bool> seen(0x10000, false);
    for (int li = 0; li < kLeads; ++li)
      for (int ti = 0; ti < kTrails; ++ti) {
        const char16_t u = t->pair[li][ti];
        if (u == 0 || seen[u]) continue;
        seen[u] = true;
        chars.push_back(u);
        own.push_back(static_cast<std::uint16_t>(lead_byte(li) << 8 | (0x40 + ti)));
      }
  }
  const std::vector<std::uint16_t> preferred = cv.encode_all(chars);
  for (std::size_t n = 0; n < chars.size(); ++n)
    if (t->enc[chars[n]] == 0) t->enc[chars[n]] = preferred[n] ? preferred[n] : own[n];
  for (int b = 0x80; b < 256; ++b)
    if (t->single[b] != kBad) t->set_enc(t->single[b], static_cast<std::uint16_t>(b));
  // Characters that JIS-style Unicode text uses where CP932 has its own code point for the same
  // letter (a source written with the JIS mapping would otherwise lose them).
  static constexpr std::pair<char32_t, char32_t> kAlias[] = {
      {0x301C, 0xFF5E},  // 〜 WAVE DASH -> ～
      {0x2212, 0xFF0D},  // − MINUS SIGN -> －
      {0x2016, 0x2225},  // ‖ -> ∥
      {0x00A2, 0xFFE0},  // ¢ -> ￠
      {0x00A3, 0xFFE1},  // £ -> ￡
      {0x00AC, 0xFFE2},  // ¬ -> ￢
      {0x2014, 0x2015},  // — EM DASH -> ―
      {0x00A6, 0xFFE4},  // ¦ -> ￤
  };
  for (auto [from, to] : kAlias)
    if (t->enc[to] != 0) t->set_enc(from, t->enc[to]);
  // Half-width yen and overline are what Japanese fonts draw for 0x5C and 0x7E.
  t->set_enc(0x00A5, 0x5C);
  t->set_enc(0x203E, 0x7E);
  return t;
}

const Tables& tables() {
  static const std::unique_ptr<Tables> t = build_tables();
  return *t;
}

// The next code point of UTF-8 text at s[i], advancing i; kBad (one byte consumed) for a
// malformed sequence.
char32_t next_utf8(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int more;
  char32_t u, min;
  if (c >= 0xC2 && c <= 0xDF) { more = 1; u = c & 0x1F; min = 0x80; }
  else if (c >= 0xE0 && c <= 0xEF) { more = 2; u = c & 0x0F; min = 0x800; }
  else if (c >= 0xF0 && c <= 0xF4) { more = 3; u = c & 0x07; min = 0x10000; }
  else return kBad;
  if (i + more > s.size()) return kBad;
  for (int k = 0; k < more; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return kBad;
    u = u << 6 | (cc & 0x3F);
  }
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return kBad;
  i += more;
  return u;
}

void append_code(std::string& out, std::uint16_t code) {
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

// Appends the CP932 code of u, or "?" when CP932 cannot hold it.
void append_cp932(std::string& out, const Tables& t, char32_t u) {
  if (u < 0x80) out += static_cast<char>(u);
  else if (u >= kByteImageBase + 0x80 && u <= kByteImageBase + 0xFF) out += static_cast<char>(u - kByteImageBase);
  else if (u < 0x10000 && t.enc[u] != 0) append_code(out, t.enc[u]);
  else out += '?';
}

std::string encode(std::string_view utf8) {
  const Tables& t = tables();
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t u = next_utf8(utf8, i);
    if (u == kBad) out += '?';
    else append_cp932(out, t, u);
  }
  return out;
}

bool all_ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Literals are converted again and again (screens call sj() in every event), so the results of
// short texts are kept per thread.  The cache is dropped when it grows large, which bounds it
// when sj() is fed changing texts.
constexpr std::size_t kCacheMaxText = 512;
constexpr std::size_t kCacheMaxEntries = 4096;

}  // namespace

std::string sj(std::string_view utf8) {
  if (all_ascii(utf8)) return std::string(utf8);
  if (utf8.size() > kCacheMaxText) return encode(utf8);
  thread_local std::unordered_map<std::string, std::string, text::StringHash, std::equal_to<>> cache;
  if (auto it = cache.find(utf8); it != cache.end()) return it->second;
  std::string out = encode(utf8);
  if (cache.size() >= kCacheMaxEntries) cache.clear();
  cache.emplace(std::string(utf8), out);
  return out;
}

std::string to_utf8(std::string_view s) {
  if (all_ascii(s)) return std::string(s);
  const Tables& t = tables();
  std::string out;
  out.reserve(s.size() * 3 / 2);
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (text::is_lead(c) && i + 1 < s.size() && text::is_trail(static_cast<unsigned char>(s[i + 1]))) {
      const auto tr = static_cast<unsigned char>(s[i + 1]);
      if (char16_t u = t.pair[lead_index(c)][tr - 0x40]) {
        text::append_utf8(out, u);
      } else {
        // An unassigned code: the lead byte shows as a box, the trail byte as itself (an ASCII
        // trail byte) or as a box; both come back as the same bytes through sj().
        text::append_utf8(out, kByteImageBase + c);
        text::append_utf8(out, tr < 0x80 ? char32_t{tr} : kByteImageBase + tr);
      }
      i += 2;
    } else if (t.single[c] != kBad) {
      text::append_utf8(out, t.single[c]);
      ++i;
    } else {
      text::append_utf8(out, kByteImageBase + c);
      ++i;
    }
  }
  return out;
}

namespace text {

void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::size_t char_len(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  if (is_lead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() &&
      is_trail(static_cast<unsigned char>(s[pos + 1])))
    return 2;
  return 1;
}

std::size_t split_at_char(std::string_view s, std::size_t n) {
  if (n == 0 || n > s.size()) return n;
  std::size_t pos = 0;
  while (pos + 1 < n) pos += is_lead(static_cast<unsigned char>(s[pos])) ? 2 : 1;
  // pos is n - 1 when a character starts on byte n, n when byte n completes one.
  return pos == n - 1 && is_lead(static_cast<unsigned char>(s[pos])) ? n - 1 : n;
}

bool is_whole_char(std::string_view ch) {
  if (ch.size() == 1) {
    const auto c = static_cast<unsigned char>(ch[0]);
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF);
  }
  return ch.size() == 2 && char_len(ch, 0) == 2;
}

bool whole_chars(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t n = char_len(s, pos);
    if (!is_whole_char(s.substr(pos, n))) return false;
    pos += n;
  }
  return true;
}

std::size_t boundary_at_or_before(std::string_view s, std::size_t max) {
  if (max >= s.size()) return s.size();
  std::size_t pos = 0;
  while (pos < max) {
    std::size_t n = char_len(s, pos);
    if (pos + n > max) break;
    pos += n;
  }
  return pos;
}

void put_fixed(char* dst, std::size_t width, std::string_view s) {
  const std::size_t n = boundary_at_or_before(s, width);
  if (n) std::memcpy(dst, s.data(), n);   // an empty view may have no data pointer
  std::memset(dst + n, ' ', width - n);
}

std::string fit(std::string_view s, std::size_t width) {
  std::string out(width, ' ');
  put_fixed(out.data(), width, s);
  return out;
}

std::string_view rtrim(std::string_view s) {
  // Neither a space nor a NUL can be the second byte of a character, so a backward scan is safe.
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return s.substr(0, n);
}

std::string_view rtrim_all(std::string_view s) {
  // 0x81 0x40 at the end may be the trail byte of one character followed by "@", so this scans
  // forward by characters.
  std::size_t end = 0;
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t n = char_len(s, pos);
    const bool space = (n == 1 && (s[pos] == ' ' || s[pos] == '\0')) ||
                       (n == 2 && static_cast<unsigned char>(s[pos]) == 0x81 && s[pos + 1] == 0x40);
    pos += n;
    if (!space) end = pos;
  }
  return s.substr(0, end);
}

bool is_blank(std::string_view s) {
  for (char c : s)
    if (c != ' ') return false;
  return true;
}

namespace {

// Full-width katakana for the half-width ones 0xA1-0xDF.
constexpr char16_t kKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3,  // A1-A8 ｡｢｣､･ｦｧｨ
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC,  // A9-B0 ｩｪｫｬｭｮｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF,  // B1-B8 ｱｲｳｴｵｶｷｸ
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF,  // B9-C0 ｹｺｻｼｽｾｿﾀ
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,  // C1-C8 ﾁﾂﾃﾄﾅﾆﾇﾈ
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,  // C9-D0 ﾉﾊﾋﾌﾍﾎﾏﾐ
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA,  // D1-D8 ﾑﾒﾓﾔﾕﾖﾗﾘ
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,          // D9-DF ﾙﾚﾛﾜﾝﾞﾟ
};
static_assert(sizeof kKana / sizeof kKana[0] == 0xDF - 0xA1 + 1);

// The letter with a voiced (mark 0xDE) or semi-voiced (0xDF) mark, or 0 when it takes none.
char16_t with_mark(unsigned char letter, unsigned char mark) {
  if (mark == 0xDE) {
    if (letter == 0xB3) return 0x30F4;                             // ｳﾞ -> ヴ
    if ((letter >= 0xB6 && letter <= 0xC4) || (letter >= 0xCA && letter <= 0xCE))
      return static_cast<char16_t>(kKana[letter - 0xA1] + 1);      // ｶﾞ -> ガ, ﾊﾞ -> バ
  } else if (mark == 0xDF) {
    if (letter >= 0xCA && letter <= 0xCE) return static_cast<char16_t>(kKana[letter - 0xA1] + 2);  // ﾊﾟ -> パ
  }
  return 0;
}

}  // namespace

std::string to_fullwidth(std::string_view s) {
  const Tables& t = tables();
  std::string out;
  out.reserve(s.size() * 2);
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = char_len(s, i);
    char32_t u = 0;
    std::size_t used = 1;
    if (n == 1 && c >= 0x20 && c <= 0x7E) {
      u = c == ' ' ? 0x3000 : c == '\\' ? 0xFFE5 : 0xFF01 + (c - 0x21);
    } else if (n == 1 && is_hankaku_kana(c)) {
      u = kKana[c - 0xA1];
      if (i + 1 < s.size()) {
        if (char16_t m = with_mark(c, static_cast<unsigned char>(s[i + 1]))) { u = m; used = 2; }
      }
    }
    if (u != 0 && t.enc[u] != 0) {
      append_code(out, t.enc[u]);
      i += used;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace text
}  // namespace hrb
