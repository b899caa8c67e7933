// The demo company's inventory, as the inventory library keeps it: the
// items an invoice line may sell, where they are stocked (locations and
// their areas) with what unposted invoices already hold of them, their
// unit weights, their price levels, a bundle and a serialised item with its
// units.
#include <iterator>
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INASMBLY.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoInventoryInternal {

// Amounts are decimal text, turned into numbers by Decimal::parse when the record is written. Its
// result is dereferenced without a test, so each amount must be text it can read: plain digits and
// a point, never "".
struct DemoItem {
  const char* id;
  const char* description;
  const char* type;  // "B" a bundle
  const char* unit;
  BYTE serialized;
  // 1 for the bundle and the services. It leaves the inventory account blank, and such items have
  // no row in the stock table, so their quantities come out as zero.
  BYTE nonStock;
  BYTE taxable;
  // The default place, "" for non-stock items. For a stocked item, this and the bin name a place
  // that has a row in both the places and the stock tables.
  const char* location;
  const char* bin;
  const char* cost;
  const char* level1;  // selling prices by level
  const char* level2;
};

// Each row becomes one INMASTER record and two INPRICE records, so these 12 items make 24 prices.
// An ID here is the key by which the stock, weight and component tables refer to the item; change
// it in all of them together.
const DemoItem items[] = {
    {"CU-L-075", "Copper Tube Type L 3/4 in x 20 ft", "", "EA", 0, 0, 1, "MAIN", "A-01", "38.4200", "61.50", "55.35"},
    {"LS-3875-50", "Line Set 3/8 x 3/4 in x 50 ft Insulated", "", "EA", 0, 0, 1, "MAIN", "A-02", "96.1000",
     "149.00", "134.10"},
    {"REB-4-20", "Rebar #4 Grade 60 x 20 ft", "", "EA", 0, 0, 1, "YARD", "R-01", "9.8500", "15.25", "13.75"},
    {"CONC-80", "Concrete Mix 80 lb Bag", "", "BAG", 0, 0, 1, "MAIN", "B-01", "4.1500", "6.95", "6.25"},
    {"HP-3T-16", "Heat Pump 3 Ton 16 SEER Condensing Unit", "", "EA", 1, 0, 1, "MAIN", "B-01", "1685.0000",
     "2650.00", "2450.00"},
    {"PAD-CLIP", "Condenser Pad Hurricane Clip", "", "EA", 0, 0, 1, "MAIN", "A-02", "3.2000", "5.50", "4.95"},
    {"PAD-3636", "Condenser Pad 36 x 36 x 3 in", "", "EA", 0, 0, 1, "YARD", "R-01", "21.0000", "34.00", "30.60"},
    {"PAD-KIT", "Condenser Pad Kit (pad and four clips)", "B", "KIT", 0, 1, 1, "", "", "0.0000", "52.00", "47.00"},
    {"DELIVERY", "Delivery Charge", "", "EA", 0, 1, 0, "", "", "0.0000", "85.00", "85.00"},
    // Sold over the counter at the cash registers.
    {"FILTER-2020", "Pleated filter 20x20x2", "", "EA", 0, 0, 1, "MAIN", "A-01", "4.2500", "8.50", "7.95"},
    {"COIL-CLEAN", "Coil cleaner, 1 gal", "", "EA", 0, 0, 1, "MAIN", "A-02", "12.4000", "24.95", "22.95"},
    {"SVC-CALL", "Service call", "", "EA", 0, 1, 0, "", "", "0.0000", "45.00", "45.00"},
};

// One row for each place an item lies in, so an item may have several.
struct DemoStock {
  const char* item;
  const char* location;
  const char* bin;
  const char* onHand;
  const char* committed;  // held by unposted invoice lines
};

// The one source of quantities: makeStock writes the rows as they stand and addItem writes their
// sums, which keeps the item totals equal to the stock by place. CU-L-075 has 240 in MAIN and 60
// in YARD, so its item record shows 300 on hand and 40 committed. The 3 of HP-3T-16 must match the
// number of serials below.
const DemoStock stock[] = {
    {"CU-L-075", "MAIN", "A-01", "240.0000", "40.0000"},
    {"CU-L-075", "YARD", "R-02", "60.0000", "0.0000"},
    {"LS-3875-50", "MAIN", "A-02", "18.0000", "2.0000"},
    {"REB-4-20", "YARD", "R-01", "1250.0000", "300.0000"},
    {"CONC-80", "MAIN", "B-01", "420.0000", "0.0000"},
    {"HP-3T-16", "MAIN", "B-01", "3.0000", "0.0000"},
    {"PAD-CLIP", "MAIN", "A-02", "200.0000", "0.0000"},
    {"PAD-3636", "YARD", "R-01", "35.0000", "0.0000"},
    {"FILTER-2020", "MAIN", "A-01", "120.0000", "0.0000"},
    {"COIL-CLEAN", "MAIN", "A-02", "24.0000", "0.0000"},
};

// Describes either a location or one area within it; makeLocations picks the file by whether the
// bin is empty.
struct DemoPlace {
  const char* location;
  const char* bin;  // "" for the location itself
  const char* description;
};

// The location codes and bins used by the items, the stock and the serial units are listed here.
const DemoPlace places[] = {
    {"MAIN", "", "Main Warehouse - Industry Park"},
    {"MAIN", "A-01", "Aisle A Rack 1"},
    {"MAIN", "A-02", "Aisle A Rack 2"},
    {"MAIN", "B-01", "Aisle B Floor"},
    {"YARD", "", "Pipe and Rebar Yard"},
    {"YARD", "R-01", "Yard Row 1"},
    {"YARD", "R-02", "Yard Row 2"},
};

// One component of a bundle; a bundle has as many rows as it has components.
struct DemoComponent {
  const char* bundle;
  const char* component;
  const char* quantity;
};

const DemoComponent components[] = {
    {"PAD-KIT", "PAD-3636", "1.0000"},
    {"PAD-KIT", "PAD-CLIP", "4.0000"},
};

// One entry a unit. The position matters: unit i takes its date and cost from entry i of
// heatPumpPurchases.
const char* const heatPumpSerials[] = {"HP16-2304-11872", "HP16-2304-11873", "HP16-2305-12040"};

// The purchase each unit came in: two at 1,685.00 on 10 Feb 2026, the third
// at 1,720.00 on 2 Mar 2026 (the order line's "$" tells one or the other by
// the company's costing method).
struct UnitPurchase {
  int month, day;
  const char* unitCost;
};
// Runs parallel to heatPumpSerials and must have at least as many entries, because makeSerialUnits
// indexes both with the length of the serials. The third entry thus belongs to HP16-2305-12040.
const UnitPurchase heatPumpPurchases[] = {{2, 10, "1685.00"}, {2, 10, "1685.00"}, {3, 2, "1720.00"}};

// What unposted invoices hold of the item in all its places.
Decimal committedOf(std::string_view item) {
  Decimal sum;
  // The string_view makes this compare the text of the IDs, not the addresses of two literals.
  for (const DemoStock& s : stock)
    if (item == s.item) sum += *Decimal::parse(s.committed);
  return sum;
}

// The unit weights the pick ticket weighs its lines by, in pounds; the
// items not listed (services, charges, kits) weigh nothing.
struct DemoWeight {
  const char* item;
  const char* weight;
};

const DemoWeight weights[] = {
    {"CU-L-075", "6.500"},   {"LS-3875-50", "14.250"}, {"REB-4-20", "13.360"}, {"CONC-80", "80.000"},
    {"HP-3T-16", "178.000"}, {"PAD-CLIP", "0.250"},    {"PAD-3636", "45.000"}, {"FILTER-2020", "1.100"},
};

// Stops at the first matching row, so a second weight for the same item would be ignored, unlike
// the quantities, which are added up.
Decimal weightOf(std::string_view item) {
  for (const DemoWeight& w : weights)
    if (item == w.item) return *Decimal::parse(w.weight);
  return Decimal();
}

// Adds up the item's places, as committedOf does for what is held; an item without a stock row
// gives zero.
Decimal onHandOf(std::string_view item) {
  Decimal sum;
  for (const DemoStock& s : stock)
    if (item == s.item) sum += *Decimal::parse(s.onHand);
  return sum;
}

bool makeLocations(DemoContext& demo) {
  // Both files are made ready before the loop because the rows of the two kinds are mixed in one
  // table.
  if (!RefreshDemoFile(INLOC, demo) || !RefreshDemoFile(INBIN, demo)) return false;
  bool added = true;
  for (const DemoPlace& p : places) {
    // An empty bin string marks the row as the location itself: {"MAIN", ""} goes to INLOC,
    // {"MAIN", "A-01"} to INBIN.
    if (!*p.bin) {
      CLEAR(INLOC);
      INL.LocationID = p.location;
      INL.Description = p.description;
      added = AddDemoRecord(INLOC, demo);
    } else {
      CLEAR(INBIN);
      INBN.LOCATIONID = p.location;
      INBN.BINID = p.bin;
      INBN.Description = p.description;
      added = AddDemoRecord(INBIN, demo);
    }
    if (!added) break;
  }
  CLOSE(INLOC);
  CLOSE(INBIN);
  // Counts both kinds together: 2 locations and 5 areas make 7.
  if (added) demo.out << "  inventory locations and areas: " << std::size(places) << '\n';
  return added;
}

// Writes the item record alone; makeItems has refreshed the file before the first call and closes
// it after the last.
bool addItem(const DemoItem& i, DemoContext& demo) {
  CLEAR(INMASTER);
  INM.ItemID = i.id;
  INM.Description = i.description;
  INM.ItemType = i.type;
  INM.UnitName = i.unit;
  // Only stocked items carry an inventory account, while the income account is the same for all.
  INM.InventoryAccount = i.nonStock ? "" : "1300-00";
  INM.IncomeAccount = "4000-00";
  INM.StandardCost = *Decimal::parse(i.cost);
  // The totals come from the stock table in memory, not from INITEM, so they don't depend on
  // makeStock having run.
  INM.QuantityOnHand = onHandOf(i.id);
  INM.QuantityCommitted = committedOf(i.id);
  INM.Serialized = i.serialized;
  INM.NonStock = i.nonStock;
  INM.TAXABLE = i.taxable;
  INM.Active = 1;
  INM.DefaultLocationID = i.location;
  INM.DefaultBinID = i.bin;
  INM.Weight = weightOf(i.id);
  return AddDemoRecord(INMASTER, demo);
}

// Writes one record a level, taking the levels from the order of the list: level1 becomes 1 and
// level2 becomes 2.
bool addPrices(const DemoItem& i, DemoContext& demo) {
  USHORT level = 0;
  for (const char* price : {i.level1, i.level2}) {
    CLEAR(INPRICE);
    INP.ItemID = i.id;
    // Incremented before use, so the levels start at 1.
    INP.PriceLevel = ++level;
    INP.Price = *Decimal::parse(price);
    if (!AddDemoRecord(INPRICE, demo)) return false;
  }
  return true;
}

bool makeItems(DemoContext& demo) {
  if (!RefreshDemoFile(INMASTER, demo) || !RefreshDemoFile(INPRICE, demo)) return false;
  bool added = true;
  for (const DemoItem& i : items) {
    // The && skips the prices of an item whose own record failed, and the break then ends the step
    // with false.
    if (!(added = addItem(i, demo) && addPrices(i, demo))) break;
  }
  CLOSE(INMASTER);
  CLOSE(INPRICE);
  if (added) demo.out << "  inventory items: " << std::size(items) << '\n';
  return added;
}

// Writes one INITEM record for each item and place, with no summing.
bool makeStock(DemoContext& demo) {
  if (!RefreshDemoFile(INITEM, demo)) return false;
  bool added = true;
  for (const DemoStock& s : stock) {
    CLEAR(INITEM);
    INI.ItemID = s.item;
    INI.LocationID = s.location;
    INI.BinID = s.bin;
    INI.QuantityOnHand = *Decimal::parse(s.onHand);
    INI.QuantityCommitted = *Decimal::parse(s.committed);
    if (!(added = AddDemoRecord(INITEM, demo))) break;
  }
  CLOSE(INITEM);
  if (added) demo.out << "  stock by location and area: " << std::size(stock) << '\n';
  return added;
}

// Writes the link from bundle to component; the bundle's own name, type and prices are in its
// INMASTER record, made by makeItems.
bool makeBundles(DemoContext& demo) {
  if (!RefreshDemoFile(INASMBLY, demo)) return false;
  bool added = true;
  for (const DemoComponent& c : components) {
    CLEAR(INASMBLY);
    INA.ItemID = c.bundle;
    INA.ComponentID = c.component;
    INA.Quantity = *Decimal::parse(c.quantity);
    // Both components are items kept by "EA", so the quantities count single pieces. A component
    // with another unit would need its unit in the table.
    INA.UnitName = "EA";
    if (!(added = AddDemoRecord(INASMBLY, demo))) break;
  }
  CLOSE(INASMBLY);
  if (added) demo.out << "  bundle components: " << std::size(components) << '\n';
  return added;
}

// The heat pumps in stock, one unit a serial number, none held yet, each
// with the purchase it came in.
bool makeSerialUnits(DemoContext& demo) {
  if (!RefreshDemoFile(INPURCH, demo)) return false;
  // Numbers the units 1, 2, 3 in the order of the serials.
  ULONG recordID = 0;
  bool added = true;
  for (std::size_t i = 0; i < std::size(heatPumpSerials); ++i) {
    CLEAR(INPURCH);
    INPU.RecordID = ++recordID;
    INPU.ItemID = "HP-3T-16";
    INPU.LocationID = "MAIN";
    INPU.BinID = "B-01";
    INPU.SerialNo = heatPumpSerials[i];
    INPU.PurchaseDate = DATE(heatPumpPurchases[i].month, heatPumpPurchases[i].day, 2026);
    // A serial number stands for a single unit, so three records of one each add up to the 3 in
    // the stock table.
    INPU.QuantityPurchased = *Decimal::parse("1");
    INPU.UnitCost = *Decimal::parse(heatPumpPurchases[i].unitCost);
    if (!(added = AddDemoRecord(INPURCH, demo))) break;
  }
  CLOSE(INPURCH);
  if (added) demo.out << "  serial numbered units: " << std::size(heatPumpSerials) << '\n';
  return added;
}

// Each step refreshes and closes the files it writes and takes its data from the tables above, not
// from records another step made.
const DemoStep locationStep{245, "inventory locations", makeLocations};
const DemoStep itemStep{246, "inventory items", makeItems};
const DemoStep stockStep{247, "inventory stock", makeStock};
const DemoStep bundleStep{248, "bundle components", makeBundles};
const DemoStep serialStep{249, "serial numbered units", makeSerialUnits};

}  // namespace DemoInventoryInternal

}  // namespace kv
