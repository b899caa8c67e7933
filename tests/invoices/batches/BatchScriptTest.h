// The demo company for the batch procedures run by script: its batch 1
// "Trade invoices" of ADM holds the unposted invoices 1, 2 and 3, each with
// two lines. The demo's other batches are taken away, so that each test
// starts from batch 1 alone and adds batches of its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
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
// tab-separated). Only the column's own cell of each line is copied: tests
// read a few columns of dumps of many rows and columns.
inline std::vector<std::string> DumpColumn(const std::string& dumped, const std::string& name) {
  std::vector<std::string> values;
  std::size_t lineStart = 0, index = 0;
  bool headed = false;
  while (lineStart < dumped.size()) {
    std::size_t lineEnd = dumped.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = dumped.size();
    std::string_view line(dumped.data() + lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    std::size_t cell = 0, start = 0;
    std::string_view found;
    bool reached = false;
    for (std::size_t at = 0; at <= line.size(); ++at) {
      if (at < line.size() && line[at] != '\t') continue;
      std::string_view text = line.substr(start, at - start);
      start = at + 1;
      if (!headed ? text == name : cell == index) {
        found = text;
        reached = true;
        if (!headed) index = cell;
        break;
      }
      ++cell;
    }
    if (!headed) {
      if (!reached) return values;
      headed = true;
      continue;
    }
    values.emplace_back(found);
  }
  return values;
}

// The value of `column` in the first row of a dump whose `keyColumn` holds
// `key`; "<none>" when no row does. A test that reads many fields after one
// change dumps the file once and reads them all from that dump.
inline std::string DumpField(const std::string& dumped, const std::string& keyColumn, const std::string& key,
                             const std::string& column) {
  std::vector<std::string> keys = DumpColumn(dumped, keyColumn), values = DumpColumn(dumped, column);
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    if (keys[i] == key) return values[i];
  }
  return "<none>";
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
