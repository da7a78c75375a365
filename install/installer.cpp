#include "install/installer.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <iostream>
#include <set>
#include <sstream>

#include <elf.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "common/file_ids.h"
#include "install/source_table.h"
#include "install/system_files.h"
#include "runtime/files/path_map.h"
#include "runtime/platform/environment.h"

namespace hrb::install {
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "WINNR";
constexpr const char* kManifest = "MKINSTALL.LST";

bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool is_artwork(const std::string& name) {
  const std::string u = upper(name);
  return ends_with(u, ".BMP") || ends_with(u, ".ICO");
}

// Test executables and the test support libraries stay in the build.
bool is_test_file(const std::string& name) {
  std::string stem = name;
  if (ends_with(stem, ".so")) stem.resize(stem.size() - 3);
  if (stem.rfind("lib", 0) == 0) stem.erase(0, 3);
  return ends_with(stem, "_test") || ends_with(stem, "_tests") || ends_with(stem, "_testing") ||
         stem.rfind("test_", 0) == 0;
}

// The shared libraries an ELF file names as needed (DT_NEEDED); nullopt for a file that is no
// 64-bit ELF file (a script, a picture).
std::optional<std::vector<std::string>> needed_libraries(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  Elf64_Ehdr eh{};
  // raw read: bytes of a program file (its ELF header and sections); a short read is no ELF file
  if (!in.read(reinterpret_cast<char*>(&eh), sizeof eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
      eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shentsize != sizeof(Elf64_Shdr))
    return std::nullopt;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  in.seekg(static_cast<std::streamoff>(eh.e_shoff));
  // raw read: the section headers' bytes
  if (!in.read(reinterpret_cast<char*>(sections.data()), static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr))))
    return std::vector<std::string>{};
  auto bytes = [&](const Elf64_Shdr& s) {
    std::string b(s.sh_size, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(s.sh_offset));
    // raw read: a section's bytes
    if (!in.read(b.data(), static_cast<std::streamsize>(b.size()))) b.clear();
    return b;
  };
  std::vector<std::string> out;
  for (const Elf64_Shdr& s : sections) {
    if (s.sh_type != SHT_DYNAMIC || s.sh_link >= sections.size()) continue;
    const std::string dyn = bytes(s), strings = bytes(sections[s.sh_link]);
    for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dyn.size(); at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn d;
      std::memcpy(&d, dyn.data() + at, sizeof d);
      if (d.d_tag == DT_NULL) break;
      if (d.d_tag == DT_NEEDED && d.d_un.d_val < strings.size()) out.emplace_back(strings.c_str() + d.d_un.d_val);
    }
  }
  return out;
}

void say(const InstallOptions& o, const std::string& line) {
  if (o.log) o.log(line);
}

// Puts `src` at `dst`: a hard link when both lie on one file system, else a copy; through a
// temporary name and a rename, so that a program still running from the old file keeps it.
void place(const fs::path& src, const fs::path& dst) {
  std::error_code ec;
  if (fs::exists(dst, ec) && fs::equivalent(src, dst, ec)) return;
  if (fs::is_directory(dst, ec)) throw InstallError(dst.string() + ": a folder stands where a program file goes");
  const fs::path tmp = dst.parent_path() / ("." + dst.filename().string() + ".mkinstall");
  fs::remove(tmp, ec);
  fs::create_hard_link(src, tmp, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(src, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) throw InstallError(src.string() + ": cannot be copied to " + dst.string() + " (" + ec.message() + ")");
  }
  fs::rename(tmp, dst, ec);
  if (ec) {
    fs::remove(tmp);
    throw InstallError(dst.string() + ": cannot be replaced (" + ec.message() + ")");
  }
}

void make_folder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) throw InstallError(dir.string() + ": the folder cannot be made");
}

