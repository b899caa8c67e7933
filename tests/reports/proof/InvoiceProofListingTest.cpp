// The invoice proof listing run on tagged invoice batches: its pages against
// golden dumps (today fixed), a prepaid card invoice with its tax rate and
// totals, the progress section with its job figures, the format's
// selection, and the "Nothing to Print..." message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/JCHEADER.h"
#include "tests/support/RecordBuilders.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/proof/InvoiceProofSelection.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace InvoiceProofListingTestInternal {

using testsupport::money;

// The reports run under this date, and addInvoice fixes its own dates around it, so the golden
// pages compare equal on whatever day the tests run. Moving it means making the golden dumps
// again.
const LONG Today = DATE(6, 1, 2025);

// One batch invoice as the tests spell it. The first four fields have no default and should be
// given each time. Designated initialisers must follow the order declared here, so a new field
// goes where the existing calls still compile. The tests use type 0 for a trade invoice, 2 for a
// progress billing and 3 for a retention billing.
struct Invoice {
  ULONG id;
  USHORT batch;
  ULONG customer;
  const char* number;
  BYTE type = 0;
  const char* amount = "0";
  const char* tax = "0";
  const char* job = "";
  const char* retention = "0";
  // Only the value 1 makes addInvoice fill in a paid date; an invoice left at 0 gets a paid date
  // of zero.
  BYTE prepaid = 0;
  const char* check = "";
  const char* taxCode = "";
};

