// The print road as a user runs it with the korvane program on the demo
// company (format "13006PF", numbering from 1006): the print options over
// tagged batches, the reprint of a customer's posted invoices and the date
// change, each checked by what `korvane dump` shows afterwards. The layouts
// are reached by name; the program's notice names the layout it looked for.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

class PrintWindowsRun : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    open(ARBATCH);
    addBatch(40, "");
    addBatch(41, "default");
    close(ARBATCH);
  }

  static void addBatch(USHORT id, const char* format) {
    CLEAR(ARBATCH);
    ARB.BatchID = id;
    ARB.SortID = id;
    ARB.UserID = "ADM";
    ARB.Description = "Printing";
    ARB.InvoiceFormat = format;
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  void addInvoices(USHORT batch, std::initializer_list<std::pair<ULONG, const char*>> invoices, LONG date = 0,
                   LONG due = 0) {
    open(ARINVB);
    for (const auto& [id, number] : invoices) {
      CLEAR(ARINVB);
      ARIB.InvoiceID = id;
      ARIB.BatchNo = std::to_string(batch);
      ARIB.InvoiceNo = number;
      ARIB.CustomerID = 9;
      ARIB.Description = "Print run " + std::to_string(id);
      ARIB.INVOICEDATE = date;
      ARIB.DUEDATE = due;
      ADD(ARINVB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    close(ARINVB);
  }

  void setCounter(ULONG next) {
    open(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.NextInvoiceNo = next;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(SYSTEMS);
  }

  FormRun runProcedure(const std::string& procedure, const std::string& script, const std::string& user = "ADM") {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", procedure, "--data", data.string(), "--user", user, "--today", "2026-01-15",
                         "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  std::string invoiceNo(ULONG id) { return field("ARINVB", "ARIB:InvoiceID=" + std::to_string(id), "InvoiceNo"); }
  std::string printFlag(ULONG id) { return field("ARINVB", "ARIB:InvoiceID=" + std::to_string(id), "PrintFlag"); }

  // A run of the print window whose printer is the environment's.
  FormRun printWithPrinter(const std::string& script, const std::vector<std::pair<std::string, std::string>>& printer) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "LimitPrintInvoices", "--data", data.string(), "--user", "ADM", "--today",
                         "2026-01-15", "--script", file.string(), "--trace", trace.string()},
                        printer);
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }
};

// Three invoices numbered "9", "10" and blank, all renumbered from 1001 by
// invoice number: the order is the numbers' as text, "" < "10" < "9"; each
// is flagged printed, the counter stands after the last number, and the
// trade layout of the company's format is looked for by name.
TEST_F(PrintWindowsRun, NumberingAllInvoicesOfATaggedBatchFollowsTheTextOrder) {
  addInvoices(40, {{301, "9"}, {302, "10"}, {303, ""}});
  addInvoices(1, {{304, ""}});
  setCounter(1001);
  FormRun r = runProcedure("LimitPrintInvoices", R"(global TAGQUE "40"
global GLO:PRINTPREVIEW "1"
window "Invoice Printing Limits"
expect field ?INVOICENUMBER "1,001"
select ?ASSIGNINVOICENUMBER 2
select ?INVOICESORT 1
press ?OK
preview close
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(invoiceNo(303), "1001");
  EXPECT_EQ(invoiceNo(302), "1002");
  EXPECT_EQ(invoiceNo(301), "1003");
  EXPECT_EQ(invoiceNo(304), "");
  for (ULONG id : {301, 302, 303})
    EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=" + std::to_string(id), "PrintFlag"), "1") << id;
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=304", "PrintFlag"), "0");
  EXPECT_EQ(dump("SYSTEMS").at(0)["NextInvoiceNo"], "1004");
  // No progress billing was tagged: the progress layout is never looked for.
  EXPECT_EQ(r.trace.find("ARP13006Formatted"), std::string::npos);
  EXPECT_TRUE(dump("ARINVPRT").empty());
  EXPECT_TRUE(dump("ARDETPRT").empty());
}

// A print the printer did not take leaves the invoices unprinted, says so
// in a message and a failure record, and fails the run: a spool folder that
// cannot be made (its parent is a file), and no printer set up, whether
// printed at once or from the previewer.
TEST_F(PrintWindowsRun, AFailedPrintLeavesTheInvoicesUnprintedAndFailsTheRun) {
  std::filesystem::path notAFolder = root / "not-a-folder";
  std::ofstream(notAFolder) << "a file";
  std::string noSpool = (notAFolder / "spool").string();
  // No spool folder and a CUPS server that is not there: no printer at all.
  std::vector<std::pair<std::string, std::string>> noPrinter{
      {"KORVANE_PRINT_SPOOL", ""}, {"KORVANE_PRINTER", ""}, {"CUPS_SERVER", (root / "no-cups.sock").string()}};
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> printer;
    const char* preview;
    const char* printing;  // the steps that print and answer the failure
  };
  const Case cases[] = {
      {"spool folder, printed at once", {{"KORVANE_PRINT_SPOOL", noSpool}}, "0",
       "expect message \"No printer is set up to print this report.\"\nanswer 1\n"},
      {"no printer, printed at once", noPrinter, "0",
       "expect message \"No printer is set up to print this report.\"\nanswer 1\n"},
      {"spool folder, printed from the previewer", {{"KORVANE_PRINT_SPOOL", noSpool}}, "1", "preview print\nanswer 1\n"},
      {"no printer, printed from the previewer", noPrinter, "1",
       "preview print\nexpect message \"No default destination\"\nanswer 1\n"},
  };
  addInvoices(40, {{331, "P-1"}, {332, "P-2"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormRun r = printWithPrinter(std::string("global TAGQUE \"40\"\nglobal GLO:PRINTPREVIEW \"") + c.preview +
                                     "\"\nwindow \"Invoice Printing Limits\"\npress ?OK\n" + c.printing +
                                     "expect closed 1\n",
                                 c.printer);
    EXPECT_NE(r.status, 0) << r.err << r.trace;
    EXPECT_NE(r.trace.find(R"("kind":"failure")"), std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find(R"("printed":false)"), std::string::npos) << r.trace;
    EXPECT_EQ(printFlag(331), "0");
    EXPECT_EQ(printFlag(332), "0");
    EXPECT_TRUE(dump("ARINVPRT").empty());
  }
}

// A print the spool folder takes flags the invoices it printed; the
// untagged batch's invoice stays unprinted.
TEST_F(PrintWindowsRun, APrintThePrinterTookFlagsTheInvoicesPrinted) {
  addInvoices(40, {{341, "S-1"}, {342, "S-2"}});
  addInvoices(41, {{343, "S-3"}});
  std::filesystem::path spool = root / "spool";
  FormRun r = printWithPrinter(R"(global TAGQUE "40"
global GLO:PRINTPREVIEW "0"
window "Invoice Printing Limits"
press ?OK
expect closed 1
)",
                               {{"KORVANE_PRINT_SPOOL", spool.string()}});
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find(R"("printed":true)"), std::string::npos) << r.trace;
  EXPECT_FALSE(std::filesystem::is_empty(spool));
  EXPECT_EQ(printFlag(341), "1");
  EXPECT_EQ(printFlag(342), "1");
  EXPECT_EQ(printFlag(343), "0");
}

// A batch whose format is "default" (not "Default") names no layout: the run
// ends at once with the note, and the rows it filled wait for the next fill.
TEST_F(PrintWindowsRun, ABatchFormatThatNamesNoLayoutEndsTheRunWithANote) {
  addInvoices(41, {{311, "A-7"}});
  addLines(311, 900, {{"Gate valve", "2", "45.00"}, {"Delivered Tuesday", nullptr, nullptr}});
  FormRun r = runProcedure("LimitPrintInvoices", R"(global TAGQUE "41"
window "Invoice Printing Limits"
press ?OK
expect message "Invalid Invoice Format"
answer 1
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find(R"("caption":"NOTE...")"), std::string::npos) << r.trace;
  // The demo prints two labelled copies, each with its own lines.
  std::vector<DumpRow> headers = dump("ARINVPRT");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0]["UserID"], "ADM");
  EXPECT_EQ(headers[0]["InvoiceNo"], "A-7");
  EXPECT_EQ(headers[0]["CopyLabel"], "Customer Copy");
  EXPECT_EQ(headers[1]["CopyLabel"], "Office Copy");
  std::vector<DumpRow> lines = dump("ARDETPRT");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["Description"], "Gate valve");
  EXPECT_EQ(lines[0]["Amount"], "90.00");
  EXPECT_EQ(lines[1]["TextFlag"], "1");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=311", "InvoiceNo"), "A-7");
}

