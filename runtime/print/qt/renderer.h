// The Qt renderer of the print layer: draws laid-out pages with QPainter into a PDF (QPdfWriter,
// the IPA fonts embedded as TrueType subsets with their Unicode maps), onto a printer (QPrinter),
// into the print preview dialog, or into a PNG image.
//
// The program installs it once, after creating its QApplication:
//
//   QApplication app(argc, argv);
//   hrb::print::qt::install();        // pdf, printer and preview destinations now work
//
// A headless program (a QGuiApplication with the offscreen platform) can install it too; it then
// takes pdf and printer jobs, and preview jobs go to a PDF in the print folder instead.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <QRect>
#include <QSize>
#include <QString>

#include "runtime/print/document.h"
#include "runtime/print/service.h"

class QPainter;

namespace hrb::print::qt {

struct DrawOptions {
  bool overlay = true;       // draw the official-form overlay
  bool proof = true;         // draw proof outlines (only proof sheets have them)
  double offset_x = 0, offset_y = 0;   // mm, added to the page's own offset
};

// Draws one page with a painter that is active on a device whose origin is the paper's corner;
// millimetres are mapped by the device's resolution.
void draw_page(QPainter& painter, const Page& page, const DrawOptions& options = {});

// Each returns an empty string on success, else what went wrong (UTF-8, for the user).
std::string write_pdf(const Document& doc, const std::filesystem::path& file, const Destination& dest = {});
std::string write_png(const Page& page, const std::filesystem::path& file, int dpi = 150, const DrawOptions& options = {});
std::string print_document(const Document& doc, const Destination& dest);
std::string preview_document(const Document& doc, const Destination& dest);
// The preview of pages laid out as they are shown or printed (a long grid is never held whole).
std::string preview_pages(const PageSource& pages, const Destination& dest);

// Where the print preview's window lies: given the client size it asks for, its client area's
// rect on the display (as QWidget::setGeometry takes it).  The Qt front end sets the rule its
// screens' windows are fitted to the display by (runtime/form-qt/window_fit.h); unset, the
// preview keeps the size it asks for and the window system places it.
using WindowPlacement = std::function<QRect(const QSize& wanted)>;
void set_window_placement(WindowPlacement place);

// The installed font family that stands in for a layout's face.
QString family_for(const FontSpec& font);

// Registers the renderer with the running program's print layer (service.h).  With
// `show_failures` and a QApplication, a job whose destination fails is told to the user in a
// message box (the reports themselves do not look at the print file's status).
void install(bool show_failures = true);

}  // namespace hrb::print::qt
