#include "runtime/platform/help.h"

#include <cctype>
#include <fstream>

#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

namespace hrb::platform {
namespace {
std::string g_file;
HelpViewer* g_viewer = nullptr;

std::string trimmed(std::string_view s) {
  s = text::rtrim(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

int show(HelpRequest r) {
  r.file = g_file;
  if (!g_viewer) return -1;
  g_viewer->show_help(r);
  return 0;
}
}  // namespace

void set_help_file(std::string_view cp932_name) { g_file = trimmed(cp932_name); }
std::string help_file() { return g_file; }

int show_help_topic(std::int64_t topic) {
  HelpRequest r;
  r.kind = HelpRequest::Kind::Topic;
  r.topic = topic;
  r.title = help_title(topic);
  return show(r);
}
int show_help_contents() {
  HelpRequest r;
  r.kind = HelpRequest::Kind::Contents;
  return show(r);
}
int search_help(std::string_view cp932_keyword) {
  HelpRequest r;
  r.kind = HelpRequest::Kind::Keyword;
  r.keyword = trimmed(cp932_keyword);
  return show(r);
}

std::vector<HelpTopic> help_topics() {
  std::vector<HelpTopic> out;
  if (g_file.empty()) return out;
  std::filesystem::path name = host_path(g_file);
  std::ifstream in(name);
  if (!in) in.open(program_folder() / name);
  if (!in) return out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == 0 || digits > 18) continue;   // no number, or one that does not fit
    std::int64_t n = 0;
    for (std::size_t i = 0; i < digits; ++i) n = n * 10 + (line[i] - '0');
    std::size_t i = digits;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    out.push_back({n, trimmed(std::string_view(line).substr(i))});
  }
  return out;
}

std::string help_title(std::int64_t topic) {
  for (HelpTopic& t : help_topics())
    if (t.topic == topic) return std::move(t.title);
  return {};
}

void set_help_viewer(HelpViewer* viewer) { g_viewer = viewer; }
HelpViewer* help_viewer() { return g_viewer; }

}  // namespace hrb::platform
