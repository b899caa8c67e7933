// The print copies of orders and quotes: what one user's fill keeps (the
// packed addresses, the lines in print order with bundles and their
// components, the raised count), that users never touch each other's rows,
// the options road's selection, the sample documents, and that a fill whose
// writes fail keeps the earlier copy and counts nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/printing/OrderLetterhead.h"
#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/PrintCopyFill.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileManager.h"
#include "platform/data/Halt.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// One ORPDET row copied out of the shared record buffer, so that the rows of two fills can be held
// side by side. The defaulted comparison takes in every member: the amount is compared as text,
// decimals included ("25.00"), and the price as an exact double.
struct PrintedLine {
  ULONG detail;
  ULONG sequence;
  std::string description;
  std::string amount;
  double price;
  BYTE text;
  bool operator==(const PrintedLine&) const = default;
};

// Lets a failed comparison show the rows in readable form. It stands in the namespace of
// PrintedLine so that the test library finds it by argument lookup; the text flag goes through int
// so that it shows as a number.
std::ostream& operator<<(std::ostream& out, const PrintedLine& l) {
  return out << "{" << l.detail << ", " << l.sequence << ", \"" << l.description << "\", " << l.amount << ", "
             << l.price << ", " << int(l.text) << "}";
}

class OrderPrintCopy : public DataTest {
protected:
  // Besides making the files, this puts the one company row on file and sets the globals the fill
  // takes its user and filter from. Address2 stays empty, which is why the tests expect the city
  // on the second company line.
  void SetUp() override {
    DataTest::SetUp();
    openNew(ORHEADER, ORDETAIL, ORASHD, ORPHEAD, ORPDET, ARLIMITS, ARCUST, SYSTEMS, ORQHEAD, ORQDET, ORQASHD,
            ORQPHEAD, ORQPDET);
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Korvane Supply";
    SYS.Address1 = "1 Main St";
    SYS.City = "Dayton";
    SYS.State = "OH";
    SYS.Zip = "45402";
    SYS.Phone = "937-555-0100";
    SYS.PhoneOnForms = 1;
    ADD(SYSTEMS);
    UserID = "JLB";
    REPORTFILTER = "";
  }
  // UserID and DECIMALVARIABLE are globals that outlive the test, so they are reset here; SetUp
  // clears REPORTFILTER.
  void TearDown() override {
    UserID = "";
    DECIMALVARIABLE = 0;
    DataTest::TearDown();
  }

