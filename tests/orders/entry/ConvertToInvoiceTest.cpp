// The conversion of a sales order into an unposted invoice on the demo
// company: the invoice of what was shipped and not billed, taxed on the
// part billed, due by the customer's terms; the billed marks a saved
// invoice leaves on the order; a cancelled invoice that leaves nothing
// behind; the customer an order without one gets; the notices of the order
// list and the order form.
//
// Set up here: customer 900 "Smithey Supply" (terms "D" 10), tax code
// "ZT-825" (state ZT 6.25 % and a local item of 2.00 %), invoice batch 4
// "Order invoices" (the only one offered), and order 50 "SO-2050": a taxable line of 10 at 12.50
// with 6 shipped, a text line, and bundle 70 whose components shipped
// nothing. The invoice form stands in: it saves (running the opener's work
// inside its save, as the form does) or it cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/orders/entry/OrderTaxCode.h"
#include "tests/support/Money.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace {

using testsupport::money;
using testsupport::ProcedureStandIn;

constexpr ULONG Order = 50;
constexpr ULONG Line = 500;
constexpr ULONG Bundle = 70;

// The invoice form saving: the opener's work runs in the save's transaction.
void SaveInvoiceForm() {
  LOGOUT(5, ARINVB, ARDETB);
  const bool done = !SharedInvoiceEntry().WithinSave || SharedInvoiceEntry().WithinSave();
  if (done) COMMIT();
  else ROLLBACK();
  GLOBALRESPONSE = done ? 1 : 2;
}

void CancelInvoiceForm() { GLOBALRESPONSE = 2; }

class ConvertToInvoiceTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    OrderInvoiceBatch = 0;
    clock::fixToday(DATE(3, 15, 2026));
    testsupport::AddOrderTaxCode();
    for (File* f : {&ARCUST, &ARBATCH, &ORHEADER, &ORDETAIL, &ORASHD}) OPEN(*f);
    CLEAR(ARCUST);
    ARC.CustomerID = 900;
    ARC.CustomerName = "Smithey Supply";
    ARC.Active = 1;
    ARC.DueType = "D";
    ARC.DueDays = 10;
    ADD(ARCUST);
    // The batches offered: 4, and not 5, which its owner keeps to himself.
    EMPTY(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = 5;
    ARB.Description = "Kept by KL";
    ARB.UserID = "KL";
    ARB.SECURE = 1;
    ADD(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = 4;
    ARB.Description = "Order invoices";
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addOrder(900);
    for (File* f : {&ARCUST, &ARBATCH, &ORHEADER, &ORDETAIL, &ORASHD}) CLOSE(*f);
  }
  void TearDown() override {
    clock::fixToday(0);
    OrderInvoiceBatch = 0;
    DemoCompanyTest::TearDown();
  }

  static void addLine(ULONG id, ULONG order, ULONG bundle, double ordered, double shipped, BYTE text) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    ORD.SEQUENCENO = 90000 + id;
    ORD.ORDERID = order;
    ORD.ASSEMBLYID = bundle;
    ORD.TEXTFLAG = text;
    if (text) {
      ORD.TEXT = "Deliver to the back door.";
      ORD.Status = 2;
    } else {
      ORD.ITEMID = bundle ? "PART-B" : "WIDGET";
      ORD.Description = bundle ? "Bundle part" : "Widget";
      ORD.QUANTITY = ordered;
      ORD.EXTQUANTITY = ordered;
      ORD.QUANTITYSHIPPED = shipped;
      ORD.UNITPRICE = money("12.50");
      ORD.AMOUNT = money("125.00");
      ORD.TAXABLE = 1;
      ORD.LOCATIONID = "MAIN";
      ORD.UnitName = "EA";
      ORD.Status = shipped == 0 ? 0 : shipped < ordered ? 1 : 2;
    }
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addOrder(ULONG customer) {
    CLEAR(ORHEADER);
    ORH.ORDERID = Order;
    ORH.OrderNumber = "SO-2050";
    ORH.CUSTOMERID = customer;
    ORH.CustName = "Smithey Supply";
    ORH.CustAdd1 = "14 Foundry Row";
    ORH.CustCity = "Springfield";
    ORH.SHIPTOSAME = 1;
    ORH.TaxCode = "ZT-825";
    ORH.TAXPERCENT = 8.25;
    ORH.TAX = money("16.34");
    ORH.Status = 2;
    ORH.OrderDate = TODAY();
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addLine(Line, Order, 0, 10, 6, 0);
    addLine(Line + 1, Order, 0, 0, 0, 1);
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = Bundle;
    ORA.ORDERID = Order;
    ORA.ITEMID = "KIT-A";
    ORA.Description = "Kit A";
    ORA.QUANTITY = money("1");
    ORA.UNITPRICE = money("30.00");
    ORA.AMOUNT = money("30.00");
    ADD(ORASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addLine(Line + 2, 0, Bundle, 2, 0, 0);
  }

  static std::vector<ARDETBRecord> invoiceLines(ULONG invoiceID) {
    // Counted opens: the stand-in form reads them while the conversion has them open.
    ACCESS::ARDETB.Open();
    std::vector<ARDETBRecord> lines;
    CLEAR(ARDETB);
    ARDB.INVOICEID = invoiceID;
    EXPECT_FALSE(ScanMatching(ARDETBRecord::KEYINVOICEID, 1, [&] { lines.push_back(ARDB); }).failed());
    ACCESS::ARDETB.Close();
    return lines;
  }

  // The invoices of batch 4.
  static std::vector<ARINVBRecord> batchInvoices() {
    OPEN(ARINVB);
    std::vector<ARINVBRecord> invoices;
    CLEAR(ARINVB);
    ARIB.BatchNo = "4";
    EXPECT_FALSE(ScanMatching(ARINVBRecord::KEYBATCHNO, 1, [&] { invoices.push_back(ARIB); }).failed());
    CLOSE(ARINVB);
    return invoices;
  }

  template <class Record>
  static Record read(File& file, const Key& key, Record& buffer, ULONG id, ULONG Record::*field) {
    OPEN(file);
    CLEAR(file);
    buffer.*field = id;
    GET(file, key);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    Record record = buffer;
    CLOSE(file);
    return record;
  }
  static ORDETAILRecord line(ULONG id) { return read(ORDETAIL, ORDETAILRecord::KEYDETAILID, ORD, id, &ORDETAILRecord::DETAILID); }
  static ORHEADERRecord order() { return read(ORHEADER, ORHEADERRecord::KEYORDERID, ORH, Order, &ORHEADERRecord::ORDERID); }
  static ORASHDRecord bundle() { return read(ORASHD, ORASHDRecord::KEYASSEMBLYID, ORA, Bundle, &ORASHDRecord::ASSEMBLYID); }

  static void ship(ULONG id, double shipped) {
    OPEN(ORDETAIL);
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    GET(ORDETAIL, ORDETAILRecord::KEYDETAILID);
    ORD.QUANTITYSHIPPED = shipped;
    ORD.Status = 2;
    PUT(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORDETAIL);
  }

  // The bundle, none of whose components has shipped, billed when asked.
  static constexpr const char* BillTheBundle =
      "expect message \"Bundle Item KIT-A in a quantity of 1 has not been filled\"\nanswer \"&Yes\"\n";

  Run convert(const std::string& answers = BillTheBundle) {
    return run("ConvertToInvoice", 0,
               "fetch ORHEADER KEYORDERID \"50\"\nwindow \"Converting a Sales Order to an Invoice\"\n"
               "select ?MOD:BATCHID 1\npress ?PROCEED\n" + answers + "expect closed 1\n");
  }
};

// The invoice bills the 6 shipped of 10, taxed on 75.00 alone, with the
// text line and the unshipped bundle; saved, the line shows 6 billed and
// stays open; a second shipment bills the 4 left and completes the line.
TEST_F(ConvertToInvoiceTest, TheSavedInvoiceBillsWhatWasShippedAndTheOrderRecordsIt) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run first = convert();
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  EXPECT_EQ(form.calls.load(), 1);
  std::vector<ARINVBRecord> invoices = batchInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  const ARINVBRecord& inv = invoices[0];
  EXPECT_EQ(inv.CustomerID, 900u);
  EXPECT_EQ(inv.ORHID, Order);
  EXPECT_EQ(inv.WorkOrder.str(), "SO-2050");
  EXPECT_EQ(inv.INVOICEDATE, DATE(3, 15, 2026));
  EXPECT_EQ(inv.DUEDATE, DATE(4, 10, 2026));
  // 75.00 billed + the bundle's 30.00, which is not taxable: the tax falls
  // on 75.00 alone, not on the line's 125.00.
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("105.00"));
  EXPECT_EQ(Decimal(inv.TAX1), money("4.69"));  // 75.00 x 6.25 %
  EXPECT_EQ(Decimal(inv.Tax2), money("1.50"));  // 75.00 x 2.00 %
  std::vector<ARDETBRecord> lines = invoiceLines(inv.InvoiceID);
  ASSERT_EQ(lines.size(), 4u);  // the line, the text line, the bundle and its component
  EXPECT_EQ(Decimal(lines[0].QUANTITY), money("6"));
  EXPECT_EQ(Decimal(lines[0].AMOUNT), money("75.00"));
  EXPECT_EQ(lines[0].ORDID, Line);
  EXPECT_EQ(lines[0].RELIEVEINVENTORY, 1);
  EXPECT_EQ(lines[1].TEXTFLAG, 1);
  EXPECT_EQ(lines[2].ItemID.str(), "KIT-A");
  EXPECT_EQ(Decimal(lines[3].QUANTITY), money("2"));
  EXPECT_TRUE(Decimal(lines[3].AMOUNT).isZero());

  EXPECT_DOUBLE_EQ(line(Line).QUANTITYBILLED, 6);
  EXPECT_LT(line(Line).Status, 3);
  EXPECT_EQ(bundle().INVOICEID, inv.InvoiceID);
  EXPECT_EQ(order().Billed, 1);

  ship(Line, 10);
  Run second = convert("");
  ASSERT_EQ(second.result.status, 0) << second.result.failure << second.trace();
  invoices = batchInvoices();
  ASSERT_EQ(invoices.size(), 2u);
  lines = invoiceLines(invoices[1].InvoiceID);
  ASSERT_EQ(lines.size(), 2u) << "the line's 4 and the text line; the bundle is billed";
  EXPECT_EQ(Decimal(lines[0].QUANTITY), money("4"));
  EXPECT_EQ(Decimal(invoices[1].TAX1), money("3.13"));  // 50.00 x 6.25 %
  EXPECT_DOUBLE_EQ(line(Line).QUANTITYBILLED, 10);
  EXPECT_EQ(line(Line).Status, 3);
  EXPECT_EQ(order().Billed, 2);
}

