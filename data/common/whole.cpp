#include "data/common/whole.h"

#include <algorithm>
#include <cstring>

#include "common/company_files.h"
#include "common/descriptions.h"
#include "common/in_use.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/snr.h"
#include "common/records/sls.h"
#include "journal/common/reaggregate.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"
#include "store/companies/registration.h"

namespace hrb::recovery {

namespace {

// A record area with the prime key `key` in its place (the bytes of the key's segments, in
// their order); false when the key is not of the prime key's length.
bool with_key(const files::FileDecl& decl, const std::string& key, std::string& rec) {
  if (key.size() != decl.keys[0].length()) return false;
  rec.assign(decl.record_len, ' ');
  std::size_t at = 0;
  for (const files::Segment& s : decl.keys[0].segments) {
    std::memcpy(rec.data() + s.off, key.data() + at, s.len);
    at += s.len;
  }
  return true;
}

// The company master's record: none when it is not there or cannot be read as a record, which
// the loop over the recovered files tells (a master cut short or kept unrestorable is set aside or
// marked); a call the system failed, or another program's lock, is the answer's status: what the
// master says of its periods is then not known, never taken for nothing to judge.
files::Got<DJM::Rec> master_record(common::FileIds& ids) {
  files::KeyedFile jm(DJM::decl());
  const files::FileStatus opened = jm.open(ids.fget_prc("DJM "), files::OpenMode::Input);
  if (!opened.ok()) return {common::call_failed(opened) ? opened : files::FileStatus(files::status::kNotFound), {}};
  files::Got<DJM::Rec> got = common::get_master(jm, ids);
  files::ignore(jm.close(), "read only");
  if (got.failed() && !common::call_failed(got.status())) return {files::status::kNotFound, {}};
  return got;
}

// The keys of the accounts `chart`, sorted.
std::vector<std::string> chart_keys(const std::vector<DKM::Rec>& chart) {
  std::vector<std::string> keys;
  for (const DKM::Rec& a : chart) keys.emplace_back(a.data(), 6);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Of the keys `keys` (sorted), those the open file `file` holds no record under, sorted.
files::Got<std::vector<std::string>> free_codes(files::KeyedFile& file, const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  std::string rec;
  for (const std::string& k : keys) {
    if (!with_key(file.decl(), k, rec)) continue;
    const files::Outcome there = file.get(rec);
    if (there.failed()) return {there.status(), {}};
    if (!there.read()) out.push_back(k);
  }
  return {files::status::kOk, std::move(out)};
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

std::string slips_text(std::vector<std::array<char, 5>> slips) {
  std::sort(slips.begin(), slips.end());
  slips.erase(std::unique(slips.begin(), slips.end()), slips.end());
  std::string text = sj("伝票番号");
  for (std::size_t i = 0; i < slips.size() && i < kNamed; ++i) {
    // Without its leading zeros, as a slip is typed.
    const std::string n(slips[i].data(), slips[i].size());
    const std::size_t first = n.find_first_not_of('0');
    text += " " + (first == std::string::npos ? std::string("0") : n.substr(first));
  }
  if (slips.size() > kNamed) text += sj(" ほか ") + std::to_string(slips.size() - kNamed) + sj(" 伝票");
  return text;
}

std::array<char, 5> slip_of(const std::array<char, 9>& key) {
  std::array<char, 5> s{};
  std::memcpy(s.data(), key.data() + 1, 5);
  return s;
}

std::string account_text(std::int64_t code) { return edited("999", code / 1000) + "-" + edited("999", code % 1000); }

std::vector<std::string> names_of(const files::SetAside::Record& r, const std::vector<std::string>& named) {
  std::vector<std::string> out;
  for (const std::string* k : {&r.key, &r.stored})
    if ((k == &r.key || r.stored != r.key) && std::binary_search(named.begin(), named.end(), *k)) out.push_back(*k);
  if (out.empty()) out.push_back(r.key);
  return out;
}

files::Got<std::vector<std::string>> table_codes(std::string_view path) {
  std::vector<std::string> codes;
  files::KeyedFile ks(DKS::decl());
  const files::FileStatus opened = ks.open(path, files::OpenMode::Input);
  if (opened == files::status::kMissing) return {files::status::kOk, {}};
  if (!opened.ok()) return {opened, {}};
  files::FileStatus walked;
  for (;;) {
    const files::Got<DKS::Rec> a = ks.next<DKS::Rec>();
    if (!a) {
      walked = a.status();
      break;
    }
    codes.emplace_back(a->data(), 3);
  }
  files::ignore(ks.close(), "read only");
  if (walked != files::status::kAtEnd) return {walked, {}};
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return {files::status::kOk, std::move(codes)};
}

std::vector<std::string> accounts_named(common::FileIds& ids, const std::vector<files::SetAside::Record>& left,
                                        const std::vector<journal::PostingFacts>& posted, const std::vector<DKM::Rec>& accounts,
                                        int business_type) {
  const auto in = [](const std::vector<std::string>& v, const std::string& k) { return std::binary_search(v.begin(), v.end(), k); };
  std::vector<std::int64_t> codes;
  for (const journal::PostingFacts& p : posted) codes.insert(codes.end(), {p.account, p.counter});
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  std::vector<std::string> postings;
  for (const std::int64_t c : codes) postings.push_back(edited("999999", c));
  const std::vector<std::string> chart = chart_keys(accounts);
  std::vector<std::string> out;
  for (const std::string& k : postings)
    if (!in(chart, k)) out.push_back(k);
  std::vector<std::string> model;
  bool model_read = false;
  for (const files::SetAside::Record& r : left) {
    if (in(postings, r.key) || in(postings, r.stored)) continue;
    if (!model_read) {
      model_read = true;
      if (business_type >= 1 && business_type <= 4) {
        const std::string id = "SNR" + std::to_string(business_type);
        files::KeyedFile nr(SNR::decl(id));
        if (nr.open(ids.fget_prc(id), files::OpenMode::Input).ok()) {
          for (;;) {
            const files::Got<SNR::Rec> a = nr.next<SNR::Rec>();
            if (!a) break;   // its end, or a read that failed: what was read names
            model.emplace_back(a->data(), 6);
          }
          files::ignore(nr.close(), "read only");
          std::sort(model.begin(), model.end());
        }
      }
    }
    bool named = false;
    for (const std::string* k : {&r.key, &r.stored})
      if (in(model, *k) && !in(chart, *k)) {
        out.push_back(*k);
        named = true;
      }
    // Its bytes saying an account the chart holds (its own record whole beside it): the key it
    // was stored under is the one ④ can register again.
    if (!named && in(chart, r.key) && !in(chart, r.stored)) out.push_back(r.stored);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

files::Got<std::vector<std::string>> descriptions_named(std::string_view fid, files::KeyedFile& file,
                                                        const std::vector<DKM::Rec>* chart, std::string_view km_path) {
  std::vector<std::string> keys;
  if (fid == "DTK ") {
    std::vector<DKM::Rec> read_here;
    if (!chart) {
      files::KeyedFile km(DKM::decl());
      const files::FileStatus opened = km.open(km_path, files::OpenMode::Input);
      if (opened == files::status::kMissing) return {files::status::kOk, {}};
      if (!opened.ok()) return {opened, {}};
      const files::FileStatus read = journal::read_accounts(km, read_here);
      files::ignore(km.close(), "read only");
      // A chart that holds a record under another key is read whole all the same: its keys name.
      if (!read.ok() && read != files::status::kDamaged) return {read, {}};
      chart = &read_here;
    }
    keys = chart_keys(*chart);
  } else {
    const files::Got<int> upto = common::descriptions_offered_upto(file);
    if (upto.failed()) return {upto.status(), {}};
    for (int c = 1; c <= *upto; ++c) keys.push_back(edited("999", c));
  }
  return free_codes(file, keys);
}

std::string set_aside_line(std::string_view fid, const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named) {
  struct Remedy {
    std::string_view fid;
    const char* what;
  };
  static constexpr Remedy kRemedies[] = {
      {"DJM ", common::kSavedSetRemedy},
      {"DKM ", kAccountsRemedy},
      {"DMT ", "単行仕訳または振替伝票でこの伝票を確かめ、入力し直してください。"},
      {"DTK ", "設定メニューの「⑥ 摘要作成」で入力し直してください。"},
      {"DTM ", "設定メニューの「⑥ 摘要作成」で入力し直してください。"},
      {"DFS ", "この伝票の付箋を付け直してください。"},
      {"DKT ", "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。"},
      {"DKS ", "決算メニューの「③ 減価償却入力」で入力し直してください。"},
  };
  const char* remedy = "";
  for (const Remedy& r : kRemedies)
    if (r.fid == fid) remedy = r.what;
  return set_aside_head(fid, left, named) + sj("が、退避したままです。") + sj(remedy);
}

std::string set_aside_head(std::string_view fid, const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named) {
  std::string names;
  if (fid == "DMT ") {
    // A posting by its slip as its bytes say it and as its stored key says it, when they differ:
    // which of the two was damaged nothing tells.
    std::vector<std::array<char, 5>> slips;
    for (const files::SetAside::Record& r : left)
      for (const std::string* k : {&r.key, &r.stored})
        if (k->size() == 9) slips.push_back({(*k)[1], (*k)[2], (*k)[3], (*k)[4], (*k)[5]});
    names = slips_text(slips);
  } else {
    std::vector<std::string> keys;
    for (const files::SetAside::Record& r : left) {
      if (fid == "DKM " || fid == "DKT " || fid == "DTK " || fid == "DTM ") {
        for (std::string& k : names_of(r, named)) keys.push_back(std::move(k));
      } else {
        keys.push_back(r.key);
      }
    }
    for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) {
      const std::string& k = keys[i];
      names += (names.empty() ? "" : " ") +
               (fid == "DKM " || fid == "DTK " ? account_text(std::atoll(k.c_str())) : fid == "DKS " ? k.substr(0, 3) + "-" + k.substr(3) : k);
    }
    if (keys.size() > kNamed) names += sj(" ほか ") + std::to_string(keys.size() - kNamed) + sj(" 件");
  }
  return sj(common::label_of(fid)) + sj("の読めなかったレコード（") + names + sj("）");
}

files::Got<std::string> list_line(files::KeyedFile& ls, std::string_view path) {
  const files::Got<std::vector<SLS::Rec>> bad = company::damaged_entries(ls);
  if (bad.failed()) {
    if (common::call_failed(bad.status())) return {bad.status(), {}};
    return {files::status::kOk, common::unreadable_text(common::label_of("SLS "), path, bad.status())};
  }
  if (bad->empty()) return {files::status::kOk, {}};
  return {files::status::kOk,
          company::damaged_entries_text(*bad, common::kListRemedy)};
}

NotWhole not_whole(common::FileIds& ids) {
  // Every file judged the one company's, whatever another program makes current meanwhile: the
  // control file read once, not again for each path.
  const common::CompanyPin pin;
  NotWhole w;
  const auto failed = [&](std::string_view fid, files::FileStatus st) {
    w.failed = st;
    w.failed_fid = fid;
    w.failed_path = ids.fget_prc(fid);
    return w;
  };
  // The journal and the account master read whole (what names an account set aside, and the
  // plan's judgement below): a posting whose fields the plan decides by do not decode, or stored
  // under another key, is not whole.
  std::vector<journal::PostingFacts> postings;
  std::vector<DKM::Rec> chart;
  {
    files::KeyedFile mt(DMT::decl());
    const files::FileStatus opened = mt.open(ids.fget_prc("DMT "), files::OpenMode::Input);
    if (!opened.ok() && opened != files::status::kMissing) return failed("DMT ", opened);
    if (opened.ok()) {
      const files::FileStatus read = journal::read_postings(mt, postings);
      files::ignore(mt.close(), "read only");
      if (read == files::status::kDamaged) {
        w.lines.push_back(sj("元帳データに、保存されたキーと中身の合わないレコードがあります。"));
      } else if (!read.ok()) {
        return failed("DMT ", read);
      }
    }
    std::vector<std::array<char, 5>> flawed;
    for (const journal::PostingFacts& p : postings)
      if (p.flaw != journal::PostingFacts::Whole) flawed.push_back(slip_of(p.key));
    if (!flawed.empty()) w.lines.push_back(sj("元帳データに読めない仕訳があります。") + slips_text(flawed));
    // The journal's pairs, as the aggregation judges them once every posting decodes
    // (journal::disagreeing_pairs): a pair whose two postings disagree stops it, and a run that
    // carried or saved the company would carry it.
    if (flawed.empty()) {
      std::vector<std::array<char, 5>> slips;
      for (const auto& k : journal::disagreeing_pairs(postings)) slips.push_back(slip_of(k));
      if (!slips.empty()) w.lines.push_back(sj("元帳データに、借方と貸方の合わない仕訳があります。") + slips_text(slips));
    }
  }
  // The account master read whole: an opening balance that does not decode stops the recovery's
  // aggregation (journal::openings_unread), and would be carried as 0.
  {
    files::KeyedFile km(DKM::decl());
    const files::FileStatus opened = km.open(ids.fget_prc("DKM "), files::OpenMode::Input);
    if (!opened.ok() && opened != files::status::kMissing) return failed("DKM ", opened);
    if (opened.ok()) {
      const files::FileStatus read = journal::read_accounts(km, chart);
      files::ignore(km.close(), "read only");
      if (read == files::status::kDamaged) {
        w.lines.push_back(sj("科目マスタに、保存されたキーと中身の合わないレコードがあります。"));
      } else if (!read.ok()) {
        return failed("DKM ", read);
      }
    }
    const std::vector<std::int64_t> unread = journal::openings_unread(chart);
    if (!unread.empty()) {
      std::string codes;
      for (std::size_t i = 0; i < unread.size() && i < kNamed; ++i) codes += (i ? " " : "") + account_text(unread[i]);
      if (unread.size() > kNamed) codes += sj(" ほか ") + std::to_string(unread.size() - kNamed) + sj(" 科目");
      w.lines.push_back(sj("科目マスタに、期首残高が読めない科目（") + codes + sj("）があります。") +
                        sj("設定メニューの「⑤ 科目開始残高」で期首残高を入力し直してください。"));
    }
  }
  const files::Got<std::vector<std::string>> tables = table_codes(ids.fget_prc("DKS "));
  if (tables.failed()) return failed("DKS ", tables.status());
  // The company master's period table, as the aggregation judges it (journal::unreadable_period):
  // a date out of its place stops it, and a run that carried or saved the company would carry
  // it.  Only what one file holds is judged here, never the books against the journal, which
  // another program's entry between the commits of its files may leave apart for a moment.
  const files::Got<DJM::Rec> jm = master_record(ids);
  if (jm.failed()) return failed("DJM ", jm.status());
  if (jm) {
    if (const int e = journal::unreadable_period(*jm); e >= 0) {
      w.lines.push_back(sj("事業所マスタの会計期間の日付（") + (e == 0 ? sj("期首日") : sj("第") + std::to_string(e) + sj("期間の末日")) +
                        sj("）が正しくありません。設定メニューの「③ 事業所情報」で会計期間を確かめてください。"));
    }
  }
  // What each recovered file keeps of what its rebuilds could not restore.
  for (std::string_view fid : common::kRecoveredFileIds) {
    const common::CompanyFile* cf = common::company_file(fid);
    files::KeyedFile f(cf->layouts[0].decl());
    const files::FileStatus opened = f.open(ids.fget_prc(fid), files::OpenMode::Input);
    if (opened == files::status::kMissing) continue;
    // A file that does not open is the recovery's to judge: not whole.
    if (!opened.ok()) {
      if (common::call_failed(opened)) return failed(fid, opened);
      w.lines.push_back(sj(common::label_of(fid)) + sj("が開けません（ｺｰﾄﾞ=") + std::string(opened.str()) + sj("）。"));
      continue;
    }
    const files::Got<files::SetAside> aside = files::set_aside_of(f);
    const auto left = aside ? not_back(f) : files::Got<std::vector<files::SetAside::Record>>(aside.status(), {});
    // What names a record left set aside as the user types it again: an account the postings
    // name, a table code an asset names; for an account's descriptions an account of the chart,
    // for a general description a code the description screen's pages offer; either without a
    // record of its own in the file, which typing it again would overwrite.
    files::Got<std::vector<std::string>> named = tables;
    if (left && !left->empty() && fid == "DKM ")
      named = {files::status::kOk, accounts_named(ids, *left, postings, chart, jm ? static_cast<int>(jm->get_int(DJM::JM_BUSINESS_TYPE)) : 0)};
    if (left && !left->empty() && (fid == "DTK " || fid == "DTM ")) named = descriptions_named(fid, f, &chart, ids.fget_prc("DKM "));
    files::ignore(f.close(), "read only");
    if (left.failed()) return failed(fid, left.status());
    if (named.failed()) return failed(fid, named.status());
    if (!aside->unrestorable.empty()) {
      w.saved_set = w.saved_set || fid == "DJM ";
      w.lines.push_back(sj(common::label_of(fid)) + sj("のレコードが壊れていて、「⑧ 残高再集計」では復旧できません。"));
    }
    if (!left->empty()) w.lines.push_back(set_aside_line(fid, *left, *named));
    if (aside->lost && (fid == "DKM " || fid == "DMT " || fid == "DKT "))
      w.lines.push_back(sj(common::label_of(fid)) + sj("の読めなかったページのレコードが、失われたままです。"));
  }
  // The company's other keyed files (the statement data, the consumption-tax masters, the dairy
  // cattle ...), which the recovery does not rebuild: a record one keeps under another key than its
  // bytes say is one its screens take for no data, and a record cut short one they cannot read.
  // Only a saved set mends them.
  for (const common::CompanyFile& cf : common::kCompanyFiles) {
    if (cf.organisation != common::FileOrganisation::Keyed || common::recovered_file(cf.fid)) continue;
    const std::string path = ids.fget_prc(cf.fid);
    // Opened with the layout it was made with, of those the file may have.
    files::KeyedFile f(cf.layouts[0].decl());
    files::FileStatus opened = f.open(path, files::OpenMode::Input);
    for (int l = 1; l < cf.layout_count() && opened == files::status::kMismatch; ++l) {
      f = files::KeyedFile(cf.layouts[l].decl());
      opened = f.open(path, files::OpenMode::Input);
    }
    if (opened == files::status::kMissing) continue;
    files::FileStatus read = opened;
    std::size_t astray = 0;
    if (opened.ok()) {
      const files::Got<std::vector<std::string>> bad = files::not_under_their_keys(f);
      files::ignore(f.close(), "read only");
      read = bad.status();
      if (bad) astray = bad->size();
    }
    if (common::call_failed(read)) return failed(cf.fid, read);
    if (!read.ok()) {
      w.lines.push_back(common::unreadable_text(cf.label, path, read));
      w.saved_set = true;
    } else if (astray > 0) {
      w.lines.push_back(sj(cf.label) + sj("に、保存されたキーと中身の合わないレコードがあります。"));
      w.saved_set = true;
    }
  }
  // The registration list: an entry it does not keep under its number is a company that cannot
  // be chosen, and what a run that writes the list would write beside it.
  {
    const std::string path = ids.fget_prc("SLS ");
    files::KeyedFile ls(SLS::decl());
    const files::FileStatus opened = ls.open(path, files::OpenMode::Input);
    if (opened.ok()) {
      const files::Got<std::string> line = list_line(ls, path);
      files::ignore(ls.close(), "read only");
      if (line.failed()) return failed("SLS ", line.status());
      w.list = *line;
    } else if (opened != files::status::kMissing) {
      if (common::call_failed(opened)) return failed("SLS ", opened);
      w.list = common::unreadable_text(common::label_of("SLS "), path, opened);
    }
  }
  return w;
}

std::string not_whole_text(const NotWhole& w, std::string_view run) {
  if (!w.failed.ok())
    return common::disk_failure_text(common::label_of(w.failed_fid), w.failed_path, w.failed, true, std::string(run) + "を中止します。");
  std::string text = sj("事業所のデータに復旧できていないところがあるため、") + sj(run) + sj("を行いません。");
  for (const std::string& line : w.lines) text += "\r" + line;
  // The list has its own remedy, which its line gives.
  if (!w.list.empty()) text += "\r" + w.list;
  // A line that gives its own remedy (its words end in a request to the user) is followed as it
  // says: the remedy of the whole goes only with lines that give none, so that the box never
  // gives one remedy in two orders.
  static const std::string kRequest = sj("ください。");
  const bool remedied = std::all_of(w.lines.begin(), w.lines.end(), [](const std::string& line) {
    return line.size() >= kRequest.size() && line.compare(line.size() - kRequest.size(), kRequest.size(), kRequest) == 0;
  });
  if (remedied) return text;
  return text + "\r\r" +
         sj(w.saved_set ? common::kSavedSetRemedy
                          : "データメニューの「⑧ 残高再集計」を行い、その案内に従って直してから、もう一度行ってください。");
}

std::string not_whole_question(const NotWhole& w, bool earlier_set) {
  std::string text = sj("事業所のデータに復旧できていないところがあります。");
  for (const std::string& line : w.lines) text += "\r" + line;
  text += "\r\r";
  if (earlier_set) text += sj("このまま保存すると、保存場所の前回の保存データは、復旧できていないこの事業所のデータに置き換わります。") + "\r";
  return text + sj("保存しますか？");
}

}  // namespace hrb::recovery
