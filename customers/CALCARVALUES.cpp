/*
 * Joins the figures of CalcARValues into one text of five fields; amounts have two decimals and
 * dates are bare integers, so the commas only separate fields.
 */
#include "customers/CALCARVALUES.h"

#include <optional>

namespace kv {

std::string ARValuesText(const ARValues& values) {
  return values.balance.toString(2) + "," + std::to_string(values.lastInvoiceDate) + "," +
         values.lastInvoiceAmount.toString(2) + "," + std::to_string(values.lastReceiptDate) + "," +
         values.lastReceiptAmount.toString(2);
}

std::string CALCARVALUES(ULONG customerId, USHORT periodLimit) {
  std::optional<ARValues> values = CalcARValues(customerId, periodLimit);
  return values ? ARValuesText(*values) : std::string();
}

}  // namespace kv
