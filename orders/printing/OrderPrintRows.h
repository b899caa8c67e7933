// The fills of this user's order and quote print copies, for the forms that
// print them and for the tests.
#pragma once

#include <string_view>

namespace kv {

// The documents of an order, each with a print count of its own.
enum class OrderDocument { PickTicket, SalesOrderForm, PackingSlip };

// CREATEORPRINT's fill, raising the count of `document` on each copied
// order. False, told, when nothing could be kept.
bool FillOrderPrintRows(OrderDocument document);

// The document a caller of CREATEORPRINT names for one order: "Pick
// Ticket", "Packing Slip" (in any letter case), else the sales order form.
OrderDocument OrderDocumentNamed(std::string_view name);

// CREATEQUOTEPRINT's fill. False, told, when nothing could be kept.
bool FillQuotePrintRows();

}  // namespace kv
