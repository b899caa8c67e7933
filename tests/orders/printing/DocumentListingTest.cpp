// The sales order and price quote listings: which quotes a format's states
// take (an undated quote is current), the quote summary's pages and export,
// the order summary's grand totals and footer, the detail of an order with
// its bundle, text line and shipments, "Nothing to Print...", and the
// user-defined limits on a quote whose customer is gone.
#include <gtest/gtest.h>

#include "orders/printing/DocumentListing.h"
#include "tests/orders/printing/OrderListingFixture.h"

namespace kv::testing {
namespace DocumentListingTestInternal {

class DocumentListing : public OrderListingTest {
protected:
  void addFourQuotes() {
    LONG tomorrow = today() + 1, yesterday = today() - 1;
    addQuote({.id = 1, .customer = 7, .name = "Alder Crest Homes", .number = "Q-A", .expires = tomorrow,
              .subtotal = "100.00", .tax = "5.00", .total = "105.00"});
    addQuote({.id = 2, .customer = 0, .name = "Walk-in", .number = "Q-B", .expires = 0,
              .subtotal = "50.50", .tax = "2.53", .total = "53.03"});
    addQuote({.id = 3, .customer = 7, .name = "Alder Crest Homes", .number = "Q-C", .expires = yesterday,
              .subtotal = "70.00", .total = "70.00"});
    addQuote({.id = 4, .customer = 9, .name = "Birchwood Builders", .number = "Q-D", .expires = tomorrow,
              .status = 2, .subtotal = "80.00", .total = "80.00"});
  }
};

// A table of quotes against the three states: current (expiring today or
// later, or never, while not converted), expired, converted.
TEST(QuoteStates, AQuoteIsListedWhenEveryStateItIsInIsTicked) {
  const LONG today = DATE(6, 1, 2025);
  struct Case {
    BYTE current, expired, converted;
    BYTE status;
    LONG expires;
    bool listed;
  };
  const Case cases[] = {
      {1, 0, 0, 0, today, true},       {1, 0, 0, 0, 0, true},           {1, 0, 0, 1, today - 1, false},
      {0, 1, 0, 0, today - 1, true},   {0, 1, 0, 0, 0, false},          {0, 1, 0, 2, today - 1, false},
      {0, 1, 1, 2, today - 1, true},   {0, 0, 1, 3, today + 5, true},   {1, 0, 0, 2, today + 5, false},
      {0, 0, 0, 0, today + 5, false},
  };
  for (const Case& c : cases) {
    ARLIMITSRecord f{};
    f.PAYSTATUSOPEN = c.current;
    f.PAYSTATUSREADY = c.expired;
    f.PAYSTATUSPAID = c.converted;
    EXPECT_EQ(QuoteStateListed(f, c.status, c.expires, today), c.listed)
        << "boxes " << int(c.current) << int(c.expired) << int(c.converted) << " status " << int(c.status)
        << " expires " << c.expires - today;
  }
}

// The summary of current quotes: A and the undated B print, the expired C
// and the converted D do not; the export ends with the grand totals and
// the parameters.
TEST_F(DocumentListing, QuoteSummaryListsCurrentQuotes) {
  addFourQuotes();
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print("PrintQuoteList", format(1, QuoteListingKind, "A", "S")), 1);
  expectGoldenDump("quote-summary-pages.txt", pageDumpOf(user.keptPages));
  std::vector<std::string> lines = exportLines();
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[3], "Quote ID|Quote #|Customer|Date|Expires|Sales Rep|Item Subtotal|Tax|Shipping|Other|Quote Total");
  EXPECT_EQ(lines[4], "1|Q-A|(7) Alder Crest Homes|05/01/25|06/02/25|Dana|100.00|5.00|0.00|0.00|105.00");
  EXPECT_EQ(lines[5], "2|Q-B|Walk-in|05/01/25||Dana|50.50|2.53|0.00|0.00|53.03");
  EXPECT_EQ(lines[6], "||||||150.50|7.53|0.00|0.00|158.03");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Report Parameters:");
  EXPECT_EQ(lines[9], "Sales > Sales Order > Reports > Price Quote Listing");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Includes Current Quotes"), lines.end());
}

