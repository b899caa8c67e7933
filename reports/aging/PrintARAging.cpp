// PrintARAging: the receivables aging report. It runs one saved aging
// format (its ID in REPORTFILTER): every posted invoice still open and
// every posted receipt not fully applied that the format selects, each
// with what it still owes placed in one of five buckets by its due date,
// with job, customer and grand totals and the format's selection restated
// in the page footer. In view mode (AgingHistoryViewMode) its detail
// lines go to the on-screen view instead of the previewer or printer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanFileFields.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "reports/aging/LinksInKeyOrder.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "receivables/AgingAmounts.h"
#include "receivables/ReceiptAmounts.h"
#include "receivables/AgingRule.h"
#include "reports/aging/AgingFamilyReport.h"
#include "reports/aging/AgingFormatLists.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/AgingRowFigures.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/aging/JobUserDefinedLimits.h"
#include "reports/aging/ManagerLimit.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

AgingViewRecords AgingDetailQueue("the aging view's rows");

namespace PrintARAgingInternal {

constexpr BYTE ByCustomer = 1;
constexpr BYTE ByJob = 2;
constexpr BYTE ByCustomerThenJob = 3;

// A total of many documents: a company's open invoices can add up past
// what one document's amount field holds.
using TotalField = DECIMAL<15, 2>;

// What a row stands for, in the order the rows of a customer sort.
enum class RowKind : std::uint8_t { Invoice, None, Receipt };

// Texts that many rows repeat (jobs, period labels, marks, sales reps),
// each kept once and named by its number; number 0 is "".
using TextId = std::uint32_t;
class TextTable {
public:
  TextTable() { idOf(""); }
  // A text met before is found without making a string of it: a run asks
  // for four texts of each of a million documents.
  TextId idOf(std::string_view text) {
    if (auto found = ids_.find(text); found != ids_.end()) return found->second;
    auto it = ids_.emplace(std::string(text), static_cast<TextId>(texts_.size())).first;
    texts_.push_back(&it->first);
    return it->second;
  }
  // The number of a field's text as the buffer holds it, blanks after it
  // included: each such text is clipped once.
  TextId idOfStored(std::string_view stored) {
    if (auto found = stored_.find(stored); found != stored_.end()) return found->second;
    TextId id = idOf(clipView(stored));
    stored_.emplace(std::string(stored), id);
    return id;
  }
  const std::string& text(TextId id) const { return *texts_[id]; }

  // Finds a text without making a string of it.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

private:
  std::unordered_map<std::string, TextId, Hash, std::equal_to<>> ids_;
  std::unordered_map<std::string, TextId, Hash, std::equal_to<>> stored_;
  std::vector<const std::string*> texts_;
};

using Figures = AgingRowFigures;

// One aged document, or a customer with none. A run may hold a million,
// kept in a work file: a row is of one fixed size and small, its repeated
// texts by number, its figures packed.
struct WorkRow {
  LONG date = 0;
  LONG dueDate = 0;
  ULONG customerId = 0;
  std::uint32_t customerPlace = 0;  // the customer's place in the report's order
  ULONG recordNo = 0;
  ULONG period = 0;
  RowKind kind = RowKind::None;
  // What the document still owes lies whole in one bucket (AgeAmount).
  std::uint8_t bucket = 0;
  PackedAgingFigures figures;
  TextId job = 0, periodLabel = 0, mark = 0, salesRep = 0;
  AgingViewNumber reference;
};

// A running total, exact: amounts of two places or fewer (all the money
// of the files) add up as whole cents, many times faster than Decimal's
// general addition; an amount of more places is added as a Decimal beside
// them.
class MoneyTotal {
public:
  void add(const Decimal& amount) {
    switch (amount.scale()) {
      case 2: cents_ += amount.mantissa(); break;
      case 1: cents_ += amount.mantissa() * 10; break;
      case 0: cents_ += amount.mantissa() * 100; break;
      default: other_ = other_ + amount; break;
    }
  }
  Decimal value() const {
    Decimal cents = Decimal::fromScaled(cents_, 2);
    return other_.isZero() ? cents : cents + other_;
  }

private:
  Decimal::Mantissa cents_ = 0;
  Decimal other_;
};

struct Totals {
  std::array<MoneyTotal, AgingBucketCount> bucketSums;
  MoneyTotal discountSum, retentionSum;
  void add(std::size_t bucket, const Figures& f) {
    bucketSums[bucket].add(f.open);
    discountSum.add(f.discount);
    retentionSum.add(f.retention);
  }
  Decimal bucket(std::size_t i) const { return bucketSums[i].value(); }
  Decimal discount() const { return discountSum.value(); }
  Decimal retention() const { return retentionSum.value(); }
  Decimal total() const {
    AgedAmounts buckets;
    for (std::size_t i = 0; i < AgingBucketCount; ++i) buckets[i] = bucket(i);
    return SumOfBuckets(buckets);
  }
};

// How a customer is reached, which few customers have on file.
struct CustomerReached {
  std::string phone, fax, contact;
};

// What the report keeps of a customer, read once per run. A run meets
// every customer of a company: each is kept small, its name as the view's
// rows show it (kept once for the whole program), how it is reached only
// when it has any of that.
struct CustomerSeen {
  bool found = false;
  bool selected = false;
  bool hasRows = false;
  bool balanceForward = false;  // of type "B"
  std::uint32_t place = 0;      // in the report's order, once the rows are sorted
  AgingViewText name;
  std::unique_ptr<const CustomerReached> reached;
};

// Most of a line's buckets are empty: the text of nothing is made once.
std::string amountText(const Decimal& amount) {
  static const std::string nothing = LTRIM(FORMAT(Decimal(), "@n-15.2"));
  return amount.isZero() ? nothing : LTRIM(FORMAT(amount, "@n-15.2"));
}
std::string dateText(LONG date) { return FORMAT(Value(date), "@d01b"); }

// The three texts under a total line: retention, net and combined when
// retention is held, else only the amount due.
struct TotalTexts {
  std::string retention, net, combined;
};
TotalTexts totalTextsOf(const Totals& t) {
  Decimal net = t.total();
  Decimal combined = t.retention() + net;
  if (t.retention().isZero()) return {"", "", "Total Amount Due:  " + amountText(combined)};
  return {"Retention:  " + amountText(t.retention()), "Net:  " + amountText(net), "Combined:  " + amountText(combined)};
}

std::string stateCodeOf(BYTE fips) {
  for (const StateRow& s : StateList()) {
    if (s.fips == fips && fips != 0) return s.code;
  }
  return "";
}
std::string stateNameOf(BYTE fips) {
  for (const StateRow& s : StateList()) {
    if (s.fips == fips && fips != 0) return s.name;
  }
  return "";
}

// The report's order: by job first, or by customer (its place, from its
// name or number) and then job; within those by kind, due date and text,
// and by number when the rows were read in no key's order.
bool sortsBefore(const WorkRow& a, const WorkRow& b, const TextTable& texts, BYTE layout, bool thenByNumber) {
  if (layout == ByJob && a.job != b.job) return texts.text(a.job) < texts.text(b.job);
  if (a.customerPlace != b.customerPlace) return a.customerPlace < b.customerPlace;
  if (layout == ByCustomerThenJob && a.job != b.job) return texts.text(a.job) < texts.text(b.job);
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.dueDate != b.dueDate) return a.dueDate < b.dueDate;
  if (a.reference != b.reference) return a.reference < b.reference;
  return thenByNumber && a.recordNo < b.recordNo;
}

