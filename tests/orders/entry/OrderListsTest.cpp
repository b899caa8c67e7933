// The sales order list and the price quote list on the demo company: which
// orders and quotes each shows and how it remembers the choice, the pick
// list's Select, read-only refusals, and the actions that hand the
// highlighted record to the forms.
//
// Added here: orders SO-1003 (billed and filled in full) and SO-1004 (billed
// in full, filled in part); quotes Q-502 (expired yesterday), Q-503
// (expires today), Q-504 (converted, long expired) and Q-505 (no expiry).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <filesystem>
#include <fstream>

#include "frame/PrintRunGuard.h"
#include "orders/entry/QuoteCopy.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace {

// Stands in for a form the lists open, and notes how it was opened.
class FormStandIn : public testsupport::ProcedureStandIn {
public:
  FormStandIn(const char* procedure, BYTE answer, std::function<void()> look = {})
      : ProcedureStandIn(procedure, [this, answer, look] {
          request.store(GLOBALREQUEST);
          if (look) look();
          GLOBALRESPONSE = answer;
        }) {}

  std::atomic<int> request{0};
};

class OrderLists : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    OPEN(ORHEADER);
    addOrder(3, "SO-1003", 2, 3);
    addOrder(4, "SO-1004", 2, 2);
    CLOSE(ORHEADER);
    OPEN(ORQHEAD);
    addQuote(2, "Q-502", 0, TODAY() - 1);
    addQuote(3, "Q-503", 0, TODAY());
    addQuote(4, "Q-504", 2, TODAY() - 90);
    addQuote(5, "Q-505", 0, 0);
    CLOSE(ORQHEAD);
  }
  void TearDown() override {
    ORREADONLY = 0;
    DemoCompanyTest::TearDown();
  }

  static void addOrder(ULONG id, const char* number, BYTE billed, BYTE status) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    ORH.OrderNumber = number;
    ORH.Billed = billed;
    ORH.Status = status;
    ORH.OrderDate = TODAY();
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addQuote(ULONG id, const char* number, BYTE status, LONG expires) {
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = id;
    ORQH.QuoteNumber = number;
    ORQH.Status = status;
    ORQH.QuoteDate = TODAY() - 100;
    ORQH.QuoteExpirationDate = expires;
    ORQH.Description = "Copied quote";
    ADD(ORQHEAD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static int quoteStatus(ULONG id) {
    OPEN(ORQHEAD);
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = id;
    GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
    int status = ERRORCODE() == 0 ? ORQH.Status : -1;
    CLOSE(ORQHEAD);
    return status;
  }
};

// A fully billed order stays listed while it is not filled in full; the box
// shows the rest, and the choice is there when the list opens again.
TEST_F(OrderLists, FullyBilledOrdersShowOnlyWhenAskedOrWhileNotFilled) {
  Run first = run("BrowseOrder", 0, R"(window "Sales Orders"
expect rows ?BROWSE:1 8
expect row ?BROWSE:1 1 "~Checkoff.ico	~fullg.ico	SO-1001"
expect row ?BROWSE:1 3 "~Partial.ico	~fullg.ico	SO-1004"
check ?IB
expect rows ?BROWSE:1 10
expect row ?BROWSE:1 3 "~Full.ico	~fullg.ico	SO-1003"
press ?CLOSE
expect closed 1
)");
  EXPECT_EQ(first.result.status, 0) << first.result.failure;
  Run again = run("BrowseOrder", 0, R"(window "Sales Orders"
expect rows ?BROWSE:1 10
uncheck ?IB
expect rows ?BROWSE:1 8
press ?CLOSE
)");
  EXPECT_EQ(again.result.status, 0) << again.result.failure;
  Run third = run("BrowseOrder", 0, R"(window "Sales Orders"
expect rows ?BROWSE:1 8
press ?CLOSE
)");
  EXPECT_EQ(third.result.status, 0) << third.result.failure;
}

TEST_F(OrderLists, ThePickListLeavesTheChosenOrderInTheBuffer) {
  Run r = run("BrowseOrder", 4, R"(window "Sales Orders"
select ?BROWSE:1 2
press ?SELECT
expect closed 1
expect value ORH:OrderNumber "SO-1002"
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Change opens the order form on the highlighted order; a read-only user
// may not add, delete or invoice, and no form opens for them.
TEST_F(OrderLists, TheFormOpensOnTheHighlightedOrderAndReadOnlyUsersAreRefused) {
  std::atomic<ULONG> seen{0};
  FormStandIn form("UpdateOrder", 2, [&seen] { seen.store(ORH.ORDERID); });
  Run change = run("BrowseOrder", 0, R"(select ?BROWSE:1 2
press ?CHANGE
press ?CLOSE
)");
  EXPECT_EQ(change.result.status, 0) << change.result.failure;
  Run r = run("BrowseOrder", 0, R"(global ORREADONLY "1"
select ?BROWSE:1 2
press ?INSERT
expect message "has read only privileges|in the Sales Order module."
answer 1
press ?DELETE
expect message "has read only privileges"
answer 1
press ?INVOICE
expect message "has read only privileges"
answer 1
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(form.calls.load(), 1);
  EXPECT_EQ(form.request.load(), 2);
  EXPECT_EQ(seen.load(), 2u);
}

// A form printed before asks first, saying how often; one never printed
// goes straight to the print with the order's ID; Multiple chooses orders.
TEST_F(OrderLists, ThePrintButtonsAskBeforeAReprintAndHandOverTheOrder) {
  OPEN(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = 2;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  ORH.OrderFormCount = 3;
  ORH.PackSlipCount = 1;
  PUT(ORHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ORHEADER);
  std::atomic<long long> handed{0};
  FormStandIn order("PrintOrder", 1, [&handed] { handed.store(Decimal(DECIMALVARIABLE).toInt64()); });
  FormStandIn several("LimitPrintOrder", 1);
  FormStandIn slip("PrintPackSlip", 1);
  FormStandIn ticket("PrintPickTicket", 1);
  Run r = run("BrowseOrder", 0, R"(select ?BROWSE:1 2
press ?PRINTORDER
expect message "for |the highlighted order, or for multiple orders?"
answer "&Highlighted"
expect message "This Sales Order form has already been printed 3 times.|Are you sure"
answer "No"
press ?PRINTPACKSLIP
expect message "has already been |printed once."
answer "Yes"
press ?PRINTPICKTICKET
expect message "Pick Ticket for the highlighted"
answer "&Highlighted"
press ?PRINTORDER
expect message "multiple orders"
answer "&Multiple"
select ?BROWSE:1 1
press ?PRINTORDER
expect message "multiple orders"
answer "&Highlighted"
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(order.calls.load(), 1);
  EXPECT_EQ(handed.load(), 1) << "SO-1001, never printed, goes straight to the print";
  EXPECT_EQ(several.calls.load(), 1);
  EXPECT_EQ(slip.calls.load(), 1);
  EXPECT_EQ(ticket.calls.load(), 1);
}

// The locator sent to an order the list hides (SO-1003, billed and filled
// in full) lands on the next one, SO-1004; the first action says the order
// asked for is not listed, rather than fall on SO-1004; told, the
// highlighted order is the one the next action works on. The order form's
// print question can be cancelled.
TEST_F(OrderLists, AnOrderTheListHidesIsToldNotListedAndNoOtherOrderIsActedOn) {
  std::atomic<long long> handed{0};
  FormStandIn order("PrintOrder", 1, [&handed] { handed.store(Decimal(DECIMALVARIABLE).toInt64()); });
  FormStandIn form("UpdateOrder", 1);
  Run r = run("BrowseOrder", 0, R"(window "Sales Orders"
type ?LOCATOR "SO-1003"
expect row ?BROWSE:1 3 "SO-1004"
press ?DELETE
expect message "Sales Order SO-1003 is not in the list: an order billed and filled in full is listed only with|Include Fully Billed Orders ticked."
answer 1
expect field ?LOCATOR ""
press ?PRINTORDER
expect message "for |the highlighted order, or for multiple orders?"
answer "&Cancel"
press ?PRINTORDER
expect message "for |the highlighted order, or for multiple orders?"
answer "&Highlighted"
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(form.calls.load(), 0) << "no order was deleted in SO-1003's place";
  EXPECT_EQ(order.calls.load(), 1) << "not on Cancel";
  EXPECT_EQ(handed.load(), 4);
}

// An order that Create Invoice bills and fills in full leaves the list:
// the next action on the list says so, rather than fall on the order that
// took its row.
TEST_F(OrderLists, AnOrderThatLeavesTheListIsNotPrintedInAnothersPlace) {
  FormStandIn convert("ConvertToInvoice", 1, [] {
    ORH.Billed = 2;
    ORH.Status = 3;
    PUT(ORHEADER);
    InvoiceAddedFlag = 1;
  });
  FormStandIn order("PrintOrder", 1);
  OPEN(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = 2;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  ORH.Status = 3;
  PUT(ORHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ORHEADER);
  Run r = run("BrowseOrder", 0, R"(window "Sales Orders"
select ?BROWSE:1 2
expect row ?BROWSE:1 2 "SO-1002"
press ?INVOICE
expect message "ONLY for |the fulfilled line items."
answer "&Proceed"
expect message "The invoice has been successfully added to batch"
answer 1
expect row ?BROWSE:1 2 "SO-1004"
press ?PRINTORDER
expect message "Sales Order SO-1002 is not in the list"
answer 1
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(order.calls.load(), 0);
}

TEST_F(OrderLists, AFullyBilledOrderIsNotInvoicedAgain) {
  FormStandIn convert("ConvertToInvoice", 1);
  Run r = run("BrowseOrder", 0, R"(select ?BROWSE:1 1
press ?INVOICE
expect message "This Sales Order has already been fully billed."
answer 1
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(convert.calls.load(), 0);
}

// Expired open quotes and converted quotes each have their box; a quote
// expiring today and one without expiry always show; the boxes are kept.
TEST_F(OrderLists, TheQuoteBoxesChooseExpiredAndConvertedQuotesAndAreKept) {
  Run first = run("BrowseQuote", 0, R"(window "Price Quotes"
expect rows ?BROWSE:1 9
uncheck ?SHOWEXPIRED
uncheck ?SHOWCONVERTED
expect rows ?BROWSE:1 5
expect row ?BROWSE:1 1 "Q-501"
expect row ?BROWSE:1 2 "Q-503"
expect row ?BROWSE:1 3 "Q-505"
check ?SHOWEXPIRED
expect rows ?BROWSE:1 7
expect row ?BROWSE:1 2 "Q-502"
press ?CLOSE
)");
  EXPECT_EQ(first.result.status, 0) << first.result.failure;
  Run again = run("BrowseQuote", 0, R"(expect rows ?BROWSE:1 7
check ?SHOWCONVERTED
expect rows ?BROWSE:1 9
press ?CLOSE
)");
  EXPECT_EQ(again.result.status, 0) << again.result.failure;
}

TEST_F(OrderLists, AConvertedQuoteIsNotChanged) {
  FormStandIn form("UpdateQuote", 2);
  Run r = run("BrowseQuote", 0, R"(select ?BROWSE:1 4
press ?CHANGE
expect message "can no longer be changed"
answer 1
select ?BROWSE:1 5
press ?CHANGE
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(form.calls.load(), 1);
}

// The quote is marked converted only when the order form saved an order;
// a converted, expired quote asks both questions, and No makes no order.
TEST_F(OrderLists, CreateSalesOrderMarksTheQuoteOnlyWhenTheOrderWasSaved) {
  {
    std::atomic<long long> handed{0};
    FormStandIn cancelled("UpdateOrder", 2, [&handed] { handed.store(Decimal(DECIMALVARIABLE).toInt64()); });
    Run r = run("BrowseQuote", 0, R"(select ?BROWSE:1 1
press ?CREATEORDER
press ?CLOSE
)");
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(cancelled.calls.load(), 1);
    EXPECT_EQ(cancelled.request.load(), 1);
    EXPECT_EQ(handed.load(), 1);
    EXPECT_EQ(quoteStatus(1), 0);
  }
  FormStandIn saved("UpdateOrder", 1);
  Run r = run("BrowseQuote", 0, R"(select ?BROWSE:1 1
press ?CREATEORDER
select ?BROWSE:1 4
press ?CREATEORDER
expect message "already been converted to a sales order"
answer 1
expect message "This quote has expired"
answer 2
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(saved.calls.load(), 1);
  EXPECT_EQ(quoteStatus(1), 2);
}

// A quote without a customer asks to make one: Yes adds a customer of type
// "O" from the quote's bill-to block with the company's default terms, and
// the order is made for it; No makes the order without one.
TEST_F(OrderLists, AQuoteWithoutACustomerMakesOneWhenAsked) {
  OPEN(ORQHEAD);
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 5;
  GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
  ORQH.CustName = "Walk-in Welding";
  ORQH.CustAdd1 = "9 Forge Lane";
  ORQH.CustCity = "Ames";
  PUT(ORQHEAD);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ORQHEAD);
  std::atomic<ULONG> customer{99};
  FormStandIn form("UpdateOrder", 2, [&customer] { customer.store(ORQH.CUSTOMERID); });
  Run declined = run("BrowseQuote", 0, R"(type ?LOCATOR "Q-505"
press ?CREATEORDER
expect message "Walk-in Welding does not yet have a record in the customer database.  Do you wish to create a customer record at this time?"
answer "&No"
press ?CLOSE
)");
  ASSERT_EQ(declined.result.status, 0) << declined.result.failure << declined.trace();
  EXPECT_EQ(customer.load(), 0u);
  Run made = run("BrowseQuote", 0, R"(type ?LOCATOR "Q-505"
press ?CREATEORDER
expect message "Walk-in Welding does not yet have a record"
answer "&Yes"
press ?CLOSE
)");
  ASSERT_EQ(made.result.status, 0) << made.result.failure << made.trace();
  ASSERT_NE(customer.load(), 0u);
  EXPECT_EQ(form.calls.load(), 2);
  OPEN(ORQHEAD);
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 5;
  GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
  EXPECT_EQ(ORQH.CUSTOMERID, customer.load());
  CLOSE(ORQHEAD);
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = customer.load();
  GET(ARCUST, ARC.KEYCUSTOMERID);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(CLIP(ARC.CustomerName.view()), "Walk-in Welding");
  EXPECT_EQ(CLIP(ARC.Address.view()), "9 Forge Lane");
  EXPECT_EQ(ARC.Type.str(), "O");
  EXPECT_EQ(ARC.PriceLevel, 1);
  EXPECT_EQ(CLIP(ARC.DueTerms.view()), "Net 30");
  CLOSE(ARCUST);
}

TEST_F(OrderLists, ThePriceQuoteIsPrintedByItsID) {
  std::atomic<long long> handed{0};
  FormStandIn print("PrintQuote", 1, [&handed] { handed.store(Decimal(DECIMALVARIABLE).toInt64()); });
  Run r = run("BrowseQuote", 0, R"(select ?BROWSE:1 3
press ?PRINTQUOTE
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(print.calls.load(), 1);
  EXPECT_EQ(handed.load(), 3);
}

// A company that prints its quotes on a designed form: a missing form file
// is told and nothing is filled or printed; an existing one has the quote
// filled into the print copy and the form run from its folder and name.
TEST_F(OrderLists, TheQuoteListPrintsOnTheCompanysDesignedForm) {
  std::atomic<long long> filled{0};
  std::atomic<bool> formNamed{false};
  testsupport::ProcedureStandIn fill("CREATEQUOTEPRINT", [&filled] { filled.store(Decimal(DECIMALVARIABLE).toInt64()); });
  FormStandIn designed("PrintPriceQuoteQZ", 1, [&formNamed] {
    formNamed.store(FRB_REPORTSEARCHPATH.str() == "C:\\Forms\\" && FRB_REPORTFILENAME.str() == "quote.rpt" &&
                    FRB_REPORTEDITACTION == 0);
  });
  FormStandIn standard("PrintQuote", 1);
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.QuoteForm = "Quillet";
  SYS.QuoteFormFile = "C:\\Forms\\quote.rpt";
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(SYSTEMS);
  const std::string script = R"(select ?BROWSE:1 3
press ?PRINTQUOTE
)";
  Run missing = run("BrowseQuote", 0, script + R"(expect message "Quillet filename: C:\\Forms\\quote.rpt does not exist."
answer 1
press ?CLOSE
)");
  ASSERT_EQ(missing.result.status, 0) << missing.result.failure;
  EXPECT_EQ(fill.calls.load(), 0);
  EXPECT_EQ(designed.calls.load(), 0);
  const std::filesystem::path form = MapPath("C:\\Forms\\quote.rpt");
  std::filesystem::create_directories(form.parent_path());
  std::ofstream(form) << "type PrintPriceQuoteQZ\n";
  Run printed = run("BrowseQuote", 0, script + "press ?CLOSE\n");
  ASSERT_EQ(printed.result.status, 0) << printed.result.failure;
  EXPECT_EQ(fill.calls.load(), 1);
  EXPECT_EQ(filled.load(), 3);
  EXPECT_EQ(designed.calls.load(), 1);
  EXPECT_TRUE(formNamed.load());
  EXPECT_EQ(standard.calls.load(), 0);
  // Another print of this user's quote copy is still running: told, and
  // nothing is filled or printed.
  {
    UserID = "JLB";
    PrintRunGuard running("JLB", QuotePrintRun);
    ASSERT_TRUE(running.held());
    Run refused = run("BrowseQuote", 0, script + R"(expect message "User JLB is already printing price quotes"
answer 1
press ?CLOSE
)");
    EXPECT_EQ(refused.result.status, 0) << refused.result.failure;
    UserID = "";
  }
  EXPECT_EQ(fill.calls.load(), 1);
  EXPECT_EQ(designed.calls.load(), 1);
  std::filesystem::remove(form);
}

// The count follows the filter; an empty list counts 0 and sends nothing.
TEST_F(OrderLists, TheRecordCountFollowsTheFilter) {
  Run r = run("BrowseOrder", 0, R"(global GLO:RECORDCOUNTS "1"
expect field ?LOC:RECORDCOUNTDISPLAY "8 Records"
check ?IB
expect field ?LOC:RECORDCOUNTDISPLAY "10 Records"
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  OPEN(ORHEADER);
  SET(ORHEADER);
  for (NEXT(ORHEADER); ERRORCODE() == 0; NEXT(ORHEADER)) DELETE(ORHEADER);
  CLOSE(ORHEADER);
  Run empty = run("BrowseOrder", 0, R"(global GLO:RECORDCOUNTS "1"
expect field ?LOC:RECORDCOUNTDISPLAY "0 Records"
press ?SENDTO
press ?CLOSE
)");
  EXPECT_NE(empty.result.failure.find("?SENDTO is disabled"), std::string::npos) << empty.result.failure;
}

TEST_F(OrderLists, DuplicateHandsTheQuoteToTheQuoteFormToInsert) {
  std::atomic<ULONG> copied{0};
  FormStandIn form("UpdateQuote", 2, [&copied] {
    if (QuoteCopyLists().header) copied.store(QuoteCopyLists().header->QUOTEID);
    QuoteCopyLists() = {};
  });
  Run r = run("BrowseQuote", 0, R"(select ?BROWSE:1 1
press ?DUPLICATE
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(form.calls.load(), 1);
  EXPECT_EQ(form.request.load(), 1);
  EXPECT_EQ(copied.load(), 1u);
}

// Where orders belong to their users, the list opens on the signed-in
// user's orders, fully billed ones too; "All" goes back to the box.
TEST_F(OrderLists, TheUserListShowsOneUsersOrdersOrAll) {
  OPEN(USERFILE);
  CLEAR(USERFILE);
  USR.RECORDID = 90;
  USR.USERID = "JD";
  USR.FirstName = "Jo";
  USR.LastName = "Dane";
  ADD(USERFILE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(USERFILE);
  OPEN(ORHEADER);
  for (ULONG id : {1u, 3u}) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    ORH.ShipVia = "JD";
    PUT(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ORHEADER);
  Run r = run("BrowseOrder", 0, R"(global PerUserOrders "1"
window "Sales Orders"
expect field ?USERLIST "JD  Jo Dane"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "SO-1001"
expect row ?BROWSE:1 2 "SO-1003"
select ?USERLIST 1
uncheck ?IB
expect row ?BROWSE:1 2 "SO-1002"
press ?CLOSE
)");
  PerUserOrders = 0;
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  Run plain = run("BrowseOrder", 0, R"(expect hidden ?USERLIST
press ?CLOSE
)");
  EXPECT_EQ(plain.result.status, 0) << plain.result.failure;
}

// A click on a heading sorts the list by that column.
TEST_F(OrderLists, AHeadingSortsTheListByItsColumn) {
  OPEN(ORHEADER);
  const char* amounts[] = {"300.00", "100.00", "", "200.00"};
  for (ULONG id : {1u, 2u, 4u}) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    ORH.AMOUNT = *Decimal::parse(amounts[id - 1]);
    PUT(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The demo's later orders cost more, so they sort after these.
  for (ULONG id = 5; id <= 10; ++id) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    if (ERRORCODE() != 0) continue;
    ORH.AMOUNT = *Decimal::parse("5000.00");
    PUT(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ORHEADER);
  Run r = run("BrowseOrder", 0, R"(uncheck ?IB
expect row ?BROWSE:1 1 "SO-1001"
header ?BROWSE:1 9
expect row ?BROWSE:1 1 "SO-1002"
expect row ?BROWSE:1 2 "SO-1004"
expect row ?BROWSE:1 3 "SO-1001"
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  Run quotes = run("BrowseQuote", 0, R"(header ?BROWSE:1 1
header ?BROWSE:1 1
expect row ?BROWSE:1 1 "Q-509"
press ?CLOSE
)");
  EXPECT_EQ(quotes.result.status, 0) << quotes.result.failure << quotes.trace();
}

// A right click on a print button prints straight to the printer, and the
// previewer is on again afterwards; Cancel prints nothing.
TEST_F(OrderLists, APrintButtonsRightClickChoosesThePrinter) {
  std::atomic<int> preview{-1};
  FormStandIn ticket("PrintPickTicket", 1, [&preview] { preview.store(GLO.PRINTPREVIEW); });
  FormStandIn quote("PrintQuote", 1, [&preview] { preview.store(GLO.PRINTPREVIEW); });
  std::atomic<int> after{-1};
  FormStandIn close("ShippingSwitchboard", 1, [&after] { after.store(GLO.PRINTPREVIEW); });
  Run r = run("BrowseOrder", 0, R"(global GLO:PRINTPREVIEW "1"
select ?BROWSE:1 1
rightclick ?PRINTPICKTICKET
popup "Cancel"
rightclick ?PRINTPICKTICKET
popup "Print Report Directly to Default Printer"
expect message "Pick Ticket for the highlighted"
answer "&Highlighted"
press ?SHIPPING
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(ticket.calls.load(), 1);
  EXPECT_EQ(preview.load(), 0);
  EXPECT_EQ(after.load(), 1);
  preview = -1;
  Run q = run("BrowseQuote", 0, R"(global GLO:PRINTPREVIEW "1"
select ?BROWSE:1 1
rightclick ?PRINTQUOTE
popup "Print Report Directly to Default Printer"
press ?CLOSE
)");
  EXPECT_EQ(q.result.status, 0) << q.result.failure << q.trace();
  EXPECT_EQ(quote.calls.load(), 1);
  EXPECT_EQ(preview.load(), 0);
}

struct DesignedFormCase {
  const char* button;
  const char* answers;  // the questions the button asks first
  const char* standard;
  const char* designed;
  const char* fill;
};

// Where the company prints its pick tickets, packing slips or quotes on
// forms of its own, the list fills the print copy and runs the designed
// form from the form's folder and name; a missing form file is told.
TEST_F(OrderLists, TheCompanysOwnFormsPrintThroughTheDesignedForms) {
  const std::string form = folder + "/forms/own.frm";
  std::filesystem::create_directories(folder + "/forms");
  std::ofstream(form) << "form";
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.PickTicketForm = "Quillet";
  SYS.PickTicketFormFile = form;
  SYS.PackSlipForm = "Quillet";
  SYS.PackSlipFormFile = form;
  SYS.QuoteForm = "Quillet";
  SYS.QuoteFormFile = "C:\\Forms\\missing.frm";
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(SYSTEMS);
  const DesignedFormCase cases[] = {
      {"?PRINTPICKTICKET", "answer \"&Highlighted\"\n", "PrintPickTicket", "PrintSOPickTicketQZ", "CREATEORPRINT"},
      {"?PRINTPACKSLIP", "", "PrintPackSlip", "PrintSOPackSlipQZ", "CREATEORPRINT"},
  };
  for (const DesignedFormCase& c : cases) {
    std::atomic<long long> handed{0};
    std::string file;
    FormStandIn standard(c.standard, 1);
    FormStandIn fill(c.fill, 1, [&handed] { handed.store(Decimal(DECIMALVARIABLE).toInt64()); });
    FormStandIn designed(c.designed, 1, [&file] { file = FRB_REPORTFILENAME.str(); });
    Run r = run("BrowseOrder", 0,
                std::string("select ?BROWSE:1 2\npress ") + c.button + "\n" + c.answers + "press ?CLOSE\n");
    EXPECT_EQ(r.result.status, 0) << c.button << r.result.failure << r.trace();
    EXPECT_EQ(standard.calls.load(), 0) << c.button;
    EXPECT_EQ(fill.calls.load(), 1) << c.button;
    EXPECT_EQ(handed.load(), 2) << c.button;
    EXPECT_EQ(designed.calls.load(), 1) << c.button;
    EXPECT_EQ(file, form) << c.button;
  }
  FormStandIn standardQuote("PrintQuote", 1);
  FormStandIn designedQuote("PrintPriceQuoteQZ", 1);
  Run q = run("BrowseQuote", 0, R"(select ?BROWSE:1 1
press ?PRINTQUOTE
expect message "Quillet filename: C:\\Forms\\missing.frm does not exist."
answer 1
press ?CLOSE
)");
  EXPECT_EQ(q.result.status, 0) << q.result.failure << q.trace();
  EXPECT_EQ(standardQuote.calls.load(), 0);
  EXPECT_EQ(designedQuote.calls.load(), 0);
}

}  // namespace
}  // namespace kv
