// The Help button of each window of the library, pressed in a script on a
// copy of the demo company, as `korvane run` plays it, opens the user's
// guide at the window's section: what the user is shown names the window
// and the section, and the guide is opened at its anchor next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Globals.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/SessionSignOn.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/RecordedRun.h"
#include "tests/support/TestEnvironment.h"

namespace kv {
namespace GuideHelpButtonsTestInternal {

using testsupport::RecordedRun;

struct HelpCase {
  const char* procedure;  // the window's procedure (the one whose Help is pressed)
  const char* run;        // the procedure the program runs
  int request;
  const char* before;     // the steps up to the window
  const char* after;      // the steps that end the run
  const char* section;
};

// The windows of each part of the system, with a Help button each.
const std::vector<HelpCase>& casesOf(const std::string& part) {
  static const std::vector<HelpCase> customers{
      {"BrowseARCust", "BrowseARCust", 0, "", "press ?CLOSE\n", "customers"},
      {"UpdateARCust", "UpdateARCust", 2, "fetch ARCUST KEYCUSTOMERID \"9\"\n", "", "customers"},
      {"UpdateAPLienCust", "UpdateAPLienCust", 1, "fetch ARCUST KEYCUSTOMERID \"9\"\n", "press ?CANCEL\nanswer 2\n",
       "customers"},
  };
  static const std::vector<HelpCase> invoices{
      {"BrowseARBatch", "BrowseARBatch", 0, "", "press ?CLOSE\n", "invoices"},
      {"UpdateARBatch", "UpdateARBatch", 2, "fetch ARBATCH KEYBATCHID \"1\"\n", "", "invoices"},
      {"UpdateARInv", "UpdateARInv", 2, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"1\"\n", "",
       "invoices"},
      {"UpdateARDetail", "UpdateARDetail", 1, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"1\"\n", "",
       "invoices"},
      {"UpdateARInvC", "UpdateARInvC", 1, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"1\"\n", "",
       "invoices"},
      {"UpdateARBill", "UpdateARBill", 2,
       "fetch ARBATCH KEYBATCHID \"33\"\nfetch ARINVB KEYINVOICEID \"17\"\nglobal BILLINGKIND \"2\"\n", "",
       "progress-billings"},
      {"LimitPrintInvoices", "LimitPrintInvoices", 0, "global TAGQUE \"32\"\n", "", "printing-invoices"},
      {"EmailInvoices", "EmailInvoices", 0, "", "", "printing-invoices"},
      {"FinanceChargeBill", "FinanceChargeBill", 0, "", "", "contents"},
      {"BrowseTMBilling", "BrowseTMBilling", 0, "", "", "contents"},
  };
  static const std::vector<HelpCase> receipts{
      {"BrowseARRecpt", "BrowseARRecpt", 0, "", "", "receipts"},
      {"UpdateARBatchR", "UpdateARBatchR", 2, "fetch ARBATCHR KEYBATCHID \"41\"\n", "", "receipts"},
      {"UpdateARRecpt", "UpdateARRecpt", 1, "fetch ARBATCHR KEYBATCHID \"41\"\n", "", "receipts"},
      {"UpdateARMiscRecpt", "UpdateARMiscRecpt", 1, "fetch ARBATCHR KEYBATCHID \"53\"\n", "", "receipts"},
      {"BrowseARReceiptProofLimits", "BrowseARReceiptProofLimits", 0, "", "", "posting"},
      {"UpdateARReceiptProofLimits", "UpdateARReceiptProofLimits", 1, "", "", "posting"},
      {"ReconcileBrowse", "ReconcileBrowse", 0, "", "", "contents"},
      {"ReconcileARRecpt", "ReconcileBrowse", 0,
       "window \"Reconcile Posted Receipts\"\nselect ?RECEIPTLIST 1\npress ?RECONCILE\nwindow \"Changing a Receipt\"\n",
       "press ?CANCEL\nwindow \"Reconcile Posted Receipts\"\npress ?CLOSE\n", "contents"},
      {"Unreconcile", "Unreconcile", 0, "", "", "contents"},
  };
  static const std::vector<HelpCase> reports{
      {"BrowseARStatementLimits", "BrowseARStatementLimits", 0, "", "", "statements"},
      {"UpdateARStatementLimits", "UpdateARStatementLimits", 1, "", "", "statements"},
      {"EmailStatements", "EmailStatements", 0, "", "", "statements"},
      {"BrowseARAgingLimits", "BrowseARAgingLimits", 0, "", "", "aging"},
      {"UpdateARAgingLimits", "UpdateARAgingLimits", 1, "", "", "aging"},
      {"ListARAgingHistory", "ListARAgingHistory", 0, "", "", "aging"},
      {"BrowseARAsOfLimits", "BrowseARAsOfLimits", 0, "", "", "aging"},
      {"UpdateARAsOfLimits", "UpdateARAsOfLimits", 1, "", "", "aging"},
  };
  if (part == "customers") return customers;
  if (part == "invoices") return invoices;
  if (part == "receipts") return receipts;
  return reports;
}

class HelpButtons : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    std::filesystem::path data = scratch.folder() / "data";
    testsupport::CopyDemoCompany(data);
    DATAPATH = data.string();
    // As in a scripted run of the program: the guide is recorded as
    // opened, no program of the desktop starts.
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  }

  // What the user was shown in the run of the case, with its Help pressed.
  RecordedRun pressHelp(const HelpCase& c) {
    SessionSignOn signOn("ADM");
    RecordedRun run = testsupport::RunRecorded(c.run, c.request, std::string(c.before) + "press ?HELP\n" + c.after);
    EXPECT_EQ(run.result.status, 0) << FailureLines(run.result, "");
    return run;
  }

  testsupport::ScratchSettings scratch;
};

TEST_P(HelpButtons, OpenTheGuideAtTheWindowsSection) {
  std::string guide = std::filesystem::canonical(testsupport::sourceDir() / "docs" / "guide.md").string();
  for (const HelpCase& c : casesOf(GetParam())) {
    SCOPED_TRACE(c.procedure);
    RecordedRun run = pressHelp(c);
    std::string guideRecord = std::string(R"({"kind":"guide","window":")") + c.procedure + R"(","section":")" +
                              c.section + R"(","file":")" + guide + "\"}";
    std::string openRecord = R"({"kind":"open","file":"file://)" + guide + "#" + c.section + "\"}";
    std::string shown;
    std::size_t guideAt = run.shown.size();
    for (std::size_t i = 0; i < run.shown.size(); ++i) {
      std::string line = run.shown[i].toJson();
      if (line == guideRecord && guideAt == run.shown.size()) guideAt = i;
      shown += line + "\n";
    }
    ASSERT_LT(guideAt, run.shown.size()) << shown;
    ASSERT_LT(guideAt + 1, run.shown.size()) << shown;
    EXPECT_EQ(run.shown[guideAt + 1].toJson(), openRecord) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(EachPart, HelpButtons, ::testing::Values("customers", "invoices", "receipts", "reports"));

}  // namespace GuideHelpButtonsTestInternal
}  // namespace kv
