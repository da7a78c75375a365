#include "runtime/print/print_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "runtime/print/grid.h"
#include "runtime/print/paginate.h"
#include "test_forms.h"

namespace hrb::print {
namespace {

// A renderer that keeps what it was given and fails when told to.
struct FakeRenderer : Renderer {
  std::set<DestKind> kinds{DestKind::Pdf, DestKind::Printer, DestKind::Preview};
  std::string fail_with;
  std::vector<std::pair<Document, Destination>> got;
  bool handles(DestKind k) const override { return kinds.count(k) > 0; }
  std::string render(const Document& doc, const Destination& dest) override {
    got.emplace_back(doc, dest);
    return fail_with;
  }
};

// A renderer that draws pdf and printer jobs page by page: it keeps what each page showed (its
// form and texts), when it came (after how many records of the job), and fails when told to.
struct StreamingRenderer : FakeRenderer {
  struct Sink : PageSink {
    StreamingRenderer& r;
    explicit Sink(StreamingRenderer& owner) : r(owner) {}
    std::string page(const Page& p) override {
      r.pages.push_back(texts(p));
      r.came_after.push_back(r.written);
      return r.pages.size() == r.fail_at_page ? "紙がありません" : "";
    }
    std::string finish() override {
      ++r.finished;
      return {};
    }
  };
  bool streams(DestKind k) const override { return k == DestKind::Pdf || k == DestKind::Printer; }
  std::unique_ptr<PageSink> stream(const Destination& dest, const std::string& title) override {
    streamed.emplace_back(dest, title);
    return std::make_unique<Sink>(*this);
  }
  static std::vector<std::string> texts(const Page& p) {
    std::vector<std::string> t{p.form};
    for (const DrawItem& it : p.items)
      if (const TextOp* op = std::get_if<TextOp>(&it.op)) t.push_back(op->text);
    return t;
  }
  std::vector<std::pair<Destination, std::string>> streamed;   // a stream's destination and title
  std::vector<std::vector<std::string>> pages;
  std::vector<std::size_t> came_after;
  std::size_t written = 0;          // the test counts the records it wrote
  std::size_t fail_at_page = 0;     // 1-based; 0: never
  int finished = 0;
};

class PrintFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_captured();
    set_renderer(nullptr);
    set_failure_handler([this](const std::string& a, const std::string& why) { failures.push_back(a + ": " + why); });
    layouts().set_dirs({testforms::layouts_dir()});
    map_ = AssignmentMap::parse("PRTFILE=capture\nPRTA4L=pdf\nHRB070H1=printer:LEDGER;overlay=no\nBAD=fax\n", "/inst");
    set_assignment_map(map_);
  }
  void TearDown() override {
    set_assignment_map(std::nullopt);
    set_renderer(nullptr);
    set_failure_handler(nullptr);
    clear_captured();
  }
  AssignmentMap map_;
  std::vector<std::string> failures;
};