class AgingReport : public AgingFamilyReport {
public:
  AgingReport() : AgingFamilyReport("PrintARAging", "zunar$zunarrpt", 221, "Aging Report.pdf") {
    AddFile(RELATE::SYSTEMS);
    AddFile(RELATE::ARINVC);
    AddFile(RELATE::PRTIMHD);
    AddFile(RELATE::USERDEF);
    bindNames();
  }

protected:
  // The format walk is "Calculating Totals" under preview; printing
  // keeps the frame's own title.
  int OpenView() override {
    if (previewing()) progressWindow().title = "Calculating Totals";
    return ReportFrame::OpenView();
  }

  void TakeRecord() override {
    today_ = TODAY();
    if (viewMode_) AgingDetailQueue.clear();
    viewRowNumber_ = 0;
    readAgingDays();
    ARLIMITSRecord format = ARL;
    movePreviousManagerField(format);
    setUpFormat(format);
    chooseHeading(format);
    setUpManagerLimit(format.HISTORICALFP);
    buildParameters(format);
    queueExportHeading();
    format_ = ClosedRanges(format, today_);
    stateCode_ = stateCodeOf(format_.HISTORICALAGING);
    layout_ = format_.SORTDETAILBYJOB;
    detail_ = format_.REPORTFORMAT.str() == "D";
    totalsOnly_ = format_.REPORTFORMAT.str() == "T";
    bool invoices = format_.TRADEINVOICES || format_.TMBILLINGS || format_.PROGRESSBILLINGS;
    bool receipts = format_.INVOICERECEIPTS || format_.PROGRESSBILLINGRECEIPTS;
    if (road() == Road::All && (invoices || receipts)) readEveryCustomer();
    if (invoices) collectInvoices();
    if (receipts) collectReceipts();
    if (format_.CUSTOMERSWITHNOINVOICES && !totalsOnly_) collectCustomersWithoutEntries();
    sortRows(format_.PRINTORDER.str() == "I");
    showGeneratingReport();
    printRows();
    printGrandTotals();
  }

private:
  // The customers are put in order once, and their rows compare by the
  // customer's place, given to each row as the sort reads it.
  void sortRows(bool byId) {
    placeCustomers(byId);
    bool thenByNumber = road() == Road::All;
    rows_.sort([&](const WorkRow& a, const WorkRow& b) { return sortsBefore(a, b, texts_, layout_, thenByNumber); },
               [&](WorkRow& row) { row.customerPlace = customers_.at(row.customerId).place; });
  }

  // The place of every customer with rows in the report's order: by
  // number, or by sort name then number.
  void placeCustomers(bool byId) {
    std::vector<std::pair<std::string, ULONG>> customers;
    for (const auto& [id, seen] : customers_) {
      if (seen.hasRows) customers.emplace_back(byId ? std::string() : CustomerSortName(seen.name.str(), id), id);
    }
    std::sort(customers.begin(), customers.end());
    for (std::size_t i = 0; i < customers.size(); ++i) {
      customers_.at(customers[i].second).place = static_cast<std::uint32_t>(i);
    }
  }

