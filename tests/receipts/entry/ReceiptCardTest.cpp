// Card payments on the receipt forms against our card processor (the
// device client of processor 1): a void the processor declines waits under
// the register-100 holder, unlinked from the receipt, a second joins it,
// and the lists send them again as they open; a sale fixes the receipt and
// closing a new receipt without saving reverses it; a deleted receipt's
// payment is voided, and a batch with card receipts is not deleted whole.
//
// The demo's receipts 7404 (60.00, batch 60) and 7408 (35.00, batch 61)
// carry card payments of processor 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/CardGlobals.h"
#include "receipts/entry/DeleteReceipt.h"
#include "receipts/entry/ReceiptCardPayment.h"
#include "tests/cards/CardDeviceFixture.h"

namespace kv::testing {
namespace {

class ReceiptCardTest : public CardDeviceTest {
protected:
  void TearDown() override {
    for (auto& [name, body] : replaced) {
      if (body) ProcedureRegistry::instance().replace(name, body);
      else ProcedureRegistry::instance().remove(name);
    }
    CardDeviceTest::TearDown();
  }

  void standIn(const std::string& name, std::function<void()> body) {
    replaced.emplace_back(name, ProcedureRegistry::instance().replace(name, std::move(body)));
  }

  static std::string declined() {
    return reply({{"CmdStatus", "Error"}, {"DSIXReturnCode", "003010"}, {"TextResponse", "DECLINED"}});
  }
  static std::string approved() { return reply({{"CmdStatus", "Approved"}, {"RefNo", "VOIDREF"}}); }

  template <class Take>
  static void each(File& file, Take take) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) return;
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) take();
    CLOSE(file);
  }

  // A card payment of processor 1, of a receipt or queued under a holder.
  static void addAuthorisation(ULONG id, ULONG receipt, ULONG header, const char* amount) {
    OPEN(CSAUTHB);
    CLEAR(CSAUTHB);
    CSAB.RECORDID = id;
    CSAB.CREDITCARDSYSTEM = 1;
    CSAB.RECEIPTID = receipt;
    CSAB.HEADERID = header;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = "Sale";
    CSAB.AMOUNT = *Decimal::parse(amount);
    CSAB.REFNO = "R" + std::to_string(id);
    ADD(CSAUTHB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSAUTHB);
  }

  // Miscellaneous receipt 9200 of batch 43, paid by card 9201.
  static void addMiscellaneousCardReceipt() {
    OPEN(ARRCPTB);
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = 9200;
    ARRB.BATCHID = 43;
    ARRB.CUSTOMERID = 37;
    ARRB.MISCRECEIPT = 1;
    ARRB.AMOUNT = *Decimal::parse("50.00");
    ARRB.CHECKNUMBER = "Card";
    ARRB.CREDITACCOUNT = "4000-00";
    ADD(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRCPTB);
    addAuthorisation(9201, 9200, 0, "50.00");
  }

  static std::optional<CSAUTHBRecord> row(ULONG id) {
    std::optional<CSAUTHBRecord> found;
    each(CSAUTHB, [&] {
      if (CSAB.RECORDID == id) found = CSAB;
    });
    return found;
  }

  static std::vector<ULONG> holders() {
    std::vector<ULONG> found;
    each(CSHEADB, [&] {
      if (CSHB.BATCHID == VoidQueueRegister) found.push_back(CSHB.RECORDID);
    });
    return found;
  }

  static std::optional<ARRCPTBRecord> receipt(ULONG number) {
    std::optional<ARRCPTBRecord> found;
    each(ARRCPTB, [&] {
      if (ARRB.ReceiptNumber == number) found = ARRB;
    });
    return found;
  }

  // Voids the card of a demo receipt from its form, the processor
  // declining.
  Run voidOnTheForm(const char* batch, const char* number) {
    return run("UpdateARRecpt", 2,
               std::string("fetch ARBATCHR KEYBATCHID \"") + batch + "\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"" + number +
                   "\"\n"
                   "expect field ?CARDBUTTON \"&Void\"\n"
                   "press ?CARDBUTTON\n"
                   "expect message \"Are you sure you want to void|this credit card transaction?\"\nanswer 1\n"
                   "expect message \"DECLINED\"\nanswer 1\n"
                   "expect message \"The transaction void was not successful |and will be processed "
                   "automatically |at a later time.\"\nanswer 1\n"
                   "expect field ?CARDBUTTON \"Ca&rd\"\n"
                   "expect field ?ARRB:CHECKNUMBER \"\"\n"
                   "press ?CANCEL\n"
                   "expect closed 2\n");
  }

  std::vector<std::pair<std::string, std::function<void()>>> replaced;
};

