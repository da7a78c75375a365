// Record layouts: a record is declared once, by its field names, offsets, lengths and kinds, and
// that declaration drives typed access, the key segments of its file and the dumps of datdump.
//
//   struct DMT : files::Layout<DMT, 100> {
//     static constexpr std::string_view kId = "DMT";
//     static constexpr files::Zoned  MT_KMCD  {"MT-KMCD", 0, 6};
//     static constexpr files::Packed MT_KINGK {"MT-KINGK", 32, 11};       // S9(11) COMP-3, 6 bytes
//     static constexpr files::X      MT_TEKI  {"MT-TEKI", 60, 20, 2, 20}; // OCCURS 2, stride 20
//     static constexpr files::FieldInfo kFields[] = {MT_KMCD, MT_KINGK, MT_TEKI};
//     static const files::FileDecl& decl();   // keys, defined in the .cpp
//   };
//   DMT::Rec r;                       // all blanks
//   r.set(DMT::MT_KMCD, 101000);      // a whole number, or a Decimal
//   Decimal v = r.get(DMT::MT_KINGK);
//   std::int64_t code = r.get_int(DMT::MT_KMCD);   // the integer part, for codes, flags, counts
//   r.set(DMT::MT_TEKI.at(2), sj("摘要"));
//
// Offsets are 0-based byte offsets.  Elements of repeated fields are numbered from 1, as the
// record descriptions number them; at() throws std::out_of_range for an element outside the table,
// so an index taken from data can never write outside its field.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/text/text.h"