// The alignment sample as a layout sees it: one row of the signed-on user,
// 100,000.00 + tax 5,000.00 + freight 500.00 + misc 300.00, and its lines
// in order.
TEST_F(PrintWindowsRun, TheTradeSampleFillsTheUsersRows) {
  FormRun r = runProcedure("CREATEARINVPRT", "global DECIMALVARIABLE \"999999999\"\n", "U");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<DumpRow> headers = dump("ARINVPRT");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["UserID"], "U");
  EXPECT_EQ(headers[0]["InvoiceNo"], "88888888");
  EXPECT_EQ(headers[0]["InvoiceID"], "0");
  EXPECT_EQ(headers[0]["PreTaxAmount"], "100000.00");
  EXPECT_EQ(headers[0]["Tax1"], "5000.00");
  EXPECT_EQ(headers[0]["Freight"], "500.00");
  EXPECT_EQ(headers[0]["MiscCharge"], "300.00");
  EXPECT_EQ(headers[0]["Amount"], "105800.00");
  std::vector<DumpRow> lines = dump("ARDETPRT");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["ItemID"], "Item 2");
  EXPECT_EQ(lines[0]["TotalAmount"], "10500.00");
  EXPECT_EQ(lines[1]["ItemID"], "Item 1");
  EXPECT_EQ(lines[1]["TotalAmount"], "94500.00");
  EXPECT_EQ(lines[2]["TextFlag"], "1");
}

