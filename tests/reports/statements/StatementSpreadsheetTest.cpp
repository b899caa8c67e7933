// The statement workbook: after a statement export, one sheet a customer in
// the run's order, named by the first 30 characters of the customer's name
// (valid and unique), laid out like the printed statement; the past-due
// stamp only past the format's day count; the rows a statement's lines take
// and where the aging block and the finance-charge note then fall. The
// workbook is read back by openpyxl, as a spreadsheet program reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/FaultInjection.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementRun.h"
#include "reports/statements/StatementWorkbook.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace StatementSpreadsheetTestInternal {

using testsupport::money;

const LONG March15 = DATE(3, 15, 2026);

// Prints the workbook as one JSON object: the sheets in order and, per
// sheet, every cell with a value (dates as ISO days) with its number
// format, boldness, size and colour, and the merged ranges.
constexpr const char* reader = R"PY(
import datetime, json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": book.sheetnames, "cells": {}}
for ws in book.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            v = c.value
            if isinstance(v, datetime.datetime):
                v = v.date().isoformat()
            elif not isinstance(v, str):
                v = float(v)
            colour = c.font.color.rgb if c.font.color is not None and isinstance(c.font.color.rgb, str) else ""
            cells[c.coordinate] = {"v": v, "fmt": c.number_format, "bold": bool(c.font.b),
                                   "size": float(c.font.sz or 0), "colour": colour}
    out["cells"][ws.title] = {"cells": cells, "merged": sorted(str(r) for r in ws.merged_cells.ranges)}
print(json.dumps(out))
)PY";

nlohmann::json readBack(const std::filesystem::path& folder, const std::filesystem::path& file) {
  std::filesystem::path script = folder / "read_workbook.py";
  std::ofstream(script) << reader;
  std::filesystem::path out = folder / "workbook.json";
  std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' > '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out);
  return nlohmann::json::parse(in, nullptr, false);
}

// The value of a cell, or null when the cell is empty.
nlohmann::json valueOf(const nlohmann::json& sheet, const std::string& cell) {
  const nlohmann::json& cells = sheet["cells"];
  return cells.contains(cell) ? cells[cell]["v"] : nlohmann::json();
}

bool merged(const nlohmann::json& sheet, const std::string& range) {
  const nlohmann::json& m = sheet["merged"];
  return std::find(m.begin(), m.end(), range) != m.end();
}

// While it lives, workbooks go to `folder` ("Korvane" of the user's
// documents folder, no remembered one) and opening one is only told to the
// observers.
class WorkbookFolderScope {
public:
  explicit WorkbookFolderScope(const std::filesystem::path& folder)
      : temp_("XDG_DOCUMENTS_DIR", folder.parent_path().string()) {
    std::filesystem::create_directories(folder);
    savedTempPath_ = GLO.TEMPPATH.str();
    GLO.TEMPPATH = "";
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  }
  ~WorkbookFolderScope() { GLO.TEMPPATH = savedTempPath_; }
  WorkbookFolderScope(const WorkbookFolderScope&) = delete;
  WorkbookFolderScope& operator=(const WorkbookFolderScope&) = delete;

private:
  testsupport::ScopedVariable temp_;
  std::string savedTempPath_;
};

// ---- the run: statement export, then the workbook ----

class StatementSpreadsheetTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    temp = root / "documents" / "Korvane";
    folderScope.emplace(temp);
    clock::fixToday(DATE(4, 20, 2026));
    CLEAR(SYSTEMS);
    SYS.AgingDays1 = 30;
    SYS.AgingDays2 = 60;
    SYS.AgingDays3 = 90;
    SYS.AgingDays4 = 120;
    SYS.CompanyName = "Larchmont Supply";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    StatementPrintDate = March15;
    StatementEmailRun = 0;
    StatementEmailQ.clear();
  }
  void TearDown() override {
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    folderScope.reset();
    clock::reset();
    StatementPrintDate = 0;
    StatementPastDueStamp = 0;
    StatementPastDueDays = 0;
    DECIMALVARIABLE = Decimal();
    ReportFrameTest::TearDown();
  }
  static std::vector<File*> files() {
    return {&SYSTEMS, &ARLIMITS, &LIMLIST, &ARINV,   &ARRCPT,   &ARINVREC, &ARDETAIL,
            &ARSPCUST, &ARSPINV, &CONTACT, &IMAGES, &JCHEADER};
  }

  static void addCustomer(ULONG id, const char* name, const char* financeCharge = "0") {
    testsupport::addCustomer(
        {.id = id, .name = name, .address = "1 Main Street", .financeCharge = financeCharge, .printStatements = 1});
  }
  // An open invoice numbered after its ID, dated 30 days before it is due.
  static void addInvoice(ULONG id, ULONG customer, LONG due, const char* amount) {
    testsupport::addInvoice({.id = id, .customer = customer, .number = std::to_string(id), .date = due - 30,
                             .due = due, .amount = amount, .payStatus = "O"});
  }
  // Every customer by name, open items, the stamp from more than 30 days.
  static void addFormat(ULONG id) {
    CLEAR(ARLIMITS);
    StatementFormat format(ARL);
    format.Id() = id;
    format.Kind() = StatementKind;
    format.Title() = "Statements";
    format.Process() = "U";
    format.ExcludeVoidedItems() = 1;
    format.PastDueStamp() = 1;
    format.PastDueDays() = 30;
    ARL.PRINTORDER = "N";
    ARL.SELECTEDCUSTOMERS = 0;
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The statement report's export: the work files, the statement date and
  // the format's stamp, then the workbook from them.
  void exportStatements(ULONG format) {
    exportOnly(format);
    ASSERT_TRUE(CallProcedure("PrintARStatementSpreadsheet"));
  }
  void exportOnly(ULONG format) {
    user.previewAnswer = PreviewAnswer::Export;
    user.fileAnswers = {""};
    REPORTFILTER = std::to_string(format);
    DECIMALVARIABLE = Decimal();
    ASSERT_TRUE(CallProcedure("PrintARStatement"));
  }

  std::filesystem::path temp;
  std::optional<WorkbookFolderScope> folderScope;
};

