// PrintARIProof: the invoice proof listing of the invoice batches tagged in
// the batch list (TAGQUE, batch IDs in ascending order), under the proof
// listing format whose ID REPORTFILTER holds. The trade section lists each
// selected trade invoice with its lines and amounts; the progress section
// lists each progress or retention billing on one line with its job's
// contract figures, this billing counted in. Both group by batch, with
// batch and section totals. It reads only: the job figures it counts a
// billing into are never written.
#include <algorithm>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceProofFigures.h"
#include "reports/formats/SavedFormatReport.h"
#include "reports/proof/InvoiceProofSelection.h"

namespace kv {

namespace PrintARIProofInternal {

// Parameter lines are cut to this length before they are printed or exported, although the printed
// fields hold 150 characters.
constexpr std::size_t ParameterLineLength = 100;
// Only this much of a customer's name takes part in the sort; names that agree so far fall back to
// the gathering order.
constexpr std::size_t NameLength = 30;
constexpr int HeadingLines = 5;
// The number of blanks after "Paid on:", which differs between the two sections: the trade heading
// shows two, the progress line one.
constexpr int TradePaidOnGap = 2;
constexpr int ProgressPaidOnGap = 1;

// The tagged batches in ascending order, each once.
std::vector<USHORT> ascending(std::vector<USHORT> batches) {
  std::sort(batches.begin(), batches.end());
  // unique removes only neighbouring repeats, so the sort has to come first: 7, 3, 7 becomes 3, 7,
  // 7 and then 3, 7.
  batches.erase(std::unique(batches.begin(), batches.end()), batches.end());
  return batches;
}

// The three texts of the heading area at the left of a trade invoice's
// first five lines.
struct HeadingPiece {
  STRING<70> a;
  STRING<40> b, c;
};

// What one invoice's heading shows, built once per invoice.
struct InvoiceTexts {
  std::string customer, invoice, address, city, status, paidOn, payment;
};

// One set of fields serves both the batch totals and the section totals; each is copied in just
// before its band prints.
struct TradeValues {
  STRING<50> totalsCaption;
  STRING<30> billedCaption;
  DECIMAL<15, 2> subtotal, tax, shipping, other, profit, retention, billed;
  void take(const TradeProofTotals& t) {
    subtotal = t.subtotal;
    tax = t.tax;
    shipping = t.shipping;
    other = t.other;
    profit = t.profit;
    retention = t.retention;
    billed = t.billed;
  }
};

// The values of one progress line. The band names are bound to the fields of a single object of
// this type, so a new line is shown by assigning to that object.
struct ProgressValues {
  STRING<50> customer;
  STRING<40> invoice;
  LONG issued = 0, due = 0;
  STRING<70> address, city;
  STRING<10> status;
  STRING<40> payment;
  STRING<20> paidOn;
  STRING<10> jobId;
  STRING<50> jobName;
  DECIMAL<15, 2> contract, billed, current, retention, retained, tax, reconciled, jobReconciled;
  DECIMAL<9, 4> toDatePercent, currentPercent, retainedPercent;
  REAL retentionRate = 0;
  STRING<10> taxCode;
};

struct ProgressTotalValues {
  STRING<50> caption;
  DECIMAL<15, 2> billed, retained, tax, reconciled;
  DECIMAL<9, 4> currentPercent, retainedPercent;
  void take(const ProgressProofTotals& t) {
    billed = t.billed;
    retained = t.retained;
    tax = t.tax;
    reconciled = t.reconciled;
    // The percentages are asked of the totals at the moment of printing, after the lines have been
    // added, while the amounts are plain copies.
    currentPercent = t.currentPercent();
    retainedPercent = t.retainedPercent();
  }
};

// Runs the two sections one after the other over the same tagged batches. Each section gathers its
// rows as IDs and sort keys, sorts them, then walks the batches and reads each invoice again into
// invoice_, from which the bands, texts and totals are made. Most band names are bound to members
// of this object, so a value must be in its member before print is called.
class ProofReport : public SavedFormatReport {
public:
  ProofReport() : SavedFormatReport("PrintARIProof", "zunar$zunarrpt", 1901, "Invoice Proof List.pdf") {
    // The tagged batches are taken once, when the report is built, and both sections walk this
    // same list.
    batches_ = ascending(TaggedBatchIds());
    AddFile(RELATE::ARBATCH);
    AddFile(RELATE::ARCUST);
    AddFile(RELATE::ARDETB);
    AddFile(RELATE::ARINVB);
    AddFile(RELATE::CSAUTHB);
    AddFile(RELATE::JCHEADER);
    AddFile(RELATE::LIMLIST);
    AddFile(RELATE::USERFILE);
    bindNames();
  }

protected:
  void TakeFormat() override {
    // The list rows come first because the parameter lines and the invoice tests both use them,
    // and the parameter lines are set before any band prints.
    lists_ = ReadFormatListRows(format().LimitID);
    takeParameters();
    // The answer tells the progress section whether there is a trade page to end before it starts.
    bool tradePrinted = printTradeSection();
    printProgressSection(tradePrinted);
  }

