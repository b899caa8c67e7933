#include "pointofsale/PlaceSaleOnAccount.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "invoices/entry/CommittedQuantity.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "receivables/RegisterTotals.h"
#include "receivables/TaxCodeRates.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace PlaceSaleOnAccountInternal {

constexpr double LockWait = 5.0;

bool told(const std::string& what) {
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + what);
  return false;
}

bool chooseCustomer() {
  if (CSHB.CUSTOMERID != 0) return true;
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = 0;
  if (!CallProcedure("BrowseARCust") || GLOBALRESPONSE != RequestCompleted) return false;
  CSHB.CUSTOMERID = ARC.CustomerID;
  return true;
}

// The register's invoice batch, else the first of the file, else a new
// batch "Invoices".
std::optional<USHORT> invoiceBatch() {
  if (CSB.PROOFED != 0) {
    CLEAR(ARBATCH);
    ARB.BatchID = CSB.PROOFED;
    GET(ARBATCH, ARB.KEYBATCHID);
    if (ERRORCODE() == 0) return ARB.BatchID;
  }
  SET(ARBATCH);
  NEXT(ARBATCH);
  if (ERRORCODE() == 0) return ARB.BatchID;
  CLEAR(ARBATCH);
  if (!ReserveAutoNumber(ARBATCH)) {
    told(" Autoincrementing ARBatch");
    return std::nullopt;
  }
  ARB.Description = "Invoices";
  ARB.UserID = UserID;
  ARB.DEFAULTINVOICETYPE = "I";
  ARB.WARNPREPAID = 1;
  ADD(ARBATCH);
  if (!told(" Adding ARBatch")) {
    ReleaseAutoNumber(ARBATCH);
    return std::nullopt;
  }
  return ARB.BatchID;
}

void readCustomer() {
  CLEAR(ARCUST);
  ARC.CustomerID = CSHB.CUSTOMERID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
}

// The taxes the sale worked out, with the rates of its code.
void taxes() {
  const TaxCodeRates rates = ReadTaxCodeRates(CSHB.TaxCode.view());
  if (CLIP(CSHB.TaxCode.view()).empty()) {
    ARIB.TAXRATE1 = 0;
    ARIB.TAX1 = CSHB.TAX;
    return;
  }
  ARIB.TAXRATE1 = rates.stateFound ? rates.stateRate : 0;
  ARIB.TAX1 = CSHB.StateTax;
  ARIB.TaxRate2 = rates.localFound[0] ? rates.localRates[0] : 0;
  ARIB.Tax2 = CSHB.LocalTax1;
  ARIB.TaxRate3 = rates.localFound[1] ? rates.localRates[1] : 0;
  ARIB.Tax3 = CSHB.LocalTax2;
  ARIB.Tax4 = CSHB.LocalTax3;
  ARIB.Tax5 = CSHB.LocalTax4;
}

bool startInvoice(USHORT batchID) {
  CLEAR(ARINVB);
  if (!ReserveAutoNumber(ARINVB)) return told(" Autoincrementing ARInvB");
  const ULONG id = ARIB.InvoiceID;
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  readCustomer();
  ARIB.BatchNo = std::to_string(batchID);
  ARIB.CustomerID = CSHB.CUSTOMERID;
  ARIB.INVOICEDATE = CSHB.Date;
  ARIB.EnterDate = CSHB.Date;
  ARIB.TYPE = 0;
  ARIB.TAXABLE = ARC.TAXEXEMPT ? 0 : 1;
  ARIB.Terms = ARC.DueTerms;
  const std::string dueType = CLIP(ARC.DueType.view());
  if (!dueType.empty()) {
    if (auto due = DueDateFromTerms(CSHB.Date, dueType[0], ARC.DueDays)) ARIB.DUEDATE = *due;
  }
  ARIB.MEMO = SYS.DEFAULTARMEMO;
  ARIB.ARAccount = CLIP(ARB.ARAccount.view()).empty() ? SYS.DefaultARAccount : ARB.ARAccount;
  ARIB.IncomeAccount = SYS.DefaultIncomeAccount;
  ARIB.AMOUNT = CSHB.TOTAL;
  ARIB.TaxCode = CSHB.TaxCode;
  ARIB.PurchaseOrderID = CSHB.PurchaseOrder;
  taxes();
  ARIB.PRETAXAMOUNT = SumSaleLines(CSHB.RECORDID).subtotal;
  return true;
}

// The sale's lines; nothing, told, when they cannot be read to their end.
std::optional<std::vector<CSDETBRecord>> saleLines() {
  std::vector<CSDETBRecord> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = CSHB.RECORDID;
  if (ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(CSDB); }).failed()) {
    told(" Reading CSDetB");
    return std::nullopt;
  }
  return lines;
}

bool serialised(const CSDETBRecord& line) {
  if (line.RelieveInventory != 1) return false;
  CLEAR(INMASTER);
  INM.ItemID = line.ItemID;
  GET(INMASTER, INMASTERRecord::KEYITEMID);
  return ERRORCODE() == 0 && INM.Serialized == 1 && INM.NonStock == 0;
}

