// Customer labels from a customer-list format: the dispatcher's choice of
// label sheet, the cells across and down the sheet, the name turned at its
// semicolon, the city line, blank address lines closed up within a cell of
// fixed height, the rotary cards' extra lines, and the PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "reports/customers/LabelRun.h"
#include "tests/reports/customers/CustomerListFixture.h"
#include "tests/support/OutsidePrograms.h"

namespace kv::testing {
namespace CustomerLabelsTestInternal {

class CustomerLabelsTest : public CustomerListTest {
protected:
  ARLIMITSRecord labels(ULONG id, const char* sheet) {
    ARLIMITSRecord f = format(id, "M");
    CustomerListFormat(f).LabelSheet() = sheet;
    return f;
  }
  std::optional<pages::TextItem> find(const std::string& text) const {
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (item.text == text) return item;
    }
    return std::nullopt;
  }
  static std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
  }
};

// The dispatcher runs the sheet the format names, blanks after it not
// counting; another sheet runs nothing and says nothing.
TEST_F(CustomerLabelsTest, TheDispatcherRunsTheNamedSheetOnly) {
  add({.id = 1, .name = "Smith;John", .address = "1 Elm St", .city = "Dayton", .state = "OH", .zip = "45402"});
  addFormat(labels(1, "5160"));
  addFormat(labels(2, "5160A"));
  addFormat(labels(3, "5196"));
  ASSERT_EQ(print(labels(1, "5160")), 1);
  EXPECT_EQ(user.previews.size(), 1u);
  for (ULONG id : {2, 3}) {
    user.previews.clear();
    print(labels(id, id == 2 ? "5160A" : "5196"));
    EXPECT_TRUE(user.previews.empty()) << id;
  }
  EXPECT_TRUE(user.messages.empty());
}

// The previewer's PDF button reads as each sheet's previewer has always
// spelt it.
TEST_F(CustomerLabelsTest, EachSheetsPreviewerNamesItsPdfButtonAsItAlwaysHas) {
  add({.id = 1, .name = "Smith;John", .address = "1 Elm St", .city = "Dayton", .state = "OH", .zip = "45402"});
  const std::pair<const char*, const char*> sheets[] = {{"5160", "Generate PDF File"},
                                                        {"5161", "Generate PDF FIle"},
                                                        {"5162", "Generate PDF FIle"},
                                                        {"5366", "Generate PDF FIle"},
                                                        {"5385", "Generate PDF File"}};
  ULONG id = 1;
  for (const auto& [sheet, caption] : sheets) {
    addFormat(labels(id, sheet));
    user.previews.clear();
    ASSERT_EQ(print(labels(id++, sheet)), 1) << sheet;
    ASSERT_EQ(user.previews.size(), 1u) << sheet;
    EXPECT_EQ(user.previews.front().pdfCaption, caption) << sheet;
  }
}

// Labels fill 3 across and 10 down; the 31st starts page 2 in the top-left
// cell, its first line 573 from the left and 740 from the top.
TEST_F(CustomerLabelsTest, ThirtyOneLabelsNeedASecondSheet) {
  addMany(31);
  addFormat(labels(1, "5160"));
  ASSERT_EQ(print(labels(1, "5160")), 1);
  auto first = find("Customer 0001");
  auto second = find("Customer 0002");
  auto fourth = find("Customer 0004");
  auto last = find("Customer 0031");
  ASSERT_TRUE(first && second && fourth && last);
  EXPECT_EQ(second->x - first->x, 2750);
  EXPECT_EQ(fourth->x, first->x);
  EXPECT_EQ(fourth->y - first->y, 1000);
  EXPECT_EQ(last->page, 2);
  EXPECT_EQ(last->x, first->x);
  EXPECT_EQ(last->y, first->y);
  EXPECT_EQ(first->page, 1);
}

// The name turned at its first semicolon, the city line with two blanks
// before the ZIP code, a blank second address line closed up.
TEST_F(CustomerLabelsTest, LabelLinesTurnTheNameAndCloseUpBlanks) {
  add({.id = 1, .name = "Smith;John", .address = "1 Elm St", .city = "Dayton", .state = "OH", .zip = "45402"});
  add({.id = 2, .name = "Doe;Jane;Ann", .address = "2 Oak Ave", .address2 = "Apt 3", .city = "Dayton",
       .state = "OH", .zip = "45402"});
  add({.id = 3, .name = "Plain Name Co", .state = "OH", .zip = "45402"});
  addFormat(labels(1, "5160"));
  ASSERT_EQ(print(labels(1, "5160")), 1);
  expectGoldenDump("customer-labels-pages.txt", pageDumpOf(user.keptPages));
  EXPECT_TRUE(find("John Smith"));
  EXPECT_TRUE(find("Jane;Ann Doe"));
  EXPECT_TRUE(find("OH  45402"));
  std::vector<pages::TextItem> cities;
  for (const pages::TextItem& item : textOf(user.keptPages)) {
    if (item.text == "Dayton, OH  45402") cities.push_back(item);
  }
  ASSERT_EQ(cities.size(), 2u);
  auto street = find("1 Elm St");
  ASSERT_TRUE(street);
  EXPECT_LT(cities[0].y - street->y, 2 * 156) << "the city line moved up under the first address";
  auto apartment = find("Apt 3");
  ASSERT_TRUE(apartment);
  EXPECT_EQ(cities[1].y - apartment->y, 167) << "a full label keeps its lines";
}

