#include "tax/common/version_up.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "common/records/snr.h"
#include "common/records/swk.h"
#include "common/records/szr.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"

namespace hrb::tax {
namespace {

namespace fs = std::filesystem;

// Every record of a copy in key order; false when it cannot be opened or read to its end, or
// holds nothing.
bool read_copy(const files::FileDecl& decl, const std::string& path, std::vector<std::string>& out) {
  files::KeyedFile f(decl);
  if (path.empty() || !f.open(path, files::OpenMode::Input).ok()) return false;
  std::string r(decl.record_len, '0');
  bool ok = f.start(r.data(), files::Rel::GE).ok();
  while (ok) {
    const files::FileStatus st = f.read_next(r.data());
    if (st == files::status::kAtEnd) break;
    if (!st.ok()) ok = false;
    else out.push_back(r);
  }
  files::ignore(f.close(), "a copy opened for reading only");
  return ok && !out.empty();
}

// The records of a keyed file (empty when it cannot be read: a model made anew).
std::map<std::string, std::string> read_old(const files::FileDecl& decl, const std::string& path) {
  std::map<std::string, std::string> out;
  std::vector<std::string> all;
  if (!read_copy(decl, path, all)) return out;
  for (std::string& r : all) out.emplace(r.substr(0, 6), std::move(r));
  return out;
}

// `path`'s file replaced by a new one holding `records`: written beside it and renamed over it.
bool replace(const files::FileDecl& decl, const std::string& path, const std::vector<std::string>& records) {
  const files::MappedName target = files::map_name(path);
  if (!target.status.ok()) return false;
  const fs::path fresh = target.path.parent_path() / (target.path.filename().string() + ".NEW");
  std::error_code ec;
  fs::remove(fresh, ec);
  fs::remove(fs::path(fresh.string() + "-journal"), ec);
  files::KeyedFile f(decl);
  bool ok = f.open(files::HostPath{fresh}, files::OpenMode::Output).ok();
  for (std::size_t i = 0; ok && i < records.size(); ++i) ok = f.write(records[i].data()).ok();
  if (f.is_open() && !f.close().ok()) ok = false;
  if (ok) {
    // A rollback journal of the old file must not meet the new one.
    fs::remove(fs::path(target.path.string() + "-journal"), ec);
    fs::rename(fresh, target.path, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(fresh, ec);
  return ok;
}

}  // namespace

std::string install_version_up(common::FileIds& ids) {
  std::vector<std::string> rates;
  if (!read_copy(SZR::decl("SWZ"), ids.path("SWZ "), rates) || !replace(SZR::decl("SZR"), ids.path("SZR "), rates))
    return sj("ＶＵＰ用税率マスタが異常です！");
  static constexpr std::string_view kCopies[] = {"SWK1", "SWK2", "SWK3", "SWK4"};
  static constexpr std::string_view kModels[] = {"SNR1", "SNR2", "SNR3", "SNR4"};
  static constexpr std::string_view kDigits[] = {"１", "２", "３", "４"};
  for (int i = 0; i < 4; ++i) {
    std::vector<std::string> copy;
    const std::string model_path = ids.path(kModels[i]);
    const std::string why = sj("ＶＵＰ用科目モデル") + sj(kDigits[i]) + sj("が異常です！");
    if (!read_copy(SWK::decl(kCopies[i]), ids.path(kCopies[i]), copy)) return why;
    const std::map<std::string, std::string> old = read_old(SNR::decl(kModels[i]), model_path);
    std::vector<std::string> models;
    for (const std::string& c : copy) {
      SNR::Rec m;
      std::memcpy(m.data(), c.data(), SWK::kSize);
      if (auto it = old.find(c.substr(0, 6)); it != old.end())
        std::memcpy(m.data() + SWK::kSize, it->second.data() + SWK::kSize, SNR::kSize - SWK::kSize);
      else
        for (const files::Zoned& f : {SNR::NR_YMD3, SNR::NR_RZK3, SNR::NR_SZK3}) m.set(f, std::int64_t{0});
      models.emplace_back(m.view());
    }
    if (!replace(SNR::decl(kModels[i]), model_path, models)) return why;
  }
  return {};
}

}  // namespace hrb::tax
