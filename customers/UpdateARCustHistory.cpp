// The customer's history on the form: the posted invoices (open ones or
// all) with their totals, the posted receipts with theirs, the customer's
// total open amount, the items purchased, and viewing the highlighted
// document.
#include "customers/CALCARVALUES.h"
#include "customers/UpdateARCust.h"
#include "frame/FileByLabel.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/siblings/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace {

constexpr int AllInvoicesTab = 2;
constexpr int ReceiptsTab = 3;
constexpr int ItemsTab = 8;
constexpr int LienForm = 8;

constexpr const char* allInvoicesFilter = "(LOC:HideVoids=0 OR ARI1:Voided=0)";
constexpr const char* openInvoicesFilter =
    "(((ARI1:Type=2 AND ARI1:Amount+ARI1:Tax1+ARI1:Tax2+ARI1:Tax3+ARI1:Tax4+ARI1:Tax5-ARI1:AmountReconciled NOT= 0) "
    "OR (ARI1:Type NOT=2 AND ARI1:Amount-ARI1:AmountReconciled NOT= 0) "
    "OR ARI1:Retention-(ARI1:RetentionBillingsApplied+ARI1:RetentionReconciled) NOT=0) "
    "AND (LOC:HideVoids=0 OR ARI1:Voided=0))";

constexpr int boldWeight = 700;
constexpr int normalWeight = 400;

constexpr LONG voidIcon = 3;
constexpr LONG attachmentIcon = 1;
constexpr LONG noIcon = 2;

// What the receipt's applications to invoices add up to.
Decimal appliedOfReceipt(ULONG receipt) {
  Decimal applied;
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = receipt;
  SET(ARIR.KEYRECEIPTNUMBER, ARIR.KEYRECEIPTNUMBER);
  for (NEXT(ARINVREC); ERRORCODE() == 0 && ARIR.ReceiptNumber == receipt; NEXT(ARINVREC)) {
    applied = applied + ARIR.AmountReceived.value();
  }
  return applied;
}

InvoiceAmounts amountsOf(const ARINVRecord& invoice) {
  InvoiceAmounts a;
  a.type = invoice.Type;
  a.amount = invoice.Amount;
  a.tax[0] = invoice.Tax1;
  a.tax[1] = invoice.Tax2;
  a.tax[2] = invoice.Tax3;
  a.tax[3] = invoice.Tax4;
  a.tax[4] = invoice.Tax5;
  a.discountReconciled = invoice.DiscountReconciled;
  a.amountReconciled = invoice.AmountReconciled;
  a.retention = invoice.Retention;
  a.retentionReconciled = invoice.RetentionReconciled;
  a.retentionBillingsApplied = invoice.RetentionBillingsApplied;
  return a;
}

}  // namespace

// ---- rules ----

Decimal InvoiceOriginalAmount(const InvoiceAmounts& invoice) {
  Decimal original = invoice.amount;
  if (invoice.type == 2) {
    for (const Decimal& tax : invoice.tax) original = original + tax;
  }
  return original;
}

Decimal InvoiceOpenAmount(const InvoiceAmounts& invoice) {
  return InvoiceOriginalAmount(invoice) - invoice.discountReconciled - invoice.amountReconciled -
         (invoice.retention - invoice.retentionReconciled - invoice.retentionBillingsApplied);
}

std::vector<FieldRef> CustomerInvoiceRow::kvFields() {
  return {fieldRef(VoidIcon),     fieldRef(AttachmentIcon),     fieldRef(InvoiceNo),         fieldRef(InvoiceDate),
          fieldRef(DueDate),      fieldRef(JobID),              fieldRef(OriginalAmount),    fieldRef(Retention),
          fieldRef(AmountReconciled), fieldRef(OpenAmount),     fieldRef(Description),       fieldRef(InvoiceID),
          fieldRef(StoredAmount), fieldRef(DiscountReconciled), fieldRef(RetentionReconciled),
          fieldRef(RetentionBillingsApplied)};
}

std::vector<FieldRef> CustomerReceiptRow::kvFields() {
  return {fieldRef(VoidIcon),   fieldRef(AttachmentIcon), fieldRef(ReceiptNumber), fieldRef(ReceiptDate),
          fieldRef(CheckNumber), fieldRef(GLAccount),     fieldRef(DepositRef),    fieldRef(Amount),
          fieldRef(CreditCardFee), fieldRef(UnreconciledAmount), fieldRef(MiscReceipt), fieldRef(StoredAmount)};
}

void CustomerHistoryBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  if (RowFilled) RowFilled();
}

