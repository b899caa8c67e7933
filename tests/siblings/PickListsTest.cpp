/*
 * Scripts the pick lists for tax codes, signatures, ledger accounts, items, vendors, jobs,
 * employees and return addresses, and checks how each closes and which record a selection leaves
 * in the buffer. The fixture first writes known records over or beside the demo company's, because
 * the scripts pick rows by number. Each case then goes through the shared run helper, which finds
 * the procedure by name and plays the script on it. The expectations stand in the scripts; the
 * test body checks only that the run succeeded.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

class PickLists : public MiscWindowsTest {
protected:
  void SetUp() override {
    // The base set-up comes first: it copies in the demo company whose files are emptied and added
    // to below.
    MiscWindowsTest::SetUp();
    // Tax codes of the test's own in place of the demo's, added out of their order.
    OPEN(ARTCODE);
    // The demo's codes would shift the row numbers the scripts use. The file is closed again
    // because add() opens and closes it for each record.
    EMPTY(ARTCODE);
    CLOSE(ARTCODE);
    // By code the rows are CO-BOUL, IA-STOR, OH-MONT, so TaxCodeChosen finds IA-STOR in row 2. In
    // the order added row 2 would be CO-BOUL, and by description OH-MONT, so a list in either of
    // those orders fails the case.
    for (auto [code, description, rate] : {std::tuple{"OH-MONT", "Montgomery County", 7.5},
                                           {"CO-BOUL", "Boulder County", 8.845},
                                           {"IA-STOR", "Story County", 7.0}}) {
      CLEAR(ARTCODE);
      ART.TAXCODE = code;
      ART.DESCRIPTION = description;
      ART.TOTALRATE = rate;
      add(ARTCODE);
    }
    // Two signatures besides the demo's customer and invoice attachments.
    // They take the record numbers after the demo's highest.
    ULONG lastRecord = 0;
    // If the highest number is 12, the signatures take 13 and 14; on an empty file they take 1 and
    // 2.
    eachRecord(IMAGES, [&] { lastRecord = std::max<ULONG>(lastRecord, IMG.RECORDID); });
    for (auto [signer, caption] : {std::pair{1u, "Dana Whitfield"}, {2u, "Carl Benson"}}) {
      // The buffer can still hold an image that eachRecord read, whose values would pass into the
      // fields not set here.
      CLEAR(IMAGES);
      IMG.RECORDID = lastRecord + signer;
      // This kind tells a signature from the demo's attachments; NoThirdSignature counts on these
      // two being the only rows listed.
      IMG.Type = SignatureOwnerKind;
      IMG.NUMERICID = signer;
      IMG.CAPTION = caption;
      IMG.IMAGETYPE = "Bitmap";
      add(IMAGES);
    }
    // A saved report format beside the demo's two alternate addresses.
    CLEAR(ARLIMITS);
    // LogoChosen expects two rows, with LimitID 2 in the second. This record carries a report name
    // and must stay out of that list; a third row would fail the case.
    ARL.LimitID = 3;
    ARL.REPORT = "Customer Statements";
    ARL.ReportTitle = "Monthly statements";
    add(ARLIMITS);
  }
};

// Request 4 opens a list to select from and 0 to browse it; the script holds both the user's
// actions and the expected outcome.
struct PickCase {
  const char* name;
  const char* procedure;
  int request;
  const char* script;
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickListAnswers : public PickLists, public ::testing::WithParamInterface<PickCase> {};

// Select answers 1 with the highlighted row in the buffer; Close answers 2
// in select mode and 1 otherwise; a signature list shows signatures only,
// an account list the kind of account its caller asks for.
TEST_P(PickListAnswers, AnswerAsTheRequestProtocolSays) {
  const PickCase& c = GetParam();
  Run r = run(c.procedure, c.request, c.script);
  // An expectation the script does not meet shows up here as a status other than 0, with the
  // failure text to explain it.
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// LocatesByNumber types 1201, which is no account: the list goes to the next one in order, past
// 1200-00 to 1210-00. The two OpensOnTheCallers cases select no row themselves; the record fetched
// beforehand decides which row is highlighted, and Select answers with it. NoThirdSignature asks
// for a row past the last, and after Select the window must still be open. The row counts for
// accounts, vendors, jobs and employees come from the demo company, so a record added there can
// change them.
INSTANTIATE_TEST_SUITE_P(
    Lists, PickListAnswers,
    ::testing::Values(PickCase{"TaxCodeChosen", "BrowseTaxCodes", 4, R"(window "Select a Tax Code"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value ART:TAXCODE "IA-STOR"
expect value ART:DESCRIPTION "Story County"
)"},
                      PickCase{"TaxCodeClosed", "BrowseTaxCodes", 4, R"(select ?BROWSE:1 3
press ?CLOSE
expect closed 2
)"},
                      PickCase{"TaxCodesBrowsed", "BrowseTaxCodes", 0, R"(press ?CLOSE
expect closed 1
)"},
                      PickCase{"SignatureChosen", "BrowseSignatures", 4, R"(window "Select a Signature"
select ?BROWSE:1 1
press ?SELECT:2
expect closed 1
expect value IMG:CAPTION "Dana Whitfield"
)"},
                      PickCase{"NoThirdSignature", "BrowseSignatures", 4, R"(select ?BROWSE:1 3
press ?SELECT:2
window "Select a Signature"
close
expect closed 2
)"},
                      // The demo ledger: 1000-00 cash, 1200-00 and 1210-00
                      // receivable, 1300-00 inventory, 4000-00, 4100-00 and
                      // 4900-00 income.
                      PickCase{"AccountChosen", "BrowseGLMaster", 4, R"(window "Select a General Ledger Account"
expect rows ?BROWSE:1 7
expect row ?BROWSE:1 2 "1200-00	Accounts Receivable	R"
select ?BROWSE:1 3
press ?SELECT:2
expect closed 1
expect value GLM:Account "1210-00"
expect value GLM:Description "Retention Receivable"
)"},
                      PickCase{"ReceivableAccountsOnly", "BrowseGLMaster", 4, R"(global REPORTFILTER "Receivable Accounts"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "1200-00"
expect row ?BROWSE:1 2 "1210-00"
close
expect closed 2
expect value REPORTFILTER ""
)"},
                      PickCase{"IncomeAccountsOnly", "BrowseGLMaster", 4, R"(global REPORTFILTER "Income Accounts"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "4000-00"
close
)"},
                      PickCase{"CheckingAccountsOnly", "BrowseGLMaster", 4, R"(global REPORTFILTER "Checking Accounts"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "1000-00"
close
)"},
                      PickCase{"OpensOnTheCallersAccount", "BrowseGLMaster", 4, R"(fetch GLMASTER KEYACCOUNT "4000-00"
expect field ?LOC:LOCATEACCOUNT "4000-00"
press ?SELECT:2
expect closed 1
expect value GLM:Account "4000-00"
)"},
                      PickCase{"LocatesByNumber", "BrowseGLMaster", 4, R"(type ?LOC:LOCATEACCOUNT "1201"
press ?SELECT:2
expect closed 1
expect value GLM:Account "1210-00"
)"},
                      // The demo's items in ID order: COIL-CLEAN, CONC-80,
                      // CU-L-075 ...
                      PickCase{"ItemChosen", "BROWSEINMASTER", 4, R"(window "Select an Item"
expect row ?BROWSE:1 1 "COIL-CLEAN	Coil cleaner, 1 gal	EA"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value INM:ItemID "CONC-80"
expect value INM:Description "Concrete Mix 80 lb Bag"
)"},
                      PickCase{"OpensOnTheCallersItem", "BROWSEINMASTER", 4, R"(fetch INMASTER KEYITEMID "HP-3T-16"
press ?SELECT:2
expect closed 1
expect value INM:ItemID "HP-3T-16"
)"},
                      PickCase{"ItemClosed", "BROWSEINMASTER", 4, R"(press ?CLOSE
expect closed 2
)"},
                      PickCase{"AccountsBrowsed", "BrowseGLMaster", 0, R"(expect hidden ?SELECT:2
press ?CLOSE
expect closed 1
)"},
                      PickCase{"VendorChosen", "BrowseAPVendor", 4, R"(window "Select a Vendor"
expect rows ?BROWSE:1 5
expect row ?BROWSE:1 3 "Hill Country Rentals	3	Dripping Springs	TX"
select ?BROWSE:1 3
press ?SELECT:2
expect closed 1
expect value APV:VendorID "3"
)"},
                      // The demo jobs in job order, those its posted history
                      // bills and its draw jobs among them.
                      PickCase{"JobChosen", "BrowseJCHeader", 4, R"(window "Select a Job"
expect rows ?BROWSE:1 18
expect row ?BROWSE:1 3 "100300	Clinton Middle School Addition	26	Clinton	TN"
select ?BROWSE:1 3
press ?SELECT:2
expect closed 1
expect value JCH:JobID "100300"
expect value JCH:CustomerID "26"
expect value JCH:TaxExempt "1"
)"},
                      PickCase{"JobClosed", "BrowseJCHeader", 4, R"(select ?BROWSE:1 2
close
expect closed 2
)"},
                      PickCase{"JobsBrowsed", "BrowseJCHeader", 0, R"(expect hidden ?SELECT:2
press ?CLOSE
expect closed 1
)"},
                      PickCase{"VendorClosed", "BrowseAPVendor", 4, R"(close
expect closed 2
)"},
                      PickCase{"EmployeeChosen", "BrowsePREmp", 4, R"(window "Select an Employee"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 2 "Pruitt, Karen	3	New Braunfels"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value PRE:EmployeeID "3"
)"},
                      PickCase{"EmployeesBrowsed", "BrowsePREmp", 0, R"(press ?CLOSE
expect closed 1
)"},
                      PickCase{"LogoChosen", "BrowseAlternateLogos", 4, R"(window "Select an Alternate Return Address"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Redstone Builders Supply - Austin	1"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value ARL:LimitID "2"
)"}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
