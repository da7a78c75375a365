// The company files the recovery (⑧ 残高再集計) rebuilds, in the order of its table, with what its
// steps and every judgement of what of a company is not whole read of each: one row a file.  A
// file added to the recovery is added here, and to the recovery's own index of its steps
// (FileIndex in data/common/recovery.cpp), which a static_assert holds to this table's order.
// The advice of a damaged file sends the user to the recovery for these files only
// (unreadable.h).
//
//   for (const common::RecoveredFile& f : common::kRecovered) rebuild(f.decl(), f.progress());
//   const common::RecoveredFile* f = common::recovered("DKM ");   // nullptr: not rebuilt by it
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/company_files.h"
#include "common/unreadable.h"
#include "runtime/files/record.h"

namespace hrb::common {

// How the boxes name a record of the file that a rebuild set aside and that is not back.
enum class Naming {
  Key,       // by the key its bytes say, as it is ("1")
  Slips,     // by the slips of both its keys (the one its bytes say, the one it was stored under)
  Account,   // as an account code ("100-000"), by the one of its two keys what refers to it names
  Code,      // by its code ("298"), likewise
  Asset,     // as a fixed asset ("205-0001"), by the key its bytes say
};

// What refers to the file's records, and so tells which of a record's two keys is its own (the
// key its bytes say, the key it was stored under: one of them was damaged): what names it in the
// boxes, and what agrees with a record whose bytes are whole under a stored key that is wrong
// (put back under its own).
enum class Referent {
  None,       // nothing refers to them
  Pairs,      // a posting's pair: the other posting of its slip's line
  Postings,   // the accounts the postings name
  Chart,      // the accounts of the chart
  Pages,      // the codes the description screen's pages offer
  Slips,      // the slips the postings are of
  Assets,     // the table codes the fixed assets name
};

// How a file's mark of records lost whose keys nobody knows (read from pages its rebuild could not
// read) ends, and whether it is judged at all.  Every judged mark stays in the judgement that the
// company is not whole (named by every ⑧, asked about by the save, refused by the new year) until
// the user ends it at the recovery, or a saved set is registered.
enum class LostEnds {
  NotJudged,   // nothing but its one record lives in it, which is kept whole or the file left as it was
  Referents,   // what refers to its records names every one it needs (the accounts the postings name,
               // the table codes the assets name): while one they name is missing the run refuses
               // for it; once none is, what was lost is named by nothing (an account with no posting,
               // a table record no asset uses), and the user is asked as for User
  User,        // what refers to them cannot tell what was lost (a slip both of whose postings were
               // on such a page leaves nothing behind): not whole until the user says at the recovery
               // that it has been typed again
};

// What to do about accounts set aside (UTF-8): register them again, and type again the opening
// balances they had (an account registered anew has none), then ⑧ again.
inline constexpr const char* kAccountsRemedy =
    "設定メニューの「④ 科目台帳」で科目を登録し直し、期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、もう一度「⑧ 残高再集計」を行ってください。";

// What the remedy of a file's row gives the user to do: a step of its own, or a saved set
// registered again (common::kSavedSetRemedy), which the box of what is not whole gives once.
enum class Remedy {
  Own,
  SavedSet,
};

struct RecoveredFile {
  std::string_view fid;        // "DKM "
  std::string_view step;       // the file description's name ("KM-F"): the box of a failed step
  // An empty file is not rebuilt (nothing in it to lose), and one that does not open with its
  // layout after its rebuild is kept as it is.
  bool empty_kept;
  Naming naming;
  Referent referent;
  LostEnds lost_ends;
  const char* remedy;          // UTF-8: what to do about records set aside and not back
  Remedy remedy_kind = Remedy::Own;
  // UTF-8, for a mark the user ends: the step that types the lost records again, ending in the
  // stem of its verb ("…入力し直し"), which the line of what is not whole and the recovery's
  // question go on from; and that stem alone (`lost_done`, "入力し直し"), which the line asks the
  // user to say was done.
  const char* lost_remedy = nullptr;
  const char* lost_done = nullptr;
  // Its records' kept bytes give an opening balance (an account's), which the line of records set
  // aside tells, to type it again.
  bool kept_openings = false;
  // The key of the one record the file cannot do without (the company master's "1"): a rebuild
  // never gives it up but keeps the file as it was, which only a saved set mends; what else of
  // the file a rebuild sets aside is no record of it, and the recovery's end names none of it.
  const char* required_key = nullptr;

