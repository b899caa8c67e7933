// The demo company's invoices that show what the batch list's delete and
// merge do: ADM's batch 24 holds two invoices of Benson Excavating that
// merge into one (same purchase order and description), an invoice made
// from sales order SO-1001 whose delete opens the order's lines again, a
// time billing whose delete unbills its timesheet lines, and an invoice
// that billed two rows of a loan's schedule.
#include <functional>
#include <vector>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/GLAMORT.h"
#include "platform/dictionary/GLLOAN.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/runtime/DateTime.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace DemoBatchSourcesInternal {

// The number is written twice in different forms: as the batch's own ID, and as the text "24" in
// BatchNo of each invoice that addInvoice makes.
constexpr USHORT Batch = 24;
// These IDs stay clear of 1 to 3, which the unposted trade invoices use. The printed numbers run
// alongside them, 1011 for 11 up to 1015 for 15, but are typed separately in each call and must be
// kept in step by hand.
constexpr ULONG FirstMerged = 11, SecondMerged = 12, FromOrder = 13, TimeBilling = 14, LoanBilling = 15;
constexpr ULONG Order = 1;

// Quantity and price are whole numbers, the price in whole dollars, so a line with cents does not
// fit here. The detail IDs are handed out by hand across the steps, 21 to 27, and a new line needs
// one not yet taken.
struct DemoLine {
  ULONG detail;
  const char* item;
  const char* description;
  long long quantity;
  long long price;
  // DETAILID of the ORDETAIL row this line bills, or 0 when it comes from no order.
  ULONG orderLine;
};

// Expects ARINVB and ARDETB to be open already; the caller also closes them. The lines are written
// before the invoice because its amounts are the sum gathered from them.
bool addInvoice(DemoContext& demo, ULONG id, ULONG customer, const char* number, const char* description,
                const std::vector<DemoLine>& lines, const std::function<void()>& kind) {
  Decimal total;
  for (const DemoLine& l : lines) {
    CLEAR(ARDETB);
    ARDB.DETAILID = l.detail;
    ARDB.INVOICEID = id;
    ARDB.ItemID = l.item;
    ARDB.Description = l.description;
    ARDB.QUANTITY = Decimal(l.quantity);
    ARDB.UNITPRICE = Decimal(l.price);
    ARDB.AMOUNT = Decimal(l.quantity * l.price);
    ARDB.ORDID = l.orderLine;
    total = total + Decimal(ARDB.AMOUNT);
    if (!AddDemoRecord(ARDETB, demo)) return false;
  }
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  ARIB.BatchNo = std::to_string(Batch);
  ARIB.CustomerID = customer;
  ARIB.InvoiceNo = number;
  ARIB.Description = description;
  ARIB.Terms = "Net 30";
  ARIB.INVOICEDATE = TODAY() - 5;
  ARIB.EnterDate = ARIB.INVOICEDATE;
  // Thirty days from the invoice date, which lies five days back, so the invoice falls due 25 days
  // from today. DueDays and the terms text state the same 30 days.
  ARIB.DUEDATE = ARIB.INVOICEDATE + 30;
  ARIB.DueDays = 30;
  ARIB.ARAccount = "1200-00";
  ARIB.IncomeAccount = "4000-00";
  ARIB.PRETAXAMOUNT = total;
  ARIB.AMOUNT = total;
  // Runs after CLEAR and the common fields, so what it sets is neither wiped nor overwritten, and
  // before the add, so it is part of the written record.
  kind();
  return AddDemoRecord(ARINVB, demo);
}

