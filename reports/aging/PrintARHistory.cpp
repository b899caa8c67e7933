// PrintARHistory: the receivables history report. It runs one saved
// history format (its ID in REPORTFILTER): for each selected customer the
// posted invoices with what was received on them and what remains, then
// the posted receipts with how much of each was applied, each receipt
// followed on request by the invoices it paid; customer totals, the
// miscellaneous receipts of no customer, and grand totals. In view mode
// (AgingHistoryViewMode) the invoice and receipt lines also become the
// view's rows, and the view follows instead of the previewer.
//
// A customer's remaining total is the sum of its printed lines: an
// invoice's remaining amount subtracts the discounts its posted
// applications took, on the line and in the totals alike.
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/FileErrorWarning.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/HistoryAmounts.h"
#include "receivables/ReceiptAmounts.h"
#include "reports/aging/AgingFamilyReport.h"
#include "reports/aging/AgingFormatLists.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/HistoryCheckNumberFont.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/aging/HistoryParameterLines.h"
#include "reports/aging/HistorySelection.h"
#include "reports/aging/HistoryViewRows.h"
#include "reports/aging/JobUserDefinedLimits.h"
#include "reports/aging/ManagerLimit.h"
#include "reports/formats/FormatJobSelection.h"

namespace kv {

// Rows for the view, filled by addViewRow. It is a namespace-level vector that outlives the report
// object, so TakeRecord empties it at the start of each view-mode run. Otherwise a second run
// would append to the first one's rows.
std::vector<HistoryViewRow> HistoryDetailQueue;

namespace PrintARHistoryInternal {

// Each kind of line, LINE and RCPT, has this many bands in the report layout. bindNames, printLine
// and sizeCheckNumberColumn all build control or variable names up to this number, so raising it
// needs matching bands and controls in the layout.
constexpr int BandsByPosition = 4;
// Widths of the invoice reference column: the narrower one leaves room for the sales rep's
// initials, the wider one is used when the line has none.
constexpr int ReferenceWidthWithRep = 771;
constexpr int ReferenceWidth = 1000;

std::string amountText(const Decimal& amount) { return LTRIM(FORMAT(amount, "@n-19.2")); }
// The trailing b of the picture leaves a zero date blank, so a line without a date exports an
// empty field.
std::string dateText(LONG date) { return FORMAT(Value(date), "@d01b"); }

// The values of one printed line, whichever band shows them.
struct LineValues {
  // The defaults matter: every line starts from a fresh LineValues, so a column its kind never
  // sets, such as a receipt's due date, stays blank or zero instead of keeping the previous line's
  // value.
  STRING<30> info;
  STRING<100> reference;
  STRING<3> salesRep;
  LONG date = 0, dueDate = 0;
  STRING<5> periodLabel;
  STRING<10> job;
  DECIMAL<15, 2> gross, discountRetention, received, remaining;
  STRING<1> mark;
  STRING<15> checkNumber;
  STRING<20> type;
  ULONG ref = 0;
};

// Running sums for one customer or for the whole report. The discount and retention sum takes
// discountRetentionTotal, while a line's own column shows discountRetention (see setFigures), so
// the two must not be swapped.
struct Totals {
  DECIMAL<15, 2> gross, discountRetention, received, remaining;
  // Not bound to any band and not exported; it only takes part in the test of anyNonZero.
  Decimal net;
  void add(const HistoryFigures& f) {
    gross = Decimal(gross) + f.gross;
    discountRetention = Decimal(discountRetention) + f.discountRetentionTotal;
    received = Decimal(received) + f.received;
    remaining = Decimal(remaining) + f.remaining;
    net = net + f.net;
  }
  // Tests every sum, not just the remaining one. A customer with 500.00 invoiced and 500.00
  // received has nothing remaining but still counts as having activity, and so gets its totals in
  // the summary layout.
  bool anyNonZero() const {
    return !net.isZero() || !Decimal(discountRetention).isZero() || !Decimal(gross).isZero() ||
           !Decimal(received).isZero() || !Decimal(remaining).isZero();
  }
};

struct Customer {
  ULONG id = 0;
  std::string name, phone, fax;
};

// One TakeRecord call produces the whole report. Invoices and receipts share a single path: work
// out the figures, add them to the customer and grand totals, then, in the detail layout, fill
// line_ and hand it to printLine. The layout's names are bound to the members once, so the code
// changes those members in place and then prints a band.
class HistoryReport : public AgingFamilyReport {
public:
  HistoryReport() : AgingFamilyReport("PrintARHistory", "zunar$zunarrpt", 270, "History Report.pdf") {
    AddFile(RELATE::ARINVC);
    AddFile(RELATE::PRTIMHD);
    bindNames();
  }

protected:
  void TakeRecord() override {
    today_ = TODAY();
    if (viewMode_) HistoryDetailQueue.clear();
    viewRowNumber_ = 0;
    // A local copy of the saved format. The heading, the manager limit and the parameter lines are
    // made from it, while the record selection uses format_, the version with its ranges closed as
    // of today_.
    ARLIMITSRecord format = ARL;
    movePreviousManagerField(format);
    setUpFormat(format);
    chooseHeading(format);
    setUpManagerLimit(format.HISTORICALFP);
    // Must come before anything else is queued, since it starts the export and writes the column
    // headings that later rows line up with.
    queueExportHeading();
    buildParameters(format);
    // Has to precede the customer loop: takeInvoice, takeReceipt, printLine and endCustomer all
    // read format_ and the layout flags derived from it. A format that is neither D nor S leaves
    // both flags false, which is the totals layout.
    format_ = ClosedRanges(format, today_);
    detail_ = format_.REPORTFORMAT.str() == "D";
    summary_ = format_.REPORTFORMAT.str() == "S";
    std::vector<Customer> customers = selectedCustomers();
    bool firstCustomer = true;
    long long done = 0;
    for (const Customer& c : customers) {
      ShowPercentDone(++done, static_cast<long long>(customers.size()));
      takeCustomer(c, firstCustomer);
      firstCustomer = false;
    }
    // PAYSTATUSUNPOSTED acts here as the switch for starting customers on new pages; with it on,
    // the closing sections also leave the last customer's page.
    if (format_.PAYSTATUSUNPOSTED) pageBreak();
    // Receipts of no customer are left out as soon as the format limits jobs or customers.
    if (format_.INCLUDERECONCILEDITEMS && format_.SELECTEDJOBS == 0 && format_.SELECTEDCUSTOMERS == 0) {
      nonCustomerReceipts();
    }
    printGrandTotals();
  }

private:
  // ---- set-up ----
  void bindNames() {
    for (const char* kind : {"LINE", "RCPT"}) {
      for (int i = 1; i <= BandsByPosition; ++i) {
        std::string band = "LOC:" + std::string(kind) + std::to_string(i);
        Names.bindVariable(band + "INFO", line_.info);
        Names.bindVariable(band + "INVOICERECEIPT", line_.reference);
        Names.bindVariable(band + "SALESREP", line_.salesRep);
        Names.bindVariable(band + "DATE", line_.date);
        Names.bindVariable(band + "DUEDATE", line_.dueDate);
        Names.bindVariable(band + "FPLABEL", line_.periodLabel);
        Names.bindVariable(band + "JOBID", line_.job);
        Names.bindVariable(band + "CURRENT", line_.gross);
        Names.bindVariable(band + "DISCRETN", line_.discountRetention);
        Names.bindVariable(band + "ARIRTOTAL", line_.received);
        Names.bindVariable(band + "DR", line_.mark);
        Names.bindVariable(band + "REMAINING", line_.remaining);
        Names.bindVariable(band + "CHECKNUMBER", line_.checkNumber);
        Names.bindVariable(band + "TYPE", line_.type);
        Names.bindVariable(band + "REF", line_.ref);
      }
    }
    bindCommissionNames();
    Names.bindVariable("LOC:RECONTEXT", reconText_);
    Names.bindVariable("LOC:RECONAMOUNT", reconAmount_);
    Names.bindVariable("LOC:RECONREF", reconRef_);
    Names.bindVariable("JOBIDNAME", jobIdName_);
    // The three customer totals bands differ only in which information text belongs beside them;
    // all of them read customer_ and totalsInfo_.
    for (const char* sub : {"LOC:SUB2", "LOC:SUB3", "LOC:SUB4"}) {
      std::string s = sub;
      Names.bindVariable(s + "INFO", totalsInfo_);
      Names.bindVariable(s + "GROUPCURRENT", customer_.gross);
      Names.bindVariable(s + "CUSTOMERRETN", customer_.discountRetention);
      Names.bindVariable(s + "GROUPARIR", customer_.received);
      Names.bindVariable(s + "GROUPREMAINING", customer_.remaining);
    }
    Names.bindVariable("GRANDGROSS", grand_.gross);
    Names.bindVariable("GRANDDR", grand_.discountRetention);
    Names.bindVariable("GRANDRECIEVED", grand_.received);
    Names.bindVariable("GRANDREMAINING", grand_.remaining);
    Names.bindVariable("CUSTIDLOCAL", customerIdLocal_);
  }

