// PickListWindow: the window manager of a pick list, the window that lists
// the records of one data file for the user to choose one.
//
// With GLOBALREQUEST 4 (SelectRecord) the list selects: Select ends with
// RequestCompleted and the chosen record in the file's buffer, Close with
// RequestCancelled. Called with any other request the Select button is
// hidden and Close completes the request. RunPickList puts the answer in
// GLOBALRESPONSE.
//
// Its Init takes the frame's steps (FrameWindowManager.h) around what a list
// says of itself, in this order:
//
//   InitFrame(), the list the first field, the Close button
//   OpenFiles()       the list's file, through its relation manager (no
//                     window when it cannot be opened)
//   the browse on a view of that file, filling the list's queue
//   SetUpList()       the list's own: sort order, ranges, locator, columns
//   the Select button (shown in select mode only), the window opened with
//   WindowNames, the resizer, the user's font, the frame's keys, the help
//   topic named after the procedure, the sort header, paging by key (a
//   page of rows as many as the list shows, BROWSECLASS.h)
//   WindowOpened()    what the list does once its window is open
//
// and its Kill closes what OpenFiles opened (CloseFiles). Every list
// remembers its position under the procedure's name.
#pragma once

#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/data/File.h"
#include "platform/data/ViewManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Window.h"

namespace kv {

// The controls of a pick list and of its Select and Close buttons.
struct PickListControls {
  int list = 1;
  int select = 2;
  int close = 3;
};

class PickListWindow : public FrameWindowManager {
public:
  // A list whose rows need a browse of their own (counts or styles of its
  // rows) passes it as `browse`; it must live as long as the window.
  PickListWindow(std::string_view procedureName, Window& window, File& file, PickListControls controls = {},
                 BROWSECLASS* browse = nullptr);

  int Init() override;
  int Kill() override;

protected:
  // The list's sort order, its ranges and locator, and its columns.
  virtual void SetUpList() = 0;
  // What the list does once its window has opened.
  virtual void WindowOpened() {}
  // Opens the list's file through its relation manager; a list that needs
  // other files too opens them around it. False when the list cannot be
  // shown: the failed open was told and the window does not open.
  virtual bool OpenFiles();
  // Closes the list's file when OpenFiles opened it.
  virtual void CloseFiles();

  File& ListFile;
  const PickListControls ListControls;
  // The names the window's controls use besides the files' fields.
  const Bindings* WindowNames = nullptr;
  VIEWMANAGER View;

private:
  BROWSECLASS ownBrowse_;

protected:
  BROWSECLASS& Browse;

private:
  // Puts the browse on the list's queue.
  virtual void InitBrowse() = 0;

  Window& window_;
  bool filesOpened_ = false;
};

// A pick list whose rows are of the type Row (a queue row with kvFields).
template <class Row>
class PickList : public PickListWindow {
public:
  using PickListWindow::PickListWindow;

protected:
  ::kv::Queue<Row> Queue;

private:
  void InitBrowse() final { Browse.Init(ListControls.list, Queue, View, *this); }
};

// Runs the pick list List, made on the window `label` of the layout
// `module`, and puts its answer in GLOBALRESPONSE.
template <class List>
void RunPickList(std::string_view module, std::string_view label) {
  Window window(module, label);
  List list(window);
  GLOBALRESPONSE = static_cast<BYTE>(list.Run());
}

}  // namespace kv
