#include "tax/common/rate_change.h"

#include <cstring>

#include "common/era.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/snr.h"
#include "journal/common/posting.h"
#include "runtime/files/rewrite_each.h"
#include "runtime/text/text.h"

namespace hrb::tax {
namespace {

constexpr std::size_t kRegimes12 = 13, kRegimes12Len = 32;   // bytes 13-44
constexpr std::size_t kRegime3 = 691, kRegime3Len = 16;      // bytes 691-706
constexpr std::size_t kCompanyTax = 594, kCompanyTaxLen = 11;  // bytes 594-604

std::string regimes(const DKM::Rec& r) {
  return std::string(r.view().substr(kRegimes12, kRegimes12Len)) + std::string(r.view().substr(kRegime3, kRegime3Len));
}
void set_regimes(DKM::Rec& r, std::string_view bytes) {
  std::memcpy(r.data() + kRegimes12, bytes.data(), kRegimes12Len);
  std::memcpy(r.data() + kRegime3, bytes.data() + kRegimes12Len, kRegime3Len);
}

std::string code_text(const DKM::Rec& r) { return std::string(r.view().substr(0, 6)); }

PlanResult refused(std::string cp932) {
  PlanResult p;
  p.refusal = std::move(cp932);
  return p;
}

// A file the conversion reads that could not be read: another program's lock as the file in use,
// any other failure by the file's name, its code and what to do (CP932; `what` UTF-8).
std::string unread_text(const files::KeyedFile& f, std::string_view what, files::FileStatus st) {
  return common::read_failure_text(what, st, f.host_path().string());
}

// What the company master must hold for a conversion; an empty text when it does.  A master
// without its record is no company chosen; one that could not be read is told as such.
std::string company_problem(files::KeyedFile& jm, DJM::Rec& r) {
  DJM::Rec key;
  key.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> got = jm.get(key);
  if (got.failed()) return unread_text(jm, common::label_of("DJM "), got.status());
  if (!got) return sj("事業所が選択されていません！");
  r = *got;
  const std::int64_t type = r.get_int(DJM::JM_BUSINESS_TYPE);
  if (type < 1 || type > 4) return sj("業種が選択されていません！");
  if (r.get_int(DJM::JM_RKBN) == 1 && r.get_int(DJM::JM_NENDIF) == 0)
    return sj("和暦の事業所に対西暦偏差がありません！");
  return {};
}

// A posting's date in the western calendar: the company's era years moved by its year difference.
std::int32_t western(const DJM::Rec& jm, std::int32_t date) {
  if (jm.get_int(DJM::JM_RKBN) != 1) return date;
  return common::western_date_by_offset(date, static_cast<int>(jm.get_int(DJM::JM_NENDIF)));
}

std::string unconvertible(const DKM::Rec& r, std::string_view cls) {
  return sj("科目 ") + code_text(r) + sj(" の税区分 ") + std::string(cls) + sj(" は変換できません！");
}

// Reads every account in code order into `take`; a refusal when the master is empty or unreadable.
std::string each_account(files::KeyedFile& km, const std::function<std::string(DKM::Rec&)>& take) {
  DKM::Rec key;
  key.set(DKM::KM_KMCD, 0);
  if (const files::FileStatus st = km.start(key, files::Rel::GE); !st.ok())
    return common::read_failure_text("DKM ", st, km.host_path().string(), sj("科目マスタが異常です！"));
  for (;;) {
    files::Got<DKM::Rec> r = km.next<DKM::Rec>();
    if (r.status() == files::status::kAtEnd) return {};
    if (!r) return common::read_failure_text("DKM ", r.status(), km.host_path().string(), sj("科目マスタが異常です！"));
    if (std::string why = take(*r); !why.empty()) return why;
  }
}

// Reads every posting in key order; `take` gives the new class, or nullopt for none.  A refusal
// when the journal cannot be read or a class is not a number.
std::string each_posting(files::KeyedFile& mt, std::vector<PostingChange>& out,
                         const std::function<std::optional<int>(const DMT::Rec&)>& change) {
  DMT::Rec key;
  std::memset(key.data(), 0, DMT::kSize);
  const files::FileStatus s = mt.start(key, files::Rel::GE);
  if (s == files::status::kNotFound) return {};   // an empty journal has nothing to convert
  if (!s.ok()) return common::read_failure_text("DMT ", s, mt.host_path().string(), sj("元帳データが異常です！"));
  for (;;) {
    const files::Got<DMT::Rec> got = mt.next<DMT::Rec>();
    if (got.status() == files::status::kAtEnd) return {};
    if (!got) return common::read_failure_text("DMT ", got.status(), mt.host_path().string(), sj("元帳データが異常です！"));
    const DMT::Rec& r = *got;
    if (!class_field_ok(r.view().substr(DMT::MT_ZKBN.off, 4)))
      return sj("仕訳 ") + std::string(r.get(DMT::MT_KEY)) + sj(" の税区分が数字ではありません！");
    if (const std::optional<int> to = change(r)) {
      PostingChange c;
      std::memcpy(c.key.data(), r.data() + DMT::MT_KEY.off, c.key.size());
      c.before = static_cast<std::int16_t>(r.get_int(DMT::MT_ZKBN));
      c.after = static_cast<std::int16_t>(*to);
      if (c.after != c.before) out.push_back(c);
    }
  }
}

bool regimes_ok(const DKM::Rec& r, std::string& why, bool with_third) {
  for (const files::Zoned& f : {DKM::KM_RZK1, DKM::KM_SZK1, DKM::KM_RZK2, DKM::KM_SZK2, DKM::KM_RZK3, DKM::KM_SZK3}) {
    if (!with_third && (f.off == DKM::KM_RZK3.off || f.off == DKM::KM_SZK3.off)) continue;
    if (!class_field_ok(r.view().substr(f.off, 4))) {
      why = unconvertible(r, r.view().substr(f.off, 4));
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<int> generation_up(int cls, int generations) {
  if (cls < 2000) return cls;
  const int to = cls + 1000 * generations;
  if (to > 9999) return std::nullopt;
  return to;
}

int generation_down(int cls) { return cls >= 2000 ? cls - 1000 : cls; }

int eight_to_five(int cls) { return cls / 1000 == 2 ? cls - 1000 : cls; }

bool class_field_ok(std::string_view four_bytes) {
  if (four_bytes.size() != 4) return false;
  for (char c : four_bytes)
    if (c != ' ' && (c < '0' || c > '9')) return false;
  return true;
}

PlanResult plan_ten_percent(files::KeyedFile& jm, files::KeyedFile& km, files::KeyedFile& mt) {
  DJM::Rec company;
  if (std::string why = company_problem(jm, company); !why.empty()) return refused(why);
  PlanResult p;
  p.company_name = std::string(text::rtrim(company.get(DJM::JM_NAME)));
  bool caught_up = false;
  const std::string why = each_account(km, [&](DKM::Rec& r) -> std::string {
    std::string bad;
    if (!regimes_ok(r, bad, true)) return bad;
    const std::string before = regimes(r);
    if (r.get_int(DKM::KM_YMD2) == kFivePercentStart) {
      r.set(DKM::KM_YMD1, kFivePercentStart);
      r.set(DKM::KM_RZK1, generation_down(static_cast<int>(r.get_int(DKM::KM_RZK2))));
      r.set(DKM::KM_SZK1, generation_down(static_cast<int>(r.get_int(DKM::KM_SZK2))));
      r.set(DKM::KM_YMD2, kEightPercentStart);
      caught_up = true;
    }
    if (r.get_int(DKM::KM_YMD3) == 0) {
      const auto debit = generation_up(static_cast<int>(r.get_int(DKM::KM_RZK2)), 2);
      const auto credit = generation_up(static_cast<int>(r.get_int(DKM::KM_SZK2)), 2);
      if (!debit) return unconvertible(r, r.view().substr(DKM::KM_RZK2.off, 4));
      if (!credit) return unconvertible(r, r.view().substr(DKM::KM_SZK2.off, 4));
      r.set(DKM::KM_YMD3, kTenPercentStart);
      r.set(DKM::KM_RZK3, *debit);
      r.set(DKM::KM_SZK3, *credit);
    }
    if (std::string after = regimes(r); after != before) p.plan.accounts.push_back({code_text(r), before, after});
    return {};
  });
  if (!why.empty()) return refused(why);
  if (caught_up) {
    const std::string bad = each_posting(mt, p.plan.postings, [&](const DMT::Rec& r) -> std::optional<int> {
      if (western(company, static_cast<std::int32_t>(r.get_int(DMT::MT_SWDT))) >= kEightPercentStart) return std::nullopt;
      return generation_down(static_cast<int>(r.get_int(DMT::MT_ZKBN)));
    });
    if (!bad.empty()) return refused(bad);
  }
  if (company.get_int(DJM::JM_ZEIRITU) != 10) {
    DJM::Rec after = company;
    after.set(DJM::JM_ZEIRITU, 10);
    after.set(DJM::JM_SYGS2, company.get_int(DJM::JM_SYGS) % 10);
    after.set(DJM::JM_SYGSDT, kTenPercentStart);
    p.plan.company_before = std::string(company.view().substr(kCompanyTax, kCompanyTaxLen));
    p.plan.company_after = std::string(after.view().substr(kCompanyTax, kCompanyTaxLen));
  }
  return p;
}

PlanResult plan_eight_percent(files::KeyedFile& jm, files::KeyedFile& km, files::KeyedFile& mt,
                              files::KeyedFile& model) {
  DJM::Rec company;
  if (std::string why = company_problem(jm, company); !why.empty()) return refused(why);
  if (company.get_int(DJM::JM_ZEIRITU) == 10)
    return refused(sj("この事業所は既に消費税10％対応済みのため、消費税８％対応はできません！"));
  PlanResult p;
  p.company_name = std::string(text::rtrim(company.get(DJM::JM_NAME)));
  const std::string why = each_account(km, [&](DKM::Rec& r) -> std::string {
    if (r.get_int(DKM::KM_YMD2) != kFivePercentStart) return {};
    SNR::Rec key;
    key.set(SNR::NR_KMCD, r.get_int(DKM::KM_SYCD) * 1000);
    const files::Got<SNR::Rec> got = model.get(key);
    // A main account the model does not have stays as it is; a model that could not be read
    // refuses the conversion rather than leave accounts unconverted unsaid.
    if (got.failed()) return unread_text(model, common::label_of("SNR1"), got.status());
    if (!got) return {};
    const SNR::Rec& m = *got;
    const std::string before = regimes(r);
    std::memcpy(r.data() + kRegimes12, m.data() + kRegimes12, kRegimes12Len);
    std::string bad;
    if (!regimes_ok(r, bad, false)) return bad;
    if (std::string after = regimes(r); after != before) p.plan.accounts.push_back({code_text(r), before, after});
    return {};
  });
  if (!why.empty()) return refused(why);
  const std::string bad = each_posting(mt, p.plan.postings, [&](const DMT::Rec& r) -> std::optional<int> {
    if (western(company, static_cast<std::int32_t>(r.get_int(DMT::MT_SWDT))) >= kEightPercentStart) return std::nullopt;
    return eight_to_five(static_cast<int>(r.get_int(DMT::MT_ZKBN)));
  });
  if (!bad.empty()) return refused(bad);
  if (company.get_int(DJM::JM_ZEIRITU) != 8) {
    DJM::Rec after = company;
    after.set(DJM::JM_ZEIRITU, 8);
    p.plan.company_before = std::string(company.view().substr(kCompanyTax, kCompanyTaxLen));
    p.plan.company_after = std::string(after.view().substr(kCompanyTax, kCompanyTaxLen));
  }
  return p;
}

Applied apply(const Plan& plan, files::KeyedFile& jm, files::KeyedFile& km, files::KeyedFile& mt,
              const std::function<void(int)>& progress, const std::function<void(int)>& posting_progress) {
  Applied a;
  // The unit is given up however this returns without its commit: a failed step, a failed commit.
  journal::PostingUnit unit({&jm, &km, &mt});
  files::KeyedFile* refused = nullptr;
  a.status = unit.begin(&refused);
  if (!a.status.ok()) {
    // A file another program holds past the wait: told as that file in use, nothing written.
    a.failed = common::failure_text(a.status, refused ? common::file_label(refused->host_path().string()) : std::string("事業所データ"),
                                    sj("更新内容を書き込めませんでした！"));
    return a;
  }
  // No commit may split the unit: the batch's own commit every few thousand operations waits.
  const files::NoAutoCommit whole;

  std::size_t accounts = 0, postings = 0;
  // `file`: how the in-use text names the file a "93" is about (UTF-8).
  auto fail = [&](files::FileStatus st, std::string_view what, std::string_view file) {
    a.status = st;
    a.failed = common::failure_text(st, file, sj(what));
  };
  // A record to be rewritten that could not be read is told as the read it was, never as a write.
  auto unread = [&](const files::KeyedFile& f, std::string_view fid, files::FileStatus st) {
    a.status = st;
    a.failed = unread_text(f, common::label_of(fid), st);
  };
  for (; accounts < plan.accounts.size(); ++accounts) {
    DKM::Rec key;
    std::memcpy(key.data(), plan.accounts[accounts].code.data(), 6);
    files::Got<DKM::Rec> r = km.get(key);
    if (r.failed()) {
      unread(km, "DKM ", r.status());
      break;
    }
    files::FileStatus st = r.status();
    if (r) {
      set_regimes(*r, plan.accounts[accounts].after);
      st = km.rewrite(*r);
    }
    if (!st.ok()) {
      fail(st, "科目マスタが更新出来ませんでした！", common::label_of("DKM "));
      break;
    }
    if (progress) progress(static_cast<int>(accounts + 1));
  }
  if (a.status.ok() && !plan.postings.empty()) {
    // One pass through the journal in key order, the plan's changes (in the same order) taken
    // as their postings come; a posting of the plan that is no longer there fails the unit.
    std::size_t next = 0;
    const files::FileStatus st = files::rewrite_each(mt, [&](char* rec) {
      const char* key = rec + DMT::MT_KEY.off;
      while (next < plan.postings.size() && std::memcmp(plan.postings[next].key.data(), key, 9) < 0) ++next;
      if (next == plan.postings.size() || std::memcmp(plan.postings[next].key.data(), key, 9) != 0) return false;
      DMT::Rec r;
      std::memcpy(r.data(), rec, DMT::kSize);
      r.set(DMT::MT_ZKBN, plan.postings[next].after);
      std::memcpy(rec, r.data(), DMT::kSize);
      ++next;
      ++postings;
      if (posting_progress) posting_progress(static_cast<int>(postings));
      return true;
    });
    if (!st.ok()) {
      fail(st, "元帳データが更新出来ませんでした！", common::label_of("DMT "));
    } else if (postings != plan.postings.size()) {
      fail(files::status::kNotFound, "元帳データが更新出来ませんでした！", common::label_of("DMT "));
    }
  }
  if (a.status.ok() && plan.company_after) {
    DJM::Rec key;
    key.set(DJM::JM_KEY, 1);
    files::Got<DJM::Rec> r = jm.get(key);
    files::FileStatus st = r.status();
    if (r) {
      std::memcpy(r->data() + kCompanyTax, plan.company_after->data(), kCompanyTaxLen);
      st = jm.rewrite(*r);
    }
    if (r.failed()) unread(jm, "DJM ", st);
    else if (!st.ok()) fail(st, "事業所マスタが更新出来ませんでした！", common::label_of("DJM "));
  }

  // After a failure everything written so far is undone as the unit goes: the company stays as
  // before.  A commit that fails is given up as well, so that no later commit (the message box's,
  // the closing of the files) writes what was reported as not written.
  if (!a.status.ok()) return a;
  if (const journal::PostingUnit::Committed c = unit.commit(); !c.ok()) {
    // Named by the file whose call failed.
    const std::string file = c.what == journal::PostingUnit::Committed::Totals ? std::string(common::label_of("DKM "))
                             : c.file.empty()                                  ? std::string("事業所データ")
                                                                               : common::file_label(c.file.string());
    fail(c.status, "更新内容を書き込めませんでした！", file);
    return a;
  }
  a.accounts = static_cast<int>(plan.accounts.size());
  a.postings = static_cast<int>(plan.postings.size());
  return a;
}

}  // namespace hrb::tax
