// A small installation for the company screens' tests: the control file, the management file
// with its era table, the registration list, and tiny models (accounts, descriptions,
// per-account descriptions, fixed-asset table) for the four business types.  Tests write what
// they need into the harness's folder, so they do not depend on the full installation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/era.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/scms.h"
#include "common/records/sktm.h"
#include "common/records/sls.h"
#include "common/records/snr.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::company::testing {

inline std::string data_path(std::string_view id, int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "DATA\\%c%04d%s.DAT", id[0], number, std::string(id.substr(1)).c_str());
  return buf;
}

// Every record of a keyed file in key order (empty when it does not open).
inline std::vector<std::string> records_of(const files::FileDecl& decl, const std::string& path) {
  std::vector<std::string> out;
  files::KeyedFile f(decl);
  if (f.open(path, files::OpenMode::Input) != files::status::kOk) return out;
  std::string r(decl.record_len, ' ');
  while (f.read_next(r.data()) == files::status::kOk) out.push_back(r);
  files::ignore(f.close(), "opened for input: nothing to commit");
  return out;
}

template <class R>
void write_file(const files::FileDecl& decl, const std::string& path, const std::vector<R>& recs) {
  files::KeyedFile f(decl);
  ASSERT_EQ(f.open(path, files::OpenMode::Output).str(), "00") << path;
  for (const R& r : recs) ASSERT_TRUE(f.write(r.data()).ok()) << path;
  EXPECT_EQ(f.close(), files::status::kOk);
}

inline void write_control(int company) {
  files::RelativeFile f(CMK::kSize);
  ASSERT_EQ(f.open("DATA\\S0000CMK.DAT", files::OpenMode::Output).str(), "00");
  CMK::Rec r;
  r.initialize();
  r.set(CMK::CMK_FILE_NO, company);
  ASSERT_TRUE(f.write(1, r.data()).ok());
  EXPECT_EQ(f.close(), files::status::kOk);
}

inline int control_company() {
  files::RelativeFile f(CMK::kSize);
  if (f.open("DATA\\S0000CMK.DAT", files::OpenMode::Input) != files::status::kOk) return -1;
  CMK::Rec r;
  if (f.read(1, r.data()) != files::status::kOk) return -1;
  return static_cast<int>(r.get(CMK::CMK_FILE_NO).to_int());
}

// Era table entries 1 and 2: 令和 and 平成 (and more when given).
inline void write_management(std::vector<std::pair<std::string, int>> eras = {{"令和", 2018}, {"平成", 1988}}) {
  SCMS::Rec r;
  r.initialize();
  r.set(SCMS::CMS_KEY, 1);
  for (int i = 1; i <= 6; ++i) r.set(SCMS::CMS_NENGOUNM.at(i), "    ");
  for (std::size_t i = 0; i < eras.size(); ++i) {
    r.set(SCMS::CMS_NENGOUKBN.at(static_cast<int>(i) + 1), std::to_string(i + 1));
    r.set(SCMS::CMS_NENGOUNM.at(static_cast<int>(i) + 1), sj(eras[i].first));
    r.set(SCMS::CMS_NENDIF.at(static_cast<int>(i) + 1), eras[i].second);
  }
  write_file<SCMS::Rec>(SCMS::decl(), "DATA\\S0000CMS.DAT", {r});
}

inline SCMS::Rec management() {
  auto recs = records_of(SCMS::decl(), "DATA\\S0000CMS.DAT");
  return recs.empty() ? SCMS::Rec() : SCMS::Rec(recs[0]);
}

