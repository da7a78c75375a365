// 事業所情報: the company information screen, hub of the company information module.  Opened by
// the setup menu in one of two modes (ENTRY-MODE 1 new company, 0 the current company), it shows
// and edits the company's particulars and fiscal calendar, saves an existing company, and leads a
// new company through its sub-screens to the department step that creates it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/scms.h"
#include "common/whole_change.h"
#include "runtime/decimal/day.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/key_range.h"
#include "runtime/form/program.h"
#include "periods.h"

namespace hrb::company {

class HRB310 : public form::Program {
 public:
  explicit HRB310(form::Runtime& rt);
  static form::FormDef layout();

 private:
  bool new_mode() const;

  void hrb310_opened();
  void hrb310_close();
  void hrb310_closechild();
  void gjcod_return();
  void gname_return();
  void move_on(const char* next) { field(next).set_focus(); }
  void flag_return(const char* self, const char* next);
  void rekikbn_return();
  void label22_click();
  void label23_click();
  void nengouslc_click();
  void nengoulist_selchange();
  void nengounm_return();
  void gkymd_return();
  void simekbn_return();
  void radio_click(int kind);
  void after_closing_choice(int kind);
  void pf1_click();
  void pf7_click();
  void pf8_click();
  void pf12_click();
  void timer1_timer();
  void timer2_timer();

  // Procedures of the screen.
  int datacheck();
  void jmedit(DJM::Rec& r);
  bool jmupdate(common::WholeChange& change);
  bool cmsupdate(common::WholeChange& change);
  void load_again();
  bool stopped(const common::WholeChange& change, const char* own, files::KeyedFile* closes = nullptr);
  void hozonsyori();
  void syouhizeidisp();
  bool simedisp1();        // false: the start date was refused
  bool simedisp2();        // false: the closing day was refused
  void show_stored_table();
  void set_grid(const std::vector<PeriodRow>& rows, int grey_from);
  int leap_offset() const;
  // The years the fiscal dates count in, as the company's dates count once stored
  // (calendar::date_years): the era's of NENDIF (REKIKBN 1), else western years.
  days::Years company_years() const;
  void open_sub(const char* screen, const char* failure);
  void show_company();

  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile ls_;
  files::KeyedFile cms_file_;
  files::KeyedFile jm_file_;
  DJM::Rec jm_;
  SCMS::Rec cms_rec_;
  common::EraTable eras_;
  bool suppress_radio_ = true;
  std::string last_edited_;
  bool closing_ = false;
  std::string opened_;                          // the sub-screen open now, or last
  std::set<std::string, std::less<>> stored_;   // the sub-screens that stored into the copy
  DJM::Rec loaded_jm_;                          // the master as the screen loaded it
  std::vector<std::string> told_;               // what the registration met, told once it is committed
  calendar::ClosingDates laid_out_{};           // the grid's closing dates as last laid out or shown
  // The fiscal start the grid and the year end were laid out from.  A start still being typed
  // (no leaving) is laid out as its Enter lays it out before a key that stores it or lays out its
  // closing days, so that the periods stored are always those of the start stored; a start the
  // layout refuses is told by the save's check.
  form::KeyRange start_{*this, {"GKYMD"}, [this] {
    simedisp1();
    return true;
  }, {"PF12", "SIMEKBN", "RADIO1", "RADIO2"}};
};

}  // namespace hrb::company
