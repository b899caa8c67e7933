// The sale line form, run by script on a copy of the demo company: a new
// line primed from the item the sale screen hands over and priced for the
// sale's customer, the amount of OK, the question before an area would go
// negative, text lines, the place a relieving line needs, the serial units
// asked on every OK and the print message left for the sale screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data/FaultInjection.h"
#include "platform/dictionary/INPURCH.h"

#include <functional>
#include <optional>
#include <string>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/PointOfSaleItems.h"
#include "pointofsale/SaleHandOver.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

constexpr ULONG SaleID = 7700;

// A sale line as written, in the words of the checks.
struct WrittenLine {
  std::string item, description, location, bin, text, amount, discount;
  double quantity = 0, unitPrice = 0;
  int relieves = 0, textFlag = 0, taxable = 0;
};

class SaleLineForm : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedPurchase_ = INPURCHASE;
    INPURCHASE = 1;
    kept_ = ProcedureRegistry::instance().replace("SaleLineProbe", [this] {
      // The line form runs inside a sale screen, whose hand-over set it fills.
      SaleHandOver screen;
      SaleHandOverScope screenOpen(screen);
      CLEAR(CSHEADB);
      CSHB.RECORDID = SaleID;
      CSHB.CUSTOMERID = customer;
      if (lineToChange) {
        CLEAR(CSDETB);
        CSDB.DETAILID = *lineToChange;
        OPEN(CSDETB);
        GET(CSDETB, CSDB.KEYDETAILID);
        GLOBALREQUEST = static_cast<BYTE>(changeRequest);
      } else {
        PointOfSaleItems::NewItemID() = item;
        GLOBALREQUEST = 1;
      }
      CallProcedure("UpdateCSDetail");
      response = GLOBALRESPONSE;
      handedOverLeft = CLIP(PointOfSaleItems::NewItemID().view());
      printMessageLeft = CLIP(screen.PrintMessage.view());
    });
  }
  void TearDown() override {
    ProcedureRegistry::instance().replace("SaleLineProbe", kept_);
    INPURCHASE = savedPurchase_;
    PointOfSaleItems::NewItemID() = "";
    MiscWindowsTest::TearDown();
  }

  static std::vector<WrittenLine> linesOfSale() {
    std::vector<WrittenLine> lines;
    eachRecord(CSDETB, [&] {
      if (CSDB.HeaderID != SaleID) return;
      lines.push_back({CLIP(CSDB.ItemID.view()), CLIP(CSDB.Description.view()), CLIP(CSDB.LocationID.view()),
                       CLIP(CSDB.BinID.view()), CLIP(CSDB.TEXT.view()), Decimal(CSDB.AMOUNT).toString(),
                       Decimal(CSDB.DISCOUNT).toString(), CSDB.QUANTITY, CSDB.UNITPRICE, CSDB.RelieveInventory,
                       CSDB.TEXTFLAG, CSDB.TAXABLE});
    });
    return lines;
  }

  // The sale's one line; a failure when it has none or several.
  static WrittenLine onlyLineOfSale() {
    const std::vector<WrittenLine> lines = linesOfSale();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? WrittenLine{} : lines.front();
  }

  // A line of the sale already on file, for a change request.
  void addLine(ULONG detail, const char* itemID, double quantity, const char* text) {
    CLEAR(CSDETB);
    CSDB.DETAILID = detail;
    CSDB.HeaderID = SaleID;
    CSDB.ItemID = itemID;
    CSDB.QUANTITY = quantity;
    CSDB.UNITPRICE = 1685;
    CSDB.RelieveInventory = 1;
    CSDB.LocationID = "MAIN";
    CSDB.BinID = "B-01";
    CSDB.TEXT = text;
    add(CSDETB);
  }

  std::string item = "FILTER-2020";
  ULONG customer = 0;
  std::optional<ULONG> lineToChange;
  int changeRequest = 2;  // or 6, a view
  int response = 0;
  std::string handedOverLeft;
  std::string printMessageLeft;  // what a new line left the sale screen to print

private:
  BYTE savedPurchase_ = 0;
  std::function<void()> kept_;
};

