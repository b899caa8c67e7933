// The demo company for the batch procedures run by script: its batch 1
// "Trade invoices" of ADM holds the unposted invoices 1, 2 and 3, each with
// two lines. The demo's other batches are taken away, so that each test
// starts from batch 1 alone and adds batches of its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"

namespace kv {

// The values of one column of a dump (a heading line, then a row a line,
// tab-separated).
inline std::vector<std::string> DumpColumn(const std::string& dumped, const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(dumped);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream cellText(line);
    for (std::string cell; std::getline(cellText, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  std::vector<std::string> values;
  if (rows.empty()) return values;
  auto at = std::find(rows[0].begin(), rows[0].end(), name);
  if (at == rows[0].end()) return values;
  std::size_t index = static_cast<std::size_t>(at - rows[0].begin());
  for (std::size_t i = 1; i < rows.size(); ++i) values.push_back(index < rows[i].size() ? rows[i][index] : "");
  return values;
}

class BatchScriptTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDataFolder(folder);
    keepOnlyTheTradeBatch();
  }
  void TearDown() override {
    CloseIdleConnections();
    DemoCompanyTest::TearDown();
  }

  static std::vector<std::string> column(const std::string& dumped, const std::string& name) {
    return DumpColumn(dumped, name);
  }

  static void keepOnlyTheTradeBatch() {
    OPEN(ARBATCH);
    std::vector<std::int64_t> others;
    SET(ARBATCH);
    for (NEXT(ARBATCH); ERRORCODE() == 0; NEXT(ARBATCH)) {
      if (ARB.BatchID != 1) others.push_back(POSITION(ARBATCH));
    }
    ASSERT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable) << ERROR();
    for (std::int64_t position : others) {
      GET(ARBATCH, position);
      DELETE(ARBATCH);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARBATCH);
    dropInvoicesOutsideTheTradeBatch();
  }

  // The invoices of the batches taken away go too, with their lines.
  static void dropInvoicesOutsideTheTradeBatch() {
    OPEN(ARINVB);
    OPEN(ARDETB);
    std::vector<std::int64_t> others;
    SET(ARINVB);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) {
      if (ARIB.BatchNo.str() != "1") others.push_back(POSITION(ARINVB));
    }
    ASSERT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable) << ERROR();
    for (std::int64_t position : others) {
      GET(ARINVB, position);
      ULONG id = ARIB.InvoiceID;
      DELETE(ARINVB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      std::vector<std::int64_t> lines;
      SET(ARDETB);
      for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) {
        if (ARDB.INVOICEID == id) lines.push_back(POSITION(ARDETB));
      }
      for (std::int64_t line : lines) {
        GET(ARDETB, line);
        DELETE(ARDETB);
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      }
    }
    CLOSE(ARDETB);
    CLOSE(ARINVB);
  }

  // Adds `count` copies of invoice 1 to its batch, each with a copy of the
  // invoice's first line, under IDs of their own (from 5001 and 50001):
  // a batch larger than anything the data layer lists, reads or holds at
  // a time. The amount of each.
  static Decimal addCopiesOfInvoice1(ULONG count) {
    OPEN(ARINVB);
    OPEN(ARDETB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = 1;
    GET(ARINVB, ARIB.KEYINVOICEID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    ARINVBRecord invoice = ARIB;
    CLEAR(ARDETB);
    ARDB.INVOICEID = 1;
    SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
    NEXT(ARDETB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    ARDETBRecord line = ARDB;
    // One transaction: a thousand commits of their own take seconds.
    LOGOUT(5, ARINVB, ARDETB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    for (ULONG n = 1; n <= count; ++n) {
      ARIB = invoice;
      ARIB.InvoiceID = 5000 + n;
      ARIB.InvoiceNo = "C" + std::to_string(n);
      ADD(ARINVB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
      ARDB = line;
      ARDB.DETAILID = 50000 + n;
      ARDB.INVOICEID = 5000 + n;
      ADD(ARDETB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    COMMIT();
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARDETB);
    CLOSE(ARINVB);
    return Decimal(invoice.AMOUNT);
  }

  // Adds an empty batch.
  static void addBatch(USHORT id, const char* owner, BYTE secure, ULONG position) {
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = id;
    ARB.UserID = owner;
    ARB.Description = "Batch " + std::to_string(id);
    ARB.SECURE = secure;
    ARB.SortID = position;
    ADD(ARBATCH);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCH);
  }
};

}  // namespace kv
