// PrintPriceQuoteQZ: prints a quote on the form the company designed for the
// price quote, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintPriceQuoteQZInternal {

DesignedOrderFormFiles printFiles() {
  return {.headers = &ORQPHEAD,
          .headersOfUser = &ORQPHEADRecord::KEYUSER,
          .lines = &ORQPDET,
          .linesOfDocument = &ORQPDETRecord::KEYQUOTEID,
          .selectUser = [] { ORQPH.UserID = UserID.view(); },
          .selectLines = [] {
            ORQPD.UserID = ORQPH.UserID.view();
            ORQPD.QuoteID = ORQPH.QuoteID;
          },
          .customer = [] { return ORQPH.CustomerID; }};
}

// The price quote form, known by its type to "korvane form check".
const DesignedOrderFormType form{"PrintPriceQuoteQZ", "Price Quote", printFiles, PriceQuoteFormNames};

}  // namespace PrintPriceQuoteQZInternal

void PrintPriceQuoteQZ() { PrintPriceQuoteQZInternal::form.Print(); }

KV_EXPORTED_PROCEDURE(PrintPriceQuoteQZ);

}  // namespace kv
