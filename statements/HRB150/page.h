// The pages of the general statements hub: each page screen HRB150A-HRB150V is a program on the
// statement page frame (statements/common/page_frame.h) over the general statement record DKA,
// and registers itself from its own source file:
//
//   // page_payroll.cpp
//   class HRB150G : public hrb150::Page { ... };
//   HRB150_PAGE(HRB150G);                 // the screen of that name in this module
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "common/records/dka.h"
#include "runtime/form/module.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/cover.h"
#include "statements/common/enter_walk.h"
#include "statements/common/hub.h"
#include "statements/common/page_frame.h"
#include "statements/common/page_registry.h"

namespace hrb::hrb150 {

// The hub's part of every page: record DKA of kind 1, the exit code into HRB150-COMMON-AREA.
const statements::PageHub& page_hub();

// A page of this hub.
class Page : public statements::StatementPage<DKA> {
 public:
  // A date of the page that shows no era of its own counts in the statement's (the cover's).
  Page(form::Runtime& rt, form::FormDef def, statements::PageSetup setup)
      : StatementPage(rt, std::move(def), page_hub(), setup) {
    date_years([this] { return statements::statement_years(record().get(DKA::KA_NENGOU)); });
  }

  // The parameter kinds the page's transfers take: those its hub chose (a builder's own); a page
  // opened on its own chooses them at its opening, from the parameter file and the company
  // master, and closes when either could not be read (told by its file and code).  Kinds its hub
  // could not read the parameters for the page chooses at its transfer: no kinds while a read
  // fails, the parameter file's failure given back (statement_kinds).
  PageKinds transfer_kinds();
  // `amounts` into record "1" on those kinds (transfer(Page&, ...)), for the save to tell and
  // decide on.
  TransferResult transfer_amounts(std::span<const Transfer> amounts);

 protected:
  bool ready() override;
  // The transfer `r` of a page whose save a line too wide keeps back whole: refused then (told
  // by the save with the rest of `r`).
  TransferResult whole_or_nothing(TransferResult r) {
    if (r.too_wide) refuse();
    return r;
  }

 private:
  std::optional<statements::StatementKinds> own_kinds_;
};

// Transfers `amounts` into record "1" in memory by the installation's parameters, on the kinds
// `page` takes (transfer.h); kinds that could not be read give failed_read, with the parameter
// file's failure in the words of a save that stores nothing (the company master's was told).
TransferResult transfer(Page& page, DKA::Rec& ka, std::span<const Transfer> amounts);

// The pages registered by their own files, in no particular order.
statements::PageRegistry& registered_pages();

// The registration of the pages in the module (pages.cpp).
void register_pages(form::ModuleRegistrar& r);

}  // namespace hrb::hrb150

#define HRB150_PAGE(CLASS) STATEMENT_PAGE(::hrb::hrb150::registered_pages(), CLASS)
