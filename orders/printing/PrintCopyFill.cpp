/*
 * Turns a document's lines and bundles into flat, sorted print rows and stores them as one user's
 * print copy. ReplaceUsersPrintCopy is the outer frame: it starts the transaction, deletes the
 * user's old rows, runs the caller's callback and then commits or rolls back. AddPrintCopy inserts
 * a single document and neither starts nor ends a transaction, so it relies on that frame to undo
 * a half-written copy. The files are reached through the twin and their shared buffers, and
 * failures are read from ERRORCODE right after each operation.
 */
#include "orders/printing/PrintCopyFill.h"

#include <algorithm>
#include <array>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintCopyFillInternal {

// The lines under the company name: both address lines, then the city and
// phone lines; a missing address line lets the others move up.
std::array<std::string, 4> packedCompanyLines(const std::string& address1, const std::string& address2,
                                             const std::string& cityLine, const std::string& phoneLine) {
  // At most four lines are collected, which is what the array holds. Without a second address the
  // result is address, city, phone and an empty fourth line; the city and phone lines are added
  // even when they are empty.
  std::vector<std::string> lines;
  if (!address1.empty()) lines.push_back(address1);
  if (!address2.empty()) lines.push_back(address2);
  lines.push_back(cityLine);
  lines.push_back(phoneLine);
  std::array<std::string, 4> packed;
  std::copy(lines.begin(), lines.end(), packed.begin());
  return packed;
}

std::string cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, std::min(width, text.size())));
}

// ERROR() speaks of the latest file operation, so this must be called before another one runs, the
// rollback included.
void tellWriteFailure(std::string_view name, std::string_view what) {
  MESSAGE(CLIP(ERROR()) + " " + std::string(what) + " " + std::string(name), "", Icon::Hand);
}

}  // namespace PrintCopyFillInternal

// `components` runs parallel to `bundles` and needs an entry for each of them, an empty one where
// a bundle has no components.
std::vector<PrintCopyLine> FlattenedPrintLines(const std::vector<PrintCopyLine>& plain,
                                               const std::vector<PrintCopyBundle>& bundles,
                                               const std::vector<std::vector<PrintCopyLine>>& components) {
  std::vector<PrintCopyLine> lines = plain;
  for (std::size_t b = 0; b < bundles.size(); ++b) {
    const PrintCopyBundle& bundle = bundles[b];
    const std::vector<PrintCopyLine>& parts = components[b];
    PrintCopyLine row;
    row.itemID = bundle.itemID;
    row.description = bundle.description;
    row.quantity = bundle.quantity;
    row.unitPrice = bundle.unitPrice;
    row.amount = bundle.amount;
    row.locationID = bundle.locationID;
    row.binID = bundle.binID;
    row.sequenceNo = BundleWithoutComponentsSequence;
    // The bundle takes the lowest number among its components: with 7 and 5 it gets 5 and sorts to
    // that place. With no components the starting value stands.
    for (const PrintCopyLine& part : parts) row.sequenceNo = std::min(row.sequenceNo, part.sequenceNo);
    lines.push_back(row);
    if (!bundle.itemised) continue;
    // The component is taken by value, so the caller's lists stay unchanged.
    for (PrintCopyLine part : parts) {
      // The three blanks count towards the 60 characters, leaving 57 for the description.
      part.description = PrintCopyFillInternal::cut("   " + part.description, 60);
      // The price and amount stand on the bundle's row alone, so an itemised bundle does not show
      // its value twice; the component keeps its quantity, location and sequence number.
      part.unitPrice = 0;
      part.amount = Decimal();
      part.discount = Decimal();
      part.unitName.clear();
      part.taxable = 0;
      part.costCode.clear();
      lines.push_back(part);
    }
  }
  // Rows of one number keep the order they were added in: a bundle stands
  // before its first component.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const PrintCopyLine& a, const PrintCopyLine& b) { return a.sequenceNo < b.sequenceNo; });
  return lines;
}

// The two blanks before the zip are added in every case, so three blank inputs give a blank line
// and not an empty string.
std::string PrintCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  std::string line = TRIM(city).empty() ? CLIP(state) : CLIP(city) + ", " + CLIP(state);
  return line + "  " + CLIP(zip);
}

PackedAddress PackAddress(std::string_view address1, std::string_view address2, std::string_view cityLine,
                          std::size_t width) {
  using PrintCopyFillInternal::cut;
  PackedAddress packed{CLIP(address1), CLIP(cut(address2, width)), CLIP(cut(cityLine, width))};
  if (TRIM(packed.line2).empty()) {
    packed.line2 = packed.line3;
    packed.line3.clear();
  }
  return packed;
}

std::string FobText(std::string_view code) { return UPPER(TRIM(code)) == "O" ? "Origin" : "Destination"; }

