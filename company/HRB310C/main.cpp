// HRB310C as a program of its own: the department step of company creation as the start screen.
// Nothing has filled WORK310-COMMON-AREA when it starts this way, so the screen stops at its
// model or business-type check and the program ends when it closes.  It reads the data folder
// beside the other programs at work there as WINNR does (store/companies/program_start.h).
#include "company/common/hrb310c.h"
#include "runtime/form-qt/program.h"
#include "store/companies/program_start.h"

int main(int argc, char** argv) {
  return hrb::form_qt::run_program(argc, argv, "HRB310C", hrb::company::of_its_own<hrb::company::HRB310C>());
}
