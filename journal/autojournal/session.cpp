#include "journal/autojournal/session.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <type_traits>

#include "common/failure_text.h"
#include "common/records/dmt.h"
#include "common/records/dtm.h"
#include "common/records/szr.h"
#include "common/unreadable.h"
#include "store/companies/change_stamps.h"
#include "journal/common/entry_files.h"
#include "journal/common/entry_line.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "journal/autojournal/work_file.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/whole_file.h"
#include "runtime/text/text.h"

namespace hrb::autojournal {

namespace {

using files::FileStatus;
namespace st = files::status;

// Lines posted between two commits: a unit is always whole lines, so a kill loses at most the
// last unit, never part of a line.  A commit costs about the pages the unit touched in the
// journal's six keys, so units are large (a pass of 100,000 lines commits three times); a unit also
// ends after three seconds, so that another program waiting for the files is not kept out much
// longer than the file layer's busy wait.
constexpr std::size_t kLinesPerUnit = 32768;
constexpr auto kUnitTime = std::chrono::seconds(3);
// Refused line numbers named in the counts.
constexpr std::size_t kNamedRefusals = 10;

int get(const DPB::Rec& r, const files::Zoned& f) { return static_cast<int>(r.get_int(f)); }

std::string two(FileStatus s) { return std::string(s.str()); }

// A call of the work-line file that failed, in the import's own words of it (UTF-8), the file
// named after them as every box names the file whose call failed, and the line of the code's kind:
// "TMP280B-F 入出力エラー:00095（会計リンクワークデータ）".
std::string work_line_failure(FileStatus s) {
  return "TMP280B-F 入出力エラー:000" + two(s) + "（" + std::string(common::label_of("DPB ")) + "）" +
         to_utf8(common::kind_line(s));
}

// The stamp of the text the work lines were built from: a work line under number 00000 (lines
// count from 00001), marked as another company's so that nothing shows, prints or posts it, with
// a digest of the text's link work records and their count in its description fields.  An
// opening that finds posted lines compares it with the text it reads: only the text the marks
// belong to is written back by them.
constexpr std::string_view kStampTag = "LINKWORK";

struct Digest {
  std::uint64_t h = 1469598103934665603ULL;   // FNV-1a, 64 bits
  std::size_t n = 0;
  void add(const char* rec) {
    for (std::size_t i = 0; i < DPA::kSize; ++i) h = (h ^ static_cast<unsigned char>(rec[i])) * 1099511628211ULL;
    ++n;
  }
  std::string text() const {
    char buf[41];
    std::snprintf(buf, sizeof buf, "%.8s%016llx%08zx", kStampTag.data(), static_cast<unsigned long long>(h), n);
    return buf;
  }
};

// The stamp also keeps the name of its text, in the bytes before and after the digest (bytes
// 5-44 and 85-140, alike in both editions' layouts): the older edition opens on the work lines
// without reading a text first and rewrites the text they came from.
struct Area {
  std::size_t off, len;
};
constexpr Area kPathAreas[] = {{5, 40}, {85, 56}};
constexpr std::size_t kPathBytes = 96;

DPB::Rec stamp_record(const Digest& d, std::string_view path) {
  DPB::Rec r;
  r.initialize();
  std::string p(path.substr(0, std::min(path.size(), kPathBytes)));
  p.resize(kPathBytes, ' ');
  std::size_t at = 0;
  for (const Area& a : kPathAreas) {
    std::memcpy(r.data() + a.off, p.data() + at, a.len);
    at += a.len;
  }
  r.set(DPB::DPB_GYNO, std::int64_t{0});
  r.set(DPB::DPB_ER_JMCD, std::int64_t{1});
  const std::string t = d.text();
  r.set(DPB::DPB_TEK1, std::string_view(t).substr(0, 20));
  r.set(DPB::DPB_TEK2, std::string_view(t).substr(20));
  return r;
}

std::string stamp_path(const DPB::Rec& r) {
  std::string p;
  for (const Area& a : kPathAreas) p.append(r.data() + a.off, a.len);
  return std::string(text::rtrim(p));
}

// The number of link work records the stamp `r` was made over; nothing when it is no stamp.
std::optional<std::size_t> stamp_lines(const DPB::Rec& r) {
  const std::string_view tek1 = r.get(DPB::DPB_TEK1), tek2 = r.get(DPB::DPB_TEK2);
  if (tek1.substr(0, kStampTag.size()) != kStampTag || tek2.size() < 12) return std::nullopt;
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(tek2.data() + 4, tek2.data() + 12, n, 16);
  if (ec != std::errc() || end != tek2.data() + 12) return std::nullopt;
  return n;
}

// Whether two texts' kept lines are the same bytes, line for line.
bool same_lines(const LinkText& a, const LinkText& b) {
  return std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(),
                    [](const KeptLine& x, const KeptLine& y) { return x.text == y.text; });
}

// A link work record's fields without its line number: what an import would post of its line.
std::string journal_fields(const DPA::Rec& r) {
  const std::size_t after = DPA::DPA_GYNO.off + DPA::DPA_GYNO.len();
  return std::string(r.data() + after, DPA::kSize - after);
}

Digest digest_of(const LinkText& text) {
  Digest d;
  for (const KeptLine& k : text.lines) d.add(k.rec.data());
  return d;
}

// The work name a link text is written under before it is moved over the text
// ("LINK.TXT.$$$").
constexpr std::string_view kTextWork = ".$$$";

bool exists(std::string_view name) { return files::file_exists(name) == files::FsResult::Ok; }

// Where the last part of a name begins: after its last "\" or ":", looked for as whole
// characters (0x5C can be a trail byte).
std::size_t name_start(std::string_view name) {
  std::size_t at = 0, i = 0;
  while (i < name.size()) {
    const std::size_t n = text::char_len(name, i);
    if (n == 1 && (name[i] == '\\' || name[i] == ':')) at = i + 1;
    i += n;
  }
  return at;
}

// Why the file `name` could not be written anew under its work name `work` (status `st`), as a
// line of its own, when it can be told: a folder under either name, a file or folder that may
// not be written, a full disk.
// A write's code and, where the code alone does not say what happened (a full disk, a file or
// folder that may not be written), the line of its kind (common::kind_line), UTF-8.

std::string why_not_written(std::string_view name, FileStatus st, std::string_view work) {
  const std::string part = to_utf8(name.substr(name_start(name)));
  const files::MappedName m = files::map_name(name);
  std::error_code ec;
  auto folder = [](const std::string& what) { return "\n" + what + "という名前のフォルダがあります。移動するか削除してください。"; };
  if (m.status.ok() && std::filesystem::is_directory(m.path, ec)) return folder(part);
  if (m.status.ok() && std::filesystem::is_directory(m.path.string() + std::string(work), ec)) return folder(part + std::string(work));
  // The line of the code's kind every failed call is told with (a full disk, a folder or file that
  // may not be written).
  if (const std::string line = common::kind_line(st); !line.empty()) return "\n" + to_utf8(line.substr(1));
  return {};
}

// "会計リンクワーク（D0001PB.DAT）を作成できません（ｺｰﾄﾞ=90）。" and why (a work file opened for
// output, or written, failed).
std::string work_not_made(std::string_view name, FileStatus st) {
  // Making the work reads the files too: a read the disk failed is told as that read, of the file
  // it failed, never as a work that could not be made.
  if (const files::FailedCall::Kind k = files::failed_call_of(st).kind;
      k == files::FailedCall::Kind::Read || k == files::FailedCall::Kind::Lock)
    return to_utf8(common::call_failure_text({.what = common::label_of("DPB "), .file = name, .status = st}));
  return "会計リンクワーク（" + to_utf8(name.substr(name_start(name))) + "）を作成できません（ｺｰﾄﾞ=" + two(st) + "）。" +
         why_not_written(name, st, files::kOutputWork);
}

// What a write-back that keeps the posted marks says after why: the next opening finishes it.
constexpr std::string_view kKeptTail = "ファイルはそのままです。次に開いたときに更新済みの行を取り除きます。";

// Why the write-back could not read the link text `name` (the read's outcome `im`): a text that
// cannot be read is told as such, with the code; a refused or missing one by the import's words.
std::string not_read_at_write_back(std::string_view name, const Import& im) {
  if (im.outcome != Import::Failed) return im.message;
  return "会計リンクファイル（" + to_utf8(name) + "）が読めません（ｺｰﾄﾞ=" + two(im.status) + "）。" +
         (im.status == st::kNoPermission ? "ファイルに読み書きができるか確認してください。" : "") + "\n" +
         std::string(kKeptTail);
}

// The link text `name` not rewritten (status `st`): its name, the code and why.
std::string text_not_written(std::string_view name, FileStatus st) {
  return "会計リンクファイル（" + to_utf8(name) + "）を書き換えられませんでした（ｺｰﾄﾞ=" + two(st) + "）。" +
         why_not_written(name, st, kTextWork);
}

// A master's read that failed (its id, "SZR "), as every run tells it: the master named, CP932.
std::string master_unread(const char* fid, FileStatus st) { return journal::read_failure_text(common::label_of(fid), st); }

// The company's turn of the link import not taken (`st`), UTF-8, with the run's closing line
// `stopped`: another program's import, update or write-back kept past the wait as the data in use,
// the lock call the system failed (or the commit made before the wait) as that call.
std::string turn_refused(FileStatus st, std::string_view stopped) {
  if (st == st::kLocked) return to_utf8(common::in_use_retry_text("会計リンクデータ", stopped, st));
  return to_utf8(common::call_failure_text({.what = "データフォルダのロックファイル（WINNR.LCK）",
                                            .file = "WINNR.LCK",
                                            .status = st,
                                            .step = files::FailedCall::Kind::Lock,
                                            .stopped = stopped}));
}

// The closing line of an update that stopped.
constexpr const char* kStopped = "変換登録を中止します。";

}  // namespace

// No look whether the file is there first: a look the disk failed would leave it standing, taken
// for gone.
FileStatus remove_file(std::string_view name) {
  if (name.empty()) return st::kOk;
  return files::delete_if_there(name);
}

std::string not_removed(std::string_view what, std::string_view name, FileStatus st) {
  std::string s = std::string(what) + "（" + to_utf8(name.substr(name_start(name))) + "）を削除できませんでした（ｺｰﾄﾞ=" +
                  two(st) + "）。";
  if (const std::string line = common::kind_line(st); !line.empty()) s += "\n" + to_utf8(line.substr(1));
  return s + "\n更新した行の仕訳は登録されました。";
}

std::string counts_message(const Posting& p, Edition edition) {
  if (edition == Edition::Older) {
    return "更新件数=" + edited("ZZZ9", static_cast<std::int64_t>(p.posted)) + "件／エラー件数=" +
           edited("ZZZ9", static_cast<std::int64_t>(p.refused)) + "件";
  }
  std::string s = "更新件数=" + std::to_string(p.posted) + "件／エラー件数=" + std::to_string(p.refused) + "件";
  if (!p.refused_lines.empty()) {
    s += "（エラー行:";
    const std::size_t n = std::min(p.refused_lines.size(), kNamedRefusals);
    for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(p.refused_lines[i]);
    if (p.refused_lines.size() > n) s += "…";
    s += "）";
  }
  return s;
}

namespace {

// A link text's bytes as read from `path` (`read` "00"; otherwise why not, files::read_whole)
// parsed into `f`.  A text the system failed to read (an input-output error) is told by that
// kind, with its code, never as a text that is not right.
Import parse_link_file(std::string_view path, FileStatus read, std::string bytes, LinkFile& f, Edition edition) {
  Import im;
  if (!read.ok()) {
    const bool missing = read == st::kMissing || read == st::kBadName;
    im.outcome = missing ? Import::NoText : Import::Failed;
    im.message = missing ? "会計リンクファイルがありません"
                         : to_utf8(common::read_failure_text("会計リンクデータ", read, path, sj("会計リンクデータが異常です。")));
    im.status = read;
    return im;
  }
  f.bytes = std::move(bytes);
  f.text = read_link_text(f.bytes, edition);
  if (f.text.fault) {
    im.outcome = Import::Refused;
    im.message = f.text.fault->message;
    return im;
  }
  im.lines = f.text.lines.size();
  return im;
}

}  // namespace

