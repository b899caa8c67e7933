// A user's own column widths of a list: the format text, and the saved
// format found again, changed and applied.
#include "frame/UserListFormat.h"

#include "platform/dictionary/LBFMT.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// The format text holds one width per column, joined by bars, and is applied only when it fits the
// list's number of columns.
TEST(ColumnFormat, ComesBackAsItWasStoredAndIgnoresWhatDoesNotFit) {
  std::vector<int> widths{300, 56, 64, 64, 10};
  std::string designed = ListColumnFormat(widths);
  EXPECT_EQ(designed, "300|56|64|64|10");
  ApplyListColumnFormat(widths, "250|60|60|70|12");
  EXPECT_EQ(widths, (std::vector<int>{250, 60, 60, 70, 12}));
  // One width too few, a part that is no number, no text at all, and an empty part: each leaves
  // the last good widths standing.
  for (const char* wrong : {"250|60|60|70", "250|60|x|70|12", "", "250||60|70|12"}) {
    ApplyListColumnFormat(widths, wrong);
    EXPECT_EQ(ListColumnFormat(widths), "250|60|60|70|12") << wrong;
  }
  ApplyListColumnFormat(widths, designed);
  EXPECT_EQ(ListColumnFormat(widths), designed);
}

class SavedListFormatTest : public DataTest {};

TEST_F(SavedListFormatTest, EachUserAndListKeepsItsOwnWidthsAndTheBufferIsLeftAsFound) {
  openNew(LBFMT);
  CLEAR(LBFMT);
  // These values are put in the record buffer but never added to the file; finding them again at
  // the end shows that saving and looking up restore the buffer.
  LBF.UserID = "ZZ";
  LBF.ListName = "Held";

  EXPECT_TRUE(SaveListFormat("JD", "BrowseARBatch", "10|20|30"));
  EXPECT_TRUE(SaveListFormat("JD", "BrowseARRecpt", "40|50"));
  // Same user and list as the first save, so it replaces that row: three saves leave two rows.
  EXPECT_TRUE(SaveListFormat("JD", "BrowseARBatch", "11|21|31"));
  EXPECT_EQ(SavedListFormat("JD", "BrowseARBatch"), "11|21|31");
  EXPECT_EQ(SavedListFormat("JD", "BrowseARRecpt"), "40|50");
  EXPECT_EQ(SavedListFormat("AB", "BrowseARBatch"), "");
  EXPECT_EQ(storedRows("LBFMT").size(), 2u);
  EXPECT_EQ(CLIP(LBF.UserID.view()), "ZZ");
  EXPECT_EQ(CLIP(LBF.ListName.view()), "Held");

  std::vector<int> widths{1, 2, 3};
  ApplySavedListFormat(widths, "JD", "BrowseARBatch");
  EXPECT_EQ(widths, (std::vector<int>{11, 21, 31}));
  std::vector<int> others{7, 8, 9};
  // The saved "40|50" has two widths and this list three columns, so nothing is applied.
  ApplySavedListFormat(others, "JD", "BrowseARRecpt");
  EXPECT_EQ(others, (std::vector<int>{7, 8, 9})) << "a saved format of other columns leaves the list as it is";
  ApplySavedListFormat(others, "AB", "BrowseARBatch");
  EXPECT_EQ(others, (std::vector<int>{7, 8, 9})) << "no saved format leaves the list as it is";
}

TEST_F(SavedListFormatTest, AFormatThatCannotBeWrittenIsToldAndNotKept) {
  openNew(LBFMT);
  // With the file closed again, the save returns false and tells the user.
  CLOSE(LBFMT);
  EXPECT_FALSE(SaveListFormat("JD", "BrowseARBatch", "10|20|30"));
  // Stops the test here if no message came, since back() needs at least one.
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().caption, "Column Widths Not Kept");
}

}  // namespace
}  // namespace kv::testing
