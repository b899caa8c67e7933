// The backorder listing: its pages and export by item against golden
// dumps, the groups every grouping opens (the first too, whatever its
// key), item groups broken on the unit, the open upper bounds, and the
// lines of orders completely filled left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/printing/BackorderQueue.h"
#include "platform/runtime/Strings.h"
#include "tests/orders/printing/OrderListingFixture.h"
#include "tests/support/FigureChecks.h"

namespace kv::testing {
namespace BackorderListingTestInternal {

class BackorderListing : public OrderListingTest {
protected:
  void addTwoItems() {
    addItem("A", "Anchor bolts");
    addItem("B", "Brackets");
    addOrder({.id = 1, .customer = 7, .name = "Alder Crest Homes", .status = 1, .salesRep = "Dana"});
    addOrder({.id = 2, .customer = 9, .name = "Birchwood Builders", .status = 2, .salesRep = "Lee"});
    addOrder({.id = 3, .customer = 7, .name = "Alder Crest Homes", .status = 3});
    addLine({.order = 1, .item = "A", .backordered = 2});
    addLine({.order = 1, .item = "C", .backordered = 0});
    addLine({.order = 2, .item = "A", .backordered = 3});
    addLine({.order = 2, .item = "B", .backordered = 1.5});
    addLine({.order = 3, .item = "B", .backordered = 4});
  }
};

// By item: a heading per item with its unit, the lines under it and the
// item's total; the completely filled order 3 is not listed.
TEST_F(BackorderListing, ByItemPrintsHeadingsLinesAndTotals) {
  addTwoItems();
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(print("PrintBackorderList", format(1, BackorderListingKind, "I")), 1);
  expectGoldenDump("backorder-by-item-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("backorder-by-item-export.txt", exportDumpOf());
  std::vector<std::string> body = bodyLines(4);
  ASSERT_EQ(body.size(), 7u);
  EXPECT_EQ(body[0], "(A) Anchor bolts     Unit: EA");
  EXPECT_EQ(body[3], "|||||Total for A:||5.0000");
  EXPECT_EQ(body[4], "(B) Brackets     Unit: EA");
  EXPECT_EQ(body[6], "|||||Total for B:||1.5000");
  EXPECT_EQ(pagesText().find("Order 3"), std::string::npos);
}

// A table of groupings over rows whose first key is empty, and of one item
// in two units: every group opens with a heading, and a unit of its own
// makes a group of its own with its own total.
struct Recorder : BackorderListingSink {
  std::vector<std::string> said;
  void heading(const std::string& title) override { said.push_back("H " + title); }
  void line(const BackorderQueueRow& row) override { said.push_back("L " + std::to_string(row.QORDERID)); }
  void itemTotal(const std::string& title, const Decimal& q) override {
    said.push_back("T " + title + " " + q.toString(0));
  }
};

BackorderQueueRow row(ULONG order, ULONG customer, const char* name, const char* item, const char* unit, int qty) {
  BackorderQueueRow r;
  r.QORDERID = order;
  r.QCUSTOMERID = customer;
  r.QCUSTOMERNAME = name;
  r.QCUSTOMERSTRING = name;
  r.QITEMID = item;
  r.QUNITNAME = unit;
  r.QQUANTITY = Decimal(qty);
  return r;
}

std::string noDescription(const std::string&) { return "Widget"; }

TEST(BackorderGroups, EveryGroupOpensWithItsHeading) {
  struct Case {
    const char* printOrder;
    BackorderQueue queue;
    std::vector<std::string> said;
  };
  std::vector<Case> cases{
      {"A",
       {row(1, 0, "", "A", "EA", 1), row(2, 5, "Cedar", "A", "EA", 1)},
       {"H ", "L 1", "H Cedar", "L 2"}},
      {"N",
       {row(1, 0, "Walk-in", "A", "EA", 1), row(2, 0, "Walk-in", "B", "EA", 1), row(3, 4, "Dunmore", "A", "EA", 1)},
       {"H Walk-in", "L 1", "L 2", "H Dunmore", "L 3"}},
      {"I",
       {row(1, 1, "x", "", "EA", 2), row(2, 1, "x", "A", "BX", 1), row(3, 1, "x", "A", "EA", 2),
        row(4, 1, "x", "A", "EA", 3)},
       {"H () Widget     Unit: EA", "L 1", "T Total for : 2", "H (A) Widget     Unit: BX", "L 2",
        "T Total for A: 1", "H (A) Widget     Unit: EA", "L 3", "L 4", "T Total for A: 5"}},
  };
  for (Case& c : cases) {
    SortBackorders(c.queue, c.printOrder);
    Recorder recorder;
    WalkBackorders(c.queue, c.printOrder, noDescription, recorder);
    EXPECT_EQ(recorder.said, c.said) << "grouping " << c.printOrder;
  }
}

// An open "To" sets no upper bound: a customer above 99999999, an order of
// any number and an item in lower case are within; a "To" given bounds.
TEST(BackorderBoundsTest, AnOpenToSetsNoUpperBound) {
  ARLIMITSRecord f{};
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 5;
  f.SELECTEDREF = 1;
  f.REFFROM = Decimal(10);
  f.SELECTEDJOBS = 1;
  f.JobFrom = "A";
  BackorderBounds open = BackorderBounds::Of(f);
  EXPECT_TRUE(open.takesOrder(123456789, 10));
  EXPECT_TRUE(open.takesOrder(5, 4000000000u));
  EXPECT_FALSE(open.takesOrder(4, 10));
  EXPECT_FALSE(open.takesOrder(5, 9));
  EXPECT_TRUE(open.takesItem("zinc-plate"));
  EXPECT_FALSE(open.takesItem("0RING"));
  f.CUSTOMERTO = 8;
  f.REFTO = Decimal(20);
  f.JobTo = "WIDGET-123";
  BackorderBounds closed = BackorderBounds::Of(f);
  EXPECT_FALSE(closed.takesOrder(9, 10));
  EXPECT_FALSE(closed.takesOrder(5, 21));
  EXPECT_TRUE(closed.takesItem("WIDGET-12345678")) << "compared by its first 10 characters";
  EXPECT_FALSE(closed.takesItem("WIDGET-2"));
}

// A customer range 5 to 0 lists customers 5 and above; the footer shows
// the bounds as stored.
TEST_F(BackorderListing, AnOpenCustomerRangeListsEveryHigherCustomer) {
  addItem("A", "Anchor bolts");
  addOrder({.id = 1, .customer = 4, .name = "Fourth"});
  addOrder({.id = 2, .customer = 100000000, .name = "Large"});
  addLine({.order = 1, .item = "A", .backordered = 1});
  addLine({.order = 2, .item = "A", .backordered = -2});
  ARLIMITSRecord f = format(1, BackorderListingKind, "N");
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 5;
  ASSERT_EQ(print("PrintBackorderList", f), 1);
  std::string text = pagesText();
  EXPECT_NE(text.find("(100000000) Large"), std::string::npos);
  EXPECT_EQ(text.find("Fourth"), std::string::npos);
  EXPECT_TRUE(testsupport::figureIn(text, "-2.0000")) << "a negative backorder is listed";
  EXPECT_NE(text.find("Customers from 5 to 0"), std::string::npos);
}

// Nothing backordered: no band, and "Nothing to Print..." counting the
// orders on file.
TEST_F(BackorderListing, NothingBackorderedPrintsNothing) {
  addOrder({.id = 1, .customer = 4, .name = "Fourth"});
  addLine({.order = 1, .item = "A", .backordered = 0});
  print("PrintBackorderList", format(1, BackorderListingKind, "I"));
  EXPECT_TRUE(user.keptPages.empty());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
  EXPECT_NE(user.messages[0].text.find("Your Limits have excluded the one record!"), std::string::npos);
}

// The queue keeps the orders in their stored order and each order's lines
// in sequence, whatever order the lines were written in; lines of orders
// out of the bounds, and lines not backordered, stay out.
TEST_F(BackorderListing, TheQueueKeepsStoredOrdersAndTheirLinesInSequence) {
  addOrder({.id = 5, .customer = 4, .name = "Fifth"});
  addOrder({.id = 2, .customer = 8, .name = "Second"});
  addOrder({.id = 9, .customer = 30, .name = "Out of range"});
  addLine({.order = 2, .item = "S2", .backordered = 1, .sequence = 15});
  addLine({.order = 5, .item = "F30", .backordered = 1, .sequence = 30});
  addLine({.order = 5, .item = "F10", .backordered = 1, .sequence = 10});
  addLine({.order = 9, .item = "N1", .backordered = 1, .sequence = 5});
  addLine({.order = 5, .item = "F20", .backordered = 2, .sequence = 20});
  addLine({.order = 5, .item = "F00", .backordered = 0, .sequence = 1});
  addLine({.order = 2, .item = "S1", .backordered = 1, .sequence = 12});
  ARLIMITSRecord f = format(1, BackorderListingKind, "I");
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 1;
  f.CUSTOMERTO = 20;
  reopen();
  BackorderQueue queue;
  ASSERT_FALSE(CollectBackorders(BackorderBounds::Of(f), queue).failed());
  std::vector<std::string> got;
  for (const BackorderQueueRow& row : queue) got.push_back(std::to_string(row.QORDERID) + " " + CLIP(row.QITEMID.view()));
  EXPECT_EQ(got, (std::vector<std::string>{"5 F10", "5 F20", "5 F30", "2 S1", "2 S2"}));
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(CLIP(queue[0].QCUSTOMERSTRING.view()), "(4) Fifth");
}

}  // namespace BackorderListingTestInternal
}  // namespace kv::testing
