// The contact listing of a contact listing format: the bands each option
// adds, the contacts a range, a group, a date limit and the user-defined
// limits choose, and the footer lines that restate the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/reports/contacts/ContactReportFixture.h"

namespace kv::testing {
namespace ContactListingTestInternal {

class ContactListingTest : public ContactReportTest {
protected:
  std::optional<pages::TextItem> find(const std::string& text) const {
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (TRIM(item.text) == text) return item;
    }
    return std::nullopt;
  }
  // The contacts' names as printed, top to bottom.
  std::vector<std::string> namesPrinted(const std::vector<std::string>& candidates) const {
    std::vector<std::pair<std::pair<int, int>, std::string>> found;
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      for (const std::string& name : candidates) {
        if (TRIM(item.text) == name) found.push_back({{item.page, item.y}, name});
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [place, name] : found) names.push_back(name);
    return names;
  }
  ARLIMITSRecord datedFormat(const char* kind, const char* from, int fromDays, const char* to, int toDays) {
    ARLIMITSRecord f = format(1);
    ContactListFormat options(f);
    options.DateLimit() = 1;
    options.DateKind() = kind;
    options.Floating() = 1;
    options.FromDirection() = from;
    options.FromDays() = Decimal(fromDays);
    options.ToDirection() = to;
    options.ToDays() = Decimal(toDays);
    return f;
  }
};

// Every option set: the contact line in bold, the address band with the
// city line moved up under a blank second address, the user-defined box
// with the company's captions, the activities of a contact that has them,
// and the format restated in the footer.
TEST_F(ContactListingTest, EveryOptionPrintsAddressUserDefinedAndActivities) {
  add({.id = 1, .name = "Acme Roofing", .contact = "Ann Lee", .phone = "(614) 555-0101", .email = "ann@acme.test",
       .address = "1 Elm St", .city = "Columbus", .state = "OH", .zip = "43215", .fax = "(614) 555-0102",
       .web = "acme.test", .first = DATE(1, 5, 2025), .last = DATE(6, 1, 2025), .next = DATE(6, 20, 2025),
       .ud1 = "East"});
  add({.id = 2, .name = "Bay Plumbing", .address = "9 Dock Rd", .address2 = "Suite 4", .state = "MA",
       .zip = "02134"});
  addActivity(1, 1, DATE(6, 1, 2025), "Called about roof");
  addActivity(2, 1, DATE(5, 20, 2025), "Sent catalogue");
  ARLIMITSRecord f = format(1);
  ContactListFormat options(f);
  options.WithAddress() = 1;
  options.WithUserDefined() = 1;
  options.WithActivities() = 1;
  ASSERT_EQ(print(f), 1);
  expectGoldenDump("contact-listing-every-option.txt", pageDumpOf(user.keptPages));
  auto name = find("Acme Roofing");
  ASSERT_TRUE(name) << pagesText();
  EXPECT_TRUE(name->bold);
  EXPECT_TRUE(shows("Columbus, OH 43215"));
  EXPECT_TRUE(shows("Suite 4"));
  EXPECT_TRUE(shows("MA 02134")) << "no city: the state and ZIP alone";
  EXPECT_TRUE(shows("Fax: (614) 555-0102"));
  EXPECT_TRUE(shows("Web: acme.test"));
  EXPECT_TRUE(shows("Territory:"));
  EXPECT_TRUE(shows("Called about roof"));
  EXPECT_EQ(namesPrinted({"Called about roof", "Sent catalogue"}),
            (std::vector<std::string>{"Called about roof", "Sent catalogue"}))
      << "newest first";
}

// Which bands each option brings, for one contact with an activity.
TEST_F(ContactListingTest, EachOptionBringsItsBands) {
  add({.id = 1, .name = "Acme Roofing", .address = "1 Elm St", .city = "Columbus", .state = "OH", .zip = "43215"});
  addActivity(1, 1, DATE(6, 1, 2025), "Called about roof");
  struct Case {
    BYTE address, userDefined, activities;
    bool bold, addressShown, boxShown, activityShown;
  };
  ULONG id = 1;
  for (const Case& c : {Case{0, 0, 0, false, false, false, false}, {1, 0, 0, true, true, false, false},
                        {0, 1, 0, true, false, true, false}, {0, 0, 1, true, false, false, true}}) {
    user.keptPages.clear();
    ARLIMITSRecord f = format(id++);
    ContactListFormat options(f);
    options.WithAddress() = c.address;
    options.WithUserDefined() = c.userDefined;
    options.WithActivities() = c.activities;
    ASSERT_EQ(print(f), 1);
    std::string seen = pagesText();
    auto name = find("Acme Roofing");
    ASSERT_TRUE(name) << seen;
    EXPECT_EQ(name->bold, c.bold) << seen;
    EXPECT_EQ(shows("1 Elm St"), c.addressShown) << seen;
    EXPECT_EQ(shows("User Defined"), c.boxShown) << seen;
    EXPECT_EQ(shows("Activity Heading"), c.activityShown) << seen;
  }
}

// A floating range from Minus 30 days to a blank end lists the contacts
// due in the last 30 days or today, and says so in the footer; Minus 7 to
// Plus 7 shows the two dates.
TEST_F(ContactListingTest, FloatingRangesCountFromToday) {
  add({.id = 1, .name = "Due Today", .next = DATE(6, 15, 2025)});
  add({.id = 2, .name = "Due Last Month", .next = DATE(5, 16, 2025)});
  add({.id = 3, .name = "Due Too Early", .next = DATE(5, 15, 2025)});
  add({.id = 4, .name = "Due Tomorrow", .next = DATE(6, 16, 2025)});
  add({.id = 5, .name = "Never Due"});
  ASSERT_EQ(print(datedFormat("Next Contact Date", "Minus", 30, "", 0)), 1);
  EXPECT_TRUE(shows("Next Contact Date in last 30 Days")) << pagesText();
  EXPECT_EQ(namesPrinted({"Due Today", "Due Last Month", "Due Too Early", "Due Tomorrow", "Never Due"}),
            (std::vector<std::string>{"Due Last Month", "Due Today"}));
  user.keptPages.clear();
  ARLIMITSRecord week = datedFormat("Next Contact Date", "Minus", 7, "Plus", 7);
  week.LimitID = 2;
  ASSERT_EQ(print(week), 1);
  EXPECT_TRUE(shows("Next Contact Date between 06/08/25 and 06/22/25")) << pagesText();
  EXPECT_EQ(namesPrinted({"Due Today", "Due Tomorrow", "Due Last Month"}),
            (std::vector<std::string>{"Due Today", "Due Tomorrow"}));
}

// The activity date limit takes a contact with one activity in the range;
// a fixed range of one day reads "Activity Date: 06/01/25".
TEST_F(ContactListingTest, AnActivityInTheRangeTakesTheContact) {
  add({.id = 1, .name = "Called In June"});
  add({.id = 2, .name = "Called In May"});
  addActivity(1, 1, DATE(6, 1, 2025), "June call");
  addActivity(2, 2, DATE(5, 1, 2025), "May call");
  ARLIMITSRecord f = format(1);
  ContactListFormat options(f);
  options.DateLimit() = 1;
  options.DateKind() = "Activity Date";
  f.DATEFROM = DATE(6, 1, 2025);
  f.DATETO = DATE(6, 1, 2025);
  ASSERT_EQ(print(f), 1);
  EXPECT_TRUE(shows("Activity Date: 06/01/25")) << pagesText();
  EXPECT_EQ(namesPrinted({"Called In June", "Called In May"}), (std::vector<std::string>{"Called In June"}));
}

// A range from B to D starts at the first name at or after B and ends
// before the first name above D: D is printed, Dover is not.
TEST_F(ContactListingTest, ANameRangeIncludesBothEnds) {
  ULONG id = 0;
  for (const char* name : {"Able", "B", "Cole", "D", "Dover"}) add({.id = ++id, .name = name});
  ARLIMITSRecord f = format(1);
  ContactListFormat(f).Contacts() = 1;
  f.NameFrom = "B";
  f.NameTo = "D";
  ASSERT_EQ(print(f), 1);
  EXPECT_EQ(namesPrinted({"Able", "B", "Cole", "D", "Dover"}), (std::vector<std::string>{"B", "Cole", "D"}));
  EXPECT_TRUE(shows("Contacts from B to D"));
}

// A hand-picked group lists its members in member order (not by name), a
// member whose contact is gone passed over; a filter group over contacts
// lists those its filter passes, in name order.
TEST_F(ContactListingTest, GroupsListTheirMembers) {
  add({.id = 1, .name = "Zeta Roofing", .state = "MA"});
  add({.id = 2, .name = "Bay Plumbing", .state = "NH"});
  add({.id = 3, .name = "Acme Roofing", .state = "TX"});
  addGroup(1, "Picked", "L", "CMMaster", {3, 9, 1});
  addGroup(2, "Roofers", "F", "CMMaster", {}, "{Company Name} contains 'roof'");
  ARLIMITSRecord picked = format(1);
  ContactListFormat(picked).Contacts() = 2;
  ContactListFormat(picked).GroupId() = 1;
  ASSERT_EQ(print(picked), 1);
  EXPECT_TRUE(shows("Group: Picked"));
  std::vector<std::string> all{"Zeta Roofing", "Bay Plumbing", "Acme Roofing"};
  EXPECT_EQ(namesPrinted(all), (std::vector<std::string>{"Zeta Roofing", "Acme Roofing"}));
  user.keptPages.clear();
  ARLIMITSRecord filtered = format(2);
  ContactListFormat(filtered).Contacts() = 2;
  ContactListFormat(filtered).GroupId() = 2;
  ASSERT_EQ(print(filtered), 1);
  EXPECT_EQ(namesPrinted(all), (std::vector<std::string>{"Acme Roofing", "Zeta Roofing"}));
}

// A group of customers holds no contacts: the listing says why and prints
// nothing.
TEST_F(ContactListingTest, AGroupOfAnotherFileListsNothingAndSaysWhy) {
  add({.id = 1, .name = "Acme Roofing"});
  addGroup(1, "Customers", "L", "ARCust", {1});
  ARLIMITSRecord f = format(1);
  ContactListFormat(f).Contacts() = 2;
  ContactListFormat(f).GroupId() = 1;
  print(f);
  EXPECT_TRUE(user.keptPages.empty());
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.front().caption, "Group of Another File");
  EXPECT_NE(user.messages.front().text.find("Customers"), std::string::npos);
}

// A user-defined limit keeps the contacts whose field matches and is told
// in the footer under the field's caption; a 40-character title is cut
// with its footer line at 50 characters.
TEST_F(ContactListingTest, UserDefinedLimitsAndTheFooter) {
  add({.id = 1, .name = "East Co", .ud1 = "East"});
  add({.id = 2, .name = "West Co", .ud1 = "West"});
  ARLIMITSRecord f = format(1);
  f.ReportTitle = "A title of forty characters, every one!!";
  addUserDefinedLimit(1, 1, "east");
  ASSERT_EQ(print(f), 1);
  EXPECT_EQ(namesPrinted({"East Co", "West Co"}), (std::vector<std::string>{"East Co"}));
  EXPECT_TRUE(shows("Customer User Defined: Territory = east")) << pagesText();
  EXPECT_TRUE(shows("Sales > Contact Manager > Print Contact Reports"));
  EXPECT_TRUE(shows("Report Title: A title of forty characters, every o")) << pagesText();
}

}  // namespace ContactListingTestInternal
}  // namespace kv::testing
