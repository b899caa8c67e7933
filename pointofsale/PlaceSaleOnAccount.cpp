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

std::vector<CSDETBRecord> saleLines() {
  std::vector<CSDETBRecord> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = CSHB.RECORDID;
  if (ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(CSDB); }).failed()) told(" Reading CSDetB");
  return lines;
}

void commit(std::string_view item, std::string_view location, std::string_view area, const Decimal& quantity) {
  std::string failure;
  if (!MoveCommittedQuantity(item, location, area, quantity, failure)) MESSAGE(failure);
}

bool addLine(const CSDETBRecord& sale, ULONG invoiceID) {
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
  if (sale.RelieveInventory == 1)
    commit(sale.ItemID.view(), sale.LocationID.view(), sale.BinID.view(), Decimal::fromDouble(sale.QUANTITY, 4));
  return true;
}

// The invoice and its lines go again, and the stock they held.
void undoInvoice(ULONG invoiceID) {
  std::vector<ARDETBRecord> lines;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  if (ScanMatching(ARDB.KEYINVOICEID, 1, [&] { lines.push_back(ARDB); }).failed()) told(" Reading ARDetB");
  for (const ARDETBRecord& line : lines) {
    if (line.RELIEVEINVENTORY == 1)
      commit(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), -Decimal(line.QUANTITY));
    CLEAR(ARDETB);
    ARDB.DETAILID = line.DETAILID;
    GET(ARDETB, ARDB.KEYDETAILID);
    if (ERRORCODE() == 0) DELETE(ARDETB);
    told(" Deleting ARDetB");
  }
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (ERRORCODE() == 0) DELETE(ARINVB);
  told(" Deleting ARInvB");
}

}  // namespace PlaceSaleOnAccountInternal

AccountOutcome PlaceSaleOnAccount() {
  using namespace PlaceSaleOnAccountInternal;
  OpenedFor files({&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::ARINVB, &ACCESS::ARDETB, &ACCESS::CSDETB,
                   &ACCESS::INITEM, &ACCESS::INMASTER, &ACCESS::SYSTEMS});
  if (!chooseCustomer()) return AccountOutcome::NotPlaced;
  // The invoice takes its memo and accounts from the set-up: without it
  // the sale stays on the register.
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Reading Systems|The sale was not placed on account.", "Sale Not Placed");
    return AccountOutcome::NotPlaced;
  }
  const std::optional<USHORT> batch = invoiceBatch();
  if (!batch || !startInvoice(*batch)) return AccountOutcome::NotPlaced;
  const ARINVBRecord header = ARIB;
  for (const CSDETBRecord& line : saleLines()) addLine(line, header.InvoiceID);
  ARIB = header;
  ADD(ARINVB);
  if (!told(" Adding ARInvB")) {
    undoInvoice(header.InvoiceID);
    return AccountOutcome::NotPlaced;
  }
  GLOBALREQUEST = ChangeRecord;
  GLOBALRESPONSE = 0;
  CallProcedure("UpdateARInv");
  if (GLOBALRESPONSE == RequestCompleted) return AccountOutcome::Invoiced;
  if (GLOBALRESPONSE == RequestCancelled) undoInvoice(header.InvoiceID);
  return AccountOutcome::NotPlaced;
}

}  // namespace kv
