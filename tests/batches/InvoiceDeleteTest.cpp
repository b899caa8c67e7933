// Deleting an unposted invoice from the batch list: what its lines held is
// given back in the same transaction, and the deletion is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/BatchActivityLog.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/INITEM.h"

namespace kv {
namespace {

// Drives the batch list by script to delete its second invoice and judges the outcome from text
// dumps of the stored files. The helper scripts the steps up to the confirmation message; each
// test supplies the reply and what follows. One test confirms the deletion, another declines it
// and then makes a write fail, comparing stock, invoices, lines and log afterwards. The last one
// checks the log wording directly, with no script run.
class InvoiceDeleteTest : public BatchScriptTest {
protected:
  // The committed quantity of the item at its location and area.
  std::string committed(const std::string& item) {
    std::string rows = dump("INITEM");
    std::vector<std::string> items = column(rows, "ItemID"), quantities = column(rows, "QuantityCommitted");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] == item) return quantities[i];
    }
    return "<none>";
  }

  // `answers` goes between the confirmation message and the closing step, so it must end with a
  // newline or its last line would run into "close".
  Run deleteSecondInvoice(const std::string& answers) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0,
               "global GLO:LOGUSERACTIVITY \"2\"\nwindow \"Accounts Receivable Invoices\"\nselect ?BROWSE:1 2\n"
               "press ?DELETEINVOICE\nexpect message \"Are you sure you want to delete the highlighted record?\"\n" +
                   answers + "close\n");
  }
};

TEST_F(InvoiceDeleteTest, DeletingGivesBackTheCommittedQuantitiesRemovesTheLinesAndLogsIt) {
  std::string copperBefore = committed("CU-L-075");
  Run r = deleteSecondInvoice("answer \"Yes\"\nexpect rows ?BROWSE:1 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "3"}));
  // Invoice 2 held five of the nine lines, so four are left, two each for invoices 1 and 3.
  EXPECT_EQ(column(dump("ARDETB"), "INVOICEID"), (std::vector<std::string>{"1", "1", "3", "3"}));
  EXPECT_EQ(std::stod(copperBefore) - std::stod(committed("CU-L-075")), 40.0) << copperBefore;
  std::string log = dump("USERLOG");
  std::vector<std::string> actions = column(log, "Action");
  ASSERT_EQ(actions.size(), 1u);
  // rfind from position 0 matches only at the start, leaving the customer name and amount open.
  // The text carries invoice number 997, not the record's ID 2.
  EXPECT_EQ(actions[0].rfind("Deleted invoice #997 for customer (1) ", 0), 0u) << actions[0];
  EXPECT_EQ(column(log, "Title"), (std::vector<std::string>{"AR Invoices"}));
}

TEST_F(InvoiceDeleteTest, AnsweringNoOrAFailedWriteLeavesTheInvoiceAndItsSourcesAsTheyWere) {
  std::string copperBefore = committed("CU-L-075");
  Run no = deleteSecondInvoice("answer \"No\"\n");
  ASSERT_EQ(no.result.status, 0) << no.result.failure;
  // Set only after the "No" run, so that the failure falls in the confirmed deletion.
  FailNext(ARINVB, FileOperation::Write, 90, "10", "disk I/O error");
  Run failed = deleteSecondInvoice("answer \"Yes\"\nexpect message \"The invoice was not deleted.\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(failed.result.status, 0);
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 9u);
  EXPECT_EQ(committed("CU-L-075"), copperBefore);
  EXPECT_EQ(column(dump("USERLOG"), "Action").size(), 0u);
}

TEST(BatchActivityLog, TheDeletedInvoiceTextNamesNumberCustomerAndAmount) {
  struct Case {
    const char* number;
    const char* amount;
    const char* text;
  };
  const Case cases[] = {
      {"1002", "50.00", "Deleted invoice #1002 for customer (9) Delgado Concrete & Masonry for $50.00"},
      {"", "1234.5", "Deleted invoice for customer (9) Delgado Concrete & Masonry for $1,234.50"},
      {"CM-7", "-12.30", "Deleted invoice #CM-7 for customer (9) Delgado Concrete & Masonry for -$12.30"},
  };
  // Covers an empty number, which drops the "#" part, 1234.5 shown as $1,234.50, a minus sign
  // placed before the dollar sign, and trailing blanks cut from the name.
  for (const Case& c : cases) {
    EXPECT_EQ(DeletedInvoiceAction(c.number, 9, "Delgado Concrete & Masonry   ", *Decimal::parse(c.amount)), c.text);
  }
  EXPECT_EQ(DeletedBatchAction(4, "Monthly service  "), "Deleted invoice batch (4) Monthly service");
}

}  // namespace
}  // namespace kv
