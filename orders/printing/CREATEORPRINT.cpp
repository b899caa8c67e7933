// CREATEORPRINT: this user's print copy of the sales orders a form is about
// to print: one order (DECIMALVARIABLE its ID), the orders a print-options
// row selects (DECIMALVARIABLE 0, REPORTFILTER the row's ID) or the sample
// order (999999999). Addresses are packed into print lines, bundles become
// printable rows, and each copied order counts the print of the document
// the caller names, all in one transaction.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/PrintCopyFill.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CREATEORPRINTInternal {

constexpr std::string_view Title = "Order Printing";

PrintCopyLine lineOfDetail() {
  PrintCopyLine line;
  line.detailID = ORD.DETAILID;
  line.type = ORD.Type.str();
  line.itemID = ORD.ITEMID.str();
  line.date = ORD.Date;
  line.description = ORD.Description.str();
  line.quantity = ORD.QUANTITY;
  line.unitPrice = Decimal(ORD.UNITPRICE).toDouble();
  line.unitName = ORD.UnitName.str();
  line.amount = ORD.AMOUNT;
  line.discount = ORD.DISCOUNT;
  line.taxable = ORD.TAXABLE;
  line.locationID = ORD.LOCATIONID.str();
  line.binID = ORD.BINID.str();
  line.status = ORD.Status;
  line.backorder = ORD.Backorder;
  line.serialID = ORD.SerialID;
  line.relieveInventory = ORD.RelieveInventory;
  line.sequenceNo = ORD.SEQUENCENO;
  line.textFlag = ORD.TEXTFLAG;
  line.costCode = ORD.CostCode.str();
  line.text = ORD.TEXT.str();
  return line;
}

void fillLine(ULONG id, const PrintCopyLine& line) {
  ORPD.UserID = UserID.view();
  ORPD.DetailID = line.detailID;
  ORPD.OrderID = id;
  ORPD.Type = line.type;
  ORPD.ItemID = line.itemID;
  ORPD.Date = line.date;
  ORPD.Description = line.description;
  ORPD.Quantity = line.quantity;
  ORPD.UnitPrice = line.unitPrice;
  ORPD.UnitName = line.unitName;
  ORPD.Amount = line.amount;
  ORPD.Discount = line.discount;
  ORPD.Taxable = line.taxable;
  ORPD.LocationID = line.locationID;
  ORPD.BinID = line.binID;
  ORPD.Status = line.status;
  ORPD.Backorder = line.backorder;
  ORPD.SerialID = line.serialID;
  ORPD.RelieveInventory = line.relieveInventory;
  ORPD.SequenceNo = line.sequenceNo;
  ORPD.TextFlag = line.textFlag;
  ORPD.CostCode = line.costCode;
  ORPD.Text = line.text;
}

void selectUsersRows() {
  CLEAR(ORPHEAD);
  CLEAR(ORPDET);
  ORPH.UserID = UserID.view();
  ORPD.UserID = UserID.view();
}

const PrintCopyTwin& orderTwin() {
  static const PrintCopyTwin twin{ORPHEAD,   ORPDET,    ORPHEADRecord::KEYUSER, ORPDETRecord::KEYORDERID,
                                  ORHEADER,  "ORPHead", "ORPDet",               "ORHeader",
                                  Title,     fillLine,  selectUsersRows};
  return twin;
}

