// The import and export windows run by script on the demo company, as the
// batch list opens them.
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportFixture.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "tests/support/OtherStation.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace {

// Drives the import, export and source windows with scripts that press, type and expect, then
// checks what the runs left in the tables and on disk. A case first puts its customer, source row
// and file in place, hands a script to runClosed, and reads the tables again once that returns.
// The scripts name the batch as the literal 901 while the assertions go through batch, so the two
// must stay the same. Some state outlives a run, such as the fixed date and ARREADONLY, and the
// cases that change it set it back themselves.
class ImportWindowsTest : public ImportTest {
protected:
  // The procedure runs on a thread of its own: the test's files close
  // first and open again after.
  Run runClosed(const std::string& procedure, const std::string& script) {
    // Files close before CloseIdleConnections, so a connection that becomes idle through the
    // closing is dropped as well. In the other order it could stay behind while the procedure
    // works on the same tables.
    for (FILEMANAGER* file : managers()) file->Close();
    CloseIdleConnections();
    Run result = run(procedure, 0, script);
    // Open again before returning, so that a caller can go straight to invoicesOf.
    for (FILEMANAGER* file : managers()) file->Open();
    return result;
  }
  // Replaces the whole source table with one row, number 1, reading from path; that is why the
  // scripts can say "select ?SOURCELIST 1". The file at path need not exist yet: some cases write
  // it after this call and others never do. The default layout is deliberately not BuiltInLayout.
  // JCLIMITS is opened and closed here, so the call belongs before the run.
  void builtInSourceOver(const std::string& path, const char* layout = "C00###") {
    OPEN(JCLIMITS);
    // A folder without the table gets one on first use. CREATE makes the file but does not open
    // it, hence the second OPEN. The error code is that of the latest file operation, so it has to
    // be read directly after OPEN.
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(JCLIMITS);
      OPEN(JCLIMITS);
    }
    // Rows of an earlier source go first, otherwise LIMITID 1 could already be taken and the list
    // would show more than one source.
    EMPTY(JCLIMITS);
    // Blanks the record buffer, so a field not set below is stored empty instead of with what the
    // last record left there.
    CLEAR(JCLIMITS);
    JCL.LIMITID = 1;
    JCL.REPORT = ImportSourceKind;
    JCL.ReportTitle = BuiltInSourceName;
    JCL.ImportLayout = layout;  // a changed layout is put back on opening
    JCL.JOBTO = "MM/DD/YYYY";
    JCL.PRINTORDER = "C";
    JCL.SKIP = 1;
    JCL.NameFrom = path;
    ADD(JCLIMITS);
    // A failed ASSERT returns from this helper, not from the test that called it. The function has
    // to stay void for ASSERT to compile.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCLIMITS);
  }
};

// Of two invoices, W1 is sound and W2 carries the type X, which is refused. The row goes in with
// the layout C00###, so the case also covers the putting back of the layout.
TEST_F(ImportWindowsTest, ThePreviewListsTheRefusedRowsAndImportWritesTheRest) {
  putCustomer(42, "Answer Supply");
  builtInSourceOver(writeFile("window.txt",
                              "H,42,\"W1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                              "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                              "H,42,\"W2\",03/01/2024,,X,\"Two\",\"\",0,0,,0,\"\",20\r\n"));
  // Preview is pressed twice because the error window has two ways out: ?CANCEL leaves the preview
  // list empty, ?PROCEED fills it with the accepted rows. W1 has an empty due date in the file,
  // and the preview shows 03/31/2024, thirty days after its invoice date of 03/01/2024.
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
                                        "expect row ?PREVIEWLIST 1 \"H\t42\tW1\t03/01/24\t03/31/2024\tT\tOne\"\n"
                                        "press ?IMPORT\n"
                                        "expect closed 1\n");
  EXPECT_TRUE(result.result.status == 0) << result.result.failure;
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  // ASSERT, not EXPECT: the next line indexes the first invoice and must not run on an empty
  // vector.
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(CLIP(invoices[0].InvoiceNo.view()), "W1");
  // The import ends saying what the batch received.
  std::vector<std::string> told;
  // What the run showed holds other kinds of record too, so the notices are picked out. Comparing
  // the whole list makes a second notice fail as well as a missing one. The 10.00 is W1's amount
  // alone; W2's 20 must not be in it.
  for (const TraceRecord& record : result.shown) {
    if (record.kind == "notice") told.push_back(record.toJson());
  }
  EXPECT_EQ(told, std::vector<std::string>{
                      R"({"kind":"notice","caption":"Invoices Imported","text":"1 invoice imported, 10.00."})"});
  // Reads the stored row back by its number. Finding BuiltInLayout here shows that the window
  // wrote the layout to the table and did not just use it for its own reading.
  OPEN(JCLIMITS);
  CLEAR(JCLIMITS);
  JCL.LIMITID = 1;
  GET(JCLIMITS, JCL.KEYLIMITID);
  EXPECT_EQ(CLIP(JCL.ImportLayout.view()), BuiltInLayout);
  CLOSE(JCLIMITS);
}

