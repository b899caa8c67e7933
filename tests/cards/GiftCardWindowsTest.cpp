// The gift-card windows of the register and the amount keypad: a gift card
// swiped and loaded through the device client against our test processor,
// its line on the sale screen and the void when the line goes; the card
// device's client of setting 2 asked for the gift-card operations; and the
// amount window's keypad, its keys and the ways it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"
#include "tests/cards/CardClientFixture.h"
#include "tests/cards/CardDeviceFixture.h"
#include "tests/support/CardClientStandIn.h"

namespace kv::testing {
namespace GiftCardWindowsTestInternal {

constexpr const char* GiftSwipe = ";6006491234567890=4912?";

// Register 12 has used six card references.
void addRegister12() {
  OPEN(CSBATCH);
  CLEAR(CSBATCH);
  CSB.BatchID = 12;
  CSB.Description = "Garden Counter";
  CSB.UserID = "JD";
  CSB.CardSequence = 6;
  ADD(CSBATCH);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(CSBATCH);
}

ULONG cardSequenceOf(USHORT batchID) {
  OPEN(CSBATCH);
  CLEAR(CSBATCH);
  CSB.BatchID = batchID;
  GET(CSBATCH, CSB.KEYBATCHID);
  const ULONG sequence = ERRORCODE() == 0 ? CSB.CardSequence : 0;
  CLOSE(CSBATCH);
  return sequence;
}

std::vector<CSDETBRecord> giftLines() {
  std::vector<CSDETBRecord> lines;
  OPEN(CSDETB);
  SET(CSDETB);
  for (NEXT(CSDETB); ERRORCODE() == 0; NEXT(CSDETB))
    if (GiftCardVoidCode(CLIP(CSDB.ItemID.view()))) lines.push_back(CSDB);
  CLOSE(CSDETB);
  return lines;
}

std::string approvedGift(const char* reference, const char* balance) {
  return CardDeviceTest::reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}, {"RefNo", reference},
                                {"AuthCode", "GA1"}, {"AcqRefData", "GQ-ACQ-1"}, {"Balance", balance}});
}

using GiftCardDevice = CardDeviceTest;

