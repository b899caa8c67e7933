#include "pointofsale/ItemSearchCache.h"

#include <algorithm>

#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

namespace kv::ItemSearch {

namespace {

// Item IDs are compared as the item file's key compares them: in any
// letter case.
std::string keyOf(std::string_view itemID) { return UPPER(itemID); }

bool itemOrder(const SharedEntry& a, const std::string& key) { return keyOf(a->itemID) < key; }

// The item's level-1 price, to cents; 0 when it has none.
Decimal levelOnePrice(const std::string& itemID) {
  CLEAR(INPRICE);
  INP.ItemID = itemID;
  INP.PriceLevel = 1;
  if (ACCESS::INPRICE.TryFetch(INP.KEYITEMLEVEL) != Level::Benign) return Decimal().rounded(2);
  return Decimal(INP.Price).rounded(2);
}

// The item in the INMASTER buffer as the search shows it.
SharedEntry entryOfItem() {
  auto shared = std::make_shared<SearchEntry>();
  SearchEntry& entry = *shared;
  entry.itemID = CLIP(INM.ItemID.view());
  entry.description = CLIP(INM.Description.view());
  entry.available = Decimal(INM.QuantityOnHand) - Decimal(INM.QuantityCommitted);
  entry.onOrder = Decimal(INM.QuantityOnOrder);
  entry.unit = CLIP(INM.UnitName.view());
  entry.sellingPrice = levelOnePrice(entry.itemID);
  entry.standardCost = Decimal(INM.StandardCost).rounded(2);
  entry.active = INM.Active;
  entry.exempt = INM.NonStock;
  return shared;
}

}  // namespace

std::vector<std::string> SearchWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(UPPER(text.substr(start, end - start)));
    at = end;
  }
  return words;
}

bool EntryMatches(const SearchEntry& entry, const std::vector<std::string>& words) {
  if (words.empty()) return true;
  const std::string text = UPPER(entry.itemID + " " + entry.description);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return text.find(word) != std::string::npos; });
}

RefreshOutcome SearchCache::Refresh(const std::function<void(int)>& progress) {
  std::lock_guard lock(mutex_);
  if (entries_.empty() || folder_ != DataFolder()) return loadAll(progress);
  return readChanged();
}

// Every item in item-ID order. The moment of the load is taken before the
// first read, so that an item changed while the load runs is read again at
// the next refresh.
RefreshOutcome SearchCache::loadAll(const std::function<void(int)>& progress) {
  RefreshOutcome outcome;
  outcome.fullLoad = true;
  const LONG date = TODAY();
  const LONG time = CLOCK();
  const std::int64_t records = RECORDS(INMASTER);
  std::vector<SharedEntry> entries;
  if (records > 0) entries.reserve(static_cast<std::size_t>(records));
  int shown = -1;
  CLEAR(INMASTER);
  ScanResult scan = ScanMatching(INM.KEYITEMID, 0, [&] {
    entries.push_back(entryOfItem());
    if (records <= 0 || !progress) return;
    const int percent = static_cast<int>(entries.size() * 100 / static_cast<std::size_t>(records));
    if (percent != shown) progress(shown = std::min(percent, 100));
  });
  outcome.itemsRead = entries.size();
  if (scan.failed()) {
    outcome.failed = true;
    outcome.error = CLIP(ERROR());
    return outcome;
  }
  entries_ = std::move(entries);
  folder_ = DataFolder();
  loadDate_ = date;
  loadTime_ = time;
  return outcome;
}

// The items whose modify date and time are later than the last full load.
// That moment stays where it is, so an item changed since then is read at
// every refresh.
RefreshOutcome SearchCache::readChanged() {
  RefreshOutcome outcome;
  CLEAR(INMASTER);
  INM.ModifyDate = loadDate_;
  INM.ModifyTime = loadTime_;
  SET(INM.KEYMODIFYDATE, INM.KEYMODIFYDATE);
  while (true) {
    NEXT(INMASTER);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) {
      outcome.failed = true;
      outcome.error = CLIP(ERROR());
      return outcome;
    }
    if (INM.ModifyDate == loadDate_ && INM.ModifyTime <= loadTime_) continue;
    take(entryOfItem());
    ++outcome.itemsRead;
  }
  return outcome;
}

// A changed item replaces its entry whole; a new one takes its place in
// item-ID order.
void SearchCache::take(SharedEntry entry) {
  const std::string key = keyOf(entry->itemID);
  auto at = std::lower_bound(entries_.begin(), entries_.end(), key, itemOrder);
  if (at != entries_.end() && keyOf((*at)->itemID) == key) {
    *at = std::move(entry);
    return;
  }
  entries_.insert(at, std::move(entry));
}

std::vector<SharedEntry> SearchCache::Matching(std::string_view text, bool includeInactive) const {
  const std::vector<std::string> words = SearchWords(text);
  std::lock_guard lock(mutex_);
  std::vector<SharedEntry> found;
  if (words.empty()) found.reserve(entries_.size());
  for (const SharedEntry& entry : entries_) {
    if (entry->active != 1 && !includeInactive) continue;
    if (EntryMatches(*entry, words)) found.push_back(entry);
  }
  return found;
}

SearchCache& TheSearchCache() {
  static SearchCache cache;
  return cache;
}

}  // namespace kv::ItemSearch
