// PrintAROpenAsOf: what each customer owed at the end of a past fiscal
// period (the format's as-of period P), aged into the company's buckets
// from the format's as-of date. It runs one saved as-of format (its ID in
// REPORTFILTER); in view mode (AgingHistoryViewMode) its item lines become
// the aging view's rows.
//
// The report only reads. A retention billing row stored twice counts once
// and an application counts in its receipt's period, both worked out in
// memory; nothing posted is deleted or rewritten by a report run.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ScanMatchingAny.h"
#include "platform/data/ScanMatchingRows.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/GLTGRPP.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/RecordFile.h"
#include "platform/runtime/Strings.h"
#include "receivables/AgingRule.h"
#include "receivables/OpenAsOfAmounts.h"
#include "reports/aging/AgingFamilyReport.h"
#include "reports/aging/AgingFamilySelection.h"
#include "reports/aging/AgingFormatLists.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/OpenAsOfParameterLines.h"
#include "reports/formats/FormatJobSelection.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/aging/HistorySelection.h"
#include "reports/aging/JobUserDefinedLimits.h"
#include "reports/aging/ManagerLimit.h"
#include "reports/aging/OpenAsOfTitle.h"

namespace kv {

namespace PrintAROpenAsOfInternal {

// Each item band exists in four versions, one for each position in the customer's block. A fifth
// or later item uses the fourth again.
constexpr int BandsByPosition = 4;
const char* const WarningText = "* Invoice Pay Status Flag may be set incorrectly";

// Most of a line's buckets are empty: the text of nothing is made once.
std::string amountText(const Decimal& amount) {
  static const std::string nothing = LTRIM(FORMAT(Decimal(), "@n-15.2"));
  return amount.isZero() ? nothing : LTRIM(FORMAT(amount, "@n-15.2"));
}
// The b in the picture leaves a zero date blank.
std::string dateText(LONG date) { return FORMAT(Value(date), "@d01b"); }

using Buckets = DECIMAL<15, 2>[AgingBucketCount];

// Runs once for the customer in hand and once for the whole report; keep adds each item to both.
struct Totals {
  AgedAmounts buckets{};
  Decimal discount, retention;
  // Net is the buckets added up and leaves retention out; setTotals adds it for the combined
  // figure. Buckets of 100.00 with 20.00 of retention show a net of 100.00 and 120.00 combined.
  Decimal net() const { return SumOfBuckets(buckets); }
  void add(const AgedAmounts& b, const AsOfFigures& f) {
    for (std::size_t i = 0; i < AgingBucketCount; ++i) buckets[i] = buckets[i] + b[i];
    discount = discount + f.discountPart;
    retention = retention + f.retentionPart;
  }
};

// One reported invoice or receipt, with the name of its customer.
struct Item {
  // The first text is filled only in view mode, as only the view's rows show it.
  std::string customerName, text, periodLabel, job, mark;
  LONG date = 0;
  Decimal discountRetention;
  AgedAmounts buckets{};
  // An invoice's InvoiceID or a receipt's ReceiptNumber; the invoice flag tells which.
  ULONG ref = 0;
  ULONG customerId = 0;
  USHORT period = 0;
  // Set for invoices only. A receipt keeps zero here, and its view row shows zero too.
  LONG dueDate = 0;
  bool invoice = true;
};

// TakeRecord makes the whole run. It settles period, date and selections, then takes the chosen
// customers group by group. For each group the documents are read first, then their periods and
// links, and only then is each customer figured and printed, since the figures look up those
// periods and links in memory. Every item kept goes into the customer's totals and the grand
// totals at the same moment.
class OpenAsOfReport : public AgingFamilyReport {
public:
  OpenAsOfReport() : AgingFamilyReport("PrintAROpenAsOf", "zunar$zunarrpt", 594, "Aging Report.pdf") {
    for (RELATIONMANAGER* f :
         {&RELATE::SYSTEMS, &RELATE::ARINVALIAS, &RELATE::ARRETREC, &RELATE::GLTGRPP, &RELATE::GLFISCAL, &RELATE::USERDEF}) {
      AddFile(*f);
    }
    // Names are bound once; from then on the methods set the members and call print. A member must
    // therefore hold its value before the band that shows it is printed.
    bindNames();
  }

protected:
  void TakeRecord() override {
    LimitStringQueue.clear();
    if (viewMode_) AgingDetailQueue.clear();
    viewRowNumber_ = 0;
    ARLIMITSRecord format = ARL;
    // P is compared as a plain whole number throughout: a document or application counts when its
    // period is not above it.
    asOf_ = static_cast<USHORT>(format.HISTORICALFP);
    // A format without an as-of date ages from today.
    asOfDate_ = static_cast<LONG>(format.HISTORICALDATE) != 0 ? static_cast<LONG>(format.HISTORICALDATE) : TODAY();
    readAgingDays();
    // A company without retention billings is spared a search per invoice.
    retentionRowsExist_ = RECORDS(ARRETREC) != 0;  // a count that failed searches as before
    setUpFormat(format);
    // Needs asOf_ and asOfDate_ set, and must come before queueExportHeading, which puts the title
    // made here into the export.
    headings(format);
    // The as-of report reads no project manager from its format: the field
    // holds its as-of period.
    setUpManagerLimit(0);
    queueExportHeading();
    buildParameters(format);
    // The selection tests read format_, so it must be set before the first group is taken. The
    // headings and parameter lines above are given the record as it was saved.
    format_ = ClosedRanges(format, TODAY());
    // With neither D nor S both flags stay false: no customer is printed, yet every item still
    // reaches the grand totals.
    detail_ = format_.REPORTFORMAT.str() == "D";
    summary_ = format_.REPORTFORMAT.str() == "S";
    RecordFile<SelectedCustomer> customers = selectedCustomers();
    // The last group may be short: 130 customers are taken as 0 to 63, 64 to 127, and 128 to 129.
    for (std::size_t first = 0; first < customers.size(); first += CustomersReadTogether)
      takeGroup(customers, first, std::min(customers.size(), first + CustomersReadTogether));
    printGrandTotals();
  }

private:
  void bindNames() {
    Names.bindVariable("AGINGANALYSISASOF", asOfTitle_);
    Names.bindVariable("WARNINGPROMPT", warning_);
    Names.bindVariable("AGINGPROMPT1", caption1_);
    Names.bindVariable("AGINGPROMPT2", caption2_);
    Names.bindVariable("AGINGPROMPT3", caption3_);
    Names.bindVariable("AGINGPROMPT4", caption4_);
    // In the order of the buckets' indexes, with CURRENT at 0. The loops index this list up to
    // AgingBucketCount, so the two must stay the same length.
    const char* bucketNames[] = {"CURRENT", "AGE1", "AGE2", "AGE3", "AGE4"};
    // All eight item bands share one set of members, as one band is printed at a time.
    // LOC:INV1TEXT and LOC:RCP4TEXT, for example, both show itemText_.
    for (const char* kind : {"INV", "RCP"}) {
      for (int i = 1; i <= BandsByPosition; ++i) {
        std::string b = "LOC:" + std::string(kind) + std::to_string(i);
        Names.bindVariable(b + "INFO", info_);
        Names.bindVariable(b + "TEXT", itemText_);
        Names.bindVariable(b + "DATE", itemDate_);
        Names.bindVariable(b + "FPLABEL", itemPeriod_);
        Names.bindVariable(b + "JOBID", itemJob_);
        Names.bindVariable(b + "DISCRETN", itemDiscRet_);
        Names.bindVariable(b + "DR", itemMark_);
        Names.bindVariable(b + "REF", itemRef_);
        for (std::size_t k = 0; k < AgingBucketCount; ++k) Names.bindVariable(b + bucketNames[k], itemBuckets_[k]);
      }
    }
    // The subtotal bands begin at 2 because a subtotal follows at least one printed item, which
    // has taken the first position. All these bands share the members that setTotals fills.
    for (std::string b : {"LOC:SUB2", "LOC:SUB3", "LOC:SUB4", "LOC:NAME", "LOC:GRAND"}) {
      Names.bindVariable(b + "DISC", totalDisc_);
      for (std::size_t k = 0; k < AgingBucketCount; ++k) Names.bindVariable(b + bucketNames[k], totalBuckets_[k]);
    }
    for (std::string b : {"LOC:SUB2", "LOC:SUB3", "LOC:SUB4"}) Names.bindVariable(b + "INFO", freeText_);
    Names.bindVariable("CUSTNAMETEXT", nameText_);
    Names.bindVariable("LOC:TOTALSFREETEXT", freeText_);
    Names.bindVariable("LOC:EXTRAFREETEXT", freeText_);
    for (std::string b : {"LOC:TOTALS", "LOC:GRAND"}) {
      Names.bindVariable(b + "RETENTIONTEXT", retentionText_);
      Names.bindVariable(b + "NETTEXT", netText_);
      Names.bindVariable(b + "COMBINEDTEXT", combinedText_);
    }
  }