Import check_link_file(std::string_view path, LinkFile* out, Edition edition) {
  LinkFile local;
  std::string bytes;
  const FileStatus read = files::read_whole(path, bytes);
  return parse_link_file(path, read, std::move(bytes), out ? *out : local, edition);
}

// The masters as read during one pass over the work (a load, a balance update, a checklist):
// nothing changes them meanwhile, so each account and description is read once.  A failed read
// is not kept.  Outside a pass every lookup reads the file.
class PassMasters : public Masters {
 public:
  explicit PassMasters(Masters& files) : files_(files) {}
  void begin() {
    on_ = true;
    accounts_.clear();
    descriptions_.clear();
  }
  void end() { on_ = false; }
  bool on() const { return on_; }
  Lookup account(int external, int sub, DKM::Rec& out) override {
    if (!on_) return files_.account(external, sub, out);
    auto it = accounts_.find({external, sub});
    if (it == accounts_.end()) {
      DKM::Rec r;
      const Lookup l = files_.account(external, sub, r);
      if (l == Lookup::Failed) return l;
      it = accounts_.emplace(std::pair{external, sub}, std::pair{l, r}).first;
    }
    if (it->second.first == Lookup::Found) out = it->second.second;
    return it->second.first;
  }
  Lookup description(int number) override {
    if (!on_) return files_.description(number);
    auto it = descriptions_.find(number);
    if (it == descriptions_.end()) {
      const Lookup l = files_.description(number);
      if (l == Lookup::Failed) return l;
      it = descriptions_.emplace(number, l).first;
    }
    return it->second;
  }

 private:
  Masters& files_;
  bool on_ = false;
  std::map<std::pair<int, int>, std::pair<Lookup, DKM::Rec>> accounts_;
  std::map<int, Lookup> descriptions_;
};

struct Work::Impl {
  explicit Impl(Edition e) : edition(e), file_masters(km, tm), masters(file_masters) {}

  Edition edition;
  common::FileIds* ids = nullptr;
  files::KeyedFile jm{DJM::decl()};
  files::KeyedFile km{DKM::decl()};
  files::KeyedFile mt{DMT::decl()};
  files::KeyedFile tm{DTM::decl("DTM")};
  files::KeyedFile zr{SZR::decl("SZR")};
  company::ChangeStamps stamps;   // on jm, carried by the units that post
  WorkFile dpb{edition};
  FileMasters file_masters;
  PassMasters masters;
  std::map<int, files::Got<std::int64_t>> rates;        // during a pass
  std::map<int, files::Got<int>> default_subs;          // during a pass

  // One pass over the work: the masters read once, and the first read of one that fails kept
  // from its start (read_failure).
  struct Pass {
    Impl& w;
    explicit Pass(Impl& i) : w(i) {
      w.masters.begin();
      w.rates.clear();
      w.default_subs.clear();
      w.forget_failures();
    }
    ~Pass() { w.masters.end(); }
  };
  // The first read that failed of the rate master, of the account master for a tax account's
  // first sub-account, or of the description master for the checklist (the masters' lookups keep
  // theirs: FileMasters::failure).
  FileStatus own_failure;
  const char* own_failure_id = "SZR ";
  void failed(FileStatus st, const char* id) {
    if (!own_failure.ok()) return;
    own_failure = st;
    own_failure_id = id;
  }
  void forget_failures() {
    own_failure = st::kOk;
    file_masters.forget_failure();
  }
  // What a run tells of the first read of a master that failed since the pass began (CP932:
  // journal::read_failure_text, the master named); empty while none did.  What such a read left
  // (an account, a rate, a sub-account taken for none) is never posted nor stored.
  std::string read_failure() const {
    if (!file_masters.failure().ok()) return master_unread(file_masters.failure_id(), file_masters.failure());
    if (!own_failure.ok()) return master_unread(own_failure_id, own_failure);
    return {};
  }
  DJM::Rec jm_rec;
  Company co;
  bool open = false;
  std::string link;        // the link text of the last import
  // The work lines were built by the last import (or found by the older edition's opening):
  // false after an import or a write-back that could not build them, whatever work file an
  // earlier import left, so that nothing posts or writes back lines nobody was shown.
  bool loaded = false;
  std::string dpa_name, dpb_name;
  std::shared_ptr<LinkFile> kept_text;   // the link text parsed last
  // The text the work lines were built from, as this run read it: a write-back that finds
  // another text under its name writes the lines not posted from this one.
  std::shared_ptr<const LinkFile> own;

  // The link text at `path` checked as check_link_file() checks it; the text parsed last is used
  // again, unparsed, while the file holds the same bytes (the balance update reads the text the
  // import has just read).
  Import read_link(std::string_view path, std::shared_ptr<const LinkFile>& out) {
    std::string bytes;
    const FileStatus read = files::read_whole(path, bytes);
    if (read.ok() && kept_text && kept_text->bytes == bytes) {
      out = kept_text;
      Import im;
      im.lines = kept_text->text.lines.size();
      return im;
    }
    auto f = std::make_shared<LinkFile>();
    const Import im = parse_link_file(path, read, std::move(bytes), *f, edition);
    kept_text = im.ok() ? f : nullptr;
    out = f;
    return im;
  }
  // What a write-back of the link text `name` killed before its rename left beside it
  // ("LINK.TXT.$$$"), cleared when no other program is at work (it may be writing the text back
  // now).  The start does not know where link texts lie: each text's import clears its own.
  void clear_text_work(std::string_view name) const {
    const files::MappedName m = files::map_name(name);
    if (m.status.ok() && !files::others_running())
      (void)files::clear_work_name(m.path.string() + std::string(kTextWork));
  }
  std::size_t unit_lines = kLinesPerUnit;
  int gcd127 = 0, gcd311 = 0;   // external codes of the tax accounts (internal 127 and 311)

  // The company's turn of the link import, held by a call of the work that looks for posted lines,
  // builds the work, posts or writes back, for that call alone (never over a box): one program's
  // run after the other's.  On the work files' folder, by the company's number.  Taken by in_turn
  // alone; the steps that need it take it as their first parameter, so that none runs outside it.
  std::filesystem::path turn_folder;
  int turn_number = 0;
  class Turn {
    friend struct Impl;
    explicit Turn(const Impl& w) : lock(w.turn_folder, w.turn_number), status(lock.take()) {}
    files::GroupTurn lock;
    FileStatus status;
  };
  // Why no work stands (loaded false): none was built, or the last call that would have built it
  // was refused the company's turn (no_work_message tells it).
  enum class NoWork { NotBuilt, TurnRefused };
  NoWork no_work = NoWork::NotBuilt;
  // What a call of the work gives when the company's turn is not taken (`st`): an import, an
  // opening or a reading again builds nothing; a write-back writes nothing; a balance update posts
  // nothing, the lines still shown.
  static Import turn_not_taken(std::type_identity<Import>, FileStatus st) { return Import::failed(turn_refused(st, {})); }
  static WriteBack turn_not_taken(std::type_identity<WriteBack>, FileStatus st) {
    WriteBack b;
    b.outcome = WriteBack::Failed;
    b.message = turn_refused(st, "ファイルはそのままです。");
    return b;
  }
  static Posting turn_not_taken(std::type_identity<Posting>, FileStatus st) {
    Posting p;
    p.outcome = Posting::InUse;
    p.message = turn_refused(st, kStopped);
    return p;
  }
  // `run(turn)` in the company's turn of the link import: the one way in for every call of the
  // work that looks for the lines posted, builds the work, posts or writes it back.  A call that
  // builds the work (its result an Import) leaves it standing when it built it, and none when it
  // did not or the turn was refused.
  template <class Run>
  std::invoke_result_t<Run, const Turn&> in_turn(Run&& run) {
    using Result = std::invoke_result_t<Run, const Turn&>;
    const Turn turn(*this);
    if (!turn.status.ok()) {
      if constexpr (std::is_same_v<Result, Import>) {
        loaded = false;
        no_work = NoWork::TurnRefused;
      }
      return turn_not_taken(std::type_identity<Result>(), turn.status);
    }
    Result r = run(turn);
    if constexpr (std::is_same_v<Result, Import>) {
      loaded = r.ok();
      no_work = NoWork::NotBuilt;
    }
    return r;
  }
  // The stamp of the work lines as this work last built, read or moved them (its digest and its
  // text's name; none while no work stands): another program's write-back that moved the shared
  // work lines of the older edition to a new text changed it.
  std::optional<std::string> seen_stamp;
  static std::string stamp_key(const DPB::Rec& stamp) {
    return std::string(stamp.get(DPB::DPB_TEK1)) + std::string(stamp.get(DPB::DPB_TEK2)) + stamp_path(stamp);
  }
  void saw(const DPB::Rec& stamp) { seen_stamp = stamp_key(stamp); }

  bool open_dpb() {
    if (dpb.is_open()) return true;
    dpb_opened = dpb.open(dpb_name, files::OpenMode::IO);
    return dpb_opened == st::kOk;
  }
  FileStatus dpb_opened = st::kOk;   // the last opening of the work lines, when it failed
  // That failure as every failed call is told (another program's lock as the file in use), UTF-8.
  std::string dpb_not_opened() const {
    return to_utf8(common::call_failure_text(
        {.what = common::label_of("DPB "), .status = dpb_opened, .step = files::FailedCall::Kind::Open}));
  }
  void close_dpb() {
    if (dpb.is_open()) files::ignore(dpb.close(), "its writes were committed as each step ended");
  }
  // A call of the work lines that failed in a step of `step`'s kind, as every failed call is told
  // (the file named, its code; a read the disk failed in a step that writes as that read), CP932.
  std::string lines_failed(FileStatus st, files::FailedCall::Kind step) const {
    return common::call_failure_text({.what = common::label_of("DPB "), .file = dpb_name, .status = st, .step = step});
  }
  // An open or a read of the work lines that failed.
  std::string lines_unread(FileStatus st) const { return lines_failed(st, files::FailedCall::Kind::Read); }
  // An open of the work lines that failed because the system or another program refused it (an
  // input-output error, a lock, a file that may not be read), not for what the file holds.
  bool refused_open() const {
    return common::system_failure(dpb_opened) || dpb_opened == st::kLocked || dpb_opened == st::kNoPermission;
  }

  // ---- lines
  // A work file of the other edition's layout is never emptied or rebuilt over.
  bool refuse_other_layout(Import& im) const {
    if (!other_layout(dpb_name, edition)) return false;
    im.outcome = Import::Refused;
    im.message = other_layout_message();
    return true;
  }
  // The stamp of the work lines: none when they have none (an import stopped part way, the
  // stamp is written last); failed when the work lines could not be opened or read.
  files::Got<DPB::Rec> read_stamp() {
    if (!open_dpb()) return files::Got<DPB::Rec>(dpb_opened, DPB::Rec());
    DPB::Rec key;
    key.initialize();
    key.set(DPB::DPB_GYNO, std::int64_t{0});
    return dpb.get(std::move(key));
  }

  bool shown(const DPB::Rec& l, Filter f) const {
    if (foreign_line(l) || get(l, DPB::DPB_KSFLG) == 1) return false;
    return f == Filter::All || is_error_line(l);
  }
  // Up to `n` shown lines from `key` on, in the direction asked (none: no work file, or no line
  // there); failed when the work lines could not be opened or read, never a page cut short.
  files::Got<std::vector<DPB::Rec>> scan(std::int64_t key, files::Rel rel, bool down, Filter f, std::size_t n) {
    using Page = files::Got<std::vector<DPB::Rec>>;
    std::vector<DPB::Rec> out;
    if (!open_dpb()) return Page(dpb_opened == st::kMissing ? st::kOk : dpb_opened, std::move(out));
    DPB::Rec k;
    k.initialize();
    k.set(DPB::DPB_GYNO, key);
    if (const FileStatus at = dpb.start(k, rel, 0, down); !at.ok())
      return Page(at == st::kNotFound ? st::kOk : at, std::move(out));
    while (out.size() < n) {
      files::Got<DPB::Rec> l = dpb.next();
      if (l.failed()) return Page(l.status(), {});
      if (!l) break;
      if (shown(*l, f)) out.push_back(std::move(*l));
    }
    if (down) std::reverse(out.begin(), out.end());
    return Page(st::kOk, std::move(out));
  }

