// The exported functions of TQSUP: each reads the caller's fields, does its work and writes its
// results into the caller's fields.
#include "support/tqsup.h"

#include <cstring>
#include <limits>
#include <string>

#include "runtime/platform/help.h"
#include "support/core.h"
#include "support/names.h"

using hrb::support::first_word;
using hrb::support::kNameScan;
using hrb::support::kOutputWidth;
using hrb::support::kPaddedWidth;
using hrb::support::padded_text;

namespace {

constexpr std::size_t kHelpNameMax = 128;
constexpr std::size_t kKeywordMax = 131;

void put_status(std::int16_t* status, std::int16_t v) {
  if (status) *status = v;
}

// Closes the help window when the library is unloaded at the end of the program.
struct HelpOnUnload {
  ~HelpOnUnload() { TQ_HELPQUIT(); }
} help_on_unload;

}  // namespace

void TQ_FEXIST(std::int16_t* status, const char* name) {
  const std::string n = first_word(name, kNameScan);
  put_status(status, n.empty() ? 1 : hrb::support::file_exists_status(n));
}

void TQ_FDELETE(std::int16_t* status, const char* name) {
  const std::string n = first_word(name, kNameScan);
  put_status(status, n.empty() ? 1 : hrb::support::delete_status(n));
}

void TQ_FRENAME(std::int16_t* status, const char* old_name, const char* new_name) {
  const std::string from = first_word(old_name, kNameScan);
  if (from.empty()) return put_status(status, 1);
  const std::string to = first_word(new_name, kNameScan);
  if (to.empty()) return put_status(status, 1);
  put_status(status, hrb::support::rename_status(from, to));
}

void TQ_FCOPY(std::int16_t* status, const char* source, const char* target) {
  const std::string from = first_word(source, kNameScan);
  if (from.empty()) return put_status(status, 1);
  const std::string to = first_word(target, kNameScan);
  if (to.empty()) return put_status(status, 1);
  put_status(status, hrb::support::copy_status(from, to));
}

void TQ_DSKREADY(std::int16_t* status, const char* drive) {
  put_status(status, hrb::support::drive_ready_status(drive ? drive[0] : '\0'));
}

void TQ_DSKFREE(const char* drive, std::int32_t* free_bytes) {
  const std::int64_t n = hrb::support::drive_free_bytes(drive ? drive[0] : '\0');
  if (!free_bytes) return;
  *free_bytes = n < 0 ? -1 : n > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                           : static_cast<std::int32_t>(n);
}

void TQ_SHORTPATH(const char* long_path, char* short_path) {
  const std::string s = hrb::support::short_path(padded_text(long_path, kPaddedWidth));
  if (!short_path) return;
  std::memset(short_path, ' ', kOutputWidth);
  if (s.size() < kOutputWidth) std::memcpy(short_path, s.data(), s.size());
}

void TQ_HELPSET(const char* help_file) {
  std::string n;
  if (help_file)
    for (std::size_t i = 0; i < kHelpNameMax && help_file[i] != '\0' && help_file[i] != ' '; ++i) n.push_back(help_file[i]);
  hrb::platform::set_help_file(n);
}

void TQ_HELPQUIT(void) {
  // The help viewer of the program has no window of its own to close: nothing more to do than
  // to know whether a help file is registered.
  if (hrb::platform::help_file().empty()) return;
}

void TQ_HELPCONTENTS(const char*) { hrb::platform::show_help_contents(); }

std::int32_t TQ_HELPCONTEXT(const std::int32_t* context) {
  if (!context) return 0;
  return hrb::platform::show_help_topic(*context) == 0 ? 1 : 0;
}

void TQ_HELPKEY(const char* keyword) { hrb::platform::search_help(first_word(keyword, kKeywordMax)); }

void TQ_HELPPARKEY(const char* keyword) { hrb::platform::search_help(first_word(keyword, kKeywordMax)); }

void TQ_KINDCHAR(const char* text, const std::int32_t* position, std::int32_t* kind) {
  if (!kind) return;
  *kind = (text && position && *position > 0) ? hrb::support::byte_kind(text, *position) : 0;
}

void TQ_KTRIM(char* text, const std::int32_t* length) {
  if (text && length) hrb::support::trim_half_character(text, *length);
}

void TQ_UNLHA(std::int32_t* result, char* command, char* output) {
  if (!command) {
    if (result) *result = hrb::support::unlha::kBadCommand;
    return;
  }
  command[kPaddedWidth - 1] = '\0';
  std::string message;
  const std::int32_t r = hrb::support::run_archive_command(std::string_view(command, std::strlen(command)), message);
  if (output) {
    std::memset(output, 0, kOutputWidth);
    std::memcpy(output, message.data(), std::min(message.size(), kOutputWidth - 1));
  }
  if (result) *result = r;
}

void TQ_READREGNUM(const char* key, const char* section, const char* name, std::int32_t* value) {
  if (!value) return;
  const auto v = hrb::support::read_registry_number(padded_text(key, kPaddedWidth), padded_text(section, kPaddedWidth),
                                                    padded_text(name, kPaddedWidth));
  if (v) *value = *v;
}

void TQ_WRITEREGNUM(const char* key, const char* section, const char* name, const std::int32_t* value) {
  if (!value) return;
  hrb::support::write_registry_number(padded_text(key, kPaddedWidth), padded_text(section, kPaddedWidth),
                                      padded_text(name, kPaddedWidth), *value);
}
