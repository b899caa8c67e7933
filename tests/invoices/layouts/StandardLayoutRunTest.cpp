// The standard invoice and billing layouts of the plain-paper form: a run
// over this user's print rows into one document, checked by golden dumps of
// its pages and export lines, the PDF it writes, the pages it queues for
// e-mail, the single-invoice mail and what a run without rows says.
//
// A golden dump that differs is printed whole; KV_UPDATE_GOLDEN=1 writes
// the new dump in place of the old one, for review in the commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <tuple>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "invoices/layouts/StandardLayoutRun.h"
#include "invoices/printing/InvoiceEmailRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Layout.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/Money.h"

namespace kv::testing::standardlayouts {
namespace {


// Forty text lines push the first invoice onto a second page while the other stays on one. The run
// therefore has three pages, numbered 1 of 2, 2 of 2 and 1 of 1.
TEST_F(StandardLayoutTest, ABatchOfTwoInvoicesIsOneDocumentNumberedPerInvoiceAndQueuedByPages) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 40);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  // Mailing a batch writes the run's PDF under this user's name, without
  // asking, and leaves each invoice's pages queued for the e-mail run.
  std::filesystem::path chosen = pdfFolder / "Invoice ABC.pdf";
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_EQ(GLOBALRESPONSE, 1);
  // The PDF's name comes from the user's id, so no file dialog may appear, and nothing is mailed
  // yet: the batch only fills the queue.
  EXPECT_TRUE(user.dialogs.empty());
  EXPECT_TRUE(filesIn(outbox).empty());

  std::string pages = pagesShown();
  expectGoldenDump("invoice-layout-trade-pages.txt", pages);
  expectGoldenDump("invoice-layout-trade-export.txt", exportDumpOf());
  EXPECT_TRUE(contains(pages, "1 of 2"));
  EXPECT_TRUE(contains(pages, "2 of 2"));
  EXPECT_TRUE(contains(pages, "1 of 1"));
  EXPECT_FALSE(contains(pages, "?PP?"));
  // The caption adds up the three rates: 6.25 + 1.00 + 0.75 = 8.0000.
  EXPECT_TRUE(contains(pages, "TAX (8.0000%):"));
  EXPECT_TRUE(testsupport::figureBeside(pages, "[7000] TOTAL:", "$138.00"));

  ASSERT_TRUE(std::filesystem::exists(chosen));
  EXPECT_EQ(pageCount(chosen.string()), 3);
  EXPECT_TRUE(contains(pdfInfo(chosen.string(), "Page size"), "612 x 792 pts"));

  // Held by reference because CutInvoicePdf works on the queued rows themselves, and the names of
  // the cut files are read from them further down.
  std::vector<InvoiceEmailRow>& queue = ThisThreadPrintRun().InvoiceEmailQueue;
  ASSERT_EQ(queue.size(), 2u);
  // The queue counts pages of the whole document, not of each invoice: the second invoice prints
  // "1 of 1" but is queued as 3-3.
  EXPECT_EQ(queue[0].FirstPage + "-" + queue[0].LastPage, "1-2");
  EXPECT_EQ(queue[1].FirstPage + "-" + queue[1].LastPage, "3-3");
  EXPECT_EQ(queue[0].Kind, "T");
  // The e-mail run finds the run's PDF and cuts each invoice out of it.
  for (InvoiceEmailRow& row : queue) ASSERT_TRUE(CutInvoicePdf(row, PDFPATH.view(), "Larchmont Supply"));
  // The cut files have two pages and one, which shows that both ends of each queued range are
  // included.
  EXPECT_EQ(pageCount(MapPath(queue[0].InvoicePdfFile).string()), 2);
  EXPECT_EQ(pageCount(MapPath(queue[1].InvoicePdfFile).string()), 1);
}

// A billing row of kind "P" is planted before the trade run, whose own rows are of kind "T". It
// shows that clearing the queue goes by kind and does not empty it.
TEST_F(StandardLayoutTest, APdfOrAPrintWithoutMailTakesTheRunsRowsOutOfTheMailQueue) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  InvoiceEmailRow billing;
  billing.Kind = "P";
  ThisThreadPrintRun().InvoiceEmailQueue.push_back(billing);
  std::filesystem::path chosen = pdfFolder / "batch.pdf";
  user.previewAnswer = PreviewAnswer::Pdf;
  // The file dialog is answered with a name of the test's own, so the PDF lies there and not under
  // the user's default name.
  user.fileAnswers = {chosen.string()};
  user.messageAnswers = {2};
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_EQ(pageCount(chosen.string()), 1);
  // The progress pass's row stays; this trade run's row is gone.
  ASSERT_EQ(ThisThreadPrintRun().InvoiceEmailQueue.size(), 1u);
  EXPECT_EQ(ThisThreadPrintRun().InvoiceEmailQueue[0].Kind, "P");
}

