/*
 * Builds the lists of names that order, fulfilment and quote forms may use, from constant tables
 * of field name, caption and picture. Each public function starts an empty list, opens one group
 * per file and has addFields walk a table, drop the rows its predicate refuses and tie the rest to
 * the file's own fields; addVariables then appends the caller's variables. Table order and call
 * order are therefore the order in which names are added. The tables never change, but the file
 * globals the names are tied to are shared between the lists.
 */
#include "orders/printing/OrderFormNames.h"

#include <span>
#include <string>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"

namespace kv {

namespace OrderFormNamesInternal {

// A field as the designer lists it; `fulfilment` marks the customer fields
// the pick ticket and packing slip forms see too.
struct FormField {
  // Serves twice: it is looked up among the file's named fields and, behind the file's prefix and
  // a colon, becomes the listed name. A changed spelling changes both.
  const char* field;
  // Stored rather than derived, so it can differ from the field: Phone carries "Phone Number" and
  // UD1 carries "User Defined Field 1".
  const char* caption;
  // Passed on as written. Nothing here compares it with the field's type or length, so a resized
  // field needs its picture changed by hand.
  const char* picture;
  // False when a row leaves it out, so a new customer field stays off the fulfilment forms until
  // its row says true.
  bool fulfilment = false;
};

// Used by both the sales order and the fulfilment lists, so a row added here appears in both.
// CustomerID, ShipToName and TaxCode also occur in customerNames; only the file prefix tells the
// two apart.
const FormField orderHeaderNames[] = {
    {"Notes", "Notes", "@s255"},
    {"OrderID", "Order ID", "@n13"},
    {"OrderNumber", "Order Number", "@s20"},
    {"CustomerID", "Customer ID", "@n13"},
    {"CustName", "Cust Name", "@s50"},
    {"CustAdd1", "Cust Add 1", "@s50"},
    {"CustAdd2", "Cust Add 2", "@s50"},
    {"CustCity", "Cust City", "@s20"},
    {"CustState", "Cust State", "@s2"},
    {"CustZip", "Cust Zip", "@s10"},
    {"AddressLine1", "Address Line 1", "@s50"},
    {"AddressLine2", "Address Line 2", "@s50"},
    {"AddressLine3", "Address Line 3", "@s50"},
    {"AddressLine4", "Address Line 4", "@s50"},
    {"CustPhone", "Cust Phone", "@s20"},
    {"CustFax", "Cust Fax", "@s20"},
    {"CustEmail", "Cust Email", "@s60"},
    {"ShipToSame", "Ship To Same", "@n3"},
    {"ShipToName", "Ship To Name", "@s50"},
    {"ShipToAdd1", "Ship To Add 1", "@s50"},
    {"ShipToAdd2", "Ship To Add 2", "@s50"},
    {"ShipToCity", "Ship To City", "@s20"},
    {"ShipToState", "Ship To State", "@s2"},
    {"ShipToZip", "Ship To Zip", "@s10"},
    {"ShipToLine1", "Ship To Line 1", "@s50"},
    {"ShipToLine2", "Ship To Line 2", "@s50"},
    {"ShipToLine3", "Ship To Line 3", "@s50"},
    {"ShipToLine4", "Ship To Line 4", "@s50"},
    {"Type", "Type", "@n3"},
    {"Status", "Status", "@n3"},
    {"Billed", "Billed", "@n3"},
    {"OrderDate", "Order Date", "@d17"},
    {"OrderRequiredDate", "Order Required Date", "@d17"},
    {"OrderReleaseDate", "Order Release Date", "@d17"},
    {"Description", "Description", "@s200"},
    {"Probability", "Probability", "@n3"},
    {"ShipVia", "Ship Via", "@s20"},
    {"FOB", "FOB", "@s20"},
    {"Terms", "Terms", "@s20"},
    {"SalesRep", "Sales Rep", "@s50"},
    {"PurchaseOrder", "Purchase Order", "@s20"},
    {"OrderSubtotal", "Order Subtotal", "@n-21.2"},
    {"Taxable", "Taxable", "@n3"},
    {"TaxPercent", "Tax Percent", "@n8.4"},
    {"TaxCode", "Tax Code", "@s10"},
    {"Tax", "Tax", "@n-21.2"},
    {"Shipping", "Shipping", "@n-21.2"},
    {"Other", "Other", "@n-21.2"},
    {"Amount", "Amount", "@n-21.2"},
    {"PONumber", "PON umber", "@s20"},
    {"UserID", "User ID", "@s3"},
};

// Parallels orderHeaderNames, but the fields differ: QuoteID, QuoteNumber, QuoteDate and
// QuoteSubtotal take the place of the Order ones, QuoteExpirationDate is extra, and Billed,
// OrderReleaseDate and PONumber are absent. A change to a field common to both has to be made in
// both tables.
const FormField quoteHeaderNames[] = {
    {"Notes", "Notes", "@s255"},
    {"QuoteID", "Quote ID", "@n13"},
    {"QuoteNumber", "Quote Number", "@s20"},
    {"CustomerID", "Customer ID", "@n13"},
    {"CustName", "Cust Name", "@s50"},
    {"CustAdd1", "Cust Add 1", "@s50"},
    {"CustAdd2", "Cust Add 2", "@s50"},
    {"CustCity", "Cust City", "@s20"},
    {"CustState", "Cust State", "@s2"},
    {"CustZip", "Cust Zip", "@s10"},
    {"AddressLine1", "Address Line 1", "@s50"},
    {"AddressLine2", "Address Line 2", "@s50"},
    {"AddressLine3", "Address Line 3", "@s50"},
    {"AddressLine4", "Address Line 4", "@s50"},
    {"CustPhone", "Cust Phone", "@s20"},
    {"CustFax", "Cust Fax", "@s20"},
    {"CustEmail", "Cust Email", "@s60"},
    {"ShipToSame", "Ship To Same", "@n3"},
    {"ShipToName", "Ship To Name", "@s50"},
    {"ShipToAdd1", "Ship To Add 1", "@s50"},
    {"ShipToAdd2", "Ship To Add 2", "@s50"},
    {"ShipToCity", "Ship To City", "@s20"},
    {"ShipToState", "Ship To State", "@s2"},
    {"ShipToZip", "Ship To Zip", "@s10"},
    {"ShipToLine1", "Ship To Line 1", "@s50"},
    {"ShipToLine2", "Ship To Line 2", "@s50"},
    {"ShipToLine3", "Ship To Line 3", "@s50"},
    {"ShipToLine4", "Ship To Line 4", "@s50"},
    {"Type", "Type", "@n3"},
    {"Status", "Status", "@n3"},
    {"QuoteDate", "Quote Date", "@d17"},
    {"QuoteRequiredDate", "Quote Required Date", "@d17"},
    {"QuoteExpirationDate", "Quote Expiration Date", "@d17"},
    {"Description", "Description", "@s200"},
    {"Probability", "Probability", "@n3"},
    {"ShipVia", "Ship Via", "@s20"},
    {"FOB", "FOB", "@s20"},
    {"Terms", "Terms", "@s20"},
    {"SalesRep", "Sales Rep", "@s50"},
    {"PurchaseOrder", "Purchase Order", "@s20"},
    {"QuoteSubtotal", "Quote Subtotal", "@n-21.2"},
    {"Taxable", "Taxable", "@n3"},
    {"TaxPercent", "Tax Percent", "@n8.4"},
    {"TaxCode", "Tax Code", "@s10"},
    {"Tax", "Tax", "@n-21.2"},
    {"Shipping", "Shipping", "@n-21.2"},
    {"Other", "Other", "@n-21.2"},
    {"Amount", "Amount", "@n-21.2"},
    {"UserID", "User ID", "@s3"},
};

// Subtotal and SuppressPrint must keep these exact spellings, since notAMark recognises them by
// name; spelled otherwise they would reach the sales order list. Subtotal is a "@n3" mark on the
// line, unlike the header's OrderSubtotal, which is an amount.
const FormField orderLineNames[] = {
    {"Text", "Text", "@s255"},
    {"DetailID", "Detail ID", "@n13"},
    {"OrderID", "Order ID", "@n13"},
    {"Type", "Type", "@s20"},
    {"ItemID", "Item ID", "@s25"},
    {"Date", "Date", "@d17"},
    {"Description", "Description", "@s60"},
    {"Quantity", "Quantity", "@n10.2"},
    {"UnitPrice", "Unit Price", "@n16.5"},
    {"UnitName", "Unit Name", "@s8"},
    {"Amount", "Amount", "@n-21.2"},
    {"Discount", "Discount", "@n-21.2"},
    {"Taxable", "Taxable", "@n3"},
    {"LocationID", "Location ID", "@s10"},
    {"BinID", "Bin ID", "@s10"},
    {"Status", "Status", "@n3"},
    {"Backorder", "Backorder", "@n3"},
    {"SerialID", "Serial ID", "@n13"},
    {"RelieveInventory", "Relieve Inventory", "@n3"},
    {"SequenceNo", "Sequence No", "@n13"},
    {"TextFlag", "Text Flag", "@n3"},
    {"Subtotal", "Subtotal", "@n3"},
    {"SuppressPrint", "Suppress Print", "@n3"},
};

// Quantity, price and amount carry Quote in their names, and the price uses "@n10.2" where an
// order line uses "@n16.5". There is no Subtotal or SuppressPrint row, so the quote list can take
// the table whole.
const FormField quoteLineNames[] = {
    {"Text", "Text", "@s255"},
    {"DetailID", "Detail ID", "@n13"},
    {"QuoteID", "Quote ID", "@n13"},
    {"Type", "Type", "@s20"},
    {"ItemID", "Item ID", "@s25"},
    {"Date", "Date", "@d17"},
    {"Description", "Description", "@s60"},
    {"QuoteQuantity", "Quote Quantity", "@n10.2"},
    {"QuoteUnitPrice", "Quote Unit Price", "@n10.2"},
    {"QuoteAmount", "Quote Amount", "@n-21.2"},
    {"UnitName", "Unit Name", "@s8"},
    {"Discount", "Discount", "@n-21.2"},
    {"Taxable", "Taxable", "@n3"},
    {"LocationID", "Location ID", "@s10"},
    {"BinID", "Bin ID", "@s10"},
    {"Status", "Status", "@n3"},
    {"SequenceNo", "Sequence No", "@n13"},
    {"TextFlag", "Text Flag", "@n3"},
};

// The sales order and quote lists take every row, the fulfilment list only the eleven marked true,
// CustomerName to Contact. Each row is tested by itself, so marked rows need not be adjacent.
// Balances, terms, credit limit and tax rates are unmarked and so are not offered to the pick
// ticket and packing slip.
const FormField customerNames[] = {
    {"CustomerID", "Customer ID", "@n_5"},
    {"OneTimeCustomer", "One Time Customer", "@n3"},
    {"CustomerName", "Customer Name", "@s50", true},
    {"Address", "Address", "@s50", true},
    {"Address2", "Address 2", "@s50", true},
    {"City", "City", "@s30", true},
    {"State", "State", "@s2", true},
    {"Zip", "Zip", "@s10", true},
    {"Phone", "Phone Number", "@s20", true},
    {"Fax", "Fax Number", "@s20", true},
    {"Email", "Email", "@s60", true},
    {"WebSite", "Web Site", "@s40", true},
    {"Contact", "Contact", "@s40", true},
    {"Type", "Type", "@s1"},
    {"Active", "Active", "@n3"},
    {"TaxRate", "Tax Rate", "@n10.3"},
    {"TaxRate2", "Tax Rate 2", "@n10.3"},
    {"TaxRate3", "Tax Rate 3", "@n10.3"},
    {"TaxDesc", "Tax Desc", "@s25"},
    {"TaxDesc2", "Tax Desc 2", "@s25"},
    {"TaxDesc3", "Tax Desc 3", "@s25"},
    {"CurrentBalance", "Current Balance", "@n14.2"},
    {"AmountLastPayment", "Amount Last Payment", "@n14.2"},
    {"DateLastPayment", "Date Last Payment", "@d17"},
    {"DueTerms", "Due Terms", "@s20"},
    {"DueType", "Due Type", "@s1"},
    {"DueDays", "Due Days", "@n3"},
    {"DiscountTerms", "Discount Terms", "@s20"},
    {"DiscountType", "Discount Type", "@s1"},
    {"DiscountDays", "Discount Days", "@n3"},
    {"DiscountRate", "Discount Rate", "@n5.2"},
    {"FinanceCharge", "Finance Charge", "@n-7.2"},
    {"CreditLimit", "Credit Limit", "@n-21.2"},
    {"QualifierField", "Qualifier Field", "@s10"},
    {"PriceLevel", "Price Level", "@n3"},
    {"Comment1", "Comment 1", "@s30"},
    {"Comment2", "Comment 2", "@s30"},
    {"Aging0", "Aging 0", "@n3"},
    {"Aging1", "Aging 1", "@n3"},
    {"Aging2", "Aging 2", "@n3"},
    {"Aging3", "Aging 3", "@n3"},
    {"Aging4", "Aging 4", "@n3"},
    {"Aging5", "Aging 5", "@n3"},
    {"UD1", "User Defined Field 1", "@s40"},
    {"UD2", "User Defined Field 2", "@s40"},
    {"UD3", "User Defined Field 3", "@s40"},
    {"UD4", "User Defined Field 4", "@s40"},
    {"UD5", "User Defined Field 5", "@s40"},
    {"UD6", "User Defined Field 6", "@s40"},
    {"UD7", "User Defined Field 7", "@s40"},
    {"UD8", "User Defined Field 8", "@s40"},
    {"UD9", "User Defined Field 9", "@s40"},
    {"UD10", "User Defined Field 10", "@s40"},
    {"ShipToName", "Ship To Name", "@s40"},
    {"ShipToAddress1", "Ship To Address 1", "@s40"},
    {"ShipToAddress2", "Ship To Address 2", "@s40"},
    {"ShipToCity", "Ship To City", "@s25"},
    {"ShipToState", "Ship To State", "@s2"},
    {"ShipToZip", "Ship To Zip", "@s10"},
    {"TaxCode", "Tax Code", "@s10"},
    {"CurrentFinanceCharge", "Current Finance Charge", "@n-21.2"},
    {"NonTaxPermit", "Non Tax Permit", "@s20"},
    {"NonTaxPermitExpires", "Non Tax Permit Expires", "@d1b"},
    {"YTDSales", "YTDS ales", "@n-21.2"},
    {"PYSales", "PYS ales", "@n-21.2"},
};
enum class Lines { All, ButMarks };
enum class Customer { All, Fulfilment };

// Adds the wanted rows in table order. If the file's prefix were "ABC", the Zip row would be
// listed as "ABC:Zip" with the reference found for Zip. `wanted` is a plain function pointer, so a
// predicate decides from the row alone and cannot capture the form or the file.
void addFields(FormNameGroup& group, File& file, std::span<const FormField> fields, bool (*wanted)(const FormField&)) {
  // Fetched once and handed to each lookup, so the file is not asked for its field list again on
  // every row.
  const std::vector<NamedField> named = file.namedFields();
  for (const FormField& f : fields) {
    // Skipping comes before the lookup, so a refused row is neither looked up nor listed.
    if (!wanted(f)) continue;
    FormNameList::add(group, file.prefix() + ":" + f.field, FileFieldNamed(file, named, f.field).field, f.caption,
                      f.picture);
  }
}

// addFields calls `wanted` without testing it, so a caller that takes a whole table passes this
// rather than a null pointer.
bool every(const FormField&) { return true; }
// The std::string makes != compare characters; on two plain pointers it would compare addresses.
// The match is case-sensitive and both tests must hold: Subtotal fails the first, SuppressPrint
// the second, Amount passes both.
bool notAMark(const FormField& f) { return std::string(f.field) != "Subtotal" && std::string(f.field) != "SuppressPrint"; }
// Only customerNames sets the mark; with another table this would refuse every row and add
// nothing.
bool forFulfilment(const FormField& f) { return f.fulfilment; }

// These names carry no file prefix, so UserID here and the header's prefixed UserID are separate
// names with separate sources. The struct arrives by reference and fieldRef is applied to its
// members directly, so it works on the caller's object, not on a copy made here.
void addVariables(FormNameList& list, OrderFormVariables& v) {
  FormNameGroup& group = list.variables(9);
  // Typed out by hand: a member added to OrderFormVariables is not offered to the forms until it
  // gets a line here. The pictures follow the declared sizes, "@s50" for STRING<50> and "@s3" for
  // STRING<3>.
  FormNameList::add(group, "CompanyName", fieldRef(v.CompanyName), "Company Name", "@s50");
  FormNameList::add(group, "CompanyLine1", fieldRef(v.CompanyLine1), "Company Line 1", "@s50");
  FormNameList::add(group, "CompanyLine2", fieldRef(v.CompanyLine2), "Company Line 2", "@s50");
  FormNameList::add(group, "CompanyLine3", fieldRef(v.CompanyLine3), "Company Line 3", "@s50");
  FormNameList::add(group, "CompanyLine4", fieldRef(v.CompanyLine4), "Company Line 4", "@s50");
  FormNameList::add(group, "UserID", fieldRef(v.UserID), "User ID", "@s3");
}

}  // namespace OrderFormNamesInternal

// The customer comes before the lines here; the other two functions put the lines first. The last
// addFile argument follows call order, 0, 1, 2, while the second stays with the kind of file: 2
// for the header, 3 for the customer, 4 for the lines.
FormNameList SalesOrderFormNames(OrderFormVariables& variables) {
  using namespace OrderFormNamesInternal;
  FormNameList list;
  // The group is filled in the statement that creates it, so no reference to it is held here when
  // the next addFile extends the list.
  addFields(list.addFile("'ORPHead'", 2, "ORPHead", 0), ORPHEAD, orderHeaderNames, every);
  addFields(list.addFile("'ARCust'", 3, "ARCust", 1), ARCUST, customerNames, every);
  // Lists 21 of the table's 23 rows, holding back the two marks.
  addFields(list.addFile("'ORPDet'", 4, "ORPDet", 2), ORPDET, orderLineNames, notAMark);
  addVariables(list, variables);
  return list;
}

FormNameList FulfilmentFormNames(OrderFormVariables& variables) {
  using namespace OrderFormNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ORPHead'", 2, "ORPHead", 0), ORPHEAD, orderHeaderNames, every);
  // Takes the same table whole, so the marks withheld from the sales order are offered here.
  addFields(list.addFile("'ORPDet'", 4, "ORPDet", 1), ORPDET, orderLineNames, every);
  addFields(list.addFile("'ARCust'", 3, "ARCust", 2), ARCUST, customerNames, forFulfilment);
  addVariables(list, variables);
  return list;
}

// Uses ORQPHEAD and ORQPDET instead of the order copies, so among the files only ARCUST is common
// to quote and order lists.
FormNameList PriceQuoteFormNames(OrderFormVariables& variables) {
  using namespace OrderFormNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ORQPHead'", 2, "ORQPHead", 0), ORQPHEAD, quoteHeaderNames, every);
  addFields(list.addFile("'ORQPDet'", 4, "ORQPDet", 1), ORQPDET, quoteLineNames, every);
  addFields(list.addFile("'ARCust'", 3, "ARCust", 2), ARCUST, customerNames, every);
  addVariables(list, variables);
  return list;
}

}  // namespace kv
