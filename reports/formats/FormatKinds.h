// The kinds of saved report format and what each kind's fields mean.
//
// Every kind keeps its options in the one ARLIMITS layout, where several
// fields carry the name of one report's option and hold another's:
// ARL:TRADEINVOICES is "include trade invoices" in an aging format and
// "Send via Email" in a statement format. Code that means an option goes
// through the kind's accessors below, which name it as the kind means it.
#pragma once

#include "platform/dictionary/ARLIMITS.h"

namespace kv {

// The kind texts of ARL:REPORT (stored blank-padded to 30 characters).
inline constexpr const char* AgingHistoryKind = "Posted Invoice Analysis";
inline constexpr const char* AsOfKind = "As Of Invoice Analysis";
inline constexpr const char* StatementKind = "Statement";
inline constexpr const char* ReceiptProofKind = "Receipt Proof Listing";
inline constexpr const char* CustomerListKind = "Customer List";
inline constexpr const char* InvoiceProofKind = "Invoice Proof Listing";
inline constexpr const char* JobStatusKind = "Job Status Report";
inline constexpr const char* TaxReportKind = "Tax Report";
inline constexpr const char* PosHistoryKind = "POS History Listing";
inline constexpr const char* OrderListingKind = "Order Listing";
inline constexpr const char* QuoteListingKind = "Quote Listing";
inline constexpr const char* BackorderListingKind = "Backorder Listing";
inline constexpr const char* PhaseStatusKind = "Phase Status Report";
inline constexpr const char* ContactListKind = "Contact List";

// The light green of readability bars (red 215, green 255, blue 215).
inline constexpr LONG DefaultBarColor = 14155735;

// A format of any kind: the frame's own fields.
class FormatRecord {
public:
  explicit FormatRecord(ARLIMITSRecord& record) : r(record) {}
  ULONG& Id() { return r.LimitID; }
  STRING<10>& Owner() { return r.USERID; }
  STRING<30>& Kind() { return r.REPORT; }
  STRING<40>& Title() { return r.ReportTitle; }
  BYTE& Locked() { return r.LOCKED; }
  DATE& ModifyDate() { return r.MODIFYDATE; }
  STRING<1>& ReportType() { return r.REPORTTYPE; }
  // 1 once this system's forms have saved the format.
  BYTE& SavedByForms() { return r.SAVEDBYFORMS; }

protected:
  ARLIMITSRecord& r;
};

// An aging and history format ("Posted Invoice Analysis").
class AgingFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  BYTE& OmitVoids() { return r.NONJOB; }
  BYTE& MiscellaneousReceipts() { return r.INCLUDERECONCILEDITEMS; }
  BYTE& CustomersWithNoInvoices() { return r.CUSTOMERSWITHNOINVOICES; }
  BYTE& IncludeReconciliation() { return r.RETENTIONINAGING; }
  BYTE& InvoiceNumberLimit() { return r.RETENTIONINAPPROVEDAMOUNT; }
  STRING<100>& FirstInvoiceNo() { return r.CustomerList; }
  STRING<50>& LastInvoiceNo() { return r.NameTo; }
  BYTE& RetentionInvoices() { return r.SELECTEDINVOICES; }
  BYTE& NewPageForEachCustomer() { return r.PAYSTATUSUNPOSTED; }
  BYTE& TradeInvoices() { return r.TRADEINVOICES; }
  BYTE& TimeAndMaterialBillings() { return r.TMBILLINGS; }
  BYTE& ProgressBillings() { return r.PROGRESSBILLINGS; }
  BYTE& TradeInvoiceReceipts() { return r.INVOICERECEIPTS; }
  BYTE& ProgressBillingReceipts() { return r.PROGRESSBILLINGRECEIPTS; }
  BYTE& EmployeeCommissions() { return r.CHANGEORDERS; }
  // "User" (the From and To dates apply) or a range text such as "31-60".
  STRING<10>& AgingRange() { return r.LABELFORMAT; }
  STRING<50>& ProjectManagerName() { return r.NameFrom; }
  // The low 16 bits of the project manager's employee number; 0 all.
  USHORT& ProjectManager() { return r.HISTORICALFP; }
  // The state's FIPS number; 0 all states.
  BYTE& State() { return r.HISTORICALAGING; }
  STRING<1000>& SalesRep() { return r.MemoField; }
};

