/*
 * Prints in two steps: the selected customers are first copied from the ARCUST buffer into a
 * vector, then sorted and laid out, because ListingPages needs the total before it can share them
 * out over columns. The export queue RXQUEUE fills alongside, with four heading lines before the
 * first page and each entry's lines right after its band is printed.
 */
#include "reports/customers/CustomerListing.h"

#include <algorithm>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "reports/customers/CustomerListSelection.h"
#include "reports/customers/ListingColumns.h"

namespace kv {

namespace CustomerListingInternal {

CustomerListEntry entryOfCustomer() {
  CustomerListEntry e;
  e.id = ARC.CustomerID;
  e.name = CLIP(ARC.CustomerName.view());
  e.phone = CLIP(ARC.Phone.view());
  e.extension = CLIP(ARC.Extension.view());
  e.fax = CLIP(ARC.Fax.view());
  e.address = CLIP(ARC.Address.view());
  e.address2 = CLIP(ARC.Address2.view());
  e.city = CLIP(ARC.City.view());
  e.state = CLIP(ARC.State.view());
  e.zip = CLIP(ARC.Zip.view());
  return e;
}

// Any other order leaves the entries as they were read, which is by name. The sort is stable, so
// customers with equal names also stay in reading order.
void sortEntries(std::vector<CustomerListEntry>& entries, const std::string& order) {
  if (order == "N") {
    std::stable_sort(entries.begin(), entries.end(), [](const CustomerListEntry& a, const CustomerListEntry& b) {
      return UPPER(a.name) < UPPER(b.name);
    });
  } else if (order == "I") {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CustomerListEntry& a, const CustomerListEntry& b) { return a.id < b.id; });
  }
}

}  // namespace CustomerListingInternal

// Tabs go only between columns, so one blank column queues an empty line, the spacer
// PrintCustomers puts under the title.
void QueueExportLine(const std::vector<std::string>& columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) line += (i ? "\t" : "") + columns[i];
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

CustomerListingRun::CustomerListingRun(std::string procedure, std::string module, int number, std::string title,
                                       ListingShape shape)
    : CustomerFormatRun(std::move(procedure), std::move(module), number), title_(std::move(title)), shape_(shape) {
  OffersExport = true;
}

void CustomerListingRun::PrintCustomers(const ARLIMITSRecord& format, const FormatListRows& lists) {
  using namespace CustomerListingInternal;
  // RXQUEUE is shared, so lines left in it must go before this run's heading is queued.
  RXQUEUE.Free();
  QueueExportLine({CLIP(CompanyName.view())});
  QueueExportLine({title_});
  QueueExportLine({""});
  QueueExportLine(ExportHeading());
  std::vector<CustomerListEntry> entries = gather(format, lists);
  sortEntries(entries, format.PRINTORDER.str());
  printEntries(entries);
}

std::vector<CustomerListEntry> CustomerListingRun::gather(const ARLIMITSRecord& format, const FormatListRows& lists) {
  using namespace CustomerListingInternal;
  std::vector<CustomerListEntry> entries;
  SelectListCustomers(format, lists, [&] { entries.push_back(entryOfCustomer()); });
  return entries;
}

// Each entry is the entry band placed in its cell of the page's detail
// area; a page ends when its cells are printed.
void CustomerListingRun::printEntries(const std::vector<CustomerListEntry>& entries) {
  Report& r = report();
  ReportControl& band = r["?DETAIL"];
  for (const std::vector<ListingCell>& page : ListingPages(entries.size(), shape_.columns, shape_.rowsPerPage)) {
    for (const ListingCell& cell : page) {
      const CustomerListEntry& entry = entries[cell.entry];
      // The band's variables and position must both be set before r.print. With an area x of 250
      // and cells 2500 wide, column 2 starts at 250 + 2 * 2500 = 5250.
      ShowEntry(entry);
      band.x = r.area.x + cell.column * shape_.cellWidth;
      band.y = r.area.y + cell.row * shape_.rowHeight;
      r.print(band.number());
      ExportEntry(entry);
    }
    r.endPage();
  }
}

}  // namespace kv
