// The print rows of the customer's cash receipt on the demo company: one
// header row a receipt and a line row for each invoice it pays, for an
// unposted receipt, a posted one and a whole receipt batch; the user's old
// rows go and no other user's; who the payment was received from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "receipts/posted/CashReceiptRequest.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace CashReceiptRowsTestInternal {

using testsupport::addCustomer;
using testsupport::addInvoice;
using testsupport::money;

// Stores receipts, invoice links and old print rows in the demo company's files, runs
// CREATEARINVPRTREC and compares the ARINVPRT and ARDETPRT rows it leaves for one user. The
// request travels in the global DECIMALVARIABLE: its whole part is the receipt number, its
// fraction picks the posted or unposted file, and zero asks for the batch in the ARBATCHR buffer.
// Record buffers are shared globals too, so what a helper leaves in them can be input to the next
// print. The last test checks the decoding of the request alone, without files.
constexpr USHORT Batch = 907;
// SetUp adds Smith and Baker but not Gone, so a receipt of customer 90099 points at a record that
// cannot be read.
constexpr ULONG Smith = 90001, Baker = 90002, Gone = 90099;

class CashReceiptRowsTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone; without this check the
    // steps below would run on a company that was not set up.
    if (HasFatalFailure()) return;
    SetDataFolder(folder);
    for (File* f : files()) ASSERT_EQ(f->access().Open(), 0) << f->name();
    // The name is stored last name first with a semicolon; the header row is expected to turn it
    // into "John Smith".
    addCustomer({.id = Smith, .name = "Smith;  John", .address = "12 Elm Street", .city = "Salem", .state = "OR",
                 .zip = "97301"});
    addCustomer({.id = Baker, .name = "Baker Tools", .address = "4 Mill Road", .address2 = "Suite 9", .state = "OR",
                 .zip = "97302"});
    // The last digit makes the amount: 9201 gives "1" + "1" + "0.00" = 110.00, 9202 gives 120.00
    // and 9203 gives 130.00.
    for (ULONG id : {9201u, 9202u, 9203u}) {
      std::string number = "INV-" + std::to_string(id);
      addInvoice({.id = id, .customer = Smith, .number = number, .date = DATE(3, 2, 2026),
                  .amount = "1" + std::to_string(id % 10) + "0.00", .description = "Pump work " + number});
    }
  }
  // DECIMALVARIABLE outlives the test, so it is zeroed here; files and idle connections are closed
  // before the base fixture takes the company down.
  void TearDown() override {
    for (File* f : files()) f->access().Close();
    CloseIdleConnections();
    DECIMALVARIABLE = Decimal();
    DemoCompanyTest::TearDown();
  }
  // SetUp and TearDown both walk this list, so a file added here is opened and closed alike.
  static std::vector<File*> files() {
    return {&ARCUST, &ARINV, &ARRCPTB, &ARINVREB, &ARRCPT, &ARINVREC, &ARINVPRT, &ARDETPRT};
  }

  // Leaves the new record in the ARRB buffer after the ADD, which FormPrintsItsUnsavedValues
  // depends on. A miscellaneous receipt passes customer 0, misc 1 and a source. The assertion
  // returns only from this helper, not from the test.
  static void addUnposted(ULONG number, ULONG customer, const char* check, const char* amount, BYTE misc = 0,
                          const char* source = "") {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    ARRB.CUSTOMERID = customer;
    ARRB.BATCHID = Batch;
    ARRB.RECEIPTDATE = DATE(3, 16, 2026);
    ARRB.CHECKNUMBER = check;
    ARRB.AMOUNT = money(amount);
    ARRB.Description = "March payment";
    ARRB.MISCRECEIPT = misc;
    ARRB.MiscSource = source;
    ADD(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static void linkUnposted(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINVREB);
    // Receipt 9101 with invoice 9202 gives 910102. The number stays unique only while the invoices
    // of one receipt differ in their last two digits.
    ARIRB.RECORDID = receipt * 100 + invoice % 100;
    ARIRB.ReceiptNumber = receipt;
    ARIRB.InvoiceID = invoice;
    ARIRB.CustomerID = Smith;
    ARIRB.AmountReceived = money(amount);
    ADD(ARINVREB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // A print row of `user` carrying `number`, with one line of its own.
  static void addPrintRow(ULONG record, const char* user, ULONG number) {
    CLEAR(ARINVPRT);
    ARIP.RecordID = record;
    ARIP.UserID = user;
    // In the print files InvoiceID carries the receipt number for a receipt, and it ties a line to
    // its header.
    ARIP.InvoiceID = number;
    ADD(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARDETPRT);
    ARDP.RecordID = record;
    ARDP.UserID = user;
    ARDP.InvoiceID = number;
    ARDP.Text = std::string("kept line of ") + user;
    ADD(ARDETPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The procedure takes no argument, so the request must be in the global before the call. Rows
  // are read back by dumped(), not returned.
  void print(const Decimal& request) {
    DECIMALVARIABLE = request;
    ASSERT_TRUE(CallProcedure("CREATEARINVPRTREC"));
  }

  // This user's rows as `korvane dump` shows them.
  std::vector<testsupport::DumpRow> dumped(const char* label, const char* user) {
    // Reads the stored rows through the dump rather than the record buffers, so a value that never
    // reached the file cannot pass. Rows keep the dump's order, which the tests index by position.
    std::vector<testsupport::DumpRow> rows;
    for (const testsupport::DumpRow& row : testsupport::ParseDump(dump(label))) {
      if (row.at("UserID") == user) rows.push_back(row);
    }
    return rows;
  }
};

// Adds the file code to the number: 9101 and "0.9" make 9101.9, an unposted receipt.
Decimal fraction(ULONG receipt, const char* tail) { return Decimal(static_cast<unsigned long>(receipt)) + money(tail); }

TEST_F(CashReceiptRowsTest, OneReceiptGivesAHeaderAndALineForEachInvoiceAndKeepsOtherUsersRows) {
  addUnposted(9101, Smith, "1234", "330.00");
  linkUnposted(9101, 9201, "110.00");
  linkUnposted(9101, 9202, "120.00");
  linkUnposted(9101, 9203, "100.00");
  // Another user prints the same receipt; this user printed invoices before.
  addPrintRow(700, "ZZ", 9101);
  // Row 701 has another number, 55, so it goes only if the user's rows are cleared by user and not
  // by receipt.
  addPrintRow(701, "JD", 55);
  print(fraction(9101, "0.9"));

  std::vector<testsupport::DumpRow> headers = dumped("ARINVPRT", "JD");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["InvoiceID"], "9101");
  EXPECT_EQ(headers[0]["InvoiceNo"], "9101");
  EXPECT_EQ(headers[0]["BatchNo"], std::to_string(Batch));
  EXPECT_EQ(headers[0]["CheckNo"], "1234");
  EXPECT_EQ(headers[0]["Amount"], "330.00");
  EXPECT_EQ(headers[0]["Memo"], "March payment");
  EXPECT_EQ(headers[0]["AddressLine1"], "John Smith");
  EXPECT_EQ(headers[0]["AddressLine2"], "12 Elm Street");
  EXPECT_EQ(headers[0]["AddressLine3"], "Salem, OR  97301");
  EXPECT_EQ(headers[0]["AddressLine4"], "");
  std::vector<testsupport::DumpRow> lines = dumped("ARDETPRT", "JD");
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> invoices, applied;
  for (auto& line : lines) {
    EXPECT_EQ(line["InvoiceID"], "9101");
    invoices.push_back(line["SerialNo"]);
    applied.push_back(line["Amount"]);
  }
  EXPECT_EQ(invoices, (std::vector<std::string>{"INV-9201", "INV-9202", "INV-9203"}));
  // The amounts come from the links, not the invoices: INV-9203 was billed at 130.00, but 100.00
  // of this receipt was applied to it.
  EXPECT_EQ(applied, (std::vector<std::string>{"110.00", "120.00", "100.00"}));
  EXPECT_EQ(lines[1]["TotalAmount"], "120.00");
  EXPECT_EQ(lines[1]["Text"], "Pump work INV-9202");
  // The other user's header and its line of the same number stand.
  std::vector<testsupport::DumpRow> others = dumped("ARINVPRT", "ZZ");
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0]["InvoiceID"], "9101");
  std::vector<testsupport::DumpRow> otherLines = dumped("ARDETPRT", "ZZ");
  ASSERT_EQ(otherLines.size(), 1u);
  EXPECT_EQ(otherLines[0]["Text"], "kept line of ZZ");
}

TEST_F(CashReceiptRowsTest, ReceiptWithoutLinksGetsTheNotAppliedLineAndAMiscReceiptNone) {
  addUnposted(9102, Baker, "1001", "50.00");
  addUnposted(9103, 0, "cash", "20.00", 1, "Parking lot vendor");
  print(fraction(9102, "0.9"));
  std::vector<testsupport::DumpRow> lines = dumped("ARDETPRT", "JD");
  // Both receipts are in the same batch, yet a request with a number prints only that receipt.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["InvoiceID"], "9102");
  EXPECT_EQ(lines[0]["Text"], "Receipt not applied to any open invoice.");
  EXPECT_EQ(lines[0]["Amount"], "0.00");
  // Baker has no city: the city line starts with the state.
  std::vector<testsupport::DumpRow> headers = dumped("ARINVPRT", "JD");
  ASSERT_EQ(headers.size(), 1u);
  // Baker has a second address line, so name, street, suite and city line fill all four lines.
  EXPECT_EQ(headers[0]["AddressLine3"], "Suite 9");
  EXPECT_EQ(headers[0]["AddressLine4"], "OR  97302");

  print(fraction(9103, "0.9"));
  headers = dumped("ARINVPRT", "JD");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["InvoiceID"], "9103");
  EXPECT_EQ(headers[0]["AddressLine1"], "Parking lot vendor");
  EXPECT_EQ(headers[0]["AddressLine2"], "");
  // The miscellaneous receipt gets no "not applied" line, and the line printed for 9102 is gone as
  // well.
  EXPECT_TRUE(dumped("ARDETPRT", "JD").empty());
}

