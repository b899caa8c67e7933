/*
 * Turns the packed layout string into entry lists and back, and maps each part's codes to
 * captions. Reading and writing both send a code through its caption and back again, which turns a
 * code the part does not know into '0'. A letter can mean different things in the two parts, so
 * every lookup needs the part. The choices offered come from the same tables, filtered by file
 * type.
 */
#include "invoices/import/ImportLayout.h"

#include <cctype>
#include <span>
#include <string_view>
#include <utility>

namespace kv {

namespace ImportLayoutInternal {

using Caption = std::pair<char, std::string_view>;

// Codes are case-sensitive: 'D' is the invoice date, 'd' the line item description. Captions must
// stay unique, since LayoutCode takes the first match, and within the 25 characters of the list's
// caption field, or a cut caption would no longer lead back to its code. The order here is the
// order in which the choices are offered.
constexpr Caption headerCaptions[] = {
    {'*', "Record Type (H)"}, {'I', "Invoice ID"}, {'C', "Customer ID"}, {'M', "Customer Name"},
    {'L', "External ID"}, {'#', "Invoice Number"}, {'D', "Invoice Date"}, {'U', "Due Date"},
    {'p', "Paid Date"}, {'k', "Check Number"}, {'T', "Invoice Type"}, {'N', "Description"},
    {'J', "Job ID"}, {'G', "Income Account"}, {'i', "Line Item ID"}, {'d', "Line Item Description"},
    {'q', "Line Item Quantity"}, {'r', "Line Item Price Level"}, {'u', "Line Item Unit Price"},
    {'a', "Line Item Amount"}, {'g', "Line Item Tax Amount"}, {'e', "Line Item Date"},
    {'c', "Line Item Ticket #"}, {'l', "Line Item Location"}, {'z', "Line Item Taxable (Y/N)"},
    {'t', "Text Line Item"}, {'X', "Tax Amount"}, {'x', "Tax Code"}, {'S', "Discount Amount"},
    {'E', "Discount Expires"}, {'R', "Retention Amount"}, {'f', "Freight Charge"},
    {'m', "Miscellaneous Charge"}, {'W', "Work Order"}, {'P', "Purchase Order"}, {'A', "Invoice Amount"},
    {'1', "Contact"}, {'2', "Address"}, {'3', "City"}, {'4', "State"}, {'5', "Zip"}, {'0', "Unused"}};

// Letters are reused with other meanings: 'T' is the item ID here but the invoice type in the
// header table.
constexpr Caption detailCaptions[] = {
    {'*', "Record Type (D)"}, {'I', "Invoice ID"}, {'T', "Item ID"}, {'D', "Description"},
    {'Q', "Quantity"}, {'U', "Unit Price"}, {'A', "Amount"}, {'G', "GL Account"},
    {'R', "Relieve Inventory"}, {'L', "Inventory Location"}, {'B', "Inventory Area"},
    {'e', "Line Item Date"}, {'c', "Line Item Ticket #"}, {'l', "Line Item Location"},
    {'z', "Line Item Taxable (Y/N)"}, {'F', "Text Flag (T/F)"}, {'X', "Text"}, {'0', "Unused"}};

std::span<const Caption> captionsOf(LayoutPart part) {
  if (part == LayoutPart::Header) return headerCaptions;
  return detailCaptions;
}

// Both characters must be digits: "07" gives 7, while "7 " gives 0. The casts are needed because
// isdigit is undefined for negative char values.
int twoDigits(std::string_view digits) {
  if (digits.size() != 2 || !std::isdigit(static_cast<unsigned char>(digits[0])) ||
      !std::isdigit(static_cast<unsigned char>(digits[1])))
    return 0;
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

void appendEntries(std::string& out, LayoutPart part, const std::vector<LayoutEntry>& entries) {
  for (const LayoutEntry& entry : entries) {
    char code = LayoutCode(part, LayoutCaption(part, entry.code));
    // Each entry must take exactly three characters, or every group after it would shift. A
    // negative length becomes 0, and only the last two digits of a larger one are kept, so 125 is
    // written as 25.
    int length = entry.length < 0 ? 0 : entry.length % 100;
    out += code;
    out += static_cast<char>('0' + length / 10);
    out += static_cast<char>('0' + length % 10);
  }
}

// The codes of a one-record line's item columns, offered only to those sources.
bool isLineItemCode(char code) { return std::string_view("idqruageclzt").find(code) != std::string_view::npos; }

}  // namespace ImportLayoutInternal

ImportLayoutParts ReadImportLayout(std::string_view layout) {
  using namespace ImportLayoutInternal;
  while (!layout.empty() && layout.back() == ' ') layout.remove_suffix(1);
  ImportLayoutParts parts;
  LayoutPart part = LayoutPart::Header;
  // Walks in whole groups of three and ignores an incomplete one at the end. "*00C00###I00" gives
  // '*' and 'C' to the header, switches part at offset 6 and gives 'I' to the detail.
  for (std::size_t at = 0; at + 3 <= layout.size(); at += 3) {
    std::string_view entry = layout.substr(at, 3);
    // The whole group is compared because a single '#' is also the header's code for the invoice
    // number, as in "#00". A second marker changes nothing, as the part is already the detail.
    if (entry == "###") {
      part = LayoutPart::Detail;
      continue;
    }
    char code = LayoutCode(part, LayoutCaption(part, entry[0]));
    (part == LayoutPart::Header ? parts.header : parts.detail).push_back({code, twoDigits(entry.substr(1))});
  }
  return parts;
}

std::string WriteImportLayout(const ImportLayoutParts& parts) {
  using namespace ImportLayoutInternal;
  std::string out;
  appendEntries(out, LayoutPart::Header, parts.header);
  // Written even when a part is empty, since it is the only sign of where the detail begins.
  out += "###";
  appendEntries(out, LayoutPart::Detail, parts.detail);
  // 500 characters hold 166 whole groups, the marker included; the two characters left over form
  // no group and are ignored when the string is read.
  if (out.size() > ImportLayoutSize) out.resize(ImportLayoutSize);
  return out;
}

std::string_view LayoutCaption(LayoutPart part, char code) {
  using namespace ImportLayoutInternal;
  for (const Caption& caption : captionsOf(part)) {
    if (caption.first == code) return caption.second;
  }
  return "Unused";
}

char LayoutCode(LayoutPart part, std::string_view caption) {
  using namespace ImportLayoutInternal;
  for (const Caption& known : captionsOf(part)) {
    if (known.second == caption) return known.first;
  }
  return '0';
}

std::vector<std::string_view> LayoutChoices(LayoutPart part, int fileType) {
  using namespace ImportLayoutInternal;
  std::vector<std::string_view> choices;
  for (const Caption& caption : captionsOf(part)) {
    const char code = caption.first;
    // One file of mixed records needs a column that tells header from detail, so type 1 offers the
    // record type and withholds the invoice ID; the other types do the opposite.
    if (code == '*' && fileType != 1) continue;
    if (code == 'I' && fileType == 1) continue;
    // The taxable flag of a detail is read when a layout holds it, never offered.
    if (part == LayoutPart::Detail && code == 'z') continue;
    // The part has to be tested as well, because 'e', 'c' and 'l' are also detail codes and would
    // otherwise vanish from the detail's choices.
    if (part == LayoutPart::Header && fileType != 2 && isLineItemCode(code)) continue;
    choices.push_back(caption.second);
  }
  return choices;
}

}  // namespace kv
