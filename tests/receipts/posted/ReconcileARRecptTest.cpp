// Applying a posted receipt to posted invoices: what an application puts
// on an invoice and its link, the form opened from the list with its OK
// and Cancel, and the posting that follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/EASYAUTOENTRYCLASS.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/PostedApplication.h"
#include "receivables/PostedReceiptAmounts.h"
#include "tests/receipts/posted/PostedReceiptsFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

class ReconcileARRecptTest : public PostedReconciliationTest {
protected:
  static std::optional<ARINVRECRecord> link(ULONG receipt, ULONG invoice) {
    CLEAR(ARINVREC);
    ARIR.InvoiceID = invoice;
    ARIR.ReceiptNumber = receipt;
    GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
    if (ERRORCODE() != 0) return std::nullopt;
    return ARIR;
  }
  static int rowNumber(ULONG receipt) {
    std::vector<ReconcileRow> rows = UnreconciledPostedReceipts();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].receipt == receipt) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "receipt " << receipt << " is not listed";
    return 0;
  }
  // The list, the receipt's form opened on it, and the two applications.
  static std::string openForm(ULONG receipt) {
    return "window \"Reconcile Posted Receipts\"\nselect ?RECEIPTLIST " + std::to_string(rowNumber(receipt)) +
           "\npress ?RECONCILE\nwindow \"Changing a Receipt\"\n";
  }
  static std::string highlight(const char* invoiceNo) {
    return std::string("type ?INVOICELOCATOR \"") + invoiceNo + "\"\n";
  }
};

// A link holds what earlier postings confirmed plus the pending part; each
// change of the application moves only the pending part.
TEST_F(ReconcileARRecptTest, AnApplicationReplacesOnlyThePendingPartOfTheLink) {
  addReceipt(95201, "500.00");
  addOpenInvoice(98911, "400.00");
  applyPending(95201, 98911, "100.00");
  ReconcileRow row = *rowOf(UnreconciledPostedReceipts(), 95201);
  ASSERT_TRUE(PostPendingReconciliation(row));  // 100.00 confirmed

  PostedReceiptTarget target{95201, 1, false};
  struct Step {
    const char* received;
    const char* link;  // the link's amount afterwards
    bool inProcess;
  };
  for (const Step& s : {Step{"2.00", "102.00", true}, Step{"102.00", "202.00", true}, Step{"50.00", "150.00", true},
                        Step{"0.00", "100.00", false}}) {
    ASSERT_TRUE(RecordPostedApplication(target, 98911, money(s.received), Decimal())) << s.received;
    std::optional<ARINVRECRecord> stored = link(95201, 98911);
    ASSERT_TRUE(stored) << s.received;
    EXPECT_EQ(Decimal(stored->AmountReceived), money(s.link)) << s.received;
    ARINVRecord now = invoice(98911);
    EXPECT_EQ(Decimal(now.PendingPayments), money(s.received)) << s.received;
    EXPECT_EQ(now.CurrentReceipt, s.inProcess ? 95201u : 0u) << s.received;
  }
  // Without a confirmed part, taking the application off removes the link.
  addOpenInvoice(98912, "80.00");
  ASSERT_TRUE(RecordPostedApplication(target, 98912, money("80.00"), Decimal()));
  ASSERT_TRUE(link(95201, 98912));
  ASSERT_TRUE(RecordPostedApplication(target, 98912, Decimal(), Decimal()));
  EXPECT_FALSE(link(95201, 98912));
}

TEST_F(ReconcileARRecptTest, AJobBillingApplicationCarriesTheRetentionInTheLinkAndAsPendingRetention) {
  ARINVRecord invoice{};
  MarkPostedApplication(invoice, {95202, 1, true}, money("250.00"), money("50.00"));
  EXPECT_EQ(invoice.CurrentReceipt, 95202u);
  EXPECT_EQ(Decimal(invoice.PendingPayments), money("250.00"));
  EXPECT_EQ(Decimal(invoice.PendingRetention), money("50.00"));
  EXPECT_TRUE(Decimal(invoice.PendingDiscounts).isZero());
  // A link of 400.00 with 100.00 retention, 300.00 of it (50.00 retention) pending.
  LinkParts confirmed = ConfirmedLinkParts(invoice, {money("400.00"), Decimal(), money("100.00")}, 95202);
  EXPECT_EQ(confirmed.amountReceived, money("100.00"));
  EXPECT_EQ(confirmed.retentionReceived, money("50.00"));
  EXPECT_EQ(ConfirmedLinkParts(invoice, {money("400.00"), Decimal(), money("100.00")}, 95203).amountReceived,
            money("400.00"))
      << "the pending parts of another receipt are not this link's";
}

