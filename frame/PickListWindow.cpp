/*
 * Sets up a pick list in a fixed order, from the frame and the file to the open window, and closes
 * the file again in Kill.
 */
#include "frame/PickListWindow.h"

#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/ui/Requests.h"

namespace kv {

// Without a browse from the caller, Browse refers to the window's own ownBrowse_.
PickListWindow::PickListWindow(std::string_view procedureName, Window& window, File& file, PickListControls controls,
                               BROWSECLASS* browse)
    : FrameWindowManager(procedureName),
      ListFile(file),
      ListControls(controls),
      View(file),
      Browse(browse ? *browse : ownBrowse_),
      window_(window) {
  RemembersPosition = true;
}

int PickListWindow::Init() {
  if (int level = InitFrame()) return level;
  FirstField = ListControls.list;
  AddItem(ListControls.close, Request == SelectRecord ? RequestCancelled : RequestCompleted);
  // Leaving here means the browse was never set up and no window was opened.
  if (!OpenFiles()) return Level::Notify;
  InitBrowse();
  SetUpList();
  Browse.SelectControl = ListControls.select;
  Browse.HideSelect = true;
  OpenFrameWindow(window_, WindowNames);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(ProcedureName);
  Browse.InitSortHeader();
  Browse.PageByKey();
  WindowOpened();
  return Level::Benign;
}

int PickListWindow::Kill() {
  if (int level = FrameWindowManager::Kill()) return level;
  CloseFiles();
  return Level::Benign;
}

bool PickListWindow::OpenFiles() {
  // The flag keeps CloseFiles from closing a file whose open failed.
  filesOpened_ = ListFile.relate().Open() == Level::Benign;
  return filesOpened_;
}

void PickListWindow::CloseFiles() {
  if (filesOpened_) ListFile.relate().Close();
}

}  // namespace kv