void CustomerHistoryBrowse::RESETFROMVIEW() {
  if (Loaded) Loaded();
}

std::string LienStatusText(LONG dateSent, LONG dateSigned) {
  if (dateSigned != 0) return "Signed release received";
  if (dateSent != 0) return "Release sent";
  return "Not yet sent";
}

std::vector<FieldRef> CustomerLienRow::kvFields() {
  return {fieldRef(JobID), fieldRef(LienStatus), fieldRef(CutoffDate), fieldRef(Amount), fieldRef(Comments),
          fieldRef(RecordID)};
}

// ---- setting the lists up ----

void UpdateARCustWindow::setUpHistoryLists() {
  // The lists' filters read the hide-voids switch by name.
  PUSHBIND();
  BIND("LOC:HideVoids", HideVoids);
  historyNamesBound_ = true;

  InvoiceBrowse.Init(control("?BROWSE:2"), InvoiceRows, InvoiceView, *this);
  InvoiceBrowse.AddSortOrder(ARI1.KEYCUSTOMERID);
  InvoiceBrowse.AddRange("ARI1:CustomerID", fieldRef(ARC.CustomerID));
  InvoiceBrowse.AddResetField(fieldRef(ARC.CustomerID));
  InvoiceBrowse.AddResetField(fieldRef(HideVoids));
  InvoiceBrowse.AddResetField(fieldRef(InvoiceListResets));
  InvoiceView.AppendOrder("-ARI1:InvoiceDate");
  InvoiceBrowse.AddField(fieldRef(ARI1.InvoiceNo), fieldRef(InvoiceRows.InvoiceNo));
  InvoiceBrowse.AddField(fieldRef(ARI1.InvoiceDate), fieldRef(InvoiceRows.InvoiceDate));
  InvoiceBrowse.AddField(fieldRef(ARI1.DueDate), fieldRef(InvoiceRows.DueDate));
  InvoiceBrowse.AddField(fieldRef(ARI1.JobID), fieldRef(InvoiceRows.JobID));
  InvoiceBrowse.AddField(fieldRef(ARI1.Retention), fieldRef(InvoiceRows.Retention));
  InvoiceBrowse.AddField(fieldRef(ARI1.AmountReconciled), fieldRef(InvoiceRows.AmountReconciled));
  InvoiceBrowse.AddField(fieldRef(ARI1.Description), fieldRef(InvoiceRows.Description));
  InvoiceBrowse.AddField(fieldRef(ARI1.InvoiceID), fieldRef(InvoiceRows.InvoiceID));
  InvoiceBrowse.AddField(fieldRef(ARI1.Amount), fieldRef(InvoiceRows.StoredAmount));
  InvoiceBrowse.AddField(fieldRef(ARI1.DiscountReconciled), fieldRef(InvoiceRows.DiscountReconciled));
  InvoiceBrowse.AddField(fieldRef(ARI1.RetentionReconciled), fieldRef(InvoiceRows.RetentionReconciled));
  InvoiceBrowse.AddField(fieldRef(ARI1.RetentionBillingsApplied), fieldRef(InvoiceRows.RetentionBillingsApplied));
  InvoiceBrowse.RowFilled = [this] { fillInvoiceRow(); };
  InvoiceBrowse.Loaded = [this] { totalInvoices(); };
  chooseInvoiceFilter();

  ReceiptBrowse.Init(control("?RECEIPTLIST"), ReceiptRows, ReceiptView, *this);
  ReceiptBrowse.AddSortOrder(ARR.KEYCUSTOMERID);
  ReceiptBrowse.AddRange("ARR:CustomerID", fieldRef(ARC.CustomerID));
  ReceiptBrowse.AddResetField(fieldRef(ARC.CustomerID));
  ReceiptBrowse.AddResetField(fieldRef(HideVoids));
  ReceiptView.AppendOrder("-ARR:ReceiptDate");
  ReceiptBrowse.SetFilter("(LOC:HideVoids=0 OR ARR:VoidID=0)");
  ReceiptBrowse.AddField(fieldRef(ARR.ReceiptNumber), fieldRef(ReceiptRows.ReceiptNumber));
  ReceiptBrowse.AddField(fieldRef(ARR.ReceiptDate), fieldRef(ReceiptRows.ReceiptDate));
  ReceiptBrowse.AddField(fieldRef(ARR.CheckNumber), fieldRef(ReceiptRows.CheckNumber));
  ReceiptBrowse.AddField(fieldRef(ARR.GLAccount), fieldRef(ReceiptRows.GLAccount));
  ReceiptBrowse.AddField(fieldRef(ARR.DepositRef), fieldRef(ReceiptRows.DepositRef));
  ReceiptBrowse.AddField(fieldRef(ARR.CreditCardFee), fieldRef(ReceiptRows.CreditCardFee));
  ReceiptBrowse.AddField(fieldRef(ARR.MiscReceipt), fieldRef(ReceiptRows.MiscReceipt));
  ReceiptBrowse.AddField(fieldRef(ARR.Amount), fieldRef(ReceiptRows.StoredAmount));
  ReceiptBrowse.RowFilled = [this] { fillReceiptRow(); };
  ReceiptBrowse.Loaded = [this] { totalReceipts(); };

  LienBrowse.Init(control("?LIST:LIEN"), LienRows, LienView, *this);
  LienBrowse.AddSortOrder(APLW.KEYCUSTOMERID);
  LienBrowse.AddRange("APLW:CUSTOMERID", fieldRef(ARC.CustomerID));
  LienBrowse.AddResetField(fieldRef(ARC.CustomerID));
  LienBrowse.AddField(fieldRef(APLW.JobID), fieldRef(LienRows.JobID));
  LienBrowse.AddField(fieldRef(APLW.CUTOFFDATE), fieldRef(LienRows.CutoffDate));
  LienBrowse.AddField(fieldRef(APLW.AMOUNT), fieldRef(LienRows.Amount));
  LienBrowse.AddField(fieldRef(APLW.Comments), fieldRef(LienRows.Comments));
  LienBrowse.AddField(fieldRef(APLW.RECORDID), fieldRef(LienRows.RecordID));
  LienBrowse.AskProcedure = LienForm;
  LienBrowse.RowFilled = [this] { LienRows.LienStatus = LienStatusText(APLW.DATESENT, APLW.DATESIGNED); };
  LienBrowse.Loaded = [this] { RecordCounts[4] = RecordCountText(static_cast<long>(LienRows.records())); };

  Control& items = QuickWindow["?ITEMLIST"];
  items.queue = &ItemRows;
  items.headings.assign(ItemHeadings().begin(), ItemHeadings().end());
  items.cellColors = [this](int row, int) {
    if (row < 1 || static_cast<std::size_t>(row) > ItemRows.records()) return CellColors{};
    return CellColors{-1, static_cast<long>(ItemRows.row(static_cast<std::size_t>(row)).Background)};
  };
}