  // The message counts the unposted invoices on file.
  long long RecordsAsked() override {
    bool opened = RELATE::ARINVB.Open() == Level::Benign;
    long long invoices = RECORDS(ARINVB);
    // The file is closed only when this call's Open succeeded, so each Close has its own Open.
    if (opened) RELATE::ARINVB.Close();
    return invoices;
  }

private:
  // ---- set-up ----
  void bindNames() {
    Names.bindVariable("REPORTTITLE", title_);
    Names.bindVariable("LOC:BATCHID", batchId_);
    Names.bindVariable("LOC:BATCHDESCRIPTION", batchDescription_);
    // Each of these bands has its own three names, such as LOC:IHEADA and LOC:THEADA, but all are
    // bound to the one heading_. Whichever band prints next therefore shows the current piece of
    // the heading.
    for (const char* band : {"I", "E", "X", "S", "T", "H", "O"}) {
      std::string p = std::string("LOC:") + band;
      Names.bindVariable(p + "HEADA", heading_.a);
      Names.bindVariable(p + "HEADB", heading_.b);
      Names.bindVariable(p + "HEADC", heading_.c);
    }
    bindTradeLine();
    bindTradeTotals();
    bindProgressLine();
    bindProgressTotals();
  }

  // Names bound to line_ and invoice_ follow those records: copying a whole record into the member
  // refreshes them all. The remaining names show values worked out in printTradeInvoice.
  void bindTradeLine() {
    Names.bindVariable("LOC:ITEMID", line_.ItemID);
    Names.bindVariable("LOC:DESCRIPTION", line_.Description);
    Names.bindVariable("LOC:QUANTITY", line_.QUANTITY);
    Names.bindVariable("LOC:PRICE", line_.UNITPRICE);
    Names.bindVariable("LOC:AMOUNT", line_.AMOUNT);
    Names.bindVariable("LOC:ACCOUNT", line_.IncomeAccount);
    Names.bindVariable("LOC:TAXABLE", taxableMark_);
    Names.bindVariable("LOC:EXTRA", extra_);
    Names.bindVariable("LOC:TEXTROW", textRow_);
    Names.bindVariable("LOC:SUBTOTAL", subtotal_);
    Names.bindVariable("LOC:TERMS", invoice_.Terms);
    Names.bindVariable("LOC:DISCOUNTRATE", invoice_.DISCOUNTRATE);
    Names.bindVariable("LOC:DISCOUNT", invoice_.DISCOUNT);
    Names.bindVariable("LOC:TAXTOTAL", taxTotal_);
    Names.bindVariable("LOC:TAXINFO", taxInfo_);
    Names.bindVariable("LOC:DISCOUNTEXPIRES", invoice_.DISCOUNTEXPIRES);
    Names.bindVariable("LOC:FREIGHT", invoice_.FREIGHT);
    Names.bindVariable("LOC:MISCCHARGE", invoice_.MISCCHARGE);
    Names.bindVariable("LOC:PROFIT", invoice_.PROFIT);
    Names.bindVariable("LOC:RETENTION", invoice_.RETENTION);
    Names.bindVariable("LOC:NETAMOUNT", netAmount_);
  }

