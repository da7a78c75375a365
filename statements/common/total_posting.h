// The posting of a page's totals into the profit-and-loss lines of a statement record (the
// "損益計算書に転記" box of the schedule pages): each total replaces the line the aggregation
// parameters give its main account, then the record's computed lines follow.  Worked out on a
// copy of the record: when a line, or a total it feeds, would need more digits than its field,
// nothing at all is posted and the notice names the line.
//
//   const PostTarget rent[] = {{SKP::kBlueRealEstate, 736, total, sj("…転記できません！"), blue_lines}, …};
//   for (const std::string& m : post_totals(rec, rent, skp_path, &compute_statement_lines)) message_box(m);
//
// Each target is posted or refused on its own, in the order given.  Without a parameter file
// there is one message and nothing more.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/record.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"
#include "statements/common/parameters.h"

namespace hrb::statements {

// A profit and loss of the record that totals are posted into.
struct PostedLines {
  files::Packed amounts;              // element n: line n
  int last_line;                      // the statement's last line
  std::span<const int> computed;      // the lines its totals work out (never posted into)
  std::string (*too_wide)(int line);  // CP932 notice of a line too wide
};

struct PostTarget {
  int kind;                           // the statement's aggregation parameter kind (table 1)
  int account;                        // the main account whose line takes the total
  std::int64_t total;
  std::string_view wrong_parameter;   // CP932: the page's text when no usable line is found
  PostedLines lines;
};

// The message of a missing parameter file (CP932).
inline std::string no_parameters_message() { return sj("パラメタが設定されていないので転記できません！"); }

// Posts every target (see above); `finish` works out the record's computed lines and returns the
// notice of one too wide (empty when all fit).  The messages to show, in order.
template <class L>
std::vector<std::string> post_totals(files::Record<L>& ka, std::span<const PostTarget> targets,
                                     std::string_view skp_path, std::string (*finish)(files::Record<L>&)) {
  files::Record<L> work = ka;
  std::vector<std::string> messages;
  bool posted = false, too_wide = false;
  for (const PostTarget& t : targets) {
    const ParameterLine found = find_parameter_line(skp_path, t.kind, t.account, t.lines.last_line);
    if (found.outcome == LineLookup::NoParameters) {
      messages.push_back(no_parameters_message());
      return messages;   // the same for every target: told once, nothing posted
    }
    const bool computed = std::ranges::find(t.lines.computed, found.line) != t.lines.computed.end();
    if (found.outcome != LineLookup::Found || computed) {
      messages.push_back(std::string(t.wrong_parameter));
      continue;
    }
    if (!store_amount(work, t.lines.amounts.at(found.line), t.total)) {
      messages.push_back(t.lines.too_wide(found.line));
      too_wide = true;
      continue;
    }
    posted = true;
  }
  if (!posted || too_wide) return messages;
  if (std::string wide = finish(work); !wide.empty()) {
    messages.push_back(std::move(wide));
    return messages;
  }
  ka = work;
  return messages;
}

}  // namespace hrb::statements
