// DocumentListingReport: the sales order and price quote listings, one
// report over either file set. A listing prints, for the format whose ID
// REPORTFILTER holds, the orders (or quotes) the format selects, read by
// customer ID or customer name: in detail each with its addresses, dates,
// lines, bundles with their components, text lines (and, for orders asked
// so, each line's shipments) and totals; or in summary one line each and
// the grand totals. The selection prints in the page footer and ends the
// export.
//
// A file set (ListedOrders, ListedQuotes) says what is its own: its
// header file and keys, how a header reads into ListedHeader, which states
// the format takes, its lines and bundles, and its texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/ExportCells.h"
#include "frame/FileErrorWarning.h"
#include "orders/printing/DocumentListing.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/ListingTotals.h"
#include "reports/aging/UserDefinedCaption.h"
#include "reports/formats/SavedFormatReport.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

// An order or a quote as its listing prints it.
struct ListedHeader {
  ULONG id = 0;
  STRING<20> number;
  ULONG customerId = 0;
  std::string name, add1, add2, city, state, zip;
  // When set, the ship-to block reads Same and the ship fields below are not looked at.
  bool shipSame = false;
  std::string shipName, shipAdd1, shipAdd2, shipCity, shipState, shipZip;
  // The numbers mean different things for orders and quotes, so they are judged through
  // Files::StateListed.
  BYTE status = 0;
  LONG date = 0, required = 0, third = 0;  // third: released (orders), expires (quotes)
  STRING<200> description;
  STRING<20> shipVia, terms;
  STRING<50> salesRep;
  REAL taxPercent = 0;
  DECIMAL<15, 2> subtotal, tax, shipping, other, amount;
};

// A line, a bundle or a component as the line band prints it.
struct ListedLine {
  // Key for reading the line's shipments. A bundle's own line has 0 here once Bundles returns, as
  // shipments are read for its components.
  ULONG detailId = 0;
  bool text = false;
  STRING<1000> textValue;
  STRING<29> itemId;
  STRING<70> description;
  BYTE taxable = 0;
  REAL quantity = 0;
  DECIMAL<31, 15> unitPrice;
  DECIMAL<15, 2> amount;
  // Filled for orders; a quote's lines leave both at 0.
  REAL shipped = 0, backordered = 0;
};

struct ListedShipment {
  LONG date = 0;
  REAL quantity = 0;
};

struct ListedBundle {
  ListedLine line;
  std::vector<ListedLine> components;
};

// TakeFormat does the whole run. Each document is copied into members that bindNames tied to the
// report's names, so print shows whatever those members hold at that moment: fill first, then
// print. The export lines are written separately beside each printed band, so a change to a band's
// content does not reach the export by itself.
template <class Files>
class DocumentListingReport : public SavedFormatReport {
public:
  explicit DocumentListingReport(std::string module)
      : SavedFormatReport(Files::Procedure, std::move(module), Files::Number, Files::PdfName) {
    OffersExport = true;
    AddFile(Files::HeaderRelation());
    for (RELATIONMANAGER* file : Files::OtherRelations()) AddFile(*file);
    AddFile(RELATE::LIMLIST);
    AddFile(RELATE::USERDEF);
    AddFile(RELATE::ARCUST);
    AddFile(RELATE::USERFILE);
    bindNames();
  }

protected:
  // Order matters: the lists, bounds and title must be set before readDocuments, which tests and
  // prints as it scans.
  void TakeFormat() override {
    // Read once so that the open end date and the expiry test use the same day, even in a run past
    // midnight.
    LONG today = TODAY();
    lists_ = ReadFormatListRows(format().LimitID);
    setParameterLines(DocumentListingParameterLines(
        format(), lists_, Files::Words, [](ULONG n) { return UserDefinedCaption("ARCust", n); }));
    bounds_ = DocumentBounds::Of(format(), today);
    summary_ = CLIP(format().REPORTFORMAT.view()) == "S";
    title_ = summary_ ? Files::SummaryTitle : Files::DetailTitle;
    for (const char* use : Files::SummaryCaptions) report()[use].hidden = !summary_;
    // Keeps the shading hidden if it already was; choosing the summary does not bring it back.
    report()["?HEADERSHADING"].hidden = report()["?HEADERSHADING"].hidden || !summary_;
    report()["?CAPTIONRULE"].hidden = !summary_;
    // Emptied before the first export line so that rows left from an earlier run do not join this
    // one.
    RXQUEUE.Free();
    AddExportLine({ExportTextCell(CompanyName.view())});
    AddExportLine({ExportTextCell(title_.view())});
    AddExportLine({""});
    if (summary_) AddExportLine(Files::SummaryColumns());
    ScanResult scan = readDocuments(today);
    // A failed scan is told but does not end the run: the summary still prints totals of the
    // documents listed before the failure.
    if (scan.failed()) FileErrorWarningText(35, Files::HeaderName);
    if (summary_) printGrandTotals();
  }