  // A read made once in a pass (kept in `cache`), each time outside one; a read that failed is
  // not kept.
  template <class T, class Read>
  files::Got<T> once_a_pass(std::map<int, files::Got<T>>& cache, int key, Read read) {
    if (!masters.on()) return read(key);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    files::Got<T> got = read(key);
    if (!got.failed()) cache.emplace(key, got);
    return got;
  }

  // The rate of a class (ZR-ZEIRITU); none when the master does not hold it.
  files::Got<std::int64_t> rate(int zkbn) {
    return once_a_pass(rates, zkbn, [this](int z) { return read_rate(z); });
  }
  files::Got<std::int64_t> read_rate(int zkbn) {
    const files::Got<SZR::Rec> r = journal::read_rate(zr, zkbn);
    if (r.failed()) failed(r.status(), "SZR ");
    return files::Got<std::int64_t>(r.status(), r ? r->get_int(SZR::ZR_ZEIRITU) : 0);
  }

  // The first sub-account of an account in the order of key 1; none when it has none.
  files::Got<int> default_sub(int external) {
    return once_a_pass(default_subs, external, [this](int e) { return read_default_sub(e); });
  }
  files::Got<int> read_default_sub(int external) {
    DKM::Rec k;
    k.initialize();
    k.set(DKM::KM_GBCD, std::int64_t{external});
    k.set(DKM::KM_HJCD, std::int64_t{0});
    // The account itself (sub-account 000) is read by its key first, then the record after it.
    const files::Outcome at(km.get(std::move(k), 1));
    const files::Got<DKM::Rec> next = at ? km.next<DKM::Rec>() : files::Got<DKM::Rec>(at.status(), DKM::Rec());
    if (!next) {
      if (next.failed()) failed(next.status(), "DKM ");
      return files::Got<int>(next.status(), 0);
    }
    if (next->get_int(DKM::KM_GBCD) != external) return files::Got<int>(st::kNotFound, 0);
    return files::Got<int>(st::kOk, static_cast<int>(next->get_int(DKM::KM_HJCD)));
  }

  SideTax side(const DPB::Rec& l, bool debit) {
    SideTax t;
    const auto& cls = debit ? DPB::DPB_ZEIKBZR : DPB::DPB_ZEIKBZS;
    const auto& main = debit ? DPB::DPB_KAR1 : DPB::DPB_KAS1;
    const auto& sub = debit ? DPB::DPB_KAR2 : DPB::DPB_KAS2;
    const auto& kept_main = debit ? DPB::DPB_ZKAR1 : DPB::DPB_ZKAS1;
    const auto& kept_sub = debit ? DPB::DPB_ZKAR2 : DPB::DPB_ZKAS2;
    t.zkbn = get(l, cls);
    const int input_method = static_cast<int>(jm_rec.get_int(DJM::JM_SNKB));
    if (input_method == 0) return t;   // a company exempt from the tax: no tax anywhere

    // Keep the class while the side's account is the one it was set for; else derive it.
    const bool keep = t.zkbn != 0 && journal::kind_digit(t.zkbn) != 9 && get(l, main) == get(l, kept_main) &&
                      get(l, sub) == get(l, kept_sub);
    // A master that could not be read leaves the side's tax unknown: nothing more is worked out.
    const auto unread = [&t](const char* fid, FileStatus st) {
      t.unread = fid;
      t.unread_status = st;
      return t;
    };
    if (!keep) {
      DKM::Rec a;
      const Lookup got = masters.account(get(l, main), get(l, sub), a);
      if (got == Lookup::Failed) return unread("DKM ", file_masters.failure());
      if (got == Lookup::Found) {
        t.zkbn = journal::regime_class(a, debit, journal::western_date(l.get_int(DPB::DPB_SWDT), co.date_rule));
        t.derived = true;
      }
    }
    const files::Got<std::int64_t> r = rate(t.zkbn);
    if (r.failed()) return unread("SZR ", r.status());
    t.rate = r ? *r : 0;
    const int mode = get(l, DPB::DPB_ZEKB);
    if (journal::no_tax_class(t.zkbn) || mode == 0) return t;
    t.rate_text = journal::rate_text(t.zkbn);
    if (jm_rec.get_int(DJM::JM_KEIRIKB) == 2) return t;   // tax-inclusive books keep no tax postings

    t.no_tax = false;
    t.tax_main = journal::tax_account_of(t.zkbn) == 127 ? gcd127 : gcd311;
    const files::Got<int> first_sub = default_sub(t.tax_main);
    if (first_sub.failed()) return unread("DKM ", first_sub.status());
    t.tax_sub = first_sub ? *first_sub : 0;
    // The counter account: the side's own account when the amount includes the tax, else the
    // other side's.
    const bool included = mode == 1;
    if (!included) {
      t.counter_main = get(l, debit ? DPB::DPB_KAS1 : DPB::DPB_KAR1);
      t.counter_sub = get(l, debit ? DPB::DPB_KAS2 : DPB::DPB_KAR2);
    } else {
      t.counter_main = get(l, main);
      t.counter_sub = get(l, sub);
    }
    const int d3 = journal::kind_digit(t.zkbn);
    t.amount_blank = d3 == 7 || d3 == 8;
    if (!t.amount_blank)
      t.amount = journal::round_tax(journal::tax_hundredths(l.get_int(DPB::DPB_KINGK), t.rate, included),
                                    static_cast<int>(jm_rec.get_int(DJM::JM_HASU)));
    return t;
  }

  // ---- the link work file and the load (each step that looks for posted lines, builds the work
  // or writes it back in the company's turn: in_turn)
  Import import_text(const Turn& turn, std::string_view path);
  Import resume(const Turn& turn);
  Import read_again(const Turn& turn);
  Import load_work(const Turn& turn);
  Import rebuild(const Turn& turn, const LinkText& text);
  // The lines of `f` (the work's own text) not posted written into `target` (the link text by
  // default), followed by `added` as it is, and the work built again from what was written.
  // `posted` receives the text of each line dropped as posted.
  WriteBack write_back(const Turn& turn, const LinkFile& f, const std::string& target, std::string_view added = {},
                       std::vector<std::string_view>* posted = nullptr);
  // The write-back of the work into the link text `now` as it stands on the disk: the work's own
  // text, its own text with lines added after it, or another text (write_elsewhere).
  WriteBack write_back_into(const Turn& turn, const LinkFile& now);
  // The work's own text in the link text `now`: `now` itself, or, when lines were added after the
  // work's lines since the import (the exporting program appending its next export), its part
  // up to the line end of the work's last line (`part`) with the bytes after it (`added`).  No
  // text when `now` was changed otherwise.
  struct OwnText {
    const LinkFile* text = nullptr;
    std::shared_ptr<LinkFile> part;
    std::string_view added;
  };
  files::Got<OwnText> own_text(const LinkFile& now);
  // The write-back when the link text on disk is no longer the one the work was made from.
  WriteBack write_elsewhere(const Turn& turn, const LinkFile& now);
  std::optional<std::string> renumber(const std::map<std::int64_t, std::int64_t>& renumbered, const LinkText& text,
                                      std::size_t added_from);
  // Where each work line stands in the link text it was built from (by its line number): its
  // line as an editor numbers it, which every message names, the fields the reader found too
  // long, and whether it is a journal line at all (the older edition keeps headings too).  Kept
  // from the text the link work file was last written from; a work this run did not build (the
  // older edition's reopening) names its lines by their numbers, which are the text's lines in
  // that edition.
  struct Origin {
    std::int64_t text_line;
    TooLong too_long;
    bool journal_line;
  };
  std::vector<Origin> origins;
  Origin origin(std::int64_t line) const {
    if (line >= 1 && static_cast<std::size_t>(line) <= origins.size()) return origins[static_cast<std::size_t>(line - 1)];
    return {line, 0, true};
  }
  // The link work file "DPA" written from a text's kept lines, put in place whole: a kill or a
  // failure leaves the file as it was or as it is now, never emptied or cut.
  FileStatus write_link_work(const LinkText& text) {
    set_origins(text);
    std::string records;
    records.reserve(text.lines.size() * DPA::kSize);
    for (const KeptLine& k : text.lines) records.append(k.rec.data(), DPA::kSize);
    return files::put_whole(dpa_name, records);
  }
  void set_origins(const LinkText& text) {
    origins.clear();
    for (const KeptLine& k : text.lines) origins.push_back({static_cast<std::int64_t>(k.text_line), k.too_long, k.journal_line});
  }
  // Whether the work lines hold posted lines; failed when they could not be read.
  files::Got<bool> has_posted_lines(const Turn& turn);
  // Whether the work lines were built from `text`; failed when their stamp could not be read.
  files::Got<bool> work_is_of(const LinkText& text);
};

Work::Work(Edition edition) : p_(std::make_unique<Impl>(edition)) {}
Work::~Work() { close(); }

bool Work::open(common::FileIds& ids, const common::OpenBoxes* boxes) {
  close();
  Impl& w = *p_;
  w.ids = &ids;
  using files::OpenMode;
  using common::named_open;
  const common::OpenTell tell = boxes ? boxes->tell : common::OpenTell();
  const common::NamedOpen files[] = {
      named_open(w.jm, ids, "DJM ", OpenMode::IO),    named_open(w.km, ids, "DKM ", OpenMode::IO),
      named_open(w.mt, ids, "DMT ", OpenMode::IO),    named_open(w.tm, ids, "DTM ", OpenMode::Input),
      named_open(w.zr, ids, "SZR ", OpenMode::Input),
  };
  if (!common::open_in_order(files, [this] { close(); }, boxes ? boxes->retry : common::OpenRetry(), tell)) {
    close();
    return false;
  }
  w.stamps.open(ids, w.jm);
  if (!common::read_master_at_opening(w.jm, ids, w.jm_rec, tell)) {
    close();
    return false;
  }
  w.co = company_of(w.jm_rec, static_cast<int>(w.jm_rec.get_int(DJM::JM_SNKB)));
  // The work files' names come from the control file, read again for each: one it failed to give
  // (a read the disk failed) stops the opening, told as the files' openings tell it, with the
  // status of that read (each path asked for forgets the last one's), rather than a work made
  // under no name.
  w.dpa_name = ids.path("DPA ");
  FileStatus control = ids.control_file_status();
  if (!w.dpa_name.empty()) {
    w.dpb_name = ids.path("DPB ");
    control = ids.control_file_status();
  }
  if (w.dpa_name.empty() || w.dpb_name.empty()) {
    if (tell) tell(common::open_failure_text(common::label_of("SCMK"), control.ok() ? st::kFailed : control));
    close();
    return false;
  }
  if (const files::MappedName m = files::map_name(w.dpb_name); m.status.ok()) {
    w.turn_folder = m.path.parent_path();
    w.turn_number = common::file_number(m.path.filename().string());
  }
  // The company's two tax accounts by their internal codes: 0 when the company has none (a tax
  // line on it is refused as a missing account); one that cannot be read is told, and the work
  // does not open (a tax line booked on account 0 would be refused for the wrong reason).
  for (auto [internal, gcd] : {std::pair{127, &w.gcd127}, std::pair{311, &w.gcd311}}) {
    const files::Got<int> read = journal::external_code(w.km, internal);
    if (read.failed()) {
      if (tell) tell(journal::read_failure_at_opening(common::label_of("DKM "), read.status()));
      close();
      return false;
    }
    *gcd = read ? *read : 0;
  }
  w.open = true;
  return true;
}

