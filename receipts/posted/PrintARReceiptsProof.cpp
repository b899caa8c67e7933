// PrintARReceiptsProof: the "Receipts Proof Listing" of the receipt batches
// tagged in the receipts list (TAGQUE, batch IDs in ascending order), under
// the receipt proof format whose ID REPORTFILTER holds. Each batch starts a
// page with its heading; each selected receipt prints as a block with its
// payer, deposit reference, date, amounts and how it was paid beside the
// invoices it pays, then its totals and what of it is not yet applied.
// Batch totals follow each batch, run totals the last when more than one
// batch was tagged, and the input errors (receipts whose links take a
// discount and receive retention at once) close the listing. It reads only.
#include <optional>
#include <string>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/ReceiptProofSelection.h"
#include "reports/formats/SavedFormatReport.h"
#include "receivables/ReceiptProofFigures.h"

namespace kv {

namespace PrintARReceiptsProofInternal {

constexpr std::size_t FooterParameterLines = 4;
constexpr std::size_t ExportedParameterLines = 9;
constexpr std::size_t ParameterLineLength = 100;
constexpr std::size_t NameLength = 30;
constexpr std::size_t MiscAccountLength = 10;
constexpr int LastNumberedInvoiceBand = 5;

std::string amountText(const Decimal& amount) { return LTRIM(FORMAT(amount, "@n-18.2")); }
std::string dateText(LONG date) { return LTRIM(FORMAT(Value(date), "@d01b")); }

// One export line: its columns separated by tabs, without the empty
// columns at its end.
void queue(std::vector<std::string> columns) {
  while (!columns.empty() && CLIP(columns.back()).empty()) columns.pop_back();
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) line += (i ? "\t" : "") + CLIP(columns[i]);
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

// What one line of a receipt's block shows.
struct BlockValues {
  STRING<50> customerName;
  STRING<15> depositRef;
  LONG receiptDate = 0;
  DECIMAL<15, 2> amount;
  STRING<20> phone;
  ULONG receiptNumber = 0;
  STRING<12> glAccount;
  STRING<10> discRetCaption;
  DECIMAL<15, 2> discRet;
  STRING<50> receivedBy;
  DECIMAL<15, 2> cardFee;
  DECIMAL<15, 2> unreconciled;
  STRING<15> invoiceNo;
  STRING<10> invoiceJob;
  DECIMAL<15, 2> amountReceived, lineDiscRet;
  STRING<1> mark;
  DECIMAL<15, 2> remaining;
  DECIMAL<15, 2> totalReceived, totalDiscRet, totalRemaining;
  STRING<10> miscAccount;
  STRING<50> description;
};

struct TotalValues {
  DECIMAL<15, 2> amount, discRet, cardFees, unreconciled, received, linkDiscRet, remaining;
  void take(const ProofTotals& t) {
    amount = t.amount;
    discRet = t.discountRetention;
    cardFees = t.cardFees;
    unreconciled = t.unreconciled;
    received = t.received;
    linkDiscRet = t.linkDiscountRetention;
    remaining = t.remaining;
  }
};

struct InputError {
  SHORT number;
  LONG receipt;
  std::string reason;
};

class ProofReport : public SavedFormatReport {
public:
  ProofReport() : SavedFormatReport("PrintARReceiptsProof", "zunar$zunarrcp", 731, "Receipt Proof Listing.pdf") {
    OffersExport = true;
    batches_ = TaggedBatchIds();
    AddFile(RELATE::ARBATCHR);
    AddFile(RELATE::ARCUST);
    AddFile(RELATE::ARINVREB);
    AddFile(RELATE::ARRCPTB);
    AddFile(RELATE::CSAUTHB);
    AddFile(RELATE::LIMLIST);
    AddFile(RELATE::USERFILE);
    AddFile(RELATE::ARINV);
    bindNames();
  }

protected:
  void TakeFormat() override {
    lists_ = ReadFormatListRows(format().LimitID);
    if (Generic) showGenericCaptions();
    RXQUEUE.Free();
    queueHeading();
    takeParameters();
    std::vector<ProofReceiptRow> rows = gatherReceipts();
    SortProofRows(rows, format().PRINTORDER.str());
    for (const ProofReceiptRow& row : rows) takeRow(row);
    endListing();
  }

