#include "store/companies/registration.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "common/file_ids.h"
#include "common/in_use.h"
#include "common/unreadable.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::company {

void copy_master_fields(SLS::Rec& ls, const DJM::Rec& jm) {
  ls.set(SLS::LS_JCOD, jm.get(DJM::JM_JCOD));
  ls.set(SLS::LS_KNAM, jm.get(DJM::JM_KNAM));
  ls.set(SLS::LS_KSYMD, jm.get(DJM::JM_KYMD));
  ls.set(SLS::LS_KMYMD, jm.get(DJM::JM_SYMD.at(13)));
  ls.set(SLS::LS_SWNO, jm.get(DJM::JM_SWNO));
  ls.set(SLS::LS_HZKB, jm.get(DJM::JM_HZKB));
  ls.set(SLS::LS_HZDT, jm.get(DJM::JM_HZDT));
  ls.set(SLS::LS_RNAM, jm.get(DJM::JM_RNAM));
  // The first 20 bytes exactly as they lie (a double-byte character may be cut, as the list does).
  std::memcpy(ls.data() + SLS::LS_DNAM.off, jm.data() + DJM::JM_DNAM.off, SLS::LS_DNAM.len);
  ls.set(SLS::LS_JKBN, jm.get(DJM::JM_JKBN));
  ls.set(SLS::LS_NAME, jm.get(DJM::JM_NAME));
  const std::string_view pswd = jm.get(DJM::JM_PSWD);
  ls.set(SLS::LS_PSKB, pswd.find_first_not_of(' ') == std::string_view::npos ? 0 : 1);
  // A consolidated company is listed "合算" wherever its entry is made from its master.
  ls.set(SLS::LS_GSKB, jm.get(DJM::JM_GASSANKB));
}

SLS::Rec blank_entry(int n) {
  SLS::Rec r;
  r.initialize();
  r.set(SLS::LS_FLNO, n);
  r.set(SLS::LS_DELKB, 0);
  return r;
}

bool same_company(const SLS::Rec& e, std::int64_t code, std::int64_t start, std::int64_t end, std::string_view name) {
  return e.get_int(SLS::LS_JCOD) == code && e.get_int(SLS::LS_KSYMD) == start && e.get_int(SLS::LS_KMYMD) == end &&
         e.get(SLS::LS_NAME) == name;
}

SLS::Rec free_entry(int n) {
  SLS::Rec r = blank_entry(n);
  r.set(SLS::LS_DELKB, 1);
  return r;
}

files::Got<SLS::Rec> entry_from_master(int n, std::string_view master_path) {
  SLS::Rec e = blank_entry(n);
  // A call that failed says nothing of the master: no entry.  What the master holds at fault is
  // listed as a damaged company, never as one without a name or dates.
  const auto unread = [&e](files::FileStatus st) -> files::Got<SLS::Rec> {
    if (st == files::status::kMissing || common::call_failed(st)) return {st, e};
    e.set(SLS::LS_JCOD, 1);
    e.set(SLS::LS_RNAM, sj("破損データ"));
    e.set(SLS::LS_NAME, sj("破損データ"));
    return {files::status::kOk, e};
  };
  files::KeyedFile jm(DJM::decl());
  if (const files::FileStatus st = jm.open(master_path, files::OpenMode::Input); !st.ok()) return unread(st);
  const files::Got<DJM::Rec> m = jm.next<DJM::Rec>();
  files::ignore(jm.close(), "opened for input: nothing to commit");
  if (m.failed()) return unread(m.status());
  if (m) {
    copy_master_fields(e, *m);
    e.set(SLS::LS_SAISYUBI, m->get(DJM::JM_STDT));
  }
  return {files::status::kOk, e};
}

