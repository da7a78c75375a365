// E2E210SEED: screens of the consolidation scenario only, never part of an installation.
// E2E210SEED posts two entries into the current company after its highest slip (their totals
// with them) at each opening and closes itself: once before the head office is saved, once after
// (what the company has beyond its set).  E2E210BRANCH makes the branch, company 2 (支店, code 202,
// in the head office's business and fiscal year, exempt from consumption tax), with a journal of
// its own, listed beside the head office and current, and closes itself.
#include <algorithm>

#include <vector>

#include "common/records/dmt.h"
#include "common/records/sls.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

// Company 2 beside the head office: its files made, its entry added to the list, current.
class E2E210BRANCH : public form::Program {
 public:
  explicit E2E210BRANCH(form::Runtime& rt) : Program(rt, form::FormDef("E2E210BRANCH", sj("テスト用支店"), {0, 0, 200, 100})) {
    on("E2E210BRANCH-OPENED", [this] {
      std::vector<SLS::Rec> listed = fixture::read_all<SLS::Rec>(SLS::decl(), fixture::path_of("SLS "));
      fixture::make_company({.taxation = 1, .entry = 0, .number = 2, .code = 202, .name = "支店"});
      fixture::post({{.slip = 1, .date = 20240405, .debit = 100000, .credit = 501000, .amount = 70000},
                     {.slip = 2, .date = 20240515, .debit = 734000, .credit = 100000, .amount = 12000}});
      listed.push_back(*fixture::list_entry(2));
      fixture::write_file(SLS::decl(), "SLS ", listed);
      close_myself();
    });
  }
};

class E2E210SEED : public form::Program {
 public:
  explicit E2E210SEED(form::Runtime& rt) : Program(rt, form::FormDef("E2E210SEED", sj("テスト用仕訳"), {0, 0, 200, 100})) {
    on("E2E210SEED-OPENED", [this] {
      int slip = 0;
      for (const DMT::Rec& p : fixture::postings()) slip = std::max(slip, static_cast<int>(p.get_int(DMT::MT_SWNO)));
      fixture::post({{.slip = slip + 1, .date = 20240410 + slip, .debit = 100000, .credit = 501000, .amount = 1000 * (slip + 1)},
                     {.slip = slip + 2, .date = 20240520 + slip, .debit = 734000, .credit = 100000, .amount = 100 * (slip + 2)}});
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::E2E210SEED>("E2E210SEED");
  r.add<hrb::E2E210BRANCH>("E2E210BRANCH");
}