TEST_F(StatementSpreadsheetTest, OneSheetACustomerInRunOrderNamedValidlyWithTheStampPastItsDayCount) {
  addCustomer(1, "Smith;John", "1.50");
  addCustomer(2, "A/B Supply");
  addCustomer(3, "Baker Tools");
  addCustomer(4, "Baker Tools");
  addCustomer(5, "Consolidated Northwestern Materials Co");
  addInvoice(10, 1, DATE(3, 1, 2026), "250.00");
  addInvoice(12, 2, March15 - 31, "140.00");  // 31 days past due: stamped
  addInvoice(13, 3, March15 - 30, "75.00");   // 30 days: not
  addInvoice(14, 4, DATE(3, 10, 2026), "60.00");
  addInvoice(15, 5, DATE(3, 10, 2026), "80.00");
  addFormat(7);
  exportStatements(7);

  std::filesystem::path file = temp / "AR Statement.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(shown.ofKind("open").size(), 1u);
  nlohmann::json book = readBack(root, file);
  ASSERT_FALSE(book.is_discarded());
  // By name, as the run printed them: not the customers' ID order.
  EXPECT_EQ(book["sheets"], (nlohmann::json{"A_B Supply", "Baker Tools", "Baker Tools (2)",
                                            "Consolidated Northwestern Mate", "John Smith"}));
  const std::vector<std::pair<std::string, std::string>> accounts = {
      {"A_B Supply", "2"}, {"Baker Tools", "3"}, {"Baker Tools (2)", "4"},
      {"Consolidated Northwestern Mate", "5"}, {"John Smith", "1"}};
  for (const auto& [name, account] : accounts) {
    const nlohmann::json& sheet = book["cells"][name];
    EXPECT_EQ(valueOf(sheet, "I1"), "STATEMENT") << name;
    EXPECT_EQ(valueOf(sheet, "K3"), account) << name;
    EXPECT_EQ(valueOf(sheet, "K2"), "2026-03-15") << name;
    EXPECT_EQ(valueOf(sheet, "C2"), "Larchmont Supply") << name;
  }

  const nlohmann::json& ab = book["cells"]["A_B Supply"];
  EXPECT_EQ(valueOf(ab, "C8"), "A/B Supply");
  EXPECT_EQ(valueOf(ab, "I7"), "PAST DUE");
  EXPECT_EQ(valueOf(ab, "I10"), "31 DAYS");
  EXPECT_EQ(ab["cells"]["I7"]["colour"], "FFFF0000");
  EXPECT_TRUE(ab["cells"]["I7"]["bold"].get<bool>());
  EXPECT_EQ(ab["cells"]["I7"]["size"], 28.0);
  // Heading, the invoice, its total and an empty row; then the aging block.
  EXPECT_EQ(valueOf(ab, "B14"), "Invoice #");
  EXPECT_EQ(valueOf(ab, "B15"), "12");
  EXPECT_EQ(valueOf(ab, "D15"), "2026-02-12");
  EXPECT_EQ(valueOf(ab, "F15"), 31.0);
  EXPECT_EQ(valueOf(ab, "L15"), 140.0);
  EXPECT_EQ(ab["cells"]["L15"]["fmt"], "0.00");
  EXPECT_EQ(valueOf(ab, "L16"), 140.0);
  EXPECT_EQ(valueOf(ab, "D18"), "Current");
  EXPECT_EQ(valueOf(ab, "F18"), "31 to 60 Days");
  EXPECT_EQ(valueOf(ab, "F19"), 140.0);
  EXPECT_EQ(valueOf(ab, "K19"), 140.0);

  const nlohmann::json& baker = book["cells"]["Baker Tools"];
  EXPECT_EQ(valueOf(baker, "F15"), 30.0);
  EXPECT_TRUE(valueOf(baker, "I7").is_null());
  EXPECT_TRUE(valueOf(baker, "I10").is_null());

  const nlohmann::json& smith = book["cells"]["John Smith"];
  EXPECT_EQ(valueOf(smith, "C8"), "John Smith");
  EXPECT_EQ(valueOf(smith, "B21"), "Finance Charge is computed at 1.5%.");
  EXPECT_TRUE(merged(smith, "B21:F21"));
}

// A workbook of that name open elsewhere (here: a folder in its place) is
// left alone and the next free name is taken; a user without work rows
// still gets a workbook, saved and opened.
TEST_F(StatementSpreadsheetTest, AHeldNameGivesWayAndAUserWithoutRowsGetsAnEmptyWorkbook) {
  std::filesystem::create_directories(temp / "AR Statement.xlsx" / "held");
  ASSERT_TRUE(CallProcedure("PrintARStatementSpreadsheet"));
  std::filesystem::path file = temp / "AR Statement(1).xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(temp / "AR Statement.xlsx" / "held"));
  EXPECT_EQ(shown.ofKind("open").size(), 1u);
  nlohmann::json book = readBack(root, file);
  ASSERT_FALSE(book.is_discarded());
  for (const auto& [name, sheet] : book["cells"].items()) EXPECT_TRUE(sheet["cells"].empty()) << name;
}

// The demo company's monthly statements: a sheet for every customer of the
// run, in its order, every name cut to 30 characters and made a valid sheet
// name - the demo has a customer whose name needs both.
class DemoStatementSpreadsheetTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : {&ARCUST, &USERFILE}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    kv::testsupport::CopyDemoCompany((root / "data").string());
    for (File* f : {&ARCUST, &USERFILE}) OPEN(*f);
    folderScope.emplace(root / "documents" / "Korvane");
    StatementPrintDate = TODAY();
  }
  void TearDown() override {
    folderScope.reset();
    StatementPrintDate = 0;
    ReportFrameTest::TearDown();
  }
  std::optional<WorkbookFolderScope> folderScope;
};

