// The demo company in a folder of its own, with today fixed, and the
// windows of the sibling libraries run on it by script as `korvane run`
// runs them: what the user was shown, the pages a previewed report showed,
// and the records the run left.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/pages/TextDump.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {

// The scripted user, who also keeps a copy of every page the previewer showed.
class PageKeepingDriver : public ScriptedDriver {
public:
  PageKeepingDriver(Script script, std::filesystem::path folder)
      : ScriptedDriver(std::move(script), ReadNamedValue), folder_(std::move(folder)) {}

  PreviewAnswer preview(const PreviewRequest& request) override {
    for (const std::string& page : request.pageFiles) {
      std::filesystem::path copy = folder_ / ("page" + std::to_string(pages.size() + 1) + ".wmf");
      std::filesystem::copy_file(page, copy, std::filesystem::copy_options::overwrite_existing);
      pages.push_back(copy);
    }
    return ScriptedDriver::preview(request);
  }

  std::vector<std::filesystem::path> pages;

private:
  std::filesystem::path folder_;
};

class TraceKeeper : public UiObserver {
public:
  void shown(const TraceRecord& record) override { records.push_back(record); }
  std::vector<TraceRecord> records;
};

// Calls `take` with each record of the file in the buffer, in record order.
inline void eachRecord(File& file, const std::function<void()>& take) {
  OPEN(file);
  SET(file);
  while (true) {
    NEXT(file);
    if (ERRORCODE() != 0) break;
    take();
  }
  CLOSE(file);
}

// Adds the buffer as a record of the file, which is made when missing.
inline void add(File& file) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    OPEN(file);
  }
  ADD(file);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(file);
}

class MiscWindowsTest : public ::testing::Test {
protected:
  // 16 March 2026, a Monday.
  static LONG Today() { return *clock::parseIsoDate("2026-03-16"); }

  void SetUp() override {
    char pattern[] = "/tmp/kv-miscwindows-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder / "kept");
    clock::fixToday(Today());
    kv::testsupport::CopyDemoCompany(folder.string());
    ARREADONLY = 0;
    GLO.CONFIRMCANCEL = 0;
    GLO.PRINTPREVIEW = 1;
    UserID = "JD";
    CompanyName = "Harbor Contracting";
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  }

  void TearDown() override {
    CloseIdleConnections();
    clock::reset();
    GLO.PRINTPREVIEW = 1;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  struct Run {
    ProcedureRunResult result;
    std::vector<TraceRecord> shown;
    std::vector<std::filesystem::path> pages;
  };

  Run run(const std::string& procedure, int request, const std::string& script) {
    const ProcedureInfo* info = ProcedureRegistry::instance().find(procedure);
    EXPECT_NE(info, nullptr) << procedure;
    Script parsed = ParseScript(script);
    PageKeepingDriver driver(parsed, folder / "kept");
    UiSession session(driver);
    TraceKeeper trace;
    session.addObserver(trace);
    Run r;
    r.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
    r.shown = trace.records;
    r.pages = driver.pages;
    return r;
  }

  static std::string textOf(const std::vector<std::filesystem::path>& pages) {
    pages::TextDumpResult dump = pages::collectText(pages);
    EXPECT_TRUE(dump) << dump.error;
    return pages::formatTextDump(dump.items);
  }

  std::filesystem::path folder;
};

}  // namespace kv::testing
