#include "store/companyset/location_texts.h"

#include <algorithm>
#include <filesystem>

#include "common/media_location.h"
#include "runtime/text/text.h"

namespace hrb::companyset {

std::string not_ready_text(Readiness r, LocationUse use, std::string_view location, const ProbeFailure& why) {
  const bool save = use == LocationUse::Save;
  switch (r) {
    case Readiness::ReadOnly: return sj("保存装置(USB)等に書き込み保護がかかっています。解除してください。");
    case Readiness::Full:
      // The code of the probe's call the medium refused for want of room, where one did.
      return sj("保存装置(USB)等に空きがありません") +
             (why.status.ok() ? std::string() : sj("（ｺｰﾄﾞ=") + std::string(why.status.str()) + sj("）")) +
             sj("。空きを作ってからＯＫを押してください。");
    case Readiness::Failed:
      return sj("保存装置(USB)等の書き込み中にエラー発生！") + error_file_line(why.file, why.status) + "\r" +
             sj("正しい保存装置(USB)等をセットしてください。");
    case Readiness::NoFolder: {
      const std::string typed(text::rtrim(location));
      const char drive = common::location_drive(typed);
      const std::filesystem::path own = drive != 0 && typed.size() == 2 ? installation_drive(drive) : std::filesystem::path();
      if (!own.empty()) {
        // The folder the letter stands for: the installation's (drives\F), by its name there.
        std::string folder = own.generic_string();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        return sj("保存場所のフォルダ（ﾌﾟﾛｸﾞﾗﾑの") + sj(folder) + sj("）がありません。") +
               (save ? sj("フォルダを作成してからＯＫを押してください。") : sj("保存場所を確かめてからＯＫを押してください。"));
      }
      return save ? sj("保存場所のフォルダがありません。フォルダを作成してからＯＫを押してください。")
                  : sj("保存場所のフォルダがありません。保存装置(USB)等をセットしてからＯＫを押してください。");
    }
    default: return sj("保存装置(USB)等が入っていません。セットしてください。");
  }
}

std::string error_file_line(std::string_view file, files::FileStatus status) {
  std::string line = "\r" + sj("ｴﾗｰﾌｧｲﾙ：") + sj(file);
  if (!status.ok()) line += "  " + sj("ｺｰﾄﾞ=") + std::string(status.str());
  return line;
}

}  // namespace hrb::companyset