// The serial units of `item` held as `fromStatus` by the line `fromLine`
// are held as `toStatus` by `toLine`: a register line holds its units as
// "C", an invoice line as "I".
bool moveSerialUnits(std::string_view item, const char* fromStatus, ULONG fromLine, const char* toStatus,
                     ULONG toLine) {
  std::vector<ULONG> held;
  CLEAR(INPURCH);
  INPU.ItemID = std::string(item);
  if (ScanMatching(INPURCHRecord::KEYITEMID, 1, [&] {
        if (INPU.Status == fromStatus && Decimal(INPU.Quantity) == Decimal(1) && INPU.DetailID == fromLine)
          held.push_back(INPU.RecordID);
      }).failed())
    return told(" Reading INPurch");
  for (ULONG id : held) {
    CLEAR(INPURCH);
    INPU.RecordID = id;
    GET(INPURCH, INPU.KEYRECORDID);
    if (!told(" Getting INPurch")) return false;
    INPU.Status = toStatus;
    INPU.DetailID = toLine;
    PUT(INPURCH);
    if (!told(" Saving INPurch")) return false;
  }
  return true;
}

bool commit(std::string_view item, std::string_view location, std::string_view area, const Decimal& quantity) {
  std::string failure;
  if (MoveCommittedQuantity(item, location, area, quantity, failure)) return true;
  MESSAGE(failure);
  return false;
}

// A sale line and the invoice line made of it.
struct MovedLine {
  CSDETBRecord sale;
  ULONG invoiceLine = 0;
  bool serialised = false;
};

// One invoice line of the sale line: it holds the line's stock and serial
// units, which the sale line no longer does.
bool addLine(MovedLine& moved, ULONG invoiceID) {
  const CSDETBRecord& sale = moved.sale;
  CLEAR(INMASTER);
  INM.ItemID = sale.ItemID;
  GET(INMASTER, INMASTERRecord::KEYITEMID);
  const bool itemFound = ERRORCODE() == 0 && !CLIP(sale.ItemID.view()).empty();
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ARDB.ItemID = sale.ItemID;
  ARDB.Description = sale.Description;
  ARDB.UnitName = sale.UNIT;
  ARDB.TAXABLE = sale.TAXABLE;
  ARDB.RELIEVEINVENTORY = sale.RelieveInventory;
  ARDB.LocationID = sale.LocationID;
  ARDB.BinID = sale.BinID;
  ARDB.TEXTFLAG = sale.TEXTFLAG;
  ARDB.TEXT = sale.TEXT;
  ARDB.QUANTITY = Decimal::fromDouble(sale.QUANTITY, 4);
  ARDB.UNITPRICE = Decimal::fromDouble(sale.UNITPRICE, 15);
  ARDB.AMOUNT = sale.AMOUNT;
  ARDB.IncomeAccount = ARIB.IncomeAccount;
  if (itemFound) ARDB.GLAccount = INM.InventoryAccount;
  ARDB.SerialID = sale.SerialID;
  const ARDETBRecord line = ARDB;
  const ULONG sequence = SequenceNoForNewLine(invoiceID, 0);
  CLEAR(ARDETB);
  if (!ReserveAutoNumber(ARDETB)) return told(" Autoincrementing ARDetB");
  const ULONG id = ARDB.DETAILID;
  ARDB = line;
  ARDB.DETAILID = id;
  ARDB.SEQUENCENO = sequence;
  ADD(ARDETB);
  if (!told(" Adding ARDetB")) return false;
  moved.invoiceLine = id;
  if (sale.RelieveInventory != 1) return true;
  if (!commit(sale.ItemID.view(), sale.LocationID.view(), sale.BinID.view(), Decimal::fromDouble(sale.QUANTITY, 4)))
    return false;
  moved.serialised = serialised(sale);
  return !moved.serialised || moveSerialUnits(sale.ItemID.view(), "C", sale.DETAILID, "I", id);
}

bool removeSaleLine(const CSDETBRecord& line) {
  CLEAR(CSDETB);
  CSDB.DETAILID = line.DETAILID;
  GET(CSDETB, CSDB.KEYDETAILID);
  if (!told(" Getting CSDetB")) return false;
  DELETE(CSDETB);
  return told(" Deleting CSDetB");
}

// The company's next invoice number, when it numbers invoices, raised as
// the invoice takes it.
bool takeInvoiceNumber() {
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) return told(" Getting Systems");
  if (!SYS.UseNextInvoiceNo || SYS.NextInvoiceNo == 0) return true;
  ARIB.InvoiceNo = std::to_string(SYS.NextInvoiceNo);
  SYS.NextInvoiceNo = SYS.NextInvoiceNo + 1;
  PUT(SYSTEMS);
  return told(" Saving Systems");
}

