// The cash sales history listing of posted register sales under a saved
// format: its pages against a golden dump (today fixed), the listed mark
// on every sale it listed, an item range printing only the matching lines
// under whole-sale totals, and cash sales left out.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace CashSalesHistoryListingTestInternal {

using testsupport::money;

// The tests run the listing over a freshly filled set of files: SetUp stores two registers, a tax
// code and the posted sales, then the test stores a format record and runs the report by that
// format's id. Results are read from the kept pages and from sale headers fetched again by key.
// The add helpers work through shared global record buffers, so they clear, fill and add a record,
// then check the error code before another file statement can replace it.
const LONG Today = DATE(3, 16, 2026);

class CashSalesHistoryListingTest : public FileSetReportTest {
protected:
  CashSalesHistoryListingTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &CSBATCH, &CSHEADER, &CSDETAIL, &ARTCODE}, Today) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    CONFIRMATIONNO = "X48213377";
    addRegister(1, "Front Counter");
    addRegister(2, "Parts Window");
    CLEAR(ARTCODE);
    ART.TAXCODE = "CA";
    ART.TOTALRATE = 7.25;
    ADD(ARTCODE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addPostedSales();
  }

  void addRegister(USHORT id, const char* description) {
    CLEAR(CSBATCH);
    CSB.BatchID = id;
    CSB.Description = description;
    ADD(CSBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addSale(ULONG id, ULONG registerId, ULONG customer, const char* billTo, const char* subtotal,
               const char* tax, const char* total, const char* cash, const char* check, const char* card,
               const char* change, const char* taxCode = "") {
    CLEAR(CSHEADER);
    CSH.RECORDID = id;
    CSH.BATCHID = registerId;
    CSH.SoldBy = "KL";
    CSH.CUSTOMERID = customer;
    CSH.BILLTOLINE1 = billTo;
    CSH.INVOICENO = std::to_string(id);
    CSH.SUBTOTAL = money(subtotal);
    // Any tax makes the whole subtotal taxable and no tax makes none of it: 5001 with 0.73 tax
    // gets 10.00, 5002 with no tax gets 0. A partly taxed sale can't be expressed through this
    // helper.
    CSH.TAXABLETOTAL = money(tax) == money("0") ? money("0") : money(subtotal);
    CSH.TAX = money(tax);
    CSH.TOTAL = money(total);
    CSH.CASHTENDERED = money(cash);
    CSH.CHECKAMOUNT = money(check);
    CSH.CreditCardAmount = money(card);
    CSH.CHANGE = money(change);
    CSH.TaxCode = taxCode;
    CSH.Date = DATE(3, 14, 2026);
    // Clarion standard time counts hundredths of a second, with 1 at midnight, so this is 14:00
    // exactly.
    CSH.Time = 14 * 360000 + 1;
    ADD(CSHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addLine(ULONG sale, const char* item, REAL quantity, REAL price, const char* amount, BYTE taxable) {
    CLEAR(CSDETAIL);
    CSD.HEADERID = sale;
    CSD.ITEMID = item;
    CSD.DESCRIPTION = std::string("Supply of ") + item;
    CSD.QUANTITY = quantity;
    CSD.UNITPRICE = price;
    CSD.AMOUNT = money(amount);
    CSD.TAXABLE = taxable;
    ADD(CSDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Register 1: a taxed cash sale with change, a customer's sale paid by
  // a larger check and a pay-in; register 2 a card sale.
  void addPostedSales() {
    // 7.25 % of 10.00 is 0.725, entered as 0.73, and 20.00 less 10.73 leaves 9.27 change. The
    // helper works out none of this, so a changed amount means changing the others by hand.
    addSale(5001, 1, 0, "Cash Sale", "10.00", "0.73", "10.73", "20.00", "0", "0", "9.27", "CA");
    addLine(5001, "FILTER-2020", 2, 5, "10.00", 1);
    addSale(5002, 1, 12, "Hartwell Mechanical", "60.00", "0", "60.00", "0", "100.00", "0", "40.00");
    addLine(5002, "BELT-A42", 2, 12, "24.00", 0);
    addLine(5002, "COIL-CLEAN", 3, 12, "36.00", 0);
    addSale(5003, 1, 0, "Cash Added from Bank", "0", "0", "7.75", "0", "0", "0", "0");
    // The header buffer still holds the pay-in just added, so PUT rewrites that same record with
    // its account and user. Another add in between would clear the buffer and direct these fields
    // to a different sale.
    CSH.TransitAccount = "1010-00";
    CSH.TRANSITUSERID = "ADM";
    PUT(CSHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addSale(5006, 2, 0, "Cash Sale", "25.00", "0", "25.00", "0", "0", "25.00", "0");
    addLine(5006, "SERVICE", 1, 25, "25.00", 0);
  }

  static ARLIMITSRecord format(ULONG id, const char* title) {
    ARLIMITSRecord f{};
    // The wrapper writes through to the record it is built on, which is why returning f carries
    // the choices made through chosen.
    PosHistoryFormat chosen(f);
    chosen.Id() = id;
    chosen.Kind() = PosHistoryKind;
    chosen.Title() = title;
    chosen.IncludeCashSales() = 1;
    return f;
  }

  // The files are reopened before the read because the report ran in between. The error check is
  // an EXPECT since gtest's ASSERT macros can't be used in a function that returns a value.
  BYTE listedMark(ULONG id) {
    reopen();
    CLEAR(CSHEADER);
    CSH.RECORDID = id;
    GET(CSHEADER, CSH.KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return CSH.HistoryListed;
  }
};

TEST_F(CashSalesHistoryListingTest, EverySaleListsByRegisterAndIsMarkedListed) {
  addFormat(format(1, "Every sale"));
  EXPECT_EQ(runReport("PrintCSHistoryListing", 1), 1);
  expectGoldenDump("cash-sales-history-pages.txt", pageDumpOf(user.keptPages));
  EXPECT_TRUE(shows("Cash Sales > Reports > Cash Sales History Listing"));
  EXPECT_TRUE(shows("Grand Totals"));
  for (ULONG id : {5001u, 5002u, 5003u, 5006u}) EXPECT_EQ(listedMark(id), 1) << id;
  EXPECT_EQ(CLIP(PDFFILENAME.view()), pdfFolder.string() + "\\Point Of Sale History Listing.pdf");

  // Without emptying the kept pages, the 5006 printed by the first run would satisfy the check on
  // the second.
  user.keptPages.clear();
  EXPECT_EQ(runReport("PrintCSHistoryListing", 1), 1) << "the listed mark does not change the selection";
  EXPECT_TRUE(shows("5006"));
}

TEST_F(CashSalesHistoryListingTest, AnItemRangePrintsTheMatchingLinesUnderTheWholeSale) {
  ARLIMITSRecord f = format(2, "Belts");
  PosHistoryFormat chosen(f);
  chosen.ItemLimit() = 1;
  // As text, BELT-A42 falls between A and BZ, while COIL-CLEAN, FILTER-2020 and SERVICE sort after
  // BZ. That leaves sale 5002 alone, with one of its two lines printed: 24.00 on the line, 60.00
  // in the sale's total.
  chosen.FirstItem() = "A";
  chosen.LastItem() = "BZ";
  addFormat(f);
  EXPECT_EQ(runReport("PrintCSHistoryListing", 2), 1);
  const std::string pages = pagesText();
  EXPECT_NE(pages.find("BELT-A42"), std::string::npos);
  EXPECT_EQ(pages.find("COIL-CLEAN"), std::string::npos);
  EXPECT_EQ(pages.find("FILTER-2020"), std::string::npos) << "a sale without such an item is left out";
  EXPECT_TRUE(testsupport::figureBeside(pageDumpOf(user.keptPages), "Totals for Invoice #", "60.00"))
      << "the sale's own total";
  EXPECT_FALSE(shows("Grand Totals")) << "one register";
  EXPECT_EQ(listedMark(5001), 0) << "a sale not listed keeps its mark";
}

TEST_F(CashSalesHistoryListingTest, CashSalesExcludedLeaveOutSalesAndDrawerRowsWithoutACustomer) {
  ARLIMITSRecord f = format(3, "Accounts only");
  // Customer 0 marks a sale without an account, so 5001, 5003 and 5006 drop out and 5002 for
  // customer 12 stays. Register 2 holds nothing but 5006, hence no Parts Window heading.
  PosHistoryFormat(f).IncludeCashSales() = 0;
  addFormat(f);
  EXPECT_EQ(runReport("PrintCSHistoryListing", 3), 1);
  const std::string pages = pagesText();
  EXPECT_NE(pages.find("Hartwell Mechanical"), std::string::npos);
  EXPECT_EQ(pages.find("Cash Added from Bank"), std::string::npos);
  EXPECT_EQ(pages.find("Parts Window"), std::string::npos);
  EXPECT_TRUE(shows("Cash Sales Excluded"));
}

}  // namespace CashSalesHistoryListingTestInternal
}  // namespace kv::testing