// A return line (2 taken back) bills -2 and is then billed in full.
TEST_F(ConvertToInvoiceTest, AReturnLineBillsItsNegativeQuantity) {
  OPEN(ORDETAIL);
  CLEAR(ORDETAIL);
  ORD.DETAILID = Line;
  GET(ORDETAIL, ORDETAILRecord::KEYDETAILID);
  ORD.QUANTITY = -2;
  ORD.EXTQUANTITY = -2;
  ORD.QUANTITYSHIPPED = -2;
  ORD.Status = 2;
  PUT(ORDETAIL);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ORDETAIL);
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = convert();
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<ARINVBRecord> invoices = batchInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  std::vector<ARDETBRecord> lines = invoiceLines(invoices[0].InvoiceID);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Decimal(lines[0].QUANTITY), money("-2"));
  EXPECT_EQ(Decimal(lines[0].AMOUNT), money("-25.00"));
  EXPECT_DOUBLE_EQ(line(Line).QUANTITYBILLED, -2);
  EXPECT_EQ(line(Line).Status, 3);
}

// Cancelled in the invoice form, the invoice and its lines go, the bundle
// is no longer marked, and the order is as it was.
TEST_F(ConvertToInvoiceTest, ACancelledInvoiceLeavesNothingBehind) {
  ProcedureStandIn form("UpdateARInv", CancelInvoiceForm);
  Run r = convert();
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(batchInvoices().empty());
  EXPECT_EQ(bundle().INVOICEID, 0u);
  EXPECT_DOUBLE_EQ(line(Line).QUANTITYBILLED, 0);
  EXPECT_EQ(order().Billed, 0);
}

