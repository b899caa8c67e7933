// Deleting many invoices in one call reads each kind of their rows for all
// of them at once: it must leave what deleting them one by one leaves, in
// every file the delete touches, and fail as a whole when any invoice
// cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "InvoiceDeleteFixture.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "platform/data/DataFolder.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/GLAMORT.h"
#include "platform/dictionary/GLLOAN.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/NOTES.h"
#include "tests/support/InProcessDump.h"

namespace kv {
namespace {

// The files a delete of trade invoices changes.
const char* const TouchedFiles[] = {"ARINVB", "ARDETB", "ARINVC", "NOTES",   "IMAGES", "INPURCH",
                                    "INITEM", "INMASTER", "GLAMORT", "GLLOAN", "ARINV"};

class BatchDeleteAtOnceTest : public InvoiceDeleteFixture {
protected:
  void SetUp() override {
    InvoiceDeleteFixture::SetUp();
    addCopiesOfInvoice1(6);  // invoices 5001 to 5006, line 5000n each
    // The rows of these files are laid out here alone.
    for (File* file : {&INPURCH, &ARINVC, &NOTES, &IMAGES, &GLAMORT, &GLLOAN}) emptyFile(*file);
    // Serial units of one item, named in two letter cases: held by a line
    // of a deleted invoice (freed), by a line billed from an order (given
    // back to the order line), by a line of a kept invoice, and one free.
    changeLines(5002, [](int) { ARDB.ItemID = "SER-1"; });
    changeLines(5005, [](int) {
      ARDB.ItemID = "Ser-1";
      ARDB.ORDID = 777;
    });
    changeLines(5003, [](int) { ARDB.ItemID = "SER-1"; });
    const struct {
      ULONG id;
      const char* item;
      const char* status;
      ULONG line;
    } units[] = {{901, "SER-1", "I", 50002}, {902, "ser-1", "I", 50005}, {903, "SER-1", "I", 50003}, {904, "SER-1", "", 50002}};
    for (const auto& u : units) {
      addRow(INPURCH, [&] {
        INPU.RecordID = u.id;
        INPU.ItemID = u.item;
        INPU.SerialNo = "SN" + std::to_string(u.id);
        INPU.Status = u.status;
        INPU.DetailID = u.line;
        INPU.Quantity = Decimal(1);
      });
    }
    ULONG commission = 9000;
    for (ULONG invoice : {5002u, 5002u, 3u, 5003u}) {
      addRow(ARINVC, [&] {
        ARIC.COMMISSIONID = ++commission;
        ARIC.INVOICEID = invoice;
        ARIC.COMMISSIONAMOUNT = Decimal(static_cast<long long>(invoice));
      });
    }
    const struct {
      const char* kind;
      ULONG owner;
    } owned[] = {{"ARInvB", 5002}, {"ARINVB", 3}, {"arinvb", 1}, {"ARInvB", 5003}, {"ARCust", 5002}};
    ULONG row = 9000;
    for (const auto& o : owned) {
      ++row;
      addRow(NOTES, [&] {
        NOTE.RECORDID = row;
        NOTE.Filename = o.kind;
        NOTE.EntityID = std::to_string(o.owner);
        NOTE.NOTE = "note";
      });
      addRow(IMAGES, [&] {
        IMG.RECORDID = row;
        IMG.Type = o.kind;
        IMG.NUMERICID = o.owner;
        IMG.CAPTION = "scan";
      });
    }
    addRow(GLLOAN, [] {
      GLLO.LOANID = 1;
      GLLO.AMOUNT = Decimal(1000);
    });
    const struct {
      ULONG id;
      ULONG invoice;
      BYTE posted;
    } loanRows[] = {{1, 5005, 0}, {2, 5005, 1}, {3, 5003, 0}, {4, 3, 0}};
    for (const auto& l : loanRows) {
      addRow(GLAMORT, [&] {
        GLA.RECORDID = l.id;
        GLA.LOANID = 1;
        GLA.PRINCIPAL = Decimal(10);
        GLA.INTEREST = Decimal(2);
        GLA.POSTED = l.posted;
        GLA.BILLED = 1;
        GLA.BILLEDID = l.invoice;
        GLA.ARINVOICEID = l.invoice;
      });
    }
    CloseIdleConnections();
  }