  void headings(const ARLIMITSRecord& f) {
    // The words take 21 characters and the date eight, which fits the title's 30.
    asOfTitle_ = "Aging Analysis As Of " + dateText(asOfDate_);
    std::string kind = f.REPORTFORMAT.str();
    std::string suffix = kind == "D" ? " - Detail" : kind == "S" ? " - Summary" : kind == "T" ? " - Totals" : "";
    heading_ = "Receivables Open As Of Fiscal Period " + std::to_string(asOf_) + ", " +
               CLIP(PeriodDescription(asOf_)) + suffix;
  }

  void buildParameters(const ARLIMITSRecord& f) {
    setParameterLines(OpenAsOfParameterLines(f, lists_, parameterSources()));
  }

  // The second line names the 13 columns that queueItem fills, so the two must change together:
  // seven descriptive fields, five buckets and the reference.
  void queueExportHeading() {
    startExport();
    queue({"", "", "Due", "Fiscal", "", "(D)iscount", "", "__________", CLIP(asOfTitle_.view()), "__________"});
    queue({"Customer Information", "Invoice/Receipt", "Date", "Period", "Job", "(R)etention", "", "Current",
           caption1_.str(), caption2_.str(), caption3_.str(), caption4_.str(), "Ref"});
  }

  // ---- customers ----
  // What the report shows of a customer, kept from the walk that selects
  // it, so that no customer is read again by its key. A company's
  // customers are many: they are kept in a work file, as the record holds
  // them.
  struct SelectedCustomer {
    // The other fields take their types from the customer record, so a change of length there
    // carries over to the work file.
    ULONG id = 0;
    decltype(ARCUSTRecord::CustomerName) name;
    decltype(ARCUSTRecord::Phone) phone;
    decltype(ARCUSTRecord::Fax) fax;
    decltype(ARCUSTRecord::Contact) contact;
  };
  RecordFile<SelectedCustomer> selectedCustomers() {
    RecordFile<SelectedCustomer> ids("the open-as-of report's customers");
    // Each customer is copied out of ARC while the walk stands on it, because the next step of the
    // walk replaces it.
    walkSelectedCustomers([&] { ids.push_back({ARC.CustomerID, ARC.CustomerName, ARC.Phone, ARC.Fax, ARC.Contact}); });
    return ids;
  }

