// The demo company's batch on the plain-paper form "13006C": ADM's batch 33
// holds a taxed trade invoice of Abbott Mechanical for job 101000 (Oak Park
// Service Calls, 2 x 50.00 taxable and 1 x 20.00, taxes 6.25 %, 1.00 % and
// 0.75 % of the taxable 100.00, freight 10.00: 138.00), a progress billing
// of 40 % of job 101100's 2,500.00 contract with 10 % retention held (900.00
// due), and a retention billing of 50.00 on job 101000. Printing the batch
// reaches ART13006C for the invoice and ARP13006C for the two billings. The
// invoices take the IDs after the demo's other unposted invoices; the
// progress billing jobs 100800 and 100900 are left to the billing form.
#include <optional>

#include "demo/invoices/printing/DemoInvoiceIDs.h"
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoForm13006CBatchInternal {

constexpr USHORT BatchID = 33;
constexpr ULONG Customer = 1;

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct FormLine {
  const char* description;
  const char* quantity;
  const char* price;
  BYTE taxable;
};

const FormLine tradeLines[] = {
    {"Pump control relay", "2", "50.00", 1},
    {"Service labour (hours)", "1", "20.00", 0},
};

bool addBatch(DemoContext& demo) {
  CLEAR(ARBATCH);
  ARB.BatchID = BatchID;
  ARB.SortID = BatchID;
  ARB.UserID = "ADM";
  ARB.Description = "Form 13006C invoices";
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.InvoiceFormat = "13006C";
  ARB.ARAccount = "1200-00";
  return AddDemoRecord(ARBATCH, demo);
}

// The header fields every invoice of the batch shares.
void startInvoice(ULONG id, const char* number, BYTE type, const char* job, const char* description) {
  PrimeDemoBatchInvoice(id, BatchID, Customer, number, description, TODAY() - 1, "4100-00");
  ARIB.TYPE = type;
  ARIB.JobID = job;
}

bool addTradeInvoice(DemoInvoiceIDs& ids, DemoContext& demo) {
  Decimal subtotal, taxable;
  for (const FormLine& l : tradeLines) {
    Decimal lineAmount = PrimeDemoBatchLine(ids, l.description, amount(l.quantity), amount(l.price), "4100-00");
    ARDB.TAXABLE = l.taxable;
    subtotal += lineAmount;
    if (l.taxable) taxable += lineAmount;
    if (!AddDemoRecord(ARDETB, demo)) return false;
  }
  startInvoice(ids.invoice++, "1016", 1, "101000", "Pump controls, Oak Park");
  ARIB.TAXABLE = 1;
  ARIB.TAXRATE1 = 6.25;
  ARIB.TAX1 = (taxable * amount("0.0625")).rounded(2);
  ARIB.TaxRate2 = 1.0;
  ARIB.Tax2 = (taxable * amount("0.01")).rounded(2);
  ARIB.TaxRate3 = 0.75;
  ARIB.Tax3 = (taxable * amount("0.0075")).rounded(2);
  ARIB.FREIGHT = amount("10.00");
  ARIB.PRETAXAMOUNT = subtotal;
  ARIB.AMOUNT = subtotal + Decimal(ARIB.TAX1) + Decimal(ARIB.Tax2) + Decimal(ARIB.Tax3) + Decimal(ARIB.FREIGHT);
  return AddDemoRecord(ARINVB, demo);
}

// 40 % of the 2,500.00 contract, nothing billed before, 10 % held back.
bool addProgressBilling(DemoInvoiceIDs& ids, DemoContext& demo) {
  startInvoice(ids.invoice++, "1017", 2, "101100", "Progress billing 1 - Fairborn Office");
  ARIB.PERCENTBILLED = 40;
  ARIB.AMOUNT = amount("1000.00");
  ARIB.PRETAXAMOUNT = amount("1000.00");
  ARIB.RETENTIONRATE = 10;
  ARIB.RETENTION = amount("100.00");
  return AddDemoRecord(ARINVB, demo);
}

bool addRetentionBilling(DemoInvoiceIDs& ids, DemoContext& demo) {
  startInvoice(ids.invoice++, "1018", 3, "101000", "Retention billing - Oak Park");
  ARIB.AMOUNT = amount("50.00");
  ARIB.PRETAXAMOUNT = amount("50.00");
  return AddDemoRecord(ARINVB, demo);
}

bool addInvoices(DemoContext& demo) {
  std::optional<DemoInvoiceIDs> ids = NextDemoInvoiceIDs(demo);
  if (!ids) return false;
  ULONG first = ids->invoice;
  if (!addTradeInvoice(*ids, demo) || !addProgressBilling(*ids, demo) || !addRetentionBilling(*ids, demo))
    return false;
  demo.out << "  batch " << BatchID << " on form 13006C: trade invoice " << first << ", progress billing "
           << first + 1 << ", retention billing " << first + 2 << '\n';
  return true;
}

bool makeBatch(DemoContext& demo) {
  return FillDemoInvoiceBatch("13006C batch", demo, [&] { return addBatch(demo) && addInvoices(demo); });
}

const DemoStep batchStep{350, "a batch on form 13006C", makeBatch};

}  // namespace DemoForm13006CBatchInternal

}  // namespace kv
