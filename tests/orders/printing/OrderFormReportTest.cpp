// The standard sales order and price quote forms of a small company: an
// order with an itemised bundle and a text line against a golden page dump,
// the unit price's decimal places, the PDF named after the order and the
// company and mailed to its customer, several orders of two customers in one
// PDF that is mailed to nobody, and a quote that counts its print.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/PrintRunGuard.h"
#include "orders/printing/StandardOrderForm.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/IMAGES.h"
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
#include "platform/kits/ZunMisc.h"
#include "platform/pages/PageReader.h"
#include "platform/pages/PageState.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace OrderFormReportTestInternal {

using testsupport::money;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every test starts from empty files holding one company, two customers and order 7. That order
// has a plain line of 2 at 12.5 (25.00) and a bundle of 4 at 30 (120.00), which make the subtotal
// of 145.00; tax of 8.70 brings it to 153.70. The bundle's components carry 56.00 and 32.00 of
// their own, which are no part of that sum.
class OrderFormReportTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    // CREATE comes before OPEN so that no record of an earlier test is left to be selected or to
    // clash with the keys added below.
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    // The name is kept twice, in this global and in the SYSTEMS record. The PDF's file name
    // follows the global, as the mailing test shows by changing only that one.
    CompanyName = "Larchmont Supply";
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Larchmont Supply";
    SYS.OrderFormTitle = "Sales Order";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    SYS.Phone = "555-0100";
    SYS.Fax = "555-0199";
    SYS.PhoneOnForms = 1;
    // Three places is why the unit price 12.5 is looked for as "12.500" in the tests that leave
    // this setting alone.
    SYS.OrderPriceDecimals = 3;
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    testsupport::addCustomer({.id = 1, .name = "Baker Tools", .address = "4 Mill Road", .city = "Dayton",
                              .state = "OH", .zip = "45402", .email = "orders@baker.example"});
    testsupport::addCustomer({.id = 2, .name = "Cole Paving", .address = "9 Quarry Lane", .city = "Salem",
                              .state = "OR", .zip = "97301", .email = "cole@example.com"});
    order(7, 1, "SO-1007");
    // A line of the order itself has the order's number and bundle 0; a component has order 0 and
    // the bundle's number. Parts A and B therefore belong to order 7 only through the ORASHD
    // record below, whose ASSEMBLYID is 1 and ORDERID 7.
    detail(1, 7, 0, 10, "Item 2", "Hex bolts", 2, "12.5", "25.00");
    detail(2, 0, 1, 20, "Part A", "Bracket", 2, "7", "56.00");
    detail(3, 0, 1, 30, "Part B", "Hinge", 1, "8", "32.00");
    detail(4, 7, 0, 40, "", "Deliver to the loading dock", 0, "0", "0.00", 1);
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = 1;
    ORA.ORDERID = 7;
    ORA.ITEMID = "KIT-4";
    ORA.Description = "Door kit";
    ORA.QUANTITY = money("4");
    ORA.UNITPRICE = money("30");
    ORA.AMOUNT = money("120.00");
    ORA.PRINTDETAIL = 1;
    ADD(ORASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void TearDown() override {
    // Closing repeats until IsOpen says no, so a file opened more than once does not stay open
    // into the next test's CREATE.
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    // These globals outlive the fixture; a request or filter left in them would reach whatever
    // runs next.
    DECIMALVARIABLE = Decimal();
    REPORTFILTER = "";
    CompanyName = "";
    ReportFrameTest::TearDown();
  }
  // SetUp, TearDown and reopen() all walk this one list, so a file that a new test reads or writes
  // has to be added here to be created, opened and closed.
  static std::vector<File*> files() {
    return {&SYSTEMS, &ORHEADER, &ORDETAIL, &ORASHD, &ORPHEAD, &ORPDET, &ARLIMITS,
            &IMAGES,  &ORQHEAD,  &ORQDET,   &ORQASHD, &ORQPHEAD, &ORQPDET};
  }
  // Run after each print, so that a test can go on reading and adding records whatever the
  // procedure closed. Files still open are left as they are, which keeps the opens from piling up.
  static void reopen() {
    for (File* f : files()) {
      if (!IsOpen(*f)) OPEN(*f);
    }
  }

  // Stores the same amounts and the same Dayton address whichever customer is given; only the name
  // changes, and any number but 1 gets "Cole Paving". No e-mail address goes on the order, so one
  // that shows up in a test comes from the customer's record.
  static void order(ULONG id, ULONG customer, const char* number) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    ORH.OrderNumber = number;
    ORH.CUSTOMERID = customer;
    ORH.CustName = customer == 1 ? "Baker Tools" : "Cole Paving";
    ORH.CustAdd1 = "4 Mill Road";
    ORH.CustCity = "Dayton";
    ORH.CustState = "OH";
    ORH.CustZip = "45402";
    ORH.SHIPTOSAME = 1;
    ORH.Status = 1;
    ORH.OrderDate = DATE(3, 16, 2026);
    ORH.Terms = "Net 30";
    ORH.ORDERSUBTOTAL = money("145.00");
    ORH.TAX = money("8.70");
    ORH.AMOUNT = money("153.70");
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The amount is stored as passed, not worked out from quantity and price: a component's covers
  // all the kits, as in 2 brackets x 4 kits x 7 = 56.00. With text set, the description is stored
  // in TEXT as well and the unit is left blank.
  static void detail(ULONG id, ULONG orderID, ULONG bundle, ULONG sequence, const char* item, const char* description,
                     double quantity, const char* price, const char* amount, BYTE text = 0) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    ORD.ORDERID = orderID;
    ORD.ASSEMBLYID = bundle;
    ORD.SEQUENCENO = sequence;
    ORD.ITEMID = item;
    ORD.Description = description;
    ORD.QUANTITY = quantity;
    ORD.UNITPRICE = money(price);
    ORD.AMOUNT = money(amount);
    ORD.UnitName = text ? "" : "Each";
    ORD.TEXTFLAG = text;
    ORD.TEXT = text ? description : "";
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The procedure takes its arguments from two globals: the order or quote number in
  // DECIMALVARIABLE, or 0 there and the number of a stored format in REPORTFILTER. Both are set on
  // each call, so nothing carries over from the last one. A failed ASSERT leaves only this helper;
  // the calling test runs on.
  void print(const char* procedure, long long request, const std::string& filter = "") {
    DECIMALVARIABLE = request;
    REPORTFILTER = filter;
    ASSERT_TRUE(CallProcedure(procedure));
    reopen();
  }
  // Joins the pages kept so far into one text, so a part found in it may stand on any of them. A
  // test that prints repeatedly clears keptPages first.
  std::string dump() { return pageDumpOf(user.keptPages); }
};

