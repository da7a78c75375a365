#include "accounts/external_models/model_set.h"

#include <map>
#include <vector>

#include "accounts/common/external_codes.h"
#include "common/file_ids.h"
#include "common/in_use.h"
#include "common/media_location.h"
#include "common/records/snr.h"
#include "runtime/files/file_system.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

// The business types as the registration's messages name them, and as the save's error lines do.
constexpr std::string_view kLabels[4] = {"一般", "建設業", "不動産・賃貸", "農業"};
constexpr std::string_view kSaveLabels[4] = {"一般", "建設", "不動産・賃貸", "農業"};

bool digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string status_text(files::FileStatus st) { return sj("　ｺｰﾄﾞ=") + std::string(st.str()); }

}  // namespace

std::string model_set_file(int type) { return "SNRG" + std::to_string(type) + ".FDD"; }

ModelOutcome save_model(int type, std::string_view location, const Progress& progress) {
  ModelOutcome out;
  common::FileIds ids;
  const std::string model_path(text::rtrim(ids.fget_prc(*common::model_file_id(type))));
  const std::string target = common::at_location(location, model_set_file(type));
  const std::string temp = common::at_location(location, "SNRG" + std::to_string(type) + ".TMP");
  // A fault of the installed model or of the move onto the location closes the screen after its
  // message; one of the set's own file while it is written ends the run only, the screen staying
  // for another run.
  auto failed = [&](files::FileStatus st, bool close = true) {
    (void)files::delete_file(temp);   // a temporary file left behind goes with the next save
    out.message = sj("書き込み中にエラー発生！ 保存を中止します。\r") + sj("ｴﾗｰﾌｧｲﾙ：外部科目モデル") +
                  sj(kSaveLabels[type - 1]) + status_text(st);
    out.close_screen = close;
    return out;
  };
  auto write_failed = [&](files::FileStatus st) { return failed(st, false); };

  files::KeyedFile set(SNR::decl(*common::model_file_id(type)));
  (void)files::delete_file(temp);   // one a killed save left
  if (files::FileStatus st = set.open(temp, files::OpenMode::Output); !st.ok()) return write_failed(st);
  if (files::file_exists(model_path) != files::FsResult::Ok) {
    out.model_missing = true;
  } else {
    files::KeyedFile model(SNR::decl(*common::model_file_id(type)));
    files::FileStatus st = model.open(model_path, files::OpenMode::Input);
    if (!st.ok()) {
      files::ignore(set.close(), "the temporary file is deleted");
      return failed(st);
    }
    bool write_fault = false;
    st = model.start(SNR::Rec(), files::Rel::GE);
    while (st.ok()) {
      const files::Got<SNR::Rec> got = model.next<SNR::Rec>();
      st = got.status();
      if (!got) break;
      const SNR::Rec& r = *got;
      if (r.get_int(SNR::NR_KMCD2) != 0) continue;       // sub-accounts stay at home
      if (files::FileStatus ws = set.write(r); !ws.ok()) {
        st = ws;
        write_fault = true;
        break;
      }
      ++out.records;
      if (progress && out.records % 10 == 0) progress(out.records);
    }
    files::ignore(model.close(), "opened for input: nothing to commit");
    if (!st.ok() && st != files::status::kAtEnd && st != files::status::kNotFound) {
      files::ignore(set.close(), "the temporary file is deleted");
      return write_fault ? write_failed(st) : failed(st);
    }
  }
  if (files::FileStatus st = set.close(); !st.ok()) return write_failed(st);
  if (files::replace_file(temp, target) != files::FsResult::Ok) return failed(files::status::kFailed);
  out.ok = true;
  return out;
}

