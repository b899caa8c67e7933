// ItemSearchCache: the register's item search works on a copy of the item
// file held in memory (one for the library, shared by every search window
// behind a lock), so that a search never reads the item file. The first
// search window of a data folder loads every item; later ones read only the
// items changed since that load (INM:KEYMODIFYDATE) and take their new
// values. An item deleted from the file stays until the next full load.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv::ItemSearch {

// One item as the search shows it (prefix LSQ).
struct SearchEntry {
  std::string itemID;
  std::string description;
  Decimal available;      // on hand less committed
  Decimal onOrder;
  std::string unit;       // the selling unit
  Decimal sellingPrice;   // the level-1 price to cents; 0 without one
  Decimal standardCost;   // to cents
  BYTE active = 0;
  BYTE exempt = 0;        // a non-stock item

  bool operator==(const SearchEntry&) const = default;
};

// The words of a search text, split at blanks and upper-cased.
std::vector<std::string> SearchWords(std::string_view text);

// Whether every word occurs in the item's ID and description (the ID, a
// blank, the description, upper-cased); no words match every item.
bool EntryMatches(const SearchEntry& entry, const std::vector<std::string>& words);

// An entry as the cache hands it out: it never changes, a changed item gets
// an entry of its own, so a list made from the cache shares its entries
// rather than copying them.
using SharedEntry = std::shared_ptr<const SearchEntry>;

// How the cache was brought up to date.
struct RefreshOutcome {
  bool fullLoad = false;
  std::size_t itemsRead = 0;
  bool failed = false;     // the item file could not be read to its end
  std::string error;       // the runtime's error text then
};

class SearchCache {
public:
  // Loads every item when the cache holds none of the current data
  // folder's, else reads the items changed since the last full load.
  // `progress` hears the percentage of a full load as it goes. INMASTER and
  // INPRICE must be open on the calling thread.
  RefreshOutcome Refresh(const std::function<void(int percent)>& progress);

  // The entries whose words match, in item-ID order; inactive items only
  // when asked for.
  std::vector<SharedEntry> Matching(std::string_view text, bool includeInactive) const;

private:
  RefreshOutcome loadAll(const std::function<void(int)>& progress);
  RefreshOutcome readChanged();
  void take(SharedEntry entry);

  mutable std::mutex mutex_;
  std::vector<SharedEntry> entries_;  // item-ID order
  std::string folder_;                // the data folder the entries came from
  LONG loadDate_ = 0;                 // MOD:SearchQDate: the moment of the last full load
  LONG loadTime_ = 0;                 // MOD:SearchQTime
};

// The library's one cache.
SearchCache& TheSearchCache();

}  // namespace kv::ItemSearch