TEST_F(OrderFormReportTest, AnOrderPrintsItsBundleItsTextLineAndItsTotals) {
  UserID = "JLB";
  print("PrintOrder", 7);
  ASSERT_EQ(user.keptPages.size(), 1u);
  expectGoldenDump("sales-order-form-pages.txt", dump());
  const std::string page = dump();
  // The golden dump covers these too; looking for them one by one names the missing part when the
  // layout changes. "120.00" is the bundle's 4 x 30 and "Bracket" one of its components.
  for (const char* part : {"SALES ORDER", "SO-1007", "12.500", "25.00", "120.00", "Bracket",
                           "Deliver to the loading dock", "153.70", "Phone: 555-0100  Fax: 555-0199", "1 of 1"}) {
    EXPECT_TRUE(contains(page, part)) << part << "\n" << page;
  }
}

// A print of the same user's order copy runs already (another window or
// session): this one is refused before it fills, so neither copy nor count
// changes; another user, and the same user's quotes, are not held up.
TEST_F(OrderFormReportTest, ASecondPrintOfTheSameUsersCopyIsRefused) {
  UserID = "JLB";
  // Reads the count from the file each time, since the ORH buffer may hold anything after a print.
  auto formCount = [] {
    CLEAR(ORHEADER);
    ORH.ORDERID = 7;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    return ORH.OrderFormCount;
  };
  const BYTE before = formCount();
  {
    // The guard lasts until the end of this block. The two guards below are temporaries, released
    // at the end of their own statements, so they hold up nothing that follows.
    PrintRunGuard running("JLB", OrderPrintRun);
    ASSERT_TRUE(running.held());
    EXPECT_TRUE(PrintRunGuard("MKT", OrderPrintRun).held());
    EXPECT_TRUE(PrintRunGuard("JLB", QuotePrintRun).held());
    print("PrintOrder", 7);
    EXPECT_TRUE(user.keptPages.empty());
    EXPECT_EQ(GLOBALRESPONSE, 2);
    // Must be an ASSERT: back() on an empty list is undefined.
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages.back().text, PrintRunningText("JLB", OrderPrintRun));
    EXPECT_EQ(formCount(), before);
  }
  // The first guard is gone by now, so the same request goes through and counts once.
  print("PrintOrder", 7);
  EXPECT_EQ(user.keptPages.size(), 1u);
  // The sum is an int; the cast brings it back to the width of the stored count, where 255 + 1 is
  // 0.
  EXPECT_EQ(formCount(), BYTE(before + 1));
}