TEST_F(PrintFileTest, AJobIsCapturedWhenClosed) {
  PrintFile pr("PRTFILE     ");
  EXPECT_EQ(pr.assignment(), "PRTFILE");
  EXPECT_EQ(pr.write("HRB322A", "ALLF", "x"), "48");   // not open
  EXPECT_EQ(pr.close(), "42");
  EXPECT_EQ(pr.open(), "00");
  EXPECT_EQ(pr.open(), "41");
  EXPECT_EQ(pr.write("HRB322A ", "ALLF    ", "page 1"), "00");
  EXPECT_EQ(pr.write("HRB322A", "ALLF", "page 2", Advance::by(2)), "00");
  EXPECT_TRUE(captured().empty());   // nothing leaves before the close
  EXPECT_EQ(pr.close(), "00");
  ASSERT_EQ(captured().size(), 1u);
  const Job& job = captured()[0];
  EXPECT_EQ(job.assignment, "PRTFILE");
  ASSERT_EQ(job.records.size(), 2u);
  EXPECT_EQ(job.records[0].form, "HRB322A");
  EXPECT_EQ(job.records[0].group, "ALLF");
  EXPECT_EQ(job.records[1].bytes, "page 2");
  EXPECT_EQ(job.records[1].advance, Advance::by(2));
  // Every open is a job of its own; a file left open is closed when it goes.
  {
    PrintFile again;
    EXPECT_EQ(again.open("prtfile"), files::status::kOk);
    EXPECT_EQ(again.write("HRB322A", "ALLF", "page 1"), files::status::kOk);
  }
  EXPECT_EQ(captured().size(), 2u);
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrintFileTest, AFailingDestinationIsReportedOncePerJob) {
  // pdf without a renderer: the open fails, the rest of the job goes quietly.
  PrintFile pr("PRTA4L");
  EXPECT_EQ(pr.open(), kDestinationFailed);
  EXPECT_EQ(pr.write("HRB150D", "ALLF", "x"), "00");
  EXPECT_EQ(pr.close(), "00");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("PRTA4L: "), std::string::npos);
  EXPECT_NE(failures[0].find("pdf"), std::string::npos);

  // A bad line of the map.
  failures.clear();
  EXPECT_EQ(pr.open("BAD"), kDestinationFailed);
  EXPECT_EQ(pr.close(), "00");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("unknown destination \"fax\""), std::string::npos);

  // The renderer fails on the job: the close says so.
  failures.clear();
  FakeRenderer fake;
  fake.fail_with = "プリンター LEDGER がありません";
  set_renderer(&fake);
  EXPECT_EQ(pr.open("HRB070H1"), "00");
  EXPECT_EQ(pr.write("TESTLEDG", "PH", std::string(256, ' ')), files::status::kOk);
  EXPECT_EQ(pr.close(), kDestinationFailed);
  EXPECT_EQ(failures, std::vector<std::string>{"HRB070H1: プリンター LEDGER がありません"});
  ASSERT_EQ(fake.got.size(), 1u);
  EXPECT_EQ(fake.got[0].second.kind, DestKind::Printer);
  EXPECT_EQ(fake.got[0].second.printer, "LEDGER");
  EXPECT_EQ(fake.got[0].first.pages.size(), 1u);   // the renderer gets the laid-out pages
  EXPECT_TRUE(captured().empty());
}

TEST_F(PrintFileTest, PdfJobsGetAFileNamedByTimeAndForm) {
  FakeRenderer fake;
  set_renderer(&fake);
  PrintFile pr("PRTA4L");
  EXPECT_EQ(pr.open(), files::status::kOk);
  EXPECT_EQ(pr.write("TESTTAB", "SCREEN", testforms::table_job().records[0].bytes), files::status::kOk);
  EXPECT_EQ(pr.close(), "00");
  ASSERT_EQ(fake.got.size(), 1u);
  std::filesystem::path f = fake.got[0].second.file;
  EXPECT_EQ(f.parent_path(), "/inst/PRINT");
  std::string name = f.filename().string();
  EXPECT_EQ(name.size(), std::string("20240401-093000-TESTTAB.pdf").size()) << name;
  EXPECT_EQ(name.substr(15), "-TESTTAB.pdf");

  auto dir = std::filesystem::temp_directory_path() / "hrb_print_pdfname";
  std::filesystem::create_directories(dir);
  Job job = testforms::table_job();
  std::filesystem::path first = pdf_file_for(job, dir);
  std::ofstream(first) << "x";
  std::filesystem::path second = pdf_file_for(job, dir);
  EXPECT_NE(first, second);
  EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
  job.records[0].form = "../ETC";
  EXPECT_EQ(pdf_file_for(job, dir).parent_path(), dir);   // a form name never leaves the folder
  std::filesystem::remove_all(dir);
}

