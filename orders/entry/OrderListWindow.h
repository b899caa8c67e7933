// The list of sales orders and the list of price quotes, written once on
// the record list frame: the header file in its number order, paged by key,
// a locator on the number, the record count, the Select of a pick list, the
// send-to, and Add, Change, Delete and double-click through the file's form
// (UpdateOrder, UpdateQuote). Each list keeps its own filter, row drawing,
// settings and buttons in the procedure that derives from this window.
#pragma once

#include <string>
#include <string_view>

#include "frame/RecordListWindow.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Window.h"

namespace kv {

struct OrderListKind {
  std::string_view procedure;    // "BrowseOrder"
  std::string_view form;         // "UpdateOrder"
  RELATIONMANAGER& (*headerFile)();
  std::string_view help;         // "html/SO_Sales_Orders.htm"
  std::string_view sendToFolder; // under the user's application data: "Sales Orders"
  std::string (*number)();       // the record's number in the header buffer
  // Why a record the locator was sent to is not listed: "Sales Order
  // SO-1009 is not in the list:" and this text follow.
  std::string_view documentName;  // "Sales Order"
  std::string_view hiddenWhen;
};

class OrderListWindow : public RecordListWindow {
public:
  OrderListWindow(const OrderListKind& kind, Window& window, File& header, BROWSECLASS& browse);

  int Init() override;
  int Kill() override;
  using FrameWindowManager::Run;
  int Run(int number, int request) override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

protected:
  // The list's sort order, its columns and its filter's names.
  virtual void setUpRows(int list) = 0;
  virtual void bindOwnNames(Bindings& names) = 0;
  // After the window opened: the list's own controls and rights.
  virtual void afterOpen() {}
  virtual void writeSettings() {}
  // A change the list refuses before the form opens (told).
  virtual bool changeRefused() { return false; }

  // The highlighted row's record in the header buffer; false on an empty
  // list, and when the row is where the locator landed for a number that
  // is not listed (told, and the locator cleared): an action never falls
  // unasked on another record than the one the user asked for.
  bool fetchHighlighted();
  // After the list was read again: when the record `number` the user
  // worked on is no longer the highlighted one (it left the list), the
  // locator holds its number, so that the next action says it is not
  // listed rather than fall on the row that took its place.
  void keepAskedFor(const std::string& number);
  // The list read again from the start, with its count and send-to button.
  void refill();
  // The list read again, the given record highlighted when it still shows.
  void showHeader(bool fetched);
  bool refusedReadOnly() const;
  // The form opened on the header buffer with the request; its answer.
  int openForm(int request);
  void addRecord() override;

  Window& QuickWindow;

private:
  void changeRecord() override;
  void deleteRecord() override;
  void sendTo() override;
  bool selectHighlighted() override { return fetchHighlighted(); }
  void listPopup() override;

  const OrderListKind& kind_;
  File& header_;
  Bindings Names;
  bool filesOpened_ = false;
};

}  // namespace kv