// "All Invoices" lists every invoice; every other tab the open ones.
void UpdateARCustWindow::chooseInvoiceFilter() {
  bool all = QuickWindow["?SHEET2"].selected == AllInvoicesTab;
  InvoiceBrowse.SetFilter(all ? allInvoicesFilter : openInvoicesFilter);
}

// ---- invoices ----

void UpdateARCustWindow::fillInvoiceRow() {
  InvoiceAmounts amounts = amountsOf(ARI1);
  InvoiceRows.OriginalAmount = InvoiceOriginalAmount(amounts);
  InvoiceRows.OpenAmount = InvoiceOpenAmount(amounts);
  InvoiceRows.VoidIcon = ARI1.Voided > 0 ? voidIcon : noIcon;
  InvoiceRows.AttachmentIcon = ARI1.Attachments == 1 ? attachmentIcon : noIcon;
}

// The totals add the stored amounts of the listed invoices: the taxes of
// progress billings, which the rows show, are not in them.
void UpdateARCustWindow::totalInvoices() {
  Totals = {};
  for (std::size_t r = 1; r <= InvoiceRows.records(); ++r) {
    const CustomerInvoiceRow& row = InvoiceRows.row(r);
    Totals.amount = Totals.amount + row.StoredAmount.value();
    Totals.reconciled = Totals.reconciled + row.AmountReconciled.value();
    Totals.retentionReconciled = Totals.retentionReconciled + row.RetentionReconciled.value();
    Totals.retentionBillingsApplied = Totals.retentionBillingsApplied + row.RetentionBillingsApplied.value();
    Totals.retention = Totals.retention + row.Retention.value();
    Totals.discountReconciled = Totals.discountReconciled + row.DiscountReconciled.value();
  }
  TOTALAMOUNT = Totals.amount;
  TOTALOPENAMOUNT = TotalOpenAmount(Totals);
  RecordCounts[0] = RecordCountText(static_cast<long>(InvoiceRows.records()));
}

// ---- receipts ----