  // Counts the whole header file, not the selection, so the listing may print far fewer documents.
  long long RecordsAsked() override {
    RELATIONMANAGER& header = Files::HeaderRelation();
    // Remembers whether this call opened the file, so that the close below is paired with that
    // open.
    bool opened = header.Open() == Level::Benign;
    long long records = RECORDS(Files::HeaderFile());
    if (opened) header.Close();
    return records;
  }

private:
  // Ties report names to members once, so the members must be assigned in place. LOC:QUANTITY, for
  // instance, follows line_ each time printLine assigns it.
  void bindNames() {
    Names.bindVariable("REPORTTITLE", title_);
    Names.bindVariable("LOC:ID", header_.id);
    Names.bindVariable("LOC:NUMBER", header_.number);
    Names.bindVariable("LOC:DATE", header_.date);
    Names.bindVariable("LOC:REQUIRED", header_.required);
    Names.bindVariable("LOC:THIRDDATE", header_.third);
    Names.bindVariable("LOC:DESCRIPTION", header_.description);
    Names.bindVariable("LOC:SHIPVIA", header_.shipVia);
    Names.bindVariable("LOC:TERMS", header_.terms);
    Names.bindVariable("LOC:SALESREP", header_.salesRep);
    Names.bindVariable("LOC:TAXPERCENT", header_.taxPercent);
    Names.bindVariable("LOC:SUBTOTAL", header_.subtotal);
    Names.bindVariable("LOC:TAX", header_.tax);
    Names.bindVariable("LOC:SHIPPING", header_.shipping);
    Names.bindVariable("LOC:OTHER", header_.other);
    Names.bindVariable("LOC:AMOUNT", header_.amount);
    for (int i = 0; i < 4; ++i) {
      Names.bindVariable("LOC:BILLTO" + std::to_string(i + 1), billToText_[i]);
      Names.bindVariable("LOC:SHIPTO" + std::to_string(i + 1), shipToText_[i]);
    }
    Names.bindVariable("LOC:ITEMID", line_.itemId);
    Names.bindVariable("LOC:LINEDESCRIPTION", line_.description);
    Names.bindVariable("LOC:TAXABLE", taxableMark_);
    Names.bindVariable("LOC:QUANTITY", line_.quantity);
    Names.bindVariable("LOC:UNITPRICE", line_.unitPrice);
    Names.bindVariable("LOC:LINEAMOUNT", line_.amount);
    Names.bindVariable("LOC:TEXT", line_.textValue);
    Names.bindVariable("LOC:SHIPPED", line_.shipped);
    Names.bindVariable("LOC:BACKORDERED", line_.backordered);
    Names.bindVariable("LOC:FULFILLMENT", fulfillmentCaption_);
    Names.bindVariable("LOC:SHIPDATE", shipment_.date);
    Names.bindVariable("LOC:SHIPQUANTITY", shipment_.quantity);
    // The summary line shows the same order or quote under names of its own.
    Names.bindVariable("LOC:SID", header_.id);
    Names.bindVariable("LOC:SNUMBER", header_.number);
    Names.bindVariable("LOC:SBILLTO1", billToText_[0]);
    Names.bindVariable("LOC:SDATE", header_.date);
    Names.bindVariable("LOC:STHIRDDATE", header_.third);
    Names.bindVariable("LOC:SSALESREP", header_.salesRep);
    Names.bindVariable("LOC:SSUBTOTAL", header_.subtotal);
    Names.bindVariable("LOC:STAX", header_.tax);
    Names.bindVariable("LOC:SSHIPPING", header_.shipping);
    Names.bindVariable("LOC:SOTHER", header_.other);
    Names.bindVariable("LOC:SAMOUNT", header_.amount);
    Names.bindVariable("LOC:TOTALSUBTOTAL", grandSubtotal_);
    Names.bindVariable("LOC:TOTALTAX", grandTax_);
    Names.bindVariable("LOC:TOTALSHIPPING", grandShipping_);
    Names.bindVariable("LOC:TOTALOTHER", grandOther_);
    Names.bindVariable("LOC:TOTALAMOUNT", grandAmount_);
  }

