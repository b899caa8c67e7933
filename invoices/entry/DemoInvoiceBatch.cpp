// The demo company's invoice entry: a job of Delgado Concrete, an
// inventory item stocked in the main yard, and an unposted batch of three
// trade invoices: one billing the job (taxed by its Bexar County code), one
// relieving pipe from inventory (its quantity committed), one plain service
// call with a text line.
#include "platform/data/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoInvoiceBatchInternal {

constexpr USHORT BatchID = 1;
constexpr const char* JobID = "DEL-0315";
constexpr const char* PipeItem = "PVC-200-40";

// For the literals of this demo only: the parse result is used unchecked, so the text must be a
// valid decimal.
Decimal amount(const char* text) { return *Decimal::parse(text); }

// `price` is read only when `quantity` is set, so a text line may leave both null.
struct DemoLine {
  const char* description;  // a text line when quantity is null
  const char* quantity;
  const char* price;
  BYTE taxable;
  bool relieves;
};

// `job` must never be null, even for an invoice without a job: the code reads its first character
// to choose the type and the accounts.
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
  const char* description;
  std::vector<DemoLine> lines;
};

const DemoTradeInvoice invoices[] = {
    {1, 9, "3201", 5, JobID, "TX-BEXA", "96.00", "15.36", "11.52", 6.25, 1.0, 0.75, "Stone Oak foundations - pour 1",
     {{"Ready-mix concrete, 3000 PSI (cubic yards)", "12", "128.00", 1, false},
      {"Pump truck, half day", "1", "450.00", 0, false}}},
    {2, 6, "3202", 3, "", "", "0.00", "0.00", "0.00", 0, 0, 0, "Pipe for the Airport Way shop",
     {{"2\" PVC pipe, schedule 40, 20 ft", "30", "6.50", 0, true}}},
    {3, 1, "3203", 1, "", "", "0.00", "0.00", "0.00", 0, 0, 0, "Service call",
     {{"Service call, rooftop unit", "1", "95.00", 0, false},
      {"Replaced the condenser fan relay; unit tested and running.", nullptr, nullptr, 0, false}}},
};

// The job's customer and tax code are the ones the first invoice carries; change them together.
bool makeJob(DemoContext& demo) {
  if (!RefreshDemoFile(JCHEADER, demo)) return false;
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = JobID;
  JCH.JobName = "Stone Oak Project - Foundations";
  JCH.CustomerID = 9;
  JCH.Active = 1;
  JCH.IncomeControl = "4100-00";
  JCH.Address = "21000 Stone Oak Pkwy";
  JCH.City = "San Antonio";
  JCH.State = "TX";
  JCH.Zip = "78258";
  JCH.TaxCode = "TX-BEXA";
  JCH.OriginalContract = amount("185000.00");
  JCH.CurrentContract = amount("185000.00");
  bool added = AddDemoRecord(JCHEADER, demo);
  CLOSE(JCHEADER);
  if (added) demo.out << "  job " << JobID << " of customer 9\n";
  return added;
}

// The item's committed quantity is what the unposted pipe invoice holds.
bool makeItem(DemoContext& demo) {
  if (!RefreshDemoFile(INMASTER, demo) || !RefreshDemoFile(INITEM, demo)) return false;
  CLEAR(INMASTER);
  INM.ItemID = PipeItem;
  INM.Description = "2\" PVC pipe, schedule 40, 20 ft";
  INM.UnitName = "EA";
  INM.InventoryAccount = "1300-00";
  INM.IncomeAccount = "4000-00";
  INM.QuantityOnHand = amount("400");
  INM.QuantityCommitted = amount("30");
  INM.TAXABLE = 1;
  INM.Active = 1;
  INM.DefaultLocationID = "MAIN";
  INM.DefaultBinID = "A1";
  bool added = AddDemoRecord(INMASTER, demo);
  CLEAR(INITEM);
  INI.ItemID = PipeItem;
  INI.LocationID = "MAIN";
  INI.BinID = "A1";
  INI.QuantityOnHand = amount("400");
  // The same 30 stands in INMASTER above and as the quantity of the pipe line in `invoices`; all
  // three must agree.
  INI.QuantityCommitted = amount("30");
  // The place is added only when the item was, yet both files are closed either way.
  added = added && AddDemoRecord(INITEM, demo);
  CLOSE(INMASTER);
  CLOSE(INITEM);
  if (added) demo.out << "  inventory item " << PipeItem << " at MAIN/A1\n";
  return added;
}