TEST_F(OrderFormReportTest, TheUnitPriceTakesTheCompanysDecimalPlaces) {
  struct Case {
    BYTE decimals;
    const char* price;
  };
  // 2 and 5 are taken as they stand, while 0 and 7 both print five places.
  for (const Case& c : {Case{2, "12.50"}, Case{5, "12.50000"}, Case{0, "12.50000"}, Case{7, "12.50000"}}) {
    CLEAR(SYSTEMS);
    // SET and NEXT bring the company's only record into the buffer, which PUT needs in order to
    // rewrite it with the new setting.
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.OrderPriceDecimals = c.decimals;
    PUT(SYSTEMS);
    user.keptPages.clear();
    print("PrintOrder", 7);
    // The bracket and the blanks pin both ends of the price. Without them "12.50" would also be
    // found inside "12.500" or "12.50000".
    EXPECT_TRUE(contains(dump(), "] " + std::string(c.price) + " ")) << int(c.decimals) << "\n" << dump();
  }
}

TEST_F(OrderFormReportTest, OneOrderIsMailedToItsCustomerAsAPdfNamedAfterIt) {
  // A name that would lead out of the PDF folder if used as it is. In the file name each slash
  // becomes a hyphen and the two dots become one: "Larchmont-.-Supply".
  CompanyName = "Larchmont/../Supply";
  user.previewAnswer = PreviewAnswer::Email;
  print("PrintOrder", 7);
  const std::filesystem::path pdf = pdfFolder / "Sales Order SO-1007 from Larchmont-.-Supply.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf)) << ::testing::PrintToString(filesIn(pdfFolder));
  const std::vector<std::string> pages = pdftest::pageTexts(pdf.string());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(contains(pages[0], "SALES ORDER"));
  EXPECT_TRUE(contains(pages[0], "12.500"));
  ASSERT_EQ(filesIn(outbox).size(), 1u);
}

TEST_F(OrderFormReportTest, OrdersOfTwoCustomersMakeOnePdfThatIsMailedToNobody) {
  order(8, 2, "SO-1008");
  // The format sets no range of customers or numbers, so both orders, stored with status 1, are
  // expected from it. Request 0 with filter "3" makes the print go by this format.
  CLEAR(ARLIMITS);
  ARL.LimitID = 3;
  ARL.REPORT = "Print Sales Orders";
  ARL.PAYSTATUSOPEN = 1;
  ADD(ARLIMITS);
  user.previewAnswer = PreviewAnswer::Email;
  print("PrintOrder", 0, "3");
  ASSERT_EQ(user.keptPages.size(), 2u);
  // With several orders the name carries neither an order number nor the company. The PDF is still
  // made; only the mailing is dropped, and the user is told why.
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "Sales Order.pdf")) << ::testing::PrintToString(filesIn(pdfFolder));
  EXPECT_TRUE(filesIn(outbox).empty());
  const std::string pages = dump();
  EXPECT_TRUE(contains(pages, "SO-1007")) << pages;
  EXPECT_TRUE(contains(pages, "SO-1008")) << pages;
  bool told = false;
  for (const std::string& text : messageTexts()) told = told || contains(text, "more than one customer");
  EXPECT_TRUE(told) << ::testing::PrintToString(messageTexts());
}

