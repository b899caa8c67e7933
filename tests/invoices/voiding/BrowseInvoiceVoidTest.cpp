// The voiding window by script: which posted invoices and receipts it
// lists, its limits, tags, and a void posted from it through to the batch
// list of the copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "VoidingFixture.h"
#include "invoices/voiding/VoidRun.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/WindowView.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// Drives the voiding window through recorded scripts and then checks what the run left in the data
// files, in the window views or at a local tax server. A test adds its documents and a limits
// record while the files are open, closes them with closeFiles, and runs the script. Tests that go
// on to read the results from the files call openFiles first. The limits record is how a test
// steers the window: it is stored under the name of the list it belongs to, and its ranges decide
// which documents are listed. The derived search fixture does the adding and closing in its own
// SetUp, so its tests begin directly with the run.
class BrowseInvoiceVoidTest : public VoidingTest {
protected:
  void SetUp() override {
    VoidingTest::SetUp();
    // Both values are emptied again in TearDown, so the next test does not inherit this company or
    // folder.
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    setUser("JD", "Jamie", "Doe", 1, 1);
    OPEN(ARLIMITS);
  }
  void TearDown() override {
    CLOSE(ARLIMITS);
    COMPANYID = "";
    CONTROLPATH = "";
    // Some tests end with the files closed, and a failed ASSERT can leave a test before it reopens
    // them, so they are opened here for the base teardown to run on.
    for (File* file : files()) OPEN(*file);
    VoidingTest::TearDown();
  }

