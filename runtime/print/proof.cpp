/*
 * Builds a Job of made-up records that paginate() can lay out like a report's own. proof_job picks
 * the groups and their order, and filled_record writes sample values into a blank record at each
 * element's offset. In line mode the order matters, because heads and footings decide where a page
 * starts and ends.
 */
#include "runtime/print/proof.h"

#include "runtime/decimal/decimal.h"
#include "runtime/print/paginate.h"
#include "runtime/text/text.h"

namespace hrb::print {

// Five signed digits with scale 2 give -999.99. The count of nines is capped so that the scaled
// value stays within 18 digits.
Decimal largest_value(const Field& f) {
  const Decimal d = Decimal::from_scaled(all_nines(std::min(f.digits, 18 - Decimal::kScaleDigits)), f.scale);
  return f.sign ? -d : d;
}

namespace {

std::string filled_record(const FormLayout& lay, const Group& g, const ProofOptions& opt) {
  std::string rec(g.length, ' ');
  for (const Field& f : lay.fields) {
    if (f.group != g.name) continue;
    for_each_element(f, [&](const Element& e) {
      // A field outside the record is left out (the layout check reports it).
      if (f.length > rec.size() || e.offset > rec.size() - f.length) return;
      char* p = rec.data() + e.offset;
      switch (f.kind) {
        case files::Kind::X:
        case files::Kind::N: {
          std::string t;
          // Each wide character takes two bytes: a 5-byte X field gets two of them and a final
          // "#".
          if (opt.fill_text) {
            while (t.size() + 2 <= f.length) t += sj("＃");
            if (t.size() < f.length && f.kind == files::Kind::X) t += "#";
          } else {
            t = sj(element_name(f, e));
          }
          text::put_fixed(p, f.length, t);
          break;
        }
        case files::Kind::Zoned: codec::zoned_put(p, f.digits, f.scale, f.sign, largest_value(f)); break;
        case files::Kind::Packed: codec::packed_put(p, f.digits, f.scale, f.sign, largest_value(f)); break;
        case files::Kind::Bin16: codec::bin16_put(p, -9999); break;
      }
    });
  }
  return rec;
}

}  // namespace

Job proof_job(const FormLayout& lay, const ProofOptions& opt) {
  Job job;
  job.assignment = "PROOF";
  auto add = [&](const Group& g, Advance adv = {}) {
    job.records.push_back(PrintRecord{lay.form, g.name, filled_record(lay, g, opt), adv});
  };
  if (!lay.line_mode()) {
    for (const Group& g : lay.groups) add(g);
    return job;
  }
  for (const Group& g : lay.groups)
    if (g.role == Role::Head) add(g);
  std::vector<const Group*> details;
  for (const Group& g : lay.groups)
    if (g.role == Role::Detail) details.push_back(&g);
  if (!details.empty() && lay.band) {
    int used = 0;
    // The detail groups take turns, and only the break ends the loop, so it relies on groups that
    // use lines. With a band of 10 lines and groups of 2 and 3, four records fill it; the first
    // group that does not fit stops the filling.
    for (std::size_t k = 0;; ++k) {
      const Group& g = *details[k % details.size()];
      if (used + g.lines > lay.band->lines) break;
      add(g, Advance::by(1));
      used += g.lines;
    }
  }
  for (const Group& g : lay.groups)
    if (g.role == Role::Fixed || g.role == Role::Page) add(g);
  // Footings come last because a footing ends the page.
  for (const Group& g : lay.groups)
    if (g.role == Role::Footing) add(g);
  return job;
}

}  // namespace hrb::print