// An open-as-of format ("As Of Invoice Analysis").
class AsOfFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  USHORT& Period() { return r.HISTORICALFP; }
  DATE& AsOfDate() { return r.HISTORICALDATE; }
};

// A statement format ("Statement").
class StatementFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // "U" open items only, "R" with items reconciled since the last
  // statement, "H" complete history, "C" clear reconciled items.
  STRING<1>& Process() { return r.STATEMENTPROCESS; }
  // 0 all open invoices, 1 to 5 the aging buckets, 9 all past due.
  BYTE& AgingRange() { return r.HISTORICALAGING; }
  BYTE& FullStatementsInAgingRange() { return r.CHANGEORDERS; }
  BYTE& PrintJobName() { return r.SEPARATEBYJOB; }
  BYTE& ExcludeRetentionOnlyInvoices() { return r.RETENTIONINAGING; }
  BYTE& ItemizeMultiJobReceipts() { return r.PROGRESSBILLINGRECEIPTS; }
  BYTE& SendViaEmail() { return r.TRADEINVOICES; }
  BYTE& ExcludeVoidedItems() { return r.TMRECEIPTS; }
  BYTE& PastDueStamp() { return r.PAYSTATUSUNPOSTED; }
  USHORT& PastDueDays() { return r.HISTORICALFP; }
  BYTE& DefaultMemo() { return r.SELECTEDINVOICES; }
  BYTE& SortDetailByJob() { return r.SORTDETAILBYJOB; }
};

// A receipt proof listing format ("Receipt Proof Listing"): the customer
// and job ranges or lists, the receipt-number range (ARL:REFFROM, ARL:REFTO
// under ARL:SELECTEDREF), the print order ("E" entry, "C" customer name)
// and the orientation keep their own names.
class ReceiptProofFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // "T" trade receipts only, "P" progress-billing receipts only, "B" both.
  STRING<1>& ReceiptType() { return r.InvoiceKindsOnly; }
};

// An invoice proof listing format ("Invoice Proof Listing"): the customer
// and job ranges or lists, the reference range (printed, selecting
// nothing), the print order ("E" entry, "C" customer name) and the
// orientation keep their own names.
class InvoiceProofFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // "T" trade invoices only, "P" progress and retention billings only, "B"
  // both.
  STRING<1>& InvoiceType() { return r.InvoiceKindsOnly; }
};

// A job status format ("Job Status Report"): the job and customer ranges
// or lists, the kinds of invoices and receipts, the change orders, the
// readability bars and the orientation keep their own names.
class JobStatusFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  DATE& AsOfDate() { return r.DATEFROM; }
  BYTE& InactiveJobs() { return r.INCLUDERECONCILEDITEMS; }
  BYTE& ClosedJobs() { return r.SORTDETAILBYJOB; }
  BYTE& NewPageForEachJob() { return r.SEPARATEBYJOB; }
  BYTE& TimeAndMaterialBillings() { return r.TMBILLINGS; }
  BYTE& ProgressBillings() { return r.PROGRESSBILLINGS; }
  BYTE& TimeAndMaterialReceipts() { return r.TMRECEIPTS; }
  BYTE& ProgressBillingReceipts() { return r.PROGRESSBILLINGRECEIPTS; }
  BYTE& ChangeOrders() { return r.CHANGEORDERS; }
};

