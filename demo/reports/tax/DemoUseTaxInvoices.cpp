// The demo company's posted payables invoices that carry use tax, for the
// combined sales and use tax report: lumber for the Bexar County jobs with
// the use tax stored on each line under the county's code (one line under
// its use-tax code, which wins over its tax code), and a rental whose lines
// carry no tax code and so add nothing to the report.
#include <vector>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoUseTaxInvoicesInternal {

struct DemoUseTaxLine {
  const char* description;
  const char* amount;
  const char* useTax;
  const char* useTaxCode;
  const char* taxCode;
};

struct DemoUseTaxInvoice {
  ULONG id;
  ULONG vendor;
  const char* number;
  int daysAgo;
  std::vector<DemoUseTaxLine> lines;
};

// Numbered well above the payables invoices the job billing names.
const std::vector<DemoUseTaxInvoice> invoices{
    {9101, 1, "AL-55120", 20,
     {{"Framing lumber, job stock", "1200.00", "99.00", "TX-BEXA", ""},
      {"Plywood sheathing", "800.00", "66.00", "", "TX-BEXA"},
      {"Shop supplies", "150.00", "12.38", "TX-BEXA", "OH-MONT"}}},
    {9102, 3, "HCR-0718", 12, {{"Skid steer rental, one week", "950.00", "0.00", "", ""}}},
};

Decimal amount(const char* text) { return *Decimal::parse(text); }

bool addInvoice(const DemoUseTaxInvoice& inv, ULONG& detail, DemoContext& demo) {
  CLEAR(APINV);
  API.InvoiceID = inv.id;
  API.VendorID = inv.vendor;
  API.InvoiceNo = inv.number;
  API.InvoiceDate = TODAY() - inv.daysAgo;
  API.Description = inv.lines.front().description;
  if (!AddDemoRecord(APINV, demo)) return false;
  for (const DemoUseTaxLine& l : inv.lines) {
    CLEAR(APDETAIL);
    APD.DetailID = ++detail;
    APD.InvoiceID = inv.id;
    APD.Description = l.description;
    APD.Amount = amount(l.amount);
    APD.UseTax = amount(l.useTax);
    APD.UseTaxCode = l.useTaxCode;
    APD.TaxCode = l.taxCode;
    if (!AddDemoRecord(APDETAIL, demo)) return false;
  }
  return true;
}

// The payables files hold no other rows of the demo: a second run starts
// them over.
bool makeUseTaxInvoices(DemoContext& demo) {
  if (!RefreshDemoFile(APINV, demo)) return false;
  if (!RefreshDemoFile(APDETAIL, demo)) {
    CLOSE(APINV);
    return false;
  }
  ULONG detail = 9100;
  bool added = true;
  for (const DemoUseTaxInvoice& inv : invoices) added = added && addInvoice(inv, detail, demo);
  CLOSE(APDETAIL);
  CLOSE(APINV);
  if (added) demo.out << "  payables invoices with use tax: " << invoices.size() << "\n";
  return added;
}

const DemoStep useTaxStep{433, "payables invoices with use tax", makeUseTaxInvoices};

}  // namespace DemoUseTaxInvoicesInternal

}  // namespace kv
