// mkinstall [--update] [--force] DIR: builds an installation folder from the program folder this
// tool runs from (installer.h tells what goes where).
#include <iostream>

#include "install/installer.h"

int main(int argc, char** argv) { return hrb::install::mkinstall_main(argc, argv, std::cout, std::cerr); }