TEST_F(DemoStatementSpreadsheetTest, EveryCustomerOfTheRunHasItsSheetInOrderUnderItsCutName) {
  user.previewAnswer = PreviewAnswer::Export;
  user.fileAnswers = {""};
  REPORTFILTER = "31";
  DECIMALVARIABLE = Decimal();
  ASSERT_TRUE(CallProcedure("PrintARStatement"));
  ASSERT_TRUE(CallProcedure("PrintARStatementSpreadsheet"));

  std::vector<std::string> names;
  OPEN(ARSPCUST);
  CLEAR(ARSPCUST);
  ARSC.UserID = UserID.view();
  ASSERT_FALSE(ScanMatching(ARSC.KEYRECORDID, 1, [&] { names.push_back(CLIP(ARSC.CustomerName.view())); }).failed());
  CLOSE(ARSPCUST);
  ASSERT_GT(names.size(), 1u);
  ASSERT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.size() > 30; }));

  nlohmann::json book = readBack(root, root / "documents" / "Korvane" / "AR Statement.xlsx");
  ASSERT_FALSE(book.is_discarded());
  ASSERT_EQ(book["sheets"].size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string sheet = book["sheets"][i];
    EXPECT_LE(sheet.size(), 30u) << sheet;
    EXPECT_EQ(valueOf(book["cells"][sheet], "C8"), names[i]) << i;
  }
  // By name, the workbook's customer comes last.
  EXPECT_EQ(book["sheets"].back(), "Zephyr A_B Supply_ Rental Yard");
}

// Work lines that cannot be read are told, and no workbook is saved or
// opened with a statement left out.
TEST_F(StatementSpreadsheetTest, UnreadableWorkLinesAreToldAndNoWorkbookIsMade) {
  addCustomer(2, "A/B Supply");
  addInvoice(12, 2, March15 - 31, "140.00");
  addFormat(7);
  exportOnly(7);
  FailNext(ARSPINV, FileOperation::Read, 90, "5", "database is locked");
  ASSERT_TRUE(CallProcedure("PrintARStatementSpreadsheet"));
  ClearFaults();
  EXPECT_FALSE(std::filesystem::exists(temp / "AR Statement.xlsx"));
  EXPECT_TRUE(shown.ofKind("open").empty());
  std::vector<std::string> texts = messageTexts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.find("Reading ARSPInv") != std::string::npos; }));
}

// ---- one sheet's rows, laid from hand-made work lines ----

StatementSheetLine lineOf(const char* kind, const char* jobName) {
  StatementSheetLine l;
  l.line.DetailType = kind;
  l.jobName = jobName;
  std::string k = kind;
  if (k == "ID") {
    l.line.InvoiceNo = "I-1";
    l.line.InvoiceDate = DATE(2, 1, 2026);
    l.line.DueDate = DATE(3, 3, 2026);
    l.line.DaysPastDue = 12;
    l.line.AmountBilled = money("500.00");
    l.line.Paid = money("125.50");
    l.line.Balance = money("374.50");
  } else if (k == "RD") {
    l.line.ReceiptNumber = 77;
    l.line.ReceiptDate = DATE(3, 5, 2026);
    l.line.CheckNumber = "1044";
    l.line.ReceiptAmount = money("-20.00");
    l.line.Balance = money("-20.00");
  }
  return l;
}

ARSPCUSTRecord customerOf(const char* financeCharge) {
  ARSPCUSTRecord c{};
  c.CustomerID = 9;
  c.CustomerName = "Ninth Customer";
  c.AddressLine1 = "9 Ninth Street";
  c.Aging0 = money("374.50");
  c.Aging1Desc = "1 to 30 Days";
  c.Aging2Desc = "31 to 60 Days";
  c.Aging3Desc = "61 to 90 Days";
  c.Aging4Desc = "Over 90 Days";
  c.GrandTotal = money("354.50");
  c.InvoiceTotal = money("374.50");
  c.ReceiptCreditCardFeeTotal = money("1.25");
  c.ReceiptTotal = money("-20.00");
  c.FinanceCharge = money(financeCharge);
  return c;
}

