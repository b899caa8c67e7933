// The customer detail listing run from a customer-list format through the
// dispatcher: its pages against a golden dump (today fixed), the sections
// the format's switches add (ship-to addresses and phone numbers three
// across, contacts, notes filed under the customer only), the order, the
// footer lines and the landscape page.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/PHONE.h"
#include "platform/pages/PageReader.h"
#include "platform/reportengine/Report.h"
#include "reports/aging/LandscapeLayout.h"
#include "tests/reports/customers/CustomerListFixture.h"
#include "tests/support/PrintedPageCheck.h"

namespace kv::testing {
namespace CustomerDetailTestInternal {

class CustomerDetailTest : public CustomerListTest {
protected:
  void SetUp() override {
    CustomerListTest::SetUp();
    for (File* f : sectionFiles()) {
      // CREATE comes before OPEN so that each test starts with empty section files.
      CREATE(*f);
      OPEN(*f);
    }
  }
  void TearDown() override {
    // The relation and access managers are shut down before the files they serve, and closing
    // repeats until the file reports itself closed. The base TearDown follows once the section
    // files are done with.
    for (File* f : sectionFiles()) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
    CustomerListTest::TearDown();
  }
  static std::vector<File*> sectionFiles() { return {&ARSHIPTO, &PHONE, &CONTACT, &NOTES}; }
  // Opens just the section files that are closed, so it can be called before each row whether or
  // not a print came between.
  void reopenSections() {
    reopen();
    for (File* f : sectionFiles()) {
      if (!IsOpen(*f)) OPEN(*f);
    }
  }

