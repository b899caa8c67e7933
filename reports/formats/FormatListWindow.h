// FormatListWindow: the window manager of every saved-format list. A list
// shows the formats of one kind (ARLIMITS by ARL:KEYREPORT, title order)
// with their title, owner and modify date, and offers Add, Change, Delete
// (through the family's form), Add to Favorite Reports, Duplicate, Print,
// View and the Print popup (preview, or straight to the default printer).
//
// A family's list says only what is its own (FormatFamily): its procedure
// name, kind, form, favourite name, help topic and the report it runs; its
// texts and buttons are in its layout. Opened with GLOBALREPORTLIMIT not 0,
// the list shows that one format only and puts GLOBALREPORTLIMIT back to 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Window.h"

namespace kv {

struct FormatFamily {
  std::string_view procedure;     // "BrowseARAgingLimits": window position, auto-entry section
  std::string_view kind;          // ARL:REPORT of the formats listed
  std::string_view form;          // "UpdateARAgingLimits"
  std::string_view favoriteName;  // MEMLIMIT's report name
  std::string_view helpTopic;
  // Runs the family's report on the format in the ARLIMITS buffer, whose ID
  // REPORTFILTER holds; true when a report ran.
  bool (*runReport)();
  // The view mode View sets before it presses Print (0: no View button).
  BYTE viewMode = 0;
  // What the list does before it opens its files.
  void (*beforeOpening)() = nullptr;
  // true: a locked format stays locked for everyone but its owner, also
  // once the owner's user record is gone.
  bool lockOutlivesOwner = false;
};

// One row of a format list.
struct FormatListRow {
  STRING<40> ReportTitle;
  STRING<10> USERID;
  DATE MODIFYDATE;
  ULONG LimitID = 0;
  BYTE LOCKED = 0;
  STRING<30> REPORT;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(ReportTitle), fieldRef(USERID), fieldRef(MODIFYDATE),
            fieldRef(LimitID),     fieldRef(LOCKED), fieldRef(REPORT)};
  }
};

class FormatListWindow : public FrameWindowManager {
public:
  FormatListWindow(const FormatFamily& family, Window& window);

  int Init() override;
  int Kill() override;
  using FrameWindowManager::Run;
  int Run(int number, int request) override;
  int TAKEACCEPTED() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

  // The list's actions, as its buttons run them.
  void AddFormat();
  void ChangeFormat();
  void DeleteFormat();
  void Duplicate();
  void AddToFavorites();
  void Print();
  void View();

private:
  bool openFiles();
  void setUpList();
  void findControls();
  void limitToOneFormat();
  bool loadHighlighted();
  // True when the highlighted format is locked by another user who still
  // exists (by any other user, when the family's lock outlives its owner):
  // only that user may delete it.
  bool deleteRefused();
  bool refuseDelete(const std::string& owner);
  void showFormat(ULONG limitId);
  void printPopup();

  const FormatFamily& family_;
  Window& window_;
  Bindings names_;
  Queue<FormatListRow> rows_;
  VIEWMANAGER view_{ARLIMITS};
  BROWSECLASS browse_;
  EntryLocatorClass locator_;
  STRING<20> locatorText_;
  STRING<30> kind_;
  ULONG oneFormat_ = 0;
  // The formats with their related files, and the lists and users the
  // list reads and deletes with them.
  std::optional<OpenedFor> formats_;
  std::optional<OpenedFor> files_;

  int list_ = 0, locatorEntry_ = 0, insertButton_ = 0, changeButton_ = 0, deleteButton_ = 0, favoriteButton_ = 0,
      duplicateButton_ = 0, printButton_ = 0, viewButton_ = 0, closeButton_ = 0, helpButton_ = 0;
};

// Runs the family's list on its window and answers in GLOBALRESPONSE.
void RunFormatList(const FormatFamily& family, std::string_view module, std::string_view label);

}  // namespace kv
