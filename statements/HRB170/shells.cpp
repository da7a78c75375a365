// The page screens not written yet: each a shell on the page frame (statements/common/
// page_registry.h), with its caption, its heading and the three page keys, so that the hub's
// walk runs through every page.  A page written in its own file takes its line out of kShells
// (one line a page).
#include "statements/HRB170/page.h"

namespace hrb::hrb170 {
namespace {

using form::FitClass;

constexpr std::string_view kBoth = "青色申告決算書・収支内訳書（農業用）";
constexpr std::string_view kBlue = "青色申告決算書（農業用）";
constexpr std::string_view kIncome = "収支内訳書（農業用）";

constexpr statements::PageShell kShells[] = {
    {"HRB170J", "雇人費の内訳", kBlue, FitClass::Class0},
    {"HRB170K", "専従者給与の内訳", kBlue, FitClass::Class0},
    {"HRB170T", "雇人費の内訳等", kIncome, FitClass::Class0},
};

}  // namespace

std::span<const statements::PageShell> shells() { return kShells; }

}  // namespace hrb::hrb170
