// What the two schedule lists (HRB430, HRB460) share on screen: the controls of their four
// lines, side by side under the headings at their left, and the filling of one line.
#pragma once

#include <array>
#include <string_view>

#include "assets/schedule/schedule.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"

namespace hrb::assets::list {

inline constexpr std::string_view kAmount = "---,---,---,--9";
inline constexpr int kColumn = 121;  // design units from one line to the next

// The value controls of the four lines and the frame of their remarks.  `remark` names the
// remark's text (HRB430 GBIKOTITL of 12 bytes, HRB460 GSALEDATE of 14), `amount` the pattern of
// the remark's amount.
constexpr std::array<form::Row, 17> columns(std::string_view remark, int remark_bytes, std::string_view amount) {
  using form::edit;
  using form::field;
  const auto money = [](std::string_view name, int top, int height = 22) {
    return form::Row(field(name, {141, top, 121, height}, kAmount).display_only().array(4, kColumn));
  };
  return {
      form::Row(field("GCODE1", {141, 73, 58, 22}, "ZZ9").display_only().array(4, kColumn)),
      form::Row(field("GCODE2", {199, 73, 63, 22}, "ZZZ9").display_only().array(4, kColumn)),
      form::Row(form::label("GKOUZOU", {141, 94, 121, 28}).array(4, kColumn)),
      money("GSYUTOKU", 121),
      money("GZTYOBO", 142),
      // The acquisition text (21 bytes with its calendar) a size smaller, whole in its column.
      form::Row(edit("GTAIOU", {141, 163, 121, 22}).max_bytes(21).font_size(10).display_only().array(4, kColumn)),
      form::Row(edit("GKIKAN", {141, 184, 121, 22}).max_bytes(17).display_only().array(4, kColumn)),
      money("GKURIKOSI", 205),
      money("GFUTUU", 226),
      money("GTOKUBE", 247),
      money("GWARI", 268, 21),
      money("GTOUKI", 288),
      money("GTKEIHI", 309),
      money("GKIMATU", 330),
      form::Row(form::rectangle("RECT3", {141, 351, 121, 43}).array(4, kColumn)),
      form::Row(edit(remark, {143, 353, 117, 19}).max_bytes(remark_bytes).display_only().array(4, kColumn)),
      form::Row(field("GJYOKYO", {143, 372, 117, 20}, amount).display_only().array(4, kColumn)),
  };
}

// Fills line `pos` (1-4) from a work line, all but the remarks (`remark` as for columns()): the
// code, the name (a subtotal's caption with the asset kind's name from the table `kt`), the
// acquisition and rate texts of an asset, the opening book value (an asset's only when acquired
// outside the year `fy`) and the amounts.  Without a line the line is blank (Blank).  A
// subtotal whose kind name cannot be read from the table is told by the table's name and code
// and left blank (Unread), never shown without its name.
enum class Shown { Blank, Line, Unread };
Shown show_line(form::Program& p, int pos, const WorkLine* l, const FiscalYear& fy, files::KeyedFile& kt,
                std::string_view remark);

// The list's moves on its keys: F9 and F10 by one line, SHIFT9 and SHIFT10 by page, SHIFT11 and
// SHIFT12 to the first and the last page, each followed by `focus`; F5 to F8 only `focus`, F3
// nothing.
void bind_moves(form::Program& p, Window& w, std::function<void()> focus);

}  // namespace hrb::assets::list