TEST_F(SaleLineForm, ANewLineStartsFromTheHandedOverItemAndOkWritesItsAmount) {
  Run r = run("SaleLineProbe", 0, R"(window "Adding a Sale"
expect field ?CSDB:Description "Pleated filter 20x20x2"
expect field ?CSDB:UNITPRICE "8.50"
expect field ?LOC:QuantityOnHand "120.0000"
expect visible ?CSDB:LocationID
expect field ?CSDB:LocationID "MAIN"
expect field ?CSDB:BinID "A-01"
type ?CSDB:QUANTITY "6"
type ?CSDB:DISCOUNT "1.25"
key F10
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 1);
  EXPECT_EQ(handedOverLeft, "");
  const WrittenLine line = onlyLineOfSale();
  EXPECT_EQ(line.item, "FILTER-2020");
  EXPECT_EQ(line.quantity, 6);
  EXPECT_EQ(line.unitPrice, 8.5);
  EXPECT_EQ(line.discount, "1.25");
  EXPECT_EQ(line.amount, "49.75");
  EXPECT_EQ(line.relieves, 1);
  EXPECT_EQ(line.location + "/" + line.bin, "MAIN/A-01");
}

// The price of the sale's customer's level; level 1 without a customer,
// for one not on file and for one without a level.
TEST_F(SaleLineForm, TheLineIsPricedAtTheSaleCustomersLevel) {
  struct Case {
    ULONG customer;
    int level;
    const char* price;
  };
  for (const Case& c : {Case{0, 0, "8.50"}, Case{9901, 2, "7.95"}, Case{9902, 0, "8.50"}, Case{9999, 0, "8.50"}}) {
    SCOPED_TRACE(c.customer);
    if (c.customer == 9901 || c.customer == 9902) {
      CLEAR(ARCUST);
      ARC.CustomerID = c.customer;
      ARC.CustomerName = "Counter customer";
      ARC.PriceLevel = static_cast<BYTE>(c.level);
      add(ARCUST);
    }
    customer = c.customer;
    Run r = run("SaleLineProbe", 0, std::string("window \"Adding a Sale\"\nexpect field ?CSDB:UNITPRICE \"") + c.price +
                                        "\"\npress ?Cancel\nexpect closed 2\n");
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
  }
  EXPECT_TRUE(linesOfSale().empty());
}

