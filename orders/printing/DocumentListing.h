// What the sales order and price quote listings share: their format's
// selection restated in parameter lines, the bounds it sets, which states
// of an order or a quote it takes, and the bill-to and ship-to lines of a
// listed document.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// The texts a listing's parameter lines are made of.
struct DocumentListingWords {
  std::string_view menuPath;   // "Sales > Sales Order > Reports > Sales Order Listing"
  std::string_view ids;        // "Order IDs"
  std::string_view numbers;    // "Order Numbers"
  std::string_view date;       // "Order Date"
  std::string_view dates;      // "Order Dates"
  std::array<std::string_view, 3> states;  // "Includes Open Sales Orders" ...
  std::string_view fulfillment;  // "Includes Fulfillment Detail"; "" for a listing without
};

// The lines in order, each of up to 100 characters, with the bounds as the
// format stores them; `caption` names a customer's user-defined field 1 to
// 15.
std::vector<std::string> DocumentListingParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                                       const DocumentListingWords& words,
                                                       const std::function<std::string(ULONG)>& caption);

// The bounds a format sets for its run. An empty "To" of the customers, the
// IDs or the numbers sets no upper bound; an empty last date is today plus
// 1000 days.
struct DocumentBounds {
  BYTE customers = 0;  // 0 all, 1 range, 2 list
  ULONG customerFrom = 0, customerTo = 0;
  bool customerToOpen = false;
  bool ids = false;
  ULONG idFrom = 0, idTo = 0;
  bool idToOpen = false;
  bool dates = false;
  LONG dateFrom = 0, dateTo = 0;
  bool numbers = false;
  std::string numberFrom, numberTo;
  bool numberToOpen = false;

  static DocumentBounds Of(const ARLIMITSRecord& format, LONG today);
  // Whether a customer ID lies above the range (reading by customer ID
  // stops there).
  bool pastCustomers(ULONG customerId) const;
  // The customer range or list, the IDs, dates and numbers.
  bool takes(const FormatListRows& lists, ULONG customerId, ULONG id, LONG date, std::string_view number) const;
};

// Order states: 0 and 1 open, 2 partly fulfilled, 3 fulfilled, each
// listed when its box is ticked; any other state always.
bool OrderStateListed(const ARLIMITSRecord& format, BYTE status);

// Quote states: current (expiring today or later, or never, while not
// converted), expired (expired before today, whatever its status),
// converted (status 2 or more). A quote is listed only when every state it
// is in is ticked.
bool QuoteStateListed(const ARLIMITSRecord& format, BYTE status, LONG expires, LONG today);

// The four lines of an address block, empty lines closed up.
using AddressBlock = std::array<std::string, 4>;

struct DocumentAddress {
  std::string_view name, line1, line2, city, state, zip;
};

// "(7) Name" (the name alone without a customer ID), the two address lines
// and the city line.
AddressBlock BillToBlock(ULONG customerId, const DocumentAddress& address);
// "Same" alone when the goods go to the bill-to address.
AddressBlock ShipToBlock(bool sameAsBillTo, const DocumentAddress& address);
// "City, ST  ZIP", or "ST  ZIP" without a city.
std::string CityLine(std::string_view city, std::string_view state, std::string_view zip);

}  // namespace kv
