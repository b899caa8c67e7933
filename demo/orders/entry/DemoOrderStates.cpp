// The demo's sales orders and price quotes in every state the order desk
// meets: SO-1005 open, SO-1006 partly shipped with a backordered rest,
// SO-1007 open with an itemised bundle whose components carry their own
// sequence numbers and a text line, SO-1008 shipped, SO-1009 shipped and
// invoiced, SO-1010 waiting on a backorder; quote Q-506 current with a
// bundle, Q-507 converted, Q-508 expired and Q-509 undated. The lines
// carry their item costs; the headers' totals follow the order rules.
#include <vector>

#include "demo/Demo.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace DemoOrderStatesInternal {

// The parsed value is taken without a test, so the text passed in must be a valid decimal, as the
// prices and costs in the tables below are.
Decimal money(const char* text) { return *Decimal::parse(text); }

// One line of an order or quote; bundle components name their bundle.
struct StateLine {
  ULONG id;  // the detail ID and the sequence number
  // The order the line belongs to; 0 on a bundle component, which is tied to its order only
  // through the bundle.
  ULONG document;
  // 0 on a line that stands outside a bundle.
  ULONG bundle;
  const char* item;
  const char* description;
  double quantity;  // per bundle on a component
  double extended;  // the quantity to fill
  const char* unitPrice;
  const char* cost;
  double shipped, backordered;
  BYTE status;  // 0 nothing shipped, 1 partly, 2 shipped, 3 billed
  // Set only on a text line; a non-null value makes addOrderLine skip the item, price and quantity
  // columns.
  const char* text = nullptr;
};

struct StateOrder {
  ULONG id;
  const char* number;
  ULONG customer;
  const char* name;
  const char* city;
  const char* zip;
  BYTE status;  // 1 nothing filled, 2 partly, 3 completely
  // 2 on SO-1009, whose line has status 3, and 0 on the others.
  BYTE billed;
  int age;      // days since it was taken
  const char* description;
};

const StateOrder orders[] = {
    {5, "SO-1005", 4, "Benson Excavating", "Ames", "50010", 1, 0, 1, "Drain tile and couplers - spring work"},
    {6, "SO-1006", 9, "Delgado Construction", "San Antonio", "78216", 2, 0, 9, "Rebar chairs and tie wire"},
    {7, "SO-1007", 12, "Frontier Steel Fabricators", "Dayton", "45402", 1, 0, 3, "Shop supplies and anchor kits"},
    {8, "SO-1008", 14, "Great Lakes Mechanical", "Akron", "44305", 3, 0, 15, "Condensate pumps"},
    {9, "SO-1009", 20, "Keystone Supply", "Lancaster", "17601", 3, 2, 30, "Ball valves, invoiced"},
    {10, "SO-1010", 26, "Oakridge General Contractors", "Knoxville", "37902", 1, 0, 4, "Fire-rated access panels"},
};

const StateLine orderLines[] = {
    {101, 5, 0, "DT-0410", "Drain Tile 4 in x 10 ft", 20, 20, "14.25", "9.10", 0, 0, 0},
    {102, 5, 0, "DT-CPL4", "Drain Tile Coupler 4 in", 20, 20, "2.10", "1.05", 0, 0, 0},
    {103, 6, 0, "RB-CH2", "Rebar Chair 2 in (box of 500)", 10, 10, "48.00", "31.50", 4, 6, 1},
    {104, 6, 0, "TW-16", "Tie Wire 16 ga (coil)", 5, 5, "22.00", "14.00", 5, 0, 2},
    {10, 7, 0, "2", "Shop Rags (bale)", 2, 2, "12.50", "8.00", 0, 0, 0},
    {20, 0, 7, "AB-58", "Anchor Bolt 5/8 x 10 in", 2, 8, "0.00", "3.20", 0, 0, 0},
    {30, 0, 7, "AB-NUT", "Anchor Nut and Washer 5/8 in", 1, 4, "0.00", "0.60", 0, 0, 0},
    {40, 7, 0, "", "", 0, 0, "0.00", "0.00", 0, 0, 2, "Deliver to the shop's north door before 3 pm."},
    {105, 8, 0, "CP-115", "Condensate Pump 115 V", 3, 3, "96.00", "61.00", 3, 0, 2},
    {106, 9, 0, "BV-100", "Ball Valve 1 in Bronze", 12, 12, "18.40", "11.20", 12, 0, 3},
    {107, 10, 0, "AP-2424", "Access Panel 24 x 24 Fire-Rated", 3, 3, "212.00", "150.00", 0, 3, 0},
};

