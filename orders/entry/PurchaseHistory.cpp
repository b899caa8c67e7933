/*
 * Collects what one customer was invoiced for one item and shows it with the newest invoice first.
 * ShowPurchaseHistory checks the item ID and has FillPurchaseHistory rebuild PurchaseHistoryList
 * from the posted invoices and their lines. Only when rows were found does it set the two heading
 * texts and call the display procedure by name. The list and the texts are thread_local, so they
 * must be filled on the thread that reads them.
 */
#include "orders/entry/PurchaseHistory.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

thread_local Queue<PurchaseHistoryRow> PurchaseHistoryList;
thread_local STRING<60> CUSTDISPLAY;
thread_local STRING<60> ITEMDISPLAY;

namespace PurchaseHistoryInternal {

struct Found {
  ULONG invoiceNo;
  LONG date;
  std::string description;
  Decimal quantity, unitPrice, total;
};

// An invoice number that is not a number shows as 0.
ULONG invoiceNumber(std::string_view text) {
  // The whole text must be digits to count: "1042" gives 1042, while "1042-A" stops at the dash
  // and gives 0.
  const std::string digits = TRIM(text);
  char* end = nullptr;
  const unsigned long value = std::strtoul(digits.c_str(), &end, 10);
  return end && *end == '\0' ? static_cast<ULONG>(value) : 0;
}

}  // namespace PurchaseHistoryInternal

// Returns nothing when the files cannot be opened, which differs from 0 rows found; the list is
// emptied in both cases.
std::optional<std::size_t> FillPurchaseHistory(ULONG customerID, std::string_view itemID) {
  using namespace PurchaseHistoryInternal;
  PurchaseHistoryList.Free();
  std::vector<Found> found;
  OpenedFor files({&ARINV.access(), &ARDETAIL.access()});
  if (!files.opened()) return std::nullopt;
  CLEAR(ARINV);
  ARI.CustomerID = customerID;
  std::vector<ARINVRecord> invoices;
  ScanResult scan = ScanMatching(ARINVRecord::KEYCUSTOMERID, 1, [&] {
    // The invoices are gathered first, so that the scan of ARINV is over before the scans of
    // ARDETAIL begin.
    if (ARI.Posted) invoices.push_back(ARI);
  });
  for (const ARINVRecord& invoice : invoices) {
    CLEAR(ARDETAIL);
    ARD.INVOICEID = invoice.InvoiceID;
    scan = ScanMatching(ARDETAILRecord::KEYINVOICEID, 1, [&] {
      // Only lines that relieve inventory and carry exactly this item count.
      if (ARD.RELIEVEINVENTORY != 1 || ARD.ItemID != CLIP(itemID)) return;
      found.push_back({invoiceNumber(invoice.InvoiceNo.view()), invoice.InvoiceDate,
                       std::string(invoice.Description.view().substr(0, 40)), Decimal(ARD.QUANTITY),
                       Decimal(ARD.UNITPRICE), Decimal(ARD.AMOUNT)});
    });
    if (scan.failed()) break;
  }
  if (scan.failed()) MESSAGE(ERROR() + " Getting ARDetail");
  files.close();
  // Stable, so rows of the same date stay in the order they were read.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.date > b.date; });
  for (const Found& f : found) {
    PurchaseHistoryList.InvoiceNo = f.invoiceNo;
    PurchaseHistoryList.InvoiceDate = f.date;
    PurchaseHistoryList.Description = f.description;
    PurchaseHistoryList.Quantity = f.quantity;
    PurchaseHistoryList.UnitPrice = f.unitPrice;
    PurchaseHistoryList.Total = f.total;
    PurchaseHistoryList.Add();
  }
  return found.size();
}

void ShowPurchaseHistory(ULONG customerID, std::string_view itemID) {
  if (CLIP(itemID).empty()) {
    MESSAGE("Please enter an Item ID.", "No Item Entered", Icon::Asterisk);
    return;
  }
  std::optional<std::size_t> lines = FillPurchaseHistory(customerID, itemID);
  if (!lines) return;
  if (*lines == 0) {
    MESSAGE("No purchase history information is available |for this item for this customer.",
            "No Information Available", Icon::Asterisk);
    return;
  }
  // Cleared before the fetch, whose result is not checked, so that the name of an earlier customer
  // is not left in the buffer.
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID);
  CUSTDISPLAY = "(" + std::to_string(customerID) + ") " + ARC.CustomerName.str();
  CLEAR(INMASTER);
  INM.ItemID = itemID;
  ACCESS::INMASTER.TryFetch(INM.KEYITEMID);
  ITEMDISPLAY = "(" + CLIP(itemID) + ") " + INM.Description.str();
  CallProcedure("DisplayHistoryQ");
}

}  // namespace kv