// A quote whose customer is not on file passes no user-defined limit; one
// whose customer has the value asked for does.
TEST_F(DocumentListing, AQuoteWithoutItsCustomerFailsTheUserDefinedLimits) {
  addCustomer(7, "Alder Crest Homes", "North");
  addQuote({.id = 1, .customer = 7, .name = "Alder Crest Homes", .number = "Q-1"});
  addQuote({.id = 2, .customer = 44, .name = "Gone Customer", .number = "Q-2"});
  addListRow(1, "ARCustUD", 3, "North");
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print("PrintQuoteList", format(1, QuoteListingKind, "A", "S")), 1);
  std::vector<std::string> body = bodyLines(4);
  ASSERT_EQ(body.size(), 2u) << "one quote and the totals";
  EXPECT_EQ(body[0].substr(0, 6), "1|Q-1|");
}

// No order within the ranges: "Nothing to Print..." counting the orders on
// file.
TEST_F(DocumentListing, AFormatSelectingNoOrderPrintsNothing) {
  addOrder({.id = 1, .customer = 7, .name = "Alder"});
  addOrder({.id = 2, .customer = 8, .name = "Birch"});
  addOrder({.id = 3, .customer = 9, .name = "Cedar"});
  ARLIMITSRecord f = format(1, OrderListingKind, "N");
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 50;
  EXPECT_EQ(print("PrintOrderList", f), 2) << "a run that printed nothing is not done";
  EXPECT_TRUE(user.keptPages.empty());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
  EXPECT_NE(user.messages[0].text.find("Your Limits have excluded all 3 records!"), std::string::npos);
}

// The summary of two orders ends with their grand totals; the footer's
// first line is the menu path; an order number range with an open "To"
// takes numbers in lower case too.
TEST_F(DocumentListing, OrderSummaryAddsTheOrdersUp) {
  addOrder({.id = 1, .customer = 7, .name = "Alder", .number = "SO-1", .subtotal = "150.00", .tax = "12.25",
            .total = "162.25"});
  addOrder({.id = 2, .customer = 8, .name = "Birch", .number = "so-2", .subtotal = "100.00", .total = "100.00"});
  addOrder({.id = 3, .customer = 9, .name = "Cedar", .number = "AA-3", .subtotal = "9.00", .total = "9.00"});
  ARLIMITSRecord f = format(1, OrderListingKind, "A", "S");
  DocumentListingFormat(f).NumbersSelected() = 1;
  DocumentListingFormat(f).FirstNumber() = "S";
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print("PrintOrderList", f), 1);
  std::vector<std::string> body = bodyLines(4);
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[2], "|||||250.00|12.25|0.00|0.00|262.25");
  std::vector<pages::TextItem> texts = textOf(user.keptPages);
  auto footer = std::find_if(texts.begin(), texts.end(), [](const pages::TextItem& t) {
    return t.text == "Sales > Sales Order > Reports > Sales Order Listing";
  });
  EXPECT_NE(footer, texts.end());
  EXPECT_NE(pagesText().find("Order Numbers from S to"), std::string::npos);
}

