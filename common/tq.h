// Typed calls of the support libraries' functions.  Each finds its function by name in TQSUP.so
// (or TQSUP2.so) of the program folder the first time it is called and keeps the entry; nothing
// links the support libraries.  Every call first commits the pending writes of the files layer
// (files::commit_all), as a support call must see the files as the screen left them.
//
//   std::string path = ids.fget_prc("DKS ");
//   if (tq::fexist(path) != 0) ...                       // 0 exists, 1 empty name, 9 not there
//   std::int16_t st = tq::fcopy(src64, dst64);          // 0, 1, 2, 3, 9
//   int kind = tq::kindchar(text, 20);                  // 0, 1, 2
//   tq::ktrim(area, 40);                                // area is changed in place
//   std::int32_t r = tq::unlha("e -rmlLwx A:\\WINNRUPD.LZH");
//
// Texts are CP932 fields as the screens hold them (blank-padded fields are fine; a shorter text
// counts as padded with blanks).  When the library or the function cannot be found the call does
// nothing and reports failure: status 9, free bytes -1, 128 blanks, kind 0, extraction result -1,
// help 0, the register value its default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hrb::tq {

// Statuses of the file functions.
inline constexpr std::int16_t kOk = 0;
inline constexpr std::int16_t kEmptyName = 1;        // also TQ_DSKREADY: drive there, not writable
inline constexpr std::int16_t kNoSource = 2;         // TQ_FCOPY
inline constexpr std::int16_t kNoTarget = 3;         // TQ_FCOPY
inline constexpr std::int16_t kFailed = 9;

inline constexpr std::string_view kLibrary = "TQSUP";
inline constexpr std::string_view kLibrary2 = "TQSUP2";

std::int16_t fexist(std::string_view name);
std::int16_t fdelete(std::string_view name);
std::int16_t frename(std::string_view old_name, std::string_view new_name);
std::int16_t fcopy(std::string_view source, std::string_view target);
std::int16_t dskready(std::string_view drive);
std::int32_t dskfree(std::string_view drive);
// The free bytes at a location as a whole signed 64-bit number (TQ_DSKFREE fills a 32-bit field,
// capped): the location's first character names the drive as TQ_DSKFREE takes it (a letter,
// either case); the folder the location names is measured, the drive's own folder for "A:".  -1
// when it cannot be told (no drive letter, no such folder).  Called directly, not through TQSUP.
std::int64_t dskfree64(std::string_view location);
// 128 bytes: the short form padded with blanks, all blanks when the path does not exist.
std::string shortpath(std::string_view long_path, std::string_view library = kLibrary);

void helpset(std::string_view help_file);
void helpquit();
void helpcontents();
std::int32_t helpcontext(std::int32_t context);
void helpkey(std::string_view keyword);
void helpparkey(std::string_view keyword);

std::int32_t kindchar(std::string_view text, std::int32_t position);
void ktrim(std::string& text, std::int32_t length);

// `output` (when given) receives the 128-byte output field.
std::int32_t unlha(std::string_view command, std::string* output = nullptr);

std::int32_t readregnum(std::string_view key, std::string_view section, std::string_view name,
                        std::int32_t default_value);
void writeregnum(std::string_view key, std::string_view section, std::string_view name, std::int32_t value);

// The entry of a function of a support library ("TQSUP", "TQ_FEXIST"), resolved once and kept;
// nullptr when the library or the function cannot be found (tried again at the next call).
// Commits the files' pending writes.  For calls of functions this header has no wrapper for.
void* find_function(std::string_view library, std::string_view function);

}  // namespace hrb::tq
