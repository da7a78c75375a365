#include "tax/common/version_up.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure_text.h"
#include "common/records/snr.h"
#include "common/records/swk.h"
#include "common/records/szr.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"

namespace hrb::tax {
namespace {

namespace fs = std::filesystem;

// Every record of the file `path` in key order: "00", or the status of the open, the positioning
// or the read that failed (nothing of the records read before it is kept).
files::FileStatus read_all(const files::FileDecl& decl, const std::string& path, std::vector<std::string>& out) {
  out.clear();
  files::KeyedFile f(decl);
  if (path.empty()) return files::status::kBadName;
  if (const files::FileStatus st = f.open(path, files::OpenMode::Input); !st.ok()) return st;
  files::FileStatus st = f.start(std::string(decl.record_len, '0'), files::Rel::GE);
  while (st.ok()) {
    const files::Got<std::string> r = f.next<std::string>();
    if (r.none()) break;
    st = r.status();
    if (r) out.push_back(*r);
  }
  files::ignore(f.close(), "opened for reading only");
  if (!st.ok()) out.clear();
  return st;
}

// A version-up copy read whole: "" and its records, or what the screen tells (CP932): `why` (the
// copy missing, of another layout, without a record to position on, or empty), or a read that
// failed as read_failure_text tells it (another program's lock, a call the disk failed, by
// `what`, UTF-8).
std::string read_copy(const files::FileDecl& decl, const std::string& path, std::string_view what,
                      const std::string& why, std::vector<std::string>& out) {
  const files::FileStatus st = read_all(decl, path, out);
  if (!st.ok()) return common::read_failure_text(what, st, path, why);
  return out.empty() ? why : std::string();
}

// The records of an account model by key, to carry their third regime: none for a model that is
// not there, has no name, holds nothing or is of another layout (made anew).  One that is there and cannot be read whole is a
// failure (its status): written anew, it would lose the regimes it holds.
files::FileStatus read_old(const files::FileDecl& decl, const std::string& path,
                           std::map<std::string, std::string>& out) {
  std::vector<std::string> all;
  const files::FileStatus st = read_all(decl, path, all);
  if (st == files::status::kMissing || st == files::status::kMismatch || st == files::status::kNotFound ||
      st == files::status::kBadName)
    return files::status::kOk;
  if (!st.ok()) return st;
  for (std::string& r : all) out.emplace(r.substr(0, 6), std::move(r));
  return files::status::kOk;
}

// `path`'s file replaced by a new one holding `records`: written beside it and renamed over it.
// "00", or the status of the first step that failed (the file then stays as it was).
files::FileStatus replace(const files::FileDecl& decl, const std::string& path, const std::vector<std::string>& records) {
  const files::MappedName target = files::map_name(path);
  if (!target.status.ok()) return target.status;
  const fs::path fresh = target.path.parent_path() / (target.path.filename().string() + ".NEW");
  std::error_code ec;
  fs::remove(fresh, ec);
  fs::remove(fs::path(fresh.string() + "-journal"), ec);
  files::KeyedFile f(decl);
  files::FileStatus st = f.open(files::HostPath{fresh}, files::OpenMode::Output);
  for (std::size_t i = 0; st.ok() && i < records.size(); ++i) st = f.write(records[i].data());
  if (f.is_open()) {
    if (const files::FileStatus c = f.close(); st.ok()) st = c;
  }
  if (st.ok()) {
    // A rollback journal of the old file must not meet the new one.
    fs::remove(fs::path(target.path.string() + "-journal"), ec);
    fs::rename(fresh, target.path, ec);
    if (ec) st = files::status_of_errno(ec.value());
  }
  if (!st.ok()) fs::remove(fresh, ec);
  return st;
}

}  // namespace

std::string install_version_up(common::FileIds& ids) {
  std::vector<std::string> rates;
  const std::string rates_why = sj("ＶＵＰ用税率マスタが異常です！");
  if (std::string told = read_copy(SZR::decl("SWZ"), ids.path("SWZ "), "ＶＵＰ用税率マスタ", rates_why, rates);
      !told.empty())
    return told;
  // A master that could not be written anew is told as the write, or the read, that failed.
  if (const files::FileStatus st = replace(SZR::decl("SZR"), ids.path("SZR "), rates); !st.ok())
    return common::failure_text(st, common::label_of("SZR "), {});
  static constexpr std::string_view kCopies[] = {"SWK1", "SWK2", "SWK3", "SWK4"};
  static constexpr std::string_view kDigits[] = {"１", "２", "３", "４"};
  // The model of each business type, 1 to 4, each with a model of its own.
  for (int i = 0; i < 4; ++i) {
    const std::string_view model = *common::model_file_id(i + 1);
    std::vector<std::string> copy;
    const std::string model_path = ids.path(model);
    const std::string copy_name = "ＶＵＰ用科目モデル" + std::string(kDigits[i]);
    const std::string why = sj(copy_name + "が異常です！");
    if (std::string told = read_copy(SWK::decl(kCopies[i]), ids.path(kCopies[i]), copy_name, why, copy); !told.empty())
      return told;
    std::map<std::string, std::string> old;
    if (const files::FileStatus st = read_old(SNR::decl(model), model_path, old); !st.ok())
      return common::read_failure_text(common::label_of(model), st, model_path);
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
    if (const files::FileStatus st = replace(SNR::decl(model), model_path, models); !st.ok())
      return common::failure_text(st, common::label_of(model), {});
  }
  return {};
}

}  // namespace hrb::tax
