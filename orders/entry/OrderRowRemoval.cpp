#include "orders/entry/OrderRowRemoval.h"

#include <cstring>
#include <span>
#include <string>

#include "orders/entry/OrderShipments.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace OrderRowRemovalInternal {

constexpr double LockWait = 2;

// A failure the manager that met it has told already.
const std::string AlreadyTold;

bool salesOrder(const OrderFileSet& f) { return &f.lines == &ORDETAIL; }

std::vector<ULONG> idsMatching(const Key& key, File& file, ULONG& (*keyField)(), ULONG value, ULONG& (*id)(),
                               std::string_view name) {
  CLEAR(file);
  keyField() = value;
  std::vector<ULONG> ids;
  if (ScanMatching(key, 1, [&] { ids.push_back(id()); }).failed()) {
    throw FileStepFailed{ERROR() + " Getting " + std::string(name)};
  }
  return ids;
}

std::vector<ULONG> componentsOf(const OrderFileSet& f, ULONG bundleID) {
  return idsMatching(f.linesOfBundle, f.lines, f.lineBundle, bundleID, f.lineID, f.linesName);
}

// Reads a row by its ID; false when it is gone (another station took it).
bool readRow(File& file, const Key& key, ULONG& (*id)(), ULONG value, std::string_view name) {
  CLEAR(file);
  id() = value;
  GET(file, key);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  ThrowOnFileError("Getting " + std::string(name));
  return true;
}

// A record buffer as it was, put back when the object goes.
class KeptBuffer {
public:
  explicit KeptBuffer(const File& file)
      : file_(file), copy_(static_cast<const unsigned char*>(file.buffer()),
                           static_cast<const unsigned char*>(file.buffer()) + file.layout().recordSize()) {}
  ~KeptBuffer() { std::memcpy(file_.buffer(), copy_.data(), copy_.size()); }
  KeptBuffer(const KeptBuffer&) = delete;
  KeptBuffer& operator=(const KeptBuffer&) = delete;

private:
  const File& file_;
  std::vector<unsigned char> copy_;
};

// What a removal does to the rows of one document, inside its transaction.
class Removal {
public:
  explicit Removal(const OrderFileSet& f) : f_(f), sales_(salesOrder(f)) {}

  // Why nothing is removed, once a billed row was met.
  const std::string& refusal() const { return refusal_; }

  // A line's shipments undone; the line deleted too unless `keep`.
  void line(ULONG id, bool keep = false) {
    if (!refusal_.empty() || !readRow(f_.lines, f_.lineByID, f_.lineID, id, f_.linesName)) return;
    if (sales_ && (ORD.Status == 3 || ORD.QUANTITYBILLED != 0)) {
      refusal_ = billedText();
      return;
    }
    if (sales_) UndoLineShipments();
    if (keep) return;
    DELETE(f_.lines);
    ThrowOnFileError("Deleting " + std::string(f_.linesName));
  }

  // A bundle's components as `line` takes them (kept with `keepComponents`),
  // then the bundle itself unless `keep`.
  void bundle(ULONG id, bool keep = false, bool keepComponents = false) {
    const bool found = readRow(f_.bundles, f_.bundleByID, f_.bundleID, id, f_.bundlesName);
    if (!refusal_.empty()) return;
    if (sales_ && found && ORA.INVOICEID != 0) {
      refusal_ = billedText();
      return;
    }
    for (ULONG component : componentsOf(f_, id)) line(component, keepComponents);
    if (keep || !found || !refusal_.empty()) return;
    if (!readRow(f_.bundles, f_.bundleByID, f_.bundleID, id, f_.bundlesName)) return;
    DELETE(f_.bundles);
    ThrowOnFileError("Deleting " + std::string(f_.bundlesName));
  }

  // A document refused for a billed row says so as a whole.
  void refuseDocument() {
    if (!refusal_.empty() && sales_) {
      refusal_ = "This Sales Order has been billed: the invoices made from it name its lines.|It cannot be deleted.";
    }
  }

private:
  std::string billedText() const {
    return "This line has been billed: the invoice made from it names it.|It cannot be deleted.";
  }

  const OrderFileSet& f_;
  const bool sales_;
  std::string refusal_;
};

// Runs `work` in one transaction over the document's files; a billed row
// it met refuses the whole removal.
template <class Work>
RowRemoval inOneTransaction(const OrderFileSet& f, Work work) {
  std::vector<File*> files{&f.header, &f.lines, &f.bundles};
  if (salesOrder(f)) files = {&f.header, &ORDETAIL, &ORASHD, &ORSHIP, &INMASTER, &INITEM, &INPURCH};
  std::vector<FILEMANAGER*> managers{&f.lines.access(), &f.bundles.access()};
  if (salesOrder(f)) {
    for (File* file : OrderShipmentFiles()) managers.push_back(&file->access());
  }
  OpenedFor opened(managers);
  if (!opened.opened()) return RowRemoval::Failed;
  LOGOUT(LockWait, std::span<File* const>(files));
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Deleting " + std::string(f.linesName));
    return RowRemoval::Failed;
  }
  try {
    Removal removal(f);
    work(removal);
    if (!removal.refusal().empty()) {
      ROLLBACK();
      MESSAGE(removal.refusal(), "Cannot Delete", Icon::Asterisk);
      return RowRemoval::Refused;
    }
    COMMIT();
    ThrowOnFileError("Deleting " + std::string(f.linesName));
    return RowRemoval::Removed;
  } catch (const FileStepFailed& failure) {
    ROLLBACK();
    if (!failure.what.empty()) MESSAGE(failure.what);
    return RowRemoval::Failed;
  }
}

}  // namespace OrderRowRemovalInternal

RowRemoval RemoveOrderDocument(const OrderFileSet& f, ULONG ownerID, const std::function<bool()>& deleteHeader) {
  using namespace OrderRowRemovalInternal;
  const bool cascades = static_cast<bool>(deleteHeader);
  return inOneTransaction(f, [&](Removal& removal) {
    for (ULONG id : idsMatching(f.linesOfOwner, f.lines, f.lineOwner, ownerID, f.lineID, f.linesName)) {
      removal.line(id, cascades);
    }
    for (ULONG id : idsMatching(f.bundlesOfOwner, f.bundles, f.bundleOwner, ownerID, f.bundleID, f.bundlesName)) {
      removal.bundle(id, cascades, cascades);
    }
    removal.refuseDocument();
    if (!removal.refusal().empty() || !cascades) return;
    if (!deleteHeader()) throw FileStepFailed{AlreadyTold};
  });
}

RowRemoval RemoveOrderRows(const OrderFileSet& f, const std::vector<ULONG>& lineIDs,
                           const std::vector<ULONG>& bundleIDs) {
  using namespace OrderRowRemovalInternal;
  return inOneTransaction(f, [&](Removal& removal) {
    for (ULONG id : lineIDs) removal.line(id);
    for (ULONG id : bundleIDs) removal.bundle(id);
  });
}

RowRemoval RemoveBundleComponents(const OrderFileSet& f, ULONG bundleID) {
  using namespace OrderRowRemovalInternal;
  // The bundle form goes on with the bundle and the line it holds.
  KeptBuffer bundle(f.bundles), line(f.lines);
  return inOneTransaction(f, [&](Removal& removal) { removal.bundle(bundleID, true); });
}

}  // namespace kv
