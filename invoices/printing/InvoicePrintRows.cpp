/*
 * Builds the print rows of one invoice whose header already stands in the ARIB or ARI buffer: a
 * heading row per copy in ARINVPRT, with detail rows in ARDETPRT that point to it.
 * BuildInvoicePrintRows reads the customer and the job, settles the number and the purchase order,
 * saves them to the invoice, gathers lines, change orders and notes once, and then writes the
 * copies. The helpers work on shared global record buffers, so the order of calls matters: an
 * address or memo can only be made after its customer or job is read.
 */
#include "invoices/printing/InvoicePrintRows.h"

#include <algorithm>
#include <array>
#include <optional>

#include "frame/CompanySetUp.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FailedWrites.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

namespace InvoicePrintRowsInternal {

constexpr const char* crlf = "\r\n";

// What the rows of one invoice take from its header, whichever file holds it.
struct Source {
  ULONG invoiceID = 0;
  BYTE type = 0;
  std::string invoiceNo;
  ULONG customerID = 0;
  std::string jobID;
  std::string shipToType;
  std::string shipToName, shipToAddress1, shipToAddress2, shipToCity, shipToState, shipToZip;
  std::string shipToProvince, shipToCountry, shipToJob;
  ULONG shipToCustomer = 0;
  ULONG shipToVendor = 0;
  std::string memo;
  // An invoice in entry counts as paid when it is marked prepaid, a posted one when its status
  // flag is "P".
  bool paid = false;
  std::string checkNo;
  LONG paidDate = 0;
  double percentBilled = 0;
  Decimal retention;
  Decimal amount;
  BYTE printFlag = 0;
  std::string purchaseOrderID;
};

// The values are copied out of the buffer, so they stay as the invoice held them when the build
// began, even after saveInvoice puts a new number and purchase order into ARIB.
Source unpostedSource() {
  Source s;
  s.invoiceID = ARIB.InvoiceID;
  s.type = ARIB.TYPE;
  s.invoiceNo = ARIB.InvoiceNo.str();
  s.customerID = ARIB.CustomerID;
  s.jobID = ARIB.JobID.str();
  s.shipToType = ARIB.SHIPTOTYPE.str();
  s.shipToName = ARIB.ShipToName.str();
  s.shipToAddress1 = ARIB.ShipToAddress1.str();
  s.shipToAddress2 = ARIB.ShipToAddress2.str();
  s.shipToCity = ARIB.ShipToCity.str();
  s.shipToState = ARIB.ShipToState.str();
  s.shipToZip = ARIB.ShipToZip.str();
  s.shipToProvince = ARIB.ShipToProvince.str();
  s.shipToCountry = ARIB.ShipToCountry.str();
  s.shipToJob = ARIB.ShipToJob.str();
  s.shipToCustomer = ARIB.SHIPTOCUSTOMER;
  s.shipToVendor = ARIB.SHIPTOVENDOR;
  s.memo = ARIB.MEMO.str();
  s.paid = ARIB.PREPAID == 1;
  s.checkNo = std::string(ARIB.CheckNo.view());
  s.paidDate = ARIB.PAIDDATE;
  s.percentBilled = ARIB.PERCENTBILLED;
  s.retention = ARIB.RETENTION;
  s.amount = ARIB.AMOUNT;
  s.printFlag = ARIB.PrintFlag;
  s.purchaseOrderID = ARIB.PurchaseOrderID.str();
  return s;
}

// Must fill the same fields as unpostedSource: the code that takes a Source doesn't look for a
// field that only one of the two files supplied. A field added to Source needs a line in both
// functions.
Source postedSource() {
  Source s;
  s.invoiceID = ARI.InvoiceID;
  s.type = ARI.Type;
  s.invoiceNo = ARI.InvoiceNo.str();
  s.customerID = ARI.CustomerID;
  s.jobID = ARI.JobID.str();
  s.shipToType = ARI.ShipToType.str();
  s.shipToName = ARI.ShipToName.str();
  s.shipToAddress1 = ARI.ShipToAddress1.str();
  s.shipToAddress2 = ARI.ShipToAddress2.str();
  s.shipToCity = ARI.ShipToCity.str();
  s.shipToState = ARI.ShipToState.str();
  s.shipToZip = ARI.ShipToZip.str();
  s.shipToProvince = ARI.ShipToProvince.str();
  s.shipToCountry = ARI.ShipToCountry.str();
  s.shipToJob = ARI.ShipToJob.str();
  s.shipToCustomer = ARI.ShipToCustomer;
  s.shipToVendor = ARI.ShipToVendor;
  s.memo = ARI.Memo.str();
  s.paid = ARI.PayStatusFlag == "P";
  s.checkNo = std::string(ARI.CheckNo.view());
  s.paidDate = ARI.PaidDate;
  s.percentBilled = ARI.PercentBilled;
  s.retention = ARI.Retention;
  s.amount = ARI.Amount;
  s.printFlag = ARI.PrintFlag;
  s.purchaseOrderID = ARI.PurchaseOrderID.str();
  return s;
}

// A zero prints as blank and not as "0".
std::string fobText(BYTE fob) { return fob == 0 ? "" : std::to_string(fob); }

// The fields a print row copies from an unposted header of the same name.
void copyUnpostedHeader() {
  ARIP.BatchNo = ARIB.BatchNo;
  ARIP.PrePaid = ARIB.PREPAID;
  ARIP.CustomerID = ARIB.CustomerID;
  ARIP.WorkOrder = ARIB.WorkOrder;
  ARIP.Terms = ARIB.Terms;
  ARIP.EnterDate = ARIB.EnterDate;
  ARIP.Type = ARIB.TYPE;
  ARIP.InvoiceDate = ARIB.INVOICEDATE;
  ARIP.DiscountFlag = ARIB.DiscountFlag;
  ARIP.DueDate = ARIB.DUEDATE;
  ARIP.DueDays = ARIB.DueDays;
  ARIP.DiscountDays = ARIB.DiscountDays;
  ARIP.PaidDate = ARIB.PAIDDATE;
  ARIP.JobID = ARIB.JobID;
  ARIP.CostCode = ARIB.CostCode;
  ARIP.GLAccount = ARIB.GLAccount;
  // The row takes the first 10 characters only; the paid note works from the uncut number in
  // Source.
  ARIP.CheckNo = SUB(ARIB.CheckNo.view(), 1, 10);
  ARIP.TaxRate1 = ARIB.TAXRATE1;
  ARIP.Tax1 = ARIB.TAX1;
  ARIP.TaxRate2 = ARIB.TaxRate2;
  ARIP.Tax2 = ARIB.Tax2;
  ARIP.TaxRate3 = ARIB.TaxRate3;
  ARIP.Tax3 = ARIB.Tax3;
  ARIP.Tax4 = ARIB.Tax4;
  ARIP.Tax5 = ARIB.Tax5;
  ARIP.VATaxPercent = ARIB.GSTRate;
  ARIP.VATaxAmount = ARIB.GST;
  ARIP.DiscountRate = ARIB.DISCOUNTRATE;
  ARIP.Discount = ARIB.DISCOUNT;
  ARIP.RetentionRate = ARIB.RETENTIONRATE;
  ARIP.Retention = ARIB.RETENTION;
  ARIP.DiscountExpires = ARIB.DISCOUNTEXPIRES;
  ARIP.Description = ARIB.Description;
  ARIP.Freight = ARIB.FREIGHT;
  ARIP.MiscCharge = ARIB.MISCCHARGE;
  ARIP.DiscTerms = ARIB.DiscTerms;
  ARIP.Amount = ARIB.AMOUNT;
  ARIP.PercentBilled = ARIB.PERCENTBILLED;
  ARIP.PreTaxAmount = ARIB.PRETAXAMOUNT;
  ARIP.ShipVia = ARIB.ShipVia;
  ARIP.FOB = fobText(ARIB.FOB);
  ARIP.TaxCode = ARIB.TaxCode;
  ARIP.SalesRep = ARIB.SalesRep;
  ARIP.Profit = ARIB.PROFIT;
}

// Also carries what the unposted copy does not set, such as the posting period, the pending
// payments and the reconciled amounts. On the row of an invoice in entry those fields stay as
// CLEAR(ARINVPRT) left them, so the row must be cleared before either copy runs.
void copyPostedHeader() {
  ARIP.BatchNo = ARI.BatchNo;
  ARIP.Posted = ARI.Posted;
  ARIP.PrePaid = ARI.PrePaid;
  ARIP.FPPosted = std::to_string(ARI.FPPosted);
  ARIP.FPPostedLabel = ARI.FPPostedLabel;
  ARIP.CustomerID = ARI.CustomerID;
  ARIP.WorkOrder = ARI.WorkOrder;
  ARIP.Terms = ARI.Terms;
  ARIP.EnterDate = ARI.EnterDate;
  ARIP.Type = ARI.Type;
  ARIP.InvoiceDate = ARI.InvoiceDate;
  ARIP.PayStatusFlag = ARI.PayStatusFlag;
  ARIP.DuePaidHist = ARI.DuePaidHist;
  ARIP.DiscountFlag = ARI.DiscountFlag;
  ARIP.PartialPayment = ARI.PartialPayment;
  ARIP.DueDate = ARI.DueDate;
  ARIP.DueDays = ARI.DueDays;
  ARIP.DiscountDays = ARI.DiscountDays;
  ARIP.PendingPayments = ARI.PendingPayments;
  ARIP.PendingDiscounts = ARI.PendingDiscounts;
  ARIP.PendingRetention = ARI.PendingRetention;
  ARIP.AmountReconciled = ARI.AmountReconciled;
  ARIP.DiscountReconciled = ARI.DiscountReconciled;
  ARIP.RetentionReconciled = ARI.RetentionReconciled;
  ARIP.PaidDate = ARI.PaidDate;
  ARIP.JobID = ARI.JobID;
  ARIP.CostCode = ARI.CostCode;
  ARIP.GLAccount = ARI.GLAccount;
  ARIP.FPPaid = ARI.FPPaid;
  ARIP.FPPaidLabel = ARI.FPPaidLabel;
  ARIP.CheckNo = SUB(ARI.CheckNo.view(), 1, 10);
  ARIP.TaxRate1 = ARI.TaxRate1;
  ARIP.Tax1 = ARI.Tax1;
  ARIP.TaxRate2 = ARI.TaxRate2;
  ARIP.Tax2 = ARI.Tax2;
  ARIP.TaxRate3 = ARI.TaxRate3;
  ARIP.Tax3 = ARI.Tax3;
  ARIP.Tax4 = ARI.Tax4;
  ARIP.Tax5 = ARI.Tax5;
  ARIP.VATaxPercent = ARI.GSTRate;
  ARIP.VATaxAmount = ARI.GST;
  ARIP.DiscountRate = ARI.DiscountRate;
  ARIP.Discount = ARI.Discount;
  ARIP.RetentionRate = ARI.RetentionRate;
  ARIP.Retention = ARI.Retention;
  ARIP.DiscountExpires = ARI.DiscountExpires;
  ARIP.Description = ARI.Description;
  ARIP.Freight = ARI.Freight;
  ARIP.MiscCharge = ARI.MiscCharge;
  ARIP.DiscTerms = ARI.DiscTerms;
  ARIP.Amount = ARI.Amount;
  ARIP.PercentBilled = ARI.PercentBilled;
  ARIP.PreTaxAmount = ARI.PreTaxAmount;
  ARIP.ShipVia = ARI.ShipVia;
  ARIP.FOB = fobText(ARI.FOB);
  ARIP.TaxCode = ARI.TaxCode;
  ARIP.SalesRep = ARI.SalesRep;
  ARIP.Profit = ARI.Profit;
}

using Block = std::array<std::string, 6>;

// Closes the gaps in an address: name, blank, street, city become name, street, city, and the
// slots left over stay empty. A line of nothing but blanks counts as empty. Lines beyond the sixth
// filled one are dropped, since the print row has six address fields.
Block squeezed(const std::vector<std::string>& lines) {
  Block block;
  std::size_t next = 0;
  for (const std::string& line : lines)
    if (!TRIM(line).empty() && next < block.size()) block[next++] = line;
  return block;
}

// City Reno, state NV and zip 89501 give "Reno, NV  89501"; without the city the comma goes too,
// giving "NV  89501". With nothing filled in, two blanks remain, which squeezed then leaves out.
std::string billToCityLine() {
  std::string line = TRIM(ARC.City.view()).empty() ? CLIP(ARC.State.view())
                                                   : CLIP(ARC.City.view()) + ", " + CLIP(ARC.State.view());
  return line + "  " + CLIP(ARC.Zip.view());
}

std::string shipToCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  if (!TRIM(city).empty()) return CLIP(city) + ", " + CLIP(state) + "  " + CLIP(zip);
  // Without a city and a state the zip would start with two blanks; LTRIM moves it to the margin.
  return LTRIM(CLIP(state) + "  " + CLIP(zip));
}