namespace hrb::files {

enum class Kind : std::uint8_t { X, N, Zoned, Packed, Bin16 };

// What every field declaration reduces to (datdump, layout checks, generic copies).
struct FieldInfo {
  std::string_view name;
  std::uint32_t off = 0;
  std::uint32_t len = 0;        // bytes of one element
  Kind kind = Kind::X;
  std::uint8_t digits = 0;      // numeric kinds: digits in all
  std::uint8_t scale = 0;       // numeric kinds: implied decimals
  bool sign = false;            // numeric kinds: signed
  std::uint16_t occurs = 1;     // elements of a repeated field
  std::uint32_t stride = 0;     // bytes from one element to the next
  // Bytes from the first element's start to the last element's end.
  constexpr std::uint32_t span_bytes() const { return occurs <= 1 ? len : (occurs - 1) * stride + len; }
  // Element i (from 1) of a repeated field; std::out_of_range outside the table.
  constexpr FieldInfo at(int i) const;
  // How many elements a walk of the field meets (1 for a field that does not repeat), and element
  // i of them: at(i), or the field itself when it does not repeat.
  constexpr int elements() const { return occurs > 1 ? occurs : 1; }
  constexpr FieldInfo element(int i) const { return occurs > 1 ? at(i) : *this; }
};

// A field's value whatever its kind, for code that reaches fields through FieldInfo (a table
// that binds screen controls to fields): a text field's bytes, a numeric field's number (a
// binary one as a whole number).  Setting cuts and pads as the typed setters do.
std::string_view text_of(const char* rec, const FieldInfo& f);
Decimal number_of(const char* rec, const FieldInfo& f);
void set_text(char* rec, const FieldInfo& f, std::string_view v);
void set_number(char* rec, const FieldInfo& f, Decimal v);
constexpr bool is_text(const FieldInfo& f) { return f.kind == Kind::X || f.kind == Kind::N; }
// Whether the bytes of field `f` in `rec` (each element of a repeated field) are a value of its
// kind: a number as writers make it, a text of whole CP932 characters (a binary field always is).
bool field_decodes(const char* rec, const FieldInfo& f);

namespace detail {
constexpr std::uint32_t element_off(std::uint32_t off, std::uint16_t occurs, std::uint32_t stride, int i) {
  if (i < 1 || i > occurs) throw std::out_of_range("record field element out of range");
  return off + static_cast<std::uint32_t>(i - 1) * stride;
}
}  // namespace detail

constexpr FieldInfo FieldInfo::at(int i) const {
  FieldInfo e = *this;
  e.off = detail::element_off(off, occurs ? occurs : 1, stride, i);
  e.occurs = 1;
  e.stride = len;
  return e;
}

// Alphanumeric text, PIC X(n): CP932, padded with half-width spaces.
struct X {
  std::string_view name; std::uint32_t off; std::uint32_t len; std::uint16_t occurs = 1; std::uint32_t stride = 0;
  constexpr X(std::string_view n, std::uint32_t o, std::uint32_t l, std::uint16_t occ = 1, std::uint32_t str = 0)
      : name(n), off(o), len(l), occurs(occ), stride(str ? str : l) {}
  constexpr X at(int i) const { return X(name, detail::element_off(off, occurs, stride, i), len); }
  std::string_view get(const char* rec) const { return {rec + off, len}; }
  void set(char* rec, std::string_view v) const { text::put_fixed(rec + off, len, v); }
  constexpr operator FieldInfo() const { return {name, off, len, Kind::X, 0, 0, false, occurs, stride}; }
};

// National text, PIC N(n): full-width CP932 characters, padded with full-width spaces (0x8140).
// `len` is in bytes (two per character).
struct N {
  std::string_view name; std::uint32_t off; std::uint32_t len; std::uint16_t occurs = 1; std::uint32_t stride = 0;
  constexpr N(std::string_view n, std::uint32_t o, std::uint32_t l, std::uint16_t occ = 1, std::uint32_t str = 0)
      : name(n), off(o), len(l), occurs(occ), stride(str ? str : l) {}
  constexpr N at(int i) const { return N(name, detail::element_off(off, occurs, stride, i), len); }
  std::string_view get(const char* rec) const { return {rec + off, len}; }
  void set(char* rec, std::string_view v) const;
  constexpr operator FieldInfo() const { return {name, off, len, Kind::N, 0, 0, false, occurs, stride}; }
};

// Zoned decimal, PIC 9(n) / S9(n)V9(m): one byte per digit.
struct Zoned {
  std::string_view name; std::uint32_t off; std::uint8_t digits; std::uint8_t scale = 0; bool sign = false;
  std::uint16_t occurs = 1; std::uint32_t stride = 0;
  constexpr Zoned(std::string_view n, std::uint32_t o, std::uint8_t d, std::uint8_t s = 0, bool sg = false,
                  std::uint16_t occ = 1, std::uint32_t str = 0)
      : name(n), off(o), digits(d), scale(s), sign(sg), occurs(occ), stride(str ? str : d) {}
  constexpr Zoned at(int i) const { return Zoned(name, detail::element_off(off, occurs, stride, i), digits, scale, sign); }
  Decimal get(const char* rec) const { return codec::zoned_get(rec + off, digits, scale); }
  std::int64_t get_int(const char* rec) const { return codec::zoned_get_int(rec + off, digits, scale); }
  void set(char* rec, Decimal v) const { codec::zoned_put(rec + off, digits, scale, sign, v); }
  void set(char* rec, std::int64_t v) const { set(rec, Decimal(static_cast<long long>(v))); }
  constexpr std::uint32_t len() const { return digits; }
  constexpr operator FieldInfo() const { return {name, off, digits, Kind::Zoned, digits, scale, sign, occurs, stride}; }
};

// Packed decimal, PIC S9(n)V9(m) COMP-3: digits/2+1 bytes.
struct Packed {
  std::string_view name; std::uint32_t off; std::uint8_t digits; std::uint8_t scale = 0; bool sign = true;
  std::uint16_t occurs = 1; std::uint32_t stride = 0;
  constexpr Packed(std::string_view n, std::uint32_t o, std::uint8_t d, std::uint8_t s = 0, bool sg = true,
                   std::uint16_t occ = 1, std::uint32_t str = 0)
      : name(n), off(o), digits(d), scale(s), sign(sg), occurs(occ),
        stride(str ? str : static_cast<std::uint32_t>(codec::packed_bytes(d))) {}
  constexpr Packed at(int i) const { return Packed(name, detail::element_off(off, occurs, stride, i), digits, scale, sign); }
  Decimal get(const char* rec) const { return codec::packed_get(rec + off, digits, scale); }
  std::int64_t get_int(const char* rec) const { return codec::packed_get_int(rec + off, digits, scale); }
  void set(char* rec, Decimal v) const { codec::packed_put(rec + off, digits, scale, sign, v); }
  void set(char* rec, std::int64_t v) const { set(rec, Decimal(static_cast<long long>(v))); }
  constexpr std::uint32_t len() const { return static_cast<std::uint32_t>(codec::packed_bytes(digits)); }
  constexpr operator FieldInfo() const { return {name, off, len(), Kind::Packed, digits, scale, sign, occurs, stride}; }
};

// 16-bit binary, PIC S9(4) COMP-5, in the machine's byte order.
struct Bin16 {
  std::string_view name; std::uint32_t off; std::uint16_t occurs = 1; std::uint32_t stride = 2;
  constexpr Bin16(std::string_view n, std::uint32_t o, std::uint16_t occ = 1, std::uint32_t str = 2)
      : name(n), off(o), occurs(occ), stride(str) {}
  constexpr Bin16 at(int i) const { return Bin16(name, detail::element_off(off, occurs, stride, i)); }
  std::int16_t get(const char* rec) const { return codec::bin16_get(rec + off); }
  void set(char* rec, std::int16_t v) const { codec::bin16_put(rec + off, v); }
  constexpr std::uint32_t len() const { return 2; }
  constexpr operator FieldInfo() const { return {name, off, 2, Kind::Bin16, 4, 0, true, occurs, stride}; }
};

// Keys of a keyed file: each a list of byte segments of the record, compared as raw bytes.
struct Segment { std::uint32_t off; std::uint32_t len; };
struct KeyDecl {
  std::vector<Segment> segments;
  bool duplicates = false;   // an alternate key that admits duplicates (the prime key never does)
  // An alternate key whose entries keep a copy of each record, for a file read at length in that
  // key's order (the journal by account): reading in its order then needs no look-up of each
  // record, at the price of the record's bytes once more per posting.  Chosen when a file is
  // created; a file made without it is read and written the other way, so it is no part of the
  // shape that opening checks.
  bool holds_records = false;
  std::uint32_t length() const { std::uint32_t n = 0; for (auto& s : segments) n += s.len; return n; }
};
// A data file's declaration, stored in the file: opening a file with another declaration is "39".
struct FileDecl {
  std::string id;                 // "DMT", "DKS170" for a layout variant ...
  std::uint32_t record_len = 0;
  std::vector<KeyDecl> keys;      // keys[0] is the prime key; empty for non-keyed files
};

// Fixed-size record buffer of a layout.  Starts as all half-width spaces.
template <class L>
class Record {
 public:
  using Layout = L;
  static constexpr std::size_t kSize = L::kSize;
  Record() { b_.fill(' '); }
  explicit Record(std::string_view bytes) { b_.fill(' '); std::memcpy(b_.data(), bytes.data(), std::min(bytes.size(), kSize)); }

