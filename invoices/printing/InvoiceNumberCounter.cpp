/*
 * Reads and raises the next invoice number in the company's SYSTEMS record, reading the record
 * afresh before each attempt so that the comparison is made against the stored counter.
 */
#include "invoices/printing/InvoiceNumberCounter.h"

#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Message.h"

namespace kv {

ULONG CompanyNextInvoiceNumber() {
  if (ReadCompanySetUpRecord() != SetUpRecord::Read || SYS.NextInvoiceNo == 0) return 1;
  return SYS.NextInvoiceNo;
}

bool RaiseNextInvoiceNumber(ULONG next) {
  // A write that meets another station's change reads the counter again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (ReadCompanySetUpRecord() != SetUpRecord::Read) break;
    // With the counter at 120, a call with 115 writes nothing and still succeeds.
    if (SYS.NextInvoiceNo >= next) return true;
    SYS.NextInvoiceNo = next;
    PUT(SYSTEMS);
    if (ERRORCODE() == 0) return true;
    if (ERRORCODE() != ErrorCode::RecordChanged) break;
  }
  MESSAGE(ERROR() + " Saving Systems File", "Invoice Printing", Icon::Hand);
  return false;
}

}  // namespace kv
