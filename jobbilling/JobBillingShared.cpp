/*
 * Carries the steps of a billing run from opening its files to writing invoice headers and lines.
 * A step that fails throws BillingFailed; RunInOneTransaction() catches it, rolls back and returns
 * the text, so steps need no undo of their own. The steps work through the global record buffers
 * and the runtime's last error code, so an error must be checked before another file statement
 * replaces it. For an invoice, NewBillingInvoice() takes the ID and fills a header,
 * InsertBillingInvoice() writes it, and InsertBillingLine() adds whatever line the caller has put
 * into ARDB.
 */
#include "jobbilling/JobBillingShared.h"

#include <algorithm>

#include "frame/CompanySetUp.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/TermsDates.h"

namespace kv {

// Made at the first call on a thread and kept until the thread ends, so the reference may be held
// across calls.
JobBillingHandOff& JobBillingLimits() {
  thread_local JobBillingHandOff handOff;
  return handOff;
}

bool ToggleTag(std::vector<ULONG>& tags, ULONG id) {
  // The search finds the ID or the place where it belongs, which keeps the list ascending: with 3,
  // 7, 9, toggling 8 inserts it before 9, and toggling 7 removes it.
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
    // A file already open is not recorded, so the destructor leaves it open for whoever opened it.
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Opening " + NAME(*file);
      // Files opened before the failing one are in opened_ and are still closed by the destructor.
      return;
    }
    opened_.push_back(file);
  }
}

BillingFiles::~BillingFiles() {
  for (File* file : opened_) CLOSE(*file);
}

std::string RunInOneTransaction(std::string_view run, std::span<File* const> files,
                                const std::function<void()>& body) {
  LOGOUT(5, files);
  // When the transaction cannot start, the body is not run and there is nothing to roll back.
  if (ERRORCODE() != 0) return ERROR() + " Starting the " + std::string(run);
  try {
    body();
    COMMIT();
    CheckBillingStep("Committing the " + std::string(run));
  } catch (const BillingFailed& failed) {
    // A failed commit arrives here as well, when the transaction may already be over; hence the
    // question first.
    if (InTransaction()) ROLLBACK();
    return failed.what;
  }
  return "";
}

SYSTEMSRecord ReadBillingCompany() {
  // No record without an error is accepted, and SYS is returned as it stands.
  if (!ReadCompanySetUp()) CheckBillingStep("Getting Systems");
  return SYS;
}

std::optional<ARCUSTRecord> BillingCustomer(ULONG customerID) {
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  // Only a missing record means "no such customer"; any other error ends the run.
  if (ERRORCODE() == ErrorCode::RecordNotFound) return std::nullopt;
  CheckBillingStep("Getting ARCust");
  return ARC;
}

ARINVBRecord NewBillingInvoice(const ARCUSTRecord& customer, USHORT batchID, LONG today,
                               const BillingCompany& company) {
  CLEAR(ARINVB);
  // Takes the new invoice ID into ARIB. The header is built in a separate record and is not
  // written until InsertBillingInvoice().
  if (ACCESS::ARINVB.TryPrimeAutoInc() != Level::Benign) throw BillingFailed{"Error AutoIncrementing ARInvB"};
  ARINVBRecord inv{};
  inv.InvoiceID = ARIB.InvoiceID;
  inv.CustomerID = customer.CustomerID;
  inv.BatchNo = BatchNoText(batchID);
  // With a blank batch account and customer account 1200, the invoice gets 1200; the company's
  // default counts only when both are blank.
  inv.ARAccount = FirstAccount({company.batchAccount, customer.ARAccount.view(), company.record.DefaultARAccount.view()});
  inv.MEMO = company.record.DEFAULTARMEMO.view();
  inv.Terms = customer.DueTerms.view();
  inv.EnterDate = today;
  inv.INVOICEDATE = today;
  // Terms that give no due date leave it 0.
  inv.DUEDATE = DueDateFromTerms(today, customer.DueType.view()[0], customer.DueDays).value_or(0);
  inv.TAXABLE = customer.TAXEXEMPT != 0 ? 0 : 1;
  return inv;
}

void InsertBillingInvoice(const ARINVBRecord& invoice) {
  ARIB = invoice;
  if (ACCESS::ARINVB.TryInsert() != Level::Benign) {
    // The insert can be refused without a runtime error code, in which case the message stands
    // alone.
    throw BillingFailed{ERRORCODE() != 0 ? ERROR() + " Error Inserting ARInvB Record"
                                         : std::string("Error Inserting ARInvB Record")};
  }
}

std::string BillingTextDate(LONG date) { return date == 0 ? std::string() : FORMAT(Value(static_cast<long>(date)), "@d01"); }

std::string FirstAccount(std::initializer_list<std::string_view> accounts) {
  for (std::string_view account : accounts) {
    if (!CLIP(account).empty()) return CLIP(account);
  }
  return "";
}

bool BillingBatchChosen(USHORT batchID) {
  bool onFile = false;
  if (batchID != 0) {
    // The check reads through ARB, so the caller's record is put aside and restored.
    const ARBATCHRecord kept = ARB;
    CLEAR(ARBATCH);
    ARB.BatchID = batchID;
    GET(ARBATCH, ARB.KEYBATCHID);
    onFile = ERRORCODE() == 0;
    ARB = kept;
  }
  if (!onFile) MESSAGE("Please enter an Invoice Batch ID.", "No Batch Selected");
  return onFile;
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
  // Copied first, because finding the sequence number and priming the ID both use the ARDETB file
  // and its buffer; the caller's line is put back afterwards with the new ID.
  ARDETBRecord line = ARDB;
  // After every line of the file, so that the invoice keeps the order its
  // lines were written in wherever it is shown or printed.
  line.SEQUENCENO = SequenceNoAfterAllLines();
  if (line.SEQUENCENO == 0) CheckBillingStep("Reading ARDetB");
  if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) CheckBillingStep("Autoincrementing ARDetB");
  ULONG detail = ARDB.DETAILID;
  ARDB = line;
  ARDB.DETAILID = detail;
  ARDB.INVOICEID = invoiceID;
  if (ACCESS::ARDETB.TryInsert() != Level::Benign) {
    // CheckBillingStep() does nothing without an error code, so a refusal without one is thrown
    // here.
    if (ERRORCODE() == 0) throw BillingFailed{"Inserting ARDetB"};
    CheckBillingStep("Inserting ARDetB");
  }
}

std::string TakeBillingInvoiceNo() {
  std::string failure;
  const ULONG number = TakeInvoiceNumberQuietly(0, failure);
  // A number of 0 means none was taken; throwing lets the run roll back.
  if (number == 0) throw BillingFailed{failure + " (no invoice number was given)"};
  return std::to_string(number);
}

std::string AmountText(const Decimal& amount, std::string_view picture) {
  // The picture comes without its leading "@": "n$-17.2" is formatted as "@n$-17.2".
  return TRIM(FORMAT(amount, std::string("@") + std::string(picture)));
}

}  // namespace kv