  // Puts an order on file. The customer number is ten times the order's, so orders 3 to 5 belong
  // to customers 30 to 50, which the options test relies on. A failed ASSERT here ends only this
  // helper; the calling test goes on.
  void order(ULONG id, BYTE status = 1, const char* name = "Acme", BYTE count = 0) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    ORH.OrderNumber = "SO-100" + std::to_string(id);
    ORH.CUSTOMERID = id * 10;
    ORH.CustName = name;
    ORH.CustAdd1 = "12 Elm St";
    ORH.CustCity = "Dayton";
    ORH.CustState = "OH";
    ORH.CustZip = "45402";
    // No ship-to field is filled: the ship-to block expected in the copy has to come from the
    // customer's name and address.
    ORH.SHIPTOSAME = 1;
    ORH.Status = status;
    ORH.AMOUNT = money("125.00");
    ORH.OrderFormCount = count;
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Adds one order line. A plain line names its order and has bundle 0; a bundle's component names
  // the bundle and has order 0, so it is reached only through the bundle.
  void detail(ULONG id, ULONG order, ULONG bundle, ULONG sequence, const char* description, double quantity,
              const char* price, const char* amount, BYTE text = 0) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    ORD.ORDERID = order;
    ORD.ASSEMBLYID = bundle;
    ORD.SEQUENCENO = sequence;
    ORD.Description = description;
    ORD.QUANTITY = quantity;
    ORD.UNITPRICE = money(price);
    ORD.AMOUNT = money(amount);
    ORD.TEXTFLAG = text;
    ORD.TEXT = text ? description : "";
    ORD.CostCode = "100-M";
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Adds a bundle header with the fixed amount 120.00. It gets no sequence number of its own, so
  // its place in print has to come from its components.
  void bundle(ULONG id, ULONG order, BYTE itemised) {
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = id;
    ORA.ORDERID = order;
    ORA.ITEMID = "KIT";
    ORA.Description = "Kit";
    ORA.QUANTITY = money("4");
    ORA.UNITPRICE = money("30");
    ORA.AMOUNT = money("120.00");
    ORA.PRINTDETAIL = itemised;
    ADD(ORASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The order of the example: a plain line, a bundle of two
  // components, a text line.
  void orderSeven(BYTE itemised = 1) {
    // 255 is the highest value a one-byte count holds, so the next copy shows the wrap to 0.
    order(7, 1, "Acme", 255);
    detail(1, 7, 0, 10, "Item two", 2, "12.5", "25.00");
    // The components come to 56.00 + 32.00 = 88.00 while their bundle says 120.00, so the copied
    // amount shows which of the two was taken.
    detail(2, 0, 1, 20, "Part A", 2, "7", "56.00");
    detail(3, 0, 1, 30, "Part B", 1, "8", "32.00");
    detail(4, 7, 0, 40, "Deliver to the back door", 0, "0", "0.00", 1);
    bundle(1, 7, itemised);
  }

  // The fill takes its arguments from globals. A request above 0 is the ID of one order, 0 with a
  // filter hands over the ID of an options row, and SamplePrintRequest asks for the sample
  // document.
  bool fill(const std::string& user, long long request, const std::string& filter = "") {
    UserID = user;
    DECIMALVARIABLE = request;
    REPORTFILTER = filter;
    return FillOrderPrintRows(OrderDocument::SalesOrderForm);
  }

  // Reads back one user's rows of one order, matched on the two fields set after CLEAR. The rows
  // are not sorted here, so a comparison with the result also checks that the key yields them in
  // print order.
  std::vector<PrintedLine> lines(const std::string& user, ULONG orderID) {
    std::vector<PrintedLine> found;
    CLEAR(ORPDET);
    ORPD.UserID = user;
    ORPD.OrderID = orderID;
    EXPECT_FALSE(ScanMatching(ORPDETRecord::KEYORDERID, 2, [&] {
                   found.push_back({ORPD.DetailID, ORPD.SequenceNo, ORPD.Description.str(),
                                    Decimal(ORPD.Amount).toString(), ORPD.UnitPrice, ORPD.TextFlag});
                 }).failed());
    return found;
  }
  // Lists the orders copied for a user in key order. The scan leaves the last matching row in
  // ORPH, and some tests read its fields straight after this call.
  std::vector<ULONG> headers(const std::string& user) {
    std::vector<ULONG> found;
    CLEAR(ORPHEAD);
    ORPH.UserID = user;
    EXPECT_FALSE(ScanMatching(ORPHEADRecord::KEYUSER, 1, [&] { found.push_back(ORPH.OrderID); }).failed());
    return found;
  }
  // Reads the count from the file rather than from what a fill left in the buffer. It overwrites
  // ORH.
  BYTE count(ULONG id) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    return ORH.OrderFormCount;
  }
};

TEST_F(OrderPrintCopy, AnOrderIsCopiedWithItsBundleInPrintOrderAndCounted) {
  orderSeven();
  ASSERT_TRUE(fill("JLB", 7));
  ASSERT_EQ(headers("JLB"), std::vector<ULONG>{7});
  CLEAR(ORPHEAD);
  ORPH.UserID = "JLB";
  // The empty body is enough: the scan is run only to bring the single header row into ORPH for
  // the checks below.
  ASSERT_FALSE(ScanMatching(ORPHEADRecord::KEYUSER, 1, [] {}).failed());
  EXPECT_EQ(ORPH.AddressLine1.str(), "12 Elm St");
  EXPECT_EQ(ORPH.AddressLine2.str(), "Dayton, OH  45402");
  EXPECT_EQ(ORPH.AddressLine3.str(), "");
  EXPECT_EQ(ORPH.ShipToName.str(), "Acme");
  EXPECT_EQ(ORPH.ShipToLine2.str(), "Dayton, OH  45402");
  EXPECT_EQ(ORPH.FOB.str(), "Destination");
  EXPECT_EQ(Decimal(ORPH.Amount).toString(), "125.00");
  // The bundle row has detail 0 and takes sequence 20 from its first component, yet must come
  // before that component. Components are indented by three blanks and lose their price and
  // amount, so the bundle's 120.00 is not printed a second time in parts.
  std::vector<PrintedLine> expected{{1, 10, "Item two", "25.00", 12.5, 0},
                                    {0, 20, "Kit", "120.00", 30, 0},
                                    {2, 20, "   Part A", "0.00", 0, 0},
                                    {3, 30, "   Part B", "0.00", 0, 0},
                                    {4, 40, "Deliver to the back door", "0.00", 0, 1}};
  EXPECT_EQ(lines("JLB", 7), expected);
  EXPECT_EQ(count(7), 0) << "255 and one more wraps to 0";
  EXPECT_EQ(PrintCompanyName.str(), "Korvane Supply");
  EXPECT_EQ(CompanyLine2.str(), "Dayton, OH  45402");
  EXPECT_EQ(CompanyLine3.str(), "Phone: 937-555-0100");
}

// Four rows are expected: the plain line at 10, bundle 1 alone at 20, the text line at 40, then
// bundle 2. With no component to take a sequence from, bundle 2 gets the constant, which sorts
// behind the lines.
TEST_F(OrderPrintCopy, ABundleNotItemisedIsOneRowAndOneWithoutComponentsPrintsLast) {
  orderSeven(0);
  bundle(2, 7, 1);
  ASSERT_TRUE(fill("JLB", 7));
  std::vector<PrintedLine> got = lines("JLB", 7);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1], (PrintedLine{0, 20, "Kit", "120.00", 30, 0}));
  EXPECT_EQ(got[2].sequence, 40u);
  EXPECT_EQ(got[3].sequence, BundleWithoutComponentsSequence);
}

