// The demo company's batch printed on the plain-paper form "13006C": a
// trade invoice of Oak Park (customer 1) with taxable and untaxed lines and
// freight, a progress billing of job 100800 (55 % complete of its
// 100,000.00 contract, 40,000.00 billed before, 10 % retention) and a
// retention billing of 5,000.00 of job 100900, both for Delgado Concrete
// (customer 9). Printing the batch prints all three on the form.
#include <string>

#include "platform/data/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoLayoutBatchInternal {

// Stored in the batch as both its ID and its sort value, and in each invoice as text in BatchNo,
// which ties the three invoices to this batch.
constexpr USHORT BatchID = 35;
constexpr ULONG TradeID = 3501, ProgressID = 3502, RetentionID = 3503;

// Takes only text that parses as a decimal, since the result is dereferenced without a test; the
// callers pass literals.
Decimal amount(const char* text) { return *Decimal::parse(text); }

// Writes the file's name and the error to the demo's output on failure, so a caller has only to
// close what it opened before.
bool opened(File& file, DemoContext& demo) {
  OPEN(file);
  if (ERRORCODE() == 0) return true;
  demo.out << "  " << file.name() << ": " << ErrorDescription() << '\n';
  return false;
}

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

// Clears the ARINVB buffer before filling it, so it must run before the caller sets amounts, taxes
// or the job; anything set earlier is lost. The type is 0 for the trade invoice, 2 for the
// progress billing and 3 for the retention billing. The caller adds the record.
void startInvoice(ULONG id, ULONG customer, BYTE type, int daysAgo) {
  LONG day = TODAY() - daysAgo;
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  ARIB.BatchNo = std::to_string(BatchID);
  ARIB.CustomerID = customer;
  ARIB.SHIPTOTYPE = "None";
  ARIB.Terms = "Net 30";
  ARIB.EnterDate = day;
  ARIB.TYPE = type;
  ARIB.INVOICEDATE = day;
  ARIB.DUEDATE = day + 30;
  ARIB.DueDays = 30;
  ARIB.IncomeAccount = "4100-00";
  ARIB.CheckingAccount = "1000-00";
  ARIB.ARAccount = "1200-00";
}

bool addLine(ULONG detail, const char* description, const char* quantity, const char* price, BYTE taxable,
             DemoContext& demo) {
  // Rounded to cents after multiplying: 2 at 50.00 gives 100.00 and 1 at 20.00 gives 20.00,
  // together the invoice's 120.00 before tax.
  Decimal lineAmount = (amount(quantity) * amount(price)).rounded(2);
  CLEAR(ARDETB);
  ARDB.DETAILID = detail;
  ARDB.INVOICEID = TradeID;
  ARDB.SEQUENCENO = detail;
  ARDB.Description = description;
  ARDB.QUANTITY = amount(quantity);
  ARDB.UnitName = "EA";
  ARDB.UNITPRICE = amount(price);
  ARDB.AMOUNT = lineAmount;
  ARDB.TOTALAMOUNT = lineAmount;
  ARDB.TAXABLE = taxable;
  ARDB.GLAccount = "4000-00";
  ARDB.IncomeAccount = "4000-00";
  return AddDemoRecord(ARDETB, demo);
}

bool addTradeInvoice(DemoContext& demo) {
  if (!addLine(350001, "Pump control relay", "2", "50.00", 1, demo)) return false;
  if (!addLine(350002, "Service labour (hours)", "1", "20.00", 0, demo)) return false;
  startInvoice(TradeID, 1, 0, 2);
  // The three rates apply to the one taxable line of 100.00, giving 6.25 + 1.00 + 0.75 = 8.00 of
  // tax; with 120.00 before tax and 10.00 of freight the amount is 138.00. These figures are typed
  // in, not computed, so a changed line needs them changed too.
  ARIB.TAXRATE1 = 6.25;
  ARIB.TAX1 = amount("6.25");
  ARIB.TaxRate2 = 1.0;
  ARIB.Tax2 = amount("1.00");
  ARIB.TaxRate3 = 0.75;
  ARIB.Tax3 = amount("0.75");
  ARIB.FREIGHT = amount("10.00");
  ARIB.PRETAXAMOUNT = amount("120.00");
  ARIB.AMOUNT = amount("138.00");
  ARIB.TAXABLE = 1;
  ARIB.Description = "Pump controls, Oak Park";
  return AddDemoRecord(ARINVB, demo);
}

bool addBillings(DemoContext& demo) {
  startInvoice(ProgressID, 9, 2, 1);
  ARIB.JobID = "100800";
  // 55 % of the 100,000.00 contract is 55,000.00; less the 40,000.00 billed before, 15,000.00 is
  // left, and 10 % of that is the 1,500.00 retention. AMOUNT holds the 15,000.00 without deducting
  // the retention.
  ARIB.PERCENTBILLED = 55;
  ARIB.AMOUNT = amount("15000.00");
  ARIB.PRETAXAMOUNT = amount("15000.00");
  ARIB.RETENTIONRATE = 10;
  ARIB.RETENTION = amount("1500.00");
  ARIB.Description = "Progress billing to 55 %";
  if (!AddDemoRecord(ARINVB, demo)) return false;
  startInvoice(RetentionID, 9, 3, 1);
  ARIB.JobID = "100900";
  ARIB.AMOUNT = amount("5000.00");
  ARIB.PRETAXAMOUNT = amount("5000.00");
  ARIB.Description = "Retention billing";
  return AddDemoRecord(ARINVB, demo);
}

bool makeLayoutBatch(DemoContext& demo) {
  if (!opened(ARBATCH, demo)) return false;
  if (!opened(ARINVB, demo)) {
    CLOSE(ARBATCH);
    return false;
  }
  if (!opened(ARDETB, demo)) {
    CLOSE(ARBATCH);
    CLOSE(ARINVB);
    return false;
  }
  // Stops at the first record that fails, yet the closes below still run, in the reverse order of
  // opening.
  bool added = addBatch(demo) && addTradeInvoice(demo) && addBillings(demo);
  CLOSE(ARDETB);
  CLOSE(ARINVB);
  CLOSE(ARBATCH);
  if (added) demo.out << "  batch " << BatchID << " on form 13006C: a trade invoice, a progress and a retention billing\n";
  return added;
}

const DemoStep layoutBatchStep{350, "a batch printed on form 13006C", makeLayoutBatch};

}  // namespace DemoLayoutBatchInternal

}  // namespace kv
