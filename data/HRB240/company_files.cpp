#include "data/HRB240/company_files.h"

#include <stdexcept>

#include "common/records/dfs.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"

namespace hrb::hrb240 {

namespace {
const files::FileDecl& dtm_decl() { return DTM::decl("DTM"); }
const files::FileDecl& dtk_decl() { return DTK::decl("DTK"); }
}  // namespace

const CompanyFile kCompanyFiles[12] = {
    {"DJM ", &DJM::decl}, {"DKM ", &DKM::decl},   {"DKS ", &DKS::decl},   {"DKT ", &DKT::decl},
    {"DMT ", &DMT::decl}, {"DTK ", &dtk_decl},    {"DTM ", &dtm_decl},    {"DTX ", &DTX::decl},
    {"DTX2", &DTX2::decl}, {"DTX3", &DTX3::decl}, {"DFS ", &DFS::decl},   {"DGKS", &DGKS::decl},
};

const files::FileDecl& decl_of(std::string_view fid) {
  for (const CompanyFile& c : kCompanyFiles)
    if (c.fid == fid) return c.decl();
  throw std::invalid_argument("no company file " + std::string(fid));
}

}  // namespace hrb::hrb240
