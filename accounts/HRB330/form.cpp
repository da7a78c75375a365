// The form of the opening balances screen: the controls in the order of its control table.
#include "hrb330.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

namespace txt = hrb330::texts;

constexpr form::Color kSubAccountBack = form::Color::rgb(204, 255, 255);
constexpr form::Color kSubAccountText = form::Color::rgb(0, 0, 0);

std::string caption_of(std::string_view name) {
  for (const auto& c : txt::kControls)
    if (c.name == name) return sj(c.text);
  throw std::logic_error("HRB330 has no control " + std::string(name));
}

}  // namespace

form::FormDef HRB330::layout() {
  using namespace form;
  FormDef f("HRB330", caption_of("HRB330"), {0, 0, 800, 580});
  f.fit(FitClass::Class1).font(sj("ＭＳ ゴシック"), 12);
  f.field("GJCD", {20, 12, 70, 24}, caption_of("GJCD")).display_only();
  f.label("GJNAM", {100, 14, 330, 20}, caption_of("GJNAM"));
  std::vector<ColumnDef> cols;
  const int widths[] = {56, 56, 180, 110, 132, 132};
  for (int i = 0; i < 6; ++i) {
    const auto& c = txt::kColumns[i];
    bool text = c.picture.starts_with("X");
    ColumnDef d = text ? col(sj(c.caption), widths[i]) : num_col(sj(c.caption), widths[i], std::string(c.picture));
    d.enabled = i >= 2;          // the codes are never typed (the sub code only while it is being created)
    cols.push_back(d);
  }
  f.grid("GTABLE1", {20, 46, 690, 344}, 0, cols).col0_width(0).row_height(20);
  // The function keys, in the order of the control table, each at the place of its key.
  struct Key_ {
    const char* name;
    int number;
  };
  const Key_ keys[] = {{"PF1", 1}, {"PF4", 4}, {"PF2", 2}, {"PF5", 5},  {"PF3", 3},   {"PF6", 6},
                       {"PF7", 7}, {"F10", 10}, {"PF8", 8}, {"PF9", 9}, {"PF12", 12}, {"PF13", 11}};
  for (const Key_& k : keys) {
    auto b = f.fkey(k.name, fkey(k.number), {6 + (k.number - 1) * 66, 530, 62, 30}, caption_of(k.name));
    if (std::string_view(k.name) == "PF6" || std::string_view(k.name) == "F10" || std::string_view(k.name) == "PF13")
      b.disabled();
  }
  f.grid("GTABLE2", {266, 400, 444, 66}, 2,
         {col("", 140), num_col(sj("借方合計"), 150, "---,---,---,--9"), num_col(sj("貸方合計"), 150, "---,---,---,--9")})
      .col0_width(0)
      .display_only();
  f.field("GSYMD", {470, 12, 110, 24}, caption_of("GSYMD")).display_only();
  f.field("GEYMD", {600, 12, 110, 24}, caption_of("GEYMD")).display_only();
  f.label("LABEL26", {582, 14, 18, 20}, caption_of("LABEL26")).align(Align::Center);
  f.label("BKCOLOR", {740, 14, 20, 20}, caption_of("BKCOLOR")).hidden().back(kSubAccountBack).fore(kSubAccountText);
  return f;
}

std::string HRB330::box_title() const { return caption_of("HRB330"); }

}  // namespace hrb::accounts
