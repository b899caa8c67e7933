// The card client of the second processor, run with an argument vector
// against our stand-in script: the switches as sent, the refusal of values
// that would read as switches, the result file's freshness and exit codes,
// the authorisation written or voided, and the stored card.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/CardClient.h"
#include "cards/CardReversal.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/kits/CardTokens.h"
#include "tests/cards/CardClientFixture.h"

namespace kv::testing {
namespace {

bool has(const std::vector<std::string>& args, const std::string& arg) {
  return std::find(args.begin(), args.end(), arg) != args.end();
}

bool hasSwitch(const std::vector<std::string>& args, const std::string& prefix) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& a) { return a.rfind(prefix, 0) == 0; });
}

class CardClient : public CardClientTest {
protected:
  // Runs the client with `call` by script; its answer in `code`.
  testsupport::RecordedRun client(const CardClientCall& call, const std::string& script = "") {
    return runAs("CardClientUnderTest", [this, call] { code = RunCardClient(call); }, script);
  }

  static CardClientCall invoiceSale(const char* amount, const char* reference = "INV-4410") {
    CardClientCall call;
    call.Amount = *Decimal::parse(amount);
    call.Reference = reference;
    call.SourceFile = "ARInvB";
    call.HeaderID = 77;
    return call;
  }

  // The holder sales of register 100 on file.
  int holderSales() {
    int holders = 0;
    for (const CSHEADBRecord& sale : sales()) holders += sale.BATCHID == 100;
    return holders;
  }

  LONG code = 12345;
};

// An approved sale of an invoice: each value its own argument, the
// authorisation written with the client's figures and linked to the
// invoice; the card at the device is kept only when the user says so.
TEST_F(CardClient, AnApprovedInvoiceSaleIsRecordedAndTheCardKeptOnlyWhenAsked) {
  plan(255, approved("900.00"));
  CardClientCall call = invoiceSale("900.00");
  call.CustomerID = 4;
  auto r = client(call, "expect message \"Do you want to save this card for future use?\"\nanswer 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(code, -1) << "exit 255 is the client's -1";
  ASSERT_EQ(runs().size(), 1u);
  const std::vector<std::string> args = runs()[0];
  EXPECT_TRUE(has(args, "-ab:CreditSale"));
  EXPECT_TRUE(has(args, "-be:900.00"));
  EXPECT_TRUE(has(args, "-br:INV-4410"));
  EXPECT_TRUE(has(args, "-ad:txt"));
  EXPECT_TRUE(has(args, "-aa:" + (clientFolder / "CIPSetup.xml").string()));
  EXPECT_FALSE(hasSwitch(args, "-bs:"));
  std::vector<CSAUTHBRecord> rows = authorisations();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].INVOICEID, 77u);
  EXPECT_EQ(rows[0].HEADERID, 0u);
  EXPECT_EQ(rows[0].CREDITCARDSYSTEM, 2);
  EXPECT_EQ(Decimal(rows[0].AMOUNT), *Decimal::parse("900.00"));
  EXPECT_EQ(CLIP(rows[0].CARDNO.view()), "XXXXXXXXXXXX1111");
  EXPECT_EQ(CLIP(rows[0].TRANTYPE.view()), "Credit");
  EXPECT_EQ(CLIP(rows[0].TRANCODE.view()), "Sale");
  EXPECT_EQ(CLIP(rows[0].ACQREFDATA.view()), "U-ONE-77");
  int cards = 0;
  each(ARCCARD, [&] { cards += ARCC.CUSTOMERID == 4 ? 1 : 0; });
  EXPECT_EQ(cards, 0) << "\"No\" keeps no card";
  // The result file went with its private folder.
  std::string resultFile = std::find_if(args.begin(), args.end(), [](const std::string& a) {
                             return a.rfind("-ac:", 0) == 0;
                           })->substr(4);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(resultFile).parent_path()));
}