void Work::close() {
  Impl& w = *p_;
  w.stamps.close();   // before the master it stamps
  w.close_dpb();
  for (files::KeyedFile* f : {&w.jm, &w.km, &w.mt, &w.tm, &w.zr})
    if (f->is_open()) files::ignore(f->close(), "its writes were committed as each step ended");
  w.open = false;
}

bool Work::is_open() const { return p_->open; }
const DJM::Rec& Work::company_master() const { return p_->jm_rec; }
const Company& Work::company() const { return p_->co; }
Edition Work::edition() const { return p_->edition; }
const std::string& Work::link_path() const { return p_->link; }
void Work::set_unit_lines(std::size_t lines) { p_->unit_lines = lines > 0 ? lines : 1; }

// ---- the load

Import Work::Impl::load_work(const Turn&) {
  Import im;
  Pass pass(*this);
  close_dpb();
  // A link work file that is no whole number of records is damaged.
  const files::MappedName m = files::map_name(dpa_name);
  std::error_code ec;
  const auto size = m.status.ok() ? std::filesystem::file_size(m.path, ec) : 0;
  if (!m.status.ok() || ec || size % DPA::kSize != 0) {
    im.outcome = Import::Damaged;
    im.message = "会計リンクワークデータが異常です。";
    return im;
  }
  if (refuse_other_layout(im)) return im;
  files::SequentialFile dpa(DPA::kSize);
  if (const FileStatus o = dpa.open(dpa_name, files::OpenMode::Input); !o.ok()) {
    // The system failing the open (an input-output error, a full disk) is told by its kind.
    if (common::system_failure(o) || o == st::kNoPermission || o == st::kLocked)
      return Import::failed(to_utf8(common::read_failure_text("会計リンクワークデータ", o, dpa_name)));
    im.outcome = Import::Damaged;
    im.message = "会計リンクワークデータが異常です。";
    return im;
  }
  if (const FileStatus o = dpb.open(dpb_name, files::OpenMode::Output); !o.ok()) {
    files::ignore(dpa.close(), "opened for input only");
    return Import::failed(work_not_made(dpb_name, o));
  }
  std::size_t duplicates = 0;
  MalformedLines malformed;
  DPA::Rec a;
  FileStatus r;
  Digest digest;
  // The work lines reach the disk in one commit: a work file that is not whole (no stamp of its
  // text) is built again at the next opening, so commits part way would only cost their syncs.
  const files::NoAutoCommit whole;
  // raw read: the link text's work lines, a sequential file; its status after the loop is looked at.
  while ((r = dpa.read(a.data())) == st::kOk) {
    digest.add(a.data());
    const DPB::Rec l = load_line(a, co, masters);
    const Origin o = origin(l.get_int(DPB::DPB_GYNO));
    // The older edition leaves the lines that are not the company's out of the work (they stay
    // in the text); a journal line whose company code is no number is still told.
    if (edition == Edition::Older && foreign_line(l)) {
      if (get(l, DPB::DPB_ER_JMCD) == 2 && o.journal_line) malformed.count(l, co, o.text_line, o.too_long);
      continue;
    }
    const FileStatus w = dpb.write(l);
    if (w == st::kDuplicateKey) {
      ++duplicates;
      continue;
    }
    if (!w.ok()) {
      files::ignore(dpa.close(), "opened for input only");
      close_dpb();
      return Import::failed(work_not_made(dpb_name, w));
    }
    ++im.lines;
    im.other.count(l, o.text_line);
    malformed.count(l, co, o.text_line, o.too_long);
  }
  files::ignore(dpa.close(), "opened for input only");
  if (r != st::kAtEnd && (common::system_failure(r) || r == st::kNoPermission)) {
    close_dpb();
    return Import::failed(to_utf8(common::read_failure_text("会計リンクワークデータ", r, dpa_name)));
  }
  if (r != st::kAtEnd) {
    close_dpb();
    im.outcome = Import::Damaged;
    im.message = "会計リンクワークデータが異常です。";
    return im;
  }
  // A master a line's check needed that could not be read: no work stands, rather than lines
  // marked as errors for what the read left unknown (the work, never stamped, is built again).
  if (const std::string unread = read_failure(); !unread.empty()) {
    close_dpb();
    return Import::failed(to_utf8(unread));
  }
  const DPB::Rec stamp = stamp_record(digest, link);
  FileStatus sw = dpb.write(stamp);
  // The close writes the lines and the stamp out (a full disk fails it): a work file it did not
  // write whole is told, never opened as though it were.
  if (const FileStatus c = dpb.close(); sw.ok()) sw = c;
  if (sw.ok()) sw = dpb.open(dpb_name, files::OpenMode::IO);
  if (sw.ok()) sw = files::commit_all();
  if (!sw.ok()) return Import::failed(work_not_made(dpb_name, sw));
  saw(stamp);
  im.message = other_company_message(im.other);
  if (const std::string m = malformed_message(malformed); !m.empty()) {
    if (!im.message.empty()) im.message += "\n";
    im.message += m;
  }
  if (duplicates) {
    if (!im.message.empty()) im.message += "\n";
    im.message += "会計リンクワーク作成エラー（同じ行番号の行" + std::to_string(duplicates) + "行を除きました）";
  }
  return im;
}

Import Work::load_work() {
  return p_->in_turn([this](const Impl::Turn& turn) { return p_->load_work(turn); });
}

bool Work::loaded() const { return p_->loaded; }

std::string Work::no_work_message() const {
  if (p_->no_work != Impl::NoWork::TurnRefused) return "データがありません";
  return "会計リンクデータは、他のプログラムが使用中だったため、読み込んでいません。\n"
         "他のプログラムの処理が終わってから、テキスト読込 [F2] で読み込んでください。";
}

// The work files built from a link text: the work lines emptied first, so that a work file of
// link lines never stands beside work lines of another text, then "DPA", then the load.
Import Work::Impl::rebuild(const Turn& turn, const LinkText& text) {
  Import im;
  close_dpb();
  if (refuse_other_layout(im)) return im;
  FileStatus o = dpb.open(dpb_name, files::OpenMode::Output);
  if (o.ok()) o = dpb.close();
  if (!o.ok()) return Import::failed(work_not_made(dpb_name, o));
  if (const FileStatus w = write_link_work(text); !w.ok()) return Import::failed(work_not_made(dpa_name, w));
  return load_work(turn);
}

// A work file that opens holds posted lines only as far as every line of it was read: a read that
// fails is never the end of the lines (the import would build the work again over lines posted and
// not yet written back, and offer them to be posted a second time).  One that the system or
// another program kept from opening is such a failure too; one that does not open for what it
// holds (damage), or for a folder that may not be written, is left to the import's rebuild,
// which replaces it or tells why it cannot.
files::Got<bool> Work::Impl::has_posted_lines(const Turn&) {
  if (!exists(dpb_name)) return {st::kOk, false};
  if (!open_dpb())
    return {common::system_failure(dpb_opened) || dpb_opened == st::kLocked ? dpb_opened : st::kOk, false};
  DPB::Rec k;
  k.initialize();
  if (const FileStatus at = dpb.start(k, files::Rel::GE); !at.ok()) return {at == st::kNotFound ? st::kOk : at, false};
  for (;;) {
    const files::Got<DPB::Rec> l = dpb.next();
    if (l.failed()) return {l.status(), false};
    if (!l) return {st::kOk, false};
    if (l->get_int(DPB::DPB_GYNO) != 0 && get(*l, DPB::DPB_KSFLG) == 1) return {st::kOk, true};
  }
}

namespace {

// Whether `stamp` was made over the link work records of `text`.
bool stamp_of(const DPB::Rec& stamp, const LinkText& text) {
  const DPB::Rec expected = stamp_record(digest_of(text), {});
  return stamp.get(DPB::DPB_TEK1) == expected.get(DPB::DPB_TEK1) && stamp.get(DPB::DPB_TEK2) == expected.get(DPB::DPB_TEK2);
}

}  // namespace

// Whether the work lines were built from `text`: their posted marks then belong to its lines.
files::Got<bool> Work::Impl::work_is_of(const LinkText& text) {
  const files::Got<DPB::Rec> stamp = read_stamp();
  if (stamp.failed()) return {stamp.status(), false};
  return {st::kOk, stamp && stamp_of(*stamp, text)};
}

Import Work::import_text(std::string_view path) {
  return p_->in_turn([this, path](const Impl::Turn& turn) { return p_->import_text(turn, path); });
}

Import Work::Impl::import_text(const Turn& turn, std::string_view path) {
  Impl& w = *this;
  // The work lines under their name, as another program may have left them since this work was
  // built (posted and not yet written back): never this work's own file, which another program's
  // import may have made anew.
  w.close_dpb();
  w.clear_text_work(text::rtrim(path));
  std::shared_ptr<const LinkFile> read;
  Import im = w.read_link(path, read);
  if (!im.ok()) return im;
  const LinkFile& f = *read;
  if (w.refuse_other_layout(im)) return im;
  const std::string name(text::rtrim(path));
  if (w.edition == Edition::Older && name.size() > kPathBytes) {
    im.outcome = Import::Refused;
    im.message = "会計リンクファイルの場所が長すぎます（" + std::to_string(kPathBytes) + "バイトまで）。";
    return im;
  }
  // Each read of the work lines here that fails stops the import, told: taken for no posted
  // lines, or for lines of another text, it would build the work again over posted lines.
  const auto unread = [&w](FileStatus st) { return Import::failed(to_utf8(w.lines_unread(st))); };
  const files::Got<bool> posted_before = w.has_posted_lines(turn);
  if (posted_before.failed()) return unread(posted_before.status());
  if (*posted_before) {
    // Posted lines an earlier update did not write back: they leave their own text first.  A
    // text other than the one chosen now is finished on its own before the work is replaced,
    // so that it never offers its posted lines again.
    const files::Got<DPB::Rec> stamp = w.read_stamp();
    if (stamp.failed()) return unread(stamp.status());
    const std::string earlier = stamp ? stamp_path(*stamp) : std::string();
    if (!earlier.empty() && earlier != name) {
      LinkFile e;
      const files::Got<Impl::OwnText> mine =
          check_link_file(earlier, &e, w.edition).ok() ? w.own_text(e) : files::Got<Impl::OwnText>(st::kOk, {});
      if (mine.failed()) return unread(mine.status());
      if (mine->text) {
        w.link = earlier;
        if (const WriteBack b = w.write_back(turn, *mine->text, w.link, mine->added); !b.done())
          return Import::failed(b.message);
      }
    }
  }
  w.link = name;
  const files::Got<bool> posted = w.has_posted_lines(turn);
  if (posted.failed()) return unread(posted.status());
  const files::Got<Impl::OwnText> own_now = *posted ? w.own_text(f) : files::Got<Impl::OwnText>(st::kOk, {});
  if (own_now.failed()) return unread(own_now.status());
  if (const Impl::OwnText& mine = *own_now; mine.text) {
    // An update that did not finish its write-back: the posted lines leave the text first (and
    // lines added to it since stay after the others).
    const WriteBack b = w.write_back(turn, *mine.text, w.link, mine.added);
    if (!b.done()) return Import::failed(b.message);
    if (b.outcome == WriteBack::Finished) {
      Import done;
      done.wrote_back = true;
      return done;
    }
    if (w.edition == Edition::Older) {
      // The work lines were kept and moved to their new numbers: nothing to load.
      im.wrote_back = true;
      return im;
    }
    im = w.load_work(turn);
    im.wrote_back = true;
    return im;
  }
  im = w.rebuild(turn, f.text);
  if (im.ok()) w.own = read;
  return im;
}

Import Work::resume() {
  return p_->in_turn([this](const Impl::Turn& turn) { return p_->resume(turn); });
}

