// A search window: the user types a text (?SEARCHTEXT) and presses Go
// (?SEARCH) or Enter in the text, the list (?LIST1) shows what contains it
// on green-bar rows, and OK (?OK: pressed, F10, a double click on a row, or
// the focus arriving on it) answers the highlighted row; Cancel answers
// nothing. A member reads its file, finds the rows and answers its choice.
#pragma once

#include <string_view>

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"

namespace kv {

class Window;

class TextSearchWindow : public FrameWindowManager {
public:
  TextSearchWindow(std::string_view procedure, Window& window, std::string_view helpTopic);

  int Init() override;
  int Kill() override;
  int TAKEACCEPTED() override;
  int TAKESELECTED() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

protected:
  // ---- what a member adds ----
  // Opens the member's files; false when the window cannot work.
  virtual bool openFiles() = 0;
  virtual void closeFiles() = 0;
  // Shows, in the list, the rows that contain `typed` ("" for all).
  virtual void showFound(std::string_view typed) = 0;
  // Takes the highlighted row (0 when there is none) as the answer.
  virtual void takeChoice(int row) = 0;
  // A heading of the list was pressed; true when the member sorted by it.
  virtual bool sortByHeading(int /*column*/, bool /*shift*/) { return false; }

  // The list shows `queue` with green-bar rows and `row` highlighted.
  void showRows(QueueBase& queue, int row);
  int highlightedRow() const;

  Window& SearchWindow;
  int list = 0;
  bool Resizes = true;             // the window may be sized
  bool SelectsListAfterGo = true;  // Go moves the focus to the list

private:
  void go();
  void choose();

  std::string helpTopic_;
  Bindings names_;
  NextTabStopClass navigation_;
  STRING<20> searchText_;
  bool filesOpened_ = false;
  int okButton_ = 0, goButton_ = 0, textEntry_ = 0, helpButton_ = 0;
};

}  // namespace kv
