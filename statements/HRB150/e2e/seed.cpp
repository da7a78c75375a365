// E2EHRB150: screens of the statements scenarios only, never part of an installation.  They put
// into the company's statement data what no screen of the general statements writes, then close
// themselves: record "1" of the farm statements' kind 3 in the general layout ("KIND3"), and a
// file of the farm statements' own 8070-byte layout ("FARMFILE", its bytes kept aside in
// DATA/FARM.BAK).  "FARMSAME" says whether the statement data still holds those bytes; "KEEPKA"
// keeps the statement data as it is now there instead.  "ASSETS30" adds thirty fixed assets to
// the register, "DROP733" takes the company's account 733 away.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/layout_support.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;

std::string bytes_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path host(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

void kind3() {
  files::KeyedFile f(DKA::decl());
  if (f.open(common::FileIds().path("DKA"), files::OpenMode::Output) != files::status::kOk) return;
  DKA::Rec r = DKA::initialize();
  r.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kFarm});
  r.set(DKA::KA_NAME, sj("農家の記録"));
  files::ignore(f.write(r), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

void farm_file() {
  const std::string path = common::FileIds().path("DKA");
  const files::FileDecl farm{"DKA", 8070, {records::key({{0, 1}})}};
  files::KeyedFile f(farm);
  if (f.open(path, files::OpenMode::Output) != files::status::kOk) return;
  std::string rec(8070, ' ');
  rec[0] = '1';
  rec[1] = '3';
  files::ignore(f.write(rec.data()), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
  std::filesystem::copy_file(host(path), "DATA/FARM.BAK", std::filesystem::copy_options::overwrite_existing);
}

// The statement data as it is now kept aside in DATA/FARM.BAK, for FARMSAME to compare with later.
void keep_statement_data() {
  std::filesystem::copy_file(host(common::FileIds().path("DKA")), "DATA/FARM.BAK",
                             std::filesystem::copy_options::overwrite_existing);
}

// Thirty more fixed assets beside those of the card, codes 100 to 300 around the card's 205, in
// the register through the file layer.
void thirty_assets() {
  files::KeyedFile f(DKS::decl());
  if (f.open(common::FileIds().path("DKS"), files::OpenMode::IO) != files::status::kOk) return;
  for (int n = 1; n <= 30; ++n) {
    DKS::Rec r;
    r.initialize();
    r.set(DKS::KS_CODE, std::int64_t{n <= 15 ? 100 + n : 300 + n});
    r.set(DKS::KS_CODENO, std::int64_t{n});
    r.set(DKS::KS_SYOKYAKUKB, std::int64_t{1});
    r.set(DKS::KS_KOUZOU, sj("資産") + std::to_string(n));
    r.set(DKS::KS_TAIYONEN, std::int64_t{10});
    DKS::set_syorit(r, Decimal::from_scaled(100, 3));
    r.set(DKS::KS_SYUTOKUBI, std::int64_t{20200401});
    r.set(DKS::KS_NENGOKB, "@");
    r.set(DKS::KS_SYUTOKUGK, std::int64_t{10'000 * n});
    r.set(DKS::KS_ZTYOBOGK, std::int64_t{9'000 * n});
    r.set(DKS::KS_SYOKIKAN, std::int64_t{12});
    r.set(DKS::KS_FUTUUGK, std::int64_t{1'000 * n});
    r.set(DKS::KS_TOUKIGK, std::int64_t{1'000 * n});
    r.set(DKS::KS_JIGYOWARI, std::int64_t{100});
    files::ignore(f.write(r), "a seed for a scenario");
  }
  files::ignore(f.close(), "a seed for a scenario");
}

// The company's main account 733 (and so its line of the shipped parameters) taken away.
void drop_account_733() {
  files::KeyedFile f(DKM::decl());
  if (f.open(common::FileIds().path("DKM"), files::OpenMode::IO) != files::status::kOk) return;
  DKM::Rec r;
  r.set(DKM::KM_KMCD, std::int64_t{733000});
  files::ignore(f.remove(r), "a seed for a scenario");
  files::ignore(f.close(), "a seed for a scenario");
}

FormDef seed_form(std::string_view name) { return FormDef(screen(name, "seed", {0, 0, 200, 60})); }

FormDef farm_same_form() {
  FormDef f(screen("FARMSAME", "seed", {0, 0, 200, 60}));
  f.add(label("SAME", {0, 0, 200, 20}));
  return f;
}

class Seed : public Program {
 public:
  Seed(Runtime& rt, std::string_view name, void (*run)()) : Program(rt, seed_form(name)), run_(run) {
    on(std::string(name) + "-OPENED", [this] {
      run_();
      close_myself();
    });
  }

 private:
  void (*run_)();
};

class FarmSame : public Program {
 public:
  explicit FarmSame(Runtime& rt) : Program(rt, farm_same_form()) {
    on("FARMSAME-OPENED", [this] {
      const bool same = bytes_of(host(common::FileIds().path("DKA"))) == bytes_of("DATA/FARM.BAK");
      label("SAME").set_text(same ? "byte-identical" : "changed");
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add("KIND3", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "KIND3", &hrb::kind3);
  });
  r.add("FARMFILE", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "FARMFILE", &hrb::farm_file);
  });
  r.add<hrb::FarmSame>("FARMSAME");
  r.add("KEEPKA", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "KEEPKA", &hrb::keep_statement_data);
  });
  r.add("ASSETS30", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "ASSETS30", &hrb::thirty_assets);
  });
  r.add("DROP733", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "DROP733", &hrb::drop_account_733);
  });
}
