// The shipments of sales order lines (ORSHIP) and what they do to the
// line and to inventory. A line is filled by its shipments: what it has
// shipped is their sum, what is back-ordered the rest once anything has
// shipped, and its status follows (0 nothing shipped, 1 partly, 2 all). A
// shipment that relieves inventory holds its quantity committed for the
// item and at the shipment's own location and area; changing or deleting
// it takes that back from where it was committed, and a deleted
// shipment's serial units are free again.
//
// Every change runs in one transaction over the line, its shipments,
// inventory and serial units, and writes the line's totals with the
// shipment: a write or lock that fails is told (the error text and the
// operation, " Saving INMaster") and nothing of the change is kept. No
// shipment takes a line beyond what was ordered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct LineFill {
  Decimal shipped;
  Decimal backordered;
  BYTE status = 0;
};

// The fill of a line ordered `ordered` that has shipped `shipped`.
LineFill LineFillFromShipped(const Decimal& ordered, const Decimal& shipped);

// Whether the item is one inventory keeps (on file and stocked); it is in
// the INMASTER buffer afterwards when on file.
bool IsInventoryItem(std::string_view itemID);

// Tagging a line as filled: the rest of what it ordered ships at once.
enum class TagOutcome {
  Filled,
  NothingToFill,  // already filled or billed, or not an inventory item
  MissingPlace,   // relieves inventory without a location or area
  InvalidPlace,   // a location or area that is not on file
  Serialized,     // its serial units are chosen in its fulfilment form
  Failed,         // told
};
TagOutcome TagOrderLineFilled(ULONG detailID);

// A serial unit (INPURCH) as the shipment form lists it.
struct ShipmentSerial {
  ULONG purchaseID = 0;
  std::string serialNumber;
  bool tagged = false;
};

// The serial units of the item a shipment can take at its location and
// area: free ones, and those the line holds (tagged).
std::vector<ShipmentSerial> ShipmentSerials(std::string_view itemID, std::string_view location,
                                            std::string_view area, ULONG detailID);

// The change of one shipment of the line in the ORDETAIL buffer: `before`
// as stored (nothing for a new one), `after` as it is to be stored
// (nothing: deleted), and the serial units listed for it. On success the
// shipment (a new one numbered) is in the ORSHIP buffer and the line with
// its new totals in the ORDETAIL buffer; `refusal` says why a shipment
// beyond the order, or any change on a billed line, was refused (nothing
// written).
bool SaveOrderShipment(const std::optional<ORSHIPRecord>& before, const std::optional<ORSHIPRecord>& after,
                       const std::vector<ShipmentSerial>& serials, std::string* refusal = nullptr);

// Undoes every shipment of the line in the ORDETAIL buffer (a line that is
// to go), inside the caller's transaction over the shipment files (open,
// as OrderShipmentFiles opens them): what each committed is given back
// where it was committed, the line's serial units are free again and the
// shipments are deleted. Throws FileStepFailed at the first write that
// fails; the caller rolls back.
void UndoLineShipments();

// The files the shipments of a line write: lines, shipments, inventory and
// serial units, with the places they name.
std::vector<File*> OrderShipmentFiles();

// The quantity the line in the ORDETAIL buffer still has to ship, leaving
// out the shipment `except` (its record ID, 0 none).
std::optional<Decimal> QuantityLeftToShip(ULONG except);

}  // namespace kv