  void chooseHeading(const ARLIMITSRecord& f) {
    std::string kind = f.REPORTFORMAT.str();
    heading_ = kind == "D"   ? "Receivables Detail History Report"
               : kind == "S" ? "Receivables History Report Summary"
               : kind == "T" ? "Receivables History Report Totals"
                             : "";
  }

  void buildParameters(const ARLIMITSRecord& f) {
    setParameterLines(HistoryParameterLines(f, lists_, parameterSources()));
  }

  // ---- export lines ----
  void queueExportHeading() {
    startExport();
    queue({"", "_____Invoice/Receipt_____", "", "", "Fiscal", "", "", "(D)iscount", "", "", "", "Paid By"});
    queue({"Customer Information", "ID", "Date", "Due", "Period", "Job", "Gross", "(R)etention", "", "Received",
           "Remaining", "Check #", "Type", "Ref"});
  }

  // ---- the customers ----
  // Those that pass the customer limits, in the format's order.
  std::vector<Customer> selectedCustomers() {
    std::vector<Customer> customers;
    walkSelectedCustomers([&] {
      customers.push_back({ARC.CustomerID, CLIP(ARC.CustomerName.view()), CLIP(ARC.Phone.view()), CLIP(ARC.Fax.view())});
    });
    return customers;
  }

