// The fills of this user's order and quote print copies, for the forms that
// print them and for the tests.
#pragma once

namespace kv {

// The documents of an order, each with a print count of its own.
enum class OrderDocument { PickTicket, SalesOrderForm, PackingSlip };

// CREATEORPRINT's fill, raising the count of `document` on each copied
// order. False, told, when nothing could be kept.
bool FillOrderPrintRows(OrderDocument document);

// CREATEQUOTEPRINT's fill. False, told, when nothing could be kept.
bool FillQuotePrintRows();

}  // namespace kv
