/*
 * Gives each test a throwaway copy of the demo company and the means to plant, change and read
 * back saved formats in it. The file helpers share the global record buffers such as ARL, LL and
 * SYS: they open a file, fill or fetch its buffer, write it and close the file again. Scripts run
 * between those steps, and dumps of the same folder then show what was stored. SetUp must have
 * made the folder before a helper is called.
 */
#include "FormatsFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/DocumentOpener.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"

namespace kv {

namespace {

// The highest number in a file's first key component, for new records.
template <class Record, class Number>
Number highest(File& file, const Key& key, Record& buffer, Number Record::*field) {
  // Starting from 0 means an empty file yields 0, so callers that add one begin numbering at 1.
  // The walk reads through the file's own buffer and leaves it overwritten, so callers clear it
  // before filling a new record.
  Number top = 0;
  SET(key);
  for (NEXT(file); ERRORCODE() == 0; NEXT(file)) top = std::max(top, buffer.*field);
  return top;
}

}  // namespace

void FormatsCompanyTest::SetUp() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/kv-formats-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  kv::testsupport::CopyDemoCompany(folder);
  // These globals outlive a test, so they are set afresh here; a test that switched UserID to
  // "ADM" would otherwise pass that user on to the next.
  ARREADONLY = 0;
  GLO.CONFIRMCANCEL = 0;
  GLO.PRINTPREVIEW = 1;
  AgingHistoryViewMode = ViewMode::Print;
  UserID = "JD";
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
}

void FormatsCompanyTest::TearDown() {
  // Connections are closed before their files are deleted. The error_code form of remove_all keeps
  // a failed removal from throwing out of the teardown.
  CloseIdleConnections();
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

FormatsCompanyTest::Run FormatsCompanyTest::run(const std::string& procedure, int request, const std::string& script) {
  return testsupport::RunRecorded(procedure, request, script);
}

std::string FormatsCompanyTest::dump(const std::string& label, const std::string& where) const {
  std::vector<std::string> args{label, "--data", folder};
  if (!where.empty()) {
    args.push_back("--where");
    args.push_back(where);
  }
  return kv::testsupport::DumpInProcess(args).out;
}

ULONG FormatsCompanyTest::addAgingFormat(const std::string& title, const std::string& owner, BYTE locked,
                                         const std::vector<ULONG>& customers) {
  OPEN(ARLIMITS);
  ULONG id = highest(ARLIMITS, ARL.KEYLIMITID, ARL, &ARLIMITSRecord::LimitID) + 1;
  CLEAR(ARLIMITS);
  AgingFormat format(ARL);
  format.Id() = id;
  format.Kind() = AgingHistoryKind;
  format.Title() = title;
  format.Owner() = owner;
  format.Locked() = locked;
  format.ReportType() = "A";
  format.SavedByForms() = 1;
  format.ModifyDate() = DATE(1, 5, 2026);
  // The selection must agree with the rows added below: {4, 9, 26} stores 2 and gets three rows,
  // while an empty list stores 0 and gets none.
  ARL.SELECTEDCUSTOMERS = customers.empty() ? 0 : 2;
  ARL.ORIENTATION = "P";
  ARL.BarColor = DefaultBarColor;
  ARL.SORTDETAILBYJOB = 1;
  ADD(ARLIMITS);
  // ASSERT macros need a void function, so a failed ADD is reported here but the ID is still
  // returned.
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARLIMITS);
  addCustomerRows(id, customers);
  return id;
}

ULONG FormatsCompanyTest::addCustomerListFormat(const std::string& title, const std::string& owner, BYTE locked,
                                                const std::vector<ULONG>& customers) {
  OPEN(ARLIMITS);
  ULONG id = highest(ARLIMITS, ARL.KEYLIMITID, ARL, &ARLIMITSRecord::LimitID) + 1;
  CLEAR(ARLIMITS);
  CustomerListFormat format(ARL);
  format.Id() = id;
  format.Kind() = CustomerListKind;
  format.Title() = title;
  format.Owner() = owner;
  format.Locked() = locked;
  format.Layout() = "P";
  ARL.PRINTORDER = "I";
  ARL.SELECTEDCUSTOMERS = customers.empty() ? 0 : 2;
  ARL.ORIENTATION = "P";
  ADD(ARLIMITS);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARLIMITS);
  addCustomerRows(id, customers);
  return id;
}

void FormatsCompanyTest::addCustomerRows(ULONG limitId, const std::vector<ULONG>& customers) {
  OPEN(LIMLIST);
  // Holds the last number in use and is raised before each row: after a highest of 7, three
  // customers get 8, 9 and 10.
  ULONG row = highest(LIMLIST, LL.KEYRECORDID, LL, &LIMLISTRecord::RecordID);
  for (ULONG customer : customers) {
    CLEAR(LIMLIST);
    LL.RecordID = ++row;
    LL.Source = ARLimitsSource;
    LL.LimitID = limitId;
    LL.ListName = "CustomerID";
    LL.NumericValue = customer;
    ADD(LIMLIST);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(LIMLIST);
}

// The state is kept in HISTORICALAGING and the project manager in HISTORICALFP. GET fills the
// whole record first, so PUT keeps the other fields, and an unknown ID stops before anything is
// written.
void FormatsCompanyTest::changeFormat(ULONG limitId, BYTE state, USHORT projectManager, BYTE savedByForms) {
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = limitId;
  GET(ARLIMITS, ARL.KEYLIMITID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARL.HISTORICALAGING = state;
  ARL.HISTORICALFP = projectManager;
  ARL.SAVEDBYFORMS = savedByForms;
  PUT(ARLIMITS);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARLIMITS);
}

void FormatsCompanyTest::setAgingDays(BYTE d1, BYTE d2, BYTE d3, BYTE d4) {
  OPEN(SYSTEMS);
  // SET without a key followed by one NEXT fetches the first record, the only one changed.
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  SYS.AgingDays1 = d1;
  SYS.AgingDays2 = d2;
  SYS.AgingDays3 = d3;
  SYS.AgingDays4 = d4;
  PUT(SYSTEMS);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(SYSTEMS);
}

void FormatsCompanyTest::setStatementForm(const std::string& form) {
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  SYS.StatementFormat = form;
  PUT(SYSTEMS);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(SYSTEMS);
}

ARLIMITSRecord FormatsCompanyTest::formatTitled(const std::string& kind, const std::string& title) {
  OPEN(ARLIMITS);
  ARLIMITSRecord found{};
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) {
    // The record is copied because the next read overwrites ARL. Among formats with the same kind
    // and title, the last in key order wins; with no match LimitID stays 0 and the check below
    // fails.
    if (ARL.REPORT.str() == kind && ARL.ReportTitle.str() == title) found = ARL;
  }
  CLOSE(ARLIMITS);
  EXPECT_NE(found.LimitID, 0u) << kind << " " << title;
  return found;
}

void FormatsCompanyTest::lockFormat(ULONG id, const std::string& owner) {
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = id;
  GET(ARLIMITS, ARL.KEYLIMITID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // The owner is replaced along with the lock, since the refusal to other users names the owner.
  ARL.USERID = owner;
  ARL.LOCKED = 1;
  PUT(ARLIMITS);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARLIMITS);
}

std::string FormatsCompanyTest::todayText() {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", YEAR(TODAY()), MONTH(TODAY()), DAY(TODAY()));
  return text;
}

int FormatsCompanyTest::lineCount(const std::string& text) {
  // Counts line ends, so a dump's heading counts as one and text after the last line end does not
  // count.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace kv
