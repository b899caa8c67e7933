// The lines of the demo's sales orders and price quotes: quote Q-501 gets
// its maintenance visits and a text line; order SO-1002 of Abbott
// Mechanical has a taxable item line, a text line, a condenser pad kit
// bundle with its two components and a delivery charge that needs no
// fulfilment, and its header totals follow the order rules (the tax of
// the customer's code on the taxable lines and the bundle).
#include <vector>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Decimal.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "platform/runtime/DateTime.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace DemoOrderLinesInternal {

constexpr ULONG Quote = 1;
constexpr ULONG Order = 2;
constexpr ULONG Customer = 1;
const char* const CustomerTaxCode = "OH-MONT";

Decimal money(const char* text) { return *Decimal::parse(text); }

bool addQuoteLines(DemoContext& demo) {
  if (!RefreshDemoFile(ORQDET, demo)) return false;
  CLEAR(ORQDET);
  ORQD.DETAILID = 1;
  ORQD.QUOTEID = Quote;
  ORQD.SEQUENCENO = 1;
  ORQD.Description = "Rooftop unit maintenance visit";
  ORQD.QUOTEQUANTITY = 8;
  ORQD.EXTQUANTITY = 8;
  ORQD.QUOTEUNITPRICE = money("300.00");
  ORQD.QUOTEAMOUNT = LineAmount(money("8"), money("300.00"));
  bool added = AddDemoRecord(ORQDET, demo);
  if (added) {
    CLEAR(ORQDET);
    ORQD.DETAILID = 2;
    ORQD.QUOTEID = Quote;
    ORQD.SEQUENCENO = 2;
    ORQD.TEXTFLAG = 1;
    ORQD.TEXT = "Two visits a year for each unit, spring and fall, filters included.";
    added = AddDemoRecord(ORQDET, demo);
  }
  CLOSE(ORQDET);
  if (added) demo.out << "  quote Q-501: 8 maintenance visits at 300.00 and a text line\n";
  return added;
}

struct DemoLine {
  ULONG id;
  ULONG bundle;
  const char* item;
  const char* description;
  double quantity, extended;
  const char* unitPrice;
  BYTE taxable;
  const char* location;
  const char* bin;
};

// The order's lines at sequence numbers 11 to 15: the text line at 12, the
// kit's components at 13 and 14, so that the kit's row stands at 12.5. The
// kit is bundle 2: the invoice demo's billed bundle of SO-1001 holds 1.
const DemoLine orderLines[] = {
    {11, 0, "CU-L-075", "Copper Tube Type L 3/4 in x 20 ft", 4, 4, "61.50", 1, "MAIN", "A-01"},
    {13, 2, "PAD-3636", "Condenser Pad 36 x 36 x 3 in", 1, 2, "34.00", 1, "YARD", "R-01"},
    {14, 2, "PAD-CLIP", "Condenser Pad Hurricane Clip", 4, 8, "5.50", 1, "MAIN", "A-02"},
    {15, 0, "DELIVERY", "Delivery Charge", 1, 1, "85.00", 0, "", ""},
};

bool addOrderLine(DemoContext& demo, const DemoLine& l) {
  CLEAR(ORDETAIL);
  ORD.DETAILID = l.id;
  ORD.SEQUENCENO = l.id;
  ORD.ORDERID = l.bundle == 0 ? Order : 0;
  ORD.ASSEMBLYID = l.bundle;
  ORD.ITEMID = l.item;
  ORD.Description = l.description;
  ORD.QUANTITY = l.quantity;
  ORD.EXTQUANTITY = l.extended;
  ORD.UNITPRICE = money(l.unitPrice);
  ORD.AMOUNT = LineAmount(Decimal::fromDouble(l.extended, 4), money(l.unitPrice));
  ORD.TAXABLE = l.taxable;
  ORD.LOCATIONID = l.location;
  ORD.BINID = l.bin;
  ORD.UnitName = "EA";
  ORD.RelieveInventory = 1;
  // A line without a location needs no fulfilment: it counts as shipped.
  ORD.Status = ORD.LOCATIONID.empty() ? 2 : 0;
  if (ORD.Status == 2) ORD.QUANTITYSHIPPED = ORD.EXTQUANTITY;
  return AddDemoRecord(ORDETAIL, demo);
}

