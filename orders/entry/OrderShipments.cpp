/*
 * Records what was shipped of an order line and keeps the committed stock, the serial units and
 * the line's own totals in step with it. Saving a shipment and tagging a line as filled each run
 * in one transaction through inOneTransaction, where a failed step throws FileStepFailed and
 * everything is rolled back. UndoLineShipments instead works inside its caller's transaction. The
 * routines pass records through the shared buffers ORD, ORS, INM and INPU, so the order of reads
 * matters.
 */
#include "orders/entry/OrderShipments.h"

#include <algorithm>

#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OrderShipmentsInternal {

constexpr double LockWait = 5.0;
constexpr std::string_view Backordered = "(Backordered)";

// Stored quantities are floating point; taking them to four decimals lets sums be compared
// exactly, so 0.1 and 0.2 shipped do fill a line of 0.3.
Decimal quantityOf(REAL quantity) { return Decimal::fromDouble(quantity, 4); }

FILEMANAGER& managerOf(File& file) { return file.access(); }

// Runs `work` in one transaction over the shipment files: a failure rolls
// it all back and is told.
template <class Work>
bool inOneTransaction(Work work) {
  // The files are opened before LOGOUT and stay open until the function ends. A `work` that
  // returns early is still committed, so each check that may turn the request down has to stand
  // before the first write.
  std::vector<FILEMANAGER*> managers;
  for (File* file : OrderShipmentFiles()) managers.push_back(&managerOf(*file));
  OpenedFor files(managers);
  if (!files.opened()) return false;
  LOGOUT(LockWait, ORDETAIL, ORSHIP, INMASTER, INITEM, INPURCH);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving ORShip");
    return false;
  }
  try {
    work();
    COMMIT();
    ThrowOnFileError("Saving ORShip");
    return true;
  } catch (const FileStepFailed& failure) {
    ROLLBACK();
    MESSAGE(failure.what);
    return false;
  }
}

void commit(std::string_view item, std::string_view location, std::string_view area, const Decimal& quantity,
            bool addPlace) {
  std::string failure;
  // This moves committed stock and is not the COMMIT() that ends the transaction. A positive
  // quantity commits stock, a negative one gives it back; the failure text is thrown so that the
  // whole transaction rolls back.
  if (!MoveCommittedQuantity(item, location, area, quantity, failure, addPlace)) throw FileStepFailed{failure};
}

// The line's shipped total from its shipments on file, its fill and its
// description without the back-order note once it is filled.
void totalLine() {
  // ORD must hold the line; only the buffer changes, and the caller writes it. With 10 ordered and
  // shipments of 4 and 3 on file, the line gets 7 shipped, 3 back-ordered and status 1. A billed
  // line (status 3) must be turned away before this, since its status would be overwritten.
  const ULONG line = ORD.DETAILID;
  Decimal shipped;
  // The scan runs through the ORS buffer, so the caller's record is set aside and put back, also
  // when the scan failed.
  const ORSHIPRecord kept = ORS;
  CLEAR(ORSHIP);
  ORS.DETAILID = line;
  ScanResult scan = ScanMatching(ORS.KEYDETAILID, 1, [&] { shipped = shipped + quantityOf(ORS.QUANTITYSHIPPED); });
  ORS = kept;
  if (scan.failed()) throw FileStepFailed{ERROR() + " Getting ORShip"};
  const LineFill fill = LineFillFromShipped(quantityOf(ORD.EXTQUANTITY), shipped);
  ORD.QUANTITYSHIPPED = fill.shipped.toDouble();
  ORD.QUANTITYBACKORDERED = fill.backordered.toDouble();
  ORD.Status = fill.status;
}

// A line tagged as filled is no longer back-ordered: its description loses
// the note and whatever follows it.
void dropBackorderNote() {
  const std::string description = ORD.Description.str();
  if (const std::size_t at = description.find(Backordered); at != std::string::npos) {
    // "Widget (Backordered) 3 left" becomes "Widget"; CLIP takes off the blank before the note.
    ORD.Description = CLIP(description.substr(0, at));
  }
}

// Replaces whatever ORD held, unsaved changes included. Callers use ERROR() straight after a false
// answer, so no other file statement may come between.
bool readLine(ULONG detailID) {
  CLEAR(ORDETAIL);
  ORD.DETAILID = detailID;
  GET(ORDETAIL, ORD.KEYDETAILID);
  return ERRORCODE() == 0;
}

