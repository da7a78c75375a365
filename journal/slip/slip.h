// The slip engine of the transfer slip screens: the seven-line slip HRB020 and the forty-line
// slip HRB025 are one screen program over this engine, told apart by their number of lines.
//
//   slip::Slip s(40);                                   // the line table of the screen
//   ... the screen fills s.lines from its grid (accounts checked, tax computed) ...
//   const slip::Counts c = slip::count(s.lines, zei_mode);
//   std::vector<DMT::Rec> recs = slip::postings(s, c, accounts, slip::Method::ForceSplit, jm);
//   files::Loaded shown;                                // a change: the slip as it was loaded
//   slip::Stored old = journal::load_slip(shown, mt, number);
//   journal::EntryPostings entry(mt, totals);
//   entry.write_entry(shown, recs, ...);                // one unit: all or nothing, and refused
//                                                       // when another program changed the slip
//
// Every amount of a slip is stored as a pair of postings with one key but for the side digit:
// the slip number, a pair number from 01 in the order the pairs are written, and the posting of
// the pair (0 an amount, 1 the tax of a debit amount, 2 the tax of a credit amount).  A line that
// balances by itself is one pair; the other lines are paired by the one-to-many method:
// force-split (the single line of one side is split over the lines of the other) or 諸口 (every
// such line against the sundry account 999).  A stored slip does not record its lines; loading
// folds its postings back into lines by the pair order, the slip's shape (MT-DTYPE) and the
// line marks (MT-FDLN) the posting left where the order alone would not give the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "journal/common/line_tax.h"
#include "journal/common/tax.h"
#include "runtime/files/keyed_file.h"

