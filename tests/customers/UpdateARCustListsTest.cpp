// The customer form's other lists: contacts, note tags and the fitting of
// an attachment's picture; and the balance recalculated from the history.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "customers/UpdateARCust.h"
#include "platform/dictionary/NOTES.h"
#include "tests/customers/UpdateARCustHistoryFixture.h"
#include "tests/customers/UpdateARCustWatchedForm.h"

namespace kv {
namespace {

// Padding around the parts is dropped, and a blank initial leaves out its period too, so only one
// blank remains between the names. The last case would be 20 + 1 + 2 + 1 + 40 = 64 characters and
// is cut to 50.
TEST(ContactListNames, ShowTheInitialWithAPeriod) {
  EXPECT_EQ(LocalContactName("John      ", "Q", "Smith     "), "John Q. Smith");
  EXPECT_EQ(LocalContactName("  John", " ", "Smith"), "John Smith");
  EXPECT_EQ(LocalContactName(std::string(20, 'F'), "M", std::string(40, 'L')).size(), 50u);
}

struct FitCase {
  const char* name;
  int width, height;
  PreviewPlace fitted;
};

// Found by the test library through the parameter's namespace; it makes a failing case print its
// name instead of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PreviewFit : public ::testing::TestWithParam<FitCase> {};

// The box of the form: at 276,36, 250 wide and 258 high; in a window 360
// high a picture may be 368 high.
TEST_P(PreviewFit, KeepsThePicturesProportionsInsideTheBox) {
  PreviewPlace fitted = FitPreview(360, {276, 36, 250, 258}, GetParam().width, GetParam().height);
  EXPECT_EQ(fitted.x, GetParam().fitted.x);
  EXPECT_EQ(fitted.y, GetParam().fitted.y);
  EXPECT_EQ(fitted.width, GetParam().fitted.width);
  EXPECT_EQ(fitted.height, GetParam().fitted.height);
}

// Pictures are centred in a space 250 wide and 368 high, not in the 258 of the box. The small one
// keeps its size: x is 276 + (250 - 100) / 2 = 351 and y is 36 + (368 - 50) / 2 = 195. The tall
// one shrinks to 368 high and so 92 wide, at x 276 + 79 = 355. The wide one becomes 250 by 125,
// and its y of 157.5 is rounded up to 158.
INSTANTIATE_TEST_SUITE_P(Pictures, PreviewFit,
                         ::testing::Values(FitCase{"SmallIsCentred", 100, 50, {351, 195, 100, 50}},
                                           FitCase{"TallTakesTheHeight", 200, 800, {355, 36, 92, 368}},
                                           FitCase{"WideTakesTheWidth", 1000, 500, {276, 158, 250, 125}}));

// A 24-bit bitmap file of the given size in pixels, all white.
void writeBitmap(const std::filesystem::path& file, int width, int height) {
  // Rows of a bitmap are padded to a multiple of four bytes: a width of 300 gives 900 and needs no
  // padding, a width of 1 would take 4 bytes instead of 3.
  int rowBytes = (width * 3 + 3) / 4 * 4;
  std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string bytes = "BM";
  // Writes the lowest byte first, as the bitmap format requires, whatever the byte order of the
  // machine.
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  // The file's size is the 54 bytes of the two headers plus the pixels; the same 54 below tells
  // where the pixels start. Fields must be put in exactly this order and size, since readers find
  // them by position.
  put(54 + imageBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  bytes.append(imageBytes, static_cast<char>(0xFF));
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anyone reads it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// The preview fits the picture's own size, read from its file, in window
// units (6 by 13 pixels a character: 1.5 pixels across, 1.625 down a
// unit); a text that names no readable picture keeps the control's size.
TEST(PictureSize, ComesFromThePicturesFileOrElseTheControl) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv-picture-size";
  std::filesystem::create_directories(folder);
  // 300 pixels at 1.5 a unit are 200 units across, and 130 at 1.625 are 80 down.
  writeBitmap(folder / "scan.bmp", 300, 130);
  std::ofstream(folder / "notes.txt") << "not a picture";
  LayoutControl layout;
  layout.type = ControlType::Image;
  Control picture(layout);
  // The control's own size differs from the bitmap's 200 by 80, so the result shows which of the
  // two was used.
  picture.width = 50;
  picture.height = 60;
  struct Case {
    std::filesystem::path file;
    int width, height;
  };
  // The fallback is tried three ways: a file that exists but holds no picture, a file that does
  // not exist, and no name at all.
  for (const Case& c : {Case{folder / "scan.bmp", 200, 80}, Case{folder / "notes.txt", 50, 60},
                        Case{folder / "missing.png", 50, 60}, Case{"", 50, 60}}) {
    SCOPED_TRACE(c.file.string());
    picture.text = c.file.string();
    PreviewPlace size = PictureSizeInUnits(picture);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace testing {
namespace {

// Customer 4 owns notes 11, 12 and 14, listed as rows 1 to 3. Note 13 belongs to customer 7 and is
// there to show up if a list or a tagging reaches too far.
class NoteTags : public CustomerFormTest {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    seed({1, 2, 4, 7});
    use(NOTES);
    const std::pair<ULONG, const char*> notes[] = {{11, "4"}, {12, "4"}, {13, "7"}, {14, "4"}};
    for (const auto& [id, owner] : notes) {
      CLEAR(NOTES);
      NOTE.RECORDID = id;
      NOTE.Filename = "ARCust";
      NOTE.EntityID = owner;
      NOTE.HEADING = "Note " + std::to_string(id);
      add(NOTES);
    }
    CLOSE(NOTES);
    CloseIdleConnections();
  }
};

// Row 2 is tagged and untagged again, then row 3 is tagged, so only note 14 may be left. The tags
// are read from what the watched form leaves in shown, after the form has closed.
TEST_F(NoteTags, TaggingTwiceTakesTheTagOffAgain) {
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 4
expect rows ?LIST:2 3
select ?LIST:2 2
press ?DASTAG
expect row ?LIST:2 2 "~Checkon.ico"
press ?DASTAG
select ?LIST:2 3
press ?DASTAG
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  EXPECT_EQ(shown.taggedNotes, (std::vector<LONG>{14}));
}

// Note 12 is tagged by hand before all are tagged: it must neither lose its tag nor appear twice,
// and note 13 must stay out.
TEST_F(NoteTags, TagAllTagsExactlyTheCustomersNotesOnce) {
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 4
select ?LIST:2 2
press ?DASTAG
press ?DASTAGALL
expect row ?LIST:2 1 "~Checkon.ico"
expect row ?LIST:2 3 "~Checkon.ico"
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  EXPECT_EQ(shown.taggedNotes, (std::vector<LONG>{11, 12, 14}));
}

// The expected row holds a tab between the name and the mail address, which separates the two
// columns.
TEST_F(CustomerFormTest, ContactsShowTheirWholeName) {
  seed({1, 2, 4, 7});
  use(CONTACT);
  CLEAR(CONTACT);
  CON.CONTACTID = 1;
  CON.CUSTOMERID = 4;
  CON.FirstName = "John";
  CON.MiddleInitial = "Q";
  CON.LastName = "Smith";
  CON.EMAIL = "john@harbor.test";
  add(CONTACT);
  CLOSE(CONTACT);
  CloseIdleConnections();
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
expect rows ?LIST 1
expect row ?LIST 1 "John Q. Smith	john@harbor.test"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A credit larger than what was billed leaves a balance below zero; with no
// receipt there is no last payment.
TEST_F(CustomerHistoryTest, RecalculatingPutsTheHistorysBalanceOnTheCustomer) {
  seed({1, 2, 4, 7});
  invoices(4, {{.id = 41, .number = "CM-41", .date = DATE(3, 1, 2026), .amount = "-1234.50"}});
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
press ?RECALC
expect message "This process will recalculate the current balance"
answer "Yes"
expect field ?ARC:CurrentBalance "-1,234.50"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  // The seeded customers are 1, 2, 4 and 7, so index 2 is customer 4. Reading the stored row shows
  // that OK saved the recalculated balance, not just that the form displayed it.
  DumpRow saved = dump("ARCUST")[2];
  EXPECT_EQ(saved["CurrentBalance"], "-1234.50");
  EXPECT_EQ(saved["AmountLastPayment"], "0.00");
}

// OK is pressed after the No, so the record goes through a normal save; the stored balance must
// still be 0.00 and not the 700.00 of the invoice.
TEST_F(CustomerHistoryTest, ANoToTheRecalculationChangesNothing) {
  seed({1, 2, 4, 7});
  invoices(4, {{.id = 41, .number = "41", .date = DATE(3, 1, 2026), .amount = "700.00"}});
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
press ?RECALC
expect message "Do you wish to proceed?"
answer "No"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("ARCUST")[2]["CurrentBalance"], "0.00");
}

// Each run sets the box itself, so neither result rests on the state in which the form opens.
TEST_F(CustomerFormTest, TheWizardHidesTheTabHeadingsUntilItIsTurnedOff) {
  seed({1, 2, 4, 7});
  std::string failure =
      runHere(&WatchedCustomerForm, ChangeRecord, "fetch ARCUST KEYCUSTOMERID \"4\"\ncheck ?ENTRYWIZARD\nclose\n");
  ASSERT_EQ(failure, "");
  EXPECT_TRUE(shown.wizardSheet);
  failure = runHere(&WatchedCustomerForm, ChangeRecord,
                    "fetch ARCUST KEYCUSTOMERID \"4\"\nuncheck ?ENTRYWIZARD\nclose\n");
  ASSERT_EQ(failure, "");
  EXPECT_FALSE(shown.wizardSheet);
}

// The demo company: customer 1's open invoices hold 1005, and its total
// open is its balance.
TEST_F(CustomerFormTest, TheDemoCustomersHistoryIsSearchedByNumber) {
  // The demo command fills the data folder in place of seed(), and the form can only be tried once
  // that has succeeded.
  ProgramRun demo = korvane({"demo", "--data", data.string()});
  ASSERT_EQ(demo.status, 0) << demo.err;
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "1"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
expect field ?CUSTOMERTOTALOPEN "12,840.55"
select ?SEARCHTYPE 1
type ?SEARCHTEXT "10"
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  // The typed "10" is just the beginning of the number; the search must still bring the highlight
  // to invoice 1005.
  EXPECT_EQ(shown.invoice, "1005");
}

}  // namespace
}  // namespace testing
}  // namespace kv
