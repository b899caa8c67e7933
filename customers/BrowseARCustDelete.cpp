// Deleting a customer from the customer list: what must be gone before a
// customer may go, and what goes with it.
//
// Besides the posted invoices and receipts, a customer stays while an
// invoice or receipt batch, a sales order or a price quote still names it:
// deleting it would leave those documents without their customer.
#include <cstdint>
#include <string>
#include <vector>

#include "customers/BrowseARCust.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Message.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace {

// The owner kind of a customer's notes and attachments.
constexpr std::string_view CustomerOwner = "ARCust";

// Opens a file for the length of one check and closes it again.
class OpenForCheck {
public:
  explicit OpenForCheck(FILEMANAGER& manager) : manager_(manager) { opened_ = manager_.Open() == Level::Benign; }
  ~OpenForCheck() {
    if (opened_) manager_.Close();
  }
  OpenForCheck(const OpenForCheck&) = delete;
  OpenForCheck& operator=(const OpenForCheck&) = delete;
  bool opened() const { return opened_; }

private:
  FILEMANAGER& manager_;
  bool opened_ = false;
};

// Whether any record's first key component equals the value that `prime`
// puts into the buffer.
template <class Prime>
bool anyMatching(FILEMANAGER& manager, const Key& key, void* buffer, Prime prime) {
  OpenForCheck open(manager);
  if (!open.opened()) return false;
  CLEAR(manager.file());
  prime();
  return !PositionsMatching(key, 1, buffer).empty();
}

CustomerDeleteRefusal checkPostedInvoices(ULONG customer) {
  OpenForCheck open(ACCESS::ARINV);
  if (!open.opened()) return CustomerDeleteRefusal::None;
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  std::vector<std::int64_t> invoices = PositionsMatching(ARI.KEYCUSTOMERID, 1, &ARI);
  for (std::int64_t position : invoices) {
    GET(ARINV, position);
    if (ERRORCODE() == 0 && ARI.PayStatusFlag.view() == "O") return CustomerDeleteRefusal::OpenInvoices;
  }
  return invoices.empty() ? CustomerDeleteRefusal::None : CustomerDeleteRefusal::PostedInvoices;
}

// What of a receipt no link to an invoice accounts for.
bool receiptUnreconciled() {
  Decimal amount = ARR.Amount;
  Decimal retention = ARR.RetentionPaid;
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = ARR.ReceiptNumber;
  for (std::int64_t position : PositionsMatching(ARIR.KEYRECEIPTNUMBER, 1, &ARIR)) {
    GET(ARINVREC, position);
    if (ERRORCODE() != 0) continue;
    amount = amount - ARIR.AmountReceived;
    retention = retention - ARIR.RetentionReceived;
  }
  return !amount.isZero() || !retention.isZero();
}

CustomerDeleteRefusal checkPostedReceipts(ULONG customer) {
  OpenForCheck receipts(ACCESS::ARRCPT);
  OpenForCheck links(ACCESS::ARINVREC);
  if (!receipts.opened() || !links.opened()) return CustomerDeleteRefusal::None;
  CLEAR(ARRCPT);
  ARR.CustomerID = customer;
  std::vector<std::int64_t> found = PositionsMatching(ARR.KEYCUSTOMERID, 1, &ARR);
  for (std::int64_t position : found) {
    GET(ARRCPT, position);
    if (ERRORCODE() != 0 || ARR.MiscReceipt == 1) continue;
    if (receiptUnreconciled()) return CustomerDeleteRefusal::UnreconciledReceipts;
  }
  return found.empty() ? CustomerDeleteRefusal::None : CustomerDeleteRefusal::PostedReceipts;
}

// The positions of the records of `key` whose leading components equal
// those primed in `buffer`.
template <class Prime>
std::vector<std::int64_t> owned(const Key& key, std::size_t components, void* buffer, File& file, Prime prime) {
  CLEAR(file);
  prime();
  return PositionsMatching(key, components, buffer);
}

