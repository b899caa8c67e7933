// The open-invoice list of the invoice receipt form: which invoices of the
// customer it holds, what each row shows, its sort, its totals and the two
// figures not yet reconciled.
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {

namespace UpdateARRecptListInternal {

constexpr long green = 0x008000;
constexpr long red = 0x0000FF;

long colourOf(const Decimal& amount) { return amount.sign() > 0 ? green : amount.sign() < 0 ? red : -1; }

}  // namespace UpdateARRecptListInternal

FieldsRead OpenInvoiceRowFields() {
  return {&ARI.InvoiceID,        &ARI.InvoiceNo,           &ARI.JobID,
          &ARI.InvoiceDate,      &ARI.DueDate,             &ARI.ARAccount,
          &ARI.Type,             &ARI.Amount,              &ARI.Tax1,
          &ARI.Tax2,             &ARI.Tax3,                &ARI.Tax4,
          &ARI.Tax5,             &ARI.AmountReconciled,    &ARI.DiscountReconciled,
          &ARI.Discount,         &ARI.DiscountExpires,     &ARI.Retention,
          &ARI.RetentionReconciled, &ARI.RetentionBillingsApplied, &ARI.CurrentReceipt,
          &ARI.PendingPayments,  &ARI.PendingDiscounts,    &ARI.PendingRetention,
          &ARI.ReceivedThisReceipt, &ARI.DiscRetThisReceipt, &ARI.WriteOffThisReceipt};
}

// Opening a customer's invoices reads each once: its marks go to the
// snapshot and, when the receipt may take it, it goes to the list. A
// snapshot that cannot be taken (told) leaves the list to the plain reading.
// The invoice and receipt buffers are named once for the whole reading
// (each naming of a record buffer of this thread costs a call): the reading
// fills the same invoice buffer for every invoice.
void UpdateARRecptWindow::listCustomerInvoices() {
  std::vector<ULONG> candidates;
  startInvoiceList();
  const FieldsRead fields = OpenInvoiceRowFields();
  const ARINVRecord& invoice = ARI;
  const ARRCPTBRecord& receipt = ARRB;
  bool taken = snapshotInvoiceMarks(
      [&] {
        if (!openInvoiceCandidate(invoice, receipt)) return;
        candidates.push_back(invoice.InvoiceID);
        addInvoiceRow(invoice, receipt);
      },
      &fields);
  if (!taken) {
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return;
  }
  CandidateInvoices = std::move(candidates);
  finishInvoiceList();
}

bool UpdateARRecptWindow::openInvoiceCandidate(const ARINVRecord& invoice, const ARRCPTBRecord& receipt) {
  return !InvoiceHeldByOther(invoice, receipt.ReceiptNumber) && !InvoiceSettledForReceipts(invoice);
}

void UpdateARRecptWindow::gatherOpenInvoices() {
  CandidateInvoices.clear();
  ARINVRecord kept = ARI;
  CLEAR(ARINV);
  ARI.CustomerID = ARRB.CUSTOMERID;
  SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.CustomerID == ARRB.CUSTOMERID; NEXT(ARINV)) {
    if (openInvoiceCandidate(ARI, ARRB)) CandidateInvoices.push_back(ARI.InvoiceID);
  }
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) MESSAGE(ERROR() + " Getting ARInv");
  ARI = kept;
}

void UpdateARRecptWindow::fillOpenInvoiceList() {
  startInvoiceList();
  for (ULONG id : CandidateInvoices) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Getting ARInv");
      continue;
    }
    addInvoiceRow(ARI, ARRB);
  }
  finishInvoiceList();
}

void UpdateARRecptWindow::startInvoiceList() {
  RECEIVEDTOTAL = Decimal();
  DISCRETTOTAL = Decimal();
  OpenInvoices.Free();
}

