/*
 * Drives a saved-format form from opening to closing, with the global ARLIMITS record as the one
 * working copy that the controls, checks, saves and reports share. Init opens the files, primes or
 * keeps the record, opens the window and applies the lock last. Events then pass through the TAKE
 * methods, where the derived form's Own hooks can end handling before the frame's shared controls
 * are tried. OK and Save and Print both store the form's lists, run its checks and write the
 * record, or only selected fields when another user holds the lock. Kill removes an abandoned
 * insert's rows before the files close.
 */
#include "reports/formats/FormatFormWindow.h"

#include <algorithm>

#include "platform/data/ErrorClass.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatLookups.h"
#include "reports/formats/FormatRows.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace {

// The buttons a user other than the owner of a locked format may press.
constexpr std::string_view ButtonsLeftToOthers[] = {"?OK", "?Cancel", "?Help", "?SavePrint", "?SaveView"};

// The controls of the customer and job ranges, shown by the options.
constexpr std::string_view CustomerRange[] = {"?ARL:CUSTOMERFROM:PROMPT", "?ARL:CUSTOMERFROM", "?LookupCustomerFrom",
                                              "?ARL:CUSTOMERTO:PROMPT",   "?ARL:CUSTOMERTO",   "?LookupCustomerTo"};
constexpr std::string_view JobRange[] = {"?ARL:JOBFROM:PROMPT", "?ARL:JobFrom", "?LookupJobFrom",
                                         "?ARL:JOBTO:PROMPT",   "?ARL:JobTo",   "?LookupJobTo"};
constexpr std::string_view AccountRange[] = {"?ARL:REFFROM:PROMPT", "?ARL:REFFROM", "?LookupAccountFrom",
                                             "?ARL:REFTO:PROMPT",   "?ARL:REFTO",   "?LookupAccountTo"};

// Case and trailing blanks do not count: "ann  " and "ANN" are the same user.
bool sameUser(std::string_view a, std::string_view b) { return UPPER(CLIP(a)) == UPPER(CLIP(b)); }

// Whether a job entry reads as empty: blank, or the number 0.
bool noJob(const STRING<10>& job) { return job.empty() || TRIM(job.view()) == "0"; }

}  // namespace

FormatFormWindow::FormatFormWindow(std::string_view procedure, Window& window, NextTabStopClass& navigation,
                                   std::vector<unsigned char>& savedFormat)
    : FrameWindowManager(procedure), FormWindow(window), navigation_(navigation), savedFormat_(savedFormat) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
}

int FormatFormWindow::Init() {
  if (int level = InitFrame()) return level;
  FirstField = FormWindow.number("?ARL:ReportTitle");
  AddItem(FormWindow.number("?Cancel"), RequestCancelled);
  // A format is saved and its fields checked against these files: without
  // them the form does not open (the failed open was told).
  if (!openFiles()) return Level::Notify;
  HistoryKey = KeyCode::CtrlQuote;
  // The buffer is held by reference and belongs to the caller, so the last saved format can
  // outlive this form.
  AddHistoryFile(savedFormat_);
  registerHistory();
  AddUpdateFile(RELATE::ARLIMITS);
  OkControl = FormWindow.number("?OK");
  // A view skips PRIMEUPDATE and has nothing to lose, so Cancel asks nothing.
  if (Request == ViewRecord) {
    CanInsert = CanChange = CanDelete = false;
    CancelAsks = false;
  } else if (PRIMEUPDATE() != Level::Benign) {
    return Level::Notify;
  }
  FormatRecord format(ARL);
  // Comes before fillOwners and applyLock: a locked format with a blank owner becomes the current
  // user's and is not treated as locked by another.
  if (format.Owner().empty()) format.Owner() = UserID.view();
  fillOwners();
  OpenFrameWindow(FormWindow, &Names);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpLetterCase({Use("?ARL:ReportTitle")}, "DEF");
  (*window)[Use("?ARL:ReportTitle")].alerts.insert(KeyCode::MouseRight);
  for (auto [entry, button] : {std::pair{"?ARL:CUSTOMERFROM", "?LookupCustomerFrom"},
                               {"?ARL:CUSTOMERTO", "?LookupCustomerTo"}, {"?ARL:JobFrom", "?LookupJobFrom"},
                               {"?ARL:JobTo", "?LookupJobTo"}, {"?ARL:REFFROM", "?LookupAccountFrom"},
                               {"?ARL:REFTO", "?LookupAccountTo"}}) {
    LookupKey(entry, button);
  }
  // The range controls follow the options already in the record, so this waits until the window is
  // open and the record is primed.
  ShowCustomerRange();
  ShowJobRange();
  EnableAccounts();
  FormOpened();
  SetUpHelp(HelpTopic());
  // Runs after EnableAccounts and FormOpened so that the lock has the last word on what is
  // disabled.
  applyLock();
  SetUpNavigation(navigation_, {OkControl});
  DISPLAY();
  return Level::Benign;
}

