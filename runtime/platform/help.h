// Help: the help file registered at start, and requests to show a topic, the contents or the
// keyword search.  Our help file is a text file of the installation (CP932 lines
// "<topic number> <title>", lines starting with "#" ignored); the viewer that shows a request is
// installed by the form run time (a small help window in the program, a trace line in tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::platform {

struct HelpRequest {
  enum class Kind { Topic, Contents, Keyword };
  Kind kind = Kind::Topic;
  std::string file;          // the registered help file name (CP932, trimmed)
  std::int64_t topic = 0;    // Kind::Topic
  std::string title;         // the topic's title from the help file, blank when it has none
  std::string keyword;       // Kind::Keyword (CP932, trimmed; may be empty)
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void show_help(const HelpRequest& request) = 0;
};

// Registers the help file (a name such as "WINNR.HLP", blank-padded fields accepted).
void set_help_file(std::string_view cp932_name);
std::string help_file();

// Show a request through the installed viewer.  Return 0, or -1 when no viewer is installed.
int show_help_topic(std::int64_t topic);
int show_help_contents();
int search_help(std::string_view cp932_keyword);

struct HelpTopic {
  std::int64_t topic = 0;
  std::string title;   // CP932, blanks at both ends dropped
};

// The topics of the registered help file in the order of its lines: looked for in the current
// folder, then in the program folder.  Empty when no file is registered or it cannot be read;
// lines without a topic number (or with one of more than 18 digits) are skipped.
std::vector<HelpTopic> help_topics();

// The title of a topic in the registered help file (its first line with that number).  Blank
// when the file or the topic is missing.
std::string help_title(std::int64_t topic);

void set_help_viewer(HelpViewer* viewer);   // nullptr: none
HelpViewer* help_viewer();

}  // namespace hrb::platform
