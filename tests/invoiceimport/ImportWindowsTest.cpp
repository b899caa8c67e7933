// The import and export windows run by script on the demo company, as the
// batch list opens them.
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportFixture.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/runtime/Globals.h"

namespace kv {
namespace {

// Runs the import, export and new-job procedures from scripts that name the expected windows,
// press their controls and state what should appear, then checks the run's status and the records
// or files left behind. Each script goes through runClosed, so records added beforehand must
// already be written, and results are read only after it returns. The import tests first store the
// built-in source as the single row of JCLIMITS, which is the row their scripts pick in
// ?SOURCELIST.
class ImportWindowsTest : public ImportTest {
protected:
  // The procedure runs on a thread of its own: the test's files close
  // first and open again after.
  Run runClosed(const std::string& procedure, const std::string& script) {
    for (FILEMANAGER* file : managers()) file->Close();
    // Comes after the files are closed, since a connection still used by an open file is not idle.
    CloseIdleConnections();
    Run result = run(procedure, 0, script);
    // The files are opened again whether or not the script succeeded, so the checks after a run
    // can read them in both cases.
    for (FILEMANAGER* file : managers()) file->Open();
    return result;
  }
  // Leaves JCLIMITS with exactly one row, the built-in source with number 1, reading from the
  // given path. The path need not exist, which one test uses on purpose.
  void builtInSourceOver(const std::string& path) {
    OPEN(JCLIMITS);
    // The file may not exist yet. It is then created and opened again, because creating it does
    // not open it.
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(JCLIMITS);
      OPEN(JCLIMITS);
    }
    // Rows of earlier runs go first, so number 1 is free for the ADD below and the source is the
    // first in the list.
    EMPTY(JCLIMITS);
    // Blanks the record buffer, so fields not set below do not carry over values from an earlier
    // record.
    CLEAR(JCLIMITS);
    JCL.LIMITID = 1;
    JCL.REPORT = ImportSourceKind;
    JCL.ReportTitle = BuiltInSourceName;
    JCL.ImportLayout = "C00###";  // a changed layout is put back on opening
    JCL.JOBTO = "MM/DD/YYYY";
    JCL.PRINTORDER = "C";
    JCL.SKIP = 1;
    JCL.NameFrom = path;
    ADD(JCLIMITS);
    // A failed ASSERT ends this helper only; the calling test is marked as failed but continues.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCLIMITS);
  }
};

// The file holds invoice W1 with one detail line, and invoice W2 whose type X is refused.
// Cancelling the error window leaves the preview with 0 rows; proceeding lists the 1 good invoice,
// and the import then writes just that one.
TEST_F(ImportWindowsTest, ThePreviewListsTheRefusedRowsAndImportWritesTheRest) {
  putCustomer(42, "Answer Supply");
  builtInSourceOver(writeFile("window.txt",
                              "H,42,\"W1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                              "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                              "H,42,\"W2\",03/01/2024,,X,\"Two\",\"\",0,0,,0,\"\",20\r\n"));
  Run result = runClosed("ImportARInv", "fetch ARBATCH KEYBATCHID \"901\"\n"
                                        "window \"Import AR Invoices\"\n"
                                        "select ?SOURCELIST 1\n"
                                        "press ?PREVIEWBUTTON\n"
                                        "window \"Errors Were Encountered\"\n"
                                        "expect rows ?ERRORLIST 1\n"
                                        "expect row ?ERRORLIST 1 \"Type: X\"\n"
                                        "press ?CANCEL\n"
                                        "window \"Import AR Invoices\"\n"
                                        "expect rows ?PREVIEWLIST 0\n"
                                        "press ?PREVIEWBUTTON\n"
                                        "window \"Errors Were Encountered\"\n"
                                        "press ?PROCEED\n"
                                        "window \"Import AR Invoices\"\n"
                                        "expect rows ?PREVIEWLIST 1\n"
                                        "press ?IMPORT\n"
                                        "expect closed 1\n");
  EXPECT_TRUE(result.result.status == 0) << result.result.failure;
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(CLIP(invoices[0].InvoiceNo.view()), "W1");
  // Reads source 1 back by its key: the layout "C00###" stored before the run must have been
  // replaced by BuiltInLayout.
  OPEN(JCLIMITS);
  CLEAR(JCLIMITS);
  JCL.LIMITID = 1;
  GET(JCLIMITS, JCL.KEYLIMITID);
  EXPECT_EQ(CLIP(JCL.ImportLayout.view()), BuiltInLayout);
  CLOSE(JCLIMITS);
}

TEST_F(ImportWindowsTest, AReadOnlyUserIsRefusedAndTheBuiltInSourcesCannotBeDeleted) {
  Run refused = runClosed("ImportARInv", "global ARREADONLY \"1\"\n"
                                         "expect message \"read-only\"\n"
                                         "answer 1\n"
                                         "expect closed 2\n");
  EXPECT_TRUE(refused.result.status == 0) << refused.result.failure;
  // The script set this global to 1 and it outlasts the run. Left so, the second run would be
  // refused as well and never reach its window.
  ARREADONLY = 0;
  // No file of this name is written, so the preview has to answer that it does not exist. Deleting
  // is tried first and must leave the source in the list for that step.
  builtInSourceOver(folder + "/none.txt");
  Run kept = runClosed("ImportARInv", "fetch ARBATCH KEYBATCHID \"901\"\n"
                                      "window \"Import AR Invoices\"\n"
                                      "select ?SOURCELIST 1\n"
                                      "press ?DELETE\n"
                                      "expect message \"This Import Type cannot be deleted\"\n"
                                      "answer 1\n"
                                      "press ?PREVIEWBUTTON\n"
                                      "expect message \"does not exist\"\n"
                                      "answer 2\n"
                                      "press ?CLOSE\n");
  EXPECT_TRUE(kept.result.status == 0) << kept.result.failure;
}

TEST_F(ImportWindowsTest, TheExportTellsOfPrePaidInvoicesAndThatItIsDone) {
  putCustomer(42, "Answer Supply");
  CLEAR(ARINVB);
  ARIB.InvoiceID = 97101;
  ARIB.BatchNo = std::to_string(batch);
  ARIB.CustomerID = 42;
  // This mark is what makes the export skip the invoice; with one such record the message must say
  // 1.
  ARIB.PREPAID = 1;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  std::string path = folder + "/window-export.txt";
  Run result = runClosed("ExportARInv", "fetch ARBATCH KEYBATCHID \"901\"\n"
                                        "window \"Accounts Receivable Invoice Export\"\n"
                                        "press ?PROCEED\n"
                                        "type ?FILENAME \"" + path + "\"\n"
                                        "uncheck ?PREVIEWFILE\n"
                                        "press ?PROCEED\n"
                                        "expect message \"The export program skipped 1 invoice that was marked as pre-paid.\"\n"
                                        "answer 1\n"
                                        "expect message \"Export Process Complete\"\n"
                                        "answer 1\n"
                                        "press ?CANCEL\n");
  EXPECT_TRUE(result.result.status == 0) << result.result.failure;
  // Skipping an invoice does not stop the export: the file must still be there.
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ImportWindowsTest, TheNewJobQuestionProposesANameAndWantsOne) {
  // The name proposed is "Job " and the number in JOBFIELD. Pressing OK on an empty name leaves
  // the window open, so the script meets it a second time; the name finally accepted comes back in
  // REPORTFILTER.
  Run confirmed = runClosed("AskNewJob", "global JOBFIELD \"1042\"\n"
                                         "window \"Create New Job\"\n"
                                         "expect field ?LOC:JOBNAME \"Job 1042\"\n"
                                         "type ?LOC:JOBNAME \"\"\n"
                                         "press ?OK\n"
                                         "window \"Create New Job\"\n"
                                         "type ?LOC:JOBNAME \"Warehouse roof\"\n"
                                         "press ?OK\n"
                                         "expect closed 1\n"
                                         "expect value REPORTFILTER \"Warehouse roof\"\n");
  EXPECT_TRUE(confirmed.result.status == 0) << confirmed.result.failure;
}

}  // namespace
}  // namespace kv