  // These names point into trade_, so a total appears only after printTradeTotals has copied it
  // there.
  void bindTradeTotals() {
    Names.bindVariable("LOC:TOTALSCAPTION", trade_.totalsCaption);
    Names.bindVariable("LOC:BILLEDCAPTION", trade_.billedCaption);
    Names.bindVariable("TRADESUBTOTAL", trade_.subtotal);
    Names.bindVariable("TRADETAX", trade_.tax);
    Names.bindVariable("TRADESHIPPING", trade_.shipping);
    Names.bindVariable("TRADEOTHER", trade_.other);
    Names.bindVariable("TRADEPROFIT", trade_.profit);
    Names.bindVariable("TRADERETENTION", trade_.retention);
    Names.bindVariable("TRADEBILLED", trade_.billed);
  }

  // Every name here points into progress_, which printProgressLine refills for each billing.
  void bindProgressLine() {
    Names.bindVariable("LOC:PCUSTOMER", progress_.customer);
    Names.bindVariable("LOC:PINVOICE", progress_.invoice);
    Names.bindVariable("LOC:PISSUED", progress_.issued);
    Names.bindVariable("LOC:PDUE", progress_.due);
    Names.bindVariable("LOC:PADDRESS", progress_.address);
    Names.bindVariable("LOC:PCITY", progress_.city);
    Names.bindVariable("LOC:PSTATUS", progress_.status);
    Names.bindVariable("LOC:PPAYMENT", progress_.payment);
    Names.bindVariable("LOC:PPAIDON", progress_.paidOn);
    Names.bindVariable("LOC:PJOBID", progress_.jobId);
    Names.bindVariable("LOC:PJOBNAME", progress_.jobName);
    Names.bindVariable("LOC:PCONTRACT", progress_.contract);
    Names.bindVariable("LOC:PBILLED", progress_.billed);
    Names.bindVariable("LOC:PTODATEPCT", progress_.toDatePercent);
    Names.bindVariable("LOC:PCURRENT", progress_.current);
    Names.bindVariable("LOC:PCURRENTPCT", progress_.currentPercent);
    Names.bindVariable("LOC:PRETENTION", progress_.retention);
    Names.bindVariable("LOC:PRETENTIONRATE", progress_.retentionRate);
    Names.bindVariable("LOC:PRETAINED", progress_.retained);
    Names.bindVariable("LOC:PRETAINEDPCT", progress_.retainedPercent);
    Names.bindVariable("LOC:PTAX", progress_.tax);
    Names.bindVariable("LOC:PTAXCODE", progress_.taxCode);
    Names.bindVariable("LOC:PRECONCILED", progress_.reconciled);
    Names.bindVariable("LOC:PJOBRECONCILED", progress_.jobReconciled);
  }

  void bindProgressTotals() {
    Names.bindVariable("LOC:PTOTALSCAPTION", progressTotals_.caption);
    Names.bindVariable("PROGRESSBILLED", progressTotals_.billed);
    Names.bindVariable("PROGRESSCURRENTPCT", progressTotals_.currentPercent);
    Names.bindVariable("PROGRESSRETAINED", progressTotals_.retained);
    Names.bindVariable("PROGRESSRETAINEDPCT", progressTotals_.retainedPercent);
    Names.bindVariable("PROGRESSTAX", progressTotals_.tax);
    Names.bindVariable("PROGRESSRECONCILED", progressTotals_.reconciled);
  }

  void takeParameters() {
    std::vector<std::string> lines = InvoiceProofParameterLines(format(), lists_);
    // The lines are set here and not through setParameterLines because they are handled
    // differently: each is cut to 100 characters, and up to twelve are exported where
    // setParameterLines exports nine. Unused printed lines are blanked.
    ParameterLines.clear();
    for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
      parameterLines_[i] = i < lines.size() ? lines[i].substr(0, ParameterLineLength) : std::string();
      if (i < lines.size()) ParameterLines.push_back(parameterLines_[i].str());
    }
  }

  // The two groups of column headings are always set to opposite states, so one call is enough to
  // change from one section's columns to the other's.
  void showHeadings(bool trade) {
    for (const char* use : {"?ITEMIDHEADING", "?QUANTITYHEADING", "?PRICEHEADING", "?AMOUNTHEADING",
                            "?ACCOUNTHEADING", "?TAXABLEHEADING"}) {
      report()[use].hidden = !trade;
    }
    for (const char* use : {"?JOBHEADING", "?BILLEDHEADING", "?RETAINEDHEADING", "?TAXHEADING", "?RECONCILEDHEADING"}) {
      report()[use].hidden = trade;
    }
  }

