// The account editor as the Qt front end draws it: the amounts of both grids in one size, the
// earlier years' as readable as the current year's beside them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QTableWidget>

#include "runtime/form-qt/qt_host.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form-qt/widgets.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

TEST(Hrb930Drawn, TheAmountsOfBothGridsAreDrawnInOneSize) {
  form_qt::ensure_application();
  testing::Harness h({.display = {1366, 768}});
  fixture::make_company();
  ASSERT_GE(h.open("HRB930.DLL", "HRB930"), 0);
  h.type("GSLC", "1");
  h.key("Enter");
  form_qt::ScreenWindow w(h.screen("HRB930"), nullptr);
  w.setAttribute(Qt::WA_DontShowOnScreen, true);
  w.show();
  QCoreApplication::processEvents();
  const auto font = [&](const char* grid, int col) {
    const auto* t = qobject_cast<const QTableWidget*>(w.widget_of(h.control("HRB930", grid)));
    const auto* d = t ? dynamic_cast<const form_qt::GridDelegate*>(t->itemDelegate()) : nullptr;
    return d ? QFontInfo(d->cell_font(col)).pixelSize() * 1000 + d->cell_font(col).stretch() : 0;
  };
  const int current = font("TABLE1", 2);
  ASSERT_GT(current, 0);
  EXPECT_EQ(font("TABLE1", 3), current);
  for (int col = 2; col <= 5; ++col) EXPECT_EQ(font("TABLE2", col), current) << col;
  w.close();
}

}  // namespace
}  // namespace hrb