Import Work::Impl::resume(const Turn& turn) {
  Impl& w = *this;
  Import im;
  w.close_dpb();
  if (!exists(w.dpb_name)) {
    im.outcome = Import::NoText;
    return im;
  }
  if (w.refuse_other_layout(im)) return im;
  if (!w.open_dpb()) {
    im.outcome = Import::Failed;
    // What the file holds is the screen's words; the system or another program refusing the
    // open is told as that call.
    im.message = w.refused_open() ? to_utf8(w.lines_unread(w.dpb_opened)) : "会計リンクワークデータが異常です。";
    return im;
  }
  // A stamp that cannot be read is no import stopped part way: the work is left as it is, told.
  const files::Got<DPB::Rec> stamp = w.read_stamp();
  if (stamp.failed()) {
    w.close_dpb();
    return Import::failed(to_utf8(w.lines_unread(stamp.status())));
  }
  w.link = stamp ? stamp_path(*stamp) : std::string();
  if (!w.link.empty()) w.clear_text_work(w.link);
  if (w.link.empty()) {
    // No stamp: an import stopped part way (the stamp is written last).  Nothing was posted from
    // such lines; the next import replaces them.
    w.close_dpb();
    im.outcome = Import::NoText;
    return im;
  }
  auto f = std::make_shared<LinkFile>();
  if (check_link_file(w.link, f.get(), w.edition).ok()) {
    const files::Got<bool> of = w.work_is_of(f->text);
    if (of.failed()) {
      w.close_dpb();
      return Import::failed(to_utf8(w.lines_unread(of.status())));
    }
    if (!*of) return w.import_text(turn, w.link);
    w.own = f;
  }
  w.saw(*stamp);
  return im;
}

bool Work::superseded() {
  Impl& w = *p_;
  if (!w.loaded || !w.dpb.is_open()) return false;
  if (!w.dpb.file().under_its_name().ok()) return true;
  if (!w.seen_stamp) return false;
  // A stamp that cannot be read now says nothing of another program: the reads after it tell it.
  const files::Got<DPB::Rec> stamp = w.read_stamp();
  return !stamp.failed() && (!stamp || Impl::stamp_key(*stamp) != *w.seen_stamp);
}

std::string Work::superseded_message(At at) {
  return std::string("会計リンクデータは、この画面で読み込んだ後に他のプログラムが取り込み直したか、残高更新しました。\n") +
         (at == At::Update ? "この画面の行は更新していません。今の会計リンクデータを読み直します。" : "この画面の行は保存していません。");
}

Import Work::read_again() {
  return p_->in_turn([this](const Impl::Turn& turn) { return p_->read_again(turn); });
}

Import Work::Impl::read_again(const Turn& turn) {
  Impl& w = *this;
  w.close_dpb();
  // The work lines another program built from the text as it stands, none of them posted: taken
  // up as they are, so that the two programs share them (built anew here, they would take the
  // other program's work over in turn).
  std::shared_ptr<const LinkFile> read;
  if (w.read_link(w.link, read).ok() && !other_layout(w.dpb_name, w.edition)) {
    const files::Got<bool> posted = w.has_posted_lines(turn);
    const files::Got<DPB::Rec> stamp = posted.failed() || *posted ? files::Got<DPB::Rec>(st::kNotFound, DPB::Rec()) : w.read_stamp();
    if (stamp && stamp_of(*stamp, read->text) && stamp_path(*stamp) == w.link) {
      w.set_origins(read->text);
      w.own = read;
      w.saw(*stamp);
      Import im;
      im.lines = read->text.lines.size();
      return im;
    }
  }
  return w.import_text(turn, w.link);
}

// ---- lines

Page Work::first_page(Filter f) { return p_->scan(0, files::Rel::GE, false, f, kPageRows); }
Page Work::page_after(std::int64_t last_key, Filter f) { return p_->scan(last_key, files::Rel::GT, false, f, kPageRows); }
Page Work::page_before(std::int64_t first_key, Filter f) { return p_->scan(first_key, files::Rel::LT, true, f, kPageRows); }
files::Got<DPB::Rec> Work::next_shown(std::int64_t after_key, Filter f) {
  const Page v = p_->scan(after_key, files::Rel::GT, false, f, 1);
  if (!v) return {v.status(), DPB::Rec()};
  if (v->empty()) return {st::kAtEnd, DPB::Rec()};
  return {st::kOk, v->front()};
}
files::Got<DPB::Rec> Work::line(std::int64_t key) {
  if (key <= 0) return {st::kNotFound, DPB::Rec()};
  if (!p_->open_dpb()) return {p_->dpb_opened, DPB::Rec()};
  DPB::Rec k;
  k.initialize();
  k.set(DPB::DPB_GYNO, key);
  return p_->dpb.get(std::move(k));
}
std::string Work::lines_unread(files::FileStatus st) const { return p_->lines_unread(st); }
bool Work::shown(const DPB::Rec& line, Filter f) const { return p_->shown(line, f); }
files::Got<bool> Work::holds_lines(std::int64_t after_key) {
  Impl& w = *p_;
  if (!w.open_dpb()) return {w.dpb_opened == st::kMissing ? st::kOk : w.dpb_opened, false};
  DPB::Rec k;
  k.initialize();
  if (after_key >= 0) k.set(DPB::DPB_GYNO, after_key);
  const FileStatus at = w.dpb.start(k, after_key >= 0 ? files::Rel::GT : files::Rel::GE);
  if (at.ok()) return {st::kOk, true};
  return {at == st::kNotFound ? st::kOk : at, false};
}

files::Got<std::size_t> Work::for_each_shown(Filter f, const std::function<bool(const DPB::Rec&)>& take) {
  Impl& w = *p_;
  std::size_t n = 0;
  if (!w.open_dpb()) return {w.dpb_opened == st::kMissing ? st::kOk : w.dpb_opened, n};
  Impl::Pass pass(w);
  DPB::Rec k;
  k.initialize();
  if (const FileStatus at = w.dpb.start(k, files::Rel::GE); !at.ok()) return {at == st::kNotFound ? st::kOk : at, n};
  for (;;) {
    const files::Got<DPB::Rec> l = w.dpb.next();
    if (l.failed()) return {l.status(), n};
    if (!l) break;
    if (!w.shown(*l, f)) continue;
    ++n;
    if (!take(*l)) break;
  }
  return {st::kOk, n};
}

// ---- rows

Lookup Work::account(int external, int sub, DKM::Rec& out) { return p_->masters.account(external, sub, out); }
Masters& Work::masters() { return p_->masters; }
files::Got<std::int64_t> Work::rate(int zkbn) { return p_->rate(zkbn); }

std::string SideTax::unread_text() const { return unread ? master_unread(unread, unread_status) : std::string(); }

LineTaxes Work::taxes(const DPB::Rec& line) { return {p_->side(line, true), p_->side(line, false)}; }

std::optional<std::int64_t> Work::kept_tax(const DPB::Rec& l, bool debit) {
  const std::int64_t amount = l.get_int(debit ? DPB::DPB_KINGKZR : DPB::DPB_KINGKZS);
  if (l.get_int(debit ? DPB::DPB_ER_KINGKZR : DPB::DPB_ER_KINGKZS) != 0) return std::nullopt;
  if (amount != 0) return amount;
  // A tax of 0 is the side's own only when a row wrote it back: the load leaves the accounts of a
  // tax posting 0, a row written back holds those it showed.  Before, a 0 typed over the tax was
  // taken for a tax never worked out: the line was posted, and listed, with the tax worked out.
  const bool written = debit ? l.get_int(DPB::DPB_KAR1ZR) != 0 || l.get_int(DPB::DPB_KAS1ZR) != 0
                             : l.get_int(DPB::DPB_KAR1ZS) != 0 || l.get_int(DPB::DPB_KAS1ZS) != 0;
  return written ? std::optional<std::int64_t>(amount) : std::nullopt;
}

void Work::store_taxes(DPB::Rec& l, const LineTaxes& t) {
  auto one = [&](const SideTax& s, bool debit) {
    const std::optional<std::int64_t> kept = kept_tax(l, debit);
    l.set(debit ? DPB::DPB_ZEIKBZR : DPB::DPB_ZEIKBZS, std::int64_t{s.zkbn});
    if (s.derived) {
      l.set(debit ? DPB::DPB_ZKAR1 : DPB::DPB_ZKAS1, l.get_int(debit ? DPB::DPB_KAR1 : DPB::DPB_KAS1));
      l.set(debit ? DPB::DPB_ZKAR2 : DPB::DPB_ZKAS2, l.get_int(debit ? DPB::DPB_KAR2 : DPB::DPB_KAS2));
    }
    // The tax posting: debit side debits the tax account, credit side credits it.
    const files::Zoned* f[4] = {debit ? &DPB::DPB_KAR1ZR : &DPB::DPB_KAR1ZS, debit ? &DPB::DPB_KAR2ZR : &DPB::DPB_KAR2ZS,
                                debit ? &DPB::DPB_KAS1ZR : &DPB::DPB_KAS1ZS, debit ? &DPB::DPB_KAS2ZR : &DPB::DPB_KAS2ZS};
    const int v[4] = {debit ? s.tax_main : s.counter_main, debit ? s.tax_sub : s.counter_sub,
                      debit ? s.counter_main : s.tax_main, debit ? s.counter_sub : s.tax_sub};
    for (int i = 0; i < 4; ++i) l.set(*f[i], std::int64_t{s.no_tax ? 0 : v[i]});
    const auto& amount = debit ? DPB::DPB_KINGKZR : DPB::DPB_KINGKZS;
    const auto& mark = debit ? DPB::DPB_ER_KINGKZR : DPB::DPB_ER_KINGKZS;
    if (s.no_tax || s.amount_blank) l.set(amount, std::int64_t{0});
    else l.set(amount, kept.value_or(s.amount));
    if (l.get_int(mark) == 1) l.set(mark, std::int64_t{0});
  };
  one(t.debit, true);
  one(t.credit, false);
}

FileStatus Work::rewrite(DPB::Rec& line) {
  Impl& w = *p_;
  if (line.get_int(DPB::DPB_GYNO) <= 0) return st::kNotFound;
  if (!w.open_dpb()) return st::kNotOpen;
  // The row's values replace what was loaded: the marks are those of the check alone.
  for (const files::Zoned* m : {&DPB::DPB_ER_SWDT, &DPB::DPB_ER_KINGK, &DPB::DPB_ER_KAR1, &DPB::DPB_ER_KAR2,
                                &DPB::DPB_ER_KAS1, &DPB::DPB_ER_KAS2, &DPB::DPB_ER_TKNO, &DPB::DPB_ER_KINGKZR,
                                &DPB::DPB_ER_KINGKZS})
    line.set(*m, std::int64_t{0});
  w.forget_failures();
  data_check(line, w.co, w.masters);
  if (!w.file_masters.failure().ok()) return w.file_masters.failure();
  if (!w.own_failure.ok()) return w.own_failure;
  const FileStatus st = w.dpb.rewrite(line);
  // A rewrite the disk failed leaves nothing of itself for the next commit to meet and tell
  // again (a box commits before it shows): the caller tells it once.
  if (files::unusable(st)) files::abandon_unit({&w.dpb.file()});
  return st;
}

std::string Work::read_failure() const { return p_->read_failure(); }

Removed Work::remove(std::int64_t key, FileStatus* why) {
  Impl& w = *p_;
  FileStatus local;
  FileStatus& st_out = why ? *why : local;
  st_out = st::kOk;
  if (key <= 0) return Removed::NotFound;
  if (!w.open_dpb()) {
    st_out = w.dpb_opened;
    return Removed::Failed;
  }
  DPB::Rec k;
  k.initialize();
  k.set(DPB::DPB_GYNO, key);
  const files::Got<DPB::Rec> l = w.dpb.get(std::move(k));
  if (!l) {
    st_out = l.status();
    return Removed::NotFound;
  }
  st_out = w.dpb.remove(*l);
  return st_out.ok() ? Removed::Ok : Removed::Failed;
}

// ---- write-back