// A write-off or increase that is zero stays as the cleared row holds it,
// and the day is asked only of an invoice whose discount expires on one.
void UpdateARRecptWindow::addInvoiceRow(const ARINVRecord& invoice, const ARRCPTBRecord& receipt) {
  const bool billingReceipt = receipt.PROGRESSBILLINGRECEIPT == 1;
  if (InvoiceHeldByOther(invoice, receipt.ReceiptNumber)) return;
  if (!InvoiceListedForReceipt(invoice, billingReceipt, receipt.JOBID.view())) return;
  OpenInvoiceFigures figures = OpenInvoiceFiguresOf(invoice, billingReceipt);
  OpenInvoiceRow& row = OpenInvoices;
  row = OpenInvoiceRow{};
  row.TQINVOICEID = invoice.InvoiceID;
  row.TQINVOICENO = invoice.InvoiceNo.view();
  row.TQJOBID = invoice.JobID.view();
  row.TQINVOICEDATE = invoice.InvoiceDate;
  row.TQDUEDATE = invoice.DueDate;
  row.TQARACCOUNT = invoice.ARAccount.view();
  row.TQORIGINALAMT = figures.original;
  row.TQREMAININGAMOUNT = figures.remaining;
  row.TQDISCRETAMT = figures.discountOrRetention;
  if (billingReceipt) {
    row.TQRETREMAINING = figures.retentionRemaining;
    row.TQDISCEXPIRES = RetentionText(figures.retentionRemaining);
  } else {
    row.TQDISCEXPIRES = DiscountExpiryText(invoice, invoice.DiscountExpires > 0 ? TODAY() : 0);
  }
  row.TQRECEIVEDAMT = invoice.ReceivedThisReceipt;
  row.TQDISCRETRECEIVED = invoice.DiscRetThisReceipt;
  const int writeOffSign = Decimal(invoice.WriteOffThisReceipt).sign();
  if (writeOffSign > 0) row.TQWRITEOFF = invoice.WriteOffThisReceipt;
  if (writeOffSign < 0) row.TQINCREASE = -Decimal(invoice.WriteOffThisReceipt);
  row.TQSORTID = InvoiceSortKey(invoice.InvoiceNo.view());
  row.TQMARKED = row.TQMARKICON = OpenInvoiceRowState(row.TQRECEIVEDAMT, row.TQDISCRETRECEIVED, row.TQREMAININGAMOUNT);
  OpenInvoices.Add();
}

// The totals come from recalcUnreconciled, which totals the list itself.
void UpdateARRecptWindow::finishInvoiceList() {
  RECORDCOUNTDISPLAY = std::to_string(OpenInvoices.Records()) + (OpenInvoices.Records() == 1 ? " Record" : " Records");
  recalcUnreconciled();
  sortInvoiceList(2, true);
  highlightFirstApplied();
  QuickWindow.display();
}

void UpdateARRecptWindow::highlightFirstApplied() {
  Control& list = QuickWindow["?INVOICELIST"];
  list.selected = OpenInvoices.Records() > 0 ? 1 : 0;
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    if (OpenInvoices.row(static_cast<std::size_t>(i)).TQMARKED > 1) {
      list.selected = static_cast<int>(i);
      break;
    }
  }
  if (list.selected > 0) OpenInvoices.Get(list.selected);
}

void UpdateARRecptWindow::describeInvoiceFilter() {
  std::string text;
  if (billing()) {
    text = "List box includes only";
    text += CLIP(ARRB.JOBID.view()).empty() ? " job-related invoices" : " Job " + CLIP(ARRB.JOBID.view()) + " invoices";
  } else {
    text = "List box includes only non-job invoices";
  }
  if (MultipleARAccounts) {
    GLMASTERRecord kept = GLM;
    CLEAR(GLMASTER);
    GLM.Account = ARRB.ARAccount.view();
    GET(GLMASTER, GLM.KEYACCOUNT);
    std::string description = ERRORCODE() == 0 ? CLIP(GLM.Description.view()) : std::string();
    GLM = kept;
    text += " charged to AR Account (" + CLIP(ARRB.ARAccount.view()) + ") " + description;
  }
  FILTERDESCRIPTION = CLIP(text) + ".";
  QuickWindow.display();
}

void UpdateARRecptWindow::setReceiptListHeaders() {
  Control& list = QuickWindow["?INVOICELIST"];
  if (DesignedHeadings.empty()) return;
  list.headings = DesignedHeadings;
  if (!billing()) return;
  list.headings[5] = "Net Original";
  list.headings[6] = "Net Remaining";
  list.headings[7] = "Retention";
  list.headings[8] = "Ret. Remaining";
  list.headings[10] = "Ret. Received";
}