// A sales and use tax format ("Tax Report"): the invoice-date range, the
// fiscal periods, the customers, the readability bars and the orientation
// keep their own names; ARL:REPORTTYPE is "I" the summary with invoice
// detail, "S" by state, "R" the sales register, any other value the
// combined sales and use tax report.
class TaxFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  BYTE& TaxCodesSelected() { return r.SELECTEDJOBS; }
  STRING<10>& FirstTaxCode() { return r.JobFrom; }
  STRING<10>& LastTaxCode() { return r.JobTo; }
  // The paid dates, each a day number held in a decimal.
  BYTE& PaidDatesSelected() { return r.SELECTEDREF; }
  DECIMAL<15, 2>& FirstPaidDate() { return r.REFFROM; }
  DECIMAL<15, 2>& LastPaidDate() { return r.REFTO; }
  // The states by their postal codes, "None" for no bound.
  BYTE& StatesSelected() { return r.SELECTEDINVOICES; }
  STRING<50>& FirstState() { return r.NameFrom; }
  STRING<50>& LastState() { return r.NameTo; }
  BYTE& CodesWithNoDetail() { return r.SORTDETAILBYJOB; }
  BYTE& InvoicesWithNoTaxCode() { return r.TMRECEIPTS; }
  BYTE& CashRegisterSales() { return r.CHANGEORDERS; }
  BYTE& TradeInvoices() { return r.TRADEINVOICES; }
  BYTE& TimeAndMaterialBillings() { return r.TMBILLINGS; }
  BYTE& ProgressBillings() { return r.PROGRESSBILLINGS; }
};

// A customer-list format ("Customer List"): the customer range (IDs, or
// names in ARL:NameFrom and ARL:NameTo), list and user-defined limits, the
// print order ("I" number, "N" name) and orientation keep their own names.
class CustomerListFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // "N" name listing, "A" address, "D" detail, "P" phone, "M" labels.
  STRING<1>& Layout() { return r.REPORTFORMAT; }
  // The label sheet of layout "M": "5160", "5385" ...
  STRING<10>& LabelSheet() { return r.LABELFORMAT; }
  BYTE& SkipInactive() { return r.CHANGEORDERS; }
  BYTE& MailingListOnly() { return r.NONJOB; }
  // What the detail listing adds to each customer.
  BYTE& WithUserDefined() { return r.INCLUDERECONCILEDITEMS; }
  BYTE& WithShipTo() { return r.SEPARATEBYJOB; }
  BYTE& WithPhones() { return r.RETENTIONINAGING; }
  BYTE& WithContacts() { return r.SELECTEDINVOICES; }
  BYTE& WithNotes() { return r.CUSTOMERSWITHNOINVOICES; }
};

// A cash sales history format ("POS History Listing"): the customer range
// or list keeps its own names; the other choices sit in fields other kinds
// name for their own options.
class PosHistoryFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // Sales without a customer (and drawer rows) are listed.
  BYTE& IncludeCashSales() { return r.INCLUDERECONCILEDITEMS; }
  BYTE& InvoiceLimit() { return r.SELECTEDREF; }
  DECIMAL<15, 2>& FirstInvoice() { return r.REFFROM; }
  DECIMAL<15, 2>& LastInvoice() { return r.REFTO; }
  BYTE& DateLimit() { return r.SELECTEDDATES; }
  DATE& FirstDate() { return r.DATEFROM; }
  DATE& LastDate() { return r.DATETO; }
  BYTE& ItemLimit() { return r.SELECTEDINVOICES; }
  STRING<50>& FirstItem() { return r.NameFrom; }
  STRING<50>& LastItem() { return r.NameTo; }
  BYTE& UserLimit() { return r.SELECTEDJOBS; }
  STRING<10>& FirstUser() { return r.JobFrom; }
  STRING<10>& LastUser() { return r.JobTo; }
  BYTE& RegisterLimit() { return r.SELECTEDFP; }
  DECIMAL<5, 0>& FirstRegister() { return r.FPFROM; }
  DECIMAL<5, 0>& LastRegister() { return r.FPTO; }
};

