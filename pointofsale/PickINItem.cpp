// PickINItem: "Select a Location", the locations and areas that hold the
// item the sale screen's item search hands over in MOD:NewItemID, for the
// cashier to choose the one a sale line sells from. Every INITEM row of the
// item is listed whatever its quantity; the row of the item's default
// location and area is marked "*", and each row shows what is free there
// (on hand less committed).
//
// With GLOBALREQUEST 4 "&Select" or a double click ends with
// GLOBALRESPONSE 1 and the chosen row in the INITEM buffer; "&Cancel" with 2.
#include <vector>

#include "frame/PickListWindow.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/PointOfSaleItems.h"

namespace kv {

namespace PickINItemInternal {

constexpr int ListColumns = 4;

struct LocationRow {
  STRING<1> Default;
  STRING<10> LocationID;
  STRING<10> BinID;
  DECIMAL<15, 4> QuantityAvailable;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Default), fieldRef(LocationID), fieldRef(BinID), fieldRef(QuantityAvailable)};
  }
};

// The item's default location and area, read once when the list opens; an
// item that cannot be read has none, so no row is marked.
struct DefaultPlace {
  std::string location;
  std::string bin;
};

DefaultPlace readDefaultPlace(const std::string& item) {
  INITEMRecord kept = INI;
  DefaultPlace place;
  CLEAR(INMASTER);
  INM.ItemID = item;
  if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign)
    place = {UPPER(CLIP(INM.DefaultLocationID.view())), UPPER(CLIP(INM.DefaultBinID.view()))};
  INI = kept;
  return place;
}

class LocationBrowse : public BROWSECLASS {
public:
  LocationBrowse(::kv::Queue<LocationRow>& rows, const DefaultPlace& place) : rows_(rows), place_(place) {}

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    bool isDefault = !place_.location.empty() && UPPER(CLIP(INI.LocationID.view())) == place_.location &&
                     UPPER(CLIP(INI.BinID.view())) == place_.bin;
    rows_.Default = isDefault ? "*" : " ";
    rows_.QuantityAvailable = Decimal(INI.QuantityOnHand) - Decimal(INI.QuantityCommitted);
  }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors;
    if (row < 1 || row > Records() || column < 1 || column > ListColumns) return colors;
    if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
    return colors;
  }

private:
  ::kv::Queue<LocationRow>& rows_;
  const DefaultPlace& place_;
};

class ThisWindow : public PickListWindow {
public:
  explicit ThisWindow(Window& window)
      : PickListWindow("PickINItem", window, INITEM, {.list = 2, .select = 3, .close = 4}, &Locations),
        Locations(Rows, Place) {}

private:
  void SetUpList() override {
    Item = CLIP(PointOfSaleItems::NewItemID().view());
    Place = readDefaultPlace(CLIP(Item.view()));
    Locations.AddSortOrder(INITEMRecord::KEYITEMLOCBIN);
    Locator.Init(fieldRef(INI.ItemID));
    Locations.AddLocator(Locator);
    Locations.AddRange("INI:ItemID", fieldRef(Item));
    Locations.AddField(fieldRef(INI.LocationID), fieldRef(Rows.LocationID));
    Locations.AddField(fieldRef(INI.BinID), fieldRef(Rows.BinID));
  }

  bool OpenFiles() override {
    if (!PickListWindow::OpenFiles()) return false;
    itemsOpened_ = ACCESS::INMASTER.Open() == Level::Benign;
    return true;
  }

  void CloseFiles() override {
    if (itemsOpened_) ACCESS::INMASTER.Close();
    PickListWindow::CloseFiles();
  }

  void InitBrowse() override { Browse.Init(ListControls.list, Rows, View, *this); }

  STRING<25> Item;
  DefaultPlace Place;
  ::kv::Queue<LocationRow> Rows;
  LocationBrowse Locations;
  StepLocatorClass Locator;
  bool itemsOpened_ = false;
};

}  // namespace PickINItemInternal

void PickINItem() {
  using namespace PickINItemInternal;
  RunPickList<ThisWindow>("zunar$zunarpos", "PickINItem$WINDOW");
}

KV_EXPORTED_PROCEDURE(PickINItem);

}  // namespace kv