// True only when the location exists and the area is on file under that same location. The
// arguments must not point into the INLOC or INBIN buffers, which are cleared before use.
bool placeOnFile(std::string_view location, std::string_view area) {
  CLEAR(INLOC);
  INL.LocationID = location;
  if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign) return false;
  CLEAR(INBIN);
  INBN.LOCATIONID = location;
  INBN.BINID = area;
  return ACCESS::INBIN.TryFetch(INBN.KEYLOCBIN) == Level::Benign;
}

// Marks the serial units listed for the line: tagged ones held by it,
// untagged ones free.
void markSerials(const std::vector<ShipmentSerial>& serials, ULONG detailID) {
  for (const ShipmentSerial& serial : serials) {
    CLEAR(INPURCH);
    INPU.RecordID = serial.purchaseID;
    GET(INPURCH, INPU.KEYRECORDID);
    ThrowOnFileError("Getting INPurch");
    // Quantity, status and line are set together, because ShipmentSerials reads all three to tell
    // a free unit from a held one.
    INPU.Quantity = Decimal(serial.tagged ? 1 : 0);
    INPU.Status = serial.tagged ? "S" : "";
    INPU.DetailID = serial.tagged ? detailID : 0;
    PUT(INPURCH);
    ThrowOnFileError("Saving INPurch");
  }
}

// The serial units the line holds go free.
void releaseSerials(ULONG detailID, std::string_view itemID) {
  // The units are gathered first and changed after the scan, because markSerials clears and
  // refills the very buffer the scan reads through.
  std::vector<ShipmentSerial> held;
  CLEAR(INPURCH);
  INPU.ItemID = itemID;
  ScanResult scan = ScanMatching(INPU.KEYITEMID, 1, [&] {
    if (INPU.Status == "S" && INPU.DetailID == detailID) held.push_back({INPU.RecordID, "", false});
  });
  if (scan.failed()) throw FileStepFailed{ERROR() + " Getting INPurch"};
  markSerials(held, detailID);
}

}  // namespace OrderShipmentsInternal

LineFill LineFillFromShipped(const Decimal& ordered, const Decimal& shipped) {
  // Nothing shipped means nothing back-ordered yet: 10 ordered and 0 shipped gives 0, 0 and status
  // 0. With 4 shipped it is 4, 6 and status 1; with 10 shipped it is 10, 0 and status 2.
  if (shipped.isZero()) return {Decimal(), Decimal(), 0};
  return {shipped, ordered - shipped, static_cast<BYTE>(shipped == ordered ? 2 : 1)};
}

// Leaves the item's master record in INM, and callers read INM.Serialized from there after a true
// answer. The item ID must not point into INM, which is cleared first.
bool IsInventoryItem(std::string_view itemID) {
  CLEAR(INMASTER);
  INM.ItemID = itemID;
  return !itemID.empty() && ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign && INM.NonStock != 1;
}

TagOutcome TagOrderLineFilled(ULONG detailID) {
  using namespace OrderShipmentsInternal;
  TagOutcome outcome = TagOutcome::NothingToFill;
  const bool held = inOneTransaction([&] {
    if (!readLine(detailID)) throw FileStepFailed{ERROR() + " Getting ORDetail"};
    // Lines already filled or billed, text lines and non-stock items leave the outcome at
    // NothingToFill.
    if (ORD.Status >= 2 || ORD.TEXTFLAG == 1 || !IsInventoryItem(ORD.ITEMID.view())) return;
    const Decimal rest = quantityOf(ORD.EXTQUANTITY) - quantityOf(ORD.QUANTITYSHIPPED);
    // Only a line that relieves inventory needs a valid place and moves stock; any other goes
    // straight to its shipment record.
    if (ORD.RelieveInventory == 1) {
      if (ORD.LOCATIONID.empty() || ORD.BINID.empty()) {
        outcome = TagOutcome::MissingPlace;
        return;
      }
      if (!placeOnFile(ORD.LOCATIONID.view(), ORD.BINID.view())) {
        outcome = TagOutcome::InvalidPlace;
        return;
      }
      // INM still holds the item IsInventoryItem read, as placeOnFile touches only the location
      // files. Serialized items are turned away because this routine is given no units to mark.
      if (INM.Serialized == 1) {
        outcome = TagOutcome::Serialized;
        return;
      }
      commit(ORD.ITEMID.view(), ORD.LOCATIONID.view(), ORD.BINID.view(), rest, true);
    }
    CLEAR(ORSHIP);
    // The new number lands in the ORS buffer, so the fields are filled in one by one and the
    // buffer is not cleared again before ADD.
    ReserveAutoNumber(ORSHIP);
    ThrowOnFileError("Autoincrementing ORShip");
    ORS.DETAILID = ORD.DETAILID;
    ORS.Date = TODAY();
    ORS.QUANTITYSHIPPED = rest.toDouble();
    ORS.RELIEVEINVENTORY = ORD.RelieveInventory;
    ORS.LocationID = ORD.LOCATIONID;
    ORS.BinID = ORD.BINID;
    ADD(ORSHIP);
    ThrowOnFileError("Inserting ORShip");
    // Tagged, the line is shipped in full, whatever shipments its earlier
    // shipped quantity came without.
    ORD.Status = 2;
    ORD.QUANTITYBACKORDERED = 0;
    ORD.QUANTITYSHIPPED = ORD.EXTQUANTITY;
    dropBackorderNote();
    PUT(ORDETAIL);
    ThrowOnFileError("Saving ORDetail");
    outcome = TagOutcome::Filled;
  });
  // The outcome is set to Filled before the commit, so a commit that fails must override it here.
  return held ? outcome : TagOutcome::Failed;
}