WriteBack Work::Impl::write_back(const Turn& turn, const LinkFile& f, const std::string& target, std::string_view added,
                                 std::vector<std::string_view>* posted) {
  WriteBack b;
  if (!open_dpb()) {
    b.outcome = WriteBack::Failed;
    b.message = work_line_failure(dpb_opened);
    return b;
  }
  const bool older = edition == Edition::Older;
  std::map<std::int64_t, std::int64_t> moved;   // the older edition's work lines, old number to new
  std::string out;
  out.reserve(f.bytes.size());
  // The text's lines are numbered upward, as the work lines are keyed: one pass through the work
  // lines beside the text finds each line's work line (or its absence) without a read by key.
  // A read that fails stops the write-back: taken for the end of the work lines, the lines after
  // it would be written back as not posted.
  files::Got<DPB::Rec> next(st::kAtEnd, DPB::Rec());
  {
    DPB::Rec k;
    k.initialize();
    k.set(DPB::DPB_GYNO, std::int64_t{1});
    const FileStatus at = dpb.start(k, files::Rel::GE);
    if (at.ok()) next = dpb.next();
    else if (at != st::kNotFound) next = files::Got<DPB::Rec>(at, DPB::Rec());
  }
  for (const KeptLine& k : f.text.lines) {
    const std::int64_t n = k.rec.get_int(DPA::DPA_GYNO);
    while (next && next->get_int(DPB::DPB_GYNO) < n) next = dpb.next();
    if (next.failed()) {
      b.outcome = WriteBack::Failed;
      b.message = work_line_failure(next.status());
      return b;
    }
    const bool found = next && next->get_int(DPB::DPB_GYNO) == n;   // the line's work line is *next
    // A line without a work line: the current edition's user deleted it; in the older edition
    // it is another company's line, a heading or a deleted line, each written back.
    if (!found && !older) continue;
    if (found && get(*next, DPB::DPB_KSFLG) == 1) {
      if (posted) posted->push_back(k.text);
      continue;
    }
    ++b.lines;
    if (older && found) moved[n] = static_cast<std::int64_t>(b.lines);
    std::string_view t = k.text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    out.append(t);
    out.append("\r\n");
  }
  if (b.lines == 0 && added.empty()) {
    close_dpb();
    // The text goes first (a text the work was not made from is not the work's to remove): while
    // it stands, the work lines keep the marks of what was posted, so that the next import of it
    // takes the posted lines out again rather than post them twice.
    if (const FileStatus gone = target == link ? remove_file(link) : st::kOk; !gone.ok()) {
      b.outcome = WriteBack::Kept;
      b.status = gone;
      b.message = not_removed("会計リンクファイル", link, gone) + "\n" + std::string(kKeptTail);
      return b;
    }
    // The work files then: one left stands for no text, and the next import makes it anew.
    for (const std::string* name : {&dpa_name, &dpb_name}) {
      if (const FileStatus gone = remove_file(*name); !gone.ok() && b.message.empty())
        b.message = not_removed("会計リンクワーク", *name, gone) + "次の取り込みで作り直します。";
    }
    own.reset();
    seen_stamp.reset();
    b.outcome = WriteBack::Finished;
    return b;
  }
  // The lines added after the work's text follow as they are (they read whole: they are the
  // end of a text that did).
  const std::size_t own_lines = b.lines;
  out.append(added);
  // The new text put in place whole (written beside the old one, synced and moved over it,
  // files::put_whole).  The work belongs to the text written from here on (its stamp names it);
  // back to the old name if it cannot be put.
  const std::string before = link;
  link = target;
  auto written_text = std::make_shared<LinkFile>();
  LinkFile& nf = *written_text;
  nf.bytes = out;
  nf.text = read_link_text(nf.bytes, edition);
  b.lines = nf.text.lines.size();
  const std::string kept_tail = "\n" + std::string(kKeptTail);
  if (older) {
    // The work lines move to their new numbers in one unit, committed only once the new text
    // stands: killed before, the old text and the old work stand together; killed after the
    // text moved but before the commit, the stamp no longer matches the text and the next
    // opening builds the work again from it.
    files::NoAutoCommit one_unit;
    const FileStatus begun = files::begin_unit({&dpb.file()});
    std::optional<std::string> not_moved;   // why the work lines could not be moved
    std::optional<FileStatus> put;          // when they could be
    if (!begun.ok() || (not_moved = renumber(moved, nf.text, own_lines)) ||
        !(put = files::put_whole(target, out, kTextWork))->ok()) {
      files::abandon_unit({&dpb.file()});
      link = before;
      b.outcome = WriteBack::Kept;
      b.status = put.value_or(st::kFailed);
      b.message = put         ? text_not_written(target, *put) + kept_tail
                  : not_moved ? *not_moved + kept_tail
                              : to_utf8(lines_failed(begun, files::FailedCall::Kind::Lock)) + kept_tail;
      return b;
    }
    own = written_text;
    if (const FileStatus c = files::commit_all(); !c.ok()) {
      b.outcome = WriteBack::Failed;
      b.message = to_utf8(lines_failed(c, files::FailedCall::Kind::Write));
      return b;
    }
    saw(stamp_record(digest_of(nf.text), link));
    // The link work file follows the new text (the load reads it when the work is built again).
    if (const FileStatus w = write_link_work(nf.text); !w.ok()) {
      b.outcome = WriteBack::Failed;
      b.message = work_not_made(dpa_name, w);
    }
    return b;
  }
  if (const FileStatus put = files::put_whole(target, out, kTextWork); !put.ok()) {
    link = before;
    b.outcome = WriteBack::Kept;
    b.status = put;
    b.message = text_not_written(target, put) + kept_tail;
    return b;
  }
  const Import im = rebuild(turn, nf.text);
  if (!im.ok()) {
    b.outcome = WriteBack::Failed;
    b.message = im.message;
    loaded = false;   // the text is written, its work lines are not
  } else {
    own = written_text;
  }
  return b;
}

namespace {

// The name the lines not posted are written under when the link text was changed after the
// import: beside it, "_未更新" before its extension ("LINK.TXT": "LINK_未更新.TXT", then
// "LINK_未更新2.TXT" ...), a name no file has yet and the stamp can keep; empty when there is none.
std::string unposted_name(std::string_view link, std::size_t longest) {
  // The extension's point, in the name's last part.
  const std::size_t name_at = name_start(link);
  const std::size_t point = link.rfind('.');
  const std::size_t split = point != std::string_view::npos && point >= name_at ? point : link.size();
  for (int n = 1; n <= 99; ++n) {
    const std::string name = std::string(link.substr(0, split)) + sj("_未更新") + (n > 1 ? std::to_string(n) : "") +
                             std::string(link.substr(split));
    if (name.size() > longest) return {};
    if (!exists(name)) return name;
  }
  return {};
}

}  // namespace

files::Got<Work::Impl::OwnText> Work::Impl::own_text(const LinkFile& now) {
  using Own = files::Got<OwnText>;
  const files::Got<DPB::Rec> stamp = read_stamp();
  if (stamp.failed()) return Own(stamp.status(), {});
  if (!stamp) return Own(st::kOk, {});   // the lines of an import that stopped part way
  if (stamp_of(*stamp, now.text)) return Own(st::kOk, {&now, nullptr, {}});
  const std::optional<std::size_t> n = stamp_lines(*stamp);
  if (!n || now.text.lines.size() < *n) return Own(st::kOk, {});
  std::size_t end = 0;
  if (*n > 0) {
    const std::string_view last = now.text.lines[*n - 1].text;
    end = static_cast<std::size_t>(last.data() + last.size() - now.bytes.data());
    if (end < now.bytes.size() && now.bytes[end] == '\r') ++end;
    if (end < now.bytes.size() && now.bytes[end] == '\n') ++end;
  }
  if (end >= now.bytes.size()) return Own(st::kOk, {});
  auto part = std::make_shared<LinkFile>();
  part->bytes = now.bytes.substr(0, end);
  part->text = read_link_text(part->bytes, edition);
  if (part->text.fault || !stamp_of(*stamp, part->text)) return Own(st::kOk, {});
  return Own(st::kOk, {part.get(), part, std::string_view(now.bytes).substr(end)});
}

WriteBack Work::Impl::write_back_into(const Turn& turn, const LinkFile& now) {
  // The stamp that cannot be read leaves the text as it is, and the posted marks with it.
  const auto unread = [this](FileStatus st) {
    WriteBack b;
    b.outcome = WriteBack::Failed;
    b.message = to_utf8(lines_unread(st)) + "\n" + std::string(kKeptTail);
    return b;
  };
  const files::Got<OwnText> found = own_text(now);
  if (found.failed()) return unread(found.status());
  OwnText mine = *found;
  // The stamp knows the text by its lines' records.  When this run read the work's text, its
  // lines are known byte for byte too: a line that differs in any byte (an exporter that wrote on
  // after a line's last field, which no record keeps) makes it another text, as any other change.
  if (mine.text && own) {
    const files::Got<bool> of_own = work_is_of(own->text);
    if (of_own.failed()) return unread(of_own.status());
    if (*of_own && !same_lines(mine.text->text, own->text)) mine = {};
  }
  if (!mine.text) return write_elsewhere(turn, now);
  WriteBack b = write_back(turn, *mine.text, link, mine.added);
  if (mine.part && b.outcome == WriteBack::Rewritten)
    b.message = "会計リンクファイル（" + to_utf8(link) + "）には取り込んだ後に行が追加されていました。" +
                "更新した行を取り除き、追加された行はそのまま残しました。";
  return b;
}

WriteBack Work::Impl::write_elsewhere(const Turn& turn, const LinkFile& now) {
  const std::string changed = "会計リンクファイル（" + to_utf8(link) + "）は取り込んだ後に変更されていたため、そのままにしました。";
  WriteBack b;
  b.outcome = WriteBack::Kept;
  b.message = changed + "\n更新されなかった行を書き出せませんでした。";
  if (!own) return b;
  const files::Got<bool> of_own = work_is_of(own->text);
  if (of_own.failed()) b.message = changed + "\n" + to_utf8(lines_unread(of_own.status()));
  if (!of_own || !*of_own) return b;
  const std::string target = unposted_name(link, kPathBytes);
  if (target.empty()) return b;
  const std::string name = link;
  const std::shared_ptr<const LinkFile> read = own;   // the posted lines' texts live in it
  std::vector<std::string_view> posted;
  b = write_back(turn, *read, target, {}, &posted);
  // The changed text may hold lines this work has posted (an export written again with them, or
  // one of them written on after its last field): an import of it would post them a second time.
  std::set<std::string> in_now;
  for (const KeptLine& k : now.text.lines) in_now.insert(journal_fields(k.rec));
  const bool holds_posted = std::any_of(posted.begin(), posted.end(), [&](std::string_view t) {
    DPA::Rec r;
    split_link_line(t, r);
    return in_now.count(journal_fields(r)) > 0;
  });
  const std::string twice = holds_posted ? "\n" + to_utf8(name) +
                                               "には更新済みの行が残っています。このまま取り込むと、それらの行が二重に更新されます。"
                                         : "";
  switch (b.outcome) {
    case WriteBack::Finished: b.message = changed + twice; break;
    case WriteBack::Rewritten: b.message = changed + "\n更新されなかった行は" + to_utf8(target) + "に書き出しました。" + twice; break;
    case WriteBack::Kept:   // the posted marks stay: the next write-back tries again
      b.message = changed + "\n更新されなかった行を" + to_utf8(target) + "に書き出せませんでした（ｺｰﾄﾞ=" + two(b.status) + "）。" +
                  why_not_written(target, b.status, kTextWork);
      break;
    case WriteBack::Failed:
    case WriteBack::Superseded: break;   // the inner write-back never takes a work as taken over
  }
  return b;
}

