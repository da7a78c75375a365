// The out-of-line parts of the record layouts: national text, INITIALIZE and the layout registry.

#include "runtime/files/record.h"

#include <map>
#include <mutex>

namespace hrb::files {

// Works on the one element at off. In a 5-byte field, one 2-byte character leaves i at 2: one
// full-width space fills bytes 2 and 3, and byte 4 gets the half-width space.
void N::set(char* rec, std::string_view v) const {
  // Cut at a character boundary, then pad with full-width spaces; an odd byte left over (a field
  // of odd length, or a cut that left one byte free) becomes a half-width space.
  const std::size_t n = text::boundary_at_or_before(v, len);
  char* p = rec + off;
  if (n) std::memcpy(p, v.data(), n);   // an empty view may have no data pointer
  std::size_t i = n;
  for (; i + 2 <= len; i += 2) {
    p[i] = static_cast<char>(0x81);
    p[i + 1] = 0x40;
  }
  if (i < len) p[i] = ' ';
}

void initialize_field(char* rec, const FieldInfo& f) {
  // A FieldInfo filled in by hand may leave occurs or stride at 0. They count here as one element
  // and as elements packed end to end; with a stride of 0 every pass would write over the first
  // element.
  const std::uint16_t occurs = f.occurs ? f.occurs : 1;
  const std::uint32_t stride = f.stride ? f.stride : f.len;
  for (std::uint16_t e = 0; e < occurs; ++e) {
    const std::uint32_t off = f.off + e * stride;
    switch (f.kind) {
      case Kind::X: std::memset(rec + off, ' ', f.len); break;
      case Kind::N: N(f.name, off, f.len).set(rec, {}); break;
      case Kind::Zoned: codec::zoned_put(rec + off, f.digits, f.scale, f.sign, Decimal()); break;
      case Kind::Packed: codec::packed_put(rec + off, f.digits, f.scale, f.sign, Decimal()); break;
      case Kind::Bin16: codec::bin16_put(rec + off, 0); break;
    }
  }
}

// Stops at the first element that fails, so one bad element makes the whole repeated field
// undecodable.
bool field_decodes(const char* rec, const FieldInfo& f) {
  for (int e = 1; e <= f.elements(); ++e) {
    const FieldInfo one = f.element(e);
    const char* p = rec + one.off;
    switch (one.kind) {
      case Kind::X:
      case Kind::N:
        if (!text::whole_chars(std::string_view(p, one.len))) return false;
        break;
      case Kind::Zoned:
        if (!codec::zoned_valid(p, one.digits)) return false;
        break;
      case Kind::Packed:
        if (!codec::packed_valid(p, one.digits)) return false;
        break;
      case Kind::Bin16: break;
    }
  }
  return true;
}

// The view points into rec, padding included, and holds only while that buffer lives and is
// unchanged.
std::string_view text_of(const char* rec, const FieldInfo& f) { return {rec + f.off, f.len}; }

// Reads the element at f.off alone; for another, pass f.at(i). With offset 60 and stride 20, at(3)
// reads from byte 100.
Decimal number_of(const char* rec, const FieldInfo& f) {
  switch (f.kind) {
    case Kind::Zoned: return codec::zoned_get(rec + f.off, f.digits, f.scale);
    case Kind::Packed: return codec::packed_get(rec + f.off, f.digits, f.scale);
    case Kind::Bin16: return Decimal(static_cast<long long>(codec::bin16_get(rec + f.off)));
    case Kind::X:
    case Kind::N: break;
  }
  // Text kinds leave the switch and end here, so a wrongly bound field throws instead of having
  // its text read as digits.
  throw std::logic_error(std::string(f.name) + " is no number");
}

void set_text(char* rec, const FieldInfo& f, std::string_view v) {
  switch (f.kind) {
    case Kind::X: text::put_fixed(rec + f.off, f.len, v); return;
    case Kind::N: N(f.name, f.off, f.len).set(rec, v); return;
    case Kind::Zoned:
    case Kind::Packed:
    case Kind::Bin16: break;
  }
  throw std::logic_error(std::string(f.name) + " is no text");
}

void set_number(char* rec, const FieldInfo& f, Decimal v) {
  switch (f.kind) {
    case Kind::Zoned: codec::zoned_put(rec + f.off, f.digits, f.scale, f.sign, v); return;
    case Kind::Packed: codec::packed_put(rec + f.off, f.digits, f.scale, f.sign, v); return;
    case Kind::Bin16: codec::bin16_put(rec + f.off, static_cast<std::int16_t>(v.to_int())); return;
    case Kind::X:
    case Kind::N: break;
  }
  throw std::logic_error(std::string(f.name) + " is no number");
}

namespace {
struct Registry {
  std::mutex m;
  // The transparent comparator lets find_layout search by string_view without building a string.
  std::map<std::string, LayoutInfo, std::less<>> by_id;
};
// Built on first call, because HRB_REGISTER_LAYOUT registers from static initializers, whose order
// across source files is not fixed.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void register_layout(const LayoutInfo& info) {
  Registry& r = registry();
  std::lock_guard lock(r.m);
  // Only the key is copied: id and fields inside info stay views, so their storage must outlive
  // the registry. A repeated id replaces the earlier entry.
  r.by_id.insert_or_assign(std::string(info.id), info);
}

const LayoutInfo* find_layout(std::string_view id) {
  Registry& r = registry();
  std::lock_guard lock(r.m);
  auto it = r.by_id.find(id);
  // Map nodes do not move, so this pointer stays valid after the lock is released and other
  // layouts are added.
  return it == r.by_id.end() ? nullptr : &it->second;
}

// The pointers come out in id order.
std::vector<const LayoutInfo*> all_layouts() {
  Registry& r = registry();
  std::lock_guard lock(r.m);
  std::vector<const LayoutInfo*> out;
  for (auto& [id, info] : r.by_id) out.push_back(&info);
  return out;
}

}  // namespace hrb::files
