// GenerateAIABilling: "Create an A/R Invoice from a Draw Request". The
// draw of the job in the JCHEADER buffer becomes an unposted invoice in the
// chosen batch (a progress billing, or a line-item billing with a line per
// draw line), and in the same transaction the draw is posted: each line's
// current figures move into its prior ones, the application number moves on
// and the history row of the billed application is linked to the invoice.
// A draw that only releases retainage makes a retention billing ("Draw-Ret")
// instead, its release taken from the retention the job's posted invoices
// still hold. The user finishes or undoes it all at the end.
//
// The invoice goes to the customer the draw is addressed to (the job's
// second customer when the draw names it), for its terms, accounts, activity
// row and the retention search alike. A customer or job exempt from tax is
// not taxed. A draw that bills nothing and releases nothing makes no
// invoice, and says so. After a write that failed only Undo is offered.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "draws/entry/DrawLineCounts.h"
#include "draws/entry/DrawPercentLimits.h"
#include "draws/entry/DrawPosting.h"
#include "draws/entry/DrawPrintout.h"
#include "frame/CompanySetUp.h"
#include "frame/LogUserActivity.h"
#include "invoices/batches/BatchBillingWindow.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/DrawLineSql.h"
#include "receivables/DrawBillingFigures.h"
#include "receivables/DrawPostingFigures.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/RetentionReconciliation.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace GenerateAIABillingInternal {

const char* const Title = "Create an A/R Invoice from a Draw Request";
constexpr BYTE LineItemBilling = 1;

class ThisWindow : public BatchBillingWindow {
public:
  explicit ThisWindow(Window& window) : BatchBillingWindow("GenerateAIABilling", window, "?MOD:BATCHID", CustomerID) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("BILLINGDATE", BillingDate);
    Names.bindVariable("MOD:BATCHID", BatchID);
    Names.bindVariable("AIABILLTYPE", BillType);
    Names.bindVariable("LOC:InvoiceNo", InvoiceNo);
    Job = JCH;
    // Without the files the run reads and writes the window does not open
    // (the failed open was told).
    files_.emplace({&ACCESS::SYSTEMS, &ACCESS::JCPHASE, &ACCESS::JCHEADER, &ACCESS::ARINV, &ACCESS::ARINVB,
                    &ACCESS::ARDETB, &ACCESS::ARRETRECB, &ACCESS::JCBILLHD, &ACCESS::ARBATCH, &ACCESS::ARCUST,
                    &ACCESS::ARTCODE, &ACCESS::ARTITEM, &ACCESS::PRSTATE});
    if (!files_->opened()) return Level::Notify;
    openBillingWindow("?BILLINGDATE", "GenerateAIABilling");
    openingValues();
    return Level::Benign;
  }

  int Kill() override {
    int level = BatchBillingWindow::Kill();
    files_.reset();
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
    else if (is("?POPCALENDAR")) pickDate();
    else takeLookUp(field);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      const int field = FIELD();
      if (field == Form.number("?BILLINGDATE") && KEYCODE() != KeyCode::F2) {
        Update();
        BillingDate = EDITDATE(BillingDate, KEYCODE());
        DISPLAY(field);
        return Level::Notify;
      }
      const char* button = field == Form.number("?BILLINGDATE") ? "?POPCALENDAR" : lookUpButton(field);
      if (button) {
        POST(Event::Accepted, Form.number(button));
        return Level::Notify;
      }
    }
    return BatchBillingWindow::TAKEFIELDEVENT();
  }

