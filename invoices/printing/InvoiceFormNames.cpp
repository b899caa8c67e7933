/*
 * Builds the list of field names an invoice form can use, with the caption and display picture of
 * each. The tables name the fields of four files and mark those that belong to trade invoices or
 * to billings alone. InvoiceFormNames passes each table to addFile, which drops the names of the
 * other kind, finds the field in its file and looks up its texts by prefixed name. The company
 * lines, user and stamp setting follow as variables without a prefix.
 */
#include "invoices/printing/InvoiceFormNames.h"

#include <string>
#include <string_view>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"

namespace kv {

namespace InvoiceFormNamesInternal {

// Both has to stay the value for unmarked names: entries in the tables below that give just a
// field rely on it.
enum Only { Both, Trade, Billing };

struct Name {
  // Must be spelled as the file itself names the field, since the lookup in addFile goes by this
  // text. The prefix is added there and does not belong here.
  const char* field;
  Only only = Both;
};

// Record order. A name bound by one procedure only says which.
const Name printRowNames[] = {
    {"UserID"}, {"InvoiceID"}, {"BatchNo"}, {"Posted"}, {"PrePaid"}, {"FPPosted"}, {"FPPostedLabel"},
    {"CustomerID"}, {"ShipToName", Trade}, {"ShipToAddress1", Trade}, {"ShipToAddress2", Trade},
    {"ShipToCity", Trade}, {"ShipToState", Trade}, {"ShipToZip", Trade}, {"WorkOrder", Trade},
    {"PurchaseOrderID"}, {"Terms"}, {"EnterDate"}, {"Type"}, {"AIADraw", Trade}, {"InvoiceNo"}, {"InvoiceDate"},
    {"PayStatusFlag"}, {"DuePaidHist"}, {"DiscountFlag", Trade}, {"PartialPayment"}, {"DueDate"}, {"DueDays"},
    {"DiscountDays", Trade}, {"PendingPayments"}, {"PendingDiscounts", Trade}, {"PendingRetention"},
    {"AmountReconciled"}, {"DiscountReconciled", Trade}, {"RetentionReconciled"}, {"PaidDate"}, {"JobID"},
    {"CostCode"}, {"GLAccount"}, {"FPPaid"}, {"FPPaidLabel"}, {"CheckNo"}, {"TaxRate1", Trade}, {"Tax1"},
    {"TaxRate2", Trade}, {"Tax2", Trade}, {"TaxRate3", Trade}, {"Tax3", Trade}, {"Tax4", Trade}, {"Tax5", Trade},
    {"VATaxPercent", Trade}, {"VATaxAmount", Trade}, {"DiscountRate", Trade}, {"Discount", Trade},
    {"RetentionRate"}, {"Retention"}, {"DiscountExpires", Trade}, {"Description"}, {"Freight", Trade},
    {"MiscCharge", Trade}, {"DiscTerms", Trade}, {"Amount"}, {"PercentBilled"}, {"PreTaxAmount", Trade}, {"Memo"},
    {"AddressLine1"}, {"AddressLine2"}, {"AddressLine3"}, {"AddressLine4"}, {"ShipTo1"}, {"ShipTo2"}, {"ShipTo3"},
    {"ShipTo4"}, {"JobIDAndName"}, {"PriorBillings"}, {"PriorRetention"}, {"PriorBillingsPercent"},
    {"PriorRetentionPercent"}, {"CurrentPercentComplete"}, {"CurrentTotalBilling"}, {"GrossAmountThisInvoice"},
    {"NetBillingAmount"}, {"ShipVia", Trade}, {"FOB", Trade}, {"TaxCode", Trade}, {"CopyLabel"}, {"SalesRep"},
    {"Profit", Trade}, {"TaxableAmount", Trade},
};

// Only the six ship-to fields depend on the kind, and a billing does not get them. The print row
// has ship-to fields of the same names; the file prefix keeps the two sets apart.
const Name customerNames[] = {
    {"CustomerID"}, {"ExternalID"}, {"OneTimeCustomer"}, {"CustomerName"}, {"Address"}, {"Address2"}, {"City"},
    {"State"}, {"Zip"}, {"Phone"}, {"Fax"}, {"Email"}, {"WebSite"}, {"Contact"}, {"Type"}, {"Active"}, {"TaxRate"},
    {"TaxRate2"}, {"TaxRate3"}, {"TaxDesc"}, {"TaxDesc2"}, {"TaxDesc3"}, {"CurrentBalance"}, {"AmountLastPayment"},
    {"DateLastPayment"}, {"DueTerms"}, {"DueType"}, {"DueDays"}, {"DiscountTerms"}, {"DiscountType"},
    {"DiscountDays"}, {"DiscountRate"}, {"FinanceCharge"}, {"CreditLimit"}, {"QualifierField"}, {"PriceLevel"},
    {"Comment1"}, {"Comment2"}, {"Aging0"}, {"Aging1"}, {"Aging2"}, {"Aging3"}, {"Aging4"}, {"Aging5"}, {"UD1"},
    {"UD2"}, {"UD3"}, {"UD4"}, {"UD5"}, {"UD6"}, {"UD7"}, {"UD8"}, {"UD9"}, {"UD10"}, {"ShipToName", Trade},
    {"ShipToAddress1", Trade}, {"ShipToAddress2", Trade}, {"ShipToCity", Trade}, {"ShipToState", Trade},
    {"ShipToZip", Trade}, {"TaxCode"},
};

// No name here is marked Trade, so a trade invoice sees a subset of what a billing sees. The
// second amounts, such as Billed2, and the construction dates are among those left to billings.
const Name jobNames[] = {
    {"IncludeTaxInBilledToDate", Billing}, {"JobID"}, {"JobName"}, {"OriginalContract"},
    {"OriginalContract2", Billing}, {"CurrentContract"}, {"CurrentContract2", Billing}, {"Billed"},
    {"Billed2", Billing}, {"Received"}, {"Received2", Billing}, {"Retained"}, {"Retained2", Billing}, {"Active"},
    {"Closed"}, {"Type"}, {"CustomerID"}, {"CustomerID2", Billing}, {"IncomeControl"}, {"Address"}, {"Address2"},
    {"City"}, {"State"}, {"Zip"}, {"ProjectManager"}, {"Superintendent"}, {"Foreman"}, {"Salesman"}, {"Phone"},
    {"Fax"}, {"BeginConstDate", Billing}, {"EstimatedCompletionDate", Billing},
    {"SubstantialCompletionDate", Billing}, {"CompletionDate", Billing}, {"CustomerContact", Billing},
    {"BuildingDescription", Billing}, {"ConstructionClass", Billing}, {"ContractNo", Billing}, {"UD1"}, {"UD2"},
    {"UD3"}, {"UD4"}, {"UD5"}, {"UD6"}, {"UD7"}, {"UD8"}, {"UD9"}, {"UD10"},
};

// No entry carries a mark because the whole table is used for trade invoices only.
const Name lineNames[] = {
    {"DetailID"}, {"InvoiceID"}, {"ItemID"}, {"Description"}, {"Quantity"}, {"UnitName"}, {"UnitPrice"},
    {"Amount"}, {"Taxable"}, {"EquipmentRental"}, {"EquipmentID"}, {"GLAccount"}, {"TaxAmount"},
    {"TotalAmount"}, {"TextFlag"}, {"RelieveInventory"}, {"LocationID"}, {"BinID"}, {"InventoryType"},
    {"SerialID"}, {"CostCodeBilling"}, {"CostOfGoodsSold"}, {"SequenceNo"}, {"FinanceCharge"}, {"CostCode"},
    {"ORDID"}, {"UserID"}, {"Subtotal"}, {"SuppressPrint"}, {"SerialNo"}, {"Date"}, {"TicketNumber"},
    {"JobLocation"}, {"ContractAmount"}, {"CurrentPercent"}, {"PriorPercent"}, {"PercentComplete"}, {"Text"},
};

// Keys are the full names as addFile builds them, prefix and colon included, so a renamed field or
// prefix needs its key changed as well. PrintPastDueStamp has no prefix because it is a variable
// and not a file field. A field without an entry gets an empty caption, apart from the numbered
// user-defined ones.
const OwnText ownCaptions[] = {
    {"ARIP:ShipToAddress1", "Ship To Address"},
    {"ARIP:ShipToAddress2", "Ship To Address"},
    {"ARIP:WorkOrder", "Our Work Order Number"},
    {"ARIP:Terms", "Terms Description"},
    {"ARIP:Type", "0-Trade Invoice\r\n1-T&M Billing\r\n2-Progress Billing"},
    {"ARIP:DuePaidHist", "Type"},
    {"ARIP:DueDays", "Days until invoice is due"},
    {"ARIP:DiscountDays", "Days until discount expires"},
    {"ARIP:PendingPayments", "Payments to be Posted"},
    {"ARIP:PendingDiscounts", "Discounts to be Posted"},
    {"ARIP:TaxRate1", "Tax Rate"},
    {"ARIP:TaxRate2", "Tax Rate"},
    {"ARIP:TaxRate3", "Tax Rate"},
    {"ARIP:DiscTerms", "Discount Terms Description"},
    {"ARIP:PercentBilled", "Percent of total contract billed this invoice"},
    {"ARC:Phone", "Phone Number"},
    {"ARC:Fax", "Fax Number"},
    {"JCH:Closed", "Job is Closed"},
    {"PrintPastDueStamp", "Print Past Due Stamp or Paid Stamp"},
};

// Keyed like the captions. The number after "n" is the full width, signs and separators included,
// and the one after the point is the count of decimals: "@n14.2" shows 1234.5 as 1,234.50. The
// underscore in the ID pictures leaves out the thousands separator, so customer 12345 does not
// appear as 12,345.
const OwnText ownPictures[] = {
    {"ARIP:DiscountExpires", "@d1"}, {"JCH:SubstantialCompletionDate", "@d1"}, {"JCH:CompletionDate", "@d1"},
    {"ARIP:Freight", "@n$-11.2"},   {"ARIP:MiscCharge", "@n$-11.2"},          {"ARIP:Amount", "@n$15.2"},
    {"ARDP:Quantity", "@n-10.2"},   {"ARDP:UnitPrice", "@n-20.4"},            {"ARDP:Amount", "@n-14.2"},
    {"ARIP:Tax1", "@n14.2"},        {"ARIP:Tax2", "@n14.2"},                  {"ARIP:Tax3", "@n14.2"},
    {"ARIP:Discount", "@n14.2"},    {"ARIP:Retention", "@n14.2"},             {"ARC:CurrentBalance", "@n14.2"},
    {"ARC:AmountLastPayment", "@n14.2"}, {"JCH:OriginalContract", "@n14.2"},  {"JCH:CurrentContract", "@n14.2"},
    {"JCH:Billed", "@n14.2"},       {"JCH:Received", "@n14.2"},               {"JCH:Retained", "@n14.2"},
    {"JCH:OriginalContract2", "@n14.2"}, {"JCH:CurrentContract2", "@n14.2"},  {"JCH:Billed2", "@n14.2"},
    {"JCH:Received2", "@n14.2"},    {"JCH:Retained2", "@n14.2"},              {"ARDP:TaxAmount", "@n14.2"},
    {"ARIP:Type", "@n1"},           {"PrintPastDueStamp", "@n1"},             {"ARIP:TaxRate1", "@n7.3"},
    {"ARIP:TaxRate2", "@n7.3"},     {"ARIP:TaxRate3", "@n7.3"},               {"ARIP:VATaxPercent", "@n10.2"},
    {"ARC:TaxRate", "@n10.3"},      {"ARC:TaxRate2", "@n10.3"},               {"ARC:TaxRate3", "@n10.3"},
    {"ARIP:DiscountRate", "@n6.2"}, {"ARIP:RetentionRate", "@n6.2"},          {"ARIP:PercentBilled", "@n6.2"},
    {"ARC:DiscountRate", "@n5.2"},  {"ARIP:CustomerID", "@n_5"},              {"ARC:CustomerID", "@n_5"},
    {"ARIP:InvoiceID", "@n_7"},
};

// The captions of the user-defined fields count from 1 to 10.
std::string captionOf(const std::string& name) {
  // The table is asked first, so an entry there would override the numbered caption of a
  // user-defined field.
  std::string caption = OwnTextOf(ownCaptions, name);
  if (!caption.empty()) return caption;
  // For "JCH:UD10" the match is at 3 and the text from 6 on is "10", which gives "User Defined
  // Field 10". Any later customer or job field whose name begins with UD would get such a caption
  // too, unless the table above has one for it.
  std::size_t ud = name.find(":UD");
  if (ud != std::string::npos && (name.starts_with("ARC:") || name.starts_with("JCH:")))
    return "User Defined Field " + name.substr(ud + 3);
  return "";
}

void addFile(FormNameGroup& group, File& file, std::span<const Name> names, bool trade) {
  // Fetched once for the whole table; `found` below refers into this vector, so it has to live as
  // long as the loop.
  std::vector<NamedField> fields = file.namedFields();
  for (const Name& n : names) {
    // A name marked for the other kind is skipped before the lookup. For a billing, ShipVia is
    // passed over and InvoiceNo kept; for a trade invoice, ContractNo is passed over.
    if ((n.only == Trade && !trade) || (n.only == Billing && trade)) continue;
    const NamedField& found = FileFieldNamed(file, fields, n.field);
    // The prefix makes names unique across files: CustomerID is in the print row, the customer and
    // the job, and becomes ARIP:CustomerID, ARC:CustomerID and JCH:CustomerID. The same text is
    // the key for both lookups on the next line.
    std::string name = file.prefix() + ":" + n.field;
    FormNameList::add(group, name, found.field, captionOf(name), OwnTextOf(ownPictures, name));
  }
}

}  // namespace InvoiceFormNamesInternal

FormNameList InvoiceFormNames(bool trade, InvoiceFormVariables& variables) {
  using namespace InvoiceFormNamesInternal;
  FormNameList list;
  // Tree order: print row, customer, job, lines; binding order: lines, print row, job, customer, variables.
  addFile(list.addFile("'ARInvPrt'", 2, "ARInvPrt", 1), ARINVPRT, printRowNames, trade);
  addFile(list.addFile("'ARCust'", 3, "ARCust", 3), ARCUST, customerNames, trade);
  addFile(list.addFile("'JCHeader'", 3, "JCHeader", 2), JCHEADER, jobNames, trade);
  // A billing has no line group at all, so its binding places start at 1 and no ARDP name is
  // offered.
  if (trade) addFile(list.addFile("'ARDetPrt'", 4, "ARDetPrt", 0), ARDETPRT, lineNames, trade);
  // Place 4 puts the variables after all the files in the binding order.
  FormNameGroup& data = list.variables(4);
  FormNameList::add(data, "CompanyName", fieldRef(variables.CompanyName));
  FormNameList::add(data, "CompanyLine1", fieldRef(variables.CompanyLine1));
  FormNameList::add(data, "CompanyLine2", fieldRef(variables.CompanyLine2));
  FormNameList::add(data, "CompanyLine3", fieldRef(variables.CompanyLine3));
  FormNameList::add(data, "CompanyLine4", fieldRef(variables.CompanyLine4));
  // Stands beside ARIP:UserID without a clash, since variables carry no prefix.
  FormNameList::add(data, "UserID", fieldRef(variables.UserID));
  // The one variable with a caption and picture of its own; they are looked up here because
  // variables do not pass through addFile.
  FormNameList::add(data, "PrintPastDueStamp", fieldRef(variables.PrintPastDueStamp), captionOf("PrintPastDueStamp"),
                    OwnTextOf(ownPictures, "PrintPastDueStamp"));
  return list;
}

}  // namespace kv
