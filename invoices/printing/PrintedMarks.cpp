// The printed flags of a print pass, written once its output held, so that
// an invoice whose print failed stays unprinted for the next run.
#include "invoices/printing/PrintedMarks.h"

#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace PrintedMarksInternal {

void markUnposted(ULONG invoiceID) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARINVBRecord::KEYINVOICEID);
  if (ERRORCODE() != 0 || ARIB.PrintFlag != 0) return;
  ARIB.PrintFlag = 1;
  PUT(ARINVB);
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInvB", "Invoice Printing", Icon::Hand);
}

void markPosted(ULONG invoiceID) {
  CLEAR(ARINV);
  ARI.InvoiceID = invoiceID;
  GET(ARINV, ARINVRecord::KEYINVOICEID);
  if (ERRORCODE() != 0 || ARI.PrintFlag != 0) return;
  ARI.PrintFlag = 1;
  PUT(ARINV);
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInv", "Invoice Printing", Icon::Hand);
}

}  // namespace PrintedMarksInternal

void MarkInvoicesPrinted(const std::vector<PrintMark>& marks) {
  using namespace PrintedMarksInternal;
  for (const PrintMark& mark : marks) {
    if (mark.Posted) markPosted(mark.InvoiceID);
    else markUnposted(mark.InvoiceID);
  }
}

}  // namespace kv
