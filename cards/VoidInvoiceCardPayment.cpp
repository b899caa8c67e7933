// VoidInvoiceCardPayment: every card authorisation of the unposted invoice
// in the ARINVB buffer (ARIB:InvoiceID) is reversed and removed; one that
// does not go through is queued for the retry pass and told; a voice
// authorisation, never sent, just goes.
#include <vector>

#include "cards/CardReversal.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void VoidInvoiceCardPayment() {
  OpenedFor cards(ACCESS::CSAUTHB);
  OpenedFor sales(ACCESS::CSHEADBALIAS);
  std::vector<CSAUTHBRecord> rows;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = ARIB.InvoiceID;
  if (ARIB.InvoiceID == 0) return;
  if (ScanMatching(CSAB.KEYINVOICEID, 1, [&] { rows.push_back(CSAB); }).failed()) {
    MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand);
    return;
  }
  if (VoidCardPayments(rows)) MESSAGE(CardVoidQueuedText);
}

KV_EXPORTED_PROCEDURE(VoidInvoiceCardPayment);

}  // namespace kv