// The lines of the order in the ORHEADER buffer, read failures told.
bool readLines(std::vector<PrintCopyLine>& lines) {
  std::vector<PrintCopyLine> plain;
  std::vector<PrintCopyBundle> bundles;
  std::vector<std::vector<PrintCopyLine>> components;
  const ULONG order = ORH.ORDERID;
  CLEAR(ORDETAIL);
  ORD.ORDERID = order;
  bool read = !ScanMatching(ORDETAILRecord::KEYORDERID, 1, [&] { plain.push_back(lineOfDetail()); }).failed();
  CLEAR(ORASHD);
  ORA.ORDERID = order;
  read = read && !ScanMatching(ORASHDRecord::KEYORDERID, 1, [&] {
                    bundles.push_back({ORA.ASSEMBLYID, ORA.ITEMID.str(), ORA.Description.str(),
                                       Decimal(ORA.QUANTITY).toDouble(), Decimal(ORA.UNITPRICE).toDouble(), ORA.AMOUNT,
                                       ORA.LOCATIONID.str(), ORA.BINID.str(), ORA.PRINTDETAIL == 1});
                  }).failed();
  for (std::size_t b = 0; read && b < bundles.size(); ++b) {
    components.emplace_back();
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundles[b].id;
    read = !ScanMatching(ORDETAILRecord::KEYASSEMBLYID, 1, [&] { components.back().push_back(lineOfDetail()); })
                .failed();
  }
  if (!read) {
    MESSAGE(CLIP(ERROR()) + " Reading ORDetail", "", Icon::Hand);
    return false;
  }
  lines = FlattenedPrintLines(plain, bundles, components);
  return true;
}

// The header row of the order in the ORHEADER buffer.
void fillHeader(const ORHEADERRecord& order) {
  const PackedAddress billTo =
      PackAddress(order.CustAdd1.view(), order.CustAdd2.view(),
                  PrintCityLine(order.CustCity.view(), order.CustState.view(), order.CustZip.view()), 35);
  PackedAddress shipTo = billTo;
  ORPH.ShipToName = order.CustName.view();
  if (order.SHIPTOSAME != 1) {
    shipTo = PackAddress(order.ShipToAdd1.view(), order.ShipToAdd2.view(),
                         PrintCityLine(order.ShipToCity.view(), order.ShipToState.view(), order.ShipToZip.view()), 50);
    ORPH.ShipToName = order.ShipToName.view();
  }
  ORPH.UserID = UserID.view();
  ORPH.OrderID = order.ORDERID;
  ORPH.OrderNumber = order.OrderNumber.view();
  ORPH.CustomerID = order.CUSTOMERID;
  ORPH.CustName = order.CustName.view();
  ORPH.CustAdd1 = order.CustAdd1.view();
  ORPH.CustAdd2 = order.CustAdd2.view();
  ORPH.CustCity = order.CustCity.view();
  ORPH.CustState = order.CustState.view();
  ORPH.CustZip = order.CustZip.view();
  ORPH.AddressLine1 = billTo.line1;
  ORPH.AddressLine2 = billTo.line2;
  ORPH.AddressLine3 = billTo.line3;
  ORPH.CustPhone = order.CustPhone.view();
  ORPH.CustFax = order.CustFax.view();
  ORPH.CustEmail = order.CustEmail.view();
  ORPH.ShipToSame = order.SHIPTOSAME;
  ORPH.ShipToAdd1 = order.ShipToAdd1.view();
  ORPH.ShipToAdd2 = order.ShipToAdd2.view();
  ORPH.ShipToCity = order.ShipToCity.view();
  ORPH.ShipToState = order.ShipToState.view();
  ORPH.ShipToZip = order.ShipToZip.view();
  ORPH.ShipToLine1 = shipTo.line1;
  ORPH.ShipToLine2 = shipTo.line2;
  ORPH.ShipToLine3 = shipTo.line3;
  ORPH.SHIPTOCONTACT = order.ShipToContact.view();
  ORPH.SHIPTOPHONE = order.ShipToPhone.view().substr(0, 14);
  ORPH.Type = order.TYPE;
  ORPH.Status = order.Status;
  ORPH.Billed = order.Billed;
  ORPH.OrderDate = order.OrderDate;
  ORPH.OrderRequiredDate = order.ORDERREQUIREDDATE;
  ORPH.OrderReleaseDate = order.ORDERRELEASEDATE;
  ORPH.Description = order.Description.view();
  ORPH.Probability = order.Probability;
  ORPH.ShipVia = order.ShipVia.view();
  ORPH.FOB = FobText(order.FOB.view());
  ORPH.Terms = order.Terms.view();
  ORPH.SalesRep = order.SalesRep.view();
  ORPH.PurchaseOrder = order.PurchaseOrder.view();
  ORPH.OrderSubtotal = order.ORDERSUBTOTAL;
  ORPH.Taxable = order.TAXABLE;
  ORPH.TaxPercent = order.TAXPERCENT;
  ORPH.TaxCode = order.TaxCode.view();
  ORPH.Tax = order.TAX;
  ORPH.Shipping = order.SHIPPING;
  ORPH.Other = order.OTHER;
  ORPH.Amount = order.AMOUNT;
  ORPH.PONumber = order.PONumber.view();
  ORPH.Notes = order.NOTES.view();
}

