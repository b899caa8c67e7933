/*
 * Turns a saved format into the text and the tests that a sales order or price quote listing runs
 * on. The same record is read twice: once into the parameter lines shown to the reader, and once
 * into DocumentBounds, whose takes judges each document. The state tests stand apart from the
 * bounds because orders and quotes read the same three boxes differently. The address functions
 * build four-line blocks with the gaps closed up.
 */
#include "orders/printing/DocumentListing.h"

#include <algorithm>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/AgingParameterLines.h"

namespace kv {

namespace DocumentListingInternal {

constexpr std::size_t ParameterLineLength = 100;
constexpr LONG OpenDateDays = 1000;

// A negative value becomes 0, so -5 as an upper ID bound ends up meaning no upper bound in
// DocumentBounds::Of.
ULONG wholeNumber(const DECIMAL<15, 2>& value) {
  long long n = Decimal(value).toInt64();
  return n < 0 ? 0 : static_cast<ULONG>(n);
}

std::string dateText(LONG date) { return date == 0 ? std::string() : TRIM(FORMAT(date, "@d01b")); }

// While line 2 is empty (twice at most) lines 3 and 4 move up; then an
// empty line 3 takes line 4.
AddressBlock closedUp(AddressBlock block) {
  for (int pass = 0; pass < 2 && block[1].empty(); ++pass) {
    block[1] = block[2];
    block[2] = block[3];
    block[3].clear();
  }
  if (block[2].empty()) {
    block[2] = block[3];
    block[3].clear();
  }
  return block;
}

}  // namespace DocumentListingInternal


std::vector<std::string> DocumentListingParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                       const DocumentListingWords& words,
                                                       const std::function<std::string(ULONG)>& caption) {
  std::vector<std::string> lines{std::string(words.menuPath), "Report Title: " + CLIP(f.ReportTitle.view())};
  AddCustomerSelectionLine(lines, f, lists);
  if (f.SELECTEDREF == 1) {
    lines.push_back(std::string(words.ids) + " from " + std::to_string(DocumentListingInternal::wholeNumber(f.REFFROM)) + " to " +
                    std::to_string(DocumentListingInternal::wholeNumber(f.REFTO)));
  }
  if (f.CHANGEORDERS == 1) {
    lines.push_back(std::string(words.numbers) + " from " + CLIP(f.NameFrom.view()) + " to " + CLIP(f.NameTo.view()));
  }
  if (f.SELECTEDDATES == 1) {
    if (f.DATEFROM == f.DATETO) {
      lines.push_back(std::string(words.date) + ": " + DocumentListingInternal::dateText(f.DATEFROM));
    } else {
      lines.push_back(std::string(words.dates) + " between " + DocumentListingInternal::dateText(f.DATEFROM) + " and " + DocumentListingInternal::dateText(f.DATETO));
    }
  }
  // The order matches words.states, so a box and its text share an index.
  const BYTE ticked[] = {f.PAYSTATUSOPEN, f.PAYSTATUSREADY, f.PAYSTATUSPAID};
  for (std::size_t i = 0; i < 3; ++i) {
    if (ticked[i] == 1) lines.push_back(std::string(words.states[i]));
  }
  if (!words.fulfillment.empty() && f.SORTDETAILBYJOB == 1) lines.push_back(std::string(words.fulfillment));
  ParameterSources sources;
  sources.userDefinedCaption = [&](bool, ULONG number) { return caption(number); };
  for (const UserDefinedListRow& row : lists.userDefined) {
    if (!row.job) lines.push_back(UserDefinedParameterLine(row, sources));
  }
  // The cut comes last so that it also covers the customer selection and user-defined lines.
  for (std::string& line : lines) line = line.substr(0, std::min(line.size(), DocumentListingInternal::ParameterLineLength));
  return lines;
}

