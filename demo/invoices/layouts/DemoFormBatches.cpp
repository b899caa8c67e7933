// The demo company's batches that print on the business forms other than
// its own format: ADM's batch 36 on the pre-printed form "13006", batch 37
// on the smaller pre-printed form "9050" and batch 38 on a blank page, each
// with a trade invoice; a later step adds batch 50 on the small pre-printed
// form "9040" and batch 51 on the pre-printed form "13405". Printing a batch on a pre-printed form asks whether to print
// on the form or preview it whole.
#include <optional>
#include <span>
#include <string>

#include "demo/invoices/printing/DemoInvoiceIDs.h"
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoFormBatchesInternal {

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct FormBatch {
  USHORT batch;
  const char* description;
  const char* format;
  ULONG customer;
  const char* number;
  const char* lineText;
  const char* quantity;
  const char* price;
};

const FormBatch batches[] = {
    {36, "Pre-printed form 13006", "13006", 4, "2380", "Pump controls inspection", "2", "95.00"},
    {37, "Pre-printed form 9050", "9050", 1, "2381", "Copper Tube Type L 3/4 in x 20 ft", "12", "61.50"},
    {38, "Blank page", "Blank Page", 9, "2382", "Concrete placing and finishing (hours)", "6", "58.00"},
};

const FormBatch laterBatches[] = {
    {50, "Pre-printed form 9040", "9040", 2, "2390", "Ball Valve 1 in brass", "8", "23.75"},
    {51, "Pre-printed form 13405", "13405", 4, "2391", "Backflow preventer test", "1", "145.00"},
};

bool addBatch(const FormBatch& b, DemoContext& demo) {
  CLEAR(ARBATCH);
  ARB.BatchID = b.batch;
  ARB.SortID = b.batch;
  ARB.UserID = "ADM";
  ARB.Description = b.description;
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.ARAccount = "1200-00";
  ARB.InvoiceFormat = b.format;
  return AddDemoRecord(ARBATCH, demo);
}

// Each invoice takes the next free invoice and line IDs, so that steps adding
// invoices before this one never collide with it.
bool addInvoice(const FormBatch& b, DemoInvoiceIDs& ids, DemoContext& demo) {
  Decimal lineAmount = PrimeDemoBatchLine(ids, b.lineText, amount(b.quantity), amount(b.price), "4100-00");
  ARDB.SEQUENCENO = 1;
  ARDB.UnitName = "EA";
  if (!AddDemoRecord(ARDETB, demo)) return false;
  LONG day = TODAY() - 2;
  PrimeDemoBatchInvoice(ids.invoice++, b.batch, b.customer, b.number, b.lineText, day, "4100-00");
  ARIB.DISCOUNTEXPIRES = day;
  ARIB.PRETAXAMOUNT = lineAmount;
  ARIB.AMOUNT = lineAmount;
  return AddDemoRecord(ARINVB, demo);
}

bool addFormBatches(std::span<const FormBatch> table, const std::string& told, DemoContext& demo) {
  for (File* file : {&ARBATCH, &ARINVB, &ARDETB}) {
    OPEN(*file);
    if (ERRORCODE() != 0) {
      demo.out << "  form batches: " << ERROR() << '\n';
      return false;
    }
  }
  std::optional<DemoInvoiceIDs> ids = NextDemoInvoiceIDs(demo);
  bool added = ids.has_value();
  for (const FormBatch& b : table) {
    if (!added || !(added = addBatch(b, demo) && addInvoice(b, *ids, demo))) break;
  }
  for (File* file : {&ARBATCH, &ARINVB, &ARDETB}) CLOSE(*file);
  if (added) demo.out << "  " << table.size() << " " << told << ", one invoice each\n";
  return added;
}

bool makeFormBatches(DemoContext& demo) {
  return addFormBatches(batches, "batches on the forms 13006, 9050 and the blank page", demo);
}

bool makeLaterFormBatches(DemoContext& demo) {
  return addFormBatches(laterBatches, "batches on the forms 9040 and 13405", demo);
}

const DemoStep formBatchesStep{380, "batches on the business forms", makeFormBatches};
const DemoStep laterFormBatchesStep{390, "batches on the later business forms", makeLaterFormBatches};

}  // namespace DemoFormBatchesInternal

}  // namespace kv