// A whole batch in key order; a receipt whose customer is gone prints no
// one's address, not the customer read before it.
TEST_F(CashReceiptRowsTest, WholeBatchPrintsEveryReceiptAndAMissingCustomerPrintsNoAddress) {
  // The check number is longer than the print row's field; the first ten characters, "CHECKNUMBE",
  // are kept.
  addUnposted(9111, Smith, "CHECKNUMBER-123456", "10.00");
  addUnposted(9112, Gone, "Card", "20.00");
  addUnposted(9113, Baker, "", "30.00");
  CLEAR(ARBATCHR);
  // The zero request reads the batch number from this buffer; no ARBATCHR record is added.
  ARBR.BATCHID = Batch;
  print(Decimal());
  std::vector<testsupport::DumpRow> headers = dumped("ARINVPRT", "JD");
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[0]["InvoiceID"], "9111");
  EXPECT_EQ(headers[0]["CheckNo"], "CHECKNUMBE");
  EXPECT_EQ(headers[1]["InvoiceID"], "9112");
  // This receipt comes right after Smith's, so an address left in the customer buffer would show
  // here.
  for (const char* field : {"AddressLine1", "AddressLine2", "AddressLine3", "AddressLine4"})
    EXPECT_EQ(headers[1][field], "") << field;
  EXPECT_EQ(headers[2]["AddressLine1"], "Baker Tools");
  // None of the three receipts has a link, so each gets a single line, the one without a customer
  // included.
  EXPECT_EQ(dumped("ARDETPRT", "JD").size(), 3u);
  // A batch of no receipts leaves the user no rows.
  ARBR.BATCHID = Batch + 1;
  print(Decimal());
  EXPECT_TRUE(dumped("ARINVPRT", "JD").empty());
  EXPECT_TRUE(dumped("ARDETPRT", "JD").empty());
}

