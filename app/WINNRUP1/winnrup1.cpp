// WINNRUP1: the update installer the data menu starts (ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ).
#include "app/WINNRUP1/update_screen.h"
#include "runtime/form-qt/program.h"

int main(int argc, char** argv) {
  return hrb::form_qt::run_program(argc, argv, hrb::app::kWinnrup1.screen, hrb::app::update_screen(hrb::app::kWinnrup1));
}
