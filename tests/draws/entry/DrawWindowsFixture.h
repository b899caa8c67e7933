// The demo company's draw jobs in a folder of the test's own, for the draw
// windows run in this process by script: 102400 "Willowbrook Clinic"
// prepares application 4, 102500 awaits its first draw, 102600 has billed
// its whole contract and holds its retainage for release; 100100 is a job
// billed otherwise.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/Money.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {

class DrawWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv-drawwin-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    testsupport::CopyDemoCompany(folder);
    INIPATH = folder.string();
    UserID = "JD";
    ARREADONLY = 0;
    GLO.CONFIRMCANCEL = 0;
    GLO.PRINTPREVIEW = 0;
    GLO.RECORDCOUNTS = 0;
  }
  void TearDown() override {
    closeFiles();
    INIPATH = "";
    ARREADONLY = 0;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  static void closeFiles() {
    for (File* f : File::all()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    CloseIdleConnections();
  }

  static testsupport::RecordedRun run(const std::string& procedure, int request, const std::string& script) {
    closeFiles();
    testsupport::RecordedRun recorded = testsupport::RunRecorded(procedure, request, script);
    closeFiles();
    return recorded;
  }

  // A job's draw lines in their order.
  static std::vector<JCPHASERecord> lines(const std::string& job) {
    std::vector<JCPHASERecord> found;
    OPEN(JCPHASE);
    CLEAR(JCPHASE);
    JCP.JOBID = job;
    SET(JCPHASERecord::KEYJOBID, JCPHASERecord::KEYJOBID);
    for (NEXT(JCPHASE); ERRORCODE() == 0 && CLIP(JCP.JOBID.view()) == job; NEXT(JCPHASE)) found.push_back(JCP);
    CLOSE(JCPHASE);
    return found;
  }

  // The job's lines on file still hold the figures a posting moves, as
  // they stood in `before`.
  static void expectLinesNotMoved(const std::string& job, const std::vector<JCPHASERecord>& before) {
    const std::vector<JCPHASERecord> after = lines(job);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(Decimal(after[i].PRIORBILLED), Decimal(before[i].PRIORBILLED)) << i;
      EXPECT_EQ(Decimal(after[i].CURRENTBILLED), Decimal(before[i].CURRENTBILLED)) << i;
      EXPECT_EQ(Decimal(after[i].CURRENTSTOREDMATERIAL), Decimal(before[i].CURRENTSTOREDMATERIAL)) << i;
      EXPECT_EQ(Decimal(after[i].LASTBILLED), Decimal(before[i].LASTBILLED)) << i;
    }
  }

  static JCPHASERecord line(const std::string& job, const std::string& phase) {
    for (const JCPHASERecord& l : lines(job)) {
      if (CLIP(l.PHASENUMBER.view()) == phase) return l;
    }
    ADD_FAILURE() << "no line " << phase << " on job " << job;
    return {};
  }

  // Changes one line of a job on file.
  static void changeLine(const std::string& job, const std::string& phase, const std::function<void()>& change) {
    OPEN(JCPHASE);
    CLEAR(JCPHASE);
    JCP.JOBID = job;
    JCP.PHASENUMBER = phase;
    SET(JCPHASERecord::KEYJOBPHASE, JCPHASERecord::KEYJOBPHASE);
    NEXT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCPHASE);
  }

  // Changes a job on file.
  static void changeJob(const std::string& id, const std::function<void()>& change) {
    OPEN(JCHEADER);
    CLEAR(JCHEADER);
    JCH.JobID = id;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCHEADER);
  }

  static JCHEADERRecord job(const std::string& id) {
    OPEN(JCHEADER);
    CLEAR(JCHEADER);
    JCH.JobID = id;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    EXPECT_EQ(ERRORCODE(), 0) << id;
    JCHEADERRecord found = JCH;
    CLOSE(JCHEADER);
    return found;
  }

  // The draw history's applications in the order they were written.
  static std::vector<JCBILLHDRecord> applications() {
    std::vector<JCBILLHDRecord> found;
    OPEN(JCBILLHD);
    CLEAR(JCBILLHD);
    SET(JCBILLHDRecord::KEYBILLINGID, JCBILLHDRecord::KEYBILLINGID);
    for (NEXT(JCBILLHD); ERRORCODE() == 0; NEXT(JCBILLHD)) found.push_back(JCBH);
    CLOSE(JCBILLHD);
    return found;
  }

  // A posted invoice of a job, on file.
  struct PostedInvoiceRow {
    ULONG id;
    const char* job;
    const char* number;
    BYTE draw;
    const char* amount;
    const char* retention;
    const char* applied;
    DATE date;
  };
  static void addPostedInvoices(std::initializer_list<PostedInvoiceRow> rows) {
    OPEN(ARINV);
    for (const PostedInvoiceRow& i : rows) {
      CLEAR(ARINV);
      ARI.InvoiceID = i.id;
      ARI.CustomerID = job(i.job).CustomerID;
      ARI.JobID = i.job;
      ARI.InvoiceNo = i.number;
      ARI.InvoiceDate = i.date;
      ARI.AIADraw = i.draw;
      ARI.Amount = testsupport::money(i.amount);
      ARI.Retention = testsupport::money(i.retention);
      ARI.RetentionBillingsApplied = testsupport::money(i.applied);
      ADD(ARINV);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARINV);
  }

  // A record on file by its ID, read through `key` after `setID` put the ID
  // into the buffer.
  template <class Record>
  static Record fetched(File& file, Record& buffer, const Key& key, const std::function<void()>& setID) {
    OPEN(file);
    CLEAR(file);
    setID();
    GET(file, key);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    const Record found = buffer;
    CLOSE(file);
    return found;
  }

  std::filesystem::path folder;
};

}  // namespace kv::testing
