#include "app/splash_ver.h"

#include "app/company.h"
#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"

namespace hrb::app {

// ---- SPLASH

namespace {
constexpr form::Row kSplash[] = {
    form::screen("SPLASH", "", {0, 0, 383, 338}).frame(form::FrameStyle::None),
    form::button("B-CLOSE", {203, 249, 128, 32}, "閉じる").font("ＭＳ ゴシック", 16).hidden(),
    form::picture("IMAGE1", {0, 0, 377, 333}, "LOGO.BMP"),
    form::timer("DELAY-TIMER", 5000).active(),
};
}  // namespace

form::FormDef SPLASH::layout() { return form::FormDef(kSplash); }

SPLASH::SPLASH(form::Runtime& rt) : Program(rt, layout()) {
  on("SPLASH-START", std::function<void()>([] {}));
  on("SPLASH-OPENED", &SPLASH::splash_opened);
  on("SPLASH-CLOSE", std::function<void()>([] {}));
  on("DELAY-TIMER-TIMER", std::function<void()>([this] { close_myself(); }));
  on("IMAGE1-CLICK", std::function<void()>([this] { close_myself(); }));
  on("B-CLOSE-CLICK", std::function<void()>([this] { close_myself(); }));
}

// Centred on the display at its design size (no fitting).
void SPLASH::splash_opened() {
  const form::Size d = display_size();
  form::Rect r = screen().rect();
  r.left = (d.width - r.width) / 2;
  r.top = (d.height - r.height) / 2;
  screen().set_rect(r);
}

// ---- VER

namespace {
constexpr form::Row kVersion[] = {
    form::screen("VER", "ﾊﾞｰｼﾞｮﾝ情報", {92, 76, 365, 212}).frame(form::FrameStyle::Dialog).font("ＭＳ ゴシック", 14),
    form::button("B-OK", {121, 142, 108, 32}, "OK").font("ＭＳ ゴシック", 18),
    form::picture("IMAGE1", {18, 32, 80, 80}, "HARUNIRE"),
    form::label("LABEL1", {120, 20, 219, 26}, "ハルニレ Windows").font("ＭＳ ゴシック", 14),
    form::label("LABEL2", {120, 60, 221, 26}).font("ＭＳ ゴシック", 14),
    form::label("LABEL3", {120, 100, 221, 26}, "個人事業の会計と申告").font("ＭＳ ゴシック", 14),
};
}  // namespace

form::FormDef VER::layout() { return form::FormDef(kVersion); }

VER::VER(form::Runtime& rt) : Program(rt, layout()) {
  on("VER-START", std::function<void()>([] {}));
  on("VER-OPENED", std::function<void()>([this] {
       beep();
       get_verinfo();
     }));
  on("VER-CLOSE", std::function<void()>([] {}));
  on("B-OK-CLICK", std::function<void()>([this] { close_myself(); }));
}

std::string version_text() {
  constexpr std::size_t kLine = 256, kText = 10;
  files::LineFile ini(kLine);
  if (!(ini.open("WINNR.INI", files::OpenMode::Input) == files::status::kOk)) return padded("****", kText);
  std::string line(kLine, ' ');
  std::string text(kText, ' ');
  if (ini.read(line.data()) == files::status::kOk) text = padded(line, kText);   // raw read: a line file, its first line
  files::ignore(ini.close(), "opened for input: nothing to commit");
  return text;
}

void VER::get_verinfo() { label("LABEL2").set_text(padded("version " + version_text(), 256)); }

}  // namespace hrb::app
