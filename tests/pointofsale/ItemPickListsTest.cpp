// The sale screen's item look-ups, run by script on a copy of the demo
// company: the locations and areas that hold an item, with the default one
// marked and what is free at each, and the one the cashier chooses; the
// quantity of an item collected for the sale, changed or left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/PointOfSaleItems.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

// The item LOC-TEST, whose default place is MAIN / B-02, held at three
// places; another item's row at MAIN is not its own.
class LocationPick : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    CLEAR(INMASTER);
    INM.ItemID = "LOC-TEST";
    INM.Description = "Location test item";
    INM.DefaultLocationID = "MAIN";
    INM.DefaultBinID = "B-02";
    INM.Active = 1;
    add(INMASTER);
    struct Place {
      const char* item;
      const char* location;
      const char* bin;
      int onHand;
      int committed;
    };
    for (const Place& p : {Place{"LOC-TEST", "MAIN", "B-01", 5, 2}, Place{"LOC-TEST", "MAIN", "B-02", 3, 0},
                           Place{"LOC-TEST", "YARD", "A-01", 0, 1}, Place{"LOC-TESTER", "MAIN", "B-01", 9, 0}}) {
      CLEAR(INITEM);
      INI.ItemID = p.item;
      INI.LocationID = p.location;
      INI.BinID = p.bin;
      INI.QuantityOnHand = Decimal(p.onHand);
      INI.QuantityCommitted = Decimal(p.committed);
      add(INITEM);
    }
    kept_ = ProcedureRegistry::instance().replace("LocationPickProbe", [this] {
      PointOfSaleItems::NewItemID() = "LOC-TEST";
      GLOBALREQUEST = 4;
      CLEAR(INITEM);
      CallProcedure("PickINItem");
      response = GLOBALRESPONSE;
      chosen = CLIP(INI.LocationID.view()) + "/" + CLIP(INI.BinID.view());
    });
  }
  void TearDown() override {
    ProcedureRegistry::instance().replace("LocationPickProbe", kept_);
    MiscWindowsTest::TearDown();
  }

  int response = 0;
  std::string chosen;

private:
  std::function<void()> kept_;
};

TEST_F(LocationPick, ListsTheItemsPlacesWithTheDefaultMarkedAndTheFreeQuantity) {
  Run r = run("LocationPickProbe", 0, R"(window "Select a Location"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "	MAIN	B-01	3.0000"
expect row ?BROWSE:1 2 "*	MAIN	B-02	3.0000"
expect row ?BROWSE:1 3 "	YARD	A-01	-1.0000"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 1);
  EXPECT_EQ(chosen, "MAIN/B-02");
}

TEST_F(LocationPick, CancelChoosesNothing) {
  Run r = run("LocationPickProbe", 0, R"(window "Select a Location"
select ?BROWSE:1 3
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 2);
}

// Two items collected for a sale; the second is fetched and its quantity
// changed.
class QuantityChange : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    kept_ = ProcedureRegistry::instance().replace("QuantityChangeProbe", [this] {
      auto& items = PointOfSaleItems::ItemsToInsert();
      items.Free();
      for (const char* item : {"FILTER-2020", "COIL-CLEAN"}) {
        items.ItemID = item;
        items.Description = std::string(item) + " description";
        items.QUANTITY = Decimal(1);
        items.Location = "MAIN";
        items.Bin = "B-01";
        items.Add();
      }
      items.Get(2);
      CallProcedure("PickINMasterEdit");
      response = GLOBALRESPONSE;
      quantities.clear();
      for (long row = 1; row <= static_cast<long>(items.records()); ++row) {
        items.Get(row);
        quantities += CLIP(items.ItemID.view()) + "=" + Decimal(items.QUANTITY).normalized().toString() + ";";
      }
    });
  }
  void TearDown() override {
    ProcedureRegistry::instance().replace("QuantityChangeProbe", kept_);
    MiscWindowsTest::TearDown();
  }

  int response = 0;
  std::string quantities;

private:
  std::function<void()> kept_;
};

TEST_F(QuantityChange, OkWritesTheTypedQuantityIntoTheFetchedRowAlone) {
  Run r = run("QuantityChangeProbe", 0, R"(window "Changing Quantity"
expect field ?MSQ:ItemID "COIL-CLEAN"
type ?MSQ:QUANTITY "2.5"
key F10
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 1);
  EXPECT_EQ(quantities, "FILTER-2020=1;COIL-CLEAN=2.5;");
}

TEST_F(QuantityChange, ClosingWithoutOkLeavesTheRowAsItWas) {
  Run r = run("QuantityChangeProbe", 0, R"(window "Changing Quantity"
type ?MSQ:QUANTITY "7"
close
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 2);
  EXPECT_EQ(quantities, "FILTER-2020=1;COIL-CLEAN=1;");
}

}  // namespace
}  // namespace kv::testing
