// Printing a grid as a screen image: the heading, the column captions and the rows, on as many
// pages as the rows need, the heading and captions repeated on every page.
#pragma once

#include <string>
#include <string_view>

#include "runtime/print/document.h"
#include "runtime/print/job.h"

namespace hrb::print {

// The assignment a grid print goes to, unless the caller names another.
inline constexpr std::string_view kGridAssignment = "GRID";

// Lays the grid out: A4 portrait when its columns fit at screen size, else landscape, the columns
// scaled down to the printable width when they are wider.
Document paginate_grid(const GridImage& grid, std::string_view assignment = kGridAssignment);

// Prints the grid through the assignment map of the running program (service.h).  Returns 0 when
// it was printed, -1 when no destination can take it (nothing printed), -2 when the destination
// failed.  The form model's screen-print control calls this.
int print_grid(const GridImage& grid, std::string_view assignment = kGridAssignment);

}  // namespace hrb::print