std::vector<ShipmentSerial> ShipmentSerials(std::string_view itemID, std::string_view location,
                                            std::string_view area, ULONG detailID) {
  std::vector<ShipmentSerial> serials;
  OpenedFor file(INPURCH.access());
  if (!file.opened()) return serials;
  CLEAR(INPURCH);
  INPU.ItemID = itemID;
  ScanResult scan = ScanMatching(INPU.KEYITEMID, 1, [&] {
    if (INPU.SerialNo.empty() || !(INPU.LocationID == location) || !(INPU.BinID == area)) return;
    // A unit is offered when it is unused and either held by this line, and then shown tagged, or
    // free with a quantity of zero. One with a quantity that this line does not hold is left out.
    if (!Decimal(INPU.QuantityUsed).isZero()) return;
    const bool ours = INPU.Status == "S" && INPU.DetailID == detailID;
    if (!ours && !Decimal(INPU.Quantity).isZero()) return;
    serials.push_back({INPU.RecordID, INPU.SerialNo.str().substr(0, 20), ours});
  });
  // After a failed read the units gathered so far are still returned.
  if (scan.failed()) MESSAGE(ERROR() + " Getting INPurch");
  // Serial numbers sort as text, so "10" comes before "9".
  std::sort(serials.begin(), serials.end(),
            [](const ShipmentSerial& a, const ShipmentSerial& b) { return a.serialNumber < b.serialNumber; });
  return serials;
}

// The removal of order rows opens its files from this list too, so a file added here is opened
// there as well.
std::vector<File*> OrderShipmentFiles() { return {&ORDETAIL, &ORSHIP, &INMASTER, &INITEM, &INPURCH, &INLOC, &INBIN}; }

void UndoLineShipments() {
  using namespace OrderShipmentsInternal;
  // ORD must hold the line, and the caller must have a transaction open and catch FileStepFailed.
  // The copy keeps the line's values at hand through the steps below and is put back at the end.
  // The line's shipped total and status are not worked out again.
  const ORDETAILRecord line = ORD;
  std::vector<ORSHIPRecord> shipments;
  CLEAR(ORSHIP);
  ORS.DETAILID = line.DETAILID;
  if (ScanMatching(ORS.KEYDETAILID, 1, [&] { shipments.push_back(ORS); }).failed()) {
    throw FileStepFailed{ERROR() + " Getting ORShip"};
  }
  if (shipments.empty()) return;
  const bool inventory = IsInventoryItem(line.ITEMID.view());
  const bool serialized = inventory && INM.Serialized == 1;
  for (const ORSHIPRecord& shipment : shipments) {
    if (inventory && shipment.RELIEVEINVENTORY == 1 && shipment.QUANTITYSHIPPED != 0) {
      commit(line.ITEMID.view(), shipment.LocationID.view(), shipment.BinID.view(),
             -quantityOf(shipment.QUANTITYSHIPPED), false);
    }
    // DELETE works on the record last read, so each shipment is fetched again by its ID first.
    CLEAR(ORSHIP);
    ORS.RECORDID = shipment.RECORDID;
    GET(ORSHIP, ORS.KEYRECORDID);
    ThrowOnFileError("Getting ORShip");
    DELETE(ORSHIP);
    ThrowOnFileError("Deleting ORShip");
  }
  // Units name the line and not a single shipment, so one release after the loop covers them all.
  if (serialized) releaseSerials(line.DETAILID, line.ITEMID.view());
  ORD = line;
}

