// The ledger's print records against the layouts of the nine forms: every group each form prints
// has the record's length and its fields where the record has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "books/HRB070/print_records.h"
#include "runtime/print/check.h"
#include "runtime/print/service.h"

namespace hrb::hrb070 {
namespace {

TEST(PrintRecords, EveryFormAgreesWithItsRecord) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  struct Form {
    const char* name;
    std::size_t size;
    std::span<const files::FieldInfo> fields;
    std::vector<const char*> groups;
  };
  const std::vector<const char*> a4 = {"PH", "DE1", "DE", "DE2", "PF"};
  const Form forms[] = {
      {"HRB070HM", HRB070HM::kSize, HRB070HM::kFields, {"PH", "CH1", "DE", "DE2", "DE3", "PF"}},
      {"HRB070TM", HRB070TM::kSize, HRB070TM::kFields, a4},
      {"HR07TM27", HRB070TM::kSize, HRB070TM::kFields, a4},
      {"HR07TM28", HRB070TM::kSize, HRB070TM::kFields, a4},
      {"HRB070T2", HRB070T2::kSize, HRB070T2::kFields, a4},
      {"HR07T227", HRB070T2::kSize, HRB070T2::kFields, a4},
      {"HR07T228", HRB070T2::kSize, HRB070T2::kFields, a4},
      {"HRB070SM", HRB070SM::kSize, HRB070SM::kFields, {"PH", "DE", "DE2", "PF"}},
      {"HRB070S2", HRB070SM::kSize, HRB070SM::kFields, {"PH", "DE", "DE2", "PF"}},
  };
  for (const Form& f : forms)
    for (const char* g : f.groups)
      EXPECT_EQ(print::check_record(print::layouts().get(f.name), g, f.size, f.fields), std::vector<std::string>{})
          << f.name << " " << g;
}

}  // namespace
}  // namespace hrb::hrb070
