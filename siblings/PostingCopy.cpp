/*
 * Carries the shared steps of a posting run: checking the last file statement, copying a record
 * between files, and writing customer figures. Copying relies on a list of field pairs built from
 * the two layouts on first use and then looked up, so the per-record work is a walk over that
 * list.
 */
#include "siblings/PostingCopy.h"

#include <cstring>
#include <map>
#include <utility>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Layout.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace PostingCopyInternal {

std::vector<FieldPair> pairFieldsByName(const RecordLayout& from, const RecordLayout& to) {
  std::vector<FieldPair> pairs;
  const auto fields = from.fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type == FieldType::Bytes) continue;
    int index = to.fieldIndex(fields[i].name);
    if (index < 0) continue;
    const FieldDecl& target = to.fields()[static_cast<std::size_t>(index)];
    if (target.type == FieldType::Bytes) continue;
    // Every property must agree, since equal bytes can mean different values: the same digits
    // stored with 2 and with 4 places are different amounts.
    bool same = target.type == fields[i].type && target.size == fields[i].size &&
                target.storage == fields[i].storage && target.digits == fields[i].digits &&
                target.places == fields[i].places;
    pairs.push_back({i, static_cast<std::size_t>(index), same});
  }
  return pairs;
}

}  // namespace PostingCopyInternal

void CheckPostingStep(const std::string& what) {
  // Reads the error state of the latest file statement, so call it directly after the statement it
  // checks.
  if (ERRORCODE() != 0) throw PostingFailed{ERROR() + " " + what};
}

const std::vector<FieldPair>& FieldPairs(const File& from, const File& to) {
  // Keyed by the addresses of the File objects and by direction: A to B and B to A are separate
  // entries. Adding an entry to the map leaves references handed out earlier valid.
  thread_local std::map<std::pair<const File*, const File*>, std::vector<FieldPair>> known;
  auto found = known.find({&from, &to});
  if (found == known.end())
    found = known.emplace(std::pair{&from, &to}, PostingCopyInternal::pairFieldsByName(from.layout(), to.layout())).first;
  return found->second;
}

void CopyFieldsByName(const File& from, const File& to) {
  const auto fromFields = from.layout().fields();
  const auto toFields = to.layout().fields();
  auto* source = static_cast<const unsigned char*>(from.buffer());
  auto* target = static_cast<unsigned char*>(to.buffer());
  for (const FieldPair& pair : FieldPairs(from, to)) {
    if (pair.same) {
      // Offsets are taken from each layout separately, as the same field may lie elsewhere in the
      // other record.
      std::memcpy(target + toFields[pair.to].offset, source + fromFields[pair.from].offset,
                  fromFields[pair.from].storage);
    } else {
      to.field(pair.to).set(from.field(pair.from).get());
    }
  }
}

void PostCustomerFigures(ULONG customer, const std::optional<ARValues>& values, bool lastPayment) {
  if (!values) CheckPostingStep("Getting the balance of customer " + std::to_string(customer));
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  CheckPostingStep("Getting ARCust");
  ARC.CurrentBalance = values->balance;
  // Otherwise both payment fields are written back as GET read them.
  if (lastPayment) {
    ARC.AmountLastPayment = values->lastReceiptAmount;
    ARC.DateLastPayment = values->lastReceiptDate;
  }
  PUT(ARCUST);
  CheckPostingStep("Saving ARCust");
}

}  // namespace kv