// A declined void parks the payment under a new holder of register 100
// with the receipt's link cleared and says "Void Failed"; the second joins
// the same holder. Each list that opens with the processor approving sends
// both, and the emptied holder goes.
TEST_F(ReceiptCardTest, ADeclinedVoidWaitsUnderTheHolderAndEachListSendsItAgain) {
  replies({{"VoidSale", {declined()}}});
  Run first = voidOnTheForm("60", "7404");
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  ASSERT_EQ(holders().size(), 1u);
  const ULONG holder = holders()[0];
  EXPECT_EQ(row(7404)->HEADERID, holder);
  EXPECT_EQ(row(7404)->RECEIPTID, 0u);
  Run second = voidOnTheForm("61", "7408");
  ASSERT_EQ(second.result.status, 0) << second.result.failure << second.trace();
  EXPECT_EQ(holders(), std::vector<ULONG>{holder}) << "the second failure joins the holder";
  EXPECT_EQ(row(7408)->HEADERID, holder);
  EXPECT_EQ(row(7408)->RECEIPTID, 0u);

  replies({{"VoidSale", {approved()}}});
  for (const char* list : {"BrowseARRecpt", "BrowseARBatch", "PointOfSale"}) {
    Run opened = run(list, 0, "close\n");
    ASSERT_EQ(opened.result.status, 0) << list << opened.result.failure << opened.trace();
    EXPECT_FALSE(row(7404)) << list;
    EXPECT_FALSE(row(7408)) << list;
    EXPECT_TRUE(holders().empty()) << list;
    // Queue both again for the next list.
    for (ULONG id : {7404u, 7408u}) addAuthorisation(id, 0, 7700, "10.00");
    OPEN(CSHEADB);
    CLEAR(CSHEADB);
    CSHB.RECORDID = 7700;
    CSHB.BATCHID = VoidQueueRegister;
    ADD(CSHEADB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSHEADB);
  }
}

// A void frees the amount and the check number of a saved receipt, never
// its customer.
TEST_F(ReceiptCardTest, AVoidOnASavedReceiptKeepsItsCustomer) {
  replies({{"VoidSale", {approved()}}});
  Run r = run("UpdateARRecpt", 2,
              "fetch ARBATCHR KEYBATCHID \"60\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"7404\"\n"
              "press ?CARDBUTTON\n"
              "expect message \"Are you sure you want to void\"\nanswer 1\n"
              "expect message \"was returned to Credit Card\"\nanswer 1\n"
              "type ?ARRB:CHECKNUMBER \"CASH\"\n"
              "type ?ENTEREDCUSTOMER \"5\"\n");
  EXPECT_NE(r.result.failure.find("?ENTEREDCUSTOMER is disabled"), std::string::npos) << r.result.failure << r.trace();
  EXPECT_FALSE(row(7404));
}