ModelOutcome register_model(int type, std::string_view location, const Progress& progress) {
  ModelOutcome out;
  const std::string label = sj(kLabels[type - 1]);
  const std::string medium_file = common::at_location(location, model_set_file(type));
  auto refuse = [&](std::string message) {
    out.message = std::move(message);
    return out;
  };

  // The medium's file, read whole and checked record by record first.
  std::map<int, std::string> codes;   // main account -> its code
  {
    files::KeyedFile set(SNR::decl(*common::model_file_id(type)));
    files::FileStatus st = set.open(medium_file, files::OpenMode::Input);
    if (!st.ok())
      return refuse(sj("外部科目モデルのファイルが読めません！\r") + std::string(text::rtrim(medium_file)) + status_text(st));
    int n = 0;
    st = set.start(SNR::Rec(), files::Rel::GE);
    while (st.ok()) {
      const files::Got<SNR::Rec> got = set.next<SNR::Rec>();
      st = got.status();
      if (!got) break;
      const SNR::Rec& r = *got;
      ++n;
      const std::string_view v = r.view();
      if (!digits(v.substr(0, 9)) || v.substr(3, 3) != "000" || codes.count(static_cast<int>(r.get_int(SNR::NR_KMCD1)))) {
        files::ignore(set.close(), "opened for input: nothing to commit");
        return refuse(sj("外部科目モデルのファイルが正しくありません！\r") + std::string(text::rtrim(medium_file)) + sj("　") +
                      std::to_string(n) + sj("件目（科目コード ") + std::string(v.substr(0, 6)) + sj("）"));
      }
      codes[static_cast<int>(r.get_int(SNR::NR_KMCD1))] = std::string(v.substr(6, 3));
    }
    files::ignore(set.close(), "opened for input: nothing to commit");
    if (st != files::status::kAtEnd && st != files::status::kNotFound)
      return refuse(sj("外部科目モデルのファイルが読めません！\r") + std::string(text::rtrim(medium_file)) + status_text(st));
  }

  // The installed model: every main account with the code it would end with.
  common::FileIds ids;
  files::KeyedFile model(SNR::decl(*common::model_file_id(type)));
  const std::string model_path = ids.fget_prc(*common::model_file_id(type));
  auto file_fault = [&](files::FileStatus st) {
    // The model held by another program past the wait: in use, and the screen stays to register again.
    if (st == files::status::kLocked) return refuse(common::in_use_retry_text(common::file_label(model_path), "保存を中止します。", st));
    out.close_screen = true;
    // A fault reading the installed model; the builders' line has one blank before the code's
    // name where the others have two.
    return refuse(sj("登録中にエラー発生！ 保存を中止します。\r") + sj("ｴﾗｰﾌｧｲﾙ：外部科目モデル") + label +
                  sj(type == 2 ? " ｴﾗｰｺｰﾄﾞ：" : "  ｴﾗｰｺｰﾄﾞ：") + std::string(st.str()));
  };
  if (files::FileStatus st = model.open(model_path, files::OpenMode::IO); !st.ok()) return file_fault(st);
  std::vector<CodeRow> rows;          // the main accounts the medium gives a code
  std::vector<std::string> final_codes;
  int passes = 0;
  files::FileStatus st = model.start(SNR::Rec(), files::Rel::GE);
  while (st.ok()) {
    const files::Got<SNR::Rec> got = model.next<SNR::Rec>();
    st = got.status();
    if (!got) break;
    const SNR::Rec& r = *got;
    if (r.get_int(SNR::NR_KMCD2) != 0) continue;
    const int main = static_cast<int>(r.get_int(SNR::NR_KMCD1));
    const auto it = codes.find(main);
    if (it != codes.end()) {
      rows.push_back({main, Decimal(static_cast<long long>(std::stoi(it->second))), std::nullopt});
      final_codes.push_back(it->second);
    } else {
      final_codes.push_back(std::string(r.view().substr(6, 3)));
    }
    if (progress && ++passes % 10 == 0) progress(passes);
  }
  if (st != files::status::kAtEnd && st != files::status::kNotFound) {
    files::ignore(model.close(), "nothing was written");
    return file_fault(st);
  }
  // No two main accounts may end with one code (000, no code, counts too).  The code named is that
  // of the first account in key order whose code a later account repeats.
  std::map<std::string, int> count;
  for (const std::string& c : final_codes) ++count[c];
  for (const std::string& c : final_codes)
    if (count[c] > 1) {
      files::ignore(model.close(), "nothing was written");
      return refuse(sj("外部コードが重複しています！ 外部モデル（") + label + sj("）の登録を中止します。\r重複コード＝") + c);
    }
  files::FileStatus why = files::status::kOk;
  const std::string failed = store_codes(model, rows, "保存を中止します。", &why);
  files::ignore(model.close(), "the unit committed or was given up before");
  if (why == files::status::kLocked) return refuse(failed);
  if (!failed.empty()) {
    out.close_screen = true;
    return refuse(sj("登録中にエラー発生！ 保存を中止します。\r") + failed);
  }
  out.records = static_cast<int>(rows.size());
  out.ok = true;
  return out;
}

}  // namespace hrb::accounts