// Customer 1's posted invoices: a trade invoice chosen by its number alone
// is reprinted with the trade layout and keeps its number; a number range
// whose From lies after its To reprints nothing.
TEST_F(PrintWindowsRun, AReprintTakesTheCustomersInvoicesInTheRange) {
  const char* start = R"(fetch ARCUST KEYCUSTOMERID "1"
global GLO:PRINTPREVIEW "1"
window "Select Invoices to Reprint"
check ?SELECTEDINVOICES
)";
  FormRun r = runProcedure("LimitReprintInvoices", std::string(start) + R"(type ?InvoiceFrom "1005"
type ?InvoiceTo "1005"
press ?PRINT
preview close
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(r.trace.find("ARP13006Formatted"), std::string::npos);
  EXPECT_EQ(field("ARINV", "ARI:InvoiceID=1005", "InvoiceNo"), "1005");

  r = runProcedure("LimitReprintInvoices", std::string(start) + R"(type ?InvoiceFrom "2"
type ?InvoiceTo "1"
press ?PRINT
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(r.trace.find("13006Formatted"), std::string::npos) << r.trace;
}

// The window keeps off the screen while the reprint runs.
TEST_F(PrintWindowsRun, AReprintHidesItsWindowWhileItPrints) {
  FormRun r = runProcedure("LimitReprintInvoices", R"(fetch ARCUST KEYCUSTOMERID "1"
global GLO:PRINTPREVIEW "1"
window "Select Invoices to Reprint"
check ?SELECTEDINVOICES
type ?InvoiceFrom "1005"
type ?InvoiceTo "1009"
press ?PRINT
preview close
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::size_t hidden = r.trace.find("{\"kind\":\"hide\",\"module\":\"zunar$zunarinv\",\"label\":\"LIMITREPRINTINVOICES$WINDOW\"}");
  ASSERT_NE(hidden, std::string::npos) << r.trace;
  EXPECT_LT(hidden, r.trace.find("ART13006Formatted")) << r.trace;
}

// "Change to a specific date" moves the due date by as many days as the
// invoice date moves; an invoice of an untagged batch stays. Without the
// date the change is refused and nothing moves.
TEST_F(PrintWindowsRun, TheDateChangeMovesTheTaggedBatchesInvoices) {
  addInvoices(40, {{321, ""}}, DATE(3, 1, 2026), DATE(3, 31, 2026));
  addInvoices(41, {{322, ""}}, DATE(3, 1, 2026), DATE(3, 31, 2026));
  std::string before = dumpText("ARINVB");
  FormRun r = runProcedure("DateChangeLimits", R"(global TAGQUE "40"
window "Invoice Date Change"
select ?CHANGETYPE 3
press ?OK
expect message "Enter the date the invoice dates are to be changed to."
answer 1
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARINVB"), before);

  r = runProcedure("DateChangeLimits", R"(global TAGQUE "40"
window "Invoice Date Change"
select ?CHANGETYPE 3
type ?NEWDATE "04/10/26"
press ?OK
expect message "have been modified."
answer 1
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=321", "INVOICEDATE"), "2026-04-10");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=321", "DUEDATE"), "2026-05-10");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=322", "INVOICEDATE"), "2026-03-01");
}

}  // namespace
}  // namespace kv::testing
