// The return hub of both methods of computing the consumption tax (消費税申告書（簡易課税）
// HRB580, 消費税申告書（本則課税） HRB590): one program, each hub its settings.  The program
// chooses the return period, loads its master or counts its journal, takes the figures typed in
// two rate columns at a time (F7 switches them), stores the master (F2) or deletes it (F5, then the
// period), counts the journal again (F11), asks before figures not stored are lost (F12), and
// stores the period before it opens the return form (F8) or the appended tables (F9); the return
// form's close stores it again.  Once a store succeeded the period is a stored one: the mode label
// reads 修　正 and F2, F8 and F9 ask to update it.  What a method counts, shows and stores is its
// HubMethod:
//
//   class Simplified : public tax::HubMethod { ... };      // the work area's figures by class
//   const tax::ReturnHubSettings kSettings{.name = "HRB580", ..., .method = [] { return std::make_unique<Simplified>(); }};
//   r.add("HRB580", [](form::Runtime& rt) { return tax::make_return_hub(rt, kSettings); });
//
// The hub's modes live with one opening of it, in members: delete mode starts off and the
// period's choice comes first at every opening, and the rate view and the master's mode are set
// by the period's choice before anything reads them, so nothing of an earlier opening shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "tax/common/aggregate.h"
#include "tax/common/master.h"
#include "tax/common/period.h"

namespace hrb::tax {

// The rate columns on view (ZEIRITU-KB): the reduced 8 % and 10 % groups, or the 5 % and 8 %.
enum class RateView { Newer = 1, Older = 2 };

// The two groups (0-3) a view shows: reduced 8 % and 10 %, or 5 % and 8 %.
constexpr std::pair<int, int> view_groups(RateView v) { return v == RateView::Newer ? std::pair{2, 3} : std::pair{0, 1}; }

// What a count of the period's journal answers the hub.
struct CountOutcome {
  files::FileStatus status;        // of the journal's reading: the figures are incomplete unless "00"
  bool too_large = false;          // a sum does not fit 11 digits: nothing was put
  std::string notice;              // CP932, shown in GD-MSG with the figures; empty: none
  Unplaced unplaced;               // sales stored without a class, counted nowhere
};

class ReturnHub;

// A method's part of the hub: its figures, where they live (the shared work area, or the hub's
// image of the master) and how they are counted, shown, taken back and stored.
class HubMethod {
 public:
  virtual ~HubMethod() = default;
  // The events of the method's own entry fields.
  virtual void bind(ReturnHub& hub) = 0;
  // The opening: the company's particulars, calendar and rates into the shared record.
  virtual void open_company(ReturnHub& hub, const DJM::Rec& jm, const Eras& eras) = 0;
  // A period chosen: its dates and eras into the shared record.
  virtual void put_period(const PeriodChoice& p) = 0;
  // The period's records read; when its master exists, its figures loaded from them.
  virtual Loaded load(TaxFiles& files, int cls) = 0;
  // The period's journal counted into its figures (MT-SYUKEI), the sales stored without a class
  // told by the accounts' sale sides.  With `keep_entered` the return lines the user typed on the
  // return form survive the count.
  virtual CountOutcome count(files::KeyedFile& mt, const DJM::Rec& jm, const PeriodChoice& p, const SaleSides& sales,
                             bool keep_entered) = 0;
  // The figures loaded hold an amended return's amounts.
  virtual bool amended() const = 0;
  virtual void set_return_kind(int kind) = 0;
  // The return computed on the figures (FUHYO-CALC), where the method does it on the hub.
  virtual void compute() {}
  virtual void show(ReturnHub& hub) = 0;    // TX-DISP: the figures of the view with their totals
  virtual void blank(ReturnHub& hub) = 0;   // TX-DSPCLS: the figure fields emptied
  virtual void take(ReturnHub& hub) = 0;    // SAVE-WORK: the fields of the view into the figures
  // The figures as last loaded or stored are kept; changed() tells whether they differ now.
  virtual void keep() = 0;
  virtual bool changed() const = 0;
  // TX-CREATE: the company marked unsaved and the period's three records written.
  virtual std::optional<Failure> store(TaxFiles& files, int cls, const PeriodChoice& p) = 0;
  // Before a child opens, after the store: what it reads of the period.
  virtual void hand_over(std::string_view child, int cls, const Eras& eras) = 0;
  // The return form closed: its lines back into the figures, before they are stored again.
  virtual void return_form_closed() {}
};

struct ReturnHubSettings {
  std::string_view name;              // "HRB580": its events HRB580-OPENED ...
  std::string_view title;             // the questions' title (UTF-8)
  std::string_view library;           // the children's library, "HRB580.DLL"
  std::string_view return_form;       // "HRB580M2" (F8)
  std::string_view tables;            // "HRB580F1" (F9)
  std::int32_t help_topic;
  std::span<const form::Row> form;
  char method;                        // the key byte of its records
  std::string_view first_amount;      // the entry field after the recoveries, "GI-1SYU-URI"
  std::string_view rate_labels;       // the second row of rate captions, "KZURI-LB" (-1, -2)
  std::string_view total_label;       // the second total caption, "KZ-GOUKEI-LB"
  std::function<std::unique_ptr<HubMethod>()> make_method;
};

class ReturnHub : public form::Program {
 public:
  ReturnHub(form::Runtime& rt, const ReturnHubSettings& s);
  ~ReturnHub() override;