// 500.00 applied 300.00 in full and 200.00 by hand, then posted: the first
// invoice is paid with the receipt's date and check, the second keeps
// 200.00 open, both links count in the receipt's period, the row goes.
TEST_F(ReconcileARRecptTest, ReconcilingAndPostingPaysOneInvoiceAndPartOfTheOther) {
  addReceipt(95211, "500.00");
  addOpenInvoice(98921, "300.00");
  addOpenInvoice(98922, "400.00");
  Run r = run("ReconcileBrowse", 0,
              openForm(95211) + highlight("P-98921") + "press ?RECONCILE\n" + highlight("P-98922") +
                  "press ?CHANGEPAYMENT\nwindow \"Reconcile Invoice\"\ntype ?TQRECEIVEDAMT \"200.00\"\n"
                  "press ?FINISHED\nwindow \"Changing a Receipt\"\nexpect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n"
                  "press ?OK\nwindow \"Reconcile Posted Receipts\"\n"
                  "press ?POST\nwindow \"Posting Control\"\npress ?PROCEED\nexpect message \"permanently\"\nanswer 1\n"
                  "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ARINVRecord first = invoice(98921);
  EXPECT_EQ(Decimal(first.AmountReconciled), money("300.00"));
  EXPECT_EQ(first.PayStatusFlag.view(), "P");
  EXPECT_EQ(first.PaidDate, 45300);
  EXPECT_EQ(CLIP(first.CheckNo.view()), "10045");
  ARINVRecord second = invoice(98922);
  EXPECT_EQ(Decimal(second.AmountReconciled), money("200.00"));
  EXPECT_EQ(second.PayStatusFlag.view(), "O");
  for (ULONG id : {98921u, 98922u}) {
    std::optional<ARINVRECRecord> stored = link(95211, id);
    ASSERT_TRUE(stored) << id;
    EXPECT_EQ(stored->FiscalPeriod, 7) << id;
  }
  EXPECT_EQ(rowOf(UnreconciledPostedReceipts(), 95211), nullptr);
}

// Reconcile pays no more than the receipt has left: 500.00 pays the first
// invoice of 300.00 whole and 200.00 of the second; with nothing left it
// asks first, and No leaves the invoice as it was.
TEST_F(ReconcileARRecptTest, ReconcilePaysPartOfAnInvoiceWithWhatTheReceiptHasLeft) {
  addReceipt(95213, "500.00");
  addOpenInvoice(98941, "300.00");
  addOpenInvoice(98942, "400.00");
  addOpenInvoice(98943, "100.00");
  Run r = run("ReconcileBrowse", 0,
              openForm(95213) + highlight("P-98941") + "press ?RECONCILE\n" + highlight("P-98942") +
                  "press ?RECONCILE\nexpect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n" + highlight("P-98943") +
                  "press ?RECONCILE\nexpect message \"is applied in full\"\nanswer \"No\"\n"
                  "window \"Changing a Receipt\"\nexpect field ?AMOUNTNOTYETRECONCILED \"0.00\"\npress ?OK\n"
                  "window \"Reconcile Posted Receipts\"\n"
                  "press ?POST\nwindow \"Posting Control\"\npress ?PROCEED\nexpect message \"permanently\"\nanswer 1\n"
                  "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(Decimal(invoice(98941).AmountReconciled), money("300.00"));
  EXPECT_EQ(Decimal(invoice(98942).AmountReconciled), money("200.00"));
  EXPECT_TRUE(Decimal(invoice(98942).DiscountReconciled).isZero());
  EXPECT_TRUE(Decimal(invoice(98943).AmountReconciled).isZero());
  EXPECT_FALSE(link(95213, 98943));
}

// Applying more than the receipt has left by hand is refused at OK; Cancel then
// puts the invoices back as they were, the A/R account filled at opening
// included, and no link stays.
TEST_F(ReconcileARRecptTest, OverApplyingIsRefusedAtOkAndCancelPutsEverythingBack) {
  addReceipt(95212, "500.00");
  addOpenInvoice(98931, "300.00");
  addOpenInvoice(98932, "400.00");
  invoice(98932);
  ARI.ARAccount = "";
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0);
  ARINVRecord untouched = invoice(98931);
  Run r = run("ReconcileBrowse", 0,
              openForm(95212) + highlight("P-98931") + "press ?RECONCILE\n" + highlight("P-98932") +
                  "press ?CHANGEPAYMENT\nwindow \"Reconcile Invoice\"\ntype ?TQRECEIVEDAMT \"400.00\"\n"
                  "press ?FINISHED\nwindow \"Changing a Receipt\"\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"-200.00\"\npress ?OK\n"
                  "expect message \"more than this receipt has left\"\nanswer 1\n"
                  "window \"Changing a Receipt\"\npress ?CANCEL\nwindow \"Reconcile Posted Receipts\"\n"
                  "expect row ?RECEIPTLIST " +
                  std::to_string(rowNumber(95212)) + " \"~Checkoff.ico\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  for (ULONG id : {98931u, 98932u}) {
    ARINVRecord now = invoice(id);
    EXPECT_EQ(now.CurrentReceipt, 0u) << id;
    EXPECT_TRUE(Decimal(now.PendingPayments).isZero()) << id;
    EXPECT_TRUE(Decimal(now.ReceivedThisReceipt).isZero()) << id;
    EXPECT_FALSE(link(95212, id)) << id;
  }
  EXPECT_EQ(CLIP(invoice(98932).ARAccount.view()), "");
  EXPECT_EQ(CLIP(invoice(98931).ARAccount.view()), CLIP(untouched.ARAccount.view()));
}

// Opening the form clears what a receipt showed on invoices that are now
// settled (by their amount, or by a retention they had); invoices with
// money open keep it, and Cancel does not bring the cleared amounts back.
TEST_F(ReconcileARRecptTest, OpeningClearsTheReceiptAmountsLeftOnSettledInvoices) {
  struct Case {
    ULONG id;
    const char *amount, *reconciled, *retention, *retentionReconciled, *retentionBilled;
    bool cleared;
  };
  const Case cases[] = {
      {98941, "300.00", "300.00", "0.00", "0.00", "0.00", true},     // paid in full
      {98942, "300.00", "250.00", "50.00", "30.00", "20.00", true},  // retention reconciled and billed
      {98943, "300.00", "250.00", "50.00", "20.00", "0.00", false},  // retention still open
      {98944, "300.00", "100.00", "0.00", "0.00", "0.00", false},    // no retention, amount open
  };
  addReceipt(95231, "90.00");
  for (const Case& c : cases) {
    addOpenInvoice(c.id, c.amount);
    ARI.AmountReconciled = money(c.reconciled);
    ARI.Retention = money(c.retention);
    ARI.RetentionReconciled = money(c.retentionReconciled);
    ARI.RetentionBillingsApplied = money(c.retentionBilled);
    ARI.ReceivedThisReceipt = ARI.ReceivedThisReceiptOld = money("40.00");
    ARI.DiscRetThisReceipt = ARI.DiscRetThisReceiptOld = money("2.00");
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  Run r = run("ReconcileBrowse", 0, openForm(95231) + "press ?CANCEL\nwindow \"Reconcile Posted Receipts\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  for (const Case& c : cases) {
    ARINVRecord now = invoice(c.id);
    const Decimal received = c.cleared ? Decimal() : money("40.00"), discRet = c.cleared ? Decimal() : money("2.00");
    EXPECT_EQ(Decimal(now.ReceivedThisReceipt), received) << c.id;
    EXPECT_EQ(Decimal(now.ReceivedThisReceiptOld), received) << c.id;
    EXPECT_EQ(Decimal(now.DiscRetThisReceipt), discRet) << c.id;
    EXPECT_EQ(Decimal(now.DiscRetThisReceiptOld), discRet) << c.id;
  }
}

// The invoice search remembers what was typed into it, under the form's
// own section, when the easy auto-entry switch is on.
TEST_F(ReconcileARRecptTest, TheInvoiceSearchRemembersWhatWasTyped) {
  std::filesystem::path store = std::filesystem::path(folder) / "EasyAutoEntry.tps";
  EASYAUTOENTRYCLASS library;
  library.INITGLOBALS(store.string(), 1, "");
  library.SETSTATUS(1, 0);
  addReceipt(95241, "500.00");
  addOpenInvoice(98941, "300.00");
  Run r = run("ReconcileBrowse", 0,
              openForm(95241) + highlight("P-98941") + "press ?CANCEL\nwindow \"Reconcile Posted Receipts\"\nclose\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("ReconcileARRecpt", "?INVOICELOCATOR"),
            std::vector<std::string>{"P-98941"});
  library.SETSTATUS(0, 0);
  library.CLOSEWINDOW();
}

// A file dropped on the Attachments tab is asked about, one chosen in the
// dialog is not; each becomes the receipt's attachment, typed by its
// extension and captioned with its file name, and is listed at once.
TEST_F(ReconcileARRecptTest, FilesDroppedOrChosenBecomeTheReceiptsAttachments) {
  addReceipt(95221, "80.00");
  std::string pdf = folder + "/Remittance.pdf", scan = folder + "/scan.JPG";
  std::ofstream(pdf) << "%PDF-1.4\n";
  std::ofstream(scan) << "picture";
  Run r = run("ReconcileBrowse", 0,
              openForm(95221) + "select ?SHEET1 2\ndrop ?IMAGELIST \"" + pdf +
                  "\"\nexpect message \"Would you like to attach this file|to this receipt?\"\nanswer \"Yes\"\n"
                  "press ?INSERTIMAGE\nfile \"" + scan +
                  "\"\nexpect rows ?IMAGELIST 2\nexpect row ?IMAGELIST 2 \"scan.JPG\"\npress ?CANCEL\n"
                  "window \"Reconcile Posted Receipts\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  struct Attached {
    std::string caption, kind;
  };
  std::vector<Attached> attached;
  CLEAR(IMAGES);
  IMG.Type = "ARRcpt";
  IMG.NUMERICID = 95221;
  OPEN(IMAGES);
  ScanResult scanned = ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] {
    attached.push_back({CLIP(IMG.CAPTION.view()), CLIP(IMG.IMAGETYPE.view())});
  });
  CLOSE(IMAGES);
  EXPECT_FALSE(scanned.failed());
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(attached[0].caption, "Remittance.pdf");
  EXPECT_EQ(attached[0].kind, "PDF");
  EXPECT_EQ(attached[1].caption, "scan.JPG");
  EXPECT_EQ(attached[1].kind, "Bitmap");
}

