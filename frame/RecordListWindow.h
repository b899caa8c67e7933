// RecordListWindow: the frame of a list of one file's records with the
// file's form behind it (the customer list, the order and quote lists).
//
// The frame keeps the list's standard controls, found by their use names:
// the list, the locator entry, the record count, Send To, Select, Add,
// Change, Delete, Close and Help. It alerts the list's keys and dispatches
// them and the buttons: Insert and Delete press Add and Delete, Enter and a
// double click choose the row in select mode and change it otherwise, a
// right click opens the list's popup, typing moves the list to what was
// typed so far; the locator entry locates what was typed in it. What each
// button does, the list's popup and its own buttons are the list's.
#pragma once

#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"

namespace kv {

struct RecordListKeys {
  std::string_view locator;  // the locator entry's use name: "?LOCATOR"
  // Whether the list alerts the keys that move through it (Up, Down, Page
  // Up, Page Down, Home, End) as well.
  bool movingKeys = false;
};

class RecordListWindow : public FrameWindowManager {
public:
  RecordListWindow(std::string_view procedure, BROWSECLASS& browse, RecordListKeys keys);

  int TAKEACCEPTED() override;

protected:
  // ---- what each list does ----
  virtual void addRecord() = 0;
  virtual void changeRecord() = 0;
  virtual void deleteRecord() = 0;
  virtual void sendTo() = 0;
  // Select: the highlighted record into its buffer; true when it is there.
  virtual bool selectHighlighted() = 0;
  // The list's popup (a right click on the list).
  virtual void listPopup() = 0;
  // A button of the list's own; true when it was one.
  virtual bool takeOwnButton(int field) = 0;

  // ---- for the lists ----
  // Finds the standard controls once the window is open.
  void findControls();
  void alertListKeys();
  // A key alerted on the list; true when the frame took it.
  bool takeListKey(int key);
  // After the list was read again: Send To only with rows, and the record
  // count when the user shows counts.
  void afterRefill();

  BROWSECLASS& Browse;
  IncrementalLocatorClass Locators;
  STRING<20> RecordCountDisplay;
  STRING<20> LocatorText;
  // The row the locator last landed on for what was typed (Locators.Typed).
  int locatedRow = 0;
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

private:
  RecordListKeys keys_;
};

}  // namespace kv
