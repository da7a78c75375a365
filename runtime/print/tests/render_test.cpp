// Rendering the test forms through Qt, checked the way a person would: the PDF's fonts are
// embedded with Unicode maps, its text reads back with the Japanese captions and the edited
// numbers, its pages break where the job says, and poppler renders it.
#include "runtime/print/qt/renderer.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/print/grid.h"
#include "runtime/print/paginate.h"
#include "runtime/print/print_file.h"
#include "runtime/testing/command.h"
#include "test_forms.h"

namespace hrb::print {
namespace {

QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "hrb_print_qt_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication a(argc, argv);
  return a;
}

std::string run(const std::string& cmd) { return testing::command_output(cmd); }

// NFKC, so that compatibility forms (kanji that some fonts map to radicals, full-width letters)
// compare as their plain characters.
std::string nfkc(const std::string& s) {
  UErrorCode st = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(st);
  icu::UnicodeString u = n->normalize(icu::UnicodeString::fromUTF8(s), st);
  std::string out;
  u.toUTF8String(out);
  return out;
}
// Without any white space.  The wave dash 〜 and the full-width tilde ～ share one glyph in the
// IPA fonts, so the PDF's Unicode map may give either: both count as "~".
std::string squeezed(const std::string& s) {
  std::string n = nfkc(s), out;
  for (std::size_t p; (p = n.find("〜")) != std::string::npos;) n.replace(p, std::string("〜").size(), "~");
  for (char c : n)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r') out += c;
  return out;
}

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    dir = std::filesystem::temp_directory_path() / ("hrb_print_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Document test_document() {
    Job job = testforms::ledger_job(30);
    Job tab = testforms::table_job();
    job.records.push_back(tab.records[0]);
    return paginate(job, reg);
  }

  Registry reg{{testforms::layouts_dir()}};
  std::filesystem::path dir;
};

TEST_F(Render, PdfEmbedsUnicodeFontsAndReadsBack) {
  Document doc = test_document();
  ASSERT_EQ(doc.pages.size(), 3u);
  auto pdf = dir / "test.pdf";
  ASSERT_EQ(qt::write_pdf(doc, pdf), "");

  // Fonts: every one embedded, with a Unicode map; the mincho and gothic of the layouts.
  std::istringstream fonts(run("pdffonts " + pdf.string()));
  std::string line;
  int rows = 0;
  bool mincho = false, gothic = false;
  while (std::getline(fonts, line)) {
    if (line.rfind("name", 0) == 0 || line.rfind("---", 0) == 0 || line.empty()) continue;
    std::vector<std::string> t;
    std::istringstream ls(line);
    for (std::string w; ls >> w;) t.push_back(w);
    ASSERT_GE(t.size(), 6u) << line;
    EXPECT_EQ(t[t.size() - 5], "yes") << "not embedded: " << line;
    EXPECT_EQ(t[t.size() - 3], "yes") << "no Unicode map: " << line;
    mincho |= line.find("IPAMincho") != std::string::npos;
    gothic |= line.find("IPAGothic") != std::string::npos;
    ++rows;
  }
  EXPECT_GT(rows, 0);
  EXPECT_TRUE(mincho);
  EXPECT_TRUE(gothic);

  // Text, page by page (pdftotext ends every page with a form feed).
  std::string text = run("pdftotext -layout " + pdf.string() + " -");
  std::vector<std::string> pages;
  std::size_t p = 0;
  for (std::size_t ff; (ff = text.find('\f', p)) != std::string::npos; p = ff + 1) pages.push_back(text.substr(p, ff - p));
  ASSERT_EQ(pages.size(), 3u) << text;
  std::string p1 = squeezed(pages[0]), p2 = squeezed(pages[1]), p3 = squeezed(pages[2]);
  for (const char* s : {"総勘定元帳", "株式会社試験商事", "勘定科目", "現金", "前期繰越残高", "次ページへ", "借方金額", "差引残高",
                        "2024-04-01~2025-03-31"})
    EXPECT_NE(p1.find(squeezed(s)), std::string::npos) << s << "\n" << pages[0];
  for (const char* s : {"前ページ繰越", "《月合計》", "《総合計》", "-1,234", "225,000", "376,234"})
    EXPECT_NE(p2.find(squeezed(s)), std::string::npos) << s << "\n" << pages[1];
  EXPECT_EQ(p1.find(squeezed("前ページ繰越")), std::string::npos);   // the break is where the footing and head are
  EXPECT_EQ(p2.find(squeezed("次ページへ")), std::string::npos);
  for (const char* s : {"付表(試験)", "税率6.24%適用分", "令和", "控除対象仕入税額", "3,004,444", "-1,234"})
    EXPECT_NE(p3.find(squeezed(s)), std::string::npos) << s << "\n" << pages[2];

  // A debit row: its zero credit prints blank, the balance follows the debit directly.
  std::istringstream rows1(nfkc(pages[0]));
  bool found = false;
  while (std::getline(rows1, line)) {
    std::istringstream ls(line);
    std::vector<std::string> t;
    for (std::string w; ls >> w;) t.push_back(w);
    if (std::find(t.begin(), t.end(), "No.1") == t.end()) continue;
    ASSERT_GE(t.size(), 3u) << line;
    EXPECT_EQ(std::vector<std::string>(t.end() - 3, t.end()), (std::vector<std::string>{"101", "1,000", "151,000"})) << line;
    found = true;
    break;
  }
  EXPECT_TRUE(found) << pages[0];

  // poppler draws every page.
  std::string prefix = (dir / "page").string();
  run("pdftoppm -r 40 -png " + pdf.string() + " " + prefix);
  for (int n = 1; n <= 3; ++n) {
    QImage img(QString::fromStdString(prefix + "-" + std::to_string(n) + ".png"));
    ASSERT_FALSE(img.isNull()) << "page " << n;
    EXPECT_NEAR(img.width(), 210 / 25.4 * 40, 2);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "page " << n;
  }
}

