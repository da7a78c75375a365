// The twelve company files a registration writes, in the order a converted company's files are
// made, and their layouts' declarations (those of the company files' list, common/company_files.h).
#pragma once

#include <array>
#include <string_view>

#include "runtime/files/record.h"

namespace hrb::hrb240 {

inline constexpr std::array<std::string_view, 12> kMadeFileIds = {
    "DJM ", "DKM ", "DKS ", "DKT ", "DMT ", "DTK ", "DTM ", "DTX ", "DTX2", "DTX3", "DFS ", "DGKS"};

// The declaration of company file `fid` ("DKM "), one of the twelve: its current layout's.
const files::FileDecl& decl_of(std::string_view fid);

}  // namespace hrb::hrb240
