// The card receipt of an invoice paid by card, on the roll and on letter
// paper: the masked card, the lines with their quantities, the agreement a
// credit card signs, the paper setting, and the receipt printer chosen on
// first use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/ScopedVariable.h"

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
    // The workstation's receipt printer was chosen before.
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "ReceiptPrinter", "Counter_1", CLIP(INIPATH.view()) + "\\QXSetup.ini"));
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

// The receipt printer chosen in the printer dialog on a workstation that has
// none yet, with stand-ins for CUPS'
// lpstat (which knows two printers) and lp (which notes its arguments) put
// first on the PATH, and printing set to go to CUPS.
class ReceiptPrinterChoiceTest : public PrintCreditCardReceiptTest {
protected:
  void SetUp() override {
    PrintCreditCardReceiptTest::SetUp();
    std::filesystem::create_directories(folder / "bin");
    const char* path = std::getenv("PATH");
    pathVariable.emplace("PATH", (folder / "bin").string() + ":" + (path ? path : ""));
    program("lpstat", "printf 'Front_Roll\\nOffice_Laser\\n'");
    program("lp", "printf '%s\\n' \"$@\" > '" + (folder / "lp-args").string() + "'");
    SetPrinterSettings({"Back_Office", "", 1});
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "ReceiptPrinter", "", CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  void TearDown() override {
    pathVariable.reset();
    ResetPrinterSettings();
    PrintCreditCardReceiptTest::TearDown();
  }

  void program(const std::string& name, const std::string& body) {
    std::filesystem::path file = folder / "bin" / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  // The printer lp was asked to print on, "" when it was not asked.
  std::string printerGiven() {
    std::ifstream in(folder / "lp-args");
    std::string line;
    while (std::getline(in, line)) {
      if (line == "-d" && std::getline(in, line)) return line;
    }
    return "";
  }
  std::string setUp(const char* entry) {
    return CLIP(GETINI("Blenmar Korvane", entry, "", CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  Run print(const std::string& steps) {
    return run("PrintCreditCardReceipt", 0, "global REPORTFILTER \"Invoice\"\nglobal DECIMALVARIABLE \"" +
                                                std::to_string(Invoice) + "\"\n" + steps);
  }

  std::optional<testsupport::ScopedVariable> pathVariable;
};

// First use: the dialog offers the printers CUPS knows, the paper question
// follows, and the receipt prints on the roll on the printer chosen; the
// program's own printer comes back afterwards. The next run goes straight
// to the chosen printer.
TEST_F(ReceiptPrinterChoiceTest, TheFirstReceiptAsksForThePrinterAndItsPaperOnce) {
  Run first = print(
      "window \"Choose a Credit Card Receipt Printer\"\nselect ?PRINTER 1\npress ?OK\n"
      "expect message \"What size paper does this receipt printer use?\"\nanswer \"3\\\" Roll\"\n"
      "preview print\n");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  EXPECT_EQ(printerGiven(), "Front_Roll");
  EXPECT_EQ(setUp("ReceiptPrinter"), "Front_Roll");
  EXPECT_EQ(setUp("ReceiptPrinterPaper"), "Roll");
  EXPECT_NE(textOf(first.pages).find("I AGREE TO PAY THE ABOVE"), std::string::npos);
  EXPECT_EQ(CurrentPrinterSettings().printer, "Back_Office");

  std::filesystem::remove(folder / "lp-args");
  Run next = print("preview print\n");
  ASSERT_EQ(next.result.status, 0) << next.result.failure;
  EXPECT_EQ(printerGiven(), "Front_Roll");
}

// A cancelled dialog keeps the printer blank, so the receipt goes to the
// program's printer and the next run asks again; a printer typed there
// that CUPS does not list is taken, and a blank one is refused.
TEST_F(ReceiptPrinterChoiceTest, ACancelledChoiceAsksAgainNextTime) {
  Run cancelled = print("window \"Choose a Credit Card Receipt Printer\"\npress ?CANCEL\npreview print\n");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_EQ(printerGiven(), "Back_Office");
  EXPECT_EQ(setUp("ReceiptPrinter"), "");
  EXPECT_EQ(setUp("ReceiptPrinterPaper"), "");
  EXPECT_NE(textOf(cancelled.pages).find("Credit Card Receipt"), std::string::npos);

  Run typed = print(
      "window \"Choose a Credit Card Receipt Printer\"\npress ?OK\nexpect message \"Choose a printer.\"\n"
      "answer 1\ntype ?PRINTER \"Counter_2\"\npress ?OK\nexpect message \"What size paper\"\n"
      "answer \"Letter\"\npreview print\n");
  ASSERT_EQ(typed.result.status, 0) << typed.result.failure;
  EXPECT_EQ(printerGiven(), "Counter_2");
  EXPECT_EQ(setUp("ReceiptPrinter"), "Counter_2");
  EXPECT_EQ(setUp("ReceiptPrinterPaper"), "Letter");
}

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
