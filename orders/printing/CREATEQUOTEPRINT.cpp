// CREATEQUOTEPRINT: this user's print copy of one price quote
// (DECIMALVARIABLE its ID), of the sample quote (999999999) or of nothing
// (0). Addresses are packed into print lines, bundles become printable
// rows, and the copied quote counts the print, all in one transaction. The
// quote stays in the ORQHEAD buffer and its customer in ARCUST for the
// designed form.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/PrintCopyFill.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CREATEQUOTEPRINTInternal {

constexpr std::string_view Title = "Quote Printing";

PrintCopyLine lineOfDetail() {
  PrintCopyLine line;
  line.detailID = ORQD.DETAILID;
  line.type = ORQD.Type.str();
  line.itemID = ORQD.ITEMID.str();
  line.date = ORQD.Date;
  line.description = ORQD.Description.str();
  line.quantity = ORQD.QUOTEQUANTITY;
  line.unitPrice = Decimal(ORQD.QUOTEUNITPRICE).toDouble();
  line.unitName = ORQD.UnitName.str();
  line.amount = ORQD.QUOTEAMOUNT;
  line.discount = ORQD.DISCOUNT;
  line.taxable = ORQD.TAXABLE;
  line.locationID = ORQD.LOCATIONID.str();
  line.binID = ORQD.BINID.str();
  line.status = ORQD.Status;
  line.sequenceNo = ORQD.SEQUENCENO;
  line.textFlag = ORQD.TEXTFLAG;
  line.costCode = ORQD.CostCode.str();
  line.text = ORQD.TEXT.str();
  return line;
}

void fillLine(ULONG id, const PrintCopyLine& line) {
  ORQPD.UserID = UserID.view();
  ORQPD.DetailID = line.detailID;
  ORQPD.QuoteID = id;
  ORQPD.Type = line.type;
  ORQPD.ItemID = line.itemID;
  ORQPD.Date = line.date;
  ORQPD.Description = line.description;
  ORQPD.QuoteQuantity = line.quantity;
  ORQPD.QuoteUnitPrice = line.unitPrice;
  ORQPD.QuoteAmount = line.amount;
  ORQPD.UnitName = line.unitName;
  ORQPD.Discount = line.discount;
  ORQPD.Taxable = line.taxable;
  ORQPD.LocationID = line.locationID;
  ORQPD.BinID = line.binID;
  ORQPD.Status = line.status;
  ORQPD.SequenceNo = line.sequenceNo;
  ORQPD.TextFlag = line.textFlag;
  ORQPD.CostCode = line.costCode;
  ORQPD.Text = line.text;
}

void selectUsersRows() {
  CLEAR(ORQPHEAD);
  CLEAR(ORQPDET);
  ORQPH.UserID = UserID.view();
  ORQPD.UserID = UserID.view();
}

const PrintCopyTwin& quoteTwin() {
  static const PrintCopyTwin twin{ORQPHEAD,  ORQPDET,    ORQPHEADRecord::KEYUSER, ORQPDETRecord::KEYQUOTEID,
                                  ORQHEAD,   "ORQPHead", "ORQPDet",               "ORQHead",
                                  Title,     fillLine,   selectUsersRows};
  return twin;
}

// The lines of the quote in the ORQHEAD buffer, read failures told.
bool readLines(std::vector<PrintCopyLine>& lines) {
  std::vector<PrintCopyLine> plain;
  std::vector<PrintCopyBundle> bundles;
  std::vector<std::vector<PrintCopyLine>> components;
  const ULONG quote = ORQH.QUOTEID;
  CLEAR(ORQDET);
  ORQD.QUOTEID = quote;
  bool read = !ScanMatching(ORQDETRecord::KEYQUOTEID, 1, [&] { plain.push_back(lineOfDetail()); }).failed();
  CLEAR(ORQASHD);
  ORQA.QUOTEID = quote;
  read = read && !ScanMatching(ORQASHDRecord::KEYQUOTEID, 1, [&] {
                    bundles.push_back({ORQA.ASSEMBLYID, ORQA.ITEMID.str(), ORQA.Description.str(),
                                       Decimal(ORQA.QUANTITY).toDouble(), Decimal(ORQA.UNITPRICE).toDouble(),
                                       ORQA.AMOUNT, ORQA.LOCATIONID.str(), ORQA.BINID.str(), ORQA.PRINTDETAIL == 1});
                  }).failed();
  for (std::size_t b = 0; read && b < bundles.size(); ++b) {
    components.emplace_back();
    CLEAR(ORQDET);
    ORQD.ASSEMBLYID = bundles[b].id;
    read = !ScanMatching(ORQDETRecord::KEYASSEMBLYID, 1, [&] { components.back().push_back(lineOfDetail()); })
                .failed();
  }
  if (!read) {
    MESSAGE(CLIP(ERROR()) + " Reading ORQDet", "", Icon::Hand);
    return false;
  }
  lines = FlattenedPrintLines(plain, bundles, components);
  return true;
}