// Works from the customer in ARC, so it has to run after readCustomer and before another customer
// is read.
Block billToBlock() {
  return squeezed({PrintedCustomerName(ARC.CustomerName.view()), ARC.Address.str(), ARC.Address2.str(),
                   billToCityLine(), ARC.PROVINCE.str(), ARC.COUNTRY.str()});
}

// A progress billing shows where its job is; a trade invoice its ship-to
// address when it has one.
Block shipToBlock(const Source& s, bool jobFound) {
  if (!IsTradeInvoiceType(s.type)) {
    if (!jobFound) return {};
    std::vector<std::string> place{JCH.Address.str(), JCH.Address2.str(), JCH.City.str(), JCH.State.str(),
                                   JCH.Zip.str(), JCH.Province.str(), JCH.Country.str()};
    // Without this test a job with no address would print the bare heading "Job Location:".
    bool anything = std::any_of(place.begin(), place.end(), [](const std::string& p) { return !p.empty(); });
    if (!anything) return {};
    return squeezed({"Job Location:", JCH.Address.str(), JCH.Address2.str(),
                     shipToCityLine(JCH.City.view(), JCH.State.view(), JCH.Zip.view()), JCH.Province.str(),
                     JCH.Country.str()});
  }
  if (s.shipToType.empty() || s.shipToType == "None") return {};
  // The ship-to party's own number follows the name: "Depot" with customer 412 prints as "Depot
  // (412)". A number of zero, or an empty job, leaves the name alone.
  std::string name = s.shipToName;
  if (s.shipToType == "Customer" && s.shipToCustomer != 0)
    name += " (" + std::to_string(s.shipToCustomer) + ")";
  else if (s.shipToType == "Vendor" && s.shipToVendor != 0)
    name += " (" + std::to_string(s.shipToVendor) + ")";
  else if (s.shipToType == "Job" && !s.shipToJob.empty())
    name += " (" + s.shipToJob + ")";
  return squeezed({name, s.shipToAddress1, s.shipToAddress2,
                   shipToCityLine(s.shipToCity, s.shipToState, s.shipToZip), s.shipToProvince, s.shipToCountry});
}

