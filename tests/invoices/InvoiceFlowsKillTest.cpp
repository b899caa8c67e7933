// The invoice flows where money moves, killed at every write and commit
// (tests/support/KillPoints.h): each holds all or nothing, and run again
// after the kill ends as it would have. A flow plugs in as a row of the
// table below.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/KillPoints.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

using testsupport::FlowStep;
using testsupport::MoneyFlow;

// What the user does when the program has started again: the batch list,
// whose opening removes an invoice that a program left unsaved.
const FlowStep openBatchList{"BrowseARBatch", "close\n"};

// A new invoice of customer 9 in batch 1: freight, two lines and a line
// relieving two units of rebar from the yard, saved with the company's
// next number.
MoneyFlow invoiceEntry() {
  std::vector<TestLine> lines = {{"Anchor bolts", "2", "50.00", 1, "REB-4-20", "YARD", "R-01"},
                                 {"Delivered Tuesday", nullptr, nullptr},
                                 {"Bolt caps", "1", "20.00", 0}};
  MoneyFlow flow;
  flow.name = "invoice entry";
  flow.prepare = [](const std::filesystem::path& data) { OtherStation(data).exec("UPDATE ARBATCH SET REINSERT = 0"); };
  flow.run = {"UpdateARInv",
              "fetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a Trade Invoice\"\ntype ?ENTEREDCUSTOMER \"9\"\n"
              "type ?ARIB:FREIGHT \"10.00\"\n" +
                  pasteLines(lines) + "press ?OK\nexpect closed 1\n",
              1};
  flow.restart = {openBatchList};
  flow.files = {"ARINVB", "ARDETB", "SYSTEMS", "INITEM", "INMASTER"};
  return flow;
}

// Runs SQL on the company before the flow, as another program would.
void onCompany(const std::filesystem::path& data, const std::vector<std::string>& statements) {
  OtherStation station(data);
  for (const std::string& statement : statements) station.exec(statement);
}

// Batch 1 of the demo company (invoices 1 to 3 of customers 9, 6 and 4)
// posted from the batch list, on a day of the open period March 2026.
MoneyFlow invoicePosting() {
  MoneyFlow flow;
  flow.name = "invoice posting";
  flow.today = "2026-03-16";
  flow.prepare = [](const std::filesystem::path& data) {
    onCompany(data, {"DELETE FROM ARDETB WHERE INVOICEID IN (SELECT InvoiceID FROM ARINVB WHERE BatchNo <> '1')",
                     "DELETE FROM ARINVB WHERE BatchNo <> '1'", "DELETE FROM ARBATCH WHERE BatchID <> 1"});
  };
  flow.run = {"BrowseARBatch", "window \"Accounts Receivable Invoices\"\npress ?POST\nclose\n"};
  flow.restart = {openBatchList};
  flow.files = {"ARINVB", "ARDETB", "ARINV", "ARDETAIL", "ARCUST", "ARBATCH", "INITEM", "INMASTER"};
  // The batch's in-use mark is advisory: another user is asked before
  // working past it, and its own user works on.
  flow.ignored = {"ARBATCH:InUseBy"};
  return flow;
}

// The demo's file of exported invoices (the built-in source) imported
// into a batch of its own.
MoneyFlow invoiceImport() {
  MoneyFlow flow;
  flow.name = "invoice import";
  flow.prepare = [](const std::filesystem::path& data) {
    onCompany(data, {"INSERT INTO ARBATCH (BatchID, Description) VALUES (901, 'Imported')"});
  };
  flow.run = {"ImportARInv",
              "fetch ARBATCH KEYBATCHID \"901\"\nwindow \"Import AR Invoices\"\nselect ?SOURCELIST 1\n"
              "press ?PREVIEWBUTTON\npress ?IMPORT\nexpect closed 1\n"};
  flow.restart = {openBatchList};
  flow.files = {"ARINVB", "ARDETB", "SYSTEMS", "JCLIMITS"};
  return flow;
}

// The demo's invoice GF-5001 of Granite Falls Paving, from the closed
// period January 2026, voided from the voiding window into March.
MoneyFlow invoiceVoid() {
  MoneyFlow flow;
  flow.name = "invoice void";
  flow.today = "2026-03-16";
  flow.prepare = [](const std::filesystem::path& data) {
    onCompany(data, {"INSERT INTO ARLIMITS (LIMITID, REPORT, SELECTEDCUSTOMERS, CUSTOMERFROM, CUSTOMERTO) "
                     "SELECT COALESCE(MAX(LIMITID), 0) + 1, 'VoidInvoiceLimits', 1, 500, 500 FROM ARLIMITS"});
  };
  flow.run = {"BrowseInvoiceVoid",
              "window \"Automatic Invoice/Receipt Voiding\"\nselect ?INVOICELIST 1\npress ?TAGINVOICE\npress ?POST\n"
              "window \"Voiding Options\"\ntype ?GLTRANSDESC \"keyed twice\"\npress ?PROCEED\n"
              "window \"Automatic Invoice/Receipt Voiding\"\npress ?CLOSE\nexpect closed 1\n"};
  flow.files = {"ARINV", "ARDETAIL", "ARCUST", "ARINVB", "ARDETB", "GLTRANS"};
  return flow;
}

// The demo's receipt D55001 of Granite Falls Paving voided the same way.
MoneyFlow receiptVoid() {
  MoneyFlow flow = invoiceVoid();
  flow.name = "receipt void";
  flow.prepare = [](const std::filesystem::path& data) {
    onCompany(data, {"INSERT INTO ARLIMITS (LIMITID, REPORT, SELECTEDCUSTOMERS, CUSTOMERFROM, CUSTOMERTO) "
                     "SELECT COALESCE(MAX(LIMITID), 0) + 1, 'VoidReceiptLimits', 1, 500, 500 FROM ARLIMITS"});
  };
  flow.run.script = "window \"Automatic Invoice/Receipt Voiding\"\nselect ?SHEET 2\nselect ?RECEIPTLIST 1\n"
                    "press ?TAGRECEIPT\npress ?POSTRECEIPTS\nwindow \"Voiding Options\"\ntype ?GLTRANSDESC \"bounced\"\n"
                    "press ?PROCEED\nwindow \"Automatic Invoice/Receipt Voiding\"\npress ?CLOSE\nexpect closed 1\n";
  flow.files = {"ARRCPT", "ARINVREC", "ARINV", "ARCUST", "ARRCPTB", "ARINVREB", "GLTRANS"};
  return flow;
}

class InvoiceFlowsKill : public ::testing::TestWithParam<testsupport::MoneyFlowRow> {};

TEST_P(InvoiceFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(Flows, InvoiceFlowsKill, ::testing::Values(&invoiceEntry, &invoicePosting, &invoiceImport,
                                                                            &invoiceVoid, &receiptVoid));

// What the harness takes at a point is what a program killed there by
// SIGKILL leaves: at a line's write in the middle of the entry, and at the
// commit of the save.
TEST(KillHarness, WhatItTakesAtAPointIsWhatAKillThereLeaves) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv-killed-" + std::to_string(::getpid()));
  for (int point : {8, 16}) {
    testsupport::KilledAndTaken compared = testsupport::TakenAsAKillLeaves(invoiceEntry(), folder, point);
    ASSERT_TRUE(compared.reached) << "point " << point;
    EXPECT_EQ(compared.killed, compared.taken) << "point " << point;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv::testing