// The worked gift card: register 12 with six references used, a swiped
// card and 25.00 keyed. The card field keeps the number alone, the whole
// swipe is kept, the request goes as a gift card with the track, the sale's
// number and the register's seventh reference "712", which the register
// counts. The swipe goes with the window.
TEST_F(GiftCardDevice, ASwipedGiftCardTakesTheRegistersNextReference) {
  addRegister12();
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = 5123;
  CSHB.BATCHID = 12;
  CSHB.InvoiceNo = "5123";
  ADD(CSHEADB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(CSHEADB);
  replies({{"Issue", {approvedGift("GR-1", "25.00")}}});
  Run r = run("ProcessGiftCard", 0, std::string(R"(fetch CSBATCH KEYBATCHID "12"
fetch CSHEADB KEYRECORDID "5123"
global CardTranCode "Issue"
window "Issuing a Gift Card"
type ?MOD:CardNumber ")") + GiftSwipe + R"("
expect field ?MOD:CardNumber "6006491234567890"
expect value CardTrackText ";6006491234567890=4912?"
expect value REPORTFILTER "Gift Card"
expect hidden ?SwipePrompt
press ?Key2
press ?Key5
press ?Key0
press ?Key0
expect field ?DECIMALVARIABLE "25.00"
press ?OK
expect message "was added to the Gift Card.||Gift Card - 7890|New Card Balance: 25.00"
answer 1
expect value CardInvoiceNo "712"
expect value GLO:REFNO "GR-1"
expect value DECIMALVARIABLE "25.00"
expect value CardSwipeData ""
expect value CardTrackText ""
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  const nlohmann::json& values = sent[0]["values"];
  EXPECT_EQ(values["TranType"], "PrePaid");
  EXPECT_EQ(values["TranCode"], "Issue");
  EXPECT_EQ(values["Track2"], "6006491234567890=4912");
  EXPECT_EQ(values["InvoiceNo"], "712");
  EXPECT_EQ(values["RefNo"], "5123");
  EXPECT_EQ(values["Purchase"], "25.00");
  EXPECT_EQ(cardSequenceOf(12), 7u);
}

// A keyed number stays as keyed and keeps no track, and leaves the card
// kind to the device client, which asks; a balance is asked as soon as the
// card is read; Cancel sends nothing and says no gift card was done,
// whatever the amount keyed.
TEST_F(GiftCardDevice, AKeyedCardABalanceAndACancel) {
  addRegister12();
  replies({{"Balance", {approvedGift("GR-2", "13.40")}}});
  Run balance = run("ProcessGiftCard", 0, R"(fetch CSBATCH KEYBATCHID "12"
global CardTranCode "Balance"
global REPORTFILTER ""
window "Checking Gift Card Balance"
type ?MOD:CardNumber "6006491234567890"
expect message "Select Card Type"
answer 2
expect message "Gift Card - 7890|Card Balance: 13.40"
answer 1
expect value CardTrackText ""
)");
  ASSERT_EQ(balance.result.status, 0) << balance.result.failure << balance.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["TranType"], "PrePaid");
  EXPECT_EQ(sent[0]["values"]["AcctNo"], "6006491234567890");
  EXPECT_EQ(cardSequenceOf(12), 7u);

  Run cancelled = run("ProcessGiftCard", 0, R"(fetch CSBATCH KEYBATCHID "12"
global CardTranCode "Reload"
global GLO:REFNO "GR-OLD"
window "Reloading a Gift Card"
type ?MOD:CardNumber ";6006491234567890=4912?"
press ?Key5
press ?Cancel
expect value GLO:REFNO ""
expect value DECIMALVARIABLE "0.00"
)");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure << cancelled.trace();
  EXPECT_EQ(requests().size(), 1u);
  EXPECT_EQ(cardSequenceOf(12), 7u);
}

// A card reference the register cannot count is not sent: the register
// would give it again.
TEST_F(GiftCardDevice, AReferenceTheRegisterCannotCountIsNotSent) {
  addRegister12();
  FailNext(CSBATCH, FileOperation::Write, 5);
  Run r = run("ProcessGiftCard", 0, std::string(R"(fetch CSBATCH KEYBATCHID "12"
global CardTranCode "Issue"
type ?MOD:CardNumber ")") + GiftSwipe + R"("
press ?Key5
press ?OK
expect message "Saving CSBatch|The gift card was not sent."
answer 1
window "Issuing a Gift Card"
press ?Cancel
expect value GLO:REFNO ""
)");
  ClearFaults();
  EXPECT_NE(r.result.failure.find("CSBatch"), std::string::npos) << r.result.failure << r.trace();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(cardSequenceOf(12), 6u);
}

// On the sale screen: a gift card issued for 25.00 and one refunded for
// 5.00 become lines that carry the transaction; deleting the refund line
// voids it at the processor with the stored reference, and the issue line
// stays with the sale kept at close-down.
TEST_F(GiftCardDevice, TheSaleScreenRecordsAGiftCardAsALineAndVoidsItWhenTheLineGoes) {
  addRegister12();
  replies({{"Issue", {approvedGift("GR-10", "25.00")}},
           {"Sale", {approvedGift("GR-11", "20.00")}},
           {"VoidSale", {approvedGift("GR-12", "25.00")}}});
  Run r = run("UpdateCSHeader", 1, std::string(R"(fetch CSBATCH KEYBATCHID "12"
select ?MenuSheet 3
press ?GiftIssue
window "Issuing a Gift Card"
type ?MOD:CardNumber ")") + GiftSwipe + R"("
press ?Key2
press ?Key5
press ?Key0
press ?Key0
press ?OK
expect message "was added to the Gift Card."
answer 1
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "Gift Card Issue - 7890"
expect field ?CSHB:TOTAL "25.00"
select ?MenuSheet 3
press ?GiftRefund
window "Reduce Gift Card Balance"
type ?MOD:CardNumber ")" + GiftSwipe + R"("
press ?Key5
press ?Key0
press ?Key0
press ?OK
expect message "Refund Enabled: 5.00 was removed from Gift Card."
answer 1
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 2 "Gift Card Refund - 7890"
expect field ?CSHB:TOTAL "20.00"
press ?CHANGE
expect message "You may \"Delete\" this item but not \"Change\" it."
answer 1
press ?DELETE
expect message "Are you sure you want to delete the highlighted record?"
answer "Yes"
expect message "Deleting this item will cause the gift card issue|to be canceled."
answer "Yes"
expect message "5.00 was returned to Gift Card."
answer 1
expect rows ?BROWSE:1 1
closedown
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["values"]["InvoiceNo"], "712");
  EXPECT_EQ(sent[1]["values"]["InvoiceNo"], "812");
  const nlohmann::json& voided = sent[2]["values"];
  EXPECT_EQ(voided["TranCode"], "VoidSale");
  EXPECT_EQ(voided["TranType"], "PrePaid");
  EXPECT_EQ(voided["RefNo"], "GR-11");
  EXPECT_EQ(voided["AuthCode"], "GA1");
  EXPECT_EQ(voided["InvoiceNo"], "812");
  EXPECT_EQ(voided["Purchase"], "5.00");
  EXPECT_EQ(cardSequenceOf(12), 8u);
  std::vector<CSDETBRecord> lines = giftLines();
  ASSERT_EQ(lines.size(), 1u);
  const CSDETBRecord& issue = lines[0];
  EXPECT_EQ(CLIP(issue.ItemID.view()), GiftIssueItem);
  EXPECT_EQ(CLIP(issue.UNIT.view()), "Each");
  EXPECT_EQ(issue.QUANTITY, 1);
  EXPECT_EQ(Decimal(issue.AMOUNT).toString(2), "25.00");
  const GiftCardTransaction kept = GiftCardOfLine(issue.TEXT.view());
  EXPECT_EQ(kept.date, "03/16/26");
  EXPECT_EQ(kept.refNo, "GR-10");
  EXPECT_EQ(kept.authCode, "GA1");
  EXPECT_EQ(kept.cardReference, "712");
  EXPECT_EQ(kept.card, "****7890") << "no card number is stored";
  EXPECT_EQ(kept.acquirerData, "GQ-ACQ-1");
  EXPECT_EQ(std::string(issue.TEXT.view()).find("6006491234567890"), std::string::npos);
}

// A gift card issued at the sale screen whose reply never comes (the
// connection dropped, or held until the two seconds' wait ends) may hold
// the value: the cashier is told, the sale gets no line and the load waits
// under the holder to be taken back; the card issued again is the sale's
// one line.
TEST_F(GiftCardDevice, AGiftCardIssuedWithNoReplyIsToldAndIssuingItAgainLoadsItOnce) {
  addRegister12();
  setting("CardServerReplySeconds", "2");
  for (const char* noReply : {"{no reply}", "{silent}"}) {
    SCOPED_TRACE(noReply);
    for (File* file : {static_cast<File*>(&CSHEADB), static_cast<File*>(&CSDETB)}) {
      OPEN(*file);
      if (ERRORCODE() == 0) EMPTY(*file);
      CLOSE(*file);
    }
    server.reset();
    replies({{"Issue", {std::string(noReply), approvedGift("GR-10", "25.00")}}});
    const std::string issue = std::string(R"(select ?MenuSheet 3
press ?GiftIssue
window "Issuing a Gift Card"
type ?MOD:CardNumber ")") + GiftSwipe + R"("
press ?Key2
press ?Key5
press ?Key0
press ?Key0
press ?OK
)";
    Run r = run("UpdateCSHeader", 1, "fetch CSBATCH KEYBATCHID \"12\"\n" + issue + R"(expect message "The gift card ending 7890 may have been loaded with 25.00."
answer 1
expect rows ?BROWSE:1 0
)" + issue + R"(expect message "was added to the Gift Card."
answer 1
expect rows ?BROWSE:1 1
expect field ?CSHB:TOTAL "25.00"
closedown
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 2u);
    std::vector<std::string> sold, owed;
    for (const CSDETBRecord& line : giftLines()) {
      const std::string text = CLIP(line.ItemID.view()) + " " + Decimal(line.AMOUNT).toString(2);
      (IsUnansweredGiftLoad(line) ? owed : sold).push_back(text);
    }
    EXPECT_EQ(sold, std::vector<std::string>{"**GCIssue** 25.00"});
    EXPECT_EQ(owed, std::vector<std::string>{"**GCIssue** 25.00"}) << "the first load waits to be taken back";
  }
}

