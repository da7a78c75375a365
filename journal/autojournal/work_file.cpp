#include "journal/autojournal/work_file.h"

#include <cstring>

namespace hrb::autojournal {

namespace st = files::status;
using files::FileStatus;

DPB163::Rec to_older(const DPB::Rec& line) {
  DPB163::Rec o;
  constexpr std::size_t cut = DPB163::kMissingByte;
  std::memcpy(o.data(), line.data(), cut);
  std::memcpy(o.data() + cut, line.data() + cut + 1, DPB163::kSize - cut);
  return o;
}

DPB::Rec from_older(const DPB163::Rec& line) {
  DPB::Rec c;
  constexpr std::size_t cut = DPB163::kMissingByte;
  std::memcpy(c.data(), line.data(), cut);
  std::memcpy(c.data() + cut + 1, line.data() + cut, DPB163::kSize - cut);
  const bool stamp = line.get_int(DPB163::LW_LINE_NO) == 0;
  c.set(DPB::DPB_ER_JMCD, std::int64_t{stamp ? 1 : 0});
  return c;
}

const files::FileDecl& work_file_decl(Edition e) { return e == Edition::Older ? DPB163::decl() : DPB::decl(); }

bool other_layout(std::string_view name, Edition e) {
  if (name.empty()) return false;
  files::KeyedFile f(work_file_decl(e));
  const FileStatus s = f.open(name, files::OpenMode::Input);
  if (s == st::kOk) files::ignore(f.close(), "opened for input only");
  if (s != st::kMismatch) return false;
  // Only the other edition's work line counts; anything else is damage, told as such elsewhere.
  files::KeyedFile other(work_file_decl(e == Edition::Older ? Edition::Current : Edition::Older));
  if (other.open(name, files::OpenMode::Input) != st::kOk) return false;
  files::ignore(other.close(), "opened for input only");
  return true;
}

std::string other_layout_message() {
  return "会計リンクワークは別の版の自動仕訳作成で作成されています。そのまま残し、読み込みません。";
}

WorkFile::WorkFile(Edition e) : e_(e), f_(work_file_decl(e)) {}

namespace {

// The current line of an older one read, the failure or the none as it came.
files::Got<DPB::Rec> current_of(files::Got<DPB163::Rec> o) {
  if (!o) return files::Got<DPB::Rec>(o.status(), DPB::Rec());
  return files::Got<DPB::Rec>(o.status(), from_older(*o));
}

}  // namespace

files::Got<DPB::Rec> WorkFile::get(DPB::Rec key) {
  if (e_ == Edition::Current) return f_.get(std::move(key));
  return current_of(f_.get(to_older(key)));
}

files::Got<DPB::Rec> WorkFile::next() {
  if (e_ == Edition::Current) return f_.next<DPB::Rec>();
  return current_of(f_.next<DPB163::Rec>());
}

FileStatus WorkFile::start(const DPB::Rec& key, files::Rel rel, int key_no, bool reversed) {
  if (e_ == Edition::Current) return f_.start(key, rel, key_no, reversed);
  return f_.start(to_older(key), rel, key_no, reversed);
}

FileStatus WorkFile::write(const DPB::Rec& r) {
  return e_ == Edition::Current ? f_.write(r) : f_.write(to_older(r));
}
FileStatus WorkFile::rewrite(const DPB::Rec& r) {
  return e_ == Edition::Current ? f_.rewrite(r) : f_.rewrite(to_older(r));
}
FileStatus WorkFile::remove(const DPB::Rec& r) {
  return e_ == Edition::Current ? f_.remove(r) : f_.remove(to_older(r));
}

}  // namespace hrb::autojournal
