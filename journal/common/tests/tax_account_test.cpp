// The tax account a side's tax line books on, through every writer of entries: the single-line
// entry, the transfer slip, the cash book and the link import each post cash received against a
// purchase class (734 旅費交通費 on the credit side, 4320: a travel cost paid back) and against a
// sales class (501 売上 on the credit side, 4120), 10,000 excluding 10 % tax.  The purchase class's
// tax goes to 127 仮払消費税 although it stands on the credit side, the sales class's to 311
// 仮受消費税: the class decides (journal::tax_account_of), never the side, the receipt or the
// payment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/records/dmt.h"
#include "common/records/entrywork_common_area.h"
#include "entry_screens.h"
#include "journal/common/tax.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using entry_screens::enter;
using entry_screens::slip_cell;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::IsEmpty;
using ::testing::ElementsAre;

// A writer: how it posts cash received against 10,000 on the account `credit` on 15 April.
struct Writer {
  const char* name;
  fixture::CompanyOptions company;
  std::function<void(testing::Harness&, const std::string& credit)> post;
};

const Writer kWriters[] = {
    {"the single-line entry", {},
     [](testing::Harness& h, const std::string& credit) {
       ASSERT_GT(h.open("HRB010.DLL", "HRB010"), 0);
       enter(h, "I-DATE", "20240415");
       enter(h, "I-KAR1", "100");
       enter(h, "I-KINGK", "10000");
       enter(h, "I-KAS1", credit);
       enter(h, "I-TKNO", "");
       enter(h, "I-TEKI", "");
       enter(h, "I-KINGKZS", "");   // the tax worked out, taken as it stands
     }},
    {"the transfer slip", {},
     [](testing::Harness& h, const std::string& credit) {
       ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
       ASSERT_TRUE(h.type("I-DATE", "20240415"));
       h.key("Enter");
       slip_cell(h, 5, "100");
       slip_cell(h, 2, "11000");   // the slip balances with the credit side's tax
       slip_cell(h, 8, credit);
       slip_cell(h, 12, "10000");
       ASSERT_TRUE(h.click("I-MTBL", 1, 7));
       h.key("F9");
     }},
    {"the cash book", {.simple_entry = 1},
     [](testing::Harness& h, const std::string& credit) {
       auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
       entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, 0);
       entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, 0);
       ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
       h.key("Enter");   // the cash account listed first
       h.click("TABLE2", 1, 1);
       for (const std::string& typed : {std::string("20240415"), credit}) {
         h.type(typed);
         h.key("Enter");
       }
       h.key("Enter");
       h.click("TABLE2", 1, 7);   // the receipts
       h.type("10000");
       h.key("Enter");
       h.wait(300);
     }},
    {"the link import", {},
     [](testing::Harness& h, const std::string& credit) {
       h.put_bytes("LINK.TXT", sj("会社,日付,金額\r\n000101,20240415,10000,100,," + credit + ",,,,0,0,0,2,,,,\r\n"));
       h.put_bytes("RB280PATH.INI", "LINK.TXT\r\n");
       ASSERT_GE(h.open("HRB280.DLL", "HRB280"), 0);
       h.wait(0);
       h.click("PF4");   // 残高更新: asked, the counts told, then the end asked
     }},
};

// The postings of the entry's tax line on either tax account, as "kind account amount" (its
// counter posting is the slip's own matter: the other side's account, or 諸口 on a slip that does
// not balance line by line).
std::vector<std::string> on_tax_accounts() {
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_LNSUB) != 0 && (p.get_int(DMT::MT_KMCD) == 127000 || p.get_int(DMT::MT_KMCD) == 311000))
      out.push_back(std::to_string(p.get_int(DMT::MT_KIND)) + " " + std::to_string(p.get_int(DMT::MT_KMCD)) + " " +
                    std::to_string(p.get_int(DMT::MT_AMOUNT)));
  return out;
}

TEST(TaxAccount, EveryWriterBooksASidesTaxOnTheAccountOfItsClass) {
  const struct {
    const char* what;
    const char* credit;
    int zkbn;          // the credit side's class, as the models give it
    const char* tax;   // the account its tax books on
  } cases[] = {
      {"a purchase class", "734", 4320, "127000"},
      {"a sales class", "501", 4120, "311000"},
  };
  for (const Writer& w : kWriters)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.what);
      testing::Harness h;
      fixture::make_company(w.company);
      std::vector<std::string> told;
      h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
        told.push_back(to_utf8(text::rtrim(r.text)));
        const std::vector<int> a = r.answers();
        return std::find(a.begin(), a.end(), IdYes) != a.end() ? IdYes : IdOK;
      };
      w.post(h, c.credit);
      ASSERT_EQ(std::to_string(journal::tax_account_of(c.zkbn) * 1000), c.tax);
      // The credit side's tax credits the tax account.
      EXPECT_THAT(on_tax_accounts(), ElementsAre("1 " + std::string(c.tax) + " 1000")) << ::testing::PrintToString(told);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }
}

}  // namespace
}  // namespace hrb
