// The installation of the 8 % rate-change conversion: the consumption-tax rate master and the four
// account models replaced from the version-up copies delivered with a program update (S0000WZ.DAT,
// S0000WK1.DAT to S0000WK4.DAT).  Each file is replaced only from a copy read whole without an
// error, by a complete new file written beside it and put in place with one replacing rename; a
// copy that cannot be read, or a refused write, leaves that file as it was.  The models are
// written as the 98-byte records the rest of the system reads: the copy's 78 bytes, and the third
// tax regime the old model had under the same key (none, date 0, for a new key).
#pragma once

#include <string>

#include "common/file_ids.h"

namespace hrb::tax {

// "" when every file was replaced; else the message (CP932) of the first copy that could not be
// installed ("ＶＵＰ用税率マスタが異常です！", "ＶＵＰ用科目モデル３が異常です！"; a read of it that failed
// by its name and code, another program's lock as the file in use), or of an account model there
// that could not be read whole (by its name and code: left as it was, its third regimes kept), the
// files before it replaced.
std::string install_version_up(common::FileIds& ids);

}  // namespace hrb::tax
