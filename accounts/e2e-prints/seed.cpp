// E2EPRSEED: a screen of the print scenarios only, never part of an installation.  When it opens
// it makes company 0001 current with a small chart of accounts (opening balances, a main account
// with two sub-accounts, accounts with journal postings), the journal postings themselves, and
// general and per-account descriptions, all through the file layer, and closes itself.
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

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

template <class Rec>
void write_all(const files::FileDecl& decl, const std::string& path, const std::vector<Rec>& recs) {
  files::KeyedFile f(decl);
  if (f.open(path, files::OpenMode::Output) != "00") return;
  for (const Rec& r : recs) f.write(r);
  f.close();
}

void seed() {
  std::filesystem::create_directories("DATA");
  files::RelativeFile cmk(CMK::kSize);
  CMK::Rec control;
  control.initialize();
  const bool exists = cmk.open(common::kControlFile, files::OpenMode::IO) == "00" && cmk.read(1, control.data()) == "00";
  if (!exists) {
    cmk.close();
    control = CMK::Rec();
    control.initialize();
    cmk.open(common::kControlFile, files::OpenMode::Output);
  }
  control.set(CMK::CMK_FILE_NO, 1);
  exists ? cmk.rewrite(1, control.data()) : cmk.write(1, control.data());
  cmk.close();

  common::FileIds ids;
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KEY, 1);
  jm.set(DJM::JM_JCOD, 101);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  jm.set(DJM::JM_RKBN, 2);
  jm.set(DJM::JM_KYMD, 20240101);
  for (int p = 1; p <= 20; ++p) {
    const int month = (p - 1) % 12 + 1, year = 2024 + (p - 1) / 12;
    const int last[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long long date = year * 10000LL + month * 100 + last[month - 1];
    if (p == 13) date = 20241231;
    if (p == 14) date = 20241299;
    jm.set(DJM::JM_SYMD.at(p), Decimal(date));
  }
  jm.set(DJM::JM_BUSINESS_TYPE, 1);
  write_all(DJM::decl(), ids.fget_prc("DJM "), std::vector<DJM::Rec>{jm});

  std::vector<DKM::Rec> km;
  for (const Account& a : kChart) {
    DKM::Rec r = accounts::new_account(a.main, a.sub);
    r.set(DKM::KM_GBCD, a.external);
    r.set(DKM::KM_HJKB, a.kind);
    r.set(DKM::KM_TSSW, a.side);
    r.set(DKM::KM_NAM, sj(a.name));
    r.set(DKM::KM_RNAM, sj(a.name));
    r.set(DKM::KM_KSZR, Decimal(a.debit));
    r.set(DKM::KM_KSZS, Decimal(a.credit));
    if (a.side == 0) r.set(DKM::KM_TTKR.at(1), Decimal(a.posted));
    else r.set(DKM::KM_TTKS.at(1), Decimal(a.posted));
    km.push_back(r);
  }
  write_all(DKM::decl(), ids.fget_prc("DKM "), km);

  std::vector<DMT::Rec> mt;
  for (int kind : {0, 1}) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KMCD, kind == 0 ? 109000 : 501000);
    p.set(DMT::MT_SWDT, 20240115);
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, 1);
    p.set(DMT::MT_TKMC, kind == 0 ? 501000 : 109000);
    p.set(DMT::MT_AMOUNT, Decimal(50000));
    p.set(DMT::MT_DESC1, sj("掛売上"));
    mt.push_back(p);
  }
  write_all(DMT::decl(), ids.fget_prc("DMT "), mt);

  std::vector<DTM::Rec> tm;
  const char* general[] = {"現金売上", "", "預金預入", "電気代", "通信費"};
  for (int i = 0; i < 5; ++i) {
    DTM::Rec r;
    r.set(DTM::TM_TKNO, i + 1);
    r.set(DTM::TM_TEKI, sj(general[i]));
    tm.push_back(r);
  }
  write_all(DTM::decl("DTM"), ids.fget_prc("DTM "), tm);

  std::vector<DTK::Rec> tk;
  auto texts = [&](int code, std::vector<const char*> t) {
    DTK::Rec r;
    r.initialize();
    r.set(DTK::TK_KMCD, code);
    for (std::size_t i = 0; i < t.size(); ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), sj(t[i]));
    tk.push_back(r);
  };
  texts(100000, {"小口現金補充", "両替"});
  texts(102001, {"預入", "引出", "振込手数料"});
  texts(103000, {"満期解約"});
  write_all(DTK::decl("DTK"), ids.fget_prc("DTK "), tk);
}

class E2EPRSEED : public form::Program {
 public:
  explicit E2EPRSEED(form::Runtime& rt) : Program(rt, form::FormDef("E2EPRSEED", sj("テスト用事業所"), {0, 0, 200, 100})) {
    on("E2EPRSEED-OPENED", [this] {
      seed();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2EPRSEED>("E2EPRSEED"); }
