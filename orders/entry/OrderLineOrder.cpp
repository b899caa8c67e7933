#include "orders/entry/OrderLineOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace OrderLineOrderInternal {

struct LineRecord {
  ULONG detailID = 0;
  ULONG sequence = 0;
  std::int64_t position = 0;
};

// A plain or text line (one record), or a bundle with its components in
// the order of their numbers.
struct Item {
  bool bundle = false;
  ULONG id = 0;  // the line's detail ID or the bundle's ID
  std::int64_t bundlePosition = 0;
  std::vector<LineRecord> records;

  std::int64_t sortKey() const {
    if (records.empty()) return BundleWithoutComponentsSortKey;
    return 2 * std::int64_t{records.front().sequence} - (bundle ? 1 : 0);
  }
  bool holds(const OrderRowRef& row) const {
    return row.kind == OrderRowKind::Line ? !bundle && id == row.detailID : bundle && id == row.bundleID;
  }
};
using Items = std::vector<Item>;

// The order's items in list order; nothing when they cannot be read (told).
std::optional<Items> readItems(const OrderFileSet& files, ULONG ownerID) {
  Items items;
  CLEAR(files.lines);
  files.lineOwner() = ownerID;
  ScanResult lines = ScanMatching(files.linesOfOwner, 1, [&] {
    items.push_back({.bundle = false,
                     .id = files.lineID(),
                     .records = {{files.lineID(), files.lineSequence(), POSITION(files.lines)}}});
  });
  if (lines.failed()) {
    FileErrorWarningText(35, NAME(files.lines));
    return std::nullopt;
  }
  std::size_t firstBundle = items.size();
  CLEAR(files.bundles);
  files.bundleOwner() = ownerID;
  ScanResult bundles = ScanMatching(files.bundlesOfOwner, 1, [&] {
    items.push_back({.bundle = true, .id = files.bundleID(), .bundlePosition = POSITION(files.bundles), .records = {}});
  });
  if (bundles.failed()) {
    FileErrorWarningText(35, NAME(files.bundles));
    return std::nullopt;
  }
  for (std::size_t i = firstBundle; i < items.size(); ++i) {
    Item& bundle = items[i];
    CLEAR(files.lines);
    files.lineBundle() = bundle.id;
    ScanResult components = ScanMatching(files.linesOfBundle, 1, [&] {
      bundle.records.push_back({files.lineID(), files.lineSequence(), POSITION(files.lines)});
    });
    if (components.failed()) {
      FileErrorWarningText(35, NAME(files.lines));
      return std::nullopt;
    }
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.sortKey() < b.sortKey(); });
  return items;
}

// One above the highest number of the file; nothing when it cannot be read
// (told).
std::optional<ULONG> numberAboveAll(const OrderFileSet& files) {
  SET(files.lineBySequence);
  PREVIOUS(files.lines);
  if (ERRORCODE() == ErrorCode::RecordNotAvailable) return 1;
  if (ERRORCODE() != ErrorCode::NoError) {
    FileErrorWarningText(35, NAME(files.lines));
    return std::nullopt;
  }
  return files.lineSequence() + 1;
}

void tellFailedSave(std::string_view file, int step) {
  MESSAGE(ERROR() + " Saving " + std::string(file) + " " + std::to_string(step));
}

// One record's new number.
struct Renumbering {
  std::int64_t position;
  ULONG to;
};

// A bundle whose components were renumbered, with its new limits.
struct NewLimits {
  std::int64_t position;
  ULONG first, last;
};

bool writeSequence(const OrderFileSet& files, std::int64_t position, ULONG number, int step) {
  GET(files.lines, position);
  if (ERRORCODE() == ErrorCode::NoError) {
    files.lineSequence() = number;
    PUT(files.lines);
  }
  if (ERRORCODE() == ErrorCode::NoError) return true;
  tellFailedSave(files.linesName, step);
  return false;
}

bool writeLimits(const OrderFileSet& files, const NewLimits& limits) {
  GET(files.bundles, limits.position);
  if (ERRORCODE() == ErrorCode::NoError) {
    files.bundleFirstSequence() = limits.first;
    files.bundleLastSequence() = limits.last;
    PUT(files.bundles);
  }
  if (ERRORCODE() == ErrorCode::NoError) return true;
  MESSAGE(ERROR() + " Saving " + std::string(files.bundlesName) + " in FillSequenceLimits");
  return false;
}

// Writes the renumberings in one transaction: each moving line first waits
// at a number above the file's highest, so that no two lines hold one
// number at any moment; then every line takes its new number and the
// bundles their limits. All or nothing.
bool writeAll(const OrderFileSet& files, const std::vector<Renumbering>& moves, const std::vector<NewLimits>& limits) {
  LOGOUT(1, files.lines, files.bundles);
  if (ERRORCODE() != ErrorCode::NoError) {
    tellFailedSave(files.linesName, 1);
    return false;
  }
  std::optional<ULONG> parked = numberAboveAll(files);
  bool written = parked.has_value();
  for (std::size_t i = 0; written && i < moves.size(); ++i) {
    written = writeSequence(files, moves[i].position, *parked + static_cast<ULONG>(i), 2);
  }
  for (std::size_t i = 0; written && i < moves.size(); ++i) {
    written = writeSequence(files, moves[i].position, moves[i].to, 3);
  }
  for (std::size_t i = 0; written && i < limits.size(); ++i) written = writeLimits(files, limits[i]);
  if (!written) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() == ErrorCode::NoError) return true;
  tellFailedSave(files.linesName, 4);
  return false;
}

