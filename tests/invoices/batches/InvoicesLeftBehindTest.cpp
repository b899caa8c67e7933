// What a new invoice leaves when its form dies before saving it: the batch
// list's repair takes the blank invoice and what hangs on it away when the
// list next opens, and posting refuses an invoice without a customer. An
// invoice another station is still entering (its number held) and a header
// without a customer that the recovery of orphaned lines made stay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

// A new trade invoice of batch 1 gets a 200.00 line and no customer; the
// script then ends with the form open.
const std::string newInvoiceWithALine =
    "fetch ARBATCH KEYBATCHID \"1\"\n"
    "select ?SHEET1 1\n"
    "press ?INSERT:ARDETB\n"
    "window \"Adding a Line Item\"\n"
    "type ?ARDB:DESCRIPTION \"Panel upgrade\"\n"
    "type ?ARDB:UNITPRICE \"200\"\n"
    "press ?OK\n"
    "window \"Adding a Line Item\"\n"
    "press ?CANCEL\n"
    "window \"Adding a Trade Invoice\"\n";

// A driver that ends the process at once, as a crash or kill -9 would,
// when its script has ended and the form still waits for the user.
struct DyingDriver : ScriptedDriver {
  using ScriptedDriver::ScriptedDriver;
  UserAction nextAction(const WindowView& window, int timer) override {
    UserAction action = ScriptedDriver::nextAction(window, timer);
    if (action.kind == UserAction::Kind::Close) ::kill(::getpid(), SIGKILL);
    return action;
  }
};

class InvoicesLeftBehindTest : public BatchScriptTest {
protected:
  // The unposted invoices without a customer, and the invoices the unposted
  // lines belong to.
  std::vector<std::string> invoicesWithoutCustomer() {
    std::string invoices = dump("ARINVB");
    std::vector<std::string> ids = column(invoices, "InvoiceID"), customers = column(invoices, "CustomerID");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (customers[i] == "0") found.push_back(ids[i]);
    }
    return found;
  }
  std::vector<std::string> amountsOfLinesOf(const std::string& invoice) {
    std::string lines = dump("ARDETB");
    std::vector<std::string> ids = column(lines, "INVOICEID"), amounts = column(lines, "AMOUNT");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == invoice) found.push_back(amounts[i]);
    }
    return found;
  }
  // The rows of the file whose column `name` holds `value`, and whose
  // column `kindName` holds "ARInvB" when it is given.
  std::size_t rowsNaming(const std::string& label, const std::string& name, const std::string& value,
                         const std::string& kindName = "") {
    std::string rows = dump(label);
    std::vector<std::string> values = column(rows, name), kinds = column(rows, kindName);
    std::size_t found = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] == value && (kindName.empty() || kinds[i] == "ARInvB")) ++found;
    }
    return found;
  }

  // Runs the invoice form in a child process killed when the script ends;
  // the number of the blank invoice it left.
  std::string killFormWithANewInvoice() {
    CloseIdleConnections();
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      // The procedure runs on a fresh thread, with none of the parent's connections.
      Script script = ParseScript(newInvoiceWithALine);
      DyingDriver driver(script, ReadNamedValue);
      UiSession session(driver);
      RunProcedureOnThread(*ProcedureRegistry::instance().find("UpdateARInv"), 1, session, &script, &driver);
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the invoice form was to be killed";
    std::vector<std::string> blank = invoicesWithoutCustomer();
    return blank.size() == 1 ? blank.front() : "";
  }

  static void openMade(File& file) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(file);
      OPEN(file);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // A commission row, a retention share, a note and an attachment of the
  // invoice.
  static void hangRowsOn(ULONG invoice) {
    for (File* file : {&ARINVC, &ARRETRECB, &NOTES, &IMAGES}) openMade(*file);
    CLEAR(ARINVC);
    ARIC.COMMISSIONID = 900;
    ARIC.INVOICEID = invoice;
    ADD(ARINVC);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARRETRECB);
    ARRRB.RecordID = 900;
    ARRRB.InvoiceID = invoice;
    ARRRB.InvoiceReconciled = 4101;
    ADD(ARRETRECB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(NOTES);
    NOTE.RECORDID = 60000 + static_cast<ULONG>(RECORDS(NOTES));
    NOTE.Filename = "ARInvB";
    NOTE.EntityID = std::to_string(invoice);
    NOTE.NOTE = "Call before delivery";
    ADD(NOTES);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(IMAGES);
    IMG.RECORDID = 60000 + static_cast<ULONG>(RECORDS(IMAGES));
    IMG.Type = "ARInvB";
    IMG.NUMERICID = invoice;
    IMG.CAPTION = "Site photo";
    ADD(IMAGES);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    for (File* file : {&ARINVC, &ARRETRECB, &NOTES, &IMAGES}) CLOSE(*file);
  }

  Run openList() {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, "window \"Accounts Receivable Invoices\"\nclose\n");
  }
};