// Request tells an abandoned insert from a saved one: Save and Print turns it into ChangeRecord
// once the record is on file, and the rows then stay.
int FormatFormWindow::Kill() {
  // A cancelled insert leaves nothing under the number it gives back: the
  // rows the list editors made for it would belong to the next format that
  // takes the number.
  bool cancelledInsert = OriginalRequest == InsertRecord && Request == InsertRecord && Response != RequestCompleted;
  // Needs the list file open and ARL still holding the format's ID, so it runs ahead of the base
  // Kill and the resets below. filesOpened_ is false when Init stopped at the files.
  if (cancelledInsert && filesOpened_) DeleteFormatRows(ARL.LimitID);
  int level = FrameWindowManager::Kill();
  // The global may still hold a format ID or an account filter from this form, which must not
  // reach whatever reads it next.
  REPORTFILTER = "";
  // Closes in the reverse of the order openFiles opened them.
  files_.reset();
  formats_.reset();
  filesOpened_ = false;
  return level;
}

int FormatFormWindow::Ask() {
  switch (Request) {
    case InsertRecord: FormWindow.title = InsertTitle() + "  (New)"; break;
    case ChangeRecord: FormWindow.title = ChangeTitle() + "  (" + CLIP(ARL.ReportTitle.view()) + ")"; break;
    case ViewRecord: FormWindow.title = "View Record"; break;
    default: break;
  }
  return FrameWindowManager::Ask();
}

void FormatFormWindow::PRIMEFIELDS() {
  // Kind defaults come first, so the owner set after them cannot be overwritten by a form's
  // defaults.
  PrimeKindDefaults();
  ARL.USERID = UserID.view();
}

// The base class goes first, then the form's own hook, then the frame's buttons, and last the
// shared controls. A nonzero level ends the chain, so a form can replace the frame's handling of a
// control by returning Level::Notify.
int FormatFormWindow::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  int control = ACCEPTED();
  if (int level = OwnAccepted(control)) return level;
  if (control == Use("?SavePrint")) SaveAndPrint();
  else if (control == Use("?SaveView")) SaveAndView();
  else if (control == Use("?LoadDefaults")) LoadDefaults();
  else if (control == Use("?Help")) PRESSKEY(KeyCode::F1);
  else if (!takeSharedAccepted(control)) return Level::Benign;
  return Level::Benign;
}

int FormatFormWindow::TAKECOMPLETED() {
  if (Request == InsertRecord || Request == ChangeRecord) {
    // The choices must be in the record before CheckBeforeOk looks at it.
    StoreOwnLists();
    if (!CheckBeforeOk()) return Level::Notify;
    // Another user's OK ends here without the base completion, so the owner, the modify date and
    // the saved mark are not stamped for him.
    if (lockedByOther_) {
      if (!saveWhatOthersChanged()) return Level::Notify;
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
    }
    FormatRecord format(ARL);
    format.ModifyDate() = TODAY();
    // A new format is saved under the current user, whatever the owner list shows.
    if (Request == InsertRecord) format.Owner() = UserID.view();
    format.SavedByForms() = 1;
  }
  int level = FrameWindowManager::TAKECOMPLETED();
  // Response is tested because the base completion can refuse the save, and the old list rows must
  // then survive.
  if (Response == RequestCompleted && (Request == InsertRecord || Request == ChangeRecord)) dropRowsOfDefaults();
  return level;
}

