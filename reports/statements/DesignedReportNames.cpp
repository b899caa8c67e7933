/*
 * Builds the lists of names that a designed form can print, one list for each kind of form. Each
 * builder adds its files in turn, and addFields matches a table of field names to the fields of
 * that file. The full name, such as ARSC:City, is the file's prefix and the field name, and it is
 * also the key under which a caption or picture of its own is looked up. The variables that belong
 * to no file are added after the files. The tables are shared between builders, so a name added to
 * or taken from one of them can change several forms.
 */
#include "reports/statements/DesignedReportNames.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DesignedReportNamesInternal {

// Each list in the order the designer shows it (the record's order).
const char* const statementCustomerNames[] = {
    "RecordID", "CustomerID", "OneTimeCustomer", "CustomerName", "Address", "Address2", "City", "State", "Zip",
    "Phone", "Fax", "Email", "WebSite", "Contact", "Type", "Active", "CurrentBalance", "AmountLastPayment",
    "DateLastPayment", "DueTerms", "DueType", "DueDays", "DiscountTerms", "DiscountType", "DiscountDays",
    "DiscountRate", "FinanceCharge", "CreditLimit", "QualifierField", "PriceLevel", "Comment1", "Comment2",
    "Aging0", "Aging1", "Aging2", "Aging3", "Aging4", "Aging5", "UD1", "UD2", "UD3", "UD4", "UD5", "UD6", "UD7",
    "UD8", "UD9", "UD10", "ShipToName", "ShipToAddress1", "ShipToAddress2", "ShipToCity", "ShipToState",
    "ShipToZip", "TaxCode", "UserID", "AddressLine1", "AddressLine2", "AddressLine3", "InvoiceDiscountTotal",
    "InvoiceBilledTotal", "InvoiceRetainedTotal", "InvoicePaidTotal", "InvoiceTotal",
    "ReceiptDiscountsAllowedTotal", "ReceiptTotal", "ReceiptAllocatedTotal", "ReceiptRefundedTotal",
    "ReceiptFullAmountTotal", "GrandTotal", "Aging1Desc", "Aging2Desc", "Aging3Desc", "Aging4Desc", "Retention",
};

// One list serves both kinds of statement line: the invoice names come first, up to Balance, and
// the receipt names follow from ReceiptNumber on. Both are fields of the one file ARSPINV, so they
// share its prefix.
const char* const statementLineNames[] = {
    "UserID", "DetailType", "InvoiceID", "BatchNo", "FPPosted", "FPPostedLabel", "CustomerID", "WorkOrder",
    "PurchaseOrderID", "Terms", "EnterDate", "Type", "AIADraw", "InvoiceNo", "InvoiceDate", "PayStatusFlag",
    "DuePaidHist", "DiscountFlag", "PartialPayment", "DueDate", "DueDays", "DiscountDays", "JobID", "CostCode",
    "GLAccount", "FPPaid", "FPPaidLabel", "Discount", "Retention", "DiscountExpires", "Description", "Freight",
    "MiscCharge", "DiscTerms", "Amount", "PercentBilled", "PreTaxAmount", "Memo", "TaxCode", "AutoBillPosition",
    "TaxOnFreight", "UnitPriceBilling", "DaysPastDue", "AmountBilled", "Retained", "Paid", "Balance",
    "ReceiptNumber", "ReceiptDate", "ReceiptAmount", "DiscountTaken", "RetentionPaid", "CheckNumber", "DepositRef",
    "DiscountAllowed", "Allocated", "RefundAmount", "CreditCardFee",
};