// Needs the customer in ARC. A customer with a finance charge gets the rate as a line before the
// memo; a zero rate leaves the memo untouched.
std::string memoText(const Source& s) {
  if (Decimal(ARC.FinanceCharge).isZero()) return s.memo;
  return "Finance Charge is computed at " + Decimal(ARC.FinanceCharge).normalized().toString() + "%." + crlf +
         s.memo;
}

std::string paidNote(const Source& s, const std::string& memo) {
  // A numeric check number 1045 reads "Check #1045", while a text such as "Cash" stands as it is,
  // giving "Paid ... by Cash".
  std::string check = NUMERIC(s.checkNo) ? "Check #" + CLIP(s.checkNo) : CLIP(s.checkNo);
  std::string note = "Paid " + FORMAT(static_cast<long>(s.paidDate), "@d01") + " by " + LEFT(check, 32);
  if (!TRIM(memo).empty()) note += std::string(crlf) + memo;
  return note;
}

// A percent to the cent as a print row's percent field holds it: at most
// 999.99 either way, a larger share printing as that, so that no billing's
// figures can end the print.
Decimal printablePercent(const Decimal& percent) {
  // 99999 with two decimals is 999.99. A share of 1234.567 is rounded to 1234.57 and then held to
  // 999.99; -1234.567 ends as -999.99.
  const Decimal most = Decimal::fromScaled(99999, 2);
  const Decimal rounded = percent.rounded(2);
  if (rounded > most) return most;
  if (rounded < -most) return -most;
  return rounded;
}

