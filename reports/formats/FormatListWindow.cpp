/*
 * Shows the saved report formats of one kind and turns buttons and keys into work on the
 * highlighted one. RunFormatList builds the window and its manager; Init opens the files, sets up
 * the list, opens the window and then looks up the control numbers that later code compares with.
 * Keys are posted as button presses, so TAKEACCEPTED is where they meet the mouse clicks. An
 * action loads the highlighted row into the global ARL buffer, which the family's form, the report
 * and the row functions then work on. Whatever must survive such a call is copied out of ARL
 * first.
 */
#include "reports/formats/FormatListWindow.h"

#include <string>

#include "frame/PrintDestinationPopup.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/MEMLIMIT.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatRows.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace {

// The family's form, the one procedure the list's actions call by number.
constexpr int FormatForm = 1;
constexpr int AltI = KeyCode::Alt + 'I';
}  // namespace

// Family and window are held by reference and must outlive the manager. The kind is copied into a
// member because setUpList hands the list a reference to it as the range value.
FormatListWindow::FormatListWindow(const FormatFamily& family, Window& window)
    : FrameWindowManager(family.procedure), family_(family), window_(window) {
  RemembersPosition = true;
  names_.bindVariable("LOC:LOCATOR", locatorText_);
  kind_ = family.kind;
}

// The control members are 0 until findControls has run, so whatever uses them comes after it. A
// nonzero level from InitFrame is passed on before anything is opened.
int FormatListWindow::Init() {
  if (int level = InitFrame()) return level;
  if (family_.beforeOpening) family_.beforeOpening();
  // The list deletes formats with their rows: without its files it does
  // not open (the failed open was told).
  if (!openFiles()) return Level::Notify;
  setUpList();
  OpenFrameWindow(window_, &names_);
  findControls();
  FirstField = list_;
  AddItem(closeButton_, RequestCompleted);
  // A family without a view mode loses the View button; the second test covers a layout that has
  // none.
  if (!family_.viewMode && viewButton_) (*window)[viewButton_].hidden = true;
  RememberEntries({"?LOC:LOCATOR"});
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(family_.helpTopic);
  for (int key : {KeyCode::F10, AltI}) window->alert(key);
  (*window)[list_].alerts.insert(KeyCode::Insert);
  (*window)[printButton_].alerts.insert(KeyCode::MouseRight);
  // Needs the button numbers, and has to come before the first FETCH so that the filter already
  // applies to the first rows read.
  if (GLOBALREPORTLIMIT != 0) limitToOneFormat();
  browse_.InitSortHeader();
  browse_.FETCH();
  SELECT(list_);
  return Level::Benign;
}

// The base class finishes before the files go, and they go in reverse order of opening. After a
// failed open one or both are still empty, which reset accepts.
int FormatListWindow::Kill() {
  int level = FrameWindowManager::Kill();
  files_.reset();
  formats_.reset();
  return level;
}

int FormatListWindow::Run(int number, int request) {
  if (number != FormatForm) return RequestCancelled;
  // A list opened for viewing changes nothing.
  if (Request == ViewRecord) return RequestCancelled;
  // The form gets its request and gives its answer through globals. The response is preset to
  // cancelled, so a form that sets none counts as cancelled.
  GLOBALREQUEST = static_cast<BYTE>(request);
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(family_.form);
  return GLOBALRESPONSE;
}

int FormatListWindow::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  int field = ACCEPTED();
  // Accepting the list itself does the same as Change.
  if (field == list_ || field == changeButton_) ChangeFormat();
  else if (field == insertButton_) AddFormat();
  else if (field == deleteButton_) DeleteFormat();
  else if (field == duplicateButton_) Duplicate();
  else if (field == favoriteButton_) AddToFavorites();
  else if (field == printButton_) Print();
  else if (field == viewButton_) View();
  else if (field == helpButton_) PRESSKEY(KeyCode::F1);
  return Level::Benign;
}

int FormatListWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::AlertKey) {
    int key = KEYCODE();
    int button = key == KeyCode::F10 ? closeButton_ : key == AltI ? insertButton_ : 0;
    if (button && !(*window)[button].hidden) {
      // Posting instead of calling AddFormat directly sends the key through TAKEACCEPTED, base
      // class checks included.
      POST(Event::Accepted, button);
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

int FormatListWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey) {
    if (FIELD() == list_ && KEYCODE() == KeyCode::Insert && !(*window)[insertButton_].hidden) {
      POST(Event::Accepted, insertButton_);
      return Level::Notify;
    }
    // A right click on Print asks for the destination first; a plain click prints at once.
    if (FIELD() == printButton_ && KEYCODE() == KeyCode::MouseRight) {
      printPopup();
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// ---- set-up ----

bool FormatListWindow::openFiles() {
  formats_.emplace(RELATE::ARLIMITS);
  // When this fails files_ stays empty, and Init ends before the window opens.
  if (!formats_->opened()) return false;
  files_.emplace({&ACCESS::LIMLIST, &ACCESS::MEMLIMIT, &ACCESS::USERFILE});
  return files_->opened();
}

void FormatListWindow::setUpList() {
  browse_.Init(window_.number("?BROWSE:1"), rows_, view_, *this);
  browse_.AddSortOrder(ARLIMITSRecord::KEYREPORT);
  // Ties the list to the formats whose ARL:REPORT equals kind_; the locator then searches by title
  // within them.
  browse_.AddRange("ARL:REPORT", fieldRef(kind_));
  locator_.Init(fieldRef(ARL.ReportTitle), window_.number("?LOC:LOCATOR"));
  browse_.AddLocator(locator_);
  // Pairs a field of the file buffer with its column in the row queue.
  browse_.AddField(fieldRef(ARL.ReportTitle), fieldRef(rows_.ReportTitle));
  browse_.AddField(fieldRef(ARL.USERID), fieldRef(rows_.USERID));
  browse_.AddField(fieldRef(ARL.MODIFYDATE), fieldRef(rows_.MODIFYDATE));
  browse_.AddField(fieldRef(ARL.LimitID), fieldRef(rows_.LimitID));
  browse_.AddField(fieldRef(ARL.LOCKED), fieldRef(rows_.LOCKED));
  browse_.AddField(fieldRef(ARL.REPORT), fieldRef(rows_.REPORT));
  AddItem(browse_);
}

void FormatListWindow::findControls() {
  list_ = window->number("?BROWSE:1");
  locatorEntry_ = window->number("?LOC:LOCATOR");
  insertButton_ = window->number("?Insert");
  changeButton_ = window->number("?Change");
  deleteButton_ = window->number("?Delete");
  favoriteButton_ = window->number("?AddFavorite");
  duplicateButton_ = window->number("?Duplicate");
  printButton_ = window->number("?Print");
  viewButton_ = window->number("?View");
  closeButton_ = window->number("?Close");
  helpButton_ = window->number("?Help");
}

// A caller outside the library opens the list on one format: Add, Delete
// and the favourites go, the rest works on that format.
void FormatListWindow::limitToOneFormat() {
  // The global is taken over and cleared at once, so a list opened later is not limited by it.
  // With 42 in it the filter becomes "(ARL:LimitID=42)". AddFormat, DeleteFormat and the key
  // handlers test the hidden flag, so hiding a button also stops its key.
  oneFormat_ = static_cast<ULONG>(GLOBALREPORTLIMIT);
  GLOBALREPORTLIMIT = 0;
  for (int button : {insertButton_, deleteButton_, favoriteButton_}) (*window)[button].hidden = true;
  browse_.SetFilter("(ARL:LimitID=" + std::to_string(oneFormat_) + ")");
}

// ---- the list ----

bool FormatListWindow::loadHighlighted() { return browse_.Records() > 0 && browse_.UpdateViewRecord(); }

// Reads the rows anew, then finds the format by ID and moves the highlight to its file position.
// If the format is gone, the highlight stays where FETCH left it.
void FormatListWindow::showFormat(ULONG limitId) {
  browse_.FETCH();
  CLEAR(ARLIMITS);
  ARL.LimitID = limitId;
  GET(ARLIMITS, ARL.KEYLIMITID);
  if (ERRORCODE() == 0) browse_.ShowRecord(POSITION(ARLIMITS));
}

// ---- buttons ----

void FormatListWindow::AddFormat() {
  if ((*window)[insertButton_].hidden) return;
  // After a completed insert ARL still holds the new format, so its ID tells which row to
  // highlight.
  if (Run(FormatForm, InsertRecord) == RequestCompleted) showFormat(ARL.LimitID);
  else browse_.FETCH();
}

void FormatListWindow::ChangeFormat() {
  if (!loadHighlighted()) return;
  // Kept aside because the form works in the same ARL buffer. The list is refreshed on this ID
  // even when the form was cancelled.
  ULONG limitId = ARL.LimitID;
  Run(FormatForm, ChangeRecord);
  showFormat(limitId);
}

bool FormatListWindow::deleteRefused() {
  FormatRecord format(ARL);
  std::string owner = CLIP(format.Owner().view());
  // Deleting is free when the format is not locked, has no owner or belongs to the current user.
  // Case is ignored: a lock by "ops1" does not stop "OPS1".
  if (format.Locked() != 1 || owner.empty() || UPPER(owner) == UPPER(CLIP(UserID.view()))) return false;
  // Here the lock holds whether or not the owner still exists, so the user file is not read.
  if (family_.lockOutlivesOwner) return refuseDelete(owner);
  CLEAR(USERFILE);
  USR.USERID = owner;
  int found = ACCESS::USERFILE.TryFetch(USR.KEYUSERID);
  // A format whose owner can no longer be read is still the owner's: only
  // an owner known to be gone frees it.
  if (found != Level::Benign && ERRORCODE() == ErrorCode::RecordNotFound) return false;
  return refuseDelete(owner);
}

// The answer is always true, so deleteRefused can tell the user and return in one step.
bool FormatListWindow::refuseDelete(const std::string& owner) {
  MESSAGE("This report is locked and can only be modified or deleted by user " + owner + ".",
          "Report Cannot Be Deleted", Icon::Exclamation);
  return true;
}

void FormatListWindow::DeleteFormat() {
  // The order counts: loadHighlighted fills ARL, which deleteRefused then reads.
  if ((*window)[deleteButton_].hidden || !loadHighlighted() || deleteRefused()) return;
  Run(FormatForm, DeleteRecord);
  browse_.FETCH();
}

void FormatListWindow::Duplicate() {
  if (!loadHighlighted()) return;
  ULONG copy = DuplicateFormat();
  // 0 means no copy was made and the user has been told, so the list stays as it is.
  if (copy != 0) showFormat(copy);
}

void FormatListWindow::AddToFavorites() {
  Update();
  if (!loadHighlighted()) return;
  // The result can be dropped, since AddFavoriteReport shows a message for every outcome.
  AddFavoriteReport(family_.favoriteName);
}

void FormatListWindow::Print() {
  // Stays false on an empty list, a row that cannot be loaded or a failed numbering, so
  // AfterReportRequest learns that nothing ran.
  bool ran = false;
  if (browse_.Records() == 0) {
    MESSAGE("This report cannot be printed without first creating |a 'Report Format' with the desired report "
            "limits.|Press the Insert button to create a report format.",
            "No Report Format Selected", Icon::Exclamation);
  } else if (loadHighlighted()) {
    // A format stored without an ID gets one, so the report can find it;
    // when the ID could not be written (which was told), nothing prints.
    bool numbered = ARL.LimitID != 0 || GiveFormatAnId();
    if (numbered) {
      // The report receives the format's ID as text, for example "42", so this must be set before
      // runReport.
      REPORTFILTER = std::to_string(ARL.LimitID);
      ran = family_.runReport();
    }
  }
  AfterReportRequest(ran);
}

void FormatListWindow::View() {
  if (!family_.viewMode) return;
  // Print takes no argument, so the mode is left in a global before it starts.
  AgingHistoryViewMode = family_.viewMode;
  Print();
}

void FormatListWindow::printPopup() {
  if (PrintDestinationPopup()) Print();
}

void RunFormatList(const FormatFamily& family, std::string_view module, std::string_view label) {
  // Declared before the manager, which refers to it, and therefore destroyed after it.
  Window window(module, label);
  FormatListWindow manager(family, window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

}  // namespace kv