namespace hrb::journal::slip {

// One side of a slip line (IB-MTBL-LINE-R / IB-MTBL-LINE-S).
struct Side {
  std::int64_t main = 0;         // IB-KAR1I: the account's own main code (KM-SYCD)
  std::int64_t entry_code = 0;   // IB-KAR1: the main account's entry code, as typed
  std::int64_t sub = 0;          // IB-KAR2: sub-account (000 the main account itself)
  int tax_class = 0;             // ZEIKB: 4 digits
  int rate = 0;                  // ZEIRITU in hundredths of a per cent (10 % is 1000)
  TaxEntry tax_input = TaxEntry::None;   // ZEINRKKB: the amount includes the tax, excludes it, not set
  std::int64_t amount = 0;       // IB-KINGKR / IB-KINGKS
  std::int64_t tax = 0;          // IB-KINGKRZ / IB-KINGKSZ
  int account_tax_input = 0;     // ZNIKBN: 1 the tax amount may be changed
  Account account() const { return {main, sub}; }
  bool operator==(const Side&) const = default;
};

struct Line {
  bool equal = false;            // IB-EQUAL: the line balances by itself
  Side debit, credit;
  std::string desc1, desc2;      // the description cells 190 and 200 (CP932, at most 20 bytes each)
  bool operator==(const Line&) const = default;
};

// The slip's shape (IB-KEITAI, stored as MT-DTYPE).
inline constexpr int kOneToOne = 0, kManyToOne = 1, kOneToMany = 2, kManyToMany = 9;

// What the whole-slip check works out of the lines (steps after the account checks).
struct Counts {
  int lines_r = 0, tax_lines_r = 0, postings_r = 0, last_r = 0;   // IB-CNTR, IB-ZCNTR, IB-KENR, IB-LASTR
  int lines_s = 0, tax_lines_s = 0, postings_s = 0, last_s = 0;   // the same of the credit side
  int shape = kOneToOne;                                          // IB-KEITAI
  std::int64_t total_r = 0, total_s = 0;                          // IB-GOKEIR / IB-GOKEIS
};

// The screen's tax input mode (ZEI-MODE).
inline constexpr TaxEntry kNoTaxInput = TaxEntry::None, kTaxIncluded = TaxEntry::Included,
                          kTaxExcluded = TaxEntry::Excluded;

// The counts, shape, totals and self-balancing marks of the lines.  A side without an amount is
// emptied (its account, class and tax amount go).  Every line's mark is reset first; when both
// sides have as many lines, line K (1 up to that count) balances by itself when its two amounts
// are equal, its gross amounts (a tax-excluded side with its tax) are equal and one of its sides
// has a tax class whose kind digit is 0 or 9.  A one-to-one slip in tax-excluded input counts the
// tax posting on both sides when either side carries it.
Counts count(std::vector<Line>& lines, TaxEntry zei_mode);

// CALC-GOKEI: the debit and credit totals, the tax of a tax-excluded side included.
void totals(const std::vector<Line>& lines, Counts& c);

// Whether the Enter walk stops at a side's tax amount, so that the user may type over the tax
// the screen computed: the side's class has tax (it is not 0000 and not of the form 0?90) and
// either its account lets the tax be changed (KM-ZNIKBN 1) or the company enters tax with
// intervention (JM-KAINYUKB not 1).  A tax amount typed stands as typed: only a new amount,
// account, class or input kind computes it again (journal::WorkedOutTax).
constexpr bool stops_at_tax(int tax_class, int account_tax_input, int simple_entry) {
  const bool has_tax = tax_class != 0 && !(rate_digit(tax_class) == 0 && kind_digit(tax_class) == 9 &&
                                           business_digit(tax_class) == 0);
  return has_tax && (account_tax_input != 0 || simple_entry != 1);
}

// The one-to-many method (BUNRI-KBN; JM-BUNRIKB "0" / "1").
enum class Method { ForceSplit = 0, Sundry = 1 };

// The accounts the postings need besides the lines': the two tax accounts (311 and 127 with their
// first sub-account) and 諸口 (999 and its first sub-account).
struct Accounts {
  Account tax_311{311, 0}, tax_127{127, 0};
  Account sundry{999, 0};
};

// The slip on the screen: its number, its date as checked, its lines (as many as the screen has)
// and its sticky-note mark.
struct Slip {
  explicit Slip(int lines = 0) : lines(static_cast<std::size_t>(lines)) {}
  std::int64_t number = 0;
  std::int64_t date = 0;
  std::vector<Line> lines;
  bool note = false;
};

// The postings of a checked slip (`c` from count() of its lines), in the order they are written.
// A side whose lines are all one posting is, under force-split, the counter of the other side's
// lines and writes no pair of its own, whatever the slip's shape (a line that balances by itself
// is still its own pair); when both sides are one posting the debit line's pair is the only pair.
// `names`, when given, gets each posting's writing step (step_name() of it and the side of the
// line whose pair it is: "MT1-R", "MT2-R", "MT1-RZ" ... "MT1-SZ"), the name a refused posting is
// reported by.
std::vector<DMT::Rec> postings(const Slip& s, const Counts& c, const Accounts& a, Method method, const DJM::Rec& jm,
                               std::vector<std::string>* names = nullptr);

// The writing step a posting is reported by: "MT1-" for a debit posting, "MT2-" for a credit one,
// then the side of the line whose pair it is ("R" debit, "S" credit) and "Z" for a tax posting.
// A tax posting's line side is its posting of the pair (MT-LNSUB 1 the debit line's, 2 the credit
// line's): "MT1-RZ", "MT2-RZ", "MT2-SZ", "MT1-SZ".  An amount posting's is `line_debit`, which
// only the posting of a slip knows; without it the step is "MT1-" or "MT2-" alone, as a stored
// posting is named.
std::string step_name(const DMT::Rec& p, std::optional<bool> line_debit = std::nullopt);

// The slip's own words of a posting the journal refused (UTF-8, entry_failure_text's `own`): the
// writing step padded to 10 bytes, "元帳データ書込エラー: KEY=", the posting's key and ",", which
// the code follows.
std::string refused_words(std::string_view step, const DMT::Rec& posting);

// Debit minus credit of account `code` (main x 1000 + sub) over postings: a slip balances when
// every account's share adds up to the slip's amounts and 諸口's to zero.
std::int64_t net_of(const std::vector<DMT::Rec>& postings, std::int64_t code);

// A stored slip folded back into lines.
struct Loaded {
  bool found = false;            // a posting of the number was read
  bool fits = true;              // false: a posting belongs to a line beyond the screen's lines
  std::int64_t date = 0;
  int shape = kOneToOne;         // MT-DTYPE of the first posting
  bool note = false;             // MT-FSFLG of the debit side's last posting
  std::vector<Line> lines;       // accounts (own codes), amounts, tax amounts, classes, input kinds, descriptions
};

// The lines of the postings of one slip (both sides, in key order), for a screen of `max_lines`
// lines.  `inclusive_books` (JM-KEIRIKB 2) gives an unrecorded input kind of a side whose class
// has a rate 1, else 2.  The sundry
// postings (MT-SKPKB 1) are passed over; a line beyond `max_lines` makes the slip not fit and
// nothing is loaded into the lines.  Entry codes and the accounts' tax input classes are the
// screen's to fill from the account master.
Loaded load(const std::vector<DMT::Rec>& postings, int max_lines, bool inclusive_books);

// The stored postings of slip `number`: its debit side, then its credit side, by key; read by two
// positionings of the prime key and reads of the next posting while the number holds; failed
// when a read failed otherwise than at the slip's end (journal::slip_postings).
using Stored = files::Got<std::vector<DMT::Rec>>;
Stored read_stored(files::KeyedFile& mt, std::int64_t number);

// ---- a stored slip shown and stored again

// What of a stored slip the lines loaded from it (load()) do not give back.  A stored slip is
// shown as it is stored when its lines, posted as they stand (postings()), give its postings
// again under one of the ways this screen posts a slip (either one-to-many method, either count
// of a one-to-one slip's tax postings): each stored posting the same as one the lines write,
// whichever pair it stands in (another writer may number the pairs in another order, a
// single-line entry its pair 00, an older closing journal put a pair's postings on two lines):
// its side and posting of the pair, account, counter account, date, amount, tax amount, tax
// class, description and note mark, and on a line's own postings the entry kinds (a kind the
// posting leaves unrecorded being the one the loading reads it as; nothing reads them from a tax
// posting, nor them or the class from a posting on 諸口).  The marks the screen writes for its
// own layout (the slip's shape, the slip line, the sundry mark, the entry-order number) are not
// compared.  Each Apart is a stored posting and the one the lines would write in its place, the
// postings left over on either side set against each other by side and posting of the pair,
// either missing where there is none; `fields` names what else differs (UTF-8: 相手科目,
// 消費税額, 税区分, 入力区分, 摘要, 付箋).  They come in the order of the slip, pair by pair, a
// pair's debit posting first.  Empty: the slip is shown as stored.  What comes back is the way of
// posting that leaves the fewest postings apart.
struct Apart {
  std::optional<DMT::Rec> stored, shown;
  std::vector<std::string> fields;
};
std::vector<Apart> apart(const std::vector<DMT::Rec>& stored, const Slip& loaded, const Accounts& a, const DJM::Rec& jm);

// What 入力完了 stores for a stored slip loaded as `loaded` and then posted from the screen as
// `typed` (postings() of the slip as it now stands, under the screen's `zei_mode` and `method`).
// A slip changed on the screen (its postings not those of the lines as loaded) stores what it
// shows; one unchanged stores exactly what is stored when it is shown as stored (apart() finds
// nothing), and nothing when it is not: an unchanged slip never puts what the screen makes of it
// in place of what the journal holds.  `names` are the postings' writing steps (postings()'
// names for the typed ones; step_name() of the stored ones, which knows no line side of an amount
// posting: "MT1-", "MT2-", "MT1-RZ", "MT2-SZ" ...).  `apart` is what apart() found of a slip
// refused, the postings its box tells (empty otherwise).
struct Confirmed {
  enum What { Changed, Unchanged, Refused } what = Changed;
  std::vector<DMT::Rec> write;
  std::vector<std::string> names;
  std::vector<Apart> apart;
};
Confirmed confirmed(const std::vector<DMT::Rec>& stored, const Slip& loaded, std::vector<DMT::Rec> typed,
                    std::vector<std::string> names, TaxEntry zei_mode, const Accounts& a, Method method,
                    const DJM::Rec& jm);

}  // namespace hrb::journal::slip