// The invoice date is 15 February 2024, so the work counts as completed by the month's last day,
// 02/29/24 in a leap year. The amount due is 15,000.00 less 1,500.00 of retainage.
TEST_F(StandardLayoutTest, ABillingShowsItsContractAndARetentionBillingTheRetainageNowDue) {
  addJob();
  addBilling(1, 2, "B-501");
  addBilling(2, 3, "B-502");
  ASSERT_TRUE(CallProcedure("ARP13006C"));

  std::string pages = pagesShown();
  expectGoldenDump("invoice-layout-billing-pages.txt", pages);
  std::string lines = exportDumpOf();
  expectGoldenDump("invoice-layout-billing-export.txt", lines);
  for (const char* shown : {"Change Orders:", "$5,000.00", "Work Completed By", "02/29/24", "$55,000.00",
                            "Less: Retainage:", "$1,500.00", "Amount Due This Request:", "$13,500.00",
                            "Retainage Now Due:"}) {
    EXPECT_TRUE(contains(pages, shown)) << shown;
  }
  // The bars separate the export's columns, and leading bars are empty columns, so these strings
  // check the column as well as the text. The export carries the amounts without the dollar sign.
  for (const char* line : {"||BILLING\n", "|Work Completed By 02/29/24:||55,000.00\n", "|Retainage Due Now:||5,000.00\n"}) {
    EXPECT_TRUE(contains(lines, line)) << line;
  }
  // The count is asserted before the second page is taken, since indexing a missing page would be
  // undefined.
  ASSERT_EQ(user.keptPages.size(), 2u);
  std::string retentionPage = pageDumpOf({user.keptPages[1]});
  // Checked on the retention billing's own page, because the progress billing in the same run does
  // print this caption.
  EXPECT_FALSE(contains(retentionPage, "Amount Due This Request:"));
  EXPECT_TRUE(contains(retentionPage, "Retention Billing for Job: J-100 - Harbour Mill"));
}

TEST_F(StandardLayoutTest, OneInvoiceIsMailedToItsCustomerUnderASafeName) {
  addCustomer({.id = 3, .name = "Cole Masonry", .email = "ap@cole.example"});
  // The number holds a path step. In the file name ".." shrinks to "." and "/" becomes "-", so
  // "../17" ends up as ".-17".
  addTradeInvoice(17, 3, "../17", DATE(7, 1, 2025), 0);
  // The whole part is the id of the invoice row, 17, and makes this a single-invoice run, which
  // mails at once instead of queueing.
  DECIMALVARIABLE = money("17.90");
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ART13006C"));

  std::vector<std::filesystem::path> written = filesIn(pdfFolder);
  // One file directly in the PDF folder shows that the number did not lead the name into another
  // folder.
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].parent_path(), pdfFolder);
  EXPECT_EQ(written[0].filename().string(), "Invoice .-17 from Larchmont Supply.pdf");
  std::vector<std::filesystem::path> mails = filesIn(outbox);
  ASSERT_EQ(mails.size(), 1u);
  std::string mail = readFile(mails[0]);
  EXPECT_TRUE(contains(mail, "ap@cole.example"));
  // The attachment carries the same cleaned name as the file on disk.
  EXPECT_TRUE(contains(mail, "filename=\"Invoice .-17 from Larchmont Supply.pdf\""));
}

// The company prints two copies: one invoice asked for is two rows, and
// still one invoice to mail, both copies in its PDF.
TEST_F(StandardLayoutTest, OneInvoiceInTwoCopiesIsStillMailedToItsCustomer) {
  addCustomer({.id = 3, .name = "Cole Masonry", .email = "ap@cole.example"});
  // The copies are two rows with ids of their own but the same number and customer.
  // DECIMALVARIABLE names only row 17, yet row 18 prints too.
  addTradeInvoice(17, 3, "1017", DATE(7, 1, 2025), 0);
  addTradeInvoice(18, 3, "1017", DATE(7, 1, 2025), 0);
  DECIMALVARIABLE = money("17.90");
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::filesystem::path pdf = pdfFolder / "Invoice 1017 from Larchmont Supply.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // Each copy is one page, so two pages mean that both copies went into the one PDF.
  EXPECT_EQ(pageCount(pdf.string()), 2);
  std::vector<std::filesystem::path> mails = filesIn(outbox);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(contains(readFile(mails[0]), "ap@cole.example"));
}

