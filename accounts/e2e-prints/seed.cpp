// E2EPRSEED: a screen of the print scenarios only, never part of an installation.  The scenarios
// open it on the company they have just created through the setup menu: it replaces the
// company's account master by a small chart of accounts (opening balances, a main account with
// two sub-accounts, accounts with journal postings), its journal by those postings and its
// general and per-account descriptions by a few, all through the file layer, and closes itself.
#include <vector>

#include "testing/company/company.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace seed = fixture;

struct Account {
  int main, sub, external, kind, side;
  const char* name;
  long long debit, credit;      // opening balances
  long long posted;             // debit total of period 1 (journal postings)
};
// 当座預金 (102) has two sub-accounts; 売掛金 and 売上高 carry the postings of slip 1; the
// external code of 定期預金 (103) is 105.
constexpr Account kChart[] = {
    {100, 0, 100, 0, 0, "現金", 120000, 0, 0},       {102, 0, 102, 1, 0, "当座預金", 500000, 0, 0},
    {102, 1, 102, 2, 0, "甲銀行", 300000, 0, 0},     {102, 2, 102, 2, 0, "乙銀行", 200000, 0, 0},
    {103, 0, 105, 0, 0, "定期預金", 0, 0, 0},        {109, 0, 109, 0, 0, "売掛金", 0, 0, 50000},
    {201, 0, 201, 0, 0, "建物", 0, 0, 0},            {301, 0, 301, 0, 1, "買掛金", 0, 80000, 0},
    {407, 0, 407, 0, 1, "元入金", 0, 0, 0},          {501, 0, 501, 0, 1, "売上高", 0, 0, 50000},
    {601, 0, 601, 0, 0, "仕入高", 0, 0, 0},          {701, 0, 701, 0, 0, "給料賃金", 0, 0, 0},
    {745, 0, 745, 0, 0, "通信費", 0, 0, 0},          {901, 0, 901, 0, 0, "外注工賃", 0, 0, 0},
};

void fill() {
  std::vector<DKM::Rec> km;
  for (const Account& a : kChart) {
    DKM::Rec r = seed::account_record(a.main, a.sub, a.external, a.name, {}, a.side, a.kind);
    r.set(DKM::KM_KSZR, a.debit);
    r.set(DKM::KM_KSZS, a.credit);
    r.set((a.side == 0 ? DKM::KM_TTKR : DKM::KM_TTKS).at(1), a.posted);
    km.push_back(r);
  }
  seed::write_file(DKM::decl(), "DKM ", km);
  seed::write_file(DMT::decl(), "DMT ",
                   std::vector<DMT::Rec>{seed::posting_line(0, 1, 0, 20240115, 109000, 501000, 50000, "掛売上"),
                                         seed::posting_line(1, 1, 0, 20240115, 501000, 109000, 50000, "掛売上")});
  std::vector<DTM::Rec> tm;
  const char* general[] = {"現金売上", "", "預金預入", "電気代", "通信費"};
  for (int i = 0; i < 5; ++i) tm.push_back(seed::description(i + 1, general[i]));
  seed::write_file(DTM::decl("DTM"), "DTM ", tm);
  seed::write_file(DTK::decl("DTK"), "DTK ",
                   std::vector<DTK::Rec>{seed::account_descriptions(100, 0, {"小口現金補充", "両替"}),
                                         seed::account_descriptions(102, 1, {"預入", "引出", "振込手数料"}),
                                         seed::account_descriptions(103, 0, {"満期解約"})});
}

class E2EPRSEED : public form::Program {
 public:
  explicit E2EPRSEED(form::Runtime& rt) : Program(rt, form::FormDef("E2EPRSEED", sj("テスト用事業所"), {0, 0, 200, 100})) {
    on("E2EPRSEED-OPENED", [this] {
      fill();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2EPRSEED>("E2EPRSEED"); }