TEST(AssignmentMap, LinesOptionsAndDefaults) {
  AssignmentMap m = AssignmentMap::parse(
      "# print destinations\n"
      " prtfile = pdf \n"
      "PRTA4L=pdf:out\\a4\n"
      "HRB070H1=printer:LEDGER;overlay=no;offset=1.5,-2\n"
      "HRB070S1=printer\n"
      "GRID=preview;overlay=yes\n"
      "X1=printer;offset=abc\n"
      "X2=preview:NAME\n"
      "X3=capture;colour=red\n"
      "X4=pdf:D:\\帳票\n"
      "X5=pdf:..\\..\\ELSEWHERE\n"
      "not a line\n"
      "*=capture\n",
      "/inst");
  Destination d = *m.lookup("PRTFILE");
  EXPECT_EQ(d.kind, DestKind::Pdf);
  EXPECT_EQ(d.folder, "/inst/PRINT");
  EXPECT_EQ(m.lookup("PRTA4L ")->folder, std::filesystem::path("/inst/out/a4"));   // "\\" separates folders
  d = *m.lookup("HRB070H1");
  EXPECT_EQ(d.kind, DestKind::Printer);
  EXPECT_EQ(d.printer, "LEDGER");
  EXPECT_EQ(d.overlay, std::optional<bool>(false));
  EXPECT_DOUBLE_EQ(d.offset_x, 1.5);
  EXPECT_DOUBLE_EQ(d.offset_y, -2);
  EXPECT_EQ(m.lookup("HRB070S1")->printer, "");
  EXPECT_EQ(m.lookup("GRID")->kind, DestKind::Preview);
  EXPECT_EQ(m.lookup("UNKNOWN")->kind, DestKind::Capture);
  EXPECT_NE(m.lookup("X1")->error, "");
  EXPECT_NE(m.lookup("X2")->error, "");
  EXPECT_NE(m.lookup("X3")->error, "");
  EXPECT_EQ(m.lookup("X4")->folder, std::filesystem::path("/inst/drives/D/帳票"));   // a drive's folder
  EXPECT_NE(m.lookup("X5")->error, "");                                             // out of the installation
  EXPECT_FALSE(AssignmentMap::parse("A=pdf", "/").lookup("B"));

  // Overlay: drawn unless the map says no, and by default not on a printer loaded with the stock.
  Page stock;
  stock.preprinted = true;
  Destination printer, pdf;
  printer.kind = DestKind::Printer;
  pdf.kind = DestKind::Pdf;
  EXPECT_FALSE(draws_overlay(printer, stock));
  EXPECT_TRUE(draws_overlay(pdf, stock));
  printer.overlay = true;
  EXPECT_TRUE(draws_overlay(printer, stock));
  printer.overlay.reset();
  EXPECT_TRUE(draws_overlay(printer, Page{}));
}

TEST(PrintService, ReadsPrintSetOfTheInstallationAndDefaultsToPreviewOrCapture) {
  auto inst = std::filesystem::temp_directory_path() / "hrb_print_inst";
  std::filesystem::create_directories(inst);
  set_installation(inst);
  set_assignment_map(std::nullopt);
  EXPECT_EQ(destination_for("PRTFILE").kind, DestKind::Capture);   // no PRINT.SET, no renderer
  FakeRenderer fake;
  set_renderer(&fake);
  EXPECT_EQ(destination_for("PRTFILE").kind, DestKind::Preview);   // the GUI program's default
  std::ofstream(inst / "PRINT.SET") << "PRTFILE=pdf\r\n*=printer:OFFICE\r\n";
  EXPECT_EQ(destination_for("PRTFILE").kind, DestKind::Pdf);
  EXPECT_EQ(destination_for("PRTFILE").folder, inst / "PRINT");
  EXPECT_EQ(destination_for("HRB560F").printer, "OFFICE");
  EXPECT_EQ(layouts().dirs(), std::vector<std::filesystem::path>{inst / "layouts"});
  fake.kinds = {DestKind::Pdf};
  EXPECT_TRUE(destination_available("PRTFILE"));
  EXPECT_FALSE(destination_available("HRB560F"));
  set_renderer(nullptr);
  set_installation(std::filesystem::current_path());
  std::filesystem::remove_all(inst);
}

TEST(PrintService, TheConfiguredDestinationIsPrintSetsWhateverTheMapInUseSays) {
  auto inst = std::filesystem::temp_directory_path() / "hrb_print_configured";
  std::filesystem::create_directories(inst);
  set_installation(inst);
  set_assignment_map(AssignmentMap::parse("*=capture\n", inst));   // what the scenario runner uses
  EXPECT_EQ(configured_destination("PRTFILE").kind, DestKind::Preview);   // no PRINT.SET: the program's default
  std::ofstream(inst / "PRINT.SET") << "PRTFILE=printer:LEDGER;overlay=no\nX=fax\n";
  Destination d = configured_destination("prtfile");
  EXPECT_EQ(d.kind, DestKind::Printer);
  EXPECT_EQ(d.printer, "LEDGER");
  EXPECT_EQ(d.overlay, std::optional<bool>(false));
  EXPECT_NE(configured_destination("X").error, "");
  EXPECT_EQ(configured_destination("OTHER").kind, DestKind::Preview);
  EXPECT_EQ(destination_for("PRTFILE").kind, DestKind::Capture);   // the map in use still rules the jobs
  set_assignment_map(std::nullopt);
  set_installation(std::filesystem::current_path());
  std::filesystem::remove_all(inst);
}

