/*
 * Registers the library's card, pickers and closing journal with the runtime.
 */
#include "assets/HRB410/hrb410.h"

HRB_MODULE(r) {
  hrb::assets::register_card(r);
  hrb::assets::register_pickers(r);
  hrb::assets::register_closing_journal(r);
}
