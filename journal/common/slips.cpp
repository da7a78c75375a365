#include "journal/common/slips.h"

#include <algorithm>

#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {
// The key of a side's first posting of slip `number` (from its line `line`).
DMT::Rec side_key(int side, std::int64_t number, int line = 0) {
  DMT::Rec k;
  k.initialize();
  k.set(DMT::MT_KIND, side);
  k.set(DMT::MT_SWNO, number);
  k.set(DMT::MT_LNNO, line);
  k.set(DMT::MT_LNSUB, 0);
  return k;
}
}  // namespace

files::Got<std::vector<DMT::Rec>> slip_postings(files::KeyedFile& mt, std::int64_t number) {
  std::vector<DMT::Rec> out;
  for (int side : {0, 1}) {
    files::FileStatus st = mt.start(side_key(side, number), files::Rel::GE);
    if (st == files::status::kNotFound) continue;
    if (st != files::status::kOk) return {st, {}};
    for (;;) {
      files::Got<DMT::Rec> p = mt.next<DMT::Rec>();
      if (p.none()) break;
      if (p.failed()) return {p.status(), {}};
      if (p->get_int(DMT::MT_KIND) != side || p->get_int(DMT::MT_SWNO) != number) break;
      out.push_back(*p);
    }
  }
  return {files::status::kOk, std::move(out)};
}

files::Got<std::vector<DMT::Rec>> load_slip(files::Loaded& loaded, files::KeyedFile& mt, std::int64_t number,
                                            std::optional<int> line) {
  std::vector<DMT::Rec> out;
  const std::size_t of_slip = DMT::MT_KIND.digits + DMT::MT_SWNO.digits;
  for (int side : {0, 1}) {
    const files::Got<std::vector<DMT::Rec>> part =
        loaded.load(mt, side_key(side, number, line.value_or(0)), line ? of_slip + DMT::MT_LNNO.digits : of_slip);
    if (!part) return {part.status(), {}};
    out.insert(out.end(), part->begin(), part->end());
  }
  return {files::status::kOk, std::move(out)};
}

files::Got<std::int64_t> last_slip(files::KeyedFile& mt, int side) {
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
    if (!st.ok()) return {st, 0};
    const files::Got<DMT::Rec> p = mt.next<DMT::Rec>();
    if (p.none()) break;
    if (p.failed()) return {p.status(), 0};
    const int found = static_cast<int>(p->get_int(DMT::MT_KIND));
    if (side >= 0 && found != side) break;
    highest = std::max(highest, p->get_int(DMT::MT_SWNO));
    if (side >= 0) break;
    kind = found - 1;
  }
  return {files::status::kOk, highest};
}

files::Got<std::int64_t> set_swno(files::KeyedFile& mt) {
  const files::Got<std::int64_t> last = last_slip(mt, -1);
  return {last.status(), last ? *last + 1 : 0};
}

std::string slip_numbers_used_up() { return sj("仕訳番号が99999に達したため、新しい仕訳は入力出来ません。"); }

company::LastSlip slip_for_stamps(files::KeyedFile& mt) {
  return [&mt](std::int64_t& last, std::filesystem::path& file) {
    const files::Got<std::int64_t> n = last_slip(mt, 0);
    if (!n) {
      file = mt.host_path();
      return n.status();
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

files::Got<std::string> read_fusen(files::KeyedFile& fs, std::int64_t slip) {
  const files::Got<DFS::Rec> f = fs.get(note_key(slip));
  return {f.status(), f ? std::string(f->get(DFS::FS_MEMO)) : std::string()};
}

files::Got<std::string> load_fusen(files::Loaded& loaded, files::KeyedFile& fs, std::int64_t slip) {
  const files::Got<DFS::Rec> f = loaded.get(fs, note_key(slip));
  return {f.status(), f ? std::string(f->get(DFS::FS_MEMO)) : std::string()};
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
  const files::Got<DFS::Rec> f = fs.get(note_key(slip));
  if (f.none()) return std::nullopt;
  files::ignore(fs.remove(note_key(slip)), "a note left behind is replaced when a note is next written under its number");
  if (!f) return std::nullopt;
  return *f;
}

}  // namespace hrb::journal
