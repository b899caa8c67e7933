/*
 * Supplies the listing report with what differs between sales orders and price quotes, as two sets
 * of members with matching names. The report scans the header file and calls Take for the record
 * then in the buffer; for a document printed in detail it goes on to ask for Lines, Bundles and,
 * for orders, Shipments by ID. These clear their file's record, set the key, scan and return
 * copies. The record buffers are shared, so fields must be copied inside the scan that reads them.
 */
#include "orders/printing/ListedDocuments.h"

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ListedDocumentsInternal {

constexpr const char* Indent = "    ";

// A scan that failed is told, naming its file; what it read stays listed.
void tellFailed(const ScanResult& scan, std::string_view file) {
  if (scan.failed()) FileErrorWarningText(35, file);
}

// One template serves both headers because these fields have the same names in each. The ID,
// number, dates and subtotal are named differently and are left to each Take.
template <class Record>
void takeAddresses(ListedHeader& h, const Record& r) {
  h.customerId = r.CUSTOMERID;
  h.name = r.CustName.str();
  h.add1 = r.CustAdd1.str();
  h.add2 = r.CustAdd2.str();
  h.city = r.CustCity.str();
  h.state = r.CustState.str();
  h.zip = r.CustZip.str();
  h.shipSame = r.SHIPTOSAME != 0;
  h.shipName = r.ShipToName.str();
  h.shipAdd1 = r.ShipToAdd1.str();
  h.shipAdd2 = r.ShipToAdd2.str();
  h.shipCity = r.ShipToCity.str();
  h.shipState = r.ShipToState.str();
  h.shipZip = r.ShipToZip.str();
  h.status = r.Status;
  h.description = r.Description.view();
  h.shipVia = r.ShipVia.view();
  h.terms = r.Terms.view();
  h.salesRep = r.SalesRep.view();
  h.taxPercent = r.TAXPERCENT;
  h.tax = r.TAX;
  h.shipping = r.SHIPPING;
  h.other = r.OTHER;
  h.amount = r.AMOUNT;
}

// A bundle's component as the listing prints it: item and description
// behind four blanks, cut to 25 and 60 characters.
void indent(ListedLine& line) {
  // The blanks count toward the cut, which leaves room for 21 characters of the item ID and 56 of
  // the description.
  line.itemId = (Indent + CLIP(line.itemId.view())).substr(0, 25);
  line.description = (Indent + CLIP(line.description.view())).substr(0, 60);
}

// Reads the detail record now in the buffer, so it must be called inside a scan of ORDETAIL.
ListedLine orderLine() {
  ListedLine l;
  l.detailId = ORD.DETAILID;
  l.text = ORD.TEXTFLAG == 1;
  l.textValue = ORD.TEXT.view();
  l.itemId = ORD.ITEMID.view();
  l.description = ORD.Description.view();
  l.taxable = ORD.TAXABLE;
  l.quantity = ORD.QUANTITY;
  l.unitPrice = ORD.UNITPRICE;
  l.amount = ORD.AMOUNT;
  l.shipped = ORD.QUANTITYSHIPPED;
  l.backordered = ORD.QUANTITYBACKORDERED;
  return l;
}

// The counterpart for quotes, read from the current ORQDET record. Quantity, price and amount come
// from the quote's own fields; shipped and backordered keep their 0.
ListedLine quoteLine() {
  ListedLine l;
  l.detailId = ORQD.DETAILID;
  l.text = ORQD.TEXTFLAG == 1;
  l.textValue = ORQD.TEXT.view();
  l.itemId = ORQD.ITEMID.view();
  l.description = ORQD.Description.view();
  l.taxable = ORQD.TAXABLE;
  l.quantity = ORQD.QUOTEQUANTITY;
  l.unitPrice = ORQD.QUOTEUNITPRICE;
  l.amount = ORQD.QUOTEAMOUNT;
  return l;
}

std::string text(std::string_view s) { return ExportTextCell(s); }

}  // namespace ListedDocumentsInternal


// ---- the sales orders ----

