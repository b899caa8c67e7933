// The customer listings run from a customer-list format through the
// dispatcher: their pages against golden dumps (today fixed), the column
// layout across page breaks, the export lines, the selection (ranges,
// lists, mailing list, inactive customers, user-defined limits) and the
// "Nothing to Print..." message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/reports/customers/CustomerListFixture.h"

namespace kv::testing {
namespace CustomerListingTestInternal {

class CustomerListingTest : public CustomerListTest {
protected:
  // The customer IDs of the export's customer lines, in order.
  static std::vector<std::string> exportedIds() {
    std::vector<std::string> ids;
    for (const std::string& line : customerExportLines()) ids.push_back(splitFields(line)[0]);
    return ids;
  }
  // The ID texts printed on a page at the entries' x, left column first.
  std::vector<std::string> idsOnPage(int page, int x) const {
    std::vector<std::string> ids;
    for (const pages::TextItem& item : textsOnPage(page)) {
      if (item.x == x && !item.text.empty() && std::isdigit(static_cast<unsigned char>(item.text.back()))) {
        ids.push_back(TRIM(item.text));
      }
    }
    return ids;
  }
};

// A small phone list against its golden pages and export: two entries to
// a row, the extension after the number, "(000) 000-0000" blank.
TEST_F(CustomerListingTest, PhoneListPrintsTwoEntriesToARow) {
  add({.id = 1, .name = "Alder Crest Homes", .phone = "(555) 123-4567", .extension = "204"});
  add({.id = 2, .name = "Birchwood Builders", .phone = "(000) 000-0000"});
  add({.id = 3, .name = "Cedar Point Electric", .phone = "(555) 987-6543"});
  add({.id = 4, .name = "Dunmore Paving", .phone = "(000) 000-0000", .extension = "12"});
  add({.id = 5, .name = "Elm Street Dental"});
  addFormat(format(1, "P"));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "P")), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  expectGoldenDump("customer-phone-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("customer-phone-export.txt", exportDumpOf());
  std::vector<std::string> lines = customerExportLines();
  ASSERT_EQ(lines.size(), 5u) << "in printing order: 1 and 4, 2 and 5, 3";
  EXPECT_EQ(lines[0], "1|Alder Crest Homes|(555) 123-4567 x204");
  EXPECT_EQ(lines[1], "4|Dunmore Paving| x12");
  EXPECT_EQ(lines[2], "2|Birchwood Builders|");
}

// 123 customers: page 1 holds 1 to 61 on the left and 62 to 122 on the
// right, page 2 customer 123 alone on the left; the export has the four
// heading lines and each customer once, in printing order.
TEST_F(CustomerListingTest, PhoneListOf123BreaksToASecondPage) {
  addMany(123);
  addFormat(format(1, "P"));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "P")), 1);
  std::vector<std::string> lines = exportLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "ID|Name|Number");
  std::vector<std::string> ids = exportedIds();
  ASSERT_EQ(ids.size(), 123u);
  EXPECT_EQ(ids[0], "1");
  EXPECT_EQ(ids[1], "62") << "row 1 holds 1 and 62";
  EXPECT_EQ(ids[122], "123");
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 123u);
  EXPECT_EQ(textOf(user.keptPages).back().page, 2);
  std::vector<std::string> second;
  for (const pages::TextItem& item : textsOnPage(2)) {
    if (item.text.find("Customer 0") == 0) second.push_back(item.text);
  }
  EXPECT_EQ(second, std::vector<std::string>{"Customer 0123"});
}

// The name listing over 169 customers: 56 lines of three on page 1 and
// customer 169 alone on page 2; 7 customers read down 1 to 3, 4 and 5, 6
// and 7.
TEST_F(CustomerListingTest, NameListingFillsThreeColumnsDownward) {
  addMany(169);
  addFormat(format(1, "N"));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "N")), 1);
  std::vector<std::string> ids = exportedIds();
  ASSERT_EQ(ids.size(), 169u);
  EXPECT_EQ(ids[1], "57");
  EXPECT_EQ(ids[2], "113");
  EXPECT_EQ(ids[168], "169");
  int names = 0;
  for (const pages::TextItem& item : textsOnPage(1)) names += item.text.find("Customer 0") == 0;
  EXPECT_EQ(names, 168);
  std::vector<std::string> second;
  for (const pages::TextItem& item : textsOnPage(2)) {
    if (item.text.find("Customer 0") == 0) second.push_back(item.text);
  }
  EXPECT_EQ(second, std::vector<std::string>{"Customer 0169"});
}

TEST_F(CustomerListingTest, SevenNamesReadDownTheColumns) {
  addMany(7);
  addFormat(format(1, "N"));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "N")), 1);
  expectGoldenDump("customer-names-pages.txt", pageDumpOf(user.keptPages));
  EXPECT_EQ(exportedIds(), (std::vector<std::string>{"1", "4", "6", "2", "5", "7", "3"}));
}

// The address listing: blocks of name, number, closed-up address lines,
// phone and fax; "IL 62701" without a city; block 22 alone on page 2.
TEST_F(CustomerListingTest, AddressListingClosesUpItsLines) {
  add({.id = 1, .name = "Alder Crest Homes", .phone = "(555) 123-4567", .extension = "204",
       .address = "12 Mill Road", .address2 = "Suite 4", .city = "Springfield", .state = "IL", .zip = "62701",
       .fax = "(555) 123-4599"});
  add({.id = 2, .name = "Birchwood Builders", .address2 = "PO Box 77", .state = "IL", .zip = "62701"});
  add({.id = 3, .name = "Cedar Point Electric", .fax = "(555) 222-3333"});
  addFormat(format(1, "A"));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "A")), 1);
  expectGoldenDump("customer-address-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("customer-address-export.txt", exportDumpOf());
  std::vector<std::string> lines = exportLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "IL 62701"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Springfield, IL 62701"), lines.end());
}

