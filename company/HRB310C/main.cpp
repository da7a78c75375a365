// HRB310C as a program of its own: the department step of company creation as the start screen.
// Nothing has filled WORK310-COMMON-AREA when it starts this way, so the screen stops at its
// model or business-type check and the program ends when it closes.
#include "company/common/hrb310c.h"
#include "runtime/form-qt/program.h"

int main(int argc, char** argv) { return hrb::form_qt::run_program<hrb::company::HRB310C>(argc, argv, "HRB310C"); }
