// PrintARJobStatus: the "Receivable Job Status Report" under the job status
// format whose ID REPORTFILTER holds. For each selected job it prints the
// contract, the change orders, the posted invoices dated up to the format's
// "as of" date with their outstanding discount and retention, and the
// receipts of that date applied to the job, then the job's totals and its
// contract summary. It reads only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/FileErrorWarning.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/JobStatusFigures.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/ManagerLimit.h"
#include "reports/aging/ReadabilityBars.h"
#include "reports/aging/UserDefinedCaption.h"
#include "reports/formats/FormatKinds.h"
#include "reports/proof/JobStatusSelection.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

namespace PrintARJobStatusInternal {

// Sizes of the parameter block. The page has twelve limit texts of up to 100 characters each,
// while only the first nine are passed on through ParameterLines.
constexpr std::size_t ParameterLineCount = 12;
constexpr std::size_t ExportedParameterLines = 9;
constexpr std::size_t ParameterLineLength = 100;
constexpr std::size_t RuleLength = 150;
constexpr int PageSeparatorLines = 3;

// The picture right-justifies the amount in 19 characters, and LTRIM drops the padding so that a
// tab-separated export cell starts with its first digit or sign.
std::string amountText(const Decimal& amount) { return LTRIM(FORMAT(amount, "@n-19.2")); }
// The b in the picture turns a zero date into blanks, which LTRIM reduces to an empty cell.
std::string dateText(LONG date) { return LTRIM(FORMAT(Value(date), "@d01b")); }

void queue(const std::string& line) {
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

// Leading tabs choose the export column. Counting from 0 in the second heading row, change orders
// start at column 2, invoices at 5 and receipts at 6, so a change to the heading must be matched
// in each row that is queued.
std::string tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// A posted receipt's links to one job's invoices.
struct ReceiptLinks {
  // The receipt number shared by all entries in links.
  ULONG receipt = 0;
  std::vector<ARINVRECRecord> links;
};

// The frame walks ARLIMITS, but ValidateRecord lets through only the wanted format, so the whole
// job loop runs inside TakeRecord. Each job is printed to the report bands and queued to RXQUEUE
// side by side; a change to one output usually needs the same change in the other. The bound
// members carry values to the bands and must be set before the band is printed.
class JobStatusReport : public ReportFrame {
public:
  JobStatusReport() : ReportFrame("PrintARJobStatus", "zunar$zunarrpt", 1903) {
    Primary = &ARLIMITS;
    RecordsPerTick = 5;
    PdfName = "AR Job Status Report.pdf";
    OffersExport = true;
    // A filter that does not start with a number converts to 0, and then only a format with ID 0
    // would match.
    wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
    // These files are read directly by the methods below rather than by the frame's walk through
    // ARLIMITS, so a new lookup on another file needs its entry here.
    for (RELATIONMANAGER* file : {&RELATE::LIMLIST, &RELATE::JCHEADER, &RELATE::JCCOH, &RELATE::ARINV,
                                  &RELATE::ARRCPT, &RELATE::ARINVREC, &RELATE::ARCUST, &RELATE::USERDEF,
                                  &RELATE::USERFILE, &RELATE::PREMP, &RELATE::JCMANAGER}) {
      AddFile(*file);
    }
    // Binding once is enough, because the names refer to members that live as long as the report
    // and are refilled before each band.
    bindNames();
  }

protected:
  bool Start() override {
    EXPORTME = 0;
    EMAILME = 0;
    ReportPdfRequest = 0;
    PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + PdfName;
    RXQUEUE.Free();
    return true;
  }

  bool ValidateRecord() override { return ARL.LimitID == wanted_; }

  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
    runDate_ = TODAY();
    runTime_ = CLOCK();
    footerMessage_ = CLIP(REPORTFOOTERMESSAGE.view());
  }

  void TakeRecord() override {
    // A copy is kept because the later steps work from format_, and the closed ranges set further
    // down must not alter the ARLIMITS record buffer.
    format_ = ARL;
    lists_ = ReadFormatListRows(format_.LimitID);
    if (format_.ORIENTATION.str() == "L") ApplyLandscapeRequest(report());
    bars_ = ReadabilityBars(format_.COLORBARS != 0, format_.BarColor);
    RXQUEUE.Free();
    queueHeading();
    // This must come before takeParameters, which hands the manager's name to the parameter lines.
    setUpManagerLimit();
    // The parameter lines are built while format_ still holds the format as stored;
    // JobStatusClosedRanges replaces it only afterwards. Swapping the two would describe the
    // adjusted ranges instead.
    takeParameters();
    customerUserDefined_ = HasUserDefinedLimits("ARCustUD", ARLimitsSource, format_.LimitID);
    jobUserDefined_ = HasUserDefinedLimits("JCHeaderUD", ARLimitsSource, format_.LimitID);
    format_ = JobStatusClosedRanges(format_);
    for (const std::string& job : jobsInRange()) {
      // readJob fills job_, which jobSelected and printJob both rely on, so the order of the calls
      // matters. A job that can no longer be read is passed over silently.
      if (readJob(job) && jobSelected()) printJob();
    }
  }

  // The message counts the posted invoices on file.
  bool TellNothingToPrint() override {
    // Outside a preview no message is shown, and false tells the caller that nothing was told.
    if (!previewing()) return false;
    // The close below is paired with this open and is skipped if the open did not succeed.
    bool opened = RELATE::ARINV.Open() == Level::Benign;
    long long invoices = RECORDS(ARINV);
    if (opened) RELATE::ARINV.Close();
    MESSAGE(NothingToPrintText(invoices), "Nothing to Print...", Icon::Exclamation,
            std::string_view(prompts().ButtonOk));
    return true;
  }

private:
  // ---- set-up ----
  void bindNames() {
    Names.bindVariable("REPORTRUNDATE", runDate_);
    Names.bindVariable("REPORTRUNTIME", runTime_);
    Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
    // From here to the summary figures, each name stands for a member set by the matching print
    // method. Adding a band field takes a member, a binding here and an assignment ahead of the
    // print call.
    Names.bindVariable("JOBNAMENUM", jobNameNumber_);
    Names.bindVariable("LOC:CUSTOMERID", customerId_);
    Names.bindVariable("LOC:CUSTOMERNAME", customerName_);
    Names.bindVariable("LOC:CUSTOMERID2", customerId2_);
    Names.bindVariable("LOC:CUSTOMER2NAME", customer2Name_);
    Names.bindVariable("LOC:ORIGINALCONTRACT", originalContract_);
    Names.bindVariable("LOC:CURRENTCONTRACT", currentContract_);
    Names.bindVariable("LOC:CODATE", coDate_);
    Names.bindVariable("LOC:CONUMBER", coNumber_);
    Names.bindVariable("LOC:COAMOUNT", coAmount_);
    Names.bindVariable("LOC:INVOICEDATE", invoiceDate_);
    Names.bindVariable("LOC:INVOICENO", invoiceNo_);
    Names.bindVariable("CURRENT", current_);
    Names.bindVariable("DISCRETN", discRetn_);
    Names.bindVariable("RCPTNUMBER", receiptNumber_);
    Names.bindVariable("LOC:RECEIVED", received_);
    Names.bindVariable("LOC:RECEIPTDATE", receiptDate_);
    Names.bindVariable("LOC:CHECKNUMBER", checkNumber_);
    Names.bindVariable("BILLEDTOTAL", billedTotal_);
    Names.bindVariable("RETAINEDTOTAL", retainedTotal_);
    Names.bindVariable("RECEIVEDTOTAL", receivedTotal_);
    Names.bindVariable("ORIGINALCONTRACTAMOUNT", summaryOriginal_);
    Names.bindVariable("JOBCOTOTAL", approvedTotal_);
    Names.bindVariable("CURRENTCONTRACTAMOUNT", summaryCurrent_);
    Names.bindVariable("PENDINGCOTOTAL", pendingTotal_);
    Names.bindVariable("REJECTEDCOTOTAL", rejectedTotal_);
    Names.bindVariable("REMAININGTOBEBILLED", remainingToBill_);
    Names.bindVariable("REMAININGTOBEPAID", remainingToPay_);
    Names.bindVariable("CUSTOMERRETN", outstandingRetention_);
    for (std::size_t i = 0; i < ParameterLineCount; ++i) {
      // The names count from 1 and the array from 0, so limits_[0] is LIMIT1 and limits_[11] is
      // LIMIT12.
      Names.bindVariable("LIMIT" + std::to_string(i + 1), limits_[i]);
    }
  }

  void queueHeading() {
    queue(CLIP(CompanyName.view()));
    queue("Receivable Job Status Report");
    queue("");
    // The group titles sit over columns 0, 2, 5 and 9 of the row below, which is why the runs of
    // tabs differ in length.
    queue("Contract Amounts\t\tChange Order Information\t\t\tBillings and Retainages\t\t\t\tReceipts");
    queue("Original\tCurrent\tDate\tNumber\tAmount\tDate\tNumber\tAmount\tRetained\tReceived\tDate\tCheck #");
  }

  void setUpManagerLimit() {
    bool tellUser = false;
    // An employee number of 0 means the user is not restricted, and jobSelected then skips the
    // manager test.
    manager_ = RestrictedEmployee(UserID.view(), tellUser);
    // The name comes from the PREMP buffer straight after the lookup, before another read of that
    // file can replace it.
    managerName_ = manager_ != 0 ? CLIP(PRE.FullName.view()) : std::string();
    if (tellUser) CallProcedure("DISPLAYFORCEMANAGERMESSAGE");
  }

  void takeParameters() {
    JobStatusParameterSources sources;
    sources.customerName = [](ULONG id) { return customerNamed(id); };
    sources.userDefinedCaption = [](bool job, ULONG number) {
      return UserDefinedCaption(job ? "JCHeader" : "ARCust", number);
    };
    sources.restrictedManager = managerName_;
    std::vector<std::string> lines = JobStatusParameterLines(format_, lists_, sources);
    ParameterLines.clear();
    for (std::size_t i = 0; i < ParameterLineCount; ++i) {
      // Missing lines become blank and lines past the twelfth are dropped. With five lines, LIMIT1
      // to LIMIT5 are filled, LIMIT6 to LIMIT12 are blank, and ParameterLines receives the five
      // plus four blanks.
      limits_[i] = i < lines.size() ? lines[i].substr(0, ParameterLineLength) : std::string();
      if (i < ExportedParameterLines) ParameterLines.push_back(limits_[i].str());
    }
  }

  // ---- reading ----
  static std::string customerNamed(ULONG id) {
    // Customer 0 stands for no customer, so no read is made. A customer that is not on file gives
    // the same empty name.
    if (id == 0) return {};
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    return ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  }

  // The jobs in job-number order, from the range's first on to its last
  // when the format gives a range.
  std::vector<std::string> jobsInRange() {
    // The job numbers are gathered before any job is printed, because readJob clears and reads the
    // same JCHEADER buffer that this sequential read depends on.
    std::vector<std::string> jobs;
    bool range = format_.SELECTEDJOBS == 1;
    std::string last = UPPER(CLIP(format_.JobTo.view()));
    CLEAR(JCHEADER);
    // Without a range the cleared key makes the read start at the first job.
    if (range) JCH.JobID = format_.JobFrom.view();
    SET(JCH.KEYJOBID, JCH.KEYJOBID);
    for (NEXT(JCHEADER); ERRORCODE() == 0; NEXT(JCHEADER)) {
      std::string job = CLIP(JCH.JobID.view());
      // Both sides are compared in upper case and the last job is included: with JobTo "b200", job
      // "B200" is kept and "B201" ends the list. Stopping here relies on the key order.
      if (range && UPPER(job) > last) return jobs;
      jobs.push_back(job);
    }
    // Running out of records is the normal end of the loop. Any other error is reported, and the
    // jobs read up to then are still returned.
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) FileErrorWarningText(35, NAME(JCHEADER));
    return jobs;
  }