  void TearDown() override {
    std::error_code error;
    if (!copy.empty()) std::filesystem::remove_all(copy, error);
    InvoiceDeleteFixture::TearDown();
  }

  // A second company, as this one stands now.
  std::string copyOfCompany() {
    CloseIdleConnections();
    copy = folder + "-copy";
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    return copy;
  }

  // Each touched file of the company as dumped, but for the time of day an
  // item's change is stamped with.
  static std::vector<std::string> touchedRows(const std::string& company) {
    std::vector<std::string> files;
    for (const char* label : TouchedFiles) {
      std::string dumped = testsupport::DumpInProcess({label, "--data", company}).out;
      files.push_back(std::string(label) + "\n" + withoutColumn(dumped, "ModifyTime"));
    }
    return files;
  }

  static std::string withoutColumn(const std::string& dumped, const std::string& name) {
    std::istringstream lines(dumped);
    std::string kept;
    long drop = -1;
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> cells;
      std::istringstream cellText(line);
      for (std::string cell; std::getline(cellText, cell, '\t');) cells.push_back(cell);
      if (drop < 0 && kept.empty()) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
          if (cells[i] == name) drop = static_cast<long>(i);
        }
      }
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (static_cast<long>(i) != drop) kept += cells[i] + "\t";
      }
      kept += "\n";
    }
    return kept;
  }

  std::string copy;
};

TEST_F(BatchDeleteAtOnceTest, LeavesWhatDeletingTheInvoicesOneByOneLeaves) {
  const std::vector<ULONG> ids{3, 5002, 1, 5005};
  std::string oneByOne = copyOfCompany();
  std::vector<ARINVBRecord> deleted;
  std::string failure;
  ASSERT_TRUE(DeleteUnpostedInvoices(ids, DrawFigures::Reset, deleted, failure)) << failure;
  ASSERT_EQ(deleted.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(deleted[i].InvoiceID, ids[i]);
  CloseIdleConnections();
  SetDataFolder(oneByOne);
  for (ULONG id : ids) ASSERT_TRUE(DeleteUnpostedInvoice(id, failure)) << id << ": " << failure;
  CloseIdleConnections();
  SetDataFolder(folder);

  std::vector<std::string> atOnce = touchedRows(folder), inTurn = touchedRows(oneByOne);
  ASSERT_EQ(atOnce.size(), inTurn.size());
  for (std::size_t i = 0; i < atOnce.size(); ++i) EXPECT_EQ(atOnce[i], inTurn[i]);
  // What both left: the rest of the batch and what it owns.
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"2", "5001", "5003", "5004", "5006"}));
  EXPECT_EQ(rows("INPURCH", {"RecordID", "Status", "DetailID"}),
            (std::vector<std::string>{"901  0", "902 S 777", "903 I 50003", "904  50002"}));
  EXPECT_EQ(column(dump("ARINVC"), "INVOICEID"), std::vector<std::string>{"5003"});
  EXPECT_EQ(rows("NOTES", {"Filename", "EntityID"}).size(), 2u);
  EXPECT_EQ(rows("IMAGES", {"Type", "NUMERICID"}), (std::vector<std::string>{"ARInvB 5003", "ARCust 5002"}));
  EXPECT_EQ(rows("GLAMORT", {"RECORDID", "BILLED"}), (std::vector<std::string>{"1 0", "2 1", "3 1", "4 0"}));
  EXPECT_EQ(column(dump("GLLOAN"), "AMOUNT"), std::vector<std::string>{"1024.00"});
}

TEST_F(BatchDeleteAtOnceTest, AnInvoiceNotOnFileOrAskedTwiceLeavesEveryInvoiceAsItWas) {
  std::vector<std::string> before = touchedRows(folder);
  for (const std::vector<ULONG>& ids : {std::vector<ULONG>{5002, 4711, 1}, std::vector<ULONG>{5002, 1, 5002}}) {
    std::vector<ARINVBRecord> deleted;
    std::string failure;
    EXPECT_FALSE(DeleteUnpostedInvoices(ids, DrawFigures::Reset, deleted, failure));
    EXPECT_NE(failure.find("Getting ARInvB"), std::string::npos) << failure;
    EXPECT_TRUE(deleted.empty());
    CloseIdleConnections();
    EXPECT_EQ(touchedRows(folder), before);
  }
}

}  // namespace
}  // namespace kv
