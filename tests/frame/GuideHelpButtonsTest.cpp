// The Help button of each window of the library, pressed in a script played
// by the korvane program on the demo company, opens the user's guide at the
// window's section: the trace names the window and the section, and the
// guide is opened at its anchor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/KorvaneProgram.h"
#include "tests/support/TestEnvironment.h"

namespace kv {
namespace GuideHelpButtonsTestInternal {

using testsupport::ProgramRun;
using testsupport::ReadWholeFile;
using testsupport::RunKorvane;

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
    root = scratch.folder() / "run";
    std::filesystem::create_directories(root / "settings");
    ProgramRun demo = RunKorvane(root, {"demo", "--data", (root / "data").string()});
    ASSERT_EQ(demo.status, 0) << demo.out << demo.err;
  }

  // The trace of the run of the case, with its Help pressed.
  std::string pressHelp(const HelpCase& c) {
    std::filesystem::path script = root / (std::string(c.procedure) + ".script");
    std::filesystem::path trace = root / (std::string(c.procedure) + ".trace");
    std::ofstream(script) << c.before << "press ?HELP\n" << c.after;
    ProgramRun run = RunKorvane(root, {"run", c.run, "--request", std::to_string(c.request), "--data",
                                       (root / "data").string(), "--user", "ADM", "--script", script.string(),
                                       "--trace", trace.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadWholeFile(trace);
  }

  testsupport::ScratchSettings scratch;
  std::filesystem::path root;
};

TEST_P(HelpButtons, OpenTheGuideAtTheWindowsSection) {
  std::string guide = std::filesystem::canonical(testsupport::sourceDir() / "docs" / "guide.md").string();
  for (const HelpCase& c : casesOf(GetParam())) {
    SCOPED_TRACE(c.procedure);
    std::string trace = pressHelp(c);
    std::string guideRecord = std::string(R"({"kind":"guide","window":")") + c.procedure + R"(","section":")" +
                              c.section + R"(","file":")" + guide + "\"}\n";
    std::string openRecord = R"({"kind":"open","file":"file://)" + guide + "#" + c.section + "\"}\n";
    std::size_t shown = trace.find(guideRecord);
    ASSERT_NE(shown, std::string::npos) << trace;
    EXPECT_EQ(trace.find(openRecord), shown + guideRecord.size()) << trace;
  }
}

INSTANTIATE_TEST_SUITE_P(EachPart, HelpButtons, ::testing::Values("customers", "invoices", "receipts", "reports"));

}  // namespace GuideHelpButtonsTestInternal
}  // namespace kv