void write_text(const fs::path& file, const std::string& bytes) {
  const fs::path tmp = file.parent_path() / ("." + file.filename().string() + ".mkinstall");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) throw InstallError(file.string() + ": cannot be written");
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) throw InstallError(file.string() + ": cannot be written (" + ec.message() + ")");
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InstallError(file.string() + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// An existing file of `dir` spelled in any case, as the program's file layer finds it.
fs::path existing(const fs::path& dir, const std::string& name) { return dir / files::match_entry(dir, name); }

bool empty_folder(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec) && fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

// WINNR.HLP from winnr_hlp.tsv: CP932 lines "<topic> <title>".
std::string help_file(const fs::path& data) {
  const Table t = Table::read(data / "winnr_hlp.tsv", {"トピック", "題名"});
  std::string out = cp932_exact("# WINNR ヘルプ目次") + "\r\n";
  std::set<std::int64_t> seen;
  for (const Row& r : t.rows()) {
    const Cell c{t, r};
    const std::int64_t topic = c.integer(0, 1000000, 9999999);
    if (!seen.insert(topic).second) t.fail(r, "topic " + r[0] + " is given twice");
    out += std::to_string(topic) + " " + c.text(1, 128) + "\r\n";
  }
  return out;
}

std::vector<std::string> read_manifest(const fs::path& dir) {
  std::vector<std::string> names;
  std::ifstream in(dir / kManifest);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // A plain name, or a name in layouts/: nothing that reaches outside those folders.
    std::string name = line.rfind("layouts/", 0) == 0 ? line.substr(8) : line;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) continue;
    names.push_back(line);
  }
  return names;
}

void write_manifest(const fs::path& dir, const std::vector<std::string>& names) {
  std::string list = "# Program files installed by mkinstall; a later run removes those the build no longer has.\n";
  for (const std::string& name : names) list += name + "\n";
  write_text(dir / kManifest, list);
}

// A name that stands for one file of its folder: no separator, nothing that climbs out.
bool plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

bool edition_name(const std::string& name) { return platform::edition_folder_name(name); }

// `sources`: the program files of the edition, as paths in the program folder (program_files()).
void install_program_files(const InstallOptions& o, const std::vector<std::string>& sources, InstallReport& report) {
  std::vector<std::string> installed;
  if (!o.data_only)
    for (const std::string& source : sources) {
      // Another edition's library goes in under its plain name, in place of the current one's.
      const std::string name = fs::path(source).filename().string();
      place(o.program_dir / source, o.dir / name);
      installed.push_back(name);
    }
  std::error_code ec;
  if (fs::is_directory(o.data_dir / "art", ec))
    for (const auto& e : fs::directory_iterator(o.data_dir / "art")) {
      if (!e.is_regular_file()) continue;
      const std::string name = e.path().filename().string();
      place(e.path(), o.dir / name);
      installed.push_back(name);
    }
  // A build without the Qt front end has no program; the folder still serves the scenario runner.
  if (!o.data_only && !fs::exists(o.dir / kProgram))
    report.notes.push_back(std::string("the build has no program ") + kProgram + " (built without the Qt front end?)");

  make_folder(o.dir / "layouts");
  const fs::path layouts = o.data_dir / "layouts";
  if (fs::is_directory(layouts, ec))
    for (const auto& e : fs::directory_iterator(layouts)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      const std::string name = e.path().filename().string();
      place(e.path(), o.dir / "layouts" / name);
      installed.push_back("layouts/" + name);
    }

  write_text(o.dir / "WINNR.HLP", help_file(o.data_dir / "data"));
  write_text(o.dir / "WINNR.INI", read_text(o.data_dir / "data" / "winnr.ini"));
  write_text(o.dir / "HRB240.INI", read_text(o.data_dir / "data" / "hrb240.ini"));
  installed.push_back("WINNR.HLP");
  installed.push_back("WINNR.INI");
  installed.push_back("HRB240.INI");

  // Files an earlier run installed that the build no longer has.
  const std::set<std::string> now(installed.begin(), installed.end());
  for (const std::string& name : read_manifest(o.dir))
    if (!now.count(name)) {
      fs::remove(o.dir / name, ec);
      report.removed.push_back(name);
      say(o, "removed " + name);
    }
  write_manifest(o.dir, installed);
  report.program_files = static_cast<int>(installed.size());
  for (const std::string& name : installed) say(o, name);
}

void install_settings(const InstallOptions& o, InstallReport& report) {
  static const std::pair<const char*, const char*> settings[] = {
      {"nrpath.set", "NRPATH.SET"}, {"drives.set", "DRIVES.SET"}, {"print.set", "PRINT.SET"}};
  for (const auto& [source, name] : settings) {
    if (fs::exists(existing(o.dir, name))) continue;
    write_text(o.dir / name, read_text(o.data_dir / "data" / source));
    report.written.push_back(name);
    say(o, std::string(name));
  }
  // The drives the screens' texts name: A: (the medium of the first sets), C: (names that begin
  // with "\"), E: (the save's and the registration's example location); made in every run, so
  // that an installation made before E: was made has it after its next update.
  for (const char* folder : {"PRINT", "drives/A", "drives/C", "drives/E"}) make_folder(o.dir / folder);
}

