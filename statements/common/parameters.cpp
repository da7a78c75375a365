/*
 * Searches the keyed parameter file for an account and reports how the search ended as a
 * LineLookup, with the line found or the file status. The overload taking a path opens the file,
 * leaves the search to the overload on an open file, and closes it again. read_through walks the
 * same records from the lowest key, and the message function words a failed status for the user.
 */
#include "statements/common/parameters.h"

#include "common/records/skp.h"
#include "common/unreadable.h"

namespace hrb::statements {

ParameterLine find_parameter_line(files::KeyedFile& skp, int kind, int account, int last_line) {
  if (account == 0) return {};   // 000 marks an empty slot, never an account
  SKP::Rec key;
  key.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, 1));
  files::FileStatus st = skp.start(key, files::Rel::GE);
  while (st == files::status::kOk) {
    const files::Got<SKP::Rec> p = skp.next<SKP::Rec>();
    st = p.status();
    // Keys are in order, so the first record of another kind or table ends the scan; st is still
    // kOk then, which gives NotListed.
    if (!p || p->get_int(SKP::KP_TYOHYO) != kind || p->get_int(SKP::KP_HYO) != SKP::kProfitAndLoss) break;
    for (int slot = 1; slot <= SKP::kSlots; ++slot) {
      if (p->get_int(SKP::KP_KMCD.at(slot)) != account) continue;
      const int line = static_cast<int>(p->get_int(SKP::KP_GYO));
      return {line <= last_line ? LineLookup::Found : LineLookup::PastLastLine, line};
    }
  }
  if (st != files::status::kOk && st != files::status::kNotFound && st != files::status::kAtEnd)
    return {LineLookup::Unreadable, 0, st};
  return {};
}

ParameterLine find_parameter_line(std::string_view path, int kind, int account, int last_line) {
  files::KeyedFile skp(SKP::decl());
  if (const files::FileStatus st = skp.open(path, files::OpenMode::Input); st != files::status::kOk)
    return {st == files::status::kMissing ? LineLookup::NoParameters : LineLookup::Unreadable, 0, st};
  const ParameterLine found = find_parameter_line(skp, kind, account, last_line);
  files::ignore(skp.close(), "opened for input: nothing to commit");
  return found;
}

files::FileStatus read_through(files::KeyedFile& skp) {
  SKP::Rec key;
  key.set(SKP::KP_KEY, SKP::key(0, 0, 0));
  files::FileStatus st = skp.start(key, files::Rel::GE);
  while (st == files::status::kOk) st = skp.next<SKP::Rec>().status();
  // A file without records ends at once and counts as read.
  return st == files::status::kNotFound || st == files::status::kAtEnd ? files::status::kOk : st;
}

std::string unreadable_parameters_message(std::string_view path, files::FileStatus st) {
  // The file's own remedy is for what it holds; a read the disk failed is told by its kind.
  if (!common::contents_at_fault(st)) return common::unreadable_text("集計パラメータ", path, st);
  return common::unreadable_text("集計パラメータ", path, st,
                                 "控えから戻すか、ファイルを削除してから scripts/run で起動し直してください"
                                 "（scripts/run の mkinstall --update が初期値の行で作ります）。");
}

}  // namespace hrb::statements