TEST_F(Render, OverlayAndTextStayWhereTheyBelong) {
  Document doc = test_document();
  const Page& tab = doc.pages[2];
  auto brownish = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        QColor c = img.pixelColor(x, y);
        n += c.red() > c.blue() + 40 && c.red() < 220;
      }
    return n;
  };
  qt::DrawOptions with, without;
  without.overlay = false;
  ASSERT_EQ(qt::write_png(tab, dir / "with.png", 60, with), "");
  ASSERT_EQ(qt::write_png(tab, dir / "without.png", 60, without), "");
  EXPECT_GT(brownish(QImage(QString::fromStdString((dir / "with.png").string()))), 1000);
  EXPECT_EQ(brownish(QImage(QString::fromStdString((dir / "without.png").string()))), 0);

  // A text longer than its box is condensed into it: nothing right of the box, and it reaches
  // close to the box's right edge.
  Page p;
  p.items.push_back({Layer::Content, TextOp{Box{10, 10, 20, 6}, "とても長い摘要の文字列がはみ出さないこと", FontSpec{"ＭＳ 明朝", 10},
                                            HAlign::Left, VAlign::Middle, Rgb{}}});
  ASSERT_EQ(qt::write_png(p, dir / "fit.png", 200), "");
  QImage img(QString::fromStdString((dir / "fit.png").string()));
  auto px = [](double mm) { return static_cast<int>(mm / 25.4 * 200); };
  int rightmost = 0;
  for (int y = px(10); y < px(16); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 160) rightmost = std::max(rightmost, x);
  EXPECT_LE(rightmost, px(30) + 1);
  EXPECT_GE(rightmost, px(29));
}

TEST_F(Render, PagesKeepTheirOwnPaper) {
  // A continuous form of 15 x 11 inches, an A4 landscape grid page, an A4 portrait form: one PDF.
  Registry r2;
  r2.add("CONT", R"({"form": "CONT", "page": {"size": "continuous", "width_in": 15, "height_in": 11},
      "groups": {"ALLF": {"length": 4}}, "fields": [{"name": "A", "offset": 0, "length": 4, "box": [10, 10, 30, 6]}]})");
  Document doc = paginate(Job{"X", {PrintRecord{"CONT", "ALLF", "ABCD", {}}}, {}}, r2);
  GridImage wide;
  wide.columns = {{"A", 900}};
  Document grid = paginate_grid(wide);
  doc.pages.push_back(grid.pages[0]);
  doc.pages.push_back(test_document().pages[0]);
  auto pdf = dir / "sizes.pdf";
  ASSERT_EQ(qt::write_pdf(doc, pdf), "");
  std::string info = run("pdfinfo -f 1 -l 3 " + pdf.string());
  std::size_t p1 = info.find("1080 x 792 pts"), p2 = info.find("842 x 595 pts (A4)"), p3 = info.find("595 x 842 pts (A4)");
  EXPECT_NE(p1, std::string::npos) << info;
  EXPECT_NE(p2, std::string::npos) << info;
  EXPECT_NE(p3, std::string::npos) << info;
  EXPECT_TRUE(p1 < p2 && p2 < p3) << info;
}