// A gift card whose line cannot be written is taken back at once, so that
// no card holds value the sale does not show.
TEST_F(GiftCardDevice, AGiftCardTheSaleCannotRecordIsTakenBack) {
  addRegister12();
  replies({{"Reload", {approvedGift("GR-20", "40.00")}}, {"VoidReload", {approvedGift("GR-21", "30.00")}}});
  FailNext(CSDETB, FileOperation::Write, 5);
  Run r = run("UpdateCSHeader", 1, std::string(R"(fetch CSBATCH KEYBATCHID "12"
select ?MenuSheet 3
press ?GiftReload
type ?MOD:CardNumber ")") + GiftSwipe + R"("
press ?Key1
press ?Key0
press ?Key0
press ?Key0
press ?OK
expect message "was added to the Gift Card."
answer 1
expect message "Autoincrementing CSDetB"
answer 1
expect message "Reverse transaction for 10.00 was successful."
answer 1
expect message "The gift card could not be recorded on the sale and was taken back."
answer 1
expect rows ?BROWSE:1 0
close
expect closed 2
)");
  ClearFaults();
  EXPECT_NE(r.result.failure.find("A new record of CSDetB could not be numbered"), std::string::npos)
      << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["values"]["TranCode"], "VoidReload");
  EXPECT_EQ(sent[1]["values"]["RefNo"], "GR-20");
  EXPECT_TRUE(giftLines().empty());
}

