#include "jobbilling/JobBillingShared.h"

#include <algorithm>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

JobBillingHandOff& JobBillingLimits() {
  thread_local JobBillingHandOff handOff;
  return handOff;
}

bool ToggleTag(std::vector<ULONG>& tags, ULONG id) {
  auto at = std::lower_bound(tags.begin(), tags.end(), id);
  if (at != tags.end() && *at == id) {
    tags.erase(at);
    return false;
  }
  tags.insert(at, id);
  return true;
}

bool IsTagged(const std::vector<ULONG>& tags, ULONG id) { return std::binary_search(tags.begin(), tags.end(), id); }

void CheckBillingStep(std::string_view what) {
  if (ERRORCODE() != 0) throw BillingFailed{ERROR() + " " + std::string(what)};
}

BillingFiles::BillingFiles(std::initializer_list<File*> files) {
  for (File* file : files) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Opening " + NAME(*file);
      return;
    }
    opened_.push_back(file);
  }
}

BillingFiles::~BillingFiles() {
  for (File* file : opened_) CLOSE(*file);
}

std::string BillingTextDate(LONG date) { return date == 0 ? std::string() : FORMAT(Value(static_cast<long>(date)), "@d01"); }

std::string FirstAccount(std::initializer_list<std::string_view> accounts) {
  for (std::string_view account : accounts) {
    if (!CLIP(account).empty()) return CLIP(account);
  }
  return "";
}

std::string BatchARAccount(USHORT batchID) {
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return "";
  CheckBillingStep("Getting ARBatch");
  return CLIP(ARB.ARAccount.view());
}

void InsertBillingLine(ULONG invoiceID) {
  ARDETBRecord line = ARDB;
  if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) CheckBillingStep("Autoincrementing ARDetB");
  ULONG detail = ARDB.DETAILID;
  ARDB = line;
  ARDB.DETAILID = detail;
  ARDB.INVOICEID = invoiceID;
  if (ACCESS::ARDETB.TryInsert() != Level::Benign) {
    if (ERRORCODE() == 0) throw BillingFailed{"Inserting ARDetB"};
    CheckBillingStep("Inserting ARDetB");
  }
}

std::string AmountText(const Decimal& amount, std::string_view picture) {
  return TRIM(FORMAT(amount, std::string("@") + std::string(picture)));
}

}  // namespace kv
