// A sales order is billed once on the demo company, however the clerks go
// at it: a station killed while its invoice form is open leaves the invoice
// and the order's marks together, so converting again is refused; a
// station that converts while another does finds nothing left to bill; a
// conversion that fails at any write or at its commit leaves nothing of
// itself behind. The invoice of a tax-exempt customer is untaxed, in the
// invoice form too, and so is the order.
//
// SO-1002 (customer 1, Abbott Mechanical, tax code OH-MONT at 5.75 %) is
// tagged filled first: 4 copper tubes of 61.50 (taxable), a text line,
// delivery 85.00 (not taxable) and a taxable bundle of two pad kits at
// 52.00: 435.00, taxed 20.13 on 350.00.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "tests/orders/entry/OrderDeskRun.h"

namespace kv {
namespace {

const std::string convertTheOrder = ConvertOrderScript("SO-1002");
const std::string& saveTheInvoice = SaveInvoiceScript;

class OrderBilledOnce : public OrderDeskTest {
protected:
  void SetUp() override {
    OrderDeskTest::SetUp();
    Outcome filled = desk("FulfillOrder", 2, R"(fetch ORHEADER KEYORDERID "2"
press ?TagAll
press ?OK
)");
    ASSERT_EQ(filled.status, 0) << filled.err << filled.trace;
  }
  void TearDown() override {
    ClearFaults();
    OrderDeskTest::TearDown();
  }

  std::vector<testsupport::DumpRow> invoicesOfTheOrder() const { return rows("ARINVB", "ARIB:ORHID = 2"); }

  // How the order stands: the tubes' billed quantity and status, the
  // bundle's invoice, the order's billing state.
  std::string marks() const {
    return field("ORDETAIL", "ORD:DETAILID = 11", "QUANTITYBILLED") + "/" +
           field("ORDETAIL", "ORD:DETAILID = 11", "Status") + " bundle " +
           field("ORASHD", "ORA:ASSEMBLYID = 2", "INVOICEID") + " order " +
           field("ORHEADER", "ORH:ORDERID = 2", "Billed");
  }

