#include <gtest/gtest.h>

#include "CustomerListFixture.h"
#include "customers/DeactivateCustomers.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

// Customers 1 to 5 are active and idle, 6 is inactive.
const std::vector<ListedCustomer> idleCompany = {{1, "Abbott Mechanical", 1}, {2, "Bayside Electric", 1},
                                             {3, "Cascade Plumbing", 1},  {4, "Delgado Concrete", 1},
                                             {5, "Eastside Glass", 1},    {6, "Frontier Steel", 0}};

class Deactivation : public CustomerListTest {
protected:
  void SetUpWith(BYTE changeNotes) { seedList(idleCompany, changeNotes); }

  std::vector<std::string> activeFlags() { return column("ARCUST", "Active"); }
};

TEST_F(Deactivation, ThreeTaggedCustomersBecomeInactiveWithANoteEach) {
  SetUpWith(2);
  ProgramRun r = run("DeactivateCustomers", 0, R"(
window "Deactivate Customers"
expect rows ?LIST1 5
expect row ?LIST1 1 "No Activity"
select ?LIST1 1
press ?TAG
select ?LIST1 2
press ?TAG
select ?LIST1 4
press ?TAG
press ?PROCEED
expect message "Add notes describing changes to these Customers?"
answer "Yes"
expect message "Customers have been deactivated."
answer 1
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"0", "0", "1", "0", "1", "0"}));
  EXPECT_EQ(column("NOTES", "EntityID"), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(column("NOTES", "NOTE"), std::vector<std::string>(3, "Customer marked Inactive"));
  EXPECT_EQ(column("NOTES", "HEADING"), std::vector<std::string>(3, "Change to Customer"));
  // The question came before the customers were locked: asked first, told after.
  std::string trace = readTrace();
  EXPECT_LT(trace.find("Add Notes?"), trace.find("Process Complete"));
}

struct NoteCase {
  BYTE setting;
  const char* answers;  // the script's steps between Deactivate and the end
  std::vector<std::string> notes;
};

class DeactivationNotes : public Deactivation, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(DeactivationNotes, FollowTheCompanysChangeNoteSetting) {
  SetUpWith(GetParam().setting);
  ProgramRun r = run("DeactivateCustomers", 0,
                     std::string("select ?LIST1 3\nkey Space\npress ?PROCEED\n") + GetParam().answers +
                         "expect message \"Customer has been deactivated.\"\nanswer 1\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"1", "1", "0", "1", "1", "0"}));
  EXPECT_EQ(column("NOTES", "EntityID"), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DeactivationNotes,
    ::testing::Values(NoteCase{2, "expect message \"Add a note describing the change to this Customer?\"\nanswer \"No\"\n", {}},
                      NoteCase{2, "expect message \"Add a note\"\nanswer \"Yes\"\n", {"3"}},
                      NoteCase{0, "", {}},
                      NoteCase{1, "", {"3"}},
                      // A setting this library does not know asks, as the customer form does.
                      NoteCase{3, "expect message \"Add a note\"\nanswer \"No\"\n", {}},
                      NoteCase{255, "expect message \"Add a note\"\nanswer \"Yes\"\n", {"3"}}));

// Nothing tagged: nothing written, and the window goes on working.
TEST_F(Deactivation, NothingTaggedIsNothingToDo) {
  SetUpWith(0);
  ProgramRun r = run("DeactivateCustomers", 0, R"(
press ?PROCEED
expect message "No customers have been tagged."
answer 1
press ?TAGALL
press ?PROCEED
expect message "Customers have been deactivated."
answer 1
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(activeFlags(), std::vector<std::string>(6, "0"));
}

// Activity on the date itself keeps a customer listed; a day later, or a
// payment after the date, keeps it off. Tags go with a new date.
TEST_F(Deactivation, ListsTheCustomersIdleSinceTheDate) {
  SetUpWith(0);
  LONG onDate = DATE(3, 15, 2026);
  postedInvoice(10, 1, "P", onDate, 0);
  postedInvoice(11, 2, "P", onDate + 1, 0);
  postedInvoice(12, 3, "P", onDate - 30, onDate + 2);
  postedReceipt(20, 4, "10.00", 0, onDate);
  ProgramRun r = run("DeactivateCustomers", 0, R"(
expect rows ?LIST1 1
expect row ?LIST1 1 "Eastside Glass	No Activity"
select ?LIST1 1
press ?TAG
type ?LOC:Date "03/15/26"
expect rows ?LIST1 3
expect row ?LIST1 1 "Abbott Mechanical	03/15/26"
expect row ?LIST1 2 "Delgado Concrete	03/15/26"
expect row ?LIST1 3 "Eastside Glass	No Activity"
press ?PROCEED
expect message "No customers have been tagged."
answer 1
close
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// Customers that went meanwhile are left out, and the transaction ends
// whatever happened: nothing stays locked.
TEST_F(Deactivation, TaggedCustomersThatWentAreSkippedAndTheTransactionEnds) {
  SetUpWith(1);
  use(ARCUST);
  use(NOTES);
  DeactivationResult gone = DeactivateTagged({98, 99}, true);
  EXPECT_EQ(gone.changed, 0);
  EXPECT_FALSE(InTransaction());
  DeactivationResult some = DeactivateTagged({99, 5}, true);
  EXPECT_EQ(some.changed, 1);
  EXPECT_EQ(some.notes, 1);
  EXPECT_TRUE(some.committed);
  EXPECT_FALSE(InTransaction());
  CLOSE(NOTES);
  CLOSE(ARCUST);
  CloseIdleConnections();
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"1", "1", "1", "1", "0", "0"}));
  EXPECT_EQ(column("NOTES", "EntityID"), std::vector<std::string>{"5"});
}

// A commit that fails is told, and no customer is deactivated: the window
// stays open, and the run counts as failed.
TEST_F(Deactivation, AFailedCommitIsToldAndChangesNothing) {
  SetUpWith(1);
  FailNextCommit(ErrorCode::DriverError);
  UserID = "ADM";
  std::size_t failuresBefore = WriteFailureCount();
  std::string failure = runHere(&DeactivateCustomers, 0, R"(
select ?LIST1 2
press ?TAG
press ?PROCEED
expect message "The customers could not be deactivated, and no customer was changed.|injected driver fault (0) saving ARCust and Notes."
answer 1
expect rows ?LIST1 5
close
)");
  ClearFaults();
  UserID = "";
  ASSERT_EQ(failure, "");
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"1", "1", "1", "1", "1", "0"}));
  EXPECT_TRUE(dump("NOTES").empty());
}

