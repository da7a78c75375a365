#include "common/tq.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/environment.h"
#include "support/tqsup.h"

namespace hrb::tq {
namespace {

#ifdef _WIN32
constexpr std::string_view kSuffix = ".dll";
#else
constexpr std::string_view kSuffix = ".so";
#endif

struct Cache {
  std::mutex m;
  std::map<std::string, void*, std::less<>> libraries;                  // by host path
  std::map<std::pair<std::string, std::string>, void*, std::less<>> functions;
};
Cache& cache() {
  static Cache c;
  return c;
}

void* resolve(std::string_view library, std::string_view function) {
  const std::string path = (platform::program_folder() / (std::string(library) + std::string(kSuffix))).string();
  Cache& c = cache();
  std::lock_guard lock(c.m);
  auto key = std::make_pair(path, std::string(function));
  if (auto it = c.functions.find(key); it != c.functions.end()) return it->second;
  void* handle = nullptr;
  if (auto it = c.libraries.find(path); it != c.libraries.end()) {
    handle = it->second;
  } else {
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    c.libraries.emplace(path, handle);
  }
  void* fn = ::dlsym(handle, key.second.c_str());
  if (fn) c.functions.emplace(std::move(key), fn);
  return fn;
}

template <class F>
F* entry(std::string_view function, std::string_view library = kLibrary) {
  return reinterpret_cast<F*>(find_function(library, function));
}

// A name field: the caller's bytes, then a blank and a NUL, so the first-word scan always ends
// inside the buffer.
std::string name_field(std::string_view s) {
  std::string f(s.substr(0, std::min(s.size(), support::kNameScan)));
  f.push_back(' ');
  f.push_back('\0');
  return f;
}

// A fixed field of `width` bytes: the caller's bytes as they are, cut or padded with blanks.
std::string fixed_field(std::string_view s, std::size_t width) {
  std::string f(width, ' ');
  std::memcpy(f.data(), s.data(), std::min(s.size(), width));
  return f;
}

}  // namespace

void* find_function(std::string_view library, std::string_view function) {
  // A commit that fails before the call is told by the screen at work, as before a box.
  if (form::Runtime* rt = form::Runtime::current()) rt->commit_files();
  else files::ignore(files::commit_all(), "no screen is open to tell it (a tool's own support call)");
  return resolve(library, function);
}

std::int16_t fexist(std::string_view name) {
  auto* f = entry<decltype(TQ_FEXIST)>("TQ_FEXIST");
  if (!f) return kFailed;
  std::int16_t st = kFailed;
  f(&st, name_field(name).c_str());
  return st;
}

std::int16_t fdelete(std::string_view name) {
  auto* f = entry<decltype(TQ_FDELETE)>("TQ_FDELETE");
  if (!f) return kFailed;
  std::int16_t st = kFailed;
  f(&st, name_field(name).c_str());
  return st;
}

std::int16_t frename(std::string_view old_name, std::string_view new_name) {
  auto* f = entry<decltype(TQ_FRENAME)>("TQ_FRENAME");
  if (!f) return kFailed;
  std::int16_t st = kFailed;
  f(&st, name_field(old_name).c_str(), name_field(new_name).c_str());
  return st;
}

std::int16_t fcopy(std::string_view source, std::string_view target) {
  auto* f = entry<decltype(TQ_FCOPY)>("TQ_FCOPY");
  if (!f) return kFailed;
  std::int16_t st = kFailed;
  f(&st, name_field(source).c_str(), name_field(target).c_str());
  return st;
}

std::int16_t dskready(std::string_view drive) {
  auto* f = entry<decltype(TQ_DSKREADY)>("TQ_DSKREADY");
  if (!f) return kFailed;
  std::int16_t st = kFailed;
  f(&st, name_field(drive).c_str());
  return st;
}

std::int32_t dskfree(std::string_view drive) {
  auto* f = entry<decltype(TQ_DSKFREE)>("TQ_DSKFREE");
  if (!f) return -1;
  std::int32_t n = -1;
  f(name_field(drive).c_str(), &n);
  return n;
}

std::int64_t dskfree64(std::string_view location) {
  while (!location.empty() && (location.back() == ' ' || location.back() == '\0')) location.remove_suffix(1);
  if (location.empty()) return -1;
  const char c = location.front();
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return -1;
  if (location.size() < 2 || location[1] != ':') return -1;
  return files::free_space(location);
}

std::string shortpath(std::string_view long_path, std::string_view library) {
  std::string out(support::kOutputWidth, ' ');
  auto* f = entry<decltype(TQ_SHORTPATH)>("TQ_SHORTPATH", library);
  if (!f) return out;
  const std::string in = fixed_field(long_path, support::kPaddedWidth);
  f(in.c_str(), out.data());
  return out;
}

void helpset(std::string_view help_file) {
  if (auto* f = entry<decltype(TQ_HELPSET)>("TQ_HELPSET")) f(fixed_field(help_file, std::max<std::size_t>(help_file.size() + 1, 64)).c_str());
}

void helpquit() {
  if (auto* f = entry<decltype(TQ_HELPQUIT)>("TQ_HELPQUIT")) f();
}

void helpcontents() {
  if (auto* f = entry<decltype(TQ_HELPCONTENTS)>("TQ_HELPCONTENTS")) f(std::string(64, ' ').c_str());
}

std::int32_t helpcontext(std::int32_t context) {
  auto* f = entry<decltype(TQ_HELPCONTEXT)>("TQ_HELPCONTEXT");
  return f ? f(&context) : 0;
}

void helpkey(std::string_view keyword) {
  if (auto* f = entry<decltype(TQ_HELPKEY)>("TQ_HELPKEY")) f(name_field(keyword).c_str());
}

void helpparkey(std::string_view keyword) {
  if (auto* f = entry<decltype(TQ_HELPPARKEY)>("TQ_HELPPARKEY")) f(name_field(keyword).c_str());
}

std::int32_t kindchar(std::string_view text, std::int32_t position) {
  auto* f = entry<decltype(TQ_KINDCHAR)>("TQ_KINDCHAR");
  if (!f) return 0;
  const std::size_t width = std::max<std::size_t>(text.size(), position > 0 ? static_cast<std::size_t>(position) : 0) + 1;
  const std::string field = fixed_field(text, width);
  std::int32_t kind = 0;
  f(field.c_str(), &position, &kind);
  return kind;
}

void ktrim(std::string& text, std::int32_t length) {
  auto* f = entry<decltype(TQ_KTRIM)>("TQ_KTRIM");
  if (!f) return;
  const std::size_t width = std::max<std::size_t>(text.size(), length > 0 ? static_cast<std::size_t>(length) : 0) + 1;
  std::string field = fixed_field(text, width);
  f(field.data(), &length);
  std::memcpy(text.data(), field.data(), text.size());
}

std::int32_t unlha(std::string_view command, std::string* output) {
  auto* f = entry<decltype(TQ_UNLHA)>("TQ_UNLHA");
  if (!f) return -1;
  std::string cmd = fixed_field(command, support::kPaddedWidth);
  std::string out(support::kOutputWidth, ' ');
  std::int32_t result = -1;
  f(&result, cmd.data(), out.data());
  if (output) *output = out;
  return result;
}

std::int32_t readregnum(std::string_view key, std::string_view section, std::string_view name,
                        std::int32_t default_value) {
  auto* f = entry<decltype(TQ_READREGNUM)>("TQ_READREGNUM");
  if (!f) return default_value;
  std::int32_t v = default_value;
  f(fixed_field(key, support::kPaddedWidth).c_str(), fixed_field(section, support::kPaddedWidth).c_str(),
    fixed_field(name, support::kPaddedWidth).c_str(), &v);
  return v;
}

void writeregnum(std::string_view key, std::string_view section, std::string_view name, std::int32_t value) {
  if (auto* f = entry<decltype(TQ_WRITEREGNUM)>("TQ_WRITEREGNUM"))
    f(fixed_field(key, support::kPaddedWidth).c_str(), fixed_field(section, support::kPaddedWidth).c_str(),
      fixed_field(name, support::kPaddedWidth).c_str(), &value);
}

}  // namespace hrb::tq