// Percent of `part` in `whole`, to the cent; 0 when there is no whole.
Decimal percentOf(const Decimal& part, const Decimal& whole) {
  // The test on the whole also keeps the division below from meeting a zero. For example, 2,500 of
  // 40,000 gives 6.25, and a negative part gives a negative percent.
  if (whole.isZero() || part.isZero()) return Decimal();
  return printablePercent(part * Decimal(100) / whole);
}

// The figures start at zero, and billingFigures sets only those that apply. A trade invoice
// therefore shows no prior billings, prior retention or total billing.
struct BillingFigures {
  Decimal priorBillings;
  Decimal priorRetention;
  Decimal currentTotalBilling;
  Decimal grossAmount;
  Decimal currentPercentComplete;
};

// The source decides where the figures come from. An invoice in entry is measured against the
// job's running totals in JCH, a posted one against the billings recorded up to it, and a trade
// invoice needs neither. JCH is used only when jobFound is true, since otherwise it doesn't hold
// this invoice's job.
BillingFigures billingFigures(InvoiceSourceKind kind, const Source& s, bool jobFound, JobBillingHistory& history) {
  BillingFigures f;
  f.grossAmount = s.amount;
  Decimal percentBilled = Decimal::fromDouble(s.percentBilled, 2);
  if (IsTradeInvoiceType(s.type)) {
    // A trade invoice shows a percent only when it holds back retention.
    if (!s.retention.isZero()) f.currentPercentComplete = printablePercent(percentBilled);
    return f;
  }
  Decimal contract = jobFound ? Decimal(JCH.CurrentContract) : Decimal();
  if (kind == InvoiceSourceKind::Unposted) {
    // A billing at 35 percent on a contract of 80,000 comes to 28,000.00 in total. Without a job
    // the contract is zero, and so is this total.
    f.currentTotalBilling = (percentBilled / Decimal(100) * contract).rounded(2);
    f.priorBillings = jobFound ? Decimal(JCH.Billed) : Decimal();
    // Retention already reconciled is no longer held: 5,000 retained with 1,200 reconciled leaves
    // 3,800.
    f.priorRetention = jobFound ? Decimal(JCH.Retained) - Decimal(JCH.RetentionReconciled) : Decimal();
    f.currentPercentComplete = printablePercent(percentBilled);
  } else {
    // The stored percent is not used here. The total up to and including this invoice is taken as
    // a share of the contract, so a billing total of 20,000 on a contract of 80,000 shows 25.00.
    JobBillingHistory::Figures sums = history.figuresOf(s.jobID, s.invoiceID);
    f.currentTotalBilling = sums.currentTotalBilling;
    f.priorBillings = sums.priorBillings;
    f.priorRetention = sums.priorRetention;
    f.currentPercentComplete = percentOf(f.currentTotalBilling, contract);
  }
  return f;
}

template <class Line>
std::string lineDescription(const Line& line) {
  // With ticket descriptions on, the filled parts are joined with dashes: a date, ticket T17 and
  // location Pit give "date - T17 - Pit - description". A part that is missing takes its dash with
  // it, and LTRIM removes the blank that would otherwise lead when the date is missing.
  if (TicketLineDescriptions == 0) return line.Description.str();
  std::string text;
  if (line.DATE != 0) text = FORMAT(static_cast<long>(LONG(line.DATE)), "@d01") + " -";
  if (!line.TicketNumber.empty()) text = LTRIM(CLIP(text) + " " + line.TicketNumber.str()) + " -";
  if (!line.JobLocation.empty()) text = LTRIM(CLIP(text) + " " + line.JobLocation.str()) + " -";
  // In this form only the first 100 characters of the description are used.
  return CLIP(text) + " " + LTRIM(SUB(line.Description.view(), 1, 100));
}