// The detail of an order: its lines, a text line, a bundle marked by its
// own taxable flag with its component indented, and a line's shipments,
// "Fulfillment" beside the first only.
TEST_F(DocumentListing, OrderDetailPrintsLinesBundlesAndShipments) {
  addOrder({.id = 1, .customer = 7, .name = "Alder Crest Homes", .subtotal = "310.00", .total = "310.00",
            .address = "", .city = "Columbus", .salesRep = "Dana"});
  addLine({.order = 1, .item = "PIPE", .backordered = 1, .amount = "60.00", .taxable = 1});
  reopen();
  CLEAR(ORDETAIL);
  ORD.DETAILID = 50;
  ORD.ORDERID = 1;
  ORD.TEXTFLAG = 1;
  ORD.TEXT = "Deliver to the back gate";
  ORD.SEQUENCENO = 50;
  ADD(ORDETAIL);
  CLEAR(ORASHD);
  ORA.ASSEMBLYID = 9;
  ORA.ORDERID = 1;
  ORA.ITEMID = "KIT";
  ORA.Description = "Valve kit";
  ORA.QUANTITY = Decimal(2);
  ORA.AMOUNT = *Decimal::parse("250.00");
  ORA.TAXABLE = 0;
  ADD(ORASHD);
  addLine({.order = 0, .item = "VALVE", .assembly = 9});
  for (int day : {2, 3, 4}) {
    CLEAR(ORSHIP);
    ORS.RECORDID = static_cast<ULONG>(day);
    ORS.DETAILID = 1;
    ORS.Date = DATE(5, day, 2025);
    ORS.QUANTITYSHIPPED = 1;
    ADD(ORSHIP);
  }
  ARLIMITSRecord f = format(1, OrderListingKind, "A", "D");
  DocumentListingFormat(f).IncludeFulfillment() = 1;
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print("PrintOrderList", f), 1);
  expectGoldenDump("order-detail-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("order-detail-export.txt", exportDumpOf());
  std::string text = pagesText();
  EXPECT_NE(text.find("Valve kit (Bundle)"), std::string::npos);
  EXPECT_NE(text.find("    VALVE"), std::string::npos);
  std::size_t fulfillments = 0;
  for (std::size_t at = text.find("Fulfillment\n"); at != std::string::npos; at = text.find("Fulfillment\n", at + 1)) {
    ++fulfillments;
  }
  EXPECT_EQ(fulfillments, 1u);
}

// A table of order states against the three boxes: 0 and 1 are open, 2
// partly and 3 completely fulfilled; any other state is always listed.
TEST(OrderStates, EachStateNeedsItsBox) {
  struct Case {
    BYTE open, partly, filled;
    BYTE status;
    bool listed;
  };
  const Case cases[] = {{1, 0, 0, 0, true},  {1, 0, 0, 1, true},  {0, 1, 1, 1, false}, {0, 1, 0, 2, true},
                        {1, 0, 1, 2, false}, {0, 0, 1, 3, true},  {1, 1, 0, 3, false}, {0, 0, 0, 4, true}};
  for (const Case& c : cases) {
    ARLIMITSRecord f{};
    f.PAYSTATUSOPEN = c.open;
    f.PAYSTATUSREADY = c.partly;
    f.PAYSTATUSPAID = c.filled;
    EXPECT_EQ(OrderStateListed(f, c.status), c.listed) << "status " << int(c.status);
  }
}

// The selection restated with the bounds as stored (an open "To" shows as
// 0 or blank), the dates as one day when both are the same, and a
// user-defined limit naming no field as its heading alone.
TEST(DocumentListingLines, TheSelectionAsStored) {
  ARLIMITSRecord f{};
  f.ReportTitle = "Northern customers";
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 100;
  f.SELECTEDREF = 1;
  f.REFFROM = Decimal(5);
  f.CHANGEORDERS = 1;
  f.NameFrom = "Q-100";
  f.SELECTEDDATES = 1;
  f.DATEFROM = DATE(5, 2, 2025);
  f.DATETO = DATE(5, 2, 2025);
  f.PAYSTATUSOPEN = 1;
  f.PAYSTATUSPAID = 1;
  FormatListRows lists;
  lists.userDefined = {{false, 3, "North"}, {false, 20, "x"}};
  DocumentListingWords words{.menuPath = "Sales > Sales Order > Reports > Price Quote Listing",
                             .ids = "Quote IDs",
                             .numbers = "Quote Numbers",
                             .date = "Quote Date",
                             .dates = "Quote Dates",
                             .states = {"Includes Current Quotes", "Includes Expired Quotes",
                                        "Includes Quotes Converted to Invoices"},
                             .fulfillment = ""};
  std::vector<std::string> lines =
      DocumentListingParameterLines(f, lists, words, [](ULONG n) { return n == 3 ? "Region" : "?"; });
  EXPECT_EQ(lines, (std::vector<std::string>{"Sales > Sales Order > Reports > Price Quote Listing",
                                             "Report Title: Northern customers", "Customers from 100 to 0",
                                             "Quote IDs from 5 to 0", "Quote Numbers from Q-100 to ",
                                             "Quote Date: 05/02/25", "Includes Current Quotes",
                                             "Includes Quotes Converted to Invoices",
                                             "Customer User Defined: Region = North", "Customer User Defined:"}));
  f.DATETO = 0;
  DocumentBounds open = DocumentBounds::Of(f, DATE(6, 1, 2025));
  EXPECT_TRUE(open.takes(lists, 4000000000u, 999999999, DATE(6, 1, 2025) + 1000, "q-999"));
  EXPECT_FALSE(open.takes(lists, 100, 5, DATE(6, 1, 2025) + 1001, "Q-100"));
  EXPECT_FALSE(open.takes(lists, 99, 5, DATE(5, 2, 2025), "Q-100"));
}