// Needs ORDETAIL open, which makeOrders sees to.
bool addOrderLine(const StateLine& l, DemoContext& demo) {
  CLEAR(ORDETAIL);
  ORD.DETAILID = l.id;
  ORD.SEQUENCENO = l.id;
  ORD.ORDERID = l.document;
  ORD.ASSEMBLYID = l.bundle;
  ORD.RelieveInventory = l.text == nullptr ? 1 : 0;
  // A text line leaves early, so its item, price and quantity fields stay cleared.
  if (l.text != nullptr) {
    ORD.TEXTFLAG = 1;
    ORD.TEXT = l.text;
    ORD.Status = l.status;
    return AddDemoRecord(ORDETAIL, demo);
  }
  ORD.ITEMID = l.item;
  ORD.Description = l.description;
  ORD.QUANTITY = l.quantity;
  ORD.EXTQUANTITY = l.extended;
  ORD.UNITPRICE = money(l.unitPrice);
  ORD.AMOUNT = LineAmount(Decimal::fromDouble(l.extended, 4), money(l.unitPrice));
  // The table's cost column is kept in DISCOUNT; it takes no part in the amount above.
  ORD.DISCOUNT = money(l.cost);
  ORD.UnitName = "EA";
  ORD.LOCATIONID = "MAIN";
  ORD.BINID = "A-01";
  ORD.Status = l.status;
  ORD.Backorder = l.backordered != 0 ? 1 : 0;
  ORD.QUANTITYSHIPPED = l.shipped;
  ORD.QUANTITYBACKORDERED = l.backordered;
  ORD.QUANTITYBILLED = l.status == 3 ? l.shipped : 0;
  return AddDemoRecord(ORDETAIL, demo);
}

// SO-1007's bundle: four anchor kits at 30.00, itemised.
bool addOrderBundle(DemoContext& demo) {
  CLEAR(ORASHD);
  ORA.ASSEMBLYID = 7;
  ORA.ORDERID = 7;
  ORA.ITEMID = "AB-KIT";
  ORA.Description = "Anchor Kit (two bolts, one nut set)";
  ORA.QUANTITY = money("4");
  ORA.UnitName = "KIT";
  ORA.UNITPRICE = money("30.00");
  ORA.AMOUNT = LineAmount(money("4"), money("30.00"));
  ORA.EXPANDED = 1;
  ORA.PRINTDETAIL = 1;
  // The range spans the sequence numbers of the two components, so renumbering them means changing
  // it too.
  ORA.FIRSTSEQUENCENO = 20;
  ORA.LASTSEQUENCENO = 30;
  return AddDemoRecord(ORASHD, demo);
}

// The header totals of an order's own lines and bundle, untaxed.
bool addOrderHeader(const StateOrder& o, DemoContext& demo) {
  // The rows are gathered afresh from the line table, not read back from ORDETAIL. For SO-1007
  // they are 2 x 12.50 = 25.00 and the bundle's 120.00, a subtotal of 145.00.
  std::vector<OrderRowAmount> rows;
  for (const StateLine& l : orderLines) {
    // Components drop out here because their document is 0; the text line is left out by its text.
    if (l.document == o.id && l.text == nullptr)
      rows.push_back({LineAmount(Decimal::fromDouble(l.extended, 4), money(l.unitPrice)), false});
  }
  // The bundle is not in the line table, so its amount is repeated here and must agree with the
  // one addOrderBundle stores.
  if (o.id == 7) rows.push_back({LineAmount(money("4"), money("30.00")), false});
  const OrderSubtotals sums = SumOrderRows(rows);
  CLEAR(ORHEADER);
  ORH.ORDERID = o.id;
  ORH.OrderNumber = o.number;
  ORH.CUSTOMERID = o.customer;
  ORH.CustName = o.name;
  ORH.CustAdd1 = "Accounts Payable";
  ORH.CustCity = o.city;
  ORH.CustState = o.id == 7 ? "OH" : "";
  ORH.CustZip = o.zip;
  ORH.SHIPTOSAME = 1;
  ORH.TYPE = 1;
  ORH.Status = o.status;
  ORH.Billed = o.billed;
  ORH.OrderDate = TODAY() - o.age;
  // Two weeks after the order date: SO-1008, taken 15 days ago, was required yesterday, while
  // SO-1005 has 13 days left.
  ORH.ORDERREQUIREDDATE = TODAY() - o.age + 14;
  ORH.Description = o.description;
  ORH.Terms = "Net 30";
  // Even order IDs go to JLB and odd ones to MKT, the two users the order desk step adds.
  ORH.SalesRep = o.id % 2 == 0 ? "JLB" : "MKT";
  ORH.ORDERSUBTOTAL = sums.subtotal;
  ORH.AMOUNT = OrderTotal(sums.subtotal, money("0.00"), money("0.00"), money("0.00"));
  return AddDemoRecord(ORHEADER, demo);
}