// The stored receipt says whether it has attachments as soon as they are
// added or deleted, even when the form is then cancelled.
TEST_F(ReconcileARRecptTest, TheReceiptSaysWhetherItHasAttachments) {
  addReceipt(95222, "80.00");
  std::string pdf = folder + "/Remittance.pdf";
  std::ofstream(pdf) << "%PDF-1.4\n";
  auto flag = [] {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = 95222;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return static_cast<int>(ARR.ATTACHMENTS);
  };
  const std::string attachAndCancel = openForm(95222) + "select ?SHEET1 2\npress ?INSERTIMAGE\nfile \"" + pdf +
                                      "\"\nexpect rows ?IMAGELIST 1\npress ?CANCEL\n"
                                      "window \"Reconcile Posted Receipts\"\nclose\n";
  Run added = run("ReconcileBrowse", 0, attachAndCancel);
  ASSERT_EQ(added.result.status, 0) << added.result.failure;
  EXPECT_EQ(flag(), 1);
  const std::string deleteAndOk = openForm(95222) +
                                  "select ?SHEET1 2\nselect ?IMAGELIST 1\npress ?DELETEIMAGE\n"
                                  "expect message \"delete the highlighted attachment\"\nanswer \"Yes\"\n"
                                  "expect rows ?IMAGELIST 0\npress ?OK\nwindow \"Reconcile Posted Receipts\"\nclose\n";
  Run deleted = run("ReconcileBrowse", 0, deleteAndOk);
  ASSERT_EQ(deleted.result.status, 0) << deleted.result.failure;
  EXPECT_EQ(flag(), 0);
}