// A customer with a contact: two addresses to choose from.
void addCustomerWithContact(ULONG id) {
  addCustomer({.id = id, .name = "Cole Masonry", .email = "ap@cole.example"});
  // A fatal failure inside addCustomer ends only that helper, so it is looked up before the
  // contact is added. The leading :: is needed because within kv::testing a plain testing:: would
  // name the project's own namespace.
  if (::testing::Test::HasFatalFailure()) return;
  CLEAR(CONTACT);
  CON.CUSTOMERID = id;
  CON.CONTACTID = 1;
  CON.FirstName = "Ann";
  CON.LastName = "Lee";
  CON.EMAIL = "ann@cole.example";
  ADD(CONTACT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

// Counts the recorded windows by their title anywhere in the record's JSON text. A change to the
// window's title has to be made here and in the pressInWindow key too, or the count drops to zero.
int recipientWindowsIn(const Recorder& shown) {
  int windows = 0;
  for (const TraceRecord& window : shown.ofKind("window"))
    windows += window.toJson().find("Select Email Recipient(s)") != std::string::npos ? 1 : 0;
  return windows;
}

// The recipients of one invoice are asked for only when the user mails it
// from the previewer; giving the choice up there mails nothing.
struct RecipientAskCase {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  PreviewAnswer answer;
  const char* button;  // pressed in "Select Email Recipient(s)"
  int windows;
  std::size_t mails;
};

class StandardLayoutRecipients : public StandardLayoutTest,
                                 public ::testing::WithParamInterface<RecipientAskCase> {};

TEST_P(StandardLayoutRecipients, AreAskedForOnlyWhenTheInvoiceIsMailed) {
  addCustomerWithContact(3);
  addTradeInvoice(17, 3, "1017", DATE(7, 1, 2025), 0);
  DECIMALVARIABLE = money("17.90");
  user.previewAnswer = GetParam().answer;
  // The press is set for every case but takes effect only if the window opens; in the printed and
  // closed cases it stays unused.
  user.pressInWindow["Select Email Recipient(s)"] = GetParam().button;
  ASSERT_TRUE(CallProcedure("ART13006C"));
  // Window and mail are counted separately because cancelling the choice opens the window once and
  // still sends nothing.
  EXPECT_EQ(recipientWindowsIn(shown), GetParam().windows);
  std::vector<std::filesystem::path> mails = filesIn(outbox);
  ASSERT_EQ(mails.size(), GetParam().mails);
  // Nobody is picked in the window, so PROCEED alone has to reach the customer's own address.
  if (!mails.empty()) EXPECT_TRUE(contains(readFile(mails[0]), "ap@cole.example"));
}

INSTANTIATE_TEST_SUITE_P(
    OneInvoice, StandardLayoutRecipients,
    ::testing::Values(RecipientAskCase{"Printed", PreviewAnswer::Print, "?PROCEED", 0, 0},
                      RecipientAskCase{"Closed", PreviewAnswer::Close, "?PROCEED", 0, 0},
                      RecipientAskCase{"MailedToTheChosen", PreviewAnswer::Email, "?PROCEED", 1, 1},
                      RecipientAskCase{"MailCancelledInTheChoice", PreviewAnswer::Email, "?CANCEL", 1, 0}),
    [](const ::testing::TestParamInfo<RecipientAskCase>& info) { return std::string(info.param.name); });

// Two invoices of different customers in a single reprint have no common recipient, so the PDF
// with both is written but mailed to nobody.
TEST_F(StandardLayoutTest, AReprintOfManyInvoicesMailsNoneOfThemWhole) {
  addCustomer({.id = 3, .name = "Cole Masonry", .email = "ap@cole.example"});
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  addTradeInvoice(2, 3, "1002", DATE(7, 1, 2025), 0);
  DECIMALVARIABLE = money("99.99");
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_TRUE(filesIn(outbox).empty());
  // The mail request is taken back, while both invoices stay queued by their pages, as after a
  // batch run.
  EXPECT_EQ(EMAILME, 0);
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "Invoice ABC.pdf"));
  EXPECT_EQ(ThisThreadPrintRun().InvoiceEmailQueue.size(), 2u);
  // The user who asked for the mail is told that none was sent.
  std::vector<std::string> texts = messageTexts();
  // Looks for a part of the message among all that were shown, so other messages and the rest of
  // the wording do not matter.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const std::string& t) { return contains(t, "the PDF is written, but not e-mailed"); }),
            texts.end());
}

// The company prints two copies: a reprint of one invoice is two rows, and
// still one invoice, mailed to its customer.
TEST_F(StandardLayoutTest, AReprintOfOneInvoiceInTwoCopiesIsMailed) {
  // The counterpart of the reprint of two invoices: here the rows share number and customer, so
  // they count as one invoice and the mail goes out.
  addCustomer({.id = 3, .name = "Cole Masonry", .email = "ap@cole.example"});
  addTradeInvoice(17, 3, "1017", DATE(7, 1, 2025), 0);
  addTradeInvoice(18, 3, "1017", DATE(7, 1, 2025), 0);
  DECIMALVARIABLE = money("99.99");
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::vector<std::filesystem::path> mails = filesIn(outbox);
  ASSERT_EQ(mails.size(), 1u);
  std::string mail = readFile(mails[0]);
  EXPECT_TRUE(contains(mail, "ap@cole.example"));
  EXPECT_TRUE(contains(mail, "filename=\"Invoice 1017 from Larchmont Supply.pdf\""));
}

// A run without rows still counts as called. It says so in one message and leaves no preview, no
// PDF and no queued mail behind.
TEST_F(StandardLayoutTest, AUserWithoutPrintRowsIsToldThereIsNothingToPrint) {
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_TRUE(user.previews.empty());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
  EXPECT_EQ(user.messages[0].text, "The primary file has no records!");
  EXPECT_TRUE(filesIn(pdfFolder).empty());
  EXPECT_TRUE(ThisThreadPrintRun().InvoiceEmailQueue.empty());
}

struct PastDueCase {
  const char* name;
  int daysLate;
  const char* days;  // nullptr: no box
};
// GoogleTest finds this by the argument's namespace and shows the case's name in messages; without
// it the struct would print as raw bytes.
void PrintTo(const PastDueCase& c, std::ostream* os) { *os << c.name; }

class PastDueBox : public StandardLayoutTest, public ::testing::WithParamInterface<PastDueCase> {};

