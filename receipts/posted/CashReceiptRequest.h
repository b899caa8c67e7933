// Which receipts a cash-receipt print is for, read from the request code the
// receipt list and the receipt forms leave in DECIMALVARIABLE: 0 every
// unposted receipt of the receipt batch in the ARBATCHR buffer; a whole
// number N, or N + 0.7, posted receipt N; N with any other fraction (the
// forms pass N + 0.9) unposted receipt N.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

enum class CashReceiptSource { Batch, Posted, Unposted };

struct CashReceiptRequest {
  CashReceiptSource source = CashReceiptSource::Batch;
  ULONG receipt = 0;  // 0 for a batch
};

CashReceiptRequest CashReceiptRequestOf(const Decimal& code);

// How many receipts the request selects: the unposted receipts of `batch`,
// or 1 when its one receipt exists, else 0. The receipt files must be open;
// their buffers are kept. -1 when a file could not be read.
long long CountRequestedReceipts(const CashReceiptRequest& request, USHORT batch);

}  // namespace kv
