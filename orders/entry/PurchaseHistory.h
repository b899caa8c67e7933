// What a customer paid for an item before: the lines of the customer's
// posted invoices that took the item out of inventory, newest invoice
// first, shown in the window "Item Purchase History" (DisplayHistoryQ).
// Each thread has its own list and captions, filled just before the window
// opens.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

struct PurchaseHistoryRow {
  ULONG InvoiceNo = 0;
  LONG InvoiceDate = 0;
  STRING<40> Description;
  DECIMAL<15, 2> Quantity;
  DECIMAL<15, 2> UnitPrice;
  DECIMAL<15, 2> Total;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceNo), fieldRef(InvoiceDate), fieldRef(Description),
            fieldRef(Quantity),  fieldRef(UnitPrice),   fieldRef(Total)};
  }
};

extern thread_local Queue<PurchaseHistoryRow> PurchaseHistoryList;
extern thread_local STRING<60> CUSTDISPLAY;
extern thread_local STRING<60> ITEMDISPLAY;

// Fills the list from the customer's posted invoices, newest first: how
// many lines it shows; nothing when the invoices could not be opened (the
// failed open was told, the list then empty).
std::optional<std::size_t> FillPurchaseHistory(ULONG customerID, std::string_view itemID);

// The "H" button of a line form: a notice when the item is blank or has no
// history with the customer, else the captions and DisplayHistoryQ.
void ShowPurchaseHistory(ULONG customerID, std::string_view itemID);

}  // namespace kv
