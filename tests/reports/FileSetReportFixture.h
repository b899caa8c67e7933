// A report run on data files of its own: before each test the files are
// created empty and opened, today and the time of day are fixed and the
// company is named, so that pages come out alike on every run; after it the
// files are emptied and closed again, whatever the test left open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/frame/ReportFrameFixture.h"

namespace kv::testing {

class FileSetReportTest : public ReportFrameTest {
protected:
  FileSetReportTest(std::vector<File*> files, LONG today, std::string company = "Larchmont Supply")
      : files_(std::move(files)), today_(today), company_(std::move(company)) {}

  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files_) {
      CREATE(*f);
      OPEN(*f);
    }
    clock::fixToday(today_);
    clock::fixNow(10 * 360000 + 1);
    CompanyName = company_;
    REPORTFOOTERMESSAGE = "";
  }
  void TearDown() override {
    for (File* f : files_) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
    clock::reset();
    ReportFrameTest::TearDown();
  }

  // Opens again the files a run closed (a report closes what it opened).
  void reopen() {
    for (File* f : files_) {
      if (!IsOpen(*f)) OPEN(*f);
    }
  }
  // Saves a report format (the fixture's files hold ARLIMITS).
  void addFormat(const ARLIMITSRecord& f) {
    reopen();
    ARL = f;
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Runs `procedure` on the saved format `id` as the report menu does, and
  // gives the answer the run left in GLOBALRESPONSE.
  int runReport(const char* procedure, ULONG id) {
    REPORTFILTER = std::to_string(id);
    EXPECT_TRUE(CallProcedure(procedure));
    reopen();
    return GLOBALRESPONSE;
  }
  // The texts of the pages the previewer kept, a line each.
  std::string pagesText() const {
    std::string text;
    for (const pages::TextItem& item : textOf(user.keptPages)) text += item.text + "\n";
    return text;
  }
  // Whether a text of the pages ends in `text`.
  bool shows(const std::string& text) const { return pagesText().find(text + "\n") != std::string::npos; }

private:
  std::vector<File*> files_;
  LONG today_;
  std::string company_;
};

}  // namespace kv::testing
