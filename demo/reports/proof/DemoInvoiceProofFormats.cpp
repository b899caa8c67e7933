// The demo company's invoice proof listing formats: ADM's "Monthly" listing
// of the invoices of customers 5 and 6 in the tagged batches, and a listing
// of every trade invoice in customer order, each numbered after the formats
// already on file.
#include "demo/Demo.h"
#include "demo/reports/DemoProofFormats.h"
#include "platform/dictionary/ARLIMITS.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoInvoiceProofFormatsInternal {

bool makeProofFormats(DemoContext& demo) {
  return AddDemoProofFormats(demo, InvoiceProofKind,
                             {{"Monthly", 2, "E", "B"}, {"Proof - Trade Invoices", 0, "C", "T"}},
                             [](const char* documents) { InvoiceProofFormat(ARL).InvoiceType() = documents; },
                             "invoice proof formats");
}

const DemoStep invoiceProofFormatStep{431, "invoice proof listing formats", makeProofFormats};

}  // namespace DemoInvoiceProofFormatsInternal

}  // namespace kv
