// The program folder and the environment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hrb::platform {

// The folder of the running executable, where the module libraries, the tools and the
// program's settings files lie.  Tests and tools may point it elsewhere.
std::filesystem::path program_folder();
void set_program_folder(const std::filesystem::path& folder);   // empty: back to the executable's

// A name the program folder may keep another edition of some libraries under ("older"): a
// lowercase letter, then lowercase letters, digits and hyphens, at most 32 bytes.
bool edition_folder_name(std::string_view name);

// The value of an environment variable as CP932 text; nullopt when it is not set.
std::optional<std::string> env(std::string_view name);

// A host path (UTF-8) from a CP932 file name, and back.
std::filesystem::path host_path(std::string_view cp932);
std::string cp932_path(const std::filesystem::path& p);

}  // namespace hrb::platform
