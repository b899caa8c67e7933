// A lien release from the highlighted receipt: for each job billing the
// receipt pays, the customer's release for that payment (same check, date
// and amount) is opened, or a new one is offered in it, which the form
// adds when the user accepts it. Miscellaneous receipts and receipts that
// pay no job have none.
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "receipts/entry/BrowseARRecptWindow.h"

namespace kv {

namespace BrowseARRecptLienInternal {

// The receipt's links that pay a job; nothing when ARINVREB cannot be read.
std::optional<std::vector<ARINVREBRecord>> jobLinks(ULONG receipt) {
  std::vector<ARINVREBRecord> links;
  CLEAR(ARINVREB);
  ARIRB.ReceiptNumber = receipt;
  SET(ARIRB.KEYRECEIPTNUMBER, ARIRB.KEYRECEIPTNUMBER);
  for (;;) {
    NEXT(ARINVREB);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) return std::nullopt;
    if (ARIRB.ReceiptNumber != receipt) break;
    if (!CLIP(ARIRB.JobID.view()).empty()) links.push_back(ARIRB);
  }
  return links;
}

// The customer's release for this payment; false when there is none. A
// file that cannot be read finds none: a new release is offered.
bool findRelease(const ARRCPTBRecord& receipt, const ARINVREBRecord& link) {
  CLEAR(APLIEN);
  APLW.CUSTOMERID = receipt.CUSTOMERID;
  SET(APLW.KEYCUSTOMERID, APLW.KEYCUSTOMERID);
  for (NEXT(APLIEN); ERRORCODE() == 0 && APLW.CUSTOMERID == receipt.CUSTOMERID; NEXT(APLIEN)) {
    if (CLIP(APLW.CheckNumber.view()) == CLIP(receipt.CHECKNUMBER.view()) && APLW.CheckDate == receipt.RECEIPTDATE &&
        Decimal(APLW.AMOUNT) == Decimal(link.AmountReceived)) {
      return true;
    }
  }
  return false;
}

LONG invoiceDate(ULONG invoice) {
  CLEAR(ARINV);
  ARI.InvoiceID = invoice;
  GET(ARINV, ARI.KEYINVOICEID);
  return ERRORCODE() == 0 ? static_cast<LONG>(ARI.InvoiceDate) : 0;
}

// The new release's values, for the form to add: a release the user
// cancels is never written.
void prepareRelease(const ARRCPTBRecord& receipt, const ARINVREBRecord& link) {
  LONG through = invoiceDate(link.InvoiceID);
  CLEAR(APLIEN);
  APLW.CUSTOMERID = receipt.CUSTOMERID;
  APLW.CheckNumber = receipt.CHECKNUMBER.view();
  APLW.AMOUNT = link.AmountReceived;
  APLW.CheckDate = receipt.RECEIPTDATE;
  APLW.CUTOFFDATE = through;
  APLW.JobID = link.JobID.view();
}

void readCustomer(ULONG customer) {
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
}

int runReleaseForm(int request) {
  JOBFIELD = "FromRcpt";
  GLOBALREQUEST = static_cast<BYTE>(request);
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("UpdateAPLienCust");
  JOBFIELD = "";
  return GLOBALRESPONSE;
}

}  // namespace BrowseARRecptLienInternal

void BrowseARRecptWindow::lienRelease() {
  using namespace BrowseARRecptLienInternal;
  if (refusedReadOnly() || !highlightedReceipt()) return;
  ARRCPTBRecord receipt = ARRB;
  if (receipt.MISCRECEIPT == 1) {
    MESSAGE("Cannot create a lien release for a|Miscellaneous Receipt.", "Unable to create Lien Release",
            Icon::Asterisk);
    return;
  }
  std::optional<std::vector<ARINVREBRecord>> links = jobLinks(receipt.ReceiptNumber);
  if (!links) {
    MESSAGE(ERROR() + " Getting ARInvReB", "Unable to create Lien Release", Icon::Hand);
    return;
  }
  if (links->empty()) {
    MESSAGE("Cannot create a lien release since this receipt|was not applied to a Job Billing.",
            "Unable to create Lien Release", Icon::Asterisk);
    return;
  }
  bool opened = RELATE::APLIEN.Open() == Level::Benign;
  for (const ARINVREBRecord& link : *links) {
    readCustomer(receipt.CUSTOMERID);
    if (findRelease(receipt, link)) {
      runReleaseForm(ChangeRecord);
      continue;
    }
    prepareRelease(receipt, link);
    runReleaseForm(InsertRecord);
  }
  if (opened) RELATE::APLIEN.Close();
  ARRB = receipt;
}

}  // namespace kv
