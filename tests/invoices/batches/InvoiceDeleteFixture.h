// The demo company's trade batch, with the means to give its invoices and
// their sources the shape a deletion test needs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Decimal.h"

namespace kv {

class InvoiceDeleteFixture : public BatchScriptTest {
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

  static void openMade(File& file) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(file);
      OPEN(file);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Empties a file of the demo company, for a test that lays out its rows alone.
  static void emptyFile(File& file) {
    openMade(file);
    EMPTY(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(file);
  }

  // Adds a row to the file: `fill` fills the cleared buffer.
  static void addRow(File& file, const std::function<void()>& fill) {
    openMade(file);
    CLEAR(file);
    fill();
    ADD(file);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(file);
  }

  static void changeInvoice(ULONG invoice, const std::function<void()>& change) {
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = invoice;
    GET(ARINVB, ARIB.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINVB);
  }

  // Changes every line of the invoice, in line order.
  static void changeLines(ULONG invoice, const std::function<void(int)>& change) {
    OPEN(ARDETB);
    std::vector<std::int64_t> positions;
    CLEAR(ARDETB);
    ARDB.INVOICEID = invoice;
    SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
    for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == invoice; NEXT(ARDETB)) positions.push_back(POSITION(ARDETB));
    int index = 0;
    for (std::int64_t position : positions) {
      GET(ARDETB, position);
      change(index++);
      PUT(ARDETB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARDETB);
  }

  // The rows of a dump as "first second ..." texts of the named columns.
  std::vector<std::string> rows(const std::string& label, const std::vector<std::string>& names) {
    std::string dumped = dump(label);
    std::vector<std::vector<std::string>> columns;
    for (const std::string& name : names) columns.push_back(column(dumped, name));
    std::vector<std::string> joined;
    for (std::size_t i = 0; !columns.empty() && i < columns[0].size(); ++i) {
      std::string row;
      for (const auto& values : columns) row += (row.empty() ? "" : " ") + values[i];
      joined.push_back(row);
    }
    return joined;
  }
};

}  // namespace kv