// A void on a saved receipt stores the freed check number at once, and
// nothing else of the form's: cancelled, the receipt keeps its other
// fields as they were; saved, OK finds no other station's change.
TEST_F(ReceiptCardTest, AVoidOnASavedReceiptStoresItsFreedCheckNumberAtOnce) {
  const std::string before = CLIP(receipt(7404)->Description.view());
  struct Ending {
    const char* steps;
    std::string description;
  };
  bool first = true;
  for (const Ending& e : {Ending{"press ?CANCEL\nexpect closed 2\n", before},
                          Ending{"press ?OK\nwindow \"Overpayment Handling\"\nselect ?OVERPAYTYPE 1\npress ?PROCEED\n"
                                 "expect closed 1\n",
                                 "Typed before the void"}}) {
    // The demo's payment of the receipt, again for the second visit.
    if (!first) addAuthorisation(7404, 7404, 0, "60.00");
    first = false;
    replies({{"VoidSale", {approved()}}});
    Run r = run("UpdateARRecpt", 2,
                std::string("fetch ARBATCHR KEYBATCHID \"60\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"7404\"\n"
                            "type ?ARRB:Description \"Typed before the void\"\n"
                            "press ?CARDBUTTON\n"
                            "expect message \"Are you sure you want to void\"\nanswer 1\n"
                            "expect message \"was returned to Credit Card\"\nanswer 1\n") +
                    e.steps);
    ASSERT_EQ(r.result.status, 0) << e.steps << r.result.failure << r.trace();
    EXPECT_FALSE(row(7404)) << e.steps;
    EXPECT_EQ(CLIP(receipt(7404)->CHECKNUMBER.view()), "") << e.steps;
    EXPECT_EQ(CLIP(receipt(7404)->Description.view()), e.description) << e.steps;
  }
}

// Cancel on a receipt paid by card on an earlier visit saves it: the
// first Cancel presses OK; an over-payment question cancelled keeps the
// form open and the next Cancel leaves without saving.
TEST_F(ReceiptCardTest, CancelSavesAReceiptPaidOnAnEarlierVisitOnce) {
  const std::string before = CLIP(receipt(7404)->Description.view());
  const std::string open = "fetch ARBATCHR KEYBATCHID \"60\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"7404\"\n"
                           "type ?ARRB:Description \"Typed on this visit\"\n"
                           "press ?CANCEL\n"
                           "window \"Overpayment Handling\"\n";
  Run left = run("UpdateARRecpt", 2,
                 open + "press ?CANCEL\nwindow \"Changing a Receipt\"\npress ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(left.result.status, 0) << left.result.failure << left.trace();
  EXPECT_EQ(CLIP(receipt(7404)->Description.view()), before);
  Run saved = run("UpdateARRecpt", 2, open + "select ?OVERPAYTYPE 1\npress ?PROCEED\nexpect closed 1\n");
  ASSERT_EQ(saved.result.status, 0) << saved.result.failure << saved.trace();
  EXPECT_EQ(CLIP(receipt(7404)->Description.view()), "Typed on this visit");
  EXPECT_TRUE(row(7404)) << "the card payment stays with the receipt";
}

// A device-client sale charges the amount with its card fee, fixes the
// receipt as the card paid it and prints the card receipt; closing the new
// receipt without saving (by its close box, then by Cancel) asks, "No"
// keeps it open, "Yes" reverses the payment.
TEST_F(ReceiptCardTest, ANewReceiptsCardIsReversedWhenItIsCancelled) {
  std::string charged;
  standIn("UpdateCSAuthB", [&] {
    charged = Decimal(DECIMALVARIABLE).toString(2) + " " + REPORTFILTER.str() + " " + CardTranCode.str() + " " +
              std::to_string(TEST) + " " + Decimal(CardPaymentLimit).toString(2);
    addAuthorisation(9100, CSAB.RECEIPTID, 0, Decimal(DECIMALVARIABLE).toString(2).c_str());
    GLOBALRESPONSE = 1;
  });
  std::string printed;
  standIn("PrintCreditCardReceipt", [&] {
    printed = REPORTFILTER.str() + " " + Decimal(DECIMALVARIABLE).toString(0);
  });
  replies({{"VoidSale", {approved()}}});
  Run r = run("UpdateARRecpt", 1,
              "fetch ARBATCHR KEYBATCHID \"43\"\n"
              "type ?ENTEREDCUSTOMER \"37\"\n"
              "type ?ARRB:AMOUNT \"100.00\"\n"
              "type ?ARRB:CREDITCARDFEE \"3.00\"\n"
              "press ?CARDBUTTON\n"
              "expect field ?ARRB:CHECKNUMBER \"Card\"\n"
              "expect field ?ARRB:AMOUNT \"103.00\"\n"
              "expect field ?CARDBUTTON \"&Void\"\n"
              "close\n"
              "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 2\n"
              "expect field ?CARDBUTTON \"&Void\"\n"
              "press ?CANCEL\n"
              "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 1\n"
              "expect message \"was returned to Credit Card\"\nanswer 1\n"
              "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(charged, "103.00 Credit Card Sale 99999 103.00");
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.substr(0, 8), "Receipt ");
  EXPECT_FALSE(row(9100)) << "the reversed payment is gone";
  EXPECT_TRUE(holders().empty());
  const std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["TranCode"], "VoidSale");
  EXPECT_EQ(sent[0]["values"]["Purchase"], "103.00");
}

