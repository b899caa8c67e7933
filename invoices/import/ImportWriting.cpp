#include "invoices/import/ImportWriting.h"

#include <map>
#include <optional>
#include <utility>

#include "frame/CompanySetUp.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/import/ImportLookups.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "platform/data/AddBatch.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FieldNames.h"
#include "receivables/ImportedInvoiceAmounts.h"

namespace kv {

namespace ImportWritingInternal {

struct WriteFailed {
  std::string what;
};

// The rows that keep what was imported: their name is the digest of the
// contents (the first 40 of its hex digits), with the file, user and day.
constexpr const char* ImportedFileKind = "AR Invoice Import File";
constexpr std::size_t DigestKept = 40;

// The row of the contents in the JCLIMITS buffer; false when there is none
// (or the read failed: the error state says).
bool findImported(const std::string& digest) {
  CLEAR(JCLIMITS);
  JCL.REPORT = ImportedFileKind;
  JCL.ReportTitle = digest.substr(0, DigestKept);
  std::optional<JCLIMITSRecord> found;
  ScanResult scan = ScanMatching(JCL.KEYREPORT, 2, ScanVisitor([&] {
    found = JCL;
    return ScanStep::Stop;
  }));
  if (scan.failed() || !found) return false;
  JCL = *found;
  return true;
}

// A line of an invoice, named by the row it comes from until it is
// written: a line record is large (its text alone takes a thousand
// characters), so the records are made an invoice at a time, when written,
// rather than all held at once.
struct LineSource {
  const ImportHeader* row = nullptr;     // a one-record row's item line or text line
  const ImportDetail* detail = nullptr;  // a detail row's line
  bool text = false;                     // the one-record row's text line
};

// An invoice of the run: made by it, or found in the batch and given lines.
struct Building {
  ARINVBRecord invoice{};
  std::vector<LineSource> lines;
  bool made = true;
  int line = 0;  // the line of the file that made or found it
};

bool taxableMark(const std::string& value, bool blankIsTaxable) {
  if (value.empty()) return blankIsTaxable;
  char c = value[0];
  if (blankIsTaxable) return !(c == 'N' || c == 'n' || c == 'F' || c == 'f' || c == '0');
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || c == '1';
}

ULONG numberOf(const std::string& customerID) {
  return customerID.empty() ? 0 : static_cast<ULONG>(std::stoul(customerID));
}

class Writer {
public:
  Writer(ImportRun& run, USHORT batchID) : run_(run), source_(run.source()), lookups_(run.lookups()), batch_(batchID) {}

  ImportWriteResult write() {
    ImportWriteResult result;
    try {
      readBatch();
      LOGOUT(5, ARINVB, ARDETB, SYSTEMS, JCLIMITS);
      if (ERRORCODE() != 0) throw WriteFailed{ERROR() + "|The invoice files are in use."};
      try {
        build();
        finish(result);
        store();
        keepImportedContents();
        COMMIT();
        if (ERRORCODE() != 0) throw WriteFailed{ERROR() + " Committing the import"};
      } catch (const WriteFailed&) {
        if (InTransaction()) ROLLBACK();
        throw;
      } catch (const FieldOverflow& overflow) {
        // A sum or tax of the invoices past its field: nothing is kept.
        if (InTransaction()) ROLLBACK();
        throw WriteFailed{refusalOf(overflow)};
      }
      result.written = true;
    } catch (const WriteFailed& failed) {
      result = ImportWriteResult{};
      result.failure = failed.what;
    }
    return result;
  }

private:
  void readBatch() {
    CLEAR(ARBATCH);
    ARB.BatchID = batch_;
    GET(ARBATCH, ARB.KEYBATCHID);
    if (ERRORCODE() != 0) throw WriteFailed{ERROR() + " Getting ARBatch " + std::to_string(batch_)};
    batchAccount_ = CLIP(ARB.ARAccount.view());
    batchNo_ = BatchNoText(batch_);
  }

  // ---- the invoices in memory ----

