// The customer's history on the form: the posted invoices (open ones or
// all) with their totals, the posted receipts with theirs, the sales orders,
// price quotes and posted register sales, the customer's total open amount,
// the items purchased, and viewing the highlighted document.
//
// A customer may have any number of documents: the invoice, receipt, order,
// quote and register sale lists read a page at a time, newest first (those
// of one day in the order they were added), and their counts and totals are
// worked out by the database over every row the list shows.
#include "customers/UpdateARCust.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/GLTGRPP.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/CustomerBalance.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

namespace UpdateARCustHistoryInternal {

constexpr int AllInvoicesTab = 2;
constexpr int ReceiptsTab = 3;
constexpr int OrdersTab = 4;
constexpr int QuotesTab = 5;
constexpr int ItemsTab = 8;
constexpr int LienForm = 8;
constexpr int RegisterSaleForm = 10;

// Odd rows of the register sale list take the system's button-face colour.
constexpr long buttonFaceColour = 0x8000000F;

constexpr const char* allInvoicesFilter = "(LOC:HideVoids=0 OR ARI1:Voided=0)";

std::string openInvoicesFilter() {
  return "(" + InvoiceListedAsOpenCondition("ARI1") + " AND (LOC:HideVoids=0 OR ARI1:Voided=0))";
}

constexpr int boldWeight = 700;
constexpr int normalWeight = 400;

constexpr LONG voidIcon = 3;
constexpr LONG attachmentIcon = 1;
constexpr LONG noIcon = 2;

// What the receipt in ARR has not applied, as its row shows it. When its
// applications cannot be read the row shows none, as the customer's total
// open amount shows none when the files cannot be read: never a figure made
// of the applications that happened to be read.
Decimal unappliedOfReceipt() {
  if (!ReceiptAppliesToInvoices(ARR)) return Decimal();
  Applications applied;
  if (ReadApplicationsOfReceipt(ARR.ReceiptNumber, std::nullopt, applied).failed()) return Decimal();
  return ReceiptUnappliedAmount(ARR, applied.amount);
}

// The sums under the invoice list, in the order of InvoiceTotals.
std::vector<ViewSum> invoiceSums() {
  return {ViewSum::OfField("ARI1:Amount"),         ViewSum::OfField("ARI1:AmountReconciled"),
          ViewSum::OfField("ARI1:RetentionReconciled"), ViewSum::OfField("ARI1:RetentionBillingsApplied"),
          ViewSum::OfField("ARI1:Retention"),      ViewSum::OfField("ARI1:DiscountReconciled")};
}

// The sums under the receipt list: what was received, and what the listed
// receipts have not applied.
std::vector<ViewSum> receiptSums() {
  return {ViewSum::OfField("ARR:Amount"),
          ViewSum::OfSql(ReceiptUnappliedAmountSql("p."), ReceiptUnappliedAmountSqlPlaces)};
}

// The number of rows a history list shows in all (not its page); 0 when
// the files cannot be read.
long listedCount(CustomerHistoryBrowse& list) {
  std::optional<ViewTotals> totals = list.Totals({});
  return totals ? static_cast<long>(totals->count) : 0;
}

}  // namespace UpdateARCustHistoryInternal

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