// A user with read-only rights may check a card's balance but not put
// money on a card or take it off.
TEST_F(GiftCardDevice, AReadOnlyUserMayOnlyCheckABalance) {
  addRegister12();
  ARREADONLY = 1;
  Run r = run("UpdateCSHeader", 1, R"(fetch CSBATCH KEYBATCHID "12"
select ?MenuSheet 3
press ?GiftIssue
expect message "has read only privileges"
answer 1
press ?GiftBalance
window "Checking Gift Card Balance"
close
close
expect closed 2
)");
  ARREADONLY = 0;
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(cardSequenceOf(12), 6u);
}

using GiftCardClient = CardClientTest;

// Setting 2: the card device's client is asked for each operation with its
// word and the amount keyed (a balance at once and without an amount); a
// decline keeps the window open for another try, an approval closes it and
// the client records the gift card without a document link.
TEST_F(GiftCardClient, EachOperationGoesToTheClientWithItsWord) {
  plan(4, {"RESULTSTATUS: FALSE"});
  testsupport::RecordedRun declined = testsupport::RunRecorded("ProcessGiftCardCIP", 0, R"(global CardTranCode "Reload"
global DECIMALVARIABLE "0"
window "Reloading a Gift Card"
press ?Key1
press ?Key5
press ?Proceed
expect message "Problem with amount"
answer 1
window "Reloading a Gift Card"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(declined.result.status, 0) << declined.result.failure << declined.trace();
  plan(255, approved("0.15", "GiftAddValue"));
  testsupport::RecordedRun issued = testsupport::RunRecorded("ProcessGiftCardCIP", 0, R"(global CardTranCode "Issue"
global DECIMALVARIABLE "0"
press ?Key1
press ?Key5
press ?Proceed
expect closed 1
)");
  ASSERT_EQ(issued.result.status, 0) << issued.result.failure << issued.trace();
  plan(255, approved("0.00", "GiftBalance"));
  testsupport::RecordedRun balance = testsupport::RunRecorded("ProcessGiftCardCIP", 0, "global CardTranCode \"Balance\"\nexpect closed 1\n");
  ASSERT_EQ(balance.result.status, 0) << balance.result.failure << balance.trace();
  const std::vector<std::vector<std::string>> sent = runs();
  ASSERT_EQ(sent.size(), 3u);
  const auto has = [](const std::vector<std::string>& args, const std::string& arg) {
    return std::find(args.begin(), args.end(), arg) != args.end();
  };
  EXPECT_TRUE(has(sent[0], "-ab:GiftAddValue"));
  EXPECT_TRUE(has(sent[0], "-be:0.15"));
  EXPECT_TRUE(has(sent[1], "-ab:GiftAddValue"));
  EXPECT_TRUE(has(sent[2], "-ab:GiftBalance"));
  EXPECT_FALSE(std::any_of(sent[2].begin(), sent[2].end(), [](const std::string& a) { return a.rfind("-be:", 0) == 0; }));
  std::vector<CSAUTHBRecord> kept = authorisations();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].HEADERID + kept[0].INVOICEID + kept[0].RECEIPTID, 0u);
  EXPECT_EQ(CLIP(kept[0].TRANTYPE.view()), "");
}