TEST_F(CustomerListingTest, AddressListingOf22PutsTheLastBlockAloneOnPageTwo) {
  addMany(22);
  addFormat(format(1, "A"));
  ASSERT_EQ(print(format(1, "A")), 1);
  std::vector<std::string> second;
  for (const pages::TextItem& item : textsOnPage(2)) {
    if (item.text.find("Customer 0") == 0) second.push_back(item.text + "@" + std::to_string(item.x));
  }
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].substr(0, 13), "Customer 0022");
  int firstX = -1;
  for (const pages::TextItem& item : textsOnPage(1)) {
    if (item.text == "Customer 0001") firstX = item.x;
  }
  EXPECT_EQ(second[0].substr(14), std::to_string(firstX)) << "at the left, where block 1 stood";
}

// Order "N" with names B to C: from B up to C itself, not "Cable Co.";
// the ID range is not used.
TEST_F(CustomerListingTest, ANameRangeEndsAtItsLastName) {
  for (const auto& [id, name] : std::vector<std::pair<ULONG, std::string>>{
           {1, "Abbott Lumber"}, {2, "Baxter Roofing"}, {3, "bluegrass Farms"}, {4, "C"}, {5, "Cable Co."}, {6, "Dale"}}) {
    add({.id = id, .name = name});
  }
  ARLIMITSRecord f = format(1, "N", "N");
  f.SELECTEDCUSTOMERS = 1;
  f.NameFrom = "B";
  f.NameTo = "C";
  f.CUSTOMERFROM = 5;
  f.CUSTOMERTO = 6;
  addFormat(f);
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(f), 1);
  EXPECT_EQ(exportedIds(), (std::vector<std::string>{"2", "3", "4"}));
  std::vector<std::string> lines = exportLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Customers from B to C"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Sort by Customer Name"), lines.end());
}

// "Skip Inactive" with mailing-list customers only keeps the active
// customers on the mailing list; a list keeps only those it names.
TEST_F(CustomerListingTest, InactiveAndOffListCustomersAreLeftOut) {
  add({.id = 1, .name = "Active listed"});
  add({.id = 2, .name = "Inactive listed", .active = 0});
  add({.id = 3, .name = "Active unlisted", .mailingList = 0});
  add({.id = 4, .name = "Inactive unlisted", .active = 0, .mailingList = 0});
  add({.id = 5, .name = "Active listed too"});
  ARLIMITSRecord f = format(1, "P");
  CustomerListFormat(f).SkipInactive() = 1;
  CustomerListFormat(f).MailingListOnly() = 1;
  addFormat(f);
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(f), 1);
  EXPECT_EQ(exportedIds(), (std::vector<std::string>{"1", "5"}));

  ARLIMITSRecord list = format(2, "P");
  list.SELECTEDCUSTOMERS = 2;
  addFormat(list);
  addListRow(2, "CustomerID", 4);
  addListRow(2, "CustomerID", 2);
  ASSERT_EQ(print(list), 1);
  EXPECT_EQ(exportedIds(), (std::vector<std::string>{"2", "4"}));
  std::vector<std::string> lines = exportLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Customers: 4 2"), lines.end());
}

// A user-defined limit Region = West keeps the western customers and
// prints its footer line.
TEST_F(CustomerListingTest, AUserDefinedLimitKeepsItsCustomersAndIsRestated) {
  add({.id = 1, .name = "Western one", .region = "West"});
  add({.id = 2, .name = "Eastern one", .region = "East"});
  add({.id = 3, .name = "Western two", .region = "west"});
  addFormat(format(1, "P"));
  addListRow(1, "ARCustUD", 3, "West");
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "P")), 1);
  EXPECT_EQ(exportedIds(), (std::vector<std::string>{"1", "3"}));
  EXPECT_NE(pagesText().find("Customer User Defined: Region = West"), std::string::npos) << pagesText();
}

// A selection of 1,200 customers by name: every one listed once, in name
// order, over the pages it needs.
TEST_F(CustomerListingTest, ALargeSelectionListsEveryCustomerOnce) {
  for (int i = 1; i <= 1200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Customer %04d", 1201 - i);
    add({.id = static_cast<ULONG>(i), .name = name});
  }
  addFormat(format(1, "N", "N"));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print(format(1, "N", "N")), 1);
  std::vector<std::string> lines = customerExportLines();
  ASSERT_EQ(lines.size(), 1200u);
  std::set<std::string> ids;
  for (const std::string& line : lines) ids.insert(splitFields(line)[0]);
  EXPECT_EQ(ids.size(), 1200u);
  EXPECT_EQ(splitFields(lines[0])[1], "Customer 0001");
  EXPECT_EQ(splitFields(lines[1])[1], "Customer 0057") << "the first page's second column";
  EXPECT_EQ(textOf(user.keptPages).back().page, 8) << "1,200 at 168 a page";
}

// A format that selects no one says so, counting the customers.
TEST_F(CustomerListingTest, NothingSelectedSaysHowManyCustomersWereExcluded) {
  addMany(3);
  ARLIMITSRecord f = format(1, "P");
  f.SELECTEDCUSTOMERS = 2;
  addFormat(f);
  print(f);
  EXPECT_TRUE(user.previews.empty());
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Your Limits have excluded all 3 records!"});
}

}  // namespace CustomerListingTestInternal
}  // namespace kv::testing
