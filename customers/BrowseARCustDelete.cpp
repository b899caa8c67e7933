// Deleting a customer from the customer list: why a customer may not go yet
// (the checks themselves are receivables/CustomerDeleteChecks), and what
// goes with it.
#include <string>
#include <vector>

#include "customers/BrowseARCust.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Message.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace BrowseARCustDeleteInternal {

// The owner kind of a customer's notes and attachments.
constexpr std::string_view CustomerOwner = "ARCust";

// Deletes the records of `key` whose first `components` components equal
// those `prime` puts into the cleared buffer; false at the first failure,
// a listing or a read that fails included.
template <class Prime>
bool deleteOwned(const Key& key, std::size_t components, Prime prime) {
  // The key names its own file, so a caller cannot pair a key with the wrong one. The buffer is
  // cleared before priming so that the key holds nothing left over from an earlier record.
  File& file = *key.file;
  CLEAR(file);
  prime();
  // Only the first `components` parts of the key must match. Notes and attachments pass 2, the
  // owner kind and the customer; with 1 the scan would take in the rows of every customer under
  // that kind.
  ScanResult scan = ScanMatching(key, components, [&file] {
    DELETE(file);
    // ERRORCODE belongs to the DELETE just made, so it is read before any other file statement can
    // replace it. Fail ends the scan at the first row that cannot be deleted.
    return ERRORCODE() == ErrorCode::NoError ? ScanStep::Next : ScanStep::Fail;
  });
  return !scan.failed();
}

// Shared by the search for stored copies and the deletion of the rows, so that both pick the same
// attachments. The caller clears the buffer first.
void primeAttachments(ULONG customer) {
  IMG.Type = CustomerOwner;
  IMG.NUMERICID = customer;
}

}  // namespace BrowseARCustDeleteInternal

void TellDeleteRefusal(const CustomerDeleteCheck& check) {
  switch (check.refusal) {
    case CustomerDeleteRefusal::None: return;
    case CustomerDeleteRefusal::Unreadable:
      // The check kept the error it met; restoring it makes ErrorDescription and ERRORFILE in the
      // message speak of that failure and not of a later file operation.
      RestoreError(check.failure);
      MESSAGE("This customer cannot be deleted at this time: its documents could not be read.|" +
                  ErrorDescription() + " reading " + ERRORFILE() + ".",
              "Access Denied", Icon::Exclamation);
      return;
    case CustomerDeleteRefusal::OpenInvoices:
      MESSAGE("This customer has open invoices in the invoice |file, and cannot be deleted at this time.",
              "Access Denied", Icon::Exclamation);
      return;
    case CustomerDeleteRefusal::PostedInvoices:
      MESSAGE("This customer has invoices in the invoice |file.  Before you delete this customer,| these invoices "
              "must be purged from the system.",
              "Please Purge Invoices", Icon::Asterisk);
      return;
    case CustomerDeleteRefusal::UnreconciledReceipts:
      MESSAGE("This customer has unreconciled receipts in the receipt|file, and cannot be deleted at this time.",
              "Access Denied", Icon::Exclamation);
      return;
    case CustomerDeleteRefusal::PostedReceipts:
      MESSAGE("This customer has receipts in the receipt|file.  Before you delete this customer,| these receipts "
              "must be purged from the system.",
              "Please Purge Receipts", Icon::Asterisk);
      return;
    case CustomerDeleteRefusal::UnpostedInvoices:
      MESSAGE("This customer has unposted invoices in an invoice batch,|and cannot be deleted at this time.",
              "Access Denied", Icon::Exclamation);
      return;
    case CustomerDeleteRefusal::UnpostedReceipts:
      MESSAGE("This customer has unposted receipts in a receipt batch,|and cannot be deleted at this time.",
              "Access Denied", Icon::Exclamation);
      return;
    case CustomerDeleteRefusal::Orders:
      MESSAGE("This customer has sales orders,|and cannot be deleted at this time.", "Access Denied",
              Icon::Exclamation);
      return;
    case CustomerDeleteRefusal::Quotes:
      MESSAGE("This customer has price quotes,|and cannot be deleted at this time.", "Access Denied",
              Icon::Exclamation);
      return;
  }
}

// Stops at the first file that will not open, which leaves opened_ shorter than files() and so
// makes opened() false. The list here and the one in files() must name the same number of files,
// since opened() compares only their sizes.
CustomerBelongings::CustomerBelongings() {
  for (FILEMANAGER* manager : {&ACCESS::ARSHIPTO, &ACCESS::ARCCARD, &ACCESS::NOTES, &ACCESS::CONTACT, &ACCESS::APLIEN,
                               &ACCESS::IMAGES}) {
    if (manager->Open() != Level::Benign) return;
    opened_.push_back(manager);
  }
}

CustomerBelongings::~CustomerBelongings() {
  // Closes only what the constructor opened, so a partly opened set is also released correctly.
  for (FILEMANAGER* manager : opened_) manager->Close();
}

std::vector<File*> CustomerBelongings::files() const {
  return {&ARSHIPTO, &ARCCARD, &NOTES, &CONTACT, &APLIEN, &IMAGES};
}

// The steps are chained with &&, so a failure skips all later ones but does not undo the earlier
// ones; the caller's transaction has to be rolled back when this answers false. The stored copies
// are looked up first because the last step deletes the rows that name them.
bool CustomerBelongings::remove(ULONG customer) {
  using namespace BrowseARCustDeleteInternal;
  if (!opened()) return false;
  // Notes keep their owner as text, so customer 1042 is looked up as "1042", while the other files
  // are keyed by the number itself.
  std::string entity = std::to_string(customer);
  return findStoredCopies(customer) &&
         deleteOwned(ARS.KEYCUSTOMERID, 1, [&] { ARS.CUSTOMERID = customer; }) &&
         deleteOwned(ARCC.KEYCUSTOMERID, 1, [&] { ARCC.CUSTOMERID = customer; }) &&
         deleteOwned(NOTE.KEYENTITYID, 2,
                     [&] {
                       NOTE.Filename = CustomerOwner;
                       NOTE.EntityID = entity;
                     }) &&
         deleteOwned(CON.KEYCUSTOMERID, 1, [&] { CON.CUSTOMERID = customer; }) &&
         deleteOwned(APLW.KEYCUSTOMERID, 1, [&] { APLW.CUSTOMERID = customer; }) &&
         deleteOwned(IMG.KEYTYPENUMERICID, 2, [&] { primeAttachments(customer); });
}

// The attachments' stored copies are found before their rows go, and
// removed only once the deletion is committed.
bool CustomerBelongings::findStoredCopies(ULONG customer) {
  using namespace BrowseARCustDeleteInternal;
  // Drops the IDs of an earlier call, so that removeStoredCopies works only on the customer
  // handled last.
  storedCopies_.clear();
  CLEAR(IMAGES);
  primeAttachments(customer);
  return !ScanMatching(IMG.KEYTYPENUMERICID, 2, [this] { storedCopies_.push_back(IMG.RECORDID); }).failed();
}

void CustomerBelongings::removeStoredCopies() const {
  for (ULONG record : storedCopies_) {
    // The rows are gone by now, so the buffer is cleared and given just the remembered record ID
    // before REMOVEIMAGEFILE, which takes no argument, is called.
    CLEAR(IMAGES);
    IMG.RECORDID = record;
    REMOVEIMAGEFILE();
  }
}

}  // namespace kv
