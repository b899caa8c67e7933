// The card receipt of an invoice paid by card, on the roll and on letter
// paper: the masked card, the lines with their quantities, the agreement a
// credit card signs, and the paper setting.
#include <gtest/gtest.h>

#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

constexpr ULONG Invoice = 70007;

class PrintCreditCardReceiptTest : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedIniPath = INIPATH.str();
    INIPATH = folder.string();
    CLEAR(ARINVB);
    ARIB.InvoiceID = Invoice;
    ARIB.InvoiceNo = "7";
    ARIB.CustomerID = 4;
    ARIB.BatchNo = "1";
    ARIB.PRETAXAMOUNT = *Decimal::parse("25.00");
    ARIB.AMOUNT = *Decimal::parse("25.00");
    add(ARINVB);
    line(1, "NAILS", "Box of nails", "2.5", "10", "25.00");
    line(2, "", "Delivered to the yard", "0", "0", "0");
    CLEAR(CSAUTHB);
    CSAB.RECORDID = 900;
    CSAB.INVOICEID = Invoice;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = "Sale";
    CSAB.CARDTYPE = "VISA";
    CSAB.CARDNO = "****1111";
    CSAB.AMOUNT = *Decimal::parse("25.00");
    CSAB.AUTHCODE = "A55";
    CSAB.ACCOUNTENTRYMETHOD = "Swiped";
    add(CSAUTHB);
  }
  void TearDown() override {
    INIPATH = savedIniPath;
    MiscWindowsTest::TearDown();
  }

  static void line(ULONG id, const char* item, const char* description, const char* quantity, const char* price,
                   const char* amount) {
    CLEAR(ARDETB);
    ARDB.DETAILID = 80000 + id;
    ARDB.INVOICEID = Invoice;
    ARDB.SEQUENCENO = id;
    ARDB.ItemID = item;
    ARDB.Description = description;
    ARDB.TEXTFLAG = *item ? 0 : 1;
    ARDB.TEXT = *item ? "" : description;
    ARDB.QUANTITY = *Decimal::parse(quantity);
    ARDB.UNITPRICE = *Decimal::parse(price);
    ARDB.AMOUNT = *Decimal::parse(amount);
    add(ARDETB);
  }

  void paper(const char* value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "ReceiptPrinterPaper", value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }

  Run print() {
    return run("PrintCreditCardReceipt", 0, "global REPORTFILTER \"Invoice\"\nglobal DECIMALVARIABLE \"" +
                                                std::to_string(Invoice) + "\"\npreview close\n");
  }

  std::string savedIniPath;
};

// On the roll: the card masked, a quantity above one with its price, the
// text line, and a credit card's agreement.
TEST_F(PrintCreditCardReceiptTest, TheRollShowsTheCardTheLinesAndTheAgreement) {
  paper("Roll");
  Run r = print();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string text = textOf(r.pages);
  for (const char* shown : {"****1111", "I AGREE TO PAY THE ABOVE", "2.5 @ 10.00", "NAILS Box of nails",
                            "Delivered to the yard", "Invoice #: 7", "Credit Card:", "Swiped", "A55"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
}

// On letter paper the lines go in columns and no agreement prints; a paper
// setting of another word prints nothing.
TEST_F(PrintCreditCardReceiptTest, LetterPaperAndAnUnknownPaper) {
  paper("");
  Run r = print();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string text = textOf(r.pages);
  EXPECT_NE(text.find("Credit Card Receipt"), std::string::npos) << text;
  EXPECT_NE(text.find("****1111"), std::string::npos) << text;
  EXPECT_EQ(text.find("I AGREE TO PAY THE ABOVE"), std::string::npos) << text;
  paper("A4");
  Run none = run("PrintCreditCardReceipt", 0, "global REPORTFILTER \"Invoice\"\nexpect closed 2\n");
  ASSERT_EQ(none.result.status, 0) << none.result.failure;
  EXPECT_TRUE(none.pages.empty());
}

}  // namespace
}  // namespace kv::testing
