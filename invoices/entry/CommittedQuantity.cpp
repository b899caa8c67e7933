/*
 * The INITEM record of the item's place is moved first, and the item's total in INMASTER only when
 * that step did not fail. Both steps work through the shared buffers INI and INM, which are copied
 * on entry and put back at the single exit. The overload for an invoice line only takes the keys
 * from the line and leaves `addPlace` off.
 */
#include "invoices/entry/CommittedQuantity.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/DateTime.h"

namespace kv {

bool MoveCommittedQuantity(const ARDETBRecord& line, const Decimal& quantity, std::string& failure) {
  return MoveCommittedQuantity(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), quantity, failure);
}

bool MoveCommittedQuantity(std::string_view item, std::string_view location, std::string_view area,
                           const Decimal& quantity, std::string& failure, bool addPlace) {
  INITEMRecord keptPlace = INI;
  INMASTERRecord keptItem = INM;
  bool written = true;
  CLEAR(INITEM);
  INI.ItemID = item;
  INI.LocationID = location;
  INI.BinID = area;
  GET(INITEM, INI.KEYITEMLOCBIN);
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) {
    // A record not found is no failure; any other error ends the work before INMASTER is touched.
    failure = ERROR() + " Getting INItem";
    written = false;
  } else if (ERRORCODE() != 0 && addPlace) {
    CLEAR(INITEM);
    INI.ItemID = item;
    INI.LocationID = location;
    INI.BinID = area;
    INI.QuantityCommitted = quantity;
    ADD(INITEM);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Inserting INItem";
      written = false;
    }
  } else if (ERRORCODE() == 0) {
    // The quantity is signed: 30 committed moved by -12 leaves 18.
    INI.QuantityCommitted = Decimal(INI.QuantityCommitted) + quantity;
    PUT(INITEM);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Saving INItem";
      written = false;
    }
  }
  if (written) {
    CLEAR(INMASTER);
    INM.ItemID = item;
    GET(INMASTER, INM.KEYITEMID);
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) {
      failure = ERROR() + " Getting INMaster";
      written = false;
    } else if (ERRORCODE() == 0) {
      // The total moves even when the place had no INITEM record, since that case leaves `written`
      // true.
      INM.QuantityCommitted = Decimal(INM.QuantityCommitted) + quantity;
      INM.ModifyDate = TODAY();
      INM.ModifyTime = CLOCK();
      PUT(INMASTER);
      if (ERRORCODE() != 0) {
        failure = ERROR() + " Saving INMaster";
        written = false;
      }
    }
  }
  INI = keptPlace;
  INM = keptItem;
  return written;
}

}  // namespace kv
