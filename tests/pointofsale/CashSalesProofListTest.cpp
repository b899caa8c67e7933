// The cash sales proof listing of the tagged registers: its pages against a
// golden dump (today fixed) with register and grand totals, a single
// register without grand totals, the suspended sales of a recall run, and
// the "Nothing to Print..." message when no register was tagged.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace CashSalesProofListTestInternal {

using testsupport::money;

// Open sales are stored for several registers, registers are tagged in a global queue, and the
// proof list is called by name; the tests then check its response, its pages and what it leaves in
// the globals. The tags choose the registers, except in a recall run, where the report filter
// replaces them. A test therefore has to add its sales and set tags or filter before runProofList,
// which also reopens the files afterwards. Amounts are entered as finished text figures, so the
// totals on a page can be checked by hand.
const LONG Today = DATE(3, 16, 2026);

// Rows are written with designated initializers, which must keep the order of these fields.
// Amounts left out count as 0, but subtotal has no default and would be a null pointer, so name it
// in each row.
struct Sale {
  ULONG id;
  ULONG registerId;
  const char* subtotal;
  const char* taxable = "0";
  const char* tax = "0";
  const char* total = "0";
  const char* cash = "0";
  const char* check = "0";
  const char* card = "0";
  const char* change = "0";
  const char* taxCode = "";
  BYTE suspended = 0;
  const char* billTo = "Cash Sale";
};

