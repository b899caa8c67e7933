// The posting engine's void postings: the reversing invoice or receipt, the
// pair marked settled, the customer's balance, the unposted copies in a
// batch, and a run that fails leaving every file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoidingFixture.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "receivables/CustomerBalance.h"
#include "receivables/PayStatus.h"
#include "siblings/PostingEngine.h"
#include "tests/support/StationsAtOnce.h"

namespace kv {
namespace {

using testsupport::money;

class VoidPostingTest : public VoidingTest {
protected:
  static void postVoids(BYTE kind, const std::vector<ULONG>& ids, const char* reason, int batch) {
    postVoidsOnly(kind, ids, reason, batch);
    ensureOpen();
  }

  static void postVoidsOnly(BYTE kind, const std::vector<ULONG>& ids, const char* reason, int batch) {
    tag(ids);
    GLTRANSDESC = reason;
    DECIMALVARIABLE = batch;
    BADTYPE = "";
    POSTTYPE = kind;
    POSTINGCONTROL();
  }

  // The receipt 975001 of Acme for 300.00, paying 100.00 of invoice 97801 and
  // 200.00 of invoice 97802, posted and reconciled.
  static void addReceiptPayingTwoInvoices() {
    addPostedInvoice(97801, "100.00", "0.00");
    addPostedInvoice(97802, "250.00", "0.00");
    testsupport::addReceipt({.number = 975001, .customer = Acme, .date = 46010, .amount = "300.00",
                             .check = "1187", .period = 2603});
    link(975001, 97801, "100.00");
    link(975001, 97802, "200.00");
  }

  static void link(ULONG receipt, ULONG id, const char* amount) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = id;
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = id;
    ARIR.CustomerID = Acme;
    ARIR.AmountReceived = money(amount);
    ARIR.FiscalPeriod = 2603;
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARINVRecord paid = invoice(id);
    ARI = paid;
    ARI.AmountReconciled = Decimal(ARI.AmountReconciled) + money(amount);
    ARI.PayStatusFlag = std::string(1, PayStatusOf(ARI));
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static std::size_t links(ULONG receipt) {
    std::size_t count = 0;
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = receipt;
    ScanResult scan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] { ++count; });
    EXPECT_FALSE(scan.failed());
    return count;
  }

  // Two stations void the same document at once; how each ended: "posted",
  // or "refused" with the reason it was told.
  static std::vector<testsupport::StationEnd> voidAtTwoStations(BYTE kind, ULONG id, int batch) {
    std::vector<testsupport::StationEnd> ends = testsupport::RunStationsAtOnce(2, [=] {
      postVoidsOnly(kind, {id}, "duplicate", batch);
      const PostingOutcome& outcome = LastPostingOutcome();
      return outcome.posted ? std::string("posted") : "refused " + outcome.refusal;
    });
    ensureOpen();
    return ends;
  }

  // The loser of two stations was refused, and told why.
  static void expectOneRefusedAndTold(const std::vector<testsupport::StationEnd>& ends, const std::string& why) {
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].outcome, "posted") << ends[1].outcome;
    EXPECT_EQ(ends[1].outcome, "refused " + why) << ends[0].told;
    EXPECT_EQ(ends[1].told, "[Posting Not Done] " + why + "|Nothing was posted.\n");
    EXPECT_EQ(ends[0].told, "");
  }
};

