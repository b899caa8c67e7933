// A card sale through the XML gateway on the receipt forms (invoice and
// miscellaneous), against our test gateway: the receipt is stored at once
// and the customer's cash receipt printed from it, OK then saving over that
// same receipt; a new receipt cancelled after its sale asks first, and once
// its card is reversed the stored receipt goes again. A card that neither
// the gateway nor the queue of voids takes back keeps its receipt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/IMAGES.h"
#include "tests/cards/CardGatewayFixture.h"

namespace kv::testing {
namespace {

constexpr const char* ApprovedReturn =
    "ExpressResponseCode=0&ExpressResponseMessage=Approved&TransactionID=900&ApprovalNumber=A77"
    "&ApprovedAmount=12.50&LastFour=1111&CardLogo=Visa";

std::string setupReply() {
  return CardGatewayTest::reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>");
}

std::string queryReply() {
  return CardGatewayTest::reply("0", "<ReportingData><Items><Item><TransactionID>900</TransactionID>"
                                     "<TransactionAmount>12.50</TransactionAmount><ExpirationMonth>09</ExpirationMonth>"
                                     "<ExpirationYear>28</ExpirationYear></Item></Items></ReportingData>");
}

// What the print found: the receipt as stored and the user's print rows.
struct Printed {
  std::string request;
  std::optional<ARRCPTBRecord> stored;
  std::vector<ARINVPRTRecord> rows;
};

class ReceiptGatewayCardTest : public CardGatewayTest {
protected:
  void SetUp() override {
    CardGatewayTest::SetUp();
    realPrint = ProcedureRegistry::instance().replace("PrintCashReceipt", [this] { printed.push_back(whatPrints()); });
  }

  void TearDown() override {
    ProcedureRegistry::instance().replace("PrintCashReceipt", realPrint);
    CardGatewayTest::TearDown();
  }

  Printed whatPrints() {
    Printed p;
    p.request = Decimal(DECIMALVARIABLE).toString(1);
    const ULONG number = static_cast<ULONG>(std::stoul(p.request));
    ACCESS::ARRCPTB.Open();
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0) p.stored = ARRB;
    ACCESS::ARRCPTB.Close();
    ACCESS::ARINVPRT.Open();
    SET(ARINVPRT);
    for (NEXT(ARINVPRT); ERRORCODE() == 0; NEXT(ARINVPRT)) {
      if (CLIP(ARIP.UserID.view()) == "JD") p.rows.push_back(ARIP);
    }
    ACCESS::ARINVPRT.Close();
    return p;
  }

  template <class Record, class Take>
  static std::vector<Record> rowsOf(File& file, const Record& buffer, Take keep) {
    std::vector<Record> rows;
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) return rows;
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) {
      if (keep(buffer)) rows.push_back(buffer);
    }
    CLOSE(file);
    return rows;
  }

  static std::vector<ARRCPTBRecord> receiptsNumbered(ULONG number) {
    return rowsOf(ARRCPTB, ARRB, [number](const ARRCPTBRecord& r) { return r.ReceiptNumber == number; });
  }

  static std::vector<CSAUTHBRecord> gatewayAuthorisations() {
    return rowsOf(CSAUTHB, CSAB, [](const CSAUTHBRecord& r) { return r.CREDITCARDSYSTEM == 5; });
  }

  // A new receipt of customer 37 for 12.50 with its deposit reference,
  // charged on the hosted page, the card not kept.
  static std::string charged() {
    return "fetch ARBATCHR KEYBATCHID \"43\"\n"
           "type ?ENTEREDCUSTOMER \"37\"\n"
           "type ?ARRB:AMOUNT \"12.50\"\n"
           "type ?ARRB:DepositRef \"DEP-77\"\n"
           "press ?CARDBUTTON\n"
           "answer \"&Process Now\"\n"
           "press ?ResultClose\n"
           "answer \"&No\"\n"
           "window \"Adding a Receipt\"\n"
           "expect field ?ARRB:CHECKNUMBER \"Card: *1111\"\n"
           "expect field ?CARDBUTTON \"&Void\"\n";
  }

  // A new miscellaneous receipt of 12.50 from a non-customer (the gateway
  // asks for no customer there), charged on the hosted page.
  static std::string miscCharged() {
    return "fetch ARBATCHR KEYBATCHID \"43\"\n"
           "select ?RECEIPTSOURCE 2\n"
           "type ?ARRB:MiscSource \"Scrap metal buyer\"\n"
           "type ?ARRB:AMOUNT \"12.50\"\n"
           "type ?ARRB:DepositRef \"DEP-78\"\n"
           "press ?CARDBUTTON\n"
           "press ?ResultClose\n"
           "window \"Adding a Receipt\"\n"
           "expect field ?ARRB:CHECKNUMBER \"Card\"\n"
           "expect field ?CARDBUTTON \"&Void\"\n";
  }

  // The gateway approves the sale (and reverses it when asked).
  void approveSale() {
    answers({{"TransactionSetup", {setupReply()}},
             {"TransactionQuery", {queryReply()}},
             {"hosted", std::string("{return}?") + ApprovedReturn},
             {"CreditCardReversal", {reply("0")}}});
  }

  // The gateway approves the sale and refuses every way of taking it back.
  void refuseReversal() {
    answers({{"TransactionSetup", {setupReply()}},
             {"TransactionQuery", {queryReply()}},
             {"hosted", std::string("{return}?") + ApprovedReturn},
             {"CreditCardReversal", {reply("101")}},
             {"CreditCardVoid", {reply("101")}},
             {"CreditCardReturn", {reply("101")}}});
  }

  std::vector<Printed> printed;
  std::function<void()> realPrint;
};

