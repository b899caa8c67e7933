// A demo company of its own for each test of the trade invoice form, the
// korvane program run on it as a user runs it (`korvane run UpdateARInv
// --today 2026-01-15 --request N --script FILE --trace FILE`, then `korvane
// dump LABEL`), and the form run in this process when a test has to set a
// thread's values or a fault of the data layer first.
//
// The demo's unposted batch 1 holds invoice 1 (customer 9, job 100200,
// lines 1 and 2), invoice 2 (customer 6, line 3 relieving 30 units of
// PVC-200-40 at MAIN/A1) and invoice 3 (customer 1, a service call and a
// text line); the company numbers new invoices from 1006.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/OtherStation.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {

struct FormRun {
  int status = -1;
  std::string out;
  std::string err;
  std::string trace;
};

using DumpRow = std::map<std::string, std::string>;

// A line of a test invoice: amount = quantity x price.
struct TestLine {
  const char* description;  // the text of a text line when quantity is null
  const char* quantity;
  const char* price;
  BYTE taxable = 0;
};

class InvoiceFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("kv-invoiceform-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(root);
    data = root / "data";
    std::filesystem::create_directories(root / "settings");
    FormRun demo = korvane({"demo", "--data", data.string()});
    ASSERT_EQ(demo.status, 0) << demo.err;
    SetDataFolder(data.string());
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
    r.trace = readFile(trace);
    return r;
  }

  // Runs the procedure in this process on a thread of its own, as korvane
  // runs it; `before` runs on that thread first (the values a caller sets),
  // `after` once the procedure has returned (what it left in them). The
  // failure of a step that did not hold; "" when all held.
  std::string runHere(void (*procedure)(), int request, const std::string& text,
                      const std::function<void()>& before = {}, const std::function<void()>& after = {}) {
    CloseIdleConnections();
    Script script = ParseScript(text);
    ScriptedDriver driver(script, ReadNamedValue);
    UiSession session(driver);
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

  // Adds lines to an invoice, numbered on from `firstDetail`. A new invoice
  // takes the number one above the highest in ARINVB (4 on the demo), so a
  // test of a new invoice adds the lines the line form would add under it.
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
    std::vector<std::string> args{"dump", label, "--data", data.string()};
    if (!where.empty()) {
      args.push_back("--where");
      args.push_back(where);
    }
    FormRun shown = korvane(args);
    EXPECT_EQ(shown.status, 0) << shown.err;
    std::vector<DumpRow> rows;
    std::istringstream lines(shown.out);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(lines, line)) {
      std::vector<std::string> cells = split(line);
      if (header.empty()) {
        header = cells;
        continue;
      }
      DumpRow row;
      for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
      rows.push_back(row);
    }
    return rows;
  }

  // The whole text of a dump, to compare a file before and after.
  std::string dumpText(const std::string& label) { return korvane({"dump", label, "--data", data.string()}).out; }

  // One field of the only record the condition selects.
  std::string field(const std::string& label, const std::string& where, const std::string& name) {
    std::vector<DumpRow> rows = dump(label, where);
    EXPECT_EQ(rows.size(), 1u) << label << " where " << where;
    return rows.empty() ? std::string() : rows.front()[name];
  }

  FormRun korvane(const std::vector<std::string>& args) {
    std::filesystem::path program = kv::testsupport::korvaneProgram();
    std::filesystem::path out = root / "out.txt";
    std::filesystem::path err = root / "err.txt";
    pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(root.c_str()) != 0) ::_exit(126);
      ::setenv("KORVANE_SETTINGS", (root / "settings").c_str(), 1);
      ::setenv("KORVANE_DOCUMENT_OPENER", "record", 1);
      ::setenv("KORVANE_LOCK_WAIT", "0.5", 1);
      int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(o, 1);
      ::dup2(e, 2);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err), ""};
  }

  std::filesystem::path root;
  std::filesystem::path data;

private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
      std::size_t tab = line.find('\t', start);
      cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) return cells;
      start = tab + 1;
    }
  }
};

}  // namespace kv::testing
