#include "runtime/form/host.h"

namespace hrb::form {

std::vector<int> MessageBoxRequest::answers() const {
  switch (style & 0x0F) {
    case box::OKCancel: return {box::IdOK, box::IdCancel};
    case 2: return {3, 4, 5};                        // abort, retry, ignore
    case box::YesNoCancel: return {box::IdYes, box::IdNo, box::IdCancel};
    case box::YesNo: return {box::IdYes, box::IdNo};
    case 5: return {4, box::IdCancel};               // retry, cancel
    default: return {box::IdOK};
  }
}

int MessageBoxRequest::default_answer() const {
  std::vector<int> a = answers();
  int which = (style & 0x300) == 0x100 ? 1 : (style & 0x300) == 0x200 ? 2 : 0;
  return which < static_cast<int>(a.size()) ? a[which] : a.front();
}

int MessageBoxRequest::icon() const { return style & 0xF0; }

}  // namespace hrb::form
