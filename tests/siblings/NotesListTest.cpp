// The notes list of one record: it lists that record's notes only, under
// the title its caller gives, and its buttons add, change and delete notes
// of that record through the note form.
#include <gtest/gtest.h>

#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

class NotesList : public MiscWindowsTest {
protected:
  // The owners of the notes on file ("CMMaster 3"), with their subjects.
  std::vector<std::string> notesOf(const std::string& owner) {
    std::vector<std::string> subjects;
    eachRecord(NOTES, [&] {
      if (CLIP(NOTE.Filename.view()) + " " + CLIP(NOTE.EntityID.view()) == owner) {
        subjects.push_back(CLIP(NOTE.HEADING.view()));
      }
    });
    return subjects;
  }
  void addNote(ULONG id, const char* kind, const char* owner, const char* subject) {
    CLEAR(NOTES);
    NOTE.RECORDID = id;
    NOTE.Filename = kind;
    NOTE.EntityID = owner;
    NOTE.HEADING = subject;
    NOTE.Date = Today();
    NOTE.USERID = "JD";
    add(NOTES);
  }
};

// Only the record's own notes show, under the caller's title; a note of
// another owner kind with the same number stays out.
TEST_F(NotesList, ListsTheRecordsOwnNotesUnderTheCallersTitle) {
  addNote(9001, "CMMaster", "3", "Called back");
  addNote(9002, "CMMaster", "3", "Sent prices");
  addNote(9003, "CMGroup", "3", "A group's note");
  addNote(9004, "CMMaster", "31", "Another contact");
  Run r = run("BROWSENOTE", 0, R"(global JOBFIELD "CMMaster"
global REPORTFILTER "3              Notes for Contact: Acme Roofing"
window "Notes for Contact: Acme Roofing"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Called back"
expect row ?BROWSE:1 2 "Sent prices"
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Insert adds a note of the list's record; Delete removes the highlighted
// one; the list shows the change.
TEST_F(NotesList, InsertAndDeleteWorkOnTheListsRecord) {
  addNote(9001, "CMGroup", "7", "Kick-off");
  Run r = run("BROWSENOTE", 0, R"(global JOBFIELD "CMGroup"
global REPORTFILTER "7              Notes for Contact Group: Roofers"
press ?Insert
window "Adding a Note"
type ?NOTE:HEADING "Follow up"
press ?OK
expect rows ?BROWSE:1 2
select ?BROWSE:1 1
press ?Delete
window "Deleting a Note"
press ?OK
answer 1
expect rows ?BROWSE:1 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(notesOf("CMGroup 7"), (std::vector<std::string>{"Follow up"}));
}

}  // namespace
}  // namespace kv::testing
