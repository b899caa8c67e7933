#include "platform/data/TallyMatching.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileState.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace TallyMatchingInternal {

// The index of the DECIMAL field kept as a whole number at `member` of the
// file's buffer; nothing for any other member, whose sum SQLite would work
// out in floating point or not at all.
std::optional<std::size_t> summedField(const File& file, const void* member) {
  auto fields = file.layout().fields();
  auto offset = static_cast<const unsigned char*>(member) - bufferOf(file);
  auto found = std::find_if(fields.begin(), fields.end(),
                            [&](const FieldDecl& f) { return static_cast<std::ptrdiff_t>(f.offset) == offset; });
  if (found == fields.end() || found->type != FieldType::Decimal || StorageOf(*found) != ColumnStorage::Integer) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - fields.begin());
}

// The tally read record by record, each amount as a whole read takes it:
// for a sum that is not a whole number, which only values another program
// stored (a real, a text) make.
std::optional<MatchingTally> tallyByScan(const Key& key, std::size_t components, const FieldDecl& field) {
  const File& file = *key.file;
  std::vector<unsigned char> kept(bufferOf(file), bufferOf(file) + file.layout().recordSize());
  MatchingTally tally;
  ScanResult scan = ScanMatchingFields(key, components, {bufferOf(file) + field.offset}, [&] {
    ++tally.count;
    tally.total = tally.total + field.at(bufferOf(file)).get().toDecimal();
  });
  std::copy(kept.begin(), kept.end(), bufferOf(file));
  if (scan.failed()) return std::nullopt;
  return tally;
}

// A tally as it was, and the state of the database then: asked again
// while the connection wrote no row, no other connection committed and the
// schema stayed, it is the same, and a window refilling its list shows it
// without counting the batch again.
struct KeptTally {
  std::string asked;  // the connection, table, key, components, summed field and key values
  Connection::State state;
  MatchingTally tally;
};

// Few tallies are shown at once: a window's batch or two.
constexpr std::size_t KeptTallies = 8;
thread_local std::vector<KeptTally> keptTallies;

std::string askedOf(const Connection& connection, const Key& key, std::size_t components, std::size_t field) {
  const File& file = *key.file;
  std::string asked = std::to_string(connection.id()) + '\n' + file.table() + '\n' + std::to_string(key.index) + '\n' +
                      std::to_string(components) + '\n' + std::to_string(field) + '\n';
  const KeyDecl& k = key.decl();
  for (std::size_t i = 0; i < components; ++i) {
    const FieldDecl& f = file.layout().fields()[k.components[i].field];
    asked.append(reinterpret_cast<const char*>(bufferOf(file)) + f.offset, f.storage);
  }
  return asked;
}

void keep(KeptTally kept) {
  auto same = std::find_if(keptTallies.begin(), keptTallies.end(), [&](const KeptTally& k) { return k.asked == kept.asked; });
  if (same != keptTallies.end()) keptTallies.erase(same);
  if (keptTallies.size() >= KeptTallies) keptTallies.erase(keptTallies.begin());
  keptTallies.push_back(std::move(kept));
}

}  // namespace TallyMatchingInternal

std::optional<MatchingTally> TallyMatching(const Key& key, std::size_t components, const void* amount) {
  using namespace TallyMatchingInternal;
  const File& file = *key.file;
  FileState& s = StateOf(file);
  ClearError();
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return std::nullopt;
  }
  std::optional<std::size_t> field = summedField(file, amount);
  if (!field) {
    SetError(ErrorCode::InvalidRecordDeclaration, &file);
    return std::nullopt;
  }
  if (TakeFault(key.file, FileOperation::Read)) return std::nullopt;
  KeptTally now;
  now.asked = askedOf(*s.connection, key, components, *field);
  std::optional<Connection::State> state = s.connection->state();
  auto kept = std::find_if(keptTallies.begin(), keptTallies.end(), [&](const KeptTally& k) { return k.asked == now.asked; });
  if (state && kept != keptTallies.end() && kept->state == *state) return kept->tally;
  Statement* statement = s.tallyStatement(key.index, components, *field);
  if (!statement) return std::nullopt;
  const KeyDecl& k = key.decl();
  std::vector<std::string> texts(components);
  for (std::size_t i = 0; i < components; ++i) {
    statement->bindField(static_cast<int>(i) + 1, file.layout().fields()[k.components[i].field], bufferOf(file),
                         texts[i]);
  }
  const FieldDecl& summed = file.layout().fields()[*field];
  Step result = statement->step();
  bool whole = result == Step::Row && statement->columnType(1) == StoredType::Integer;
  MatchingTally tally;
  if (whole) {
    tally.count = static_cast<std::size_t>(statement->columnInteger(0));
    tally.total = Decimal::fromScaled(statement->columnInteger(1), summed.places);
  } else if (result != Step::Row) {
    statement->tellError(&file);
  }
  statement->reset();
  statement->clearBindings();
  if (result != Step::Row) return std::nullopt;
  if (!whole) return tallyByScan(key, components, summed);
  if (state) {
    now.state = *state;
    now.tally = tally;
    keep(std::move(now));
  }
  return tally;
}

}  // namespace kv
