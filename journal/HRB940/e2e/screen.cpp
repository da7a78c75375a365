// E2E940: the screen of the program HRB940 as a library's screen, which is how the scenario runner
// reaches it.  Only the scenarios build it; no installation takes it.
#include "journal/HRB940/record_editor.h"
#include "runtime/form/module.h"

HRB_MODULE(r) { r.add("HRB940", &hrb::journal::make_record_editor); }
