#include "statements/common/statement_file.h"

#include <algorithm>

#include "common/in_use.h"
#include "runtime/text/text.h"

namespace hrb::statements {
namespace {

StatementOpen failed(files::KeyedFile& f, OpenFailure why, files::FileStatus st) {
  if (f.is_open()) files::ignore(f.close(), "the failure is reported instead");
  return {Opened::Failed, why, st};
}

// Replaces whatever the file holds by one fresh record "1" and opens it again for update.
StatementOpen write_fresh(files::KeyedFile& f, std::string_view path, std::span<char> rec, const StatementKind& k,
                          Opened outcome, OpenFailure why) {
  if (f.is_open()) files::ignore(f.close(), "opened for update and only read: nothing to commit");
  k.fresh(rec);
  if (auto st = f.open(path, files::OpenMode::Output); st != files::status::kOk) return failed(f, why, st);
  if (auto st = f.write(rec.data()); st != files::status::kOk) return failed(f, why, st);
  if (auto st = f.close(); st != files::status::kOk) return failed(f, why, st);
  if (auto st = f.open(path, files::OpenMode::IO); st != files::status::kOk) return failed(f, OpenFailure::Open, st);
  return {outcome, OpenFailure::None, files::status::kOk};
}

}  // namespace

std::string kind_question() { return sj("業種が違います　初期化しますか"); }

std::string failure_message(OpenFailure f) {
  switch (f) {
    case OpenFailure::Create: return sj("青色申告決算データを作成出来ませんでした！");
    case OpenFailure::Reinitialise: return sj("青色申告決算データを初期化出来ませんでした！");
    case OpenFailure::Layout: return sj("業種が違います！");
    default: return {};
  }
}

std::string failure_message(const StatementOpen& got) {
  return common::failure_text(got.status, common::label_of("DKA "), failure_message(got.failure));
}

StatementOpen open_statement(files::KeyedFile& f, std::string_view path, std::span<char> rec, const StatementKind& k) {
  const files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st == files::status::kMissing) return write_fresh(f, path, rec, k, Opened::Created, OpenFailure::Create);
  if (st == files::status::kMismatch) {
    if (!k.replace_other_layout) return {Opened::Failed, OpenFailure::Layout, st};
    if (!k.reinitialise()) return {Opened::Declined, OpenFailure::None, files::status::kOk};
    return write_fresh(f, path, rec, k, Opened::Reinitialised, OpenFailure::Reinitialise);
  }
  if (st != files::status::kOk) return failed(f, OpenFailure::Open, st);

  std::fill(rec.begin(), rec.end(), ' ');
  rec[0] = '1';
  const files::FileStatus read = f.read(rec.data());
  if (read == files::status::kNotFound) {
    k.fresh(rec);
    if (auto w = f.write(rec.data()); w != files::status::kOk) return failed(f, OpenFailure::Create, w);
    return {Opened::Created, OpenFailure::None, files::status::kOk};
  }
  if (read != files::status::kOk) return failed(f, OpenFailure::Read, read);
  if (rec[1] == static_cast<char>('0' + k.kind)) return {Opened::Read, OpenFailure::None, files::status::kOk};

  if (!k.reinitialise()) {
    files::ignore(f.close(), "opened for update and only read: nothing to commit");
    return {Opened::Declined, OpenFailure::None, files::status::kOk};
  }
  k.fresh(rec);
  if (auto w = f.rewrite(rec.data()); w != files::status::kOk) return failed(f, OpenFailure::Reinitialise, w);
  return {Opened::Reinitialised, OpenFailure::None, files::status::kOk};
}

Read read_statement(const files::FileDecl& decl, std::string_view path, std::span<char> rec, int kind) {
  files::KeyedFile f(decl);
  const files::FileStatus st = f.open(path, files::OpenMode::Input);
  if (st == files::status::kMismatch) return Read::OtherKind;
  if (st != files::status::kOk) return Read::NoFile;
  std::fill(rec.begin(), rec.end(), ' ');
  rec[0] = '1';
  const files::FileStatus read = f.read(rec.data());
  files::ignore(f.close(), "opened for input");
  if (read == files::status::kNotFound) return Read::NoRecord;
  if (read != files::status::kOk) return Read::Failed;
  return rec[1] == static_cast<char>('0' + kind) ? Read::Ok : Read::OtherKind;
}

}  // namespace hrb::statements
