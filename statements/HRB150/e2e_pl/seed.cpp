// E2E150KIND: a screen of these scenarios only, never part of an installation.  Opened on the
// company the scenario has just created, it writes a statement record "1" of the real-estate
// statements' kind (2) under the general statements' layout, lines 1 and 6 and a sales row
// filled, so that what a page does with it shows; then it closes itself.
#include <cstdint>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

class E2E150KIND : public form::Program {
 public:
  explicit E2E150KIND(form::Runtime& rt)
      : Program(rt, form::FormDef(form::screen("E2E150KIND", "seed", {0, 0, 200, 100}))) {
    on("E2E150KIND-OPENED", [this] {
      DKA::Rec ka = DKA::initialize();
      ka.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kRealEstate});
      ka.set(DKA::KA_SIWAKE_GAK.at(1), std::int64_t{1'000'000});
      ka.set(DKA::KA_SIWAKE_GAK.at(6), std::int64_t{400'000});
      ka.set(DKA::KA_U_NAME.at(1), sj("貸家一号"));
      common::FileIds ids;
      files::KeyedFile f(DKA::decl());
      if (f.open(ids.path("DKA "), files::OpenMode::Output) == files::status::kOk) {
        files::ignore(f.write(ka), "a seed: the scenario's dump shows what was written");
        files::ignore(f.close(), "a seed");
      }
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E150KIND>("E2E150KIND"); }
