// The inventory library's pick lists of a stock line's place: its location
// (BROWSEINLOC) and the area within it (BROWSEINBIN), opened from a line
// form's fields or its look-up buttons. The lists belong to the inventory
// library and are reached by name; until it is present, the call tells the
// user and nothing is picked.
#pragma once

#include "platform/data/FileStatements.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INLOC.h"
#include "platform/runtime/Types.h"

namespace kv {

// Opens `pickList` to select a record; true when the user picked one. A
// form opened only to view (`request` 6) never opens it.
bool PickedFromInventoryList(int request, const char* pickList);

// Opens the location list at `location`; true, with `location` the one
// picked, when the user picked one.
template <class Field>
bool PickInventoryLocation(int request, Field& location) {
  CLEAR(INLOC);
  INL.LocationID = location;
  if (!PickedFromInventoryList(request, "BROWSEINLOC")) return false;
  location = INL.LocationID;
  return true;
}

// Opens the area list of `location` at `area`; true, with `area` the one
// picked, when the user picked one.
template <class LocationField, class AreaField>
bool PickInventoryArea(int request, const LocationField& location, AreaField& area) {
  CLEAR(INBIN);
  INBN.LOCATIONID = location;
  INBN.BINID = area;
  if (!PickedFromInventoryList(request, "BROWSEINBIN")) return false;
  area = INBN.BINID;
  return true;
}

}  // namespace kv
