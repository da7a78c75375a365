// formproof: a proof sheet of a print layout, so a person sees where every slot of a form lands.
//
//   formproof [-o OUT.pdf] [--layouts DIR] [--full] [--clean] FORM [RECORD-FILE]
//
// Run in an installation folder (its layouts/ is read) or give the layouts folder.  Without a
// record file every field is filled with its name (texts) or its largest value (numbers; --full
// fills texts to their width instead); with one, its records are printed.  Writes OUT.pdf and
// OUT.png beside it (OUT-2.png ... for further pages); OUT defaults to FORM in the current folder.
// Field boxes are outlined in blue unless --clean is given.
//
// Record file: CP932 text, one record per line, padded with spaces to its group's length.  A line
// "#group NAME" makes NAME the group of the lines after it (the layout's first group until then),
// "#group NAME advance N" or "#group NAME eject" sets their advance too; "##" starts a comment.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "runtime/print/check.h"
#include "runtime/print/paginate.h"
#include "runtime/print/proof.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/text/text.h"

namespace fs = std::filesystem;
using namespace hrb;
using namespace hrb::print;

namespace {

constexpr const char* kUsage = "usage: formproof [-o OUT.pdf] [--layouts DIR] [--full] [--clean] FORM [RECORD-FILE]\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

int help() {
  std::cout << kUsage
            << "A proof sheet of the print layout FORM: OUT.pdf and OUT.png (OUT-2.png ... for further pages).\n"
               "  -o OUT.pdf      where to write (FORM.pdf in the current folder by default)\n"
               "  --layouts DIR   the layouts folder (else layouts/ of the current installation folder)\n"
               "  --full          texts filled to their width (else with their names; numbers their largest)\n"
               "  --clean         no blue outline round the field boxes\n"
               "  RECORD-FILE     print these records instead: CP932 lines padded to their group's length;\n"
               "                  \"#group NAME [advance N|eject]\" starts a group, \"##\" a comment\n";
  return 0;
}

bool read_records(const fs::path& file, const FormLayout& lay, Job& job, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  const Group* group = &lay.groups.front();
  Advance adv;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("##", 0) == 0) continue;
    if (line.rfind("#group", 0) == 0) {
      std::istringstream ls(line.substr(6));
      std::string name, word;
      ls >> name;
      group = lay.group(name);
      if (!group) {
        error = file.string() + ":" + std::to_string(n) + ": the layout has no group " + name;
        return false;
      }
      adv = Advance{};
      if (ls >> word) {
        if (word == "eject") {
          adv = Advance::eject();
        } else if (word == "advance" && ls >> word && word.size() == 1 && word[0] >= '0' && word[0] <= '2') {
          adv = Advance::by(word[0] - '0');
        } else {
          error = file.string() + ":" + std::to_string(n) + ": expected \"advance 0|1|2\" or \"eject\"";
          return false;
        }
      }
      continue;
    }
    std::string rec = line;
    rec.resize(group->length, ' ');
    job.records.push_back(PrintRecord{lay.form, group->name, rec, adv});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, layouts_dir, record_file;
  std::string form;
  bool full = false, clean = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) out = argv[++i];
    else if (a == "--layouts" && i + 1 < argc) layouts_dir = argv[++i];
    else if (a == "--full") full = true;
    else if (a == "--clean") clean = true;
    else if (a == "-h" || a == "--help") return help();
    else if (!a.empty() && a[0] == '-') return usage();
    else if (form.empty()) form = a;
    else if (record_file.empty()) record_file = a;
    else return usage();
  }
  if (form.empty()) return usage();

  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);

  if (layouts_dir.empty()) layouts_dir = fs::current_path() / "layouts";
  if (!fs::is_directory(layouts_dir)) {
    std::cerr << "formproof: no layouts folder " << layouts_dir << " (run in an installation folder or give --layouts)\n";
    return 2;
  }
  Registry reg({layouts_dir});
  const FormLayout* lay = reg.find(form);
  if (!lay) {
    std::cerr << "formproof: " << reg.error(form) << "\n";
    return 1;
  }
  for (const std::string& p : check_layout(*lay)) std::cerr << "formproof: warning: " << p << "\n";

  Job job;
  if (record_file.empty()) {
    job = proof_job(*lay, ProofOptions{full});
  } else {
    std::string error;
    job.assignment = "PROOF";
    if (!read_records(record_file, *lay, job, error)) {
      std::cerr << "formproof: " << error << "\n";
      return 1;
    }
  }
  Document doc = paginate(job, reg, PaginateOptions{!clean});
  for (const std::string& w : doc.warnings) std::cerr << "formproof: warning: " << w << "\n";
  if (!clean) {
    // A line in the margin says what the sheet is.
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
      Page& p = doc.pages[i];
      std::string note = "校正刷り " + lay->form + (lay->title.empty() ? "" : "「" + lay->title + "」") + "  " +
                         std::to_string(i + 1) + "/" + std::to_string(doc.pages.size()) + "  （青枠はフィールドの位置）";
      p.items.push_back({Layer::Proof, TextOp{Box{5, p.height - 5.5, p.width - 10, 4}, note, FontSpec{"ＭＳ ゴシック", 6},
                                              HAlign::Right, VAlign::Middle, Rgb{90, 120, 180}}});
    }
  }

  if (out.empty()) out = fs::current_path() / (lay->form + ".pdf");
  if (out.extension() != ".pdf") out += ".pdf";
  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  if (std::string err = qt::write_pdf(doc, out); !err.empty()) {
    std::cerr << "formproof: " << err << "\n";
    return 1;
  }
  std::cout << out.string() << "\n";
  qt::DrawOptions opt;
  opt.proof = !clean;
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    fs::path png = out;
    png.replace_extension(i == 0 ? ".png" : "-" + std::to_string(i + 1) + ".png");
    if (i > 0) png = out.parent_path() / (out.stem().string() + "-" + std::to_string(i + 1) + ".png");
    if (std::string err = qt::write_png(doc.pages[i], png, 150, opt); !err.empty()) {
      std::cerr << "formproof: " << err << "\n";
      return 1;
    }
    std::cout << png.string() << "\n";
  }
  return 0;
}
