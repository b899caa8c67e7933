// The print copies of orders and quotes, built once for both: a fill
// replaces one user's print rows (header rows and their lines) with copies
// of the asked documents, in one transaction with the raised print counts,
// and packs the company lines the designed forms print. The order fill and
// the quote fill each give their files and how a document of theirs is
// read and written (PrintCopyTwin); everything else is done here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Types.h"

namespace kv {

// The order or quote ID of the sample document a form is laid out against.
inline constexpr ULONG SamplePrintCopyID = 2222222222u;
// The request code that asks for the sample.
inline constexpr long long SamplePrintRequest = 999999999;
// The sequence number of a bundle without components: it prints last.
inline constexpr ULONG BundleWithoutComponentsSequence = 2000000000u;

// One printable line of a copy.
struct PrintCopyLine {
  ULONG detailID = 0;
  std::string type;
  std::string itemID;
  LONG date = 0;
  std::string description;
  double quantity = 0;
  double unitPrice = 0;
  std::string unitName;
  Decimal amount;
  Decimal discount;
  BYTE taxable = 0;
  std::string locationID;
  std::string binID;
  BYTE status = 0;
  BYTE backorder = 0;
  ULONG serialID = 0;
  BYTE relieveInventory = 0;
  ULONG sequenceNo = 0;
  BYTE textFlag = 0;
  std::string costCode;
  std::string text;
};

// A bundle of an order or quote as its copy needs it.
struct PrintCopyBundle {
  ULONG id = 0;
  std::string itemID;
  std::string description;
  double quantity = 0;
  double unitPrice = 0;
  Decimal amount;
  std::string locationID;
  std::string binID;
  bool itemised = false;
};

// The lines of one document in print order: its plain and text lines, then
// each bundle as one priced row at its first component's place, followed by
// its components (indented, unpriced) when the bundle is itemised.
std::vector<PrintCopyLine> FlattenedPrintLines(const std::vector<PrintCopyLine>& plain,
                                               const std::vector<PrintCopyBundle>& bundles,
                                               const std::vector<std::vector<PrintCopyLine>>& components);

// "City, ST  ZIP"; without a city "ST  ZIP".
std::string PrintCityLine(std::string_view city, std::string_view state, std::string_view zip);

// Three address lines: line 1 as it stands, line 2 and the city line cut to
// `width`; a blank line 2 takes the city line's place.
struct PackedAddress {
  std::string line1, line2, line3;
};
PackedAddress PackAddress(std::string_view address1, std::string_view address2, std::string_view cityLine,
                          std::size_t width);

// "Origin" for the code "O", else "Destination".
std::string FobText(std::string_view code);

// Fills PrintCompanyName and CompanyLine1 to 4 from the company set-up
// record now in the SYSTEMS buffer.
void FillPrintCompanyLines();

// What the order fill and the quote fill do differently.
struct PrintCopyTwin {
  File& printHeaders;
  File& printLines;
  const Key& headersOfUser;  // the user first
  const Key& linesOfUser;    // the user first
  File& documents;           // ORHEADER or ORQHEAD: its count is saved in the fill's transaction
  std::string_view headersName;  // as messages name the files: "ORPHead"
  std::string_view linesName;
  std::string_view documentsName;
  std::string_view title;        // of the fill's messages
  // Fills the print line buffer (cleared) with `line` of document `id` for
  // this user.
  void (*fillLine)(ULONG id, const PrintCopyLine& line);
  // Clears both print buffers and puts this user into them, as the first
  // component of both user keys.
  void (*selectUsersRows)();
};

// Writes `lines` under document `id`, then the header row that
// `fillHeader` puts into the cleared header buffer (this user's); false,
// told, when a write failed.
bool AddPrintCopy(const PrintCopyTwin& twin, ULONG id, const std::vector<PrintCopyLine>& lines,
                  const std::function<void()>& fillHeader);

// The three lines of the sample document, dated `today`.
std::vector<PrintCopyLine> SamplePrintLines(LONG today);

// Replaces this user's print rows in one transaction over the twin's print
// files and document file: deletes them, then runs `copy`, which adds the
// new rows and saves the raised counts. A transaction that cannot start, or
// a write that fails (`copy` answers false, having told it), leaves the
// rows and counts as they were and is told; false then.
bool ReplaceUsersPrintCopy(const PrintCopyTwin& twin, const std::function<bool()>& copy);

// One byte's count raised by one: 255 becomes 0.
BYTE RaisedPrintCount(BYTE count);

// The order and quote records name most of their fields alike; the
// templates below fill those once for both, and each fill adds the fields
// only its own files have (IDs, numbers, dates, quantities, totals).

// A detail row's (ORDETAIL or ORQDET) fields that both twins share.
template <class Detail>
PrintCopyLine SharedLineOfDetail(const Detail& detail) {
  PrintCopyLine line;
  line.detailID = detail.DETAILID;
  line.type = detail.Type.str();
  line.itemID = detail.ITEMID.str();
  line.date = detail.Date;
  line.description = detail.Description.str();
  line.unitName = detail.UnitName.str();
  line.discount = detail.DISCOUNT;
  line.taxable = detail.TAXABLE;
  line.locationID = detail.LOCATIONID.str();
  line.binID = detail.BINID.str();
  line.status = detail.Status;
  line.sequenceNo = detail.SEQUENCENO;
  line.textFlag = detail.TEXTFLAG;
  line.costCode = detail.CostCode.str();
  line.text = detail.TEXT.str();
  return line;
}

// A print line row's (ORPDET or ORQPDET) fields that both twins share,
// this user's.
template <class PrintLine>
void FillSharedPrintLine(PrintLine& row, const PrintCopyLine& line) {
  row.UserID = UserID.view();
  row.DetailID = line.detailID;
  row.Type = line.type;
  row.ItemID = line.itemID;
  row.Date = line.date;
  row.Description = line.description;
  row.UnitName = line.unitName;
  row.Discount = line.discount;
  row.Taxable = line.taxable;
  row.LocationID = line.locationID;
  row.BinID = line.binID;
  row.Status = line.status;
  row.SequenceNo = line.sequenceNo;
  row.TextFlag = line.textFlag;
  row.CostCode = line.costCode;
  row.Text = line.text;
}

// Where a twin's lines and bundles are: the detail file, its buffer, the
// document's own lines and a bundle's components; the bundle file alike.
template <class Detail, class Bundle>
struct PrintCopySource {
  File& details;
  Detail& detail;
  ULONG Detail::*detailDocument;
  const Key& detailsOfDocument;
  const Key& detailsOfBundle;
  File& bundles;
  Bundle& bundle;
  ULONG Bundle::*bundleDocument;
  const Key& bundlesOfDocument;
  std::string_view detailsName;  // as messages name the file: "ORDetail"
  PrintCopyLine (*lineOfDetail)();  // the line in the detail buffer
};

// The lines of `document` in print order; a read that fails is told and
// answers false.
template <class Detail, class Bundle>
bool ReadPrintCopyLines(const PrintCopySource<Detail, Bundle>& source, ULONG document,
                        std::vector<PrintCopyLine>& lines) {
  std::vector<PrintCopyLine> plain;
  std::vector<PrintCopyBundle> bundles;
  std::vector<std::vector<PrintCopyLine>> components;
  CLEAR(source.details);
  source.detail.*source.detailDocument = document;
  bool read =
      !ScanMatching(source.detailsOfDocument, 1, [&] { plain.push_back(source.lineOfDetail()); }).failed();
  CLEAR(source.bundles);
  source.bundle.*source.bundleDocument = document;
  const Bundle& b = source.bundle;
  read = read && !ScanMatching(source.bundlesOfDocument, 1, [&] {
                    bundles.push_back({b.ASSEMBLYID, b.ITEMID.str(), b.Description.str(), Decimal(b.QUANTITY).toDouble(),
                                       Decimal(b.UNITPRICE).toDouble(), b.AMOUNT, b.LOCATIONID.str(), b.BINID.str(),
                                       b.PRINTDETAIL == 1});
                  }).failed();
  for (std::size_t n = 0; read && n < bundles.size(); ++n) {
    components.emplace_back();
    CLEAR(source.details);
    source.detail.ASSEMBLYID = bundles[n].id;
    read = !ScanMatching(source.detailsOfBundle, 1, [&] { components.back().push_back(source.lineOfDetail()); })
                .failed();
  }
  if (!read) {
    MESSAGE(CLIP(ERROR()) + " Reading " + std::string(source.detailsName), "", Icon::Hand);
    return false;
  }
  lines = FlattenedPrintLines(plain, bundles, components);
  return true;
}

// A print header row's (ORPHEAD or ORQPHEAD) fields that both twins share,
// from its document (ORHEADER or ORQHEAD), this user's: the bill-to lines
// packed to 35 characters, the ship-to lines to 50 (the bill-to's when the
// document ships there).
template <class PrintHead, class Document>
void FillSharedPrintHead(PrintHead& head, const Document& document) {
  const PackedAddress billTo =
      PackAddress(document.CustAdd1.view(), document.CustAdd2.view(),
                  PrintCityLine(document.CustCity.view(), document.CustState.view(), document.CustZip.view()), 35);
  PackedAddress shipTo = billTo;
  head.ShipToName = document.CustName.view();
  if (document.SHIPTOSAME != 1) {
    shipTo = PackAddress(
        document.ShipToAdd1.view(), document.ShipToAdd2.view(),
        PrintCityLine(document.ShipToCity.view(), document.ShipToState.view(), document.ShipToZip.view()), 50);
    head.ShipToName = document.ShipToName.view();
  }
  head.UserID = UserID.view();
  head.CustomerID = document.CUSTOMERID;
  head.CustName = document.CustName.view();
  head.CustAdd1 = document.CustAdd1.view();
  head.CustAdd2 = document.CustAdd2.view();
  head.CustCity = document.CustCity.view();
  head.CustState = document.CustState.view();
  head.CustZip = document.CustZip.view();
  head.AddressLine1 = billTo.line1;
  head.AddressLine2 = billTo.line2;
  head.AddressLine3 = billTo.line3;
  head.CustPhone = document.CustPhone.view();
  head.CustFax = document.CustFax.view();
  head.CustEmail = document.CustEmail.view();
  head.ShipToSame = document.SHIPTOSAME;
  head.ShipToAdd1 = document.ShipToAdd1.view();
  head.ShipToAdd2 = document.ShipToAdd2.view();
  head.ShipToCity = document.ShipToCity.view();
  head.ShipToState = document.ShipToState.view();
  head.ShipToZip = document.ShipToZip.view();
  head.ShipToLine1 = shipTo.line1;
  head.ShipToLine2 = shipTo.line2;
  head.ShipToLine3 = shipTo.line3;
  head.Type = document.TYPE;
  head.Status = document.Status;
  head.Description = document.Description.view();
  head.Probability = document.Probability;
  head.ShipVia = document.ShipVia.view();
  head.FOB = FobText(document.FOB.view());
  head.Terms = document.Terms.view();
  head.SalesRep = document.SalesRep.view();
  head.PurchaseOrder = document.PurchaseOrder.view();
  head.Taxable = document.TAXABLE;
  head.TaxPercent = document.TAXPERCENT;
  head.TaxCode = document.TaxCode.view();
  head.Tax = document.TAX;
  head.Shipping = document.SHIPPING;
  head.Other = document.OTHER;
  head.Amount = document.AMOUNT;
  head.Notes = document.NOTES.view();
}

// The sample document's header fields that both twins share, for
// `customer`, this user's: numbered "1234568790", shipped to the customer,
// 500.00 plus 5 % tax.
template <class PrintHead>
void FillSharedSampleHead(PrintHead& head, const ARCUSTRecord& customer) {
  head.UserID = UserID.view();
  head.CustomerID = customer.CustomerID;
  head.CustName = customer.CustomerName.view();
  head.CustAdd1 = customer.Address.view();
  head.CustAdd2 = customer.Address2.view();
  head.CustCity = customer.City.view().substr(0, 20);
  head.CustState = customer.State.view();
  head.CustZip = customer.Zip.view();
  head.AddressLine1 = customer.Address.view();
  head.AddressLine2 = customer.Address2.view();
  head.AddressLine3 = CLIP(customer.City.view()) + ", " + customer.State.str() + "  " + customer.Zip.str();
  head.CustPhone = customer.Phone.view();
  head.CustFax = customer.Fax.view();
  head.CustEmail = customer.Email.view();
  head.ShipToSame = 1;
  head.ShipToName = head.CustName.view();
  head.ShipToAdd1 = head.CustAdd1.view();
  head.ShipToAdd2 = head.CustAdd2.view();
  head.ShipToCity = head.CustCity.view();
  head.ShipToState = head.CustState.view();
  head.ShipToZip = head.CustZip.view();
  head.ShipToLine1 = head.AddressLine1.view();
  head.ShipToLine2 = head.AddressLine2.view();
  head.ShipToLine3 = head.AddressLine3.view();
  head.Description = "Dummy Sales Order";
  head.ShipVia = "US Mail";
  head.FOB = "Origin";
  head.Terms = "30 Days";
  head.SalesRep = "Pat Sample";
  head.PurchaseOrder = "6543210";
  head.Taxable = 1;
  head.TaxPercent = 5.0;
  head.Tax = Decimal(25L);
  head.Amount = Decimal(525L);
}

// The first customer of the file, for the sample document.
ARCUSTRecord FirstCustomerForSample();

}  // namespace kv