TEST_F(InvoicesLeftBehindTest, AFormKilledWithANewInvoiceLeavesNothingOnceTheListOpens) {
  const std::string blank = killFormWithANewInvoice();
  ASSERT_FALSE(blank.empty()) << "the killed form was to leave one invoice without a customer";
  EXPECT_EQ(amountsOfLinesOf(blank), std::vector<std::string>{"200.00"});
  hangRowsOn(std::stoul(blank));
  ASSERT_EQ(rowsNaming("NOTES", "EntityID", blank, "Filename"), 1u);
  ASSERT_EQ(rowsNaming("IMAGES", "NUMERICID", blank, "Type"), 1u);

  Run list = openList();
  ASSERT_EQ(list.result.status, 0) << list.result.failure;
  EXPECT_EQ(invoicesWithoutCustomer(), std::vector<std::string>{});
  EXPECT_EQ(amountsOfLinesOf(blank), std::vector<std::string>{});
  EXPECT_EQ(rowsNaming("ARINVC", "INVOICEID", blank), 0u);
  EXPECT_EQ(rowsNaming("ARRETRECB", "InvoiceID", blank), 0u);
  EXPECT_EQ(rowsNaming("NOTES", "EntityID", blank, "Filename"), 0u);
  EXPECT_EQ(rowsNaming("IMAGES", "NUMERICID", blank, "Type"), 0u);
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "2", "3"}));

  // The next new invoice starts with nothing of the removed one.
  OPEN(ARINVB);
  CLEAR(ARINVB);
  ARIB.BatchNo = "1";
  ASSERT_TRUE(ReserveAutoNumber(ARINVB)) << ERROR();
  EXPECT_EQ(amountsOfLinesOf(std::to_string(ARIB.InvoiceID)), std::vector<std::string>{});
  ReleaseAutoNumber(ARINVB);
  CLOSE(ARINVB);
}

// Another station (here: this thread) is entering a new invoice with a line
// while the list opens, and the recovery of orphaned lines made a header
// without a customer: both stay, with their lines.
TEST_F(InvoicesLeftBehindTest, AnInvoiceBeingEnteredElsewhereAndARecoveredHeaderAreLeftAlone) {
  OPEN(ARINVB);
  OPEN(ARDETB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = 40;
  ARIB.BatchNo = "1";
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARINVB);
  ARIB.BatchNo = "1";
  ASSERT_TRUE(ReserveAutoNumber(ARINVB)) << ERROR();
  const ULONG entered = ARIB.InvoiceID;
  for (ULONG invoice : {ULONG{40}, entered}) {
    CLEAR(ARDETB);
    ARDB.DETAILID = 9000 + invoice;
    ARDB.INVOICEID = invoice;
    ARDB.AMOUNT = *Decimal::parse("200.00");
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARDETB);

  Run list = openList();
  EXPECT_EQ(list.result.status, 0) << list.result.failure;
  EXPECT_EQ(invoicesWithoutCustomer(), (std::vector<std::string>{"40", std::to_string(entered)}));
  EXPECT_EQ(amountsOfLinesOf("40"), std::vector<std::string>{"200.00"});
  EXPECT_EQ(amountsOfLinesOf(std::to_string(entered)), std::vector<std::string>{"200.00"});
  ReleaseAutoNumber(ARINVB);
  CLOSE(ARINVB);
}

}  // namespace
}  // namespace kv