// Shared by the aging, customer, job status and receipt forms. It is not the same set as
// statementCustomerNames: the tax rates and their descriptions stand here, while the totals, the
// address lines and the aging captions stand there. A field wanted on all five forms has to be
// entered in both tables.
const char* const customerNames[] = {
    "CustomerID", "OneTimeCustomer", "CustomerName", "Address", "Address2", "City", "State", "Zip", "Phone", "Fax",
    "Email", "WebSite", "Contact", "Type", "Active", "TaxRate", "TaxRate2", "TaxRate3", "TaxDesc", "TaxDesc2",
    "TaxDesc3", "CurrentBalance", "AmountLastPayment", "DateLastPayment", "DueTerms", "DueType", "DueDays",
    "DiscountTerms", "DiscountType", "DiscountDays", "DiscountRate", "FinanceCharge", "CreditLimit",
    "QualifierField", "PriceLevel", "Comment1", "Comment2", "Aging0", "Aging1", "Aging2", "Aging3", "Aging4",
    "Aging5", "UD1", "UD2", "UD3", "UD4", "UD5", "UD6", "UD7", "UD8", "UD9", "UD10", "ShipToName",
    "ShipToAddress1", "ShipToAddress2", "ShipToCity", "ShipToState", "ShipToZip", "TaxCode",
};

// Shared by the aging, job status and receipt forms, and resolved against ARINV. The statement
// form takes its invoice fields from statementLineNames instead, so a change here does not reach
// it.
const char* const invoiceNames[] = {
    "InvoiceID", "BatchNo", "Posted", "PrePaid", "FPPosted", "FPPostedLabel", "CustomerID", "ShipToType",
    "ShipToJob", "ShipToVendor", "ShipToCustomer", "ShipToName", "ShipToAddress1", "ShipToAddress2", "ShipToCity",
    "ShipToState", "ShipToZip", "WorkOrder", "PurchaseOrderID", "Terms", "PrintFlag", "EnterDate", "Type",
    "AIADraw", "InvoiceNo", "InvoiceDate", "PayStatusFlag", "DuePaidHist", "DiscountFlag", "PartialPayment",
    "DueDate", "DueDays", "DiscountDays", "PendingPayments", "PendingDiscounts", "PendingRetention",
    "AmountReconciled", "DiscountReconciled", "RetentionReconciled", "PaidDate", "JobID", "CostCode", "GLAccount",
    "FPPaid", "FPPaidLabel", "CheckNo", "TaxRate1", "Tax1", "TaxRate2", "Tax2", "TaxRate3", "Tax3", "Tax4", "Tax5",
    "DiscountRate", "Discount", "RetentionRate", "Retention", "DiscountExpires", "Description", "Freight",
    "MiscCharge", "DiscTerms", "Amount", "PercentBilled", "RetentionBillingsApplied", "RetentionToBePosted",
    "PreTaxAmount", "CurrentReceipt", "ReceivedThisReceipt", "DiscRetThisReceipt", "ReceivedThisReceiptOld",
    "DiscRetThisReceiptOld", "StatementPrinted", "Memo", "TaxCode", "AutoBillPosition", "TaxOnFreight",
    "UnitPriceBilling",
};

// The detail lines of an invoice, used by the aging form. The order is kept as it stands, with
// Text ahead of the IDs, because addFields adds the names in table order.
const char* const lineNames[] = {
    "Text", "DetailID", "InvoiceID", "ItemID", "Description", "Quantity", "UnitName", "UnitPrice",
    "Amount", "Taxable", "EquipmentRental", "EquipmentID", "GLAccount", "TaxAmount", "TotalAmount", "TextFlag",
    "RelieveInventory", "LocationID", "BinID", "InventoryType", "SerialID", "CostCodeBilling", "CostOfGoodsSold",
    "SequenceNo",
};

const char* const receiptNames[] = {
    "ReceiptNumber", "CustomerID", "MiscSource", "MiscReceipt", "JobID", "ReceiptDate", "Amount", "DiscountTaken",
    "RetentionPaid", "CreditAccount", "CheckNumber", "DepositRef", "ProgressBillingReceipt", "Posted", "FPPosted",
    "FPPostedLabel", "StatementPrinted", "GLAccount", "CreditCardFee",
};

// The link between a receipt and an invoice, holding the numbers of both. Some names, such as
// DiscountTaken, also occur in receiptNames; the file prefix in front keeps the two apart.
const char* const linkNames[] = {
    "ReceiptNumber", "InvoiceID", "CustomerID", "AmountReceived", "DiscountTaken", "RetentionReceived",
    "OrigAmountReceived", "OrigDiscountTaken", "OrigRetentionReceived", "InvPurged", "RecPurged", "FiscalPeriod",
    "JobID",
};