TEST_F(OrderPrintCopy, EachUserKeepsACopyOfTheirOwn) {
  orderSeven();
  ASSERT_TRUE(fill("JLB", 7));
  // Kept as a value, because the fills that follow replace the rows on file and reuse the buffer.
  const std::vector<PrintedLine> jlb = lines("JLB", 7);
  ASSERT_TRUE(fill("MKT", 7));
  EXPECT_EQ(lines("JLB", 7), jlb);
  EXPECT_EQ(lines("MKT", 7), jlb);
  // A request that copies nothing still takes the user's earlier copy away.
  ASSERT_TRUE(fill("JLB", 0, "4711"));
  // No options row 4711 is on file, so nothing is selected. The fill still reports success, and
  // the removal of the earlier rows stands.
  EXPECT_TRUE(headers("JLB").empty());
  EXPECT_TRUE(lines("JLB", 7).empty());
  EXPECT_EQ(lines("MKT", 7), jlb);
  EXPECT_EQ(headers("MKT"), std::vector<ULONG>{7});
}

// The registered fill raises the count of the document its caller names
// for one order; the options road always counts the sales order form.
TEST_F(OrderPrintCopy, TheCallerNamesTheDocumentWhoseCountRises) {
  // The filter has two meanings: with a request other than 0 it names the document, with request 0
  // it is the ID of the options row, as in the last case. The three bytes are the counts expected
  // afterwards.
  struct Case {
    const char* named;
    long long request;
    BYTE orderForm, pickTicket, packSlip;
  };
  // Options row 4 selects open orders, which takes in order 7 with its status 1.
  CLEAR(ARLIMITS);
  ARL.LimitID = 4;
  ARL.REPORT = "Print Sales Orders";
  ARL.PAYSTATUSOPEN = 1;
  ADD(ARLIMITS);
  // An empty name and "Invoice", which names none of the three counted documents, both raise the
  // sales order form's count.
  for (const Case& c : {Case{"", 7, 1, 0, 0}, Case{"Pick Ticket", 7, 0, 1, 0}, Case{"PACKING SLIP", 7, 0, 0, 1},
                        Case{"Invoice", 7, 1, 0, 0}, Case{"4", 0, 1, 0, 0}}) {
    SCOPED_TRACE(c.named);
    // The order is added anew with all counts at 0 and deleted at the end of the round, so each
    // case expects 0 or 1 and not a running total.
    order(7);
    UserID = "JLB";
    DECIMALVARIABLE = c.request;
    REPORTFILTER = c.named;
    ASSERT_TRUE(CallProcedure("CREATEORPRINT"));
    EXPECT_EQ(headers("JLB"), std::vector<ULONG>{7});
    CLEAR(ORHEADER);
    ORH.ORDERID = 7;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    // The GET must have succeeded before the checks and the DELETE below, which act on the record
    // it fetched.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(ORH.OrderFormCount, c.orderForm);
    EXPECT_EQ(ORH.PickTicketCount, c.pickTicket);
    EXPECT_EQ(ORH.PackSlipCount, c.packSlip);
    DELETE(ORHEADER);
  }
}

