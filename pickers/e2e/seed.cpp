// PKSEED: screens of the scenario tests only, never part of an installation.
//
//   PKSEED   opened on the company the scenario has just created through the setup menu, gives
//            it a small chart of accounts, general and per-account descriptions and a journal of
//            five slips with a sticky note, and makes the description models the model editors
//            work on (the account model "SNR ", ST1, SNR1 and ST21), all through the file layer,
//            and closes itself.
//   PKCALL   opens the description picker, the journal search and the journal dictionary as the
//            entry screens do and shows what each left in its shared record.
//   HRB991   the per-account description model tool's screen, which the real tool shows as the
//            start screen of a program of its own, so that the scenarios can drive it too.
#include <string>
#include <vector>

#include "accounts/common/description_screen.h"
#include "testing/company/company.h"
#include "common/records/dfs.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/snr.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace seed = fixture;

struct Account {
  int main, sub, external, kind;
  const char* name;
  const char* short_name;
};
constexpr Account kChart[] = {
    {100, 0, 100, 0, "現金", "現金"},     {102, 0, 102, 1, "当座預金", "当座"}, {102, 1, 102, 2, "甲銀行", "甲銀行"},
    {109, 0, 109, 0, "売掛金", "売掛金"}, {301, 0, 301, 0, "買掛金", "買掛金"}, {501, 0, 511, 0, "売上高", "売上"},
    {745, 0, 745, 0, "通信費", "通信費"},
};

struct Line {
  int slip, line;
  long long date;
  int debit, credit;
  long long amount;
  const char* text;
  int noted;
};
constexpr Line kJournal[] = {
    {1, 0, 20240405, 100000, 501000, 50000, "現金売上", 0},   {2, 0, 20240420, 745000, 100000, 8000, "電話代", 1},
    {3, 1, 20240510, 109000, 501000, 120000, "掛売上　Ａ社", 0}, {3, 2, 20240510, 100000, 109000, 30000, "Ａ社回収", 0},
    {4, 1, 20240601, 102001, 100000, 10000, "預入", 0},        {4, 9, 20240601, 745000, 102001, 220, "振込手数料", 0},
    {5, 0, 20240615, 301000, 102001, 45000, "買掛金支払", 0},
};

void fill() {
  std::vector<DKM::Rec> km;
  for (const Account& a : kChart) km.push_back(seed::account_record(a.main, a.sub, a.external, a.name, a.short_name, 0, a.kind));
  seed::write_file(DKM::decl(), "DKM ", km);

  std::vector<DTM::Rec> tm;
  static const char* const kGeneral[] = {"現金売上", "掛売上", "電話代", "家賃", "振込手数料", "", "普通預金預入"};
  for (int c = 1; c <= 7; ++c) tm.push_back(seed::description(c, kGeneral[c - 1]));
  seed::write_file(DTM::decl("DTM"), "DTM ", tm);
  seed::write_file(DTK::decl("DTK"), "DTK ",
                   std::vector<DTK::Rec>{seed::account_descriptions(100, 0, {"小口現金補充", "現金過不足"}),
                                         seed::account_descriptions(501, 0, {"店頭売上", "通信販売"})});

  std::vector<DMT::Rec> mt;
  for (int side = 0; side <= 1; ++side)
    for (const Line& l : kJournal) {
      DMT::Rec r = seed::posting_line(side, l.slip, l.line, l.date, side == 0 ? l.debit : l.credit,
                                 side == 0 ? l.credit : l.debit, l.amount, l.text);
      r.set(DMT::MT_FSFLG, l.noted);
      mt.push_back(r);
    }
  seed::write_file(DMT::decl(), "DMT ", mt);
  DFS::Rec note;
  note.initialize();
  note.set(DFS::FS_SLIP_NO, 2);
  note.set(DFS::FS_MEMO, sj("４月分の請求書"));
  seed::write_file(DFS::decl(), "DFS ", std::vector<DFS::Rec>{note});

  // The models of the model editors.
  seed::write_file(DKM::decl(), "SNR ", km);
  seed::write_file(DTM::decl("ST1"), "ST1 ", std::vector<DTM::Rec>{seed::description(1, "モデル売上"), seed::description(2, "モデル仕入")});
  seed::write_file(DTK::decl("ST21"), "ST21", std::vector<DTK::Rec>{seed::account_descriptions(100, 0, {"モデル現金"})});
  seed::write_file(SNR::decl("SNR1"), "SNR1", seed::model_of(km));
}