// The older edition's work lines after a write-back: the posted ones removed, the others moved
// (in ascending order, so a new number is always free) to the number their line has in the new
// text, the lines of the text from `added_from` on (added after the work's own) loaded as an
// import loads them, and the stamp set to that text.  Inside the caller's unit.  Nothing when done;
// else what to tell (UTF-8): the call of the work lines that failed, or the read of a master a
// line added is checked on.
std::optional<std::string> Work::Impl::renumber(const std::map<std::int64_t, std::int64_t>& moved, const LinkText& text,
                                                std::size_t added_from) {
  // Every work line, read to the end: a read that fails is never the end (the lines after it would
  // keep their old numbers, and posted ones would stay).
  const auto not_written = [this](FileStatus st) { return to_utf8(lines_failed(st, files::FailedCall::Kind::Write)); };
  std::vector<DPB::Rec> all;
  {
    DPB::Rec k;
    k.initialize();
    if (const FileStatus at = dpb.start(k, files::Rel::GE); !at.ok()) {
      if (at != st::kNotFound) return to_utf8(lines_unread(at));
    } else {
      for (files::Got<DPB::Rec> l = dpb.next(); !l.none(); l = dpb.next()) {
        if (l.failed()) return to_utf8(lines_unread(l.status()));
        if (l->get_int(DPB::DPB_GYNO) != 0) all.push_back(*l);
      }
    }
  }
  for (DPB::Rec& l : all) {
    const std::int64_t n = l.get_int(DPB::DPB_GYNO);
    auto it = moved.find(n);
    if (it != moved.end() && it->second == n) continue;
    if (const FileStatus r = dpb.remove(l); !r.ok()) return not_written(r);
    if (it == moved.end()) continue;   // posted: gone with its line
    l.set(DPB::DPB_GYNO, it->second);
    if (const FileStatus w = dpb.write(l); !w.ok()) return not_written(w);
  }
  Pass pass(*this);
  for (std::size_t i = added_from; i < text.lines.size(); ++i) {
    const DPB::Rec l = load_line(text.lines[i].rec, co, masters);
    // A line checked on a master that could not be read.
    if (const std::string unread = read_failure(); !unread.empty()) return to_utf8(unread);
    if (foreign_line(l)) continue;
    if (const FileStatus w = dpb.write(l); !w.ok()) return not_written(w);
  }
  if (const FileStatus w = dpb.rewrite(stamp_record(digest_of(text), link)); !w.ok()) return not_written(w);
  return std::nullopt;
}

WriteBack Work::write_back() {
  Impl& w = *p_;
  if (!w.loaded) {
    WriteBack none;   // no work lines of a text: the text is not touched, and nothing is said
    none.outcome = WriteBack::Kept;
    return none;
  }
  return w.in_turn([this, &w](const Impl::Turn& turn) {
    if (superseded()) {
      WriteBack b;
      b.outcome = WriteBack::Superseded;
      b.message = superseded_message(At::End);
      w.loaded = false;
      return b;
    }
    LinkFile f;
    const Import im = check_link_file(w.link, &f, w.edition);
    if (!im.ok()) {
      WriteBack b;
      b.outcome = WriteBack::Failed;
      b.message = not_read_at_write_back(w.link, im);
      return b;
    }
    // The lines are paired with the text's by their numbers: only the text the work was made
    // from, or that text with lines added after it, is rewritten by them.
    return w.write_back_into(turn, f);
  });
}

// ---- posting

namespace {

// A line the balance update posts: the work line and its accounts by internal code.
struct Prepared {
  DPB::Rec line;
  journal::Account debit, credit;       // the line's accounts, internal codes
  journal::Account tax[2][2];           // [side][0 debit, 1 credit] of each tax posting
};

// The work's unposted lines as the balance update takes them.
struct ToPost {
  std::vector<Prepared> good;           // checked and prepared, in line order
  std::vector<std::int64_t> refused;    // passed over for an error, by line number
  bool any = false;                     // the work holds a line at all (posted ones too)
  std::string unread;                   // a master read that failed (CP932): nothing is posted
};

// Every unposted line checked again and its tax worked out, as if it had been shown and written
// back unchanged, in one pass over the masters; the lines to post kept in order.
ToPost prepare_lines(Work::Impl& w) {
  Work::Impl::Pass pass(w);
  ToPost out;
  DPB::Rec k;
  k.initialize();
  // A read of the work lines that fails stops the pass before anything is posted: taken for the
  // end of the lines, the update would post the lines before it as though they were all.
  if (const FileStatus at = w.dpb.start(k, files::Rel::GE); !at.ok()) {
    if (at != st::kNotFound) out.unread = w.lines_unread(at);
    return out;
  }
  for (;;) {
    files::Got<DPB::Rec> read = w.dpb.next();
    if (read.failed()) {
      out.unread = w.lines_unread(read.status());
      return out;
    }
    if (!read) break;
    DPB::Rec& l = *read;
    if (l.get_int(DPB::DPB_GYNO) == 0) continue;   // the stamp
    out.any = true;
    if (get(l, DPB::DPB_KSFLG) == 1) continue;
    const DPB::Rec as_read = l;
    Internal in;
    data_check(l, w.co, w.masters, &in);
    bool ok = !foreign_line(l) && !is_error_line(l) && in.debit >= 0 && in.credit >= 0;
    Prepared pr;
    if (ok) {
      Work::store_taxes(l, {w.side(l, true), w.side(l, false)});
      pr.debit = {in.debit, get(l, DPB::DPB_KAR2)};
      pr.credit = {in.credit, get(l, DPB::DPB_KAS2)};
      // The accounts of each tax posting must be in the master, by external code.
      const files::Zoned* acc[2][4] = {
          {&DPB::DPB_KAR1ZR, &DPB::DPB_KAR2ZR, &DPB::DPB_KAS1ZR, &DPB::DPB_KAS2ZR},
          {&DPB::DPB_KAR1ZS, &DPB::DPB_KAR2ZS, &DPB::DPB_KAS1ZS, &DPB::DPB_KAS2ZS}};
      for (int s = 0; s < 2 && ok; ++s) {
        if (l.get_int(s == 0 ? DPB::DPB_KINGKZR : DPB::DPB_KINGKZS) == 0) continue;
        for (int c = 0; c < 2 && ok; ++c) {
          const int ext = get(l, *acc[s][c * 2]), sub = get(l, *acc[s][c * 2 + 1]);
          DKM::Rec a;
          ok = w.masters.account(ext, 0, a) == Lookup::Found;
          if (ok) pr.tax[s][c] = {a.get_int(DKM::KM_SYCD), sub};
          if (ok && sub != 0) ok = w.masters.account(ext, sub, a) == Lookup::Found;
        }
      }
    }
    // A master the line's check or its tax needed that could not be read: the pass stops here,
    // before anything is posted, and nothing of the line (its marks) is stored.
    if (std::string unread = w.read_failure(); !unread.empty()) {
      out.unread = std::move(unread);
      return out;
    }
    if (!ok) {
      out.refused.push_back(l.get_int(DPB::DPB_GYNO));
      // The marks the check set now (an account gone since the line was shown) are kept, so
      // that the screen shows why the line was passed over.
      if (l.view() != as_read.view())
        files::ignore(w.dpb.rewrite(l), "the marks are only shown; the next check sets them again");
      continue;
    }
    pr.line = l;
    out.good.push_back(pr);
  }
  return out;
}

// The postings of a prepared line as slip `slip`.
std::vector<DMT::Rec> postings_of(const Prepared& pr, std::int64_t slip, const DJM::Rec& jm) {
  const DPB::Rec& l = pr.line;
  const bool inclusive_books = jm.get_int(DJM::JM_KEIRIKB) == 2;
  const int mode = get(l, DPB::DPB_ZEKB);
  const int zr = get(l, DPB::DPB_ZEIKBZR), zs = get(l, DPB::DPB_ZEIKBZS);
  const std::int64_t tr = l.get_int(DPB::DPB_KINGKZR), ts = l.get_int(DPB::DPB_KINGKZS);
  journal::EntryLine line;
  line.slip = slip;
  line.date = l.get_int(DPB::DPB_SWDT);
  line.amount = l.get_int(DPB::DPB_KINGK);
  line.description = {std::string(l.get(DPB::DPB_TEK1)), std::string(l.get(DPB::DPB_TEK2))};
  line.tax_entry = mode;
  // Each side with its tax, and its tax line's accounts (001 of the debit side, 002 of the credit side).
  line.debit = {.account = pr.debit, .tax_amount = tr, .tax_class = zr,
                .entry_kind = journal::entry_kind(tr, zr, mode, inclusive_books),
                .tax_debit = pr.tax[0][0], .tax_credit = pr.tax[0][1]};
  line.credit = {.account = pr.credit, .tax_amount = ts, .tax_class = zs,
                 .entry_kind = journal::entry_kind(ts, zs, mode, inclusive_books),
                 .tax_debit = pr.tax[1][0], .tax_credit = pr.tax[1][1]};
  line.rule = journal::kLinkImportRule;
  return journal::line_postings(line, jm);
}

// A call of `what` that failed as the posting tells it, UTF-8: "元帳データ書込エラー。 ｺｰﾄﾞ=94" (or
// its read, "科目マスタ読込エラー。") with the line of its kind, a read the disk failed in a write
// told as that read of the file it failed, then the run's closing line.
std::string failed_call(std::string_view what, FileStatus st, bool reading = false) {
  const std::string own = std::string(what) + (reading ? "読込エラー。" : "書込エラー。");
  return to_utf8(common::call_failure_text({.what = what,
                                            .status = st,
                                            .step = reading ? files::FailedCall::Kind::Read : files::FailedCall::Kind::Write,
                                            .own = own,
                                            .stopped = kStopped}));
}

// The balance update's units: many lines a unit, whose postings, account totals (held in memory
// since the unit began, rewritten once each at its commit) and posted marks reach the disk
// together.  A unit given up goes whole: none of its lines is posted or marked, whatever a
// failed step left.  `p` counts the lines posted and hears why the update stopped.
class LineUnits {
 public:
  LineUnits(Work::Impl& w, Posting& p)
      : w_(w), p_(p), totals_(w.km, w.jm_rec),
        unit_({&w.mt, &w.km, &w.dpb.file()}, &totals_, &w.stamps) {}

  journal::AccountTotals& totals() { return totals_; }
  // No line posted since the last commit (or ever).
  bool fresh() const { return in_unit_ == 0; }
  bool active() const { return unit_.active(); }
  std::int64_t slip() const { return slip_; }

  // A new unit: the locks first, then the next slip number, which no one else can take now.
  bool begin() {
    files::KeyedFile* refused = nullptr;
    if (const FileStatus b = unit_.begin(&refused); !b.ok()) {
      if (b == files::status::kLocked && refused)
        stop(to_utf8(common::in_use_retry_text(common::file_label(refused->host_path().string()), kStopped, b)));
      else
        stop(failed_call(refused == &w_.km ? "科目マスタ" : "元帳データ", b));
      return false;
    }
    // A journal that cannot be read numbers nothing: the unit goes and the update stops, told.
    const files::Got<std::int64_t> next = journal::set_swno(w_.mt);
    if (!next) {
      give_up(to_utf8(journal::read_failure_text("元帳データ", next.status())) + "\r\r" + kStopped);
      return false;
    }
    slip_ = *next;
    start_ = std::chrono::steady_clock::now();
    return true;
  }
  // The line just posted counted, the next slip taken; the unit committed once it holds its most
  // lines or has run its time.  False when that commit failed.
  bool posted() {
    ++slip_;
    ++p_.posted;
    if (++in_unit_ >= w_.unit_lines || std::chrono::steady_clock::now() - start_ > kUnitTime) return commit();
    return true;
  }
  // The unit committed; one that posted marks the company unsaved in that commit (the unit
  // carries the stamps).
  bool commit() {
    const journal::PostingUnit::Committed c = unit_.commit();
    if (!c.ok()) {
      p_.posted -= in_unit_;
      in_unit_ = 0;
      const char* what = c.what == journal::PostingUnit::Committed::Totals ? "科目マスタ" : "元帳データ";
      if (c.status == files::status::kLocked)
        stop(to_utf8(common::in_use_retry_text(what, kStopped, c.status)));
      else
        stop(failed_call(what, c.status));
      return false;
    }
    in_unit_ = 0;
    return true;
  }
  // The unit given up with `message`.
  void give_up(std::string message) {
    unit_.abandon();
    p_.posted -= in_unit_;
    in_unit_ = 0;
    stop(std::move(message));
  }
  void stop(std::string message) {
    p_.outcome = Posting::Stopped;
    p_.message = std::move(message);
  }

