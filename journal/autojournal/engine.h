// The import engine of accounting-link data, apart from its screens: the one reader of a link
// text (used for the import and again for the write-back, so that the n-th kept line is always
// work line n), the load of the link work lines ("DPA") into work lines ("DPB") with their marks,
// and the check of a work line against the company's masters.
//
//   autojournal::LinkText t = autojournal::read_link_text(bytes);
//   if (t.fault) message_box(sj(t.fault->message));   // nothing imported, nothing changed
//
// The edition switch chooses what the older edition (3 % and 5 % rates) does otherwise: its
// 163-byte work line (work_file.h), every text line numbered, the lines of another company left
// out of the work, the work lines kept after a balance update; the checks are the same in both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dpa.h"
#include "common/records/dpb.h"

namespace hrb::autojournal {

enum class Edition { Current, Older };

// A link line is 17 comma-separated fields; these are their widths in bytes.
inline constexpr int kFieldCount = 17;
inline constexpr int kFieldWidths[kFieldCount] = {6, 8, 12, 3, 3, 3, 3, 20, 20, 1, 12, 12, 1, 1, 1, 1, 1};
inline constexpr std::size_t kMaxLineBytes = 256;
inline constexpr int kMaxLines = 99999;   // the line number is five digits

// A number field of the link text and of the work file: blanks, an optional leading "-" (amounts
// only) and digits, blanks around them allowed; nothing else.  Blanks alone are zero.
struct Number {
  bool ok = false;
  bool blank = false;       // no digit at all (ok, value 0)
  bool negative = false;
  std::int64_t value = 0;
  int digits = 0;           // significant digits
};
Number parse_number(std::string_view field, bool allow_minus);

// The file-level faults that refuse a whole link text.
enum class TextFault { BadLineEnd, BadCharacter, LineTooLong, TooManyFields, CutLastLine, TooManyLines };

struct LineFault {
  TextFault fault;
  std::size_t line = 0;     // 1-based line of the text
  std::string message;      // UTF-8, names the line and the fault
};

// The number fields of a line that held a number with more digits than the field takes (bit
// f - 1 for field f): the work record keeps such a field as no number, so only the reader can
// tell it from one that is no number at all.
using TooLong = unsigned;
// Whether `too_long` names the number field `field` of the link work record (DPA::DPA_KINGK ...).
bool too_long_field(TooLong too_long, const files::X& field);

// One kept line: its link work record (line number set) and its text as read (without its line end).
struct KeptLine {
  DPA::Rec rec;
  std::string_view text;
  std::size_t text_line = 0;   // 1-based line of the text
  TooLong too_long = 0;
  bool journal_line = true;    // false: a heading or an empty line the older edition keeps
};

struct LinkText {
  std::vector<KeptLine> lines;    // empty when `fault` is set
  std::optional<LineFault> fault;
};

// Splits one line into a link work record (line number 00000).  Returns false when the line is
// not a journal line (a header or an empty line: none of its company code, date, debit and credit
// account holds a digit).  `fields` receives the number of fields of the line.  A number field may be
// quoted ("2000"): blanks and one pair of double quotes around it are set aside.  `too_long`
// receives the number fields whose number has too many digits.
bool split_link_line(std::string_view line, DPA::Rec& rec, int* fields = nullptr, TooLong* too_long = nullptr);

// Reads a whole link text (the views into `text` stay valid while it lives).  The current
// edition keeps the journal lines only, numbered in their order; the older edition keeps every
// line (a heading or an empty line too, which the load then passes over as no line of the
// company's), numbered as the text's lines, so that it writes each back where it stood.  Lines
// end in CR LF (LF alone is taken too); a CR that ends no line refuses the text, which is how a
// text of CR line ends shows.  Blanks after the last line end are no line.
LinkText read_link_text(std::string_view text, Edition edition = Edition::Current);

}  // namespace hrb::autojournal