// Serves both line files, so a field read here has to exist under the same name in ARDETBRecord
// and ARDETAILRecord. It sets neither the row's number nor its link to the heading row;
// insertLineRow adds those.
template <class Line>
void fillLineRow(const Line& line) {
  ARDP.DetailID = line.DETAILID;
  // A rental line shows its equipment in the item column.
  ARDP.ItemID = line.EQUIPMENTRENTAL != 0 ? line.EquipmentID.str() : line.ItemID.str();
  ARDP.Description = lineDescription(line);
  ARDP.Quantity = Decimal(line.QUANTITY).rounded(4);
  ARDP.UnitName = line.UnitName;
  ARDP.UnitPrice = Decimal(line.UNITPRICE).rounded(4);
  ARDP.Amount = line.AMOUNT;
  ARDP.Taxable = line.TAXABLE;
  ARDP.EquipmentRental = line.EQUIPMENTRENTAL;
  ARDP.EquipmentID = line.EquipmentID;
  ARDP.GLAccount = line.GLAccount;
  ARDP.TaxAmount = line.TaxAmount;
  ARDP.TotalAmount = line.TOTALAMOUNT;
  ARDP.TextFlag = line.TEXTFLAG;
  ARDP.RelieveInventory = line.RELIEVEINVENTORY;
  ARDP.LocationID = line.LocationID;
  ARDP.BinID = line.BinID;
  ARDP.InventoryType = line.InventoryType;
  ARDP.SerialID = line.SerialID;
  ARDP.CostCodeBilling = line.COSTCODEBILLING;
  ARDP.CostOfGoodsSold = line.COSTOFGOODSSOLD;
  ARDP.SequenceNo = line.SEQUENCENO;
  ARDP.FinanceCharge = line.FinanceChargeLine;
  ARDP.CostCode = line.CostCode;
  ARDP.ORDID = line.ORDID;
  ARDP.Date = line.DATE;
  ARDP.TicketNumber = line.TicketNumber;
  ARDP.JobLocation = line.JobLocation;
  ARDP.ContractAmount = line.CONTRACTAMOUNT;
  ARDP.CurrentPercent = line.CURRENTPERCENT;
  ARDP.PriorPercent = line.PRIORPERCENT;
  ARDP.PercentComplete = line.PERCENTCOMPLETE;
  ARDP.Text = line.TEXT;
}

// The printable lines of an invoice, read once for all its copies.
template <class Line, class LineFile>
std::vector<Line> printableLines(File& file, LineFile& buffer, const Key& key, ULONG invoiceID) {
  std::vector<Line> lines;
  CLEAR(file);
  buffer.INVOICEID = invoiceID;
  // The scan is limited to the invoice number put into the buffer above, the first part of the
  // key. Each kept line is copied out, because the next read reuses the buffer. Lines marked to be
  // left off the print never reach the list.
  ScanResult scan = ScanMatching(key, 1, [&] {
    if (buffer.SUPPRESSPRINT != 1) lines.push_back(buffer);
  });
  // A failed read is told, and the lines read so far are still printed.
  if (scan.failed()) MESSAGE(ERROR() + " Reading " + std::string(file.name()), "Invoice Printing", Icon::Hand);
  return lines;
}

struct ChangeOrderLine {
  std::string id;
  std::string description;
  Decimal approved;
  Decimal billed;
};

// The approved change orders of the job, each with what its phases billed:
// before this billing for a posted one, on this billing for one in entry.
std::vector<ChangeOrderLine> approvedChangeOrders(const std::string& job, bool posted) {
  std::vector<ChangeOrderLine> orders;
  std::vector<ULONG> numbers;
  CLEAR(JCCOH);
  JCCO.JobID = job;
  ScanResult scan = ScanMatching(JCCOHRecord::KEYJOBID, 1, [&] {
    // Only the first eight characters are compared, so a status that goes on after "Approved"
    // counts as well.
    if (JCCO.STATUS.view().substr(0, 8) != std::string_view("Approved")) return;
    orders.push_back({JCCO.CHANGEORDERID.str(), JCCO.Description.str(), JCCO.APPROVEDAMT, Decimal()});
    // Runs parallel to orders: the number at a position belongs to the order at the same position.
    // Both must grow together, because the phase scan below finds its order by that position.
    numbers.push_back(JCCO.COID);
  });
  // If the scan fails, the orders found so far are returned with nothing billed on them.
  if (scan.failed() || orders.empty()) return orders;
  CLEAR(JCPHASE);
  JCP.JOBID = job;
  (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] {
    // A change order can be spread over several phases, so their amounts add up: phases with 300
    // and 200 billed give 500. A phase whose number matches no approved order adds nothing.
    for (std::size_t i = 0; i < numbers.size(); ++i)
      if (numbers[i] == JCP.COID) orders[i].billed += posted ? Decimal(JCP.PRIORBILLED) : Decimal(JCP.ThisPeriodBilled);
  });
  return orders;
}

// The texts of the invoice's notes that print on invoices.
std::vector<std::string> printableNotes(ULONG invoiceID) {
  std::vector<std::string> notes;
  std::string id = std::to_string(invoiceID);
  CLEAR(NOTES);
  // Notes are found by file name and entity together, and the entity is held as text, hence the
  // invoice ID turned into a string.
  NOTE.Filename = "ARInv";
  NOTE.EntityID = id;
  ScanResult scan = ScanMatching(NOTESRecord::KEYENTITYID, 2, [&] {
    // A note prints only when the letter A stands somewhere in its options.
    if (INSTRING("A", NOTE.OPTIONS.view()) == 0) return;
    std::string text;
    // A heading goes on a line of its own above the text.
    if (!NOTE.HEADING.empty()) text = NOTE.HEADING.str() + crlf;
    notes.push_back(text + NOTE.NOTE.str());
  });
  (void)scan;
  return notes;
}

// Expects the other fields of ARDP to be filled already. It adds the link to the heading row, the
// user and a fresh row number, then inserts the row. On false the user has been told, and the
// caller stops the build.
bool insertLineRow(ULONG printInvoiceID, PrintRowNumbers& numbers) {
  ARDP.InvoiceID = printInvoiceID;
  ARDP.UserID = UserID.view();
  if (!numbers.number(ARDETPRT, ARDP.RecordID)) {
    MESSAGE(ERROR() + " Autoincrementing ARDetPrt", "Invoice Printing", Icon::Hand);
    return false;
  }
  ADD(ARDETPRT);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Inserting ARDetPrt", "Invoice Printing", Icon::Hand);
  return false;
}

