#include "invoices/entry/CommittedQuantity.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/DateTime.h"

namespace kv {

bool MoveCommittedQuantity(const ARDETBRecord& line, const Decimal& quantity, std::string& failure) {
  INITEMRecord keptPlace = INI;
  INMASTERRecord keptItem = INM;
  bool written = true;
  CLEAR(INITEM);
  INI.ItemID = line.ItemID;
  INI.LocationID = line.LocationID;
  INI.BinID = line.BinID;
  GET(INITEM, INI.KEYITEMLOCBIN);
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) {
    failure = ERROR() + " Getting INItem";
    written = false;
  } else if (ERRORCODE() == 0) {
    INI.QuantityCommitted = Decimal(INI.QuantityCommitted) + quantity;
    PUT(INITEM);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Saving INItem";
      written = false;
    }
  }
  if (written) {
    CLEAR(INMASTER);
    INM.ItemID = line.ItemID;
    GET(INMASTER, INM.KEYITEMID);
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) {
      failure = ERROR() + " Getting INMaster";
      written = false;
    } else if (ERRORCODE() == 0) {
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