// The full set goes to the job status form. The statement form reads the same file but offers
// JobName alone, from a list of its own.
const char* const jobNames[] = {
    "LotDescription", "JobID", "JobName", "OriginalContract", "CurrentContract", "PriorMonthContract", "Billed",
    "Received", "Retained", "EightHourLaw", "BankName", "BankAddress", "BankAddress2", "BankCity", "BankState",
    "BankZip", "BankPhone", "BankContact", "LoanNo", "LoanDate", "LoanDueDate", "LoanAmount", "InterestRate",
    "ArchitectName", "ArchitectAddress", "ArchitectAddress2", "ArchitectCity", "ArchitectState", "ArchitectZip",
    "ArchitectPhone", "ArchitectContact", "ArchitectJobNo", "ArchitectContractDate", "LastAppDate", "PrevAppDate",
    "AppNo", "DistOwner", "DistArchitect", "DistContractor", "DistOther1", "DistOther2", "DistOther1Desc",
    "DistOther2Desc", "PrintBonding", "Active", "Closed", "Type", "CustomerID", "IncomeControl", "Address",
    "Address2", "City", "State", "Zip", "ProjectManager", "Superintendent", "Foreman", "Salesman", "Phone", "Fax",
    "BeginConstDate", "EstimatedCompletionDate", "SubstantialCompletionDate", "CompletionDate", "CustomerContact",
    "Subdivision", "Lot", "PlanNo", "BuildingDescription", "ConstructionClass", "LotSize", "SquareFootage1",
    "SquareFootage2", "SquareFootage3", "EstimatedSalesPrice", "CertifiedJob", "ContractNo", "WageDecisionNo",
    "GeneralSub", "GeneralContractorName", "GeneralAddress", "GeneralCity", "GeneralState", "GeneralZip",
    "GeneralPhone", "PayrollNumber", "SubmitterName", "SubmitterTitle", "FBPaidToPlan", "FBPaidInCash",
    "CertifiedRemarks", "TaxState", "UnempState", "WCState", "LBState", "TaxLocality", "TaxLocality2",
    "GoverningRegion", "County", "TaxID", "PeakEmploymentCount", "PeakEmploymentDate", "BillingTypes",
    "LaborMarkup", "MaterialMarkup", "SubcontractMarkup", "EquipmentMarkup", "GeneralMarkup", "BurdenMarkup",
    "LaborFlag", "MaterialFlag", "SubcontractFlag", "EquipmentFlag", "GeneralFlag", "BurdenFlag", "NextPhase",
    "UnitForQuantityCalc", "AIA", "PriorBilled", "PriorStoredMaterial", "PriorRetainage", "CurrentBilled",
    "CurrentStoredMaterial", "CurrentRetainage", "PendingBilled", "PendingStoredMaterial", "PendingRetainage",
    "DefaultAIARetainage", "AIAState", "AIACounty", "AIAPrintArchitect", "AIAStartDate", "AIAEndDate", "AIANotary",
    "AIANotaryExpires", "BillingDay", "PriorYearsCost", "PriorYearsProfit", "PriorYearsBillings",
    "EstimatedTotalCost", "CompletionStatus", "TempCompStatus", "DepartmentID", "UD1", "UD2", "UD3", "UD4", "UD5",
    "UD6", "UD7", "UD8", "UD9", "UD10", "Classification", "RetentionReconciled", "TotalCostToDate", "UPB",
};

