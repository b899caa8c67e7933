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
#include "platform/runtime/Decimal.h"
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

// The files a fill uses, open for its run; one that cannot be opened is
// told ("Error Accessing ORPHead") and the fill goes on without it.
class OpenedPrintFiles {
public:
  OpenedPrintFiles(std::initializer_list<std::pair<File*, const char*>> files);
  ~OpenedPrintFiles();
  OpenedPrintFiles(const OpenedPrintFiles&) = delete;
  OpenedPrintFiles& operator=(const OpenedPrintFiles&) = delete;

private:
  std::vector<File*> opened_;
};

// One byte's count raised by one: 255 becomes 0.
BYTE RaisedPrintCount(BYTE count);

}  // namespace kv