// A single copy carries no label, nor does a copy after the third, as the company record holds
// three labels.
std::string copyLabel(int copy, int copies) {
  if (copies == 1) return "";
  if (copy == 1) return SYS.CopyLabel1.str();
  if (copy == 2) return SYS.CopyLabel2.str();
  if (copy == 3) return SYS.CopyLabel3.str();
  return "";
}

// JCH may be used only when this returns true. For an empty job nothing is read, and the buffer
// still holds whatever job was read before.
bool readJob(const std::string& job) {
  if (job.empty()) return false;
  CLEAR(JCHEADER);
  JCH.JobID = job;
  GET(JCHEADER, JCHEADERRecord::KEYJOBID);
  return ERRORCODE() == 0;
}

bool readCustomer(ULONG customer) {
  // Clearing first keeps the customer of the previous invoice out of the address.
  // BuildInvoicePrintRows goes on whatever the result, so a missing customer does not stop the
  // print.
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  return ERRORCODE() == 0;
}

// An error that IsWriteRefusal accepts does not count as a failure, which lets saveInvoice tell it
// and still have the invoice printed.
bool writeFailed() { return ERRORCODE() != ErrorCode::NoError && !IsWriteRefusal(ERRORCODE()); }

std::string numberInHand(const Source& s, PrintRun& run, bool numbering) {
  if (!numbering) return s.invoiceNo;
  const PrintOptions& options = run.Options;
  // Option A gives a new number even to an invoice that has one. Option B numbers only those
  // without one or with DRAW in it, in any letter case. Another value keeps the number as it is.
  bool give = options.AssignInvoiceNumber == 'A' ||
              (options.AssignInvoiceNumber == 'B' &&
               (s.invoiceNo.empty() || INSTRING("DRAW", UPPER(s.invoiceNo)) != 0));
  if (!give) return s.invoiceNo;
  ULONG wanted = options.InvoiceNumber;
  ULONG number = TakeInvoiceNumber(wanted);
  // Zero means that no number could be taken, which TakeInvoiceNumber has already told; the
  // invoice then prints with the one it had.
  if (number == 0) return s.invoiceNo;
  // Only the first number of the run is remembered, beside the one asked for, so the two can be
  // compared when the counter had moved on.
  if (run.FirstNumberGiven == 0) {
    run.NumberAskedFor = wanted;
    run.FirstNumberGiven = number;
  }
  // The next invoice asks for the number after this one. If 500 was asked for and the counter
  // stood at 503, this invoice gets 503 and the next asks for 504.
  run.Options.InvoiceNumber = number + 1;
  return std::to_string(number);
}

// Writes back what the fill decided: the number and the job's purchase
// order. The printed flag waits for the print (PrintedMarks.h). Nothing is
// written when nothing changed. False when the write failed; another
// station's change to the invoice is told and the print goes on.
bool saveInvoice(InvoiceSourceKind kind, const std::string& number, const std::string& po) {
  if (kind == InvoiceSourceKind::Unposted) {
    // The buffer must still hold the invoice itself, since PUT writes back the whole record and
    // not just these two fields.
    if (ARIB.InvoiceNo == number && ARIB.PurchaseOrderID == po) return true;
    ARIB.InvoiceNo = number;
    ARIB.PurchaseOrderID = po;
    PUT(ARINVB);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInvB", "Invoice Printing", Icon::Hand);
    return !writeFailed();
  }
  if (ARI.InvoiceNo == number && ARI.PurchaseOrderID == po) return true;
  ARI.InvoiceNo = number;
  ARI.PurchaseOrderID = po;
  PUT(ARINV);
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInv", "Invoice Printing", Icon::Hand);
  return !writeFailed();
}

}  // namespace InvoicePrintRowsInternal

// A name stored as "Last;First" prints as "First Last", the split being at the first semicolon. A
// name without one only loses its trailing blanks.
std::string PrintedCustomerName(std::string_view stored) {
  std::size_t semicolon = stored.find(';');
  if (semicolon == std::string_view::npos) return CLIP(stored);
  return CLIP(LTRIM(CLIP(stored.substr(semicolon + 1)))) + " " + CLIP(stored.substr(0, semicolon));
}

ULONG TakeInvoiceNumberQuietly(ULONG wanted, std::string& failure) {
  // A write that meets another station's change reads the counter again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (ReadCompanySetUpRecord() != SetUpRecord::Read) break;
    ULONG counter = SYS.NextInvoiceNo == 0 ? 1 : ULONG(SYS.NextInvoiceNo);
    // The counter wins over a lower wish: 90 asked for with the counter at 120 gives 120 and
    // stores 121. A higher wish moves the counter on: 200 gives 200 and stores 201. An empty
    // counter counts as 1, so a number taken is at least 1 and zero is free to mean failure.
    ULONG number = std::max(wanted, counter);
    SYS.NextInvoiceNo = number + 1;
    PUT(SYSTEMS);
    // The number is handed out only once the raised counter is saved. If another station changed
    // the record first, the loop starts again from its counter.
    if (ERRORCODE() == 0) return number;
    if (ERRORCODE() != ErrorCode::RecordChanged) break;
  }
  failure = ERROR() + " Saving Systems File";
  return 0;
}