  // Resets the per-customer state, then takes all invoices before any receipt. position_ runs on
  // across both, so the first receipt after two invoices is the customer's third line.
  void takeCustomer(const Customer& c, bool firstCustomer) {
    customerNow_ = c;
    phoneText_ = TRIM(c.phone).empty() ? "" : "PH: " + CLIP(c.phone);
    faxText_ = TRIM(c.fax).empty() ? "" : "FX: " + CLIP(c.fax);
    position_ = 1;
    firstCustomer_ = firstCustomer;
    customer_ = Totals();
    for (const ARINVRecord& invoice : invoicesOf(c.id)) takeInvoice(invoice);
    for (const ARRCPTRecord& receipt : receiptsOf(c.id)) takeReceipt(receipt);
    endCustomer();
  }

  // Returns copies of the posted invoices rather than working inside the scan, because processing
  // reads other records through the same shared file buffers. If the scan fails, a warning is
  // shown and whatever was collected so far is still returned.
  std::vector<ARINVRecord> invoicesOf(ULONG customerId) {
    std::vector<ARINVRecord> invoices;
    CLEAR(ARINV);
    ARI.CustomerID = customerId;
    ScanResult scan = ScanMatching(ARI.KEYCUSTOMERDATE, 1, [&] {
      if (ARI.Posted == 1) invoices.push_back(ARI);
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINV));
    return invoices;
  }

  std::vector<ARRCPTRecord> receiptsOf(ULONG customerId) {
    std::vector<ARRCPTRecord> receipts;
    CLEAR(ARRCPT);
    ARR.CustomerID = customerId;
    ScanResult scan = ScanMatching(ARR.KEYCUSTOMERID, 1, [&] {
      if (ARR.Posted == 1) receipts.push_back(ARR);
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARRCPT));
    return receipts;
  }

