// The batch list's commands that hand the work to another procedure: what
// the list checks and prepares first, run by script on the demo company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/BatchInvoiceFormat.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Procedures.h"

namespace kv {
namespace BatchHandOffsTestInternal {

// The tests put their scripts together from fragments: list() opens the batch list and closes it
// again, and reaches() supplies the lines for whatever a button leads to. Each fragment must end
// with a newline, because the next one is appended directly.
class BatchHandOffsTest : public BatchScriptTest {
protected:
  // The script lines that see the hand-off reach the procedure: its window
  // when the library has it, else the notice that it is not there.
  static std::string reaches(const std::string& procedure, const std::string& title) {
    // Either way the lines also dismiss what came up, so the script is back on the batch list and
    // can go on there. A blank title takes the notice even when the procedure is registered.
    if (ProcedureRegistry::instance().find(procedure) && !title.empty()) return "window \"" + title + "\"\nclose\n";
    return "expect message \"" + MissingProcedureText(procedure) + "\"\nanswer 1\n";
  }

  Run list(const std::string& script) {
    CloseIdleConnections();
    // The window line comes first here, so a test that has to set a global before the list opens
    // calls run() itself.
    return run("BrowseARBatch", 0, "window \"Accounts Receivable Invoices\"\n" + script + "close\n");
  }