TEST_F(PrintFileTest, ABatchJoinsJobsOfOneDestination) {
  FakeRenderer fake;
  set_renderer(&fake);
  {
    Batch batch;
    int refused = 0;   // statuses other than "00": none while the batch holds the jobs
    for (int page = 0; page < 3; ++page) {
      PrintFile pr(page == 1 ? "PRTFILE" : "PRTA4L");
      refused += !pr.open().ok();
      refused += !pr.write("TESTTAB", "SCREEN", testforms::table_job().records[0].bytes).ok();
      refused += !pr.close().ok();
    }
    PrintFile pr("PRTA4L");
    refused += !pr.open().ok();
    Job led = testforms::ledger_job(3);
    for (const PrintRecord& r : led.records) refused += !pr.write(r.form, r.group, r.bytes, r.advance).ok();
    refused += !pr.close().ok();
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(fake.got.empty());
    EXPECT_TRUE(captured().empty());
  }
  // pdf, capture, pdf+pdf: the last two jobs are one document, the ledger on a new page.
  ASSERT_EQ(fake.got.size(), 2u);
  EXPECT_EQ(fake.got[0].first.pages.size(), 1u);
  EXPECT_EQ(fake.got[1].first.pages.size(), 2u);
  EXPECT_EQ(fake.got[1].first.pages[1].form, "TESTLEDG");
  EXPECT_EQ(captured().size(), 1u);
}