const DocumentListingWords ListedOrders::Words{
    .menuPath = "Sales > Sales Order > Reports > Sales Order Listing",
    .ids = "Order IDs",
    .numbers = "Order Numbers",
    .date = "Order Date",
    .dates = "Order Dates",
    .states = {"Includes Open Sales Orders", "Includes Partially Fulfilled Sales Orders",
               "Includes Fulfilled Sales Orders"},
    .fulfillment = "Includes Fulfillment Detail",
};
// Used by position in exportHeader: number, date, ID, third date. Reordering them would put
// captions beside the wrong values.
const std::array<std::string, 4> ListedOrders::HeaderCaptions{"Order #:", "Order Date:", "Order ID:",
                                                               "Date Released:"};
const std::vector<const char*> ListedOrders::SummaryCaptions{
    "?CAPTIONID", "?CAPTIONNUMBER", "?CAPTIONCUSTOMER", "?CAPTIONDATE", "?CAPTIONSALESREP", "?CAPTIONSUBTOTAL",
    "?CAPTIONTAX", "?CAPTIONSHIPPING", "?CAPTIONOTHER", "?CAPTIONTOTAL"};

File& ListedOrders::HeaderFile() { return ORHEADER; }
RELATIONMANAGER& ListedOrders::HeaderRelation() { return RELATE::ORHEADER; }
std::vector<RELATIONMANAGER*> ListedOrders::OtherRelations() {
  return {&RELATE::ORDETAIL, &RELATE::ORASHD, &RELATE::ORSHIP};
}
const Key& ListedOrders::CustomerIdKey() { return ORHEADERRecord::KEYCUSTOMERID; }
const Key& ListedOrders::CustomerNameKey() { return ORHEADERRecord::KEYCUSTOMERNAME; }

// Works on the ORHEADER record the report's scan has just read, and returns a copy that stays
// valid when the scan moves on.
ListedHeader ListedOrders::Take() {
  ListedHeader h;
  h.id = ORH.ORDERID;
  h.number = ORH.OrderNumber.view();
  ListedDocumentsInternal::takeAddresses(h, ORH);
  h.date = ORH.OrderDate;
  h.required = ORH.ORDERREQUIREDDATE;
  // For orders the third date is only shown; no state test looks at it.
  h.third = ORH.ORDERRELEASEDATE;
  h.subtotal = ORH.ORDERSUBTOTAL;
  return h;
}

// An order's state rests on its status alone, so today is not used.
bool ListedOrders::StateListed(const ARLIMITSRecord& format, const ListedHeader& order, LONG) {
  return OrderStateListed(format, order.status);
}

// Ten headings, in the order of the cells SummaryLine returns. A column added to one needs its
// cell in the other, and may shift where the grand totals start.
std::vector<std::string> ListedOrders::SummaryColumns() {
  return {"Order ID", "Order #", "Customer", "Date", "Sales Rep", "Item Subtotal", "Tax", "Shipping", "Other",
          "Order Total"};
}

std::vector<std::string> ListedOrders::SummaryLine(const ListedHeader& o, const std::string& billTo) {
  using Report = DocumentListingReport<ListedOrders>;
  return {std::to_string(o.id),         ListedDocumentsInternal::text(o.number.view()),          ListedDocumentsInternal::text(billTo),
          Report::dateText(o.date),     ListedDocumentsInternal::text(o.salesRep.view()),        Report::number(Decimal(o.subtotal)),
          Report::number(Decimal(o.tax)), Report::number(Decimal(o.shipping)), Report::number(Decimal(o.other)),
          Report::number(Decimal(o.amount))};
}

std::vector<ListedLine> ListedOrders::Lines(ULONG orderId) {
  std::vector<ListedLine> lines;
  // Clearing first keeps values of an earlier record out of the key; the scan is then held to the
  // order ID set here.
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderId;
  ListedDocumentsInternal::tellFailed(ScanMatching(ORD.KEYORDERID, 1, [&] { lines.push_back(ListedDocumentsInternal::orderLine()); }), "ORDetail");
  return lines;
}