TEST_F(Render, InstalledRendererWritesJobsToTheirDestinations) {
  qt::install();
  std::vector<std::string> failures;
  set_failure_handler([&](const std::string& a, const std::string& why) { failures.push_back(a + ": " + why); });
  set_installation(dir);
  layouts().set_dirs({testforms::layouts_dir()});
  set_assignment_map(AssignmentMap::parse("PRTFILE=pdf:out\nGRID=preview\nHRB070H1=printer:NO-SUCH-PRINTER\n", dir));

  PrintFile pr("PRTFILE");
  ASSERT_EQ(pr.open(), "00");
  for (const PrintRecord& r : testforms::ledger_job(5).records) EXPECT_EQ(pr.write(r.form, r.group, r.bytes, r.advance), files::status::kOk);
  EXPECT_EQ(pr.close(), "00");
  std::vector<std::filesystem::path> pdfs;
  for (const auto& e : std::filesystem::directory_iterator(dir / "out")) pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].filename().string().substr(15), "-TESTLEDG.pdf");
  EXPECT_NE(squeezed(run("pdftotext " + pdfs[0].string() + " -")).find("商品売上No.5"), std::string::npos);

  // Without a window system the preview becomes a PDF in the print folder.
  GridImage g;
  g.heading = sj("【　仕訳チェックリスト　】");
  g.columns = {{sj("日付"), 80}, {sj("金額"), 100, GridColumn::Align::Right}};
  g.rows = {{sj("2024/04/01"), sj("-1,234")}};
  EXPECT_EQ(print_grid(g), 0);
  ASSERT_TRUE(std::filesystem::exists(dir / "PRINT"));
  auto it = std::filesystem::directory_iterator(dir / "PRINT");
  ASSERT_NE(it, std::filesystem::directory_iterator());
  EXPECT_NE(squeezed(run("pdftotext " + it->path().string() + " -")).find(squeezed("【仕訳チェックリスト】")),
            std::string::npos);

  // A printer that is not there fails the job once, at its close.
  ASSERT_EQ(pr.open("HRB070H1"), "00");
  EXPECT_EQ(pr.write("TESTLEDG", "PH", std::string(256, ' ')), files::status::kOk);
  EXPECT_EQ(pr.close(), kDestinationFailed);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("HRB070H1: プリンター"), std::string::npos) << failures[0];

  set_assignment_map(std::nullopt);
  set_failure_handler(nullptr);
  set_renderer(nullptr);
  set_installation(std::filesystem::current_path());
}

// A grid read row by row is drawn to the PDF page by page; the file is the one the whole grid
// gives, byte for byte but its creation time.
TEST_F(Render, AGridReadRowByRowMakesTheSamePdfAsTheWholeGrid) {
  qt::install(false);
  set_installation(dir);
  set_assignment_map(AssignmentMap::parse("GRID=pdf:whole\nLONG=pdf:rows\n", dir));
  GridImage g;
  g.heading = sj("【　仕訳チェックリスト　】  ２０２４年分");
  g.columns = {{sj("日付"), 80}, {sj("金額"), 100, GridColumn::Align::Right}, {sj("摘要"), 300}};
  for (int i = 0; i < 150; ++i) g.rows.push_back({std::to_string(20240401 + i), std::to_string(-1234 * i), sj("旅費交通費")});
  ASSERT_EQ(GridPages(g, g.rows.size()).count, 3);
  ASSERT_EQ(print_grid(g), 0);
  GridImage head = g;
  head.rows.clear();
  ASSERT_EQ(print_grid(head, GridRows{g.rows.size(), [&](std::size_t i) { return g.rows[i]; }}, "LONG"), 0);
  auto only_pdf = [&](const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir / folder)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u) << folder;
    std::ifstream in(files.at(0), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = bytes.find("/CreationDate (");
    if (at != std::string::npos) bytes.erase(at, bytes.find(')', at) - at);
    return bytes;
  };
  const std::string whole = only_pdf("whole"), read = only_pdf("rows");
  EXPECT_EQ(whole.size(), read.size());
  EXPECT_TRUE(whole == read);
  set_assignment_map(std::nullopt);
  set_renderer(nullptr);
  set_installation(std::filesystem::current_path());
}

}  // namespace
}  // namespace hrb::print
