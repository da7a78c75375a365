// The procedures of a company list screen, shared by the company list HRB230 and the
// registration's company list HRB240-JMDSP (with its 1900 rows), the steps of their keys and
// range fields included: loading the table from the registration list in one of five
// orders within five ranges (LSSTART1), showing the chosen company (DSPNEWLS), making it current
// (UPDNEWLS), deleting a company (JMDELETE), rebuilding the list from the company files
// (SAISAKUSEI) and the range panel (CHKITEM-ON, CHKITEM-OFF).  The list's rules they act on (the
// rebuild, the deletion, the entries at fault) are the company store's
// (store/companies/company_list.h, registration.h); what the screen shows, offers and tells of
// them is here.
//
// They work on the screen's controls by their names (DSPTBL, OLDTBL, NEWTBL, GNO, GFLNO, GMSG,
// PF1 PF2 PF4 PF9 PF12, LABEL20, RECT2, SAMPLCOLOR, SAMPLCOLOR2, the range panel RECT1, GROUP1,
// RADIO1-RADIO5, GROUP2, LABEL5-LABEL14 and the ten range fields GJNOS ... GSLCE) and on the
// control file and registration list that the screen keeps open for update:
//
//   class HRB230 : public form::Program {
//     files::RelativeFile cmk_{CMK::kSize};
//     files::KeyedFile ls_{SLS::decl()};
//     company::CompanyList list_{*this, ids_, cmk_, ls_};
//     void pf2_click() { ... list_.chkitem_off() ... list_.lsstart1(); }
//   };
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/control_record.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/sls.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "store/companies/company_list.h"

namespace hrb::company {

struct CompanyListOptions {
  int max_rows = 1800;       // rows the table shows at most
};

// The columns every company table has (10, with their captions and display patterns); the
// tables only show.
inline constexpr form::Column kCompanyColumns[] = {
    form::locked(form::column("ｺｰﾄﾞ", 56, "Z(5)9")),           form::locked(form::column("事業所名", 160)),
    form::locked(form::column("年度", 50)),                     form::locked(form::column("期首年月日", 84, "ZZZ9/99/99")),
    form::locked(form::column("期末年月日", 84, "ZZZ9/99/99")), form::locked(form::column("状態", 50)),
    form::locked(form::column("最終No", 50, "ZZZZ9")),          form::locked(form::column("最終保存日", 84, "ZZZ9/99/99")),
    form::locked(form::column("最終選択日", 84, "ZZZ9/99/99")), form::locked(form::column("備考", 40))};

class CompanyList {
 public:
  using Options = CompanyListOptions;
  CompanyList(form::Program& screen, common::FileIds& ids, files::RelativeFile& cmk, files::KeyedFile& ls,
              Options options = {});

  // ---- working items of the screen
  int mode = 0;              // processing mode: 0 selection, 1 deletion
  int dsp_order = 0;         // 0 code, 1 kana, 2 year, 3 saved date, 4 selected date
  bool chkitem = false;      // the range panel is open
  bool nodata = false;       // NODATA-FLAG
  bool failed = false;       // a read of the control file or the list failed (told): nothing to show
  bool refused = false;      // the row in GNO is not to be chosen or deleted (told by dspnewls)
  int current = 0;           // the current company number as last read or written
  int at_opening = 0;        // the company number at opening (a deletion sets it again)
  int dsp_rows = 0;          // DSP-ROWS
  std::vector<int> row_table = std::vector<int>(10000, 0);   // ROW-TABLE, entries 1..9999
  CMK::Rec cmk_rec;          // control record 1 as last read
  SLS::Rec ls_rec;           // the list record as last read

  // ---- the procedures

  // How the screen's opening came out (opening).
  enum class Opening {
    Shown,        // the list shown, the focus to give
    Rebuild,      // no list, or none to show: the list is to be made anew (the screen's timer)
    Unreadable,   // the list there but what it holds at fault: told, the screen offering its rebuild
    Failed,       // the control file or the list could not be opened or read: told, the screen to close
  };
  // The screen's opening: the control file and the list opened for update, the current company
  // read and shown in OLDTBL, the list filled.  A list that is not there, or has nothing to show,
  // is made anew; a list whose contents are at fault (damage, another layout) is told with the
  // remedy of this screen's 再作成, which is all the screen then offers (offer_rebuild); any other
  // file that could not be opened or read is told by its name and code, never taken for a list to
  // make anew.
  Opening opening();
  void set_range_defaults();
  void lsstart1();
  void dspnewls();
  // The company of the row in GNO made current: control record 1 rewritten in the control file's
  // turn, then the date of the choice into that company's own master and list entry (`ls_rec`
  // takes the entry as stamped; a stamp that fails is not reported).  A rewrite that fails is
  // told and stamps nothing: that company was not chosen.  True when it was made current.
  bool updnewls();
  // Deletes the company of the row in GNO, chosen as `ls_rec` (dspnewls), in one commit of its
  // files (company::delete_company): the company's lock is waited for while other programs have
  // the company's files open or commit to it, its entry and master are read again under it, and
  // the registration list's write lock is taken, before anything is deleted; the control file then
  // names no deleted company.  Nothing is deleted when another program keeps the company or the
  // list past the wait (told as the file in use), when a file of the company has a journal the
  // start could not roll back, when the entry is no longer the company chosen or its master names
  // another company, or when a read of either fails (told as that read); a step that fails once
  // the deletion is in is left to the next start, told so.  Each is told once, and the chosen rows
  // are white again.  True when the company was deleted.
  bool jmdelete();
  void chkitem_on();
  bool chkitem_off();        // false: a range is reversed (the focus is on its end field)