// A deleted format takes its list rows with it, in one transaction.
int FormatFormWindow::DELETEACTION() {
  if (Primary->Me.Errors().Message(Msg::ConfirmDelete, Primary->Me.Name()) != Button::OK) return Level::Cancel;
  // Both files join the transaction, so that a failure in either one can be undone for both.
  LOGOUT(5, ARLIMITS, LIMLIST);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Deleting ARLimits");
    return Level::Notify;
  }
  // Rows go first, and if that fails the format itself is not tried. Either failure rolls back, so
  // no format is left without its rows.
  if (!DeleteFormatRows(ARL.LimitID) || Primary->Delete(false) != Level::Benign) {
    ROLLBACK();
    return Level::Notify;
  }
  COMMIT();
  if (ERRORCODE() == 0) return Level::Benign;
  MESSAGE(CLIP(ERROR()) + " Deleting ARLimits");
  return Level::Notify;
}

// The list rows Load Defaults let go go only once the format they belonged
// to is saved: a Cancel keeps them.
void FormatFormWindow::dropRowsOfDefaults() {
  // The flag falls only when the deletion succeeds; after a failure the next save tries again.
  if (!rowsLetGo_) return;
  if (DeleteFormatRows(ARL.LimitID)) rowsLetGo_ = false;
}

int FormatFormWindow::TAKESELECTED() {
  int control = FIELD();
  if (int level = OwnSelected(control)) return level;
  // Entering an empty upper end copies the lower one: From 120 and To 0 give To 120, a range of
  // one customer.
  if (control == Use("?ARL:CUSTOMERTO") && ARL.CUSTOMERTO == 0) {
    ARL.CUSTOMERTO = ARL.CUSTOMERFROM;
    DISPLAY(control);
  } else if (control == Use("?ARL:JobTo") && noJob(ARL.JobTo)) {
    ARL.JobTo = ARL.JobFrom.view();
    DISPLAY(control);
  } else if (std::any_of(std::begin(AccountRange), std::end(AccountRange),
                         [&](std::string_view use) { return control != 0 && control == Use(use); })) {
    // Set as soon as an account control is selected, ahead of any look-up started from it. The
    // test for a nonzero control matters because Use answers 0 for a control the window lacks.
    REPORTFILTER = ReceivableAccounts;
  }
  return FrameWindowManager::TAKESELECTED();
}

int FormatFormWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey) {
    int control = FIELD();
    if (KEYCODE() == KeyCode::F2) {
      for (const auto& [entry, button] : lookupKeys_) {
        if (entry == control) {
          // Posting the button's own event sends F2 down the same path as a click.
          POST(Event::Accepted, Use(button));
          return Level::Notify;
        }
      }
    }
    for (const DateControls& d : dateFields_) {
      if (d.entry == control && KEYCODE() != KeyCode::F2) {
        // Takes in what is typed on the screen first, so that the key moves the date the user sees
        // and not the last stored one.
        Update();
        *d.date = EDITDATE(*d.date, KEYCODE());
        DISPLAY(control);
        return Level::Notify;
      }
    }
    if (KEYCODE() == KeyCode::MouseRight && control == Use("?ARL:ReportTitle")) {
      LetterCasePopup(control);
      return Level::Notify;
    }
  }
  // The form's hook sees only what the F2, date and right-click handling above did not consume.
  if (int level = OwnFieldEvent()) return level;
  return FrameWindowManager::TAKEFIELDEVENT();
}

// ---- the frame's buttons ----

