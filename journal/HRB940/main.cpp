// HRB940, the journal record editor, as a program of its own: the user starts it in the
// installation folder, without arguments; its one screen HRB940 is the start screen, and the
// program ends when that screen closes.  It works on the company the control file names current,
// beside the other programs at work on the data folder as WINNR does (store/companies/program_start.h).
#include "journal/HRB940/record_editor.h"
#include "runtime/form-qt/program.h"
#include "store/companies/program_start.h"

int main(int argc, char** argv) {
  return hrb::form_qt::run_program(argc, argv, "HRB940", hrb::company::of_its_own(&hrb::journal::make_record_editor));
}