TEST_F(OrderFormReportTest, AQuoteCountsItsPrintAndIsNamedAfterItsNumber) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 5;
  ORQH.QuoteNumber = "Q-501";
  ORQH.CUSTOMERID = 2;
  ORQH.CustName = "Cole Paving";
  ORQH.SHIPTOSAME = 1;
  ORQH.QUOTESUBTOTAL = money("40.00");
  ORQH.AMOUNT = money("40.00");
  ORQH.PrintCount = 2;
  ADD(ORQHEAD);
  CLEAR(ORQDET);
  ORQD.DETAILID = 1;
  ORQD.QUOTEID = 5;
  ORQD.SEQUENCENO = 10;
  ORQD.ITEMID = "Item 9";
  ORQD.Description = "Gravel";
  ORQD.QUOTEQUANTITY = 4;
  ORQD.QUOTEUNITPRICE = money("10");
  ORQD.QUOTEAMOUNT = money("40.00");
  ADD(ORQDET);
  user.previewAnswer = PreviewAnswer::Email;
  print("PrintQuote", 5);
  // print() blanked the filter before the call, so "Printed" was put there by this run.
  EXPECT_EQ(REPORTFILTER.str(), "Printed");
  // Clearing the buffer and fetching the quote again makes the count come from the file, not from
  // what the test stored in ORQH above.
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 5;
  GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
  EXPECT_EQ(ORQH.PrintCount, 3);
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "Price Quote Q-501 from Larchmont Supply.pdf"))
      << ::testing::PrintToString(filesIn(pdfFolder));
  const std::string page = dump();
  EXPECT_TRUE(contains(page, "QUOTE")) << page;
  EXPECT_TRUE(contains(page, "Gravel")) << page;
}

// The heights of the pictures drawn on a page file, in thousandths of an
// inch.
std::vector<int> pictureHeights(const std::string& file) {
  std::vector<int> heights;
  pages::PageReadResult read = pages::readPageFile(file);
  // An unreadable page gives an empty list, which fails the callers' comparison with one height.
  if (!read) return heights;
  pages::PageState state(*read.page);
  const double toThousandths = 1000.0 / read.page->unitsPerInch;
  for (const pages::PageRecordAt& record : read.page->records) {
    // Records that change the page's state are taken in here and go no further. They have to be
    // applied in file order, because pageY() converts with the state reached so far.
    if (state.apply(record.record)) continue;
    if (const auto* picture = std::get_if<pages::StretchDib>(&record.record)) {
      // At 600 units to the inch, a picture 255 units high gives 255 x 1000 / 600 = 425.
      const double top = state.pageY(picture->destination.top) * toThousandths;
      const double bottom = state.pageY(picture->destination.bottom) * toThousandths;
      heights.push_back(static_cast<int>(std::lround(bottom - top)));
    }
  }
  return heights;
}

// The sales order logo at its size percentage; placement "L" prints the
// logo in place of the company's name and lines.
TEST_F(OrderFormReportTest, TheLogoTakesItsSizeAndPlacement) {
  struct Case {
    const char* placement;
    unsigned long percent;
    int height;
    bool companyShown;
  };
  ULONG record = 0;
  // 150 percent gives 1275 and 50 gives 425, so full size is 850; 300 percent also prints at 850,
  // not at 2550.
  for (const Case& c : {Case{"C", 150, 1275, true}, Case{"C", 300, 850, true}, Case{"L", 50, 425, false}}) {
    SCOPED_TRACE(std::string(c.placement) + " " + std::to_string(c.percent));
    // Leaves one logo on file for each case, so the single height expected is that of the
    // placement and scale under test.
    EMPTY(IMAGES);
    CLEAR(IMAGES);
    IMG.RECORDID = ++record;
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    // Takes no argument, so the file name has to be in the IMG record before the call, and ADD has
    // to follow it.
    STOREIMAGEFILE();
    IMG.Type = "SalesOrder";
    IMG.NUMERICID = 1;
    IMG.PLACEMENT = c.placement;
    IMG.SCALE = c.percent;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    user.keptPages.clear();
    print("PrintOrder", 7);
    ASSERT_EQ(user.keptPages.size(), 1u);
    EXPECT_EQ(pictureHeights(user.keptPages[0]), std::vector<int>{c.height});
    EXPECT_EQ(contains(dump(), "200 Harbor Way"), c.companyShown) << dump();
  }
}

