/*
 * Looks for the first reason not to delete a customer, going from posted invoices to posted
 * receipts and then to batches, orders and quotes. Each check opens its file, primes the key in
 * the thread's buffer and scans the customer's records. A visitor that returns Stop has found a
 * reason, while a failed open or scan becomes Unreadable with its error. The first result other
 * than None ends the search.
 */
#include "receivables/CustomerDeleteChecks.h"

#include "platform/data/FileManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

namespace {

CustomerDeleteCheck refusedFor(CustomerDeleteRefusal refusal) { return {refusal, {}}; }

CustomerDeleteCheck unreadable(const ErrorSnapshot& failure) {
  return {CustomerDeleteRefusal::Unreadable, failure};
}

// Refuses with `found` when any record's first key component equals the
// value that `prime` puts into the cleared buffer.
template <class Prime>
CustomerDeleteCheck refuseWhenAny(FILEMANAGER& manager, const Key& key, Prime prime, CustomerDeleteRefusal found) {
  // Kept holds the error of a failed open for the caller to pass on in the check's result.
  OpenedFor open(manager, OpenedFor::Failure::Kept);
  if (!open.opened()) return unreadable(open.failure());
  // Clearing has to come before prime, or it would wipe the customer that prime puts in the key.
  CLEAR(manager.file());
  prime();
  // One matching record is enough, so the visitor stops at once; a scan that ends without stopping
  // found none.
  ScanResult scan = ScanMatching(key, 1, [] { return ScanStep::Stop; });
  if (scan.failed()) return unreadable(scan.error);
  return refusedFor(scan.stopped() ? found : CustomerDeleteRefusal::None);
}

CustomerDeleteCheck checkPostedInvoices(ULONG customer) {
  OpenedFor open(ACCESS::ARINV, OpenedFor::Failure::Kept);
  if (!open.opened()) return unreadable(open.failure());
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  // The scan goes past closed invoices in search of an open one, as that is the refusal to report
  // first. Three closed invoices end with visited at 3 and give PostedInvoices; if one of them is
  // open the scan stops and gives OpenInvoices.
  ScanResult scan =
      ScanMatching(ARI.KEYCUSTOMERID, 1, [] { return InvoiceMarkedOpen(ARI) ? ScanStep::Stop : ScanStep::Next; });
  if (scan.failed()) return unreadable(scan.error);
  if (scan.stopped()) return refusedFor(CustomerDeleteRefusal::OpenInvoices);
  return refusedFor(scan.visited == 0 ? CustomerDeleteRefusal::None : CustomerDeleteRefusal::PostedInvoices);
}

// The visitor of one receipt of the customer, in this thread's ARRCPT
// buffer: stops at the first one its applications do not account for.
ScanStep stopAtUnreconciled() {
  // A receipt that applies to no invoices cannot be unreconciled, but it has been visited and so
  // still leads to PostedReceipts.
  if (!ReceiptAppliesToInvoices(ARR)) return ScanStep::Next;
  Applications applied;
  // No period limit is passed, so applications of every fiscal period count towards reconciling
  // the receipt.
  if (ReadApplicationsOfReceipt(ARR.ReceiptNumber, std::nullopt, applied).failed()) return ScanStep::Fail;
  return ReceiptReconciled(ARR, applied) ? ScanStep::Next : ScanStep::Stop;
}

CustomerDeleteCheck checkPostedReceipts(ULONG customer) {
  OpenedFor receipts(ACCESS::ARRCPT, OpenedFor::Failure::Kept);
  if (!receipts.opened()) return unreadable(receipts.failure());
  // ARINVREC must be open before the scan starts, since stopAtUnreconciled reads applications from
  // it for the receipts it visits.
  OpenedFor links(ACCESS::ARINVREC, OpenedFor::Failure::Kept);
  if (!links.opened()) return unreadable(links.failure());
  CLEAR(ARRCPT);
  ARR.CustomerID = customer;
  ScanResult scan = ScanMatching(ARR.KEYCUSTOMERID, 1, stopAtUnreconciled);
  if (scan.failed()) return unreadable(scan.error);
  if (scan.stopped()) return refusedFor(CustomerDeleteRefusal::UnreconciledReceipts);
  return refusedFor(scan.visited == 0 ? CustomerDeleteRefusal::None : CustomerDeleteRefusal::PostedReceipts);
}

// The documents that still name the customer, each check after the one
// before it found nothing.
CustomerDeleteCheck checkOpenDocuments(ULONG customer) {
  // The lambda sets the customer in the buffer of the very file being scanned; each file has its
  // own buffer and customer field, so file, key and lambda must be changed together.
  CustomerDeleteCheck check = refuseWhenAny(
      ACCESS::ARINVB, ARIB.KEYCUSTOMERID, [&] { ARIB.CustomerID = customer; }, CustomerDeleteRefusal::UnpostedInvoices);
  if (check.refusal != CustomerDeleteRefusal::None) return check;
  check = refuseWhenAny(
      ACCESS::ARRCPTB, ARRB.KEYCUSTOMERID, [&] { ARRB.CUSTOMERID = customer; }, CustomerDeleteRefusal::UnpostedReceipts);
  if (check.refusal != CustomerDeleteRefusal::None) return check;
  check = refuseWhenAny(
      ACCESS::ORHEADER, ORH.KEYCUSTOMERID, [&] { ORH.CUSTOMERID = customer; }, CustomerDeleteRefusal::Orders);
  if (check.refusal != CustomerDeleteRefusal::None) return check;
  return refuseWhenAny(
      ACCESS::ORQHEAD, ORQH.KEYCUSTOMERID, [&] { ORQH.CUSTOMERID = customer; }, CustomerDeleteRefusal::Quotes);
}

}  // namespace

CustomerDeleteCheck CheckCustomerDelete(ULONG customer) {
  CustomerDeleteCheck check = checkPostedInvoices(customer);
  // Unreadable is not None either, so a file that cannot be read ends the checks and its error is
  // not overwritten by a later result.
  if (check.refusal == CustomerDeleteRefusal::None) check = checkPostedReceipts(customer);
  if (check.refusal == CustomerDeleteRefusal::None) check = checkOpenDocuments(customer);
  return check;
}

}  // namespace kv
