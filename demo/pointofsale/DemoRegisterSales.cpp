// The demo company's unposted register sales of the day, for the register
// transactions list to proof and post: on the front counter (register 1) a
// service call paid in cash with change, two service calls paid by check and
// 50.00 paid into the drawer from transit; on the will-call counter
// (register 2) a service call paid in cash and a delivery charge left
// suspended. The items are services: no stock is held by the sales.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoRegisterSalesInternal {

struct DemoSale {
  ULONG id;
  ULONG registerId;
  int hours, minutes;
  const char* item;        // blank on the drawer row
  const char* description;
  REAL quantity;
  REAL price;
  const char* total;
  const char* cash;
  const char* check;
  const char* change;
  BYTE suspended;
};

const DemoSale sales[] = {
    {1101, 1, 9, 14, "SVC-CALL", "Service call", 1, 45.00, "45.00", "50.00", "0", "5.00", 0},
    {1102, 1, 10, 2, "SVC-CALL", "Service call", 2, 45.00, "90.00", "0", "90.00", "0", 0},
    {1103, 1, 8, 30, "", "Cash Added to Drawer from Transit", 0, 0, "50.00", "0", "0", "0", 0},
    {1104, 2, 11, 40, "SVC-CALL", "Service call", 1, 45.00, "45.00", "45.00", "0", "0", 0},
    {1105, 2, 12, 5, "DELIVERY", "Delivery Charge", 1, 85.00, "85.00", "0", "0", "0", 1},
};

constexpr LONG at(int hours, int minutes) { return (hours * 3600 + minutes * 60) * 100 + 1; }

Decimal amount(const char* text) { return *Decimal::parse(text); }

bool addSale(const DemoSale& s, DemoContext& demo) {
  const bool drawerRow = std::string_view(s.item).empty();
  CLEAR(CSHEADB);
  CSHB.RECORDID = s.id;
  CSHB.BATCHID = s.registerId;
  CSHB.SoldBy = "ADM";
  CSHB.BillToLine1 = drawerRow ? s.description : "Cash Sale";
  CSHB.InvoiceNo = drawerRow ? std::string() : std::to_string(s.id);
  CSHB.SUBTOTAL = drawerRow ? Decimal() : amount(s.total);
  CSHB.TOTAL = amount(s.total);
  CSHB.CASHTENDERED = amount(s.cash);
  CSHB.CHECKAMOUNT = amount(s.check);
  CSHB.CHANGE = amount(s.change);
  CSHB.Suspended = s.suspended;
  CSHB.Date = TODAY();
  CSHB.Time = at(s.hours, s.minutes);
  if (drawerRow) {
    CSHB.DrawerAmount = amount(s.total);
    CSHB.TRANSITUSERID = "KL";
    CSHB.TransitDestination = "Transit";
    CSHB.TransitAccount = "1000-00";
  }
  if (!AddDemoRecord(CSHEADB, demo)) return false;
  if (drawerRow) return true;
  CLEAR(CSDETB);
  CSDB.DETAILID = s.id;
  CSDB.HeaderID = s.id;
  CSDB.ItemID = s.item;
  CSDB.Description = s.description;
  CSDB.QUANTITY = s.quantity;
  CSDB.UNIT = "EA";
  CSDB.UNITPRICE = s.price;
  CSDB.AMOUNT = amount(s.total);
  return AddDemoRecord(CSDETB, demo);
}

bool makeRegisterSales(DemoContext& demo) {
  if (!RefreshDemoFile(CSHEADB, demo)) return false;
  bool made = RefreshDemoFile(CSDETB, demo);
  for (const DemoSale& s : sales) {
    if (!made) break;
    made = addSale(s, demo);
  }
  if (IsOpen(CSDETB)) CLOSE(CSDETB);
  CLOSE(CSHEADB);
  if (made) demo.out << "  unposted register sales: 4 on the registers, 1 suspended\n";
  return made;
}

// After the registers and the inventory.
const DemoStep registerSalesStep{253, "unposted register sales", makeRegisterSales};

}  // namespace DemoRegisterSalesInternal

}  // namespace kv
