/*
 * Builds a throwaway company for the invoice form tests and runs procedures on it by script.
 * Control starts in SetUp, which copies the demo data, points the data layer at the copy, sets the
 * process globals and then seeds the records; TearDown closes the files, puts the job-number
 * length back and deletes the copy. The helpers work through the global record buffers of the data
 * files, so each one opens its file, clears the buffer, fills or reads it and closes the file
 * again. A run gathers what the user was shown in a Recorder, and a test compares that and the
 * stored records with what it expects.
 */
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/data/DataFolder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/RecordBuilders.h"

namespace kv::invoicefields {

namespace {

// Keeps a copy of each record in the order shown; the run hands the list on to its result.
class Recorder : public UiObserver {
public:
  void shown(const TraceRecord& record) override { records.push_back(record); }
  std::vector<TraceRecord> records;
};

// Opens the file in the company's folder, creating it when missing.
void use(File& file) {
  OPEN(file);
  // Just a missing file is created; another error falls through to the assertion with its own
  // text.
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    OPEN(file);
  }
  // A failed ASSERT returns from this helper alone, so the caller goes on with its next statement
  // while the test is marked as failed.
  ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
}

void add(File& file) {
  ADD(file);
  ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
}

void put(File& file) {
  PUT(file);
  ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
}

// Picks the field's text from the records of one kind, in the order shown. A record that lacks the
// field, or holds something other than a string in it, is skipped without a failure.
std::vector<std::string> textsOf(const std::vector<TraceRecord>& shown, const std::string& kind,
                                 const std::string& field) {
  std::vector<std::string> texts;
  for (const TraceRecord& r : shown) {
    if (r.kind != kind) continue;
    if (const TraceValue* v = r.find(field); v && std::holds_alternative<std::string>(*v)) {
      texts.push_back(std::get<std::string>(*v));
    }
  }
  return texts;
}

}  // namespace

void InvoiceFieldsTest::SetUp() {
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
  // characters in place.
  char pattern[] = "/tmp/kv-invfields-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  kv::testsupport::CopyDemoCompany(folder);
  SetDataFolder(folder);
  // The session's globals are the process's: each test starts from a plain user.
  ARREADONLY = 0;
  GLO.CONFIRMCANCEL = 0;
  GLO.AUDIBLEBEEPS = 0;
  UserID = "ADM";
  // The length is a global of the process, so it is kept here for TearDown to put back for
  // whatever test runs next.
  savedJobIdLength = JOBIDLEN;
  JOBIDLEN = 4;  // the jobs of the tests have 4-digit IDs
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  clock::fixToday(DATE(1, 15, 2026));
  // Seeding comes last: it writes through the data layer, which must already point at the copied
  // folder.
  seed();
}

void InvoiceFieldsTest::TearDown() {
  // Goes on closing until IsOpen says no, so a file opened more than once also ends up closed
  // before the folder is deleted.
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
  CloseIdleConnections();
  clock::fixToday(0);
  JOBIDLEN = static_cast<BYTE>(savedJobIdLength);
  std::error_code error;
  // With the error code argument a failed removal is not thrown, and the code is not read, so a
  // leftover folder does not fail the test.
  std::filesystem::remove_all(folder, error);
}

// Adds the batch and the accounts only where the copy lacks them, so a record the demo already has
// is kept as it is. The settings record and the customers follow.
void InvoiceFieldsTest::seed() {
  use(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = 1;
  if (ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID) != Level::Benign) {
    // The failed fetch has used the buffer, so it is cleared and the key set again before the new
    // record is filled in.
    CLEAR(ARBATCH);
    ARB.BatchID = 1;
    ARB.Description = "Weekly";
    ARB.UserID = "JD";
    ARB.DEFAULTINVOICETYPE = "T";
    add(ARBATCH);
  }
  CLOSE(ARBATCH);
  use(GLMASTER);
  // Covers the three accounts written to SYSTEMS below and 4100-00, which addJob gives its jobs.
  for (const char* account : {"1010-00", "1020-00", "1200-00", "4000-00", "4100-00"}) {
    CLEAR(GLMASTER);
    GLM.Account = account;
    if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) == Level::Benign) continue;
    CLEAR(GLMASTER);
    GLM.Account = account;
    add(GLMASTER);
  }
  CLOSE(GLMASTER);
  use(SYSTEMS);
  // Reads the first record of the file, which is then changed and put back. An empty file stops at
  // the assertion, before anything is written.
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  SYS.CashAccount = "1010-00";
  SYS.DefaultIncomeAccount = "4000-00";
  SYS.DefaultARAccount = "1200-00";
  SYS.UseNextInvoiceNo = 0;
  SYS.WarnDuplicateInvoiceNo = 0;
  SYS.AskForJob = 0;
  put(SYSTEMS);
  CLOSE(SYSTEMS);
  addCustomer(SmithElectric, "Smith Electric");
  addCustomer(SmithersPlumbing, "SMITHERS PLUMBING");
  addCustomer(SmithsonTile, "Smithson Tile", 0);
  addCustomer(ExemptChurch, "Exempt Church");
  // addCustomer has no argument for the exemption, so it is set in a second step on the stored
  // record.
  changeCustomer(ExemptChurch, [](ARCUSTRecord& c) { c.TAXEXEMPT = 1; });
  addCustomer(FailedSearchNumber, "Real Customer Sixty-Five");
  // No credit question for the demo's San Antonio customer.
  changeCustomer(SanAntonioCustomer, [](ARCUSTRecord& c) { c.CreditLimit = 0; });
  CloseIdleConnections();
}