// A company set-up that cannot be read while the invoice is written makes
// no invoice, rather than one without the company's next number, and the
// run ends in failure.
TEST_F(ConvertToInvoiceTest, ASetUpThatCannotBeReadMakesNoInvoice) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  Run r = convert(std::string(BillTheBundle) + "expect message \"disk I/O error (10) Getting Systems\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_NE(r.result.failure.find("Getting Systems"), std::string::npos) << r.result.failure;
  EXPECT_EQ(form.calls.load(), 0);
  EXPECT_TRUE(batchInvoices().empty());
  EXPECT_EQ(order().Billed, 0);
}

TEST_F(ConvertToInvoiceTest, ProceedWithoutABatchWritesNothing) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = run("ConvertToInvoice", 0, R"(fetch ORHEADER KEYORDERID "50"
press ?PROCEED
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(form.calls.load(), 0);
  EXPECT_TRUE(batchInvoices().empty());
}

// A customer exempt from tax is not taxed on the invoice.
TEST_F(ConvertToInvoiceTest, AnExemptCustomerIsNotTaxed) {
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 900;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  ARC.TAXEXEMPT = 1;
  PUT(ARCUST);
  CLOSE(ARCUST);
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = convert();
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<ARINVBRecord> invoices = batchInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0].TAXABLE, 0);
  EXPECT_TRUE(Decimal(invoices[0].TAX1).isZero());
  EXPECT_EQ(Decimal(invoices[0].AMOUNT), money("105.00"));
}

