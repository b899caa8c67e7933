// Recalculate Balances and Deactivate Customers while another station holds
// the company's database, run as a user runs them (`korvane run`): each
// shows the lock, the run ends in failure naming it, and the customers and
// notes are byte for byte what they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "CustomerListFixture.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/NOTES.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/OtherStation.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace {

const std::vector<ListedCustomer> lockedCompany = {{1, "Abbott Mechanical", 1}, {2, "Bayside Electric", 1},
                                             {3, "Cascade Plumbing", 1},  {4, "Delgado Concrete", 1},
                                             {5, "Eastside Glass", 0}};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class UnderAnotherStationsLock : public CustomerListTest {
protected:
  void SetUp() override {
    CustomerListTest::SetUp();
    // Change notes always: no question stands between the button and the lock.
    seedList(lockedCompany, 1);
    // An invoice that recalculation would put on customer 2.
    postedInvoice(10, 2, "O");
    // Every file the procedures open exists before the lock is taken: a
    // missing one could not be made under it. A run of each that only
    // opens and closes its window makes the files it opens at once.
    for (File* f : {&ARINV, &ARRCPT, &ARINVREC, &NOTES}) {
      use(*f);
      CLOSE(*f);
    }
    CloseIdleConnections();
    for (const char* procedure : {"BrowseARCust", "DeactivateCustomers"})
      ASSERT_EQ(run(procedure, 0, "close\n").status, 0) << procedure;
    lockWait.emplace("KORVANE_LOCK_WAIT", "0.3");
  }

  void TearDown() override {
    lockWait.reset();
    CustomerListTest::TearDown();
  }

  std::string dumped(const std::string& label) {
    ProgramRun shown = kv::testsupport::DumpInProcess({label, "--data", data.string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    return shown.out;
  }

  // Runs the procedure while another station holds the lock, and checks
  // what every such run must show: the failure, once, on the program's
  // error output and in the trace, and customers and notes untouched.
  void runLocked(const std::string& procedure, const std::string& script, const std::string& failure) {
    std::string customers = dumped("ARCUST");
    std::string notes = dumped("NOTES");
    ProgramRun r;
    {
      OtherStation other(data);
      other.lock();
      r = run(procedure, 0, script);
    }
    EXPECT_NE(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("korvane run: a write failed: " + failure), std::string::npos) << r.err;
    // Nothing was tried after the transaction failed to begin.
    EXPECT_EQ(count(r.err, "a write failed"), 1u) << r.err;
    std::string trace = readTrace();
    EXPECT_NE(trace.find("\"failure\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"Hand\""), std::string::npos) << trace;
    EXPECT_EQ(dumped("ARCUST"), customers);
    EXPECT_EQ(dumped("NOTES"), notes);
  }

  std::optional<testsupport::ScopedVariable> lockWait;
};

TEST_F(UnderAnotherStationsLock, RecalculateBalancesShowsTheLockAndChangesNoCustomer) {
  runLocked("BrowseARCust", R"(
press ?RECALCULATE
expect message "recalculate the current balance"
answer 1
expect message "no customer was changed.|File Is Already Locked (32) beginning the transaction on ARCust."
answer 1
close
)",
            "A transaction on ARCust could not begin: File Is Already Locked (32).");
}

TEST_F(UnderAnotherStationsLock, DeactivateCustomersShowsTheLockAndChangesNoCustomer) {
  runLocked("DeactivateCustomers", R"(
select ?LIST1 1
press ?TAG
select ?LIST1 2
press ?TAG
press ?PROCEED
expect message "no customer was changed.|File Is Already Locked (32) beginning the transaction on ARCust and Notes."
answer 1
expect rows ?LIST1 4
close
)",
            "A transaction on ARCust, Notes could not begin: File Is Already Locked (32).");
}

// Without the lock the same company is recalculated: the customers above
// stayed as they were because of the lock alone.
TEST_F(UnderAnotherStationsLock, WithoutTheLockTheRecalculationGoesThrough) {
  ProgramRun r = run("BrowseARCust", 0, R"(
press ?RECALCULATE
expect message "recalculate the current balance"
answer 1
expect message "The recalculation process has been completed."
answer 1
close
)");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CurrentBalance")[1], "500.00");
}

}  // namespace
}  // namespace kv::testing