class StatementSheetRowsTest : public ::testing::Test {
protected:
  nlohmann::json lay(const std::vector<const char*>& kinds, const char* financeCharge, const StatementSheetRun& run) {
    std::vector<StatementSheetLine> lines;
    for (const char* kind : kinds) lines.push_back(lineOf(kind, "Harbor Job"));
    Workbook book;
    ARSPCUSTRecord customer = customerOf(financeCharge);
    LayStatementSheet(AddStatementSheet(book, customer), customer, lines, run);
    std::filesystem::path file = folder / "sheet.xlsx";
    std::string error;
    EXPECT_TRUE(book.save(file.string(), error)) << error;
    nlohmann::json read = readBack(folder, file);
    return read.is_discarded() ? read : read["cells"]["Ninth Customer"];
  }
  ScratchFolder scratch;
  std::filesystem::path folder = scratch.path();
};

// Totals leave an empty row below them and receipt job lines leave their
// own rows empty; the aging block follows on the next two rows and the
// finance-charge note two rows below it.
TEST_F(StatementSheetRowsTest, LinesTakeTheirRowsAndTheAgingBlockAndNoteFollow) {
  nlohmann::json s = lay({"IH", "ID", "IT", "RH", "RD", "RJ", "RJ", "RT"}, "2.00", StatementSheetRun{});
  ASSERT_FALSE(s.is_discarded());
  EXPECT_EQ(valueOf(s, "B14"), "Invoice #");
  EXPECT_EQ(valueOf(s, "B15"), "I-1");
  EXPECT_EQ(valueOf(s, "C15"), "2026-02-01");
  EXPECT_EQ(valueOf(s, "E15"), "Harbor Job");
  EXPECT_EQ(valueOf(s, "F15"), 12.0);
  EXPECT_EQ(valueOf(s, "K15"), 125.5);
  // A zero amount and a missing date leave their cells empty.
  EXPECT_TRUE(valueOf(s, "H15").is_null());
  EXPECT_TRUE(valueOf(s, "G15").is_null());
  EXPECT_EQ(valueOf(s, "L16"), 374.5);
  for (const char* empty : {"B17", "L17", "B20", "L20", "B21", "L21", "B23", "L23"}) {
    EXPECT_TRUE(valueOf(s, empty).is_null()) << empty;
  }
  EXPECT_EQ(valueOf(s, "B18"), "Receipt #");
  EXPECT_EQ(valueOf(s, "D18"), "Job");
  EXPECT_TRUE(merged(s, "D18:E18"));
  EXPECT_EQ(valueOf(s, "B19"), "Recpt #: 77");
  EXPECT_EQ(valueOf(s, "D19"), "Harbor Job");
  EXPECT_TRUE(merged(s, "D19:E19"));
  EXPECT_EQ(valueOf(s, "F19"), "1044");
  EXPECT_EQ(valueOf(s, "H19"), -20.0);
  EXPECT_EQ(valueOf(s, "I22"), 1.25);
  EXPECT_EQ(valueOf(s, "L22"), -20.0);
  EXPECT_EQ(valueOf(s, "D24"), "Current");
  EXPECT_EQ(valueOf(s, "H24"), "Over 90 Days");
  EXPECT_EQ(valueOf(s, "K24"), "Total Due");
  EXPECT_TRUE(merged(s, "K24:L24"));
  EXPECT_TRUE(merged(s, "K25:L25"));
  EXPECT_EQ(valueOf(s, "D25"), 374.5);
  EXPECT_EQ(valueOf(s, "K25"), 354.5);
  EXPECT_EQ(valueOf(s, "B27"), "Finance Charge is computed at 2%.");
  EXPECT_EQ(valueOf(s, "C9"), "9 Ninth Street");
  EXPECT_EQ(valueOf(s, "I1"), "STATEMENT");
  EXPECT_EQ(s["cells"]["I1"]["size"], 36.0);
  EXPECT_TRUE(merged(s, "I1:L1"));
}

