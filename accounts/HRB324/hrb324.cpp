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
  if (!open_for_run(tm, "DTM ")) return;
  DTM::Rec from;
  from.set(DTM::TM_TKNO, 0);
  const std::optional<std::vector<DTM::Rec>> descriptions = read_all(tm, from);
  files::ignore(tm.close(), "opened for input: nothing to commit");
  if (!descriptions) return;

  // The job is opened with the first page: a run with nothing to print sends none.
  common::ReportJob job;
  GeneralListPages pages(company_code(), company_name(),
                         [&](const HRB324A::Rec& page) { job.write("HRB324A", "ALLF", page.view()); });
  for (const DTM::Rec& rec : *descriptions) pages.add(rec.view().substr(0, 3), rec.get(DTM::TM_TEKI));
  bool printed = pages.finish();
  if (!printed) {
    message_box(sj(hrb324::texts::kNothingToPrint));
    close_myself();
  }
  job.close();
  message_box(sj(hrb324::texts::kPrinted));
}

// The per-account list: every account whose description record has a text.
void HRB324::print2() {
  if (!ask_paper(hrb324::texts::kPrint2Title)) return;
  files::KeyedFile tk(DTK::decl("DTK"));
  files::KeyedFile km(DKM::decl());
  const auto close = [&] {
    for (files::KeyedFile* f : {&tk, &km})
      if (f->is_open()) files::ignore(f->close(), "opened for input: nothing to commit");
  };
  if (!open_for_run(tk, "DTK ") || !open_for_run(km, "DKM ")) return close();
  DTK::Rec from;
  from.set(DTK::TK_KMCD, 0);
  const std::optional<std::vector<DTK::Rec>> records = read_all(tk, from);
  // Each description record with its account, when the account master has it.
  std::vector<std::optional<DKM::Rec>> accounts;
  for (std::size_t i = 0; records && i < records->size(); ++i) {
    DKM::Rec key;
    std::memcpy(key.data(), (*records)[i].data(), 6);          // the account's key
    files::Got<DKM::Rec> account = km.get(key);
    if (account.failed()) {
      read_failed(km, account.status());
      return close();
    }
    accounts.push_back(account ? std::optional<DKM::Rec>(*account) : std::nullopt);
  }
  close();
  if (!records) return;

  common::ReportJob job("HRB324T");
  PerAccountList list(company_code(), company_name(), [&](std::string_view group, const HRB324B::Rec& line) {
    job.write("HRB324B", group, line.view(), group == "PH" ? print::Advance::none() : print::Advance::by(1));
  });
  if (records->empty()) {
    message_box(sj(hrb324::texts::kNothingToPrint));
    close_myself();
  } else {
    for (std::size_t i = 0; i < records->size(); ++i) list.add((*records)[i], accounts[i]);
    list.finish();
  }
  job.close();
  message_box(sj(hrb324::texts::kPrinted));
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB324>("HRB324"); }