void FormatFormWindow::SaveAndPrint() {
  if (Request == ViewRecord) return;
  Update();
  // Lists are stored before the checks and the write, as in TAKECOMPLETED, so both see the current
  // choices.
  StoreOwnLists();
  if (!CheckBeforeSaveAndPrint()) return;
  if (!writeForSaveAndPrint()) return;
  // A locked format's rows stay, since another user may change only the fields left to him.
  if (!lockedByOther_) dropRowsOfDefaults();
  // The format ID travels to the report in this global, and readFormatAgain takes it from there
  // afterwards, so RunReport has to leave it in place.
  REPORTFILTER = std::to_string(ARL.LimitID);
  bool ran = RunReport();
  AfterReportRequest(ran);
  // The form goes on editing after the report, so the record is fetched anew and not assumed to
  // have survived the run.
  readFormatAgain();
}

void FormatFormWindow::SaveAndView() {
  // The mode is a global and must be set before SaveAndPrint starts the report.
  AgingHistoryViewMode = SaveAndViewMode();
  SaveAndPrint();
}

void FormatFormWindow::LoadDefaults() {
  // The answer is the number of the button, so 1 is Yes; any other answer leaves the record as it
  // was.
  if (MESSAGE("Are you sure you want to replace the displayed|limits with default limits?",
              "Confirm Loading Default Limits", Icon::Question, "&Yes|&No") != 1) {
    return;
  }
  // The ID and title are the only fields the frame carries across the CLEAR. The ID must stay,
  // because the format on file and its list rows hang on it.
  ULONG limitId = ARL.LimitID;
  STRING<40> title = ARL.ReportTitle;
  LoadingDefaults();
  CLEAR(ARLIMITS);
  ARL.LimitID = limitId;
  ARL.ReportTitle = title;
  PrimeKindDefaults();
  ARL.USERID = UserID.view();
  // Only marks the rows; dropRowsOfDefaults deletes them after a successful save.
  rowsLetGo_ = true;
  ShowCustomerRange();
  ShowJobRange();
  EnableAccounts();
  DefaultsLoaded();
  DISPLAY();
}

// ---- the shared controls ----

int FormatFormWindow::Use(std::string_view use) const { return FormWindow.number(use); }

void FormatFormWindow::Show(std::initializer_list<std::string_view> uses, bool shown) {
  for (std::string_view use : uses) {
    // Names the window lacks are passed over, so forms without these controls can share the same
    // calls.
    if (Control* c = FormWindow.find(use)) c->hidden = !shown;
  }
}

void FormatFormWindow::Enable(std::initializer_list<std::string_view> uses, bool enabled) {
  for (std::string_view use : uses) {
    // Under another user's lock a disabled control stays disabled even when enabling is asked for,
    // so changing an option cannot undo applyLock. A request to disable works in either case.
    if (Control* c = FormWindow.find(use)) c->disabled = !enabled || (lockedByOther_ && c->disabled);
  }
}

// Option 1 shows the range, 2 the list button, and any other value hides both.
void FormatFormWindow::ShowCustomerRange() {
  for (std::string_view use : CustomerRange) Show({use}, ARL.SELECTEDCUSTOMERS == 1);
  Show({"?EditCustomerList"}, ARL.SELECTEDCUSTOMERS == 2);
}

void FormatFormWindow::ShowJobRange() {
  for (std::string_view use : JobRange) Show({use}, ARL.SELECTEDJOBS == 1);
  Show({"?EditJobList"}, ARL.SELECTEDJOBS == 2);
}

// Account entries are greyed and not hidden, and any nonzero option enables them.
void FormatFormWindow::EnableAccounts() {
  for (std::string_view use : AccountRange) Enable({use}, ARL.SELECTEDREF != 0);
}

void FormatFormWindow::ShowBarColor() {
  // A colour of 0 or less counts as none chosen and gives a fill of -1, so 0 does not paint the
  // box black.
  if (Control* box = FormWindow.find("?BarColor")) box->fill = ARL.BarColor > 0 ? ARL.BarColor : -1;
}