  // ---- documents ----
  // The documents of a group of customers are read together: their
  // invoices, their receipts, and the receipt links of each side, each
  // kind in one statement and only the fields the report looks at, where
  // a statement for each customer and each document took most of a run.
  // A group holds what the customers' documents hold, as one customer's
  // documents were held before.
  static constexpr std::size_t CustomersReadTogether = 64;

  struct Documents {
    // Both lists keep the order in which the scans delivered the rows, and that is the order in
    // which the items print.
    std::vector<ARINVRecord> invoices;
    std::vector<ARRCPTRecord> receipts;
  };
  // What the report reads of a receipt link.
  struct Link {
    // The period here is the link's own. It is used only when the receipt itself cannot be found.
    ULONG invoice = 0;
    ULONG receipt = 0;
    USHORT period = 0;
    Decimal received, discount, retention;
  };

  // The order of the reads matters: readLinks takes its numbers from the documents just read, and
  // taking a customer needs the periods and the links of the whole group.
  void takeGroup(const RecordFile<SelectedCustomer>& customers, std::size_t first, std::size_t end) {
    std::vector<SelectedCustomer> group;
    std::vector<std::int64_t> ids;
    for (std::size_t i = first; i < end; ++i) {
      group.push_back(customers[i]);
      ids.push_back(group.back().id);
    }
    // Only the numbers for the reads are sorted and made distinct. The group keeps the order of
    // the work file, so customers print in the order they were selected.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::unordered_map<ULONG, Documents> documents;
    readInvoices(ids, documents);
    readReceipts(ids, documents);
    knowPeriods(documents);
    readLinks(documents);
    // A customer without documents is still taken, with empty lists, because the format may ask
    // for customers with no invoices.
    static const Documents none;
    for (const SelectedCustomer& customer : group) {
      auto found = documents.find(customer.id);
      takeCustomer(customer, found == documents.end() ? none : found->second);
    }
  }

  void takeCustomer(const SelectedCustomer& customer, const Documents& documents) {
    ULONG id = customer.id;
    customerId_ = id;
    name_ = CLIP(customer.name.view());
    std::string phone = CLIP(customer.phone.view()), fax = CLIP(customer.fax.view());
    std::string contact = CLIP(customer.contact.view());
    nameInfo_ = "(" + std::to_string(id) + ") " + name_;
    // An empty phone, fax or contact stays empty instead of becoming a bare label; endCustomer
    // tests for that before it prints an extra line.
    phone_ = TRIM(phone).empty() ? "" : "PH: " + phone;
    fax_ = TRIM(fax).empty() ? "" : "FX: " + fax;
    // The label takes nine of the 25 characters, which leaves 16 for the contact's name. The CLIP
    // that follows drops the padding of a shorter one.
    contact_ = TRIM(contact).empty() ? "" : LEFT("Contact: " + contact, 25);
    contact_ = CLIP(contact_);
    // The position and the customer's totals start afresh here, while grand_ runs on through all
    // customers.
    counter_ = 1;
    customer_ = Totals();
    std::vector<Item> items;
    // All documents are figured before the first line prints. Invoices come before receipts, in
    // the items as on the paper.
    for (const ARINVRecord& invoice : documents.invoices) takeInvoice(invoice, items);
    for (const ARRCPTRecord& receipt : documents.receipts) takeReceipt(receipt, items);
    // Stays zero in a summary, where endCustomer then prints the customer's name in place of item
    // lines.
    int printed = 0;
    if (detail_) {
      for (const Item& item : items) {
        printItem(item);
        ++printed;
      }
    }
    if (detail_ || summary_) endCustomer(printed);
  }

