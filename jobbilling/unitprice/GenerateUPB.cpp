// GenerateUPB: "Create A/R and A/P Invoices". The current figures of the
// unit-price job in the JCHEADER buffer become one unposted AR invoice in
// the chosen batch (a time-and-material invoice with a line per billed line,
// or a progress billing of the total), one unposted subcontract voucher per
// billed line whose cost record names a vendor, in the chosen AP batch, and
// every line's current figures move into its prior ones, the moved figures
// kept on the line so that deleting the invoice in the batch list can give
// them back and delete the vouchers that carry the invoice's ID.
//
// The run is one transaction: a failed write leaves nothing written. A job
// with an unposted unit-price billing, found by the job whatever its
// customer, is not billed again, so the figures the batch list's undo needs
// are never overwritten; a run with nothing current to bill writes nothing.
// A user who may only read the receivables module is refused.
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchBillingWindow.h"
#include "invoices/batches/BatchInvoices.h"
#include "jobbilling/JobBillingShared.h"
#include "jobbilling/unitprice/UnitPriceShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/APBATCH.h"
#include "platform/dictionary/APINVB.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/TermsDates.h"
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace GenerateUPBInternal {

const char* const Title = "Create A/R and A/P Invoices";

// A line with figures in the billing in progress.
bool hasCurrent(const JCPHASERecord& line) {
  return !Decimal(line.CURRENTBILLED).isZero() || !Decimal(line.CURRENTQUANTITY).isZero();
}

// What the run made, for its closing message.
struct RunResult {
  std::string existingBatch;  // the batch of an unposted unit-price billing of the job, which stops the run
  bool nothingToBill = false;
  std::string refusal;  // why the invoice's amount would not fit its field, which stops the run
  ULONG invoiceID = 0;
  int vouchers = 0;
};

class ThisWindow : public BatchBillingWindow {
public:
  explicit ThisWindow(Window& window)
      : BatchBillingWindow("GenerateUPB", window, "?ARBATCHID", UnitPriceBillingState().CUSTOMERID) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    UnitPriceHandOff& state = UnitPriceBillingState();
    Names.bindVariable("ARBATCHID", ARBatchID);
    Names.bindVariable("APBATCHID", state.APBATCHID);
    Names.bindVariable("INVOICETYPE", InvoiceType);
    Names.bindVariable("LOC:GENERATEAPINVOICES", GenerateAPInvoices);
    Names.bindVariable("APB:DESCRIPTION", APBatchDescription);
    Job = JCH;
    if (!Files.failure.empty()) {
      TellWriteFailure(Files.failure, Title);
      return Level::Notify;
    }
    openBillingWindow("?APBATCHID", "html/AR_Unit_Price_Billing.htm");
    openingValues();
    return Level::Benign;
  }

  int Kill() override {
    int level = BatchBillingWindow::Kill();
    JCH = Job;
    return level;
  }

  int TAKEACCEPTED() override {
    int level = BatchBillingWindow::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    const auto is = [&](const char* use) { return field == Form.number(use); };
    Update();
    if (is("?OKBUTTON")) proceed();
    else if (is("?CALLLOOKUP:3")) lookUpAPBatch();
    else if (is("?LOC:GENERATEAPINVOICES")) enableAPBatch();
    else if (is("?APBATCHID")) checkAPBatch();
    else takeLookUp(field);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      const int field = FIELD();
      const char* button = field == Form.number("?APBATCHID") ? "?CALLLOOKUP:3" : lookUpButton(field);
      if (button) {
        POST(Event::Accepted, Form.number(button));
        return Level::Notify;
      }
    }
    return BatchBillingWindow::TAKEFIELDEVENT();
  }

