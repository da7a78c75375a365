// The pages of the farm statements hub: each page screen HRB170A-HRB170U is a program on the
// statement page frame (statements/common/page_frame.h) over the farm statement record DKA170,
// and registers itself from its own source file:
//
//   // page_rent.cpp
//   class HRB170G : public hrb170::Page { ... };
//   HRB170_PAGE(HRB170G);
#pragma once

#include <span>
#include <string_view>

#include "common/records/dka170.h"
#include "runtime/form/module.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/cover.h"
#include "statements/common/enter_walk.h"
#include "statements/common/page_frame.h"
#include "statements/common/page_registry.h"

namespace hrb::hrb170 {

// The hub's part of every page: record DKA170 of kind 3, the exit code into HRB170-COMMON-AREA.
const statements::PageHub& page_hub();

// A page of this hub.
class Page : public statements::StatementPage<DKA170> {
 public:
  // A date of the page that shows no era of its own counts in the statement's (the cover's).
  Page(form::Runtime& rt, form::FormDef def, statements::PageSetup setup)
      : StatementPage(rt, std::move(def), page_hub(), setup) {
    date_years([this] { return statements::statement_years(record().get(DKA170::KA_NENGOU)); });
  }

  // `amounts` into the record's two statements (transfer.h), for the save to tell and decide on.
  TransferResult transfer_amounts(std::span<const Transfer> amounts) { return hrb170::transfer(record(), amounts); }
};

// The pages registered by their own files, in no particular order.
statements::PageRegistry& registered_pages();

// The registration of the pages in the module (pages.cpp).
void register_pages(form::ModuleRegistrar& r);

}  // namespace hrb::hrb170

#define HRB170_PAGE(CLASS) STATEMENT_PAGE(::hrb::hrb170::registered_pages(), CLASS)