// An unknown order is not an error: the fill returns true, leaves no header and raises no count on
// the order that is on file.
TEST_F(OrderPrintCopy, AnOrderThatIsNotOnFileIsNeitherCopiedNorCounted) {
  orderSeven();
  ASSERT_TRUE(fill("JLB", 8));
  EXPECT_TRUE(headers("JLB").empty());
  EXPECT_EQ(count(7), 255);
}

// The first fill raises order 8's count from 3 to 4. The second fails while writing a line, and
// finding order 8 still copied shows that the removal of the earlier rows is undone together with
// the new ones.
TEST_F(OrderPrintCopy, AFailedWriteKeepsTheEarlierCopyAndCountsNothing) {
  orderSeven();
  order(8, 1, "Baker", 3);
  ASSERT_TRUE(fill("JLB", 8));
  messages.shown.clear();
  FailNext(ORPDET, FileOperation::Write, ErrorCode::AccessDenied);
  EXPECT_FALSE(fill("JLB", 7));
  EXPECT_EQ(headers("JLB"), std::vector<ULONG>{8});
  EXPECT_EQ(count(7), 255);
  EXPECT_EQ(count(8), 4);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().text.find("Nothing was prepared for printing"), std::string::npos);
}

// A file the fill reads that cannot be opened ends the run before the
// fill takes anything away or copies an order (the earlier copy and the
// counts stay), closing the files opened before it.
TEST_F(OrderPrintCopy, AFileThatCannotBeOpenedEndsTheFillBeforeItWrites) {
  orderSeven();
  order(8, 1, "Baker", 3);
  ASSERT_TRUE(fill("JLB", 8));
  messages.shown.clear();
  CLOSE(ARLIMITS);
  FailNext(ARLIMITS, FileOperation::Open, ErrorCode::AccessDenied);
  // A file that cannot be opened ends the run by an exception, whereas a failed write makes the
  // fill return false.
  EXPECT_THROW(fill("JLB", 7), ApplicationHalt);
  for (File* file : {&ORPHEAD, &ORPDET, &ORHEADER, &ORDETAIL, &ORASHD}) {
    EXPECT_EQ(file->access().OpenCount(), 0) << file->label();
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "File Access Error");
  EXPECT_EQ(headers("JLB"), std::vector<ULONG>{8});
  EXPECT_EQ(count(7), 255);
}

// One way to fill the options row. The setter receives a cleared record, so whatever it does not
// set stays blank or zero; a plain function pointer suffices because the lambdas capture nothing.
struct OptionsCase {
  const char* name;
  void (*set)(ARLIMITSRecord&);
  std::vector<ULONG> copied;
};

