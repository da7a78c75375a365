#include "books/HRB070/settings.h"

#include <string>

#include "runtime/files/flat_file.h"

namespace hrb::hrb070 {

namespace {

using A = HRB070_WORK_COMMON_AREA;

constexpr std::uint32_t kLine = 129;

// One option of the file: its field, its position in the line (0-based), its values and default.
struct Option {
  files::Zoned field;
  std::size_t at;
  int low, high, fallback;
  int bad = 0;         // what a value it cannot have becomes: its default unless said
  int wrong() const { return bad ? bad : fallback; }
};
const Option kOptions[] = {
    {A::WK_KMNM_KB, 0, 1, 2, 1},   {A::WK_PGNO_KB, 1, 1, 3, 1},   {A::WK_JMNM_KB, 2, 1, 3, 1},
    {A::WK_JMCD_KB, 3, 1, 2, 1},   {A::WK_TEKI_KB, 4, 1, 2, 1},   {A::WK_SWNO_KB, 5, 1, 2, 1},
    {A::WK_KYUSI_KB, 6, 1, 2, 1},  {A::WK_INJIITI, 7, 1, 3, 1},   {A::WK_YOKOITI, 8, 1, 2, 1},
    {A::WK_PGGYO, 9, 27, 29, 29},  {A::WK_YOSIDEF_KB, 11, 1, 3, 1, 3}, {A::WK_ZEIK_KB, 12, 1, 2, 1},
};

// A digit as the file holds it: the low four bits of the character (a blank reads 0).
int digit(const std::string& line, std::size_t at) { return at < line.size() ? (line[at] & 0x0F) % 10 : 0; }

}  // namespace

void get_propt(A::Rec& area) {
  for (const Option& o : kOptions) area.set(o.field, o.fallback);
  files::LineFile in(kLine);
  if (in.open(kSettingsFile, files::OpenMode::Input) == files::status::kOk) {
    std::string line(kLine, ' ');
    if (in.read(line.data()) == files::status::kOk) {
      for (const Option& o : kOptions) {
        int v = digit(line, o.at);
        if (o.field.digits == 2) v = v * 10 + digit(line, o.at + 1);
        // A value the option cannot have (a hand-edited file) takes its default; the usual
        // paper the dedicated form, which the print selection takes for it.
        if (v < o.low || v > o.high) v = o.wrong();
        area.set(o.field, v);
      }
    }
    files::ignore(in.close(), "a settings file read to its end");
  }
  const auto usual = area.get_int(A::WK_YOSIDEF_KB);
  area.set(A::WK_YOUSI_KB, usual >= 1 && usual <= 3 ? usual : 3);
}

void wrt_propt(const A::Rec& area) {
  std::string line(kLine, ' ');
  for (const Option& o : kOptions) {
    const auto v = area.get_int(o.field);
    if (o.field.digits == 2) {
      line[o.at] = static_cast<char>('0' + v / 10 % 10);
      line[o.at + 1] = static_cast<char>('0' + v % 10);
    } else {
      line[o.at] = static_cast<char>('0' + v % 10);
    }
  }
  files::LineFile out(kLine);
  if (out.open(kSettingsFile, files::OpenMode::Output) != files::status::kOk) return;
  files::ignore(out.write(line.data()), "the settings are written again at the next close");
  files::ignore(out.close(), "the settings are written again at the next close");
}

}  // namespace hrb::hrb070