std::optional<Decimal> QuantityLeftToShip(ULONG except) {
  using namespace OrderShipmentsInternal;
  OpenedFor file(ORSHIP.access());
  if (!file.opened()) return std::nullopt;
  const ORSHIPRecord kept = ORS;
  Decimal shipped;
  CLEAR(ORSHIP);
  ORS.DETAILID = ORD.DETAILID;
  ScanResult scan = ScanMatching(ORS.KEYDETAILID, 1, [&] {
    // A shipment being edited must not count against itself. With 10 ordered and shipments of 4
    // and 3, changing the 4 leaves up to 7; a new shipment could take only 3.
    if (ORS.RECORDID != except) shipped = shipped + quantityOf(ORS.QUANTITYSHIPPED);
  });
  ORS = kept;
  if (scan.failed()) {
    MESSAGE(ERROR() + " Getting ORShip");
    return std::nullopt;
  }
  return quantityOf(ORD.EXTQUANTITY) - shipped;
}

// Only `after` adds a shipment, only `before` deletes one, and both change one; at least one must
// be given. ORD must hold the line on entry, and holds it as saved on success.
bool SaveOrderShipment(const std::optional<ORSHIPRecord>& before, const std::optional<ORSHIPRecord>& after,
                       const std::vector<ShipmentSerial>& serials, std::string* refusal) {
  using namespace OrderShipmentsInternal;
  // Copied because readLine clears ORD before it reads the line afresh inside the transaction.
  const ULONG detailID = ORD.DETAILID;
  bool refused = false;
  const bool held = inOneTransaction([&] {
    if (!readLine(detailID)) throw FileStepFailed{ERROR() + " Getting ORDetail"};
    if (ORD.Status == 3) {
      refused = true;
      if (refusal) *refusal = "This line has been billed: its shipments can no longer change.";
      return;
    }
    const bool inventory = IsInventoryItem(ORD.ITEMID.view());
    const bool serialized = inventory && INM.Serialized == 1;
    if (after) {
      const std::optional<Decimal> left = QuantityLeftToShip(before ? before->RECORDID : 0);
      if (!left) throw FileStepFailed{ERROR() + " Getting ORShip"};
      if (quantityOf(after->QUANTITYSHIPPED) > *left) {
        refused = true;
        if (refusal) {
          *refusal = "Only " + left->normalized().toString() + " of this line remain to be shipped.";
        }
        return;
      }
    }
    // The old quantity goes back before the new one is taken, each at its own place. Changing 4 to
    // 6 at one place commits 2 more; a changed location moves the whole quantity.
    if (before && before->RELIEVEINVENTORY == 1 && before->QUANTITYSHIPPED != 0 && inventory) {
      commit(ORD.ITEMID.view(), before->LocationID.view(), before->BinID.view(),
             -quantityOf(before->QUANTITYSHIPPED), false);
    }
    if (after && after->RELIEVEINVENTORY == 1 && after->QUANTITYSHIPPED != 0 && inventory) {
      commit(ORD.ITEMID.view(), after->LocationID.view(), after->BinID.view(), quantityOf(after->QUANTITYSHIPPED),
             false);
    }
    if (serialized) {
      if (after) {
        // The list also carries units the user untagged, and marking those sets them free.
        markSerials(serials, detailID);
      } else {
        releaseSerials(detailID, ORD.ITEMID.view());
      }
    }
    if (!after) {
      CLEAR(ORSHIP);
      ORS.RECORDID = before->RECORDID;
      GET(ORSHIP, ORS.KEYRECORDID);
      ThrowOnFileError("Getting ORShip");
      DELETE(ORSHIP);
      ThrowOnFileError("Deleting ORShip");
    } else if (!before) {
      CLEAR(ORSHIP);
      ReserveAutoNumber(ORSHIP);
      ThrowOnFileError("Autoincrementing ORShip");
      // Copying `after` overwrites the whole buffer, so the reserved number is kept aside and put
      // back.
      const ULONG id = ORS.RECORDID;
      ORS = *after;
      ORS.RECORDID = id;
      ORS.DETAILID = detailID;
      ADD(ORSHIP);
      ThrowOnFileError("Inserting ORShip");
    } else {
      CLEAR(ORSHIP);
      ORS.RECORDID = before->RECORDID;
      GET(ORSHIP, ORS.KEYRECORDID);
      ThrowOnFileError("Getting ORShip");
      // The whole record is replaced, keys included, so `after` must carry the same record and
      // line IDs as `before`.
      ORS = *after;
      PUT(ORSHIP);
      ThrowOnFileError("Saving ORShip");
    }
    // Runs after the shipment is written or deleted, because the total is summed from the
    // shipments on file.
    totalLine();
    PUT(ORDETAIL);
    ThrowOnFileError("Saving ORDetail");
  });
  // A refusal ends in a commit with nothing written, so `held` alone would report it as saved.
  return held && !refused;
}

}  // namespace kv
