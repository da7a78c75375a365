#include "common/changed_since_loaded.h"

#include "runtime/text/text.h"

namespace hrb::common {

std::string changed_since_loaded_text() {
  return sj("他のプログラムが、このデータを変更しました。\r"
            "（この画面に読み込んだ後の変更です。）\r"
            "入力した内容は登録していません。");
}

std::string load_again_text() {
  return changed_since_loaded_text() +
         sj("\r\r変更後のデータを読み込み直しますか？\r"
            "「いいえ」と答えると、入力した内容を画面に残します。\r"
            "（このままでは登録できません。）");
}

bool ask_to_load_again(form::Program& screen) {
  return screen.ask_to_drop(load_again_text(), screen.screen().caption(), form::box::IconExclamation);
}

}  // namespace hrb::common