  const CompanyFile& file() const { return *company_file(fid); }
  std::string_view label() const { return file().label; }
  const files::FileDecl& decl() const { return file().layouts[0].decl(); }
  // The words of its step (UTF-8): "科目マスタ復旧中" while it runs, "科目マスタ復旧エラーです。"
  // beginning the message of a rebuild that failed.
  std::string progress() const { return std::string(label()) + "復旧中"; }
  std::string error() const { return std::string(label()) + "復旧エラーです。"; }
};

// Every loss is the user's to end: a slip, a description, a note or an asset nothing is left of
// is named by nothing else; an account or a table record lost is asked about once every account
// the postings name is there (an account with an opening balance and no posting lost leaves the
// openings apart, which is judged of its own), and every asset has its table code.
inline constexpr std::array<RecoveredFile, 8> kRecovered = {{
    {.fid = "DJM ",
     .step = "JM-F",
     .empty_kept = false,
     .naming = Naming::Key,
     .referent = Referent::None,
     .lost_ends = LostEnds::NotJudged,
     .remedy = kSavedSetRemedy,
     .remedy_kind = Remedy::SavedSet,
     .required_key = "1"},
    {.fid = "DKM ",
     .step = "KM-F",
     .empty_kept = false,
     .naming = Naming::Account,
     .referent = Referent::Postings,
     .lost_ends = LostEnds::Referents,
     .remedy = kAccountsRemedy,
     .lost_remedy = "設定メニューの「④ 科目台帳」で科目を確かめ、失われた科目を登録し直し",
     .lost_done = "登録し直し",
     .kept_openings = true},
    {.fid = "DMT ",
     .step = "MT-F",
     .empty_kept = true,
     .naming = Naming::Slips,
     .referent = Referent::Pairs,
     .lost_ends = LostEnds::User,
     .remedy = "単行仕訳または振替伝票でこの伝票を確かめ、入力し直してください。",
     .lost_remedy = "単行仕訳または振替伝票で伝票を確かめ、失われた伝票を入力し直し",
     .lost_done = "入力し直し"},
    {.fid = "DTK ",
     .step = "TK-F",
     .empty_kept = true,
     .naming = Naming::Account,
     .referent = Referent::Chart,
     .lost_ends = LostEnds::User,
     .remedy = "設定メニューの「⑥ 摘要作成」で入力し直してください。",
     .lost_remedy = "設定メニューの「⑥ 摘要作成」で科目別の摘要を確かめ、失われた摘要を入力し直し",
     .lost_done = "入力し直し"},
    {.fid = "DTM ",
     .step = "TM-F",
     .empty_kept = false,
     .naming = Naming::Code,
     .referent = Referent::Pages,
     .lost_ends = LostEnds::User,
     .remedy = "設定メニューの「⑥ 摘要作成」で入力し直してください。",
     .lost_remedy = "設定メニューの「⑥ 摘要作成」で摘要を確かめ、失われた摘要を入力し直し",
     .lost_done = "入力し直し"},
    // A note is stored with its slip, and only with a memo: ticking 付箋 alone stores nothing.
    {.fid = "DFS ",
     .step = "FS-F",
     .empty_kept = true,
     .naming = Naming::Slips,
     .referent = Referent::Slips,
     .lost_ends = LostEnds::User,
     .remedy = "日常の処理の「① 単行仕訳」または「② 振替伝票」の「修正」でこの伝票を呼び出し、「メモ」ボタンで付箋のメモを入力し直してから、伝票を登録し直してください。",
     .lost_remedy = "日常の処理の「① 単行仕訳」または「② 振替伝票」で伝票を呼び出して付箋を確かめ、失われた付箋のメモを「メモ」ボタンで入力し直し",
     .lost_done = "入力し直し"},
    // An empty table holds nothing to lose (a company registered from a set saved before it had
    // fixed assets): no damage.
    {.fid = "DKT ",
     .step = "KT-F",
     .empty_kept = true,
     .naming = Naming::Code,
     .referent = Referent::Assets,
     .lost_ends = LostEnds::Referents,
     .remedy = "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。",
     .lost_remedy = "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直し",
     .lost_done = "登録し直し"},
    {.fid = "DKS ",
     .step = "KS-F",
     .empty_kept = true,
     .naming = Naming::Asset,
     .referent = Referent::None,
     .lost_ends = LostEnds::User,
     .remedy = "決算メニューの「③ 減価償却入力」で入力し直してください。",
     .lost_remedy = "決算メニューの「③ 減価償却入力」で固定資産を確かめ、失われた固定資産を入力し直し",
     .lost_done = "入力し直し"},
}};

namespace detail {
// Each row's columns agree with its words: a lost step's verb is the one its words end in, and a
// saved set is the remedy of the rows that say so.
constexpr bool rows_agree() {
  for (const RecoveredFile& f : kRecovered) {
    if (!f.lost_remedy != !f.lost_done) return false;
    if (f.lost_remedy && !std::string_view(f.lost_remedy).ends_with(f.lost_done)) return false;
    if ((f.remedy_kind == Remedy::SavedSet) != (std::string_view(f.remedy) == kSavedSetRemedy)) return false;
  }
  return true;
}
static_assert(rows_agree(), "a row's lost verb ends its lost step, and its remedy kind is its remedy's");

constexpr std::array<std::string_view, kRecovered.size()> recovered_ids() {
  std::array<std::string_view, kRecovered.size()> ids{};
  for (std::size_t i = 0; i < kRecovered.size(); ++i) ids[i] = kRecovered[i].fid;
  return ids;
}
}  // namespace detail

// The ids of the recovered files, in the order of the table (SYS-FID).
inline constexpr std::array<std::string_view, kRecovered.size()> kRecoveredFileIds = detail::recovered_ids();

// The row of file `fid` ("DKM "); nullptr for a file the recovery does not rebuild.
constexpr const RecoveredFile* recovered(std::string_view fid) {
  for (const RecoveredFile& f : kRecovered)
    if (f.fid == fid) return &f;
  return nullptr;
}
constexpr bool recovered_file(std::string_view fid) { return recovered(fid) != nullptr; }

}  // namespace hrb::common