void FormatFormWindow::ShowPortraitAndBars() {
  // These defaults go into the record, not just onto the screen, so the next full save keeps them.
  if (ARL.ORIENTATION.empty()) ARL.ORIENTATION = "P";
  if (ARL.BarColor == 0) ARL.BarColor = DefaultBarColor;
  ShowBarColor();
}

void FormatFormWindow::LookupKey(std::string_view entry, std::string_view button) {
  int control = Use(entry);
  // A form lacking either the entry or the button registers nothing, and F2 is not alerted there.
  if (!control || !Use(button)) return;
  FormWindow[control].alerts.insert(KeyCode::F2);
  lookupKeys_.push_back({control, std::string(button)});
}

void FormatFormWindow::DateField(std::string_view entry, std::string_view calendar, DATE& date) {
  int control = Use(entry);
  if (!control) return;
  LookupKey(entry, calendar);
  for (int key : DateKeys()) FormWindow[control].alerts.insert(key);
  // Keeps the address of the date, so the field passed in must live as long as this form. The
  // calendar number is 0 when the window has no such button.
  dateFields_.push_back({control, Use(calendar), &date});
}

// Customers, jobs and accounts: typed values are looked up when the user
// leaves the entry (not while OK accepts every field), the look-up buttons
// open the pick lists, and the list buttons the list editors.
bool FormatFormWindow::takeSharedAccepted(int control) {
  auto is = [&](std::string_view use) { return control == Use(use); };
  bool checking = !FormWindow.acceptingAll();
  for (const DateControls& d : dateFields_) {
    if (d.calendar != control) continue;
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", *d.date);
    // A cancelled calendar leaves the date alone.
    if (calendar.Response == RequestCompleted) *d.date = calendar.SelectedDate;
    DISPLAY();
    return true;
  }
  if (is("?ARL:SELECTEDCUSTOMERS")) {
    ShowCustomerRange();
  } else if (is("?ARL:SELECTEDJOBS")) {
    ShowJobRange();
  } else if (is("?ARL:SELECTEDREF")) {
    EnableAccounts();
  } else if (is("?ARL:CUSTOMERFROM")) {
    // A rejected customer puts the user back in the entry and counts as handled, leaving before
    // the common DISPLAY. The To, job and account entries do the same.
    if (checking && !CheckTypedCustomer(ARL.CUSTOMERFROM)) return SELECT(control), true;
    if (ARL.CUSTOMERTO == 0) ARL.CUSTOMERTO = ARL.CUSTOMERFROM;
  } else if (is("?ARL:CUSTOMERTO")) {
    if (checking && !CheckTypedCustomer(ARL.CUSTOMERTO)) return SELECT(control), true;
  } else if (is("?LookupCustomerFrom")) {
    if (PickCustomer(ARL.CUSTOMERFROM)) DISPLAY();
    // Posted so that the picked customer goes through the entry's own check and fills an empty To.
    POST(Event::Accepted, Use("?ARL:CUSTOMERFROM"));
  } else if (is("?LookupCustomerTo")) {
    PickCustomer(ARL.CUSTOMERTO);
  } else if (is("?ARL:JobFrom") || is("?ARL:JobTo")) {
    // A reference, so the check and any change it makes act on the end that was accepted.
    STRING<10>& job = is("?ARL:JobFrom") ? ARL.JobFrom : ARL.JobTo;
    if (checking && !CheckTypedJob(job, FormWindow, control)) return SELECT(control), true;
    // Only a blank To is filled here; a "0" is left until TAKESELECTED, where noJob counts it as
    // empty too.
    if (is("?ARL:JobFrom") && FromJobFillsTo() && ARL.JobTo.empty()) ARL.JobTo = ARL.JobFrom.view();
  } else if (is("?LookupJobFrom") || is("?LookupJobTo")) {
    // The entry is checked again as if the user had left it.
    bool from = is("?LookupJobFrom");
    PickJob(from ? ARL.JobFrom : ARL.JobTo);
    POST(Event::Accepted, Use(from ? "?ARL:JobFrom" : "?ARL:JobTo"));
  } else if (is("?ARL:REFFROM") || is("?ARL:REFTO")) {
    DECIMAL<15, 2>& account = is("?ARL:REFFROM") ? ARL.REFFROM : ARL.REFTO;
    if (checking && !CheckTypedAccount(account)) return SELECT(control), true;
  } else if (is("?LookupAccountFrom")) {
    PickAccount(ARL.REFFROM);
  } else if (is("?LookupAccountTo")) {
    PickAccount(ARL.REFTO);
  } else if (is("?EditCustomerList") || is("?EditJobList")) {
    // The list editor takes no arguments: the globals tell it whose list and which kind of row to
    // edit.
    JOBFIELD = "ARLimits";
    REPORTFILTER = is("?EditCustomerList") ? "CustomerID" : "JobID";
    CallProcedure("UpdateLimList");
  } else if (is("?CustomerUD") || is("?JobUD")) {
    JOBFIELD = "ARLimits";
    DECIMALVARIABLE = Decimal(ARL.LimitID);
    REPORTFILTER = is("?CustomerUD") ? "ARCustUD" : "JCHeaderUD";
    CallProcedure("BrowseLimListUD");
  } else if (is("?BarColor")) {
    // The colour goes out and comes back in the same global, and is taken over only when the
    // procedure answers true.
    DECIMALVARIABLE = Decimal(static_cast<long>(ARL.BarColor));
    if (CallProcedure("ReadabilityBars")) ARL.BarColor = static_cast<LONG>(Decimal(DECIMALVARIABLE).toInt64());
    ShowBarColor();
  } else {
    // Tells TAKEACCEPTED that the control is not one of the shared ones; nothing is redrawn.
    return false;
  }
  DISPLAY();
  return true;
}