ULONG TakeInvoiceNumber(ULONG wanted) {
  std::string failure;
  ULONG number = TakeInvoiceNumberQuietly(wanted, failure);
  if (number == 0) MESSAGE(failure + "|No invoice number was given.", "Invoice Printing", Icon::Hand);
  return number;
}

// The first number in a transaction is reserved through the file, and the following ones are
// counted on in memory: after 41 come 42 and 43 without another reservation. Outside a transaction
// each call reserves anew. `number` must be the number field in the file's own buffer, because it
// is read back after ReserveAutoNumber, which is given only the file.
bool PrintRowNumbers::number(File& file, ULONG& number) {
  ULONG& next = next_[&file];
  if (next != 0 && InTransaction()) {
    number = next++;
    return true;
  }
  if (!ReserveAutoNumber(file)) return false;
  next = number + 1;
  return true;
}

// A job's billings are read on first use and then kept, even when there are none. The scan goes
// through the alias ARINVALIAS, so the invoice being printed stays in the ARI buffer.
const std::vector<JobBillingHistory::Billing>& JobBillingHistory::billingsOf(const std::string& job) {
  auto found = jobs_.find(job);
  if (found != jobs_.end()) return found->second;
  std::vector<Billing>& billings = jobs_[job];
  CLEAR(ARINVALIAS);
  ARI1.JobID = job;
  ScanResult scan = ScanMatching(ARINVALIASRecord::KEYJOBID, 1, [&] {
    billings.push_back({ARI1.InvoiceID, ARI1.Type, ARI1.Amount, ARI1.Retention});
  });
  if (scan.failed()) MESSAGE(ERROR() + " Reading ARInv", "Invoice Printing", Icon::Hand);
  return billings;
}

// Take billing 10 for 1,000 with 100 retained, billing 12 for 2,000 with 200, retention billing 13
// for 150, and billing 15 for 500. For invoice 15 the total is 3,500, prior billings 3,000 and
// prior retention 100 + 200 - 150 = 150.
JobBillingHistory::Figures JobBillingHistory::figuresOf(const std::string& job, ULONG invoiceID) {
  Figures f;
  for (const Billing& b : billingsOf(job)) {
    // Billings with a higher ID are left out, so an older invoice printed again doesn't count what
    // was billed after it.
    if (b.invoiceID > invoiceID) continue;
    bool before = b.invoiceID < invoiceID;
    // A retention billing asks for money held back from earlier billings. It lowers the retention
    // still held but is not added to the billed totals, which would count that money twice.
    if (IsInvoiceType(b.type, InvoiceType::RetentionBilling)) {
      if (before) f.priorRetention -= b.amount;
      continue;
    }
    f.currentTotalBilling += b.amount;
    if (before) {
      f.priorBillings += b.amount;
      f.priorRetention += b.retention;
    }
  }
  return f;
}