DocumentBounds DocumentBounds::Of(const ARLIMITSRecord& f, LONG today) {
  DocumentBounds b;
  b.customers = f.SELECTEDCUSTOMERS;
  b.customerFrom = f.CUSTOMERFROM;
  b.customerTo = f.CUSTOMERTO;
  b.customerToOpen = f.CUSTOMERTO == 0;
  b.ids = f.SELECTEDREF == 1;
  b.idFrom = DocumentListingInternal::wholeNumber(f.REFFROM);
  b.idTo = DocumentListingInternal::wholeNumber(f.REFTO);
  b.idToOpen = b.idTo == 0;
  b.dates = f.SELECTEDDATES == 1;
  b.dateFrom = f.DATEFROM;
  // The last date is always set, so dates need no open flag: with no end date and 80000 as today,
  // the bound is 81000.
  b.dateTo = f.DATETO == 0 ? today + DocumentListingInternal::OpenDateDays : LONG(f.DATETO);
  b.numbers = f.CHANGEORDERS == 1;
  b.numberFrom = CLIP(f.NameFrom.view());
  b.numberTo = CLIP(f.NameTo.view());
  b.numberToOpen = b.numberTo.empty();
  return b;
}

// True only for a range with an upper end. A customer list gives false, so it never ends the
// reading early.
bool DocumentBounds::pastCustomers(ULONG customerId) const {
  return customers == 1 && !customerToOpen && customerId > customerTo;
}

bool DocumentBounds::takes(const FormatListRows& lists, ULONG customerId, ULONG id, LONG date,
                           std::string_view number) const {
  if (customers == 1 && (customerId < customerFrom || pastCustomers(customerId))) return false;
  if (customers == 2 && lists.customers.count(customerId) == 0) return false;
  if (ids && (id < idFrom || (!idToOpen && id > idTo))) return false;
  if (dates && (date < dateFrom || date > dateTo)) return false;
  // Numbers are compared as text, character by character: with bounds 100 to 200, number 1500 is
  // taken because it sorts between them, and 90 is not.
  if (numbers) {
    std::string text = CLIP(number);
    if (text < numberFrom || (!numberToOpen && text > numberTo)) return false;
  }
  return true;
}

bool OrderStateListed(const ARLIMITSRecord& f, BYTE status) {
  switch (status) {
    case 0:
    case 1: return f.PAYSTATUSOPEN == 1;
    case 2: return f.PAYSTATUSREADY == 1;
    case 3: return f.PAYSTATUSPAID == 1;
    default: return true;
  }
}

bool QuoteStateListed(const ARLIMITSRecord& f, BYTE status, LONG expires, LONG today) {
  // Converted and expired can both hold: status 2 with an expiry of yesterday needs both the
  // PAYSTATUSREADY and the PAYSTATUSPAID box. An expiry of 0 never passes, and a quote expiring
  // today is still current.
  bool converted = status >= 2;
  bool expired = expires != 0 && expires < today;
  bool current = !converted && !expired;
  if (current && f.PAYSTATUSOPEN != 1) return false;
  if (expired && f.PAYSTATUSREADY != 1) return false;
  if (converted && f.PAYSTATUSPAID != 1) return false;
  return true;
}

std::string CityLine(std::string_view city, std::string_view state, std::string_view zip) {
  // Without state and zip too, the trim leaves an empty line, which closedUp treats as a gap.
  if (CLIP(city).empty()) return LTRIM(CLIP(state) + "  " + CLIP(zip));
  return CLIP(city) + ", " + CLIP(state) + "  " + CLIP(zip);
}

AddressBlock BillToBlock(ULONG customerId, const DocumentAddress& a) {
  std::string first = customerId == 0 ? CLIP(a.name) : "(" + std::to_string(customerId) + ") " + CLIP(a.name);
  return DocumentListingInternal::closedUp({first, CLIP(a.line1), CLIP(a.line2), CLIP(CityLine(a.city, a.state, a.zip))});
}

AddressBlock ShipToBlock(bool sameAsBillTo, const DocumentAddress& a) {
  if (sameAsBillTo) return {"Same", "", "", ""};
  return DocumentListingInternal::closedUp({CLIP(a.name), CLIP(a.line1), CLIP(a.line2), CLIP(CityLine(a.city, a.state, a.zip))});
}

}  // namespace kv