// ---- set-up ----

bool FormatFormWindow::openFiles() {
  formats_.emplace(RELATE::ARLIMITS);
  // Leaves filesOpened_ false, so Kill will not try to delete rows.
  if (!formats_->opened()) return false;
  std::vector<FILEMANAGER*> files{&ACCESS::LIMLIST, &ACCESS::USERFILE, &ACCESS::ARCUST, &ACCESS::JCHEADER,
                                  &ACCESS::GLMASTER};
  for (FILEMANAGER* own : OwnFiles()) files.push_back(own);
  files_.emplace(files);
  filesOpened_ = files_->opened();
  return filesOpened_;
}

// The owner's drop list: the users, in ID order, and the owner when no
// user of that ID is left.
void FormatFormWindow::fillOwners() {
  Control* owners = FormWindow.find("?ARL:USERID");
  if (!owners) return;
  owners->choices.clear();
  owners->choiceValues.clear();
  bool ownerListed = false;
  // Clearing the record and setting on the key starts the reading at the first user. This
  // overwrites the shared USERFILE record.
  CLEAR(USERFILE);
  SET(USR.KEYUSERID);
  while (true) {
    NEXT(USERFILE);
    // Any read error ends the list, the end of the file included.
    if (ERRORCODE() != 0) break;
    std::string user = CLIP(USR.USERID.view());
    owners->choices.push_back(user);
    owners->choiceValues.push_back(user);
    ownerListed = ownerListed || sameUser(user, ARL.USERID.view());
  }
  if (!ownerListed && !ARL.USERID.empty()) {
    owners->choices.push_back(CLIP(ARL.USERID.view()));
    owners->choiceValues.push_back(CLIP(ARL.USERID.view()));
  }
}

