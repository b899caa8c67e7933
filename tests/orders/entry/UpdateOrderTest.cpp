// The sales order form and the price quote form on the demo company: a new
// order numbered from the company's counter, the customer typed as the
// start of a name, the ZIP code that brings its tax code, the tax and total
// by the order rules, the credit-limit question, the counter another user
// moved meanwhile, a number another order holds, a cancelled new order that
// leaves nothing behind, and a quote made into an order.
//
// The company set up here: order numbers automatic from 1005, quote numbers
// from 502; customer 900 "Smithey Supply" owing 9,900.00 against a limit of
// 10,000.00; ZIP 12345-6789 on tax code "ZT-825" (state ZT 6.25 and a
// local item of 2.00).
#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "orders/entry/QuoteCopy.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCCODE.h"
#include "platform/dictionary/ORQASHD.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/orders/entry/OrderTaxCode.h"
#include "tests/support/Money.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {

// The quote list's Duplicate as far as the quote form sees it: quote Q-501
// handed over in the copy lists, the form opened to insert.
void DuplicateDemoQuote() {
  for (File* f : {&ORQHEAD, &ORQDET, &ORQASHD}) f->access().Open();
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 1;
  GET(ORQHEAD, ORQH.KEYQUOTEID);
  FillQuoteCopy();
  for (File* f : {&ORQHEAD, &ORQDET, &ORQASHD}) f->access().Close();
  GLOBALREQUEST = 1;
  CallProcedure("UpdateQuote");
}

KV_EXPORTED_PROCEDURE(DuplicateDemoQuote);

namespace {

using testsupport::money;

class OrderForm : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    setNumbers(1005, 502);
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 900;
    ARC.CustomerName = "Smithey Supply";
    ARC.Address = "14 Foundry Row";
    ARC.City = "Springfield";
    ARC.State = "ZT";
    ARC.Active = 1;
    ARC.CurrentBalance = money("9900.00");
    ARC.CreditLimit = money("10000.00");
    ARC.PriceLevel = 3;
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
    testsupport::AddOrderTaxCode();
    OPEN(ARZIPTAX);
    CLEAR(ARZIPTAX);
    ARZ.ZIPCODE = "12345-6789";
    ARZ.TAXCODE = "ZT-825";
    ADD(ARZIPTAX);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARZIPTAX);
  }
  void TearDown() override {
    ORREADONLY = 0;
    COSTCODELEN = 10;
    PerUserOrders = 0;
    DemoCompanyTest::TearDown();
  }

  static void setNumbers(ULONG order, ULONG quote) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.AutoOrderNumbers = 1;
    SYS.NextOrderNumber = order;
    SYS.AutoQuoteNumbers = 1;
    SYS.NextQuoteNumber = quote;
    // These tests number without the demo's "SO-" and "Q-".
    SYS.OrderNumberPrefix = "";
    SYS.QuoteNumberPrefix = "";
    SYS.CostingMethod = "";
    PUT(SYSTEMS);
    CLOSE(SYSTEMS);
  }

  // Changes the company's set-up record.
  template <class Change>
  static void setUp(Change change) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    change(SYS);
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }

  static SYSTEMSRecord company() {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYSTEMSRecord read = SYS;
    CLOSE(SYSTEMS);
    return read;
  }

  // The order of that number, when there is one.
  static bool readOrder(const std::string& number) {
    OPEN(ORHEADER);
    CLEAR(ORHEADER);
    ORH.OrderNumber = number;
    GET(ORHEADER, ORH.KEYORDERNUMBER);
    const bool found = ERRORCODE() == 0;
    CLOSE(ORHEADER);
    return found;
  }

  static int linesOf(File& file, const Key& key, ULONG& owner, ULONG id) {
    OPEN(file);
    CLEAR(file);
    owner = id;
    int count = 0;
    SET(key, key);
    for (NEXT(file); ERRORCODE() == 0 && owner == id; NEXT(file)) ++count;
    CLOSE(file);
    return count;
  }
};

TEST_F(OrderForm, ANewOrderTakesTheNumberTheCustomerByNameAndTheTaxOfItsZip) {
  Run r = run("UpdateOrder", 1, R"(
expect field ?ORH:OrderNumber "1005"
type ?ENTEREDCUSTOMER "smi"
expect field ?ENTEREDCUSTOMER "900"
expect field ?ORH:CustName "Smithey Supply"
type ?ORH:CustZip "123456789"
expect field ?ORH:CustZip "12345-6789"
expect field ?ORH:TaxCode "ZT-825"
expect field ?ORH:TAXPERCENT "8.250%"
type ?ORH:SHIPPING "10.00"
type ?ORH:OTHER "5.00"
expect field ?ORH:AMOUNT "15.00"
press ?OK
expect message "No line items have been entered."
answer "Yes"
expect field ?ORH:OrderNumber "1006"
expect field ?ENTEREDCUSTOMER ""
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readOrder("1005"));
  EXPECT_EQ(ORH.CUSTOMERID, 900u);
  EXPECT_EQ(ORH.CustZip, "12345-6789");
  EXPECT_EQ(Decimal(ORH.AMOUNT), money("15.00"));
  // An order without lines is completely filled.
  EXPECT_EQ(ORH.Status, 3);
  EXPECT_EQ(company().NextOrderNumber, 1006u);
  EXPECT_FALSE(readOrder("1006"));
}

