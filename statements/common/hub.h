// The program of every statements hub (general, farm, real estate): one screen that opens the
// page screens of its two statements by number (80, 90: all pages of one statement) or by ticks
// and walks them with the pages' F9/F8, runs the account aggregation (F2), opens the aggregation
// parameters (F10), prints either statement (F5, F6) and shows help (F1).  A hub is this program
// with its settings:
//
//   const HubSettings& farm_settings() {
//     static const HubSettings s{.name = "HRB170", .library = "HRB170.DLL", .form = kForm,
//                                .captions = kCaptions, .right_column_from = 17, .pages = kPages,
//                                .area = {...}, .check_statement = ..., .aggregate = ..., .prints = ...};
//     return s;
//   }
//   r.add("HRB170", [](form::Runtime& rt) { return std::make_unique<Hub>(rt, farm_settings()); });
//
// It keeps the aggregation parameters, the account master and the company master open for input
// from its opening to its close; each is opened on its own, and the aggregation is refused while
// one of them is not open.  No company current, or no company master record "1":
// "事業所が選択されていません！" and the hub closes, nothing else of the opening runs; a control file
// or a company master that fails to open or read is told by its name and kind
// (common::open_company_master) and the hub closes the same way.  The statement data is opened only by the
// settings' check at the opening, the aggregation and the prints; a record "1" that is still the
// closing year's, as the new fiscal year carried it, is told once the hub is drawn (closing_year.h).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/common/hub_pages.h"
#include "statements/common/page_registry.h"
#include "statements/common/statement_file.h"

namespace hrb::statements {

class Hub;

// The most pages a hub has.
inline constexpr int kMaxHubPages = 32;
using Ticks = std::array<bool, kMaxHubPages>;   // index 0 for page 1

// The hub's shared record with its pages: the exit code a page leaves and the page the hub shows.
struct HubArea {
  std::function<int()> exit_code;
  std::function<void(int)> set_exit_code;
  std::function<int()> screen;
  std::function<void(int)> set_screen;
};

// The parameter kinds of a hub's two statements: the blue return's and the income-and-expense
// statement's.
struct StatementKinds {
  int blue = 0, income = 0;
};

// The two prints: the print boxes' procedures, F5 the blue return, F6 the income statement.
struct HubPrints {
  std::function<void(Hub&)> bind;
  std::function<void(Hub&)> blue;
  std::function<void(Hub&)> income;
};

struct HubSettings {
  std::string_view name;                          // the screen, "HRB150"; its events HRB150-OPENED ...
  std::string_view library;                       // where the page screens live, "HRB150.DLL"
  std::span<const form::Row> form;                // the screen and its controls; CHECK1 the page boxes
  std::span<const std::string_view> captions;     // the page boxes' captions (UTF-8), one a page
  int right_column_from = 0;                      // the first page whose box stands in the right column
  form::Rect right_column{370, 64, 330, 20};      // that box; each next one 22 below it
  HubPages pages;
  // A click on a page box shows its caption in black again (false: a box greyed by the last walk
  // stays grey while the hub is open).
  bool page_box_click_blackens = true;
  HubArea area;
  // After the company master was read: tells a statement record that is not this hub's, and one
  // of its own that the new year carried from the closing year (tell_if_carried).
  std::function<void(Hub&)> check_statement;
  std::function<void(Hub&)> aggregate;            // F2
  HubPrints prints;
  // The parameter kinds of the hub's statements, fixed or by the company and the parameters (the
  // general hub's builder takes kinds of its own): chosen from the hub's open parameters and
  // company master record once they are read, and again when the parameter screen it opened
  // closes (the lines may have changed).  Its aggregation and the transfers of the pages it opens
  // all take that one choice; none when the parameters could not be read for it (the
  // aggregation and the pages then choose again, and tell a read that fails again).
  std::function<std::optional<StatementKinds>(Hub&)> choose_kinds;
  // The hub's page screens as its module registers them: what each page's figures are, for the
  // prints to judge which still hold the closing year's (print_run.h).
  PageRegistry& (*registered_pages)() = nullptr;
};

class Hub : public form::Program {
 public:
  Hub(form::Runtime& rt, const HubSettings& settings);

  const HubSettings& settings() const { return s_; }

  // The files the hub keeps open (the aggregation reads them).
  files::KeyedFile& parameters() { return kp_; }
  // The parameter file's name and how its last opening ended ("35" missing, "00" open).
  const std::string& parameters_path() const { return skp_path_; }
  files::FileStatus parameters_opened() const { return kp_opened_; }
  files::KeyedFile& accounts() { return km_; }
  // How the account master's opening ended ("00" open, "35" missing, or why it failed).
  files::FileStatus accounts_opened() const { return km_opened_; }
  const std::string& accounts_path() const { return dkm_path_; }
  files::KeyedFile& company() { return jm_; }
  const DJM::Rec& company_record() const { return djm_; }
  bool company_read() const { return company_read_; }
  const std::string& statement_path() const { return dka_path_; }
  const std::string& asset_path() const { return dks_path_; }
  // The parameter kinds the settings chose (HubSettings::choose_kinds); none before the company
  // master was read, or when the parameters could not be read for them.
  const std::optional<StatementKinds>& kinds() const { return kinds_; }

 private:
  void hub_opened();
  void hub_close();
  void hub_closechild();
  void gslc_return();
  void pf3_click();
  void check1_click(int page);
  void pf10_click();
  // F2, F5, F6: `what` (none: nothing) as one run on the company, then the choice field.
  void run(const std::function<void(Hub&)>& what);

  void screendisp();
  void end_walk();
  Ticks ticks() const;
  void open_parameters();
  void choose_kinds();

  const HubSettings& s_;
  common::FileIds ids_;
  std::string dks_path_, skp_path_, dkm_path_, dka_path_;
  files::KeyedFile kp_, km_, jm_;
  files::FileStatus kp_opened_ = files::status::kMissing;
  files::FileStatus km_opened_ = files::status::kMissing;
  DJM::Rec djm_;
  bool company_read_ = false;
  std::optional<StatementKinds> kinds_;
  std::string last_sheet_;           // the page screen opened last
  bool parameters_screen_ = false;   // the parameter screen is open
};

// The hub whose page `page` is: the hub that opened it; null for a page opened on its own.
const Hub* hub_of(const form::Program& page);

// Record "1" `rec` of the hub's kind as the opening's check read it: one still the closing year's,
// as the new fiscal year carried it, is told after the hub's first display, before anything else
// is asked of the user (closing_year.h).
void tell_if_carried(Hub& hub, std::span<const char> rec);

// The opening's look at the statement data of a hub that makes no record of its own there: a
// record of another kind, or a file of another hub's layout (which opens "39"), is told; a file
// without record "1" asks for the data; a record the new year carried is told (tell_if_carried); a
// file not made yet is not told, nor one that cannot be opened or read (the page or the print
// that reads it tells it, by its code).  `L` is the hub's layout.
template <class L>
void tell_foreign_statement(Hub& hub, int kind) {
  typename L::Rec rec;
  switch (read_statement(L::decl(), hub.statement_path(), rec.bytes(), kind).outcome) {
    case Read::OtherKind: hub.message_box(sj("業種が違います！")); break;
    case Read::NoRecord: hub.message_box(sj("青色申告決算データ入力して下さい！")); break;
    case Read::Ok: tell_if_carried(hub, rec.bytes()); break;
    default: break;
  }
}

}  // namespace hrb::statements
