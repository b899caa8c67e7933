// UpdateARInv: the trade invoice form.
#include "invoices/entry/UpdateARInv.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

UpdateARInvWindow::UpdateARInvWindow(Window& window, NextTabStopClass& navigation)
    : FrameWindowManager("UpdateARInv"), QuickWindow(window), Navigation(navigation) {
  DISCOUNTRETENTIONSELECTION = "D";
}

int UpdateARInvWindow::control(std::string_view use) const { return QuickWindow.number(use); }

bool UpdateARInvWindow::inAcceptAllPass() const { return QuickWindow.acceptingAll(); }

void UpdateARInvWindow::wizardToStep(int step) {
  if (EntryWizard) WizardStep = step;
}

int UpdateARInvWindow::Init() {
  if (int level = InitFrame()) return level;
  OpenFrameWindow(QuickWindow, &Names);
  return Level::Benign;
}

int UpdateARInvWindow::Kill() { return FrameWindowManager::Kill(); }
int UpdateARInvWindow::Ask() { return FrameWindowManager::Ask(); }
void UpdateARInvWindow::PRIMEFIELDS() {}
int UpdateARInvWindow::PRIMEUPDATE() { return FrameWindowManager::PRIMEUPDATE(); }
int UpdateARInvWindow::Run(int, int) { return RequestCancelled; }
int UpdateARInvWindow::INSERTACTION() { return FrameWindowManager::INSERTACTION(); }
int UpdateARInvWindow::CHANGEACTION() { return FrameWindowManager::CHANGEACTION(); }
void UpdateARInvWindow::SETRESPONSE(int response) { FrameWindowManager::SETRESPONSE(response); }
void UpdateARInvWindow::Reset(bool force) { FrameWindowManager::Reset(force); }
int UpdateARInvWindow::TAKEACCEPTED() { return FrameWindowManager::TAKEACCEPTED(); }
int UpdateARInvWindow::TAKECLOSEEVENT() { return FrameWindowManager::TAKECLOSEEVENT(); }
int UpdateARInvWindow::TAKEEVENT() { return FrameWindowManager::TAKEEVENT(); }
int UpdateARInvWindow::TAKEFIELDEVENT() { return FrameWindowManager::TAKEFIELDEVENT(); }
int UpdateARInvWindow::TAKENEWSELECTION() { return FrameWindowManager::TAKENEWSELECTION(); }
int UpdateARInvWindow::TAKESELECTED() { return FrameWindowManager::TAKESELECTED(); }
int UpdateARInvWindow::TAKEWINDOWEVENT() { return FrameWindowManager::TAKEWINDOWEVENT(); }

void UpdateARInv() {
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarinv", "P201$QUICKWINDOW");
  UpdateARInvWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARInv);

}  // namespace kv
