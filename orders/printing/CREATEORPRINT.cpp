// CREATEORPRINT: this user's print copy of the sales orders a form is about
// to print: one order (DECIMALVARIABLE its ID), the orders a print-options
// row selects (DECIMALVARIABLE 0, REPORTFILTER the row's ID) or the sample
// order (999999999). Addresses are packed into print lines, bundles become
// printable rows, and each copied order counts the print of the document
// the caller names, all in one transaction. A caller that prints one
// order's pick ticket or packing slip on a designed form names it in
// REPORTFILTER ("Pick Ticket", "Packing Slip"); any other text counts the
// sales order form.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/OrderSelection.h"
#include "orders/printing/PrintCopyFill.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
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
  PrintCopyLine line = SharedLineOfDetail(ORD);
  line.quantity = ORD.QUANTITY;
  line.unitPrice = Decimal(ORD.UNITPRICE).toDouble();
  line.amount = ORD.AMOUNT;
  line.backorder = ORD.Backorder;
  line.serialID = ORD.SerialID;
  line.relieveInventory = ORD.RelieveInventory;
  return line;
}

void fillLine(ULONG id, const PrintCopyLine& line) {
  FillSharedPrintLine(ORPD, line);
  ORPD.OrderID = id;
  ORPD.Quantity = line.quantity;
  ORPD.UnitPrice = line.unitPrice;
  ORPD.Amount = line.amount;
  ORPD.Backorder = line.backorder;
  ORPD.SerialID = line.serialID;
  ORPD.RelieveInventory = line.relieveInventory;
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

// Built on each call: the record buffers are this thread's.
PrintCopySource<ORDETAILRecord, ORASHDRecord> orderLines() {
  return {
      ORDETAIL, ORD,  &ORDETAILRecord::ORDERID, ORDETAILRecord::KEYORDERID, ORDETAILRecord::KEYASSEMBLYID,
      ORASHD,   ORA,  &ORASHDRecord::ORDERID,   ORASHDRecord::KEYORDERID,   "ORDetail",
      lineOfDetail};
}

// The header row of the order in the ORHEADER buffer.
void fillHeader(const ORHEADERRecord& order) {
  FillSharedPrintHead(ORPH, order);
  ORPH.OrderID = order.ORDERID;
  ORPH.OrderNumber = order.OrderNumber.view();
  ORPH.SHIPTOCONTACT = order.ShipToContact.view();
  ORPH.SHIPTOPHONE = order.ShipToPhone.view().substr(0, 14);
  ORPH.Billed = order.Billed;
  ORPH.OrderDate = order.OrderDate;
  ORPH.OrderRequiredDate = order.ORDERREQUIREDDATE;
  ORPH.OrderReleaseDate = order.ORDERRELEASEDATE;
  ORPH.OrderSubtotal = order.ORDERSUBTOTAL;
  ORPH.PONumber = order.PONumber.view();
}

BYTE& countOf(OrderDocument document) {
  if (document == OrderDocument::PickTicket) return ORH.PickTicketCount;
  if (document == OrderDocument::PackingSlip) return ORH.PackSlipCount;
  return ORH.OrderFormCount;
}

// Copies the order in the ORHEADER buffer and saves its raised count.
bool copyOrder(OrderDocument document) {
  std::vector<PrintCopyLine> lines;
  if (!ReadPrintCopyLines(orderLines(), ORH.ORDERID, lines)) return false;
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

// Whether the order in the ORHEADER buffer passes the options row's tests.
bool selected(const ARLIMITSRecord& options) {
  if (!OrderInOptionRanges(options)) return false;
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
  const ARCUSTRecord customer = FirstCustomerForSample();
  const LONG today = TODAY();
  return AddPrintCopy(orderTwin(), SamplePrintCopyID, SamplePrintLines(today), [&] {
    FillSharedSampleHead(ORPH, customer);
    ORPH.OrderID = SamplePrintCopyID;
    ORPH.OrderNumber = "1234568790";
    ORPH.OrderDate = today;
    ORPH.OrderRequiredDate = today;
    ORPH.OrderReleaseDate = today;
    ORPH.OrderSubtotal = Decimal(500L);
    ORPH.PONumber = "22222222";
  });
}

}  // namespace CREATEORPRINTInternal

bool FillOrderPrintRows(OrderDocument document) {
  using namespace CREATEORPRINTInternal;
  // Without what it reads the fill writes nothing (the failed open was told).
  OpenedFor files({&ORPHEAD.access(), &ORPDET.access(), &ORHEADER.access(), &ORDETAIL.access(), &ORASHD.access(),
                   &ARLIMITS.access(), &ARCUST.access(), &SYSTEMS.access()});
  if (!files.opened()) return false;
  ReadCompanySetUp();
  FillPrintCompanyLines();
  const long long request = Decimal(DECIMALVARIABLE).toInt64();
  return ReplaceUsersPrintCopy(orderTwin(), [&] {
    if (request == SamplePrintRequest) return copySample();
    if (request != 0) return copyOneOrder(static_cast<ULONG>(request), document);
    return copySelectedOrders(document);
  });
}

OrderDocument OrderDocumentNamed(std::string_view name) {
  const std::string document = UPPER(TRIM(name));
  if (document == "PICK TICKET") return OrderDocument::PickTicket;
  if (document == "PACKING SLIP") return OrderDocument::PackingSlip;
  return OrderDocument::SalesOrderForm;
}

// The options road always prints sales order forms: there REPORTFILTER
// holds the options row.
void CREATEORPRINT() {
  const bool oneOrder = Decimal(DECIMALVARIABLE).toInt64() != 0;
  FillOrderPrintRows(oneOrder ? OrderDocumentNamed(REPORTFILTER.view()) : OrderDocument::SalesOrderForm);
}

KV_EXPORTED_PROCEDURE(CREATEORPRINT);

}  // namespace kv
