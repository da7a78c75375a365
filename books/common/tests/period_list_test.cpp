// The period list of the report screens on a made-up screen: the cells of each style, the closing
// period green, the further periods grey and left out of a list of 14.
#include <gtest/gtest.h>

#include <string>

#include "books/common/period_list.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::books {
namespace {

constexpr form::Color kGreen = form::Color::rgb(0, 255, 0);
constexpr form::Color kGrey = form::Color::rgb(192, 192, 192);

// A calendar year 2024 without a thirteenth period (it closes on period 12's date), the next
// year's periods 15-20 closing at month ends.
DJM::Rec company() {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KYMD, 20240101);
  const int ends[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), 20240000 + m * 100 + ends[m - 1]);
  jm.set(DJM::JM_SYMD.at(13), 20241231);
  jm.set(DJM::JM_SYMD.at(14), 20241299);
  for (int m = 1; m <= 6; ++m) jm.set(DJM::JM_SYMD.at(14 + m), 20250000 + m * 100 + (m == 2 ? 28 : 30));
  return jm;
}

struct Bench {
  testing::Harness h{{.mkinstall = false, .load_program = false}};
  form::Color plain;
  explicit Bench(PeriodListStyle style) {
    h.add_screen("TEST", "LIST", [] {
      form::FormDef f("LIST", "list", {0, 0, 640, 480});
      f.grid("TABLE2", {10, 10, 200, 400}, 20, {form::text_col("first", 80, 10), form::text_col("last", 80, 10)});
      return f;
    });
    h.open("TEST.DLL", "LIST");
    plain = grid().cell_back_color(1, 1);
    fill_period_list(grid(), company(), style);
  }
  form::Control& grid() { return h.control("TABLE2"); }
};

enum Back { Plain, Green, Grey };

TEST(PeriodList, CellsAndColoursOfEachStyle) {
  const struct Case {
    PeriodListStyle style;
    int row;
    const char* first;
    const char* last;
    Back back;
  } cases[] = {
      {{}, 1, "24-01-01", "24-01-31", Plain},
      {{}, 3, "24-03-01", "24-03-31", Plain},
      {{}, 13, "========", "========", Plain},
      {{}, 14, "決算", "決算", Green},
      {{}, 15, "", "", Plain},   // a list of 14 leaves the further periods out
      {{}, 20, "", "", Plain},
      {{.periods = 20}, 15, "25-01-01", "25-01-30", Grey},
      {{.periods = 20}, 20, "25-05-31", "25-06-30", Grey},
      {{.periods = 20, .whole_year = true}, 1, "2024-01-01", "2024-01-31", Plain},
      {{.periods = 20, .whole_year = true}, 13, "========", "========", Plain},
      {{.periods = 20, .whole_year = true}, 14, "決算", "決算", Green},
      {{.periods = 20, .whole_year = true}, 16, "2025-01-31", "2025-02-28", Grey},
  };
  for (const Case& c : cases) {
    Bench b(c.style);
    const std::string where = std::to_string(c.style.periods) + (c.style.whole_year ? " whole" : "") +
                              " row " + std::to_string(c.row);
    EXPECT_EQ(b.grid().cell_display(c.row, 1), sj(c.first)) << where;
    EXPECT_EQ(b.grid().cell_display(c.row, 2), sj(c.last)) << where;
    const form::Color want = c.back == Green ? kGreen : c.back == Grey ? kGrey : b.plain;
    for (int col = 1; col <= 2; ++col) EXPECT_EQ(b.grid().cell_back_color(c.row, col), want) << where << " col " << col;
  }
}

}  // namespace
}  // namespace hrb::books
