// The stored-material windows a draw posting opens, run on a queue of the
// test's own: each button's effect on the amount chosen and its icon, the
// partial amount kept, put back on Cancel and held within what is stored,
// and the amount to bill dropped on Cancel.
#include <functional>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "draws/entry/DrawPosting.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Wraps the registered picker for the length of each test, so the real window runs on rows the
// test supplies and its choices can be read once it has closed.
class StoredMaterialPickerTest : public DrawWindowsTest {
protected:
  void SetUp() override {
    DrawWindowsTest::SetUp();
    // Both rows start with their whole stored amount chosen, so the list opens with the full icon
    // on each and an untouched row returns 1,000.00 or 2,500.00.
    offered = {{"Structure and envelope", money("1000.00"), money("1000.00"), 11},
               {"Mechanical and electrical", money("2500.00"), money("2500.00"), 12}};
    // The picker runs on its own thread: the queue is filled there and its
    // choices brought back here.
    original_ = ProcedureRegistry::instance().replace("PickStoredMaterials", [this] {
      ThisThreadDrawPosting().StoredMaterialsQueue = offered;
      // Read when the picker runs, by which time replace() has returned the real procedure into
      // original_.
      original_();
      chosen = ThisThreadDrawPosting().StoredMaterialsQueue;
    });
  }
  void TearDown() override {
    // The wrapper holds this fixture's pointer, so it must leave the registry before the fixture
    // is destroyed.
    ProcedureRegistry::instance().replace("PickStoredMaterials", original_);
    DrawWindowsTest::TearDown();
  }

  // Runs the picker by `steps` and returns the amounts chosen per row.
  std::vector<Decimal> pick(const std::string& steps) {
    testsupport::RecordedRun r = run("PickStoredMaterials", 0, "window \"Select Stored Materials to Transfer\"\n" + steps);
    // A check that doesn't stop, since ASSERT can't be used in a function that returns a value; a
    // failed script still goes on to return the rows last brought back.
    EXPECT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
    std::vector<Decimal> amounts;
    for (const StoredMaterialRow& row : chosen) amounts.push_back(row.selected);
    return amounts;
  }

  std::vector<StoredMaterialRow> offered;
  std::vector<StoredMaterialRow> chosen;

private:
  std::function<void()> original_;
};

// Row 1 is pressed twice and returns to 1,000.00; row 2 is pressed once and ends at nothing.
TEST_F(StoredMaterialPickerTest, SelectDeselectTurnsARowBetweenAllAndNothing) {
  EXPECT_EQ(pick(R"S(expect row ?LIST 1 "~Full.ico"
select ?LIST 1
press ?SELECTDESELECT
expect row ?LIST 1 "~Checkoff.ico"
expect row ?LIST 1 "0.00"
press ?SELECTDESELECT
expect row ?LIST 1 "~Full.ico"
expect row ?LIST 1 "1,000.00"
select ?LIST 2
press ?SELECTDESELECT
press ?OK
)S"),
            (std::vector<Decimal>{money("1000.00"), money("0")}));
}

// From a part, here 400.00 of 1,000.00, the button goes up to the whole amount and not down to
// nothing.
TEST_F(StoredMaterialPickerTest, APartOfAStoredAmountShowsThePartIconAndSelectDeselectMakesItAll) {
  EXPECT_EQ(pick(R"S(select ?LIST 1
press ?PARTIAL
window "Please Select the Amount to Transfer"
expect field ?SMQAVAILABLE "1,000.00"
type ?SMQSELECTED "400.00"
press ?OK
window "Select Stored Materials to Transfer"
expect row ?LIST 1 "~Partial.ico"
expect row ?LIST 1 "400.00"
press ?SELECTDESELECT
expect row ?LIST 1 "~Full.ico"
press ?OK
)S"),
            (std::vector<Decimal>{money("1000.00"), money("2500.00")}));
}

