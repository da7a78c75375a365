// The copy of an accounting-link text into the company's link work file "DPA": the text is read
// whole through the one link-line reader (engine.h) and written only when the reader takes all of
// it, so a refused text leaves the work file as it was.  The work file is written beside itself
// and renamed over, so a failed write leaves the old one too.
//
//   autojournal::CopyOutcome r = autojournal::copy_link_text(lnk_name, ids.path("DPA "));
//   if (!r.ok()) { message_box(sj(r.message)); return; }    // the answer stays "cancelled"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hrb::autojournal {

enum class CopyResult {
  Copied,
  NoLinkFile,      // the link text does not exist: "会計リンクファイルがありません"
  LinkFault,       // it cannot be read: "会計リンクデータが異常です。"
  Refused,         // the reader refused it: the message names the line and the fault
  WorkFault,       // the work file cannot be written
};

struct CopyOutcome {
  CopyResult result = CopyResult::Copied;
  std::string message;        // UTF-8; empty when copied
  std::size_t lines = 0;      // kept lines written
  bool ok() const { return result == CopyResult::Copied; }
};

// Both names are Windows-style names (CP932) mapped through the file layer's path map; a name
// the map refuses (a climb out of its drive or of the installation folder) reads as missing.
CopyOutcome copy_link_text(std::string_view link_name, std::string_view work_name);

}  // namespace hrb::autojournal