  // ---- reading ----
  std::vector<ARINVBRecord> invoicesOfBatch(USHORT batch) {
    std::vector<ARINVBRecord> invoices;
    CLEAR(ARINVB);
    // The invoice holds its batch number as text, so batch 12 is looked up as "12".
    ARIB.BatchNo = std::to_string(batch);
    // The records are copied out before anyone works on them, which leaves the ARIB buffer free
    // for the readings that follow. After a failed reading the user is warned and the invoices
    // read so far are still returned.
    ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] { invoices.push_back(ARIB); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINVB));
    return invoices;
  }

  std::vector<ARDETBRecord> linesOf(ULONG invoice) {
    std::vector<ARDETBRecord> lines;
    CLEAR(ARDETB);
    ARDB.INVOICEID = invoice;
    // As with the invoices, a failed reading warns and answers the lines gathered up to then.
    ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] { lines.push_back(ARDB); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARDETB));
    return lines;
  }

  // A missing customer or job leaves a cleared record, never the last one
  // read.
  static ARCUSTRecord customerOf(ULONG id) {
    CLEAR(ARCUST);
    // ID 0 means no customer, so the cleared record is answered without a reading.
    if (id == 0) return ARC;
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) CLEAR(ARCUST);
    return ARC;
  }

  static JCHEADERRecord jobOf(std::string_view id) {
    CLEAR(JCHEADER);
    // A blank job number is answered with the cleared record too; its name and figures are then
    // empty.
    if (TRIM(id).empty()) return JCH;
    JCH.JobID = id;
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() != 0) CLEAR(JCHEADER);
    return JCH;
  }

  std::optional<CSAUTHBRecord> authorisationOf(ULONG invoice) {
    CLEAR(CSAUTHB);
    CSAB.INVOICEID = invoice;
    std::optional<CSAUTHBRecord> found;
    ScanResult scan = ScanMatching(CSAB.KEYINVOICEID, 1, [&] {
      found = CSAB;
      // Only the first authorisation found for the invoice is used. An empty result is how textsOf
      // knows that the invoice was not paid by card.
      return ScanStep::Stop;
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSAUTHB));
    return found;
  }

  // Fills invoice_ only on success; on failure the earlier invoice stays there, so the callers
  // must skip the row when this answers false.
  bool readInvoice(ULONG id) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    GET(ARINVB, ARIB.KEYINVOICEID);
    if (ERRORCODE() != 0) return false;
    invoice_ = ARIB;
    return true;
  }

  InvoiceTexts textsOf(const ARINVBRecord& invoice, int paidOnGap) {
    ARCUSTRecord customer = customerOf(invoice.CustomerID);
    // The card number and code are passed on as views into this record, which has to live until
    // the payment text is built.
    std::optional<CSAUTHBRecord> card = authorisationOf(invoice.InvoiceID);
    return {ProofCustomerText(customer),
            ProofInvoiceText(invoice),
            ProofAddressText(customer),
            ProofCityText(customer),
            ProofPaidStatus(invoice),
            ProofPaidOnText(invoice, paidOnGap),
            ProofPaymentText(invoice, card.has_value(), card ? card->CARDNO.view() : "",
                             card ? card->AUTHCODE.view() : "")};
  }

  // The invoices of the tagged batches that the format takes, of the
  // section's types, each once.
  std::vector<ProofInvoiceRow> gather(bool progress) {
    std::vector<ProofInvoiceRow> rows;
    // Remembers the IDs already gathered, so an invoice met a second time is neither printed nor
    // totalled twice.
    std::set<ULONG> taken;
    long sequence = 0;
    for (USHORT batch : batches_) {
      for (const ARINVBRecord& invoice : invoicesOfBatch(batch)) {
        bool billing = IsJobBilling(invoice.TYPE);
        // The type decides the section: job billings go to the progress section and all other
        // invoices to the trade section, so no invoice appears in both.
        if (billing != progress || !ProofInvoiceSelected(format(), lists_, invoice)) continue;
        if (!taken.insert(invoice.InvoiceID).second) continue;
        // The name is clipped before it is cut, and a missing customer gives an empty name, which
        // sorts first under print order "C".
        std::string name = CLIP(customerOf(invoice.CustomerID).CustomerName.view()).substr(0, NameLength);
        // The sequence runs on across the batches and gives the sort a last key without ties. The
        // batch text is clipped because the sections compare it with a plain number text such as
        // "12".
        rows.push_back({invoice.InvoiceID, invoice.TYPE, name, ++sequence, CLIP(invoice.BatchNo.view())});
      }
    }
    return rows;
  }

  // ---- printing ----
  void printBatchHeading(USHORT batch) {
    CLEAR(ARBATCH);
    ARB.BatchID = batch;
    GET(ARBATCH, ARB.KEYBATCHID);
    batchId_ = batch;
    // A batch that is not on file still gets its heading, with its number and a blank description.
    batchDescription_ = ERRORCODE() == 0 ? CLIP(ARB.Description.view()) : std::string();
    print("BATCHHEADER");
  }

  // The trade section; true when it printed.
  bool printTradeSection() {
    std::vector<ProofInvoiceRow> rows = gather(false);
    // Leaving before the title and headings are touched means an empty trade section has no effect
    // on the progress section.
    if (rows.empty()) return false;
    title_ = "Receivables Trade Invoice Proof Listing";
    showHeadings(true);
    SortTradeProofRows(rows, format().PRINTORDER.str());
    TradeProofTotals section;
    // The batches are walked in number order, so 9 prints before 10 although the rows sort as
    // text. The sorted rows only decide the order inside a batch.
    for (USHORT batch : batches_) {
      TradeProofTotals batchTotals;
      bool printed = false;
      for (const ProofInvoiceRow& row : rows) {
        // The batch is compared first, so only invoices of this batch are read. One that can no
        // longer be read is left out of the print and of both totals.
        if (row.batch != std::to_string(batch) || !readInvoice(row.invoice)) continue;
        // The heading waits for the first invoice that was actually read; a batch without one
        // prints neither heading nor totals.
        if (!printed) printBatchHeading(batch);
        printed = true;
        std::vector<ARDETBRecord> lines = linesOf(row.invoice);
        printTradeInvoice(lines);
        // The batch and section totals are built from the same invoice and lines that were just
        // printed, so they agree with the listing.
        batchTotals.add(invoice_, lines);
        section.add(invoice_, lines);
      }
      if (!printed) continue;
      printTradeTotals("Batch Totals:", "Batch Total Billed", batchTotals);
      print("BLANK");
    }
    print("BLANK");
    printTradeTotals("Trade Totals for this Proof Listing:", "Grand Total Billed", section);
    return true;
  }

  void printTradeTotals(const std::string& caption, const std::string& billedCaption, const TradeProofTotals& t) {
    trade_.totalsCaption = caption;
    trade_.billedCaption = billedCaption;
    trade_.take(t);
    print("TRADETOTALS");
  }

  void setHeadingPiece(int counter) {
    // Starting from an empty piece clears what the previous line showed; from the sixth line on,
    // nothing is filled in and the heading area stays blank.
    heading_ = HeadingPiece();
    const InvoiceTexts& t = texts_;
    switch (counter) {
      case 1: heading_.a = t.customer; heading_.b = t.invoice; break;
      case 2: heading_.a = t.address; heading_.b = "Issued: " + dateText(invoice_.INVOICEDATE); break;
      case 3: heading_.a = t.city; heading_.b = "Due: " + dateText(invoice_.DUEDATE); break;
      case 4:
        heading_.a = t.status;
        // The label is added only when there is a value, so an invoice without a job does not show
        // a bare "Job: ".
        if (!TRIM(invoice_.JobID.view()).empty()) heading_.b = "Job: " + CLIP(invoice_.JobID.view());
        if (!TRIM(invoice_.WorkOrder.view()).empty()) heading_.c = "WO#: " + CLIP(invoice_.WorkOrder.view());
        break;
      case 5:
        heading_.a = t.payment;
        if (!TRIM(invoice_.PurchaseOrderID.view()).empty()) heading_.b = "PO#: " + CLIP(invoice_.PurchaseOrderID.view());
        heading_.c = t.paidOn;
        break;
      default: break;
    }
  }

  // A date of 0 means none and gives an empty text.
  static std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01"); }

  // One line of the block, with its piece of the heading while the
  // counter is within the heading's lines.
  void printLine(const std::string& band) {
    // The piece must be set before the band prints and the counter raised after it. The first band
    // of an invoice thus carries the customer and invoice number, the second the address and issue
    // date.
    setHeadingPiece(counter_);
    print(band);
    ++counter_;
  }

  void printTradeInvoice(const std::vector<ARDETBRecord>& lines) {
    // The texts and the counter are renewed for each invoice before its first line; otherwise it
    // would show the previous customer or start in the middle of the heading.
    texts_ = textsOf(invoice_, TradePaidOnGap);
    counter_ = 1;
    for (const ARDETBRecord& line : lines) {
      if (line.TEXTFLAG == 1) {
        // A text line may take several rows, and each uses up a heading line. An empty text still
        // gives one blank row, because the wrapping keeps its last row.
        for (const std::string& row : WrapProofText(line.TEXT.view())) {
          textRow_ = row;
          printLine("TEXTROW");
        }
        continue;
      }
      // Copying the record into line_ is what puts the item on the band, since the names are bound
      // to that member.
      line_ = line;
      taxableMark_ = line.TAXABLE == 1 || line.TAXABLE == 3 ? "Y" : "";
      printLine("ITEM");
      // One of the three values is enough for the extra row, which then shows all three labels,
      // with blanks after those that are missing.
      if (line.DATE != 0 || !TRIM(line.TicketNumber.view()).empty() || !TRIM(line.JobLocation.view()).empty()) {
        extra_ = "Date: " + CLIP(dateText(line.DATE)) + "   Ticket: " + CLIP(line.TicketNumber.view()) +
                 "   Job Location: " + CLIP(line.JobLocation.view());
        printLine("ITEMEXTRA");
      }
    }
    subtotal_ = ProofLinesSubtotal(lines);
    Decimal tax = ProofTaxTotal(invoice_);
    taxTotal_ = tax;
    // The rate shown is worked out from the tax and the taxable lines of this invoice; it is not
    // read from the tax code.
    taxInfo_ = ProofTaxInformation(invoice_.TaxCode.view(), tax, ProofTaxRate(tax, ProofTaxableSubtotal(lines)));
    netAmount_ = ProofNetAmount(invoice_);
    // The summary lines keep their places in the heading's run: none prints
    // before the heading line it belongs beside.
    if (counter_ >= 2) printLine("SUBTOTAL");
    // After a single item line the counter is 2: the subtotal prints and makes it 3, which lets
    // the tax line print, then shipping at 4 and the other charges at 5. An invoice without lines
    // stays at 1, and none of the four prints.
    if (counter_ >= 3) printLine("TAXLINE");
    if (counter_ >= 4) printLine("SHIPPING");
    if (counter_ >= 5) printLine("OTHER");
    // Profit and retention get a row only when they are not zero, whatever the counter says.
    if (!Decimal(invoice_.PROFIT).isZero()) printLine("PROFIT");
    if (!Decimal(invoice_.RETENTION).isZero()) printLine("RETENTION");
    // A counter above 1 means that at least one row was printed for this invoice.
    if (counter_ > 1) printLine("TOTAL");
    print("BLANK");
  }

  void printProgressSection(bool tradePrinted) {
    std::vector<ProofInvoiceRow> rows = gather(true);
    if (rows.empty()) return;
    // The page ends while the title and column headings are still those of the trade section, and
    // only when that section printed.
    if (tradePrinted) report().endPage();
    title_ = "Progress Billing Proof Listing";
    showHeadings(false);
    // This sort puts the type ahead of the batch, but the loop below picks out one batch at a
    // time. The effect is that billings are grouped by type within each batch, then follow the
    // format's print order.
    SortProgressProofRows(rows, format().PRINTORDER.str());
    ProgressProofTotals section;
    for (USHORT batch : batches_) {
      ProgressProofTotals batchTotals;
      bool printed = false;
      for (const ProofInvoiceRow& row : rows) {
        if (row.batch != std::to_string(batch) || !readInvoice(row.invoice)) continue;
        if (!printed) printBatchHeading(batch);
        printed = true;
        // The job is read afresh for each billing, so two billings of one job both start from the
        // filed figures and the second does not include the first.
        ProofJobFigures job = jobFigures(invoice_.JobID.view());
        // This has to come before the printing and the totals, which both use the job's figures
        // with this billing counted in.
        ProgressProofLine line = CountProgressBilling(job, invoice_);
        printProgressLine(line, job);
        batchTotals.add(line, job);
        section.add(line, job);
      }
      if (!printed) continue;
      printProgressTotals("Batch Totals:", batchTotals);
      print("BLANK");
    }
    // The section totals print once at the end, from the same lines as the batch totals.
    printProgressTotals("Progress Totals for this Proof Listing:", section);
  }

  // The job as filed; each billing's line counts only itself into it.
  ProofJobFigures jobFigures(std::string_view id) {
    JCHEADERRecord job = jobOf(id);
    // The name is kept aside because the figures do not carry it to printProgressLine; this call
    // must therefore precede the printing of the same billing.
    jobName_ = CLIP(job.JobName.view());
    return ProofJobOf(job);
  }

  void printProgressLine(const ProgressProofLine& line, const ProofJobFigures& job) {
    InvoiceTexts t = textsOf(invoice_, ProgressPaidOnGap);
    // Resetting the values keeps anything from the previous billing off the line. The object
    // itself stays the same, so the bound names remain good.
    progress_ = ProgressValues();
    progress_.customer = t.customer;
    progress_.invoice = t.invoice;
    progress_.issued = invoice_.INVOICEDATE;
    progress_.due = invoice_.DUEDATE;
    progress_.address = t.address;
    progress_.city = t.city;
    progress_.status = t.status;
    progress_.payment = t.payment;
    progress_.paidOn = t.paidOn;
    progress_.jobId = invoice_.JobID.view();
    progress_.jobName = jobName_;
    // The line mixes three sources: contract, billed and retained amounts come from the job, the
    // current amounts and percentages from the counted line, and the retention rate and tax code
    // from the invoice.
    progress_.contract = job.contract;
    progress_.billed = job.billed;
    progress_.toDatePercent = line.toDatePercent;
    progress_.current = line.current;
    progress_.currentPercent = line.currentPercent;
    progress_.retention = line.retention;
    progress_.retentionRate = invoice_.RETENTIONRATE;
    progress_.retained = job.retained;
    progress_.retainedPercent = line.retainedPercent;
    progress_.tax = line.tax;
    progress_.taxCode = invoice_.TaxCode.view();
    progress_.reconciled = line.reconciled;
    progress_.jobReconciled = job.retentionReconciled;
    print("PROGRESSLINE");
    print("BLANK");
  }

  void printProgressTotals(const std::string& caption, const ProgressProofTotals& t) {
    progressTotals_.caption = caption;
    // The amounts go into the bound fields before the band prints, as with the trade totals.
    progressTotals_.take(t);
    print("PROGRESSTOTALS");
  }

  // ---- the run's state ----
  std::vector<USHORT> batches_;
  FormatListRows lists_;
  // The invoice being printed. readInvoice fills it, and the bands, heading pieces and totals all
  // draw on it, so it must not change until the invoice is finished.
  ARINVBRecord invoice_{};
  InvoiceTexts texts_;
  // The number of the next line within the current trade invoice, counted from 1; it picks the
  // piece of the heading to show.
  int counter_ = 1;
  std::string jobName_;

  // ---- what the bands show ----
  STRING<60> title_;
  ULONG batchId_ = 0;
  STRING<30> batchDescription_;
  HeadingPiece heading_;
  ARDETBRecord line_{};
  STRING<3> taxableMark_;
  STRING<120> extra_;
  STRING<150> textRow_;
  DECIMAL<15, 2> subtotal_, taxTotal_, netAmount_;
  STRING<20> taxInfo_;
  TradeValues trade_;
  ProgressValues progress_;
  ProgressTotalValues progressTotals_;
};

}  // namespace PrintARIProofInternal

void PrintARIProof() {
  using namespace PrintARIProofInternal;
  GLOBALREQUEST = 0;
  {
    // The inner block ends the report object's life before the response is set.
    ProofReport report;
    report.Run();
  }
  // The response is 1 after every run, whether or not anything was printed.
  GLOBALRESPONSE = 1;
}

KV_EXPORTED_PROCEDURE(PrintARIProof);

}  // namespace kv
