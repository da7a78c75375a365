// The support libraries TQSUP and TQSUP2: the functions screens call by name.  This is their
// exported interface, the one contract between the libraries and their callers (the typed
// wrappers in common/tq.h, which find these entries by name; nothing links the libraries).
//
// Every argument is a field of the caller, passed by address:
//   status   int16_t, written by every function that has one (0 success)
//   integer  int32_t
//   name     a text field padded with blanks, read by the first-word rule: from the second byte on,
//            up to the first blank or comma (the first byte always belongs to it), cut at a NUL,
//            bytes 0-32 trimmed from both ends.  The scan never goes past kNameScan bytes.
//   padded   a 128-byte text field, read up to its last non-blank byte, cut at a NUL, bytes 0-32
//            trimmed from both ends (blanks inside are kept)
//   drive    a text field of which only the first byte is read
//   output   a 128-byte field the function fills
// File names are Windows-style names of the installation (mapped by the file layer's path map:
// "DATA\D0012JM.DAT", "A:\JM.FDD", a relative name in the installation folder).
#pragma once

#include <cstddef>
#include <cstdint>

#define TQ_EXPORT extern "C" __attribute__((visibility("default")))

namespace hrb::support {
inline constexpr std::size_t kNameScan = 260;    // longest name field a caller passes
inline constexpr std::size_t kPaddedWidth = 128;
inline constexpr std::size_t kOutputWidth = 128;
}  // namespace hrb::support

// ---- files and drives
// 0 the file opens for reading (it is closed again); 1 empty name; 9 it does not open (missing,
// a folder, no access).
TQ_EXPORT void TQ_FEXIST(std::int16_t* status, const char* name);
// 0 deleted; 1 empty name; 9 not deleted (missing, read-only, open in this program).
TQ_EXPORT void TQ_FDELETE(std::int16_t* status, const char* name);
// Moves a file, also into another folder or drive; never replaces an existing target.
// 0 moved; 1 a name empty; 9 not moved (both files as they were).
TQ_EXPORT void TQ_FRENAME(std::int16_t* status, const char* old_name, const char* new_name);
// Copies the content, block by block, into a new or emptied target.  0 copied; 1 a name empty;
// 2 the source does not open; 3 the target cannot be created (also when the program has it open,
// and when it is the source itself); 9 read or write error while copying (the target keeps what
// was written).  A source the program has open is copied with the writes it holds.
TQ_EXPORT void TQ_FCOPY(std::int16_t* status, const char* source, const char* target);
// 0 the drive is there and a file can be created in its root; 1 it is there but no file can be
// created; 9 no such drive or no medium.  A probe file "\_DSKRDY_._8_" is created and deleted.
TQ_EXPORT void TQ_DSKREADY(std::int16_t* status, const char* drive);
// Free bytes of the drive; -1 when they cannot be determined.  More than 2,147,483,647 free bytes
// give 2,147,483,647.
TQ_EXPORT void TQ_DSKFREE(const char* drive, std::int32_t* free_bytes);
// The short form of an existing path (padded, 128 bytes in): a name without blanks of at most
// 63 bytes that names the same file; 128 blanks when the path does not exist.  Also in TQSUP2.
TQ_EXPORT void TQ_SHORTPATH(const char* long_path, char* short_path);

// ---- help (the program's help file and viewer)
TQ_EXPORT void TQ_HELPSET(const char* help_file);          // up to the first blank, 128 bytes at most
TQ_EXPORT void TQ_HELPQUIT(void);
TQ_EXPORT void TQ_HELPCONTENTS(const char* ignored);       // the argument may be null
// Returns non-zero when the request was taken.
TQ_EXPORT std::int32_t TQ_HELPCONTEXT(const std::int32_t* context);
TQ_EXPORT void TQ_HELPKEY(const char* keyword);            // name rule
TQ_EXPORT void TQ_HELPPARKEY(const char* keyword);         // name rule; empty opens the index

// ---- Shift-JIS text
// Kind of the byte at `position` (from 1) of the text: 0 single-byte, 1 first byte of a
// double-byte character, 2 its second byte; 0 for a position below 1.  A byte 0x80-0x9F or
// 0xE0-0xFF starts a double-byte character and the byte after it is always its second byte.
TQ_EXPORT void TQ_KINDCHAR(const char* text, const std::int32_t* position, std::int32_t* kind);
// Blanks the byte at `length` when it starts a double-byte character.
TQ_EXPORT void TQ_KTRIM(char* text, const std::int32_t* length);

// ---- archives
// Runs an extraction command "e|x [-switches] archive [destination\] [names...]" (at most the
// first 127 bytes of the 128-byte field; byte 128 is set to NUL).  Result 0 on success.
TQ_EXPORT void TQ_UNLHA(std::int32_t* result, char* command, char* output);

// ---- integers kept in the installation's settings file TQREG.SET (key, section and value name
// padded; the value is the default on reading)
TQ_EXPORT void TQ_READREGNUM(const char* key, const char* section, const char* name, std::int32_t* value);
TQ_EXPORT void TQ_WRITEREGNUM(const char* key, const char* section, const char* name, const std::int32_t* value);

// Results of TQ_UNLHA other than 0.
namespace hrb::support::unlha {
inline constexpr std::int32_t kBadCommand = 1;      // no command, unknown command, no archive named
inline constexpr std::int32_t kArchiveMissing = 2;  // the archive does not open
inline constexpr std::int32_t kArchiveBroken = 3;   // not an archive, damaged, unknown method
inline constexpr std::int32_t kUnsafeEntry = 4;     // an entry leaves the destination, or is a link
inline constexpr std::int32_t kWriteFailed = 5;     // a file or folder cannot be written
inline constexpr std::int32_t kNoDestination = 6;   // the destination folder does not exist
}  // namespace hrb::support::unlha
