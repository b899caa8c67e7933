// The walk of a whole file that reads only some fields: the same records
// in the same order as ScanFile, the fields asked for as stored and every
// other one cleared, no current record left to write, and a file that is
// not open or a read that fails ending the scan as failed with its error.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/ScanFileFields.h"
#include "platform/dictionary/JCHEADER.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class ScanFileFieldsTest : public DataTest {
protected:
  // Lines added out of key order: record order is the order they came in.
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
    for (auto [order, line] : {std::pair{2u, 1u}, {1u, 2u}, {1u, 1u}, {2u, 2u}}) {
      CLEAR(TLINE);
      TLI.OrderNo = order;
      TLI.LineNo = line;
      TLI.Code = std::to_string(order * 10 + line);
      TLI.Day = static_cast<LONG>(80000 + order * 10 + line);
      TLI.Amount = Decimal(static_cast<int>(order * 100 + line));
      TLI.Note = "note " + std::to_string(line);
      ADD(TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // The line in the buffer: its fields joined by "|".
  static std::string line() {
    return std::to_string(TLI.OrderNo) + "|" + std::to_string(TLI.LineNo) + "|" + TLI.Code.str() + "|" +
           std::to_string(static_cast<LONG>(TLI.Day)) + "|" + Decimal(TLI.Amount).toString() + "|" + TLI.Note.str();
  }
};

// Each record as ScanFile reads it, with the fields not asked for as CLEAR
// leaves them; a member that is not a field of the file reads them whole.
TEST_F(ScanFileFieldsTest, ReadsTheFieldsAskedForOfEveryRecordInRecordOrder) {
  std::vector<std::string> whole, partial, cleared, wholeAgain;
  ASSERT_FALSE(ScanFile(TLINE, [&] {
                 whole.push_back(line());
                 TLINERecord kept = TLI;
                 CLEAR(TLINE);
                 TLI.LineNo = kept.LineNo;
                 TLI.Amount = kept.Amount;
                 cleared.push_back(line());
               }).failed());
  ScanResult scan = ScanFileFields(TLINE, {&TLI.LineNo, &TLI.Amount}, [&] { partial.push_back(line()); });
  EXPECT_EQ(scan.end, ScanResult::End::AllRead);
  EXPECT_EQ(scan.visited, 4u);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(partial, cleared);
  ASSERT_EQ(partial.size(), 4u);
  EXPECT_EQ(whole[0].substr(0, 4), "2|1|");  // record order, not key order
  int notAField = 0;
  ASSERT_FALSE(ScanFileFields(TLINE, {&TLI.Code, &notAField}, [&] { wholeAgain.push_back(line()); }).failed());
  EXPECT_EQ(wholeAgain, whole);
}

// A record read in part is no current record: PUT refuses it rather than
// write the cleared fields over the stored ones.
TEST_F(ScanFileFieldsTest, ARecordReadInPartCannotBeWritten) {
  CLEAR(TLINE);
  TLI.OrderNo = 1;
  TLI.LineNo = 1;
  GET(TLINE, TLINERecord::KEYLINE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ASSERT_FALSE(ScanFileFields(TLINE, {&TLI.Code}, [] {}).failed());
  TLI.Code = "changed";
  PUT(TLINE);
  EXPECT_NE(ERRORCODE(), 0);
  std::vector<std::string> stored;
  ASSERT_FALSE(ScanFile(TLINE, [&] { stored.push_back(TLI.Code.str()); }).failed());
  EXPECT_EQ(std::count(stored.begin(), stored.end(), std::string("changed")), 0);
}

// A read that fails ends the scan at that record with its error; a file
// that is not open is never taken for an empty one; the visitor may stop.
TEST_F(ScanFileFieldsTest, AFailedReadOrAClosedFileFailsTheScan) {
  for (std::size_t failAfter : {0u, 2u}) {
    SCOPED_TRACE(failAfter);
    std::size_t taken = 0;
    if (failAfter == 0) FailNext(TLINE, FileOperation::Read, ErrorCode::DriverError, "11", "malformed");
    ScanResult scan = ScanFileFields(TLINE, {&TLI.Code}, [&] {
      if (++taken == failAfter) FailNext(TLINE, FileOperation::Read, ErrorCode::AccessDenied);
    });
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.visited, failAfter);
    EXPECT_EQ(scan.error.code, failAfter == 0 ? ErrorCode::DriverError : ErrorCode::AccessDenied);
    EXPECT_EQ(scan.error.file, &TLINE);
    ClearFaults();
  }
  ScanResult stopped = ScanFileFields(TLINE, {&TLI.Code}, ScanVisitor([] { return ScanStep::Stop; }));
  EXPECT_TRUE(stopped.stopped());
  EXPECT_EQ(stopped.visited, 1u);
  CLOSE(TLINE);
  ScanResult closed = ScanFileFields(TLINE, {&TLI.Code}, [] {});
  EXPECT_TRUE(closed.failed());
  EXPECT_EQ(closed.error.code, ErrorCode::FileNotOpen);
}

// A stored value that does not fit its field fails the scan at its record.
TEST_F(ScanFileFieldsTest, AValueThatDoesNotFitFailsAtItsRecord) {
  otherProgram("UPDATE TLINE SET Day = 99999999999 WHERE OrderNo = 1 AND LineNo = 2");
  std::vector<std::string> codes;
  ScanResult scan = ScanFileFields(TLINE, {&TLI.Code, &TLI.Day}, [&] { codes.push_back(TLI.Code.str()); });
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(codes, std::vector<std::string>{"21"});
  EXPECT_EQ(scan.error.code, ErrorCode::DriverError);
  EXPECT_NE(scan.error.driverMessage.find("Day"), std::string::npos) << scan.error.driverMessage;
}

// A file of more fields than SQLite hands one function call (a job's 178)
// is read whole as ScanFile reads it when a member is not one of its
// fields; a value that does not fit names its own field, wherever it lies
// in the record.
TEST_F(ScanFileFieldsTest, AWideFileIsReadWholeAndNamesTheFieldThatDoesNotFit) {
  openNew(JCHEADER);
  for (ULONG id = 1; id <= 3; ++id) {
    CLEAR(JCHEADER);
    JCH.RecordID = id;
    JCH.JobID = "JOB" + std::to_string(id);
    JCH.IncludeTaxInBilledToDate = static_cast<BYTE>(id);
    JCH.EstimatedTotalCost = Decimal(static_cast<long long>(id * 1000));
    JCH.Classification = "class " + std::to_string(id);
    JCH.UPB = static_cast<BYTE>(id + 1);
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  std::vector<JCHEADERRecord> whole, read;
  ASSERT_FALSE(ScanFile(JCHEADER, [&] { whole.push_back(JCH); }).failed());
  int notAField = 0;
  ScanResult scan = ScanFileFields(JCHEADER, {&JCH.JobID, &notAField}, [&] { read.push_back(JCH); });
  EXPECT_EQ(scan.end, ScanResult::End::AllRead);
  ASSERT_EQ(read.size(), whole.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(&read[i], &whole[i], sizeof(JCHEADERRecord)), 0);
  }
  for (const char* field : {"IncludeTaxInBilledToDate", "UPB"}) {
    SCOPED_TRACE(field);
    otherProgram(std::string("UPDATE JCHEADER SET ") + field + " = 256 WHERE RecordID = 2");
    std::vector<ULONG> ids;
    ScanResult unfit = ScanFileFields(JCHEADER, {&JCH.RecordID, &notAField}, [&] { ids.push_back(JCH.RecordID); });
    EXPECT_TRUE(unfit.failed());
    EXPECT_EQ(ids, std::vector<ULONG>{1});
    EXPECT_EQ(unfit.error.code, ErrorCode::DriverError);
    EXPECT_NE(unfit.error.driverMessage.find(std::string("of ") + field + " "), std::string::npos)
        << unfit.error.driverMessage;
    otherProgram(std::string("UPDATE JCHEADER SET ") + field + " = 3 WHERE RecordID = 2");
  }
}

}  // namespace
}  // namespace kv::testing