TEST_F(OrderPrintCopy, ThePrintOptionsSelectTheOrders) {
  // Orders 1 to 5: statuses 0, 1, 2, 3, 1; names as the customer wrote them.
  order(1, 0, "acme");
  order(2, 1, "acme");
  order(3, 2, "Baker");
  order(4, 3, "Carter");
  order(5, 1, "Zeta");
  // The open, ready and unposted boxes stand for statuses 1, 2 and 3. Order 1 has status 0 and
  // appears in no result, even with all three boxes set.
  const std::vector<OptionsCase> cases{
      {"open orders only", [](ARLIMITSRecord& l) { l.PAYSTATUSOPEN = 1; }, {2, 5}},
      {"every status", [](ARLIMITSRecord& l) { l.PAYSTATUSOPEN = l.PAYSTATUSREADY = l.PAYSTATUSUNPOSTED = 1; },
       {2, 3, 4, 5}},
      {"orders 3 to 4",
       [](ARLIMITSRecord& l) {
         // Order 3 has status 2 and order 4 status 3, so all the boxes are set to leave the choice
         // to the number range alone.
         l.PAYSTATUSOPEN = l.PAYSTATUSREADY = l.PAYSTATUSUNPOSTED = 1;
         l.SELECTEDJOBS = 1;
         l.REFFROM = money("3");
         l.REFTO = money("4");
       },
       {3, 4}},
      {"names A to B in any case",
       [](ARLIMITSRecord& l) {
         // Of the orders with status 1 or 2 (2, 3 and 5) the names drop Zeta. The upper bound is
         // inclusive: "BAKER" takes in "Baker".
         l.PAYSTATUSOPEN = l.PAYSTATUSREADY = 1;
         l.SELECTEDCUSTOMERS = 1;
         l.CUSTOMERTYPE = "A";
         l.NameFrom = "ACME";
         l.NameTo = "BAKER";
       },
       {2, 3}},
      {"customers 30 to 50",
       [](ARLIMITSRecord& l) {
         // Customers 30 to 50 own orders 3, 4 and 5; order 3 is dropped because its status 2 is
         // not chosen.
         l.PAYSTATUSOPEN = l.PAYSTATUSUNPOSTED = 1;
         l.SELECTEDCUSTOMERS = 1;
         l.CUSTOMERTYPE = "N";
         l.CUSTOMERFROM = 30;
         l.CUSTOMERTO = 50;
       },
       {4, 5}},
      {"no kind of customer test", [](ARLIMITSRecord& l) {
         // The customer box is set but the kind is blank, so the range 99 to 99, which no order
         // meets, is not applied and both open orders are copied.
         l.PAYSTATUSOPEN = 1;
         l.SELECTEDCUSTOMERS = 1;
         l.CUSTOMERFROM = 99;
         l.CUSTOMERTO = 99;
       },
       {2, 5}},
  };
  ULONG limit = 0;
  for (const OptionsCase& c : cases) {
    CLEAR(ARLIMITS);
    // Every case adds its own row, numbered from 1, and the earlier rows stay on file. The ID in
    // the filter therefore has to pick the right one among rows with the same report name.
    ARL.LimitID = ++limit;
    ARL.REPORT = "Print Sales Orders";
    c.set(ARL);
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ASSERT_TRUE(fill("JLB", 0, std::to_string(limit))) << c.name;
    EXPECT_EQ(headers("JLB"), c.copied) << c.name;
  }
}

TEST_F(OrderPrintCopy, TheSampleOrderStandsAgainstTheFirstCustomer) {
  CLEAR(ARCUST);
  ARC.CustomerID = 5;
  ARC.CustomerName = "First Customer";
  ARC.City = "Springfield";
  ARC.State = "IL";
  ARC.Zip = "62701";
  ADD(ARCUST);
  ASSERT_TRUE(fill("JLB", SamplePrintRequest));
  ASSERT_EQ(headers("JLB"), std::vector<ULONG>{SamplePrintCopyID});
  // This and the next checks read the row that the scan in headers left in the buffer.
  EXPECT_EQ(ORPH.OrderNumber.str(), "1234568790");
  EXPECT_EQ(ORPH.CustName.str(), "First Customer");
  EXPECT_EQ(ORPH.AddressLine3.str(), "Springfield, IL  62701");
  EXPECT_EQ(Decimal(ORPH.Amount).toString(), "525.00");
  std::vector<PrintedLine> got = lines("JLB", SamplePrintCopyID);
  ASSERT_EQ(got.size(), 3u);
  // Item 2 comes before item 1 because its sequence is the lower one. Both sequences lie above
  // 2147483647, so they need the unsigned type to keep their order.
  EXPECT_EQ(got[0], (PrintedLine{0, 2222222224u, "Dummy Item Number 2", "300.00", 50, 0}));
  EXPECT_EQ(got[1], (PrintedLine{0, 2222222225u, "Dummy Item Number 1", "200.00", 100, 0}));
  EXPECT_EQ(got[2].text, 1);
}