  // The customers' posted invoices, each customer's in the order of its key.
  void readInvoices(const std::vector<std::int64_t>& customers, std::unordered_map<ULONG, Documents>& documents) {
    if (ScanMatchingAny(ARI.KEYCUSTOMERID, customers, invoiceFieldsRead(), [&](std::int64_t) {
          // Unposted invoices are read and dropped here. The map gains an entry only for a
          // customer with a posted invoice.
          if (ARI.Posted == 1) documents[ARI.CustomerID].invoices.push_back(ARI);
          return ScanStep::Next;
        }).failed())
      FileErrorWarningText(35, NAME(ARINV));
  }
  void readReceipts(const std::vector<std::int64_t>& customers, std::unordered_map<ULONG, Documents>& documents) {
    if (ScanMatchingAny(ARR.KEYCUSTOMERID, customers, receiptFieldsRead(), [&](std::int64_t) {
          // Miscellaneous receipts are left out at the read, so they reach neither the lines, the
          // totals nor the known periods.
          if (ARR.Posted == 1 && ARR.MiscReceipt != 1) documents[ARR.CustomerID].receipts.push_back(ARR);
          return ScanStep::Next;
        }).failed())
      FileErrorWarningText(35, NAME(ARRCPT));
  }

  // What takeInvoice and the rules it asks read of an invoice.
  static FieldsRead invoiceFieldsRead() {
    // The scan is asked for these fields only. When takeInvoice or a rule it calls starts to use
    // another field of the invoice, it must be added here.
    return {&ARI.InvoiceID, &ARI.InvoiceNo, &ARI.CustomerID,  &ARI.Type,     &ARI.ARAccount, &ARI.JobID,
            &ARI.FPPosted,  &ARI.FPPostedLabel, &ARI.DueDate, &ARI.PayStatusFlag, &ARI.Voided, &ARI.VoidNote,
            &ARI.Posted,    &ARI.Amount,    &ARI.Retention,   &ARI.Discount, &ARI.Tax1,      &ARI.Tax2,
            &ARI.Tax3,      &ARI.Tax4,      &ARI.Tax5};
  }
  // What takeReceipt and the rules it asks read of a receipt.
  static FieldsRead receiptFieldsRead() {
    // The same holds for receipts. The refund fields are here for addRefund, which works from the
    // copy kept in Documents.
    return {&ARR.ReceiptNumber, &ARR.CustomerID,    &ARR.Posted,        &ARR.MiscReceipt,  &ARR.JobID,
            &ARR.ARAccount,     &ARR.ProgressBillingReceipt, &ARR.FPPosted, &ARR.FPPostedLabel, &ARR.VoidID,
            &ARR.VOIDNOTE,      &ARR.ReceiptDate,   &ARR.REFUNDAMOUNT,  &ARR.REFUNDDONE,   &ARR.REFUNDRETENTION,
            &ARR.Amount,        &ARR.DiscountTaken, &ARR.RetentionPaid, &ARR.CheckNumber,  &ARR.DepositRef};
  }

  // The receipt links of the group's invoices, and of its receipts that
  // count by P, each document's in the order of its key.
  void readLinks(const std::unordered_map<ULONG, Documents>& documents) {
    // Both maps hold one group's links at a time; linksOf returns references into them, which are
    // good until the next group is read.
    invoiceLinks_.clear();
    receiptLinks_.clear();
    std::vector<std::int64_t> invoices, receipts;
    for (const auto& [customer, held] : documents) {
      for (const ARINVRecord& invoice : held.invoices) invoices.push_back(invoice.InvoiceID);
      for (const ARRCPTRecord& receipt : held.receipts) {
        // takeReceipt makes the same test before it looks at links, so the links left unread here
        // are never asked for. If one test changes, the other must too.
        if (ApplicationPeriod(receipt) <= asOf_) receipts.push_back(receipt.ReceiptNumber);
      }
    }
    // The same rows may be read twice, once by invoice and once by receipt, since each side needs
    // its own grouping. The member pointer says which number the links are filed under.
    readLinksOf(ARIR.KEYINVOICEID, invoices, invoiceLinks_, &Link::invoice);
    readLinksOf(ARIR.KEYRECEIPTNUMBER, receipts, receiptLinks_, &Link::receipt);
  }
  void readLinksOf(const Key& key, std::vector<std::int64_t>& numbers, std::unordered_map<ULONG, std::vector<Link>>& links,
                   ULONG Link::*number) {
    // The scan gets each number once and in rising order, so a repeated number cannot file the
    // same links twice.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const FieldsRead fields{&ARIR.InvoiceID,     &ARIR.ReceiptNumber,     &ARIR.FiscalPeriod,
                            &ARIR.AmountReceived, &ARIR.DiscountTaken, &ARIR.RetentionReceived};
    if (ScanMatchingAny(key, numbers, fields, [&](std::int64_t) {
          // The amounts are copied out as Decimals at once, because the next row of the scan
          // overwrites ARIR.
          Link link{ARIR.InvoiceID, ARIR.ReceiptNumber, ARIR.FiscalPeriod, Decimal(ARIR.AmountReceived),
                    Decimal(ARIR.DiscountTaken), Decimal(ARIR.RetentionReceived)};
          links[link.*number].push_back(link);
          return ScanStep::Next;
        }).failed())
      FileErrorWarningText(35, NAME(ARINVREC));
  }
  const std::vector<Link>& linksOf(const std::unordered_map<ULONG, std::vector<Link>>& links, ULONG number) const {
    // A document without links gets a lasting empty list, so the reference returned stays valid
    // after the call.
    static const std::vector<Link> none;
    auto found = links.find(number);
    return found == links.end() ? none : found->second;
  }

