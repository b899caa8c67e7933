/*
 * Walks ARCUST along the name or number key from the start of the range, stops at the first
 * customer past its end, and puts each one between through the list, switch and user-defined
 * tests. All these steps share the ARCUST buffer, so take must copy what it wants to keep before
 * the next NEXT. The rest turns the format into parameter lines and builds address texts.
 */
#include "reports/customers/CustomerListSelection.h"

#include <algorithm>
#include <cctype>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/UserDefinedCaption.h"
#include "reports/formats/FormatKinds.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

namespace CustomerListSelectionInternal {

constexpr BYTE ByRange = 1;
constexpr BYTE ByList = 2;
constexpr int EndOfFile = 33;
constexpr std::size_t FirstLineLength = 150;
constexpr std::size_t LineLength = 100;

std::string upper(std::string_view text) {
  std::string out = CLIP(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

bool byNumber(const ARLIMITSRecord& f) { return f.PRINTORDER.str() == "I"; }

void startReading(const ARLIMITSRecord& f) {
  // Without a range the cleared key value stays, so the reading starts from a blank name or number
  // zero.
  CLEAR(ARCUST);
  bool range = f.SELECTEDCUSTOMERS == ByRange;
  if (byNumber(f)) {
    if (range) ARC.CustomerID = f.CUSTOMERFROM;
    SET(ARC.KEYCUSTOMERID, ARC.KEYCUSTOMERID);
  } else {
    if (range) ARC.CustomerName = f.NameFrom.view();
    SET(ARC.KEYCUSTOMERNAME, ARC.KEYCUSTOMERNAME);
  }
}

// A list or an unlimited format reads to the end of the file. With a name range ending at "Smith",
// "SMITH" still passes but "Smith Co" ends the reading, because a longer text sorts after its own
// beginning.
bool pastRange(const ARLIMITSRecord& f) {
  if (f.SELECTEDCUSTOMERS != ByRange) return false;
  if (byNumber(f)) return ARC.CustomerID > f.CUSTOMERTO;
  return upper(ARC.CustomerName.view()) > upper(f.NameTo.view());
}

bool passes(const ARLIMITSRecord& f, const FormatListRows& lists, bool userDefined) {
  ARLIMITSRecord copy = f;
  CustomerListFormat format(copy);
  if (f.SELECTEDCUSTOMERS == ByList && lists.customers.count(ARC.CustomerID) == 0) return false;
  if (format.MailingListOnly() == 1 && ARC.MAILINGLIST == 0) return false;
  if (format.SkipInactive() != 0 && ARC.Active == 0) return false;
  // USERDEFTEST runs only for a format with customer user-defined limits, and only once the
  // customer has passed the tests above.
  return !userDefined || USERDEFTEST("ARCustUD", "ARLimits", f.LimitID);
}

std::string held(std::string line, std::size_t length) { return line.size() > length ? line.substr(0, length) : line; }

}  // namespace CustomerListSelectionInternal

bool SelectListCustomers(const ARLIMITSRecord& format, const FormatListRows& lists, const std::function<void()>& take) {
  using namespace CustomerListSelectionInternal;
  bool userDefined = lists.hasCustomerUserDefined();
  startReading(format);
  for (;;) {
    NEXT(ARCUST);
    // Customers taken before a failed read have already been handed on; the false result does not
    // take them back.
    if (ERRORCODE() != 0) return ERRORCODE() == EndOfFile;
    if (pastRange(format)) return true;
    if (passes(format, lists, userDefined)) take();
  }
}

std::vector<std::string> CustomerListParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                    const std::vector<std::string>& extra) {
  using namespace CustomerListSelectionInternal;
  std::vector<std::string> lines;
  lines.push_back("Accounts Receivable > Reports > Customer Lists");
  lines.push_back("Report Title: " + CLIP(f.ReportTitle.view()));
  lines.push_back(byNumber(f) ? "Sort by Customer Number" : "Sort by Customer Name");
  if (f.SELECTEDCUSTOMERS == ByRange) {
    std::string from = byNumber(f) ? std::to_string(f.CUSTOMERFROM) : CLIP(f.NameFrom.view());
    std::string to = byNumber(f) ? std::to_string(f.CUSTOMERTO) : CLIP(f.NameTo.view());
    lines.push_back("Customers from " + from + " to " + to);
  } else if (f.SELECTEDCUSTOMERS == ByList) {
    std::string line = "Customers:";
    for (ULONG id : lists.customersInOrder) line += " " + std::to_string(id);
    lines.push_back(CutListLine(line));
  }
  lines.insert(lines.end(), extra.begin(), extra.end());
  for (const UserDefinedListRow& row : lists.userDefined) {
    if (row.job) continue;
    // UserDefinedCaption is asked only for fields 1 to 15; field 0 or 16 gives the bare heading
    // without its value.
    if (row.field < 1 || row.field > 15) {
      lines.push_back("Customer User Defined:");
      continue;
    }
    lines.push_back("Customer User Defined: " + UserDefinedCaption("ARCust", row.field) + " = " + row.value);
  }
  // Cutting comes last so that the lines from extra are held to the limit too.
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = held(lines[i], i == 0 ? FirstLineLength : LineLength);
  return lines;
}

std::string ListingCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  if (!TRIM(city).empty()) return CLIP(city) + ", " + CLIP(state) + " " + CLIP(zip);
  // With the state blank as well, LTRIM drops the space left before the ZIP.
  return LTRIM(CLIP(state) + " " + CLIP(zip));
}

// With count 3, "12 Main St", "" and "Springfield, IL 62701" become the address, the city line and
// a blank. Count is a minimum: surplus filled lines are kept.
std::vector<std::string> ClosedUpLines(const std::vector<std::string>& lines, std::size_t count) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (!TRIM(line).empty()) out.push_back(CLIP(line));
  }
  out.resize(std::max(count, out.size()));
  return out;
}

}  // namespace kv
