// The money of a posted receipt (ARRCPT) and of its applications to
// invoices: the links in ARINVREC, each the share of one receipt that paid
// one invoice.
//
// An application's AmountReceived is money received (retention included);
// its DiscountTaken is taken off the invoice without being received. A
// receipt's REFUNDAMOUNT is an over-payment paid back by check.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// What a set of applications adds up to.
struct Applications {
  Decimal amount;     // received
  Decimal discount;   // taken
  Decimal retention;  // the retention within `amount`
};
void AddApplication(Applications& applications, const ARINVRECRecord& link);
// The fields of a link (in ARIR) that AddApplication reads: a scan that
// reads only these (and whose link it is) adds up the same.
FieldsRead ApplicationFields();
// What the applications took off the invoices they paid: the money
// received and the discounts taken.
Decimal SettledAmount(const Applications& applications);

// Which applications count: those of every fiscal period (nullopt), or of
// the periods up to and including one. An application counts in its
// receipt's period (ApplicationPeriod), whatever period its own row holds;
// the row's period stands only for a receipt that cannot be read.
using PeriodLimit = std::optional<USHORT>;
USHORT ApplicationPeriodOf(const ARINVRECRecord& link);
bool ApplicationCounts(const ARINVRECRecord& link, PeriodLimit throughPeriod);

// The applications of a receipt, or to an invoice, that count, read from
// ARINVREC (which must be open) through this thread's ARINVREC buffer. A
// failed read leaves `applications` incomplete and the scan says so.
[[nodiscard]] ScanResult ReadApplicationsOfReceipt(ULONG receiptNumber, PeriodLimit throughPeriod,
                                                   Applications& applications);
[[nodiscard]] ScanResult ReadApplicationsToInvoice(ULONG invoiceId, PeriodLimit throughPeriod,
                                                   Applications& applications);

// What the receipt list shows as received: the amount with the card fee.
Decimal ReceiptAmountWithFee(const ARRCPTRecord& receipt);
// What the receipt list shows as not yet applied: the amount less what it
// applied and what was refunded (the whole refund, whether the check went
// out or not). A miscellaneous receipt pays no invoice: nothing.
Decimal ReceiptUnappliedAmount(const ARRCPTRecord& receipt, const Decimal& applied);
// ReceiptUnappliedAmount in SQL, for a total the database works out over
// many receipts (ViewSum): the amount of the receipt row named `receipt`
// ("p.") less every application of it in ARINVREC and its refund, nothing
// for a miscellaneous receipt, as a whole number of cents (2 places).
std::string ReceiptUnappliedAmountSql(std::string_view receipt);
constexpr int ReceiptUnappliedAmountSqlPlaces = 2;
// What of the receipt the customer's balance takes as paid on account: the
// amount less what it applied and, once the refund check went out, less
// what the refund paid back other than retention (REFUNDRETENTION). A
// miscellaneous receipt pays nothing owed: nothing.
Decimal ReceiptOnAccountAmount(const ARRCPTRecord& receipt, const Decimal& applied);
// What a refund check paid back other than retention.
Decimal RefundOtherThanRetention(const ARRCPTRecord& receipt);
// Whether a receipt is fully accounted for by its applications, amount and
// retention alike (refunds do not count).
bool ReceiptReconciled(const ARRCPTRecord& receipt, const Applications& applications);
// Whether a receipt is one that pays invoices, so that it has
// applications to be reconciled with.
bool ReceiptAppliesToInvoices(const ARRCPTRecord& receipt);

}  // namespace kv