// The widget is serialised: its three units held by the order line move to
// the invoice line, listed in a text line after it; a cancel gives them
// back to the order line. A bundle whose component shipped in part is
// billed only when the user says so.
TEST_F(ConvertToInvoiceTest, SerialUnitsFollowTheInvoiceAndAPartlyFilledBundleIsAskedAbout) {
  for (File* f : {&INMASTER, &INPURCH}) OPEN(*f);
  CLEAR(INMASTER);
  INM.ItemID = "WIDGET";
  INM.Serialized = 1;
  ADD(INMASTER);
  for (const char* serial : {"W-1", "W-2", "W-3"}) {
    CLEAR(INPURCH);
    ASSERT_TRUE(ReserveAutoNumber(INPURCH));
    INPU.ItemID = "WIDGET";
    INPU.SerialNo = serial;
    INPU.Status = "S";
    INPU.DetailID = Line;
    ADD(INPURCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  for (File* f : {&INMASTER, &INPURCH}) CLOSE(*f);
  ship(Line + 2, 1);

  auto units = [] {
    std::vector<std::string> held;
    ACCESS::INPURCH.Open();
    CLEAR(INPURCH);
    INPU.ItemID = "WIDGET";
    EXPECT_FALSE(ScanMatching(INPURCHRecord::KEYITEMID, 1, [&] {
                   held.push_back(INPU.Status.str() + std::to_string(INPU.DetailID));
                 }).failed());
    ACCESS::INPURCH.Close();
    return held;
  };
  {
    ProcedureStandIn form("UpdateARInv", [&] {
      std::vector<ARDETBRecord> lines = invoiceLines(ARIB.InvoiceID);
      ASSERT_EQ(lines.size(), 3u) << "the widget, its serial numbers, the text line; not the bundle";
      EXPECT_EQ(lines[1].TEXT.str(), "Serial Numbers: W-1  W-2  W-3");
      const std::string held = "I" + std::to_string(lines[0].DETAILID);
      EXPECT_EQ(units(), (std::vector<std::string>{held, held, held}));
      CancelInvoiceForm();
    });
    Run r = convert(R"(expect message "Bundle Item KIT-A in a quantity of 1 has been partially filled"
answer "&No"
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(form.calls.load(), 1);
  }
  const std::string back = "S" + std::to_string(Line);
  EXPECT_EQ(units(), (std::vector<std::string>{back, back, back}));
  EXPECT_EQ(bundle().INVOICEID, 0u);
}

// The order's freight and miscellaneous charges go on the first invoice
// made from it, not again on the invoice of its second shipment.
TEST_F(ConvertToInvoiceTest, FreightAndMiscChargesGoOnTheFirstInvoiceOnly) {
  OPEN(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = Order;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  ORH.SHIPPING = money("15.00");
  ORH.OTHER = money("5.00");
  PUT(ORHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ORHEADER);
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run first = convert();
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  ship(Line, 10);
  Run second = convert("");
  ASSERT_EQ(second.result.status, 0) << second.result.failure << second.trace();
  std::vector<ARINVBRecord> invoices = batchInvoices();
  ASSERT_EQ(invoices.size(), 2u);
  EXPECT_EQ(Decimal(invoices[0].FREIGHT), money("15.00"));
  EXPECT_EQ(Decimal(invoices[0].MISCCHARGE), money("5.00"));
  EXPECT_TRUE(Decimal(invoices[1].FREIGHT).isZero());
  EXPECT_TRUE(Decimal(invoices[1].MISCCHARGE).isZero());
  EXPECT_EQ(Decimal(invoices[1].AMOUNT), money("54.13"));  // 4 widgets of 12.50 and their 6.25 % and 2.00 % tax
}

// A bundle none of whose components has shipped is billed only when the
// user says so: "No" leaves it unbilled for a later invoice.
TEST_F(ConvertToInvoiceTest, ABundleNothingOfWhichShippedIsBilledOnlyWhenAsked) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = convert("expect message \"Bundle Item KIT-A in a quantity of 1 has not been filled\"\nanswer \"&No\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<ARINVBRecord> invoices = batchInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  for (const ARDETBRecord& line : invoiceLines(invoices[0].InvoiceID)) EXPECT_NE(line.ItemID.str(), "KIT-A");
  EXPECT_EQ(bundle().INVOICEID, 0u);
  EXPECT_EQ(order().Billed, 0);
}

class ConvertWithoutCustomer : public ConvertToInvoiceTest {
protected:
  void SetUp() override {
    ConvertToInvoiceTest::SetUp();
    OPEN(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = Order;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    ORH.CUSTOMERID = 0;
    ORH.CustName = "Walk-in Welding";
    PUT(ORHEADER);
    CLOSE(ORHEADER);
  }
};

// A new customer is made from the order's fields and stays linked to the
// order even when the invoice is cancelled, so the next conversion does not
// ask again.
TEST_F(ConvertWithoutCustomer, ANewCustomerStaysLinkedToTheOrder) {
  ProcedureStandIn form("UpdateARInv", CancelInvoiceForm);
  Run picked = run("ConvertToInvoice", 0, R"(fetch ORHEADER KEYORDERID "50"
select ?MOD:BATCHID 1
press ?PROCEED
window "Customer Does Not Exist"
press ?OK
expect message "has not been filled"
answer "&Yes"
expect closed 1
)");
  ASSERT_EQ(picked.result.status, 0) << picked.result.failure << picked.trace();
  const ORHEADERRecord o = order();
  ASSERT_NE(o.CUSTOMERID, 0u);
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = o.CUSTOMERID;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(ARC.CustomerName.str(), "Walk-in Welding");
  EXPECT_EQ(ARC.Type.str(), "O");
  CLOSE(ARCUST);
  Run again = convert();
  ASSERT_EQ(again.result.status, 0) << again.result.failure << again.trace();
  EXPECT_EQ(form.calls.load(), 2);
}

// A company set-up that cannot be read when the order's customer is made
// adds no customer (it would have none of the company's default terms) and
// no invoice, and the run ends in failure.
TEST_F(ConvertWithoutCustomer, ASetUpThatCannotBeReadAddsNoCustomer) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  FailNextInTransaction(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  Run r = run("ConvertToInvoice", 0, R"(fetch ORHEADER KEYORDERID "50"
select ?MOD:BATCHID 1
press ?PROCEED
window "Customer Does Not Exist"
press ?OK
expect message "has not been filled"
answer "&Yes"
expect message "The customer was not added."
answer 1
press ?CANCEL
expect closed 2
)");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_NE(r.result.failure.find("Getting Systems"), std::string::npos) << r.result.failure;
  EXPECT_EQ(form.calls.load(), 0);
  EXPECT_EQ(order().CUSTOMERID, 0u);
  EXPECT_TRUE(batchInvoices().empty());
  std::size_t named = 0;
  OPEN(ARCUST);
  SET(ARCUST);
  for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) named += CLIP(ARC.CustomerName.view()) == "Walk-in Welding";
  CLOSE(ARCUST);
  EXPECT_EQ(named, 0u);
}

// Closing the customer question cancels the conversion: no customer, no
// invoice, the invoice form never opens.
TEST_F(ConvertWithoutCustomer, ClosingTheCustomerQuestionCancelsTheConversion) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = run("ConvertToInvoice", 0, R"(fetch ORHEADER KEYORDERID "50"
select ?MOD:BATCHID 1
press ?PROCEED
window "Customer Does Not Exist"
close
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(form.calls.load(), 0);
  EXPECT_EQ(order().CUSTOMERID, 0u);
  EXPECT_TRUE(batchInvoices().empty());
}

// A customer on file is chosen after a question, and the order takes its
// name.
TEST_F(ConvertWithoutCustomer, ACustomerOnFileIsChosenAfterAQuestion) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = run("ConvertToInvoice", 0, R"(fetch ORHEADER KEYORDERID "50"
select ?MOD:BATCHID 1
press ?PROCEED
window "Customer Does Not Exist"
select ?PROCESSTYPE 2
type ?CUSTLOOKUP "Smithey"
press ?OK
expect message "Are you sure you wish to assign the new invoice to customer 900 - Smithey Supply?"
answer "&Yes"
expect message "has not been filled"
answer "&Yes"
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(order().CUSTOMERID, 900u);
  EXPECT_EQ(order().CustName.str(), "Smithey Supply");
  ASSERT_EQ(batchInvoices().size(), 1u);
  EXPECT_EQ(batchInvoices()[0].CustomerID, 900u);
}

// The order list tells where the invoice went.
TEST_F(ConvertToInvoiceTest, TheOrderListTellsTheBatchOfTheAddedInvoice) {
  ProcedureStandIn form("UpdateARInv", SaveInvoiceForm);
  Run r = run("BrowseOrder", 0, R"(window "Sales Orders"
expect row ?BROWSE:1 8 "SO-2050"
select ?BROWSE:1 8
press ?INVOICE
window "Converting"
select ?MOD:BATCHID 1
press ?PROCEED
expect message "has not been filled"
answer "&Yes"
expect message "The invoice has been successfully added to batch 4."
answer 1
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(order().Billed, 1);
}

}  // namespace
}  // namespace kv
