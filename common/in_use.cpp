#include "common/in_use.h"

#include <utility>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/unreadable.h"
#include "runtime/text/text.h"

namespace hrb::common {

std::string_view label_of(std::string_view fid) {
  if (const CompanyFile* f = company_file(fid)) return f->label;
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"SCMK", "コントロールファイル"}, {"SCMS", "管理ファイル"}, {"SZR ", "税率マスタ"}, {"SLS ", "登録リストファイル"}};
  for (const auto& [id, label] : kNames)
    if (id == fid) return label;
  return {};
}

std::string file_label(std::string_view name) {
  name = text::rtrim(name);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (is_data_file_name(name)) {
    // The id: the first letter and the letters after the four digits ("D0012KM.DAT": "DKM ").
    std::string fid = std::string(name.substr(0, 1)) + std::string(name.substr(5, name.size() - 5 - 4));
    for (char& c : fid)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    fid.resize(4, ' ');
    if (const std::string_view label = label_of(fid); !label.empty()) return std::string(label);
  }
  return std::string(name);
}

std::string in_use_text(std::string_view what, files::FileStatus st) {
  return sj(what) + sj("は他のプログラムが使用中です。") + " " + sj(code_text(st));
}

std::string in_use_retry_text(std::string_view what, std::string_view stopped, files::FileStatus st) {
  std::string text = in_use_text(what, st) + "\r\r";
  if (!stopped.empty()) text += sj(stopped) + "\r";
  return text + sj("他のプログラムの処理が終わってから、もう一度行ってください。");
}

std::string in_use_question_text(std::string_view what, std::string_view question, files::FileStatus st) {
  return in_use_text(what, st) + "\r\r" + sj(question);
}

}  // namespace hrb::common
