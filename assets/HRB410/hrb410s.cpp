// The asset card's pickers: HRB410S1 lists the useful lives of the old-rate table with their
// straight-line and declining-balance rates; HRB410S2 the kinds of the company's fixed-asset
// table by code and name.  Both are the one list frame (list_picker.h).
#include "assets/HRB410/hrb410.h"
#include "assets/HRB410/list_picker.h"
#include "common/records/dkt.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/records/skr.h"

namespace hrb::assets {
namespace {

using namespace form;
using W = HRB410_WORK_COMMON_AREA;

constexpr Column kRateGroup[] = {column("耐用年数", 56, "ZZ9"), column("定額法", 54, "-9.999"),
                                 column("定率法", 54, "-9.999"), column("", 15)};
constexpr Column kKindGroup[] = {column("CD", 30, "999"), column("資産名", 94), column("", 10)};

void fill_rates(Control& g, int row, int col, const char* rec) {
  g.set_cell_value(row, col + 1, Decimal::from_scaled(SKR::KR_TEIGAKU.get_int(rec), 3));
  g.set_cell_value(row, col + 2, Decimal::from_scaled(SKR::KR_TEIRITU.get_int(rec), 3));
}
void fill_kind(Control& g, int row, int col, const char* rec) {
  g.set_cell(row, col + 1, std::string(DKT::KT_SYURUI.get(rec)) + std::string(44, ' '));
}

const ListDesign& rates() {
  static const ListDesign d{"HRB410S1",       "償却率一覧表",  "耐用年数を入力してください", "GTAIYONEN", kRateGroup,
                            "SKR ",           SKR::decl(),     SKR::KR_TAIYONEN,            W::W410_TAIYONEN, &fill_rates};
  return d;
}
const ListDesign& kinds() {
  static const ListDesign d{"HRB410S2",  "固定資産一覧", "資産コードを入力してください", "GSYUKM", kKindGroup,
                            "DKT ",      DKT::decl(),    DKT::KT_KMCD,                   W::W410_KTCD, &fill_kind};
  return d;
}

class HRB410S1 : public ListPicker {
 public:
  explicit HRB410S1(Runtime& rt) : ListPicker(rt, rates()) {}
};
class HRB410S2 : public ListPicker {
 public:
  explicit HRB410S2(Runtime& rt) : ListPicker(rt, kinds()) {}
};

}  // namespace

void register_pickers(ModuleRegistrar& r) {
  r.add<HRB410S1>("HRB410S1");
  r.add<HRB410S2>("HRB410S2");
}

}  // namespace hrb::assets