class PKSEED : public form::Program {
 public:
  explicit PKSEED(form::Runtime& rt) : Program(rt, form::FormDef("PKSEED", sj("テスト用事業所"), {0, 0, 200, 100})) {
    on("PKSEED-OPENED", [this] {
      fill();
      close_myself();
    });
  }
};

// The caller: what the entry screens write before they open a picker, and what they find in
// its shared record when it has closed.
class PKCALL : public form::Program {
 public:
  explicit PKCALL(form::Runtime& rt) : Program(rt, layout()) {
    on("PKCALL-CLOSECHILD", &PKCALL::closechild);
    on("B-MEMO-CLICK", [this] { call("MEMOPICK"); });
    on("B-FIND-CLICK", [this] { call("JRFIND"); });
    on("B-DICT-CLICK", [this] { call("JRDICT"); });
  }

 private:
  static form::FormDef layout() {
    form::FormDef f("PKCALL", sj("呼出元"), {20, 20, 420, 200});
    f.font(sj("ＭＳ ゴシック"), 12);
    f.label("LABEL1", {10, 10, 150, 20}, sj("区分 借方 貸方"));
    f.field("I-KBN", {10, 34, 20, 20}, "9").text("0");
    f.field("I-KAR", {40, 34, 60, 20}, "999999").text("100000");
    f.field("I-KAS", {110, 34, 60, 20}, "999999").text("511000");
    f.label("LABEL2", {190, 10, 100, 20}, sj("検索科目"));
    f.field("I-KMCD", {190, 34, 40, 20}, "999").text("0");
    f.button("B-MEMO", {10, 64, 120, 26}, sj("摘要一覧"));
    f.button("B-FIND", {140, 64, 120, 26}, sj("仕訳検索"));
    f.button("B-DICT", {270, 64, 120, 26}, sj("仕訳辞書"));
    f.label("L-ANSWER", {10, 100, 400, 60});
    return f;
  }

  void call(const char* screen_name) {
    if (std::string_view(screen_name) == "MEMOPICK") {
      auto& th = shared::record<TEKIYOUHYOUJI_COMMON_AREA>();
      th.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KBN, field("I-KBN").value());
      const long long kar = field("I-KAR").value().to_int(), kas = field("I-KAS").value().to_int();
      th.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAR1, kar / 1000);
      th.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAR2, kar % 1000);
      th.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAS1, kas / 1000);
      th.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAS2, kas % 1000);
    } else if (std::string_view(screen_name) == "JRFIND") {
      shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_KMCD, field("I-KMCD").value());
    }
    child_ = screen_name;
    if (open_screen(std::string(screen_name) + ".DLL", screen_name) >= 0) set_screen_enabled(false);
  }

  void closechild() {
    set_screen_enabled(true);
    std::string shown;
    if (child_ == "MEMOPICK") {
      const auto& th = shared::record<TEKIYOUHYOUJI_COMMON_AREA>();
      shown = "TH " + std::string(th.view().substr(0, 16)) + " " + std::string(text::rtrim(th.get(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI)));
    } else if (child_ == "JRFIND") {
      shown = "JRF " + shared::record<JRFIND_COMMON_AREA>().str();
    } else {
      using SW = JRDICT_COMMON_AREA;
      const auto& d = shared::record<SW>();
      shown = "SWJ " + std::string(d.view().substr(0, 1));
      for (int n = 1; n <= 7; ++n) {
        const std::string_view t = text::rtrim(d.get(SW::SWJ_TEKI1.at(n)));
        const Decimal r = d.get(SW::SWJ_KINGKR.at(n)), s = d.get(SW::SWJ_KINGKS.at(n));
        if (d.get(SW::SWJ_KAR1.at(n)).is_zero() && d.get(SW::SWJ_KAS1.at(n)).is_zero() && t.empty() && r.is_zero() && s.is_zero())
          continue;
        shown += " / " + std::to_string(n) + ": " + std::to_string(d.get_int(SW::SWJ_KAR1.at(n))) + " " +
                 std::to_string(r.to_int()) + " " + std::to_string(d.get_int(SW::SWJ_KAS1.at(n))) + " " +
                 std::to_string(s.to_int()) + " " + std::string(t);
      }
    }
    label("L-ANSWER").set_text(shown);
  }

  std::string child_;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::PKSEED>("PKSEED");
  r.add<hrb::PKCALL>("PKCALL");
  r.add("HRB991", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::descriptions::DescriptionScreen>(rt, hrb::descriptions::Variant::ModelTool);
  });
}
