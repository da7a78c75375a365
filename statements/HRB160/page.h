// The pages of the real-estate statements hub: each page screen HRB160A-HRB160R is a program on
// the statement page frame (statements/common/page_frame.h) over the real-estate statement
// record DKA160, and registers itself from its own source file (HRB160_PAGE).
#pragma once

#include "common/records/dka160.h"
#include "runtime/form/module.h"
#include "statements/HRB160/transfer.h"
#include "statements/common/cover.h"
#include "statements/common/page_frame.h"
#include "statements/common/page_registry.h"

namespace hrb::hrb160 {

// The hub's part of every page: record DKA160 of kind 2, the exit code into HRB160-COMMON-AREA.
const statements::PageHub& page_hub();

class Page : public statements::StatementPage<DKA160> {
 public:
  // A date of the page that shows no era of its own counts in the statement's (the cover's).
  Page(form::Runtime& rt, form::FormDef def, statements::PageSetup setup)
      : StatementPage(rt, std::move(def), page_hub(), setup) {
    date_years([this] { return statements::statement_years(record().get(DKA160::KA_NENGO)); });
  }

  // `amounts` into the record's two statements (transfer.h), for the save to tell and decide on.
  TransferResult transfer_amounts(std::span<const Transfer> amounts) { return hrb160::transfer(record(), amounts); }
};

statements::PageRegistry& registered_pages();
void register_pages(form::ModuleRegistrar& r);

}  // namespace hrb::hrb160

#define HRB160_PAGE(CLASS) STATEMENT_PAGE(::hrb::hrb160::registered_pages(), CLASS)