void fillHeader(const ORQHEADRecord& quote) {
  const PackedAddress billTo =
      PackAddress(quote.CustAdd1.view(), quote.CustAdd2.view(),
                  PrintCityLine(quote.CustCity.view(), quote.CustState.view(), quote.CustZip.view()), 35);
  PackedAddress shipTo = billTo;
  ORQPH.ShipToName = quote.CustName.view();
  if (quote.SHIPTOSAME != 1) {
    shipTo = PackAddress(quote.ShipToAdd1.view(), quote.ShipToAdd2.view(),
                         PrintCityLine(quote.ShipToCity.view(), quote.ShipToState.view(), quote.ShipToZip.view()), 50);
    ORQPH.ShipToName = quote.ShipToName.view();
  }
  ORQPH.UserID = UserID.view();
  ORQPH.QuoteID = quote.QUOTEID;
  ORQPH.QuoteNumber = quote.QuoteNumber.view();
  ORQPH.CustomerID = quote.CUSTOMERID;
  ORQPH.CustName = quote.CustName.view();
  ORQPH.CustAdd1 = quote.CustAdd1.view();
  ORQPH.CustAdd2 = quote.CustAdd2.view();
  ORQPH.CustCity = quote.CustCity.view();
  ORQPH.CustState = quote.CustState.view();
  ORQPH.CustZip = quote.CustZip.view();
  ORQPH.AddressLine1 = billTo.line1;
  ORQPH.AddressLine2 = billTo.line2;
  ORQPH.AddressLine3 = billTo.line3;
  ORQPH.CustPhone = quote.CustPhone.view();
  ORQPH.CustFax = quote.CustFax.view();
  ORQPH.CustEmail = quote.CustEmail.view();
  ORQPH.ShipToSame = quote.SHIPTOSAME;
  ORQPH.ShipToAdd1 = quote.ShipToAdd1.view();
  ORQPH.ShipToAdd2 = quote.ShipToAdd2.view();
  ORQPH.ShipToCity = quote.ShipToCity.view();
  ORQPH.ShipToState = quote.ShipToState.view();
  ORQPH.ShipToZip = quote.ShipToZip.view();
  ORQPH.ShipToLine1 = shipTo.line1;
  ORQPH.ShipToLine2 = shipTo.line2;
  ORQPH.ShipToLine3 = shipTo.line3;
  ORQPH.ShipToContact = quote.ShipToContact.view();
  ORQPH.ShipToPhone = quote.ShipToPhone.view();
  ORQPH.Type = quote.TYPE;
  ORQPH.Status = quote.Status;
  ORQPH.QuoteDate = quote.QuoteDate;
  ORQPH.QuoteRequiredDate = quote.QUOTEREQUIREDDATE;
  ORQPH.QuoteExpirationDate = quote.QuoteExpirationDate;
  ORQPH.Description = quote.Description.view();
  ORQPH.Probability = quote.Probability;
  ORQPH.ShipVia = quote.ShipVia.view();
  ORQPH.FOB = FobText(quote.FOB.view());
  ORQPH.Terms = quote.Terms.view();
  ORQPH.SalesRep = quote.SalesRep.view();
  ORQPH.PurchaseOrder = quote.PurchaseOrder.view();
  ORQPH.QuoteSubtotal = quote.QUOTESUBTOTAL;
  ORQPH.Taxable = quote.TAXABLE;
  ORQPH.TaxPercent = quote.TAXPERCENT;
  ORQPH.TaxCode = quote.TaxCode.view();
  ORQPH.Tax = quote.TAX;
  ORQPH.Shipping = quote.SHIPPING;
  ORQPH.Other = quote.OTHER;
  ORQPH.Amount = quote.AMOUNT;
  ORQPH.Notes = quote.NOTES.view();
}

// The quote's customer into ARCUST; a quote without one (or whose customer
// is gone) leaves the buffer clear, so no other customer prints or is
// mailed to.
void readCustomer(ULONG customer) {
  CLEAR(ARCUST);
  if (customer == 0) return;
  ARC.CustomerID = customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
}