  // Reads control record 1 into cmk_rec (a missing record is reported); the company number.
  bool read_control();
  // A read of control record 1 that gave `st`: true for "00", else told (as read_control tells it).
  bool control_read(files::FileStatus st);
  // A rewrite of control record 1 that failed (common::rewrite_control_record), told: its read as
  // read_control tells it, its turn or its rewrite by the file, kind and code.
  void told_control_failure(const common::ControlRecordChange& c);
  // The ten columns of an entry into row `row` of a company table.  The period of a company on
  // era years names its era ("令和 6/04/21"), as the other dates of the row are western ones.
  void fill_row(form::Control& table, int row, const SLS::Rec& e);
  static void clear_row(form::Control& table, int row);
  // Row 1 of OLDTBL from the list entry of company `n` (blank when it has none).
  void show_old(int n);
  // A read of the list that failed, told by the file's name, its code and what to do: a list
  // whose contents are at fault offers its rebuild (offer_rebuild); any other failure (a lock, a
  // permission, a call the system failed) sets `failed`, the screen to close.
  void list_unreadable(files::FileStatus st);
  bool rebuild_only = false;   // the list is not to be shown until it is made anew (offer_rebuild)


  // ---- the steps every company list screen takes alike on its keys and fields

  // PF2: the range panel opened (focus on GJNOS), or closed with the list filled again; a reversed
  // range keeps it open with the focus on that range's end.
  void pf2_click();
  // Enter in the end field `to` of the range that begins at `from`: a reversed range keeps the
  // focus there; otherwise the focus goes to `next`, or after the last range (`next` null) the
  // panel closes and the list is filled again.  The kana range is compared as text, and not at all
  // when it begins at "先頭" or ends at "最終".
  void range_return(const char* from, const char* to, const char* next);
  // The rows of the chosen company white again, the focus on GNO.
  void unmark_choice();
  // Choose mode: GMSG with `choose_text` (CP932) on the screen's own background, PF4 "削除".
  void back_to_choice(const std::string& choose_text);
  // PF4: delete mode (GMSG on red, PF4 "選択"), or back to choose mode.
  void pf4_click(const std::string& choose_text);
  // The list made anew from the company files (company::rebuild_list), on PF9 (`Key`) or
  // (`Opening`) by TIMER1 for a list that could not be filled at opening (said first): told done, or the call
  // that stopped it (the list as it was) or that no company was found; then the screen as it was
  // before the rebuild was all it offered, the current company read again and shown in OLDTBL,
  // the list filled (focus on GNO).  False: the screen is to close.
  enum class RebuildFrom { Key, Opening };
  bool rebuild(RebuildFrom from);

 private:
  // The whole list judged by the list's rule (company::damaged_entries), every entry at fault,
  // shown in the table or not, told once with the remedy.
  void tell_entries_at_fault();
  // The list not to be shown until it is made anew: the table empty, nothing to choose or delete,
  // GMSG saying so, F9 再作成 (with the help key and the end) the one key that works; a rebuild that
  // succeeds gives the screen back as it was.
  void offer_rebuild();
  // What a deletion that deleted nothing met, in words (CP932).
  std::string deletion_refusal(const Deletion& d) const;
  std::string told_damaged_;        // the last telling of damaged entries, not told again
  std::string choose_caption_;      // GMSG as it was before the rebuild was all there was
  void rebuild_controls(bool running);
  // SAISAKUSEI: the list made anew (company::rebuild_list) while the screen says so, and told:
  // done, no company found, or the call that stopped it.  True when it was made with a company.
  bool saisakusei();
  // The era letter of the company's period dates ('@': western years, or an era not known).
  char calendar_of(const SLS::Rec& e);
  std::map<int, char> calendars_;   // by file number, each company's master read once
  form::Program* s_;
  common::FileIds* ids_;
  files::RelativeFile* cmk_;
  files::KeyedFile* ls_;
  Options options_;
};

// The words of a rebuild of the list (rebuild_list), CP932, as every screen that makes it anew
// tells it: done "登録リストファイルの作成を完了しました", no company found "登録されている事業所が
// ありませんでした", or refused with the call that stopped it (rebuild_refusal_text).
std::string rebuild_text(const ListRebuild& made);
// The call that stopped a rebuild, once: a master's read, the master named by its file (the list as
// it was, "登録リストファイルの再作成を中止します。"), or the list's write ("登録リストファイルの再作成に
// 失敗しました" with the code).
std::string rebuild_refusal_text(const ListFailure& f);
// A call of the list's rules that failed, as a run it stopped tells it (CP932): the data folder's
// or a master's read by the file it failed on ("事業所マスタ（D0002JM.DAT）読込エラー。 ｺｰﾄﾞ=95"), any
// other file by its label, with the kind of the call and, after a blank line, `stopped` (UTF-8).
std::string list_failure_text(const ListFailure& f, std::string_view stopped);
// What the program's start tells of the list it made anew because the list was not there: that
// it was rebuilt from the companies' files, how many companies it lists and which number is
// current, with its code and name ("処理中の事業所：ﾌｧｲﾙNo 0001　ｺｰﾄﾞ 101 山田商店"; "なし" for no
// company current), or, refused, the call that stopped it and where the list is made anew.
std::string rebuilt_at_start_text(const ListRebuild& made, int current);

}  // namespace hrb::company