  bool readJob(const std::string& id) {
    CLEAR(JCHEADER);
    JCH.JobID = id;
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() != 0) return false;
    // The copy lets the rest of the job's printing go on whatever is later read into the JCHEADER
    // buffer.
    job_ = JCH;
    return true;
  }

  // True when JCMANAGER links the restricted employee to the current job. It is called only when
  // manager_ is not 0.
  bool managedJob() {
    CLEAR(JCMANAGER);
    JCM.JobID = job_.JobID.view();
    JCM.EmployeeID = manager_;
    GET(JCMANAGER, JCM.KEYJOBEMPLOYEE);
    return ERRORCODE() == 0;
  }

  // A job must pass every test that applies. The test on the record already in hand comes first,
  // so the reads for the manager and the user-defined limits are made only for jobs still in the
  // running.
  bool jobSelected() {
    if (!JobStatusJobSelected(format_, lists_, job_)) return false;
    if (manager_ != 0 && !managedJob()) return false;
    if (customerUserDefined_) {
      CLEAR(ARCUST);
      ARC.CustomerID = job_.CustomerID;
      GET(ARCUST, ARC.KEYCUSTOMERID);
      // A job whose customer is missing is tested against an empty customer record, not against
      // what an earlier read left in the buffer.
      if (ERRORCODE() != 0) CLEAR(ARCUST);
      if (!USERDEFTEST("ARCustUD", ARLimitsSource, format_.LimitID)) return false;
    }
    if (jobUserDefined_) {
      // USERDEFTEST is given no record, so the job under test is put back in the file's buffer
      // first.
      JCH = job_;
      if (!USERDEFTEST("JCHeaderUD", ARLimitsSource, format_.LimitID)) return false;
    }
    return true;
  }

  std::vector<JCCOHRecord> changeOrdersOfJob() {
    std::vector<JCCOHRecord> orders;
    CLEAR(JCCOH);
    JCCO.JobID = job_.JobID.view();
    ScanResult scan = ScanMatching(JCCO.KEYJOBID, 1, [&] { orders.push_back(JCCO); });
    // A failed scan warns the user but does not stop the report: the change orders collected so
    // far are still printed. The invoice and receipt link scans below behave the same way.
    if (scan.failed()) FileErrorWarningText(35, NAME(JCCOH));
    return orders;
  }

  std::vector<ARINVRecord> invoicesOfJob() {
    std::vector<ARINVRecord> invoices;
    CLEAR(ARINV);
    ARI.JobID = job_.JobID.view();
    ScanResult scan = ScanMatching(ARI.KEYJOBINVOICEID, 1, [&] { invoices.push_back(ARI); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINV));
    return invoices;
  }

  // The job's receipt links by the job's key, grouped by receipt in
  // receipt-number order: the receipts of other jobs are never read.
  std::vector<ReceiptLinks> receiptLinksOfJob() {
    std::vector<ReceiptLinks> receipts;
    CLEAR(ARINVREC);
    ARIR.JobID = job_.JobID.view();
    ScanResult scan = ScanMatching(ARIR.KEYJOBID, 1, [&] {
      // Only the last group is compared, so this depends on the key delivering a receipt's links
      // next to each other. Links for receipts 7, 7 and 9 give two groups, one with two links and
      // one with a single link.
      if (receipts.empty() || receipts.back().receipt != ARIR.ReceiptNumber) receipts.push_back({ARIR.ReceiptNumber, {}});
      receipts.back().links.push_back(ARIR);
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINVREC));
    return receipts;
  }

  static std::optional<ARRCPTRecord> receiptNumbered(ULONG number) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    if (ERRORCODE() != 0) return std::nullopt;
    return ARR;
  }

  // This reuses the ARINV buffer, so callers get a copy that a later read cannot change.
  static std::optional<ARINVRecord> invoiceNumbered(ULONG id) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) return std::nullopt;
    return ARI;
  }

  // ---- printing ----
  void print(const std::string& band) {
    // The colour must be set before the band is printed. Each band printed through here takes the
    // next bar colour; the totals band calls the report directly and so neither takes one nor
    // moves the sequence on.
    if (bars_.on()) report()["?" + band].fill = bars_.nextBand();
    report().print("?" + band);
  }

  void printSpace() {
    print("SPACE");
    queue("");
  }

  // The bars are told of the break along with the report. The export has no pages, so three empty
  // lines mark the same place there.
  void pageBreak() {
    report().endPage();
    bars_.pageBroken();
    for (int i = 0; i < PageSeparatorLines; ++i) queue("");
  }

  void printJob() {
    // The separator goes before a job and not after it, so the first job printed has none.
    if (jobsPrinted_++ > 0) {
      if (format_.SEPARATEBYJOB) pageBreak();
      else printSpace();
    }
    // Fresh totals for each job; without this the previous job's billings and receipts would carry
    // over.
    totals_ = JobStatusTotals();
    totals_.originalContract = job_.OriginalContract;
    totals_.currentContract = job_.CurrentContract;
    printJobLine();
    JobStatusFormat format(format_);
    // Change orders reach the totals only through this call. When the format leaves them out,
    // nothing is added to the approved, pending and rejected figures of the summary either.
    if (format.ChangeOrders()) printChangeOrders();
    printInvoices();
    printReceipts();
    // This comes last, because the remaining and outstanding figures depend on the invoices and
    // receipts added by the steps before it.
    printTotals();
  }

  void printJobLine() {
    jobNameNumber_ = JobStatusJobNameNumber(job_);
    // The second customer is looked up before the first because both lookups share the ARCUST
    // buffer. Done after customerFound, it would replace the record from which the first
    // customer's name is taken.
    customer2Name_ = job_.CustomerID2 != 0 ? customerNamed(job_.CustomerID2) : std::string();
    customerId2_ = job_.CustomerID2;
    // A customer not on file prints as no number and no name.
    bool found = customerFound(job_.CustomerID);
    std::string name = found ? CLIP(ARC.CustomerName.view()) : std::string();
    customerId_ = found ? job_.CustomerID : 0;
    customerName_ = name;
    originalContract_ = job_.OriginalContract;
    currentContract_ = job_.CurrentContract;
    print("JOBLINE");
    // The first customer always has a place in the export line. One that is not on file appears
    // there as "(0) " with no name.
    std::string line = jobNameNumber_.str() + tabs(4) + "(" + std::to_string(customerId_) + ") " + name;
    if (job_.CustomerID2 != 0) {
      line += tabs(4) + "(" + std::to_string(job_.CustomerID2) + ") " + customer2Name_.str();
    }
    queue(line);
    queue(std::string(RuleLength, '-'));
    queue(amountText(job_.OriginalContract) + "\t" + amountText(job_.CurrentContract));
  }

  // On success the customer's record is left in the ARCUST buffer for the caller to read; the
  // result alone does not carry the name.
  static bool customerFound(ULONG id) {
    if (id == 0) return false;
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    return ERRORCODE() == 0;
  }

  void printChangeOrders() {
    for (const JCCOHRecord& order : changeOrdersOfJob()) {
      coDate_ = order.ORIGINATIONDATE;
      coNumber_ = order.CHANGEORDERID.view();
      coAmount_ = order.APPROVEDAMT;
      print("CHANGEORDERS");
      queue(tabs(2) + dateText(order.ORIGINATIONDATE) + "\t" + CLIP(order.CHANGEORDERID.view()) + "\t" +
            amountText(order.APPROVEDAMT));
      // The status goes along with the amount so that the totals can tell approved, pending and
      // rejected orders apart.
      totals_.addChangeOrder(order.STATUS.view(), order.APPROVEDAMT);
    }
  }

  // The two switches apply only to trade and progress billing invoices, so any other type passes
  // them. Each invoice must still be posted and dated no later than the as-of date, which is
  // itself included.
  bool invoiceTaken(const ARINVRecord& invoice) {
    JobStatusFormat format(format_);
    if (IsInvoiceType(invoice.Type, InvoiceType::Trade) && !format.TimeAndMaterialBillings()) return false;
    if (IsInvoiceType(invoice.Type, InvoiceType::ProgressBilling) && !format.ProgressBillings()) return false;
    return invoice.InvoiceDate <= format.AsOfDate() && invoice.Posted != 0;
  }

  void printInvoices() {
    for (const ARINVRecord& invoice : invoicesOfJob()) {
      if (!invoiceTaken(invoice)) continue;
      // This call feeds the totals and also decides whether the invoice is shown, so it must be
      // made just once per invoice. A false result keeps the invoice off both the page and the
      // export.
      if (!totals_.addInvoice(invoice)) continue;
      invoiceDate_ = invoice.InvoiceDate;
      invoiceNo_ = invoice.InvoiceNo.view();
      current_ = JobStatusBilledAmount(invoice);
      discRetn_ = JobStatusDiscountAndRetention(invoice);
      print("INVOICELINE");
      queue(tabs(5) + dateText(invoice.InvoiceDate) + "\t" + CLIP(invoice.InvoiceNo.view()) + "\t" +
            amountText(current_) + "\t" + amountText(discRetn_));
    }
  }

  // A flag of 0 follows the time and material switch and 1 the progress billing switch. Receipts
  // dated on or before the as-of date are taken, not just those of that day.
  bool receiptTaken(const ARRCPTRecord& receipt) {
    JobStatusFormat format(format_);
    if (receipt.ProgressBillingReceipt == 0 && !format.TimeAndMaterialReceipts()) return false;
    if (receipt.ProgressBillingReceipt == 1 && !format.ProgressBillingReceipts()) return false;
    return receipt.ReceiptDate <= format.AsOfDate();
  }

  void printReceipts() {
    for (const ReceiptLinks& links : receiptLinksOfJob()) {
      std::optional<ARRCPTRecord> receipt = receiptNumbered(links.receipt);
      // Links whose receipt is not on file are skipped along with receipts the format leaves out.
      if (!receipt || !receiptTaken(*receipt)) continue;
      Decimal linksReceived;
      for (const ARINVRECRecord& link : links.links) {
        // Only this job's links are summed. If a receipt has links of 100.00 and 250.00 here,
        // 350.00 goes to JobStatusReceiptAmount together with the receipt itself.
        linksReceived += Decimal(link.AmountReceived);
        // A link to a missing invoice still counts in the sum; it just adds no taxes received.
        if (std::optional<ARINVRecord> invoice = invoiceNumbered(link.InvoiceID)) {
          totals_.addTaxesReceived(JobStatusTaxesReceived(*invoice, link.AmountReceived));
        }
      }
      Decimal amount = JobStatusReceiptAmount(linksReceived, *receipt);
      receiptNumber_ = "Rcpt " + CLIP(receipt->DepositRef.view());
      received_ = amount;
      receiptDate_ = receipt->ReceiptDate;
      checkNumber_ = receipt->CheckNumber.view();
      // A receipt that comes to zero for this job gets no line and is not added to the received
      // total.
      if (amount.isZero()) continue;
      print("RECEIPTLINE");
      // Six tabs put the receipt number under the invoice numbers in column 6, and three more put
      // the amount in column 9, Received, followed by the date and the check number.
      queue(tabs(6) + receiptNumber_.str() + tabs(3) + amountText(amount) + "\t" + dateText(receipt->ReceiptDate) +
            "\t" + CLIP(receipt->CheckNumber.view()));
      totals_.addReceipt(amount);
    }
  }

  void printTotals() {
    // The band shows the bound members and not totals_, so every figure is copied across before
    // the print call below.
    billedTotal_ = totals_.billed;
    retainedTotal_ = totals_.retained;
    receivedTotal_ = totals_.received;
    summaryOriginal_ = totals_.originalContract;
    approvedTotal_ = totals_.approvedChangeOrders;
    summaryCurrent_ = totals_.currentContract;
    pendingTotal_ = totals_.pendingChangeOrders;
    rejectedTotal_ = totals_.rejectedChangeOrders;
    remainingToBill_ = totals_.remainingToBeBilled();
    remainingToPay_ = totals_.remainingToBePaid();
    outstandingRetention_ = totals_.outstandingRetention;
    report().print("?CUSTOMERTOTALS");
    // The export's totals carry the retained total, as the page does.
    queue(tabs(6) + "Totals\t" + amountText(totals_.billed) + "\t" + amountText(totals_.retained) + "\t" +
          amountText(totals_.received));
    queue("");
    queue(tabs(2) + "ContractSummary:");
    const std::pair<const char*, Decimal> summary[] = {
        {"Original Contract Amount", totals_.originalContract},
        {"Approved Change Orders", totals_.approvedChangeOrders},
        {"Current Contract Amount", totals_.currentContract},
        {"Pending COs", totals_.pendingChangeOrders},
        {"Rejected COs", totals_.rejectedChangeOrders},
        {"Remaining to be Billed", totals_.remainingToBeBilled()},
        {"Remaining to be Paid", totals_.remainingToBePaid()},
        {"Outstanding Retention", totals_.outstandingRetention},
    };
    // Labels go in column 2 and amounts in column 4, the change order amount column.
    for (const auto& [label, value] : summary) queue(tabs(2) + label + tabs(2) + amountText(value));
    // When each job starts a new page, pageBreak provides the gap, so no space is added here.
    if (!format_.SEPARATEBYJOB) printSpace();
  }

  // ---- the run's state ----
  ULONG wanted_ = 0;
  // The selected format, with its ranges closed once the parameter lines have been taken.
  ARLIMITSRecord format_{};
  FormatListRows lists_;
  // The bars stay off until TakeRecord sets them from the format.
  ReadabilityBars bars_{false, 0};
  ULONG manager_ = 0;
  std::string managerName_;
  bool customerUserDefined_ = false;
  bool jobUserDefined_ = false;
  // The job being printed, as last read by readJob.
  JCHEADERRecord job_{};
  JobStatusTotals totals_;
  // Counts the jobs actually printed, so jobs that fail the selection never cause a separator.
  int jobsPrinted_ = 0;

  // ---- what the bands show ----
  LONG runDate_ = 0, runTime_ = 0;
  STRING<100> footerMessage_;
  STRING<50> jobNameNumber_, customerName_, customer2Name_;
  ULONG customerId_ = 0, customerId2_ = 0;
  DECIMAL<15, 2> originalContract_, currentContract_;
  LONG coDate_ = 0;
  STRING<10> coNumber_;
  DECIMAL<15, 2> coAmount_;
  LONG invoiceDate_ = 0;
  STRING<15> invoiceNo_;
  DECIMAL<15, 2> current_, discRetn_;
  STRING<20> receiptNumber_;
  DECIMAL<15, 2> received_;
  LONG receiptDate_ = 0;
  STRING<15> checkNumber_;
  DECIMAL<15, 2> billedTotal_, retainedTotal_, receivedTotal_;
  DECIMAL<15, 2> summaryOriginal_, approvedTotal_, summaryCurrent_, pendingTotal_, rejectedTotal_;
  DECIMAL<15, 2> remainingToBill_, remainingToPay_, outstandingRetention_;
  STRING<100> limits_[ParameterLineCount];
};

}  // namespace PrintARJobStatusInternal

void PrintARJobStatus() {
  using namespace PrintARJobStatusInternal;
  GLOBALREQUEST = 0;
  {
    // The inner block destroys the report before the response is set, so nothing done in its
    // clean-up can follow that assignment.
    JobStatusReport report;
    report.Run();
  }
  // The response is set to 1 whether or not anything was printed.
  GLOBALRESPONSE = 1;
}

KV_EXPORTED_PROCEDURE(PrintARJobStatus);

}  // namespace kv