// The installation's data folders: DATA, and the first line of NRPATH.SET (its first 80 bytes up
// to a blank, a relative path below the installation) when it names another.
std::vector<fs::path> data_folders(const fs::path& dir) {
  std::vector<fs::path> folders{existing(dir, "DATA")};
  std::ifstream set(existing(dir, "NRPATH.SET"), std::ios::binary);
  std::string line;
  if (std::getline(set, line)) {
    line = line.substr(0, 80);
    line = line.substr(0, line.find_first_of(" \r\t"));
    std::replace(line.begin(), line.end(), '\\', '/');
    while (!line.empty() && line.back() == '/') line.pop_back();
    const fs::path p = fs::path(line).lexically_normal();
    if (!line.empty() && p.is_relative() && !p.empty() && *p.begin() != "..") {
      fs::path folder = dir;
      for (const fs::path& part : p) folder = existing(folder, part.string());
      std::error_code ec;
      if (!fs::equivalent(folder, folders.front(), ec)) folders.push_back(folder);
    }
  }
  return folders;
}

}  // namespace

std::vector<std::string> program_files(const fs::path& program_dir, const fs::path& list, const std::string& edition) {
  // The candidates: regular files, and what each is (an ELF file with its needed libraries).
  std::map<std::string, std::optional<std::vector<std::string>>> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(program_dir, ec)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    if (name.empty() || name[0] == '.' || is_test_file(name)) continue;
    files[name] = needed_libraries(e.path());
  }
  std::set<std::string> chosen;
  std::ifstream in(list);
  const bool have_list = static_cast<bool>(in);
  const bool current = edition == kCurrentEdition;
  if (!current && !have_list) throw InstallError("the build lists no edition " + edition + " of its libraries");
  if (have_list) {
    // The build's modules and programs, and the libraries of this folder they need; for another
    // edition, its folder's libraries in place of the plain ones of the same name.
    std::vector<std::string> entries;
    std::string line;
    while (std::getline(in, line))
      if (!is_test_file(fs::path(line).filename().string())) entries.push_back(line);
    const EditionChoice choice = choose_edition(entries, edition);
    if (!current && choice.own.empty()) throw InstallError("the build has no edition " + edition + " of its libraries");
    std::vector<std::string> todo;
    std::map<std::string, std::string> replaced;   // plain name -> "EDITION/NAME"
    for (const auto& [entry, name] : choice.files) {
      if (entry == name) {
        if (files.count(entry)) todo.push_back(entry);
        continue;
      }
      if (!fs::is_regular_file(program_dir / entry, ec))
        throw InstallError((program_dir / entry).string() + ": the edition's library is not built");
      files[entry] = needed_libraries(program_dir / entry);
      replaced[name] = entry;
      todo.push_back(entry);
    }
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      if (!chosen.insert(name).second) continue;
      if (const auto& needs = files[name])
        for (const std::string& lib : *needs) {
          if (auto it = replaced.find(lib); it != replaced.end()) todo.push_back(it->second);
          else if (files.count(lib) && files[lib]) todo.push_back(lib);
        }
    }
  }
  for (const auto& [name, elf] : files) {
    if (name.find('/') != std::string::npos) continue;   // an edition's library: chosen above or not at all
    const bool executable = ::access((program_dir / name).c_str(), X_OK) == 0;
    if (!have_list && (executable || ends_with(name, ".so")))
      chosen.insert(name);   // no list: every executable and shared library
    else if (!elf && (executable || is_artwork(name)))
      chosen.insert(name);   // scripts and pictures
  }
  return {chosen.begin(), chosen.end()};
}