  // Reads the ARINVREC links of one invoice or one receipt. The field must be the one the key
  // starts with, as both callers do: KEYINVOICEID with InvoiceID, KEYRECEIPTNUMBER with
  // ReceiptNumber. The record is cleared first so that no leftover values take part in the search.
  std::vector<ARINVRECRecord> applications(const Key& key, ULONG value, ULONG ARINVRECRecord::*field) {
    std::vector<ARINVRECRecord> links;
    CLEAR(ARINVREC);
    ARIR.*field = value;
    ScanResult scan = ScanMatching(key, 1, [&] { links.push_back(ARIR); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINVREC));
    return links;
  }

  // ---- invoices ----
  void takeInvoice(const ARINVRecord& invoice) {
    if (!HistoryInvoiceSelected(format_, lists_, invoice, today_)) return;
    // The any() test comes first so that FirstLineItem is called only when a manager limit is in
    // force.
    if (managerLimit_.any() &&
        !ManagerAdmitsInvoice(managerLimit_, managers_, invoice.JobID.view(),
                              FirstLineItem(invoice.InvoiceID, invoice.JobID.view())))
      return;
    if (!jobLimits_.passes(invoice.JobID.str())) return;
    Applications posted;
    // The invoice's own check number wins. Only when it is blank and the invoice's status is P
    // does the loop below take the first non-blank one from its posted receipts: with receipts
    // carrying blank, 1042 and 1050, the line shows 1042.
    std::string paidBy = CLIP(invoice.CheckNo.view());
    for (const ARINVRECRecord& link : applications(ARIR.KEYINVOICEID, invoice.InvoiceID, &ARINVRECRecord::InvoiceID)) {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = link.ReceiptNumber;
      GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
      // An application whose receipt is missing counts as one of a receipt
      // not yet posted: for nothing.
      if (ERRORCODE() != 0 || ARR.Posted != 1) continue;
      AddApplication(posted, link);
      if (invoice.PayStatusFlag.str() == "P" && TRIM(paidBy).empty()) paidBy = CLIP(ARR.CheckNumber.view());
    }
    HistoryFigures figures = InvoiceHistoryFigures(invoice, posted);
    // Totals are added before the decision to print, so the summary and totals layouts, which
    // print no invoice lines, still accumulate them.
    customer_.add(figures);
    grand_.add(figures);
    if (detail_ && HistoryLinePrints(figures)) printInvoiceLine(invoice, figures, paidBy);
    // Commission lines print in every layout, whether or not the invoice's did.
    if (format_.CHANGEORDERS) printCommissions(invoice.InvoiceID);
  }

  void printInvoiceLine(const ARINVRecord& invoice, const HistoryFigures& figures, const std::string& paidBy) {
    line_ = LineValues();
    setFigures(figures);
    line_.reference = InvoiceReferenceText(invoice);
    line_.salesRep = SalesRepInitials(invoice.SalesRep.view());
    line_.date = invoice.InvoiceDate;
    line_.dueDate = invoice.DueDate;
    line_.periodLabel = periodLabelOf(invoice.FPPostedLabel.view(), invoice.FPPosted);
    line_.job = invoice.JobID.str();
    line_.checkNumber = paidBy;
    line_.type = InvoiceHistoryType(invoice.Type);
    line_.ref = invoice.InvoiceID;
    printLine("LINE", invoice.CustomerID, invoice.FPPosted, "ARInv");
  }