BYTE& countOf(OrderDocument document) {
  if (document == OrderDocument::PickTicket) return ORH.PickTicketCount;
  if (document == OrderDocument::PackingSlip) return ORH.PackSlipCount;
  return ORH.OrderFormCount;
}

// Copies the order in the ORHEADER buffer and saves its raised count.
bool copyOrder(OrderDocument document) {
  std::vector<PrintCopyLine> lines;
  if (!readLines(lines)) return false;
  BYTE& count = countOf(document);
  count = RaisedPrintCount(count);
  PUT(ORHEADER);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Saving ORHeader", "", Icon::Hand);
    return false;
  }
  const ORHEADERRecord order = ORH;
  return AddPrintCopy(orderTwin(), order.ORDERID, lines, [&] { fillHeader(order); });
}

bool copyOneOrder(ULONG id, OrderDocument document) {
  CLEAR(ORHEADER);
  ORH.ORDERID = id;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  if (ERRORCODE() != 0) return true;
  return copyOrder(document);
}

bool inRange(const std::string& value, std::string_view from, std::string_view to) {
  return value >= UPPER(CLIP(from)) && value <= UPPER(CLIP(to));
}

// Whether the order in the ORHEADER buffer passes the options row's tests.
bool selected(const ARLIMITSRecord& options) {
  if (options.SELECTEDJOBS != 0) {
    Decimal id(static_cast<long long>(ORH.ORDERID));
    if (id < Decimal(options.REFFROM) || id > Decimal(options.REFTO)) return false;
  }
  if (options.SELECTEDCUSTOMERS != 0) {
    std::string kind = UPPER(CLIP(options.CUSTOMERTYPE.view()));
    if (kind == "N" && (ORH.CUSTOMERID < options.CUSTOMERFROM || ORH.CUSTOMERID > options.CUSTOMERTO)) return false;
    if (kind == "A" && !inRange(UPPER(CLIP(ORH.CustName.view())), options.NameFrom.view(), options.NameTo.view()))
      return false;
  }
  switch (ORH.Status) {
    case 0: return false;
    case 1: return options.PAYSTATUSOPEN != 0;
    case 2: return options.PAYSTATUSREADY != 0;
    case 3: return options.PAYSTATUSUNPOSTED != 0;
    default: return true;
  }
}

bool copySelectedOrders(OrderDocument document) {
  CLEAR(ARLIMITS);
  ARL.LimitID = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  GET(ARLIMITS, ARLIMITSRecord::KEYLIMITID);
  if (ERRORCODE() != 0 || ARL.LimitID == 0) return true;
  const ARLIMITSRecord options = ARL;
  std::vector<ULONG> orders;
  if (ScanFile(ORHEADER, [&] {
        if (selected(options)) orders.push_back(ORH.ORDERID);
      }).failed()) {
    MESSAGE(CLIP(ERROR()) + " Reading ORHeader", "", Icon::Hand);
    return false;
  }
  for (ULONG id : orders) {
    if (!copyOneOrder(id, document)) return false;
  }
  return true;
}

