// 場所の指定 (HRB280A): the dialog in which the user names the accounting-link text that the
// import screen HRB280 is to read.  Its list gathers the named locations of the exporting
// program's link settings (HARULNK.INI in the Windows folder, read only; its first line is a
// heading) and of its own list RB280.INI (name and path, 64 bytes each); 場所の変更 chooses a file
// instead, and a name typed into the list remembers it.  実行 reads the text with the one link
// reader (a text it refuses is named with its fault and nothing changes) and answers ENTRY-MODE 1;
// the import screen then loads it into the company's work files.  ｷｬﾝｾﾙ answers 0.  Every close
// keeps the location shown in RB280PATH.INI, unless cancelled.
//
// Every name (the settings' own, the locations they hold, the chosen file) is opened through the
// file layer's path map only, so a location can never climb out of the drive or the installation
// folder it names.
//
// The older edition's dialog has no list of its own: RB280.INI is one line, the name of the
// location used last (columns 1-64, "外部テキストデータ" for a file chosen in the dialog) and the
// first 64 bytes of its short path (65-128).  The name preselects the matching location; the
// list cannot be typed into and has no 削除; HARULNK.INI that cannot be read is told and the
// dialog closes a second later.  実行 hands the whole path to the import screen
// (chosen_link_path()), so a path cut at 64 bytes never names the text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "journal/autojournal/engine.h"
#include "runtime/form/program.h"

namespace hrb::autojournal {

inline constexpr std::string_view kLinkSettings = "HARULNK.INI";
inline constexpr std::string_view kOwnList = "RB280.INI";
inline constexpr std::string_view kOwnListCopy = "RB280BK.INI";
inline constexpr std::string_view kLastPath = "RB280PATH.INI";
inline constexpr std::size_t kNameWidth = 64;
inline constexpr int kLocations = 99;

// Where HARULNK.INI lies: the first 10 bytes of WINDIR, trailing blanks dropped, "\HARULNK.INI";
// without WINDIR the name begins with "\" (drive C).
std::string link_settings_name(const char* windir);

// The link text the older edition's dialog chose on its last 実行 (trailing blanks dropped).
const std::string& chosen_link_path();

class HRB280A : public form::Program {
 public:
  explicit HRB280A(form::Runtime& rt, Edition edition = Edition::Current);
  static form::FormDef layout(Edition edition = Edition::Current);

 private:
  struct Location {
    std::string name;   // 64 bytes
    std::string path;   // 64 bytes
    int kind = 0;       // 1 from the link settings, 0 from the own list
    bool used = false;
  };

  void opened();
  void closing();
  void timer3_timer();
  void combo1_selchange();
  void combo1_edit();
  void push1_click();
  void push15_click();
  void push14_click();
  void push16_click();
  // The older edition's procedures where they differ.
  bool read_link_settings();              // HARULNK.INI into the list; false when it cannot be read
  void older_opened();
  void older_push15_click();
  void older_closing();

  void add_location(std::string_view name, std::string_view path, int kind);
  bool name_listed(std::string_view name64) const;
  std::string typed_name() const;        // the first 64 bytes of COMBO1's text
  void show_path(std::string_view path);

  Edition edition_;
  std::array<Location, kLocations> table_{};
  int count_ = 0;                         // entries used
  int state_ = 0;                         // 0 nothing chosen, 1 a listed location, 2 a new one
                                          // (older: 2 a file chosen in the file dialog)
  int preselect_ = 0;                     // older: the item naming the location used last
  std::string lnk_path_;                  // 128 bytes: the text 実行 copies
};

}  // namespace hrb::autojournal
