// PrintBackorderList: the backorder listing of the format whose ID
// REPORTFILTER holds: every backordered line of the orders not completely
// filled, within the format's customer, order and item ranges, grouped by
// customer name, customer ID or item (one item in one unit a group, with
// its total). The selection prints in the page footer and ends the export.
#include <string>
#include <vector>

#include "frame/ExportCells.h"
#include "frame/FileErrorWarning.h"
#include "orders/printing/BackorderQueue.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/SavedFormatReport.h"

namespace kv {

namespace PrintBackorderListInternal {

// The limit counts the label too: "Report Title: " takes 14 characters, so at most 86 of the title
// itself remain.
constexpr std::size_t ParameterLineLength = 100;

std::string plainNumber(const DECIMAL<15, 2>& value) { return LTRIM(FORMAT(Decimal(value), "@n_15")); }

// The selection as the format stores it (an open "To" shows as 0 or blank).
std::vector<std::string> parameterLines(const ARLIMITSRecord& f) {
  std::vector<std::string> lines{"Sales > Sales Order > Reports > Backorder Listing",
                                 "Report Title: " + CLIP(f.ReportTitle.view())};
  // Each range adds its line only when its flag is exactly 1, so a range that was not selected is
  // not mentioned at all.
  if (f.SELECTEDCUSTOMERS == 1) {
    lines.push_back("Customers from " + std::to_string(f.CUSTOMERFROM) + " to " + std::to_string(f.CUSTOMERTO));
  }
  if (f.SELECTEDREF == 1) lines.push_back("Order IDs from " + plainNumber(f.REFFROM) + " to " + plainNumber(f.REFTO));
  if (f.SELECTEDJOBS == 1) {
    lines.push_back("Items from " + CLIP(f.JobFrom.view()) + " to " + CLIP(f.JobTo.view()));
  }
  for (std::string& line : lines) line = line.substr(0, ParameterLineLength);
  return lines;
}

// WalkBackorders gets this function as its description lookup. It works in the shared INMASTER
// buffer, so a record standing there before is lost, and an item that cannot be fetched gives an
// empty text with no message from here.
std::string itemDescription(const std::string& itemId) {
  CLEAR(INMASTER);
  INM.ItemID = itemId;
  if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) return {};
  return CLIP(INM.Description.view());
}

// Four decimals with the padding trimmed off, so 12.5 goes into the export as "12.5000".
std::string quantityText(const Decimal& quantity) { return TRIM(FORMAT(quantity, "@n-17.4")); }

// The report is its own listing sink: TakeFormat hands itself to WalkBackorders, which calls back
// heading, line and itemTotal. Each of these first fills the members that are bound to report
// names, then prints its band and adds the matching export row, so the page and the export stay in
// step.
class BackorderReport : public SavedFormatReport, private BackorderListingSink {
public:
  BackorderReport() : SavedFormatReport("PrintBackorderList", "zunar$zunarsorpt", 140, "Backorder List.pdf") {
    OffersExport = true;
    AddFile(RELATE::ORHEADER);
    AddFile(RELATE::ORDETAIL);
    AddFile(RELATE::INMASTER);
    AddFile(RELATE::USERFILE);
    // The names from here on are tied to members of this object, so a callback changes what a band
    // shows by assigning the member before it prints.
    Names.bindVariable("REPORTTITLE", title_);
    Names.bindVariable("LOC:ITEMHEADING", itemHeading_);
    Names.bindVariable("LOC:DESCRIPTIONHEADING", descriptionHeading_);
    Names.bindVariable("LOC:HEADERTITLE", headerTitle_);
    Names.bindVariable("LOC:TOTALTITLE", totalTitle_);
    Names.bindVariable("LOC:TOTALQUANTITY", totalQuantity_);
    Names.bindVariable("LOC:QORDERID", row_.QORDERID);
    Names.bindVariable("LOC:QDATE", row_.QDATE);
    Names.bindVariable("LOC:QORDERDESCRIPTION", row_.QORDERDESCRIPTION);
    Names.bindVariable("LOC:QSALESREP", row_.QSALESREP);
    Names.bindVariable("LOC:QITEMID", row_.QITEMID);
    Names.bindVariable("LOC:QDESCRIPTION", row_.QDESCRIPTION);
    Names.bindVariable("LOC:QCUSTOMERSTRING", row_.QCUSTOMERSTRING);
    Names.bindVariable("LOC:QUNITNAME", row_.QUNITNAME);
    Names.bindVariable("LOC:QQUANTITY", row_.QQUANTITY);
    // The item grouping's line band shows the same row under names of its
    // own.
    Names.bindVariable("LOC:IQORDERID", row_.QORDERID);
    Names.bindVariable("LOC:IQDATE", row_.QDATE);
    Names.bindVariable("LOC:IQORDERDESCRIPTION", row_.QORDERDESCRIPTION);
    Names.bindVariable("LOC:IQSALESREP", row_.QSALESREP);
    Names.bindVariable("LOC:IQCUSTOMERSTRING", row_.QCUSTOMERSTRING);
    Names.bindVariable("LOC:IQUNITNAME", row_.QUNITNAME);
    Names.bindVariable("LOC:IQQUANTITY", row_.QQUANTITY);
  }

protected:
  // The steps depend on each other: the rows are collected and sorted before they are walked, and
  // printOrder_ is set before the walk because line chooses its band by it.
  void TakeFormat() override {
    setParameterLines(parameterLines(format()));
    printOrder_ = CLIP(format().PRINTORDER.view());
    BackorderQueue queue;
    ScanResult scan = CollectBackorders(BackorderBounds::Of(format()), queue);
    // A failed scan is told and ends the method here, before a band prints or an export line is
    // added, so a partly filled queue is not listed.
    if (scan.failed()) {
      FileErrorWarningText(35, "ORHeader");
      return;
    }
    SortBackorders(queue, printOrder_);
    title_ = BackorderListingTitle(printOrder_);
    // Only "I" means grouping by item. The item then stands in the group heading, so the item
    // column shows the customer and the description column has no heading; other values keep the
    // item columns.
    bool byItem = printOrder_ == "I";
    itemHeading_ = byItem ? "Customer" : "Item ID";
    descriptionHeading_ = byItem ? "" : "Item Description";
    RXQUEUE.Free();
    AddExportLine({ExportTextCell(CompanyName.view())});
    AddExportLine({ExportTextCell(title_.view())});
    AddExportLine({""});
    AddExportLine({"Order ID", "Date", "Order Description", "Sales Rep", "Item ID", "Item Description", "Unit Name",
                   "Quantity Backordered"});
    WalkBackorders(queue, printOrder_, itemDescription, *this);
  }