// The rotary cards: 8 to a page, the ninth on page 2; the phone at the top
// right; an e-mail address of 40 characters shows 23 after "Email: ".
TEST_F(CustomerLabelsTest, RotaryCardsCarryPhoneAndMail) {
  add({.id = 1, .name = "Smith;John", .phone = "(555) 123-4567", .address = "1 Elm St", .city = "Dayton",
       .state = "OH", .zip = "45402", .email = "accounts.payable@a-very-long-domain.co.uk"});
  for (ULONG id = 2; id <= 9; ++id) add({.id = id, .name = "Card " + std::to_string(id)});
  addFormat(labels(1, "5385"));
  ASSERT_EQ(print(labels(1, "5385")), 1);
  auto phone = find("Ph: (555) 123-4567");
  auto name = find("John Smith");
  ASSERT_TRUE(phone && name) << pagesText();
  EXPECT_GT(phone->x, name->x + 1500) << "at the top right";
  EXPECT_TRUE(name->bold);
  EXPECT_TRUE(find("Email: accounts.payable@a-very")) << pagesText();
  auto ninth = find("Card 9");
  ASSERT_TRUE(ninth);
  EXPECT_EQ(ninth->page, 2);
  EXPECT_EQ(ninth->x, name->x);
}

// The labels' PDF: "Customer Labels.pdf" in the PDF folder, a page of
// Letter size for each sheet.
TEST_F(CustomerLabelsTest, TheLabelsPdfHasASheetPerPage) {
  if (!testsupport::onPath("pdfinfo")) GTEST_SKIP() << testsupport::missingProgramMessage("pdfinfo");
  addMany(31);
  addFormat(labels(1, "5160"));
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_EQ(print(labels(1, "5160")), 1);
  std::filesystem::path pdf = pdfFolder / "Customer Labels.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string info = run("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
}

TEST(LabelGeometryTest, EachStockHoldsItsLabelsAcrossAndDown) {
  struct Case {
    const char* procedure;
    int across, down;
  };
  for (const Case& c : {Case{"ARAvery5160", 3, 10}, {"ARAvery5161", 2, 10}, {"ARAvery5162", 2, 7},
                        {"ARAvery5196", 3, 3}, {"ARAvery5366", 2, 15}, {"ARAvery4143", 2, 11},
                        {"ARAvery4144", 3, 11}, {"ARAvery4145", 1, 11}, {"ARAveryL7163", 2, 7},
                        {"ARAvery5385", 2, 4}}) {
    const LabelStock* stock = FindLabelStock(c.procedure);
    ASSERT_TRUE(stock) << c.procedure;
    EXPECT_EQ(LabelsAcross(*stock), c.across) << c.procedure;
    EXPECT_EQ(LabelsDown(*stock), c.down) << c.procedure;
  }
  EXPECT_EQ(FindLabelStock("ARAvery9999"), nullptr);
}

TEST(LabelGeometryTest, BlankClosingLinesMoveTheLinesBelowThemUp) {
  std::vector<LabelLine> lines{{"Name", 240, 156, false}, {"", 406, 156, true}, {"", 573, 156, true},
                               {"", 740, 156, false}};
  EXPECT_EQ(ClosedUpTops(lines), (std::vector<int>{240, -1, -1, 428}));
  lines[1].value = "1 Elm St";
  EXPECT_EQ(ClosedUpTops(lines), (std::vector<int>{240, 406, -1, 584}));
  EXPECT_EQ(CardLine("Ph: ", "(555) 123-4567", 22), "Ph: (555) 123-4567");
  EXPECT_EQ(CardLine("Fx: ", "   ", 22), "");
  EXPECT_EQ(CardLine("Ph: ", "12345678901234567890", 22), "Ph: 123456789012345678");
}

}  // namespace CustomerLabelsTestInternal
}  // namespace kv::testing
