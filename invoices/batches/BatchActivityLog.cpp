/*
 * Words the log entries for deleted invoices and batches, and writes the one for an invoice. The
 * two wording functions use only their arguments, while LogDeletedInvoice() takes the invoice from
 * ARIB, finds the customer's name in ARCUST and passes the text to LogUserActivity.
 */
#include "invoices/batches/BatchActivityLog.h"

#include "frame/LogUserActivity.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string DeletedInvoiceAction(std::string_view invoiceNo, ULONG customerID, std::string_view customerName,
                                 const Decimal& amount) {
  std::string action = "Deleted invoice";
  if (!CLIP(invoiceNo).empty()) action += " #" + CLIP(invoiceNo);
  // The log puts the minus sign before the currency sign ("-$12.30").
  std::string money = CLIP(LEFT(FORMAT(amount.sign() < 0 ? -amount : amount, "@n$-18.2")));
  action += " for customer (" + std::to_string(customerID) + ") " + CLIP(customerName) + " for " +
            (amount.sign() < 0 ? "-" : "") + money;
  return CLIP(action);
}

std::string DeletedBatchAction(USHORT batchID, std::string_view description) {
  return "Deleted invoice batch (" + std::to_string(batchID) + ") " + CLIP(description);
}

void LogDeletedInvoice() {
  bool opened = !IsOpen(ARCUST);
  if (opened) OPEN(ARCUST);
  // The look-up overwrites the shared ARC buffer, so its contents are kept here and put back
  // afterwards. ARCUST is closed again only if this function opened it.
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  // A customer not on file gives an empty name; the entry still carries the customer number.
  std::string name = ERRORCODE() == 0 ? std::string(ARC.CustomerName.view()) : std::string();
  ARC = kept;
  if (opened && IsOpen(ARCUST)) CLOSE(ARCUST);
  LogUserActivity(InvoicesModule,
                  DeletedInvoiceAction(ARIB.InvoiceNo.view(), ARIB.CustomerID, name, Decimal(ARIB.AMOUNT)));
}

}  // namespace kv