  // The period an invoice was posted in, read through the alias so that
  // the invoice in hand stays; nothing when it cannot be found.
  // A group's receipts mostly pay its own invoices: the periods of the
  // documents just read answer most look-ups without another read, and
  // only those of the group are kept, so memory does not grow with the
  // company.
  void knowPeriods(const std::unordered_map<ULONG, Documents>& documents) {
    // Emptied first, and filled before any customer of the group is taken.
    invoicePeriods_.clear();
    receiptPeriods_.clear();
    for (const auto& [customer, held] : documents) {
      for (const ARINVRecord& invoice : held.invoices) invoicePeriods_.emplace(invoice.InvoiceID, invoice.FPPosted);
      // A receipt is remembered by its application period, not by FPPosted, so that receiptPeriod
      // gives the same answer from memory as from the file.
      for (const ARRCPTRecord& receipt : held.receipts)
        receiptPeriods_.emplace(receipt.ReceiptNumber, ApplicationPeriod(receipt));
    }
  }
  std::optional<USHORT> invoicePeriod(ULONG id) const {
    // Zero stands for no invoice, as in the Voided field of one that was not voided, and costs no
    // read.
    if (id == 0) return std::nullopt;
    if (auto known = invoicePeriods_.find(id); known != invoicePeriods_.end()) return known->second;
    CLEAR(ARINVALIAS);
    ARI1.InvoiceID = id;
    GET(ARINVALIAS, ARI1.KEYINVOICEID);
    if (ERRORCODE() != 0) return std::nullopt;
    return ARI1.FPPosted;
  }
  // A receipt outside the group is read into ARR itself, with no alias. That does no harm once the
  // group's receipts are copied into Documents, but this must not be called from inside a scan of
  // ARR.
  std::optional<USHORT> receiptPeriod(ULONG number) const {
    if (auto known = receiptPeriods_.find(number); known != receiptPeriods_.end()) return known->second;
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    if (ERRORCODE() != 0) return std::nullopt;
    return ApplicationPeriod(ARR);
  }

  // The aging report's manager rule: of job-less documents only
  // finance-charge invoices, no receipts; then the job's user-defined limits.
  bool admitsInvoice(const ARINVRecord& invoice) {
    // The first line item is looked up only when a manager limit is set, as the test for one
    // stands first.
    std::string_view job = invoice.JobID.view();
    if (managerLimit_.any() &&
        !ManagerAdmitsInvoice(managerLimit_, managers_, job, FirstLineItem(invoice.InvoiceID, job)))
      return false;
    return jobLimits_.passes(invoice.JobID.str());
  }
  bool admitsReceipt(const ARRCPTRecord& receipt) {
    if (managerLimit_.any() && !ManagerAdmitsReceipt(managerLimit_, managers_, receipt.JobID.view())) return false;
    return jobLimits_.passes(receipt.JobID.str());
  }

  // The format has a switch for types 0, 1 and 2 only; an invoice of any other type is always let
  // through.
  bool typeIncluded(BYTE type) const {
    switch (type) {
      case 0: return format_.TRADEINVOICES != 0;
      case 1: return format_.TMBILLINGS != 0;
      case 2: return format_.PROGRESSBILLINGS != 0;
      default: return true;
    }
  }