bool makeBatch(DemoContext& demo) {
  OPEN(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = Batch;
  ARB.SortID = Batch;
  ARB.UserID = "ADM";
  ARB.Description = "Orders, time and merges";
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.ARAccount = "1200-00";
  bool added = AddDemoRecord(ARBATCH, demo);
  CLOSE(ARBATCH);
  return added;
}

bool makeMergeCandidates(DemoContext& demo) {
  // Only this step creates batch 24; the order, time and loan steps write its number into their
  // invoices and rely on it being there.
  if (!makeBatch(demo)) return false;
  OPEN(ARINVB);
  OPEN(ARDETB);
  auto samePurchaseOrder = [] { ARIB.PurchaseOrderID = "PO-7731"; };
  // The totals are 2880 and 1150 + 2 x 45 = 1240. The second invoice is not tried when the first
  // fails.
  bool added =
      addInvoice(demo, FirstMerged, 4, "1011", "Ames yard site work",
                 {{21, "", "Excavation, 320 cu yd", 1, 2880, 0}}, samePurchaseOrder) &&
      addInvoice(demo, SecondMerged, 4, "1012", "Ames yard site work",
                 {{22, "", "Backfill and compaction", 1, 1150, 0}, {23, "DELIVERY", "Delivery Charge", 2, 45, 0}},
                 samePurchaseOrder);
  CLOSE(ARDETB);
  CLOSE(ARINVB);
  if (added) demo.out << "  batch 24: invoices 1011 and 1012 of Benson Excavating, one purchase order, to merge\n";
  return added;
}

// Order SO-1001 of Abbott Mechanical: the copper line fully invoiced, the
// pads partly shipped and invoiced, and the bundle billed, all on invoice
// 1013; the order counts as fully billed. Its lines carry the prices the
// invoice billed, and its header the totals of its lines by the order
// rules (no taxable line).
bool makeOrderInvoice(DemoContext& demo) {
  if (!RefreshDemoFile(ORDETAIL, demo) || !RefreshDemoFile(ORASHD, demo)) return false;
  const struct {
    ULONG id;
    const char* item;
    const char* description;
    double ordered, shipped;
    // Kept as text and parsed into Decimal; the parse result is dereferenced at once, so each text
    // must be a valid number. The amount covers the ordered quantity, not the shipped one: 4 pads
    // x 35.00 = 140.00, though 2 were shipped.
    const char* unitPrice;
    const char* amount;
  } lines[] = {{1, "CU-L-075", "Copper Tube Type L 3/4 in x 20 ft", 10, 10, "62.00", "620.00"},
               {2, "PAD-3636", "Condenser Pad 36 x 36 x 3 in", 4, 2, "35.00", "140.00"}};
  // Gathers the amount of each order row as it is written, so the header's totals further down
  // come from the same figures: 620, 140 and 0 for the bundle.
  std::vector<OrderRowAmount> rows;
  bool added = true;
  for (const auto& l : lines) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = l.id;
    ORD.ORDERID = Order;
    ORD.SEQUENCENO = l.id;
    ORD.ITEMID = l.item;
    ORD.Description = l.description;
    ORD.QUANTITY = l.ordered;
    ORD.EXTQUANTITY = l.ordered;
    ORD.UNITPRICE = *Decimal::parse(l.unitPrice);
    ORD.AMOUNT = *Decimal::parse(l.amount);
    ORD.UnitName = "EA";
    ORD.QUANTITYSHIPPED = l.shipped;
    ORD.QUANTITYBILLED = l.shipped;
    ORD.Status = 3;
    rows.push_back({Decimal(ORD.AMOUNT), false});
    // Leaves the loop rather than the function, so that both files are still closed below.
    if (!(added = AddDemoRecord(ORDETAIL, demo))) break;
  }
  if (added) {
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = 1;
    ORA.ORDERID = Order;
    ORA.ITEMID = "PAD-CLIP";
    ORA.Description = "Condenser Pad Hurricane Clips (with the pads)";
    // The bundle has no line on the invoice, so it names the invoice itself, while the copper and
    // pads are tied to it through ORDID of the invoice lines.
    ORA.INVOICEID = FromOrder;
    rows.push_back({Decimal(ORA.AMOUNT), false});
    added = AddDemoRecord(ORASHD, demo);
  }
  CLOSE(ORASHD);
  CLOSE(ORDETAIL);
  if (!added) return false;
  OPEN(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = Order;
  // The order header must already exist. It is read first so that PUT changes only the fields set
  // here; SHIPPING and OTHER keep their stored values and enter the order's total.
  GET(ORHEADER, ORH.KEYORDERID);
  if (ERRORCODE() == 0) {
    const OrderSubtotals sums = SumOrderRows(rows);
    ORH.Billed = 2;
    ORH.ORDERSUBTOTAL = sums.subtotal;
    ORH.TAXABLE = 0;
    ORH.TAXPERCENT = 0;
    ORH.TAX = OrderTax(sums.taxable, 0);
    ORH.AMOUNT = OrderTotal(sums.subtotal, Decimal(ORH.TAX), Decimal(ORH.SHIPPING), Decimal(ORH.OTHER));
    PUT(ORHEADER);
  }
  // Covers both outcomes: a failed GET skips the block and leaves its error standing, otherwise
  // this is the result of PUT.
  added = ERRORCODE() == 0;
  if (!added) demo.out << "  sales order SO-1001: " << ERROR() << '\n';
  CLOSE(ORHEADER);
  if (!added) return false;
  OPEN(ARINVB);
  OPEN(ARDETB);
  // Bills what was shipped, 10 x 62 + 2 x 35 = 690, against 760 for the order's rows. The last
  // number of each line must match the IDs given to the ORDETAIL rows above.
  added = addInvoice(demo, FromOrder, 1, "1013", "Sales order SO-1001",
                     {{24, "CU-L-075", "Copper Tube Type L 3/4 in x 20 ft", 10, 62, 1},
                      {25, "PAD-3636", "Condenser Pad 36 x 36 x 3 in", 2, 35, 2}},
                     [] { ARIB.ORHID = Order; });
  CLOSE(ARDETB);
  CLOSE(ARINVB);
  if (added) demo.out << "  invoice 1013 made from sales order SO-1001; deleting it opens the order again\n";
  return added;
}

// Three timesheet lines of job 100200; the last two billed on invoice
// 1014, which read the file from the second on.
bool makeTimeBilling(DemoContext& demo) {
  if (!RefreshDemoFile(PRDETAIL, demo)) return false;
  const struct {
    ULONG id;
    double hours;
    ULONG invoice;
  } sheets[] = {{1, 6, 0}, {2, 8, TimeBilling}, {3, 4, TimeBilling}};
  bool added = true;
  for (const auto& s : sheets) {
    CLEAR(PRDETAIL);
    PRDET.DETAILID = s.id;
    PRDET.JobID = "100200";
    PRDET.HOURS = s.hours;
    if (s.invoice != 0) {
      PRDET.BILLED = 1;
      // The cast drops any fraction of an hour, so the hours here are whole. The two billed sheets
      // give 8 x 58 = 464 and 4 x 58 = 232, together the 696 of the invoice's single line of 12
      // hours.
      PRDET.AMOUNTBILLED = Decimal(static_cast<long long>(s.hours) * 58);
      PRDET.BILLINGINVOICEID = s.invoice;
    }
    if (!(added = AddDemoRecord(PRDETAIL, demo))) break;
  }
  CLOSE(PRDETAIL);
  if (!added) return false;
  OPEN(ARINVB);
  OPEN(ARDETB);
  added = addInvoice(demo, TimeBilling, 9, "1014", "Stone Oak Medical Office - time",
                     {{26, "", "Concrete placing and finishing (hours)", 12, 58, 0}}, [] {
                       ARIB.TYPE = 1;
                       ARIB.JobID = "100200";
                       // Goes with the order of the sheets above: the first billed one is the
                       // second row.
                       ARIB.TIMEBILLPOSITION = 2;
                     });
  CLOSE(ARDETB);
  CLOSE(ARINVB);
  if (added) demo.out << "  time billing 1014 of two timesheet lines of job 100200\n";
  return added;
}

// An equipment note of Benson Excavating whose next two schedule rows
// invoice 1015 billed.
bool makeLoanBilling(DemoContext& demo) {
  if (!RefreshDemoFile(GLLOAN, demo) || !RefreshDemoFile(GLAMORT, demo)) return false;
  CLEAR(GLLOAN);
  GLLO.LOANID = 1;
  GLLO.Description = "Equipment note - Benson";
  GLLO.AMOUNT = Decimal(7400);
  bool added = AddDemoRecord(GLLOAN, demo);
  // Does not start when the loan itself could not be added, and stops at the first row that fails.
  for (ULONG row = 1; added && row <= 2; ++row) {
    CLEAR(GLAMORT);
    GLA.RECORDID = row;
    GLA.LOANID = 1;
    // Principal and interest make 300 a row, the unit price on invoice 1015, which bills 2 x 300 =
    // 600.
    GLA.PRINCIPAL = Decimal(250);
    GLA.INTEREST = Decimal(50);
    GLA.BILLEDID = row;
    GLA.ARINVOICEID = LoanBilling;
    GLA.BILLED = 1;
    added = AddDemoRecord(GLAMORT, demo);
  }
  CLOSE(GLAMORT);
  CLOSE(GLLOAN);
  if (!added) return false;
  OPEN(ARINVB);
  OPEN(ARDETB);
  // The invoice needs no fields of its own, but addInvoice calls its last argument unconditionally
  // and an empty std::function would throw, hence the lambda that does nothing.
  added = addInvoice(demo, LoanBilling, 4, "1015", "Equipment note payments",
                     {{27, "", "Note payments 1 and 2", 2, 300, 0}}, [] {});
  CLOSE(ARDETB);
  CLOSE(ARINVB);
  if (added) demo.out << "  invoice 1015 billed two payments of Benson's equipment note\n";
  return added;
}

// Has to run before the three steps below, whose invoices go into the batch it makes.
const DemoStep mergeStep{341, "invoices to merge", makeMergeCandidates};
const DemoStep orderStep{342, "an invoice made from a sales order", makeOrderInvoice};
const DemoStep timeStep{343, "a time billing of timesheet lines", makeTimeBilling};
const DemoStep loanStep{344, "an invoice of loan payments", makeLoanBilling};

}  // namespace DemoBatchSourcesInternal

}  // namespace kv
