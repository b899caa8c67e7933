// LimitReprintInvoices: "Select Invoices to Reprint", the reprint of the
// posted invoices of the customer in the ARCUST buffer, narrowed by invoice
// dates, numbers and jobs. The ranges typed last are offered again, and the
// entries typed before are remembered for the range fields; the check boxes
// start off, and a reprint never gives numbers. The window keeps off the
// screen while the reprint runs.
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "invoices/printing/DateEntries.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace LimitReprintInvoicesInternal {

// Dates and check boxes are bound straight to Ranges, while the invoice and job bounds and the
// customer text are bound to fixed-length strings beside it. Init loads both from the remembered
// choices, TAKEACCEPTED keeps them in step with the screen, and print() copies the strings back
// into Ranges before it hands the run over.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("LimitReprintInvoices"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // Runs before the window opens, so that the bound variables already hold the remembered ranges
    // and the customer text when the controls first show them.
    startingValues();
    Names.bindVariable("LOC:CustomerName", CustomerName);
    Names.bindVariable("SELECTEDDATES", Ranges.SelectedDates);
    Names.bindVariable("DATEFROM", Ranges.DateFrom);
    Names.bindVariable("DATETO", Ranges.DateTo);
    Names.bindVariable("SELECTEDINVOICES", Ranges.SelectedInvoices);
    Names.bindVariable("InvoiceFrom", InvoiceFrom);
    Names.bindVariable("InvoiceTo", InvoiceTo);
    Names.bindVariable("SELECTEDJOBS", Ranges.SelectedJobs);
    Names.bindVariable("JobFrom", JobFrom);
    Names.bindVariable("JobTo", JobTo);
    // JCHEADER must be open before a job entry can be checked. When the files do not open, Init
    // leaves here and no window is shown.
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    RememberEntries({"?InvoiceFrom", "?InvoiceTo", "?JobFrom", "?JobTo"});
    // These control numbers stay 0 until Init reaches this point. TAKEACCEPTED and TAKEFIELDEVENT
    // compare ACCEPTED() and FIELD() with them to find out which control is meant.
    datesCheck = window->number("?SELECTEDDATES");
    numbersCheck = window->number("?SELECTEDINVOICES");
    jobsCheck = window->number("?SELECTEDJOBS");
    dateGroup = window->number("?DATEGROUP");
    numberGroup = window->number("?NUMBERGROUP");
    jobFrom = window->number("?JobFrom");
    jobTo = window->number("?JobTo");
    jobFromLookup = window->number("?CALLLOOKUP");
    jobToLookup = window->number("?CALLLOOKUP:2");
    dateFrom = window->number("?DATEFROM");
    dateTo = window->number("?DATETO");
    dateFromCalendar = window->number("?CALENDAR");
    dateToCalendar = window->number("?CALENDAR:2");
    printButton = window->number("?PRINT");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    // The keys alerted on the two date fields come back as AlertKey events, which TAKEFIELDEVENT
    // passes to TakeDateEntryKey.
    AlertDateEntry(*window, dateFrom);
    AlertDateEntry(*window, dateTo);
    (*window)[jobFrom].alerts.insert(KeyCode::F2);
    (*window)[jobTo].alerts.insert(KeyCode::F2);
    SetUpHelp("LimitReprintInvoices");
    // startingValues() has set the three check boxes to 0, so this first call greys out every
    // range control.
    enableGroups();
    return Level::Benign;
  }

  // Keeps the frame's level as the result and lets the files go after the frame has finished. When
  // Init left before openFiles(), the optional is empty and the reset does nothing.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    // A level other than 0 means that the frame has settled the event, so none of the branches
    // below runs.
    if (level) return level;
    int field = ACCEPTED();
    // Must come before the branches: enableGroups(), checkJob() and print() read the bound
    // variables, not the screen.
    Update();
    if (field == datesCheck || field == numbersCheck || field == jobsCheck) enableGroups();
    else if (field == jobFrom) checkJob(JobFrom, jobFrom);
    else if (field == jobTo) checkJob(JobTo, jobTo);
    else if (field == jobFromLookup) lookUpJob(JobFrom, jobFrom);
    else if (field == jobToLookup) lookUpJob(JobTo, jobTo);
    else if (field == dateFromCalendar) PickDate(Ranges.DateFrom, dateFrom);
    else if (field == dateToCalendar) PickDate(Ranges.DateTo, dateTo);
    else if (field == printButton) print();
    return Level::Benign;
  }

  // Keys handled here end with Level::Notify and do not reach the frame's handler; all other field
  // events are passed on to it.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      int field = FIELD();
      if (field == dateFrom || field == dateTo) {
        // Brings in the date as typed so far, because the bound date is what the key is applied
        // to.
        Update();
        bool from = field == dateFrom;
        TakeDateEntryKey(KEYCODE(), from ? Ranges.DateFrom : Ranges.DateTo, field,
                         from ? dateFromCalendar : dateToCalendar);
        return Level::Notify;
      }
      if ((field == jobFrom || field == jobTo) && KEYCODE() == KeyCode::F2) {
        // F2 takes the same road as the lookup button, through TAKEACCEPTED to lookUpJob(): from
        // the first job field it presses ?CALLLOOKUP, from the second ?CALLLOOKUP:2.
        POST(Event::Accepted, field == jobFrom ? jobFromLookup : jobToLookup);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The OpenedFor object stands for the open files and lives in files_ until Kill() resets it.
  bool openFiles() {
    files_.emplace({&ACCESS::ARCUST, &ACCESS::JCHEADER});
    return files_->opened();
  }

  void startingValues() {
    // RememberedChoices() gives a copy, so nothing typed in this window changes the remembered
    // ranges unless print() is reached.
    Ranges = RememberedChoices().Reprint;
    // The bounds themselves stay. Remembered with the box ticked and InvoiceFrom "1200", the range
    // comes back unticked with "1200" still in the field, ready once the box is ticked again.
    Ranges.SelectedDates = Ranges.SelectedInvoices = Ranges.SelectedJobs = 0;
    InvoiceFrom = Ranges.InvoiceFrom;
    InvoiceTo = Ranges.InvoiceTo;
    JobFrom = Ranges.JobFrom;
    JobTo = Ranges.JobTo;
    // CLIP takes off the trailing blanks of the fixed-length name: ID 1207 with "Hill Supply"
    // gives "(1207) Hill Supply".
    CustomerName = "(" + std::to_string(ARC.CustomerID) + ") " + CLIP(ARC.CustomerName.view());
    // Kept apart from the ARCUST buffer, so that print() asks for the customer the window was
    // opened on, even if the buffer has moved since.
    Customer = ARC.CustomerID;
  }

  // A range counts as chosen at the value 1. Dates and numbers are switched through their group
  // controls, the job range through its two fields and two lookup buttons one by one.
  void enableGroups() {
    (*window)[dateGroup].disabled = Ranges.SelectedDates != 1;
    (*window)[numberGroup].disabled = Ranges.SelectedInvoices != 1;
    for (int control : {jobFrom, jobTo, jobFromLookup, jobToLookup})
      (*window)[control].disabled = Ranges.SelectedJobs != 1;
  }

  // A blank job is left alone, and so is one found in JCHEADER under its key. Any error of the
  // GET, not just a missing record, opens the job list.
  void checkJob(STRING<10>& job, int entry) {
    if (CLIP(job.view()).empty()) return;
    CLEAR(JCHEADER);
    JCH.JobID = job.view();
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() != 0) lookUpJob(job, entry);
  }

  void lookUpJob(STRING<10>& job, int entry) {
    CLEAR(JCHEADER);
    JCH.JobID = job.view();
    GLOBALREQUEST = SelectRecord;
    // Set before the call, so that a RequestCompleted left by an earlier window cannot pass for a
    // choice made in this one.
    GLOBALRESPONSE = RequestCancelled;
    // The chosen job is read from the JCHEADER buffer. If the list could not be called or was left
    // without a choice, the entry keeps what was typed and gets the focus back.
    if (CallProcedure("BROWSEJCHEADER") && GLOBALRESPONSE == RequestCompleted) job = JCH.JobID.view();
    else SELECT(entry);
    DISPLAY(entry);
  }

  // The order counts: the ranges must be complete before they are remembered and copied into the
  // run, and the options, the request code and the customer must all be set before the print
  // driver is called.
  void print() {
    Ranges.InvoiceFrom = CLIP(InvoiceFrom.view());
    Ranges.InvoiceTo = CLIP(InvoiceTo.view());
    Ranges.JobFrom = CLIP(JobFrom.view());
    Ranges.JobTo = CLIP(JobTo.view());
    // The whole set is read and written back with just Reprint replaced, so the remembered sort
    // and date-change values are kept.
    RememberedPrintChoices remembered = RememberedChoices();
    remembered.Reprint = Ranges;
    Remember(remembered);
    PrintOptions& options = ThisThreadPrintRun().Options;
    options.Reprint = Ranges;
    options.AssignInvoiceNumber = 'N';
    // 9999 with two decimals is 99.99, the code that RequestKindOf() answers with Reprint.
    DECIMALVARIABLE = Decimal::fromScaled(ReprintRequestCents, 2);
    GLOBALREPORTLIMIT = static_cast<LONG>(Customer);
    Form.hide();
    CallProcedure("ARINVOICESERVER");
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  ReprintRanges Ranges;
  STRING<60> CustomerName;
  // What the entry fields are bound to; Ranges holds the same bounds as std::string, clipped by
  // print().
  STRING<20> InvoiceFrom, InvoiceTo;
  STRING<10> JobFrom, JobTo;
  ULONG Customer = 0;
  std::optional<OpenedFor> files_;
  int datesCheck = 0, numbersCheck = 0, jobsCheck = 0, dateGroup = 0, numberGroup = 0, jobFrom = 0, jobTo = 0,
      jobFromLookup = 0, jobToLookup = 0, dateFrom = 0, dateTo = 0, dateFromCalendar = 0, dateToCalendar = 0,
      printButton = 0;
};

}  // namespace LimitReprintInvoicesInternal

void LimitReprintInvoices() {
  using namespace LimitReprintInvoicesInternal;
  Window Form("zunar$zunarinv", "LIMITREPRINTINVOICES$WINDOW");
  // The manager keeps a reference to Form, so Form has to be declared first and thereby outlive
  // it.
  ThisWindow manager(Form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(LimitReprintInvoices);

}  // namespace kv
