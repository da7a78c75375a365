#include "books/common/settings_line.h"

#include <string>

#include "runtime/files/flat_file.h"

namespace hrb::books {

namespace {

// A character's digit: a blank (or the end of the line) 0, any other character that is no digit
// -1, which no option can have (a letter's low four bits would pass for a choice).
int digit(const std::string& line, std::size_t at) {
  if (at >= line.size() || line[at] == ' ') return 0;
  return line[at] >= '0' && line[at] <= '9' ? line[at] - '0' : -1;
}

}  // namespace

bool read_settings_line(std::string_view file, std::uint32_t width, std::span<const SettingsOption> options,
                        char* area) {
  for (const SettingsOption& o : options) o.field.set(area, static_cast<std::int64_t>(o.fallback));
  files::LineFile in(width);
  if (in.open(file, files::OpenMode::Input) != files::status::kOk) return false;
  std::string line(width, ' ');
  // raw read: a settings line file, no keyed record.
  const bool read = in.read(line.data()) == files::status::kOk;
  if (read) {
    for (const SettingsOption& o : options) {
      int v = digit(line, o.at);
      if (o.field.digits == 2) v = v < 0 || digit(line, o.at + 1) < 0 ? -1 : v * 10 + digit(line, o.at + 1);
      // A value the option cannot have (a hand-edited file) takes what the option says.
      if (v < o.low || v > o.high) v = o.wrong();
      o.field.set(area, static_cast<std::int64_t>(v));
    }
  }
  files::ignore(in.close(), "a settings file read to its end");
  return read;
}

void write_settings_line(std::string_view file, std::uint32_t width, std::span<const SettingsOption> options,
                         const char* area) {
  std::string line(width, ' ');
  for (const SettingsOption& o : options) {
    const auto v = o.field.get_int(area);
    if (o.field.digits == 2) {
      line[o.at] = static_cast<char>('0' + v / 10 % 10);
      line[o.at + 1] = static_cast<char>('0' + v % 10);
    } else {
      line[o.at] = static_cast<char>('0' + v % 10);
    }
  }
  files::LineFile out(width);
  if (out.open(file, files::OpenMode::Output) != files::status::kOk) return;
  files::ignore(out.write(line.data()), "the settings are written again at the next close");
  files::ignore(out.close(), "the settings are written again at the next close");
}

}  // namespace hrb::books