// A click on the heading of columns 2 to 5 sorts by it, turning its order
// over; with Shift it goes back to the invoice number.
void UpdateARRecptWindow::sortInvoiceList(int column, bool shift) {
  Control& list = QuickWindow["?INVOICELIST"];
  if (!SortOpenInvoiceList(list, OpenInvoices, column, shift, false)) return;
  list.selected = OpenInvoices.Records() > 0 ? 1 : 0;
  if (list.selected) OpenInvoices.Get(1);
}

// The rows are read where they are kept. The list is left as reading each
// row into the buffer would leave it: the last row current, the buffer as
// it was shown.
void UpdateARRecptWindow::totalInvoiceList() {
  Decimal received, discRet;
  const long records = OpenInvoices.Records();
  for (long i = 1; i <= records; ++i) {
    const OpenInvoiceRow& row = OpenInvoices.row(static_cast<std::size_t>(i));
    received += row.TQRECEIVEDAMT;
    discRet += row.TQDISCRETRECEIVED;
  }
  if (records > 0) {
    OpenInvoiceRow shown = OpenInvoices;
    OpenInvoices.Get(records);
    static_cast<OpenInvoiceRow&>(OpenInvoices) = shown;
  }
  RECEIVEDTOTAL = received;
  DISCRETTOTAL = discRet;
}

std::string UpdateARRecptWindow::listTotalsRefusal() const {
  using Total = decltype(RECEIVEDTOTAL);
  Decimal received, discRet;
  auto& rows = const_cast<Queue<OpenInvoiceRow>&>(OpenInvoices);
  for (long i = 1; i <= rows.Records(); ++i) {
    const OpenInvoiceRow& row = rows.row(static_cast<std::size_t>(i));
    received += row.TQRECEIVEDAMT;
    discRet += row.TQDISCRETRECEIVED;
  }
  NotYetReconciled left =
      ReceiptNotYetReconciled(ARRB.AMOUNT, ARRB.RETENTIONPAID, ARRB.DISCOUNTTAKEN, billing(), received, discRet);
  const std::string kind = billing() ? "Retention" : "Discount";
  struct Figure {
    std::string name;
    const Decimal& value;
  };
  for (const Figure& figure : {Figure{"Total Received", received}, Figure{"Total " + kind + " Received", discRet},
                               Figure{"Not Yet Reconciled", left.amount},
                               Figure{kind + " Not Yet Reconciled", left.discount}}) {
    if (!Total::holds(figure.value)) {
      return TooLargeForField(figure.name, figure.value.textAtMost(Total::places), Total::digits, Total::places);
    }
  }
  return {};
}

// Figures that would not fit are told once and not shown: the form keeps
// the last that fitted, and the save waits until they fit again.
void UpdateARRecptWindow::recalcUnreconciled() {
  using namespace UpdateARRecptListInternal;
  if (std::string refusal = listTotalsRefusal(); !refusal.empty()) {
    if (refusal != TotalsRefusal) {
      MESSAGE(refusal + "|Take back or change an amount: the receipt cannot be saved as it is.", "Amount Too Large",
              Icon::Exclamation);
    }
    TotalsRefusal = refusal;
    return;
  }
  TotalsRefusal.clear();
  totalInvoiceList();
  NotYetReconciled left = ReceiptNotYetReconciled(ARRB.AMOUNT, ARRB.RETENTIONPAID, ARRB.DISCOUNTTAKEN, billing(),
                                                  RECEIVEDTOTAL, DISCRETTOTAL);
  AMOUNTNOTYETRECONCILED = left.amount;
  DISCOUNTNOTYETRECONCILED = left.discount;
  QuickWindow["?AMOUNTNOTYETRECONCILED"].color = colourOf(AMOUNTNOTYETRECONCILED);
  QuickWindow["?DISCOUNTNOTYETRECONCILED"].color = colourOf(DISCOUNTNOTYETRECONCILED);
  bool nothingApplied = RECEIVEDTOTAL.value().isZero() && DISCRETTOTAL.value().isZero();
  QuickWindow["?ARRB:PROGRESSBILLINGRECEIPT"].disabled = Request != InsertRecord || !nothingApplied;
  QuickWindow.display();
}

}  // namespace kv
