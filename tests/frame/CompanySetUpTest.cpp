// The reads of the company set-up record, each over a file that holds the
// record, an empty file and a file whose read fails, and what each leaves in
// the buffer SYS and in the error state.
#include "frame/CompanySetUp.h"

#include "platform/data/FileErrors.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

enum class Stored { Record, Empty, ReadFails };

struct SetUpCase {
  const char* name;
  Stored stored;
  SetUpRecord found;
  int error;  // ERRORCODE() after the read
};

const SetUpCase cases[] = {
    {"RecordPresent", Stored::Record, SetUpRecord::Read, 0},
    {"FileEmpty", Stored::Empty, SetUpRecord::Missing, ErrorCode::RecordNotAvailable},
    {"ReadFailing", Stored::ReadFails, SetUpRecord::Unreadable, ErrorCode::DriverError},
};

// What a form had in the buffer before the read.
constexpr const char* Shown = "Shown Company";

class CompanySetUpRead : public DataTest, public ::testing::WithParamInterface<SetUpCase> {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(SYSTEMS);
    if (GetParam().stored == Stored::Record) {
      CLEAR(SYSTEMS);
      SYS.CompanyName = "Stored Company";
      SYS.NextInvoiceNo = 1041;
      ADD(SYSTEMS);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLEAR(SYSTEMS);
    SYS.CompanyName = Shown;
    SYS.NextInvoiceNo = 7;
  }

  // Plants the failure of the next read, when the case has one.
  void plantFault() {
    if (GetParam().stored == Stored::ReadFails) {
      FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "11", "database disk image is malformed");
    }
  }

  bool present() const { return GetParam().stored == Stored::Record; }
  static std::string companyName() { return CLIP(SYS.CompanyName.view()); }
};

TEST_P(CompanySetUpRead, TheStoredRecordChangesTheBufferOnlyWhenRead) {
  plantFault();
  EXPECT_EQ(ReadCompanySetUpRecord(), GetParam().found);
  EXPECT_EQ(ERRORCODE(), GetParam().error);
  EXPECT_EQ(companyName(), present() ? "Stored Company" : Shown);
  EXPECT_EQ(SYS.NextInvoiceNo, present() ? 1041u : 7u);
}

TEST_P(CompanySetUpRead, IntoACopyLeavesTheBufferAsItWas) {
  plantFault();
  SYSTEMSRecord company;
  company.CompanyName = "Left Over";
  EXPECT_EQ(ReadCompanySetUpInto(company), GetParam().found);
  EXPECT_EQ(ERRORCODE(), GetParam().error);
  EXPECT_EQ(CLIP(company.CompanyName.view()), present() ? "Stored Company" : "");
  EXPECT_EQ(company.NextInvoiceNo, present() ? 1041u : 0u);
  EXPECT_EQ(companyName(), Shown);
  EXPECT_EQ(SYS.NextInvoiceNo, 7u);
}

TEST_P(CompanySetUpRead, ToTheBufferClearsItWithoutARecord) {
  plantFault();
  EXPECT_EQ(ReadCompanySetUp(), GetParam().found != SetUpRecord::Unreadable);
  EXPECT_EQ(ERRORCODE(), GetParam().error) << "the error state still tells why";
  EXPECT_EQ(companyName(), present() ? "Stored Company" : "");
  EXPECT_EQ(SYS.NextInvoiceNo, present() ? 1041u : 0u);
}

TEST_P(CompanySetUpRead, OpeningAClosedFileClosesItAgain) {
  CLOSE(SYSTEMS);
  plantFault();
  EXPECT_EQ(ReadCompanySetUpOpening(), GetParam().found != SetUpRecord::Unreadable);
  EXPECT_EQ(companyName(), present() ? "Stored Company" : "");
  EXPECT_FALSE(IsOpen(SYSTEMS));
}

INSTANTIATE_TEST_SUITE_P(Files, CompanySetUpRead, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

class CompanySetUpFile : public DataTest {};

// A change reads the record and writes it back: the read makes it the
// record PUT writes.
TEST_F(CompanySetUpFile, AReadRecordIsTheOneAChangeWrites) {
  openNew(SYSTEMS);
  CLEAR(SYSTEMS);
  SYS.NextInvoiceNo = 1041;
  ADD(SYSTEMS);
  CLEAR(SYSTEMS);
  ASSERT_EQ(ReadCompanySetUpRecord(), SetUpRecord::Read);
  SYS.NextInvoiceNo = SYS.NextInvoiceNo + 1;
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(SYSTEMS);
  ASSERT_EQ(ReadCompanySetUpRecord(), SetUpRecord::Read);
  EXPECT_EQ(SYS.NextInvoiceNo, 1042u);
  EXPECT_EQ(RECORDS(SYSTEMS), 1);
}

TEST_F(CompanySetUpFile, AFileThatCannotBeOpenedReadsAsUnreadableAndCleared) {
  openNew(SYSTEMS);
  CLOSE(SYSTEMS);
  SYS.CompanyName = Shown;
  FailNext(SYSTEMS, FileOperation::Open, ErrorCode::AccessDenied);
  EXPECT_FALSE(ReadCompanySetUpOpening());
  EXPECT_EQ(CLIP(SYS.CompanyName.view()), "");
  EXPECT_FALSE(IsOpen(SYSTEMS));
}

}  // namespace
}  // namespace kv::testing