void FillPrintCompanyLines() {
  using namespace PrintCopyFillInternal;
  PrintCompanyName = SYS.CompanyName.view();
  std::string phone = SYS.PhoneOnForms != 0 ? "Phone: " + CLIP(SYS.Phone.view()) : std::string();
  std::array<std::string, 4> lines =
      packedCompanyLines(CLIP(SYS.Address1.view()), CLIP(SYS.Address2.view()),
                         PrintCityLine(SYS.City.view(), SYS.State.view(), SYS.Zip.view()), phone);
  CompanyLine1 = cut(lines[0], 40);
  CompanyLine2 = cut(lines[1], 40);
  CompanyLine3 = cut(lines[2], 40);
  CompanyLine4 = cut(lines[3], 25);
}

// Stops at the first failure and leaves the rows already added for the caller to roll back. The
// header goes in last, so it is written only when all the lines were.
bool AddPrintCopy(const PrintCopyTwin& twin, ULONG id, const std::vector<PrintCopyLine>& lines,
                  const std::function<void()>& fillHeader) {
  using PrintCopyFillInternal::tellWriteFailure;
  for (const PrintCopyLine& line : lines) {
    // Without the clear, a field that fillLine does not set would carry over from the line before.
    CLEAR(twin.printLines);
    twin.fillLine(id, line);
    if (!ReserveAutoNumber(twin.printLines)) {
      tellWriteFailure(twin.linesName, "Autoincrementing");
      return false;
    }
    ADD(twin.printLines);
    if (ERRORCODE() != 0) {
      tellWriteFailure(twin.linesName, "Inserting");
      return false;
    }
  }
  CLEAR(twin.printHeaders);
  fillHeader();
  if (!ReserveAutoNumber(twin.printHeaders)) {
    tellWriteFailure(twin.headersName, "Autoincrementing");
    return false;
  }
  ADD(twin.printHeaders);
  if (ERRORCODE() != 0) {
    tellWriteFailure(twin.headersName, "Inserting");
    return false;
  }
  return true;
}

// The amounts agree with the sample header: 6 at 50 is 300 and 2 at 100 is 200, together 500
// before tax. `first` starts as a copy of `second` and so shares its unit, tax flag and date, yet
// carries the higher sequence number and follows it.
std::vector<PrintCopyLine> SamplePrintLines(LONG today) {
  PrintCopyLine second;
  second.itemID = "Item 2";
  second.description = "Dummy Item Number 2";
  second.quantity = 6;
  second.unitPrice = 50;
  second.unitName = "Each";
  second.amount = Decimal(300L);
  second.taxable = 1;
  second.date = today;
  second.sequenceNo = 2222222224u;
  PrintCopyLine first = second;
  first.itemID = "Item 1";
  first.description = "Dummy Item Number 1";
  first.quantity = 2;
  first.unitPrice = 100;
  first.amount = Decimal(200L);
  first.sequenceNo = 2222222225u;
  PrintCopyLine text;
  text.sequenceNo = 2222222226u;
  text.textFlag = 1;
  text.text = "This is a sample text line. The quick brown fox jumps over the lazy dog. Four score and seven years "
              "ago. We the people of the United States. I have a dream.";
  return {second, first, text};
}

bool ReplaceUsersPrintCopy(const PrintCopyTwin& twin, const std::function<bool()>& copy) {
  using PrintCopyFillInternal::tellWriteFailure;
  const std::string notPrepared = "Nothing was prepared for printing; the earlier print copy is kept.";
  // The document file takes part so that the print counts saved by `copy` are undone together with
  // the rows.
  LOGOUT(5, {&twin.printHeaders, &twin.printLines, &twin.documents});
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Locking " + std::string(twin.headersName) + "|" + notPrepared, twin.title, Icon::Hand);
    return false;
  }
  bool held = true;
  // Must come before the deletions, which match on the first key component, the user, as it stands
  // in the print buffers.
  twin.selectUsersRows();
  for (auto [key, name] : {std::pair{&twin.linesOfUser, twin.linesName}, {&twin.headersOfUser, twin.headersName}}) {
    (void)DeleteMatching(*key, 1);
    if (ERRORCODE() != 0) {
      tellWriteFailure(name, "Deleting");
      held = false;
      break;
    }
  }
  // `copy` runs only after both deletions succeeded, so new rows are not mixed with old ones. It
  // has told its own failure by the time the rollback below runs.
  if (held) held = copy();
  if (!held) {
    ROLLBACK();
    MESSAGE(notPrepared, twin.title, Icon::Hand);
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Saving " + std::string(twin.headersName) + "|" + notPrepared, twin.title, Icon::Hand);
    return false;
  }
  return true;
}

ARCUSTRecord FirstCustomerForSample() {
  CLEAR(ARCUST);
  (void)ScanFile(ARCUST, [] { return ScanStep::Stop; });
  return ARC;
}

// The sum is formed as an int, so 255 gives 256, and the cast back to one byte leaves 0.
BYTE RaisedPrintCount(BYTE count) { return static_cast<BYTE>(count + 1); }

}  // namespace kv
