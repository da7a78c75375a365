// Module libraries and the program's own screens.
//
// A module library (HRB310.so beside the program, named "HRB310.DLL" by the screens) is loaded
// on the first open of one of its screens and registers its screens through its one exported
// entry:
//
//   HRB_EXPORT_SCREENS(HRB310, HRB310A)          // screen name = class name
//
//   HRB_MODULE(r) {                               // screen names that are no C++ names
//     r.add<HRB010>("HRB010");
//     r.add<HRB010_DTHANI>("HRB010-DTHANI");
//   }
//
// The program registers its own screens (the start controller, the menus) the same way through
// HRB_PROGRAM(r) { r.add<WINNR>("WINNR"); r.set_start_screen("WINNR"); r.set_program_name("WINNR"); }
// in a shared library the program links (hrb_app); the runtime finds that entry by name, so the
// program and the scenario runner need no call of their own.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::form {

class Program;
class Runtime;

using ScreenFactory = std::function<std::unique_ptr<Program>(Runtime&)>;

class ModuleRegistrar {
 public:
  virtual ~ModuleRegistrar() = default;
  virtual void add(std::string_view screen_name, ScreenFactory factory) = 0;
  template <class P>
  void add(std::string_view screen_name) {
    add(screen_name, [](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<P>(rt); });
  }
  // "HRB310, HRB310A": the names of the classes, in order (HRB_EXPORT_SCREENS passes them).
  template <class... P>
  void add_all(std::string_view names) {
    std::vector<std::string_view> n = split_names(names);
    std::size_t i = 0;
    (add<P>(n.at(i++)), ...);
  }
  // Only the program's entry: its start screen and its name (shown in the trace for its screens).
  virtual void set_start_screen(std::string_view screen_name) { (void)screen_name; }
  virtual void set_program_name(std::string_view name) { (void)name; }

  static std::vector<std::string_view> split_names(std::string_view names);
};

// Library names as screens give them: "HRB310.DLL", "hrb310", "HRB310.dll   " (blank-padded
// 260-byte fields), a path "C:\X\HRB310.DLL" -> "HRB310".  Empty for a name that is no file name.
std::string library_key(std::string_view name);

class Registry {
 public:
  Registry();
  ~Registry();

  // NoLibrary: no file of that name in the module folders (or a name that is no plain file name);
  // NotScreens: the file is there but is no library of screens (it has no module entry, as the
  // support libraries TQSUP and TQSUP2); Unloadable: the file is there but cannot be loaded;
  // NoScreen: the library does not register the screen.
  enum class Found { Ok, NoLibrary, NotScreens, Unloadable, NoScreen };
  // The factory of a screen of a library, loading the library on first use.
  Found find(std::string_view library, std::string_view screen, ScreenFactory* out);
  // A screen of the program itself.
  Found find_program_screen(std::string_view screen, ScreenFactory* out);

  // The program's own screens.
  void add_program_screen(std::string_view name, ScreenFactory factory);
  template <class P>
  void add_program_screen(std::string_view name) {
    add_program_screen(name, [](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<P>(rt); });
  }
  void set_start_screen(std::string_view name) { start_screen_ = std::string(name); }
  const std::string& start_screen() const { return start_screen_; }
  void set_program_name(std::string_view name) { program_name_ = std::string(name); }
  const std::string& program_name() const { return program_name_; }
  // The arguments the program was started with (CP932, the program's own name left out), for
  // its start screen to read: what start_program passes another program arrives here.
  void set_start_arguments(std::vector<std::string> args) { start_arguments_ = std::move(args); }
  const std::vector<std::string>& start_arguments() const { return start_arguments_; }
  // Runs the program's entry (HRB_PROGRAM) when the process has one.  Returns whether it did.
  bool load_program_entry();

  // A library whose screens are given here rather than loaded from a file (tests).
  void add_library_screen(std::string_view library, std::string_view screen, ScreenFactory factory);
  // Where module files are looked for: the program folder unless set.
  void set_module_folder(const std::filesystem::path& folder) { folder_ = folder; }
  std::filesystem::path module_folder() const;
  // A folder looked in before the module folder (none unless set): the scenario runner's
  // installation, whose libraries are the ones its program would load, while the libraries only
  // scenarios use stay in the runner's folder.
  void set_first_folder(const std::filesystem::path& folder) { first_folder_ = folder; }
  // Libraries loaded so far (keys), and their screens.
  std::vector<std::string> libraries() const;
  std::vector<std::string> screens_of(std::string_view library) const;
  // The program's own screens registered so far.
  std::vector<std::string> program_screens() const;

 private:
  struct Library {
    void* handle = nullptr;
    std::map<std::string, ScreenFactory, std::less<>> screens;
  };
  Library* load(const std::string& key, Found* why);

  std::map<std::string, std::unique_ptr<Library>, std::less<>> libraries_;
  std::map<std::string, ScreenFactory, std::less<>> program_screens_;
  std::string start_screen_;
  std::string program_name_ = "WINNR";
  std::vector<std::string> start_arguments_;
  std::filesystem::path folder_;
  std::filesystem::path first_folder_;
};

}  // namespace hrb::form

#define HRB_ENTRY_EXPORT __attribute__((visibility("default")))
// The one exported entry of a module library.
#define HRB_MODULE(registrar) \
  extern "C" HRB_ENTRY_EXPORT void hrb_module_entry(::hrb::form::ModuleRegistrar& registrar)
// The program's entry (its own screens and its start screen).
#define HRB_PROGRAM(registrar) \
  extern "C" HRB_ENTRY_EXPORT void hrb_program_entry(::hrb::form::ModuleRegistrar& registrar)
// A module whose screens are named after their classes.
#define HRB_EXPORT_SCREENS(...) \
  HRB_MODULE(hrb_registrar_) { hrb_registrar_.add_all<__VA_ARGS__>(#__VA_ARGS__); }