// Each test writes its customers, batches, invoices and lines with the add helpers, stores a
// format, tags batches and runs the report by the format's id; it then reads what the scripted
// user kept of the pages, dialogs and messages. Adding a batch is not enough to print it: tag must
// name it as well.
class InvoiceProofListingTest : public FileSetReportTest {
protected:
  InvoiceProofListingTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &ARBATCH, &ARINVB, &ARDETB, &CSAUTHB, &JCHEADER}, Today) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    // The tag queue is emptied before and after a test, so that batches tagged by one cannot bring
    // invoices into the listing of another.
    TAGQUE.Free();
  }
  void TearDown() override {
    TAGQUE.Free();
    FileSetReportTest::TearDown();
  }

  // CLEAR comes first in the add helpers because the record buffer is shared, and a field not set
  // here would otherwise keep its value from the previous add. The ASSERT at the end leaves only
  // the helper: the test is marked as failed but runs on.
  void addBatch(USHORT id, const char* description) {
    CLEAR(ARBATCH);
    ARB.BatchID = id;
    ARB.Description = description;
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Dates are the same for every invoice: dated 5/30/25, due 30 days later on 6/29/25 and, when
  // prepaid is 1, paid on 6/5/25, which is the date the card test looks for.
  void addInvoice(const Invoice& i) {
    testsupport::addBatchInvoice({.id = i.id,
                                  .batch = std::to_string(i.batch),
                                  .customer = i.customer,
                                  .number = i.number,
                                  .type = i.type,
                                  .date = DATE(5, 30, 2025).serial(),
                                  .due = DATE(6, 29, 2025).serial(),
                                  .paid = i.prepaid == 1 ? DATE(6, 5, 2025).serial() : 0,
                                  .amount = i.amount,
                                  .retention = i.retention,
                                  .tax = i.tax,
                                  .taxCode = i.taxCode,
                                  .job = i.job,
                                  .check = i.check,
                                  .prepaid = i.prepaid});
  }
  // The quantity is fixed at 1, so unit price and amount agree. Nothing here updates the invoice,
  // so the caller has to keep its amount equal to the lines plus tax.
  void addLine(ULONG detail, ULONG invoice, const char* item, const char* amount, BYTE taxable) {
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    ARDB.INVOICEID = invoice;
    ARDB.ItemID = item;
    ARDB.Description = std::string("Supply of ") + item;
    ARDB.QUANTITY = money("1");
    ARDB.UNITPRICE = money(amount);
    ARDB.AMOUNT = money(amount);
    ARDB.TAXABLE = taxable;
    ARDB.IncomeAccount = "4000";
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addTextLine(ULONG detail, ULONG invoice, const std::string& text) {
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    ARDB.INVOICEID = invoice;
    ARDB.TEXTFLAG = 1;
    ARDB.TEXT = text;
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The invoice id doubles as the record id, which allows for one card to an invoice.
  void addCard(ULONG invoice, const char* storedNumber, const char* code) {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = invoice;
    CSAB.INVOICEID = invoice;
    CSAB.CARDTYPE = "VISA";
    CSAB.CARDNO = storedNumber;
    CSAB.AUTHCODE = code;
    ADD(CSAUTHB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addJob(const char* id, const char* name, const char* contract, const char* billed, const char* retained) {
    CLEAR(JCHEADER);
    // Numbers the jobs 1, 2, 3 from the count on file, which holds as long as no test deletes a
    // job.
    JCH.RecordID = static_cast<ULONG>(RECORDS(JCHEADER) + 1);
    JCH.JobID = id;
    JCH.JobName = name;
    JCH.CurrentContract = money(contract);
    JCH.Billed = money(billed);
    JCH.Retained = money(retained);
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The format object writes through to the record f, so returning f carries the title, kind and
  // type set through it. The record starts zeroed, which leaves the customer selection off. Type
  // "B" lets both trade and progress invoices in; "T" keeps trade invoices only.
  static ARLIMITSRecord everyInvoice(ULONG id, const char* type = "B") {
    ARLIMITSRecord f{};
    InvoiceProofFormat format(f);
    format.Id() = id;
    format.Kind() = InvoiceProofKind;
    format.Title() = "Monthly";
    format.InvoiceType() = type;
    f.PRINTORDER = "E";
    f.ORIENTATION = "P";
    return f;
  }
  // Replaces the earlier tags instead of adding to them; an empty list leaves nothing tagged.
  void tag(std::initializer_list<USHORT> batches) {
    TAGQUE.Free();
    for (USHORT b : batches) {
      TAGQUE.ID = b;
      TAGQUE.Add();
    }
  }
  // Only the id is handed over, so the format must have been stored with addFormat under the same
  // id first.
  int runFormat(ULONG id) { return runReport("PrintARIProof", id); }

  // Customer 901 "Acme" with invoice 501 "INV-1" in batch 7: one taxable
  // line of 100.00, 6.50 of tax under code OH, prepaid by card.
  void addAcmeInvoice() {
    testsupport::addCustomer({.id = 901, .name = "Acme", .address = "12 Quarry Road", .city = "Columbus",
                              .state = "OH", .zip = "43004"});
    addBatch(7, "June counter sales");
    // The amount includes the tax: 100.00 + 6.50 = 106.50. The tax on the single taxable line of
    // 100.00 comes to the 6.50% that the listing shows beside the code.
    addInvoice({.id = 501, .batch = 7, .customer = 901, .number = "INV-1", .amount = "106.50", .tax = "6.50",
                .prepaid = 1, .taxCode = "OH"});
    addLine(1, 501, "PIPE-2", "100.00", 1);
    addCard(501, "****1111", "A1B2");
  }
};

// The prepaid card invoice: its heading, the subtotal, the tax with its
// code and rate, the card's last four digits and authorisation, its total
// and the batch's; the PDF takes the listing's own name.
TEST_F(InvoiceProofListingTest, APrepaidCardInvoiceShowsItsTaxRateCardAndTotals) {
  addAcmeInvoice();
  addFormat(everyInvoice(1));
  tag({7});
  // The answers must be in place before the run, because the report asks for them while it is
  // running: first what to do with the preview, then the file to write, then the closing message.
  user.previewAnswer = PreviewAnswer::Pdf;
  std::filesystem::path pdf = pdfFolder / "Invoice Proof List.pdf";
  user.fileAnswers = {pdf.string()};
  user.messageAnswers = {2};  // no need to view the PDF
  ASSERT_EQ(runFormat(1), 1);
  expectGoldenDump("invoice-proof-trade-pages.txt", pageDumpOf(user.keptPages));
  // The two blanks in "Paid on:  6/5/25" are deliberate: a month of one digit is padded to the
  // width of two, as the 12/5/25 case in ProofTextsTest shows.
  for (const char* text : {"Receivables Trade Invoice Proof Listing", "901 - Acme", "INV-1 (501)", "Subtotal",
                           "Tax Total", "(OH 6.50%)", "Card: *1111  Auth: A1B2", "Paid on:  6/5/25",
                           "Total this Invoice", "Batch Totals:", "Trade Totals for this Proof Listing:",
                           "Accounts Receivable > Invoices > Proof List Tagged Batches", "Report Title: Monthly"}) {
    EXPECT_TRUE(shows(text)) << text << "\n" << pagesText();
  }
  EXPECT_EQ(pagesText().find("****"), std::string::npos) << "never the stored mask";
  // The format allows progress billings, but the batch holds none, so that section must not print
  // even its heading.
  EXPECT_EQ(pagesText().find("Progress Billing Proof Listing"), std::string::npos);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_NE(user.dialogs[0].fileName.find("Invoice Proof List.pdf"), std::string::npos) << user.dialogs[0].fileName;
  EXPECT_TRUE(std::filesystem::exists(pdf)) << pdf;
}

// A check-paid invoice names its check; an open one shows neither; the
// batch and section totals add both, each less its retention.
TEST_F(InvoiceProofListingTest, BatchTotalsBillEachInvoiceLessItsRetention) {
  addAcmeInvoice();
  // Prepaid with a check number and no card record, so the listing names the check. It bills
  // 200.00 - 20.00 = 180.00.
  addInvoice({.id = 502, .batch = 7, .customer = 901, .number = "INV-2", .amount = "200.00", .retention = "20.00",
              .prepaid = 1, .check = "8812"});
  addLine(2, 502, "VALVE-1", "200.00", 0);
  // Prepaid stays 0 here, which is what makes the listing print "Open".
  addInvoice({.id = 503, .batch = 7, .customer = 901, .number = "INV-3", .amount = "50.00"});
  addLine(3, 503, "CAP-1", "50.00", 0);
  addFormat(everyInvoice(1));
  tag({7});
  ASSERT_EQ(runFormat(1), 1);
  EXPECT_TRUE(shows("Check#: 8812"));
  EXPECT_TRUE(shows("Open"));
  const std::string dump = pageDumpOf(user.keptPages);
  EXPECT_TRUE(testsupport::figureBeside(dump, "Batch Total Billed", "336.50")) << "106.50 + 180.00 + 50.00";
  // The first invoice total after INV-2's line is its own.
  const std::size_t second = dump.find("INV-2 (502)");
  ASSERT_NE(second, std::string::npos) << dump;
  // Cutting the dump here leaves out INV-1 and its total of 106.50, which would otherwise be the
  // first "Total this Invoice" found.
  const std::string fromSecond = dump.substr(second);
  EXPECT_TRUE(testsupport::figureBeside(fromSecond, "Total this Invoice", "180.00")) << "200.00 less 20.00 retention";
  EXPECT_TRUE(shows("Retention"));
}

// The progress section: the job to date with this billing counted in, its
// per cents, and a retention billing that bills nothing and reconciles its
// amount; a job without a contract shows no per cent.
TEST_F(InvoiceProofListingTest, ProgressBillingsShowTheirJobsToDate) {
  testsupport::addCustomer({.id = 902, .name = "Birchwood Builders"});
  addBatch(8, "June billings");
  // Nothing was billed before, so this billing and the job to date give the same share: 2,000.00 /
  // 10,000.00 = 20%.
  addJob("J-100", "Library annex", "10000.00", "0", "0");
  // A contract of zero leaves nothing to divide by, the case in which the per cent is left blank.
  addJob("J-200", "Shed", "0", "0", "0");
  addInvoice({.id = 601, .batch = 8, .customer = 902, .number = "PB-1", .type = 2, .amount = "2000.00",
              .tax = "100.00", .job = "J-100", .retention = "200.00"});
  // Bills 150.00 of the 200.00 that PB-1 retains on the same job, so it must not count as new
  // billing to date.
  addInvoice({.id = 602, .batch = 8, .customer = 902, .number = "RB-1", .type = 3, .amount = "150.00", .job = "J-100"});
  addInvoice({.id = 603, .batch = 8, .customer = 902, .number = "PB-2", .type = 2, .amount = "500.00", .job = "J-200"});
  addFormat(everyInvoice(2));
  tag({8});
  ASSERT_EQ(runFormat(2), 1);
  expectGoldenDump("invoice-proof-progress-pages.txt", pageDumpOf(user.keptPages));
  EXPECT_TRUE(shows("Progress Billing Proof Listing"));
  EXPECT_FALSE(shows("Receivables Trade Invoice Proof Listing")) << "only the progress section, on the first page";
  EXPECT_TRUE(shows("Library annex"));
  EXPECT_TRUE(shows("20%")) << "2,000.00 of 10,000.00 this billing and to date\n" << pagesText();
  EXPECT_TRUE(shows("10%")) << "200.00 retained of 2,000.00 billed";
  EXPECT_TRUE(shows("Progress Totals for this Proof Listing:"));
}

// The format takes trade invoices only, of the customers in its range.
TEST_F(InvoiceProofListingTest, TheFormatSelectsByTypeAndCustomer) {
  addAcmeInvoice();
  testsupport::addCustomer({.id = 902, .name = "Birchwood Builders"});
  addInvoice({.id = 504, .batch = 7, .customer = 902, .number = "INV-9", .amount = "75.00"});
  addLine(4, 504, "NUT-1", "75.00", 0);
  // Each unwanted invoice fails one test only: INV-9 is a trade invoice of a customer outside the
  // range, while PB-5 belongs to a customer inside it but is a progress billing. Either filter
  // failing alone would therefore show.
  addInvoice({.id = 605, .batch = 7, .customer = 901, .number = "PB-5", .type = 2, .amount = "10.00"});
  ARLIMITSRecord f = everyInvoice(3, "T");
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 900;
  // Acme is customer 901 itself, so the listing of INV-1 also proves that the upper end of the
  // range is included.
  f.CUSTOMERTO = 901;
  addFormat(f);
  tag({7});
  ASSERT_EQ(runFormat(3), 1);
  EXPECT_TRUE(shows("INV-1 (501)"));
  EXPECT_FALSE(shows("INV-9 (504)"));
  EXPECT_FALSE(shows("PB-5 (605)"));
  EXPECT_TRUE(shows("Customers from 900 to 901"));
  EXPECT_TRUE(shows("Trade Invoices Only"));
}

// No tagged batch: nothing prints, and the message counts the unposted
// invoices on file.
TEST_F(InvoiceProofListingTest, NothingTaggedPrintsNothingAndSaysSo) {
  addAcmeInvoice();
  addFormat(everyInvoice(1));
  // Invoice 501 and its batch are on file but untagged; that invoice is the "one record" in the
  // message.
  tag({});
  runFormat(1);
  EXPECT_TRUE(user.previews.empty());
  std::vector<std::string> texts = messageTexts();
  // Stops the test here if no message came, since calling back() on an empty vector is undefined.
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.back().find("Your Limits have excluded the one record!"), std::string::npos) << texts.back();
}

// The extra parentheses around the expected vectors keep the preprocessor from splitting the
// macro's arguments at the commas inside the braces.
TEST(WrapProofTextTest, EndsRowsAtReturnsAndBlanksAndNeverLosesText) {
  EXPECT_EQ(WrapProofText("abc\r\ndef"), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(WrapProofText(""), (std::vector<std::string>{""}));
  std::string letters(200, 'x');
  // With no blank to break at, a row is cut at 150 characters: 200 become 150 and 50.
  EXPECT_EQ(WrapProofText(letters), (std::vector<std::string>{std::string(150, 'x'), std::string(50, 'x')}));
  std::string upper = std::string(76, 'A') + " BC";
  // Both this text and the lower-case one below are 79 characters long, yet only the capitals
  // wrap. The break falls at the blank, which is dropped.
  EXPECT_EQ(WrapProofText(upper), (std::vector<std::string>{std::string(76, 'A'), "BC"}));
  std::string lower = std::string(76, 'a') + " bc";
  EXPECT_EQ(WrapProofText(lower), (std::vector<std::string>{lower})) << "a lower-case row runs to 110";
  // Blanks at the end of the text go, while the double blank inside a row stays.
  EXPECT_EQ(WrapProofText("ab  cd   "), (std::vector<std::string>{"ab  cd"}));
}

TEST(ProofTextsTest, CityPaidOnAndTaxInformation) {
  ARCUSTRecord c{};
  c.State = "OH";
  c.Zip = "43004";
  // Without a city the comma goes too, so the text starts at the state; two blanks stand before
  // the zip.
  EXPECT_EQ(ProofCityText(c), "OH  43004");
  c.City = "Columbus";
  EXPECT_EQ(ProofCityText(c), "Columbus, OH  43004");
  ARINVBRecord i{};
  i.PREPAID = 1;
  i.PAIDDATE = DATE(12, 5, 2025);
  EXPECT_EQ(ProofPaidOnText(i, 1), "Paid on: 12/5/25");
  // A zero rate is left out and the code stands alone; without a code the rate stands alone; with
  // neither, the result is empty, with no bare brackets.
  EXPECT_EQ(ProofTaxInformation("OH", money("0"), money("0")), "(OH)");
  EXPECT_EQ(ProofTaxInformation("", money("6.50"), money("6.5")), "(6.50%)");
  EXPECT_EQ(ProofTaxInformation("", money("0"), money("0")), "");
}

}  // namespace InvoiceProofListingTestInternal
}  // namespace kv::testing
