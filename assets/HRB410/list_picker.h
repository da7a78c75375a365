// The frame of the asset card's two pickers, the twins HRB410S1 (償却率一覧表: the lives of the
// old-rate table) and HRB410S2 (固定資産一覧: the kinds of the company's fixed-asset table).
// A page holds 51 entries in three groups of 17 rows, the first group filled top to bottom
// before the next; F10 (▼) and F9 (▲) page on and back, a click in an entry or its code typed
// into the entry field chooses it, F12 (中止) cancels.  The answer goes into the fixed-asset
// module's shared record, 000 for none; the grid is the page, its codes read back from the cells.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::assets {

struct ListDesign {
  std::string_view screen;                  // "HRB410S1"
  std::string_view caption;                 // UTF-8
  std::string_view prompt;                  // UTF-8, the label before the entry field
  std::string_view entry;                   // "GTAIYONEN"
  std::span<const form::Column> group;      // the columns of one group: code, data ..., separator
  std::string_view file_id;                 // "SKR "
  const files::FileDecl& decl;
  files::Zoned key;                         // the 3-digit key, the code listed
  files::Zoned answer;                      // the answer field of HRB410-WORK-COMMON-AREA
  // Fills the data cells of an entry, code cell `col` of `row`, from its record.
  void (*fill)(form::Control& grid, int row, int col, const char* rec);
};

class ListPicker : public form::Program {
 public:
  static constexpr int kRows = 17;
  static constexpr int kGroups = 3;
  static constexpr int kPage = kRows * kGroups;   // 51

  ListPicker(form::Runtime& rt, const ListDesign& d);

 private:
  static form::FormDef form_of(const ListDesign& d);
  int width() const { return static_cast<int>(d_.group.size()); }
  int code_col(int position) const { return (position - 1) / kRows * width() + 1; }
  static int row_of(int position) { return (position - 1) % kRows + 1; }
  int code_at(int row, int col) const;
  void set_answer(int code);
  void blank();
  void put(int position);
  // The next entry into rec_, or the position on `code`: true when it gave one.  A read or a
  // start the file could not answer is told once (failed_) and the picker closes on it, rather
  // than show the page cut as if the table ended there.
  bool read_next();
  bool start(int code, files::Rel rel, bool reversed);
  void fail(files::FileStatus st);

  void opened();
  void first_page();
  void next_page();
  void previous_page();
  void click();
  void entry_return();
  void cancel();
  void focus_entry() { field(std::string(d_.entry)).set_focus(); }

  const ListDesign& d_;
  files::KeyedFile file_;
  std::string rec_;
  bool failed_ = false;
};

}  // namespace hrb::assets