InstallReport install(const InstallOptions& o) {
  InstallReport report;
  std::error_code ec;
  if (o.dir.empty()) throw InstallError("no installation folder given");
  if (fs::exists(o.dir, ec) && !fs::is_directory(o.dir, ec))
    throw InstallError(o.dir.string() + ": not a folder");
  if (fs::exists(o.dir, ec) && fs::equivalent(o.dir, o.program_dir, ec))
    throw InstallError(o.dir.string() + ": the installation folder cannot be the program folder itself");
  if (!fs::is_directory(o.data_dir / "data"))
    throw InstallError((o.data_dir / "data").string() + ": the installation's data sources are not beside the program");

  const bool fresh = !fs::exists(o.dir, ec) || empty_folder(o.dir);
  const bool installation = fs::exists(o.dir / kProgram, ec) || fs::exists(o.dir / kManifest, ec) ||
                            fs::is_directory(existing(o.dir, "DATA"), ec);
  if (!fresh && !installation)
    throw InstallError(o.dir.string() + ": the folder is not empty and holds no installation");
  if (!fresh && o.mode == Mode::Fresh)
    throw InstallError(o.dir.string() +
                       ": holds an installation already; --update refreshes the program files, --force also "
                       "rebuilds the system files");

  // The edition: as asked, else the one installed.  Both editions of the import screen keep their
  // work lines under the same file names in different layouts: a change waits until no company
  // has any.
  const std::string had = fresh ? std::string() : installed_edition(o.dir);
  const std::string edition = !o.edition.empty() ? o.edition : fresh ? std::string(kCurrentEdition) : had;
  if (!edition_name(edition)) throw InstallError("\"" + edition + "\" is no edition name");
  if (!fresh && edition != had) {
    const std::vector<std::string> work = link_work_files(o.dir);
    if (!work.empty()) {
      std::string names;
      for (const std::string& w : work) names += (names.empty() ? "" : ", ") + w;
      throw InstallError(o.dir.string() + ": the edition stays " + had + " while companies have link work files (" +
                         names + "); finish their import on the import screen first");
    }
  }

  // Every source is read and checked before the folder is touched.
  const SystemData data = load_system_data(o.data_dir / "data");
  help_file(o.data_dir / "data");
  const std::vector<std::string> sources = program_files(o.program_dir, o.data_dir / "program.lst", edition);

  make_folder(o.dir);
  install_program_files(o, sources, report);
  install_settings(o, report);
  // The edition, and the libraries it has its own build of: an update keeps those.
  std::string edition_set = edition + "\n";
  for (const std::string& source : sources)
    if (source.find('/') != std::string::npos) edition_set += fs::path(source).filename().string() + "\n";
  if (o.data_only) edition_set = edition + "\n";
  if (!fs::exists(o.dir / kEditionFile) || read_text(o.dir / kEditionFile) != edition_set) {
    write_text(o.dir / kEditionFile, edition_set);
    report.written.push_back(kEditionFile);
    say(o, std::string(kEditionFile) + ": " + edition);
  }
  report.edition = edition;

  const WriteMode mode = fresh || o.mode == Mode::Force ? WriteMode::All : WriteMode::MissingOnly;
  const fs::path data_dir = existing(o.dir, "DATA");
  // The companies are those of the data folder the programs read (NRPATH.SET's, else DATA), as the
  // program's start looks at them: a master left in the other folder is no company.
  const fs::path company_folder = data_folders(o.dir).back();
  const ShowCompanies companies = [&] { return companies_in(company_folder); };
  for (const std::string& note : write_system_files(
           data_dir, data, mode,
           [&](const std::string& line) {
             report.written.push_back("DATA/" + line.substr(0, line.find(':')));
             say(o, "DATA/" + line);
           },
           companies))
    report.notes.push_back("DATA/" + note);

  const fs::path rates = existing(o.dir, std::string(kOldRatesFile));
  if (mode == WriteMode::All || !fs::exists(rates)) {
    write_old_rates_text(rates, data);
    report.written.push_back(std::string(kOldRatesFile));
    say(o, std::string(kOldRatesFile));
  }
  return report;
}