TEST_F(VoidPostingTest, AnInvoiceVoidPostsTheReversingInvoiceAndSettlesThePair) {
  addPostedInvoice(97701, "400.00", "32.00");
  std::optional<ARValues> owed = CalcARValues(Acme, 0);
  ASSERT_TRUE(owed);
  Decimal before = owed->balance;
  postVoids(12, {97701}, "dup", 0);
  ASSERT_EQ(POSTTYPE, 99);

  ARINVRecord original = invoice(97701);
  ASSERT_NE(original.Voided, 0u);
  ARINVRecord reversal = invoice(original.Voided);
  EXPECT_EQ(reversal.Voided, 97701u);
  EXPECT_EQ(reversal.Description.str(), "dup");
  EXPECT_EQ(reversal.VoidNote.str(), "Voids InvoiceID: 97701");
  EXPECT_EQ(Decimal(reversal.Amount), money("-432.00"));
  EXPECT_EQ(Decimal(reversal.PreTaxAmount), money("-400.00"));
  EXPECT_EQ(Decimal(reversal.Tax1), money("-32.00"));
  EXPECT_EQ(reversal.InvoiceNo.str(), "A-97701");
  EXPECT_EQ(reversal.FPPosted, 2603);
  EXPECT_EQ(reversal.FPPostedLabel.str(), "03/26") << "the aging's Fiscal Period column shows it";
  EXPECT_EQ(reversal.Posted, 1);
  EXPECT_EQ(reversal.InvoiceDate, TODAY());
  EXPECT_TRUE(reversal.TaxTransactionCode.empty());
  for (const ARINVRecord& settled : {original, reversal}) {
    EXPECT_EQ(settled.PayStatusFlag.view(), "P");
    EXPECT_FALSE(OpenPartsOfInvoice(settled).open());
  }
  std::vector<ARDETAILRecord> reversed = lines(original.Voided);
  ASSERT_EQ(reversed.size(), 2u);
  EXPECT_EQ(Decimal(reversed[0].AMOUNT), money("-200.00"));
  EXPECT_EQ(Decimal(reversed[0].QUANTITY), Decimal(-2));
  EXPECT_EQ(Decimal(reversed[1].TOTALAMOUNT), money("-200.00"));
  // Voided invoices count in no balance: Acme owes what it owed without 701.
  std::optional<ARValues> figures = CalcARValues(Acme, 0);
  ASSERT_TRUE(figures);
  EXPECT_EQ(balance(Acme), figures->balance);
  EXPECT_EQ(figures->balance, before - money("432.00"));
  EXPECT_TRUE(batchInvoices(InvoiceBatch).empty());
  EXPECT_TRUE(LastPostingOutcome().posted);
  EXPECT_EQ(LastPostingOutcome().documents, 1);
}