// The shipments the shipped quantities tell of.
bool addShipments(DemoContext& demo) {
  // Numbering goes on from the highest record ID on file. With only the two shipments of SO-1001
  // there, the four made here get 3 to 6; in an empty file they would start at 1.
  ULONG id = 0;
  SET(ORSHIP);
  for (NEXT(ORSHIP); ERRORCODE() == 0; NEXT(ORSHIP)) id = std::max(id, ORS.RECORDID);
  for (const StateLine& l : orderLines) {
    // Passes over unshipped lines, the components and the text line alike.
    if (l.shipped == 0) continue;
    CLEAR(ORSHIP);
    ORS.RECORDID = ++id;
    ORS.DETAILID = l.id;
    // The youngest order with a shipment, SO-1006, is 9 days old, so no shipment is dated before
    // its order.
    ORS.Date = TODAY() - 2;
    ORS.QUANTITYSHIPPED = l.shipped;
    ORS.LocationID = "MAIN";
    ORS.BinID = "A-01";
    if (!AddDemoRecord(ORSHIP, demo)) return false;
  }
  return true;
}

bool makeOrders(DemoContext& demo) {
  // The files are opened and not refreshed, because other demo steps put records of their own in
  // them.
  for (File* f : {&ORDETAIL, &ORASHD, &ORHEADER, &ORSHIP}) OPEN(*f);
  bool added = true;
  // After the first failure the && chain adds nothing more, yet control still reaches the loop
  // that closes the files.
  for (const StateLine& l : orderLines) added = added && addOrderLine(l, demo);
  added = added && addOrderBundle(demo);
  for (const StateOrder& o : orders) added = added && addOrderHeader(o, demo);
  added = added && addShipments(demo);
  for (File* f : {&ORSHIP, &ORHEADER, &ORASHD, &ORDETAIL}) CLOSE(*f);
  if (added) demo.out << "  sales orders SO-1005 to SO-1010: open, partly shipped, with a bundle, shipped, invoiced, backordered\n";
  return added;
}

struct StateQuote {
  ULONG id;
  const char* number;
  ULONG customer;
  const char* name;
  BYTE status;  // 0 open, 2 converted
  // As 0 stands for no date, the table cannot hold a quote that expires today.
  int expiresIn;  // days from today; 0 none
  const char* description;
};

// The order of the rows matters: makeQuotes pairs each with the subtotal at the same position.
const StateQuote quotes[] = {
    {6, "Q-506", 1, "Abbott Mechanical Contractors", 0, 30, "Anchor kits and rags for the Fairborn yard"},
    {7, "Q-507", 12, "Frontier Steel Fabricators", 2, 20, "Shop supplies (became SO-1007)"},
    {8, "Q-508", 4, "Benson Excavating", 0, -10, "Drain tile for the fall season"},
    {9, "Q-509", 9, "Delgado Construction", 0, 0, "Rebar chairs, standing price"},
};

// A component passes quote 0 and its bundle's number, as order components do. The ID doubles as
// the sequence number and must be free in ORQDET, where Q-501 holds 1 and 2.
bool addQuoteLine(ULONG id, ULONG quote, ULONG bundle, const char* item, const char* description, double quantity,
                  double extended, const char* price, DemoContext& demo) {
  CLEAR(ORQDET);
  ORQD.DETAILID = id;
  ORQD.SEQUENCENO = id;
  ORQD.QUOTEID = quote;
  ORQD.ASSEMBLYID = bundle;
  ORQD.ITEMID = item;
  ORQD.Description = description;
  ORQD.QUOTEQUANTITY = quantity;
  ORQD.EXTQUANTITY = extended;
  ORQD.QUOTEUNITPRICE = money(price);
  ORQD.QUOTEAMOUNT = LineAmount(Decimal::fromDouble(extended, 4), money(price));
  ORQD.UnitName = "EA";
  return AddDemoRecord(ORQDET, demo);
}

