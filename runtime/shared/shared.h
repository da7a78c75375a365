// Process-wide shared records, found by name: the first declaration creates the record (digits
// "0", texts blank, binaries 0, as its layout's fields say; bytes no field covers are spaces), and
// every later declaration of the name, from any screen or module library, gets the same bytes
// until the program ends.
//
//   auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();   // named by the layout's kId
//   sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME, "HRB310.DLL");
//
// Declaring a name with another size than it was created with is a programming error and throws
// std::logic_error.  Only the user-interface thread touches shared records.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "runtime/files/record.h"

namespace hrb::shared {

// The bytes of the shared record `name` (`size` bytes), made with the initial contents of
// `fields` by the first declaration.
char* declare(std::string_view name, std::size_t size, std::span<const files::FieldInfo> fields);

// The shared record of layout L under `name` (the layout's kId by default).  Every Record<L> is
// an array of L::kSize bytes and nothing else, so the bytes are viewed as that record in place.
template <class L>
typename L::Rec& record(std::string_view name = L::kId) {
  static_assert(sizeof(typename L::Rec) == L::kSize, "a record is its bytes");
  char* p = declare(name, L::kSize, std::span<const files::FieldInfo>(L::kFields));
  return *reinterpret_cast<typename L::Rec*>(p);
}

// Whether a record of that name has been declared.
bool exists(std::string_view name);

// Tests only: forgets every shared record, as a new process would start, and runs every reset
// given to on_reset_for_tests.  References taken before are left dangling.
void reset_for_tests();
// What else a process keeps for its whole life (the company the program names, the menus' hold
// of it: common/file_ids.h) forgotten by `reset` at every reset_for_tests, so that each test starts
// from none, as a new process would.
void on_reset_for_tests(std::function<void()> reset);

}  // namespace hrb::shared