CellColors CustomerHistoryBrowse::ROWCOLORS(int row, int column) const {
  return RowColors ? RowColors(row, column) : BROWSECLASS::ROWCOLORS(row, column);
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

std::vector<FieldRef> CustomerOrderRow::kvFields() {
  return {fieldRef(Number), fieldRef(Date), fieldRef(Description), fieldRef(Amount), fieldRef(RecordID)};
}

std::vector<FieldRef> CustomerRegisterSaleRow::kvFields() {
  return {fieldRef(RecordID), fieldRef(Date),    fieldRef(Time),  fieldRef(BatchID),
          fieldRef(TaxableTotal), fieldRef(TaxCode), fieldRef(Tax), fieldRef(Total)};
}

std::vector<FieldRef> CustomerRefundRow::kvFields() {
  return {fieldRef(Date),      fieldRef(CheckNo),     fieldRef(Amount),       fieldRef(ReceiptNo),
          fieldRef(ReceiptDate), fieldRef(ReceiptAmount), fieldRef(Background)};
}

// ---- setting the lists up ----

void UpdateARCustWindow::setUpHistoryLists() {
  using namespace UpdateARCustHistoryInternal;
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
  InvoiceBrowse.PageByKey();
  chooseInvoiceFilter();

  ReceiptBrowse.Init(control("?RECEIPTLIST"), ReceiptRows, ReceiptView, *this);
  SetUpReceiptHistoryList(ReceiptBrowse, ReceiptView, ReceiptRows, fieldRef(ARC.CustomerID));
  ReceiptBrowse.AddResetField(fieldRef(ARC.CustomerID));
  ReceiptBrowse.AddResetField(fieldRef(HideVoids));
  ReceiptBrowse.RowFilled = [this] { FillReceiptHistoryRow(ReceiptRows); };
  ReceiptBrowse.Loaded = [this] { totalReceipts(); };
  ReceiptBrowse.PageByKey();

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

  setUpOrderLists();
  setUpRegisterSaleList();

  Control& refunds = QuickWindow["?REFUNDLIST"];
  refunds.queue = &RefundRows;
  refunds.cellColors = [this](int row, int) {
    if (row < 1 || static_cast<std::size_t>(row) > RefundRows.records()) return CellColors{};
    return CellColors{-1, static_cast<long>(RefundRows.row(static_cast<std::size_t>(row)).Background)};
  };

  Control& items = QuickWindow["?ITEMLIST"];
  items.queue = &ItemRows;
  items.headings.assign(ItemHeadings().begin(), ItemHeadings().end());
  items.cellColors = [this](int row, int) {
    if (row < 1 || static_cast<std::size_t>(row) > ItemRows.records()) return CellColors{};
    return CellColors{-1, static_cast<long>(ItemRows.row(static_cast<std::size_t>(row)).Background)};
  };
}

// The customer's sales orders and price quotes, newest first.
void UpdateARCustWindow::setUpOrderLists() {
  using namespace UpdateARCustHistoryInternal;
  OrderBrowse.Init(control("?SALESORDERLIST"), OrderRows, OrderView, *this);
  OrderBrowse.AddSortOrder(ORH.KEYCUSTOMERID);
  OrderBrowse.AddRange("ORH:CUSTOMERID", fieldRef(ARC.CustomerID));
  OrderBrowse.AddResetField(fieldRef(ARC.CustomerID));
  OrderView.AppendOrder("-ORH:OrderDate");
  OrderBrowse.AddField(fieldRef(ORH.OrderNumber), fieldRef(OrderRows.Number));
  OrderBrowse.AddField(fieldRef(ORH.OrderDate), fieldRef(OrderRows.Date));
  OrderBrowse.AddField(fieldRef(ORH.Description), fieldRef(OrderRows.Description));
  OrderBrowse.AddField(fieldRef(ORH.AMOUNT), fieldRef(OrderRows.Amount));
  OrderBrowse.AddField(fieldRef(ORH.ORDERID), fieldRef(OrderRows.RecordID));
  OrderBrowse.Loaded = [this] { RecordCounts[2] = RecordCountText(listedCount(OrderBrowse)); };
  OrderBrowse.PageByKey();

  QuoteBrowse.Init(control("?PRICEQUOTELIST"), QuoteRows, QuoteView, *this);
  QuoteBrowse.AddSortOrder(ORQH.KEYCUSTOMERID);
  QuoteBrowse.AddRange("ORQH:CUSTOMERID", fieldRef(ARC.CustomerID));
  QuoteBrowse.AddResetField(fieldRef(ARC.CustomerID));
  QuoteView.AppendOrder("-ORQH:QuoteDate");
  QuoteBrowse.AddField(fieldRef(ORQH.QuoteNumber), fieldRef(QuoteRows.Number));
  QuoteBrowse.AddField(fieldRef(ORQH.QuoteDate), fieldRef(QuoteRows.Date));
  QuoteBrowse.AddField(fieldRef(ORQH.Description), fieldRef(QuoteRows.Description));
  QuoteBrowse.AddField(fieldRef(ORQH.AMOUNT), fieldRef(QuoteRows.Amount));
  QuoteBrowse.AddField(fieldRef(ORQH.QUOTEID), fieldRef(QuoteRows.RecordID));
  QuoteBrowse.Loaded = [this] { RecordCounts[3] = RecordCountText(listedCount(QuoteBrowse)); };
  QuoteBrowse.PageByKey();
}

// The customer's posted register sales, newest first; "&View Register Sale"
// shows the highlighted one.
void UpdateARCustWindow::setUpRegisterSaleList() {
  using namespace UpdateARCustHistoryInternal;
  SaleBrowse.Init(control("?LIST:4"), SaleRows, SaleView, *this);
  SaleBrowse.AddSortOrder(CSH.KEYCUSTOMERID);
  SaleBrowse.AddRange("CSH:CUSTOMERID", fieldRef(ARC.CustomerID));
  SaleBrowse.AddResetField(fieldRef(ARC.CustomerID));
  SaleView.AppendOrder("-CSH:Date,-CSH:Time");
  SaleBrowse.AddField(fieldRef(CSH.RECORDID), fieldRef(SaleRows.RecordID));
  SaleBrowse.AddField(fieldRef(CSH.Date), fieldRef(SaleRows.Date));
  SaleBrowse.AddField(fieldRef(CSH.Time), fieldRef(SaleRows.Time));
  SaleBrowse.AddField(fieldRef(CSH.BATCHID), fieldRef(SaleRows.BatchID));
  SaleBrowse.AddField(fieldRef(CSH.TAXABLETOTAL), fieldRef(SaleRows.TaxableTotal));
  SaleBrowse.AddField(fieldRef(CSH.TaxCode), fieldRef(SaleRows.TaxCode));
  SaleBrowse.AddField(fieldRef(CSH.TAX), fieldRef(SaleRows.Tax));
  SaleBrowse.AddField(fieldRef(CSH.TOTAL), fieldRef(SaleRows.Total));
  if (Request != ViewRecord) SaleBrowse.ChangeControl = control("?CHANGE:CSHEADER");
  SaleBrowse.AskProcedure = RegisterSaleForm;
  // The list shades its odd rows in the button-face colour instead of the
  // green bar of the other lists.
  SaleBrowse.RowColors = [this](int row, int) {
    if (row < 1 || static_cast<std::size_t>(row) > SaleRows.records()) return CellColors{};
    return CellColors{-1, row % 2 == 1 ? buttonFaceColour : -1L};
  };
  SaleBrowse.Loaded = [this] { RecordCounts[5] = RecordCountText(listedCount(SaleBrowse)); };
  SaleBrowse.PageByKey();
}

// "All Invoices" lists every invoice; every other tab the open ones.
void UpdateARCustWindow::chooseInvoiceFilter() {
  using namespace UpdateARCustHistoryInternal;
  bool all = QuickWindow["?SHEET2"].selected == AllInvoicesTab;
  InvoiceBrowse.SetFilter(all ? std::string(allInvoicesFilter) : openInvoicesFilter());
}

// ---- invoices ----

void UpdateARCustWindow::fillInvoiceRow() {
  using namespace UpdateARCustHistoryInternal;
  InvoiceAmounts amounts = InvoiceAmountsOf(ARI1);
  InvoiceRows.OriginalAmount = InvoiceOriginalAmount(amounts);
  InvoiceRows.OpenAmount = InvoiceOpenAmount(amounts);
  InvoiceRows.VoidIcon = ARI1.Voided > 0 ? voidIcon : noIcon;
  InvoiceRows.AttachmentIcon = ARI1.Attachments == 1 ? attachmentIcon : noIcon;
}

// The totals add the stored amounts of every invoice the list shows, on
// its page or not, as the database sums them: the taxes of progress
// billings, which the rows show, are not in them. When the files cannot be
// read they show none.
void UpdateARCustWindow::totalInvoices() {
  using namespace UpdateARCustHistoryInternal;
  Totals = {};
  std::optional<ViewTotals> sums = InvoiceBrowse.Totals(invoiceSums());
  if (sums) {
    const std::vector<Decimal>& s = sums->sums;
    Totals = {s[0], s[1], s[2], s[3], s[4], s[5]};
  }
  TOTALAMOUNT = Totals.amount;
  TOTALOPENAMOUNT = TotalOpenAmount(Totals);
  RecordCounts[0] = RecordCountText(sums ? static_cast<long>(sums->count) : 0);
}

// ---- receipts ----

void SetUpReceiptHistoryList(BROWSECLASS& browse, VIEWMANAGER& view, CustomerReceiptRow& rows, const FieldRef& customer) {
  browse.AddSortOrder(ARR.KEYCUSTOMERID);
  browse.AddRange("ARR:CustomerID", customer);
  view.AppendOrder("-ARR:ReceiptDate");
  browse.SetFilter("(LOC:HideVoids=0 OR ARR:VoidID=0)");
  browse.AddField(fieldRef(ARR.ReceiptNumber), fieldRef(rows.ReceiptNumber));
  browse.AddField(fieldRef(ARR.ReceiptDate), fieldRef(rows.ReceiptDate));
  browse.AddField(fieldRef(ARR.CheckNumber), fieldRef(rows.CheckNumber));
  browse.AddField(fieldRef(ARR.GLAccount), fieldRef(rows.GLAccount));
  browse.AddField(fieldRef(ARR.DepositRef), fieldRef(rows.DepositRef));
  browse.AddField(fieldRef(ARR.CreditCardFee), fieldRef(rows.CreditCardFee));
  browse.AddField(fieldRef(ARR.MiscReceipt), fieldRef(rows.MiscReceipt));
  browse.AddField(fieldRef(ARR.Amount), fieldRef(rows.StoredAmount));
  // Those fields, and what FillReceiptHistoryRow reads.
  browse.WalkFields({&ARR.ReceiptNumber, &ARR.ReceiptDate, &ARR.CheckNumber, &ARR.GLAccount, &ARR.DepositRef,
                     &ARR.CreditCardFee, &ARR.MiscReceipt, &ARR.Amount, &ARR.REFUNDAMOUNT, &ARR.VoidID,
                     &ARR.ATTACHMENTS});
}

void FillReceiptHistoryRow(CustomerReceiptRow& rows) {
  using namespace UpdateARCustHistoryInternal;
  rows.Amount = ReceiptAmountWithFee(ARR);
  rows.UnreconciledAmount = unappliedOfReceipt();
  rows.VoidIcon = ARR.VoidID > 0 ? voidIcon : noIcon;
  rows.AttachmentIcon = ARR.ATTACHMENTS == 1 ? attachmentIcon : noIcon;
}

// What every listed receipt received and has not applied, as the database
// sums them; none when the files cannot be read.
void UpdateARCustWindow::totalReceipts() {
  using namespace UpdateARCustHistoryInternal;
  std::optional<ViewTotals> sums = ReceiptBrowse.Totals(receiptSums());
  TOTALRECEIPTS = sums ? sums->sums[0] : Decimal();
  TOTALOPENRECEIPTS = sums ? sums->sums[1] : Decimal();
  RecordCounts[1] = RecordCountText(sums ? static_cast<long>(sums->count) : 0);
}

// ---- refunds ----

// The refund checks written to the customer, newest first, each with the
// receipt it refunded; a receipt no longer on file shows blank. The list is
// read once, the first time its tab is chosen.
void UpdateARCustWindow::fillRefundList() {
  RefundsLoaded = true;
  RefundRows.Free();
  ULONG customer = ARC.CustomerID;
  OPEN(GLTGRPP);
  SET(GLTGRPP);
  for (NEXT(GLTGRPP); ERRORCODE() == 0; NEXT(GLTGRPP)) {
    if (GLTP.RefundCheck == 0 || GLTP.CustomerID != customer || GLTP.ReceiptNumber == 0) continue;
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = GLTP.ReceiptNumber;
    if (ACCESS::ARRCPT.TryFetch(ARR.KEYRECEIPTNUMBER) != Level::Benign) CLEAR(ARRCPT);
    RefundRows.Date = GLTP.Date;
    RefundRows.CheckNo = GLTP.CheckNumber;
    RefundRows.Amount = GLTP.CheckAmount.value();
    RefundRows.ReceiptNo = GLTP.ReceiptNumber;
    RefundRows.ReceiptDate = ARR.ReceiptDate;
    RefundRows.ReceiptAmount = ARR.Amount.value();
    RefundRows.Add();
  }
  CLOSE(GLTGRPP);
  RefundRows.Sort({descending(&CustomerRefundRow::Date)});
  for (long row = 1; row <= RefundRows.Records(); ++row) {
    RefundRows.Get(row);
    RefundRows.Background = row % 2 == 0 ? GLO.LISTBOXGREENBAR : -1;
    RefundRows.Put();
  }
  RecordCounts[6] = RecordCountText(static_cast<long>(RefundRows.records()));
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
  using namespace UpdateARCustHistoryInternal;
  ULONG customer = ARC.CustomerID;
  bool anyInvoice = false;
  bool openInvoice = false;
  CLEAR(ARINVALIAS);
  ARI1.CustomerID = customer;
  SET(ARI1.KEYCUSTOMERID, ARI1.KEYCUSTOMERID);
  for (NEXT(ARINVALIAS); ERRORCODE() == 0 && ARI1.CustomerID == customer && !openInvoice; NEXT(ARINVALIAS)) {
    anyInvoice = true;
    openInvoice = InvoiceAmountOrRetentionUnsettled(InvoiceAmountsOf(ARI1));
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
  CLEAR(ORHEADER);
  ORH.CUSTOMERID = customer;
  SET(ORH.KEYCUSTOMERID, ORH.KEYCUSTOMERID);
  NEXT(ORHEADER);
  bool anyOrder = ERRORCODE() == 0 && ORH.CUSTOMERID == customer;
  CLEAR(ORQHEAD);
  ORQH.CUSTOMERID = customer;
  SET(ORQH.KEYCUSTOMERID, ORQH.KEYCUSTOMERID);
  NEXT(ORQHEAD);
  bool anyQuote = ERRORCODE() == 0 && ORQH.CUSTOMERID == customer;
  CLEAR(CSHEADER);
  CSH.CUSTOMERID = customer;
  SET(CSH.KEYCUSTOMERID, CSH.KEYCUSTOMERID);
  NEXT(CSHEADER);
  bool anySale = ERRORCODE() == 0 && CSH.CUSTOMERID == customer;
  bool anyItem = customerHasItems();
  const std::pair<const char*, bool> tabs[] = {
      {"?TAB:8", openInvoice}, {"?TAB:9", anyInvoice},          {"?TAB:10", anyReceipt},
      {"?TAB:11", anyOrder},   {"?TAB:12", anyQuote},           {"?TAB:LIEN", anyRelease},
      {"?TAB:CASHREGISTER", anySale}, {"?TAB:ITEMSPURCHASED", anyItem}};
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
  return customerHasRegisterSaleItems();
}

bool UpdateARCustWindow::customerHasRegisterSaleItems() {
  ULONG customer = ARC.CustomerID;
  CLEAR(CSHEADER);
  CSH.CUSTOMERID = customer;
  SET(CSH.KEYCUSTOMERID, CSH.KEYCUSTOMERID);
  for (NEXT(CSHEADER); ERRORCODE() == 0 && CSH.CUSTOMERID == customer; NEXT(CSHEADER)) {
    ULONG sale = CSH.RECORDID;
    CLEAR(CSDETAIL);
    CSD.HEADERID = sale;
    SET(CSD.KEYHEADERID, CSD.KEYHEADERID);
    for (NEXT(CSDETAIL); ERRORCODE() == 0 && CSD.HEADERID == sale; NEXT(CSDETAIL)) {
      if (!CSD.ITEMID.empty()) return true;
    }
  }
  return false;
}

// ---- items purchased ----

// The lines of the customer's invoices (voided ones too) and register sales
// that name an item, newest first.
void UpdateARCustWindow::fillItemList() {
  ItemRows.Free();
  ItemDescriptions.clear();
  // The rows show the inventory's descriptions: without the inventory the
  // list is not filled (the failed open was told) and is asked for again.
  OpenedFor inventory(ACCESS::INMASTER);
  if (!inventory.opened()) return;
  addInvoiceItems();
  addRegisterSaleItems();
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

// Register sales keep quantities and prices as floating-point numbers: the
// list shows them rounded to cents.
void UpdateARCustWindow::addRegisterSaleItems() {
  ULONG customer = ARC.CustomerID;
  CLEAR(CSHEADER);
  CSH.CUSTOMERID = customer;
  SET(CSH.KEYCUSTOMERID, CSH.KEYCUSTOMERID);
  for (NEXT(CSHEADER); ERRORCODE() == 0 && CSH.CUSTOMERID == customer; NEXT(CSHEADER)) {
    ULONG sale = CSH.RECORDID;
    CLEAR(CSDETAIL);
    CSD.HEADERID = sale;
    SET(CSD.KEYHEADERID, CSD.KEYHEADERID);
    for (NEXT(CSDETAIL); ERRORCODE() == 0 && CSD.HEADERID == sale; NEXT(CSDETAIL)) {
      if (CSD.ITEMID.empty()) continue;
      ItemRows.ITEMID = CSD.ITEMID.view();
      ItemRows.DESCRIPTION = itemDescription(CSD.ITEMID.view());
      ItemRows.TYPE = "Cash Register";
      ItemRows.Date = CSH.Date;
      ItemRows.INVOICENO = CSH.INVOICENO.view().substr(0, 20);
      ItemRows.QUANTITY = Decimal::fromDouble(CSD.QUANTITY, 2);
      ItemRows.UNITNAME = CSD.UNIT;
      ItemRows.UNITPRICE = Decimal::fromDouble(CSD.UNITPRICE, 2);
      ItemRows.TOTAL = CSD.AMOUNT.value();
      ItemRows.RECORDID = sale;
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
  CLEAR(INMASTER);
  INM.ItemID = key;
  bool found = ACCESS::INMASTER.TryFetch(INMASTERRecord::KEYITEMID) == Level::Benign;
  std::string description = found ? CLIP(INM.Description.view()) : "Not Found";
  ItemDescriptions.emplace_back(key, description);
  return description;
}

// ---- viewing the highlighted document ----

// The highlighted register sale into the CSHEADER buffer.
bool UpdateARCustWindow::fetchHighlightedSale() {
  return SaleBrowse.Choice() != 0 && SaleBrowse.UpdateViewRecord();
}

void UpdateARCustWindow::viewHighlightedDocument() {
  using namespace UpdateARCustHistoryInternal;
  int tab = QuickWindow["?SHEET2"].selected;
  if (tab == ReceiptsTab) {
    if (ReceiptBrowse.Choice() == 0 || !ReceiptBrowse.UpdateViewRecord()) return;
    CLOSEALL = 9;
    GLOBALREQUEST = 2;
    OVVIEWARRCPT();
  } else if (tab == OrdersTab || tab == QuotesTab) {
    CustomerHistoryBrowse& list = tab == OrdersTab ? OrderBrowse : QuoteBrowse;
    if (list.Choice() == 0 || !list.UpdateViewRecord()) return;
    GLOBALREQUEST = ViewRecord;
    CallProcedure(tab == OrdersTab ? "UpdateOrder" : "UpdateQuote");
  } else if (tab == ItemsTab) {
    int row = QuickWindow["?ITEMLIST"].selected;
    if (row < 1 || static_cast<std::size_t>(row) > ItemRows.records()) return;
    const ItemPurchasedRow& item = ItemRows.row(static_cast<std::size_t>(row));
    GLOBALREQUEST = 2;
    if (CLIP(item.TYPE.view()) != "AR Invoice") {
      CLEAR(CSHEADER);
      CSH.RECORDID = item.RECORDID;
      if (ACCESS::CSHEADER.TryFetch(CSH.KEYRECORDID) == Level::Benign) CallProcedure("ViewCSHeader");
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
