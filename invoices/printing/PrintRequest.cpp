/*
 * Turns the decimal request code into a kind, a stamp and an invoice ID, reckoning in whole cents.
 * ReadPrintRequest cuts off a mode fraction first and lets RequestKindOf judge the rest.
 */
#include "invoices/printing/PrintRequest.h"

#include "invoices/printing/PrintRoad.h"

namespace kv {

PrintRequestKind RequestKindOf(const Decimal& code) {
  Decimal cents = code.rounded(2);
  long long scaled = static_cast<long long>(cents.mantissa());
  if (scaled == 0) return PrintRequestKind::TaggedBatches;
  if (scaled == ReprintRequestCents) return PrintRequestKind::Reprint;
  // Must follow the test for 99.99, which has a fraction too. 1234.50 is 123450 cents, remainder
  // 50: OneUnposted.
  if (scaled % 100 != 0) return PrintRequestKind::OneUnposted;
  long long whole = scaled / 100;
  if (whole == AlignmentBothForms) return PrintRequestKind::AlignmentBoth;
  if (whole == AlignmentTradeForm) return PrintRequestKind::AlignmentTrade;
  if (whole == AlignmentProgressForm) return PrintRequestKind::AlignmentProgress;
  return PrintRequestKind::OnePosted;
}

PrintRequest ReadPrintRequest(const Decimal& code) {
  PrintRequest request;
  Decimal cents = code.rounded(2);
  long long scaled = static_cast<long long>(cents.mantissa());
  long long fraction = scaled % 100;
  if (fraction == 10 || fraction == 20) {
    request.pastDueStamp = fraction == 10 ? 1 : 2;
    // 1234.20 becomes 123400 cents with stamp 2, hence OnePosted and invoice 1234.
    scaled -= fraction;
  }
  request.code = Decimal::fromScaled(scaled, 2);
  request.kind = RequestKindOf(request.code);
  request.invoiceID = static_cast<ULONG>(scaled / 100);
  return request;
}

}  // namespace kv