bool copyQuote(ULONG id) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = id;
  GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
  if (ERRORCODE() != 0) return true;
  readCustomer(ORQH.CUSTOMERID);
  std::vector<PrintCopyLine> lines;
  if (!readLines(lines)) return false;
  ORQH.PrintCount = RaisedPrintCount(ORQH.PrintCount);
  PUT(ORQHEAD);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Saving ORQHead", "", Icon::Hand);
    return false;
  }
  const ORQHEADRecord quote = ORQH;
  return AddPrintCopy(quoteTwin(), id, lines, [&] { fillHeader(quote); });
}

bool copySample() {
  CLEAR(ARCUST);
  (void)ScanFile(ARCUST, [] { return ScanStep::Stop; });
  const ARCUSTRecord customer = ARC;
  const LONG today = TODAY();
  return AddPrintCopy(quoteTwin(), SamplePrintCopyID, SamplePrintLines(today), [&] {
    ORQPH.UserID = UserID.view();
    ORQPH.QuoteID = SamplePrintCopyID;
    ORQPH.QuoteNumber = "1234568790";
    ORQPH.CustomerID = customer.CustomerID;
    ORQPH.CustName = customer.CustomerName.view();
    ORQPH.CustAdd1 = customer.Address.view();
    ORQPH.CustAdd2 = customer.Address2.view();
    ORQPH.CustCity = customer.City.view().substr(0, 20);
    ORQPH.CustState = customer.State.view();
    ORQPH.CustZip = customer.Zip.view();
    ORQPH.CustPhone = customer.Phone.view();
    ORQPH.CustFax = customer.Fax.view();
    ORQPH.CustEmail = customer.Email.view();
    ORQPH.AddressLine1 = customer.Address.view();
    ORQPH.AddressLine2 = customer.Address2.view();
    ORQPH.AddressLine3 = CLIP(customer.City.view()) + ", " + customer.State.str() + "  " + customer.Zip.str();
    ORQPH.ShipToSame = 1;
    ORQPH.ShipToName = ORQPH.CustName.view();
    ORQPH.ShipToAdd1 = ORQPH.CustAdd1.view();
    ORQPH.ShipToAdd2 = ORQPH.CustAdd2.view();
    ORQPH.ShipToCity = ORQPH.CustCity.view();
    ORQPH.ShipToState = ORQPH.CustState.view();
    ORQPH.ShipToZip = ORQPH.CustZip.view();
    ORQPH.ShipToLine1 = ORQPH.AddressLine1.view();
    ORQPH.ShipToLine2 = ORQPH.AddressLine2.view();
    ORQPH.ShipToLine3 = ORQPH.AddressLine3.view();
    ORQPH.QuoteDate = today;
    ORQPH.QuoteRequiredDate = today;
    ORQPH.QuoteExpirationDate = today;
    ORQPH.Description = "Dummy Sales Order";
    ORQPH.ShipVia = "US Mail";
    ORQPH.FOB = "Origin";
    ORQPH.Terms = "30 Days";
    ORQPH.SalesRep = "Pat Sample";
    ORQPH.PurchaseOrder = "6543210";
    ORQPH.QuoteSubtotal = Decimal(500L);
    ORQPH.Taxable = 1;
    ORQPH.TaxPercent = 5.0;
    ORQPH.Tax = Decimal(25L);
    ORQPH.Amount = Decimal(525L);
  });
}

}  // namespace CREATEQUOTEPRINTInternal

bool FillQuotePrintRows() {
  using namespace CREATEQUOTEPRINTInternal;
  OpenedPrintFiles files({{&ORQPHEAD, "ORQPHead"}, {&ORQPDET, "ORQPDet"}, {&ORQHEAD, "ORQHead"},
                          {&ORQDET, "ORQDet"}, {&ORQASHD, "ORQAShd"}, {&ARCUST, "ARCust"}, {&SYSTEMS, "Systems"}});
  ReadCompanySetUp();
  FillPrintCompanyLines();
  const long long request = Decimal(DECIMALVARIABLE).toInt64();
  return ReplaceUsersPrintCopy(quoteTwin(), [&] {
    if (request == SamplePrintRequest) return copySample();
    if (request != 0) return copyQuote(static_cast<ULONG>(request));
    return true;
  });
}

void CREATEQUOTEPRINT() { FillQuotePrintRows(); }

KV_EXPORTED_PROCEDURE(CREATEQUOTEPRINT);

}  // namespace kv
