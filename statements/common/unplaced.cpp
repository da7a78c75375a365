/*
 * Compares the accounts that carry a balance with the account codes the parameter lines take, and
 * words the differences as message boxes. unplaced_accounts first gathers one code set per form
 * and their union, then sorts each account into nowhere or off_form. unplaced_messages turns that
 * result into text and must be given the same forms in the same order, because off_form is matched
 * to them by index. A failed parameter read travels in Unplaced::unread and takes the place of all
 * account boxes. unbalanced_message stands apart and needs only a balance sheet.
 */
#include "statements/common/unplaced.h"

#include <algorithm>
#include <set>

#include "accounts/common/accounts.h"
#include "common/records/skp.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"
#include "statements/common/line_sums.h"
#include "statements/common/parameters.h"

namespace hrb::statements {
namespace {

// An amount with its thousands marks and sign, no blanks ("-10,000").
std::string yen(std::int64_t v) {
  std::string s = EditPattern::cached("-,---,---,---,--9").format(Decimal(static_cast<long long>(v)));
  // The mask right-aligns the figure, so its leading blanks go; its last position always prints a
  // digit, so 0 gives "0円".
  s.erase(0, s.find_first_not_of(' '));
  return s + sj("円");
}

// The codes the lines of `tables` take (see unplaced_accounts); a read that failed in `unread`.
std::set<int> taken_codes(files::KeyedFile& skp, std::span<const ParameterTable> tables, files::FileStatus& unread) {
  std::set<int> taken;
  for (const ParameterTable& t : tables) {
    SKP::Rec key;
    key.set(SKP::KP_KEY, SKP::key(t.kind, t.table, 1));
    if (const files::FileStatus st = skp.start(key, files::Rel::GE); !st.ok()) {
      if (st == files::status::kNotFound) continue;   // no line of the table
      unread = st;
      return taken;
    }
    files::Got<SKP::Rec> got = skp.next<SKP::Rec>();
    for (; got && got->get_int(SKP::KP_TYOHYO) == t.kind && got->get_int(SKP::KP_HYO) == t.table;
         got = skp.next<SKP::Rec>()) {
      const SKP::Rec& p = *got;
      const int line = static_cast<int>(p.get_int(SKP::KP_GYO));
      if (line < 1 || line > t.last || std::ranges::find(t.computed, line) != t.computed.end()) continue;
      if (p.get_int(SKP::KP_KMCD.at(1)) == 0) continue;
      for (int slot = 1; slot <= SKP::kSlots; ++slot) taken.insert(static_cast<int>(p.get_int(SKP::KP_KMCD.at(slot))));
    }
    // A read that failed is not the table's end.
    if (got.failed()) {
      unread = got.status();
      return taken;
    }
  }
  return taken;
}

// Whether a form of kind `form` must carry the account `code` when it has a balance.
bool judges(FormKind form, int code) {
  if (form == FormKind::BlueReturn) return true;
  // For an income-and-expense statement 734 is judged, while 407 (below the income accounts) and
  // 707 (left off on purpose) are not.
  return code >= accounts::kIncomeStart && std::ranges::find(kOffTheIncomeStatement, code, &LeftOff::code) ==
                                            std::end(kOffTheIncomeStatement);
}

// The boxes of `accounts` under `heading`, kUnplacedPerBox a box, each ending with the remedy
// that begins with `remedy` ("ﾊﾟﾗﾒｰﾀ保守 [F10] で").
void boxed(std::vector<std::string>& boxes, std::span<const UnplacedAccount> accounts, const std::string& heading,
           const std::string& remedy) {
  // 23 accounts give boxes of 10, 10 and 3; an empty list gives none.
  for (std::size_t from = 0; from < accounts.size(); from += kUnplacedPerBox) {
    std::string m = heading;
    for (const UnplacedAccount& a : accounts.subspan(from, std::min(kUnplacedPerBox, accounts.size() - from))) {
      std::string code = std::to_string(a.code);
      // Pads to three digits: 7 becomes 007. The min keeps the unsigned subtraction from wrapping
      // for a longer code.
      code.insert(0, 3 - std::min<std::size_t>(3, code.size()), '0');
      m += "\r\n" + sj("　") + code + " " + a.name + sj("　") + yen(a.closing);
      if (a.opening != 0) m += sj("（期首 ") + yen(a.opening) + sj("）");
    }
    m += "\r\n" + remedy + sj("集計する行に科目コードを加え、もう一度集計してください。");
    boxes.push_back(std::move(m));
  }
}

}  // namespace

Unplaced unplaced_accounts(files::KeyedFile& skp, std::span<const StatementForm> forms,
                           std::span<const DKM::Rec> accounts) {
  std::vector<std::set<int>> taken(forms.size());
  std::set<int> anywhere;
  Unplaced left;
  left.off_form.resize(forms.size());
  for (std::size_t f = 0; f < forms.size(); ++f) {
    // The set may be partial after a failed read, so the return below comes before any account is
    // judged against it.
    taken[f] = taken_codes(skp, forms[f].tables, left.unread);
    if (!left.unread.ok()) return left;
    anywhere.insert(taken[f].begin(), taken[f].end());
  }
  for (const DKM::Rec& km : accounts) {
    // The main account stands above the three lower digits: 734000 gives 734, the form in which
    // the parameter slots hold it.
    const int code = static_cast<int>(km.get_int(DKM::KM_KMCD) / 1000);
    const AccountSums s = account_sums(km);
    if (s.opening == 0 && s.closing == 0) continue;
    const UnplacedAccount a{code, std::string(text::rtrim(km.get(DKM::KM_NAM))), s.opening, s.closing};
    // Tested before the forms, so an account on no line at all is told once and not again under
    // each form.
    if (!anywhere.contains(code)) {
      left.nowhere.push_back(a);
      continue;
    }
    for (std::size_t f = 0; f < forms.size(); ++f)
      if (judges(forms[f].form, code) && !taken[f].contains(code)) left.off_form[f].push_back(a);
  }
  return left;
}

std::vector<std::string> unplaced_messages(const Unplaced& left, std::span<const StatementForm> forms,
                                           std::string_view key, std::string_view parameters_path) {
  if (!left.unread.ok()) return {unreadable_parameters_message(parameters_path, left.unread)};
  std::vector<std::string> boxes;
  const std::string remedy = std::string(key) + sj(" で");
  boxed(boxes, left.nowhere, sj("次の科目は集計パラメータのどの行にも無いため、決算書に集計されていません！"), remedy);
  // The second bound covers an Unplaced whose off_form was never sized.
  for (std::size_t f = 0; f < forms.size() && f < left.off_form.size(); ++f) {
    const std::string name = sj(forms[f].form == FormKind::BlueReturn ? "青色申告決算書" : "収支内訳書");
    const std::string kind = sj("帳票 ") + std::to_string(forms[f].kind);
    boxed(boxes, left.off_form[f],
          sj("次の科目は") + name + sj("（") + kind + sj("）の集計パラメータのどの行にも無いため、") + name +
              sj("に集計されていません！"),
          remedy + kind + sj(" の"));
  }
  return boxes;
}

std::string unbalanced_message(const BalanceSheet& b) {
  constexpr int total = 23;
  std::string m;
  const auto column = [&](const char* when, std::int64_t assets, std::int64_t claims) {
    // Each column is judged by itself, so a sheet that differs only at the year's end gets one
    // line. Assets of 100,000 against claims of 110,000 show a difference of -10,000円.
    if (assets == claims) return;
    m += "\r\n" + sj(std::string("　") + when + "　資産の部 ") + yen(assets) + sj("　負債・資本の部 ") + yen(claims) +
         sj("　差額 ") + yen(assets - claims);
  };
  column("期首", b.assets_start[total], b.claims_start[total]);
  column("期末", b.assets_end[total], b.claims_end[total]);
  if (m.empty()) return m;
  return sj("貸借対照表の資産の部と負債・資本の部の合計が一致しません！") + m;
}

}  // namespace hrb::statements