// The order desk's worked example: a taxable line 2 x 50.00 and a
// non-taxable one 1 x 50.00 at 8.25 %, freight 10.00 and misc 5.00 make
// 173.25, which takes a customer owing 9,900.00 over the 10,000.00 limit.
TEST_F(OrderForm, TheWorkedOrderTotalsByTheRulesAndAsksAboutTheCreditLimit) {
  Run r = run("UpdateOrder", 1, R"(
type ?ENTEREDCUSTOMER "smi"
type ?ORH:CustZip "123456789"
press ?Add
window "Adding Sales Order Detail"
expect value ORD:TAXABLE "1"
type ?ORD:Description "Pipe hangers"
type ?ORD:QUANTITY "2"
type ?ORD:UNITPRICE "50"
expect field ?ORD:AMOUNT "100.00"
press ?OK
window "Adding Sales Order Detail"
type ?ORD:Description "Site visit"
type ?ORD:QUANTITY "1"
type ?ORD:UNITPRICE "50"
uncheck ?ORD:TAXABLE
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect rows ?LINELIST 2
expect row ?LINELIST 2 "Site visit"
expect field ?ORH:ORDERSUBTOTAL "150.00"
expect field ?ORH:TAX "8.25"
type ?ORH:SHIPPING "10.00"
type ?ORH:OTHER "5.00"
expect field ?ORH:AMOUNT "173.25"
press ?OK
expect message "This customer currently owes your company 9,900.00.|The addition of this sales order will place this customer |over their current credit limit of 10,000.00."
answer "No"
press ?OK
expect message "over their current credit limit of 10,000.00."
answer "Yes"
expect field ?ORH:OrderNumber "1006"
expect rows ?LINELIST 0
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readOrder("1005"));
  EXPECT_EQ(Decimal(ORH.AMOUNT), money("173.25"));
  EXPECT_EQ(Decimal(ORH.TAX), money("8.25"));
  EXPECT_EQ(linesOf(ORDETAIL, ORDETAILRecord::KEYORDERID, ORD.ORDERID, ORH.ORDERID), 2);
  EXPECT_EQ(company().NextOrderNumber, 1006u);
}

// Arms a failed read of the company set-up when the first window the
// order form opened closes, so that the tax of the order's refresh after it
// is the one that reads it.
class SetUpFailsAtTheFirstClose : public UiObserver {
public:
  void shown(const TraceRecord& record) override {
    if (record.kind != "close" || armed) return;
    FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
    armed = true;
  }
  bool armed = false;
};

// The ZIP's code with the company's GST of 5 %, whose rate cannot be read
// when the order is taxed after its first line: the user is told, once, and
// the run ends in failure; the code, its rate and the tax stay as they were
// (not the rate without its GST).
TEST_F(OrderForm, AGSTRateThatCannotBeReadIsToldAndTheRateAndTaxStayAsTheyWere) {
  OPEN(ARTCODE);
  CLEAR(ARTCODE);
  ART.TAXCODE = "ZT-825";
  GET(ARTCODE, ART.KEYTAXCODE);
  ART.CompanyTaxFlag = 1;
  PUT(ARTCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARTCODE);
  setUp([](SYSTEMSRecord& company) { company.VATRate = 5.0; });
  SetUpFailsAtTheFirstClose setUpFails;
  Run r = testsupport::RunRecorded("UpdateOrder", 1, R"(
type ?ENTEREDCUSTOMER "smi"
type ?ORH:CustZip "123456789"
expect field ?ORH:TaxCode "ZT-825"
expect field ?ORH:TAXPERCENT "13.250%"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:Description "Pipe hangers"
type ?ORD:QUANTITY "2"
type ?ORD:UNITPRICE "50"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect message "Reading Systems|The company's GST rate could not be read: the tax stays as it was."
answer 1
expect field ?ORH:TaxCode "ZT-825"
expect field ?ORH:TAXPERCENT "13.250%"
expect field ?ORH:TAX "0.00"
press ?Cancel
)", &setUpFails);
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "the run ends in failure";
  EXPECT_NE(r.result.failure.find("Reading Systems"), std::string::npos) << r.result.failure;
  EXPECT_EQ(r.of("failure").size(), 1u) << "told once: " << r.trace();
}