 private:
  Work::Impl& w_;
  Posting& p_;
  journal::AccountTotals totals_;
  journal::PostingUnit unit_;
  std::int64_t slip_ = 0;
  std::size_t in_unit_ = 0;
  std::chrono::steady_clock::time_point start_;
};

// The prepared lines posted, one slip a line with its tax lines, in units; a line whose account
// went missing since the check is taken back and joins `refused`.
void post_lines(const Work::Impl::Turn&, Work::Impl& w, std::vector<Prepared>& good, std::vector<std::int64_t>& refused,
                Posting& p) {
  LineUnits units(w, p);
  for (Prepared& pr : good) {
    if (units.fresh() && !units.begin()) break;
    if (units.slip() > journal::kLastSlip) {
      units.commit();
      if (p.outcome != Posting::Stopped) units.stop(to_utf8(journal::slip_numbers_used_up()));
      break;
    }
    DPB::Rec& l = pr.line;
    journal::EntryPostings entry(w.mt, units.totals());
    bool missing = false;
    const journal::EntryPostings::Failure f = entry.write_entry(
        {}, postings_of(pr, units.slip(), w.jm_rec), [&](const journal::TotalsProblem&, journal::TotalsOp) { missing = true; });
    if (!f.ok()) {
      units.give_up(to_utf8(journal::entry_failure_text(
          f, std::string(journal::entry_file_label(f)) + (f.read ? "読込エラー。" : "書込エラー。"), kStopped)));
      break;
    }
    if (missing) {
      // An account went missing since the check: the line is taken back and left.
      if (!entry.undo()) {
        units.give_up("元帳データ書込エラー。 ｺｰﾄﾞ=90\r\r変換登録を中止します。");
        break;
      }
      refused.push_back(l.get_int(DPB::DPB_GYNO));
      ++p.refused;
      continue;
    }
    l.set(DPB::DPB_KSFLG, std::int64_t{1});
    if (const FileStatus r = w.dpb.rewrite(l); !r.ok()) {
      units.give_up(work_line_failure(r) + "\r\r変換登録を中止します。");
      break;
    }
    if (!units.posted()) break;
  }
  if (units.active()) units.commit();
}

// The link text rewritten without the posted lines.
void rewrite_link(const Work::Impl::Turn& turn, Work::Impl& w, Posting& p) {
  if (w.link.empty()) {
    // Work lines whose text is not known (a stamp without a name): the posted marks stay.
    p.write_back.outcome = WriteBack::Kept;
    p.write_back.message = "会計リンク用テキストファイルが見つかりません";
    return;
  }
  std::shared_ptr<const LinkFile> read;
  const Import im = w.read_link(w.link, read);
  if (!im.ok()) {
    p.write_back.outcome = WriteBack::Kept;
    p.write_back.message = not_read_at_write_back(w.link, im);
    return;
  }
  p.write_back = w.write_back_into(turn, *read);
  w.kept_text.reset();   // the text is rewritten now
}

// The balance update of `work` in the company's turn.
Posting post_in_turn(const Work::Impl::Turn& turn, Work& work, Work::Impl& w) {
  Posting p;
  // The refused lines named by their lines in the link text the pass read, as the load's notices
  // named them; taken before the write-back rebuilds the work from the new text.
  auto in_text = [&w](Posting& r) {
    for (std::int64_t& n : r.refused_lines) n = w.origin(n).text_line;
  };
  if (work.superseded()) {
    p.outcome = Posting::Superseded;
    p.message = Work::superseded_message(Work::At::Update);
    return p;
  }
  // Work lines that are there but cannot be opened (another program's lock, the disk) are told so,
  // never as no lines.
  if (!w.open_dpb()) {
    p.outcome = w.dpb_opened == st::kMissing ? Posting::NoLines : Posting::Unread;
    p.message = p.outcome == Posting::Unread ? w.dpb_not_opened() : work.no_work_message();
    return p;
  }
  ToPost lines = prepare_lines(w);
  if (!lines.unread.empty()) {
    p.outcome = Posting::Unread;
    p.message = to_utf8(lines.unread);
    return p;
  }
  if (!lines.any) {
    p.outcome = Posting::NoLines;
    p.message = work.no_work_message();
    return p;
  }
  p.refused = lines.refused.size();
  // The numbers the lines need, checked before anything is posted; a journal that cannot be
  // read is told and nothing posted (the lines would be numbered from nothing known).
  const files::Got<std::int64_t> next = lines.good.empty() ? files::Got<std::int64_t>(files::status::kOk, 1)
                                                            : journal::set_swno(w.mt);
  if (!next) {
    p.outcome = Posting::Unread;
    p.message = to_utf8(journal::read_failure_text("元帳データ", next.status()));
    return p;
  }
  if (!lines.good.empty() && journal::kLastSlip - *next + 1 < static_cast<std::int64_t>(lines.good.size())) {
    p.outcome = Posting::SlipsUsedUp;
    p.posted = 0;
    p.refused_lines = lines.refused;
    p.message = to_utf8(journal::slip_numbers_used_up());
    in_text(p);
    return p;
  }
  // The totals the lines make together, checked before anything is posted: an account whose total
  // the lines would carry past its digits is told, with the line that does it, and nothing posted.
  // Each unit checks its own lines again under its locks (EntryPostings::write_entry).
  if (!lines.good.empty()) {
    std::vector<DMT::Rec> all;
    std::int64_t slip = *next;
    for (const Prepared& pr : lines.good)
      for (DMT::Rec& r : postings_of(pr, slip++, w.jm_rec)) all.push_back(std::move(r));
    journal::AccountTotals totals(w.km, w.jm_rec);
    const journal::TotalsCheck c = totals.check({}, all);
    if (!c.read.ok()) {
      p.outcome = Posting::Unread;
      p.message = to_utf8(journal::read_failure_text("科目マスタ", c.read));
      return p;
    }
    if (c.too_wide) {
      const Prepared& pr = lines.good[static_cast<std::size_t>(c.posting->get_int(DMT::MT_SWNO) - *next)];
      p.outcome = Posting::TooWide;
      p.refused_lines = lines.refused;
      p.message = std::to_string(w.origin(pr.line.get_int(DPB::DPB_GYNO)).text_line) + "行目の仕訳で" +
                  to_utf8(journal::too_wide_text(*c.too_wide));
      in_text(p);
      return p;
    }
  }
  // No batch commits by itself: a unit reaches the disk whole at its commit.
  files::NoAutoCommit whole_lines;
  post_lines(turn, w, lines.good, lines.refused, p);
  std::sort(lines.refused.begin(), lines.refused.end());
  p.refused_lines = lines.refused;
  in_text(p);
  if (p.outcome == Posting::Stopped) return p;
  rewrite_link(turn, w, p);
  return p;
}

}  // namespace

Posting Work::post() {
  Impl& w = *p_;
  if (!w.loaded) {
    Posting p;
    p.outcome = Posting::NoLines;
    p.message = no_work_message();
    return p;
  }
  // The look at the work lines, the posting and the write-back in the company's turn: another
  // program's import, update or write-back before or after, never in between.
  return w.in_turn([this, &w](const Impl::Turn& turn) { return post_in_turn(turn, *this, w); });
}

// ---- checklist

std::array<ChecklistRow, 3> Work::checklist_rows(const DPB::Rec& line) {
  Impl& w = *p_;
  // The tax postings as the balance update would post them, also for a line never shown.
  DPB::Rec l = line;
  store_taxes(l, taxes(l));
  std::array<ChecklistRow, 3> rows;
  auto code3 = [](int v) { return edited("999", v); };
  // The short name by external code and sub-account; blanks when missing, not written when the
  // read fails.
  auto name = [&](int ext, int sub) -> std::optional<std::string> {
    DKM::Rec a;
    switch (w.masters.account(ext, sub, a)) {
      case Lookup::Found: return std::string(a.get(DKM::KM_RNAM));
      case Lookup::Missing: return std::string();
      case Lookup::Failed: break;
    }
    return std::nullopt;
  };
  // A code field marked 2 holds no number: it prints as marked and has no name.
  auto number = [&](const files::Zoned& f, const files::Zoned& m) { return get(l, m) >= 2 ? 0 : get(l, f); };
  auto side = [&](ChecklistRow& r, int col, const files::Zoned& main, const files::Zoned& mm, const files::Zoned& sub,
                  const files::Zoned& sm) {
    std::string s = get(l, mm) ? " * " : code3(get(l, main));
    s += get(l, sm) ? "  * " : "-" + code3(get(l, sub));
    r.cells[col - 1] = s;
    r.cells[col] = get(l, mm) >= 2 || get(l, sm) >= 2 ? std::optional<std::string>(std::string())
                                                      : name(number(main, mm), number(sub, sm));
  };
  ChecklistRow& r = rows[0];
  r.cells[0] = std::to_string(l.get_int(DPB::DPB_GYNO));
  r.cells[1] = get(l, DPB::DPB_ER_SWDT) == 0 ? checklist_date(l.get_int(DPB::DPB_SWDT)) : "*";
  side(r, 3, DPB::DPB_KAR1, DPB::DPB_ER_KAR1, DPB::DPB_KAR2, DPB::DPB_ER_KAR2);
  r.cells[4] = get(l, DPB::DPB_ER_KINGK) == 0 ? checklist_amount(l.get_int(DPB::DPB_KINGK)) : "*";
  side(r, 6, DPB::DPB_KAS1, DPB::DPB_ER_KAS1, DPB::DPB_KAS2, DPB::DPB_ER_KAS2);
  const int tkno = get(l, DPB::DPB_ER_TKNO) >= 2 ? 0 : get(l, DPB::DPB_TKNO);
  std::optional<std::string> tek1 = std::string(l.get(DPB::DPB_TEK1));
  if (get(l, DPB::DPB_ER_TKNO) != 0) {
    r.cells[7] = "*";
  } else if (tkno > 0) {
    r.cells[7] = edited("ZZ9", tkno);
    DTM::Rec key;
    key.initialize();
    key.set(DTM::TM_TKNO, std::int64_t{tkno});
    // The master's description over the line's own; a read that fails writes neither (the run
    // hears it from read_failure()).
    if (const files::Got<DTM::Rec> tm = w.tm.get(std::move(key)); tm) {
      tek1 = std::string(tm->get(DTM::TM_TEKI));
    } else if (tm.failed()) {
      w.failed(tm.status(), "DTM ");
      tek1.reset();
    }
  }
  r.cells[8] = tek1;
  r.cells[9] = std::string(l.get(DPB::DPB_TEK2));
  // The two tax postings.
  auto tax_code = [&](int main, int sub) {
    return (main > 0 ? code3(main) : std::string(3, ' ')) + (sub > 0 ? "-" + code3(sub) : std::string(4, ' '));
  };
  for (int s = 0; s < 2; ++s) {
    ChecklistRow& t = rows[static_cast<std::size_t>(s + 1)];
    const bool debit = s == 0;
    const int dm = get(l, debit ? DPB::DPB_KAR1ZR : DPB::DPB_KAR1ZS), ds = get(l, debit ? DPB::DPB_KAR2ZR : DPB::DPB_KAR2ZS);
    const int cm = get(l, debit ? DPB::DPB_KAS1ZR : DPB::DPB_KAS1ZS), cs = get(l, debit ? DPB::DPB_KAS2ZR : DPB::DPB_KAS2ZS);
    const std::int64_t amount = l.get_int(debit ? DPB::DPB_KINGKZR : DPB::DPB_KINGKZS);
    t.cells[1] = sj(debit ? "(税)借方" : "(税)貸方");
    t.cells[2] = tax_code(dm, ds);
    t.cells[3] = name(dm, ds);
    if (get(l, debit ? DPB::DPB_ER_KINGKZR : DPB::DPB_ER_KINGKZS) == 0 && amount != 0)
      t.cells[4] = checklist_amount(amount);
    t.cells[5] = tax_code(cm, cs);
    t.cells[6] = name(cm, cs);
  }
  return rows;
}

}  // namespace hrb::autojournal