  // An invoice refused by one of the first three tests leaves no trace, neither a line nor an
  // amount in the totals. The tests on the format stand before the period look-up, which may need
  // a read.
  void takeInvoice(const ARINVRecord& invoice, std::vector<Item>& items) {
    if (!typeIncluded(invoice.Type) || !FormatAccountSelected(format_, invoice.ARAccount.view())) return;
    if (!FormatJobSelected(format_, lists_.jobs, invoice.JobID.view()) || !admitsInvoice(invoice)) return;
    // Voided is used as the number of another invoice, and that invoice's posting period is what
    // the rule is given along with P.
    if (!InvoiceListedAsOf(invoice, invoicePeriod(invoice.Voided), asOf_)) return;
    AsOfApplied applied;
    for (const Link& link : linksOf(invoiceLinks_, invoice.InvoiceID)) {
      std::optional<USHORT> period = receiptPeriod(link.receipt);
      // The receipt's own period decides, and the link's only when the receipt is not found. With
      // P at 5, a link marked 4 whose receipt counts in 6 is passed over; if that receipt is
      // missing, the link counts.
      if (period.value_or(link.period) > asOf_) continue;
      AddApplicationAsOf(applied, link.received, link.discount, link.retention);
    }
    Decimal billed = RetentionBilledAsOf(retentionBillingsOf(invoice.InvoiceID), asOf_);
    // Retention billed by P is entered like an application, with the same amount as money received
    // and as retention. It must go in before the open figures are worked out from applied.
    AddApplicationAsOf(applied, billed, Decimal(), billed);
    AsOfFigures figures = InvoiceOpenAsOf(invoice, applied);
    Item item;
    std::string number = TRIM(invoice.InvoiceNo.view());
    // The pay status is the invoice's present one, so it is held against the open amount only when
    // P is the current period. A flag of P with something still open earns the star.
    if (!number.empty() && asOf_ == CurrentFiscalPeriod && invoice.PayStatusFlag.str() == "P" &&
        !figures.open.isZero()) {
      // The star and its blank leave 13 characters of the number. With "Inv. " in front, the 15
      // fill the 20 of itemText_ exactly.
      number = ("* " + number).substr(0, 15);
      // Nothing resets this during the run: one starred invoice keeps the warning set for the
      // pages that follow.
      warning_ = WarningText;
    }
    item.text = number.empty() ? "Invoice" : "Inv. " + number;
    item.date = invoice.DueDate;
    item.dueDate = invoice.DueDate;
    // Without a stored label the period's number stands in, so period 7 shows as "7".
    item.periodLabel = TRIM(invoice.FPPostedLabel.view()).empty() ? std::to_string(invoice.FPPosted)
                                                                  : CLIP(invoice.FPPostedLabel.view());
    item.job = invoice.JobID.str();
    item.ref = invoice.InvoiceID;
    item.customerId = invoice.CustomerID;
    item.period = invoice.FPPosted;
    // An invoice ages from its due date, a receipt from the day it was received.
    keep(item, figures, invoice.DueDate, items);
  }

  std::vector<RetentionBilling> retentionBillingsOf(ULONG invoiceId) {
    std::vector<RetentionBilling> rows;
    if (!retentionRowsExist_) return rows;
    CLEAR(ARRETREC);
    ARRR.InvoiceReconciled = invoiceId;
    // The rows are first gathered without their periods, and the invoices are looked up after the
    // scan has ended, so no other read falls between its rows. Repeated rows are not dropped here:
    // RetentionBilledAsOf is given all of them.
    if (ScanMatchingRows(ARRR.KEYINVOICERECONCILED, 1, [&] {
          rows.push_back({ARRR.InvoiceID, Decimal(ARRR.Amount), ARRR.InvoiceReconciled, std::nullopt});
        }).failed())
      FileErrorWarningText(35, NAME(ARRETREC));
    for (RetentionBilling& row : rows) row.billingPeriod = invoicePeriod(row.billingInvoice);
    return rows;
  }

  void takeReceipt(const ARRCPTRecord& receipt, std::vector<Item>& items) {
    if (!FormatJobSelected(format_, lists_.jobs, receipt.JobID.view()) || !admitsReceipt(receipt)) return;
    if (!FormatAccountSelected(format_, receipt.ARAccount.view())) return;
    // The format's two receipt switches cover the flag values 1 and 0. Any other value passes.
    if (receipt.ProgressBillingReceipt == 1 ? !format_.PROGRESSBILLINGRECEIPTS
        : receipt.ProgressBillingReceipt == 0 ? !format_.INVOICERECEIPTS : false)
      return;
    if (!ReceiptListedAsOf(receipt, receiptVoidPeriod(receipt), asOf_)) return;
    AsOfApplied applied;
    // A receipt that counts only after P has none of its links taken into account.
    if (ApplicationPeriod(receipt) <= asOf_) {
      for (const Link& link : linksOf(receiptLinks_, receipt.ReceiptNumber)) {
        std::optional<USHORT> paid = invoicePeriod(link.invoice);
        // Money put on an invoice posted after P is not yet applied at P, so with P at 5 a link to
        // an invoice of period 6 is skipped. When the invoice cannot be found, the link counts.
        if (paid && *paid > asOf_) continue;
        // On the receipt's side the money applied counts, not the discount.
        applied.applied = applied.applied + link.received;
        applied.discount = applied.discount + link.discount;
        applied.retention = applied.retention + link.retention;
      }
    }
    // Must come before ReceiptOpenAsOf, because a refund posted by P is added to what was applied.
    addRefund(receipt, applied);
    AsOfFigures figures = ReceiptOpenAsOf(receipt, applied);
    Item item;
    item.invoice = false;
    item.text = ReceiptReferenceText(receipt).substr(0, 20);
    item.date = receipt.ReceiptDate;
    item.periodLabel = TRIM(receipt.FPPostedLabel.view()).empty() ? std::to_string(receipt.FPPosted)
                                                                  : CLIP(receipt.FPPostedLabel.view());
    item.job = receipt.JobID.str();
    item.ref = receipt.ReceiptNumber;
    item.customerId = receipt.CustomerID;
    item.period = receipt.FPPosted;
    keep(item, figures, receipt.ReceiptDate, items);
  }

  // The other receipt of a void: its period, nothing when there is none.
  std::optional<USHORT> receiptVoidPeriod(const ARRCPTRecord& receipt) {
    // Zero means the receipt has no void partner.
    if (receipt.VoidID == 0) return std::nullopt;
    std::optional<USHORT> period = receiptPeriod(receipt.VoidID);
    return period;
  }

