/*
 * Looks a window's procedure up in a fixed table and answers the anchor of the guide section its
 * Help opens. The table is built at compile time, so both functions only read it and keep no state
 * between calls. GuideAnchorOf walks the rows through GuideSections, which hands the same rows to
 * callers that want the whole list. Several procedures may share one anchor, but a procedure needs
 * a single row, because the search ends at the first match.
 */
#include "frame/GuideSections.h"

#include <array>

#include "platform/runtime/Strings.h"

namespace kv {

namespace GuideSectionsInternal {

// The size is deduced from the rows, so a row can be added with no count to keep in step; each is
// written out as GuideSection{...} for that deduction to work. Rows are grouped by anchor for the
// reader, while the search depends on their order only if a name stands twice: the later row would
// then never be reached. An anchor is answered as it stands here, with no check against the guide,
// so a section renamed there needs its rows changed here too.
constexpr std::array sections{
    GuideSection{"BrowseARCust", "customers"},
    GuideSection{"UpdateARCust", "customers"},
    GuideSection{"UpdateAPLienCust", "customers"},
    GuideSection{"DeactivateCustomers", "customers"},
    GuideSection{"SETUPEMAILMESSAGE", "set-up-the-company"},
    GuideSection{"BrowseARBatch", "invoices"},
    GuideSection{"SelectInvBill", "invoices"},
    GuideSection{"UpdateARBatch", "invoices"},
    GuideSection{"UpdateARInv", "invoices"},
    GuideSection{"UpdateARDetail", "invoices"},
    GuideSection{"UpdateARInvC", "invoices"},
    GuideSection{"LimitPrintInvoices", "printing-invoices"},
    GuideSection{"LimitReprintInvoices", "printing-invoices"},
    GuideSection{"EmailInvoices", "printing-invoices"},
    GuideSection{"UpdateARBill", "progress-billings"},
    GuideSection{"BrowseARRecpt", "receipts"},
    GuideSection{"UpdateARBatchR", "receipts"},
    GuideSection{"UpdateARRecpt", "receipts"},
    GuideSection{"UpdateARMiscRecpt", "receipts"},
    GuideSection{"OpenInvoiceSearch", "receipts"},
    GuideSection{"ConfirmOverpayment", "receipts"},
    GuideSection{"BrowseARProofLimits", "posting"},
    GuideSection{"UpdateARProofLimits", "posting"},
    GuideSection{"BrowseARReceiptProofLimits", "posting"},
    GuideSection{"UpdateARReceiptProofLimits", "posting"},
    GuideSection{"SelectDepositTicket", "deposit-tickets"},
    GuideSection{"GetCashCount", "deposit-tickets"},
    GuideSection{"BrowseARStatementLimits", "statements"},
    GuideSection{"UpdateARStatementLimits", "statements"},
    GuideSection{"EmailStatements", "statements"},
    GuideSection{"BrowseARAgingLimits", "aging"},
    GuideSection{"UpdateARAgingLimits", "aging"},
    GuideSection{"ListARAgingHistory", "aging"},
    GuideSection{"BrowseARAsOfLimits", "aging"},
    GuideSection{"UpdateARAsOfLimits", "aging"},
    GuideSection{"BrowseARTaxLimits", "sales-tax"},
    GuideSection{"UpdateARTaxLimits", "sales-tax"},
    GuideSection{"BrowseARJobStatLimits", "job-status"},
    GuideSection{"UpdateARJobStatLimits", "job-status"},
    GuideSection{"BrowseARCustomerListLimits", "customer-lists"},
    GuideSection{"UpdateARCustomerListLimits", "customer-lists"},
    GuideSection{"BrowseAutoJob", "job-billing"},
    GuideSection{"GenerateAutoBilling", "job-billing"},
    GuideSection{"EditBillingTransactions", "job-billing"},
    GuideSection{"JobBillingDetail", "job-billing"},
    GuideSection{"GenerateTimeBilling", "job-billing"},
    GuideSection{"BrowseAIA", "contractor-draws"},
    GuideSection{"UpdateAIA", "contractor-draws"},
    GuideSection{"UpdateAIAPhase", "contractor-draws"},
    GuideSection{"SelectAIABatch", "contractor-draws"},
    GuideSection{"GenerateAIABilling", "contractor-draws"},
    GuideSection{"PickStoredMaterials", "contractor-draws"},
    GuideSection{"PickStoredMaterialsPartial", "contractor-draws"},
    GuideSection{"BillStoredMaterials", "contractor-draws"},
    GuideSection{"UpdateAmounts", "contractor-draws"},
    GuideSection{"BrowseJCBillHd", "contractor-draws"},
    GuideSection{"AttachInvoiceToDraw", "contractor-draws"},
    GuideSection{"ImportARInv", "import-invoices"},
    GuideSection{"BrowseErrQue", "import-invoices"},
    GuideSection{"AskNewJob", "import-invoices"},
    GuideSection{"UpdateARInvImport", "import-invoices"},
    GuideSection{"UpdateARInvImportItem", "import-invoices"},
    GuideSection{"UpdateARDetailImportItem", "import-invoices"},
    GuideSection{"BrowseCustTable", "import-invoices"},
    GuideSection{"UpdateCustTable", "import-invoices"},
    GuideSection{"ExportARInv", "import-invoices"},
    GuideSection{"UpdateCSAuthB", "card-payments"},
    GuideSection{"ProcessCardBatch", "card-payments"},
    GuideSection{"BrowseInvoiceVoid", "voiding"},
    GuideSection{"UpdateInvoiceLimits", "voiding"},
    GuideSection{"GetBatchNumber2", "voiding"},
    GuideSection{"GetReceiptBatchNumber", "voiding"},
    GuideSection{"SelectRBatch", "voiding"},
    GuideSection{"BrowseOrder", "sales-orders"},
    GuideSection{"BrowseQuote", "sales-orders"},
    GuideSection{"UpdateOrder", "sales-orders"},
    GuideSection{"UpdateOrderDetail", "sales-orders"},
    GuideSection{"UpdateQuote", "sales-orders"},
    GuideSection{"UpdateQuoteDetail", "sales-orders"},
    GuideSection{"DisplayHistoryQ", "sales-orders"},
    GuideSection{"EditShipTo", "sales-orders"},
    GuideSection{"UpdateSONotes", "sales-orders"},
    GuideSection{"BrowseCMMasterAct", "contacts"},
    GuideSection{"BrowseCMMaster", "contacts"},
    GuideSection{"UpdateCMMaster", "contacts"},
    GuideSection{"UpdateCMAct", "contacts"},
    GuideSection{"SelectEntity", "contacts"},
    GuideSection{"SearchContact", "contacts"},
    GuideSection{"PointOfSale", "point-of-sale"},
    GuideSection{"GetSerialNumbers", "point-of-sale"},
    GuideSection{"BrowseCSHeader", "point-of-sale"},
    GuideSection{"ViewCSHeader", "point-of-sale"},
    // Work the guide does not teach yet: their Help opens the contents.
    GuideSection{"BrowseTMBilling", GuideContentsAnchor},
    GuideSection{"FinanceChargeBill", GuideContentsAnchor},
    GuideSection{"ReconcileBrowse", GuideContentsAnchor},
    GuideSection{"ReconcileARRecpt", GuideContentsAnchor},
    GuideSection{"Unreconcile", GuideContentsAnchor},
};

}  // namespace GuideSectionsInternal

// The span refers to the static table itself and copies nothing, so it and the texts in its rows
// stay valid for the whole run.
std::span<const GuideSection> GuideSections() { return GuideSectionsInternal::sections; }

// Names are compared whole, not by their beginning: "UpdateARBatch" gives "invoices" while
// "UpdateARBatchR" gives "receipts". The answer refers to static text, so the caller may keep it
// after `procedure` is gone.
std::string_view GuideAnchorOf(std::string_view procedure) {
  for (const GuideSection& section : GuideSections()) {
    // Both sides are raised to capitals, so "updatearinv" finds the row "UpdateARInv" and gives
    // "invoices". Raising only the argument would miss the rows written in mixed case.
    if (UPPER(section.procedure) == UPPER(procedure)) return section.anchor;
  }
  // Reached by an empty or unlisted name. The answer is the same "contents" that the table's last
  // five rows give, so a caller that must tell the two apart has to search GuideSections itself.
  return GuideContentsAnchor;
}

}  // namespace kv