void UpdateARCustWindow::fillReceiptRow() {
  ReceiptRows.Amount = ARR.Amount.value() + ARR.CreditCardFee.value();
  ReceiptRows.UnreconciledAmount =
      ARR.MiscReceipt != 0 ? Decimal()
                           : ARR.Amount.value() - appliedOfReceipt(ARR.ReceiptNumber) - ARR.REFUNDAMOUNT.value();
  ReceiptRows.VoidIcon = ARR.VoidID > 0 ? voidIcon : noIcon;
  ReceiptRows.AttachmentIcon = ARR.ATTACHMENTS == 1 ? attachmentIcon : noIcon;
}

void UpdateARCustWindow::totalReceipts() {
  Decimal received;
  Decimal open;
  for (std::size_t r = 1; r <= ReceiptRows.records(); ++r) {
    const CustomerReceiptRow& row = ReceiptRows.row(r);
    received = received + row.StoredAmount.value();
    if (row.MiscReceipt == 0) open = open + row.UnreconciledAmount.value();
  }
  TOTALRECEIPTS = received;
  TOTALOPENRECEIPTS = open;
  RecordCounts[1] = RecordCountText(static_cast<long>(ReceiptRows.records()));
}

// The customer's total open amount is the balance the balance calculation
// works out, so that the form, the statements and the customer list agree:
// voided invoices and receipts are left out, progress billings count with
// their taxes, and retention still held counts as owed. When the files
// cannot be read the total shows 0.
void UpdateARCustWindow::computeCustomerTotalOpen() {
  std::optional<ARValues> figures = CalcARValues(ARC.CustomerID, 0);
  CUSTOMERTOTALOPEN = figures ? figures->balance : Decimal();
}

// The history tabs for which the customer has records show their caption
// bold, and so does the History page when any of them does.
void UpdateARCustWindow::showHistoryCaptions() {
  ULONG customer = ARC.CustomerID;
  bool anyInvoice = false;
  bool openInvoice = false;
  CLEAR(ARINVALIAS);
  ARI1.CustomerID = customer;
  SET(ARI1.KEYCUSTOMERID, ARI1.KEYCUSTOMERID);
  for (NEXT(ARINVALIAS); ERRORCODE() == 0 && ARI1.CustomerID == customer && !openInvoice; NEXT(ARINVALIAS)) {
    anyInvoice = true;
    openInvoice = ARI1.Amount.value() != ARI1.AmountReconciled.value() ||
                  ARI1.Retention.value() != ARI1.RetentionBillingsApplied.value() + ARI1.RetentionReconciled.value();
  }
  CLEAR(ARRCPT);
  ARR.CustomerID = customer;
  SET(ARR.KEYCUSTOMERID, ARR.KEYCUSTOMERID);
  NEXT(ARRCPT);
  bool anyReceipt = ERRORCODE() == 0 && ARR.CustomerID == customer;
  CLEAR(APLIEN);
  APLW.CUSTOMERID = customer;
  SET(APLW.KEYCUSTOMERID, APLW.KEYCUSTOMERID);
  NEXT(APLIEN);
  bool anyRelease = ERRORCODE() == 0 && APLW.CUSTOMERID == customer;
  bool anyItem = customerHasItems();
  const std::pair<const char*, bool> tabs[] = {{"?TAB:8", openInvoice},    {"?TAB:9", anyInvoice},
                                               {"?TAB:10", anyReceipt},    {"?TAB:LIEN", anyRelease},
                                               {"?TAB:ITEMSPURCHASED", anyItem}};
  bool any = false;
  for (const auto& [use, bold] : tabs) {
    QuickWindow[use].font.style = bold ? boldWeight : normalWeight;
    any = any || bold;
  }
  QuickWindow["?TAB:5"].font.style = any ? boldWeight : normalWeight;
}

bool UpdateARCustWindow::customerHasItems() {
  ULONG customer = ARC.CustomerID;
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.CustomerID == customer; NEXT(ARINV)) {
    ULONG invoice = ARI.InvoiceID;
    CLEAR(ARDETAIL);
    ARD.INVOICEID = invoice;
    SET(ARD.KEYINVOICEID, ARD.KEYINVOICEID);
    for (NEXT(ARDETAIL); ERRORCODE() == 0 && ARD.INVOICEID == invoice; NEXT(ARDETAIL)) {
      if (!ARD.ItemID.empty()) return true;
    }
  }
  return false;
}

// ---- items purchased ----

