// The demo company's batch of invoices ready to print: ADM's batch 32 holds
// a service invoice without a number yet (numbered when printed with
// "Assign Numbers to Invoices with a Blank Invoice # Field"), one already
// numbered 1010, and one paid by check when it was written, which prints as
// paid and is numbered like the first. None has been printed. The invoices
// take the IDs after the unposted invoices made before them.
#include "demo/invoices/printing/DemoInvoiceIDs.h"
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoPrintBatchInternal {

constexpr USHORT BatchID = 32;

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct ReadyLine {
  const char* description;
  const char* quantity;
  const char* price;
};

struct ReadyInvoice {
  ULONG customer;
  const char* number;   // "" until the print numbers it
  const char* checkNo;  // a pre-paid invoice's check; "" when not paid
  const char* description;
  ReadyLine lines[2];
};

const ReadyInvoice invoices[] = {
    {1, "", "", "Quarterly boiler inspection",
     {{"Boiler inspection and report", "1", "180.00"}, {"Gasket set", "2", "14.50"}}},
    {4, "1010", "", "Sump pump replacement",
     {{"Sump pump 1/2 hp", "1", "289.00"}, {"Installation (hours)", "3", "65.00"}}},
    {9, "", "20417", "Site lighting repair, paid on completion",
     {{"LED flood light 100 W", "4", "72.00"}, {"Lift rental (days)", "1", "240.00"}}},
};

bool addBatch(DemoContext& demo) {
  CLEAR(ARBATCH);
  ARB.BatchID = BatchID;
  ARB.SortID = BatchID;
  ARB.UserID = "ADM";
  ARB.Description = "Ready to print";
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.WARNPREPAID = 1;
  ARB.ARAccount = "1200-00";
  return AddDemoRecord(ARBATCH, demo);
}

bool addInvoice(const ReadyInvoice& inv, DemoInvoiceIDs& ids, DemoContext& demo) {
  Decimal subtotal;
  for (const ReadyLine& l : inv.lines) {
    Decimal lineAmount = PrimeDemoBatchLine(ids, l.description, amount(l.quantity), amount(l.price), "4000-00");
    ARDB.UnitName = "EA";
    subtotal += lineAmount;
    if (!AddDemoRecord(ARDETB, demo)) return false;
  }
  LONG day = TODAY() - 2;
  PrimeDemoBatchInvoice(ids.invoice++, BatchID, inv.customer, inv.number, inv.description, day, "4000-00");
  ARIB.PRETAXAMOUNT = subtotal;
  ARIB.AMOUNT = subtotal;
  if (*inv.checkNo) {
    ARIB.PREPAID = 1;
    ARIB.CheckNo = inv.checkNo;
    ARIB.PAIDDATE = day;
  }
  return AddDemoRecord(ARINVB, demo);
}

bool addInvoices(DemoContext& demo) {
  std::optional<DemoInvoiceIDs> ids = NextDemoInvoiceIDs(demo);
  if (!ids) return false;
  ULONG first = ids->invoice;
  for (const ReadyInvoice& inv : invoices) {
    if (!addInvoice(inv, *ids, demo)) return false;
  }
  demo.out << "  invoices ready to print in batch " << BatchID << ": " << first << " to " << ids->invoice - 1
           << " (one without a number, one numbered, one pre-paid)\n";
  return true;
}

bool makePrintBatch(DemoContext& demo) {
  return FillDemoInvoiceBatch("invoices ready to print", demo, [&] { return addBatch(demo) && addInvoices(demo); });
}

const DemoStep printBatchStep{321, "invoices ready to print", makePrintBatch};

}  // namespace DemoPrintBatchInternal

}  // namespace kv
