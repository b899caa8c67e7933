/*
 * Chooses the columns of the import preview and writes the text of their cells. PreviewColumnsOf
 * matches the codes of a layout's header entries against a fixed table, and PreviewCell later
 * takes the same code to pick the row's value and its picture. The one-character code is all that
 * ties the two together, so a column needs both a table row and a case.
 */
#include "invoices/import/ImportPreview.h"

#include "platform/runtime/Picture.h"

namespace kv {

namespace ImportPreviewInternal {

// Codes are case-sensitive, 'D' being the invoice date and 'd' the item description, and each
// stands here once; a second row with the same code would show its column twice. The order of this
// table has no effect on the preview.
const PreviewColumn columns[] = {
    {'*', "HD", 20},
    {'I', "Invoice ID", 40},
    {'C', "Customer ID", 45},
    {'M', "Customer Name", 100},
    {'L', "External ID", 45},
    {'#', "Invoice Number", 65},
    {'D', "Inv. Date", 37},
    {'U', "Due Date", 39},
    {'p', "Paid Date", 39},
    {'k', "Check #", 40},
    {'T', "Type", 23},
    {'N', "Description", 100},
    {'J', "Job ID", 40},
    {'i', "Item ID", 60},
    {'d', "Item Description", 100},
    {'t', "Text Line Item", 100},
    {'q', "Item Quantity", 60},
    {'r', "Item Price Level", 60},
    {'u', "Item Unit Price", 60},
    {'a', "Item Amount", 60},
    {'e', "Date", 39},
    {'c', "Ticket Number", 30},
    {'l', "Job Location", 30},
    {'g', "Item Tax", 40},
    {'z', "Taxable", 26},
    {'X', "Tax", 40},
    {'x', "Tax Code", 40},
    {'S', "Discount", 49},
    {'E', "Disc Exp", 40},
    {'R', "Retention", 49},
    {'f', "Freight", 49},
    {'m', "Misc", 49},
    {'W', "Work Order", 60},
    {'P', "Purchase Order", 60},
    {'A', "Inv. Amount", 60},
    {'1', "Contact", 60},
    {'2', "Address", 60},
    {'3', "City", 50},
    {'4', "St", 15},
    {'5', "Zip", 50},
    {'G', "GL Account", 45},
};

// Only the invoice date uses this picture; the other dates go through date() below.
std::string shortDate(LONG date) { return FORMAT(Value(static_cast<std::int64_t>(date)), "@d01b"); }
std::string date(LONG date) { return FORMAT(Value(static_cast<std::int64_t>(date)), "@d02b"); }
// Quantities and unit prices are not rounded when they are read, so the two places here are those
// of the display.
std::string amount(const Decimal& value) { return FORMAT(value, "@n-15.2"); }

}  // namespace ImportPreviewInternal

std::vector<PreviewColumn> PreviewColumnsOf(const std::vector<LayoutEntry>& header) {
  using namespace ImportPreviewInternal;
  std::vector<PreviewColumn> shown;
  for (const LayoutEntry& entry : header) {
    for (const PreviewColumn& column : columns) {
      // The layout drives the outer loop, so its order decides, and a code it names twice gets two
      // columns.
      if (column.code == entry.code) shown.push_back(column);
    }
  }
  return shown;
}

// Reads the converted row, not the file's text, so a value filled in while reading shows as well,
// such as type "T" for an empty one.
std::string PreviewCell(const ImportHeader& h, char code) {
  using namespace ImportPreviewInternal;
  switch (code) {
    case '*': return "H";
    case 'I': return FORMAT(Value(static_cast<std::int64_t>(h.invoiceID)), "@n6");
    case 'C': return h.customerID;
    case 'M': return h.customerName;
    case 'L': return h.externalID;
    case '#': return h.invoiceNumber;
    case 'D': return shortDate(h.invoiceDate);
    case 'U': return date(h.dueDate);
    case 'p': return date(h.paidDate);
    case 'k': return h.checkNumber;
    case 'T': return h.invoiceType;
    case 'N': return h.description;
    case 'J': return h.jobID;
    case 'i': return h.lineItemID;
    case 'd': return h.lineItemDescription;
    case 't': return h.textLineItem;
    case 'q': return amount(h.lineItemQuantity);
    case 'r': return FORMAT(Value(static_cast<std::int64_t>(h.lineItemPriceLevel)), "@n6");
    case 'u': return amount(h.lineItemUnitPrice);
    case 'a': return amount(h.lineItemAmount);
    case 'e': return date(h.lineItemDate);
    case 'c': return h.lineItemTicket;
    case 'l': return h.lineItemLocation;
    case 'g': return amount(h.lineItemTax);
    case 'z': return h.lineItemTaxable;
    case 'X': return amount(h.tax);
    case 'x': return h.taxCode;
    case 'S': return amount(h.discount);
    case 'E': return date(h.discountExpires);
    case 'R': return amount(h.retention);
    case 'f': return amount(h.freight);
    case 'm': return amount(h.misc);
    case 'W': return h.workOrder;
    case 'P': return h.purchaseOrder;
    case 'A': return amount(h.invoiceAmount);
    case '1': return h.contact;
    case '2': return h.address;
    case '3': return h.city;
    case '4': return h.state;
    case '5': return h.zip;
    case 'G': return h.incomeAccount;
    // Reached only with a code the table above does not have.
    default: return "";
  }
}

}  // namespace kv