// Captions for fields that need their own wording. The key is the full name with its prefix, so a
// field that occurs in two files needs a row for each, as with ARSI:Type and ARI:Type. A row here
// also comes before the rule for user-defined fields in captionOf. A caption may run over several
// lines, parted by a carriage return and a line feed.
const OwnText ownCaptions[] = {
    {"ARSC:RecordID", "Record ID"},
    {"ARSC:Phone", "Phone Number"},
    {"ARSC:Fax", "Fax Number"},
    {"ARC:Phone", "Phone Number"},
    {"ARC:Fax", "Fax Number"},
    {"ARSI:WorkOrder", "Our Work Order Number"},
    {"ARI:WorkOrder", "Our Work Order Number"},
    {"ARSI:Type", "0-Trade Invoice\r\n1-T&M Billing\r\n2-Progress Billing"},
    {"ARI:Type", "0-Trade Invoice\r\n1-T&M Billing\r\n2-Progress Billing"},
    {"ARSI:DuePaidHist", "Type"},
    {"ARI:DuePaidHist", "Type"},
    {"ARSI:DueDays", "Days until invoice is due"},
    {"ARI:DueDays", "Days until invoice is due"},
    {"ARSI:PercentBilled", "Percent of total contract billed this invoice"},
    {"ARI:PercentBilled", "Percent of total contract billed this invoice"},
    {"ARI:ShipToAddress1", "Ship To Address"},
    {"ARI:ShipToAddress2", "Ship To Address"},
    {"ARI:PrintFlag", "Invoice has been Printed"},
    {"JCH:Closed", "Job is Closed"},
    {"JCH:DefaultAIARetainage", "Default AIA Retainage"},
};

// Pictures of their own; the others follow the picture rule.
const OwnText ownPictures[] = {
    {"ARSC:RecordID", "@n13"},      {"ARSC:CustomerID", "@n_5"},       {"ARC:CustomerID", "@n_5"},
    {"ARSC:CurrentBalance", "@n14.2"}, {"ARC:CurrentBalance", "@n14.2"}, {"ARSI:Type", "@n1"},
    {"ARI:Type", "@n1"},            {"ARSI:DueDays", "@n-7"},           {"ARI:DueDays", "@n-7"},
    {"ARSI:PercentBilled", "@n6.2"}, {"ARI:PercentBilled", "@n6.2"},    {"ARSI:Freight", "@n$-11.2"},
    {"ARI:Freight", "@n$-11.2"},    {"ARSI:MiscCharge", "@n$-11.2"},    {"ARI:MiscCharge", "@n$-11.2"},
    {"ARSI:Amount", "@n$15.2"},     {"ARI:Amount", "@n$15.2"},          {"ARI:ShipToAddress1", "@s30"},
    {"ARI:ShipToAddress2", "@s30"}, {"ARI:PrintFlag", "@n3"},           {"ARC:Aging0", "@n3"},
    {"ARC:Aging1", "@n3"},          {"ARC:Aging2", "@n3"},              {"ARC:Aging3", "@n3"},
    {"ARC:Aging4", "@n3"},          {"ARC:Aging5", "@n3"},              {"JCH:Closed", "@n3"},
    {"StatementPrintDate", "@d1b"}, {"CompanyName", "@s50"},
    // The job's amounts, its draw dates, its square footages and its numbers
    // print as the job-cost library shows them.
    {"JCH:OriginalContract", "@n14.2"},      {"JCH:CurrentContract", "@n14.2"},
    {"JCH:Billed", "@n14.2"},                {"JCH:Received", "@n14.2"},
    {"JCH:Retained", "@n14.2"},              {"JCH:EstimatedSalesPrice", "@n14.2"},
    {"JCH:PriorBilled", "@n14.2"},           {"JCH:PriorStoredMaterial", "@n14.2"},
    {"JCH:PriorRetainage", "@n14.2"},        {"JCH:CurrentBilled", "@n14.2"},
    {"JCH:CurrentStoredMaterial", "@n14.2"}, {"JCH:CurrentRetainage", "@n14.2"},
    {"JCH:PendingBilled", "@n14.2"},         {"JCH:PendingStoredMaterial", "@n14.2"},
    {"JCH:PendingRetainage", "@n14.2"},      {"JCH:ArchitectContractDate", "@d1"},
    {"JCH:LastAppDate", "@d1"},              {"JCH:PrevAppDate", "@d1"},
    {"JCH:SubstantialCompletionDate", "@d1"}, {"JCH:CompletionDate", "@d1"},
    {"JCH:AIAStartDate", "@d1"},             {"JCH:AIAEndDate", "@d1"},
    {"JCH:SquareFootage1", "@n12.2"},        {"JCH:SquareFootage2", "@n12.2"},
    {"JCH:SquareFootage3", "@n12.2"},        {"JCH:PayrollNumber", "@n6"},
    {"JCH:NextPhase", "@n6"},                {"JCH:PeakEmploymentCount", "@n3"},
    {"JCH:LaborMarkup", "@n-11.4"},          {"JCH:MaterialMarkup", "@n-11.4"},
    {"JCH:SubcontractMarkup", "@n-11.4"},    {"JCH:EquipmentMarkup", "@n-11.4"},
    {"JCH:GeneralMarkup", "@n-11.4"},        {"JCH:BurdenMarkup", "@n-11.4"},
    {"JCH:DefaultAIARetainage", "@n4~%~"},
};

