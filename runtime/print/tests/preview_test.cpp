// The print preview: it lays out only the pages it shows, pages through them, and prints from the
// preview the pages chosen, each laid out as it is printed.
#include "runtime/print/qt/renderer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "runtime/testing/command.h"

namespace hrb::print {
namespace {

// Made once and never destroyed: the widgets' statics may go before a QApplication at exit.
QApplication& app() {
  static int argc = 1;
  static char name[] = "hrb_print_preview_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

Destination preview() {
  Destination d;
  d.kind = DestKind::Preview;
  return d;
}

// A page that says its number.
Page numbered(int p) {
  Page page;
  page.form = "TEST";
  TextOp t;
  t.box = {20, 20, 100, 10};
  t.text = "PAGE-" + std::to_string(p + 1);
  t.font = {"ＭＳ ゴシック", 12, false};
  page.items.push_back({Layer::Content, t});
  return page;
}

// Runs `step` on the open preview (the modal dialog) once the event loop runs, then closes it.
void with_preview(const std::function<void(QWidget&)>& step) {
  QTimer::singleShot(0, [step] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    step(*w);
    w->close();
  });
}

TEST(Preview, LaysOutOnlyThePagesItShowsAndPrintsTheChosenOnes) {
  app();
  std::multiset<int> asked;
  const int count = 5000;
  const PageSource pages{"TEST", count, [&](int p) {
                           asked.insert(p);
                           return numbered(p);
                         }};
  // Opened on the first page; the page number typed takes it to the last, then one back.
  with_preview([&](QWidget& w) {
    auto* number = w.findChild<QSpinBox*>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->maximum(), count);
    EXPECT_EQ(number->value(), 1);
    number->setValue(count);
    number->setValue(count - 1);
  });
  EXPECT_EQ(qt::preview_pages(pages, preview()), "");
  EXPECT_EQ(std::set<int>(asked.begin(), asked.end()), (std::set<int>{0, count - 1, count - 2}));
  EXPECT_LT(asked.size(), 20u);   // redrawn on showing and resizing, never the whole document

  // 印刷... with pages 3 to 4 chosen, into a PDF file: those two pages, in order.
  const std::filesystem::path pdf =
      std::filesystem::temp_directory_path() / ("hrb-preview-" + std::to_string(::getpid()) + ".pdf");
  asked.clear();
  with_preview([&](QWidget& w) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
      dialog->printer()->setPrintRange(QPrinter::PageRange);
      dialog->printer()->setFromTo(3, 4);
      dialog->done(QDialog::Accepted);
    });
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("印刷...")) b->click();
  });
  EXPECT_EQ(qt::preview_pages(pages, preview()), "");
  EXPECT_EQ(asked.count(2), 1u);
  EXPECT_EQ(asked.count(3), 1u);
  EXPECT_EQ(asked.count(4), 0u);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = testing::command_output("pdftotext '" + pdf.string() + "' -");
  EXPECT_NE(text.find("PAGE-3"), std::string::npos) << text;
  EXPECT_NE(text.find("PAGE-4"), std::string::npos) << text;
  EXPECT_EQ(text.find("PAGE-5"), std::string::npos) << text;
  EXPECT_EQ(text.find("PAGE-1\n"), std::string::npos) << text;
  std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace hrb::print