// A customer without invoice or receipt lines still gets the heading and
// the aging block on rows 14 and 15; no rate, no note.
TEST_F(StatementSheetRowsTest, ACustomerWithoutItemsHasTheAgingBlockOnRows14And15) {
  nlohmann::json withNote = lay({"IH", "IT", "RH", "RT"}, "1.75", StatementSheetRun{});
  ASSERT_FALSE(withNote.is_discarded());
  EXPECT_TRUE(valueOf(withNote, "B14").is_null());
  EXPECT_EQ(valueOf(withNote, "D14"), "Current");
  EXPECT_EQ(valueOf(withNote, "K15"), 354.5);
  EXPECT_EQ(valueOf(withNote, "B17"), "Finance Charge is computed at 1.75%.");
  nlohmann::json withoutNote = lay({}, "0", StatementSheetRun{});
  ASSERT_FALSE(withoutNote.is_discarded());
  EXPECT_EQ(valueOf(withoutNote, "D14"), "Current");
  for (const auto& [cell, value] : withoutNote["cells"].items()) {
    EXPECT_EQ(value["v"].is_string() && value["v"].get<std::string>().starts_with("Finance"), false) << cell;
  }
}

struct StampCase {
  bool on;
  USHORT count;
  USHORT days;
  const char* stamp;  // "" none
  const char* daysText;
};

class StatementSheetStampTest : public StatementSheetRowsTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StatementSheetStampTest, ShowsOnlyPastTheDayCount) {
  const StampCase& c = GetParam();
  StatementSheetRun run;
  run.stampOn = c.on;
  run.stampCount = c.count;
  std::vector<StatementSheetLine> lines = {lineOf("IH", ""), lineOf("ID", ""), lineOf("ID", ""), lineOf("IT", "")};
  lines[1].line.DaysPastDue = c.days;
  lines[2].line.DaysPastDue = 1;
  Workbook book;
  ARSPCUSTRecord customer = customerOf("0");
  LayStatementSheet(AddStatementSheet(book, customer), customer, lines, run);
  std::filesystem::path file = folder / "stamp.xlsx";
  std::string error;
  ASSERT_TRUE(book.save(file.string(), error)) << error;
  nlohmann::json read = readBack(folder, file);
  ASSERT_FALSE(read.is_discarded());
  const nlohmann::json& s = read["cells"]["Ninth Customer"];
  if (std::string(c.stamp).empty()) {
    EXPECT_TRUE(valueOf(s, "I7").is_null());
    EXPECT_TRUE(valueOf(s, "I10").is_null());
  } else {
    EXPECT_EQ(valueOf(s, "I7"), c.stamp);
    EXPECT_EQ(valueOf(s, "I10"), c.daysText);
  }
}

INSTANTIATE_TEST_SUITE_P(Stamps, StatementSheetStampTest,
                         ::testing::Values(StampCase{true, 30, 31, "PAST DUE", "31 DAYS"},
                                           StampCase{true, 30, 30, "", ""},
                                           StampCase{false, 30, 90, "", ""},
                                           // the largest of the invoice lines counts, here the other's 1
                                           StampCase{true, 0, 0, "PAST DUE", "1 DAY"},
                                           StampCase{true, 1, 0, "", ""}),
                         [](const ::testing::TestParamInfo<StampCase>& info) {
                           const StampCase& c = info.param;
                           return std::string(c.on ? "On" : "Off") + "Count" + std::to_string(c.count) + "Days" +
                                  std::to_string(c.days);
                         });

}  // namespace StatementSpreadsheetTestInternal
}  // namespace kv::testing