// The user-defined fields are captioned "User Defined Field 1" to 10.
std::string captionOf(const std::string& name) {
  // The table is asked first, so a row in it can give a user-defined field another caption.
  std::string caption = OwnTextOf(ownCaptions, name);
  if (!caption.empty()) return caption;
  // For ARSC:UD10 the colon is at 4 and the field starts at 5. A name without a colon works too:
  // find gives npos, and npos + 1 wraps to 0, so the whole name is taken as the field.
  std::size_t colon = name.find(':');
  std::string_view field = std::string_view(name).substr(colon + 1);
  // UD must be followed by digits and nothing else: UD10 becomes "User Defined Field 10", while
  // UDx gets no caption. The size test is needed because for a bare UD the digit search starts at
  // the end, finds nothing wrong and would let it through.
  if (field.size() > 2 && field.starts_with("UD") && field.find_first_not_of("0123456789", 2) == std::string::npos)
    return "User Defined Field " + std::string(field.substr(2));
  // Empty means that the field has no caption of its own, the same value that is passed for
  // CompanyName.
  return "";
}

// Adds the fields to the group in the order of the table, which thereby sets the order in the
// designer. The names in the table go without the prefix, which comes from the file.
void addFields(FormNameGroup& group, File& file, std::span<const char* const> fields) {
  // Read once for the whole table and kept until the loop ends, since the reference found below
  // may point into it.
  std::vector<NamedField> named = file.namedFields();
  for (const char* field : fields) {
    const NamedField& found = FileFieldNamed(file, named, field);
    std::string name = file.prefix() + ":" + field;
    // The caption and the picture are looked up separately, so a field can have either, both or
    // neither. ARC:Aging1 finds the picture "@n3", while ARSC:Aging1 has no row and is left to the
    // picture rule.
    FormNameList::add(group, name, found.field, captionOf(name), OwnTextOf(ownPictures, name));
  }
}

// The last step of the aging, customer, job status and receipt lists. CompanyName is no field of a
// file, so it has no prefix, and its picture "@s50" is found under the bare name. The statement
// form adds the same name itself, among its other variables.
void addCompanyName(FormNameList& list, CompanyFormVariables& variables) {
  FormNameList::add(list.variables(99), "CompanyName", fieldRef(variables.CompanyName), "",
                    OwnTextOf(ownPictures, "CompanyName"));
}

}  // namespace DesignedReportNamesInternal

