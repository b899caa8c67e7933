// A form that ends by failure part way (a script step that does not hold,
// the application closing down) keeps nothing it had not saved: the blank
// record an insert primed to take its number goes again.
#include "platform/dictionary/NOTES.h"
#include "platform/ui/Requests.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv::testing {
namespace {

struct FailedRun {
  const char* name;
  const char* procedure;
  const char* label;  // the file the form adds to
  const char* script;
  int status;            // korvane's exit status
  std::size_t rowsAdded;  // records the run saved
};

void PrintTo(const FailedRun& c, std::ostream* out) { *out << c.name; }

class FailedFormRun : public CustomerFormTest, public ::testing::WithParamInterface<FailedRun> {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    seed({1, 2, 4, 7});
    use(NOTES);
    for (ULONG id : {1, 2, 3, 4, 5}) {
      CLEAR(NOTES);
      NOTE.RECORDID = id;
      NOTE.Filename = "ARCust";
      NOTE.EntityID = "4";
      NOTE.HEADING = "Note " + std::to_string(id);
      add(NOTES);
    }
    CLOSE(NOTES);
    CloseIdleConnections();
  }
};

TEST_P(FailedFormRun, LeavesNoBlankRecord) {
  const FailedRun& c = GetParam();
  std::size_t before = dump(c.label).size();
  ProgramRun r = run(c.procedure, InsertRecord, c.script);
  EXPECT_EQ(r.status, c.status) << r.err;
  std::vector<DumpRow> rows = dump(c.label);
  EXPECT_EQ(rows.size(), before + c.rowsAdded);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedFormRun,
    ::testing::Values(
        FailedRun{"NoteStepDoesNotHold", "UpdateNotes", "NOTES", R"(global JOBFIELD "ARCust"
global REPORTFILTER "4"
window "Adding a Note"
type ?NOTE:HEADING "Retainage"
expect field ?NOTE:HEADING "Something else"
)", 1, 0},
        FailedRun{"NoteNoSuchControl", "UpdateNotes", "NOTES", R"(global JOBFIELD "ARCust"
global REPORTFILTER "4"
type ?NOTE:HEADING "Retainage"
press ?NOSUCHBUTTON
)", 1, 0},
        FailedRun{"NoteClosedDown", "UpdateNotes", "NOTES", R"(global JOBFIELD "ARCust"
global REPORTFILTER "4"
type ?NOTE:HEADING "Retainage"
closedown
)", 0, 0},
        FailedRun{"CustomerStepDoesNotHold", "UpdateARCust", "ARCUST", R"(type ?ARC:CustomerName "Harbor Electric"
expect field ?ARC:CustomerName "Something else"
)", 1, 0},
        // The form stays for the next customer after a save; the failure
        // takes back only the number primed for that next one.
        FailedRun{"CustomerAfterASave", "UpdateARCust", "ARCUST", R"(type ?ARC:CustomerName "Harbor Electric"
press ?OK
type ?ARC:CustomerName "Granite State Paving"
expect field ?ARC:CustomerName "Something else"
)", 1, 1}),
    [](const ::testing::TestParamInfo<FailedRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