// Each bundle as one line made of its header (its own taxable flag
// included), then its components.
std::vector<ListedBundle> ListedOrders::Bundles(ULONG orderId) {
  // Works in two passes: first the bundle headers of the order, then for each the detail lines
  // carrying its assembly ID. Components are read after the first scan has ended, so the two scans
  // do not overlap.
  std::vector<ListedBundle> bundles;
  CLEAR(ORASHD);
  ORA.ORDERID = orderId;
  ListedDocumentsInternal::tellFailed(ScanMatching(ORA.KEYORDERID, 1, [&] {
               ListedBundle b;
               b.line.itemId = ORA.ITEMID.view();
               b.line.description = CLIP(ORA.Description.view()) + " (Bundle)";
               b.line.taxable = ORA.TAXABLE;
               b.line.quantity = Decimal(ORA.QUANTITY).toDouble();
               b.line.unitPrice = ORA.UNITPRICE;
               b.line.amount = ORA.AMOUNT;
               // Borrowed to carry the assembly ID to the second pass; it is not a detail ID.
               b.line.detailId = ORA.ASSEMBLYID;
               bundles.push_back(b);
             }),
             "ORAsHd");
  for (ListedBundle& b : bundles) {
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = b.line.detailId;
    ListedDocumentsInternal::tellFailed(ScanMatching(ORD.KEYASSEMBLYID, 1, [&] {
                 // A component keeps its own detail ID, by which the report finds its shipments,
                 // and its own price and amount.
                 ListedLine c = ListedDocumentsInternal::orderLine();
                 ListedDocumentsInternal::indent(c);
                 b.components.push_back(c);
               }),
               "ORDetail");
    // Put back to 0, since an assembly ID left here could pass for a detail ID and lead to another
    // line's shipments.
    b.line.detailId = 0;
  }
  return bundles;
}

// A detail line that has no shipments gives an empty list, and the report then prints no shipment
// total for it.
std::vector<ListedShipment> ListedOrders::Shipments(ULONG detailId) {
  std::vector<ListedShipment> shipments;
  CLEAR(ORSHIP);
  ORS.DETAILID = detailId;
  ListedDocumentsInternal::tellFailed(ScanMatching(ORS.KEYDETAILID, 1, [&] { shipments.push_back({ORS.Date, ORS.QUANTITYSHIPPED}); }),
             "ORShip");
  return shipments;
}

// ---- the price quotes ----

const DocumentListingWords ListedQuotes::Words{
    .menuPath = "Sales > Sales Order > Reports > Price Quote Listing",
    .ids = "Quote IDs",
    .numbers = "Quote Numbers",
    .date = "Quote Date",
    .dates = "Quote Dates",
    .states = {"Includes Current Quotes", "Includes Expired Quotes", "Includes Quotes Converted to Invoices"},
    .fulfillment = "",
};
// Same positions as for orders, with the expiration date as the third date.
const std::array<std::string, 4> ListedQuotes::HeaderCaptions{"Quote #:", "Date Entered:", "Quote ID:",
                                                               "Expiration Date:"};
const std::vector<const char*> ListedQuotes::SummaryCaptions{
    "?CAPTIONID",       "?CAPTIONNUMBER", "?CAPTIONCUSTOMER", "?CAPTIONDATE",  "?CAPTIONEXPIRES", "?CAPTIONSALESREP",
    "?CAPTIONSUBTOTAL", "?CAPTIONTAX",    "?CAPTIONSHIPPING", "?CAPTIONOTHER", "?CAPTIONTOTAL"};

File& ListedQuotes::HeaderFile() { return ORQHEAD; }
RELATIONMANAGER& ListedQuotes::HeaderRelation() { return RELATE::ORQHEAD; }
// Quotes add no shipments file, as their listing has no fulfillment detail.
std::vector<RELATIONMANAGER*> ListedQuotes::OtherRelations() { return {&RELATE::ORQDET, &RELATE::ORQASHD}; }
const Key& ListedQuotes::CustomerIdKey() { return ORQHEADRecord::KEYCUSTOMERID; }
const Key& ListedQuotes::CustomerNameKey() { return ORQHEADRecord::KEYCUSTOMERNAME; }

