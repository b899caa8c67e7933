// CALCARVALUES: a customer's receivable balance and the date and amount of
// its last invoice and last receipt as one text, for the callers that take
// them so. The figures themselves are CalcARValues' (receivables/
// CustomerBalance.h). It writes nothing and asks nothing.
#pragma once

#include <string>

#include "platform/runtime/Types.h"
#include "receivables/CustomerBalance.h"

namespace kv {

// The figures as one text: balance, last invoice date, last invoice amount,
// last receipt date, last receipt amount, joined by commas
// ("1170.00,82184,20.00,82190,20.00"); dates as day numbers, 0 for none.
// With a non-zero `periodLimit` only the applications of fiscal periods up
// to ARL:HISTORICALFP count (see CalcARValues). An empty text when there are
// no figures, so that a failure cannot pass for a zero balance.
std::string CALCARVALUES(ULONG customerId, USHORT periodLimit);

// The text of a set of figures, as CALCARVALUES gives it.
std::string ARValuesText(const ARValues& values);

}  // namespace kv