files::Got<bool> unsaved(const SLS::Rec& entry, std::string_view master_path) {
  if (entry.get_int(SLS::LS_HZKB) == 0) return {files::status::kOk, true};
  // A master that cannot be opened or read (a failing disk, another program's commit, damage)
  // leaves its mark in doubt: taken as saved, the question would be skipped exactly then.
  files::KeyedFile jm(DJM::decl());
  if (const files::FileStatus o = jm.open(master_path, files::OpenMode::Input); o != files::status::kOk) return {o, true};
  DJM::Rec key;
  key.set(DJM::JM_KEY, 1);
  // Checked: a record "1" stored under another key is damage (its mark in doubt), not no record.
  const files::Got<DJM::Rec> m = files::get_checked(jm, key);
  files::ignore(jm.close(), "opened for input: nothing to commit");
  if (m.failed()) return {m.status(), true};
  return {files::status::kOk, !m || m->get_int(DJM::JM_HZKB) == 0};
}

namespace {

// The number a key as the list stores it gives (its four digits); -1 for one that is no number.
int number_of_key(std::string_view stored) {
  if (stored.size() != SLS::LS_FLNO.len() ||
      stored.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  return std::stoi(std::string(stored));
}

bool company_entry(const SLS::Rec& e) { return e.get_int(SLS::LS_DELKB) != 1; }

}  // namespace

files::Got<std::vector<EntryAtFault>> damaged_entries(files::KeyedFile& ls) {
  struct Kept {
    int under;
    SLS::Rec entry;
    bool own;   // stored under the number its bytes name
  };
  std::vector<Kept> all;
  const files::FileStatus read = ls.read_parts({}, [&](std::size_t, const char* rec, std::string_view stored) {
    Kept k{number_of_key(stored), SLS::Rec(std::string_view(rec, SLS::kSize)), false};
    k.own = files::stored_under_its_key(SLS::decl(), rec, stored);
    all.push_back(std::move(k));
    return true;
  });
  if (!read.ok()) return {read, {}};
  // How many company entries name each number.
  std::map<std::int64_t, int> naming;
  for (const Kept& k : all)
    if (company_entry(k.entry)) ++naming[k.entry.get_int(SLS::LS_FLNO)];
  std::vector<EntryAtFault> out;
  for (const Kept& k : all) {
    if (!k.own) out.push_back({k.under, k.entry, EntryAtFault::Why::OtherNumber});
    else if (company_entry(k.entry) && naming[k.under] > 1) out.push_back({k.under, k.entry, EntryAtFault::Why::NamedTwice});
  }
  return {files::status::kOk, std::move(out)};
}

bool in_doubt(const std::vector<EntryAtFault>& faults, int n) {
  return std::any_of(faults.begin(), faults.end(), [n](const EntryAtFault& f) {
    return f.kept_under == n || (company_entry(f.entry) && f.entry.get_int(SLS::LS_FLNO) == n);
  });
}

std::string damaged_entries_text(const std::vector<EntryAtFault>& entries, std::string_view remedy) {
  constexpr std::size_t kNamed = 10;
  // Each line with the numbers of the entries it stands for, in the order first met.
  std::vector<std::pair<std::string, std::vector<int>>> lines;
  for (const EntryAtFault& f : entries) {
    const std::string line = company_entry(f.entry) ? sj("ｺｰﾄﾞ ") + std::to_string(f.entry.get_int(SLS::LS_JCOD)) + " " +
                                                          std::string(text::rtrim(f.entry.get(SLS::LS_RNAM)))
                                                    : sj("空きの記録");
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == line; });
    if (same == lines.end()) lines.push_back({line, {f.kept_under}});
    else same->second.push_back(f.kept_under);
  }
  std::string text = sj(common::label_of("SLS ")) + sj("（") + common::data_file_name("SLS ", 0) +
                     sj("）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。");
  for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) {
    const auto& [line, numbers] = lines[i];
    text += "\r" + line;
    // One line for several entries, or for a free entry: the numbers the list keeps them under.
    if (numbers.size() > 1 || line == sj("空きの記録")) {
      std::string kept;
      for (const int n : numbers) kept += (kept.empty() ? "" : sj("・")) + (n < 0 ? std::string("????") : common::file_number_digits(n));
      text += sj("（ﾌｧｲﾙNo ") + kept + sj("）");
    }
  }
  if (lines.size() > kNamed) text += "\r" + sj("ほか ") + std::to_string(lines.size() - kNamed) + sj(" 件");
  return text + "\r" + sj(remedy);
}

}  // namespace hrb::company