// Reads the current ORQHEAD record. Its expiration date goes into third, which is printed and also
// decides whether the quote has expired.
ListedHeader ListedQuotes::Take() {
  ListedHeader h;
  h.id = ORQH.QUOTEID;
  h.number = ORQH.QuoteNumber.view();
  ListedDocumentsInternal::takeAddresses(h, ORQH);
  h.date = ORQH.QuoteDate;
  h.required = ORQH.QUOTEREQUIREDDATE;
  h.third = ORQH.QuoteExpirationDate;
  h.subtotal = ORQH.QUOTESUBTOTAL;
  return h;
}

// Relies on Take having put the expiration date into third; 0 there means the quote never expires.
bool ListedQuotes::StateListed(const ARLIMITSRecord& format, const ListedHeader& quote, LONG today) {
  return QuoteStateListed(format, quote.status, quote.third, today);
}

// Eleven headings, in step with SummaryLine. Expires adds a column before the amounts, so they
// begin one column later than for orders.
std::vector<std::string> ListedQuotes::SummaryColumns() {
  return {"Quote ID", "Quote #", "Customer", "Date", "Expires", "Sales Rep", "Item Subtotal", "Tax", "Shipping",
          "Other", "Quote Total"};
}

std::vector<std::string> ListedQuotes::SummaryLine(const ListedHeader& q, const std::string& billTo) {
  using Report = DocumentListingReport<ListedQuotes>;
  return {std::to_string(q.id),          ListedDocumentsInternal::text(q.number.view()),           ListedDocumentsInternal::text(billTo),
          Report::dateText(q.date),      Report::dateText(q.third),       ListedDocumentsInternal::text(q.salesRep.view()),
          Report::number(Decimal(q.subtotal)), Report::number(Decimal(q.tax)), Report::number(Decimal(q.shipping)),
          Report::number(Decimal(q.other)),    Report::number(Decimal(q.amount))};
}

std::vector<ListedLine> ListedQuotes::Lines(ULONG quoteId) {
  std::vector<ListedLine> lines;
  // The quote ID is the one key field set after clearing, and the scan is held to it.
  CLEAR(ORQDET);
  ORQD.QUOTEID = quoteId;
  ListedDocumentsInternal::tellFailed(ScanMatching(ORQD.KEYQUOTEID, 1, [&] { lines.push_back(ListedDocumentsInternal::quoteLine()); }), "ORQDet");
  return lines;
}

// Each bundle as one line made of its header (its own taxable flag
// included), then its components without price or amount.
std::vector<ListedBundle> ListedQuotes::Bundles(ULONG quoteId) {
  std::vector<ListedBundle> bundles;
  CLEAR(ORQASHD);
  ORQA.QUOTEID = quoteId;
  ListedDocumentsInternal::tellFailed(ScanMatching(ORQA.KEYQUOTEID, 1, [&] {
               ListedBundle b;
               b.line.itemId = ORQA.ITEMID.view();
               b.line.description = CLIP(ORQA.Description.view()) + " (Bundle)";
               b.line.taxable = ORQA.TAXABLE;
               b.line.quantity = Decimal(ORQA.QUANTITY).toDouble();
               b.line.unitPrice = ORQA.UNITPRICE;
               b.line.amount = ORQA.AMOUNT;
               // Holds the assembly ID until the components are read, then goes back to 0.
               b.line.detailId = ORQA.ASSEMBLYID;
               bundles.push_back(b);
             }),
             "ORQAsHd");
  for (ListedBundle& b : bundles) {
    CLEAR(ORQDET);
    ORQD.ASSEMBLYID = b.line.detailId;
    ListedDocumentsInternal::tellFailed(ScanMatching(ORQD.KEYASSEMBLYID, 1, [&] {
                 ListedLine c = ListedDocumentsInternal::quoteLine();
                 // The item ID is not indented here; only the description is, and its four blanks
                 // count toward the 60 characters.
                 c.itemId = CLIP(c.itemId.view());
                 c.description = ("    " + CLIP(c.description.view())).substr(0, 60);
                 // The bundle's own line carries the price and amount, so those of its components
                 // are set to zero and cannot be read as a further charge.
                 c.unitPrice = Decimal();
                 c.amount = Decimal();
                 b.components.push_back(c);
               }),
               "ORQDet");
    b.line.detailId = 0;
  }
  return bundles;
}

}  // namespace kv