// In the window as in the run: an invoice whose line is at the limit is
// imported, and one whose quantity times price goes past 13 whole digits
// is listed in the preview by its record number, with its invoice, and
// left out.
TEST_F(ImportWindowsTest, ThePreviewRefusesAProductPastItsFieldAndImportsTheInvoiceAtTheLimit) {
  // The four records are W1's header and line (1 and 2) and W2's header and line (3 and 4). W1
  // holds 9,999,999,999,999.99 in quantity 1 times price, which is the largest amount accepted. W2
  // multiplies 1,000,000 by 9,000,000,000 to 9,000,000,000,000,000, sixteen whole digits. Its
  // amount fields say 0, so the refusal can come from the product alone.
  putCustomer(42, "Answer Supply");
  builtInSourceOver("limits.txt");
  writeFile("limits.txt", "H,42,\"W1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",9999999999999.99\r\n"
                          "D,\"\",\"x\",1,9999999999999.99,9999999999999.99,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                          "H,42,\"W2\",03/01/2024,,T,\"Two\",\"\",0,0,,0,\"\",0\r\n"
                          "D,\"\",\"y\",1000000,9000000000,0,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  Run result = runClosed("ImportARInv", "fetch ARBATCH KEYBATCHID \"901\"\n"
                                        "window \"Import AR Invoices\"\n"
                                        "select ?SOURCELIST 1\n"
                                        "press ?PREVIEWBUTTON\n"
                                        "window \"Errors Were Encountered\"\n"
                                        "expect rows ?ERRORLIST 2\n"
                                        "expect row ?ERRORLIST 1 \"3\tInvoice not imported: line 4 was refused\"\n"
                                        "expect row ?ERRORLIST 2 \"4\tAmount 9,000,000,000,000,000.00 is more than its "
                                        "9,999,999,999,999.99\"\n"
                                        "press ?PROCEED\n"
                                        "window \"Import AR Invoices\"\n"
                                        "expect rows ?PREVIEWLIST 1\n"
                                        "press ?IMPORT\n"
                                        "expect closed 1\n");
  EXPECT_TRUE(result.result.status == 0) << result.result.failure;
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(CLIP(invoices[0].InvoiceNo.view()), "W1");
  // Compared as Decimal with Decimal, so that the last cent of a fifteen-digit amount counts.
  EXPECT_EQ(Decimal(invoices[0].AMOUNT), testsupport::money("9999999999999.99"));
}

// The steps that import the built-in source's file into batch 901, the
// question of contents imported before answered as given.
std::string importSteps(const std::string& answerToAgain = "") {
  // The steps stop after ?IMPORT, and each caller adds the ending it expects: "expect closed 1"
  // where the import goes through, "press ?CLOSE" where the window stays open.
  std::string steps = "fetch ARBATCH KEYBATCHID \"901\"\nwindow \"Import AR Invoices\"\nselect ?SOURCELIST 1\n"
                      "press ?PREVIEWBUTTON\npress ?IMPORT\n";
  // An empty answer means that no question is expected. The text quoted holds the day of the
  // earlier import and the name again.txt, so an answer fits a case that fixes that day and uses
  // that file.
  if (!answerToAgain.empty()) {
    steps += "expect message \"These contents were imported on 3/16/2026 by JD, from " +
             std::string("again.txt") +
             ".|An exported file carries no invoice numbers: importing it again bills each of its invoices a "
             "second time.||Do you want to import it again?\"\nanswer \"" +
             answerToAgain + "\"\n";
  }
  return steps;
}