constexpr const char* designedWidths = "14|60|46|46|46|60|60|56|56|60|60";
constexpr const char* usersWidths = "14|90|30|46|50|60|70|56|40|60|64";

struct WidthCase {
  const char* name;
  const char* preserve;  // PRESERVEWINDOWLOCATIONS
  const char* stored;    // the user's format before, "" none
  const char* steps;
  const char* after;     // the user's format afterwards, "" none
};

class ReconcileColumnWidths : public ReconcileARRecptTest, public ::testing::WithParamInterface<WidthCase> {
protected:
  static std::string userFormat() {
    OPEN(LBFMT);
    CLEAR(LBFMT);
    LBF.UserID = "JD";
    LBF.ListName = "ReconcileARRecpt";
    GET(LBFMT, LBF.KEYUSERLIST);
    std::string format = ERRORCODE() == 0 ? CLIP(LBF.Format.view()) : std::string();
    CLOSE(LBFMT);
    return format;
  }
};

// The invoice list's widths are the user's own where window positions are
// kept: saved at closing, back at the next opening, reset to the design.
TEST_P(ReconcileColumnWidths, AreKeptPerUserOnlyWhereWindowPositionsAre) {
  const WidthCase& c = GetParam();
  addReceipt(95241, "90.00");
  if (*c.stored) {
    OPEN(LBFMT);
    if (ERRORCODE() != 0) {  // no list format kept yet in the company
      CREATE(LBFMT);
      OPEN(LBFMT);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(LBFMT);
    LBF.UserID = "JD";
    LBF.ListName = "ReconcileARRecpt";
    LBF.Format = c.stored;
    ADD(LBFMT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(LBFMT);
  }
  Run r = run("ReconcileBrowse", 0,
              std::string("global PRESERVEWINDOWLOCATIONS \"") + c.preserve + "\"\n" + openForm(95241) + c.steps +
                  "press ?CANCEL\nwindow \"Reconcile Posted Receipts\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(userFormat(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReconcileColumnWidths,
    ::testing::Values(WidthCase{"FirstSessionKeepsTheDesign", "1", "", "", designedWidths},
                      WidthCase{"TheUsersWidthsComeBack", "1", usersWidths, "", usersWidths},
                      WidthCase{"ResetPutsTheDesignBack", "1", usersWidths, "press ?RESETLIST\n", designedWidths},
                      WidthCase{"NotKeptWithoutWindowPositions", "0", "", "expect hidden ?RESETLIST\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The read-only deposit reference shows in the letter case kept for it.
TEST_F(ReconcileARRecptTest, TheDepositReferenceShowsInItsLetterCase) {
  struct Case {
    const char* setting;  // "" none kept
    const char* shown;
  };
  const Case cases[] = {{"", "bank run-7"}, {"DEF", "bank run-7"}, {"UPR", "BANK RUN-7"}, {"CAP", "Bank Run-7"}};
  addReceipt(95242, "90.00");
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 95242;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARR.DepositRef = "bank run-7";
  PUT(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (const Case& c : cases) {
    if (*c.setting) GETCASE(std::string(c.setting) + "ARR:DepositRef");
    Run r = run("ReconcileBrowse", 0,
                openForm(95242) + "expect field ?ARR:DepositRef \"" + c.shown +
                    "\"\npress ?OK\nwindow \"Reconcile Posted Receipts\"\nclose\n");
    ASSERT_EQ(r.result.status, 0) << c.setting << ": " << r.result.failure;
  }
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 95242;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  EXPECT_EQ(CLIP(ARR.DepositRef.view()), "bank run-7") << "the letter case is shown, never written";
}

}  // namespace
}  // namespace kv
