/*
 * Builds Shift-JIS records from fixed figures and UTF-8 texts and writes them as whole data files
 * under DATA, relative to the current folder. Every writer ends in write_records, which makes its
 * file anew, so a second call replaces the earlier contents instead of adding to them. The readers
 * load the same files back and give a default record where a single one is wanted and none is
 * found. small_installation runs the writers together; a test then overwrites single files to suit
 * its case.
 */
#include "testing/company/installation.h"

#include "common/file_ids.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/sktm.h"
#include "runtime/text/text.h"

namespace hrb::fixture {

std::string data_path(std::string_view id, int number) { return "DATA\\" + common::data_file_name(id, number); }

// Eras fill the table from entry 1 in the order given, numbered from "1". The table has six
// entries, so `eras` must not hold more than six.
void write_management(std::vector<std::pair<std::string, int>> eras) {
  SCMS::Rec r;
  r.initialize();
  r.set(SCMS::CMS_KEY, 1);
  // Blanks all six names first, so that entries beyond the given eras show no name.
  for (int i = 1; i <= 6; ++i) r.set(SCMS::CMS_NENGOUNM.at(i), "    ");
  for (std::size_t i = 0; i < eras.size(); ++i) {
    r.set(SCMS::CMS_NENGOUKBN.at(static_cast<int>(i) + 1), std::to_string(i + 1));
    r.set(SCMS::CMS_NENGOUNM.at(static_cast<int>(i) + 1), sj(eras[i].first));
    r.set(SCMS::CMS_NENDIF.at(static_cast<int>(i) + 1), eras[i].second);
  }
  // The record type is spelled out because a braced list gives the template nothing to deduce it
  // from.
  write_records<SCMS::Rec>(SCMS::decl(), "DATA\\S0000CMS.DAT", {r});
}

SCMS::Rec management() {
  auto recs = read_all<SCMS::Rec>(SCMS::decl(), "DATA\\S0000CMS.DAT");
  return recs.empty() ? SCMS::Rec() : recs[0];
}

// Code 0 stands for the default: registration(3, ...) gets 300. A free entry still carries its
// code and the 2024 dates; only LS_DELKB tells it apart.
SLS::Rec registration(int n, std::string_view short_name_utf8, int code, bool free) {
  SLS::Rec r;
  r.initialize();
  r.set(SLS::LS_FLNO, n);
  r.set(SLS::LS_JCOD, code ? code : n * 100);
  r.set(SLS::LS_RNAM, sj(short_name_utf8));
  r.set(SLS::LS_NAME, sj(short_name_utf8));
  r.set(SLS::LS_KSYMD, 20240101);
  r.set(SLS::LS_KMYMD, 20241231);
  r.set(SLS::LS_DELKB, free ? 1 : 0);
  return r;
}

void write_list(const std::vector<SLS::Rec>& entries) { write_records(SLS::decl(), "DATA\\S0000LS.DAT", entries); }
std::vector<SLS::Rec> list_entries() { return read_all<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT"); }

SNR::Rec small_model_account(int code, int kind, std::string_view name, std::string_view short_name) {
  SNR::Rec r;
  r.initialize();
  r.set(SNR::NR_KMCD, code);
  // Codes are main * 1000 + sub, so the division drops the sub-account: 602001 gives 602.
  r.set(SNR::NR_GBCD, code / 1000);
  r.set(SNR::NR_KMSW, kind);
  // Main accounts from 300 up get 1: 309000 gives 1, 108000 gives 0.
  r.set(SNR::NR_TSSW, code / 1000 >= 300 ? 1 : 0);
  r.set(SNR::NR_YMD1, 19890401);
  r.set(SNR::NR_RZK1, 1110);
  r.set(SNR::NR_NAM, sj(name));
  r.set(SNR::NR_RNAM, sj(short_name));
  r.set(SNR::NR_YMD3, 20191001);
  r.set(SNR::NR_RZK3, 1130);
  r.data()[77] = '0';
  return r;
}

namespace {

// Codes rise without a repeat. Only 602 has a sub-account, hence kind 1 on 602000 and 2 on 602001.
// The type changes nothing but the sales name, 売上高3 for type 3, which lets a test see which model
// was used.
std::vector<SNR::Rec> small_model(int type) {
  return {small_model_account(0, 0, "", ""),
          small_model_account(101000, 0, "現金", "現金"),
          small_model_account(102000, 0, "当座預金", "当座預金"),
          small_model_account(107000, 0, "定期預金", "定期預金"),
          small_model_account(108000, 0, "受取手形", "受取手形"),
          small_model_account(309000, 0, "未払消費税", "未払消費税"),
          small_model_account(403000, 0, "資本準備金", "資本準備金"),
          small_model_account(407000, 0, "資本金", "資本金"),
          small_model_account(412000, 0, "事業主貸", "事業主貸"),
          small_model_account(413000, 0, "事業主借", "事業主借"),
          small_model_account(501000, 0, "売上高" + std::to_string(type), "売上"),
          small_model_account(601000, 0, "仕入高", "仕入"),
          small_model_account(602000, 1, "給料手当", "給料"),
          small_model_account(602001, 2, "給料手当", "給料"),
          small_model_account(701000, 0, "旅費交通費", "旅費"),
          small_model_account(899000, 0, "雑損失", "雑損失"),
          small_model_account(999000, 0, "終端", "終端")};
}

}  // namespace

void write_small_models() {
  for (int t = 1; t <= 4; ++t) {
    std::string id = "SNR" + std::to_string(t);
    write_records(SNR::decl(id), "DATA\\S0000NR" + std::to_string(t) + ".DAT", small_model(t));
    DTK::Rec k;
    k.initialize();
    k.set(DTK::TK_KMCD, 101000);
    k.set(DTK::TK_NAME.at(1), sj("小口現金"));
    // Copied after k is filled, so the two records differ only in code and first text.
    DTK::Rec k2 = k;
    k2.set(DTK::TK_KMCD, 501000);
    k2.set(DTK::TK_NAME.at(1), sj("売上" + std::to_string(t)));
    write_records<DTK::Rec>(DTK::decl("ST2" + std::to_string(t)), "DATA\\S0000T2" + std::to_string(t) + ".DAT", {k, k2});
  }
  std::vector<DTM::Rec> tm;
  for (int i = 1; i <= 3; ++i) tm.push_back(description(i, "摘要" + std::to_string(i)));
  write_records(DTM::decl("ST1"), "DATA\\S0000T1.DAT", tm);
  std::vector<SKTM::Rec> kt;
  // These are bare main codes, not multiplied by 1000, and small_model holds neither account.
  for (int code : {201, 202}) {
    SKTM::Rec r;
    r.initialize();
    r.set(SKTM::KTM_KMCD, code);
    r.set(SKTM::KTM_SYURUI, sj(code == 201 ? "建物" : "車両"));
    r.set(SKTM::KTM_SYOGEN, 95);
    kt.push_back(r);
  }
  write_records(SKTM::decl(), "DATA\\S0000KTM.DAT", kt);
}

DJM::Rec master_record(int code, std::string_view name_utf8) {
  DJM::Rec m;
  m.initialize();
  m.set(DJM::JM_KEY, 1);
  m.set(DJM::JM_JCOD, code);
  m.set(DJM::JM_NAME, sj(name_utf8));
  m.set(DJM::JM_RNAM, sj(name_utf8));
  m.set(DJM::JM_RKBN, 2);
  m.set(DJM::JM_KYMD, 20240101);
  // Period i takes closes[i - 1]. Periods 12 and 13 share 20241231; 20241299 is no calendar date
  // but as a number falls between 20241231 and 20250131.
  const int closes[] = {20240131, 20240229, 20240331, 20240430, 20240531, 20240630, 20240731,
                        20240831, 20240930, 20241031, 20241130, 20241231, 20241231, 20241299,
                        20250131, 20250228, 20250331, 20250430, 20250531, 20250630};
  for (int i = 1; i <= 20; ++i) m.set(DJM::JM_SYMD.at(i), closes[i - 1]);
  m.set(DJM::JM_NENGOUNM, sj("令和"));
  // The era year is the western year less this: 2024 - 2018 = 6.
  m.set(DJM::JM_NENDIF, 2018);
  m.set(DJM::JM_BUSINESS_TYPE, 1);
  m.set(DJM::JM_HOUJINKBN, 2);
  // Differs from make_company's default of 2; a test needing another taxation sets it on the
  // returned record before write_master.
  m.set(DJM::JM_KZKB, 1);
  m.set(DJM::JM_SYGSDT, 20191001);
  m.set(DJM::JM_ZEIRITU, 10);
  return m;
}

void write_master(int number, const DJM::Rec& m) { write_records<DJM::Rec>(DJM::decl(), data_path("DJM", number), {m}); }

DJM::Rec master(int number) {
  auto recs = read_all<DJM::Rec>(DJM::decl(), data_path("DJM", number));
  return recs.empty() ? DJM::Rec() : recs[0];
}

// A nonzero `company` is only named as current: no master is written for it, and the list holds
// just the free entry. Call write_master and write_list afterwards to give it both; write_list
// then drops the free entry unless it is passed again.
void small_installation(int company) {
  set_current(company);
  write_management();
  write_small_models();
  write_list({registration(1, "", 0, true)});
}

}  // namespace hrb::fixture