// `detail` runs on through the whole batch, while `subtotal` starts at zero for each invoice. Both
// are the caller's, and the subtotal is complete only when this returns true.
bool addLines(const DemoTradeInvoice& inv, ULONG& detail, Decimal& subtotal, DemoContext& demo) {
  for (const DemoLine& l : inv.lines) {
    CLEAR(ARDETB);
    ARDB.DETAILID = ++detail;
    ARDB.INVOICEID = inv.id;
    // The sequence does not restart per invoice: the third invoice's lines are numbered 4 and 5,
    // still in order within it.
    ARDB.SEQUENCENO = detail;
    if (!l.quantity) {
      // A text line carries no quantity or amount and adds nothing to the subtotal.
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
      ARDB.GLAccount = *inv.job ? "4100-00" : "4000-00";
      // Copied before the relieving case below replaces GLAccount, so the pipe line keeps 4000-00
      // as its income account while its GLAccount becomes 1300-00, the item's inventory account.
      ARDB.IncomeAccount = ARDB.GLAccount;
      subtotal += lineAmount;
      if (l.relieves) {
        ARDB.ItemID = PipeItem;
        ARDB.RELIEVEINVENTORY = 1;
        ARDB.LocationID = "MAIN";
        ARDB.BinID = "A1";
        ARDB.GLAccount = "1300-00";
      }
    }
    if (!AddDemoRecord(ARDETB, demo)) return false;
  }
  return true;
}

// Writes the batch record, then each invoice's lines followed by the invoice itself. The first
// record that cannot be added stops the rest, but the three files are still closed.
bool makeBatch(DemoContext& demo) {
  if (!RefreshDemoFile(ARBATCH, demo) || !RefreshDemoFile(ARINVB, demo) || !RefreshDemoFile(ARDETB, demo)) return false;
  CLEAR(ARBATCH);
  ARB.BatchID = BatchID;
  ARB.UserID = "ADM";
  ARB.Description = "Weekly trade invoices";
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.SortID = 1;
  bool added = AddDemoRecord(ARBATCH, demo);
  ULONG detail = 0;
  for (const DemoTradeInvoice& inv : invoices) {
    if (!added) break;
    Decimal subtotal;
    // The lines go first because the invoice record needs their subtotal.
    added = addLines(inv, detail, subtotal, demo);
    Decimal tax = amount(inv.tax1) + amount(inv.tax2) + amount(inv.tax3);
    // Dates count back from today, so the demo stays current whenever it is made: the first
    // invoice is 5 days old and falls due 25 days from now.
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
    // For the first invoice, 1536.00 + 450.00 = 1986.00 before tax, plus 122.88 tax, gives
    // 2108.88.
    ARIB.AMOUNT = subtotal + tax;
    ARIB.IncomeAccount = *inv.job ? "4100-00" : "4000-00";
    ARIB.CheckingAccount = "1000-00";
    ARIB.ARAccount = "1200-00";
    ARIB.SalesRep = "Dana Whitfield";
    ARIB.TAXABLE = 1;
    // When a line failed, the invoice record is not added either.
    added = added && AddDemoRecord(ARINVB, demo);
  }
  CLOSE(ARBATCH);
  CLOSE(ARINVB);
  CLOSE(ARDETB);
  if (added) demo.out << "  unposted invoice batch " << BatchID << " with " << std::size(invoices) << " trade invoices\n";
  return added;
}

const DemoStep jobStep{240, "jobs", makeJob};
const DemoStep itemStep{241, "inventory items", makeItem};
// The batch's records refer to the job and the item made by the two steps above, and its number is
// the highest of the three.
const DemoStep batchStep{242, "unposted trade invoices", makeBatch};

}  // namespace DemoInvoiceBatchInternal

}  // namespace kv