// A sales order or price quote listing format ("Order Listing", "Quote
// Listing"): the customer range or list with its user-defined limits, the
// ID range (ARL:REFFROM, ARL:REFTO under ARL:SELECTEDREF), the date range,
// the print order ("A" customer name, "N" customer ID), the report format
// ("D" detail, "S" summary) and the orientation keep their own names.
class DocumentListingFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // The order or quote numbers, compared as text.
  BYTE& NumbersSelected() { return r.CHANGEORDERS; }
  STRING<50>& FirstNumber() { return r.NameFrom; }
  STRING<50>& LastNumber() { return r.NameTo; }
  // Orders: open, partly and completely fulfilled. Quotes: current,
  // expired and converted.
  BYTE& FirstState() { return r.PAYSTATUSOPEN; }
  BYTE& SecondState() { return r.PAYSTATUSREADY; }
  BYTE& ThirdState() { return r.PAYSTATUSPAID; }
  // Orders only: each line's shipments in the detail.
  BYTE& IncludeFulfillment() { return r.SORTDETAILBYJOB; }
};

// A backorder listing format ("Backorder Listing"): the customer range
// (ARL:SELECTEDCUSTOMERS 1), the order-ID range (ARL:SELECTEDREF), the
// grouping in ARL:PRINTORDER ("A" customer name, "N" customer ID, "I"
// item) and the orientation keep their own names.
class BackorderListingFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // The first 10 characters of the item IDs bounding the items.
  BYTE& ItemsSelected() { return r.SELECTEDJOBS; }
  STRING<10>& FirstItem() { return r.JobFrom; }
  STRING<10>& LastItem() { return r.JobTo; }
};

// A draw phase status format ("Phase Status Report"): the job range and
// the readability bars keep their own names.
class PhaseStatusFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  BYTE& InactiveJobs() { return r.PROGRESSBILLINGS; }
  BYTE& ClosedJobs() { return r.INVOICERECEIPTS; }
  BYTE& PhasesWithNoCosts() { return r.SORTDETAILBYJOB; }
  BYTE& FullyBilledPhases() { return r.INCLUDERECONCILEDITEMS; }
  // Costs dated after the cutoff date are left out.
  BYTE& UseCutoffDate() { return r.SELECTEDDATES; }
  DATE& CutoffDate() { return r.DATETO; }
};

// A contact listing format ("Contact List"): the name range (ARL:NameFrom,
// ARL:NameTo) and the fixed dates (ARL:DATEFROM, ARL:DATETO) keep their own
// names.
class ContactListFormat : public FormatRecord {
public:
  using FormatRecord::FormatRecord;
  // "C" the contact listing, "L" labels.
  STRING<1>& Layout() { return r.REPORTFORMAT; }
  // The label sheet of labels: "5160", "5385" ...
  STRING<10>& LabelSheet() { return r.LABELFORMAT; }
  // 0 all contacts, 1 the name range, 2 one contact group.
  BYTE& Contacts() { return r.SEPARATEBYJOB; }
  ULONG& GroupId() { return r.CUSTOMERFROM; }
  BYTE& DateLimit() { return r.SELECTEDDATES; }
  // "Next Contact Date", "Last Contact Date", "First Contact Date" or
  // "Activity Date".
  STRING<100>& DateKind() { return r.CustomerList; }
  // 0 the fixed dates, 1 a range counted from today.
  BYTE& Floating() { return r.TMRECEIPTS; }
  // "Plus", "Minus" or blank, and the days of each end of the floating range.
  STRING<10>& FromDirection() { return r.JobFrom; }
  STRING<10>& ToDirection() { return r.JobTo; }
  DECIMAL<5, 0>& FromDays() { return r.FPFROM; }
  DECIMAL<5, 0>& ToDays() { return r.FPTO; }
  BYTE& WithAddress() { return r.TRADEINVOICES; }
  BYTE& WithUserDefined() { return r.PROGRESSBILLINGS; }
  BYTE& WithActivities() { return r.TMBILLINGS; }
};

}  // namespace kv