  // Reads by customer ID (from the first customer of a range, up to its
  // last) or by customer name, and lists what the format takes.
  ScanResult readDocuments(LONG today) {
    bool byId = CLIP(format().PRINTORDER.view()) == "N";
    // Starts from a cleared record, so customers below a range are read too and turned down by
    // takes.
    CLEAR(Files::HeaderFile());
    return ScanMatching(byId ? Files::CustomerIdKey() : Files::CustomerNameKey(), 0, [&]() -> ScanStep {
      ListedHeader h = Files::Take();
      // Only reading by customer ID can stop here: by name, a customer inside the range may still
      // follow one above it.
      if (byId && bounds_.pastCustomers(h.customerId)) return ScanStep::Stop;
      if (!bounds_.takes(lists_, h.customerId, h.id, h.date, h.number.view())) return ScanStep::Next;
      if (!Files::StateListed(format(), h, today)) return ScanStep::Next;
      // Comes last because it reads the customer file for each document that gets this far.
      if (lists_.hasCustomerUserDefined() && !customerPasses(h.customerId)) return ScanStep::Next;
      list(h);
      return ScanStep::Next;
    });
  }

  // A customer not on file passes no user-defined test.
  bool customerPasses(ULONG customerId) {
    CLEAR(ARCUST);
    ARC.CustomerID = customerId;
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) return false;
    return USERDEFTEST("ARCustUD", "ARLimits", format().LimitID);
  }

  // Copies the document into the bound members, then prints it the way the format asks. Totals are
  // summed only in summary, as detail prints no grand totals.
  void list(const ListedHeader& h) {
    header_ = h;
    billTo_ = BillToBlock(h.customerId, {h.name, h.add1, h.add2, h.city, h.state, h.zip});
    shipTo_ = ShipToBlock(h.shipSame, {h.shipName, h.shipAdd1, h.shipAdd2, h.shipCity, h.shipState, h.shipZip});
    for (std::size_t i = 0; i < 4; ++i) {
      // The bound copies hold at most 60 characters, so a printed address line may be cut while
      // the export takes the full one from billTo_ and shipTo_.
      billToText_[i] = billTo_[i];
      shipToText_[i] = shipTo_[i];
    }
    if (summary_) {
      print("SUMMARY");
      AddExportLine(Files::SummaryLine(h, billTo_[0]));
      totals_.add(Decimal(h.subtotal), Decimal(h.tax), Decimal(h.shipping), Decimal(h.other), Decimal(h.amount));
      return;
    }
    printDetail();
  }

  void printDetail() {
    print("DOCHEADER");
    exportHeader();
    bool shipments = Files::HasShipments && format().SORTDETAILBYJOB == 1;
    // Lines returns a finished list, so reading shipments between two lines cannot disturb the
    // scan behind it.
    for (const ListedLine& l : Files::Lines(header_.id)) {
      printLine(l);
      if (!l.text && shipments) printShipments(l);
    }
    // The bundle's own line gets no shipments; those are read for each component by its detail ID.
    for (const ListedBundle& b : Files::Bundles(header_.id)) {
      printLine(b.line);
      for (const ListedLine& c : b.components) {
        printLine(c);
        if (shipments) printShipments(c);
      }
    }
    print("DOCTOTALS");
    exportTotals();
  }

  // line_ must be set before print, since the names of both the LINE and TEXTLINE bands are tied
  // to it.
  void printLine(const ListedLine& l) {
    line_ = l;
    if (l.text) {
      print("TEXTLINE");
      // Five empty cells put the text in the item column, below the Item ID caption that ends the
      // exported header.
      AddExportLine({"", "", "", "", "", ExportTextCell(l.textValue.view())});
      return;
    }
    taxableMark_ = l.taxable ? "X" : "";
    print("LINE");
    // The eleven cells line up with the last row of exportHeader; the empty one after the
    // description has no caption there either. The taxable mark is printed but not exported.
    AddExportLine({"", "", "", "", "", ExportTextCell(l.itemId.view()), ExportTextCell(l.description.view()), "",
                   number(Decimal::fromDouble(l.quantity, 2)), number(Decimal(l.unitPrice)),
                   number(Decimal(l.amount))});
  }

  // Prints the shipments of one line, then what the line's own record says was shipped and
  // backordered; the total is not summed from the shipments.
  void printShipments(const ListedLine& l) {
    std::vector<ListedShipment> shipments = Files::Shipments(l.detailId);
    for (std::size_t i = 0; i < shipments.size(); ++i) {
      shipment_ = shipments[i];
      fulfillmentCaption_ = i == 0 ? "Fulfillment" : "";
      print("SHIPMENT");
      AddExportLine({"", "", "", "", "", fulfillmentCaption_.str(), "Date:", dateText(shipment_.date), "Quantity:",
                     number(Decimal::fromDouble(shipment_.quantity, 2))});
    }
    // With no shipments there is no total either, so the backordered quantity of an unshipped line
    // does not show.
    if (shipments.empty()) return;
    line_ = l;
    print("SHIPTOTAL");
    AddExportLine({"", "", "", "", "", "", "Total Shipped:", number(Decimal::fromDouble(l.shipped, 2)),
                   "Backordered:", number(Decimal::fromDouble(l.backordered, 2))});
  }

  // Five lines: the captions and values of the header beside the bill-to
  // and ship-to lines, then the line captions.
  void exportHeader() {
    // Captions go by position: 0 above the number, 1 beside the date, 2 above the ID, 3 beside the
    // third date.
    const auto& w = Files::HeaderCaptions;
    auto b = [&](std::size_t i) { return ExportTextCell(billTo_[i]); };
    auto s = [&](std::size_t i) { return ExportTextCell(shipTo_[i]); };
    AddExportLine({"Bill To:", "", "Ship To:", "", "", w[0], w[1], dateText(header_.date), "Ship Via:",
                   ExportTextCell(header_.shipVia.view())});
    AddExportLine({b(0), "", s(0), "", "", ExportTextCell(header_.number.view()), "Date Required:",
                   dateText(header_.required), "Terms:", ExportTextCell(header_.terms.view())});
    AddExportLine({b(1), "", s(1), "", "", w[2], w[3], dateText(header_.third), "Sales Rep:",
                   ExportTextCell(header_.salesRep.view())});
    AddExportLine({b(2), "", s(2), "", "", std::to_string(header_.id), "Description",
                   ExportTextCell(header_.description.view())});
    AddExportLine({b(3), "", s(3), "", "", "Item ID", "Description", "", "Quantity", "Unit Price", "Price"});
  }

  void exportTotals() {
    // Nine empty cells place each caption in the Unit Price column and its value in the Price
    // column.
    const std::vector<std::string> nine(9, "");
    auto add = [&](const std::string& caption, const std::string& value) {
      std::vector<std::string> cells = nine;
      cells.push_back(caption);
      cells.push_back(value);
      AddExportLine(cells);
    };
    add("Subtotal:", number(Decimal(header_.subtotal)));
    add("Tax: " + TRIM(FORMAT(header_.taxPercent, "@n8.3~%~")), number(Decimal(header_.tax)));
    add("Shipping:", number(Decimal(header_.shipping)));
    add("Other:", number(Decimal(header_.other)));
    add("Total:", number(Decimal(header_.amount)));
  }

  // The report names are tied to the grand members, so the sums are copied there before
  // GRANDTOTALS prints.
  void printGrandTotals() {
    grandSubtotal_ = totals_.subtotal;
    grandTax_ = totals_.tax;
    grandShipping_ = totals_.shipping;
    grandOther_ = totals_.other;
    grandAmount_ = totals_.total;
    print("GRANDTOTALS");
    // Pads up to the first amount column so that the sums stand under their headings. Five columns
    // come before Item Subtotal for orders and six for quotes, which also list Expires.
    std::vector<std::string> cells(Files::SummaryAmountColumn, "");
    for (const Decimal* d : {&totals_.subtotal, &totals_.tax, &totals_.shipping, &totals_.other, &totals_.total}) {
      cells.push_back(number(*d));
    }
    AddExportLine(cells);
  }

public:
  // Public, like dateText, because the file sets build their summary cells with both. It shows two
  // decimals, so a unit price stored with more is shortened in the export.
  static std::string number(const Decimal& value) { return TRIM(FORMAT(value, "@n-19.2")); }
  // Day 0 means no date and gives an empty cell.
  static std::string dateText(LONG date) { return date == 0 ? std::string() : TRIM(FORMAT(date, "@d01b")); }

private:
  FormatListRows lists_;
  DocumentBounds bounds_;
  bool summary_ = false;
  STRING<40> title_;
  ListedHeader header_;
  AddressBlock billTo_, shipTo_;
  STRING<60> billToText_[4], shipToText_[4];
  ListedLine line_;
  STRING<3> taxableMark_;
  STRING<20> fulfillmentCaption_;
  ListedShipment shipment_;
  ListingGrandTotals totals_;
  DECIMAL<15, 2> grandSubtotal_, grandTax_, grandShipping_, grandOther_, grandAmount_;
};

}  // namespace kv
