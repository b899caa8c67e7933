// An import run on the demo company: reading and checking a file, then
// writing its invoices into a batch, whole or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ImportFixture.h"
#include "invoices/import/ImportLookups.h"
#include "invoices/import/ImportWriting.h"
#include "invoices/import/InvoiceExport.h"
#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/FileManager.h"
#include "platform/data/Halt.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

using testsupport::money;

const char* const detailOf3333 =
    "D,\"\",\"Part A\",1,33.33,33.33,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
    "D,\"\",\"Part B\",1,33.33,33.33,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
    "D,\"\",\"Part C\",1,33.34,33.34,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n";

// Three invoices test three things at once. The first gives its number and tax, and its total of
// 110 is 100.00 of lines plus 10 of tax. The other two leave the number empty and must take theirs
// from the counter. The zeros before 42 and 123 are dropped, so customer 00042 is found as 42 and
// the number is stored as "123".
TEST_F(ImportTest, TheBuiltInSourceFindsCustomersNumbersInvoicesAndSpreadsTheirTax) {
  putCustomer(42, "Answer Supply");
  setCounter(1, 5001);
  std::string file = writeFile("combined.txt",
                               std::string("H,00042,\"000123\",03/01/2024,03/31/2024,T,\"Tax spread\",\"\",10,0,,0,\"WO-1\",110\r\n") +
                                   detailOf3333 +
                                   "H,42,\"\",03/02/2024,,T,\"Without number\",\"\",0,0,,0,\"\",50\r\n"
                                   "D,\"\",\"Thing\",2,25,50,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                                   "H,42,\"\",03/02/2024,,T,\"Without number too\",\"\",0,0,,0,\"\",20\r\n"
                                   "D,\"\",\"Thing\",1,20,20,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  ImportRun run(builtInSource(file), conversation);
  ASSERT_TRUE(run.read());
  EXPECT_TRUE(run.errors().empty()) << run.errors().front().description;
  ASSERT_EQ(run.headers().size(), 3u);
  ImportWriteResult result = WriteImportedInvoices(run, batch);
  ASSERT_TRUE(result.written) << result.failure;

  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  ASSERT_EQ(invoices.size(), 3u);
  const ARINVBRecord& first = invoices[0];
  EXPECT_EQ(first.CustomerID, 42u);
  EXPECT_EQ(CLIP(first.InvoiceNo.view()), "123");
  EXPECT_EQ(amount(first.PRETAXAMOUNT), "100.00");
  EXPECT_EQ(amount(first.TAX1), "10.00");
  EXPECT_EQ(amount(first.AMOUNT), "110.00");
  EXPECT_EQ(CLIP(first.WorkOrder.view()), "WO-1");
  std::vector<ARDETBRecord> lines = linesOf(first.InvoiceID);
  ASSERT_EQ(lines.size(), 3u);
  // A tax of 10.00 over lines of 33.33, 33.33 and 33.34 is 3.333, 3.333 and 3.334, and each of
  // these rounds to 3.33. That makes 9.99, so the last line must take what is left, 3.34, for the
  // lines to add up to the invoice's tax. Its total is then 33.34 + 3.34 = 36.68.
  EXPECT_EQ(amount(lines[0].TaxAmount), "3.33");
  EXPECT_EQ(amount(lines[1].TaxAmount), "3.33");
  EXPECT_EQ(amount(lines[2].TaxAmount), "3.34");
  EXPECT_EQ(amount(lines[2].TOTALAMOUNT), "36.68");
  EXPECT_EQ(lines[2].TAXABLE, 1);

  // Numbers are handed out in the order of the file, and only to invoices without one: 5001 and
  // 5002 are used and the counter is left at the next free number, 5003. Had the first invoice,
  // which brought its own number, used one up too, these would be 5002 and 5003.
  EXPECT_EQ(CLIP(invoices[1].InvoiceNo.view()), "5001");
  EXPECT_EQ(CLIP(invoices[2].InvoiceNo.view()), "5002");
  EXPECT_EQ(counter(), 5003u);
  // The customer's terms give the due date the file left out; a line
  // without tax is not taxable.
  EXPECT_EQ(static_cast<LONG>(invoices[1].DUEDATE), DATE(4, 1, 2024).serial());
  EXPECT_EQ(linesOf(invoices[1].InvoiceID).at(0).TAXABLE, 0);
}

// The rows bring a tax code but no tax amount, so the tax has to be worked out from the code. VT6
// is added here without a rate of its own: the 6 % comes from the state it names.
TEST_F(ImportTest, OneInvoicePerCustomerGathersTheRowsAndTaxesThemByTheirCode) {
  putCustomer(17, "Seventeen Builders");
  // The comma runs OPEN first and then yields ERRORCODE(), so the assertion checks this very call.
  // ERROR() is evaluated only when the assertion fails.
  ASSERT_EQ((OPEN(ARTCODE), ERRORCODE()), 0) << ERROR();
  CLEAR(ARTCODE);
  ART.TAXCODE = "VT6";
  ART.STATEID = "VT";  // the demo's Vermont rate is 6 %
  ADD(ARTCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARTCODE);
  ImportSource source = rowsPerCustomerSource(writeFile("rows.txt", "17\tA-1\tVT6\t100.00\r\n17\tA-1\tVT6\t100.00\r\n"));
  ImportRun run(source, conversation);
  ASSERT_TRUE(run.read());
  ASSERT_TRUE(run.errors().empty()) << run.errors().front().description;
  ImportWriteResult result = WriteImportedInvoices(run, batch);
  ASSERT_TRUE(result.written) << result.failure;
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  ASSERT_EQ(invoices.size(), 1u);
  // Two rows of 100.00 with the same customer, number and code make one invoice of 200.00. At 6 %
  // each line carries 6.00, and the invoice 12.00, for a total of 212.00.
  EXPECT_EQ(amount(invoices[0].PRETAXAMOUNT), "200.00");
  EXPECT_EQ(amount(invoices[0].TAX1), "12.00");
  EXPECT_EQ(amount(invoices[0].AMOUNT), "212.00");
  std::vector<ARDETBRecord> lines = linesOf(invoices[0].InvoiceID);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(amount(lines[0].TaxAmount), "6.00");
  EXPECT_EQ(amount(lines[1].TaxAmount), "6.00");
  // The layout of these rows has no description, so the line gets this fixed text instead of
  // staying blank.
  EXPECT_EQ(CLIP(lines[0].Description.view()), "Invoice Detail");

  // One invoice a row makes two.
  source.creation = 1;
  // A second run reads the same file into the same batch. The invoice of the first run is still
  // there, so the two new ones bring the count to 3, not 2.
  ImportRun each(source, conversation);
  ASSERT_TRUE(each.read());
  ASSERT_TRUE(WriteImportedInvoices(each, batch).written);
  EXPECT_EQ(invoicesOf(batch).size(), 3u);
}

// One invoice per customer gathers the rows of one number, job and tax
// code: the invoice carries the job (a job invoice), and a row of another
// job makes an invoice of its own.
TEST_F(ImportTest, OneInvoicePerCustomerKeepsTheRowsOfEachJobApart) {
  putCustomer(17, "Seventeen Builders");
  ASSERT_EQ((OPEN(ARTCODE), ERRORCODE()), 0) << ERROR();
  CLEAR(ARTCODE);
  ART.TAXCODE = "VT6";
  ART.STATEID = "VT";
  ADD(ARTCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARTCODE);
  // The job file may not exist yet in the test's company. In that case it is created and opened
  // again, and the assertion below then checks the second OPEN; any other error of the first OPEN
  // falls through to the same assertion.
  OPEN(JCHEADER);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(JCHEADER);
    OPEN(JCHEADER);
  }
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // The jobs are stored with six digits, while the file writes 17 and 18. The import has to pad
  // the number to find the job, which is why the invoices are expected to carry "000017" and
  // "000018".
  for (const char* id : {"000017", "000018"}) {
    CLEAR(JCHEADER);
    // CLEAR comes first, because it empties the record and would wipe out anything set before it.
    // The number is reserved before ADD, and a failure to reserve it ends the test here rather
    // than as a less clear error of ADD.
    ASSERT_TRUE(ReserveAutoNumber(JCHEADER)) << ERROR();
    JCH.JobID = id;
    JCH.JobName = std::string("Job ") + id;
    JCH.CustomerID = 17;
    JCH.Active = 1;
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(JCHEADER);
  ImportSource source;
  source.fileType = 2;
  source.format = ImportFileFormat::Tab;
  source.creation = 0;
  source.dateFormat = "MM/DD/YYYY";
  source.headerFile = writeFile("job-rows.txt",
                                "17\tA-1\t17\tVT6\t100.00\r\n17\tA-1\t17\tVT6\t100.00\r\n17\tA-1\t18\tVT6\t50.00\r\n");
  // Each entry is a code and a two-digit length, in the order of the columns: customer, number,
  // job, tax code and amount. The closing ### ends the header part, and nothing follows it, so
  // each row holds both the invoice and its line.
  source.layout = ReadImportLayout("C00#00J00x00a00###");
  ImportRun run(source, conversation);
  ASSERT_TRUE(run.read());
  ASSERT_TRUE(run.errors().empty()) << run.errors().front().description;
  ASSERT_TRUE(WriteImportedInvoices(run, batch).written);
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  // All three rows share customer, number and tax code, so only the job can part them. The two of
  // job 17 give 200.00 + 12.00 = 212.00, and the one of job 18 gives 50.00 + 3.00 = 53.00 as an
  // invoice with a single line.
  ASSERT_EQ(invoices.size(), 2u);
  EXPECT_EQ(CLIP(invoices[0].JobID.view()), "000017");
  EXPECT_EQ(invoices[0].TYPE, 1);
  EXPECT_EQ(amount(invoices[0].PRETAXAMOUNT), "200.00");
  EXPECT_EQ(amount(invoices[0].TAX1), "12.00");
  EXPECT_EQ(amount(invoices[0].AMOUNT), "212.00");
  EXPECT_EQ(linesOf(invoices[0].InvoiceID).size(), 2u);
  EXPECT_EQ(CLIP(invoices[1].JobID.view()), "000018");
  EXPECT_EQ(amount(invoices[1].AMOUNT), "53.00");
  EXPECT_EQ(linesOf(invoices[1].InvoiceID).size(), 1u);
}

// Going over the limit doesn't stop the import: the invoice is written, and the result lists the
// customer so that the caller can show a warning afterwards.
TEST_F(ImportTest, ACustomerTakenOverTheCreditLimitIsWarnedOfWithTheImportedAmount) {
  // The limit is 1,000.00 and the balance 900.00. The imported 200.00 takes the customer to
  // 1,100.00, while the balance alone is still within the limit, so the warning says "will
  // exceed".
  putCustomer(18, "Eighteen Supply", "1000.00", "900.00");
  ImportSource source;
  source.fileType = 2;
  source.format = ImportFileFormat::Comma;
  source.creation = 1;
  source.dateFormat = "MM/DD/YYYY";
  source.headerFile = writeFile("credit.txt", "18,C-1,200.00\r\n");
  source.layout = ReadImportLayout("C00#00a00");
  ImportRun run(source, conversation);
  ASSERT_TRUE(run.read());
  ImportWriteResult result = WriteImportedInvoices(run, batch);
  ASSERT_TRUE(result.written) << result.failure;
  ASSERT_EQ(result.credit.size(), 1u);
  std::string caption;
  // The text is the return value, and the caption comes back through the second argument.
  std::string text = ImportCreditWarning(result.credit[0], caption);
  EXPECT_EQ(caption, "Customer Will Exceed Credit Limit");
  EXPECT_NE(text.find("of $200.00 will push the customer over"), std::string::npos) << text;
  EXPECT_NE(text.find("credit limit of $1,000.00"), std::string::npos) << text;
  EXPECT_NE(text.find("(18) Eighteen Supply"), std::string::npos) << text;

  // With a balance of 1,200.00 the customer is past the limit of 1,000.00 even without the import,
  // so the caption changes to "has exceeded". The entry is altered in place, which keeps the rest
  // of the warning's data the same.
  result.credit[0].balance = money("1200.00");
  ImportCreditWarning(result.credit[0], caption);
  EXPECT_EQ(caption, "Customer Has Exceeded Credit Limit");
  // A limit of 0 stands for no limit: the text is empty although the balance is still 1,200.00. A
  // caller has to look at the text, not the caption, to tell whether there is a warning.
  result.credit[0].limit = money("0");
  EXPECT_EQ(ImportCreditWarning(result.credit[0], caption), "");
}

class RefusedRowsTest : public ImportTest {
protected:
  void SetUp() override {
    // The base fixture is set up first, since the customer and the file are put into what it
    // prepares.
    ImportTest::SetUp();
    putCustomer(42, "Answer Supply");
    path = writeFile("refused.txt",
                     "H,42,\"A1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                     "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                     "H,42,\"A2\",03/01/2024,,T,\"Two\",\"\",0,0,,0,\"\",20\r\n"
                     "D,\"\",\"y\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                     "D,\"\",\"z\",1,10,10,\"9999\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                     "H,42,\"A3\",13/45/2024,,T,\"Three\",\"\",0,0,,0,\"\",30\r\n"
                     "D,\"\",\"w\",1,30,30,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  }
  std::string path;
};

TEST_F(RefusedRowsTest, AnInvoiceWithARefusedLineIsRefusedWholeAndEveryRowIsListed) {
  ImportRun run(builtInSource(path), conversation);
  ASSERT_TRUE(run.read());
  std::string listed;
  for (const ImportError& e : run.errors()) listed += std::to_string(e.line) + " " + e.description + "\n";
  EXPECT_EQ(listed,
            "3 Invoice not imported: line 5 was refused\n"
            "4 Invoice not imported: line 5 was refused\n"
            "5 Bad Account#: 9999\n"
            "6 Invoice Date: 13/45/2024\n"
            "7 Detail with no Invoice: 3\n");
  // Errors don't block the rest: A1 stays in the run and is written, and none of A2's good line
  // reaches the batch.
  ASSERT_EQ(run.headers().size(), 1u);
  ASSERT_TRUE(WriteImportedInvoices(run, batch).written);
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(CLIP(invoices[0].InvoiceNo.view()), "A1");
  EXPECT_EQ(linesOf(invoices[0].InvoiceID).size(), 1u);
}

TEST_F(RefusedRowsTest, CancelImportsNothing) {
  ImportRun run(builtInSource(path), conversation);
  ASSERT_TRUE(run.read());
  // After discard() the run has no headers left, so the write below finds nothing to do. It still
  // reports success, which means that written alone doesn't tell whether an invoice was added.
  run.discard();
  EXPECT_TRUE(run.headers().empty());
  EXPECT_TRUE(WriteImportedInvoices(run, batch).written);
  EXPECT_TRUE(invoicesOf(batch).empty());
}

// Both invoices lack a number, so the write has to draw on the counter. That lets the test see
// that a failure takes back the counter as well as the records, and that no number is lost.
TEST_F(ImportTest, AFailedWriteLeavesTheInvoicesLinesAndCounterAsTheyWere) {
  putCustomer(42, "Answer Supply");
  setCounter(1, 5001);
  std::string file = writeFile("fail.txt",
                               "H,42,\"\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                               "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                               "H,42,\"\",03/01/2024,,T,\"Two\",\"\",0,0,,0,\"\",20\r\n"
                               "D,\"\",\"y\",1,20,20,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  const std::int64_t invoicesBefore = RECORDS(ARINVB), linesBefore = RECORDS(ARDETB);
  // The first pass fails the write of an invoice, the second that of a detail line, when an
  // invoice has been taken already. The casts give both elements one type, which the braced list
  // needs because the two files have different types.
  for (File* failing : {static_cast<File*>(&ARINVB), static_cast<File*>(&ARDETB)}) {
    ImportRun run(builtInSource(file), conversation);
    ASSERT_TRUE(run.read());
    FailNext(*failing, FileOperation::Write, 5);
    ImportWriteResult result = WriteImportedInvoices(run, batch);
    EXPECT_FALSE(result.written);
    // The message has to point to a line of the file. Only the start of the text is checked, so
    // the test holds for whichever line is named.
    EXPECT_NE(result.failure.find("(line "), std::string::npos) << result.failure;
    EXPECT_EQ(RECORDS(ARINVB), invoicesBefore);
    EXPECT_EQ(RECORDS(ARDETB), linesBefore);
    EXPECT_EQ(counter(), 5001u);
    // Faults are cleared at the end of the pass, so that none left over can hit the next pass or
    // the run after the loop.
    ClearFaults();
  }
  ImportRun run(builtInSource(file), conversation);
  ASSERT_TRUE(run.read());
  // Here the single writes go through and the fault comes only at the commit. The outcome has to
  // be the same: no invoice in the batch and the counter back at 5001.
  FailNextCommit(5);
  EXPECT_FALSE(WriteImportedInvoices(run, batch).written);
  EXPECT_TRUE(invoicesOf(batch).empty());
  EXPECT_EQ(counter(), 5001u);
}

// A file the writing works in that cannot be opened ends the run before
// anything is written, closing the files opened before it.
TEST_F(ImportTest, AFileThatCannotBeOpenedEndsTheWritingBeforeAnythingIsWritten) {
  putCustomer(42, "Answer Supply");
  setCounter(1, 5001);
  std::string file = writeFile("unopened.txt",
                               "H,42,\"\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                               "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  ImportRun run(builtInSource(file), conversation);
  ASSERT_TRUE(run.read());
  // The run's lookups and this test hold some of them open already.
  const int taxCodesOpen = ACCESS::ARTCODE.OpenCount(), invoicesOpen = ACCESS::ARINVB.OpenCount();
  // The fault is set after read(), so that it meets the opening done by the write and not one done
  // while reading.
  FailNext(ARTITEM, FileOperation::Open, ErrorCode::AccessDenied);
  // A file that can't be opened halts with an exception, unlike a failed write, which comes back
  // as a result with written false. The open counts below show that the files opened before the
  // halt were closed again on the way out.
  EXPECT_THROW(WriteImportedInvoices(run, batch), ApplicationHalt);
  EXPECT_EQ(ACCESS::ARTCODE.OpenCount(), taxCodesOpen);
  EXPECT_EQ(ACCESS::PRSTATE.OpenCount(), 0);
  EXPECT_EQ(ACCESS::ARINVB.OpenCount(), invoicesOpen);
  EXPECT_TRUE(invoicesOf(batch).empty());
  EXPECT_EQ(counter(), 5001u);
}

// A line the database itself refuses (here by a trigger of the test's
// connection) is found when its batch of inserts is written, after later
// invoices were taken: the failure names the line of its own invoice, and
// nothing of the run stays.
TEST_F(ImportTest, ALineTheDatabaseRefusesNamesItsInvoicesLineAndLeavesNothing) {
  putCustomer(42, "Answer Supply");
  setCounter(1, 5001);
  std::string file = writeFile("refused-by-database.txt",
                               "H,42,\"\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",10\r\n"
                               "D,\"\",\"x\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                               "H,42,\"\",03/01/2024,,T,\"Two\",\"\",0,0,,0,\"\",20\r\n"
                               "D,\"\",\"y\",1,20,20,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
                               "H,42,\"\",03/01/2024,,T,\"Three\",\"\",0,0,,0,\"\",30\r\n"
                               "D,\"\",\"z\",1,30,30,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  // A temporary trigger exists only on the connection that creates it, so it must be made on the
  // one the import writes through. It is kept out of the company's database file.
  sqlite3* db = Connection::of(folder, false, nullptr)->sqlite()->handle();
  // Only the detail described as "y" is refused. It belongs to the second of three invoices, so
  // there is work both before and after it to be undone.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TEMP TRIGGER refuse_y BEFORE INSERT ON main.ARDETB WHEN NEW.Description = 'y' "
                         "BEGIN SELECT RAISE(ABORT, 'line refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  const std::int64_t invoicesBefore = RECORDS(ARINVB), linesBefore = RECORDS(ARDETB);
  ImportRun run(builtInSource(file), conversation);
  ASSERT_TRUE(run.read());
  ImportWriteResult result = WriteImportedInvoices(run, batch);
  // The trigger goes as soon as the write returns, before any check, so it is removed whatever the
  // checks find.
  sqlite3_exec(db, "DROP TRIGGER temp.refuse_y", nullptr, nullptr, nullptr);
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.failure.find("Unable to Insert ARDetB (line 3)"), std::string::npos) << result.failure;
  EXPECT_EQ(RECORDS(ARINVB), invoicesBefore);
  EXPECT_EQ(RECORDS(ARDETB), linesBefore);
  EXPECT_EQ(counter(), 5001u);
}

// A missing file is told by read() returning false, while the list of errors stays empty because
// no row was seen. A caller that looked only at errors() would take this for a good import of
// nothing.
TEST_F(ImportTest, AFileThatCannotBeReadIsToldAndReadsNothing) {
  ImportRun run(builtInSource(folder + "/no-such-file.txt"), conversation);
  EXPECT_FALSE(run.read());
  EXPECT_TRUE(run.headers().empty());
  EXPECT_TRUE(run.errors().empty());
}

// Each row after the first breaks one rule, so each message can be tied to its line. The first row
// shows that an empty job is accepted.
TEST_F(ImportTest, CustomersJobsTypesAndNumbersAreCheckedRowByRow) {
  putCustomer(42, "Answer Supply");
  ImportSource source;
  source.fileType = 2;
  source.creation = 1;
  source.duplicates = 1;
  source.dateFormat = "MM/DD/YYYY";
  // No file format is set, so the rows depend on the default of ImportSource splitting them at
  // commas.
  source.layout = ReadImportLayout("C00#00T00J00a00");
  source.headerFile = writeFile("checks.txt",
                                "42,OK-1,T,,10\r\n"
                                "777777,OK-2,T,,10\r\n"
                                "42,OK-3,t,,10\r\n"
                                "42,1234567890123456,T,,10\r\n"
                                "42,OK-5,T,12345678901,10\r\n"
                                "42,OK-6,T,,abc\r\n");
  ImportRun run(source, conversation);
  ASSERT_TRUE(run.read());
  std::string listed;
  for (const ImportError& e : run.errors()) listed += std::to_string(e.line) + " " + e.description + "\n";
  // A lower-case "t" is refused although "T" is taken. The invoice number has 16 characters and is
  // shown in full, whereas the job has 11 digits and is shown cut to its first 10.
  EXPECT_EQ(listed,
            "2 Customer ID: 777777 Not Found\n"
            "3 Type: t\n"
            "4 Invoice Number too long: 1234567890123456\n"
            "5 Job 1234567890 is an invalid job number\n"
            "6 Line Item Amount: abc\n");
  ASSERT_EQ(run.headers().size(), 1u);
  EXPECT_EQ(run.headers()[0].invoiceNumber, "OK-1");
}

// A customer the import adds sells under the code its row gives, or else
// under the company's default code (the demo's TX-BEXA, 8.00 %), each with
// the code's rate, as one added in the customer form does.
TEST_F(ImportTest, ACustomerTheImportAddsTakesTheRowsTaxCodeOrElseTheCompanysDefault) {
  // The code is stored with a total rate of its own, 6.0, because the new customer's record is
  // expected to hold a rate and not just a code.
  ASSERT_EQ((OPEN(ARTCODE), ERRORCODE()), 0) << ERROR();
  CLEAR(ARTCODE);
  ART.TAXCODE = "VT6";
  ART.STATEID = "VT";
  ART.TOTALRATE = 6.0;
  ADD(ARTCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARTCODE);
  struct Case {
    const char* row;
    ULONG customer;
    const char* code;
    double rate;
  };
  // An empty code and one that doesn't exist both lead to the default, TX-BEXA at 8.0; only a
  // known code from the row replaces it. Each case uses another customer number, since a customer
  // added by an earlier case would no longer be new.
  for (const Case& c : {Case{"88801\tN-1\t\t10.00\r\n", 88801, "TX-BEXA", 8.0},
                        Case{"88802\tN-2\tVT6\t10.00\r\n", 88802, "VT6", 6.0},
                        Case{"88803\tN-3\tNOSUCH\t10.00\r\n", 88803, "TX-BEXA", 8.0}}) {
    SCOPED_TRACE(c.row);
    // The answers are set anew in each pass, giving the question about the new customer a yes of
    // its own.
    conversation.answers = {true};
    ImportRun run(rowsPerCustomerSource(writeFile("new.txt", c.row)), conversation);
    // This must be set before read(): customers are looked up and added while reading. The record
    // is fetched below without any invoice having been written.
    run.lookups().mayAddCustomers = true;
    ASSERT_TRUE(run.read());
    CLEAR(ARCUST);
    ARC.CustomerID = c.customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(CLIP(ARC.TaxCode.view()), c.code);
    EXPECT_DOUBLE_EQ(ARC.TaxRate, c.rate);
  }
}

// Many invoices in one run show that none is lost or doubled along the way. Each has lines of 10
// and 20, so 1200 of them come to 1200 x 30 = 36,000.00.
TEST_F(ImportTest, AThousandInvoicesComeInWhole) {
  putCustomer(42, "Answer Supply");
  std::ostringstream text;
  for (int i = 1; i <= 1200; ++i) {
    text << "H,42,\"BULK-" << i << "\",03/01/2024,,T,\"Bulk\",\"\",0,0,,0,\"\",30\r\n";
    text << "D,\"\",\"a\",1,10,10,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n";
    text << "D,\"\",\"b\",2,10,20,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n";
  }
  ImportRun run(builtInSource(writeFile("bulk.txt", text.str())), conversation);
  ASSERT_TRUE(run.read());
  ASSERT_TRUE(run.errors().empty());
  ASSERT_TRUE(WriteImportedInvoices(run, batch).written);
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  ASSERT_EQ(invoices.size(), 1200u);
  Decimal total;
  for (const ARINVBRecord& inv : invoices) total += inv.AMOUNT;
  EXPECT_EQ(amount(total), "36000.00");
  // The lines of the last invoice are checked because they are the ones missing if the end of the
  // run were not written out.
  EXPECT_EQ(linesOf(invoices.back().InvoiceID).size(), 2u);
}

// The demo's sources name their samples within the company's folder, so
// that this copy of the company reads its own files.
TEST_F(ImportTest, TheDemoSourcesReadTheSamplesOfTheCompanysOwnFolder) {
  ASSERT_EQ((OPEN(JCLIMITS), ERRORCODE()), 0) << ERROR();
  CLEAR(JCLIMITS);
  // The key is set after CLEAR, which would empty it, and before GET, which reads the record by
  // it. The record's fields remain in JCL after CLOSE and are used further down.
  JCL.LIMITID = 1;
  GET(JCLIMITS, JCL.KEYLIMITID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(JCLIMITS);
  const std::string named = CLIP(JCL.NameFrom.view());
  // A relative name is what ties the sample to the company: ImportFilePath puts the folder in use
  // in front of it. An absolute name would lead each copy of the company to one and the same file.
  EXPECT_FALSE(std::filesystem::path(named).is_absolute()) << named;
  EXPECT_EQ(ImportFilePath(named), (std::filesystem::path(folder) / named).string());
  ImportRun run(ImportSourceOf(JCL), conversation);
  ASSERT_TRUE(run.read());
  EXPECT_EQ(run.headers().size(), 2u);
}

// Items and cost lines of the test's own, for filling lines from their items.
class ItemLineTest : public ImportTest {
protected:
  void SetUp() override {
    ImportTest::SetUp();
    // Either file may be missing in the test's company and is then created, as an empty file,
    // before it is opened. Both must be open before the items and the cost line are added.
    for (File* file : {static_cast<File*>(&INMASTER), static_cast<File*>(&JCCOST)}) {
      OPEN(*file);
      if (ERRORCODE() == ErrorCode::FileNotFound) {
        CREATE(*file);
        OPEN(*file);
      }
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    putItem("PIPE", "", "");
    putItem("PIPEW", "", "100");
    putItem("VALVE", "x", "100");
    CLEAR(JCCOST);
    // The record's key is the job followed by the cost code, "000101" and "100". It is built by
    // hand here and has to agree with the two fields below it.
    JCC.RecordID = "000101100";
    JCC.JobID = "000101";
    JCC.CostCode = "100";
    JCC.CostType = "M";
    ADD(JCCOST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(INMASTER);
    CLOSE(JCCOST);
  }
  // INMASTER must be open when this is called, so it is of use only within SetUp, before the file
  // is closed.
  static void putItem(const char* id, const char* mark, const char* costCode) {
    CLEAR(INMASTER);
    INM.ItemID = id;
    INM.Description = std::string("Item ") + id;
    INM.UserDefined1 = mark;
    INM.DefaultCostCode = costCode;
    ADD(INMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Each call starts with new lookups and with records set to empty values, so a field that the
  // filling leaves alone reads as blank, and no case leans on an earlier one.
  static ARDETBRecord filled(const char* itemID, const char* customCode, const char* jobID) {
    ImportLookups lookups;
    ARINVBRecord invoice{};
    invoice.JobID = jobID;
    ARDETBRecord line{};
    line.ItemID = itemID;
    FillLineFromItem(line, invoice, lookups, customCode);
    return line;
  }
};

// The code is added to the item's name and the result looked up. PIPE with W gives PIPEW, which
// exists and is taken. PIPE with F gives PIPEF, which doesn't, so PIPE stays. For NOSUCH neither
// name exists, and the line keeps the joined name, NOSUCHD.
TEST_F(ItemLineTest, TheCustomCodeNamesTheItemOfItsFamilyUnlessTheItemIsMarked) {
  struct Case {
    const char* item;
    const char* code;
    const char* becomes;
  };
  for (Case c : {Case{"PIPE", "W", "PIPEW"}, Case{"PIPE", "F", "PIPE"}, Case{"PIPE", "", "PIPE"},
                 Case{"VALVE", "W", "VALVE"}, Case{"NOSUCH", "D", "NOSUCHD"}}) {
    ARDETBRecord line = filled(c.item, c.code, "");
    EXPECT_EQ(CLIP(line.ItemID.view()), c.becomes) << c.item << " " << c.code;
  }
  // The description has to come from the item the line ends up with, PIPEW, and not from PIPE,
  // which it started with.
  EXPECT_EQ(CLIP(filled("PIPE", "W", "").Description.view()), "Item PIPEW");
}

// PIPEW's default cost code is 100, and only job 000101 has a cost line for it. Job 000102 has
// none and the third call has no job at all, so in both cases the code is left blank rather than
// set to one the job doesn't know.
TEST_F(ItemLineTest, ALineTakesTheItemsCostCodeOnlyWhenItsJobHasThatCode) {
  EXPECT_EQ(CLIP(filled("PIPEW", "", "000101").CostCode.view()), "100");
  EXPECT_EQ(CLIP(filled("PIPEW", "", "000102").CostCode.view()), "");
  EXPECT_EQ(CLIP(filled("PIPEW", "", "").CostCode.view()), "");
}

}  // namespace
}  // namespace kv