  // ---- set-up ----
  void bindNames() {
    Names.bindVariable("AGINGPROMPT1", caption1_);
    Names.bindVariable("AGINGPROMPT2", caption2_);
    Names.bindVariable("AGINGPROMPT3", caption3_);
    Names.bindVariable("AGINGPROMPT4", caption4_);
    Names.bindVariable("CUSTOMERSTR", customerStr_);
    Names.bindVariable("LOC:INVRECSTR", reference_);
    Names.bindVariable("LOC:SALESREP", salesRep_);
    Names.bindVariable("LOC:FPPOSTEDLABEL", periodLabel_);
    Names.bindVariable("LOC:INVOICEDATE", invoiceDate_);
    Names.bindVariable("LOC:DUEDATE", dueDate_);
    Names.bindVariable("LOC:JOBID", job_);
    Names.bindVariable("DISCRETN", discRetn_);
    Names.bindVariable("LOC:DR", mark_);
    const char* bucketNames[] = {"LOC:CURRENT", "LOC:PAST1TO30", "LOC:PAST31TO60", "LOC:PAST61TO90", "LOC:PAST91"};
    const char* groupNames[] = {"GROUPCURRENT", "GROUPPAST1TO30", "GROUPPAST31TO60", "GROUPPAST61TO90", "GROUPPAST91"};
    const char* jobNames[] = {"JOBCURRENT", "JOB130", "JOB3160", "JOB6190", "JOB91PLUS"};
    const char* grandNames[] = {"GRANDCURRENT", "GRAND130", "GRAND3160", "GRAND6190", "GRAND91PLUS"};
    for (std::size_t i = 0; i < AgingBucketCount; ++i) {
      Names.bindVariable(bucketNames[i], rowBuckets_[i]);
      Names.bindVariable(groupNames[i], customerBuckets_[i]);
      Names.bindVariable(jobNames[i], jobBuckets_[i]);
      Names.bindVariable(grandNames[i], grandBuckets_[i]);
    }
    Names.bindVariable("LOC:RECORDNO", recordNo_);
    Names.bindVariable("NOINVOICES", noInvoices_);
    Names.bindVariable("CUSTOMERDISC", customerDisc_);
    Names.bindVariable("JOBDISC", jobDisc_);
    Names.bindVariable("GRANDDISC", grandDisc_);
    Names.bindVariable("TOTALD", totalD_);
    Names.bindVariable("CUSTTOTALSTR", custTotalStr_);
    Names.bindVariable("RETENTIONTOTALTEXT", retentionText_);
    Names.bindVariable("NETTOTALTEXT", netText_);
    Names.bindVariable("COMBINEDTOTALTEXT", combinedText_);
    Names.bindVariable("LONGCUSTSTR", longCustStr_);
    Names.bindVariable("JOBIDNAME", jobIdName_);
    Names.bindVariable("JOBTOTALSTR", jobTotalStr_);
    bindCommissionNames();
    // A value that several bands show has a control, and a name, in each.
    for (const char* name : {"LOC:CUSTOMERSTR2", "LOC:CUSTOMERSTR3", "LOC:CUSTOMERSTR4"}) {
      Names.bindVariable(name, customerStr_);
    }
    Names.bindVariable("LOC:JOBIDNAME2", jobIdName_);
    for (const char* suffix : {"2", "3"}) {
      Names.bindVariable(std::string("LOC:TOTALD") + suffix, totalD_);
      Names.bindVariable(std::string("LOC:RETENTIONTOTALTEXT") + suffix, retentionText_);
      Names.bindVariable(std::string("LOC:NETTOTALTEXT") + suffix, netText_);
      Names.bindVariable(std::string("LOC:COMBINEDTOTALTEXT") + suffix, combinedText_);
    }
  }

  void chooseHeading(const ARLIMITSRecord& f) {
    std::string kind = f.REPORTFORMAT.str();
    heading_ = kind == "D"   ? "Receivables Detail Aging Report"
               : kind == "S" ? "Receivables Aging Report Summary"
               : kind == "T" ? "Receivables Aging Report Totals"
                             : "";
  }

  void buildParameters(const ARLIMITSRecord& f) {
    ParameterSources sources = parameterSources();
    sources.stateName = stateNameOf(f.HISTORICALAGING);
    setParameterLines(AgingParameterLines(f, lists_, sources));
  }

  // ---- export lines ----
  void queueExportHeading() {
    startExport();
    queue({"", "", "Fiscal", "Invoice", "Due", "", "(D)iscount"});
    queue({"Customer Information", "Invoice/Receipt", "Period", "Date", "Date", "Job", "(R)etention", "", "Current",
           caption1_.str(), caption2_.str(), caption3_.str(), caption4_.str(), "Ref"});
  }