  // A batch of the demo's user that prints with the format and forms given.
  static void addFormattedBatch(USHORT id, const char* format, const char* invoiceForm) {
    // The ID is also passed as the place in the list, so these batches stand in the order of their
    // IDs.
    addBatch(id, "JD", 0, id);
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = id;
    // The batch is read back before it is changed, so that PUT rewrites the full record with only
    // the format and the form replaced.
    GET(ARBATCH, ARB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARB.InvoiceFormat = format;
    ARB.ARInvFilename = invoiceForm;
    PUT(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCH);
  }

  // SET without a key followed by NEXT reads the first record of the file, and PUT then writes
  // back to that same record.
  static void setCompanyFormat(const char* format) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.InvoiceFormat = format;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }
};

// A read-only user may print, proof-list and export, but not import or
// change dates; the others reach their procedure.
TEST_F(BatchHandOffsTest, EachButtonReachesItsProcedureAndReadOnlyUsersOnlyThoseThatChangeNothing) {
  struct Case {
    const char* button;
    const char* procedure;
    const char* title;
    // True when the procedure alters data; a read-only user must then get the refusal instead of
    // the window.
    bool changes;
  };
  const Case cases[] = {
      {"?PRINTTAGGED", "LimitPrintInvoices", "Invoice Printing Limits", false},
      {"?PROOFLIST", "BrowseARProofLimits", "Invoice Proof Listing", false},
      {"?CHANGEDATES", "DateChangeLimits", "Invoice Date Change", true},
      {"?IMPORT", "ImportARInv", "Import AR Invoices", true},
      {"?EXPORT", "ExportARInv", "Accounts Receivable Invoice Export", false},
  };
  for (const Case& c : cases) {
    // Five buttons, each for both kinds of user, make ten runs on the same data.
    for (bool readOnly : {false, true}) {
      std::string script = std::string("global ARREADONLY \"") + (readOnly ? "1" : "0") + "\"\n" +
                           "window \"Accounts Receivable Invoices\"\npress " + c.button + "\n";
      if (readOnly && c.changes) script += "expect message \"has read only privileges\"\nanswer 1\n";
      else script += reaches(c.procedure, c.title);
      CloseIdleConnections();
      // Some buttons tag the highlighted batch, so the tags are cleared before the list closes;
      // otherwise the next run would start with a batch already tagged.
      Run r = run("BrowseARBatch", 0, script + "press ?DASUNTAGALL\nclose\n");
      EXPECT_EQ(r.result.status, 0) << c.button << (readOnly ? " read-only: " : ": ") << r.result.failure;
    }
  }
}

TEST_F(BatchHandOffsTest, WithNothingTaggedTheHighlightedBatchIsTaggedAndStaysTagged) {
  for (const char* button : {"?PRINTTAGGED", "?PROOFLIST", "?CHANGEDATES"}) {
    std::string name = button;
    std::string procedure = name == "?PRINTTAGGED" ? "LimitPrintInvoices"
                            : name == "?PROOFLIST" ? "BrowseARProofLimits"
                                                   : "DateChangeLimits";
    std::string title = name == "?PRINTTAGGED" ? "Invoice Printing Limits"
                        : name == "?PROOFLIST" ? "Invoice Proof Listing"
                                               : "Invoice Date Change";
    // The single row makes batch 1 the highlighted one. Its check icon is looked for only after
    // the other window or notice is closed, so the tag has to outlast the hand-off. Untagging then
    // lets the next button start with nothing tagged again.
    Run r = list("expect rows ?BATCHLIST 1\npress " + name + "\n" + reaches(procedure, title) +
                 "expect row ?BATCHLIST 1 \"~checkon.ico\"\npress ?DASUNTAGALL\n");
    EXPECT_EQ(r.result.status, 0) << button << ": " << r.result.failure;
  }
}

TEST_F(BatchHandOffsTest, AnotherOwnersSecureBatchIsNotTaggedForPrinting) {
  // Place 0 puts batch 4 ahead of the demo's batch, so it is row 1.
  addBatch(4, "KL", 1, 0);
  Run r = list("select ?BATCHLIST 1\nexpect row ?BATCHLIST 1 \"Batch 4\"\npress ?PRINTTAGGED\n"
               "expect message \"This batch can only be tagged by user KL.\"\nanswer 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  // Both batches are compared, so the refusal must neither mark batch 4 nor fall back on marking
  // batch 1.
  EXPECT_EQ(column(dump("ARBATCH"), "InUseBy"), (std::vector<std::string>{"", ""}));
}

TEST_F(BatchHandOffsTest, TaggedBatchesPrintTogetherOnlyWithOneFormatAndOneSetOfForms) {
  setCompanyFormat("13006");
  // Batch 4 takes the company's format, 13006, and batch 5 names 13006 itself, so both come to the
  // same format. The form name of batch 5 must not count as a difference, because forms matter
  // only under the Quillet format.
  addFormattedBatch(4, "Default", "");
  addFormattedBatch(5, "13006", "ignored.rpt");
  Run same = list("press ?DASTAGALL\npress ?PRINTTAGGED\n" + reaches("LimitPrintInvoices", "Invoice Printing Limits") +
                  "press ?DASUNTAGALL\n");
  EXPECT_EQ(same.result.status, 0) << same.result.failure;

  // These two share a format but name different invoice forms. Batches 4 and 5 are still there, so
  // tagging all now brings 13006 together with Quillet as well.
  addFormattedBatch(6, "Quillet", "trade-a.rpt");
  addFormattedBatch(7, "Quillet", "trade-b.rpt");
  Run differ = list("press ?DASTAGALL\npress ?PRINTTAGGED\nexpect message \"The system cannot print multiple invoice "
                    "formats\"\nanswer 1\npress ?DASUNTAGALL\n");
  EXPECT_EQ(differ.result.status, 0) << differ.result.failure;
  // The refusal has to end the command: a message that something is not available would mean the
  // list had gone on to the hand-off.
  for (const std::string& shown : differ.of("message")) {
    EXPECT_EQ(shown.find("not available"), std::string::npos) << shown;
  }
}

TEST_F(BatchHandOffsTest, ExportingAnEmptyBatchIsRefusedAndOpensNothing) {
  addBatch(4, "JD", 0, 0);
  Run r = list("select ?BATCHLIST 1\nexpect rows ?INVOICELIST 0\npress ?EXPORT\n"
               "expect message \"The selected batch is empty, no export is possible.\"\nanswer 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  // Exactly one message means that no second one followed the refusal, and it also makes sure
  // there is a first one to read below.
  ASSERT_EQ(r.of("message").size(), 1u);
  EXPECT_NE(r.of("message").front().find("Empty Batch"), std::string::npos);
}

// The invoice group's "Print" asks the print driver for the highlighted
// unposted invoice (its ID and .9), which prints it under the company's
// format: the demo company's layout is asked for by name. The invoice's
// customer has contacts, but a preview closed without mailing asks nobody
// whom a mail would go to.
TEST_F(BatchHandOffsTest, PrintingOneInvoiceAsksTheDriverForThatUnpostedInvoice) {
  // The driver's request is read back from DECIMALVARIABLE: row 2 is invoice 2, and with the .9
  // added this gives 2.90.
  Run r = run("BrowseARBatch", 0, "global GLO:PRINTPREVIEW \"1\"\nwindow \"Accounts Receivable Invoices\"\nselect ?INVOICELIST 2\npress ?PRINT\n"
               "preview close\nexpect value DECIMALVARIABLE \"2.90\"\nclose\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  for (const std::string& window : r.of("window"))
    EXPECT_EQ(window.find("Select Email Recipient(s)"), std::string::npos) << window;
}

// This needs neither a window nor the demo company, as the function works on two records filled in
// here. The expected values are the format code, the invoice form and the bill form, in that
// order.
TEST(BatchInvoiceFormat, TheBatchsOwnFormatUnlessBlankOrDefaultWithFormsOnlyForUserDesignedOnes) {
  struct Case {
    const char* batchFormat;
    const char* companyFormat;
    BatchInvoiceFormat expected;
  };
  const Case cases[] = {
      {"", "13006", {"13006", "", ""}},
      {"Default", "Quillet", {"Quillet", "company-inv.rpt", "company-bill.rpt"}},
      {"9040", "13006", {"9040", "", ""}},
      {"Quillet", "13006", {"Quillet", "batch-inv.rpt", "batch-bill.rpt"}},
  };
  for (const Case& c : cases) {
    ARBATCHRecord batch{};
    batch.InvoiceFormat = c.batchFormat;
    // Both records carry form names in every case. A blank expected form therefore shows that the
    // names were dropped, and the prefix batch or company shows which record they were taken from:
    // "Default" with a Quillet company must give the company's two forms.
    batch.ARInvFilename = "batch-inv.rpt";
    batch.ARBillFilename = "batch-bill.rpt";
    SYSTEMSRecord company{};
    company.InvoiceFormat = c.companyFormat;
    company.ARInvFilename = "company-inv.rpt";
    company.ARBillFilename = "company-bill.rpt";
    BatchInvoiceFormat got = EffectiveInvoiceFormat(batch, company);
    EXPECT_EQ(got, c.expected) << c.batchFormat << " / " << c.companyFormat << ": " << got.code << " "
                               << got.invoiceForm;
  }
}

}  // namespace BatchHandOffsTestInternal
}  // namespace kv
