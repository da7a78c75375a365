// HRB991, the per-account description model tool, as a program of its own: the user starts it in
// the installation folder, without arguments; its one screen HRB991 is the start screen, and the
// program ends when that screen closes.  It opens no company file, so it works whether or not a
// company exists; it writes the models in the data folder beside the other programs at work there
// as WINNR does (store/companies/program_start.h).
#include <memory>

#include "accounts/common/description_screen.h"
#include "runtime/form-qt/program.h"
#include "store/companies/program_start.h"

int main(int argc, char** argv) {
  return hrb::form_qt::run_program(argc, argv, "HRB991",
                                   hrb::company::of_its_own([](hrb::form::Runtime& r) -> std::unique_ptr<hrb::form::Program> {
                                     return std::make_unique<hrb::descriptions::DescriptionScreen>(r, hrb::descriptions::Variant::ModelTool);
                                   }));
}