TEST_P(PastDueBox, CountsTheDaysSinceTheDueDate) {
  // Counted back from the pinned today: ten days late is a due date of 5 June 2025. With 0 the
  // invoice is due today, and the stamp starts only on the day after.
  addTradeInvoice(5, 1, "1005", TODAY() - GetParam().daysLate, 0);
  ARIP.Posted = 1;
  DECIMALVARIABLE = money("5.10");
  ThisThreadPrintRun().PrintPastDueStamp = 1;
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::string pages = pagesShown();
  if (GetParam().days) {
    EXPECT_TRUE(contains(pages, "PAST DUE"));
    // The bracket in front and the line end behind make the match exact: "1 DAY" would otherwise
    // also be found in "1 DAYS" or "11 DAYS".
    EXPECT_TRUE(contains(pages, std::string("] ") + GetParam().days + "\n")) << pages;
  } else {
    EXPECT_FALSE(contains(pages, "PAST DUE"));
    // Looks for the bare word, so neither the singular nor the plural of the count may be left
    // behind without its box.
    EXPECT_FALSE(contains(pages, "DAY"));
  }
}

INSTANTIATE_TEST_SUITE_P(Stamp, PastDueBox,
                         ::testing::Values(PastDueCase{"TenDays", 10, "10 DAYS"}, PastDueCase{"OneDay", 1, "1 DAY"},
                                           PastDueCase{"DueToday", 0, nullptr}),
                         [](const auto& info) { return info.param.name; });

// The totals of one trade invoice, changed from the plain invoice of
// addTradeInvoice (120.00 of lines, 8.00 tax, 10.00 freight).
struct TotalsCase {
  const char* name;
  // Edits the invoice in the ARIP buffer, between the test's GET and PUT. The test body runs it,
  // not the case's construction, since no files are open when the cases are built.
  std::function<void()> change;
  std::vector<std::string> shown;
  std::vector<std::string> absent;
};
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

class TradeTotals : public StandardLayoutTest, public ::testing::WithParamInterface<TotalsCase> {};

