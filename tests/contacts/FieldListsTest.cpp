// The contact manager's field lists: which fields a group filter and a
// template may name for each source, with the captions users gave the
// user-defined fields.
#include <string>
#include <vector>

#include "contacts/LoadFieldLists.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// Loads the filter and merge lists for one source at a time and checks their rows, their captions
// and when a reload is due. The source label travels in ContactModule::FieldListFile, which has to
// be set before LoadFieldLists() runs. Results come back in the shared queues FilterQ and
// MergeField, with captions taken from USERDEF. Queues and label outlive a test, so the fixture
// clears the queues before and after it and the label after it.
class FieldListsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(USERDEF);
    // The stripe checks expect this value on odd rows, so it is in place before any list is
    // loaded.
    GLO.LISTBOXGREENBAR = 0xE0FFE0;
    FilterQ.Free();
    MergeField.Free();
  }

  void TearDown() override {
    FilterQ.Free();
    MergeField.Free();
    ContactModule::FieldListFile = "";
    DataTest::TearDown();
  }

  void load(const char* label) {
    ContactModule::FieldListFile = label;
    LoadFieldLists();
  }

  // Gives a row as caption=field. Get() moves the queue to that row, CLIP drops the padding, and
  // an empty row comes out as a bare "=".
  static std::string filterRow(long row) {
    FilterQ.Get(row);
    return CLIP(FilterQ.FQNAME.view()) + "=" + CLIP(FilterQ.FQREALNAME.view());
  }

  static std::string mergeRow(long row) {
    MergeField.Get(row);
    return CLIP(MergeField.MQNAME.view()) + "=" + CLIP(MergeField.MQREALNAME.view());
  }

  // Walks the file in key order and counts the rows whose File matches, so a duplicate caption row
  // would show as 2. The loop ends when NEXT sets an error after the last row.
  static long captionRows(const char* label) {
    // The lists open and close the file through its manager.
    if (!IsOpen(USERDEF)) OPEN(USERDEF);
    long rows = 0;
    SET(USERDEFRecord::KEYFILE);
    for (NEXT(USERDEF); ERRORCODE() == 0; NEXT(USERDEF)) {
      if (CLIP(USD.File.view()) == label) ++rows;
    }
    return rows;
  }
};

struct SourceCase {
  const char* label;
  long filterRows;
  long mergeRows;
  std::vector<std::string> firstFilterRows;  // rows 1, 2, the first user-defined one and the last
  std::vector<std::string> firstMergeRows;   // rows 1, 2 and the last
};

TEST_F(FieldListsTest, EachSourceHasItsFieldsThenItsFifteenUserDefinedOnes) {
  const SourceCase cases[] = {
      {"CMMaster", 30, 37,
       {"Company Name=CMM:Name", "Contact Name=CMM:Contact", "User Defined 1=CMM:UD1", "User Defined 15=CMM:UD15"},
       {"=", "Date=TODAY()", "User Defined 15=CMM:UD15"}},
      {"PREmp", 28, 30,
       {"Full Name=PRE:FullName", "First Name=PRE:FirstName", "User Defined 1=PRE:UD1", "User Defined 15=PRE:UD15"},
       {"Full Name=PRE:FullName", "First Name=PRE:FirstName", "User Defined 15=PRE:UD15"}},
      {"APVendor", 26, 17,
       {"Vendor Name=APV:VendorName", "Contact Name=APV:Contact", "User Defined 1=APV:UD1",
        "User Defined 15=APV:UD15"},
       {"Date=TODAY()", "User Name=USR:FullName", "User Defined 15=APV:UD15"}},
      {"ARCust", 26, 17,
       {"Customer Name=ARC:CustomerName", "Contact Name=ARC:Contact", "User Defined 1=ARC:UD1",
        "User Defined 15=ARC:UD15"},
       {"Date=TODAY()", "User Name=USR:FullName", "User Defined 15=ARC:UD15"}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.label);
    load(c.label);
    ASSERT_EQ(FilterQ.Records(), c.filterRows);
    ASSERT_EQ(MergeField.Records(), c.mergeRows);
    // The fifteen user-defined rows close the list, so the first stands 14 above the last: row 16
    // of 30 for CMMaster, row 12 of 26 for ARCust.
    long firstUserDefined = c.filterRows - 14;
    EXPECT_EQ((std::vector<std::string>{filterRow(1), filterRow(2), filterRow(firstUserDefined),
                                        filterRow(c.filterRows)}),
              c.firstFilterRows);
    EXPECT_EQ((std::vector<std::string>{mergeRow(1), mergeRow(2), mergeRow(c.mergeRows)}), c.firstMergeRows);
    EXPECT_EQ(captionRows(c.label), 1) << "the missing caption row is made once";
  }
}