  // ---- the documents ----
  // Reads `file` through `key` from the record primed in its buffer, while
  // `within` holds; each record goes to `take`. A failed read is told.
  template <class Within, class Take>
  void walk(File& file, const Key& key, Within within, Take take) {
    SET(key, key);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) {
      if (!within()) return;
      take();
    }
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) FileErrorWarningText(35, NAME(file));
  }

  // Every record of `file` in the order stored, which reads no key: the
  // rows are sorted afterwards, with documents alike in everything the
  // report sorts by kept in number order, as a walk by number keeps them.
  template <class Take>
  void walkInRecordOrder(File& file, Take take) {
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) take();
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) FileErrorWarningText(35, NAME(file));
  }
  // The same reading only `fields` of each record.
  template <class Take>
  void walkInRecordOrder(File& file, const FieldsRead& fields, Take take) {
    if (ScanFileFields(file, fields, take).failed()) FileErrorWarningText(35, NAME(file));
  }

  enum class Road { Period, Customer, Job, All };
  Road road() const {
    if (format_.SELECTEDFP) return Road::Period;
    if (format_.SELECTEDCUSTOMERS == 1) return Road::Customer;
    if (format_.SELECTEDJOBS == 1) return Road::Job;
    return Road::All;
  }
  long long lastPeriod() const { return Decimal(format_.FPTO).toInt64(); }

  void collectInvoices() {
    collectUnpostedReceipts();
    if (road() == Road::All) invoiceLinks_.emplace(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID, linkFieldsRead());
    else invoiceLinks_.emplace(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID);
    CLEAR(ARINV);
    switch (road()) {
      case Road::Period:
        ARI.FPPosted = static_cast<USHORT>(Decimal(format_.FPFROM).toInt64());
        walk(ARINV, ARI.KEYFPPOSTED, [&] { return ARI.FPPosted <= lastPeriod(); }, [&] { takeInvoice(); });
        break;
      case Road::Customer:
        ARI.CustomerID = format_.CUSTOMERFROM;
        walk(ARINV, ARI.KEYCUSTOMERID, [&] { return ARI.CustomerID <= format_.CUSTOMERTO; }, [&] { takeInvoice(); });
        break;
      case Road::Job:
        ARI.JobID = format_.JobFrom;
        walk(ARINV, ARI.KEYJOBID, [&] { return ARI.JobID.view() <= format_.JobTo.view(); }, [&] { takeInvoice(); });
        break;
      case Road::All: walkInRecordOrder(ARINV, invoiceFieldsRead(), [&] { takeInvoice(); }); break;
    }
  }

  // What the report reads of a receipt link: its receipt (posted or not)
  // and what it applied. A walk of every document reads every link.
  static FieldsRead linkFieldsRead() {
    FieldsRead fields = ApplicationFields();
    fields.push_back(&ARIR.ReceiptNumber);
    return fields;
  }

  // What takeInvoice reads of an invoice: its selection, its figures and
  // its row.
  static FieldsRead invoiceFieldsRead() {
    return {&ARI.InvoiceID,  &ARI.InvoiceNo, &ARI.CustomerID, &ARI.Type,          &ARI.SalesRep, &ARI.ARAccount,
            &ARI.JobID,      &ARI.FPPosted,  &ARI.FPPostedLabel, &ARI.InvoiceDate, &ARI.DueDate,  &ARI.PayStatusFlag,
            &ARI.Voided,     &ARI.Amount,    &ARI.Retention,  &ARI.Discount,      &ARI.DiscountReconciled,
            &ARI.RetentionBillingsApplied,   &ARI.Tax1,       &ARI.Tax2,          &ARI.Tax3,     &ARI.Tax4,
            &ARI.Tax5};
  }

  void collectReceipts() {
    if (road() == Road::All) receiptLinks_.emplace(ARINVRECRecord::KEYRECEIPTNUMBER, &ARINVRECRecord::ReceiptNumber, linkFieldsRead());
    else receiptLinks_.emplace(ARINVRECRecord::KEYRECEIPTNUMBER, &ARINVRECRecord::ReceiptNumber);
    CLEAR(ARRCPT);
    switch (road()) {
      case Road::Period:
        ARR.FPPosted = static_cast<USHORT>(Decimal(format_.FPFROM).toInt64());
        walk(ARRCPT, ARR.KEYFPPOSTED, [&] { return ARR.FPPosted <= lastPeriod(); }, [&] { takeReceipt(); });
        break;
      case Road::Customer:
        ARR.CustomerID = format_.CUSTOMERFROM;
        walk(ARRCPT, ARR.KEYCUSTOMERID, [&] { return ARR.CustomerID <= format_.CUSTOMERTO; }, [&] { takeReceipt(); });
        break;
      case Road::Job:
        ARR.JobID = format_.JobFrom;
        walk(ARRCPT, ARR.KEYJOBID, [&] { return ARR.JobID.view() <= format_.JobTo.view(); }, [&] { takeReceipt(); });
        break;
      case Road::All: walkInRecordOrder(ARRCPT, receiptFieldsRead(), [&] { takeReceipt(); }); break;
    }
  }

  // What takeReceipt reads of a receipt: its selection, its figures and
  // its row.
  static FieldsRead receiptFieldsRead() {
    return {&ARR.ReceiptNumber, &ARR.CustomerID,  &ARR.MiscReceipt,   &ARR.JobID,          &ARR.ProgressBillingReceipt,
            &ARR.ARAccount,     &ARR.FPPosted,    &ARR.FPPostedLabel, &ARR.ReceiptDate,    &ARR.Posted,
            &ARR.VoidID,        &ARR.REFUNDDONE,  &ARR.REFUNDAMOUNT,  &ARR.REFUNDRETENTION, &ARR.DiscountTaken,
            &ARR.RetentionPaid, &ARR.Amount,      &ARR.CheckNumber,   &ARR.DepositRef};
  }

  // Applications of receipts not yet posted pay nothing yet: those
  // receipts are few, so they are found once.
  void collectUnpostedReceipts() {
    unposted_.clear();
    CLEAR(ARRCPT);
    walkInRecordOrder(ARRCPT, {&ARR.ReceiptNumber, &ARR.Posted}, [&] {
      if (ARR.Posted == 0) unposted_.insert(ARR.ReceiptNumber);
    });
  }

  // The invoice in the buffer, named once: each use of the buffer's name
  // looks up the thread's copy.
  void takeInvoice() {
    const ARINVRecord& invoice = ARI;
    if (!InvoiceSelected(format_, lists_, invoice, today_)) return;
    if (managerLimit_.any() && !ManagerAdmitsInvoice(managerLimit_, managers_, invoice.JobID.view(), FirstLineItem(invoice.InvoiceID, invoice.JobID.view()))) return;
    if (!jobLimits_.passes(invoice.JobID.str())) return;
    CustomerSeen& customer = customerOf(invoice.CustomerID);
    if (!customer.selected) return;
    Applications posted;
    bool read = invoiceLinks_->read(invoice.InvoiceID, [&](const ARINVRECRecord& link) {
      if (unposted_.count(link.ReceiptNumber) == 0) AddApplication(posted, link);
    });
    if (!read) FileErrorWarningText(35, NAME(ARINVREC));
    AgingFigures figures = InvoiceAgingFigures(invoice, posted);
    WorkRow row = rowOf(invoice.CustomerID, figures, invoice.DueDate);
    row.kind = RowKind::Invoice;
    row.recordNo = invoice.InvoiceID;
    row.job = texts_.idOfStored(invoice.JobID.view());
    row.date = invoice.InvoiceDate;
    row.dueDate = invoice.DueDate;
    row.reference = InvoiceReferenceText(invoice);
    row.periodLabel = texts_.idOfStored(invoice.FPPostedLabel.view());
    row.period = invoice.FPPosted;
    row.salesRep = salesRepText(invoice.SalesRep.view());
    if (!figures.open.isZero() || !figures.discount.isZero() || !figures.retention.isZero()) keep(std::move(row), customer);
  }

  void takeReceipt() {
    const ARRCPTRecord& receipt = ARR;
    if (!ReceiptSelected(format_, lists_, receipt)) return;
    if (!ManagerAdmitsReceipt(managerLimit_, managers_, receipt.JobID.view())) return;
    if (!jobLimits_.passes(receipt.JobID.str())) return;
    CustomerSeen& customer = customerOf(receipt.CustomerID);
    if (!customer.selected) return;
    Applications applications;
    bool read = receiptLinks_->read(receipt.ReceiptNumber, [&](const ARINVRECRecord& link) { AddApplication(applications, link); });
    if (!read) FileErrorWarningText(35, NAME(ARINVREC));
    AgingFigures figures = ReceiptAgingFigures(receipt, applications);
    WorkRow row = rowOf(receipt.CustomerID, figures, 0);
    row.kind = RowKind::Receipt;
    row.recordNo = receipt.ReceiptNumber;
    row.job = texts_.idOfStored(receipt.JobID.view());
    row.date = receipt.ReceiptDate;
    row.reference = ReceiptReferenceText(receipt);
    row.periodLabel = texts_.idOfStored(receipt.FPPostedLabel.view());
    row.period = receipt.FPPosted;
    if (!figures.open.isZero() || !figures.retention.isZero()) keep(std::move(row), customer);
  }

  WorkRow rowOf(ULONG customerId, const AgingFigures& figures, LONG dueDate) {
    WorkRow row;
    row.customerId = customerId;
    row.bucket = static_cast<std::uint8_t>(AgingBucketOf(days_, today_, dueDate));
    row.figures = figures_.pack({figures.open, figures.discount, figures.retention});
    row.mark = texts_.idOf(DiscountRetentionMark(figures));
    return row;
  }

  // The text of a sales rep's initials, from the name as the buffer holds
  // it; a company has a few sales reps, each named on many invoices, so
  // each name's initials are made once.
  TextId salesRepText(std::string_view name) {
    if (auto found = salesReps_.find(name); found != salesReps_.end()) return found->second;
    TextId id = texts_.idOf(SalesRepInitials(name));
    salesReps_.emplace(std::string(name), id);
    return id;
  }

  // `customer` is the row's customer.
  void keep(WorkRow&& row, CustomerSeen& customer) {
    // A document's row is kept once for its kind and number. The rows of
    // customers without documents all carry number 0, one per customer.
    if (row.kind != RowKind::None && !firstOfItsNumber(row.kind, row.recordNo)) return;
    customer.hasRows = true;
    rows_.push_back(row);
  }

  // Whether no row of the kind has the number yet. The documents mostly
  // come in rising number order, which needs no list of the numbers kept:
  // the list is made, from the rows, when one first comes out of order.
  bool firstOfItsNumber(RowKind kind, ULONG number) {
    std::size_t k = kind == RowKind::Invoice ? 0 : 1;
    if (!keptNumbers_[k]) {
      if (!highestKept_[k] || number > *highestKept_[k]) {
        highestKept_[k] = number;
        return true;
      }
      keptNumbers_[k].emplace();
      for (const WorkRow& r : rows_) {
        if (r.kind == kind) keptNumbers_[k]->insert(r.recordNo);
      }
    }
    return keptNumbers_[k]->insert(number).second;
  }

  void collectCustomersWithoutEntries() {
    CLEAR(ARCUST);
    walk(ARCUST, ARC.KEYCUSTOMERID, [] { return true; }, [&] {
      if (auto seen = customers_.find(ARC.CustomerID); seen != customers_.end() && seen->second.hasRows) return;
      if (!CustomerSelected(format_, lists_, ARC, stateCode_)) return;
      CustomerSeen& seen = remember(ARC.CustomerID);
      WorkRow row;
      row.customerId = ARC.CustomerID;
      row.kind = RowKind::None;
      keep(std::move(row), seen);
    });
  }

  // The customer of a document, read once per run. A missing customer
  // has a blank name and type and passes the limits that need no record.
  CustomerSeen& customerOf(ULONG id) {
    if (auto it = customers_.find(id); it != customers_.end()) return it->second;
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) {
      CLEAR(ARCUST);
      ARC.CustomerID = id;
      CustomerSeen& seen = customers_[id];
      seen.selected = CustomerSelected(format_, lists_, ARC, stateCode_);
      return seen;
    }
    CustomerSeen& seen = remember(id);
    seen.selected = bufferedCustomerSelected();
    return seen;
  }

  // Whether the format takes the customer in the buffer.
  bool bufferedCustomerSelected() {
    return CustomerSelected(format_, lists_, ARC, stateCode_) &&
           (!customerUserDefined_ || USERDEFTEST("ARCustUD", ARLimitsSource, format_.LimitID));
  }

  // A walk over every document meets every customer: they are read in one
  // pass beforehand rather than each by its key when first met.
  void readEveryCustomer() {
    CLEAR(ARCUST);
    auto take = [&] { remember(ARC.CustomerID).selected = bufferedCustomerSelected(); };
    // A user-defined limit may test any field of the customer.
    if (customerUserDefined_) walkInRecordOrder(ARCUST, take);
    else walkInRecordOrder(ARCUST, customerFieldsRead(), take);
  }

  // What the report keeps of a customer and what the format's customer
  // limits test.
  static FieldsRead customerFieldsRead() {
    return {&ARC.CustomerID, &ARC.CustomerName, &ARC.Type, &ARC.Phone, &ARC.Fax, &ARC.Contact, &ARC.State};
  }

  // Keeps the customer now in the buffer.
  CustomerSeen& remember(ULONG id) {
    CustomerSeen& seen = customers_[id];
    seen.found = true;
    seen.selected = true;
    seen.name = CLIP(ARC.CustomerName.view());
    seen.balanceForward = ARC.Type.str() == "B";
    CustomerReached reached{CLIP(ARC.Phone.view()), CLIP(ARC.Fax.view()), CLIP(ARC.Contact.view())};
    if (reached.phone.empty() && reached.fax.empty() && reached.contact.empty()) seen.reached.reset();
    else seen.reached = std::make_unique<const CustomerReached>(std::move(reached));
    return seen;
  }

  // ---- the customer information column ----
  std::vector<std::string> informationLines(ULONG id) {
    const CustomerSeen& c = customers_[id];
    static const CustomerReached nowhere;
    const CustomerReached& reached = c.reached ? *c.reached : nowhere;
    std::vector<std::string> lines;
    lines.push_back("(" + std::to_string(id) + ") " + (c.found ? c.name.str() : std::string("Non-Existent Customer")));
    if (!TRIM(reached.phone).empty()) lines.push_back("PH: " + reached.phone);
    if (!TRIM(reached.fax).empty()) lines.push_back("FX: " + reached.fax);
    std::string contact = TRIM(reached.contact).empty() ? contactOfJobs(id) : reached.contact;
    if (!contact.empty()) lines.push_back("Contact: " + contact);
    if (lines.size() == 1) lines.push_back(c.balanceForward ? "Balance Forward" : "Open Item");
    else lines[1] = (c.balanceForward ? "Bal. " : "Open ") + lines[1];
    return lines;
  }

  // The contact every job of the customer names, when the jobs that name
  // one all name the same; "" otherwise. The jobs are read once per run.
  std::string contactOfJobs(ULONG customerId) {
    if (!jobContactsRead_) readJobContacts();
    auto it = jobContacts_.find(customerId);
    return it == jobContacts_.end() || !it->second ? std::string() : *it->second;
  }
  void readJobContacts() {
    jobContactsRead_ = true;
    CLEAR(JCHEADER);
    walk(JCHEADER, JCH.KEYCUSTOMERID, [] { return true; }, [&] {
      std::string contact = CLIP(JCH.CustomerContact.view());
      if (TRIM(contact).empty()) return;
      auto [it, first] = jobContacts_.try_emplace(JCH.CustomerID, contact);
      if (!first && it->second && *it->second != contact) it->second.reset();
    });
  }

  std::string nextInformationLine() {
    return infoNext_ < info_.size() ? info_[infoNext_++] : std::string();
  }

  // ---- bands ----
  void startCustomer(const WorkRow& row, bool firstRow) {
    info_ = informationLines(row.customerId);
    infoNext_ = 0;
    custTotalStr_ = "Totals for " + info_[0];
    if (layout_ == ByCustomerThenJob && !totalsOnly_) {
      std::string joined;
      for (const std::string& line : info_) joined += "   " + line;
      longCustStr_ = LTRIM(joined);
      if (format_.PAYSTATUSUNPOSTED && !firstRow) pageBreak();
      print("?CUSTOMERTITLE");
      queue({longCustStr_.str()});
      info_.clear();
    }
  }

  void endCustomer(const WorkRow& last) {
    if (!totalsOnly_) {
      // A view's run neither draws the total lines nor exports them: their
      // fields are left unfilled.
      bool filled = report().drawsPages || keepsExportLines();
      noInvoices_ = last.kind == RowKind::None ? "No Invoices Within Specified Limits" : "";
      if (filled) setTotalFields(customer_, customerBuckets_, customerDisc_);
      customerStr_ = nextInformationLine();
      print("?TOTALLINE1");
      if (keepsExportLines()) {
        queue({customerStr_.str(), "", noInvoices_.str(), "", "", "", amountText(customer_.discount()), totalD_.str(),
               amountText(customer_.bucket(0)), amountText(customer_.bucket(1)), amountText(customer_.bucket(2)),
               amountText(customer_.bucket(3)), amountText(customer_.bucket(4)), ""});
      }
      customerStr_ = nextInformationLine();
      if (filled) setTotalTexts(customer_);
      print("?TOTALLINE2");
      if (keepsExportLines()) {
        queue({customerStr_.str(), "", custTotalStr_.str(), "", "", "", retentionText_.str(), "", "", netText_.str(), "",
               combinedText_.str()});
      }
      while (infoNext_ < info_.size()) {
        customerStr_ = nextInformationLine();
        print("?EXTRAINFO");
        queue({customerStr_.str()});
      }
      print("?SPACE");
      queue({""});
    }
    customer_ = Totals();
  }

  void jobTitle(const WorkRow& row) {
    const std::string& job = texts_.text(row.job);
    if (job.empty() || TRIM(job).empty()) {
      jobIdName_ = "Non-Job Entries";
      jobTotalStr_ = "Non-Job Totals";
    } else {
      CLEAR(JCHEADER);
      JCH.JobID = job;
      GET(JCHEADER, JCH.KEYJOBID);
      jobIdName_ = ERRORCODE() == 0 ? "Job: " + job + "  " + TRIM(JCH.JobName.view()) : "Job: " + job + "   Not Found";
      jobTotalStr_ = "Job " + job + " Totals";
    }
    if (totalsOnly_) return;
    const char* band = layout_ == ByCustomerThenJob ? "?JOBTITLE2" : "?JOBTITLE";
    print(band);
    if (layout_ == ByCustomerThenJob) queue({jobIdName_.str()});
    else queue({"", "", "", "", jobIdName_.str()});
  }

  void jobTotals() {
    if (!totalsOnly_) {
      setTotalFields(job_totals_, jobBuckets_, jobDisc_);
      setTotalTexts(job_totals_);
      print("?JOBTOTALS");
      queue({"", "", jobTotalStr_.str(), "", "", "", amountText(job_totals_.discount()), totalD_.str(),
             amountText(job_totals_.bucket(0)), amountText(job_totals_.bucket(1)),
             amountText(job_totals_.bucket(2)), amountText(job_totals_.bucket(3)),
             amountText(job_totals_.bucket(4))});
      queueTotalTexts();
      print("?SPACE");
      queue({""});
    }
    job_totals_ = Totals();
  }

  void queueTotalTexts() {
    queue({"", "", "", "", "", "", retentionText_.str(), "", "", netText_.str(), "", combinedText_.str()});
  }

  void setTotalFields(const Totals& t, TotalField (&buckets)[AgingBucketCount], TotalField& discount) {
    for (std::size_t i = 0; i < AgingBucketCount; ++i) buckets[i] = t.bucket(i);
    Decimal discountTotal = t.discount();
    discount = discountTotal;
    totalD_ = discountTotal.isZero() ? "" : "D";
  }
  void setTotalTexts(const Totals& t) {
    TotalTexts texts = totalTextsOf(t);
    retentionText_ = texts.retention;
    netText_ = texts.net;
    combinedText_ = texts.combined;
  }

  // The five buckets of a row: its open amount in its own, nothing in the
  // others.
  static AgedAmounts bucketsOf(const WorkRow& row, const Figures& f) {
    AgedAmounts aged{};
    aged[row.bucket] = f.open;
    return aged;
  }

  void printDetail(const WorkRow& row, const Figures& f) {
    bool firstLineOfCustomer = infoNext_ == 0 && !info_.empty();
    customerStr_ = layout_ == ByCustomerThenJob ? std::string() : nextInformationLine().substr(0, 30);
    if (format_.PAYSTATUSUNPOSTED && firstLineOfCustomer && printedDetail_) pageBreak();
    // A run whose pages are never drawn (the view's) fills no band.
    if (report().drawsPages) {
      report()["?LOC:INVRECSTR"].width = TRIM(texts_.text(row.salesRep)).empty() ? 979 : 792;
      reference_ = row.reference.view();
      salesRep_ = texts_.text(row.salesRep);
      periodLabel_ = texts_.text(row.periodLabel);
      invoiceDate_ = row.date;
      dueDate_ = row.dueDate;
      job_ = texts_.text(row.job);
      discRetn_ = f.discount + f.retention;
      mark_ = texts_.text(row.mark);
      AgedAmounts buckets = bucketsOf(row, f);
      for (std::size_t i = 0; i < AgingBucketCount; ++i) rowBuckets_[i] = buckets[i];
      recordNo_ = row.recordNo;
      print("?DETAIL");
    }
    printedDetail_ = true;
    if (viewMode_) addViewRow(row, f);
    if (keepsExportLines()) queueDetail(row, f);
    if (format_.CHANGEORDERS && row.kind == RowKind::Invoice) printCommissions(row.recordNo);
  }

  // A report's documents fall on a few thousand days: each day's text is
  // made once per run.
  const std::string& dayText(LONG date) {
    auto [it, fresh] = dayTexts_.try_emplace(date);
    if (fresh) it->second = dateText(date);
    return it->second;
  }

  void queueDetail(const WorkRow& row, const Figures& f) {
    AgedAmounts buckets = bucketsOf(row, f);
    queue({customerStr_.str(), row.reference, texts_.text(row.periodLabel) + ".", dayText(row.date),
           dayText(row.dueDate), texts_.text(row.job), amountText(f.discount + f.retention), texts_.text(row.mark),
           amountText(buckets[0]), amountText(buckets[1]),
           amountText(buckets[2]), amountText(buckets[3]), amountText(buckets[4]),
           std::to_string(row.recordNo)});
  }

  // The view's text made by `make` of the run's text `id`, made once.
  using ShownTexts = std::vector<std::optional<AgingViewText>>;
  template <class Make>
  const AgingViewText& shownText(ShownTexts& shown, TextId id, Make make) {
    if (shown.size() <= id) shown.resize(id + 1);
    if (!shown[id]) shown[id] = AgingViewText(make(texts_.text(id)));
    return *shown[id];
  }

  // The view's name of the customer of a row; the rows come customer by
  // customer, so it is looked up when the customer changes.
  const AgingViewText& viewCustomerName(ULONG customerId) {
    if (!viewCustomer_ || viewCustomer_->first != customerId) viewCustomer_.emplace(customerId, customers_[customerId].name);
    return viewCustomer_->second;
  }

  void addViewRow(const WorkRow& row, const Figures& f) {
    AgingViewRow v;
    v.customerId = row.customerId;
    v.customerName = viewCustomerName(row.customerId);
    v.invRcptNo = row.reference;
    v.rep = shownText(shownReps_, row.salesRep, [](const std::string& rep) { return rep.substr(0, 5); });
    v.fpLabel = shownText(shownLabels_, row.periodLabel, [](const std::string& label) { return CLIP(label) + "."; });
    v.date = row.date;
    v.dueDate = row.dueDate;
    v.job = shownText(shownTexts_, row.job, [](const std::string& job) { return job; });
    v.discRet = f.discount + f.retention;
    v.drFlag = shownText(shownTexts_, row.mark, [](const std::string& mark) { return mark; });
    AgedAmounts buckets = bucketsOf(row, f);
    v.current = buckets[0];
    v.aging1 = buckets[1];
    v.aging2 = buckets[2];
    v.aging3 = buckets[3];
    v.agingLast = buckets[4];
    v.ref = row.recordNo;
    static const AgingViewText invoices("ARInv"), receipts("ARRcpt");
    v.table = row.reference.view().starts_with('I') ? invoices : receipts;
    v.fiscalPeriod = row.period;
    v.recordId = ++viewRowNumber_;
    AgingDetailQueue.push_back(v);
  }

  // ---- the print walk ----
  void showGeneratingReport() {
    progressWindow().title = "Generating Report";
    progressWindow().display();
  }

  void printRows() {
    std::optional<WorkRow> previous;
    for (const WorkRow& row : rows_) {
      bool first = !previous;
      bool customerChanged = first || row.customerId != previous->customerId;
      bool jobChanged = first ? !TRIM(texts_.text(row.job)).empty() : row.job != previous->job;
      takeBreaks(row, previous ? &*previous : nullptr, first, customerChanged, jobChanged);
      Figures f = figures_.unpack(row.figures);
      if (detail_ && row.kind != RowKind::None) printDetail(row, f);
      customer_.add(row.bucket, f);
      job_totals_.add(row.bucket, f);
      grand_.add(row.bucket, f);
      previous = row;
    }
    if (!previous) return;
    switch (layout_) {
      case ByJob:
        endCustomer(*previous);
        jobTotals();
        break;
      case ByCustomerThenJob:
        jobTotals();
        endCustomer(*previous);
        break;
      default: endCustomer(*previous); break;
    }
  }

  void takeBreaks(const WorkRow& row, const WorkRow* previous, bool first, bool customerChanged, bool jobChanged) {
    switch (layout_) {
      case ByJob:
        if (first) jobTitle(row);
        if (jobChanged) {
          if (!first) endCustomer(*previous);
          startCustomer(row, first);
          if (!first) {
            jobTotals();
            jobTitle(row);
          }
        } else if (customerChanged) {
          if (!first) endCustomer(*previous);
          startCustomer(row, first);
        }
        break;
      case ByCustomerThenJob:
        if (first) {
          startCustomer(row, true);
          jobTitle(row);
        } else if (customerChanged) {
          jobTotals();
          endCustomer(*previous);
          startCustomer(row, false);
          jobTitle(row);
        } else if (jobChanged) {
          jobTotals();
          jobTitle(row);
        }
        break;
      default:
        if (customerChanged) {
          if (!first) endCustomer(*previous);
          startCustomer(row, first);
        }
        break;
    }
  }

  void printGrandTotals() {
    setTotalFields(grand_, grandBuckets_, grandDisc_);
    setTotalTexts(grand_);
    if (format_.PAYSTATUSUNPOSTED) pageBreak();
    print("?GRANDTOTALS");
    queue({"", "", "Grand Totals", "", "", "", amountText(grand_.discount()), totalD_.str(), amountText(grand_.bucket(0)),
           amountText(grand_.bucket(1)), amountText(grand_.bucket(2)), amountText(grand_.bucket(3)),
           amountText(grand_.bucket(4))});
    queueTotalTexts();
  }

  // ---- the run's state ----
  LONG today_ = 0;
  bool jobContactsRead_ = false;
  std::unordered_map<ULONG, std::optional<std::string>> jobContacts_;
  std::string stateCode_;
  BYTE layout_ = ByCustomer;
  bool detail_ = false;
  bool totalsOnly_ = false;
  std::set<ULONG> unposted_;
  std::unordered_map<ULONG, CustomerSeen> customers_;
  std::optional<ULONG> highestKept_[2];  // by kind: invoices, receipts
  std::optional<std::unordered_set<ULONG>> keptNumbers_[2];
  RecordFile<WorkRow> rows_{"the aging report's rows"};
  TextTable texts_;
  std::unordered_map<std::string, TextId, TextTable::Hash, std::equal_to<>> salesReps_;  // by the name as stored
  std::optional<std::pair<ULONG, AgingViewText>> viewCustomer_;
  ShownTexts shownReps_, shownLabels_, shownTexts_;  // by the run's texts
  AgingFiguresStore figures_;
  std::optional<LinksInKeyOrder> invoiceLinks_, receiptLinks_;
  std::vector<std::string> info_;
  std::size_t infoNext_ = 0;
  Totals customer_, job_totals_, grand_;
  bool printedDetail_ = false;
  ULONG viewRowNumber_ = 0;
  std::unordered_map<LONG, std::string> dayTexts_;

  // ---- what the bands show ----
  STRING<30> customerStr_;
  STRING<30> reference_;
  STRING<20> salesRep_;
  STRING<5> periodLabel_;
  LONG invoiceDate_ = 0, dueDate_ = 0;
  STRING<10> job_;
  DECIMAL<11, 2> discRetn_;
  STRING<1> mark_;
  DECIMAL<11, 2> rowBuckets_[AgingBucketCount];
  TotalField customerBuckets_[AgingBucketCount], jobBuckets_[AgingBucketCount], grandBuckets_[AgingBucketCount];
  ULONG recordNo_ = 0;
  STRING<45> noInvoices_;
  TotalField customerDisc_, jobDisc_, grandDisc_;
  STRING<1> totalD_;
  STRING<100> custTotalStr_;
  STRING<50> retentionText_, netText_, combinedText_;
  STRING<200> longCustStr_;
  STRING<100> jobIdName_;
  STRING<47> jobTotalStr_;
};

}  // namespace PrintARAgingInternal

void PrintARAging() { RunAgingFamilyReport<PrintARAgingInternal::AgingReport>(); }

KV_EXPORTED_PROCEDURE(PrintARAging);

}  // namespace kv