TEST_F(CashReceiptRowsTest, PostedReceiptTakesItsPostingPeriodAndItsPostedLinks) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 9121;
  ARR.CustomerID = Smith;
  ARR.Posted = 1;
  // Batch 44 differs from the fixture's 907, so the header's batch number can only be the posted
  // receipt's own.
  ARR.BATCHID = 44;
  ARR.FPPosted = 7;
  ARR.FPPostedLabel = "07/26";
  ARR.ReceiptDate = DATE(3, 20, 2026);
  ARR.CheckNumber = "5555";
  ARR.Amount = money("230.00");
  ARR.ProgressBillingReceipt = 1;
  ARR.JobID = "100800";
  ADD(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Two links of 115.00 make up the 230.00; their record numbers are 912101 and 912103.
  for (ULONG invoice : {9201u, 9203u}) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = 912100 + invoice % 100;
    ARIR.ReceiptNumber = 9121;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = money("115.00");
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The requests 9121 and 9121.7 both mean the posted file. The second pass also shows that
  // printing again replaces the rows: still one header and two lines.
  for (const char* tail : {"0", "0.7"}) {
    print(fraction(9121, tail));
    std::vector<testsupport::DumpRow> headers = dumped("ARINVPRT", "JD");
    ASSERT_EQ(headers.size(), 1u) << tail;
    EXPECT_EQ(headers[0]["FPPosted"], "7");
    EXPECT_EQ(headers[0]["FPPostedLabel"], "07/26");
    EXPECT_EQ(headers[0]["BatchNo"], "44");
    EXPECT_EQ(headers[0]["JobID"], "100800");
    EXPECT_EQ(dumped("ARDETPRT", "JD").size(), 2u) << tail;
  }
}

// A form prints the receipt it shows, as it stands in the buffer.
TEST_F(CashReceiptRowsTest, FormPrintsItsUnsavedValues) {
  addUnposted(9131, Smith, "77", "40.00");
  // Only the buffer changes; the stored record keeps 40.00. A print that read the receipt again
  // from the file would show the old amount.
  ARRB.AMOUNT = money("45.00");
  print(fraction(9131, "0.9"));
  std::vector<testsupport::DumpRow> headers = dumped("ARINVPRT", "JD");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["Amount"], "45.00");
}

TEST(CashReceiptRequest, RequestCodesChooseTheReceiptFile) {
  // A whole number and the fraction .7 choose the posted file, while .9 and .5 choose the unposted
  // one. Zero is the batch request and carries receipt 0.
  struct Case {
    const char* code;
    CashReceiptSource source;
    ULONG receipt;
  } cases[] = {{"0", CashReceiptSource::Batch, 0},       {"9101", CashReceiptSource::Posted, 9101},
               {"9101.7", CashReceiptSource::Posted, 9101}, {"9101.9", CashReceiptSource::Unposted, 9101},
               {"9101.5", CashReceiptSource::Unposted, 9101}};
  for (const Case& c : cases) {
    CashReceiptRequest r = CashReceiptRequestOf(money(c.code));
    EXPECT_EQ(r.source, c.source) << c.code;
    EXPECT_EQ(r.receipt, c.receipt) << c.code;
  }
}

}  // namespace CashReceiptRowsTestInternal
}  // namespace kv
