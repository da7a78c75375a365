// E2EPAGE2: a screen of the scenarios of the income-and-expense statement's second page, never
// part of an installation.  STALE35 writes record "1" of a general business whose profit and
// loss was totalled before its other expenses last changed: line 17 holds 40,000 while the
// subtotal of lines 17-34 (line 35) still says 10,000 and the lines after it follow that old
// subtotal.  Then it closes itself.
#include "common/file_ids.h"
#include "common/records/dka.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb {
namespace {

using namespace form;

void stale_line_35() {
  files::KeyedFile f(DKA::decl());
  if (f.open(common::FileIds().path("DKA"), files::OpenMode::Output) != files::status::kOk) return;
  DKA::Rec r = DKA::initialize();
  const auto line = [&r](int n, std::int64_t v) { r.set(DKA::KA_SIWAKE_GAK.at(n), v); };
  line(1, 2'000'000);
  line(4, 2'000'000);
  line(10, 2'000'000);
  line(12, 5'000);        // what the aggregation put into the outsourcing line
  line(17, 40'000);       // changed after the totals ran
  line(35, 10'000);       // the old subtotal
  line(36, 15'000);
  line(37, 1'985'000);
  line(39, 1'985'000);
  files::ignore(f.write(r), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

FormDef seed_form() { return FormDef(screen("STALE35", "seed", {0, 0, 200, 60})); }

class Stale35 : public Program {
 public:
  explicit Stale35(Runtime& rt) : Program(rt, seed_form()) {
    on("STALE35-OPENED", [this] {
      stale_line_35();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::Stale35>("STALE35"); }
