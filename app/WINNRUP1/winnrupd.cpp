// WINNRUPD: the same update installer under a second name, its screen centred.
#include "app/WINNRUP1/update_screen.h"
#include "runtime/form-qt/program.h"

int main(int argc, char** argv) {
  return hrb::form_qt::run_program(argc, argv, hrb::app::kWinnrupd.screen, hrb::app::update_screen(hrb::app::kWinnrupd));
}
