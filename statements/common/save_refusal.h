// The refusal of a page's save by a step the save runs on the page's behalf: a read that the
// page's figures hang on failed inside the save (the line of the aggregation parameters a
// transfer looks up) and was told there.  The save under way then stores nothing, as for a part
// the page refuses: the page stays open with what was typed, whichever page, key or close ran the
// save, so that no page stores figures that the failed read left unworked.  The shared steps
// (transfer_totals) call it, so no page has to remember to; outside a save it does nothing.
#pragma once

namespace hrb::statements {

void refuse_save_after_failed_read();

}  // namespace hrb::statements