inline SLS::Rec list_entry(int n, std::string_view short_name_utf8, int code = 0, bool free = false) {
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

inline void write_list(const std::vector<SLS::Rec>& entries) { write_file(SLS::decl(), "DATA\\S0000LS.DAT", entries); }
inline std::vector<SLS::Rec> list_entries() {
  std::vector<SLS::Rec> out;
  for (auto& r : records_of(SLS::decl(), "DATA\\S0000LS.DAT")) out.emplace_back(r);
  return out;
}

// One account of a model: code, external code, kind (byte 9), side, name, short name.
inline SNR::Rec model_account(int code, int kind, std::string_view name, std::string_view short_name) {
  SNR::Rec r;
  r.initialize();
  r.set(SNR::NR_KMCD, code);
  r.set(SNR::NR_GBCD, code / 1000);
  r.set(SNR::NR_KMSW, kind);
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

// The accounts of every model (the model of type t names its sales account after t).
inline std::vector<SNR::Rec> model_accounts(int type) {
  return {model_account(0, 0, "", ""),
          model_account(101000, 0, "現金", "現金"),
          model_account(102000, 0, "当座預金", "当座預金"),
          model_account(107000, 0, "定期預金", "定期預金"),
          model_account(108000, 0, "受取手形", "受取手形"),
          model_account(309000, 0, "未払消費税", "未払消費税"),
          model_account(403000, 0, "資本準備金", "資本準備金"),
          model_account(407000, 0, "資本金", "資本金"),
          model_account(412000, 0, "事業主貸", "事業主貸"),
          model_account(413000, 0, "事業主借", "事業主借"),
          model_account(501000, 0, "売上高" + std::to_string(type), "売上"),
          model_account(601000, 0, "仕入高", "仕入"),
          model_account(602000, 1, "給料手当", "給料"),
          model_account(602001, 2, "給料手当", "給料"),
          model_account(701000, 0, "旅費交通費", "旅費"),
          model_account(899000, 0, "雑損失", "雑損失"),
          model_account(999000, 0, "終端", "終端")};
}

inline void write_models() {
  for (int t = 1; t <= 4; ++t) {
    std::string id = "SNR" + std::to_string(t);
    write_file(SNR::decl(id), "DATA\\S0000NR" + std::to_string(t) + ".DAT", model_accounts(t));
    DTK::Rec k;
    k.initialize();
    k.set(DTK::TK_KMCD, 101000);
    k.set(DTK::TK_NAME.at(1), sj("小口現金"));
    DTK::Rec k2 = k;
    k2.set(DTK::TK_KMCD, 501000);
    k2.set(DTK::TK_NAME.at(1), sj("売上" + std::to_string(t)));
    write_file<DTK::Rec>(DTK::decl("ST2" + std::to_string(t)), "DATA\\S0000T2" + std::to_string(t) + ".DAT", {k, k2});
  }
  std::vector<DTM::Rec> tm;
  for (int i = 1; i <= 3; ++i) {
    DTM::Rec r;
    r.set(DTM::TM_TKNO, i);
    r.set(DTM::TM_TEKI, sj("摘要" + std::to_string(i)));
    tm.push_back(r);
  }
  write_file(DTM::decl("ST1"), "DATA\\S0000T1.DAT", tm);
  std::vector<SKTM::Rec> kt;
  for (int code : {201, 202}) {
    SKTM::Rec r;
    r.initialize();
    r.set(SKTM::KTM_KMCD, code);
    r.set(SKTM::KTM_SYURUI, sj(code == 201 ? "建物" : "車両"));
    r.set(SKTM::KTM_SYOGEN, 95);
    kt.push_back(r);
  }
  write_file(SKTM::decl(), "DATA\\S0000KTM.DAT", kt);
}

// A company master as a test writes it for an existing company.
inline DJM::Rec company_master(int code, std::string_view name_utf8) {
  DJM::Rec m;
  m.initialize();
  m.set(DJM::JM_KEY, 1);
  m.set(DJM::JM_JCOD, code);
  m.set(DJM::JM_NAME, sj(name_utf8));
  m.set(DJM::JM_RNAM, sj(name_utf8));
  m.set(DJM::JM_RKBN, 2);
  m.set(DJM::JM_KYMD, 20240101);
  const int closes[] = {20240131, 20240229, 20240331, 20240430, 20240531, 20240630, 20240731,
                        20240831, 20240930, 20241031, 20241130, 20241231, 20241231, 20241299,
                        20250131, 20250228, 20250331, 20250430, 20250531, 20250630};
  for (int i = 1; i <= 20; ++i) m.set(DJM::JM_SYMD.at(i), closes[i - 1]);
  m.set(DJM::JM_NENGOUNM, sj("令和"));
  m.set(DJM::JM_NENDIF, 2018);
  m.set(DJM::JM_BUSINESS_TYPE, 1);
  m.set(DJM::JM_HOUJINKBN, 2);
  m.set(DJM::JM_KZKB, 1);
  m.set(DJM::JM_SYGSDT, 20191001);
  m.set(DJM::JM_ZEIRITU, 10);
  return m;
}

inline void write_master(int number, const DJM::Rec& m) { write_file<DJM::Rec>(DJM::decl(), data_path("DJM", number), {m}); }
inline DJM::Rec master(int number) {
  auto recs = records_of(DJM::decl(), data_path("DJM", number));
  return recs.empty() ? DJM::Rec() : DJM::Rec(recs[0]);
}

// The standard small installation: control file naming `company`, management file, models, and a
// registration list with the free entry 0001 (as the program makes it at its first start).
inline void install(int company = 0) {
  write_control(company);
  write_management();
  write_models();
  write_list({list_entry(1, "", 0, true)});
}

}  // namespace hrb::company::testing