// The changes leave ARIP.Amount at 138.00. Totals such as 880.00, 100.00 and 130.00 therefore show
// that the printed total is added up from the parts and not read from that field.
TEST_P(TradeTotals, PrintOneAmountDueThatTheLinesAddUpTo) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  ARIP.RecordID = 1;
  GET(ARINVPRT, ARIP.KEYRECORDID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  GetParam().change();
  PUT(ARINVPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::string pages = pagesShown();
  for (const std::string& text : GetParam().shown) EXPECT_TRUE(contains(pages, text)) << text << "\n" << pages;
  // The absent texts matter as much as the shown ones: a caption printed beside its replacement
  // would pass the first loop.
  for (const std::string& text : GetParam().absent) EXPECT_FALSE(contains(pages, text)) << text << "\n" << pages;
}

INSTANTIATE_TEST_SUITE_P(
    Invoice, TradeTotals,
    ::testing::Values(
        // Profit 100.00 on 780.00 (782.00 of lines, 8.00 tax, 25.00 misc,
        // 10.00 freight, 45.00 retention): the misc charge stays on the
        // other-charge line with the profit, and the total holds both.
        TotalsCase{"ProfitAndMiscCharge",
                   [] {
                     // The base is 782.00 + 8.00 + 25.00 + 10.00 - 45.00 = 780.00. The profit is
                     // 100 / 780 = 12.8%, its line shows 100.00 + 25.00, and the total is 780.00 +
                     // 100.00.
                     ARIP.MiscCharge = money("25.00");
                     ARIP.Profit = money("100.00");
                     ARIP.Retention = money("45.00");
                     ARIP.RetentionRate = 5;
                     ARIP.PreTaxAmount = money("782.00");
                   },
                   {"12.8% PROFIT: [8200] 125.00", "5% RETENTION: [8200] 45.00", "TOTAL: [8200] $880.00"},
                   {"OTHER:"}},
        // A profit on an invoice of nothing else: no percent to divide out.
        TotalsCase{"ProfitAlone",
                   [] {
                     ARIP.Profit = money("100.00");
                     // Minus 18.00 cancels the 8.00 of tax and the 10.00 of freight, so the base
                     // for the percent is exactly zero and the caption has to start with PROFIT.
                     ARIP.PreTaxAmount = money("-18.00");
                   },
                   {"] PROFIT: [8200] 100.00", "TOTAL: [8200] $100.00"},
                   {"%  PROFIT", "OTHER:"}},
        TotalsCase{"ExemptShowsTheCode",
                   [] { ARIP.TaxCode = "Exempt"; },
                   {"[8200] Exempt", "TOTAL: [8200] $138.00"},
                   {"[8200] 8.00\n"}},
        TotalsCase{"Discount",
                   [] {
                     ARIP.Discount = money("2.40");
                     // The offer ended four days before the pinned today and is still printed: the
                     // discount amount decides, not the date.
                     ARIP.DiscountExpires = DATE(6, 11, 2025);
                   },
                   {"You may take a discount of: [3300] 2.40", "If paid in full by: [3300] 06/11/25"},
                   {}},
        TotalsCase{"NoDiscountNoMessagesNorDate",
                   [] { ARIP.DiscountExpires = DATE(6, 11, 2025); },
                   {"TOTAL: [8200] $138.00"},
                   {"discount", "paid in full", "06/11/25"}},
        TotalsCase{"UntaxedInvoiceMarksNoLine",
                   [] {
                     // The first line is still flagged taxable and the company marks such lines,
                     // so the missing T comes from the invoice having no tax. The total is 120.00
                     // + 10.00.
                     ARIP.Tax1 = 0;
                     ARIP.Tax2 = 0;
                     ARIP.Tax3 = 0;
                     ARIP.TaxRate1 = 0;
                     ARIP.TaxRate2 = 0;
                     ARIP.TaxRate3 = 0;
                   },
                   {"SALES TAX: [8200] 0.00", "TOTAL: [8200] $130.00"},
                   {"[5750] T ", "TAXABLE TOTAL"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(StandardLayoutTest, UnitPricesShowTheDecimalsTheInvoiceNeeds) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  // One price needs one decimal, the next one three. The widest need sets the decimals of the
  // whole column, so 50.00 prints as 50.000 and 12.5 as 12.500.
  addLine(1901, 1, {"2", "12.5", "25.00", 0});
  addLine(1902, 1, {"1", "3.125", "3.13", 0});
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::string pages = pagesShown();
  for (const char* price : {"[7000] 50.000", "[7000] 12.500", "[7000] 3.125"}) {
    EXPECT_TRUE(contains(pages, price)) << price << "\n" << pages;
  }
  // The quantity column does not follow the prices: 2 stays without decimals.
  EXPECT_TRUE(contains(pages, "[1100] 2 [1200] TON"));
}

TEST_F(StandardLayoutTest, ACancelConfirmedWhilePrintingDirectlyPrintsNothing) {
  // Thirty invoices keep the run going long enough for the cancel to arrive in the middle of it.
  // The temporary string behind c_str() lives until the call is over.
  for (ULONG id = 1; id <= 30; ++id) addTradeInvoice(id, 1, std::to_string(1000 + id).c_str(), DATE(7, 1, 2025), 0);
  // Without the preview the pages would go straight to the spool folder, which is why an empty
  // spool shows that nothing was printed.
  GLO.PRINTPREVIEW = 0;
  user.cancelAfterTicks = 1;
  user.messageAnswers = {1};
  ASSERT_TRUE(CallProcedure("ART13006C"));
  // A completed run leaves 1 here, as the batch test expects, so callers can tell a cancelled run
  // from a finished one.
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_TRUE(filesIn(spool).empty());
}

TEST_F(StandardLayoutTest, ChangeOrdersAndTheJobNotePrintOnlyWhereTheJobAsksForThem) {
  addJob();
  addBilling(1, 2, "B-501");
  // Quantity and price are zero and only the amount is set, so 2,500.00 can reach the page only by
  // way of this line's amount.
  addLine(11, 1, {"0", "0", "2500.00", 0});
  // Only the second note is expected. The first has no E among its letters, and the third has one
  // but comes after a note that already had it.
  for (const auto& [id, letters, text] : {std::tuple{1u, "A", "Gate code 4411"}, std::tuple{2u, "EA", "Bill the owner's rep"},
                                          std::tuple{3u, "E", "Second billing note"}}) {
    CLEAR(NOTES);
    NOTE.RECORDID = id;
    NOTE.Filename = "JCHeader";
    NOTE.EntityID = "J-100";
    NOTE.OPTIONS = letters;
    NOTE.NOTE = text;
    ADD(NOTES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  ASSERT_TRUE(CallProcedure("ARP13006C"));
  std::string withoutList = pagesShown();
  EXPECT_TRUE(contains(withoutList, "Bill the owner's rep"));
  EXPECT_FALSE(contains(withoutList, "Gate code"));
  EXPECT_FALSE(contains(withoutList, "Second billing note"));
  EXPECT_FALSE(contains(withoutList, "2,500.00"));

  // The run may have closed the job file, so it is opened again before the row is changed.
  if (!IsOpen(JCHEADER)) OPEN(JCHEADER);
  JCH.JobID = "J-100";
  GET(JCHEADER, JCH.KEYJOBID);
  JCH.ListChangeOrdersOnBillings = 1;
  PUT(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Without this the second check could read pages of the first run.
  user.keptPages.clear();
  ASSERT_TRUE(CallProcedure("ARP13006C"));
  // The same billing line, absent before, now prints: the job's switch alone makes the difference.
  EXPECT_TRUE(testsupport::figureBeside(pagesShown(), "Gravel, per ton", "2,500.00"));
}

// The company name's place on the first page, or none when it is hidden.
std::optional<std::pair<int, int>> companyNamePlace(const std::vector<std::string>& pages) {
  for (const pages::TextItem& item : textOf(pages)) {
    if (item.page == 1 && item.text == "Larchmont Supply") return std::pair{item.x, item.y};
  }
  return std::nullopt;
}

TEST_F(StandardLayoutTest, TheLogoMovesOrHidesTheLetterheadAsItsPlacementSays) {
  struct Case {
    const char* placement;
    const char* textPosition;
    ULONG scale;
    std::optional<std::pair<int, int>> name;
  };
  // "N" leaves the name at its own place and "L" hides it. Under a logo the name moves down with
  // the scale: 1250 at 100 and 825 at 50, which is 425 less. At 300 it stands as at 100, so a logo
  // is not enlarged past its box.
  const Case cases[] = {
      {"N", "", 100, std::pair{300, 300}},      {"C", "Left", 100, std::pair{880, 300}},
      {"C", "Above", 100, std::pair{2400, 1250}}, {"C", "Above", 50, std::pair{2400, 825}},
      {"C", "Above", 300, std::pair{2400, 1250}}, {"L", "", 100, std::nullopt},
  };
  CLEAR(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  // The company's format has to equal the image's STRINGID below, or the logo would not belong to
  // this layout.
  SYS.InvoiceFormat = "13006C";
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  ULONG record = 0;
  for (const Case& c : cases) {
    if (!IsOpen(IMAGES)) OPEN(IMAGES);
    // Empties the table so that each case has exactly one logo to find; the file is opened first
    // because the run before may have closed it.
    EMPTY(IMAGES);
    CLEAR(IMAGES);
    IMG.RECORDID = ++record;
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    // Takes no argument and works on the image record's buffer, so the file name has to be set
    // before it and the row added after it.
    STOREIMAGEFILE();
    IMG.Type = "ARInvoice";
    IMG.STRINGID = "13006C";
    IMG.PLACEMENT = c.placement;
    IMG.TEXTPOSITION = c.textPosition;
    IMG.SCALE = c.scale;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    user.keptPages.clear();
    ASSERT_TRUE(CallProcedure("ART13006C"));
    EXPECT_EQ(companyNamePlace(user.keptPages), c.name) << c.placement << c.textPosition << c.scale;
  }
  // A logo that could not be drawn shows an exclamation message. Checking for none keeps the "N"
  // case and the others from passing without a usable picture.
  EXPECT_TRUE(std::none_of(user.messages.begin(), user.messages.end(),
                           [](const MessageRequest& m) { return m.icon == "Exclamation"; }))
      << "the logo could not be drawn";
}

// A draw invoice's lines: contract amount, the three percentages and the
// amount of the draw.
void addDrawLines(ULONG invoice) {
  CLEAR(ARDETPRT);
  // The ids start at 101 within the invoice's thousand, clear of the two item lines that
  // addTradeInvoice wrote.
  ARDP.RecordID = invoice * 1000 + 101;
  ARDP.InvoiceID = invoice;
  ARDP.UserID = "ABC";
  ARDP.Description = "Foundations";
  ARDP.ContractAmount = money("10000.00");
  // A quarter of 10,000.00 gives the line's 2,500.00. Current and complete percent are equal and
  // no prior percent is set, so this is the first draw.
  ARDP.CurrentPercent = money("25.00");
  ARDP.PercentComplete = money("25.00");
  ARDP.Amount = money("2500.00");
  ARDP.Taxable = 1;
  ADD(ARDETPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARDETPRT);
  ARDP.RecordID = invoice * 1000 + 102;
  ARDP.InvoiceID = invoice;
  ARDP.UserID = "ABC";
  ARDP.TextFlag = 1;
  ARDP.Text = "Pour inspected by the county";
  ADD(ARDETPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

void makeDrawInvoice(ULONG id) {
  // Expects an invoice written by addTradeInvoice without text lines, since only its two item
  // lines are taken out again.
  CLEAR(ARINVPRT);
  ARIP.RecordID = id;
  GET(ARINVPRT, ARIP.KEYRECORDID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARIP.AIADraw = 1;
  ARIP.PreTaxAmount = money("2500.00");
  // The invoice's rates on 2,500.00: 6.25% is 156.25, 1% is 25.00 and 0.75% is 18.75. With 10.00
  // of freight the amount is 2,710.00.
  ARIP.Tax1 = money("156.25");
  ARIP.Tax2 = money("25.00");
  ARIP.Tax3 = money("18.75");
  ARIP.Amount = money("2710.00");
  PUT(ARINVPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARDETPRT);
  ARDP.UserID = "ABC";
  ARDP.InvoiceID = id;
  for (ULONG record = id * 1000 + 1; record <= id * 1000 + 2; ++record) {
    ARDP.RecordID = record;
    GET(ARDETPRT, ARDP.KEYRECORDID);
    // A line that is not there is passed over, so the helper also works on an invoice whose lines
    // are gone.
    if (ERRORCODE() == 0) DELETE(ARDETPRT);
  }
  addDrawLines(id);
}

TEST_F(StandardLayoutTest, ADrawInvoicePrintsTheDrawColumnsAndTheNextInvoiceItsItemColumns) {
  // Both are needed for draw columns: this company switch and the invoice's AIADraw flag. The test
  // after this one leaves the switch off.
  setCompanySwitch(&SYSTEMSRecord::PrintDrawInvoices, 1);
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  makeDrawInvoice(1);
  // The plain invoice follows the draw one on purpose of order: its item columns show that the
  // draw columns are put back for the next invoice.
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::string pages = pagesShown();
  expectGoldenDump("invoice-layout-draw-pages.txt", pages);
  ASSERT_EQ(user.keptPages.size(), 2u);
  std::string draw = pageDumpOf({user.keptPages[0]});
  std::string plain = pageDumpOf({user.keptPages[1]});
  // The draw heads and figures, the prior percent of 0 left blank, and the
  // text line under the draw description.
  EXPECT_TRUE(contains(draw, "[300] DESCRIPTION [4100] CONTRACT AMT [4900] CUR % [5700] PRIOR % [6500] TOTAL % [8200] AMOUNT"))
      << draw;
  EXPECT_TRUE(contains(draw, "[300] Foundations [4100] 10,000.00 [4900] 25.00% [6500] 25.00% [8200] 2,500.00\n")) << draw;
  EXPECT_TRUE(contains(draw, "[300] Pour inspected by the county\n")) << draw;
  EXPECT_FALSE(contains(draw, "QTY"));
  EXPECT_TRUE(contains(plain, "[1100] QTY [1200] UNIT"));
  EXPECT_FALSE(contains(plain, "CONTRACT AMT"));
  EXPECT_TRUE(contains(plain, "[2850] Gravel, per ton"));

  std::string lines = exportDumpOf();
  EXPECT_TRUE(contains(lines, "Description|Contract Amt|Cur %|Prior %|Total %|Amount\n")) << lines;
  // The export writes the prior percent as 0.00%, whereas the page leaves that column empty.
  EXPECT_TRUE(contains(lines, "Foundations|10,000.00|25.00%|0.00%|25.00%|2,500.00\n")) << lines;
  EXPECT_TRUE(contains(lines, "Quantity|Unit|Item Number|Description|Unit Price|Extension\n")) << lines;
}

// The invoice is the same draw as before but the switch is off, so its line prints under the item
// columns and the percentages appear nowhere.
TEST_F(StandardLayoutTest, ADrawInvoicePrintsItemColumnsWhenTheCompanyDoesNotPrintDraws) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  makeDrawInvoice(1);
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::string pages = pagesShown();
  EXPECT_TRUE(contains(pages, "[1100] QTY")) << pages;
  EXPECT_FALSE(contains(pages, "CONTRACT AMT"));
  EXPECT_FALSE(contains(pages, "25.00%"));
  EXPECT_TRUE(contains(pages, "[2850] Foundations")) << pages;
}

TEST_F(StandardLayoutTest, TotalsStandAtTheirPlaceUnlessANoteTakesItBelowTheLines) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::optional<std::pair<int, int>> fixed = placeOf(user.keptPages, "SUBTOTAL:");
  ASSERT_TRUE(fixed);
  // With no note queued the totals keep their place at the foot, however few lines there are.
  EXPECT_EQ(fixed->second, 8300);
  EXPECT_FALSE(placeOf(user.keptPages, "Call before delivery"));

  // Queued between the two runs, so the same invoice is printed once without the note and once
  // with it.
  ThisThreadPrintRun().InvoiceNotesQueue.push_back(PrintedInvoiceNote{"Call before delivery", 1});
  user.keptPages.clear();
  ASSERT_TRUE(CallProcedure("ART13006C"));
  std::optional<std::pair<int, int>> below = placeOf(user.keptPages, "SUBTOTAL:");
  std::optional<std::pair<int, int>> note = placeOf(user.keptPages, "Call before delivery");
  ASSERT_TRUE(below);
  ASSERT_TRUE(note);
  // Right below the two lines (3700 + 2 x 170, the totals' first row 150
  // into their band), at the same column; the note at its own place.
  EXPECT_EQ(*below, (std::pair{fixed->first, 4190}));
  EXPECT_EQ(*note, (std::pair{5300, 8400}));
  EXPECT_EQ(user.keptPages.size(), 1u);
}

TEST_F(StandardLayoutTest, TheCompanysCurrencyPictureShowsOnEveryAmountDue) {
  // The settings are written before the first run, which still prints the dollar sign. That
  // separates having a currency from asking for it.
  IniFile settings(root / "settings" / "zunar.INI");
  ASSERT_TRUE(settings.put("Currency", "Symbol", "EUR")) << settings.lastError();
  ASSERT_TRUE(settings.put("Currency", "Position", "After")) << settings.lastError();
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_TRUE(contains(pagesShown(), "TOTAL: [8200] $138.00")) << "only when the company asks for it";

  setCompanySwitch(&SYSTEMSRecord::CurrencyPictures, 1);
  user.keptPages.clear();
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_TRUE(contains(pagesShown(), "TOTAL: [8200] 138.00 EUR")) << pagesShown();

  reopenFiles();
  addJob();
  addBilling(3, 2, "B-501");
  addBilling(4, 3, "B-502");
  // Takes the trade invoices out so that only the two billings remain among the user's rows for
  // the billing run.
  CLEAR(ARINVPRT);
  for (ULONG id : {1u, 2u}) {
    ARIP.RecordID = id;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    if (ERRORCODE() == 0) DELETE(ARINVPRT);
  }
  user.keptPages.clear();
  ASSERT_TRUE(CallProcedure("ARP13006C"));
  std::string billings = pagesShown();
  for (const char* amount : {"13,500.00 EUR", "5,000.00 EUR"}) EXPECT_TRUE(testsupport::figureIn(billings, amount));
  // The dollar form must be gone from the amount due, while the contract amount checked next keeps
  // its dollar sign: only amounts due change.
  EXPECT_FALSE(contains(billings, "$13,500.00"));
  // The other amounts keep the layout's own pictures.
  EXPECT_TRUE(testsupport::figureIn(billings, "$100,000.00"));
}

// A layout of a pre-printed form: its drawing of the form lies in
// FORMGROUP, the data beside it.
constexpr std::string_view PreprintedSampleLayout = R"(module "zunar$zunarlayoutsample"

report "P1$REPORT"
  title "Pre-printed sample"
  font "Arial" 8 charset=0 color=0 style=400
  attributes thous letter
  at 300,3000,7900,6000
  control 1 FORM at=0,0,8500,11000
  control 2 GROUP use=?FORMGROUP parent=1 at=0,0,8500,2000 hide
  control 3 PROMPT "INVOICE" parent=2 at=5200,300,3000,_ right
  control 4 STRING "@s50" use=?CONAME var=STRING(50) parent=2 at=300,300,2000,_
  control 5 IMAGE use=?IMAGE1 parent=2 at=2400,300,1500,850 hide
  control 6 DETAIL use=?DETAIL at=0,0,7900,200
  control 7 STRING "@s15" use=?ARIP:InvoiceNo var=STRING(15) parent=6 at=0,0,1500,_
end
)";
// Constructed at program start, so the layout can be found by its module and report name before a
// test runs the report.
const LayoutRegistration registerPreprintedSample("layouts/zunarlayoutsample/PreprintedSample.txt",
                                                  PreprintedSampleLayout);

class PreprintedSampleReport : public StandardLayoutRun {
public:
  // The names have to match the module line and the registered file name of the sample layout, or
  // the report would not find it.
  PreprintedSampleReport() : StandardLayoutRun("PreprintedSample", "zunar$zunarlayoutsample", 1, true) {
    PrintsOnPreprintedForm = true;
  }
  // Written again for each invoice, so after a run it holds the answer given for the last one.
  bool formShown = false;

protected:
  void PrintInvoice() override {
    formShown = ShowsFormArtwork();
    report().print("?DETAIL");
  }
};

TEST_F(StandardLayoutTest, APreprintedFormGetsItsDrawingAndLogoOnlyWhenPreviewedForMail) {
  CLEAR(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  // Equal to the image's STRINGID below, which ties the logo to this format.
  SYS.InvoiceFormat = "9050";
  PUT(SYSTEMS);
  CLEAR(IMAGES);
  IMG.RECORDID = 1;
  IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
  STOREIMAGEFILE();
  IMG.Type = "ARInvoice";
  IMG.STRINGID = "9050";
  IMG.PLACEMENT = "C";
  IMG.TEXTPOSITION = "Left";
  IMG.SCALE = 100;
  ADD(IMAGES);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);

  // The third pass goes back to the stock after a preview, to show that the drawing does not stick
  // from one run to the next. Each pass builds its own report.
  for (BYTE preview : {BYTE(0), BYTE(1), BYTE(0)}) {
    ThisThreadPrintRun().PreviewForEmail = preview;
    user.keptPages.clear();
    PreprintedSampleReport report;
    report.Run();
    ASSERT_EQ(user.keptPages.size(), 2u);
    std::string pages = pagesShown();
    bool shown = preview == 1;
    EXPECT_EQ(report.formShown, shown);
    // The data stands at the same height with and without the drawing, since it has to meet the
    // boxes on the stock.
    EXPECT_TRUE(contains(pages, "p1 y3000: [300] 1001\n")) << pages;
    EXPECT_TRUE(contains(pages, "p2 y3000: [300] 1002\n")) << pages;
    // The drawing on every page of the run, or on none.
    EXPECT_EQ(contains(pages, "p1 y300: ") && contains(pages, "p2 y300: "), shown) << pages;
    EXPECT_EQ(contains(pages, "INVOICE"), shown) << pages;
    // The logo moves the letterhead when it is loaded.
    EXPECT_EQ(placeOf(user.keptPages, "Larchmont Supply"),
              shown ? std::optional(std::pair{880, 300}) : std::nullopt);
  }
}

// A customer's own logo (its number in QualifierField) serves its single
// invoices only; placed "L" it takes the letterhead's place.
TEST_F(StandardLayoutTest, ASingleInvoiceCarriesItsCustomersOwnLogo) {
  ARC.CustomerID = 1;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // The field is text and the image's NUMERICID a number; "7" and 7 are what link the customer to
  // the logo.
  ARC.QualifierField = "7";
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(IMAGES);
  IMG.RECORDID = 1;
  IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
  STOREIMAGEFILE();
  // A type of its own, apart from the company's "ARInvoice" logo, and without a format in
  // STRINGID.
  IMG.Type = "AltARInvoice";
  IMG.NUMERICID = 7;
  // This placement hides the company's name, so its absence is the sign that the customer's logo
  // was used.
  IMG.PLACEMENT = "L";
  IMG.SCALE = 100;
  ADD(IMAGES);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);

  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_TRUE(placeOf(user.keptPages, "Larchmont Supply")) << "a batch run keeps the company's letterhead";

  // Whole part 1 names invoice 1 and turns the same row from a batch into a single invoice.
  DECIMALVARIABLE = money("1.90");
  CLEAR(ARCUST);  // the buffer holds no customer, or another one, before the run
  user.keptPages.clear();
  ASSERT_TRUE(CallProcedure("ART13006C"));
  EXPECT_FALSE(placeOf(user.keptPages, "Larchmont Supply")) << pagesShown();
}

// Needs no files or fixture, as it only compares strings. Each ".." becomes "." and each slash,
// backslash or colon becomes "-"; single dots and spaces stay, so an ordinary name comes back
// unchanged.
TEST(SafeFileNamePart, NothingLeadsOutOfTheFolder) {
  EXPECT_EQ(SafeFileNamePart("Invoice ../17 from A/B: C.pdf"), "Invoice .-17 from A-B- C.pdf");
  EXPECT_EQ(SafeFileNamePart("..\\..\\x"), ".-.-x");
  EXPECT_EQ(SafeFileNamePart("Invoice 1001.pdf"), "Invoice 1001.pdf");
}

}  // namespace
}  // namespace kv::testing::standardlayouts
