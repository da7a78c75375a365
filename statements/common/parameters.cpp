#include "statements/common/parameters.h"

#include "common/records/skp.h"

namespace hrb::statements {

ParameterLine find_parameter_line(files::KeyedFile& skp, int kind, int account, int last_line) {
  if (account == 0) return {};   // 000 marks an empty slot, never an account
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, 1));
  if (skp.start(p, files::Rel::GE) != files::status::kOk) return {};
  while (skp.read_next(p) == files::status::kOk) {
    if (p.get_int(SKP::KP_TYOHYO) != kind || p.get_int(SKP::KP_HYO) != SKP::kProfitAndLoss) break;
    for (int slot = 1; slot <= SKP::kSlots; ++slot) {
      if (p.get_int(SKP::KP_KMCD.at(slot)) != account) continue;
      const int line = static_cast<int>(p.get_int(SKP::KP_GYO));
      return {line <= last_line ? LineLookup::Found : LineLookup::PastLastLine, line};
    }
  }
  return {};
}

ParameterLine find_parameter_line(std::string_view path, int kind, int account, int last_line) {
  files::KeyedFile skp(SKP::decl());
  if (skp.open(path, files::OpenMode::Input) != files::status::kOk) return {LineLookup::NoParameters, 0};
  const ParameterLine found = find_parameter_line(skp, kind, account, last_line);
  files::ignore(skp.close(), "opened for input: nothing to commit");
  return found;
}

}  // namespace hrb::statements
