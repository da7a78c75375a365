// The files of a company: every data file the programs keep under a company's number
// (D<nnnn>..DAT, named by common::FileIds), in one list.  The company functions (creation,
// deletion, the new fiscal year, the commit of a company put in place) and the company data set
// (store/companyset) take a company's files from it, so that a file added here is removed,
// carried into the next year and saved and registered with the others.
//
//   for (std::string_view fid : common::kCompanyFileIds) remove(ids.path_for(fid, n));
//   const common::CompanyFile* f = common::company_file("DKA ");
//   int layout = f->layout_of(stored.record_len);     // 2: the farm's statement data
//
// The order is the one a company data set holds the files in (the company master first); a
// file added goes at the end.  Company creation makes the master, the account master, the
// journal, the descriptions, the descriptions per account, the fixed assets, the fixed-asset
// table and the sticky notes; the others are made by their own programs on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/files/record.h"

namespace hrb::common {

enum class FileOrganisation {
  Keyed,        // a keyed file: its records in prime-key order
  Sequential,   // fixed records back to back
  Lines,        // text lines, each a record of the layout's length
};

// One layout of a company file: its record length and, for a keyed file, its declaration.
struct FileLayout {
  std::uint32_t record_len = 0;
  const files::FileDecl& (*decl)() = nullptr;
};

struct CompanyFile {
  std::string_view fid;                 // "DKM "
  FileOrganisation organisation;
  // The layouts its records may have, the current one first: one file id holds the statement
  // data of a general business, a landlord or a farm, each in its own layout.  A record length
  // of 0 ends the list.
  std::array<FileLayout, 3> layouts;
  std::string_view label;               // UTF-8, as messages name the file ("科目マスタ")

  int layout_count() const;
  // The layout of records `record_len` long; -1 when none has that length.
  int layout_of(std::uint32_t record_len) const;
};

inline constexpr std::array<std::string_view, 18> kCompanyFileIds = {
    "DJM ", "DKM ", "DMT ", "DFS ", "DTM ", "DTK ", "DTX ", "DTX2", "DTX3", "DKT ", "DKR ", "DKS ", "DGKS",
    "DKA ", "DKSJ", "DEX ", "DPA ", "DPB "};

// The company files the recovery (⑧ 残高再集計) rebuilds: common/recovered_files.h.

// The same files with what each is: kCompanyFiles[i].fid is kCompanyFileIds[i].
extern const std::array<CompanyFile, kCompanyFileIds.size()> kCompanyFiles;

// The company file of id `fid` (4 bytes, "DKM "); nullptr for an id that names none.
const CompanyFile* company_file(std::string_view fid);

}  // namespace hrb::common
