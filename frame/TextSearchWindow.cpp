#include "frame/TextSearchWindow.h"

#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

TextSearchWindow::TextSearchWindow(std::string_view procedure, Window& window, std::string_view helpTopic)
    : FrameWindowManager(procedure), SearchWindow(window), helpTopic_(helpTopic) {
  RemembersPosition = true;
}

int TextSearchWindow::Init() {
  if (int level = InitFrame()) return level;
  names_.bindVariable("SEARCHTEXT", searchText_);
  filesOpened_ = openFiles();
  if (!filesOpened_) return Level::Notify;
  OpenFrameWindow(SearchWindow, &names_);
  list = window->number("?LIST1");
  okButton_ = window->number("?OK");
  goButton_ = window->number("?SEARCH");
  textEntry_ = window->number("?SEARCHTEXT");
  helpButton_ = window->number("?HELP");
  AddItem(window->number("?CANCEL"), RequestCancelled);
  RememberEntries({"?SearchText"});
  if (Resizes) SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  window->alert(KeyCode::F10);
  (*window)[list].alerts.insert(KeyCode::MouseLeft2);
  SetUpHelp(helpTopic_);
  SetUpNavigation(navigation_, {okButton_});
  showFound("");
  return Level::Benign;
}

int TextSearchWindow::Kill() {
  int level = FrameWindowManager::Kill();
  if (filesOpened_) closeFiles();
  return level;
}

int TextSearchWindow::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  int field = ACCEPTED();
  if (field == goButton_ || field == textEntry_) go();
  else if (field == okButton_) choose();
  else if (helpButton_ && field == helpButton_) PRESSKEY(KeyCode::F1);
  return Level::Benign;
}

int TextSearchWindow::TAKESELECTED() {
  if (FIELD() == okButton_) {
    choose();
    return Level::Notify;
  }
  return FrameWindowManager::TAKESELECTED();
}

int TextSearchWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F10) {
    POST(Event::Accepted, okButton_);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

int TextSearchWindow::TAKEFIELDEVENT() {
  if (FIELD() == list && EVENT() == Event::HeaderPressed &&
      sortByHeading(window->headerColumn(), (window->keyCode() & KeyCode::Shift) != 0)) {
    return Level::Notify;
  }
  bool doubleClick = FIELD() == list && KEYCODE() == KeyCode::MouseLeft2;
  bool f10OnOk = FIELD() == okButton_ && KEYCODE() == KeyCode::F10;
  if (EVENT() == Event::AlertKey && (doubleClick || f10OnOk)) {
    POST(Event::Accepted, okButton_);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

void TextSearchWindow::showRows(QueueBase& queue, int row) {
  Control& rows = (*window)[list];
  rows.queue = &queue;
  rows.selected = row;
  rows.cellColors = [](int at, int) {
    return at % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
  };
}

int TextSearchWindow::highlightedRow() const { return (*window)[list].selected; }

void TextSearchWindow::go() {
  Update();
  showFound(searchText_.view());
  if (SelectsListAfterGo) SELECT(list);
}

void TextSearchWindow::choose() {
  takeChoice(highlightedRow());
  SETRESPONSE(RequestCompleted);
}

}  // namespace kv