// COIL-CLEAN has 24 on hand at MAIN / A-02 and no record at MAIN / B-01.
TEST_F(SaleLineForm, SellingMoreThanTheAreaHoldsAsksAndNoKeepsTheFormOpen) {
  item = "COIL-CLEAN";
  Run r = run("SaleLineProbe", 0, R"(window "Adding a Sale"
type ?CSDB:QUANTITY "30"
press ?OK
expect message "You have entered a quantity of 30, |but area A-02 in location MAIN|shows an available quantity of 24.|"
answer "&No"
type ?CSDB:BinID "B-01"
press ?OK
expect message "shows an available quantity of 0.|Selling from this area will result in|a NEGATIVE QUANTITY"
answer "&Yes"
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  const WrittenLine line = onlyLineOfSale();
  EXPECT_EQ(line.quantity, 30);
  EXPECT_EQ(line.bin, "B-01");
  EXPECT_EQ(line.amount, "748.50");
}

TEST_F(SaleLineForm, ARelievingLineNeedsItsLocationAndArea) {
  Run r = run("SaleLineProbe", 0, R"(window "Adding a Sale"
type ?CSDB:LocationID ""
press ?OK
expect message "Please enter a Location."
answer 1
type ?CSDB:LocationID "MAIN"
type ?CSDB:BinID ""
press ?OK
expect message "Please enter an Area."
answer 1
press ?Cancel
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(linesOfSale().empty());
}

TEST_F(SaleLineForm, ATextLineKeepsItsTextAloneAndANonStockItemNoPlace) {
  Run r = run("SaleLineProbe", 0, R"(window "Adding a Sale"
check ?CSDB:TEXTFLAG
expect hidden ?CSDB:ItemID
type ?CSDB:TEXT "Deliver Friday"
press ?OK
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  item = "SVC-CALL";
  Run service = run("SaleLineProbe", 0, R"(window "Adding a Sale"
expect hidden ?CSDB:LocationID
expect field ?CSDB:UNITPRICE "45.00"
press ?OK
expect closed 1
)");
  EXPECT_EQ(service.result.status, 0) << service.result.failure;
  const std::vector<WrittenLine> lines = linesOfSale();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].textFlag, 1);
  EXPECT_EQ(lines[0].text, "Deliver Friday");
  EXPECT_EQ(lines[0].item + lines[0].description + lines[0].location + lines[0].bin, "");
  EXPECT_EQ(lines[0].quantity, 0);
  EXPECT_EQ(lines[0].unitPrice, 0);
  EXPECT_EQ(lines[0].amount, "0.00");
  EXPECT_EQ(lines[0].relieves, 0);
  EXPECT_EQ(lines[1].item, "SVC-CALL");
  EXPECT_EQ(lines[1].relieves, 0);
  EXPECT_EQ(lines[1].location, "");
  EXPECT_EQ(lines[1].amount, "45.00");
}

// A new line of an item with a print message leaves it for the sale
// screen; a changed line does not.
TEST_F(SaleLineForm, ANewLineLeavesItsItemsPrintMessage) {
  OPEN(INMASTER);
  CLEAR(INMASTER);
  INM.ItemID = "FILTER-2020";
  GET(INMASTER, INM.KEYITEMID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  INM.PrintMessage = "Replace every 90 days";
  PUT(INMASTER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(INMASTER);
  Run r = run("SaleLineProbe", 0, "window \"Adding a Sale\"\npress ?OK\nexpect closed 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(printMessageLeft, "Replace every 90 days");
}

// The serial units are asked on every OK of a serialised relieving line,
// also on a change; a cancelled choice keeps the units the text names.
TEST_F(SaleLineForm, ASerialisedLineAsksItsUnitsOnEveryOk) {
  int asked = 0;
  int answer = 1;
  struct SerialStandIn {
    std::function<void()> kept;
    ~SerialStandIn() { ProcedureRegistry::instance().replace("GetSerialNumbers", kept); }
  } standIn{ProcedureRegistry::instance().replace("GetSerialNumbers", [&] {
    ++asked;
    GLO.SerialNumbers = "Serial #: HP16-2304-11872\r\nSerial #: HP16-2304-11873";
    if (answer != 1) GLO.SerialNumbers = "";
    GLOBALRESPONSE = static_cast<BYTE>(answer);
  })};
  addLine(8801, "HP-3T-16", 2, "Serial #: OLD");
  lineToChange = 8801;
  struct Case {
    int answer;
    const char* text;
  };
  for (const Case& c : {Case{1, "Serial #: HP16-2304-11872\r\nSerial #: HP16-2304-11873"}, Case{2, "Serial #: OLD"}}) {
    SCOPED_TRACE(c.answer);
    if (c.answer == 2) {
      addLine(8802, "HP-3T-16", 1, "Serial #: OLD");
      lineToChange = 8802;
    }
    answer = c.answer;
    Run r = run("SaleLineProbe", 0, "window \"Changing a Sale\"\npress ?OK\nexpect closed 1\n");
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
    const std::vector<WrittenLine> lines = linesOfSale();
    ASSERT_EQ(lines.size(), c.answer == 1 ? 1u : 2u);
    EXPECT_EQ(lines.back().text, c.text);
  }
  EXPECT_EQ(asked, 2);
}

// Units held for a new line that then cannot be written are let go again.
TEST_F(SaleLineForm, AFailedWriteOfANewLineLetsItsUnitsGo) {
  std::vector<ULONG> units;
  eachRecord(INPURCH, [&] {
    if (CLIP(INPU.ItemID.view()) == "HP-3T-16" && units.size() < 2) units.push_back(INPU.RecordID);
  });
  ASSERT_EQ(units.size(), 2u);
  struct SerialStandIn {
    std::function<void()> kept;
    ~SerialStandIn() { ProcedureRegistry::instance().replace("GetSerialNumbers", kept); }
  } standIn{ProcedureRegistry::instance().replace("GetSerialNumbers", [&] {
    OPEN(INPURCH);
    for (ULONG unit : units) {
      CLEAR(INPURCH);
      INPU.RecordID = unit;
      GET(INPURCH, INPU.KEYRECORDID);
      INPU.Status = "C";
      INPU.Quantity = 1;
      INPU.DetailID = CSDB.DETAILID;
      PUT(INPURCH);
    }
    CLOSE(INPURCH);
    GLO.SerialNumbers = "Serial #: A\r\nSerial #: B";
    GLOBALRESPONSE = 1;
  })};
  item = "HP-3T-16";
  ClearFaults();
  FailNext(CSDETB, FileOperation::Write, 90, "10", "disk I/O error");
  Run r = run("SaleLineProbe", 0, "window \"Adding a Sale\"\npress ?OK\nexpect message \"CSDetB\"\nanswer 1\n"
                                  "press ?Cancel\nexpect closed 2\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "a failed write is never a success";
  EXPECT_TRUE(linesOfSale().empty());
  std::vector<std::string> states;
  eachRecord(INPURCH, [&] {
    if (std::find(units.begin(), units.end(), INPU.RecordID) != units.end())
      states.push_back(CLIP(INPU.Status.view()) + "/" + std::to_string(INPU.DetailID));
  });
  EXPECT_EQ(states, (std::vector<std::string>{"/0", "/0"}));
}

// A view shows the line and OK only closes it: nothing is written and no
// serial units are asked for.
TEST_F(SaleLineForm, AViewOnlyShowsTheLine) {
  addLine(8803, "HP-3T-16", 2, "Serial #: OLD");
  lineToChange = 8803;
  changeRequest = 6;
  Run r = run("SaleLineProbe", 0, R"(window "View Record"
expect field ?CSDB:ItemID "HP-3T-16"
expect visible ?CSDB:LocationID
press ?OK
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  const WrittenLine line = onlyLineOfSale();
  EXPECT_EQ(line.quantity, 2);
  EXPECT_EQ(line.text, "Serial #: OLD");
  EXPECT_EQ(line.amount, "0.00");
}

TEST_F(SaleLineForm, AUserWhoMayOnlyReadWritesNoLine) {
  Run r = run("SaleLineProbe", 0, R"(global ARREADONLY "1"
window "Adding a Sale"
press ?OK
expect message "has read only privileges"
answer 1
press ?Cancel
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(linesOfSale().empty());
}

// A line whose amount would take the sale's subtotal past its limit with
// the sale's other lines (a line of 9,500,000,000,000.00) is refused by
// name with the limit, and nothing of it is written; a line that fits is.
// The service call sells from no area.
TEST_F(SaleLineForm, ALineThatTakesTheSaleSubtotalPastItsLimitIsRefusedAndNotWritten) {
  item = "SVC-CALL";
  CLEAR(CSDETB);
  CSDB.DETAILID = 7790;
  CSDB.HeaderID = SaleID;
  CSDB.Description = "Tower crane, a year";
  CSDB.QUANTITY = 1;
  CSDB.UNITPRICE = 9500000000000.0;
  CSDB.AMOUNT = *Decimal::parse("9500000000000.00");
  add(CSDETB);
  Run refused = run("SaleLineProbe", 0, R"(window "Adding a Sale"
type ?CSDB:QUANTITY "999999"
type ?CSDB:UNITPRICE "999999"
key F10
expect message "would be 10,499,998,000,001.00, more than it can hold (at most 9,999,999,999,999.99).|The line was not saved."
answer 1
press ?Cancel
expect closed 2
)");
  EXPECT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(linesOfSale().size(), 1u);
  Run taken = run("SaleLineProbe", 0, R"(window "Adding a Sale"
type ?CSDB:QUANTITY "499999"
type ?CSDB:UNITPRICE "999999"
key F10
expect closed 1
)");
  EXPECT_EQ(taken.result.status, 0) << taken.result.failure;
  EXPECT_EQ(linesOfSale().size(), 2u);
}

}  // namespace
}  // namespace kv::testing
