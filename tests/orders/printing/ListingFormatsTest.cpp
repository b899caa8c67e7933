// The order desk's listing format lists and forms on the demo company: the
// copy of an order listing format with its customer list, a favourite added
// once, another user's locked format refused for delete and untouched by
// Load Defaults and Cancel; a new format's defaults; the backorder form's
// item look-up; another user's locked format printed from its stored
// record.
#include <gtest/gtest.h>

#include <string>

#include "tests/reports/formats/FormatsFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace ListingFormatsTestInternal {

class ListingFormats : public FormatsCompanyTest {
protected:
  void SetUp() override {
    FormatsCompanyTest::SetUp();
    OPEN(USERFILE);
    for (const char* user : {"JLB", "MKT"}) {
      CLEAR(USERFILE);
      USR.USERID = user;
      if (ACCESS::USERFILE.TryFetch(USR.KEYUSERID) == Level::Benign) continue;
      CLEAR(USERFILE);
      USR.USERID = user;
      ADD(USERFILE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(USERFILE);
  }

  // A format of the kind, owned and locked as given, with customer rows.
  ULONG addListingFormat(const char* kind, const std::string& title, const char* owner, BYTE locked,
                         const std::vector<ULONG>& customers) {
    ULONG id = addCustomerListFormat(title, owner, locked, customers);
    OPEN(ARLIMITS);
    CLEAR(ARLIMITS);
    ARL.LimitID = id;
    GET(ARLIMITS, ARL.KEYLIMITID);
    ARL.REPORT = kind;
    ARL.PRINTORDER = "A";
    ARL.REPORTFORMAT = "S";
    ARL.PAYSTATUSOPEN = 1;
    PUT(ARLIMITS);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARLIMITS);
    return id;
  }
};

// The copy is titled "Copy of " and the first 32 characters, the user's,
// unlocked and dated today, with its own two customer rows; the second
// favourite is refused; MKT may not delete JLB's locked format; Load
// Defaults then Cancel keeps the source's rows.
TEST_F(ListingFormats, DuplicateFavouriteLockAndLoadDefaultsOnAnOrderListingFormat) {
  const std::string title = "Key Accounts Open Orders By Customer Nam";
  ASSERT_EQ(title.size(), 40u);
  ULONG source = addListingFormat(OrderListingKind, title.substr(0, 40), "JLB", 1, {4, 9});
  UserID = "MKT";
  Run r = run("BrowseOrderListLimits", 0, R"S(
window "Sales Order Listing"
expect row ?BROWSE:1 1 "Key Accounts Open Orders"
select ?BROWSE:1 1
press ?Delete
expect message "This report is locked and can only be modified or deleted by user JLB."
answer 1
press ?Duplicate
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Copy of Key Accounts Open Orders By Cu"
press ?AddFavorite
expect message "has now been added"
answer 1
press ?AddFavorite
expect message "This report has already been added to your Favorite Report list."
answer 1
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string copy = dump("ARLIMITS", "ARL:LimitID=" + std::to_string(source + 1));
  EXPECT_NE(copy.find("\tMKT\tOrder Listing\tCopy of Key Accounts Open Orders By Cust\t" + todayText() + "\t"),
            std::string::npos)
      << copy;
  EXPECT_EQ(listRowsOf(source), 2);
  EXPECT_EQ(listRowsOf(source + 1), 2);
  EXPECT_EQ(lineCount(dump("MEMLIMIT", "ML:UserID='MKT'")), 1 + 1);

  UserID = "JLB";
  Run cancel = run("UpdateOrderListLimits", 2, "fetch ARLIMITS KEYLIMITID \"" + std::to_string(source) + R"S("
press ?LoadDefaults
expect message "Are you sure you want to replace the displayed|limits with default limits?"
answer "Yes"
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(cancel.result.status, 0) << cancel.result.failure;
  EXPECT_EQ(listRowsOf(source), 2);
}

// The quote listing's form names the format it is about to delete.
TEST_F(ListingFormats, TheQuoteFormNamesTheFormatItDeletes) {
  ULONG id = addListingFormat(QuoteListingKind, "Desk Quotes", "JD", 0, {});
  Run r = run("UpdateQuoteListLimits", DeleteRecord, "fetch ARLIMITS KEYLIMITID \"" + std::to_string(id) + R"S("
window "Update the ARLimits File  (Desk Quotes)"
press ?Cancel
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A new format of each form saved as it opens carries its kind's
// defaults.
TEST_F(ListingFormats, NewFormatsCarryTheirDefaults) {
  struct Case {
    const char* form;
    const char* window;
    const char* kind;
    const char* open;
    const char* layout;
  };
  const Case cases[] = {
      {"UpdateOrderListLimits", "Adding a Sales Order Listing  (New)", "Order Listing", "1", "D"},
      {"UpdateQuoteListLimits", "Adding a Price Quote Listing  (New)", "Quote Listing", "1", "D"},
      {"UpdateBackorderListLimits", "Adding a Backorder Listing  (New)", "Backorder Listing", "0", ""},
  };
  for (const Case& c : cases) {
    Run r = run(c.form, 1, std::string("window \"") + c.window + R"S("
type ?ARL:ReportTitle "Desk"
press ?OK
expect closed 1
expect value ARL:REPORT ")S" + c.kind + R"S("
expect value ARL:PRINTORDER "A"
expect value ARL:PAYSTATUSOPEN ")S" + c.open + R"S("
expect value ARL:REPORTFORMAT ")S" + c.layout + R"S("
expect value ARL:ORIENTATION "P"
expect value ARL:USERID "JD"
)S");
    EXPECT_EQ(r.result.status, 0) << c.form << ": " << r.result.failure;
  }
}

// The item pick list stores the first 10 characters of the chosen item;
// the empty "To" takes the "From".
void pickLongItem() {
  INM.ItemID = "HYDRAULIC-FITTING-3/4";
  GLOBALRESPONSE = RequestCompleted;
}

TEST_F(ListingFormats, TheBackorderFormStoresTenCharactersOfAPickedItem) {
  testsupport::ProcedureStandIn items("BROWSEINMASTER", pickLongItem);
  Run r = run("UpdateBackorderListLimits", 1, R"S(
check ?ARL:SELECTEDJOBS
press ?LookupJobFrom
expect field ?ARL:JobFrom "HYDRAULIC-"
expect field ?ARL:JobTo "HYDRAULIC-"
press ?Cancel
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Another user's locked format: its choices are disabled, and Save and
// Print writes nothing but runs the listing from the stored format.
TEST_F(ListingFormats, AnotherUsersLockedFormatPrintsFromItsStoredRecord) {
  ULONG id = addListingFormat(QuoteListingKind, "Locked quotes", "JLB", 1, {});
  std::string before = formatRecord(id);
  UserID = "MKT";
  std::string fetch = "fetch ARLIMITS KEYLIMITID \"" + std::to_string(id) + "\"\n";
  Run refused = run("UpdateQuoteListLimits", 2, fetch + "press ?LoadDefaults\n");
  EXPECT_NE(refused.result.failure.find("?LoadDefaults is disabled"), std::string::npos) << refused.result.failure;
  Run printed = run("UpdateQuoteListLimits", 2, fetch + "press ?SavePrint\npreview close\npress ?Cancel\n");
  EXPECT_EQ(printed.result.status, 0) << printed.result.failure;
  EXPECT_EQ(printed.of("preview").size(), 1u) << "the listing ran";
  EXPECT_EQ(formatRecord(id), before);
}

// A format stored without a number gets one when printed; when that number
// cannot be written the user is told and nothing prints.
TEST_F(ListingFormats, AFormatWhoseNumberCannotBeWrittenPrintsNothing) {
  ULONG id = addListingFormat(BackorderListingKind, "AAA Unnumbered", "JD", 0, {});
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = id;
  GET(ARLIMITS, ARL.KEYLIMITID);
  ARL.LimitID = 0;
  PUT(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARLIMITS);
  FailNext(ARLIMITS, FileOperation::Write, 1);
  Run r = run("BrowseBackorderListLimits", 0, R"S(
select ?BROWSE:1 1
press ?Print
expect message "Saving ARLimits"
answer 1
press ?Close
)S");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "the failed write fails the run";
  EXPECT_TRUE(r.of("preview").empty()) << "nothing printed";
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=0").find("AAA Unnumbered"), std::string::npos);
}

}  // namespace ListingFormatsTestInternal
}  // namespace kv
