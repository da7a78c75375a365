// E2E210SEED: a screen of the consolidation scenario only, never part of an installation.  Each
// opening posts two entries into the current company after its highest slip (their totals with
// them) and closes itself: into the head office (code 101) once before it is saved and once after
// (what it has beyond its set), into the branch once, its amounts seven times the head office's.
#include <algorithm>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

class E2E210SEED : public form::Program {
 public:
  explicit E2E210SEED(form::Runtime& rt) : Program(rt, form::FormDef("E2E210SEED", sj("テスト用仕訳"), {0, 0, 200, 100})) {
    on("E2E210SEED-OPENED", [this] {
      int slip = 0;
      for (const DMT::Rec& p : fixture::postings()) slip = std::max(slip, static_cast<int>(p.get_int(DMT::MT_SWNO)));
      const int times = fixture::company_master().get_int(DJM::JM_JCOD) == 101 ? 1 : 7;
      fixture::post({{.slip = slip + 1, .date = 20240410 + slip, .debit = 100000, .credit = 501000, .amount = 1000 * (slip + 1) * times},
                     {.slip = slip + 2, .date = 20240520 + slip, .debit = 734000, .credit = 100000, .amount = 100 * (slip + 2) * times}});
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E210SEED>("E2E210SEED"); }
