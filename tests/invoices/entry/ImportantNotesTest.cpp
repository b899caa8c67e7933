// The notes a customer or a job marked as important: which of them pop up
// for which letter, and how their text is broken into lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "invoices/entry/ImportantNotes.h"
#include "platform/dictionary/NOTES.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// A text of `length` letters with blanks at the given 1-based positions.
std::string textWithBlanksAt(std::size_t length, std::vector<std::size_t> blanks) {
  // The filler holds neither blanks nor bars, so a break can only come from a listed position.
  // Positions run from 1 to `length`; 0 would index outside the text.
  std::string text(length, 'x');
  for (std::size_t at : blanks) text[at - 1] = ' ';
  return text;
}

// The 1-based positions of the line breaks.
std::vector<std::size_t> breaksIn(const std::string& text) {
  // Counted from 1 like the blanks given to textWithBlanksAt, so the two lists compare directly.
  std::vector<std::size_t> breaks;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '|') breaks.push_back(i + 1);
  }
  return breaks;
}

struct WrapCase {
  const char* name;
  std::size_t length;
  std::vector<std::size_t> blanks;
  std::vector<std::size_t> breaks;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class NoteWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(NoteWrapping, BreaksAtTheFirstBlankOfEachStretchOfFifty) {
  const WrapCase& c = GetParam();
  std::string text = textWithBlanksAt(c.length, c.blanks);

  std::string wrapped = WrapNoteText(text);

  EXPECT_EQ(breaksIn(wrapped), c.breaks);
  // A break replaces its blank and is not inserted beside it, so the length stays the same.
  EXPECT_EQ(wrapped.size(), c.length);
}

// With blanks at 55, 60, 104 and 105, the first at or after 50 is 55. The search resumes at 55 +
// 50 = 105, so 60 and 104 stay blanks and 105 becomes the second break. Blanks at 10 and 49 come
// too early to break anything.
INSTANTIATE_TEST_SUITE_P(
    ImportantNotes, NoteWrapping,
    ::testing::Values(WrapCase{"BlanksAtFiftyAndAHundredGiveThreeLines", 120, {50, 100}, {50, 100}},
                      WrapCase{"NoBlankAfterFiftyGivesOneLine", 120, {10, 49}, {}},
                      WrapCase{"TheNextBreakIsLookedForFiftyOn", 160, {55, 60, 104, 105}, {55, 105}},
                      WrapCase{"ABlankBeforeTheNextStretchStaysABlank", 120, {50, 70, 99}, {50}},
                      WrapCase{"AShortNoteIsOneLine", 40, {5, 20}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportantNotesText, TrailingBlanksGoAndNoBreakIsMadeOfThem) {
  // Position 50 is a blank here and would become a break if the trailing blanks were not cut off
  // before wrapping.
  EXPECT_EQ(WrapNoteText(std::string(49, 'x') + std::string(60, ' ')), std::string(49, 'x'));
}

// `letters` is a set of single letters: a note marked "CA" pops up for C and for A, and one with
// no letters for neither.
struct Note {
  const char* ownerKind;
  const char* owner;
  const char* letters;
  const char* heading;
  const char* text;
};

// Customer 7's notes between those of customer 70 and of a job numbered 7.
const std::vector<Note> notes = {
    {"ARCust", "70", "A", "Other customer", "not this one"},
    {"ARCust", "7", "A", "Pays late", "Ask for a deposit"},
    {"ARCust", "7", "", "Plain note", "never pops up"},
    {"ARCust", "7", "BC", "Site access", "Gate code 4411"},
    {"ARCust", "7", "CA", "Tax permit", "Renewal due in June"},
    {"JCHeader", "7", "A", "Job seven", "a job's note is no customer's"},
    {"JCHeader", "BAY-0042", "B", "Crane", "Crane on site Tuesdays only"},
    {"JCHeader", "BAY-0042", "C", "Budget", "not a job reminder"},
    {"jcheader", "bay-0042", "IB", "Permits", "Posted at the gate"},
};

// `show` is a callable because the cases call different functions with different arguments. Where
// nothing is shown `title` is never compared, so it is left empty.
struct ShowCase {
  const char* name;
  std::function<void()> show;
  const char* title;
  std::vector<std::string> shown;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ImportantNotesShown : public DataTest, public ::testing::WithParamInterface<ShowCase> {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(NOTES);
    for (const Note& n : notes) {
      // Clearing the buffer keeps one note's fields out of the next. The notes are inserted in
      // list order, which is the order the messages are expected in.
      CLEAR(NOTES);
      NOTE.Filename = n.ownerKind;
      NOTE.EntityID = n.owner;
      NOTE.OPTIONS = n.letters;
      NOTE.HEADING = n.heading;
      NOTE.NOTE = n.text;
      ASSERT_EQ(ACCESS::NOTES.TryPrimeAutoInc(), Level::Benign);
      ASSERT_EQ(ACCESS::NOTES.TryInsert(), Level::Benign) << ERROR();
    }
  }
};

TEST_P(ImportantNotesShown, OneMessageEachInTheirOrder) {
  const ShowCase& c = GetParam();

  c.show();

  std::vector<std::string> shown;
  for (const MessageRequest& m : messages.shown) {
    // Heading and text arrive as one message, joined by a bar.
    shown.push_back(m.text);
    EXPECT_EQ(m.caption, c.title);
    EXPECT_EQ(m.icon, "~bell.ico");
  }
  EXPECT_EQ(shown, c.shown);
}

// For customer 7 and letter A, "A" and "CA" match while "BC" and the unmarked note do not;
// customer 70 and job 7 stay out. The job call takes no letter and shows the notes holding B, so
// "B" and "IB" appear and "C" does not. Owner kind and job number match in either letter case.
// Customer 0 and a blank job show nothing.
INSTANTIATE_TEST_SUITE_P(
    ImportantNotes, ImportantNotesShown,
    ::testing::Values(
        ShowCase{"InvoiceCustomer",
                 [] { ShowImportantCustomerNotes(7, 'A'); },
                 "Important Customer Note",
                 {"Pays late|Ask for a deposit", "Tax permit|Renewal due in June"}},
        ShowCase{"JobCustomer",
                 [] { ShowImportantCustomerNotes(7, 'C'); },
                 "Important Customer Note",
                 {"Site access|Gate code 4411", "Tax permit|Renewal due in June"}},
        ShowCase{"Job",
                 [] { ShowImportantJobNotes("BAY-0042"); },
                 "Important Job Note",
                 {"Crane|Crane on site Tuesdays only", "Permits|Posted at the gate"}},
        ShowCase{"NoCustomer", [] { ShowImportantCustomerNotes(0, 'A'); }, "", {}},
        ShowCase{"NoJob", [] { ShowImportantJobNotes("   "); }, "", {}},
        ShowCase{"CustomerWithoutNotes", [] { ShowImportantCustomerNotes(8, 'A'); }, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

using ImportantNotesReading = DataTest;

TEST_F(ImportantNotesReading, UnreadableNotesAreToldAndNoneShown) {
  // The file exists but is empty, so without the fault no message would appear, and the one found
  // must come from the failed read.
  openNew(NOTES);
  FailNext(NOTES, FileOperation::Read, ErrorCode::DriverError, "11", "database disk image is malformed");

  ShowImportantCustomerNotes(7, 'A');

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Record Retrieval Error");
  EXPECT_NE(messages.shown[0].text.find("Notes"), std::string::npos) << messages.shown[0].text;
}

}  // namespace
}  // namespace kv::testing
