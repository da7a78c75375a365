// Helpers shared by the record layouts of common/records.
//
// Conventions of every layout here:
//   kFields   the fields of the record, none overlapping: what INITIALIZE sets and datdump shows.
//   kGroups   (optional) further names over bytes kFields already covers: key groups such as
//             MT-KEY, the halves of an account code, the parts of a date.  Never initialized or
//             dumped on their own.
//   kFiller   (optional) the reserved and unused areas.  No field, so INITIALIZE leaves them as
//             they are; listed so that kFields + kFiller tile the record exactly.
//   decl()    the keyed-file declaration, for a layout that is one file.  A layout that serves
//             several files (the four account models, the description models ...) lists their
//             ids in kFileIds and has decl(file_id) instead; each file keeps its own id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/files/record.h"

namespace hrb::records {

// A reserved area: bytes no field names.
constexpr files::FieldInfo filler(std::uint32_t off, std::uint32_t len, std::uint16_t occurs = 1,
                                  std::uint32_t stride = 0) {
  return {"FILLER", off, len, files::Kind::X, 0, 0, false, occurs, stride ? stride : len};
}

// The same field under another record's name (a model file whose record names its fields with
// its own prefix, at the same offsets).
template <class F>
constexpr F renamed(F f, std::string_view name) {
  f.name = name;
  return f;
}

namespace detail {
template <class L>
constexpr bool all_fit(std::span<const files::FieldInfo> fs) {
  for (const files::FieldInfo& f : fs) {
    if (f.len == 0 || f.occurs == 0) return false;
    if (f.occurs > 1 && f.stride < f.len) return false;
    if (f.off + f.span_bytes() > L::kSize) return false;
  }
  return true;
}
}  // namespace detail

// Every declared field, group and filler lies inside the record (checked by a static_assert in
// each layout's header).
template <class L>
constexpr bool fits() {
  bool ok = detail::all_fit<L>(L::kFields);
  if constexpr (requires { L::kGroups; }) ok = ok && detail::all_fit<L>(L::kGroups);
  if constexpr (requires { L::kFiller; }) ok = ok && detail::all_fit<L>(L::kFiller);
  return ok;
}

// Registration of a layout that serves several files: each file id is registered with its own
// declaration, and the layout's own id, when it is not one of them, without one.
template <class L, std::size_t I>
const files::FileDecl* file_decl_at() {
  return &L::decl(L::kFileIds[I]);
}

template <class L>
bool register_file_layouts() {
  const auto fields = std::span<const files::FieldInfo>(L::kFields);
  bool own_id_is_a_file = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((files::register_layout({L::kFileIds[I], L::kSize, fields, &file_decl_at<L, I>}),
      own_id_is_a_file = own_id_is_a_file || L::kFileIds[I] == L::kId),
     ...);
  }(std::make_index_sequence<std::size(L::kFileIds)>{});
  if (!own_id_is_a_file) files::register_layout({L::kId, L::kSize, fields, &files::detail::decl_of<L>});
  return true;
}

// A key of byte segments: key({{6, 3}, {3, 3}}).
inline files::KeyDecl key(std::initializer_list<files::Segment> segments, bool duplicates = false) {
  return files::KeyDecl{std::vector<files::Segment>(segments), duplicates};
}
// An alternate key whose entries keep a copy of each record (files::KeyDecl::holds_records).
inline files::KeyDecl walked_key(std::initializer_list<files::Segment> segments, bool duplicates = false) {
  return files::KeyDecl{std::vector<files::Segment>(segments), duplicates, true};
}

// The file id as screens hold it ("DTM ", "SNR1") without its trailing blanks.
constexpr std::string_view file_id_of(std::string_view id) {
  while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
  return id;
}

}  // namespace hrb::records

#define HRB_REGISTER_FILE_LAYOUTS(L) \
  static const bool hrb_file_layouts_registered_##L = ::hrb::records::register_file_layouts<L>()

namespace hrb::records {

// The declarations of the files one layout serves, one per file id, all with the same record
// length and keys.
class DeclSet {
 public:
  DeclSet(std::span<const std::string_view> ids, std::uint32_t record_len, const std::vector<files::KeyDecl>& keys);
  // The declaration of `file_id` (trailing blanks ignored); std::invalid_argument for an id the
  // layout does not serve.
  const files::FileDecl& get(std::string_view file_id) const;

 private:
  std::vector<files::FileDecl> decls_;
};

}  // namespace hrb::records
