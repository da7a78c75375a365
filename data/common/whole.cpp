#include "data/common/whole.h"

#include <cstring>

#include "common/records/dmt.h"

namespace hrb::recovery {

namespace {

// A record area with the prime key `key` in its place (the bytes of the key's segments, in
// their order); false when the key is not of the prime key's length.
bool with_key(const files::FileDecl& decl, const std::string& key, std::string& rec) {
  std::size_t len = 0;
  for (const files::Segment& s : decl.keys[0].segments) len += s.len;
  if (key.size() != len) return false;
  rec.assign(decl.record_len, ' ');
  std::size_t at = 0;
  for (const files::Segment& s : decl.keys[0].segments) {
    std::memcpy(rec.data() + s.off, key.data() + at, s.len);
    at += s.len;
  }
  return true;
}

}  // namespace

files::Got<std::vector<files::SetAside::Record>> not_back(files::KeyedFile& file) {
  using Out = std::vector<files::SetAside::Record>;
  const files::Got<files::SetAside> aside = files::set_aside_of(file);
  if (!aside) return {aside.status(), {}};
  Out out;
  std::string rec;
  for (const files::SetAside::Record& r : aside->records) {
    bool back = false;
    for (const std::string* k : {&r.key, &r.stored}) {
      if (back || !with_key(file.decl(), *k, rec)) continue;
      const files::Outcome there = file.get(rec);
      if (there.failed()) return {there.status(), {}};
      back = there.read();
    }
    if (!back) out.push_back(r);
  }
  return {files::status::kOk, std::move(out)};
}

files::Got<std::vector<files::SetAside::Record>> lines_gone(files::KeyedFile& mt, const std::vector<files::SetAside::Record>& left) {
  using Out = std::vector<files::SetAside::Record>;
  Out out;
  DMT::Rec probe;
  for (const files::SetAside::Record& r : left) {
    bool any = false;
    for (const std::string* k : {&r.key, &r.stored}) {
      if (k->size() != 9) continue;
      for (const char side : {'0', '1'}) {
        if (any) break;
        // The line's first posting of this side: its key's side, slip and line, sub-line lowest.
        probe.initialize();
        std::memcpy(probe.data() + DMT::MT_KEY.off, k->data(), 8);
        probe.data()[DMT::MT_KEY.off] = side;
        probe.data()[DMT::MT_KEY.off + 8] = '\0';
        const files::FileStatus at = mt.start(probe, files::Rel::GE);
        if (at == files::status::kNotFound) continue;
        if (!at.ok()) return {at, {}};
        const files::Got<DMT::Rec> next = mt.next<DMT::Rec>();
        if (next.failed()) return {next.status(), {}};
        any = next && std::memcmp(next->data() + DMT::MT_KEY.off, probe.data() + DMT::MT_KEY.off, 8) == 0;
      }
    }
    if (!any) out.push_back(r);
  }
  return {files::status::kOk, std::move(out)};
}

}  // namespace hrb::recovery