  // The limits of a list: customers `from` to `to`, and a job range when
  // `job` is given.
  static void limits(const char* name, ULONG from, ULONG to, const char* job = "") {
    // Clearing the buffer first leaves every range not set below switched off, so a record from an
    // earlier call cannot add a limit of its own.
    CLEAR(ARLIMITS);
    // An ASSERT in this helper leaves only the helper. The calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(ReserveAutoNumber(ARLIMITS)) << ERROR();
    // The name ties the record to one list: VoidInvoiceLimits for the invoice tab,
    // VoidReceiptLimits for the receipt tab.
    ARL.REPORT = name;
    ARL.SELECTEDCUSTOMERS = 1;
    ARL.CUSTOMERFROM = from;
    ARL.CUSTOMERTO = to;
    // The default empty string has the terminator as its first character, so the job range stays
    // off unless a job is passed. With "O'Neil" both ends of the range become "O'Neil", which
    // admits that one job.
    if (*job) {
      ARL.SELECTEDJOBS = 1;
      ARL.JobFrom = job;
      ARL.JobTo = job;
    }
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Called after the last write or lookup and before the run, so that the script does not start
  // with this test's files and idle connections still open.
  void closeFiles() {
    for (File* file : files()) CLOSE(*file);
    CLOSE(ARLIMITS);
    CloseIdleConnections();
  }
  // The counterpart of closeFiles, needed before invoice() or balance() is used again after a run.
  void openFiles() {
    for (File* file : files()) OPEN(*file);
    OPEN(ARLIMITS);
  }
};

TEST_F(BrowseInvoiceVoidTest, OnlyTheEligibleInvoiceIsListedAndItsVoidLeavesTheList) {
  addPostedInvoice(97741, "120.00", "0.00");
  addPostedInvoice(97742, "60.00", "0.00");
  // GET makes 97742 the current record, and PUT writes back that record with one field changed.
  // Nothing that moves the buffer to another record may come between them.
  CLEAR(ARINV);
  ARI.InvoiceID = 97742;
  GET(ARINV, ARI.KEYINVOICEID);
  // A pending payment of 10.00 on the 60.00 invoice is enough to keep it off the list.
  ARI.PendingPayments = testsupport::money("10.00");
  PUT(ARINV);
  addPostedInvoice(97743, "30.00", "0.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 97743;
  GET(ARINV, ARI.KEYINVOICEID);
  // A nonzero Voided marks the invoice as already voided. In a real void the field holds the
  // number of the counterpart invoice, as the checks at the end of this test show; here 999 only
  // has to be nonzero.
  ARI.Voided = 999;
  PUT(ARINV);
  limits("VoidInvoiceLimits", Acme, Acme);
  closeFiles();
  // Of three invoices one row is expected, which proves that the other two were left out. Because
  // the copy is placed in a batch, the invoices window opens after ?PROCEED and has to be closed
  // before the voiding window is back. The list is then empty, since 97741 now counts as voided
  // too.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 1\n"
              "expect row ?INVOICELIST 1 \"A-97741\"\n"
              "select ?INVOICELIST 1\n"
              "press ?TAGINVOICE\n"
              "expect row ?INVOICELIST 1 \"~Checkon.ico\"\n"
              "press ?POST\n"
              "window \"Voiding Options\"\n"
              "type ?GLTRANSDESC \"dup\"\n"
              "check ?PLACECOPYINBATCH\n"
              "type ?ARBATCHID \"23\"\n"
              "press ?PROCEED\n"
              "window \"Accounts Receivable Invoices\"\n"
              "close\n"
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 0\n"
              "press ?CLOSE\n"
              "expect closed 1\n");
  // The record checks below mean something only if the script ran to its end, so a failed run
  // stops the test here with the script's own message.
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  openFiles();
  ARINVRecord original = invoice(97741);
  // Voided is used next as the number of the reversal to read, so a zero has to stop the test
  // first.
  ASSERT_NE(original.Voided, 0u);
  ARINVRecord reversal = invoice(original.Voided);
  EXPECT_EQ(reversal.Description.str(), "dup");
  // The reversal carries the original's amount with its sign turned, 120.00 to -120.00, and the
  // two records point at each other through Voided.
  EXPECT_EQ(Decimal(reversal.Amount), testsupport::money("-120.00"));
  EXPECT_EQ(reversal.Voided, 97741u);
  // One invoice was tagged, so the batch holds one copy.
  EXPECT_EQ(batchInvoices(InvoiceBatch).size(), 1u);
}

// The demo company's customer Granite Falls Paving has two invoices and two
// receipts to void, one invoice in the closed period 2601 and one receipt
// in the locked period 2602; its third invoice is paid and not listed.
// Voiding the closed period's invoice posts its reversal into the session's
// open period and takes the invoice off the customer's balance.
TEST_F(BrowseInvoiceVoidTest, TheDemoCompanysDocumentsAreListedAndItsClosedPeriodsInvoiceIsVoided) {
  constexpr ULONG granite = 500;
  // The mark is "!" for a document in either a closed or a locked period: invoice 50001 lies in
  // closed 2601 and receipt 55002 in locked 2602. The other two documents give an empty mark.
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Invoices, {50001}), "!");
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Invoices, {50002}), "");
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Receipts, {55001}), "");
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Receipts, {55002}), "!");
  // The script looks at both tabs, so each list needs its own limits record.
  limits("VoidInvoiceLimits", granite, granite);
  limits("VoidReceiptLimits", granite, granite);
  // Read before the void as a baseline, so the last check depends on the change in the balance and
  // not on the demo company's actual figure.
  Decimal owed = balance(granite);
  closeFiles();
  // The script returns to the first tab before tagging, because ?TAGINVOICE works on the invoice
  // list. No batch is chosen in the options here, so ?PROCEED leads straight back to the voiding
  // window, where GF-5002 has moved up to row 1.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 2\n"
              "expect row ?INVOICELIST 1 \"GF-5001\"\n"
              "expect row ?INVOICELIST 2 \"GF-5002\"\n"
              "select ?SHEET 2\n"
              "expect rows ?RECEIPTLIST 2\n"
              "expect row ?RECEIPTLIST 1 \"D55001\"\n"
              "expect row ?RECEIPTLIST 2 \"D55002\"\n"
              "select ?SHEET 1\n"
              "select ?INVOICELIST 1\n"
              "press ?TAGINVOICE\n"
              "press ?POST\n"
              "window \"Voiding Options\"\n"
              "type ?GLTRANSDESC \"keyed twice\"\n"
              "press ?PROCEED\n"
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 1\n"
              "expect row ?INVOICELIST 1 \"GF-5002\"\n"
              "press ?CLOSE\n"
              "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  openFiles();
  ARINVRecord original = invoice(50001);
  ASSERT_NE(original.Voided, 0u);
  ARINVRecord reversal = invoice(original.Voided);
  EXPECT_EQ(reversal.Voided, 50001u);
  EXPECT_EQ(reversal.Description.str(), "keyed twice");
  EXPECT_EQ(Decimal(reversal.Amount), testsupport::money("-860.00"));
  // The reversal is posted in 2603 although the original belongs to 2601, so nothing is added to
  // the closed period.
  EXPECT_EQ(reversal.FPPosted, 2603);
  // The two amounts, 860.00 and -860.00, cancel out, and both invoices end with the same pay
  // status.
  EXPECT_EQ(original.PayStatusFlag.view(), "P");
  EXPECT_EQ(reversal.PayStatusFlag.view(), "P");
  EXPECT_EQ(balance(granite), owed - testsupport::money("860.00"));
}

