// Reversing stored card authorisations: each goes to the processor that
// took it whatever the company uses now, a failed reversal waits under the
// holder sale of register 100, and the retry pass sends the queue again,
// removes the holder once it is empty, claims each row while it is sent,
// and sends waiting voice authorisations.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/ui/Requests.h"
#include "tests/cards/CardClientFixture.h"

namespace kv::testing {
namespace {

struct DeviceRequest {
  std::string code, filter, amount, reference, cardReference;
  int quiet = 0;
};

class CardReversal : public CardClientTest {
protected:
  void SetUp() override {
    CardClientTest::SetUp();
    // The company has moved on to another processor since.
    setCompany([] { SYS.CREDITCARDSYSTEM = 7; });
    standIn("ProcessCardTransaction", [this] {
      const std::string reference = CLIP(GLO.REFNO.view());
      device.push_back({CardTranCode.str(), REPORTFILTER.str(), Decimal(DECIMALVARIABLE).toString(2), reference,
                        CLIP(CardInvoiceNo.view()), CardQuietMode});
      GLO.REFNO = approving.count(CSAB.RECORDID) ? "OK" + std::to_string(CSAB.RECORDID)
                  : approvingGift.count(reference) ? "OK" + reference
                                                   : "";
      GLO.AuthCode = "V-CODE";
    });
  }

