#include "common/in_use.h"

#include <utility>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/unreadable.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::common {

std::string_view label_of(std::string_view fid) {
  if (const CompanyFile* f = company_file(fid)) return f->label;
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"SCMK", "コントロールファイル"}, {"SCMS", "管理ファイル"}, {"SZR ", "税率マスタ"}, {"SLS ", "登録リストファイル"},
      {"SKP ", "集計パラメータ"}, {"SKR ", "減価償却率マスタ"}, {"SKRS", "新固定資産償却率マスタ"},
      {"SKTM", "固定資産テーブルモデル"}, {"SNR1", "科目モデル"}, {"SNR2", "科目モデル"}, {"SNR3", "科目モデル"},
      {"SNR4", "科目モデル"}, {"ST1 ", "摘要モデル"}, {"ST21", "科目別摘要モデル"}, {"ST22", "科目別摘要モデル"},
      {"ST23", "科目別摘要モデル"}, {"ST24", "科目別摘要モデル"}};
  for (const auto& [id, label] : kNames)
    if (id == fid) return label;
  return {};
}

std::string file_label(std::string_view name) {
  name = text::rtrim(name);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // A data file, or its work name under which a company's commit makes it anew ("D0012KM.NEW").
  if (is_data_file_name(name) || is_data_file_name(name, ".NEW")) {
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

namespace {

// `first` (CP932), then after a blank line `stopped` when given and the line that the run can be
// made again.
std::string with_retry(std::string first, std::string_view stopped) {
  first += "\r\r";
  if (!stopped.empty()) first += sj(stopped) + "\r";
  return first + sj("他のプログラムの処理が終わってから、もう一度行ってください。");
}

}  // namespace

std::string in_use_retry_text(std::string_view what, std::string_view stopped, files::FileStatus st) {
  return with_retry(in_use_text(what, st), stopped);
}

std::string open_failure_text(std::string_view what, files::FileStatus st) {
  const std::string closing = "\r\r" + sj("画面を閉じます。");
  if (st == files::status::kNoPermission) return read_only_text(what, st) + closing;
  return sj(what) + sj("を開けません。") + " " + sj("ｺｰﾄﾞ=") + std::string(st.str()) + kind_line(st) + closing;
}

std::string company_changed_text() {
  return sj("他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、もう一度行ってください。");
}

std::string company_changed_on_screen_text() {
  return sj("他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
}

bool told_if_changed(form::Program& screen, const CompanyPin& pin) {
  if (pin.as_named() || !first_told_of(pin.now())) return false;
  screen.message_box(company_changed_on_screen_text());
  return true;
}

std::string another_program_text(std::string_view first, std::string_view stopped) { return with_retry(sj(first), stopped); }

std::string failure_text(files::FileStatus st, std::string_view what, std::string_view own, std::string_view stopped) {
  return st == files::status::kLocked ? in_use_retry_text(what, stopped, st) : std::string(own);
}

std::string read_only_text(std::string_view what, files::FileStatus st) {
  return sj(what) + sj("に書き込めません（データフォルダまたはファイルが読取専用です）。") + " " + sj(code_text(st));
}

std::string read_failure_text(std::string_view what, std::string_view path, files::FileStatus st, std::string_view own) {
  if (st == files::status::kLocked) return in_use_text(what, st);
  if (system_failure(st) || st == files::status::kNoPermission) return unreadable_text(what, path, st);
  return std::string(own);
}

std::string commit_failure_text(files::FileStatus st, const std::filesystem::path& file, std::string_view own,
                                std::string_view stopped) {
  const std::string what = file_label(file.string());
  if (st == files::status::kLocked) return in_use_retry_text(what, stopped, st);
  std::string text;
  if (st == files::status::kDamaged) text = unreadable_text(what, file.filename().string(), st);
  else if (st == files::status::kNoPermission) text = read_only_text(what, st);
  else return std::string(own);
  if (!stopped.empty()) text += "\r\r" + sj(stopped);
  return text;
}

std::string file_failure_text(std::string_view own, std::string_view what, std::string_view path, files::FileStatus st) {
  namespace fs = files::status;
  if (st == fs::kLocked) return in_use_retry_text(what, {}, st);
  if (st == fs::kDamaged) return unreadable_text(what, path, st);
  std::string text = std::string(own) + " " + sj(code_text(st));
  // A text that is the full disk's own line already says it.
  if (!(st == fs::kNoSpace && own == sj("ディスク容量不足で続行出来ません"))) text += kind_line(st);
  return text;
}

std::string kind_line(files::FileStatus st) {
  if (st == files::status::kNoSpace) return "\r" + sj("ディスク容量不足で続行出来ません");
  if (st == files::status::kNoPermission) return "\r" + sj("データフォルダとファイルに読み書きができるか確認してください。");
  return {};
}

std::string code_and_kind(files::FileStatus st) { return sj(code_text(st)) + kind_line(st); }

std::string disk_failure_text(std::string_view what, std::string_view path, files::FileStatus st, bool reading,
                              std::string_view stopped) {
  // Another program's lock is no fault of the file: told as every writer tells a file in use.
  if (st == files::status::kLocked) return in_use_retry_text(what, stopped, st);
  const std::string own = st == files::status::kNoSpace ? sj("ディスク容量不足で続行出来ません")
                          : reading                     ? sj(what) + sj("の読み込み中にエラー発生！")
                                                        : sj(what) + sj("の書き込み中にエラー発生！");
  std::string text = std::string(text::rtrim(path)) + "\r\n\r\n" + file_failure_text(own, what, path, st);
  if (!stopped.empty()) text += "\r\r" + sj(stopped);
  return text;
}

std::string rest_at_next_start_text(std::string_view done, std::string_view what, std::string_view path,
                                    files::FileStatus st) {
  const std::string failure = st == files::status::kLocked ? std::string(text::rtrim(path)) + "\r\n\r\n" + in_use_text(what, st)
                                                           : disk_failure_text(what, path, st);
  return sj(done) + "\r\r" + failure + "\r\r" +
         sj("残りの書き込みは次回の起動時に行います。プログラムを終了し、起動し直してください。");
}

files::FileStatus lock_for_writing(const std::vector<files::KeyedFile*>& files, std::string& told, std::string_view stopped) {
  files::KeyedFile* refused = nullptr;
  const files::FileStatus st = files::begin_unit(files, &refused);
  if (st == files::status::kLocked && refused) told = in_use_retry_text(file_label(refused->host_path().string()), stopped, st);
  return st;
}

std::string in_use_question_text(std::string_view what, std::string_view question, files::FileStatus st) {
  return in_use_text(what, st) + "\r\r" + sj(question);
}

std::string own_failure_text(std::string_view own, std::string_view fid, files::FileStatus st) {
  const std::string_view what = label_of(fid);
  const std::string label = sj(what);
  std::string text(own);
  if (!label.empty() && text.find(label) == std::string::npos) text += sj("（") + label + sj("）");
  return failure_text(st, what, text + " " + code_and_kind(st));
}

}  // namespace hrb::common
