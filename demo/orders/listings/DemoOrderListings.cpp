// What the order desk's listings show on the demo company: a saved format
// of each listing (owned by ADM), a partly filled order of Benson
// Excavating with a line shipped twice and the rest on backorder, a
// completely filled order of Delgado Concrete & Masonry, and three quotes
// besides the current Q-501: one expired, one converted to an order and
// one that never expires. The orders' totals follow the order rules and
// carry no tax; none of them touches a customer's balance.
#include <algorithm>
#include <vector>

#include "demo/Demo.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "receivables/OrderAmounts.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoOrderListingsInternal {

Decimal money(const char* text) { return *Decimal::parse(text); }

struct DemoOrder {
  ULONG id;
  const char* number;
  ULONG customer;
  const char* name;
  BYTE status;
  int daysAgo;
  const char* description;
  ULONG line;
  const char* item;
  const char* itemDescription;
  double quantity, shipped;
  const char* unitPrice;
  std::vector<std::pair<int, double>> shipments;  // days ago, quantity
};

const DemoOrder orders[] = {
    {21, "SO-1021", 4, "Benson Excavating Inc.", 2, 12, "Rebar for the Ames culvert job", 221, "REB-4-20",
     "Rebar #4 Grade 60 x 20 ft", 120, 80, "15.25", {{10, 50}, {4, 30}}},
    {22, "SO-1022", 9, "Delgado Concrete & Masonry", 3, 30, "Concrete mix for the Stone Oak footings", 222,
     "CONC-80", "Concrete Mix 80 lb Bag", 60, 60, "6.95", {{25, 60}}},
};

struct DemoQuote {
  ULONG id;
  const char* number;
  ULONG customer;
  const char* name;
  BYTE status;
  int quotedDaysAgo;
  int expiresInDays;  // 0: never expires
  const char* description;
  const char* amount;
};

const DemoQuote quotes[] = {
    {21, "Q-521", 4, "Benson Excavating Inc.", 0, 60, -15, "Heat pump for the field office", "1895.00"},
    {22, "Q-522", 9, "Delgado Concrete & Masonry", 2, 45, 20, "Rebar and mix for the Stone Oak footings", "1248.00"},
    {23, "Q-523", 4, "Benson Excavating Inc.", 0, 5, 0, "Standing price for line sets", "540.00"},
};

bool addOrder(DemoContext& demo, const DemoOrder& o, ULONG& shipment) {
  const Decimal amount = LineAmount(Decimal::fromDouble(o.quantity, 4), money(o.unitPrice));
  CLEAR(ORDETAIL);
  ORD.DETAILID = o.line;
  ORD.SEQUENCENO = o.line;
  ORD.ORDERID = o.id;
  ORD.ITEMID = o.item;
  ORD.Description = o.itemDescription;
  ORD.QUANTITY = o.quantity;
  ORD.EXTQUANTITY = o.quantity;
  ORD.UNITPRICE = money(o.unitPrice);
  ORD.AMOUNT = amount;
  ORD.UnitName = "EA";
  ORD.LOCATIONID = "MAIN";
  ORD.RelieveInventory = 1;
  ORD.QUANTITYSHIPPED = o.shipped;
  ORD.QUANTITYBACKORDERED = o.quantity - o.shipped;
  ORD.Backorder = ORD.QUANTITYBACKORDERED != 0 ? 1 : 0;
  ORD.Status = o.shipped == o.quantity ? 2 : 1;
  if (!AddDemoRecord(ORDETAIL, demo)) return false;
  for (auto [daysAgo, quantity] : o.shipments) {
    CLEAR(ORSHIP);
    ORS.SHIPID = ++shipment;
    ORS.DETAILID = o.line;
    ORS.Date = TODAY() - daysAgo;
    ORS.QUANTITYSHIPPED = quantity;
    if (!AddDemoRecord(ORSHIP, demo)) return false;
  }
  const std::vector<OrderRowAmount> rows{{amount, false}};
  const OrderSubtotals sums = SumOrderRows(rows);
  CLEAR(ORHEADER);
  ORH.ORDERID = o.id;
  ORH.OrderNumber = o.number;
  ORH.CUSTOMERID = o.customer;
  ORH.CustName = o.name;
  ORH.SHIPTOSAME = 1;
  ORH.TYPE = 1;
  ORH.Status = o.status;
  ORH.OrderDate = TODAY() - o.daysAgo;
  ORH.Description = o.description;
  ORH.Terms = "Net 30";
  ORH.SalesRep = "Dana Whitfield";
  ORH.ORDERSUBTOTAL = sums.subtotal;
  ORH.TAX = OrderTax(sums.taxable, 0);
  ORH.AMOUNT = OrderTotal(sums.subtotal, ORH.TAX, money("0.00"), money("0.00"));
  return AddDemoRecord(ORHEADER, demo);
}