bool makeQuotes(DemoContext& demo) {
  // No earlier step keeps quote bundles: this one makes their file.
  if (!RefreshDemoFile(ORQASHD, demo)) return false;
  // ORQASHD is not in this list because RefreshDemoFile has already readied it, but it is closed
  // with the other two below.
  for (File* f : {&ORQDET, &ORQHEAD}) OPEN(*f);
  // a plain line and an itemised bundle of two anchor kits; the
  // other quotes one line each.
  bool added = addQuoteLine(201, 6, 0, "2", "Shop Rags (bale)", 3, 3, "12.50", demo) &&
               addQuoteLine(202, 0, 6, "AB-58", "Anchor Bolt 5/8 x 10 in", 2, 4, "0.00", demo) &&
               addQuoteLine(203, 0, 6, "AB-NUT", "Anchor Nut and Washer 5/8 in", 1, 2, "0.00", demo) &&
               addQuoteLine(204, 7, 0, "2", "Shop Rags (bale)", 2, 2, "12.50", demo) &&
               addQuoteLine(205, 8, 0, "DT-0410", "Drain Tile 4 in x 10 ft", 40, 40, "13.90", demo) &&
               addQuoteLine(206, 9, 0, "RB-CH2", "Rebar Chair 2 in (box of 500)", 8, 8, "47.00", demo);
  if (added) {
    CLEAR(ORQASHD);
    ORQA.ASSEMBLYID = 6;
    ORQA.QUOTEID = 6;
    ORQA.ITEMID = "AB-KIT";
    ORQA.Description = "Anchor Kit (two bolts, one nut set)";
    ORQA.QUANTITY = money("2");
    ORQA.UnitName = "KIT";
    ORQA.UNITPRICE = money("30.00");
    ORQA.AMOUNT = LineAmount(money("2"), money("30.00"));
    ORQA.EXPANDED = 1;
    ORQA.PRINTDETAIL = 1;
    ORQA.FIRSTSEQUENCENO = 202;
    ORQA.LASTSEQUENCENO = 203;
    added = AddDemoRecord(ORQASHD, demo);
  }
  // One subtotal for each row of quotes, in the same order: 37.50 + 60.00 = 97.50, then 25.00,
  // 556.00 and 376.00. A new quote needs its entry here too, or the loop would read past the end.
  const Decimal subtotals[] = {LineAmount(money("3"), money("12.50")) + LineAmount(money("2"), money("30.00")),
                               LineAmount(money("2"), money("12.50")), LineAmount(money("40"), money("13.90")),
                               LineAmount(money("8"), money("47.00"))};
  for (std::size_t i = 0; added && i < std::size(quotes); ++i) {
    const StateQuote& q = quotes[i];
    const std::vector<OrderRowAmount> rows{{subtotals[i], false}};
    const OrderSubtotals sums = SumOrderRows(rows);
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = q.id;
    ORQH.QuoteNumber = q.number;
    ORQH.CUSTOMERID = q.customer;
    ORQH.CustName = q.name;
    ORQH.SHIPTOSAME = 1;
    ORQH.Status = q.status;
    ORQH.QuoteDate = TODAY() - 25;
    // Q-508's -10 gives a date ten days ago, still after the quote date 25 days back; Q-509's 0
    // leaves the date empty.
    ORQH.QuoteExpirationDate = q.expiresIn == 0 ? 0 : TODAY() + q.expiresIn;
    ORQH.Description = q.description;
    ORQH.Terms = "Net 30";
    ORQH.QUOTESUBTOTAL = sums.subtotal;
    ORQH.AMOUNT = OrderTotal(sums.subtotal, money("0.00"), money("0.00"), money("0.00"));
    added = AddDemoRecord(ORQHEAD, demo);
  }
  for (File* f : {&ORQHEAD, &ORQASHD, &ORQDET}) CLOSE(*f);
  if (added) demo.out << "  price quotes Q-506 to Q-509: current with a bundle, converted, expired, undated\n";
  return added;
}

// Quotes are made only when the orders succeeded.
bool makeStates(DemoContext& demo) { return makeOrders(demo) && makeQuotes(demo); }

}  // namespace DemoOrderStatesInternal

// Has to run after steps 350 and 352, which refresh ORQDET and ORSHIP, since this one adds its
// records to those files.
const DemoStep orderStatesStep{353, "sales orders and quotes in every state", DemoOrderStatesInternal::makeStates};

}  // namespace kv
