#include "statements/common/statement_file.h"

#include <algorithm>

#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "runtime/text/text.h"
#include "statements/common/closing_year.h"

namespace hrb::statements {
namespace {

StatementOpen failed(files::KeyedFile& f, OpenFailure why, files::FileStatus st) {
  if (f.is_open()) files::ignore(f.close(), "the failure is reported instead");
  return {Opened::Failed, why, st};
}

// A fresh record "1" in `rec`, to be stored as `making` says; the file closed when it is to be made.
StatementOpen make_fresh(files::KeyedFile& f, std::span<char> rec, const StatementKind& k, Opened outcome, Making making) {
  if (making == Making::File && f.is_open()) files::ignore(f.close(), "opened for update and only read: nothing written");
  k.fresh(rec);
  return {outcome, OpenFailure::None, files::status::kOk, making};
}

}  // namespace

files::Outcome get_record_one(files::KeyedFile& f, std::span<char> rec) {
  std::string key(rec.size(), ' ');
  key[0] = '1';
  // Record "1" under another key is damage, never no record: a fresh one is not made beside it.
  const files::Got<std::string> got = files::get_checked(f, std::move(key));
  if (got) std::copy(got->begin(), got->end(), rec.begin());
  return got;
}

std::string kind_question() { return sj("業種が違います　初期化しますか"); }

bool ask_kind_question(form::Program& p, std::string_view title) {
  // No is the default button: Enter on the question must not empty the whole record.
  return p.ask_to_drop(kind_question(), title);
}

std::string failure_message(OpenFailure f) {
  switch (f) {
    case OpenFailure::Create: return sj("青色申告決算データを作成出来ませんでした！");
    case OpenFailure::Reinitialise: return sj("青色申告決算データを初期化出来ませんでした！");
    case OpenFailure::Layout: return sj("業種が違います！");
    default: return {};
  }
}

namespace {
// `own` (CP932) with the code and the line of its kind; another program's hold as the file in use.
std::string told(std::string_view own, files::FileStatus st, std::string_view path) {
  return common::file_failure_text(own, common::label_of("DKA "), path, st);
}
}  // namespace

std::string failure_message(const StatementOpen& got, std::string_view path) {
  if (got.failure == OpenFailure::Layout) return failure_message(got.failure);
  if (got.failure == OpenFailure::Open || got.failure == OpenFailure::Read)
    return told(sj("青色申告決算データが読めませんでした！"), got.status, path);
  return told(failure_message(got.failure), got.status, path);
}

files::FileStatus keep_as_found(files::Loaded& loaded, files::KeyedFile& f, std::size_t len, std::initializer_list<char> keys) {
  for (const char key : keys) {
    std::string area(len, ' ');
    area[0] = key;
    if (const files::Got<std::string> kept = loaded.get(f, std::move(area)); kept.failed()) return kept.status();
  }
  return files::status::kOk;
}

StatementOpen open_statement(files::KeyedFile& f, std::string_view path, std::span<char> rec, const StatementKind& k) {
  const files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st == files::status::kMissing) return make_fresh(f, rec, k, Opened::Created, Making::File);
  if (st == files::status::kMismatch) {
    if (!k.replace_other_layout) return {Opened::Failed, OpenFailure::Layout, st};
    if (!k.reinitialise()) return {Opened::Declined, OpenFailure::None, files::status::kOk};
    return make_fresh(f, rec, k, Opened::Reinitialised, Making::File);
  }
  if (st != files::status::kOk) return failed(f, OpenFailure::Open, st);

  // Kept first: a change another program makes after this, before the store, is its change.
  if (k.loaded)
    if (const files::FileStatus kept = keep_as_found(*k.loaded, f, rec.size(), {'1', kCopyKey}); !kept.ok())
      return failed(f, OpenFailure::Read, kept);
  const files::Outcome read = get_record_one(f, rec);
  if (read.none()) return make_fresh(f, rec, k, Opened::Created, Making::Record);
  if (!read) return failed(f, OpenFailure::Read, read.status());
  if (rec[1] == static_cast<char>('0' + k.kind)) return {Opened::Read, OpenFailure::None, files::status::kOk};

