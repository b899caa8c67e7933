#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

// The demo company's notes: 1 and 2 of customer 1, 3 of customer 4, 4 of customer 9,
// 5 of invoice 2, and later ones the tests count from the file.
struct NoteRow {
  ULONG id;
  std::string owner;  // kind and identifier
  std::string heading;
  std::string text;
  std::string writer;
  LONG date;
  BYTE reminder;
  friend bool operator==(const NoteRow&, const NoteRow&) = default;
};

std::ostream& operator<<(std::ostream& out, const NoteRow& r) {
  return out << r.id << " " << r.owner << " \"" << r.heading << "\" \"" << r.text << "\" " << r.writer << " "
             << clock::isoDate(r.date) << " " << int(r.reminder);
}

class NoteForm : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    for (const NoteRow& r : notes()) {
      ++demoNotes;
      nextNoteID = std::max(nextNoteID, r.id + 1);
    }
  }
  std::size_t demoNotes = 0;  // the demo's notes before the test
  ULONG nextNoteID = 1;       // the record number a new note takes

  std::vector<NoteRow> notes() {
    std::vector<NoteRow> rows;
    eachRecord(NOTES, [&] {
      rows.push_back({NOTE.RECORDID, CLIP(NOTE.Filename.view()) + " " + CLIP(NOTE.EntityID.view()),
                      CLIP(NOTE.HEADING.view()), CLIP(NOTE.NOTE.view()), CLIP(NOTE.USERID.view()), NOTE.Date,
                      NOTE.REMINDTYPE});
    });
    return rows;
  }
  NoteRow note(ULONG id) {
    for (const NoteRow& r : notes()) {
      if (r.id == id) return r;
    }
    return {};
  }
};

// A new note belongs to the owner the caller named, is dated today and
// written by the signed-in user, and takes what was typed.
TEST_F(NoteForm, ANewNoteTakesItsOwnerFromTheCallerAndItsWriterAndDate) {
  Run r = run("UpdateNotes", 1, R"(global JOBFIELD "ARCust"
global REPORTFILTER "4"
window "Adding a Note"
type ?NOTE:HEADING "Retainage"
type ?NOTE:NOTE "Hold 10% until the punch list is done."
check ?NOTE:REMINDTYPE
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<NoteRow> rows = notes();
  ASSERT_EQ(rows.size(), demoNotes + 1);
  EXPECT_EQ(rows.back(), (NoteRow{nextNoteID, "ARCust 4", "Retainage", "Hold 10% until the punch list is done.", "JD", Today(), 1}));
}

// The owner of a new note is taken as the caller gives it, whatever note the
// buffer held before.
TEST_F(NoteForm, ANewNoteIsNotTheOwnerOfTheNoteInTheBuffer) {
  Run r = run("UpdateNotes", 1, R"(fetch NOTES KEYRECORDID "4"
global JOBFIELD "ARInvB"
global REPORTFILTER "  1207"
type ?NOTE:HEADING "Freight"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(note(nextNoteID).owner, "ARInvB 1207");
  EXPECT_EQ(note(4).owner, "ARCust 9");
}

struct RequestCase {
  const char* name;
  int request;
  const char* script;
  int rowsAdded;  // to the demo's notes: -1 when one is deleted
  const char* headingOf3;  // "" when note 3 is gone
  int response;
};

void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class NoteFormRequests : public NoteForm, public ::testing::WithParamInterface<RequestCase> {};

// Change and delete work on the note the caller fetched, and cancelling
// leaves the file as it was.
TEST_P(NoteFormRequests, LeaveTheRightRows) {
  const RequestCase& c = GetParam();
  Run r = run("UpdateNotes", c.request, c.script);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.result.response, c.response);
  std::vector<NoteRow> rows = notes();
  EXPECT_EQ(static_cast<int>(rows.size()), static_cast<int>(demoNotes) + c.rowsAdded);
  EXPECT_EQ(note(3).heading, c.headingOf3);
  // The other customers' notes are untouched.
  EXPECT_EQ(note(1).heading, "Credit review");
  EXPECT_EQ(note(4).heading, "New project");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NoteFormRequests,
    ::testing::Values(
        RequestCase{"Change", 2, R"(fetch NOTES KEYRECORDID "3"
window "Changing a Note"
expect field ?NOTE:HEADING "Collections"
type ?NOTE:HEADING "Collections call"
press ?OK
expect closed 1
)", 0, "Collections call", 1},
        RequestCase{"Delete", 3, R"(fetch NOTES KEYRECORDID "3"
window "Deleting a Note"
press ?OK
expect message "delete"
answer 1
expect closed 1
)", -1, "", 1},
        RequestCase{"DeleteRefused", 3, R"(fetch NOTES KEYRECORDID "3"
press ?OK
expect message "delete"
answer 64
expect closed 2
)", 0, "Collections", 2},
        RequestCase{"ChangeCancelled", 2, R"(fetch NOTES KEYRECORDID "3"
type ?NOTE:HEADING "Something else"
press ?CANCEL
expect closed 2
)", 0, "Collections", 2},
        RequestCase{"ViewWritesNothing", 6, R"(fetch NOTES KEYRECORDID "3"
window "View Record"
press ?OK
expect closed 2
)", 0, "Collections", 2}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