// A gift card issued from the sale screen through the card client that
// left no result may hold the value: it goes with the sale's number, the
// cashier is told, and the load waits to be voided by that number.
TEST_F(GiftCardClient, AGiftCardIssuedWithNoResultGoesWithTheSalesNumberAndWaitsToBeVoided) {
  setCompany([] { SYS.CREDITCARDSYSTEM = 2; });
  addRegister12();
  testsupport::PlanCardClientNoReply(clientFolder, 255);
  Run r = testsupport::RunRecorded("UpdateCSHeader", 1, R"(fetch CSBATCH KEYBATCHID "12"
select ?MenuSheet 3
press ?GiftIssue
press ?Key2
press ?Key5
press ?Key0
press ?Key0
press ?Proceed
expect message "Result File Not Found"
answer 1
expect message "The gift card may have been loaded with 25.00."
answer 1
press ?Cancel
expect rows ?BROWSE:1 0
closedown
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(runs().size(), 1u);
  std::vector<CSAUTHBRecord> owed;
  for (const CSAUTHBRecord& row : authorisations())
    if (IsUnansweredCharge(row)) owed.push_back(row);
  ASSERT_EQ(owed.size(), 1u);
  const std::string reference = CLIP(owed[0].TRANSACTIONID.view());
  EXPECT_FALSE(reference.empty());
  EXPECT_EQ(CLIP(owed[0].TRANCODE.view()), "GiftAddValue");
  EXPECT_EQ(Decimal(owed[0].AMOUNT).toString(2), "25.00");
  const std::vector<std::string> sent = runs()[0];
  EXPECT_NE(std::find(sent.begin(), sent.end(), "-br:" + reference), sent.end()) << "the load went with it";
}

// The amount keypad: digits become the last cent, "<--" drops it, zero
// stays zero; OK and F10 give the amount shown, every other way out zero.
TEST_F(GiftCardClient, TheAmountKeypadAndTheWaysOutOfIt) {
  struct Case {
    const char* keys;
    const char* close;
    const char* shown;
    const char* returned;
  };
  const Case cases[] = {
      {"1 2 5", "press ?OK", "1.25", "1.25"},
      {"1 2 5 Back", "key F10", "0.12", "0.12"},
      {"Back 0", "press ?OK", "0.00", "0.00"},
      {"9", "press ?Cancel", "0.09", "0.00"},
      {"9", "close", "0.09", "0.00"},
      {"9", "key F7", "0.09", "0.00"},
  };
  for (const Case& c : cases) {
    std::string script = "global CardTranCode \"\"\nglobal DECIMALVARIABLE \"0\"\n";
    std::string keys = c.keys;
    for (std::size_t at = 0; at < keys.size();) {
      std::size_t end = keys.find(' ', at);
      if (end == std::string::npos) end = keys.size();
      script += "press ?Key" + keys.substr(at, end - at) + "\n";
      at = end + 1;
    }
    script += std::string("expect field ?DECIMALVARIABLE \"") + c.shown + "\"\n" + c.close + "\n" +
              "expect value DECIMALVARIABLE \"" + c.returned + "\"\n";
    testsupport::RecordedRun r = testsupport::RunRecorded("GetCardAmount", 0, script);
    EXPECT_EQ(r.result.status, 0) << c.keys << " / " << c.close << ": " << r.result.failure << r.trace();
  }
  testsupport::RecordedRun started = testsupport::RunRecorded("GetCardAmount", 0,
                                         "global DECIMALVARIABLE \"10.73\"\nglobal CardTranCode \"Sale\"\n"
                                         "window \"Reduce Gift Card Balance\"\nexpect field ?DECIMALVARIABLE "
                                         "\"10.73\"\npress ?KeyBack\npress ?OK\nexpect value DECIMALVARIABLE \"1.07\"\n");
  EXPECT_EQ(started.result.status, 0) << started.result.failure << started.trace();
}

}  // namespace GiftCardWindowsTestInternal
}  // namespace kv::testing