  // ---- receipts ----
  void takeReceipt(const ARRCPTRecord& receipt) {
    if (!HistoryReceiptSelected(format_, lists_, receipt)) return;
    if (managerLimit_.any() && !ManagerAdmitsReceipt(managerLimit_, managers_, receipt.JobID.view())) return;
    if (!jobLimits_.passes(receipt.JobID.str())) return;
    std::vector<ARINVRECRecord> links;
    Applications counted;
    // A miscellaneous receipt's applications are not looked up: its figures are worked out from an
    // empty set, and no lines of paid invoices follow it.
    if (receipt.MiscReceipt != 1) {
      links = applications(ARIR.KEYRECEIPTNUMBER, receipt.ReceiptNumber, &ARINVRECRecord::ReceiptNumber);
      bool anyPassed = false;
      for (const ARINVRECRecord& link : links) {
        // Only applications for selected jobs count. With a range holding job A, a receipt applied
        // to A and B counts the A part, one applied only to B is dropped below, and one with no
        // applications at all stays in.
        if (!FormatJobSelected(format_, lists_.jobs, link.JobID.view())) continue;
        AddApplication(counted, link);
        anyPassed = true;
      }
      // Under a job range a receipt none of whose applications is for a
      // job in the range belongs to none of them.
      if (format_.SELECTEDJOBS == 1 && !links.empty() && !anyPassed) return;
    }
    HistoryFigures figures = ReceiptHistoryFigures(receipt, counted);
    customer_.add(figures);
    grand_.add(figures);
    if (!detail_ || !HistoryLinePrints(figures)) return;
    line_ = LineValues();
    setFigures(figures);
    setReceiptColumns(receipt);
    line_.job = receipt.JobID.str();
    // The progress billing flag is tested first, so a receipt with both flags set shows PR.
    line_.type = receipt.ProgressBillingReceipt == 1 ? "PR" : receipt.MiscReceipt == 1 ? "MR" : "TR";
    printLine("RCPT", receipt.CustomerID, receipt.FPPosted, "ARRcpt");
    // RETENTIONINAGING serves here as the switch for the lines naming the invoices a receipt paid.
    if (format_.RETENTIONINAGING) reconciliationLines(links);
  }

  // The columns common to customer receipts and receipts of no customer. It does not clear line_,
  // so callers must start from a fresh LineValues.
  void setReceiptColumns(const ARRCPTRecord& receipt) {
    line_.reference = ReceiptReferenceText(receipt);
    line_.date = receipt.ReceiptDate;
    line_.periodLabel = periodLabelOf(receipt.FPPostedLabel.view(), receipt.FPPosted);
    line_.checkNumber = receipt.CheckNumber.str();
    line_.ref = receipt.ReceiptNumber;
  }

  // Looks up each link's invoice and skips those that can't be found. An invoice without a number
  // is named by its ID, for example "Applied to Inv. Ref# 512". These lines leave position_ alone,
  // so the customer information column carries on undisturbed at the next receipt.
  void reconciliationLines(const std::vector<ARINVRECRecord>& links) {
    for (const ARINVRECRecord& link : links) {
      CLEAR(ARINV);
      ARI.InvoiceID = link.InvoiceID;
      GET(ARINV, ARI.KEYINVOICEID);
      if (ERRORCODE() != 0) continue;
      std::string number = TRIM(ARI.InvoiceNo.view());
      std::string text = number.empty() ? "  Applied to Inv. Ref# " + std::to_string(ARI.InvoiceID)
                                        : "  Applied to Inv. " + number;
      std::string description = CLIP(ARI.Description.view());
      if (!TRIM(description).empty()) text += " (" + description + ")";
      reconText_ = text;
      reconAmount_ = link.AmountReceived;
      reconRef_ = ARI.InvoiceID;
      print("?RECEIPTRECONCILIATION");
      std::vector<std::string> fields{"", text};
      // Padding to 9 puts the amount in the 10th column, Received, and padding to 13 puts the
      // invoice ID in the 14th, Ref.
      fields.resize(9);
      fields.push_back(amountText(link.AmountReceived));
      fields.resize(13);
      fields.push_back(std::to_string(ARI.InvoiceID));
      queue(fields);
    }
  }

  void setFigures(const HistoryFigures& f) {
    line_.gross = f.gross;
    line_.discountRetention = f.discountRetention;
    // The D or R mark is dropped when the amount is zero, so no letter stands beside an empty
    // discount or retention.
    line_.mark = f.discountRetention.isZero() ? "" : f.mark;
    line_.received = f.received;
    line_.remaining = f.remaining;
  }

  // Falls back to the period's number when the record carries no label.
  static std::string periodLabelOf(std::string_view label, USHORT period) {
    return TRIM(label).empty() ? std::to_string(period) : CLIP(label);
  }