int mkinstall_main(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const char* usage = "usage: mkinstall [--update] [--force] [--data-only] [--edition current|older] [--verbose] DIR\n";
  InstallOptions o;
  bool update = false, force = false, verbose = false, data_only = false;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--update") update = true;
    else if (a == "--force") force = true;
    else if (a == "--verbose" || a == "-v") verbose = true;
    else if (a == "--data-only") data_only = true;
    else if (a == "--edition" && i + 1 < argc) o.edition = argv[++i];
    else if (a == "--help" || a == "-h") {
      out << usage
          << "Makes the installation folder DIR from the program folder mkinstall runs from.\n"
             "  (none)            a new installation: DIR missing or empty\n"
             "  --update          program files refreshed; settings and system files written only when missing\n"
             "  --force           as --update, and the system files rewritten (the control file kept)\n"
             "  --data-only       settings and system files without the program files (for a run of the\n"
             "                    scenario runner on the build's programs)\n"
             "  --edition E       current or older: the edition of the accounting-link import installed\n"
             "                    (without it, an update keeps the edition installed)\n"
             "  --verbose, -v     names every file written\n"
             "Company files are never touched; install/README.md has the whole contract.\n";
      return 0;
    } else if (a.size() > 1 && a[0] == '-' && a != "--") {
      err << "mkinstall: unknown option " << a << "\n" << usage;
      return 2;
    } else if (a != "--") operands.push_back(a);
  }
  if (operands.size() != 1 || (update && force)) {
    err << usage;
    return 2;
  }
  o.mode = force ? Mode::Force : update ? Mode::Update : Mode::Fresh;
  o.data_only = data_only;
  o.program_dir = platform::program_folder();
  o.data_dir = o.program_dir / "install-data";
  o.dir = fs::absolute(operands[0]).lexically_normal();
  if (!o.dir.has_filename()) o.dir = o.dir.parent_path();
  if (verbose) o.log = [&](const std::string& line) { out << "mkinstall: " << line << "\n"; };
  try {
    const InstallReport r = install(o);
    for (const std::string& note : r.notes) err << "mkinstall: " << note << "\n";
    out << "mkinstall: " << o.dir.string() << ": " << r.program_files << " program files, " << r.written.size()
        << " files written";
    if (!r.removed.empty()) out << ", " << r.removed.size() << " removed";
    if (r.edition != kCurrentEdition) out << ", edition " << r.edition;
    out << "\n";
  } catch (const std::exception& e) {
    err << "mkinstall: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

std::vector<std::string> installed_program_files(const fs::path& dir) { return read_manifest(dir); }

std::string installed_edition(const fs::path& dir) {
  std::ifstream in(dir / kEditionFile);
  std::string word;
  if (in >> word && edition_name(word)) return word;
  return kCurrentEdition;
}

std::set<std::string> edition_libraries(const fs::path& dir) {
  std::ifstream in(dir / kEditionFile);
  std::set<std::string> names;
  std::string line;
  if (!std::getline(in, line)) return names;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (plain_name(line)) names.insert(line);
  }
  return names;
}

EditionChoice choose_edition(const std::vector<std::string>& entries, const std::string& edition,
                             const std::set<std::string>& own) {
  EditionChoice c;
  const bool current = edition == kCurrentEdition;
  // The edition's own builds first: they decide which plain entries stay out.
  std::map<std::string, std::string> builds;   // NAME -> "EDITION/NAME"
  std::set<std::string> others;                // entries of other editions' folders
  for (const std::string& entry : entries) {
    const std::size_t slash = entry.find('/');
    if (slash == std::string::npos) continue;
    const std::string folder = entry.substr(0, slash), name = entry.substr(slash + 1);
    if (folder == "layouts") continue;
    if (!edition_name(folder) || !plain_name(name)) others.insert(entry);   // no place of the installation
    else if (!current && folder == edition) builds[name] = entry;
    else others.insert(entry);
  }
  for (const std::string& entry : entries) {
    if (others.count(entry)) continue;
    if (const auto it = builds.find(entry); it != builds.end()) continue;
    if (!current && own.count(entry)) {
      c.kept.push_back(entry);
      continue;
    }
    if (std::find_if(builds.begin(), builds.end(), [&](const auto& b) { return b.second == entry; }) != builds.end())
      continue;
    c.files.emplace_back(entry, entry);
  }
  for (const auto& [name, entry] : builds) {
    c.files.emplace_back(entry, name);
    c.own.push_back(name);
  }
  return c;
}

std::vector<std::string> link_work_files(const fs::path& dir) {
  std::set<std::string> out;
  for (const fs::path& folder : data_folders(dir)) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string(), u = upper(name);
      const auto digit = [](char c) { return c >= '0' && c <= '9'; };
      const bool work = u.size() == 11 && u[0] == 'D' && std::all_of(u.begin() + 1, u.begin() + 5, digit) &&
                        (u.compare(5, 6, "PA.DAT") == 0 || u.compare(5, 6, "PB.DAT") == 0);
      if (work && e.is_regular_file(ec)) out.insert(e.path().lexically_relative(dir).generic_string());
    }
  }
  return {out.begin(), out.end()};
}

void record_program_files(const fs::path& dir, const std::vector<std::string>& names) { write_manifest(dir, names); }

}  // namespace hrb::install
