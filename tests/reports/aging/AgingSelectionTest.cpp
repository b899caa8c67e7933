// What a saved aging format selects of the posted invoices, receipts and
// customers, the texts of the aging report's work rows, and the parameters
// block that restates a format's selection.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/DateTime.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/ReadabilityBars.h"

namespace kv {
namespace {

// Stands in for the current day, passed both to ClosedRanges and to InvoiceSelected, so the
// overdue cases give the same result whatever day the tests run.
const LONG June1 = DATE(6, 1, 2025);

// The starting format of most tests here: the invoice and receipt kinds are switched on and,
// because the record starts zeroed, the range limits are off. A test then changes only the limit
// it is about.
ARLIMITSRecord allKinds() {
  ARLIMITSRecord f{};
  f.TRADEINVOICES = f.TMBILLINGS = f.PROGRESSBILLINGS = f.SELECTEDINVOICES = 1;
  f.INVOICERECEIPTS = f.PROGRESSBILLINGRECEIPTS = f.INCLUDERECONCILEDITEMS = 1;
  f.ReportTitle = "Open items";
  return f;
}

// An open, posted, unvoided invoice that passes allKinds() as it stands. Its account, job, number,
// period and dates are the values the ranges in the cases are built around, so changing one here
// can flip several expected results.
ARINVRecord openInvoice() {
  ARINVRecord i{};
  i.InvoiceID = 10;
  i.InvoiceNo = "1010";
  i.JobID = "200";
  i.ARAccount = "1200";
  i.SalesRep = "Mara Lee Holt";
  i.FPPosted = 5;
  i.InvoiceDate = DATE(4, 1, 2025);
  // Dates count in days, so this is April 17, 2025, and the invoice is 45 days overdue on June1:
  // inside "31-60" and outside "121+".
  i.DueDate = June1 - 45;
  i.PayStatusFlag = "O";
  return i;
}

TEST(AgingSelection, InvoiceLimitsOfTheFormat) {
  struct Case {
    const char* name;
    // Edits the case's own format and invoice in place before the selection runs.
    std::function<void(ARLIMITSRecord&, ARINVRecord&)> change;
    bool selected;
  };
  // The range cases mostly come in pairs, one holding the invoice and one just missing it. Upper
  // ends are inclusive: number 1010 passes a range ending at 1010 and fails one ending at 1009.
  // The invoice number range is held in CustomerList and NameTo, switched on by
  // RETENTIONINAPPROVEDAMOUNT. With LABELFORMAT "User" the due date is held against DATEFROM and
  // DATETO; the overdue cases leave those two unset, so the label and June1 decide. Type 9 passes
  // even with the kind flags cleared, so those flags turn away only types they cover.
  const Case cases[] = {
      {"EverythingTakesAnOpenInvoice", [](auto&, auto&) {}, true},
      {"TradeInvoicesLeftOut", [](auto& f, auto&) { f.TRADEINVOICES = 0; }, false},
      {"RetentionBillingsLeftOut", [](auto& f, auto& i) { f.SELECTEDINVOICES = 0; i.Type = 3; }, false},
      {"AnUnknownTypePasses", [](auto& f, auto& i) { f = ARLIMITSRecord{}; i.Type = 9; }, true},
      {"SalesRepMatchesInAnyCase", [](auto& f, auto&) { f.MemoField = "mara lee holt"; }, true},
      {"OtherSalesRep", [](auto& f, auto&) { f.MemoField = "Ian Cole"; }, false},
      {"AccountInRange", [](auto& f, auto&) { f.SELECTEDREF = 1; f.REFFROM = 1000; f.REFTO = 1299; }, true},
      {"AccountOutOfRange", [](auto& f, auto&) { f.SELECTEDREF = 1; f.REFFROM = 1300; f.REFTO = 1399; }, false},
      {"JobInRange", [](auto& f, auto&) { f.SELECTEDJOBS = 1; f.JobFrom = "100"; f.JobTo = "300"; }, true},
      {"JobOutOfRange", [](auto& f, auto&) { f.SELECTEDJOBS = 1; f.JobFrom = "300"; f.JobTo = "400"; }, false},
      {"InvoiceNumberRange", [](auto& f, auto&) { f.RETENTIONINAPPROVEDAMOUNT = 1; f.CustomerList = "1000"; f.NameTo = "1010"; }, true},
      {"InvoiceNumberPastTheRange", [](auto& f, auto&) { f.RETENTIONINAPPROVEDAMOUNT = 1; f.CustomerList = "1000"; f.NameTo = "1009"; }, false},
      {"PeriodOutOfRange", [](auto& f, auto&) { f.SELECTEDFP = 1; f.FPFROM = 6; f.FPTO = 7; }, false},
      {"InvoiceDateRange", [](auto& f, auto&) { f.SELECTEDDATES = 1; f.DATELIMITTYPE = "I"; f.DATEFROM = DATE(4, 1, 2025); f.DATETO = DATE(4, 1, 2025); }, true},
      {"DueDateRangeLeavesItOut", [](auto& f, auto&) { f.SELECTEDDATES = 1; f.DATELIMITTYPE = "D"; f.LABELFORMAT = "User"; f.DATEFROM = June1; f.DATETO = June1; }, false},
      {"OverdueRangeHoldsIt", [](auto& f, auto&) { f.SELECTEDDATES = 1; f.DATELIMITTYPE = "D"; f.LABELFORMAT = "31-60"; }, true},
      {"OverdueRangeMissesIt", [](auto& f, auto&) { f.SELECTEDDATES = 1; f.DATELIMITTYPE = "D"; f.LABELFORMAT = "121+"; }, false},
      {"PaidInvoice", [](auto&, auto& i) { i.PayStatusFlag = "P"; }, false},
      {"VoidedInvoice", [](auto&, auto& i) { i.Voided = 77; }, false},
  };
  for (const Case& c : cases) {
    // Both records are built anew for each case, so one case's change can't leak into the next.
    ARLIMITSRecord f = allKinds();
    ARINVRecord i = openInvoice();
    c.change(f, i);
    EXPECT_EQ(InvoiceSelected(ClosedRanges(f, June1), {}, i, June1), c.selected) << c.name;
  }
}

TEST(AgingSelection, ReceiptLimitsOfTheFormat) {
  struct Case {
    const char* name;
    std::function<void(ARLIMITSRecord&, ARRCPTRecord&)> change;
    bool selected;
  };
  // ReceiptSelected is given no day of its own. In the date case DATELIMITTYPE stays empty, yet
  // the May 20 receipt is refused by a range that starts June 1.
  const Case cases[] = {
      {"PostedTradeReceipt", [](auto&, auto&) {}, true},
      {"MiscellaneousReceipt", [](auto&, auto& r) { r.MiscReceipt = 1; }, false},
      {"TradeReceiptsLeftOut", [](auto& f, auto&) { f.INVOICERECEIPTS = 0; }, false},
      {"ProgressReceiptsLeftOut", [](auto& f, auto& r) { f.PROGRESSBILLINGRECEIPTS = 0; r.ProgressBillingReceipt = 1; }, false},
      {"DateRangeWhateverTheDateKind", [](auto& f, auto&) { f.SELECTEDDATES = 1; f.LABELFORMAT = "121+"; f.DATEFROM = June1; }, false},
      {"NotPosted", [](auto&, auto& r) { r.Posted = 0; }, false},
      {"Voided", [](auto&, auto& r) { r.VoidID = 3; }, false},
  };
  for (const Case& c : cases) {
    ARLIMITSRecord f = allKinds();
    ARRCPTRecord r{};
    r.Posted = 1;
    r.ReceiptDate = DATE(5, 20, 2025);
    c.change(f, r);
    EXPECT_EQ(ReceiptSelected(ClosedRanges(f, June1), {}, r), c.selected) << c.name;
  }
}

TEST(AgingSelection, CustomerLimitsAndOpenRangeEnds) {
  ARCUSTRecord customer{};
  customer.CustomerID = 40;
  customer.Type = "B";
  customer.State = "OR";
  ARLIMITSRecord f = allKinds();
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 30;
  f.CUSTOMERTO = 0;  // to the last customer
  EXPECT_TRUE(CustomerSelected(ClosedRanges(f, June1), {}, customer, ""));
  f.CUSTOMERTO = 39;
  EXPECT_FALSE(CustomerSelected(ClosedRanges(f, June1), {}, customer, ""));
  // Mode 2 goes by the listed IDs. The range 30 to 39 is still set from the step before, yet
  // customer 40 is taken because the list names it; an empty list takes nobody.
  f.SELECTEDCUSTOMERS = 2;
  FormatListRows lists;
  lists.customers = {40};
  EXPECT_TRUE(CustomerSelected(f, lists, customer, ""));
  EXPECT_FALSE(CustomerSelected(f, {}, customer, ""));
  // The customer limit goes off again so that the type alone decides: "O" refuses a customer of
  // type "B".
  f.SELECTEDCUSTOMERS = 0;
  f.CUSTOMERTYPE = "O";
  EXPECT_FALSE(CustomerSelected(f, {}, customer, ""));
  f.CUSTOMERTYPE = "";
  // The last argument is a state to limit by; an empty one, as in the calls above, sets no limit.
  EXPECT_TRUE(CustomerSelected(f, {}, customer, "OR"));
  EXPECT_FALSE(CustomerSelected(f, {}, customer, "WA"));
  f.SORTDETAILBYJOB = 0;
  // ClosedRanges does more than close open ends: it also turns a zero SORTDETAILBYJOB into 1.
  EXPECT_EQ(ClosedRanges(f, June1).SORTDETAILBYJOB, 1);
}

TEST(AgingSelection, TextsOfTheWorkRows) {
  struct Rep {
    const char* name;
    const char* shown;
  };
  // A three-letter name stays whole, while a longer one shrinks to the first letter of each word,
  // so "Mara" gives just "M".
  for (const Rep& r : {Rep{"Amy", "Amy"}, Rep{"Mara Lee Holt", "MLH"}, Rep{"Mara", "M"}, Rep{"", ""}}) {
    EXPECT_EQ(SalesRepInitials(r.name), r.shown) << r.name;
  }
  ARINVRecord invoice{};
  EXPECT_EQ(InvoiceReferenceText(invoice), "Invoice");
  invoice.InvoiceNo = "A-17";
  EXPECT_EQ(InvoiceReferenceText(invoice), "Inv. A-17");
  ARRCPTRecord receipt{};
  // The receipt's fields are filled in one after another and none is cleared, so the checks also
  // fix the precedence: check number over deposit reference over receipt number.
  receipt.ReceiptNumber = 14;
  EXPECT_EQ(ReceiptReferenceText(receipt), "Receipt 14");
  receipt.DepositRef = "D-7";
  EXPECT_EQ(ReceiptReferenceText(receipt), "Rcpt. Ref# D-7");
  receipt.CheckNumber = "5512";
  EXPECT_EQ(ReceiptReferenceText(receipt), "Rcpt. Ck# 5512");
  // Equal names stay apart, in ID order.
  EXPECT_LT(CustomerSortName("Birch Co", 9), CustomerSortName("birch co", 10));
  // The name is trimmed and put in capitals, then the ID is padded to six digits. Without the
  // padding, "10" would sort before "9" as text.
  EXPECT_EQ(CustomerSortName("Birch Co  ", 9), "BIRCH CO 000009");
}

TEST(AgingParameters, TheBlockRestatesTheFormatAsItIsKept) {
  ARLIMITSRecord f = allKinds();
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 30;
  // The block prints this 0 as it stands ("Customers from 30 to 0") because the format is passed
  // without going through ClosedRanges.
  f.CUSTOMERTO = 0;
  f.HISTORICALAGING = 41;
  f.SELECTEDJOBS = 1;
  f.JobFrom = "100";
  f.JobTo = "200";
  f.NONJOB = 1;
  f.NameFrom = "Ian Cole";
  f.SELECTEDREF = 1;
  f.REFFROM = 1200;
  // Equal ends give the single-value wording, "Receivables Account: 1200", instead of a from-to
  // line; the invoice number range below does the same.
  f.REFTO = 1200;
  f.SELECTEDFP = 1;
  f.FPFROM = 4;
  f.FPTO = 5;
  f.TMBILLINGS = 0;
  f.INCLUDERECONCILEDITEMS = 0;
  f.SELECTEDDATES = 1;
  f.DATELIMITTYPE = "D";
  f.LABELFORMAT = "31-60";
  f.CUSTOMERTYPE = "B";
  f.RETENTIONINAPPROVEDAMOUNT = 1;
  f.CustomerList = "1000";
  f.NameTo = "1000";
  f.MemoField = "Mara Lee Holt";
  f.InvoiceKindsOnly = "P";
  FormatListRows lists;
  // The flag picks the job or customer heading, the number picks the field, and the text is its
  // value. For numbers 16 and 0 the value does not reach the block.
  lists.userDefined = {{false, 3, "North"}, {true, 15, "YES"}, {true, 16, "x"}, {false, 0, "hunter2"}};
  // The callbacks supply the period texts and the field labels, so period 4 prints as "(4)04/25"
  // and job field 15 as "Job field 15".
  ParameterSources sources{"Oregon", [](ULONG p) { return p == 4 ? "04/25" : "05/25"; }, "Ian Cole",
                           [](bool job, ULONG n) { return std::string(job ? "Job field " : "Region ") + std::to_string(n); }};
  std::vector<std::string> expected = {
      "Accounts Receivable > Reports > Aging & History Reports",
      "Report Title: Open items",
      "Customers from 30 to 0",
      "Only customers located in Oregon",
      "Jobs from 100 to 200",
      "Voided Transactions are Omitted from Listing",
      "Project Manager: Ian Cole",
      "Receivables Account: 1200",
      "Fiscal Periods from (4)04/25 to (5)05/25",
      "Progress Invoices Only",
      "T&M Invoices are excluded",
      "Miscellaneous Receipts are excluded",
      "Jobs managed by Ian Cole only",
      "Overdue 31-60 days",
      "Balance Forward Only",
      "Invoice Number 1000 only",
      "Sales Representative: Mara Lee Holt",
      "Customer User Defined: Region 3 = North",
      "Job User Defined: Job field 15 = YES",
      "Job User Defined:",  // a row naming no field 1 to 15: the heading alone
      "Customer User Defined:",
  };
  EXPECT_EQ(AgingParameterLines(f, lists, sources), expected);
  f.InvoiceKindsOnly = "T";
  // Index 9 is the invoice kinds line, which keeps its place when the kind changes. A line added
  // above it would shift this index.
  EXPECT_EQ(AgingParameterLines(f, lists, sources)[9], "Trade Invoices Only");
}

TEST(AgingParameters, ALongCustomerListIsCutNearTheHundredthCharacter) {
  ARLIMITSRecord f = allKinds();
  f.SELECTEDCUSTOMERS = 2;
  FormatListRows lists;
  // Forty four-digit IDs make a line of 210 characters, well past the cut. The text is built from
  // customersInOrder, not from the customers list that selection uses.
  for (ULONG id = 1001; id <= 1040; ++id) lists.customersInOrder.push_back(id);
  std::string line = AgingParameterLines(f, lists, {})[2];
  EXPECT_EQ(line.substr(line.size() - 3), "...");
  // At most 100 characters of text plus the three dots. The lower bound leaves room for the cut to
  // fall back to a blank.
  EXPECT_LE(line.size(), 103u);
  EXPECT_GE(line.size(), 93u);
  EXPECT_EQ(line.rfind("Customers: 1001 1002", 0), 0u);
  // A line with no blank where it would be cut stays whole.
  std::string solid = "Customers: " + std::string(120, '9');
  // The blank after "Customers:" is too far from the cut to count.
  EXPECT_EQ(CutListLine(solid), solid);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(ReadabilityBarsTest, RunsOfThreeFilledAndThreePlainStartingAgainAfterABreak) {
  const LONG green = 14155735;
  ReadabilityBars bars(true, green);
  std::vector<long> fills;
  for (int band = 0; band < 8; ++band) fills.push_back(bars.nextBand());
  bars.pageBroken();
  fills.push_back(bars.nextBand());
  EXPECT_EQ(fills, (std::vector<long>{green, green, green, -1, -1, -1, green, green, green}));
  // Bars are off when the flag is false or when the colour is 0. Then even the first band, which
  // would otherwise be filled, gets -1, the value for no fill.
  for (ReadabilityBars off : {ReadabilityBars(false, green), ReadabilityBars(true, 0)}) {
    EXPECT_FALSE(off.on());
    EXPECT_EQ(off.nextBand(), -1);
  }
}

}  // namespace
}  // namespace kv