  if (!k.reinitialise()) {
    files::ignore(f.close(), "opened for update and only read: nothing to commit");
    return {Opened::Declined, OpenFailure::None, files::status::kOk};
  }
  return make_fresh(f, rec, k, Opened::Reinitialised, Making::Replace);
}

files::FileStatus store_statement(files::KeyedFile& f, std::string_view path, std::span<const char> rec,
                                  const StatementOpen& got, const ClosingCopy* copy) {
  files::FileStatus st = files::status::kOk;
  files::Found found = files::Found::There;
  if (got.making == Making::File) {
    if (f.is_open()) files::ignore(f.close(), "made again below");
    // A file missing at the opening is made only where none stands since: into one another
    // program made meanwhile, the record goes as any new record, refused ("22") over that
    // program's record "1".
    // One of another layout is replaced only while it still is: one that opens now as this
    // layout was made so by another program since (its own re-initialisation, its store), and is
    // that program's change.
    if (got.outcome == Opened::Created) {
      st = f.open_or_make(path, files::OpenMode::IO, &found);
    } else if (st = f.open(path, files::OpenMode::IO); st == files::status::kMismatch) {
      st = f.open(path, files::OpenMode::Output);
      found = files::Found::Made;
    } else if (st.ok() || st == files::status::kMissing) {
      if (f.is_open()) files::ignore(f.close(), "opened to look, nothing written");
      st = files::status::kChangedSinceLoaded;
    }
    if (st.ok()) st = f.write(rec.data());
    if (st == files::status::kDuplicateKey && found == files::Found::There) st = files::status::kChangedSinceLoaded;
  } else if (!f.is_open()) {
    st = files::status::kNotOpen;
  } else {
    if (copy != nullptr) st = keep_copy(f, *copy);
    if (st.ok()) st = got.making == Making::Record ? f.write(rec.data()) : f.rewrite(rec.data());
  }
  if (f.is_open()) {
    if (st.ok()) st = f.close();
    if (!st.ok()) {
      // Nothing of the store goes in: what it wrote is given up before the close.
      files::abandon_unit({&f});
      files::ignore(f.close(), "the failure is reported instead");
    }
  }
  // A file made for the record that did not go in holds nothing: it goes again, the company left
  // with the files it had (but one another program has written into since).
  if (!st.ok() && found == files::Found::Made) (void)files::take_back_made(path);
  return st;
}

std::string store_failure_message(const StatementOpen& got, files::FileStatus st, std::string_view path) {
  if (common::changed_since_loaded(st)) return common::changed_since_loaded_text();
  if (got.outcome == Opened::Created) return told(failure_message(OpenFailure::Create), st, path);
  if (got.outcome == Opened::Reinitialised) return told(failure_message(OpenFailure::Reinitialise), st, path);
  return told(sj("青色申告決算データを更新出来ませんでした！"), st, path);
}

StatementRead read_statement(const files::FileDecl& decl, std::string_view path, std::span<char> rec, int kind) {
  files::KeyedFile f(decl);
  const files::FileStatus st = f.open(path, files::OpenMode::Input);
  if (st == files::status::kMismatch) return {Read::OtherKind};
  if (st == files::status::kMissing) return {Read::NoFile};
  if (st != files::status::kOk) return {Read::Failed, st};
  const files::Outcome read = get_record_one(f, rec);
  files::ignore(f.close(), "opened for input");
  if (read.none()) return {Read::NoRecord};
  if (!read) return {Read::Failed, read.status()};
  return {rec[1] == static_cast<char>('0' + kind) ? Read::Ok : Read::OtherKind};
}

std::string read_failure_message(files::FileStatus st, std::string_view path) {
  return common::call_failure_text(
      {.what = common::label_of("DKA "), .file = path, .status = st, .step = files::FailedCall::Kind::Read});
}

}  // namespace hrb::statements