bool BuildInvoicePrintRows(InvoiceSourceKind kind, PrintRun& run, JobBillingHistory& history,
                           PrintRowNumbers& numbers) {
  using namespace InvoicePrintRowsInternal;
  bool posted = kind != InvoiceSourceKind::Unposted;
  Source s = posted ? postedSource() : unpostedSource();
  // Reading the customer and the job keeps the invoice's own buffer as it is.
  readCustomer(s.customerID);
  Block billTo = billToBlock();
  // An invoice printed as PostedSingle keeps its number whatever the options say.
  bool numbering = kind != InvoiceSourceKind::PostedSingle && run.NumberingAllowed;
  std::string number = numberInHand(s, run, numbering);
  std::string memo = memoText(s);
  run.InvoiceMemoText = memo;
  bool jobFound = readJob(s.jobID);
  Block shipTo = shipToBlock(s, jobFound);
  std::string jobLine = jobFound ? CLIP(JCH.JobID.view()) + " " + JCH.JobName.str() : "";
  BillingFigures figures = billingFigures(kind, s, jobFound, history);
  std::string po = s.purchaseOrderID;
  // A progress billing without a purchase order takes the job's default, which saveInvoice then
  // also stores on the invoice.
  if (!IsTradeInvoiceType(s.type) && po.empty() && jobFound) po = JCH.DefaultPONumber.str();
  // A progress billing in entry lists its change orders in any case, a posted one only when its
  // job asks for them.
  bool listsChangeOrders = IsInvoiceType(s.type, InvoiceType::ProgressBilling) &&
                           (!posted || (jobFound && JCH.ListChangeOrdersOnBillings != 0));
  if (!saveInvoice(kind, number, po)) return false;
  // Only an invoice not yet marked as printed is noted, together with the file that holds it, so
  // that the mark can be set later.
  if (run.Options.SetPrintedFlag == 1 && s.printFlag == 0) run.PendingMarks.push_back({posted, s.invoiceID});

  std::vector<ARDETBRecord> unpostedLines;
  std::vector<ARDETAILRecord> postedLines;
  std::vector<ChangeOrderLine> changeOrders;
  // At most one of the three lists is filled. A progress billing never prints its detail lines: it
  // shows change orders or nothing.
  if (listsChangeOrders)
    changeOrders = approvedChangeOrders(s.jobID, posted);
  else if (!IsInvoiceType(s.type, InvoiceType::ProgressBilling) && posted)
    postedLines = printableLines<ARDETAILRecord>(ARDETAIL, ARD, ARDETAILRecord::KEYINVOICEID, s.invoiceID);
  else if (!IsInvoiceType(s.type, InvoiceType::ProgressBilling))
    unpostedLines = printableLines<ARDETBRecord>(ARDETB, ARDB, ARDETBRecord::KEYINVOICEID, s.invoiceID);
  std::vector<std::string> notes = posted ? printableNotes(s.invoiceID) : std::vector<std::string>{};

  // Keep the header's own fields while the source buffer is read no more.
  ARINVPRTRecord header{};
  {
    CLEAR(ARINVPRT);
    if (posted) copyPostedHeader(); else copyUnpostedHeader();
    ARIP.UserID = UserID.view();
    // The row is marked as a draw only when the invoice is one and the company also prints draw
    // invoices.
    ARIP.AIADraw = (posted ? ARI.AIADraw : ARIB.AIADRAW) == 1 && SYS.PrintDrawInvoices == 1 ? 1 : 0;
    ARIP.InvoiceNo = number;
    ARIP.PurchaseOrderID = po;
    // The paid note goes into the row only; run.InvoiceMemoText keeps the memo without it.
    std::string printedMemo = s.paid ? paidNote(s, memo) : memo;
    ARIP.Memo = printedMemo;
    ARIP.AddressLine1 = billTo[0];
    ARIP.AddressLine2 = billTo[1];
    ARIP.AddressLine3 = billTo[2];
    ARIP.AddressLine4 = billTo[3];
    ARIP.ADDRESSLINE5 = billTo[4];
    ARIP.ADDRESSLINE6 = billTo[5];
    ARIP.ShipTo1 = shipTo[0];
    ARIP.ShipTo2 = shipTo[1];
    ARIP.ShipTo3 = shipTo[2];
    ARIP.ShipTo4 = shipTo[3];
    ARIP.SHIPTO5 = shipTo[4];
    ARIP.SHIPTO6 = shipTo[5];
    ARIP.JobIDAndName = jobLine;
    ARIP.PriorBillings = figures.priorBillings;
    ARIP.PriorRetention = figures.priorRetention;
    Decimal contract = jobFound ? Decimal(JCH.CurrentContract) : Decimal();
    ARIP.PriorBillingsPercent = percentOf(figures.priorBillings, contract);
    // Prior retention is measured against the prior billings and not against the contract: 3,000
    // held on 30,000 billed shows 10.00.
    ARIP.PriorRetentionPercent = percentOf(figures.priorRetention, figures.priorBillings);
    ARIP.CurrentPercentComplete = figures.currentPercentComplete;
    ARIP.CurrentTotalBilling = figures.currentTotalBilling;
    ARIP.GrossAmountThisInvoice = figures.grossAmount;
    header = ARIP;
  }

  // A company with no number of copies set gets one.
  int copies = SYS.InvoiceCopies == 0 ? 1 : SYS.InvoiceCopies;
  for (int copy = 1; copy <= copies; ++copy) {
    ARIP = header;
    if (!numbers.number(ARINVPRT, ARIP.RecordID)) {
      MESSAGE(ERROR() + " Autoincrementing ARInvPrt", "Invoice Printing", Icon::Hand);
      return false;
    }
    ULONG recordID = ARIP.RecordID;
    // On a print row the invoice ID is the row's own number and not that of the invoice. Detail
    // rows and notes carry the same number, which keeps the lines of one copy apart from those of
    // the next.
    ARIP.InvoiceID = recordID;
    ARIP.CopyLabel = copyLabel(copy, copies);
    header.CopyLabel = "";
    ARINVPRTRecord row = ARIP;
    Decimal taxable;
    auto writeLines = [&](const auto& lines) {
      for (const auto& line : lines) {
        // Clearing before each line keeps values of the line before from staying in the row.
        CLEAR(ARDETPRT);
        fillLineRow(line);
        taxable += TaxablePartOf(line.AMOUNT, line.TAXABLE, TaxableMarks::AnyButZero);
        if (!insertLineRow(recordID, numbers)) return false;
      }
      return true;
    };
    if (!writeLines(unpostedLines) || !writeLines(postedLines)) return false;
    for (const ChangeOrderLine& order : changeOrders) {
      CLEAR(ARDETPRT);
      ARDP.ItemID = order.id;
      // A change order borrows the fields of a detail line: the approved amount goes into Amount
      // and the billed one into Quantity. The billed amount is added to the text only when there
      // is one, as in "Extra door (Amount Billed: 500.00)".
      ARDP.Description = order.billed.isZero()
                             ? order.description
                             : CLIP(order.description) + " (Amount Billed: " +
                                   CLIP(LTRIM(FORMAT(order.billed, "@n-22.2b"))) + ")";
      ARDP.Amount = order.approved;
      ARDP.Quantity = order.billed;
      if (!insertLineRow(recordID, numbers)) return false;
    }
    std::string noteText;
    for (const std::string& note : notes) {
      if (!noteText.empty()) noteText += std::string(crlf) + crlf;
      noteText += note;
      run.InvoiceNotesQueue.push_back({noteText, recordID});
    }
    ARIP = row;
    // The heading row is added after its detail rows because its taxable amount is the sum
    // gathered while they were written. Change orders add nothing to it.
    ARIP.TaxableAmount = taxable;
    ADD(ARINVPRT);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Inserting ARInvPrt", "Invoice Printing", Icon::Hand);
      return false;
    }
  }
  return true;
}

}  // namespace kv