// A new order that is cancelled takes its lines away with it.
TEST_F(OrderForm, ACancelledNewOrderLeavesNoLines) {
  Run r = run("UpdateOrder", 1, R"(
type ?ORH:CustName "Walk-in customer"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:Description "Pipe hangers"
type ?ORD:QUANTITY "2"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect rows ?LINELIST 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  OPEN(ORDETAIL);
  CLEAR(ORDETAIL);
  ORD.Description = "Pipe hangers";
  int left = 0;
  SET(ORDETAIL);
  for (NEXT(ORDETAIL); ERRORCODE() == 0; NEXT(ORDETAIL)) left += ORD.Description == "Pipe hangers" ? 1 : 0;
  CLOSE(ORDETAIL);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(company().NextOrderNumber, 1005u);
}

// A level-3 customer and an item priced at levels 1 and 2 only: the price
// stays 0; a typed total of 100 on 3 gives the price 100 / 3.
TEST_F(OrderForm, TheLineFormPricesAtTheCustomersLevelAndTakesATypedTotal) {
  Run r = run("UpdateOrder", 1, R"(
type ?ENTEREDCUSTOMER "900"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:ITEMID "CU-L-075"
expect field ?ORD:Description "Copper Tube Type L 3/4 in x 20 ft"
expect field ?ORD:UNITPRICE ""
expect field ?ORD:LOCATIONID "MAIN"
type ?ORD:QUANTITY "3"
type ?ORD:AMOUNT "100"
expect field ?ORD:AMOUNT "100.00"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect row ?LINELIST 1 "33.33"
press ?OK
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // 9,900.00 owed and this order's 100.00 reach the limit exactly: no question.
  ASSERT_TRUE(readOrder("1005"));
  OPEN(ORDETAIL);
  CLEAR(ORDETAIL);
  ORD.ORDERID = ORH.ORDERID;
  SET(ORD.KEYORDERID, ORD.KEYORDERID);
  NEXT(ORDETAIL);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(Decimal(ORD.UNITPRICE), money("33.333333333333333"));
  EXPECT_EQ(Decimal(ORD.AMOUNT), money("100.00"));
  EXPECT_EQ(ORD.LOCATIONID, "MAIN");
  CLOSE(ORDETAIL);
}

TEST_F(OrderForm, AReadOnlyUserSavesNoLine) {
  ORREADONLY = 1;
  Run r = run("UpdateOrderDetail", 1, R"(
fetch ORHEADER KEYORDERID "2"
type ?ORD:Description "Pipe hangers"
press ?OK
expect message "has read only privileges|in the Sales Order module."
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // SO-1002 keeps its item line, text line and delivery line.
  EXPECT_EQ(linesOf(ORDETAIL, ORDETAILRecord::KEYORDERID, ORD.ORDERID, 2), 3);
}

TEST_F(OrderForm, ANameNoCustomerStartsWithOpensTheCustomerList) {
  Run r = run("UpdateOrder", 1, R"(
global UserID "ADM"
type ?ENTEREDCUSTOMER "zzz nobody"
window "Customer"
close
expect field ?ORH:CustName ""
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(company().NextOrderNumber, 1005u);
}

TEST_F(OrderForm, ANumberAnotherOrderHoldsIsRefused) {
  Run r = run("UpdateOrder", 1, R"(
type ?ORH:OrderNumber "SO-1002"
type ?ORH:CustName "Walk-in customer"
press ?OK
expect message "No line items have been entered."
answer "Yes"
expect message "Sales Order number SO-1002 is already used"
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(company().NextOrderNumber, 1005u);
}

TEST_F(OrderForm, TheCreditQuestionComesWhenTheOrderTakesTheCustomerOverTheLimit) {
  // Order SO-1002 totals 455.13; against 9,900.00 owed it goes over.
  Run r = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "2"
type ?ENTEREDCUSTOMER "900"
press ?OK
expect message "will place this customer |over their current credit limit of 10,000.00"
answer "No"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(OrderForm, AReadOnlyUserSavesNothing) {
  ORREADONLY = 1;
  Run r = run("UpdateOrder", 1, R"(
type ?ORH:CustName "Walk-in customer"
press ?OK
expect message "has read only privileges|in the Sales Order module."
answer 1
press ?Add
expect message "has read only privileges"
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(company().NextOrderNumber, 1005u);
}

TEST_F(OrderForm, CreateOrderCopiesTheQuotesLinesAndMarksTheQuoteConverted) {
  Run r = run("UpdateQuote", 2, R"(
fetch ORQHEAD KEYQUOTEID "1"
expect visible ?CreateOrder
expect rows ?LINELIST 2
press ?CreateOrder
window "Adding a Sales Order"
expect rows ?LINELIST 2
expect field ?ORH:ORDERSUBTOTAL "2,400.00"
press ?OK
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readOrder("1005"));
  const ULONG order = ORH.ORDERID;
  EXPECT_EQ(linesOf(ORDETAIL, ORDETAILRecord::KEYORDERID, ORD.ORDERID, order), 2);
  OPEN(ORQHEAD);
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 1;
  GET(ORQHEAD, ORQH.KEYQUOTEID);
  EXPECT_EQ(ORQH.Status, 2);
  CLOSE(ORQHEAD);
}

TEST_F(OrderForm, ADuplicateQuoteCopiesTermsAndLinesButNoCustomer) {
  Run r = run("DuplicateDemoQuote", 1, R"(
expect field ?ORQH:QuoteNumber "502"
expect field ?ENTEREDCUSTOMER ""
expect field ?ORQH:Description "Annual maintenance contract - two rooftop units"
expect rows ?LINELIST 2
expect row ?LINELIST 1 "2,400.00"
expect field ?ORQH:QUOTESUBTOTAL "2,400.00"
type ?ORQH:CustName "Walk-in customer"
press ?OK
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  OPEN(ORQHEAD);
  CLEAR(ORQHEAD);
  ORQH.QuoteNumber = "502";
  GET(ORQHEAD, ORQH.KEYQUOTENUMBER);
  ASSERT_EQ(ERRORCODE(), 0);
  CLOSE(ORQHEAD);
  EXPECT_EQ(ORQH.CUSTOMERID, 0u);
  EXPECT_EQ(linesOf(ORQDET, ORQDETRecord::KEYQUOTEID, ORQD.QUOTEID, ORQH.QUOTEID), 2);
  EXPECT_EQ(linesOf(ORQDET, ORQDETRecord::KEYQUOTEID, ORQD.QUOTEID, 1), 2);
}

TEST_F(OrderForm, ALineAddedWithTheFirstRowHighlightedStandsSecond) {
  Run r = run("UpdateQuote", 2, R"(
fetch ORQHEAD KEYQUOTEID "1"
select ?LINELIST 1
press ?Add
window "Adding Price Quote Detail"
type ?ORQD:Description "Filter change"
type ?ORQD:QUOTEQUANTITY "1"
press ?OK
window "Adding Price Quote Detail"
press ?Cancel
expect rows ?LINELIST 3
expect row ?LINELIST 2 "Filter change"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(OrderForm, ANewQuoteExpiresInThirtyDays) {
  clock::fixToday(DATE(1, 31, 2026));
  Run r = run("UpdateQuote", 1, R"(
expect field ?ORQH:QuoteNumber "502"
expect field ?ORQH:QuoteExpirationDate "03/02/26"
expect hidden ?CreateOrder
press ?Cancel
expect closed 2
)");
  clock::reset();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// F1 in the order and quote windows opens the user's guide at the section
// that tells how to enter them.
TEST_F(OrderForm, HelpOpensTheGuideAtTheOrdersSection) {
  struct Case {
    const char* procedure;
    const char* script;
  };
  const Case cases[] = {
      {"UpdateOrder", "key F1\npress ?Cancel\nexpect closed 2\n"},
      {"UpdateQuote", "key F1\npress ?Cancel\nexpect closed 2\n"},
      {"UpdateOrderDetail", "fetch ORHEADER KEYORDERID \"2\"\nkey F1\npress ?Cancel\nexpect closed 2\n"},
      {"UpdateQuoteDetail", "fetch ORQHEAD KEYQUOTEID \"1\"\nkey F1\npress ?Cancel\nexpect closed 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    Run r = run(c.procedure, 1, c.script);
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    const std::vector<std::string> guide = r.of("guide");
    ASSERT_EQ(guide.size(), 1u) << r.trace();
    EXPECT_NE(guide[0].find("\"section\":\"sales-orders\""), std::string::npos) << guide[0];
  }
}

// "$" tells the cost of the first purchase layer with stock left: the
// oldest under first-in-first-out, the newest under last-in-first-out.
TEST_F(OrderForm, TheDollarButtonTellsOurCostFromThePurchaseLayers) {
  OPEN(INPURCH);
  struct Layer {
    int day;
    const char *bought, *used, *cost;
  };
  for (const Layer& l : {Layer{1, "5", "5", "2.25"}, Layer{5, "5", "1", "2.50"}, Layer{9, "5", "0", "2.75"}}) {
    CLEAR(INPURCH);
    INPU.RecordID = 100 + l.day;
    INPU.ItemID = "CU-L-075";
    INPU.PurchaseDate = DATE(3, l.day, 2026);
    INPU.QuantityPurchased = money(l.bought);
    INPU.QuantityUsed = money(l.used);
    INPU.UnitCost = money(l.cost);
    ADD(INPURCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(INPURCH);
  struct Case {
    const char* procedure;
    const char* header;
    const char* method;
    const char* told;
  };
  const Case cases[] = {
      {"UpdateOrderDetail", "ORHEADER KEYORDERID \"2\"", "F", "is 2.50, according to a purchase record dated 03/05/26."},
      {"UpdateOrderDetail", "ORHEADER KEYORDERID \"2\"", "L", "is 2.75, according to a purchase record dated 03/09/26."},
      {"UpdateQuoteDetail", "ORQHEAD KEYQUOTEID \"1\"", "F", "is 2.50, according to a purchase record dated 03/05/26."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.method);
    setUp([&](SYSTEMSRecord& sys) { sys.CostingMethod = c.method; });
    const std::string prefix = std::string(c.procedure) == "UpdateOrderDetail" ? "?ORD:" : "?ORQD:";
    Run r = run(c.procedure, 1, "fetch " + std::string(c.header) + "\n" +
                                    "press ?OurCost\n"
                                    "expect message \"Please enter an Item ID.\"\nanswer 1\n"
                                    "type " + prefix + "ITEMID \"CU-L-075\"\n"
                                    "press ?OurCost\n"
                                    "expect message \"Our per unit cost for item CU-L-075 " + c.told + "\"\nanswer 1\n"
                                    "type " + prefix + "ITEMID \"REB-4-20\"\n"
                                    "press ?OurCost\n"
                                    "expect message \"No cost information is available for this item.\"\nanswer 1\n"
                                    "press ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
  }
}

// With cost codes of four characters, "1200M" names code 1200 and the
// material type; "1200X" has no such type and keeps the form open.
TEST_F(OrderForm, ALineCostCodeMustNameACodeAndACostType) {
  setUp([](SYSTEMSRecord& sys) { sys.CostCodeDigits = 4; });
  COSTCODELEN = 4;
  // The demo company keeps no cost codes: the file is made as it opens.
  JCCODE.access().Open();
  CLEAR(JCCODE);
  JCD.CostCode = "1200";
  ADD(JCCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  JCCODE.access().Close();
  Run order = run("UpdateOrderDetail", 1, R"(
fetch ORHEADER KEYORDERID "2"
type ?ORD:Description "Pipe hangers"
type ?ORD:CostCode "1200X"
press ?OK
expect message "If used, the cost code field must contain a valid |cost code number and cost type."
answer 1
type ?ORD:CostCode "1200M"
press ?OK
expect closed 1
)");
  ASSERT_EQ(order.result.status, 0) << order.result.failure;
  EXPECT_EQ(linesOf(ORDETAIL, ORDETAILRecord::KEYORDERID, ORD.ORDERID, 2), 4);
  Run quote = run("UpdateQuoteDetail", 1, R"(
fetch ORQHEAD KEYQUOTEID "1"
type ?ORQD:Description "Pipe hangers"
type ?ORQD:CostCode "1300M"
press ?OK
expect message "If used, the cost code field must contain a valid cost code number and cost type."
answer 1
press ?Cancel
expect closed 2
)");
  COSTCODELEN = 10;
  ASSERT_EQ(quote.result.status, 0) << quote.result.failure;
}

// The unit price shows the company's number of decimal places.
TEST_F(OrderForm, TheUnitPriceShowsTheCompanysDecimals) {
  struct Case {
    int decimals;
    const char* shown;
  };
  for (const Case& c : {Case{2, "1.50"}, Case{3, "1.500"}, Case{0, "1.50000"}}) {
    SCOPED_TRACE(c.decimals);
    setUp([&](SYSTEMSRecord& sys) { sys.UnitPriceDecimals = static_cast<BYTE>(c.decimals); });
    Run r = run("UpdateOrderDetail", 1, "fetch ORHEADER KEYORDERID \"2\"\ntype ?ORD:UNITPRICE \"1.5\"\n"
                                        "expect field ?ORD:UNITPRICE \"" + std::string(c.shown) + "\"\n"
                                        "press ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
  }
}

// Create Invoice refuses an order billed already, asks before leaving the
// unfilled lines out and hands the order to the conversion; Fulfillment
// hands it to the fulfilment window.
TEST_F(OrderForm, CreateInvoiceAndFulfillmentHandTheOrderOn) {
  testsupport::ProcedureStandIn invoiceForm("UpdateARInv", [] { GLOBALRESPONSE = 1; });
  Run billed = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "1"
press ?CreateInvoice
expect message "This Sales Order has already been converted to an AR Invoice."
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(billed.result.status, 0) << billed.result.failure;
  Run open = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "2"
press ?CreateInvoice
expect message "some line items that are either not fulfilled |or are on backorder."
answer "Cancel"
press ?CreateInvoice
expect message "ONLY for the fulfilled line items."
answer "Proceed"
window "Converting a Sales Order to an Invoice"
press ?CANCEL
press ?CreateInvoice
expect message "ONLY for the fulfilled line items."
answer "Proceed"
select ?MOD:BATCHID 1
press ?PROCEED
expect message "has not been filled"
answer "&Yes"
expect message "The invoice has been successfully added to batch "
answer 1
press ?Fulfillment
window "Fulfilling an Order"
expect rows ?FILLLIST 5
press ?Cancel
window "Changing a Sales Order"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(open.result.status, 0) << open.result.failure;
  EXPECT_EQ(invoiceForm.calls.load(), 1) << "the first conversion was cancelled before the invoice";
  ORREADONLY = 1;
  Run readOnly = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "2"
press ?CreateInvoice
expect message "has read only privileges|in the Sales Order module."
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(readOnly.result.status, 0) << readOnly.result.failure;
}

// The calendar buttons and F2 in a date field set the header's dates.
TEST_F(OrderForm, TheCalendarSetsTheHeaderDates) {
  Run r = run("UpdateQuote", 1, R"(
press ?ORQH:QuoteDate:CALENDAR
calendar "2026-04-01"
expect field ?ORQH:QuoteDate "04/01/26"
press ?ORQH:QUOTEREQUIREDDATE:CALENDAR
calendar ""
expect field ?ORQH:QUOTEREQUIREDDATE ""
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  Run order = run("UpdateOrder", 1, R"(
focus ?ORH:ORDERRELEASEDATE
key F2
calendar "2026-05-15"
expect field ?ORH:ORDERRELEASEDATE "05/15/26"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(order.result.status, 0) << order.result.failure;
}

// A location or area not on file opens its pick list; the inventory's pick
// lists are not part of this library, so the list is named and the focus
// stays. Places on file pass.
TEST_F(OrderForm, ALocationOrAreaNotOnFileOpensItsPickList) {
  Run r = run("UpdateOrderDetail", 1, R"(
fetch ORHEADER KEYORDERID "2"
type ?ORD:LOCATIONID "NOWHERE"
expect message "BROWSEINLOC is not available"
answer 1
type ?ORD:LOCATIONID "YARD"
type ?ORD:BINID "R-01"
type ?ORD:BINID "Z-99"
expect message "BROWSEINBIN is not available"
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// An installation that keeps orders per user shows who entered the order
// in place of ship-via, F.O.B. and terms; a user not on file opens the
// user list.
TEST_F(OrderForm, PerUserOrdersShowWhoEnteredTheOrder) {
  Run r = run("UpdateOrder", 1, R"(
global PerUserOrders "1"
expect hidden ?ORH:Terms
expect hidden ?ORH:FOB
expect visible ?ORH:ShipVia:2
expect visible ?UserLookup
type ?ORH:ShipVia:2 "ZZZ"
window "Select a User"
press ?Cancel
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  PerUserOrders = 0;
  Run plain = run("UpdateOrder", 1, R"(
expect visible ?ORH:Terms
expect hidden ?ORH:ShipVia:2
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(plain.result.status, 0) << plain.result.failure;
}


// What a print procedure found on file when the form called it.
struct PrintCall {
  long long document = -1;
  bool onFile = false;
  std::string name;
};

// Reads the document the print procedure is handed, as the print copy does.
template <class Record>
PrintCall documentOnFile(File& file, Record& buffer, ULONG Record::*id, const Key& key,
                         std::string (*name)(const Record&)) {
  PrintCall call;
  call.document = Decimal(DECIMALVARIABLE).toInt64();
  CLEAR(file);
  buffer.*id = static_cast<ULONG>(call.document);
  GET(file, key);
  call.onFile = ERRORCODE() == 0;
  if (call.onFile) call.name = name(buffer);
  return call;
}

PrintCall orderOnFile() {
  return documentOnFile(ORHEADER, ORH, &ORHEADERRecord::ORDERID, ORHEADERRecord::KEYORDERID,
                        +[](const ORHEADERRecord& o) { return o.CustName.str(); });
}


TEST_F(OrderForm, PrintSavesANewOrderAndPrintsItOnTheCompanysLayout) {
  struct Case {
    const char* format;
    const char* printer;
  };
  for (const Case& c : {Case{"", "PrintOrder"}, Case{"Pellard", "PrintOrderPellard"}}) {
    SCOPED_TRACE(c.printer);
    setUp([&](SYSTEMSRecord& s) { s.OrderFormat = c.format; });
    PrintCall seen;
    testsupport::ProcedureStandIn printer(c.printer, [&] { seen = orderOnFile(); });
    const SYSTEMSRecord before = company();
    Run r = run("UpdateOrder", 1, R"(
type ?ORH:CustName "Walk-In Customer"
press ?Print
expect field ?ORH:CustName "Walk-In Customer"
press ?Cancel
expect closed 1
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(printer.calls.load(), 1);
    EXPECT_TRUE(seen.onFile) << "the order is saved before it prints";
    EXPECT_EQ(seen.name, "Walk-In Customer");
    ASSERT_TRUE(readOrder(std::to_string(before.NextOrderNumber))) << "Cancel after Print keeps the saved order";
    EXPECT_EQ(static_cast<long long>(ORH.ORDERID), seen.document);
    EXPECT_EQ(company().NextOrderNumber, before.NextOrderNumber + 1) << "the number was taken once";
  }
}

// The order form opened on its own, to change an order, is titled by the
// company's name for its orders and prints on the company's layout: it
// reads the company set-up itself.
TEST_F(OrderForm, TheFormOpenedOnItsOwnReadsTheCompanysTitleAndLayout) {
  setUp([](SYSTEMSRecord& s) {
    s.OrderFormTitle = "Work Order";
    s.OrderFormat = "Pellard";
  });
  testsupport::ProcedureStandIn printer("PrintOrderPellard", nullptr);
  Run r = run("UpdateOrder", 2, R"(fetch ORHEADER KEYORDERID "2"
window "Changing a Work Order"
press ?Print
press ?Cancel
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(printer.calls.load(), 1);
}

// A new order and a new quote ship to the address above, and each takes
// the terms of the customer chosen.
TEST_F(OrderForm, ANewDocumentShipsToTheAddressAboveWithTheCustomersTerms) {
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 900;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.DueTerms = "Net 15";
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARCUST);
  Run order = run("UpdateOrder", 1, R"(expect value ORH:SHIPTOSAME "1"
type ?ENTEREDCUSTOMER "900"
expect field ?ORH:Terms "Net 15"
press ?Cancel
)");
  ASSERT_EQ(order.result.status, 0) << order.result.failure << order.trace();
  Run quote = run("UpdateQuote", 1, R"(expect value ORQH:SHIPTOSAME "1"
type ?ENTEREDCUSTOMER "900"
expect field ?ORQH:Terms "Net 15"
press ?Cancel
)");
  ASSERT_EQ(quote.result.status, 0) << quote.result.failure << quote.trace();
}

// The company's numbers keep the text they start with: the demo's next
// order and quote numbers, past its own SO-1010 and Q-509, come after
// "SO-" and "Q-", and saving takes them.
TEST_F(OrderForm, ANewNumberKeepsTheCompanysPrefix) {
  setUp([](SYSTEMSRecord& s) {
    s.NextOrderNumber = 1011;
    s.OrderNumberPrefix = "SO-";
    s.NextQuoteNumber = 510;
    s.QuoteNumberPrefix = "Q-";
  });
  Run order = run("UpdateOrder", 1, R"(expect field ?ORH:OrderNumber "SO-1011"
type ?ORH:CustName "Walk-In Customer"
press ?OK
expect message "No line items have been entered."
answer "&Yes"
expect field ?ORH:OrderNumber "SO-1012"
press ?Cancel
)");
  ASSERT_EQ(order.result.status, 0) << order.result.failure << order.trace();
  EXPECT_TRUE(readOrder("SO-1011"));
  Run quote = run("UpdateQuote", 1, R"(expect field ?ORQH:QuoteNumber "Q-510"
press ?Cancel
)");
  ASSERT_EQ(quote.result.status, 0) << quote.result.failure << quote.trace();
  EXPECT_EQ(company().NextOrderNumber, 1012u);
  EXPECT_EQ(company().NextQuoteNumber, 510u);
}

TEST_F(OrderForm, PrintAsksBeforeAReprintAndRefusesAReadOnlyUser) {
  testsupport::ProcedureStandIn printer("PrintOrder", nullptr);
  OPEN(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = 2;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ORH.OrderFormCount = 2;
  PUT(ORHEADER);
  CLOSE(ORHEADER);
  Run declined = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "2"
press ?Print
expect message "This Sales Order form has already been printed twice.|Are you sure you wish to reprint the order?"
answer "No"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(declined.result.status, 0) << declined.result.failure;
  EXPECT_EQ(printer.calls.load(), 0);
  ORREADONLY = 1;
  Run readOnly = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "2"
press ?Print
expect message "already been printed twice."
answer "Yes"
expect message "has read only privileges|in the Sales Order module."
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(readOnly.result.status, 0) << readOnly.result.failure;
  EXPECT_EQ(printer.calls.load(), 0) << "nothing is saved or printed for a read-only user";
}

TEST_F(OrderForm, QuotePrintSavesTheQuoteAsShownAndTheFormGoesOnFromTheQuoteOnFile) {
  PrintCall seen;
  testsupport::ProcedureStandIn printer("PrintQuote", [&] {
    const ORQHEADRecord shown = ORQH;
    seen = documentOnFile(ORQHEAD, ORQH, &ORQHEADRecord::QUOTEID, ORQHEADRecord::KEYQUOTEID,
                          +[](const ORQHEADRecord& q) { return q.Description.str(); });
    // The print counts itself on the quote, as the print copy does, and
    // leaves the buffer as it found it.
    ORQH.PrintCount = 7;
    PUT(ORQHEAD);
    ORQH = shown;
  });
  Run r = run("UpdateQuote", 2, R"(
fetch ORQHEAD KEYQUOTEID "1"
type ?ORQH:Description "Boiler service, revised"
press ?Print
expect field ?ORQH:Description "Boiler service, revised"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(printer.calls.load(), 1);
  EXPECT_EQ(seen.document, 1);
  EXPECT_TRUE(seen.onFile);
  EXPECT_EQ(seen.name, "Boiler service, revised");
  OPEN(ORQHEAD);
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 1;
  GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(ORQH.PrintCount, 7) << "OK after Print keeps the count the print left on file";
  EXPECT_EQ(ORQH.Description.str(), "Boiler service, revised");
  CLOSE(ORQHEAD);
}

// Pick Ticket saves the order as shown, then prints its ticket, asking
// first when one was printed before; the count the print leaves shows.
TEST_F(OrderForm, PickTicketSavesTheOrderThenPrintsItsTicket) {
  PrintCall seen;
  testsupport::ProcedureStandIn ticket("PrintPickTicket", [&] {
    seen = orderOnFile();
    ORH.PickTicketCount = 1;
    PUT(ORHEADER);
  });
  Run r = run("UpdateOrder", 2, R"(
fetch ORHEADER KEYORDERID "2"
type ?ORH:Description "Pick from bay 4"
press ?PickTicket
press ?PickTicket
expect message "The Pick Ticket for this order has already been printed once.|Are you sure you wish to reprint the Pick Ticket?"
answer "&No"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(ticket.calls.load(), 1);
  EXPECT_EQ(seen.document, 2);
  EXPECT_TRUE(seen.onFile);
  OPEN(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = 2;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(ORH.PickTicketCount, 1) << "OK keeps the count the print left";
  EXPECT_EQ(ORH.Description.str(), "Pick from bay 4");
  CLOSE(ORHEADER);
}

// A right click on Print prints straight to the printer on the order and
// the quote form; the previewer is on again afterwards.
TEST_F(OrderForm, PrintsRightClickPrintsStraightToThePrinter) {
  std::atomic<int> preview{-1};
  testsupport::ProcedureStandIn order("PrintOrder", [&] { preview.store(GLO.PRINTPREVIEW); });
  std::atomic<int> quotePreview{-1};
  testsupport::ProcedureStandIn quote("PrintQuote", [&] { quotePreview.store(GLO.PRINTPREVIEW); });
  Run r = run("UpdateOrder", 2, R"(
global GLO:PRINTPREVIEW "1"
fetch ORHEADER KEYORDERID "2"
rightclick ?Print
popup "Print Report Directly to Default Printer"
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(order.calls.load(), 1);
  EXPECT_EQ(preview.load(), 0);
  Run q = run("UpdateQuote", 2, R"(
global GLO:PRINTPREVIEW "1"
fetch ORQHEAD KEYQUOTEID "1"
rightclick ?Print
popup "Cancel"
rightclick ?Print
popup "&Preview the Report to Screen"
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(q.result.status, 0) << q.result.failure << q.trace();
  EXPECT_EQ(quote.calls.load(), 1);
  EXPECT_EQ(quotePreview.load(), 1);
}

// ---- amounts that must fit ----

// The order form and the quote form keep every amount they compute within
// its field: a line whose amount, or whose subtotal with the record's
// other lines, would pass the 13 whole digits of an amount is refused by
// name with the limit and not saved, and charges that take the total past
// it refuse the save until they fit.
struct AmountLimitsForm {
  const char* procedure;
  const char* lineWindow;
  const char* line;  // the prefix of the line's fields
  const char* quantity;
  const char* unitPrice;
  const char* header;  // the prefix of the header's fields
};

const AmountLimitsForm orderForm{"UpdateOrder", "Adding Sales Order Detail", "?ORD:", "QUANTITY", "UNITPRICE", "?ORH:"};
const AmountLimitsForm quoteForm{"UpdateQuote",      "Adding Price Quote Detail", "?ORQD:", "QUOTEQUANTITY",
                                 "QUOTEUNITPRICE", "?ORQH:"};

std::string lineTyped(const AmountLimitsForm& form, const char* description, const char* quantity,
                      const char* price) {
  return "window \"" + std::string(form.lineWindow) + "\"\ntype " + form.line + "Description \"" + description +
         "\"\ntype " + form.line + form.quantity + " \"" + quantity + "\"\ntype " + form.line + form.unitPrice +
         " \"" + price + "\"\n";
}

TEST_F(OrderForm, ALineThatTakesTheSubtotalPastItsLimitIsRefusedAndNotSaved) {
  for (const AmountLimitsForm& form : {orderForm, quoteForm}) {
    SCOPED_TRACE(form.procedure);
    Run r = run(form.procedure, 1,
                "type ?ENTEREDCUSTOMER \"smi\"\npress ?Add\n" +
                    lineTyped(form, "Tower crane, a year", "1000000", "9000000") + "press ?OK\n" +
                    lineTyped(form, "Tower crane, a second year", "1000000", "9000000") +
                    "press ?OK\nexpect message \"Subtotal would be 18,000,000,000,000.00, more than it can hold (at "
                    "most 9,999,999,999,999.99).|The line was not saved.\"\nanswer 1\nwindow \"" +
                    form.lineWindow + "\"\npress ?Cancel\nexpect rows ?LINELIST 1\npress ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
  }
}

// A total of exactly 9,999,999,999,999.99 fits; freight of 1.00 more is
// refused by the total's name, and so is the save until it fits again.
TEST_F(OrderForm, ChargesThatTakeTheTotalPastItsLimitRefuseTheSaveUntilTheyFit) {
  Run r = run("UpdateOrder", 1,
              "type ?ENTEREDCUSTOMER \"smi\"\npress ?Add\n" +
                  lineTyped(orderForm, "Tower crane, a year", "1000000", "9000000") + "press ?OK\n" +
                  "window \"Adding Sales Order Detail\"\ntype ?ORD:Description \"Site works\"\n"
                  "type ?ORD:AMOUNT \"999999999999.99\"\npress ?OK\nwindow \"" +
                  orderForm.lineWindow + R"("
press ?Cancel
type ?ORH:SHIPPING "1.00"
expect message "would be 10,000,000,000,000.99, more than it can hold (at most 9,999,999,999,999.99).|Take back or change a line or a charge: the Sales Order cannot be saved as it is."
answer 1
press ?OK
expect message "The Sales Order was not saved."
answer 1
type ?ORH:SHIPPING "0.00"
press ?OK
expect message "over their current credit limit of 10,000.00."
answer "Yes"
expect field ?ORH:OrderNumber "1006"
press ?Cancel
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readOrder("1005"));
  EXPECT_EQ(Decimal(ORH.AMOUNT), money("9999999999999.99"));
  EXPECT_EQ(Decimal(ORH.SHIPPING), money("0.00"));
}

// A quantity times a price past a line's amount is refused where it is
// worked out, and the line is not saved while it stands.
TEST_F(OrderForm, ALinesAmountPastItsFieldIsRefusedAndTheLineNotSaved) {
  Run r = run("UpdateOrder", 1,
              "type ?ENTEREDCUSTOMER \"smi\"\npress ?Add\n" +
                  lineTyped(orderForm, "Too much", "100000000", "1000000") + R"(expect message "Amount would be 100,000,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99).|Change the quantity or the price: the line cannot be saved as it is."
answer 1
press ?OK
expect message "|The line was not saved."
answer 1
press ?Cancel
expect rows ?LINELIST 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