// The lines of the customer's invoices (voided ones too) that name an item,
// newest first.
void UpdateARCustWindow::fillItemList() {
  ItemRows.Free();
  ItemDescriptions.clear();
  addInvoiceItems();
  ItemRows.Sort({descending(&ItemPurchasedRow::Date)});
  ItemsLoaded = true;
  ShadeItemRows(ItemRows);
  RecordCountItems = RecordCountText(static_cast<long>(ItemRows.records()));
  QuickWindow["?SEARCHAMOUNT"].hidden = true;
  QuickWindow["?SEARCHDATE"].hidden = true;
  QuickWindow["?POPCALENDAR:SEARCHDATE"].hidden = true;
  QuickWindow["?SEARCHTEXT"].hidden = false;
  SEARCHTYPE = "Item ID";
  DISPLAY(control("?SEARCHTYPE"));
  QuickWindow["?ITEMLIST"].selected = ItemRows.records() > 0 ? 1 : 0;
}

void UpdateARCustWindow::addInvoiceItems() {
  ULONG customer = ARC.CustomerID;
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.CustomerID == customer; NEXT(ARINV)) {
    ULONG invoice = ARI.InvoiceID;
    CLEAR(ARDETAIL);
    ARD.INVOICEID = invoice;
    SET(ARD.KEYINVOICEID, ARD.KEYINVOICEID);
    for (NEXT(ARDETAIL); ERRORCODE() == 0 && ARD.INVOICEID == invoice; NEXT(ARDETAIL)) {
      if (ARD.ItemID.empty()) continue;
      ItemRows.ITEMID = ARD.ItemID.view();
      ItemRows.DESCRIPTION = itemDescription(ARD.ItemID.view());
      ItemRows.TYPE = "AR Invoice";
      ItemRows.Date = ARI.InvoiceDate;
      ItemRows.INVOICENO = ARI.InvoiceNo.view();
      ItemRows.QUANTITY = ARD.QUANTITY.value();
      ItemRows.UNITNAME = ARD.UnitName;
      ItemRows.UNITPRICE = ARD.UNITPRICE.value();
      ItemRows.TOTAL = ARD.AMOUNT.value();
      ItemRows.RECORDID = invoice;
      ItemRows.QUEUERECORDID = static_cast<ULONG>(ItemRows.records() + 1);
      ItemRows.Add();
    }
  }
}

// Each item's description is read once a fill; an item the inventory does
// not have reads "Not Found".
std::string UpdateARCustWindow::itemDescription(std::string_view item) {
  std::string key = CLIP(item);
  for (const auto& [id, description] : ItemDescriptions) {
    if (id == key) return description;
  }
  FileByLabel inventory("INMASTER");
  inventory.Open();
  inventory.Set("ItemID", Value(key));
  std::string description =
      inventory.TryFetch("KEYITEMID") == Level::Benign ? inventory.Get("Description").toString() : "Not Found";
  inventory.Close();
  ItemDescriptions.emplace_back(key, description);
  return description;
}

// ---- viewing the highlighted document ----

void UpdateARCustWindow::viewHighlightedDocument() {
  int tab = QuickWindow["?SHEET2"].selected;
  if (tab == ReceiptsTab) {
    if (ReceiptBrowse.Choice() == 0 || !ReceiptBrowse.UpdateViewRecord()) return;
    CLOSEALL = 9;
    GLOBALREQUEST = 2;
    OVVIEWARRCPT();
  } else if (tab == ItemsTab) {
    int row = QuickWindow["?ITEMLIST"].selected;
    if (row < 1 || static_cast<std::size_t>(row) > ItemRows.records()) return;
    const ItemPurchasedRow& item = ItemRows.row(static_cast<std::size_t>(row));
    GLOBALREQUEST = 2;
    if (CLIP(item.TYPE.view()) != "AR Invoice") {
      CallProcedure("ViewCSHeader");
      return;
    }
    CLEAR(ARINV);
    ARI.InvoiceID = item.RECORDID;
    if (ACCESS::ARINV.TryFetch(ARI.KEYINVOICEID) == Level::Benign) OVVIEWARINV();
  } else if (tab <= AllInvoicesTab) {
    if (InvoiceBrowse.Choice() == 0 || !InvoiceBrowse.UpdateViewRecord()) return;
    CLOSEALL = 9;
    CLEAR(ARINV);
    ARI.InvoiceID = ARI1.InvoiceID;
    if (ACCESS::ARINV.TryFetch(ARI.KEYINVOICEID) != Level::Benign) return;
    GLOBALREQUEST = 2;
    OVVIEWARINV();
    // The viewer may have changed the invoice's number, dates or description.
    InvoiceBrowse.Reset(true);
  }
}

}  // namespace kv
