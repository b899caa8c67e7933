// The run the column listings share (name, phone, address), on the
// customer-list run (CustomerFormatRun.h): it gathers the customers the
// format selects, sorts them by name (order "N", letter case not
// counted, as the name key reads them) or number ("I"),
// and prints them in columns running down, page by page: full pages while
// more than a page remains, then a last page with balanced columns. Each
// printed entry adds its export lines, so every customer is exported once,
// in printing order. The previewer offers the export besides the PDF and
// the mail.
//
// A member says its procedure, layout, title, column shape and export
// heading, and what one entry shows and exports.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/customers/CustomerFormatRun.h"

namespace kv {

// One selected customer as the listings keep it.
struct CustomerListEntry {
  ULONG id = 0;
  std::string name;
  std::string phone;
  std::string extension;
  std::string fax;
  std::string address;
  std::string address2;
  std::string city;
  std::string state;
  std::string zip;
};

// The columns of a listing's page and the size of one entry's cell, in
// thousandths of an inch.
struct ListingShape {
  int columns = 1;
  int rowsPerPage = 1;
  int cellWidth = 0;
  int rowHeight = 0;
};

// Export lines: each line's columns joined by tabs.
void QueueExportLine(const std::vector<std::string>& columns);

class CustomerListingRun : public CustomerFormatRun {
public:
  CustomerListingRun(std::string procedure, std::string module, int number, std::string title, ListingShape shape);

protected:
  // ---- what each member says ----
  // The export's column heading, after the company name and title.
  virtual std::vector<std::string> ExportHeading() const = 0;
  // Sets the entry band's variables for one entry.
  virtual void ShowEntry(const CustomerListEntry& entry) = 0;
  // The export lines of one printed entry.
  virtual void ExportEntry(const CustomerListEntry& entry) = 0;

  void PrintCustomers(const ARLIMITSRecord& format, const FormatListRows& lists) override;

private:
  std::vector<CustomerListEntry> gather(const ARLIMITSRecord& format, const FormatListRows& lists);
  void printEntries(const std::vector<CustomerListEntry>& entries);

  std::string title_;
  ListingShape shape_;
};

}  // namespace kv
