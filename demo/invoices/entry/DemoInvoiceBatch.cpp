// The demo company's unposted trade invoices, in its trade batch 1: one
// billing job 100200 of Delgado Concrete (taxed by its Bexar County code,
// with the rebar it relieves from the yard), one of copper tube and line
// sets relieved from the main warehouse, and a plain service call with a
// text line. Their relieving lines hold the quantities the demo's stock
// shows committed.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoInvoiceBatchInternal {

constexpr USHORT BatchID = 1;

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct DemoLine {
  const char* description;  // a text line when quantity is null
  const char* quantity;
  const char* price;
  BYTE taxable;
  const char* item;         // a line that relieves inventory: its item, location and area
  const char* location;
  const char* bin;
};

struct DemoTradeInvoice {
  ULONG id;
  ULONG customer;
  const char* number;
  int daysAgo;
  const char* job;
  const char* taxCode;
  const char* tax1;  // the state's tax, then the two local items
  const char* tax2;
  const char* tax3;
  REAL rate1, rate2, rate3;
  const char* income;
  const char* description;
  std::vector<DemoLine> lines;
};

const DemoTradeInvoice invoices[] = {
    {1, 9, "996", 5, "100200", "TX-BEXA", "285.94", "45.75", "34.31", 6.25, 1.0, 0.75, "4100-00",
     "Stone Oak Medical Office - foundations",
     {{"Rebar #4 Grade 60 x 20 ft", "300", "15.25", 1, "REB-4-20", "YARD", "R-01"},
      {"Concrete placing and finishing (hours)", "16", "58.00", 0, "", "", ""}}},
    {2, 1, "997", 3, "", "", "0.00", "0.00", "0.00", 0, 0, 0, "4000-00", "Copper and line sets for the Fairborn yard",
     {{"Copper Tube Type L 3/4 in x 20 ft", "40", "61.50", 0, "CU-L-075", "MAIN", "A-01"},
      {"Line Set 3/8 x 3/4 in x 50 ft Insulated", "2", "149.00", 0, "LS-3875-50", "MAIN", "A-02"}}},
    {3, 4, "998", 1, "", "", "0.00", "0.00", "0.00", 0, 0, 0, "4100-00", "Service call",
     {{"Service call, pump controls", "1", "95.00", 0, "", "", ""},
      {"Replaced the float switch; pump tested and running.", nullptr, nullptr, 0, "", "", ""}}},
};

bool addLines(const DemoTradeInvoice& inv, ULONG& detail, Decimal& subtotal, DemoContext& demo) {
  for (const DemoLine& l : inv.lines) {
    CLEAR(ARDETB);
    ARDB.DETAILID = ++detail;
    ARDB.INVOICEID = inv.id;
    ARDB.SEQUENCENO = detail;
    if (!l.quantity) {
      ARDB.TEXTFLAG = 1;
      ARDB.TEXT = l.description;
    } else {
      Decimal lineAmount = (amount(l.quantity) * amount(l.price)).rounded(2);
      ARDB.Description = l.description;
      ARDB.QUANTITY = amount(l.quantity);
      ARDB.UnitName = "EA";
      ARDB.UNITPRICE = amount(l.price);
      ARDB.AMOUNT = lineAmount;
      ARDB.TOTALAMOUNT = lineAmount;
      ARDB.TAXABLE = l.taxable;
      ARDB.GLAccount = inv.income;
      ARDB.IncomeAccount = inv.income;
      subtotal += lineAmount;
      if (*l.item) {
        ARDB.ItemID = l.item;
        ARDB.RELIEVEINVENTORY = 1;
        ARDB.LocationID = l.location;
        ARDB.BinID = l.bin;
        ARDB.GLAccount = "1300-00";
      }
    }
    if (!AddDemoRecord(ARDETB, demo)) return false;
  }
  return true;
}

bool makeInvoices(DemoContext& demo) {
  if (!RefreshDemoFile(ARINVB, demo) || !RefreshDemoFile(ARDETB, demo)) return false;
  bool added = true;
  ULONG detail = 0;
  for (const DemoTradeInvoice& inv : invoices) {
    Decimal subtotal;
    added = addLines(inv, detail, subtotal, demo);
    if (!added) break;
    Decimal tax = amount(inv.tax1) + amount(inv.tax2) + amount(inv.tax3);
    LONG day = TODAY() - inv.daysAgo;
    CLEAR(ARINVB);
    ARIB.InvoiceID = inv.id;
    ARIB.BatchNo = std::to_string(BatchID);
    ARIB.CustomerID = inv.customer;
    ARIB.SHIPTOTYPE = "None";
    ARIB.Terms = "Net 30";
    ARIB.EnterDate = day;
    ARIB.TYPE = *inv.job ? 1 : 0;
    ARIB.InvoiceNo = inv.number;
    ARIB.INVOICEDATE = day;
    ARIB.DUEDATE = day + 30;
    ARIB.DueDays = 30;
    ARIB.DISCOUNTEXPIRES = day;
    ARIB.JobID = inv.job;
    ARIB.CostCode = *inv.job ? "0000000000" : "";
    ARIB.TaxCode = inv.taxCode;
    ARIB.TAXRATE1 = inv.rate1;
    ARIB.TAX1 = amount(inv.tax1);
    ARIB.TaxRate2 = inv.rate2;
    ARIB.Tax2 = amount(inv.tax2);
    ARIB.TaxRate3 = inv.rate3;
    ARIB.Tax3 = amount(inv.tax3);
    ARIB.Description = inv.description;
    ARIB.PRETAXAMOUNT = subtotal;
    ARIB.AMOUNT = subtotal + tax;
    ARIB.IncomeAccount = inv.income;
    ARIB.CheckingAccount = "1000-00";
    ARIB.ARAccount = "1200-00";
    ARIB.SalesRep = "Dana Whitfield";
    ARIB.TAXABLE = 1;
    if (!(added = AddDemoRecord(ARINVB, demo))) break;
  }
  CLOSE(ARINVB);
  CLOSE(ARDETB);
  if (added) demo.out << "  " << std::size(invoices) << " unposted trade invoices in batch " << BatchID << '\n';
  return added;
}

const DemoStep invoiceStep{250, "unposted trade invoices", makeInvoices};

}  // namespace DemoInvoiceBatchInternal

}  // namespace kv
