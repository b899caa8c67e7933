// The list of sales orders and the list of price quotes, written once: the
// header file in its number order, paged by key, a locator on the number,
// the record count, the Select of a pick list, the send-to, and Add, Change,
// Delete and double-click through the file's form (UpdateOrder,
// UpdateQuote). Each list keeps its own filter, row drawing, settings and
// buttons in the procedure that derives from this window.
#pragma once

#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Window.h"

namespace kv {

struct OrderListKind {
  std::string_view procedure;    // "BrowseOrder"
  std::string_view form;         // "UpdateOrder"
  RELATIONMANAGER& (*headerFile)();
  std::string_view help;         // "html/SO_Sales_Orders.htm"
  std::string_view sendToFolder; // under the user's application data: "Sales Orders"
};

class OrderListWindow : public FrameWindowManager {
public:
  OrderListWindow(const OrderListKind& kind, Window& window, File& header, BROWSECLASS& browse);

  int Init() override;
  int Kill() override;
  using FrameWindowManager::Run;
  int Run(int number, int request) override;
  int TAKEACCEPTED() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

protected:
  // The list's sort order, its columns and its filter's names.
  virtual void setUpRows(int list) = 0;
  virtual void bindOwnNames(Bindings& names) = 0;
  // After the window opened: the list's own controls and rights.
  virtual void afterOpen() {}
  virtual void writeSettings() {}
  // A button of the list's own; true when it was one.
  virtual bool takeOwnButton(int field) = 0;
  // A change the list refuses before the form opens (told).
  virtual bool changeRefused() { return false; }

  // The highlighted row's record in the header buffer; false on an empty list.
  bool fetchHighlighted();
  // The list read again from the start, with its count and send-to button.
  void refill();
  // The list read again, the given record highlighted when it still shows.
  void showHeader(bool fetched);
  bool refusedReadOnly() const;
  // The form opened on the header buffer with the request; its answer.
  int openForm(int request);
  void addRecord();

  Window& QuickWindow;
  BROWSECLASS& Browse;

private:
  void findControls();
  void alertListKeys();
  bool takeListKey(int key);
  void afterRefill();
  void changeRecord();
  void deleteRecord();
  void sendTo();

  const OrderListKind& kind_;
  File& header_;
  Bindings Names;
  IncrementalLocatorClass Locators;
  STRING<20> RecordCountDisplay;
  STRING<20> LocatorText;
  bool sendToUsed_ = false;
  bool filesOpened_ = false;
  int list = 0;
  int locatorEntry = 0;
  int countDisplay = 0;
  int sendToButton = 0;
  int selectButton = 0;
  int insertButton = 0;
  int changeButton = 0;
  int deleteButton = 0;
  int closeButton = 0;
  int helpButton = 0;
};

}  // namespace kv