TEST_F(FieldListsTest, TheCaptionsUsersGaveAreReadBackAndCutToThirtyCharacters) {
  CLEAR(USERDEF);
  USD.File = "ARCust";
  USD.U1 = "Union Local";
  USD.U2 = "A caption of forty characters, exactly!!";
  ADD(USERDEF);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  load("ARCust");
  EXPECT_EQ(filterRow(12), "Union Local=ARC:UD1");
  // The comma is the thirtieth character, so the cut falls right after it and " exactly!!" is
  // lost.
  EXPECT_EQ(filterRow(13), "A caption of forty characters,=ARC:UD2");
  // Only Date and User Name come before the user-defined rows in this merge list, so UD2 is row 4
  // here against row 13 in the filter list.
  EXPECT_EQ(mergeRow(4), "A caption of forty characters,=ARC:UD2");
  // A row that is already there is used as it stands, and no second one is added.
  EXPECT_EQ(captionRows("ARCust"), 1);
}

TEST_F(FieldListsTest, OddRowsAreStripedAndAnUnknownFileLeavesOneEmptyMergeRow) {
  load("CMMaster");
  for (long row = 1; row <= FilterQ.Records(); ++row) {
    FilterQ.Get(row);
    EXPECT_EQ(FilterQ.FQNAME_NBG, row % 2 == 1 ? 0xE0FFE0 : -1) << "row " << row;
  }
  load("JCHeader");
  EXPECT_EQ(FilterQ.Records(), 0);
  ASSERT_EQ(MergeField.Records(), 1);
  EXPECT_EQ(mergeRow(1), "=");
}

TEST_F(FieldListsTest, TheListsAreReloadedOnlyForAnotherFile) {
  ContactModule::FieldListFile = "CMMaster";
  EXPECT_TRUE(FieldListsNeedLoading());
  LoadFieldLists();
  EXPECT_FALSE(FieldListsNeedLoading());
  ContactModule::FieldListFile = "ARCust";
  EXPECT_TRUE(FieldListsNeedLoading());
  LoadFieldLists();
  EXPECT_FALSE(FieldListsNeedLoading());
}

TEST_F(FieldListsTest, TheContactFormsCaptionsReachTheContactFieldsOnly) {
  // Filled in memory and not added to USERDEF, so the load still gives the default captions and
  // any change comes from the copy.
  USERDEFRecord captions{};
  captions.File = "CMMaster";
  captions.U1 = "Trade";
  captions.U10 = "A caption of forty characters, exactly!!";
  captions.U11 = "Not a filter caption";
  load("CMMaster");
  CopyContactCaptionsToFilterQ(captions);
  EXPECT_EQ(filterRow(16), "Trade=CMM:UD1");
  EXPECT_EQ(filterRow(25), "A caption of forty characters,=CMM:UD10");
  // The copy covers U1 to U10, rows 16 to 25, so U11 leaves row 26 alone.
  EXPECT_EQ(filterRow(26), "User Defined 11=CMM:UD11");
  FilterQ.Get(25);
  EXPECT_EQ(FilterQ.FQNAME_NBG, 0xE0FFE0) << "the row keeps its stripe";

  load("ARCust");
  // The same captions are offered while the customer list is loaded, and its row 12 must keep the
  // default.
  CopyContactCaptionsToFilterQ(captions);
  EXPECT_EQ(filterRow(12), "User Defined 1=ARC:UD1");
}

}  // namespace
}  // namespace kv::testing
