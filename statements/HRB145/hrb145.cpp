// 新決算書 HRB145: the financial statements report whose balance sheet ends with the net assets,
// with its footnote screen and its audit-report screen.
#include <memory>

#include "runtime/form/module.h"
#include "statements/fin_report/report.h"

HRB_MODULE(r) {
  using namespace hrb;
  using fin_report::Edition;
  r.add("HRB145", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::ReportScreen>(rt, Edition::Current);
  });
  r.add("HRB145C", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::FootnoteScreen>(rt, Edition::Current);
  });
  r.add("HRB145B", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::AuditScreen>(rt, Edition::Current);
  });
}