// The miscellaneous receipt form opens a card receipt with "&Void"; the
// void goes through and frees the receipt.
TEST_F(ReceiptCardTest, TheMiscellaneousReceiptFormVoidsItsCard) {
  addMiscellaneousCardReceipt();
  replies({{"VoidSale", {approved()}}});
  Run r = run("UpdateARMiscRecpt", 2,
              "fetch ARBATCHR KEYBATCHID \"43\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"9200\"\n"
              "expect field ?CARDBUTTON \"&Void\"\n"
              "press ?CARDBUTTON\n"
              "expect message \"Are you sure you want to void\"\nanswer 1\n"
              "expect message \"was returned to Credit Card\"\nanswer 1\n"
              "expect field ?CARDBUTTON \"Ca&rd\"\n"
              "expect field ?ARRB:CHECKNUMBER \"\"\n"
              "type ?ARRB:AMOUNT \"50.00\"\n"
              "press ?CANCEL\n"
              "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_FALSE(row(9201));
  EXPECT_EQ(requests().size(), 1u);
}

// A receipt opened only to view takes neither a sale nor a void on either
// receipt form: its card button is off.
TEST_F(ReceiptCardTest, AViewedReceiptsCardButtonIsOff) {
  addMiscellaneousCardReceipt();
  struct Case {
    const char* form;
    std::string batch;
    std::string receipt;
    ULONG authorisation;
  };
  for (const Case& c : {Case{"UpdateARRecpt", "60", "7404", 7404}, Case{"UpdateARMiscRecpt", "43", "9200", 9201}}) {
    Run r = run(c.form, 6,
                "fetch ARBATCHR KEYBATCHID \"" + c.batch + "\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"" + c.receipt +
                    "\"\npress ?CARDBUTTON\n");
    EXPECT_NE(r.result.failure.find("?CARDBUTTON is disabled"), std::string::npos) << c.form << r.trace();
    EXPECT_TRUE(row(c.authorisation)) << c.form;
  }
  EXPECT_TRUE(requests().empty());
}

// A receipt deleted goes first, then its card payment is voided; a batch
// that holds a card receipt is refused whole, one without is not.
TEST_F(ReceiptCardTest, ADeletedReceiptsCardIsVoidedAndABatchWithCardsIsRefused) {
  replies({{"VoidSale", {approved()}}});
  bool withCards = false, withoutCards = true;
  ProcedureRegistry::instance().replace("ReceiptDeleteUnderTest", [&] {
    withCards = BatchHasCardPayments(60);
    withoutCards = BatchHasCardPayments(43);
    std::string failure;
    EXPECT_TRUE(DeleteReceipt(7404, failure)) << failure;
  });
  replaced.emplace_back("ReceiptDeleteUnderTest", std::function<void()>{});
  Run deleted = testsupport::RunRecorded("ReceiptDeleteUnderTest", 0,
                                         "expect message \"was returned to Credit Card\"\nanswer 1\n");
  ASSERT_EQ(deleted.result.status, 0) << deleted.result.failure << deleted.trace();
  EXPECT_TRUE(withCards);
  EXPECT_FALSE(withoutCards);
  EXPECT_FALSE(receipt(7404));
  EXPECT_FALSE(row(7404));
  EXPECT_TRUE(row(7408)) << "another receipt's payment stays";
}

}  // namespace
}  // namespace kv::testing