  char* data() { return b_.data(); }
  const char* data() const { return b_.data(); }
  static constexpr std::size_t size() { return kSize; }
  std::string_view view() const { return {b_.data(), kSize}; }
  std::string str() const { return std::string(view()); }
  std::span<char> bytes() { return {b_.data(), kSize}; }

  std::string_view get(const X& f) const { return f.get(data()); }
  std::string_view get(const N& f) const { return f.get(data()); }
  Decimal get(const Zoned& f) const { return f.get(data()); }
  Decimal get(const Packed& f) const { return f.get(data()); }
  std::int16_t get(const Bin16& f) const { return f.get(data()); }
  void set(const X& f, std::string_view v) { f.set(data(), v); }
  void set(const N& f, std::string_view v) { f.set(data(), v); }
  void set(const Zoned& f, Decimal v) { f.set(data(), v); }
  void set(const Packed& f, Decimal v) { f.set(data(), v); }
  void set(const Bin16& f, std::int16_t v) { f.set(data(), v); }

  // Numeric fields as whole numbers: get_int gives the integer part (the decimals truncated, as
  // a MOVE to an integer item does); set stores a whole number as a MOVE would (the low-order
  // digits kept, the sign dropped by an unsigned field).
  std::int64_t get_int(const Zoned& f) const { return f.get_int(data()); }
  std::int64_t get_int(const Packed& f) const { return f.get_int(data()); }
  std::int64_t get_int(const Bin16& f) const { return f.get(data()); }
  void set(const Zoned& f, std::int64_t v) { f.set(data(), v); }
  void set(const Packed& f, std::int64_t v) { f.set(data(), v); }

  // INITIALIZE: every declared text field blank, every numeric field zero.  Bytes no field
  // covers are left as they are.
  void initialize() {
    for (const FieldInfo& f : L::kFields) initialize_field(b_.data(), f);
  }
  friend bool operator==(const Record& a, const Record& b) { return a.b_ == b.b_; }

 private:
  std::array<char, kSize> b_;
};

void initialize_field(char* rec, const FieldInfo& f);

template <class Derived, std::size_t Size>
struct Layout {
  static constexpr std::size_t kSize = Size;
  using Rec = Record<Derived>;
};

// Registry of the layouts the program knows, by id (datdump --layout, layout checks).
struct LayoutInfo {
  std::string_view id;
  std::size_t size;
  std::span<const FieldInfo> fields;
  const FileDecl* (*decl)();   // nullptr for records that are not keyed files
};
void register_layout(const LayoutInfo& info);
const LayoutInfo* find_layout(std::string_view id);
std::vector<const LayoutInfo*> all_layouts();

namespace detail {
template <class L>
concept HasDecl = requires { { L::decl() } -> std::same_as<const FileDecl&>; };
template <class L>
const FileDecl* decl_of() {
  if constexpr (HasDecl<L>) return &L::decl(); else return nullptr;
}
}  // namespace detail

}  // namespace hrb::files

// Registers a layout by its id; put it in the layout's .cpp.
#define HRB_REGISTER_LAYOUT(L)                                                                 \
  static const bool hrb_layout_registered_##L = [] {                                          \
    ::hrb::files::register_layout({L::kId, L::kSize, std::span<const ::hrb::files::FieldInfo>(L::kFields), \
                                   &::hrb::files::detail::decl_of<L>});                         \
    return true;                                                                              \
  }()