  // Reverses the stored row `id` through the procedure of that name.
  int reverse(ULONG id, const std::string& script = "") {
    int response = 0;
    auto r = runAs(
        "ReverseUnderTest",
        [&] {
          OpenedFor cards(ACCESS::CSAUTHB);
          CLEAR(CSAUTHB);
          CSAB.RECORDID = id;
          GET(CSAUTHB, CSAB.KEYRECORDID);
          CallProcedure("ReverseCardAuthorization");
          response = GLOBALRESPONSE;
        },
        script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    return response;
  }

  testsupport::RecordedRun retry(const std::string& script = "") {
    return testsupport::RunRecorded("RetryQueuedCardTransactions", 0, script);
  }

  std::optional<CSAUTHBRecord> row(ULONG id) {
    for (const CSAUTHBRecord& r : authorisations())
      if (r.RECORDID == id) return r;
    return std::nullopt;
  }

  std::vector<CSHEADBRecord> holders() {
    std::vector<CSHEADBRecord> found;
    for (const CSHEADBRecord& s : sales())
      if (s.BATCHID == VoidQueueRegister) found.push_back(s);
    return found;
  }

  // A gift-card line of the sale `header` whose transaction has the
  // processor's reference `reference`.
  static void addGiftLine(ULONG id, ULONG header, const char* item, const char* amount, const std::string& reference) {
    GiftCardTransaction t;
    t.refNo = reference;
    t.authCode = "GA" + std::to_string(id);
    t.cardReference = std::to_string(id) + "05";
    t.card = "6006491234567890";
    t.acquirerData = "ACQ" + std::to_string(id);
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = header;
    CSDB.ItemID = item;
    CSDB.AMOUNT = *Decimal::parse(amount);
    CSDB.TEXT = GiftCardLineText(t, 0, 0, true);
    add(CSDETB);
  }

  std::vector<DeviceRequest> device;
  std::set<ULONG> approving;
  std::set<std::string> approvingGift;
};

// The device client takes back what it took (rows of older versions say
// 0), the card client its own; a row no processor can send is not
// reversed.
TEST_F(CardReversal, EachRowGoesBackToTheProcessorThatTookIt) {
  addAuthorisation(11, 0, "12.50", 0, 0, 5);
  addAuthorisation(12, 1, "-8.00", 0, 0, 5);
  addAuthorisation(13, 2, "40.00", 0, 0, 5);
  addAuthorisation(14, 9, "3.00", 0, 0, 5);
  approving = {11, 12};
  plan(255, {"RESULTSTATUS: TRUE"});
  EXPECT_EQ(reverse(11), RequestCompleted);
  EXPECT_EQ(reverse(12), RequestCompleted);
  EXPECT_EQ(reverse(13, "expect message \"The card transaction was successfully voided.\"\nanswer 1\n"),
            RequestCompleted);
  EXPECT_EQ(reverse(14), RequestCancelled);
  ASSERT_EQ(device.size(), 2u);
  EXPECT_EQ(device[0].code, "VoidSale");
  EXPECT_EQ(device[0].filter, "Credit Card");
  EXPECT_EQ(device[0].amount, "12.50");
  EXPECT_EQ(device[0].reference, "R11") << "the stored reference goes with the void";
  EXPECT_EQ(device[1].code, "VoidReturn");
  const std::vector<std::vector<std::string>> sent = runs();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::count(sent[0].begin(), sent[0].end(), "-bs:U13"), 1);
  EXPECT_FALSE(row(13)) << "the card client removes what it voided";
  EXPECT_TRUE(row(14));
}

// A receipt's card that the processor declines waits under a new holder of
// register 100, unlinked from the receipt; a second failure joins it.
TEST_F(CardReversal, FailedVoidsWaitUnderOneHolder) {
  addAuthorisation(21, 1, "30.00", 0, 0, 8);
  addAuthorisation(22, 1, "20.00", 0, 0, 9);
  std::vector<CardVoid> outcomes;
  auto r = runAs("VoidUnderTest", [&] {
    OpenedFor cards(ACCESS::CSAUTHB);
    OpenedFor queue(ACCESS::CSHEADBALIAS);
    for (ULONG id : {21u, 22u}) {
      CLEAR(CSAUTHB);
      CSAB.RECORDID = id;
      GET(CSAUTHB, CSAB.KEYRECORDID);
      std::string failure;
      outcomes.push_back(VoidCardPayment(CSAB, failure));
    }
  }, "");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(outcomes, (std::vector<CardVoid>{CardVoid::Queued, CardVoid::Queued}));
  ASSERT_EQ(holders().size(), 1u);
  for (ULONG id : {21u, 22u}) {
    EXPECT_EQ(row(id)->HEADERID, holders()[0].RECORDID);
    EXPECT_EQ(row(id)->RECEIPTID, 0u);
  }
}

// The pass removes what went through, keeps what did not and the holder
// with it, drops a queued voice authorisation unsent, and removes the
// holder once a later pass empties it.
TEST_F(CardReversal, TheRetryPassEmptiesTheQueueAndThenTheHolder) {
  addSale(700, VoidQueueRegister);
  addAuthorisation(41, 1, "10.00", 700);
  addAuthorisation(42, 1, "11.00", 700);
  addAuthorisation(43, 1, "12.00", 700, 0, 0, "<VoiceAuth>");
  approving = {41};
  auto first = retry();
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  EXPECT_EQ(device.size(), 2u) << "the voice authorisation was never sent, and is not now";
  EXPECT_FALSE(row(41));
  EXPECT_TRUE(row(42));
  EXPECT_FALSE(row(43));
  EXPECT_EQ(holders().size(), 1u);
  approving = {42};
  auto second = retry();
  ASSERT_EQ(second.result.status, 0) << second.result.failure << second.trace();
  EXPECT_FALSE(row(42));
  EXPECT_TRUE(holders().empty());
}

// The registers' window, like the batch and receipt lists, sends the queue
// again as it opens.
TEST_F(CardReversal, TheRegistersWindowSendsTheQueueAsItOpens) {
  addSale(700, VoidQueueRegister);
  addAuthorisation(41, 1, "10.00", 700);
  approving = {41};
  auto opened = testsupport::RunRecorded("PointOfSale", 0, "close\n");
  ASSERT_EQ(opened.result.status, 0) << opened.result.failure << opened.trace();
  EXPECT_EQ(device.size(), 1u);
  EXPECT_FALSE(row(41));
  EXPECT_TRUE(holders().empty());
}

// A queued row that no processor can send stays queued, and so does its
// holder.
TEST_F(CardReversal, ARowNoProcessorCanSendStaysQueued) {
  addSale(700, VoidQueueRegister);
  addAuthorisation(51, 9, "10.00", 700);
  auto r = retry();
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(device.empty());
  EXPECT_TRUE(row(51));
  EXPECT_EQ(holders().size(), 1u);
}

// A sale held at register 105 for its voice authorisation returns to
// register 5 once it went through; one that did not stays; an invoice's
// voice authorisation is sent as well.
TEST_F(CardReversal, VoiceAuthorisationsAreSentAndTheSaleReturnsToItsRegister) {
  addSale(905, 105);
  addSale(906, 106);
  addAuthorisation(61, 1, "15.00", 905, 0, 0, "<VoiceAuth>");
  addAuthorisation(62, 1, "16.00", 906, 0, 0, "<VoiceAuth>");
  addAuthorisation(63, 1, "17.00", 0, 12, 0, "<VoiceAuth>");
  approving = {61, 63};
  auto r = retry();
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(device.size(), 3u);
  EXPECT_EQ(device[0].code, "VoiceAuth");
  EXPECT_EQ(device[0].filter, "Credit Card");
  EXPECT_EQ(CLIP(row(61)->TRANCODE.view()), "VoiceAuth");
  EXPECT_EQ(CLIP(row(61)->REFNO.view()), "OK61");
  EXPECT_EQ(CLIP(row(61)->AUTHCODE.view()), "V-CODE");
  EXPECT_EQ(CLIP(row(62)->TRANCODE.view()), "<VoiceAuth>");
  EXPECT_EQ(CLIP(row(63)->TRANCODE.view()), "VoiceAuth");
  for (const CSHEADBRecord& s : sales()) {
    if (s.RECORDID == 905) EXPECT_EQ(s.BATCHID, 5u);
    if (s.RECORDID == 906) EXPECT_EQ(s.BATCHID, 106u);
  }
}

// Queued gift-card lines go quietly to the company's gift-card processor,
// a refund line too; under a company without gift-card processing they
// stay. A line the processor refuses keeps the holder, which goes with the
// pass that empties it.
TEST_F(CardReversal, QueuedGiftCardLinesAreSentAndTheHolderGoesOnceEmpty) {
  addSale(700, VoidQueueRegister);
  addGiftLine(81, 700, GiftIssueItem, "25.00", "G81");
  addGiftLine(82, 700, GiftReloadItem, "10.00", "G82");
  addGiftLine(83, 700, GiftRefundItem, "-5.00", "G83");
  approvingGift = {"G81", "G82", "G83"};
  auto none = retry();
  ASSERT_EQ(none.result.status, 0) << none.result.failure << none.trace();
  EXPECT_TRUE(device.empty()) << "no gift-card processor under setting 7";
  EXPECT_EQ(linesOf(700).size(), 3u);

  setCompany([] { SYS.CREDITCARDSYSTEM = 1; });
  approvingGift = {"G81", "G83"};
  auto first = retry();
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  ASSERT_EQ(device.size(), 3u);
  EXPECT_EQ(device[0].code, "VoidIssue");
  EXPECT_EQ(device[0].filter, "Gift Card");
  EXPECT_EQ(device[0].amount, "25.00");
  EXPECT_EQ(device[0].reference, "G81");
  EXPECT_EQ(device[0].cardReference, "8105");
  EXPECT_EQ(device[0].quiet, 1);
  EXPECT_EQ(device[1].code, "VoidReload");
  EXPECT_EQ(device[2].code, "VoidSale");
  EXPECT_EQ(device[2].amount, "-5.00");
  EXPECT_EQ(linesOf(700), (std::vector<ULONG>{82}));
  EXPECT_EQ(holders().size(), 1u);

  approvingGift = {"G82"};
  auto second = retry();
  ASSERT_EQ(second.result.status, 0) << second.result.failure << second.trace();
  EXPECT_TRUE(linesOf(700).empty());
  EXPECT_TRUE(holders().empty());
}

// Two lists open at once: the second pass waits for the first one's claim
// on a row and then finds it sent and gone, so the void goes out once.
TEST_F(CardReversal, ARowClaimedByAnotherPassIsNotSentTwice) {
  addSale(700, VoidQueueRegister);
  addAuthorisation(71, 1, "10.00", 700);
  approving = {71};
  std::atomic<int> claim{0};  // 1 held, 2 could not be taken
  std::thread other([&] {
    // The other pass sends row 71 and removes it while it holds its claim.
    OPEN(CSAUTHB);
    OPEN(CSHEADBALIAS);
    LOGOUT(1, CSAUTHB, CSHEADBALIAS);
    if (ERRORCODE() == 0) {
      CLEAR(CSAUTHB);
      CSAB.RECORDID = 71;
      GET(CSAUTHB, CSAB.KEYRECORDID);
      if (ERRORCODE() == 0) DELETE(CSAUTHB);
    }
    claim = ERRORCODE() == 0 ? 1 : 2;
    if (claim == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      COMMIT();
    }
    CLOSE(CSHEADBALIAS);
    CLOSE(CSAUTHB);
  });
  while (claim == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  auto r = retry();
  other.join();
  ASSERT_EQ(claim, 1);
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(device.empty()) << r.trace();
  EXPECT_FALSE(row(71));
  EXPECT_TRUE(holders().empty()) << "the emptied holder goes";
}

}  // namespace
}  // namespace kv::testing
