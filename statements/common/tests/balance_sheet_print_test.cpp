// The blue return's balance sheet as each hub prints it, looked at as drawn on the page: row 22
// of the liabilities is the income before the special deduction, where the form's own caption
// stands whatever name the statement record keeps for the row (the parameters' short name, cut
// to its field, or none); the row above prints its name as every row does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/print/layout.h"
#include "runtime/print/paginate.h"
#include "runtime/text/text.h"
#include "statements/HRB150/print_pages.h"
#include "statements/HRB160/print_pages.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::statements {
namespace {

// The page box of one element of a layout's field (`element` 0: a field without repeat).
print::Box element_box(const print::FormLayout& lay, std::string_view name, int element) {
  for (const print::Field& f : lay.fields) {
    if (f.name != name) continue;
    print::Box found{};
    print::for_each_element(f, [&](const print::Element& e) {
      if (e.i == element) found = {f.box.x + e.dx, f.box.y + e.dy, f.box.w, f.box.h};
    });
    return found;
  }
  ADD_FAILURE() << "no field " << name << " in " << lay.form;
  return {};
}

// Every text drawn on the page (the form's own, the overlay's and the record's) whose box has its
// middle inside `cell`, top to bottom.
std::vector<std::string> texts_in(const print::Page& page, const print::Box& cell) {
  std::vector<const print::TextOp*> found;
  for (const print::DrawItem& it : page.items)
    if (const auto* t = std::get_if<print::TextOp>(&it.op)) {
      const double x = t->box.x + t->box.w / 2, y = t->box.y + t->box.h / 2;
      if (x > cell.x && x < cell.x + cell.w && y > cell.y && y < cell.y + cell.h) found.push_back(t);
    }
  std::stable_sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->box.y < b->box.y; });
  std::vector<std::string> out;
  for (const print::TextOp* t : found) out.push_back(t->text);
  return out;
}

// A statement record whose liabilities' rows 21 and 22 carry these names.
template <class L>
typename L::Rec named(const std::string& row21, const std::string& row22) {
  typename L::Rec ka = L::initialize();
  ka.set(L::KA_TF_KAMOKU.at(21), row21);
  ka.set(L::KA_TF_KAMOKU.at(22), row22);
  return ka;
}

TEST(BalanceSheetPrint, RowTwentyTwoOfTheLiabilitiesShowsTheFormsCaptionAlone) {
  // The names of rows 21 and 22 of the liabilities, as the aggregation leaves them (row 22 with
  // the parameters' short name, then none).
  const std::string row21 = sj("元入金");
  std::string row22;
  struct Case {
    const char* hub;
    std::string form;
    std::function<std::string()> page;   // the page's print record from a statement record so named
    const char* name21;                   // the layout's fields of the two names, and their elements
    int element21;
    const char* name22;
    int element22;
    std::vector<std::string> caption;     // what is drawn on row 22's name
  };
  const Case cases[] = {
      {"general", "HRB150D",
       [&] { return std::string(hrb150::blue_page_4(named<DKA>(row21, row22)).view()); },
       "科目２", 21, "科目２", 22, {"青色申告特別控除前の", "所得金額"}},
      {"real estate", "HRB160D",
       [&] { return std::string(hrb160::blue_page_4(named<DKA160>(row21, row22)).view()); },
       "科目名右", 21, "科目名右", 22, {"青色申告特別控除前の所得金額"}},
      {"farm", "HRB170D",
       [&] { return std::string(hrb170::farm_blue_page_4(named<DKA170>(row21, row22), std::nullopt).view()); },
       "負債科目21", 0, "負債科目22", 0, {"青色申告特別控除前の所得金額"}},
  };
  const print::Registry layouts({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  for (const Case& c : cases)
    for (const char* name : {"控除前の所得", ""}) {
      SCOPED_TRACE(std::string(c.hub) + " " + name);
      row22 = sj(name);
      const print::FormLayout& lay = layouts.get(c.form);
      print::Job job;
      job.records.push_back(print::PrintRecord{c.form, lay.groups.front().name, c.page(), {}});
      const print::Document doc = print::paginate(job, layouts);
      ASSERT_EQ(doc.pages.size(), 1u);
      EXPECT_EQ(texts_in(doc.pages[0], element_box(lay, c.name21, c.element21)),
                std::vector<std::string>{"元入金"});
      EXPECT_EQ(texts_in(doc.pages[0], element_box(lay, c.name22, c.element22)), c.caption);
    }
}

}  // namespace
}  // namespace hrb::statements
