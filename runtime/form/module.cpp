#include "runtime/form/module.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include <dlfcn.h>

#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

namespace hrb::form {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Collects what an entry registers.
struct Collector : ModuleRegistrar {
  std::map<std::string, ScreenFactory, std::less<>>* screens;
  std::string* start = nullptr;
  std::string* program = nullptr;
  void add(std::string_view name, ScreenFactory f) override { (*screens)[std::string(name)] = std::move(f); }
  void set_start_screen(std::string_view name) override {
    if (start) *start = std::string(name);
  }
  void set_program_name(std::string_view name) override {
    if (program) *program = std::string(name);
  }
};

using Entry = void (*)(ModuleRegistrar&);

}  // namespace

std::vector<std::string_view> ModuleRegistrar::split_names(std::string_view names) {
  std::vector<std::string_view> out;
  while (!names.empty()) {
    std::size_t comma = names.find(',');
    std::string_view n = names.substr(0, comma);
    while (!n.empty() && std::isspace(static_cast<unsigned char>(n.front()))) n.remove_prefix(1);
    while (!n.empty() && std::isspace(static_cast<unsigned char>(n.back()))) n.remove_suffix(1);
    out.push_back(n);
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  return out;
}

std::string library_key(std::string_view name) {
  name = text::rtrim(name);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string key = upper(name);
  for (std::string_view ext : {".DLL", ".SO"})
    if (key.size() > ext.size() && key.compare(key.size() - ext.size(), ext.size(), ext) == 0) {
      key.resize(key.size() - ext.size());
      break;
    }
  // Only plain names: nothing a record or a typed text could turn into another path.
  if (key.empty() || key.size() > 64) return {};
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
  return key;
}

Registry::Registry() = default;
Registry::~Registry() = default;   // loaded libraries stay loaded until the process ends

std::filesystem::path Registry::module_folder() const { return folder_.empty() ? platform::program_folder() : folder_; }

Registry::Library* Registry::load(const std::string& key, Found* why) {
  auto it = libraries_.find(key);
  if (it != libraries_.end()) return it->second.get();
  std::error_code ec;
  std::filesystem::path file;
  std::string want = key + ".SO";
  for (const std::filesystem::path& folder : {first_folder_, module_folder()}) {
    if (folder.empty()) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (upper(entry.path().filename().string()) == want && entry.is_regular_file(ec)) {
        file = entry.path();
        break;
      }
    }
    if (!file.empty()) break;
  }
  *why = Found::NoLibrary;
  if (file.empty()) return nullptr;
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "module %s: %s\n", file.c_str(), ::dlerror());
    *why = Found::Unloadable;
    return nullptr;
  }
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, "hrb_module_entry"));
  if (!entry) {
    std::fprintf(stderr, "module %s: no entry hrb_module_entry\n", file.c_str());
    ::dlclose(handle);
    *why = Found::NotScreens;
    return nullptr;
  }
  auto lib = std::make_unique<Library>();
  lib->handle = handle;
  Collector c;
  c.screens = &lib->screens;
  entry(c);
  Library* out = lib.get();
  libraries_[key] = std::move(lib);
  return out;
}

Registry::Found Registry::find(std::string_view library, std::string_view screen, ScreenFactory* out) {
  std::string key = library_key(library);
  if (key.empty()) return Found::NoLibrary;
  Found why = Found::Ok;
  Library* lib = load(key, &why);
  if (!lib) return why;
  auto it = lib->screens.find(screen);
  if (it == lib->screens.end()) return Found::NoScreen;
  if (out) *out = it->second;
  return Found::Ok;
}

Registry::Found Registry::find_program_screen(std::string_view screen, ScreenFactory* out) {
  auto it = program_screens_.find(screen);
  if (it == program_screens_.end()) return Found::NoScreen;
  if (out) *out = it->second;
  return Found::Ok;
}

void Registry::add_program_screen(std::string_view name, ScreenFactory factory) {
  program_screens_[std::string(name)] = std::move(factory);
}

bool Registry::load_program_entry() {
  auto entry = reinterpret_cast<Entry>(::dlsym(RTLD_DEFAULT, "hrb_program_entry"));
  if (!entry) return false;
  Collector c;
  c.screens = &program_screens_;
  c.start = &start_screen_;
  c.program = &program_name_;
  entry(c);
  return true;
}

void Registry::add_library_screen(std::string_view library, std::string_view screen, ScreenFactory factory) {
  std::string key = library_key(library);
  auto& lib = libraries_[key];
  if (!lib) lib = std::make_unique<Library>();
  lib->screens[std::string(screen)] = std::move(factory);
}

std::vector<std::string> Registry::libraries() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : libraries_) out.push_back(k);
  return out;
}

std::vector<std::string> Registry::program_screens() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : program_screens_) out.push_back(name);
  return out;
}

std::vector<std::string> Registry::screens_of(std::string_view library) const {
  std::vector<std::string> out;
  auto it = libraries_.find(library_key(library));
  if (it != libraries_.end())
    for (const auto& [k, v] : it->second->screens) out.push_back(k);
  return out;
}

}  // namespace hrb::form
