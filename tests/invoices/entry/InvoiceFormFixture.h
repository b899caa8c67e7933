// A demo company of its own for each test of the trade invoice form, the
// form run on it as a user runs it (`korvane run UpdateARInv --today
// 2026-01-15 --request N --script FILE --trace FILE`, then `korvane dump
// LABEL`), both inside the test program, and the form run in this process
// by hand when a test has to set a thread's values or a fault of the data
// layer first.
//
// The demo's unposted batch 1 holds invoice 1 (customer 9, job 100200,
// lines 1 and 2), invoice 2 (customer 6, line 3 relieving 30 units of
// PVC-200-40 at MAIN/A1) and invoice 3 (customer 4, a service call and a
// text line); ADM's batch 24 holds invoices 11 to 15, batch 32 three
// invoices ready to print and batch 33 three on form 13006C, each taking the
// IDs after the invoices made before it. The company numbers new invoices
// from 1006; a new invoice's ID is one above the highest of every unposted
// invoice and line (`newInvoice`).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/OtherStation.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {

struct FormRun {
  int status = -1;
  std::string out;
  std::string err;
  std::string trace;
};

using DumpRow = kv::testsupport::DumpRow;

// A line of a test invoice: amount = quantity x price.
struct TestLine {
  const char* description;  // the text of a text line when quantity is null
  const char* quantity;
  const char* price;
  BYTE taxable = 0;
  const char* item = "";      // with a location and area: a line that relieves inventory
  const char* location = "";
  const char* area = "";
};

// A line as a row of a spreadsheet that the form pastes: the amount
// quantity x price, account 4000-00; a line of an item relieves inventory.
inline std::string pastedRow(const TestLine& l) {
  std::string row = "\t\t\t\t\t\t\t\t\t\t\t\t\tY\t" + std::string(l.description);
  if (l.quantity) {
    Decimal amount = (*Decimal::parse(l.quantity) * *Decimal::parse(l.price)).rounded(2);
    bool relieves = *l.item != '\0';
    row = std::string(l.item) + "\t" + l.description + "\t" + l.quantity + "\t" + l.price + "\t" +
          amount.toString() + "\t4000-00\t" + (relieves ? "Y" : "") + "\t" + l.location + "\t" + l.area +
          "\t\t\t\t" + (l.taxable ? "Y" : "");
  }
  return row;
}

// The script steps that give the invoice on the form its lines, as a user
// pastes them from a spreadsheet, a row at a time. `askedFirst` answers
// what the form asks on each paste before it tells of the line.
inline std::string pasteLines(const std::vector<TestLine>& lines, const std::string& askedFirst = "") {
  std::string steps = "select ?SHEET1 1\n";
  for (const TestLine& l : lines) {
    steps += "clipboard \"" + pastedRow(l) + "\"\npress ?PASTEFROMCLIPBOARD\n" + askedFirst +
             "expect message \"One new line item was created.\"\nanswer 1\n";
  }
  return steps;
}

class InvoiceFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("kv-invoiceform-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(root);
    data = root / "data";
    std::filesystem::create_directories(root / "settings");
    kv::testsupport::CopyDemoCompany(data);
    SetDataFolder(data.string());
    newInvoice = highestUnpostedInvoice() + 1;
  }

  void TearDown() override {
    for (File* f : File::all()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    CloseIdleConnections();
    std::filesystem::remove_all(root);
  }

  // Runs UpdateARInv with the request and script on the demo company.
  FormRun run(int request, const std::string& script) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "UpdateARInv", "--data", data.string(), "--user", "ADM", "--today", "2026-01-15",
                         "--request", std::to_string(request), "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  // Runs the procedure in this process on a thread of its own, as korvane
  // runs it; `before` runs on that thread first (the values a caller sets),
  // `after` once the procedure has returned (what it left in them). The
  // failure of a step that did not hold; "" when all held. `observer`, when
  // given, sees what the user is shown as it is shown.
  std::string runHere(void (*procedure)(), int request, const std::string& text,
                      const std::function<void()>& before = {}, const std::function<void()>& after = {},
                      UiObserver* observer = nullptr) {
    CloseIdleConnections();
    Script script = ParseScript(text);
    ScriptedDriver driver(script, ReadNamedValue);
    UiSession session(driver);
    if (observer) session.addObserver(*observer);
    std::string failure;
    std::thread worker([&] {
      ScopedUiSession scope(session);
      try {
        if (before) before();
        GLOBALREQUEST = static_cast<BYTE>(request);
        ApplyScriptContext(script);
        procedure();
        driver.finish(GLOBALRESPONSE);
        if (after) after();
      } catch (const std::exception& e) {
        failure = e.what();
      }
      for (File* f : File::all()) {
        while (IsOpen(*f)) CLOSE(*f);
      }
      CloseIdleConnections();
    });
    worker.join();
    return failure;
  }

  // Adds lines to a saved invoice, numbered on from `firstDetail`. A new
  // invoice never takes them: its number is above every line's invoice ID
  // (pasteLines gives it lines).
  void addLines(ULONG invoice, ULONG firstDetail, const std::vector<TestLine>& lines) {
    open(ARDETB);
    ULONG detail = firstDetail;
    for (const TestLine& l : lines) {
      CLEAR(ARDETB);
      ARDB.DETAILID = detail;
      ARDB.INVOICEID = invoice;
      ARDB.SEQUENCENO = 100 + detail;
      if (!l.quantity) {
        ARDB.TEXTFLAG = 1;
        ARDB.TEXT = l.description;
      } else {
        ARDB.Description = l.description;
        ARDB.QUANTITY = *Decimal::parse(l.quantity);
        ARDB.UNITPRICE = *Decimal::parse(l.price);
        ARDB.AMOUNT = (*Decimal::parse(l.quantity) * *Decimal::parse(l.price)).rounded(2);
        ARDB.TAXABLE = l.taxable;
        ARDB.GLAccount = "4000-00";
      }
      ADD(ARDETB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      ++detail;
    }
    close(ARDETB);
  }

  // The condition that selects the new invoice's header in a dump.
  std::string newInvoiceWhere() const { return "ARIB:InvoiceID=" + std::to_string(newInvoice); }

  // Opens a file of the test's company in this process.
  static void open(File& file) {
    OPEN(file);
    ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
  }
  // Makes the file's table when the company has none yet.
  static void ensure(File& file) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(file);
      OPEN(file);
    }
    ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
    close(file);
  }
  static void close(File& file) {
    CLOSE(file);
    CloseIdleConnections();
  }

  // Runs SQL on the company's database as another program would.
  void sql(const std::string& statement) { OtherStation(data).exec(statement); }

  // The records of a file as `korvane dump` shows them, by its first key.
  std::vector<DumpRow> dump(const std::string& label, const std::string& where = "") {
    std::vector<std::string> args{label, "--data", data.string()};
    if (!where.empty()) {
      args.push_back("--where");
      args.push_back(where);
    }
    kv::testsupport::ProgramRun shown = kv::testsupport::DumpInProcess(args);
    EXPECT_EQ(shown.status, 0) << shown.err;
    return kv::testsupport::ParseDump(shown.out);
  }

  // The whole text of a dump, to compare a file before and after.
  std::string dumpText(const std::string& label) {
    return kv::testsupport::DumpInProcess({label, "--data", data.string()}).out;
  }

  // One field of the only record the condition selects.
  std::string field(const std::string& label, const std::string& where, const std::string& name) {
    std::vector<DumpRow> rows = dump(label, where);
    EXPECT_EQ(rows.size(), 1u) << label << " where " << where;
    return rows.empty() ? std::string() : rows.front()[name];
  }

  // A korvane command run as RunKorvane runs the program, but inside the
  // test program, without a program's start; `environment` sets further
  // variables while it runs.
  FormRun korvane(const std::vector<std::string>& args,
                  std::vector<std::pair<std::string, std::string>> environment = {}) {
    CloseIdleConnections();
    environment.emplace_back("KORVANE_LOCK_WAIT", "0.5");
    kv::testsupport::ProgramRun ran = kv::testsupport::KorvaneInProcess(root, args, environment);
    return {ran.status, ran.out, ran.err, ""};
  }

  std::filesystem::path root;
  std::filesystem::path data;
  // The number a new invoice of the test takes, read from the demo before
  // the test runs.
  ULONG newInvoice = 0;

private:
  // The highest invoice ID of an unposted invoice or line.
  static ULONG highestUnpostedInvoice() {
    ULONG highest = 0;
    OPEN(ARINVB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    SET(ARINVB);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) highest = std::max<ULONG>(highest, ARIB.InvoiceID);
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable) << ERROR();
    close(ARINVB);
    OPEN(ARDETB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    SET(ARDETB);
    for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) highest = std::max<ULONG>(highest, ARDB.INVOICEID);
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable) << ERROR();
    close(ARDETB);
    return highest;
  }

  static int& counter() {
    static int n = 0;
    return n;
  }
};

}  // namespace kv::testing
