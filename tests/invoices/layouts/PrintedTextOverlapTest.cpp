// Every standard report of the demo company printed as the user previews
// it, with the long values real companies have (long customer names and
// contacts, wide phone numbers, long sales representatives, terms and order
// numbers, a discount, amounts in the millions): no text of a page runs into
// another and no rule of a page cuts through a text, so every caption and
// figure can be read as printed. The invoice forms print the demo's batch of
// a trade invoice, a progress billing and a retention billing, the
// pre-printed forms previewed whole.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/PrintedPageCheck.h"

namespace kv::testing {
namespace PrintedTextOverlapTestInternal {

// The demo's batch holding one invoice of each kind.
constexpr USHORT Batch = 33;

// A report and how the user asks for it: what its caller sets and calls,
// and the button the user presses in the window it opens first (if any).
struct StandardReport {
  const char* name;
  std::function<void()> ask;
  const char* window = "";
  const char* button = "";
};

void run(const char* procedure, const char* reportFilter) {
  REPORTFILTER = reportFilter;
  CallProcedure(procedure);
}

// A saved aging or history format run in another layout and orientation.
void runAs(const char* procedure, ULONG format, const char* layout, const char* orientation) {
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = format;
  GET(ARLIMITS, ARLIMITSRecord::KEYLIMITID);
  ARL.REPORTFORMAT = layout;
  ARL.ORIENTATION = orientation;
  PUT(ARLIMITS);
  CLOSE(ARLIMITS);
  run(procedure, std::to_string(format).c_str());
}

// Tags receipt batches, as the receipts list does before it prints them.
void tagBatches(std::initializer_list<LONG> batches) {
  TAGQUE.Free();
  for (LONG batch : batches) {
    TAGQUE.ID = batch;
    TAGQUE.Add();
  }
}

// The demo's receipt batches 60 and 61, for their deposit tickets.
void depositTickets() {
  tagBatches({60, 61});
  CallProcedure("PrintDepositTicket");
}

// The proof listing of the demo's receipt batches of the user.
void receiptsProof() {
  tagBatches({50, 51, 60, 61});
  run("PrintARReceiptsProof", "34");
}

// The cash receipt of the demo's posted receipt 5001, asked for by its ID.
void cashReceipt() {
  DECIMALVARIABLE = *Decimal::parse("5001");
  CallProcedure("CREATEARINVPRTREC");
  CallProcedure("PrintCashReceipt");
}

// The notes of customer 1, as its form asks for them.
void customerNotes() {
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  JOBFIELD = "Customer";
  run("LimitPrintNotes", "1");
}

const StandardReport Reports[] = {
    {"aging, detail", [] { run("PrintARAging", "11"); }},
    {"history, detail", [] { run("PrintARHistory", "12"); }},
    {"open as of, detail", [] { run("PrintAROpenAsOf", "21"); }},
    {"aging, summary, landscape", [] { runAs("PrintARAging", 11, "S", "L"); }},
    {"aging, totals", [] { runAs("PrintARAging", 11, "T", "P"); }},
    {"history, summary, landscape", [] { runAs("PrintARHistory", 12, "S", "L"); }},
    {"statements", [] { run("PrintARStatement", "31"); }},
    {"receipts proof listing", receiptsProof},
    {"cash receipt", cashReceipt},
    {"deposit tickets", depositTickets},
    {"customer notes", customerNotes},
    {"customer envelope", [] { run("BrowseEnvelope", "ARCust    1"); }, "Print Envelope/Label", "?PRINT"},
};

struct Form {
  const char* code;
  bool preprinted;  // asks whether to print on the form or preview it whole
};

const Form Forms[] = {{"13006C", false}, {"13006PF", false}, {"13006", true},     {"9050", true},
                      {"Blank Page", false}, {"9040", true},  {"13405", true}};

Decimal amount(const char* text) { return *Decimal::parse(text); }

class PrintedTextOverlap : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    lengthenCustomers();
    lengthenPostedInvoices();
    lengthenBatchInvoices();
  }

  // The widest names, contacts and numbers the customer's fields hold.
  void lengthenCustomers() {
    open(ARCUST);
    SET(ARCUST);
    for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
      ARC.CustomerName = "Wyndham-Montgomery Mechanical & Masonry Works, LLC";
      ARC.Phone = "(937) 555-0142 x4821";
      ARC.Fax = "(937) 555-0199 x4822";
      ARC.Contact = "Maximilian Worthington-Wadsworth III";
      PUT(ARCUST);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    close(ARCUST);
  }