// The list for statements: the customer rows, their lines, the job, then the variables. The last
// argument of addFile counts the files from 0 in the order they are added, here and in the other
// builders, so a file put in between moves the numbers after it.
FormNameList StatementFormNames(StatementFormVariables& variables) {
  using namespace DesignedReportNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ARSPCust'", 2, "ARSPCust", 0), ARSPCUST, statementCustomerNames);
  addFields(list.addFile("'ARSPInv'", 4, "ARSPInv", 1), ARSPINV, statementLineNames);
  // The group is kept by reference to set its depth and fill it, and both are done before the next
  // group is added to the list.
  FormNameGroup& job = list.addFile("'JCHeader'", 3, "JCHeader", 2);
  // Set by hand here and for the invoices of the receipt form; the other groups keep the depth
  // they come with.
  job.depth = 3;
  // The one-name array lives until the end of this statement. That is long enough, because
  // addFields is done with its span when it returns.
  addFields(job, JCHEADER, std::array{"JobName"});
  // The variables go in without captionOf, so a row for one of them in ownCaptions would have no
  // effect. Pictures are looked up for CompanyName and StatementPrintDate; a row in ownPictures
  // for another variable needs its lookup added to the call as well.
  FormNameGroup& data = list.variables(3);
  FormNameList::add(data, "UserID", fieldRef(variables.UserID));
  FormNameList::add(data, "StatementProcess", fieldRef(variables.StatementProcess));
  FormNameList::add(data, "CompanyName", fieldRef(variables.CompanyName), "", OwnTextOf(ownPictures, "CompanyName"));
  FormNameList::add(data, "CompanyLine1", fieldRef(variables.CompanyLine1));
  FormNameList::add(data, "CompanyLine2", fieldRef(variables.CompanyLine2));
  FormNameList::add(data, "CompanyLine3", fieldRef(variables.CompanyLine3));
  FormNameList::add(data, "CompanyLine4", fieldRef(variables.CompanyLine4));
  FormNameList::add(data, "StatementPrintDate", fieldRef(variables.StatementPrintDate), "",
                    OwnTextOf(ownPictures, "StatementPrintDate"));
  return list;
}

// The list for aging forms: the invoices, their detail lines and the customer, with the company
// name at the end.
FormNameList AgingFormNames(CompanyFormVariables& variables) {
  using namespace DesignedReportNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ARInv'", 2, "ARInv", 0), ARINV, invoiceNames);
  addFields(list.addFile("'ARDetail'", 4, "ARDetail", 1), ARDETAIL, lineNames);
  addFields(list.addFile("'ARCust'", 3, "ARCust", 2), ARCUST, customerNames);
  addCompanyName(list, variables);
  return list;
}

// The shortest list, with the customers as its one file. ARCUST is the first file here, numbered
// 0, while in the other lists that use it, it comes after the invoices or receipts with a higher
// number.
FormNameList CustomerFormNames(CompanyFormVariables& variables) {
  using namespace DesignedReportNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ARCust'", 2, "ARCust", 0), ARCUST, customerNames);
  addCompanyName(list, variables);
  return list;
}

// Takes the invoices, the customer and the whole job table. There are no detail lines in this
// list, so a name such as ARDETAIL's Quantity is not offered to these forms.
FormNameList JobStatusFormNames(CompanyFormVariables& variables) {
  using namespace DesignedReportNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ARInv'", 2, "ARInv", 0), ARINV, invoiceNames);
  addFields(list.addFile("'ARCust'", 3, "ARCust", 1), ARCUST, customerNames);
  addFields(list.addFile("'JCHeader'", 3, "JCHeader", 2), JCHEADER, jobNames);
  addCompanyName(list, variables);
  return list;
}

// The list for receipts: the receipt, its links to invoices, the invoice and the customer,
// numbered 0 to 3.
FormNameList ReceiptFormNames(CompanyFormVariables& variables) {
  using namespace DesignedReportNamesInternal;
  FormNameList list;
  addFields(list.addFile("'ARRcpt'", 2, "ARRcpt", 0), ARRCPT, receiptNames);
  addFields(list.addFile("'ARInvRec'", 4, "ARInvRec", 1), ARINVREC, linkNames);
  FormNameGroup& invoice = list.addFile("'ARInv'", 3, "ARInv", 2);
  // The invoice stands behind the link rows here, not first as in the aging and job status lists,
  // and is given the same depth as the job in the statement list. The customer group after it is
  // left as addFile returns it.
  invoice.depth = 3;
  addFields(invoice, ARINV, invoiceNames);
  addFields(list.addFile("'ARCust'", 3, "ARCust", 3), ARCUST, customerNames);
  addCompanyName(list, variables);
  return list;
}

}  // namespace kv