  // Converting the order again from the list, billed orders listed.
  Outcome convertAgain() {
    return desk("BrowseOrder", 0, R"(window "Sales Orders"
check ?IB
type ?LOCATOR "SO-1002"
press ?INVOICE
expect message "This Sales Order has already been fully billed."
answer 1
press ?CLOSE
)");
  }
};

// Killed with the invoice form open: the invoice is in the batch, whole,
// and the order is marked as billed by it; a second conversion is refused.
TEST_F(OrderBilledOnce, AStationKilledWhileTheInvoiceIsOpenLeavesTheOrderBilledOnce) {
  OtherDesk killed({.procedure = "BrowseOrder", .script = convertTheOrder, .dieAtEnd = true});
  ASSERT_EQ(killed.finish(), -1) << "the station was to be killed with the invoice form open";

  std::vector<testsupport::DumpRow> invoices = invoicesOfTheOrder();
  ASSERT_EQ(invoices.size(), 1u);
  const std::string invoice = invoices[0]["InvoiceID"];
  EXPECT_EQ(invoices[0]["AMOUNT"], "455.13");
  EXPECT_EQ(invoices[0]["TAX1"], "20.13");
  EXPECT_EQ(rows("ARDETB", "ARDB:INVOICEID = " + invoice).size(), 6u);
  EXPECT_EQ(marks(), "4/3 bundle " + invoice + " order 2");

  Outcome again = convertAgain();
  ASSERT_EQ(again.status, 0) << again.err << again.trace;
  EXPECT_EQ(invoicesOfTheOrder().size(), 1u);
}

// A station opens the conversion of the order, another converts it and
// saves the invoice meanwhile: the first one's Proceed is refused, with a
// message, and the order has one invoice.
TEST_F(OrderBilledOnce, AStationConvertingAtTheSameTimeFindsTheOrderBilled) {
  OtherDesk late(LateConversion("SO-1002"));
  ASSERT_TRUE(late.waiting());
  Outcome first = desk("BrowseOrder", 0, convertTheOrder + saveTheInvoice);
  ASSERT_EQ(first.status, 0) << first.err << first.trace;
  late.go();
  EXPECT_EQ(late.finish(), 0) << "the late station's conversion was to be refused";
  ASSERT_EQ(invoicesOfTheOrder().size(), 1u);
  EXPECT_EQ(marks(), "4/3 bundle " + invoicesOfTheOrder()[0]["InvoiceID"] + " order 2");
}

// Cancelled in the invoice form, the invoice goes and the order is as it
// was before the conversion.
TEST_F(OrderBilledOnce, ACancelledInvoicePutsTheOrderBack) {
  const std::string before = marks();
  Outcome cancelled = desk("BrowseOrder", 0, convertTheOrder + "press ?CANCEL\npress ?CLOSE\n");
  ASSERT_EQ(cancelled.status, 0) << cancelled.err << cancelled.trace;
  EXPECT_TRUE(invoicesOfTheOrder().empty());
  EXPECT_TRUE(rows("ARDETB", "ARDB:ORDID = 11").empty());
  EXPECT_EQ(marks(), before);
}

// The conversion fails at its n-th write, for n = 1, 2, ... until its
// transaction holds (the failure then falls in the invoice form, which
// opens the invoice the conversion made), then at its commit: each time
// nothing of it stays, neither invoice, nor marks, nor the company's
// invoice number taken, and the run fails; a conversion after bills the
// order once.
TEST_F(OrderBilledOnce, AConversionThatFailsAtAnyWriteOrItsCommitLeavesNothingBehind) {
  const std::string before = marks();
  const std::string number = field("SYSTEMS", "", "NextInvoiceNo");
  const std::string cancelled = convertTheOrder + "press ?CANCEL\npress ?CLOSE\n";
  int nth = 1;
  for (;; ++nth) {
    ASSERT_LT(nth, 100) << "the conversion never held";
    SCOPED_TRACE("write " + std::to_string(nth));
    FailNthInTransaction(nth, FileOperation::Write, ErrorCode::DriverError, "10", "disk I/O error");
    Outcome failed = desk("BrowseOrder", 0, cancelled);
    ClearFaults();
    if (failed.trace.find("Changing a Trade Invoice") != std::string::npos || !invoicesOfTheOrder().empty()) break;
    EXPECT_NE(failed.status, 0) << failed.trace;
    EXPECT_NE(failed.trace.find("disk I/O error"), std::string::npos) << failed.trace;
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(field("SYSTEMS", "", "NextInvoiceNo"), number);
  }
  EXPECT_GT(nth, 10) << "the conversion writes the invoice, its lines and the marks";
  // Whatever the failure after the conversion did, the order is billed by
  // the invoice it has, or by none.
  std::vector<testsupport::DumpRow> left = invoicesOfTheOrder();
  ASSERT_LE(left.size(), 1u);
  EXPECT_EQ(marks(), left.empty() ? before : "4/3 bundle " + left[0]["InvoiceID"] + " order 2");
  if (!left.empty()) return;

  FailNextCommit(ErrorCode::DriverError);
  Outcome uncommitted = desk("BrowseOrder", 0, cancelled);
  ClearFaults();
  EXPECT_NE(uncommitted.status, 0) << uncommitted.trace;
  EXPECT_TRUE(invoicesOfTheOrder().empty());
  EXPECT_EQ(marks(), before);

  Outcome billed = desk("BrowseOrder", 0, convertTheOrder + saveTheInvoice);
  ASSERT_EQ(billed.status, 0) << billed.err << billed.trace;
  ASSERT_EQ(invoicesOfTheOrder().size(), 1u);
  EXPECT_EQ(invoicesOfTheOrder()[0]["AMOUNT"], "455.13");
}

// The invoice form is the chosen batch's (batch 1, not the last batch on
// file, 51 on a pre-printed form); the invoice carries the customer's terms
// and the order's description, and the notice names the menu the batch
// list is on.
TEST_F(OrderBilledOnce, TheInvoiceIsTheChosenBatchsWithTheCustomersTerms) {
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.DueTerms = "Net 45";
  ARC.DueType = "N";
  ARC.DueDays = 45;
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARCUST);
  Outcome billed = desk("BrowseOrder", 0, convertTheOrder + R"S(press ?OK
expect message "The invoice can now be processed by selecting Enter, Print |and Post Invoices from the Invoices menu."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(billed.status, 0) << billed.err << billed.trace;
  std::vector<testsupport::DumpRow> invoices = invoicesOfTheOrder();
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0]["BatchNo"], "1");
  EXPECT_EQ(invoices[0]["Terms"], "Net 45");
  EXPECT_EQ(invoices[0]["Description"], "Line set materials and pad kits - Fairborn yard");
}

class ExemptCustomer : public OrderBilledOnce {
protected:
  void SetUp() override {
    OrderBilledOnce::SetUp();
    exemptFromTax(1);
  }
};

// The invoice of an exempt customer, saved in the invoice form, has no tax
// and no taxable line.
TEST_F(ExemptCustomer, TheInvoiceStaysUntaxedInTheInvoiceForm) {
  Outcome billed = desk("BrowseOrder", 0, convertTheOrder + saveTheInvoice);
  ASSERT_EQ(billed.status, 0) << billed.err << billed.trace;
  std::vector<testsupport::DumpRow> invoices = invoicesOfTheOrder();
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0]["TAX1"], "0.00");
  EXPECT_EQ(invoices[0]["TAXABLE"], "0");
  EXPECT_EQ(invoices[0]["AMOUNT"], "435.00");
  EXPECT_TRUE(rows("ARDETB", "ARDB:INVOICEID = " + invoices[0]["InvoiceID"] + " AND ARDB:TAXABLE <> 0").empty());
}

// An order for an exempt customer shows no tax on its taxable line.
TEST_F(ExemptCustomer, TheOrderShowsNoTax) {
  Outcome entered = desk("UpdateOrder", 1, R"(type ?ENTEREDCUSTOMER "1"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:ITEMID "CU-L-075"
type ?ORD:QUANTITY "2"
type ?ORD:UNITPRICE "61.50"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect field ?ORH:ORDERSUBTOTAL "123.00"
expect value ORH:TAX "0.00"
expect field ?ORH:AMOUNT "123.00"
press ?Cancel
)");
  ASSERT_EQ(entered.status, 0) << entered.err << entered.trace;
}

}  // namespace
}  // namespace kv
