// PickINMaster: "Search the Item File", the sale screen's item search. The
// cashier finds items by words of their ID and description (in the
// library's item cache, ItemSearchCache.h, brought up to date as the
// window opens) and collects several into ItemsToInsert, each with a
// quantity of 1 and, for a stock item, the location and area chosen in
// PickINItem. OK (or F10) leaves the collected items for the sale screen,
// which adds a line for each; Cancel or the close box leaves none.
//
// An inactive item, or a stock item with nothing available while inventory
// is relieved, asks before it is collected. Under PRESERVEWINDOWLOCATIONS
// the search list opens with the column widths the user left it with
// (LBFMT), which "Reset Column Widths" puts back to the designed ones.
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/UserListFormat.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/ItemSearchCache.h"
#include "pointofsale/PointOfSaleItems.h"

namespace kv {

namespace PickINMasterInternal {

constexpr long InactiveText = 0x008000;  // green

// A row of the search list (prefix LFQ).
struct FoundRow {
  STRING<25> ItemID;
  STRING<60> Description;
  DECIMAL<15, 4> OnHand;
  DECIMAL<15, 4> OnOrder;
  STRING<8> SellingUnit;
  DECIMAL<15, 2> SellingPrice;
  DECIMAL<15, 2> StandardCost;
  BYTE Active = 0;
  BYTE Exempt = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(ItemID),       fieldRef(Description),  fieldRef(OnHand), fieldRef(OnOrder), fieldRef(SellingUnit),
            fieldRef(SellingPrice), fieldRef(StandardCost), fieldRef(Active), fieldRef(Exempt)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window)
      : FrameWindowManager("PickINMaster"), QuickWindow(window), Items(PointOfSaleItems::ItemsToInsert()) {
    F10AcceptsOk = true;
    Names.bindVariable("SEARCHTEXT", SearchText);
    Names.bindVariable("INCLUDEINACTIVE", IncludeInactive);
    Names.bindVariable("PERCENTCOMPLETEBYTE", PercentComplete);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    readFiles_.emplace({&INMASTER.access(), &LBFMT.access(), &INPRICE.access(), &INITEM.access()});
    if (!readFiles_->opened()) return Level::Notify;
    Items.Free();
    FoundList = QuickWindow.number("?LIST1");
    PickedList = QuickWindow.number("?SELECTEDLIST");
    OkControl = QuickWindow.number("?OK");
    FirstField = QuickWindow.number("?SEARCHTEXT");
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    OpenFrameWindow(QuickWindow, &Names);
    QuickWindow[FoundList].queue = &Found;
    QuickWindow[FoundList].cellColors = [this](int row, int) { return foundColors(row); };
    QuickWindow[PickedList].queue = &Items;
    QuickWindow[PickedList].cellColors = [](int row, int) { return greenBar(row); };
    for (int list : {FoundList, PickedList}) QuickWindow[list].alerts.insert(KeyCode::MouseLeft2);
    setUpColumnFormat();
    RememberEntries({"?SEARCHTEXT"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("PickINMaster");
    bringCacheUpToDate();
    showFound(ItemSearch::TheSearchCache().Matching("", IncludeInactive == 1));
    SELECT(FirstField);
    return Level::Benign;
  }

  int Kill() override {
    if (Response != RequestCompleted) Items.Free();
    if (PRESERVEWINDOWLOCATIONS && window)
      SaveListFormat(UserID.view(), "PickINMaster", ListColumnFormat(QuickWindow[FoundList].columnWidths));
    int level = FrameWindowManager::Kill();
    readFiles_.reset();
    return level;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      if (FIELD() == FoundList) {
        addHighlighted();
        return Level::Notify;
      }
      if (FIELD() == PickedList) {
        changeQuantity();
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    const int accepted = ACCEPTED();
    if (accepted == QuickWindow.number("?SEARCHTEXT")) {
      if (SearchText.view() != searched_.view()) search();
    } else if (accepted == QuickWindow.number("?SEARCH") || accepted == QuickWindow.number("?INCLUDEINACTIVE")) {
      search();
    } else if (accepted == QuickWindow.number("?ADD")) {
      addHighlighted();
    } else if (accepted == QuickWindow.number("?CHANGE")) {
      changeQuantity();
    } else if (accepted == QuickWindow.number("?DELETE")) {
      deleteHighlighted();
    } else if (accepted == QuickWindow.number("?RESETLIST")) {
      ApplyListColumnFormat(QuickWindow[FoundList].columnWidths, DesignedFormat);
      DISPLAY(FoundList);
    } else if (accepted == OkControl) {
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;

  static CellColors greenBar(int row) {
    CellColors colors;
    if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
    return colors;
  }

  CellColors foundColors(int row) {
    CellColors colors = greenBar(row);
    if (row >= 1 && row <= static_cast<int>(shownActive_.size()) && !shownActive_[row - 1])
      colors.foreground = InactiveText;
    return colors;
  }

  // The designed widths are kept for "Reset Column Widths"; the user's own
  // are given when window positions are kept, else the button is hidden.
  void setUpColumnFormat() {
    std::vector<int>& widths = QuickWindow[FoundList].columnWidths;
    DesignedFormat = ListColumnFormat(widths);
    if (PRESERVEWINDOWLOCATIONS) ApplySavedListFormat(widths, UserID.view(), "PickINMaster");
    else QuickWindow["?RESETLIST"].hidden = true;
  }

  // A full load shows its progress; a failed read is told, and the search
  // goes on with the items the cache holds.
  void bringCacheUpToDate() {
    const int bar = QuickWindow.number("?PERCENTCOMPLETEBYTE");
    const ItemSearch::RefreshOutcome outcome = ItemSearch::TheSearchCache().Refresh([&](int percent) {
      QuickWindow[bar].hidden = false;
      PercentComplete = static_cast<BYTE>(percent);
      DISPLAY(bar);
    });
    QuickWindow[bar].hidden = true;
    if (outcome.failed) MESSAGE(outcome.error + " Reading INMaster", "Search the Item File", Icon::Exclamation);
  }

  void showFound(const std::vector<ItemSearch::SharedEntry>& entries) {
    Found.Free();
    shownActive_.clear();
    for (const ItemSearch::SharedEntry& shared : entries) {
      const ItemSearch::SearchEntry& entry = *shared;
      Found.ItemID = entry.itemID;
      Found.Description = entry.description;
      Found.OnHand = entry.available;
      Found.OnOrder = entry.onOrder;
      Found.SellingUnit = entry.unit;
      Found.SellingPrice = entry.sellingPrice;
      Found.StandardCost = entry.standardCost;
      Found.Active = entry.active;
      Found.Exempt = entry.exempt;
      Found.Add();
      shownActive_.push_back(entry.active == 1);
    }
    QuickWindow[FoundList].selected = Found.records() > 0 ? 1 : 0;
    DISPLAY(FoundList);
  }

  void search() {
    Update();
    searched_ = SearchText;
    showFound(ItemSearch::TheSearchCache().Matching(CLIP(SearchText.view()), IncludeInactive == 1));
  }

  bool confirmed(const std::string& question, const char* title) {
    return MESSAGE(question, title, Icon::Question, "&Yes|&No", 2) == 1;
  }

  // The highlighted item joins the collected ones, after the questions
  // an inactive or unavailable item asks and the place a stock item is
  // sold from.
  void addHighlighted() {
    const int row = QuickWindow[FoundList].selected;
    if (row < 1 || row > static_cast<int>(Found.records())) return;
    Found.Get(row);
    const std::string item = CLIP(Found.ItemID.view());
    if (Found.Active != 1 &&
        !confirmed("Item " + item + " is an INACTIVE item. Are you sure|you want to select this item?",
                   "Confirm Selecting Inactive Item"))
      return;
    if (INPURCHASE == 1 && Found.Exempt == 0 && Decimal(Found.OnHand).sign() <= 0 &&
        !confirmed("Item " + item + " shows no availble units in inventory. |Are you sure you want to select this item?",
                   "Confirm Selecting Item"))
      return;
    CLEAR(INMASTER);
    INM.ItemID = item;
    if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) {
      MESSAGE("Item " + item + " is no longer in the item file.", "Search the Item File", Icon::Exclamation);
      return;
    }
    std::string location, bin;
    if (INM.NonStock == 0) {
      PointOfSaleItems::NewItemID() = item;
      GLOBALREQUEST = SelectRecord;
      GLOBALRESPONSE = RequestCancelled;
      if (!CallProcedure("PickINItem") || GLOBALRESPONSE != RequestCompleted) return;
      location = CLIP(INI.LocationID.view());
      bin = CLIP(INI.BinID.view());
    }
    Items.ItemID = item;
    Items.Description = std::string(CLIP(Found.Description.view())).substr(0, 50);
    Items.QUANTITY = Decimal(1);
    Items.Location = location;
    Items.Bin = bin;
    Items.Add();
    QuickWindow[PickedList].selected = static_cast<int>(Items.records());
    DISPLAY(PickedList);
  }

  void changeQuantity() {
    const int row = QuickWindow[PickedList].selected;
    if (row < 1 || row > static_cast<int>(Items.records())) return;
    Items.Get(row);
    CallProcedure("PickINMasterEdit");
    DISPLAY(PickedList);
  }

  void deleteHighlighted() {
    const int row = QuickWindow[PickedList].selected;
    if (row < 1 || row > static_cast<int>(Items.records())) return;
    if (MESSAGE("Are you sure you want to delete the|highlighted record?", "Confirm Delete", Icon::Question,
                Button::YES | Button::NO, Button::NO) != Button::YES)
      return;
    Items.Get(row);
    Items.Delete();
    QuickWindow[PickedList].selected = Items.records() > 0 ? 1 : 0;
    DISPLAY(PickedList);
  }

  Window& QuickWindow;
  ::kv::Queue<PointOfSaleItems::ItemToInsert>& Items;
  ::kv::Queue<FoundRow> Found;
  std::vector<bool> shownActive_;  // by row of the search list
  STRING<20> SearchText;
  STRING<20> searched_;            // the text of the last search
  BYTE IncludeInactive = 0;
  BYTE PercentComplete = 0;
  std::string DesignedFormat;
  Bindings Names;
  int FoundList = 0;
  int PickedList = 0;
};

}  // namespace PickINMasterInternal

void PickINMaster() {
  using namespace PickINMasterInternal;
  Window window("zunar$zunarpos", "PickINMaster$WINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PickINMaster);

}  // namespace kv