  // A customer with every field of its block filled.
  void addWholeCustomer() {
    reopen();
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    ARC.CustomerName = "Alder Crest Homes";
    ARC.Address = "12 Mill Road";
    ARC.Address2 = "Suite 4";
    ARC.City = "Springfield";
    ARC.State = "IL";
    ARC.Zip = "62701";
    ARC.PROVINCE = "Sangamon";
    ARC.COUNTRY = "USA";
    ARC.Contact = "Dana Alder";
    ARC.Phone = "(555) 123-4567";
    ARC.Extension = "204";
    ARC.Fax = "(555) 123-4599";
    ARC.Email = "office@aldercrest.example";
    ARC.WebSite = "www.aldercrest.example";
    ARC.EMAILSTATEMENT = 1;
    ARC.Active = 1;
    ARC.PRINTSTATEMENTS = 1;
    ARC.MAILINGLIST = 1;
    ARC.NonTaxPermit = "EX-4410";
    ARC.NonTaxPermitExpires = DATE(12, 31, 2026);
    ARC.TaxCode = "IL-SPR";
    ARC.TaxRate = 7.25;
    // Fractions are divided out of whole decimals, which keeps them clear of binary rounding: 15 /
    // 10 is 1.5, and 184250 / 100 below is 1842.50.
    ARC.FinanceCharge = Decimal(15) / Decimal(10);
    ARC.CurrentFinanceCharge = Decimal(1250) / Decimal(100);
    ARC.CreditLimit = Decimal(25000);
    ARC.AmountLastPayment = Decimal(184250) / Decimal(100);
    ARC.DateLastPayment = DATE(5, 15, 2025);
    // A balance of -310.75, so the golden pages also cover a negative amount.
    ARC.CurrentBalance = Decimal(-31075) / Decimal(100);
    ARC.PriceLevel = 2;
    ARC.IncomeAccount = "4000";
    ARC.ARAccount = "1200";
    ARC.SalesRep = "Pat Quinn";
    ARC.DueTerms = "Net 30";
    ARC.DueType = "D";
    ARC.DueDays = 30;
    ARC.DiscountTerms = "2% 10";
    ARC.DiscountType = "D";
    ARC.DiscountDays = 10;
    ARC.DiscountRate = Decimal(2);
    // The first and third fields are the two that have captions in the golden test; the fields
    // left blank there still print a bare colon.
    ARC.UD1 = "Gold";
    ARC.UD3 = "West";
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addShipTo(ULONG customer, const std::string& name) {
    reopenSections();
    CLEAR(ARSHIPTO);
    // One counter numbers the rows of the four section files, so a record number is not repeated
    // among them within a test.
    ARS.RECORDID = ++rows_;
    ARS.CUSTOMERID = customer;
    ARS.Name = name;
    ARS.Address1 = "1 Yard Lane";
    // The address is the same for each ship-to and lies in OH while the test's customers are in
    // IL, so counting "OH" counts the ship-to blocks.
    ARS.City = "Dayton";
    ARS.State = "OH";
    ARS.Zip = "45402";
    ARS.TaxCode = "OH-DAY";
    ADD(ARSHIPTO);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addPhone(ULONG customer, const std::string& type, const std::string& number, const std::string& extension = "") {
    reopenSections();
    CLEAR(PHONE);
    PHO.RECORDID = ++rows_;
    PHO.CUSTOMERID = customer;
    PHO.TYPE = type;
    PHO.NUMBER = number;
    PHO.EXTENSION = extension;
    ADD(PHONE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addContact(ULONG customer, const std::string& first, const std::string& middle, const std::string& last,
                  BYTE mailsStatements = 0) {
    reopenSections();
    CLEAR(CONTACT);
    CON.CONTACTID = ++rows_;
    CON.CUSTOMERID = customer;
    CON.FirstName = first;
    // May be blank: "Mary", "K", "Jones" prints as "Mary K. Jones", and without the initial as
    // "Mary Jones", with no stray period or double space.
    CON.MiddleInitial = middle;
    CON.LastName = last;
    CON.PHONE = "(555) 300-1000";
    CON.EXTENSION = "7";
    CON.EMAIL = first + "@aldercrest.example";
    CON.EMAILSTATEMENT = mailsStatements;
    ADD(CONTACT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addNote(const std::string& owner, const std::string& entity, const std::string& heading,
               const std::string& text) {
    reopenSections();
    CLEAR(NOTES);
    NOTE.RECORDID = ++rows_;
    // A note belongs to a customer through the file name and the number together. Number "1" under
    // "JCHeader" is job 1, not customer 1, so both fields have to be given. The number is held as
    // text.
    NOTE.Filename = owner;
    NOTE.EntityID = entity;
    NOTE.Date = DATE(4, 2, 2025);
    NOTE.HEADING = heading;
    NOTE.NOTE = text;
    ADD(NOTES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static ARLIMITSRecord detailFormat(bool sections, const char* order = "I") {
    ARLIMITSRecord f = format(1, "D", order);
    CustomerListFormat detail(f);
    BYTE on = sections ? 1 : 0;
    // The accessors return references into f, so their addresses can be looped over and the five
    // switches are set alike.
    for (BYTE* section : {&detail.WithUserDefined(), &detail.WithShipTo(), &detail.WithPhones(),
                          &detail.WithContacts(), &detail.WithNotes()}) {
      *section = on;
    }
    return f;
  }
  int printDetail(const ARLIMITSRecord& f) {
    // Adds a format record on each call; removeFormat has to come first when the same id is
    // printed again.
    addFormat(f);
    // The answer is held in a local while the files are reopened, then returned.
    int response = print(f);
    reopenSections();
    return response;
  }
  void removeFormat(ULONG id) {
    reopen();
    CLEAR(ARLIMITS);
    ARL.LimitID = id;
    GET(ARLIMITS, ARL.KEYLIMITID);
    // A format that is not on file is passed over, which lets a loop call this before its first
    // print.
    if (ERRORCODE() == 0) DELETE(ARLIMITS);
  }
  std::vector<pages::TextItem> items() const { return textOf(user.keptPages); }
  // Counts over all the kept pages, and by the whole text of an item: a count for ":" does not
  // take in "Region:".
  int count(const std::string& text) const { return static_cast<int>(itemsNamed(items(), text).size()); }

  ULONG rows_ = 0;
};

// One customer with every section and one without any, against the golden
// pages: ship-to blocks three then one, phones three then two, contacts by
// their full names, the customer's own notes only; the second customer's
// city line without a city and no section headings. Every text legible.
TEST_F(CustomerDetailTest, DetailListingPrintsEachCustomerWithItsSections) {
  reopen();
  CLEAR(USERDEF);
  USD.File = "ARCust";
  // Reads the row already on file, so that PUT replaces the first caption and leaves the others,
  // such as Region, as they were.
  GET(USERDEF, USD.KEYFILE);
  USD.U1 = "Customer loyalty tier";  // 21 characters: no room for the colon
  PUT(USERDEF);
  addWholeCustomer();
  // No city and no sections: its city line has to come out as "IL 62701" without a leading comma.
  add({.id = 2, .name = "Birchwood Builders", .address = "PO Box 77", .state = "IL", .zip = "62701"});
  for (const char* name : {"North Yard", "South Yard", "East Yard", "West Yard"}) addShipTo(1, name);
  addPhone(1, "Mobile", "(555) 200-0001");
  addPhone(1, "Office", "(555) 200-0002", "12");
  addPhone(1, "Shop", "(555) 200-0003");
  addPhone(1, "Yard", "(555) 200-0004");
  addPhone(1, "Home", "(555) 200-0005");
  // Two contacts who differ in name by the initial alone; the first also has its statement switch
  // set.
  addContact(1, "Mary", "K", "Jones", 1);
  addContact(1, "Mary", "", "Jones");
  addNote("ARCust", "1", "Gate code", "Gate code 4471; deliveries before noon only.");
  addNote("ARCust", "1", "Credit", "Raised the credit limit after the spring review.");
  // Same number as customer 1 but filed under jobs; it would show up if the listing matched notes
  // by number alone.
  addNote("JCHeader", "1", "Job note", "A note of job 1, not of the customer.");
  addNote("ARCust", "2", "Other customer", "A note of customer 2.");
  ASSERT_EQ(printDetail(detailFormat(true, "I")), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  EXPECT_TRUE(user.previews[0].canPdf);
  EXPECT_TRUE(user.previews[0].canEmail);
  EXPECT_FALSE(user.previews[0].canExport) << "the detail listing has no export";
  expectGoldenDump("customer-detail-pages.txt", pageDumpOf(user.keptPages));

  std::vector<std::filesystem::path> files(user.keptPages.begin(), user.keptPages.end());
  EXPECT_EQ(kv::testsupport::illegibleTexts(files), std::vector<std::string>{});
  EXPECT_EQ(count("Ship-To Addresses"), 1) << "customer 2 has none: no heading";
  std::vector<std::pair<int, int>> yards;
  for (const char* name : {"North Yard", "South Yard", "East Yard", "West Yard"}) {
    // Has to stop the test on failure, since the next line takes element 0 of the matches.
    ASSERT_EQ(count(name), 1) << name;
    yards.emplace_back(itemsNamed(items(), name)[0].x, itemsNamed(items(), name)[0].y);
  }
  // Columns lie 2500 apart: 771, 771 + 2500 = 3271 and 3271 + 2500 = 5771.
  EXPECT_EQ(yards[0].first, 771);
  EXPECT_EQ(yards[1].first, 3271);
  EXPECT_EQ(yards[2].first, 5771);
  EXPECT_EQ(yards[3].first, 771) << "the fourth starts the next row";
  EXPECT_EQ(yards[1].second, yards[0].second);
  EXPECT_GT(yards[3].second, yards[0].second);
  // "Yard" is the fourth phone added and "Home" the fifth, so sharing a height puts both on the
  // second row.
  EXPECT_EQ(itemsNamed(items(), "Home")[0].y, itemsNamed(items(), "Yard")[0].y) << "phones: three, then two";
  EXPECT_EQ(count("OH"), 4) << "the state whole";
  EXPECT_EQ(count("Mary K. Jones"), 1);
  EXPECT_EQ(count("Mary Jones"), 1);
  EXPECT_EQ(count("Customer loyalty tie"), 2) << "20 characters, no colon, for each customer";
  // Two, although customer 2 has no value there: the caption prints for a blank field too.
  EXPECT_EQ(count("Region:"), 2);
  EXPECT_EQ(count(":"), 26) << "the thirteen empty captions of each customer";
  EXPECT_EQ(count("Springfield, IL 62701"), 1);
  EXPECT_EQ(count("IL 62701"), 1);
  EXPECT_EQ(count("Gate code"), 1);
  EXPECT_EQ(count("A note of job 1, not of the customer."), 0);
  EXPECT_EQ(count("A note of customer 2."), 1);
  for (const char* line : {"User-Defined Values Included", "Ship-to Addresses Included",
                           "Additional Phone Numbers Included", "Additional Contacts Included", "Notes Included"}) {
    EXPECT_EQ(count(line), 2) << line << " on both pages";
  }
}

// All switches off: one block per customer, no section, and the footer
// says what is not included; order "I" prints by number, any other by
// name.
TEST_F(CustomerDetailTest, WithoutSectionsEachCustomerIsOneBlockInTheFormatsOrder) {
  // Names are given out of step with the numbers, so the two orders cannot be mistaken for each
  // other.
  add({.id = 1, .name = "Zephyr Glass"});
  add({.id = 2, .name = "Alder Crest Homes"});
  add({.id = 3, .name = "Maple Ridge Roofing"});
  // Customer 1 does have a ship-to address and a note, so the zero counts below come from the
  // switches and not from empty files.
  addShipTo(1, "North Yard");
  addNote("ARCust", "1", "Gate code", "Gate code 4471.");
  struct Case {
    const char* order;
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{"I", {"Zephyr Glass", "Alder Crest Homes", "Maple Ridge Roofing"}},
                        Case{"N", {"Alder Crest Homes", "Maple Ridge Roofing", "Zephyr Glass"}}}) {
    SCOPED_TRACE(c.order);
    user.keptPages.clear();
    // Both passes use format 1; on the first there is nothing to remove.
    removeFormat(1);
    ASSERT_EQ(printDetail(detailFormat(false, c.order)), 1);
    std::vector<pages::TextItem> printed = items();
    std::vector<std::string> names;
    for (const pages::TextItem& item : printed) {
      // Keeps just the three customer names, in the order the pages yield them, and leaves out
      // captions and footer text.
      if (std::find(c.names.begin(), c.names.end(), item.text) != c.names.end()) names.push_back(item.text);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(count("North Yard"), 0);
    EXPECT_EQ(count("Gate code"), 0);
    for (const char* line : {"User-Defined Values NOT Included", "Ship-to Addresses NOT Included",
                             "Additional Phone Numbers NOT Included", "Additional Contacts NOT Included",
                             "Notes NOT Included"}) {
      EXPECT_EQ(count(line), 1) << line;
    }
  }
}

// With a range and eight user-defined limits the footer holds the first
// three limit lines after the five switch lines.
TEST_F(CustomerDetailTest, TheFooterKeepsThreeUserDefinedLinesAfterARange) {
  add({.id = 1, .name = "Alder Crest Homes", .region = "West"});
  ARLIMITSRecord f = detailFormat(false);
  // Switches the range on; its upper end, 9, need not be a customer on file.
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 1;
  f.CUSTOMERTO = 9;
  // Writes "West", then "W2" to "W8", all on field 3, so W3 is the third limit and W4 the first
  // one the footer drops. The string built for the value lives until the call returns.
  for (int i = 1; i <= 8; ++i) addListRow(1, "ARCustUD", 3, i == 1 ? "West" : ("W" + std::to_string(i)).c_str());
  ASSERT_EQ(printDetail(f), 1);
  EXPECT_EQ(count("Customers from 1 to 9"), 1);
  EXPECT_EQ(count("Customer User Defined: Region = West"), 1);
  EXPECT_EQ(count("Customer User Defined: Region = W3"), 1);
  EXPECT_EQ(count("Customer User Defined: Region = W4"), 0) << "line 13 is held, not printed";
}

// The landscape turn: a control at x 2000 of a band moves to 2600, the
// page header keeps its left edge and the footer moves to 650.
TEST_F(CustomerDetailTest, TheLandscapeTurnSpreadsTheLayoutBy1Point3) {
  Report report("zunar$zunarrpt", "P437$REPORT");
  // A reference into the report, so the same control shows its new place after the turn.
  ReportControl& permit = report["?ARC:NonTaxPermit"];
  permit.x = 2000;
  TurnToLandscape(report);
  EXPECT_EQ(permit.x, 2600);
  EXPECT_TRUE(report.landscape);
  // The printing area is wider than it is high once turned.
  EXPECT_EQ(report.area.width, 10000);
  EXPECT_EQ(report.area.height, 5510);
  EXPECT_EQ(report[1].x, 500) << "the page header";
  EXPECT_EQ(report[166].x, 650) << "the page footer";
  EXPECT_EQ(report[166].y, 7000);
}

// A format asking for landscape prints on landscape pages with the block
// spread across them; portrait is the layout as drawn.
TEST_F(CustomerDetailTest, OrientationLPrintsTheBlockSpreadAcrossALandscapePage) {
  add({.id = 1, .name = "Alder Crest Homes", .phone = "(555) 123-4567"});
  struct Case {
    const char* orientation;
    int nameX;
    int phoneX;
  };
  // The band's left edge stays at 500 and the offset within it is multiplied by 1.3 and cut to a
  // whole number: 94 x 1.3 = 122.2 gives 122, and 573 x 1.3 = 744.9 gives 744, not 745.
  for (const Case& c : {Case{"P", 500 + 94, 500 + 573}, Case{"L", 500 + 122, 500 + 744}}) {
    SCOPED_TRACE(c.orientation);
    user.keptPages.clear();
    removeFormat(1);
    ARLIMITSRecord f = detailFormat(false);
    f.ORIENTATION = c.orientation;
    ASSERT_EQ(printDetail(f), 1);
    // One match for the name is required before its position is read.
    ASSERT_EQ(count("Alder Crest Homes"), 1);
    EXPECT_EQ(itemsNamed(items(), "Alder Crest Homes")[0].x, c.nameX);
    EXPECT_EQ(itemsNamed(items(), "(555) 123-4567")[0].x, c.phoneX);
    pages::PageReadResult page = pages::readPageFile(user.keptPages.front());
    ASSERT_TRUE(page) << page.error;
    // The shape is taken from the page file itself, so a spread layout on a portrait page would
    // fail here even with its positions right.
    bool wide = page.page->widthPoints() > page.page->heightPoints();
    EXPECT_EQ(wide, std::string(c.orientation) == "L");
  }
}

}  // namespace CustomerDetailTestInternal
}  // namespace kv::testing