// Every control bound to a field of the format takes its value back from
// the last format this form saved (Ctrl+').
void FormatFormWindow::registerHistory() {
  for (const Control& c : FormWindow.controls()) {
    std::string_view use = c.use();
    if (!use.starts_with("?ARL:") && !use.starts_with("?arl:")) continue;
    // Cuts the five-character prefix, so "?ARL:JobFrom" looks up "JobFrom".
    int index = ARLIMITS.layout().fieldIndex(use.substr(5));
    // Layout indexes start at 0 and history field numbers at 1, so index 0 registers as 1. A
    // negative index means the name is no field of the format.
    if (index >= 0) AddHistoryField(c.number(), index + 1);
  }
}

// Another user looks at a locked format and may run it; he changes only
// what the kind leaves him.
void FormatFormWindow::applyLock() {
  // Worked out once, from the record as opened, so picking another owner on the screen does not
  // change who holds the lock.
  lockedByOther_ = ARL.LOCKED == 1 && !sameUser(ARL.USERID.view(), UserID.view());
  if (!lockedByOther_) return;
  std::vector<std::string_view> allowed(std::begin(ButtonsLeftToOthers), std::end(ButtonsLeftToOthers));
  for (std::string_view use : ControlsLeftToOthers()) allowed.push_back(use);
  for (Control& c : FormWindow.controls()) {
    bool left = std::any_of(allowed.begin(), allowed.end(),
                            [&](std::string_view use) { return UPPER(use) == UPPER(c.use()); });
    // Only disables; a control that was already disabled is not turned on by being in the allowed
    // list.
    if (!left) c.disabled = true;
  }
}

bool FormatFormWindow::saveWhatOthersChanged() {
  // The edits are set aside because the GET replaces ARL with the record on file. Only the allowed
  // fields are then laid over it, so whatever else changed on screen is dropped and the owner's
  // stored values stay.
  ARLIMITSRecord edited = ARL;
  GET(ARLIMITS, ARL.KEYLIMITID);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Reading ARLimits");
    // Puts the user's edits back, so the open form still shows them after a failed read.
    ARL = edited;
    return false;
  }
  bool changed = false;
  for (std::string_view name : FieldsLeftToOthers()) {
    int index = ARLIMITS.layout().fieldIndex(name);
    if (index < 0) continue;
    const FieldDecl& field = ARLIMITS.layout().fields()[static_cast<std::size_t>(index)];
    Value wanted = field.at(&edited).get();
    // Values are compared as text, and equal ones are skipped so that they do not cause a write.
    if (wanted.toString() == ARLIMITS.field(static_cast<std::size_t>(index)).get().toString()) continue;
    ARLIMITS.field(static_cast<std::size_t>(index)).set(wanted);
    changed = true;
  }
  // Nothing to write counts as success, and the caller goes on to complete or print.
  if (!changed) return true;
  return ACCESS::ARLIMITS.Update() == Level::Benign;
}

bool FormatFormWindow::writeForSaveAndPrint() {
  FormatRecord(ARL).SavedByForms() = 1;
  if (lockedByOther_) return saveWhatOthersChanged();
  if (Request == InsertRecord) {
    // After a failed insert Request stays InsertRecord, so a new try inserts again and a Cancel
    // still lets Kill remove the rows.
    if (Primary->Insert() != Level::Benign) return false;
    // The format is on file now: OK changes it, Cancel keeps it.
    Request = ChangeRecord;
    return true;
  }
  return Primary->Update() == Level::Benign;
}

void FormatFormWindow::readFormatAgain() {
  CLEAR(ARLIMITS);
  // The leading "0" keeps std::stoul from throwing on a blank filter: "57" reads as "057", giving
  // 57, and blank reads as "0", giving 0.
  ARL.LimitID = static_cast<ULONG>(std::stoul("0" + TRIM(REPORTFILTER.view())));
  ACCESS::ARLIMITS.TryFetch(ARL.KEYLIMITID);
  // The fetched record may hold other options than the screen shows, so the dependent controls are
  // set again.
  ShowCustomerRange();
  ShowJobRange();
  EnableAccounts();
  ShowBarColor();
  DISPLAY();
}

}  // namespace kv