// An exported file imported a second time, as after a crash that left the
// user unsure, asks first: No imports nothing, Yes imports it again.
TEST_F(ImportWindowsTest, ContentsImportedBeforeAreImportedAgainOnlyWhenTheUserSaysSo) {
  putCustomer(42, "Answer Supply");
  // The question quotes the day of the first import, so the date has to be fixed before that run
  // and not just before the later ones.
  clock::fixToday(DATE(3, 16, 2026));
  builtInSourceOver("again.txt");
  writeFile("again.txt", "H,42,\"W1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                         "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  // No answer is passed here: these contents are new, so the import must go through unasked. This
  // run is also what makes the next two ask.
  Run first = runClosed("ImportARInv", importSteps() + "expect closed 1\n");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  ASSERT_EQ(invoicesOf(batch).size(), 1u);
  // After No the window stays open, so the script closes it itself. Declining is no failure: the
  // status is 0 and the batch keeps its one invoice.
  Run declined = runClosed("ImportARInv", importSteps("No") + "press ?CLOSE\n");
  EXPECT_EQ(declined.result.status, 0) << declined.result.failure;
  EXPECT_EQ(invoicesOf(batch).size(), 1u);
  // Yes adds a second invoice beside the first, although both carry the number W1 in the file. The
  // count goes from 1 to 2.
  Run again = runClosed("ImportARInv", importSteps("Yes") + "expect closed 1\n");
  EXPECT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(invoicesOf(batch).size(), 2u);
  clock::fixToday(0);
}

// Invoice files another station holds locked: the import says so once,
// that no invoice was imported, and writes nothing.
TEST_F(ImportWindowsTest, LockedInvoiceFilesAreToldOnceAndNothingIsImported) {
  // The source starts with BuiltInLayout, unlike the other cases, so opening the window finds no
  // changed layout to put back.
  putCustomer(42, "Answer Supply");
  builtInSourceOver("locked.txt", BuiltInLayout);
  writeFile("locked.txt", "H,42,\"W1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                          "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  // Set before the run so that the import soon gives up waiting for the lock, and in force until
  // the test ends.
  testsupport::ScopedVariable shortWait("KORVANE_LOCK_WAIT", "0.2");
  // Done by hand instead of through runClosed, because the other station has to take its lock
  // between the closing of these files and the start of the run.
  for (FILEMANAGER* file : managers()) file->Close();
  CloseIdleConnections();
  kv::testing::OtherStation station(folder);
  station.lock();
  // No answer goes to importSteps, as the contents were never imported. The message about the lock
  // comes straight after ?IMPORT, and the window is still open afterwards, hence ?CLOSE.
  Run r = run("ImportARInv", 0, importSteps() +
                                    "expect message \"File Is Already Locked|The invoice files are in use.|No "
                                    "invoice was imported.\"\nanswer 1\npress ?CLOSE\n");
  // The lock goes before the files open again; otherwise this test's own opening and the count of
  // invoices below would meet it.
  station.release();
  for (FILEMANAGER* file : managers()) file->Open();
  // A declined import ends with status 0, but one stopped by a lock must not, even though the user
  // closes the window in the same way.
  EXPECT_NE(r.result.status, 0);
  std::vector<std::string> messages = r.messages();
  ASSERT_EQ(messages.size(), 1u) << r.trace();
  const std::string& told = messages.front();
  // The search leaves out the first letter, so "No invoice" and "no invoice" both match. Searching
  // again from first + 1 shows that the single message does not say it twice, for example once
  // from the import and once from the window.
  std::size_t first = told.find("o invoice was imported");
  ASSERT_NE(first, std::string::npos) << told;
  EXPECT_EQ(told.find("o invoice was imported", first + 1), std::string::npos) << told;
  EXPECT_TRUE(invoicesOf(batch).empty());
}

// Two runs. The first expects the refusal at once, with no batch fetched and no window step before
// it, and ends with closed 2. The second runs as an ordinary user.
TEST_F(ImportWindowsTest, AReadOnlyUserIsRefusedAndTheBuiltInSourcesCannotBeDeleted) {
  Run refused = runClosed("ImportARInv", "global ARREADONLY \"1\"\n"
                                         "expect message \"read-only\"\n"
                                         "answer 1\n"
                                         "expect closed 2\n");
  EXPECT_TRUE(refused.result.status == 0) << refused.result.failure;
  // The first script made the user read-only; without this line the second run would be refused
  // too.
  ARREADONLY = 0;
  // No file of this name is written, which is what lets the preview below answer "does not exist".
  builtInSourceOver(folder + "/none.txt");
  // Deleting is refused by a message and the source stays in use: the preview that follows still
  // works from it and gets as far as looking for its file.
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

// The one invoice in the batch is pre-paid, so the export skips it and has nothing to write. It
// must still say so, report that it is complete and leave a file behind.
TEST_F(ImportWindowsTest, TheExportTellsOfPrePaidInvoicesAndThatItIsDone) {
  putCustomer(42, "Answer Supply");
  CLEAR(ARINVB);
  ARIB.InvoiceID = 97101;
  // The invoice holds its batch number as text, so the number is converted before it is stored.
  ARIB.BatchNo = std::to_string(batch);
  ARIB.CustomerID = 42;
  ARIB.PREPAID = 1;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  std::string path = folder + "/window-export.txt";
  // ?PROCEED is first pressed with no file name typed, and the window must still be there to take
  // one. The two messages come in a fixed order: the count of skipped invoices, then the
  // completion.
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
  EXPECT_TRUE(std::filesystem::exists(path));
}

// A Windows-style name is mapped as every file name is: "C:" is the folder
// c of the drives folder, and ".." never steps out of it. The message names
// the file written.
TEST_F(ImportWindowsTest, AnExportToADriveNameIsWrittenWhereDriveNamesLiveAndNamed) {
  const std::filesystem::path drive = PathMap::process().roots().drives / "c";
  // The folder has to be there before the export writes into it. Nothing happens if it already
  // exists.
  std::filesystem::create_directories(drive);
  const std::filesystem::path written = drive / "x.txt";
  // The C++ literal leaves doubled backslashes in the script; the name meant is C:\..\x.txt.
  // Mapped, "C:" gives the folder c and ".." is held there, so the file is c/x.txt and not x.txt
  // one level up.
  Run result = runClosed("ExportARInv", "fetch ARBATCH KEYBATCHID \"901\"\n"
                                        "window \"Accounts Receivable Invoice Export\"\n"
                                        "type ?FILENAME \"C:\\\\..\\\\x.txt\"\n"
                                        "uncheck ?PREVIEWFILE\n"
                                        "press ?PROCEED\n"
                                        "expect message \"The invoices are in " + written.string() + ".\"\n"
                                        "answer 1\n"
                                        "press ?CANCEL\n");
  EXPECT_TRUE(result.result.status == 0) << result.result.failure;
  EXPECT_TRUE(std::filesystem::exists(written)) << written;
  // A backslash is an ordinary character in a POSIX file name, so a name used unmapped would give
  // a file called exactly this in the working directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "C:\\..\\x.txt"));
  // Takes the folder and its contents away, as the drives folder belongs to the process and not to
  // this test's own folder.
  std::filesystem::remove_all(drive);
}

// JOBFIELD 1042 gives the proposal "Job 1042". ?OK on an empty name does not close the window,
// which is why the script names the window again before typing. The accepted name comes back to
// the caller in REPORTFILTER.
TEST_F(ImportWindowsTest, TheNewJobQuestionProposesANameAndWantsOne) {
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

// The source form: a new source built column by column, moved, and saved
// with its layout; the reserved name refused; a change that Cancel leaves.
TEST_F(ImportWindowsTest, ASourceIsLaidOutColumnByColumnAndSavedWithItsLayout) {
  // The built-in source has to be in the table so that its name is taken and the new source
  // becomes row 2 of the list.
  builtInSourceOver(folder + "/none.txt");
  // A column starts where the one before it ends: lengths 10, 5 and 8 start at 1, 11 and 16. With
  // the last moved to the top, it starts at 1 and Customer ID at 1 + 8 = 9. The third column picks
  // no field and becomes "Not Used". The refused name leaves the form as it was, so typing another
  // title is enough to save. An expected row may be part of the row: the first three leave out the
  // leading number and letter.
  Run added = runClosed("ImportARInv",
                        "fetch ARBATCH KEYBATCHID \"901\"\n"
                        "window \"Import AR Invoices\"\n"
                        "press ?INSERT\n"
                        "window \"Adding an AR Invoice Import Source  (New)\"\n"
                        "expect rows ?HEADERLIST 0\n"
                        "type ?JCL:ReportTitle \"Import from Korvane\"\n"
                        "press ?JCL:PRINTORDER:RADIO3\n"
                        "press ?JCL:SKIP:RADIO3\n"
                        "expect hidden ?TAB:2\n"
                        "press ?INSERT\n"
                        "window \"Changing an Import Item\"\n"
                        "select ?LOC:FIELD 2\n"
                        "type ?LOC:LENGTH \"10\"\n"
                        "press ?OK\n"
                        "window \"AR Invoice Import Source\"\n"
                        "press ?INSERT\n"
                        "window \"Changing an Import Item\"\n"
                        "select ?LOC:FIELD 5\n"
                        "type ?LOC:LENGTH \"5\"\n"
                        "press ?OK\n"
                        "window \"AR Invoice Import Source\"\n"
                        "press ?INSERT\n"
                        "window \"Changing an Import Item\"\n"
                        "type ?LOC:LENGTH \"8\"\n"
                        "press ?OK\n"
                        "window \"AR Invoice Import Source\"\n"
                        "expect rows ?HEADERLIST 3\n"
                        "expect row ?HEADERLIST 1 \"Customer ID\t10\t1\"\n"
                        "expect row ?HEADERLIST 2 \"Invoice Number\t5\t11\"\n"
                        "expect row ?HEADERLIST 3 \"Not Used\t8\t16\"\n"
                        "select ?HEADERLIST 3\n"
                        "press ?MOVETOP\n"
                        "expect row ?HEADERLIST 1 \"1\tA\tNot Used\t8\t1\"\n"
                        "expect row ?HEADERLIST 2 \"2\tB\tCustomer ID\t10\t9\"\n"
                        "press ?OK\n"
                        "expect message \"Please select another name\"\n"
                        "answer 1\n"
                        "type ?JCL:ReportTitle \"Fixed tickets\"\n"
                        "press ?OK\n"
                        "window \"Import AR Invoices\"\n"
                        "expect rows ?SOURCELIST 2\n"
                        "select ?SOURCELIST 2\n"
                        "press ?CHANGE\n"
                        "window \"Changing an AR Invoice Import Source  (Fixed tickets)\"\n"
                        "expect rows ?HEADERLIST 3\n"
                        "select ?HEADERLIST 1\n"
                        "press ?DELETE\n"
                        "press ?CANCEL\n"
                        "window \"Import AR Invoices\"\n"
                        "press ?CLOSE\n");
  EXPECT_TRUE(added.result.status == 0) << added.result.failure;
  // The window gave the new source its number, so the row is looked up by kind and title; both
  // parts of the key are set after CLEAR.
  OPEN(JCLIMITS);
  CLEAR(JCLIMITS);
  JCL.REPORT = ImportSourceKind;
  JCL.ReportTitle = "Fixed tickets";
  GET(JCLIMITS, JCL.KEYREPORT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Three characters per column in list order, ending in ###: 008 is the unused column of length
  // 8, C10 the customer of length 10, #05 the invoice number of length 5. That 008 is still there
  // shows that the column deleted before ?CANCEL was not saved as deleted.
  EXPECT_EQ(CLIP(JCL.ImportLayout.view()), "008C10#05###");
  EXPECT_EQ(CLIP(JCL.PRINTORDER.view()), "F");
  // The third choice of ?JCL:SKIP stores 2, not 3.
  EXPECT_EQ(JCL.SKIP, 2);
  CLOSE(JCLIMITS);
}

// The equivalency rows of a source: added through the list, a number the
// source already has refused, a customer's name beside its number.
TEST_F(ImportWindowsTest, TheEquivalencyTableRefusesANumberItAlreadyHas) {
  // The customer must exist before the run, since the form shows its name as soon as 42 is typed.
  putCustomer(42, "Answer Supply");
  builtInSourceOver(folder + "/none.txt");
  // The fetch puts source 1 in the record buffer, and the window works on the rows of that source.
  // The second entry repeats both code and customer, and the message blames the code. The form
  // stays open after the refusal, so the script cancels it, and the list must still have one row.
  Run edited = runClosed("BrowseCustTable",
                         "fetch JCLIMITS KEYLIMITID \"1\"\n"
                         "window \"Customer Numbers\"\n"
                         "press ?INSERT\n"
                         "window \"Adding a Customer\"\n"
                         "type ?PRTX:ImportCode \"100\"\n"
                         "type ?LOC:CUSTOMERNUMBER \"42\"\n"
                         "expect field ?ARC:CustomerName \"Answer Supply\"\n"
                         "press ?OK\n"
                         "window \"Customer Numbers\"\n"
                         "expect rows ?BROWSE:1 1\n"
                         "expect row ?BROWSE:1 1 \"100\t42\tAnswer Supply\"\n"
                         "press ?INSERT\n"
                         "window \"Adding a Customer\"\n"
                         "type ?PRTX:ImportCode \"100\"\n"
                         "type ?LOC:CUSTOMERNUMBER \"42\"\n"
                         "press ?OK\n"
                         "expect message \"Code 100 already exists in the table.\"\n"
                         "answer 1\n"
                         "press ?CANCEL\n"
                         "window \"Customer Numbers\"\n"
                         "expect rows ?BROWSE:1 1\n"
                         "press ?CLOSE\n"
                         "expect closed 1\n");
  EXPECT_TRUE(edited.result.status == 0) << edited.result.failure;
}

}  // namespace
}  // namespace kv