  // ---- printing a line ----
  // The customer information column by the line's place within its
  // customer: the name, then the ID and phone, then the fax.
  std::string informationAt(int position) const {
    switch (position) {
      case 1: return customerNow_.name;
      case 2: return "Customer " + std::to_string(customerNow_.id) + "  " + phoneText_;
      case 3: return faxText_;
      default: return "";
    }
  }

  // Expects line_ to be filled except for info. The first lines have bands of their own and later
  // ones reuse the fourth: two invoices and four receipts print as LINE1, LINE2, RCPT3, RCPT4,
  // RCPT4, RCPT4. Widths and font sizes must be set before print, and position_ moves on only at
  // the end.
  void printLine(const std::string& kind, ULONG customerId, USHORT period, const char* table) {
    int place = std::min(position_, BandsByPosition);
    std::string band = kind + std::to_string(place);
    line_.info = informationAt(position_);
    // Breaking here, at a customer's first line, means that a customer who prints nothing does not
    // cause an empty page.
    if (format_.PAYSTATUSUNPOSTED && position_ == 1 && !firstCustomer_) pageBreak();
    if (viewMode_) addViewRow(customerId, period, table);
    sizeCheckNumberColumn(kind);
    if (kind == "LINE") {
      for (int i = 1; i <= BandsByPosition; ++i) {
        // A width stays on the control until it is set again, so it is set for every invoice line,
        // with or without a rep.
        report()["?LOC:LINE" + std::to_string(i) + "INVOICERECEIPT"].width =
            TRIM(line_.salesRep.view()).empty() ? ReferenceWidth : ReferenceWidthWithRep;
      }
    }
    print("?" + band);
    queue({line_.info.str(), line_.reference.str(), dateText(line_.date), kind == "LINE" ? dateText(line_.dueDate) : "",
           line_.periodLabel.str() + ".", line_.job.str(), amountText(line_.gross), amountText(line_.discountRetention),
           line_.mark.str(), amountText(line_.received), amountText(line_.remaining), line_.checkNumber.str(),
           line_.type.str(), std::to_string(line_.ref)});
    ++position_;
  }

  // A long check number prints smaller in portrait, in all four bands of its
  // kind; the next short one is back at the report's size.
  void sizeCheckNumberColumn(const std::string& kind) {
    int size = HistoryCheckNumberFontSize(line_.checkNumber.view(), !report().landscape,
                                          static_cast<int>(CurrentUserReportFont().size));
    for (int i = 1; i <= BandsByPosition; ++i) {
      report()["?LOC:" + kind + std::to_string(i) + "CHECKNUMBER"].font.size = size;
    }
  }

  void addViewRow(ULONG customerId, USHORT period, const char* table) {
    HistoryViewRow v;
    v.customerId = customerId;
    v.customerName = customerNow_.name;
    // The view takes at most 30 characters of the reference and, further down, 2 of the type,
    // though line_ holds more of both.
    v.invRcptNo = line_.reference.str().substr(0, 30);
    v.rep = line_.salesRep.str();
    v.date = line_.date;
    v.dueDate = line_.dueDate;
    v.fpLabel = line_.periodLabel.str() + ".";
    v.job = line_.job.str();
    v.amount = line_.gross;
    v.discRet = line_.discountRetention;
    v.drFlag = line_.mark.str();
    v.received = line_.received;
    v.remaining = line_.remaining;
    v.checkNo = line_.checkNumber.str();
    v.type = line_.type.str().substr(0, 2);
    v.ref = line_.ref;
    v.table = table;
    v.fiscalPeriod = period;
    // Numbers the rows from 1 in print order; TakeRecord puts the counter back to zero for each
    // run.
    v.recordId = ++viewRowNumber_;
    HistoryDetailQueue.push_back(v);
  }

