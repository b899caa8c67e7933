// Rows of posted documents that several demo steps make alike. A step owns
// its documents and makes them afresh on every run, so each helper first
// removes the record on file with the same key, then clears the buffer and
// fills what the demo's posted documents share; the step fills the rest.
#pragma once

#include <string>

#include "demo/Demo.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// A posted invoice of ARINV (open): its ID, number, customer and batch.
void PrimeDemoPostedInvoice(ULONG id, const std::string& number, ULONG customer, const char* batch);
// A posted receipt of ARRCPT (open) in batch 1: its customer, date, amount
// and check, deposited as "D-<number>" to cash 1000-00 against A/R 1200-00;
// a job billing receipt when `job` is not empty.
void PrimeDemoPostedReceipt(ULONG number, ULONG customer, LONG date, const Decimal& amount, const std::string& check,
                            const char* job);
// Adds a job receipt's application to a billing of the job to ARINVREC
// (open), numbered as the receipt, all it received first received; false
// (told) when it cannot be added.
bool AddDemoJobApplication(ULONG receipt, ULONG billing, ULONG customer, const char* job, const Decimal& amount,
                           DemoContext& demo);

}  // namespace kv
