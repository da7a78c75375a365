// Building an installation folder from the program folder of a build.
//
// What lands where (DIR the installation folder):
//   DIR/                 the program files (program_files()): the program, every module library,
//                        the tools and the libraries they need, the artwork (*.BMP, the icon),
//                        the help file WINNR.HLP and the version file WINNR.INI; the old-rate
//                        text file 旧減価償却率表.CSV
//   DIR/layouts/         the print layouts (*.json)
//   DIR/DATA/            the system files (system_files.h); company files are never touched
//   DIR/PRINT/           the PDF folder of the print layer
//   DIR/drives/A, C      the default drive folders
//   DIR/NRPATH.SET, DRIVES.SET, PRINT.SET   settings, written only when missing
//   DIR/MKINSTALL.LST    the program files installed, so that a later run can drop those the
//                        build no longer has
//   DIR/EDITION.SET      the edition installed ("current", or "older": the libraries the build
//                        keeps in its folder older/ put in place of those of the same name),
//                        then a line per library so put in place (an update keeps them)
//
// Modes:
//   Fresh   DIR missing or empty: everything.  A folder holding anything else is refused.
//   Update  program files refreshed; settings, system files and the old-rate text file made
//           only when missing.  On a missing or empty DIR the same as Fresh.
//   Force   program files refreshed, every system file and the old-rate text file rewritten
//           (the control file is kept when it has its record 1); settings made when missing.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace hrb::install {

enum class Mode { Fresh, Update, Force };

struct InstallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct InstallOptions {
  std::filesystem::path dir;                 // the installation folder
  Mode mode = Mode::Fresh;
  std::filesystem::path program_dir;         // the build's program folder
  std::filesystem::path data_dir;            // its install-data folder (data/, layouts/, art/)
  std::function<void(const std::string&)> log;   // a line per file (may be empty)
  // Leave the program's binaries where they are: the folder gets its data, settings, layouts,
  // help and artwork only.  Tests and scenarios run the build's program folder on such a folder,
  // so each of them does not copy the whole program.
  bool data_only = false;
  // The edition to install: "current", or the name of a folder of the program folder that holds
  // another edition of some libraries (the program list names them "older/HRB280.so").  Empty:
  // the edition the installation has (EDITION.SET), "current" for a new one.  A change of edition
  // is refused while a company has link work files of the import screen (link_work_files()).
  std::string edition;
};

inline constexpr const char* kCurrentEdition = "current";
inline constexpr const char* kEditionFile = "EDITION.SET";

// What a run did.
struct InstallReport {
  int program_files = 0;              // program files in place (new, replaced or unchanged)
  std::vector<std::string> written;   // settings, system files and text files written
  std::vector<std::string> removed;   // program files of an earlier run the build no longer has
  std::vector<std::string> notes;     // things the user should know (a build without the program)
  std::string edition;                // the edition installed
};

// Makes or refreshes the installation.  Every source is checked before anything is written.
// Throws InstallError (refusals, unusable folders) and SourceError (a fault in a source).
InstallReport install(const InstallOptions& options);

// The files of the program folder that belong to the installation, names only, sorted:
//  - the modules and programs that `list` names (one file name a line, written by the build:
//    every module library and program it declares), and the shared libraries of the program
//    folder they need, directly or through each other; libraries and modules only tests use stay
//    out;
//  - without the list, every executable and shared library;
//  - scripts (executable files that are not binaries) and the artwork (*.BMP, *.ICO).
// Files named as tests (*_test, *_tests, lib*_testing.so) never belong to it.
// The names are paths in the program folder: for an edition other than the current one, the
// list's "EDITION/NAME" entries take the place of the plain NAME (each is installed as NAME);
// entries of other editions' folders stay out.  An edition the list has no entry for throws
// InstallError.
std::vector<std::string> program_files(const std::filesystem::path& program_dir, const std::filesystem::path& list,
                                       const std::string& edition = kCurrentEdition);

// The edition an installation has: EDITION.SET's first word, "current" without the file.  And the
// libraries it holds that edition's own build of (the names on the lines after the word).
std::string installed_edition(const std::filesystem::path& dir);
std::set<std::string> edition_libraries(const std::filesystem::path& dir);

// The rule by which an edition takes its files from a set of entries (the paths of a program
// folder's list, or the files of an update): a plain entry ("HRB010.so", "layouts/X.json") serves
// every edition; "EDITION/NAME" (a folder named as an edition, not layouts/) is that edition's own
// build of NAME and goes in as NAME in place of the plain entry; other editions' entries stay out.
// `own` names libraries the edition has its own build of although `entries` holds none: their
// plain entries stay out as well, so that the build installed is kept.
struct EditionChoice {
  std::vector<std::pair<std::string, std::string>> files;   // entry, the name it goes in as
  std::vector<std::string> kept;                            // plain entries left out for want of the edition's
  std::vector<std::string> own;                             // the names the edition takes its own build of
};
EditionChoice choose_edition(const std::vector<std::string>& entries, const std::string& edition,
                             const std::set<std::string>& own = {});

// The link work files of the import screen in the installation's data folders ("DATA", and the
// one NRPATH.SET names): D<company>PA.DAT and D<company>PB.DAT, as "DATA/D0001PB.DAT", sorted.
// The two editions keep their work lines in different layouts under the same names, so the
// edition is not changed while any is there.
std::vector<std::string> link_work_files(const std::filesystem::path& dir);

// The program files an installation's list (MKINSTALL.LST) names: plain names of the folder and
// "layouts/NAME"; empty when there is no list.  And the list written anew (through a temporary
// file and a rename), as mkinstall and the update installer keep it.
std::vector<std::string> installed_program_files(const std::filesystem::path& dir);
void record_program_files(const std::filesystem::path& dir, const std::vector<std::string>& names);

// mkinstall's command line: [--update] [--force] [--data-only] [--edition NAME] [--verbose] DIR.  Prints one line of what it did
// (with --verbose a line per file); returns the exit status (0 done, 1 failed, 2 usage); messages
// go to `out` and `err`.
int mkinstall_main(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hrb::install