TEST_F(StoredMaterialPickerTest, ThePartialAmountIsClassedByWhatIsStored) {
  struct Case {
    const char* typed;
    const char* icon;
  };
  // Both limits are accepted as typed amounts. Each pass refills the queue from offered, so no
  // choice carries over from the case before.
  for (const Case& c : {Case{"1000.00", "~Full.ico"}, Case{"0.00", "~Checkoff.ico"}, Case{"250.00", "~Partial.ico"}}) {
    EXPECT_EQ(pick(std::string(R"S(select ?LIST 1
press ?PARTIAL
type ?SMQSELECTED ")S") + c.typed + R"S("
press ?OK
expect row ?LIST 1 ")S" + c.icon + R"S("
press ?OK
)S")[0],
              money(c.typed))
        << c.typed;
  }
}

TEST_F(StoredMaterialPickerTest, CancelInThePartialWindowKeepsTheAmountTheRowHad) {
  EXPECT_EQ(pick(R"S(select ?LIST 2
press ?PARTIAL
type ?SMQSELECTED "300.00"
press ?CANCEL
expect row ?LIST 2 "~Full.ico"
expect row ?LIST 2 "2,500.00"
press ?OK
)S")[1],
            money("2500.00"));
}

// The partial window stays open after each refusal, so the script types again without pressing
// ?PARTIAL. The first of the last two OKs accepts 600.00, the second closes the picker.
TEST_F(StoredMaterialPickerTest, AnAmountBeyondWhatIsStoredOrBelowNothingIsRefused) {
  EXPECT_EQ(pick(R"S(select ?LIST 1
press ?PARTIAL
type ?SMQSELECTED "1200.00"
press ?OK
expect message "The amount to transfer must lie between 0.00 and 1,000.00."
answer 1
type ?SMQSELECTED "-5.00"
press ?OK
expect message "between 0.00 and 1,000.00"
answer 1
type ?SMQSELECTED "600.00"
press ?OK
press ?OK
)S")[0],
            money("600.00"));
}

// The first Space clears row 1 and moves to row 2, which the second clears. Ending with close
// instead of OK still leaves both zeros in the queue.
TEST_F(StoredMaterialPickerTest, SelectAllDeselectAllAndTheSpaceBarWhichMovesDown) {
  EXPECT_EQ(pick(R"S(press ?DESELECTALL
expect row ?LIST 2 "~Checkoff.ico"
press ?SELECTALL
expect row ?LIST 1 "~Full.ico"
expect row ?LIST 2 "~Full.ico"
select ?LIST 1
focus ?LIST
key Space
expect row ?LIST 1 "~Checkoff.ico"
key Space
expect row ?LIST 2 "~Checkoff.ico"
close
)S"),
            (std::vector<Decimal>{money("0"), money("0")}));
}

TEST_F(StoredMaterialPickerTest, BillStoredMaterialsKeepsTheAmountOnOkAndDropsItOnCancel) {
  Decimal kept;
  std::function<void()> original;
  original = ProcedureRegistry::instance().replace("BillStoredMaterials", [&] {
    // Set before every run, so the zero after Cancel shows the amount was cleared, neither left at
    // the typed 750.00 nor put back to 50.00.
    ThisThreadDrawPosting().MOD.STOREDMATERIAL = money("50.00");
    original();
    kept = ThisThreadDrawPosting().MOD.STOREDMATERIAL;
  });
  testsupport::RecordedRun ok = run("BillStoredMaterials", 0, R"S(window "Bill Stored Materials"
expect field ?MOD:STOREDMATERIAL "50.00"
type ?MOD:STOREDMATERIAL "750.00"
press ?OK
)S");
  EXPECT_EQ(ok.result.status, 0) << ok.result.failure;
  EXPECT_EQ(kept, money("750.00"));
  testsupport::RecordedRun cancelled = run("BillStoredMaterials", 0, R"S(type ?MOD:STOREDMATERIAL "750.00"
press ?CANCEL
)S");
  EXPECT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_EQ(kept, money("0"));
  // The wrapper refers to this test's locals, so it must be gone before they are. The checks above
  // are EXPECTs, which let a failing test still reach this line.
  ProcedureRegistry::instance().replace("BillStoredMaterials", original);
}

}  // namespace
}  // namespace kv::testing
