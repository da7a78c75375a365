#include "journal/common/slips.h"

#include <algorithm>

#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "runtime/text/text.h"

namespace hrb::journal {

bool slip_postings(files::KeyedFile& mt, std::int64_t number, std::vector<DMT::Rec>& out, files::FileStatus* why) {
  bool ok = true;
  const auto failed = [&](files::FileStatus st) {
    if (ok && why) *why = st;
    ok = false;
  };
  for (int side : {0, 1}) {
    DMT::Rec k;
    k.initialize();
    k.set(DMT::MT_KIND, side);
    k.set(DMT::MT_SWNO, number);
    k.set(DMT::MT_LNNO, 0);
    k.set(DMT::MT_LNSUB, 0);
    files::FileStatus st = mt.start(k, files::Rel::GE);
    if (st == files::status::kNotFound) continue;
    if (st != files::status::kOk) {
      failed(st);
      continue;
    }
    DMT::Rec p;
    while ((st = mt.read_next(p)) == files::status::kOk) {
      if (p.get_int(DMT::MT_KIND) != side || p.get_int(DMT::MT_SWNO) != number) break;
      out.push_back(p);
    }
    if (st != files::status::kOk && st != files::status::kAtEnd) failed(st);
  }
  return ok;
}

std::optional<std::int64_t> last_slip(files::KeyedFile& mt, int side, files::FileStatus* why) {
  const auto failed = [why](files::FileStatus st) {
    if (why) *why = st;
    return std::nullopt;
  };
  // From the side digit down: the posting with the highest key at or below the side's last key,
  // then (every side counted) the sides below the one it was found on.
  std::int64_t highest = 0;
  for (int kind = side < 0 ? 9 : side; kind >= 0;) {
    DMT::Rec k;
    k.initialize();
    k.set(DMT::MT_KIND, kind);
    k.set(DMT::MT_SWNO, kLastSlip);
    k.set(DMT::MT_LNNO, 99);
    k.set(DMT::MT_LNSUB, 9);
    files::FileStatus st = mt.start(k, files::Rel::LE, 0, true);
    if (st == files::status::kNotFound) break;          // nothing at or below
    if (!st.ok()) return failed(st);
    DMT::Rec p;
    st = mt.read_next(p);
    if (st == files::status::kAtEnd) break;
    if (!st.ok()) return failed(st);
    const int found = static_cast<int>(p.get_int(DMT::MT_KIND));
    if (side >= 0 && found != side) break;
    highest = std::max(highest, p.get_int(DMT::MT_SWNO));
    if (side >= 0) break;
    kind = found - 1;
  }
  return highest;
}

std::int64_t set_swno(files::KeyedFile& mt, files::FileStatus* why) {
  if (why) *why = files::status::kOk;
  return last_slip(mt, -1, why).value_or(0) + 1;
}

std::string slip_numbers_used_up() { return sj("仕訳番号が99999に達したため、新しい仕訳は入力出来ません。"); }

company::LastSlip slip_for_stamps(files::KeyedFile& mt) {
  return [&mt](std::int64_t& last, std::filesystem::path& file) {
    files::FileStatus why;
    const std::optional<std::int64_t> n = last_slip(mt, 0, &why);
    if (!n) {
      file = mt.host_path();
      return why.ok() ? files::FileStatus(files::status::kFailed) : why;
    }
    last = *n;
    return files::FileStatus(files::status::kOk);
  };
}

files::FileStatus company_last_slip(std::string_view journal, std::int64_t& last) {
  files::KeyedFile mt(DMT::decl());
  std::filesystem::path file;
  files::FileStatus st = mt.open(journal, files::OpenMode::Input);
  if (st == files::status::kMissing) {
    last = 0;   // a company that has no journal yet has no slip
    return files::status::kOk;
  }
  if (st.ok()) st = slip_for_stamps(mt)(last, file);
  if (mt.is_open()) files::ignore(mt.close(), "opened for input: nothing to commit");
  return st;
}

namespace {
DFS::Rec note_key(std::int64_t slip) {
  DFS::Rec f;
  f.initialize();
  f.set(DFS::FS_SLIP_NO, slip);
  return f;
}
}  // namespace

std::optional<std::string> read_fusen(files::KeyedFile& fs, std::int64_t slip, files::FileStatus* why) {
  DFS::Rec f = note_key(slip);
  const files::FileStatus st = fs.read(f);
  if (why) *why = st;
  if (st != files::status::kOk) return std::nullopt;
  return std::string(f.get(DFS::FS_MEMO));
}

files::FileStatus write_fusen(files::KeyedFile& fs, std::int64_t slip, std::string_view memo) {
  const std::string text = blank_fullwidth_spaces(text::fit(memo, 40));
  if (text::is_blank(text)) return files::status::kOk;
  DFS::Rec f = note_key(slip);
  f.set(DFS::FS_MEMO, text);
  const files::FileStatus st = fs.write(f);
  return st == files::status::kDuplicateKey ? fs.rewrite(f) : st;
}

std::optional<DFS::Rec> delete_fusen(files::KeyedFile& fs, std::int64_t slip) {
  DFS::Rec f = note_key(slip);
  const files::FileStatus st = fs.read(f);
  if (st == files::status::kNotFound) return std::nullopt;
  files::ignore(fs.remove(f), "a note left behind is replaced when a note is next written under its number");
  if (st != files::status::kOk) return std::nullopt;
  return f;
}

}  // namespace hrb::journal