  // The message counts the receipts of the tagged batches: those the run
  // was asked to list.
  long long RecordsAsked() override { return receiptsOfTaggedBatches(); }

private:
  // ---- set-up ----
  void bindNames() {
    Names.bindVariable("LOC:BATCHID", batchId_);
    Names.bindVariable("LOC:BATCHDESCRIPTION", batchDescription_);
    Names.bindVariable("LOC:BATCHTOTALCAPTION", batchTotalCaption_);
    for (const std::string p : {"I1", "I2", "I3", "I4", "I5", "T1", "T2", "T3", "T4", "T5", "M"}) bindBlock(p);
    Names.bindVariable("LOC:MISCACCOUNT", block_.miscAccount);
    Names.bindVariable("LOC:MDESCRIPTION", block_.description);
    bindTotals("BATCH", "BATCHDETRECEIVE", batch_);
    bindTotals("GRAND", "GRANDDETRECIEVE", grand_);
    Names.bindVariable("ERRNUMBER", errNumber_);
    Names.bindVariable("ERRRECEIPT", errReceipt_);
    Names.bindVariable("ERRREASON", errReason_);
  }

  // Every band of a receipt's block shows the same values under its own
  // names.
  void bindBlock(const std::string& band) {
    std::string p = "LOC:" + band;
    Names.bindVariable(p + "CUSTOMERNAME", block_.customerName);
    Names.bindVariable(p + "DEPOSITREF", block_.depositRef);
    Names.bindVariable(p + "RECEIPTDATE", block_.receiptDate);
    Names.bindVariable(p + "AMOUNT", block_.amount);
    Names.bindVariable(p + "PHONE", block_.phone);
    Names.bindVariable(p + "RECEIPTNUMBER", block_.receiptNumber);
    Names.bindVariable(p + "GLACCOUNT", block_.glAccount);
    Names.bindVariable(p + "RCPTDISCRETSTRG", block_.discRetCaption);
    Names.bindVariable(p + "RCPTDISCRET", block_.discRet);
    Names.bindVariable(p + "RECEIVEDBYSTRING", block_.receivedBy);
    Names.bindVariable(p + "CREDITCARDFEE", block_.cardFee);
    Names.bindVariable(p + "UNRECONCILED", block_.unreconciled);
    Names.bindVariable(p + "INVOICENO", block_.invoiceNo);
    Names.bindVariable(p + "INVOICEJOB", block_.invoiceJob);
    Names.bindVariable(p + "AMOUNTRECEIVED", block_.amountReceived);
    Names.bindVariable(p + "DISCRETN", block_.lineDiscRet);
    Names.bindVariable(p + "DR", block_.mark);
    Names.bindVariable(p + "REMAINING", block_.remaining);
    Names.bindVariable(p + "TOTALRECEIVED", block_.totalReceived);
    Names.bindVariable(p + "TOTALDESCRET", block_.totalDiscRet);
    Names.bindVariable(p + "TOTALREMAINING", block_.totalRemaining);
  }

  void bindTotals(const std::string& kind, const std::string& received, TotalValues& t) {
    Names.bindVariable(kind + "AMOUNT", t.amount);
    Names.bindVariable(kind + "DISCRET", t.discRet);
    Names.bindVariable(kind + "CREDITCARDFEES", t.cardFees);
    Names.bindVariable(kind + "UNREC", t.unreconciled);
    Names.bindVariable(received, t.received);
    Names.bindVariable(kind + "DETDISC", t.linkDiscRet);
    Names.bindVariable(kind + "REMAINING", t.remaining);
  }

