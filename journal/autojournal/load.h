// The load of link work lines ("DPA") into work lines ("DPB") and the check of a work line
// against the company's masters (the account master by external code, the description master).
//
//   autojournal::Company co = autojournal::company_of(jm, input_method);
//   autojournal::FileMasters masters(km, tm);          // open keyed files
//   dpb.write(autojournal::load_line(dpa, co, masters));
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dpa.h"
#include "common/records/dpb.h"
#include "journal/autojournal/engine.h"
#include "journal/common/entry_dates.h"
#include "runtime/files/keyed_file.h"

namespace hrb::autojournal {

// The company's settings the load and the check need, read once.
struct Company {
  std::int64_t code = 0;         // JM-JCOD
  int input_method = 0;          // 0 exempt, 1 tax included, 2 tax excluded: a line's default mode
  journal::DateRule date_rule;   // the entry screens' date rule
  journal::EntryRange range;     // the fiscal year's start to its last entry date, JM-SYMD(20)
};
Company company_of(const DJM::Rec& jm, int input_method);

enum class Lookup { Found, Missing, Failed };

// The masters the check reads.  A failed read (other than a missing key) is an error mark.
class Masters {
 public:
  virtual ~Masters() = default;
  // The account master by its alternate key 1, external main code + sub code; `out` is set only
  // when Found.
  virtual Lookup account(int external, int sub, DKM::Rec& out) = 0;
  virtual Lookup description(int number) = 0;
};

// The masters as the company's open keyed files (D<n>KM.DAT, D<n>TM.DAT).  The first lookup that
// failed since forget_failure() is kept, with its file's id ("DKM ", "DTM "): a run that checks
// lines tells it and stops, rather than take what the failure left (an error mark, an account
// or a description taken for none) for what the line holds.
class FileMasters : public Masters {
 public:
  FileMasters(files::KeyedFile& km, files::KeyedFile& tm) : km_(km), tm_(tm) {}
  Lookup account(int external, int sub, DKM::Rec& out) override;
  Lookup description(int number) override;
  files::FileStatus failure() const { return failure_; }
  const char* failure_id() const { return failure_id_; }
  void forget_failure() { failure_ = files::status::kOk; }

 private:
  Lookup looked_up(files::FileStatus st, const char* id);
  files::KeyedFile& km_;
  files::KeyedFile& tm_;
  files::FileStatus failure_;
  const char* failure_id_ = "DKM ";
};

// The internal main-account codes (KM-KCD, bytes 0-2 of KM-KMCD) of the line's accounts as the
// check found them; -1 when not found.  The posting builds its account codes from them.
struct Internal {
  int debit = -1;
  int credit = -1;
};

// Checks a work line's date, accounts and description number and sets marks 142 and 144-148.
// A mark of 2 is left alone, and nothing behind it is checked; only the date mark is ever set
// back to 0.
void data_check(DPB::Rec& line, const Company& co, Masters& masters, Internal* found = nullptr);

// An error line: shown red, listed by "errors only", never posted.
bool is_error_line(const DPB::Rec& line);

// A line that is not the company's own: its company code is another company's (mark 1) or no
// number of six digits at most (mark 2).  Never shown, printed or posted, and kept in the link
// text; the current edition keeps it in the work too, and its balance update counts it among
// the errors.
bool foreign_line(const DPB::Rec& line);

// Converts one link work record into a checked work line.
DPB::Rec load_line(const DPA::Rec& link, const Company& co, Masters& masters);

// Lines of another company: kept in the work file and the link text but never shown, printed or
// posted.  The load counts them so that the screen can say so.  The messages of the load name a
// line by its line in the link text (`text_line`, as an editor numbers it, a heading counted),
// as the refusal of a whole text does.
struct OtherCompanyLines {
  std::size_t lines = 0;          // work lines loaded in all
  std::size_t other = 0;          // of them another company's
  std::int64_t first_line = 0;    // the first such line's line in the text
  std::int64_t first_code = 0;    // the company code it carries
  void count(const DPB::Rec& line, std::int64_t text_line);
};
// The message after a load (UTF-8), empty when every line is the company's own: a file wholly of
// another company names the code it carries; otherwise the count and the first line.
std::string other_company_message(const OtherCompanyLines& o);

// Lines with a field that is no well-formed number or date (mark 2: shown red, never posted),
// told apart from those whose number has more digits than its field takes (`too_long`, as the
// reader found it: the work line keeps both alike), lines whose date is a number but no day of
// the calendar (20240230: an error line as well), and lines whose company code is no number of
// six digits at most (never shown).  The load counts them and keeps the first few (with their
// fields' names), for its notice; a line is named by its line in the text.
struct MalformedLines {
  static constexpr std::size_t kNamed = 5;
  struct Named {
    std::size_t lines = 0;
    std::vector<std::pair<std::int64_t, std::string>> first;   // line in the text, "金額、日付" (UTF-8)
  };
  Named missing, unreadable, too_long;
  struct Lines {
    std::size_t lines = 0;
    std::vector<std::int64_t> first;   // lines in the text
  };
  Lines bad_dates, bad_companies;
  void count(const DPB::Rec& line, const Company& co, std::int64_t text_line, TooLong too_long_fields);
};
// "会社コードが6桁以内の数字でない行がN行あります：2行目、…", "日付、金額か科目のない行がN行あります：
// 2行目（日付）、3行目（金額）、…" (a blank or zero amount, an account 0), "数値として読めない項目のある行が
// N行あります：2行目（金額）、…", "桁数が多すぎる項目のある行がN行あります：2行目（金額）、…" and
// "暦にない日付の行がN行あります：3行目、…", each with what it means for the lines; empty when
// there is none.
std::string malformed_message(const MalformedLines& m);

}  // namespace hrb::autojournal