std::vector<std::string> InvoiceFieldsTest::Run::messages() const { return textsOf(shown, "message", "text"); }

std::vector<std::string> InvoiceFieldsTest::Run::windows() const { return textsOf(shown, "window", "title"); }

InvoiceFieldsTest::Run InvoiceFieldsTest::run(int request, const std::string& script) {
  return run("UpdateARInv", request, script);
}

InvoiceFieldsTest::Run InvoiceFieldsTest::run(const char* procedure, int request, const std::string& script) {
  // A test may have left files open, for instance after a failed assertion in a helper. They are
  // closed, and the idle connections dropped, before the procedure runs on its thread.
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
  CloseIdleConnections();
  const ProcedureInfo* info = ProcedureRegistry::instance().find(procedure);
  EXPECT_NE(info, nullptr);
  // The fetch step ends in a line break, so the first step of the test's script starts on a line
  // of its own.
  Script parsed = ParseScript("fetch ARBATCH KEYBATCHID \"1\"\n" + script);
  ScriptedDriver driver(parsed, ReadNamedValue);
  UiSession session(driver);
  Recorder recorder;
  // The observer has to be in place before the run, or what is shown would not be recorded.
  session.addObserver(recorder);
  Run run;
  run.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
  run.shown = recorder.records;
  return run;
}

void InvoiceFieldsTest::addCustomer(ULONG id, const std::string& name, BYTE active) {
  use(ARCUST);
  testsupport::addCustomer({.id = id,
                            .name = name,
                            .address = "12 Main St",
                            .city = "Austin",
                            .state = "TX",
                            .zip = "78701",
                            .type = "O",
                            .dueTerms = "Net 30",
                            .dueType = "N",
                            .dueDays = 30,
                            .active = active});
  CLOSE(ARCUST);
}

