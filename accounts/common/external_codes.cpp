#include "accounts/common/external_codes.h"

#include <cstring>
#include <map>

#include "common/stores_over.h"
#include "common/whole_change.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

constexpr std::size_t kCodeAt = 6;   // the external code, 3 digits, in both record layouts
constexpr std::size_t kCodeLen = 3;

std::string where(int row, int main) {
  return sj("\r\n（") + std::to_string(row) + sj("行目　科目コード ") + edited("999", main) + sj("）");
}

bool valid_code(const Decimal& v) { return v.truncate(0) == v && v >= Decimal(1) && v <= Decimal(999); }

}  // namespace

Refusal check_codes(const std::vector<CodeRow>& rows) {
  for (std::size_t i = rows.size(); i-- > 0;) {
    const CodeRow& r = rows[i];
    const int row = static_cast<int>(i + 1);
    if (r.code == Decimal(0)) return {row, sj("外部コードが未入力です！") + where(row, r.main)};
    if (!valid_code(r.code)) return {row, sj("外部コードは１から９９９までの整数で入力して下さい！") + where(row, r.main)};
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].code == r.code) return {row, sj("外部コードが重複しています！") + where(row, r.main)};
  }
  return {};
}

std::string store_codes(files::KeyedFile& file, const std::vector<CodeRow>& rows, std::string_view stopped,
                        files::FileStatus* status) {
  const std::size_t len = file.decl().record_len;
  const files::NoAutoCommit whole;   // the unit is one commit, however long
  common::WholeChange change({&file}, stopped);
  // What stopped the change, in the words of the step it stopped at (a read, or a write, a lock
  // or the commit).
  auto failed = [&](std::string_view what) {
    if (status) *status = change.status();
    return change.text(sj(what));
  };
  constexpr std::string_view kNotRead = "更新エラー（読み込めませんでした）";
  constexpr std::string_view kNotWritten = "更新エラー（書き込めませんでした）";
  if (!change.lock()) return failed(kNotWritten);

  // Every record of the list first: a main account the file lacks stops the run before anything
  // is written.
  struct Change {
    std::string before;
    std::string code;
  };
  std::vector<Change> changes;
  std::string rec(len, ' ');
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string main = edited("999", rows[i].main);
    const std::string code = edited("999", rows[i].code.to_int());
    std::memcpy(rec.data(), (main + "000").data(), 6);
    const files::Got<std::string> account = file.get(rec);
    files::FileStatus st = account.status();
    if (change.stops(st, file)) return failed(kNotRead);
    if (account.none()) {
      (void)change.refuses(st, file);
      return sj("更新エラー") + where(static_cast<int>(i + 1), rows[i].main);
    }
    // The code as the screen loaded it: another program's change of it since is not stored over.
    if (rows[i].loaded &&
        !common::keeps_others_changes(edited("999", rows[i].loaded->to_int()), account->substr(kCodeAt, kCodeLen), code)) {
      (void)change.stops(files::status::kChangedSinceLoaded, file);
      return failed(kNotWritten);
    }
    if (account->compare(kCodeAt, kCodeLen, code) != 0) changes.push_back({*account, code});
    // Its sub-accounts: the records after it with the same main account.
    st = file.start(*account, files::Rel::GT);
    while (st.ok()) {
      const files::Got<std::string> sub = file.next<std::string>();
      st = sub.status();
      if (!sub || sub->compare(0, 3, main) != 0) break;
      if (sub->compare(kCodeAt, kCodeLen, code) != 0) changes.push_back({*sub, code});
    }
    if (change.stops(st, file)) return failed(kNotRead);
  }

  // Out first, then in with the new codes: two accounts may exchange their codes, and each
  // record is written once, with its final code.
  for (const Change& c : changes)
    if (change.refuses(file.remove(c.before.data()), file)) return failed(kNotWritten);
  for (const Change& c : changes) {
    std::string after = c.before;
    after.replace(kCodeAt, kCodeLen, c.code);
    const files::FileStatus st = file.write(after.data());
    if (st == files::status::kDuplicateKey) {
      // Another record of the file (one the list does not hold) has that code already.
      (void)change.refuses(st, file);
      return sj("外部コードが重複しています！") + sj("\r\n（外部コード ") + c.code + sj("）");
    }
    if (change.refuses(st, file)) return failed(kNotWritten);
  }
  if (!change.commit()) return failed(kNotWritten);
  return {};
}

}  // namespace hrb::accounts