bool deleteAll(File& file, const std::vector<std::int64_t>& positions) {
  for (std::int64_t position : positions) {
    GET(file, position);
    if (ERRORCODE() != 0) return false;
    DELETE(file);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

}  // namespace

CustomerDeleteRefusal CheckCustomerDelete(ULONG customer) {
  CustomerDeleteRefusal refusal = checkPostedInvoices(customer);
  if (refusal == CustomerDeleteRefusal::None) refusal = checkPostedReceipts(customer);
  if (refusal != CustomerDeleteRefusal::None) return refusal;
  if (anyMatching(ACCESS::ARINVB, ARIB.KEYCUSTOMERID, &ARIB, [&] { ARIB.CustomerID = customer; })) {
    return CustomerDeleteRefusal::UnpostedInvoices;
  }
  if (anyMatching(ACCESS::ARRCPTB, ARRB.KEYCUSTOMERID, &ARRB, [&] { ARRB.CUSTOMERID = customer; })) {
    return CustomerDeleteRefusal::UnpostedReceipts;
  }
  if (anyMatching(ACCESS::ORHEADER, ORH.KEYCUSTOMERID, &ORH, [&] { ORH.CUSTOMERID = customer; })) {
    return CustomerDeleteRefusal::Orders;
  }
  if (anyMatching(ACCESS::ORQHEAD, ORQH.KEYCUSTOMERID, &ORQH, [&] { ORQH.CUSTOMERID = customer; })) {
    return CustomerDeleteRefusal::Quotes;
  }
  return CustomerDeleteRefusal::None;
}

void TellDeleteRefusal(CustomerDeleteRefusal refusal) {
  switch (refusal) {
    case CustomerDeleteRefusal::None: return;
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

CustomerBelongings::CustomerBelongings() {
  for (FILEMANAGER* manager : {&ACCESS::ARSHIPTO, &ACCESS::ARCCARD, &ACCESS::NOTES, &ACCESS::CONTACT, &ACCESS::APLIEN,
                               &ACCESS::IMAGES}) {
    if (manager->Open() != Level::Benign) return;
    opened_.push_back(manager);
  }
}

CustomerBelongings::~CustomerBelongings() {
  for (FILEMANAGER* manager : opened_) manager->Close();
}

std::vector<File*> CustomerBelongings::files() const {
  return {&ARSHIPTO, &ARCCARD, &NOTES, &CONTACT, &APLIEN, &IMAGES};
}

bool CustomerBelongings::remove(ULONG customer) {
  if (!opened()) return false;
  std::string entity = std::to_string(customer);
  std::vector<std::int64_t> attachments = owned(IMG.KEYTYPENUMERICID, 2, &IMG, IMAGES, [&] {
    IMG.Type = CustomerOwner;
    IMG.NUMERICID = customer;
  });
  return findStoredCopies(attachments) &&
         deleteAll(ARSHIPTO, owned(ARS.KEYCUSTOMERID, 1, &ARS, ARSHIPTO, [&] { ARS.CUSTOMERID = customer; })) &&
         deleteAll(ARCCARD, owned(ARCC.KEYCUSTOMERID, 1, &ARCC, ARCCARD, [&] { ARCC.CUSTOMERID = customer; })) &&
         deleteAll(NOTES, owned(NOTE.KEYENTITYID, 2, &NOTE, NOTES,
                                [&] {
                                  NOTE.Filename = CustomerOwner;
                                  NOTE.EntityID = entity;
                                })) &&
         deleteAll(CONTACT, owned(CON.KEYCUSTOMERID, 1, &CON, CONTACT, [&] { CON.CUSTOMERID = customer; })) &&
         deleteAll(APLIEN, owned(APLW.KEYCUSTOMERID, 1, &APLW, APLIEN, [&] { APLW.CUSTOMERID = customer; })) &&
         deleteAll(IMAGES, attachments);
}

bool CustomerBelongings::findStoredCopies(const std::vector<std::int64_t>& attachments) {
  storedCopies_.clear();
  for (std::int64_t position : attachments) {
    GET(IMAGES, position);
    if (ERRORCODE() != 0) return false;
    storedCopies_.push_back(IMG.RECORDID);
  }
  return true;
}

void CustomerBelongings::removeStoredCopies() const {
  for (ULONG record : storedCopies_) {
    CLEAR(IMAGES);
    IMG.RECORDID = record;
    REMOVEIMAGEFILE();
  }
}

}  // namespace kv