class CashSalesProofListTest : public FileSetReportTest {
protected:
  CashSalesProofListTest() : FileSetReportTest({&CSBATCH, &CSHEADB, &CSDETB, &ARTCODE}, Today) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    // The tag queue and the filter are globals that outlive a test, so a leftover tag would add a
    // register to the next run and a leftover filter would change its kind.
    TAGQUE.Free();
    REPORTFILTER = "";
    addRegister(1, "Front Counter", "150.00");
    addRegister(2, "Parts Window", "75.00");
    addRegister(3, "Warehouse", "0");
    CLEAR(ARTCODE);
    ART.TAXCODE = "CA";
    ART.TOTALRATE = 7.25;
    ADD(ARTCODE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void TearDown() override {
    TAGQUE.Free();
    FileSetReportTest::TearDown();
  }

  void addRegister(USHORT id, const char* description, const char* drawerFloat) {
    CLEAR(CSBATCH);
    CSB.BatchID = id;
    CSB.Description = description;
    CSB.FLOATAMOUNT = money(drawerFloat);
    ADD(CSBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addSale(const Sale& s) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = s.id;
    CSHB.BATCHID = s.registerId;
    CSHB.SoldBy = "KL";
    CSHB.BillToLine1 = s.billTo;
    CSHB.InvoiceNo = std::to_string(s.id);
    CSHB.SUBTOTAL = money(s.subtotal);
    CSHB.TAXABLETOTAL = money(s.taxable);
    CSHB.TAX = money(s.tax);
    CSHB.TOTAL = money(s.total);
    CSHB.CASHTENDERED = money(s.cash);
    CSHB.CHECKAMOUNT = money(s.check);
    CSHB.CreditCardAmount = money(s.card);
    CSHB.CHANGE = money(s.change);
    CSHB.TaxCode = s.taxCode;
    CSHB.Suspended = s.suspended;
    CSHB.Date = DATE(3, 14, 2026);
    CSHB.Time = 14 * 360000 + 1;
    ADD(CSHEADB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // A pay-in is a header without lines, subtotal or tender: its amount stands in both the total
  // and the drawer amount. It is kept apart from addSale because it also needs the transit fields.
  void addPayIn(ULONG id, ULONG registerId, const char* amount) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.BATCHID = registerId;
    CSHB.SoldBy = "KL";
    CSHB.BillToLine1 = "Cash Added from Bank";
    CSHB.TOTAL = money(amount);
    CSHB.DrawerAmount = money(amount);
    CSHB.TRANSITUSERID = "ADM";
    CSHB.TransitDestination = "Bank";
    CSHB.TransitAccount = "1010-00";
    CSHB.Date = DATE(3, 14, 2026);
    CSHB.Time = 9 * 360000 + 1;
    ADD(CSHEADB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Line ids are given by the caller and have to differ across all sales, not just within one. The
  // optional text belongs to the item line itself, unlike the separate record written by
  // addTextLine.
  void addLine(ULONG id, ULONG sale, const char* item, REAL quantity, REAL price, const char* amount, BYTE taxable,
               const char* text = "") {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = sale;
    CSDB.ItemID = item;
    CSDB.Description = std::string("Supply of ") + item;
    CSDB.QUANTITY = quantity;
    CSDB.UNITPRICE = price;
    CSDB.AMOUNT = money(amount);
    CSDB.TAXABLE = taxable;
    CSDB.LocationID = "MAIN";
    CSDB.BinID = "A1";
    CSDB.TEXT = text;
    ADD(CSDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // A record with the text flag set and no item, quantity or amount; the listing is expected to
  // pass over it.
  void addTextLine(ULONG id, ULONG sale, const char* text) {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = sale;
    CSDB.TEXTFLAG = 1;
    CSDB.TEXT = text;
    ADD(CSDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Register 1: a taxed cash sale with change, a sale paid by a larger
  // check, a pay-in, a suspended sale and an emptied one; register 2 a
  // card sale; register 3 a sale of its own.
  void addTheDaysSales() {
    // Tax is 7.25 % of 10.00, or 0.725, entered as 0.73 to match the rate SetUp stores for CA. The
    // total of 10.73 out of 20.00 leaves 9.27 change.
    addSale({.id = 5001, .registerId = 1, .subtotal = "10.00", .taxable = "10.00", .tax = "0.73", .total = "10.73",
             .cash = "20.00", .change = "9.27", .taxCode = "CA"});
    addLine(1, 5001, "FILTER-2020", 2, 5, "10.00", 1, "  Serial Numbers: F-118, F-119");
    addTextLine(2, 5001, "Thank you for your business");
    addSale({.id = 5002, .registerId = 1, .subtotal = "60.00", .total = "60.00", .check = "100.00",
             .change = "40.00", .billTo = "Hartwell Mechanical"});
    addLine(3, 5002, "COIL-CLEAN", 4, 15, "60.00", 0);
    addPayIn(5003, 1, "7.75");
    // Left out of an ordinary run and listed by a recall run, so BELT-A42, which no other sale
    // carries, shows which kind of run took place.
    addSale({.id = 5004, .registerId = 1, .subtotal = "12.00", .total = "12.00", .suspended = 1});
    addLine(4, 5004, "BELT-A42", 1, 12, "12.00", 0);
    addSale({.id = 5005, .registerId = 1, .subtotal = "0", .total = "0"});
    addSale({.id = 5006, .registerId = 2, .subtotal = "25.00", .total = "25.00", .card = "25.00"});
    addLine(5, 5006, "SERVICE", 1, 25, "25.00", 0);
    // Register 3 is never tagged, so its name on a page would mean that the tags were ignored.
    addSale({.id = 5007, .registerId = 3, .subtotal = "8.00", .total = "8.00", .cash = "8.00"});
  }

  // The response is 1 when the list was printed and 2 when there was nothing to print. A failed
  // call is recorded but doesn't stop the test, so the response is still compared.
  int runProofList() {
    EXPECT_TRUE(CallProcedure("PrintCSProofList"));
    reopen();
    return GLOBALRESPONSE;
  }
};

TEST_F(CashSalesProofListTest, TwoTaggedRegistersPrintTheirSalesTotalsAndGrandTotals) {
  addTheDaysSales();
  Tag(TAGQUE, 2);
  Tag(TAGQUE, 1);
  EXPECT_EQ(runProofList(), 1);
  expectGoldenDump("cash-sales-proof-pages.txt", pageDumpOf(user.keptPages));
  const std::string pages = pagesText();
  EXPECT_TRUE(shows("7.25% Tax (CA):"));
  EXPECT_EQ(pages.find("Thank you for your business"), std::string::npos) << "text lines are not listed";
  EXPECT_EQ(pages.find("BELT-A42"), std::string::npos) << "suspended sales wait for their recall";
  EXPECT_EQ(pages.find("Warehouse"), std::string::npos) << "an untagged register is not listed";
  EXPECT_TRUE(shows("Grand Totals"));
  EXPECT_EQ(CLIP(PDFFILENAME.view()), pdfFolder.string() + "\\Cash Sales Proof List.pdf");
  // Printing must leave both tags in place, since the posting that follows works from the same
  // queue.
  EXPECT_EQ(TAGQUE.Records(), 2) << "the tags stay for the posting";
}

TEST_F(CashSalesProofListTest, OneRegisterPrintsNoGrandTotalsAndAnEmptyOneItsZeros) {
  addTheDaysSales();
  Tag(TAGQUE, 2);
  EXPECT_EQ(runProofList(), 1);
  EXPECT_FALSE(shows("Grand Totals"));
  EXPECT_TRUE(shows("Parts Window"));

  // The second half needs a clean start: old pages would still show register 2's sales, and its
  // tag would make two registers and bring in grand totals.
  user.keptPages.clear();
  CLEAR(CSBATCH);
  addRegister(4, "Spare Register", "40.00");
  TAGQUE.Free();
  Tag(TAGQUE, 4);
  EXPECT_EQ(runProofList(), 1);
  EXPECT_TRUE(shows("Spare Register"));
  EXPECT_TRUE(testsupport::figureBeside(pageDumpOf(user.keptPages), "Current Float:", "40.00")) << "its float";
  // A register without sales still prints its page and its 40.00 float, but no invoice totals.
  EXPECT_FALSE(shows("Totals for Invoice #"));
}

TEST_F(CashSalesProofListTest, ARecallRunListsOnlyTheSuspendedSales) {
  addTheDaysSales();
  addSale({.id = 5010, .registerId = 2, .subtotal = "3.50", .total = "3.50", .suspended = 1});
  // No register is tagged here, yet 5004 from register 1 and 5010 from register 2 both appear, so
  // a recall run goes by the suspended mark across registers.
  REPORTFILTER = "Recall";
  EXPECT_EQ(runProofList(), 1);
  EXPECT_TRUE(shows("Suspended Sales"));
  EXPECT_TRUE(shows("BELT-A42"));
  EXPECT_TRUE(shows("5010"));
  EXPECT_FALSE(shows("FILTER-2020"));
  EXPECT_FALSE(shows("Grand Totals"));
  // The filter is blank again after the run; if it stayed set, the next listing would be taken for
  // a recall run too.
  EXPECT_EQ(CLIP(REPORTFILTER.view()), "");
}

TEST_F(CashSalesProofListTest, NoTaggedRegisterPrintsNothingAndSaysSo) {
  addTheDaysSales();
  // There are sales to list, so the response of 2 comes from the empty tag queue and not from
  // empty files.
  EXPECT_EQ(runProofList(), 2);
  // Stops the test if there is no message, because back() on an empty vector is undefined.
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.back().caption, "Nothing to Print...");
}

}  // namespace CashSalesProofListTestInternal
}  // namespace kv::testing