// The sample order, against the first customer of the file.
bool copySample() {
  CLEAR(ARCUST);
  (void)ScanFile(ARCUST, [] { return ScanStep::Stop; });
  const ARCUSTRecord customer = ARC;
  const LONG today = TODAY();
  return AddPrintCopy(orderTwin(), SamplePrintCopyID, SamplePrintLines(today), [&] {
    ORPH.UserID = UserID.view();
    ORPH.OrderID = SamplePrintCopyID;
    ORPH.OrderNumber = "1234568790";
    ORPH.CustomerID = customer.CustomerID;
    ORPH.CustName = customer.CustomerName.view();
    ORPH.CustAdd1 = customer.Address.view();
    ORPH.CustAdd2 = customer.Address2.view();
    ORPH.CustCity = customer.City.view().substr(0, 20);
    ORPH.CustState = customer.State.view();
    ORPH.CustZip = customer.Zip.view();
    ORPH.AddressLine1 = customer.Address.view();
    ORPH.AddressLine2 = customer.Address2.view();
    ORPH.AddressLine3 = CLIP(customer.City.view()) + ", " + customer.State.str() + "  " + customer.Zip.str();
    ORPH.CustPhone = customer.Phone.view();
    ORPH.CustFax = customer.Fax.view();
    ORPH.CustEmail = customer.Email.view();
    ORPH.ShipToSame = 1;
    ORPH.ShipToName = ORPH.CustName.view();
    ORPH.ShipToAdd1 = ORPH.CustAdd1.view();
    ORPH.ShipToAdd2 = ORPH.CustAdd2.view();
    ORPH.ShipToCity = ORPH.CustCity.view();
    ORPH.ShipToState = ORPH.CustState.view();
    ORPH.ShipToZip = ORPH.CustZip.view();
    ORPH.ShipToLine1 = ORPH.AddressLine1.view();
    ORPH.ShipToLine2 = ORPH.AddressLine2.view();
    ORPH.ShipToLine3 = ORPH.AddressLine3.view();
    ORPH.OrderDate = today;
    ORPH.OrderRequiredDate = today;
    ORPH.OrderReleaseDate = today;
    ORPH.Description = "Dummy Sales Order";
    ORPH.ShipVia = "US Mail";
    ORPH.FOB = "Origin";
    ORPH.Terms = "30 Days";
    ORPH.SalesRep = "Pat Sample";
    ORPH.PurchaseOrder = "6543210";
    ORPH.OrderSubtotal = Decimal(500L);
    ORPH.Taxable = 1;
    ORPH.TaxPercent = 5.0;
    ORPH.Tax = Decimal(25L);
    ORPH.Amount = Decimal(525L);
    ORPH.PONumber = "22222222";
  });
}

}  // namespace CREATEORPRINTInternal

bool FillOrderPrintRows(OrderDocument document) {
  using namespace CREATEORPRINTInternal;
  OpenedPrintFiles files({{&ORPHEAD, "ORPHead"}, {&ORPDET, "ORPDet"}, {&ORHEADER, "ORHeader"},
                          {&ORDETAIL, "ORDetail"}, {&ORASHD, "ORAShd"}, {&ARLIMITS, "ARLimits"},
                          {&ARCUST, "ARCust"}, {&SYSTEMS, "Systems"}});
  ReadCompanySetUp();
  FillPrintCompanyLines();
  const long long request = Decimal(DECIMALVARIABLE).toInt64();
  return ReplaceUsersPrintCopy(orderTwin(), [&] {
    if (request == SamplePrintRequest) return copySample();
    if (request != 0) return copyOneOrder(static_cast<ULONG>(request), document);
    return copySelectedOrders(document);
  });
}

void CREATEORPRINT() { FillOrderPrintRows(OrderDocument::SalesOrderForm); }

KV_EXPORTED_PROCEDURE(CREATEORPRINT);

}  // namespace kv
