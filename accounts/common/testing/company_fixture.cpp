#include "accounts/common/testing/company_fixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "accounts/common/accounts.h"
#include "accounts/common/testing/seed.h"
#include "common/records/account_model.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"

namespace hrb::accounts::fixture {

namespace {

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

void write_control(int number) {
  std::filesystem::create_directories("DATA");
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  bool exists = f.open(common::kControlFile, files::OpenMode::IO) == files::status::kOk;
  if (exists) {
    if (f.read(1, r.data()) != files::status::kOk) exists = false;
  }
  if (!exists) {
    EXPECT_EQ(f.close(), files::status::kOk);
    r = CMK::Rec();
    r.initialize();
    ASSERT_EQ(f.open(common::kControlFile, files::OpenMode::Output), "00");
  }
  r.set(CMK::CMK_FILE_NO, number);
  files::FileStatus st = exists ? f.rewrite(1, r.data()) : f.write(1, r.data());
  EXPECT_EQ(st, "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

template <class Rec>
void write_all(const files::FileDecl& decl, const std::string& path, const std::vector<Rec>& recs) {
  ASSERT_FALSE(path.empty()) << "no current company";
  files::KeyedFile f(decl);
  ASSERT_EQ(f.open(path, files::OpenMode::Output), "00") << path;
  for (const Rec& r : recs) EXPECT_EQ(f.write(r), "00") << r.str().substr(0, 6);
  EXPECT_EQ(f.close(), files::status::kOk);
}

using testing::read_all;

}  // namespace

DJM::Rec make_company(std::string_view name, int business_type, int number, bool with_master) {
  write_control(number);
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KEY, 1);
  jm.set(DJM::JM_JCOD, 100 + number);
  jm.set(DJM::JM_JKBN, 1);
  jm.set(DJM::JM_NAME, sj(name));
  jm.set(DJM::JM_RKBN, 2);
  jm.set(DJM::JM_KYMD, 20240401);
  for (int p = 1; p <= 20; ++p) {
    int month = 4 + (p - 1);
    int year = 2024 + (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    long long date = year * 10000LL + month * 100 + (p == 14 ? 99 : 1);
    jm.set(DJM::JM_SYMD.at(p), Decimal(date));
  }
  jm.set(DJM::JM_BUSINESS_TYPE, business_type);
  files::KeyedFile f(DJM::decl());
  std::string path = path_of("DJM ");
  EXPECT_EQ(f.open(path, files::OpenMode::Output), "00") << path;
  if (with_master) {
    EXPECT_EQ(f.write(jm), "00");
  }
  EXPECT_EQ(f.close(), files::status::kOk);
  // The empty account master and per-account descriptions that company creation makes.
  for (const auto& [id, decl] : {std::pair<const char*, const files::FileDecl*>{"DKM ", &DKM::decl()},
                                 {"DTK ", &DTK::decl("DTK")}}) {
    files::KeyedFile k(*decl);
    EXPECT_EQ(k.open(path_of(id), files::OpenMode::Output), "00");
    EXPECT_EQ(k.close(), files::status::kOk);
  }
  return jm;
}

void no_company() { write_control(0); }

DKM::Rec account(int main, int sub, int external, std::string_view name, std::string_view short_name, int side) {
  return seed::account(main, sub, external, default_account_switch(Decimal(sub)), side, name, short_name);
}

void write_accounts(const std::vector<DKM::Rec>& recs) { write_all(DKM::decl(), path_of("DKM "), recs); }

std::vector<DKM::Rec> read_accounts() { return read_all<DKM::Rec>(DKM::decl(), path_of("DKM ")); }

std::optional<DKM::Rec> read_account(int main, int sub) {
  files::KeyedFile f(DKM::decl());
  if (f.open(path_of("DKM "), files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  DKM::Rec r;
  r.set(DKM::KM_SYCD, main);
  r.set(DKM::KM_HJCD, sub);
  std::optional<DKM::Rec> out;
  if (f.read(r) == files::status::kOk) out = r;
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

std::vector<DKM::Rec> model_accounts(int business_type) {
  std::string id = "SNR" + std::to_string(business_type);
  std::vector<DKM::Rec> out;
  for (const SNR::Rec& m : read_all<SNR::Rec>(SNR::decl(id), path_of(id)))
    if (!records::model_heading(m)) out.push_back(records::account_from_model(m, 1));
  return out;
}

void write_descriptions(int main, int sub, const std::vector<std::string>& texts) {
  files::KeyedFile f(DTK::decl("DTK"));
  std::string path = path_of("DTK ");
  files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st == files::status::kMissing) {
    ASSERT_EQ(f.open(path, files::OpenMode::Output), "00");
  } else {
    ASSERT_EQ(st, "00");
  }
  DTK::Rec r;
  r.initialize();
  r.set(DTK::TK_KMCD, Decimal(std::stoll(account_code(main, sub))));
  for (std::size_t i = 0; i < texts.size() && i < 40; ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), sj(texts[i]));
  if (f.write(r) == files::status::kDuplicateKey) {
    EXPECT_EQ(f.rewrite(r), "00");
  }
  EXPECT_EQ(f.close(), files::status::kOk);
}

std::optional<std::vector<std::string>> read_descriptions(int main, int sub) {
  files::KeyedFile f(DTK::decl("DTK"));
  if (f.open(path_of("DTK "), files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  DTK::Rec r;
  r.set(DTK::TK_KMCD, Decimal(std::stoll(account_code(main, sub))));
  std::optional<std::vector<std::string>> out;
  if (f.read(r) == files::status::kOk) {
    out.emplace();
    for (int n = 1; n <= 40; ++n) out->push_back(utf8(r.get(DTK::TK_NAME.at(n))));
  }
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

SNR::Rec model_account(int main, int sub, int external, std::string_view name, std::string_view short_name) {
  SNR::Rec r = new_model_account(main, sub);
  r.set(SNR::NR_GBCD, external);
  r.set(SNR::NR_KMSW, sub > 0 ? 2 : 0);
  r.set(SNR::NR_NAM, sj(name));
  r.set(SNR::NR_RNAM, sj(short_name.empty() ? name : short_name));
  return r;
}

void write_model(int business_type, const std::vector<SNR::Rec>& recs) {
  std::string id = "SNR" + std::to_string(business_type);
  std::filesystem::create_directories("DATA");
  write_all(SNR::decl(id), path_of(id), recs);
}

std::vector<SNR::Rec> read_model(int business_type) {
  std::string id = "SNR" + std::to_string(business_type);
  return read_all<SNR::Rec>(SNR::decl(id), path_of(id));
}

std::string utf8(std::string_view cp932) { return to_utf8(text::rtrim(cp932)); }

}  // namespace hrb::accounts::fixture

#include "common/records/kamokuhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"

namespace hrb::accounts::fixture {

PickerCaller::PickerCaller(testing::Harness& h) : h_(h) {
  h.add_screen("CALLER", "CALLER", [] { return form::FormDef("CALLER", "caller", {0, 0, 400, 300}); },
               [this](testing::ScratchScreen& s) {
                 s.on("CALLER-CLOSECHILD", [this, &s] {
                   s.set_screen_enabled(true);
                   answers.push_back(shared::record<KAMOKUHYOUJI_COMMON_AREA>().str());
                 });
               });
  h.open("CALLER", "CALLER");
}

int PickerCaller::open(std::string_view library, std::string_view screen, std::string_view area) {
  form::Screen& caller = h_.screen("CALLER");
  shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec(area);
  int r = caller.program()->open_screen(std::string(library) + std::string(260 - library.size(), ' '),
                                        std::string(screen) + std::string(14 - screen.size(), ' '));
  if (r >= 0) caller.set_enabled(false);
  h_.wait(0);
  return r;
}

}  // namespace hrb::accounts::fixture