  // A refund counts once its ledger group, read by its whole number, was
  // posted by P.
  void addRefund(const ARRCPTRecord& receipt, AsOfApplied& applied) {
    if (Decimal(receipt.REFUNDAMOUNT).isZero() || receipt.REFUNDDONE == 0) return;
    CLEAR(GLTGRPP);
    GLTP.GroupID = static_cast<ULONG>(receipt.REFUNDDONE);
    GET(GLTGRPP, GLTP.KEYGROUPID);
    // A ledger group that cannot be found leaves the refund out, just as one posted after P does.
    if (ERRORCODE() != 0 || GLTP.FiscalPeriod > asOf_) return;
    // The refund goes in as two parts, the one other than retention as money and the retention as
    // retention.
    AddApplicationAsOf(applied, RefundOtherThanRetention(receipt), Decimal(), receipt.REFUNDRETENTION);
  }

  void keep(Item& item, const AsOfFigures& figures, LONG ageFrom, std::vector<Item>& items) {
    item.buckets = AgeAmount(days_, asOfDate_, ageFrom, figures.open);
    item.discountRetention = figures.discountRetention;
    item.mark = figures.discountRetention.isZero() ? "" : figures.mark;
    // The totals are added before the test for printing, so an item whose line is left out still
    // counts in them.
    customer_.add(item.buckets, figures);
    grand_.add(item.buckets, figures);
    if (!AsOfLinePrints(figures)) return;
    if (viewMode_) item.customerName = name_;
    items.push_back(item);
  }

  // ---- printing ----
  std::string informationAt(int counter) const {
    // From the fifth line on the default answers, and it is empty by then because advance has
    // cleared contact_.
    switch (counter) {
      case 1: return nameInfo_;
      case 2: return phone_;
      case 3: return fax_;
      default: return contact_;
    }
  }
  void advance() {
    // Must run once for each line that uses up a position. The first four lines show name, phone,
    // fax and contact; the step to 5 empties the last three so that nothing is shown twice.
    ++counter_;
    if (counter_ > BandsByPosition) phone_ = fax_ = contact_ = "";
  }
  void printItem(const Item& item) {
    // The seventh item of a customer, if an invoice, prints in ?INV4.
    int place = std::min(counter_, BandsByPosition);
    info_ = informationAt(counter_);
    itemText_ = item.text;
    itemDate_ = item.date;
    itemPeriod_ = item.periodLabel;
    itemJob_ = item.job;
    itemDiscRet_ = item.discountRetention;
    itemMark_ = item.mark;
    itemRef_ = item.ref;
    for (std::size_t i = 0; i < AgingBucketCount; ++i) itemBuckets_[i] = item.buckets[i];
    print(std::string(item.invoice ? "?INV" : "?RCP") + std::to_string(place));
    // The export line takes its first column from info_, so it is queued before the next item
    // replaces it.
    queueItem(item);
    if (viewMode_) addViewRow(item);
    advance();
  }
  void queueItem(const Item& item) {
    if (!keepsExportLines()) return;
    std::vector<std::string> fields{CLIP(info_.view()), item.text, dateText(item.date), item.periodLabel + ".", item.job,
                                    amountText(item.discountRetention), item.mark};
    for (const Decimal& b : item.buckets) fields.push_back(amountText(b));
    fields.push_back(std::to_string(item.ref));
    queue(fields);
  }

  void addViewRow(const Item& item) {
    AgingViewRow v;
    v.customerId = item.customerId;
    v.customerName = item.customerName;
    v.invRcptNo = item.text;
    v.fpLabel = item.periodLabel + ".";
    v.date = item.date;
    v.dueDate = item.invoice ? item.dueDate : 0;
    v.job = item.job;
    v.discRet = item.discountRetention;
    v.drFlag = item.mark;
    v.current = item.buckets[0];
    v.aging1 = item.buckets[1];
    v.aging2 = item.buckets[2];
    v.aging3 = item.buckets[3];
    v.agingLast = item.buckets[4];
    v.ref = item.ref;
    v.table = item.invoice ? "ARInv" : "ARRcpt";
    v.fiscalPeriod = item.period;
    // Rows are numbered from 1 in the order they print, as TakeRecord sets the counter back to
    // zero.
    v.recordId = ++viewRowNumber_;
    AgingDetailQueue.push_back(v);
  }

  // Must be called before a totals band or a totals export line: both read these shared members,
  // which hold either the customer's or the grand figures.
  void setTotals(const Totals& t) {
    totalDisc_ = t.discount;
    for (std::size_t i = 0; i < AgingBucketCount; ++i) totalBuckets_[i] = t.buckets[i];
    netText_ = "Net:  " + amountText(t.net());
    combinedText_ = "Combined:  " + amountText(t.net() + t.retention);
    retentionText_ = (t.discount.isZero() ? "Discount/Retention:  " : "Discount:  ") + amountText(t.retention);
  }
  void queueTotalLine(const std::string& info) {
    if (!keepsExportLines()) return;
    // The empty fields keep the discount and the buckets in the same export columns as in
    // queueItem; the reference column is left off.
    std::vector<std::string> fields{info, "", "", "", "", amountText(totalDisc_), ""};
    for (const auto& b : totalBuckets_) fields.push_back(amountText(b));
    queue(fields);
  }
  void queueTotalTexts(const std::string& label) {
    if (!keepsExportLines()) return;
    queue({freeText_.str(), "", label, "", "", retentionText_.str(), "", "", netText_.str(), "", combinedText_.str()});
  }