bool addOrder(DemoContext& demo) {
  OPEN(ORDETAIL);
  OPEN(ORASHD);
  OPEN(ORHEADER);
  bool added = true;
  for (const DemoLine& l : orderLines) {
    if (!(added = addOrderLine(demo, l))) break;
  }
  if (added) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = 12;
    ORD.SEQUENCENO = 12;
    ORD.ORDERID = Order;
    ORD.TEXTFLAG = 1;
    ORD.Status = 2;
    ORD.TEXT = "Leave the kit at the Fairborn yard gate; call the yard foreman an hour ahead.";
    added = AddDemoRecord(ORDETAIL, demo);
  }
  const Decimal kitAmount = LineAmount(money("2"), money("52.00"));
  if (added) {
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = 2;
    ORA.ORDERID = Order;
    ORA.ITEMID = "PAD-KIT";
    ORA.Description = "Condenser Pad Kit (pad and four clips)";
    ORA.QUANTITY = money("2");
    ORA.UnitName = "KIT";
    ORA.UNITPRICE = money("52.00");
    ORA.AMOUNT = kitAmount;
    ORA.EXPANDED = 1;
    ORA.PRINTDETAIL = 1;
    ORA.FIRSTSEQUENCENO = 13;
    ORA.LASTSEQUENCENO = 14;
    ORA.TAXABLE = 1;
    added = AddDemoRecord(ORASHD, demo);
  }
  if (added) {
    std::vector<OrderRowAmount> rows{{LineAmount(money("4"), money("61.50")), true},
                                     {money("0.00"), false},
                                     {kitAmount, true},
                                     {LineAmount(money("1"), money("85.00")), false}};
    const OrderSubtotals sums = SumOrderRows(rows);
    const REAL rate = OrderTaxCodeRate(CustomerTaxCode).value_or(0.0);
    CLEAR(ORHEADER);
    ORH.ORDERID = Order;
    ORH.OrderNumber = "SO-1002";
    ORH.CUSTOMERID = Customer;
    ORH.CustName = "Abbott Mechanical Contractors";
    ORH.CustAdd1 = "4410 Industrial Pkwy";
    ORH.CustCity = "Dayton";
    ORH.CustState = "OH";
    ORH.CustZip = "45414";
    ORH.SHIPTOSAME = 0;
    ORH.ShipToName = "Abbott Mech - Fairborn Yard";
    ORH.ShipToAdd1 = "1260 Kauffman Ave";
    ORH.ShipToCity = "Fairborn";
    ORH.ShipToState = "OH";
    ORH.ShipToZip = "45324";
    ORH.ShipToContact = "Yard Foreman";
    ORH.TYPE = 1;
    ORH.Status = 1;
    ORH.OrderDate = TODAY() - 2;
    ORH.Description = "Line set materials and pad kits - Fairborn yard";
    ORH.FOB = "O";
    ORH.Terms = "Net 30";
    ORH.ORDERSUBTOTAL = sums.subtotal;
    ORH.TAXABLE = 1;
    ORH.TaxCode = CustomerTaxCode;
    ORH.TAXPERCENT = rate;
    ORH.TAX = OrderTax(sums.taxable, rate);
    ORH.AMOUNT = OrderTotal(sums.subtotal, ORH.TAX, money("0.00"), money("0.00"));
    added = AddDemoRecord(ORHEADER, demo);
  }
  CLOSE(ORHEADER);
  CLOSE(ORASHD);
  CLOSE(ORDETAIL);
  if (added) demo.out << "  sales order SO-1002: copper tube, a text line, two pad kits and delivery\n";
  return added;
}

bool makeOrderLines(DemoContext& demo) { return addQuoteLines(demo) && addOrder(demo); }

}  // namespace DemoOrderLinesInternal

const DemoStep orderLinesStep{350, "sales order and quote lines", DemoOrderLinesInternal::makeOrderLines};

}  // namespace kv
