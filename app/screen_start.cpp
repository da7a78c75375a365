#include "app/screen_start.h"

#include "runtime/text/text.h"

namespace hrb::app {

std::string screen_start_refusal(const std::vector<std::string>& args, form::Registry& registry) {
  const std::string end = sj("\rプログラムを終了します。");
  if (args.size() != 2)
    return sj("起動の指定が違います。画面を一つ開くときは、モジュールと画面の名前を指定してください"
              "（例: WINNR HRB930.DLL HRB930）。") +
           end;
  const std::string& library = args[0];
  const std::string& screen = args[1];
  // A folder or a drive in the name would let the program load a library from elsewhere.
  if (library.find_first_of("/\\:") != std::string::npos)
    return sj("モジュールはフォルダを付けずに名前だけで指定してください（例: HRB930.DLL）：") + library + end;
  switch (registry.find(library, screen, nullptr)) {
    case form::Registry::Found::Ok: return {};
    case form::Registry::Found::NoLibrary:
      return sj("モジュール「") + library + sj("」はインストールフォルダにありません。") + end;
    case form::Registry::Found::NotScreens:
      return sj("モジュール「") + library + sj("」は画面のモジュールではありません。") + end;
    case form::Registry::Found::Unloadable:
      return sj("モジュール「") + library + sj("」を読み込めません。") + end;
    case form::Registry::Found::NoScreen:
      return sj("モジュール「") + library + sj("」に画面「") + screen + sj("」はありません。") + end;
  }
  return {};
}

}  // namespace hrb::app
