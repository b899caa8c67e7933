// The smaller rules of the customer form and the card form: contact names,
// attachment kinds and captions, dropped files, the sales-order caption,
// the wizard's pages and the card's expiry and token.
#include <gtest/gtest.h>

#include "customers/UpdateARCCard.h"
#include "customers/UpdateARCust.h"
#include "customers/UpdateARCustAttachments.h"
#include "customers/UpdateARCustContact.h"

namespace kv {
namespace {

// One contact as typed, and the three parts it must split into. An empty part means the contact
// has none.
struct NameCase {
  const char* contact;
  const char* first;
  const char* middle;
  const char* last;
};

class ContactNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ContactNames, SplitIntoFirstMiddleAndLast) {
  ContactNameParts parts = SplitContactName(GetParam().contact);
  EXPECT_EQ(parts.first, GetParam().first);
  EXPECT_EQ(parts.middle, GetParam().middle);
  EXPECT_EQ(parts.last, GetParam().last);
}

// The middle name is kept as one letter, taken from the second word: "Mary Ann Lee Brown" gives
// "Mary", "A" and "Brown", and "Lee" is dropped. A lone word is a first name, and trailing blanks
// don't count as a further word. A first name is cut at 20 characters, which is where
// "Bartholomew-Feathers" ends.
INSTANTIATE_TEST_SUITE_P(Contacts, ContactNames,
                         ::testing::Values(NameCase{"Ray", "Ray", "", ""}, NameCase{"Ray Abbott   ", "Ray", "", "Abbott"},
                                           NameCase{"Mary Ann Lee Brown", "Mary", "A", "Brown"},
                                           NameCase{"Ray Q. Abbott", "Ray", "Q", "Abbott"},
                                           NameCase{"Bartholomew-Featherstonehaugh Smith",
                                                    "Bartholomew-Feathers", "", "Smith"},
                                           NameCase{"", "", "", ""}));

struct KindCase {
  const char* path;
  const char* kind;
};

class AttachmentKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(AttachmentKinds, ComeFromTheFilesExtension) { EXPECT_EQ(AttachmentKind(GetParam().path), GetParam().kind); }

// The extension is compared without regard to letter case, so ".TIFF" is a "Bitmap". Paths with
// backslashes and with forward slashes both work, and an extension not listed gives "Other", just
// as having none does.
INSTANTIATE_TEST_SUITE_P(
    Files, AttachmentKinds,
    ::testing::Values(KindCase{"C:\\Scans\\Invoice.pdf", "PDF"}, KindCase{"/home/dana/photo.png", "Other"},
                      KindCase{"C:\\Scans\\site.TIFF", "Bitmap"}, KindCase{"C:\\Scans\\site.jpeg", "Bitmap"},
                      KindCase{"C:\\Budget.xlsx", "XL"}, KindCase{"C:\\Letter.docx", "DOC"},
                      KindCase{"C:\\Deck.pptx", "PPT"}, KindCase{"/tmp/readme.txt", "TXT"},
                      KindCase{"C:\\page.html", "WebPage"}, KindCase{"C:\\Setup.exe", "Other"},
                      KindCase{"C:\\Scans\\README", "Other"},
                      // A dot in a folder's name gives a file without extension no kind.
                      KindCase{"C:\\My.Docs\\readme", "Other"}, KindCase{"/srv/site.pdf/run", "Other"}));

TEST(AttachmentCaptions, AreTheFilesNameOrTheCustomersDescription) {
  // Kind "F" takes what follows the last slash of either sort and ignores the customer. Kind "C"
  // ignores the path and builds the caption from the number and the name without its trailing
  // blanks.
  EXPECT_EQ(AttachmentCaption("C:\\Scans\\Permit, 2025.pdf", "F", 12, "Acme Supply   "), "Permit, 2025.pdf");
  EXPECT_EQ(AttachmentCaption("/home/dana/Permit.pdf", "F", 12, "Acme Supply"), "Permit.pdf");
  EXPECT_EQ(AttachmentCaption("C:\\Scans\\Permit.pdf", "C", 12, "Acme Supply   "), "Customer (12) Acme Supply");
  std::string longName(80, 'n');
  // The file name is 84 characters long with its extension, and the caption stops at 50.
  EXPECT_EQ(AttachmentCaption("C:\\" + longName + ".pdf", "F", 1, "A").size(), 50u);
}

TEST(DroppedFiles, AreOnePerLineSoACommaStaysInItsName) {
  EXPECT_EQ(DroppedFiles("/home/dana/Smith, John.pdf"), (std::vector<std::string>{"/home/dana/Smith, John.pdf"}));
  // Lines may end in a carriage return and line feed, neither of which may stay in a path. The
  // empty line between the second and third file yields no entry, so four lines give three files.
  EXPECT_EQ(DroppedFiles("C:\\a.pdf\r\nC:\\b, c.doc\r\n\r\nC:\\d.txt"),
            (std::vector<std::string>{"C:\\a.pdf", "C:\\b, c.doc", "C:\\d.txt"}));
  EXPECT_TRUE(DroppedFiles("").empty());
}

TEST(OpeningAttachments, AsksForAnythingButADocument) {
  for (const char* document : {"/tmp/a.pdf", "/tmp/b.docx", "/tmp/c.xlsx", "/tmp/d.txt", "/tmp/e.jpg", "/tmp/f.ppt"}) {
    EXPECT_TRUE(OpensWithoutAsking(document)) << document;
  }
  // Having a kind of its own is not enough to open unasked: a web page still asks. The last path
  // has its dot in a folder's name, so its file counts as having no extension.
  for (const char* other : {"/tmp/run.sh", "/tmp/setup.exe", "/tmp/page.html", "/tmp/a.desktop", "/tmp/noextension",
                            "/tmp/x.pdf/evil"}) {
    EXPECT_FALSE(OpensWithoutAsking(other)) << other;
  }
}

// The added "s" follows the case of the word, and a word that already ends in one gets no second.
// Trailing blanks are dropped first, so a blank word gives an empty caption and not a lone "s".
TEST(SalesOrderCaption, TakesThePluralOfTheCompanysWord) {
  EXPECT_EQ(SalesOrderTabCaption("Work Order"), "Work Orders");
  EXPECT_EQ(SalesOrderTabCaption("WORK ORDER"), "WORK ORDERS");
  EXPECT_EQ(SalesOrderTabCaption("Jobs"), "Jobs");
  EXPECT_EQ(SalesOrderTabCaption("TICKETS  "), "TICKETS");
  EXPECT_EQ(SalesOrderTabCaption("   "), "");
}

// Pages count from 1 while the array counts from 0, so element 0 tells whether page 1 is shown.
// The result 0 means there is no page that way: with pages 1 and 3 hidden, going back from 2 gives
// 0, and going on from 2 passes over 3 to 4.
TEST(WizardPages, SkipHiddenPagesAndStopAtTheEnds) {
  std::array<bool, 7> all{true, true, true, true, true, true, true};
  std::array<bool, 7> noFirstNoThird{false, true, false, true, true, true, true};
  EXPECT_EQ(WizardPageBefore(2, all), 1);
  EXPECT_EQ(WizardPageBefore(2, noFirstNoThird), 0);
  EXPECT_EQ(WizardPageBefore(4, noFirstNoThird), 2);
  EXPECT_EQ(WizardPageAfter(2, noFirstNoThird), 4);
  EXPECT_EQ(WizardPageAfter(7, all), 0);
}

struct ExpiryCase {
  const char* expiry;
  const char* month;
  LONG year;
};

class CardExpiry : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(CardExpiry, UnpacksIntoMonthAndYear) {
  EXPECT_EQ(ExpiryMonthName(GetParam().expiry), GetParam().month);
  EXPECT_EQ(ExpiryYear(GetParam().expiry), GetParam().year);
}

// Month and year are read apart from each other: "13/29" has no month name but still gives 2029.
// Two-digit years fall in the 2000s, so "07" is 2007, and a blank expiry gives an empty month and
// year 0.
INSTANTIATE_TEST_SUITE_P(Cards, CardExpiry,
                         ::testing::Values(ExpiryCase{"11/29", "November", 2029}, ExpiryCase{"01/07", "January", 2007},
                                           ExpiryCase{"13/29", "", 2029}, ExpiryCase{"     ", "", 0}));

// The month is padded to two digits and the year keeps its last two, so "01/07" here is the same
// text that unpacks to January 2007 above.
TEST(CardExpiry, PacksMonthAndYearAsMonthSlashYear) {
  EXPECT_EQ(PackExpiry("March", 2031), "03/31");
  EXPECT_EQ(PackExpiry("January", 2007), "01/07");
}

TEST(CardToken, ShowsOnlyItsLastFourCharacters) {
  // Trailing blanks go before the masking, or they would be taken for the last four characters.
  // That leaves 24 characters, shown as 20 stars and the last four. A token shorter than four is
  // starred throughout, so it is never shown whole.
  EXPECT_EQ(MaskedToken("tok_1NqZ8s2eZvKYlo2C7a9b    "), "********************7a9b");
  EXPECT_EQ(MaskedToken("abc"), "***");
  EXPECT_EQ(MaskedToken(""), "");
}

}  // namespace
}  // namespace kv
