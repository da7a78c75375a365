#include "common/help_key.h"

#include <cctype>
#include <string>

#include "common/tq.h"
#include "runtime/form/screen.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }

std::string upper_trimmed(std::string_view name) {
  name = text::rtrim(name);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Module numbers of the variant modules: the module whose help they share.
int variant_module(int module) {
  switch (module) {
    case 25: return 20;
    case 95: return 90;
    case 145: return 140;
    case 452: return 450;
    case 292: return 290;
    default: return module;
  }
}

}  // namespace

std::int32_t help_topic(std::string_view screen_name, int screen_number) {
  const std::string name = upper_trimmed(screen_name);
  if (name == "JRDICT") return 2'003'000 + (screen_number > 0 ? screen_number : 0);

  std::int32_t base = 1'000'000;
  std::size_t at = 0;
  if (name.starts_with("HRBA")) {
    base = 3'000'000;
    at = 4;
  } else if (name.starts_with("HRB")) {
    at = 3;
  }
  int module = -1;
  if (at != 0 && name.size() >= at + 3 && digit(name[at]) && digit(name[at + 1]) && digit(name[at + 2])) {
    module = (name[at] - '0') * 100 + (name[at + 1] - '0') * 10 + (name[at + 2] - '0');
    at += 3;
  }
  if (module < 0) return 1'000'000 + (screen_number > 0 ? screen_number : 0);

  const std::string_view suffix = std::string_view(name).substr(at);
  if (base == 1'000'000) {
    if (module == 240 && suffix == "-JMDSP") module = 230;   // the company list of the registration
    module = variant_module(module);
  }
  int screen = 0;
  if (screen_number >= 0) screen = screen_number;
  else if (suffix.size() == 1 && upper(suffix[0])) screen = suffix[0] - 'A' + 1;
  return base + module * 1'000 + screen;
}

void help_key(std::int32_t topic) { tq::helpcontext(topic); }

void help_key(const form::Program& p, int screen_number) { help_key(help_topic(p.screen().name(), screen_number)); }

void help_set(std::string_view help_file) { tq::helpset(help_file); }
void help_contents() { tq::helpcontents(); }
void help_search(std::string_view keyword) { tq::helpparkey(keyword); }

}  // namespace hrb::common
