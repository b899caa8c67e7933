// The tax transaction document the sales-tax service is sent for an unposted
// invoice: a sales invoice of the service's default company, not committed,
// in US dollars, one line per invoice line and one address for the whole
// invoice.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"

namespace kv {

// Built from the invoice, its lines in their order and its customer. Every
// text goes through the JSON library, so that a quote, a backslash or a
// line break typed into any field stays that field's text.
nlohmann::json TaxTransactionDocument(const ARINVBRecord& invoice, const std::vector<ARDETBRecord>& lines,
                                      const ARCUSTRecord& customer);

// The lines of the invoice in the ARINVB buffer, read through ARDETB's
// invoice key (the file open); the ARDETB buffer is left as it was. Empty
// and `failure` set when the lines cannot be read.
std::vector<ARDETBRecord> TaxDocumentLines(ULONG invoiceID, std::string& failure);

}  // namespace kv
