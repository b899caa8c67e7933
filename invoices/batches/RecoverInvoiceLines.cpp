// RecoverInvoiceLines: unposted invoice lines whose invoice header is
// missing get headers again. When exactly one invoice ID lost its header and
// exactly one header lost its ID (a header of ID 0), that header takes the
// ID back; otherwise the headers of ID 0 go and each lost ID gets a new,
// empty header, dated today, in the first batch on file, which the user
// completes in the invoice form.
//
// Everything is read before anything is written, and written in one
// transaction: a file that cannot be read, or a write that fails, changes
// nothing and is told. A read-only user is refused.
#include <string>
#include <vector>

#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchInvoices.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace RecoverInvoiceLinesInternal {

constexpr double recoverLockWait = 5;
constexpr const char* notRecovered = "Invoice Lines Not Recovered";

struct Findings {
  std::vector<ULONG> orphanIDs;                // in the order their first line was read
  std::vector<std::int64_t> headersWithoutID;  // record positions of headers of ID 0
};

bool tellFailure(const std::string& what) {
  MESSAGE(ERROR() + " " + what + "|Nothing was changed.", notRecovered, Icon::Hand);
  return false;
}

// Whether an invoice header of this ID is on file; nothing when it could
// not be read.
std::optional<bool> headerOnFile(ULONG id) {
  CLEAR(ARINVBALIAS);
  ARIB1.InvoiceID = id;
  GET(ARINVBALIAS, ARIB1.KEYINVOICEID);
  if (ERRORCODE() == 0) return true;
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  return std::nullopt;
}

std::optional<Findings> findOrphans() {
  Findings found;
  bool unreadable = false;
  ScanResult lines = ScanFile(ARDETB, ScanVisitor([&] {
                                ULONG id = ARDB.INVOICEID;
                                for (ULONG listed : found.orphanIDs) {
                                  if (listed == id) return ScanStep::Next;
                                }
                                std::optional<bool> onFile = headerOnFile(id);
                                if (!onFile) {
                                  unreadable = true;
                                  return ScanStep::Fail;
                                }
                                if (!*onFile) found.orphanIDs.push_back(id);
                                return ScanStep::Next;
                              }));
  if (lines.failed()) {
    tellFailure(unreadable ? "Getting ARInvB" : "Getting ARDetB");
    return std::nullopt;
  }
  ScanResult headers = ScanFile(ARINVB, [&] {
    if (ARIB.InvoiceID == 0) found.headersWithoutID.push_back(POSITION(ARINVB));
  });
  if (headers.failed()) {
    tellFailure("Getting ARInvB");
    return std::nullopt;
  }
  return found;
}

// The first batch on file (in record order), where new headers go; nothing
// when there is none or it could not be read (told).
std::optional<USHORT> firstBatch() {
  std::optional<USHORT> batch;
  ScanResult scan = ScanFile(ARBATCH, ScanVisitor([&] {
                               batch = ARB.BatchID;
                               return ScanStep::Stop;
                             }));
  if (scan.failed()) {
    tellFailure("Getting ARBatch");
    return std::nullopt;
  }
  if (!batch) {
    MESSAGE("There is no invoice batch for the recovered invoices.|Add a batch first; nothing was changed.",
            notRecovered, Icon::Asterisk);
  }
  return batch;
}

bool relinkHeader(std::int64_t position, ULONG id) {
  GET(ARINVB, position);
  if (ERRORCODE() != 0) return false;
  ARIB.InvoiceID = id;
  PUT(ARINVB);
  return ERRORCODE() == 0;
}

bool addHeaders(const Findings& found, USHORT batch) {
  for (std::int64_t position : found.headersWithoutID) {
    GET(ARINVB, position);
    if (ERRORCODE() != 0) return false;
    DELETE(ARINVB);
    if (ERRORCODE() != 0) return false;
  }
  for (ULONG id : found.orphanIDs) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    ARIB.DISCOUNTEXPIRES = TODAY();
    ARIB.INVOICEDATE = TODAY();
    ARIB.BatchNo = BatchNoText(batch);
    ADD(ARINVB);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

// The headers written; false (nothing kept) on a failure, which is told.
bool writeHeaders(const Findings& found) {
  bool relink = found.orphanIDs.size() == 1 && found.headersWithoutID.size() == 1;
  std::optional<USHORT> batch;
  if (!relink && !found.orphanIDs.empty()) {
    batch = firstBatch();
    if (!batch) return false;
  }
  LOGOUT(recoverLockWait, ARINVB);
  if (ERRORCODE() != 0) return tellFailure("Saving ARInvB");
  bool written = relink ? relinkHeader(found.headersWithoutID.front(), found.orphanIDs.front())
                        : addHeaders(found, batch.value_or(0));
  if (!written) {
    std::string failure = ERROR();
    ROLLBACK();
    MESSAGE(failure + " Saving ARInvB|Nothing was changed.", notRecovered, Icon::Hand);
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) return tellFailure("Saving ARInvB");
  return true;
}

void recover() {
  if (MESSAGE("This process will search for unposted invoice line items|that are not connected to an unposted "
              "invoice and create|an invoice for those line items.",
              "Recover Orphan Detail Records", Icon::Asterisk, "&Proceed|&Cancel", 1) != 1) {
    return;
  }
  std::optional<Findings> found = findOrphans();
  if (!found || !writeHeaders(*found)) return;
  MESSAGE("The process has been completed. The system |added " + std::to_string(found->orphanIDs.size()) +
              " new invoice records.",
          "Process Complete", Icon::Asterisk);
  GLOBALRESPONSE = 1;
}

}  // namespace RecoverInvoiceLinesInternal

void RecoverInvoiceLines() {
  using namespace RecoverInvoiceLinesInternal;
  GLOBALRESPONSE = 2;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
  ARBATCHRecord kept = ARB;
  {
    // The recovery writes invoices: without all of its files it writes
    // nothing (the failed open was told).
    OpenedFor files({&RELATE::ARINVB, &RELATE::ARINVBALIAS, &RELATE::ARDETB, &RELATE::ARBATCH});
    if (files.opened()) recover();
  }
  ARB = kept;
}

KV_INTERNAL_PROCEDURE(RecoverInvoiceLines);

}  // namespace kv
