// The paginator: turns a job into pages of draw operations by the layouts of its forms.  No Qt:
// tests and the headless scenario runner lay out pages as the renderer will draw them.
//
// Line mode follows the roles of the item groups (layout.h): a page or head group starts a new
// page unless the current page is still empty; a detail group prints at the line cursor after the
// record's advance (a record that would run past the band's last line goes to the first line of a
// new page); a footing prints at its place and ends the page; a record with Advance::eject(), or a
// record of another form than the page's, starts a new page first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/print/document.h"
#include "runtime/print/job.h"
#include "runtime/print/layout.h"

namespace hrb::print {

struct PaginateOptions {
  bool proof = false;   // outline every field's box (proof sheets)
};

Document paginate(const Job& job, const Registry& layouts, const PaginateOptions& options = {});

// The paginator fed record by record: it holds only the page being filled, and each page goes to
// the sink when it is finished (when the next page starts, or at finish()).  paginate() is this
// with a sink that keeps every page; a streamed job (service.h) hands each page to the renderer.
class PageStream {
 public:
  using Sink = std::function<void(Page&& page)>;
  PageStream(const Registry& layouts, Sink sink, const PaginateOptions& options = {});
  ~PageStream();
  PageStream(const PageStream&) = delete;
  PageStream& operator=(const PageStream&) = delete;

  void add(const PrintRecord& record);
  // The page being filled goes to the sink; the stream takes no more records.
  void finish();

  // The document's title as far as the records tell: the first laid-out form's title (or name),
  // else the first record's form.
  std::string title() const;
  // Records the layouts could not place, each told once.
  const std::vector<std::string>& warnings() const;
  // Pages sent to the sink so far.
  std::size_t pages() const;

 private:
  class Paginator;
  std::unique_ptr<Paginator> p_;
};

// One element of a field: its 1-based indices (0 where the field has fewer dimensions), its record
// offset, and how far its box lies from the first element's.
struct Element {
  int i = 0, j = 0;
  std::uint32_t offset = 0;
  double dx = 0, dy = 0;
};
void for_each_element(const Field& f, const std::function<void(const Element&)>& fn);
// "NAME", "NAME(3)", "NAME(3,2)".
std::string element_name(const Field& f, const Element& e);

// A field element's value as the record holds it.  Bytes past the end of a short record count as
// spaces; binary zeros count as spaces.
struct FieldValue {
  bool blank = true;        // every byte a space: prints nothing
  bool valid = true;        // numeric: every byte a digit (and the sign zone where signed)
  bool overflow = false;    // zoned: every byte '*', the report's mark for a value its field cannot hold
  bool negative = false;    // overflow: the mark of a negative figure (its first byte a minus)
  Decimal number;           // numeric kinds
  std::string text;         // text kinds: CP932 without trailing spaces
};
FieldValue decode(const Field& f, std::string_view record, std::uint32_t offset);
// The printed part of a field (Field::part_start/part_length) as a field of its own, at offset 0:
// a zoned part keeps the sign only when it holds the last digit, and the decimals inside it.
Field printed_part(const Field& f);
// What the field prints for that value (UTF-8; empty: nothing).  An overflow mark prints as
// '*' in every digit place, so that a figure too wide for its box is never shown cut, and the
// mark of a negative figure with the field's minus text ("△", else "-") before the stars.
std::string shown_text(const Field& f, const FieldValue& v);

}  // namespace hrb::print