// Reads the record by its key and hands the callback the global buffer itself, so what the
// callback assigns is what gets written. A missing customer stops at the assertion, before the
// callback or the write.
void InvoiceFieldsTest::changeCustomer(ULONG id, const std::function<void(ARCUSTRecord&)>& change) {
  use(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = id;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ASSERT_EQ(ERRORCODE(), 0) << "customer " << id << ": " << ERROR();
  change(ARC);
  put(ARCUST);
  CLOSE(ARCUST);
}

void InvoiceFieldsTest::addJob(const std::string& id, const std::string& name, ULONG customer) {
  use(JCHEADER);
  CLEAR(JCHEADER);
  // The number is reserved before the fields are filled, and the add afterwards completes that
  // record.
  ASSERT_TRUE(ReserveAutoNumber(JCHEADER)) << ERROR();
  JCH.JobID = id;
  JCH.JobName = name;
  JCH.CustomerID = customer;
  JCH.Active = 1;
  // Differs from the default income account 4000-00 set in seed, so a test can tell which of the
  // two was used.
  JCH.IncomeControl = "4100-00";
  add(JCHEADER);
  CLOSE(JCHEADER);
}

void InvoiceFieldsTest::changeJob(const std::string& id, const std::function<void(JCHEADERRecord&)>& change) {
  use(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = id;
  GET(JCHEADER, JCH.KEYJOBID);
  ASSERT_EQ(ERRORCODE(), 0) << "job " << id << ": " << ERROR();
  change(JCH);
  put(JCHEADER);
  CLOSE(JCHEADER);
}

// Scans the lines as well as the invoices, since a line may carry a higher invoice ID than any
// stored header. With 40 as the highest header and 42 on a line the result is 43; with both files
// empty it is 1.
ULONG InvoiceFieldsTest::nextInvoiceID() {
  use(ARINVB);
  ULONG highest = 0;
  ScanResult scan = ScanFile(ARINVB, [&] { highest = std::max(highest, static_cast<ULONG>(ARIB.InvoiceID)); });
  EXPECT_FALSE(scan.failed());
  CLOSE(ARINVB);
  use(ARDETB);
  ScanResult lines = ScanFile(ARDETB, [&] { highest = std::max(highest, static_cast<ULONG>(ARDB.INVOICEID)); });
  EXPECT_FALSE(lines.failed());
  CLOSE(ARDETB);
  return highest + 1;
}

// The leading tab leaves the first column empty. The quantity is 1, so the amount serves as both
// price and total and the two agree; the run of eight tabs puts the taxable mark in the thirteenth
// column. The last steps expect the form's message and answer it, so further steps can follow
// directly.
std::string InvoiceFieldsTest::pastedLine(const std::string& amount, BYTE taxable) {
  return "select ?SHEET1 1\nclipboard \"\tWork\t1\t" + amount + "\t" + amount + "\t\t\t\t\t\t\t\t" +
         (taxable ? "Y" : "") + "\"\npress ?PASTEFROMCLIPBOARD\nexpect message \"One new line item was created.\"\nanswer 1\n";
}

void InvoiceFieldsTest::addLine(ULONG invoiceID, const std::string& amount, BYTE taxable) {
  use(ARDETB);
  CLEAR(ARDETB);
  ASSERT_TRUE(ReserveAutoNumber(ARDETB)) << ERROR();
  ARDB.INVOICEID = invoiceID;
  ARDB.Description = "Work";
  ARDB.QUANTITY = Decimal(1);
  // The amount must be text that Decimal::parse can read, as its result is dereferenced at once.
  // With quantity 1 the price, amount and total are the same value.
  ARDB.UNITPRICE = *Decimal::parse(amount);
  ARDB.AMOUNT = *Decimal::parse(amount);
  ARDB.TOTALAMOUNT = *Decimal::parse(amount);
  ARDB.TAXABLE = taxable;
  // The ID filled in by the reservation doubles as the sequence number, so the invoice's other
  // lines need not be read to find one.
  ARDB.SEQUENCENO = ARDB.DETAILID;
  add(ARDETB);
  CLOSE(ARDETB);
}

ULONG InvoiceFieldsTest::addInvoice(ULONG customer, const std::string& jobID) {
  // Asked for before ARINVB is opened here, because nextInvoiceID opens and closes that file
  // itself.
  ULONG id = nextInvoiceID();
  use(ARINVB);
  testsupport::addBatchInvoice({.id = id,
                                .batch = "1",
                                .customer = customer,
                                .date = DATE(1, 15, 2026).serial(),
                                .job = jobID,
                                .shipToType = "None",
                                .taxable = 1});
  CLOSE(ARINVB);
  return id;
}

void InvoiceFieldsTest::changeInvoice(ULONG invoiceID, const std::function<void(ARINVBRecord&)>& change) {
  use(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << "invoice " << invoiceID << ": " << ERROR();
  change(ARIB);
  put(ARINVB);
  CLOSE(ARINVB);
}

// Holds until the test ends, when TearDown restores the length saved in SetUp.
void InvoiceFieldsTest::jobNumberLength(int digits) { JOBIDLEN = static_cast<BYTE>(digits); }

ARINVBRecord InvoiceFieldsTest::invoice(ULONG invoiceID) {
  use(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  // EXPECT and not ASSERT, since a function that returns a value cannot use the fatal form; on a
  // failed read the buffer is still returned, with the failure recorded.
  EXPECT_EQ(ERRORCODE(), 0) << "invoice " << invoiceID << ": " << ERROR();
  // Copied out, because the next use of the file overwrites the global buffer.
  ARINVBRecord stored = ARIB;
  CLOSE(ARINVB);
  return stored;
}

JCHEADERRecord InvoiceFieldsTest::job(const std::string& id) {
  use(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = id;
  GET(JCHEADER, JCH.KEYJOBID);
  EXPECT_EQ(ERRORCODE(), 0) << "job " << id << ": " << ERROR();
  JCHEADERRecord stored = JCH;
  CLOSE(JCHEADER);
  return stored;
}

// Gives the lines in the order the invoice key yields them, each copied from the buffer before the
// scan reads the next. An invoice without lines gives an empty list.
std::vector<ARDETBRecord> InvoiceFieldsTest::lines(ULONG invoiceID) {
  use(ARDETB);
  std::vector<ARDETBRecord> found;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] { found.push_back(ARDB); });
  EXPECT_FALSE(scan.failed());
  CLOSE(ARDETB);
  return found;
}

}  // namespace kv::invoicefields