// A company set-up that cannot be read deactivates no customer: without
// the company's note setting a change could go without the note it keeps.
// The failure is told and counts the run as failed.
TEST_F(Deactivation, ASetUpThatCannotBeReadChangesNothing) {
  SetUpWith(1);
  UserID = "ADM";
  std::size_t failuresBefore = WriteFailureCount();
  // The window reads the set-up first when the user proceeds.
  FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  std::string failure = runHere(&DeactivateCustomers, 0, R"(
select ?LIST1 2
press ?TAG
press ?PROCEED
expect message "no customer was changed.|disk I/O error (10) reading Systems."
answer 1
close
)");
  ClearFaults();
  UserID = "";
  ASSERT_EQ(failure, "");
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"1", "1", "1", "1", "1", "0"}));
  EXPECT_TRUE(dump("NOTES").empty());
}

// The second tagged customer cannot be written: the first goes back to
// active, no note stays, and the failure names the customer.
TEST_F(Deactivation, ACustomerThatCannotBeWrittenUndoesTheOthers) {
  SetUpWith(1);
  use(NOTES);
  CLOSE(NOTES);
  CloseIdleConnections();
  OtherStation(data).refuseChanges(ARCUST.table(), "CustomerID", "4", "customer is being audited");
  use(ARCUST);
  use(NOTES);
  DeactivationResult result = DeactivateTagged({2, 4}, true);
  EXPECT_EQ(result.changed, 0);
  EXPECT_FALSE(result.committed);
  EXPECT_EQ(result.failure, "The customers could not be deactivated, and no customer was changed.|Customer 4 could "
                            "not be written: customer is being audited (1811) saving ARCust.");
  EXPECT_FALSE(InTransaction());
  CLOSE(NOTES);
  CLOSE(ARCUST);
  CloseIdleConnections();
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"1", "1", "1", "1", "1", "0"}));
  EXPECT_TRUE(dump("NOTES").empty());
}

class DeactivationUnreadable : public Deactivation, public ::testing::WithParamInterface<File*> {};

// A customer whose invoices or receipts cannot be read is not listed as
// idle: the window lists none, tells why, and nothing can be deactivated.
TEST_P(DeactivationUnreadable, ListsNoCustomerAndTellsWhy) {
  SetUpWith(0);
  FailNext(*GetParam(), FileOperation::Read, ErrorCode::DriverError, "11", "database disk image is malformed");
  UserID = "ADM";
  std::string failure = runHere(&DeactivateCustomers, 0, R"(
expect message "could not be listed, and none can be deactivated.|database disk image is malformed (11) reading"
answer 1
expect rows ?LIST1 0
press ?TAGALL
press ?PROCEED
expect message "No customers have been tagged."
answer 1
close
)");
  ClearFaults();
  UserID = "";
  ASSERT_EQ(failure, "");
  EXPECT_EQ(activeFlags(), (std::vector<std::string>{"1", "1", "1", "1", "1", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Files, DeactivationUnreadable, ::testing::Values(&ARINV, &ARRCPT),
                         [](const auto& info) { return info.param->label(); });

TEST(LastActivityText, ShowsTheDateOrNoActivity) {
  EXPECT_EQ(LastActivityText(0), "No Activity");
  EXPECT_EQ(LastActivityText(DATE(3, 5, 2026)), "03/05/26");
}

}  // namespace
}  // namespace kv::testing