  // Counts all the records of the order file, not just those the format selects. Close runs only
  // after an Open that succeeded, so the two stay paired.
  long long RecordsAsked() override {
    bool opened = RELATE::ORHEADER.Open() == Level::Benign;
    long long orders = RECORDS(ORHEADER);
    if (opened) RELATE::ORHEADER.Close();
    return orders;
  }

private:
  void heading(const std::string& title) override {
    headerTitle_ = title;
    print("HEADING");
    AddExportLine({ExportTextCell(title)});
  }

  // The row is copied into row_ because the bound names point at the fields of that member and not
  // at the caller's row; the copy must come before print.
  void line(const BackorderQueueRow& row) override {
    row_ = row;
    bool byItem = printOrder_ == "I";
    print(byItem ? "ITEMDETAIL" : "CUSTDETAIL");
    // A zero date means no date here and leaves the export cell empty.
    std::string date = row.QDATE == 0 ? std::string() : TRIM(FORMAT(row.QDATE, "@d01b"));
    // Eight cells, in the order of the column titles that TakeFormat adds. Grouped by item, the
    // fifth holds the customer and the sixth stays empty, so the unit and quantity keep their
    // columns.
    AddExportLine({std::to_string(row.QORDERID), date, ExportTextCell(row.QORDERDESCRIPTION.view()),
                   ExportTextCell(row.QSALESREP.view()),
                   ExportTextCell(byItem ? row.QCUSTOMERSTRING.view() : row.QITEMID.view()),
                   byItem ? std::string() : ExportTextCell(row.QDESCRIPTION.view()), ExportTextCell(row.QUNITNAME.view()),
                   quantityText(Decimal(row.QQUANTITY))});
  }

  // The empty cells place the title in the sixth column and the total in the eighth, below the
  // quantities it sums up.
  void itemTotal(const std::string& title, const Decimal& quantity) override {
    totalTitle_ = title;
    totalQuantity_ = quantity;
    print("TOTALS");
    AddExportLine({"", "", "", "", "", ExportTextCell(title), "", quantityText(quantity)});
  }

  // Set by TakeFormat and read again by line for each row, so it must not change during the walk.
  std::string printOrder_;
  STRING<40> title_;
  STRING<20> itemHeading_, descriptionHeading_;
  STRING<65> headerTitle_, totalTitle_;
  DECIMAL<15, 4> totalQuantity_;
  BackorderQueueRow row_;
};

}  // namespace PrintBackorderListInternal

void PrintBackorderList() {
  PrintBackorderListInternal::BackorderReport report;
  report.Run();
}

KV_INTERNAL_PROCEDURE(PrintBackorderList);

}  // namespace kv