// Adds the quote helpers to the order fixture, whose SetUp already makes the quote files and the
// company row.
class QuotePrintCopy : public OrderPrintCopy {
protected:
  // Puts a quote and its one line on file under the same ID. Unlike order(), it has a second
  // address line, no customer city and a ship-to address of its own without street lines.
  void quote(ULONG id, ULONG customer, BYTE printCount) {
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = id;
    ORQH.QuoteNumber = "Q-50" + std::to_string(id);
    ORQH.CUSTOMERID = customer;
    ORQH.CustName = "Quoted";
    ORQH.CustAdd1 = "3 Oak Ave";
    ORQH.CustAdd2 = "Suite 4";
    ORQH.CustState = "OH";
    ORQH.CustZip = "45402";
    ORQH.SHIPTOSAME = 0;
    ORQH.ShipToName = "Site";
    ORQH.ShipToCity = "Kettering";
    ORQH.ShipToState = "OH";
    ORQH.ShipToZip = "45429";
    ORQH.FOB = "O";
    ORQH.PrintCount = printCount;
    ORQH.AMOUNT = money("40.00");
    ADD(ORQHEAD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ORQDET);
    ORQD.DETAILID = id;
    ORQD.QUOTEID = id;
    ORQD.SEQUENCENO = 10;
    ORQD.Description = "Quoted item";
    ORQD.QUOTEQUANTITY = 4;
    ORQD.QUOTEUNITPRICE = money("10");
    ORQD.QUOTEAMOUNT = money("40.00");
    ADD(ORQDET);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Quotes are requested through the user and the request number alone; REPORTFILTER is left as it
  // stands.
  bool fillQuote(const std::string& user, long long request) {
    UserID = user;
    DECIMALVARIABLE = request;
    return FillQuotePrintRows();
  }
  // Like headers(), this leaves the last matching row in the buffer, here ORQPH.
  std::vector<ULONG> quoteHeaders(const std::string& user) {
    std::vector<ULONG> found;
    CLEAR(ORQPHEAD);
    ORQPH.UserID = user;
    EXPECT_FALSE(ScanMatching(ORQPHEADRecord::KEYUSER, 1, [&] { found.push_back(ORQPH.QuoteID); }).failed());
    return found;
  }
};

TEST_F(QuotePrintCopy, AQuoteIsCopiedCountedAndLeavesNoOtherCustomerBehind) {
  CLEAR(ARCUST);
  ARC.CustomerID = 9;
  ARC.CustomerName = "Earlier customer";
  ARC.Email = "earlier@example.com";
  // After this ADD the customer buffer still holds customer 9. The quote names customer 0, so the
  // fill has to clear the buffer, or the earlier customer's details would stand beside this quote.
  ADD(ARCUST);
  quote(1, 0, 255);
  ASSERT_TRUE(fillQuote("JLB", 1));
  ASSERT_EQ(quoteHeaders("JLB"), std::vector<ULONG>{1});
  EXPECT_EQ(ORQPH.AddressLine2.str(), "Suite 4");
  EXPECT_EQ(ORQPH.AddressLine3.str(), "OH  45402") << "no city: no comma";
  EXPECT_EQ(ORQPH.ShipToName.str(), "Site");
  EXPECT_EQ(ORQPH.ShipToLine1.str(), "") << "the first line never moves";
  EXPECT_EQ(ORQPH.ShipToLine2.str(), "Kettering, OH  45429");
  EXPECT_EQ(ORQPH.FOB.str(), "Origin");
  // Read from the buffer, where quote() had put 255: the fill has raised it and it wrapped to 0.
  EXPECT_EQ(ORQH.PrintCount, 0);
  EXPECT_EQ(ARC.CustomerID, 0u) << "a quote without a customer leaves none in the buffer";
  CLEAR(ORQPDET);
  ORQPD.UserID = "JLB";
  ORQPD.QuoteID = 1;
  // Stopping at the first match keeps that row in ORQPD, and stopped() proves that there was one.
  ScanResult scan = ScanMatching(ORQPDETRecord::KEYQUOTEID, 2, [] { return ScanStep::Stop; });
  ASSERT_TRUE(scan.stopped());
  EXPECT_EQ(Decimal(ORQPD.QuoteAmount).toString(), "40.00");
  EXPECT_EQ(ORQPD.QuoteUnitPrice, 10.0);
}

TEST_F(QuotePrintCopy, RequestZeroOnlyTakesTheUsersRowsAway) {
  quote(1, 0, 0);
  ASSERT_TRUE(fillQuote("JLB", 1));
  ASSERT_TRUE(fillQuote("MKT", 1));
  // For quotes, request 0 has no selection of many to fall back on: it removes this user's rows
  // and copies nothing.
  ASSERT_TRUE(fillQuote("JLB", 0));
  EXPECT_TRUE(quoteHeaders("JLB").empty());
  EXPECT_EQ(quoteHeaders("MKT"), std::vector<ULONG>{1});
}

// No customer is on file in this test, so the sample must come out without one.
TEST_F(QuotePrintCopy, TheSampleQuote) {
  ASSERT_TRUE(fillQuote("JLB", SamplePrintRequest));
  ASSERT_EQ(quoteHeaders("JLB"), std::vector<ULONG>{SamplePrintCopyID});
  EXPECT_EQ(ORQPH.QuoteNumber.str(), "1234568790");
  EXPECT_EQ(Decimal(ORQPH.Amount).toString(), "525.00");
}

// A company address and the four heading lines expected from it, blanks included.
struct CompanyCase {
  const char* address1;
  const char* address2;
  const char* city;
  BYTE phoneOnForms;
  std::vector<std::string> lines;
};

// No fixture is needed: the lines are made from the SYS buffer, which each case fills directly,
// and end up in globals.
TEST(PrintCompanyLines, MoveUpOverMissingAddressLines) {
  const std::vector<CompanyCase> cases{
      {"1 Main St", "Unit 2", "Dayton", 1, {"1 Main St", "Unit 2", "Dayton, OH  45402", "Phone: 937-555-0100"}},
      {"", "Unit 2", "Dayton", 1, {"Unit 2", "Dayton, OH  45402", "Phone: 937-555-0100", ""}},
      {"", "", "", 1, {"OH  45402", "Phone: 937-555-0100", "", ""}},
      {"", "", "Dayton", 0, {"Dayton, OH  45402", "", "", ""}},
  };
  for (const CompanyCase& c : cases) {
    CLEAR(SYSTEMS);
    SYS.Address1 = c.address1;
    SYS.Address2 = c.address2;
    SYS.City = c.city;
    SYS.State = "OH";
    SYS.Zip = "45402";
    SYS.Phone = "937-555-0100";
    SYS.PhoneOnForms = c.phoneOnForms;
    FillPrintCompanyLines();
    EXPECT_EQ((std::vector<std::string>{CompanyLine1.str(), CompanyLine2.str(), CompanyLine3.str(),
                                        CompanyLine4.str()}),
              c.lines)
        << c.address1 << "/" << c.address2 << "/" << c.city;
  }
  // The fourth line holds 25 characters.
  SYS.Address1 = "1 Main St";
  SYS.Address2 = "Unit 2";
  SYS.Phone = "(937) 555-0100 ext. 12345";
  SYS.PhoneOnForms = 1;
  FillPrintCompanyLines();
  // "Phone: " takes 7 characters, leaving 18 for the number, so the text is cut after "ext".
  EXPECT_EQ(CompanyLine4.str(), "Phone: (937) 555-0100 ext");
}

TEST(OrderLogoHeight, FollowsTheSizePercentageWithinItsBounds) {
  struct Case {
    int designed;
    unsigned long percent;
    int height;
  };
  // Within the bounds the height is scaled: 850 at 150 percent is 1275. At 300 or 20 percent the
  // result is the unscaled 850. A designed height of 1200 comes out as 850 at 100 percent, but
  // scaling may pass 850, as 600 at 150 percent gives 900.
  for (const Case& c : {Case{850, 100, 850}, Case{850, 150, 1275}, Case{850, 50, 425}, Case{850, 250, 2125},
                        Case{850, 300, 850}, Case{850, 20, 850}, Case{1200, 100, 850}, Case{600, 150, 900}}) {
    EXPECT_EQ(OrderLogoHeight(c.designed, c.percent), c.height) << c.designed << " at " << c.percent;
  }
}

}  // namespace
}  // namespace kv::testing
