// 旧決算書 HRB140: the financial statements report whose balance sheet ends with the capital
// section, with its appropriation, audit-report and footnote pages.
#include <memory>

#include "runtime/form/module.h"
#include "statements/fin_report/report.h"

HRB_MODULE(r) {
  using namespace hrb;
  using fin_report::Edition;
  r.add("HRB140", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::ReportScreen>(rt, Edition::Older);
  });
  r.add("HRB140A", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::AppropriationScreen>(rt);
  });
  r.add("HRB140B", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::AuditScreen>(rt, Edition::Older);
  });
  r.add("HRB140C", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<fin_report::FootnoteScreen>(rt, Edition::Older);
  });
}