  // The unbranded product names no jobs and no retention.
  void showGenericCaptions() {
    report()["?ACCOUNTCAPTION"].hidden = true;
    report()["?DISCOUNTCAPTION"].hidden = true;
    report()["?JOBCAPTION"].text = "Account";
    report()["?RETENTIONCAPTION"].text = "Discount";
  }

  void takeParameters() {
    std::vector<std::string> lines = ProofParameterLines(format(), lists_);
    ParameterLines.clear();
    for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
      std::string line = i < FooterParameterLines && i < lines.size() ? lines[i].substr(0, ParameterLineLength) : "";
      parameterLines_[i] = line;
      if (i < ExportedParameterLines) ParameterLines.push_back(line);
    }
  }

  // ---- gathering ----
  std::vector<ProofReceiptRow> gatherReceipts() {
    std::vector<ProofReceiptRow> rows;
    long sequence = 0;
    for (USHORT batch : batches_) {
      std::vector<ARRCPTBRecord> receipts = receiptsOfBatch(batch);
      for (const ARRCPTBRecord& receipt : receipts) {
        if (!ProofReceiptSelected(format(), lists_, receipt)) continue;
        rows.push_back({payerName(receipt).substr(0, NameLength), ++sequence, receipt.ReceiptNumber, batch});
      }
    }
    return rows;
  }

  std::vector<ARRCPTBRecord> receiptsOfBatch(USHORT batch) {
    std::vector<ARRCPTBRecord> receipts;
    CLEAR(ARRCPTB);
    ARRB.BATCHID = batch;
    ScanResult scan = ScanMatching(ARRB.KEYBATCHID, 1, [&] { receipts.push_back(ARRB); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARRCPTB));
    return receipts;
  }

  long long receiptsOfTaggedBatches() {
    long long count = 0;
    bool opened = RELATE::ARRCPTB.Open() == Level::Benign;
    for (USHORT batch : batches_) count += static_cast<long long>(receiptsOfBatch(batch).size());
    if (opened) RELATE::ARRCPTB.Close();
    return count;
  }

  static std::string payerName(const ARRCPTBRecord& receipt) {
    if (receipt.CUSTOMERID == 0) return CLIP(receipt.MiscSource.view());
    return readCustomer(receipt.CUSTOMERID) ? CLIP(ARC.CustomerName.view()) : std::string();
  }

