/*
 * Turns the accounting-link text into the work file, all or nothing. The text is read whole and
 * parsed by read_link_text, and a fault there ends the copy before any output is opened. Otherwise
 * the kept lines go to a side file that then replaces the work file, and the outcome carries their
 * count.
 */
#include "journal/HRB280/location_copy.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "journal/HRB280/engine.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/path_map.h"

namespace hrb::autojournal {
namespace {

namespace fs = std::filesystem;

CopyOutcome fail(CopyResult r, std::string message) {
  CopyOutcome o;
  o.result = r;
  o.message = std::move(message);
  return o;
}

// Padding would otherwise end up before the suffix: "WORK  " gives "WORK", so the side file is
// "WORK.NEW"; a name all blank becomes empty.
std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

CopyOutcome copy_link_text(std::string_view link_name, std::string_view work_name) {
  const files::MappedName m = files::map_name(link_name);
  std::error_code ec;
  if (!m.status.ok() || !fs::is_regular_file(m.path, ec))
    return fail(CopyResult::NoLinkFile, "会計リンクファイルがありません");
  std::string text;
  {
    std::ifstream in(m.path, std::ios::binary);
    if (!in) return fail(CopyResult::LinkFault, "会計リンクデータが異常です。");
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(CopyResult::LinkFault, "会計リンクデータが異常です。");
  }
  const LinkText t = read_link_text(text);
  if (t.fault) return fail(CopyResult::Refused, t.fault->message);

  // Written under a name of its own beside the work file, then renamed over it.
  const std::string work = trimmed(work_name);
  const std::string fresh = work + ".NEW";
  files::SequentialFile out(DPA::kSize);
  // An empty work name opens nothing and falls through to WorkFault.
  bool written = !work.empty() && out.open(fresh, files::OpenMode::Output).ok();
  for (const KeptLine& k : t.lines) {
    if (!written) break;
    written = out.write(k.rec.data()).ok();
  }
  // Closed before the rename; a failed close counts as a failed write.
  if (out.is_open() && !out.close().ok()) written = false;
  if (!written || files::replace_file(fresh, work) != files::FsResult::Ok) {
    if (!work.empty()) (void)files::delete_file(fresh);
    return fail(CopyResult::WorkFault, "会計リンクワーク作成エラー");
  }
  CopyOutcome o;
  o.lines = t.lines.size();
  return o;
}

}  // namespace hrb::autojournal