TEST_F(BrowseInvoiceVoidTest, AJobLimitWithAQuoteListsThatJobsReceiptsOnly) {
  // The two receipts share customer and period, so the job is the only limit that can separate
  // them. The apostrophe matters because it would end a quoted literal early if the job were put
  // into a filter unescaped.
  testsupport::addReceipt({.number = 975301, .customer = Acme, .amount = "10.00", .job = "O'Neil", .period = 2603});
  testsupport::addReceipt({.number = 975302, .customer = Acme, .amount = "20.00", .job = "OTHER", .period = 2603});
  limits("VoidReceiptLimits", Acme, Acme, "O'Neil");
  closeFiles();
  // One row proves that OTHER was left out, and the job shown in it proves that the right receipt
  // stayed.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "select ?SHEET 2\n"
              "expect rows ?RECEIPTLIST 1\n"
              "expect row ?RECEIPTLIST 1 \"O'Neil\"\n"
              "close\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The receipt list reads by the key of its first customer, reference or
// job range, from the range's first value to its last, and still tests
// every limit: each range lists exactly the receipts within it.
TEST_F(BrowseInvoiceVoidTest, TheReceiptListReadsByTheKeyOfItsFirstRangeAndKeepsOnlyTheReceiptsWithin) {
  testsupport::addCustomer({.id = Acme + 1, .name = "Birch Lumber", .active = 1});
  testsupport::addCustomer({.id = Acme + 2, .name = "Cedar Homes", .active = 1});
  struct Receipt {
    ULONG number, customer;
    const char* job;
    LONG date;
  };
  // Customer Acme + 1 and job J-300 each occur twice, and the dates run from 2 to 9 March, so each
  // case below picks a different subset of the four receipts.
  for (const Receipt& r : {Receipt{975501, Acme, "J-100", DATE(3, 2, 2026)},
                           Receipt{975502, Acme + 1, "J-200", DATE(3, 3, 2026)},
                           Receipt{975503, Acme + 2, "J-300", DATE(3, 4, 2026)},
                           Receipt{975504, Acme + 1, "J-300", DATE(3, 9, 2026)}}) {
    testsupport::addReceipt({.number = r.number, .customer = r.customer, .date = r.date, .amount = "10.00",
                             .job = r.job, .period = 2603});
  }
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything from the test.
    void (*limit)(ARLIMITSRecord&);
    int rows;
  };
  // The customer case admits only Acme + 1, which has receipts 975502 and 975504, so two rows. The
  // last case admits only 9 March, which is 975504 alone, so one row.
  const Case cases[] = {
      {"customers", [](ARLIMITSRecord& l) { l.SELECTEDCUSTOMERS = 1, l.CUSTOMERFROM = Acme + 1, l.CUSTOMERTO = Acme + 1; }, 2},
      {"references", [](ARLIMITSRecord& l) {
         // Both ends of the range are included: 975502 and 975503 are listed, 975501 and 975504
         // are not.
         l.SELECTEDREF = 1, l.REFFROM = testsupport::money("975502"), l.REFTO = testsupport::money("975503");
       }, 2},
      {"jobs and a date", [](ARLIMITSRecord& l) {
         // Jobs J-200 to J-300 alone would admit 975502, 975503 and 975504. The dates below, 1 to
         // 5 March, then drop 975504 of 9 March and leave two, which shows that the second limit
         // is tested as well as the first.
         l.SELECTEDJOBS = 1, l.JobFrom = "J-200", l.JobTo = "J-300";
         l.SELECTEDDATES = 1, l.DATEFROM = DATE(3, 1, 2026), l.DATETO = DATE(3, 5, 2026);
       }, 2},
      {"a date alone", [](ARLIMITSRecord& l) { l.SELECTEDDATES = 1, l.DATEFROM = DATE(3, 9, 2026), l.DATETO = DATE(3, 9, 2026); }, 1},
  };
  // One limits record is added once and rewritten for each case, so the window finds a single
  // record under this name.
  CLEAR(ARLIMITS);
  ASSERT_TRUE(ReserveAutoNumber(ARLIMITS)) << ERROR();
  ARL.REPORT = "VoidReceiptLimits";
  ADD(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Kept in a local because the loop clears the ARL buffer on each pass.
  const ULONG id = ARL.LimitID;
  for (const Case& c : cases) {
    // From the second pass on, the files are closed here, since the pass before closed them for
    // its run.
    openFiles();
    CLEAR(ARLIMITS);
    ARL.LimitID = id;
    // Reads the record so that it is the current one when PUT rewrites it below.
    GET(ARLIMITS, ARL.KEYLIMITID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Starting from an empty record keeps the ranges of the case before out of this one. The
    // assignment to ARL replaces the whole buffer, so the number and the name have to be filled in
    // again first.
    ARLIMITSRecord limit{};
    limit.LimitID = id;
    limit.REPORT = "VoidReceiptLimits";
    c.limit(limit);
    ARL = limit;
    PUT(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    closeFiles();
    Run r = run("BrowseInvoiceVoid", 0,
                "window \"Automatic Invoice/Receipt Voiding\"\n"
                "select ?SHEET 2\n"
                "expect rows ?RECEIPTLIST " + std::to_string(c.rows) + "\n"
                "close\n");
    // An EXPECT with the case's name lets the remaining cases run and tells which one failed.
    EXPECT_EQ(r.result.status, 0) << c.name << ": " << r.result.failure;
  }
  openFiles();
}

// With the sales-tax service set up, posting the void of two invoices
// voids at our loopback tax server the one document that carries a tax
// transaction, once, and nothing for the invoice without one.
TEST_F(BrowseInvoiceVoidTest, TheVoidOfAnInvoiceWithATaxTransactionVoidsItsDocumentAtTheTaxService) {
  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("tax_service_server.py");
  // The server is shared, and the test counts the logged requests exactly, so it is reset before
  // the answer is set up.
  server.reset();
  ASSERT_NE(server.port(), 0);
  // The path carries the invoice's own transaction code: TX-97761 belongs to invoice 97761 added
  // below.
  const std::string documentPath = "/api/v2/companies/default/transactions/TX-97761/void";
  server.answer(nlohmann::json::array({{{"method", "POST"}, {"path", documentPath}, {"status", 200}, {"reason", "OK"},
                                        {"body", R"({"code":"TX-97761","status":"Cancelled"})"}}}));
  // INIPATH is pointed at the test's folder before the settings are stored, and the old value is
  // kept to be put back after the run.
  std::string savedIniPath = INIPATH.str();
  INIPATH = folder;
  // The resolve setting below joins this name and port with the loopback address. Requests
  // therefore keep the name tax.test, while the connection goes to the local server on whatever
  // port it was given.
  std::string host = "tax.test:" + std::to_string(server.port());
  for (const auto& [entry, value] :
       {std::pair<std::string, std::string>{"TaxServiceEnabled", "1"}, {"TaxServiceHost", host},
        {"TaxServiceAccount", "1100223344"}, {"TaxServiceLicenseKey", "0ae24b0c2c9def2c"},
        {"TaxServiceCABundle", server.file("test-ca.pem")},
        {"TaxServiceResolve", host + ":127.0.0.1"}}) {
    testsupport::SetInstallationSetting(entry, value);
  }
  addPostedInvoice(97761, "100.00", "7.00");
  addPostedInvoice(97762, "50.00", "0.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 97762;
  GET(ARINV, ARI.KEYINVOICEID);
  // Without a transaction code this invoice has nothing to void at the tax service, yet it must
  // still be voided in the files.
  ARI.TaxTransactionCode = "";
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  limits("VoidInvoiceLimits", Acme, Acme);
  closeFiles();
  // ?TAGINVOICE acts on the selected row, so each row is selected before it is tagged. Posting
  // opens the communication window, which has to be closed before the voiding window returns with
  // both invoices gone.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 2\n"
              "select ?INVOICELIST 1\n"
              "press ?TAGINVOICE\n"
              "select ?INVOICELIST 2\n"
              "press ?TAGINVOICE\n"
              "press ?POST\n"
              "window \"Voiding Options\"\n"
              "type ?GLTRANSDESC \"entered twice\"\n"
              "press ?PROCEED\n"
              "window \"Communicating with Avalara\"\n"
              "press ?CLOSE\n"
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 0\n"
              "press ?CLOSE\n"
              "expect closed 1\n");
  // Put back before the ASSERT below, which would leave the test after a failed run.
  INIPATH = savedIniPath;
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<nlohmann::json> sent = server.logged("requests.log");
  // Exactly one request shows both that 97761's document was voided once and that nothing was sent
  // for 97762.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["method"].get<std::string>() + " " + sent[0]["path"].get<std::string>(), "POST " + documentPath);
  // The log keeps the body as a string, so it is parsed again. Comparing parsed values ignores
  // spacing and member order but still fails on an extra member.
  EXPECT_EQ(nlohmann::json::parse(sent[0]["body"].get<std::string>()), nlohmann::json::parse(R"({"code":"DocVoided"})"));
  openFiles();
  EXPECT_NE(invoice(97761).Voided, 0u);
  EXPECT_NE(invoice(97762).Voided, 0u);
}

TEST_F(BrowseInvoiceVoidTest, UntagAllUndoesTheTagsAndAPostNeedsATag) {
  addPostedInvoice(97744, "10.00", "0.00");
  addPostedInvoice(97745, "20.00", "0.00");
  limits("VoidInvoiceLimits", Acme, Acme);
  closeFiles();
  // The icon alone would show only that the row is drawn untagged. The refusal by ?POST shows that
  // no tag is left behind it either.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "expect rows ?INVOICELIST 2\n"
              "select ?INVOICELIST 2\n"
              "press ?TAGINVOICE\n"
              "expect row ?INVOICELIST 2 \"~Checkon.ico\"\n"
              "press ?UNTAGALLINVOICES\n"
              "expect row ?INVOICELIST 2 \"~Checkoff.ico\"\n"
              "press ?POST\n"
              "expect message \"Please select at least one Invoice\"\n"
              "answer 1\n"
              "close\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The headings as the user saw them after each step, for the list `use`.
std::vector<std::vector<std::string>> headingsSeen(const testsupport::WatchedRun& run, std::string_view use) {
  std::vector<std::vector<std::string>> seen;
  for (const WindowView& view : run.seen) {
    // Views of windows without this list are skipped. One entry is added for each view that has
    // it, so equal headings can follow one another.
    if (const ControlView* list = view.find(use)) seen.push_back(list->headings);
  }
  return seen;
}

TEST_F(BrowseInvoiceVoidTest, AHeadingSortsItsColumnAndMarksTheWayAndTheEvenRowsAreShaded) {
  testsupport::addCustomer({.id = Acme + 1, .name = "Bolt Works", .active = 1});
  addPostedInvoice(97746, "10.00", "0.00");
  addPostedInvoice(97747, "30.00", "0.00");
  // The amount of 20.00 lies between the two Acme invoices, so sorting by amount gives a different
  // order from sorting by name either way.
  testsupport::addInvoice({.id = 97748, .customer = Acme + 1, .number = "C-1", .amount = "20.00",
                           .payStatus = "O", .period = 2603});
  limits("VoidInvoiceLimits", Acme, Acme + 1);
  closeFiles();
  GLO.LISTBOXGREENBAR = 0xC0FFC0;
  // The list opens by name ascending: A-97746, A-97747, C-1. The click on heading 4 turns it
  // round, which puts C-1 first and leaves A-97746 ahead of A-97747 within the same name. The
  // click on heading 8 sorts by amount: 10.00, 20.00, 30.00, so A-97746, C-1, A-97747.
  testsupport::WatchedRun r = testsupport::RunWatched("BrowseInvoiceVoid", 0,
                                                      "window \"Automatic Invoice/Receipt Voiding\"\n"
                                                      "expect row ?INVOICELIST 1 \"A-97746\"\n"
                                                      "expect row ?INVOICELIST 3 \"C-1\"\n"
                                                      "select ?INVOICELIST 2\n"
                                                      "header ?INVOICELIST 4\n"
                                                      "expect row ?INVOICELIST 1 \"C-1\"\n"
                                                      "expect row ?INVOICELIST 2 \"A-97746\"\n"
                                                      "header ?INVOICELIST 8\n"
                                                      "expect row ?INVOICELIST 1 \"A-97746\"\n"
                                                      "expect row ?INVOICELIST 3 \"A-97747\"\n"
                                                      "close\n");
  // Switched off before the ASSERT, so a failed run does not leave the shading on for later tests.
  GLO.LISTBOXGREENBAR = 0;
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::vector<std::string>> seen = headingsSeen(r, "?INVOICELIST");
  // The opening and the two clicks make at least three views, and front() and back() need a list
  // that is not empty.
  ASSERT_GE(seen.size(), 3u);
  // Headings are counted from 0 here but from 1 in the script, so heading 4 is index 3 and heading
  // 8 is index 7.
  EXPECT_EQ(seen.front()[3], "Name[+]");
  // After the click on "Name[+]": descending; after the click on Amount:
  // ascending, and Name plain again.
  std::vector<std::string> last = seen.back();
  EXPECT_EQ(last[3], "Name");
  EXPECT_EQ(last[7], "Amount[+]");
  bool sawDescending = false;
  // The descending state lies somewhere between the first and the last view, at no fixed position,
  // so all views are searched for it.
  for (const auto& headings : seen) sawDescending = sawDescending || headings[3] == "Name[-]";
  EXPECT_TRUE(sawDescending);
  // Only row 2 of the three takes the shading colour; -1 stands for a row without a colour of its
  // own.
  EXPECT_EQ(r.rowBackgrounds("?INVOICELIST"), (std::vector<long>{-1, 0xC0FFC0, -1}));
}

// Acme's invoices A-97746 and A-97747 and Bolt Works' C-1, listed in that
// order.
class VoidListSearchTest : public BrowseInvoiceVoidTest {
protected:
  void SetUp() override {
    BrowseInvoiceVoidTest::SetUp();
    testsupport::addCustomer({.id = Acme + 1, .name = "Bolt Works", .active = 1});
    addPostedInvoice(97746, "10.00", "0.00");
    addPostedInvoice(97747, "30.00", "0.00");
    testsupport::addInvoice({.id = 97748, .customer = Acme + 1, .number = "C-1", .amount = "20.00",
                             .payStatus = "O", .period = 2603});
    // The range takes in both customers. The files are closed only after this, because adding the
    // records needs them open.
    limits("VoidInvoiceLimits", Acme, Acme + 1);
    closeFiles();
  }
};

// Each find is shown by tagging the row it selected.
TEST_F(VoidListSearchTest, FindNextWantsCriteriaAndSearchesOnFromTheSelectedRowThenFromTheTop) {
  // The first two finds are refused, before and after a type is chosen, because nothing has been
  // entered. "bolt" finds row 3 whatever its case. From there "a-97747" has nothing below it, so
  // the window asks, and answer 1 goes on from the top to row 2. An amount of 99.00 is in no row
  // even after going round. For 10.00 the only match, row 1, lies above the selected row, and
  // answer 2 declines to go round, so row 1 stays untagged.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "press ?FIND\n"
              "expect message \"Please enter search critera first.\"\n"
              "answer 1\n"
              "select ?SEARCHTYPEINV 5\n"
              "press ?FIND\n"
              "expect message \"Please enter search critera first.\"\n"
              "answer 1\n"
              "type ?SEARCHSTRING \"bolt\"\n"
              "press ?FIND\n"
              "press ?TAGINVOICE\n"
              "expect row ?INVOICELIST 3 \"~Checkon.ico\"\n"
              "select ?SEARCHTYPEINV 1\n"
              "expect field ?SEARCHTYPEREC \"Receipt #\"\n"
              "type ?SEARCHSTRING \"a-97747\"\n"
              "press ?FIND\n"
              "expect message \"Do you want to search again\"\n"
              "answer 1\n"
              "press ?TAGINVOICE\n"
              "expect row ?INVOICELIST 2 \"~Checkon.ico\"\n"
              "select ?SEARCHTYPEINV 3\n"
              "type ?SEARCHAMOUNT \"99.00\"\n"
              "press ?FIND\n"
              "expect message \"Do you want to search again\"\n"
              "answer 1\n"
              "expect message \"No invoice matching the search criteria |was found.\"\n"
              "answer 1\n"
              "type ?SEARCHAMOUNT \"10.00\"\n"
              "press ?FIND\n"
              "expect message \"Do you want to search again\"\n"
              "answer 2\n"
              "expect row ?INVOICELIST 1 \"~Checkoff.ico\"\n"
              "close\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A type shows its own entry, and the other tab the matching type.
TEST_F(VoidListSearchTest, ADateTypeShowsTheDateEntryAndTheReceiptTabsDateType) {
  // Being asked to search again, and not to enter criteria, shows that the date picked in the
  // calendar was taken. No listed invoice has that date, so going round from the top ends in the
  // second message.
  testsupport::WatchedRun r = testsupport::RunWatched("BrowseInvoiceVoid", 0,
                                                      "window \"Automatic Invoice/Receipt Voiding\"\n"
                                                      "select ?SEARCHTYPEINV 2\n"
                                                      "expect field ?SEARCHTYPEREC \"Receipt Date\"\n"
                                                      "expect visible ?SEARCHDATE\n"
                                                      "expect hidden ?SEARCHSTRING\n"
                                                      "expect hidden ?SEARCHAMOUNT\n"
                                                      "press ?CALENDAR\n"
                                                      "calendar \"2026-03-02\"\n"
                                                      "press ?FIND\n"
                                                      "expect message \"Do you want to search again\"\n"
                                                      "answer 1\n"
                                                      "expect message \"No invoice matching\"\n"
                                                      "answer 1\n"
                                                      "close\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The receipt tab finds a receipt by its number, searching on from the
// highlighted first row.
TEST_F(BrowseInvoiceVoidTest, TheReceiptTabFindsAReceiptByItsNumber) {
  testsupport::addReceipt({.number = 975401, .customer = Acme, .amount = "10.00", .period = 2603});
  testsupport::addReceipt({.number = 975402, .customer = Acme, .amount = "20.00", .period = 2603});
  testsupport::addReceipt({.number = 975403, .customer = Acme, .amount = "30.00", .period = 2603});
  limits("VoidReceiptLimits", Acme, Acme);
  closeFiles();
  // The match in row 3 lies below the starting row, so no question about searching again comes up.
  // The tag then shows which row the find selected.
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "select ?SHEET 2\n"
              "select ?SEARCHTYPEREC 1\n"
              "type ?SEARCHSTRING \"975403\"\n"
              "press ?FIND\n"
              "press ?TAGRECEIPT\n"
              "expect row ?RECEIPTLIST 3 \"~Checkon.ico\"\n"
              "close\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Send To hands the send-to window the list as shown, under its title.
TEST_F(VoidListSearchTest, SendToWritesTheListedInvoices) {
  // Written into the test's own folder, and the same path is typed into the send-to window by the
  // script.
  std::filesystem::path file = std::filesystem::path(folder) / "void.csv";
  Run r = run("BrowseInvoiceVoid", 0,
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "press ?SENDTO:INVOICELIST\n"
              "window \"Send List Contents To\"\n"
              "expect field ?LOC:Heading \"Invoices to Void\"\n"
              "type ?LOC:FileName \"" + file.string() + "\"\n"
              "press ?OK\n"
              "window \"Automatic Invoice/Receipt Voiding\"\n"
              "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // Opened as binary so that the text is checked just as it was written.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("A-97746"), std::string::npos) << text.str();
  // The name followed directly by a comma and the number shows that the columns are written side
  // by side, and that the second customer's row is in the file too.
  EXPECT_NE(text.str().find("Bolt Works,C-1"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace kv