// The print reads the stored receipt with the amount, check number and
// deposit reference the form shows (and, on the miscellaneous receipt form,
// the payer it was received from); OK afterwards writes over that receipt
// (one row, the description typed after the sale on it), with no other
// station's change found. The miscellaneous receipt form then goes on to
// its next receipt, the card button free again.
TEST_F(ReceiptGatewayCardTest, ASaleStoresAndPrintsTheReceiptThatOkThenSaves) {
  struct Case {
    const char* form;
    std::string charged, saving;
    const char *checkNumber, *depositRef, *payer;
  };
  for (const Case& c : {Case{"UpdateARRecpt", charged(),
                             "press ?OK\n"
                             "window \"Overpayment Handling\"\n"
                             "select ?OVERPAYTYPE 1\n"
                             "press ?PROCEED\n"
                             "expect closed 1\n",
                             "Card: *1111", "DEP-77", nullptr},
                        Case{"UpdateARMiscRecpt", miscCharged(),
                             "press ?OK\n"
                             "window \"Adding a Receipt\"\n"
                             "expect field ?CARDBUTTON \"Ca&rd\"\n"
                             "expect field ?ARRB:CHECKNUMBER \"\"\n"
                             "press ?CANCEL\n"
                             "expect closed 1\n",
                             "Card", "DEP-78", "Scrap metal buyer"}}) {
    printed.clear();
    approveSale();
    Run r = testsupport::RunRecorded(c.form, 1,
                                     c.charged + "type ?ARRB:Description \"Paid at the counter\"\n" + c.saving);
    ASSERT_EQ(r.result.status, 0) << c.form << r.result.failure << r.trace();
    ASSERT_EQ(printed.size(), 1u) << c.form;
    const Printed& p = printed[0];
    ASSERT_TRUE(p.stored) << c.form << ": the receipt is stored before it prints";
    const ULONG number = p.stored->ReceiptNumber;
    EXPECT_EQ(p.request, std::to_string(number) + ".9") << c.form;
    EXPECT_EQ(Decimal(p.stored->AMOUNT).toString(2), "12.50") << c.form;
    EXPECT_EQ(CLIP(p.stored->CHECKNUMBER.view()), c.checkNumber) << c.form;
    EXPECT_EQ(CLIP(p.stored->DepositRef.view()), c.depositRef) << c.form;
    ASSERT_EQ(p.rows.size(), 1u) << c.form;
    EXPECT_EQ(p.rows[0].InvoiceID, number) << c.form;
    EXPECT_EQ(Decimal(p.rows[0].Amount).toString(2), "12.50") << c.form;
    EXPECT_EQ(CLIP(p.rows[0].CheckNo.view()), std::string(c.checkNumber).substr(0, 10)) << c.form;
    if (c.payer) EXPECT_EQ(CLIP(p.rows[0].AddressLine1.view()), c.payer) << c.form;

    std::vector<ARRCPTBRecord> saved = receiptsNumbered(number);
    ASSERT_EQ(saved.size(), 1u) << c.form;
    EXPECT_EQ(CLIP(saved[0].Description.view()), "Paid at the counter") << c.form;
    EXPECT_EQ(CLIP(saved[0].CHECKNUMBER.view()), c.checkNumber) << c.form;
    const std::vector<CSAUTHBRecord> cards =
        rowsOf(CSAUTHB, CSAB, [number](const CSAUTHBRecord& a) { return a.RECEIPTID == number; });
    ASSERT_EQ(cards.size(), 1u) << c.form;
    EXPECT_EQ(cards[0].CREDITCARDSYSTEM, 5) << c.form;
  }
}

// A reversal the gateway refuses waits in the queue of voids: the new
// receipt is free of its card and goes as a cancelled one does.
TEST_F(ReceiptGatewayCardTest, ARefusedReversalWaitsInTheQueueAndTheNewReceiptGoes) {
  refuseReversal();
  Run r = testsupport::RunRecorded(
      "UpdateARRecpt", 1,
      charged() +
          "press ?CANCEL\n"
          "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 1\n"
          "press ?ResultClose\n"
          "expect message \"The transaction void was not successful\"\nanswer 1\n"
          "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_TRUE(printed[0].stored);
  EXPECT_TRUE(receiptsNumbered(printed[0].stored->ReceiptNumber).empty());
  const std::vector<CSAUTHBRecord> queued = gatewayAuthorisations();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].RECEIPTID, 0u);
  EXPECT_NE(queued[0].HEADERID, 0u);
}