  // ---- the customer's end ----
  void endCustomer() {
    int printed = position_ - 1;
    bool noLines = printed == 0;
    bool showName = summary_ || (format_.CUSTOMERSWITHNOINVOICES && noLines);
    // When detail lines were printed, the name already stands on the first of them, so the totals
    // leave it and the ID blank.
    totalsName_ = showName ? customerNow_.name.substr(0, 30) : "";
    customerIdLocal_ = showName ? customerNow_.id : 0;
    bool totalsPrint = !noLines || (summary_ ? format_.CUSTOMERSWITHNOINVOICES || customer_.anyNonZero()
                                             : format_.CUSTOMERSWITHNOINVOICES != 0);
    if (totalsPrint && (detail_ || summary_ || noLines)) {
      // printLine makes the page break at a customer's first line; with no lines it never ran, so
      // the break is made here.
      if (noLines && format_.PAYSTATUSUNPOSTED && !firstCustomer_) pageBreak();
      printCustomerTotals(printed);
    }
    if (totalsPrint) {
      print("?SPACE");
      queue({""});
    }
  }

  void printCustomerTotals(int printed) {
    // The totals continue the information column where the lines stopped. After one line they show
    // the ID and phone, after two the fax, and after none or three and more just totalsName_,
    // which may be blank.
    std::string band = printed == 1 ? "?SUBLINES2" : printed == 2 ? "?SUBLINES3" : "?SUBLINES4";
    totalsInfo_ = printed == 1 ? informationAt(2) : printed == 2 ? informationAt(3) : totalsName_;
    print(band);
    queue({totalsInfo_.str(), "", "", "", "Customer Totals:", "", amountText(customer_.gross),
           amountText(customer_.discountRetention), "", amountText(customer_.received),
           amountText(customer_.remaining)});
  }

  // ---- the receipts of no customer ----
  void nonCustomerReceipts() {
    bool titled = false;
    ScanResult scan = ScanFile(ARRCPT, [&] {
      if (!NonCustomerReceiptSelected(format_, ARR)) return;
      if (!titled) {
        jobIdName_ = "Miscellaneous Receipts from Non-Customers";
        print("?JOBTITLE");
        queue({"", "", "", "", jobIdName_.str()});
        titled = true;
      }
      line_ = LineValues();
      setReceiptColumns(ARR);
      line_.info = CLIP(ARR.MiscSource.view());
      line_.gross = -Decimal(ARR.Amount);
      line_.type = "MR";
      grand_.gross = Decimal(grand_.gross) + line_.gross;
      // Always the first receipt band, since these lines belong to no customer and have no
      // position; its information column shows the receipt's source instead of a customer name.
      print("?RCPT1");
      queue({line_.info.str(), line_.reference.str(), dateText(line_.date), "", line_.periodLabel.str() + ".", "",
             amountText(line_.gross), amountText(line_.discountRetention), "", amountText(line_.received),
             amountText(line_.remaining), line_.checkNumber.str(), "MR", std::to_string(line_.ref)});
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARRCPT));
  }

  // Printed on every run, even when no customer was selected.
  void printGrandTotals() {
    print("?GRANDTOTALS");
    queue({"", "", "", "", "Grand Totals:", "", amountText(grand_.gross), amountText(grand_.discountRetention), "",
           amountText(grand_.received), amountText(grand_.remaining)});
  }

  // ---- the run's state ----
  LONG today_ = 0;
  bool detail_ = false, summary_ = false;
  Customer customerNow_;
  std::string phoneText_, faxText_, totalsName_;
  // Place of the next line within its customer, counted from 1, so position_ - 1 is the number of
  // lines already printed. Invoices and receipts share it.
  int position_ = 1;
  bool firstCustomer_ = true;
  ULONG viewRowNumber_ = 0;

  // ---- what the bands show ----
  LineValues line_;
  STRING<100> reconText_;
  DECIMAL<15, 2> reconAmount_;
  ULONG reconRef_ = 0;
  STRING<100> jobIdName_;
  STRING<30> totalsInfo_;
  // Bound by reference to the bands, so customer_ is reset by assignment between customers. grand_
  // has no reset and relies on the report object being new for each run.
  Totals customer_, grand_;
  ULONG customerIdLocal_ = 0;
};

}  // namespace PrintARHistoryInternal

void PrintARHistory() { RunAgingFamilyReport<PrintARHistoryInternal::HistoryReport>(); }

KV_EXPORTED_PROCEDURE(PrintARHistory);

}  // namespace kv