// Voiding a posted invoice of a job takes what it billed off the job's billed
// to date, as posting it put it on: 400.00 of work and 32.00 of tax on the
// demo's job 102400 (47,000.00 billed).
TEST_F(VoidPostingTest, AnInvoiceVoidOfAJobLowersTheJobsBilledToDate) {
  addPostedInvoice(97702, "400.00", "32.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 97702;
  GET(ARINV, ARI.KEYINVOICEID);
  ARI.JobID = "102400";
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  postVoids(12, {97702}, "wrong job", 0);
  ASSERT_EQ(POSTTYPE, 99);
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = "102400";
  GET(JCHEADER, JCHEADERRecord::KEYJOBID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(Decimal(JCH.Billed).toString(2), "46600.00");
  CLOSE(JCHEADER);
}

// The demo company's receipt 55001 paid Granite Falls Paving's invoice
// GF-5003 in full: its void opens the invoice again for the 375.00 and puts
// them back on the customer's balance.
TEST_F(VoidPostingTest, VoidingTheDemoCompanysPayingReceiptReopensTheInvoiceItPaid) {
  constexpr ULONG granite = 500;
  ASSERT_EQ(invoice(50003).PayStatusFlag.view(), "P");
  Decimal owed = balance(granite);
  postVoids(16, {55001}, "check returned", 0);
  ASSERT_EQ(POSTTYPE, 99);
  ARRCPTRecord original = receipt(55001);
  ASSERT_NE(original.VoidID, 0u);
  ARRCPTRecord reversal = receipt(original.VoidID);
  EXPECT_EQ(reversal.VoidID, 55001u);
  EXPECT_EQ(Decimal(reversal.Amount), money("-375.00"));
  ARINVRecord reopened = invoice(50003);
  EXPECT_TRUE(Decimal(reopened.AmountReconciled).isZero());
  EXPECT_EQ(reopened.PayStatusFlag.view(), "O");
  std::optional<ARValues> figures = CalcARValues(granite, 0);
  ASSERT_TRUE(figures);
  EXPECT_EQ(balance(granite), figures->balance);
  EXPECT_EQ(figures->balance, owed + money("375.00"));
}

// The posting files the caller had open are still open when the posting
// returns: the caller reads on without opening them again.
TEST_F(VoidPostingTest, TheCallersOpenFilesAreStillOpenAfterThePosting) {
  addPostedInvoice(97705, "120.00", "0.00");
  postVoidsOnly(12, {97705}, "dup", 0);
  ASSERT_EQ(POSTTYPE, 99);
  for (File* file : files()) EXPECT_TRUE(IsOpen(*file)) << NAME(*file);
  CLEAR(ARINV);
  ARI.InvoiceID = 97705;
  GET(ARINV, ARI.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_NE(ARI.Voided, 0u);
}

TEST_F(VoidPostingTest, ACopyInABatchIsAnUnpostedInvoiceWithItsLinesAndNoLinks) {
  addPostedInvoice(97702, "150.00", "12.00");
  postVoids(12, {97702}, "wrong customer", InvoiceBatch);
  ASSERT_EQ(POSTTYPE, 99);
  std::vector<ARINVBRecord> copies = batchInvoices(InvoiceBatch);
  ASSERT_EQ(copies.size(), 1u);
  const ARINVBRecord& copy = copies[0];
  EXPECT_NE(copy.InvoiceID, 97702u);
  EXPECT_EQ(copy.CustomerID, Acme);
  EXPECT_EQ(copy.InvoiceNo.str(), "A-97702");
  EXPECT_EQ(Decimal(copy.AMOUNT), money("162.00"));
  EXPECT_EQ(copy.Description.str(), "Shelving");
  EXPECT_TRUE(copy.TaxTransactionCode.empty());
  std::vector<ARDETBRecord> copiedLines;
  CLEAR(ARDETB);
  ARDB.INVOICEID = copy.InvoiceID;
  ASSERT_FALSE(ScanMatching(ARDB.KEYINVOICEID, 1, [&] { copiedLines.push_back(ARDB); }).failed());
  ASSERT_EQ(copiedLines.size(), 2u);
  EXPECT_EQ(Decimal(copiedLines[0].AMOUNT) + Decimal(copiedLines[1].AMOUNT), money("150.00"));
  EXPECT_NE(copiedLines[0].DETAILID, copiedLines[1].DETAILID);
}

// Whatever stops a void run part-way leaves every file as it was and
// answers "not posted".
struct RefusedVoid {
  const char* name;
  std::vector<ULONG> tagged;
  int batch;
  const char* refusal;
};

class RefusedVoidTest : public VoidPostingTest, public ::testing::WithParamInterface<RefusedVoid> {};

TEST_P(RefusedVoidTest, NothingIsWritten) {
  addPostedInvoice(97703, "100.00", "0.00");
  addPostedInvoice(97704, "100.00", "0.00");
  // 97704 was voided before.
  postVoids(12, {97704}, "earlier", 0);
  ASSERT_EQ(POSTTYPE, 99);
  std::int64_t invoicesBefore = RECORDS(ARINV), linesBefore = RECORDS(ARDETAIL), copiesBefore = RECORDS(ARINVB);
  Decimal balanceBefore = balance(Acme);

  postVoids(12, GetParam().tagged, "again", GetParam().batch);
  EXPECT_EQ(POSTTYPE, 12);
  EXPECT_FALSE(LastPostingOutcome().posted);
  EXPECT_NE(LastPostingOutcome().refusal.find(GetParam().refusal), std::string::npos) << LastPostingOutcome().refusal;
  EXPECT_EQ(RECORDS(ARINV), invoicesBefore);
  EXPECT_EQ(RECORDS(ARDETAIL), linesBefore);
  EXPECT_EQ(RECORDS(ARINVB), copiesBefore);
  EXPECT_EQ(invoice(97703).Voided, 0u);
  EXPECT_EQ(invoice(97703).PayStatusFlag.view(), "O");
  EXPECT_EQ(balance(Acme), balanceBefore);
}

INSTANTIATE_TEST_SUITE_P(
    VoidRuns, RefusedVoidTest,
    ::testing::Values(RefusedVoid{"VoidedAlreadyAfterAGoodOne", {97703, 97704}, 0, "voided already"},
                      RefusedVoid{"NotPosted", {97703, 999999}, 0, "not posted"},
                      RefusedVoid{"MissingBatch", {97703}, 77, "no invoice batch 77"},
                      RefusedVoid{"BatchBeyondAnyID", {97703}, 70000, "no batch 70000"}),
    [](const ::testing::TestParamInfo<RefusedVoid>& info) { return std::string(info.param.name); });

TEST_F(VoidPostingTest, AnInvoiceWithPaymentsIsNotVoided) {
  addReceiptPayingTwoInvoices();
  postVoids(12, {97801}, "dup", 0);
  EXPECT_EQ(POSTTYPE, 12);
  EXPECT_NE(LastPostingOutcome().refusal.find("has payments applied"), std::string::npos);
  EXPECT_EQ(invoice(97801).Voided, 0u);
}

TEST_F(VoidPostingTest, AReceiptVoidReopensTheInvoicesItPaidByWhatItPaidThem) {
  addReceiptPayingTwoInvoices();
  ASSERT_EQ(invoice(97801).PayStatusFlag.view(), "P");
  postVoids(16, {975001}, "bounced", ReceiptBatch);
  ASSERT_EQ(POSTTYPE, 99) << LastPostingOutcome().refusal;

  ARRCPTRecord original = receipt(975001);
  ASSERT_NE(original.VoidID, 0u);
  ARRCPTRecord reversal = receipt(original.VoidID);
  EXPECT_EQ(reversal.VoidID, 975001u);
  EXPECT_EQ(Decimal(reversal.Amount), money("-300.00"));
  EXPECT_EQ(reversal.VOIDNOTE.str(), "Voids Receipt#: 975001");
  EXPECT_EQ(reversal.DESCRIPTION.str(), "bounced");
  EXPECT_EQ(reversal.FPPosted, 2603);
  EXPECT_EQ(reversal.FPPostedLabel.str(), "03/26");
  EXPECT_GT(reversal.ReceiptNumber, 975001u);

  ARINVRecord first = invoice(97801), second = invoice(97802);
  EXPECT_TRUE(Decimal(first.AmountReconciled).isZero());
  EXPECT_TRUE(Decimal(second.AmountReconciled).isZero());
  EXPECT_EQ(first.PayStatusFlag.view(), "O");
  EXPECT_EQ(second.PayStatusFlag.view(), "O");
  EXPECT_EQ(links(975001), 0u);
  std::optional<ARValues> figures = CalcARValues(Acme, 0);
  ASSERT_TRUE(figures);
  EXPECT_EQ(balance(Acme), figures->balance);

  std::vector<ARRCPTBRecord> copies = batchReceipts(ReceiptBatch);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Decimal(copies[0].AMOUNT), money("300.00"));
  EXPECT_EQ(copies[0].CUSTOMERID, Acme);
  EXPECT_NE(copies[0].ReceiptNumber, 975001u);
  EXPECT_NE(copies[0].ReceiptNumber, reversal.ReceiptNumber);
}

TEST_F(VoidPostingTest, AReceiptVoidedAlreadyStopsTheRunWithTheInvoicesStillPaid) {
  addReceiptPayingTwoInvoices();
  testsupport::addReceipt({.number = 975002, .customer = Acme, .amount = "50.00", .period = 2603});
  postVoids(16, {975002}, "first", 0);
  ASSERT_EQ(POSTTYPE, 99);
  postVoids(16, {975001, 975002}, "second", 0);
  EXPECT_EQ(POSTTYPE, 16);
  EXPECT_EQ(receipt(975001).VoidID, 0u);
  EXPECT_EQ(links(975001), 2u);
  EXPECT_EQ(invoice(97801).PayStatusFlag.view(), "P");
}

// Two stations, each a process of its own, void the same invoice at once:
// one posts the void, the other waits for it and is told the invoice is
// voided already; the invoice has one reversal and the customer's balance
// falls once.
TEST_F(VoidPostingTest, TwoStationsVoidingOneInvoiceAtOnceVoidItOnce) {
  addPostedInvoice(97701, "400.00", "32.00");
  std::optional<ARValues> before = CalcARValues(Acme, 0);
  ASSERT_TRUE(before);
  expectOneRefusedAndTold(voidAtTwoStations(12, 97701, InvoiceBatch), "Invoice A-97701 is voided already.");
  std::size_t reversals = 0;
  CLEAR(ARINV);
  ASSERT_FALSE(ScanMatching(ARI.KEYINVOICEID, 0, [&] { reversals += ARI.Voided == 97701 ? 1 : 0; }).failed());
  EXPECT_EQ(reversals, 1u);
  std::optional<ARValues> after = CalcARValues(Acme, 0);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->balance, before->balance - money("432.00"));
  EXPECT_EQ(batchInvoices(InvoiceBatch).size(), 1u);
}

// Two stations void the same receipt at once: one reversal, the invoices
// it paid reopened once (not paid back twice), one copy in the batch.
TEST_F(VoidPostingTest, TwoStationsVoidingOneReceiptAtOnceVoidItOnce) {
  addReceiptPayingTwoInvoices();
  expectOneRefusedAndTold(voidAtTwoStations(16, 975001, ReceiptBatch), "Receipt 975001 is voided already.");
  std::size_t reversals = 0;
  CLEAR(ARRCPT);
  ASSERT_FALSE(ScanMatching(ARR.KEYRECEIPTNUMBER, 0, [&] { reversals += ARR.VoidID == 975001 ? 1 : 0; }).failed());
  EXPECT_EQ(reversals, 1u);
  EXPECT_TRUE(Decimal(invoice(97801).AmountReconciled).isZero());
  EXPECT_TRUE(Decimal(invoice(97802).AmountReconciled).isZero());
  EXPECT_EQ(links(975001), 0u);
  EXPECT_EQ(batchReceipts(ReceiptBatch).size(), 1u);
}

// A thousand voids with their copies in one run: more than the data
// layer reads or writes in one block.
TEST_F(VoidPostingTest, AThousandInvoicesAreVoidedAndCopiedInOneRun) {
  std::vector<ULONG> ids;
  for (ULONG id = 20001; id <= 21000; ++id) {
    testsupport::addInvoice({.id = id, .customer = Acme, .number = "B-" + std::to_string(id), .amount = "10.00",
                             .payStatus = "O", .period = 2603});
    addLine(id, 1, money("10.00"));
    ids.push_back(id);
  }
  postVoids(12, ids, "batch error", InvoiceBatch);
  ASSERT_EQ(POSTTYPE, 99) << LastPostingOutcome().refusal;
  EXPECT_EQ(LastPostingOutcome().documents, 1000);
  EXPECT_EQ(LastPostingOutcome().total, money("10000.00"));
  EXPECT_EQ(batchInvoices(InvoiceBatch).size(), 1000u);
  std::size_t reversed = 0;
  CLEAR(ARINV);
  ASSERT_FALSE(ScanMatching(ARI.KEYINVOICEID, 0, [&] {
                 if (ARI.Voided >= 20001 && ARI.Voided <= 21000 && ARI.InvoiceID != ARI.Voided &&
                     Decimal(ARI.Amount).sign() < 0) {
                   ++reversed;
                   EXPECT_EQ(Decimal(ARI.Amount), money("-10.00"));
                 }
               }).failed());
  EXPECT_EQ(reversed, 1000u);
  EXPECT_NE(invoice(20001).Voided, 0u);
  EXPECT_NE(invoice(21000).Voided, 0u);
}

}  // namespace
}  // namespace kv
