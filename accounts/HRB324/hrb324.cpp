#include "hrb324.h"

#include <cstring>

#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/report_print.h"
#include "description_list.h"
#include "runtime/form/module.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

const ListScreen::Texts& HRB324::texts() {
  static constexpr Texts t{.name = "HRB324",
                          .caption = "摘要一覧表",
                          .label1 = "出力区分",
                          .pf12 = "終了 [F12]",
                          .push1 = "１：一般摘要",
                          .push2 = "2：科目別摘要",
                          .label8 = "摘要一覧表の印刷",
                          .no_company = hrb324::texts::kNoCompany};
  return t;
}

HRB324::HRB324(form::Runtime& rt) : ListScreen(rt, texts()) {}

// The general list: every description that has a text.
void HRB324::print1() {
  if (!ask_paper(hrb324::texts::kPrint1Title)) return;
  files::KeyedFile tm(DTM::decl("DTM"));
  if (tm.open(ids_.fget_prc("DTM "), files::OpenMode::Input) != files::status::kOk) return close_myself();

  // The job is opened with the first page: a run with nothing to print sends none.
  common::ReportJob job;
  GeneralListPages pages(company_code(), company_name(),
                         [&](const HRB324A::Rec& page) { job.write("HRB324A", "ALLF", page.view()); });
  DTM::Rec rec;
  rec.set(DTM::TM_TKNO, 0);
  if (tm.start(rec, files::Rel::GE) == files::status::kOk) {
    // A read that fails ends the list as the end of the file does.
    while (tm.read_next(rec) == files::status::kOk) pages.add(rec.view().substr(0, 3), rec.get(DTM::TM_TEKI));
  }
  bool printed = pages.finish();
  if (!printed) {
    message_box(sj(hrb324::texts::kNothingToPrint));
    close_myself();
  }
  files::ignore(tm.close(), "opened for input: nothing to commit");
  job.close();
  message_box(sj(hrb324::texts::kPrinted));
}

// The per-account list: every account whose description record has a text.
void HRB324::print2() {
  if (!ask_paper(hrb324::texts::kPrint2Title)) return;
  files::KeyedFile tk(DTK::decl("DTK"));
  files::KeyedFile km(DKM::decl());
  if (tk.open(ids_.fget_prc("DTK "), files::OpenMode::Input) != files::status::kOk ||
      km.open(ids_.fget_prc("DKM "), files::OpenMode::Input) != files::status::kOk)
    return close_myself();

  common::ReportJob job("HRB324T");
  PerAccountList list(company_code(), company_name(), [&](std::string_view group, const HRB324B::Rec& line) {
    job.write("HRB324B", group, line.view(), group == "PH" ? print::Advance::none() : print::Advance::by(1));
  });
  DTK::Rec rec;
  rec.set(DTK::TK_KMCD, 0);
  bool any = tk.start(rec, files::Rel::GE) == files::status::kOk && tk.read_next(rec) == files::status::kOk;
  if (!any) {
    message_box(sj(hrb324::texts::kNothingToPrint));
    close_myself();
  } else {
    do {
      DKM::Rec account;
      std::memcpy(account.data(), rec.data(), 6);          // the account's key
      std::optional<DKM::Rec> found;
      if (km.read(account) == files::status::kOk) found = account;
      list.add(rec, found);
    } while (tk.read_next(rec) == files::status::kOk);
    list.finish();
  }
  files::ignore(tk.close(), "opened for input: nothing to commit");
  files::ignore(km.close(), "opened for input: nothing to commit");
  job.close();
  message_box(sj(hrb324::texts::kPrinted));
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB324>("HRB324"); }