  RateView rate_view() const { return rate_view_; }
  const PeriodChoice& period() const { return choice_; }
  // The amount a field holds, as an integer: the whole figure, also where it shows the overflow mark.
  std::int64_t shown(std::string_view name, int element = 0);

 private:
  // The entry modes (NYURYOKU-SW and SAKUJO-SW): the period being chosen, the same with delete
  // mode on (the next period chosen is offered for deletion), or a period's figures entered.
  enum class Mode { Choosing, Deleting, Entering };
  // What F2, F8 and F9 ask of the period's master (SYORI-MODE): to create it, or to update the one
  // stored.  The period's choice sets it, as it sets the mode label, and a store that succeeded
  // (F8, F9, the return form's close) makes it an update, the label 修　正.
  enum class Processing { None, Create, Update };

  void opened();
  void closed();
  void child_closed();
  void pf12();
  void show_keys_by_mode();   // DISP-FUNC
  void period_edit();
  void period_return();
  void to_choice();
  void master_step(int cls);
  bool count(bool keep_entered, std::string& notice);
  bool read_sale_sides();
  void rate_captions();
  void return_kind(int kind);
  bool store();
  bool told_changed(const Failure& f, int cls = 0);
  void stored();
  void show_mode_label(bool stored);
  void remove(int cls);
  void cleared();
  void pf2();
  void pf5();
  void pf7();
  void open_child(std::string_view name);
  void pf11();
  // The keys that store or print the figures: false, told, while they are another period's.
  bool figures_of_the_period();
  std::string file_name(std::string_view id) const;
  // What a read, a store or a deletion that failed with `f` says (CP932); `own` (UTF-8) the
  // screen's words before the file's name, for a call of the kind `step`.
  std::string failure_text(const Failure& f, std::string_view own,
                           files::FailedCall::Kind step = files::FailedCall::Kind::Write) const;
  std::string unplaced_notice(const Unplaced& u) const;

  const ReturnHubSettings& s_;
  std::unique_ptr<HubMethod> m_;
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile cms_, jm_file_, mt_, zr_, km_;
  SaleSides sales_;                   // the accounts' sale sides, read at the opening's first count
  bool sales_read_ = false;
  TaxFiles tax_;
  Eras eras_;
  DJM::Rec jm_;
  PeriodChoice choice_;
  Mode mode_ = Mode::Choosing;
  Processing processing_ = Processing::None;
  RateView rate_view_ = RateView::Older;
  int loaded_ = 0;                    // the period class on view, 0 none
  // A period's figures are on the sheet (loaded, counted or typed), from its choice until a store
  // or a deletion blanks the sheet; they stay there when the period field is left for the choice.
  bool on_sheet_ = false;
  // The figures on the sheet are those of a master stored for another period than the one chosen
  // (the closing year's, which the new fiscal year carried under the same key): told as they are
  // loaded, never stored or printed as the period's until F11 counted the period's own journal.
  // The text names that period.
  std::string earlier_;
  std::string child_;
};

std::unique_ptr<form::Program> make_return_hub(form::Runtime& rt, const ReturnHubSettings& s);

}  // namespace hrb::tax