TEST_F(PrintFileTest, ABatchClosedSaysWhetherItsJobsWerePrinted) {
  FakeRenderer fake;
  set_renderer(&fake);
  const std::string rec = testforms::table_job().records[0].bytes;
  auto job = [&](std::string_view assignment) {
    PrintFile pr(assignment);
    EXPECT_TRUE(pr.open().ok());
    EXPECT_TRUE(pr.write("TESTTAB", "SCREEN", rec).ok());
    EXPECT_TRUE(pr.close().ok());   // held: nothing is known yet
  };
  {
    Batch batch;
    job("PRTA4L");
    EXPECT_EQ(batch.close(), "00");
    EXPECT_EQ(fake.got.size(), 1u);
    EXPECT_EQ(batch.close(), "00");   // once only
  }
  EXPECT_EQ(fake.got.size(), 1u);
  fake.fail_with = "プリンターがありません";
  Batch outer;
  {
    Batch inner;
    job("PRTA4L");
    EXPECT_EQ(inner.close(), "00");   // the outer batch still holds the job
  }
  EXPECT_EQ(outer.close(), kDestinationFailed);
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(PrintFileTest, APdfOrPrinterJobIsDrawnPageByPageWhileItIsWritten) {
  StreamingRenderer r;
  set_renderer(&r);
  Job led = testforms::ledger_job(90);   // four pages
  Document whole = paginate(led, layouts());
  ASSERT_EQ(whole.pages.size(), 4u);
  PrintFile pr("PRTA4L");
  ASSERT_EQ(pr.open(), "00");
  for (const PrintRecord& rec : led.records) {
    ++r.written;
    files::ignore(pr.write(rec.form, rec.group, rec.bytes, rec.advance), "the close tells a failure");
  }
  // Each page left when the record that starts the next one came: only one page was ever held.
  ASSERT_EQ(r.pages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(led.records[r.came_after[i] - 1].group, "PH") << i;
  EXPECT_EQ(r.finished, 0);
  EXPECT_EQ(pr.close(), "00");
  EXPECT_EQ(r.finished, 1);
  // The pages are those of the job laid out whole; the PDF is named as a whole job's is.
  ASSERT_EQ(r.pages.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.pages[i], StreamingRenderer::texts(whole.pages[i])) << i;
  ASSERT_EQ(r.streamed.size(), 1u);
  EXPECT_EQ(r.streamed[0].second, whole.title);
  EXPECT_EQ(r.streamed[0].first.file.parent_path(), "/inst/PRINT");
  EXPECT_EQ(r.streamed[0].first.file.filename().string().substr(15), "-TESTLEDG.pdf");
  EXPECT_TRUE(r.got.empty());
  EXPECT_TRUE(failures.empty());

  // A page the printer fails on: the job stops being drawn, the close tells it once.
  r = StreamingRenderer{};
  r.fail_at_page = 2;
  ASSERT_EQ(pr.open("HRB070H1"), "00");
  for (const PrintRecord& rec : led.records)
    files::ignore(pr.write(rec.form, rec.group, rec.bytes, rec.advance), "the close tells a failure");
  EXPECT_EQ(pr.close(), kDestinationFailed);
  EXPECT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(r.finished, 0);
  EXPECT_EQ(r.streamed.at(0).first.printer, "LEDGER");
  EXPECT_EQ(failures, std::vector<std::string>{"HRB070H1: 紙がありません"});
}

TEST_F(PrintFileTest, TheCaptureThePreviewABatchAndAnEmptyJobAreHeldWhole) {
  StreamingRenderer r;
  set_renderer(&r);
  set_assignment_map(AssignmentMap::parse("PRTFILE=capture\nPRTA4L=pdf\nGRID=preview\n", "/inst"));
  Job tab = testforms::table_job();
  auto print = [&](const char* assignment, int records) {
    PrintFile pr(assignment);
    EXPECT_EQ(pr.open(), files::status::kOk);
    for (int i = 0; i < records; ++i) EXPECT_EQ(pr.write("TESTTAB", "SCREEN", tab.records[0].bytes), files::status::kOk);
    return pr.close();
  };
  EXPECT_EQ(print("PRTFILE", 2), "00");
  EXPECT_EQ(captured().size(), 1u);
  EXPECT_EQ(print("GRID", 2), "00");
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_EQ(r.got[0].first.pages.size(), 2u);
  // An empty job goes as it always went: a whole (empty) document for the renderer.
  EXPECT_EQ(print("PRTA4L", 0), "00");
  ASSERT_EQ(r.got.size(), 2u);
  EXPECT_TRUE(r.got[1].first.pages.empty());
  {
    Batch batch;
    EXPECT_EQ(print("PRTA4L", 1), "00");
    EXPECT_EQ(print("PRTA4L", 1), "00");
  }
  ASSERT_EQ(r.got.size(), 3u);
  EXPECT_EQ(r.got[2].first.pages.size(), 2u);   // the batch's two jobs, one document
  EXPECT_TRUE(r.streamed.empty());
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrintFileTest, GridPrintsThroughTheMap) {
  GridImage g;
  g.heading = sj("見出し");
  g.columns = {{sj("列"), 50}};
  g.rows = {{"1"}};
  EXPECT_EQ(print_grid(g, "PRTFILE"), 0);
  ASSERT_EQ(captured().size(), 1u);
  EXPECT_TRUE(captured()[0].grid.has_value());
  EXPECT_EQ(print_grid(g, "PRTA4L"), -1);   // pdf without a renderer: cannot start
  FakeRenderer fake;
  fake.fail_with = "out of paper";
  set_renderer(&fake);
  EXPECT_EQ(print_grid(g, "PRTA4L"), -2);
  EXPECT_EQ(fake.got.at(0).first.pages.size(), 1u);
  EXPECT_EQ(failures.size(), 2u);
}

// A grid whose rows are read where they are held: to a destination drawn page by page each page's
// rows are read just before the page is drawn, and the pages are those of the grid laid out whole;
// elsewhere the job is the one of the whole grid.
TEST_F(PrintFileTest, AGridReadRowByRowIsDrawnPageByPage) {
  GridImage head;
  head.heading = sj("【　仕訳チェックリスト　】");
  head.columns = {{sj("日付"), 80}, {sj("金額"), 100, GridColumn::Align::Right}, {sj("摘要"), 200}};
  const GridPages layout(head, 0);
  const std::size_t count = 2 * static_cast<std::size_t>(layout.per_page) + 5;   // three pages, the last short
  auto row_of = [](std::size_t i) {
    std::vector<std::string> row{std::to_string(i), std::to_string(1000 + i)};
    if (i % 3) row.push_back(sj("旅費"));   // some rows shorter than the columns
    return row;
  };
  GridImage whole = head;
  for (std::size_t i = 0; i < count; ++i) whole.rows.push_back(row_of(i));
  const Document laid_out = paginate_grid(whole);
  ASSERT_EQ(laid_out.pages.size(), 3u);

  StreamingRenderer r;
  set_renderer(&r);
  GridRows rows{count, [&](std::size_t i) {
                  ++r.written;   // rows read so far
                  return row_of(i);
                }};
  EXPECT_EQ(print_grid(head, rows, "PRTA4L"), 0);
  ASSERT_EQ(r.pages.size(), 3u);
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(r.pages[p], StreamingRenderer::texts(laid_out.pages[p])) << p;
    EXPECT_EQ(r.came_after[p], std::min(count, (p + 1) * static_cast<std::size_t>(layout.per_page))) << p;
  }
  EXPECT_EQ(r.finished, 1);
  ASSERT_EQ(r.streamed.size(), 1u);
  EXPECT_EQ(r.streamed[0].second, laid_out.title);
  EXPECT_EQ(r.streamed[0].first.file.filename().string().substr(15), "-GRID.pdf");
  EXPECT_TRUE(r.got.empty());

  // A page the printer fails on: no further row is read, the failure is told once.
  r.pages.clear();
  r.came_after.clear();
  r.written = 0;
  r.fail_at_page = 1;
  EXPECT_EQ(print_grid(head, rows, "HRB070H1"), -2);
  EXPECT_EQ(r.written, static_cast<std::size_t>(layout.per_page));
  EXPECT_EQ(failures, std::vector<std::string>{"HRB070H1: 紙がありません"});

  // The capture keeps the job of the whole grid; no destination: nothing is read.
  EXPECT_EQ(print_grid(head, rows, "PRTFILE"), 0);
  ASSERT_EQ(captured().size(), 1u);
  EXPECT_EQ(captured()[0].grid->rows, whole.rows);
  EXPECT_EQ(captured()[0].grid->heading, head.heading);
  r.written = 0;
  EXPECT_EQ(print_grid(head, rows, "BAD"), -1);
  EXPECT_EQ(r.written, 0u);
}

// A preview that takes its pages one at a time: each page it asks for (in any order, again and
// again) is the page of the grid laid out whole, from the rows as they were when the print began,
// even when their owner changes them while the preview is open.  A preview that takes whole
// documents, and any preview while a Batch holds jobs, still gets the whole grid.
TEST_F(PrintFileTest, APreviewLaysOutTheGridsPagesAsItShowsThem) {
  GridImage head;
  head.heading = sj("【　仕訳チェックリスト　】");
  head.columns = {{sj("番号"), 60}, {sj("摘要"), 200}};
  const GridPages layout(head, 0);
  const std::size_t count = 2 * static_cast<std::size_t>(layout.per_page) + 1;
  bool changed = false;
  auto row_of = [&](std::size_t i) {
    if (changed) return std::vector<std::string>{"changed"};
    std::vector<std::string> row{std::to_string(i)};
    if (i % 2) row.push_back(i % 4 == 1 ? std::string() : sj("旅費"));   // short rows, empty cells
    return row;
  };
  GridImage whole = head;
  for (std::size_t i = 0; i < count; ++i) whole.rows.push_back(row_of(i));
  const Document laid_out = paginate_grid(whole);
  ASSERT_EQ(laid_out.pages.size(), 3u);

  struct PagePreview : FakeRenderer {
    bool previews_pages() const override { return true; }
    std::string preview(const PageSource& pages, const Destination& dest) override {
      kind = dest.kind;
      title = pages.title;
      count = pages.count;
      if (on_show) on_show();
      for (int p : {2, 0, 1, 2}) shown.push_back(StreamingRenderer::texts(pages.page(p)));
      return fail_with;
    }
    std::function<void()> on_show;
    DestKind kind = DestKind::Capture;
    std::string title;
    int count = 0;
    std::vector<std::vector<std::string>> shown;
  } r;
  r.on_show = [&] { changed = true; };
  set_renderer(&r);
  set_assignment_map(AssignmentMap::parse("GRID=preview\n", "/inst"));
  const GridRows rows{count, row_of};
  EXPECT_EQ(print_grid(head, rows), 0);
  EXPECT_EQ(r.kind, DestKind::Preview);
  EXPECT_EQ(r.title, laid_out.title);
  EXPECT_EQ(r.count, 3);
  ASSERT_EQ(r.shown.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(r.shown[k], StreamingRenderer::texts(laid_out.pages[std::vector<std::size_t>{2, 0, 1, 2}[k]])) << k;
  EXPECT_TRUE(r.got.empty());

  // The preview's failure is told once.
  changed = false;
  r.fail_with = "表示できません";
  EXPECT_EQ(print_grid(head, rows), -2);
  EXPECT_EQ(failures, std::vector<std::string>{"GRID: 表示できません"});
  r.fail_with.clear();

  // Held by a Batch: the whole grid at the batch's end, as before.
  r.shown.clear();
  {
    Batch batch;
    EXPECT_EQ(print_grid(head, rows), 0);
    EXPECT_TRUE(r.got.empty());
  }
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_EQ(r.got[0].first.pages.size(), 3u);
  EXPECT_TRUE(r.shown.empty());
}

}  // namespace
}  // namespace hrb::print