  // Long sales representatives and amounts in the millions on the posted
  // invoices the aging and history reports list.
  void lengthenPostedInvoices() {
    open(ARINV);
    SET(ARINV);
    for (NEXT(ARINV); ERRORCODE() == 0; NEXT(ARINV)) {
      ARI.SalesRep = "Margaret Wellington-Hawthorne";
      if (ARI.Amount > Decimal() && (ARI.CustomerID == 1 || ARI.CustomerID == 3)) {
        ARI.Amount = ARI.Amount + amount("1888888.00");
        ARI.PreTaxAmount = ARI.PreTaxAmount + amount("1888888.00");
      }
      PUT(ARINV);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    close(ARINV);
  }

  // The invoices of the batch with every heading field filled to its width
  // and an early-payment discount.
  void lengthenBatchInvoices() {
    open(ARINVB);
    SET(ARINVB);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) {
      if (ARIB.BatchNo.str() != std::to_string(Batch)) continue;
      ARIB.SalesRep = "Margaret Wellington-Hawthorne";
      ARIB.Terms = "2% 10 Net 30 Days EOM";
      ARIB.PurchaseOrderID = "PO-2026-0048213";
      ARIB.WorkOrder = "WO-2026-0007731";
      ARIB.Description = "Boiler room retrofit, north wing, phase 2";
      ARIB.DISCOUNT = amount("1234.56");
      ARIB.DISCOUNTEXPIRES = DATE(2, 28, 2026);
      PUT(ARINVB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    close(ARINVB);
  }

  void printOn(const Form& form) {
    open(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = Batch;
    GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARB.InvoiceFormat = form.code;
    PUT(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(ARBATCH);
  }

  // Runs a report as the demo's user with the previewer closed; the pages
  // the previewer showed.
  std::vector<std::filesystem::path> previewed(const std::string& folder, const std::function<void()>& run,
                                               std::deque<int> answers = {},
                                               std::map<std::string, std::string> presses = {}) {
    AnsweringUser user;
    user.pressInWindow = std::move(presses);
    user.keepFolder = root / "kept" / folder;
    user.messageAnswers = std::move(answers);
    std::filesystem::create_directories(user.keepFolder);
    CloseIdleConnections();
    std::thread worker([&] {
      UiSession session(user);
      ScopedUiSession scope(session);
      UserID = "ADM";
      CompanyName = "Redstone Builders Supply & Rental Co., Inc.";
      GLO.PRINTPREVIEW = 1;
      DECIMALVARIABLE = 0;
      run();
      for (File* f : File::all()) {
        while (IsOpen(*f)) CLOSE(*f);
      }
      CloseIdleConnections();
    });
    worker.join();
    return {user.keptPages.begin(), user.keptPages.end()};
  }
};

TEST_F(PrintedTextOverlap, NoTextOfAStandardReportRunsIntoAnotherOrUnderARule) {
  for (const StandardReport& report : Reports) {
    SCOPED_TRACE(report.name);
    std::map<std::string, std::string> presses;
    if (*report.window) presses[report.window] = report.button;
    std::vector<std::filesystem::path> pages = previewed(report.name, report.ask, {}, presses);
    EXPECT_FALSE(pages.empty());
    for (const std::string& found : kv::testsupport::illegibleTexts(pages)) ADD_FAILURE() << found;
  }
}

TEST_F(PrintedTextOverlap, NoTextOfAnInvoiceFormRunsIntoAnotherOrUnderARule) {
  for (const Form& form : Forms) {
    SCOPED_TRACE(form.code);
    printOn(form);
    if (HasFatalFailure()) return;
    // "&Preview": the whole form is drawn.
    std::deque<int> answers;
    if (form.preprinted) answers = {2};
    std::vector<std::filesystem::path> pages = previewed(form.code, [] {
      TAGQUE.Free();
      TAGQUE.ID = Batch;
      TAGQUE.Add();
      CallProcedure("ARINVOICESERVER");
    }, answers);
    // The trade invoice's pages and the two billings' pages.
    ASSERT_GE(pages.size(), 3u);
    for (const std::string& found : kv::testsupport::illegibleTexts(pages)) ADD_FAILURE() << found;
  }
}

}  // namespace PrintedTextOverlapTestInternal
}  // namespace kv::testing
