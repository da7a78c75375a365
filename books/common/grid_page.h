// The page of a report's result grid that the paging keys move: a window of a fixed number of
// rows that starts at row 1 after every rebuild, moves by a page with △ and ▽ (▽ stops with the
// last line at the bottom, △ at row 1), follows the cursor, and keeps the cursor's column.
//
//   books::GridPage page_{15};
//   page_.reset(rows);                       // after the grid is filled
//   page_.step(grid("TABLE1"), +1);          // ▽: the cell of the page's last row is current
//   page_.follow(grid("TABLE1").current_row());
#pragma once

#include "runtime/form/control.h"

namespace hrb::books {

struct GridPage {
  int size;
  int top = 1, end = 0;

  void reset(int rows) {
    top = 1;
    end = rows < size ? rows : size;
  }
  // dir < 0: △, else ▽.  An empty grid selects nothing.
  void step(form::Control& grid, int dir) {
    const int col = grid.current_col() < 1 ? 1 : grid.current_col();
    const int rows = grid.rows();
    if (rows < 1) return;
    if (dir < 0) {
      if (top > size) {
        top -= size;
        end -= size;
      } else {
        reset(rows);
      }
      grid.select_cell(top, col);
    } else {
      const int rest = rows - end;
      const int by = rest > size ? size : rest;
      top += by;
      end += by;
      grid.select_cell(end, col);
    }
  }
  // The page moves so that it holds row r.
  void follow(int r) {
    if (r > end) {
      end = r;
      top = r - (size - 1);
    }
    if (r < top) {
      top = r;
      end = r + (size - 1);
    }
  }
};

// The focus into a result grid on row 1's cell in column `col`, as a computation leaves it; an
// empty grid (a range without figures) takes the focus with no cell selected.
inline void focus_first_row(form::Control& grid, int col) {
  grid.set_focus();
  if (grid.rows() >= 1) grid.select_cell(1, col);
}

}  // namespace hrb::books
