/*
 * Gives a billing window's job list its files, sort orders, Show boxes, locator and change action,
 * on top of the common window handling. The boxes share one state: bindShowBoxes ties them to
 * `Boxes`, and sortByShowBoxes turns TypeOnly into one of the two orders of addJobOrders, so those
 * must be added before the list is sorted. The files opened by openFiles are held until Kill.
 */
#include <optional>

#include "frame/JobSelectionWindow.h"

#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace JobSelectionWindowInternal {

// The sort orders: the jobs of the billing type by billing type, every job
// by job ID.
constexpr int TypeJobOrder = 1;
// These numbers are the positions of the AddSortOrder calls in addJobOrders, so the two have to
// change together.
constexpr int AllJobOrder = 2;

}  // namespace JobSelectionWindowInternal

JobSelectionWindow::JobSelectionWindow(const char* procedure, Window& window, BROWSECLASS& browse,
                                       const char* billingType, const char* typeOnlyBox, const char* jobForm)
    : FrameWindowManager(procedure),
      QuickWindow(window),
      browse_(browse),
      billingType_(billingType),
      typeOnlyBox_(typeOnlyBox),
      jobForm_(jobForm) {
  RemembersPosition = true;
}

int JobSelectionWindow::Kill() {
  int level = FrameWindowManager::Kill();
  files_.reset();
  return level;
}

int JobSelectionWindow::Run(int number, int request) {
  if (number != JobForm || Request == ViewRecord) return RequestCancelled;
  GLOBALREQUEST = static_cast<BYTE>(request);
  // Cancelled is set first, so a form that sets no answer is not taken for a completed change.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(jobForm_);
  return GLOBALRESPONSE;
}

int JobSelectionWindow::TAKEWINDOWEVENT() {
  // Tested before the base class sees the key, so F10 presses Close here even where F10AcceptsOk
  // is set.
  if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F10) {
    POST(Event::Accepted, control("?CLOSE"));
    return Level::Notify;
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

int JobSelectionWindow::control(const char* use) const { return QuickWindow.number(use); }

int JobSelectionWindow::list() const { return QuickWindow.number("?BROWSE:1"); }

void JobSelectionWindow::bindShowBoxes() {
  Names.bindVariable(typeOnlyBox_, Boxes.TypeOnly);
  Names.bindVariable("SHOWINACTIVE", Boxes.ShowInactive);
  Names.bindVariable("SHOWCLOSED", Boxes.ShowClosed);
}

bool JobSelectionWindow::openFiles(std::initializer_list<FILEMANAGER*> files) {
  files_.emplace(files);
  return files_->opened();
}

void JobSelectionWindow::addJobOrders() {
  browse_.AddSortOrder(JCHEADERRecord::KEYBILLINGTYPE);
  // Must stay between the two AddSortOrder calls: the range belongs to the order added last, and
  // the job ID order has none.
  browse_.AddRange("JCH:BILLINGTYPE", fieldRef(billingType_));
  browse_.AddSortOrder(JCHEADERRecord::KEYJOBID);
}

bool JobSelectionWindow::isShowBox(int field) const {
  return field == control(("?" + typeOnlyBox_).c_str()) || field == control("?SHOWINACTIVE") ||
         field == control("?SHOWCLOSED");
}

void JobSelectionWindow::sortByShowBoxes() {
  namespace Internal = JobSelectionWindowInternal;
  // TypeOnly starts as 1, which gives order 1 with its range; any other value gives order 2.
  browse_.SETSORT(Boxes.TypeOnly == 1 ? Internal::TypeJobOrder : Internal::AllJobOrder, true);
}

void JobSelectionWindow::locateJob() {
  browse_.Locate(CLIP(QuickWindow["?JOBLOCATOR"].screen));
  SELECT(list());
}

}  // namespace kv