// A return goes with a positive amount; "Yes" keeps the card, its token
// sealed.
TEST_F(CardClient, AReturnSendsAPositiveAmountAndAKeptCardIsSealed) {
  plan(255, approved("25.00", "CreditReturn"));
  CardClientCall call = invoiceSale("-25.00");
  call.CustomerID = 4;
  auto r = client(call, "expect message \"Do you want to save this card for future use?\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  const std::vector<std::string> args = runs().at(0);
  EXPECT_TRUE(has(args, "-ab:CreditReturn"));
  EXPECT_TRUE(has(args, "-be:25.00"));
  EXPECT_EQ(CLIP(authorisations().at(0).TRANCODE.view()), "Return");
  std::vector<ARCCARDRecord> kept;
  each(ARCCARD, [&] {
    if (ARCC.CUSTOMERID == 4) kept.push_back(ARCC);
  });
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(CLIP(kept[0].AccountToken.view()), "") << "the token is never kept in clear";
  EXPECT_EQ(CardTokenOf(kept[0]), "U-ONE-77");
  EXPECT_EQ(CLIP(kept[0].MaskedAccount.view()), "XXXXXXXXXXXX1111");
}

// Values that begin with "-" would read as the client's own switches:
// refused, and nothing runs.
TEST_F(CardClient, AValueThatWouldReadAsASwitchIsRefusedAndNothingRuns) {
  for (const char* reference : {"-aa:x.xml", "  -ac:/etc/passwd"}) {
    auto r = client(invoiceSale("10.00", reference),
                    "expect message \"cannot be sent to the card client: it begins with \\\"-\\\".\"\nanswer 1\n");
    ASSERT_EQ(r.result.status, 0) << reference << r.result.failure << r.trace();
    EXPECT_EQ(code, 0);
  }
  EXPECT_TRUE(runs().empty());
  EXPECT_TRUE(authorisations().empty());
}

struct Outcome {
  int exitCode;
  std::vector<std::string> lines;
  std::string note1;
  std::string message;  // "caption: text" shown, "" none
};

class CardClientOutcome : public CardClient, public ::testing::WithParamInterface<Outcome> {};

// What comes back and what the user is told; nothing is written for any.
TEST_P(CardClientOutcome, IsToldAndNothingIsWritten) {
  const Outcome& o = GetParam();
  plan(o.exitCode, o.lines, o.note1);
  std::string script;
  if (!o.message.empty()) script = "expect message \"" + o.message.substr(o.message.find(": ") + 2) + "\"\nanswer 1\n";
  auto r = client(invoiceSale("10.00"), script);
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<std::string> shown = r.messages();
  if (o.message.empty()) EXPECT_TRUE(shown.empty()) << r.trace();
  else EXPECT_EQ(shown, (std::vector<std::string>{o.message}));
  // Only an approval answers the client's -1, which callers book.
  EXPECT_EQ(code, o.exitCode == 255 ? 0 : static_cast<signed char>(o.exitCode));
  EXPECT_TRUE(authorisations().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Results, CardClientOutcome,
    ::testing::Values(
        Outcome{4, {"RESULTSTATUS: TRUE", "AMOUNTTOTAL: 10.00"}, "99", ": No CIPOut.txt file generated"},
        Outcome{2, {"RESULTSTATUS: TRUE"}, "", ": No CIPOut.txt file generated"},
        Outcome{4, {}, "echo", "Unsuccessful: Problem with amount"},
        Outcome{12, {}, "echo", "Unsuccessful: Undocumented response code: 12"},
        Outcome{0, {"RESULTMESSAGE: Card declined by the issuer"}, "echo", "Unsuccessful: Card declined by the issuer"},
        Outcome{255, {"RESULTSTATUS: FALSE", "AMOUNTTOTAL: 10.00"}, "echo", ""}));

// A charge or a gift card load the client ran for but left no result of
// its own (none, or another run's) may have gone through: it is recorded
// as sent with no reply under the holder of register 100 and told; the
// retry pass voids it by the reference and amount it went with, having no
// transaction ID of the client's.
TEST_F(CardClient, AChargeWithNoResultIsRecordedAndItsVoidSentLater) {
  struct Case {
    const char* word;  // "": the amount's sign chooses, as for a receipt
    const char* amount;
    bool staleResult;
    const char* told;
    const char* voided;  // the amount the void goes with
  };
  const Case cases[] = {
      {"CreditSale", "25.00", false, "The card may have been charged 25.00.|The charge is recorded", "25.00"},
      {"GiftAddValue", "40.00", false, "The gift card may have been loaded with 40.00.|The load is recorded", "40.00"},
      {"DebitSale", "12.00", true, "The card may have been charged 12.00.|The charge is recorded", "12.00"},
      {"", "-18.00", false, "The card may have been refunded 18.00.|The refund is recorded", "18.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::filesystem::remove(clientFolder / "argv.log");
    if (c.staleResult) plan(255, approved(c.amount, c.word), "99");
    else testsupport::PlanCardClientNoReply(clientFolder, 255);
    CardClientCall call;
    call.Amount = *Decimal::parse(c.amount);
    call.Reference = "9701";
    call.SourceFile = "POS";
    call.HeaderID = 9701;
    call.TransType = c.word;
    const std::string missing = c.staleResult ? "" : "expect message \"Result File Not Found \"\nanswer 1\n";
    auto r = client(call, missing + "expect message \"The card client left no result (No CIPOut.txt file "
                                    "generated).||" + c.told + "\"\nanswer 1\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_NE(code, -1);
    std::vector<CSAUTHBRecord> rows = authorisations();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(IsUnansweredCharge(rows[0]));
    EXPECT_EQ(rows[0].CREDITCARDSYSTEM, 2);
    EXPECT_EQ(CLIP(rows[0].TRANSACTIONID.view()), "9701");
    EXPECT_EQ(Decimal(rows[0].AMOUNT).toString(2), c.amount);
    EXPECT_EQ(CLIP(rows[0].ACQREFDATA.view()), "");
    std::vector<ULONG> holders;
    for (const CSHEADBRecord& sale : sales())
      if (sale.BATCHID == 100) holders.push_back(sale.RECORDID);
    ASSERT_EQ(holders, std::vector<ULONG>{rows[0].HEADERID}) << "the charge waits with the reversals owed";

    plan(255, {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: GenericVoid"});
    auto retry = runAs("RetryPass", [] { RetryQueuedCardTransactions(); }, "");
    ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
    const std::vector<std::string> voided = runs().back();
    EXPECT_TRUE(has(voided, "-ab:GenericVoid"));
    EXPECT_TRUE(has(voided, "-br:9701"));
    EXPECT_TRUE(has(voided, std::string("-be:") + c.voided));
    EXPECT_FALSE(hasSwitch(voided, "-bs:"));
    EXPECT_TRUE(authorisations().empty());
    EXPECT_EQ(holderSales(), 0) << "the emptied holder goes";
  }
}

// A client that stopped before sending (a problem with the amount) left
// nothing that could have charged the card; a balance asked moves no
// money: neither is recorded.
TEST_F(CardClient, WhatCouldNotHaveChargedTheCardIsNotRecorded) {
  testsupport::PlanCardClientNoReply(clientFolder, 4);
  const std::string missing = "expect message \"Result File Not Found \"\nanswer 1\n";
  auto stopped = client(invoiceSale("10.00"), missing + "expect message \"No CIPOut.txt file generated\"\nanswer 1\n");
  ASSERT_EQ(stopped.result.status, 0) << stopped.result.failure << stopped.trace();
  testsupport::PlanCardClientNoReply(clientFolder, 255);
  CardClientCall balance;
  balance.TransType = "GiftBalance";
  auto asked = client(balance, missing + "expect message \"No CIPOut.txt file generated\"\nanswer 1\n");
  ASSERT_EQ(asked.result.status, 0) << asked.result.failure << asked.trace();
  EXPECT_TRUE(authorisations().empty());
}

// The client refusing the void of a charge that left no result ends the
// reversal, told: the card was not charged.
TEST_F(CardClient, ARefusedVoidOfAChargeWithNoResultEndsItsReversal) {
  testsupport::PlanCardClientNoReply(clientFolder, 255);
  CardClientCall call;
  call.Amount = *Decimal::parse("25.00");
  call.Reference = "9701";
  call.TransType = "CreditSale";
  auto charged = client(call, "answer 1\nanswer 1\n");
  ASSERT_EQ(charged.result.status, 0) << charged.result.failure << charged.trace();
  ASSERT_EQ(authorisations().size(), 1u);
  plan(0, {"RESULTMESSAGE: No such transaction"});
  auto retry = runAs("RetryPass", [] { RetryQueuedCardTransactions(); },
                     "expect message \"No such transaction\"\nanswer 1\n"
                     "expect message \"The card processor refused to reverse a card transaction that had no reply:|"
                     "  a charge of 25.00, sent \"\nanswer 1\n");
  ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
  EXPECT_TRUE(authorisations().empty());
  EXPECT_EQ(holderSales(), 0);
}

// A void sends the authorisation's transaction ID and no amount or
// reference, and removes the authorisation once the client approved it.
TEST_F(CardClient, AnApprovedVoidRemovesTheAuthorisation) {
  addAuthorisation(31, 2, "40.00", 0, 77);
  plan(255, {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: GenericVoid"});
  CardClientCall call;
  call.AuthRecordID = 31;
  call.Reference = "INV-4410";
  auto r = client(call, "expect message \"The card transaction was successfully voided.\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(code, -1);
  const std::vector<std::string> args = runs().at(0);
  EXPECT_TRUE(has(args, "-ab:GenericVoid"));
  EXPECT_TRUE(has(args, "-bs:U31"));
  EXPECT_FALSE(hasSwitch(args, "-be:"));
  EXPECT_FALSE(hasSwitch(args, "-br:"));
  EXPECT_TRUE(authorisations().empty());
}

// Only the first 50 characters of a result line count.
TEST_F(CardClient, OnlyTheFirstFiftyCharactersOfAResultLineCount) {
  std::vector<std::string> lines = approved("10.00");
  lines.push_back("RESULTMESSAGE: " + std::string(35, 'm') + "CUT OFF HERE");
  plan(255, lines);
  auto r = client(invoiceSale("10.00"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(CLIP(authorisations().at(0).RESULTMESSAGE.view()), std::string(35, 'm'));
}

// A card saved from the customer form that is already on file is told
// and not stored twice.
TEST_F(CardClient, SavingACardAlreadyOnFileIsTold) {
  plan(255, approved("0.00", "CreditSaveCard"));
  CardClientCall call;
  call.TransType = "CreditSaveCard";
  call.CustomerID = 4;
  auto first = client(call);
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  auto second = client(call, "expect message \"This credit card is already on file for this customer\"\nanswer 1\n");
  ASSERT_EQ(second.result.status, 0) << second.result.failure << second.trace();
  int cards = 0;
  each(ARCCARD, [&] { cards += ARCC.CUSTOMERID == 4 ? 1 : 0; });
  EXPECT_EQ(cards, 1);
  EXPECT_TRUE(authorisations().empty()) << "saving a card is no payment";
}

// An approved charge whose authorisation cannot be written is not left
// standing unrecorded: it is told, voided at once by the client's
// transaction ID, and the run fails.
TEST_F(CardClient, AChargeThatCannotBeRecordedIsVoidedAndTold) {
  plan(255, approved("10.00"));
  FailNext(CSAUTHB, FileOperation::Write, 5);
  auto r = client(invoiceSale("10.00"),
                  "expect message \"Error on CSAuthB\"\nanswer 1\n"
                  "expect message \"The card transaction could not be recorded and was voided.\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "the failed write makes the run fail";
  EXPECT_EQ(code, 0);
  const std::vector<std::vector<std::string>> sent = runs();
  ASSERT_EQ(sent.size(), 2u) << r.trace();
  EXPECT_TRUE(has(sent[1], "-ab:GenericVoid"));
  EXPECT_TRUE(has(sent[1], "-bs:U-ONE-77"));
  EXPECT_TRUE(authorisations().empty());
}

}  // namespace
}  // namespace kv::testing
