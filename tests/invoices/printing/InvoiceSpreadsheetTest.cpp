// The invoice workbook: a sheet a print row in the rows' order, named after
// the invoice (valid and unique), laid out as the printed invoice; the
// totals move down as far as a long invoice's lines go past twenty. The
// workbook is read back by openpyxl, as a spreadsheet program reads it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/RecordedRun.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace {

// Prints what the checks need of the workbook as one JSON object.
constexpr const char* reader = R"PY(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": book.sheetnames, "cells": {}}
for ws in book.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = c.value if isinstance(c.value, str) else float(c.value)
    cells["merged"] = sorted(str(r) for r in ws.merged_cells.ranges)
    cells["G1bold"] = bool(ws["G1"].font.b)
    cells["G1size"] = float(ws["G1"].font.sz or 0)
    cells["I50format"] = ws["I50"].number_format
    out["cells"][ws.title] = cells
print(json.dumps(out))
)PY";

class InvoiceSpreadsheetTest : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    // Workbooks go to "Korvane" in the user's documents folder.
    temp = root / "documents" / "Korvane";
    std::filesystem::create_directories(temp);
    tempVariable.emplace("XDG_DOCUMENTS_DIR", temp.parent_path().string());
    UserID = "ADM";
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    ensure(ARINVPRT);
    ensure(ARDETPRT);
    open(ARINVPRT);
    open(ARDETPRT);
  }

  void TearDown() override {
    tempVariable.reset();
    UserID = savedUser;
    InvoiceFormTest::TearDown();
  }

  static void addRow(ULONG id, const char* invoiceNo, BYTE type, int lines, const char* amount) {
    CLEAR(ARINVPRT);
    ARIP.RecordID = id;
    ARIP.UserID = "ADM";
    ARIP.InvoiceID = id;
    ARIP.CustomerID = 9;
    ARIP.InvoiceNo = invoiceNo;
    ARIP.Type = type;
    ARIP.InvoiceDate = 80000;
    ARIP.AddressLine1 = "Ninth Customer";
    ARIP.PurchaseOrderID = "PO-7";
    ARIP.Terms = "Net 30";
    ARIP.PreTaxAmount = Decimal::fromScaled(12500, 2);
    ARIP.Amount = Decimal::fromScaled(std::stoll(amount), 2);
    ARIP.GrossAmountThisInvoice = Decimal::fromScaled(100000, 2);
    ARIP.Retention = Decimal::fromScaled(10000, 2);
    ARIP.RetentionRate = 10;
    ARIP.Tax1 = Decimal::fromScaled(725, 2);
    ARIP.TaxRate1 = 7.25;
    ADD(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    for (int n = 1; n <= lines; ++n) {
      CLEAR(ARDETPRT);
      ARDP.RecordID = id * 100 + static_cast<ULONG>(n);
      ARDP.InvoiceID = id;
      ARDP.Quantity = n;
      ARDP.UnitName = "EA";
      ARDP.ItemID = "ITEM" + std::to_string(n);
      ARDP.Description = "Line " + std::to_string(n);
      ARDP.UnitPrice = 5;
      ARDP.TotalAmount = 5 * n;
      ADD(ARDETPRT);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  nlohmann::json readBack(const std::filesystem::path& file) {
    std::filesystem::path script = root / "read_workbook.py";
    std::ofstream(script) << reader;
    std::filesystem::path out = root / "workbook.json";
    std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    return nlohmann::json::parse(in, nullptr, false);
  }

  std::filesystem::path temp;
  std::optional<testsupport::ScopedVariable> tempVariable;
  std::string savedUser = UserID.str();
};

TEST_F(InvoiceSpreadsheetTest, OneSheetAnInvoiceInOrderWithTheTotalsBelowALongInvoicesLines) {
  addRow(1, "1001", 1, 3, "15000");
  addRow(2, "1002", 1, 25, "33300");
  addRow(3, "1003", 1, 1, "500");
  close(ARINVPRT);
  close(ARDETPRT);
  testsupport::RecordedRun run = testsupport::RunRecorded("ARInvoiceSpreadsheet", 0, "expect closed 1\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::filesystem::path file = temp / "AR Invoices.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(run.of("file").size(), 1u);
  EXPECT_NE(run.of("file").front().find("AR Invoices.xlsx"), std::string::npos);
  EXPECT_EQ(run.of("open").size(), 1u);

  nlohmann::json book = readBack(file);
  ASSERT_FALSE(book.is_discarded());
  EXPECT_EQ(book["sheets"], (nlohmann::json{"Inv. 1001", "Inv. 1002", "Inv. 1003"}));
  const nlohmann::json& first = book["cells"]["Inv. 1001"];
  EXPECT_EQ(first["G1"], "INVOICE");
  EXPECT_TRUE(first["G1bold"].get<bool>());
  EXPECT_EQ(first["G1size"], 36.0);
  EXPECT_NE(std::find(first["merged"].begin(), first["merged"].end(), "G1:I1"), first["merged"].end());
  EXPECT_EQ(first["H3"], "1001");
  EXPECT_EQ(first["H40"], "SUBTOTAL");
  EXPECT_EQ(first["I45"], 150.0);
  EXPECT_EQ(first["D22"], "ITEM3");
  EXPECT_EQ(first["H42"], "TAX (7.250%)");
  EXPECT_EQ(first["I42"], 7.25);

  // k = 25 - 20 = 5: the totals start at row 45 and end at row 50.
  const nlohmann::json& second = book["cells"]["Inv. 1002"];
  EXPECT_EQ(second["H45"], "SUBTOTAL");
  EXPECT_EQ(second["H50"], "TOTAL");
  EXPECT_EQ(second["I50"], 333.0);
  EXPECT_EQ(second["B44"], 25.0);
  EXPECT_EQ(second["E44"], "Line 25");
  EXPECT_EQ(second["H49"], "10% RETENTION:");
  EXPECT_EQ(second["I49"], 100.0);
}

// Repeated numbers and characters a sheet name cannot hold still give a
// sheet each; a billing first names the file "AR Billings" and lays out the
// billing with its net in I45.
TEST_F(InvoiceSpreadsheetTest, SheetNamesAreValidAndUniqueAndABillingIsLaidOutAsOne) {
  addRow(1, "B/7", 2, 0, "0");
  addRow(2, "B/7", 1, 1, "500");
  addRow(3, "X[1]:?", 1, 1, "500");
  close(ARINVPRT);
  close(ARDETPRT);
  testsupport::RecordedRun run = testsupport::RunRecorded("ARInvoiceSpreadsheet", 0, "expect closed 1\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::filesystem::path file = temp / "AR Billings.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  nlohmann::json book = readBack(file);
  ASSERT_FALSE(book.is_discarded());
  EXPECT_EQ(book["sheets"], (nlohmann::json{"Inv. B-7", "Inv. B-7 (2)", "Inv. X-1---"}));
  const nlohmann::json& billing = book["cells"]["Inv. B-7"];
  EXPECT_EQ(billing["G1"], "BILLING");
  EXPECT_EQ(billing["H45"], "TOTAL:");
  EXPECT_EQ(billing["F26"], "Current % Complete:                       x");
  EXPECT_EQ(billing["F30"], "Less: 10.00% Retention:");
  // Gross 1,000.00 less retention 100.00 plus tax 7.25.
  EXPECT_EQ(billing["H32"], 907.25);
  EXPECT_EQ(billing["I45"], 907.25);
}

// A workbook of that name open elsewhere (here: a folder in its place) is
// left alone and the next free name is taken.
TEST_F(InvoiceSpreadsheetTest, ANameThatCannotBeReplacedGivesWayToTheNextFreeOne) {
  addRow(1, "1001", 1, 1, "500");
  close(ARINVPRT);
  close(ARDETPRT);
  std::filesystem::create_directories(temp / "AR Invoices.xlsx" / "held");
  testsupport::RecordedRun run = testsupport::RunRecorded("ARInvoiceSpreadsheet", 0, "expect closed 1\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_TRUE(std::filesystem::exists(temp / "AR Invoices(1).xlsx"));
  EXPECT_TRUE(std::filesystem::exists(temp / "AR Invoices.xlsx" / "held"));
}

TEST_F(InvoiceSpreadsheetTest, WithoutPrintRowsNothingIsWritten) {
  close(ARINVPRT);
  close(ARDETPRT);
  testsupport::RecordedRun run = testsupport::RunRecorded("ARInvoiceSpreadsheet", 0, R"S(
expect message "There are no printed invoices to put in a spreadsheet."
answer 1
expect closed 2
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  ASSERT_EQ(run.of("window").size(), 1u);
  EXPECT_NE(run.of("window").front().find("Creating Trade Invoice Spreadsheets"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

}  // namespace
}  // namespace kv::testing