// A new receipt left after its sale goes again with the file attached
// to it after the sale, on either form: by Cancel, which asks ("No"
// keeping it open with its card, "Yes" reversing the card), or by Cancel
// after the Void button took its card back.
TEST_F(ReceiptGatewayCardTest, ALeftNewReceiptLosesItsStoredRow) {
  const std::filesystem::path scan = folder / "deposit.pdf";
  std::ofstream(scan) << "deposit slip\n";
  const std::string attached = "select ?SHEET1 2\ndrop ?IMAGELIST \"" + scan.string() +
                               "\"\nexpect message \"Would you like to attach this file|to this receipt?\"\n"
                               "answer \"Yes\"\nexpect rows ?IMAGELIST 1\nselect ?SHEET1 1\n";
  const std::string reversed = "expect field ?ResponseMessage \"Successfully Voided Card Transaction\"\n"
                               "press ?ResultClose\n";
  const std::string cancelled =
      "press ?CANCEL\n"
      "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 2\n"
      "expect field ?CARDBUTTON \"&Void\"\n"
      "expect field ?ARRB:AMOUNT \"12.50\"\n"
      "press ?CANCEL\n"
      "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 1\n" +
      reversed + "expect closed 2\n";
  const std::string voidedThenCancelled = "press ?CARDBUTTON\n"
                                          "expect message \"Are you sure you want to void\"\nanswer 1\n" +
                                          reversed +
                                          "expect field ?CARDBUTTON \"Ca&rd\"\n"
                                          "press ?CANCEL\n"
                                          "expect closed 2\n";
  struct Case {
    const char* form;
    std::string charged, leaving;
  };
  for (const Case& c :
       {Case{"UpdateARRecpt", charged(), cancelled}, Case{"UpdateARMiscRecpt", miscCharged(), cancelled},
        Case{"UpdateARRecpt", charged(), voidedThenCancelled},
        Case{"UpdateARMiscRecpt", miscCharged(), voidedThenCancelled}}) {
    printed.clear();
    approveSale();
    Run r = testsupport::RunRecorded(c.form, 1, c.charged + attached + c.leaving);
    ASSERT_EQ(r.result.status, 0) << c.form << c.leaving << r.result.failure << r.trace();
    ASSERT_EQ(printed.size(), 1u) << c.form << c.leaving;
    ASSERT_TRUE(printed[0].stored) << c.form << c.leaving;
    const ULONG number = printed[0].stored->ReceiptNumber;
    EXPECT_TRUE(receiptsNumbered(number).empty()) << c.form << c.leaving;
    EXPECT_TRUE(gatewayAuthorisations().empty()) << c.form << c.leaving;
    EXPECT_TRUE(rowsOf(IMAGES, IMG, [number](const IMAGESRecord& i) { return i.NUMERICID == number; }).empty())
        << c.form << c.leaving;
  }
}

// A reversal refused that cannot wait in the queue either leaves the card
// on the receipt: "Receipt Kept", the form stays open, and OK saves the
// stored receipt with its card.
TEST_F(ReceiptGatewayCardTest, ACardNeitherReversedNorQueuedKeepsItsMiscellaneousReceipt) {
  refuseReversal();
  FailNext(CSHEADBALIAS, FileOperation::Write, ErrorCode::DriverError);
  Run r = testsupport::RunRecorded("UpdateARMiscRecpt", 1,
                                   miscCharged() +
                                       "press ?CANCEL\n"
                                       "expect message \"If you cancel this window, the |transaction will be "
                                       "reversed.\"\nanswer 1\n"
                                       "press ?ResultClose\n"
                                       "expect message \"PrimeAutoInc() Error on CSHeadBAlias\"\nanswer 1\n"
                                       "expect message \"The card transaction was not reversed, so the receipt\"\n"
                                       "answer 1\n"
                                       "window \"Adding a Receipt\"\n"
                                       "expect field ?CARDBUTTON \"&Void\"\n"
                                       "press ?OK\n"
                                       "window \"Adding a Receipt\"\n"
                                       "press ?CANCEL\n"
                                       "expect closed 1\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "the failed write makes the run fail";
  EXPECT_EQ(r.result.failure, "a write failed: A new record of CSHeadB could not be numbered: injected driver fault (0).")
      << "the script went through; only the queue's write failed\n"
      << r.trace();
  const std::vector<std::string> shown = r.messages();
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Receipt Kept: The card transaction was not reversed, so the receipt|cannot be cancelled. "
                      "Press OK to save it with its card payment."),
            shown.end())
      << r.trace();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_TRUE(printed[0].stored);
  const ULONG number = printed[0].stored->ReceiptNumber;
  std::vector<ARRCPTBRecord> saved = receiptsNumbered(number);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(CLIP(saved[0].CHECKNUMBER.view()), "Card");
  const std::vector<CSAUTHBRecord> cards = gatewayAuthorisations();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].RECEIPTID, number);
  EXPECT_EQ(cards[0].HEADERID, 0u);
}

}  // namespace
}  // namespace kv::testing