// The firm's work order: its own letterhead and fine print from the
// installation's settings, the order's customer's contact details, prices
// with two places whatever the company's setting, and always "Sales
// Order.pdf", for one order as for several, each on its own page.
TEST_F(OrderFormReportTest, TheWorkOrderFormPrintsTheFirmsLetterheadAndTheCustomersDetails) {
  IniFile settings(root / "settings" / "zunar.INI");
  ASSERT_TRUE(settings.put("WorkOrderForm", "TradingNames", "Pellard Electric")) << settings.lastError();
  ASSERT_TRUE(settings.put("WorkOrderForm", "FinePrint", "Work is warranted for ninety days.")) << settings.lastError();
  order(8, 2, "SO-1008");
  CLEAR(ARLIMITS);
  ARL.LimitID = 3;
  ARL.REPORT = "Print Sales Orders";
  ARL.PAYSTATUSOPEN = 1;
  ADD(ARLIMITS);
  user.previewAnswer = PreviewAnswer::Pdf;
  // Queued before the print, as the answer to the file name asked for when the preview is left
  // with Pdf.
  user.fileAnswers.push_back((pdfFolder / "Sales Order.pdf").string());
  print("PrintOrderPellard", 0, "3");
  ASSERT_EQ(user.keptPages.size(), 2u);
  const std::string pages = dump();
  // The two e-mail addresses belong to different customers, which shows that the details change
  // with the order. "] 12.50 " is exact, so the company's three places would fail it.
  for (const char* part : {"WORK ORDER #:", "SO-1007", "SO-1008", "orders@baker.example", "cole@example.com",
                           "Pellard Electric", "ninety days", "] 12.50 ", "153.70"}) {
    EXPECT_TRUE(contains(pages, part)) << part << "\n" << pages;
  }
  EXPECT_FALSE(contains(pages, "Larchmont Supply")) << pages;
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "Sales Order.pdf")) << ::testing::PrintToString(filesIn(pdfFolder));
}

// The horizontal rules of a page that run across the work order's line box
// (from 0.4 in, 7.75 in long), below its heading.
int lineBoxRules(const std::string& file) {
  int rules = 0;
  pages::PageReadResult read = pages::readPageFile(file);
  if (!read) return rules;
  pages::PageState state(*read.page);
  const double toThousandths = 1000.0 / read.page->unitsPerInch;
  std::optional<pages::Point> from;
  for (const pages::PageRecordAt& record : read.page->records) {
    // A line is measured from the latest MoveTo; a LineTo with none before it is not counted.
    if (const auto* move = std::get_if<pages::MoveTo>(&record.record)) from = move->to;
    if (const auto* to = std::get_if<pages::LineTo>(&record.record); to && from) {
      const double y = state.pageY(from->y) * toThousandths;
      const double length = (state.pageX(to->to.x) - state.pageX(from->x)) * toThousandths;
      // Level is tested in the page's own units, so no rounding comes into it. The length leaves
      // 0.05 in of slack on the 7.75 in box and, being signed, counts lines drawn from left to
      // right only. The height keeps to rules between 6.5 and 9.2 in down the page.
      if (from->y == to->to.y && length > 7700 && y > 6500 && y < 9200) ++rules;
    }
    // Applied last, so that each line is converted with the state set by the records before it.
    state.apply(record.record);
  }
  return rules;
}

// The work order's fixed parts: the firm's logo and remit-to address, the
// other charges, the labour box and the job cost summary, and the line box
// with its fifteen ruled lines; its column headings whole.
TEST_F(OrderFormReportTest, TheWorkOrderFormCarriesItsFixedParts) {
  IniFile settings(root / "settings" / "zunar.INI");
  const std::string logo = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
  ASSERT_TRUE(settings.put("WorkOrderForm", "Logo", logo)) << settings.lastError();
  ASSERT_TRUE(settings.put("WorkOrderForm", "RemitTo", "PO Box 88, Dayton OH 45401")) << settings.lastError();
  print("PrintOrderPellard", 7);
  ASSERT_EQ(user.keptPages.size(), 1u);
  const std::string page = dump();
  // The headings are looked for with the bracket that comes before a text in the dump, so one that
  // has lost its first letters is not found.
  for (const char* part : {"Remit to:", "PO Box 88, Dayton OH 45401", "EQUIP. USED      X", "MILEAGE          X",
                           "TOTAL OTHER", "ELECTRICIAN", "RATE", "AMOUNT", "TOTAL LABOR", "Developed Gross Profit",
                           "% - Gross Profit/Price", "] SUPPLIER ", "] UNIT PRICE ", "] EXTENSION"}) {
    EXPECT_TRUE(contains(page, part)) << part << "\n" << page;
  }
  EXPECT_EQ(pictureHeights(user.keptPages[0]), std::vector<int>{590}) << "the firm's logo";
  EXPECT_EQ(lineBoxRules(user.keptPages[0]), 16) << "the heading bar and fifteen ruled lines";
}

}  // namespace OrderFormReportTestInternal
}  // namespace kv::testing
