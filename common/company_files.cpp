#include "common/company_files.h"

#include "common/records/dfs.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/dkm.h"
#include "common/records/dkr.h"
#include "common/records/dks.h"
#include "common/records/dks170.h"
#include "common/records/dksj.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dex.h"
#include "common/records/dpa.h"
#include "common/records/dpb.h"
#include "common/records/dpb163.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"

namespace hrb::common {
namespace {

using O = FileOrganisation;

template <class L>
constexpr FileLayout keyed() {
  return {static_cast<std::uint32_t>(L::kSize), &L::decl};
}
template <class L>
constexpr FileLayout flat() {
  return {static_cast<std::uint32_t>(L::kSize), nullptr};
}
// The descriptions' declarations are chosen by the file id.
const files::FileDecl& dtm_decl() { return DTM::decl("DTM"); }
const files::FileDecl& dtk_decl() { return DTK::decl("DTK"); }

constexpr std::array<CompanyFile, kCompanyFileIds.size()> kTable = {{
    {"DJM ", O::Keyed, {keyed<DJM>()}, "事業所マスタ"},
    {"DKM ", O::Keyed, {keyed<DKM>()}, "科目マスタ"},
    {"DMT ", O::Keyed, {keyed<DMT>()}, "元帳データ"},
    {"DFS ", O::Keyed, {keyed<DFS>()}, "付箋データ"},
    {"DTM ", O::Keyed, {FileLayout{DTM::kSize, &dtm_decl}}, "摘要マスタ"},
    {"DTK ", O::Keyed, {FileLayout{DTK::kSize, &dtk_decl}}, "科目別摘要マスタ"},
    {"DTX ", O::Keyed, {keyed<DTX>()}, "消費税マスタ"},
    {"DTX2", O::Keyed, {keyed<DTX2>()}, "消費税マスタ２"},
    {"DTX3", O::Keyed, {keyed<DTX3>()}, "消費税マスタ３"},
    {"DKT ", O::Keyed, {keyed<DKT>()}, "固定資産テーブル"},
    {"DKR ", O::Keyed, {keyed<DKR>()}, "固定資産償却率テーブル"},
    // The older generation's 170-byte fixed assets, which the recovery converts.
    {"DKS ", O::Keyed, {keyed<DKS>(), keyed<DKS170>()}, "固定資産マスタ"},
    {"DGKS", O::Keyed, {keyed<DGKS>()}, "乳用牛マスタ"},
    // A general business's, a landlord's and a farm's statement data.
    {"DKA ", O::Keyed, {keyed<DKA>(), keyed<DKA160>(), keyed<DKA170>()}, "青色申告決算データ"},
    {"DKSJ", O::Keyed, {keyed<DKSJ>()}, "減価償却決算仕訳"},
    {"DEX ", O::Lines, {flat<HRB150EX>()}, "特別控除限度額"},
    {"DPA ", O::Sequential, {flat<DPA>()}, "会計リンクワーク"},
    // The work lines of the current edition and of the older one.
    {"DPB ", O::Keyed, {keyed<DPB>(), keyed<DPB163>()}, "会計リンクワークデータ"},
}};

constexpr bool same_ids() {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].fid != kCompanyFileIds[i]) return false;
  return true;
}
static_assert(same_ids(), "the table and the ids name the same files in the same order");

}  // namespace

const std::array<CompanyFile, kCompanyFileIds.size()> kCompanyFiles = kTable;

int CompanyFile::layout_count() const {
  int n = 0;
  while (n < static_cast<int>(layouts.size()) && layouts[static_cast<std::size_t>(n)].record_len != 0) ++n;
  return n;
}

int CompanyFile::layout_of(std::uint32_t record_len) const {
  for (int i = 0; i < layout_count(); ++i)
    if (layouts[static_cast<std::size_t>(i)].record_len == record_len) return i;
  return -1;
}

const CompanyFile* company_file(std::string_view fid) {
  for (const CompanyFile& f : kCompanyFiles)
    if (f.fid == fid) return &f;
  return nullptr;
}

}  // namespace hrb::common