// A number the cancelled invoice took goes back to the company while no
// later invoice has taken the next.
bool giveBackInvoiceNumber(std::string_view number) {
  const std::string digits = TRIM(number);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return true;
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) return told(" Getting Systems");
  const ULONG taken = static_cast<ULONG>(std::stoul(digits));
  if (!SYS.UseNextInvoiceNo || SYS.NextInvoiceNo != taken + 1) return true;
  SYS.NextInvoiceNo = taken;
  PUT(SYSTEMS);
  return told(" Saving Systems");
}

File* const transactionFiles[] = {&ARBATCH, &ARINVB, &ARDETB, &CSDETB, &INMASTER, &INITEM, &INPURCH, &SYSTEMS};

bool begin(const char* what) {
  LOGOUT(LockWait, std::span<File* const>(transactionFiles));
  return told(what);
}

// Rolled back when any step failed; committed (told when it fails) when
// all held.
bool end(bool held, const char* what) {
  if (!held) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  return told(what);
}

// The invoice of the sale, in one transaction: its number, its lines with
// the stock and serial units they hold, and the sale's lines gone from the
// register, so that the goods are never on the register and the invoice
// at once. The invoice's ID, or nothing (told) when any write failed.
std::optional<ULONG> writeInvoice(std::vector<MovedLine>& lines) {
  if (!begin(" Starting to place the sale on account")) return std::nullopt;
  const std::optional<USHORT> batch = invoiceBatch();
  bool held = batch && startInvoice(*batch) && takeInvoiceNumber();
  const ARINVBRecord header = ARIB;
  for (MovedLine& line : lines) held = held && addLine(line, header.InvoiceID) && removeSaleLine(line.sale);
  if (held) {
    ARIB = header;
    ADD(ARINVB);
    held = told(" Adding ARInvB");
  }
  if (!end(held, " Committing the sale placed on account")) return std::nullopt;
  ARIB = header;
  return header.InvoiceID;
}

// The invoice, its lines and the stock and units they held go again, and
// the sale's lines come back to the register as they were, in one
// transaction. False (told) when the invoice had to stay.
bool undoInvoice(ULONG invoiceID, const std::vector<MovedLine>& moved) {
  if (!begin(" Starting to take the invoice back")) return false;
  std::vector<ARDETBRecord> lines;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  bool held = !ScanMatching(ARDB.KEYINVOICEID, 1, [&] { lines.push_back(ARDB); }).failed() || told(" Reading ARDetB");
  for (const ARDETBRecord& line : lines) {
    if (!held) break;
    if (line.RELIEVEINVENTORY == 1)
      held = commit(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), -Decimal(line.QUANTITY));
    CLEAR(ARDETB);
    ARDB.DETAILID = line.DETAILID;
    GET(ARDETB, ARDB.KEYDETAILID);
    if (held && ERRORCODE() == 0) DELETE(ARDETB);
    held = held && told(" Deleting ARDetB");
  }
  for (const MovedLine& line : moved) {
    if (!held) break;
    if (line.serialised) held = moveSerialUnits(line.sale.ItemID.view(), "I", line.invoiceLine, "C", line.sale.DETAILID);
    CSDB = line.sale;
    if (held) ADD(CSDETB);
    held = held && told(" Adding CSDetB");
  }
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (held && ERRORCODE() == 0) {
    const std::string number = ARIB.InvoiceNo.str();
    DELETE(ARINVB);
    held = told(" Deleting ARInvB") && giveBackInvoiceNumber(number);
  }
  return end(held, " Committing the invoice taken back");
}

}  // namespace PlaceSaleOnAccountInternal

AccountOutcome PlaceSaleOnAccount() {
  using namespace PlaceSaleOnAccountInternal;
  OpenedFor files({&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::ARINVB, &ACCESS::ARDETB, &ACCESS::CSDETB,
                   &ACCESS::INITEM, &ACCESS::INMASTER, &ACCESS::INPURCH, &ACCESS::SYSTEMS});
  if (!chooseCustomer()) return AccountOutcome::NotPlaced;
  // The invoice takes its memo and accounts from the set-up: without it
  // the sale stays on the register.
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Reading Systems|The sale was not placed on account.", "Sale Not Placed");
    return AccountOutcome::NotPlaced;
  }
  const std::optional<std::vector<CSDETBRecord>> sale = saleLines();
  if (!sale) return AccountOutcome::NotPlaced;
  std::vector<MovedLine> lines;
  for (const CSDETBRecord& line : *sale) lines.push_back({line});
  const std::optional<ULONG> invoice = writeInvoice(lines);
  if (!invoice) return AccountOutcome::NotPlaced;
  GLOBALREQUEST = ChangeRecord;
  GLOBALRESPONSE = 0;
  CallProcedure("UpdateARInv");
  if (GLOBALRESPONSE != RequestCancelled) return AccountOutcome::Invoiced;
  if (undoInvoice(*invoice, lines)) return AccountOutcome::NotPlaced;
  MESSAGE("The invoice could not be taken back: the sale stays on account.", "Sale On Account", Icon::Exclamation);
  return AccountOutcome::Invoiced;
}

}  // namespace kv