private:
  USHORT batchID() const override { return static_cast<USHORT>(BatchID); }
  void takeBatchID(USHORT batch) override { BatchID = static_cast<SHORT>(batch); }

  // ---- opening ----

  void openingValues() {
    ReadCompanySetUp();
    Company = SYS;
    const ULONG addressed = Job.AIAOwner > 1 ? Job.CustomerID2 : Job.CustomerID;
    CustomerID = addressed;
    if (addressed != 0) fixCustomer(addressed);
    BillingDate = static_cast<LONG>(ThisThreadDrawPrintout().MOD.APPLICATIONDATE);
    BatchID = static_cast<SHORT>(openingBatch(Company.AIABatch));
    BillType = Company.AIABillType;
    if (linesHaveOwnIncomeAccounts()) {
      BillType = LineItemBilling;
      Form["?AIABILLTYPE:RADIO1"].disabled = true;
    }
    InvoiceNo = invoiceNumber();
    DISPLAY();
  }

  std::string invoiceNumber() const {
    switch (Job.AIAINVOICENOTYPE) {
      case 1: return CLIP(Job.AIAInvoiceNo.view());
      case 2: return std::to_string(Company.NextInvoiceNo);
      default:
        return CLIP(Job.AIAInvoiceNoPrefix.view()) +
               FORMAT(Value(static_cast<long>(std::atol(CLIP(Job.AppNo.view()).c_str()))), "@n03");
    }
  }

  bool linesHaveOwnIncomeAccounts() {
    // The database counts them; the lines are read when it cannot.
    if (const std::optional<std::size_t> counted = CountDrawLinesWhere(
            CLIP(Job.JobID.view()), DrawLineOwnIncomeAccountCondition("p."), {CLIP(Job.IncomeControl.view())})) {
      return *counted != 0;
    }
    bool own = false;
    CLEAR(JCPHASE);
    JCP.JOBID = Job.JobID;
    (void)ScanMatchingFields(JCPHASERecord::KEYJOBID, 1, {&JCP.INCOMEACCOUNT}, [&] {
      const std::string account = CLIP(JCP.INCOMEACCOUNT.view());
      own = !account.empty() && account != "0" && account != CLIP(Job.IncomeControl.view());
      return own ? ScanStep::Stop : ScanStep::Next;
    });
    return own;
  }

  // ---- look-ups ----

  void pickDate() {
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", BillingDate) == RequestCompleted) BillingDate = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY();
  }

  // ---- the run ----

  void proceed() {
    if (BatchID == 0) {
      MESSAGE("Please select an AR Invoice Batch.", "Missing Information", Icon::Asterisk);
      SELECT(Form.number("?MOD:BATCHID"));
      return;
    }
    // The posting of a repeating batch refuses a draw billing: it is told
    // now, while another batch can still be chosen.
    if (repeatingBatch()) {
      MESSAGE("Batch " + std::to_string(BatchID) + " is a repeating batch.  A Draw Billing cannot be posted as "
              "part of a|repeating batch: please select a batch that does not repeat.",
              "Draw Billing Cannot Be Posted", Icon::Exclamation);
      SELECT(Form.number("?MOD:BATCHID"));
      return;
    }
    LOGOUT(5, SYSTEMS, JCPHASE, JCHEADER, ARINV, ARINVB, ARDETB, ARRETRECB, JCBILLHD);
    if (ERRORCODE() != 0) {
      const std::string product = CLIP(GNAME.view());
      MESSAGE(product + " cannot access the necessary files to generate this invoice.  Most likely another user is "
                        "performing a posting process at this time.  Please try again later.",
              "Cannot Access Files", Icon::Exclamation);
      return;
    }
    writes_ = ToldFileSteps{};
    rememberChoices();
    if (const std::optional<std::string> batch = unpostedDrawInvoice()) {
      ROLLBACK();
      MESSAGE("You are attempting to generate a Progress Billing for|the amount of this draw.  An unposted Draw "
              "Progress Billing|already exists for this job in Invoice Batch no. " + *batch + "." +
                  "||In order to generate this billing you must first either post|or delete the above mentioned "
                  "billing from batch " + *batch + ".",
              "Draw Progress Billing Already Exists", Icon::Exclamation);
      return;
    }
    advanceJob();
    ULONG made = 0;
    Decimal amount;
    percentLimits_ = DrawPercentLimits{};
    const DrawBillingSums sums = billLines(made, amount);
    percentLimits_.tell(Title);
    if (made == 0 && !sums.released.isZero()) {
      if (!billRetention(sums.released, made, amount)) {
        ROLLBACK();
        POST(Event::CloseWindow);
        return;
      }
    }
    linkHistory(made);
    finish(made, amount, sums);
    POST(Event::CloseWindow);
  }

  bool repeatingBatch() {
    CLEAR(ARBATCH);
    ARB.BatchID = static_cast<USHORT>(BatchID);
    GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
    return ERRORCODE() == 0 && ARB.REPEATING == 1;
  }

  // A set-up that cannot be read is told with the run's other failures.
  void rememberChoices() {
    const SetUpRecord read = ReadCompanySetUpRecord();
    if (read == SetUpRecord::Unreadable) writes_.check("Getting Systems");
    if (read != SetUpRecord::Read) return;
    Company = SYS;
    if (SYS.AIABatch == BatchID && SYS.AIABillType == BillType) return;
    SYS.AIABatch = BatchID;
    SYS.AIABillType = BillType;
    PUT(SYSTEMS);
    writes_.check("Saving Systems");
    Company = SYS;
  }

  // The batch of an unposted draw invoice of the job, if there is one.
  std::optional<std::string> unpostedDrawInvoice() {
    std::optional<std::string> batch;
    CLEAR(ARINVB);
    ARIB.JobID = Job.JobID;
    (void)ScanMatching(ARINVBRecord::KEYJOBID, 1, [&] {
      if (ARIB.AIADRAW != 1) return ScanStep::Next;
      batch = CLIP(ARIB.BatchNo.view());
      return ScanStep::Stop;
    });
    return batch;
  }

  void advanceJob() {
    CLEAR(JCHEADER);
    JCH.JobID = Job.JobID;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    writes_.check("Write JCHeader Record (1)");
    if (ERRORCODE() != 0) return;
    JCHEADERRecord job = Job;
    job.AppNo = std::to_string(std::atol(CLIP(Job.AppNo.view()).c_str()) + 1);
    job.PrevAppDate = Job.LastAppDate;
    job.LastAppDate = ThisThreadDrawPrintout().MOD.APPLICATIONDATE;
    if (job.CustomerID == 0 && job.CustomerID2 == 0) job.CustomerID = CustomerID;
    JCH = job;
    PUT(JCHEADER);
    writes_.check("Write JCHeader Record (1)");
    Posted = job;
  }

  // The header a draw's invoice starts with, for the invoice customer.
  ARINVBRecord startInvoice(BYTE type) {
    CLEAR(ARINVB);
    if (!ReserveAutoNumber(ARINVB)) writes_.check("Auto-Incrementing ARInvB");
    ARINVBRecord inv = ARIB;
    inv.TYPE = type;
    inv.AIADRAW = 1;
    inv.BatchNo = std::to_string(BatchID);
    inv.CustomerID = CustomerID;
    inv.INVOICEDATE = BillingDate;
    inv.JobID = Job.JobID;
    inv.CostCode = "0000000000";
    inv.PurchaseOrderID = Job.DefaultPONumber;
    inv.IncomeAccount = Job.IncomeControl;
    inv.MEMO = Company.DEFAULTARMEMO;
    inv.PREPAID = 0;
    CLEAR(ARCUST);
    ARC.CustomerID = CustomerID;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    writes_.check("Read ARCust (2)");
    const ARCUSTRecord customer = ARC;
    inv.TAXABLE = customer.TAXEXEMPT == 1 || Job.TaxExempt == 1 ? 0 : 1;
    inv.Terms = customer.DueTerms;
    const std::string dueType = CLIP(customer.DueType.view());
    inv.DUEDATE =
        DueDateFromTerms(BillingDate, dueType.empty() ? ' ' : dueType[0], customer.DueDays).value_or(0);
    std::string account;
    CLEAR(ARBATCH);
    ARB.BatchID = static_cast<USHORT>(BatchID);
    GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
    if (ERRORCODE() == 0) account = CLIP(ARB.ARAccount.view());
    if (account.empty()) account = CLIP(customer.ARAccount.view());
    if (account.empty()) account = CLIP(Company.DefaultARAccount.view());
    inv.ARAccount = account;
    return inv;
  }

  // Every line's part in the invoice, its figures moved into the prior ones,
  // in one reading of the lines inside the run's transaction; the progress
  // or line-item invoice inserted when it bills something.
  DrawBillingSums billLines(ULONG& made, Decimal& amount) {
    const bool lineItems = BillType == LineItemBilling;
    InvoiceType kind = lineItems ? InvoiceType::TimeAndMaterial : InvoiceType::ProgressBilling;
    ARINVBRecord inv = startInvoice(TypeByte(kind));
    const DrawPosting& flags = ThisThreadDrawPosting();
    const bool releaseOnly = flags.DrawHasRetentionRelease == 1 && flags.DrawHasCurrentBilling == 0;
    DrawBillingSums sums;
    int textAnswer = 0;  // 0 not asked, 1 yes, 2 no
    std::vector<ULONG> written;
    CLEAR(JCPHASE);
    JCP.JOBID = Job.JobID;
    ScanResult scan = ScanMatchingFields(JCPHASERecord::KEYJOBID, 1, lineItems ? lineItemFields() : lineFields(), [&] {
      const JCPHASERecord& l = JCP;
      const Decimal stored = l.CURRENTSTOREDMATERIAL;
      if (lineItems) {
        const bool text = l.TEXTFLAG == 1 && !CLIP(l.TEXT.view()).empty();
        if (text && textAnswer == 0) {
          textAnswer = MESSAGE("This draw has text line items. Would you like to |create text line items on your "
                               "invoice to match?",
                               "Confirm Creation of Text Lines", Icon::Question, "&Yes|&No");
        }
        if (!Decimal(l.CURRENTBILLED).isZero() || !Decimal(l.CURRENTRETAINAGE).isZero() || !stored.isZero()) {
          written.push_back(insertMoneyLine(inv, l, stored));
        } else if (text && textAnswer == 1) {
          written.push_back(insertTextLine(inv, l));
        }
      }
      const bool withheld = DrawRetainageWithheld(l.CONTRACTAMOUNT, DrawLineBilled(l.CURRENTBILLED, stored),
                                                  l.CURRENTRETAINAGE);
      AddDrawLineToBilling(sums, l.CONTRACTAMOUNT, l.CURRENTBILLED, stored, l.CURRENTRETAINAGE);
      moveLine(stored, withheld || (releaseOnly && !Decimal(l.CURRENTRETAINAGE).isZero()));
    });
    if (scan.failed()) writes_.check("Writing JCPhase (1)");
    inv.AMOUNT = sums.billed;
    inv.RETENTION = DrawBillingRetention(sums);
    inv.PERCENTBILLED = DrawPercentBilled(sums.billed, Job.Billed, Job.CurrentContract).toDouble();
    inv.Description = DATE(Job.AIAEndDate).empty()
                          ? std::string()
                          : "Work completed thru " + FORMAT(Value(static_cast<long>(Job.AIAEndDate)), "@d02");
    if (Job.AIAINVOICENOTYPE == 2) takeInvoiceNumber();
    inv.InvoiceNo = CLIP(InvoiceNo.view()).substr(0, 15);
    tax(inv, lineItems);
    if (Decimal(inv.AMOUNT).isZero()) {
      dropInvoice(inv.InvoiceID, written);
      return sums;
    }
    ARIB = inv;
    ADD(ARINVB);
    writes_.check("Inserting ARInvB (3)");
    made = inv.InvoiceID;
    amount = inv.AMOUNT;
    return sums;
  }

  // What the billing reads of a line and writes back: a long draw's lines
  // are mostly their texts, which a progress billing does not take.
  static const FieldsRead& lineFields() {
    static const FieldsRead fields{&JCP.CONTRACTAMOUNT,   &JCP.STOREDTOTRANSFER, &JCP.PRIORBILLED,
                                   &JCP.CURRENTBILLED,    &JCP.PRIORSTOREDMATERIALS, &JCP.CURRENTSTOREDMATERIAL,
                                   &JCP.PRIORQUANTITY,    &JCP.CURRENTQUANTITY,  &JCP.PRIORRETAINAGE,
                                   &JCP.CURRENTRETAINAGE, &JCP.PRIORAMOUNTDUE,   &JCP.CURRENTAMOUNTDUE,
                                   &JCP.LASTBILLED,       &JCP.LASTSTOREDMATERIAL, &JCP.LASTQUANTITY,
                                   &JCP.LASTRETAINAGE,    &JCP.LASTAMOUNTDUE};
    return fields;
  }
  // The same with what a line-item billing's invoice lines take.
  static const FieldsRead& lineItemFields() {
    static const FieldsRead fields = [] {
      FieldsRead f = lineFields();
      f.insert(f.end(), {&JCP.TEXTFLAG, &JCP.TEXT, &JCP.PHASENUMBER, &JCP.DESCRIPTION, &JCP.INCOMEACCOUNT});
      return f;
    }();
    return fields;
  }

  void takeInvoiceNumber() {
    const SetUpRecord read = ReadCompanySetUpRecord();
    if (read == SetUpRecord::Unreadable) writes_.check("Getting Systems");
    if (read != SetUpRecord::Read) return;
    // Another user's billing may have taken the number shown.
    InvoiceNo = std::to_string(SYS.NextInvoiceNo);
    SYS.NextInvoiceNo = SYS.NextInvoiceNo + 1;
    PUT(SYSTEMS);
    writes_.check("Saving Systems");
  }

  // The taxes of the job's tax code on the amount billed, none for an
  // exempt customer or job; a line-item billing adds them to its amount.
  void tax(ARINVBRecord& inv, bool lineItems) {
    inv.TaxCode = Job.TaxCode;
    const Decimal beforeTaxes = inv.AMOUNT;
    if (inv.TAXABLE == 1) {
      InvoiceWindowAmounts window;
      TaxByCode(inv, window, InvoiceForm::Billing);
    } else {
      for (auto* t : {&inv.TAX1, &inv.Tax2, &inv.Tax3, &inv.Tax4, &inv.Tax5}) *t = Decimal();
      inv.TAXRATE1 = inv.TaxRate2 = inv.TaxRate3 = 0;
    }
    inv.AMOUNT = beforeTaxes;
    inv.RETENTIONRATE = TaxRateOf(inv.RETENTION, beforeTaxes);
    if (lineItems) {
      const Decimal taxes[5] = {inv.TAX1, inv.Tax2, inv.Tax3, inv.Tax4, inv.Tax5};
      inv.PRETAXAMOUNT = beforeTaxes;
      inv.AMOUNT = DrawLineItemInvoiceAmount(beforeTaxes, taxes);
    } else {
      inv.PRETAXAMOUNT = Decimal();
    }
  }

  // The line after every line of the file, so that the invoice's lines
  // keep the draw's order wherever the invoice is shown or printed.
  ULONG insertLine(const ARINVBRecord& inv, const ARDETBRecord& line) {
    const ULONG sequence = SequenceNoAfterAllLines();
    if (sequence == 0) writes_.check("Reading ARDetB");
    CLEAR(ARDETB);
    if (!ReserveAutoNumber(ARDETB)) writes_.check("Auto-Incrementing ARDetB");
    const ULONG id = ARDB.DETAILID;
    ARDB = line;
    ARDB.DETAILID = id;
    ARDB.INVOICEID = inv.InvoiceID;
    ARDB.SEQUENCENO = sequence;
    ADD(ARDETB);
    writes_.check("Inserting ARDetB");
    return id;
  }

  ULONG insertMoneyLine(const ARINVBRecord& inv, const JCPHASERecord& l, const Decimal& stored) {
    ARDETBRecord line{};
    line.ItemID = "Phase " + CLIP(l.PHASENUMBER.view());
    line.Description = CLIP(l.DESCRIPTION.view()).substr(0, 150);
    const std::string account = CLIP(l.INCOMEACCOUNT.view());
    line.IncomeAccount = account.empty() || account == "0" ? CLIP(inv.IncomeAccount.view()) : account;
    line.QUANTITY = Decimal(1);
    const Decimal billed = DrawLineBilled(l.CURRENTBILLED, stored);
    line.UNITPRICE = billed;
    line.AMOUNT = billed;
    line.TOTALAMOUNT = billed;
    if (!Decimal(l.CONTRACTAMOUNT).isZero()) {
      const DrawLinePercents p = DrawInvoiceLinePercents(l.CONTRACTAMOUNT, l.CURRENTBILLED, l.PRIORBILLED);
      line.CONTRACTAMOUNT = l.CONTRACTAMOUNT;
      const std::string label = DrawPercentLimits::lineLabel(l.PHASENUMBER.view());
      percentLimits_.keep(line.CURRENTPERCENT, p.current, label);
      percentLimits_.keep(line.PRIORPERCENT, p.prior, label);
      percentLimits_.keep(line.PERCENTCOMPLETE, p.complete, label);
    }
    line.TAXABLE = 1;
    return insertLine(inv, line);
  }

  ULONG insertTextLine(const ARINVBRecord& inv, const JCPHASERecord& l) {
    ARDETBRecord line{};
    line.TEXTFLAG = 1;
    line.TEXT = l.TEXT;
    return insertLine(inv, line);
  }

  void dropInvoice(ULONG invoiceID, const std::vector<ULONG>& lines) {
    for (ULONG id : lines) {
      CLEAR(ARDETB);
      ARDB.DETAILID = id;
      GET(ARDETB, ARDETBRecord::KEYDETAILID);
      if (ERRORCODE() == 0) DELETE(ARDETB);
      writes_.check("Deleting ARInvB");
    }
    CLEAR(ARINVB);
    ARIB.InvoiceID = invoiceID;
    ReleaseAutoNumber(ARINVB);
  }

  // The current line's figures into its prior ones; its retainage too when
  // withheld (a release of a draw that also bills work stays current).
  void moveLine(const Decimal& stored, bool retainageMoves) {
    JCP.STOREDTOTRANSFER = Decimal();
    TakeDrawLinePostingFigures(JCP, PostDrawLine(DrawLinePostingFiguresOf(JCP), stored, retainageMoves));
    PutFields(JCPHASE, lineFields());
    writes_.check("Writing JCPhase (1)");
  }

  // The retention billing of a release, spread over the retention the
  // job's posted invoices of the customer still hold. False (told, nothing
  // to keep) when they hold less than the release.
  bool billRetention(const Decimal& release, ULONG& made, Decimal& amount) {
    ARINVBRecord inv = startInvoice(TypeByte(InvoiceType::RetentionBilling));
    inv.InvoiceNo = "Draw-Ret";
    inv.AMOUNT = release;
    std::vector<std::int64_t> positions;
    std::vector<Decimal> open;
    CLEAR(ARINV);
    ARI.CustomerID = CustomerID;
    ScanResult scan = ScanMatching(ARINVRecord::KEYCUSTOMERID, 1, [&] {
      if (CLIP(ARI.JobID.view()) != CLIP(Job.JobID.view())) return;
      positions.push_back(POSITION(ARINV));
      open.push_back(InvoiceOpenRetention(ARI));
    });
    if (scan.failed()) writes_.check("Saving ARInv");
    const RetentionRelease spread = ReleaseRetention(open, release);
    if (!spread.left.isZero()) {
      MESSAGE("The program is attempting to create a Retention Payment Invoice |to release retention in the amount "
              "of " + CLIP(EDITCURRENCY(release, "Amount", "")) + "; however, |the total amount of retention "
              "currently available for reconciliation |is only " + CLIP(EDITCURRENCY(spread.available, "Amount", "")) +
                  ".  This process will now be stopped.  |Please select less retention for payment and try again.",
              "Invoice Creation Process Stopped", Icon::Asterisk);
      return false;
    }
    ARIB = inv;
    ADD(ARINVB);
    writes_.check("Inserting ARInvB (3)");
    for (std::size_t i = 0; i < positions.size(); ++i) {
      if (spread.shares[i].isZero()) continue;
      GET(ARINV, positions[i]);
      writes_.check("Saving ARInv");
      ARI.RetentionToBePosted = spread.shares[i];
      PUT(ARINV);
      writes_.check("Saving ARInv");
      CLEAR(ARRETRECB);
      if (!ReserveAutoNumber(ARRETRECB)) writes_.check("Saving ARRetRecB");
      ARRRB.InvoiceID = inv.InvoiceID;
      ARRRB.Amount = spread.shares[i];
      ARRRB.InvoiceReconciled = ARI.InvoiceID;
      ADD(ARRETRECB);
      writes_.check("Saving ARRetRecB");
    }
    made = inv.InvoiceID;
    amount = release;
    return true;
  }

  void linkHistory(ULONG invoiceID) {
    const long billed = std::atol(CLIP(Posted.AppNo.view()).c_str()) - 1;
    CLEAR(JCBILLHD);
    JCBH.JOBID = Job.JobID;
    bool found = false;
    (void)ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
      if (JCBH.AppNo != billed) return ScanStep::Next;
      found = true;
      return ScanStep::Stop;
    });
    if (!found) return;
    JCBH.BILLED = 1;
    JCBH.INVOICEPOSTED = 0;
    JCBH.InvoiceID = invoiceID;
    PUT(JCBILLHD);
    writes_.check("Saving JCBillHd");
  }

  void finish(ULONG made, const Decimal& amount, const DrawBillingSums& sums) {
    std::string question;
    if (made != 0) {
      question = "A billing for " + CLIP(LEFT(FORMAT(Value(amount), "@n$-20.2"))) + " has been created in|" +
                 "AR Invoice Batch number " + std::to_string(BatchID) + ".|" + paymentDueNote(sums);
    } else {
      question = "The draw bills nothing and releases no retainage: no invoice was created.|";
    }
    question += "Do you wish to finish or undo this process?";
    const bool finished = MESSAGE(question, "Confirm Invoice Creation", Icon::Question,
                                  writes_.failed() ? "&Undo" : "&Finish|&Undo") == 1 &&
                          !writes_.failed();
    if (!finished) {
      ROLLBACK();
      MESSAGE("Billing creation has been cancelled and the draw figures|have been restored.", "Undo Completed",
              Icon::Asterisk);
      return;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Committing the draw billing", Title);
      return;
    }
    Job = Posted;
    MESSAGE("The billing has been completed successfully and the draw figures|have been moved from the Current "
            "column to the Prior column.",
            "Process Comple");
    if (GLO.LOGUSERACTIVITY == 2 && made != 0) {
      customerName(CustomerID);
      (void)LogUserActivity("AR Contractor Draw Request",
                            "Created draw #" + std::to_string(std::atol(CLIP(Posted.AppNo.view()).c_str()) - 1) +
                                " for job " + CLIP(Job.JobID.view()) + ", customer (" + std::to_string(CustomerID) +
                                ") " + CLIP(CustomerName.view()) + " for " +
                                CLIP(LEFT(FORMAT(Value(amount), "@n$-18.2"))));
    }
  }

  // A progress or line-item billing is the application's current payment
  // due plus its retention; when it is not, the clerk is told why before
  // finishing.
  static std::string paymentDueNote(const DrawBillingSums& sums) {
    if (sums.billed.isZero()) return "";
    const Decimal currentPayment = ThisThreadDrawPrintout().MOD.CURRENTPAYMENT;
    const Decimal beyond = DrawPaymentDueBeyondBilling(sums, currentPayment);
    if (beyond.isZero()) return "";
    const auto money = [](const Decimal& d) { return CLIP(LEFT(FORMAT(Value(d), "@n$-20.2"))); };
    std::string note = "|The billing less its retention of " + money(DrawBillingRetention(sums)) +
                       " differs by " + money(beyond) + " from the application's|current payment due of " +
                       money(currentPayment) + ".";
    if (!sums.released.isZero())
      note += "  The retainage released (" + money(sums.released) + ") stays on the draw|for a retention billing.";
    return note + "||";
  }

  JCHEADERRecord Job{};
  JCHEADERRecord Posted{};
  SYSTEMSRecord Company{};
  ULONG CustomerID = 0;
  LONG BillingDate = 0;
  SHORT BatchID = 0;
  BYTE BillType = 0;
  STRING<20> InvoiceNo;
  std::optional<OpenedFor> files_;
  // Each write of the run: a failure is told and kept, so that the user is
  // offered only Undo at the end.
  ToldFileSteps writes_;
  // The percentages of the invoice's lines kept at their fields' limits.
  DrawPercentLimits percentLimits_;
};

}  // namespace GenerateAIABillingInternal

void GenerateAIABilling() {
  using namespace GenerateAIABillingInternal;
  Window form("zunar$zunaraia", "GENERATEAIABILLING$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(GenerateAIABilling);

}  // namespace kv