  // A missing customer leaves a cleared buffer, never the last one read.
  static bool readCustomer(ULONG id) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() == 0) return true;
    CLEAR(ARCUST);
    return false;
  }

  // ---- printing ----
  void takeRow(const ProofReceiptRow& row) {
    if (currentBatch_ == 0) {
      startBatch(row.batch);
    } else if (currentBatch_ != row.batch) {
      printBatchTotals();
      pageBreak();
      startBatch(row.batch);
    }
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = row.receipt;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    if (ERRORCODE() != 0) return;
    ARRCPTBRecord receipt = ARRB;
    setReceiptValues(receipt);
    if (receipt.MISCRECEIPT == 0) takeInvoiceReceipt(receipt);
    else if (receipt.MISCRECEIPT == 1) takeMiscReceipt(receipt);
    printSpace();
  }

  void startBatch(USHORT batch) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = batch;
    GET(ARBATCHR, ARBR.KEYBATCHID);
    batchId_ = batch;
    batchDescription_ = ERRORCODE() == 0 ? CLIP(ARBR.Description.view()) : std::string();
    print("BATCHHEADER");
    queue({"", "", "", std::to_string(batch) + "  " + batchDescription_.str()});
    queue({""});
    batchTotals_ = ProofTotals();
    currentBatch_ = batch;
  }

  void setReceiptValues(const ARRCPTBRecord& receipt) {
    block_ = BlockValues();
    block_.depositRef = receipt.DepositRef.view();
    block_.receiptDate = receipt.RECEIPTDATE;
    block_.amount = receipt.AMOUNT;
    block_.receiptNumber = receipt.ReceiptNumber;
    block_.glAccount = receipt.GLACCOUNT.view();
    block_.cardFee = receipt.CREDITCARDFEE;
    ProofReceiptCaption caption = ReceiptDiscountOrRetention(receipt);
    block_.discRetCaption = caption.caption;
    block_.discRet = caption.amount;
    std::optional<CSAUTHBRecord> authorisation = authorisationOf(receipt);
    block_.receivedBy = ProofPrintMethod(receipt, authorisation ? &*authorisation : nullptr);
  }

  std::optional<CSAUTHBRecord> authorisationOf(const ARRCPTBRecord& receipt) {
    if (TRIM(receipt.CHECKNUMBER.view()).empty()) return std::nullopt;
    CLEAR(CSAUTHB);
    CSAB.RECEIPTID = receipt.ReceiptNumber;
    std::optional<CSAUTHBRecord> found;
    ScanResult scan = ScanMatching(CSAB.KEYRECEIPTID, 1, [&] {
      found = CSAB;
      return ScanStep::Stop;
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSAUTHB));
    return found;
  }

  // The payer with the customer's number, as the block's first line shows
  // it; the export runs the two together.
  void setCustomerValues(const ARRCPTBRecord& receipt) {
    customerFound_ = readCustomer(receipt.CUSTOMERID);
    std::string name = CLIP(ARC.CustomerName.view());
    std::string id = std::to_string(receipt.CUSTOMERID);
    block_.customerName = name + "  (" + id + ")";
    exportName_ = name + "(" + id + ")";
    block_.phone = ARC.Phone.view();
  }

  std::vector<ProofLink> linksOf(ULONG receiptNumber) {
    std::vector<ARINVREBRecord> links;
    CLEAR(ARINVREB);
    ARIRB.ReceiptNumber = receiptNumber;
    ScanResult scan = ScanMatching(ARIRB.KEYRECEIPTNUMBER, 1, [&] { links.push_back(ARIRB); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINVREB));
    std::vector<ProofLink> proofLinks;
    for (const ARINVREBRecord& link : links) {
      CLEAR(ARINV);
      ARI.InvoiceID = link.InvoiceID;
      GET(ARINV, ARI.KEYINVOICEID);
      if (ERRORCODE() != 0) CLEAR(ARINV);
      proofLinks.push_back({link, ARI});
    }
    return proofLinks;
  }

  void takeInvoiceReceipt(const ARRCPTBRecord& receipt) {
    setCustomerValues(receipt);
    std::vector<ProofLink> links = linksOf(receipt.ReceiptNumber);
    ProofReceiptFigures figures = InvoiceReceiptFigures(receipt, links);
    if (figures.discountAndRetention) {
      errors_.push_back({static_cast<SHORT>(errors_.size() + 1), static_cast<LONG>(receipt.ReceiptNumber),
                         DiscountAndRetentionError});
    }
    block_.unreconciled = figures.unreconciled;
    block_.totalReceived = figures.received;
    block_.totalDiscRet = figures.discountRetention;
    block_.totalRemaining = figures.remaining;
    int line = 1;
    for (const ProofLink& l : links) {
      setInvoiceColumns(l);
      print("INVOICE" + std::to_string(std::min(line, LastNumberedInvoiceBand)));
      queueInvoiceLine(line);
      ++line;
    }
    printReceiptTotals(line);
    addToTotals(receipt, figures);
  }

  void setInvoiceColumns(const ProofLink& l) {
    block_.invoiceNo = l.invoice.InvoiceNo.view();
    block_.invoiceJob = l.invoice.JobID.view();
    block_.amountReceived = l.link.AmountReceived;
    ProofDiscountOrRetention taken = LinkDiscountOrRetention(l.link);
    block_.lineDiscRet = taken.amount;
    block_.mark = taken.mark;
    block_.remaining = ProofInvoiceRemaining(l.invoice);
  }

  // The totals band by how many invoice lines printed: the totals stand on
  // the first receipt line not printed yet, or alone after the fourth.
  void printReceiptTotals(int line) {
    if (line <= 4) {
      print("TOTALON" + std::to_string(line));
    } else {
      print("TOTALAFTER4");
    }
    queueReceiptTotals(line);
    print("SPACE");
    queue({""});
  }

  void takeMiscReceipt(const ARRCPTBRecord& receipt) {
    if (receipt.CUSTOMERID != 0) {
      setCustomerValues(receipt);
    } else {
      CLEAR(ARCUST);
      CLEAR(ARINVREB);
      customerFound_ = false;
      std::string source = CLIP(receipt.MiscSource.view());
      block_.customerName = source.empty() ? "Miscellaneous Receipt" : source;
      exportName_ = block_.customerName.str();
    }
    ProofReceiptFigures figures = MiscReceiptFigures(receipt);
    block_.mark = LinkDiscountOrRetention(miscAsLink(receipt)).mark;
    std::string account = TRIM(receipt.JOBID.view()).empty() ? CLIP(receipt.CREDITACCOUNT.view()) + "A"
                                                             : "J " + CLIP(receipt.JOBID.view());
    block_.miscAccount = account.substr(0, MiscAccountLength);
    block_.description = receipt.Description.view();
    block_.totalDiscRet = figures.discountRetention;
    addToTotals(receipt, figures);
    print("MISCRECEIPT");
    queueMiscReceipt(receipt);
  }

  // A miscellaneous receipt marks its discount or retention as a link would.
  static ARINVREBRecord miscAsLink(const ARRCPTBRecord& receipt) {
    ARINVREBRecord link{};
    link.DiscountTaken = receipt.DISCOUNTTAKEN;
    link.RetentionReceived = receipt.RETENTIONPAID;
    return link;
  }

  void addToTotals(const ARRCPTBRecord& receipt, const ProofReceiptFigures& figures) {
    batchTotals_.add(receipt, figures);
    grandTotals_.add(receipt, figures);
  }

  void printSpace() {
    print("SPACE");
    queue({""});
  }

  void pageBreak() {
    report().endPage();
    for (int i = 0; i < 3; ++i) queue({""});
  }

  void printBatchTotals() {
    batch_.take(batchTotals_);
    batchTotalCaption_ = "Totals for Batch " + std::to_string(currentBatch_);
    print("BATCHTOTALS");
    queueTotals(batchTotalCaption_.str(), batch_);
  }

  void endListing() {
    printBatchTotals();
    if (batches_.size() > 1) {
      printSpace();
      grand_.take(grandTotals_);
      print("GRANDTOTALS");
      queueTotals("Grand Totals:", grand_);
    }
    printErrors();
  }

  void printErrors() {
    if (errors_.empty()) return;
    print("ERRHEADER");
    queue({"* The following input errors were encountered during receipts proof.  Please reenter the following "
           "receipts."});
    queue({"", "Line No", "Receipt #", "Reason"});
    for (const InputError& e : errors_) {
      errNumber_ = e.number;
      errReceipt_ = e.receipt;
      errReason_ = e.reason;
      print("ERRDETAIL");
      queue({std::to_string(e.number), std::to_string(e.receipt), e.reason});
    }
  }

  // ---- export lines ----
  void queueHeading() {
    bool generic = Generic != 0;
    queue({CLIP(CompanyName.view())});
    queue({"Receipts Proof Listing"});
    queue({""});
    queue({"____ Customer Information ____", "____ Receipt Information ____", "", "", "",
           "__________ Reconciliation Information __________"});
    if (generic) queue({"Name", "Deposit Ref", "Date"});
    else queue({"Name", "Deposit Ref", "Date", "", "", "", "Account/", "", "(D)iscount"});
    queue({"Phone", "Receipt #", "Checking Account", "", "Amounts", "Invoice #", generic ? "Account #" : "Job #",
           "Received", generic ? "Discount" : "(R)etention", "", "Remaining"});
    queue({"", "Print Method"});
  }

  std::vector<std::string> invoiceColumns() const {
    return {block_.invoiceNo.str(),           block_.invoiceJob.str(), amountText(block_.amountReceived),
            amountText(block_.lineDiscRet), block_.mark.str(),       amountText(block_.remaining)};
  }

  std::vector<std::string> totalsColumns() const {
    return {"", "Totals:", amountText(block_.totalReceived), amountText(block_.totalDiscRet), "",
            amountText(block_.totalRemaining)};
  }

  // The first five columns of receipt line 1 to 4.
  std::vector<std::string> receiptColumns(int line, const std::string& name) const {
    switch (line) {
      case 1: return {name, block_.depositRef.str(), dateText(block_.receiptDate), "Received:", amountText(block_.amount)};
      case 2:
        return {block_.phone.str(), std::to_string(block_.receiptNumber), block_.glAccount.str(),
                block_.discRetCaption.str(), amountText(block_.discRet)};
      case 3: return {"", block_.receivedBy.str(), "", "Credit Card Fee:", amountText(block_.cardFee)};
      case 4: return {"", "", "", "Unreconciled:", amountText(block_.unreconciled)};
      default: return {"", "", "", "", ""};
    }
  }

  static std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
  }

  void queueInvoiceLine(int line) {
    queue(joined(receiptColumns(line, block_.customerName.str()), invoiceColumns()));
  }

  // The receipt lines no invoice line carried, the first of them with the
  // receipt's totals.
  void queueReceiptTotals(int line) {
    if (line > 4) {
      queue(joined(receiptColumns(0, ""), totalsColumns()));
      return;
    }
    for (int l = line; l <= 4; ++l) {
      std::vector<std::string> columns = receiptColumns(l, customerFound_ ? exportName_ : block_.customerName.str());
      if (l == line && l == 2) columns[2] = "";
      queue(l == line ? joined(columns, totalsColumns()) : columns);
    }
  }

  void queueMiscReceipt(const ARRCPTBRecord& receipt) {
    std::string discount = amountText(receipt.DISCOUNTTAKEN);
    queue(joined(receiptColumns(1, exportName_),
                 {"Miscellaneous", block_.miscAccount.str(), amountText(receipt.AMOUNT), discount, block_.mark.str(),
                  amountText(block_.remaining)}));
    queue(joined(receiptColumns(2, ""),
                 {"", "Totals:", amountText(receipt.AMOUNT), discount, block_.mark.str(),
                  amountText(block_.totalRemaining)}));
    queue({"", block_.receivedBy.str(), "", "Unreconciled:", amountText(block_.unreconciled)});
  }

  static void queueTotals(const std::string& caption, const TotalValues& t) {
    queue({caption, "", "Amount Received:", "", amountText(t.amount), "", "", amountText(t.received),
           amountText(t.linkDiscRet), "", amountText(t.remaining)});
    queue({"", "", "Retentions and Discounts:", "", amountText(t.discRet)});
    queue({"", "", "Unreconciled:", "", amountText(t.unreconciled)});
  }

  // ---- the run's state ----
  std::vector<USHORT> batches_;
  FormatListRows lists_;
  USHORT currentBatch_ = 0;
  ProofTotals batchTotals_, grandTotals_;
  std::vector<InputError> errors_;
  bool customerFound_ = false;
  std::string exportName_;

  // ---- what the bands show ----
  USHORT batchId_ = 0;
  STRING<25> batchDescription_;
  STRING<30> batchTotalCaption_;
  BlockValues block_;
  TotalValues batch_, grand_;
  SHORT errNumber_ = 0;
  LONG errReceipt_ = 0;
  STRING<100> errReason_;
};

}  // namespace PrintARReceiptsProofInternal

void PrintARReceiptsProof() {
  using namespace PrintARReceiptsProofInternal;
  GLOBALREQUEST = 0;
  {
    ProofReport report;
    report.Run();
  }
  GLOBALRESPONSE = 1;
}

KV_EXPORTED_PROCEDURE(PrintARReceiptsProof);

}  // namespace kv
