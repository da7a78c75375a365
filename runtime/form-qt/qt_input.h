// Input as a person gives it, as Qt events on the windows of a QtHost: key presses to the focus
// widget, typed characters (text beyond ASCII committed through the input method, as a
// Japanese input method does), mouse clicks on a control's widget, a menu item's action.  The
// GUI tests and the scenario runner's --qt use these, so a script takes the path a user's
// input takes.  Each returns false when the control has no widget a person could reach (hidden
// or disabled, or no window): nothing is sent then, as the model refuses such input too.
#pragma once

#include <string_view>

#include "runtime/form/control.h"
#include "runtime/form/types.h"

namespace hrb::form_qt {

class QtHost;

bool send_key(QtHost& host, form::KeyPress k);
bool send_text(QtHost& host, std::string_view cp932);
bool send_click(QtHost& host, form::Control& c);          // buttons, keys, check/option, labels, pictures, menu items
bool send_focus(QtHost& host, form::Control& c);          // a click into an entry control
bool send_click_cell(QtHost& host, form::Control& grid, int row, int col, bool double_click = false);
bool send_double_click(QtHost& host, form::Control& list);   // a list box's selected item
bool send_choose(QtHost& host, form::Control& c, int n);  // list or combo item n (1..)
bool send_scroll(QtHost& host, form::Control& c, int pos);

}  // namespace hrb::form_qt