  void build() {
    const bool oneRecord = source_.fileType == 2;
    salesRep_ = GETINI("Blenmar Korvane", "ImportSalesRep", "", SetUpIniFile());
    buildings_.reserve(run_.headers().size());
    for (const ImportHeader& row : run_.headers()) {
      std::size_t at = findInvoice(row);
      if (at == npos) at = makeInvoice(row);
      else addToInvoice(buildings_[at], row);
      Building& building = buildings_[at];
      if (oneRecord && !IsInvoiceType(building.invoice.TYPE, InvoiceType::ProgressBilling))
        addOneRecordLines(building, row);
      byFileID_[row.invoiceID] = at;
      headerOfFileID_[row.invoiceID] = &row;
    }
    for (const ImportDetail& detail : run_.details()) addDetailLine(detail);
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  bool groupsByNumber() const {
    return source_.addToExisting || (source_.fileType == 2 && source_.creation == 0);
  }
  bool groupsCustom() const { return !groupsByNumber() && source_.fileType == 2 && source_.creation == 2; }

  bool sameGroup(const ARINVBRecord& inv, const ImportHeader& row) const {
    if (inv.CustomerID != numberOf(row.customerID) || CLIP(inv.BatchNo.view()) != batchNo_) return false;
    if (CLIP(inv.TaxCode.view()) != row.taxCode) return false;
    if (groupsByNumber())
      return CLIP(inv.InvoiceNo.view()) == row.invoiceNumber && CLIP(inv.JobID.view()) == row.jobID;
    return CLIP(inv.PurchaseOrderID.view()) == row.purchaseOrder && CLIP(inv.Description.view()) == row.description;
  }

  // The invoice the row adds to: one the run made, or one of the batch.
  std::size_t findInvoice(const ImportHeader& row) {
    if (!groupsByNumber() && !groupsCustom()) return npos;
    for (std::size_t i = 0; i < buildings_.size(); ++i) {
      if (sameGroup(buildings_[i].invoice, row)) return i;
    }
    CLEAR(ARINVB);
    ARIB.CustomerID = numberOf(row.customerID);
    std::optional<ARINVBRecord> found;
    auto visit = [&] {
      if (!sameGroup(ARIB, row)) return ScanStep::Next;
      found = ARIB;
      return ScanStep::Stop;
    };
    ScanResult scan;
    if (groupsByNumber()) {
      ARIB.InvoiceNo = row.invoiceNumber;
      scan = ScanMatching(ARIB.KEYCUSTOMERINVOICENO, 2, ScanVisitor(visit));
    } else {
      scan = ScanMatching(ARIB.KEYCUSTOMERID, 1, ScanVisitor(visit));
    }
    if (scan.failed()) throw WriteFailed{ERROR() + " Getting ARInvB (line " + std::to_string(row.line) + ")"};
    if (!found) return npos;
    Building building;
    building.invoice = *found;
    building.made = false;
    building.line = row.line;
    buildings_.push_back(std::move(building));
    addToInvoice(buildings_.back(), row);
    return buildings_.size() - 1;
  }

  ImportedRowAmounts amountsOf(const ImportHeader& row) const {
    // Two files, or one of H and D records, carry the amount of their
    // lines in the detail rows: an invoice without an amount has theirs.
    Decimal lines = source_.fileType == 2 ? row.lineItemAmount : row.itemLineTotal;
    return {row.invoiceAmount, lines, row.tax, row.lineItemTax};
  }

  ImportedTaxSource taxSourceOf(const ImportHeader& row) {
    if (row.taxCode.empty() || !ImportedRowTax(amountsOf(row)).isZero()) return ImportedTaxSource::GivenByFile;
    return lookups_.taxCode(row.taxCode) ? ImportedTaxSource::ByCode : ImportedTaxSource::UnknownCode;
  }

  std::size_t makeInvoice(const ImportHeader& row) {
    Building building;
    building.line = row.line;
    ARINVBRecord& inv = building.invoice;
    inv.BatchNo = batchNo_;
    inv.EnterDate = TODAY();
    inv.CustomerID = numberOf(row.customerID);
    const ARCUSTRecord* customer = lookups_.customer(inv.CustomerID);
    std::string account = batchAccount_;
    if (account.empty() && customer) account = CLIP(customer->ARAccount.view());
    if (account.empty()) account = CLIP(lookups_.company.DefaultARAccount.view());
    inv.ARAccount = account;
    inv.MEMO = lookups_.company.DEFAULTARMEMO;
    inv.JobID = row.jobID;
    inv.PurchaseOrderID = row.purchaseOrder;
    const JCHEADERRecord* job = nullptr;
    if (!row.jobID.empty()) {
      inv.CostCode = "0000000000";
      job = lookups_.job(row.jobID);
      if (job && !CLIP(job->DefaultPONumber.view()).empty()) inv.PurchaseOrderID = job->DefaultPONumber;
    }
    bool exempt = (customer && customer->TAXEXEMPT == 1) || (job && job->TaxExempt == 1);
    inv.TAXABLE = exempt ? 0 : 1;
    inv.TYPE = row.invoiceType == "P" ? 2 : (row.jobID.empty() ? 0 : 1);
    inv.InvoiceNo = row.invoiceNumber;
    inv.INVOICEDATE = row.invoiceDate;
    inv.DUEDATE = row.dueDate;
    if (row.paidDate != 0 || !row.checkNumber.empty()) {
      inv.PREPAID = 1;
      inv.PAIDDATE = row.paidDate;
      inv.CheckNo = row.checkNumber;
      inv.CheckingAccount = lookups_.company.CashAccount;
    }
    if (customer) inv.Terms = customer->DueTerms;
    inv.DISCOUNT = row.discount;
    inv.RETENTION = row.retention;
    inv.DISCOUNTEXPIRES = row.discountExpires;
    inv.FREIGHT = row.freight;
    inv.MISCCHARGE = row.misc;
    inv.Description = row.description;
    inv.WorkOrder = row.workOrder;
    inv.IncomeAccount = row.incomeAccount;
    inv.TaxCode = row.taxCode;
    SetImportedInvoiceAmounts(inv, amountsOf(row), taxSourceOf(row));
    inv.TaxCode = row.taxCode;
    if (!salesRep_.empty()) inv.SalesRep = salesRep_;
    buildings_.push_back(std::move(building));
    return buildings_.size() - 1;
  }

  void addToInvoice(Building& building, const ImportHeader& row) {
    building.invoice.TaxCode = row.taxCode;
    AddImportedRowAmounts(building.invoice, amountsOf(row), taxSourceOf(row));
    building.invoice.TaxCode = row.taxCode;
  }

  std::string lineIncomeAccount(const ARINVBRecord& inv, const std::string& given) {
    if (!given.empty()) return given;
    std::string jobID = CLIP(inv.JobID.view());
    if (const JCHEADERRecord* job = jobID.empty() ? nullptr : lookups_.job(jobID)) {
      std::string control = CLIP(job->IncomeControl.view());
      if (!control.empty()) return control;
    }
    return CLIP(lookups_.company.DefaultIncomeAccount.view());
  }

  void addOneRecordLines(Building& building, const ImportHeader& row) {
    building.lines.push_back({&row, nullptr, false});
    if (!row.textLineItem.empty()) building.lines.push_back({&row, nullptr, true});
  }

  void makeOneRecordLine(ARDETBRecord& line, const Building& building, const ImportHeader& row) {
    line.QUANTITY = row.lineItemQuantity;
    line.UNITPRICE = row.lineItemUnitPrice;
    line.DATE = row.lineItemDate;
    line.TicketNumber = row.lineItemTicket;
    line.JobLocation = row.lineItemLocation;
    line.AMOUNT = row.lineItemAmount;
    line.TOTALAMOUNT = row.lineItemAmount;
    line.IncomeAccount = lineIncomeAccount(building.invoice, row.incomeAccount);
    line.Description = row.lineItemDescription.empty() ? std::string("Invoice Detail") : row.lineItemDescription.substr(0, 150);
    line.ItemID = row.lineItemID;
    if (!row.lineItemID.empty()) FillLineFromItem(line, building.invoice, lookups_, row.customCode);
    line.TAXABLE = taxableMark(row.lineItemTaxable, true) ? 1 : 0;
  }

  // The tax share of an item line of a header whose file gives both its
  // tax and its amount: the lines that carry a share are taxable. The
  // shares are worked out over the header's details, which its invoice
  // holds in the order read, once for a run of its lines.
  Decimal shareOf(const Building& building, const ImportDetail& detail) {
    const ULONG fileID = detail.invoiceID;
    if (sharesOf_ != &building || sharesFileID_ != fileID) {
      sharesOf_ = &building;
      sharesFileID_ = fileID;
      shares_.clear();
      auto header = headerOfFileID_.find(fileID);
      const ImportHeader* row = header == headerOfFileID_.end() ? nullptr : header->second;
      if (row && !row->tax.isZero() && !row->invoiceAmount.isZero()) {
        std::vector<Decimal> amounts;
        for (const LineSource& source : building.lines) {
          if (!source.detail || source.detail->invoiceID != fileID || source.detail->textFlag) continue;
          shares_.push_back({source.detail, Decimal()});
          amounts.push_back(source.detail->amount);
        }
        std::vector<Decimal> spread = SpreadTaxOverLines(row->tax, amounts);
        shares_.resize(spread.size());
        for (std::size_t i = 0; i < spread.size(); ++i) shares_[i].second = spread[i];
      }
    }
    for (const auto& [line, share] : shares_) {
      if (line == &detail) return share;
    }
    return Decimal();
  }

  void addDetailLine(const ImportDetail& detail) {
    auto at = byFileID_.find(detail.invoiceID);
    if (at != byFileID_.end()) buildings_[at->second].lines.push_back({nullptr, &detail, false});
  }

  void makeDetailLine(ARDETBRecord& line, const Building& building, const ImportDetail& detail) {
    if (detail.textFlag || !detail.text.empty()) {
      line.TEXTFLAG = detail.textFlag ? 1 : 0;
      line.TEXT = detail.text;
      return;
    }
    Decimal tax = shareOf(building, detail);
    line.QUANTITY = detail.quantity;
    line.UNITPRICE = detail.unitPrice;
    line.DATE = detail.date;
    line.TicketNumber = detail.ticket;
    line.JobLocation = detail.jobLocation;
    line.AMOUNT = detail.amount;
    SetImportedLineTax(line, tax);
    line.IncomeAccount = detail.glAccount;
    line.Description = detail.description;
    line.RELIEVEINVENTORY = detail.relieveInventory ? 1 : 0;
    line.LocationID = detail.location;
    line.BinID = detail.area;
    line.ItemID = detail.itemID;
    if (!detail.itemID.empty()) FillLineFromItem(line, building.invoice, lookups_);
    line.TAXABLE = (!tax.isZero() || taxableMark(detail.taxable, false)) ? 1 : 0;
  }

  // ---- numbers, credit, tax over lines ----

  void finish(ImportWriteResult& result) {
    if (ReadCompanySetUpRecord() != SetUpRecord::Read) throw WriteFailed{ERROR() + " Getting Systems"};
    const bool numbering = SYS.UseNextInvoiceNo == 1 && SYS.NextInvoiceNo != 0;
    std::map<ULONG, std::size_t> creditAt;
    for (Building& building : buildings_) {
      if (!building.made) continue;
      ARINVBRecord& inv = building.invoice;
      if (numbering && CLIP(inv.InvoiceNo.view()).empty()) {
        std::string failure;
        ULONG number = TakeInvoiceNumberQuietly(0, failure);
        if (number == 0) throw WriteFailed{failure + ": the next invoice number could not be taken (line " +
                                           std::to_string(building.line) + ")"};
        inv.InvoiceNo = std::to_string(number);
      }
      auto credit = creditAt.find(inv.CustomerID);
      if (credit == creditAt.end()) {
        ImportCreditEntry entry;
        entry.customerID = inv.CustomerID;
        if (const ARCUSTRecord* customer = lookups_.customer(inv.CustomerID)) {
          entry.name = CLIP(customer->CustomerName.view()).substr(0, 40);
          entry.limit = customer->CreditLimit;
          entry.balance = customer->CurrentBalance;
        }
        credit = creditAt.emplace(inv.CustomerID, result.credit.size()).first;
        result.credit.push_back(entry);
      }
      ImportCreditEntry& entry = result.credit[credit->second];
      entry.imported = ImportedAmountWith(entry.imported, inv);
      entry.invoices += 1;
    }
  }

  // The line records of the building, in lines_ (kept from invoice to
  // invoice, so that its room is taken once).
  void makeLines(const Building& building) {
    lines_.assign(building.lines.size(), ARDETBRecord{});
    for (std::size_t i = 0; i < building.lines.size(); ++i) {
      const LineSource& source = building.lines[i];
      ARDETBRecord& line = lines_[i];
      if (source.detail) {
        makeDetailLine(line, building, *source.detail);
      } else if (source.text) {
        line.TEXTFLAG = 1;
        line.TEXT = source.row->textLineItem;
      } else {
        makeOneRecordLine(line, building, *source.row);
      }
    }
  }

  // The invoice's taxes over its taxable lines (in lines_).
  void spreadTax(Building& building) {
    ARINVBRecord& inv = building.invoice;
    Decimal taxes = ImportedInvoiceTaxes(inv);
    if (taxes.isZero()) {
      for (ARDETBRecord& line : lines_) line.TAXABLE = 0;
      return;
    }
    std::vector<ARDETBRecord*> taxable;
    std::vector<Decimal> amounts;
    for (ARDETBRecord& line : lines_) {
      if (line.TAXABLE == 0 || line.TEXTFLAG == 1) continue;
      taxable.push_back(&line);
      amounts.push_back(line.AMOUNT);
    }
    SetImportedPreTaxAmount(inv);
    std::vector<Decimal> shares = SpreadTaxOverLines(taxes, amounts);
    for (std::size_t i = 0; i < shares.size(); ++i) SetImportedLineTax(*taxable[i], shares[i]);
  }

  // ---- the writes ----

  // What was imported, kept with the invoices: a row for the contents, or
  // the day and user of one kept before brought up to date.
  void keepImportedContents() {
    const std::string& digest = run_.contentDigest();
    if (digest.empty()) return;
    bool known = findImported(digest);
    if (!known && ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable)
      throw WriteFailed{ERROR() + " Getting JCLimits"};
    if (!known) {
      CLEAR(JCLIMITS);
      if (!ReserveAutoNumber(JCLIMITS)) throw WriteFailed{ERROR() + " Numbering JCLimits"};
      JCL.REPORT = ImportedFileKind;
      JCL.ReportTitle = digest.substr(0, DigestKept);
    }
    JCL.USERID = UserID;
    JCL.MODIFYDATE = TODAY();
    JCL.NameFrom = source_.headerFile;
    JCL.NameTo = source_.detailFile;
    if (known) PUT(JCLIMITS);
    else ADD(JCLIMITS);
    if (ERRORCODE() != 0) throw WriteFailed{ERROR() + " Saving JCLimits"};
  }

  // The next number of the file's auto-numbered key: the first is reserved
  // (on a cleared buffer, whose placeholder the first record then takes),
  // the others follow it, the transaction keeping other stations out.
  template <class Number>
  Number nextNumber(File& file, Number& next, Number& field, int line) {
    if (next == 0) {
      CLEAR(file);
      if (!ReserveAutoNumber(file)) throw WriteFailed{ERROR() + " Numbering " + NAME(file) + lineOf(line)};
      next = field;
    }
    return next++;
  }

  static std::string lineOf(int line) { return " (line " + std::to_string(line) + ")"; }

  // A value computed past its field, named by the field of the invoice or
  // line it was computed for and by the line of the file that made it.
  std::string refusalOf(const FieldOverflow& overflow) const {
    for (const Building& building : buildings_) {
      std::string name = RecordFieldNameAt(overflow.field(), ARINVB, &building.invoice);
      if (!name.empty()) return TooLargeForField(name, overflow) + lineOf(building.line);
    }
    for (const ARDETBRecord& line : lines_) {
      std::string name = RecordFieldNameAt(overflow.field(), ARDETB, &line);
      if (!name.empty()) return TooLargeForField(name, overflow) + lineOf(storing_);
    }
    return TooLargeForField("", overflow);
  }

  // A write of a batch of inserts that failed, named by the line of the
  // file whose invoice the refused record (left in the file's buffer)
  // belongs to.
  WriteFailed refused(const char* what, ULONG invoiceID) const {
    int line = 0;
    for (const Building& building : buildings_) {
      if (building.invoice.InvoiceID == invoiceID) line = building.line;
    }
    return WriteFailed{ERROR() + what + lineOf(line)};
  }

  // The invoices and their lines go to the files in batches of inserts
  // (platform/data/AddBatch.h), each record as ADD would add it.
  void store() {
    AddBatch invoices(ARINVB), lines(ARDETB);
    ULONG nextInvoice = 0, nextLine = 0;
    for (Building& building : buildings_) {
      storing_ = building.line;
      makeLines(building);
      if (building.made) {
        spreadTax(building);
        building.invoice.InvoiceID = nextNumber(ARINVB, nextInvoice, ARIB.InvoiceID, building.line);
        ARIB = building.invoice;
        if (!invoices.add()) throw refused(" Unable to Insert ARInvB", ARIB.InvoiceID);
      } else {
        if (!invoices.flush()) throw refused(" Unable to Insert ARInvB", ARIB.InvoiceID);
        CLEAR(ARINVB);
        ARIB.InvoiceID = building.invoice.InvoiceID;
        GET(ARINVB, ARIB.KEYINVOICEID);
        if (ERRORCODE() == 0) {
          ARIB = building.invoice;
          PUT(ARINVB);
        }
        if (ERRORCODE() != 0) throw WriteFailed{ERROR() + " Unable to Update ARInvB" + lineOf(building.line)};
      }
      for (ARDETBRecord& line : lines_) {
        ULONG id = nextNumber(ARDETB, nextLine, ARDB.DETAILID, building.line);
        line.DETAILID = id;
        line.SEQUENCENO = id;
        line.INVOICEID = building.invoice.InvoiceID;
        ARDB = line;
        if (!lines.add()) throw refused(" Unable to Insert ARDetB", ARDB.INVOICEID);
      }
      if (building.made) invoiceIDs_.push_back(building.invoice.InvoiceID);
    }
    if (!invoices.flush()) throw refused(" Unable to Insert ARInvB", ARIB.InvoiceID);
    if (!lines.flush()) throw refused(" Unable to Insert ARDetB", ARDB.INVOICEID);
  }

public:
  std::vector<ULONG> invoiceIDs_;

private:
  ImportRun& run_;
  const ImportSource& source_;
  ImportLookups& lookups_;
  USHORT batch_;
  std::string batchAccount_, batchNo_, salesRep_;
  std::vector<Building> buildings_;
  std::vector<ARDETBRecord> lines_;
  int storing_ = 0;  // the line of the file of the invoice being stored
  std::map<ULONG, std::size_t> byFileID_;
  std::map<ULONG, const ImportHeader*> headerOfFileID_;
  // The tax shares of the details of one header, of one invoice.
  const Building* sharesOf_ = nullptr;
  ULONG sharesFileID_ = 0;
  std::vector<std::pair<const ImportDetail*, Decimal>> shares_;
};

std::string dollars(const Decimal& amount) { return CLIP(LEFT(FORMAT(amount, "@n$-15.2"))); }

}  // namespace ImportWritingInternal

void FillLineFromItem(ARDETBRecord& line, const ARINVBRecord& invoice, ImportLookups& lookups,
                      const std::string& customCode) {
  // Under the custom option an item ID names a family of items, one per
  // code ("PIPE" with "W" is "PIPEW"), unless the item itself is marked "X"
  // to be taken as it stands; the code "F" always takes the ID as it stands.
  if (!customCode.empty() && customCode != "F" && !CLIP(line.ItemID.view()).empty()) {
    const INMASTERRecord* named = lookups.item(CLIP(line.ItemID.view()));
    if (!named || UPPER(CLIP(named->UserDefined1.view())) != "X") line.ItemID = CLIP(line.ItemID.view()) + customCode;
  }
  const INMASTERRecord* item = lookups.item(CLIP(line.ItemID.view()));
  if (!item) return;
  std::string own = CLIP(line.Description.view());
  std::string itemText = CLIP(item->Description.view());
  if (own.empty() || own == "Invoice Detail" || own.find(itemText) != std::string::npos) line.Description = itemText;
  else line.Description = own + " - " + itemText;
  line.UnitName = item->UnitName;
  line.TAXABLE = item->TAXABLE;
  if (line.RELIEVEINVENTORY == 1) {
    line.GLAccount = item->InventoryAccount;
  } else {
    line.GLAccount = "";
    line.LocationID = "";
    line.BinID = "";
  }
  if (!CLIP(item->IncomeAccount.view()).empty()) line.IncomeAccount = item->IncomeAccount;
  const std::string job = CLIP(invoice.JobID.view());
  const std::string costCode = CLIP(item->DefaultCostCode.view());
  if (!job.empty() && !costCode.empty() && lookups.jobHasCostCode(job, costCode)) line.CostCode = item->DefaultCostCode;
}

ImportWriteResult WriteImportedInvoices(ImportRun& run, USHORT batchID) {
  using namespace ImportWritingInternal;
  OpenedFor files({&ACCESS::ARINVB, &ACCESS::ARDETB, &ACCESS::SYSTEMS, &ACCESS::ARBATCH, &ACCESS::ARTCODE,
                   &ACCESS::PRSTATE, &ACCESS::ARTITEM, &ACCESS::JCLIMITS});
  if (!files.opened()) {
    RestoreError(files.failure());
    ImportWriteResult refused;
    refused.failure = ERROR() + " Opening " + ERRORFILE();
    return refused;
  }
  Writer writer(run, batchID);
  ImportWriteResult result = writer.write();
  if (result.written) result.invoiceIDs = writer.invoiceIDs_;
  return result;
}

std::string ImportCreditWarning(const ImportCreditEntry& entry, std::string& caption) {
  using namespace ImportWritingInternal;
  const std::string who = " being imported for customer (" + std::to_string(entry.customerID) + ") " + entry.name + ".|";
  switch (ImportCreditOf(entry.limit, entry.balance, entry.imported)) {
    case ImportCredit::WithinLimit:
      return "";
    case ImportCredit::AlreadyOver:
      caption = "Customer Has Exceeded Credit Limit";
      return std::string(entry.invoices == 1 ? "An invoice is" : "Invoices are") + who +
             "This customer's balance has already exceeded their credit limit of " + dollars(entry.limit) + ".";
    case ImportCredit::WillGoOver:
      caption = "Customer Will Exceed Credit Limit";
      if (entry.invoices == 1)
        return "An invoice is" + who + "This customer has a credit limit of " + dollars(entry.limit) +
               ", and the imported invoice amount |of " + dollars(entry.imported) +
               " will push the customer over their credit limit.";
      return "Invoices are" + who + "This customer has a credit limit of " + dollars(entry.limit) +
             ", and the total of the imported invoice |amounts of " + dollars(entry.imported) +
             " will push the customer over their credit limit.";
  }
  return "";
}

std::optional<EarlierImport> EarlierImportOf(const std::string& digest, std::string& failure) {
  using namespace ImportWritingInternal;
  failure.clear();
  if (digest.empty()) return std::nullopt;
  OpenedFor sources(ACCESS::JCLIMITS);
  if (!sources.opened()) {
    RestoreError(sources.failure());
    failure = ERROR() + " Opening JCLimits";
    return std::nullopt;
  }
  JCLIMITSRecord kept = JCL;
  bool found = findImported(digest);
  std::optional<EarlierImport> earlier;
  if (found) {
    earlier = EarlierImport{JCL.MODIFYDATE, CLIP(JCL.USERID.view()), CLIP(JCL.NameFrom.view())};
  } else if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    failure = ERROR() + " Getting JCLimits";
  }
  JCL = kept;
  return earlier;
}

}  // namespace kv
