// Every layout of the installation: it loads (valid JSON, known members, its groups named, its
// edit patterns readable, its base there), it names its own form, its file name is a form name,
// and it passes the layout checks (fields inside their records, no undeclared overlaps, patterns
// that hold their fields' digits and signs, everything on the paper and inside the printable
// area, no fixed text on another text or on what a field prints).
//
// known_failures.txt lists the layouts that still fail the printable area ("margins") or the
// texts' room ("overlaps") while their owners mend them; a listed layout that passes fails the
// test, so that the list only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "runtime/print/check.h"
#include "runtime/print/layout.h"

namespace hrb::print {
namespace {

// The kind of a fault of the printable area or of the texts' room; empty for any other fault.
std::string room_kind(const std::string& problem) {
  if (problem.find(" past the margins") != std::string::npos ||
      (problem.find(" reaches past the ") != std::string::npos && problem.find(" margin (") != std::string::npos))
    return "margins";
  if (problem.find(" overlaps") != std::string::npos) return "overlaps";
  return {};
}

// form -> kinds listed for it.
std::map<std::string, std::set<std::string>> known_failures(const std::filesystem::path& file) {
  std::map<std::string, std::set<std::string>> out;
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string form, kind, note;
    ls >> form >> kind;
    std::getline(ls, note);
    EXPECT_TRUE(kind == "margins" || kind == "overlaps") << file << ":" << n << ": the kind is margins or overlaps";
    EXPECT_NE(note.find_first_not_of(' '), std::string::npos) << file << ":" << n << ": say what fails";
    EXPECT_TRUE(out[form].insert(kind).second) << file << ":" << n << ": listed twice";
  }
  return out;
}

TEST(Layouts, EveryLayoutLoadsAndPassesItsChecks) {
  const std::filesystem::path dir = HRB_LAYOUTS_DIR;
  auto known = known_failures(dir / "tests" / "known_failures.txt");
  Registry reg({dir});
  int files = 0, tolerated = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    ++files;
    std::string stem = e.path().stem().string();
    bool name_ok = !stem.empty() && stem.size() <= 8;
    for (char c : stem) name_ok = name_ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    EXPECT_TRUE(name_ok) << e.path().filename() << ": a layout file is named after its form (up to 8 capitals and digits)";
    if (!name_ok) continue;
    const FormLayout* lay = reg.find(stem);
    if (!lay) {
      ADD_FAILURE() << reg.error(stem);
      continue;
    }
    std::set<std::string> failing;
    for (const std::string& p : check_layout(*lay)) {
      const std::string kind = room_kind(p);
      if (!kind.empty() && known[stem].contains(kind)) {
        failing.insert(kind);
        ++tolerated;
        continue;
      }
      ADD_FAILURE() << p;
    }
    for (const std::string& kind : known[stem])
      EXPECT_TRUE(failing.contains(kind)) << stem << " passes the check of its " << kind
                                          << ": take it off layouts/tests/known_failures.txt";
    known.erase(stem);
  }
  for (const auto& [form, kinds] : known)
    if (!kinds.empty()) ADD_FAILURE() << "known_failures.txt lists " << form << ", which has no layout";
  EXPECT_EQ(static_cast<std::size_t>(files), reg.forms().size());
  RecordProperty("layouts", files);
  RecordProperty("known_faults", tolerated);
}

}  // namespace
}  // namespace hrb::print