bool addQuote(DemoContext& demo, const DemoQuote& q) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = q.id;
  ORQH.QuoteNumber = q.number;
  ORQH.CUSTOMERID = q.customer;
  ORQH.CustName = q.name;
  ORQH.SHIPTOSAME = 1;
  ORQH.Status = q.status;
  ORQH.QuoteDate = TODAY() - q.quotedDaysAgo;
  ORQH.QuoteExpirationDate = q.expiresInDays == 0 ? 0 : TODAY() + q.expiresInDays;
  ORQH.Description = q.description;
  ORQH.Terms = "Net 30";
  ORQH.SalesRep = "Dana Whitfield";
  ORQH.QUOTESUBTOTAL = money(q.amount);
  ORQH.AMOUNT = OrderTotal(money(q.amount), money("0.00"), money("0.00"), money("0.00"));
  return AddDemoRecord(ORQHEAD, demo);
}

ULONG highestFormatNumber() {
  ULONG top = 0;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ULONG(ARL.LimitID));
  return top;
}

bool addFormat(DemoContext& demo, ULONG id, const char* kind, const char* title, const char* printOrder,
               const char* layout) {
  CLEAR(ARLIMITS);
  DocumentListingFormat format(ARL);
  format.Id() = id;
  format.Kind() = kind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  ARL.PRINTORDER = printOrder;
  ARL.REPORTFORMAT = layout;
  ARL.ORIENTATION = "P";
  if (std::string_view(kind) != BackorderListingKind) format.FirstState() = 1;
  if (std::string_view(kind) == OrderListingKind) format.SecondState() = 1;
  return AddDemoRecord(ARLIMITS, demo);
}

bool makeOrderListings(DemoContext& demo) {
  for (File* f : {&ORHEADER, &ORDETAIL, &ORQHEAD, &ARLIMITS}) OPEN(*f);
  bool added = RefreshDemoFile(ORSHIP, demo);
  ULONG shipment = 0;
  for (const DemoOrder& o : orders) added = added && addOrder(demo, o, shipment);
  for (const DemoQuote& q : quotes) added = added && addQuote(demo, q);
  ULONG id = highestFormatNumber();
  added = added && addFormat(demo, ++id, OrderListingKind, "Open and Partly Filled Orders", "A", "S") &&
          addFormat(demo, ++id, QuoteListingKind, "Current Quotes", "A", "S") &&
          addFormat(demo, ++id, BackorderListingKind, "Backorders by Item", "I", "");
  for (File* f : {&ORSHIP, &ORHEADER, &ORDETAIL, &ORQHEAD, &ARLIMITS}) CLOSE(*f);
  if (added) {
    demo.out << "  order desk listings: orders SO-1021 (partly filled, backordered) and SO-1022 (filled), "
                "quotes Q-521 (expired), Q-522 (converted), Q-523 (no expiry), a format of each listing\n";
  }
  return added;
}

}  // namespace DemoOrderListingsInternal

const DemoStep orderListingsStep{475, "order desk listings", DemoOrderListingsInternal::makeOrderListings};

}  // namespace kv
