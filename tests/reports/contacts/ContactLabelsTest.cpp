// Contact labels from a contact listing format: the dispatcher's choice of
// report, the cells across and down each sheet, the lines of a label with
// blanks closed up, the rotary card's extra lines, and the message when the
// limits leave nothing.
#include <gtest/gtest.h>

#include <optional>

#include "reports/contacts/ContactLabelRun.h"
#include "tests/reports/contacts/ContactReportFixture.h"

namespace kv::testing {
namespace ContactLabelsTestInternal {

class ContactLabelsTest : public ContactReportTest {
protected:
  std::optional<pages::TextItem> find(const std::string& text) const {
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (TRIM(item.text) == text) return item;
    }
    return std::nullopt;
  }
};

// The dispatcher runs the listing for a listing format and the sheet a
// labels format names; another sheet runs nothing and says nothing. Each
// names its PDF.
TEST_F(ContactLabelsTest, TheDispatcherRunsTheListingOrTheNamedSheet) {
  add({.id = 1, .name = "Acme Roofing", .address = "1 Elm St", .city = "Columbus", .state = "OH", .zip = "43215"});
  struct Case {
    ULONG id;
    const char* layout;
    const char* sheet;
    bool runs;
    const char* pdf;
  };
  for (const Case& c : {Case{1, "C", "5160", true, "Contact Listing.pdf"}, {2, "L", "5160", true, "Contact Labels.pdf"},
                        {3, "L", "5161", true, "Contact Labels.pdf"}, {4, "L", "5162", true, "Contact Labels.pdf"},
                        {5, "L", "5366", true, "Contact Labels.pdf"}, {6, "L", "5385", true, "Contact Labels.pdf"},
                        {7, "L", "4143", false, "Contact Labels.pdf"}}) {
    user.previews.clear();
    ARLIMITSRecord f = format(c.id, c.layout);
    ContactListFormat(f).LabelSheet() = c.sheet;
    print(f);
    EXPECT_EQ(user.previews.size(), c.runs ? 1u : 0u) << c.sheet;
    EXPECT_EQ(CLIP(PDFFILENAME.view()), pdfFolder.string() + "\\" + c.pdf) << c.layout;
  }
  EXPECT_TRUE(user.messages.empty());
}

// 31 contacts on 5160 labels: 3 across, 10 down, the 31st alone at the
// top left of page 2, its last line the city line.
TEST_F(ContactLabelsTest, ThirtyOneLabelsNeedASecondSheet) {
  addMany(31);
  ASSERT_EQ(print(labels(1, "5160")), 1);
  auto first = find("Contact 0001");
  auto second = find("Contact 0002");
  auto fourth = find("Contact 0004");
  auto last = find("Contact 0031");
  ASSERT_TRUE(first && second && fourth && last);
  EXPECT_EQ(second->x - first->x, 2750);
  EXPECT_EQ(fourth->y - first->y, 1000);
  EXPECT_EQ(last->page, 2);
  EXPECT_EQ(last->x, first->x);
  EXPECT_EQ(last->y, first->y);
  std::vector<pages::TextItem> pageTwo;
  for (const pages::TextItem& item : textOf(user.keptPages)) {
    if (item.page == 2) pageTwo.push_back(item);
  }
  ASSERT_FALSE(pageTwo.empty());
  EXPECT_EQ(TRIM(pageTwo.back().text), "Columbus,OH  43215");
}

// The five lines of a label: company, contact person, two address lines,
// city line; a blank contact or address line closes up.
TEST_F(ContactLabelsTest, LabelLinesCloseUpBlanks) {
  add({.id = 1, .name = "Acme Roofing", .contact = "Ann Lee", .address = "1 Elm St", .address2 = "Suite 4",
       .city = "Columbus", .state = "OH", .zip = "43215"});
  add({.id = 2, .name = "Bay Plumbing", .address = "9 Dock Rd", .city = "Boston", .state = "MA", .zip = "02134"});
  ASSERT_EQ(print(labels(1, "5160")), 1);
  expectGoldenDump("contact-labels-5160.txt", pageDumpOf(user.keptPages));
  auto acme = find("Acme Roofing");
  auto bay = find("Bay Plumbing");
  auto dock = find("9 Dock Rd");
  auto boston = find("Boston,MA  02134");
  ASSERT_TRUE(acme && bay && dock && boston);
  EXPECT_EQ(dock->y - bay->y, 313 - 156) << "the address moved up into the contact's place";
  EXPECT_EQ(boston->y - dock->y, 792 - 625) << "each line below a blank one moves up by its height";
}

// The rotary card carries the phone at the top right and the fax, e-mail,
// web and contact lines, filled from the contact.
TEST_F(ContactLabelsTest, RotaryCardsCarryPhoneFaxMailWebAndContact) {
  add({.id = 1, .name = "Acme Roofing", .contact = "Ann Lee", .phone = "(614) 555-0101", .email = "ann@acme.test",
       .address = "1 Elm St", .city = "Columbus", .state = "OH", .zip = "43215", .fax = "(614) 555-0102",
       .web = "acme.test"});
  ASSERT_EQ(print(labels(1, "5385")), 1);
  auto name = find("Acme Roofing");
  auto phone = find("Ph: (614) 555-0101");
  ASSERT_TRUE(name && phone) << pagesText();
  EXPECT_TRUE(name->bold);
  EXPECT_GT(phone->x, name->x + 1500);
  for (const char* line : {"Fx: (614) 555-0102", "Email: ann@acme.test", "Website: acme.test", "Contact: Ann Lee"}) {
    EXPECT_TRUE(shows(line)) << line << "\n" << pagesText();
  }
}

// Limits that leave none of 57 contacts: "Nothing to Print..." counts the
// contact file.
TEST_F(ContactLabelsTest, LimitsExcludingEveryContactSaySo) {
  addMany(57);
  addUserDefinedLimit(1, 1, "Nowhere");
  print(labels(1, "5160"));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
  EXPECT_EQ(user.messages[0].text, "Your Limits have excluded all 57 records!");
}

TEST(ContactLabelSheetTest, EachSheetHoldsItsLabelsAcrossAndDown) {
  struct Case {
    const char* procedure;
    int across, down;
  };
  for (const Case& c : {Case{"CMAvery5160Alpha", 3, 10}, {"CMAvery5161Alpha", 2, 10}, {"CMAvery5162Alpha", 2, 7},
                        {"CMAvery5366Alpha", 2, 15}, {"CMAvery5385Alpha", 2, 4}}) {
    const LabelStock* sheet = FindContactLabelSheet(c.procedure);
    ASSERT_TRUE(sheet) << c.procedure;
    EXPECT_EQ(LabelsAcross(*sheet), c.across) << c.procedure;
    EXPECT_EQ(LabelsDown(*sheet), c.down) << c.procedure;
  }
  EXPECT_FALSE(FindContactLabelSheet("ARAvery5160"));
}

}  // namespace ContactLabelsTestInternal
}  // namespace kv::testing