// The detail of a quote in the export: the header's five lines, a line,
// a bundle and its component behind four blanks without price or amount,
// and the totals' five lines.
TEST_F(DocumentListing, QuoteDetailExportsItsLinesAndTotals) {
  addQuote({.id = 1, .customer = 7, .name = "Alder Crest Homes", .number = "Q-A", .expires = today() + 3,
            .subtotal = "100.00", .tax = "5.00", .total = "105.00"});
  reopen();
  CLEAR(ORQDET);
  ORQD.DETAILID = 1;
  ORQD.QUOTEID = 1;
  ORQD.ITEMID = "PIPE";
  ORQD.Description = "=HYPERLINK(pipe)";
  ORQD.QUOTEQUANTITY = 2;
  ORQD.QUOTEUNITPRICE = *Decimal::parse("25.00");
  ORQD.QUOTEAMOUNT = *Decimal::parse("50.00");
  ORQD.SEQUENCENO = 1;
  ADD(ORQDET);
  CLEAR(ORQASHD);
  ORQA.ASSEMBLYID = 4;
  ORQA.QUOTEID = 1;
  ORQA.ITEMID = "KIT";
  ORQA.Description = "Valve kit";
  ORQA.QUANTITY = Decimal(1);
  ORQA.UNITPRICE = *Decimal::parse("50.00");
  ORQA.AMOUNT = *Decimal::parse("50.00");
  ADD(ORQASHD);
  CLEAR(ORQDET);
  ORQD.DETAILID = 2;
  ORQD.ASSEMBLYID = 4;
  ORQD.ITEMID = "VALVE";
  ORQD.Description = "Ball valve";
  ORQD.QUOTEQUANTITY = 3;
  ORQD.QUOTEUNITPRICE = *Decimal::parse("9.00");
  ORQD.QUOTEAMOUNT = *Decimal::parse("27.00");
  ORQD.SEQUENCENO = 2;
  ADD(ORQDET);
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print("PrintQuoteList", format(1, QuoteListingKind, "A", "D")), 1);
  std::vector<std::string> body = bodyLines(3);
  ASSERT_EQ(body.size(), 13u);
  EXPECT_EQ(body[0], "Bill To:||Ship To:|||Quote #:|Date Entered:|05/01/25|Ship Via:|");
  EXPECT_EQ(body[2], "|||||Quote ID:|Expiration Date:|06/04/25|Sales Rep:|Dana");
  EXPECT_EQ(body[5], "|||||PIPE|'=HYPERLINK(pipe)||2.00|25.00|50.00");
  EXPECT_EQ(body[6], "|||||KIT|Valve kit (Bundle)||1.00|50.00|50.00");
  EXPECT_EQ(body[7], "|||||VALVE|    Ball valve||3.00|0.00|0.00");
  EXPECT_EQ(body[8], "|||||||||Subtotal:|100.00");
  EXPECT_EQ(body[12], "|||||||||Total:|105.00");
}

// Address blocks close up their empty lines; "Same" stands alone.
TEST(DocumentAddresses, EmptyLinesCloseUp) {
  AddressBlock bill = BillToBlock(7, {"Alder", "", "Suite 4", "Columbus", "OH", "43004"});
  EXPECT_EQ(bill, (AddressBlock{"(7) Alder", "Suite 4", "Columbus, OH  43004", ""}));
  AddressBlock bare = BillToBlock(0, {"Walk-in", "", "", "", "OH", "43004"});
  EXPECT_EQ(bare, (AddressBlock{"Walk-in", "OH  43004", "", ""}));
  EXPECT_EQ(ShipToBlock(true, {"X", "Y", "", "", "", ""}), (AddressBlock{"Same", "", "", ""}));
}

}  // namespace DocumentListingTestInternal
}  // namespace kv::testing