  // The customer's block ends with whatever contact details the item lines did not use up. After
  // one item, the subtotal shows the phone, the totals line the fax, and an extra line the
  // contact. With no items, the name line comes first, the totals line shows the phone, and fax
  // and contact each get an extra line if they are filled.
  void endCustomer(int printed) {
    setTotals(customer_);
    bool showName = summary_ || (format_.CUSTOMERSWITHNOINVOICES && printed == 0);
    nameText_ = showName ? name_ + " (" + std::to_string(customerId_) + ")" : "";
    if (printed > 0) {
      freeText_ = printed == 1 ? phone_ : printed == 2 ? fax_ : printed == 3 ? contact_ : "";
      // One printed item gives ?SUBTOTAL2, and three or more give ?SUBTOTAL4.
      print("?SUBTOTAL" + std::to_string(std::min(printed + 1, BandsByPosition)));
      queueTotalLine(freeText_.str());
      advance();
    }
    // Any printed item brings the block. Otherwise a summary needs some net or retention, or a
    // format that asks for customers with no invoices; a detail report needs that request.
    bool block = printed > 0 ||
                 (summary_ ? format_.CUSTOMERSWITHNOINVOICES || !customer_.net().isZero() || !customer_.retention.isZero()
                           : format_.CUSTOMERSWITHNOINVOICES != 0);
    if (block) {
      if (printed == 0) {
        print("?CUSTNAME");
        queueTotalLine(nameText_.str());
        advance();
      }
      // Read after the subtotal or name line has moved the position on, so this line shows the
      // next detail and does not repeat the last.
      freeText_ = counter_ >= 2 && counter_ <= 4 ? informationAt(counter_) : "";
      print("?CUSTTOTALS");
      queueTotalTexts("Customer Totals:");
      queue({""});
      advance();
      freeText_ = "";
      if ((counter_ == 2 || counter_ == 3) && !fax_.empty()) extraLine(fax_);
      // Position 3 is allowed as well as 4: when there is no fax, no extra line was printed for it
      // and the position has not moved.
      if ((counter_ == 3 || counter_ == 4) && !contact_.empty()) extraLine(contact_);
      print("?BLANK");
    }
  }
  // The text passed in may be fax_ or contact_ itself, and advance can empty both, so advance has
  // to stay last.
  void extraLine(const std::string& text) {
    freeText_ = text;
    print("?EXTRA");
    queue({text});
    advance();
  }

  // Printed for every kind of format, from what keep added up over all customers, including items
  // without a line.
  void printGrandTotals() {
    setTotals(grand_);
    freeText_ = "";
    print("?GRANDTOTALS");
    queueTotalLine("");
    queueTotalTexts("Grand Totals:");
    queue({""});
  }

  // ---- the run's state ----
  std::unordered_map<ULONG, USHORT> invoicePeriods_, receiptPeriods_;  // of the group being taken
  std::unordered_map<ULONG, std::vector<Link>> invoiceLinks_, receiptLinks_;  // by invoice and by receipt
  bool retentionRowsExist_ = true;
  USHORT asOf_ = 0;
  LONG asOfDate_ = 0;
  // Both false means totals only.
  bool detail_ = false, summary_ = false;
  ULONG customerId_ = 0;
  std::string name_, nameInfo_, phone_, fax_, contact_;
  // The position of the customer's next line, counted from 1. It picks the contact detail and, up
  // to four, the band.
  int counter_ = 1;
  Totals customer_, grand_;
  ULONG viewRowNumber_ = 0;

  // ---- what the bands show ----
  STRING<30> asOfTitle_;
  STRING<60> warning_;
  STRING<50> info_;
  STRING<20> itemText_;
  LONG itemDate_ = 0;
  STRING<5> itemPeriod_;
  STRING<10> itemJob_;
  DECIMAL<15, 2> itemDiscRet_;
  STRING<1> itemMark_;
  ULONG itemRef_ = 0;
  Buckets itemBuckets_, totalBuckets_;
  DECIMAL<15, 2> totalDisc_;
  STRING<60> nameText_;
  // Shared by the subtotal, totals and extra-line bands, so it is set anew or blanked before each
  // of them prints.
  STRING<30> freeText_;
  STRING<50> retentionText_, netText_, combinedText_;
};

}  // namespace PrintAROpenAsOfInternal

void PrintAROpenAsOf() { RunAgingFamilyReport<PrintAROpenAsOfInternal::OpenAsOfReport>(); }

KV_EXPORTED_PROCEDURE(PrintAROpenAsOf);

}  // namespace kv