private:
  USHORT batchID() const override { return ARBatchID; }
  void takeBatchID(USHORT batch) override { ARBatchID = batch; }
  void customerNotOnFile() override { CustomerName = ""; }

  // ---- opening ----

  void openingValues() {
    Company = SYSTEMSRecord{};
    if (ReadCompanySetUpRecord() == SetUpRecord::Read) Company = SYS;
    UnitPriceHandOff& state = UnitPriceBillingState();
    if (Job.CustomerID != 0) {
      fixCustomer(Job.CustomerID);
    } else if (state.CUSTOMERID != 0) {
      customerName(state.CUSTOMERID);
    }
    ARBatchID = openingBatch(Company.AIABatch);
    if (state.APBATCHID != 0) apBatchDescription(state.APBATCHID);
    InvoiceType = TypeByte(kv::InvoiceType::TimeAndMaterial);
    GenerateAPInvoices = 1;
    enableAPBatch();
  }

  void enableAPBatch() {
    const bool on = GenerateAPInvoices != 0;
    for (const char* use : {"?APBATCHID:PROMPT", "?APBATCHID", "?CALLLOOKUP:3", "?APB:DESCRIPTION"}) {
      Form[use].disabled = !on;
    }
    DISPLAY();
  }

  bool apBatchDescription(USHORT batch) {
    CLEAR(APBATCH);
    APB.BATCHID = batch;
    GET(APBATCH, APBATCHRecord::KEYBATCHID);
    if (ERRORCODE() != 0) {
      APBatchDescription = "";
      return false;
    }
    APBatchDescription = APB.DESCRIPTION.view();
    return true;
  }

  // ---- look-ups ----

  void lookUpAPBatch() {
    UnitPriceHandOff& state = UnitPriceBillingState();
    CLEAR(APBATCH);
    APB.BATCHID = state.APBATCHID;
    if (pick("SelectUPBAPBatch")) {
      state.APBATCHID = APB.BATCHID;
      APBatchDescription = APB.DESCRIPTION.view();
    } else {
      SELECT(Form.number("?APBATCHID"));
    }
    DISPLAY();
  }

  void checkAPBatch() {
    const USHORT batch = UnitPriceBillingState().APBATCHID;
    if (batch == 0 || apBatchDescription(batch)) {
      DISPLAY();
      return;
    }
    lookUpAPBatch();
  }

  // ---- the run ----

  // Whether a line with current figures has a subcontractor to pay: the
  // run then needs an AP batch.
  bool anySubcontractLine() {
    for (const JCPHASERecord& line : UnitPriceLines(Job.JobID.view(), JCPHASERecord::KEYJOBID)) {
      if (!hasCurrent(line)) continue;
      std::optional<JCCOSTRecord> cost = UnitPriceCostRecord(Job.JobID.view(), line.CostCode.view());
      if (cost && cost->VendorID != 0) return true;
    }
    return false;
  }

  void proceed() {
    const UnitPriceHandOff& state = UnitPriceBillingState();
    if (ARBatchID == 0) {
      SELECT(Form.number("?ARBATCHID"));
      return;
    }
    if (GenerateAPInvoices != 0 && state.APBATCHID == 0 && anySubcontractLine()) {
      SELECT(Form.number("?APBATCHID"));
      return;
    }
    // An invoice without a customer would be taken for one a program left
    // behind; the customer is asked for first.
    if (Job.CustomerID == 0 && state.CUSTOMERID == 0) {
      SELECT(Form.number("?CUSTOMERID"));
      return;
    }
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (MESSAGE("This procedure will create an Invoice in an Accounts Receivable |invoice batch.  In conjuction with "
                "this process, Korvane will |move the current billing figures for this job from the 'This |Billing' "
                "column to the 'Previous Billings' column.  Do you |wish to continue with this process?",
                "Confirm Invoice Creation", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    // The payables invoices are opened only when the run writes one, so that
    // a company without payables bills its unit prices all the same; their
    // manager makes the file when the company has none yet.
    WritesVouchers = GenerateAPInvoices != 0 && anySubcontractLine();
    std::vector<File*> written{&SYSTEMS, &ARINVB, &ARDETB, &JCPHASE};
    std::optional<OpenedFor> voucherFile;
    if (WritesVouchers) {
      voucherFile.emplace(ACCESS::APINVB);
      if (!voucherFile->opened()) return;
      written.push_back(&APINVB);
    }
    RunResult result;
    const std::string failure = RunInOneTransaction("unit-price billing", written, [&] { bill(result); });
    if (!failure.empty()) {
      TellWriteFailure(failure + "|Nothing was billed and no figure was moved.", Title);
      return;
    }
    if (!result.existingBatch.empty()) {
      TellUnitPriceBillingExists(result.existingBatch);
      return;
    }
    if (!result.refusal.empty()) {
      MESSAGE(result.refusal + "|No invoice was created and no figure was moved.", "Amount Too Large",
              Icon::Exclamation);
      return;
    }
    if (result.nothingToBill) {
      MESSAGE("There is nothing current to bill on this job: no invoice was created and no figure was moved.",
              "Nothing to Bill", Icon::Exclamation);
      return;
    }
    finish(result);
    POST(Event::CloseWindow);
  }

  // The whole run, inside its transaction.
  void bill(RunResult& result) {
    if (std::optional<std::string> batch = UnpostedUnitPriceBillingBatch(Job.JobID.view())) {
      result.existingBatch = *batch;
      return;
    }
    bool failed = false;
    const std::vector<JCPHASERecord> lines = UnitPriceLines(Job.JobID.view(), JCPHASERecord::KEYJOBID, &failed);
    if (failed) CheckBillingStep("Getting JCPhase");
    Decimal amount;
    for (const JCPHASERecord& line : lines) amount += Decimal(line.CURRENTBILLED);
    if (amount.isZero()) {
      result.nothingToBill = true;
      return;
    }
    using Amount = decltype(ARIB.AMOUNT);
    if (!Amount::holds(amount)) {
      result.refusal = TooLargeForField("The invoice's Amount", amount.textAtMost(Amount::places), Amount::digits,
                                        Amount::places);
      return;
    }
    rememberBatch();
    ARINVBRecord inv = startInvoice();
    result.invoiceID = inv.InvoiceID;
    for (const JCPHASERecord& line : lines) {
      if (hasCurrent(line)) {
        if (IsInvoiceType(InvoiceType, kv::InvoiceType::TimeAndMaterial)) insertLine(inv, line);
        if (WritesVouchers && insertVoucher(inv, line)) ++result.vouchers;
      }
      // Every line keeps what this billing moved (nothing on a line
      // without current figures), so that deleting the billing gives
      // exactly that back.
      MoveUnitPriceLineToPrior(line.RECORDID);
    }
    completeInvoice(inv, amount);
    ARIB = inv;
    if (ACCESS::ARINVB.TryInsert() != Level::Benign) CheckBillingStep("Inserting ARInvB (3)");
  }

  void rememberBatch() {
    const SetUpRecord read = ReadCompanySetUpRecord();
    if (read == SetUpRecord::Unreadable) CheckBillingStep("Getting Systems");
    if (read != SetUpRecord::Read) return;
    Company = SYS;
    if (SYS.AIABatch == static_cast<SHORT>(ARBatchID)) return;
    SYS.AIABatch = static_cast<SHORT>(ARBatchID);
    PUT(SYSTEMS);
    CheckBillingStep("Saving Systems");
    Company = SYS;
  }

  ULONG billedCustomer() const {
    return Job.CustomerID != 0 ? Job.CustomerID : UnitPriceBillingState().CUSTOMERID;
  }

  ARINVBRecord startInvoice() {
    const std::optional<ARCUSTRecord> customer = BillingCustomer(billedCustomer());
    if (!customer) throw BillingFailed{"Customer " + std::to_string(billedCustomer()) + " is not on file"};
    BillingCompany company{Company, BatchARAccount(ARBatchID)};
    ARINVBRecord inv = NewBillingInvoice(*customer, ARBatchID, TODAY(), company);
    inv.IncomeAccount = Job.IncomeControl;
    if (Job.TaxExempt == 1) inv.TAXABLE = 0;
    return inv;
  }

  void insertLine(const ARINVBRecord& inv, const JCPHASERecord& line) {
    CLEAR(ARDETB);
    ARDB.ItemID = "Phase " + std::string(line.PHASENUMBER.view());
    ARDB.Description = std::string(line.DESCRIPTION.view().substr(0, 150));
    const std::string account = CLIP(line.INCOMEACCOUNT.view());
    ARDB.IncomeAccount = account.empty() ? CLIP(inv.IncomeAccount.view()) : account;
    ARDB.QUANTITY = Decimal(line.CURRENTQUANTITY);
    ARDB.UnitName = line.UNITNAME.view();
    ARDB.UNITPRICE = Decimal(line.UNITPRICE);
    ARDB.AMOUNT = line.CURRENTBILLED;
    ARDB.TOTALAMOUNT = line.CURRENTBILLED;
    InsertBillingLine(inv.InvoiceID);
  }

  // The line's subcontract voucher when its cost record names a vendor;
  // whether one was written.
  bool insertVoucher(const ARINVBRecord& inv, const JCPHASERecord& line) {
    bool failed = false;
    const std::optional<JCCOSTRecord> cost = UnitPriceCostRecord(Job.JobID.view(), line.CostCode.view(), &failed);
    if (failed) CheckBillingStep("Getting JCCost");
    if (!cost || cost->VendorID == 0) return false;
    CLEAR(APVENDOR);
    APV.VendorID = cost->VendorID;
    GET(APVENDOR, APVENDORRecord::KEYVENDORID);
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) CheckBillingStep("Getting APVendor");
    // A vendor not on file pays by the company's accounts with no terms
    // and no retainage of its own.
    const APVENDORRecord vendor = ERRORCODE() == 0 ? APV : APVENDORRecord{};
    const LONG today = TODAY();
    const Decimal amount =
        SubcontractVoucherAmount(line.UNITPRICE, cost->UnitCost, line.CURRENTQUANTITY, line.CURRENTBILLED);
    const std::string dueType = CLIP(vendor.DueType.view());
    CLEAR(APINVB);
    if (ACCESS::APINVB.TryPrimeAutoInc() != Level::Benign) CheckBillingStep("Auto-Incrementing APInvB");
    APIB.BatchNo = std::to_string(UnitPriceBillingState().APBATCHID);
    APIB.VendorID = cost->VendorID;
    APIB.EntryDate = today;
    APIB.Type = "S";
    APIB.InvoiceNo = std::string(UnitPriceOptionsName);
    APIB.InvoiceDate = today;
    APIB.Status = "O";
    APIB.DueDate = PayablesDueDateFromTerms(today, dueType.empty() ? ' ' : dueType[0], vendor.DueDays,
                                            vendor.CutoffDay);
    APIB.JobID = Job.JobID;
    APIB.CostCode = std::string(line.CostCode.view().substr(0, 14));
    APIB.Quantity = line.CURRENTQUANTITY;
    APIB.Retainage =
        SubcontractRetainage(amount, SubcontractRetainagePercent(cost->RetainagePercent, vendor.RetainagePercent));
    APIB.Description = "Invoice created from AR Unit Price Billing";
    APIB.Amount = amount;
    APIB.ARBilledAmount = line.CURRENTBILLED;
    APIB.InvoiceFlag = vendor.InvoiceFlag;
    APIB.ARInvoiceID = inv.InvoiceID;
    APIB.APAccount = FirstAccount({vendor.APAccount.view(), Company.APControlAccount.view()});
    APIB.SubcontractAccount =
        FirstAccount({vendor.SubcontractAccount.view(), Company.SubcontractsPayableAccount.view()});
    if (ACCESS::APINVB.TryInsert() != Level::Benign) CheckBillingStep("Inserting APInvB");
    return true;
  }

  void completeInvoice(ARINVBRecord& inv, const Decimal& amount) {
    inv.AMOUNT = amount;
    inv.TYPE = InvoiceType;
    inv.PERCENTBILLED = UnitPriceBillingPercentBilled(amount, Job.Billed, Job.CurrentContract);
    if (Job.DefaultAIARetainage != 0) {
      inv.RETENTIONRATE = Job.DefaultAIARetainage;
      inv.RETENTION = UnitPriceBillingRetention(amount, Job.DefaultAIARetainage);
    }
    inv.AIADRAW = 0;
    inv.UNITPRICEBILLING = 1;
    inv.JobID = Job.JobID;
    inv.CostCode = "0000000000";
    inv.InvoiceNo = std::string(UnitPriceOptionsName).substr(0, 15);
    inv.IncomeAccount = Job.IncomeControl;
    inv.TAXRATE1 = inv.TaxRate2 = inv.TaxRate3 = 0;
    inv.TAX1 = Decimal();
    inv.Tax2 = Decimal();
    inv.Tax3 = Decimal();
    inv.PRETAXAMOUNT = amount;
  }

  void finish(const RunResult& result) {
    const std::string batch = std::to_string(ARBatchID);
    const std::string apBatch = std::to_string(UnitPriceBillingState().APBATCHID);
    std::string text = "A Unit Price Billing has been created in AR Invoice Batch|# " + batch + ".";
    if (result.vouchers == 1) {
      text += "  Also, an invoice has been created in AP Invoice|Batch #" + apBatch + ".";
    } else if (result.vouchers > 1) {
      text += "  Also, " + std::to_string(result.vouchers) + " invoices have been created in AP Invoice|Batch #" +
              apBatch + ".";
    }
    MESSAGE(text, "Process Complete");
  }

  BillingFiles Files{&SYSTEMS, &JCHEADER, &JCPHASE, &JCCOST, &ARCUST, &ARBATCH, &ARINVB, &ARDETB, &APBATCH, &APVENDOR};
  JCHEADERRecord Job{};
  SYSTEMSRecord Company{};
  USHORT ARBatchID = 0;
  BYTE InvoiceType = TypeByte(kv::InvoiceType::TimeAndMaterial);
  BYTE GenerateAPInvoices = 1;
  bool WritesVouchers = false;
  STRING<25> APBatchDescription;
};

}  // namespace GenerateUPBInternal

void GenerateUPB() {
  using namespace GenerateUPBInternal;
  Window form("zunar$zunarupb", "GENERATEUPB$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(GenerateUPB);

}  // namespace kv
