// GetSerialNumbers: "Select Serial Number(s)", the serial-numbered units of
// the sale line in the CSDETB buffer that lie at the line's location and
// area and are free or held for this line. The cashier tags as many as the
// line's quantity; OK holds the tagged units for the line (INPURCH: held
// quantity 1, status "C", the line's detail ID), lets go of the line's
// units left untagged, puts the last unit's ID in CSDB:SerialID and hands
// the numbers back in GLO:SerialNumbers, a line "Serial #: " and the
// number each, joined by CR LF. Cancel writes nothing.
//
// A unit is the line's own only by the letter "C" and the line's ID
// together: invoice lines hold units by their own line IDs, which may
// equal a sale line's. The unit list belongs to the window.
#include <sstream>
#include <string>

#include "frame/FrameWindowManager.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GetSerialNumbersInternal {

struct UnitRow {
  STRING<1> QTAGGED;  // "*" when tagged
  STRING<20> QSERIALNO;
  ULONG QPURCHASEID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(QTAGGED), fieldRef(QSERIALNO), fieldRef(QPURCHASEID)}; }
};

// A quantity as a plain number: 3, 1.5.
std::string plainNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

bool heldForLine(const INPURCHRecord& unit, const CSDETBRecord& line) {
  return unit.Status == "C" && unit.DetailID == line.DETAILID;
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GetSerialNumbers"), QuickWindow(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    unitsOpened_ = ACCESS::INPURCH.Open() == Level::Benign;
    stockOpened_ = ACCESS::INITEM.Open() == Level::Benign;
    List = QuickWindow.number("?SERIALLIST");
    FirstField = List;
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    OpenFrameWindow(QuickWindow);
    if (CSDB.QUANTITY > 0) QuickWindow["?SERIALPROMPT"].text = "Tag " + plainNumber(CSDB.QUANTITY) + " Serial Numbers";
    loadUnits();
    QuickWindow[List].queue = &Units;
    QuickWindow[List].alerts.insert(KeyCode::Space);
    QuickWindow[List].alerts.insert(KeyCode::MouseLeft2);
    AlertFrameKeys();
    SetUpHelp("GetSerialNumbers");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (stockOpened_) ACCESS::INITEM.Close();
    if (unitsOpened_) ACCESS::INPURCH.Close();
    stockOpened_ = unitsOpened_ = false;
    return level;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == List && EVENT() == Event::AlertKey &&
        (KEYCODE() == KeyCode::Space || KEYCODE() == KeyCode::MouseLeft2)) {
      flipHighlighted();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == QuickWindow.number("?TAG")) flipHighlighted();
    if (ACCEPTED() == QuickWindow.number("?OK") && quantityAccepted() && tagsMatchQuantity()) {
      holdTaggedUnits();
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  // The free units of the line's item at its location and area and those
  // held for the line (tagged), by serial number.
  void loadUnits() {
    Units.Free();
    INPURCHRecord kept = INPU;
    CLEAR(INPURCH);
    INPU.ItemID = CSDB.ItemID;
    ScanResult scan = ScanMatching(INPU.KEYITEMID, 1, [&] {
      if (INPU.SerialNo.empty() || INPU.LocationID != CSDB.LocationID || INPU.BinID != CSDB.BinID) return;
      if (IsSoldUnit(INPU)) return;
      const bool mine = heldForLine(INPU, CSDB);
      if (!Decimal(INPU.Quantity).isZero() && !mine) return;
      Units.QTAGGED = mine ? "*" : "";
      Units.QSERIALNO = std::string(INPU.SerialNo.view().substr(0, 20));
      Units.QPURCHASEID = INPU.RecordID;
      Units.Add();
    });
    if (scan.failed()) MESSAGE(CLIP(ERROR()) + " Reading INPurch", "Select Serial Number(s)", Icon::Exclamation);
    INPU = kept;
    Units.Sort({ascending(&UnitRow::QSERIALNO)});
  }

  void flipHighlighted() {
    const int row = QuickWindow[List].selected;
    if (row < 1 || row > static_cast<int>(Units.records())) return;
    Units.Get(row);
    Units.QTAGGED = Units.QTAGGED == "*" ? "" : "*";
    Units.Put();
    DISPLAY(List);
    SELECT(List);
  }

  // More than the area shows on hand asks first; No keeps the window open.
  bool quantityAccepted() {
    CLEAR(INITEM);
    INI.ItemID = CSDB.ItemID;
    INI.LocationID = CSDB.LocationID;
    INI.BinID = CSDB.BinID;
    if (ACCESS::INITEM.TryFetch(INI.KEYITEMLOCBIN) != Level::Benign) return true;
    if (Decimal(INI.QuantityOnHand).toDouble() >= CSDB.QUANTITY) return true;
    const int answer =
        MESSAGE("You have entered a quantity of " + plainNumber(CSDB.QUANTITY) + ", but area " + CLIP(CSDB.BinID.view()) +
                    " in location " + CLIP(CSDB.LocationID.view()) + " shows an available quantity of " +
                    Decimal(INI.QuantityOnHand).normalized().toString() +
                    ".||Are you sure you wish to pick from this location and area?",
                "Insufficient Quantity", Icon::Question, Button::YES | Button::NO, Button::NO);
    return answer == Button::YES;
  }

  bool tagsMatchQuantity() {
    std::size_t tagged = 0;
    for (std::size_t r = 1; r <= Units.records(); ++r)
      if (Units.row(r).QTAGGED == "*") ++tagged;
    if (static_cast<double>(tagged) == CSDB.QUANTITY) return true;
    MESSAGE("For serialized inventory, you must tag the same number of serial numbers as the number entered in the "
            "Quantity field (in this case, " +
                plainNumber(CSDB.QUANTITY) +
                ").  If there are an insufficient number of serial numbers listed, it is because There are not "
                "enough serialized units at this Location and Area.",
            "Quantity Mismatch", Icon::Exclamation);
    return false;
  }

  const UnitRow* rowOfUnit(ULONG purchaseID) const {
    for (std::size_t r = 1; r <= Units.records(); ++r)
      if (Units.row(r).QPURCHASEID == purchaseID) return &Units.row(r);
    return nullptr;
  }

  // In one transaction: the tagged units held for the line, the line's
  // untagged ones let go; a unit another line took meanwhile stays its.
  void holdTaggedUnits() {
    GLO.SerialNumbers = "";
    CSDB.SerialID = 0;
    std::string numbers;
    LOGOUT(5, INPURCH);
    const bool inTransaction = ERRORCODE() == 0;
    INPURCHRecord kept = INPU;
    CLEAR(INPURCH);
    INPU.ItemID = CSDB.ItemID;
    ScanResult scan = ScanMatching(INPU.KEYITEMID, 1, [&] {
      if (INPU.SerialNo.empty() || IsSoldUnit(INPU)) return;
      if (!Decimal(INPU.Quantity).isZero() && !heldForLine(INPU, CSDB)) return;
      const UnitRow* row = rowOfUnit(INPU.RecordID);
      if (!row) return;
      if (row->QTAGGED == "*") {
        INPU.Quantity = Decimal(1);
        INPU.Status = "C";
        INPU.DetailID = CSDB.DETAILID;
        CSDB.SerialID = INPU.RecordID;
        if (!numbers.empty()) numbers += "\r\n";
        numbers += "Serial #: " + CLIP(INPU.SerialNo.view());
      } else {
        INPU.Quantity = Decimal(0);
        INPU.Status = "";
        INPU.DetailID = 0;
      }
      PUT(INPURCH);
      if (ERRORCODE() != 0) TellWriteFailure(CLIP(ERROR()) + " Saving INPurch", "Select Serial Number(s)");
    });
    if (scan.failed()) TellWriteFailure(CLIP(ERROR()) + " Reading INPurch", "Select Serial Number(s)");
    if (inTransaction) {
      COMMIT();
      if (ERRORCODE() != 0) TellWriteFailure(CLIP(ERROR()) + " Saving INPurch", "Select Serial Number(s)");
    }
    INPU = kept;
    GLO.SerialNumbers = numbers;
  }

  Window& QuickWindow;
  ::kv::Queue<UnitRow> Units;
  int List = 0;
  bool unitsOpened_ = false;
  bool stockOpened_ = false;
};

}  // namespace GetSerialNumbersInternal

void GetSerialNumbers() {
  using namespace GetSerialNumbersInternal;
  Window QuickWindow("zunar$zunarpos", "GetSerialNumbers$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(GetSerialNumbers);

}  // namespace kv
