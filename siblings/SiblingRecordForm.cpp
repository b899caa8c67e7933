/*
 * Runs a record form from opening its file to closing it, with the layout supplying names and
 * controls. Init opens the file, primes the record and only then opens the window; Ask sets the
 * title, and Kill closes the file.
 */
#include "siblings/SiblingRecordForm.h"

#include <utility>

#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "siblings/SiblingForms.h"

namespace kv {

SiblingRecordForm::SiblingRecordForm(Window& window, RELATIONMANAGER& file, SiblingFormLayout layout)
    : FrameWindowManager(layout.procedure), QuickWindow(window), file_(file), layout_(std::move(layout)) {
  F10AcceptsOk = true;
}

int SiblingRecordForm::Init() {
  if (int level = InitFrame()) return level;
  // Refused before the file is opened, so nothing has to be undone.
  if (!layout_.adds && Request == InsertRecord) return Level::Notify;
  FirstField = layout_.firstField;
  AddItem(layout_.cancelButton, RequestCancelled);
  fileOpened_ = file_.Open() == Level::Benign;
  if (!fileOpened_) return Level::Notify;
  AddUpdateFile(file_);
  OkControl = layout_.okButton;
  // Priming comes before OpenFrameWindow, so a failure shows no window.
  if (!PrimeForm(*this)) return Level::Notify;
  OpenFrameWindow(QuickWindow);
  if (Request == DeleteRecord || Request == ViewRecord) ShowReadOnly(QuickWindow, layout_.shownFields);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(layout_.procedure);
  return Level::Benign;
}

int SiblingRecordForm::Kill() {
  if (int level = FrameWindowManager::Kill()) return level;
  // Init may have stopped before or at the opening, so only a file it did open is closed.
  if (fileOpened_) file_.Close();
  return Level::Benign;
}

int SiblingRecordForm::Ask() {
  QuickWindow.title = FormTitle(Request, layout_.record);
  return FrameWindowManager::Ask();
}

}  // namespace kv
