// A demo company for the invoice import: a batch to import into, customers
// of the tests' own, files written into the company's folder, and a
// conversation that answers the import's questions as the test says.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "tests/customers/ShipToFixture.h"
#include "invoices/import/ImportRun.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/support/Money.h"

namespace kv {

struct ScriptedConversation : ImportConversation {
  std::deque<bool> answers;  // Yes or No to each question, in order; No when none is left
  std::vector<std::string> asked;
  bool ask(const std::string& text, const std::string& caption) override {
    asked.push_back(caption + ": " + text);
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool completeCustomer(ULONG) override { return completes; }
  std::optional<std::string> newJobName(const std::string& jobID) override {
    if (jobName.empty()) return std::nullopt;
    return jobName + " " + jobID;
  }
  bool completes = true;
  std::string jobName;
};

class ImportTest : public DemoCompanyTest {
protected:
  static constexpr USHORT batch = 901;

  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDataFolder(folder);
    JOBIDLEN = 6;
    // Through their managers, as a list holds them open for the windows it calls.
    for (FILEMANAGER* file : managers()) ASSERT_EQ(file->Open(), Level::Benign) << ERROR();
    addBatch(batch);
  }
  void TearDown() override {
    ClearFaults();
    for (FILEMANAGER* file : managers()) file->Close();
    CloseIdleConnections();
    DemoCompanyTest::TearDown();
  }

  static std::vector<FILEMANAGER*> managers() {
    return {&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::ARINVB, &ACCESS::ARDETB, &ACCESS::SYSTEMS};
  }

  static void addBatch(USHORT id) {
    CLEAR(ARBATCH);
    ARB.BatchID = id;
    ARB.Description = "Imported " + std::to_string(id);
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // A customer of the test's own (replacing one the demo has by the number).
  static void putCustomer(ULONG id, const char* name, const char* limit = "0", const char* balance = "0") {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    bool known = ERRORCODE() == 0;
    if (!known) CLEAR(ARCUST);
    ARC.CustomerID = id;
    ARC.CustomerName = name;
    ARC.CreditLimit = testsupport::money(limit);
    ARC.CurrentBalance = testsupport::money(balance);
    ARC.DueType = "N";
    ARC.DueDays = 30;
    ARC.TAXEXEMPT = 0;
    ARC.Active = 1;
    if (known) PUT(ARCUST);
    else ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void setCounter(BYTE use, ULONG next) {
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.UseNextInvoiceNo = use;
    SYS.NextInvoiceNo = next;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static ULONG counter() {
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    return SYS.NextInvoiceNo;
  }

  std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A tab-delimited source of one invoice a customer, a row a line: the
  // customer, the invoice number, the tax code and the line's amount.
  static ImportSource rowsPerCustomerSource(const std::string& path) {
    ImportSource source;
    source.fileType = 2;
    source.format = ImportFileFormat::Tab;
    source.creation = 0;
    source.dateFormat = "MM/DD/YYYY";
    source.headerFile = path;
    source.layout = ReadImportLayout("C00#00x00a00###");
    return source;
  }

  // The built-in source over a file of H and D records.
  static ImportSource builtInSource(const std::string& path) {
    ImportSource source;
    source.name = "*Invoices Exported from Korvane";
    source.fileType = 1;
    source.dateFormat = "MM/DD/YYYY";
    source.headerFile = path;
    source.layout = ReadImportLayout(BuiltInLayout);
    return source;
  }

  static std::vector<ARINVBRecord> invoicesOf(USHORT id) {
    std::vector<ARINVBRecord> invoices;
    CLEAR(ARINVB);
    ARIB.BatchNo = std::to_string(id);
    EXPECT_FALSE(ScanMatching(ARIB.KEYBATCHNO, 1, [&] { invoices.push_back(ARIB); }).failed());
    std::sort(invoices.begin(), invoices.end(),
              [](const ARINVBRecord& a, const ARINVBRecord& b) { return a.InvoiceID < b.InvoiceID; });
    return invoices;
  }
  static std::vector<ARDETBRecord> linesOf(ULONG invoice) {
    std::vector<ARDETBRecord> lines;
    CLEAR(ARDETB);
    ARDB.INVOICEID = invoice;
    EXPECT_FALSE(ScanMatching(ARDB.KEYINVOICEID, 1, [&] { lines.push_back(ARDB); }).failed());
    return lines;
  }
  static std::string amount(const Decimal& value) { return value.toString(2); }

  ScriptedConversation conversation;
};

}  // namespace kv