// Gives the items, in their new order, the numbers the order holds, lowest
// first, and writes what changed. True when anything changed and was kept.
bool arrange(const OrderFileSet& files, const Items& before, const Items& after) {
  std::vector<ULONG> numbers;
  for (const Item& item : before) {
    for (const LineRecord& record : item.records) numbers.push_back(record.sequence);
  }
  std::sort(numbers.begin(), numbers.end());
  std::vector<Renumbering> moves;
  std::vector<NewLimits> limits;
  std::size_t next = 0;
  for (const Item& item : after) {
    bool bundleChanged = false;
    ULONG first = 0, last = 0;
    for (std::size_t i = 0; i < item.records.size(); ++i) {
      const ULONG number = numbers[next++];
      if (number != item.records[i].sequence) {
        moves.push_back({item.records[i].position, number});
        bundleChanged = true;
      }
      if (i == 0) first = number;
      last = number;
    }
    if (item.bundle && bundleChanged) limits.push_back({item.bundlePosition, first, last});
  }
  if (moves.empty()) return false;
  return writeAll(files, moves, limits);
}

// The new place of the element at `index` in a sequence of `count`; the
// same index when it stays.
std::size_t targetIndex(std::size_t index, std::size_t count, OrderRowMove move) {
  switch (move) {
    case OrderRowMove::Up:
      return index == 0 ? 0 : index - 1;
    case OrderRowMove::Top:
      return 0;
    case OrderRowMove::Down:
      return index + 1 < count ? index + 1 : index;
    case OrderRowMove::Bottom:
      return count - 1;
  }
  return index;
}

template <class T>
void moveElement(std::vector<T>& elements, std::size_t from, std::size_t to) {
  if (from < to) {
    std::rotate(elements.begin() + static_cast<std::ptrdiff_t>(from),
                elements.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                elements.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  } else if (to < from) {
    std::rotate(elements.begin() + static_cast<std::ptrdiff_t>(to),
                elements.begin() + static_cast<std::ptrdiff_t>(from),
                elements.begin() + static_cast<std::ptrdiff_t>(from) + 1);
  }
}

std::optional<std::size_t> indexOf(const Items& items, const OrderRowRef& row) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].holds(row)) return i;
  }
  return std::nullopt;
}

// A bundle without components sorts after everything and holds no number:
// it does not take part in moves.
std::size_t itemsWithNumbers(const Items& items) {
  return static_cast<std::size_t>(
      std::count_if(items.begin(), items.end(), [](const Item& item) { return !item.records.empty(); }));
}

}  // namespace OrderLineOrderInternal

// The search for the highest number reads through the lines buffer; the
// caller's line (a new line being primed, a line being copied) is put back.
std::optional<ULONG> NextOrderLineSequence(const OrderFileSet& files) {
  const std::size_t size = files.lines.layout().recordSize();
  std::vector<unsigned char> kept(size);
  std::memcpy(kept.data(), files.lines.buffer(), size);
  std::optional<ULONG> next = OrderLineOrderInternal::numberAboveAll(files);
  std::memcpy(files.lines.buffer(), kept.data(), size);
  return next;
}

bool MoveOrderRow(const OrderFileSet& files, ULONG ownerID, const OrderRowRef& row, OrderRowMove move) {
  using namespace OrderLineOrderInternal;
  std::optional<Items> items = readItems(files, ownerID);
  if (!items) return false;
  Items after = *items;
  if (row.kind == OrderRowKind::Component) {
    std::optional<std::size_t> bundle = indexOf(after, {OrderRowKind::Bundle, 0, row.bundleID});
    if (!bundle) return false;
    std::vector<LineRecord>& components = after[*bundle].records;
    auto found = std::find_if(components.begin(), components.end(),
                              [&row](const LineRecord& r) { return r.detailID == row.detailID; });
    if (found == components.end()) return false;
    const auto from = static_cast<std::size_t>(found - components.begin());
    moveElement(components, from, targetIndex(from, components.size(), move));
  } else {
    std::optional<std::size_t> from = indexOf(after, row);
    const std::size_t count = itemsWithNumbers(after);
    if (!from || *from >= count) return false;
    moveElement(after, *from, targetIndex(*from, count, move));
  }
  return arrange(files, *items, after);
}

bool PlaceNewOrderItem(const OrderFileSet& files, ULONG ownerID, const OrderRowRef& added,
                       const OrderRowRef& highlighted) {
  using namespace OrderLineOrderInternal;
  std::optional<Items> items = readItems(files, ownerID);
  if (!items) return false;
  // A component row stands for its bundle.
  const OrderRowRef target = highlighted.kind == OrderRowKind::Line
                                 ? highlighted
                                 : OrderRowRef{OrderRowKind::Bundle, 0, highlighted.bundleID};
  std::optional<std::size_t> from = indexOf(*items, added);
  std::optional<std::size_t> behind = indexOf(*items, target);
  if (!from || !behind || *from == *behind || (*items)[*from].records.empty()) return false;
  Items after = *items;
  moveElement(after, *from, *from < *behind ? *behind : *behind + 1);
  return arrange(files, *items, after);
}

bool NumberNewOrderLine(const OrderFileSet& files, const std::function<bool()>& numberAndReserve) {
  if (InTransaction()) return numberAndReserve();
  constexpr double LockWait = 5.0;
  LOGOUT(LockWait, {&files.lines});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving " + std::string(files.linesName));
    return false;
  }
  if (!numberAndReserve()) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving " + std::string(files.linesName));
  return false;
}

}  // namespace kv
